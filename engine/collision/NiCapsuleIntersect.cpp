// Capsules against spheres, capsules and moving triangles.

#include "engine/collision/NiBVIntersect.h"
#include "engine/collision/NiCapsuleBV.h"
#include "engine/collision/NiClosestPoints.h"
#include "engine/collision/NiCollisionConstants.h"
#include "engine/collision/NiContactTimeSolver.h"
#include "engine/collision/NiSphereBV.h"

#include <cmath>


bool TestCapsuleSphere(NI_BV_TEST_ARGS)
{
    NiCapsuleBV& kCapsule = static_cast<NiCapsuleBV&>(kVolume0);
    NiSphereBV& kSphere = static_cast<NiSphereBV&>(kVolume1);
    // Taking the capsule as resting and the sphere as moving with the difference of velocities
    // turns two motions into one.
    NiPoint3 kRelative = kVelocity1 - kVelocity0;
    float fQ;
    if (kRelative == NiPoint3::ZERO) {
        float fU;
        fQ = NiClosestPoints::PointSegment(kSphere.GetCenter(), kCapsule.GetSegment(), fU);
    } else {
        float fU0, fU1;
        // Over the span the sphere's centre traces a segment, so a moving sphere becomes a
        // distance between two segments. The zero-velocity case above needs only the point.
        fQ = NiClosestPoints::SegmentSegment(NiSegPrim{kSphere.GetCenter(), kRelative * fTime}, kCapsule.GetSegment(),
                                             fU0, fU1);
    }
    float fR = kCapsule.GetRadius() + kSphere.GetRadius();
    // Both sides are squared, which avoids a root: radii 1 and 2 touch when the squared distance
    // is 9 or less.
    return fQ <= fR * fR;
}

bool TestCapsuleCapsule(NI_BV_TEST_ARGS)
{
    NiCapsuleBV& kA = static_cast<NiCapsuleBV&>(kVolume0);
    NiCapsuleBV& kB = static_cast<NiCapsuleBV&>(kVolume1);
    NiPoint3 kRelative = kVelocity1 - kVelocity0;
    float fQ;
    if (kRelative == NiPoint3::ZERO) {
        float fU0, fU1;
        fQ = NiClosestPoints::SegmentSegment(kA.GetSegment(), kB.GetSegment(), fU0, fU1);
    } else {
        // The second capsule's segment, swept along the relative motion, covers a parallelogram.
        // One distance to it therefore answers for the whole span, though it does not tell when
        // the contact happens.
        NiQuadPrim kSwept(kB.GetSegment().m_kOrigin, kB.GetSegment().m_kDirection, kRelative * fTime);
        float fU, fS, fT;
        fQ = NiClosestPoints::SegmentParallelogram(kA.GetSegment(), kSwept, fU, fS, fT);
    }
    float fR = kA.GetRadius() + kB.GetRadius();
    return fQ <= fR * fR;
}

bool TestCapsuleTri(NI_BV_TRI_TEST_ARGS)
{
    NiCapsuleBV& kCapsule = static_cast<NiCapsuleBV&>(kVolume);
    NiTriPrim kTriangle = NiTriPrim::FromVertices(kVertex0, kVertex1, kVertex2);
    NiPoint3 kRelative = kVelocity - kTriVelocity;
    NiPoint3 kN = kTriangle.m_kEdge1.Cross(kTriangle.m_kEdge0);
    // The radius of a ball about the centre that encloses the capsule: the extent reaches the
    // tips, and the larger value still covers a capsule whose extent is below its radius.
    float fRho = std::fmax(kCapsule.GetExtent(), kCapsule.GetRadius());
    if (!NiBVBallReachesPlane(fTime, kCapsule.GetCenter(), fRho, kRelative, kVertex0, kN))
        return false;
    float fDistance;
    if (kRelative == NiPoint3::ZERO) {
        float fU, fS, fT;
        fDistance = NiClosestPoints::SegmentTriangle(kCapsule.GetSegment(), kTriangle, fU, fS, fT);
    } else {
        // Here the velocity is the capsule's relative to the triangle, so the capsule is swept and
        // the triangle stays where it is.
        NiQuadPrim kSwept(kCapsule.GetSegment().m_kOrigin, kCapsule.GetSegment().m_kDirection, kRelative * fTime);
        float fS0, fT0, fS1, fT1;
        fDistance = NiClosestPoints::TriangleParallelogram(kTriangle, kSwept, fS0, fT0, fS1, fT1);
    }
    return fDistance <= kCapsule.GetRadius() * kCapsule.GetRadius();
}

bool FindCapsuleSphere(NI_BV_FIND_ARGS)
{
    NiCapsuleSphereSolver kSolver(static_cast<NiCapsuleBV&>(kVolume0), static_cast<NiSphereBV&>(kVolume1), fTime,
                                  NI_SOLVER_STEP, NI_SOLVER_TOLERANCE, NI_SOLVER_ITERATIONS);
    // Solve must run before NiBVSolverFind, which reads the contact out of the solved state.
    kSolver.Solve(kVelocity0, kVelocity1);
    return NiBVSolverFind(kSolver, fContactTime, kContactPoint, bCalcNormals, kNormal0, kNormal1);
}

bool FindCapsuleCapsule(NI_BV_FIND_ARGS)
{
    NiCapsuleCapsuleSolver kSolver(static_cast<NiCapsuleBV&>(kVolume0), static_cast<NiCapsuleBV&>(kVolume1), fTime,
                                   NI_SOLVER_STEP, NI_SOLVER_TOLERANCE, NI_SOLVER_ITERATIONS);
    kSolver.Solve(kVelocity0, kVelocity1);
    return NiBVSolverFind(kSolver, fContactTime, kContactPoint, bCalcNormals, kNormal0, kNormal1);
}

bool FindCapsuleTri(NI_BV_TRI_FIND_ARGS)
{
    NiCapsuleBV& kCapsule = static_cast<NiCapsuleBV&>(kVolume);
    NiTriPrim kTriangle = NiTriPrim::FromVertices(kVertex0, kVertex1, kVertex2);
    float fU, fS, fT;
    float fDistance = NiClosestPoints::SegmentTriangle(kCapsule.GetSegment(), kTriangle, fU, fS, fT);
    float fR = kCapsule.GetRadius();
    // SegmentTriangle answers a squared distance, hence the squared radius. Volumes that already
    // touch are answered here with time 0, without the solver.
    if (fDistance - fR * fR <= 0.0f) {
        fContactTime = 0.0f;
        // The contact point is taken on the triangle, from the closest point's face parameters,
        // and not on the capsule's surface.
        kContactPoint = kTriangle.GetPoint(fS, fT);
        if (bCalcNormals) {
            kNormal1 = kTriangle.GetNormal();
            kNormal0 = -kNormal1;
        }
        return true;
    }
    NiPoint3 kRelative = kVelocity - kTriVelocity;
    // With almost no relative motion, shapes that are apart now are taken to stay apart. A
    // relative speed of 0.003 over a time of 1 gives 0.000009 and ends here, with the outputs left
    // untouched.
    if (kRelative.SqrLength() * fTime <= 1e-5f)
        return false;
    float fRho = std::fmax(kCapsule.GetExtent(), kCapsule.GetRadius());
    // The plane test is a cheap way out before the iterative solver is set up; it uses the same
    // normal order as TestCapsuleTri.
    if (!NiBVBallReachesPlane(fTime, kCapsule.GetCenter(), fRho, kRelative, kVertex0,
                              kTriangle.m_kEdge1.Cross(kTriangle.m_kEdge0)))
        return false;
    NiCapsuleTriangleSolver kSolver(kCapsule, kVertex0, kVertex1, kVertex2, fTime, NI_SOLVER_STEP, NI_SOLVER_TOLERANCE,
                                    NI_SOLVER_ITERATIONS);
    kSolver.Solve(kVelocity, kTriVelocity);
    return NiBVSolverFind(kSolver, fContactTime, kContactPoint, bCalcNormals, kNormal0, kNormal1);
}
