// The client program run headless for a few frames in a folder of its own.

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace talvericlient_test {

using talveri::test::ScratchFolder;

struct RunResult
{
    bool bExited = false;
    int iExitCode = -1;
};

// Starts the client in the folder with the arguments and TALVERI_PLATFORM_FRAMES set, and
// waits for it, at most a generous minute.
RunResult RunClient(const std::string& kFolder, const std::vector<std::string>& kArgs, const char* pcFrames)
{
    RunResult kResult;
    pid_t iChild = fork();
    if (iChild < 0)
        return kResult;
    if (iChild == 0) {
        if (chdir(kFolder.c_str()) != 0)
            _exit(126);
        int iOut = open("client-output.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (iOut >= 0) {
            dup2(iOut, 1);
            dup2(iOut, 2);
        }
        setenv("TALVERI_PLATFORM_FRAMES", pcFrames, 1);
        std::vector<char*> kArgv;
        kArgv.push_back(const_cast<char*>(TALVERI_CLIENT_PROGRAM));
        for (const std::string& kArg : kArgs)
            kArgv.push_back(const_cast<char*>(kArg.c_str()));
        kArgv.push_back(nullptr);
        execv(TALVERI_CLIENT_PROGRAM, kArgv.data());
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

TEST(TalveriClientTest, RunsAFewFramesHeadlessAndShutsDownCleanly)
{
    ScratchFolder kFolder;
    kFolder.Write("OutsideOption.txt", "-ResolutionX 800\n-ResolutionY 600\n");
    kFolder.Write("cmdline.txt", "-Trace\non\n");

    RunResult kRun = RunClient(kFolder.Path(), {"-id", "runner"}, "5");
    ASSERT_TRUE(kRun.bExited) << kFolder.Read("client-output.txt");
    EXPECT_EQ(kRun.iExitCode, 0) << kFolder.Read("client-output.txt");

    const std::string kLog = kFolder.Read("TalveriClient.log");
    // The first line: "Client Start", an ideographic space, the local date and time.
    ASSERT_EQ(kLog.rfind("Client Start\xE3\x80\x80", 0), 0u) << kLog;
    const std::string kFirst = kLog.substr(0, kLog.find('\n') + 1);
    EXPECT_EQ(kFirst.size(), std::string("Client Start\xE3\x80\x80yyyy/mm/dd hh:mm:ss\r\n").size()) << kFirst;
    for (const char* pcLine : {"window class \"TALVERI Version 1.207U\"", "login id [runner]", "main window 800x600",
                               "4 frames", "saved InsideOption.txt", "engine objects alive", "end (0)"})
        EXPECT_NE(kLog.find(pcLine), std::string::npos) << pcLine << "\n" << kLog;
    EXPECT_EQ(kFolder.Read("InsideOption.txt"), "");
}

TEST(TalveriClientTest, StartUpFromAnEmptyDataFolderSaysWhatIsMissing)
{
    ScratchFolder kFolder;
    RunResult kRun = RunClient(kFolder.Path(), {}, "3");
    ASSERT_TRUE(kRun.bExited) << kFolder.Read("client-output.txt");
    EXPECT_EQ(kRun.iExitCode, 0) << kFolder.Read("client-output.txt");

    const std::string kLog = kFolder.Read("TalveriClient.log");
    for (const char* pcLine : {"client message table not loaded", "GameInfo> 0 of 68 tables loaded",
                               // Encrypted and plain tables are named by their file name alone.
                               "GameInfo> table not loaded: ZoneData.bin\r\n",
                               "GameInfo> table not loaded: CMapData.bin\r\n"})
        EXPECT_NE(kLog.find(pcLine), std::string::npos) << pcLine << "\n" << kLog;
    EXPECT_EQ(kLog.find("BinaryData/"), std::string::npos) << kLog;
    EXPECT_EQ(kLog.find("table not loaded: WorldData.bin"), std::string::npos) << kLog;
}

} // namespace talvericlient_test
