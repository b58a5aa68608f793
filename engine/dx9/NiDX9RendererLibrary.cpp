#include "engine/dx9/NiDX9RendererLibrary.h"

#include "engine/dx9/NiD3DController.h"
#include "engine/dx9/NiD3DRenderPass.h"
#include "engine/dx9/NiD3DStateGroup.h"
#include "engine/dx9/NiD3DTextureStage.h"
#include "engine/dx9/NiD3DVertexConverters.h"
#include "engine/dx9/NiDX9AdapterCatalog.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/system/NiEngine.h"

bool NiDX9RendererLibraryRegister()
{
    static const bool s_bRegistered = NiAddLibraryHooks(&NiDX9RendererLibraryInit, &NiDX9RendererLibraryShutdown);
    return s_bRegistered;
}

void NiDX9RendererLibraryInit()
{
    NiDX9AdapterCatalog::AddDisplayFormat(D3DFMT_A8R8G8B8);
    NiDX9AdapterCatalog::AddDisplayFormat(D3DFMT_X8R8G8B8);
    NiDX9AdapterCatalog::AddDisplayFormat(D3DFMT_A1R5G5B5);
    NiDX9AdapterCatalog::AddDisplayFormat(D3DFMT_X1R5G5B5);
    NiDX9AdapterCatalog::AddDisplayFormat(D3DFMT_R5G6B5);
    NiD3DStateGroup::CreatePools();
    NiD3DStageStateGroup::CreatePool();
    NiD3DStage::CreatePool();
    NiD3DRenderPass::CreatePool();
    NiD3DVertexConverters::Initialize();
}

void NiDX9RendererLibraryShutdown()
{
    // Passes first, then stages: destroying them gives their stages and groups back.
    NiD3DController::ClearDetached();
    NiD3DVertexConverters::Shutdown();
    NiD3DRenderPass::DestroyPool();
    NiD3DStage::DestroyPool();
    NiD3DStageStateGroup::DestroyPool();
    NiD3DStateGroup::DestroyPools();
    NiDX9Renderer::ReleaseDirect3D();
}
