#pragma once
// The areas of a zone. The manager is itself the root area: it holds every model that lies in
// no named area. Each frame it collects the models seen from the camera, starting at the
// camera's area and walking through the visible portals; it also answers ray picks of models.

#include "client/graphics/KvFieldArea.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class KvFieldPortalManager;
class NiCamera;
class NiPoint3;

class KvFieldAreaManager : public KvFieldArea
{
public:
    typedef std::multimap<float, KvCharacterBase*> PickResults;

    KvFieldAreaManager();
    ~KvFieldAreaManager() override;

    // None without a name or when the name exists.
    KvFieldArea* AddArea(const char* pcName);
    KvFieldArea* FindArea(const char* pcName) const;
    KvFieldArea* FindAreaAt(const NiPoint3& kPoint) const;
    // Puts the model into the area that contains its bound centre, or into the root area.
    bool AssignModel(KvCharacterBase* pkModel);
    void RemoveVisibleModel(KvCharacterBase* pkModel);
    void ConnectPortals(KvFieldPortalManager& kPortals);
    bool ComputeVisible(NiCamera* pkCamera, KvFieldPortalManager& kPortals, bool bCameraAreaOnly,
                        float fShadowScale);
    // The root area is cleared and every named area deleted.
    void Clear();

    // The models met by the ray from the origin along the vector (as far as its length), by
    // distance: those sharing a flag bit with the mask whose node passes the exact test.
    // Only that model when one is given; a maximum of 0 is no limit.
    bool PickModels(const NiPoint3& kOrigin, const NiPoint3& kVector, KvCharacterBase* pkOnly, uint32_t uiMask,
                    unsigned int uiMaximum, PickResults& kResults) const;
    bool PickFirstModel(KvCharacterBase* pkModel, const NiPoint3& kOrigin, const NiPoint3& kVector,
                        uint32_t uiMask) const;
    KvCharacterBase* PickModelPoint(const NiPoint3& kOrigin, const NiPoint3& kVector, uint32_t uiMask,
                                    NiPoint3& kPoint) const;
    bool PickAllModels(const NiPoint3& kOrigin, const NiPoint3& kVector, uint32_t uiMask,
                       PickResults& kResults) const;

    const std::map<std::string, KvFieldArea*>& GetAreas() const { return m_kAreas; }
    const std::vector<KvCharacterBase*>& GetVisibleModels() const { return m_kVisible; }
    bool IsModelVisible(KvCharacterBase* pkModel) const { return m_kVisibleSet.Contains(pkModel); }
    bool IsCameraInArea() const { return m_bCameraInArea; }
    void SetRootAreaOnly(bool bRootOnly) { m_bRootAreaOnly = bRootOnly; }
    bool IsRootAreaOnly() const { return m_bRootAreaOnly; }
    float GetShadowScale() const { return m_fShadowScale; }

    struct Statistics
    {
        int iAreasCollected = 0;
        int iPortalsSeen = 0;
        int iPortalsEntered = 0;
        int iModelsTested = 0;
        int iModelsCollected = 0;
    };
    const Statistics& GetStatistics() const { return m_kStatistics; }

private:
    // The models collected by the current walk: open addressing over a table that only grows,
    // emptied by a new generation, so that a steady frame allocates nothing.
    class ModelSet
    {
    public:
        bool Contains(const KvCharacterBase* pkModel) const;
        // False when it was there already.
        bool Insert(KvCharacterBase* pkModel);
        bool Erase(const KvCharacterBase* pkModel);
        void Clear();

    private:
        struct Slot
        {
            const KvCharacterBase* pkModel = nullptr;
            uint32_t uiGeneration = 0;
        };
        // The slot holding the model, or the first free one on its probe path.
        size_t Find(const KvCharacterBase* pkModel) const;
        bool Used(const Slot& kSlot) const { return kSlot.uiGeneration == m_uiGeneration; }
        void Grow();

        std::vector<Slot> m_kSlots;
        size_t m_stUsed = 0; // live and erased slots of this generation
        uint32_t m_uiGeneration = 1;
    };

    void CollectArea(const KvFieldArea& kArea, KvFieldPortalManager& kPortals);
    void WalkArea(KvFieldArea* pkArea, std::vector<KvFieldArea*>& kPath, size_t stDepthLimit,
                  KvFieldPortalManager& kPortals);

    std::map<std::string, KvFieldArea*> m_kAreas;
    bool m_bPortalCullingOff;
    std::vector<KvCharacterBase*> m_kVisible;
    ModelSet m_kVisibleSet;
    std::vector<KvFieldArea*> m_kPath;
    bool m_bCameraInArea;
    bool m_bRootAreaOnly;
    float m_fShadowScale;
    Statistics m_kStatistics;
};
