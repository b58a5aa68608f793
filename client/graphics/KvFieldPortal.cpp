/*
 * Turns a four-cornered opening and an eye position into a set of planes, and tests spheres and
 * corner quads against such sets. The planes and the nearest distance hold only for the eye last
 * given to BuildPlanes, so it must run again when the eye moves and before either is used.
 */
#include "client/graphics/KvFieldPortal.h"

#include "engine/system/NiPlane.h"

namespace {

// Normal unit((B - A) x (C - B)), constant normal . A.
NiPlane PlaneThrough(const NiPoint3& kA, const NiPoint3& kB, const NiPoint3& kC)
{
    NiPoint3 kNormal = (kB - kA).Cross(kC - kB);
    kNormal.Normalize();
    return NiPlane(kNormal, kNormal.Dot(kA));
}

} // namespace

KvFieldPortal::KvFieldPortal(const char* pcName, const char* pcArea1, const char* pcArea2, const NiPoint3& kP0,
                             const NiPoint3& kP1, const NiPoint3& kP2, const NiPoint3& kP3, const NiPoint3& kNormal,
                             const NiBoundSphere& kBound)
    : m_kName(pcName ? pcName : ""), m_kBound(kBound), m_akCorner{kP0, kP1, kP2, kP3}, m_kNormal(kNormal),
      m_fNearest(100000000.0f), m_kArea1(pcArea1 ? pcArea1 : ""), m_kArea2(pcArea2 ? pcArea2 : "")
{
    m_kPlanes.EnableAllPlanes();
}

void KvFieldPortal::BuildPlanes(const NiPoint3& kEye)
{
    NiPoint3 kQ[4];
    // A positive product means the eye is on the side the normal points away from. Taking the
    // corners as 1, 0, 3, 2 reverses their winding, so the planes face the same way relative to
    // the opening from either side.
    if (m_kNormal.Dot(m_akCorner[0] - kEye) > 0.0f) {
        kQ[0] = m_akCorner[1];
        kQ[1] = m_akCorner[0];
        kQ[2] = m_akCorner[3];
        kQ[3] = m_akCorner[2];
    } else {
        for (int i = 0; i < 4; ++i)
            kQ[i] = m_akCorner[i];
    }
    m_kPlanes.SetPlane(0, PlaneThrough(kQ[0], kQ[1], kQ[2]));
    m_kPlanes.SetPlane(2, PlaneThrough(kQ[3], kQ[0], kEye));
    m_kPlanes.SetPlane(3, PlaneThrough(kQ[1], kQ[2], kEye));
    m_kPlanes.SetPlane(4, PlaneThrough(kQ[0], kQ[1], kEye));
    m_kPlanes.SetPlane(5, PlaneThrough(kQ[2], kQ[3], kEye));
    // The constructor enabled all planes; plane 1 gets no values here and must be switched off, or
    // the tests would use it.
    m_kPlanes.SetActivePlaneState(0x3D);
    m_fNearest = 100000000.0f;
    for (const NiPoint3& kCorner : kQ) {
        float fDistance = (kCorner - kEye).Length();
        if (fDistance < m_fNearest)
            m_fNearest = fDistance;
    }
}

bool KvPlaneTest::SphereInside(const NiFrustumPlanes& kPlanes, const NiBoundSphere& kSphere)
{
    for (unsigned int i = 0; i < NiFrustumPlanes::MAX_PLANES; ++i) {
        if (!kPlanes.IsPlaneActive(i))
            continue;
        // With radius 5, a centre at distance -5 is rejected and one at -4 passes. Passing every
        // plane does not prove overlap, as a sphere near an edge can lie outside yet cross both
        // planes.
        if (kPlanes.GetPlane(i).Distance(kSphere.m_kCenter) <= -kSphere.m_fRadius)
            return false;
    }
    return true;
}

bool KvPlaneTest::CornersInside(const NiFrustumPlanes& kPlanes, const NiPoint3* pkCorners)
{
    for (unsigned int i = 1; i < NiFrustumPlanes::MAX_PLANES; ++i) {
        if (!kPlanes.IsPlaneActive(i))
            continue;
        const NiPlane& kPlane = kPlanes.GetPlane(i);
        bool bAllOutside = true;
        // One corner on or in front of the plane is enough to keep the quad, so corners that are
        // outside different planes still pass.
        for (int k = 0; k < 4 && bAllOutside; ++k)
            bAllOutside = kPlane.Distance(pkCorners[k]) < 0.0f;
        if (bAllOutside)
            return false;
    }
    return true;
}
