#pragma once
// The portals of a zone and the view through them: the camera's frustum planes and the chain
// of portals that the area walk currently looks through.

#include "engine/scene/NiFrustumPlanes.h"
#include "engine/system/NiMemory.h"

#include <map>
#include <string>
#include <vector>

class KvFieldPortal;
class NiAVObject;
class NiBoundSphere;
class NiCamera;
class NiPoint3;

class KvFieldPortalManager : public NiMemObject
{
public:
    KvFieldPortalManager();
    virtual ~KvFieldPortalManager();
    KvFieldPortalManager(const KvFieldPortalManager&) = delete;
    KvFieldPortalManager& operator=(const KvFieldPortalManager&) = delete;

    // False without a name or when the name exists.
    bool AddPortal(const char* pcName, const char* pcArea1, const char* pcArea2, const NiPoint3& kP0,
                   const NiPoint3& kP1, const NiPoint3& kP2, const NiPoint3& kP3, const NiPoint3& kNormal,
                   const NiBoundSphere& kBound);
    KvFieldPortal* FindPortal(const char* pcName) const;
    // Stores the camera, empties the chain and takes the camera's six frustum planes.
    void SetCamera(NiCamera* pkCamera);
    bool IsSphereVisible(const NiBoundSphere& kSphere) const;
    bool IsPortalVisible(const KvFieldPortal* pkPortal) const;
    // False when already in the chain; otherwise builds its planes for the camera and appends it.
    bool PushPortal(KvFieldPortal* pkPortal);
    bool PopPortal();
    bool IsCameraInPortal(const KvFieldPortal* pkPortal) const;
    // Deletes every portal, forgets the camera, empties the chain.
    void Clear();
    // Sets the selective-update flag of the field nodes seen through the portals and clears it
    // on the first node of each subtree that is not seen.
    void MarkNodesForUpdate(NiAVObject* pkObject);

    const std::map<std::string, KvFieldPortal*>& GetPortals() const { return m_kPortals; }
    NiCamera* GetCamera() const { return m_pkCamera; }
    const NiFrustumPlanes& GetCameraPlanes() const { return m_kCameraPlanes; }
    const std::vector<KvFieldPortal*>& GetActiveChain() const { return m_kChain; }

private:
    std::map<std::string, KvFieldPortal*> m_kPortals;
    NiCamera* m_pkCamera;
    NiFrustumPlanes m_kCameraPlanes;
    std::vector<KvFieldPortal*> m_kChain;
};
