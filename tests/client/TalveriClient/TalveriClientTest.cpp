// The client program run headless for a few frames in a folder of its own.

#include "tests/support/ChildProgram.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace talvericlient_test {

using talveri::test::ScratchFolder;

using RunResult = talveri::test::ChildRun;

// Starts the client in the folder with the arguments, TALVERI_PLATFORM_FRAMES and, when given,
// TALVERI_PLATFORM_SCREEN_PNG set (else unset).
RunResult RunClient(const std::string& kFolder, const std::vector<std::string>& kArgs, const char* pcFrames,
                    const char* pcScreenPng = nullptr)
{
    return talveri::test::RunChildProgram(
        TALVERI_CLIENT_PROGRAM, kFolder, kArgs,
        {{"TALVERI_PLATFORM_FRAMES", pcFrames}, {"TALVERI_PLATFORM_SCREEN_PNG", pcScreenPng}}, "client-output.txt");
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

// A big-endian word of a file's bytes.
uint32_t BigEndianAt(const std::string& kBytes, size_t uiOffset)
{
    uint32_t uiValue = 0;
    for (size_t i = 0; i < 4; ++i)
        uiValue = (uiValue << 8) | static_cast<unsigned char>(kBytes[uiOffset + i]);
    return uiValue;
}

TEST(TalveriClientTest, TheToolkitStartsAndTheScreenIsWrittenWhenTheWindowCloses)
{
    ScratchFolder kFolder;
    kFolder.Write("OutsideOption.txt", "-ResolutionX 800\n-ResolutionY 600\n");

    RunResult kRun = RunClient(kFolder.Path(), {}, "3", "screen.png");
    const std::string kOutput = kFolder.Read("client-output.txt");
    ASSERT_TRUE(kRun.bExited) << kOutput;
    EXPECT_EQ(kRun.iExitCode, 0) << kOutput;
    // The kit initialised on the stub theme: no start-up error box, the start went on.
    const std::string kLog = kFolder.Read("TalveriClient.log");
    EXPECT_EQ(kLog.find("start-up error"), std::string::npos) << kLog;
    EXPECT_EQ(kLog.find("not started"), std::string::npos) << kLog;
    EXPECT_NE(kLog.find("end (0)"), std::string::npos) << kLog;
    // The UI manager started on the kit and nothing of the kit outlived the program's end.
    EXPECT_NE(kLog.find("UI manager started"), std::string::npos) << kLog;
    EXPECT_NE(kLog.find("UI manager stopped"), std::string::npos) << kLog;
    EXPECT_NE(kLog.find("TalveriClient> 0 kit objects alive"), std::string::npos) << kLog;
    // No theme file in the folder: the stub theme, and the theme loader's log says why.
    EXPECT_NE(kLog.find("theme \"Interface/Themes/Talveri.thm\" through GFC_Drivers_CtrlTheme_Stub"), std::string::npos)
        << kLog;
    EXPECT_NE(kFolder.Read("ThemeParseLog.txt").find("Cannot open theme file 'BitmapTheme.thm'"), std::string::npos);

    // A PNG of the main window's client area: signature, then the header chunk's size.
    const std::string kPng = kFolder.Read("screen.png");
    ASSERT_GE(kPng.size(), 24u) << kOutput;
    EXPECT_EQ(kPng.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
    EXPECT_EQ(kPng.substr(12, 4), "IHDR");
    EXPECT_EQ(BigEndianAt(kPng, 16), 800u);
    EXPECT_EQ(BigEndianAt(kPng, 20), 600u);
}

TEST(TalveriClientTest, AThemeFileLoadsThroughTheBitmapTheme)
{
    ScratchFolder kFolder;
    kFolder.Write("OutsideOption.txt", "-ResolutionX 800\n-ResolutionY 600\n");
    kFolder.Write("Interface/Themes/Talveri.thm", "style GFC_Control_StandardButton_Style { }\n");
    RunResult kRun = RunClient(kFolder.Path(), {}, "3");
    ASSERT_TRUE(kRun.bExited) << kFolder.Read("client-output.txt");
    EXPECT_EQ(kRun.iExitCode, 0) << kFolder.Read("client-output.txt");
    const std::string kLog = kFolder.Read("TalveriClient.log");
    EXPECT_NE(kLog.find("theme \"Interface/Themes/Talveri.thm\" through GFC_Drivers_CtrlTheme_Bitmap\r\n"),
              std::string::npos)
        << kLog;
    EXPECT_NE(kLog.find("TalveriClient> 0 kit objects alive"), std::string::npos) << kLog;
}

TEST(TalveriClientTest, TheClientsOwnThemeLoadsWithoutAnErrorOrWarning)
{
    ScratchFolder kFolder;
    kFolder.Write("OutsideOption.txt", "-ResolutionX 800\n-ResolutionY 600\n");
    // The theme the build wrote into its data folder, where the client finds it in its working folder.
    std::error_code kError;
    std::filesystem::copy(std::filesystem::path(TALVERI_THEME_DATA_DIR) / "Interface",
                          std::filesystem::path(kFolder.Path()) / "Interface", std::filesystem::copy_options::recursive,
                          kError);
    ASSERT_FALSE(kError) << kError.message();
    RunResult kRun = RunClient(kFolder.Path(), {}, "3");
    ASSERT_TRUE(kRun.bExited) << kFolder.Read("client-output.txt");
    EXPECT_EQ(kRun.iExitCode, 0) << kFolder.Read("client-output.txt");
    const std::string kLog = kFolder.Read("TalveriClient.log");
    EXPECT_NE(kLog.find("theme \"Interface/Themes/Talveri.thm\" through GFC_Drivers_CtrlTheme_Bitmap\r\n"),
              std::string::npos)
        << kLog;
    EXPECT_NE(kLog.find("TalveriClient> 0 kit objects alive"), std::string::npos) << kLog;
    const std::string kParseLog = kFolder.Read("ThemeParseLog.txt");
    EXPECT_EQ(kParseLog.find("Error"), std::string::npos) << kParseLog;
    EXPECT_EQ(kParseLog.find("Warning"), std::string::npos) << kParseLog;
}

TEST(TalveriClientTest, StartUpFromAnEmptyDataFolderSaysWhatIsMissing)
{
    ScratchFolder kFolder;
    RunResult kRun = RunClient(kFolder.Path(), {}, "3");
    ASSERT_TRUE(kRun.bExited) << kFolder.Read("client-output.txt");
    EXPECT_EQ(kRun.iExitCode, 0) << kFolder.Read("client-output.txt");

    const std::string kLog = kFolder.Read("TalveriClient.log");
    for (const char* pcLine :
         {"client message table not loaded", "GameInfo> 0 of 68 tables loaded",
          // Encrypted and plain tables are named by their file name alone.
          "GameInfo> table not loaded: ZoneData.bin\r\n", "GameInfo> table not loaded: CMapData.bin\r\n"})
        EXPECT_NE(kLog.find(pcLine), std::string::npos) << pcLine << "\n" << kLog;
    EXPECT_EQ(kLog.find("BinaryData/"), std::string::npos) << kLog;
    EXPECT_EQ(kLog.find("table not loaded: WorldData.bin"), std::string::npos) << kLog;
}

} // namespace talvericlient_test
