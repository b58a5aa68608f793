#pragma once
// The edit's caret: the insert or overwrite skin of its state (then the state's insert skin, then the
// default insert skin), else a fill in the caret colour.

#include "client/theme/language/ThemeClassRecord.h"

#include <gfc/GEditCtrl.h>

class GEditCaretRenderer_Bitmap : public GEditCaretRenderer
{
public:
    THEME_DECLARE_CLASS(GEditCaretRenderer_Bitmap)
    GEditCaretRenderer_Bitmap() = default;
    GEditCaretRenderer_Bitmap(const GEditCaretRenderer_Bitmap& other) = default;

    bool PaintCaret(GDrawContext& context, GEditCtrl* edit, const GRect& caret, int mode) override;
};
