#pragma once
// Model data of a line set: vertices (no normals) and one connect flag per vertex; a set flag
// joins the vertex to the next one (the last vertex's flag joins nothing). The data owns the
// flags (an NiAllocGeometryArray block).

#include "engine/scene/NiGeometryData.h"

NI_DECLARE_HANDLE(NiLinesData);

class NiLinesData : public NiGeometryData
{
    NI_DECLARE_CLASS(NiLinesData);

public:
    NiLinesData();
    // Takes the arrays over.
    NiLinesData(uint16_t usVertices, NiPoint3* pkVertex, NiColorA* pkColor, NiPoint2* pkTexture,
                unsigned int uiTextureSets, uint8_t* pucFlags);
    ~NiLinesData() override;

    uint8_t* GetFlags() const { return m_pucFlags; }
    // Stores new flags (taken over), freeing the old ones when they are others.
    void Replace(uint8_t* pucFlags);
    using NiGeometryData::Replace;
    // The number of line segments the flags give.
    unsigned int GetSegmentCount() const;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiLinesData* pkDest, NiCopyContext& kContext);

protected:
    uint8_t* m_pucFlags;
};
