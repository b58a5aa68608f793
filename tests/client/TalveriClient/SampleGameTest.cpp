// The sample game folder as scripts/run uses it: written by its program, the client started on it headless and
// taken past the opening by the input script; what the client read, the windows it showed and its screen.

#include "tests/support/ChildProgram.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace samplegame_test {

using talveri::test::ScratchFolder;

constexpr const char* CLIENT_FOLDER = "Game/Client";

class SampleGameTest : public ::testing::Test
{
protected:
    // Writes the sample folder; the pictures it holds as make_sample_game counts them.
    void SetUp() override
    {
        const talveri::test::ChildRun kMade = talveri::test::RunChildProgram(TALVERI_MAKE_SAMPLE_GAME, m_kFolder.Path(),
                                                                             {m_kFolder.Path()}, {}, "make-output.txt");
        const std::string kOutput = m_kFolder.Read("make-output.txt");
        ASSERT_TRUE(kMade.bExited && kMade.iExitCode == 0) << kOutput;
        ASSERT_EQ(
            std::sscanf(kOutput.c_str() + kOutput.find('(') + 1, "%d tables, %d pictures", &m_iTables, &m_iPictures), 2)
            << kOutput;
    }

    // The client in the sample's client folder: the opening skipped by a key, then a few hundred frames.
    std::string Run()
    {
        const std::string kClient = m_kFolder / CLIENT_FOLDER;
        const std::string kScreen = m_kFolder / "screen.png";
        const talveri::test::ChildRun kRun =
            talveri::test::RunChildProgram(TALVERI_CLIENT_PROGRAM, kClient, {},
                                           {{"TALVERI_PLATFORM_FRAMES", "240"},
                                            {"TALVERI_PLATFORM_INPUT", "30 key SPACE"},
                                            {"TALVERI_PLATFORM_SCREEN_PNG", kScreen.c_str()}},
                                           "client-output.txt");
        const std::string kLog = m_kFolder.Read(std::string(CLIENT_FOLDER) + "/TalveriClient.log");
        EXPECT_TRUE(kRun.bExited && kRun.iExitCode == 0)
            << m_kFolder.Read(std::string(CLIENT_FOLDER) + "/client-output.txt");
        EXPECT_TRUE(std::filesystem::file_size(kScreen) > 1000) << kLog;
        // The title scene's two windows, whatever else was shown.
        EXPECT_NE(kLog.find("windows shown: 264 RvUI_Window_Title, 265 RvUI_Window_TitleLogo"), std::string::npos)
            << kLog;
        EXPECT_NE(kLog.find("end (0)"), std::string::npos) << kLog;
        return kLog;
    }

    ScratchFolder m_kFolder;
    int m_iTables = 0;
    int m_iPictures = 0;
};

TEST_F(SampleGameTest, TheClientReadsEveryFileOfTheFolderAndShowsTheTitle)
{
    const std::string kLog = Run();
    EXPECT_EQ(m_iTables, 68);
    const std::string kPictures = "Initialize> " + std::to_string(m_iPictures) + " of 677 interface pictures loaded";
    for (const std::string& kLine : {std::string("GameInfo> 68 of 68 tables loaded"), kPictures,
                                     std::string("theme \"Interface/Themes/Talveri.thm\" through "
                                                 "GFC_Drivers_CtrlTheme_Bitmap")})
        EXPECT_NE(kLog.find(kLine), std::string::npos) << kLine << "\n" << kLog;
    for (const char* pcMissing : {"not loaded", "could not be read", "no software cursor", "no task"})
        EXPECT_EQ(kLog.find(pcMissing), std::string::npos) << pcMissing << "\n" << kLog;
}

TEST_F(SampleGameTest, AMissingTableAndPictureAreNamedAndTheTitleStillShows)
{
    std::filesystem::remove(m_kFolder / (std::string(CLIENT_FOLDER) + "/BinaryData/Shield/ZoneData.bin"));
    std::filesystem::remove(m_kFolder / (std::string(CLIENT_FOLDER) + "/Interface/tga/ui_62155.tga"));
    const std::string kLog = Run();
    const std::string kPictures =
        "Initialize> " + std::to_string(m_iPictures - 1) + " of 677 interface pictures loaded";
    for (const std::string& kLine : {std::string("GameInfo> table not loaded: ZoneData.bin"),
                                     std::string("GameInfo> 67 of 68 tables loaded"), kPictures})
        EXPECT_NE(kLog.find(kLine), std::string::npos) << kLine << "\n" << kLog;
}

} // namespace samplegame_test
