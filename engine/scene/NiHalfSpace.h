#pragma once
// The side of a plane that a bounding volume keeps: the points p with n . p >= c. Stored in
// files as the normal and then the constant.

#include "engine/system/NiPlane.h"

class NiObjectStream;

class NiHalfSpace
{
public:
    NiHalfSpace() = default;
    NiHalfSpace(const NiPoint3& kNormal, float fConstant) : m_kPlane(kNormal, fConstant) {}

    const NiPlane& GetPlane() const { return m_kPlane; }
    void SetPlane(const NiPlane& kPlane) { m_kPlane = kPlane; }
    const NiPoint3& GetNormal() const { return m_kPlane.m_kNormal; }
    float GetConstant() const { return m_kPlane.m_fConstant; }

    // False, and the half-space unchanged, when the stream ends first.
    bool LoadBinary(NiObjectStream& kStream);
    void SaveBinary(NiObjectStream& kStream) const;

    bool operator==(const NiHalfSpace& kOther) const { return m_kPlane == kOther.m_kPlane; }
    bool operator!=(const NiHalfSpace& kOther) const { return !(*this == kOther); }

private:
    NiPlane m_kPlane;
};
