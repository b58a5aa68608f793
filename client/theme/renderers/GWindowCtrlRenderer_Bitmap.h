#pragma once
// The window's renderer: the inner skin (Winoff when the window is off and it has one, else Default, else the
// inner colour), and the child layout that creates, styles, places and removes the window's frame children.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

class GWindowCtrl;

class GWindowCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GWindowCtrlRenderer_Bitmap)
    GWindowCtrlRenderer_Bitmap() = default;
    GWindowCtrlRenderer_Bitmap(const GWindowCtrlRenderer_Bitmap& other) = default;

    bool GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control) override;
    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    bool Install(GPropertyInterface* theme, int flag) override;

    // The title bar's flags as they follow from the window's boxes, movability and state.
    static uint32_t TitleFlagsOf(const GWindowCtrl* window);
};

// The window's child layout (GFC_CtrlTheme_Bitmap_Control_Window_Update_ChildLayout): true when a child was
// added, removed, restyled, re-flagged or moved.
bool WindowUpdateChildLayout(GCtrl* control, int32_t layoutFlags);
