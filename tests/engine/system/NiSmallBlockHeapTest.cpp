#include "engine/system/NiSmallBlockHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

// The byte a block is filled with, from its place in the test.
unsigned char PatternByte(size_t stIndex)
{
    return static_cast<unsigned char>(stIndex * 131 + 7);
}

bool HoldsPattern(const void* pvBlock, size_t stSize, unsigned char ucByte)
{
    const unsigned char* pucBytes = static_cast<const unsigned char*>(pvBlock);
    for (size_t i = 0; i < stSize; ++i) {
        if (pucBytes[i] != ucByte)
            return false;
    }
    return true;
}

// Every size up to the largest small block, and some beyond: blocks are aligned, hold at
// least what was asked (the next multiple of 16 for small ones), and never overlap.
TEST(NiSmallBlockHeapTest, EverySizeGetsItsOwnAlignedRoom)
{
    struct Block
    {
        void* m_pvMem;
        size_t m_stSize;
    };
    std::vector<Block> kBlocks;
    for (size_t stSize = 0; stSize <= NiSmallBlockHeap::MAX_SMALL_BLOCK + 40; ++stSize) {
        for (int iCopy = 0; iCopy < 3; ++iCopy) {
            void* pvMem = NiSmallBlockHeap::Allocate(stSize);
            ASSERT_NE(pvMem, nullptr) << stSize;
            EXPECT_EQ(reinterpret_cast<uintptr_t>(pvMem) % 16, 0u) << stSize;
            bool bSmall = stSize <= NiSmallBlockHeap::MAX_SMALL_BLOCK;
            EXPECT_EQ(NiSmallBlockHeap::IsSmallBlock(pvMem), bSmall) << stSize;
            size_t stExpected = bSmall ? ((stSize == 0 ? 1 : stSize) + 15) / 16 * 16 : 0;
            EXPECT_EQ(NiSmallBlockHeap::GetSmallBlockSize(pvMem), stExpected) << stSize;
            std::memset(pvMem, PatternByte(kBlocks.size()), stSize);
            kBlocks.push_back({pvMem, stSize});
        }
    }
    for (size_t i = 0; i < kBlocks.size(); ++i)
        EXPECT_TRUE(HoldsPattern(kBlocks[i].m_pvMem, kBlocks[i].m_stSize, PatternByte(i))) << kBlocks[i].m_stSize;
    for (const Block& kBlock : kBlocks)
        NiSmallBlockHeap::Free(kBlock.m_pvMem);

    int iOnStack = 0;
    EXPECT_FALSE(NiSmallBlockHeap::IsSmallBlock(&iOnStack));
    EXPECT_FALSE(NiSmallBlockHeap::IsSmallBlock(nullptr));
    NiSmallBlockHeap::Free(nullptr);
}

// Growing and shrinking keeps the bytes, from small block to small block, to the C library's
// blocks and back down.
TEST(NiSmallBlockHeapTest, ReallocateKeepsTheContents)
{
    const size_t astSizes[] = {10, 16, 24, 100, 512, 513, 3000, 40, 8};
    char* pcBlock = static_cast<char*>(NiSmallBlockHeap::Reallocate(nullptr, 1));
    ASSERT_NE(pcBlock, nullptr);
    EXPECT_TRUE(NiSmallBlockHeap::IsSmallBlock(pcBlock));
    pcBlock[0] = 'a';
    size_t stHeld = 1;
    for (size_t stSize : astSizes) {
        pcBlock = static_cast<char*>(NiSmallBlockHeap::Reallocate(pcBlock, stSize));
        ASSERT_NE(pcBlock, nullptr) << stSize;
        size_t stKept = stHeld < stSize ? stHeld : stSize;
        for (size_t i = 0; i < stKept; ++i)
            ASSERT_EQ(pcBlock[i], static_cast<char>('a' + i % 26)) << "byte " << i << " at size " << stSize;
        for (size_t i = stKept; i < stSize; ++i)
            pcBlock[i] = static_cast<char>('a' + i % 26);
        stHeld = stSize;
    }
    NiSmallBlockHeap::Free(pcBlock);
}

// Freed blocks are used again: rounds of the same allocations take no new slabs, nor do
// blocks made on one thread and freed on another, nor threads that end holding free blocks.
TEST(NiSmallBlockHeapTest, FreedBlocksServeLaterAllocations)
{
    constexpr size_t kBlocks = 20000;
    std::vector<void*> kHeld(kBlocks);
    auto Round = [&kHeld](size_t stSize) {
        for (void*& pvBlock : kHeld)
            pvBlock = NiSmallBlockHeap::Allocate(stSize);
        for (void* pvBlock : kHeld)
            NiSmallBlockHeap::Free(pvBlock);
    };

    Round(48);
    size_t stSlabs = NiSmallBlockHeap::GetSlabCount();
    for (int i = 0; i < 30; ++i)
        Round(48);
    EXPECT_EQ(NiSmallBlockHeap::GetSlabCount(), stSlabs);

    // Made on a thread of their own, freed here: this thread keeps two batches at most and
    // the rest serves the next thread. A batch is 4 KB at most, well under a slab.
    auto Produce = [&kHeld] {
        std::thread kProducer([&kHeld] {
            for (void*& pvBlock : kHeld)
                pvBlock = NiSmallBlockHeap::Allocate(72);
        });
        kProducer.join();
        for (void* pvBlock : kHeld)
            NiSmallBlockHeap::Free(pvBlock);
    };
    Produce();
    stSlabs = NiSmallBlockHeap::GetSlabCount();
    for (int i = 0; i < 20; ++i)
        Produce();
    EXPECT_LE(NiSmallBlockHeap::GetSlabCount(), stSlabs + 1);

    // Each thread takes a batch, frees it into its own cache and ends: the blocks must
    // come back, or 200 threads lose 200 batches (800 KB, a dozen slabs).
    auto ShortLived = [] {
        std::thread kThread([] {
            void* apvBlocks[8];
            for (void*& pvBlock : apvBlocks)
                pvBlock = NiSmallBlockHeap::Allocate(500);
            for (void* pvBlock : apvBlocks)
                NiSmallBlockHeap::Free(pvBlock);
        });
        kThread.join();
    };
    ShortLived();
    stSlabs = NiSmallBlockHeap::GetSlabCount();
    for (int i = 0; i < 200; ++i)
        ShortLived();
    EXPECT_LE(NiSmallBlockHeap::GetSlabCount(), stSlabs + 1);
}

// Threads allocate, fill, hand blocks to each other and free them at once: every block
// still holds its own bytes when it is freed, whichever thread frees it.
TEST(NiSmallBlockHeapTest, ThreadsShareBlocksWithoutMixingThem)
{
    struct Block
    {
        unsigned char* m_pucMem;
        size_t m_stSize;
        unsigned char m_ucByte;
    };
    constexpr int kThreads = 4;
    constexpr int kSteps = 40000;
    std::mutex kLock;
    std::vector<Block> kHandedOver;
    std::vector<int> aiBad(kThreads, 0);
    std::vector<std::thread> kThreadList;
    for (int t = 0; t < kThreads; ++t) {
        kThreadList.emplace_back([&, t] {
            std::mt19937 kRandom(1234u + static_cast<unsigned>(t));
            std::vector<Block> kMine;
            for (int i = 0; i < kSteps; ++i) {
                unsigned int uiChoice = kRandom() % 8;
                if (uiChoice < 4 || kMine.empty()) {
                    size_t stSize = 1 + kRandom() % 600;
                    auto* pucMem = static_cast<unsigned char*>(NiSmallBlockHeap::Allocate(stSize));
                    if (!pucMem) {
                        ++aiBad[t];
                        continue;
                    }
                    unsigned char ucByte = static_cast<unsigned char>(kRandom());
                    std::memset(pucMem, ucByte, stSize);
                    kMine.push_back({pucMem, stSize, ucByte});
                    continue;
                }
                size_t stPick = kRandom() % kMine.size();
                Block kBlock = kMine[stPick];
                kMine[stPick] = kMine.back();
                kMine.pop_back();
                if (uiChoice == 4) {
                    std::lock_guard<std::mutex> kGuard(kLock);
                    kHandedOver.push_back(kBlock);
                    continue;
                }
                if (uiChoice == 5) {
                    std::lock_guard<std::mutex> kGuard(kLock);
                    if (!kHandedOver.empty()) {
                        kMine.push_back(kBlock);
                        kBlock = kHandedOver.back();
                        kHandedOver.pop_back();
                    }
                }
                if (!HoldsPattern(kBlock.m_pucMem, kBlock.m_stSize, kBlock.m_ucByte))
                    ++aiBad[t];
                NiSmallBlockHeap::Free(kBlock.m_pucMem);
            }
            std::lock_guard<std::mutex> kGuard(kLock);
            kHandedOver.insert(kHandedOver.end(), kMine.begin(), kMine.end());
        });
    }
    for (std::thread& kThread : kThreadList)
        kThread.join();
    for (const Block& kBlock : kHandedOver) {
        EXPECT_TRUE(HoldsPattern(kBlock.m_pucMem, kBlock.m_stSize, kBlock.m_ucByte));
        NiSmallBlockHeap::Free(kBlock.m_pucMem);
    }
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(aiBad[t], 0) << "thread " << t;
}

} // namespace
