#pragma once
// A plane n . p = c with a unit normal n: its positive side is where n points. A plain
// value; default construction gives the zero normal and constant.

#include "engine/system/NiPoint3.h"

class NiPlane
{
public:
    enum Side
    {
        NO_SIDE,
        POSITIVE_SIDE,
        NEGATIVE_SIDE
    };

    NiPoint3 m_kNormal;
    float m_fConstant = 0.0f;

    constexpr NiPlane() = default;
    constexpr NiPlane(const NiPoint3& kNormal, float fConstant) : m_kNormal(kNormal), m_fConstant(fConstant) {}
    // The plane of that normal through a point.
    NiPlane(const NiPoint3& kNormal, const NiPoint3& kPoint);
    // The plane through three points, its normal (p1 - p0) x (p2 - p0) made unit (zero for
    // points on one line).
    NiPlane(const NiPoint3& kP0, const NiPoint3& kP1, const NiPoint3& kP2);

    // Signed distance n . p - c (a true distance for a unit normal).
    float Distance(const NiPoint3& kPoint) const { return m_kNormal.Dot(kPoint) - m_fConstant; }
    // Which side a point lies on; NO_SIDE exactly on the plane.
    Side WhichSide(const NiPoint3& kPoint) const;

    bool operator==(const NiPlane& kOther) const;
    bool operator!=(const NiPlane& kOther) const { return !(*this == kOther); }
};

static_assert(sizeof(NiPlane) == 16, "normal and constant, packed");
