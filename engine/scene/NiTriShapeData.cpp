/*
 * Owns a list of 16-bit vertex indices and sets its length to three per triangle whenever a list
 * is stored. A loaded list is checked in two stages, first its length against the triangle count
 * and then its largest index against the vertex count, and a mismatch fails the stream. Lists
 * handed over by a caller are stored unchecked.
 */
#include "engine/scene/NiTriShapeData.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

NI_DEFINE_CLASS(NiTriShapeData, NiTriBasedGeomData)

[[maybe_unused]] static const bool g_bNiTriShapeDataUnit = NiSceneLibraryRegister();

namespace {

// The largest of the indices (0 for none), in a loop without an early exit. Where SSE2 is there,
// four running largest values of eight indices each (an unsigned maximum as the saturated
// difference added back), so that no comparison waits on the one before it.
uint16_t LargestIndex(const uint16_t* pusIndices, unsigned int uiCount)
{
    unsigned int i = 0;
    uint16_t usLargest = 0;
#if defined(__SSE2__)
    __m128i akLargest[4] = {_mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128()};
    // Whole blocks of 32 only: with 70 indices this runs twice and leaves i at 64, and the plain
    // loop below takes the last 6. Under 32 indices the running values stay 0 and change nothing.
    for (; i + 32 <= uiCount; i += 32) {
        for (unsigned int j = 0; j < 4; ++j) {
            const __m128i kIndices = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pusIndices + i + 8 * j));
            // SSE2 has a 16-bit maximum for signed values only, which would misorder indices above
            // 32767. With 5 as the running value, index 9 gives 4 + 5 = 9, while index 3 saturates
            // to 0 and gives 0 + 5 = 5.
            akLargest[j] = _mm_add_epi16(_mm_subs_epu16(kIndices, akLargest[j]), akLargest[j]);
        }
    }
    uint16_t ausLargest[4 * 8];
    for (unsigned int j = 0; j < 4; ++j)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(ausLargest + 8 * j), akLargest[j]);
    for (uint16_t usValue : ausLargest)
        usLargest = usValue > usLargest ? usValue : usLargest;
#endif
    for (; i < uiCount; ++i)
        usLargest = pusIndices[i] > usLargest ? pusIndices[i] : usLargest;
    return usLargest;
}

} // namespace

NiTriShapeData::NiTriShapeData() : m_uiTriListLength(0), m_pusTriList(nullptr)
{
}

NiTriShapeData::NiTriShapeData(uint16_t usVertices, NiPoint3* pkVertex, NiPoint3* pkNormal, NiColorA* pkColor,
                               NiPoint2* pkTexture, unsigned int uiTextureSets, NBTMethod eNBTMethod,
                               uint16_t usTriangles, uint16_t* pusTriList)
    : NiTriBasedGeomData(usVertices, pkVertex, pkNormal, pkColor, pkTexture, uiTextureSets, eNBTMethod, usTriangles),
      m_uiTriListLength(3u * usTriangles), m_pusTriList(pusTriList)
{
}

NiTriShapeData::~NiTriShapeData()
{
    NiFreeBytes(m_pusTriList);
}

void NiTriShapeData::Replace(uint16_t usTriangles, uint16_t* pusTriList)
{
    // Passing the current list back in is allowed, for instance to change only the triangle count;
    // freeing it then would leave a dangling pointer.
    if (m_pusTriList != pusTriList)
        NiFreeBytes(m_pusTriList);
    SetData(usTriangles, pusTriList);
}

void NiTriShapeData::SetData(uint16_t usTriangles, uint16_t* pusTriList)
{
    m_usTriangles = usTriangles;
    m_pusTriList = pusTriList;
    // Needs more than 16 bits: 65535 triangles make 196605 indices.
    m_uiTriListLength = 3u * usTriangles;
    MarkAsChanged(CONNECTIVITY_MASK);
}

bool NiTriShapeData::GetTriangleIndices(unsigned int uiTriangle, uint16_t& usI0, uint16_t& usI1, uint16_t& usI2) const
{
    // Bounded by the full count, not the active one, so inactive triangles can still be read. On
    // false the outputs keep their values.
    if (!m_pusTriList || uiTriangle >= m_usTriangles)
        return false;
    const uint16_t* pusTriangle = m_pusTriList + 3 * size_t(uiTriangle);
    usI0 = pusTriangle[0];
    usI1 = pusTriangle[1];
    usI2 = pusTriangle[2];
    return true;
}

NiObject* NiTriShapeData::CreateCopy(NiCopyContext& kContext)
{
    NiTriShapeData* pkCopy = new NiTriShapeData;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiTriShapeData::LoadBinary(NiObjectStream& kStream)
{
    NiTriBasedGeomData::LoadBinary(kStream);
    NiFreeBytes(m_pusTriList);
    // Cleared at once because the early returns below would otherwise leave a freed pointer for
    // the destructor to free again.
    m_pusTriList = nullptr;
    uint32_t uiLength = 0;
    bool bHasList = false;
    kStream.Read(uiLength);
    kStream.Read(bHasList);
    if (kStream.HasFailed())
        return;
    // Ten triangles need a length of exactly 30, and a non-zero length without a list is refused.
    // Testing before the list is loaded also keeps a bad length from deciding the size of the
    // array.
    if (uiLength != 3u * m_usTriangles || (!bHasList && uiLength != 0)) {
        kStream.SetFailed();
        return;
    }
    m_uiTriListLength = uiLength;
    if (bHasList)
        m_pusTriList = NiLoadGeometryArray<uint16_t>(kStream, uiLength);
    // Without a list there are no indices to check. With one, a vertex count of 0 fails even for
    // index 0.
    if (!m_pusTriList)
        return;
    // Every index must name a vertex: the largest is checked.
    if (LargestIndex(m_pusTriList, uiLength) >= m_usVertices)
        kStream.SetFailed();
}

void NiTriShapeData::SaveBinary(NiObjectStream& kStream)
{
    NiTriBasedGeomData::SaveBinary(kStream);
    bool bHasList = m_pusTriList && m_uiTriListLength > 0;
    kStream.Write(static_cast<uint32_t>(bHasList ? m_uiTriListLength : 0));
    kStream.Write(bHasList);
    if (bHasList)
        NiSaveGeometryArray(kStream, m_pusTriList, m_uiTriListLength);
}

bool NiTriShapeData::IsEqual(const NiObject* pkOther) const
{
    if (!NiTriBasedGeomData::IsEqual(pkOther))
        return false;
    const NiTriShapeData* pkData = static_cast<const NiTriShapeData*>(pkOther);
    // Lengths are compared first so that the array comparison reads the same number of indices
    // from both lists.
    return pkData->m_uiTriListLength == m_uiTriListLength &&
           NiGeometryArraysEqual(m_pusTriList, pkData->m_pusTriList, m_uiTriListLength);
}

void NiTriShapeData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiTriBasedGeomData::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiTriShapeData"));
    kStrings.Append(NiMakeFieldStringUInt("m_uiTriListLength", m_uiTriListLength));
    kStrings.Append(NiMakeFieldStringPointer("m_pusTriList", m_pusTriList));
}

unsigned int NiTriShapeData::GetArrayByteSize() const
{
    return NiTriBasedGeomData::GetArrayByteSize() +
           (m_pusTriList ? static_cast<unsigned int>(sizeof(uint16_t) * m_uiTriListLength) : 0);
}

void NiTriShapeData::CopyMembers(NiTriShapeData* pkDest, NiCopyContext& kContext)
{
    NiTriBasedGeomData::CopyMembers(pkDest, kContext);
    // The destination gets a list of its own, since both objects free theirs on destruction. It
    // must be a different object from this one, or the source list would be freed before it is
    // copied.
    NiFreeBytes(pkDest->m_pusTriList);
    pkDest->m_pusTriList = NiCopyGeometryArray(m_pusTriList, m_uiTriListLength);
    pkDest->m_uiTriListLength = m_uiTriListLength;
}
