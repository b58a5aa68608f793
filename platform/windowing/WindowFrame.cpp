#include "platform/windowing/WindowFrame.h"

namespace plat {

RECT FrameInsets(DWORD style, DWORD exStyle, bool menu)
{
    int side = 0;
    if (style & WS_THICKFRAME)
        side = kSizingFrameWidth;
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        side = kDialogFrameWidth;
    else if (style & WS_BORDER)
        side = kBorderWidth;
    if (exStyle & WS_EX_CLIENTEDGE)
        side += kClientEdgeWidth;
    if (exStyle & WS_EX_STATICEDGE)
        side += kStaticEdgeWidth;

    RECT insets = {side, side, side, side};
    if ((style & WS_CAPTION) == WS_CAPTION)
        insets.top += kCaptionHeight;
    if (menu)
        insets.top += kMenuBarHeight;
    return insets;
}

} // namespace plat
