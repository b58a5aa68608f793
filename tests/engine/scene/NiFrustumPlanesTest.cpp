#include "engine/scene/NiFrustumPlanes.h"

#include "engine/scene/NiCamera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nifrustumplanes_test {

// Looking along +x from (5, 0, 0): up +y, right +z.
NiTransform PlanesCameraFrame()
{
    return NiTransform(NiMatrix3::IDENTITY, NiPoint3(5, 0, 0), 1.0f);
}

TEST(NiFrustumPlanesTest, PointsInsideAreOnThePositiveSideOfEveryPlane)
{
    struct Case
    {
        const char* pcWhat;
        bool bOrtho;
        NiPoint3 kPoint;
        int iOutsidePlane; // -1: inside all six
    };
    const Case akCases[] = {
        // On the axis between near and far.
        {"inside", false, NiPoint3(15, 0, 0), -1},
        // In front of the near plane (near 1 from the camera at x = 5).
        {"before near", false, NiPoint3(5.5f, 0, 0), NiFrustumPlanes::NEAR_PLANE},
        // Past far (far 100).
        {"beyond far", false, NiPoint3(106, 0, 0), NiFrustumPlanes::FAR_PLANE},
        // Across the side edges, whose slopes are the frustum's left/right/top/bottom values.
        {"left", false, NiPoint3(15, 0, -3.1f), NiFrustumPlanes::LEFT_PLANE},
        {"right", false, NiPoint3(15, 0, 4.1f), NiFrustumPlanes::RIGHT_PLANE},
        {"top", false, NiPoint3(15, 2.1f, 0), NiFrustumPlanes::TOP_PLANE},
        {"bottom", false, NiPoint3(15, -1.1f, 0), NiFrustumPlanes::BOTTOM_PLANE},
        // Orthographic: the same values are distances from the axis.
        {"orthographic inside", true, NiPoint3(80, 0.1f, 0.35f), -1},
        {"orthographic left", true, NiPoint3(80, 0, -0.31f), NiFrustumPlanes::LEFT_PLANE},
        {"orthographic right", true, NiPoint3(80, 0, 0.41f), NiFrustumPlanes::RIGHT_PLANE},
        {"orthographic top", true, NiPoint3(80, 0.21f, 0), NiFrustumPlanes::TOP_PLANE},
        {"orthographic bottom", true, NiPoint3(80, -0.11f, 0), NiFrustumPlanes::BOTTOM_PLANE},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        NiFrustumPlanes kPlanes;
        kPlanes.Set(NiViewFrustum(-0.3f, 0.4f, 0.2f, -0.1f, 1.0f, 100.0f, kCase.bOrtho), PlanesCameraFrame());
        EXPECT_EQ(kPlanes.GetActivePlaneState(), NiFrustumPlanes::ALL_PLANES_SET);
        for (int i = 0; i < NiFrustumPlanes::MAX_PLANES; ++i) {
            const NiPlane& kPlane = kPlanes.GetPlane(i);
            EXPECT_NEAR(kPlane.m_kNormal.Length(), 1.0f, 1e-5f) << "plane " << i;
            EXPECT_EQ(kPlane.Distance(kCase.kPoint) < 0.0f, i == kCase.iOutsidePlane) << "plane " << i;
        }
    }
}

TEST(NiFrustumPlanesTest, SpheresAreOutsideOnlyWhollyBeyondAnActivePlane)
{
    NiCamera kCamera;
    kCamera.SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 100.0f));
    kCamera.Update(0.0f);
    NiFrustumPlanes kPlanes(kCamera);
    // Beyond far by more than the radius, by exactly the radius, by less.
    EXPECT_TRUE(kPlanes.IsOutside(NiBoundSphere(NiPoint3(103, 0, 0), 2.0f)));
    EXPECT_TRUE(kPlanes.IsOutside(NiBoundSphere(NiPoint3(102, 0, 0), 2.0f)));
    EXPECT_FALSE(kPlanes.IsOutside(NiBoundSphere(NiPoint3(101.5f, 0, 0), 2.0f)));
    // A plane switched off no longer culls; switched on again it does.
    kPlanes.DisablePlane(NiFrustumPlanes::FAR_PLANE);
    EXPECT_FALSE(kPlanes.IsPlaneActive(NiFrustumPlanes::FAR_PLANE));
    EXPECT_EQ(kPlanes.GetActivePlaneState(), 0x3Du);
    EXPECT_FALSE(kPlanes.IsOutside(NiBoundSphere(NiPoint3(103, 0, 0), 2.0f)));
    kPlanes.EnablePlane(NiFrustumPlanes::FAR_PLANE);
    EXPECT_TRUE(kPlanes.IsOutside(NiBoundSphere(NiPoint3(103, 0, 0), 2.0f)));
    kPlanes.DisableAllPlanes();
    EXPECT_FALSE(kPlanes.IsOutside(NiBoundSphere(NiPoint3(-50, 0, 0), 1.0f)));
    // Bits past the six planes are not kept.
    kPlanes.SetActivePlaneState(0xFFu);
    EXPECT_EQ(kPlanes.GetActivePlaneState(), NiFrustumPlanes::ALL_PLANES_SET);
}

} // namespace nifrustumplanes_test
