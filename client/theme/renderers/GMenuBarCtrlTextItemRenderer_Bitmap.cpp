// The bitmap theme's menu-bar item.

#include "client/theme/renderers/GMenuBarCtrlTextItemRenderer_Bitmap.h"

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererParts.h"

#include <gfc/GTextLayout.h>

#include <algorithm>

THEME_IMPLEMENT_CLASS(GMenuBarCtrlTextItemRenderer_Bitmap, GMenuTextItemRenderer)

namespace {

#define THEME_MENUBAR_LOOK(State, TextState)                                                                           \
    ItemLookIds                                                                                                        \
    {                                                                                                                  \
        GFC_Control_MenuBar_Color_Inner_##State, GFC_Control_MenuBar_Color_Image_##State,                              \
            GFC_Control_MenuBar_Color_Text_##TextState, GFC_Control_MenuBar_Color_TextShadow_##TextState,              \
            GFC_Control_MenuBar_Combine_Inner_##State, GFC_Control_MenuBar_Combine_Image_##State##_Dest,               \
            GFC_Control_MenuBar_Combine_Image_##State##_Factor, GFC_Control_MenuBar_Combine_Text_##State##_Dest,       \
            GFC_Control_MenuBar_Combine_Text_##State##_Factor, GFC_Control_MenuBar_Combine_TextShadow_##State##_Dest,  \
            GFC_Control_MenuBar_Combine_TextShadow_##State##_Factor                                                    \
    }

struct BarPicture
{
    int column = 0;
    GSize size{0, 0};
};

// The picture's column and size: Size_Image's width, else Size_ImageColumn raised to the bitmap's width;
// Size_Image's height, else the bitmap's.
BarPicture BarPictureOf(const GCtrl* bar, const GBitmap* bitmap)
{
    BarPicture out;
    if (!bitmap)
        return out;
    GSize image{0, 0};
    bar->GetPropertySize(GFC_Control_MenuBar_Size_Image, image);
    int32_t column = 0;
    bar->GetPropertyInt(GFC_Control_MenuBar_Size_ImageColumn, column);
    out.column = image.width ? image.width : std::max(column, bitmap->GetWidth());
    out.size = GSize{image.width ? image.width : bitmap->GetWidth(), image.height ? image.height : bitmap->GetHeight()};
    return out;
}

} // namespace

bool GMenuBarCtrlTextItemRenderer_Bitmap::GetItemSize(GSize& out, GMenuItem* item, GCtrl* bar)
{
    if (!item || !bar)
        return false;
    const GFont* normal = item->GetFont() ? item->GetFont() : FontOf(bar, GFC_Control_MenuBar_Font_Default);
    const GFont* select = item->GetFont() ? item->GetFont() : FontOf(bar, GFC_Control_MenuBar_Font_Select);
    GRectMargin margin;
    bar->GetPropertyMargin(GFC_Control_MenuBar_Size_ItemMargin, margin);
    GSize content{0, 0};
    const GString& text = item->GetText();
    const bool caption = text.GetLength() > 0;
    if (caption) {
        auto measure = [&](const GFont* font) {
            GTextLayout layout(text.GetBuffer(), static_cast<size_t>(text.GetLength()), font,
                               GRect{0, 0, 0x7FFFFFFE - 1, 0x7FFFFFFE - 1}, ItemTextFormat(0x2022) & ~0x13u);
            return layout.Measure();
        };
        content = measure(normal);
        if (select != normal) {
            const GSize other = measure(select);
            content = GSize{std::max(content.width, other.width), std::max(content.height, other.height)};
        }
        GRectMargin textMargin;
        bar->GetPropertyMargin(GFC_Control_MenuBar_Size_TextMargin, textMargin);
        content.width += textMargin.left + textMargin.right;
        content.height += textMargin.top + textMargin.bottom;
    }
    if (GBitmap* bitmap = item->GetBitmap(bar)) {
        int32_t itemSpace = 0;
        if (caption)
            bar->GetPropertyInt(GFC_Control_MenuBar_Size_ItemSpace, itemSpace);
        const BarPicture picture = BarPictureOf(bar, bitmap);
        content.width += itemSpace + picture.column;
        content.height = std::max(content.height, picture.size.height);
    }
    int32_t minimum = 0;
    bar->GetPropertyInt(GFC_Control_MenuBar_Size_ItemMinimumWidth, minimum);
    out = GSize{std::max(margin.left + margin.right + content.width, minimum),
                margin.top + margin.bottom + content.height};
    return true;
}

bool GMenuBarCtrlTextItemRenderer_Bitmap::PaintItem(GMenuItem* item, GCtrl* bar, GDrawContext& context,
                                                    const GRect& rect, uint32_t flags, const GDrawPass& pass)
{
    if (!item || !bar)
        return false;
    const bool disabled = item->IsDisabled() || !bar->IsEnabled();
    // A disabled control shows no highlighted or opened item; a disabled item keeps its highlight.
    if (!bar->IsEnabled())
        flags &= ~(kGMenuItemHighlighted | kGMenuItemOpened);
    const bool highlighted = (flags & kGMenuItemHighlighted) != 0, opened = (flags & kGMenuItemOpened) != 0;
    const int i = (highlighted || opened ? 1 : 0) + (disabled ? 2 : 0);
    int t = 0;
    if (!(bar->GetCtrlFlags() & GFC_CF_WINDOWACTIVE))
        t = (disabled ? 8 : 6) + (highlighted || opened ? 1 : 0);
    else if (item->IsKindOf(GSubMenuItem::StaticType()->classId))
        t = (opened ? 2 : highlighted ? 1 : 0) + (disabled ? 3 : 0);
    else if (disabled)
        t = highlighted ? 4 : 3;
    else
        t = opened ? 10 : highlighted ? 1 : 0;
    // The colour state's combines, inner and image colours; the text state's text and shadow colours.
    const ItemLookIds byColorState[4] = {THEME_MENUBAR_LOOK(Default, Default), THEME_MENUBAR_LOOK(Select, Default),
                                         THEME_MENUBAR_LOOK(Disable, Default),
                                         THEME_MENUBAR_LOOK(DisableSelect, Default)};
    const uint16_t texts[11] = {
        GFC_Control_MenuBar_Color_Text_Default,         GFC_Control_MenuBar_Color_Text_Rollover,
        GFC_Control_MenuBar_Color_Text_Select,          GFC_Control_MenuBar_Color_Text_Disable,
        GFC_Control_MenuBar_Color_Text_DisableRollover, GFC_Control_MenuBar_Color_Text_DisableSelect,
        GFC_Control_MenuBar_Color_Text_Winoff,          GFC_Control_MenuBar_Color_Text_WinoffRollover,
        GFC_Control_MenuBar_Color_Text_WinoffDisable,   GFC_Control_MenuBar_Color_Text_WinoffDisableRollover,
        GFC_Control_MenuBar_Color_Text_Nomenuselect};
    const uint16_t shadows[11] = {GFC_Control_MenuBar_Color_TextShadow_Default,
                                  GFC_Control_MenuBar_Color_TextShadow_Rollover,
                                  GFC_Control_MenuBar_Color_TextShadow_Select,
                                  GFC_Control_MenuBar_Color_TextShadow_Disable,
                                  GFC_Control_MenuBar_Color_TextShadow_DisableRollover,
                                  GFC_Control_MenuBar_Color_TextShadow_DisableSelect,
                                  GFC_Control_MenuBar_Color_TextShadow_Winoff,
                                  GFC_Control_MenuBar_Color_TextShadow_WinoffRollover,
                                  GFC_Control_MenuBar_Color_TextShadow_WinoffDisable,
                                  GFC_Control_MenuBar_Color_TextShadow_WinoffDisableRollover,
                                  GFC_Control_MenuBar_Color_TextShadow_Nomenuselect};
    ItemLookIds ids = byColorState[i];
    ids.text = texts[t];
    ids.shadow = shadows[t];
    ItemLook look;
    ReadItemLook(bar, ids, look);
    const GFont* font =
        FontOf(bar, highlighted || opened ? GFC_Control_MenuBar_Font_Select : GFC_Control_MenuBar_Font_Default);
    // The background: the GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_TextItem_ skin of the text state.
    const uint16_t skins[11] = {GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_TextItem_Default,
                                GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_TextItem_Rollover,
                                GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_TextItem_Select,
                                GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_TextItem_Disable,
                                GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_TextItem_DisableRollover,
                                GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_TextItem_DisableSelect,
                                GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_TextItem_Winoff,
                                GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_TextItem_WinoffRollover,
                                GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_TextItem_WinoffDisable,
                                GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_TextItem_WinoffDisableRollover,
                                GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_TextItem_Nomenuselect};
    if (!DrawSkinIfAny(SkinOf(bar, skins[t]), bar, context, rect, pass))
        GCtrlRenderer_Bitmap::FillWith(context, rect, look.inner, look.innerCombine);
    GRectMargin margin;
    bar->GetPropertyMargin(GFC_Control_MenuBar_Size_ItemMargin, margin);
    GRect content = InsetRect(rect, margin);
    GBitmap* bitmap = item->GetBitmap(bar);
    const BarPicture picture = BarPictureOf(bar, bitmap);
    if (bitmap) {
        GColorCombine dest = look.imageDest;
        item->GetImageCombine(dest);
        DrawItemPictureCentred(context, bitmap, content.left + (picture.column - picture.size.width) / 2, content.top,
                               content.bottom, picture.size, look, dest, 0);
    }
    if (item->GetText().GetLength() <= 0)
        return true;
    // The item space separates a picture from the caption, as the item's measure counts it.
    int32_t itemSpace = 0;
    if (bitmap)
        bar->GetPropertyInt(GFC_Control_MenuBar_Size_ItemSpace, itemSpace);
    content.left += picture.column + itemSpace;
    GRectMargin textMargin;
    bar->GetPropertyMargin(GFC_Control_MenuBar_Size_TextMargin, textMargin);
    const GRect textRect = InsetRect(content, textMargin);
    if (textRect.IsEmpty())
        return true;
    DrawItemText(context, item->GetText(), font, textRect, ItemTextFormat(0x2022), look);
    return true;
}
