#pragma once
// The models of one scene and the zone they stand in: the areas and portals that decide each
// frame which models the camera sees, the per-frame pass that prepares them (camera update,
// occlusion fade, animation, colour fade) into the render list in draw order, the drawing of
// that list, the scene's playing effects, and the field quadtree of collision triangles that
// the ground, picking and camera queries run against.

#include "client/graphics/KvFieldAreaManager.h"
#include "client/graphics/KvFieldPortalManager.h"
#include "engine/scene/NiCuller.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiVisibleArray.h"

#include <cstdint>
#include <list>
#include <map>
#include <vector>

class KvCharacterBase;
class KvEffectList;
class KvFieldQuadTree;
class NiAVObject;
class NiCamera;
class NiPoint3;

class KvRenderContext : public NiMemObject
{
public:
    KvRenderContext();
    virtual ~KvRenderContext();
    KvRenderContext(const KvRenderContext&) = delete;
    KvRenderContext& operator=(const KvRenderContext&) = delete;

    // False for none or for a model that already belongs to a render context; otherwise the
    // model joins the area that contains it.
    bool AddModel(KvCharacterBase* pkModel);
    // Takes the model out of the lists and its areas; true when it was this context's.
    bool RemoveModel(KvCharacterBase* pkModel);
    // Puts the model into the area that holds it (KvFieldAreaManager::AssignModel).
    bool InsertModel(KvCharacterBase* pkModel);

    // A new field quadtree over the field root's world bound (size 10000 for a radius of 0).
    bool SetField(NiAVObject* pkFieldRoot);
    // The per-frame pass: the models seen through the portals are prepared for the camera and
    // the time, and the ones to draw form the render list, in draw order.
    void Cull(NiCamera* pkCamera, float fTime, float fPlayerDistance, bool bCameraAreaOnly = false,
              float fShadowScale = 1.0f);
    // Marks the field nodes seen through the portals, then updates those selectively.
    void UpdateField(float fTime, NiCamera* pkCamera, NiAVObject* pkFieldRoot);
    // Culls the node of every model of the render list into the visible array and hands it
    // to the renderer; the number of objects handed on.
    unsigned int Draw(NiCamera* pkCamera);

    // Ray picks of the scene's models (see KvFieldAreaManager).
    bool PickModels(const NiPoint3& kOrigin, const NiPoint3& kVector, KvCharacterBase* pkOnly, uint32_t uiMask,
                    unsigned int uiMaximum, KvFieldAreaManager::PickResults& kResults) const
    {
        return m_kAreaManager.PickModels(kOrigin, kVector, pkOnly, uiMask, uiMaximum, kResults);
    }
    bool PickFirstModel(KvCharacterBase* pkModel, const NiPoint3& kOrigin, const NiPoint3& kVector,
                        uint32_t uiMask) const
    {
        return m_kAreaManager.PickFirstModel(pkModel, kOrigin, kVector, uiMask);
    }
    KvCharacterBase* PickModelPoint(const NiPoint3& kOrigin, const NiPoint3& kVector, uint32_t uiMask,
                                    NiPoint3& kPoint) const
    {
        return m_kAreaManager.PickModelPoint(kOrigin, kVector, uiMask, kPoint);
    }
    bool PickAllModels(const NiPoint3& kOrigin, const NiPoint3& kVector, uint32_t uiMask,
                       KvFieldAreaManager::PickResults& kResults) const
    {
        return m_kAreaManager.PickAllModels(kOrigin, kVector, uiMask, kResults);
    }
    // The occlusion segment query: PickFirstModel with the mask.
    bool TestModelSegment(KvCharacterBase* pkModel, const NiPoint3& kStart, const NiPoint3& kVector,
                          uint32_t uiMask) const
    {
        return PickFirstModel(pkModel, kStart, kVector, uiMask);
    }

    float GetClock() const { return m_fClock; }
    void SetClock(float fTime) { m_fClock = fTime; }
    const std::vector<KvCharacterBase*>& GetRenderList() const { return m_kRenderList; }
    int GetPreparedCount() const { return m_iPrepared; }
    float GetPlayerDistance() const { return m_fPlayerDistance; }
    void SetOcclusionTest(bool bOn) { m_bOcclusionTest = bOn; }
    bool GetOcclusionTest() const { return m_bOcclusionTest; }
    // Models with base flag 0x4000000 receive the value in their camera update while it is on.
    void SetCameraExtra(bool bOn, int iValue)
    {
        m_bCameraExtra = bOn;
        m_iCameraExtra = iValue;
    }
    KvEffectList& GetEffectList() { return *m_pkEffects; }
    KvFieldQuadTree* GetQuadTree() const { return m_pkQuadTree; }
    KvFieldAreaManager& GetAreaManager() { return m_kAreaManager; }
    const KvFieldAreaManager& GetAreaManager() const { return m_kAreaManager; }
    KvFieldPortalManager& GetPortalManager() { return m_kPortalManager; }
    KvFieldArea& GetRootArea() { return m_kAreaManager; }
    NiVisibleArray& GetVisibleArray() { return m_kVisible; }

private:
    bool PrepareModel(KvCharacterBase* pkModel, NiCamera* pkCamera, float fTime);
    // Stable, by draw order, without a new buffer in a steady frame.
    void SortByDrawOrder();

    float m_fClock;
    NiVisibleArray m_kVisible;
    NiCuller m_kCuller;
    KvFieldQuadTree* m_pkQuadTree;
    std::map<int, void*> m_kRenderLists;
    std::vector<KvCharacterBase*> m_kRenderList;
    // The visible models in draw order, and the sort's buffer; both kept between frames.
    std::vector<KvCharacterBase*> m_kOrdered;
    std::vector<KvCharacterBase*> m_kSortBuffer;
    int m_iPrepared;
    float m_fPlayerDistance;
    bool m_bOcclusionTest;
    KvEffectList* m_pkEffects;
    bool m_bCameraExtra;
    int m_iCameraExtra;
    std::list<void*> m_kRendererList;
    KvFieldPortalManager m_kPortalManager;
    KvFieldAreaManager m_kAreaManager;
};
