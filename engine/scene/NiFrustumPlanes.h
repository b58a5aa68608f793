#pragma once
// The six planes that bound a camera's view volume in world space, with normals pointing
// into the volume (a point inside is on the positive side of every plane), and a mask of the
// planes that are active (bit i for plane i; 0x3f for all six). A sphere lies outside when it
// is wholly on the negative side of an active plane: distance of its centre at most -radius.

#include "engine/system/NiBoundSphere.h"
#include "engine/system/NiPlane.h"
#include "engine/system/NiTransform.h"
#include "engine/system/NiViewFrustum.h"

#include <cstdint>

class NiCamera;

class NiFrustumPlanes
{
public:
    enum
    {
        NEAR_PLANE = 0,
        FAR_PLANE = 1,
        LEFT_PLANE = 2,
        RIGHT_PLANE = 3,
        TOP_PLANE = 4,
        BOTTOM_PLANE = 5,
        MAX_PLANES = 6
    };

    static constexpr uint32_t ALL_PLANES_SET = 0x3F;

    // No planes, none active.
    NiFrustumPlanes();
    // The camera's planes, all active.
    explicit NiFrustumPlanes(const NiCamera& kCamera);

    // The planes of a camera (its frustum and world transform), all active.
    void Set(const NiCamera& kCamera);
    // The planes of a frustum seen from a frame whose rotation columns are the view
    // direction, up and right, placed at the translation (the scale is not used); all active.
    void Set(const NiViewFrustum& kFrustum, const NiTransform& kCameraWorld);

    // Null-free: an index past the planes gives the near plane.
    const NiPlane& GetPlane(unsigned int uiPlane) const
    {
        return m_akCullingPlanes[uiPlane < MAX_PLANES ? uiPlane : 0];
    }
    void SetPlane(unsigned int uiPlane, const NiPlane& kPlane);

    uint32_t GetActivePlaneState() const { return m_uiActivePlanes; }
    void SetActivePlaneState(uint32_t uiState) { m_uiActivePlanes = uiState & ALL_PLANES_SET; }
    bool IsPlaneActive(unsigned int uiPlane) const
    {
        return uiPlane < MAX_PLANES && ((m_uiActivePlanes >> uiPlane) & 1u) != 0;
    }
    bool AreAllPlanesActive() const { return m_uiActivePlanes == ALL_PLANES_SET; }
    void EnablePlane(unsigned int uiPlane);
    void DisablePlane(unsigned int uiPlane);
    void EnableAllPlanes() { m_uiActivePlanes = ALL_PLANES_SET; }
    void DisableAllPlanes() { m_uiActivePlanes = 0; }

    // Whether the sphere lies outside an active plane.
    bool IsOutside(const NiBoundSphere& kSphere) const;

private:
    NiPlane m_akCullingPlanes[MAX_PLANES];
    uint32_t m_uiActivePlanes;
};
