#include "engine/system/NiObjectNET.h"

#include "engine/system/NiCopyContext.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiTimeController.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

class NetTestObject : public NiObjectNET
{
    NI_DECLARE_CLASS(NetTestObject);

public:
    NiObject* CreateCopy(NiCopyContext& kContext) override
    {
        NetTestObject* pkCopy = new NetTestObject;
        CopyMembers(pkCopy, kContext);
        return pkCopy;
    }
};

class NetTestController : public NiTimeController
{
    NI_DECLARE_CLASS(NetTestController);

public:
    NiObject* CreateCopy(NiCopyContext& kContext) override
    {
        NetTestController* pkCopy = new NetTestController;
        CopyMembers(pkCopy, kContext);
        return pkCopy;
    }
    void Update(float) override {}
    bool CheckTargetKind() override { return m_pkTarget != nullptr; }
    void SetTestTarget(NiObjectNET* pkTarget) { m_pkTarget = pkTarget; }
};

class NetTestOtherController : public NetTestController
{
    NI_DECLARE_CLASS(NetTestOtherController);

public:
    NiObject* CreateCopy(NiCopyContext& kContext) override
    {
        NetTestOtherController* pkCopy = new NetTestOtherController;
        CopyMembers(pkCopy, kContext);
        return pkCopy;
    }
};

NI_DEFINE_CLASS(NetTestObject, NiObjectNET)
NI_DEFINE_CLASS(NetTestController, NiTimeController)
NI_DEFINE_CLASS(NetTestOtherController, NetTestController)

NiExtraData* NetTestNamedExtra(const char* pcName)
{
    NiExtraData* pkExtra = new NiIntegerExtraData();
    if (pcName)
        pkExtra->SetName(NiSharedString(pcName));
    return pkExtra;
}

// The array is sorted by handle, unnamed entries first in the order they came.
void ExpectSortedByHandle(const NiObjectNET& kObject)
{
    for (unsigned int i = 1; i < kObject.GetExtraDataSize(); ++i) {
        const char* pcBefore = kObject.GetExtraDataAt(i - 1)->GetName().GetHandle();
        const char* pcAfter = kObject.GetExtraDataAt(i)->GetName().GetHandle();
        EXPECT_FALSE(std::less<const char*>()(pcAfter, pcBefore)) << "at " << i;
    }
}

TEST(NiObjectNETTest, ExtraDataStaysSortedAndUniqueByName)
{
    NiObjectNETPtr spObject = new NetTestObject;
    NiExtraDataPtr spAlpha = NetTestNamedExtra("alpha");
    NiExtraDataPtr spAlphaAgain = NetTestNamedExtra("alpha");
    NiExtraDataPtr spUnnamedA = NetTestNamedExtra(nullptr);
    NiExtraDataPtr spUnnamedB = NetTestNamedExtra(nullptr);
    NiExtraDataPtr spToBeNamed = NetTestNamedExtra(nullptr);
    NiExtraDataPtr spCarriesOther = NetTestNamedExtra("other");
    NiExtraDataPtr spFresh = NetTestNamedExtra(nullptr);

    struct Step
    {
        const char* pcWhat;
        std::function<bool()> kOperation;
        bool bResult;
        unsigned int uiCountAfter;
    } akSteps[] = {
        // A named extra data goes in and takes a reference.
        {"add alpha", [&] { return spObject->AddExtraData(spAlpha); }, true, 1},
        // A second one of the same name is refused.
        {"add alpha again", [&] { return spObject->AddExtraData(spAlphaAgain); }, false, 1},
        // Null is refused.
        {"add null", [&] { return spObject->AddExtraData(nullptr); }, false, 1},
        // Unnamed entries may repeat.
        {"add unnamed a", [&] { return spObject->AddExtraData(spUnnamedA); }, true, 2},
        {"add unnamed b", [&] { return spObject->AddExtraData(spUnnamedB); }, true, 3},
        // The two-argument form names an unnamed extra data.
        {"add with name", [&] { return spObject->AddExtraData(NiSharedString("beta"), spToBeNamed); }, true, 4},
        // It refuses an extra data that already carries another name, and a null name.
        {"add renaming", [&] { return spObject->AddExtraData(NiSharedString("gamma"), spCarriesOther); }, false, 4},
        {"add null name", [&] { return spObject->AddExtraData(NiSharedString(), spCarriesOther); }, false, 4},
        // Or a name already present.
        {"add with taken name", [&] { return spObject->AddExtraData(NiSharedString("alpha"), spFresh); }, false, 4},
        // Removal by a missing name or a null name, or out of range, finds nothing.
        {"remove missing", [&] { return spObject->RemoveExtraData(NiSharedString("missing")); }, false, 4},
        {"remove null name", [&] { return spObject->RemoveExtraData(NiSharedString()); }, false, 4},
        {"remove past end", [&] { return spObject->RemoveExtraDataAt(4); }, false, 4},
        // Removal by name releases that entry.
        {"remove alpha", [&] { return spObject->RemoveExtraData(NiSharedString("alpha")); }, true, 3},
        // Removal by index.
        {"remove first", [&] { return spObject->RemoveExtraDataAt(0); }, true, 2},
    };
    for (const Step& kStep : akSteps) {
        SCOPED_TRACE(kStep.pcWhat);
        EXPECT_EQ(kStep.kOperation(), kStep.bResult);
        EXPECT_EQ(spObject->GetExtraDataSize(), kStep.uiCountAfter);
        ExpectSortedByHandle(*spObject);
    }

    // The first unnamed entry was the one removed at index 0: unnamed ones keep their order.
    EXPECT_EQ(spObject->GetExtraDataAt(0), spUnnamedB);
    EXPECT_EQ(spObject->GetExtraData(NiSharedString("beta")), spToBeNamed);
    EXPECT_STREQ(spToBeNamed->GetName().c_str(), "beta");
    EXPECT_EQ(spObject->GetExtraData(NiSharedString("alpha")), nullptr);
    EXPECT_EQ(spObject->GetExtraData(NiSharedString()), nullptr);
    EXPECT_EQ(spAlpha->GetRefCount(), 1u);
    EXPECT_EQ(spUnnamedA->GetRefCount(), 1u);
    EXPECT_EQ(spToBeNamed->GetRefCount(), 2u);

    spObject->RemoveAllExtraData();
    EXPECT_EQ(spObject->GetExtraDataSize(), 0u);
    EXPECT_EQ(spToBeNamed->GetRefCount(), 1u);
    EXPECT_EQ(spObject->GetExtraDataAt(0), nullptr);
}

TEST(NiObjectNETTest, ManyNamesAreFoundByBinarySearch)
{
    NiObjectNETPtr spObject = new NetTestObject;
    std::vector<std::string> kNames;
    for (int i = 0; i < 60; ++i) {
        char acName[16];
        std::snprintf(acName, sizeof(acName), "extra%02d", (i * 37) % 60);
        kNames.push_back(acName);
        ASSERT_TRUE(spObject->AddExtraData(NetTestNamedExtra(acName)));
    }
    ExpectSortedByHandle(*spObject);
    for (const std::string& kName : kNames) {
        NiExtraData* pkFound = spObject->GetExtraData(NiSharedString(kName.c_str()));
        ASSERT_NE(pkFound, nullptr) << kName;
        EXPECT_STREQ(pkFound->GetName().c_str(), kName.c_str());
    }
    for (size_t i = 0; i < kNames.size(); i += 2)
        ASSERT_TRUE(spObject->RemoveExtraData(NiSharedString(kNames[i].c_str())));
    EXPECT_EQ(spObject->GetExtraDataSize(), 30u);
    for (size_t i = 0; i < kNames.size(); ++i)
        EXPECT_EQ(spObject->GetExtraData(NiSharedString(kNames[i].c_str())) != nullptr, i % 2 == 1) << kNames[i];
}

// The first entries are held in the object, later ones in an array of its own: across the
// change the entries, their order and their references stay what a plain list says.
TEST(NiObjectNETTest, ExtraDataKeepOrderAcrossTheObjectAndItsArray)
{
    struct Case
    {
        unsigned int uiAdded;
        unsigned int uiRemovedAt;
    } akCases[] = {{1, 0}, {2, 1}, {3, 0}, {3, 2}, {4, 1}, {7, 3}, {9, 8}};
    int64_t iBlocks = NiMemoryLiveBlocks();
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(testing::Message() << kCase.uiAdded << " added, removed at " << kCase.uiRemovedAt);
        std::vector<NiExtraDataPtr> kExpected;
        {
            NiObjectNETPtr spObject = new NetTestObject;
            // Unnamed entries keep the order they came in.
            for (unsigned int i = 0; i < kCase.uiAdded; ++i) {
                kExpected.push_back(NetTestNamedExtra(nullptr));
                ASSERT_TRUE(spObject->AddExtraData(kExpected.back()));
            }
            kExpected.erase(kExpected.begin() + kCase.uiRemovedAt);
            ASSERT_TRUE(spObject->RemoveExtraDataAt(kCase.uiRemovedAt));
            // One named entry goes in by its handle among the unnamed ones (which have none).
            kExpected.push_back(NetTestNamedExtra("named"));
            ASSERT_TRUE(spObject->AddExtraData(kExpected.back()));
            ASSERT_EQ(spObject->GetExtraDataSize(), kExpected.size());
            for (unsigned int i = 0; i < kExpected.size(); ++i) {
                EXPECT_EQ(spObject->GetExtraDataAt(i), kExpected[i]) << i;
                EXPECT_EQ(kExpected[i]->GetRefCount(), 2u) << i;
            }
            EXPECT_EQ(spObject->GetExtraData(NiSharedString("named")), kExpected.back());
            EXPECT_EQ(spObject->GetExtraDataAt(static_cast<unsigned int>(kExpected.size())), nullptr);

            // Emptied, the object takes entries again from the start.
            spObject->RemoveAllExtraData();
            for (const NiExtraDataPtr& spEntry : kExpected)
                EXPECT_EQ(spEntry->GetRefCount(), 1u);
            ASSERT_TRUE(spObject->AddExtraData(kExpected[0]));
            EXPECT_EQ(spObject->GetExtraDataAt(0), kExpected[0]);
            EXPECT_EQ(spObject->GetExtraDataSize(), 1u);
        }
        // The object let go of what it held.
        for (const NiExtraDataPtr& spEntry : kExpected)
            EXPECT_EQ(spEntry->GetRefCount(), 1u);
    }
    EXPECT_EQ(NiMemoryLiveBlocks(), iBlocks);
}

TEST(NiObjectNETTest, ExtraDataWithoutStorageForMoreKeepsWhatItHas)
{
    NiObjectNETPtr spObject = new NetTestObject;
    NiExtraDataPtr aspExtra[3] = {NetTestNamedExtra("a"), NetTestNamedExtra("b"), NetTestNamedExtra("c")};
    int64_t iBlocks = NiMemoryLiveBlocks();
    // Two entries are held in the object itself: they need no storage.
    NiMemorySetFailFrom(0);
    bool bFirst = spObject->AddExtraData(aspExtra[0]);
    bool bSecond = spObject->AddExtraData(aspExtra[1]);
    // The third needs an array, which cannot be had.
    bool bThird = spObject->AddExtraData(aspExtra[2]);
    NiMemorySetFailAfter(-1);
    EXPECT_TRUE(bFirst);
    EXPECT_TRUE(bSecond);
    EXPECT_FALSE(bThird);
    EXPECT_EQ(NiMemoryLiveBlocks(), iBlocks);
    ASSERT_EQ(spObject->GetExtraDataSize(), 2u);
    EXPECT_EQ(spObject->GetExtraData(NiSharedString("a")), aspExtra[0]);
    EXPECT_EQ(spObject->GetExtraData(NiSharedString("b")), aspExtra[1]);
    EXPECT_EQ(aspExtra[2]->GetRefCount(), 1u);
    // With storage it goes in, the two before it kept.
    ASSERT_TRUE(spObject->AddExtraData(aspExtra[2]));
    EXPECT_EQ(spObject->GetExtraDataSize(), 3u);
    for (const NiExtraDataPtr& spExtra : aspExtra) {
        EXPECT_EQ(spObject->GetExtraData(spExtra->GetName()), spExtra);
        EXPECT_EQ(spExtra->GetRefCount(), 2u);
    }
    ExpectSortedByHandle(*spObject);
}

std::vector<NiTimeController*> NetTestChain(const NiObjectNET& kObject)
{
    std::vector<NiTimeController*> kChain;
    for (NiTimeController* pk = kObject.GetControllers(); pk; pk = pk->GetNext())
        kChain.push_back(pk);
    return kChain;
}

TEST(NiObjectNETTest, ControllerChainOperations)
{
    NiObjectNETPtr spObject = new NetTestObject;
    NiTimeControllerPtr spC1 = new NetTestController;
    NiTimeControllerPtr spC2 = new NetTestOtherController;
    NiTimeControllerPtr spC3 = new NetTestController;
    typedef std::vector<NiTimeController*> Chain;

    struct Step
    {
        const char* pcWhat;
        std::function<void()> kOperation;
        Chain kChainAfter;
    } akSteps[] = {
        // Removing from an empty chain does nothing.
        {"remove from empty", [&] { spObject->RemoveController(spC1); }, {}},
        // The first controller becomes the head.
        {"prepend c1", [&] { spObject->PrependController(spC1); }, {spC1}},
        // The next one goes in front of it.
        {"prepend c2", [&] { spObject->PrependController(spC2); }, {spC2, spC1}},
        // Prepending the head, a controller already in the chain, or null, changes nothing.
        {"prepend head", [&] { spObject->PrependController(spC2); }, {spC2, spC1}},
        {"prepend inner", [&] { spObject->PrependController(spC1); }, {spC2, spC1}},
        {"prepend null", [&] { spObject->PrependController(nullptr); }, {spC2, spC1}},
        {"prepend c3", [&] { spObject->PrependController(spC3); }, {spC3, spC2, spC1}},
        // A controller inside the chain is unlinked there.
        {"remove inner", [&] { spObject->RemoveController(spC2); }, {spC3, spC1}},
        // Removing null or a controller not in the chain does nothing.
        {"remove null", [&] { spObject->RemoveController(nullptr); }, {spC3, spC1}},
        {"remove absent", [&] { spObject->RemoveController(spC2); }, {spC3, spC1}},
        // The head is unlinked and its next becomes the head.
        {"remove head", [&] { spObject->RemoveController(spC3); }, {spC1}},
        {"remove last", [&] { spObject->RemoveController(spC1); }, {}},
    };
    for (const Step& kStep : akSteps) {
        SCOPED_TRACE(kStep.pcWhat);
        kStep.kOperation();
        EXPECT_EQ(NetTestChain(*spObject), kStep.kChainAfter);
        EXPECT_EQ(NiTimeController::GetChainLength(spObject->GetControllers()), kStep.kChainAfter.size());
    }
    // Removed controllers were let go and point nowhere.
    EXPECT_EQ(spC1->GetRefCount(), 1u);
    EXPECT_EQ(spC2->GetRefCount(), 1u);
    EXPECT_EQ(spC3->GetRefCount(), 1u);
    EXPECT_EQ(spC2->GetNext(), nullptr);
    EXPECT_EQ(spC3->GetNext(), nullptr);

    // Lookup by kind finds the first controller of the class or a subclass.
    spObject->PrependController(spC1);
    spObject->PrependController(spC2);
    EXPECT_EQ(spObject->GetControllerOfType(&NetTestController::ms_kClassInfo), spC2);
    EXPECT_EQ(spObject->GetControllerOfType(&NetTestOtherController::ms_kClassInfo), spC2);
    spObject->RemoveController(spC2);
    EXPECT_EQ(spObject->GetControllerOfType(&NetTestOtherController::ms_kClassInfo), nullptr);
    EXPECT_EQ(spObject->GetControllerOfType(&NiTimeController::ms_kClassInfo), spC1);

    // A controller that only the chain holds goes with the object.
    unsigned int uiLive = NiRefObject::GetTotalObjectCount();
    spObject->PrependController(new NetTestController);
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiLive + 1);
    spObject = nullptr;
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiLive - 1);
}

// An object with two extra data and a chain of two controllers targeting it.
NiObjectNET* NetTestMakeAnimated(const char* pcName)
{
    NetTestObject* pkObject = new NetTestObject;
    pkObject->SetName(NiSharedString(pcName));
    pkObject->AddExtraData(NiSharedString("speed"), new NiFloatExtraData(2.5f));
    pkObject->AddExtraData(NiSharedString("tint"), new NiColorExtraData(NiColorA(1, 0, 0, 1)));
    NetTestController* pkFirst = new NetTestController;
    NetTestController* pkSecond = new NetTestOtherController;
    pkFirst->SetTestTarget(pkObject);
    pkSecond->SetTestTarget(pkObject);
    pkSecond->SetFrequency(3.0f);
    pkObject->PrependController(pkSecond);
    pkObject->PrependController(pkFirst);
    return pkObject;
}

TEST(NiObjectNETTest, EqualityCoversNameExtraDataAndControllers)
{
    NiObjectNETPtr spA = NetTestMakeAnimated("thing");
    struct Case
    {
        const char* pcWhat;
        std::function<void(NiObjectNET*)> kChange;
        bool bEqual;
    } akCases[] = {
        // Built the same way: equal.
        {"same", [](NiObjectNET*) {}, true},
        // Another name.
        {"name", [](NiObjectNET* pk) { pk->SetName(NiSharedString("other")); }, false},
        // A different extra-data value.
        {"extra value",
         [](NiObjectNET* pk) {
             static_cast<NiFloatExtraData*>(pk->GetExtraData(NiSharedString("speed")))->SetValue(1);
         },
         false},
        // One extra data fewer.
        {"extra count", [](NiObjectNET* pk) { pk->RemoveExtraData(NiSharedString("tint")); }, false},
        // A shorter chain.
        {"chain length", [](NiObjectNET* pk) { pk->RemoveController(pk->GetControllers()); }, false},
        // A controller that differs.
        {"controller", [](NiObjectNET* pk) { pk->GetControllers()->GetNext()->SetFrequency(1.0f); }, false},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        NiObjectNETPtr spB = NetTestMakeAnimated("thing");
        kCase.kChange(spB);
        EXPECT_EQ(spA->IsEqual(spB), kCase.bEqual);
        EXPECT_EQ(spB->IsEqual(spA), kCase.bEqual);
    }
}

TEST(NiObjectNETTest, CopyDuplicatesExtraDataAndRetargetsTheChain)
{
    NiObjectNETPtr spSource = NetTestMakeAnimated("thing");
    int64_t iBlocks = NiMemoryLiveBlocks();
    unsigned int uiLive = NiRefObject::GetTotalObjectCount();
    {
        NiObjectPtr spCopyObject = spSource->Copy();
        NiObjectNET* pkCopy = NiDynamicCast<NiObjectNET>(spCopyObject.Get());
        ASSERT_NE(pkCopy, nullptr);
        EXPECT_TRUE(pkCopy->IsEqual(spSource));
        EXPECT_EQ(pkCopy->GetName(), spSource->GetName());
        ASSERT_EQ(pkCopy->GetExtraDataSize(), 2u);
        EXPECT_NE(pkCopy->GetExtraData(NiSharedString("speed")), spSource->GetExtraData(NiSharedString("speed")));
        std::vector<NiTimeController*> kChain = NetTestChain(*pkCopy);
        ASSERT_EQ(kChain.size(), 2u);
        EXPECT_NE(kChain[0], spSource->GetControllers());
        // Both copied controllers target the copy, in the same order and classes.
        EXPECT_EQ(kChain[0]->GetTarget(), pkCopy);
        EXPECT_EQ(kChain[1]->GetTarget(), pkCopy);
        EXPECT_TRUE(NiIsExactKindOf(&NetTestOtherController::ms_kClassInfo, kChain[1]));
        EXPECT_EQ(kChain[1]->GetFrequency(), 3.0f);
    }
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiLive);
    EXPECT_EQ(NiMemoryLiveBlocks(), iBlocks);

    // Under the allocation-failure switch the copy either succeeds or leaves nothing.
    bool bCopied = false;
    for (long n = 0; n < 300 && !bCopied; ++n) {
        NiMemorySetFailAfter(n);
        try {
            NiObjectPtr spCopy = spSource->Copy();
            bCopied = true;
            NiMemorySetFailAfter(-1);
            EXPECT_TRUE(spCopy->IsEqual(spSource));
        } catch (const std::bad_alloc&) {
        }
        NiMemorySetFailAfter(-1);
        EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiLive) << n;
        EXPECT_EQ(NiMemoryLiveBlocks(), iBlocks) << n;
    }
    EXPECT_TRUE(bCopied);
}

} // namespace
