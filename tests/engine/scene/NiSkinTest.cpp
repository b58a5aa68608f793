#include "engine/scene/NiSkinData.h"
#include "engine/scene/NiSkinInstance.h"
#include "engine/scene/NiSkinPartition.h"

#include "engine/scene/NiNode.h"
#include "engine/scene/NiTriShape.h"
#include "engine/system/NiMath.h"

#include "GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace niskin_test {

using talveri::test::GeometryArray;
using talveri::test::GeometryLoads;
using talveri::test::GeometryRoundTrip;

void ExpectNear(const NiPoint3& kActual, const NiPoint3& kExpected, float fTolerance = 1e-5f)
{
    EXPECT_NEAR(kActual.x, kExpected.x, fTolerance);
    EXPECT_NEAR(kActual.y, kExpected.y, fTolerance);
    EXPECT_NEAR(kActual.z, kExpected.z, fTolerance);
}

// Bone weights as (vertex, weight) pairs in a new block.
NiSkinData::BoneVertData* SkinWeights(std::initializer_list<std::pair<uint16_t, float>> kWeights)
{
    NiSkinData::BoneVertData* pkWeights = NiAllocGeometryArray<NiSkinData::BoneVertData>(kWeights.size());
    unsigned int i = 0;
    for (const auto& kPair : kWeights) {
        pkWeights[i].m_usVert = kPair.first;
        pkWeights[i].m_fWeight = kPair.second;
        ++i;
    }
    return pkWeights;
}

// Three vertices on the x axis, skinned to two bones: vertex 0 to bone 0, vertex 1 to bone 1,
// vertex 2 half to each. Both bones bind at the root with identity skin-to-bone transforms.
struct SkinRig
{
    SkinRig()
    {
        spRoot = new NiNode;
        spRoot->SetName("root");
        spBone0 = new NiNode;
        spBone0->SetName("bone0");
        spBone1 = new NiNode;
        spBone1->SetName("bone1");
        spRoot->AttachChild(spBone0);
        spRoot->AttachChild(spBone1);

        NiTriShapeDataPtr spData = new NiTriShapeData(
            3, GeometryArray<NiPoint3>({NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(2, 0, 0)}),
            GeometryArray<NiPoint3>({NiPoint3(1, 0, 0), NiPoint3(1, 0, 0), NiPoint3(1, 0, 0)}), nullptr, nullptr, 0,
            NiGeometryData::NBT_METHOD_NONE, 1, GeometryArray<uint16_t>({0, 1, 2}));
        spShape = new NiTriShape(spData);
        spShape->SetName("skinned");
        spRoot->AttachChild(spShape);

        NiSkinData::BoneData* pkBones = new NiSkinData::BoneData[2];
        pkBones[0].SetVertData(2, SkinWeights({{0, 1.0f}, {2, 0.5f}}));
        pkBones[1].SetVertData(2, SkinWeights({{1, 1.0f}, {2, 0.5f}}));
        spSkinData = new NiSkinData(2, pkBones, NiTransform(), spData->GetVertices(), 3);
        NiAVObject* apkBones[2] = {spBone0, spBone1};
        spSkin = new NiSkinInstance(spSkinData, spRoot, apkBones);
        spShape->SetSkinInstance(spSkin);
        spRoot->Update(0.0f);
    }

    // The deformed positions and normals of the shape's three vertices.
    bool Deform(NiPoint3 (&akPositions)[3], NiPoint3 (&akNormals)[3]) const
    {
        return spSkin->Deform(spShape->GetVertices(), spShape->GetNormals(), 3, akPositions, akNormals, nullptr,
                              nullptr, sizeof(NiPoint3));
    }

    NiNodePtr spRoot;
    NiNodePtr spBone0;
    NiNodePtr spBone1;
    NiTriShapePtr spShape;
    NiSkinDataPtr spSkinData;
    NiSkinInstancePtr spSkin;
};

TEST(NiSkinTest, DeformMovesVerticesWithTheirBones)
{
    struct Case
    {
        const char* pcWhat;
        NiPoint3 kRootAt;
        NiPoint3 kBone1At;
        float fBone1Turn; // about z
        float fBone1Scale;
        NiPoint3 akPositions[3];
        NiPoint3 akNormals[3];
    };
    const float fHalf = std::sqrt(0.5f);
    const Case akCases[] = {
        // In the bind pose nothing moves.
        {"bind pose",
         NiPoint3(0, 0, 0),
         NiPoint3(0, 0, 0),
         0.0f,
         1.0f,
         {NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(2, 0, 0)},
         {NiPoint3(1, 0, 0), NiPoint3(1, 0, 0), NiPoint3(1, 0, 0)}},
        // A moved bone takes its vertex along, and half of the shared one.
        {"bone moved",
         NiPoint3(0, 0, 0),
         NiPoint3(0, 10, 0),
         0.0f,
         1.0f,
         {NiPoint3(0, 0, 0), NiPoint3(1, 10, 0), NiPoint3(2, 5, 0)},
         {NiPoint3(1, 0, 0), NiPoint3(1, 0, 0), NiPoint3(1, 0, 0)}},
        // Moving the whole rig leaves the model-space result as it was.
        {"rig moved",
         NiPoint3(5, -3, 2),
         NiPoint3(0, 10, 0),
         0.0f,
         1.0f,
         {NiPoint3(0, 0, 0), NiPoint3(1, 10, 0), NiPoint3(2, 5, 0)},
         {NiPoint3(1, 0, 0), NiPoint3(1, 0, 0), NiPoint3(1, 0, 0)}},
        // A turned bone turns its positions and normals; blended normals are unit again.
        {"bone turned",
         NiPoint3(0, 0, 0),
         NiPoint3(0, 0, 0),
         NI_HALF_PI,
         1.0f,
         {NiPoint3(0, 0, 0), NiPoint3(0, -1, 0), NiPoint3(1, -1, 0)},
         {NiPoint3(1, 0, 0), NiPoint3(0, -1, 0), NiPoint3(fHalf, -fHalf, 0)}},
        // A scaled bone scales positions but not the normals' length.
        {"bone scaled",
         NiPoint3(0, 0, 0),
         NiPoint3(0, 0, 0),
         0.0f,
         2.0f,
         {NiPoint3(0, 0, 0), NiPoint3(2, 0, 0), NiPoint3(3, 0, 0)},
         {NiPoint3(1, 0, 0), NiPoint3(1, 0, 0), NiPoint3(1, 0, 0)}},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        SkinRig kRig;
        kRig.spRoot->SetTranslate(kCase.kRootAt);
        kRig.spBone1->SetTranslate(kCase.kBone1At);
        NiMatrix3 kTurn;
        kTurn.MakeZRotation(kCase.fBone1Turn);
        kRig.spBone1->SetRotate(kTurn);
        kRig.spBone1->SetScale(kCase.fBone1Scale);
        kRig.spRoot->Update(0.0f);

        NiPoint3 akPositions[3];
        NiPoint3 akNormals[3];
        ASSERT_TRUE(kRig.Deform(akPositions, akNormals));
        for (unsigned int i = 0; i < 3; ++i) {
            ExpectNear(akPositions[i], kCase.akPositions[i]);
            ExpectNear(akNormals[i], kCase.akNormals[i]);
        }
    }
}

TEST(NiSkinTest, DeformWritesOnlyTheDestinationsGivenAtTheirStride)
{
    SkinRig kRig;
    NiMatrix3 kTurn;
    kTurn.MakeZRotation(NI_HALF_PI);
    kRig.spBone1->SetRotate(kTurn);
    kRig.spRoot->Update(0.0f);

    // Interleaved: position, normal, then four bytes of something else, 28 bytes a vertex.
    constexpr unsigned int uiStride = 28;
    unsigned char aucBuffer[3 * uiStride];
    memset(aucBuffer, 0xAB, sizeof(aucBuffer));
    ASSERT_TRUE(kRig.spSkin->Deform(kRig.spShape->GetVertices(), kRig.spShape->GetNormals(), 3, aucBuffer,
                                    aucBuffer + 12, nullptr, nullptr, uiStride));
    NiPoint3 kPosition;
    NiPoint3 kNormal;
    memcpy(&kPosition, aucBuffer + uiStride, sizeof(kPosition));
    memcpy(&kNormal, aucBuffer + uiStride + 12, sizeof(kNormal));
    ExpectNear(kPosition, NiPoint3(0, -1, 0));
    ExpectNear(kNormal, NiPoint3(0, -1, 0));
    for (unsigned int v = 0; v < 3; ++v) {
        for (unsigned int b = 24; b < uiStride; ++b)
            EXPECT_EQ(aucBuffer[v * uiStride + b], 0xAB) << "vertex " << v;
    }

    // Binormals and tangents come after the normals in the source and take the rotation.
    NiPoint3 akSource[9];
    for (unsigned int i = 0; i < 9; ++i)
        akSource[i] = i < 3 ? NiPoint3(1, 0, 0) : (i < 6 ? NiPoint3(0, 1, 0) : NiPoint3(0, 0, 1));
    NiPoint3 akBinormals[3];
    NiPoint3 akTangents[3];
    ASSERT_TRUE(kRig.spSkin->Deform(kRig.spShape->GetVertices(), akSource, 3, nullptr, nullptr, akBinormals, akTangents,
                                    sizeof(NiPoint3)));
    ExpectNear(akBinormals[1], NiPoint3(1, 0, 0));
    ExpectNear(akTangents[1], NiPoint3(0, 0, 1));

    // Weights on vertices past the count given are left out (and nothing is written there).
    NiPoint3 akTwo[2];
    ASSERT_TRUE(kRig.spSkin->Deform(kRig.spShape->GetVertices(), nullptr, 2, akTwo, nullptr, nullptr, nullptr,
                                    sizeof(NiPoint3)));
    ExpectNear(akTwo[1], NiPoint3(0, -1, 0));

    // An instance with a bone missing deforms nothing.
    kRig.spSkin->SetBone(1, nullptr);
    NiPoint3 akUntouched[3] = {NiPoint3(7, 7, 7), NiPoint3(7, 7, 7), NiPoint3(7, 7, 7)};
    NiPoint3 akNormals[3];
    EXPECT_FALSE(kRig.spSkin->Deform(kRig.spShape->GetVertices(), kRig.spShape->GetNormals(), 3, akUntouched, akNormals,
                                     nullptr, nullptr, sizeof(NiPoint3)));
    EXPECT_EQ(akUntouched[0], NiPoint3(7, 7, 7));
}

TEST(NiSkinTest, BoneBoundsComeFromTheWeightedVertices)
{
    NiPoint3 akVertices[4] = {NiPoint3(0, 0, 0), NiPoint3(2, 0, 0), NiPoint3(10, 10, 10), NiPoint3(0, 4, 0)};
    NiSkinData::BoneData* pkBones = new NiSkinData::BoneData[3];
    pkBones[0].SetVertData(2, SkinWeights({{0, 1.0f}, {1, 1.0f}}));
    pkBones[1].m_kSkinToBone.m_Translate = NiPoint3(0, -4, 0);
    pkBones[1].SetVertData(2, SkinWeights({{3, 1.0f}, {9, 1.0f}}));
    NiSkinDataPtr spData = new NiSkinData(3, pkBones, NiTransform(), akVertices, 4);
    // The box centre of (0,0,0) and (2,0,0).
    ExpectNear(spData->GetBoneData()[0].m_kBound.m_kCenter, NiPoint3(1, 0, 0));
    EXPECT_NEAR(spData->GetBoneData()[0].m_kBound.m_fRadius, 1.0f, 1e-5f);
    // In bone space, and without the weight past the vertices.
    ExpectNear(spData->GetBoneData()[1].m_kBound.m_kCenter, NiPoint3(0, 0, 0));
    EXPECT_EQ(spData->GetBoneData()[1].m_kBound.m_fRadius, 0.0f);
    // A bone without weights has no bound.
    EXPECT_EQ(spData->GetBoneData()[2].m_kBound, NiBoundSphere());
    EXPECT_FALSE(spData->WeightsFit(4));
    EXPECT_TRUE(spData->WeightsFit(10));

    spData->FreeBoneVertData();
    EXPECT_FALSE(spData->HasBoneVertData());
    EXPECT_EQ(spData->GetBoneData()[0].m_usVerts, 0);
    EXPECT_TRUE(spData->WeightsFit(0));
}

TEST(NiSkinTest, SkinnedGeometryIsBoundByItsBones)
{
    SkinRig kRig;
    // Bone 0 bounds vertices 0 and 2 (centre 1, radius 1), bone 1 vertices 1 and 2.
    kRig.spBone1->SetTranslate(NiPoint3(0, 10, 0));
    kRig.spRoot->SetTranslate(NiPoint3(100, 0, 0));
    kRig.spRoot->Update(0.0f);
    NiBoundSphere kExpected(NiPoint3(101, 0, 0), 1.0f);
    kExpected.Merge(NiBoundSphere(NiPoint3(101.5f, 10, 0), 0.5f));
    ExpectNear(kRig.spShape->GetWorldBound().m_kCenter, kExpected.m_kCenter);
    EXPECT_NEAR(kRig.spShape->GetWorldBound().m_fRadius, kExpected.m_fRadius, 1e-4f);
}

// Two partitions: a triangle list with a bone palette, and a strip with one bone.
NiSkinPartitionPtr TwoPartitions()
{
    NiSkinPartition::Partition* pkParts = new NiSkinPartition::Partition[2];
    NiSkinPartition::Partition& kList = pkParts[0];
    kList.m_usVertices = 3;
    kList.m_usTriangles = 1;
    kList.m_usBones = 2;
    kList.m_usBonesPerVertex = 2;
    kList.m_pusBones = GeometryArray<uint16_t>({0, 1});
    kList.m_pfWeights = GeometryArray<float>({1.0f, 0.0f, 1.0f, 0.0f, 0.5f, 0.5f});
    kList.m_pusVertexMap = GeometryArray<uint16_t>({0, 1, 2});
    kList.m_pucBonePalette = GeometryArray<uint8_t>({0, 1, 1, 0, 0, 1});
    kList.m_pusTriList = GeometryArray<uint16_t>({0, 1, 2});
    NiSkinPartition::Partition& kStrip = pkParts[1];
    kStrip.m_usVertices = 4;
    kStrip.m_usTriangles = 2;
    kStrip.m_usBones = 1;
    kStrip.m_usStrips = 1;
    kStrip.m_usBonesPerVertex = 1;
    kStrip.m_pusBones = GeometryArray<uint16_t>({1});
    kStrip.m_pfWeights = GeometryArray<float>({1.0f, 1.0f, 1.0f, 1.0f});
    kStrip.m_pusVertexMap = GeometryArray<uint16_t>({0, 1, 2, 1});
    kStrip.m_pusStripLengths = GeometryArray<uint16_t>({4});
    kStrip.m_pusTriList = GeometryArray<uint16_t>({0, 1, 2, 3});
    NiSkinPartitionPtr spPartition = new NiSkinPartition;
    spPartition->SetPartitions(2, pkParts);
    return spPartition;
}

TEST(NiSkinTest, DataAndPartitionsRoundTrip)
{
    SkinRig kRig;
    kRig.spSkinData->GetBoneData()[1].m_kSkinToBone =
        NiTransform(NiMatrix3(0, 1, 0, -1, 0, 0, 0, 0, 1), NiPoint3(1, 2, 3), 0.5f);
    kRig.spSkinData->SetRootParentToSkin(NiTransform(NiMatrix3::IDENTITY, NiPoint3(0, 0, 7), 1.0f));
    NiObjectPtr spData = GeometryRoundTrip(kRig.spSkinData);
    ASSERT_NE(spData, nullptr);
    EXPECT_TRUE(spData->IsEqual(kRig.spSkinData));
    EXPECT_EQ(static_cast<NiSkinData*>(spData.Get())->GetBoneData()[1].m_pkBoneVertData[1].m_fWeight, 0.5f);
    // A change to a weight is seen.
    kRig.spSkinData->GetBoneData()[1].m_pkBoneVertData[1].m_fWeight = 0.25f;
    EXPECT_FALSE(spData->IsEqual(kRig.spSkinData));

    // Data whose weights were freed travels without them.
    kRig.spSkinData->FreeBoneVertData();
    NiObjectPtr spFreed = GeometryRoundTrip(kRig.spSkinData);
    ASSERT_NE(spFreed, nullptr);
    EXPECT_TRUE(spFreed->IsEqual(kRig.spSkinData));
    EXPECT_FALSE(static_cast<NiSkinData*>(spFreed.Get())->HasBoneVertData());

    NiSkinPartitionPtr spPartition = TwoPartitions();
    NiObjectPtr spLoaded = GeometryRoundTrip(spPartition);
    ASSERT_NE(spLoaded, nullptr);
    EXPECT_TRUE(spLoaded->IsEqual(spPartition));
    NiSkinPartition* pkLoaded = static_cast<NiSkinPartition*>(spLoaded.Get());
    ASSERT_EQ(pkLoaded->GetPartitionCount(), 2u);
    EXPECT_FALSE(pkLoaded->GetPartitions()[0].HasStrips());
    EXPECT_TRUE(pkLoaded->GetPartitions()[1].HasStrips());
    EXPECT_EQ(pkLoaded->GetPartitions()[1].GetIndexCount(), 4u);
    EXPECT_EQ(pkLoaded->GetPartitions()[1].m_pucBonePalette, nullptr);
    EXPECT_EQ(pkLoaded->GetPartitions()[0].m_pucBonePalette[3], 0);
    spPartition->GetPartitions()[0].m_pucBonePalette[3] = 1;
    EXPECT_FALSE(spLoaded->IsEqual(spPartition));
}

// Weights come back value for value whichever byte order the file was written in; a vertex
// index above 255 shows a swap of its two bytes.
TEST(NiSkinTest, WeightsLoadInEitherByteOrder)
{
    NiSkinData::BoneData* pkBones = new NiSkinData::BoneData[2];
    pkBones[0].SetVertData(3, SkinWeights({{0, 1.0f}, {513, 0.25f}, {2, -0.75f}}));
    pkBones[1].SetVertData(1, SkinWeights({{40000, 0.5f}}));
    NiSkinDataPtr spData = new NiSkinData(2, pkBones, NiTransform());
    for (bool bLittle : {true, false}) {
        SCOPED_TRACE(bLittle ? "little-endian" : "big-endian");
        NiObjectStream kOut;
        kOut.SetSaveLittleEndian(bLittle);
        kOut.InsertObject(spData);
        char* pcBuffer = nullptr;
        unsigned int uiSize = 0;
        ASSERT_TRUE(kOut.SaveToMemory(pcBuffer, uiSize));
        NiObjectStream kIn;
        bool bLoaded = kIn.LoadFromMemory(pcBuffer, uiSize);
        NiFreeBytes(pcBuffer);
        ASSERT_TRUE(bLoaded);
        NiSkinData* pkBack = NiDynamicCast<NiSkinData>(kIn.GetObjectAt(0));
        ASSERT_NE(pkBack, nullptr);
        EXPECT_TRUE(pkBack->IsEqual(spData));
        const NiSkinData::BoneData& kFirst = pkBack->GetBoneData()[0];
        ASSERT_EQ(kFirst.m_usVerts, 3u);
        const uint16_t ausVerts[3] = {0, 513, 2};
        const float afWeights[3] = {1.0f, 0.25f, -0.75f};
        for (unsigned int w = 0; w < 3; ++w) {
            EXPECT_EQ(kFirst.m_pkBoneVertData[w].m_usVert, ausVerts[w]);
            EXPECT_EQ(kFirst.m_pkBoneVertData[w].m_fWeight, afWeights[w]);
        }
        ASSERT_EQ(pkBack->GetBoneData()[1].m_usVerts, 1u);
        EXPECT_EQ(pkBack->GetBoneData()[1].m_pkBoneVertData[0].m_usVert, 40000u);
        EXPECT_EQ(pkBack->GetBoneData()[1].m_pkBoneVertData[0].m_fWeight, 0.5f);
    }
}

// The data saved in one byte order and loaded again (null when it does not load).
NiObjectPtr SkinDataThroughBytes(NiSkinData* pkData, bool bLittle)
{
    NiObjectStream kOut;
    kOut.SetSaveLittleEndian(bLittle);
    kOut.InsertObject(pkData);
    char* pcBuffer = nullptr;
    unsigned int uiSize = 0;
    if (!kOut.SaveToMemory(pcBuffer, uiSize))
        return nullptr;
    NiObjectStream kIn;
    bool bLoaded = kIn.LoadFromMemory(pcBuffer, uiSize);
    NiFreeBytes(pcBuffer);
    return bLoaded && kIn.GetObjectCount() == 1 ? kIn.GetObjectAt(0) : nullptr;
}

// Weight lists of every length from one to nine (pairs of records and what is left after them),
// with the largest vertex index first, inside or last, below and above 0x8000: each comes back
// value for value, and the loaded data knows which vertex counts its weights fit.
TEST(NiSkinTest, LoadedWeightsComeBackWithTheirLargestVertex)
{
    const std::vector<std::vector<uint16_t>> akVertexLists = {
        {0},
        {7},
        {0xFFFF},
        {5, 3},
        {3, 0x8000},
        {9, 1, 2},
        {1, 0x7FFF, 2},
        {0x8001, 0x8000, 0x7FFF, 4},
        {1, 2, 3, 4, 40000},
        {600, 500, 400, 300, 200, 100},
        {0, 0, 0, 0, 0, 0, 0},
        {10, 20, 30, 40, 50, 60, 0xFFFE, 70},
        {65535, 1, 2, 3, 4, 5, 6, 7, 8},
    };
    for (const std::vector<uint16_t>& kVerts : akVertexLists) {
        // Two bones: the list, and a short one after it so that the load's bound spans bones.
        NiSkinData::BoneData* pkBones = new NiSkinData::BoneData[2];
        NiSkinData::BoneVertData* pkWeights = NiAllocGeometryArray<NiSkinData::BoneVertData>(kVerts.size());
        unsigned int uiLargest = 2;
        for (size_t w = 0; w < kVerts.size(); ++w) {
            pkWeights[w].m_usVert = kVerts[w];
            pkWeights[w].m_fWeight = 0.125f * static_cast<float>(w + 1);
            uiLargest = kVerts[w] > uiLargest ? kVerts[w] : uiLargest;
        }
        pkBones[0].SetVertData(static_cast<uint16_t>(kVerts.size()), pkWeights);
        pkBones[1].SetVertData(1, SkinWeights({{2, 1.0f}}));
        NiSkinDataPtr spData = new NiSkinData(2, pkBones, NiTransform());
        for (bool bLittle : {true, false}) {
            SCOPED_TRACE(::testing::Message() << kVerts.size() << " weights, largest " << uiLargest
                                              << (bLittle ? ", little-endian" : ", big-endian"));
            NiObjectPtr spLoaded = SkinDataThroughBytes(spData, bLittle);
            NiSkinData* pkBack = NiDynamicCast<NiSkinData>(spLoaded.Get());
            ASSERT_NE(pkBack, nullptr);
            const NiSkinData::BoneData& kFirst = pkBack->GetBoneData()[0];
            ASSERT_EQ(kFirst.m_usVerts, kVerts.size());
            for (size_t w = 0; w < kVerts.size(); ++w) {
                EXPECT_EQ(kFirst.m_pkBoneVertData[w].m_usVert, kVerts[w]) << "weight " << w;
                EXPECT_EQ(kFirst.m_pkBoneVertData[w].m_fWeight, 0.125f * static_cast<float>(w + 1)) << "weight " << w;
            }
            ASSERT_EQ(pkBack->GetBoneData()[1].m_usVerts, 1u);
            EXPECT_EQ(pkBack->GetBoneData()[1].m_pkBoneVertData[0].m_usVert, 2u);
            for (unsigned int uiCount : {uiLargest - 1, uiLargest, uiLargest + 1, 0x10000u}) {
                EXPECT_EQ(pkBack->LoadedWeightsFit(uiCount), uiCount > uiLargest) << uiCount << " vertices";
                EXPECT_EQ(pkBack->WeightsFit(uiCount), uiCount > uiLargest) << uiCount << " vertices";
            }
        }
    }
}

// Data that was not loaded, or whose weights went after the load, is answered from its weights.
TEST(NiSkinTest, LoadedWeightsFitFollowsTheWeightsThatAreLeft)
{
    NiSkinData::BoneData* pkBones = new NiSkinData::BoneData[1];
    pkBones[0].SetVertData(2, SkinWeights({{4, 1.0f}, {9, 0.5f}}));
    NiSkinDataPtr spMade = new NiSkinData(1, pkBones, NiTransform());
    EXPECT_FALSE(spMade->LoadedWeightsFit(9));
    EXPECT_TRUE(spMade->LoadedWeightsFit(10));

    NiObjectPtr spLoaded = SkinDataThroughBytes(spMade, true);
    NiSkinData* pkLoaded = NiDynamicCast<NiSkinData>(spLoaded.Get());
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_FALSE(pkLoaded->LoadedWeightsFit(9));
    EXPECT_TRUE(pkLoaded->LoadedWeightsFit(10));
    pkLoaded->FreeBoneVertData();
    EXPECT_TRUE(pkLoaded->LoadedWeightsFit(0));

    // A copy made from loaded data is data that was not loaded.
    NiObjectPtr spReloaded = SkinDataThroughBytes(spMade, true);
    NiObjectPtr spCopy = spReloaded->Copy();
    NiSkinData* pkCopy = NiDynamicCast<NiSkinData>(spCopy.Get());
    ASSERT_NE(pkCopy, nullptr);
    pkCopy->GetBoneData()[0].SetVertData(1, SkinWeights({{2, 1.0f}}));
    EXPECT_TRUE(pkCopy->LoadedWeightsFit(3));
    EXPECT_FALSE(pkCopy->LoadedWeightsFit(2));
}

TEST(NiSkinTest, SkinnedSceneRoundTripsWithItsBones)
{
    SkinRig kRig;
    kRig.spSkin->SetSkinPartition(TwoPartitions());
    NiObjectPtr spLoaded = GeometryRoundTrip(kRig.spRoot);
    ASSERT_NE(spLoaded, nullptr);
    NiNode* pkRoot = NiDynamicCast<NiNode>(spLoaded.Get());
    ASSERT_NE(pkRoot, nullptr);
    EXPECT_TRUE(pkRoot->IsEqual(kRig.spRoot));
    NiTriShape* pkShape = NiDynamicCast<NiTriShape>(pkRoot->GetObjectByName("skinned"));
    ASSERT_NE(pkShape, nullptr);
    NiSkinInstance* pkSkin = pkShape->GetSkinInstance();
    ASSERT_NE(pkSkin, nullptr);
    EXPECT_EQ(pkSkin->GetRootParent(), pkRoot);
    EXPECT_EQ(pkSkin->GetBone(0), pkRoot->GetObjectByName("bone0"));
    EXPECT_EQ(pkSkin->GetBone(1), pkRoot->GetObjectByName("bone1"));
    EXPECT_NE(pkSkin->GetSkinPartition(), nullptr);

    // Saving only the shape pulls the bones in, so the links still resolve.
    NiObjectPtr spShapeOnly = GeometryRoundTrip(kRig.spShape);
    ASSERT_NE(spShapeOnly, nullptr);
    NiSkinInstance* pkShapeSkin = static_cast<NiGeometry*>(spShapeOnly.Get())->GetSkinInstance();
    ASSERT_NE(pkShapeSkin, nullptr);
    EXPECT_TRUE(pkShapeSkin->IsComplete());
}

TEST(NiSkinTest, CopiesPointAtTheCopiedBones)
{
    SkinRig kRig;
    NiObjectPtr spCopy = kRig.spRoot->Copy();
    NiNode* pkRoot = NiDynamicCast<NiNode>(spCopy.Get());
    ASSERT_NE(pkRoot, nullptr);
    NiGeometry* pkShape = NiDynamicCast<NiGeometry>(pkRoot->GetObjectByName("skinned"));
    ASSERT_NE(pkShape, nullptr);
    NiSkinInstance* pkSkin = pkShape->GetSkinInstance();
    ASSERT_NE(pkSkin, nullptr);
    EXPECT_NE(pkSkin, kRig.spSkin.Get());
    EXPECT_EQ(pkSkin->GetSkinData(), kRig.spSkinData.Get());
    EXPECT_EQ(pkSkin->GetRootParent(), pkRoot);
    EXPECT_EQ(pkSkin->GetBone(0), pkRoot->GetObjectByName("bone0"));
    EXPECT_EQ(pkSkin->GetBone(1), pkRoot->GetObjectByName("bone1"));
    EXPECT_NE(pkSkin->GetBone(1), kRig.spBone1.Get());

    // A shape copied on its own keeps the original bones.
    NiObjectPtr spShapeCopy = kRig.spShape->Copy();
    NiSkinInstance* pkAlone = static_cast<NiGeometry*>(spShapeCopy.Get())->GetSkinInstance();
    EXPECT_EQ(pkAlone->GetBone(1), kRig.spBone1.Get());
}

// Writes a skin instance record with one bone more than its data has.
class SkinExtraBone : public NiSkinInstance
{
public:
    using NiSkinInstance::NiSkinInstance;
    void SaveBinary(NiObjectStream& kStream) override
    {
        NiObject::SaveBinary(kStream);
        kStream.WriteLinkId(m_spSkinData);
        kStream.WriteLinkId(m_spSkinPartition);
        kStream.WriteLinkId(m_pkRootParent);
        kStream.Write(static_cast<uint32_t>(m_uiBoneCount + 1));
        for (unsigned int i = 0; i < m_uiBoneCount; ++i)
            kStream.WriteLinkId(m_ppkBones[i]);
        kStream.WriteLinkId(nullptr);
    }
};

// Writes skin data whose weight count runs past the record.
class SkinHugeWeightCount : public NiSkinData
{
public:
    void SaveBinary(NiObjectStream& kStream) override
    {
        NiObject::SaveBinary(kStream);
        kStream.Write(NiTransform());
        kStream.Write(static_cast<uint32_t>(1));
        kStream.Write(NiTransform());
        kStream.Write(NiBoundSphere());
        kStream.Write(static_cast<uint16_t>(60000));
        kStream.Write(true);
        kStream.Write(static_cast<uint16_t>(0));
        kStream.Write(1.0f);
    }
};

TEST(NiSkinTest, InconsistentSkinsFailToLoad)
{
    struct Case
    {
        const char* pcWhat;
        std::function<NiObjectPtr()> kMake;
        bool bLoads;
    };
    const Case akCases[] = {
        // The harness: a sound skinned scene loads.
        {"sound",
         [] {
             SkinRig kRig;
             kRig.spSkin->SetSkinPartition(TwoPartitions());
             return NiObjectPtr(kRig.spRoot);
         },
         true},
        // A palette slot past the partition's bones.
        {"palette past the bones",
         [] {
             NiSkinPartitionPtr spPartition = TwoPartitions();
             spPartition->GetPartitions()[0].m_pucBonePalette[4] = 2;
             return NiObjectPtr(spPartition);
         },
         false},
        // A triangle index past the partition's vertices.
        {"triangle past the vertices",
         [] {
             NiSkinPartitionPtr spPartition = TwoPartitions();
             spPartition->GetPartitions()[0].m_pusTriList[2] = 3;
             return NiObjectPtr(spPartition);
         },
         false},
        // More than four bones per vertex.
        {"five bones per vertex",
         [] {
             NiSkinPartitionPtr spPartition = TwoPartitions();
             NiSkinPartition::Partition& kPart = spPartition->GetPartitions()[1];
             kPart.m_usBonesPerVertex = 5;
             NiFreeBytes(kPart.m_pfWeights);
             kPart.m_pfWeights = NiAllocGeometryArray<float>(20);
             std::fill(kPart.m_pfWeights, kPart.m_pfWeights + 20, 0.2f);
             return NiObjectPtr(spPartition);
         },
         false},
        // Strip lengths that give another triangle count than the partition states.
        {"strip triangle count",
         [] {
             NiSkinPartitionPtr spPartition = TwoPartitions();
             spPartition->GetPartitions()[1].m_usTriangles = 3;
             return NiObjectPtr(spPartition);
         },
         false},
        // A skin instance with more bones than its data.
        {"bone count",
         [] {
             SkinRig kRig;
             NiAVObject* apkBones[2] = {kRig.spBone0, kRig.spBone1};
             kRig.spShape->SetSkinInstance(new SkinExtraBone(kRig.spSkinData, kRig.spRoot, apkBones));
             return NiObjectPtr(kRig.spRoot);
         },
         false},
        // A partition naming a bone the skin data does not have.
        {"partition bone past the data",
         [] {
             SkinRig kRig;
             NiSkinPartitionPtr spPartition = TwoPartitions();
             spPartition->GetPartitions()[1].m_pusBones[0] = 2;
             kRig.spSkin->SetSkinPartition(spPartition);
             return NiObjectPtr(kRig.spRoot);
         },
         false},
        // A weight on a vertex the geometry does not have.
        {"weight past the vertices",
         [] {
             SkinRig kRig;
             kRig.spSkinData->GetBoneData()[1].m_pkBoneVertData[0].m_usVert = 3;
             return NiObjectPtr(kRig.spRoot);
         },
         false},
        // A partition vertex standing for a vertex the geometry does not have.
        {"vertex map past the vertices",
         [] {
             SkinRig kRig;
             NiSkinPartitionPtr spPartition = TwoPartitions();
             spPartition->GetPartitions()[1].m_pusVertexMap[3] = 3;
             kRig.spSkin->SetSkinPartition(spPartition);
             return NiObjectPtr(kRig.spRoot);
         },
         false},
        // A weight count far past the record: refused before allocating.
        {"weights past the record", [] { return NiObjectPtr(new SkinHugeWeightCount); }, false},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        NiObjectPtr spObject = kCase.kMake();
        EXPECT_EQ(GeometryLoads(spObject), kCase.bLoads);
    }
}

TEST(NiSkinTest, RendererDataIsFreedAndReset)
{
    NiSkinInstancePtr spSkin = new NiSkinInstance;
    EXPECT_EQ(spSkin->GetMatrixKind(), NiSkinInstance::DEFAULT_MATRIX_KIND);
    spSkin->SetBoneMatrices(NiAllocBytes(64 * 3), 3, 2);
    spSkin->SetSkinToWorldMatrix(NiAllocBytes(64));
    spSkin->SetFrameID(17);
    EXPECT_EQ(spSkin->GetBoneMatrixCapacity(), 3u);
    EXPECT_EQ(spSkin->GetMatrixKind(), 2u);
    spSkin->FreeRendererData();
    EXPECT_EQ(spSkin->GetBoneMatrices(), nullptr);
    EXPECT_EQ(spSkin->GetSkinToWorldMatrix(), nullptr);
    EXPECT_EQ(spSkin->GetFrameID(), 0u);
    EXPECT_EQ(spSkin->GetBoneMatrixCapacity(), 0u);
    EXPECT_EQ(spSkin->GetMatrixKind(), NiSkinInstance::DEFAULT_MATRIX_KIND);

    // What the renderer leaves is freed with the instance.
    int64_t iBlocks = NiMemoryLiveBlocks();
    spSkin->SetBoneMatrices(NiAllocBytes(64), 1, 4);
    spSkin = nullptr;
    EXPECT_LT(NiMemoryLiveBlocks(), iBlocks);
}

} // namespace niskin_test
