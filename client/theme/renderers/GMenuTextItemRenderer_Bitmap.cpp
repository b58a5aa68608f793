// The bitmap theme's menu item.

#include "client/theme/renderers/GMenuTextItemRenderer_Bitmap.h"

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererParts.h"

#include <algorithm>

THEME_IMPLEMENT_CLASS(GMenuTextItemRenderer_Bitmap, GMenuTextItemRenderer)

namespace {

#define THEME_MENU_LOOK(State, Image)                                                                                  \
    ItemLookIds                                                                                                        \
    {                                                                                                                  \
        GFC_Control_Menu_Color_Inner_##State, GFC_Control_Menu_Color_##Image##_##State,                                \
            GFC_Control_Menu_Color_Text_##State, GFC_Control_Menu_Color_TextShadow_##State,                            \
            GFC_Control_Menu_Combine_Inner_##State, GFC_Control_Menu_Combine_##Image##_##State##_Dest,                 \
            GFC_Control_Menu_Combine_##Image##_##State##_Factor, GFC_Control_Menu_Combine_Text_##State##_Dest,         \
            GFC_Control_Menu_Combine_Text_##State##_Factor, GFC_Control_Menu_Combine_TextShadow_##State##_Dest,        \
            GFC_Control_Menu_Combine_TextShadow_##State##_Factor                                                       \
    }

template <class T> T* MenuItemAs(GMenuItem* item)
{
    return item ? static_cast<T*>(item->CastToClass(T::StaticType()->classId)) : nullptr;
}

int32_t MenuSize(const GCtrl* menu, uint16_t id)
{
    int32_t value = 0;
    menu->GetPropertyInt(id, value);
    return value;
}

} // namespace

bool GMenuTextItemRenderer_Bitmap::GetItemSize(GSize& out, GMenuItem* item, GCtrl* menu)
{
    if (!GMenuTextItemRenderer::GetItemSize(out, item, menu))
        return false;
    if (menu && menu->IsKindOf(GMenuCtrl::StaticType()->classId))
        out.height = std::max(out.height, MenuSize(menu, GFC_Control_Menu_Size_ItemHeight));
    return true;
}

bool GMenuTextItemRenderer_Bitmap::PaintItem(GMenuItem* item, GCtrl* menu, GDrawContext& context, const GRect& r,
                                             uint32_t flags, const GDrawPass& pass)
{
    if (!item || !menu)
        return false;
    const bool disabled = item->IsDisabled() || !menu->IsEnabled();
    // A disabled control shows no highlighted or opened item; a disabled item keeps its highlight.
    if (!menu->IsEnabled())
        flags &= ~(kGMenuItemHighlighted | kGMenuItemOpened);
    const bool highlighted = (flags & kGMenuItemHighlighted) != 0, opened = (flags & kGMenuItemOpened) != 0;
    const int s = disabled ? (highlighted ? 4 : 3) : highlighted ? 1 : opened ? 2 : 0;
    GMenuToggleItem* toggle = MenuItemAs<GMenuToggleItem>(item);
    const ItemLookIds plain[5] = {THEME_MENU_LOOK(Default, Image), THEME_MENU_LOOK(Select, Image),
                                  THEME_MENU_LOOK(InactiveSelect, Image), THEME_MENU_LOOK(Disable, Image),
                                  THEME_MENU_LOOK(DisableSelect, Image)};
    const ItemLookIds toggled[5] = {THEME_MENU_LOOK(Default, ToggleImage), THEME_MENU_LOOK(Select, ToggleImage),
                                    THEME_MENU_LOOK(InactiveSelect, ToggleImage), THEME_MENU_LOOK(Disable, ToggleImage),
                                    THEME_MENU_LOOK(DisableSelect, ToggleImage)};
    ItemLook look;
    ReadItemLook(menu, (toggle ? toggled : plain)[s], look);
    const GFont* font =
        FontOf(menu, highlighted || opened ? GFC_Control_Menu_Font_Select : GFC_Control_Menu_Font_Default);
    // The background: the GFC_CtrlTheme_Bitmap_Control_Menu_Skin_TextItem_ skin of the state.
    const uint16_t skins[5] = {GFC_CtrlTheme_Bitmap_Control_Menu_Skin_TextItem_Default,
                               GFC_CtrlTheme_Bitmap_Control_Menu_Skin_TextItem_Select,
                               GFC_CtrlTheme_Bitmap_Control_Menu_Skin_TextItem_Submenuselect,
                               GFC_CtrlTheme_Bitmap_Control_Menu_Skin_TextItem_Disable,
                               GFC_CtrlTheme_Bitmap_Control_Menu_Skin_TextItem_DisableSelect};
    if (!DrawSkinIfAny(SkinOf(menu, skins[s]), menu, context, r, pass))
        GCtrlRenderer_Bitmap::FillWith(context, r, look.inner, look.innerCombine);

    GSize imageSize{0, 0};
    menu->GetPropertySize(GFC_Control_Menu_Size_Image, imageSize);
    const int c = std::max(MenuSize(menu, GFC_Control_Menu_Size_ImageColumn), imageSize.width);
    const int space = MenuSize(menu, GFC_Control_Menu_Size_ImageSpace);
    bool picture = false;
    GBitmap* bitmap = item->GetBitmap(menu);
    if (bitmap && c > 0) {
        const GSize size{imageSize.width ? imageSize.width : bitmap->GetWidth(),
                         imageSize.height ? imageSize.height : bitmap->GetHeight()};
        GColorCombine dest = look.imageDest;
        item->GetImageCombine(dest);
        DrawItemPictureCentred(context, bitmap, r.left + (c - size.width) / 2, r.top, r.bottom, size, look, dest,
                               GFC_BFX_FILTER_BILINEAR);
        picture = true;
    } else if (toggle && c > 0) {
        const uint16_t marks[8] = {GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Check_Default,
                                   GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Check_Disable,
                                   GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Check_Toggle,
                                   GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Check_ToggleDisable,
                                   GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Radio_Default,
                                   GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Radio_Disable,
                                   GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Radio_Toggle,
                                   GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Radio_ToggleDisable};
        const int mark = (toggle->GetKind() == 1 ? 4 : 0) + (toggle->IsToggled() ? 2 : 0) + (disabled ? 1 : 0);
        picture =
            DrawSkinIfAny(SkinOf(menu, marks[mark]), menu, context, GRect{r.left, r.top, r.left + c, r.bottom}, pass);
    }
    const int arrowColumn = MenuSize(menu, GFC_Control_Menu_Size_ArrowColumn);
    const int arrowSpace = MenuSize(menu, GFC_Control_Menu_Size_ArrowSpace);
    GRectMargin textMargin;
    menu->GetPropertyMargin(GFC_Control_Menu_Size_TextMargin, textMargin);
    const GRect textRect =
        InsetRect(GRect{r.left + space + c, r.top, r.right - arrowSpace - arrowColumn, r.bottom}, textMargin);
    if (item->GetSecondText().GetLength() > 0)
        DrawItemText(context, item->GetSecondText(), font, textRect, ItemTextFormat(0x12), look);
    if (item->GetText().GetLength() > 0)
        DrawItemText(context, item->GetText(), font, textRect, ItemTextFormat(0x2002), look);
    (void)picture;
    if (!toggle && MenuItemAs<GSubMenuItem>(item)) {
        const uint16_t arrows[5] = {GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Arrow_Default,
                                    GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Arrow_Select,
                                    GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Arrow_Submenuselect,
                                    GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Arrow_Disable,
                                    GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Arrow_DisableSelect};
        DrawSkinIfAny(SkinOf(menu, arrows[s]), menu, context,
                      GRect{r.right - arrowColumn + 1, r.top, r.right, r.bottom}, pass);
    }
    return true;
}
