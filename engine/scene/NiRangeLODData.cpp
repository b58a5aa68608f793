/*
 * Picks a level of detail from the camera's distance to a centre point. The ranges lie in one
 * float block as near and far pairs, and SetNumRanges is the only method that sizes it.
 * UpdateWorldData must run after the centre or the node's transform changes and before
 * GetLODLevel, which measures from the stored world centre. That world centre is derived, so it is
 * neither streamed nor compared.
 */
#include "engine/scene/NiRangeLODData.h"

#include "engine/scene/NiLODNode.h"
#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

#include <cstring>
#include <new>

NI_DEFINE_CLASS(NiRangeLODData, NiLODData)

[[maybe_unused]] static const bool g_bNiRangeLODDataUnit = NiSceneLibraryRegister();

NiRangeLODData::NiRangeLODData() : m_uiNumRanges(0), m_pfRanges(nullptr)
{
}

NiRangeLODData::~NiRangeLODData()
{
    NiFreeBytes(m_pfRanges);
}

bool NiRangeLODData::SetNumRanges(unsigned int uiCount)
{
    if (uiCount > MAX_RANGES)
        return false;
    // The new block is filled before the old one is freed, so a failed allocation leaves the
    // ranges untouched. A count of zero skips the allocation and ends with a null pointer.
    float* pfRanges = nullptr;
    if (uiCount > 0) {
        pfRanges = static_cast<float*>(NiAllocBytes(uiCount * 2 * sizeof(float)));
        if (!pfRanges)
            return false;
        // Going from 2 ranges to 3 copies the first four floats and zeroes the last two. A new
        // range is thus [0, 0), which no distance matches until SetRange fills it.
        unsigned int uiKeep = uiCount < m_uiNumRanges ? uiCount : m_uiNumRanges;
        if (uiKeep > 0)
            std::memcpy(pfRanges, m_pfRanges, uiKeep * 2 * sizeof(float));
        for (unsigned int i = uiKeep * 2; i < uiCount * 2; ++i)
            pfRanges[i] = 0.0f;
    }
    NiFreeBytes(m_pfRanges);
    m_pfRanges = pfRanges;
    m_uiNumRanges = uiCount;
    return true;
}

bool NiRangeLODData::SetRange(unsigned int uiIndex, float fNear, float fFar)
{
    if (uiIndex >= m_uiNumRanges)
        return false;
    // Range i sits at floats 2i and 2i + 1. The values are stored as given; a near value at or
    // above the far one makes a range that never matches.
    m_pfRanges[uiIndex * 2] = fNear;
    m_pfRanges[uiIndex * 2 + 1] = fFar;
    return true;
}

bool NiRangeLODData::GetRange(unsigned int uiIndex, float& fNear, float& fFar) const
{
    if (uiIndex >= m_uiNumRanges)
        return false;
    fNear = m_pfRanges[uiIndex * 2];
    fFar = m_pfRanges[uiIndex * 2 + 1];
    return true;
}

int NiRangeLODData::GetLODLevel(const NiPoint3& kCameraLocation, const NiLODNode* pkNode) const
{
    float fDistance = (kCameraLocation - m_kWorldCenter).Length();
    float fScale = pkNode ? pkNode->GetWorldScale() : 1.0f;
    // A scale of zero or less is left out, which avoids a division by zero; the distance then
    // stays in world units.
    if (fScale > 0.0f)
        fDistance /= fScale;
    for (unsigned int i = 0; i < m_uiNumRanges; ++i) {
        // At distance 30 and scale 2 the value tested is 15, so with ranges [0, 10) and [10, 20)
        // the result is 1. The far end is exclusive, so a value of exactly 10 also falls to level
        // 1 and adjoining ranges do not overlap.
        if (fDistance >= m_pfRanges[i * 2] && fDistance < m_pfRanges[i * 2 + 1])
            return static_cast<int>(i);
    }
    return -1;
}

void NiRangeLODData::UpdateWorldData(const NiLODNode* pkNode)
{
    // Without a node, the centre is taken as already being in world space.
    m_kWorldCenter = pkNode ? pkNode->GetWorldTransform() * m_kCenter : m_kCenter;
}

NiObject* NiRangeLODData::CreateCopy(NiCopyContext& kContext)
{
    NiRangeLODData* pkCopy = new NiRangeLODData;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiRangeLODData::CopyMembers(NiRangeLODData* pkDest, NiCopyContext& kContext)
{
    NiLODData::CopyMembers(pkDest, kContext);
    pkDest->m_kCenter = m_kCenter;
    pkDest->m_kWorldCenter = m_kWorldCenter;
    // The destination gets a block of its own, sized before the copy below, so later range changes
    // in one object do not reach the other.
    if (!pkDest->SetNumRanges(m_uiNumRanges))
        throw std::bad_alloc();
    if (m_uiNumRanges > 0)
        std::memcpy(pkDest->m_pfRanges, m_pfRanges, m_uiNumRanges * 2 * sizeof(float));
}

void NiRangeLODData::LoadBinary(NiObjectStream& kStream)
{
    NiLODData::LoadBinary(kStream);
    kStream.Read(m_kCenter);
    unsigned int uiCount = 0;
    // The count is checked before any range is read; one above MAX_RANGES fails the stream and
    // leaves the object's earlier ranges in place.
    if (!kStream.ReadCount(uiCount, 2 * sizeof(float)) || !SetNumRanges(uiCount)) {
        kStream.SetFailed();
        return;
    }
    kStream.ReadArray(m_pfRanges, uiCount * 2);
}

void NiRangeLODData::SaveBinary(NiObjectStream& kStream)
{
    NiLODData::SaveBinary(kStream);
    kStream.Write(m_kCenter);
    // The cast fixes the width in the stream at 32 bits, whatever the size of unsigned int.
    kStream.Write(static_cast<uint32_t>(m_uiNumRanges));
    kStream.WriteArray(m_pfRanges, m_uiNumRanges * 2);
}

bool NiRangeLODData::IsEqual(const NiObject* pkOther) const
{
    if (!NiLODData::IsEqual(pkOther))
        return false;
    const NiRangeLODData* pkData = static_cast<const NiRangeLODData*>(pkOther);
    // Equal counts are settled first, so the loop below can index both blocks with one limit.
    if (pkData->m_kCenter != m_kCenter || pkData->m_uiNumRanges != m_uiNumRanges)
        return false;
    for (unsigned int i = 0; i < m_uiNumRanges * 2; ++i) {
        if (pkData->m_pfRanges[i] != m_pfRanges[i])
            return false;
    }
    return true;
}

void NiRangeLODData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiLODData::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiRangeLODData"));
    kStrings.Append(NiMakeFieldStringPoint3("m_kCenter", m_kCenter));
    kStrings.Append(NiMakeFieldStringUInt("m_uiNumRanges", m_uiNumRanges));
}
