// The bitmap theme's menu separator.

#include "client/theme/renderers/GMenuSeparatorItemRenderer_Bitmap.h"

#include "client/theme/renderers/RendererParts.h"

THEME_IMPLEMENT_CLASS(GMenuSeparatorItemRenderer_Bitmap, GMenuSeparatorItemRenderer)

bool GMenuSeparatorItemRenderer_Bitmap::PaintItem(GMenuItem* item, GCtrl* menu, GDrawContext& context,
                                                  const GRect& rect, uint32_t flags, const GDrawPass& pass)
{
    if (!item || !menu)
        return false;
    const bool disabled = item->IsDisabled() || !menu->IsEnabled();
    if (DrawSkinIfAny(SkinOf(menu, disabled ? GFC_CtrlTheme_Bitmap_Control_Menu_Skin_SeparatorItem_Disable
                                            : GFC_CtrlTheme_Bitmap_Control_Menu_Skin_SeparatorItem_Default),
                      menu, context, rect, pass))
        return true;
    return GMenuSeparatorItemRenderer::PaintItem(item, menu, context, rect, flags, pass);
}
