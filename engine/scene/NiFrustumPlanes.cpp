/*
 * Builds a camera's six culling planes and tests bounding spheres against them. Both camera entry
 * points end in the Set that takes a frustum and a transform, which overwrites the planes and
 * switches them all on. IsOutside then reads planes and mask together, so planes must be set
 * before they are enabled.
 */
#include "engine/scene/NiFrustumPlanes.h"

#include "engine/scene/NiCamera.h"

namespace {

// The plane n . p = n . kThrough + fOffset with n made unit (the offset scaled with it).
NiPlane FrustumPlaneOf(const NiPoint3& kNormal, const NiPoint3& kThrough, float fOffset)
{
    NiPoint3 kUnit = kNormal;
    float fLength = kUnit.Normalize();
    // A zero-length normal has no direction, and dividing the offset by its length would fail, so
    // a default plane is returned.
    if (fLength <= 0.0f)
        return NiPlane();
    return NiPlane(kUnit, kUnit.Dot(kThrough) + fOffset / fLength);
}

} // namespace

NiFrustumPlanes::NiFrustumPlanes() : m_uiActivePlanes(0)
{
}

NiFrustumPlanes::NiFrustumPlanes(const NiCamera& kCamera) : m_uiActivePlanes(0)
{
    Set(kCamera);
}

void NiFrustumPlanes::Set(const NiCamera& kCamera)
{
    Set(kCamera.GetViewFrustum(), kCamera.GetWorldTransform());
}

void NiFrustumPlanes::Set(const NiViewFrustum& kFrustum, const NiTransform& kCameraWorld)
{
    NiPoint3 kDir = kCameraWorld.m_Rotate.GetCol(0);
    NiPoint3 kUp = kCameraWorld.m_Rotate.GetCol(1);
    NiPoint3 kRight = kCameraWorld.m_Rotate.GetCol(2);
    const NiPoint3& kLoc = kCameraWorld.m_Translate;

    // Near and far face each other: a point at depth d is d - near from the first and far - d from
    // the second.
    m_akCullingPlanes[NEAR_PLANE] = FrustumPlaneOf(kDir, kLoc, kFrustum.m_fNear);
    m_akCullingPlanes[FAR_PLANE] = FrustumPlaneOf(-kDir, kLoc, -kFrustum.m_fFar);
    if (kFrustum.m_bOrtho) {
        m_akCullingPlanes[LEFT_PLANE] = FrustumPlaneOf(kRight, kLoc, kFrustum.m_fLeft);
        m_akCullingPlanes[RIGHT_PLANE] = FrustumPlaneOf(-kRight, kLoc, -kFrustum.m_fRight);
        m_akCullingPlanes[TOP_PLANE] = FrustumPlaneOf(-kUp, kLoc, -kFrustum.m_fTop);
        m_akCullingPlanes[BOTTOM_PLANE] = FrustumPlaneOf(kUp, kLoc, kFrustum.m_fBottom);
    } else {
        // Each side plane passes through the camera's location; inside, the across (up)
        // offset of a point stays within the edge's slope times its depth.
        m_akCullingPlanes[LEFT_PLANE] = FrustumPlaneOf(kRight - kDir * kFrustum.m_fLeft, kLoc, 0.0f);
        // With m_fRight 0.5, a point at depth 10 and 4 across gives 5 - 4 = 1 before scaling, so
        // it is inside; 6 across gives -1.
        m_akCullingPlanes[RIGHT_PLANE] = FrustumPlaneOf(kDir * kFrustum.m_fRight - kRight, kLoc, 0.0f);
        m_akCullingPlanes[TOP_PLANE] = FrustumPlaneOf(kDir * kFrustum.m_fTop - kUp, kLoc, 0.0f);
        m_akCullingPlanes[BOTTOM_PLANE] = FrustumPlaneOf(kUp - kDir * kFrustum.m_fBottom, kLoc, 0.0f);
    }
    m_uiActivePlanes = ALL_PLANES_SET;
}

void NiFrustumPlanes::SetPlane(unsigned int uiPlane, const NiPlane& kPlane)
{
    if (uiPlane < MAX_PLANES)
        m_akCullingPlanes[uiPlane] = kPlane;
}

void NiFrustumPlanes::EnablePlane(unsigned int uiPlane)
{
    if (uiPlane < MAX_PLANES)
        m_uiActivePlanes |= 1u << uiPlane;
}

void NiFrustumPlanes::DisablePlane(unsigned int uiPlane)
{
    if (uiPlane < MAX_PLANES)
        m_uiActivePlanes &= ~(1u << uiPlane);
}

bool NiFrustumPlanes::IsOutside(const NiBoundSphere& kSphere) const
{
    for (unsigned int i = 0; i < MAX_PLANES; ++i) {
        // A sphere that just touches a plane from outside counts as outside. One that passes may
        // still miss the volume near an edge, because planes are tested singly.
        if (IsPlaneActive(i) && m_akCullingPlanes[i].Distance(kSphere.m_kCenter) <= -kSphere.m_fRadius)
            return true;
    }
    return false;
}
