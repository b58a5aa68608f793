#include "engine/system/NiMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <malloc.h>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define NI_MEMORY_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NI_MEMORY_TEST_ASAN 1
#endif
#endif
#ifdef NI_MEMORY_TEST_ASAN
#include <sanitizer/asan_interface.h>
#endif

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

// A small block given back is handed out again for a later request on the same thread: every
// block handed out holds at least the bytes asked for (as the C library measures the block), a
// freed one cannot be used until then (sanitizer builds), and the counts and the failure switch
// see a reused block as any other.
TEST(NiMemoryTest, FreedSmallBlocksServeLaterRequests)
{
    struct Case
    {
        size_t stFreed;
        size_t stAsked;
    };
    const Case akCases[] = {
        {1, 1},     {8, 24},    {24, 24},   {24, 25},   {40, 40},   {40, 41},   {56, 48},
        {100, 100}, {100, 104}, {104, 105}, {255, 256}, {504, 504}, {504, 505}, {600, 600},
    };
    const int64_t iLiveBefore = NiMemoryLiveBlocks();
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(testing::Message() << kCase.stFreed << " freed, " << kCase.stAsked << " asked");
        void* pvFreed = NiAllocBytes(kCase.stFreed);
        ASSERT_NE(pvFreed, nullptr);
        std::memset(pvFreed, 0x5A, kCase.stFreed);
        NiFreeBytes(pvFreed);
#ifdef NI_MEMORY_TEST_ASAN
        EXPECT_TRUE(__asan_address_is_poisoned(pvFreed));
#endif
        const uint64_t uiAllocations = NiMemoryAllocationCount();
        void* pvAsked = NiAllocBytes(kCase.stAsked);
        ASSERT_NE(pvAsked, nullptr);
        EXPECT_EQ(NiMemoryAllocationCount(), uiAllocations + 1);
        EXPECT_GE(malloc_usable_size(pvAsked), kCase.stAsked);
        std::memset(pvAsked, 0xA5, kCase.stAsked);
        NiFreeBytes(pvAsked);
    }
    EXPECT_EQ(NiMemoryLiveBlocks(), iLiveBefore);
    void* pvFirst = NiAllocBytes(40);
    NiFreeBytes(pvFirst);
    void* pvSecond = NiAllocBytes(40);
    EXPECT_EQ(pvSecond, pvFirst);
    NiFreeBytes(pvSecond);

    // A request the freed blocks could serve still fails when the switch says so.
    NiFreeBytes(NiAllocBytes(64));
    NiMemorySetFailAfter(0);
    EXPECT_EQ(NiAllocBytes(64), nullptr);
    NiMemorySetFailAfter(0);
    EXPECT_THROW(NiAllocObject(64), std::bad_alloc);
    NiMemorySetFailAfter(-1);
    EXPECT_EQ(NiMemoryLiveBlocks(), iLiveBefore);

    // Blocks made on one thread and freed on another serve that other thread's requests.
    std::vector<void*> kBlocks(200);
    std::thread kMaker([&kBlocks] {
        for (void*& pvBlock : kBlocks)
            pvBlock = NiAllocBytes(48);
    });
    kMaker.join();
    for (void* pvBlock : kBlocks)
        NiFreeBytes(pvBlock);
    for (void*& pvBlock : kBlocks) {
        pvBlock = NiAllocBytes(48);
        ASSERT_NE(pvBlock, nullptr);
        std::memset(pvBlock, 0x3C, 48);
    }
    for (void* pvBlock : kBlocks)
        NiFreeBytes(pvBlock);
    EXPECT_EQ(NiMemoryLiveBlocks(), iLiveBefore);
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
