#include "engine/system/NiMemory.h"

#include <gtest/gtest.h>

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
