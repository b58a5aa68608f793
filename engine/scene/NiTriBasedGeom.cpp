/*
 * Answers triangle questions about a geometry by passing them on to the model data it currently
 * holds. The counts are virtual on the data, so a data subclass decides how many triangles are
 * active. No triangle state is kept here, so exchanging the data changes the answers at once.
 */
#include "engine/scene/NiTriBasedGeom.h"

#include "engine/system/NiFieldString.h"

NI_DEFINE_CLASS(NiTriBasedGeom, NiGeometry)

NiTriBasedGeom::NiTriBasedGeom() = default;

NiTriBasedGeom::NiTriBasedGeom(NiTriBasedGeomData* pkData) : NiGeometry(pkData)
{
}

NiTriBasedGeom::~NiTriBasedGeom() = default;

const NiClassInfo* NiTriBasedGeom::GetModelDataClass() const
{
    return &NiTriBasedGeomData::ms_kClassInfo;
}

NiTriBasedGeomData* NiTriBasedGeom::GetTriBasedGeomData() const
{
    // Only data of this kind is ever accepted (GetModelDataClass).
    return static_cast<NiTriBasedGeomData*>(m_spModelData.Get());
}

uint16_t NiTriBasedGeom::GetTriangleCount() const
{
    return m_spModelData ? m_spModelData->GetTriangleCount() : 0;
}

uint16_t NiTriBasedGeom::GetActiveTriangleCount() const
{
    return m_spModelData ? m_spModelData->GetActiveTriangleCount() : 0;
}

bool NiTriBasedGeom::GetTriangleIndices(unsigned int uiTriangle, uint16_t& usI0, uint16_t& usI1, uint16_t& usI2) const
{
    // Without data the short circuit leaves the three outputs untouched, so callers must test the
    // result before using them.
    return m_spModelData && m_spModelData->GetTriangleIndices(uiTriangle, usI0, usI1, usI2);
}

void NiTriBasedGeom::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiGeometry::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiTriBasedGeom"));
    kStrings.Append(NiMakeFieldStringU16("Triangles", GetTriangleCount()));
}

void NiTriBasedGeom::CopyMembers(NiTriBasedGeom* pkDest, NiCopyContext& kContext)
{
    NiGeometry::CopyMembers(pkDest, kContext);
}
