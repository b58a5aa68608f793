/*
 * Adds an owned array of connect flags to the geometry data. Its length is not stored but is
 * always taken from m_usVertices, so loading and copying handle the base part first. A null array
 * is valid and gives no segments.
 */
#include "engine/scene/NiLinesData.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"

NI_DEFINE_CLASS(NiLinesData, NiGeometryData)

[[maybe_unused]] static const bool g_bNiLinesDataUnit = NiSceneLibraryRegister();

NiLinesData::NiLinesData() : m_pucFlags(nullptr)
{
}

NiLinesData::NiLinesData(uint16_t usVertices, NiPoint3* pkVertex, NiColorA* pkColor, NiPoint2* pkTexture,
                         unsigned int uiTextureSets, uint8_t* pucFlags)
    : NiGeometryData(usVertices, pkVertex, nullptr, pkColor, pkTexture, uiTextureSets, NBT_METHOD_NONE),
      m_pucFlags(pucFlags)
{
}

NiLinesData::~NiLinesData()
{
    NiFreeBytes(m_pucFlags);
}

void NiLinesData::Replace(uint8_t* pucFlags)
{
    // Passing the current array, edited in place, keeps the block and still marks the connectivity
    // as changed.
    if (m_pucFlags != pucFlags)
        NiFreeBytes(m_pucFlags);
    m_pucFlags = pucFlags;
    MarkAsChanged(CONNECTIVITY_MASK);
}

unsigned int NiLinesData::GetSegmentCount() const
{
    unsigned int uiSegments = 0;
    // The last vertex has no successor, so its flag is skipped: 4 vertices with flags 1, 0, 1, 1
    // give 2 segments. Writing i + 1 on the left also keeps a count of 0 from wrapping, as
    // subtracting 1 from it would.
    for (unsigned int i = 0; m_pucFlags && i + 1 < m_usVertices; ++i) {
        if (m_pucFlags[i])
            ++uiSegments;
    }
    return uiSegments;
}

NiObject* NiLinesData::CreateCopy(NiCopyContext& kContext)
{
    NiLinesData* pkCopy = new NiLinesData;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiLinesData::LoadBinary(NiObjectStream& kStream)
{
    NiGeometryData::LoadBinary(kStream);
    NiFreeBytes(m_pucFlags);
    // Cleared before the reads, so that a load that fails or finds no flags leaves null and not a
    // freed pointer.
    m_pucFlags = nullptr;
    bool bHasFlags = false;
    kStream.Read(bHasFlags);
    if (bHasFlags)
        m_pucFlags = NiLoadGeometryArray<uint8_t>(kStream, m_usVertices);
}

void NiLinesData::SaveBinary(NiObjectStream& kStream)
{
    NiGeometryData::SaveBinary(kStream);
    // Flags with zero vertices are saved as absent, so the loader never has to read an empty
    // array.
    bool bHasFlags = m_pucFlags && m_usVertices > 0;
    kStream.Write(bHasFlags);
    if (bHasFlags)
        NiSaveGeometryArray(kStream, m_pucFlags, m_usVertices);
}

bool NiLinesData::IsEqual(const NiObject* pkOther) const
{
    // The base comparison must come first: it checks the counts, so m_usVertices then holds for
    // both arrays.
    return NiGeometryData::IsEqual(pkOther) &&
           NiGeometryArraysEqual(m_pucFlags, static_cast<const NiLinesData*>(pkOther)->m_pucFlags, m_usVertices);
}

void NiLinesData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiGeometryData::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiLinesData"));
    kStrings.Append(NiMakeFieldStringUInt("Segments", GetSegmentCount()));
}

void NiLinesData::CopyMembers(NiLinesData* pkDest, NiCopyContext& kContext)
{
    NiGeometryData::CopyMembers(pkDest, kContext);
    NiFreeBytes(pkDest->m_pucFlags);
    // NiCopyGeometryArray can throw std::bad_alloc; without this null the destination's destructor
    // would free the old block a second time.
    pkDest->m_pucFlags = nullptr;
    pkDest->m_pucFlags = NiCopyGeometryArray(m_pucFlags, m_usVertices);
}
