/*
 * Sorts a frame's visible geometries into an opaque list and a layered, distance-sorted blended
 * list, then lights and draws them. A frame runs StartAccumulating, any number of RegisterObjects
 * calls, then EndAccumulating, which does all the drawing and empties the queues. The frame's
 * lights are gathered at the start and attached to a geometry's parent node just before that
 * geometry is drawn. Because siblings share that parent, lighting and drawing alternate entry by
 * entry instead of running as two passes. The light code first works out whether attaching or
 * refreshing would change anything, so a steady scene costs list comparisons only.
 */
#include "client/graphics/KvAccumulator.h"

#include "client/app/ExtendedLighting.h"
#include "client/app/TextureLodBias.h"
#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiDynamicEffectState.h"
#include "engine/scene/NiGeometry.h"
#include "engine/scene/NiLight.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiPointLight.h"
#include "engine/scene/NiPropertyState.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiZBufferProperty.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiPixelData.h"
#include "engine/system/NiShader.h"
#include "engine/system/NiSourceTexture.h"
#include "engine/system/NiVisibleArray.h"

#include <algorithm>
#include <cstring>
#include <new>

NI_DEFINE_CLASS(KvAccumulator, NiAlphaAccumulator)

namespace {

// Held once: a lookup by text hashes it and takes the string table's lock, for every lit
// geometry's lights each frame.
const NiSharedString& LightMarkerName()
{
    static const NiSharedString s_kName("KvLightMarker");
    return s_kName;
}

const NiSharedString& ModelColorName()
{
    static const NiSharedString s_kName("ModelColor");
    return s_kName;
}

// Both ends of each range are inclusive: with {1, 2} and {6, 11}, index 11 matches while 5 and 12
// do not.
bool InRanges(unsigned int uiIndex, std::initializer_list<std::pair<unsigned int, unsigned int>> kRanges)
{
    for (const auto& kRange : kRanges) {
        if (uiIndex >= kRange.first && uiIndex <= kRange.second)
            return true;
    }
    return false;
}

// A single A8R8G8B8 pixel is four bytes, so the memset covers the whole image and leaves colour
// and alpha at zero.
NiSourceTexturePtr BlackTexture()
{
    NiPixelDataPtr spImage = new NiPixelData(1, 1, NiPixelLayout::A8R8G8B8, 1, 1);
    if (!spImage->GetPixels())
        return nullptr; // no room for its pixel, as when the texture itself cannot be made
    memset(spImage->GetPixels(), 0, 4);
    return NiSourceTexture::CreateFromPixelData(spImage);
}

// The range is 5 divided by the linear attenuation: 0.05 gives 1 / (0.05 * 0.2) = 100 units. A
// light that is not a point light, or has no positive linear term, gets range 0, which also avoids
// dividing by zero.
float PointLightRange(const NiLight* pkLight)
{
    const NiPointLight* pkPoint = NiDynamicCast<NiPointLight>(pkLight);
    float fLinear = pkPoint ? pkPoint->GetLinearAttenuation() : 0.0f;
    return fLinear > 0.0f ? 1.0f / (fLinear * 0.2f) : 0.0f;
}

} // namespace

KvAccumulator::KvAccumulator()
    : m_uiActivePlanes(NiFrustumPlanes::ALL_PLANES_SET), m_uiDrawnCount(0), m_pkDirectionalLight(nullptr),
      m_pkAmbientLight(nullptr), m_bShadowTextureChanged(false)
{
    // Clearing these vectors keeps their capacity, so after this only an unusually full frame has
    // to allocate again.
    m_kOpaque.reserve(1000);
    m_kPointLights.reserve(100);
    m_kCandidates.reserve(100);
    m_kEffects.reserve(32);
    m_kEffectsAfter.reserve(32);
}

KvAccumulator::~KvAccumulator()
{
    ClearPointLights();
}

// A light without the extra data, with data of another type or with a value other than 1 counts as
// unmarked. SetLightMarker relies on this and creates nothing when asked to unmark a light that
// has no marker.
bool KvAccumulator::GetLightMarker(const NiDynamicEffect* pkLight)
{
    if (!pkLight)
        return false;
    auto* pkData = NiDynamicCast<NiIntegerExtraData>(pkLight->GetExtraData(LightMarkerName()));
    return pkData && pkData->GetValue() == 1;
}

void KvAccumulator::SetLightMarker(NiDynamicEffect* pkLight, bool bMarked)
{
    if (!pkLight)
        return;
    if (auto* pkData = NiDynamicCast<NiIntegerExtraData>(pkLight->GetExtraData(LightMarkerName())))
        pkData->SetValue(bMarked ? 1 : 0);
    else if (bMarked) {
        // Held here too: a light that cannot take it (no room for its list) must not leak it.
        NiRefHandle<NiIntegerExtraData> spMarker = new NiIntegerExtraData(1);
        pkLight->AddExtraData(LightMarkerName(), spMarker);
    }
}

// The marker is a precondition here: a light that does not already read as marked is silently
// ignored. AssignLights later rewrites the same marker while drawing.
void KvAccumulator::AddPointLight(NiLight* pkLight)
{
    if (GetLightMarker(pkLight))
        m_kPointLights.push_back(pkLight);
}

void KvAccumulator::ClearPointLights()
{
    for (NiLight* pkLight : m_kPointLights)
        pkLight->DetachAllAffectedNodes();
    m_kPointLights.clear();
}

// Passing null selects a black texture rather than no shadow map. The member is emptied first, so
// if making the black texture fails it stays null and DrawWithShadow leaves the geometry's dark
// map alone. The changed flag is raised even when the same texture is passed again, and
// EndAccumulating lowers it.
void KvAccumulator::SetShadowTexture(NiTexture* pkTexture)
{
    if (pkTexture) {
        if (m_spShadowTexture.Get() != pkTexture)
            m_spShadowTexture = pkTexture;
    } else {
        m_spShadowTexture = nullptr;
        // Also called while a renderer is torn down (from destructors): no room for the black texture leaves none.
        try {
            m_spShadowTexture = BlackTexture().Get();
        } catch (const std::bad_alloc&) {
            NiLogMessage(0, "KvAccumulator> no room for the black shadow texture\n");
        }
    }
    m_bShadowTextureChanged = true;
}

// A sphere is rejected once it lies wholly behind one active plane, and touching from behind
// counts as outside: with radius 100, a distance of -100 is rejected and -99 is kept. Passing
// every plane does not prove the sphere is visible, as it may still miss the frustum near a
// corner.
bool KvAccumulator::TestSphere(const NiPoint3& kCentre, float fRadius) const
{
    for (unsigned int i = 0; i < NiFrustumPlanes::MAX_PLANES; ++i) {
        if (!(m_uiActivePlanes & (1u << i)))
            continue;
        if (m_kPlanes.GetPlane(i).Distance(kCentre) <= -fRadius)
            return false;
    }
    return true;
}

// Needs the planes of the current frame, so StartAccumulating sets them first. The directional and
// ambient lights are read here, once per frame. With extended lighting off, the visible point
// light set stays as empty as StartAccumulating left it.
void KvAccumulator::CollectLights()
{
    if (m_pkDirectionalLight)
        m_kDirectionalLights.insert(m_pkDirectionalLight);
    if (m_pkAmbientLight)
        m_kAmbientLights.insert(m_pkAmbientLight);
    if (!IsExtendedLighting())
        return;
    for (NiLight* pkLight : m_kPointLights) {
        if (TestSphere(pkLight->GetWorldTranslate(), PointLightRange(pkLight)))
            m_kVisiblePointLights.insert(pkLight);
    }
}

// The opaque and blended queues are not cleared here, since EndAccumulating empties them. The
// drawn count is reset here instead, so it can still be read after the frame has ended. With a
// null camera the planes of the last camera stay in use.
void KvAccumulator::StartAccumulating(const NiCamera* pkCamera)
{
    m_uiDrawnCount = 0;
    m_kDirectionalLights.clear();
    m_kAmbientLights.clear();
    m_kVisiblePointLights.clear();
    if (pkCamera)
        m_kPlanes.Set(*pkCamera);
    m_uiActivePlanes = NiFrustumPlanes::ALL_PLANES_SET;
    CollectLights();
    NiAccumulator::StartAccumulating(pkCamera);
}

// Decides for each geometry whether it is lit, takes the shadow map and must be sorted. It only
// appends to the queues, so several arrays can be registered in one frame.
void KvAccumulator::RegisterObjects(NiVisibleArray& kArray)
{
    for (unsigned int ui = 0; ui < kArray.GetCount(); ++ui) {
        NiGeometry* pkGeometry = kArray.GetAt(ui);
        NiPropertyState* pkState = pkGeometry->GetPropertyState();
        NiAlphaProperty* pkAlpha = pkState ? pkState->GetAlpha() : nullptr;
        NiZBufferProperty* pkZBuffer = pkState ? pkState->GetZBuffer() : nullptr;
        NiMaterialProperty* pkMaterial = pkState ? pkState->GetMaterial() : nullptr;
        KvAccumulatorEntry kEntry{pkGeometry, true, false};
        bool bSortForced = false;
        float fLayer = DEFAULT_LAYER;
        float fMaterialAlpha = 1.0f;
        float fColorAlpha = 1.0f;
        if (pkMaterial) {
            // The material's shininess serves as the layer number of a blended geometry, not as a
            // lighting value. Some shaders below put it back to the default layer.
            fLayer = pkMaterial->GetShineness();
            fMaterialAlpha = pkMaterial->GetAlpha();
        }
        if (NiShader* pkShader = pkGeometry->GetShader()) {
            const char* pcName = pkShader->GetName().c_str();
            unsigned int uiImpl = pkShader->GetImplementation();
            pcName = pcName ? pcName : "";
            if (!strcmp(pcName, "ZEV_Blender") || !strcmp(pcName, "ZEV_BlenderS")) {
                // "ZEV_Blender" is 11 characters long, so index 11 holds its terminator, or the
                // final S of "ZEV_BlenderS". The strcmp calls above guarantee that the index is
                // within the string.
                kEntry.m_bShadow = pcName[11] == 'S';
                bSortForced = InRanges(uiImpl, {{1, 2}, {6, 11}, {21, 38}});
            } else if (!strcmp(pcName, "ZEV_Effecter") || !strcmp(pcName, "ZEV_String")) {
                kEntry.m_bLit = false;
                bSortForced = true;
                fLayer = DEFAULT_LAYER;
            } else if (!strcmp(pcName, "ZEV_Sky")) {
                kEntry.m_bLit = false;
            } else if (!strcmp(pcName, "ZEV_RGB_BlenderS")) {
                kEntry.m_bShadow = true;
            } else if (!strcmp(pcName, "ZEV_SkinningDX")) {
                bSortForced = InRanges(uiImpl, {{1, 2}, {6, 11}});
                fLayer = DEFAULT_LAYER;
            }
            NiExtraData* pkColor = pkGeometry->GetExtraData(ModelColorName());
            // A geometry that has a shader but lacks this extra data is put in neither queue, so
            // it is not drawn by this accumulator. A geometry without a shader never reaches this
            // test.
            if (!pkColor)
                continue;
            if (auto* pkColorData = NiDynamicCast<NiColorExtraData>(pkColor))
                fColorAlpha = pkColorData->GetValue().a;
        }
        // Blending alone does not cause sorting; there must also be a reason for it. A geometry
        // with blending on, both alphas at 1.0, depth writes on and no forced sort goes to the
        // opaque list, while a colour alpha of 0.5 sends it to the blended one. Values just under
        // one, such as 0.995, still count as opaque.
        bool bBlended = pkAlpha && pkAlpha->GetAlphaBlending() &&
                        (bSortForced || fMaterialAlpha <= 0.99f || fColorAlpha <= 0.99f ||
                         (pkZBuffer && !pkZBuffer->GetZBufferWrite()));
        if (!bBlended) {
            m_kOpaque.push_back(kEntry);
            continue;
        }
        // Measured from the camera to the centre of the world bound, not to the nearest point of
        // the geometry. Without a camera all entries get distance 0 and only their insertion order
        // separates them.
        float fDistance = 0.0f;
        if (const NiCamera* pkCamera = GetCamera())
            fDistance = (pkGeometry->GetWorldBound().m_kCenter - pkCamera->GetWorldLocation()).Length();
        InsertBlended(kEntry, fLayer, fDistance);
    }
}

void KvAccumulator::InsertBlended(const KvAccumulatorEntry& kEntry, float fLayer, float fDistance)
{
    // Equal distances go after the earlier ones (multimap insertion keeps that order).
    m_kBlended[fLayer].emplace(fDistance, kEntry);
}

size_t KvAccumulator::GetBlendedCount() const
{
    size_t stCount = 0;
    for (const auto& kLayer : m_kBlended)
        stCount += kLayer.second.size();
    return stCount;
}

// The lights must be assigned immediately before the draw, because the next geometry may change
// the effect list of the same parent. The count goes up even when there is no renderer.
void KvAccumulator::DrawEntry(NiRenderer* pkRenderer, const KvAccumulatorEntry& kEntry)
{
    if (kEntry.m_bLit)
        AssignLights(kEntry.m_pkGeometry);
    if (kEntry.m_bShadow)
        DrawWithShadow(pkRenderer, kEntry.m_pkGeometry);
    else if (pkRenderer)
        kEntry.m_pkGeometry->RenderImmediate(pkRenderer);
    ++m_uiDrawnCount;
}

void KvAccumulator::EndAccumulating()
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    float fBias = 0.0f;
    if (TakeTextureLodBias(fBias)) {
        NiDX9Renderer* pkDX9 = NiDX9Renderer::GetDX9Renderer();
        NiDX9RenderStateCache* pkCache = pkDX9 ? pkDX9->GetRenderState() : nullptr;
        unsigned int uiBits = 0;
        // Direct3D 9 takes this sampler state as a DWORD holding the float's bits, so the bits are
        // copied rather than the value converted. The cache is addressed by the D3DSAMP number
        // less one, and a stage that already holds the value is skipped.
        memcpy(&uiBits, &fBias, 4);
        for (unsigned int uiStage = 0; pkCache && uiStage < 4; ++uiStage) {
            if (pkCache->GetSamplerState(uiStage, D3DSAMP_MIPMAPLODBIAS - 1) != uiBits)
                pkCache->SetSamplerState(uiStage, D3DSAMP_MIPMAPLODBIAS - 1, uiBits, false);
        }
    }
    for (const KvAccumulatorEntry& kEntry : m_kOpaque)
        DrawEntry(pkRenderer, kEntry);
    m_kOpaque.clear();
    // Layers are walked forwards but the entries of a layer backwards, so distances 5, 20 and 50
    // are drawn as 50, 20, 5, the farthest first. Entries at equal distance therefore come out in
    // reverse order of registration.
    for (auto& kLayer : m_kBlended) {
        for (auto kIt = kLayer.second.rbegin(); kIt != kLayer.second.rend(); ++kIt)
            DrawEntry(pkRenderer, kIt->second);
    }
    m_kBlended.clear();
    m_kDirectionalLights.clear();
    m_kAmbientLights.clear();
    m_kVisiblePointLights.clear();
    m_bShadowTextureChanged = false;
    // Comes after the draws because AssignLights still asks for the camera while drawing. The call
    // goes to NiAccumulator directly, passing over NiAlphaAccumulator, since the queues have
    // already been drawn here.
    NiAccumulator::EndAccumulating();
}

bool KvAccumulator::HasEffect(const NiNode* pkNode, const NiDynamicEffect* pkEffect)
{
    const NiList<NiDynamicEffectPtr>& kList = pkNode->GetEffectList();
    for (NiListPos kPos = kList.GetHeadPos(); kPos; kPos = kList.GetNextPos(kPos)) {
        if (kList.Get(kPos).Get() == pkEffect)
            return true;
    }
    return false;
}

// Simulates the detach and attach steps of AssignLights on a copy and compares the result, order
// included. With parent list D, P, A, where P is a point light and D and A are the frame's pair,
// detaching leaves P and attaching gives P, D, A, so a reattach is needed. The next time the list
// already reads P, D, A and nothing has to move. m_kCandidates must hold the lights of the
// geometry's effect state before the call.
bool KvAccumulator::ReattachChangesNothing(const NiNode* pkParent)
{
    // The parent's list after the detaching: without the non-point lights of the geometry that
    // it holds; then the frame's pair appended where missing.
    m_kEffects.clear();
    const NiList<NiDynamicEffectPtr>& kList = pkParent->GetEffectList();
    for (NiListPos kPos = kList.GetHeadPos(); kPos; kPos = kList.GetNextPos(kPos))
        m_kEffects.push_back(kList.Get(kPos).Get());
    const size_t stCount = m_kEffects.size();
    std::vector<NiDynamicEffect*>& kAfter = m_kEffectsAfter;
    kAfter.clear();
    for (NiDynamicEffect* pkEffect : m_kEffects) {
        bool bDetached = false;
        for (const auto& kItem : m_kCandidates) {
            if (kItem.second == pkEffect && !NiDynamicCast<NiPointLight>(kItem.second)) {
                bDetached = true;
                break;
            }
        }
        if (!bDetached)
            kAfter.push_back(pkEffect);
    }
    for (const LightSet* pkSet : {&m_kDirectionalLights, &m_kAmbientLights}) {
        for (NiLight* pkLight : *pkSet) {
            if (std::find(kAfter.begin(), kAfter.end(), pkLight) == kAfter.end())
                kAfter.push_back(pkLight);
        }
    }
    return kAfter.size() == stCount && std::equal(kAfter.begin(), kAfter.end(), m_kEffects.begin());
}

// Predicts the light list and compares it with the state in place, so that RefreshEffectState runs
// only when needed. It overwrites the same two scratch vectors as ReattachChangesNothing, so
// neither may count on their contents across calls.
bool KvAccumulator::EffectStateIsCurrent(const NiGeometry* pkGeometry)
{
    // What a refresh would build: the switched-on lights of the nodes from the root down to the
    // parent, each once, in that order; other effects are left to the refresh itself.
    m_kEffects.clear();
    for (const NiNode* pkNode = pkGeometry->GetParent(); pkNode; pkNode = pkNode->GetParent()) {
        const NiList<NiDynamicEffectPtr>& kList = pkNode->GetEffectList();
        const size_t stAt = m_kEffects.size();
        for (NiListPos kPos = kList.GetHeadPos(); kPos; kPos = kList.GetNextPos(kPos)) {
            NiDynamicEffect* pkEffect = kList.Get(kPos).Get();
            // Tested before the type, so a switched-off effect of any type does not force a
            // refresh, whereas a switched-on one that is not a light does.
            if (!pkEffect->GetSwitch())
                continue;
            if (pkEffect->GetEffectType() == NiDynamicEffect::TEXTURE_EFFECT || !NiDynamicCast<NiLight>(pkEffect))
                return false;
            m_kEffects.push_back(pkEffect);
        }
        // Each node's lights keep their order; the nodes go root first.
        std::reverse(m_kEffects.begin() + static_cast<long>(stAt), m_kEffects.end());
    }
    // The two reversals together give root-first order with each node's own order intact. With a,
    // b on the parent and r on the root, the vector goes from b, a, r to r, a, b.
    std::reverse(m_kEffects.begin(), m_kEffects.end());
    m_kEffectsAfter.clear();
    for (NiDynamicEffect* pkEffect : m_kEffects) {
        // A light attached to several nodes on the path keeps its first place, the one nearest the
        // root.
        if (std::find(m_kEffectsAfter.begin(), m_kEffectsAfter.end(), pkEffect) == m_kEffectsAfter.end())
            m_kEffectsAfter.push_back(pkEffect);
    }
    const NiDynamicEffectState* pkState = pkGeometry->GetEffectState();
    // Having no state is right only when no light applies. The test below covers the opposite
    // case, where a state remains although no light is left, and asks for a refresh.
    if (!pkState)
        return m_kEffectsAfter.empty();
    // The count is compared here so that the loop below cannot index past the expected lights.
    if (m_kEffectsAfter.empty() || !pkState->GetProjLightList().IsEmpty() || !pkState->GetProjShadowList().IsEmpty() ||
        pkState->GetEnvironmentMap() || pkState->GetFogMap() || pkState->GetLightCount() != m_kEffectsAfter.size())
        return false;
    const NiList<NiLightPtr>& kLights = pkState->GetLightList();
    size_t i = 0;
    for (NiListPos kPos = kLights.GetHeadPos(); kPos; kPos = kLights.GetNextPos(kPos), ++i) {
        if (kLights.Get(kPos).Get() != m_kEffectsAfter[i])
            return false;
    }
    return true;
}

// Brings the parent's attachments and the light markers in line with the current frame. Point
// lights from the geometry's old state only lose their marker and stay attached, while other
// lights are detached when a reattach is needed. The markers then single out the frame's pair and
// up to three point lights.
void KvAccumulator::AssignLights(NiGeometry* pkGeometry)
{
    // In a steady frame every light is already where this leaves it: the attachments are
    // checked on the parent's short effect list, and only a change detaches, attaches or
    // rebuilds the geometry's effect state.
    NiNode* pkParent = pkGeometry->GetParent();
    m_kCandidates.clear();
    if (NiDynamicEffectState* pkEffects = pkGeometry->GetEffectState()) {
        // Collected first: detaching changes the state's list.
        for (NiListPos kPos = pkEffects->GetLightList().GetHeadPos(); kPos;) {
            NiLight* pkLight = pkEffects->GetLightList().GetNext(kPos);
            m_kCandidates.emplace_back(0.0f, pkLight);
        }
    }
    // Decided before anything is detached, since the check reads the parent's list as it stands. A
    // geometry without a parent has no node to attach to, so it only gets its old point light
    // markers cleared and its effect state checked.
    const bool bReattach = pkParent && !ReattachChangesNothing(pkParent);
    for (const auto& kItem : m_kCandidates) {
        if (NiDynamicCast<NiPointLight>(kItem.second))
            SetLightMarker(kItem.second, false);
        else if (bReattach)
            kItem.second->DetachAffectedNode(pkParent);
    }
    if (pkParent) {
        for (const LightSet* pkSet : {&m_kDirectionalLights, &m_kAmbientLights}) {
            for (NiLight* pkLight : *pkSet) {
                if (bReattach)
                    pkLight->AttachAffectedNode(pkParent);
                SetLightMarker(pkLight, true);
            }
        }
    }
    if (IsExtendedLighting() && pkParent) {
        // The vector is reused here for the point lights in reach, now with a real distance as the
        // key.
        m_kCandidates.clear();
        const NiPoint3 kPosition = pkGeometry->GetWorldTranslate();
        const NiCamera* pkCamera = GetCamera();
        const float fModelRadius = pkGeometry->GetModelBound().m_fRadius;
        for (NiLight* pkLight : m_kVisiblePointLights) {
            float fD1 = (kPosition - pkLight->GetWorldTranslate()).Length();
            // A light is kept when its range reaches the model's radius: range 100 and radius 10
            // accept a distance of 110 but not 111.
            if (PointLightRange(pkLight) + fModelRadius < fD1)
                continue;
            // The sort key is the light's distance to the camera, not to the geometry, so of all
            // lights in reach the three nearest the viewer win. Using upper_bound places a light
            // after those with an equal key.
            float fD2 = pkCamera ? (pkCamera->GetWorldLocation() - pkLight->GetWorldTranslate()).Length() : 0.0f;
            auto kAt = std::upper_bound(m_kCandidates.begin(), m_kCandidates.end(), fD2,
                                        [](float fKey, const std::pair<float, NiLight*>& kItem) {
                                            return fKey < kItem.first;
                                        });
            m_kCandidates.insert(kAt, {fD2, pkLight});
        }
        for (size_t i = 0; i < m_kCandidates.size() && i < 3; ++i) {
            NiLight* pkLight = m_kCandidates[i].second;
            // A point light may still be attached from an earlier draw or through a sibling, so
            // the parent's list is checked first.
            if (!HasEffect(pkParent, pkLight))
                pkLight->AttachAffectedNode(pkParent);
            SetLightMarker(pkLight, true);
        }
    }
    // Must come last, because it compares the effect state with the attachments made above.
    if (!EffectStateIsCurrent(pkGeometry))
        pkGeometry->RefreshEffectState();
}

// Puts the shadow texture into the dark map slot before drawing. A new map is created only when
// the slot is empty or holds another texture, so repeated draws with the same shadow texture
// allocate nothing. The map stays on the property after the draw.
void KvAccumulator::DrawWithShadow(NiRenderer* pkRenderer, NiGeometry* pkGeometry)
{
    if (m_spShadowTexture) {
        NiPropertyState* pkState = pkGeometry->GetPropertyState();
        NiTexturingProperty* pkTexturing =
            pkState ? pkState->GetTexturing()
                    : static_cast<NiTexturingProperty*>(pkGeometry->GetPropertyOfType(NiProperty::TEXTURING));
        if (pkTexturing) {
            NiTexturingProperty::Map* pkDark = pkTexturing->GetDarkMap();
            if (!pkDark || pkDark->GetTexture() != m_spShadowTexture.Get())
                pkTexturing->SetDarkMap(new NiTexturingProperty::Map(m_spShadowTexture, 0,
                                                                     NiTexturingProperty::WRAP_S_WRAP_T,
                                                                     NiTexturingProperty::FILTER_BILERP));
        }
    }
    if (pkRenderer)
        pkGeometry->RenderImmediate(pkRenderer);
}
