#pragma once
// The tab's caption: measured and drawn in the default or selected font, in the colour of its state, with a
// shadow pass when the shadow combine is set.

#include "client/theme/renderers/GTabItemRenderer_Bitmap.h"

#include <gfc/GCtrlTextRenderer.h>

class GFont;

class GTabCtrlTextRenderer_Bitmap : public GCtrlTextRenderer, public GTabItemContentRenderer
{
public:
    THEME_DECLARE_CLASS(GTabCtrlTextRenderer_Bitmap)
    GTabCtrlTextRenderer_Bitmap() = default;
    GTabCtrlTextRenderer_Bitmap(const GTabCtrlTextRenderer_Bitmap& other) = default;

    bool GetItemContentSize(GSize& out, GTabCtrl* tab, const GString& caption, GBitmap* image, uint32_t contentFlags,
                            GSize limit) override;
    bool PaintItemContent(GDrawContext& context, GTabCtrl* tab, const GString& caption, GBitmap* image,
                          const GRect& target, uint32_t contentFlags, const GRect& clip,
                          const GDrawPass& pass) override;

    // 4 Disable, 5 DisableSelect when the tab or the item is disabled, else 0-3 (Rollover +1, Select +2); plus 6
    // when the window is not active.
    static int ColorIndex(const GTabCtrl* tab, uint32_t contentFlags);
    static const GFont* CaptionFont(const GTabCtrl* tab, uint32_t contentFlags);
};
