// The vertex buffer manager: layouts, packing geometry, skin partitions and screen quads
// through the staging buffer, buffer reuse and the weights check.

#include "tests/support/DX9RendererFixture.h"

#include "engine/dx9/NiDX9VertexBufferManager.h"
#include "engine/scene/NiSkinPartition.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/system/NiColor.h"
#include "engine/system/NiPoint2.h"
#include "engine/system/NiPoint3.h"

#include <cstring>

namespace talveri::test {
namespace {

// Makes managed vertex buffers of the set's stride for the vertex count it is told.
class TestOwner : public NiDX9BufferSetOwner
{
public:
    // Every buffer this owner makes holds the same number of vertices, so the count must cover the
    // largest vertex count a test packs through it. The manager is borrowed and has to outlive the
    // owner.
    TestOwner(NiDX9VertexBufferManager* pkManager, unsigned int uiVertices)
        : m_pkManager(pkManager), m_uiVertices(uiVertices)
    {
    }
    // Frees every stream ever made, including those the buffer set has since let go of. Both tests
    // that use an owner declare it before the set, so the set is destroyed first.
    ~TestOwner() override
    {
        for (NiDX9StreamBuffer* pkStream : m_kMade) {
            // A stream is recorded whether or not it got a vertex buffer, so the pointer is tested
            // before Release.
            if (pkStream->m_pkVB)
                pkStream->m_pkVB->Release();
            delete pkStream;
        }
    }
    NiDX9StreamBuffer* CreateStreamBuffer(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream) override
    {
        auto* pkStream = new NiDX9StreamBuffer;
        // Stride and FVF come from the set, so the packer must have stored the layout there before
        // it asks for a buffer. At stride 36 with two vertices the size is 72 bytes.
        pkStream->m_uiLockSize = pkSet->GetStride(uiStream) * m_uiVertices;
        pkStream->m_pkVB = m_pkManager->CreateVertexBuffer(pkStream->m_uiLockSize, D3DUSAGE_WRITEONLY, pkSet->GetFVF(),
                                                           D3DPOOL_MANAGED);
        // The caller gets a plain pointer; ownership stays in this list.
        m_kMade.push_back(pkStream);
        ++m_iCreated;
        return pkStream;
    }
    void ReleaseStreamBuffer(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream) override
    {
        // Only unhooks the stream from the set and frees nothing. A test can therefore still pass
        // or read a stream pointer after the set has moved on to another buffer.
        pkSet->SetStream(uiStream, nullptr);
    }

    NiDX9VertexBufferManager* m_pkManager;
    unsigned int m_uiVertices;
    // Lets a test tell reuse from creation: the count stands still when the packer keeps the
    // buffer it was given.
    int m_iCreated = 0;
    // Owning list, emptied only by the destructor.
    std::vector<NiDX9StreamBuffer*> m_kMade;
};

class NiDX9VertexBufferManagerTest : public DX9RendererFixture
{
protected:
    void SetUp() override
    {
        // The fixture's own set-up must come first, since CreateWindowed and the renderer build on
        // it. A fatal assertion in SetUp makes gtest skip the test body, so tests need not check
        // m_pkManager again.
        DX9RendererFixture::SetUp();
        ASSERT_NE(CreateWindowed(), nullptr);
        m_pkManager = m_spRenderer->GetVertexBufferManager();
        ASSERT_NE(m_pkManager, nullptr);
    }

    // Two vertices, with normals and colours as asked, no texture coordinates.
    NiRefHandle<NiTriShapeData> MakeData(bool bNormals, bool bColors)
    {
        // The arrays come from the engine's allocator because the geometry data takes them over;
        // nothing here frees them.
        NiPoint3* pkVertex = NiAllocGeometryArray<NiPoint3>(2);
        pkVertex[0] = NiPoint3(1, 2, 3);
        pkVertex[1] = NiPoint3(4, 5, 6);
        NiPoint3* pkNormal = nullptr;
        if (bNormals) {
            pkNormal = NiAllocGeometryArray<NiPoint3>(2);
            pkNormal[0] = NiPoint3(0, 0, 1);
            pkNormal[1] = NiPoint3(0, 1, 0);
        }
        NiColorA* pkColor = nullptr;
        if (bColors) {
            pkColor = NiAllocGeometryArray<NiColorA>(2);
            // Picked so that each channel can be recognised once packed as ARGB: 0.5 becomes 0x80,
            // giving 0xFFFF8000, and the second colour, with alpha 0 and full blue, gives
            // 0x000000FF.
            pkColor[0] = NiColorA(1.0f, 0.5f, 0.0f, 1.0f);
            pkColor[1] = NiColorA(0.0f, 0.0f, 1.0f, 0.0f);
        }
        // No triangles and no index list: packing is checked on the vertex arrays alone.
        return new NiTriShapeData(2, pkVertex, pkNormal, pkColor, nullptr, 0, NiGeometryData::NBT_METHOD_NONE, 0,
                                  nullptr);
    }

    // Belongs to the renderer; fetched anew for each test.
    NiDX9VertexBufferManager* m_pkManager = nullptr;
};

TEST_F(NiDX9VertexBufferManagerTest, GeometryLayoutAndPacking)
{
    NiRefHandle<NiTriShapeData> spData = MakeData(true, true);
    // Position, normal, colour, then one unwritten texture pair: 12 + 12 + 4 + 8.
    NiDX9VertexBufferManager::VertexLayout kLayout = NiDX9VertexBufferManager::ComputeVertexLayout(spData, nullptr);
    EXPECT_EQ(kLayout.m_uiFVF, static_cast<unsigned int>(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1));
    EXPECT_EQ(kLayout.m_uiStride, 36u);

    TestOwner kOwner(m_pkManager, 2);
    NiDX9GeometryBufferSet kSet(&kOwner);
    // PackGeometry is not handed the set. It finds it through the data's renderer data, so this
    // link must be in place before the call.
    spData->SetRendererData(&kSet);
    // No stream is passed, which forces the path through CreateStreamBuffer. The refresh flags are
    // 0 on purpose.
    NiDX9StreamBuffer* pkStream = m_pkManager->PackGeometry(spData, nullptr, 0, nullptr, nullptr);
    ASSERT_NE(pkStream, nullptr);
    EXPECT_EQ(kOwner.m_iCreated, 1);
    EXPECT_EQ(kSet.GetFVF(), kLayout.m_uiFVF);
    EXPECT_EQ(kSet.GetStride(0), 36u);
    // A new buffer gets every array, whatever the flags said.
    std::vector<BYTE> kBytes = sim::Bytes(pkStream->m_pkVB);
    ASSERT_EQ(kBytes.size(), 72u);
    float afFirst[6];
    // Position at offset 0 and normal at offset 12 are six floats in a row, 24 bytes.
    memcpy(afFirst, kBytes.data(), sizeof(afFirst));
    EXPECT_EQ((std::vector<float>(afFirst, afFirst + 6)), (std::vector<float>{1, 2, 3, 0, 0, 1}));
    unsigned int uiColor = 0;
    memcpy(&uiColor, kBytes.data() + 24, 4);
    EXPECT_EQ(uiColor, 0xFFFF8000u);
    // The second vertex starts one stride on, so its colour is at 36 + 24 = 60.
    memcpy(&uiColor, kBytes.data() + 36 + 24, 4);
    EXPECT_EQ(uiColor, 0x000000FFu);

    // The buffer fits: reused, and only the flagged array is written.
    spData->GetVertices()[0] = NiPoint3(7, 8, 9);
    // Both arrays change but only positions are flagged below. Had colours been written too, the
    // check after the call would read 0 instead of the old 0xFFFF8000.
    spData->GetColors()[0] = NiColorA(0, 0, 0, 0);
    EXPECT_EQ(
        m_pkManager->PackGeometry(spData, nullptr, NiDX9VertexBufferManager::REFRESH_POSITIONS, pkStream, nullptr),
        pkStream);
    EXPECT_EQ(kOwner.m_iCreated, 1);
    kBytes = sim::Bytes(pkStream->m_pkVB);
    memcpy(afFirst, kBytes.data(), 12);
    EXPECT_FLOAT_EQ(afFirst[0], 7.0f);
    memcpy(&uiColor, kBytes.data() + 24, 4);
    EXPECT_EQ(uiColor, 0xFFFF8000u);

    // Volatile data always gets a new buffer.
    spData->SetConsistency(NiGeometryData::VOLATILE);
    // Same flags and same stream as the reuse above, so the consistency setting alone accounts for
    // the second creation.
    m_pkManager->PackGeometry(spData, nullptr, NiDX9VertexBufferManager::REFRESH_POSITIONS, pkStream, nullptr);
    EXPECT_EQ(kOwner.m_iCreated, 2);
    // kSet lives on the stack and is destroyed before spData, so the data must not keep pointing
    // at it.
    spData->SetRendererData(nullptr);
}

TEST_F(NiDX9VertexBufferManagerTest, SkinPartitionWeights)
{
    NiRefHandle<NiTriShapeData> spData = MakeData(false, false);
    const struct
    {
        const char* name;
        unsigned int bones;
        // Holds 2 * bones values, all of vertex 0 first. They are indexed by partition vertex and
        // do not go through the vertex map.
        std::vector<float> weights; // per vertex, bones of them
        std::vector<float> written; // the three weight slots of vertex 0
        // Expected number of weight warnings over both pack calls of the case.
        size_t warnings;
    } cases[] = {
        // Two bones: only the first weight is written.
        {"two bones", 2, {0.25f, 0.75f, 0.5f, 0.5f}, {0.25f, 0.0f, 0.0f}, 0},
        // Three bones: all three.
        {"three bones", 3, {0.2f, 0.3f, 0.5f, 1.0f, 0.0f, 0.0f}, {0.2f, 0.3f, 0.5f}, 0},
        // Four weights summing to 0.999995 pass; 0.9999 is reported (vertex 1).
        {"sums", 4, {0.25f, 0.25f, 0.25f, 0.249995f, 0.25f, 0.25f, 0.25f, 0.2499f}, {0.25f, 0.25f, 0.25f}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NiSkinPartitionPtr spPartition = new NiSkinPartition;
        auto* pkParts = new NiSkinPartition::Partition[1];
        pkParts[0].m_usVertices = 2;
        pkParts[0].m_usBonesPerVertex = static_cast<uint16_t>(c.bones);
        pkParts[0].m_pusVertexMap = NiAllocGeometryArray<uint16_t>(2);
        // The map swaps the two vertices. A packer that ignored it would write position (1, 2, 3)
        // first instead of (4, 5, 6).
        pkParts[0].m_pusVertexMap[0] = 1;
        pkParts[0].m_pusVertexMap[1] = 0;
        pkParts[0].m_pfWeights = NiAllocGeometryArray<float>(c.weights.size());
        memcpy(pkParts[0].m_pfWeights, c.weights.data(), c.weights.size() * sizeof(float));
        spPartition->SetPartitions(1, pkParts);

        float afVertex[6] = {};
        // Drops texts left by the previous case, so the count below belongs to this one.
        ClearTexts();
        ASSERT_EQ(m_pkManager->PackSkinPartition(spData, nullptr, spPartition, 0, NiDX9VertexBufferManager::REFRESH_ALL,
                                                 nullptr, nullptr),
                  nullptr); // no buffer set and no target
        // Zero-filled, so a slot the packer leaves alone reads 0, as the two-bone case expects for
        // its second and third weight.
        std::vector<unsigned char> kTarget(2 * 32, 0);
        NiDX9StreamBuffer kDummy;
        // With caller memory given, the vertices land in kTarget, and kDummy needs no vertex
        // buffer of its own.
        ASSERT_NE(m_pkManager->PackSkinPartition(spData, nullptr, spPartition, 0, NiDX9VertexBufferManager::REFRESH_ALL,
                                                 &kDummy, kTarget.data()),
                  nullptr);
        // Three position floats followed by three weight slots, the first 24 bytes of vertex 0.
        memcpy(afVertex, kTarget.data(), sizeof(afVertex));
        // Vertex 0 of the partition is geometry vertex 1.
        EXPECT_EQ((std::vector<float>(afVertex, afVertex + 3)), (std::vector<float>{4, 5, 6}));
        EXPECT_EQ((std::vector<float>(afVertex + 3, afVertex + 6)), c.written);
        size_t stWarnings = 0;
        // rfind with position 0 can match only at the start, so this counts texts that begin with
        // the prefix.
        for (const std::string& kText : Texts())
            stWarnings += kText.rfind("ILLEGAL WEIGHTS! Vertex", 0) == 0 ? 1 : 0;
        EXPECT_EQ(stWarnings, c.warnings);
    }
}

TEST_F(NiDX9VertexBufferManagerTest, ScreenQuadsAndFrameStamp)
{
    TestOwner kOwner(m_pkManager, 4);
    NiDX9GeometryBufferSet kSet(&kOwner);
    // Two floats per vertex. The packer widens them to the four of XYZRHW: the second vertex (1,
    // 0) becomes (1, 0, 0, 1).
    const float afPositions[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    const float afTexCoords[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    const NiColorA akColors[4] = {NiColorA(1, 1, 1, 1), NiColorA(1, 0, 0, 1), NiColorA(0, 1, 0, 1),
                                  NiColorA(0, 0, 1, 1)};
    NiDX9StreamBuffer* pkStream =
        m_pkManager->PackScreenVertices(&kSet, 4, afPositions, akColors, afTexCoords, 0x7, nullptr, nullptr);
    ASSERT_NE(pkStream, nullptr);
    EXPECT_EQ(kSet.GetFVF(), static_cast<unsigned int>(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1));
    // Four position floats, a packed colour and one texture pair: 16 + 4 + 8.
    EXPECT_EQ(kSet.GetStride(0), 28u);
    std::vector<BYTE> kBytes = sim::Bytes(pkStream->m_pkVB);
    float afSecond[4];
    memcpy(afSecond, kBytes.data() + 28, sizeof(afSecond));
    EXPECT_EQ((std::vector<float>(afSecond, afSecond + 4)), (std::vector<float>{1, 0, 0, 1}));
    unsigned int uiColor = 0;
    // The colour follows the 16 position bytes of the second vertex; opaque red packs to
    // 0xFFFF0000.
    memcpy(&uiColor, kBytes.data() + 28 + 16, 4);
    EXPECT_EQ(uiColor, 0xFFFF0000u);

    // Compared relative to its value here, so the test does not depend on what the stamp starts
    // from. One full begin, end and present must advance it by exactly one.
    const unsigned int uiStamp = m_pkManager->GetFrameStamp();
    ASSERT_TRUE(m_spRenderer->BeginFrame());
    ASSERT_TRUE(m_spRenderer->EndFrame());
    ASSERT_TRUE(m_spRenderer->PresentFrame());
    EXPECT_EQ(m_pkManager->GetFrameStamp(), uiStamp + 1);
    EXPECT_NE(m_pkManager->FindRing(1, 2, D3DPOOL_DEFAULT), nullptr);
    // Asking twice with the same arguments must give the same ring, not a new one per call.
    EXPECT_EQ(m_pkManager->FindRing(1, 2, D3DPOOL_DEFAULT), m_pkManager->FindRing(1, 2, D3DPOOL_DEFAULT));
    // A pool the manager keeps no ring for yields null, so callers have to check the result.
    EXPECT_EQ(m_pkManager->FindRing(1, 2, static_cast<D3DPOOL>(3)), nullptr);
}

} // namespace
} // namespace talveri::test
