#include "engine/dx9/NiD3DShader.h"

#include "engine/dx9/NiD3DRenderPass.h"
#include "engine/dx9/NiD3DShaderRegistry.h"
#include "engine/dx9/NiD3DStateGroup.h"
#include "engine/dx9/NiDX9GeometryBufferSet.h"
#include "engine/dx9/NiDX9LightCache.h"
#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/scene/NiGeometry.h"
#include "engine/scene/NiPropertyState.h"
#include "engine/system/NiExtraData.h"

NI_DEFINE_CLASS(NiD3DShader, NiD3DShaderInterface)

NiD3DShader::NiD3DShader()
    : m_bApplyPropertyStates(false), m_bApplyLights(false), m_pkGlobalRenderStates(nullptr), m_uiCurrentPass(0),
      m_uiPassCount(0), m_pkCurrentPass(nullptr)
{
    m_kPasses.reserve(2);
}

NiD3DShader::~NiD3DShader()
{
    // The registry keeps plain pointers: a shader that goes leaves it.
    NiD3DShaderRegistry* pkRegistry = NiD3DShaderRegistry::GetD3DInstance();
    const char* pcName = GetName().c_str();
    if (pkRegistry && pcName && *pcName) {
        if (pkRegistry->FindShader(pcName, GetImplementation()) == this)
            pkRegistry->RemoveShader(pcName, GetImplementation());
        if (IsDefaultImplementation() && pkRegistry->FindShader(pcName, 0xFFFFFFFFu) == this)
            pkRegistry->RemoveShader(pcName, 0xFFFFFFFFu);
    }
    if (m_pkRenderer)
        m_pkRenderer->ReleaseShader(this);
    m_bInitialized = false;
    NiD3DStateGroup::ReleaseStateGroup(m_pkGlobalRenderStates);
    m_pkGlobalRenderStates = nullptr;
    for (unsigned int i = 0; i < m_kPasses.size(); ++i)
        SetPassSlot(i, nullptr);
    m_kPasses.clear();
    SetCurrentPass(nullptr);
    m_spGlobalPixelConstantMap = nullptr;
    m_spGlobalVertexConstantMap = nullptr;
    m_spDeclaration = nullptr;
}

bool NiD3DShader::Initialize(NiDX9Renderer* pkRenderer)
{
    if (!pkRenderer)
        return false;
    // Bound shaders are known to the renderer, which unbinds them before it goes.
    pkRenderer->RegisterShader(this);
    return NiD3DShaderInterface::Initialize(pkRenderer);
}

void NiD3DShader::SetPassSlot(unsigned int uiIndex, NiD3DRenderPass* pkPass)
{
    if (uiIndex >= m_kPasses.size())
        m_kPasses.resize(uiIndex + 1, nullptr);
    if (pkPass)
        pkPass->IncRefCount();
    if (m_kPasses[uiIndex])
        m_kPasses[uiIndex]->DecRefCount();
    m_kPasses[uiIndex] = pkPass;
}

void NiD3DShader::SetCurrentPass(NiD3DRenderPass* pkPass)
{
    if (pkPass)
        pkPass->IncRefCount();
    if (m_pkCurrentPass)
        m_pkCurrentPass->DecRefCount();
    m_pkCurrentPass = pkPass;
}

void NiD3DShader::AppendPass(NiD3DRenderPass* pkPass)
{
    if (!pkPass)
        return;
    SetPassSlot(m_uiPassCount, pkPass);
    ++m_uiPassCount;
}

void NiD3DShader::SetGlobalRenderStates(NiD3DStateGroup* pkGroup)
{
    if (m_pkGlobalRenderStates && m_pkGlobalRenderStates != pkGroup)
        NiD3DStateGroup::ReleaseStateGroup(m_pkGlobalRenderStates);
    m_pkGlobalRenderStates = pkGroup;
}

void NiD3DShader::SetGlobalConstantMaps(NiD3DShaderConstantMap* pkPixel, NiD3DShaderConstantMap* pkVertex)
{
    m_spGlobalPixelConstantMap = pkPixel;
    m_spGlobalVertexConstantMap = pkVertex;
}

void NiD3DShader::RemoveAllPasses()
{
    for (unsigned int i = 0; i < m_kPasses.size(); ++i)
        SetPassSlot(i, nullptr);
    SetCurrentPass(nullptr);
    m_uiCurrentPass = 0;
    m_uiPassCount = 0;
}

unsigned int NiD3DShader::PreDrawGeometry(NiGeometry*, NiSkinInstance*, NiDX9GeometryBufferSet*,
                                          const NiPropertyState* pkState, const NiDynamicEffectState* pkEffects,
                                          const NiTransform&, const NiBoundSphere&)
{
    if (!m_bInitialized)
        return static_cast<unsigned int>(-1);
    if (m_bApplyPropertyStates && m_pkRenderState)
        m_pkRenderState->UpdateRenderState(pkState);
    if (m_bApplyLights && m_pkRenderer && m_pkRenderer->GetLightCache()) {
        m_pkRenderer->GetLightCache()->SetLightingState(pkEffects, pkState ? pkState->GetTexturing() : nullptr,
                                                        pkState ? pkState->GetVertexColor() : nullptr);
    }
    if (m_pkGlobalRenderStates)
        m_pkGlobalRenderStates->SetStates();
    return 0;
}

unsigned int NiD3DShader::SetupPass(NiGeometry*, NiSkinInstance*, NiDX9GeometryBufferSet*, const NiPropertyState*,
                                    const NiDynamicEffectState*, const NiTransform&, const NiBoundSphere&)
{
    return m_pkCurrentPass ? m_pkCurrentPass->SetupPass() : 0;
}

unsigned int NiD3DShader::SetTransformConstants(NiGeometry*, NiSkinInstance* pkSkin, Partition* pkPartition,
                                                NiDX9GeometryBufferSet*, const NiPropertyState*,
                                                const NiDynamicEffectState*, const NiTransform& kWorld,
                                                const NiBoundSphere&)
{
    if (!m_pkRenderer || !m_pkRenderState)
        return 0;
    if (pkPartition) {
        if (m_uiCurrentPass == 0)
            m_pkRenderer->CalculateBoneMatrices(pkSkin, kWorld, false, NiSkinInstance::DEFAULT_MATRIX_KIND, false);
        m_pkRenderState->SetBoneCount(pkPartition->m_usBonesPerVertex);
        m_pkRenderer->SetSkinnedModelTransforms(pkSkin, pkPartition, kWorld);
    } else if (m_uiCurrentPass == 0) {
        m_pkRenderState->SetBoneCount(0);
        m_pkRenderer->SetModelTransform(kWorld, true);
    }
    return 0;
}

unsigned int NiD3DShader::SetPassConstants(NiGeometry* pkGeometry, NiSkinInstance* pkSkin, Partition* pkPartition,
                                           NiDX9GeometryBufferSet* pkBuffData, const NiPropertyState* pkState,
                                           const NiDynamicEffectState* pkEffects, const NiTransform& kWorld,
                                           const NiBoundSphere& kWorldBound)
{
    const NiSharedString* pkRecordName = NiD3DShaderConstantMap::GetSCMExtraDataSharedName();
    if (pkGeometry && pkRecordName) {
        NiSCMExtraData* pkRecord = NiDynamicCast<NiSCMExtraData>(pkGeometry->GetExtraData(*pkRecordName));
        if (pkRecord)
            pkRecord->ResetCursors();
    }
    unsigned int uiResult = 0;
    if (m_pkCurrentPass) {
        uiResult = m_pkCurrentPass->SetPrograms(pkGeometry, pkSkin, pkPartition, pkBuffData, pkState, pkEffects,
                                                kWorld, kWorldBound, m_uiCurrentPass);
        if (m_spGlobalPixelConstantMap && m_pkCurrentPass->GetPixelShader()) {
            m_spGlobalPixelConstantMap->SetShaderConstants(m_pkCurrentPass->GetPixelShader(), pkGeometry, pkSkin,
                                                           pkPartition, pkBuffData, pkState, pkEffects, kWorld,
                                                           kWorldBound, m_uiCurrentPass, true);
        }
        if (m_spGlobalVertexConstantMap && m_pkCurrentPass->GetVertexShader()) {
            m_spGlobalVertexConstantMap->SetShaderConstants(m_pkCurrentPass->GetVertexShader(), pkGeometry, pkSkin,
                                                            pkPartition, pkBuffData, pkState, pkEffects, kWorld,
                                                            kWorldBound, m_uiCurrentPass, true);
        }
    }
    if (m_uiCurrentPass == 0 && m_spDeclaration && m_pkRenderState)
        m_pkRenderState->SetDeclaration(m_spDeclaration->GetD3DDeclaration());
    return uiResult;
}

NiDX9GeometryBufferSet* NiD3DShader::PrepareGeometryBuffers(NiGeometry* pkGeometry, Partition* pkPartition,
                                                            NiDX9GeometryBufferSet* pkBuffData,
                                                            const NiPropertyState*)
{
    NiGeometryData* pkData = pkGeometry ? pkGeometry->GetModelData() : nullptr;
    if (pkData && m_pkRenderer) {
        const bool bPack =
            m_uiCurrentPass == 0 || (pkPartition && (pkData->GetDirtyFlags() & 0xF000) == NiGeometryData::VOLATILE);
        if (bPack) {
            NiSkinInstance* pkSkin = pkGeometry->GetSkinInstance();
            if (pkPartition) {
                pkBuffData = pkPartition->m_pkBuffData;
                if (!m_pkRenderer->PackPartitionBuffers(pkBuffData, pkData, pkSkin, pkPartition, m_spDeclaration,
                                                        false))
                    return nullptr;
            } else {
                pkBuffData = pkData->GetRendererData();
                if (!m_pkRenderer->PackGeometryBuffers(pkBuffData, pkData, pkSkin, m_spDeclaration, false))
                    return nullptr;
            }
        }
    }
    if (!pkBuffData || !m_pkD3DDevice)
        return nullptr;
    for (unsigned int i = 0; i < pkBuffData->GetStreamCount(); ++i) {
        NiDX9StreamBuffer* pkStream = pkBuffData->GetStream(i);
        m_pkD3DDevice->SetStreamSource(i, pkStream ? pkStream->m_pkVB : nullptr, 0, pkBuffData->GetStride(i));
    }
    m_pkD3DDevice->SetIndices(pkBuffData->GetIndexBuffer());
    return pkBuffData;
}

unsigned int NiD3DShader::PostDrawGeometry(NiGeometry*, NiSkinInstance*, NiDX9GeometryBufferSet*,
                                           const NiPropertyState*, const NiDynamicEffectState*, const NiTransform&,
                                           const NiBoundSphere&)
{
    if (m_pkGlobalRenderStates)
        m_pkGlobalRenderStates->RestoreStates();
    return 0;
}

unsigned int NiD3DShader::BeginPassIteration()
{
    m_uiCurrentPass = 0;
    SetCurrentPass(m_uiPassCount > 0 ? m_kPasses[0] : nullptr);
    return m_uiPassCount;
}

unsigned int NiD3DShader::AdvancePass()
{
    if (m_pkCurrentPass)
        m_pkCurrentPass->FinishPass();
    ++m_uiCurrentPass;
    if (m_uiCurrentPass >= m_uiPassCount) {
        SetCurrentPass(nullptr);
        return 0;
    }
    SetCurrentPass(m_kPasses[m_uiCurrentPass]);
    return m_uiPassCount - m_uiCurrentPass;
}

void NiD3DShader::DestroyRendererData()
{
    for (unsigned int i = 0; i < m_uiPassCount; ++i) {
        if (!m_kPasses[i])
            continue;
        if (NiD3DShaderProgram* pkProgram = m_kPasses[i]->GetPixelShader())
            pkProgram->DestroyRendererData();
        if (NiD3DShaderProgram* pkProgram = m_kPasses[i]->GetVertexShader())
            pkProgram->DestroyRendererData();
    }
    m_bInitialized = false;
}

void NiD3DShader::RecreateRendererData()
{
    if (!m_pkRenderer)
        return;
    for (unsigned int i = 0; i < m_uiPassCount; ++i) {
        if (!m_kPasses[i])
            continue;
        if (NiD3DShaderProgram* pkProgram = m_kPasses[i]->GetPixelShader())
            pkProgram->RecreateRendererData();
        if (NiD3DShaderProgram* pkProgram = m_kPasses[i]->GetVertexShader())
            pkProgram->RecreateRendererData();
    }
    m_bInitialized = true;
}

// The attribute entries of a map, or 0 without one.
static unsigned int NiD3DCountAttributeEntries(NiD3DShaderConstantMap* pkMap)
{
    unsigned int uiCount = 0;
    for (unsigned int i = 0; pkMap && i < pkMap->GetEntryCount(); ++i) {
        const NiD3DConstantEntry* pkEntry = pkMap->GetEntryAt(i);
        if (pkEntry && pkEntry->IsAttribute())
            ++uiCount;
    }
    return uiCount;
}

// Records the extra data each attribute entry of the map names, under its register word.
static void NiD3DRecordAttributeEntries(NiSCMExtraData* pkRecord, NiSCMExtraData::ProgramType eType,
                                        NiD3DShaderConstantMap* pkMap, NiGeometry* pkGeometry, unsigned int uiPass,
                                        bool bGlobal)
{
    for (unsigned int i = 0; pkMap && i < pkMap->GetEntryCount(); ++i) {
        const NiD3DConstantEntry* pkEntry = pkMap->GetEntryAt(i);
        if (!pkEntry || !pkEntry->IsAttribute() || !pkEntry->GetKey())
            continue;
        NiExtraData* pkExtra = pkGeometry->GetExtraData(NiSharedString(pkEntry->GetKey()));
        if (!pkExtra)
            continue;
        const unsigned int uiWord = ((bGlobal ? 0xFFu : (uiPass & 0xFFu)) << 16) | pkEntry->GetShaderRegister();
        pkRecord->AddEntry(eType, uiWord, pkExtra);
    }
}

bool NiD3DShader::SetupGeometry(NiGeometry* pkGeometry)
{
    const char* pcName = NiD3DShaderConstantMap::GetSCMExtraDataName();
    if (!pkGeometry || !pcName)
        return true;
    const NiSharedString kName(pcName);
    pkGeometry->RemoveExtraData(kName);
    unsigned int uiVertex = NiD3DCountAttributeEntries(m_spGlobalVertexConstantMap) * m_uiPassCount;
    unsigned int uiPixel = NiD3DCountAttributeEntries(m_spGlobalPixelConstantMap) * m_uiPassCount;
    for (unsigned int i = 0; i < m_uiPassCount; ++i) {
        if (m_kPasses[i]) {
            uiVertex += NiD3DCountAttributeEntries(m_kPasses[i]->GetVertexConstantMap());
            uiPixel += NiD3DCountAttributeEntries(m_kPasses[i]->GetPixelConstantMap());
        }
    }
    if (uiVertex == 0 && uiPixel == 0)
        return true;
    NiRefHandle<NiSCMExtraData> spRecord = new NiSCMExtraData(kName, uiVertex, uiPixel);
    NiSCMExtraData* pkRecord = spRecord;
    for (unsigned int i = 0; i < m_uiPassCount; ++i) {
        NiD3DRecordAttributeEntries(pkRecord, NiSCMExtraData::PIXEL_PROGRAM, m_spGlobalPixelConstantMap, pkGeometry, i,
                                    true);
        NiD3DRecordAttributeEntries(pkRecord, NiSCMExtraData::VERTEX_PROGRAM, m_spGlobalVertexConstantMap, pkGeometry,
                                    i, true);
        if (!m_kPasses[i])
            continue;
        NiD3DRecordAttributeEntries(pkRecord, NiSCMExtraData::PIXEL_PROGRAM, m_kPasses[i]->GetPixelConstantMap(),
                                    pkGeometry, i, false);
        NiD3DRecordAttributeEntries(pkRecord, NiSCMExtraData::VERTEX_PROGRAM, m_kPasses[i]->GetVertexConstantMap(),
                                    pkGeometry, i, false);
    }
    pkGeometry->AddExtraData(kName, pkRecord);
    return true;
}

// The passes in use that hold a vertex (or a pixel) program.
static unsigned int NiD3DPassesWithProgram(const std::vector<NiD3DRenderPass*>& kPasses, unsigned int uiCount,
                                           bool bVertex)
{
    unsigned int uiWith = 0;
    for (unsigned int i = 0; i < uiCount && i < kPasses.size(); ++i) {
        if (kPasses[i] && (bVertex ? kPasses[i]->GetVertexShader() : kPasses[i]->GetPixelShader()))
            ++uiWith;
    }
    return uiWith;
}

bool NiD3DShader::AllPassesHaveVertexProgram() const
{
    return NiD3DPassesWithProgram(m_kPasses, m_uiPassCount, true) == m_uiPassCount;
}

bool NiD3DShader::AnyPassHasVertexProgram() const
{
    return NiD3DPassesWithProgram(m_kPasses, m_uiPassCount, true) > 0;
}

bool NiD3DShader::AllPassesHavePixelProgram() const
{
    return NiD3DPassesWithProgram(m_kPasses, m_uiPassCount, false) == m_uiPassCount;
}

bool NiD3DShader::AnyPassHasPixelProgram() const
{
    return NiD3DPassesWithProgram(m_kPasses, m_uiPassCount, false) > 0;
}
