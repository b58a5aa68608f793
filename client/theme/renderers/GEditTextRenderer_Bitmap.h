#pragma once
// The edit's text: the colours and combines of its state and selection, its font, and the layout drawn in the
// selection's colours where the kit asks for them (the layout's own options restored after).

#include "client/theme/language/ThemeClassRecord.h"

#include <gfc/GEditCtrl.h>

class GEditTextRenderer_Bitmap : public GEditTextRenderer
{
public:
    THEME_DECLARE_CLASS(GEditTextRenderer_Bitmap)
    GEditTextRenderer_Bitmap() = default;
    GEditTextRenderer_Bitmap(const GEditTextRenderer_Bitmap& other) = default;

    bool PaintText(GDrawContext& context, GEditCtrl* edit, int a, int b, uint32_t flags, const GRect* clip) override;
};
