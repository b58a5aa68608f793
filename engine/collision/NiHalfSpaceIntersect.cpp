// Half-spaces against spheres, boxes, capsules, half-spaces and moving triangles. The solid
// is n.x >= k; d(x) = n.x - k is positive inside it.

#include "engine/collision/NiBVIntersect.h"
#include "engine/collision/NiBoxBV.h"
#include "engine/collision/NiCapsuleBV.h"
#include "engine/collision/NiHalfSpaceBV.h"
#include "engine/collision/NiSphereBV.h"

#include <cmath>

namespace {

// The result is a real length because the stored normal is unit. With normal (0, 1, 0) and
// constant 2, the point (5, -1, 0) gives -3, three units outside the solid.
float PlaneDistance(const NiHalfSpaceBV& kHalfSpace, const NiPoint3& kPoint)
{
    return kHalfSpace.GetNormal() * kPoint - kHalfSpace.GetConstant();
}

// The speed at which the other body approaches the solid.
float Approach(const NiHalfSpaceBV& kHalfSpace, const NiPoint3& kVelocityH, const NiPoint3& kVelocityX)
{
    // Only the part of the relative velocity along the inward normal counts. Zero or less means
    // the gap does not shrink, so callers rule that out before they divide by it.
    return (kVelocityX - kVelocityH) * kHalfSpace.GetNormal();
}

// The first normal points out of the half-space and the second points into it, away from the other
// body. Both outputs stay untouched when normals are not asked for.
void HalfSpaceNormals(const NiHalfSpaceBV& kHalfSpace, bool bCalcNormals, NiPoint3& kNormal0, NiPoint3& kNormal1)
{
    if (bCalcNormals) {
        kNormal0 = -kHalfSpace.GetNormal();
        kNormal1 = kHalfSpace.GetNormal();
    }
}

// Half the box's width along the plane normal. Extents 1, 2, 3 on the world axes with normal (0.6,
// 0.8, 0) project to 0.6, 1.6 and 0, a reach of 2.2. The signed projections are handed back
// because FindHalfSpaceBox picks the touching corner by their signs.
float BoxReach(const NiHalfSpaceBV& kHalfSpace, const NiBoxPrim& kBox, float afProjection[3])
{
    float fReach = 0.0f;
    for (int i = 0; i < 3; ++i) {
        afProjection[i] = kBox.m_afExtent[i] * (kBox.m_akAxis[i] * kHalfSpace.GetNormal());
        fReach += std::fabs(afProjection[i]);
    }
    return fReach;
}

// A ball of radius r at c moving with vX against the half-space.
bool FindBall(const NiHalfSpaceBV& kHalfSpace, const NiPoint3& kC, float fR, const NiPoint3& kVelocityX, float fW,
              float fTime, float& fContactTime, NiPoint3& kContactPoint)
{
    float fD = PlaneDistance(kHalfSpace, kC);
    // Exact touching counts as contact. The point reported at time 0 is the centre dropped onto
    // the plane.
    if (fD >= -fR) {
        fContactTime = 0.0f;
        kContactPoint = kC - kHalfSpace.GetNormal() * fD;
        return true;
    }
    // This rejects a ball that is not closing or does not arrive within fTime, and it keeps the
    // division below away from zero. The outputs are not written on this path.
    if (fW <= 0.0f || fD + fW * fTime < -fR)
        return false;
    // Solves d + w * t = -r. With d = -5, r = 1 and w = 2 the time is (-5 + 1) * (-0.5) = 2.
    float fT = (fD + fR) * (-1.0f / fW);
    fContactTime = fT;
    // The ball moves by its own velocity, not the relative one, so the point is where the contact
    // lies in the world at that time. The radius is added along the normal because the ball's
    // leading point faces the solid.
    kContactPoint = kC + kVelocityX * fT + kHalfSpace.GetNormal() * fR;
    return true;
}

} // namespace

bool TestHalfSpaceSphere(NI_BV_TEST_ARGS)
{
    NiHalfSpaceBV& kHalfSpace = static_cast<NiHalfSpaceBV&>(kVolume0);
    NiSphereBV& kSphere = static_cast<NiSphereBV&>(kVolume1);
    float fD = PlaneDistance(kHalfSpace, kSphere.GetCenter());
    float fR = kSphere.GetRadius();
    if (fD >= -fR)
        return true;
    float fW = Approach(kHalfSpace, kVelocity0, kVelocity1);
    // The distance changes linearly, so looking at the end of the interval is enough. With d = -5,
    // r = 1 and w = 2, a time of 3 ends at 1 and hits, while a time of 1 ends at -3 and misses.
    return fW > 0.0f && fD + fW * fTime >= -fR;
}

bool TestHalfSpaceBox(NI_BV_TEST_ARGS)
{
    NiHalfSpaceBV& kHalfSpace = static_cast<NiHalfSpaceBV&>(kVolume0);
    const NiBoxPrim& kBox = static_cast<NiBoxBV&>(kVolume1).GetBox();
    float afProjection[3];
    // Along the normal the box acts like a ball with this radius around its centre, so the rest
    // follows the sphere test.
    float fR = BoxReach(kHalfSpace, kBox, afProjection);
    float fD = PlaneDistance(kHalfSpace, kBox.m_kCenter);
    if (fD >= -fR)
        return true;
    float fW = Approach(kHalfSpace, kVelocity0, kVelocity1);
    return fW > 0.0f && fD + fW * fTime >= -fR;
}

bool TestHalfSpaceCapsule(NI_BV_TEST_ARGS)
{
    NiHalfSpaceBV& kHalfSpace = static_cast<NiHalfSpaceBV&>(kVolume0);
    NiCapsuleBV& kCapsule = static_cast<NiCapsuleBV&>(kVolume1);
    const NiSegPrim& kSegment = kCapsule.GetSegment();
    float fD0 = PlaneDistance(kHalfSpace, kSegment.m_kOrigin);
    float fD1 = PlaneDistance(kHalfSpace, kSegment.m_kOrigin + kSegment.m_kDirection);
    float fR = kCapsule.GetRadius();
    // Distance to the plane is linear along the segment, so its largest value is at an end.
    // Testing the two end balls therefore covers the whole capsule.
    if (fD0 >= -fR || fD1 >= -fR)
        return true;
    float fW = Approach(kHalfSpace, kVelocity0, kVelocity1);
    if (fW <= 0.0f)
        return false;
    return fD0 + fW * fTime >= -fR || fD1 + fW * fTime >= -fR;
}

bool TestHalfSpaceHalfSpace(NI_BV_TEST_ARGS)
{
    NiHalfSpaceBV& kA = static_cast<NiHalfSpaceBV&>(kVolume0);
    NiHalfSpaceBV& kB = static_cast<NiHalfSpaceBV&>(kVolume1);
    float fC = kA.GetNormal() * kB.GetNormal();
    // Planes that are not opposed either cross or face the same way, and then the solids always
    // share points, whatever the constants and velocities.
    if (fC > -0.999999f)
        return true;
    float fKA = kA.GetConstant();
    float fKB = kB.GetConstant();
    // With opposed normals, B is the region nA.x <= -kB, so the two overlap when that bound
    // reaches kA.
    if (-fKB >= fKA)
        return true;
    float fW = (kVelocity1 - kVelocity0) * kA.GetNormal();
    return fW > 0.0f && fKA <= fW * fTime - fKB;
}

bool TestHalfSpaceTri(NI_BV_TRI_TEST_ARGS)
{
    NiHalfSpaceBV& kHalfSpace = static_cast<NiHalfSpaceBV&>(kVolume);
    float afD[3] = {PlaneDistance(kHalfSpace, kVertex0), PlaneDistance(kHalfSpace, kVertex1),
                    PlaneDistance(kHalfSpace, kVertex2)};
    // A triangle has no radius, and its point deepest along the normal is always at a vertex, so
    // three distances decide the test.
    if (afD[0] >= 0.0f || afD[1] >= 0.0f || afD[2] >= 0.0f)
        return true;
    float fW = Approach(kHalfSpace, kVelocity, kTriVelocity);
    if (fW <= 0.0f)
        return false;
    // A vertex gets in within fTime if it starts no further out than w * fTime. With w = 2 and
    // fTime = 3, distances from -6 upwards hit.
    float fReach = -fW * fTime;
    return afD[0] >= fReach || afD[1] >= fReach || afD[2] >= fReach;
}

bool FindHalfSpaceSphere(NI_BV_FIND_ARGS)
{
    NiHalfSpaceBV& kHalfSpace = static_cast<NiHalfSpaceBV&>(kVolume0);
    NiSphereBV& kSphere = static_cast<NiSphereBV&>(kVolume1);
    if (!FindBall(kHalfSpace, kSphere.GetCenter(), kSphere.GetRadius(), kVelocity1,
                  Approach(kHalfSpace, kVelocity0, kVelocity1), fTime, fContactTime, kContactPoint))
        return false;
    HalfSpaceNormals(kHalfSpace, bCalcNormals, kNormal0, kNormal1);
    return true;
}

bool FindHalfSpaceBox(NI_BV_FIND_ARGS)
{
    NiHalfSpaceBV& kHalfSpace = static_cast<NiHalfSpaceBV&>(kVolume0);
    const NiBoxPrim& kBox = static_cast<NiBoxBV&>(kVolume1).GetBox();
    float afProjection[3];
    float fR = BoxReach(kHalfSpace, kBox, afProjection);
    float fD = PlaneDistance(kHalfSpace, kBox.m_kCenter);
    if (fD >= -fR) {
        fContactTime = 0.0f;
        kContactPoint = kBox.m_kCenter - kHalfSpace.GetNormal() * fD;
        HalfSpaceNormals(kHalfSpace, bCalcNormals, kNormal0, kNormal1);
        return true;
    }
    float fW = Approach(kHalfSpace, kVelocity0, kVelocity1);
    if (fW <= 0.0f || fD + fW * fTime < -fR)
        return false;
    // The division is reached only with a positive approach speed, and the time lies between 0 and
    // fTime.
    float fT = -(fD + fR) / fW;
    fContactTime = fT;
    kContactPoint = kBox.m_kCenter + kVelocity1 * fT;
    for (int i = 0; i < 3; ++i) {
        // Steps from the moved centre to the corner that leads into the solid. An axis nearly
        // parallel to the plane is skipped, so an edge or face that lands flat gives its middle
        // instead of an arbitrary corner.
        if (std::fabs(afProjection[i]) > 0.001f) {
            if (afProjection[i] > 0.0f)
                kContactPoint += kBox.m_akAxis[i] * kBox.m_afExtent[i];
            else
                kContactPoint -= kBox.m_akAxis[i] * kBox.m_afExtent[i];
        }
    }
    if (bCalcNormals) {
        kNormal0 = -kHalfSpace.GetNormal();
        kNormal1 = kContactPoint - kBox.m_kCenter;
    }
    return true;
}

bool FindHalfSpaceCapsule(NI_BV_FIND_ARGS)
{
    NiHalfSpaceBV& kHalfSpace = static_cast<NiHalfSpaceBV&>(kVolume0);
    NiCapsuleBV& kCapsule = static_cast<NiCapsuleBV&>(kVolume1);
    const NiSegPrim& kSegment = kCapsule.GetSegment();
    NiPoint3 kP0 = kSegment.m_kOrigin;
    NiPoint3 kP1 = kSegment.m_kOrigin + kSegment.m_kDirection;
    float fD0 = PlaneDistance(kHalfSpace, kP0);
    float fD1 = PlaneDistance(kHalfSpace, kP1);
    float fR = kCapsule.GetRadius();
    float fW = Approach(kHalfSpace, kVelocity0, kVelocity1);
    bool bFound;
    // The ends lie strictly on opposite sides, so the segment crosses the plane now. Distances -2
    // and 6 give -2 / -8 = 0.25, a quarter of the way from the first end.
    if ((fD0 < 0.0f && 0.0f < fD1) || (fD0 > 0.0f && 0.0f > fD1)) {
        fContactTime = 0.0f;
        kContactPoint = kP0 + kSegment.m_kDirection * (fD0 / (fD0 - fD1));
        bFound = true;
    } else if (fD0 >= -fR) {
        // An end already within the radius makes FindBall answer at time 0. The capsule's centre
        // stands in when both ends touch, so the point does not favour either end.
        bFound = FindBall(kHalfSpace, fD1 >= -fR ? kCapsule.GetCenter() : kP0, fR, kVelocity1, fW, fTime,
                          fContactTime, kContactPoint);
    } else if (fD1 >= -fR) {
        bFound = FindBall(kHalfSpace, kP1, fR, kVelocity1, fW, fTime, fContactTime, kContactPoint);
    } else {
        if (fW <= 0.0f)
            return false;
        float fReach = -(fW * fTime + fR);
        if (fD0 < fReach && fD1 < fReach)
            return false;
        float fT;
        // The end with the larger distance arrives first. Distances -5 and -3 with r = 1 and w = 2
        // give the second end at time 1. Ends level within 1e-6 use the middle of the segment.
        if (fD0 > fD1 + 1e-6f) {
            fT = -(fD0 + fR) / fW;
            kContactPoint = kP0 + kVelocity1 * fT + kHalfSpace.GetNormal() * fR;
        } else {
            fT = -(fD1 + fR) / fW;
            NiPoint3 kFrom = fD1 > fD0 + 1e-6f ? kP1 : kP0 + kSegment.m_kDirection * 0.5f;
            kContactPoint = kFrom + kVelocity1 * fT + kHalfSpace.GetNormal() * fR;
        }
        fContactTime = fT;
        bFound = true;
    }
    if (bFound)
        HalfSpaceNormals(kHalfSpace, bCalcNormals, kNormal0, kNormal1);
    return bFound;
}

bool FindHalfSpaceHalfSpace(NI_BV_FIND_ARGS)
{
    NiHalfSpaceBV& kA = static_cast<NiHalfSpaceBV&>(kVolume0);
    NiHalfSpaceBV& kB = static_cast<NiHalfSpaceBV&>(kVolume1);
    const NiPoint3& kNA = kA.GetNormal();
    const NiPoint3& kNB = kB.GetNormal();
    float fKA = kA.GetConstant();
    float fKB = kB.GetConstant();
    float fC = kNA * kNB;
    if (fC > -0.999999f) {
        fContactTime = 0.0f;
        float fDenominator = 1.0f - fC * fC;
        // Rounding can push the dot product of equal normals to 1 or past it, so anything not
        // positive goes to the branch without a division.
        if (fDenominator > 0.0f) {
            float fQ = 1.0f / fDenominator;
            // The point on both planes that is nearest the origin, solved as a mix of the two
            // normals. Normals (1, 0, 0) and (0, 1, 0) with constants 2 and 3 give (2, 3, 0).
            kContactPoint = kNA * (fQ * (fKA - fC * fKB)) + kNB * (fQ * (fKB - fC * fKA));
        } else {
            // Equal normals: the solids overlap everywhere; a point of the first plane.
            kContactPoint = kNA * fKA;
        }
        if (bCalcNormals) {
            kNormal0 = -kNA;
            kNormal1 = -kNB;
        }
        return true;
    }
    if (-fKB >= fKA) {
        fContactTime = 0.0f;
        kContactPoint = kNA * (fKA - fKB);
        if (bCalcNormals) {
            kNormal0 = kNB;
            kNormal1 = kNA;
        }
        return true;
    }
    float fW = (kVelocity1 - kVelocity0) * kNA;
    if (fW <= 0.0f || fKA > fW * fTime - fKB)
        return false;
    // The gap between the facing planes is kA + kB. With kA = 5 and kB = -1, B ends at 1, so a
    // closing speed of 2 meets after 2.
    float fT = (fKA + fKB) / fW;
    fContactTime = fT;
    // A point of the first plane, carried along by that plane's own motion.
    kContactPoint = kNA * fKA + kVelocity0 * fT;
    if (bCalcNormals) {
        kNormal0 = kNB;
        kNormal1 = kNA;
    }
    return true;
}

bool FindHalfSpaceTri(NI_BV_TRI_FIND_ARGS)
{
    NiHalfSpaceBV& kHalfSpace = static_cast<NiHalfSpaceBV&>(kVolume);
    const NiPoint3* apkVertex[3] = {&kVertex0, &kVertex1, &kVertex2};
    float afD[3];
    for (int i = 0; i < 3; ++i)
        afD[i] = PlaneDistance(kHalfSpace, *apkVertex[i]);
    // The first vertex found inside is reported, in argument order, even if a later one lies
    // deeper.
    for (int i = 0; i < 3; ++i) {
        if (afD[i] >= 0.0f) {
            fContactTime = 0.0f;
            kContactPoint = *apkVertex[i];
            HalfSpaceNormals(kHalfSpace, bCalcNormals, kNormal0, kNormal1);
            return true;
        }
    }
    float fW = Approach(kHalfSpace, kVelocity, kTriVelocity);
    float fReach = -fW * fTime;
    if (fW <= 0.0f || (afD[0] < fReach && afD[1] < fReach && afD[2] < fReach))
        return false;
    int iBest = 0;
    // The largest distance is the vertex nearest the plane, which enters first. On a tie the lower
    // index stays.
    for (int i = 1; i < 3; ++i) {
        if (afD[i] > afD[iBest])
            iBest = i;
    }
    float fT = -afD[iBest] / fW;
    fContactTime = fT;
    kContactPoint = *apkVertex[iBest] + kTriVelocity * fT;
    HalfSpaceNormals(kHalfSpace, bCalcNormals, kNormal0, kNormal1);
    return true;
}
