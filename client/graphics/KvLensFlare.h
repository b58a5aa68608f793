#pragma once
// Up to seven flare sprites along the line from the sun through the screen centre. Whether the
// sun is seen is asked of the device: a small invisible square far away in the sun's
// direction is drawn inside an occlusion query against the finished scene depth, and the
// pixels that passed set the flares' strength in the next frame.

#include "client/graphics/KvModelBase.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiScreenElements.h"
#include "engine/system/NiMatrix3.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiPoint3.h"

#include <cstdint>

class NiCamera;
class NiCuller;
class NiVisibleArray;
struct IDirect3DQuery9;

struct KvLensFlareSlot
{
    bool m_bUsed = false;
    float m_fPosition = 0.0f;
    float m_fSize = 0.0f;
    float m_fMinScale = 0.0f;
    float m_fAlpha = 0.0f;
    float m_fTextureWidth = 0.0f;
    float m_fTextureHeight = 0.0f;
    bool m_bShown = false;
    bool m_bEnabled = false;
    KvModelBasePtr m_spHolder;
    NiScreenElementsPtr m_spQuad;
};

class KvLensFlare : public NiMemObject
{
public:
    static constexpr unsigned int SLOT_COUNT = 8;

    KvLensFlare();
    ~KvLensFlare();
    KvLensFlare(const KvLensFlare&) = delete;
    KvLensFlare& operator=(const KvLensFlare&) = delete;

    bool Create();
    void CreateOccluder();
    void Release();
    bool Update(const NiPoint3* pkSunPosition, unsigned int uiScreenWidth, unsigned int uiScreenHeight,
                NiCamera* pkCamera);
    bool Draw(NiCamera* pkCamera, NiCuller& kCuller, NiVisibleArray& kVisible);
    void TestOcclusion(NiCamera* pkCamera, NiCuller& kCuller, NiVisibleArray& kVisible);

    bool IsCreated() const { return m_bCreated; }
    bool IsVisible() const { return m_bVisible; }
    uint32_t GetPixelCount() const { return m_uiPixelCount; }
    float GetStrength() const;
    unsigned int GetSlotCount() const { return m_uiSlotCount; }
    const KvLensFlareSlot& GetSlot(unsigned int ui) const { return m_akSlots[ui < SLOT_COUNT ? ui : 0]; }
    KvLensFlareSlot& GetSlot(unsigned int ui) { return m_akSlots[ui < SLOT_COUNT ? ui : 0]; }
    NiNode* GetOccluder() const { return m_spOccluder; }

private:
    KvLensFlareSlot m_akSlots[SLOT_COUNT];
    bool m_bVisible;
    bool m_bCreated;
    IDirect3DQuery9* m_pkQuery;
    NiNodePtr m_spOccluder;
    uint32_t m_uiPixelCount;
    float m_fPixelScale;
    unsigned int m_uiSlotCount;
    NiPoint3 m_kOccluderPosition;
    NiMatrix3 m_kOccluderRotation;
    float m_fCentreFactor;
};
