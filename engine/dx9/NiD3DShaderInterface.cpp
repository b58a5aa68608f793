/*
 * Supplies the neutral base behaviour of a shader and the one place where a renderer is tied to
 * the static parts of the shader system. Each shader object holds its own device reference and
 * render-state cache pointer, both set through SetRenderer. Separately, BindRenderer hands one
 * renderer and its cache to the pass, stage, state group, program creator and registry layers, and
 * UnbindRenderer takes them back. The draw steps do no work here, so a derived shader overrides
 * just the ones it needs.
 */
#include "engine/dx9/NiD3DShaderInterface.h"

#include "engine/dx9/NiD3DProgramCreator.h"
#include "engine/dx9/NiD3DRenderPass.h"
#include "engine/dx9/NiD3DShaderProgramFactory.h"
#include "engine/dx9/NiD3DShaderRegistry.h"
#include "engine/dx9/NiD3DStateGroup.h"
#include "engine/dx9/NiD3DTextureStage.h"
#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/system/NiDebug.h"

NI_DEFINE_CLASS(NiD3DShaderInterface, NiShader)

NiD3DRenderStateCache* NiD3DShaderInterface::ms_pkRenderState = nullptr;

NiD3DShaderInterface::NiD3DShaderInterface()
    : m_pkD3DDevice(nullptr), m_pkRenderer(nullptr), m_pkRenderState(nullptr), m_bInitialized(false),
      m_bDefaultImplementation(false)
{
}

NiD3DShaderInterface::~NiD3DShaderInterface()
{
    // Passing null gives back the device reference taken in SetRenderer; the renderer and its
    // cache are not owned and are just forgotten.
    SetRenderer(nullptr);
}

bool NiD3DShaderInterface::SetupGeometry(NiGeometry*)
{
    // Accepts any geometry, since the base has nothing to prepare for it.
    return true;
}

bool NiD3DShaderInterface::Initialize(NiDX9Renderer* pkRenderer)
{
    // A null renderer is accepted too: the object then counts as initialized but has no device and
    // no state cache.
    SetRenderer(pkRenderer);
    m_bInitialized = true;
    return true;
}

void NiD3DShaderInterface::SetRenderer(NiDX9Renderer* pkRenderer)
{
    m_pkRenderer = pkRenderer;
    IDirect3DDevice9* pkDevice = pkRenderer ? pkRenderer->GetD3DDevice() : nullptr;
    // The new reference is taken before the old one is released. When both are the same device,
    // its count therefore cannot reach zero between the two steps.
    if (pkDevice)
        pkDevice->AddRef();
    if (m_pkD3DDevice)
        m_pkD3DDevice->Release();
    m_pkD3DDevice = pkDevice;
    m_pkRenderState = pkRenderer ? pkRenderer->GetRenderState() : nullptr;
}

unsigned int NiD3DShaderInterface::PreDrawGeometry(NiGeometry*, NiSkinInstance*, NiDX9GeometryBufferSet*,
                                                   const NiPropertyState*, const NiDynamicEffectState*,
                                                   const NiTransform&, const NiBoundSphere&)
{
    return 0;
}

unsigned int NiD3DShaderInterface::RefreshGeometry(NiGeometry*, NiSkinInstance*, NiDX9GeometryBufferSet*,
                                                   const NiPropertyState*, const NiDynamicEffectState*,
                                                   const NiTransform&, const NiBoundSphere&)
{
    return 0;
}

unsigned int NiD3DShaderInterface::SetupPass(NiGeometry*, NiSkinInstance*, NiDX9GeometryBufferSet*,
                                             const NiPropertyState*, const NiDynamicEffectState*, const NiTransform&,
                                             const NiBoundSphere&)
{
    return 0;
}

unsigned int NiD3DShaderInterface::SetTransformConstants(NiGeometry*, NiSkinInstance*, Partition*,
                                                         NiDX9GeometryBufferSet*, const NiPropertyState*,
                                                         const NiDynamicEffectState*, const NiTransform&,
                                                         const NiBoundSphere&)
{
    return 0;
}

unsigned int NiD3DShaderInterface::SetPassConstants(NiGeometry*, NiSkinInstance*, Partition*, NiDX9GeometryBufferSet*,
                                                    const NiPropertyState*, const NiDynamicEffectState*,
                                                    const NiTransform&, const NiBoundSphere&)
{
    return 0;
}

NiDX9GeometryBufferSet* NiD3DShaderInterface::PrepareGeometryBuffers(NiGeometry*, Partition*, NiDX9GeometryBufferSet*,
                                                                     const NiPropertyState*)
{
    // The base passes no buffer set on, not even the one it was given.
    return nullptr;
}

unsigned int NiD3DShaderInterface::PostDrawPass(NiGeometry*, NiSkinInstance*, NiDX9GeometryBufferSet*,
                                                const NiPropertyState*, const NiDynamicEffectState*,
                                                const NiTransform&, const NiBoundSphere&)
{
    return 0;
}

unsigned int NiD3DShaderInterface::PostDrawGeometry(NiGeometry*, NiSkinInstance*, NiDX9GeometryBufferSet*,
                                                    const NiPropertyState*, const NiDynamicEffectState*,
                                                    const NiTransform&, const NiBoundSphere&)
{
    return 0;
}

void NiD3DShaderInterface::BindRenderer(NiDX9Renderer* pkRenderer)
{
    NiD3DRenderPass::SetD3DRenderer(pkRenderer);
    NiD3DStage::SetD3DRenderer(pkRenderer);
    // The cache belongs to the renderer. A null renderer gives a null cache, which clears the
    // state groups and the static pointer in the same way as unbinding does.
    NiD3DRenderStateCache* pkCache = pkRenderer ? pkRenderer->GetRenderState() : nullptr;
    NiD3DStateGroup::SetRenderStateCache(pkCache);
    NiD3DStageStateGroup::SetRenderStateCache(pkCache);
    ms_pkRenderState = pkCache;
    // Programs read their renderer from the creator in their constructor, so one made before this
    // call starts without a device.
    NiD3DProgramCreator::SetRenderer(pkRenderer);
    if (pkCache)
        pkCache->SetDefaultStates();
    if (NiD3DShaderRegistry* pkRegistry = NiD3DShaderRegistry::GetD3DInstance())
        pkRegistry->SetRenderer(pkRenderer);
    // A failure here is reported but undoes nothing: the bindings made above stay in place.
    if (!NiD3DShaderProgramFactory::CreateInstance())
        NiDebugOutput("Failed to create shader program factory!");
}

void NiD3DShaderInterface::UnbindRenderer()
{
    // The registry lets go of its shaders first, while the renderer, the cache and the program
    // factory are all still bound and can serve the release.
    if (NiD3DShaderRegistry* pkRegistry = NiD3DShaderRegistry::GetD3DInstance()) {
        pkRegistry->ReleaseShadersFromRenderer();
        pkRegistry->SetRenderer(nullptr);
    }
    NiD3DRenderPass::SetD3DRenderer(nullptr);
    NiD3DStage::SetD3DRenderer(nullptr);
    NiD3DStateGroup::SetRenderStateCache(nullptr);
    NiD3DStageStateGroup::SetRenderStateCache(nullptr);
    ms_pkRenderState = nullptr;
    // Program destructors look the factory up and skip their part when there is none, so programs
    // may outlive it.
    NiD3DShaderProgramFactory::DestroyInstance();
    NiD3DProgramCreator::SetRenderer(nullptr);
}
