/*
 * Drives ShellExecuteExA with a recorder in place of the real launcher: each call that passes the
 * argument checks is noted and answered with the next scripted outcome. Scripted outcomes are used
 * up in the order they were queued, and the records keep the order of the calls. Script, records
 * and recording mode are shared state outside the fixture, so they are reset around each test.
 */
#include "platform/process/RecordingLauncher.h"

#include "platform/testing/base.h"
#include "platform/testing/process.h"

#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class RecordingLauncherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes first: it clears what an earlier test left behind, but it also ends
        // recording, so in the other order the tests would reach the real launcher.
        plat::testing::ResetProcesses();
        plat::testing::RecordLaunches();
    }
    void TearDown() override { plat::testing::ResetProcesses(); }

    static SHELLEXECUTEINFOA Info(ULONG mask, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, int show)
    {
        // Zeroed, so hInstApp and hProcess start out null and no stale value can pass for the
        // launcher's answer.
        SHELLEXECUTEINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = mask;
        info.lpVerb = verb;
        info.lpFile = file;
        info.lpParameters = parameters;
        info.lpDirectory = directory;
        info.nShow = show;
        return info;
    }
};

TEST_F(RecordingLauncherTest, EveryStartIsRecordedAndAnsweredFromTheScript)
{
    // An outcome is {started, error, exit code}. The -10 of the second one comes back as the DWORD
    // 4294967286, hence the same cast in the check.
    plat::testing::ScriptLaunch({false, ERROR_ACCESS_DENIED, 0});
    plat::testing::ScriptLaunch({true, 0, static_cast<DWORD>(-10)});
    const size_t handlesBefore = plat::testing::OpenHandleCount();

    // First scripted outcome: refused.
    SHELLEXECUTEINFOA refused =
        Info(SEE_MASK_NOASYNC, "open", "TalveriClient.exe", "-id ", "C:\\Game\\sub", SW_SHOWNORMAL);
    SetLastError(0);
    EXPECT_FALSE(ShellExecuteExA(&refused));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // In hInstApp a value up to 32 is an error code, here 5; a successful start gives more than
    // 32.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(refused.hInstApp), static_cast<uintptr_t>(SE_ERR_ACCESSDENIED));
    EXPECT_EQ(refused.hProcess, nullptr);

    // Second: started, and the fake process has already ended with the scripted code.
    SHELLEXECUTEINFOA started =
        Info(SEE_MASK_NOCLOSEPROCESS, nullptr, "_TalveriUpdate.exe", "/C /I player", nullptr, SW_HIDE);
    ASSERT_TRUE(ShellExecuteExA(&started));
    EXPECT_GT(reinterpret_cast<uintptr_t>(started.hInstApp), 32u);
    ASSERT_NE(started.hProcess, nullptr);
    // A timeout of 0 does not wait, so this passes only if the process handle is already
    // signalled.
    EXPECT_EQ(WaitForSingleObject(started.hProcess, 0), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    EXPECT_TRUE(GetExitCodeProcess(started.hProcess, &exitCode));
    EXPECT_EQ(exitCode, static_cast<DWORD>(-10));
    EXPECT_FALSE(TerminateProcess(started.hProcess, 1)); // it has already ended
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(CloseHandle(started.hProcess));

    // Script used up: started with exit code 0, and without SEE_MASK_NOCLOSEPROCESS no handle.
    SHELLEXECUTEINFOA unscripted = Info(SEE_MASK_NOASYNC, "open", "explorer", ".\\Screenshot", "", SW_SHOWNORMAL);
    EXPECT_TRUE(ShellExecuteExA(&unscripted));
    EXPECT_EQ(unscripted.hProcess, nullptr);
    // Back to the count from the start: the one handle given out was closed above, and the other
    // two calls opened none.
    EXPECT_EQ(plat::testing::OpenHandleCount(), handlesBefore);

    struct Expected
    {
        const char* verb;
        const char* file;
        const char* parameters;
        const char* directory;
        int show;
        ULONG mask;
    };
    // One row per call, in call order. The refused start has its row too, as recording does not
    // depend on the outcome.
    const Expected expected[] = {
        {"open", "TalveriClient.exe", "-id ", "C:\\Game\\sub", SW_SHOWNORMAL, SEE_MASK_NOASYNC}, // texts as given
        {"", "_TalveriUpdate.exe", "/C /I player", "", SW_HIDE, SEE_MASK_NOCLOSEPROCESS},        // null texts as empty
        {"open", "explorer", ".\\Screenshot", "", SW_SHOWNORMAL, SEE_MASK_NOASYNC},              // an empty folder
    };
    std::vector<plat::testing::LaunchRecord> records = plat::testing::RecordedLaunches();
    // Fatal on purpose: the loop indexes expected by the number of records, so a surplus record
    // would read past the array.
    ASSERT_EQ(records.size(), std::size(expected));
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].verb, expected[i].verb);
        EXPECT_EQ(records[i].file, expected[i].file);
        EXPECT_EQ(records[i].parameters, expected[i].parameters);
        EXPECT_EQ(records[i].directory, expected[i].directory);
        EXPECT_EQ(records[i].show, expected[i].show);
        EXPECT_EQ(records[i].mask, expected[i].mask);
    }
}

TEST_F(RecordingLauncherTest, CallsThatNeverReachALauncherAreNotRecordedAndResetEndsRecording)
{
    SHELLEXECUTEINFOA info = Info(0, "open", "TalveriClient.exe", "", "", SW_SHOWNORMAL);
    info.cbSize = sizeof(info) - 1; // the structure of another version
    SetLastError(0);
    EXPECT_FALSE(ShellExecuteExA(&info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    SHELLEXECUTEINFOA noFile = Info(0, "open", "", "", "", SW_SHOWNORMAL);
    // The last error is not cleared here, but it still holds ERROR_INVALID_PARAMETER, so the next
    // check can only pass if this call sets it.
    EXPECT_FALSE(ShellExecuteExA(&noFile));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(plat::testing::RecordedLaunches().empty());

    // After the reset the real launcher answers, and records nothing.
    plat::testing::ResetProcesses();
    SHELLEXECUTEINFOA missing = Info(0, "open", "no-such-program.exe", "", "", SW_SHOWNORMAL);
    // No program of this name may exist where the launcher looks, because a real process would be
    // started now.
    EXPECT_FALSE(ShellExecuteExA(&missing));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(missing.hInstApp), static_cast<uintptr_t>(SE_ERR_FNF));
    EXPECT_TRUE(plat::testing::RecordedLaunches().empty());
}

} // namespace
