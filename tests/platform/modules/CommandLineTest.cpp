#include "platform/modules/CommandLine.h"

#include "platform/testing/modules.h"
#include "win32/modules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CommandLineTest : public ::testing::Test
{
protected:
    void SetUp() override { plat::testing::ResetModules(); }
    void TearDown() override { plat::testing::ResetModules(); }
};

TEST_F(CommandLineTest, TheArgumentsAreJoinedWithBlanksAfterTheProgramName)
{
    struct Case
    {
        std::vector<const char*> argv;
        const char* commandLine;
        const char* arguments;
    };
    const Case cases[] = {
        // switches and their values, as the updater passes them on
        {{"TalveriUpdate", "/I", "player", "/D", "data.bin"},
         "TalveriUpdate /I player /D data.bin",
         "/I player /D data.bin"},
        // the program alone: no arguments and no trailing blank
        {{"TalveriClient"}, "TalveriClient", ""},
        // nothing is quoted, so an argument with a blank becomes two
        {{"C:\\Game\\TalveriClient.exe", "-id", "a b"}, "C:\\Game\\TalveriClient.exe -id a b", "-id a b"},
        // an empty argument keeps its blank
        {{"prog", "", "x"}, "prog  x", " x"},
        // no arguments at all
        {{}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        plat::SetCommandLine(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_STREQ(GetCommandLineA(), c.commandLine);
        EXPECT_STREQ(plat::CommandLineArguments(), c.arguments);
    }
}

TEST_F(CommandLineTest, AnEarlierTextStaysValidAndTheDefaultIsTheProcessOwn)
{
    const char* first[] = {"TalveriUpdate", "/C"};
    plat::SetCommandLine(2, first);
    const char* kept = GetCommandLineA();
    const char* second[] = {"TalveriUpdate", "/R", "/I", "player"};
    plat::SetCommandLine(4, second);
    EXPECT_STREQ(kept, "TalveriUpdate /C");
    EXPECT_STREQ(GetCommandLineA(), "TalveriUpdate /R /I player");

    plat::ClearCommandLine();
    std::string own = GetCommandLineA();
    EXPECT_NE(own.find("platform_modules_tests"), std::string::npos) << own;
}

} // namespace
