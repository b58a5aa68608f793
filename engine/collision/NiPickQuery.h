#pragma once
// A ray cast into a scene subtree: the objects whose bounds or triangles the ray meets, each
// with the hit point and its distance along the ray, optionally with texture coordinate,
// normal and colour. Pick clears (unless appending), runs the ray traversal (NiRayPick) and
// orders the results.

#include "engine/scene/NiAVObject.h"
#include "engine/system/NiArray.h"
#include "engine/system/NiColor.h"
#include "engine/system/NiPoint2.h"

class NiPickResult : public NiMemObject
{
public:
    explicit NiPickResult(NiAVObject* pkObject);
    ~NiPickResult();
    NiPickResult(const NiPickResult&) = delete;
    NiPickResult& operator=(const NiPickResult&) = delete;

    NiAVObjectPtr m_spObject;
    NiAVObjectPtr m_spProxyObject;
    NiPoint3 m_kIntersect;
    float m_fDistance;
    uint16_t m_usTriangleIndex;
    uint16_t m_ausVertexIndex[3];
    NiPoint2 m_kTexture;
    NiPoint3 m_kNormal;
    NiColorA m_kColor;
};

class NiPickQuery : public NiMemObject
{
public:
    enum PickMode : uint32_t
    {
        PICK_ALL = 0,
        PICK_FIRST = 1
    };
    enum SortMode : uint32_t
    {
        SORT_BY_DISTANCE = 0,
        SORT_NONE = 1
    };
    enum IntersectMode : uint32_t
    {
        TEST_BOUNDS = 0,
        TEST_TRIANGLES = 1
    };
    enum Coordinates : uint32_t
    {
        MODEL_SPACE = 0,
        WORLD_SPACE = 1
    };

    NiPickQuery();
    ~NiPickQuery();
    NiPickQuery(const NiPickQuery&) = delete;
    NiPickQuery& operator=(const NiPickQuery&) = delete;

    void SetRoot(NiAVObject* pkRoot) { m_spRootObject = pkRoot; }
    NiAVObject* GetRoot() const { return m_spRootObject; }

    // True when the ray hit something below the root; the results are then in m_kResults,
    // slots 0 to the non-null count filled.
    bool Pick(const NiPoint3& kOrigin, const NiPoint3& kDirection, bool bAppend);
    void ClearResults();

    unsigned int GetResultCount() const { return static_cast<unsigned int>(m_kResults.GetEffectiveSize()); }
    NiPickResult* GetResult(unsigned int uiIndex) const { return m_kResults.GetAt(uiIndex); }
    // Takes the record over into the first empty slot and makes it the last result; false
    // (and the record deleted) when no storage can be had.
    bool AddResult(NiPickResult* pkResult);
    // With PICK_FIRST and SORT_NONE the walk ends at the first result.
    bool StopsAtFirstResult() const
    {
        return m_ePickMode == PICK_FIRST && m_eSortMode == SORT_NONE && GetResultCount() > 0;
    }

    uint32_t m_ePickMode;
    uint32_t m_eSortMode;
    uint32_t m_eIntersectMode;
    uint32_t m_eCoordinates;
    bool m_bFrontFacesOnly;
    bool m_bSkipAppCulled;
    NiAVObjectPtr m_spRootObject;
    NiArray<NiPickResult*> m_kResults;
    NiPickResult* m_pkLastResult;
    bool m_bWantTexCoords;
    bool m_bWantNormal;
    bool m_bWantSmoothNormal;
    bool m_bWantColor;
};
