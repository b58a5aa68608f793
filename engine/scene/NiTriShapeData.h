#pragma once
// Triangle-list model data: three 16-bit vertex indices per triangle. The list length (in
// indices) is always three times the triangle count. The data owns the list (an
// NiAllocGeometryArray block); a list read from a file is checked against the vertex count.

#include "engine/scene/NiTriBasedGeomData.h"

NI_DECLARE_HANDLE(NiTriShapeData);

class NiTriShapeData : public NiTriBasedGeomData
{
    NI_DECLARE_CLASS(NiTriShapeData);

public:
    // Empty: no vertices, no triangles.
    NiTriShapeData();
    // Takes the arrays and the list over.
    NiTriShapeData(uint16_t usVertices, NiPoint3* pkVertex, NiPoint3* pkNormal, NiColorA* pkColor, NiPoint2* pkTexture,
                   unsigned int uiTextureSets, NBTMethod eNBTMethod, uint16_t usTriangles, uint16_t* pusTriList);
    ~NiTriShapeData() override;

    uint16_t* GetTriList() const { return m_pusTriList; }
    unsigned int GetTriListLength() const { return m_uiTriListLength; }

    // Stores a new list (taken over), freeing the old one when it is another list.
    void Replace(uint16_t usTriangles, uint16_t* pusTriList);
    // Stores a new list without freeing the old one (its owner keeps it).
    void SetData(uint16_t usTriangles, uint16_t* pusTriList);
    using NiGeometryData::Replace;

    bool GetTriangleIndices(unsigned int uiTriangle, uint16_t& usI0, uint16_t& usI1, uint16_t& usI2) const override;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    unsigned int GetArrayByteSize() const override;

    void CopyMembers(NiTriShapeData* pkDest, NiCopyContext& kContext);

protected:
    uint32_t m_uiTriListLength;
    uint16_t* m_pusTriList;
};
