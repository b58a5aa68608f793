#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"

namespace {

bool PushClientId(GPropertyIdDecl& kDecl)
{
    kDecl.next = GPropertyIdDecl::ListHead();
    GPropertyIdDecl::ListHead() = &kDecl;
    return true;
}

} // namespace

#define KVUI_DEFINE_CLIENT_ID(space, name) \
    GPropertyIdDecl space##_##name = {0, "v", #space, #name, nullptr}; \
    static const bool g_b##space##_##name##Pushed = PushClientId(space##_##name);
KVUI_CLIENT_IDS(KVUI_DEFINE_CLIENT_ID)
#undef KVUI_DEFINE_CLIENT_ID
