// The six kinds, the dispatch tables with their swap rule, the conversion hooks, the
// library's start-up and shut-down, and the volumes' own operations.

#include "engine/collision/NiBVIntersect.h"
#include "engine/collision/NiBoundingVolume.h"
#include "engine/collision/NiBoxBV.h"
#include "engine/collision/NiCapsuleBV.h"
#include "engine/collision/NiHalfSpaceBV.h"
#include "engine/collision/NiSphereBV.h"
#include "engine/collision/NiUnionBV.h"
#include "engine/system/NiBoundSphere.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using BV = NiBoundingVolume;

std::unique_ptr<BV> MakeKind(int iKind)
{
    switch (iKind) {
    case BV::SPHERE_BV:
        return std::make_unique<NiSphereBV>(1.0f, NiPoint3(0, 0, 0));
    case BV::BOX_BV:
        return std::make_unique<NiBoxBV>();
    case BV::CAPSULE_BV:
        return std::make_unique<NiCapsuleBV>(0.5f, 2.0f, NiPoint3::ZERO, NiPoint3::UNIT_Z);
    case BV::UNION_BV: {
        auto pkUnion = std::make_unique<NiUnionBV>();
        pkUnion->AddBoundingVolume(new NiSphereBV(1.0f, NiPoint3::ZERO));
        return pkUnion;
    }
    case BV::HALFSPACE_BV:
        return std::make_unique<NiHalfSpaceBV>(NiPoint3(0, 0, 0), NiPoint3(0, 0, 1));
    default:
        return nullptr;
    }
}

// Spies put into the tables for one test.
struct DispatchSpy
{
    static inline int s_iCalls = 0;
    static inline BV* s_pkFirst = nullptr;

    static bool Test(float, BV& kV0, const NiPoint3&, BV&, const NiPoint3&)
    {
        ++s_iCalls;
        s_pkFirst = &kV0;
        return true;
    }
    static bool Find(float, BV& kV0, const NiPoint3&, BV&, const NiPoint3&, float& fTime, NiPoint3&, bool,
                     NiPoint3& kN0, NiPoint3& kN1)
    {
        ++s_iCalls;
        s_pkFirst = &kV0;
        fTime = 0.5f;
        kN0 = NiPoint3(1, 0, 0);
        kN1 = NiPoint3(0, 1, 0);
        return true;
    }
    static bool Empty(float, BV&, const NiPoint3&, BV&, const NiPoint3&)
    {
        ADD_FAILURE() << "an empty cell was called";
        return false;
    }
};

std::vector<std::string> Lines(const BV& kVolume, const char* pcLabel)
{
    NiStringArray kStrings;
    kVolume.AddViewerStrings(pcLabel, kStrings);
    std::vector<std::string> kLines;
    for (size_t i = 0; i < kStrings.GetSize(); ++i)
        kLines.emplace_back(kStrings.GetAt(i) ? kStrings.GetAt(i) : "(null)");
    return kLines;
}

} // namespace

TEST(NiBoundingVolumeTest, TablesHoldTheCellsOfEveryPair)
{
    BV::TestFunction* ppfnTest = BV::GetTestTable();
    BV::FindFunction* ppfnFind = BV::GetFindTable();
    ASSERT_NE(ppfnTest, nullptr);
    ASSERT_NE(ppfnFind, nullptr);
    // Each unordered pair of the five real kinds has exactly one filled cell; kind 3 none
    // except the union's find.
    const int aiKinds[] = {0, 1, 2, 4, 5};
    for (int a : aiKinds) {
        for (int b : aiKinds) {
            int iTest = (ppfnTest[a * 6 + b] != nullptr) + (a != b && ppfnTest[b * 6 + a] != nullptr);
            int iFind = (ppfnFind[a * 6 + b] != nullptr) + (a != b && ppfnFind[b * 6 + a] != nullptr);
            EXPECT_EQ(iTest, 1) << a << " " << b;
            EXPECT_EQ(iFind, 1) << a << " " << b;
        }
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ppfnTest[3 * 6 + i], nullptr);
        EXPECT_EQ(ppfnTest[i * 6 + 3], nullptr);
        EXPECT_EQ(ppfnFind[3 * 6 + i], nullptr);
        EXPECT_EQ(ppfnFind[i * 6 + 3] != nullptr, i == BV::UNION_BV);
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(BV::GetTriTestTable()[i] != nullptr, i != BV::LEGACY_BV);
        EXPECT_EQ(BV::GetTriFindTable()[i] != nullptr, i != BV::LEGACY_BV);
    }
    // every filled cell answers for overlapping volumes of its kinds
    for (int a : aiKinds) {
        for (int b : aiKinds) {
            auto pkA = MakeKind(a);
            auto pkB = MakeKind(b);
            float fTime;
            NiPoint3 kPoint, kN0, kN1;
            EXPECT_TRUE(BV::TestIntersect(1.0f, *pkA, NiPoint3::ZERO, *pkB, NiPoint3::ZERO)) << a << " " << b;
            EXPECT_TRUE(BV::FindIntersect(1.0f, *pkA, NiPoint3::ZERO, *pkB, NiPoint3::ZERO, fTime, kPoint, true, kN0,
                                          kN1))
                << a << " " << b;
        }
        auto pkA = MakeKind(a);
        EXPECT_TRUE(BV::TestTriIntersect(1.0f, *pkA, NiPoint3::ZERO, NiPoint3(-1, -1, 0), NiPoint3(1, -1, 0),
                                         NiPoint3(0, 1, 0), NiPoint3::ZERO))
            << a;
    }
}

TEST(NiBoundingVolumeTest, SwappedCallsExchangeVolumesAndNormals)
{
    BV::TestFunction* ppfnTest = BV::GetTestTable();
    BV::FindFunction* ppfnFind = BV::GetFindTable();
    const int iCell = BV::BOX_BV * 6 + BV::SPHERE_BV;
    const int iEmpty = BV::SPHERE_BV * 6 + BV::BOX_BV;
    BV::TestFunction pfnTest = ppfnTest[iCell];
    BV::FindFunction pfnFind = ppfnFind[iCell];
    ppfnTest[iCell] = &DispatchSpy::Test;
    ppfnFind[iCell] = &DispatchSpy::Find;
    ppfnTest[iEmpty] = nullptr;

    NiSphereBV kSphere;
    NiBoxBV kBox;
    DispatchSpy::s_iCalls = 0;
    // sphere first: the box-sphere cell is called with the box first
    EXPECT_TRUE(BV::TestIntersect(1.0f, kSphere, NiPoint3::ZERO, kBox, NiPoint3::ZERO));
    EXPECT_EQ(DispatchSpy::s_pkFirst, &kBox);
    float fTime = 0.0f;
    NiPoint3 kPoint, kN0, kN1;
    EXPECT_TRUE(BV::FindIntersect(1.0f, kSphere, NiPoint3::ZERO, kBox, NiPoint3::ZERO, fTime, kPoint, true, kN0, kN1));
    EXPECT_EQ(DispatchSpy::s_pkFirst, &kBox);
    // the cell wrote (1,0,0) for the box and (0,1,0) for the sphere: normal 0 is the sphere's
    EXPECT_EQ(kN0, NiPoint3(0, 1, 0));
    EXPECT_EQ(kN1, NiPoint3(1, 0, 0));
    EXPECT_EQ(fTime, 0.5f);
    // the order of the table: no swap
    EXPECT_TRUE(BV::FindIntersect(1.0f, kBox, NiPoint3::ZERO, kSphere, NiPoint3::ZERO, fTime, kPoint, true, kN0, kN1));
    EXPECT_EQ(kN0, NiPoint3(1, 0, 0));
    EXPECT_EQ(DispatchSpy::s_iCalls, 3);

    // empty cells are never called: a spy in an empty cell stays silent
    ppfnTest[BV::LEGACY_BV * 6 + BV::SPHERE_BV] = &DispatchSpy::Empty;
    EXPECT_TRUE(BV::TestIntersect(1.0f, kSphere, NiPoint3::ZERO, kSphere, NiPoint3::ZERO));
    ppfnTest[BV::LEGACY_BV * 6 + BV::SPHERE_BV] = nullptr;

    ppfnTest[iCell] = pfnTest;
    ppfnFind[iCell] = pfnFind;
}

TEST(NiBoundingVolumeTest, ConversionHooks)
{
    NiBoundSphere kFirst(NiPoint3(1, 2, 3), 4.0f);
    NiBoundSphere kSecond(NiPoint3(5, 6, 7), 8.0f);
    BV* pkShared = BV::ConvertBoundToSphere(kFirst);
    ASSERT_NE(pkShared, nullptr);
    // two calls answer the same object with the second call's values
    EXPECT_EQ(BV::ConvertBoundToSphere(kSecond), pkShared);
    EXPECT_EQ(static_cast<NiSphereBV*>(pkShared)->GetCenter(), NiPoint3(5, 6, 7));
    EXPECT_EQ(static_cast<NiSphereBV*>(pkShared)->GetRadius(), 8.0f);

    std::unique_ptr<BV> pkNew(BV::NewSphereFromBound(kFirst));
    ASSERT_NE(pkNew, nullptr);
    EXPECT_TRUE(pkNew->operator==(NiSphereBV(4.0f, NiPoint3(1, 2, 3))));

    NiPoint3 akPoints[5] = {NiPoint3(0, 0, 0), NiPoint3(2, 0, 0), NiPoint3(0, 1, 0), NiPoint3(0, 0, 3),
                            NiPoint3(2, 1, 3)};
    EXPECT_EQ(BV::NewBoxFromPoints(0, akPoints), nullptr);
    EXPECT_EQ(BV::NewBoxFromPoints(5, nullptr), nullptr);
    std::unique_ptr<BV> pkBox(BV::NewBoxFromPoints(5, akPoints));
    ASSERT_NE(pkBox, nullptr);
    ASSERT_EQ(pkBox->Type(), BV::BOX_BV);
    for (const NiPoint3& kP : akPoints) {
        const NiBoxPrim& kPrim = static_cast<NiBoxBV*>(pkBox.get())->GetBox();
        for (int i = 0; i < 3; ++i)
            EXPECT_LE(std::fabs((kP - kPrim.m_kCenter) * kPrim.m_akAxis[i]), kPrim.m_afExtent[i] + 1e-4f);
    }
}

TEST(NiBoundingVolumeTest, LibraryStartAndStop)
{
    BV::TestFunction* ppfnBefore = BV::GetTestTable();
    NiCollisionLibraryInit();
    // a second start changes nothing
    EXPECT_EQ(BV::GetTestTable(), ppfnBefore);
    NiCollisionLibraryShutdown();
    EXPECT_FALSE(NiCollisionLibraryIsStarted());
    EXPECT_EQ(BV::GetTestTable(), nullptr);
    EXPECT_EQ(NiObjectStream::GetLoader("NiCollisionData"), nullptr);
    NiSphereBV kSphere;
    EXPECT_FALSE(BV::TestIntersect(1.0f, kSphere, NiPoint3::ZERO, kSphere, NiPoint3::ZERO));
    EXPECT_EQ(BV::ConvertBoundToSphere(NiBoundSphere()), nullptr);
    // start-up after a shut-down rebuilds everything
    NiCollisionLibraryInit();
    EXPECT_TRUE(NiCollisionLibraryIsStarted());
    EXPECT_NE(BV::GetTestTable(), nullptr);
    EXPECT_NE(NiObjectStream::GetLoader("NiCollisionData"), nullptr);
    EXPECT_TRUE(BV::TestIntersect(1.0f, kSphere, NiPoint3::ZERO, kSphere, NiPoint3::ZERO));
}

TEST(NiBoundingVolumeTest, WorldDataAndCopies)
{
    NiTransform kWorld;
    kWorld.m_Rotate.MakeZRotation(0.5f);
    kWorld.m_Translate = NiPoint3(1, 2, 3);
    kWorld.m_fScale = 2.0f;

    // box: scale doubles the extents, the axes stay unit
    float afExtents[3] = {1, 2, 3};
    NiBoxBV kBox(afExtents, NiPoint3(1, 0, 0), NiPoint3::UNIT_X, NiPoint3::UNIT_Y, NiPoint3::UNIT_Z);
    std::unique_ptr<BV> pkBoxWorld(kBox.Create());
    pkBoxWorld->UpdateWorldData(kBox, kWorld);
    const NiBoxBV& kBoxWorld = static_cast<const NiBoxBV&>(*pkBoxWorld);
    EXPECT_NEAR((kBoxWorld.GetCenter() - (kWorld * NiPoint3(1, 0, 0))).Length(), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(kBoxWorld.GetExtent(2), 6.0f);
    EXPECT_NEAR(kBoxWorld.GetAxis(0).Length(), 1.0f, 1e-6f);

    // sphere: radius doubles
    NiSphereBV kSphere(1.5f, NiPoint3(0, 1, 0));
    std::unique_ptr<BV> pkSphereWorld(kSphere.Create());
    pkSphereWorld->UpdateWorldData(kSphere, kWorld);
    EXPECT_FLOAT_EQ(static_cast<NiSphereBV&>(*pkSphereWorld).GetRadius(), 3.0f);

    // capsule: extent, radius and segment double, the axis keeps its length
    NiCapsuleBV kCapsule(1.0f, 3.0f, NiPoint3::ZERO, NiPoint3::UNIT_X);
    EXPECT_EQ(kCapsule.GetSegment().m_kOrigin, NiPoint3(-2, 0, 0));
    EXPECT_EQ(kCapsule.GetSegment().m_kDirection, NiPoint3(4, 0, 0));
    std::unique_ptr<BV> pkCapsuleWorld(kCapsule.Create());
    pkCapsuleWorld->UpdateWorldData(kCapsule, kWorld);
    const NiCapsuleBV& kCapsuleWorld = static_cast<const NiCapsuleBV&>(*pkCapsuleWorld);
    EXPECT_FLOAT_EQ(kCapsuleWorld.GetExtent(), 6.0f);
    EXPECT_FLOAT_EQ(kCapsuleWorld.GetRadius(), 2.0f);
    EXPECT_NEAR(kCapsuleWorld.GetSegment().m_kDirection.Length(), 8.0f, 1e-5f);
    EXPECT_NEAR(kCapsuleWorld.GetAxis().Length(), 1.0f, 1e-6f);
    // the default capsule has a zero-length segment at its centre
    EXPECT_EQ(NiCapsuleBV().GetSegment().m_kDirection, NiPoint3::ZERO);

    // half-space: from point and normal; the plane moves with the transform
    NiHalfSpaceBV kPlane(NiPoint3(0, 2, 0), NiPoint3(0, 4, 0));
    EXPECT_EQ(kPlane.GetNormal(), NiPoint3(0, 1, 0));
    EXPECT_FLOAT_EQ(kPlane.GetConstant(), 2.0f);
    // a zero normal gives the zero plane
    NiHalfSpaceBV kZero(NiPoint3(1, 1, 1), NiPoint3::ZERO);
    EXPECT_EQ(kZero.GetNormal(), NiPoint3::ZERO);
    EXPECT_EQ(kZero.GetConstant(), 0.0f);
    std::unique_ptr<BV> pkPlaneWorld(kPlane.Create());
    pkPlaneWorld->UpdateWorldData(kPlane, kWorld);
    // a point of the model plane, taken to the world, lies on the world plane
    NiPoint3 kOnPlane = kWorld * NiPoint3(5, 2, -1);
    const NiHalfSpaceBV& kPlaneWorld = static_cast<const NiHalfSpaceBV&>(*pkPlaneWorld);
    EXPECT_NEAR(kPlaneWorld.GetNormal() * kOnPlane - kPlaneWorld.GetConstant(), 0.0f, 1e-4f);
    // equal planes with different points are equal
    NiHalfSpaceBV kOther(NiPoint3(7, 2, 9), NiPoint3(0, 1, 0));
    EXPECT_TRUE(kOther.operator==(kPlane));

    // a box and a sphere are never equal, even when the box is flat at the centre
    float afZero[3] = {0, 0, 0};
    NiBoxBV kFlat(afZero, NiPoint3::ZERO, NiPoint3::UNIT_X, NiPoint3::UNIT_Y, NiPoint3::UNIT_Z);
    NiSphereBV kAtCentre(0.0f, NiPoint3::ZERO);
    EXPECT_FALSE(kFlat.operator==(kAtCentre));
    EXPECT_FALSE(kAtCentre.operator==(kFlat));
    // clones are equal, of every kind
    for (int iKind : {0, 1, 2, 4, 5}) {
        auto pkVolume = MakeKind(iKind);
        std::unique_ptr<BV> pkClone(pkVolume->Clone());
        EXPECT_TRUE(pkClone->operator==(*pkVolume)) << iKind;
        EXPECT_FALSE(pkClone->operator!=(*pkVolume)) << iKind;
    }
}

TEST(NiBoundingVolumeTest, UnionSlots)
{
    NiUnionBV kUnion;
    BV* pkA = new NiSphereBV(1.0f, NiPoint3(0, 0, 0));
    BV* pkB = new NiSphereBV(1.0f, NiPoint3(10, 0, 0));
    BV* pkC = new NiBoxBV;
    EXPECT_EQ(kUnion.AddBoundingVolume(pkA), 0);
    EXPECT_EQ(kUnion.AddBoundingVolume(pkB), 1);
    EXPECT_EQ(kUnion.AddBoundingVolume(pkC), 2);
    // a child already in the union answers its slot
    EXPECT_EQ(kUnion.AddBoundingVolume(pkB), 1);
    EXPECT_EQ(kUnion.AddBoundingVolume(nullptr), -1);

    // the hit index names the child that touched
    NiSphereBV kProbe(0.5f, NiPoint3(10, 0, 1));
    EXPECT_TRUE(BV::TestIntersect(1.0f, kProbe, NiPoint3::ZERO, kUnion, NiPoint3::ZERO));
    EXPECT_EQ(kUnion.GetHitChildIndex(), 1u);

    // an emptied middle slot stays empty in Create, Clone and Copy and is skipped by the world update
    kUnion.RemoveBoundingVolume(pkB);
    EXPECT_EQ(kUnion.GetSize(), 3);
    EXPECT_EQ(kUnion.GetBoundingVolume(1), nullptr);
    std::unique_ptr<BV> pkCreated(kUnion.Create());
    std::unique_ptr<BV> pkCloned(kUnion.Clone());
    NiUnionBV kCopy;
    kCopy.Copy(kUnion);
    for (BV* pkVolume : {pkCreated.get(), pkCloned.get(), static_cast<BV*>(&kCopy)}) {
        NiUnionBV& kResult = static_cast<NiUnionBV&>(*pkVolume);
        EXPECT_EQ(kResult.GetSize(), 3);
        EXPECT_EQ(kResult.GetBoundingVolume(1), nullptr);
        ASSERT_NE(kResult.GetBoundingVolume(2), nullptr);
        EXPECT_EQ(kResult.GetBoundingVolume(2)->Type(), BV::BOX_BV);
    }
    pkCreated->UpdateWorldData(kUnion, NiTransform());
    EXPECT_TRUE(pkCreated->operator==(kUnion));
    // the empty slot is filled first
    EXPECT_EQ(kUnion.AddBoundingVolume(new NiSphereBV), 1);

    // children equal but in another order: not equal
    NiUnionBV kX, kY;
    kX.AddBoundingVolume(new NiSphereBV);
    kX.AddBoundingVolume(new NiBoxBV);
    kY.AddBoundingVolume(new NiBoxBV);
    kY.AddBoundingVolume(new NiSphereBV);
    EXPECT_FALSE(kX.operator==(kY));
    // for two unions the first overlapping pair in slot order answers, not the earliest
    NiUnionBV kFar, kNear;
    kFar.AddBoundingVolume(new NiSphereBV(1.0f, NiPoint3(0, 0, 0)));
    kNear.AddBoundingVolume(new NiSphereBV(1.0f, NiPoint3(0, 0, 5)));
    kNear.AddBoundingVolume(new NiSphereBV(1.0f, NiPoint3(0, 0, 1)));
    float fTime = -1.0f;
    NiPoint3 kPoint, kN0, kN1;
    EXPECT_TRUE(BV::FindIntersect(10.0f, kFar, NiPoint3(0, 0, 1), kNear, NiPoint3::ZERO, fTime, kPoint, true, kN0, kN1));
    EXPECT_EQ(kNear.GetHitChildIndex(), 0u);
    EXPECT_FLOAT_EQ(fTime, 3.0f);
    // an empty union hits nothing
    NiUnionBV kEmpty;
    EXPECT_FALSE(BV::TestIntersect(1.0f, kEmpty, NiPoint3::ZERO, kProbe, NiPoint3::ZERO));
}

TEST(NiBoundingVolumeTest, ViewerStringsAndFeatureNormals)
{
    EXPECT_EQ(Lines(NiBoxBV(), "box"), std::vector<std::string>({"box = BOX_BV"}));
    EXPECT_EQ(Lines(NiSphereBV(0.12345f, NiPoint3(1, 2, 3)), "s"),
              std::vector<std::string>({"s = SPHERE_BV", "     center = (1,2,3)", "     radius = 0.12"}));
    EXPECT_EQ(Lines(NiSphereBV(-1.239f, NiPoint3()), "s")[2], "     radius = -1.23");
    EXPECT_EQ(Lines(NiCapsuleBV(), "c"), std::vector<std::string>({"c = CAPSULE_BV"}));
    EXPECT_EQ(Lines(NiHalfSpaceBV(), "h"), std::vector<std::string>({"h = HALFSPACE_BV"}));
    NiUnionBV kUnion;
    for (int i = 0; i < 13; ++i)
        kUnion.AddBoundingVolume(new NiBoxBV);
    std::vector<std::string> kLines = Lines(kUnion, "u");
    ASSERT_EQ(kLines.size(), 14u);
    EXPECT_EQ(kLines[0], "u = UNION_BV");
    EXPECT_EQ(kLines[1], "   child 0 = BOX_BV");
    // labels are cut to 12 characters
    EXPECT_EQ(kLines[13], "   child 12 = BOX_BV");

    float afExtents[3] = {1, 1, 1};
    NiMatrix3 kRotation;
    kRotation.MakeZRotation(0.3f);
    NiBoxBV kBox(afExtents, NiPoint3::ZERO, kRotation.GetCol(0), kRotation.GetCol(1), kRotation.GetCol(2));
    // one flag: exactly that axis
    EXPECT_EQ(kBox.GetFeatureNormal(1, 0, 0, NiPoint3(1, 1, 0)), kBox.GetAxis(0));
    // two flags, no direction: the normalised sum
    NiPoint3 kEdge = kBox.GetFeatureNormal(1, 1, 0, NiPoint3::ZERO);
    NiPoint3 kExpected = (kBox.GetAxis(0) + kBox.GetAxis(1)) * (1.0f / std::sqrt(2.0f));
    EXPECT_NEAR((kEdge - kExpected).Length(), 0.0f, 1e-6f);
    // three flags along axis 0: the other axes are left out
    EXPECT_EQ(kBox.GetFeatureNormal(1, 1, 1, kBox.GetAxis(0) * 2.0f), kBox.GetAxis(0));
    EXPECT_EQ(kBox.GetFeatureNormal(0, 0, 0, NiPoint3(1, 0, 0)), NiPoint3::ZERO);
}
