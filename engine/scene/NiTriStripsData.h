#pragma once
// Triangle-strip model data: a number of strips, the length of each (in indices) and all
// strips' indices one after the other. A strip of length n gives n - 2 triangles (none below
// three indices); every second triangle of a strip has its winding turned back. The triangle
// count is derived from the lengths. The data owns both arrays (NiAllocGeometryArray blocks).

#include "engine/scene/NiTriBasedGeomData.h"

NI_DECLARE_HANDLE(NiTriStripsData);

class NiTriStripsData : public NiTriBasedGeomData
{
    NI_DECLARE_CLASS(NiTriStripsData);

public:
    NiTriStripsData();
    // Takes the arrays over. A set of strips with more than 65535 triangles keeps none.
    NiTriStripsData(uint16_t usVertices, NiPoint3* pkVertex, NiPoint3* pkNormal, NiColorA* pkColor, NiPoint2* pkTexture,
                    unsigned int uiTextureSets, NBTMethod eNBTMethod, uint16_t usStrips, uint16_t* pusStripLengths,
                    uint16_t* pusStripLists);
    ~NiTriStripsData() override;

    uint16_t GetStripCount() const { return m_usStrips; }
    uint16_t* GetStripLengths() const { return m_pusStripLengths; }
    uint16_t* GetStripLists() const { return m_pusStripLists; }
    // Indices in all strips together.
    unsigned int GetStripLengthSum() const;

    // Stores new strips (taken over), freeing the old arrays that are not the new ones. False
    // (and the strips dropped) when they would give more than 65535 triangles.
    bool Replace(uint16_t usStrips, uint16_t* pusStripLengths, uint16_t* pusStripLists);
    using NiGeometryData::Replace;

    bool GetTriangleIndices(unsigned int uiTriangle, uint16_t& usI0, uint16_t& usI1, uint16_t& usI2) const override;

    // The triangles of strips with these lengths; false when they pass 65535.
    static bool CountTriangles(uint16_t usStrips, const uint16_t* pusStripLengths, uint16_t& usTriangles);

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    unsigned int GetArrayByteSize() const override;

    void CopyMembers(NiTriStripsData* pkDest, NiCopyContext& kContext);

protected:
    uint16_t m_usStrips;
    uint16_t* m_pusStripLengths;
    uint16_t* m_pusStripLists;
};
