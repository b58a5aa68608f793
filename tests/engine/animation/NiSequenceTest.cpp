// Sequences of files before 5.0.0.0 (stream helpers up to 4.1.0.2, sequence records from
// 4.1.0.3), their conversion into controller sequences, and the keyframe manager with embedded
// and external entries, including files that name themselves.

#include "engine/animation/NiControllerSequence.h"
#include "engine/animation/NiKeyframeManager.h"
#include "engine/animation/NiSequence.h"
#include "engine/animation/NiTransformController.h"
#include "engine/animation/NiTransformData.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiExtraData.h"
#include "tests/engine/animation/NiOldFormWriters.h"
#include "tests/engine/system/NiStreamTestSupport.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using talveri::test::ManagerWriter;
using talveri::test::OldTransformWriter;
using talveri::test::SaveAt;
using talveri::test::ScratchFolder;
using talveri::test::SequenceWriter;
using talveri::test::V4_0_0_2;
using talveri::test::V4_1_0_2;
using talveri::test::V4_1_0_3;

namespace {

NiTextKeyExtraDataPtr Keys()
{
    NiTextKey akKeys[2] = {NiTextKey(0.5f, "start"), NiTextKey(3.0f, "end")};
    NiTextKeyExtraDataPtr spKeys = new NiTextKeyExtraData(akKeys, 2);
    spKeys->SetName(NiSharedString("keys"));
    return spKeys;
}

NiRefHandle<SequenceWriter> OldSequence(const char* pcName, uint32_t uiValue)
{
    NiRefHandle<SequenceWriter> spSeq = new SequenceWriter(pcName, 2, 2);
    spSeq->SetStoredValue(uiValue);
    spSeq->SetTextKeys(Keys());
    spSeq->AddEntry("A", new OldTransformWriter(3.0f));
    spSeq->AddEntry("B", new OldTransformWriter(4.0f));
    return spSeq;
}

unsigned int KeyCount(const NiTextKeyExtraData* pkKeys)
{
    unsigned int uiCount = 0;
    pkKeys->GetKeys(uiCount);
    return uiCount;
}

void ExpectEntries(const NiSequence* pkSeq, const char* pcName)
{
    ASSERT_NE(pkSeq, nullptr) << pcName;
    EXPECT_STREQ(pkSeq->GetName(), pcName);
    ASSERT_EQ(pkSeq->GetEntryCount(), 2u) << pcName;
    EXPECT_STREQ(pkSeq->GetObjectName(0), "A");
    EXPECT_STREQ(pkSeq->GetObjectName(1), "B");
    ASSERT_NE(NiDynamicCast<NiTransformController>(pkSeq->GetController(0)), nullptr);
    EXPECT_FLOAT_EQ(pkSeq->GetController(0)->GetHiKeyTime(), 3.0f);
    EXPECT_FLOAT_EQ(pkSeq->GetController(1)->GetHiKeyTime(), 4.0f);
    ASSERT_NE(pkSeq->GetTextKeys(), nullptr);
    EXPECT_EQ(KeyCount(pkSeq->GetTextKeys()), 2u);
}

} // namespace

TEST(NiSequenceTest, OldFormsBecomeSequences)
{
    NiTestEngine kEngine;
    // 4.0.0.2: a helper with text keys, then the names A and B, and two controllers in order.
    NiSequenceStreamHelperPtr spHelper = new NiSequenceStreamHelper;
    spHelper->SetName(NiSharedString("walk"));
    spHelper->AddExtraData(Keys());
    NiStringExtraData* pkA = new NiStringExtraData(NiSharedString("A"));
    pkA->SetName(NiSharedString("a"));
    NiStringExtraData* pkB = new NiStringExtraData(NiSharedString("B"));
    pkB->SetName(NiSharedString("b"));
    spHelper->AddExtraData(pkA);
    spHelper->AddExtraData(pkB);
    NiTimeControllerPtr spSecond = new OldTransformWriter(4.0f);
    spSecond->SetTarget(spHelper);
    NiTimeControllerPtr spFirst = new OldTransformWriter(3.0f);
    spFirst->SetTarget(spHelper);
    std::string kHelperFile = SaveAt({spHelper}, V4_0_0_2);
    {
        NiObjectStream kIn;
        ASSERT_TRUE(kIn.LoadFromMemory(kHelperFile.data(), kHelperFile.size()));
        NiSequencePtr spSeq = NiSequence::GetFromStream(kIn, 0);
        ExpectEntries(spSeq, "walk");
        NiSequenceStreamHelper* pkHelper = NiDynamicCast<NiSequenceStreamHelper>(kIn.GetObjectAt(0));
        EXPECT_EQ(pkHelper->GetExtraDataSize(), 0u);
        EXPECT_EQ(pkHelper->GetControllers(), nullptr);
        // Past the top-level objects.
        EXPECT_EQ(NiSequence::GetFromStream(kIn, 1), nullptr);
    }

    // 4.1.0.3: the record itself; a given name replaces its own.
    ScratchFolder kFolder;
    std::string kRecordFile = SaveAt({OldSequence("run", 7)}, V4_1_0_3);
    kFolder.Write("run.kf", kRecordFile);
    {
        NiObjectStream kIn;
        ASSERT_TRUE(kIn.LoadFromMemory(kRecordFile.data(), kRecordFile.size()));
        NiSequencePtr spSeq = NiSequence::GetFromStream(kIn, 0);
        ExpectEntries(spSeq, "run");
        EXPECT_EQ(spSeq->GetStoredValue(), 7u);
        // The helper path is for files up to 4.1.0.2 only.
        EXPECT_EQ(NiSequence::CreateFromStreamHelper(kIn, 0, nullptr), nullptr);
    }
    ExpectEntries(NiSequence::LoadFromFile((kFolder / "run.kf").c_str(), 0, "sprint"), "sprint");
    EXPECT_EQ(NiSequence::LoadFromFile((kFolder / "missing.kf").c_str(), 0), nullptr);

    // Both forms convert: the timing of the first entry, one binding per entry, the text keys.
    for (const std::string* pkFile : {&kHelperFile, &kRecordFile}) {
        NiObjectStream kIn;
        ASSERT_TRUE(kIn.LoadFromMemory(pkFile->data(), pkFile->size()));
        NiControllerSequencePtr spSeq = NiControllerSequence::LoadFromStream(kIn, 0);
        ASSERT_NE(spSeq, nullptr);
        EXPECT_EQ(spSeq->GetCycleType(), uint32_t(NiTimeController::CLAMP));
        EXPECT_FLOAT_EQ(spSeq->GetFrequency(), 2.0f);
        EXPECT_FLOAT_EQ(spSeq->GetBeginKeyTime(), 0.5f);
        EXPECT_FLOAT_EQ(spSeq->GetEndKeyTime(), 3.0f);
        EXPECT_EQ(spSeq->GetBindingCount(), 2u);
        ASSERT_NE(spSeq->GetTextKeys(), nullptr);
        EXPECT_EQ(KeyCount(spSeq->GetTextKeys()), 2u);
    }
}

TEST(NiSequenceTest, KeyframeManagerEntries)
{
    NiTestEngine kEngine;
    ScratchFolder kFolder;
    kFolder.Write("run.kf", SaveAt({OldSequence("run", 7)}, V4_1_0_3));

    struct Case
    {
        const char* pcWhat;
        unsigned int uiVersion;
        bool bExternal;
    };
    const Case akCases[] = {
        // Embedded links pushed as one count, the later "idle" replacing the earlier.
        {"current, embedded and external", V4_1_0_3, true},
        // The same, inline, in the form of 4.1.0.2 and older.
        {"inline", V4_1_0_2, true},
        // Only embedded entries.
        {"embedded only", V4_1_0_3, false},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        NiNodePtr spNode = new NiNode;
        NiRefHandle<ManagerWriter> spManager = new ManagerWriter;
        spManager->m_kEntries.push_back({OldSequence("idle", 1), "", "", 0});
        spManager->m_kEntries.push_back({OldSequence("idle", 2), "", "", 0});
        if (kCase.bExternal) {
            spManager->m_kEntries.push_back({nullptr, "dash", kFolder / "run.kf", 0});
            // A file that yields no sequence fails its entry only.
            spManager->m_kEntries.push_back({nullptr, "lost", kFolder / "missing.kf", 0});
        }
        spManager->SetTarget(spNode);
        std::string kBytes = SaveAt({spNode}, kCase.uiVersion);
        NiObjectStream kIn;
        ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
        NiNode* pkNode = NiDynamicCast<NiNode>(kIn.GetObjectAt(0));
        ASSERT_NE(pkNode, nullptr);
        NiKeyframeManager* pkManager = NiDynamicCast<NiKeyframeManager>(pkNode->GetControllers());
        ASSERT_NE(pkManager, nullptr);
        EXPECT_EQ(pkManager->GetSequenceCount(), kCase.bExternal ? 2u : 1u);
        ExpectEntries(pkManager->GetSequence("idle"), "idle");
        EXPECT_EQ(pkManager->GetSequence("idle")->GetStoredValue(), 2u);
        if (kCase.bExternal)
            ExpectEntries(pkManager->GetSequence("dash"), "dash");
        EXPECT_EQ(pkManager->GetSequence("lost"), nullptr);
        // The manager animates nothing.
        pkManager->Update(1.0f);
        EXPECT_EQ(pkNode->GetTranslate(), NiPoint3(0, 0, 0));
    }
}

// A manager whose sequence's controller chain leads back to it would hold itself: the file is
// refused, in both forms, and nothing of it stays behind, also when an allocation fails at any
// point of the load (the looping sequence comes first, so it would be held while the next one
// is being taken in).
TEST(NiSequenceTest, KeyframeManagerHeldByItsOwnSequenceIsRefused)
{
    NiTestEngine kEngine;
    for (unsigned int uiVersion : {V4_1_0_3, V4_1_0_2}) {
        SCOPED_TRACE(uiVersion);
        std::string kBytes;
        {
            NiNodePtr spNode = new NiNode;
            NiRefHandle<ManagerWriter> spManager = new ManagerWriter;
            NiRefHandle<SequenceWriter> spLoop = OldSequence("loop", 1);
            spManager->m_kEntries.push_back({spLoop, "", "", 0});
            spManager->m_kEntries.push_back({OldSequence("rest", 2), "", "", 0});
            spManager->SetTarget(spNode);
            spLoop->GetController(1)->SetNext(spManager);
            kBytes = SaveAt({spNode}, uiVersion);
            spLoop->GetController(1)->SetNext(nullptr);
        }
        const int64_t iBlocks = NiMemoryLiveBlocks();
        const unsigned int uiObjects = NiRefObject::GetTotalObjectCount();
        const uint64_t uiBefore = NiMemoryAllocationCount();
        {
            NiObjectStream kIn;
            EXPECT_FALSE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
        }
        const uint64_t uiAllocations = NiMemoryAllocationCount() - uiBefore;
        EXPECT_EQ(NiMemoryLiveBlocks(), iBlocks);
        EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiObjects);
        for (uint64_t uiFail = 0; uiFail < uiAllocations; ++uiFail) {
            NiMemorySetFailAfter(static_cast<long>(uiFail));
            try {
                NiObjectStream kIn;
                EXPECT_FALSE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
            } catch (const std::bad_alloc&) {
            }
            NiMemorySetFailAfter(-1);
            EXPECT_EQ(NiMemoryLiveBlocks(), iBlocks) << "failing allocation " << uiFail;
            EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiObjects) << "failing allocation " << uiFail;
        }
    }
}

TEST(NiSequenceTest, KeyframeFilesNamingThemselvesStop)
{
    NiTestEngine kEngine;
    ScratchFolder kFolder;
    // self.nif names itself; a.nif and b.nif name each other. Each also names run.kf.
    kFolder.Write("run.kf", SaveAt({OldSequence("run", 7)}, V4_1_0_3));
    struct File
    {
        const char* pcName;
        const char* pcNames;
    };
    const File akFiles[] = {{"self.nif", "self.nif"}, {"a.nif", "b.nif"}, {"b.nif", "a.nif"}};
    for (const File& kFile : akFiles) {
        NiNodePtr spNode = new NiNode;
        NiRefHandle<ManagerWriter> spManager = new ManagerWriter;
        spManager->m_kEntries.push_back({nullptr, "loop", kFolder / kFile.pcNames, 0});
        spManager->m_kEntries.push_back({nullptr, "run", kFolder / "run.kf", 0});
        spManager->SetTarget(spNode);
        kFolder.Write(kFile.pcName, SaveAt({spNode}, V4_1_0_3));
    }
    for (const char* pcFile : {"self.nif", "a.nif"}) {
        SCOPED_TRACE(pcFile);
        NiObjectStream kIn;
        ASSERT_TRUE(kIn.Load((kFolder / pcFile).c_str()));
        NiKeyframeManager* pkManager =
            NiDynamicCast<NiKeyframeManager>(NiDynamicCast<NiNode>(kIn.GetObjectAt(0))->GetControllers());
        ASSERT_NE(pkManager, nullptr);
        // The nested files hold no sequence at index 0, so "loop" fails; "run" still loads.
        EXPECT_EQ(pkManager->GetSequence("loop"), nullptr);
        ExpectEntries(pkManager->GetSequence("run"), "run");
    }
    // Called directly: a file without a sequence at the index fails, a keyframe file adds its own.
    NiKeyframeManagerPtr spManager = new NiKeyframeManager;
    EXPECT_FALSE(spManager->AddSequenceFromFile((kFolder / "self.nif").c_str(), "x", 0));
    EXPECT_TRUE(spManager->AddSequenceFromFile((kFolder / "run.kf").c_str(), nullptr, 0));
    ExpectEntries(spManager->GetSequence("run"), "run");
}

// A sequence whose entries cannot be had leaves nothing behind, its name included.
TEST(NiSequenceTest, FailedConstructionLeavesNothing)
{
    NiTestEngine kEngine;
    uint64_t uiBefore = NiMemoryAllocationCount();
    { NiSequencePtr spSequence = new NiSequence("walk", 12, 12); }
    uint64_t uiAllocations = NiMemoryAllocationCount() - uiBefore;
    ASSERT_GE(uiAllocations, 3u);
    int64_t iBlocks = NiMemoryLiveBlocks();
    for (uint64_t uiFail = 0; uiFail < uiAllocations; ++uiFail) {
        NiMemorySetFailAfter(static_cast<long>(uiFail));
        try {
            NiSequencePtr spSequence = new NiSequence("walk", 12, 12);
        } catch (const std::bad_alloc&) {
        }
        NiMemorySetFailAfter(-1);
        EXPECT_EQ(NiMemoryLiveBlocks(), iBlocks) << "failing allocation " << uiFail;
    }
}
