// The bitmap theme's own id declarations, pushed onto the kit's list before the kit starts.

#include "client/theme/language/ThemeIds.h"

#define THEME_DEFINE_BITMAP_ID(name, signature) GPropertyIdDecl name = {0, signature, nullptr, #name, nullptr};
THEME_BITMAP_IDS(THEME_DEFINE_BITMAP_ID)
#undef THEME_DEFINE_BITMAP_ID

namespace {

// One function pushes all of them, so their order does not hang on the order of static initialisers; the kit
// numbers the list from its far end, so ids follow this order.
bool PushThemeDeclarations()
{
    GPropertyIdDecl* const declarations[] = {
#define THEME_LIST_BITMAP_ID(name, signature) &name,
        THEME_BITMAP_IDS(THEME_LIST_BITMAP_ID)
#undef THEME_LIST_BITMAP_ID
    };
    for (GPropertyIdDecl* declaration : declarations) {
        declaration->next = GPropertyIdDecl::ListHead();
        GPropertyIdDecl::ListHead() = declaration;
    }
    return true;
}
const bool g_bThemeDeclarationsPushed = PushThemeDeclarations();

GPropertyIdDecl* const kBorderSkins[6][6] = {
#define THEME_BORDER_ROW(side) \
    {&GFC_CtrlTheme_Bitmap_Control_Border_Skin_##side##_Default, &GFC_CtrlTheme_Bitmap_Control_Border_Skin_##side##_Disable, \
     &GFC_CtrlTheme_Bitmap_Control_Border_Skin_##side##_Inactive, \
     &GFC_CtrlTheme_Bitmap_Control_Border_Skin_##side##_InactiveDisable, \
     &GFC_CtrlTheme_Bitmap_Control_Border_Skin_##side##_Winoff, \
     &GFC_CtrlTheme_Bitmap_Control_Border_Skin_##side##_WinoffDisable}
    THEME_BORDER_ROW(Full), THEME_BORDER_ROW(Top),   THEME_BORDER_ROW(Bottom),
    THEME_BORDER_ROW(Left), THEME_BORDER_ROW(Right), THEME_BORDER_ROW(Indent),
#undef THEME_BORDER_ROW
};

} // namespace

uint16_t ThemeBorderSkinId(int side, int state)
{
    (void)g_bThemeDeclarationsPushed;
    if (side < 0 || side >= 6 || state < 0 || state >= 6)
        return 0;
    return *kBorderSkins[side][state];
}
