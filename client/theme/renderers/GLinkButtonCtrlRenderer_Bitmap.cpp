// The bitmap theme's link button look.

#include "client/theme/renderers/GLinkButtonCtrlRenderer_Bitmap.h"

#include "client/theme/renderers/GLinkButtonCtrlTextRenderer_Bitmap.h"
#include "client/theme/renderers/RendererIds.h"

THEME_IMPLEMENT_CLASS(GLinkButtonCtrlRenderer_Bitmap, GLabelButtonCtrlRenderer_Bitmap)

bool GLinkButtonCtrlRenderer_Bitmap::Install(GPropertyInterface* style, int flag)
{
    if (!style)
        return false;
    style->Properties().SetObject(GFC_Control_Renderer_Control, this);
    GRef<GLinkButtonCtrlTextRenderer_Bitmap> text;
    text.Adopt(new (std::nothrow) GLinkButtonCtrlTextRenderer_Bitmap());
    if (text)
        style->Properties().SetObject(GFC_Control_Button_Renderer_Text, text.Get());
    // Then as the label look, which sets this renderer again.
    return GLabelButtonCtrlRenderer_Bitmap::Install(style, flag);
}
