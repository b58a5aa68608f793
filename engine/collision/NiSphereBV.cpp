/*
 * Implements the sphere volume by handing nearly all the work to one NiSpherePrim. UpdateWorldData
 * turns a model-space sphere into this world-space one, and the static creators build a sphere
 * from either stream layout. Objects returned by Create, Clone and the two stream creators come
 * from new, so the caller has to delete them.
 */
#include "engine/collision/NiSphereBV.h"

#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiTransform.h"

#include <cstdio>

NiSphereBV::NiSphereBV(float fRadius, const NiPoint3& kCenter)
{
    m_kSphere.m_kCenter = kCenter;
    m_kSphere.m_fRadius = fRadius;
}

NiSphereBV::~NiSphereBV() = default;

void NiSphereBV::LoadBinary(NiObjectStream& kStream)
{
    NiBoundingVolume::LoadBinary(kStream);
    m_kSphere.LoadBinary(kStream);
}

void NiSphereBV::SaveBinary(NiObjectStream& kStream)
{
    NiBoundingVolume::SaveBinary(kStream);
    m_kSphere.SaveBinary(kStream);
}

// kModel must be a sphere, since the cast is unchecked. The centre takes the whole transform, the
// radius just its scale: radius 2 under scale 3 gives 6.
void NiSphereBV::UpdateWorldData(const NiBoundingVolume& kModel, const NiTransform& kWorld)
{
    const NiSphereBV& kSphere = static_cast<const NiSphereBV&>(kModel);
    m_kSphere.m_kCenter = kWorld * kSphere.m_kSphere.m_kCenter;
    m_kSphere.m_fRadius = kSphere.m_kSphere.m_fRadius * kWorld.m_fScale;
}

NiBoundingVolume* NiSphereBV::Create() const
{
    return new NiSphereBV;
}

NiBoundingVolume* NiSphereBV::Clone() const
{
    return new NiSphereBV(*this);
}

void NiSphereBV::Copy(const NiBoundingVolume& kOther)
{
    m_kSphere = static_cast<const NiSphereBV&>(kOther).m_kSphere;
}

bool NiSphereBV::operator==(const NiBoundingVolume& kOther) const
{
    // The kind is tested first, so the cast is reached for spheres alone.
    return kOther.Type() == SPHERE_BV && m_kSphere == static_cast<const NiSphereBV&>(kOther).m_kSphere;
}

void NiSphereBV::AddViewerStrings(const char* pcLabel, NiStringArray& kStrings) const
{
    AddFormattedLine(kStrings, "%s = SPHERE_BV", pcLabel);
    kStrings.Append(NiMakeFieldStringPoint3("     center", m_kSphere.m_kCenter));
    // Two decimals, cut toward zero.
    float fShown = static_cast<float>(static_cast<int>(m_kSphere.m_fRadius * 100.0f)) * 0.01f;
    char acValue[40];
    std::snprintf(acValue, sizeof(acValue), "%g", fShown);
    AddFormattedLine(kStrings, "     radius = %s", acValue);
}

NiBoundingVolume* NiSphereBV::CreateFromStream(NiObjectStream& kStream)
{
    NiSphereBV* pkSphere = new NiSphereBV;
    pkSphere->LoadBinary(kStream);
    return pkSphere;
}

NiBoundingVolume* NiSphereBV::CreateFromLegacyStream(NiObjectStream& kStream)
{
    // The record holds three points and three floats. The ones not used must still be read, so
    // that the stream stands just past the record afterwards.
    NiPoint3 akPoints[3];
    float afValues[3] = {};
    for (NiPoint3& kPoint : akPoints)
        kStream.Read(kPoint);
    for (float& fValue : afValues)
        kStream.Read(fValue);
    return new NiSphereBV(afValues[2], akPoints[0]);
}
