// The updater program run headless in a folder of its own, through its whole cycle: the
// launcher starts the working copy, whose dialog the pump's turn limit closes; the working copy
// then starts the clean-up launcher, which deletes it.

#include "tests/support/ChildProgram.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace talveriupdate_test {

using talveri::test::ScratchFolder;

TEST(TalveriUpdateTest, TheTurnLimitEndsTheDialogAndTheCycle)
{
    ScratchFolder kFolder;
    std::filesystem::copy_file(TALVERI_UPDATE_PROGRAM, kFolder / "TalveriUpdate");
    // A server that refuses at once: the run fails quickly and the dialog stays up.
    kFolder.Write("TalveriUpdate.dat", "[Setting]\r\nServerAddress=127.0.0.1:1\r\n");

    talveri::test::ChildRun kRun = talveri::test::RunChildProgram(
        kFolder / "TalveriUpdate", kFolder.Path(), {}, {{"TALVERI_PLATFORM_FRAMES", "30"}}, "update-output.txt");
    ASSERT_TRUE(kRun.bExited) << kFolder.Read("update-output.txt");
    EXPECT_EQ(kRun.iExitCode, 0) << kFolder.Read("update-output.txt");

    // The working copy and the clean-up launcher run on after the launcher has ended: wait for
    // the last line of the cycle (a generous bound).
    auto Log = [&] { return std::filesystem::exists(kFolder / "session.log") ? kFolder.Read("session.log") : ""; };
    const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Log().find("Deleted temporary files.") == std::string::npos && std::chrono::steady_clock::now() < kDeadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::string kLog = Log();
    for (const char* pcLine :
         {"Executing : _TalveriUpdate.exe", "Destroying Window : ", "Execute : Cleaning temporary files.",
          "Delete temporary files to close.", "Deleted temporary files."})
        EXPECT_NE(kLog.find(pcLine), std::string::npos) << pcLine << "\n" << kLog;
    EXPECT_FALSE(std::filesystem::exists(kFolder / "_TalveriUpdate.exe"));
}

} // namespace talveriupdate_test
