/*
 * Finds whether, when and where two moving oriented boxes meet, by projecting them on separating
 * axes. Both searches build one frame of direction cosines and centre differences, then draw from
 * it, axis by axis, the radius sum and the centre projections at the two ends of the span. The
 * test adds six axes derived from the relative velocity; the find keeps the latest entering time
 * and builds a contact point for its axis. The wrappers adapt this to bounding volumes, correct
 * the point with a small sphere probe and make the normals unit.
 */
#include "engine/collision/NiBoxBoxIntersect.h"

#include "engine/collision/NiBVIntersect.h"
#include "engine/collision/NiBoxBV.h"
#include "engine/collision/NiCollisionConstants.h"
#include "engine/collision/NiSphereBV.h"

#include <cmath>

namespace {

constexpr int NEXT1[3] = {1, 2, 0};
constexpr int NEXT2[3] = {2, 0, 1};

float Sign(float fValue)
{
    return fValue > 0.0f ? 1.0f : (fValue < 0.0f ? -1.0f : 0.0f);
}

// Direction cosines and the projections the fifteen axes need.
struct BoxPairFrame
{
    float c[3][3];
    float ac[3][3];
    float afAD[3], afBD[3];   // axes against the centre difference at time 0
    float afAD1[3], afBD1[3]; // ... at time T

    BoxPairFrame(float fTime, const NiBoxPrim& kA, const NiPoint3& kVA, const NiBoxPrim& kB, const NiPoint3& kVB)
    {
        NiPoint3 kD = kB.m_kCenter - kA.m_kCenter;
        // Only relative motion counts: box A is treated as still and the centre difference takes
        // all the movement.
        NiPoint3 kD1 = kD + (kVB - kVA) * fTime;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                c[i][j] = kA.m_akAxis[i] * kB.m_akAxis[j];
                ac[i][j] = std::fabs(c[i][j]);
            }
            afAD[i] = kA.m_akAxis[i] * kD;
            afBD[i] = kB.m_akAxis[i] * kD;
            afAD1[i] = kA.m_akAxis[i] * kD1;
            afBD1[i] = kB.m_akAxis[i] * kD1;
        }
    }

    // Axis index 1..15: projections at 0 and T and the radius sum.
    void Axis(int iIndex, const NiBoxPrim& kA, const NiBoxPrim& kB, float& fP, float& fP1, float& fR) const
    {
        const float* a = kA.m_afExtent;
        const float* b = kB.m_afExtent;
        if (iIndex <= 3) {
            int k = iIndex - 1;
            fP = afAD[k];
            fP1 = afAD1[k];
            fR = a[k] + b[0] * ac[k][0] + b[1] * ac[k][1] + b[2] * ac[k][2];
        } else if (iIndex <= 6) {
            int j = iIndex - 4;
            fP = afBD[j];
            fP1 = afBD1[j];
            fR = b[j] + a[0] * ac[0][j] + a[1] * ac[1][j] + a[2] * ac[2][j];
        } else {
            // The cross product of A's axis i and B's axis j: index 12 gives i = 1, j = 2. With
            // right-handed orthonormal axes its projections reduce to cosines already in the
            // table. Axes i and j are perpendicular to it and add nothing to the radius sum.
            int i = (iIndex - 7) / 3;
            int j = (iIndex - 7) % 3;
            int i1 = NEXT1[i], i2 = NEXT2[i], j1 = NEXT1[j], j2 = NEXT2[j];
            fP = c[i1][j] * afAD[i2] - c[i2][j] * afAD[i1];
            fP1 = c[i1][j] * afAD1[i2] - c[i2][j] * afAD1[i1];
            fR = a[i1] * ac[i2][j] + a[i2] * ac[i1][j] + b[j1] * ac[i][j2] + b[j2] * ac[i][j1];
        }
    }
};

} // namespace

bool NiBoxBoxMovingTest(float fTime, const NiBoxPrim& kBox0, const NiPoint3& kVelocity0, const NiBoxPrim& kBox1,
                        const NiPoint3& kVelocity1)
{
    BoxPairFrame kFrame(fTime, kBox0, kVelocity0, kBox1, kVelocity1);
    for (int iIndex = 1; iIndex <= 15; ++iIndex) {
        float fP, fP1, fR;
        kFrame.Axis(iIndex, kBox0, kBox1, fP, fP1, fR);
        // The projection changes linearly, so being beyond the radius sum on the same side at both
        // ends means being so throughout. Opposite sides mean the boxes pass each other on this
        // axis.
        if ((fP > fR && fP1 > fR) || (fP < -fR && fP1 < -fR))
            return false;
    }

    // The boxes can overlap on the axes above at different moments and still miss. An axis
    // perpendicular to the relative velocity sees no motion, so one comparison covers the whole
    // span. With no relative velocity both sides are zero and nothing is rejected here.
    NiPoint3 kW = kVelocity1 - kVelocity0;
    NiPoint3 kX = kW.Cross(kBox1.m_kCenter - kBox0.m_kCenter);
    float afWA[3], afWB[3];
    for (int k = 0; k < 3; ++k) {
        afWA[k] = kW * kBox0.m_akAxis[k];
        afWB[k] = kW * kBox1.m_akAxis[k];
    }
    const float* a = kBox0.m_afExtent;
    const float* b = kBox1.m_afExtent;
    for (int i = 0; i < 3; ++i) {
        int i1 = NEXT1[i], i2 = NEXT2[i];
        float fP = std::fabs(kX * kBox0.m_akAxis[i]);
        float fR = a[i1] * std::fabs(afWA[i2]) + a[i2] * std::fabs(afWA[i1]);
        for (int j = 0; j < 3; ++j)
            fR += b[j] * std::fabs(kFrame.c[i1][j] * afWA[i2] - kFrame.c[i2][j] * afWA[i1]);
        if (fP > fR)
            return false;
    }
    for (int j = 0; j < 3; ++j) {
        int j1 = NEXT1[j], j2 = NEXT2[j];
        float fP = std::fabs(kX * kBox1.m_akAxis[j]);
        float fR = b[j1] * std::fabs(afWB[j2]) + b[j2] * std::fabs(afWB[j1]);
        for (int i = 0; i < 3; ++i)
            fR += a[i] * std::fabs(kFrame.c[i][j1] * afWB[j2] - kFrame.c[i][j2] * afWB[j1]);
        if (fP > fR)
            return false;
    }
    return true;
}

bool NiBoxBoxMovingFind(float fTime, const NiBoxPrim& kBox0, const NiPoint3& kVelocity0, const NiBoxPrim& kBox1,
                        const NiPoint3& kVelocity1, float& fContactTime, NiPoint3& kContactPoint, int& iAxis,
                        NiPoint3& kNormalDirection)
{
    BoxPairFrame kFrame(fTime, kBox0, kVelocity0, kBox1, kVelocity1);
    fContactTime = 0.0f;
    iAxis = 0;
    float fSide = 1.0f;
    for (int iIndex = 1; iIndex <= 15; ++iIndex) {
        float fP, fP1, fR;
        kFrame.Axis(iIndex, kBox0, kBox1, fP, fP1, fR);
        if (fP > fR) {
            if (fP1 > fR)
                return false;
            // Linear interpolation to the entering time: from 5 to -1 over a span of 1 with radius
            // sum 2 gives (2 - 5) / -6 = 0.5. The divisor is not zero, as fP is above fR and fP1
            // is not.
            float fT = (fR - fP) * fTime / (fP1 - fP);
            // On a tie the earlier index stays, so a face axis wins over an edge pair.
            if (fT > fContactTime) {
                fContactTime = fT;
                iAxis = iIndex;
                fSide = 1.0f;
            }
        } else if (fP < -fR) {
            if (fP1 < -fR)
                return false;
            float fT = -(fP + fR) * fTime / (fP1 - fP);
            if (fT > fContactTime) {
                fContactTime = fT;
                iAxis = iIndex;
                fSide = -1.0f;
            }
        }
    }

    float fT = fContactTime;
    NiPoint3 kC0 = kBox0.m_kCenter + kVelocity0 * fT;
    NiPoint3 kC1 = kBox1.m_kCenter + kVelocity1 * fT;
    const float* a = kBox0.m_afExtent;
    const float* b = kBox1.m_afExtent;
    // The boxes already overlapped on every axis at the start. The direction is zero when the
    // centres coincide, which FindBoxBox handles.
    if (iAxis == 0) {
        kContactPoint = (kBox0.m_kCenter + kBox1.m_kCenter) * 0.5f;
        kNormalDirection = kContactPoint - kBox0.m_kCenter;
    } else if (iAxis <= 3) {
        int k = iAxis - 1;
        // The corner of box 1 that reaches furthest towards box 0. An axis parallel to the face
        // has sign 0 and stays at its middle, so aligned boxes give the centre of the touching
        // face.
        kContactPoint = kC1;
        for (int j = 0; j < 3; ++j)
            kContactPoint += kBox1.m_akAxis[j] * (-fSide * Sign(kFrame.c[k][j]) * b[j]);
        kNormalDirection = kBox0.m_akAxis[k] * fSide;
    } else if (iAxis <= 6) {
        int j = iAxis - 4;
        kContactPoint = kC0;
        for (int k = 0; k < 3; ++k)
            kContactPoint += kBox0.m_akAxis[k] * (fSide * Sign(kFrame.c[k][j]) * a[k]);
        kNormalDirection = kBox1.m_akAxis[j] * fSide;
    } else {
        int i = (iAxis - 7) / 3;
        int j = (iAxis - 7) % 3;
        int i1 = NEXT1[i], i2 = NEXT2[i], j1 = NEXT1[j], j2 = NEXT2[j];
        const float (*c)[3] = kFrame.c;
        float x[3];
        // Two coordinates fix each edge: box 0's lies furthest towards box 1, and box 1's furthest
        // towards box 0.
        x[i1] = -fSide * Sign(c[i2][j]) * a[i1];
        x[i2] = fSide * Sign(c[i1][j]) * a[i2];
        float y[3];
        y[j1] = -fSide * Sign(c[i][j2]) * b[j1];
        y[j2] = fSide * Sign(c[i][j1]) * b[j2];
        NiPoint3 kDt = (kBox1.m_kCenter - kBox0.m_kCenter) + (kVelocity1 - kVelocity0) * fT;
        float fDenominator = 1.0f - c[i][j] * c[i][j];
        x[i] = 0.0f;
        // x[i] is the place along box 0's edge closest to the line of box 1's edge. The divisor is
        // the squared sine of the angle between them; for nearly parallel edges the middle of the
        // edge is kept.
        if (std::fabs(fDenominator) > 1e-6f) {
            x[i] = (kBox0.m_akAxis[i] * kDt + y[j1] * c[i][j1] + y[j2] * c[i][j2] +
                    c[i][j] * (x[i1] * c[i1][j] + x[i2] * c[i2][j] - kBox1.m_akAxis[j] * kDt)) /
                   fDenominator;
        }
        kContactPoint = kC0 + kBox0.m_akAxis[0] * x[0] + kBox0.m_akAxis[1] * x[1] + kBox0.m_akAxis[2] * x[2];
        kNormalDirection = kBox0.m_akAxis[i].Cross(kBox1.m_akAxis[j]) * fSide;
    }
    return true;
}

bool TestBoxBox(NI_BV_TEST_ARGS)
{
    return NiBoxBoxMovingTest(fTime, static_cast<NiBoxBV&>(kVolume0).GetBox(), kVelocity0,
                              static_cast<NiBoxBV&>(kVolume1).GetBox(), kVelocity1);
}

bool FindBoxBox(NI_BV_FIND_ARGS)
{
    NiPoint3 kPoint, kDirection;
    int iAxis = 0;
    if (!NiBoxBoxMovingFind(fTime, static_cast<NiBoxBV&>(kVolume0).GetBox(), kVelocity0,
                            static_cast<NiBoxBV&>(kVolume1).GetBox(), kVelocity1, fContactTime, kPoint, iAxis,
                            kDirection))
        return false;
    // The box whose corner or edge gave the point goes first, so the last snap is into the other
    // box. The midpoint of a starting overlap is not refined.
    if (iAxis >= 1 && iAxis <= 3)
        RefineBoxBoxContact(fTime, kVolume1, kVelocity1, kVolume0, kVelocity0, fContactTime, kPoint);
    else if (iAxis >= 4)
        RefineBoxBoxContact(fTime, kVolume0, kVelocity0, kVolume1, kVelocity1, fContactTime, kPoint);
    kContactPoint = kPoint;
    if (bCalcNormals) {
        // Face directions are box axes and are used as they are; a centre difference or cross
        // product can have any length, even zero.
        if (iAxis == 0 || iAxis >= 7) {
            float fQ = kDirection.SqrLength();
            if (std::fabs(fQ - 1.0f) > NI_COLLISION_EPSILON) {
                if (fQ > NI_COLLISION_EPSILON)
                    kDirection.Normalize();
                else
                    kDirection = NiPoint3::UNIT_X;
            }
        }
        kNormal0 = kDirection;
        kNormal1 = -kDirection;
    }
    return true;
}

namespace {

// The point moved into the box at time t: each box coordinate beyond 0.99 of its extent
// snaps to the extent.
NiPoint3 SnapIntoBox(const NiBoxPrim& kBox, const NiPoint3& kVelocity, float fTime, const NiPoint3& kPoint)
{
    NiPoint3 kCenter = kBox.m_kCenter + kVelocity * fTime;
    NiPoint3 kD = kPoint - kCenter;
    NiPoint3 kResult = kCenter;
    // With an extent of 2, both 1.99 and 3 become 2, while 1.5 is kept.
    for (int k = 0; k < 3; ++k) {
        float fS = kD * kBox.m_akAxis[k];
        float fE = kBox.m_afExtent[k];
        if (fS > 0.99f * fE)
            fS = fE;
        else if (fS < -0.99f * fE)
            fS = -fE;
        kResult += kBox.m_akAxis[k] * fS;
    }
    return kResult;
}

} // namespace

void RefineBoxBoxContact(float fTime, NiBoundingVolume& kBoxP, const NiPoint3& kVelocityP, NiBoundingVolume& kBoxQ,
                         const NiPoint3& kVelocityQ, float fContactTime, NiPoint3& kPoint)
{
    // The probe is built once, before either snap, and stands still while each box sweeps the
    // whole span. A box that misses it pulls the point in, at the box's position at the contact
    // time.
    NiSphereBV kProbe(0.01f, kPoint);
    if (!TestBoxSphere(fTime, kBoxP, kVelocityP, kProbe, NiPoint3::ZERO))
        kPoint = SnapIntoBox(static_cast<NiBoxBV&>(kBoxP).GetBox(), kVelocityP, fContactTime, kPoint);
    if (!TestBoxSphere(fTime, kBoxQ, kVelocityQ, kProbe, NiPoint3::ZERO))
        kPoint = SnapIntoBox(static_cast<NiBoxBV&>(kBoxQ).GetBox(), kVelocityQ, fContactTime, kPoint);
}
