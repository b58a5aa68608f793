// The settings program run headless in a folder of its own: the pump's turn limit closes its
// dialog, which counts as Cancel.

#include "tests/support/ChildProgram.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace talverioption_test {

using talveri::test::ScratchFolder;

// Starts the program in the folder with TALVERI_PLATFORM_FRAMES set.
talveri::test::ChildRun RunOption(const std::string& kFolder, const char* pcFrames)
{
    return talveri::test::RunChildProgram(TALVERI_OPTION_PROGRAM, kFolder, {}, {{"TALVERI_PLATFORM_FRAMES", pcFrames}},
                                          "option-output.txt");
}

TEST(TalveriOptionTest, TheTurnLimitClosesTheDialogAndTheFileStaysAsItWas)
{
    ScratchFolder kFolder;
    const std::string kStored = "-FullScreen true\n-Adapter \"Some Card\"\n-ResolutionX 800\n";
    kFolder.Write("OutsideOption.txt", kStored);

    talveri::test::ChildRun kRun = RunOption(kFolder.Path(), "20");
    ASSERT_TRUE(kRun.bExited) << kFolder.Read("option-output.txt");
    EXPECT_EQ(kRun.iExitCode, 0) << kFolder.Read("option-output.txt");
    EXPECT_EQ(kFolder.Read("OutsideOption.txt"), kStored);
    EXPECT_FALSE(std::filesystem::exists(kFolder / "OutsideOption.txt.tmp"));
}

} // namespace talverioption_test
