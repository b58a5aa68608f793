// The bitmap theme's edit renderer.

#include "client/theme/renderers/GEditCtrlRenderer_Bitmap.h"

#include "client/theme/language/ThemeIds.h"
#include "client/theme/renderers/GEditCaretRenderer_Bitmap.h"
#include "client/theme/renderers/GEditDragCaretRenderer_Bitmap.h"
#include "client/theme/renderers/GEditSelectRenderer_Bitmap.h"
#include "client/theme/renderers/GEditTextRenderer_Bitmap.h"
#include "client/theme/renderers/RendererParts.h"

#include <gfc/GBorderCtrl.h>
#include <gfc/GCtrlTheme.h>
#include <gfc/GEditCtrl.h>
#include <gfc/GScrollPanelCtrl.h>

// Paints the background of an edit field and supplies its region, both through one skin lookup
// that also reports when the field wants no background. EditState turns the control's flags into
// the index used by the skin, colour and combine tables here, and the caret renderer uses it too.
// Install fills the default edit style with this renderer, the text, selection and caret
// renderers, the child controls and the undo history object, then applies the standard bindings.
THEME_IMPLEMENT_CLASS(GEditCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

namespace {

// The field's skin, or null when the edit draws no background (skip is then set).
GCtrlBitmapSkin* EditInnerSkin(GCtrl* control, bool& skip)
{
    auto* edit = control ? static_cast<GEditCtrl*>(control->CastToClass(GEditCtrl::StaticType()->classId)) : nullptr;
    // The bits under 0x30 are compared as one value, so only the exact pattern suppresses the
    // background. A null control sets skip as well, which keeps Paint from going on with it; a
    // control that is not an edit is still given a skin.
    skip = !control || (edit && (edit->GetEditFlags() & 0x30) == GFC_CF_EDIT_NOINNERFILL);
    if (skip)
        return nullptr;
    // The order must match EditState: 0 active, 1 inactive, 2 disabled.
    const uint16_t ids[3] = {GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Inner_Default,
                             GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Inner_Inactive,
                             GFC_CtrlTheme_Bitmap_Control_Edit_Skin_Inner_Disable};
    return SkinOf(control, ids[GEditCtrlRenderer_Bitmap::EditState(control)]);
}

// Creates a part and stores it under the id. A failed allocation stores null instead and is not
// reported to the caller.
template <class T> void StoreNew(GPropertyMap& map, uint16_t id)
{
    GRef<T> object;
    object.Adopt(new (std::nothrow) T());
    map.SetObject(id, object.Get());
}

} // namespace

// Disabled is tested first, so a control that is both disabled and active gives 2. A null control
// has no flags and gives 1.
int GEditCtrlRenderer_Bitmap::EditState(const GCtrl* control)
{
    const uint64_t flags = control ? control->GetCtrlFlags() : 0;
    if (flags & GFC_CF_DISABLED)
        return 2;
    return (flags & GFC_CF_ACTIVE) ? 0 : 1;
}

bool GEditCtrlRenderer_Bitmap::GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control)
{
    bool skip = false;
    // The skip result is not needed here: a suppressed background and a missing skin both give
    // null and leave the regions untouched.
    if (GCtrlBitmapSkin* skin = EditInnerSkin(control, skip))
        return skin->GetRegion(control, regions, backCapsMode, LocalRect(control));
    return true;
}

bool GEditCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* control, const GRect&, const GDrawPass& pass)
{
    bool skip = false;
    GCtrlBitmapSkin* skin = EditInnerSkin(control, skip);
    // This must come before the skin test, because a null skin alone would lead to the colour fill
    // even for a field that wants no background.
    if (skip)
        return true;
    const GRect R = LocalRect(control);
    if (skin) {
        skin->Draw(control, context, R, pass, nullptr);
        return true;
    }
    const int s = EditState(control);
    const uint16_t colors[3] = {GFC_Control_Edit_Color_Inner_Default, GFC_Control_Edit_Color_Inner_Inactive,
                                GFC_Control_Edit_Color_Inner_Disable};
    const uint16_t combines[3] = {GFC_Control_Edit_Combine_Inner_Default, GFC_Control_Edit_Combine_Inner_Inactive,
                                  GFC_Control_Edit_Combine_Inner_Disable};
    // Reached only without a skin; the control cannot be null here, since that case has already
    // returned through skip.
    FillFromProperties(context, control, colors[s], combines[s], R);
    return true;
}

bool GEditCtrlRenderer_Bitmap::Install(GPropertyInterface* theme, int)
{
    GPropertyInterface* style = theme ? theme->GetStyle(GFC_Control_DefaultEdit_Style) : nullptr;
    // A null theme also ends here, so the theme can be used freely further down.
    if (!style)
        return false;
    GPropertyMap& map = style->Properties();
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Edit_Renderer_Control, this);
    StoreNew<GEditTextRenderer_Bitmap>(map, GFC_CtrlTheme_Bitmap_Control_Edit_Renderer_Text);
    StoreNew<GEditSelectRenderer_Bitmap>(map, GFC_CtrlTheme_Bitmap_Control_Edit_Renderer_Select);
    StoreNew<GEditCaretRenderer_Bitmap>(map, GFC_CtrlTheme_Bitmap_Control_Edit_Renderer_Caret);
    StoreNew<GEditDragCaretRenderer_Bitmap>(map, GFC_CtrlTheme_Bitmap_Control_Edit_Renderer_DragCaret);
    GRef<GBorderCtrl> border;
    border.Adopt(new (std::nothrow) GBorderCtrl(0x1100, GRect(), 0x4000018, 8, GFC_Control_StandardBorder_Style));
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Edit_Child_Border, border.Get());
    GRef<GMenuCtrl> menu;
    menu.Adopt(NewPopupMenuTemplate());
    // One menu object is stored under both the popup and the drop id, so the two slots share any
    // change made to it.
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Edit_Child_PopupMenu, menu.Get());
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Edit_Child_DropMenu, menu.Get());
    GRef<GScrollFrameCtrl> frame;
    frame.Adopt(new (std::nothrow) GScrollFrameCtrl(0x1100, GRect(), 8, 8, GFC_Control_StandardScrollFrame_Style));
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Edit_Child_ScrollFrame, frame.Get());
    GRef<GEditActionHistory> history;
    history.Adopt(new (std::nothrow) GEditActionHistory(32, 250000));
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Edit_Child_DefaultHistory, history.Get());
    // Works from the theme and the style id instead of the map filled above.
    GApplyStandardControlBindings(theme, GFC_Control_DefaultEdit_Style);
    return true;
}
