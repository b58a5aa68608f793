// The bitmap theme's scroll-bar renderer.

#include "client/theme/renderers/GScrollCtrlRenderer_Bitmap.h"

#include "client/theme/language/ThemeIds.h"
#include "client/theme/renderers/RendererIds.h"
#include "client/theme/renderers/RendererParts.h"

#include <gfc/GButtonCtrl.h>
#include <gfc/GCtrlTheme.h>
#include <gfc/GMenuCtrl.h>
#include <gfc/GRangeCtrl.h>

THEME_IMPLEMENT_CLASS(GScrollCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

namespace {

GScrollCtrl* AsScroll(GCtrl* control)
{
    return control ? static_cast<GScrollCtrl*>(control->CastToClass(GScrollCtrl::StaticType()->classId)) : nullptr;
}

GCtrlBitmapSkin* ShaftSkin(const GCtrl* control, int state)
{
    const uint16_t ids[16] = {THEME_SCROLL_HSHAFT_IDS(THEME_ID_ELEMENT) THEME_SCROLL_VSHAFT_IDS(THEME_ID_ELEMENT)};
    return state >= 0 && state < 16 ? SkinOf(control, ids[state]) : nullptr;
}

bool Ordered(const GRect& r)
{
    return r.right + 1 >= r.left && r.bottom + 1 >= r.top;
}

} // namespace

int GScrollCtrlRenderer_Bitmap::ShaftParts(GScrollCtrl* scroll, ShaftPart (&parts)[3])
{
    const bool vertical = scroll->IsVertical();
    const GRect S = scroll->GetTrackRect();
    GRect T = scroll->GetGripRect();
    // The kit's thumb has no insets of its own.
    const int a = 0, b = 0;
    if (T.IsEmpty())
        T = GRect{0, 0, -1, -1};
    int p1 = 0, p2 = 0, pt = 0;
    const GRange range = scroll->GetRange();
    if (!scroll->IsEnabled() || range.last <= range.first) {
        p1 = p2 = pt = 3;
    } else {
        const GRangePart pressed = scroll->GetRepeatPart();
        const GRangePart pointer = scroll->GetPointerPart();
        if (pressed == pointer && pressed == kGRangeTrackBack)
            p1 = 2;
        else if (pressed == pointer && pressed == kGRangeTrackForward)
            p2 = 2;
        else if (pointer == kGRangeTrackBack)
            p1 = 1;
        else if (pointer == kGRangeTrackForward)
            p2 = 1;
    }
    const int extra = ((scroll->GetCtrlFlags() & GFC_CF_WINDOWACTIVE) ? 0 : 4) + (vertical ? 8 : 0);
    p1 += extra;
    p2 += extra;
    pt += extra;
    // Along the axis: start and end edges of the shaft and thumb.
    const int sStart = vertical ? S.top : S.left, sEnd = vertical ? S.bottom : S.right;
    const int tStart = vertical ? T.top : T.left, tEnd = vertical ? T.bottom : T.right;
    auto make = [&](int start, int end) {
        return vertical ? GRect{S.left, start, S.right, end} : GRect{start, S.top, end, S.bottom};
    };
    int count = 0;
    const GRect P1 = make(sStart, tStart + a - 1);
    const bool crossOrdered = vertical ? S.right + 1 >= S.left : S.bottom + 1 >= S.top;
    if (tStart > sStart && tStart + a >= sStart && crossOrdered)
        parts[count++] = ShaftPart{P1, p1};
    const GRect P2 = make(tEnd - b + 1, sEnd);
    if (tEnd < sEnd && Ordered(P2))
        parts[count++] = ShaftPart{P2, p2};
    const GRect PT = make(tStart + a, tEnd - b);
    if (Ordered(PT))
        parts[count++] = ShaftPart{PT, pt};
    return count;
}

bool GScrollCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* control, const GRect&, const GDrawPass& pass)
{
    GScrollCtrl* scroll = AsScroll(control);
    if (!scroll)
        return true;
    ShaftPart parts[3];
    const int count = ShaftParts(scroll, parts);
    for (int i = 0; i < count; ++i)
        DrawSkinIfAny(ShaftSkin(control, parts[i].state), control, context, parts[i].rect, pass);
    return true;
}

bool GScrollCtrlRenderer_Bitmap::GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control)
{
    GScrollCtrl* scroll = AsScroll(control);
    if (!scroll)
        return true;
    ShaftPart parts[3];
    const int count = ShaftParts(scroll, parts);
    for (int i = 0; i < count; ++i)
        if (GCtrlBitmapSkin* skin = ShaftSkin(control, parts[i].state))
            skin->GetRegion(control, regions, backCapsMode, parts[i].rect);
    return true;
}

bool GScrollCtrlRenderer_Bitmap::Install(GPropertyInterface* theme, int)
{
    GPropertyInterface* style = theme ? theme->GetStyle(GFC_Control_DefaultScroll_Style) : nullptr;
    if (!style)
        return false;
    GPropertyMap& map = style->Properties();
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Scroll_Renderer_Control, this);
    // Arrow buttons (A) and thumbs (B): one shared template each.
    auto makeButton = [](uint32_t mode) {
        GRef<GButtonCtrl> button;
        button.Adopt(new (std::nothrow) GButtonCtrl(0x1100, GRect(), 0x10, 0, GFC_Control_StandardButton_Style));
        if (button)
            button->Init(nullptr, nullptr, nullptr, nullptr, mode, 0x100);
        return button;
    };
    GRef<GButtonCtrl> arrows = makeButton(0x20);
    for (uint16_t id : {static_cast<uint16_t>(GFC_CtrlTheme_Bitmap_Control_Scroll_Child_UpButton),
                        static_cast<uint16_t>(GFC_CtrlTheme_Bitmap_Control_Scroll_Child_DownButton),
                        static_cast<uint16_t>(GFC_CtrlTheme_Bitmap_Control_Scroll_Child_LeftButton),
                        static_cast<uint16_t>(GFC_CtrlTheme_Bitmap_Control_Scroll_Child_RightButton)})
        map.SetObject(id, arrows.Get());
    GRef<GButtonCtrl> grips = makeButton(0);
    for (uint16_t id : {static_cast<uint16_t>(GFC_CtrlTheme_Bitmap_Control_Scroll_Child_HGripButton),
                        static_cast<uint16_t>(GFC_CtrlTheme_Bitmap_Control_Scroll_Child_VGripButton),
                        static_cast<uint16_t>(GFC_CtrlTheme_Bitmap_Control_Scroll_Child_HDragGripButton),
                        static_cast<uint16_t>(GFC_CtrlTheme_Bitmap_Control_Scroll_Child_VDragGripButton)})
        map.SetObject(id, grips.Get());
    GRef<GMenuCtrl> menu;
    menu.Adopt(NewPopupMenuTemplate());
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Scroll_Child_HPopupMenu, menu.Get());
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Scroll_Child_VPopupMenu, menu.Get());
    GApplyStandardControlBindings(theme, GFC_Control_DefaultScroll_Style);
    return true;
}
