/*
 * Adds two active counts to triangle-list data, so that a prefix of the arrays can be used without
 * touching the arrays themselves. The setters clamp when a count is stored and the getters clamp
 * again when it is read, because the array counts can change in between. CalculateNormals picks up
 * the active triangle count through the virtual getter, while GetTriangleIndices still answers for
 * inactive triangles.
 */
#include "engine/scene/NiTriShapeDynamicData.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"

NI_DEFINE_CLASS(NiTriShapeDynamicData, NiTriShapeData)

[[maybe_unused]] static const bool g_bNiTriShapeDynamicDataUnit = NiSceneLibraryRegister();

// Zero matches the empty arrays; active counts must be set after larger arrays are stored, or
// nothing counts as active.
NiTriShapeDynamicData::NiTriShapeDynamicData() : m_usActiveVertices(0), m_usActiveTriangles(0)
{
}

NiTriShapeDynamicData::NiTriShapeDynamicData(uint16_t usVertices, NiPoint3* pkVertex, NiPoint3* pkNormal,
                                             NiColorA* pkColor, NiPoint2* pkTexture, unsigned int uiTextureSets,
                                             NBTMethod eNBTMethod, uint16_t usTriangles, uint16_t* pusTriList)
    : NiTriShapeData(usVertices, pkVertex, pkNormal, pkColor, pkTexture, uiTextureSets, eNBTMethod, usTriangles,
                     pusTriList),
      m_usActiveVertices(usVertices), m_usActiveTriangles(usTriangles)
{
}

NiTriShapeDynamicData::~NiTriShapeDynamicData() = default;

void NiTriShapeDynamicData::SetActiveVertexCount(uint16_t usActive)
{
    // With 100 vertices a request for 150 stores 100, and the 150 is forgotten: if the arrays
    // later grow to 200, the active count stays 100 until it is set again.
    m_usActiveVertices = usActive < m_usVertices ? usActive : m_usVertices;
}

void NiTriShapeDynamicData::SetActiveTriangleCount(uint16_t usActive)
{
    m_usActiveTriangles = usActive < m_usTriangles ? usActive : m_usTriangles;
}

NiObject* NiTriShapeDynamicData::CreateCopy(NiCopyContext& kContext)
{
    NiTriShapeDynamicData* pkCopy = new NiTriShapeDynamicData;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiTriShapeDynamicData::LoadBinary(NiObjectStream& kStream)
{
    NiTriShapeData::LoadBinary(kStream);
    kStream.Read(m_usActiveVertices);
    kStream.Read(m_usActiveTriangles);
    // The base load has to come first, as it fills in both array counts tested here. Equal counts
    // pass, meaning that everything is active.
    if (m_usActiveVertices > m_usVertices || m_usActiveTriangles > m_usTriangles)
        kStream.SetFailed();
}

void NiTriShapeDynamicData::SaveBinary(NiObjectStream& kStream)
{
    NiTriShapeData::SaveBinary(kStream);
    kStream.Write(m_usActiveVertices);
    kStream.Write(m_usActiveTriangles);
}

bool NiTriShapeDynamicData::IsEqual(const NiObject* pkOther) const
{
    if (!NiTriShapeData::IsEqual(pkOther))
        return false;
    const NiTriShapeDynamicData* pkData = static_cast<const NiTriShapeDynamicData*>(pkOther);
    // Compares the stored counts, not the clamped values the getters return.
    return pkData->m_usActiveVertices == m_usActiveVertices && pkData->m_usActiveTriangles == m_usActiveTriangles;
}

void NiTriShapeDynamicData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiTriShapeData::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiTriShapeDynamicData"));
    kStrings.Append(NiMakeFieldStringU16("m_usActiveVertices", m_usActiveVertices));
    kStrings.Append(NiMakeFieldStringU16("m_usActiveTriangles", m_usActiveTriangles));
}

void NiTriShapeDynamicData::CopyMembers(NiTriShapeDynamicData* pkDest, NiCopyContext& kContext)
{
    NiTriShapeData::CopyMembers(pkDest, kContext);
    // Assigned directly, without the setters, so the copy holds exactly the stored counts of the
    // source.
    pkDest->m_usActiveVertices = m_usActiveVertices;
    pkDest->m_usActiveTriangles = m_usActiveTriangles;
}
