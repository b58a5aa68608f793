// The bitmap theme's tab renderer.

#include "client/theme/renderers/GTabCtrlRenderer_Bitmap.h"

#include "client/theme/renderers/GTabCtrlBitmapSkinStyleMapper.h"
#include "client/theme/renderers/GTabCtrlImageRenderer_Bitmap.h"
#include "client/theme/renderers/GTabCtrlTextRenderer_Bitmap.h"
#include "client/theme/renderers/GTabItemRenderer_Bitmap.h"
#include "client/theme/renderers/TabRendererIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GButtonCtrl.h>
#include <gfc/GDraw.h>
#include <gfc/GRegion.h>

#include <algorithm>

// Paints the tab control and registers the parts that go with it in the theme. Paint fills the
// background, hands the items to the item part and keeps their rectangles, then draws the frame or
// baseline around those rectangles. The static helpers turn a layout word into a skin style and an
// item's state into a skin; the item part calls them too, so both sides choose by the same rules.
// Install has to store the item, text and image parts for tabs to have content.
THEME_IMPLEMENT_CLASS(GTabCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

GTabCtrl* GTabCtrlRenderer_Bitmap::AsTab(GCtrl* control)
{
    return control ? static_cast<GTabCtrl*>(control->CastToClass(GTabCtrl::StaticType()->classId)) : nullptr;
}

int GTabCtrlRenderer_Bitmap::TabSkinStyleIndex(uint32_t layout)
{
    // The table has three blocks of 24, one per alignment. Within a block, 0-3 and 4-7 serve the
    // 0x2000 and 0x1000 cases by place, 8-11 the places without an edge, and 12-23 hold three
    // edges for each place. For example, layout 0x20110 has alignment block 48, place 1 and edge
    // 2, which gives 48 + 12 + 3 * 1 + 1 = 64.
    const int align = (layout & 0x30) == 0x20 ? 24 : (layout & 0x30) == 0x10 ? 48 : 0;
    const int place = static_cast<int>((layout >> 8) & 0x3);
    switch (layout & 0x3000) {
    case 0x2000:
        return align + place;
    case 0x1000:
        return align + 4 + place;
    case 0x3000:
        return align;
    default: {
        const int edge = static_cast<int>((layout >> 16) & 0x3);
        return edge ? align + 12 + 3 * place + (edge - 1) : align + 8 + place;
    }
    }
}

GPropertyInterface* GTabCtrlRenderer_Bitmap::SelectTabSkinStyle(uint32_t layout, const GTabCtrl* tab)
{
    if (!tab)
        return nullptr;
    const int side = static_cast<int>(tab->GetTabFlags() & GFC_CF_TAB_SIDE);
    const GPropertyValue* value = tab->FindProperty(ThemeTabStyleId(side, TabSkinStyleIndex(layout)));
    // Null is an ordinary answer here: Paint then leaves out the body, and the item part falls
    // back on its built-in margins.
    return value ? value->style : nullptr;
}

int GTabCtrlRenderer_Bitmap::TabItemSkinIndex(uint32_t options, uint32_t layout, const GTabCtrl* tab)
{
    const bool controlEnabled = tab && tab->IsEnabled();
    const bool itemEnabled = !(options & 0x1);
    // The units digit is the item's state: 0 plain, 1 pressed, 2 hot, 3 disabled, the same plus 4
    // when selected, and 8 or 9 when selected with focus. Pressed wins over hot, and focus on an
    // enabled selected tab wins over pressed.
    int state = 3;
    if (itemEnabled)
        state = (layout & kTabItemPressed) ? 1 : ((layout & kGTabItemHot) && controlEnabled) ? 2 : 0;
    if (layout & kTabItemSelected) {
        if ((layout & kGTabItemFocused) && itemEnabled)
            state = ((layout & kGTabItemHot) && controlEnabled) ? 9 : 8;
        else
            state += 4;
    }
    const bool windowActive = tab && (tab->GetCtrlFlags() & GFC_CF_WINDOWACTIVE);
    // The tens carry the control's state. A selected hot tab in an enabled control of an inactive
    // window gives 2 + 4 + 20 = 26. A null tab counts as both disabled and inactive.
    return state + (controlEnabled ? 0 : 10) + (windowActive ? 0 : 20);
}

GCtrlBitmapSkin* GTabCtrlRenderer_Bitmap::ResolveTabItemSkin(int table, uint32_t options, uint32_t layout,
                                                             const GTabCtrl* tab,
                                                             const GTabCtrlBitmapSkinStyleMapper& mapper)
{
    const int index = TabItemSkinIndex(options, layout, tab);
    if (GCtrlBitmapSkin* skin = mapper.GetSkin(ThemeTabItemSkinId(table, index)))
        return skin;
    // The fallbacks keep the item's own state and drop the control's conditions step by step.
    // Index 36 tries 16 (disabled, window active), then 26 (enabled, window inactive), then 6;
    // index 16 or 26 tries just 6. Below 10 there is nothing to fall back on, so a missing skin
    // gives null.
    const int state = index % 10;
    const bool disabled = (index / 10) & 1, inactive = index >= 20;
    int tries[3];
    int count = 0;
    if (disabled && !inactive) {
        tries[count++] = state;
    } else if (disabled && inactive) {
        tries[count++] = state + 10;
        tries[count++] = state + 20;
        tries[count++] = state;
    } else if (inactive) {
        tries[count++] = state;
    }
    for (int n = 0; n < count; ++n)
        if (GCtrlBitmapSkin* skin = mapper.GetSkin(ThemeTabItemSkinId(table, tries[n])))
            return skin;
    return nullptr;
}

bool GTabCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass)
{
    GTabCtrl* tab = AsTab(control);
    if (!tab)
        return true;
    if (!(tab->GetFlagWord1() & GFC_CF_TRANSPARENT))
        FillBackground(context, tab, area);
    const int count = tab->GetItemCount();
    const int selected = tab->GetSelectedIndex();
    // With no selected tab in the list, the first tab's place decides the style of the body.
    uint32_t W = count > 0 ? tab->GetItemPlacementWord(0) : 0;
    std::vector<GRect> fulls;
    GTabItemRenderer* part = tab->GetItemRenderer();
    for (int i = 0; i < count; ++i) {
        uint32_t extra = 0;
        if (i == selected) {
            W = tab->GetItemPlacementWord(i);
            if (tab->HasFocus()) {
                W |= kGTabItemFocused;
                extra |= kGTabItemFocused;
            }
        }
        if (i == tab->GetHoverIndex())
            extra |= kGTabItemHot;
        const GRect full = tab->GetItemRect(i);
        // Rectangles are kept even for tabs outside the painted area, because the body is cut
        // around them further down.
        fulls.push_back(full);
        if (part && !full.Intersect(area).IsEmpty())
            part->PaintItem(tab->GetItemOptionWord(i), *tab->GetItemCaption(i), tab->GetItemImage(i), tab, context,
                            full, full, tab->GetItemPlacementWord(i) | extra, area, pass.kind);
    }
    GPropertyInterface* style = SelectTabSkinStyle(W, tab);
    if (!style)
        return true;
    const GTabCtrlBitmapSkinStyleMapper mapper(tab, style);
    const uint64_t flags = tab->GetTabFlags();
    const int side = static_cast<int>(flags & GFC_CF_TAB_SIDE);
    const int w = tab->GetWidth(), h = tab->GetHeight();
    const int e = tab->GetStripThickness();
    // Bit 0 stands for disabled and bit 1 for an inactive window; the id arrays below must keep
    // that order.
    const int state = (tab->IsEnabled() ? 0 : 1) + ((tab->GetCtrlFlags() & GFC_CF_WINDOWACTIVE) ? 0 : 2);
    GRect R{0, 0, w - 1, h - 1};
    GCtrlBitmapSkin* skin = nullptr;
    if ((flags & GFC_CF_TAB_FRAME) == GFC_CF_TAB_FRAME_BASELINE) {
        const uint16_t ids[4] = {GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Baseline_Default,
                                 GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Baseline_Disable,
                                 GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Baseline_Winoff,
                                 GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Baseline_WinoffDisable};
        skin = mapper.GetSkin(ids[state]);
        if (!skin)
            return true;
        int32_t B = 0, X = 0;
        tab->GetPropertyInt(ThemeTabSideSizeId(side, 0), B);
        tab->GetPropertyInt(ThemeTabSideSizeId(side, 1), X);
        // The baseline overlaps the strip by X and reaches B beyond it. Taking the larger of e and
        // X keeps its outer edge inside the control when the strip is thinner than the overlap.
        // With e 20, B 3 and X 1 on side 0 it covers rows 19 to 22, which is X + B rows, as both
        // ends are included.
        const int ee = std::max(e, X);
        switch (side) {
        case 0:
            R.top = ee - X;
            R.bottom = ee + B - 1;
            break;
        case 1: {
            const int m = h - 1 - ee;
            R.top = m - B + 1;
            R.bottom = m + X;
            break;
        }
        case 2:
            R.left = ee - X;
            R.right = ee + B - 1;
            break;
        default: {
            const int m = w - 1 - ee;
            R.left = m - B + 1;
            R.right = m + X;
            break;
        }
        }
    } else if ((flags & GFC_CF_TAB_FRAME) == GFC_CF_TAB_FRAME_PANEL) {
        const uint16_t ids[4] = {GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Frame_Default,
                                 GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Frame_Disable,
                                 GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Frame_Winoff,
                                 GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Frame_WinoffDisable};
        skin = mapper.GetSkin(ids[state]);
        if (!skin)
            return true;
        // The frame starts at the strip's inner edge and is pulled back under the tabs by the
        // margin on that side. With e 20 and a top margin of 2 it starts at row 18. The margin is
        // capped at e, so a larger one cannot push the frame out of the control.
        GRectMargin M;
        tab->GetPropertyMargin(ThemeTabSideSizeId(side, 2), M);
        switch (side) {
        case 0:
            R.top += e - std::min(e, M.top);
            break;
        case 1:
            R.bottom += std::min(e, M.bottom) - e;
            break;
        case 2:
            R.left += e - std::min(e, M.left);
            break;
        default:
            R.right += std::min(e, M.right) - e;
            break;
        }
    } else {
        return true;
    }
    if (R.IsEmpty())
        return true;
    // The body never covers a tab: it is drawn once per rectangle of R less every tab.
    const GPoint origin = context.GetOrigin();
    GRegion region(R);
    for (const GRect& full : fulls)
        region.Subtract(full);
    // The tab rectangles are in the control's coordinates and the clip is not, so the region is
    // moved by the origin after the subtraction.
    region.Offset(origin.x, origin.y);
    const GRect saved = context.GetClip();
    for (const GRegionRect& r : region.Rects()) {
        // Going back to the saved clip first matters, since the next call narrows the current one;
        // without it the second piece would be cut by the first.
        context.SetClip(saved);
        context.SetClip(GRect{r.x1, r.y1, r.x2 - 1, r.y2 - 1}, true);
        // The skin is given the whole of R for each piece, so its edges and tiling line up across
        // the cuts.
        if (!context.GetClip().IsEmpty())
            skin->Draw(tab, context, R, pass, &area);
    }
    context.SetClip(saved);
    return true;
}

bool GTabCtrlRenderer_Bitmap::Install(GPropertyInterface* theme, int)
{
    // Without a theme or its default tab style nothing is registered and the answer is false.
    GPropertyInterface* style = theme ? theme->GetStyle(GFC_Control_DefaultTab_Style) : nullptr;
    if (!style)
        return false;
    GPropertyMap& map = style->Properties();
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Tab_Renderer_Control, this);
    // One reference is reused for the three parts, so each must be in the map before the next
    // Adopt replaces it.
    GRef<GObject> part;
    part.Adopt(new GTabCtrlTextRenderer_Bitmap());
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Tab_Renderer_Text, part.Get());
    part.Adopt(new GTabCtrlImageRenderer_Bitmap());
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Tab_Renderer_Image, part.Get());
    part.Adopt(new GTabItemRenderer_Bitmap());
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Tab_Renderer_Item, part.Get());
    map.SetFunction(GFC_CtrlTheme_Bitmap_Control_Tab_Update_ChildLayout, nullptr);
    // A single button object is stored under all four direction ids, so a change made to it
    // through one id shows under the others.
    GRef<GButtonCtrl> button;
    button.Adopt(new GButtonCtrl(0x1100, GRect(), GFC_CF_FOCUSABLE, 0, GFC_Control_StandardButton_Style));
    button->Init(nullptr, nullptr, nullptr, nullptr, 0x20, 0);
    button->SetCtrlFlags((button->GetFlagWord1() & ~0xE0u) | 0x10u | 0x8000u, button->GetFlagWord2());
    for (uint16_t id : {static_cast<uint16_t>(GFC_CtrlTheme_Bitmap_Control_Tab_Child_UpButton),
                        static_cast<uint16_t>(GFC_CtrlTheme_Bitmap_Control_Tab_Child_DownButton),
                        static_cast<uint16_t>(GFC_CtrlTheme_Bitmap_Control_Tab_Child_LeftButton),
                        static_cast<uint16_t>(GFC_CtrlTheme_Bitmap_Control_Tab_Child_RightButton)})
        map.SetObject(id, button.Get());
    // The kit keeps no default input bindings for tabs: there are none to apply.
    return true;
}
