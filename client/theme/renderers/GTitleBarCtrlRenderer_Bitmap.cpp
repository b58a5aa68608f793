// The bitmap theme's title-bar renderer.

#include "client/theme/renderers/GTitleBarCtrlRenderer_Bitmap.h"

#include "client/theme/language/ThemeIds.h"
#include "client/theme/renderers/GFrameLayout.h"
#include "client/theme/renderers/GTitleBarButtonTable.h"
#include "client/theme/renderers/RendererIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GBorderCtrl.h>
#include <gfc/GButtonCtrl.h>
#include <gfc/GDraw.h>
#include <gfc/GFlags.h>
#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GTitleBarCtrl.h>
#include <gfc/GWindowCtrl.h>

#include <algorithm>
#include <climits>

// Lays out, measures and draws a title bar from one shared calculation. Items are collected from
// the bar's named children into left, centre and right groups, arranged into the width at hand,
// and then either placed as child rectangles or turned into background segments. The child layout
// first creates or removes the border, buttons, image and text, because collecting finds only
// children that exist. Size queries, regions and painting repeat the calculation on a fresh
// TitleBarLayout, so nothing is cached between calls, and the segments line up with the children
// as long as both use the same inputs.
THEME_IMPLEMENT_CLASS(GTitleBarCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

namespace {

// These number the groups in screen order and index the arrays of TitleBarLayout. They are not the
// alignment values of an item, where 1 means right; AddItem translates between the two.
enum
{
    kLeft = 0,
    kCenter = 1,
    kRight = 2
};

bool WindowOff(const GCtrl* bar)
{
    return !(bar->GetCtrlFlags() & GFC_CF_WINDOWACTIVE);
}

// The window-off rule: the Winoff form first while the window is off, else (or when it has no value) Default.
template <class Read> bool ReadOffOrDefault(const GCtrl* bar, uint16_t defaultId, uint16_t winoffId, Read&& read)
{
    // The reader reports whether it found a value and stores it itself. The Default id is
    // therefore tried both for an active window and after a failed Winoff read.
    if (WindowOff(bar) && read(winoffId))
        return true;
    return read(defaultId);
}

GCtrlBitmapSkin* SkinOf(const GCtrl* bar, uint16_t defaultId, uint16_t winoffId)
{
    GCtrlBitmapSkin* skin = nullptr;
    ReadOffOrDefault(bar, defaultId, winoffId, [&](uint16_t id) {
        GObject* object = bar->GetPropertyObject(id);
        // An object of another class counts as no value, so a Winoff entry that is not a bitmap
        // skin still falls back to Default. When Default fails as well the result is null.
        skin = object && object->IsKindOf(GCtrlBitmapSkin::ClassId()) ? static_cast<GCtrlBitmapSkin*>(object) : nullptr;
        return skin != nullptr;
    });
    return skin;
}

// Maps a segment kind to its pair of skin ids. The rows must keep the order of the enum in
// BuildTitleBarSegments, since the kind is used directly as the row index: kind 3 is ItemToCenter
// in both. A kind outside the table gives null.
GCtrlBitmapSkin* SegmentSkin(const GCtrl* bar, int kind)
{
#define THEME_TITLEBAR_SEGMENT(Kind)                                                                                   \
    {                                                                                                                  \
        GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_##Kind##_Default,                                                   \
            GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_##Kind##_Winoff                                                 \
    }
    const uint16_t ids[11][2] = {THEME_TITLEBAR_SEGMENT(LeftItem),      THEME_TITLEBAR_SEGMENT(CenterItem),
                                 THEME_TITLEBAR_SEGMENT(RightItem),     THEME_TITLEBAR_SEGMENT(ItemToCenter),
                                 THEME_TITLEBAR_SEGMENT(CenterToItem),  THEME_TITLEBAR_SEGMENT(LeftToCenter),
                                 THEME_TITLEBAR_SEGMENT(CenterToRight), THEME_TITLEBAR_SEGMENT(ItemToRight),
                                 THEME_TITLEBAR_SEGMENT(LeftToItem),    THEME_TITLEBAR_SEGMENT(ItemToItem),
                                 THEME_TITLEBAR_SEGMENT(LeftToRight)};
#undef THEME_TITLEBAR_SEGMENT
    return kind >= 0 && kind < 11 ? SkinOf(bar, ids[kind][0], ids[kind][1]) : nullptr;
}

GCtrlBitmapSkin* FullSkin(const GCtrl* bar)
{
    return SkinOf(bar, GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_Full_Default,
                  GFC_CtrlTheme_Bitmap_Control_TitleBar_Skin_Full_Winoff);
}

GRectMargin BarMargin(const GCtrl* bar)
{
    GRectMargin margin;
    bar->GetPropertyMargin(GFC_Control_TitleBar_Size_Margin, margin);
    return margin;
}

GTitleBarCtrl* AsTitleBar(GCtrl* control)
{
    return control ? static_cast<GTitleBarCtrl*>(control->CastToClass(GTitleBarCtrl::StaticType()->classId)) : nullptr;
}

// A control that is not a title bar yields 0, and with no bit set no row of the button table is
// wanted.
uint32_t TitleFlags(GCtrl* bar)
{
    GTitleBarCtrl* title = AsTitleBar(bar);
    return title ? title->GetTitleFlags() : 0;
}

// Files the item under its group, sorted by index. upper_bound places it after entries with an
// equal index, so ties keep the order of collection: buttons in table order, then the image, then
// the text. With indexes 1, 3, 3 a new 3 goes last and a new 2 goes second.
void AddItem(TitleBarLayout& layout, const TitleBarItem& item)
{
    const uint32_t place = item.align & 3;
    // The low two bits choose the group: 0 is left, 1 is right, and both remaining values,
    // absolute and relative centre, share the centre group.
    std::vector<TitleBarItem>& group = layout.groups[place == 0 ? kLeft : place == 1 ? kRight : kCenter];
    auto at = std::upper_bound(group.begin(), group.end(), item.index,
                               [](int32_t index, const TitleBarItem& other) { return index < other.index; });
    group.insert(at, item);
}

bool IsStretchy(const TitleBarItem& item)
{
    return (item.align & GFC_BITMAPTHEME_STRETCHY) != 0;
}

// The item's size from collection: its width property, a square, or the child's preferred size.
void SizeItem(TitleBarItem& item, int32_t width, int32_t barHeight)
{
    // The width property wins over the square flag, and zero counts as not set. Only the last case
    // asks the child, so only there does the height come from the child and not from the bar.
    if (width != 0) {
        item.width = width;
        item.height = barHeight;
    } else if (item.align & GFC_BITMAPTHEME_WIDTH_HEIGHT) {
        item.width = item.height = barHeight;
    } else {
        GSize size;
        item.child->GetPreferredSize(size, 1);
        item.width = size.width;
        item.height = size.height;
    }
}

// A press of a title-bar button reaches the bar as the row's message with the row's request code (the kit's
// links pass the button's own parameters, so the code comes from here). The button holds the only reference to
// its target, so the target never outlives the button it names.
class GTitleBarRequestTarget : public GMessageTarget
{
public:
    GTitleBarRequestTarget(uint16_t message, int32_t code, GCtrl* button)
        : m_uiMessage(message), m_iCode(code), m_pkButton(button)
    {
    }
    bool HandleMessage(const GMessage&) override
    {
        // The parent is looked up at the time of the press, so a button that has been taken out of
        // its bar reports the message as not handled.
        GCtrl* bar = m_pkButton->GetParentCtrl();
        if (!bar)
            return false;
        GMessage request;
        request.id = m_uiMessage;
        // The code travels in the first parameter: the MaxButton row sends the system request with
        // 2, and the three restore rows send it with 4.
        request.param[0] = m_iCode;
        bar->SendMessage(request);
        return true;
    }

private:
    uint16_t m_uiMessage;
    int32_t m_iCode;
    GCtrl* m_pkButton; // not referenced: the button holds this target
};

} // namespace

// Fills the layout with the group margins, group widths and one item per child found, each sized
// against H, the bar height inside its margins. It neither creates nor moves children. Group base
// sizes, totals and gaps are left to ArrangeTitleBarItems, which has to run next.
void CollectTitleBarItems(GCtrl* bar, TitleBarLayout& layout, int32_t H)
{
    int32_t S = 1;
    bar->GetPropertyInt(GFC_Control_TitleBar_Size_ButtonSpace, S);
    const uint16_t marginIds[3][2] = {{GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_LeftItem_Margin_Default,
                                       GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_LeftItem_Margin_Winoff},
                                      {GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_CenterItem_Margin_Default,
                                       GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_CenterItem_Margin_Winoff},
                                      {GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_RightItem_Margin_Default,
                                       GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_RightItem_Margin_Winoff}};
    const uint16_t widthIds[3][2] = {{GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_LeftItem_Width_Default,
                                      GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_LeftItem_Width_Winoff},
                                     {GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_CenterItem_Width_Default,
                                      GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_CenterItem_Width_Winoff},
                                     {GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_RightItem_Width_Default,
                                      GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_RightItem_Width_Winoff}};
    for (int g = 0; g < 3; ++g) {
        ReadOffOrDefault(bar, marginIds[g][0], marginIds[g][1],
                         [&](uint16_t id) { return bar->GetPropertyMargin(id, layout.margin[g]); });
        ReadOffOrDefault(bar, widthIds[g][0], widthIds[g][1],
                         [&](uint16_t id) { return bar->GetPropertyInt(id, layout.groupWidth[g]); });
    }
    bool anyCenter = false, anyRelative = false;
    auto collect = [&](const char* name, uint16_t alignId, uint16_t spacingId, uint16_t indexId, uint16_t widthId,
                       uint32_t align) {
        // A button that is not wanted, or a missing image, has no child here and so takes no space
        // and no spacing.
        GCtrl* child = bar->FindChildByName(name, false);
        if (!child)
            return;
        TitleBarItem item;
        item.child = child;
        item.align = align;
        int32_t value = 0;
        // A theme value replaces the whole default, not just the group bits. A label alignment
        // without the stretchy bit thus makes the title text a fixed-width item.
        if (bar->GetPropertyInt(alignId, value))
            item.align = static_cast<uint32_t>(value);
        // The bar's common button space is the default gap behind an item, 1 when the bar sets
        // none; the item's own spacing property overrides it.
        item.spacing = static_cast<uint32_t>(S);
        if (bar->GetPropertyInt(spacingId, value))
            item.spacing = static_cast<uint32_t>(value);
        bar->GetPropertyInt(indexId, item.index);
        int32_t width = 0;
        bar->GetPropertyInt(widthId, width);
        SizeItem(item, width, H);
        // Both flags are gathered over all items, because one absolutely centred item decides the
        // mode for the whole bar, whatever group the others belong to.
        anyCenter = anyCenter || (item.align & 3) == GFC_BITMAPTHEME_ALIGN_CENTER;
        anyRelative = anyRelative || (item.align & 3) == GFC_BITMAPTHEME_ALIGN_RELATIVECENTER;
        AddItem(layout, item);
    };
    for (const GTitleBarButton* row = GetTitleBarButtonTable(); row->name; ++row)
        collect(row->name, row->alignFlags, row->sizeSpacing, row->sizeIndex, row->sizeWidth, 0);
    collect("Image", GFC_CtrlTheme_Bitmap_Control_TitleBar_Flag_Image_Align,
            GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_Image_Spacing,
            GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_Image_Index,
            GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_Image_Width, 0);
    collect("Text", GFC_CtrlTheme_Bitmap_Control_TitleBar_Flag_Label_Align,
            GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_Label_Spacing,
            GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_Label_Index,
            GFC_CtrlTheme_Bitmap_Control_TitleBar_Size_Label_Width, GFC_BITMAPTHEME_STRETCHY);
    // Centring: absolute with a centred item, relative with a relatively centred one, else as
    // Flag_CenterItem_Relative says (window-off rule).
    if (anyCenter) {
        layout.absolute = true;
    } else if (anyRelative) {
        layout.absolute = false;
    } else {
        int32_t relative = 0;
        ReadOffOrDefault(bar, GFC_CtrlTheme_Bitmap_Control_TitleBar_Flag_CenterItem_Relative_Default,
                         GFC_CtrlTheme_Bitmap_Control_TitleBar_Flag_CenterItem_Relative_Winoff,
                         [&](uint16_t id) { return bar->GetPropertyInt(id, relative); });
        layout.absolute = relative == 0;
    }
}

// Adds up each group's kept margins, item widths and spacings. It reads baseWidth and the final
// item widths, so it must follow the trimming and stretching in ArrangeTitleBarItems. The sum runs
// in 64 bits and is clamped, since a size query can bring very large widths.
void ComputeGroupTotals(TitleBarLayout& layout)
{
    for (int g = 0; g < 3; ++g) {
        int64_t total = layout.baseWidth[g];
        for (const TitleBarItem& item : layout.groups[g])
            total += static_cast<int64_t>(item.width) + item.spacing;
        layout.total[g] = static_cast<int32_t>(std::clamp<int64_t>(total, INT_MIN, INT_MAX));
    }
}

// Fits the collected items into A pixels. It sums the fixed parts, drops margins of empty groups
// when space is short, gives stretchy items an equal share of the rest, and turns what is left
// into the two gaps around the centre. When there is no room to spare, stretchy items fall to
// their minimum and both gaps stay 0. Item widths and spacings are changed in place, so each new
// width needs a freshly collected layout.
void ArrangeTitleBarItems(TitleBarLayout& layout, int32_t A)
{
    std::vector<TitleBarItem*> list;
    for (int g : {kLeft, kCenter, kRight})
        for (TitleBarItem& item : layout.groups[g])
            list.push_back(&item);
    // Spacing separates neighbours, so the last item on the bar has none behind it. This must come
    // before the sums below, which count the spacing of every item.
    if (!list.empty())
        list.back()->spacing = 0;
    layout.gapLeftCenter = layout.gapCenterRight = 0;
    int64_t fixed = 0, stretchMinimum = 0, stretchTotal = 0;
    for (TitleBarItem* item : list) {
        fixed += item->spacing;
        if (IsStretchy(*item)) {
            GSize minimum;
            item->child->GetPreferredSize(minimum, 2);
            item->minimum = minimum.width;
            stretchMinimum += item->minimum;
            // Two sums are kept for stretchy items: the bare minimum decides whether there is room
            // at all, and the wanted width decides whether empty groups have to give up their
            // margins.
            stretchTotal += std::max(item->width, item->minimum);
        } else {
            fixed += item->width;
        }
    }
    int64_t minimumTotal = fixed + stretchMinimum;
    int64_t E = 0;
    for (int g = 0; g < 3; ++g) {
        // An empty group still gets its margins when the theme sets a group width. The width
        // serves only as this switch and, by its sign, as protection in the trimming below; its
        // amount is not added to anything.
        const bool used = !layout.groups[g].empty() || layout.groupWidth[g] != 0;
        layout.baseWidth[g] = used ? layout.margin[g].left + layout.margin[g].right : 0;
        layout.baseHeight[g] = used ? layout.margin[g].top + layout.margin[g].bottom : 0;
        E += layout.baseWidth[g];
    }
    // When the wanted widths do not fit, empty groups lose their margins before any text is
    // squeezed, in the order centre, left, right, and only until the rest fits. A negative group
    // width keeps the margins in any case. Width and height are cleared together, so placing and
    // drawing treat the group as having no margin.
    if (E > 0 && A < E + stretchTotal + fixed) {
        for (int g : {kCenter, kLeft, kRight}) {
            if (g != kCenter && !(A < E + stretchTotal + fixed))
                break;
            if (layout.groupWidth[g] >= 0 && layout.groups[g].empty()) {
                E -= layout.baseWidth[g];
                layout.baseWidth[g] = layout.baseHeight[g] = 0;
            }
        }
    }
    minimumTotal += E;
    fixed += E;
    // The test is strict: when the minimum total equals A, the minimum widths fill the bar exactly
    // and there is nothing to share out.
    if (minimumTotal < A) {
        int64_t L = A - fixed;
        std::vector<TitleBarItem*> pool;
        for (TitleBarItem* item : list)
            if (IsStretchy(*item))
                pool.push_back(item);
        // Items whose minimum exceeds the equal share are settled first and leave the pool. With
        // 300 pixels and minimums 150, 50 and 20 the share is 100; the first item takes 150, and
        // the other two share the remaining 150 at 75 each.
        int64_t share = pool.empty() ? 0 : L / static_cast<int64_t>(pool.size());
        for (bool again = !pool.empty(); again && !pool.empty();) {
            again = false;
            for (auto it = pool.begin(); it != pool.end();) {
                if ((*it)->minimum > share) {
                    (*it)->width = (*it)->minimum;
                    L -= (*it)->minimum;
                    it = pool.erase(it);
                    share = pool.empty() ? 0 : L / static_cast<int64_t>(pool.size());
                    // Taking out an item above the share lowers the share for the others, so items
                    // that already passed have to be tested again.
                    again = true;
                } else {
                    ++it;
                }
            }
        }
        for (TitleBarItem* item : pool) {
            // With the square flag, collecting may have set the width to the bar height. A
            // stretchy item needs its natural width as the upper limit, so the child is asked
            // again.
            if (item->align & GFC_BITMAPTHEME_WIDTH_HEIGHT) {
                GSize preferred;
                item->child->GetPreferredSize(preferred, 1);
                item->width = preferred.width;
            }
            // The share is a ceiling, not a target. A text that wants 40 of a 75 pixel share gets
            // 40, and the other 35 stay in L for the gaps.
            item->width = static_cast<int32_t>(std::min<int64_t>(item->width, share));
            L -= item->width;
        }
        ComputeGroupTotals(layout);
        const int64_t Lw = layout.total[kLeft], Cw = layout.total[kCenter], Rw = layout.total[kRight];
        if (layout.absolute) {
            // The centre group aims for the middle of the bar and is pushed aside only by a side
            // group. With A 400 and groups of 60, 100 and 80, L is 160 and t is 150, so the gaps
            // are 90 and 70. With a right group of 200, L is 40 and the centre would end at 250,
            // past 200, so it sits against the right group with gaps 40 and 0.
            const int64_t t = A / 2 - Cw / 2;
            if (t < Lw) {
                layout.gapLeftCenter = 0;
                layout.gapCenterRight = static_cast<int32_t>(L);
            } else if (Cw + t > A - Rw) {
                layout.gapCenterRight = 0;
                layout.gapLeftCenter = static_cast<int32_t>(L);
            } else {
                layout.gapLeftCenter = static_cast<int32_t>(t - Lw);
                layout.gapCenterRight = static_cast<int32_t>(L - (t - Lw));
            }
        } else {
            // Relative centring halves the free space between the side groups, and an odd pixel
            // goes to the left gap: 7 becomes 4 and 3.
            layout.gapLeftCenter = static_cast<int32_t>(L / 2 + L % 2);
            layout.gapCenterRight = static_cast<int32_t>(L / 2);
        }
        return;
    }
    // Here the total may be larger than A. Nothing is cut further, so the rightmost items can end
    // beyond the bar.
    for (TitleBarItem* item : list)
        if (IsStretchy(*item))
            item->width = item->minimum;
    ComputeGroupTotals(layout);
}

// Walks the arranged groups from left to right and gives every child its rectangle inside K, whose
// edges are inclusive. From x 7, an item 18 wide with spacing 1 covers 7 to 24 and the next starts
// at 26. All items of a group get the same top and bottom; the height found while collecting is
// not used here.
bool PlaceTitleBarItems(GCtrl* bar, TitleBarLayout& layout, const GRect& K)
{
    bool changed = false;
    int x = K.left;
    // Each gap follows the group of the same index, and nothing follows the right group.
    const int gaps[3] = {layout.gapLeftCenter, layout.gapCenterRight, 0};
    for (int g : {kLeft, kCenter, kRight}) {
        const GRectMargin& m = layout.margin[g];
        // The base size is tested, not the margin itself, because trimming zeroes the former and
        // leaves the latter in place.
        if (layout.baseWidth[g] > 0)
            x += m.left;
        int top = K.top, bottom = K.bottom;
        if (layout.baseHeight[g] > 0) {
            top += m.top;
            bottom -= m.bottom;
        }
        for (const TitleBarItem& item : layout.groups[g]) {
            GRect rect{x, top, x + item.width - 1, bottom};
            // Non-client children are placed in the coordinates of the bar's own rectangle, so the
            // bar's position is added to the local one.
            if (item.child->GetFlagWord1() & GFC_CF_NONCLIENT)
                rect = rect.Offset(bar->GetRect().left, bar->GetRect().top);
            // The call stands before the || so that it runs for every item; the other way round,
            // the first change would stop all later children from being moved.
            changed = GFrameLayout::SetRectIfDifferent(item.child, rect) || changed;
            x += item.width + static_cast<int>(item.spacing);
        }
        if (layout.baseWidth[g] > 0)
            x += m.right;
        x += gaps[g];
    }
    return changed;
}

// Describes the background as a row of pieces from left to right, one for each group and one for
// each gap, with a kind that tells what lies on either side. Every branch adds at least one piece,
// so front and back below are valid. While the arrangement had room, the widths add up to the
// bar's full width.
std::vector<TitleBarSegment> BuildTitleBarSegments(const TitleBarLayout& layout, const GRectMargin& M)
{
    enum
    {
        LeftItem,
        CenterItem,
        RightItem,
        ItemToCenter,
        CenterToItem,
        LeftToCenter,
        CenterToRight,
        ItemToRight,
        LeftToItem,
        ItemToItem,
        LeftToRight
    };
    // A group without items still counts when its kept margins give it a width, so the theme can
    // draw an empty side piece.
    auto present = [&](int g) { return !layout.groups[g].empty() || layout.total[g] > 0; };
    const int32_t Lw = layout.total[kLeft], Cw = layout.total[kCenter], Rw = layout.total[kRight];
    const int32_t g1 = layout.gapLeftCenter, g2 = layout.gapCenterRight;
    std::vector<TitleBarSegment> segments;
    if (present(kCenter)) {
        // The left piece is added even when the left group is absent. It is then 0 wide here and
        // later takes the bar's left margin.
        segments.push_back({LeftItem, Lw});
        if (g1 != 0)
            segments.push_back({present(kLeft) ? ItemToCenter : LeftToCenter, g1});
        segments.push_back({CenterItem, Cw});
        if (present(kRight)) {
            if (g2 != 0)
                segments.push_back({CenterToItem, g2});
            segments.push_back({RightItem, Rw});
        } else {
            // Added even for a gap of 0, so that there is a last piece to carry the right margin.
            segments.push_back({CenterToRight, g2});
        }
    } else if (present(kLeft)) {
        segments.push_back({LeftItem, Lw});
        if (present(kRight)) {
            // Without a centre group the two gaps touch, so they become one piece.
            segments.push_back({ItemToItem, g1 + g2});
            segments.push_back({RightItem, Rw});
        } else {
            segments.push_back({ItemToRight, g1 + g2});
        }
    } else {
        if (present(kRight)) {
            segments.push_back({LeftToItem, g1 + g2});
            segments.push_back({RightItem, Rw});
        } else {
            segments.push_back({LeftToRight, g1 + g2});
        }
    }
    // The bar's own margins go to the outer pieces. With margins of 5 on both sides and the 400
    // pixel example, the pieces are 65, 90, 100, 70 and 85, which cover a bar of 410. A single
    // piece takes both margins.
    segments.front().width += M.left;
    segments.back().width += M.right;
    return segments;
}

namespace {

// The arrangement Paint and GetRegion share with the child layout.
std::vector<TitleBarSegment> ArrangeForDrawing(GCtrl* bar)
{
    // Height and width are reduced exactly as in TitleBarUpdateChildLayout. If one of them changed
    // its input, the skins would no longer sit under their children.
    const GRectMargin M = BarMargin(bar);
    TitleBarLayout layout;
    CollectTitleBarItems(bar, layout, bar->GetHeight() - M.top - M.bottom);
    ArrangeTitleBarItems(layout, bar->GetWidth() - M.left - M.right);
    return BuildTitleBarSegments(layout, M);
}

// Passes each piece with its rectangle over the full bar height. The edges are inclusive, so a
// piece of width 0 arrives with its right edge one below its left.
template <class Each> void ForEachSegment(GCtrl* bar, Each&& each)
{
    int x = 0;
    for (const TitleBarSegment& segment : ArrangeForDrawing(bar)) {
        each(segment.kind, GRect{x, 0, x + segment.width - 1, bar->GetHeight() - 1});
        x += segment.width;
    }
}

} // namespace

// The height is always the bar thickness, apart from kind 4, which reports no upper limit. The
// width is the bar margins plus the group totals for kinds 1 and 2, and the margins alone for the
// others. The gaps are left out, because they only use up spare room.
bool GTitleBarCtrlRenderer_Bitmap::GetSize(GSize& out, int sizeKind, GCtrl* bar)
{
    if (!bar)
        return false;
    if (sizeKind == 4) {
        out = GSize{INT_MAX, INT_MAX};
        return true;
    }
    int32_t T = 0;
    bar->GetPropertyInt(GFC_Control_TitleBar_Size_BarThickness, T);
    const GRectMargin M = BarMargin(bar);
    TitleBarLayout layout;
    CollectTitleBarItems(bar, layout, T - M.top - M.bottom);
    // Kind 1 offers nearly unlimited room, so stretchy items keep their natural width. For the
    // other kinds a width of 1 normally leaves no room, so they fall to their minimum and
    // unprotected empty groups lose their margins.
    ArrangeTitleBarItems(layout, sizeKind == 1 ? 0x7FFFFFFF : 1);
    int64_t W = 0;
    if (sizeKind == 1 || sizeKind == 2)
        W = static_cast<int64_t>(layout.total[0]) + layout.total[1] + layout.total[2];
    out = GSize{static_cast<int32_t>(std::clamp<int64_t>(M.left + M.right + W, INT_MIN, INT_MAX)), T};
    return true;
}

// Builds the region from the same skins that Paint draws: the full skin alone when there is one,
// else the skin of each piece. A piece without a skin adds nothing here, although Paint fills it
// with colour.
bool GTitleBarCtrlRenderer_Bitmap::GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* bar)
{
    if (!bar)
        return true;
    if (GCtrlBitmapSkin* full = FullSkin(bar)) {
        full->GetRegion(bar, regions, backCapsMode, LocalRect(bar));
        return true;
    }
    ForEachSegment(bar, [&](int kind, const GRect& rect) {
        if (GCtrlBitmapSkin* skin = SegmentSkin(bar, kind))
            skin->GetRegion(bar, regions, backCapsMode, rect);
    });
    return true;
}

// A full skin replaces the pieces completely, so the layout is not even computed then. Otherwise
// each piece draws its skin or, lacking one, a plain fill.
bool GTitleBarCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* bar, const GRect&, const GDrawPass& pass)
{
    if (!bar)
        return true;
    if (GCtrlBitmapSkin* full = FullSkin(bar)) {
        full->Draw(bar, context, LocalRect(bar), pass, nullptr);
        return true;
    }
    // The window state counts 2 and the disabled state 1, which matches the order of both id
    // tables: a disabled bar in an inactive window uses entry 3, WinoffDisable.
    const int index = (WindowOff(bar) ? 2 : 0) + ((bar->GetCtrlFlags() & GFC_CF_DISABLED) ? 1 : 0);
    const uint16_t colorIds[4] = {GFC_Control_TitleBar_Color_Inner_Default, GFC_Control_TitleBar_Color_Inner_Disable,
                                  GFC_Control_TitleBar_Color_Inner_Winoff,
                                  GFC_Control_TitleBar_Color_Inner_WinoffDisable};
    const uint16_t combineIds[4] = {
        GFC_Control_TitleBar_Combine_Inner_Default, GFC_Control_TitleBar_Combine_Inner_Disable,
        GFC_Control_TitleBar_Combine_Inner_Winoff, GFC_Control_TitleBar_Combine_Inner_WinoffDisable};
    GColor color = 0xFF;
    GColorCombine combine{1, 0};
    bar->GetPropertyColor(colorIds[index], color);
    bar->GetPropertyCombine(combineIds[index], combine);
    // The fill effect is set up once and stays pushed for all pieces. The pop has to be reached on
    // every path, so no return may be added in between.
    context.PushEffect(GFx_Fill);
    context.GetFillFx().color = color;
    context.GetFillFx().combine = combine;
    ForEachSegment(bar, [&](int kind, const GRect& rect) {
        if (GCtrlBitmapSkin* skin = SegmentSkin(bar, kind))
            skin->Draw(bar, context, rect, pass, nullptr);
        else
            context.FillRect(rect);
    });
    context.PopEffect(GFx_Fill);
    return true;
}

// Brings the bar's children in line with its flags and theme, then places them. Each part follows
// one pattern: a child found by name is kept and updated, a missing one is cloned from its
// template and inserted, an unwanted one is removed. The result says whether anything changed.
bool TitleBarUpdateChildLayout(GCtrl* bar, int32_t layoutFlags)
{
    if (!bar)
        return false;
    bool changed = false;
    // Bit 1 asks for a rebuild: once the temporary children are dropped, the steps below find no
    // child of that name and clone it anew.
    if (layoutFlags & 1) {
        GFrameLayout::DropTemporaryChildren(bar);
        changed = true;
    }
    const GRectMargin M = BarMargin(bar);
    const uint32_t flags = TitleFlags(bar);
    const bool disabled = (bar->GetCtrlFlags() & GFC_CF_DISABLED) != 0;
    uint32_t sides = 0;
    GCtrl* parent = bar->GetParentCtrl();
    auto* window =
        parent ? static_cast<GWindowCtrl*>(parent->CastToClass(GWindowCtrl::StaticType()->classId)) : nullptr;
    if (window) {
        // Sizing follows the parent window's state. A normal window passes on its own flags, a
        // collapsed one can only be sized horizontally, and in other states, or without a parent
        // window, no sizing flag is set.
        if (window->GetWindowState() == GFC_CF_WINDOW_STATE_NORMAL) {
            if (window->GetWindowFlags() & GFC_CF_WINDOW_HSIZABLE)
                sides |= GFC_CF_BORDER_HSIZABLE;
            if (window->GetWindowFlags() & GFC_CF_WINDOW_VSIZABLE)
                sides |= GFC_CF_BORDER_VSIZABLE;
        } else if (window->GetWindowState() == GFC_CF_WINDOW_STATE_COLLAPSED) {
            sides |= GFC_CF_BORDER_HSIZABLE;
        }
    }
    uint32_t movable = 0;
    if (!(flags & GFC_CF_TITLEBAR_HNOTMOVABLE))
        movable |= GFC_CF_BORDER_HMOVABLE;
    if (!(flags & GFC_CF_TITLEBAR_VNOTMOVABLE))
        movable |= GFC_CF_BORDER_VMOVABLE;
    // Tracks the child after which the next new one is inserted. Kept children move it forward
    // too, so a button that appears later still lands in table order between its neighbours.
    GCtrl* previous = nullptr;
    auto insert = [&](GCtrl* child, const char* name) {
        if (GFrameLayout::InsertNamed(bar, child, name, previous)) {
            previous = child;
            changed = true;
        }
    };

    // Border.
    uint16_t borderStyle = 0;
    // The border is the one part that exists only if the theme names a style for it; buttons,
    // image and text start from a standard style.
    if (!GFrameLayout::ReadStyleId(bar, GFC_Control_TitleBar_StyleId_Border, borderStyle)) {
        changed = GFrameLayout::RemoveNamed(bar, "Border") || changed;
    } else if (GCtrl* kept = bar->FindChildByName("Border", false)) {
        changed = GFrameLayout::SetStyleIfDifferent(kept, borderStyle) || changed;
        changed = GFrameLayout::CopyDisabled(kept, disabled) || changed;
        if (kept->IsKindOf(GBorderCtrl::StaticType()->classId)) {
            auto* border = static_cast<GBorderCtrl*>(kept);
            const uint32_t wanted = (border->GetBorderFlags() & ~3u) | sides | movable;
            // Compared first so that an unchanged border does not report a change on every layout
            // run.
            if (border->GetBorderFlags() != wanted) {
                border->SetBorderFlags(wanted);
                changed = true;
            }
        }
        changed = GFrameLayout::SetRectIfDifferent(kept, GFrameLayout::FillRect(bar)) || changed;
        previous = kept;
    } else if (GRef<GCtrl> clone = GFrameLayout::CloneTemplate(bar, GFC_Control_TitleBar_Child_Border)) {
        GCtrl* made = clone.Get();
        made->SetStyleId(borderStyle);
        made->SetPlacement(0x1100, GFrameLayout::FillRect(bar));
        GFrameLayout::CopyDisabled(made, disabled);
        if (made->IsKindOf(GBorderCtrl::StaticType()->classId)) {
            auto* border = static_cast<GBorderCtrl*>(made);
            border->SetBorderFlags((border->GetBorderFlags() & ~0xFu) | sides | movable);
        }
        insert(made, "Border");
    }

    // Buttons.
    for (const GTitleBarButton* row = GetTitleBarButtonTable(); row->name; ++row) {
        // Plain and restore forms are separate rows with separate flags, so changing the title
        // flags swaps one button for the other on the next run.
        const bool wanted = (flags & row->mask) == row->value;
        GCtrl* existing = bar->FindChildByName(row->name, false);
        if (!wanted) {
            if (existing)
                changed = bar->RemoveChild(existing) || changed;
            continue;
        }
        uint16_t style = GFC_Control_StandardButton_Style;
        GFrameLayout::ReadStyleId(bar, row->style, style);
        // Runs for kept and new buttons alike, so a changed tip, style or disabled state reaches
        // buttons that already exist. The tip may be stored as a string object, as text or as
        // UTF-8 text; without the property the button's tip is left alone.
        auto configure = [&](GCtrl* button) {
            if (button->IsKindOf(GButtonCtrl::StaticType()->classId))
                if (const GPropertyValue* text = bar->FindProperty(row->toolTip)) {
                    GString tip;
                    if (text->object && text->object->IsKindOf(GStringObject::StaticType()->classId)) {
                        auto* object = static_cast<GStringObject*>(text->object);
                        object->GetText(tip, 0, object->GetLength());
                    } else if (text->kind == GPropertyValue::Text)
                        tip = GString(text->text.c_str());
                    else if (text->kind == GPropertyValue::CText)
                        tip = GString::FromUtf8(text->ctext.c_str());
                    static_cast<GButtonCtrl*>(button)->SetToolTipText(tip);
                }
            changed = GFrameLayout::SetStyleIfDifferent(button, style) || changed;
            changed = GFrameLayout::CopyDisabled(button, disabled) || changed;
        };
        if (existing) {
            configure(existing);
            previous = existing;
        } else if (GRef<GCtrl> clone = GFrameLayout::CloneTemplate(bar, row->childTemplate)) {
            GCtrl* made = clone.Get();
            made->SetCtrlFlags(made->GetFlagWord1() | GFC_CF_NONCLIENT | GFC_CF_ACTIVATE_MIMICPARENT,
                               made->GetFlagWord2());
            // The target is created with a raw pointer to this button and linked to it alone. When
            // the allocation fails the button is still added, but without a link.
            GRef<GTitleBarRequestTarget> target;
            target.Adopt(new (std::nothrow) GTitleBarRequestTarget(row->message, row->code, made));
            if (target)
                made->AddMessageLink(GFC_Control_Button_Message_OnExecute, target.Get(),
                                     GFC_Control_Button_Message_OnExecute, 0);
            configure(made);
            insert(made, row->name);
        }
    }

    // Image.
    GTitleBarCtrl* title = AsTitleBar(bar);
    GBitmap* image = title ? title->GetImage() : nullptr;
    // The image child exists only while the bar has a bitmap and does not forbid showing it.
    if ((flags & GFC_CF_TITLEBAR_NOIMAGE) || !image) {
        changed = GFrameLayout::RemoveNamed(bar, "Image") || changed;
    } else {
        uint16_t style = GFC_Control_StandardImage_Style;
        GFrameLayout::ReadStyleId(bar, GFC_Control_TitleBar_StyleId_Image, style);
        if (GCtrl* kept = bar->FindChildByName("Image", false)) {
            changed = GFrameLayout::SetStyleIfDifferent(kept, style) || changed;
            changed = GFrameLayout::CopyDisabled(kept, disabled) || changed;
            previous = kept;
        } else if (GRef<GCtrl> clone = GFrameLayout::CloneTemplate(bar, GFC_Control_TitleBar_Child_Image)) {
            GCtrl* made = clone.Get();
            // The template's visibility and hit-test bits are cleared first, so the clone's state
            // depends on the flags set here and not on how the template was created.
            uint32_t word = made->GetFlagWord1() & ~(static_cast<uint32_t>(GFC_CF_NOTVISIBLE) | 0xE0u | GFC_CF_HITTEST);
            word |= GFC_CF_NONCLIENT | GFC_CF_ACTIVATE_MIMICPARENT |
                    (disabled ? static_cast<uint32_t>(GFC_CF_DISABLED) : 0);
            if (flags & GFC_CF_TITLEBAR_NOPOPUPMENU)
                word |= GFC_CF_HITTEST_NOHIT;
            made->SetCtrlFlags(word, made->GetFlagWord2());
            made->SetStyleId(style);
            if (made->IsKindOf(GImageCtrl::StaticType()->classId))
                static_cast<GImageCtrl*>(made)->SetBitmap(image);
            // The popup menu flag is honoured twice: it takes the image out of hit testing above
            // and leaves out the mouse-down link here.
            if (!(flags & GFC_CF_TITLEBAR_NOPOPUPMENU))
                made->AddMessageLink(GFC_Input_Mouse_Message_OnDown, "..", GFC_Control_TitleBar_Message_DoShowPopupMenu,
                                     0);
            made->AddMessageLink(GFC_Input_Mouse_Message_OnDblClick, "..", GFC_Control_TitleBar_Message_OnSystemRequest,
                                 0);
            insert(made, "Image");
        }
    }

    // Title text.
    {
        uint16_t style = GFC_Control_StandardLabel_Style;
        GFrameLayout::ReadStyleId(bar, GFC_Control_TitleBar_StyleId_Text, style);
        if (GCtrl* kept = bar->FindChildByName("Text", false)) {
            changed = GFrameLayout::SetStyleIfDifferent(kept, style) || changed;
            changed = GFrameLayout::CopyDisabled(kept, disabled) || changed;
        } else if (GRef<GCtrl> clone = GFrameLayout::CloneTemplate(bar, GFC_Control_TitleBar_Child_Text)) {
            GCtrl* made = clone.Get();
            // Set up like the image, except that the text is always excluded from hit testing,
            // whatever the popup menu flag says.
            uint32_t word = made->GetFlagWord1() & ~(static_cast<uint32_t>(GFC_CF_NOTVISIBLE) | 0xE0u | GFC_CF_HITTEST);
            word |= GFC_CF_HITTEST_NOHIT | GFC_CF_NONCLIENT | GFC_CF_ACTIVATE_MIMICPARENT |
                    (disabled ? static_cast<uint32_t>(GFC_CF_DISABLED) : 0);
            made->SetCtrlFlags(word, made->GetFlagWord2());
            made->SetStyleId(style);
            if (made->IsKindOf(GLabelCtrl::StaticType()->classId)) {
                auto* label = static_cast<GLabelCtrl*>(made);
                // Only the top four bits of the template's label flags survive. The rest is
                // replaced, so the title is centred vertically and cropped at a character with
                // dots when its item is narrower than the text.
                label->SetLabelFlags((label->GetLabelFlags() & 0xF0000000u) | GFC_CF_LABEL_VCENTER |
                                     GFC_CF_LABEL_CROP_DOTTED | GFC_CF_LABEL_CROP_CHAR);
                if (title)
                    label->SetText(title->GetText().GetBuffer());
            }
            insert(made, "Text");
        }
    }

    // This has to come after all insertions and removals, because collecting looks children up by
    // name and measures them with the styles set above.
    TitleBarLayout layout;
    CollectTitleBarItems(bar, layout, bar->GetHeight() - M.top - M.bottom);
    ArrangeTitleBarItems(layout, bar->GetWidth() - M.left - M.right);
    const GRect local = bar->GetLocalRect();
    changed = PlaceTitleBarItems(
                  bar, layout,
                  GRect{local.left + M.left, local.top + M.top, local.right - M.right, local.bottom - M.bottom}) ||
              changed;
    return changed;
}

// Registers this renderer, the layout function and the child templates in the theme's default
// title-bar style. It fails only when that style is missing; a template that cannot be allocated
// is left out and the install goes on.
bool GTitleBarCtrlRenderer_Bitmap::Install(GPropertyInterface* theme, int)
{
    GPropertyInterface* style = theme ? theme->GetStyle(GFC_Control_DefaultTitleBar_Style) : nullptr;
    if (!style)
        return false;
    GPropertyMap& map = style->Properties();
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_TitleBar_Renderer_Control, this);
    GFrameLayout::StoreLayoutFunction(map, GFC_CtrlTheme_Bitmap_Control_TitleBar_Update_ChildLayout,
                                      &TitleBarUpdateChildLayout);
    GRef<GLabelCtrl> label;
    label.Adopt(new (std::nothrow) GLabelCtrl(0x1100, GRect(), GFC_CF_TRANSPARENT | GFC_CF_THEME_PARENTCONTEXT, 0,
                                              GFC_Control_StandardLabel_Style));
    if (label)
        map.SetObject(GFC_CtrlTheme_Bitmap_Control_TitleBar_Child_Label, label.Get());
    GRef<GImageCtrl> image;
    image.Adopt(new (std::nothrow) GImageCtrl(0x1100, GRect(), GFC_CF_TRANSPARENT));
    if (image)
        map.SetObject(GFC_CtrlTheme_Bitmap_Control_TitleBar_Child_Image, image.Get());
    GRef<GBorderCtrl> border;
    // The clamp flag lies in the upper half of a 64-bit constant, so it is shifted down to fit the
    // second flag word.
    border.Adopt(new (std::nothrow) GBorderCtrl(
        0x1100, GRect(), GFC_CF_TRANSPARENT | GFC_CF_NONCLIENT | GFC_CF_ACTIVATE_MIMICPARENT,
        static_cast<uint32_t>(GFC_CF_CLAMPCLIENT_MARGIN >> 32), GFC_Control_EmptyBorder_Style));
    // Without the text "GWindowCtrl": the kit's border would show it as a title (see the window's install).
    if (border)
        map.SetObject(GFC_CtrlTheme_Bitmap_Control_TitleBar_Child_Border, border.Get());
    // The ids stand in the row order of the button table, because the loop below advances a row
    // pointer along with them. An id added here needs a row at the same place, or the tips end up
    // on the wrong buttons.
    const uint16_t buttonIds[8] = {GFC_CtrlTheme_Bitmap_Control_TitleBar_Child_CloseButton,
                                   GFC_CtrlTheme_Bitmap_Control_TitleBar_Child_CollapseButton,
                                   GFC_CtrlTheme_Bitmap_Control_TitleBar_Child_CollapseRestoreButton,
                                   GFC_CtrlTheme_Bitmap_Control_TitleBar_Child_MaximizeButton,
                                   GFC_CtrlTheme_Bitmap_Control_TitleBar_Child_MaximizeRestoreButton,
                                   GFC_CtrlTheme_Bitmap_Control_TitleBar_Child_MinimizeButton,
                                   GFC_CtrlTheme_Bitmap_Control_TitleBar_Child_MinimizeRestoreButton,
                                   GFC_CtrlTheme_Bitmap_Control_TitleBar_Child_HelpButton};
    const GTitleBarButton* row = GetTitleBarButtonTable();
    for (uint16_t id : buttonIds) {
        GRef<GCtrl> button = GFrameLayout::NewFrameButton();
        if (button) {
            // The tip's text: the theme's text under the row's tool-tip id, when the theme has one.
            if (const GPropertyValue* text = theme->FindProperty(row->toolTip))
                if (text->kind == GPropertyValue::Text)
                    static_cast<GButtonCtrl*>(button.Get())->SetToolTipText(GString(text->text.c_str()));
            map.SetObject(id, button.Get());
        }
        // The row advances even when no button was created, so one failure does not shift the tips
        // of the buttons after it.
        ++row;
    }
    return true;
}
