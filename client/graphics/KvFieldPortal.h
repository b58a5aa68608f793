#pragma once
// A portal of a zone: a four-cornered opening between two areas. Seen from a camera it
// narrows the view with the planes through the camera and its edges.

#include "engine/scene/NiFrustumPlanes.h"
#include "engine/system/NiBoundSphere.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiPoint3.h"

#include <string>

class KvFieldPortal : public NiMemObject
{
public:
    KvFieldPortal(const char* pcName, const char* pcArea1, const char* pcArea2, const NiPoint3& kP0,
                  const NiPoint3& kP1, const NiPoint3& kP2, const NiPoint3& kP3, const NiPoint3& kNormal,
                  const NiBoundSphere& kBound);

    // The planes for a camera at the eye: plane 0 through the portal, planes 2-5 through the
    // eye and the edges (plane 1 unused, mask 0x3D), and the nearest corner distance.
    void BuildPlanes(const NiPoint3& kEye);

    const std::string& GetName() const { return m_kName; }
    const NiBoundSphere& GetBound() const { return m_kBound; }
    const NiPoint3& GetCorner(int i) const { return m_akCorner[i & 3]; }
    const NiPoint3* GetCorners() const { return m_akCorner; }
    const NiPoint3& GetNormal() const { return m_kNormal; }
    const NiFrustumPlanes& GetPlanes() const { return m_kPlanes; }
    float GetNearestDistance() const { return m_fNearest; }
    const std::string& GetAreaName(int i) const { return i == 0 ? m_kArea1 : m_kArea2; }

private:
    std::string m_kName;
    NiBoundSphere m_kBound;
    NiPoint3 m_akCorner[4];
    NiPoint3 m_kNormal;
    NiFrustumPlanes m_kPlanes;
    float m_fNearest;
    std::string m_kArea1;
    std::string m_kArea2;
};

// The plane tests of the portal walk, for the camera frustum and a portal's planes alike.
namespace KvPlaneTest {
// False when an active plane (0-5) has the sphere wholly on its negative side.
bool SphereInside(const NiFrustumPlanes& kPlanes, const NiBoundSphere& kSphere);
// False when, for an active plane from 1 to 5, all four corners lie on its negative side.
bool CornersInside(const NiFrustumPlanes& kPlanes, const NiPoint3* pkCorners);
} // namespace KvPlaneTest
