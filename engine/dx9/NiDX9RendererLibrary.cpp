/*
 * Starts and stops the renderer's library-wide objects through two hooks handed to the engine.
 * Start-up has two halves: the display formats, object pools and coordinate generators are set up
 * on every call, while the converters, registries and shader program creators are made only when
 * g_bLibraryStarted is still false. Shutdown undoes both halves, the guarded one first, and gives
 * up Direct3D last.
 */
#include "engine/dx9/NiDX9RendererLibrary.h"

#include "engine/dx9/NiD3DController.h"
#include "engine/dx9/NiD3DDefaultShader.h"
#include "engine/dx9/NiD3DProgramCreator.h"
#include "engine/dx9/NiD3DRenderPass.h"
#include "engine/dx9/NiD3DShaderConstantMap.h"
#include "engine/dx9/NiD3DShaderProgramFactory.h"
#include "engine/dx9/NiD3DShaderRegistry.h"
#include "engine/dx9/NiD3DStateGroup.h"
#include "engine/dx9/NiD3DTextureStage.h"
#include "engine/dx9/NiD3DVertexConverters.h"
#include "engine/dx9/NiDX9AdapterCatalog.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/system/NiDebug.h"
#include "engine/system/NiEngine.h"

bool NiDX9RendererLibraryRegister()
{
    // The function-local static runs its initialiser once, so repeated calls add no second pair of
    // hooks and return the first result.
    static const bool s_bRegistered = NiAddLibraryHooks(&NiDX9RendererLibraryInit, &NiDX9RendererLibraryShutdown);
    return s_bRegistered;
}

namespace {

bool g_bLibraryStarted = false;
// The creators are owned here: the factory is given the pointers, and DestroyCreator deletes them.
NiD3DAsmProgramCreator* g_pkAsmCreator = nullptr;
NiD3DObjProgramCreator* g_pkObjCreator = nullptr;
NiD3DHLSLProgramCreator* g_pkHLSLCreator = nullptr;

template <class T> void DestroyCreator(T*& pkCreator)
{
    // Unregistering comes before the delete, so the factory is not left with a pointer to a dead
    // creator.
    NiD3DShaderProgramFactory::UnregisterProgramCreator(pkCreator);
    delete pkCreator;
    pkCreator = nullptr;
}

} // namespace

void NiDX9RendererLibraryInit()
{
    // The display formats are put back whenever they were let go with Direct3D.
    NiDX9AdapterCatalog::AddDisplayFormat(D3DFMT_A8R8G8B8);
    NiDX9AdapterCatalog::AddDisplayFormat(D3DFMT_X8R8G8B8);
    NiDX9AdapterCatalog::AddDisplayFormat(D3DFMT_A1R5G5B5);
    NiDX9AdapterCatalog::AddDisplayFormat(D3DFMT_X1R5G5B5);
    NiDX9AdapterCatalog::AddDisplayFormat(D3DFMT_R5G6B5);
    // Pools are made from state groups up to render passes; shutdown destroys them in the opposite
    // order.
    NiD3DStateGroup::CreatePools();
    NiD3DStageStateGroup::CreatePool();
    NiD3DStage::CreatePool();
    NiD3DRenderPass::CreatePool();
    NiD3DDefaultShader::InstallCoordinateGenerators();
    if (g_bLibraryStarted)
        return;
    g_bLibraryStarted = true;
    NiD3DVertexConverters::Initialize();
    if (!NiD3DShaderRegistry::CreateD3DShaderRegistry())
        NiDebugTrace("Failed to create shader factory!");
    NiD3DShaderProgramFactory::CreateCreatorRegistry();
    // One creator serves both the pixel and the vertex extension, so it is registered twice but
    // deleted once.
    g_pkAsmCreator = new NiD3DAsmProgramCreator;
    NiD3DShaderProgramFactory::RegisterProgramCreator("psh", g_pkAsmCreator);
    NiD3DShaderProgramFactory::RegisterProgramCreator("vsh", g_pkAsmCreator);
    g_pkObjCreator = new NiD3DObjProgramCreator;
    NiD3DShaderProgramFactory::RegisterProgramCreator("pso", g_pkObjCreator);
    NiD3DShaderProgramFactory::RegisterProgramCreator("vso", g_pkObjCreator);
    g_pkHLSLCreator = new NiD3DHLSLProgramCreator;
    NiD3DShaderProgramFactory::RegisterProgramCreator("hlsl", g_pkHLSLCreator);
    NiD3DShaderConstantMap::SetSCMExtraDataName("__WBT_SCMData");
    NiD3DShaderConstantMap::HoldTimeExtraDataName(true);
}

void NiDX9RendererLibraryShutdown()
{
    NiD3DDefaultShader::RemoveCoordinateGenerators();
    // Only the second half of start-up depends on the flag. The pools below are destroyed even
    // when it is false.
    if (g_bLibraryStarted) {
        g_bLibraryStarted = false;
        NiD3DShaderConstantMap::SetSCMExtraDataName(nullptr);
        NiD3DShaderConstantMap::HoldTimeExtraDataName(false);
        // The creators go while the creator registry still exists, since DestroyCreator has to
        // unregister them from it.
        DestroyCreator(g_pkHLSLCreator);
        DestroyCreator(g_pkObjCreator);
        DestroyCreator(g_pkAsmCreator);
        NiD3DProgramCreator::SetRenderer(nullptr);
        NiD3DShaderProgramFactory::DestroyCreatorRegistry();
        NiD3DShaderRegistry::DestroyD3DShaderRegistry();
        NiD3DController::ClearDetached();
        NiD3DVertexConverters::Shutdown();
    }
    // Passes first, then stages: destroying them gives their stages and groups back.
    NiD3DRenderPass::DestroyPool();
    NiD3DStage::DestroyPool();
    NiD3DStageStateGroup::DestroyPool();
    NiD3DStateGroup::DestroyPools();
    NiDX9Renderer::ReleaseDirect3D();
}

bool NiDX9RendererLibraryIsStarted()
{
    return g_bLibraryStarted;
}
