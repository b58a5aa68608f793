#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"

namespace {

// Puts a declaration at the head of the kit's list; the kit numbers the list from its far end, so ids
// follow the order of these definitions.
bool PushClientDeclaration(GPropertyIdDecl& kDecl)
{
    kDecl.next = GPropertyIdDecl::ListHead();
    GPropertyIdDecl::ListHead() = &kDecl;
    return true;
}

} // namespace

// One function pushes all of them, so their order does not hang on the order of static initialisers.
#define KVUI_DEFINE_CLIENT_ID(name) GPropertyIdDecl name = {0, "v", nullptr, #name, nullptr};
KVUI_CLIENT_IDS(KVUI_DEFINE_CLIENT_ID)
#undef KVUI_DEFINE_CLIENT_ID

#define KVUI_DEFINE_THEME_ID(name, signature) \
    GPropertyIdDecl GFC_Control_Theme_##name = {0, signature, "GFC_Control_Theme", #name, nullptr};
KVUI_THEME_IDS(KVUI_DEFINE_THEME_ID)
#undef KVUI_DEFINE_THEME_ID

GPropertyIdDecl SF_GTML_Link = {0, "p<c GTMLLinkObject>", nullptr, "SF_GTML_Link", nullptr};

namespace {

bool PushAllClientDeclarations()
{
#define KVUI_PUSH_CLIENT_ID(name) PushClientDeclaration(name);
    KVUI_CLIENT_IDS(KVUI_PUSH_CLIENT_ID)
#undef KVUI_PUSH_CLIENT_ID
#define KVUI_PUSH_THEME_ID(name, signature) PushClientDeclaration(GFC_Control_Theme_##name);
    KVUI_THEME_IDS(KVUI_PUSH_THEME_ID)
#undef KVUI_PUSH_THEME_ID
    PushClientDeclaration(SF_GTML_Link);
    return true;
}

const bool g_bClientDeclarationsPushed = PushAllClientDeclarations();

} // namespace

// Keeps this file's static initialiser in a program that links the library but names none of its ids.
bool KvUI_ClientDeclarationsPushed()
{
    return g_bClientDeclarationsPushed;
}
