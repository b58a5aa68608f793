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
#include "engine/system/NiPixelData.h"
#include "engine/system/NiShader.h"
#include "engine/system/NiSourceTexture.h"
#include "engine/system/NiVisibleArray.h"

#include <algorithm>
#include <cstring>

NI_DEFINE_CLASS(KvAccumulator, NiAlphaAccumulator)

namespace {

const char* const kLightMarkerName = "KvLightMarker";

bool InRanges(unsigned int uiIndex, std::initializer_list<std::pair<unsigned int, unsigned int>> kRanges)
{
    for (const auto& kRange : kRanges) {
        if (uiIndex >= kRange.first && uiIndex <= kRange.second)
            return true;
    }
    return false;
}

NiSourceTexturePtr BlackTexture()
{
    NiPixelDataPtr spImage = new NiPixelData(1, 1, NiPixelLayout::A8R8G8B8, 1, 1);
    memset(spImage->GetPixels(), 0, 4);
    return NiSourceTexture::CreateFromPixelData(spImage);
}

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
    m_kOpaque.reserve(1000);
    m_kPointLights.reserve(100);
    m_kCandidates.reserve(100);
}

KvAccumulator::~KvAccumulator()
{
    ClearPointLights();
}

bool KvAccumulator::GetLightMarker(const NiDynamicEffect* pkLight)
{
    if (!pkLight)
        return false;
    auto* pkData = NiDynamicCast<NiIntegerExtraData>(pkLight->GetExtraData(kLightMarkerName));
    return pkData && pkData->GetValue() == 1;
}

void KvAccumulator::SetLightMarker(NiDynamicEffect* pkLight, bool bMarked)
{
    if (!pkLight)
        return;
    if (auto* pkData = NiDynamicCast<NiIntegerExtraData>(pkLight->GetExtraData(kLightMarkerName)))
        pkData->SetValue(bMarked ? 1 : 0);
    else if (bMarked)
        pkLight->AddExtraData(kLightMarkerName, new NiIntegerExtraData(1));
}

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

void KvAccumulator::SetShadowTexture(NiTexture* pkTexture)
{
    if (pkTexture) {
        if (m_spShadowTexture.Get() != pkTexture)
            m_spShadowTexture = pkTexture;
    } else {
        m_spShadowTexture = nullptr;
        m_spShadowTexture = BlackTexture().Get();
    }
    m_bShadowTextureChanged = true;
}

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
            fLayer = pkMaterial->GetShineness();
            fMaterialAlpha = pkMaterial->GetAlpha();
        }
        if (NiShader* pkShader = pkGeometry->GetShader()) {
            const char* pcName = pkShader->GetName().c_str();
            unsigned int uiImpl = pkShader->GetImplementation();
            pcName = pcName ? pcName : "";
            if (!strcmp(pcName, "ZEV_Blender") || !strcmp(pcName, "ZEV_BlenderS")) {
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
            NiExtraData* pkColor = pkGeometry->GetExtraData("ModelColor");
            if (!pkColor)
                continue;
            if (auto* pkColorData = NiDynamicCast<NiColorExtraData>(pkColor))
                fColorAlpha = pkColorData->GetValue().a;
        }
        bool bBlended = pkAlpha && pkAlpha->GetAlphaBlending() &&
                        (bSortForced || fMaterialAlpha <= 0.99f || fColorAlpha <= 0.99f ||
                         (pkZBuffer && !pkZBuffer->GetZBufferWrite()));
        if (!bBlended) {
            m_kOpaque.push_back(kEntry);
            continue;
        }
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
        memcpy(&uiBits, &fBias, 4);
        for (unsigned int uiStage = 0; pkCache && uiStage < 4; ++uiStage) {
            if (pkCache->GetSamplerState(uiStage, D3DSAMP_MIPMAPLODBIAS - 1) != uiBits)
                pkCache->SetSamplerState(uiStage, D3DSAMP_MIPMAPLODBIAS - 1, uiBits, false);
        }
    }
    for (const KvAccumulatorEntry& kEntry : m_kOpaque)
        DrawEntry(pkRenderer, kEntry);
    m_kOpaque.clear();
    for (auto& kLayer : m_kBlended) {
        for (auto kIt = kLayer.second.rbegin(); kIt != kLayer.second.rend(); ++kIt)
            DrawEntry(pkRenderer, kIt->second);
    }
    m_kBlended.clear();
    m_kDirectionalLights.clear();
    m_kAmbientLights.clear();
    m_kVisiblePointLights.clear();
    m_bShadowTextureChanged = false;
    NiAccumulator::EndAccumulating();
}

void KvAccumulator::AssignLights(NiGeometry* pkGeometry)
{
    NiNode* pkParent = pkGeometry->GetParent();
    if (NiDynamicEffectState* pkEffects = pkGeometry->GetEffectState()) {
        // Collected first: detaching changes the state's list.
        m_kCandidates.clear();
        for (NiListPos kPos = pkEffects->GetLightList().GetHeadPos(); kPos;) {
            NiLight* pkLight = pkEffects->GetLightList().GetNext(kPos);
            m_kCandidates.emplace_back(0.0f, pkLight);
        }
        for (const auto& kItem : m_kCandidates) {
            if (NiDynamicCast<NiPointLight>(kItem.second))
                SetLightMarker(kItem.second, false);
            else if (pkParent)
                kItem.second->DetachAffectedNode(pkParent);
        }
    }
    if (pkParent) {
        for (NiLight* pkLight : m_kDirectionalLights) {
            pkLight->AttachAffectedNode(pkParent);
            SetLightMarker(pkLight, true);
        }
        for (NiLight* pkLight : m_kAmbientLights) {
            pkLight->AttachAffectedNode(pkParent);
            SetLightMarker(pkLight, true);
        }
    }
    if (IsExtendedLighting() && pkParent) {
        m_kCandidates.clear();
        const NiPoint3 kPosition = pkGeometry->GetWorldTranslate();
        const NiCamera* pkCamera = GetCamera();
        const float fModelRadius = pkGeometry->GetModelBound().m_fRadius;
        for (NiLight* pkLight : m_kVisiblePointLights) {
            float fD1 = (kPosition - pkLight->GetWorldTranslate()).Length();
            if (PointLightRange(pkLight) + fModelRadius < fD1)
                continue;
            float fD2 = pkCamera ? (pkCamera->GetWorldLocation() - pkLight->GetWorldTranslate()).Length() : 0.0f;
            auto kAt = std::upper_bound(m_kCandidates.begin(), m_kCandidates.end(), fD2,
                                        [](float fKey, const std::pair<float, NiLight*>& kItem) {
                                            return fKey < kItem.first;
                                        });
            m_kCandidates.insert(kAt, {fD2, pkLight});
        }
        for (size_t i = 0; i < m_kCandidates.size() && i < 3; ++i) {
            m_kCandidates[i].second->AttachAffectedNode(pkParent);
            SetLightMarker(m_kCandidates[i].second, true);
        }
    }
    pkGeometry->RefreshEffectState();
}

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
