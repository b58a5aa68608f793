// The default shader's pass planner: how many passes a geometry needs and what goes into each.

#include "engine/dx9/NiD3DDefaultShader.h"

#include "engine/dx9/NiD3DRenderPass.h"
#include "engine/dx9/NiD3DRenderStateCache.h"
#include "engine/dx9/NiD3DTextureStage.h"
#include "engine/dx9/NiDX9GeometryBufferSet.h"
#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiFogProperty.h"
#include "engine/scene/NiGeometry.h"
#include "engine/scene/NiPropertyState.h"
#include "engine/scene/NiTextureEffect.h"

namespace {

// Bounds every planning loop; each turn of a loop closes a pass or places an entry, so a
// real plan never comes near it.
constexpr unsigned int PLAN_TURN_LIMIT = 256;

// A slot can hold a map that has no texture yet. The planner treats that the same as an empty
// slot, so no stage is spent on it.
bool MapPresent(const NiTexturingProperty::Map* pkMap)
{
    return pkMap && pkMap->GetTexture();
}

} // namespace

// The count comes from the packed format key when the geometry has no model data or its data is
// static, and from the live model data otherwise. The buffer set is read without a null check on
// the first path, so BuildPasses rejects a null one before calling.
unsigned int NiD3DDefaultShader::PlanSets(NiGeometry* pkGeometry, NiDX9GeometryBufferSet* pkBuffData)
{
    const NiGeometryData* pkData = pkGeometry ? pkGeometry->GetModelData() : nullptr;
    unsigned int uiSets = 0;
    if (!pkData || (pkData->GetDirtyFlags() & 0xF000) == NiGeometryData::STATIC)
        uiSets = (pkBuffData->GetFormatKey() >> 24) & 0x3F;
    else
        uiSets = pkData->GetTextureSets();
    // The six key bits can express up to 63 sets, while fixed-function Direct3D 9 addresses eight,
    // so 10 sets come back as 8.
    return uiSets < 8 ? uiSets : 8;
}

// Plans by counting down what is still owed (lights, materials, lighting) and then layering
// decals, shadows, environment, glow and fog in that order. Each phase first looks at the pass the
// previous one left open and either joins it or closes it, so moving a phase changes both the pass
// count and the picture.
unsigned int NiD3DDefaultShader::BuildPasses(NiGeometry* pkGeometry, NiSkinInstance*,
                                             NiDX9GeometryBufferSet* pkBuffData, const NiPropertyState* pkState,
                                             const NiDynamicEffectState* pkEffects, const NiTransform&,
                                             const NiBoundSphere&)
{
    // Cleared before anything can return, so a plan that is refused or abandoned halfway is not
    // left marked as kept.
    m_bPlanKept = false;
    // A draw with a geometry needs only the buffer set. Without a geometry the buffers must be
    // complete and a property state must be given, as nothing else describes the draw.
    if (pkGeometry ? !pkBuffData : (!pkBuffData || !pkBuffData->IsComplete() || !pkState))
        return static_cast<unsigned int>(-1);
    SortEffects(pkEffects);

    const unsigned int uiSets = PlanSets(pkGeometry, pkBuffData);
    // ClampSet relies on this. With two sets the highest is 1, so a map asking for set 3 reads set
    // 1; with no sets it stays 0 rather than wrapping round.
    m_uiHighestSet = uiSets > 0 ? uiSets - 1 : 0;

    const NiTexturingProperty* pkTexturing = pkState ? pkState->GetTexturing() : nullptr;
    if (!pkTexturing)
        pkTexturing = NiTexturingProperty::GetDefault();
    const NiAlphaProperty* pkAlpha = pkState ? pkState->GetAlpha() : nullptr;
    const NiFogProperty* pkFog = pkState ? pkState->GetFog() : nullptr;

    NiTexturingProperty::Map* pkBase = nullptr;
    NiTexturingProperty::Map* pkDark = nullptr;
    NiTexturingProperty::Map* pkDetail = nullptr;
    NiTexturingProperty::Map* pkGloss = nullptr;
    NiTexturingProperty::Map* pkGlow = nullptr;
    NiTexturingProperty::BumpMap* pkBump = nullptr;
    // Without texture coordinates these maps stay null and the rest of the plan treats them as
    // absent.
    if (uiSets > 0 && pkTexturing) {
        pkBase = pkTexturing->GetBaseMap();
        pkDark = pkTexturing->GetDarkMap();
        pkDetail = pkTexturing->GetDetailMap();
        pkGloss = pkTexturing->GetGlossMap();
        pkGlow = pkTexturing->GetGlowMap();
        pkBump = pkTexturing->GetBumpMap();
    }
    const bool bBase = MapPresent(pkBase);
    const bool bDark = MapPresent(pkDark);
    const bool bDetail = MapPresent(pkDetail);
    const bool bGloss = MapPresent(pkGloss);
    const bool bGlow = MapPresent(pkGlow);

    // Decals: the counted slots less those that hold a map without a texture.
    std::vector<NiTexturingProperty::Map*> kDecals;
    unsigned int uiDecals = pkTexturing ? pkTexturing->GetDecalMapCount() : 0;
    const unsigned int uiMaps = pkTexturing ? pkTexturing->GetMapCount() : 0;
    for (unsigned int i = NiTexturingProperty::DECAL_BASE; i < uiMaps; ++i) {
        NiTexturingProperty::Map* pkDecal = pkTexturing->GetMap(i);
        if (pkDecal && !pkDecal->GetTexture() && uiDecals > 0)
            --uiDecals;
        if (MapPresent(pkDecal))
            kDecals.push_back(pkDecal);
    }
    // The count only decides whether decals are drawn at all; which ones and in what order comes
    // from the list.
    if (uiDecals == 0)
        kDecals.clear();

    const std::vector<NiTextureEffect*>& kClippedLights = m_akEffects[CLIPPED_LIGHTS];
    const std::vector<NiTextureEffect*>& kUnclippedLights = m_akEffects[UNCLIPPED_LIGHTS];
    const std::vector<NiTextureEffect*>& kClippedShadows = m_akEffects[CLIPPED_SHADOWS];
    const std::vector<NiTextureEffect*>& kUnclippedShadows = m_akEffects[UNCLIPPED_SHADOWS];
    const std::vector<NiTextureEffect*>& kEnvironmentMaps = m_akEffects[ENVIRONMENT_MAPS];
    const std::vector<NiTextureEffect*>& kFogMaps = m_akEffects[FOG_MAPS];
    const unsigned int LC = static_cast<unsigned int>(kClippedLights.size());
    const unsigned int LU = static_cast<unsigned int>(kUnclippedLights.size());
    const unsigned int SC = static_cast<unsigned int>(kClippedShadows.size());
    const unsigned int SU = static_cast<unsigned int>(kUnclippedShadows.size());

    // Bump is used only to disturb the first environment map, and only when that one is sphere
    // mapped. Testing for an empty list first keeps element 0 from being read when there is none.
    const bool bBump = pkBump && pkBump->GetTexture() &&
                       (kEnvironmentMaps.empty() ||
                        kEnvironmentMaps[0]->GetTextureCoordGen() == NiTextureEffect::SPHERE_MAP);
    const unsigned int A = pkTexturing ? static_cast<unsigned int>(pkTexturing->GetApplyMode())
                                       : static_cast<unsigned int>(NiTexturingProperty::APPLY_MODULATE);

    // The range is inclusive and applies to the alpha property's own mode numbers, not to Direct3D
    // blend values; BlendFactor translates those further down.
    auto kAlphaFactor = [](unsigned int uiIndex) { return uiIndex >= 6 && uiIndex <= 10; };
    const bool bBlendAlpha = pkAlpha && pkAlpha->GetAlphaBlending() &&
                             (kAlphaFactor(pkAlpha->GetSrcBlendMode()) || kAlphaFactor(pkAlpha->GetDestBlendMode()));
    const bool bAlphaTest = pkAlpha && pkAlpha->GetAlphaTesting();
    // Alpha matters only when it is blended or tested. The apply mode then decides its source:
    // APPLY_DECAL leaves out the base map's alpha and APPLY_REPLACE leaves out the vertex alpha.
    const bool bBaseAlpha = (bBlendAlpha || bAlphaTest) && pkBase && A != NiTexturingProperty::APPLY_DECAL;
    const bool bVertexAlpha = (bBlendAlpha || bAlphaTest) && A != NiTexturingProperty::APPLY_REPLACE;
    bool bNeedLighting = A != NiTexturingProperty::APPLY_REPLACE;

    // This counts stages, not lights: a clipped light takes two, one for its projection and one
    // for its clipping plane. One unclipped light, one clipped light and a dark map make 1 + 2 + 1
    // = 4.
    unsigned int uiLightsLeft = LU + 2 * LC + (bDark ? 1 : 0);
    unsigned int uiMaterialsLeft = (bBase ? 1 : 0) + (bDetail ? 1 : 0);
    unsigned int uiClipLeft = LC;
    unsigned int uiUnclipLeft = LU;
    unsigned int uiDarkLeft = bDark ? 1 : 0;
    const unsigned int uiAlphaSrc = bBlendAlpha ? NiD3DRenderStateCache::BlendFactor(pkAlpha->GetSrcBlendMode(), true)
                                                : static_cast<unsigned int>(D3DBLEND_ONE);
    const unsigned int uiMaxTextures = NiD3DStage::GetTextureCount();
    const unsigned int uiMaxStages = NiD3DRenderStateCache::GetStageCount();
    auto kSet = [this](const NiTexturingProperty::Map* pkMap) { return ClampSet(pkMap->GetTextureIndex()); };
    auto kModulateDiffuse = [](NiD3DStage* pkStage) {
        SetStageState(pkStage, D3DTSS_COLOROP, D3DTOP_MODULATE);
        SetStageState(pkStage, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        SetStageState(pkStage, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
        SetStageState(pkStage, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    };

    // Phase 1: lighting and material passes.
    for (unsigned int uiTurn = 0; uiTurn < PLAN_TURN_LIMIT; ++uiTurn) {
        // With APPLY_REPLACE and no light, base or detail map this ends the loop on the first
        // turn, before a pass is opened.
        if (!bNeedLighting && uiLightsLeft + uiMaterialsLeft == 0)
            break;
        // Vertex lighting can usually be folded into the first texture by multiplying it with
        // diffuse. It needs a stage of its own when a clipped light or several light stages are
        // summed first, or when there is no material to carry it.
        const unsigned int uiTexNeeded =
            uiMaterialsLeft + ((bNeedLighting && (uiClipLeft > 0 || uiLightsLeft > 1 || uiMaterialsLeft == 0)) ? 1 : 0);
        // Take base, detail and two unclipped lights with four textures: 2 + 1 + 2 = 5 does not
        // fit, so the first turn draws only the lights. On the next turn no lights are left and
        // the two materials need 2, which fits.
        const bool bFits = (FinishedPasses() == 0 && LC <= 1 && uiTexNeeded + uiLightsLeft <= uiMaxTextures) ||
                           (FinishedPasses() > 0 && uiLightsLeft == 0 && uiTexNeeded <= uiMaxTextures);
        // Passes with lights add to the frame buffer. Once the lights are spent, materials use
        // ZERO and SRCCOLOR, which multiplies what has been summed so far.
        if (uiLightsLeft > 0)
            BeginPass(uiAlphaSrc, D3DBLEND_ONE, bFits ? false : bBaseAlpha, bFits ? false : bVertexAlpha);
        else
            BeginPass(D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, bFits ? false : bBaseAlpha, bFits ? false : bVertexAlpha);
        // If no pass could be opened, planning stops here. The result is still 0, since -1 is kept
        // for unusable arguments.
        if (!PassOpen())
            return 0;
        bool bStageAdded = false;

        // At most one clipped light goes into a pass, and it goes first. Its clipping plane
        // multiplies the whole current colour, so a light laid down earlier would be clipped along
        // with it.
        if (uiClipLeft > 0 && StageAndTextureFree()) {
            NiTextureEffect* pkLight = kClippedLights[LC - uiClipLeft];
            AddEffectStage(pkLight);
            --uiLightsLeft;
            --uiClipLeft;
            if (StageAndTextureFree()) {
                if (NiD3DStage* pkClip = AddClippingPlaneStage(pkLight)) {
                    SetStageState(pkClip, D3DTSS_COLOROP, D3DTOP_MODULATE);
                    SetStageState(pkClip, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
                }
            }
            // The clipping plane's share is taken off even when no stage was free for it.
            // Otherwise the total, which started with two per clipped light, would not reach zero
            // and later passes would not count as free of lights.
            --uiLightsLeft;
            bStageAdded = true;
        }
        // Later lights add to the current colour. A first light that is also the only one is
        // multiplied by diffuse at once, which settles the lighting. The dark map still counts
        // itself in that test, because uiDarkLeft is lowered after the call: alone it gives 1 and
        // is folded, with one unclipped light it gives 2 and is not.
        auto kLightColour = [&](NiD3DStage* pkStage) {
            if (bStageAdded) {
                SetStageState(pkStage, D3DTSS_COLOROP, D3DTOP_ADD);
            } else if (bNeedLighting && LC + LU + uiDarkLeft < 2) {
                kModulateDiffuse(pkStage);
                bNeedLighting = false;
            }
            bStageAdded = true;
        };
        while (uiDarkLeft > 0 && StageAndTextureFree()) {
            kLightColour(AddMapStage(pkDark, kSet(pkDark)));
            --uiLightsLeft;
            --uiDarkLeft;
        }
        while (uiUnclipLeft > 0 && StageAndTextureFree()) {
            kLightColour(AddEffectStage(kUnclippedLights[LU - uiUnclipLeft]));
            --uiUnclipLeft;
            --uiLightsLeft;
        }

        // The counters carry over, so the next turn resumes with the lights that found no room
        // here, or with the materials.
        if (!bFits) {
            CompletePass(pkBase);
            continue;
        }
        if (bBase) {
            NiD3DStage* pkStage = AddMapStage(pkBase, kSet(pkBase));
            if (bStageAdded) {
                SetStageState(pkStage, D3DTSS_COLOROP, D3DTOP_MODULATE);
                // If a light was already folded with diffuse, the current alpha is the vertex
                // alpha and is multiplied in. If lighting is still owed, the base alpha stands
                // alone here and the lighting stage below brings in the vertex part.
                SetStageState(pkStage, D3DTSS_ALPHAOP,
                              (bVertexAlpha && !bNeedLighting) ? D3DTOP_MODULATE : D3DTOP_SELECTARG1);
            } else if (bNeedLighting) {
                SetStageState(pkStage, D3DTSS_COLOROP, D3DTOP_MODULATE);
                SetStageState(pkStage, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
                SetStageState(pkStage, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
                SetStageState(pkStage, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
                bNeedLighting = false;
            } else {
                // No light came before and no lighting is owed, so the texture passes through
                // unchanged.
                SetStageState(pkStage, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
                SetStageState(pkStage, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
            }
            --uiMaterialsLeft;
            bStageAdded = true;
        }
        // Doubling makes mid-grey neutral: a detail value of 0.5 gives colour * 0.5 * 2, the
        // colour itself. As the first stage it multiplies diffuse instead, which also settles the
        // lighting.
        if (bDetail) {
            NiD3DStage* pkStage = AddMapStage(pkDetail, kSet(pkDetail));
            if (!bStageAdded) {
                SetStageState(pkStage, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
                SetStageState(pkStage, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
                SetStageState(pkStage, D3DTSS_ALPHAOP, D3DTOP_MODULATE2X);
                bNeedLighting = false;
                bStageAdded = true;
            }
            SetStageState(pkStage, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
            --uiMaterialsLeft;
        }
        // Reached when lighting could not be folded, for example after two summed lights and a
        // base map. The stage carries no texture; under APPLY_MODULATE it multiplies what came
        // before.
        if (bNeedLighting) {
            NiD3DStage* pkStage = AddMapStage(nullptr, 0);
            const bool bModulate = bStageAdded && A == NiTexturingProperty::APPLY_MODULATE;
            SetStageState(pkStage, D3DTSS_COLOROP, bModulate ? D3DTOP_MODULATE : D3DTOP_SELECTARG1);
            SetStageState(pkStage, D3DTSS_ALPHAOP, bModulate ? D3DTOP_MODULATE : D3DTOP_SELECTARG1);
            bNeedLighting = false;
        }
        // The pass stays open for what follows; a fitting pass holds every light left.
        break;
    }

    // Phase 2: decals.
    if (!kDecals.empty()) {
        size_t stNext = 0;
        // Decals can be mixed over the current colour inside the open pass only if everything so
        // far sits in that first pass and the geometry's own alpha is neither blended nor tested.
        // Otherwise they are blended onto the frame buffer in further passes.
        if (m_bBlendTextureAlpha && m_bSinglePassDecals && FinishedPasses() == 0 && !bBlendAlpha && !bAlphaTest &&
            A == NiTexturingProperty::APPLY_REPLACE) {
            while (stNext < kDecals.size() && StageAndTextureFree()) {
                SetStageState(AddMapStage(kDecals[stNext], kSet(kDecals[stNext])), D3DTSS_COLOROP,
                              D3DTOP_BLENDTEXTUREALPHA);
                ++stNext;
            }
            // If all decals fitted, the pass stays open for the next phase. Leftovers need it
            // completed, because the loop below begins a new pass for them.
            if (stNext < kDecals.size())
                CompletePass(nullptr);
        } else {
            CompletePass(pkBase);
        }
        while (stNext < kDecals.size()) {
            BeginPass(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, false, false);
            if (!PassOpen())
                return 0;
            NiD3DStage* pkStage = AddMapStage(kDecals[stNext], kSet(kDecals[stNext]));
            ++stNext;
            // Several decals share a pass here. The first is multiplied by its own alpha, the
            // later ones are mixed over it by theirs, and the alphas add up, so 0.3 and 0.5 hand
            // 0.8 to the pass's blend.
            if (m_bBlendTextureAlpha && m_bSinglePassDecals && A == NiTexturingProperty::APPLY_REPLACE) {
                SetStageState(pkStage, D3DTSS_COLOROP, D3DTOP_MODULATE);
                SetStageState(pkStage, D3DTSS_COLORARG2, D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE);
                SetStageState(pkStage, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
                while (stNext < kDecals.size() && StageAndTextureFree()) {
                    NiD3DStage* pkMore = AddMapStage(kDecals[stNext], kSet(kDecals[stNext]));
                    SetStageState(pkMore, D3DTSS_COLOROP, D3DTOP_BLENDTEXTUREALPHA);
                    SetStageState(pkMore, D3DTSS_ALPHAOP, D3DTOP_ADD);
                    ++stNext;
                }
                // Only a pass with decals still to follow is closed; the last one stays open.
                if (stNext < kDecals.size())
                    ClosePass();
            } else if (A != NiTexturingProperty::APPLY_REPLACE) {
                SetStageState(pkStage, D3DTSS_COLOROP, D3DTOP_MODULATE);
                SetStageState(pkStage, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
                SetStageState(pkStage, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
                SetStageState(pkStage, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
                ClosePass();
            } else {
                SetStageState(pkStage, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
                ClosePass();
            }
        }
    }

    // Phase 3: projected shadows.
    if (SC + SU > 0) {
        // Unclipped shadows may join an open pass that already multiplies the frame buffer.
        // Clipped ones may not, as their clipping plane acts on the whole current colour and must
        // directly follow the shadow at the start of a pass.
        if (SC > 0 || !IsCurrentPassBlend(D3DBLEND_ZERO, D3DBLEND_SRCCOLOR))
            CompletePass(pkBase);
        unsigned int uiClipped = 0;
        unsigned int uiUnclipped = 0;
        // Each new pass takes one clipped shadow and then as many unclipped ones as fit. With two
        // clipped, one unclipped and enough room, the first pass holds one of each and the second
        // the remaining clipped one.
        for (unsigned int uiTurn = 0; uiTurn < PLAN_TURN_LIMIT && uiClipped + uiUnclipped < SC + SU; ++uiTurn) {
            bool bStageAdded = true;
            if (!PassOpen()) {
                BeginPass(D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, bBaseAlpha, bVertexAlpha);
                if (!PassOpen())
                    return 0;
                bStageAdded = false;
                if (uiClipped < SC) {
                    NiTextureEffect* pkShadow = kClippedShadows[uiClipped++];
                    AddEffectStage(pkShadow);
                    // The plane is added here, not multiplied as for lights: in a multiplying pass
                    // white leaves the frame buffer unchanged, while black would darken it.
                    if (StageAndTextureFree())
                        SetStageState(AddClippingPlaneStage(pkShadow), D3DTSS_COLOROP, D3DTOP_ADD);
                    bStageAdded = true;
                }
            }
            while (uiUnclipped < SU && StageAndTextureFree()) {
                NiD3DStage* pkStage = AddEffectStage(kUnclippedShadows[uiUnclipped++]);
                if (bStageAdded)
                    SetStageState(pkStage, D3DTSS_COLOROP, D3DTOP_MODULATE);
                else
                    bStageAdded = true;
            }
            if (uiClipped + uiUnclipped < SC + SU)
                CompletePass(pkBase);
        }
    }

    // Phase 4: the first environment map.
    if (!kEnvironmentMaps.empty()) {
        bool bUseBump = bBump && m_uiBumpOp != D3DTOP_DISABLE;
        bool bUseGloss = bGloss;
        unsigned int uiNeed = 1 + (bUseGloss ? 1 : 0) + (bUseBump ? 1 : 0);
        unsigned int uiTotal = uiNeed + (bBaseAlpha ? 1 : 0);
        // Gloss is given up before bump. With two stages and two textures, environment, gloss,
        // bump and base alpha make 4, so both are dropped and 2 remain.
        while (uiTotal > uiMaxStages && uiTotal > uiMaxTextures && (bUseGloss || bUseBump)) {
            if (bUseGloss)
                bUseGloss = false;
            else
                bUseBump = false;
            --uiTotal;
            --uiNeed;
        }
        // Gloss multiplies everything before it in the pass, so it needs a fresh one or it would
        // dim earlier layers too. Without gloss the map can join an additive pass that has room.
        if (bUseGloss || !IsCurrentPassBlend(D3DBLEND_ONE, D3DBLEND_ONE) || m_uiStagesLeft < uiNeed ||
            m_uiTexturesLeft < uiNeed)
            CompletePass(pkBase);
        bool bStageAdded = true;
        if (!PassOpen()) {
            BeginPass(uiAlphaSrc, D3DBLEND_ONE, bBaseAlpha, bVertexAlpha);
            bStageAdded = false;
        }
        // The bump stage must come immediately before the environment map, because bump operations
        // shift the coordinates of the next stage. Hence the test for two free stages and
        // textures.
        if (bUseBump && m_uiStagesLeft > 1 && m_uiTexturesLeft > 1)
            AddBumpMapStage(pkBump, kSet(pkBump));
        NiD3DStage* pkStage = AddEffectStage(kEnvironmentMaps[0]);
        if (bStageAdded)
            SetStageState(pkStage, D3DTSS_COLOROP, D3DTOP_ADD);
        if (bUseGloss)
            SetStageState(AddMapStage(pkGloss, kSet(pkGloss)), D3DTSS_COLOROP, D3DTOP_MODULATE);
    }

    // Phase 5: the glow map.
    if (bGlow) {
        // Glow adds light, so it can share an additive pass. In a new pass there is nothing to add
        // to, and the texture is taken alone.
        if (!IsCurrentPassBlend(D3DBLEND_ONE, D3DBLEND_ONE) || !StageAndTextureFree())
            CompletePass(pkBase);
        unsigned int uiOp = D3DTOP_ADD;
        if (!PassOpen()) {
            BeginPass(uiAlphaSrc, D3DBLEND_ONE, bBaseAlpha, bVertexAlpha);
            uiOp = D3DTOP_SELECTARG1;
        }
        SetStageState(AddMapStage(pkGlow, kSet(pkGlow)), D3DTSS_COLOROP, uiOp);
    }

    // Phase 6: fog maps.
    if (!kFogMaps.empty()) {
        size_t stNext = 0;
        // While the first pass is still the only one, fog maps can be mixed over its colour by
        // their own alpha, saving frame-buffer blends.
        if (m_bBlendTextureAlpha && FinishedPasses() == 0) {
            while (stNext < kFogMaps.size() && StageAndTextureFree())
                SetStageState(AddEffectStage(kFogMaps[stNext++]), D3DTSS_COLOROP, D3DTOP_BLENDTEXTUREALPHA);
            if (stNext < kFogMaps.size())
                ClosePass();
        } else if (!IsCurrentPassBlend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA)) {
            ClosePass();
        }
        for (; stNext < kFogMaps.size(); ++stNext) {
            if (PassOpen() && !StageAndTextureFree())
                ClosePass();
            if (!PassOpen())
                BeginPass(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, bBaseAlpha, bVertexAlpha);
            // The map's own alpha has to leave the stage, since the pass blends with SRCALPHA and
            // INVSRCALPHA.
            SetStageState(AddEffectStage(kFogMaps[stNext]), D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
            ClosePass();
        }
    }

    // Phase 7.
    CompletePass(pkBase);
    // Fog comes last, after the open pass has been completed, so that it follows every layer
    // planned above.
    AddFogPass(pkFog, pkAlpha, pkBase, A);
    return 0;
}
