// The settings program run headless in a folder of its own: the pump's turn limit closes its
// dialog, which counts as Cancel.

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace talverioption_test {

using talveri::test::ScratchFolder;

struct RunResult
{
    bool bExited = false;
    int iExitCode = -1;
};

// Starts the program in the folder with TALVERI_PLATFORM_FRAMES set and waits for it, at
// most a generous minute.
RunResult RunOption(const std::string& kFolder, const char* pcFrames)
{
    RunResult kResult;
    pid_t iChild = fork();
    if (iChild < 0)
        return kResult;
    if (iChild == 0) {
        if (chdir(kFolder.c_str()) != 0)
            _exit(126);
        int iOut = open("option-output.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (iOut >= 0) {
            dup2(iOut, 1);
            dup2(iOut, 2);
        }
        setenv("TALVERI_PLATFORM_FRAMES", pcFrames, 1);
        char* apcArgv[] = {const_cast<char*>(TALVERI_OPTION_PROGRAM), nullptr};
        execv(TALVERI_OPTION_PROGRAM, apcArgv);
        _exit(127);
    }
    const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int iStatus = 0;
    for (;;) {
        pid_t iDone = waitpid(iChild, &iStatus, WNOHANG);
        if (iDone == iChild)
            break;
        if (iDone < 0 || std::chrono::steady_clock::now() > kDeadline) {
            kill(iChild, SIGKILL);
            waitpid(iChild, &iStatus, 0);
            return kResult;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kResult.bExited = WIFEXITED(iStatus);
    kResult.iExitCode = kResult.bExited ? WEXITSTATUS(iStatus) : -1;
    return kResult;
}

TEST(TalveriOptionTest, TheTurnLimitClosesTheDialogAndTheFileStaysAsItWas)
{
    ScratchFolder kFolder;
    const std::string kStored = "-FullScreen true\n-Adapter \"Some Card\"\n-ResolutionX 800\n";
    kFolder.Write("OutsideOption.txt", kStored);

    RunResult kRun = RunOption(kFolder.Path(), "20");
    ASSERT_TRUE(kRun.bExited) << kFolder.Read("option-output.txt");
    EXPECT_EQ(kRun.iExitCode, 0) << kFolder.Read("option-output.txt");
    EXPECT_EQ(kFolder.Read("OutsideOption.txt"), kStored);
    EXPECT_FALSE(std::filesystem::exists(kFolder / "OutsideOption.txt.tmp"));
}

} // namespace talverioption_test
