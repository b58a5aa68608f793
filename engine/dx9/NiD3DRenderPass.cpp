/*
 * Applies one shader pass to the Direct3D 9 device through a shared render-state cache, and
 * recycles pass objects through a pool. SetD3DRenderer has to supply the cache first, since
 * SetupPass and SetPrograms return 0 and change nothing without it. SetupPass applies the state
 * group and the texture stages, SetPrograms binds the shaders with their constants, and FinishPass
 * has the group restore its states. Reference counts decide when a pass gives up what it holds: a
 * pooled pass is emptied and handed back, any other is deleted.
 */
#include "engine/dx9/NiD3DRenderPass.h"

#include "engine/dx9/NiD3DRenderStateCache.h"
#include "engine/dx9/NiD3DStateGroup.h"
#include "engine/dx9/NiD3DTextureStage.h"
#include "engine/dx9/NiDX9GeometryBufferSet.h"
#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/scene/NiGeometry.h"

#include <cstring>

IDirect3DDevice9* NiD3DRenderPass::ms_pkDevice = nullptr;
NiDX9Renderer* NiD3DRenderPass::ms_pkRenderer = nullptr;
NiD3DRenderStateCache* NiD3DRenderPass::ms_pkRenderState = nullptr;
NiD3DObjectPool<NiD3DRenderPass>* NiD3DRenderPass::ms_pkPool = nullptr;

NiD3DRenderPass::NiD3DRenderPass() = default;

NiD3DRenderPass::~NiD3DRenderPass()
{
    // ReleaseContents empties the slots but keeps the array for the next user of a pooled pass, so
    // the array itself is freed here.
    ReleaseContents();
    NiFreeBytes(m_ppkStages);
    m_ppkStages = nullptr;
    m_uiStageSlots = 0;
}

void NiD3DRenderPass::CreatePool()
{
    if (!ms_pkPool)
        ms_pkPool = new NiD3DObjectPool<NiD3DRenderPass>(8);
}

void NiD3DRenderPass::DestroyPool()
{
    delete ms_pkPool;
    // With the pointer null, CreateNewPass returns null and DecRefCount skips the hand-back
    // instead of touching a deleted pool.
    ms_pkPool = nullptr;
}

NiD3DRenderPass* NiD3DRenderPass::CreateNewPass()
{
    NiD3DRenderPass* pkPass = ms_pkPool ? ms_pkPool->Allocate() : nullptr;
    if (!pkPass)
        return nullptr;
    // The flag makes the last DecRefCount return the pass to the pool; deleting pool memory would
    // be wrong.
    pkPass->m_bPooled = true;
    pkPass->m_iRefCount = 1;
    return pkPass;
}

void NiD3DRenderPass::DecRefCount()
{
    if (--m_iRefCount > 0)
        return;
    if (!m_bPooled) {
        delete this;
        return;
    }
    // Emptied before the hand-back, so an idle pass in the pool keeps no shader, stage or state
    // group alive.
    ReleaseContents();
    m_iRefCount = 0;
    if (ms_pkPool)
        ms_pkPool->Release(this);
}

void NiD3DRenderPass::ReleaseContents()
{
    NiD3DStateGroup::ReleaseStateGroup(m_pkGroup);
    m_pkGroup = nullptr;
    m_spPixelConstantMap = nullptr;
    m_spVertexConstantMap = nullptr;
    m_spPixelShader = nullptr;
    m_spVertexShader = nullptr;
    for (unsigned int i = 0; i < m_uiStageSlots; ++i) {
        if (m_ppkStages[i]) {
            m_ppkStages[i]->DecRefCount();
            m_ppkStages[i] = nullptr;
        }
    }
    for (char*& pcString : m_apcStrings)
        SetString(pcString, nullptr);
    m_uiNextStage = 0;
    m_uiStageCount = 0;
    m_uiTextureCount = 0;
    m_bSoftwareVP = false;
}

void NiD3DRenderPass::SetD3DRenderer(NiDX9Renderer* pkRenderer)
{
    ms_pkRenderer = pkRenderer;
    // The device is reference counted through SetD3DDevice, while the renderer and the cache are
    // held as plain pointers. A null renderer clears all three.
    SetD3DDevice(pkRenderer ? pkRenderer->GetD3DDevice() : nullptr);
    ms_pkRenderState = pkRenderer ? pkRenderer->GetRenderState() : nullptr;
}

void NiD3DRenderPass::SetD3DDevice(IDirect3DDevice9* pkDevice)
{
    // The new device gains its reference before the old one loses its own, so setting the same
    // device again cannot drop its count to zero in between.
    if (pkDevice)
        pkDevice->AddRef();
    if (ms_pkDevice)
        ms_pkDevice->Release();
    ms_pkDevice = pkDevice;
}

void NiD3DRenderPass::SetString(char*& pcString, const char* pcValue)
{
    // The old buffer goes before the copy is made, so pcValue must not point into it. The string
    // ends up null for null or empty input and when the allocation fails.
    NiFreeBytes(pcString);
    pcString = nullptr;
    if (!pcValue || !*pcValue)
        return;
    const size_t stLength = strlen(pcValue) + 1;
    pcString = static_cast<char*>(NiAllocBytes(stLength));
    if (pcString)
        memcpy(pcString, pcValue, stLength);
}

void NiD3DRenderPass::SetRenderStateGroup(NiD3DStateGroup* pkGroup)
{
    // Setting the group already held must not release it, as the pass would then keep a dead
    // pointer.
    if (m_pkGroup && m_pkGroup != pkGroup)
        NiD3DStateGroup::ReleaseStateGroup(m_pkGroup);
    m_pkGroup = pkGroup;
}

bool NiD3DRenderPass::CanAddStage(unsigned int uiStages, unsigned int uiTextures) const
{
    // The sums are made in 64 bits because a huge request could wrap: 2 + 0xFFFFFFFF is 1 in 32
    // bits and would seem to fit.
    return static_cast<unsigned long long>(m_uiNextStage) + uiStages <= NiD3DRenderStateCache::GetStageCount() &&
           static_cast<unsigned long long>(m_uiTextureCount) + uiTextures <= NiD3DStage::GetTextureCount();
}

bool NiD3DRenderPass::GrowStages(unsigned int uiSlots)
{
    // The new array is allocated before the old one is freed, so a failure leaves the pass as it
    // was. Stage pointers move across with their references, and no count changes.
    auto** ppkStages = static_cast<NiD3DStage**>(NiAllocBytes(sizeof(NiD3DStage*) * uiSlots));
    if (!ppkStages)
        return false;
    for (unsigned int i = 0; i < uiSlots; ++i)
        ppkStages[i] = i < m_uiStageSlots ? m_ppkStages[i] : nullptr;
    NiFreeBytes(m_ppkStages);
    m_ppkStages = ppkStages;
    m_uiStageSlots = uiSlots;
    return true;
}

unsigned int NiD3DRenderPass::SetStage(unsigned int uiIndex, NiD3DStage* pkStage)
{
    if (uiIndex >= NiD3DStage::GetSamplerCount())
        return 1;
    if (uiIndex >= m_uiStageSlots) {
        // An empty pass starts from the device's stage count, then grows in fours until the index
        // fits: 8 slots and index 9 give 12.
        unsigned int uiSlots = m_uiStageSlots ? m_uiStageSlots : NiD3DRenderStateCache::GetStageCount();
        while (uiSlots <= uiIndex)
            uiSlots += 4;
        if (!GrowStages(uiSlots))
            return 1;
    }
    // Taking the new reference first keeps a stage alive when it is put back into its own slot.
    if (pkStage)
        pkStage->IncRefCount();
    if (m_ppkStages[uiIndex])
        m_ppkStages[uiIndex]->DecRefCount();
    m_ppkStages[uiIndex] = pkStage;
    if (pkStage) {
        pkStage->SetStage(uiIndex);
        // The next index moves on only when that very slot is filled. With the next index at 1,
        // filling slot 3 leaves it at 1.
        if (uiIndex == m_uiNextStage)
            ++m_uiNextStage;
        ++m_uiStageCount;
        if (pkStage->GetTexture())
            ++m_uiTextureCount;
    } else if (uiIndex + 1 == m_uiNextStage) {
        --m_uiNextStage;
    }
    return 0;
}

unsigned int NiD3DRenderPass::SetPrograms(NiGeometry* pkGeometry, const NiSkinInstance* pkSkin,
                                          const NiSkinPartition::Partition* pkPartition,
                                          NiDX9GeometryBufferSet* pkBuffData, const NiPropertyState* pkState,
                                          const NiDynamicEffectState* pkEffects, const NiTransform& kWorld,
                                          const NiBoundSphere& kWorldBound, unsigned int uiPass)
{
    if (!ms_pkRenderState)
        return 0;
    if (m_spPixelShader) {
        ms_pkRenderState->SetPixelShader(static_cast<IDirect3DPixelShader9*>(m_spPixelShader->GetShaderHandle()),
                                         false);
        if (m_spPixelConstantMap) {
            m_spPixelConstantMap->SetShaderConstants(m_spPixelShader, pkGeometry, pkSkin, pkPartition, pkBuffData,
                                                     pkState, pkEffects, kWorld, kWorldBound, uiPass);
        }
    } else {
        ms_pkRenderState->SetPixelShader(nullptr, false);
    }

    if (!m_spVertexShader) {
        ms_pkRenderState->SetVertexShader(nullptr, false);
        // The vertex format comes from the first source that has one: the buffers given, then the
        // skin partition's, then the model's. An FVF of 0 means that the buffers are described by
        // a declaration.
        NiDX9GeometryBufferSet* pkFormat = pkBuffData;
        if (!pkFormat && pkPartition)
            pkFormat = pkPartition->m_pkBuffData;
        if (!pkFormat && pkGeometry && pkGeometry->GetModelData())
            pkFormat = pkGeometry->GetModelData()->GetRendererData();
        if (pkFormat) {
            if (pkFormat->GetFVF() != 0)
                ms_pkRenderState->SetFVF(pkFormat->GetFVF(), false);
            else
                ms_pkRenderState->SetDeclaration(pkFormat->GetDeclaration(), false);
        }
        return 0;
    }

    ms_pkRenderState->SetVertexShader(static_cast<IDirect3DVertexShader9*>(m_spVertexShader->GetShaderHandle()), false);
    if (m_spVertexConstantMap) {
        m_spVertexConstantMap->SetShaderConstants(m_spVertexShader, pkGeometry, pkSkin, pkPartition, pkBuffData,
                                                  pkState, pkEffects, kWorld, kWorldBound, uiPass);
    }
    // Values the stages hold already are not set again.
    const unsigned int uiStageCount = NiD3DRenderStateCache::GetStageCount();
    for (unsigned int s = 0; s < uiStageCount; ++s) {
        if (!ms_pkRenderState->TextureStageStateIs(s, D3DTSS_TEXCOORDINDEX, s))
            ms_pkRenderState->SetTextureStageState(s, D3DTSS_TEXCOORDINDEX, s, false);
        unsigned int uiFlags = 0;
        bool bSave = false;
        NiD3DStage* pkStage = GetStage(s);
        const bool bProjected =
            pkStage && pkStage->GetStageStateGroup() &&
            pkStage->GetStageStateGroup()->GetStageState(D3DTSS_TEXTURETRANSFORMFLAGS, uiFlags, bSave) &&
            (uiFlags & D3DTTFF_PROJECTED);
        // Under a vertex shader a stage keeps just the projected bit of its transform flags.
        // D3DTTFF_COUNT3 | D3DTTFF_PROJECTED, 259, becomes 256, and unprojected flags become 0.
        const unsigned int uiTransform = bProjected ? D3DTTFF_PROJECTED : 0;
        if (!ms_pkRenderState->TextureStageStateIs(s, D3DTSS_TEXTURETRANSFORMFLAGS, uiTransform))
            ms_pkRenderState->SetTextureStageState(s, D3DTSS_TEXTURETRANSFORMFLAGS, uiTransform, false);
    }
    return 0;
}

unsigned int NiD3DRenderPass::SetupPass()
{
    if (!ms_pkRenderState)
        return 0;
    // A vertex shader's own setting wins over the pass flag, which counts for fixed-function
    // passes.
    ms_pkRenderState->SetSoftwareVertexProcessing(m_spVertexShader ? m_spVertexShader->GetSoftwareVertexProcessing()
                                                                   : m_bSoftwareVP);
    if (m_pkGroup)
        m_pkGroup->SetStates();
    unsigned int uiResult = 0;
    unsigned int uiSlot = 0;
    // The walk ends at the first empty slot. With slots 0, 1 and 3 filled, 0 and 1 are set up and
    // disabling starts from 2.
    for (; uiSlot < m_uiStageSlots && m_ppkStages[uiSlot]; ++uiSlot)
        uiResult = m_ppkStages[uiSlot]->Setup() ? 1 : 0;
    if (uiSlot < NiD3DStage::GetSamplerCount())
        NiD3DStage::DisableStagesFrom(uiSlot);
    return uiResult;
}

unsigned int NiD3DRenderPass::FinishPass()
{
    if (m_pkGroup)
        m_pkGroup->RestoreStates();
    return 0;
}

unsigned int NiD3DRenderPass::MaxTextureStages()
{
    return NiD3DRenderStateCache::GetStageCount();
}
