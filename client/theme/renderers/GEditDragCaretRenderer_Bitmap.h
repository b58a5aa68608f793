#pragma once
// The drop place while the selection is dragged: the skin of the drag operation, else its outline.

#include "client/theme/language/ThemeClassRecord.h"

#include <gfc/GEditCtrl.h>

class GEditDragCaretRenderer_Bitmap : public GEditDragCaretRenderer
{
public:
    THEME_DECLARE_CLASS(GEditDragCaretRenderer_Bitmap)
    GEditDragCaretRenderer_Bitmap() = default;
    GEditDragCaretRenderer_Bitmap(const GEditDragCaretRenderer_Bitmap& other) = default;

    bool PaintCaret(GDrawContext& context, GEditCtrl* edit, const GRect& caret, int mode) override;
};
