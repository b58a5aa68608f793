// The bitmap theme's slider renderer.

#include "client/theme/renderers/GSliderCtrlRenderer_Bitmap.h"

#include "client/theme/language/ThemeIds.h"
#include "client/theme/renderers/GSliderImageItemRenderer_Bitmap.h"
#include "client/theme/renderers/GSliderTextItemRenderer_Bitmap.h"
#include "client/theme/renderers/GSliderTickItemRenderer_Bitmap.h"
#include "client/theme/renderers/RendererParts.h"

#include <gfc/GButtonCtrl.h>
#include <gfc/GCtrlTheme.h>
#include <gfc/GFlags.h>
#include <gfc/GRangeCtrl.h>

#include <algorithm>

// Paints a slider in layers and sets up the theme's default slider style. Paint takes one track
// state from TrackState, uses it to choose both the inner and the filled skin, cuts the track at
// the thumb, lays the border on top and hands over to the slider's own PaintItems last. Install
// puts this renderer, the template children and the item renderers into the style's property map,
// then applies the standard bindings. The item renderers share ItemColorState, which turns paint
// flags into an index for their four-entry colour tables. The class adds no fields, so each paint
// reads its state afresh from the control.
THEME_IMPLEMENT_CLASS(GSliderCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

namespace {

// Each value is the offset of a part's first id inside one orientation's 33 ids, at eleven ids a
// part. The parts must stay in the order of the table in TrackSkin.
enum TrackPart
{
    kSliderInner = 0,
    kSliderFill = 11,
    kSliderFillColor = 22
};

// A track part's skin of state st (0-11; entry 10, a pressed slider in an inactive window, is WinoffRollover:
// there is no WinoffPress), else its Default skin.
GCtrlBitmapSkin* TrackSkin(const GCtrl* control, int base, int part, int state)
{
    // Horizontal ids fill the first 33 places and vertical ids the rest, so base is 0 or 33. The
    // vertical fill under the pointer, for example, is 33 + 11 + 1 = 45.
    const uint16_t ids[66] = {
        THEME_SLIDER_HTRACKINNER_IDS(THEME_ID_ELEMENT) THEME_SLIDER_HTRACKFILL_IDS(THEME_ID_ELEMENT)
            THEME_SLIDER_HTRACKFILLCOLOR_IDS(THEME_ID_ELEMENT) THEME_SLIDER_VTRACKINNER_IDS(THEME_ID_ELEMENT)
                THEME_SLIDER_VTRACKFILL_IDS(THEME_ID_ELEMENT) THEME_SLIDER_VTRACKFILLCOLOR_IDS(THEME_ID_ELEMENT)};
    // States 0 to 9 keep their number, 10 folds onto 9, and 11 becomes 10, the last of a part's
    // eleven entries.
    const int entry = state <= 9 ? state : state - 1;
    return GCtrlRenderer_Bitmap::FindSkin(control, ids + base + part, entry);
}

GRect Extend(const GRect& r, const GRectMargin& m)
{
    return GRect{r.left - m.left, r.top - m.top, r.right + m.right, r.bottom + m.bottom};
}

// No clamping is done, so margins wider than the rectangle give one whose edges have crossed.
GRect Shrink(const GRect& r, const GRectMargin& m)
{
    return GRect{r.left + m.left, r.top + m.top, r.right - m.right, r.bottom - m.bottom};
}

} // namespace

// Needs a slider that is not null. Disabled hides pressed, and pressed hides the pointer, so the
// first three tests exclude one another.
int GSliderCtrlRenderer_Bitmap::TrackState(GSliderCtrl* slider)
{
    const uint64_t flags = slider->GetCtrlFlags();
    int state = 0;
    if (flags & GFC_CF_DISABLED)
        state = 3;
    else if (slider->IsPressed())
        state = 2;
    else if (slider->GetPointerPart() != kGRangeNone)
        state = 1;
    // Window activity is tested before focus, so focus adds nothing in an inactive window. A
    // pressed, focused slider gives 2 + 4 = 6 in an active window and 2 + 8 = 10 in an inactive
    // one.
    if (!(flags & GFC_CF_WINDOWACTIVE))
        state += 8;
    else if (slider->HasFocus())
        state += 4;
    return state;
}

// The result indexes tables ordered Default, Disable, Winoff, WinoffDisable; callers must keep
// that order. A disabled item in an inactive window gives 1 + 2 = 3.
int GSliderCtrlRenderer_Bitmap::ItemColorState(uint32_t flags)
{
    return ((flags & kGSliderItemDisabled) ? 1 : 0) + ((flags & kGSliderItemWindowActive) ? 0 : 2);
}

bool GSliderCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* control, const GRect&, const GDrawPass& pass)
{
    auto* slider =
        control ? static_cast<GSliderCtrl*>(control->CastToClass(GSliderCtrl::StaticType()->classId)) : nullptr;
    // A null control or one of another class draws nothing and still returns true; false is kept
    // for an unusable track length.
    if (!slider)
        return true;
    const uint64_t sliderFlags = slider->GetSliderFlags();
    const bool noInnerFill = (sliderFlags & GFC_CF_SLIDER_NOINNERFILL) != 0;
    // Pass kind 2 gets one flat rectangle in place of the skins. An empty rectangle falls through
    // to the normal drawing below, where the items are still left out for this kind.
    if (pass.kind == 2) {
        const GRect hit = noInnerFill ? slider->GetBodyRect() : LocalRect(control);
        if (!hit.IsEmpty()) {
            FillWith(context, hit, 0xFF0000, GColorCombine{1, 0});
            return true;
        }
    }
    GColor fillColor = 0;
    control->GetPropertyColor(GFC_Control_Slider_Color_Fill, fillColor);
    const bool vertical = slider->IsVertical();
    const GRect TR = slider->GetTrackRect();
    // The ends are widened before the arithmetic so that extreme coordinates do not overflow int.
    // Both ends belong to the track: 10 to 109 is a length of 100.
    const long long trackStart = vertical ? TR.top : TR.left, trackEnd = vertical ? TR.bottom : TR.right;
    const long long trackLength = trackEnd - trackStart + 1;
    // Rejected before anything is drawn. A length of 0, where the end lies one before the start,
    // passes and is handled by the clamp below.
    if (trackLength < 0 || trackLength > 100000)
        return false;
    // The border is drawn on this extended rectangle, while the thumb is still measured along the
    // unextended track.
    const GRect ET = Extend(TR, slider->GetTrackExtension());
    const int st = TrackState(slider);
    if (!noInnerFill) {
        // The surface's start values are the kit's background ones.
        GColor surface = 0;
        GColorCombine surfaceCombine{BlendSource, Disable};
        control->GetPropertyColor(GFC_Control_Color_Surface, surface);
        control->GetPropertyCombine(GFC_Control_Combine_Surface, surfaceCombine);
        FillWith(context, LocalRect(control), surface, surfaceCombine);
    }
    const uint64_t flags = control->GetCtrlFlags();
    if (!(sliderFlags & GFC_CF_SLIDER_TRACK_HIDDEN)) {
        const int base = vertical ? 33 : 0;
        GRect TT = ET;
        GRectMargin margin;
        // Without a margin property the track skins cover the whole extended rectangle, reaching
        // under the border.
        if (control->GetPropertyMargin(vertical ? GFC_Control_Slider_Size_VTrackBorderMargin
                                                : GFC_Control_Slider_Size_HTrackBorderMargin,
                                       margin))
            TT = Shrink(ET, margin);
        // The thumb position is an offset from the track's start: on a track from 10 to 109, 40
        // gives 50 and 200 is held at 109. The max keeps the upper bound from falling below the
        // lower one on an empty track, which std::clamp does not allow.
        const int c = static_cast<int>(
            std::clamp<long long>(trackStart + slider->GetThumbPosition(), trackStart, std::max(trackStart, trackEnd)));
        GCtrlBitmapSkin* SI = TrackSkin(control, base, kSliderInner, st);
        GCtrlBitmapSkin* SF =
            TrackSkin(control, base, (sliderFlags & GFC_CF_SLIDER_FILL_COLOR) ? kSliderFillColor : kSliderFill, st);
        const uint64_t mode = sliderFlags & GFC_CF_SLIDER_FILL_ALL;
        const bool d = slider->IsReversed();
        if (mode == 0) {
            DrawSkinIfAny(SI, control, context, TT, pass);
        } else {
            // A reversed slider swaps the two sides. FILL_DOWN fills the first part normally, and
            // the second part when d is true; FILL_ALL fills both either way.
            const bool firstFilled = mode == GFC_CF_SLIDER_FILL_ALL || (mode == GFC_CF_SLIDER_FILL_DOWN) != d;
            const bool secondFilled = mode == GFC_CF_SLIDER_FILL_ALL || (mode == GFC_CF_SLIDER_FILL_UP) != d;
            // A skin is given the whole track rectangle along with the piece, so both pieces refer
            // to the same rectangle. The flat colour, used when there is no fill skin, covers just
            // the piece.
            auto drawPart = [&](bool filled, const GRect& part) {
                if (filled && SF)
                    SF->Draw(control, context, TT, pass, &part);
                else if (filled)
                    FillWith(context, part, fillColor, GColorCombine{1, 0});
                else
                    DrawSkinIfAny(SI, control, context, TT, pass, &part);
            };
            // At either end of the track a missing fill skin gives way to the inner skin first,
            // and the flat colour is used only when both are missing.
            auto drawWhole = [&](bool filled) {
                if (GCtrlBitmapSkin* skin = filled && SF ? SF : SI)
                    skin->Draw(control, context, TT, pass, nullptr);
                else if (filled)
                    FillWith(context, TT, fillColor, GColorCombine{1, 0});
            };
            // With the thumb at an end there is a single part: the second at the start, the first
            // at the end. An empty track lands here too, as c equals its start.
            if (c <= trackStart) {
                drawWhole(secondFilled);
            } else if (c >= trackEnd) {
                drawWhole(firstFilled);
            } else {
                // Edges are inclusive, so the second part starts one past the first: c of 50 ends
                // one at 50 and starts the other at 51, with no overlap or gap.
                GRect first = TT, second = TT;
                (vertical ? first.bottom : first.right) = c;
                (vertical ? second.top : second.left) = c + 1;
                drawPart(firstFilled, first);
                drawPart(secondFilled, second);
            }
        }
        const uint16_t borders[12] = {THEME_SLIDER_HBORDER_IDS(THEME_ID_ELEMENT)
                                          THEME_SLIDER_VBORDER_IDS(THEME_ID_ELEMENT)};
        // Six entries per orientation, in pairs of enabled and disabled for normal, focused and
        // inactive window. A disabled vertical slider in an inactive window gives 1 + 4 + 6 = 11.
        const int border = ((flags & GFC_CF_DISABLED) ? 1 : 0) +
                           (!(flags & GFC_CF_WINDOWACTIVE) ? 4
                            : slider->HasFocus()           ? 2
                                                           : 0) +
                           (vertical ? 6 : 0);
        DrawSkinIfAny(SkinOf(control, borders[border]), control, context, ET, pass);
    }
    // Items come after the track and border so that they lie on top, and they are painted even
    // when the track is hidden.
    if (pass.kind != 2 && !(sliderFlags & GFC_CF_SLIDER_ITEMS_HIDDEN) && slider->GetItemCount() > 0)
        slider->PaintItems(context, pass);
    return true;
}

bool GSliderCtrlRenderer_Bitmap::Install(GPropertyInterface* theme, int)
{
    GPropertyInterface* style = theme ? theme->GetStyle(GFC_Control_DefaultSlider_Style) : nullptr;
    // Failing here leaves the theme untouched, since nothing has been stored yet.
    if (!style)
        return false;
    GPropertyMap& map = style->Properties();
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Slider_Renderer_Control, this);
    map.SetFunction(GFC_CtrlTheme_Bitmap_Control_Slider_Update_ChildLayout, nullptr);
    // One grip button serves both orientations. If its allocation fails, Init is skipped and null
    // is stored under both ids.
    GRef<GButtonCtrl> grip;
    grip.Adopt(new (std::nothrow) GButtonCtrl(0x1100, GRect(), GFC_CF_FOCUSABLE, 0, GFC_Control_StandardButton_Style));
    if (grip)
        grip->Init(nullptr, nullptr, nullptr, nullptr, 0, 0x100);
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Slider_Child_HGripButton, grip.Get());
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Slider_Child_VGripButton, grip.Get());
    GRef<GMenuCtrl> menu;
    menu.Adopt(NewPopupMenuTemplate());
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Slider_Child_HPopupMenu, menu.Get());
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Slider_Child_VPopupMenu, menu.Get());
    // The local reference ends with each call, so a stored object lives on only through a
    // reference held by the map. A failed allocation stores null.
    auto store = [&map](uint16_t id, GObject* object) {
        GRef<GObject> held;
        held.Adopt(object);
        map.SetObject(id, held.Get());
    };
    store(GFC_CtrlTheme_Bitmap_Control_Slider_Child_ValueItem, new (std::nothrow) GSliderValueItem());
    store(GFC_CtrlTheme_Bitmap_Control_Slider_Child_TickItem, new (std::nothrow) GSliderTickItem());
    store(GFC_CtrlTheme_Bitmap_Control_Slider_Child_TextItem, new (std::nothrow) GSliderTextItem());
    // Pictures get a renderer here but no template item, while value items get a template but no
    // renderer.
    store(GFC_CtrlTheme_Bitmap_Control_Slider_Renderer_TickItem, new (std::nothrow) GSliderTickItemRenderer_Bitmap());
    store(GFC_CtrlTheme_Bitmap_Control_Slider_Renderer_TextItem, new (std::nothrow) GSliderTextItemRenderer_Bitmap());
    store(GFC_CtrlTheme_Bitmap_Control_Slider_Renderer_ImageItem, new (std::nothrow) GSliderImageItemRenderer_Bitmap());
    GApplyStandardControlBindings(theme, GFC_Control_DefaultSlider_Style);
    return true;
}
