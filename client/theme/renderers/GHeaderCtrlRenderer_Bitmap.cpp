// The bitmap theme's header renderer.

#include "client/theme/renderers/GHeaderCtrlRenderer_Bitmap.h"

#include "client/theme/language/ThemeIds.h"
#include "client/theme/renderers/TableRendererIds.h"

#include <gfc/GHeaderCtrl.h>

// Registers the header's renderer and its two button templates in the theme; painting is inherited
// from the table renderer.
THEME_IMPLEMENT_CLASS(GHeaderCtrlRenderer_Bitmap, GTableCtrlRenderer_Bitmap)

bool GHeaderCtrlRenderer_Bitmap::Install(GPropertyInterface* theme, int)
{
    // A null theme counts as success with nothing installed.
    if (!theme)
        return true;
    GPropertyInterface* style = theme->GetStyle(GFC_Control_DefaultHeaderTable_Style);
    GPropertyMap& map = style ? style->Properties() : theme->Properties();
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Header_Renderer_Control, this);
    GRef<GHeaderButtonCtrl> button;
    button.Adopt(new GHeaderButtonCtrl());
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Header_Child_HButton, button.Get());
    // A second, separate button. Adopting it lets go of the first, which from here on lives
    // through the map's reference.
    button.Adopt(new GHeaderButtonCtrl());
    map.SetObject(GFC_CtrlTheme_Bitmap_Control_Header_Child_VButton, button.Get());
    return true;
}
