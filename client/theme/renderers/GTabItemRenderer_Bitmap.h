#pragma once
// The tab's item part: a tab's natural and selected sizes from its image and caption and the skin style's
// extents, and its painting (the Full, BeginCut or EndCut skin, the image and caption arranged and aligned in
// the content margins, the focus outline).

#include <gfc/GCtrlTextRenderer.h>
#include <gfc/GTabCtrl.h>

#include "client/theme/language/ThemeClassRecord.h"

// What the tab's caption and image renderers do for one item: the content's size within a limit, and its
// painting into a target. Content flags: 0x1 disabled, 0x2 selected, 0x4 hot.
class GTabItemContentRenderer
{
public:
    virtual ~GTabItemContentRenderer() = default;
    virtual bool GetItemContentSize(GSize& out, GTabCtrl* tab, const GString& caption, GBitmap* image,
                                    uint32_t contentFlags, GSize limit) = 0;
    virtual bool PaintItemContent(GDrawContext& context, GTabCtrl* tab, const GString& caption, GBitmap* image,
                                  const GRect& target, uint32_t contentFlags, const GRect& clip,
                                  const GDrawPass& pass) = 0;
};

class GTabItemRenderer_Bitmap : public GTabItemRenderer
{
public:
    THEME_DECLARE_CLASS(GTabItemRenderer_Bitmap)
    GTabItemRenderer_Bitmap() = default;
    GTabItemRenderer_Bitmap(const GTabItemRenderer_Bitmap& other) = default;

    bool GetItemSize(GTabItemSize& out, uint32_t options, const GString& caption, int image, GTabCtrl* tab,
                     uint32_t layout) override;
    bool PaintItem(uint32_t options, const GString& caption, int image, GTabCtrl* tab, GDrawContext& context,
                   const GRect& visible, const GRect& full, uint32_t layout, const GRect& clip, int mode) override;

    // The vertical and horizontal arrangement: the option word's field, else the tab's default mapped to it.
    static uint32_t VerticalArrangement(uint32_t options, const GTabCtrl* tab);
    static uint32_t HorizontalArrangement(uint32_t options, const GTabCtrl* tab);
    // A margin turned for the strip's side: bottom swaps top and bottom, left (t, r, b, l), right (b, l, t, r).
    static GRectMargin Orient(const GRectMargin& margin, int side);
    // The caption or image renderer of the tab (null when it has none of this family).
    static GTabItemContentRenderer* ContentRenderer(const GTabCtrl* tab, uint16_t id);
};
