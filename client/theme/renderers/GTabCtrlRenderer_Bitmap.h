#pragma once
// The tab's renderer: the background, every tab through the item part, then the frame or the baseline of the
// skin style chosen by the selected tab's place in the strip, clipped so that it never covers a tab.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

#include <gfc/GTabCtrl.h>

class GTabCtrlBitmapSkinStyleMapper;

// Item layout-word bits beside the kit's hot and focused ones.
inline constexpr uint32_t kTabItemSelected = 0x4;
inline constexpr uint32_t kTabItemPressed = 0x8;
// Item skin tables.
enum TabItemSkinTable
{
    kTabSkinFull = 0,
    kTabSkinBeginCut = 1,
    kTabSkinEndCut = 2
};

class GTabCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GTabCtrlRenderer_Bitmap)
    GTabCtrlRenderer_Bitmap() = default;
    GTabCtrlRenderer_Bitmap(const GTabCtrlRenderer_Bitmap& other) = default;

    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    bool Install(GPropertyInterface* theme, int flag) override;

    // The table index of a layout word's style (side table offset not included); -1 for none.
    static int TabSkinStyleIndex(uint32_t layout);
    // The skin style of a layout word for the tab's side, or null.
    static GPropertyInterface* SelectTabSkinStyle(uint32_t layout, const GTabCtrl* tab);
    // The item state index (0-39) of a tab's option and layout words in the tab's state.
    static int TabItemSkinIndex(uint32_t options, uint32_t layout, const GTabCtrl* tab);
    // The item skin of a table for the tab's state with its fallbacks, or null.
    static GCtrlBitmapSkin* ResolveTabItemSkin(int table, uint32_t options, uint32_t layout, const GTabCtrl* tab,
                                               const GTabCtrlBitmapSkinStyleMapper& mapper);
    static GTabCtrl* AsTab(GCtrl* control);
};
