#include "engine/system/NiMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <malloc.h>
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

// A kept block comes back for its own size only, counted as an allocation and a live block like
// a new one (and failing like one under the test switch), and is not live while kept. On a thread
// of its own, whose kept blocks nothing else can take.
// Small blocks given back may be handed out again (per thread): whatever the order of sizes, every
// block holds the bytes asked, and a reused block counts as an allocation and a live block.
TEST(NiMemoryTest, SmallBlocksGivenBackHoldEveryLaterRequest)
{
    std::thread kThread([] {
        const int64_t iLiveBefore = NiMemoryLiveBlocks();
        const size_t astSizes[] = {1, 8, 24, 25, 40, 41, 100, 263, 264, 265, 519, 520, 521, 1000};
        std::vector<std::pair<void*, size_t>> kBlocks;
        for (int iRound = 0; iRound < 3; ++iRound) {
            // Freed in one order, asked for again in another, so blocks change hands across sizes.
            for (size_t i = 0; i < std::size(astSizes); ++i)
                for (int j = 0; j < 4; ++j) {
                    const size_t stSize = astSizes[(i * 5 + iRound) % std::size(astSizes)];
                    void* pvBlock = NiAllocBytes(stSize);
                    ASSERT_NE(pvBlock, nullptr);
                    EXPECT_GE(malloc_usable_size(pvBlock), stSize);
                    std::memset(pvBlock, 0xA5, stSize);
                    kBlocks.push_back({pvBlock, stSize});
                }
            EXPECT_EQ(NiMemoryLiveBlocks() - iLiveBefore, static_cast<int64_t>(kBlocks.size()));
            std::reverse(kBlocks.begin(), kBlocks.end());
            for (auto& [pvBlock, stSize] : kBlocks)
                NiFreeBytes(pvBlock);
            kBlocks.clear();
            EXPECT_EQ(NiMemoryLiveBlocks(), iLiveBefore);
        }
        // A block given back does not make a failing request succeed, and stays for the next one.
        NiFreeObject(NiAllocObject(48));
        NiMemorySetFailAfter(0);
        EXPECT_THROW(NiAllocObject(48), std::bad_alloc);
        const uint64_t uiAllocationsBefore = NiMemoryAllocationCount();
        void* pvAgain = NiAllocObject(48);
        EXPECT_EQ(NiMemoryAllocationCount() - uiAllocationsBefore, 1u);
        EXPECT_EQ(NiMemoryLiveBlocks() - iLiveBefore, 1);
        NiFreeObject(pvAgain);
        EXPECT_EQ(NiMemoryLiveBlocks(), iLiveBefore);
    });
    kThread.join();
}

TEST(NiMemoryTest, KeptBlocksComeBackForTheirSizeAndCountAsAllocations)
{
    std::thread kThread([] {
        const int64_t iLiveBefore = NiMemoryLiveBlocks();
        for (size_t stSize : {size_t(8), size_t(600), size_t(4096)}) {
            SCOPED_TRACE(stSize);
            constexpr int kBlocks = 5;
            std::vector<void*> kFirst;
            for (int i = 0; i < kBlocks; ++i)
                kFirst.push_back(NiAllocKeptBytes(stSize));
            EXPECT_EQ(NiMemoryLiveBlocks() - iLiveBefore, kBlocks);
            for (void* pvBlock : kFirst)
                NiFreeKeptBytes(pvBlock, stSize);
            EXPECT_EQ(NiMemoryLiveBlocks(), iLiveBefore);
            // Another size cannot have them: they are still held.
            void* pvOther = NiAllocKeptBytes(stSize + 8);
            for (void* pvBlock : kFirst)
                EXPECT_NE(pvOther, pvBlock);
            NiFreeBytes(pvOther);
            // A failed request keeps the block for the next.
            NiMemorySetFailAfter(0);
            EXPECT_EQ(NiAllocKeptBytes(stSize), nullptr);
            NiMemorySetFailAfter(-1);
            const uint64_t uiAllocationsBefore = NiMemoryAllocationCount();
            std::vector<void*> kAgain;
            for (int i = 0; i < kBlocks; ++i)
                kAgain.push_back(NiAllocKeptBytes(stSize));
            EXPECT_EQ(NiMemoryAllocationCount() - uiAllocationsBefore, static_cast<uint64_t>(kBlocks));
            EXPECT_EQ(NiMemoryLiveBlocks() - iLiveBefore, kBlocks);
            EXPECT_TRUE(std::is_permutation(kAgain.begin(), kAgain.end(), kFirst.begin()));
            // Freed the ordinary way, as any NiAllocBytes block.
            for (void* pvBlock : kAgain)
                NiFreeBytes(pvBlock);
            EXPECT_EQ(NiMemoryLiveBlocks(), iLiveBefore);
        }
    });
    kThread.join();
}
