#pragma once
// Model data with triangle connectivity: a triangle count, of which the first ones may be the
// only ones drawn, and the three vertex indices of each triangle (the subclasses keep them as
// a list or as strips).

#include "engine/scene/NiGeometryData.h"

NI_DECLARE_HANDLE(NiTriBasedGeomData);

class NiTriBasedGeomData : public NiGeometryData
{
    NI_DECLARE_CLASS(NiTriBasedGeomData);

public:
    ~NiTriBasedGeomData() override;

    uint16_t GetTriangleCount() const override { return m_usTriangles; }
    uint16_t GetActiveTriangleCount() const override { return m_usTriangles; }
    // Area-weighted face normals summed per vertex and made unit. The normal array is made when
    // the data has none; triangles with an index past the vertex count are skipped.
    void CalculateNormals() override;

    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiTriBasedGeomData* pkDest, NiCopyContext& kContext);

protected:
    NiTriBasedGeomData();
    NiTriBasedGeomData(uint16_t usVertices, NiPoint3* pkVertex, NiPoint3* pkNormal, NiColorA* pkColor,
                       NiPoint2* pkTexture, unsigned int uiTextureSets, NBTMethod eNBTMethod, uint16_t usTriangles);

    uint16_t m_usTriangles;
};
