/*
 * Exercises a doubly linked list whose nodes come from a pool shared between lists and threads,
 * first with int elements and then with move-only ones. Groups of edits end in ExpectOrder, which
 * walks the links from both ends and compares the size, so a link mended in one direction alone is
 * caught. The pool's counters are shared too, so they are compared with a starting value, or the
 * test is skipped when nodes are already out.
 */
#include "engine/system/NiList.h"

#include "engine/system/NiMemory.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace nilist_test {

std::vector<int> Forward(const NiList<int>& kList)
{
    std::vector<int> kOut;
    // GetNext answers the element at kPos and moves kPos on, to null after the last one, so the
    // loop has no step of its own.
    for (NiListPos kPos = kList.GetHeadPos(); kPos;)
        kOut.push_back(kList.GetNext(kPos));
    return kOut;
}

std::vector<int> Backward(const NiList<int>& kList)
{
    std::vector<int> kOut;
    for (NiListPos kPos = kList.GetTailPos(); kPos; kPos = kList.GetPrevPos(kPos))
        kOut.push_back(kList.Get(kPos));
    return kOut;
}

void ExpectOrder(const NiList<int>& kList, const std::vector<int>& kExpected, const char* pcWhat)
{
    EXPECT_EQ(Forward(kList), kExpected) << pcWhat;
    EXPECT_EQ(Backward(kList), std::vector<int>(kExpected.rbegin(), kExpected.rend())) << pcWhat;
    EXPECT_EQ(kList.GetSize(), kExpected.size()) << pcWhat;
}

TEST(NiListTest, AddRemoveAndIterateKeepBothDirections)
{
    NiList<int> kList;
    EXPECT_EQ(kList.RemoveHead(), 0); // empty list: the empty element
    EXPECT_EQ(kList.RemoveTail(), 0);

    kList.AddTail(2);
    kList.AddTail(3);
    kList.AddHead(1);
    ExpectOrder(kList, {1, 2, 3}, "head and tail adds");
    EXPECT_EQ(kList.GetHead(), 1);
    EXPECT_EQ(kList.GetTail(), 3);

    NiListPos kTwo = kList.FindPos(2);
    ASSERT_NE(kTwo, nullptr);
    // kTwo stays on element 2 through both inserts: 1 2 3 becomes 1 10 2 3, then 1 10 2 20 3.
    kList.InsertBefore(kTwo, 10);
    kList.InsertAfter(kTwo, 20);
    kList.InsertBefore(kList.GetHeadPos(), 0);
    kList.InsertAfter(kList.GetTailPos(), 4);
    ExpectOrder(kList, {0, 1, 10, 2, 20, 3, 4}, "inserts around a node and at both ends");

    // RemovePos answers the element and moves on to the next node.
    NiListPos kPos = kList.FindPos(10);
    EXPECT_EQ(kList.RemovePos(kPos), 10);
    EXPECT_EQ(kList.Get(kPos), 2);
    ExpectOrder(kList, {0, 1, 2, 20, 3, 4}, "removed inside");

    EXPECT_TRUE(kList.Remove(20));
    EXPECT_FALSE(kList.Remove(99));
    EXPECT_EQ(kList.RemoveHead(), 0);
    EXPECT_EQ(kList.RemoveTail(), 4);
    ExpectOrder(kList, {1, 2, 3}, "removed at both ends");

    // A duplicate is found from a given start.
    kList.AddTail(2);
    NiListPos kFirst = kList.FindPos(2);
    // The list is 1 2 3 2 here and the search starts at 3, so it must reach the last node.
    EXPECT_EQ(kList.FindPos(2, kList.GetNextPos(kFirst)), kList.GetTailPos());

    kList.RemoveAll();
    ExpectOrder(kList, {}, "emptied");
    EXPECT_EQ(kList.GetHeadPos(), nullptr);
    EXPECT_EQ(kList.GetTailPos(), nullptr);
}

TEST(NiListTest, NodesGoBackToThePool)
{
    int64_t iBlocksBefore = NiMemoryLiveBlocks();
    size_t stUsedBefore = NiListNodePool::GetUsedCount();
    {
        // A node held throughout keeps the pool's blocks alive.
        NiList<int> kHolder;
        // Without this node, emptying kList could leave the pool unused and its blocks released,
        // and the block and free counts below would not match.
        kHolder.AddTail(0);
        size_t stFree = NiListNodePool::GetFreeCount();
        size_t stBlocks = NiListNodePool::GetBlockCount();
        ASSERT_GE(stBlocks, 1u);

        NiList<int> kList;
        for (int i = 0; i < 5; ++i)
            kList.AddTail(i);
        EXPECT_EQ(NiListNodePool::GetUsedCount(), stUsedBefore + 6);
        // Every node of every block is either in use or on the free list.
        EXPECT_EQ(NiListNodePool::GetFreeCount() + NiListNodePool::GetUsedCount(),
                  NiListNodePool::GetBlockCount() * NiListNodePool::BLOCK_NODES);

        // Four ways of giving nodes back: 0 goes by the head, 3 by value, 1 by position, and
        // RemoveAll takes 2 and 4.
        kList.RemoveHead();
        kList.Remove(3);
        NiListPos kPos = kList.GetHeadPos();
        kList.RemovePos(kPos);
        kList.RemoveAll();
        EXPECT_EQ(NiListNodePool::GetUsedCount(), stUsedBefore + 1);
        EXPECT_EQ(NiListNodePool::GetFreeCount(), stFree);
        EXPECT_EQ(NiListNodePool::GetBlockCount(), stBlocks);

        // An empty free list is refilled by a whole block.
        NiList<int> kMany;
        // The first stFree adds use up the free list and the last one needs a new block, which
        // lends one node and keeps the rest free.
        for (size_t i = 0; i < stFree + 1; ++i)
            kMany.AddTail(static_cast<int>(i));
        EXPECT_EQ(NiListNodePool::GetBlockCount(), stBlocks + 1);
        EXPECT_EQ(NiListNodePool::GetFreeCount(), NiListNodePool::BLOCK_NODES - 1);
    }
    // With no node in use the pool holds no engine blocks.
    if (stUsedBefore == 0) {
        EXPECT_EQ(NiListNodePool::GetBlockCount(), 0u);
        EXPECT_EQ(NiMemoryLiveBlocks(), iBlocksBefore);
    }
}

TEST(NiListTest, AFailedNodeLeavesTheListAsItWas)
{
    // Nodes in use may leave free ones in their block, and AddTail would then succeed without the
    // allocation that is meant to fail.
    if (NiListNodePool::GetUsedCount() != 0)
        GTEST_SKIP() << "another list holds nodes, so the pool needs no new block";
    NiList<int> kList;
    NiMemorySetFailAfter(0);
    EXPECT_EQ(kList.AddTail(1), nullptr);
    NiMemorySetFailAfter(-1);
    EXPECT_TRUE(kList.IsEmpty());
    EXPECT_EQ(NiListNodePool::GetUsedCount(), 0u);
    EXPECT_NE(kList.AddTail(1), nullptr);
    ExpectOrder(kList, {1}, "added after the failure");
}

struct Tracked
{
    static int s_iAlive;
    int m_iValue;
    explicit Tracked(int iValue) : m_iValue(iValue) { ++s_iAlive; }
    ~Tracked() { --s_iAlive; }
};
int Tracked::s_iAlive = 0;

TEST(NiListTest, OwningElementsMoveInAndOut)
{
    {
        // A unique_ptr cannot be copied, so this compiles only while the list moves elements in
        // and out.
        NiList<std::unique_ptr<Tracked>> kList;
        kList.AddTail(std::make_unique<Tracked>(1));
        kList.AddTail(std::make_unique<Tracked>(2));
        kList.AddTail(std::make_unique<Tracked>(3));
        EXPECT_EQ(Tracked::s_iAlive, 3);

        // Taking the head out hands over the element; the list keeps the others.
        std::unique_ptr<Tracked> spHead = kList.RemoveHead();
        ASSERT_TRUE(spHead);
        EXPECT_EQ(spHead->m_iValue, 1);
        EXPECT_EQ(kList.GetSize(), 2u);
        spHead.reset();
        EXPECT_EQ(Tracked::s_iAlive, 2);
        EXPECT_EQ(kList.Get(kList.GetHeadPos())->m_iValue, 2);
    }
    // The list's destructor destroyed what was left.
    EXPECT_EQ(Tracked::s_iAlive, 0);
}

TEST(NiListTest, ThreadsShareThePool)
{
    size_t stUsedBefore = NiListNodePool::GetUsedCount();
    std::vector<std::thread> kThreads;
    // One counter per thread, written by that thread alone, so no lock is needed; they are read
    // after the joins.
    std::vector<int> kFailures(4, 0);
    for (int t = 0; t < 4; ++t) {
        kThreads.emplace_back([t, &kFailures] {
            NiList<int> kList;
            for (int iRound = 0; iRound < 200; ++iRound) {
                for (int i = 0; i < 50; ++i)
                    kList.AddTail(t * 1000 + i);
                // Thread 2 stores 2000 to 2049, so an element from another thread's list is out of
                // sequence here.
                int iExpected = t * 1000;
                while (!kList.IsEmpty()) {
                    if (kList.RemoveHead() != iExpected++)
                        ++kFailures[t];
                }
            }
        });
    }
    for (std::thread& kThread : kThreads)
        kThread.join();
    EXPECT_EQ(kFailures, std::vector<int>(4, 0));
    EXPECT_EQ(NiListNodePool::GetUsedCount(), stUsedBefore);
}

} // namespace nilist_test
