// The program's cycle in-process: each role with a steered own file name, the recording
// launcher and captured message boxes; the restart and the program starts with signatures
// made in the test.

#include "updater/UpdaterProgram.h"

#include "updater/UpdaterActions.h"
#include "updater/UpdaterLog.h"
#include "updater/UpdaterSettings.h"

#include "platform/testing/clock.h"
#include "platform/testing/modules.h"
#include "platform/testing/process.h"
#include "platform/testing/threads.h"
#include "tests/updater/UpdaterProgramFixture.h"

#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace updaterprogram_test {
namespace {

using updater_test::ReadWholeFile;

using updater_test::Exists;
using UpdaterProgramTest = updater_test::UpdaterProgramFixture;

TEST_F(UpdaterProgramTest, LauncherCopiesItselfAndStartsTheWorkingCopy)
{
    EXPECT_EQ(0, RunUpdaterProgram(nullptr, "/I player"));
    EXPECT_EQ("the updater program", ReadWholeFile(UPDATER_WORKING_COPY));
    const auto kLaunches = plat::testing::RecordedLaunches();
    ASSERT_EQ(1u, kLaunches.size());
    EXPECT_EQ(Folder() + "\\" UPDATER_WORKING_COPY, kLaunches[0].file);
    EXPECT_EQ("/I player", kLaunches[0].parameters);
    EXPECT_EQ(Folder(), kLaunches[0].directory);
    EXPECT_EQ("open", kLaunches[0].verb);
    EXPECT_EQ(static_cast<ULONG>(SEE_MASK_NOCLOSEPROCESS), kLaunches[0].mask);
    EXPECT_EQ(0u, Log().find("[")); // the log of a cycle starts here
    EXPECT_NE(std::string::npos, Log().find("==== LogFile Initialized. ====\n"));
    EXPECT_EQ(Log().find("==== LogFile Initialized. ====\n"), Log().find("] ") + 2);
}

TEST_F(UpdaterProgramTest, BusyWorkingCopyMeansAnotherUpdate)
{
    std::ofstream(UPDATER_WORKING_COPY) << "running";
    plat::testing::SetFileBusy(UPDATER_WORKING_COPY, true);
    EXPECT_EQ(0, RunUpdaterProgram(nullptr, "/I player"));
    EXPECT_TRUE(plat::testing::RecordedLaunches().empty());
    EXPECT_EQ(std::vector<std::string>{"another update process is work in progress."}, BoxTexts());
}

TEST_F(UpdaterProgramTest, CleanupDeletesTheCopyAndEnds)
{
    EXPECT_EQ(0, RunUpdaterProgram(nullptr, "/C /I player")); // no copy: nothing to delete
    std::ofstream(UPDATER_WORKING_COPY) << "copy";
    EXPECT_EQ(0, RunUpdaterProgram(nullptr, "/C /I player"));
    EXPECT_FALSE(Exists(UPDATER_WORKING_COPY));
    EXPECT_TRUE(plat::testing::RecordedLaunches().empty());
    EXPECT_NE(std::string::npos, Log().find("Delete temporary files to close.\n"));
    EXPECT_NE(std::string::npos, Log().find("Deleted temporary files.\n"));

    // A copy still in use is retried for 30 s of platform time, then left.
    plat::testing::FakeClockScope kClock;
    std::ofstream(UPDATER_WORKING_COPY) << "copy";
    plat::testing::SetFileBusy(UPDATER_WORKING_COPY, true);
    const DWORD dwStart = GetTickCount();
    EXPECT_EQ(0, RunUpdaterProgram(nullptr, "/C"));
    EXPECT_GE(GetTickCount() - dwStart, static_cast<DWORD>(UPDATER_DELETE_LIMIT_MS));
    EXPECT_LT(GetTickCount() - dwStart, static_cast<DWORD>(UPDATER_DELETE_LIMIT_MS + 1000));
    EXPECT_TRUE(Exists(UPDATER_WORKING_COPY));
    EXPECT_NE(std::string::npos, Log().find("left for the next clean-up"));
}

TEST_F(UpdaterProgramTest, RestartDeletesTheOldCopyAndGoesThroughTheLauncher)
{
    std::ofstream(UPDATER_WORKING_COPY) << "the old copy";
    EXPECT_EQ(0, RunUpdaterProgram(nullptr, "/R /I player /H http://info"));
    EXPECT_EQ("the updater program", ReadWholeFile(UPDATER_WORKING_COPY));
    const auto kLaunches = plat::testing::RecordedLaunches();
    ASSERT_EQ(1u, kLaunches.size());
    EXPECT_EQ("/I player /H http://info", kLaunches[0].parameters); // the kept arguments unchanged
    EXPECT_NE(std::string::npos, Log().find("==== LogFile Initialized. ====\n"));
}

TEST_F(UpdaterProgramTest, WorkingCopyRoles)
{
    const std::string kCopy = m_kGame.Path() + "/" UPDATER_WORKING_COPY;
    plat::testing::SetModuleFileName(kCopy.c_str());
    // The copy runs its window (closed here once it is up) and then starts the clean-up with
    // the arguments.
    ServeList("");
    plat::testing::QueueDialogStep([](HWND) {});
    EXPECT_EQ(0, RunUpdaterProgram(nullptr, "/I player"));
    auto kLaunches = plat::testing::RecordedLaunches();
    ASSERT_EQ(1u, kLaunches.size());
    EXPECT_EQ(Folder() + "\\" UPDATER_PROGRAM, kLaunches[0].file);
    EXPECT_EQ("/C /I player", kLaunches[0].parameters);
    EXPECT_NE(std::string::npos, Log().find("Destroying Window : \n"));
    EXPECT_NE(std::string::npos, Log().find("Execute : Cleaning temporary files.\n"));
    ForgetBoxes();

    // A mutex held elsewhere: the box, no window, and still the clean-up.
    plat::testing::ResetDialogs();
    plat::testing::HoldMutexElsewhere(UPDATER_MUTEX);
    EXPECT_EQ(0, RunUpdaterProgram(nullptr, "/I player"));
    EXPECT_EQ(std::vector<std::string>{"another update process is work in progress."}, BoxTexts());
    std::vector<unsigned char> kBytes;
    plat::testing::DialogTemplate kParsed;
    EXPECT_FALSE(plat::testing::LastDialogTemplate(kBytes, kParsed));
    kLaunches = plat::testing::RecordedLaunches();
    ASSERT_EQ(2u, kLaunches.size());
    EXPECT_EQ("/C /I player", kLaunches[1].parameters);
    EXPECT_NE(std::string::npos, Log().find("Detect CreateMutex() : Already exists same application \n"));

    // A class that cannot be registered ends with -1 and shows nothing.
    WNDCLASSA kClass = {};
    kClass.lpfnWndProc = DefWindowProcA;
    kClass.lpszClassName = UPDATER_WINDOW_CLASS;
    ASSERT_TRUE(RegisterClassA(&kClass));
    EXPECT_EQ(-1, RunUpdaterProgram(nullptr, "/I player"));
    EXPECT_EQ(2u, plat::testing::RecordedLaunches().size());
    EXPECT_FALSE(plat::testing::LastDialogTemplate(kBytes, kParsed));
    UnregisterClassA(UPDATER_WINDOW_CLASS, nullptr);
}

TEST_F(UpdaterProgramTest, SelfUpdateRestartsOnlyASignedUpdater)
{
    // The run replaces the updater with a signed program, and stops.
    ServeList(ServeFile(UPDATER_PROGRAM, m_kKey.Sign("new updater")));
    RunUpdate();
    ASSERT_TRUE(IsSelfUpdated());
    EXPECT_EQ(UPDATER_EXIT_RESTART, RestartUpdater(nullptr, "/I player"));
    auto kLaunches = plat::testing::RecordedLaunches();
    ASSERT_EQ(1u, kLaunches.size());
    EXPECT_EQ(Folder() + "\\" UPDATER_PROGRAM, kLaunches[0].file);
    EXPECT_EQ("/R /I player", kLaunches[0].parameters);
    struct stat kStatus;
    ASSERT_EQ(0, stat(UPDATER_PROGRAM, &kStatus));
    EXPECT_NE(0u, kStatus.st_mode & S_IXUSR); // runnable once checked

    // A fresh install signed by another key: nothing is started, still -10.
    talveri::test::SigningKey kOther;
    ResetUpdateRun();
    std::remove(VERIFY_CACHE_FILE);
    std::remove(UPDATER_PROGRAM);
    ServeList(ServeFile(UPDATER_PROGRAM, kOther.Sign("evil updater")));
    RunUpdate();
    ASSERT_TRUE(IsSelfUpdated());
    EXPECT_EQ(UPDATER_EXIT_RESTART, RestartUpdater(nullptr, "/I player"));
    EXPECT_EQ(1u, plat::testing::RecordedLaunches().size());
    ASSERT_EQ(0, stat(UPDATER_PROGRAM, &kStatus));
    EXPECT_EQ(0u, kStatus.st_mode & 0111); // never made runnable
}

TEST_F(UpdaterProgramTest, PlayGameStartsOnlyASignedClient)
{
    GetUpdaterSettings().m_kId = "player";
    std::ofstream("TalveriClient", std::ios::binary) << m_kKey.Sign("client program");
    EXPECT_TRUE(StartGame());
    auto kLaunches = plat::testing::RecordedLaunches();
    ASSERT_EQ(1u, kLaunches.size());
    EXPECT_EQ(Folder() + "\\TalveriClient", kLaunches[0].file); // the checked path, as started
    EXPECT_EQ("-id player", kLaunches[0].parameters);
    EXPECT_EQ(Folder(), kLaunches[0].directory);

    // Without /I the id is empty; an unsigned client is not started.
    GetUpdaterSettings().m_kId.clear();
    std::ofstream("TalveriClient", std::ios::binary) << "unsigned client";
    EXPECT_TRUE(StartGame());
    EXPECT_EQ(1u, plat::testing::RecordedLaunches().size());

    // An EXE line's program in a subfolder starts there.
    std::filesystem::create_directories("bin");
    std::ofstream("bin/Game.exe", std::ios::binary) << m_kKey.Sign("game");
    GetUpdaterSettings().m_kClientProgram = "bin\\Game.exe";
    EXPECT_TRUE(StartGame());
    kLaunches = plat::testing::RecordedLaunches();
    ASSERT_EQ(2u, kLaunches.size());
    EXPECT_EQ(Folder() + "\\bin\\Game.exe", kLaunches[1].file);
    EXPECT_EQ("-id ", kLaunches[1].parameters);
    EXPECT_EQ(Folder() + "\\bin", kLaunches[1].directory);

    // The settings program is checked the same way.
    std::ofstream("TalveriOption", std::ios::binary) << "unsigned settings program";
    EXPECT_TRUE(ExecOption());
    EXPECT_EQ(2u, plat::testing::RecordedLaunches().size());
    // Diagnostics needs the system's tool.
    plat::testing::SetWindowsDirectory(m_kGame.Path().c_str());
    EXPECT_FALSE(StartDiagnostics());
}

} // namespace
} // namespace updaterprogram_test
