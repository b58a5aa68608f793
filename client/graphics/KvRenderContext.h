#pragma once
// The models of one scene: their areas, the per-frame pass that updates them for the camera,
// the frame's render list in draw order, and the scene's list of playing effects.

#include "client/graphics/KvFieldArea.h"
#include "engine/system/NiMemory.h"

#include <vector>

class KvCharacterBase;
class KvEffectList;
class NiCamera;
class NiPoint3;

class KvRenderContext : public NiMemObject
{
public:
    KvRenderContext();
    virtual ~KvRenderContext();
    KvRenderContext(const KvRenderContext&) = delete;
    KvRenderContext& operator=(const KvRenderContext&) = delete;

    // False for none or for a model that already belongs to a render context.
    bool AddModel(KvCharacterBase* pkModel);
    bool RemoveModel(KvCharacterBase* pkModel);
    // Puts the model into the area that holds it.
    bool InsertModel(KvCharacterBase* pkModel);
    // Whether the model, taken as a sphere of its bound radius times its hit-radius scale,
    // lies on the segment from the start along the vector.
    bool TestModelSegment(const KvCharacterBase* pkModel, const NiPoint3& kStart, const NiPoint3& kVector,
                          int iMask) const;

    // The per-frame pass: every model of the scene is updated for the camera and the time;
    // the ones to draw form the render list, in draw order.
    void Cull(NiCamera* pkCamera, float fTime, float fPlayerDistance);

    float GetClock() const { return m_fClock; }
    void SetClock(float fTime) { m_fClock = fTime; }
    const std::vector<KvCharacterBase*>& GetRenderList() const { return m_kRenderList; }
    KvEffectList& GetEffectList() { return *m_pkEffects; }
    KvFieldArea& GetRootArea() { return m_kRootArea; }
    const std::vector<KvCharacterBase*>& GetModels() const { return m_kModels; }
    void SetCharacterDistance(float fDistance) { m_fCharacterDistance = fDistance; }
    void SetOcclusionDistance(float fDistance) { m_fOcclusionDistance = fDistance; }

private:
    bool PrepareModel(KvCharacterBase* pkModel, NiCamera* pkCamera, float fTime);

    float m_fClock;
    std::vector<KvCharacterBase*> m_kModels;
    std::vector<KvCharacterBase*> m_kRenderList;
    float m_fPlayerDistance;
    bool m_bOcclusionTest;
    float m_fCharacterDistance;
    float m_fOcclusionDistance;
    KvEffectList* m_pkEffects;
    KvFieldArea m_kRootArea;
};
