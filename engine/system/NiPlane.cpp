/*
 * Stores the constant as the normal dotted with a point on the plane, then sorts points by the
 * sign of their distance.
 */
#include "engine/system/NiPlane.h"

NiPlane::NiPlane(const NiPoint3& kNormal, const NiPoint3& kPoint) : m_kNormal(kNormal), m_fConstant(kNormal.Dot(kPoint))
{
}

// m_kNormal is declared before m_fConstant, so it is already set here.
NiPlane::NiPlane(const NiPoint3& kP0, const NiPoint3& kP1, const NiPoint3& kP2)
    : m_kNormal((kP1 - kP0).UnitCross(kP2 - kP0)), m_fConstant(m_kNormal.Dot(kP0))
{
}

NiPlane::Side NiPlane::WhichSide(const NiPoint3& kPoint) const
{
    float fDistance = Distance(kPoint);
    if (fDistance > 0.0f)
        return POSITIVE_SIDE;
    if (fDistance < 0.0f)
        return NEGATIVE_SIDE;
    return NO_SIDE;
}

bool NiPlane::operator==(const NiPlane& kOther) const
{
    return m_kNormal == kOther.m_kNormal && m_fConstant == kOther.m_fConstant;
}
