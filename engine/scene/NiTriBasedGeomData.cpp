/*
 * Keeps the triangle count and rebuilds vertex normals from whatever triangles a subclass reports.
 * CalculateNormals goes through the virtual GetActiveTriangleCount and GetTriangleIndices, so it
 * needs no knowledge of how the indices are stored. Loading, saving, comparing and copying handle
 * the base part first and then the count.
 */
#include "engine/scene/NiTriBasedGeomData.h"

#include "engine/system/NiFieldString.h"

NI_DEFINE_CLASS(NiTriBasedGeomData, NiGeometryData)

NiTriBasedGeomData::NiTriBasedGeomData() : m_usTriangles(0)
{
}

NiTriBasedGeomData::NiTriBasedGeomData(uint16_t usVertices, NiPoint3* pkVertex, NiPoint3* pkNormal, NiColorA* pkColor,
                                       NiPoint2* pkTexture, unsigned int uiTextureSets, NBTMethod eNBTMethod,
                                       uint16_t usTriangles)
    : NiGeometryData(usVertices, pkVertex, pkNormal, pkColor, pkTexture, uiTextureSets, eNBTMethod),
      m_usTriangles(usTriangles)
{
}

NiTriBasedGeomData::~NiTriBasedGeomData() = default;

void NiTriBasedGeomData::CalculateNormals()
{
    if (!m_pkVertex || m_usVertices == 0)
        return;
    if (!m_pkNormal) {
        m_pkNormal = NiAllocGeometryArray<NiPoint3>(m_usVertices);
        if (!m_pkNormal)
            return;
        // The new block holds one vector per vertex, so it has no room for binormals or tangents.
        m_eNBTMethod = NBT_METHOD_NONE;
    }
    // The sums must start from zero, otherwise the old normals would mix into the new ones.
    for (unsigned int i = 0; i < m_usVertices; ++i)
        m_pkNormal[i] = NiPoint3::ZERO;
    // Inactive triangles add nothing, and a vertex that no counted triangle uses reaches Normalize
    // as a zero vector.
    unsigned int uiTriangles = GetActiveTriangleCount();
    for (unsigned int t = 0; t < uiTriangles; ++t) {
        uint16_t usI0 = 0;
        uint16_t usI1 = 0;
        uint16_t usI2 = 0;
        if (!GetTriangleIndices(t, usI0, usI1, usI2) || usI0 >= m_usVertices || usI1 >= m_usVertices ||
            usI2 >= m_usVertices)
            continue;
        // The cross product's length is twice the area: larger faces weigh more.
        NiPoint3 kFace = (m_pkVertex[usI1] - m_pkVertex[usI0]).Cross(m_pkVertex[usI2] - m_pkVertex[usI0]);
        // Corners (0,0,0), (2,0,0) and (0,2,0) give (0,0,4), four times the weight of the same
        // shape with legs of 1.
        m_pkNormal[usI0] += kFace;
        m_pkNormal[usI1] += kFace;
        m_pkNormal[usI2] += kFace;
    }
    for (unsigned int i = 0; i < m_usVertices; ++i)
        m_pkNormal[i].Normalize();
    MarkAsChanged(NORMAL_MASK);
}

void NiTriBasedGeomData::LoadBinary(NiObjectStream& kStream)
{
    NiGeometryData::LoadBinary(kStream);
    // NiTriShapeData checks its list length against this count, so it has to be read before the
    // list.
    kStream.Read(m_usTriangles);
}

void NiTriBasedGeomData::SaveBinary(NiObjectStream& kStream)
{
    NiGeometryData::SaveBinary(kStream);
    kStream.Write(m_usTriangles);
}

bool NiTriBasedGeomData::IsEqual(const NiObject* pkOther) const
{
    return NiGeometryData::IsEqual(pkOther) &&
           static_cast<const NiTriBasedGeomData*>(pkOther)->m_usTriangles == m_usTriangles;
}

void NiTriBasedGeomData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiGeometryData::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiTriBasedGeomData"));
    kStrings.Append(NiMakeFieldStringU16("m_usTriangles", m_usTriangles));
}

void NiTriBasedGeomData::CopyMembers(NiTriBasedGeomData* pkDest, NiCopyContext& kContext)
{
    NiGeometryData::CopyMembers(pkDest, kContext);
    pkDest->m_usTriangles = m_usTriangles;
}
