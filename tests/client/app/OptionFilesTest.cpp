#include "client/app/OptionFiles.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace optionfiles_test {

std::map<std::string, std::string> GlobalContents()
{
    std::map<std::string, std::string> kPairs;
    GetOutsideOptions().ForEach([&](const char* pcKey, const char* pcValue) { kPairs[pcKey] = pcValue; });
    return kPairs;
}

// Runs in a fresh working folder, since the start-up files are read from "./".
class StartupOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_kPrevious = std::filesystem::current_path();
        std::filesystem::current_path(m_kFolder.Path());
        GetOutsideOptions().Clear();
    }
    void TearDown() override
    {
        GetOutsideOptions().Clear();
        std::filesystem::current_path(m_kPrevious);
    }

    talveri::test::ScratchFolder m_kFolder;
    std::filesystem::path m_kPrevious;
};

TEST_F(StartupOptionsTest, CommandLineThenCmdlineTxtThenClientDat)
{
    m_kFolder.Write("cmdline.txt", "-port\r\n2\r\n-extra x\r\n-flag\r\n");
    m_kFolder.Write("TalveriClient.dat", "-extra y");
    FillStartupOptions("TalveriClient -id alice -port 1");

    // The program name before the first key is dropped; a line end inside cmdline.txt is a
    // blank, so its "-port" takes the "2" of the next line; later sources replace values.
    EXPECT_EQ(GlobalContents(),
              (std::map<std::string, std::string>{{"extra", "y"}, {"flag", ""}, {"id", "alice"}, {"port", "2"}}));
}

TEST_F(StartupOptionsTest, MissingFilesLeaveTheCommandLine)
{
    FillStartupOptions("-id bob");
    EXPECT_EQ(GlobalContents(), (std::map<std::string, std::string>{{"id", "bob"}}));
    FillStartupOptions(nullptr);
    EXPECT_EQ(GlobalContents().size(), 1u);
}

TEST_F(StartupOptionsTest, OutsideDefaultsReplaceTheStore)
{
    GetOutsideOptions().Set("id", "alice");
    SetOutsideOptionDefaults();
    EXPECT_EQ(GlobalContents(),
              (std::map<std::string, std::string>{
                  {"Color", "32"}, {"FullScreen", "false"}, {"ResolutionX", "1024"}, {"ResolutionY", "768"}}));

    // The inside options are a store of their own.
    GetInsideOptions().Clear();
    GetInsideOptions().SetBool("Fog", true);
    EXPECT_FALSE(GetOutsideOptions().HasKey("Fog"));
    GetInsideOptions().Clear();
}

} // namespace optionfiles_test
