#pragma once
// The split panel's renderer: its inner fill, and the child layout that shows, hides and places the panes and
// makes, styles and places the divider with its one-touch buttons.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

class GSplitPanelCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GSplitPanelCtrlRenderer_Bitmap)
    GSplitPanelCtrlRenderer_Bitmap() = default;
    GSplitPanelCtrlRenderer_Bitmap(const GSplitPanelCtrlRenderer_Bitmap& other) = default;

    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    bool Install(GPropertyInterface* theme, int flag) override;
};

// A one-touch button's offset along the divider from its start. second: 0 the right/down button, 1 the
// left/up one; c its length, d the space between the buttons, e the divider's length; start and end are the
// running offsets from the two ends.
int32_t PlaceOneTouchButton(int second, uint32_t align, uint32_t otherAlign, int32_t c, int32_t d, int32_t e,
                            int32_t& start, int32_t& end);
// The split panel's child layout (GFC_CtrlTheme_Bitmap_Control_SplitPanel_Update_ChildLayout).
bool SplitPanelUpdateChildLayout(GCtrl* control, int32_t layoutFlags);
