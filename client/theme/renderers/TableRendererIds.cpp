// The table family's id declarations, pushed onto the kit's list before the kit starts.

#include "client/theme/renderers/TableRendererIds.h"

#define X_ID(name, signature) GPropertyIdDecl name = {0, signature, nullptr, #name, nullptr};
THEME_TABLE_RENDERER_IDS
#undef X_ID

namespace {

bool PushTableRendererDeclarations()
{
    GPropertyIdDecl* const declarations[] = {
#define X_ID(name, signature) &name,
        THEME_TABLE_RENDERER_IDS
#undef X_ID
    };
    for (GPropertyIdDecl* declaration : declarations) {
        declaration->next = GPropertyIdDecl::ListHead();
        GPropertyIdDecl::ListHead() = declaration;
    }
    return true;
}
const bool g_bTableRendererDeclarationsPushed = PushTableRendererDeclarations();

#define THEME_TABLE_SKIN_ADDRESS(Table, Entry) &GFC_CtrlTheme_Bitmap_Control_Table_Skin_##Table##_##Entry,
const GPropertyIdDecl* const kTableSkins[5][32] = {
    {THEME_TABLE_SKIN_ENTRIES(THEME_TABLE_SKIN_ADDRESS, Row)},
    {THEME_TABLE_SKIN_ENTRIES(THEME_TABLE_SKIN_ADDRESS, Row_Alt)},
    {THEME_TABLE_SKIN_ENTRIES(THEME_TABLE_SKIN_ADDRESS, Col)},
    {THEME_TABLE_SKIN_ENTRIES(THEME_TABLE_SKIN_ADDRESS, Col_Alt)},
    {THEME_TABLE_SKIN_ENTRIES(THEME_TABLE_SKIN_ADDRESS, Cell)},
};
#undef THEME_TABLE_SKIN_ADDRESS

#define THEME_TREE_INDENT_ADDRESS(Shape, State) &GFC_CtrlTheme_Bitmap_Control_Tree_Skin_Indent_##Shape##_##State,
const GPropertyIdDecl* const kTreeIndentSkins[2][26] = {
    {THEME_TREE_INDENT_SHAPES(THEME_TREE_INDENT_ADDRESS, Default) THEME_TREE_INDENT_SHAPES(THEME_TREE_INDENT_ADDRESS, Select)},
    {THEME_TREE_INDENT_SHAPES(THEME_TREE_INDENT_ADDRESS, Disable)
         THEME_TREE_INDENT_SHAPES(THEME_TREE_INDENT_ADDRESS, DisableSelect)},
};
#undef THEME_TREE_INDENT_ADDRESS

} // namespace

uint16_t ThemeTableSkinId(int table, int entry)
{
    return table >= 0 && table < 5 && entry >= 0 && entry < 32 ? static_cast<uint16_t>(*kTableSkins[table][entry]) : 0;
}

uint16_t ThemeTreeIndentSkinId(int table, int entry)
{
    return table >= 0 && table < 2 && entry >= 0 && entry < 26 ? static_cast<uint16_t>(*kTreeIndentSkins[table][entry])
                                                               : 0;
}
