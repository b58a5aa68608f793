// The resource cache over files written here: keys, sharing, refused requests, loads on
// worker threads at most five at a time, copy modes, destroy policies on the clock the test
// passes, frame times, the dump and folder preloads.

#include "client/graphics/KvLoadItemManager.h"

#include "client/graphics/KvModelBase.h"
#include "engine/animation/NiKfmFile.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiMemory.h"
#include "platform/testing/threads.h"
#include "tests/client/graphics/GraphicsTestSupport.h"

#include <windows.h>

#include <new>
#include <string>
#include <vector>

using talveri::test::GraphicsTest;

namespace {

class KvLoadItemManagerTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        NiNodePtr spNode = new NiNode;
        spNode->SetName("Shared");
        ASSERT_TRUE(SaveNif("Map/Zone/Model/a.nif", {spNode}));
        ASSERT_TRUE(SaveNif("Other/Model/a.nif", {spNode}));
        m_kFolder.Write("Map/raw.bin", "raw bytes");
    }
    KvLoadItem* ItemOf(const std::string& kKey) const
    {
        KvLoadItemManager::ItemMap& kItems = KvLoadItemManager::GetInstance()->m_kItems;
        auto kFound = kItems.find(kKey);
        return kFound == kItems.end() ? nullptr : kFound->second;
    }
};

TEST_F(KvLoadItemManagerTest, KeysAreTheLastFolderAndTheFileName)
{
    struct Case
    {
        const char* pcPath;
        const char* pcKey;
    } const akCases[] = {
        // The last folder with its separator, then name and extension.
        {"Map/Zone/Model/abc.nif", "Model/abc.nif"},
        // Without a folder the key is the name.
        {"abc.nif", "abc.nif"},
        // Backslashes are kept as written.
        {"C:\\Data\\Map\\x.dds", "Map\\x.dds"},
        // One folder: all of it.
        {"Model/a.kf", "Model/a.kf"},
        // Case is kept.
        {"Map/MODEL/A.NIF", "MODEL/A.NIF"},
    };
    for (const Case& kCase : akCases)
        EXPECT_EQ(MakeLoadItemKey(kCase.pcPath), kCase.pcKey) << kCase.pcPath;
}

TEST_F(KvLoadItemManagerTest, HoldersShareOneItemByKey)
{
    KvModelBasePtr spFirst = new KvModelBase, spSecond = new KvModelBase, spThird = new KvModelBase;
    ASSERT_TRUE(LoadResource(Path("Map/Zone/Model/a.nif").c_str(), spFirst, KV_COPY_NONE, KV_DESTROY_NEVER, 0));
    ASSERT_TRUE(LoadResource(Path("Other/Model/a.nif").c_str(), spSecond, KV_COPY_NONE, KV_DESTROY_NEVER, 0));
    EXPECT_EQ(spFirst->GetLoadItem(), spSecond->GetLoadItem());
    EXPECT_EQ(spFirst->GetLoadItem()->m_iUseCount, 2);
    EXPECT_STREQ(spFirst->GetKey(), "Model/a.nif");
    // With NoCopy both holders receive the cached object itself.
    EXPECT_EQ(GetLoadedSceneRoot(spFirst), GetLoadedSceneRoot(spSecond));
    // Keys compare case-sensitively: another item for the same file.
    ASSERT_TRUE(LoadResource(Path("Other/model/a.nif").c_str(), spThird, KV_COPY_CLONE, KV_DESTROY_NEVER, 0));
    EXPECT_NE(spThird->GetLoadItem(), spFirst->GetLoadItem());
    EXPECT_EQ(GetLoadItemCount(), 2);
    // A holder that already has an item keeps it.
    KvLoadItem* pkItem = spThird->GetLoadItem();
    EXPECT_TRUE(LoadResource(Path("Map/raw.bin").c_str(), spThird, KV_COPY_NONE, KV_DESTROY_NEVER, 0));
    EXPECT_EQ(spThird->GetLoadItem(), pkItem);
    // Clone gives a new copy each time.
    NiObjectPtr spCopyA = GetLoadedSceneRoot(spThird), spCopyB = GetLoadedSceneRoot(spThird);
    ASSERT_NE(spCopyA, nullptr);
    EXPECT_NE(spCopyA, spCopyB);
    EXPECT_STREQ(NiDynamicCast<NiNode>(spCopyA.Get())->GetName().c_str(), "Shared");
    KvModelBasePtr spDeep = new KvModelBase;
    ASSERT_TRUE(LoadResource(Path("Map/Zone/Model/a.nif").c_str(), spDeep, KV_COPY_DEEP, KV_DESTROY_NEVER, 0));
    // The copy mode is the holder's; the item keeps the first request's.
    NiObjectPtr spDeepCopy = GetLoadedSceneRoot(spDeep);
    EXPECT_NE(spDeepCopy, GetLoadedSceneRoot(spFirst));
    EXPECT_TRUE(spDeepCopy && spDeepCopy->IsEqual(GetLoadedSceneRoot(spFirst)));
}

TEST_F(KvLoadItemManagerTest, RequestsAreRefusedByTheirRules)
{
    std::string kFolder = Path("Map/");
    // Paths of exactly 255 and 256 characters, both naming existing files.
    std::string kLong255 = kFolder + std::string(255 - kFolder.size() - 4, 'x') + ".bin";
    std::string kLong256 = kFolder + std::string(256 - kFolder.size() - 4, 'y') + ".bin";
    m_kFolder.Write(kLong255.substr(m_kFolder.Path().size() + 1), "1");
    m_kFolder.Write(kLong256.substr(m_kFolder.Path().size() + 1), "2");
    struct Case
    {
        std::string kPath;
        int iPriority;
        bool bHolder;
        bool bAccepted;
    } const akCases[] = {
        // An ordinary request.
        {Path("Map/raw.bin"), 2, true, true},
        // 255 characters fit the item's path.
        {kLong255, 2, true, true},
        // 256 or more would be cut to another file: refused with and without a holder.
        {kLong256, 2, true, false},
        {kLong256, 2, false, false},
        // Priorities outside 0 to 3 are refused with a holder only.
        {Path("Map/raw.bin"), -1, true, false},
        {Path("Map/raw.bin"), 4, true, false},
        {Path("Map/raw.bin"), 4, false, true},
        // An empty path and a missing file.
        {"", 2, true, false},
        {Path("Map/none.bin"), 2, true, false},
    };
    for (const Case& kCase : akCases) {
        KvModelBasePtr spHolder = new KvModelBase;
        bool bAccepted = KvLoadItemManager::GetInstance()->Request(kCase.kPath.c_str(), kCase.bHolder ? spHolder : nullptr,
                                                                   kCase.iPriority, 0, false, KV_DESTROY_AUTO, 0);
        EXPECT_EQ(bAccepted, kCase.bAccepted) << kCase.kPath.size() << " " << kCase.iPriority;
        if (kCase.bHolder && !kCase.bAccepted) {
            EXPECT_EQ(spHolder->GetLoadItem(), nullptr);
            EXPECT_STREQ(spHolder->GetPath(), "");
        }
    }
}

TEST_F(KvLoadItemManagerTest, BackgroundLoadsRunFiveAtATime)
{
    std::vector<KvModelBasePtr> kHolders;
    for (int i = 0; i < 7; ++i) {
        std::string kName = "Bg/f" + std::to_string(i) + ".bin";
        m_kFolder.Write(kName, std::string(100 + i, 'a'));
        kHolders.push_back(new KvModelBase);
        ASSERT_TRUE(LoadResourceAsync(Path(kName).c_str(), kHolders.back(), i % 4, KV_COPY_CLONE, KV_DESTROY_AUTO, 0));
    }
    KvLoadItemManager* pkCache = KvLoadItemManager::GetInstance();
    EXPECT_EQ(pkCache->m_iRunning, 5);
    EXPECT_EQ(pkCache->m_kQueue.size(), 7u);
    // A foreground request of a key still loading gets the unfinished item back.
    KvModelBasePtr spForeground = new KvModelBase;
    ASSERT_TRUE(LoadResource(Path("Bg/f0.bin").c_str(), spForeground, KV_COPY_CLONE, KV_DESTROY_AUTO, 0));
    EXPECT_EQ(spForeground->GetLoadItem(), kHolders[0]->GetLoadItem());
    ASSERT_TRUE(StepUntil([&] { return pkCache->m_kQueue.empty(); }));
    EXPECT_EQ(pkCache->m_iRunning, 0);
    for (int i = 0; i < 7; ++i) {
        unsigned int uiSize = 0;
        ASSERT_NE(GetLoadedFileData(kHolders[static_cast<size_t>(i)], &uiSize), nullptr);
        EXPECT_EQ(uiSize, 100u + static_cast<unsigned int>(i));
    }
    EXPECT_EQ(GetLoadedItemBytes(), 100 * 7 + 21);
    // Nothing queued: the step answers 0.
    EXPECT_EQ(UpdateLoadItemCache(m_fClock + 1.0f), 0);
}

TEST_F(KvLoadItemManagerTest, FileKindsLoadToTheirResources)
{
    m_kFolder.Write("Tex/t.dds", talveri::test::SmallDds());
    NiKfmFilePtr spKfm = new NiKfmFile;
    spKfm->SetNifPath("a.nif");
    spKfm->PutSequence(1, "a.kf", 0);
    m_kFolder.Write("Anim/a.kfm", "");
    ASSERT_EQ(spKfm->WriteFile(Path("Anim/a.kfm").c_str(), true), 0);
    m_kFolder.Write("Anim/bad.kfm", "not a kfm file");
    KvModelBasePtr spTexture = new KvModelBase, spAnim = new KvModelBase, spBad = new KvModelBase;
    ASSERT_TRUE(LoadResource(Path("Tex/t.dds").c_str(), spTexture, KV_COPY_CLONE, KV_DESTROY_AUTO, 0));
    EXPECT_NE(GetLoadedTexture(spTexture), nullptr);
    EXPECT_EQ(GetLoadedKfm(spTexture), nullptr);
    ASSERT_TRUE(LoadResource(Path("Anim/a.kfm").c_str(), spAnim, KV_COPY_CLONE, KV_DESTROY_AUTO, 0));
    ASSERT_NE(GetLoadedKfm(spAnim), nullptr);
    EXPECT_NE(GetLoadedKfm(spAnim)->FindSequence(1), nullptr);
    // A failed foreground load caches nothing.
    EXPECT_FALSE(LoadResource(Path("Anim/bad.kfm").c_str(), spBad, KV_COPY_CLONE, KV_DESTROY_AUTO, 0));
    EXPECT_EQ(spBad->GetLoadItem(), nullptr);
    EXPECT_EQ(GetLoadItemCount(), 2);
}

TEST_F(KvLoadItemManagerTest, AWorkerThatCannotStartIsAFailedLoad)
{
    plat::testing::FailThreadCreation(1);
    KvModelBasePtr spHolder = new KvModelBase;
    ASSERT_TRUE(LoadResourceAsync(Path("Map/raw.bin").c_str(), spHolder, 1, KV_COPY_CLONE, KV_DESTROY_AUTO, 0));
    plat::testing::ResetThreads();
    EXPECT_FALSE(spHolder->IsLoaded());
    // Collected at the next step; it reads as loaded, without a resource.
    UpdateLoadItemCache(2.0f);
    EXPECT_TRUE(spHolder->IsLoaded());
    EXPECT_EQ(GetLoadedFileData(spHolder, nullptr), nullptr);
    EXPECT_EQ(KvLoadItemManager::GetInstance()->m_iRunning, 0);
    // Destroying it waits for nothing.
    spHolder = nullptr;
    EXPECT_EQ(GetLoadItemCount(), 0);
}

// A background request whose item, worker or load runs out of memory, at each of its engine allocations in turn
// (that one alone, or it and every later one, the worker's load included): the request is refused by the exception
// or accepted; an item that says it is loading has a worker that will say when it is done, so letting the holder
// and the cache's unused items go waits for no worker that never runs, and nothing stays behind.
TEST_F(KvLoadItemManagerTest, ABackgroundLoadThatRunsOutOfMemoryCanBeLetGo)
{
    KvLoadItemManager* pkCache = KvLoadItemManager::GetInstance();
    const std::string kPath = Path("Map/raw.bin");
    auto request = [&](KvModelBase* pkHolder) {
        try {
            return LoadResourceAsync(kPath.c_str(), pkHolder, 1, KV_COPY_CLONE, KV_DESTROY_AUTO, 0);
        } catch (const std::bad_alloc&) {
            return false;
        }
    };
    // The worker of each item in the cache done, or none running, within five seconds.
    auto workersDone = [&] {
        const DWORD dwStart = GetTickCount();
        for (;;) {
            bool bRunning = false;
            for (const auto& kEntry : pkCache->m_kItems)
                bRunning = bRunning || (kEntry.second->m_pkThread &&
                                        InterlockedCompareExchange(&kEntry.second->m_lCompleted, 0, 0) == 0);
            if (!bRunning)
                return true;
            if (GetTickCount() - dwStart > 5000)
                return false;
            Sleep(1);
        }
    };
    const int64_t llBlocks = NiMemoryLiveBlocks();
    const uint64_t ullBefore = NiMemoryAllocationCount();
    {
        KvModelBasePtr spHolder = new KvModelBase;
        ASSERT_TRUE(request(spHolder));
        ASSERT_TRUE(workersDone());
    }
    const long lAllocations = static_cast<long>(NiMemoryAllocationCount() - ullBefore);
    ASSERT_GE(lAllocations, 4);
    EXPECT_EQ(GetLoadItemCount(), 0);
    for (long lFail = 0; lFail <= lAllocations; ++lFail) {
        for (const bool bPersistent : {false, true}) {
            const std::string kCase = std::to_string(lFail) + (bPersistent ? " and later" : " alone");
            KvModelBasePtr spHolder = new KvModelBase;
            if (bPersistent)
                NiMemorySetFailFrom(lFail);
            else
                NiMemorySetFailAfter(lFail);
            const bool bAccepted = request(spHolder);
            // The worker's load runs under the same failures.
            EXPECT_TRUE(workersDone()) << kCase;
            NiMemorySetFailAfter(-1);
            EXPECT_EQ(bAccepted, spHolder->GetLoadItem() != nullptr) << kCase;
            for (const auto& kEntry : pkCache->m_kItems) {
                KvLoadItem* pkItem = kEntry.second;
                if (pkItem->m_iThreadState != KvLoadItem::THREAD_IDLE && !pkItem->m_pkThread) {
                    ADD_FAILURE() << kCase << ": the item says it is loading, with no worker";
                    pkItem->m_iThreadState = KvLoadItem::THREAD_IDLE; // so that letting it go does not wait forever
                }
            }
            spHolder = nullptr;
            RemoveAllUnusedLoadItems();
            EXPECT_EQ(GetLoadItemCount(), 0) << kCase;
            EXPECT_EQ(pkCache->m_iRunning, 0) << kCase;
            EXPECT_EQ(NiMemoryLiveBlocks(), llBlocks) << kCase;
        }
    }
}

TEST_F(KvLoadItemManagerTest, PoliciesDecideWhenItemsGo)
{
    ASSERT_TRUE(SetTimerDestroyLifetime(300.0f));
    EXPECT_FALSE(SetMaxConcurrentLoads(0));
    EXPECT_EQ(KvLoadItemManager::GetInstance()->m_iMaxConcurrent, 5);
    KvModelBasePtr spTimer = new KvModelBase, spAuto = new KvModelBase, spNever = new KvModelBase;
    UpdateLoadItemCache(100.0f);
    ASSERT_TRUE(LoadResource(Path("Map/Zone/Model/a.nif").c_str(), spTimer, KV_COPY_NONE, KV_DESTROY_TIMER, 7));
    ASSERT_TRUE(LoadResource(Path("Map/raw.bin").c_str(), spAuto, KV_COPY_NONE, KV_DESTROY_AUTO, 7));
    m_kFolder.Write("Keep/k.bin", "k");
    ASSERT_TRUE(LoadResource(Path("Keep/k.bin").c_str(), spNever, KV_COPY_NONE, KV_DESTROY_NEVER, 8));
    EXPECT_EQ(GetLoadItemBytesByTag(7), static_cast<int>(ItemOf("Model/a.nif")->m_uiSize) + 9);
    // Released at clock 100: auto goes at once, timer expires at 400, never stays.
    spTimer->ReleaseResource();
    spAuto->ReleaseResource();
    spNever->ReleaseResource();
    EXPECT_EQ(ItemOf("Map/raw.bin"), nullptr);
    ASSERT_NE(ItemOf("Model/a.nif"), nullptr);
    EXPECT_FLOAT_EQ(ItemOf("Model/a.nif")->m_fExpiry, 400.0f);
    struct Step
    {
        float fClock;
        bool bTimerItemLeft;
    } const akSteps[] = {
        // A sweep (more than 60 s since the last) before expiry keeps it.
        {390.0f, true},
        // Past expiry, but the last sweep was less than 60 s ago.
        {420.0f, true},
        // The first sweep after expiry.
        {451.0f, false},
    };
    for (const Step& kStep : akSteps) {
        UpdateLoadItemCache(kStep.fClock);
        EXPECT_EQ(ItemOf("Model/a.nif") != nullptr, kStep.bTimerItemLeft) << kStep.fClock;
    }
    EXPECT_NE(ItemOf("Keep/k.bin"), nullptr);
    RemoveUnusedLoadItemsByTag(7);
    EXPECT_NE(ItemOf("Keep/k.bin"), nullptr);
    RemoveAllUnusedLoadItems();
    EXPECT_EQ(GetLoadItemCount(), 0);
    EXPECT_TRUE(SetTimerDestroyLifetime(-5.0f));
    EXPECT_EQ(KvLoadItemManager::GetInstance()->m_fTimerLifetime, 0.0f);
}

TEST_F(KvLoadItemManagerTest, FrameTimesKeepTheNewestEleven)
{
    UpdateLoadItemCache(1.0f);
    EXPECT_EQ(GetLastFrameTime(), 0.0f);
    for (int i = 1; i < 20; ++i)
        UpdateLoadItemCache(1.0f + 0.5f * static_cast<float>(i));
    EXPECT_EQ(KvLoadItemManager::GetInstance()->m_kFrameTimes.size(), 11u);
    EXPECT_FLOAT_EQ(GetLastFrameTime(), 0.5f);
    EXPECT_FLOAT_EQ(GetAverageFrameTime(), 0.5f);
    EXPECT_EQ(GetFrameCount(), 20);
    EXPECT_FLOAT_EQ(GetLoadItemClock(), 10.5f);
}

TEST_F(KvLoadItemManagerTest, DumpOfAnEmptyCache)
{
    std::string kText = "old";
    DumpLoadItemList(kText);
    EXPECT_EQ(kText, "<<<<<<<<<<< Load Item List >>>>>>>>>>>\n総アイテム数 = 0,  メモリ = 0.00 MB\n");
    KvModelBasePtr spHolder = new KvModelBase;
    ASSERT_TRUE(LoadResource(Path("Map/raw.bin").c_str(), spHolder, KV_COPY_DEEP, KV_DESTROY_TIMER, 3));
    DumpLoadItemList(kText);
    EXPECT_EQ(kText, "総アイテム数 = 1,  メモリ = 0.00 MB\n");
}

TEST_F(KvLoadItemManagerTest, PreloadFolderMatchesExtensionsExactly)
{
    m_kFolder.Write("Pre/a.dds", talveri::test::SmallDds());
    m_kFolder.Write("Pre/A.DDS", talveri::test::SmallDds());
    m_kFolder.Write("Pre/b.tga", "tga");
    m_kFolder.Write("Pre/Sub/c.dds", talveri::test::SmallDds());
    m_kFolder.Write("Pre/.hidden.dds", "x");
    EXPECT_EQ(PreloadFolder(Path("Pre/").c_str(), ".dds", false, false, 0, 2, KV_COPY_NONE, KV_DESTROY_NEVER), 1);
    EXPECT_NE(ItemOf("Pre/a.dds"), nullptr);
    EXPECT_EQ(ItemOf("Pre/A.DDS"), nullptr);
    // Recursing, in the background, with two extensions.
    EXPECT_EQ(PreloadFolder(Path("Pre/").c_str(), ".dds .tga", true, true, 0, 1, KV_COPY_NONE, KV_DESTROY_NEVER), 3);
    ASSERT_TRUE(StepUntil([] { return KvLoadItemManager::GetInstance()->m_kQueue.empty(); }));
    EXPECT_NE(ItemOf("Sub/c.dds"), nullptr);
    EXPECT_NE(ItemOf("Pre/b.tga"), nullptr);
}

} // namespace
