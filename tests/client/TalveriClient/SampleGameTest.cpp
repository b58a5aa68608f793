// The sample game folder as scripts/run uses it: written by its program, the client started on it headless and
// taken past the opening by the input script; what the client read, the windows it showed and its screen.

#include "tests/support/ChildProgram.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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

    // The client in the sample's client folder: the opening skipped by a key, then a few hundred frames; the sound
    // output as the setting given chooses (none: as the machine has it).
    std::string Run(const char* pcSound = nullptr)
    {
        const std::string kClient = m_kFolder / CLIENT_FOLDER;
        const std::string kScreen = m_kFolder / "screen.png";
        std::vector<std::pair<std::string, const char*>> kEnvironment = {
            {"TALVERI_PLATFORM_FRAMES", "240"},
            {"TALVERI_PLATFORM_INPUT", "30 key SPACE"},
            {"TALVERI_PLATFORM_SCREEN_PNG", kScreen.c_str()}};
        if (pcSound)
            kEnvironment.emplace_back("TALVERI_PLATFORM_SOUND", pcSound);
        const talveri::test::ChildRun kRun =
            talveri::test::RunChildProgram(TALVERI_CLIENT_PROGRAM, kClient, {}, kEnvironment, "client-output.txt");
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

TEST_F(SampleGameTest, TheTitlesMusicIsInTheWaveOutput)
{
    // The key that skips the opening starts the title's music: the sample's second of 440 Hz, looped.
    const std::string kWave = m_kFolder / "sound.wav";
    Run(("wave:" + kWave).c_str());
    const std::string kOutput = m_kFolder.Read(std::string(CLIENT_FOLDER) + "/client-output.txt");
    EXPECT_NE(kOutput.find("Sound: playing through the wave file " + kWave), std::string::npos) << kOutput;

    // The writer's file: 32-bit float stereo at 44.1 kHz; the frames after its data chunk's header.
    const std::string kBytes = m_kFolder.Read("sound.wav");
    const size_t uiData = kBytes.find("data");
    ASSERT_NE(uiData, std::string::npos);
    std::vector<float> kLeft, kRight;
    for (size_t i = uiData + 8; i + 8 <= kBytes.size(); i += 8) {
        float afFrame[2];
        std::memcpy(afFrame, kBytes.data() + i, sizeof(afFrame));
        kLeft.push_back(afFrame[0]);
        kRight.push_back(afFrame[1]);
    }
    size_t uiOnset = 0;
    while (uiOnset < kLeft.size() && std::fabs(kLeft[uiOnset]) < 1e-3f)
        ++uiOnset;
    // A second of it, a little after it starts: the tone on both sides, 880 sign changes.
    const size_t uiFrom = uiOnset + 4410;
    ASSERT_GE(kLeft.size(), uiFrom + 44100) << "the music played less than a second";
    int iCrossings = 0;
    float fPeak = 0.0f;
    for (size_t i = uiFrom; i < uiFrom + 44100; ++i) {
        iCrossings += (kLeft[i - 1] < 0.0f) != (kLeft[i] < 0.0f);
        fPeak = std::max(fPeak, std::fabs(kLeft[i]));
        EXPECT_NEAR(kLeft[i], kRight[i], 1e-6f);
    }
    EXPECT_NEAR(iCrossings, 880, 4);
    EXPECT_GT(fPeak, 0.05f);
}

} // namespace samplegame_test
