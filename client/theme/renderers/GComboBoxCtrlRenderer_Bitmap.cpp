// The bitmap theme's combo-box renderer.

#include "client/theme/renderers/GComboBoxCtrlRenderer_Bitmap.h"

#include "client/theme/language/ThemeIds.h"
#include "client/theme/renderers/GComboBoxTextItemRenderer_Bitmap.h"
#include "client/theme/renderers/RendererParts.h"

#include <gfc/GBorderCtrl.h>
#include <gfc/GButtonCtrl.h>
#include <gfc/GComboBoxCtrl.h>
#include <gfc/GEditCtrl.h>
#include <gfc/GInputBinding.h>
#include <gfc/GTableCtrl.h>

// Paints a combo box and its open list by handing items to the box's item renderer, and supplies
// the region of the skin that matches the box's state. Paint first asks whether the control is the
// open list and draws its rows if so; otherwise it draws the shown item inside the edit margin.
// The skin index comes from ViewSkinState, which the item renderer also calls, so region and
// picture follow one rule. Install has to run on a theme first, as it stores this renderer, the
// item renderer, the child controls and the input bindings in the default combo style.
THEME_IMPLEMENT_CLASS(GComboBoxCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

namespace {

// A null control and a control of another class both come back as null, so callers test the result
// before use.
GComboBoxCtrl* AsCombo(GCtrl* control)
{
    return control ? static_cast<GComboBoxCtrl*>(control->CastToClass(GComboBoxCtrl::StaticType()->classId)) : nullptr;
}

} // namespace

// The result indexes six-entry skin tables with no range check, so it must stay within 0 to 5. The
// order of the tests decides: a disabled box gives 5 even if its list is open, and an open one
// gives 4 whether hot or not. An enabled, closed box that is selected and hot gives 2 + 1 = 3. The
// combo is dereferenced at once, so it must not be null.
int GComboBoxCtrlRenderer_Bitmap::ViewSkinState(const GComboBoxCtrl* combo, bool selected)
{
    if (!combo->IsEnabled())
        return 5;
    if (combo->IsPopupShown())
        return 4;
    const bool hot = combo->IsHot();
    if (selected)
        return 2 + (hot ? 1 : 0);
    return hot ? 1 : 0;
}

bool GComboBoxCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* control, const GRect&, const GDrawPass& pass)
{
    // The kit's open list stands in for the item table: its rows through the box's item part.
    auto* popup =
        control ? static_cast<GComboBoxPopup*>(control->CastToClass(GComboBoxPopup::StaticType()->classId)) : nullptr;
    // A list without an owning box falls through to the combo path below.
    if (GComboBoxCtrl* owner = popup ? popup->GetComboBox() : nullptr) {
        GComboBoxTextItemRenderer* part = owner->GetItemRenderer();
        // Rows share one height and are stacked from the top of the list: with a height of 20,
        // item 2 covers the 20 units starting at 40. The loop runs over the whole item count
        // without consulting the paint area, and a missing item renderer ends it before the first
        // row.
        const int height = owner->GetPopupItemHeight();
        for (int i = 0; part && i < owner->GetItemCount(); ++i)
            part->PaintItem(i, owner, context, GRectFromSize(0, i * height, control->GetWidth(), height),
                            owner->GetPopupItemFlags(i), pass);
        return true;
    }
    GComboBoxCtrl* combo = AsCombo(control);
    if (!combo)
        return true;
    GRectMargin margin;
    control->GetPropertyMargin(GFC_Control_ComboBox_Size_EditMargin, margin);
    const GRect itemRect = InsetRect(LocalRect(control), margin);
    GComboBoxTextItemRenderer* part = combo->GetItemRenderer();
    const bool focused = combo->HasFocusWithin();
    // An editable box paints its item even when the selection is negative, because the item
    // renderer still draws the background for an index that names no item. Without an editor, a
    // negative selection paints nothing here.
    if (combo->GetEditor()) {
        const int state = !combo->IsEnabled() ? 3 : combo->IsHot() ? 1 : 0;
        const uint16_t colors[4] = {
            GFC_Control_ComboBox_Color_ViewItem_Inner_Default, GFC_Control_ComboBox_Color_ViewItem_Inner_Rollover,
            GFC_Control_ComboBox_Color_ViewItem_Inner_Select, GFC_Control_ComboBox_Color_ViewItem_Inner_Disable};
        const uint16_t combines[4] = {
            GFC_Control_ComboBox_Combine_ViewItem_Inner_Default, GFC_Control_ComboBox_Combine_ViewItem_Inner_Rollover,
            GFC_Control_ComboBox_Combine_ViewItem_Inner_Select, GFC_Control_ComboBox_Combine_ViewItem_Inner_Disable};
        GColor color = 0;
        GColorCombine combine;
        control->GetPropertyColor(colors[state], color);
        control->GetPropertyCombine(combines[state], combine);
        context.PushEffect(GFx_Fill);
        context.GetFillFx().color = color;
        context.GetFillFx().combine = combine;
        if (part)
            part->PaintItem(combo->GetSelection(), combo, context, itemRect, kGComboItemEdit | (focused ? 0x2u : 0u),
                            pass);
        // The pop stands outside the test for the item renderer, so the push above is matched even
        // when there is no renderer to call.
        context.PopEffect(GFx_Fill);
    } else if (combo->GetSelection() >= 0 && part) {
        part->PaintItem(combo->GetSelection(), combo, context, itemRect, kGComboItemView | (focused ? 0x2u : 0u), pass);
    }
    return true;
}

bool GComboBoxCtrlRenderer_Bitmap::GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control)
{
    GComboBoxCtrl* combo = AsCombo(control);
    if (!combo)
        return true;
    const uint16_t view[6] = {THEME_COMBO_VIEWITEM_SKIN_IDS(THEME_ID_ELEMENT)};
    const uint16_t edit[6] = {THEME_COMBO_EDITITEM_SKIN_IDS(THEME_ID_ELEMENT)};
    // Focus anywhere within the box counts as selected: an enabled, closed, focused box that is
    // not hot uses entry 2. The index is shared by both tables, so their entries must keep the
    // same state order.
    const int state = ViewSkinState(combo, combo->HasFocusWithin());
    GCtrlBitmapSkin* skin = SkinOf(control, (combo->GetEditor() ? edit : view)[state]);
    if (!skin)
        return true;
    return skin->GetRegion(control, regions, backCapsMode, LocalRect(control));
}

bool GComboBoxCtrlRenderer_Bitmap::Install(GPropertyInterface* theme, int)
{
    // A null theme and a theme without the default combo style both end in false, before anything
    // has been stored.
    GPropertyInterface* style = theme ? theme->GetStyle(GFC_Control_DefaultComboBox_Style) : nullptr;
    if (!style)
        return false;
    GPropertyMap& map = style->Properties();
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_ComboBox_Renderer_Control, this);
    map.SetFunction(GFC_CtrlTheme_Bitmap_Control_ComboBox_Update_ChildLayout, nullptr);
    // Allocation here does not throw. If it fails, a null object is stored under the id and the
    // installation carries on, as it does for the parts below.
    GRef<GComboBoxTextItemRenderer_Bitmap> item;
    item.Adopt(new (std::nothrow) GComboBoxTextItemRenderer_Bitmap());
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_ComboBox_Renderer_TextItem, item.Get());
    // The kit has no client-margin clamp: the border takes the flags it knows.
    GRef<GBorderCtrl> border;
    border.Adopt(new (std::nothrow)
                     GBorderCtrl(0x1100, GRect(), GFC_CF_TRANSPARENT | GFC_CF_NONCLIENT | GFC_CF_ACTIVATE_MIMICPARENT,
                                 0, GFC_Control_StandardBorder_Style));
    if (border)
        border->Init(nullptr, 0);
    // One border object serves both the outer and the inner slot, so a change made to it through
    // one slot shows in the other.
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_ComboBox_Child_OuterBorder, border.Get());
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_ComboBox_Child_InnerBorder, border.Get());
    GRef<GTableCtrl> table;
    table.Adopt(new (std::nothrow) GTableCtrl(0x1100, GRect(), 0, 0, GFC_Control_StandardTable_Style));
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_ComboBox_Child_PopupBoxTable, table.Get());
    GRef<GEditCtrl> edit;
    edit.Adopt(new (std::nothrow) GEditCtrl(0, 0, GFC_Control_StandardEdit_Style));
    if (edit)
        edit->SetCtrlFlags(GFC_CF_ACTIVATE_MIMICPARENT, edit->GetFlagWord2(), 0xF0);
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_ComboBox_Child_ItemEdit, edit.Get());
    GRef<GButtonCtrl> button;
    button.Adopt(new (std::nothrow)
                     GButtonCtrl(0x1100, GRect(), GFC_CF_FOCUSABLE, 0, GFC_Control_StandardButton_Style));
    // Both calls need a real object, so they are skipped when the allocation failed.
    if (button) {
        button->Init(nullptr, nullptr, nullptr, nullptr, GFC_CF_BUTTON_MODE_TOGGLE, GFC_CF_BUTTON_IMAGE_STYLEID);
        button->SetCtrlFlags(GFC_CF_ACTIVATE_MIMICPARENT, button->GetFlagWord2(), 0xF0);
    }
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_ComboBox_Child_PopupButton, button.Get());
    const uint16_t down = GFC_Input_Mouse_Message_OnDown, dbl = GFC_Input_Mouse_Message_OnDblClick,
                   key = GFC_Input_Keyboard_Message_OnKeyDown;
    // Key 0xFF0D is listed twice, with CommitItem ahead of Execute; keep that order when editing
    // the table. Both mouse messages lead to the same popup action.
    const GInputBinding::Entry entries[] = {
        {down, 0, 0, 0x44, GFC_Control_ComboBox_Binding_Cursor_ShowPopup},
        {dbl, 0, 0, 0x44, GFC_Control_ComboBox_Binding_Cursor_ShowPopup},
        {key, 0xFF0D, 0, 0, GFC_Control_ComboBox_Binding_CommitItem},
        {key, 0xFF52, 0, 0, GFC_Control_ComboBox_Binding_ShowPopup},
        {key, 0xFF54, 0, 0, GFC_Control_ComboBox_Binding_ShowPopup},
        {key, 0xFF0D, 0, 0, GFC_Control_ComboBox_Binding_Execute},
        {key, 0xFF1B, 0, 0, GFC_Control_ComboBox_Binding_Cancel},
    };
    GRef<GInputBinding> bindings;
    bindings.Adopt(new (std::nothrow) GInputBinding());
    // The count is computed from the array, so adding or removing an entry needs no other change.
    if (bindings)
        bindings->SetBindings(entries, static_cast<int>(sizeof entries / sizeof entries[0]));
    map.SetObject(GFC_Control_ComboBox_Bindings, bindings.Get());
    return true;
}
