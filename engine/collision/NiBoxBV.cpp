/*
 * Wraps one oriented box primitive as a bounding volume: streaming, copying, comparing and the
 * model-to-world update all pass through to that single member. Both stream methods run the base
 * class part first, which on saving keeps the kind ahead of the payload. Casts from the base type
 * are unchecked except in the comparison, so callers must pass a box.
 */
#include "engine/collision/NiBoxBV.h"

#include "engine/system/NiFieldString.h"
#include "engine/system/NiTransform.h"

#include <cfloat>
#include <cmath>

NiBoxBV::NiBoxBV(const float afExtents[3], const NiPoint3& kCenter, const NiPoint3& kAxis0, const NiPoint3& kAxis1,
                 const NiPoint3& kAxis2)
{
    m_kBox.m_kCenter = kCenter;
    m_kBox.m_akAxis[0] = kAxis0;
    m_kBox.m_akAxis[1] = kAxis1;
    m_kBox.m_akAxis[2] = kAxis2;
    for (int i = 0; i < 3; ++i)
        m_kBox.m_afExtent[i] = afExtents[i];
}

NiBoxBV::~NiBoxBV() = default;

void NiBoxBV::LoadBinary(NiObjectStream& kStream)
{
    NiBoundingVolume::LoadBinary(kStream);
    m_kBox.LoadBinary(kStream);
}

void NiBoxBV::SaveBinary(NiObjectStream& kStream)
{
    NiBoundingVolume::SaveBinary(kStream);
    m_kBox.SaveBinary(kStream);
}

void NiBoxBV::UpdateWorldData(const NiBoundingVolume& kModel, const NiTransform& kWorld)
{
    const NiBoxPrim& kBox = static_cast<const NiBoxBV&>(kModel).m_kBox;
    m_kBox.m_kCenter = kWorld * kBox.m_kCenter;
    // The axes are only rotated, so they keep their length; the scale goes into the half extents:
    // 2 under scale 3 becomes 6.
    for (int i = 0; i < 3; ++i) {
        m_kBox.m_akAxis[i] = kWorld.m_Rotate * kBox.m_akAxis[i];
        m_kBox.m_afExtent[i] = kBox.m_afExtent[i] * kWorld.m_fScale;
    }
}

NiBoundingVolume* NiBoxBV::Create() const
{
    return new NiBoxBV;
}

NiBoundingVolume* NiBoxBV::Clone() const
{
    return new NiBoxBV(*this);
}

void NiBoxBV::Copy(const NiBoundingVolume& kOther)
{
    m_kBox = static_cast<const NiBoxBV&>(kOther).m_kBox;
}

bool NiBoxBV::operator==(const NiBoundingVolume& kOther) const
{
    // The kind is compared first, so the cast is reached only for a box.
    return kOther.Type() == BOX_BV && m_kBox == static_cast<const NiBoxBV&>(kOther).m_kBox;
}

void NiBoxBV::AddViewerStrings(const char* pcLabel, NiStringArray& kStrings) const
{
    AddFormattedLine(kStrings, "%s = BOX_BV", pcLabel);
}

NiPoint3 NiBoxBV::GetFeatureNormal(int iF0, int iF1, int iF2, const NiPoint3& kDirection) const
{
    const int aiFlags[3] = {iF0, iF1, iF2};
    bool bAnyDirection = kDirection == NiPoint3::ZERO;
    NiPoint3 kSum;
    int iCount = 0;
    for (int i = 0; i < 3; ++i) {
        // Flags (1, -1, 0) with a direction along axis 0 leave just axis 0; with a zero direction
        // they give axis 0 minus axis 1, made unit.
        if (!bAnyDirection && !(std::fabs(kDirection * m_kBox.m_akAxis[i]) > FLT_EPSILON))
            continue;
        if (aiFlags[i] > 0) {
            kSum += m_kBox.m_akAxis[i];
            ++iCount;
        } else if (aiFlags[i] < 0) {
            kSum -= m_kBox.m_akAxis[i];
            ++iCount;
        }
    }
    if (iCount != 1)
        kSum.Normalize();
    return kSum;
}

NiBoundingVolume* NiBoxBV::CreateFromStream(NiObjectStream& kStream)
{
    NiBoxBV* pkBox = new NiBoxBV;
    pkBox->LoadBinary(kStream);
    return pkBox;
}
