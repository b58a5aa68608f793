// The bitmap theme's menu-bar separator.

#include "client/theme/renderers/GMenuBarCtrlSeparatorItemRenderer_Bitmap.h"

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/RendererParts.h"

THEME_IMPLEMENT_CLASS(GMenuBarCtrlSeparatorItemRenderer_Bitmap, GMenuSeparatorItemRenderer)

bool GMenuBarCtrlSeparatorItemRenderer_Bitmap::GetItemSize(GSize& out, GMenuItem*, GCtrl* menu)
{
    if (!menu)
        return false;
    int32_t width = 2, height = 2;
    menu->GetPropertyInt(GFC_Control_MenuBar_Size_ItemMinimumWidth, width);
    menu->GetPropertyInt(GFC_Control_MenuBar_Size_Separator, height);
    out = GSize{width, height};
    return true;
}

bool GMenuBarCtrlSeparatorItemRenderer_Bitmap::PaintItem(GMenuItem* item, GCtrl* menu, GDrawContext& context,
                                                         const GRect& rect, uint32_t, const GDrawPass& pass)
{
    if (!item || !menu)
        return false;
    const bool disabled = item->IsDisabled() || !menu->IsEnabled();
    GCtrlBitmapSkin* skin =
        disabled ? SkinOf(menu, GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_SeparatorItem_Disable) : nullptr;
    if (!skin)
        skin = SkinOf(menu, GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_SeparatorItem_Default);
    if (DrawSkinIfAny(skin, menu, context, rect, pass))
        return true;
    GColor inner = 0x808080, line = 0, shadow = 0;
    menu->GetPropertyColor(GFC_Control_MenuBar_Color_Inner_Default, inner);
    menu->GetPropertyColor(GFC_Control_MenuBar_Color_Separator, line);
    menu->GetPropertyColor(GFC_Control_MenuBar_Color_SeparatorShadow, shadow);
    GCtrlRenderer_Bitmap::FillWith(context, rect, inner, GColorCombine{1, 0});
    const int height = rect.bottom - rect.top + 1;
    const int y = rect.top + height / 2;
    context.PushEffect(GFx_Line);
    context.GetLineFx().color = line;
    context.GetLineFx().pattern = -1;
    context.DrawRect(GRect{rect.left, y, rect.right, y});
    if (height > 1) {
        context.GetLineFx().color = shadow;
        context.DrawRect(GRect{rect.left, y + 1, rect.right, y + 1});
    }
    context.PopEffect(GFx_Line);
    return true;
}
