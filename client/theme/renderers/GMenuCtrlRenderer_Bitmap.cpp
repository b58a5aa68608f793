// The bitmap theme's pop-up menu renderer.

#include "client/theme/renderers/GMenuCtrlRenderer_Bitmap.h"

#include "client/theme/language/ThemeIds.h"
#include "client/theme/renderers/GMenuSeparatorItemRenderer_Bitmap.h"
#include "client/theme/renderers/GMenuTextItemRenderer_Bitmap.h"
#include "client/theme/renderers/RendererParts.h"

#include <gfc/GInputBinding.h>

THEME_IMPLEMENT_CLASS(GMenuCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

namespace {

GMenuCtrl* AsMenu(GCtrl* control)
{
    return control ? static_cast<GMenuCtrl*>(control->CastToClass(GMenuCtrl::StaticType()->classId)) : nullptr;
}

// The menu's inner skin of its state, or null (also with GFC_CF_MENU_NOINNERFILL, which sets skip).
GCtrlBitmapSkin* MenuInnerSkin(GCtrl* control, bool& skip)
{
    GMenuCtrl* menu = AsMenu(control);
    skip = !menu || (menu->GetMenuFlags() & 0xC) == GFC_CF_MENU_NOINNERFILL;
    if (skip)
        return nullptr;
    const uint64_t flags = control->GetCtrlFlags();
    const int state = ((flags & GFC_CF_WINDOWACTIVE) ? 0 : 2) + ((flags & GFC_CF_DISABLED) ? 1 : 0);
    const uint16_t ids[4] = {GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Inner_Default,
                             GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Inner_Disable,
                             GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Inner_Inactive,
                             GFC_CtrlTheme_Bitmap_Control_Menu_Skin_Inner_InactiveDisable};
    return SkinOf(control, ids[state]);
}

} // namespace

bool GMenuCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass)
{
    bool skip = false;
    GCtrlBitmapSkin* skin = MenuInnerSkin(control, skip);
    if (skip)
        return true;
    if (skin) {
        skin->Draw(control, context, LocalRect(control), pass, nullptr);
        return true;
    }
    GColor color = 0x808080;
    GColorCombine combine{1, 0};
    GRectMargin m;
    control->GetPropertyColor(GFC_Control_Menu_Color_Inner_Default, color);
    control->GetPropertyCombine(GFC_Control_Menu_Combine_Inner_Default, combine);
    control->GetPropertyMargin(GFC_Control_Menu_Size_Margin, m);
    const int W = control->GetWidth() - 1, H = control->GetHeight();
    const GRect strips[4] = {{0, 0, W, m.top - 1},
                             {0, H - m.bottom, W, H - 1},
                             {0, m.top, m.left - 1, H - 1 - m.bottom},
                             {W - m.right + 1, m.top, W, H - 1 - m.bottom}};
    FillStrips(context, strips, area, color, combine);
    return true;
}

bool GMenuCtrlRenderer_Bitmap::GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control)
{
    bool skip = false;
    if (GCtrlBitmapSkin* skin = MenuInnerSkin(control, skip))
        return skin->GetRegion(control, regions, backCapsMode, LocalRect(control));
    return true;
}

bool GMenuCtrlRenderer_Bitmap::Install(GPropertyInterface* theme, int)
{
    const uint16_t key = GFC_Input_Keyboard_Message_OnKeyDown;
    const GInputBinding::Entry entries[] = {
        {key, 0xFF0D, 0, 0, GFC_Control_Menu_Binding_Execute},
        {key, 0xFF1B, 0, 0, GFC_Control_Menu_Binding_Cancel},
        {key, 0xFF51, 0, 0, GFC_Control_Menu_Binding_SelectItemLeft},
        {key, 0xFF53, 0, 0, GFC_Control_Menu_Binding_SelectItemRight},
        {key, 0xFF52, 0, 0, GFC_Control_Menu_Binding_SelectItemUp},
        {key, 0xFF54, 0, 0, GFC_Control_Menu_Binding_SelectItemDown},
        {key, 0xFF50, 0, 0, GFC_Control_Menu_Binding_SelectItemHome},
        {key, 0xFF57, 0, 0, GFC_Control_Menu_Binding_SelectItemEnd},
    };
    const MenuInstall ids{GFC_Control_DefaultMenu_Style,
                          GFC_CtrlTheme_Bitmap_Control_Menu_Renderer_Control,
                          GFC_CtrlTheme_Bitmap_Control_Menu_Renderer_SeparatorItem,
                          GFC_CtrlTheme_Bitmap_Control_Menu_Renderer_TextItem,
                          GFC_CtrlTheme_Bitmap_Control_Menu_Child_Table,
                          GFC_CtrlTheme_Bitmap_Control_Menu_Child_Border,
                          GFC_Control_Menu_Bindings};
    return InstallMenuParts(theme, ids, this, new (std::nothrow) GMenuSeparatorItemRenderer_Bitmap(),
                            new (std::nothrow) GMenuTextItemRenderer_Bitmap(), entries,
                            static_cast<int>(sizeof entries / sizeof entries[0]));
}
