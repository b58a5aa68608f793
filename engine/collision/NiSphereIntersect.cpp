// Sphere pairs, boxes against spheres and capsules, and spheres against triangles.

#include "engine/collision/NiBVIntersect.h"
#include "engine/collision/NiBoxBV.h"
#include "engine/collision/NiCapsuleBV.h"
#include "engine/collision/NiClosestPoints.h"
#include "engine/collision/NiCollisionConstants.h"
#include "engine/collision/NiContactTimeSolver.h"
#include "engine/collision/NiSphereBV.h"

#include <cmath>

// Projects the offset from the centre on the box axes, which must therefore be unit vectors. A
// point exactly on a face counts as inside.
bool NiBVPointInBox(const NiPoint3& kPoint, const NiBoxPrim& kBox)
{
    NiPoint3 kD = kPoint - kBox.m_kCenter;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(kD * kBox.m_akAxis[i]) > kBox.m_afExtent[i])
            return false;
    }
    return true;
}

bool NiBVSolverHit(const NiContactTimeSolver& kSolver)
{
    return kSolver.GetStatus() == NiContactTimeSolver::OVERLAPPING || kSolver.GetStatus() == NiContactTimeSolver::CONTACT;
}

// The contact time is written even when the result is false. The point is written on a hit, and
// the normals on a hit when bCalcNormals is set.
bool NiBVSolverFind(const NiContactTimeSolver& kSolver, float& fContactTime, NiPoint3& kContactPoint,
                    bool bCalcNormals, NiPoint3& kNormal0, NiPoint3& kNormal1)
{
    fContactTime = kSolver.GetContactTime();
    if (!NiBVSolverHit(kSolver))
        return false;
    kContactPoint = kSolver.GetContactPoint();
    if (bCalcNormals) {
        kNormal0 = kSolver.GetContactNormal();
        kNormal1 = -kNormal0;
    }
    return true;
}

// A cheap filter in front of the triangle solver. False means the ball cannot reach the plane
// through kP0 within fTime; true leaves the decision to the solver. kN need not be unit.
bool NiBVBallReachesPlane(float fTime, const NiPoint3& kCenter, float fRadius, const NiPoint3& kRelative,
                          const NiPoint3& kP0, const NiPoint3& kN)
{
    float fH = kN * kCenter - kN * kP0;
    // Both sides carry the factor |kN|^2, which saves a root. The negated form also returns true
    // for the zero normal of a degenerate triangle, before UnitVector is taken.
    if (!(fRadius * fRadius * (kN * kN) < fH * fH))
        return true;
    NiPoint3 kUnit = kN.UnitVector();
    float fA = kUnit * kRelative;
    NiPoint3 kNear;
    if (kN * kCenter > kN * kP0) {
        if (fA >= 0.0f)
            return false;
        kNear = kCenter - kUnit * fRadius;
    } else {
        if (fA <= 0.0f)
            return false;
        kNear = kCenter + kUnit * fRadius;
    }
    float fLimit = kUnit * kP0 + 0.001f;
    // The motion is linear, so the start and end positions are enough. Above a plane at height 0,
    // with centre height 5, radius 1 and speed -2, the near point goes from 4 to 2 in a span of 1
    // and the ball is rejected; a span of 2.5 takes it to -1 and the ball is kept.
    return !(kUnit * kNear > fLimit && kUnit * (kNear + kRelative * fTime) > fLimit);
}

bool TestSphereSphere(NI_BV_TEST_ARGS)
{
    const NiSpherePrim& kS0 = static_cast<NiSphereBV&>(kVolume0).GetSphere();
    const NiSpherePrim& kS1 = static_cast<NiSphereBV&>(kVolume1).GetSphere();
    NiPoint3 kV = kVelocity1 - kVelocity0;
    NiPoint3 kD = kS1.m_kCenter - kS0.m_kCenter;
    float fA = kV * kV;
    float fDD = kD * kD;
    float fB = kV * kD;
    float fR = kS0.m_fRadius + kS1.m_fRadius;
    float fC = fR * fR;
    // The squared distance at time t is fDD + 2 fB t + fA t^2, lowest at t = -fB / fA. If that
    // time is within the span, the lowest value is compared, multiplied by fA to avoid a division;
    // otherwise the distance at fTime decides. Centres 10 apart closing at speed 4 with radii 1
    // and 1: for fTime 2 the value is 100 + 2 * (32 - 80) = 4, equal to fC, so they touch.
    if (fA > 0.0f && fB <= 0.0f) {
        if (fB >= -fA * fTime)
            return fA * fC >= fA * fDD - fB * fB;
        return fDD + fTime * (fA * fTime + 2.0f * fB) <= fC;
    }
    return fDD <= fC;
}

bool FindSphereSphere(NI_BV_FIND_ARGS)
{
    const NiSpherePrim& kS0 = static_cast<NiSphereBV&>(kVolume0).GetSphere();
    const NiSpherePrim& kS1 = static_cast<NiSphereBV&>(kVolume1).GetSphere();
    NiPoint3 kV = kVelocity1 - kVelocity0;
    NiPoint3 kD = kS1.m_kCenter - kS0.m_kCenter;
    float fA = kV * kV;
    float fDD = kD * kD;
    float fB = kV * kD;
    float fR = kS0.m_fRadius + kS1.m_fRadius;
    float fC = fR * fR;
    if (fA > 0.0f && fB <= 0.0f) {
        if (fB < -fA * fTime && fDD + fTime * (fA * fTime + 2.0f * fB) > fC + 0.00001f)
            return false;
        float fG = fB * fB - fA * (fDD - fC);
        if (fG < 0.0f)
            return false;
        // Already overlapping: contact at time 0, halfway between the centres. Nearly coincident
        // centres give no usable direction, so UNIT_X is taken instead.
        if (fDD - fC <= 0.0f) {
            fContactTime = 0.0f;
            kContactPoint = (kS0.m_kCenter + kS1.m_kCenter) * 0.5f;
            if (bCalcNormals) {
                kNormal0 = fDD > NI_COLLISION_EPSILON ? kD.UnitVector() : NiPoint3::UNIT_X;
                kNormal1 = -kNormal0;
            }
            return true;
        }
        // The earlier root of the quadratic. With fA 16, fB -40, fDD 100 and fC 4, fG is 64 and fT
        // is (40 - 8) / 16 = 2. The clamp absorbs the small slack that the end-of-span test
        // allows.
        float fT = -(fB + std::sqrt(fG)) / fA;
        fT = fT < 0.0f ? 0.0f : (fT > fTime ? fTime : fT);
        fContactTime = fT;
        NiPoint3 kDt = kD + kV * fT;
        // The point divides the line between the centres in proportion to the radii. Two zero
        // radii would give 0 / 0, hence the half.
        float fRatio = fR > 0.0f ? kS0.m_fRadius / fR : 0.5f;
        kContactPoint = (kS0.m_kCenter + kVelocity0 * fT) + kDt * fRatio;
        if (bCalcNormals) {
            kNormal0 = kDt;
            kNormal0.Normalize();
            kNormal1 = -kNormal0;
        }
        return true;
    }
    if (fDD > fC)
        return false;
    // The spheres are not approaching, so an overlap now is the one case left. The normals double
    // as the direction to the contact point and are written whatever bCalcNormals holds. The point
    // lies on the slower sphere, or on sphere 1 at equal speeds.
    fContactTime = 0.0f;
    if (kVelocity0.SqrLength() < kVelocity1.SqrLength()) {
        kNormal0 = (kS1.m_kCenter - kS0.m_kCenter).UnitVector();
        kContactPoint = kS0.m_kCenter + kNormal0 * kS0.m_fRadius;
        kNormal1 = -kNormal0;
    } else {
        kNormal1 = (kS0.m_kCenter - kS1.m_kCenter).UnitVector();
        kContactPoint = kS1.m_kCenter + kNormal1 * kS1.m_fRadius;
        kNormal0 = -kNormal1;
    }
    return true;
}

bool TestBoxSphere(NI_BV_TEST_ARGS)
{
    const NiBoxPrim& kBox = static_cast<NiBoxBV&>(kVolume0).GetBox();
    const NiSpherePrim& kSphere = static_cast<NiSphereBV&>(kVolume1).GetSphere();
    if (NiBVPointInBox(kSphere.m_kCenter, kBox))
        return true;
    // The box is held at rest and the sphere's centre sweeps a segment of relative motion. The
    // volumes meet if that segment comes within one radius of the box.
    NiPoint3 kW = kVelocity1 - kVelocity0;
    float fC0, fC1, fC2;
    float fQ;
    if (kW != NiPoint3::ZERO) {
        float fU;
        fQ = NiClosestPoints::SegmentBox(NiSegPrim{kSphere.m_kCenter, kW * fTime}, kBox, fU, fC0, fC1, fC2);
    } else {
        fQ = NiClosestPoints::PointBox(kSphere.m_kCenter, kBox, fC0, fC1, fC2);
    }
    return fQ <= kSphere.m_fRadius * kSphere.m_fRadius;
}

bool FindBoxSphere(NI_BV_FIND_ARGS)
{
    NiBoxSphereSolver kSolver(static_cast<NiBoxBV&>(kVolume0), static_cast<NiSphereBV&>(kVolume1), fTime,
                              NI_SOLVER_STEP, NI_SOLVER_TOLERANCE, NI_SOLVER_ITERATIONS);
    kSolver.Solve(kVelocity0, kVelocity1);
    return NiBVSolverFind(kSolver, fContactTime, kContactPoint, bCalcNormals, kNormal0, kNormal1);
}

bool TestBoxCapsule(NI_BV_TEST_ARGS)
{
    NiBoxBV& kBox = static_cast<NiBoxBV&>(kVolume0);
    NiCapsuleBV& kCapsule = static_cast<NiCapsuleBV&>(kVolume1);
    if (NiBVPointInBox(kCapsule.GetCenter(), kBox.GetBox()))
        return true;
    NiBoxCapsuleSolver kSolver(kBox, kCapsule, fTime, NI_SOLVER_STEP, NI_SOLVER_TOLERANCE, NI_SOLVER_ITERATIONS);
    kSolver.Solve(kVelocity0, kVelocity1);
    return NiBVSolverHit(kSolver);
}

bool FindBoxCapsule(NI_BV_FIND_ARGS)
{
    NiBoxCapsuleSolver kSolver(static_cast<NiBoxBV&>(kVolume0), static_cast<NiCapsuleBV&>(kVolume1), fTime,
                               NI_SOLVER_STEP, NI_SOLVER_TOLERANCE, NI_SOLVER_ITERATIONS);
    kSolver.Solve(kVelocity0, kVelocity1);
    return NiBVSolverFind(kSolver, fContactTime, kContactPoint, bCalcNormals, kNormal0, kNormal1);
}

bool TestSphereTri(NI_BV_TRI_TEST_ARGS)
{
    const NiSpherePrim& kSphere = static_cast<NiSphereBV&>(kVolume).GetSphere();
    NiTriPrim kTriangle = NiTriPrim::FromVertices(kVertex0, kVertex1, kVertex2);
    NiPoint3 kW = kVelocity - kTriVelocity;
    float fQ;
    float fS, fT;
    if (kW != NiPoint3::ZERO) {
        float fU;
        fQ = NiClosestPoints::SegmentTriangle(NiSegPrim{kSphere.m_kCenter, kW * fTime}, kTriangle, fU, fS, fT);
    } else {
        fQ = NiClosestPoints::PointTriangle(kSphere.m_kCenter, kTriangle, fS, fT);
    }
    return fQ <= kSphere.m_fRadius * kSphere.m_fRadius;
}

bool FindSphereTri(NI_BV_TRI_FIND_ARGS)
{
    NiSphereBV& kSphereBV = static_cast<NiSphereBV&>(kVolume);
    const NiPoint3& kC = kSphereBV.GetCenter();
    float fR = kSphereBV.GetRadius();
    NiPoint3 kW = kVelocity - kTriVelocity;
    NiTriPrim kTriangle = NiTriPrim::FromVertices(kVertex0, kVertex1, kVertex2);
    float fS, fT;
    float fQ = NiClosestPoints::PointTriangle(kC, kTriangle, fS, fT);
    // A sphere that touches at the start needs no solver. The normal follows the triangle's
    // winding, whichever side the sphere is on.
    if (fQ - fR * fR <= 0.0f) {
        fContactTime = 0.0f;
        kContactPoint = kTriangle.GetPoint(fS, fT);
        if (bCalcNormals) {
            kNormal1 = kTriangle.GetNormal();
            kNormal0 = -kNormal1;
        }
        return true;
    }
    // With next to no relative motion, a sphere that starts clear counts as clear for the whole
    // span.
    if ((kW * kW) * fTime <= 0.00001f)
        return false;
    if (!NiBVBallReachesPlane(fTime, kC, fR, kW, kVertex0, kTriangle.m_kEdge0.Cross(kTriangle.m_kEdge1)))
        return false;
    NiSphereTriangleSolver kSolver(kSphereBV, kVertex0, kVertex1, kVertex2, fTime, NI_SOLVER_STEP, NI_SOLVER_TOLERANCE,
                                   NI_SOLVER_ITERATIONS);
    kSolver.Solve(kVelocity, kTriVelocity);
    return NiBVSolverFind(kSolver, fContactTime, kContactPoint, bCalcNormals, kNormal0, kNormal1);
}
