#pragma once
// The zone's collision triangles in a loose quadtree over the x-y plane (the world is z-up):
// each triangle lives in the deepest node whose square holds all three vertices, and the ray
// queries skip whole subtrees by a square test and a box probe.

#include "engine/system/NiMemory.h"
#include "engine/system/NiPoint3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class NiTriBasedGeom;

class KvFieldTriangle : public NiMemObject
{
public:
    KvFieldTriangle(const NiPoint3& kA, const NiPoint3& kB, const NiPoint3& kC, int iMask);

    NiPoint3 m_akVertex[3];
    // The same vertices again, for the ray tests.
    NiPoint3 m_akRayVertex[3];
    NiPoint3 m_kCenter;
    NiPoint3 m_kNormal;
    float m_fRadius;
    // 2 ground and picking, 8 camera.
    int m_iMask;
};

class KvFieldQuadTree : public NiMemObject
{
public:
    // Builds the node and, while the size is above the minimum and the depth at most 6, its
    // four children.
    KvFieldQuadTree(float fX, float fY, float fZ, float fSize, float fFactor, float fMinimum, int iDepth = 0,
                    KvFieldQuadTree* pkParent = nullptr);
    virtual ~KvFieldQuadTree();
    KvFieldQuadTree(const KvFieldQuadTree&) = delete;
    KvFieldQuadTree& operator=(const KvFieldQuadTree&) = delete;

    // Every triangle of the shape, in world space, inserted from this node.
    bool AddGeometry(NiTriBasedGeom* pkShape, int iMask);
    // False when the triangle lies outside this (non-root) node's square; the tree owns it
    // otherwise.
    bool Insert(KvFieldTriangle* pkTriangle);

    // The nearest front-facing triangle along the segment start -> start + vector.
    bool TestSegment(const NiPoint3& kStart, const NiPoint3& kVector, int iMask, NiPoint3& kPoint, NiPoint3& kNormal);
    // The nearest upward-facing triangle under the start along the vector.
    bool TestDown(const NiPoint3& kStart, const NiPoint3& kVector, int iMask, NiPoint3& kPoint, NiPoint3& kNormal);
    // One debugger line per layer.
    void DumpStats();

    int GetDepth() const { return m_iDepth; }
    KvFieldQuadTree* GetParent() const { return m_pkParent; }
    KvFieldQuadTree* GetChild(int i) const { return m_apkChildren[i]; }
    const NiPoint3& GetCenter() const { return m_kCenter; }
    float GetHalfSize() const { return m_fHalfSize; }
    const NiPoint3& GetBoxMin() const { return m_kBoxMin; }
    const NiPoint3& GetBoxMax() const { return m_kBoxMax; }
    const std::vector<KvFieldTriangle*>& GetTriangles() const { return m_kTriangles; }

private:
    // What the queries' filters read of a triangle, kept beside the node's list so that the
    // filters walk one packed array instead of following every triangle pointer.
    struct TriangleFilter
    {
        NiPoint3 kCenter;
        float fRadius;
        NiPoint3 kNormal;
        int iMask;
    };

    // Calls fnTest(i, bTakeEqual) for every filter i whose sphere may reach the x-y bounds (a
    // sphere farther out than its radius, with room for rounding, cannot pass the queries'
    // filters); fnTest answers whether it took the hit. Without bins, or when bInOrder, every
    // filter comes in insertion order; otherwise bTakeEqual says that a hit as near as the best
    // wins, so that the first of the nearest in insertion order still wins. With padRay (start
    // x, y and vector x, y) the sphere must also reach the ray: a row of bins is scanned only
    // where the ray passes it.
    template <typename Test>
    void ForCandidates(const double (&adLow)[2], const double (&adHigh)[2], const double* padRay, bool bInOrder,
                       const Test& fnTest);
    // The bins over the node's square, made when a query first meets the node after an insert.
    void BuildBins();
    int BinOf(int iAxis, double dValue) const;

    // A child's square and box, kept in the parent so that a query decides which children to
    // enter without reading them, and the extent of the sphere centres below the child.
    struct ChildSquare
    {
        NiPoint3 kCenter;
        float fHalfSize;
        NiPoint3 kBoxMin;
        NiPoint3 kBoxMax;
        float afCentreLow[2];
        float afCentreHigh[2];
        float fRadius;   // the largest radius below the child
        float fAbs;      // the largest |x| or |y| of a centre below the child
        bool bHolds;     // a triangle lies below the child
        bool bUnbounded; // a centre or radius below the child is not finite

        void Include(const NiPoint3& kCentre, float fTriangleRadius);
        // False when no sphere below the child can reach the x-y bounds (finite bounds only).
        bool MayReach(const double (&adLow)[2], const double (&adHigh)[2]) const;
    };

    bool ContainsXY(float fX, float fY) const;
    bool Holds(const KvFieldTriangle* pkTriangle) const;
    void Keep(KvFieldTriangle* pkTriangle);

    int m_iDepth;
    KvFieldQuadTree* m_pkParent;
    KvFieldQuadTree* m_apkChildren[4];
    ChildSquare m_akChildSquare[4];
    NiPoint3 m_kCenter;
    float m_fHalfSize;
    NiPoint3 m_kBoxMin;
    NiPoint3 m_kBoxMax;
    std::vector<KvFieldTriangle*> m_kTriangles;
    std::vector<TriangleFilter> m_kFilters; // one per triangle, in the same order
    // Filter indices grouped by the bin of the sphere centre (row-major, each bin in insertion
    // order), and the triangles too large for a bin, which every query tests.
    std::vector<uint32_t> m_kBinned;
    std::vector<uint32_t> m_kBinStart;
    std::vector<uint32_t> m_kUnbinned;
    int m_iBins = 0; // per axis; 0 without bins
    double m_adBinOrigin[2] = {0.0, 0.0};
    double m_dBinScale = 0.0;
    float m_fBinnedRadius = 0.0f;
    float m_fBinnedAbs = 0.0f; // the largest |x| or |y| of a binned centre
    bool m_bBinsStale = false;
    std::vector<KvFieldQuadTree*> m_kStack;
};
