/*
 * Checks critical sections inside one process: the owner and depth the struct shows, exclusion
 * between threads, and a blocking enter. The fixture gives each test a freshly initialized
 * section, and a helper probes it from a short-lived second thread while the test's own thread
 * keeps its hold. Expectations read OwningThread and RecursionCount directly, so they pin the
 * contents of the struct as well as the results of the calls.
 */
#include "win32/threads.h"

#include "platform/testing/threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// OwningThread carries a thread id in a handle-typed field, so the expected value is the id
// widened to pointer size and cast.
HANDLE OwnerValue(DWORD threadId)
{
    return reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(threadId));
}

// What another thread finds when it looks at, and tries, the section.
struct SectionView
{
    HANDLE owner;
    LONG depth;
    BOOL entered;
};

// The probe needs a thread of its own because a try by the owner would succeed by recursion.
// Fields are read before the try, so they show the state the caller left, and a successful try is
// undone at once. The join completes the view before it is returned.
SectionView TryFromOtherThread(CRITICAL_SECTION* section)
{
    SectionView view{};
    std::thread([&] {
        view.owner = section->OwningThread;
        view.depth = section->RecursionCount;
        view.entered = TryEnterCriticalSection(section);
        if (view.entered)
            LeaveCriticalSection(section);
    }).join();
    return view;
}

class CriticalSectionTest : public ::testing::Test
{
protected:
    void SetUp() override { InitializeCriticalSection(&m_section); }
    void TearDown() override { DeleteCriticalSection(&m_section); }

    CRITICAL_SECTION m_section;
};

TEST_F(CriticalSectionTest, OwnerAndDepthFollowRecursion)
{
    const HANDLE self = OwnerValue(GetCurrentThreadId());
    EXPECT_EQ(m_section.OwningThread, nullptr);
    EXPECT_EQ(m_section.RecursionCount, 0);

    EnterCriticalSection(&m_section);
    // A try by the owner counts as a level like any enter, so three leaves are due below.
    EXPECT_TRUE(TryEnterCriticalSection(&m_section));
    EnterCriticalSection(&m_section);
    EXPECT_EQ(m_section.OwningThread, self);
    EXPECT_EQ(m_section.RecursionCount, 3);

    const struct
    {
        LONG depthAfterLeave;
        const char* what;
    } steps[] = {
        {2, "still held two deep"},
        {1, "the last level still excludes others"},
        {0, "free after the outermost leave"},
    };
    // Each round probes first and leaves afterwards, so the other thread is refused at depths 3, 2
    // and 1. The owner must stay in place until the depth reaches 0.
    for (const auto& step : steps) {
        SectionView before = TryFromOtherThread(&m_section);
        EXPECT_EQ(before.owner, self) << step.what;
        EXPECT_FALSE(before.entered) << step.what;
        LeaveCriticalSection(&m_section);
        EXPECT_EQ(m_section.RecursionCount, step.depthAfterLeave) << step.what;
        EXPECT_EQ(m_section.OwningThread, step.depthAfterLeave ? self : nullptr) << step.what;
    }
    SectionView after = TryFromOtherThread(&m_section);
    EXPECT_EQ(after.owner, nullptr);
    EXPECT_TRUE(after.entered);

    // A leave by a thread that holds nothing changes nothing.
    LeaveCriticalSection(&m_section);
    EXPECT_EQ(m_section.RecursionCount, 0);
    // One level is held here so that the other thread's leave has something it could wrongly take
    // away.
    EXPECT_TRUE(TryEnterCriticalSection(&m_section));
    std::thread([&] { LeaveCriticalSection(&m_section); }).join();
    EXPECT_EQ(m_section.OwningThread, self);
    EXPECT_EQ(m_section.RecursionCount, 1);
    LeaveCriticalSection(&m_section);
}

TEST_F(CriticalSectionTest, HolderOnAnotherThreadIsSeenAndWaitedFor)
{
    HANDLE entered = CreateSemaphoreA(nullptr, 0, 1, nullptr);
    HANDLE leave = CreateSemaphoreA(nullptr, 0, 1, nullptr);
    ASSERT_NE(entered, nullptr);
    ASSERT_NE(leave, nullptr);
    std::atomic<DWORD> holderId{0};
    std::thread holder([&] {
        // Stored before the semaphore is released, so the id is valid once the test's wait on
        // entered returns.
        holderId = GetCurrentThreadId();
        EnterCriticalSection(&m_section);
        EnterCriticalSection(&m_section);
        ReleaseSemaphore(entered, 1, nullptr);
        WaitForSingleObject(leave, 10000);
        LeaveCriticalSection(&m_section);
        LeaveCriticalSection(&m_section);
    });
    ASSERT_EQ(WaitForSingleObject(entered, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(m_section.OwningThread, OwnerValue(holderId));
    EXPECT_EQ(m_section.RecursionCount, 2);
    EXPECT_FALSE(TryEnterCriticalSection(&m_section));

    // A blocking enter returns only after the holder's last leave.
    std::atomic<bool> inside{false};
    std::thread waiter([&] {
        EnterCriticalSection(&m_section);
        inside = true;
        LeaveCriticalSection(&m_section);
    });
    // The wait above took the only count of entered and nobody releases it again, so this lasts
    // the full 30 ms and gives the waiter time to reach its enter.
    EXPECT_EQ(WaitForSingleObject(entered, 30), WAIT_TIMEOUT); // a short pause
    EXPECT_FALSE(inside);
    ReleaseSemaphore(leave, 1, nullptr);
    holder.join();
    waiter.join();
    EXPECT_TRUE(inside);
    EXPECT_EQ(m_section.OwningThread, nullptr);
    CloseHandle(entered);
    CloseHandle(leave);
}

TEST_F(CriticalSectionTest, ExcludesConcurrentUpdates)
{
    // Without exclusion the unguarded read-modify-write below loses updates.
    long total = 0;
    std::thread workers[4];
    for (auto& worker : workers) {
        worker = std::thread([&] {
            for (int i = 0; i < 20000; ++i) {
                // Entering twice makes the inner leave part of the check: if it already freed the
                // section, another thread could come between the read and the write of total or
                // during the second leave.
                EnterCriticalSection(&m_section);
                EnterCriticalSection(&m_section);
                long value = total;
                total = value + 1;
                LeaveCriticalSection(&m_section);
                LeaveCriticalSection(&m_section);
            }
        });
    }
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(total, 4 * 20000);
    EXPECT_EQ(m_section.OwningThread, nullptr);
    EXPECT_EQ(m_section.RecursionCount, 0);
}

} // namespace
