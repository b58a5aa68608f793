// The frame and button renderers' id declarations, pushed onto the kit's list before the kit starts.

#include "client/theme/renderers/FrameRendererIds.h"

#define THEME_DEFINE_FRAME_RENDERER_ID(name, signature) GPropertyIdDecl name = {0, signature, nullptr, #name, nullptr};
THEME_FRAME_RENDERER_IDS(THEME_DEFINE_FRAME_RENDERER_ID)
#undef THEME_DEFINE_FRAME_RENDERER_ID

namespace {

bool PushFrameRendererDeclarations()
{
    GPropertyIdDecl* const declarations[] = {
#define THEME_LIST_FRAME_RENDERER_ID(name, signature) &name,
        THEME_FRAME_RENDERER_IDS(THEME_LIST_FRAME_RENDERER_ID)
#undef THEME_LIST_FRAME_RENDERER_ID
    };
    for (GPropertyIdDecl* declaration : declarations) {
        declaration->next = GPropertyIdDecl::ListHead();
        GPropertyIdDecl::ListHead() = declaration;
    }
    return true;
}
const bool g_bFrameRendererDeclarationsPushed = PushFrameRendererDeclarations();

} // namespace
