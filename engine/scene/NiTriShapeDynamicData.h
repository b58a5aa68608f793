#pragma once
// Triangle-list data whose arrays are rewritten often: only the first active vertices and
// active triangles are drawn, so a caller can fill part of fixed-size arrays each frame
// without reallocating. The active counts never exceed the array counts.

#include "engine/scene/NiTriShapeData.h"

NI_DECLARE_HANDLE(NiTriShapeDynamicData);

class NiTriShapeDynamicData : public NiTriShapeData
{
    NI_DECLARE_CLASS(NiTriShapeDynamicData);

public:
    NiTriShapeDynamicData();
    // Takes the arrays over; everything is active at first. Mutable consistency.
    NiTriShapeDynamicData(uint16_t usVertices, NiPoint3* pkVertex, NiPoint3* pkNormal, NiColorA* pkColor,
                          NiPoint2* pkTexture, unsigned int uiTextureSets, NBTMethod eNBTMethod, uint16_t usTriangles,
                          uint16_t* pusTriList);
    ~NiTriShapeDynamicData() override;

    // Never past the array counts, also after the arrays were replaced by smaller ones.
    uint16_t GetActiveVertexCount() const override
    {
        return m_usActiveVertices < m_usVertices ? m_usActiveVertices : m_usVertices;
    }
    uint16_t GetActiveTriangleCount() const override
    {
        return m_usActiveTriangles < m_usTriangles ? m_usActiveTriangles : m_usTriangles;
    }
    // Clamped to the array counts.
    void SetActiveVertexCount(uint16_t usActive);
    void SetActiveTriangleCount(uint16_t usActive);

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiTriShapeDynamicData* pkDest, NiCopyContext& kContext);

protected:
    uint16_t m_usActiveVertices;
    uint16_t m_usActiveTriangles;
};
