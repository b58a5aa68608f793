#pragma once
// Screen-space polygons for NiScreenElements: triangle-list data whose vertices are kept per
// polygon, in normalised target coordinates ((0, 0) top left, (1, 1) bottom right, z = 0).
//
// A polygon is inserted with its vertex count (at least three) and its triangles (three
// polygon-vertex indices each; none given makes a fan (0, i + 1, i + 2)); its handle stays
// valid until it is removed, whatever happens to other polygons. New vertices start at the
// origin, white, with normal (0, 0, 1) and texture coordinates (0, 0). The vertex, triangle
// and polygon storage grows by the steps given at construction when it runs out.
//
// Four-vertex polygons have rectangle setters; their corners are, in vertex order, top left,
// bottom left, bottom right, top right (a fan of two triangles).

#include "engine/scene/NiTriShapeData.h"

NI_DECLARE_HANDLE(NiScreenElementsData);

class NiScreenElementsData : public NiTriShapeData
{
    NI_DECLARE_CLASS(NiScreenElementsData);

public:
    struct Polygon
    {
        uint16_t m_usNumVertices = 0;
        uint16_t m_usVOffset = 0;
        uint16_t m_usNumTriangles = 0;
        uint16_t m_usIOffset = 0;
    };

    static constexpr uint16_t INVALID_POLYGON = 0xFFFF;

    // No storage yet (what a file is loaded into); it grows by one of each as polygons come.
    NiScreenElementsData();
    NiScreenElementsData(bool bWantNormals, bool bWantColors, unsigned int uiNumTextureSets,
                         unsigned int uiMaxPolygons = 1, unsigned int uiPolygonGrowBy = 1,
                         unsigned int uiMaxVertices = 4, unsigned int uiVertexGrowBy = 1,
                         unsigned int uiMaxTriangles = 2, unsigned int uiTriangleGrowBy = 1);
    ~NiScreenElementsData() override;

    // The new polygon's handle, or -1 for fewer than three vertices, a triangle index past
    // the polygon's vertices, a list without triangles, counts past 65535 or no storage.
    int Insert(uint16_t usNumVertices, uint16_t usNumTriangles = 0, const uint16_t* pusTriList = nullptr);
    bool Remove(int iPolygon);
    void RemoveAll();

    bool IsValid(int iPolygon) const;
    unsigned int GetNumPolygons() const { return m_usNumPolygons; }
    // 0 for an invalid handle.
    uint16_t GetNumVertices(int iPolygon) const;
    uint16_t GetNumTriangles(int iPolygon) const;
    bool WantsNormals() const { return m_bWantNormals; }
    bool WantsColors() const { return m_bWantColors; }

    // Each setter answers false (and changes nothing) for an invalid handle, a vertex or set
    // past the polygon's, an array the data does not have, or a rectangle setter on a polygon
    // that does not have four vertices.
    bool SetVertex(int iPolygon, unsigned int uiVertex, const NiPoint2& kValue);
    bool GetVertex(int iPolygon, unsigned int uiVertex, NiPoint2& kValue) const;
    bool SetVertices(int iPolygon, const NiPoint2* pkValues);
    bool SetRectangle(int iPolygon, float fLeft, float fTop, float fWidth, float fHeight);
    bool GetRectangle(int iPolygon, float& fLeft, float& fTop, float& fWidth, float& fHeight) const;
    bool SetNormal(int iPolygon, unsigned int uiVertex, const NiPoint3& kValue);
    bool SetColor(int iPolygon, unsigned int uiVertex, const NiColorA& kValue);
    bool GetColor(int iPolygon, unsigned int uiVertex, NiColorA& kValue) const;
    // Every vertex of the polygon.
    bool SetColors(int iPolygon, const NiColorA& kValue);
    // The four corners in vertex order.
    bool SetVertexColors(int iPolygon, const NiColorA& kTopLeft, const NiColorA& kBottomLeft,
                         const NiColorA& kBottomRight, const NiColorA& kTopRight);
    bool SetColorArray(int iPolygon, const NiColorA* pkValues);
    bool SetTexture(int iPolygon, unsigned int uiVertex, unsigned int uiSet, const NiPoint2& kValue);
    bool GetTexture(int iPolygon, unsigned int uiVertex, unsigned int uiSet, NiPoint2& kValue) const;
    // Corners (left, top), (left, bottom), (right, bottom), (right, top).
    bool SetTextureCoordRect(int iPolygon, unsigned int uiSet, float fLeft, float fTop, float fRight, float fBottom);
    bool SetTextureCoordArray(int iPolygon, unsigned int uiSet, const NiPoint2* pkValues);

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    // The base and the polygons with their handles.
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiScreenElementsData* pkDest, NiCopyContext& kContext);

protected:
    // The polygon of a valid handle, else null.
    const Polygon* GetPolygon(int iPolygon) const;
    // New vertex arrays of the given capacity holding the vertices kept (all but the removed
    // range) and defaults for the new ones up to usNewCount; false (no change) without storage.
    bool RebuildVertices(uint16_t usNewCount, uint16_t usNewCapacity, uint16_t usRemoveStart, uint16_t usRemoveCount);
    bool ReserveTriangles(unsigned int uiTriangles);
    bool ReservePolygons(unsigned int uiPolygons);
    static uint16_t GrownCapacity(unsigned int uiCurrent, unsigned int uiGrowBy, unsigned int uiNeeded);

    Polygon* m_pkPolygons;
    uint16_t* m_pusPIndexer;
    uint16_t m_usMaxPQuantity;
    uint16_t m_usPGrowBy;
    uint16_t m_usNumPolygons;
    uint16_t m_usMaxVQuantity;
    uint16_t m_usVGrowBy;
    uint16_t m_usMaxTQuantity;
    uint16_t m_usTGrowBy;
    uint16_t m_usWantTextureSets;
    bool m_bWantNormals;
    bool m_bWantColors;
};
