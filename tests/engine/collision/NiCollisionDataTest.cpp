// Collision data: its stream record (every volume kind, old files, malformed records), keep
// flags, world copies, trees for shapes and strips, callbacks, the test-type and propagation
// tables, copies and debug text.

#include "engine/collision/NiBoxBV.h"
#include "engine/collision/NiCapsuleBV.h"
#include "engine/collision/NiCollisionData.h"
#include "engine/collision/NiHalfSpaceBV.h"
#include "engine/collision/NiSphereBV.h"
#include "engine/collision/NiTriBoxTree.h"
#include "engine/collision/NiUnionBV.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiTriStrips.h"
#include "engine/scene/NiTriStripsData.h"
#include "engine/system/NiFieldString.h"

#include "tests/engine/collision/CollisionTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace talveri::test;

namespace {

using CD = NiCollisionData;

// Writes the collision data's record by hand: the base fields, then (unless old) both modes,
// then the given bytes in place of the has-volume byte and volume. Saved under the class
// name of the real one, so the real loader reads it.
class HandWrittenCollisionData : public NiCollisionData
{
    NI_DECLARE_CLASS(HandWrittenCollisionData);

public:
    // The call goes to NiCollisionObject rather than to the direct base NiCollisionData, whose own
    // SaveBinary would append its modes and volume and leave no room for hand-made ones. The first
    // mode is written in both layouts; m_bOldLayout drops the second, as files with one combined
    // mode have it.
    void SaveBinary(NiObjectStream& kStream) override
    {
        NiCollisionObject::SaveBinary(kStream);
        kStream.Write(m_uiFirstMode);
        if (!m_bOldLayout)
            kStream.Write(m_uiSecondMode);
        // An empty vector may return a null data pointer, so nothing is passed on for an empty
        // tail.
        if (!m_kTail.empty())
            kStream.WriteArray(m_kTail.data(), static_cast<unsigned int>(m_kTail.size()));
    }

    // The scene object the record names, whoever holds this one.
    void NameSceneObject(NiAVObject* pkObject) { m_pkSceneObject = pkObject; }

    // Appends the low byte first, so 4 becomes 04 00 00 00. The tail is written as plain bytes,
    // which means that the stream cannot swap it: the words suit a little-endian file.
    void AppendU32(uint32_t uiValue)
    {
        for (int i = 0; i < 4; ++i)
            m_kTail.push_back(static_cast<uint8_t>(uiValue >> (8 * i)));
    }
    // Copies the bit pattern instead of converting the value: 1.0f is stored as 0x3F800000 and
    // goes out as 00 00 80 3F.
    void AppendFloat(float fValue)
    {
        uint32_t uiBits;
        std::memcpy(&uiBits, &fValue, 4);
        AppendU32(uiBits);
    }

    // In the old layout this word carries the combined mode, and m_uiSecondMode is not written.
    uint32_t m_uiFirstMode = CD::PROPAGATE_ALWAYS;
    uint32_t m_uiSecondMode = CD::USE_ABV;
    bool m_bOldLayout = false;
    // Starts with the has-volume byte, 0 or 1. After a 1 come the kind word and the payload of the
    // volume.
    std::vector<uint8_t> m_kTail;
};

NI_DEFINE_CLASS_NAMED(HandWrittenCollisionData, "NiCollisionData", NiCollisionData)

// The bytes of a saved scene graph.
unsigned int SavedSize(NiObject* pkTop)
{
    // SaveToMemory hands over a buffer that this function has to release, so the size is all that
    // leaves it. Tests subtract two such sizes to get the length of one part of a record.
    NiObjectStream kOut;
    kOut.InsertObject(pkTop);
    char* pcBuffer = nullptr;
    unsigned int uiSize = 0;
    EXPECT_TRUE(kOut.SaveToMemory(pcBuffer, uiSize));
    NiFreeBytes(pcBuffer);
    return uiSize;
}

// One triangle with unit legs in the plane z = 0. Expected world positions further down are worked
// out from its corners 1 at (1,0,0) and 2 at (0,1,0).
NiTriShapePtr Triangle()
{
    return MakeMesh({NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0)}, {0, 1, 2});
}

// The object is dereferenced, so it must not be null. A collision object of another class gives
// null, which is why callers check the result before using it.
CD* DataOf(NiAVObject* pkObject)
{
    return NiDynamicCast<CD>(pkObject->GetCollisionObject());
}

// Loads a shape carrying the hand-written record; the stream's answer.
bool LoadHandWritten(HandWrittenCollisionData* pkData, NiObjectStream& kIn, unsigned int uiVersion)
{
    // The shape lives just for this call. Unless the caller has its own reference, pkData goes
    // away with the shape on return and must not be touched afterwards; the loaded objects stay
    // reachable through kIn.
    NiTriShapePtr spShape = Triangle();
    spShape->SetCollisionObject(pkData);
    return StreamRoundTrip({spShape}, kIn, uiVersion);
}

// The callbacks are plain functions that receive nothing but the record, so their answers and the
// call counter have to be globals. A test sets the answers and zeroes the counter before it counts
// calls.
unsigned int g_auiAnswers[2];
int g_iCalls = 0;
unsigned int AnswerFirst(NiCollisionRecord&)
{
    ++g_iCalls;
    return g_auiAnswers[0];
}
unsigned int AnswerSecond(NiCollisionRecord&)
{
    ++g_iCalls;
    return g_auiAnswers[1];
}

} // namespace

// Five shapes, one for each volume kind, are saved and loaded in both byte orders, then compared
// with the originals shape by shape.
TEST(NiCollisionDataTest, SceneGraphsOfEveryVolumeKindRoundTrip)
{
    NiNodePtr spRoot = new NiNode;
    std::vector<NiBoundingVolume*> kVolumes;
    float afExtents[3] = {1, 2, 3};
    kVolumes.push_back(new NiSphereBV(2.0f, NiPoint3(1, 2, 3)));
    // The extents differ from each other and the axes are given in the order Y, Z, X, so a loader
    // that mixed up either would not end up with an equal box.
    kVolumes.push_back(new NiBoxBV(afExtents, NiPoint3(1, 0, 0), NiPoint3::UNIT_Y, NiPoint3::UNIT_Z, NiPoint3::UNIT_X));
    kVolumes.push_back(new NiCapsuleBV(0.5f, 2.0f, NiPoint3(0, 1, 0), NiPoint3::UNIT_Z));
    NiUnionBV* pkUnion = new NiUnionBV;
    pkUnion->AddBoundingVolume(new NiSphereBV(1.0f, NiPoint3(4, 0, 0)));
    // A union inside the union makes the loader read a child that has children of its own.
    NiUnionBV* pkInner = new NiUnionBV;
    pkInner->AddBoundingVolume(new NiHalfSpaceBV(NiPoint3(0, 1, 0), NiPoint3(0, 0, 1)));
    pkUnion->AddBoundingVolume(pkInner);
    kVolumes.push_back(pkUnion);
    kVolumes.push_back(new NiHalfSpaceBV(NiPoint3(0, 2, 0), NiPoint3(0, 1, 0)));
    std::vector<NiBoundingVolume*> kKept;
    for (size_t i = 0; i < kVolumes.size(); ++i) {
        NiTriShapePtr spShape = Triangle();
        spShape->SetName(("shape" + std::to_string(i)).c_str());
        // The constructor attaches the data to the shape, which keeps it alive, so a raw pointer
        // is enough here.
        CD* pkData = new CD(spShape);
        pkData->SetCollisionMode(CD::USE_ABV);
        // Five shapes over four modes: shapes 0 to 3 get modes 0 to 3 and shape 4 gets mode 0
        // again.
        pkData->SetPropagationMode(static_cast<uint32_t>(i % 4));
        pkData->SetModelABV(kVolumes[i]);
        spRoot->AttachChild(spShape);
    }
    for (bool bLittle : {true, false}) {
        NiObjectStream kIn;
        ASSERT_TRUE(StreamRoundTrip({spRoot}, kIn, NiObjectStream::CURRENT_VERSION, bLittle));
        NiNode* pkLoaded = NiDynamicCast<NiNode>(kIn.GetObjectAt(0));
        ASSERT_NE(pkLoaded, nullptr);
        // This comparison alone would miss wrong volume values, because equality of collision data
        // looks just at the kinds of the volumes. The loop below compares each model volume by
        // value.
        EXPECT_TRUE(pkLoaded->IsEqual(spRoot));
        for (size_t i = 0; i < kVolumes.size(); ++i) {
            NiAVObject* pkShape = pkLoaded->GetObjectByName(("shape" + std::to_string(i)).c_str());
            ASSERT_NE(pkShape, nullptr);
            CD* pkData = DataOf(pkShape);
            ASSERT_NE(pkData, nullptr);
            // The link has to lead to the loaded shape, not to the one that was saved.
            EXPECT_EQ(pkData->GetSceneObject(), pkShape);
            EXPECT_EQ(pkData->GetPropagationMode(), i % 4);
            ASSERT_NE(pkData->GetModelABV(), nullptr);
            EXPECT_TRUE(pkData->GetModelABV()->operator==(*kVolumes[i])) << i;
            ASSERT_NE(pkData->GetWorldABV(), nullptr);
            // The world volume is checked for its presence and kind; its values are covered in
            // KeepFlagsAndWorldCopies.
            EXPECT_EQ(pkData->GetWorldABV()->Type(), kVolumes[i]->Type());
        }
    }
}

TEST(NiCollisionDataTest, VolumeRecordSizes)
{
    NiTriShapePtr spShape = Triangle();
    CD* pkData = new CD(spShape);
    // Measured while the data has no volume. The has-volume byte is written with and without one,
    // so it cancels out and the difference is the kind word plus the payload.
    unsigned int uiBare = SavedSize(spShape);
    NiUnionBV* pkUnion = new NiUnionBV;
    pkUnion->AddBoundingVolume(new NiSphereBV);
    pkUnion->AddBoundingVolume(new NiSphereBV);
    struct SizeCase
    {
        NiBoundingVolume* m_pkVolume;
        unsigned int m_uiPayload;
    };
    // The sphere is four floats, 16 bytes. The box is three extents, a centre and three axes: 15
    // floats, 60 bytes. A union stores a 4-byte count and then each child with its own kind word,
    // so two spheres give 4 + 2 * (4 + 16) = 44 bytes, and 48 with the kind word of the union
    // itself.
    const SizeCase akCases[] = {
        {new NiSphereBV, 16},
        {new NiBoxBV, 60},
        {new NiCapsuleBV, 32},
        {new NiHalfSpaceBV, 28},
        {pkUnion, 4 + 2 * (4 + 16)},
        {new NiUnionBV, 4},
    };
    for (const SizeCase& kCase : akCases) {
        // The same data is reused and each call replaces the volume of the case before; the
        // difference is still taken from the bare size, so the cases do not add up.
        pkData->SetModelABV(kCase.m_pkVolume);
        // the kind and the payload
        EXPECT_EQ(SavedSize(spShape) - uiBare, 4 + kCase.m_uiPayload);
    }
}

TEST(NiCollisionDataTest, LegacyAndMalformedRecords)
{
    // kind 3: three points and three floats, read into a sphere; saved again as kind 0
    {
        HandWrittenCollisionData* pkData = new HandWrittenCollisionData;
        pkData->m_kTail.push_back(1);
        pkData->AppendU32(3);
        // Twelve floats: the points are (5,6,7), (1,1,1) and (1,1,1), the loose floats 9, 9 and
        // 2.5. The first point becomes the centre and the last float the radius. The ones and
        // nines are there to show up if the wrong fields were taken.
        for (float fValue : {5.0f, 6.0f, 7.0f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 9.f, 9.f, 2.5f})
            pkData->AppendFloat(fValue);
        NiObjectStream kIn;
        ASSERT_TRUE(LoadHandWritten(pkData, kIn, NiObjectStream::CURRENT_VERSION));
        CD* pkLoaded = DataOf(NiDynamicCast<NiAVObject>(kIn.GetObjectAt(0)));
        ASSERT_NE(pkLoaded, nullptr);
        ASSERT_NE(pkLoaded->GetModelABV(), nullptr);
        EXPECT_EQ(pkLoaded->GetModelABV()->Type(), NiBoundingVolume::SPHERE_BV);
        EXPECT_TRUE(pkLoaded->GetModelABV()->operator==(NiSphereBV(2.5f, NiPoint3(5, 6, 7))));
        NiAVObject* pkShape = NiDynamicCast<NiAVObject>(kIn.GetObjectAt(0));
        unsigned int uiWithSphere = SavedSize(pkShape);
        // Removing the volume leaves the difference as the volume's record alone. It is 4 + 16 =
        // 20 bytes, the size of an ordinary sphere, not the 4 + 48 that were read.
        pkLoaded->SetModelABV(nullptr);
        EXPECT_EQ(uiWithSphere - SavedSize(pkShape), 4u + 16u);
    }
    struct BadCase
    {
        const char* m_pcWhat;
        std::vector<uint32_t> m_kWords;
        bool m_bLoads;
    };
    std::vector<uint32_t> kDeep32, kDeep33;
    // 31 unions of one child each around an empty one: 32 levels
    for (int i = 0; i < 31; ++i)
        kDeep32.insert(kDeep32.end(), {4u, 1u});
    // The innermost union has a count of 0 and is level 32, after the 31 levels pushed by the
    // loop.
    kDeep32.push_back(4u);
    kDeep32.push_back(0u);
    kDeep33 = kDeep32;
    // One more union around the same words makes 33 levels, so the two lists lie on either side of
    // the depth limit.
    kDeep33.insert(kDeep33.begin(), {4u, 1u});
    // The box has three of its 15 floats. The count of 1000 is followed by a single word. In the
    // next case the first child is a complete sphere (kind 0 and four floats) and the second a box
    // cut off after one word, so the load fails when part of the union has already been read.
    const BadCase akCases[] = {
        {"kind 6", {6u}, true},
        {"kind -1", {0xFFFFFFFFu}, true},
        {"truncated box", {1u, 0u, 0u, 0u}, false},
        {"union count past the end", {4u, 1000u, 0u}, false},
        {"union with a truncated child", {4u, 2u, 0u, 0u, 0u, 0u, 0u, 1u, 0u}, false},
        {"32 nested unions", kDeep32, true},
        {"33 nested unions", kDeep33, false},
    };
    for (const BadCase& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcWhat);
        // Taken before the inner scope opens. The shape, the record and the stream with its loaded
        // objects are all destroyed at the closing brace, so the count afterwards must match, also
        // when loading stopped halfway through a union.
        int64_t iBlocks = NiMemoryLiveBlocks();
        {
            HandWrittenCollisionData* pkData = new HandWrittenCollisionData;
            pkData->m_kTail.push_back(1);
            for (uint32_t uiWord : kCase.m_kWords)
                pkData->AppendU32(uiWord);
            NiObjectStream kIn;
            bool bLoaded = LoadHandWritten(pkData, kIn, NiObjectStream::CURRENT_VERSION);
            EXPECT_EQ(bLoaded, kCase.m_bLoads);
            if (bLoaded) {
                CD* pkLoaded = DataOf(NiDynamicCast<NiAVObject>(kIn.GetObjectAt(0)));
                ASSERT_NE(pkLoaded, nullptr);
                // an unknown kind keeps no volume
                EXPECT_EQ(pkLoaded->GetModelABV() == nullptr, kCase.m_kWords[0] != 4u);
            } else {
                // One bad record rejects the whole load: not even the shape that carried it is
                // left in the stream.
                EXPECT_EQ(kIn.GetObjectCount(), 0u);
            }
        }
        EXPECT_EQ(NiMemoryLiveBlocks(), iBlocks);
    }
    // a union child of unknown kind is dropped after its 4 bytes; reading goes on
    HandWrittenCollisionData* pkData = new HandWrittenCollisionData;
    // The words are a union of three: a sphere (0 and four floats), a child of kind 9 without
    // payload, and another sphere. If more or less than the kind word of the middle child were
    // consumed, the last sphere would be read from the wrong place.
    pkData->m_kTail.push_back(1);
    for (uint32_t uiWord : {4u, 3u, 0u, 0u, 0u, 0u, 0u, 9u, 0u, 0u, 0u, 0u, 0u})
        pkData->AppendU32(uiWord);
    NiObjectStream kIn;
    ASSERT_TRUE(LoadHandWritten(pkData, kIn, NiObjectStream::CURRENT_VERSION));
    NiBoundingVolume* pkVolume = DataOf(NiDynamicCast<NiAVObject>(kIn.GetObjectAt(0)))->GetModelABV();
    ASSERT_NE(pkVolume, nullptr);
    // The cast is unchecked and relies on the record starting with kind 4. Of the three children
    // announced, the two spheres remain.
    EXPECT_EQ(static_cast<NiUnionBV*>(pkVolume)->GetChildCount(), 2);
}

// A record naming a scene object that does not hold it would keep the link after that object
// is gone (nothing clears it): the link is dropped at load.
TEST(NiCollisionDataTest, SceneLinkMustNameAHolder)
{
    struct LinkCase
    {
        const char* m_pcWhat;
        bool m_bOtherHoldsIt;
        bool m_bOtherHoldsAnother;
        bool m_bLinkKept;
    };
    const LinkCase akCases[] = {
        {"names a shape holding nothing", false, false, false},
        {"names a shape holding another", false, true, false},
        {"names the second of two holders", true, false, true},
    };
    for (const LinkCase& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcWhat);
        int64_t iBlocks = NiMemoryLiveBlocks();
        {
            NiNodePtr spRoot = new NiNode;
            // The order of attaching matters: after loading, child 0 is the holder and child 1 the
            // shape that the record names.
            NiTriShapePtr spHolder = Triangle();
            NiTriShapePtr spOther = Triangle();
            spRoot->AttachChild(spHolder);
            spRoot->AttachChild(spOther);
            // A handle is kept because the record is used again after the round trip, when its
            // link is set back.
            NiRefHandle<HandWrittenCollisionData> spData = new HandWrittenCollisionData;
            spData->m_kTail.push_back(0);
            spHolder->SetCollisionObject(spData);
            // Constructing the data with a shape is enough to attach it, so no pointer is kept.
            if (kCase.m_bOtherHoldsAnother)
                new CD(spOther);
            if (kCase.m_bOtherHoldsIt)
                spOther->SetCollisionObject(spData);
            // Done after the SetCollisionObject calls, so that none of them can replace the link
            // under test.
            spData->NameSceneObject(spOther);
            NiObjectStream kIn;
            ASSERT_TRUE(StreamRoundTrip({spRoot}, kIn));
            NiNode* pkLoaded = NiDynamicCast<NiNode>(kIn.GetObjectAt(0));
            ASSERT_NE(pkLoaded, nullptr);
            CD* pkLoadedData = DataOf(pkLoaded->GetAt(0));
            ASSERT_NE(pkLoadedData, nullptr);
            // The link survives when the named shape itself holds the data, as in the third case,
            // and then leads to the loaded second child. Holding some other collision data does
            // not count.
            EXPECT_EQ(pkLoadedData->GetSceneObject(), kCase.m_bLinkKept ? pkLoaded->GetAt(1) : nullptr);
            // Puts the link back on a shape that does hold the data before the scene is torn down.
            // Otherwise, in the first two cases, it would go on naming spOther after that shape is
            // destroyed.
            spData->NameSceneObject(spHolder);
        }
        EXPECT_EQ(NiMemoryLiveBlocks(), iBlocks);
    }
}

TEST(NiCollisionDataTest, OldCombinedModes)
{
    struct OldCase
    {
        uint32_t m_uiOldMode;
        bool m_bVolume;
        uint32_t m_ePropagation;
        uint32_t m_eCollision;
    };
    // The old word gives both modes, and whether a volume follows decides some of them: 3 with a
    // volume becomes USE_ABV, without one USE_OBB. Modes 1 and 4 turn testing off, 4 in spite of
    // its volume. An unknown value such as 9 is kept as the propagation mode and gives NOTEST.
    const OldCase akCases[] = {
        {3, true, CD::PROPAGATE_ALWAYS, CD::USE_ABV},
        {3, false, CD::PROPAGATE_ALWAYS, CD::USE_OBB},
        {1, false, CD::PROPAGATE_NEVER, CD::NOTEST},
        {0, true, CD::PROPAGATE_NEVER, CD::USE_ABV},
        {2, false, CD::PROPAGATE_ON_SUCCESS, CD::USE_OBB},
        {4, true, CD::PROPAGATE_ALWAYS, CD::NOTEST},
        {9, false, 9u, CD::NOTEST},
    };
    for (const OldCase& kCase : akCases) {
        SCOPED_TRACE(kCase.m_uiOldMode);
        HandWrittenCollisionData* pkData = new HandWrittenCollisionData;
        // Has to agree with the version passed to LoadHandWritten below. With a mismatch the
        // loader would take the has-volume byte for part of a second mode, or the reverse.
        pkData->m_bOldLayout = true;
        pkData->m_uiFirstMode = kCase.m_uiOldMode;
        pkData->m_kTail.push_back(kCase.m_bVolume ? 1 : 0);
        if (kCase.m_bVolume) {
            // Kind 0 with centre (0,0,0) and radius 1, the smallest volume record that makes the
            // has-volume byte true.
            pkData->AppendU32(0);
            for (float fValue : {0.f, 0.f, 0.f, 1.f})
                pkData->AppendFloat(fValue);
        }
        NiObjectStream kIn;
        ASSERT_TRUE(LoadHandWritten(pkData, kIn, 0x0A000105));
        NiAVObject* pkShape = NiDynamicCast<NiAVObject>(kIn.GetObjectAt(0));
        CD* pkLoaded = DataOf(pkShape);
        ASSERT_NE(pkLoaded, nullptr);
        EXPECT_EQ(pkLoaded->GetPropagationMode(), kCase.m_ePropagation);
        EXPECT_EQ(pkLoaded->GetCollisionMode(), kCase.m_eCollision);
        // saved again, both modes are written and read back
        NiObjectStream kAgain;
        ASSERT_TRUE(StreamRoundTrip({pkShape}, kAgain));
        CD* pkAgain = DataOf(NiDynamicCast<NiAVObject>(kAgain.GetObjectAt(0)));
        EXPECT_EQ(pkAgain->GetPropagationMode(), kCase.m_ePropagation);
        EXPECT_EQ(pkAgain->GetCollisionMode(), kCase.m_eCollision);
    }
}

TEST(NiCollisionDataTest, KeepFlagsAndWorldCopies)
{
    NiTriShapePtr spShape = Triangle();
    NiGeometryData* pkGeometry = spShape->GetModelData();
    // Cleared first, so that flags seen later were set by the collision data.
    pkGeometry->SetKeepFlags(0);
    CD* pkData = new CD(spShape);
    pkData->SetCollisionMode(CD::USE_ABV);
    // USE_ABV adds no flags to the geometry.
    EXPECT_EQ(pkGeometry->GetKeepFlags(), 0);
    pkData->SetCollisionMode(CD::USE_TRI);
    EXPECT_EQ(pkGeometry->GetKeepFlags(), 0x33);
    // never cleared by another mode
    pkData->SetCollisionMode(CD::NOTEST);
    EXPECT_EQ(pkGeometry->GetKeepFlags(), 0x33);
    // set when the scene object comes after the mode
    NiTriShapePtr spOther = Triangle();
    spOther->GetModelData()->SetKeepFlags(0x04);
    // Without a scene object there is no geometry to flag when the mode is set; the flags have to
    // follow when the data is attached.
    CD* pkLater = new CD;
    pkLater->SetCollisionMode(CD::USE_OBB);
    spOther->SetCollisionObject(pkLater);
    // The flags are merged with those already there: 0x04 | 0x33 = 0x37.
    EXPECT_EQ(spOther->GetModelData()->GetKeepFlags(), 0x37);

    spShape->SetTranslate(NiPoint3(0, 0, 5));
    spShape->SetScale(2.0f);
    // World copies are computed from the world transform, which takes over a new translation and
    // scale in Update.
    spShape->Update(0.0f);
    pkData->CreateWorldVertices();
    ASSERT_NE(pkData->GetWorldVertices(), nullptr);
    // Creating the copies does not fill them in: they start out stale, and UpdateWorldVertices
    // must run before positions are read.
    EXPECT_TRUE(pkData->WorldVerticesNeedUpdate());
    pkData->UpdateWorldVertices();
    EXPECT_FALSE(pkData->WorldVerticesNeedUpdate());
    // Corner 1 is scaled, then moved: (1,0,0) * 2 + (0,0,5) = (2,0,5).
    EXPECT_EQ(pkData->GetWorldVertices()[1], NiPoint3(2, 0, 5));
    // a transform update marks the copies stale; the next refresh follows the new transform
    spShape->SetTranslate(NiPoint3(1, 0, 0));
    spShape->Update(0.0f);
    EXPECT_TRUE(pkData->WorldVerticesNeedUpdate());
    EXPECT_TRUE(pkData->WorldNormalsNeedUpdate());
    pkData->UpdateWorldVertices();
    // The scale of 2 is still set, so the corner is now (2,0,0) + (1,0,0).
    EXPECT_EQ(pkData->GetWorldVertices()[1], NiPoint3(3, 0, 0));
    NiPoint3* apkTri[3];
    EXPECT_TRUE(pkData->GetWorldTriangle(0, apkTri[0], apkTri[1], apkTri[2]));
    // Corner 2: (0,1,0) * 2 + (1,0,0) = (1,2,0). Index 1 below is past the single triangle and is
    // refused.
    EXPECT_EQ(*apkTri[2], NiPoint3(1, 2, 0));
    EXPECT_FALSE(pkData->GetWorldTriangle(1, apkTri[0], apkTri[1], apkTri[2]));
    // the world volume follows the transform too
    pkData->SetModelABV(new NiSphereBV(1.0f, NiPoint3::ZERO));
    EXPECT_TRUE(pkData->GetWorldABV()->operator==(NiSphereBV(2.0f, NiPoint3(1, 0, 0))));
    // no normals in the data: no normal copy
    pkData->CreateWorldNormals();
    EXPECT_EQ(pkData->GetWorldNormals(), nullptr);
    pkData->DeleteWorldVertices();
    EXPECT_EQ(pkData->GetWorldVertices(), nullptr);
    // Triangle 0 still exists in the geometry, but GetWorldTriangle needs the world copy and
    // answers false without it.
    EXPECT_FALSE(pkData->GetWorldTriangle(0, apkTri[0], apkTri[1], apkTri[2]));
    // copies made for a smaller data stay within their length when larger data replaces it
    NiPoint3* pkNormals = NiAllocGeometryArray<NiPoint3>(3);
    NiPoint3* pkPositions = NiAllocGeometryArray<NiPoint3>(3);
    uint16_t* pusOne = NiAllocGeometryArray<uint16_t>(3);
    for (uint16_t i = 0; i < 3; ++i) {
        pkNormals[i] = NiPoint3::UNIT_Z;
        // Gives (0,0,0), (1,1,0) and (2,4,0), which do not lie on one line.
        pkPositions[i] = NiPoint3(i, i * i, 0);
        pusOne[i] = i;
    }
    NiTriShapePtr spGrowing = new NiTriShape(new NiTriShapeData(3, pkPositions, pkNormals, nullptr, nullptr, 0,
                                                                 NiGeometryData::NBT_METHOD_NONE, 1, pusOne));
    CD* pkGrowing = new CD(spGrowing);
    pkGrowing->CreateWorldNormals();
    pkGrowing->CreateWorldVertices();
    ASSERT_NE(pkGrowing->GetWorldNormals(), nullptr);
    NiTriShapePtr spLarger = MakeGrid(4, 1.0f, 0.0f);
    // The replacement needs normals of its own, since the world normals are refreshed from it
    // below.
    spLarger->GetModelData()->CalculateNormals();
    spGrowing->SetModelData(spLarger->GetModelData());
    pkGrowing->UpdateWorldVertices();
    pkGrowing->UpdateWorldNormals();
    // Refreshing does not resize: the copy keeps the three entries it was created with, although
    // the grid has more vertices.
    EXPECT_EQ(pkGrowing->GetWorldVertexCount(), 3);
    // no triangle of the new data lies within the old copy: no tree
    EXPECT_EQ(pkGrowing->GetTriCollider(1), nullptr);

    // not geometry: no copies, no tree
    NiNodePtr spNode = new NiNode;
    CD* pkNodeData = new CD(spNode);
    pkNodeData->CreateWorldVertices();
    EXPECT_EQ(pkNodeData->GetWorldVertices(), nullptr);
    EXPECT_EQ(pkNodeData->GetTriCollider(1), nullptr);
}

TEST(NiCollisionDataTest, TreesForShapesAndStrips)
{
    // five strip triangles, one with two equal indices: a tree of four
    NiPoint3* pkVertex = NiAllocGeometryArray<NiPoint3>(10);
    // Scatters the points so that triangles with three different indices in the strips below have
    // an area.
    for (int i = 0; i < 10; ++i)
        pkVertex[i] = NiPoint3(static_cast<float>(i), static_cast<float>(i * i % 7), static_cast<float>(i % 3));
    uint16_t* pusLengths = NiAllocGeometryArray<uint16_t>(3);
    pusLengths[0] = 5;
    pusLengths[1] = 3;
    pusLengths[2] = 3;
    // The lists of all strips lie end to end, 5 + 3 + 3 = 11 indices: 0 to 4, then 5 6 6, then 7 8
    // 9. A strip of n indices has n - 2 triangles, here 3 + 1 + 1 = 5, and the one with index 6
    // twice is degenerate.
    uint16_t* pusLists = NiAllocGeometryArray<uint16_t>(11);
    const uint16_t ausList[11] = {0, 1, 2, 3, 4, 5, 6, 6, 7, 8, 9};
    std::copy(ausList, ausList + 11, pusLists);
    NiTriStripsDataPtr spStripsData = new NiTriStripsData(10, pkVertex, nullptr, nullptr, nullptr, 0,
                                                          NiGeometryData::NBT_METHOD_NONE, 3, pusLengths, pusLists);
    // The strip data counts the degenerate triangle as well; it is left out when the tree is
    // built.
    ASSERT_EQ(spStripsData->GetTriangleCount(), 5);
    NiTriStripsPtr spStrips = new NiTriStrips(spStripsData);
    spStrips->Update(0.0f);
    CD* pkStrips = new CD(spStrips);
    NiTriBoxTree* pkTree = pkStrips->GetTriCollider(1);
    ASSERT_NE(pkTree, nullptr);
    // Walks the tree with a stack of its own instead of recursion. Children are pushed unchecked,
    // and null ones are skipped when popped.
    int iLeaves = 0;
    std::vector<NiTriBoxNode*> kStack{pkTree->GetRoot()};
    while (!kStack.empty()) {
        NiTriBoxNode* pkNode = kStack.back();
        kStack.pop_back();
        if (!pkNode)
            continue;
        iLeaves += pkNode->IsLeaf() ? 1 : 0;
        kStack.push_back(pkNode->m_pkLeft);
        kStack.push_back(pkNode->m_pkRight);
    }
    EXPECT_EQ(iLeaves, 4);
    // asked again, the same tree
    EXPECT_EQ(pkStrips->GetTriCollider(1), pkTree);

    // strips whose triangles are all degenerate, and a shape without triangles, get no tree
    uint16_t* pusFlatLengths = NiAllocGeometryArray<uint16_t>(1);
    // Four indices make two triangles, 0 0 1 and 0 1 1, each with a repeated index.
    pusFlatLengths[0] = 4;
    uint16_t* pusFlatList = NiAllocGeometryArray<uint16_t>(4);
    const uint16_t ausFlat[4] = {0, 0, 1, 1};
    std::copy(ausFlat, ausFlat + 4, pusFlatList);
    NiPoint3* pkFlatVertex = NiAllocGeometryArray<NiPoint3>(2);
    pkFlatVertex[1] = NiPoint3(1, 0, 0);
    NiTriStripsPtr spFlat = new NiTriStrips(new NiTriStripsData(2, pkFlatVertex, nullptr, nullptr, nullptr, 0,
                                                                NiGeometryData::NBT_METHOD_NONE, 1, pusFlatLengths,
                                                                pusFlatList));
    CD* pkFlat = new CD(spFlat);
    EXPECT_EQ(pkFlat->GetTriCollider(1), nullptr);
    NiTriShapePtr spEmpty = MakeMesh({NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0)}, {});
    CD* pkEmpty = new CD(spEmpty);
    EXPECT_EQ(pkEmpty->GetTriCollider(1), nullptr);

    // a copy of collision data with a tree makes its own
    NiTriShapePtr spShape = MakeGrid(3, 1.0f, 0.0f);
    spShape->Update(0.0f);
    CD* pkShapeData = new CD(spShape);
    pkShapeData->SetCollisionMode(CD::USE_OBB);
    pkShapeData->SetWorldVelocity(NiPoint3(1, 2, 3));
    pkShapeData->SetModelABV(new NiSphereBV(3.0f, NiPoint3::ZERO));
    // Builds the tree of the original before copying, so that there is one for the copy to answer
    // with its own.
    ASSERT_NE(pkShapeData->GetTriCollider(4), nullptr);
    NiObjectPtr spCopy = spShape->Copy();
    NiTriShape* pkCopy = NiDynamicCast<NiTriShape>(spCopy.Get());
    ASSERT_NE(pkCopy, nullptr);
    CD* pkCopyData = DataOf(pkCopy);
    ASSERT_NE(pkCopyData, nullptr);
    EXPECT_NE(pkCopyData, pkShapeData);
    EXPECT_EQ(pkCopyData->GetSceneObject(), pkCopy);
    // Nothing has called GetTriCollider on the copy, so a tree found here was made while copying.
    // It must also be a different one, so that the two objects do not share it.
    ASSERT_NE(pkCopyData->GetExistingTriCollider(), nullptr);
    EXPECT_NE(pkCopyData->GetExistingTriCollider(), pkShapeData->GetExistingTriCollider());
    // The velocity (1,2,3) is not carried over. The objects still compare equal below, so equality
    // ignores it too.
    EXPECT_EQ(pkCopyData->GetWorldVelocityValue(), NiPoint3::ZERO);
    EXPECT_TRUE(pkCopyData->IsEqual(pkShapeData));
    // equality looks at the kinds of the volumes, not their values
    pkCopyData->SetModelABV(new NiSphereBV(9.0f, NiPoint3(1, 1, 1)));
    EXPECT_TRUE(pkCopyData->IsEqual(pkShapeData));
    pkCopyData->SetModelABV(new NiBoxBV);
    EXPECT_FALSE(pkCopyData->IsEqual(pkShapeData));
}

TEST(NiCollisionDataTest, CallbackCombinations)
{
    NiTriShapePtr spA = Triangle(), spB = Triangle();
    CD* pkA = new CD(spA);
    CD* pkB = new CD(spB);
    pkA->SetCollideCallback(&AnswerFirst);
    pkB->SetCollideCallback(&AnswerSecond);
    NiCollisionRecord kRecord;
    // InvokeCollideCallbacks is called on pkA alone and finds the other side through the record,
    // so both objects must be filled in first.
    kRecord.m_pkObject0 = spA;
    kRecord.m_pkObject1 = spB;
    struct AnswerCase
    {
        unsigned int m_uiFirst, m_uiSecond, m_uiResult;
    };
    // Each row is first answer, second answer, result. A 1 from either side wins, otherwise a 2
    // from either side, otherwise 0. This is not the larger value: 2 and 1 give 1.
    const AnswerCase akAnswers[] = {{1, 0, 1}, {1, 2, 1}, {0, 0, 0}, {0, 1, 1}, {2, 0, 2}, {0, 2, 2}, {2, 1, 1}};
    for (const AnswerCase& kCase : akAnswers) {
        g_auiAnswers[0] = kCase.m_uiFirst;
        g_auiAnswers[1] = kCase.m_uiSecond;
        g_iCalls = 0;
        EXPECT_EQ(pkA->InvokeCollideCallbacks(kRecord, CD::PROPAGATE_ALWAYS, CD::PROPAGATE_NEVER), kCase.m_uiResult);
        // both callbacks ran before the answers were combined
        EXPECT_EQ(g_iCalls, 2);
        // The record must come back with its objects in their original places.
        EXPECT_EQ(kRecord.m_pkObject0, spA);
    }
    // a success or failure propagation holds the callbacks back unless forced
    g_auiAnswers[0] = g_auiAnswers[1] = 1;
    g_iCalls = 0;
    // One such mode in either position is enough: here it is the first argument, in the
    // CallbacksAllowed check below the second.
    EXPECT_EQ(pkA->InvokeCollideCallbacks(kRecord, CD::PROPAGATE_ON_SUCCESS, CD::PROPAGATE_ALWAYS), 0u);
    EXPECT_EQ(g_iCalls, 0);
    EXPECT_FALSE(pkA->CallbacksAllowed(CD::PROPAGATE_ALWAYS, CD::PROPAGATE_ON_FAILURE));
    // Forcing is set on pkA alone, yet both callbacks run.
    pkA->SetForceCallbacks(true);
    EXPECT_EQ(pkA->InvokeCollideCallbacks(kRecord, CD::PROPAGATE_ON_SUCCESS, CD::PROPAGATE_ALWAYS), 1u);
    EXPECT_EQ(g_iCalls, 2);
    // without its own callback an object takes its query root's
    NiNodePtr spRoot = new NiNode;
    CD* pkRoot = new CD(spRoot);
    pkRoot->SetCollideCallback(&AnswerSecond);
    pkA->SetCollideCallback(nullptr);
    kRecord.m_pkRoot0 = spRoot;
    // The first answer is still 1. If AnswerFirst were called after all, the combined result would
    // be 1, so a result of 2 shows that AnswerSecond ran for both sides.
    g_auiAnswers[1] = 2;
    g_iCalls = 0;
    EXPECT_EQ(pkA->InvokeCollideCallbacks(kRecord, CD::PROPAGATE_ALWAYS, CD::PROPAGATE_ALWAYS), 2u);
    EXPECT_EQ(g_iCalls, 2);
}

TEST(NiCollisionDataTest, TestTypeAndPropagationTables)
{
    // rows and columns USE_OBB, USE_TRI, USE_ABV, NOTEST, USE_NIBOUND
    const int aaiTypes[5][5] = {
        {0, 1, 2, 10, 3}, {1, 4, 5, 10, 6}, {2, 5, 7, 10, 8}, {10, 10, 10, 10, 10}, {3, 6, 8, 10, 9},
    };
    // The mode values serve as table indices, so they must keep the order given above. The table
    // is symmetric, and a NOTEST on either side gives 10.
    for (uint32_t a = 0; a < 5; ++a) {
        for (uint32_t b = 0; b < 5; ++b)
            EXPECT_EQ(CD::GetCollisionTestType(a, b), aaiTypes[a][b]) << a << " " << b;
    }
    NiTriShapePtr spA = Triangle(), spB = Triangle();
    CD* pkA = new CD(spA);
    CD* pkB = new CD(spB);
    pkA->SetCollisionMode(CD::USE_ABV);
    pkB->SetCollisionMode(CD::USE_TRI);
    // USE_ABV against USE_TRI is row 2, column 1, which is 5; swapping the objects must not change
    // it.
    EXPECT_EQ(CD::GetCollisionTestType(spA, spB), 5);
    EXPECT_EQ(CD::GetCollisionTestType(spB, spA), 5);

    // rows: modes; columns: hit, missed
    const bool aabPropagates[4][2] = {{true, false}, {false, true}, {true, true}, {false, false}};
    // Row 0 goes on after a hit, row 1 after a miss, row 2 after both and row 3 after neither. A
    // value outside the table, such as 7 below, does not go on even after a hit.
    for (uint32_t e = 0; e < 4; ++e) {
        EXPECT_EQ(CD::TestPropagation(e, true), aabPropagates[e][0]) << e;
        EXPECT_EQ(CD::TestPropagation(e, false), aabPropagates[e][1]) << e;
    }
    EXPECT_FALSE(CD::TestPropagation(7, true));

    // the debug text of a new object
    CD* pkNew = new CD;
    // No scene object holds this data, so the handle keeps it alive and releases it at the end of
    // the test.
    NiCollisionDataPtr spNew = pkNew;
    NiStringArray kStrings;
    pkNew->AppendFieldStrings(kStrings);
    std::vector<std::string> kLines;
    for (size_t i = 0; i < kStrings.GetSize(); ++i)
        kLines.emplace_back(kStrings.GetAt(i));
    // Counts whole lines that match exactly, so a changed name, spacing or value brings the count
    // to 0.
    auto count = [&](const char* pcLine) { return std::count(kLines.begin(), kLines.end(), std::string(pcLine)); };
    // The text contains the block of members twice, so each field line is expected two times.
    EXPECT_EQ(count("m_ePropagationMode = PROPAGATE_ALWAYS"), 2);
    EXPECT_EQ(count("m_eCollisionMode = NOTEST"), 2);
    // the object's own header, the header after the base list, and one in each member block
    EXPECT_EQ(count("--- NiCollisionData ---"), 4);
    EXPECT_EQ(count("m_kWorldVelocity = (0,0,0)"), 2);
}
