// The bitmap theme's menu-bar renderer.

#include "client/theme/renderers/GMenuBarCtrlRenderer_Bitmap.h"

#include "client/theme/language/ThemeIds.h"
#include "client/theme/renderers/GMenuBarCtrlSeparatorItemRenderer_Bitmap.h"
#include "client/theme/renderers/GMenuBarCtrlTextItemRenderer_Bitmap.h"
#include "client/theme/renderers/RendererParts.h"

#include <gfc/GInputBinding.h>

// Paints the inner background of a menu bar and installs the bar's parts into the theme.
// MenuBarInnerSkin decides for both Paint and GetRegion whether there is anything to do and which
// skin applies. With a skin the whole bar is drawn by it; without one, Paint fills only the strips
// around the item area. Install passes the renderers, style ids and key bindings to
// InstallMenuParts.
THEME_IMPLEMENT_CLASS(GMenuBarCtrlRenderer_Bitmap, GCtrlRenderer_Bitmap)

namespace {

GMenuBarCtrl* AsMenuBar(GCtrl* control)
{
    return control ? static_cast<GMenuBarCtrl*>(control->CastToClass(GMenuBarCtrl::StaticType()->classId)) : nullptr;
}

// Null has two meanings that skip tells apart: with skip true nothing is to be painted, with skip
// false the bar merely has no skin for its state and Paint uses a plain fill.
GCtrlBitmapSkin* MenuBarInnerSkin(GCtrl* control, bool& skip)
{
    GMenuBarCtrl* bar = AsMenuBar(control);
    // The two bits under 0xC are compared as one value, so the fill is left out only on an exact
    // match. The null test stands first because the flags are read through bar.
    skip = !bar || (bar->GetMenuFlags() & 0xC) == GFC_CF_MENUBAR_NOINNERFILL;
    if (skip)
        return nullptr;
    const uint64_t flags = control->GetCtrlFlags();
    // The state is the index into ids, so the two must keep the same order: active and disabled
    // gives 1, inactive and enabled 2, inactive and disabled 3.
    const int state = ((flags & GFC_CF_WINDOWACTIVE) ? 0 : 2) + ((flags & GFC_CF_DISABLED) ? 1 : 0);
    const uint16_t ids[4] = {GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_Inner_Default,
                             GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_Inner_Disable,
                             GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_Inner_Winoff,
                             GFC_CtrlTheme_Bitmap_Control_MenuBar_Skin_Inner_WinoffDisable};
    return SkinOf(control, ids[state]);
}

} // namespace

bool GMenuBarCtrlRenderer_Bitmap::Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass)
{
    bool skip = false;
    GCtrlBitmapSkin* skin = MenuBarInnerSkin(control, skip);
    // Passing this test also proves that the control is a menu bar, which the unchecked AsMenuBar
    // call below relies on.
    if (skip)
        return true;
    if (skin) {
        skin->Draw(control, context, LocalRect(control), pass, nullptr);
        return true;
    }
    // Starting values for the plain fill, set before the getters so that the style's values can
    // replace them.
    GColor color = 0x808080;
    GColorCombine combine{1, 0};
    control->GetPropertyColor(GFC_Control_MenuBar_Color_Inner_Default, color);
    control->GetPropertyCombine(GFC_Control_MenuBar_Combine_Inner_Default, combine);
    const GRect a = AsMenuBar(control)->GetItemAreaRect();
    const int W = control->GetWidth() - 1;
    // The four strips surround the item area without overlapping, so a blending fill touches no
    // pixel twice. For a 200 by 30 bar with items at 4 to 195 across and 3 to 26 down, they are
    // rows 0 to 2, rows 27 to 29, and columns 0 to 3 and 196 to 199 between them.
    const GRect strips[4] = {{0, 0, W, a.top - 1},
                             {0, a.bottom + 1, W, control->GetHeight() - 1},
                             {0, a.top, a.left - 1, a.bottom},
                             {a.right + 1, a.top, W, a.bottom}};
    FillStrips(context, strips, area, color, combine);
    return true;
}

bool GMenuBarCtrlRenderer_Bitmap::GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control)
{
    bool skip = false;
    // Only a skin adds to the region here; a skipped or plainly filled bar leaves regions
    // untouched and still returns true.
    if (GCtrlBitmapSkin* skin = MenuBarInnerSkin(control, skip))
        return skin->GetRegion(control, regions, backCapsMode, LocalRect(control));
    return true;
}

bool GMenuBarCtrlRenderer_Bitmap::Install(GPropertyInterface* theme, int)
{
    const uint16_t key = GFC_Input_Keyboard_Message_OnKeyDown;
    // The code 0xFF0D appears twice, once for Execute and once for DropDown, so one key message
    // can match two bindings.
    const GInputBinding::Entry entries[] = {
        {key, 0xFF0D, 0, 0, GFC_Control_MenuBar_Binding_Execute},
        {key, 0xFF1B, 0, 0, GFC_Control_MenuBar_Binding_Cancel},
        {key, 0xFF0D, 0, 0, GFC_Control_MenuBar_Binding_DropDown},
        {key, 0xFF54, 0, 0, GFC_Control_MenuBar_Binding_DropDown},
        {key, 0xFF52, 0, 0, GFC_Control_MenuBar_Binding_DropDown},
    };
    // Filled by position, so the ids must stay in the order of MenuInstall's fields.
    const MenuInstall ids{GFC_Control_DefaultMenuBar_Style,
                          GFC_CtrlTheme_Bitmap_Control_MenuBar_Renderer_Control,
                          GFC_CtrlTheme_Bitmap_Control_MenuBar_Renderer_SeparatorItem,
                          GFC_CtrlTheme_Bitmap_Control_MenuBar_Renderer_TextItem,
                          GFC_CtrlTheme_Bitmap_Control_MenuBar_Child_Table,
                          GFC_CtrlTheme_Bitmap_Control_MenuBar_Child_Border,
                          GFC_Control_MenuBar_Bindings};
    // Both item renderers are created anew for each call, and either can arrive as null because
    // the allocation does not throw. The entry count is computed from the array, so a new binding
    // needs no other change.
    return InstallMenuParts(theme, ids, this, new (std::nothrow) GMenuBarCtrlSeparatorItemRenderer_Bitmap(),
                            new (std::nothrow) GMenuBarCtrlTextItemRenderer_Bitmap(), entries,
                            static_cast<int>(sizeof entries / sizeof entries[0]));
}
