/*
 * Keeps a triangle mesh as indexed strips and answers triangle queries from them. The constructor
 * hands its arrays to Replace, which stores them and derives the inherited triangle count through
 * CountTriangles. GetStripLengthSum gives the size of the index array, so loading, saving,
 * comparing and copying depend on the lengths being in place before the indices are handled.
 * Loading checks the strips against the inherited triangle and vertex counts.
 */
#include "engine/scene/NiTriStripsData.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"

NI_DEFINE_CLASS(NiTriStripsData, NiTriBasedGeomData)

[[maybe_unused]] static const bool g_bNiTriStripsDataUnit = NiSceneLibraryRegister();

NiTriStripsData::NiTriStripsData() : m_usStrips(0), m_pusStripLengths(nullptr), m_pusStripLists(nullptr)
{
}

// The base gets 0 as its last argument and the strip members start empty, because Replace frees
// what the members hold and then fills in the triangle count itself.
NiTriStripsData::NiTriStripsData(uint16_t usVertices, NiPoint3* pkVertex, NiPoint3* pkNormal, NiColorA* pkColor,
                                 NiPoint2* pkTexture, unsigned int uiTextureSets, NBTMethod eNBTMethod,
                                 uint16_t usStrips, uint16_t* pusStripLengths, uint16_t* pusStripLists)
    : NiTriBasedGeomData(usVertices, pkVertex, pkNormal, pkColor, pkTexture, uiTextureSets, eNBTMethod, 0),
      m_usStrips(0), m_pusStripLengths(nullptr), m_pusStripLists(nullptr)
{
    Replace(usStrips, pusStripLengths, pusStripLists);
}

NiTriStripsData::~NiTriStripsData()
{
    NiFreeBytes(m_pusStripLengths);
    NiFreeBytes(m_pusStripLists);
}

// A null length array is accepted only with zero strips. The result stays 0 on failure. Lengths 5,
// 2 and 4 give 3 + 0 + 2 = 5 triangles.
bool NiTriStripsData::CountTriangles(uint16_t usStrips, const uint16_t* pusStripLengths, uint16_t& usTriangles)
{
    usTriangles = 0;
    if (!pusStripLengths)
        return usStrips == 0;
    unsigned int uiTriangles = 0;
    for (unsigned int i = 0; i < usStrips; ++i) {
        if (pusStripLengths[i] >= 3)
            uiTriangles += pusStripLengths[i] - 2u;
        // Checked after each strip: one strip adds at most 65533, so the 32-bit total is caught
        // long before it could wrap.
        if (uiTriangles > UINT16_MAX)
            return false;
    }
    usTriangles = static_cast<uint16_t>(uiTriangles);
    return true;
}

// Gives 0 while there is no length array, whatever m_usStrips says. The sum needs more than 16
// bits; even 65535 strips of 65535 indices still fit in 32.
unsigned int NiTriStripsData::GetStripLengthSum() const
{
    unsigned int uiSum = 0;
    for (unsigned int i = 0; m_pusStripLengths && i < m_usStrips; ++i)
        uiSum += m_pusStripLengths[i];
    return uiSum;
}

bool NiTriStripsData::Replace(uint16_t usStrips, uint16_t* pusStripLengths, uint16_t* pusStripLists)
{
    // The pointer comparisons let a caller pass back an array that is already held, for example
    // after editing it in place; without them it would be freed and then stored.
    if (m_pusStripLengths != pusStripLengths)
        NiFreeBytes(m_pusStripLengths);
    if (m_pusStripLists != pusStripLists)
        NiFreeBytes(m_pusStripLists);
    m_usStrips = usStrips;
    m_pusStripLengths = pusStripLengths;
    m_pusStripLists = pusStripLists;
    MarkAsChanged(CONNECTIVITY_MASK);
    // The count goes straight into m_usTriangles. On overflow CountTriangles leaves 0 there, which
    // agrees with the emptied strips below.
    if (CountTriangles(usStrips, pusStripLengths, m_usTriangles))
        return true;
    // The rejected arrays were already taken over, so they are freed here and the caller must not
    // use them after a false return.
    NiFreeBytes(m_pusStripLengths);
    NiFreeBytes(m_pusStripLists);
    m_usStrips = 0;
    m_pusStripLengths = nullptr;
    m_pusStripLists = nullptr;
    return false;
}

// Walks the strips, taking each one's triangles off uiTriangle until the rest falls inside a
// strip. With lengths 5 and 4, triangle 4 passes the first strip's 3 triangles and becomes number
// 1 of the second, whose indices start at 5; entries 6, 7 and 8 are returned in the order 6, 8, 7.
// The outputs are untouched when the result is false.
bool NiTriStripsData::GetTriangleIndices(unsigned int uiTriangle, uint16_t& usI0, uint16_t& usI1, uint16_t& usI2) const
{
    if (!m_pusStripLengths || !m_pusStripLists || uiTriangle >= m_usTriangles)
        return false;
    size_t stStart = 0;
    for (unsigned int i = 0; i < m_usStrips; ++i) {
        unsigned int uiInStrip = m_pusStripLengths[i] >= 3 ? m_pusStripLengths[i] - 2u : 0u;
        if (uiTriangle < uiInStrip) {
            const uint16_t* pusFirst = m_pusStripLists + stStart + uiTriangle;
            usI0 = pusFirst[0];
            // uiTriangle now counts from the start of this strip, so the winding swap starts
            // afresh with each strip.
            if (uiTriangle & 1) {
                usI1 = pusFirst[2];
                usI2 = pusFirst[1];
            } else {
                usI1 = pusFirst[1];
                usI2 = pusFirst[2];
            }
            return true;
        }
        uiTriangle -= uiInStrip;
        // The start moves by the full length, not the triangle count, so strips too short for a
        // triangle still have their indices skipped.
        stStart += m_pusStripLengths[i];
    }
    return false;
}

NiObject* NiTriStripsData::CreateCopy(NiCopyContext& kContext)
{
    NiTriStripsData* pkCopy = new NiTriStripsData;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiTriStripsData::LoadBinary(NiObjectStream& kStream)
{
    NiTriBasedGeomData::LoadBinary(kStream);
    NiFreeBytes(m_pusStripLengths);
    NiFreeBytes(m_pusStripLists);
    // Cleared at once, since the early returns below would otherwise leave freed pointers for the
    // destructor to free again.
    m_pusStripLengths = nullptr;
    m_pusStripLists = nullptr;
    bool bHasLists = false;
    kStream.Read(m_usStrips);
    m_pusStripLengths = NiLoadGeometryArray<uint16_t>(kStream, m_usStrips);
    kStream.Read(bHasLists);
    if (kStream.HasFailed())
        return;
    // Counted into a local so that the inherited count can be compared with it instead of being
    // overwritten.
    uint16_t usTriangles = 0;
    if (!CountTriangles(m_usStrips, m_pusStripLengths, usTriangles) || usTriangles != m_usTriangles) {
        kStream.SetFailed();
        return;
    }
    unsigned int uiSum = GetStripLengthSum();
    if (bHasLists)
        m_pusStripLists = NiLoadGeometryArray<uint16_t>(kStream, uiSum);
    // Each index must name an existing vertex. On failure the arrays stay with the object and are
    // freed by the destructor or the next load.
    for (unsigned int i = 0; m_pusStripLists && i < uiSum; ++i) {
        if (m_pusStripLists[i] >= m_usVertices) {
            kStream.SetFailed();
            return;
        }
    }
}

void NiTriStripsData::SaveBinary(NiObjectStream& kStream)
{
    NiTriBasedGeomData::SaveBinary(kStream);
    kStream.Write(m_usStrips);
    NiSaveGeometryArray(kStream, m_pusStripLengths, m_usStrips);
    unsigned int uiSum = GetStripLengthSum();
    // Missing or empty index data is written as false with nothing after it, and loading then
    // leaves m_pusStripLists null.
    bool bHasLists = m_pusStripLists && uiSum > 0;
    kStream.Write(bHasLists);
    if (bHasLists)
        NiSaveGeometryArray(kStream, m_pusStripLists, uiSum);
}

bool NiTriStripsData::IsEqual(const NiObject* pkOther) const
{
    if (!NiTriBasedGeomData::IsEqual(pkOther))
        return false;
    const NiTriStripsData* pkData = static_cast<const NiTriStripsData*>(pkOther);
    // The order matters: equal strip counts make the length arrays comparable, and equal lengths
    // make this object's sum valid for both index arrays.
    return pkData->m_usStrips == m_usStrips &&
           NiGeometryArraysEqual(m_pusStripLengths, pkData->m_pusStripLengths, m_usStrips) &&
           NiGeometryArraysEqual(m_pusStripLists, pkData->m_pusStripLists, GetStripLengthSum());
}

void NiTriStripsData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiTriBasedGeomData::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiTriStripsData"));
    kStrings.Append(NiMakeFieldStringU16("m_usStrips", m_usStrips));
    kStrings.Append(NiMakeFieldStringUInt("Strip length sum", GetStripLengthSum()));
}

unsigned int NiTriStripsData::GetArrayByteSize() const
{
    size_t stBytes = NiTriBasedGeomData::GetArrayByteSize();
    if (m_pusStripLengths)
        stBytes += sizeof(uint16_t) * m_usStrips;
    if (m_pusStripLists)
        stBytes += sizeof(uint16_t) * GetStripLengthSum();
    return static_cast<unsigned int>(stBytes);
}

void NiTriStripsData::CopyMembers(NiTriStripsData* pkDest, NiCopyContext& kContext)
{
    NiTriBasedGeomData::CopyMembers(pkDest, kContext);
    // pkDest must be a different object, because its arrays are freed before this one's are
    // copied. Its pointers are cleared first so that it holds no freed memory while the copies are
    // made.
    NiFreeBytes(pkDest->m_pusStripLengths);
    NiFreeBytes(pkDest->m_pusStripLists);
    pkDest->m_usStrips = m_usStrips;
    pkDest->m_pusStripLengths = nullptr;
    pkDest->m_pusStripLists = nullptr;
    pkDest->m_pusStripLengths = NiCopyGeometryArray(m_pusStripLengths, m_usStrips);
    pkDest->m_pusStripLists = NiCopyGeometryArray(m_pusStripLists, GetStripLengthSum());
}
