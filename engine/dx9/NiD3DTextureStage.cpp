/*
 * Collects what a texture stage needs for a draw and writes it to Direct3D 9, mostly through the
 * render-state cache. A NiD3DStage holds the texture, the transform data and a pooled
 * NiD3DStageStateGroup, which records stage and sampler states as bit masks with value arrays.
 * Setup plays the group first, then binds the texture, overrides sampler states that do not suit
 * it and last loads the texture transform straight into the device. DisableStagesFrom turns off
 * the stages from a given number up. Both classes have their own static cache pointer, and each
 * must be set before its states reach the device.
 */
#include "engine/dx9/NiD3DTextureStage.h"

#include "engine/dx9/NiD3DDefaultShader.h"
#include "engine/dx9/NiD3DRenderStateCache.h"
#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/dx9/NiDX9TexturePreparer.h"
#include "engine/scene/NiTextureEffect.h"
#include "engine/system/NiDebug.h"

#include <cstring>

NiD3DRenderStateCache* NiD3DStageStateGroup::ms_pkRenderState = nullptr;
NiD3DObjectPool<NiD3DStageStateGroup>* NiD3DStageStateGroup::ms_pkPool = nullptr;

IDirect3DDevice9* NiD3DStage::ms_pkDevice = nullptr;
NiDX9Renderer* NiD3DStage::ms_pkRenderer = nullptr;
NiD3DRenderStateCache* NiD3DStage::ms_pkRenderState = nullptr;
NiD3DObjectPool<NiD3DStage>* NiD3DStage::ms_pkPool = nullptr;
D3DMATRIX NiD3DStage::ms_kScratchMatrix = {};
unsigned int NiD3DStage::ms_uiSamplerCount = 2;
unsigned int NiD3DStage::ms_uiTextureCount = 2;

// ---------------------------------------------------------------------------------------------
// Stage-state groups

template <unsigned int N> void NiD3DStageStateGroup::StateList<N>::Put(unsigned int uiIndex, unsigned int uiValue)
{
    // The count rises only for a new bit, so it stays equal to the number of bits set: putting
    // index 3 into a mask of 0x1 gives 0x9 and count 2, and putting it again changes only the
    // value. The index is not checked here; the callers keep it below N.
    if (!Has(uiIndex)) {
        m_uiPresent |= uint64_t(1) << uiIndex;
        ++m_uiCount;
    }
    m_auiValues[uiIndex] = uiValue;
}

template <unsigned int N> void NiD3DStageStateGroup::StateList<N>::Remove(unsigned int uiIndex)
{
    if (Has(uiIndex)) {
        // The value stays in the array but no longer counts once its bit is off. The one is 64
        // bits wide because stage state 32 lies past a 32-bit mask.
        m_uiPresent &= ~(uint64_t(1) << uiIndex);
        --m_uiCount;
    }
}

template <unsigned int N> void NiD3DStageStateGroup::StateList<N>::Clear()
{
    m_uiPresent = 0;
    m_uiCount = 0;
}

template <unsigned int N>
void NiD3DStageStateGroup::SetIn(StateList<N>& kRestored, StateList<N>& kKept, unsigned int uiIndex,
                                 unsigned int uiValue, bool bSave)
{
    // An entry keeps its list when save matches it, else moves to the other one.
    (bSave ? kKept : kRestored).Remove(uiIndex);
    (bSave ? kRestored : kKept).Put(uiIndex, uiValue);
}

NiD3DStageStateGroup* NiD3DStageStateGroup::CreateStageStateGroup()
{
    NiD3DStageStateGroup* pkGroup = ms_pkPool ? ms_pkPool->Allocate() : nullptr;
    if (pkGroup)
        pkGroup->m_bPooled = true;
    return pkGroup;
}

void NiD3DStageStateGroup::ReleaseStageStateGroup(NiD3DStageStateGroup* pkGroup)
{
    if (!pkGroup || !pkGroup->m_bPooled)
        return;
    pkGroup->ClearStageStates();
    pkGroup->ClearSamplerStates();
    if (ms_pkPool)
        ms_pkPool->Release(pkGroup);
}

void NiD3DStageStateGroup::CreatePool()
{
    if (!ms_pkPool)
        ms_pkPool = new NiD3DObjectPool<NiD3DStageStateGroup>(8);
}

void NiD3DStageStateGroup::DestroyPool()
{
    delete ms_pkPool;
    ms_pkPool = nullptr;
}

void NiD3DStageStateGroup::SetStageState(unsigned int uiState, unsigned int uiValue, bool bSave)
{
    if (uiState < STAGE_STATES)
        SetIn(m_kStageRestored, m_kStageKept, uiState, uiValue, bSave);
}

void NiD3DStageStateGroup::SetSamplerState(unsigned int uiSlot, unsigned int uiValue, bool bSave, bool bUseMapValue)
{
    if (uiSlot >= SAMPLER_SLOTS)
        return;
    SetIn(m_kSamplerRestored, m_kSamplerKept, uiSlot, uiValue, bSave);
    const uint32_t uiBit = uint32_t(1) << uiSlot;
    // The bit flips only when the flag differs, which keeps m_uiUseMapValueCount equal to the
    // number of bits set. Setting slot 4 twice with bUseMapValue true turns on 0x10 and counts 1
    // on the first call, and the second leaves both alone. The flag belongs to the slot, so one
    // mask serves the kept and restored lists alike.
    if (((m_uiUseMapValueSlots & uiBit) != 0) != bUseMapValue) {
        m_uiUseMapValueSlots ^= uiBit;
        bUseMapValue ? ++m_uiUseMapValueCount : --m_uiUseMapValueCount;
    }
}

bool NiD3DStageStateGroup::GetStageState(unsigned int uiState, unsigned int& uiValue, bool& bSave) const
{
    if (uiState >= STAGE_STATES)
        return false;
    if (m_kStageKept.Has(uiState)) {
        uiValue = m_kStageKept.m_auiValues[uiState];
        bSave = false;
        return true;
    }
    if (m_kStageRestored.Has(uiState)) {
        uiValue = m_kStageRestored.m_auiValues[uiState];
        bSave = true;
        return true;
    }
    return false;
}

bool NiD3DStageStateGroup::GetSamplerState(unsigned int uiSlot, unsigned int& uiValue, bool& bSave,
                                           bool& bUseMapValue) const
{
    if (uiSlot >= SAMPLER_SLOTS)
        return false;
    if (m_kSamplerKept.Has(uiSlot)) {
        uiValue = m_kSamplerKept.m_auiValues[uiSlot];
        bSave = false;
    } else if (m_kSamplerRestored.Has(uiSlot)) {
        uiValue = m_kSamplerRestored.m_auiValues[uiSlot];
        bSave = true;
    } else {
        return false;
    }
    bUseMapValue = (m_uiUseMapValueSlots >> uiSlot) & 1u;
    return true;
}

void NiD3DStageStateGroup::RemoveStageState(unsigned int uiState)
{
    if (uiState >= STAGE_STATES)
        return;
    m_kStageRestored.Remove(uiState);
    m_kStageKept.Remove(uiState);
}

void NiD3DStageStateGroup::RemoveSamplerState(unsigned int uiSlot)
{
    if (uiSlot >= SAMPLER_SLOTS)
        return;
    m_kSamplerRestored.Remove(uiSlot);
    m_kSamplerKept.Remove(uiSlot);
    // The map flag goes with the value, else the count would still include a slot that holds
    // nothing.
    if ((m_uiUseMapValueSlots >> uiSlot) & 1u) {
        m_uiUseMapValueSlots &= ~(uint32_t(1) << uiSlot);
        --m_uiUseMapValueCount;
    }
}

void NiD3DStageStateGroup::ClearStageStates()
{
    m_kStageRestored.Clear();
    m_kStageKept.Clear();
}

void NiD3DStageStateGroup::ClearSamplerStates()
{
    m_kSamplerRestored.Clear();
    m_kSamplerKept.Clear();
    m_uiUseMapValueSlots = 0;
    m_uiUseMapValueCount = 0;
}

// The lowest set bit's index, and the bit taken off.
static unsigned int NiD3DTakeLowestBit(uint64_t& uiBits)
{
    // uiBits must not be zero, as __builtin_ctzll has no defined result for it; the loops that
    // call this test it first. From 0x14 it returns 2 and leaves 0x10.
    const auto uiIndex = static_cast<unsigned int>(__builtin_ctzll(uiBits));
    uiBits &= uiBits - 1;
    return uiIndex;
}

void NiD3DStageStateGroup::SetStageStates(unsigned int uiStage) const
{
    if (!ms_pkRenderState)
        return;
    // In state order, the kept value before the restored one, as GetStageState reads them.
    for (uint64_t uiBits = m_kStageKept.m_uiPresent | m_kStageRestored.m_uiPresent; uiBits;) {
        const unsigned int i = NiD3DTakeLowestBit(uiBits);
        const unsigned int uiValue =
            m_kStageKept.Has(i) ? m_kStageKept.m_auiValues[i] : m_kStageRestored.m_auiValues[i];
        ms_pkRenderState->SetTextureStageState(uiStage, static_cast<D3DTEXTURESTAGESTATETYPE>(i), uiValue, false);
    }
}

void NiD3DStageStateGroup::SetSamplerStates(unsigned int uiStage) const
{
    if (!ms_pkRenderState)
        return;
    // Slot 13 has no Direct3D 9 sampler state: it is kept in the group only.
    constexpr uint64_t uiDeviceSlots = (uint64_t(1) << DEVICE_SAMPLER_SLOTS) - 1;
    for (uint64_t uiBits = (m_kSamplerKept.m_uiPresent | m_kSamplerRestored.m_uiPresent) & uiDeviceSlots; uiBits;) {
        const unsigned int i = NiD3DTakeLowestBit(uiBits);
        const unsigned int uiValue =
            m_kSamplerKept.Has(i) ? m_kSamplerKept.m_auiValues[i] : m_kSamplerRestored.m_auiValues[i];
        ms_pkRenderState->SetSamplerState(uiStage, i, uiValue, false);
    }
}

void NiD3DStageStateGroup::RestoreStageStates(unsigned int uiStage) const
{
    if (!ms_pkRenderState)
        return;
    for (uint64_t uiBits = m_kStageRestored.m_uiPresent; uiBits;)
        ms_pkRenderState->RestoreTextureStageState(uiStage,
                                                   static_cast<D3DTEXTURESTAGESTATETYPE>(NiD3DTakeLowestBit(uiBits)));
}

void NiD3DStageStateGroup::RestoreSamplerStates(unsigned int uiStage) const
{
    if (!ms_pkRenderState)
        return;
    constexpr uint64_t uiDeviceSlots = (uint64_t(1) << DEVICE_SAMPLER_SLOTS) - 1;
    for (uint64_t uiBits = m_kSamplerRestored.m_uiPresent & uiDeviceSlots; uiBits;)
        ms_pkRenderState->RestoreSamplerState(uiStage, NiD3DTakeLowestBit(uiBits));
}

// ---------------------------------------------------------------------------------------------
// Stages

namespace {

void SetIdentityMatrix(D3DMATRIX& kMatrix)
{
    memset(&kMatrix, 0, sizeof(kMatrix));
    kMatrix._11 = kMatrix._22 = kMatrix._33 = kMatrix._44 = 1.0f;
}

float StageElement(const D3DMATRIX& kMatrix, unsigned int uiRow, unsigned int uiColumn)
{
    return kMatrix.m[uiRow][uiColumn];
}

} // namespace

NiD3DStage::NiD3DStage()
{
    // D3DMATRIX has no initial values of its own, so the matrix is made identity here. The group
    // comes back null when its pool does not exist yet, which is why the methods that use
    // m_pkGroup test it.
    SetIdentityMatrix(m_kTextureMatrix);
    m_pkGroup = NiD3DStageStateGroup::CreateStageStateGroup();
}

NiD3DStage::~NiD3DStage()
{
    m_spTexture = nullptr;
    m_spGlobalVariable = nullptr;
    // This reads and clears the group, so stages have to be destroyed while the stage-state groups
    // they hold still exist.
    NiD3DStageStateGroup::ReleaseStageStateGroup(m_pkGroup);
    m_pkGroup = nullptr;
}

void NiD3DStage::CreatePool()
{
    if (!ms_pkPool)
        ms_pkPool = new NiD3DObjectPool<NiD3DStage>(8);
}

void NiD3DStage::DestroyPool()
{
    delete ms_pkPool;
    ms_pkPool = nullptr;
}

NiD3DStage* NiD3DStage::CreateStage()
{
    NiD3DStage* pkStage = ms_pkPool ? ms_pkPool->Allocate() : nullptr;
    if (!pkStage)
        return nullptr;
    // A stage made while the group pool was missing gets its group now.
    if (!pkStage->m_pkGroup)
        pkStage->m_pkGroup = NiD3DStageStateGroup::CreateStageStateGroup();
    pkStage->m_bPooled = true;
    pkStage->m_iRefCount = 1;
    return pkStage;
}

// The last reference sends a pooled stage back through Recycle, or deletes one that never came
// from the pool. A pooled stage whose pool is gone is not deleted, since its memory belonged to
// the pool.
void NiD3DStage::DecRefCount()
{
    if (--m_iRefCount > 0)
        return;
    if (m_bPooled && ms_pkPool) {
        Recycle();
        ms_pkPool->Release(this);
    } else if (!m_bPooled) {
        delete this;
    }
}

void NiD3DStage::Recycle()
{
    // The references are dropped now, so that an idle stage in the pool does not keep a texture or
    // a variable alive. The group is emptied below but stays attached to the stage.
    m_spTexture = nullptr;
    m_spGlobalVariable = nullptr;
    if (m_pkGroup) {
        m_pkGroup->ClearStageStates();
        m_pkGroup->ClearSamplerStates();
    }
    m_uiStage = 0;
    m_uiTextureTransformFlags = 0;
    m_bTransformEnabled = false;
    m_iRefCount = 0;
}

// Device and cache are taken from the renderer together, and null clears all three, after which
// Setup does nothing. The cache pointer of NiD3DStageStateGroup is not set here; its
// SetRenderStateCache has to be called as well.
void NiD3DStage::SetD3DRenderer(NiDX9Renderer* pkRenderer)
{
    ms_pkRenderer = pkRenderer;
    ms_pkDevice = pkRenderer ? pkRenderer->GetD3DDevice() : nullptr;
    ms_pkRenderState = pkRenderer ? pkRenderer->GetRenderState() : nullptr;
}

void NiD3DStage::SetClampMode(unsigned int uiMode)
{
    if (!m_pkGroup)
        return;
    // Modes past the table take row 0, as the filter modes do.
    const D3DTEXTUREADDRESS* peRow = NiDX9Renderer::GetClampTable()[uiMode < 4 ? uiMode : 0];
    // Sampler slots are D3DSAMP values less one, so ADDRESSU (1) is slot 0 and ADDRESSV (2) is
    // slot 1. Save is false, which puts both on the kept list.
    m_pkGroup->SetSamplerState(D3DSAMP_ADDRESSU - 1, peRow[0], false, false);
    m_pkGroup->SetSamplerState(D3DSAMP_ADDRESSV - 1, peRow[1], false, false);
}

void NiD3DStage::SetFilterMode(unsigned int uiMode)
{
    if (!m_pkGroup)
        return;
    // Rows are MINFILTER, MAGFILTER, MIPFILTER; a mode past the table takes row 0.
    const D3DTEXTUREFILTERTYPE* peRow = NiDX9Renderer::GetFilterTable()[uiMode < 6 ? uiMode : 0];
    // The columns do not follow the D3DSAMP order: MAGFILTER is column 1 but slot 4, MINFILTER is
    // column 0 but slot 5.
    m_pkGroup->SetSamplerState(D3DSAMP_MAGFILTER - 1, peRow[1], false, false);
    m_pkGroup->SetSamplerState(D3DSAMP_MINFILTER - 1, peRow[0], false, false);
    m_pkGroup->SetSamplerState(D3DSAMP_MIPFILTER - 1, peRow[2], false, false);
}

void NiD3DStage::SetTextureTransformFlags(unsigned int uiFlags, const char* pcGlobalName)
{
    // Nonzero flags switch the transform on, but zero does not switch it off;
    // SetTransformEnabled(false) does that. The flags split into a source nibble and a type:
    // 0x20000001 is TTSRC_CONSTANT with TT_WORLD_PARALLEL.
    if (uiFlags != 0)
        m_bTransformEnabled = true;
    m_uiTextureTransformFlags = uiFlags;
    // The stage holds the variable by reference only: letting it go must not cancel a
    // registration of the constant map that made it.
    if (pcGlobalName && (uiFlags & TTSRC_MASK) == TTSRC_GLOBAL) {
        m_spGlobalVariable = NiD3DShaderRegistry::FindGlobalVariable(pcGlobalName);
        if (!m_spGlobalVariable)
            NiDebugTraceAlt("NiD3DStage::SetTextureTransformFlags> no global shader variable \"%s\"\n", pcGlobalName);
    } else {
        m_spGlobalVariable = nullptr;
    }
}

bool NiD3DStage::GetGlobalMatrix(D3DMATRIX& kMatrix) const
{
    // The data must hold at least the 64 bytes of a D3DMATRIX, or the copy would read past its
    // end. On false kMatrix is untouched.
    if (!m_spGlobalVariable || !m_spGlobalVariable->GetData() || m_spGlobalVariable->GetDataSize() < sizeof(D3DMATRIX))
        return false;
    memcpy(&kMatrix, m_spGlobalVariable->GetData(), sizeof(D3DMATRIX));
    return true;
}

unsigned int NiD3DStage::GetTexCoordIndex() const
{
    unsigned int uiValue = 0;
    bool bSave = false;
    if (m_pkGroup && m_pkGroup->GetStageState(D3DTSS_TEXCOORDINDEX, uiValue, bSave))
        return uiValue;
    return m_uiStage;
}

bool NiD3DStage::Setup()
{
    if (!ms_pkRenderState)
        return true;
    const unsigned int uiStageCount = NiD3DRenderStateCache::GetStageCount();
    // Samplers may outnumber blend stages. With a stage count of 8, stage 10 gets its sampler
    // states and texture but no stage states and no transform.
    const bool bHasStageStates = m_uiStage < uiStageCount;
    if (m_pkGroup) {
        if (bHasStageStates)
            m_pkGroup->SetStageStates(m_uiStage);
        m_pkGroup->SetSamplerStates(m_uiStage);
    }
    // Written even when the group has no entry for it, so that an index left by an earlier draw
    // does not stay in force; GetTexCoordIndex then gives the stage's own number.
    if (bHasStageStates)
        ms_pkRenderState->SetTextureStageState(m_uiStage, D3DTSS_TEXCOORDINDEX, GetTexCoordIndex(), false);

    IDirect3DBaseTexture9* pkD3DTexture = nullptr;
    bool bCreated = false;
    bool bMipmapped = false;
    bool bNonPow2 = false;
    if (m_spTexture && ms_pkRenderer) {
        if (NiDX9TexturePreparer* pkPreparer = ms_pkRenderer->GetTexturePreparer())
            pkD3DTexture = pkPreparer->GetD3DTexture(m_spTexture, bCreated, bMipmapped, bNonPow2);
    }
    ms_pkRenderState->SetTexture(m_uiStage, pkD3DTexture);
    if (!pkD3DTexture)
        return true;

    // This and the clamp below must follow SetSamplerStates, which has just written the group's
    // own filter and address modes to the same slots and would otherwise win.
    if (!bMipmapped)
        ms_pkRenderState->SetSamplerState(m_uiStage, D3DSAMP_MIPFILTER - 1, D3DTEXF_NONE, false);
    const unsigned int uiFlags = ms_pkRenderer ? ms_pkRenderer->GetFlags() : 0;
    // Needs renderer flag bit 0x4 set and 0x8 clear: with flags 0x4 the address modes are forced
    // to clamp, with 0xC the group's modes stand.
    if (bNonPow2 && !(uiFlags & 0x8) && (uiFlags & 0x4)) {
        ms_pkRenderState->SetSamplerState(m_uiStage, D3DSAMP_ADDRESSU - 1, D3DTADDRESS_CLAMP, false);
        ms_pkRenderState->SetSamplerState(m_uiStage, D3DSAMP_ADDRESSV - 1, D3DTADDRESS_CLAMP, false);
        // D3DRS_WRAP0 to 7 and D3DRS_WRAP8 to 15 are two separate ranges of the enum, so the
        // states are listed and not counted up from WRAP0.
        static const D3DRENDERSTATETYPE s_aeWraps[16] = {
            D3DRS_WRAP0,  D3DRS_WRAP1,  D3DRS_WRAP2,  D3DRS_WRAP3,  D3DRS_WRAP4,  D3DRS_WRAP5,
            D3DRS_WRAP6,  D3DRS_WRAP7,  D3DRS_WRAP8,  D3DRS_WRAP9,  D3DRS_WRAP10, D3DRS_WRAP11,
            D3DRS_WRAP12, D3DRS_WRAP13, D3DRS_WRAP14, D3DRS_WRAP15,
        };
        for (D3DRENDERSTATETYPE eWrap : s_aeWraps)
            ms_pkRenderState->SetRenderState(eWrap, 0, false);
    }
    if (bHasStageStates)
        SetupTextureTransform();
    return true;
}

// kR is zeroed before kS and kC are read, so it must not be the same object as either. On false it
// is not touched.
bool NiD3DStage::GenerateTextureMatrix(unsigned int uiType, const D3DMATRIX& kS, const D3DMATRIX& kC, D3DMATRIX& kR)
{
    if (uiType < TT_WORLD_PARALLEL || uiType > TT_DIFFUSE_CUBE_MAP)
        return false;
    memset(&kR, 0, sizeof(kR));
    if (uiType == TT_CAMERA_SPHERE_MAP) {
        kR._22 = kR._31 = kR._41 = kR._42 = 0.5f;
        return true;
    }
    // The upper 3x3 is kC times kS, so with row vectors kC acts first. Only columns 0 to 2 are
    // filled here and below; column 3 keeps the zeros of the memset.
    for (unsigned int i = 0; i < 3; ++i) {
        for (unsigned int j = 0; j < 3; ++j) {
            kR.m[i][j] = StageElement(kC, i, 0) * StageElement(kS, 0, j) +
                         StageElement(kC, i, 1) * StageElement(kS, 1, j) +
                         StageElement(kC, i, 2) * StageElement(kS, 2, j);
        }
    }
    // TT_WORLD_PARALLEL and TT_WORLD_PERSPECTIVE also carry the translation of kC through kS; the
    // other types take the translation of kS alone. With an identity 3x3 in kS, its x translation
    // 5 and that of kC 2, row 3 starts with 7 for TT_WORLD_PARALLEL and with 5 for
    // TT_WORLD_SPHERE_MAP.
    for (unsigned int j = 0; j < 3; ++j) {
        if (uiType == TT_WORLD_PARALLEL || uiType == TT_WORLD_PERSPECTIVE) {
            kR.m[3][j] = kC.m[3][0] * kS.m[0][j] + kC.m[3][1] * kS.m[1][j] + kC.m[3][2] * kS.m[2][j] + kS.m[3][j];
        } else {
            kR.m[3][j] = kS.m[3][j];
        }
    }
    return true;
}

// Setup calls this once the cache is known to exist and the stage is below the stage count. With
// the transform enabled, D3DTSS_TEXTURETRANSFORMFLAGS is not written here, so its value has to
// come from the group's stage states.
void NiD3DStage::SetupTextureTransform()
{
    if (!m_bTransformEnabled) {
        ms_pkRenderState->SetTextureStageState(m_uiStage, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE, false);
        return;
    }
    if (!ms_pkDevice)
        return;
    const D3DTRANSFORMSTATETYPE eTransform = static_cast<D3DTRANSFORMSTATETYPE>(D3DTS_TEXTURE0 + m_uiStage);
    const unsigned int uiSource = m_uiTextureTransformFlags & TTSRC_MASK;
    const unsigned int uiType = m_uiTextureTransformFlags & TT_TYPE_MASK;
    // Source 0 loads the stage's own matrix and ignores the type bits; TTSRC_CONSTANT starts from
    // the same matrix but lets the type generate a new one from it.
    if (uiSource == 0) {
        ms_pkDevice->SetTransform(eTransform, &m_kTextureMatrix);
        return;
    }
    D3DMATRIX kGlobal;
    const D3DMATRIX* pkSource = nullptr;
    if (uiSource == TTSRC_CONSTANT) {
        pkSource = &m_kTextureMatrix;
    } else if (uiSource == TTSRC_GLOBAL) {
        // Without a variable, or one too small for a matrix, the previous transform stays.
        if (!GetGlobalMatrix(kGlobal))
            return;
        pkSource = &kGlobal;
    } else {
        return;
    }
    if (uiType == TT_NONE) {
        ms_pkDevice->SetTransform(eTransform, pkSource);
        return;
    }
    const D3DMATRIX& kCamera = ms_pkRenderer ? ms_pkRenderer->GetInvViewMatrix() : *pkSource;
    // A type past TT_DIFFUSE_CUBE_MAP generates nothing, and the previous device transform stays.
    if (GenerateTextureMatrix(uiType, *pkSource, kCamera, ms_kScratchMatrix))
        ms_pkDevice->SetTransform(eTransform, &ms_kScratchMatrix);
}

void NiD3DStage::DisableStagesFrom(unsigned int uiFirst)
{
    if (!ms_pkRenderState)
        return;
    const unsigned int uiStageCount = NiD3DRenderStateCache::GetStageCount();
    const unsigned int uiSamplerCount = NiD3DStage::GetSamplerCount();
    // Every draw comes here: the states already off are left without a call.
    NiD3DRenderStateCache* pkCache = ms_pkRenderState;
    auto kDisable = [pkCache](unsigned int uiStage, D3DTEXTURESTAGESTATETYPE eState, unsigned int uiOff) {
        if (!pkCache->TextureStageStateIs(uiStage, eState, uiOff))
            pkCache->SetTextureStageState(uiStage, eState, uiOff, false);
    };
    // Only the stages the cache knows to be on somewhere: below the blend stages a texture or
    // an operation or transform, past them (samplers only) a texture.
    auto kBelow = [](unsigned int uiCount) { return uiCount >= 32 ? ~0u : (1u << uiCount) - 1; };
    // A shift by 32 or more is undefined for a 32-bit value, hence the tests here and in kBelow.
    // Take uiFirst 2, 16 samplers and 8 stages: textures on 0, 2 and 8 and stages 0 to 3 not off
    // join to 0, 1, 2, 3 and 8, and uiFrom leaves 2, 3 and 8. Stage 8 then loses only its texture,
    // as it is past the blend stages.
    const unsigned int uiFrom = uiFirst >= 32 ? 0 : ~0u << uiFirst;
    unsigned int uiStages = uiFrom & ((pkCache->StagesWithTexture() & kBelow(uiSamplerCount)) |
                                      (pkCache->StagesNotOff() & kBelow(uiStageCount)));
    while (uiStages) {
        const auto s = static_cast<unsigned int>(__builtin_ctz(uiStages));
        uiStages &= uiStages - 1;
        if (!pkCache->TextureIs(s, nullptr))
            pkCache->SetTexture(s, nullptr);
        if (s < uiStageCount) {
            kDisable(s, D3DTSS_COLOROP, D3DTOP_DISABLE);
            kDisable(s, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
            kDisable(s, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
        }
    }
}

void NiD3DStage::SetupEffectCoordinates(NiTextureEffect* pkEffect, NiD3DStage* pkStage, bool bSave,
                                        NiDX9Renderer* pkRenderer)
{
    if (!pkEffect || !pkStage)
        return;
    // A coordinate mode that has no generator leaves the stage as it is.
    if (NiD3DDefaultShader::CoordinateGenerator pfnGenerate =
            NiD3DDefaultShader::GetCoordinateGenerator(static_cast<unsigned int>(pkEffect->GetTextureCoordGen())))
        pfnGenerate(pkEffect->GetWorldProjectionMatrix(), pkEffect->GetWorldProjectionTranslation(), pkStage,
                    bSave ? 1u : 0u, pkRenderer);
}

const D3DTEXTUREADDRESS (*NiD3DStage::ClampTable())[2]
{
    return NiDX9Renderer::GetClampTable();
}

const D3DTEXTUREFILTERTYPE (*NiD3DStage::FilterTable())[3]
{
    return NiDX9Renderer::GetFilterTable();
}
