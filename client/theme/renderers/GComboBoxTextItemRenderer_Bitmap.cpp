// The bitmap theme's combo item.

#include "client/theme/renderers/GComboBoxTextItemRenderer_Bitmap.h"

#include "client/theme/renderers/GComboBoxCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererParts.h"

// Draws one combo item from back to front: background, picture, then text. The flags first decide
// whether it is a view or edit item or a row of the open list, and that choice selects the colour
// set, the skin table and the content margin. The picture step yields a column width, which then
// moves the left edge of the text. Edit items and indexes that name no item stop before the text.
// The skin state of view and edit items comes from the combo renderer's ViewSkinState.
THEME_IMPLEMENT_CLASS(GComboBoxTextItemRenderer_Bitmap, GComboBoxTextItemRenderer)

namespace {

// Builds the id set of one item kind and state by pasting names, so (ViewItem, Select) gives
// GFC_Control_ComboBox_Color_ViewItem_Inner_Select and its companions. The values are positional
// and must follow the member order of ItemLookIds. The inner fill has a single combine id, while
// image, text and shadow each have a Dest and a Factor id.
#define THEME_COMBO_LOOK(Item, State)                                                                                  \
    ItemLookIds                                                                                                        \
    {                                                                                                                  \
        GFC_Control_ComboBox_Color_##Item##_Inner_##State, GFC_Control_ComboBox_Color_##Item##_Image_##State,          \
            GFC_Control_ComboBox_Color_##Item##_Text_##State, GFC_Control_ComboBox_Color_##Item##_TextShadow_##State,  \
            GFC_Control_ComboBox_Combine_##Item##_Inner_##State,                                                       \
            GFC_Control_ComboBox_Combine_##Item##_Image_##State##_Dest,                                                \
            GFC_Control_ComboBox_Combine_##Item##_Image_##State##_Factor,                                              \
            GFC_Control_ComboBox_Combine_##Item##_Text_##State##_Dest,                                                 \
            GFC_Control_ComboBox_Combine_##Item##_Text_##State##_Factor,                                               \
            GFC_Control_ComboBox_Combine_##Item##_TextShadow_##State##_Dest,                                           \
            GFC_Control_ComboBox_Combine_##Item##_TextShadow_##State##_Factor                                          \
    }

} // namespace

// Fails only for a null combo. An item index out of range is accepted, which lets an editable box
// with no selection still get its background.
bool GComboBoxTextItemRenderer_Bitmap::PaintItem(int item, GComboBoxCtrl* combo, GDrawContext& context,
                                                 const GRect& rect, uint32_t flags, const GDrawPass& pass)
{
    if (!combo)
        return false;
    // Each later read of item data depends on this test: an invalid index has state 0, no own font
    // and no bitmap, and returns before the text.
    const bool valid = item >= 0 && item < combo->GetItemCount();
    const uint32_t itemState = valid ? combo->GetItemState(item) : 0;
    const bool disabled = !combo->IsEnabled() || (itemState & kGComboItemStateDisabled) != 0;
    const bool selected = (flags & kGComboItemSelected) != 0;
    const bool isEdit = (flags & kGComboItemEdit) != 0;
    // An edit item counts as a view item too; a row of the open list is one with neither flag set.
    const bool isView = (flags & (kGComboItemEdit | kGComboItemView)) != 0;
    ItemLook look;
    GCtrlBitmapSkin* skin = nullptr;
    if (isView) {
        // The colours know four states, the skins six, so the two indexes are worked out
        // separately. While the list of an enabled box is open, an unselected, hot item with no
        // disabled state takes colour entry 1 but skin entry 4.
        const int state = disabled ? 3 : selected ? 2 : combo->IsHot() ? 1 : 0;
        const ItemLookIds ids[4] = {THEME_COMBO_LOOK(ViewItem, Default), THEME_COMBO_LOOK(ViewItem, Rollover),
                                    THEME_COMBO_LOOK(ViewItem, Select), THEME_COMBO_LOOK(ViewItem, Disable)};
        ReadItemLook(combo, ids[state], look);
        const uint16_t view[6] = {THEME_COMBO_VIEWITEM_SKIN_IDS(THEME_ID_ELEMENT)};
        const uint16_t edit[6] = {THEME_COMBO_EDITITEM_SKIN_IDS(THEME_ID_ELEMENT)};
        skin = SkinOf(combo, (isEdit ? edit : view)[GComboBoxCtrlRenderer_Bitmap::ViewSkinState(combo, selected)]);
    } else {
        // Disabled adds 2 and selected adds 1, so a disabled, selected row gives 3. The colour and
        // skin tables below must both keep the order Default, Select, Disable, DisableSelect.
        const int state = (disabled ? 2 : 0) + (selected ? 1 : 0);
        const ItemLookIds ids[4] = {THEME_COMBO_LOOK(PopupItem, Default), THEME_COMBO_LOOK(PopupItem, Select),
                                    THEME_COMBO_LOOK(PopupItem, Disable), THEME_COMBO_LOOK(PopupItem, DisableSelect)};
        ReadItemLook(combo, ids[state], look);
        const uint16_t popup[4] = {GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_PopupItem_Default,
                                   GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_PopupItem_Select,
                                   GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_PopupItem_Disable,
                                   GFC_CtrlTheme_Bitmap_Control_ComboBox_Skin_PopupItem_DisableSelect};
        skin = SkinOf(combo, popup[state]);
    }
    // A font set on the item itself wins over the style's font for the selected or default state.
    const GFont* own = valid ? combo->GetItemFont(item) : nullptr;
    const GFont* font =
        own ? own : FontOf(combo, selected ? GFC_Control_ComboBox_Font_Select : GFC_Control_ComboBox_Font_Default);
    // The inner colour is used only when the state has no skin; the two are not layered.
    if (skin)
        skin->Draw(combo, context, rect, pass, nullptr);
    else
        GCtrlRenderer_Bitmap::FillWith(context, rect, look.inner, look.innerCombine);
    GRectMargin content;
    combo->GetPropertyMargin(isView ? GFC_Control_ComboBox_Size_ViewItem_ContentMargin
                                    : GFC_Control_ComboBox_Size_PopupItem_ContentMargin,
                             content);
    const GRect contentRect = InsetRect(rect, content);
    // The picture's column: its margins and its size (the style's, each unset side the bitmap's); an item whose state
    // keeps the column has the style's picture width (or the column's) without margins, picture or not.
    GBitmap* bitmap = valid ? combo->GetItemBitmap(item) : nullptr;
    // Width taken from the left of the content before the text starts; it stays 0 for an item with
    // neither a picture nor a kept column.
    int column = 0;
    if (itemState & kGComboItemStateImageColumn) {
        GSize size{0, 0};
        combo->GetPropertySize(GFC_Control_ComboBox_Size_Image, size);
        int32_t columnWidth = 0;
        combo->GetPropertyInt(GFC_Control_ComboBox_Size_ImageColumn, columnWidth);
        // The margins are left out of the width here, yet the left margin still shifts the picture
        // below. With no style width and a column width of 24, the text moves by 24 even if the
        // item has no bitmap.
        column = size.width ? size.width : columnWidth;
        GRectMargin imageMargin;
        combo->GetPropertyMargin(GFC_Control_ComboBox_Size_ImageMargin, imageMargin);
        if (bitmap) {
            // Each side falls back on its own: a style size of 0 by 12 with a 16 by 16 bitmap
            // draws 16 by 12.
            const GSize drawn{size.width ? size.width : bitmap->GetWidth(),
                              size.height ? size.height : bitmap->GetHeight()};
            DrawItemPictureCentred(context, bitmap, contentRect.left + imageMargin.left, contentRect.top,
                                   contentRect.bottom, drawn, look, look.imageDest, GFC_BFX_FILTER_BILINEAR);
        }
    } else if (bitmap) {
        GRectMargin imageMargin;
        // An edit item takes the margin meant for pictures beside text even if its own text is
        // empty, since the edit field shows text next to the picture.
        const bool hasText = combo->GetItemText(item).GetLength() > 0;
        combo->GetPropertyMargin(hasText || isEdit ? GFC_Control_ComboBox_Size_ImageMargin
                                                   : GFC_Control_ComboBox_Size_ImageNoTextMargin,
                                 imageMargin);
        GSize size{0, 0};
        combo->GetPropertySize(GFC_Control_ComboBox_Size_Image, size);
        size = GSize{size.width ? size.width : bitmap->GetWidth(), size.height ? size.height : bitmap->GetHeight()};
        // Margins of 2 and 4 around a picture 16 wide give a column of 22.
        column = imageMargin.left + imageMargin.right + size.width;
        DrawItemPictureCentred(context, bitmap, contentRect.left + imageMargin.left, contentRect.top,
                               contentRect.bottom, size, look, look.imageDest, GFC_BFX_FILTER_BILINEAR);
    }
    // The edit field draws the edit item's text.
    if (isEdit || !valid)
        return true;
    GRectMargin textMargin;
    combo->GetPropertyMargin(GFC_Control_ComboBox_Size_TextMargin, textMargin);
    GRect textRect = contentRect;
    // The column can come straight from style values, so the sum saturates instead of wrapping
    // round. A content left of 3 and a column of 22 put the text at 25, before the text margin is
    // taken off.
    textRect.left = GSaturatedAdd(textRect.left, column);
    DrawItemText(context, combo->GetItemText(item), font, InsetRect(textRect, textMargin), ItemTextFormat(0x2002),
                 look);
    return true;
}
