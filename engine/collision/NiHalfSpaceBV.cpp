/*
 * Implements a half-space bounding volume as a plane whose points have a dot product with the
 * normal equal to the constant. Building from a point and normal, cloning and copying go through
 * SetHalfSpace, which normalizes, while loading takes the stored plane as it is.
 */
#include "engine/collision/NiHalfSpaceBV.h"

#include "engine/system/NiObjectStream.h"
#include "engine/system/NiTransform.h"

NiHalfSpaceBV::NiHalfSpaceBV() : m_kPlane(NiPoint3::UNIT_Y, 0.0f)
{
}

NiHalfSpaceBV::NiHalfSpaceBV(const NiPoint3& kPoint, const NiPoint3& kNormal) : m_kCenter(kPoint)
{
    SetHalfSpace(NiHalfSpace(kNormal, kPoint * kNormal));
}

NiHalfSpaceBV::~NiHalfSpaceBV() = default;

void NiHalfSpaceBV::SetHalfSpace(const NiHalfSpace& kPlane)
{
    NiPoint3 kNormal = kPlane.GetNormal();
    float fLength = kNormal.Normalize();
    // Dividing the constant by the same length keeps the plane in place: normal (0, 2, 0) with
    // constant 6 becomes (0, 1, 0) with 3. A zero normal gets constant 0, which avoids dividing by
    // zero.
    m_kPlane = NiHalfSpace(kNormal, fLength > 0.0f ? kPlane.GetConstant() / fLength : 0.0f);
}

void NiHalfSpaceBV::LoadBinary(NiObjectStream& kStream)
{
    NiBoundingVolume::LoadBinary(kStream);
    m_kPlane.LoadBinary(kStream);
    kStream.Read(m_kCenter);
}

void NiHalfSpaceBV::SaveBinary(NiObjectStream& kStream)
{
    NiBoundingVolume::SaveBinary(kStream);
    m_kPlane.SaveBinary(kStream);
    kStream.Write(m_kCenter);
}

void NiHalfSpaceBV::UpdateWorldData(const NiBoundingVolume& kModel, const NiTransform& kWorld)
{
    const NiHalfSpace& kPlane = static_cast<const NiHalfSpaceBV&>(kModel).m_kPlane;
    NiPoint3 kNormal = kWorld.m_Rotate * kPlane.GetNormal();
    // With constant 3, scale 2 and a translation of 5 along the rotated normal, the world constant
    // is 2 * 3 + 5 = 11.
    m_kPlane = NiHalfSpace(kNormal, kWorld.m_fScale * kPlane.GetConstant() + kNormal * kWorld.m_Translate);
}

NiBoundingVolume* NiHalfSpaceBV::Create() const
{
    return new NiHalfSpaceBV;
}

NiBoundingVolume* NiHalfSpaceBV::Clone() const
{
    NiHalfSpaceBV* pkClone = new NiHalfSpaceBV;
    pkClone->SetHalfSpace(m_kPlane);
    pkClone->m_kCenter = m_kCenter;
    return pkClone;
}

void NiHalfSpaceBV::Copy(const NiBoundingVolume& kOther)
{
    SetHalfSpace(static_cast<const NiHalfSpaceBV&>(kOther).m_kPlane);
}

bool NiHalfSpaceBV::operator==(const NiBoundingVolume& kOther) const
{
    // The type is tested first because the cast is valid only for another half-space.
    return kOther.Type() == HALFSPACE_BV && m_kPlane == static_cast<const NiHalfSpaceBV&>(kOther).m_kPlane;
}

void NiHalfSpaceBV::AddViewerStrings(const char* pcLabel, NiStringArray& kStrings) const
{
    AddFormattedLine(kStrings, "%s = HALFSPACE_BV", pcLabel);
}

NiBoundingVolume* NiHalfSpaceBV::CreateFromStream(NiObjectStream& kStream)
{
    NiHalfSpaceBV* pkHalfSpace = new NiHalfSpaceBV;
    pkHalfSpace->LoadBinary(kStream);
    return pkHalfSpace;
}
