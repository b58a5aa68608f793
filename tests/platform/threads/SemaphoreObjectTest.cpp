/*
 * Checks semaphore counts at their limits, the arguments that creation and release refuse, and the
 * wake-up of a blocked thread. The count cannot be read directly, so tests learn it from the
 * previous value that a release writes or by draining the semaphore with waits that do not block.
 * Thread steering is reset around each test, and endless waits are limited to 10 seconds.
 */
#include "platform/threads/SemaphoreObject.h"

#include "platform/testing/threads.h"

#include "win32/threads.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Takes what the semaphore holds without blocking; stops past the largest maximum used here.
LONG DrainSemaphore(HANDLE semaphore)
{
    // Each successful wait takes one count, so the total is what the semaphore held, and the
    // semaphore is empty afterwards.
    LONG taken = 0;
    while (taken < 100 && WaitForSingleObject(semaphore, 0) == WAIT_OBJECT_0)
        ++taken;
    return taken;
}

class SemaphoreObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plat::testing::ResetThreads();
        plat::testing::SetInfiniteWaitLimit(10000);
    }
    void TearDown() override { plat::testing::ResetThreads(); }
};

TEST_F(SemaphoreObjectTest, ReleaseStopsAtTheMaximum)
{
    // A release is accepted whole or refused whole. From 30 of 33, releasing 3 lands on 33 and
    // reports 30 as the previous count; releasing 4 would give 34, so it fails and the count stays
    // at 30 instead of being filled up to 33.
    const struct
    {
        LONG initial, maximum, release;
        BOOL result;
        DWORD error;
        LONG previous; // -1: not written
        LONG after;
        const char* what;
    } cases[] = {
        {0, 33, 1, TRUE, 0, 0, 1, "the morph manager's work semaphore takes one"},
        {0, 1, 1, TRUE, 0, 0, 1, "a load item's semaphore released by its worker"},
        {1, 1, 1, FALSE, ERROR_TOO_MANY_POSTS, -1, 1, "the frame gate released while open"},
        {30, 33, 3, TRUE, 0, 30, 33, "a release that ends exactly at the maximum"},
        {30, 33, 4, FALSE, ERROR_TOO_MANY_POSTS, -1, 30, "one past the maximum changes nothing"},
        {0, 33, 34, FALSE, ERROR_TOO_MANY_POSTS, -1, 0, "more than the maximum at once"},
        {2, 5, 0, FALSE, ERROR_INVALID_PARAMETER, -1, 2, "a release of nothing"},
        {2, 5, -1, FALSE, ERROR_INVALID_PARAMETER, -1, 2, "a negative release"},
    };
    for (const auto& c : cases) {
        HANDLE semaphore = CreateSemaphoreA(nullptr, c.initial, c.maximum, nullptr);
        ASSERT_NE(semaphore, nullptr) << c.what;
        // No semaphore can hold -1, so finding it unchanged shows that a refused release did not
        // write the previous count.
        LONG previous = -1;
        SetLastError(0);
        EXPECT_EQ(ReleaseSemaphore(semaphore, c.release, &previous), c.result) << c.what;
        if (!c.result) {
            EXPECT_EQ(GetLastError(), c.error) << c.what;
        }
        EXPECT_EQ(previous, c.previous) << c.what;
        EXPECT_EQ(DrainSemaphore(semaphore), c.after) << c.what;
        EXPECT_TRUE(CloseHandle(semaphore)) << c.what;
    }
}

TEST_F(SemaphoreObjectTest, ShutdownReleasesStopAtTheMaximum)
{
    // The morph manager releases its work semaphore 33 times while it may already hold work.
    HANDLE semaphore = CreateSemaphoreA(nullptr, 0, 33, nullptr);
    ASSERT_NE(semaphore, nullptr);
    ASSERT_TRUE(ReleaseSemaphore(semaphore, 2, nullptr));
    // With 2 counts held there is room for 31 more: the first 31 releases succeed, the last 2
    // fail, and the count ends at 33.
    int accepted = 0;
    for (int i = 0; i < 33; ++i)
        accepted += ReleaseSemaphore(semaphore, 1, nullptr) ? 1 : 0;
    EXPECT_EQ(accepted, 31);
    EXPECT_EQ(DrainSemaphore(semaphore), 33);
    EXPECT_TRUE(CloseHandle(semaphore));
}

TEST_F(SemaphoreObjectTest, CreationRefusesImpossibleCounts)
{
    // A valid pair needs a maximum of at least 1 and an initial count from 0 up to that maximum;
    // each row breaks one of these rules.
    const struct
    {
        LONG initial, maximum;
        const char* what;
    } cases[] = {
        {2, 1, "initial above the maximum"},
        {0, 0, "a maximum of zero"},
        {-1, 1, "a negative initial count"},
        {0, -5, "a negative maximum"},
    };
    for (const auto& c : cases) {
        SetLastError(0);
        EXPECT_EQ(CreateSemaphoreA(nullptr, c.initial, c.maximum, nullptr), nullptr) << c.what;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << c.what;
    }
    // Other kinds of handle are not semaphores.
    HANDLE mutex = CreateMutexA(nullptr, FALSE, nullptr);
    // The handle is valid but of the wrong kind, so the error is ERROR_INVALID_HANDLE and not the
    // one for a bad count.
    ASSERT_NE(mutex, nullptr);
    SetLastError(0);
    EXPECT_FALSE(ReleaseSemaphore(mutex, 1, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_TRUE(CloseHandle(mutex));
}

// Hands the result of the wait back as the thread's exit code, so the test can tell a count taken
// from a wait that failed.
DWORD WINAPI TakeOneProcedure(LPVOID parameter)
{
    return WaitForSingleObject(static_cast<HANDLE>(parameter), INFINITE);
}

TEST_F(SemaphoreObjectTest, BlockedWaiterWakesOnRelease)
{
    HANDLE semaphore = CreateSemaphoreA(nullptr, 0, 1, nullptr);
    ASSERT_NE(semaphore, nullptr);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(semaphore, 20), WAIT_TIMEOUT);

    HANDLE waiter = CreateThread(nullptr, 0, TakeOneProcedure, semaphore, 0, nullptr);
    ASSERT_NE(waiter, nullptr);
    // Waits on the thread, not on the semaphore: a timeout means the procedure has not returned.
    // Even if the thread had not reached its wait yet, the release below would be kept as a count
    // for it.
    EXPECT_EQ(WaitForSingleObject(waiter, 30), WAIT_TIMEOUT);
    LONG previous = -1;
    ASSERT_TRUE(ReleaseSemaphore(semaphore, 1, &previous));
    EXPECT_EQ(previous, 0);
    EXPECT_EQ(WaitForSingleObject(waiter, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(waiter, &code));
    EXPECT_EQ(code, WAIT_OBJECT_0);
    // The waiter took the one count.
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(CloseHandle(waiter));
    EXPECT_TRUE(CloseHandle(semaphore));
}

} // namespace
