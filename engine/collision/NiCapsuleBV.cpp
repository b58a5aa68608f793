/*
 * Keeps a capsule as centre, axis, extent and radius, and derives from them the segment that the
 * intersection tests use. Construction, loading, copying and world updates set those source values
 * first and call ComputeSegment last, so that the segment agrees with them. Saving writes the
 * source values alone, because loading rebuilds the segment.
 */
#include "engine/collision/NiCapsuleBV.h"

#include "engine/system/NiObjectStream.h"
#include "engine/system/NiTransform.h"

NiCapsuleBV::NiCapsuleBV() : NiCapsuleBV(1.0f, 1.0f, NiPoint3::ZERO, NiPoint3::UNIT_X)
{
}

NiCapsuleBV::NiCapsuleBV(float fRadius, float fExtent, const NiPoint3& kCenter, const NiPoint3& kAxis)
    : m_kCenter(kCenter), m_kAxis(kAxis), m_fExtent(fExtent)
{
    m_kCapsule.m_fRadius = fRadius;
    ComputeSegment();
}

NiCapsuleBV::~NiCapsuleBV() = default;

void NiCapsuleBV::ComputeSegment()
{
    // The extent reaches a cap's tip, so the radius comes off to find the cap's centre. Extent 3
    // and radius 1 put the ends 2 either side of the centre, a direction of length 4 for a unit
    // axis. Equal extent and radius leave a single point: a sphere.
    float fE = m_fExtent - m_kCapsule.m_fRadius;
    m_kCapsule.m_kSegment.m_kOrigin = m_kCenter - m_kAxis * fE;
    m_kCapsule.m_kSegment.m_kDirection = (m_kAxis * fE) * 2.0f;
}

void NiCapsuleBV::LoadBinary(NiObjectStream& kStream)
{
    NiBoundingVolume::LoadBinary(kStream);
    // The order of these reads must match the writes in SaveBinary.
    kStream.Read(m_kCenter);
    kStream.Read(m_kAxis);
    kStream.Read(m_fExtent);
    kStream.Read(m_kCapsule.m_fRadius);
    ComputeSegment();
}

void NiCapsuleBV::SaveBinary(NiObjectStream& kStream)
{
    NiBoundingVolume::SaveBinary(kStream);
    kStream.Write(m_kCenter);
    kStream.Write(m_kAxis);
    kStream.Write(m_fExtent);
    kStream.Write(m_kCapsule.m_fRadius);
}

void NiCapsuleBV::UpdateWorldData(const NiBoundingVolume& kModel, const NiTransform& kWorld)
{
    // The cast is unchecked, so the model volume must itself be a capsule.
    const NiCapsuleBV& kCapsule = static_cast<const NiCapsuleBV&>(kModel);
    m_kCenter = kWorld * kCapsule.m_kCenter;
    // The axis is only rotated and so keeps its length; the scale goes into the extent and radius
    // instead.
    m_kAxis = kWorld.m_Rotate * kCapsule.m_kAxis;
    m_fExtent = kCapsule.m_fExtent * kWorld.m_fScale;
    m_kCapsule.m_fRadius = kCapsule.m_kCapsule.m_fRadius * kWorld.m_fScale;
    ComputeSegment();
}

NiBoundingVolume* NiCapsuleBV::Create() const
{
    return new NiCapsuleBV;
}

NiBoundingVolume* NiCapsuleBV::Clone() const
{
    return new NiCapsuleBV(m_kCapsule.m_fRadius, m_fExtent, m_kCenter, m_kAxis);
}

void NiCapsuleBV::Copy(const NiBoundingVolume& kOther)
{
    const NiCapsuleBV& kCapsule = static_cast<const NiCapsuleBV&>(kOther);
    m_kCenter = kCapsule.m_kCenter;
    m_kAxis = kCapsule.m_kAxis;
    m_fExtent = kCapsule.m_fExtent;
    m_kCapsule.m_fRadius = kCapsule.m_kCapsule.m_fRadius;
    ComputeSegment();
}

bool NiCapsuleBV::operator==(const NiBoundingVolume& kOther) const
{
    // The kind is tested first, so the cast is reached only for another capsule.
    return kOther.Type() == CAPSULE_BV && m_kCapsule == static_cast<const NiCapsuleBV&>(kOther).m_kCapsule;
}

void NiCapsuleBV::AddViewerStrings(const char* pcLabel, NiStringArray& kStrings) const
{
    AddFormattedLine(kStrings, "%s = CAPSULE_BV", pcLabel);
}

NiBoundingVolume* NiCapsuleBV::CreateFromStream(NiObjectStream& kStream)
{
    NiCapsuleBV* pkCapsule = new NiCapsuleBV;
    pkCapsule->LoadBinary(kStream);
    return pkCapsule;
}
