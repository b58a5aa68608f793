// The tab family's id declarations, pushed onto the kit's list before the kit starts.

#include "client/theme/renderers/TabRendererIds.h"

#define X_ID(name, signature) GPropertyIdDecl name = {0, signature, nullptr, #name, nullptr};
THEME_TAB_RENDERER_IDS
#undef X_ID

namespace {

bool PushTabRendererDeclarations()
{
    GPropertyIdDecl* const declarations[] = {
#define X_ID(name, signature) &name,
        THEME_TAB_RENDERER_IDS
#undef X_ID
    };
    for (GPropertyIdDecl* declaration : declarations) {
        declaration->next = GPropertyIdDecl::ListHead();
        GPropertyIdDecl::ListHead() = declaration;
    }
    return true;
}
const bool g_bTabRendererDeclarationsPushed = PushTabRendererDeclarations();

#define THEME_TAB_STYLE_ADDRESS(Side, Align, Entry) &GFC_CtrlTheme_Bitmap_Control_Tab_SkinStyle_##Side##_##Align##_##Entry,
const GPropertyIdDecl* const kTabStyles[4][72] = {
    {THEME_TAB_SIDE_STYLES(THEME_TAB_STYLE_ADDRESS, Top)},
    {THEME_TAB_SIDE_STYLES(THEME_TAB_STYLE_ADDRESS, Bottom)},
    {THEME_TAB_SIDE_STYLES(THEME_TAB_STYLE_ADDRESS, Left)},
    {THEME_TAB_SIDE_STYLES(THEME_TAB_STYLE_ADDRESS, Right)},
};
#undef THEME_TAB_STYLE_ADDRESS

#define THEME_TAB_SKIN_ADDRESS(Table, State) &GFC_CtrlTheme_Bitmap_Control_Tab_Skin_##Table##_##State,
const GPropertyIdDecl* const kTabItemSkins[3][40] = {
    {THEME_TAB_ITEM_STATES(THEME_TAB_SKIN_ADDRESS, Full)},
    {THEME_TAB_ITEM_STATES(THEME_TAB_SKIN_ADDRESS, BeginCut)},
    {THEME_TAB_ITEM_STATES(THEME_TAB_SKIN_ADDRESS, EndCut)},
};
#undef THEME_TAB_SKIN_ADDRESS

#define THEME_TAB_COLOR_ADDRESS(Part, State) &GFC_Control_Tab_Color_##Part##_##State,
const GPropertyIdDecl* const kTabTextColors[12] = {THEME_TAB_TEXT_STATES(THEME_TAB_COLOR_ADDRESS, Text)};
const GPropertyIdDecl* const kTabShadowColors[12] = {THEME_TAB_TEXT_STATES(THEME_TAB_COLOR_ADDRESS, TextShadow)};
#undef THEME_TAB_COLOR_ADDRESS

#define THEME_TAB_SIDE_ADDRESSES(Side) \
    {&GFC_Control_Tab_Size_##Side##_Baseline, &GFC_Control_Tab_Size_##Side##_BaselineExtent, \
     &GFC_Control_Tab_Size_##Side##_FrameExtent, &GFC_Control_Tab_Size_##Side##_FocusMargin}
const GPropertyIdDecl* const kTabSideSizes[4][4] = {THEME_TAB_SIDE_ADDRESSES(Top), THEME_TAB_SIDE_ADDRESSES(Bottom),
                                                    THEME_TAB_SIDE_ADDRESSES(Left), THEME_TAB_SIDE_ADDRESSES(Right)};
#undef THEME_TAB_SIDE_ADDRESSES

} // namespace

uint16_t ThemeTabStyleId(int side, int entry)
{
    return side >= 0 && side < 4 && entry >= 0 && entry < 72 ? static_cast<uint16_t>(*kTabStyles[side][entry]) : 0;
}

uint16_t ThemeTabItemSkinId(int table, int entry)
{
    return table >= 0 && table < 3 && entry >= 0 && entry < 40 ? static_cast<uint16_t>(*kTabItemSkins[table][entry])
                                                               : 0;
}

uint16_t ThemeTabTextColorId(int entry)
{
    return entry >= 0 && entry < 12 ? static_cast<uint16_t>(*kTabTextColors[entry]) : 0;
}

uint16_t ThemeTabTextShadowColorId(int entry)
{
    return entry >= 0 && entry < 12 ? static_cast<uint16_t>(*kTabShadowColors[entry]) : 0;
}

uint16_t ThemeTabSideSizeId(int side, int which)
{
    return side >= 0 && side < 4 && which >= 0 && which < 4 ? static_cast<uint16_t>(*kTabSideSizes[side][which]) : 0;
}
