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
class NiNode;
class NiRenderer;

struct KvAccumulatorEntry
{
    NiGeometry* m_pkGeometry;
    bool m_bLit;
    bool m_bShadow;
};

// Node storage for the accumulator's ordered containers: a node given back is kept on a free
// list of its size for the next frame, so that a steady frame takes nothing from the heap. The
// free nodes go back to the heap when the thread ends.
template <class T> class KvFrameNodeAllocator
{
public:
    using value_type = T;

    KvFrameNodeAllocator() = default;
    template <class U> KvFrameNodeAllocator(const KvFrameNodeAllocator<U>&) noexcept {}

    T* allocate(size_t stCount)
    {
        FreeList& kFree = Free();
        if (stCount == 1 && kFree.pvHead) {
            void* pvNode = kFree.pvHead;
            kFree.pvHead = *static_cast<void**>(pvNode);
            return static_cast<T*>(pvNode);
        }
        return static_cast<T*>(::operator new(stCount * sizeof(T)));
    }
    void deallocate(T* pkNode, size_t stCount) noexcept
    {
        if (stCount != 1) {
            ::operator delete(pkNode);
            return;
        }
        FreeList& kFree = Free();
        *reinterpret_cast<void**>(pkNode) = kFree.pvHead;
        kFree.pvHead = pkNode;
    }
    template <class U> bool operator==(const KvFrameNodeAllocator<U>&) const noexcept { return true; }
    template <class U> bool operator!=(const KvFrameNodeAllocator<U>&) const noexcept { return false; }

private:
    static_assert(sizeof(T) >= sizeof(void*), "a free node holds the next one's address");
    struct FreeList
    {
        void* pvHead = nullptr;
        ~FreeList()
        {
            while (pvHead) {
                void* pvNext = *static_cast<void**>(pvHead);
                ::operator delete(pvHead);
                pvHead = pvNext;
            }
        }
    };
    static FreeList& Free()
    {
        static thread_local FreeList s_kFree;
        return s_kFree;
    }
};

NI_DECLARE_HANDLE(KvAccumulator);

class KvAccumulator : public NiAlphaAccumulator
{
    NI_DECLARE_CLASS(KvAccumulator);

public:
    static constexpr float DEFAULT_LAYER = 10.0f;

    typedef std::set<NiLight*, std::less<NiLight*>, KvFrameNodeAllocator<NiLight*>> LightSet;
    typedef std::multimap<float, KvAccumulatorEntry, std::less<float>,
                          KvFrameNodeAllocator<std::pair<const float, KvAccumulatorEntry>>>
        BlendedLayer;
    typedef std::map<float, BlendedLayer, std::less<float>, KvFrameNodeAllocator<std::pair<const float, BlendedLayer>>>
        BlendedMap;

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
    const LightSet& GetVisiblePointLights() const { return m_kVisiblePointLights; }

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
    const BlendedMap& GetBlended() const { return m_kBlended; }

protected:
    void DrawEntry(NiRenderer* pkRenderer, const KvAccumulatorEntry& kEntry);

    NiFrustumPlanes m_kPlanes;
    uint32_t m_uiActivePlanes;
    LightSet m_kDirectionalLights;
    LightSet m_kAmbientLights;
    LightSet m_kVisiblePointLights;
    std::vector<KvAccumulatorEntry> m_kOpaque;
    BlendedMap m_kBlended;
    unsigned int m_uiDrawnCount;
    NiLight* m_pkDirectionalLight;
    NiLight* m_pkAmbientLight;
    std::vector<NiLight*> m_kPointLights;
    NiTexturePtr m_spShadowTexture;
    bool m_bShadowTextureChanged;
    // Reused by AssignLights.
    std::vector<std::pair<float, NiLight*>> m_kCandidates;
    std::vector<NiDynamicEffect*> m_kEffects;
    std::vector<NiDynamicEffect*> m_kEffectsAfter;

private:
    static bool HasEffect(const NiNode* pkNode, const NiDynamicEffect* pkEffect);
    // Whether detaching the geometry's non-point lights from the parent and attaching the
    // frame's directional and ambient lights again would leave the parent's list as it is.
    bool ReattachChangesNothing(const NiNode* pkParent);
    // Whether the geometry's effect state holds what RefreshEffectState would give it.
    bool EffectStateIsCurrent(const NiGeometry* pkGeometry);
};
