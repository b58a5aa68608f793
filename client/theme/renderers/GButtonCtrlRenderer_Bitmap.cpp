// The bitmap theme's plain button renderer and the drawing every button look shares.

#include "client/theme/renderers/GButtonCtrlRenderer_Bitmap.h"

#include "client/theme/renderers/GButtonCtrlIconImageRenderer_Bitmap.h"
#include "client/theme/renderers/GButtonCtrlImageRenderer_Bitmap.h"
#include "client/theme/renderers/GButtonCtrlTextRenderer_Bitmap.h"
#include "client/theme/renderers/GFlatButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GImageButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GLabelButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GLinkButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GLinkButtonCtrlTextRenderer_Bitmap.h"
#include "client/theme/renderers/GNormalButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GToggleButtonCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GButtonCtrl.h>
#include <gfc/GCtrlTextRenderer.h>
#include <gfc/GDraw.h>
#include <gfc/GFlags.h>
#include <gfc/GInputBinding.h>

#include <algorithm>

// Draws the plain button and lends its drawing steps to the other looks as static methods, which
// keep no data about a button between calls. The visual state number indexes the per-state
// property tables, and WalkStates follows two fallback tables until a property is found. Paint and
// PaintContent both compose the focus indicator, image and caption, but only PaintContent clips
// and reorders them, while ContentRegion reports the areas they take. Install needs the theme's
// default button style to exist already and stores the renderers and input bindings in it.
THEME_IMPLEMENT_CLASS(GButtonCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

namespace {

// The position of a name is its visual state number, so the order must agree with kPrimary,
// kSecondary and GetVisualState. Below 16 the low two bits select plain, press, disable or
// rollover, 4 adds focus and 8 adds toggle: 13 is ToggleFocusPress. From 16 (Inactive) and 24
// (Winoff) on there are no focus names and 4 adds toggle instead: 21 is InactiveTogglePress.
#define THEME_BUTTON_STATES(X, Prefix)                                                                                 \
    X(Prefix##Default), X(Prefix##Press), X(Prefix##Disable), X(Prefix##Rollover), X(Prefix##Focus),                   \
        X(Prefix##FocusPress), X(Prefix##FocusDisable), X(Prefix##FocusRollover), X(Prefix##Toggle),                   \
        X(Prefix##TogglePress), X(Prefix##ToggleDisable), X(Prefix##ToggleRollover), X(Prefix##ToggleFocus),           \
        X(Prefix##ToggleFocusPress), X(Prefix##ToggleFocusDisable), X(Prefix##ToggleFocusRollover),                    \
        X(Prefix##Inactive), X(Prefix##InactivePress), X(Prefix##InactiveDisable), X(Prefix##InactiveRollover),        \
        X(Prefix##InactiveToggle), X(Prefix##InactiveTogglePress), X(Prefix##InactiveToggleDisable),                   \
        X(Prefix##InactiveToggleRollover), X(Prefix##Winoff), X(Prefix##WinoffPress), X(Prefix##WinoffDisable),        \
        X(Prefix##WinoffRollover), X(Prefix##WinoffToggle), X(Prefix##WinoffTogglePress),                              \
        X(Prefix##WinoffToggleDisable), X(Prefix##WinoffToggleRollover)
#define THEME_BUTTON_ID(name) static_cast<uint16_t>(name)

// The fallback preferred while the button is hot. Just two states have one: 4 (Focus) goes to 3
// (Rollover) and 12 (ToggleFocus) to 11 (ToggleRollover), so a focused button under the pointer
// can still get its rollover look. 32 means no entry.
constexpr int kPrimary[32] = {32, 32, 32, 32, 3,  32, 32, 32, 32, 32, 32, 32, 11, 32, 32, 32,
                              32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32};
// The fallback in the other cases. Each entry is lower than its own index, except that 0 ends the
// walk with 32, and kPrimary's two entries go down as well, so a walk cannot loop; keep that when
// editing. State 31 (WinoffToggleRollover) tries 23, 11, 8 and 0: the window state is given up
// first, then rollover, then toggle.
constexpr int kSecondary[32] = {32, 0, 0, 0, 0, 1, 2,  4,  0,  8,  8,  8,  8,  9,  10, 12,
                                0,  1, 2, 3, 8, 9, 10, 11, 16, 17, 18, 19, 20, 21, 22, 23};

// Moves each edge outward; the focus margins of text, image and content are applied this way,
// while the border and control margins go inward through ButtonShrink.
GRect ButtonGrow(const GRect& r, const GRectMargin& m)
{
    return GRect{r.left - m.left, r.top - m.top, r.right + m.right, r.bottom + m.bottom};
}

GRect ButtonShrink(const GRect& r, const GRectMargin& m)
{
    return GRect{r.left + m.left, r.top + m.top, r.right - m.right, r.bottom - m.bottom};
}

// Returns null both for an unset property and for an object that CastToClass does not accept as a
// T, so callers need only one null test before drawing.
template <class T> T* ButtonPart(const GCtrl* control, uint16_t id)
{
    GObject* object = control->GetPropertyObject(id);
    return object ? static_cast<T*>(object->CastToClass(T::StaticType()->classId)) : nullptr;
}

// The kind sits in bits 32 to 34 of the 64-bit flags, so the shift has to come before the
// narrowing to int: 0x300000000 gives 3, the image indicator.
int FocusKind(const GButtonCtrl* button)
{
    return static_cast<int>((button->GetButtonFlags() >> 32) & 7);
}

// Stands in when the style has no focuser skin. The OR sets one bit and keeps the others, so
// 0x00112233 becomes 0x40112233. Saving and restoring the line effect keeps this colour and
// combine out of later line drawing.
void OutlineFocus(GDrawContext& context, const GCtrl* button, const GRect& rect)
{
    GColor border = 0;
    button->GetPropertyColor(GFC_Control_Color_Border_Default, border);
    context.SaveLineFx();
    // The kit's line effect has one colour and no iterate options: the first colour is drawn.
    GLineFx& line = context.GetLineFx();
    line.color = border | 0x40000000u;
    line.combine = GColorCombine{1, 0};
    context.DrawRect(rect);
    context.RestoreLineFx();
}

} // namespace

GButtonCtrl* GButtonCtrlRenderer_Bitmap::AsButton(GCtrl* control)
{
    return control ? static_cast<GButtonCtrl*>(control->CastToClass(GButtonCtrl::StaticType()->classId)) : nullptr;
}

// A state outside 0 to 31 gives 32 as well, here and in SecondaryFallback, so the tables are not
// read out of bounds and the walk ends.
int GButtonCtrlRenderer_Bitmap::PrimaryFallback(int state)
{
    return state >= 0 && state < 32 ? kPrimary[state] : 32;
}

int GButtonCtrlRenderer_Bitmap::SecondaryFallback(int state)
{
    return state >= 0 && state < 32 ? kSecondary[state] : 32;
}

const uint16_t* GButtonCtrlRenderer_Bitmap::StateIds(int table)
{
    // Built on first use, once the kit has numbered the ids.
    static const uint16_t skins[32] = {THEME_BUTTON_STATES(THEME_BUTTON_ID, GFC_CtrlTheme_Bitmap_Control_Button_Skin_)};
    static const uint16_t images[32] = {
        THEME_BUTTON_STATES(THEME_BUTTON_ID, GFC_CtrlTheme_Bitmap_Control_Button_Skin_Image_)};
    static const uint16_t colors[32] = {THEME_BUTTON_STATES(THEME_BUTTON_ID, GFC_Control_Button_Color_Text_)};
    static const uint16_t shadows[32] = {THEME_BUTTON_STATES(THEME_BUTTON_ID, GFC_Control_Button_Color_TextShadow_)};
    // A number other than 1, 2 or 3 selects the skins. The four tables share one state order, so
    // an index found in one can be used in another, as the caption does for its shadow colour.
    switch (table) {
    case 1:
        return images;
    case 2:
        return colors;
    case 3:
        return shadows;
    default:
        return skins;
    }
}

bool GButtonCtrlRenderer_Bitmap::IsHot(const GButtonCtrl* button)
{
    return button && ((button->GetStateByte() & kGButtonStateHot) || (button->GetCtrlFlags() & GFC_CF_FORCE_ROLLOVER));
}

// The starting point of WalkStates. With a forced rollover, state 8 (Toggle) becomes 11
// (ToggleRollover), while 9 and 10 stay pressed and disabled because their low bits are already
// set.
int GButtonCtrlRenderer_Bitmap::VisualState(const GButtonCtrl* button)
{
    if (!button)
        return 0;
    int state = button->GetVisualState();
    // A forced rollover is hot too: an unpressed, enabled button shows its rollover base.
    if ((button->GetCtrlFlags() & GFC_CF_FORCE_ROLLOVER) && (state & 3) == 0)
        state |= 3;
    return state;
}

// An object of another class counts as missing: the lambda puts skin back to null and the walk
// goes on to the next state. The result is therefore null unless the walk stopped at a real skin.
GCtrlBitmapSkin* GButtonCtrlRenderer_Bitmap::FindStateSkin(const GButtonCtrl* button, int table)
{
    GCtrlBitmapSkin* skin = nullptr;
    WalkStates(button, StateIds(table), [&](uint16_t id) {
        GObject* object = button->GetPropertyObject(id);
        skin = object && object->IsKindOf(GCtrlBitmapSkin::ClassId()) ? static_cast<GCtrlBitmapSkin*>(object) : nullptr;
        return skin != nullptr;
    });
    return skin;
}

GRect GButtonCtrlRenderer_Bitmap::BorderRect(const GButtonCtrl* button)
{
    GRect rect = LocalRect(button);
    GRectMargin margin;
    if (button->GetPropertyMargin(GFC_Control_Button_Size_BorderMargin, margin))
        rect = ButtonShrink(rect, margin);
    return rect;
}

void GButtonCtrlRenderer_Bitmap::HitTestFill(GDrawContext& context, const GRect& rect)
{
    FillWith(context, rect, 0xFF0000, GColorCombine{1, 0});
}

// Leaves out untouched when it returns false. Kinds 2, 3 and 4 grow the text, image or content
// rectangle, and 5 shrinks the control rectangle passed in: {0, 0, 100, 30} with a margin of 3 on
// each side gives {3, 3, 97, 27}.
bool GButtonCtrlRenderer_Bitmap::FocusRect(const GButtonCtrl* button, const GRect& controlRect, GRect& out)
{
    const int kind = FocusKind(button);
    // The kit's buttons start with a focus field of 0, which draws no indicator either.
    if (!button->HasFocus() || kind < 2 || kind > 5)
        return false;
    GRectMargin margin;
    switch (kind) {
    case 2:
        button->GetPropertyMargin(GFC_Control_Button_Size_FocusMargin_Text, margin);
        out = ButtonGrow(button->GetTextRect(), margin);
        break;
    case 3:
        button->GetPropertyMargin(GFC_Control_Button_Size_FocusMargin_Image, margin);
        out = ButtonGrow(button->GetImageRect(), margin);
        break;
    case 4:
        button->GetPropertyMargin(GFC_Control_Button_Size_FocusMargin_Content, margin);
        out = ButtonGrow(button->GetContentRect(), margin);
        break;
    default:
        button->GetPropertyMargin(GFC_Control_Button_Size_FocusMargin_Control, margin);
        out = ButtonShrink(controlRect, margin);
        break;
    }
    return true;
}

GCtrlBitmapSkin* GButtonCtrlRenderer_Bitmap::FocuserSkin(const GButtonCtrl* button)
{
#define THEME_FOCUSER(name) static_cast<uint16_t>(GFC_CtrlTheme_Bitmap_Control_Button_Skin_Focuser_##name)
    static const uint16_t ids[18] = {THEME_FOCUSER(Default),
                                     THEME_FOCUSER(Press),
                                     THEME_FOCUSER(Rollover),
                                     THEME_FOCUSER(Toggle),
                                     THEME_FOCUSER(TogglePress),
                                     THEME_FOCUSER(ToggleRollover),
                                     THEME_FOCUSER(Inactive),
                                     THEME_FOCUSER(InactivePress),
                                     THEME_FOCUSER(InactiveRollover),
                                     THEME_FOCUSER(InactiveToggle),
                                     THEME_FOCUSER(InactiveTogglePress),
                                     THEME_FOCUSER(InactiveToggleRollover),
                                     THEME_FOCUSER(Winoff),
                                     THEME_FOCUSER(WinoffPress),
                                     THEME_FOCUSER(WinoffRollover),
                                     THEME_FOCUSER(WinoffToggle),
                                     THEME_FOCUSER(WinoffTogglePress),
                                     THEME_FOCUSER(WinoffToggleRollover)};
#undef THEME_FOCUSER
    GCtrlManager* manager = button->GetCtrlManager();
    // The index is a sum that must match the order of ids: 0 plain, 1 pressed or 2 hovered, with
    // pressed winning over hovered, then 3 more when toggled. Hover is asked of the manager, so a
    // forced rollover has no effect here.
    int index = button->IsPressed() ? 1 : (manager && manager->GetHoverCtrl() == button) ? 2 : 0;
    if (button->IsToggled())
        index += 3;
    const uint64_t flags = button->GetCtrlFlags();
    // An inactive control adds 6 while its window is active and 12 otherwise. A hovered, toggled
    // button in an inactive window gives 2 + 3 + 12 = 17, the last entry.
    if (!(flags & GFC_CF_ACTIVE))
        index += (flags & GFC_CF_WINDOWACTIVE) ? 6 : 12;
    auto read = [button](uint16_t id) -> GCtrlBitmapSkin* {
        GObject* object = button->GetPropertyObject(id);
        return object && object->IsKindOf(GCtrlBitmapSkin::ClassId()) ? static_cast<GCtrlBitmapSkin*>(object) : nullptr;
    };
    GCtrlBitmapSkin* skin = read(ids[index]);
    // There is no stepwise walk as for the state skins: a missing focuser skin falls straight back
    // to the Default one, and a null result makes the callers use an outline.
    if (!skin && index != 0)
        skin = read(ids[0]);
    return skin;
}

// The update rectangle is handed to the skin only; the outline is drawn whole.
void GButtonCtrlRenderer_Bitmap::PaintFocusIndicator(GDrawContext& context, GButtonCtrl* button,
                                                     const GRect& controlRect, const GRect& update,
                                                     const GDrawPass& pass)
{
    GRect rect;
    if (!FocusRect(button, controlRect, rect))
        return;
    if (GCtrlBitmapSkin* skin = FocuserSkin(button))
        skin->Draw(button, context, rect, pass, &update);
    else
        OutlineFocus(context, button, rect);
}

// The renderer is read from the button's properties on each paint, so a style can replace it.
// Without one there is no image, and a false result from PaintContent is ignored.
void GButtonCtrlRenderer_Bitmap::PaintImage(GDrawContext& context, GButtonCtrl* button, const GDrawPass& pass)
{
    if (auto* image = ButtonPart<GCtrlObjectRenderer>(button, GFC_Control_Button_Renderer_Image))
        image->PaintContent(context, button, button->GetImageRect(), pass);
}

// An empty caption is dropped here, before the text renderer builds or looks up a layout.
void GButtonCtrlRenderer_Bitmap::PaintCaption(GDrawContext& context, GButtonCtrl* button, const GDrawPass& pass)
{
    auto* text = ButtonPart<GCtrlTextRenderer>(button, GFC_Control_Button_Renderer_Text);
    if (text && button->GetText().GetLength() > 0)
        text->PaintContent(context, button, button->GetTextRect(), pass);
}

void GButtonCtrlRenderer_Bitmap::PaintContent(GDrawContext& context, GButtonCtrl* button, const GRect& update,
                                              const GDrawPass& pass)
{
    // A hit-test pass marks the content rectangle as one block, not part by part, and returns
    // before the clip is touched.
    if (pass.kind == 2) {
        const GRect content = button->GetContentRect();
        if (!content.IsEmpty())
            HitTestFill(context, content);
        return;
    }
    const GRect border = BorderRect(button);
    const GRect control = LocalRect(button);
    // Each slot is the sort key of one part: 0 the focus indicator, 1 the image, 2 the caption.
    // The starting values stand for the default order.
    int32_t order[3] = {0, 1, 2};
    button->GetPropertyInt(GFC_CtrlTheme_Bitmap_Control_Button_Size_Focus_Index, order[0]);
    button->GetPropertyInt(GFC_CtrlTheme_Bitmap_Control_Button_Size_Icon_Index, order[1]);
    button->GetPropertyInt(GFC_CtrlTheme_Bitmap_Control_Button_Size_Text_Index, order[2]);
    // The clip is narrowed below and put back on the last line, so an early return added in
    // between would leave it narrowed for whatever is drawn next.
    const GRect saved = context.GetClip();
    const GPoint origin = context.GetOrigin();
    // The border rectangle is in control coordinates, so it is moved by the context's origin
    // before it becomes the clip: {2, 2, 98, 28} at origin (10, 20) gives {12, 22, 108, 48}.
    auto clip = [&] { context.SetClip(border.Offset(origin.x, origin.y), true); };
    auto part = [&](int which) {
        if (which == 0)
            PaintFocusIndicator(context, button, control, update, pass);
        else if (which == 1)
            PaintImage(context, button, pass);
        else
            PaintCaption(context, button, pass);
    };
    // In the default order the focus indicator is drawn before the clip is set, so it may reach
    // into the border margin. In another order it is clipped like the rest. The test is for the
    // exact keys: 0, 5, 9 sorts to the same sequence but takes the clipped branch.
    if (order[0] == 0 && order[1] == 1 && order[2] == 2) {
        part(0);
        clip();
        part(1);
        part(2);
    } else {
        clip();
        int parts[3] = {0, 1, 2};
        // Lower keys are drawn first and so lie underneath. Keys 5, 1, 1 draw image, caption,
        // focus indicator; the sort must be stable so that equal keys keep the default order.
        std::stable_sort(parts, parts + 3, [&](int a, int b) { return order[a] < order[b]; });
        for (int which : parts)
            part(which);
    }
    context.SetClip(saved);
}

// Mode 0 or a solid inner reports the whole control at once, under index 2 only for a transparent
// control in mode 2 and under 0 otherwise. The remaining cases add the focus indicator, image and
// caption one by one, under 0 for mode 1 and 2 for other modes.
bool GButtonCtrlRenderer_Bitmap::ContentRegion(GRegionSet& regions, int mode, GButtonCtrl* button)
{
    const GRect control = LocalRect(button);
    const uint64_t flags = button->GetCtrlFlags();
    if ((flags & GFC_CF_SOLIDINNER) || mode == 0) {
        regions.Add(((flags & GFC_CF_TRANSPARENT) && mode == 2) ? 2 : 0, control);
        return true;
    }
    const int target = mode == 1 ? 0 : 2;
    const GRect border = BorderRect(button);
    GRect focus;
    // Follows the same choice as PaintFocusIndicator: the focuser skin reports its own region, and
    // without a skin the four edges of the outline are added.
    if (FocusRect(button, border, focus)) {
        if (GCtrlBitmapSkin* skin = FocuserSkin(button)) {
            skin->GetRegion(button, regions, mode, focus);
        } else if (!focus.IsEmpty()) {
            regions.Add(target, GRect{focus.left, focus.top, focus.right, focus.top});
            regions.Add(target, GRect{focus.left, focus.bottom, focus.right, focus.bottom});
            regions.Add(target, GRect{focus.left, focus.top, focus.left, focus.bottom});
            regions.Add(target, GRect{focus.right, focus.top, focus.right, focus.bottom});
        }
    }
    // A part counts only when its rectangle is not empty and a renderer property is present, since
    // PaintImage and PaintCaption draw nothing without a renderer.
    const GRect image = button->GetImageRect();
    if (!image.IsEmpty() && button->FindProperty(GFC_Control_Button_Renderer_Image))
        regions.Add(target, image);
    const GRect text = button->GetTextRect();
    if (!text.IsEmpty() && button->FindProperty(GFC_Control_Button_Renderer_Text))
        regions.Add(target, text);
    return true;
}

void GButtonCtrlRenderer_Bitmap::LinkToDefaultStyle(GPropertyInterface* style)
{
    // The kit's delegate reads its source from the style's own map: the current theme's default button style
    // goes there unless the style names one of its own.
    GPropertyMap& map = style->Properties();
    if (!map.Find(GFC_Control_DefaultButton_Style))
        if (GPropertyInterface* theme = GGetCurrentTheme())
            if (GPropertyInterface* defaults = theme->GetStyle(GFC_Control_DefaultButton_Style))
                map.SetObject(GFC_Control_DefaultButton_Style, defaults);
    // The delegate is added only if the name resolves to a nonzero id; otherwise the style keeps
    // the default style's entry but no link through it.
    if (uint16_t ns = GPropertyId::FindByName("GFC_Control_Button"))
        map.AddDelegate(ns, GFC_Control_DefaultButton_Style);
}

// The kind and the member written must agree. 64 bits are needed because button flags reach above
// bit 31, as the focus kind does; the cast to signed keeps the bit pattern.
void GButtonCtrlRenderer_Bitmap::SetFlagValue(GPropertyMap& map, uint16_t id, uint64_t value)
{
    GPropertyValue v;
    v.kind = GPropertyValue::Int64;
    v.number64 = static_cast<int64_t>(value);
    map.Set(id, v);
}

void GButtonCtrlRenderer_Bitmap::WriteContentLook(GPropertyInterface* style, GCtrlRenderer* renderer, GPoint downOffset,
                                                  std::initializer_list<FlagValue> flags)
{
    GPropertyMap& map = style->Properties();
    map.SetObject(GFC_Control_Renderer_Control, renderer);
    map.SetMargin(GFC_Control_Button_Size_BorderMargin, GRectMargin{0, 0, 0, 0});
    GPropertyValue offset;
    offset.kind = GPropertyValue::Point;
    offset.point = downOffset;
    map.Set(GFC_Control_Button_Size_DownOffset_Content, offset);
    SetFlagValue(map, GFC_Control_Button_Flag_DownOffset, GFC_CF_BUTTON_DOWNOFFSET_CONTENT);
    // Written after the defaults, so an entry for GFC_Control_Button_Flag_DownOffset in the list
    // would replace the value set just above.
    for (const FlagValue& flag : flags)
        SetFlagValue(map, flag.id, flag.value);
    LinkToDefaultStyle(style);
}

// A control that is not a button adds no region and still returns true, and Paint likewise returns
// true without drawing. The image and caption renderers return false in that case.
bool GButtonCtrlRenderer_Bitmap::GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control)
{
    GButtonCtrl* button = AsButton(control);
    return button ? ContentRegion(regions, backCapsMode, button) : true;
}

bool GButtonCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass)
{
    GButtonCtrl* button = AsButton(control);
    if (!button)
        return true;
    // The plain look fills the whole area in a hit-test pass, where PaintContent fills only the
    // content rectangle.
    if (pass.kind == 2) {
        HitTestFill(context, area);
        return true;
    }
    GColor inner = 0;
    button->GetPropertyColor(GFC_Control_Button_Color_Inner, inner);
    FillWith(context, area, inner, GColorCombine{1, 0});
    GColor border = 0;
    button->GetPropertyColor(GFC_Control_Color_Border_Default, border);
    // The line effect is popped before the content is drawn, so the border colour does not reach
    // the focus indicator or the other parts. The frame follows the full control rectangle,
    // although the fill covers only the area passed in.
    context.PushEffect(GFx_Line);
    context.GetLineFx().color = border;
    context.DrawRect(LocalRect(button));
    context.PopEffect(GFx_Line);
    // The order is fixed here: the order properties PaintContent reads are not consulted and no
    // clip is set. The focus indicator is measured from the border rectangle.
    PaintFocusIndicator(context, button, BorderRect(button), area, pass);
    PaintImage(context, button, pass);
    PaintCaption(context, button, pass);
    return true;
}

bool GButtonCtrlRenderer_Bitmap::Install(GPropertyInterface* theme, int)
{
    // The style is looked up, not created, so without a theme or its default button style nothing
    // is installed and the result is false.
    GPropertyInterface* style = theme ? theme->GetStyle(GFC_Control_DefaultButton_Style) : nullptr;
    if (!style)
        return false;
    GPropertyMap& map = style->Properties();
    // Held before the write: a write that runs out of memory ends in std::bad_alloc without a leak.
    auto store = [&map](uint16_t id, GObject* object) {
        GRef<GObject> held;
        held.Adopt(object);
        // A failed allocation leaves held empty: that entry is skipped, the others are still
        // stored, and Install returns true all the same. The local reference ends with the lambda,
        // so the map's own has to keep the object alive.
        if (held)
            map.SetObject(id, held.Get());
    };
    store(GFC_CtrlTheme_Bitmap_Control_Button_Renderer_ControlStandard,
          new (std::nothrow) GNormalButtonCtrlRenderer_Bitmap());
    store(GFC_CtrlTheme_Bitmap_Control_Button_Renderer_ControlFlat,
          new (std::nothrow) GFlatButtonCtrlRenderer_Bitmap());
    store(GFC_CtrlTheme_Bitmap_Control_Button_Renderer_ControlLabel,
          new (std::nothrow) GLabelButtonCtrlRenderer_Bitmap());
    store(GFC_CtrlTheme_Bitmap_Control_Button_Renderer_ControlImage,
          new (std::nothrow) GImageButtonCtrlRenderer_Bitmap());
    store(GFC_CtrlTheme_Bitmap_Control_Button_Renderer_ControlLink,
          new (std::nothrow) GLinkButtonCtrlRenderer_Bitmap());
    store(GFC_CtrlTheme_Bitmap_Control_Button_Renderer_ControlToggle,
          new (std::nothrow) GToggleButtonCtrlRenderer_Bitmap());
    store(GFC_CtrlTheme_Bitmap_Control_Button_Renderer_Text, new (std::nothrow) GButtonCtrlTextRenderer_Bitmap());
    store(GFC_CtrlTheme_Bitmap_Control_Button_Renderer_TextLink,
          new (std::nothrow) GLinkButtonCtrlTextRenderer_Bitmap());
    store(GFC_CtrlTheme_Bitmap_Control_Button_Renderer_Bitmap, new (std::nothrow) GButtonCtrlImageRenderer_Bitmap());
    store(GFC_CtrlTheme_Bitmap_Control_Button_Renderer_Image, new (std::nothrow) GButtonCtrlIconImageRenderer_Bitmap());
    const uint16_t down = GFC_Input_Mouse_Message_OnDown, dbl = GFC_Input_Mouse_Message_OnDblClick,
                   up = GFC_Input_Mouse_Message_OnUp, keyDown = GFC_Input_Keyboard_Message_OnKeyDown,
                   keyUp = GFC_Input_Keyboard_Message_OnKeyUp;
    // Press and release are separate commands, so key 0x20 acts like the mouse: down presses, up
    // releases. A double click is bound to press as well, so the second click of a quick pair
    // still presses the button. Keys 0xFF1B and 0xFF0D act on key down alone.
    const GInputBinding::Entry entries[] = {
        {down, 0, 0, 0, GFC_Control_Button_Binding_ButtonPress},
        {dbl, 0, 0, 0, GFC_Control_Button_Binding_ButtonPress},
        {keyDown, 0x20, 0, 0, GFC_Control_Button_Binding_ButtonPress},
        {up, 0, 0, 0, GFC_Control_Button_Binding_ButtonRelease},
        {keyUp, 0x20, 0, 0, GFC_Control_Button_Binding_ButtonRelease},
        {keyDown, 0xFF1B, 0, 0, GFC_Control_Button_Binding_ButtonCancel},
        {keyDown, 0xFF0D, 0, 0, GFC_Control_Button_Binding_ButtonExecute},
    };
    GRef<GInputBinding> bindings;
    bindings.Adopt(new (std::nothrow) GInputBinding());
    if (bindings) {
        // The count is taken from the array, so a new row needs no other change.
        bindings->SetBindings(entries, static_cast<int>(sizeof entries / sizeof entries[0]));
        map.SetObject(GFC_Control_Button_Bindings, bindings.Get());
    }
    return true;
}
