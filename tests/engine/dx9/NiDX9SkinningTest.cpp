// Skinned drawing by tier, the pixels of a skinned quad with a bone moved, bone matrices once per
// frame, a skin with a missing bone, precaching from a second thread, precached sets of one vertex
// buffer packed under one lock, and the vertex-buffer groups.

#include "tests/support/DX9RendererFixture.h"
#include "tests/support/SkinnedQuad.h"

#include "engine/dx9/NiDX9BufferGroup.h"
#include "engine/dx9/NiDX9VertexBufferManager.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiCullAndDraw.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiSkinData.h"
#include "engine/scene/NiSkinInstance.h"
#include "engine/scene/NiSkinPartition.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace talveri::test {
namespace {

NiTriShapeData* QuadData()
{
    auto* pkPoints = NiAllocGeometryArray<NiPoint3>(4);
    auto* pkNormals = NiAllocGeometryArray<NiPoint3>(4);
    for (unsigned int i = 0; i < 4; ++i) {
        pkPoints[i] = NiPoint3(static_cast<float>(i & 1), static_cast<float>(i >> 1), 0.0f);
        pkNormals[i] = NiPoint3(0.0f, 0.0f, 1.0f);
    }
    auto* pkTris = NiAllocGeometryArray<uint16_t>(6);
    const uint16_t ausTris[6] = {0, 1, 2, 2, 1, 3};
    memcpy(pkTris, ausTris, sizeof(ausTris));
    return new NiTriShapeData(4, pkPoints, pkNormals, nullptr, nullptr, 0, NiGeometryData::NBT_METHOD_NONE, 2, pkTris);
}

// A quad skinned to uiBones bones in one partition (two bones per vertex).
struct SkinnedQuad
{
    NiNodePtr spRoot = new NiNode;
    std::vector<NiNodePtr> kBones;
    NiRefHandle<NiTriShape> spShape;
    NiSkinInstancePtr spSkin;

    explicit SkinnedQuad(unsigned int uiBones)
    {
        auto* pkBoneData = new NiSkinData::BoneData[uiBones];
        std::vector<NiAVObject*> kBonePointers;
        for (unsigned int b = 0; b < uiBones; ++b) {
            NiNodePtr spBone = new NiNode;
            spBone->SetTranslate(static_cast<float>(b), 0.0f, 0.0f);
            spRoot->AttachChild(spBone);
            kBones.push_back(spBone);
            kBonePointers.push_back(spBone);
        }
        NiSkinDataPtr spData = new NiSkinData(uiBones, pkBoneData, NiTransform());
        spSkin = new NiSkinInstance(spData, spRoot, kBonePointers.data());
        NiSkinPartitionPtr spPartition = new NiSkinPartition;
        auto* pkParts = new NiSkinPartition::Partition[1];
        NiSkinPartition::Partition& kPart = pkParts[0];
        kPart.m_usVertices = 4;
        kPart.m_usTriangles = 2;
        kPart.m_usBones = static_cast<uint16_t>(uiBones);
        kPart.m_usBonesPerVertex = 2;
        kPart.m_pusBones = NiAllocGeometryArray<uint16_t>(uiBones);
        for (unsigned int b = 0; b < uiBones; ++b)
            kPart.m_pusBones[b] = static_cast<uint16_t>(b);
        kPart.m_pfWeights = NiAllocGeometryArray<float>(8);
        kPart.m_pucBonePalette = NiAllocGeometryArray<uint8_t>(8);
        kPart.m_pusVertexMap = NiAllocGeometryArray<uint16_t>(4);
        for (unsigned int v = 0; v < 4; ++v) {
            kPart.m_pusVertexMap[v] = static_cast<uint16_t>(v);
            kPart.m_pfWeights[2 * v] = 0.5f;
            kPart.m_pfWeights[2 * v + 1] = 0.5f;
            kPart.m_pucBonePalette[2 * v] = 0;
            kPart.m_pucBonePalette[2 * v + 1] = static_cast<uint8_t>(uiBones - 1);
        }
        kPart.m_pusTriList = NiAllocGeometryArray<uint16_t>(6);
        const uint16_t ausTris[6] = {0, 1, 2, 2, 1, 3};
        memcpy(kPart.m_pusTriList, ausTris, sizeof(ausTris));
        spPartition->SetPartitions(1, pkParts);
        spSkin->SetSkinPartition(spPartition);

        spShape = new NiTriShape(QuadData());
        spShape->SetSkinInstance(spSkin);
        spRoot->AttachChild(spShape);
        spRoot->Update(0.0f);
        spRoot->UpdateProperties();
        spRoot->UpdateEffects();
    }
};

// ShaderModel2 with two blend matrices and no vertex shaders.
sim::MachineProfile TwoBlendMatrices()
{
    sim::MachineProfile kProfile = sim::ShaderModel2();
    kProfile.adapters[0].hal.caps.MaxVertexBlendMatrices = 2;
    kProfile.adapters[0].hal.caps.VertexShaderVersion = 0;
    return kProfile;
}

class NiDX9SkinningTest : public DX9RendererFixture
{
protected:
    bool Frame(NiGeometry* pkGeometry)
    {
        if (!m_spRenderer->BeginFrame() || !m_spRenderer->BeginUsingDefaultRenderTargetGroup(NiRenderer::CLEAR_ALL))
            return false;
        if (pkGeometry)
            pkGeometry->RenderImmediate(m_spRenderer);
        return m_spRenderer->EndUsingRenderTargetGroup() && m_spRenderer->EndFrame() && m_spRenderer->PresentFrame();
    }

    // A frame of one geometry seen by this camera.
    bool FrameSeenBy(NiCamera* pkCamera, NiGeometry* pkGeometry)
    {
        if (!m_spRenderer->BeginFrame() || !m_spRenderer->BeginUsingDefaultRenderTargetGroup(NiRenderer::CLEAR_ALL))
            return false;
        NiSetCameraData(m_spRenderer, pkCamera);
        pkGeometry->RenderImmediate(m_spRenderer);
        return m_spRenderer->EndUsingRenderTargetGroup() && m_spRenderer->EndFrame() && m_spRenderer->PresentFrame();
    }

    DWORD StreamUsage(const sim::DrawRecord& kDraw) const
    {
        D3DVERTEXBUFFER_DESC kDesc{};
        if (kDraw.streams[0].buffer)
            kDraw.streams[0].buffer->GetDesc(&kDesc);
        return kDesc.Usage;
    }
};

TEST_F(NiDX9SkinningTest, PartitionsOrWholeByTier)
{
    struct Case
    {
        const char* name;
        bool customTier;
        unsigned int bones;
        size_t draws;
        bool partitions;
        size_t warnings;
    };
    const Case akCases[] = {
        // Four blend matrices: the partition is drawn with device blending.
        {"four matrices, three bones", false, 3, 1, true, 0},
        // Six bones are more than the default shader can blend: skipped with the warning.
        {"four matrices, six bones", false, 6, 0, true, 1},
        // Two matrices and no vertex shaders: drawn whole from the streaming group.
        {"two matrices", true, 3, 1, false, 0},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.name);
        StartMachine(kCase.customTier ? TwoBlendMatrices() : sim::ShaderModel2());
        ASSERT_NE(CreateWindowed(), nullptr);
        {
            SkinnedQuad kQuad(kCase.bones);
            ClearTexts();
            ASSERT_TRUE(Frame(kQuad.spShape));
            std::vector<sim::DrawRecord> kDraws = sim::Draws(Device());
            ASSERT_EQ(kDraws.size(), kCase.draws);
            EXPECT_EQ(CountTexts("DrawSkinnedPrimitive> Cannot render partition with 6 bones without a shader!\n"),
                      kCase.warnings);
            NiSkinPartition::Partition& kPart = kQuad.spSkin->GetSkinPartition()->GetPartitions()[0];
            EXPECT_EQ(kPart.m_pkBuffData != nullptr, kCase.partitions);
            EXPECT_EQ(kQuad.spShape->GetModelData()->GetRendererData() != nullptr, !kCase.partitions);
            if (kCase.draws == 0)
                continue;
            EXPECT_EQ(kDraws[0].primitiveCount, 2u);
            if (kCase.partitions) {
                EXPECT_EQ(kDraws[0].fvf & D3DFVF_POSITION_MASK, static_cast<DWORD>(D3DFVF_XYZB3));
                EXPECT_EQ(sim::State(Device()).renderStates[D3DRS_VERTEXBLEND], static_cast<DWORD>(D3DVBF_1WEIGHTS));
                // World matrix 1 is bone 1's: its translation x = 1.
                EXPECT_FLOAT_EQ(sim::State(Device()).transforms[D3DTS_WORLDMATRIX(1)]._41, 1.0f);
            } else {
                EXPECT_NE(StreamUsage(kDraws[0]) & D3DUSAGE_DYNAMIC, 0u);
                EXPECT_EQ(kQuad.spShape->GetModelData()->GetConsistency(), NiGeometryData::VOLATILE);
            }
        }
        m_spRenderer = nullptr;
    }
}

// The skinned quad drawn by the renderer, then again with bone 1 moved 2 to the right (+z): its right edge, half
// bone 1's, goes 1 to the right.
TEST_F(NiDX9SkinningTest, MovedBoneMovesThePixelsOfTheSkinnedMesh)
{
    ASSERT_NE(CreateWindowed(64, 64), nullptr);
    m_spRenderer->SetBackgroundColor(NiColor(0.0f, 0.0f, 0.0f));
    // The partition of two bones a vertex carries only the first weight; the device takes the second as 1 minus it,
    // so unequal weights move the right edge by the second one.
    struct Case
    {
        float weight; // bone 1's weight at the right edge
        float move;   // bone 1's translation along z
        float right;  // where the quad's right edge then is, in z: 1 + weight x move
    };
    const Case akCases[] = {
        {0.5f, 0.0f, 1.0f},   // at rest: the quad is its own square
        {0.5f, 2.0f, 2.0f},   // bone 1 moved: the right edge goes half the way
        {0.75f, 1.0f, 1.75f}, // three quarters of the way
        {0.25f, 2.0f, 1.5f},  // a quarter
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(testing::Message() << kCase.weight << " " << kCase.move);
        FacingSkinnedQuad kQuad(kCase.weight);
        kQuad.kBones[1]->SetTranslate(0.0f, 0.0f, kCase.move);
        kQuad.spRoot->Update(0.0f);
        ASSERT_TRUE(FrameSeenBy(kQuad.spCamera, kQuad.spShape));
        // Drawn as the partition, blended by the device.
        std::vector<sim::DrawRecord> kDraws = sim::Draws(Device());
        ASSERT_FALSE(kDraws.empty());
        EXPECT_EQ(kDraws.back().fvf & D3DFVF_POSITION_MASK, static_cast<DWORD>(D3DFVF_XYZB3));

        sim::Image kShown = sim::PresentedImage(Device());
        ASSERT_EQ(kShown.width, 64u);
        ASSERT_EQ(kShown.height, 64u);
        EXPECT_TRUE(ShowsTheQuad(kShown, kCase.right));
    }
}

TEST_F(NiDX9SkinningTest, BoneMatricesOncePerFrameAndMissingBones)
{
    ASSERT_NE(CreateWindowed(), nullptr);
    SkinnedQuad kQuad(3);
    NiSkinInstance* pkSkin = kQuad.spSkin;
    m_spRenderer->CalculateBoneMatrices(pkSkin, NiTransform(), false, NiSkinInstance::DEFAULT_MATRIX_KIND, false);
    ASSERT_NE(pkSkin->GetBoneMatrices(), nullptr);
    const auto* pkMatrices = static_cast<const D3DMATRIX*>(pkSkin->GetBoneMatrices());
    EXPECT_FLOAT_EQ(pkMatrices[2]._41, 2.0f);
    EXPECT_FLOAT_EQ(pkMatrices[2]._44, 1.0f);
    // Moved within the same frame: nothing is computed again.
    kQuad.kBones[2]->SetTranslate(7.0f, 0.0f, 0.0f);
    kQuad.spRoot->Update(0.0f);
    m_spRenderer->CalculateBoneMatrices(pkSkin, NiTransform(), false, NiSkinInstance::DEFAULT_MATRIX_KIND, false);
    EXPECT_FLOAT_EQ(pkMatrices[2]._41, 2.0f);
    // The next frame takes the new place.
    ASSERT_TRUE(Frame(nullptr));
    m_spRenderer->CalculateBoneMatrices(pkSkin, NiTransform(), false, NiSkinInstance::DEFAULT_MATRIX_KIND, false);
    EXPECT_FLOAT_EQ(static_cast<const D3DMATRIX*>(pkSkin->GetBoneMatrices())[2]._41, 7.0f);
    NiRenderer::PurgeSkinInstance(pkSkin);
    EXPECT_EQ(pkSkin->GetBoneMatrices(), nullptr);
    EXPECT_EQ(pkSkin->GetMatrixKind(), NiSkinInstance::DEFAULT_MATRIX_KIND);

    // A bone link that came out null: not drawn, told once.
    pkSkin->SetBone(1, nullptr);
    ClearTexts();
    sim::ClearLog();
    ASSERT_TRUE(Frame(kQuad.spShape));
    ASSERT_TRUE(Frame(kQuad.spShape));
    EXPECT_EQ(sim::CallCount(sim::Method::DrawIndexedPrimitive), 0u);
    size_t stTold = 0;
    for (const std::string& kText : Texts())
        stTold += kText.find("lacks its root parent or a bone") != std::string::npos ? 1 : 0;
    EXPECT_EQ(stTold, 1u);
}

TEST_F(NiDX9SkinningTest, PrecacheFromAnotherThread)
{
    ASSERT_NE(CreateWindowed(), nullptr);
    NiRefHandle<NiTriShape> spKept = new NiTriShape(QuadData());
    NiRefHandle<NiTriShape> spFreed = new NiTriShape(QuadData());
    NiRefHandle<NiTriShape> spPurged = new NiTriShape(QuadData());
    for (NiTriShape* pkShape : {spKept.Get(), spFreed.Get(), spPurged.Get()}) {
        pkShape->SetConsistency(NiGeometryData::STATIC);
        pkShape->Update(0.0f);
        pkShape->UpdateProperties();
        pkShape->UpdateEffects();
    }
    spKept->GetModelData()->SetKeepFlags(NiGeometryData::KEEP_ALL);
    spFreed->GetModelData()->SetKeepFlags(NiGeometryData::KEEP_NORM);

    // The loading thread precaches while the main thread turns frames.
    std::atomic<bool> bDone{false};
    std::atomic<int> iResults{0};
    std::thread kLoader([&] {
        for (NiTriShape* pkShape : {spKept.Get(), spFreed.Get(), spPurged.Get()})
            iResults += m_spRenderer->PrecacheGeometry(pkShape, 0, 0) ? 1 : 0;
        bDone = true;
    });
    const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!bDone && std::chrono::steady_clock::now() < kDeadline)
        ASSERT_TRUE(Frame(nullptr));
    kLoader.join();
    ASSERT_TRUE(bDone);
    EXPECT_EQ(iResults, 3);

    // Whatever is still waiting is packed at the next BeginFrame; purged data first leaves.
    NiRenderer::PurgeGeometryData(spPurged->GetModelData());
    EXPECT_EQ(spPurged->GetModelData()->GetRendererData(), nullptr);
    ASSERT_TRUE(Frame(nullptr));
    EXPECT_EQ(m_spRenderer->GetPrecacheRecordCount(), 0u);
    for (NiTriShape* pkShape : {spKept.Get(), spFreed.Get()}) {
        NiDX9GeometryBufferSet* pkSet = pkShape->GetModelData()->GetRendererData();
        ASSERT_NE(pkSet, nullptr);
        EXPECT_TRUE(pkSet->IsComplete());
        EXPECT_NE(pkSet->GetIndexBuffer(), nullptr);
    }
    // Keep flags: all arrays kept, or only the normals.
    EXPECT_NE(spKept->GetModelData()->GetVertices(), nullptr);
    EXPECT_NE(static_cast<NiTriShapeData*>(spKept->GetModelData())->GetTriList(), nullptr);
    EXPECT_EQ(spFreed->GetModelData()->GetVertices(), nullptr);
    EXPECT_NE(spFreed->GetModelData()->GetNormals(), nullptr);
    EXPECT_EQ(static_cast<NiTriShapeData*>(spFreed->GetModelData())->GetTriList(), nullptr);

    // The first draw packs nothing.
    sim::ClearLog();
    ASSERT_TRUE(Frame(spFreed));
    EXPECT_EQ(sim::CallCount(sim::Method::DrawIndexedPrimitive), 1u);
    EXPECT_EQ(sim::CallCount(sim::Method::CreateVertexBuffer), 0u);
    EXPECT_EQ(sim::CallCount(sim::Method::Lock), 0u);
}

TEST_F(NiDX9SkinningTest, PrecachedSetsOfOneBufferPackUnderOneLock)
{
    ASSERT_NE(CreateWindowed(), nullptr);
    NiDX9BufferGroupManager* pkManager = m_spRenderer->GetBufferGroupManager();
    ASSERT_NE(pkManager, nullptr);
    NiBufferGroup* pkPooled = pkManager->CreateGroup(0);
    ASSERT_NE(pkPooled, nullptr);

    // Three quads at depths 1, 2 and 3 get consecutive space in one pooled block. The first and
    // last are precached; the middle one is packed at once and lies between them.
    std::vector<NiRefHandle<NiTriShape>> kShapes;
    for (unsigned int s = 0; s < 3; ++s) {
        NiRefHandle<NiTriShape> spShape = new NiTriShape(QuadData());
        for (unsigned int v = 0; v < 4; ++v)
            spShape->GetModelData()->GetVertices()[v].z = static_cast<float>(s + 1);
        spShape->SetConsistency(NiGeometryData::STATIC);
        spShape->Update(0.0f);
        spShape->UpdateProperties();
        spShape->UpdateEffects();
        ASSERT_TRUE(pkManager->AddGeometry(pkPooled, spShape->GetModelData(), nullptr, false));
        kShapes.push_back(spShape);
    }
    ASSERT_TRUE(m_spRenderer->PrecacheGeometry(kShapes[0], 0, 0));
    ASSERT_TRUE(m_spRenderer->PackGeometryBuffers(kShapes[1]->GetModelData()->GetRendererData(),
                                                  kShapes[1]->GetModelData(), nullptr, nullptr, true));
    ASSERT_TRUE(m_spRenderer->PrecacheGeometry(kShapes[2], 0, 0));
    EXPECT_EQ(m_spRenderer->GetPrecacheRecordCount(), 2u);

    // Position, normal and one texture-coordinate pair: 32 bytes a vertex, 128 a quad.
    std::vector<NiDX9GeometryBufferSet*> kSets;
    for (const auto& spShape : kShapes) {
        NiDX9GeometryBufferSet* pkSet = spShape->GetModelData()->GetRendererData();
        ASSERT_NE(pkSet, nullptr);
        ASSERT_NE(pkSet->GetStream(0), nullptr);
        EXPECT_EQ(pkSet->GetStride(0), 32u);
        kSets.push_back(pkSet);
    }
    IDirect3DVertexBuffer9* pkVB = kSets[0]->GetStream(0)->m_pkVB;
    ASSERT_NE(pkVB, nullptr);
    const unsigned int uiStart = kSets[0]->GetStream(0)->m_uiLockOffset;
    for (unsigned int s = 0; s < 3; ++s) {
        EXPECT_EQ(kSets[s]->GetStream(0)->m_pkVB, pkVB);
        EXPECT_EQ(kSets[s]->GetStream(0)->m_uiLockOffset, uiStart + 128 * s);
    }

    // Streams asking not to have their bytes read would let the stale staging bytes overwrite
    // the middle quad at unlock; the range lock reads them.
    for (unsigned int s : {0u, 2u})
        kSets[s]->GetStream(0)->m_uiLockFlags = D3DLOCK_NOOVERWRITE;

    sim::ClearLog();
    ASSERT_TRUE(Frame(nullptr));
    EXPECT_EQ(m_spRenderer->GetPrecacheRecordCount(), 0u);
    std::vector<sim::Call> kLocks;
    for (const sim::Call& kCall : sim::Calls(sim::Method::Lock)) {
        if (kCall.object == pkVB)
            kLocks.push_back(kCall);
    }
    ASSERT_EQ(kLocks.size(), 1u);
    ASSERT_GE(kLocks[0].args.size(), 4u);
    EXPECT_EQ(kLocks[0].args[0], uiStart);
    EXPECT_EQ(kLocks[0].args[1], 384u);
    EXPECT_EQ(kLocks[0].args[3], 0u);

    // Every quad, the middle one included, holds its own vertices; the precached ones have indices.
    const std::vector<BYTE> kBytes = sim::Bytes(pkVB);
    ASSERT_GE(kBytes.size(), uiStart + 384u);
    const BYTE* pucBytes = kBytes.data() + uiStart;
    for (unsigned int s = 0; s < 3; ++s) {
        for (unsigned int v = 0; v < 4; ++v) {
            float afVertex[6];
            memcpy(afVertex, pucBytes + 128 * s + 32 * v, sizeof(afVertex));
            const float afExpected[6] = {
                static_cast<float>(v & 1), static_cast<float>(v >> 1), static_cast<float>(s + 1), 0.0f, 0.0f, 1.0f};
            for (unsigned int i = 0; i < 6; ++i)
                EXPECT_EQ(afVertex[i], afExpected[i]) << "quad " << s << " vertex " << v << " float " << i;
        }
    }
    for (unsigned int s : {0u, 2u}) {
        EXPECT_NE(kSets[s]->GetIndexBuffer(), nullptr);
        EXPECT_EQ(kSets[s]->GetIndexCount(), 6u);
    }

    kShapes.clear();
    EXPECT_TRUE(pkManager->DestroyGroup(pkPooled));
}

TEST_F(NiDX9SkinningTest, StreamingRingsAcrossReset)
{
    ASSERT_NE(CreateWindowed(), nullptr);
    NiRefHandle<NiTriShape> spVolatile = new NiTriShape(QuadData());
    spVolatile->SetConsistency(NiGeometryData::VOLATILE);
    NiRefHandle<NiTriShape> spStatic = new NiTriShape(QuadData());
    spStatic->SetConsistency(NiGeometryData::STATIC);
    for (NiTriShape* pkShape : {spVolatile.Get(), spStatic.Get()}) {
        pkShape->Update(0.0f);
        pkShape->UpdateProperties();
        pkShape->UpdateEffects();
    }
    auto kDrawBoth = [&] {
        if (!m_spRenderer->BeginFrame() || !m_spRenderer->BeginUsingDefaultRenderTargetGroup(NiRenderer::CLEAR_ALL))
            return false;
        spVolatile->RenderImmediate(m_spRenderer);
        spStatic->RenderImmediate(m_spRenderer);
        return m_spRenderer->EndUsingRenderTargetGroup() && m_spRenderer->EndFrame() && m_spRenderer->PresentFrame();
    };
    ASSERT_TRUE(kDrawBoth());
    std::vector<sim::DrawRecord> kBefore = sim::Draws(Device());
    ASSERT_EQ(kBefore.size(), 2u);
    EXPECT_NE(StreamUsage(kBefore[0]) & D3DUSAGE_DYNAMIC, 0u);
    EXPECT_EQ(StreamUsage(kBefore[1]) & D3DUSAGE_DYNAMIC, 0u);
    IDirect3DVertexBuffer9* pkManaged = kBefore[1].streams[0].buffer;

    // The reset succeeds only with the ring buffers let go; afterwards the ring is a new
    // default-pool buffer and the managed buffer is the same object.
    sim::LoseDevice(Device());
    ASSERT_TRUE(kDrawBoth());
    sim::AllowReset(Device());
    sim::ClearLog();
    ASSERT_TRUE(kDrawBoth());
    EXPECT_EQ(m_spRenderer->GetResetCount(), 1u);
    std::vector<sim::Call> kCreated = sim::Calls(sim::Method::CreateVertexBuffer);
    ASSERT_EQ(kCreated.size(), 1u);
    EXPECT_EQ(kCreated[0].args[3], static_cast<uint64_t>(D3DPOOL_DEFAULT));
    std::vector<sim::DrawRecord> kAfter = sim::Draws(Device());
    ASSERT_GE(kAfter.size(), 4u);
    EXPECT_EQ(kAfter.back().streams[0].buffer, pkManaged);
}

TEST_F(NiDX9SkinningTest, BufferGroups)
{
    ASSERT_NE(CreateWindowed(), nullptr);
    NiDX9BufferGroupManager* pkManager = m_spRenderer->GetBufferGroupManager();
    ASSERT_NE(pkManager, nullptr);
    EXPECT_EQ(pkManager->CreateGroup(7), nullptr);
    EXPECT_EQ(pkManager->CreateGroup(1), m_spRenderer->GetPrivateGroup());
    auto* pkPooled = static_cast<NiDX9PooledBufferGroup*>(pkManager->CreateGroup(0));
    ASSERT_NE(pkPooled, nullptr);

    // Single-stream sets of one key share a 65536-byte block; one that does not fit gets another.
    auto kMakeSet = [&](unsigned int uiVertices, unsigned int uiStreams) {
        auto* pkSet = new NiDX9GeometryBufferSet(pkPooled);
        pkSet->SetStreamCount(uiStreams);
        pkSet->SetFVF(D3DFVF_XYZ);
        for (unsigned int i = 0; i < uiStreams; ++i)
            pkSet->SetStride(i, 12);
        pkSet->SetVertexCount(uiVertices, uiVertices);
        for (unsigned int i = 0; i < uiStreams; ++i)
            EXPECT_NE(pkPooled->CreateStream(pkSet, i), nullptr);
        return pkSet;
    };
    NiDX9GeometryBufferSet* pkA = kMakeSet(100, 1);
    NiDX9GeometryBufferSet* pkB = kMakeSet(100, 1);
    EXPECT_EQ(pkA->GetStream(0)->m_pkVB, pkB->GetStream(0)->m_pkVB);
    EXPECT_EQ(pkB->GetBaseVertexIndex(), 100u);
    NiDX9GeometryBufferSet* pkC = kMakeSet(5400, 1); // 64800 bytes: not in the 64336 left
    EXPECT_NE(pkC->GetStream(0)->m_pkVB, pkA->GetStream(0)->m_pkVB);
    NiDX9BufferPool* pkPool = pkPooled->GetPool(D3DFVF_XYZ);
    ASSERT_NE(pkPool, nullptr);
    EXPECT_EQ(pkPool->GetBlockCount(), 2u);
    // Two streams never share a block.
    NiDX9GeometryBufferSet* pkD = kMakeSet(10, 2);
    EXPECT_NE(pkD->GetStream(0)->m_pkVB, pkD->GetStream(1)->m_pkVB);
    EXPECT_EQ(pkPool->GetBlockCount(), 4u);
    // Freeing a block's last allocation releases its buffer.
    delete pkC;
    EXPECT_EQ(pkPool->GetBlockCount(), 3u);
    delete pkA;
    delete pkB;
    delete pkD;
    EXPECT_EQ(pkPool->GetBlockCount(), 0u);
    EXPECT_TRUE(pkManager->DestroyGroup(pkPooled));

    // A ring smaller than the request grows to it (to a multiple of 16 as it stands, else
    // rounded down to 16 and 32 added), and an offset of 0 always comes with DISCARD.
    NiDX9StreamingRing kRing(0, Device());
    IDirect3DVertexBuffer9* pkVB = nullptr;
    unsigned int uiOffset = 7;
    DWORD uiFlags = 0;
    kRing.Allocate(4000, false, false, pkVB, uiOffset, uiFlags);
    EXPECT_EQ(kRing.GetSize(), 4000u);
    EXPECT_EQ(uiOffset, 0u);
    EXPECT_EQ(uiFlags, static_cast<DWORD>(D3DLOCK_DISCARD));
    NiDX9StreamingRing kSmall(0, Device());
    kSmall.Allocate(2100, false, false, pkVB, uiOffset, uiFlags);
    EXPECT_EQ(kSmall.GetSize(), 2128u);
    kSmall.Allocate(8, false, false, pkVB, uiOffset, uiFlags);
    EXPECT_EQ(uiOffset, 2100u);
    EXPECT_EQ(uiFlags, static_cast<DWORD>(D3DLOCK_NOOVERWRITE));
    kSmall.Allocate(24, false, false, pkVB, uiOffset, uiFlags);
    EXPECT_EQ(uiOffset, 0u);
    EXPECT_EQ(uiFlags, static_cast<DWORD>(D3DLOCK_DISCARD));
}

} // namespace
} // namespace talveri::test
