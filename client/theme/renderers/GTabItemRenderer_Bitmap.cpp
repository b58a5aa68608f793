// The bitmap theme's tab item part.

#include "client/theme/renderers/GTabItemRenderer_Bitmap.h"

#include "client/theme/renderers/GTabCtrlBitmapSkinStyleMapper.h"
#include "client/theme/renderers/GTabCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/TabRendererIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GDraw.h>

#include <algorithm>

// Measures and paints one tab: its skin, its image and caption, and its focus mark. GetItemSize
// combines the sizes reported by the two content renderers and adds the style's margins; PaintItem
// measures again for the tab's actual state and places the content inside the same kind of
// margins. Both read the arrangement through the same helpers, so a change to how text and image
// are combined has to be made in both. In painting, the skin comes first, then a narrower clip is
// set if needed, and the content and focus mark are drawn under it.
THEME_IMPLEMENT_CLASS(GTabItemRenderer_Bitmap, GTabItemRenderer)

namespace {

// One below the largest 32-bit integer on both sides, so content is measured at its natural size.
constexpr GSize kTabContentLimit{0x7FFFFFFE, 0x7FFFFFFE};

int ItemContentSpace(const GTabCtrl* tab, bool image)
{
    // Without an image there is nothing to keep apart, and a gap would only push the caption off
    // its place.
    if (!image)
        return 0;
    int32_t space = 2;
    tab->GetPropertyInt(GFC_Control_Tab_Size_ItemContentSpace, space);
    return space;
}

GRect InsetBy(const GRect& rect, const GRectMargin& m)
{
    // Saturated sums stop at the integer limits instead of wrapping. Margins larger than the
    // rectangle still turn it inside out, which callers have to handle.
    return GRect{GSaturatedAdd(rect.left, m.left), GSaturatedAdd(rect.top, m.top), GSaturatedAdd(rect.right, -m.right),
                 GSaturatedAdd(rect.bottom, -m.bottom)};
}

// One axis of an item's content block (text and image): 1 centres both, 2 puts the image after the
// text, 3 the text after the image, 4 both at the start, 5 the text at the end; any other value
// leaves the block the text's size. Answers the block's extent and sets both offsets on the axis.
int ArrangeContentAxis(uint32_t arrangement, int text, int image, int gap, int& textAt, int& imageAt)
{
    // An offset that a case does not set keeps the caller's value. With text 40, image 16 and gap
    // 2, case 2 puts the image at 42 in a block of 58.
    switch (arrangement) {
    case 1: {
        const int block = std::max(text, image);
        // Adding 1 rounds an odd remainder up: text 9 beside image 16 starts at 4.
        textAt = (block - text + 1) / 2;
        imageAt = (block - image + 1) / 2;
        return block;
    }
    case 2:
        imageAt = text + gap;
        return text + image + gap;
    case 3:
        textAt = image + gap;
        return text + image + gap;
    case 4:
        return std::max(text, image);
    case 5: {
        const int block = std::max(text, image);
        textAt = block - text;
        return block;
    }
    default:
        return text;
    }
}

} // namespace

GTabItemContentRenderer* GTabItemRenderer_Bitmap::ContentRenderer(const GTabCtrl* tab, uint16_t id)
{
    GObject* object = tab ? tab->GetPropertyObject(id) : nullptr;
    // The content interface is a second base beside the object's own class, so the cast must be
    // dynamic: it finds that base and adjusts the pointer, or gives null when the object does not
    // implement it.
    return object ? dynamic_cast<GTabItemContentRenderer*>(object) : nullptr;
}

uint32_t GTabItemRenderer_Bitmap::VerticalArrangement(uint32_t options, const GTabCtrl* tab)
{
    // The item's own field wins when it is not zero. Otherwise the tab's default is shifted into
    // the same bits, so callers compare one set of values: 0x30000 in the tab's second word
    // becomes 0x300000.
    if (options & 0x700000)
        return options & 0x700000;
    const uint32_t second = tab ? static_cast<uint32_t>(tab->GetTabFlags() >> 32) : 0;
    return (second & 0x70000) << 4;
}

uint32_t GTabItemRenderer_Bitmap::HorizontalArrangement(uint32_t options, const GTabCtrl* tab)
{
    // Same rule as for the vertical field, four bits higher: a default of 0x200000 becomes
    // 0x2000000.
    if (options & 0x7000000)
        return options & 0x7000000;
    const uint32_t second = tab ? static_cast<uint32_t>(tab->GetTabFlags() >> 32) : 0;
    return (second & 0x700000) << 4;
}

GRectMargin GTabItemRenderer_Bitmap::Orient(const GRectMargin& m, int side)
{
    // Margins are written for side 0 and turned to suit the others. Side 1 swaps top and bottom,
    // side 2 is a quarter turn to the left and side 3 one to the right. Left 1, top 2, right 3,
    // bottom 4 becomes 2, 3, 4, 1 on side 2 and 4, 1, 2, 3 on side 3.
    switch (side) {
    case 1:
        return GRectMargin{m.left, m.bottom, m.right, m.top};
    case 2:
        return GRectMargin{m.top, m.right, m.bottom, m.left};
    case 3:
        return GRectMargin{m.bottom, m.left, m.top, m.right};
    default:
        return m;
    }
}

bool GTabItemRenderer_Bitmap::GetItemSize(GTabItemSize& out, uint32_t options, const GString& caption, int image,
                                          GTabCtrl* tab, uint32_t layout)
{
    if (!tab)
        return false;
    GBitmap* bitmap = tab->GetImage(image);
    GSize Si, St, Sts;
    if (bitmap)
        if (GTabItemContentRenderer* r = ContentRenderer(tab, GFC_Control_Tab_Renderer_Image))
            r->GetItemContentSize(Si, tab, caption, bitmap, 0, kTabContentLimit);
    if (caption.GetLength() > 0)
        if (GTabItemContentRenderer* r = ContentRenderer(tab, GFC_Control_Tab_Renderer_Text)) {
            // The caption is measured in the default and in the selected font, since the tab
            // reports a size for both states.
            r->GetItemContentSize(St, tab, caption, bitmap, 0, kTabContentLimit);
            r->GetItemContentSize(Sts, tab, caption, bitmap, 2, kTabContentLimit);
        }
    const int g = ItemContentSpace(tab, bitmap != nullptr);
    const uint32_t v = VerticalArrangement(options, tab), h = HorizontalArrangement(options, tab);
    int H = St.height, Hs = St.height;
    // Arrangements 2 and 3 stack text and image on this axis, so their sizes and the gap add up;
    // 1, 4 and 5 let them share it, so the larger counts. Text 14 and image 16 high with gap 2
    // need 32 stacked and 16 shared.
    if (v == 0x200000 || v == 0x300000) {
        H = St.height + Si.height + g;
        Hs = Sts.height + Si.height + g;
    } else if (v == 0x100000 || v == 0x400000 || v == 0x500000) {
        H = std::max(St.height, Si.height);
        Hs = std::max(Sts.height, Si.height);
    }
    int Wd = St.width, Ws = St.width;
    if (h == 0x1000000 || h == 0x4000000 || h == 0x5000000) {
        Wd = std::max(St.width, Si.width);
        Ws = std::max(Sts.width, Si.width);
    } else if (h == 0x2000000 || h == 0x3000000) {
        Wd = St.width + Si.width + g;
        Ws = Sts.width + Si.width + g;
    }
    const int side = static_cast<int>(tab->GetTabFlags() & GFC_CF_TAB_SIDE);
    out = GTabItemSize();
    // On sides 2 and 3 width and height change places: a block 60 wide and 16 high is reported as
    // 16 by 60.
    out.natural = side >= 2 ? GSize{H, Wd} : GSize{Wd, H};
    out.selected = side >= 2 ? GSize{Hs, Ws} : GSize{Ws, Hs};
    // These values stand when there is no style, and also one by one for ids the style lacks,
    // because the mapper's readers leave their argument untouched then.
    out.extentDefault = GRectMargin{2, 2, 2, 0};
    out.extentSelected = GRectMargin{4, 4, 4, 0};
    out.cutOffDefault = out.cutSizeDefault = out.cutOffSelected = out.cutSizeSelected = 1;
    out.options = options;
    if (GPropertyInterface* style = GTabCtrlRenderer_Bitmap::SelectTabSkinStyle(layout, tab)) {
        const GTabCtrlBitmapSkinStyleMapper mapper(tab, style);
        // Shared by the two reads below; it is used only after a read that succeeded, so the first
        // margin cannot leak into the second size.
        GRectMargin m;
        if (mapper.GetMargin(GFC_CtrlTheme_Bitmap_Control_Tab_Size_SkinSizeExtent_Default, m)) {
            out.natural.width += m.left + m.right;
            out.natural.height += m.top + m.bottom;
        }
        if (mapper.GetMargin(GFC_CtrlTheme_Bitmap_Control_Tab_Size_SkinSizeExtent_Select, m)) {
            out.selected.width += m.left + m.right;
            out.selected.height += m.top + m.bottom;
        }
        mapper.GetMargin(GFC_CtrlTheme_Bitmap_Control_Tab_Size_SkinExtent_Default, out.extentDefault);
        mapper.GetMargin(GFC_CtrlTheme_Bitmap_Control_Tab_Size_SkinExtent_Select, out.extentSelected);
        mapper.GetUInt(GFC_CtrlTheme_Bitmap_Control_Tab_Size_SkinMinCutOffAmount_Default, out.cutOffDefault);
        mapper.GetUInt(GFC_CtrlTheme_Bitmap_Control_Tab_Size_SkinMinCutSize_Default, out.cutSizeDefault);
        mapper.GetUInt(GFC_CtrlTheme_Bitmap_Control_Tab_Size_SkinMinCutOffAmount_Select, out.cutOffSelected);
        mapper.GetUInt(GFC_CtrlTheme_Bitmap_Control_Tab_Size_SkinMinCutSize_Select, out.cutSizeSelected);
    }
    return true;
}

// Draws the tab in the order skin, content, focus mark, each over the one before. The full
// rectangle is the whole tab and the visible one is what the strip leaves of it; content is placed
// in the visible part. A null tab is the one case that answers false.
bool GTabItemRenderer_Bitmap::PaintItem(uint32_t options, const GString& caption, int image, GTabCtrl* tab,
                                        GDrawContext& context, const GRect& visible, const GRect& full, uint32_t layout,
                                        const GRect& clip, int mode)
{
    if (!tab)
        return false;
    const GDrawPass pass{mode, 0};
    const bool selected = (layout & kTabItemSelected) != 0;
    const bool focused = (layout & kGTabItemFocused) != 0, hot = (layout & kGTabItemHot) != 0;
    const int side = static_cast<int>(tab->GetTabFlags() & GFC_CF_TAB_SIDE);
    GPropertyInterface* style = GTabCtrlRenderer_Bitmap::SelectTabSkinStyle(layout, tab);
    // The mapper is built even without a style. It then finds no skins or margins, so the content
    // is still drawn, inside the default margins.
    const GTabCtrlBitmapSkinStyleMapper mapper(tab, style);
    bool cut = false;
    GRectMargin clipMargin;
    GCtrlBitmapSkin* focusSkin = nullptr;
    if (style) {
        GCtrlBitmapSkin* skin = nullptr;
        // The corner tells which end is cut. For a full tab from 0 to 79, a visible part from 0 to
        // 49 has lost its end and one from 30 to 79 its beginning; a tab cut at both ends counts
        // as cut at the beginning.
        if (visible == full) {
            skin = GTabCtrlRenderer_Bitmap::ResolveTabItemSkin(kTabSkinFull, options, layout, tab, mapper);
        } else if (visible.left == full.left && visible.top == full.top) {
            skin = GTabCtrlRenderer_Bitmap::ResolveTabItemSkin(kTabSkinEndCut, options, layout, tab, mapper);
            mapper.GetMargin(selected ? GFC_CtrlTheme_Bitmap_Control_Tab_Size_EndCut_ClipMargin_Select
                                      : GFC_CtrlTheme_Bitmap_Control_Tab_Size_EndCut_ClipMargin_Default,
                             clipMargin);
            cut = true;
        } else {
            skin = GTabCtrlRenderer_Bitmap::ResolveTabItemSkin(kTabSkinBeginCut, options, layout, tab, mapper);
            mapper.GetMargin(selected ? GFC_CtrlTheme_Bitmap_Control_Tab_Size_BeginCut_ClipMargin_Select
                                      : GFC_CtrlTheme_Bitmap_Control_Tab_Size_BeginCut_ClipMargin_Default,
                             clipMargin);
            cut = true;
        }
        if (skin)
            skin->Draw(tab, context, full, pass, &clip);
    }
    // Content margins.
    GRectMargin M{2, 2, 2, 0};
    mapper.GetMargin(selected ? GFC_CtrlTheme_Bitmap_Control_Tab_Size_SkinSizeExtent_Select
                              : GFC_CtrlTheme_Bitmap_Control_Tab_Size_SkinSizeExtent_Default,
                     M);
    GRectMargin extent;
    mapper.GetMargin(selected ? GFC_CtrlTheme_Bitmap_Control_Tab_Size_SkinExtent_Select
                              : GFC_CtrlTheme_Bitmap_Control_Tab_Size_SkinExtent_Default,
                     extent);
    // The two margins are summed before the turn, so both follow the tab's side. The default 2, 2,
    // 2, 0 on side 2 becomes left 2, top 2, right 0, bottom 2.
    M = Orient(GRectMargin{M.left + extent.left, M.top + extent.top, M.right + extent.right, M.bottom + extent.bottom},
               side);
    if (focused)
        focusSkin = mapper.GetSkin(hot ? GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Focus_Rollover
                                       : GFC_CtrlTheme_Bitmap_Control_Tab_Skin_Focus_Default);
    GRect CR = InsetBy(visible, M);
    // Margins wider than the visible part would leave an inverted rectangle; it is collapsed onto
    // its right or bottom edge so that the placement below has a valid start.
    if (CR.right < CR.left)
        CR.left = CR.right;
    if (CR.bottom < CR.top)
        CR.top = CR.bottom;
    // The bits the content renderers read: 1 disabled, by the item or the whole control, 2
    // selected, 4 hot.
    const uint32_t contentFlags =
        (((options & 0x1) || !tab->IsEnabled()) ? 0x1u : 0u) | (selected ? 0x2u : 0u) | (hot ? 0x4u : 0u);
    GBitmap* bitmap = tab->GetImage(image);
    GTabItemContentRenderer* picture = ContentRenderer(tab, GFC_Control_Tab_Renderer_Image);
    GTabItemContentRenderer* text = ContentRenderer(tab, GFC_Control_Tab_Renderer_Text);
    GSize Si, St;
    if (bitmap && picture)
        picture->GetItemContentSize(Si, tab, caption, bitmap, contentFlags, kTabContentLimit);
    if (caption.GetLength() > 0 && text)
        text->GetItemContentSize(St, tab, caption, bitmap, contentFlags, kTabContentLimit);
    const int g = ItemContentSpace(tab, bitmap != nullptr);
    const uint32_t v = VerticalArrangement(options, tab), h = HorizontalArrangement(options, tab);
    GPoint imageAt, textAt;
    // The shifts bring either field down to the plain 1-5 that the helper switches on.
    const int bw = ArrangeContentAxis(h >> 24, St.width, Si.width, g, textAt.x, imageAt.x);
    const int bh = ArrangeContentAxis(v >> 20, St.height, Si.height, g, textAt.y, imageAt.y);
    // A block that does not fit, or a cut tab, is clipped to the full rectangle less the clip margin.
    if (bw > CR.Width() || bh > CR.Height()) {
        cut = true;
        // Overflowing content is held to the content margins, which replace the margin read for a
        // cut skin.
        clipMargin = M;
    }
    const GRect savedClip = context.GetClip();
    if (cut) {
        const GPoint origin = context.GetOrigin();
        const GRect inner = InsetBy(full, clipMargin).Offset(origin.x, origin.y);
        // An inverted rectangle is replaced by a plainly empty one, so that no content shows when
        // the margins use up the tab.
        context.SetClip(inner.IsEmpty() ? GRect{0, 0, -1, -1} : inner, true);
    }
    // The option word's alignment, else the tab's default mapped to the option word's field.
    const uint32_t second = static_cast<uint32_t>(tab->GetTabFlags() >> 32);
    const uint32_t valign = (options & 0x3000) ? (options & 0x3000) : (second & 0x300) << 4;
    const uint32_t halign = (options & 0xC000) ? (options & 0xC000) : (second & 0x3000) << 2;
    int y = CR.top, x = CR.left;
    // Both edges are included, so the sum rounds the free space up. From 10 to 29 with a block of
    // 15, centring adds (19 - 15 + 2) / 2 = 3 and starts at 13, and end alignment starts at 15.
    // End alignment needs a block that fits; a larger one stays at the start, so its beginning is
    // what remains visible.
    if (valign == 0x1000)
        y = CR.top + (CR.bottom - CR.top - bh + 2) / 2;
    else if (valign == 0x3000 && bh < CR.Height())
        y = CR.bottom - bh + 1;
    if (halign == 0x4000)
        x = CR.left + (CR.right - CR.left - bw + 2) / 2;
    else if (halign == 0xC000 && bw < CR.Width())
        x = CR.right - bw + 1;
    const GRect imageRect = GRectFromSize(x + imageAt.x, y + imageAt.y, Si.width, Si.height);
    const GRect textRect = GRectFromSize(x + textAt.x, y + textAt.y, St.width, St.height);
    // Holds the rectangle of whatever was painted last, the caption if there was one, for the
    // focus modes without a case of their own.
    GRect last;
    if (bitmap && picture &&
        picture->PaintItemContent(context, tab, caption, bitmap, imageRect, contentFlags, clip, pass))
        last = imageRect;
    if (caption.GetLength() > 0 && text &&
        text->PaintItemContent(context, tab, caption, bitmap, textRect, contentFlags, clip, pass))
        last = textRect;
    const uint64_t focusMode = tab->GetTabFlags() & GFC_CF_TAB_FOCUS;
    if (focused && focusMode != 0 && focusMode != GFC_CF_TAB_FOCUS_NONE) {
        GRectMargin F{2, 2, 2, 2};
        tab->GetPropertyMargin(ThemeTabSideSizeId(side, 3), F);
        F = Orient(F, side);
        GRect base;
        bool any = true;
        switch (focusMode) {
        case GFC_CF_TAB_FOCUS_TEXT:
            // An empty caption has no place to mark, so no focus is drawn; the image case works
            // the same way.
            any = St.width > 0 && St.height > 0;
            base = textRect;
            break;
        case GFC_CF_TAB_FOCUS_IMAGE:
            any = Si.width > 0 && Si.height > 0;
            base = imageRect;
            break;
        case GFC_CF_TAB_FOCUS_CONTENT:
            base = GRect{x, y, x + bw - 1, y + bh - 1};
            break;
        case GFC_CF_TAB_FOCUS_ITEM:
            // The inset is doubled because the rectangle is grown by F again below. With F 2 and a
            // tab from 0 to 79, the base runs from 4 to 75 and the mark from 2 to 77.
            base = InsetBy(full, GRectMargin{2 * F.left, 2 * F.top, 2 * F.right, 2 * F.bottom});
            break;
        default:
            base = last;
            break;
        }
        if (any) {
            const GRect focusRect{base.left - F.left, base.top - F.top, base.right + F.right, base.bottom + F.bottom};
            if (focusSkin) {
                focusSkin->Draw(tab, context, focusRect, pass, &clip);
            } else {
                // Without a focus skin a line is drawn instead, with a pattern of alternating bits
                // that makes it dotted.
                context.PushEffect(GFx_Line);
                GLineFx& line = context.GetLineFx();
                tab->GetPropertyColor(GFC_Control_Color_3DLook_Darkest, line.color);
                line.combine = GColorCombine{1, 1};
                line.pattern = 0x55555555;
                context.DrawRect(focusRect);
                context.PopEffect(GFx_Line);
            }
        }
    }
    // The clip is put back only now, so the focus mark of a cut tab is clipped along with its
    // content.
    context.SetClip(savedClip);
    return true;
}
