#include "platform/process/SpawnLauncher.h"

#include "platform/testing/base.h"
#include "platform/testing/process.h"
#include "tests/support/ScratchFolder.h"

#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr DWORD kGenerousWait = 10000; // an upper bound only: the programs end at once

class SpawnLauncherTest : public ::testing::Test
{
protected:
    void SetUp() override { plat::testing::ResetProcesses(); }
    void TearDown() override
    {
        if (m_path)
            setenv("PATH", m_path->c_str(), 1);
    }

    void WriteScript(const std::string& name, const std::string& body, bool executable = true)
    {
        m_scratch.Write(name, "#!/bin/sh\n" + body);
        std::filesystem::permissions(m_scratch / name,
                                     executable ? std::filesystem::perms(0755) : std::filesystem::perms(0644));
    }

    void UsePath(const std::string& path)
    {
        if (!m_path)
            m_path = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", path.c_str(), 1);
    }

    // Starts and waits for the end; the exit code, or nothing when the start failed.
    static std::optional<DWORD> Run(LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory)
    {
        SHELLEXECUTEINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC;
        info.lpVerb = verb;
        info.lpFile = file;
        info.lpParameters = parameters;
        info.lpDirectory = directory;
        info.nShow = SW_SHOWNORMAL;
        if (!ShellExecuteExA(&info)) {
            EXPECT_LE(reinterpret_cast<uintptr_t>(info.hInstApp), 32u);
            EXPECT_EQ(info.hProcess, nullptr);
            return std::nullopt;
        }
        EXPECT_GT(reinterpret_cast<uintptr_t>(info.hInstApp), 32u);
        EXPECT_EQ(WaitForSingleObject(info.hProcess, kGenerousWait), WAIT_OBJECT_0);
        DWORD exitCode = STILL_ACTIVE;
        EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &exitCode));
        EXPECT_TRUE(CloseHandle(info.hProcess));
        return exitCode;
    }

    talveri::test::ScratchFolder m_scratch;
    std::optional<std::string> m_path;
};

TEST_F(SpawnLauncherTest, AProgramRunsWithItsParametersInTheWorkingFolder)
{
    WriteScript("bin/job", "printf '%s|' \"$@\" > out.txt\npwd >> out.txt\nexit 7\n");
    std::filesystem::create_directories(m_scratch / "work");
    const size_t handlesBefore = plat::testing::OpenHandleCount();

    // The folder is written the platform's way, in another case than on disk.
    std::string file = m_scratch.Path() + "\\bin\\job";
    std::string folder = m_scratch.Path() + "\\WORK";
    std::optional<DWORD> exitCode = Run("open", file.c_str(), "  -id  player\tx ", folder.c_str());
    ASSERT_TRUE(exitCode);
    EXPECT_EQ(*exitCode, 7u);
    // Blanks and tabs split the words, nothing else does.
    EXPECT_EQ(m_scratch.Read("work/out.txt"), "-id|player|x|" + (m_scratch / "work") + "\n");
    EXPECT_EQ(plat::testing::OpenHandleCount(), handlesBefore);
}

TEST_F(SpawnLauncherTest, TheProgramIsFoundAsThePlatformWouldFindItOrTheStartFails)
{
    WriteScript("bin/job", "exit 3\n");
    WriteScript("bin/both.exe", "exit 4\n");
    WriteScript("bin/both", "exit 5\n");
    WriteScript("bin/data.exe", "exit 6\n", false);
    const std::string bin = m_scratch / "bin";
    const std::string missingFolder = m_scratch / "missing";

    struct Case
    {
        const char* verb;
        const char* file;
        const std::string* directory;
        std::optional<DWORD> exitCode; // nothing: the start fails with error
        DWORD error;
    };
    const Case cases[] = {
        {"open", "job.exe", &bin, 3u, 0},                                    // a missing X.exe starts X
        {nullptr, "JOB.EXE", &bin, 3u, 0},                                   // the name's case is ignored
        {"open", "both.exe", &bin, 4u, 0},                                   // an X.exe that exists wins over X
        {"open", "bin\\job.exe", &m_scratch.Path(), 3u, 0},                  // a folder part: below the working folder
        {"open", "false.exe", nullptr, 1u, 0},                               // a bare name is found along PATH too
        {"open", "nothing.exe", &bin, std::nullopt, ERROR_FILE_NOT_FOUND},   // nothing by that name
        {"open", "data.exe", &bin, std::nullopt, ERROR_ACCESS_DENIED},       // a file that may not be run
        {"open", "job", &missingFolder, std::nullopt, ERROR_PATH_NOT_FOUND}, // the working folder is missing
        {"print", "job", &bin, std::nullopt, ERROR_NO_ASSOCIATION},          // only the verb "open" is known
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.verb ? c.verb : "(null)") + " " + c.file);
        SetLastError(0);
        std::optional<DWORD> exitCode = Run(c.verb, c.file, "", c.directory ? c.directory->c_str() : nullptr);
        EXPECT_EQ(exitCode, c.exitCode);
        if (!c.exitCode) {
            EXPECT_EQ(GetLastError(), c.error);
        }
    }
}

TEST_F(SpawnLauncherTest, ARunningProcessIsStillActiveUntilTerminated)
{
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpFile = "sleep";
    info.lpParameters = "600";
    ASSERT_TRUE(ShellExecuteExA(&info));
    DWORD exitCode = 0;
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &exitCode));
    EXPECT_EQ(exitCode, STILL_ACTIVE);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 0), WAIT_TIMEOUT);

    EXPECT_TRUE(TerminateProcess(info.hProcess, 3));
    EXPECT_EQ(WaitForSingleObject(info.hProcess, kGenerousWait), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &exitCode));
    EXPECT_EQ(exitCode, 3u);
    SetLastError(0);
    EXPECT_FALSE(TerminateProcess(info.hProcess, 4));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(CloseHandle(info.hProcess));
    SetLastError(0);
    EXPECT_FALSE(GetExitCodeProcess(info.hProcess, &exitCode));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(SpawnLauncherTest, ExplorerOpensItsPathWithTheDesktopOpener)
{
    std::filesystem::create_directories(m_scratch / "game/screen shot");
    WriteScript("opener/xdg-open", "printf '%s|' \"$@\" > " + (m_scratch / "opened.txt") + "\n");
    UsePath(m_scratch / "opener");

    // One path, even with a blank in it, written the platform's way.
    std::string path = m_scratch.Path() + "\\Game\\Screen Shot";
    EXPECT_EQ(Run("open", "explorer", path.c_str(), nullptr), std::optional<DWORD>(0u));
    EXPECT_EQ(m_scratch.Read("opened.txt"), (m_scratch / "game/screen shot") + "|");

    // Without an opener there is nothing to start.
    UsePath(m_scratch / "empty");
    SetLastError(0);
    EXPECT_EQ(Run("open", "explorer.exe", path.c_str(), nullptr), std::nullopt);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

} // namespace
