// The renderers' id declarations, pushed onto the kit's list before the kit starts.

#include "client/theme/renderers/RendererIds.h"

#define THEME_DEFINE_RENDERER_ID(name, signature) GPropertyIdDecl name = {0, signature, nullptr, #name, nullptr};
THEME_RENDERER_IDS(THEME_DEFINE_RENDERER_ID)
THEME_RANGE_EDIT_MENU_IDS(THEME_DEFINE_RENDERER_ID)
#undef THEME_DEFINE_RENDERER_ID

namespace {

bool PushRendererDeclarations()
{
    GPropertyIdDecl* const declarations[] = {
#define THEME_LIST_RENDERER_ID(name, signature) &name,
        THEME_RENDERER_IDS(THEME_LIST_RENDERER_ID)
        THEME_RANGE_EDIT_MENU_IDS(THEME_LIST_RENDERER_ID)
#undef THEME_LIST_RENDERER_ID
    };
    for (GPropertyIdDecl* declaration : declarations) {
        declaration->next = GPropertyIdDecl::ListHead();
        GPropertyIdDecl::ListHead() = declaration;
    }
    return true;
}
const bool g_bRendererDeclarationsPushed = PushRendererDeclarations();

} // namespace
