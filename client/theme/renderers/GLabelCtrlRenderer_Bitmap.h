#pragma once
// The label's renderer: the background fill and the label skin by state, then the label's picture and caption
// through the content renderers its style names. A label never marks itself in the hit-test pass.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

class GLabelCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GLabelCtrlRenderer_Bitmap)
    GLabelCtrlRenderer_Bitmap() = default;
    GLabelCtrlRenderer_Bitmap(const GLabelCtrlRenderer_Bitmap& other) = default;

    bool GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control) override;
    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    bool Install(GPropertyInterface* theme, int flag) override;

    // Default, Disable, Inactive, InactiveDisable, Winoff, WinoffDisable.
    static GCtrlBitmapSkin* FindLabelSkin(const GCtrl* control);
    // The text state: 1 disabled, plus 2 when the window is not active.
    static int TextState(const GCtrl* control);
};
