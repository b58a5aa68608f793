// The bitmap theme's split-panel renderer and the split panel's children.

#include "client/theme/renderers/GSplitPanelCtrlRenderer_Bitmap.h"

#include "client/theme/language/ThemeIds.h"
#include "client/theme/renderers/GFrameLayout.h"
#include "client/theme/renderers/RendererIds.h"

#include <gfc/GButtonCtrl.h>
#include <gfc/GSplitPanelCtrl.h>

// Keeps a split panel's panes, divider and one-touch buttons in step with its state, and fills its
// background. Install stores the renderer, the layout function and the template children in the
// default style. Each layout pass reads orientation, state and geometry from the panel, places the
// panes, then updates or clones the divider, and after that the buttons inside it. Children are
// looked up by name, so a later pass reuses them rather than adding more. Input on the divider and
// buttons reaches the panel through message links, which are attached only when a child is cloned.
THEME_IMPLEMENT_CLASS(GSplitPanelCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

namespace {

GSplitPanelCtrl* AsSplitPanel(GCtrl* control)
{
    return control ? static_cast<GSplitPanelCtrl*>(control->CastToClass(GSplitPanelCtrl::StaticType()->classId))
                   : nullptr;
}

// The style id of a divider button at 9 o + 3 t + k (k 0 divider, 1 right/down, 2 left/up).
uint16_t DividerStyleId(int o, int t, int k)
{
// Builds one row in the order of k: divider, right/down button, left/up button.
#define THEME_SPLIT_ROW(Row, BR, TL)                                                                                   \
    {                                                                                                                  \
        GFC_CtrlTheme_Bitmap_Control_SplitPanel_StyleId_##Row##_DividerButton,                                         \
            GFC_CtrlTheme_Bitmap_Control_SplitPanel_StyleId_##Row##_OneTouch##BR##Button,                              \
            GFC_CtrlTheme_Bitmap_Control_SplitPanel_StyleId_##Row##_OneTouch##TL##Button                               \
    }
    const uint16_t ids[6][3] = {THEME_SPLIT_ROW(HNormal, Right, Left),   THEME_SPLIT_ROW(FullLeft, Right, Left),
                                THEME_SPLIT_ROW(FullRight, Right, Left), THEME_SPLIT_ROW(VNormal, Down, Up),
                                THEME_SPLIT_ROW(FullTop, Down, Up),      THEME_SPLIT_ROW(FullBottom, Down, Up)};
#undef THEME_SPLIT_ROW
    // Rows 0 to 2 are horizontal and 3 to 5 vertical. With o = 1, t = 2 and k = 1 this reads
    // ids[5][1], the FullBottom down button. Nothing is range-checked, so t and k must lie in 0 to
    // 2.
    return ids[3 * o + t][k];
}

// Shows, hides and places one pane; true when it changed.
bool LayOutPane(GCtrl* panel, GCtrl* pane, bool hidden, const GRect& rect)
{
    if (!pane)
        return false;
    bool changed = false;
    // A hidden pane keeps its last rectangle; it is placed again once it is no longer hidden.
    if (hidden) {
        if (pane->IsVisible()) {
            pane->Show(false);
            changed = true;
        }
        return changed;
    }
    // While the panel itself is not visible the pane is not shown, but it still gets its rectangle
    // below.
    if (!pane->IsVisible() && panel->IsVisible()) {
        pane->Show(true);
        changed = true;
    }
    return GFrameLayout::SetRectIfDifferent(pane, rect) || changed;
}

// The path is relative to the child: \"..\" leads from the divider to the panel, \"../..\" from a
// button inside the divider.
void LinkToPanel(GCtrl* child, const char* path, uint16_t message, uint16_t target)
{
    child->AddMessageLink(message, path, target, kGLinkPassParameters);
}

} // namespace

// Returns a button's offset along the divider, where c is the button's length, d the space and e
// the divider's length. The start and end values carry the room already used at each end from the
// first button to the second, so both calls must share them.
int32_t PlaceOneTouchButton(int second, uint32_t align, uint32_t otherAlign, int32_t c, int32_t d, int32_t e,
                            int32_t& start, int32_t& end)
{
    switch (align) {
    // Packs from the start: with start 2, c 10 and d 5 the first button sits at 2 and the next one
    // at 17.
    case 0: {
        const int32_t offset = start;
        start += c + d;
        return offset;
    }
    // Packs from the far end: with e 100, end 2, c 10 and d 5 the first button sits at 88 and the
    // next one at 100 - (10 + 17) = 73.
    case 1: {
        const int32_t offset = e - (c + end);
        end += c + d;
        return offset;
    }
    case 2:
    case 3:
        // If the other button is centred too, the two stand back to back around the middle. A
        // button centred alone, with e 100 and c 10, sits at 50 - 5 = 45. Neither case uses up
        // room at the ends.
        if (otherAlign & 2)
            return second == 0 ? e / 2 + d / 2 - c : e / 2 + d / 2;
        return e / 2 - c / 2;
    default:
        return 0;
    }
}

// Brings the children in line with the panel and returns whether something changed; a control that
// is not a split panel gives false.
bool SplitPanelUpdateChildLayout(GCtrl* control, int32_t layoutFlags)
{
    GSplitPanelCtrl* P = AsSplitPanel(control);
    if (!P)
        return false;
    bool changed = false;
    // Dropping comes before the lookups by name, so a divider or button removed here is cloned
    // anew further down.
    if (layoutFlags & 1) {
        GFrameLayout::DropTemporaryChildren(P);
        changed = true;
    }
    const uint32_t flags = P->GetSplitFlags();
    const int o = P->IsVertical() ? 1 : 0;
    const int t = P->GetSplitState();
    const bool disabled = (P->GetCtrlFlags() & GFC_CF_DISABLED) != 0;
    GRect topLeft, bottomRight, dividerRect, dragRect;
    P->GetGeometry(topLeft, bottomRight, dividerRect, dragRect);
    // During a drag only the divider follows the drag rectangle; the panes keep the geometry's
    // rectangles.
    if (P->IsDragging())
        dividerRect = dragRect;

    // State 2 hides the top-left pane and state 1 the bottom-right one. The call stands left of
    // the || here and below, because an earlier change would otherwise short-circuit it and skip
    // the work.
    changed = LayOutPane(P, P->GetTopLeftPane(), t == 2, topLeft) || changed;
    changed = LayOutPane(P, P->GetBottomRightPane(), t == 1, bottomRight) || changed;

    const char* dividerName = o ? "VDivider" : "HDivider";
    // After a change of orientation the divider of the other direction is still there under its
    // own name and has to go.
    changed = GFrameLayout::RemoveNamed(P, o ? "HDivider" : "VDivider") || changed;
    // The panes are already placed at this point, so a hidden divider only needs removing, and its
    // buttons need no further work.
    if (flags & GFC_CF_SPLITPANEL_DIVIDER_HIDDEN)
        return GFrameLayout::RemoveNamed(P, dividerName) || changed;
    uint16_t dividerStyle = 0;
    GFrameLayout::ReadStyleId(P, DividerStyleId(o, t, 0), dividerStyle);
    GCtrl* divider = P->FindChildByName(dividerName, false);
    // An existing divider gets only its style, disabled state and rectangle refreshed. Adding the
    // links again would deliver each message more than once.
    if (divider) {
        changed = GFrameLayout::SetStyleIfDifferent(divider, dividerStyle) || changed;
        changed = GFrameLayout::CopyDisabled(divider, disabled) || changed;
        changed = GFrameLayout::SetRectIfDifferent(divider, dividerRect) || changed;
    } else if (GRef<GCtrl> clone = GFrameLayout::CloneTemplate(P, o ? GFC_Control_SplitPanel_Child_VDivider
                                                                    : GFC_Control_SplitPanel_Child_HDivider)) {
        // Style, flags, placement and links are all set before the clone is inserted, so it joins
        // the panel fully set up.
        GCtrl* made = clone.Get();
        made->SetStyleId(dividerStyle);
        // The new bits are added to those the template already has, and the second flag word is
        // passed back unchanged.
        made->SetCtrlFlags(made->GetFlagWord1() | GFC_CF_NONCLIENT | GFC_CF_ACTIVATE_MIMICPARENT, made->GetFlagWord2());
        GFrameLayout::CopyDisabled(made, disabled);
        made->SetPlacement(0x1100, dividerRect);
        LinkToPanel(made, "..", GFC_Control_Button_Message_OnMousePress, GFC_Control_SplitPanel_Message_OnDividerPress);
        LinkToPanel(made, "..", GFC_Control_Button_Message_OnMouseRelease,
                    GFC_Control_SplitPanel_Message_OnDividerRelease);
        LinkToPanel(made, "..", GFC_Input_Mouse_Message_OnMove, GFC_Control_SplitPanel_Message_OnDividerMouseMove);
        LinkToPanel(made, "..", GFC_Input_Mouse_Message_OnDblClick,
                    GFC_Control_SplitPanel_Message_OnDividerMouseDblClick);
        LinkToPanel(made, "..", GFC_Control_Button_Message_OnEndTracking, GFC_Control_SplitPanel_Message_DoEndSizing);
        LinkToPanel(made, "..", GFC_Control_Button_Message_OnCancelTracking,
                    GFC_Control_SplitPanel_Message_DoCancelSizing);
        LinkToPanel(made, "..", GFC_Control_Button_Message_OnCommitTracking,
                    GFC_Control_SplitPanel_Message_DoCommitSizing);
        // Key presses go on to the panel under the same message, limited to the four listed key
        // codes.
        GMessageLink keys;
        keys.message = keys.targetMessage = GFC_Input_Keyboard_Message_OnKeyDown;
        keys.flags = kGLinkPassParameters | kGLinkFilterKeys;
        keys.path = "..";
        keys.keys = {65362, 65364, 65361, 65363};
        made->AddMessageLink(keys);
        // Press and release both lead to the same popup message, each filtered to the value 1.
        for (uint16_t message : {GFC_Input_Mouse_Message_OnDown, GFC_Input_Mouse_Message_OnUp}) {
            GMessageLink menu;
            menu.message = message;
            menu.targetMessage = GFC_Control_SplitPanel_Message_DoDividerShowPopupMenu;
            menu.flags = kGLinkPassParameters | kGLinkFilterKeys;
            menu.path = "..";
            menu.keys = {1};
            made->AddMessageLink(menu);
        }
        // The divider variable is set only once insertion succeeds; after a failure it stays null
        // and the button work below is skipped.
        if (GFrameLayout::InsertNamed(P, made, dividerName, nullptr)) {
            divider = made;
            changed = true;
        }
    }
    if (!divider)
        return changed;

    // One-touch buttons: the right/down one first, then the left/up one.
    static const char* const kNames[2][2] = {{"OneTouchRight", "OneTouchLeft"}, {"OneTouchDown", "OneTouchUp"}};
    // The same clean-up as for the divider: buttons named for the other orientation are removed.
    for (const char* other : kNames[1 - o])
        changed = GFrameLayout::RemoveNamed(divider, other) || changed;
    const uint16_t templates[2][2] = {
        {GFC_Control_SplitPanel_Child_OneTouchRight, GFC_Control_SplitPanel_Child_OneTouchLeft},
        {GFC_Control_SplitPanel_Child_OneTouchDown, GFC_Control_SplitPanel_Child_OneTouchUp}};
    // Each button takes the align value of the other name.
    const uint16_t alignIds[2][2] = {{GFC_CtrlTheme_Bitmap_Control_SplitPanel_Flag_OneTouchLeft_Align,
                                      GFC_CtrlTheme_Bitmap_Control_SplitPanel_Flag_OneTouchRight_Align},
                                     {GFC_CtrlTheme_Bitmap_Control_SplitPanel_Flag_OneTouchUp_Align,
                                      GFC_CtrlTheme_Bitmap_Control_SplitPanel_Flag_OneTouchDown_Align}};
    // An align value that is not set stays 0, which packs the button from the start.
    uint32_t align[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        int32_t value = 0;
        if (P->GetPropertyInt(alignIds[o][i], value))
            align[i] = static_cast<uint32_t>(value);
    }
    int32_t space = 5;
    P->GetPropertyInt(
        o ? GFC_Control_SplitPanel_Size_VDividerButtonSpace : GFC_Control_SplitPanel_Size_HDividerButtonSpace, space);
    GRectMargin margin;
    P->GetPropertyMargin(o ? GFC_Control_SplitPanel_Size_VDividerMargin : GFC_Control_SplitPanel_Size_HDividerMargin,
                         margin);
    // With o = 0 the panes lie side by side and the divider stands upright, so its length is its
    // height and the margins used are top and bottom. With o = 1 it lies flat, and width, left and
    // right take their place.
    int32_t start = o ? margin.left : margin.top;
    int32_t end = o ? margin.right : margin.bottom;
    const int32_t length = o ? divider->GetWidth() : divider->GetHeight();
    const int32_t thickness = o ? divider->GetHeight() : divider->GetWidth();
    // The order matters: the first button's room is already counted in start or end when the
    // second is placed.
    for (int second = 0; second < 2; ++second) {
        const char* name = kNames[o][second];
        GCtrl* button = divider->FindChildByName(name, false);
        // With one-touch off, buttons from an earlier pass are removed; the loop goes on so that
        // both are handled.
        if (!(flags & GFC_CF_SPLITPANEL_ONETOUCH)) {
            if (button)
                changed = divider->RemoveChild(button) || changed;
            continue;
        }
        // The right/down button sends the TL message, so it is disabled once the top-left pane has
        // the full area (t = 1) or may not take it. The left/up button mirrors this with t = 2 and
        // the BR flag.
        const bool buttonDisabled = disabled || (second == 0 ? (t == 1 || (flags & GFC_CF_SPLITPANEL_TL_NOFULL))
                                                             : (t == 2 || (flags & GFC_CF_SPLITPANEL_BR_NOFULL)));
        uint16_t style = 0;
        // Adding 1 skips the divider's own entry in the row: k is 1 for right/down and 2 for
        // left/up.
        GFrameLayout::ReadStyleId(P, DividerStyleId(o, t, 1 + second), style);
        if (button) {
            changed = GFrameLayout::SetStyleIfDifferent(button, style) || changed;
            changed = GFrameLayout::CopyDisabled(button, buttonDisabled) || changed;
        } else if (GRef<GCtrl> clone = GFrameLayout::CloneTemplate(P, templates[o][second])) {
            GCtrl* made = clone.Get();
            made->SetStyleId(style);
            made->SetCtrlFlags(made->GetFlagWord1() | GFC_CF_ACTIVATE_MIMICPARENT, made->GetFlagWord2());
            GFrameLayout::CopyDisabled(made, buttonDisabled);
            LinkToPanel(made, "../..", GFC_Control_Button_Message_OnExecute,
                        second == 0 ? GFC_Control_SplitPanel_Message_OnOneTouchTL
                                    : GFC_Control_SplitPanel_Message_OnOneTouchBR);
            if (GFrameLayout::InsertNamed(divider, made, name, nullptr)) {
                button = made;
                changed = true;
            }
        }
        // A button that could not be made uses no room, since start and end are left as they were.
        if (!button)
            continue;
        GSize size{0, 0};
        button->GetPropertySize(GFC_Control_Button_Size_Default, size);
        // A missing dimension takes the divider's thickness, so a button without a default size on
        // a divider 8 thick becomes 8 by 8.
        if (size.width == 0)
            size.width = thickness;
        if (size.height == 0)
            size.height = thickness;
        const int32_t along = o ? size.width : size.height;
        // The other button's align is passed along so that the case of both being centred can be
        // told apart.
        const int32_t offset =
            PlaceOneTouchButton(second, align[second], align[1 - second], along, space, length, start, end);
        // Across the divider the button is centred: thickness 8 and button 6 give 1. A button of
        // 12 gives -2 and sticks out equally on both sides.
        const GRect rect = o ? GRectFromSize(offset, (thickness - size.height) / 2, size.width, size.height)
                             : GRectFromSize((thickness - size.width) / 2, offset, size.width, size.height);
        changed = GFrameLayout::SetRectIfDifferent(button, rect) || changed;
    }
    return changed;
}

bool GSplitPanelCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* control, const GRect&, const GDrawPass&)
{
    GSplitPanelCtrl* panel = AsSplitPanel(control);
    // Only a split panel can switch the fill off; a control of another class is still filled from
    // its own properties.
    if (!control || (panel && (panel->GetSplitFlags() & GFC_CF_SPLITPANEL_NOINNERFILL)))
        return true;
    FillFromProperties(context, control, GFC_Control_SplitPanel_Color_Inner, GFC_Control_SplitPanel_Combine_Inner,
                       LocalRect(control));
    return true;
}

bool GSplitPanelCtrlRenderer_Bitmap::Install(GPropertyInterface* theme, int)
{
    GPropertyInterface* style = theme ? theme->GetStyle(GFC_Control_DefaultSplitPanel_Style) : nullptr;
    // Without a theme or style nothing has been stored yet, so the theme stays as it was.
    if (!style)
        return false;
    GPropertyMap& map = style->Properties();
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_SplitPanel_Renderer_Control, this);
    GFrameLayout::StoreLayoutFunction(map, GFC_CtrlTheme_Bitmap_Control_SplitPanel_Update_ChildLayout,
                                      &SplitPanelUpdateChildLayout);
    // A single button object stands behind all eight ids, so a change made to it shows up under
    // each of them. If it cannot be made the ids are not written, and Install still returns true.
    if (GRef<GCtrl> button = GFrameLayout::NewFrameButton())
        for (uint16_t id : {GFC_CtrlTheme_Bitmap_Control_SplitPanel_Child_OneTouchUp,
                            GFC_CtrlTheme_Bitmap_Control_SplitPanel_Child_OneTouchDown,
                            GFC_CtrlTheme_Bitmap_Control_SplitPanel_Child_OneTouchLeft,
                            GFC_CtrlTheme_Bitmap_Control_SplitPanel_Child_OneTouchRight,
                            GFC_CtrlTheme_Bitmap_Control_SplitPanel_Child_HDivider,
                            GFC_CtrlTheme_Bitmap_Control_SplitPanel_Child_VDivider,
                            GFC_CtrlTheme_Bitmap_Control_SplitPanel_Child_HDragDivider,
                            GFC_CtrlTheme_Bitmap_Control_SplitPanel_Child_VDragDivider})
            map.SetObject(id, button.Get());
    // One menu serves both orientations, and is likewise left out if it cannot be made.
    if (GRef<GCtrl> menu = GFrameLayout::NewPopupMenu()) {
        map.SetObject(GFC_CtrlTheme_Bitmap_Control_SplitPanel_Child_HPopupMenu, menu.Get());
        map.SetObject(GFC_CtrlTheme_Bitmap_Control_SplitPanel_Child_VPopupMenu, menu.Get());
    }
    return true;
}
