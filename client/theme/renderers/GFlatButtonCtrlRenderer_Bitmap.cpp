// The bitmap theme's flat button look.

#include "client/theme/renderers/GFlatButtonCtrlRenderer_Bitmap.h"

#include "client/theme/renderers/GButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GButtonCtrl.h>
#include <gfc/GFlags.h>

// Paints a button as one flat fill with its content on top, and sets up a style to use this look.
// Paint leaves the content to the shared button renderer, so only the background differs from it.
// Install must have put this object into a style as its control renderer before that style can
// lead to Paint.
THEME_IMPLEMENT_CLASS(GFlatButtonCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

bool GFlatButtonCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* control, const GRect& area,
                                           const GDrawPass& pass)
{
    // A control that is no button is left unpainted, yet the call still reports true.
    GButtonCtrl* button = GButtonCtrlRenderer_Bitmap::AsButton(control);
    if (!button)
        return true;
    GColor inner = 0;
    GColorCombine combine;
    button->GetPropertyColor(GFC_Control_Button_Color_Inner, inner);
    button->GetPropertyCombine(GFC_Control_Button_Combine_Inner_Dest, combine);
    FillWith(context, area, inner, combine);
    // The fill is done in every pass; a pass of kind 2 ends with it and gets no content.
    if (pass.kind != 2)
        GButtonCtrlRenderer_Bitmap::PaintContent(context, button, area, pass);
    return true;
}

bool GFlatButtonCtrlRenderer_Bitmap::Install(GPropertyInterface* style, int)
{
    if (!style)
        return false;
    // The zero margin leaves no room for a border, as this look draws none.
    style->Properties().SetMargin(GFC_Control_Button_Size_BorderMargin, GRectMargin{0, 0, 0, 0});
    style->Properties().SetObject(GFC_Control_Renderer_Control, this);
    GButtonCtrlRenderer_Bitmap::LinkToDefaultStyle(style);
    return true;
}
