/*
 * Finds the time at which two shapes moving at constant velocity first touch, together with a
 * contact point and normal. The base class runs a Newton search in Solve, while each derived pair
 * of shapes supplies a touching radius, a squared distance at a given time and the contact
 * geometry. SquaredDistance also leaves the closest-point parameters in the solver, and
 * ComputeContact reads them along with the status and contact time. The last distance evaluated
 * before ComputeContact must therefore be the one at the contact time. Velocity 0 belongs to the
 * first shape of the pair and velocity 1 to the second.
 */
#include "engine/collision/NiContactTimeSolver.h"

#include "engine/collision/NiBoxBV.h"
#include "engine/collision/NiCapsuleBV.h"
#include "engine/collision/NiClosestPoints.h"
#include "engine/collision/NiSphereBV.h"

#include <cfloat>

namespace {

// Contact point and normal hold this value until a Solve finds a contact. A NO_CONTACT result does
// not write them, so after an earlier hit they still carry the old values; check the status first.
const NiPoint3 SOLVER_UNSET(FLT_MAX, FLT_MAX, FLT_MAX);

// Only the origin moves, so a parameter found on the moved segment names the same point on the
// resting one. The ComputeContact methods rely on this when they evaluate the resting segment and
// add velocity times time afterwards.
NiSegPrim MovedSegment(const NiSegPrim& kSegment, const NiPoint3& kVelocity, float fTime)
{
    return NiSegPrim{kSegment.m_kOrigin + kVelocity * fTime, kSegment.m_kDirection};
}

// The midpoint of two closest points and the unit direction from the first to the second,
// (0, 0, 1) when they coincide.
void OverlapContact(const NiPoint3& kP, const NiPoint3& kQ, NiPoint3& kPoint, NiPoint3& kNormal)
{
    // The midpoint ignores the radii, so with unequal radii it need not lie on either surface.
    kPoint = (kP + kQ) * 0.5f;
    if (kP != kQ) {
        kNormal = kQ - kP;
        kNormal.Normalize();
    } else {
        kNormal = NiPoint3::UNIT_Z;
    }
}

// Tells on which side of one box axis a closest point lies: with extent 2, the coordinate 2 gives
// 1, -2 gives -1 and 1.5 gives 0. The comparison is exact, so a coordinate that misses the extent
// by a rounding error counts as interior. With a zero extent, coordinate 0 gives 1.
int BoxFeatureFlag(float fCoordinate, float fExtent)
{
    if (fCoordinate == fExtent)
        return 1;
    if (fCoordinate == -fExtent)
        return -1;
    return 0;
}

} // namespace

// fStep is the time offset of the slope samples and must not be 0, because its inverse is taken
// here.
NiContactTimeSolver::NiContactTimeSolver(float fEndTime, float fStep, float fTolerance, int iMaxIterations)
    : m_fEndTime(fEndTime), m_fStep(fStep), m_fInvStep(1.0f / fStep), m_fTolerance(fTolerance),
      m_iMaxIterations(iMaxIterations), m_eStatus(UNSOLVED), m_fContactTime(FLT_MAX), m_kContactPoint(SOLVER_UNSET),
      m_kContactNormal(SOLVER_UNSET)
{
}

NiContactTimeSolver::~NiContactTimeSolver() = default;

// Scales the squared distance so that 0 means touching, positive apart and negative overlapping,
// with -1 as the lowest value. With a radius of 2, a distance of 4 gives 16 / 4 - 1 = 3. This
// makes the tolerance relative to the size of the shapes. Solve keeps a zero radius away from the
// division.
float NiContactTimeSolver::Distance(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1, float fTime)
{
    float fRadius = ContactRadius();
    return SquaredDistance(kVelocity0, kVelocity1, fTime) / (fRadius * fRadius) - 1.0f;
}

// Sets the status and contact time before calling ComputeContact, since the derived classes branch
// on the one and move their points by the other.
void NiContactTimeSolver::Solve(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1)
{
    float fRadius = ContactRadius();
    // Written as a negated comparison so that a NaN radius, or one whose square underflows to 0,
    // also takes this branch.
    if (!(fRadius * fRadius > 0.0f)) {
        // No scale: only a touch at time 0 counts.
        if (SquaredDistance(kVelocity0, kVelocity1, 0.0f) <= 0.0f) {
            // OVERLAPPING rather than CONTACT, since the points may coincide here and the capsule
            // solvers' overlap path has a fallback normal for that.
            m_eStatus = OVERLAPPING;
            m_fContactTime = 0.0f;
            ComputeContact(kVelocity0, kVelocity1);
        } else {
            m_eStatus = NO_CONTACT;
            m_fContactTime = FLT_MAX;
        }
        return;
    }

    float fF0 = Distance(kVelocity0, kVelocity1, 0.0f);
    // Deeper than the tolerance at the start is an overlap; the thin band from there up to
    // FLT_EPSILON counts as a touch at time 0.
    if (fF0 <= -m_fTolerance) {
        m_eStatus = OVERLAPPING;
        m_fContactTime = 0.0f;
        ComputeContact(kVelocity0, kVelocity1);
        return;
    }
    if (fF0 <= FLT_EPSILON) {
        m_eStatus = CONTACT;
        m_fContactTime = 0.0f;
        ComputeContact(kVelocity0, kVelocity1);
        return;
    }
    m_eStatus = NO_CONTACT;
    m_fContactTime = FLT_MAX;
    // With equal velocities the gap never changes, and the shapes are already known to be apart.
    if (kVelocity0 == kVelocity1)
        return;

    // Backward difference, so the motion is also evaluated slightly before time 0. For convex
    // shapes in straight motion the function is convex in time: if it is not falling now, it never
    // will be later.
    float fD0 = (fF0 - Distance(kVelocity0, kVelocity1, -m_fStep)) * m_fInvStep;
    if (fD0 >= 0.0f)
        return;
    float fFT = Distance(kVelocity0, kVelocity1, m_fEndTime);
    if (fFT > 0.0f) {
        // Apart and still approaching at the end time means, by the same convexity, that the gap
        // was larger all the way before. If the gap is growing at the end, the minimum lies in
        // between and a touch is still possible.
        float fDT = (fFT - Distance(kVelocity0, kVelocity1, m_fEndTime - m_fStep)) * m_fInvStep;
        if (fDT < 0.0f)
            return;
    }

    float fT = 0.0f;
    float fF = fF0;
    float fD = fD0;
    for (int i = 1; i <= m_iMaxIterations; ++i) {
        // Newton step; fD is strictly negative here, so time moves forward. For radius 1, distance
        // 3 and closing speed 1 the function is (3 - t)² - 1: from 8 with slope near -6, t goes to
        // about 1.33, then about 1.87, towards the touch at 2. On a convex function the backward
        // difference is at least as steep as the true slope, which shortens the step and keeps the
        // iterate from jumping past the first touch.
        fT -= fF / fD;
        if (fT > m_fEndTime)
            return;
        fF = Distance(kVelocity0, kVelocity1, fT);
        // Stops slightly early, with a small gap left: a tolerance of 0.01 at radius 1 accepts
        // distances up to about 1.005.
        if (fF <= m_fTolerance)
            break;
        fD = (fF - Distance(kVelocity0, kVelocity1, fT - m_fStep)) * m_fInvStep;
        // The gap has stopped shrinking while still above the tolerance, so the shapes pass each
        // other without touching. This also keeps a zero slope out of the next division.
        if (fD >= 0.0f)
            return;
    }
    // A contact within the tolerance, or the last iterate when the limit ran out. The
    // parameters ComputeContact reads must be those of time t.
    Distance(kVelocity0, kVelocity1, fT);
    m_eStatus = CONTACT;
    m_fContactTime = fT;
    ComputeContact(kVelocity0, kVelocity1);
}

// Capsule against sphere.

NiCapsuleSphereSolver::NiCapsuleSphereSolver(const NiCapsuleBV& kCapsule, const NiSphereBV& kSphere, float fEndTime,
                                             float fStep, float fTolerance, int iMaxIterations)
    : NiContactTimeSolver(fEndTime, fStep, fTolerance, iMaxIterations), m_kCapsule(kCapsule), m_kSphere(kSphere),
      m_fSegmentParameter(FLT_MAX)
{
}

float NiCapsuleSphereSolver::ContactRadius() const
{
    return m_kCapsule.GetRadius() + m_kSphere.GetRadius();
}

// The capsule moves with velocity 0 and the sphere with velocity 1. The call overwrites
// m_fSegmentParameter, even when it serves only as a slope sample.
float NiCapsuleSphereSolver::SquaredDistance(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1, float fTime)
{
    return NiClosestPoints::PointSegment(m_kSphere.GetCenter() + kVelocity1 * fTime,
                                         MovedSegment(m_kCapsule.GetSegment(), kVelocity0, fTime),
                                         m_fSegmentParameter);
}

void NiCapsuleSphereSolver::ComputeContact(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1)
{
    NiPoint3 kP = m_kCapsule.GetSegment().GetPoint(m_fSegmentParameter);
    NiPoint3 kC = m_kSphere.GetCenter();
    // At a touch both points are carried to the contact time, and the point is placed on the
    // capsule's surface. An overlap is reported at time 0, so the resting positions already fit.
    if (m_eStatus == CONTACT) {
        kP += kVelocity0 * m_fContactTime;
        kC += kVelocity1 * m_fContactTime;
        m_kContactNormal = kC - kP;
        m_kContactNormal.Normalize();
        m_kContactPoint = kP + m_kContactNormal * m_kCapsule.GetRadius();
    } else {
        OverlapContact(kP, kC, m_kContactPoint, m_kContactNormal);
    }
}

// Capsule against capsule.

NiCapsuleCapsuleSolver::NiCapsuleCapsuleSolver(const NiCapsuleBV& kCapsuleA, const NiCapsuleBV& kCapsuleB,
                                               float fEndTime, float fStep, float fTolerance, int iMaxIterations)
    : NiContactTimeSolver(fEndTime, fStep, fTolerance, iMaxIterations), m_kCapsuleA(kCapsuleA),
      m_kCapsuleB(kCapsuleB), m_fParameterA(FLT_MAX), m_fParameterB(FLT_MAX)
{
}

float NiCapsuleCapsuleSolver::ContactRadius() const
{
    return m_kCapsuleA.GetRadius() + m_kCapsuleB.GetRadius();
}

float NiCapsuleCapsuleSolver::SquaredDistance(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1, float fTime)
{
    return NiClosestPoints::SegmentSegment(MovedSegment(m_kCapsuleA.GetSegment(), kVelocity0, fTime),
                                           MovedSegment(m_kCapsuleB.GetSegment(), kVelocity1, fTime), m_fParameterA,
                                           m_fParameterB);
}

void NiCapsuleCapsuleSolver::ComputeContact(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1)
{
    NiPoint3 kPA = m_kCapsuleA.GetSegment().GetPoint(m_fParameterA);
    NiPoint3 kPB = m_kCapsuleB.GetSegment().GetPoint(m_fParameterB);
    if (m_eStatus == CONTACT) {
        kPA += kVelocity0 * m_fContactTime;
        kPB += kVelocity1 * m_fContactTime;
        // Points from capsule A to capsule B, as in the overlap case.
        m_kContactNormal = kPB - kPA;
        m_kContactNormal.Normalize();
        m_kContactPoint = kPA + m_kContactNormal * m_kCapsuleA.GetRadius();
    } else {
        OverlapContact(kPA, kPB, m_kContactPoint, m_kContactNormal);
    }
}

// Capsule against triangle.

NiCapsuleTriangleSolver::NiCapsuleTriangleSolver(const NiCapsuleBV& kCapsule, const NiPoint3& kP0,
                                                 const NiPoint3& kP1, const NiPoint3& kP2, float fEndTime, float fStep,
                                                 float fTolerance, int iMaxIterations)
    : NiContactTimeSolver(fEndTime, fStep, fTolerance, iMaxIterations), m_kCapsule(kCapsule),
      m_kTriangle(NiTriPrim::FromVertices(kP0, kP1, kP2)), m_fS(FLT_MAX), m_fT(FLT_MAX)
{
}

float NiCapsuleTriangleSolver::ContactRadius() const
{
    // The triangle has no thickness, so the capsule touches it when its segment comes within this
    // radius.
    return m_kCapsule.GetRadius();
}

float NiCapsuleTriangleSolver::SquaredDistance(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1, float fTime)
{
    NiTriPrim kMoved = m_kTriangle;
    kMoved.m_kOrigin += kVelocity1 * fTime;
    float fU;
    return NiClosestPoints::SegmentTriangle(MovedSegment(m_kCapsule.GetSegment(), kVelocity0, fTime), kMoved, fU, m_fS,
                                            m_fT);
}

// The contact point lies on the triangle, so only the triangle's velocity is needed. The normal
// comes from the triangle's own plane and does not depend on where the capsule is.
void NiCapsuleTriangleSolver::ComputeContact(const NiPoint3&, const NiPoint3& kVelocity1)
{
    m_kContactPoint = m_kTriangle.GetPoint(m_fS, m_fT);
    m_kContactNormal = -m_kTriangle.GetNormal();
    if (m_eStatus == CONTACT)
        m_kContactPoint += kVelocity1 * m_fContactTime;
}

// Box against capsule.

NiBoxCapsuleSolver::NiBoxCapsuleSolver(const NiBoxBV& kBox, const NiCapsuleBV& kCapsule, float fEndTime, float fStep,
                                       float fTolerance, int iMaxIterations)
    : NiContactTimeSolver(fEndTime, fStep, fTolerance, iMaxIterations), m_kBox(kBox), m_kCapsule(kCapsule),
      m_afBox{FLT_MAX, FLT_MAX, FLT_MAX}
{
}

float NiBoxCapsuleSolver::ContactRadius() const
{
    return m_kCapsule.GetRadius();
}

// m_afBox receives the closest point as coordinates along the box axes, which stay valid for the
// resting box because the box only translates.
float NiBoxCapsuleSolver::SquaredDistance(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1, float fTime)
{
    NiBoxPrim kMoved = m_kBox.GetBox();
    kMoved.m_kCenter += kVelocity0 * fTime;
    float fU;
    return NiClosestPoints::SegmentBox(MovedSegment(m_kCapsule.GetSegment(), kVelocity1, fTime), kMoved, fU,
                                       m_afBox[0], m_afBox[1], m_afBox[2]);
}

void NiBoxCapsuleSolver::ComputeContact(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1)
{
    const NiBoxPrim& kBox = m_kBox.GetBox();
    float fTime = m_fContactTime;
    // No branch on the status is needed: for an overlap the time is 0 and the shift vanishes.
    m_kContactPoint = kBox.GetPoint(m_afBox[0], m_afBox[1], m_afBox[2]) + kVelocity0 * fTime;
    // The three flags name the box feature touched: one nonzero flag is a face, two an edge, three
    // a corner. The velocity passed along is that of the capsule as seen from the box.
    m_kContactNormal = m_kBox.GetFeatureNormal(BoxFeatureFlag(m_afBox[0], kBox.m_afExtent[0]),
                                               BoxFeatureFlag(m_afBox[1], kBox.m_afExtent[1]),
                                               BoxFeatureFlag(m_afBox[2], kBox.m_afExtent[2]), kVelocity1 - kVelocity0);
}

// Box against sphere.

NiBoxSphereSolver::NiBoxSphereSolver(const NiBoxBV& kBox, const NiSphereBV& kSphere, float fEndTime, float fStep,
                                     float fTolerance, int iMaxIterations)
    : NiContactTimeSolver(fEndTime, fStep, fTolerance, iMaxIterations), m_kBox(kBox), m_kSphere(kSphere),
      m_afBox{FLT_MAX, FLT_MAX, FLT_MAX}
{
}

float NiBoxSphereSolver::ContactRadius() const
{
    return m_kSphere.GetRadius();
}

float NiBoxSphereSolver::SquaredDistance(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1, float fTime)
{
    NiBoxPrim kMoved = m_kBox.GetBox();
    kMoved.m_kCenter += kVelocity0 * fTime;
    return NiClosestPoints::PointBox(m_kSphere.GetCenter() + kVelocity1 * fTime, kMoved, m_afBox[0], m_afBox[1],
                                     m_afBox[2]);
}

void NiBoxSphereSolver::ComputeContact(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1)
{
    const NiBoxPrim& kBox = m_kBox.GetBox();
    const NiPoint3& kCenter = m_kSphere.GetCenter();
    if (m_eStatus == CONTACT) {
        NiPoint3 kB = kBox.GetPoint(m_afBox[0], m_afBox[1], m_afBox[2]) + kVelocity0 * m_fContactTime;
        m_kContactPoint = kB;
        m_kContactNormal = kCenter + kVelocity1 * m_fContactTime - kB;
        // Too short a vector has no reliable direction, so the normal becomes zero; callers must
        // be ready for a normal that is not of unit length.
        if (m_kContactNormal.Length() > 1e-6f)
            m_kContactNormal.Normalize();
        else
            m_kContactNormal = NiPoint3::ZERO;
        return;
    }
    // For an overlap the faster shape decides how the contact is built. Only the speeds count, not
    // the directions, so two shapes meeting head-on at equal speed take the last branch.
    float fG = kVelocity1.SqrLength() - kVelocity0.SqrLength();
    if (fG < -0.00001f) {
        NiPoint3 kW = kVelocity0.UnitVector();
        // Pulls the box centre back against its motion by one sphere diameter, to favour the side
        // it came from. With a sphere of radius 1 at the origin and a box centred at x = -0.5
        // moving towards -x, the shifted centre is at x = 1.5, so the contact lies at x = 1
        // although the box centre has already passed the sphere's.
        NiPoint3 kQ = (kBox.m_kCenter - kW * (2.0f * m_kSphere.GetRadius()) - kCenter).UnitVector();
        m_kContactPoint = kCenter + kQ * m_kSphere.GetRadius();
        // Negated so that the normal runs from the box side towards the sphere, as in the other
        // branches.
        m_kContactNormal = -kQ;
    } else if (fG > 0.00001f) {
        m_kContactPoint = kBox.GetPoint(m_afBox[0], m_afBox[1], m_afBox[2]);
        m_kContactNormal = (kCenter - m_kContactPoint).UnitVector();
    } else {
        // Neither shape is clearly faster, so the midpoint of the centres serves as the contact,
        // independent of the closest point.
        m_kContactPoint = (kBox.m_kCenter + kCenter) * 0.5f;
        m_kContactNormal = (kCenter - m_kContactPoint).UnitVector();
    }
}

// Sphere against triangle.

NiSphereTriangleSolver::NiSphereTriangleSolver(const NiSphereBV& kSphere, const NiPoint3& kP0, const NiPoint3& kP1,
                                               const NiPoint3& kP2, float fEndTime, float fStep, float fTolerance,
                                               int iMaxIterations)
    : NiContactTimeSolver(fEndTime, fStep, fTolerance, iMaxIterations), m_kSphere(kSphere),
      m_kTriangle(NiTriPrim::FromVertices(kP0, kP1, kP2)), m_fS(FLT_MAX), m_fT(FLT_MAX)
{
}

float NiSphereTriangleSolver::ContactRadius() const
{
    return m_kSphere.GetRadius();
}

// The triangle is copied before it is moved, so m_kTriangle stays at its time 0 position, from
// which ComputeContact starts.
float NiSphereTriangleSolver::SquaredDistance(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1, float fTime)
{
    NiTriPrim kMoved = m_kTriangle;
    kMoved.m_kOrigin += kVelocity1 * fTime;
    return NiClosestPoints::PointTriangle(m_kSphere.GetCenter() + kVelocity0 * fTime, kMoved, m_fS, m_fT);
}

void NiSphereTriangleSolver::ComputeContact(const NiPoint3&, const NiPoint3& kVelocity1)
{
    m_kContactPoint = m_kTriangle.GetPoint(m_fS, m_fT);
    m_kContactNormal = -m_kTriangle.GetNormal();
    // For an overlap the point stays where the triangle was at time 0.
    if (m_eStatus == CONTACT)
        m_kContactPoint += kVelocity1 * m_fContactTime;
}
