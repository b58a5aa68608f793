// Vertex declarations: the entry grid, the device declaration with its offsets and strides,
// packing through the converter table, and the converters themselves.

#include "tests/support/DX9RendererFixture.h"

#include "engine/dx9/NiD3DShaderDeclaration.h"
#include "engine/dx9/NiD3DVertexConverters.h"
#include "engine/dx9/NiDX9GeometryBufferSet.h"
#include "engine/dx9/NiDX9VertexBufferManager.h"
#include "engine/scene/NiSkinPartition.h"
#include "engine/scene/NiTriShapeData.h"

#include <cstring>

namespace talveri::test {
namespace {

template <class T> std::vector<T> Read(const std::vector<unsigned char>& kBytes, size_t stOffset, size_t stCount)
{
    std::vector<T> kOut(stCount);
    memcpy(kOut.data(), kBytes.data() + stOffset, stCount * sizeof(T));
    return kOut;
}

TEST(NiD3DVertexConvertersTest, ConverterTable)
{
    NiD3DVertexConverters::Initialize();
    const float afPositions[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const float afColor[] = {1.0f, 0.5f, 0.0f, 1.0f};
    const unsigned char aucBytes[] = {10, 20, 30, 40, 50, 60};
    const int16_t asShorts[] = {32767, 0};
    const uint16_t ausColor16[] = {0x1234, 0x5678, 0x9ABC, 0xDEF0};
    const float afNegative[] = {-3.7f, 2.9f, 0.0f, 0.0f};
    const uint16_t ausMap[] = {2, 0};
    const uint16_t ausFirstTwice[] = {0, 0};
    struct Case
    {
        const char* pcName;
        unsigned int uiType, uiInput;
        const void* pvSource;
        unsigned int uiSourceSize;
        const uint16_t* pusIndices;
        std::vector<unsigned char> kExpected; // both vertices, element after element
    };
    auto Bytes = [](std::initializer_list<float> kValues) {
        std::vector<unsigned char> kOut(kValues.size() * 4);
        memcpy(kOut.data(), std::data(kValues), kOut.size());
        return kOut;
    };
    auto Words = [](std::initializer_list<uint32_t> kValues) {
        std::vector<unsigned char> kOut(kValues.size() * 4);
        memcpy(kOut.data(), std::data(kValues), kOut.size());
        return kOut;
    };
    const Case akCases[] = {
        // Three floats into FLOAT4 gathered through the vertex map: x, y, z, 0.
        {"float3 to float4", 3, 3, afPositions, 12, ausMap, Bytes({7, 8, 9, 0, 1, 2, 3, 0})},
        // More components than the row takes: the first ones.
        {"float3 to float1", 0, 3, afPositions, 12, nullptr, Bytes({1, 4})},
        // No source: zeros.
        {"null float", 1, 2, nullptr, 8, nullptr, Bytes({0, 0, 0, 0})},
        // Colour floats packed A R G B; one colour read twice through the map.
        {"colour", 4, 4, afColor, 16, ausFirstTwice, Words({0xFFFF8000, 0xFFFF8000})},
        // A missing colour array is opaque white.
        {"null colour", 4, 4, nullptr, 16, nullptr, Words({0xFFFFFFFF, 0xFFFFFFFF})},
        // Four 16-bit components: their high bytes, the fourth as alpha.
        {"colour from 16-bit", 4, 16, ausColor16, 8, ausFirstTwice, Words({0xDE12569A, 0xDE12569A})},
        // Bytes into a colour follow the index list too.
        {"colour from bytes", 4, 26, aucBytes, 2, ausMap, Words({0x3C32, 0x140A})},
        // Two unsigned bytes into UBYTE4: the bytes, then zeros.
        {"ubyte4 from bytes", 5, 26, aucBytes, 2, nullptr, {10, 20, 0, 0, 30, 40, 0, 0}},
        // Floats truncated toward zero into SHORT2.
        {"short2 from floats", 6, 2, afNegative, 8, nullptr, {0xFD, 0xFF, 0x02, 0x00, 0, 0, 0, 0}},
        // Unsigned bytes into FLOAT1: value / 255.
        {"float1 from bytes", 0, 25, aucBytes, 1, nullptr, Bytes({10 / 255.0f, 20 / 255.0f})},
        // Signed 16-bit into FLOAT1: value / 32767 - 1.
        {"float1 from shorts", 0, 13, asShorts, 2, nullptr, Bytes({0.0f, -1.0f})},
    };
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.pcName);
        NiD3DConvertRecord kRecord;
        kRecord.m_uiType = c.uiType;
        kRecord.m_uiInputType = c.uiInput;
        kRecord.m_usVertices = 2;
        kRecord.m_pusIndices = c.pusIndices;
        kRecord.m_pvSource = c.pvSource;
        kRecord.m_uiSourceSize = kRecord.m_uiSourceStride = c.uiSourceSize;
        kRecord.m_uiOutputSize = NiD3DVertexConverters::GetTypeSize(c.uiType);
        kRecord.m_uiDestStride = kRecord.m_uiOutputSize;
        std::vector<unsigned char> kOut(c.kExpected.size(), 0xEE);
        kRecord.m_pvDest = kOut.data();
        EXPECT_EQ(NiD3DVertexConverters::Convert(kRecord), c.kExpected.size());
        EXPECT_EQ(kOut, c.kExpected);
    }
    // Empty cells: the normalised types, column 0 and columns past the table.
    EXPECT_EQ(NiD3DVertexConverters::GetConverter(D3DDECLTYPE_SHORT2N, 2), nullptr);
    EXPECT_EQ(NiD3DVertexConverters::GetConverter(D3DDECLTYPE_FLOAT3, 0), nullptr);
    EXPECT_EQ(NiD3DVertexConverters::GetConverter(D3DDECLTYPE_FLOAT3, 33), nullptr);
    EXPECT_EQ(NiD3DVertexConverters::GetConverter(17, 3), nullptr);
    EXPECT_EQ(NiD3DVertexConverters::GetConverter(D3DDECLTYPE_UBYTE4, 29), nullptr);
}

class NiD3DShaderDeclarationTest : public DX9RendererFixture
{
protected:
    void SetUp() override
    {
        DX9RendererFixture::SetUp();
        ASSERT_NE(CreateWindowed(), nullptr);
        sim::ClearLog();
    }

    // Three vertices with positions, normals, colours and one texture set.
    static NiTriShapeData* MakeData()
    {
        NiPoint3* pkVertex = NiAllocGeometryArray<NiPoint3>(3);
        NiPoint3* pkNormal = NiAllocGeometryArray<NiPoint3>(3);
        NiColorA* pkColor = NiAllocGeometryArray<NiColorA>(3);
        NiPoint2* pkTexture = NiAllocGeometryArray<NiPoint2>(3);
        for (int i = 0; i < 3; ++i) {
            pkVertex[i] = NiPoint3(float(i), float(10 + i), float(20 + i));
            pkNormal[i] = NiPoint3(0, 0, 1);
            pkColor[i] = NiColorA(1.0f, 0.0f, 0.0f, 1.0f);
            pkTexture[i] = NiPoint2(0.5f * i, 1.0f);
        }
        return new NiTriShapeData(3, pkVertex, pkNormal, pkColor, pkTexture, 1, NiGeometryData::NBT_METHOD_NONE, 0,
                                  nullptr);
    }
};

TEST_F(NiD3DShaderDeclarationTest, ElementsOffsetsAndStrides)
{
    NiD3DShaderDeclarationPtr spDecl = NiD3DShaderDeclaration::Create(m_spRenderer, 4, 2);
    ASSERT_NE(spDecl, nullptr);
    // Nothing in use: no declaration, stride 0.
    EXPECT_EQ(spDecl->GetD3DDeclaration(), nullptr);
    EXPECT_EQ(spDecl->GetVertexStride(0), 0u);
    EXPECT_EQ(sim::CallCount(sim::Method::CreateVertexDeclaration), 0u);

    ASSERT_TRUE(spDecl->SetEntry(0, 0, NiShaderDeclaration::SHADERPARAM_NI_POSITION, D3DDECLTYPE_FLOAT3));
    ASSERT_TRUE(spDecl->SetEntry(1, 0, NiShaderDeclaration::SHADERPARAM_NI_COLOR, D3DDECLTYPE_D3DCOLOR));
    // Blend weights are always three floats.
    ASSERT_TRUE(spDecl->SetEntry(0, 0, NiShaderDeclaration::SHADERPARAM_NI_BLENDWEIGHT, D3DDECLTYPE_FLOAT4, 1));
    EXPECT_EQ(spDecl->GetEntry(1, 0)->m_uiType, static_cast<unsigned int>(D3DDECLTYPE_FLOAT3));

    IDirect3DVertexDeclaration9* pkDecl = spDecl->GetD3DDeclaration();
    ASSERT_NE(pkDecl, nullptr);
    EXPECT_EQ(spDecl->GetVertexStride(0), 16u);
    EXPECT_EQ(spDecl->GetVertexStride(1), 12u);
    EXPECT_EQ(spDecl->GetEntry(0, 1)->m_uiOffset, 12u);
    ASSERT_EQ(spDecl->GetElementCount(), 4u);
    const D3DVERTEXELEMENT9 akExpected[4] = {
        {0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
        {0, 12, D3DDECLTYPE_D3DCOLOR, 0, D3DDECLUSAGE_COLOR, 0},
        {1, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_BLENDWEIGHT, 0},
        {0xFF, 0, D3DDECLTYPE_UNUSED, 0, 0, 0},
    };
    EXPECT_EQ(0, memcmp(spDecl->GetElements(), akExpected, sizeof(akExpected)));
    EXPECT_EQ(sim::CallCount(sim::Method::CreateVertexDeclaration), 1u);

    // The same values again keep the declaration; a change makes a new one.
    ASSERT_TRUE(spDecl->SetEntry(0, 0, NiShaderDeclaration::SHADERPARAM_NI_POSITION, D3DDECLTYPE_FLOAT3));
    EXPECT_EQ(spDecl->GetD3DDeclaration(), pkDecl);
    EXPECT_EQ(sim::CallCount(sim::Method::CreateVertexDeclaration), 1u);
    ASSERT_TRUE(spDecl->RemoveEntry(1, 0));
    EXPECT_EQ(spDecl->GetVertexStride(0), 12u);
    EXPECT_EQ(sim::CallCount(sim::Method::CreateVertexDeclaration), 2u);

    // Failed creation: no declaration, the strides are still computed.
    sim::InjectFault({sim::Method::CreateVertexDeclaration, 0, 1, E_FAIL, nullptr});
    ASSERT_TRUE(spDecl->ClearStream(1));
    EXPECT_EQ(spDecl->GetD3DDeclaration(), nullptr);
    // A stream no longer in use keeps the stride it had.
    EXPECT_EQ(spDecl->GetVertexStride(1), 12u);
    EXPECT_NE(spDecl->GetD3DDeclaration(), nullptr);

    // More streams than the device has.
    EXPECT_EQ(NiD3DShaderDeclaration::Create(m_spRenderer, 1, m_spRenderer->GetMaxStreams() + 1), nullptr);
}

TEST_F(NiD3DShaderDeclarationTest, EntryValuesStayInsideTheTables)
{
    NiD3DShaderDeclarationPtr spDecl = NiD3DShaderDeclaration::Create(m_spRenderer, 2, 1);
    ASSERT_NE(spDecl, nullptr);
    struct Case
    {
        const char* pcName;
        unsigned int uiStream, uiEntry, uiType, uiUsage, uiMethod;
        bool bAccepted;
    };
    const Case akCases[] = {
        {"type 17 is the unused type", 0, 0, 17, 0, 0, true},
        {"type 18", 0, 0, 18, 0, 0, false},
        {"type 0xFFFFFFFF from a file", 0, 0, 0xFFFFFFFFu, 0, 0, false},
        {"usage 13", 0, 0, 2, 13, 0, true},
        {"usage 14", 0, 0, 2, 14, 0, false},
        {"method 7", 0, 0, 2, 0, 7, false},
        {"entry past the stream", 0, 2, 2, 0, 0, false},
        {"stream past the grid", 1, 0, 2, 0, 0, false},
    };
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.pcName);
        spDecl->ClearStream(0);
        EXPECT_EQ(spDecl->SetEntry(c.uiStream, c.uiEntry, 0, 0, c.uiType, c.uiUsage, 0, c.uiMethod), c.bAccepted);
        if (!c.bAccepted && c.uiStream == 0 && c.uiEntry == 0) {
            EXPECT_FALSE(spDecl->GetEntry(0, 0)->InUse());
        }
    }
    // The short form knows parameters 0 to 14 only.
    EXPECT_FALSE(spDecl->SetEntry(0, 0, 15, D3DDECLTYPE_FLOAT3));
    EXPECT_TRUE(spDecl->SetEntry(0, 0, NiShaderDeclaration::SHADERPARAM_NI_TEXCOORD0 + 3, D3DDECLTYPE_FLOAT2));
    EXPECT_EQ(spDecl->GetEntry(0, 0)->m_uiUsage, static_cast<unsigned int>(D3DDECLUSAGE_TEXCOORD));
    EXPECT_EQ(spDecl->GetEntry(0, 0)->m_uiUsageIndex, 3u);
}

TEST_F(NiD3DShaderDeclarationTest, PackingThroughThePartitionMap)
{
    NiD3DShaderDeclarationPtr spDecl = NiD3DShaderDeclaration::Create(m_spRenderer, 6, 1);
    ASSERT_NE(spDecl, nullptr);
    using D = NiShaderDeclaration;
    spDecl->SetEntry(0, 0, D::SHADERPARAM_NI_POSITION, D3DDECLTYPE_FLOAT4);     // 16 bytes at 0
    spDecl->SetEntry(1, 0, D::SHADERPARAM_NI_COLOR, D3DDECLTYPE_D3DCOLOR);      // 4 at 16
    spDecl->SetEntry(2, 0, D::SHADERPARAM_NI_TANGENT, D3DDECLTYPE_FLOAT3);      // 12 at 20
    spDecl->SetEntry(3, 0, D::SHADERPARAM_NI_TEXCOORD0 + 1, D3DDECLTYPE_FLOAT2); // 8 at 32
    spDecl->SetEntry(4, 0, D::SHADERPARAM_NI_BLENDINDICES, D3DDECLTYPE_UBYTE4); // 4 at 40
    spDecl->SetEntry(5, 0, D::SHADERPARAM_NI_TEXCOORD0, D3DDECLTYPE_FLOAT2);     // 8 at 44
    ASSERT_EQ(spDecl->GetVertexStride(0), 52u);

    NiRefHandle<NiTriShapeData> spData = MakeData();
    NiSkinPartition::Partition kPart;
    kPart.m_usVertices = 2;
    kPart.m_usBonesPerVertex = 2;
    uint16_t* ausMap = kPart.m_pusVertexMap = NiAllocGeometryArray<uint16_t>(2);
    ausMap[0] = 2;
    ausMap[1] = 0;
    kPart.m_pucBonePalette = NiAllocGeometryArray<uint8_t>(4);
    for (uint8_t i = 0; i < 4; ++i)
        kPart.m_pucBonePalette[i] = static_cast<uint8_t>(i + 1);

    std::vector<unsigned char> kTarget(2 * 52, 0xEE);
    NiDX9StreamBuffer kStream;
    ASSERT_EQ(spDecl->PackUntransformedVB(spData, nullptr, &kPart, 0xFF, &kStream, 0, kTarget.data()), &kStream);
    // Vertex 0 is the data's vertex 2, vertex 1 its vertex 0.
    EXPECT_EQ(Read<float>(kTarget, 0, 4), (std::vector<float>{2, 12, 22, 0}));
    EXPECT_EQ(Read<float>(kTarget, 52, 4), (std::vector<float>{0, 10, 20, 0}));
    EXPECT_EQ(Read<uint32_t>(kTarget, 16, 1)[0], 0xFFFF0000u);
    // No tangents in the data and no second texture set: zeros, nothing read past the arrays.
    EXPECT_EQ(Read<float>(kTarget, 20, 3), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(Read<float>(kTarget, 32, 2), (std::vector<float>{0, 0}));
    // Bone indices per partition vertex, in order.
    EXPECT_EQ(Read<uint8_t>(kTarget, 40, 4), (std::vector<uint8_t>{1, 2, 0, 0}));
    EXPECT_EQ(Read<uint8_t>(kTarget, 92, 4), (std::vector<uint8_t>{3, 4, 0, 0}));
    EXPECT_EQ(Read<float>(kTarget, 44, 2), (std::vector<float>{1.0f, 1.0f}));

    // Refresh flags 4: colours and partition data only.
    std::vector<unsigned char> kColoursOnly(2 * 52, 0xEE);
    ASSERT_NE(spDecl->PackUntransformedVB(spData, nullptr, &kPart, 4, &kStream, 0, kColoursOnly.data()), nullptr);
    EXPECT_EQ(Read<uint32_t>(kColoursOnly, 0, 1)[0], 0xEEEEEEEEu);
    EXPECT_EQ(Read<uint32_t>(kColoursOnly, 16, 1)[0], 0xFFFF0000u);
    EXPECT_EQ(Read<uint8_t>(kColoursOnly, 40, 1)[0], 1u);
    EXPECT_EQ(Read<uint32_t>(kColoursOnly, 44, 1)[0], 0xEEEEEEEEu);

    // A map entry past the data's vertices packs nothing.
    ausMap[0] = 3;
    EXPECT_EQ(spDecl->PackUntransformedVB(spData, nullptr, &kPart, 0xFF, &kStream, 0, kTarget.data()), nullptr);
}

// Makes stream buffers in the managed pool as the buffer groups would.
class StreamOwner : public NiDX9BufferSetOwner
{
public:
    explicit StreamOwner(NiDX9VertexBufferManager* pkManager) : m_pkManager(pkManager) {}
    NiDX9StreamBuffer* CreateStreamBuffer(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream) override
    {
        ++m_uiCreated;
        m_kStream.m_pkVB =
            m_pkManager->CreateVertexBuffer(pkSet->GetStride(uiStream) * 3, 0, 0, D3DPOOL_MANAGED, nullptr);
        return &m_kStream;
    }
    void ReleaseStreamBuffer(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream) override
    {
        if (m_kStream.m_pkVB)
            m_kStream.m_pkVB->Release();
        m_kStream.m_pkVB = nullptr;
        pkSet->SetStream(uiStream, nullptr);
    }
    NiDX9VertexBufferManager* m_pkManager;
    NiDX9StreamBuffer m_kStream;
    unsigned int m_uiCreated = 0;
};

TEST_F(NiD3DShaderDeclarationTest, StreamBuffersAreKeptUnlessVolatile)
{
    NiD3DShaderDeclarationPtr spDecl = NiD3DShaderDeclaration::Create(m_spRenderer, 1, 1);
    ASSERT_NE(spDecl, nullptr);
    spDecl->SetEntry(0, 0, NiShaderDeclaration::SHADERPARAM_NI_POSITION, D3DDECLTYPE_FLOAT3);
    NiRefHandle<NiTriShapeData> spData = MakeData();
    StreamOwner kOwner(m_spRenderer->GetVertexBufferManager());
    {
        NiDX9GeometryBufferSet kSet(&kOwner);
        kSet.SetStreamCount(1);
        spData->SetRendererData(&kSet);
        NiDX9StreamBuffer* pkStream = spDecl->PackUntransformedVB(spData, nullptr, nullptr, 1, nullptr, 0, nullptr);
        ASSERT_NE(pkStream, nullptr);
        EXPECT_EQ(kSet.GetDeclaration(), spDecl->GetD3DDeclaration());
        EXPECT_EQ(kSet.GetStride(0), 12u);
        EXPECT_EQ(Read<float>(sim::Bytes(pkStream->m_pkVB), 24, 3), (std::vector<float>{2, 12, 22}));
        // Reused while it fits...
        EXPECT_EQ(spDecl->PackUntransformedVB(spData, nullptr, nullptr, 1, pkStream, 0, nullptr), pkStream);
        EXPECT_EQ(kOwner.m_uiCreated, 1u);
        // ...and made anew for volatile data.
        spData->SetConsistency(NiGeometryData::VOLATILE);
        EXPECT_NE(spDecl->PackUntransformedVB(spData, nullptr, nullptr, 1, pkStream, 0, nullptr), nullptr);
        EXPECT_EQ(kOwner.m_uiCreated, 2u);
        spData->SetRendererData(nullptr);
    }
}

} // namespace
} // namespace talveri::test
