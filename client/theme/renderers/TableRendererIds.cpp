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

#define THEME_TABLE_ADDRESS(name) &name,
const GPropertyIdDecl* const kTableSkins[160] = {THEME_TABLE_SKIN_LIST(THEME_TABLE_ADDRESS)};
const GPropertyIdDecl* const kTreeIndentSkins[52] = {THEME_TREE_INDENT_SKIN_LIST(THEME_TABLE_ADDRESS)};
#undef THEME_TABLE_ADDRESS

} // namespace

uint16_t ThemeTableSkinId(int table, int entry)
{
    return table >= 0 && table < 5 && entry >= 0 && entry < 32 ? static_cast<uint16_t>(*kTableSkins[table * 32 + entry])
                                                               : 0;
}

uint16_t ThemeTreeIndentSkinId(int table, int entry)
{
    return table >= 0 && table < 2 && entry >= 0 && entry < 26
               ? static_cast<uint16_t>(*kTreeIndentSkins[table * 26 + entry])
               : 0;
}
