/*
 * Set copies both triangles and derives the edges, unnormalized normals and relative velocity that
 * Test and Find work from, so it has to run before either. Both take their axes from BuildAxes and
 * project the triangles through Interval, where A is held still and B carries the whole relative
 * motion. Test stops at yes or no, while Find keeps the latest time at which a separated axis
 * closes and hands that axis to ContactPoint. ContactPoint moves each triangle by its own velocity
 * to that time and picks a point from the vertices, edges or faces that meet.
 */
#include "engine/collision/NiTriPairQuery.h"

#include "engine/collision/NiClosestPoints.h"

#include <cfloat>
#include <cmath>

namespace {

float Min3(const float af[3])
{
    return std::fmin(af[0], std::fmin(af[1], af[2]));
}

float Max3(const float af[3])
{
    return std::fmax(af[0], std::fmax(af[1], af[2]));
}

// The vertices of a triangle on its near side of an axis: those whose projection equals
// the extreme (within rounding). Answers how many, their indices in order.
int NearFeature(const float afP[3], bool bMax, int aiVertex[3])
{
    float fExtreme = bMax ? Max3(afP) : Min3(afP);
    // The tolerance grows with the largest projection but does not drop below 1e-5. Projections 5,
    // 5 and 2 with bMax set answer 2 and the indices 0 and 1: an edge faces the other triangle.
    // One index means a vertex, three the whole face.
    float fScale = std::fmax(1.0f, std::fmax(std::fabs(Max3(afP)), std::fabs(Min3(afP))));
    int iCount = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(afP[i] - fExtreme) <= 1e-5f * fScale)
            aiVertex[iCount++] = i;
    }
    return iCount;
}

// Whether a point of the triangle's plane lies in it (with a little slack).
bool InTriangle(const NiPoint3 akT[3], const NiPoint3& kP)
{
    NiTriPrim kTri = NiTriPrim::FromVertices(akT[0], akT[1], akT[2]);
    float fS, fT;
    float fDistance = NiClosestPoints::PointTriangle(kP, kTri, fS, fT);
    // The limit follows the squared edge lengths, so the slack scales with the triangle: two edges
    // of length 10 give 200 and a limit of 2e-6.
    float fScale = kTri.m_kEdge0.SqrLength() + kTri.m_kEdge1.SqrLength();
    return fDistance <= 1e-8f * fScale;
}

// Where the segment passes closest to a side of the triangle, when it touches one.
bool CrossesSide(const NiPoint3& kP0, const NiPoint3& kP1, const NiPoint3 akT[3], NiPoint3& kPoint)
{
    float fBest = FLT_MAX;
    NiSegPrim kSegment{kP0, kP1 - kP0};
    for (int i = 0; i < 3; ++i) {
        NiSegPrim kSide{akT[i], akT[(i + 1) % 3] - akT[i]};
        float fU0, fU1;
        float fDistance = NiClosestPoints::SegmentSegment(kSegment, kSide, fU0, fU1);
        if (fDistance < fBest) {
            fBest = fDistance;
            // Takes the middle of the two closest points, which differ slightly when the lines
            // only nearly meet. It is written before the touch is decided, so callers may use
            // kPoint only after a true answer.
            kPoint = (kSegment.GetPoint(fU0) + kSide.GetPoint(fU1)) * 0.5f;
        }
    }
    float fScale = kSegment.m_kDirection.SqrLength() + (akT[1] - akT[0]).SqrLength() + (akT[2] - akT[0]).SqrLength();
    return fBest <= 1e-8f * fScale;
}

// A point of an edge (P0, P1) that lies in the face, or where it crosses a side of it.
NiPoint3 EdgeOnFace(const NiPoint3& kP0, const NiPoint3& kP1, const NiPoint3 akFace[3])
{
    if (InTriangle(akFace, kP0))
        return kP0;
    if (InTriangle(akFace, kP1))
        return kP1;
    NiPoint3 kPoint;
    if (CrossesSide(kP0, kP1, akFace, kPoint))
        return kPoint;
    // No end lies inside and no side is met within the slack, so a corner of the face serves as
    // the point.
    return akFace[0];
}

} // namespace

NiTriPairQuery::NiTriPairQuery() : m_fTime(0.0f)
{
}

void NiTriPairQuery::Set(const NiPoint3* const* ppkTriangleA, const NiPoint3& kVelocityA,
                         const NiPoint3* const* ppkTriangleB, const NiPoint3& kVelocityB)
{
    for (int i = 0; i < 3; ++i) {
        m_akA[i] = *ppkTriangleA[i];
        m_akB[i] = *ppkTriangleB[i];
    }
    m_kVelocityA = kVelocityA;
    m_kVelocityB = kVelocityB;
    m_kD = m_akB[0] - m_akA[0];
    m_kW = kVelocityB - kVelocityA;
    m_akEdgeA[0] = m_akA[1] - m_akA[0];
    m_akEdgeA[1] = m_akA[2] - m_akA[0];
    m_akEdgeA[2] = m_akA[2] - m_akA[1];
    m_akEdgeB[0] = m_akB[1] - m_akB[0];
    m_akEdgeB[1] = m_akB[2] - m_akB[0];
    m_akEdgeB[2] = m_akB[2] - m_akB[1];
    // The length is kept at twice the triangle's area. Find compares these lengths to choose the
    // smaller triangle and normalizes only the copies it gives out.
    m_kNormalA = m_akEdgeA[0].Cross(m_akEdgeA[1]);
    m_kNormalB = m_akEdgeB[0].Cross(m_akEdgeB[1]);
}

int NiTriPairQuery::BuildAxes(NiPoint3 akAxes[11], NiPoint3& kShift, bool& bMoving) const
{
    int iCount = 0;
    akAxes[iCount++] = m_kNormalA;
    akAxes[iCount++] = m_kNormalB;
    kShift = NiPoint3::ZERO;
    bMoving = true;
    // For parallel planes every edge cross would point along the common normal and separate
    // nothing within the plane. Hence 11 axes are built for crossing planes and 8 for parallel
    // ones, always with the two normals at index 0 and 1, which Interval counts on.
    if (m_kNormalA.Cross(m_kNormalB).SqrLength() > 0.00001f) {
        for (const NiPoint3& kEdgeA : m_akEdgeA) {
            for (const NiPoint3& kEdgeB : m_akEdgeB)
                akAxes[iCount++] = kEdgeA.Cross(kEdgeB);
        }
        return iCount;
    }
    // Parallel planes: B is taken to where the planes coincide, and tested there at rest.
    float fSpeed = m_kNormalA * m_kW;
    if (std::fabs(fSpeed) > 0.00001f) {
        // The gap along the normal closes when N * (D + W * t) is zero. With N * D = 5 and N * W =
        // -2, t is 2.5 and B is shifted by 2.5 W. A time outside the tested span needs no check
        // here, because the normal axes reject it.
        float fT = -(m_kNormalA * m_kD) / fSpeed;
        kShift = m_kW * fT;
        bMoving = false;
    }
    for (const NiPoint3& kEdgeA : m_akEdgeA)
        akAxes[iCount++] = m_kNormalA.Cross(kEdgeA);
    for (const NiPoint3& kEdgeB : m_akEdgeB)
        akAxes[iCount++] = m_kNormalA.Cross(kEdgeB);
    return iCount;
}

void NiTriPairQuery::Interval(const NiPoint3& kAxis, int iAxis, const NiPoint3& kShift, bool bMoving, float& fA0,
                              float& fA1, float& fB0, float& fB1, float& fSpeed) const
{
    // The two normals always see the motion; the in-plane axes of parallel planes see B
    // where the planes coincide, at rest.
    bool bNormal = iAxis < 2;
    float afA[3], afB[3];
    for (int i = 0; i < 3; ++i) {
        afA[i] = kAxis * m_akA[i];
        afB[i] = kAxis * (bNormal ? m_akB[i] : m_akB[i] + kShift);
    }
    fA0 = Min3(afA);
    fA1 = Max3(afA);
    fB0 = Min3(afB);
    fB1 = Max3(afB);
    // The axes are not unit vectors, but projections and speed are stretched by the same factor,
    // so the times Find divides out are unaffected. With speed 0 the shifted B must already
    // overlap A on that axis.
    fSpeed = (bMoving || bNormal) ? kAxis * m_kW : 0.0f;
}

bool NiTriPairQuery::Test(float fTime)
{
    m_fTime = fTime;
    NiPoint3 akAxes[11];
    NiPoint3 kShift;
    bool bMoving;
    int iAxes = BuildAxes(akAxes, kShift, bMoving);
    for (int i = 0; i < iAxes; ++i) {
        float fA0, fA1, fB0, fB1, fSpeed;
        Interval(akAxes[i], i, kShift, bMoving, fA0, fA1, fB0, fB1, fSpeed);
        float fMove = fSpeed * fTime;
        // The motion is linear, so B beyond the same side of A at both ends was beyond it all the
        // time. Changing sides does not count as separation: A at [0, 1] and B going from [3, 4]
        // to [-2, -1] must have passed through each other on this axis.
        if ((fB0 > fA1 && fB0 + fMove > fA1) || (fB1 < fA0 && fB1 + fMove < fA0))
            return false;
    }
    return true;
}

bool NiTriPairQuery::Find(float fTime, float& fContactTime, NiPoint3& kContactPoint, bool bWantNormals,
                          NiPoint3& kNormalA, NiPoint3& kNormalB)
{
    m_fTime = fTime;
    NiPoint3 akAxes[11];
    NiPoint3 kShift;
    bool bMoving;
    int iAxes = BuildAxes(akAxes, kShift, bMoving);
    float fBest = 0.0f;
    int iBestAxis = -1;
    bool bAbove = true;
    for (int i = 0; i < iAxes; ++i) {
        float fA0, fA1, fB0, fB1, fSpeed;
        Interval(akAxes[i], i, kShift, bMoving, fA0, fA1, fB0, fB1, fSpeed);
        if (fB0 > fA1) {
            if (fB0 + fSpeed * fTime > fA1)
                return false;
            // The speed cannot be zero here, since an open gap with no motion has just returned
            // false. With A's top at 2, B's bottom at 5 and speed -1.5 over a time of 4, B ends at
            // -1 and the gap closes at -3 / -1.5 = 2.
            float fT = (fA1 - fB0) / fSpeed;
            // The triangles can touch only once every axis overlaps, so the latest closing time
            // wins, and its axis tells which features meet.
            if (fT > fBest) {
                fBest = fT;
                iBestAxis = i;
                bAbove = true;
            }
        } else if (fB1 < fA0) {
            if (fB1 + fSpeed * fTime < fA0)
                return false;
            float fT = (fA0 - fB1) / fSpeed;
            if (fT > fBest) {
                fBest = fT;
                iBestAxis = i;
                bAbove = false;
            }
        }
    }
    fContactTime = fBest;
    kContactPoint = iBestAxis < 0 ? NiPoint3::ZERO
                                  : ContactPoint(fBest, akAxes[iBestAxis], bAbove);
    // No axis was separated at the start, so the contact time is 0 and no axis describes a touch.
    // The centre of the smaller triangle, or of A when the areas are equal, is given instead.
    if (iBestAxis < 0) {
        const NiPoint3* akT = m_kNormalB.SqrLength() < m_kNormalA.SqrLength() ? m_akB : m_akA;
        kContactPoint = (akT[0] + akT[1] + akT[2]) * (1.0f / 3.0f);
    }
    if (bWantNormals) {
        kNormalA = m_kNormalA.UnitVector();
        kNormalB = m_kNormalB.UnitVector();
    }
    return true;
}

NiPoint3 NiTriPairQuery::ContactPoint(float fTime, const NiPoint3& kAxis, bool bAbove) const
{
    NiPoint3 akA[3], akB[3];
    for (int i = 0; i < 3; ++i) {
        akA[i] = m_akA[i] + m_kVelocityA * fTime;
        akB[i] = m_akB[i] + m_kVelocityB * fTime;
    }
    float afA[3], afB[3];
    for (int i = 0; i < 3; ++i) {
        afA[i] = kAxis * akA[i];
        afB[i] = kAxis * akB[i];
    }
    // B above A: A's near side is its top, B's its bottom.
    int aiA[3], aiB[3];
    int iNearA = NearFeature(afA, bAbove, aiA);
    int iNearB = NearFeature(afB, !bAbove, aiB);
    // A lone nearest vertex is itself the touching point, whatever feature of the other triangle
    // it meets, so the costlier cases below are skipped.
    if (iNearA == 1)
        return akA[aiA[0]];
    if (iNearB == 1)
        return akB[aiB[0]];
    if (iNearA == 2 && iNearB == 2) {
        const NiPoint3& kP0 = akA[aiA[0]];
        const NiPoint3& kP1 = akA[aiA[1]];
        float fAlong = (kP1 - kP0) * m_kNormalB;
        if (std::fabs(fAlong) > 0.00001f) {
            // Finds where A's edge passes through B's plane, clamped to the edge. If its ends
            // project to 3 above and 1 below the plane, fAlong is -4 and fU is -3 / -4 = 0.75.
            float fU = (m_kNormalB * (akB[0] - kP0)) / fAlong;
            fU = fU < 0.0f ? 0.0f : (fU > 1.0f ? 1.0f : fU);
            return kP0 + (kP1 - kP0) * fU;
        }
        NiSegPrim kEdgeA{kP0, kP1 - kP0};
        // A's edge runs parallel to B's plane, so the division above is not possible. An end of
        // B's edge lying on A's edge is tried first, then a crossing with B's sides, and last A's
        // own first end.
        for (int k = 0; k < 2; ++k) {
            float fU;
            float fDistance = NiClosestPoints::PointSegment(akB[aiB[k]], kEdgeA, fU);
            if (fDistance <= 1e-8f * (kEdgeA.m_kDirection.SqrLength() + 1.0f))
                return akB[aiB[k]];
        }
        NiPoint3 kPoint;
        if (CrossesSide(kP0, kP1, akB, kPoint))
            return kPoint;
        return kP0;
    }
    if (iNearA == 2)
        return EdgeOnFace(akA[aiA[0]], akA[aiA[1]], akB);
    if (iNearB == 2)
        return EdgeOnFace(akB[aiB[0]], akB[aiB[1]], akA);
    // Face against face: a vertex of one inside the other, else a crossing of two sides.
    for (const NiPoint3& kP : akA) {
        if (InTriangle(akB, kP))
            return kP;
    }
    for (const NiPoint3& kP : akB) {
        if (InTriangle(akA, kP))
            return kP;
    }
    for (int i = 0; i < 3; ++i) {
        NiPoint3 kPoint;
        if (CrossesSide(akA[i], akA[(i + 1) % 3], akB, kPoint))
            return kPoint;
    }
    return akA[0];
}
