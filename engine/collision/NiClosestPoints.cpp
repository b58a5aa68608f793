/*
 * Measures squared distances between points, segments, triangles, parallelograms and boxes, and
 * hands back the parameters of the closest points. PointSegment and SegmentSegment do the basic
 * work; the functions for faces first look for a minimum inside the face and otherwise take the
 * best over its sides. TriangleParallelogram in turn runs the sides of each face against the other
 * face. SegmentBox stands apart: it splits the segment where it crosses the planes of the box and
 * measures its candidates with PointBox. Nothing is kept between calls.
 */
#include "engine/collision/NiClosestPoints.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

float ClampUnit(float fValue)
{
    return fValue < 0.0f ? 0.0f : (fValue > 1.0f ? 1.0f : fValue);
}

// The quadratic a u0^2 + 2b u0 u1 + c u1^2 + 2d u0 + 2e u1 + f of two segments.
struct SegmentQuadratic
{
    // With delta the first origin minus the second, these come from expanding |delta + u0 d0 - u1
    // d1|^2: a and c are the squared lengths, b = -(d0.d1), d = d0.delta, e = -(d1.delta) and f =
    // |delta|^2. SegmentSegment fills them by position, so the order matters.
    float a, b, c, d, e, f;

    float Value(float fU0, float fU1) const
    {
        // The term b u0 u1 appears once in each bracket, which makes up the 2b of the full form.
        return fU0 * (a * fU0 + b * fU1 + 2.0f * d) + fU1 * (b * fU0 + c * fU1 + 2.0f * e) + f;
    }
    // The best u1 with u0 fixed, and the best u0 with u1 fixed (clamped to [0, 1]).
    float BestU1(float fU0) const { return c > 0.0f ? ClampUnit(-(b * fU0 + e) / c) : 0.0f; }
    // The quotient is where the derivative 2 (a u0 + b u1 + d) is zero. For a direction of zero
    // length the guard avoids the division and answers 0, since the parameter then moves nothing.
    float BestU0(float fU1) const { return a > 0.0f ? ClampUnit(-(b * fU1 + d) / a) : 0.0f; }
};

// Collects the closest pair among several candidates. The parameters change only together with the
// distance, so they belong to the candidate that won, and on a tie the earlier one stays.
struct FaceCandidate
{
    float m_fDistance = FLT_MAX;
    float m_fU = 0.0f;
    float m_fS = 0.0f;
    float m_fT = 0.0f;

    void Offer(float fDistance, float fU, float fS, float fT)
    {
        if (fDistance < m_fDistance) {
            m_fDistance = fDistance;
            m_fU = fU;
            m_fS = fS;
            m_fT = fT;
        }
    }
};

// The segment against one side of a face: the side runs from kFrom along kAlong, and its
// parameter w maps to the face parameters s = s0 + ds w, t = t0 + dt w.
void OfferSide(FaceCandidate& kBest, const NiSegPrim& kSegment, const NiPoint3& kFrom, const NiPoint3& kAlong,
               float fS0, float fDS, float fT0, float fDT)
{
    NiSegPrim kSide{kFrom, kAlong};
    float fU, fW;
    float fDistance = NiClosestPoints::SegmentSegment(kSegment, kSide, fU, fW);
    // For a triangle's third side, with s0 = 1, ds = -1, t0 = 0 and dt = 1, a side parameter of
    // 0.25 becomes s = 0.75, t = 0.25.
    kBest.Offer(fDistance, fU, fS0 + fDS * fW, fT0 + fDT * fW);
}

// Where the line of the segment meets the face's plane, as (u, s, t); false when parallel.
bool PierceFace(const NiSegPrim& kSegment, const NiTriPrim& kFace, float& fU, float& fS, float& fT)
{
    NiPoint3 kN = kFace.m_kEdge0.Cross(kFace.m_kEdge1);
    float fND = kN * kSegment.m_kDirection;
    // The lengths on the right make this a test of the angle alone, whatever the sizes. The
    // equality also catches a segment of zero length or a face without area, where both sides are
    // 0, before the division below.
    if (std::fabs(fND) <= 0.00001f * kN.Length() * kSegment.m_kDirection.Length())
        return false;
    // The parameter is for the endless line and may lie outside 0 to 1, just as s and t may lie
    // outside the face; callers check the ranges.
    fU = (kN * (kFace.m_kOrigin - kSegment.m_kOrigin)) / fND;
    NiPoint3 kX = kSegment.GetPoint(fU) - kFace.m_kOrigin;
    float fA = kFace.m_kEdge0.SqrLength();
    float fB = kFace.m_kEdge0 * kFace.m_kEdge1;
    float fC = kFace.m_kEdge1.SqrLength();
    float fP = kFace.m_kEdge0 * kX;
    float fQ = kFace.m_kEdge1 * kX;
    float fDet = fA * fC - fB * fB;
    if (fDet == 0.0f)
        return false;
    // Solves x = s e0 + t e1 from its dot products with both edges, so the edges need not be
    // perpendicular. Edges (2,0,0) and (0,4,0) with x = (1,1,0) give A = 4, B = 0, C = 16, P = 2,
    // Q = 4 and a determinant of 64, hence s = 0.5 and t = 0.25.
    fS = (fC * fP - fB * fQ) / fDet;
    fT = (fA * fQ - fB * fP) / fDet;
    return true;
}

} // namespace

float NiClosestPoints::PointSegment(const NiPoint3& kPoint, const NiSegPrim& kSegment, float& fU)
{
    NiPoint3 kW = kPoint - kSegment.m_kOrigin;
    float fD = kW * kSegment.m_kDirection;
    // A projection at or behind the origin ends here. So does a segment of zero length, whose dot
    // product is 0, and the division below therefore never sees a zero length.
    if (fD <= 0.0f) {
        fU = 0.0f;
    } else {
        float fL = kSegment.m_kDirection.SqrLength();
        if (fD >= fL) {
            fU = 1.0f;
            kW -= kSegment.m_kDirection;
        } else {
            // The dot product and the squared length carry the same scale, so the direction need
            // not be a unit vector: direction (2,0,0) and offset (1,5,0) give 2 / 4 = 0.5, and
            // what remains of the offset is (0,5,0).
            fU = fD / fL;
            kW -= kSegment.m_kDirection * fU;
        }
    }
    return kW.SqrLength();
}

float NiClosestPoints::SegmentSegment(const NiSegPrim& kSegment0, const NiSegPrim& kSegment1, float& fU0, float& fU1)
{
    const NiPoint3& kD0 = kSegment0.m_kDirection;
    const NiPoint3& kD1 = kSegment1.m_kDirection;
    NiPoint3 kDelta = kSegment0.m_kOrigin - kSegment1.m_kOrigin;
    SegmentQuadratic kQ{kD0.SqrLength(), -(kD0 * kD1), kD1.SqrLength(), kD0 * kDelta, -(kD1 * kDelta),
                        kDelta.SqrLength()};

    // A segment of zero length is a point; the parallel rules below would not move along the
    // other segment for it.
    if (kQ.a == 0.0f) {
        fU0 = 0.0f;
        return PointSegment(kSegment0.m_kOrigin, kSegment1, fU1);
    }
    if (kQ.c == 0.0f) {
        fU1 = 0.0f;
        return PointSegment(kSegment1.m_kOrigin, kSegment0, fU0);
    }

    if (kD0.Cross(kD1).SqrLength() > 1e-6f) {
        float fDet = std::fabs(kQ.a * kQ.c - kQ.b * kQ.b);
        float fS = kQ.b * kQ.e - kQ.d * kQ.c;
        float fT = kQ.b * kQ.d - kQ.a * kQ.e;
        // The numerators solve for a zero gradient in both parameters. Comparing them with the
        // determinant tests for 0 to 1 before dividing, and the division happens only for a
        // minimum inside the unit square.
        if (fDet > 0.0f && fS >= 0.0f && fS <= fDet && fT >= 0.0f && fT <= fDet) {
            fU0 = fS / fDet;
            fU1 = fT / fDet;
        } else {
            // The minimum of the convex quadratic lies on an edge of the unit square: the best
            // of the four edges, each minimised in its free parameter.
            float afU0[4] = {0.0f, 1.0f, kQ.BestU0(0.0f), kQ.BestU0(1.0f)};
            // Read the two arrays by column: entries 0 and 1 hold u0 at 0 and 1 with the best u1
            // for each, entries 2 and 3 hold u1 at 0 and 1 with the best u0.
            float afU1[4] = {kQ.BestU1(0.0f), kQ.BestU1(1.0f), 0.0f, 1.0f};
            float fBest = FLT_MAX;
            for (int i = 0; i < 4; ++i) {
                float fValue = kQ.Value(afU0[i], afU1[i]);
                if (fValue < fBest) {
                    fBest = fValue;
                    fU0 = afU0[i];
                    fU1 = afU1[i];
                }
            }
        }
    } else if (kQ.b > 0.0f) {
        // Opposite directions.
        if (kQ.d >= 0.0f) {
            // The first origin is already level with or past the second along d0, and the segments
            // run away from each other, so the two origins are closest.
            fU0 = 0.0f;
            fU1 = 0.0f;
        } else if (-kQ.d <= kQ.a) {
            // The second origin projects onto the first segment, so the gap is the one measured
            // across the parallel lines.
            fU0 = -kQ.d / kQ.a;
            fU1 = 0.0f;
        } else {
            fU0 = 1.0f;
            // The first segment ends short of the second's origin, and the second runs back
            // towards it. With d0 = (1,0,0) from 0 and d1 = (-4,0,0) from (3,0,0), a = 1, b = 4
            // and d = -3, so u1 = 2 / 4 = 0.5, the point (1,0,0).
            fU1 = kQ.b <= -(kQ.d + kQ.a) ? 1.0f : -(kQ.d + kQ.a) / kQ.b;
        }
    } else {
        // Both run the same way here. When the second origin lies at or beyond the first segment's
        // end, that end and that origin are closest.
        if (-kQ.d >= kQ.a) {
            fU0 = 1.0f;
            fU1 = 0.0f;
        } else if (kQ.d <= 0.0f) {
            fU0 = -kQ.d / kQ.a;
            fU1 = 0.0f;
        } else {
            fU0 = 0.0f;
            // The first origin lies past the second, so the second segment is followed up to it,
            // at most to its end. The division is reached only when d is positive and below -b,
            // which rules out b = 0. With d = 1 and b = -4, u1 is 0.25.
            fU1 = kQ.d >= -kQ.b ? 1.0f : -kQ.d / kQ.b;
        }
    }
    return std::fabs(kQ.Value(fU0, fU1));
}

float NiClosestPoints::PointTriangle(const NiPoint3& kPoint, const NiTriPrim& kTriangle, float& fS, float& fT)
{
    const NiPoint3& kE0 = kTriangle.m_kEdge0;
    const NiPoint3& kE1 = kTriangle.m_kEdge1;
    NiPoint3 kDiff = kTriangle.m_kOrigin - kPoint;
    float fA = kE0.SqrLength();
    float fB = kE0 * kE1;
    float fC = kE1.SqrLength();
    float fD = kE0 * kDiff;
    float fE = kE1 * kDiff;
    float fDet = std::fabs(fA * fC - fB * fB);
    float fSP = fB * fE - fC * fD;
    float fTP = fB * fD - fA * fE;

    NiPoint3 kEdge2 = kE1 - kE0;
    // Scaling the limit by both squared edge lengths makes the shape decide and not the size: a
    // tiny but well-formed triangle is still treated as a face.
    if (fDet <= FLT_EPSILON * fA * fC || fDet == 0.0f) {
        // No area: the longest edge holds every point of the triangle.
        float fL0 = fA, fL1 = fC, fL2 = kEdge2.SqrLength();
        float fU;
        float fDistance;
        if (fL0 >= fL1 && fL0 >= fL2) {
            fDistance = PointSegment(kPoint, NiSegPrim{kTriangle.m_kOrigin, kE0}, fU);
            fS = fU;
            fT = 0.0f;
        } else if (fL1 >= fL2) {
            fDistance = PointSegment(kPoint, NiSegPrim{kTriangle.m_kOrigin, kE1}, fU);
            fS = 0.0f;
            fT = fU;
        } else {
            fDistance = PointSegment(kPoint, NiSegPrim{kTriangle.m_kOrigin + kE0, kEdge2}, fU);
            // The third side starts at the end of edge 0, where s is 1, and runs to the end of
            // edge 1, where t is 1. Its parameter therefore lowers s as it raises t, and s + t
            // stays 1.
            fS = 1.0f - fU;
            fT = fU;
        }
        return std::fabs(fDistance);
    }

    // The numerators are compared undivided: the third condition is s + t <= 1 multiplied by the
    // determinant. Inside the triangle the projection onto the plane is the closest point.
    if (fSP >= 0.0f && fTP >= 0.0f && fSP + fTP <= fDet) {
        fS = fSP / fDet;
        fT = fTP / fDet;
        NiPoint3 kDelta = kTriangle.GetPoint(fS, fT) - kPoint;
        return std::fabs(kDelta.SqrLength());
    }

    // Outside: the minimum lies on one of the three edges.
    float fU;
    float fBest = PointSegment(kPoint, NiSegPrim{kTriangle.m_kOrigin, kE0}, fU);
    fS = fU;
    fT = 0.0f;
    float fDistance = PointSegment(kPoint, NiSegPrim{kTriangle.m_kOrigin, kE1}, fU);
    // Strictly closer is required, so on a tie the earlier side keeps its parameters; at a shared
    // corner both describe the same point.
    if (fDistance < fBest) {
        fBest = fDistance;
        fS = 0.0f;
        fT = fU;
    }
    fDistance = PointSegment(kPoint, NiSegPrim{kTriangle.m_kOrigin + kE0, kEdge2}, fU);
    if (fDistance < fBest) {
        fBest = fDistance;
        fS = 1.0f - fU;
        fT = fU;
    }
    return std::fabs(fBest);
}

float NiClosestPoints::PointParallelogram(const NiPoint3& kPoint, const NiQuadPrim& kQuad, float& fS, float& fT)
{
    const NiPoint3& kE0 = kQuad.m_kEdge0;
    const NiPoint3& kE1 = kQuad.m_kEdge1;
    NiPoint3 kDiff = kQuad.m_kOrigin - kPoint;
    float fA = kE0.SqrLength();
    float fB = kE0 * kE1;
    float fC = kE1.SqrLength();
    float fD = kE0 * kDiff;
    float fE = kE1 * kDiff;
    float fDet = std::fabs(fA * fC - fB * fB);
    float fU;

    if (fDet < 0.00001f) {
        // A segment of zero length swept along a motion has an empty edge 0 and lands here, where
        // it is measured along the sweep.
        if (fC <= fA) {
            float fDistance = PointSegment(kPoint, NiSegPrim{kQuad.m_kOrigin, kE0}, fU);
            fS = fU;
            fT = 0.0f;
            return std::fabs(fDistance);
        }
        float fDistance = PointSegment(kPoint, NiSegPrim{kQuad.m_kOrigin, kE1}, fU);
        fS = 0.0f;
        fT = fU;
        return std::fabs(fDistance);
    }

    float fSP = (fB * fE - fC * fD) / fDet;
    float fTP = (fB * fD - fA * fE) / fDet;
    // Unlike in the triangle, s and t are bounded separately, since the far corner at s = 1, t = 1
    // belongs to the face.
    if (fSP >= 0.0f && fSP <= 1.0f && fTP >= 0.0f && fTP <= 1.0f) {
        fS = fSP;
        fT = fTP;
        return std::fabs((kQuad.GetPoint(fS, fT) - kPoint).SqrLength());
    }

    // The four sides: (origin, e0) t = 0, (origin, e1) s = 0, (origin + e1, e0) t = 1,
    // (origin + e0, e1) s = 1.
    float fBest = PointSegment(kPoint, NiSegPrim{kQuad.m_kOrigin, kE0}, fU);
    fS = fU;
    fT = 0.0f;
    float fDistance = PointSegment(kPoint, NiSegPrim{kQuad.m_kOrigin, kE1}, fU);
    if (fDistance < fBest) {
        fBest = fDistance;
        fS = 0.0f;
        fT = fU;
    }
    fDistance = PointSegment(kPoint, NiSegPrim{kQuad.m_kOrigin + kE1, kE0}, fU);
    if (fDistance < fBest) {
        fBest = fDistance;
        fS = fU;
        fT = 1.0f;
    }
    fDistance = PointSegment(kPoint, NiSegPrim{kQuad.m_kOrigin + kE0, kE1}, fU);
    if (fDistance < fBest) {
        fBest = fDistance;
        fS = 1.0f;
        fT = fU;
    }
    return std::fabs(fBest);
}

float NiClosestPoints::SegmentTriangle(const NiSegPrim& kSegment, const NiTriPrim& kTriangle, float& fU, float& fS,
                                       float& fT)
{
    // PierceFace comes first because the range checks read what it writes. A crossing inside both
    // shapes means distance 0, with the parameters already in place; after a failed check the
    // values are overwritten at the end.
    if (PierceFace(kSegment, kTriangle, fU, fS, fT) && fU >= 0.0f && fU <= 1.0f && fS >= 0.0f && fT >= 0.0f &&
        fS + fT <= 1.0f)
        return 0.0f;

    // On the boundary: the segment against the three sides, then its ends against the face.
    FaceCandidate kBest;
    OfferSide(kBest, kSegment, kTriangle.m_kOrigin, kTriangle.m_kEdge0, 0.0f, 1.0f, 0.0f, 0.0f);
    OfferSide(kBest, kSegment, kTriangle.m_kOrigin, kTriangle.m_kEdge1, 0.0f, 0.0f, 0.0f, 1.0f);
    OfferSide(kBest, kSegment, kTriangle.m_kOrigin + kTriangle.m_kEdge0, kTriangle.m_kEdge1 - kTriangle.m_kEdge0, 1.0f,
              -1.0f, 0.0f, 1.0f);
    float fFaceS, fFaceT;
    // The ends are needed for a segment that stands over the face without reaching it. From
    // (0.2,0.2,1) to (0.2,0.2,3) above the triangle with unit edges along x and y, the nearest
    // sides give 1.04, while the lower end gives the true 1.
    float fDistance = PointTriangle(kSegment.m_kOrigin, kTriangle, fFaceS, fFaceT);
    kBest.Offer(fDistance, 0.0f, fFaceS, fFaceT);
    fDistance = PointTriangle(kSegment.m_kOrigin + kSegment.m_kDirection, kTriangle, fFaceS, fFaceT);
    kBest.Offer(fDistance, 1.0f, fFaceS, fFaceT);
    fU = kBest.m_fU;
    fS = kBest.m_fS;
    fT = kBest.m_fT;
    return std::fabs(kBest.m_fDistance);
}

float NiClosestPoints::SegmentParallelogram(const NiSegPrim& kSegment, const NiQuadPrim& kQuad, float& fU, float& fS,
                                            float& fT)
{
    if (PierceFace(kSegment, kQuad, fU, fS, fT) && fU >= 0.0f && fU <= 1.0f && fS >= 0.0f && fS <= 1.0f &&
        fT >= 0.0f && fT <= 1.0f)
        return 0.0f;

    FaceCandidate kBest;
    OfferSide(kBest, kSegment, kQuad.m_kOrigin, kQuad.m_kEdge0, 0.0f, 1.0f, 0.0f, 0.0f);
    OfferSide(kBest, kSegment, kQuad.m_kOrigin, kQuad.m_kEdge1, 0.0f, 0.0f, 0.0f, 1.0f);
    // This side starts at the end of edge 1 and runs along edge 0, so t stays 1 while s follows
    // the side's parameter.
    OfferSide(kBest, kSegment, kQuad.m_kOrigin + kQuad.m_kEdge1, kQuad.m_kEdge0, 0.0f, 1.0f, 1.0f, 0.0f);
    OfferSide(kBest, kSegment, kQuad.m_kOrigin + kQuad.m_kEdge0, kQuad.m_kEdge1, 1.0f, 0.0f, 0.0f, 1.0f);
    float fFaceS, fFaceT;
    float fDistance = PointParallelogram(kSegment.m_kOrigin, kQuad, fFaceS, fFaceT);
    kBest.Offer(fDistance, 0.0f, fFaceS, fFaceT);
    fDistance = PointParallelogram(kSegment.m_kOrigin + kSegment.m_kDirection, kQuad, fFaceS, fFaceT);
    kBest.Offer(fDistance, 1.0f, fFaceS, fFaceT);
    fU = kBest.m_fU;
    fS = kBest.m_fS;
    fT = kBest.m_fT;
    return std::fabs(kBest.m_fDistance);
}

float NiClosestPoints::TriangleParallelogram(const NiTriPrim& kTriangle, const NiQuadPrim& kQuad, float& fTriS,
                                             float& fTriT, float& fQuadS, float& fQuadT)
{
    // Two flat faces that cross do so with a side of one through the other, and if they are apart
    // some closest pair has a point on a side. Three triangle sides and four parallelogram sides,
    // each against the opposite face, therefore cover all cases.
    float fBest = FLT_MAX;
    float fW, fS, fT;
    auto offerTriangleSide = [&](const NiPoint3& kFrom, const NiPoint3& kAlong, float fS0, float fDS, float fT0,
                                 float fDT) {
        float fDistance = SegmentParallelogram(NiSegPrim{kFrom, kAlong}, kQuad, fW, fS, fT);
        // The scratch values w, s and t are overwritten by each call, so the outputs take them
        // over only when the distance improves.
        if (fDistance < fBest) {
            fBest = fDistance;
            fTriS = fS0 + fDS * fW;
            fTriT = fT0 + fDT * fW;
            fQuadS = fS;
            fQuadT = fT;
        }
    };
    auto offerQuadSide = [&](const NiPoint3& kFrom, const NiPoint3& kAlong, float fS0, float fDS, float fT0,
                             float fDT) {
        float fDistance = SegmentTriangle(NiSegPrim{kFrom, kAlong}, kTriangle, fW, fS, fT);
        if (fDistance < fBest) {
            fBest = fDistance;
            // The roles are swapped here: s and t from the call belong to the triangle, while the
            // side's parameter maps to the parallelogram.
            fTriS = fS;
            fTriT = fT;
            fQuadS = fS0 + fDS * fW;
            fQuadT = fT0 + fDT * fW;
        }
    };
    offerTriangleSide(kTriangle.m_kOrigin, kTriangle.m_kEdge0, 0.0f, 1.0f, 0.0f, 0.0f);
    offerTriangleSide(kTriangle.m_kOrigin, kTriangle.m_kEdge1, 0.0f, 0.0f, 0.0f, 1.0f);
    offerTriangleSide(kTriangle.m_kOrigin + kTriangle.m_kEdge0, kTriangle.m_kEdge1 - kTriangle.m_kEdge0, 1.0f, -1.0f,
                      0.0f, 1.0f);
    offerQuadSide(kQuad.m_kOrigin, kQuad.m_kEdge0, 0.0f, 1.0f, 0.0f, 0.0f);
    offerQuadSide(kQuad.m_kOrigin, kQuad.m_kEdge1, 0.0f, 0.0f, 0.0f, 1.0f);
    offerQuadSide(kQuad.m_kOrigin + kQuad.m_kEdge1, kQuad.m_kEdge0, 0.0f, 1.0f, 1.0f, 0.0f);
    offerQuadSide(kQuad.m_kOrigin + kQuad.m_kEdge0, kQuad.m_kEdge1, 1.0f, 0.0f, 0.0f, 1.0f);
    return std::fabs(fBest);
}

float NiClosestPoints::PointBox(const NiPoint3& kPoint, const NiBoxPrim& kBox, float& fC0, float& fC1, float& fC2)
{
    NiPoint3 kW = kPoint - kBox.m_kCenter;
    float afC[3];
    float fDistance = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // Projecting onto an axis gives a coordinate in length units, comparable with the half
        // extent, only if the axes are unit vectors at right angles.
        afC[i] = kW * kBox.m_akAxis[i];
        if (afC[i] < -kBox.m_afExtent[i]) {
            // Only the part beyond the face counts. With half extent 1 a coordinate of -3 gives
            // -2, adds 4 to the sum and is clamped to -1; a coordinate within the box adds
            // nothing.
            float fDelta = afC[i] + kBox.m_afExtent[i];
            fDistance += fDelta * fDelta;
            afC[i] = -kBox.m_afExtent[i];
        } else if (afC[i] > kBox.m_afExtent[i]) {
            float fDelta = afC[i] - kBox.m_afExtent[i];
            fDistance += fDelta * fDelta;
            afC[i] = kBox.m_afExtent[i];
        }
    }
    fC0 = afC[0];
    fC1 = afC[1];
    fC2 = afC[2];
    return fDistance;
}

float NiClosestPoints::SegmentBox(const NiSegPrim& kSegment, const NiBoxPrim& kBox, float& fU, float& fC0, float& fC1,
                                  float& fC2)
{
    // In box coordinates each axis contributes (p + u d - e)^2 above the box, (p + u d + e)^2
    // below it and nothing within. The sum is a convex piecewise quadratic in u; between two
    // of its break points it is one quadratic, minimised exactly.
    float afP[3], afD[3];
    NiPoint3 kW = kSegment.m_kOrigin - kBox.m_kCenter;
    // Room for the worst case: the two ends of the segment and two crossings on each of three
    // axes.
    float afBreaks[8];
    int iBreaks = 0;
    afBreaks[iBreaks++] = 0.0f;
    for (int i = 0; i < 3; ++i) {
        afP[i] = kW * kBox.m_akAxis[i];
        afD[i] = kSegment.m_kDirection * kBox.m_akAxis[i];
        // Without movement along an axis the segment stays on one side of its planes, so there is
        // no break point and nothing to divide by.
        if (afD[i] != 0.0f) {
            for (float fSide : {-1.0f, 1.0f}) {
                float fBreak = (fSide * kBox.m_afExtent[i] - afP[i]) / afD[i];
                // Crossings at or outside the ends are dropped, since 0 and 1 are in the list
                // anyway. Equal break points merely give an interval of no length.
                if (fBreak > 0.0f && fBreak < 1.0f)
                    afBreaks[iBreaks++] = fBreak;
            }
        }
    }
    afBreaks[iBreaks++] = 1.0f;
    std::sort(afBreaks, afBreaks + iBreaks);

    float fBestU = 0.0f;
    float fBest = FLT_MAX;
    for (int k = 0; k + 1 < iBreaks; ++k) {
        float fLo = afBreaks[k];
        float fHi = afBreaks[k + 1];
        // No axis changes sides between neighbouring break points, so the midpoint tells which
        // axes lie outside the box for the whole interval, without the ambiguity of a value
        // exactly on a break.
        float fMid = 0.5f * (fLo + fHi);
        float fA = 0.0f, fB = 0.0f;
        for (int i = 0; i < 3; ++i) {
            float fAt = afP[i] + fMid * afD[i];
            float fOffset;
            if (fAt > kBox.m_afExtent[i])
                fOffset = afP[i] - kBox.m_afExtent[i];
            else if (fAt < -kBox.m_afExtent[i])
                fOffset = afP[i] + kBox.m_afExtent[i];
            else
                continue;
            fA += afD[i] * afD[i];
            fB += afD[i] * fOffset;
        }
        // The minimum of A u^2 + 2B u, held within the interval. With A = 0 the distance is
        // constant there and any point serves. On one axis, p = -3, d = 4 and extent 1 break at
        // 0.5; on the first interval the offset is -2, A = 16 and B = -8, so u = 0.5, where the
        // segment meets the box.
        float fCandidate = fA > 0.0f ? std::clamp(-fB / fA, fLo, fHi) : fLo;
        float fC[3];
        float fDistance = PointBox(kSegment.GetPoint(fCandidate), kBox, fC[0], fC[1], fC[2]);
        if (fDistance < fBest) {
            fBest = fDistance;
            fBestU = fCandidate;
        }
    }
    fU = fBestU;
    // PointBox runs once more for the winner, so that the box coordinates handed out belong to the
    // chosen u and not to the last interval tried.
    return std::fabs(PointBox(kSegment.GetPoint(fU), kBox, fC0, fC1, fC2));
}
