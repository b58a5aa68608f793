#pragma once
// The sorter every model of a scene is drawn through. Per geometry it decides from the shader
// name, the material, the alpha and z-buffer state and the "ModelColor" extra data whether the
// geometry is drawn in registration order or later in layered, back-to-front order, which
// lights shine on it (the scene's pair and up to three point lights) and whether it receives
// the shadow map.

#include "engine/scene/NiFrustumPlanes.h"
#include "engine/system/NiAlphaAccumulator.h"
#include "engine/system/NiTexture.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class NiDynamicEffect;
class NiGeometry;
class NiLight;
class NiRenderer;

struct KvAccumulatorEntry
{
    NiGeometry* m_pkGeometry;
    bool m_bLit;
    bool m_bShadow;
};

NI_DECLARE_HANDLE(KvAccumulator);

class KvAccumulator : public NiAlphaAccumulator
{
    NI_DECLARE_CLASS(KvAccumulator);

public:
    static constexpr float DEFAULT_LAYER = 10.0f;

    KvAccumulator();
    ~KvAccumulator() override;

    void StartAccumulating(const NiCamera* pkCamera) override;
    void EndAccumulating() override;
    void RegisterObjects(NiVisibleArray& kArray) override;
    virtual unsigned int GetDrawnCount() const { return m_uiDrawnCount; }

    void SetGlobalDirectionalLight(NiLight* pkLight) { m_pkDirectionalLight = pkLight; }
    void SetGlobalAmbientLight(NiLight* pkLight) { m_pkAmbientLight = pkLight; }
    void SetGlobalLights(NiLight* pkDirectional, NiLight* pkAmbient)
    {
        m_pkDirectionalLight = pkDirectional;
        m_pkAmbientLight = pkAmbient;
    }
    void AddPointLight(NiLight* pkLight);
    void ClearPointLights();
    const std::vector<NiLight*>& GetPointLights() const { return m_kPointLights; }
    const std::set<NiLight*>& GetVisiblePointLights() const { return m_kVisiblePointLights; }

    // Null gives a 1x1 black texture.
    void SetShadowTexture(NiTexture* pkTexture);
    NiTexture* GetShadowTexture() const { return m_spShadowTexture; }
    bool HasShadowTextureChanged() const { return m_bShadowTextureChanged; }

    // The one-byte marker every light carries: 1 while it takes part in per-model lighting.
    static bool GetLightMarker(const NiDynamicEffect* pkLight);
    static void SetLightMarker(NiDynamicEffect* pkLight, bool bMarked);

    void CollectLights();
    bool TestSphere(const NiPoint3& kCentre, float fRadius) const;
    void InsertBlended(const KvAccumulatorEntry& kEntry, float fLayer, float fDistance);
    void AssignLights(NiGeometry* pkGeometry);
    void DrawWithShadow(NiRenderer* pkRenderer, NiGeometry* pkGeometry);

    // What the last RegisterObjects calls left for the end of the frame.
    const std::vector<KvAccumulatorEntry>& GetOpaqueList() const { return m_kOpaque; }
    size_t GetBlendedCount() const;
    const std::map<float, std::multimap<float, KvAccumulatorEntry>>& GetBlended() const { return m_kBlended; }

protected:
    void DrawEntry(NiRenderer* pkRenderer, const KvAccumulatorEntry& kEntry);

    NiFrustumPlanes m_kPlanes;
    uint32_t m_uiActivePlanes;
    std::set<NiLight*> m_kDirectionalLights;
    std::set<NiLight*> m_kAmbientLights;
    std::set<NiLight*> m_kVisiblePointLights;
    std::vector<KvAccumulatorEntry> m_kOpaque;
    std::map<float, std::multimap<float, KvAccumulatorEntry>> m_kBlended;
    unsigned int m_uiDrawnCount;
    NiLight* m_pkDirectionalLight;
    NiLight* m_pkAmbientLight;
    std::vector<NiLight*> m_kPointLights;
    NiTexturePtr m_spShadowTexture;
    bool m_bShadowTextureChanged;
    // Reused by AssignLights.
    std::vector<std::pair<float, NiLight*>> m_kCandidates;
};
