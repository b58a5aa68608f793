/*
 * Registers a small kernel object for a handle and runs the Win32 calls on it while it is open and
 * again after it is closed. The closed value then goes through the same refusals as null,
 * INVALID_HANDLE_VALUE and a made-up number, so a stale handle has to be recognised and not merely
 * a null one. A second test checks that the last error belongs to the thread that set it.
 */
#include "platform/base/KernelObject.h"

#include "platform/testing/base.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

struct Signalled : plat::KernelObject
{
    DWORD Wait(DWORD) override { return WAIT_OBJECT_0; }
};

TEST(KernelObjectTest, HandlesAreCheckedBeforeUse)
{
    size_t before = plat::testing::OpenHandleCount();
    HANDLE handle = plat::RegisterHandle(std::make_shared<Signalled>());
    ASSERT_NE(handle, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    EXPECT_EQ(plat::testing::OpenHandleCount(), before + 1);
    EXPECT_EQ(WaitForSingleObject(handle, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(handle));
    EXPECT_EQ(plat::testing::OpenHandleCount(), before);

    struct Case
    {
        HANDLE handle;
        const char* what;
    } cases[] = {
        {handle, "a handle already closed"},
        {nullptr, "the null handle"},
        {INVALID_HANDLE_VALUE, "INVALID_HANDLE_VALUE"},
        {reinterpret_cast<HANDLE>(0x12345), "a made-up value"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so an error left by the case before cannot satisfy the check.
        SetLastError(0);
        EXPECT_FALSE(CloseHandle(c.handle)) << c.what;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE)) << c.what;
        EXPECT_EQ(WaitForSingleObject(c.handle, 0), WAIT_FAILED) << c.what;
    }
}

TEST(KernelObjectTest, LastErrorIsPerThread)
{
    SetLastError(ERROR_ACCESS_DENIED);
    DWORD seenByOther = 1;
    std::thread([&] { seenByOther = GetLastError(); }).join();
    EXPECT_EQ(seenByOther, static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

} // namespace
