#pragma once
// Squared distances between the shape records, with the parameters of the closest points
// (the first shape's parameters first). Every function answers the exact constrained
// minimum; apart from PointSegment and PointBox the result is taken as an absolute value, so
// that rounding never yields a negative distance.

#include "engine/collision/NiShapePrims.h"

class NiClosestPoints
{
public:
    static float PointSegment(const NiPoint3& kPoint, const NiSegPrim& kSegment, float& fU);
    // Parallel when |d0 x d1|^2 <= 1e-6.
    static float SegmentSegment(const NiSegPrim& kSegment0, const NiSegPrim& kSegment1, float& fU0, float& fU1);
    // A triangle of zero area is measured as its longest edge.
    static float PointTriangle(const NiPoint3& kPoint, const NiTriPrim& kTriangle, float& fS, float& fT);
    // A flat parallelogram (|e0|^2 |e1|^2 - (e0.e1)^2 below 0.00001) is measured as its longer edge.
    static float PointParallelogram(const NiPoint3& kPoint, const NiQuadPrim& kQuad, float& fS, float& fT);
    static float SegmentTriangle(const NiSegPrim& kSegment, const NiTriPrim& kTriangle, float& fU, float& fS,
                                 float& fT);
    static float SegmentParallelogram(const NiSegPrim& kSegment, const NiQuadPrim& kQuad, float& fU, float& fS,
                                      float& fT);
    static float TriangleParallelogram(const NiTriPrim& kTriangle, const NiQuadPrim& kQuad, float& fTriS,
                                       float& fTriT, float& fQuadS, float& fQuadT);
    // The box coordinates of the closest point, clamped to the extents.
    static float PointBox(const NiPoint3& kPoint, const NiBoxPrim& kBox, float& fC0, float& fC1, float& fC2);
    static float SegmentBox(const NiSegPrim& kSegment, const NiBoxPrim& kBox, float& fU, float& fC0, float& fC1,
                            float& fC2);
};
