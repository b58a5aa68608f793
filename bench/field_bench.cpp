// The field quadtree against a brute-force scan: ground queries (TestDown) and camera
// segments (TestSegment) on a generated terrain of about 100,000 collision triangles, against a
// scan of the same triangles with the same filters and the same ray test. Both must give the
// same answer for every query.

#include "bench/bench_pairs.h"
#include "client/graphics/KvFieldQuadTree.h"
#include "client/graphics/KvRenderContext.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/system/NiEngine.h"

#include <d3dx9mesh.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int kQuads = 158; // 2 x 158 x 158 = 49,928 triangles a shape, two shapes
constexpr float kCell = 100.0f;
constexpr int kQueries = 2000;

float Height(float x, float y)
{
    return 200.0f * std::sin(x * 0.0007f) * std::cos(y * 0.0011f) + 50.0f * std::sin(x * 0.01f + y * 0.013f);
}

NiTriShapePtr TerrainShape(float fX0, float fY0)
{
    std::vector<NiPoint3> kVertices;
    for (int j = 0; j <= kQuads; ++j)
        for (int i = 0; i <= kQuads; ++i) {
            float x = fX0 + i * kCell, y = fY0 + j * kCell;
            kVertices.push_back(NiPoint3(x, y, Height(x, y)));
        }
    std::vector<uint16_t> kIndices;
    for (int j = 0; j < kQuads; ++j)
        for (int i = 0; i < kQuads; ++i) {
            uint16_t a = static_cast<uint16_t>(j * (kQuads + 1) + i), b = static_cast<uint16_t>(a + 1);
            uint16_t c = static_cast<uint16_t>(a + kQuads + 1), d = static_cast<uint16_t>(c + 1);
            kIndices.insert(kIndices.end(), {a, b, d, a, d, c});
        }
    NiPoint3* pkVertex = NiAllocGeometryArray<NiPoint3>(kVertices.size());
    std::copy(kVertices.begin(), kVertices.end(), pkVertex);
    uint16_t* pusList = NiAllocGeometryArray<uint16_t>(kIndices.size());
    std::copy(kIndices.begin(), kIndices.end(), pusList);
    NiTriShapeDataPtr spData =
        new NiTriShapeData(static_cast<uint16_t>(kVertices.size()), pkVertex, nullptr, nullptr, nullptr, 0,
                           NiGeometryData::NBT_METHOD_NONE, static_cast<uint16_t>(kIndices.size() / 3), pusList);
    spData->UpdateBound();
    NiTriShapePtr spShape = new NiTriShape(spData);
    spShape->Update(0.0f);
    return spShape;
}

struct Query
{
    bool bDown;
    NiPoint3 kStart, kVector;
};

struct Field
{
    KvRenderContext kContext;
    std::vector<KvFieldTriangle> kTriangles;
    std::vector<Query> kQueries;

    static Field& Get()
    {
        static Field s_kField;
        return s_kField;
    }

private:
    Field()
    {
        float fSpan = kQuads * kCell;
        NiNodePtr spRoot = new NiNode;
        NiTriShapePtr aspShapes[2] = {TerrainShape(-fSpan, -fSpan * 0.5f), TerrainShape(0.0f, -fSpan * 0.5f)};
        for (NiTriShapePtr& spShape : aspShapes)
            spRoot->AttachChild(spShape);
        spRoot->Update(0.0f);
        kContext.SetField(spRoot);
        for (NiTriShapePtr& spShape : aspShapes) {
            kContext.GetQuadTree()->AddGeometry(spShape, 2);
            const NiPoint3* pkVertex = spShape->GetVertices();
            for (unsigned int t = 0; t < spShape->GetTriangleCount(); ++t) {
                uint16_t a, b, c;
                spShape->GetTriangleIndices(t, a, b, c);
                kTriangles.emplace_back(pkVertex[a], pkVertex[b], pkVertex[c], 2);
            }
        }
        std::mt19937 kRandom(42);
        std::uniform_real_distribution<float> kX(-fSpan * 0.95f, fSpan * 0.95f), kY(-fSpan * 0.45f, fSpan * 0.45f);
        std::uniform_real_distribution<float> kAngle(0.0f, 6.2831853f);
        for (int i = 0; i < kQueries; ++i) {
            NiPoint3 kAt(kX(kRandom), kY(kRandom), 0.0f);
            if (i % 2 == 0) {
                kQueries.push_back({true, NiPoint3(kAt.x, kAt.y, 1000.0f), NiPoint3(0, 0, -3000.0f)});
            } else {
                // A camera 600 behind and 400 above a point on the ground, looking at it.
                float fA = kAngle(kRandom);
                NiPoint3 kTarget(kAt.x, kAt.y, Height(kAt.x, kAt.y));
                NiPoint3 kEye = kTarget + NiPoint3(600.0f * std::cos(fA), 600.0f * std::sin(fA), 400.0f);
                kQueries.push_back({false, kTarget + NiPoint3(0, 0, 100.0f), kEye - kTarget});
            }
        }
    }
};

const D3DXVECTOR3* V(const NiPoint3& kPoint)
{
    return reinterpret_cast<const D3DXVECTOR3*>(&kPoint);
}

// The scan: every triangle with the quadtree's filters and ray test.
bool Scan(const Query& kQuery, NiPoint3& kPoint)
{
    float fLength = kQuery.kVector.Length();
    float fBest = 10000000.0f;
    bool bHit = false;
    for (const KvFieldTriangle& kT : Field::Get().kTriangles) {
        if (!(kT.m_iMask & 2))
            continue;
        if (kQuery.bDown) {
            if (kT.m_kNormal.z <= 0.0f || std::fabs(kQuery.kStart.x - kT.m_kCenter.x) > kT.m_fRadius ||
                std::fabs(kQuery.kStart.y - kT.m_kCenter.y) > kT.m_fRadius)
                continue;
        } else if (kT.m_kNormal.Dot(kQuery.kVector) >= 0.0f ||
                   !D3DXSphereBoundProbe(V(kT.m_kCenter), kT.m_fRadius, V(kQuery.kStart), V(kQuery.kVector))) {
            continue;
        }
        float fU, fV, fT;
        if (!D3DXIntersectTri(V(kT.m_akRayVertex[0]), V(kT.m_akRayVertex[1]), V(kT.m_akRayVertex[2]),
                              V(kQuery.kStart), V(kQuery.kVector), &fU, &fV, &fT))
            continue;
        float fDistance = fT * fLength;
        if (fDistance <= fLength && fDistance < fBest) {
            fBest = fDistance;
            kPoint = kQuery.kStart + kQuery.kVector * fT;
            bHit = true;
        }
    }
    return bHit;
}

bool Tree(const Query& kQuery, NiPoint3& kPoint)
{
    NiPoint3 kNormal;
    KvFieldQuadTree* pkTree = Field::Get().kContext.GetQuadTree();
    return kQuery.bDown ? pkTree->TestDown(kQuery.kStart, kQuery.kVector, 2, kPoint, kNormal)
                        : pkTree->TestSegment(kQuery.kStart, kQuery.kVector, 2, kPoint, kNormal);
}

bool Agree()
{
    int iHits = 0;
    for (const Query& kQuery : Field::Get().kQueries) {
        NiPoint3 kA, kB;
        bool bA = Tree(kQuery, kA), bB = Scan(kQuery, kB);
        if (bA != bB || (bA && (kA - kB).Length() > 1e-3f))
            return false;
        iHits += bA;
    }
    std::printf("field: %zu triangles, %d queries, %d hits\n", Field::Get().kTriangles.size(), kQueries, iHits);
    return iHits > kQueries / 2;
}

void BM_FieldQueries_QuadTree(benchmark::State& state)
{
    for (auto _ : state)
        for (const Query& kQuery : Field::Get().kQueries) {
            NiPoint3 kPoint;
            benchmark::DoNotOptimize(Tree(kQuery, kPoint));
        }
}

void BM_FieldQueries_Scan(benchmark::State& state)
{
    for (auto _ : state)
        for (const Query& kQuery : Field::Get().kQueries) {
            NiPoint3 kPoint;
            benchmark::DoNotOptimize(Scan(kQuery, kPoint));
        }
}

BENCHMARK(BM_FieldQueries_QuadTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldQueries_Scan)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    NiEngineStartup();
    if (!Agree()) {
        std::fprintf(stderr, "field: the quadtree and the scan disagree on a query\n");
        return 1;
    }
    bench::Ratios ratios;
    ratios.Add("field quadtree, ground and camera rays on 100,000 triangles / scan", "BM_FieldQueries_QuadTree",
               {"BM_FieldQueries_Scan"}, 100.0);
    return bench::Run(argc, argv, ratios);
}
