// The bitmap theme's window renderer and the window's frame children.

#include "client/theme/renderers/GWindowCtrlRenderer_Bitmap.h"

#include "client/theme/language/ThemeIds.h"
#include "client/theme/renderers/GFrameLayout.h"
#include "client/theme/renderers/GTitleBarButtonTable.h"
#include "client/theme/renderers/RendererIds.h"
#include "client/theme/skins/GCtrlBitmapSkin.h"

#include <gfc/GBorderCtrl.h>
#include <gfc/GFlags.h>
#include <gfc/GSizeGripCtrl.h>
#include <gfc/GTitleBarCtrl.h>
#include <gfc/GWindowCtrl.h>

// Draws the inner area of a window and keeps its frame children (borders, title bar, resize grip)
// in step with the window's flags and state. Install puts this renderer, the layout function and
// the child templates into the default window style. WindowUpdateChildLayout then works on one
// window at a time: it derives the wanted parts and styles, and removes, refreshes or clones each
// part under a fixed name. WindowLayoutRun carries the state shared by those steps, namely the
// last child placed and whether anything changed. Paint and GetRegion are separate from the layout
// and share the choice of inner skin.
THEME_IMPLEMENT_CLASS(GWindowCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

namespace {

// Picks the skin for the window's active state. An inactive window tries the Winoff skin first and
// falls back to the default one, so a theme may leave Winoff out. A property holding an object of
// another class counts as absent, which makes the static cast valid. Null means no skin at all.
GCtrlBitmapSkin* WindowInnerSkin(const GCtrl* control)
{
    auto read = [control](uint16_t id) -> GCtrlBitmapSkin* {
        GObject* object = control->GetPropertyObject(id);
        return object && object->IsKindOf(GCtrlBitmapSkin::ClassId()) ? static_cast<GCtrlBitmapSkin*>(object) : nullptr;
    };
    if (!(control->GetCtrlFlags() & GFC_CF_WINDOWACTIVE))
        if (GCtrlBitmapSkin* skin = read(GFC_CtrlTheme_Bitmap_Control_Window_Skin_Inner_Winoff))
            return skin;
    return read(GFC_CtrlTheme_Bitmap_Control_Window_Skin_Inner_Default);
}

GWindowCtrl* AsWindow(GCtrl* control)
{
    return control ? static_cast<GWindowCtrl*>(control->CastToClass(GWindowCtrl::StaticType()->classId)) : nullptr;
}

// A control that is not a window gives false here, so Paint and GetRegion still handle it through
// its skin or colour properties.
bool HasNoInnerFill(GCtrl* control)
{
    GWindowCtrl* window = AsWindow(control);
    return window && (window->GetWindowFlags() & GFC_CF_WINDOW_NOINNERFILL);
}

// The style ids by 4 x border kind + state.
uint16_t WindowStyleId(int part, int index)
{
// The order of a row is a contract with the caller's index: border kinds in the order normal,
// none, system, and within each kind the states normal, minimized, maximized, collapsed. Index 9
// is 4 x 2 + 1, the SysBorderMinimized id.
#define THEME_WINDOW_STYLE_ROW(Part)                                                                                   \
    {                                                                                                                  \
        GFC_CtrlTheme_Bitmap_Control_Window_StyleId_##Part##_Normal,                                                   \
            GFC_CtrlTheme_Bitmap_Control_Window_StyleId_##Part##_Minimized,                                            \
            GFC_CtrlTheme_Bitmap_Control_Window_StyleId_##Part##_Maximized,                                            \
            GFC_CtrlTheme_Bitmap_Control_Window_StyleId_##Part##_Collapsed,                                            \
            GFC_CtrlTheme_Bitmap_Control_Window_StyleId_##Part##_NoBorderNormal,                                       \
            GFC_CtrlTheme_Bitmap_Control_Window_StyleId_##Part##_NoBorderMinimized,                                    \
            GFC_CtrlTheme_Bitmap_Control_Window_StyleId_##Part##_NoBorderMaximized,                                    \
            GFC_CtrlTheme_Bitmap_Control_Window_StyleId_##Part##_NoBorderCollapsed,                                    \
            GFC_CtrlTheme_Bitmap_Control_Window_StyleId_##Part##_SysBorderNormal,                                      \
            GFC_CtrlTheme_Bitmap_Control_Window_StyleId_##Part##_SysBorderMinimized,                                   \
            GFC_CtrlTheme_Bitmap_Control_Window_StyleId_##Part##_SysBorderMaximized,                                   \
            GFC_CtrlTheme_Bitmap_Control_Window_StyleId_##Part##_SysBorderCollapsed                                    \
    }
    const uint16_t ids[3][12] = {THEME_WINDOW_STYLE_ROW(OuterBorder), THEME_WINDOW_STYLE_ROW(TitleBar),
                                 THEME_WINDOW_STYLE_ROW(InFrameBorder)};
#undef THEME_WINDOW_STYLE_ROW
    return ids[part][index];
}

// Checked downcast through the class id: null for a null control or one of another class, so
// callers can test the result instead of the type.
template <class T> T* WindowAs(GCtrl* control)
{
    return control ? static_cast<T*>(control->CastToClass(T::StaticType()->classId)) : nullptr;
}

// Replaces only the low four bits, which hold the sizable and movable sides, and keeps the
// template's other border flags. Returns true only when the bits really changed, so that an
// unchanged border does not report a layout change.
bool SetBorderSides(GCtrl* child, uint32_t sides)
{
    auto* border = WindowAs<GBorderCtrl>(child);
    if (!border || (border->GetBorderFlags() & 0xF) == sides)
        return false;
    border->SetBorderFlags((border->GetBorderFlags() & ~0xFu) | sides);
    return true;
}

// One run of the layout: the previous child kept or inserted, and whether anything changed.
struct WindowLayoutRun
{
    GCtrl* window;
    bool disabled;
    GCtrl* previous = nullptr;
    bool changed = false;

    // The change is passed as a value, so the call that produced it has already run. Changes
    // accumulate, and a later false never clears an earlier true.
    void Note(bool change) { changed = changed || change; }
    void Remove(const char* name) { Note(GFrameLayout::RemoveNamed(window, name)); }
    // The existing child refreshed by its style and the disabled bit; null when there is none.
    GCtrl* Refresh(const char* name, uint16_t style)
    {
        GCtrl* child = window->FindChildByName(name, false);
        if (!child)
            return nullptr;
        Note(GFrameLayout::SetStyleIfDifferent(child, style));
        Note(GFrameLayout::CopyDisabled(child, disabled));
        // A kept child also becomes the anchor, so a part created after it lands behind it in the
        // order even when nothing else was rebuilt.
        previous = child;
        return child;
    }
    // A clone of the template with the style and the disabled bit; none without a template.
    GRef<GCtrl> Clone(uint16_t templateId, uint16_t style)
    {
        // The results of the style and disabled steps are not noted here, since a clone counts as
        // a change only once Insert has placed it.
        GRef<GCtrl> child = GFrameLayout::CloneTemplate(window, templateId);
        if (child) {
            child->SetStyleId(style);
            GFrameLayout::CopyDisabled(child.Get(), disabled);
        }
        return child;
    }
    bool Insert(GCtrl* child, const char* name)
    {
        // When the insertion fails, the anchor stays at the last child that is really in the
        // window, and the next part is placed relative to that one.
        const bool inserted = GFrameLayout::InsertNamed(window, child, name, previous);
        if (inserted) {
            previous = child;
            changed = true;
        }
        return inserted;
    }
};

} // namespace

// Translates the window's flags into title bar flags, then adjusts them for the state. A minimized
// window with close, minimize and collapse boxes ends with the close box, the restore box in place
// of the minimize box, and bit 0x100000; its collapse box is dropped. A null window gives 0.
uint32_t GWindowCtrlRenderer_Bitmap::TitleFlagsOf(const GWindowCtrl* window)
{
    if (!window)
        return 0;
    const uint64_t f = window->GetWindowFlags();
    uint32_t flags = 0;
    if (f & GFC_CF_WINDOW_CLOSEBOX)
        flags |= GFC_CF_TITLEBAR_CLOSEBOX;
    if (f & GFC_CF_WINDOW_MINBOX)
        flags |= GFC_CF_TITLEBAR_MINBOX;
    if (f & GFC_CF_WINDOW_MAXBOX)
        flags |= GFC_CF_TITLEBAR_MAXBOX;
    if (f & GFC_CF_WINDOW_COLLAPSEBOX)
        flags |= GFC_CF_TITLEBAR_COLLAPSEBOX;
    if (f & GFC_CF_WINDOW_HELPBOX)
        flags |= GFC_CF_TITLEBAR_HELPBOX;
    if (f & GFC_CF_WINDOW_HNOTMOVABLE)
        flags |= GFC_CF_TITLEBAR_HNOTMOVABLE;
    if (f & GFC_CF_WINDOW_VNOTMOVABLE)
        flags |= GFC_CF_TITLEBAR_VNOTMOVABLE;
    switch (window->GetWindowState()) {
    case GFC_CF_WINDOW_STATE_MINIMIZED:
        // The restore box only replaces a box that was asked for; a window without a minimize box
        // does not gain one by being minimized.
        if (flags & GFC_CF_TITLEBAR_MINBOX)
            flags = (flags & ~GFC_CF_TITLEBAR_MINBOX) | GFC_CF_TITLEBAR_MINRESTOREBOX;
        flags = (flags & ~GFC_CF_TITLEBAR_COLLAPSEBOX) | 0x100000;
        break;
    case GFC_CF_WINDOW_STATE_MAXIMIZED:
        if (flags & GFC_CF_TITLEBAR_MAXBOX)
            flags = (flags & ~GFC_CF_TITLEBAR_MAXBOX) | GFC_CF_TITLEBAR_MAXRESTOREBOX;
        // A maximized window must not be dragged by its title bar, so both directions are locked
        // whatever the window's own movable flags say.
        flags = (flags & ~GFC_CF_TITLEBAR_COLLAPSEBOX) | GFC_CF_TITLEBAR_HNOTMOVABLE | GFC_CF_TITLEBAR_VNOTMOVABLE |
                0x200000;
        break;
    case GFC_CF_WINDOW_STATE_COLLAPSED:
        if (flags & GFC_CF_TITLEBAR_COLLAPSEBOX)
            flags = (flags & ~GFC_CF_TITLEBAR_COLLAPSEBOX) | GFC_CF_TITLEBAR_COLLAPSERESTOREBOX;
        flags |= 0x400000;
        break;
    default:
        break;
    }
    return flags;
}

// Returns whether anything changed, so a second run on an unchanged window can report false. A
// control that is not a window is left alone. The order of the blocks below is the order of the
// children: outer border, title bar, in-frame border, grip, inner border.
bool WindowUpdateChildLayout(GCtrl* control, int32_t layoutFlags)
{
    GWindowCtrl* W = AsWindow(control);
    if (!W)
        return false;
    WindowLayoutRun run{W, (W->GetCtrlFlags() & GFC_CF_DISABLED) != 0};
    // Bit 1 forces a rebuild: the temporary children are dropped first, so the Refresh calls below
    // no longer find them and take the clone path. The run then counts as changed even if the
    // result looks the same.
    if (layoutFlags & 1) {
        GFrameLayout::DropTemporaryChildren(W);
        run.changed = true;
    }
    const uint64_t f = W->GetWindowFlags();
    const int s = W->GetWindowState();
    const bool ownSystemWindow = W->HasSystemWindow();
    // Sides the user may size or move. A collapsed window can still be widened but not made
    // taller, a minimized one can only be moved, and a maximized one gets 0.
    uint32_t sides = 0;
    if ((f & GFC_CF_WINDOW_HSIZABLE) && (s == GFC_CF_WINDOW_STATE_NORMAL || s == GFC_CF_WINDOW_STATE_COLLAPSED))
        sides |= GFC_CF_BORDER_HSIZABLE;
    if ((f & GFC_CF_WINDOW_VSIZABLE) && s == GFC_CF_WINDOW_STATE_NORMAL)
        sides |= GFC_CF_BORDER_VSIZABLE;
    if (!(f & GFC_CF_WINDOW_HNOTMOVABLE) && s != GFC_CF_WINDOW_STATE_MAXIMIZED)
        sides |= GFC_CF_BORDER_HMOVABLE;
    if (!(f & GFC_CF_WINDOW_VNOTMOVABLE) && s != GFC_CF_WINDOW_STATE_MAXIMIZED)
        sides |= GFC_CF_BORDER_VMOVABLE;
    // Kind selects the style group: 0 normal, 1 no border, 2 system border. The no-border flag is
    // tested first and wins over both system flags. The system title bar counts only while the
    // window has a title bar.
    int kind = 0;
    if (f & GFC_CF_WINDOW_NOBORDER)
        kind = 1;
    else if ((ownSystemWindow && (f & GFC_CF_WINDOW_SYSTEM_BORDER)) ||
             ((f & GFC_CF_WINDOW_SYSTEM_TITLEBAR) && !(f & GFC_CF_WINDOW_NOTITLEBAR)))
        kind = 2;
    // Relies on the state values running from 0 to 3 in the order of the style table; a new state
    // would shift into the next kind's group.
    const int i = 4 * kind + s;
    uint16_t outerStyle = 0, inFrameStyle = 0, titleStyle = GFC_Control_StandardTitleBar_Style;
    // Both borders exist only if the theme supplies a style id for this kind and state; without
    // one the child is removed. The title bar differs: it keeps the standard style when the read
    // finds nothing.
    const bool outerWanted =
        !(f & GFC_CF_WINDOW_NOBORDER) && GFrameLayout::ReadStyleId(W, WindowStyleId(0, i), outerStyle);
    const bool inFrameWanted =
        !(f & GFC_CF_WINDOW_NOINNERBORDER) && GFrameLayout::ReadStyleId(W, WindowStyleId(2, i), inFrameStyle);
    if (!(f & GFC_CF_WINDOW_NOTITLEBAR))
        GFrameLayout::ReadStyleId(W, WindowStyleId(1, i), titleStyle);
    const GRect fill = GFrameLayout::FillRect(W);

    // Outer border.
    if (!outerWanted) {
        run.Remove("OuterBorder");
    } else if (GCtrl* outer = run.Refresh("OuterBorder", outerStyle)) {
        run.Note(SetBorderSides(outer, sides));
        run.Note(GFrameLayout::SetRectIfDifferent(outer, fill));
    } else if (GRef<GCtrl> clone = run.Clone(GFC_Control_Window_Child_OuterBorder, outerStyle)) {
        GCtrl* made = clone.Get();
        made->SetPlacement(0x1100, fill);
        SetBorderSides(made, sides);
        run.Insert(made, "OuterBorder");
    }

    // Title bar.
    const uint32_t titleFlags = GWindowCtrlRenderer_Bitmap::TitleFlagsOf(W);
    // A window with its own system window and a system title bar gets no drawn one, which would
    // otherwise be a second title bar.
    const bool titleWanted =
        !(f & GFC_CF_WINDOW_NOTITLEBAR) && !((f & GFC_CF_WINDOW_SYSTEM_TITLEBAR) && ownSystemWindow);
    auto titleHeight = [](GCtrl* bar) {
        int32_t thickness = 24;
        bar->GetPropertyInt(GFC_Control_TitleBar_Size_BarThickness, thickness);
        GRectMargin margin;
        bar->GetPropertyMargin(GFC_Control_TitleBar_Size_Margin, margin);
        // Full height including the vertical margins: the fallback thickness 24 with margins of 2
        // and 1 gives 27. The rectangles built from it are inclusive, so the bottom edge is then
        // 26.
        return thickness + margin.top + margin.bottom;
    };
    if (!titleWanted) {
        run.Remove("TitleBar");
    } else if (GCtrl* bar = run.Refresh("TitleBar", titleStyle)) {
        if (auto* title = WindowAs<GTitleBarCtrl>(bar)) {
            // The mask 0x7003FF covers bits 0 to 9 and the state bits 20 to 22. They are cleared
            // before the new flags go in, so a box or state from the previous layout does not
            // linger, while the bar's other flags survive.
            const uint32_t kept = title->GetTitleFlags() & ~0x7003FFu;
            if (title->GetTitleFlags() != (kept | titleFlags)) {
                title->SetTitleFlags(kept | titleFlags);
                run.changed = true;
            }
        }
        run.Note(GFrameLayout::SetRectIfDifferent(bar, GRect{0, 0, W->GetWidth() - 1, titleHeight(bar) - 1}));
    } else if (GRef<GCtrl> clone = run.Clone(GFC_Control_Window_Child_TitleBar, titleStyle)) {
        GCtrl* made = clone.Get();
        // The clamp flag lies in the upper half of a 64-bit value, and the control takes its flags
        // as two 32-bit words, hence the shift by 32.
        made->SetCtrlFlags(made->GetFlagWord1(),
                           made->GetFlagWord2() | static_cast<uint32_t>(GFC_CF_CLAMPCLIENT_TOP >> 32));
        if (auto* title = WindowAs<GTitleBarCtrl>(made)) {
            title->SetTitleFlags((title->GetTitleFlags() & ~0x7003FFu) | titleFlags);
            title->SetText(W->GetTitle());
            title->SetImage(W->GetTitleImage());
        }
        // A provisional height to insert with. The real height is measured after insertion, when
        // the bar is a child of the window, and that second placement keeps the stacking order
        // just set.
        made->SetPlacement(0x1100, GRect{0, 0, W->GetWidth() - 1, 19});
        if (run.Insert(made, "TitleBar")) {
            made->SetPlacement(0x1100 | kGPlaceKeepZOrder, GRect{0, 0, W->GetWidth() - 1, titleHeight(made) - 1});
            // The title bar's messages (the GFC_Control_TitleBar group: its requests and its menu) go to the window.
            made->AddMessageLink(GFC_Control_TitleBar_Message_OnSystemRequest, "..",
                                 GFC_Control_TitleBar_Message_OnSystemRequest, kGLinkPassParameters);
            made->AddMessageLink(GFC_Control_TitleBar_Message_OnHelpRequest, "..",
                                 GFC_Control_TitleBar_Message_OnHelpRequest, kGLinkPassParameters);
            made->AddMessageLink(GFC_Control_TitleBar_Message_DoShowPopupMenu, "..",
                                 GFC_Control_TitleBar_Message_DoShowPopupMenu, kGLinkPassParameters);
        }
    }

    // In-frame border.
    if (!inFrameWanted) {
        run.Remove("InFrameBorder");
    } else if (GCtrl* inFrame = run.Refresh("InFrameBorder", inFrameStyle)) {
        run.Note(SetBorderSides(inFrame, sides));
        run.Note(GFrameLayout::SetRectIfDifferent(inFrame, fill));
    } else if (GRef<GCtrl> clone = run.Clone(GFC_CtrlTheme_Bitmap_Control_Window_Child_InFrameBorder, inFrameStyle)) {
        GCtrl* made = clone.Get();
        made->SetPlacement(0x1100, fill);
        SetBorderSides(made, sides);
        run.Insert(made, "InFrameBorder");
    }

    // Resize grip.
    const bool gripWanted = !(f & GFC_CF_WINDOW_NORESIZEGRIP) &&
                            (f & (GFC_CF_WINDOW_HSIZABLE | GFC_CF_WINDOW_VSIZABLE)) && s == GFC_CF_WINDOW_STATE_NORMAL;
    if (!gripWanted) {
        run.Remove("ResizeGrip");
    } else {
        uint16_t gripStyle = GFC_Control_StandardSizeGrip_Style;
        GFrameLayout::ReadStyleId(W, GFC_Control_Window_StyleId_ResizeGrip, gripStyle);
        uint32_t gripFlags = 0;
        if (!(f & GFC_CF_WINDOW_HSIZABLE))
            gripFlags |= GFC_CF_SIZEGRIP_HNORESIZE;
        if (!(f & GFC_CF_WINDOW_VSIZABLE))
            gripFlags |= GFC_CF_SIZEGRIP_VNORESIZE;
        GSize size{20, 20};
        W->GetPropertySize(GFC_Control_Window_Size_ResizeGrip, size);
        // The grip sits flush in the bottom right corner: in a window of 200 x 100 with the
        // default 20 x 20 size it starts at 180, 80.
        const GRect corner =
            GRectFromSize(W->GetWidth() - size.width, W->GetHeight() - size.height, size.width, size.height);
        auto setGripFlags = [&](GCtrl* grip) {
            auto* sizeGrip = WindowAs<GSizeGripCtrl>(grip);
            // Only the two low no-resize bits are replaced. A child that is not a size grip is
            // left untouched and reports no change.
            const uint32_t wanted = sizeGrip ? (sizeGrip->GetGripFlags() & ~3u) | gripFlags : 0;
            if (!sizeGrip || sizeGrip->GetGripFlags() == wanted)
                return false;
            sizeGrip->SetGripFlags(wanted);
            return true;
        };
        if (GCtrl* grip = run.Refresh("ResizeGrip", gripStyle)) {
            run.Note(setGripFlags(grip));
            run.Note(GFrameLayout::SetRectIfDifferent(grip, corner));
        } else if (GRef<GCtrl> clone = run.Clone(GFC_Control_Window_Child_ResizeGrip, gripStyle)) {
            GCtrl* made = clone.Get();
            made->SetCtrlFlags(made->GetFlagWord1() | GFC_CF_NONCLIENT | GFC_CF_ACTIVATE_MIMICPARENT,
                               made->GetFlagWord2());
            setGripFlags(made);
            made->SetPlacement(0x1100, corner);
            run.Insert(made, "ResizeGrip");
        }
    }

    // Inner border.
    if ((f & GFC_CF_WINDOW_NOINNERBORDER) || s == GFC_CF_WINDOW_STATE_COLLAPSED) {
        run.Remove("InnerBorder");
    } else {
        uint16_t innerStyle = GFC_Control_EmptyBorder_Style;
        GFrameLayout::ReadStyleId(W, GFC_CtrlTheme_Bitmap_Control_Window_StyleId_InnerBorder_Normal, innerStyle);
        if (GCtrl* inner = run.Refresh("InnerBorder", innerStyle)) {
            run.Note(GFrameLayout::SetRectIfDifferent(inner, fill));
        } else if (GRef<GCtrl> clone = run.Clone(GFC_Control_Window_Child_InnerBorder, innerStyle)) {
            GCtrl* made = clone.Get();
            made->SetPlacement(0x1100, fill);
            run.Insert(made, "InnerBorder");
        }
    }
    // An external window's system frame style is merged only for windows with a system window of their own,
    // which the headless kit never gives.
    return run.changed;
}

// Adds the inner skin's shape to the regions. Without an inner fill or a skin the set is left as
// it came, and the result is still true.
bool GWindowCtrlRenderer_Bitmap::GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control)
{
    if (!control || HasNoInnerFill(control))
        return true;
    if (GCtrlBitmapSkin* skin = WindowInnerSkin(control))
        skin->GetRegion(control, regions, backCapsMode, LocalRect(control));
    return true;
}

bool GWindowCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* control, const GRect&, const GDrawPass& pass)
{
    if (!control || HasNoInnerFill(control))
        return true;
    // Painting covers the whole local rectangle, not the passed area. The colour and combine
    // properties serve as the fallback when the theme gives no inner skin.
    const GRect R = LocalRect(control);
    if (GCtrlBitmapSkin* skin = WindowInnerSkin(control))
        skin->Draw(control, context, R, pass, nullptr);
    else
        FillFromProperties(context, control, GFC_Control_Window_Color_Inner, GFC_Control_Window_Combine_Inner, R);
    return true;
}

// Fails only when there is no theme or no default window style. A template that cannot be
// allocated is simply not stored, and the call still succeeds.
bool GWindowCtrlRenderer_Bitmap::Install(GPropertyInterface* theme, int)
{
    GPropertyInterface* style = theme ? theme->GetStyle(GFC_Control_DefaultWindow_Style) : nullptr;
    if (!style)
        return false;
    GPropertyMap& map = style->Properties();
    GFrameLayout::StoreLayoutFunction(map, GFC_CtrlTheme_Bitmap_Control_Window_Update_ChildLayout,
                                      &WindowUpdateChildLayout);
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Window_Renderer_Control, this);
    const uint32_t frameFlags = GFC_CF_NONCLIENT | GFC_CF_ACTIVATE_MIMICPARENT;
    const uint32_t clamp = static_cast<uint32_t>(GFC_CF_CLAMPCLIENT_MARGIN >> 32);
    GRef<GTitleBarCtrl> title;
    // The templates are made with empty rectangles, because the layout gives each clone its
    // placement. The title bar's top clamp flag is likewise added on the clone, so the upper flag
    // word is 0 here.
    title.Adopt(new (std::nothrow)
                    GTitleBarCtrl(0x1100, GRect(), GFC_CF_MOUSE_NOFOCUS | frameFlags | GFC_CF_THEME_PARENTCONTEXT, 0,
                                  GFC_Control_StandardTitleBar_Style));
    if (title)
        map.SetObject(GFC_CtrlTheme_Bitmap_Control_Window_Child_TitleBar, title.Get());
    GRef<GBorderCtrl> outer;
    outer.Adopt(new (std::nothrow) GBorderCtrl(0x1100, GRect(), GFC_CF_TRANSPARENT | frameFlags, clamp,
                                               GFC_Control_StandardBorder_Style));
    if (outer)
        map.SetObject(GFC_CtrlTheme_Bitmap_Control_Window_Child_OuterBorder, outer.Get());
    GRef<GBorderCtrl> inner;
    inner.Adopt(new (std::nothrow) GBorderCtrl(0x1100, GRect(), GFC_CF_TRANSPARENT | frameFlags, clamp,
                                               GFC_Control_EmptyBorder_Style));
    // The kit's border has no text but its caption, which it shows as a title: the text "GWindowCtrl" is left
    // out, or every window would show it.
    if (inner) {
        // One object can serve under three ids, since windows receive clones and the layout sets
        // the style on the clone, not on this template.
        for (uint16_t id : {GFC_CtrlTheme_Bitmap_Control_Window_Child_InnerBorder,
                            GFC_CtrlTheme_Bitmap_Control_Window_Child_TitleBarBorder,
                            GFC_CtrlTheme_Bitmap_Control_Window_Child_InFrameBorder})
            map.SetObject(id, inner.Get());
    }
    GRef<GSizeGripCtrl> grip;
    grip.Adopt(new (std::nothrow)
                   GSizeGripCtrl(0x1100, GRect(), GFC_CF_ACTIVATE_MIMICPARENT, 0, GFC_Control_StandardSizeGrip_Style));
    if (grip)
        map.SetObject(GFC_CtrlTheme_Bitmap_Control_Window_Child_ResizeGrip, grip.Get());
    if (GRef<GCtrl> menu = GFrameLayout::NewPopupMenu())
        map.SetObject(GFC_CtrlTheme_Bitmap_Control_Window_Child_PopupMenu, menu.Get());
    return true;
}
