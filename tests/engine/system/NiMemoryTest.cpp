#include "engine/system/NiMemory.h"
#include "engine/system/NiObjectArena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Counted : NiMemObject
{
    static int s_iAlive;
    int m_iValue = 7;
    Counted() { ++s_iAlive; }
    ~Counted() { --s_iAlive; }
};
int Counted::s_iAlive = 0;

TEST(NiMemoryTest, BytesAndObjectsFailDifferently)
{
    int64_t iBefore = NiMemoryLiveBlocks();

    // A zero-byte request still gives a block; freeing null does nothing.
    void* pvOne = NiAllocBytes(0);
    ASSERT_NE(pvOne, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pvOne) % 4, 0u);
    NiFreeBytes(pvOne);
    NiFreeBytes(nullptr);
    NiFreeObject(nullptr);

    // A failed byte allocation answers null.
    NiMemorySetFailAfter(0);
    EXPECT_EQ(NiAllocBytes(16), nullptr);

    // A failed object allocation raises, and the object is never constructed.
    NiMemorySetFailAfter(0);
    EXPECT_THROW(new Counted, std::bad_alloc);
    EXPECT_EQ(Counted::s_iAlive, 0);

    // The switch counts successful allocations before the failing one, then is spent.
    NiMemorySetFailAfter(1);
    void* pvFirst = NiAllocBytes(8);
    EXPECT_NE(pvFirst, nullptr);
    EXPECT_EQ(NiAllocBytes(8), nullptr);
    void* pvThird = NiAllocBytes(8);
    EXPECT_NE(pvThird, nullptr);
    NiFreeBytes(pvFirst);
    NiFreeBytes(pvThird);

    Counted* pkObject = new Counted;
    EXPECT_EQ(pkObject->m_iValue, 7);
    delete pkObject;

    NiMemorySetFailAfter(-1);
    EXPECT_EQ(NiMemoryLiveBlocks(), iBefore);
}

TEST(NiMemoryTest, BlockArrayCarriesItsCount)
{
    int64_t iBefore = NiMemoryLiveBlocks();
    std::string* pkTexts = NiAllocBlockArray<std::string>(3);
    ASSERT_NE(pkTexts, nullptr);
    EXPECT_EQ(NiBlockArrayCount(pkTexts), 3u);
    pkTexts[2] = "a text long enough to live on the heap, not in the string itself";
    NiFreeBlockArray(pkTexts);
    EXPECT_EQ(NiMemoryLiveBlocks(), iBefore);

    // A count whose byte size overflows is refused, not wrapped.
    EXPECT_EQ(NiAllocBlockArray<double>(SIZE_MAX / 4), nullptr);

    void* pvAligned = NiAllocAligned(100, 64);
    ASSERT_NE(pvAligned, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pvAligned) % 64, 0u);
    NiFreeAligned(pvAligned);
    EXPECT_EQ(NiAllocAligned(16, 48), nullptr); // not a power of two
    EXPECT_EQ(NiMemoryLiveBlocks(), iBefore);
}

struct ArenaItem : NiMemObject
{
    static int s_iAlive;
    char m_acBytes[40];
    explicit ArenaItem(int iSeed)
    {
        std::memset(m_acBytes, iSeed & 0x7F, sizeof(m_acBytes));
        ++s_iAlive;
    }
    ~ArenaItem() { --s_iAlive; }
    bool Holds(int iSeed) const
    {
        return std::all_of(m_acBytes, m_acBytes + sizeof(m_acBytes), [&](char c) { return c == (iSeed & 0x7F); });
    }
};
int ArenaItem::s_iAlive = 0;

TEST(NiMemoryTest, ArenaObjectsLiveAndDieOnTheirOwn)
{
    int64_t iBefore = NiMemoryLiveBlocks();
    // Enough objects for several shared blocks; each keeps its own bytes.
    constexpr int kCount = 5000;
    std::vector<ArenaItem*> kItems;
    {
        NiObjectArenaScope kArena;
        for (int i = 0; i < kCount; ++i)
            kItems.push_back(new ArenaItem(i));
        // Made one after another: the next one starts where the last one's 16-byte steps end
        // (one step later in sanitizer builds, where each block carries its size in front).
        int iAdjacent = 0;
        for (int i = 1; i < kCount; ++i) {
            uintptr_t uiStep = reinterpret_cast<uintptr_t>(kItems[i]) - reinterpret_cast<uintptr_t>(kItems[i - 1]);
            iAdjacent += uiStep == 48 || uiStep == 64;
        }
        EXPECT_GT(iAdjacent, kCount * 9 / 10);
        for (ArenaItem* pkItem : kItems)
            EXPECT_EQ(reinterpret_cast<uintptr_t>(pkItem) % 16, 0u);
    }
    EXPECT_EQ(NiMemoryLiveBlocks(), iBefore + kCount);
    for (int i = 0; i < kCount; ++i)
        ASSERT_TRUE(kItems[i]->Holds(i)) << i;

    // Freed out of order, half of them on another thread, after the scope has ended.
    for (int i = 0; i < kCount; i += 2)
        delete kItems[i];
    std::thread kOther([&] {
        for (int i = kCount - 1; i > 0; i -= 2)
            delete kItems[i];
    });
    kOther.join();
    EXPECT_EQ(ArenaItem::s_iAlive, 0);
    EXPECT_EQ(NiMemoryLiveBlocks(), iBefore);
}

TEST(NiMemoryTest, ArenaScopesNestAndFailLikeTheHeap)
{
    int64_t iBefore = NiMemoryLiveBlocks();
    ArenaItem* pkOuter = nullptr;
    ArenaItem* pkInner = nullptr;
    ArenaItem* pkAfter = nullptr;
    ArenaItem* pkOutside = nullptr;
    {
        NiObjectArenaScope kOuter;
        pkOuter = new ArenaItem(1);
        {
            NiObjectArenaScope kInner;
            pkInner = new ArenaItem(2);
            // A failed allocation raises and constructs nothing, as from the heap.
            NiMemorySetFailAfter(0);
            EXPECT_THROW(new ArenaItem(3), std::bad_alloc);
            EXPECT_EQ(ArenaItem::s_iAlive, 2);
        }
        pkAfter = new ArenaItem(4);
    }
    pkOutside = new ArenaItem(5);
    EXPECT_EQ(NiMemoryLiveBlocks(), iBefore + 4);
    EXPECT_TRUE(pkOuter->Holds(1) && pkInner->Holds(2) && pkAfter->Holds(4) && pkOutside->Holds(5));

    // A shared block's storage can be grown into a buffer of its own, keeping its bytes.
    void* pvGrown = NiReallocBytes(pkInner, 4096);
    ASSERT_NE(pvGrown, nullptr);
    EXPECT_TRUE(static_cast<ArenaItem*>(pvGrown)->Holds(2));
    --ArenaItem::s_iAlive;
    NiFreeBytes(pvGrown);

    // Objects too large for the shared blocks come from the heap, inside a scope as well.
    {
        NiObjectArenaScope kArena;
        void* pvLarge = NiAllocObject(NI_OBJECT_ARENA_MAX_BYTES + 1);
        std::memset(pvLarge, 0x5A, NI_OBJECT_ARENA_MAX_BYTES + 1);
        NiFreeObject(pvLarge);
    }
    delete pkOuter;
    delete pkAfter;
    delete pkOutside;
    NiMemorySetFailAfter(-1);
    EXPECT_EQ(ArenaItem::s_iAlive, 0);
    EXPECT_EQ(NiMemoryLiveBlocks(), iBefore);
}

} // namespace

// The statistics are kept per thread: blocks made on threads that have ended, and blocks
// freed on another thread than the one that made them, still balance.
TEST(NiMemoryTest, CountsStayExactAcrossThreads)
{
    const int64_t iLiveBefore = NiMemoryLiveBlocks();
    const uint64_t uiAllocationsBefore = NiMemoryAllocationCount();
    constexpr int kThreads = 4;
    constexpr int kBlocks = 1000;
    std::vector<void*> akKept[kThreads];
    std::vector<std::thread> kThreadList;
    for (int t = 0; t < kThreads; ++t) {
        kThreadList.emplace_back([&akKept, t] {
            for (int i = 0; i < kBlocks; ++i) {
                void* pvBlock = NiAllocBytes(16);
                // Every other block outlives its thread.
                if (i % 2)
                    akKept[t].push_back(pvBlock);
                else
                    NiFreeBytes(pvBlock);
            }
        });
    }
    for (std::thread& kThread : kThreadList)
        kThread.join();
    EXPECT_EQ(NiMemoryAllocationCount() - uiAllocationsBefore, static_cast<uint64_t>(kThreads * kBlocks));
    EXPECT_EQ(NiMemoryLiveBlocks() - iLiveBefore, kThreads * kBlocks / 2);
    // Freed here, on another thread than the one that made them.
    for (std::vector<void*>& kKept : akKept)
        for (void* pvBlock : kKept)
            NiFreeBytes(pvBlock);
    EXPECT_EQ(NiMemoryLiveBlocks(), iLiveBefore);
}
