/*
 * Assembles fixed-function Direct3D 9 render passes for a geometry and keeps a one-pass plan while
 * its inputs stay the same. A pass is opened by BeginPass, filled by the stage methods and closed
 * by ClosePass, directly or through CompletePass; only closing it raises the pass count. The open
 * pass is shared state: without one, no stage can be taken and pass states are ignored. Texture
 * effects are first sorted into lists, which also decide whether a plan may be kept. Their texture
 * coordinates come from a static table of generators, which has to be installed before effect
 * stages are added.
 */
#include "engine/dx9/NiD3DDefaultShader.h"

#include "engine/dx9/NiD3DRenderPass.h"
#include "engine/dx9/NiD3DStateGroup.h"
#include "engine/dx9/NiD3DTextureStage.h"
#include "engine/dx9/NiDX9LightCache.h"
#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/dx9/NiDX9TexturePreparer.h"
#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiDynamicEffectState.h"
#include "engine/scene/NiFogProperty.h"
#include "engine/scene/NiPropertyState.h"
#include "engine/scene/NiTextureEffect.h"
#include "engine/scene/NiTextureTransform.h"

#include <cstring>

NI_DEFINE_CLASS(NiD3DDefaultShader, NiD3DShader)

NiD3DDefaultShader::CoordinateGenerator NiD3DDefaultShader::ms_apfnCoordinateGenerators[COORDINATE_GENERATORS] = {};

// The bump operation and the blend capability start out as unsupported, and ReadDeviceCaps raises
// them to what the device reports.
NiD3DDefaultShader::NiD3DDefaultShader()
    : m_bReserveBaseAlpha(false), m_bFirstStageDiffuseAlpha(false), m_uiHighestSet(0), m_uiStagesLeft(0),
      m_uiTexturesLeft(0), m_uiSavedLighting(0), m_bBlendTextureAlpha(false), m_uiBumpOp(D3DTOP_DISABLE),
      m_bSinglePassDecals(true), m_pkLastEffects(nullptr)
{
}

NiD3DDefaultShader::~NiD3DDefaultShader()
{
    ClearEffectLists();
}

bool NiD3DDefaultShader::Initialize(NiDX9Renderer* pkRenderer)
{
    // A repeated call with the same renderer returns before the capabilities are read again;
    // another renderer goes through the full path.
    if (m_bInitialized && pkRenderer && pkRenderer == m_pkRenderer)
        return true;
    if (!NiD3DShader::Initialize(pkRenderer))
        return false;
    ReadDeviceCaps();
    return true;
}

void NiD3DDefaultShader::ReadDeviceCaps()
{
    if (!m_pkRenderer)
        return;
    const DWORD uiOps = m_pkRenderer->GetDeviceCaps().TextureOpCaps;
    m_bBlendTextureAlpha = (uiOps & D3DTEXOPCAPS_BLENDTEXTUREALPHA) != 0;
    // The luminance form wins when the device reports both bump operations, because the plain one
    // is looked at only in the else branch.
    if (uiOps & D3DTEXOPCAPS_BUMPENVMAPLUMINANCE)
        m_uiBumpOp = D3DTOP_BUMPENVMAPLUMINANCE;
    else if (uiOps & D3DTEXOPCAPS_BUMPENVMAP)
        m_uiBumpOp = D3DTOP_BUMPENVMAP;
}

// Property states and lighting are applied before the base class does its part. The lighting state
// is read back last, so the saved value includes whatever those steps set.
unsigned int NiD3DDefaultShader::PreDrawGeometry(NiGeometry* pkGeometry, NiSkinInstance* pkSkin,
                                                 NiDX9GeometryBufferSet* pkBuffData, const NiPropertyState* pkState,
                                                 const NiDynamicEffectState* pkEffects, const NiTransform& kWorld,
                                                 const NiBoundSphere& kWorldBound)
{
    if (m_pkRenderState)
        m_pkRenderState->UpdateRenderState(pkState);
    if (m_pkRenderer && m_pkRenderer->GetLightCache()) {
        m_pkRenderer->GetLightCache()->SetLightingState(pkEffects, pkState ? pkState->GetTexturing() : nullptr,
                                                        pkState ? pkState->GetVertexColor() : nullptr);
    }
    const unsigned int uiResult =
        NiD3DShader::PreDrawGeometry(pkGeometry, pkSkin, pkBuffData, pkState, pkEffects, kWorld, kWorldBound);
    if (m_pkRenderState)
        m_uiSavedLighting = m_pkRenderState->GetRenderState(D3DRS_LIGHTING);
    return uiResult;
}

unsigned int NiD3DDefaultShader::PostDrawGeometry(NiGeometry* pkGeometry, NiSkinInstance* pkSkin,
                                                  NiDX9GeometryBufferSet* pkBuffData, const NiPropertyState* pkState,
                                                  const NiDynamicEffectState* pkEffects, const NiTransform& kWorld,
                                                  const NiBoundSphere& kWorldBound)
{
    // Undoes any change to lighting made while the passes were drawn. The value comes from the
    // latest PreDrawGeometry, so the two calls must be paired for each geometry.
    if (m_pkRenderState)
        m_pkRenderState->SetRenderState(D3DRS_LIGHTING, m_uiSavedLighting);
    return NiD3DShader::PostDrawGeometry(pkGeometry, pkSkin, pkBuffData, pkState, pkEffects, kWorld, kWorldBound);
}

// Reuses the existing pass when the new key equals the kept one, and otherwise clears and
// rebuilds. A geometry for which no key can be made is rebuilt on each call.
unsigned int NiD3DDefaultShader::RefreshGeometry(NiGeometry* pkGeometry, NiSkinInstance* pkSkin,
                                                 NiDX9GeometryBufferSet* pkBuffData, const NiPropertyState* pkState,
                                                 const NiDynamicEffectState* pkEffects, const NiTransform& kWorld,
                                                 const NiBoundSphere& kWorldBound)
{
    PlanKey kKey;
    const bool bKnown = MakePlanKey(pkGeometry, pkBuffData, pkState, pkEffects, kKey);
    if (bKnown && m_bPlanKept && kKey == m_kPlanKey && m_uiPassCount == 1)
        return 0;
    RemoveAllPasses();
    const unsigned int uiResult = BuildPasses(pkGeometry, pkSkin, pkBuffData, pkState, pkEffects, kWorld, kWorldBound);
    // Only a finished single pass is kept: the build must return 0, leave one pass in the count
    // and leave none open. The flag is set after the build because RemoveAllPasses has just
    // cleared it.
    if (bKnown && uiResult == 0 && m_uiPassCount == 1 && !m_pkCurrentPass) {
        m_kPlanKey = kKey;
        m_bPlanKept = true;
    }
    return uiResult;
}

void NiD3DDefaultShader::RemoveAllPasses()
{
    // Clearing the flag here means that anyone who removes the passes also drops the plan, so
    // RefreshGeometry cannot reuse a plan whose pass is gone.
    m_bPlanKept = false;
    NiD3DShader::RemoveAllPasses();
}

// Answers true only for the simple case of a base map at most, with no texture effects and no
// texture transform. On false the key may be unfilled and must not be used.
bool NiD3DDefaultShader::MakePlanKey(NiGeometry* pkGeometry, NiDX9GeometryBufferSet* pkBuffData,
                                     const NiPropertyState* pkState, const NiDynamicEffectState* pkEffects,
                                     PlanKey& kKey)
{
    if (!pkGeometry || !pkBuffData)
        return false;
    // The lists must match pkEffects before they are checked for being empty, or the effects of
    // the previous geometry would decide.
    SortEffects(pkEffects);
    for (const std::vector<NiTextureEffect*>& kList : m_akEffects) {
        if (!kList.empty())
            return false;
    }
    const NiTexturingProperty* pkTexturing = pkState ? pkState->GetTexturing() : nullptr;
    // Without a texturing property the default one stands in, and its address goes into the key
    // like any other.
    if (!pkTexturing)
        pkTexturing = NiTexturingProperty::GetDefault();
    if (!pkTexturing)
        return false;
    // A map in another slot counts only if it has a texture, so an empty detail slot, for example,
    // does not prevent keeping the plan.
    for (unsigned int i = 0; i < pkTexturing->GetMapCount(); ++i) {
        const NiTexturingProperty::Map* pkMap = pkTexturing->GetMap(i);
        if (i != NiTexturingProperty::BASE_INDEX && pkMap && pkMap->GetTexture())
            return false;
    }
    const NiTexturingProperty::Map* pkBase = pkTexturing->GetBaseMap();
    // The key does not hold the transform matrix, so a moving texture would go unnoticed if such a
    // plan were kept.
    if (pkBase && pkBase->GetTextureTransform())
        return false;
    const NiAlphaProperty* pkAlpha = pkState ? pkState->GetAlpha() : nullptr;
    kKey.m_pkTexturing = pkTexturing;
    kKey.m_pkBase = pkBase;
    kKey.m_pkBaseTexture = pkBase ? pkBase->GetTexture() : nullptr;
    kKey.m_pkAlpha = pkAlpha;
    kKey.m_uiApply = static_cast<unsigned int>(pkTexturing->GetApplyMode());
    kKey.m_uiSets = PlanSets(pkGeometry, pkBuffData);
    kKey.m_uiBaseSet = pkBase ? pkBase->GetTextureIndex() : 0;
    kKey.m_uiBaseFilter = pkBase ? static_cast<unsigned int>(pkBase->GetFilterMode()) : 0;
    kKey.m_uiBaseClamp = pkBase ? static_cast<unsigned int>(pkBase->GetClampMode()) : 0;
    kKey.m_uiAlphaFlags = pkAlpha ? pkAlpha->GetFlags() : 0;
    // The stage and texture limits are part of the key because they set the budget of a pass; a
    // change in either forces a rebuild.
    kKey.m_uiStages = NiD3DRenderStateCache::GetStageCount();
    kKey.m_uiTextures = NiD3DStage::GetTextureCount();
    return true;
}

// The lists hold plain pointers, so clearing them releases no effect. Forgetting the last state
// matters as well: otherwise SortEffects would return early for the same pointer and leave the
// lists empty.
void NiD3DDefaultShader::ClearEffectLists()
{
    for (std::vector<NiTextureEffect*>& kList : m_akEffects)
        kList.clear();
    m_pkLastEffects = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Effects

void NiD3DDefaultShader::OfferEffect(NiTextureEffect* pkEffect, bool bClipped)
{
    if (!pkEffect || !pkEffect->GetSwitch() || !pkEffect->GetEffectTexture())
        return;
    NiDX9TexturePreparer* pkPreparer = m_pkRenderer ? m_pkRenderer->GetTexturePreparer() : nullptr;
    if (!pkPreparer || pkPreparer->GetTextureFormatSlot(pkEffect->GetEffectTexture()) == NO_FORMAT_SLOT)
        return;
    switch (pkEffect->GetTextureType()) {
    case NiTextureEffect::PROJECTED_LIGHT:
        m_akEffects[bClipped ? CLIPPED_LIGHTS : UNCLIPPED_LIGHTS].push_back(pkEffect);
        break;
    case NiTextureEffect::PROJECTED_SHADOW:
        m_akEffects[bClipped ? CLIPPED_SHADOWS : UNCLIPPED_SHADOWS].push_back(pkEffect);
        break;
    case NiTextureEffect::ENVIRONMENT_MAP:
        m_akEffects[ENVIRONMENT_MAPS].push_back(pkEffect);
        break;
    case NiTextureEffect::FOG_MAP:
        m_akEffects[FOG_MAPS].push_back(pkEffect);
        break;
    default:
        break;
    }
}

void NiD3DDefaultShader::SortEffects(const NiDynamicEffectState* pkEffects)
{
    // The pointer alone decides: the same state again keeps the sorted lists. A null state does
    // not stop here, so it always empties them.
    if (pkEffects && pkEffects == m_pkLastEffects)
        return;
    for (std::vector<NiTextureEffect*>& kList : m_akEffects)
        kList.clear();
    m_pkLastEffects = pkEffects;
    if (!pkEffects)
        return;
    for (NiListPos kPos = pkEffects->GetProjLightList().GetHeadPos(); kPos;) {
        // GetNext moves kPos on, so it is called once per step and its result kept for both
        // arguments below.
        NiTextureEffect* pkEffect = pkEffects->GetProjLightList().GetNext(kPos);
        OfferEffect(pkEffect, pkEffect && pkEffect->GetClippingPlaneEnable());
    }
    for (NiListPos kPos = pkEffects->GetProjShadowList().GetHeadPos(); kPos;) {
        NiTextureEffect* pkEffect = pkEffects->GetProjShadowList().GetNext(kPos);
        OfferEffect(pkEffect, pkEffect && pkEffect->GetClippingPlaneEnable());
    }
    OfferEffect(pkEffects->GetEnvironmentMap(), false);
    OfferEffect(pkEffects->GetFogMap(), false);
}

// ---------------------------------------------------------------------------------------------
// Pass bookkeeping

void NiD3DDefaultShader::SetPassState(unsigned int uiState, unsigned int uiValue, bool bSave)
{
    if (!m_pkCurrentPass)
        return;
    NiD3DStateGroup* pkGroup = m_pkCurrentPass->GetRenderStateGroup();
    // The state group is made on first use, so a pass that sets no state has none. Code that reads
    // the group has to allow for null.
    if (!pkGroup) {
        pkGroup = NiD3DStateGroup::CreateStateGroup();
        if (!pkGroup)
            return;
        m_pkCurrentPass->SetRenderStateGroup(pkGroup);
    }
    pkGroup->SetState(uiState, uiValue, bSave);
}

// Does nothing while another pass is open. The new pass takes the slot at m_uiPassCount, which
// grows only when the pass is closed.
void NiD3DDefaultShader::BeginPass(unsigned int uiSrc, unsigned int uiDst, bool bReserveBaseAlpha,
                                   bool bDiffuseAlphaFirst)
{
    if (m_pkCurrentPass)
        return;
    NiD3DRenderPass* pkPass = NiD3DRenderPass::CreateNewPass();
    if (!pkPass)
        return;
    // The pass has to be current before SetPassState below can reach it, and it is stored before
    // the creation reference is given up.
    SetCurrentPass(pkPass);
    SetPassSlot(m_uiPassCount, pkPass);
    pkPass->DecRefCount();
    // The first pass gets no blend states here, so uiSrc and uiDst have no effect on it. Later
    // passes either switch blending off, for one and zero, or record both factors and switch it
    // on.
    if (m_uiPassCount > 0) {
        if (uiSrc == D3DBLEND_ONE && uiDst == D3DBLEND_ZERO) {
            SetPassState(D3DRS_ALPHABLENDENABLE, 0, true);
        } else {
            SetPassState(D3DRS_SRCBLEND, uiSrc, false);
            SetPassState(D3DRS_DESTBLEND, uiDst, false);
            SetPassState(D3DRS_ALPHABLENDENABLE, 1, true);
        }
    }
    m_bReserveBaseAlpha = bReserveBaseAlpha;
    m_bFirstStageDiffuseAlpha = bDiffuseAlphaFirst;
    m_uiStagesLeft = NiD3DRenderStateCache::GetStageCount();
    m_uiTexturesLeft = NiD3DStage::GetTextureCount();
    // Holds back one stage and one texture for the base map's alpha, which CompletePass adds at
    // the end. With limits of 8 and 8, the counts start at 7 and 7.
    if (bReserveBaseAlpha) {
        m_uiStagesLeft = m_uiStagesLeft > 0 ? m_uiStagesLeft - 1 : 0;
        m_uiTexturesLeft = m_uiTexturesLeft > 0 ? m_uiTexturesLeft - 1 : 0;
    }
}

// Closes the open pass, first adding the reserved base map stage if BeginPass was asked to hold
// one. Without a base map the reserve simply lapses.
void NiD3DDefaultShader::CompletePass(NiTexturingProperty::Map* pkBaseMap)
{
    if (!m_pkCurrentPass)
        return;
    if (m_bReserveBaseAlpha && pkBaseMap) {
        // The reserved stage is the pass's own: give it back to the budget first.
        ++m_uiStagesLeft;
        ++m_uiTexturesLeft;
        if (NiD3DStage* pkStage = AddMapStage(pkBaseMap, pkBaseMap->GetTextureIndex())) {
            // Colour passes through from the earlier stages, while alpha becomes base map alpha
            // times diffuse alpha: 0.5 and 0.5 give 0.25. These calls must follow AddMapStage,
            // which sets the stage up to show the texture colour.
            SetStageState(pkStage, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
            SetStageState(pkStage, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
            SetStageState(pkStage, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        }
    }
    ClosePass();
}

// The only place here that raises the pass count. A second call finds no open pass, so it cannot
// count the same pass twice.
void NiD3DDefaultShader::ClosePass()
{
    if (!m_pkCurrentPass)
        return;
    SetCurrentPass(nullptr);
    m_uiStagesLeft = 0;
    m_uiTexturesLeft = 0;
    ++m_uiPassCount;
}

bool NiD3DDefaultShader::IsCurrentPassBlend(unsigned int uiSrc, unsigned int uiDst) const
{
    // The first pass has no factors of its own to compare, so any pair is accepted for it, as it
    // is when no pass is open.
    if (m_uiPassCount == 0 || !m_pkCurrentPass)
        return true;
    unsigned int uiCurrentSrc = 0;
    unsigned int uiCurrentDst = 0;
    bool bSave = false;
    if (const NiD3DStateGroup* pkGroup = m_pkCurrentPass->GetRenderStateGroup()) {
        pkGroup->GetState(D3DRS_SRCBLEND, uiCurrentSrc, bSave);
        pkGroup->GetState(D3DRS_DESTBLEND, uiCurrentDst, bSave);
    }
    return uiCurrentSrc == uiSrc && uiCurrentDst == uiDst;
}

// ---------------------------------------------------------------------------------------------
// Stage recipes

void NiD3DDefaultShader::SetStageState(NiD3DStage* pkStage, unsigned int uiState, unsigned int uiValue)
{
    if (pkStage && pkStage->GetStageStateGroup())
        pkStage->GetStageStateGroup()->SetStageState(uiState, uiValue, false);
}

// The common start for textured stages: uiColorOp combines the texture with the current colour,
// and alpha is carried through instead of taken from the texture. Callers overwrite single states
// afterwards where they need something else.
void NiD3DDefaultShader::SetTextureOps(NiD3DStage* pkStage, unsigned int uiColorOp)
{
    SetStageState(pkStage, D3DTSS_COLOROP, uiColorOp);
    SetStageState(pkStage, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    SetStageState(pkStage, D3DTSS_COLORARG2, D3DTA_CURRENT);
    SetStageState(pkStage, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    SetStageState(pkStage, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    SetStageState(pkStage, D3DTSS_ALPHAARG2, FirstStageAlpha());
}

// Reading the flag also clears it, so only the first stage of a pass takes diffuse alpha. Later
// stages read the current alpha and so carry that value along; call this once per stage.
unsigned int NiD3DDefaultShader::FirstStageAlpha()
{
    if (m_bFirstStageDiffuseAlpha) {
        m_bFirstStageDiffuseAlpha = false;
        return D3DTA_DIFFUSE;
    }
    return D3DTA_CURRENT;
}

// Asks the pass itself for room and does not look at m_uiStagesLeft, so a reserved stage stays
// free only if callers heed the budget. The caller owns the returned stage until PlaceStage; null
// means no open pass, no room or no stage created.
NiD3DStage* NiD3DDefaultShader::TakeStage(NiTexture* pkTexture, bool bCountTexture)
{
    if (!m_pkCurrentPass || !m_pkCurrentPass->CanAddStage(1, bCountTexture ? 1 : 0))
        return nullptr;
    NiD3DStage* pkStage = NiD3DStage::CreateStage();
    if (pkStage)
        pkStage->SetTexture(pkTexture);
    return pkStage;
}

void NiD3DDefaultShader::ConsumeStage()
{
    // The counts stop at zero, since an unsigned decrement below it would wrap to a huge budget.
    if (m_uiStagesLeft > 0)
        --m_uiStagesLeft;
    if (m_uiTexturesLeft > 0)
        --m_uiTexturesLeft;
}

// Appends at the next free index, so the order of calls is the order of stages. The creation
// reference is dropped once the pass has the stage. TakeStage must have succeeded first, as the
// open pass is not checked here.
void NiD3DDefaultShader::PlaceStage(NiD3DStage* pkStage)
{
    m_pkCurrentPass->SetStage(m_pkCurrentPass->GetNextStageIndex(), pkStage);
    pkStage->DecRefCount();
}

void NiD3DDefaultShader::SetMapTransform(NiD3DStage* pkStage, NiTexturingProperty::Map* pkMap)
{
    NiTextureTransform* pkTransform = pkMap->GetTextureTransform();
    if (!pkTransform) {
        SetStageState(pkStage, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
        pkStage->SetTransformEnabled(false);
        return;
    }
    // The matrix is brought up to date only when the transform is marked as changed, and this must
    // come before it is read.
    if (pkTransform->IsChanged())
        pkTransform->UpdateTransform();
    const NiMatrix3& kM = pkTransform->GetMatrix();
    D3DMATRIX kStage;
    memset(&kStage, 0, sizeof(kStage));
    // Direct3D multiplies row vectors, so the matrix is stored transposed, and for two-dimensional
    // coordinates the offset sits in the third row. An offset of 0.25 in entry (0, 2) lands in
    // m[2][0], giving u' = u * m[0][0] + v * m[1][0] + 0.25.
    kStage.m[0][0] = kM.GetEntry(0, 0);
    kStage.m[1][0] = kM.GetEntry(0, 1);
    kStage.m[2][0] = kM.GetEntry(0, 2);
    kStage.m[0][1] = kM.GetEntry(1, 0);
    kStage.m[1][1] = kM.GetEntry(1, 1);
    kStage.m[2][1] = kM.GetEntry(1, 2);
    pkStage->SetTextureTransformation(kStage);
    SetStageState(pkStage, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    pkStage->SetTransformEnabled(true);
}

// With a texture the stage shows the texture's colour; without one it shows the diffuse colour and
// asks the pass for no texture slot. A null map is treated like a map without a texture. Returns
// null when no stage can be had.
NiD3DStage* NiD3DDefaultShader::AddMapStage(NiTexturingProperty::Map* pkMap, unsigned int uiSet)
{
    NiTexture* pkTexture = pkMap ? pkMap->GetTexture() : nullptr;
    NiD3DStage* pkStage = TakeStage(pkTexture, pkTexture != nullptr);
    if (!pkStage)
        return nullptr;
    if (pkTexture) {
        SetStageState(pkStage, D3DTSS_TEXCOORDINDEX, ClampSet(uiSet));
        SetTextureOps(pkStage, D3DTOP_SELECTARG1);
        SetStageState(pkStage, D3DTSS_RESULTARG, D3DTA_CURRENT);
        pkStage->SetFilterMode(pkMap->GetFilterMode());
        pkStage->SetClampMode(pkMap->GetClampMode());
        SetMapTransform(pkStage, pkMap);
        ConsumeStage();
    } else {
        SetStageState(pkStage, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        SetStageState(pkStage, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        SetStageState(pkStage, D3DTSS_COLORARG2, D3DTA_CURRENT);
        // This branch does not go through SetTextureOps, so it has to use up the flag itself;
        // otherwise the next stage would take diffuse alpha as well.
        if (m_bFirstStageDiffuseAlpha) {
            m_bFirstStageDiffuseAlpha = false;
            SetStageState(pkStage, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        } else {
            SetStageState(pkStage, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
        }
        SetStageState(pkStage, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
        SetStageState(pkStage, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
        SetStageState(pkStage, D3DTSS_RESULTARG, D3DTA_CURRENT);
        ConsumeStage();
    }
    PlaceStage(pkStage);
    return pkStage;
}

// A texture slot is asked for even when the map has no texture. In that case the filter, clamp,
// transform and bump matrix are not set.
NiD3DStage* NiD3DDefaultShader::AddBumpMapStage(NiTexturingProperty::BumpMap* pkMap, unsigned int uiSet)
{
    NiTexture* pkTexture = pkMap ? pkMap->GetTexture() : nullptr;
    NiD3DStage* pkStage = TakeStage(pkTexture, true);
    if (!pkStage)
        return nullptr;
    SetStageState(pkStage, D3DTSS_TEXCOORDINDEX, ClampSet(uiSet));
    SetTextureOps(pkStage, m_uiBumpOp);
    if (pkTexture) {
        pkStage->SetFilterMode(pkMap->GetFilterMode());
        pkStage->SetClampMode(pkMap->GetClampMode());
        SetMapTransform(pkStage, pkMap);
        // Stage states are 32-bit integers, so the float's bits are copied unchanged instead of
        // its value being converted: 1.0f becomes 0x3F800000, not 1.
        auto kFloat = [](float fValue) {
            unsigned int uiBits = 0;
            memcpy(&uiBits, &fValue, sizeof(uiBits));
            return uiBits;
        };
        SetStageState(pkStage, D3DTSS_BUMPENVMAT00, kFloat(pkMap->GetBumpMat00()));
        SetStageState(pkStage, D3DTSS_BUMPENVMAT01, kFloat(pkMap->GetBumpMat01()));
        SetStageState(pkStage, D3DTSS_BUMPENVMAT10, kFloat(pkMap->GetBumpMat10()));
        SetStageState(pkStage, D3DTSS_BUMPENVMAT11, kFloat(pkMap->GetBumpMat11()));
        SetStageState(pkStage, D3DTSS_BUMPENVLSCALE, kFloat(pkMap->GetLumaScale()));
        SetStageState(pkStage, D3DTSS_BUMPENVLOFFSET, kFloat(pkMap->GetLumaOffset()));
    }
    ConsumeStage();
    PlaceStage(pkStage);
    return pkStage;
}

NiD3DStage* NiD3DDefaultShader::AddEffectStage(NiTextureEffect* pkEffect)
{
    if (!pkEffect)
        return nullptr;
    NiD3DStage* pkStage = TakeStage(pkEffect->GetEffectTexture(), true);
    if (!pkStage)
        return nullptr;
    SetTextureOps(pkStage, D3DTOP_SELECTARG1);
    pkStage->SetFilterMode(pkEffect->GetTextureFilter());
    pkStage->SetClampMode(pkEffect->GetTextureClamp());
    const unsigned int uiType = static_cast<unsigned int>(pkEffect->GetTextureCoordGen());
    // Without a generator for the type the stage is still added, but no coordinate source or
    // transform is set for it here.
    if (CoordinateGenerator pfnGenerate = GetCoordinateGenerator(uiType)) {
        pfnGenerate(pkEffect->GetWorldProjectionMatrix(), pkEffect->GetWorldProjectionTranslation(), pkStage, 0,
                    m_pkRenderer);
    }
    ConsumeStage();
    PlaceStage(pkStage);
    return pkStage;
}

// Multiplies the current colour by a texture looked up by distance from the effect's clipping
// plane. It uses a stage and a texture slot of its own, on top of the effect's.
NiD3DStage* NiD3DDefaultShader::AddClippingPlaneStage(NiTextureEffect* pkEffect)
{
    if (!pkEffect)
        return nullptr;
    NiD3DStage* pkStage = TakeStage(m_pkRenderer ? m_pkRenderer->GetClipperTexture() : nullptr, true);
    if (!pkStage)
        return nullptr;
    SetStageState(pkStage, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEPOSITION);
    SetTextureOps(pkStage, D3DTOP_MODULATE);
    pkStage->SetFilterMode(0);
    pkStage->SetClampMode(0);
    SetStageState(pkStage, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);

    const NiPlane& kPlane = pkEffect->GetWorldClippingPlane();
    // A shadow flips both the normal and the constant, which is the same plane seen from its other
    // side, so the two halves of the lookup change places.
    const float fSign = pkEffect->GetTextureType() == NiTextureEffect::PROJECTED_SHADOW ? -1.0f : 1.0f;
    const NiPoint3 kNormal = kPlane.m_kNormal * fSign;
    const float fConstant = kPlane.m_fConstant * fSign;
    D3DMATRIX kMatrix = pkStage->GetTextureTransformation();
    const D3DMATRIX kIdentity{};
    const D3DMATRIX& kC = m_pkRenderer ? m_pkRenderer->GetInvViewMatrix() : kIdentity;
    // The texture coordinate u becomes normal · position - constant + 0.5, with the inverse view
    // matrix taking the camera-space position back to world space. For normal (1, 0, 0) and
    // constant 10, a point at x = 10.2 gets 0.7 and one at 9.8 gets 0.3; for a shadow the two
    // values swap.
    for (unsigned int r = 0; r < 3; ++r)
        kMatrix.m[r][0] = kNormal.x * kC.m[r][0] + kNormal.y * kC.m[r][1] + kNormal.z * kC.m[r][2];
    kMatrix.m[3][0] = kNormal.x * kC.m[3][0] + kNormal.y * kC.m[3][1] + kNormal.z * kC.m[3][2] + 0.5f - fConstant;
    pkStage->SetTextureTransformation(kMatrix);
    pkStage->SetTransformEnabled(true);
    ConsumeStage();
    PlaceStage(pkStage);
    return pkStage;
}

// Spreads fog over several passes. The lit passes fade to black and one added pass brings in the
// fog colour. With a fog factor of 0.25, a summed colour of 0.8 fades to 0.2 and a fog colour of
// 0.4 adds 0.3, giving 0.5, the same as fogging once. No pass may be open, or BeginPass would
// ignore the request.
void NiD3DDefaultShader::AddFogPass(const NiFogProperty* pkFog, const NiAlphaProperty* pkAlpha,
                                    NiTexturingProperty::Map* pkBaseMap, unsigned int uiApplyMode)
{
    if (m_uiPassCount < 2 || !pkFog || !pkFog->GetFog())
        return;
    bool bBaseAlpha = false;
    bool bVertexAlpha = false;
    // Alpha matters to the added pass only if the geometry blends or tests. Decal mode leaves out
    // the base map's alpha and replace mode leaves out the vertex alpha.
    if (pkAlpha && (pkAlpha->GetAlphaBlending() || pkAlpha->GetAlphaTesting())) {
        bBaseAlpha = pkBaseMap && uiApplyMode != NiTexturingProperty::APPLY_DECAL;
        bVertexAlpha = uiApplyMode != NiTexturingProperty::APPLY_REPLACE;
    }
    if (m_kPassFogFlags.size() < m_uiPassCount)
        m_kPassFogFlags.resize(m_uiPassCount);
    m_kPassFogFlags[0] = 1;
    for (unsigned int i = 1; i < m_uiPassCount; ++i) {
        unsigned int s = 0;
        unsigned int d = 0;
        bool bSave = false;
        if (const NiD3DStateGroup* pkGroup = m_kPasses[i] ? m_kPasses[i]->GetRenderStateGroup() : nullptr) {
            pkGroup->GetState(D3DRS_SRCBLEND, s, bSave);
            pkGroup->GetState(D3DRS_DESTBLEND, d, bSave);
        }
        // The order of these tests matters, since a pass can match more than one. A source colour
        // factor, for instance, is settled here before the destination factor can clear the
        // earlier flags.
        if (s == D3DBLEND_SRCCOLOR || s == D3DBLEND_INVSRCCOLOR || d == D3DBLEND_INVSRCCOLOR ||
            d == D3DBLEND_DESTCOLOR) {
            m_kPassFogFlags[i] = 1;
        } else if (s == D3DBLEND_ZERO || s == D3DBLEND_DESTCOLOR) {
            m_kPassFogFlags[i] = 0;
        } else if (d == D3DBLEND_ZERO || d == D3DBLEND_SRCCOLOR) {
            // Moves the fogging from all earlier passes to this one. If passes 0 and 1 are flagged
            // and pass 2 blends with one and source colour, the flags go from 1, 1 to 0, 0, 1.
            for (unsigned int j = 0; j < i; ++j)
                m_kPassFogFlags[j] = 0;
            m_kPassFogFlags[i] = 1;
        } else {
            m_kPassFogFlags[i] = 1;
        }
    }
    const unsigned int uiFogColor = m_pkRenderState ? m_pkRenderState->GetRenderState(D3DRS_FOGCOLOR) : 0;
    for (unsigned int i = 0; i < m_uiPassCount; ++i) {
        NiD3DRenderPass* pkPass = m_kPasses[i];
        if (!pkPass)
            continue;
        NiD3DStateGroup* pkGroup = pkPass->GetRenderStateGroup();
        if (!pkGroup) {
            pkGroup = NiD3DStateGroup::CreateStateGroup();
            if (!pkGroup)
                continue;
            pkPass->SetRenderStateGroup(pkGroup);
        }
        if (m_kPassFogFlags[i]) {
            pkGroup->SetState(D3DRS_FOGENABLE, 1, false);
            // Fading to black makes a pass contribute less with distance without adding fog
            // colour, which would otherwise be added once per pass.
            pkGroup->SetState(D3DRS_FOGCOLOR, 0xFF000000u, false);
        } else {
            pkGroup->SetState(D3DRS_FOGENABLE, 0, false);
        }
    }
    const unsigned int uiSrc = pkAlpha ? NiD3DRenderStateCache::BlendFactor(pkAlpha->GetSrcBlendMode(), true)
                                       : static_cast<unsigned int>(D3DBLEND_ONE);
    // The destination factor of one adds the fog to what is already drawn, and the alpha
    // property's source factor lets it follow the geometry's transparency.
    BeginPass(uiSrc, D3DBLEND_ONE, false, false);
    NiD3DStage* pkStage = AddMapStage(bBaseAlpha ? pkBaseMap : nullptr, pkBaseMap ? pkBaseMap->GetTextureIndex() : 0);
    SetPassState(D3DRS_TEXTUREFACTOR, 0xFF000000u, false);
    if (pkStage) {
        // Overrides the colour set by AddMapStage: the constant black texture factor is used, so
        // only the fog colour can show. The map serves for alpha alone.
        SetStageState(pkStage, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        SetStageState(pkStage, D3DTSS_COLORARG1, D3DTA_TFACTOR);
        if (bVertexAlpha && bBaseAlpha) {
            SetStageState(pkStage, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
            SetStageState(pkStage, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        } else if (bVertexAlpha) {
            SetStageState(pkStage, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
            SetStageState(pkStage, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        } else {
            // The first alpha argument is what AddMapStage left there: the texture if the base map
            // was passed and has one, otherwise diffuse.
            SetStageState(pkStage, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        }
    }
    SetPassState(D3DRS_FOGENABLE, 1, false);
    SetPassState(D3DRS_FOGCOLOR, uiFogColor, false);
    ClosePass();
}

// ---------------------------------------------------------------------------------------------
// Coordinate generators

namespace {

// Rows 0-2: M[r][j] = E row j . C row r; row 3 by the kind.
void FillEffectMatrix(const NiMatrix3& kE, const NiPoint3& kT, const D3DMATRIX& kC, bool bCameraRow, D3DMATRIX& kM)
{
    // Clearing the matrix first leaves the fourth column at zero, as the loops fill only the first
    // three.
    memset(&kM, 0, sizeof(kM));
    for (unsigned int r = 0; r < 3; ++r) {
        for (unsigned int j = 0; j < 3; ++j) {
            kM.m[r][j] = kE.GetEntry(static_cast<int>(j), 0) * kC.m[r][0] +
                         kE.GetEntry(static_cast<int>(j), 1) * kC.m[r][1] +
                         kE.GetEntry(static_cast<int>(j), 2) * kC.m[r][2];
        }
    }
    const float afT[3] = {kT.x, kT.y, kT.z};
    for (unsigned int j = 0; j < 3; ++j) {
        kM.m[3][j] = afT[j];
        // Positions need the camera's translation as well, while directions such as normals and
        // reflections must not be shifted by it. With kE the identity, kT (1, 0, 0) and a camera
        // row of (5, 0, 0), row 3 starts with 6 for positions and 1 for directions.
        if (bCameraRow) {
            kM.m[3][j] += kE.GetEntry(static_cast<int>(j), 0) * kC.m[3][0] +
                          kE.GetEntry(static_cast<int>(j), 1) * kC.m[3][1] +
                          kE.GetEntry(static_cast<int>(j), 2) * kC.m[3][2];
        }
    }
}

// Shared by the five generators, which differ only in the coordinate source, the flags and whether
// the camera's translation counts. A stage without a state group is left untouched.
void GenerateCoordinates(const NiMatrix3& kE, const NiPoint3& kT, NiD3DStage* pkStage, NiDX9Renderer* pkRenderer,
                         unsigned int uiSource, unsigned int uiFlags, bool bCameraRow)
{
    if (!pkStage || !pkStage->GetStageStateGroup())
        return;
    const D3DMATRIX kIdentity{};
    D3DMATRIX kM;
    FillEffectMatrix(kE, kT, pkRenderer ? pkRenderer->GetInvViewMatrix() : kIdentity, bCameraRow, kM);
    pkStage->SetTextureTransformation(kM);
    pkStage->GetStageStateGroup()->SetStageState(D3DTSS_TEXCOORDINDEX, uiSource, false);
    pkStage->GetStageStateGroup()->SetStageState(D3DTSS_TEXTURETRANSFORMFLAGS, uiFlags, false);
    // Flags of 0 or 256 leave the transform off; the two- and three-coordinate counts passed below
    // switch it on.
    pkStage->SetTransformEnabled(uiFlags != 0 && uiFlags != 256);
}

void GenerateWorldParallel(const NiMatrix3& kE, const NiPoint3& kT, NiD3DStage* pkStage, unsigned int,
                           NiDX9Renderer* pkRenderer)
{
    GenerateCoordinates(kE, kT, pkStage, pkRenderer, D3DTSS_TCI_CAMERASPACEPOSITION, D3DTTFF_COUNT2, true);
}

void GenerateWorldPerspective(const NiMatrix3& kE, const NiPoint3& kT, NiD3DStage* pkStage, unsigned int,
                              NiDX9Renderer* pkRenderer)
{
    // The flags are asked of the renderer on each call instead of being fixed as in the other
    // generators.
    GenerateCoordinates(kE, kT, pkStage, pkRenderer, D3DTSS_TCI_CAMERASPACEPOSITION,
                        NiDX9Renderer::GetProjectedTextureFlags(), true);
}

void GenerateSphereMap(const NiMatrix3& kE, const NiPoint3& kT, NiD3DStage* pkStage, unsigned int,
                       NiDX9Renderer* pkRenderer)
{
    // Two coordinates of the reflection vector are enough to address a flat map; the cube maps
    // below need all three to pick a face.
    GenerateCoordinates(kE, kT, pkStage, pkRenderer, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR, D3DTTFF_COUNT2, false);
}

void GenerateSpecularCubeMap(const NiMatrix3& kE, const NiPoint3& kT, NiD3DStage* pkStage, unsigned int,
                             NiDX9Renderer* pkRenderer)
{
    GenerateCoordinates(kE, kT, pkStage, pkRenderer, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR, D3DTTFF_COUNT3, false);
}

void GenerateDiffuseCubeMap(const NiMatrix3& kE, const NiPoint3& kT, NiD3DStage* pkStage, unsigned int,
                            NiDX9Renderer* pkRenderer)
{
    GenerateCoordinates(kE, kT, pkStage, pkRenderer, D3DTSS_TCI_CAMERASPACENORMAL, D3DTTFF_COUNT3, false);
}

} // namespace

// The table is static, so one call serves all shaders of this class, and removing the entries
// affects them all too.
void NiD3DDefaultShader::InstallCoordinateGenerators()
{
    ms_apfnCoordinateGenerators[NiTextureEffect::WORLD_PARALLEL] = &GenerateWorldParallel;
    ms_apfnCoordinateGenerators[NiTextureEffect::WORLD_PERSPECTIVE] = &GenerateWorldPerspective;
    ms_apfnCoordinateGenerators[NiTextureEffect::SPHERE_MAP] = &GenerateSphereMap;
    ms_apfnCoordinateGenerators[NiTextureEffect::SPECULAR_CUBE_MAP] = &GenerateSpecularCubeMap;
    ms_apfnCoordinateGenerators[NiTextureEffect::DIFFUSE_CUBE_MAP] = &GenerateDiffuseCubeMap;
}

void NiD3DDefaultShader::RemoveCoordinateGenerators()
{
    for (CoordinateGenerator& pfnGenerate : ms_apfnCoordinateGenerators)
        pfnGenerate = nullptr;
}

NiD3DDefaultShader::CoordinateGenerator NiD3DDefaultShader::GetCoordinateGenerator(unsigned int uiType)
{
    // Null stands for both a type outside the table and a type with nothing installed, so callers
    // need a single check.
    return uiType < COORDINATE_GENERATORS ? ms_apfnCoordinateGenerators[uiType] : nullptr;
}
