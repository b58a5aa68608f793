#include "client/app/TestDataPath.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

namespace testdatapath_test {

class TestDataPathTest : public ::testing::Test
{
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean()
    {
        SetEnvironmentVariableA("ZEV_TALVERI_TEST_DATA_PATH", nullptr);
        SetEnvironmentVariableA("WBT_SHADER_LIBRARY_PATH", nullptr);
        ForgetEnvPaths();
    }
};

TEST_F(TestDataPathTest, WithoutTheVariablePathsStayRelative)
{
    EXPECT_STREQ(GetEnvPath(ENV_PATH_TEST_DATA), "");
    EXPECT_STREQ(MakeTestDataPath("BinaryData/Shield/ZoneData.bin"), "BinaryData/Shield/ZoneData.bin");
    EXPECT_STREQ(MakeTestDataPath(nullptr), "");

    // An empty variable counts as unset: no "/" that would make the paths absolute.
    SetEnvironmentVariableA("ZEV_TALVERI_TEST_DATA_PATH", "");
    ForgetEnvPaths();
    EXPECT_STREQ(MakeTestDataPath("Map/Zone/"), "Map/Zone/");
}

TEST_F(TestDataPathTest, TheVariableIsReadOnceAndPutInFront)
{
    SetEnvironmentVariableA("ZEV_TALVERI_TEST_DATA_PATH", "/srv/data");
    EXPECT_STREQ(MakeTestDataPath("effect/eff/a.eff"), "/srv/data/effect/eff/a.eff");
    EXPECT_STREQ(GetEnvPath(ENV_PATH_TEST_DATA), "/srv/data/");
    EXPECT_STREQ(MakeTestDataPath(nullptr), "");

    // Kept: a later change of the environment is not seen...
    SetEnvironmentVariableA("ZEV_TALVERI_TEST_DATA_PATH", "/elsewhere");
    EXPECT_STREQ(MakeTestDataPath("x"), "/srv/data/x");
    // ...until the kept values are forgotten.
    ForgetEnvPaths();
    EXPECT_STREQ(MakeTestDataPath("x"), "/elsewhere/x");
}

TEST_F(TestDataPathTest, SlotsAndLimits)
{
    SetEnvironmentVariableA("WBT_SHADER_LIBRARY_PATH", "/shaders");
    EXPECT_STREQ(GetEnvPath(ENV_PATH_SHADER_LIBRARY), "/shaders"); // slot 0: no "/" added
    for (int iSlot : {1, 2, 3, 4, 5, -1, 7})
        EXPECT_STREQ(GetEnvPath(iSlot), "") << iSlot;

    // A value too long for the 256-byte text is cut so that the "/" and the NUL still fit.
    std::string kLong(400, 'd');
    SetEnvironmentVariableA("ZEV_TALVERI_TEST_DATA_PATH", kLong.c_str());
    ForgetEnvPaths();
    const char* pcFolder = GetEnvPath(ENV_PATH_TEST_DATA);
    ASSERT_EQ(strlen(pcFolder), static_cast<size_t>(ENV_PATH_SIZE - 1));
    EXPECT_EQ(pcFolder[ENV_PATH_SIZE - 2], '/');
    EXPECT_EQ(std::string(pcFolder, ENV_PATH_SIZE - 2), std::string(ENV_PATH_SIZE - 2, 'd'));

    // A path that cannot be formed whole gives the empty text, never a cut path.
    std::string kRest(TEST_DATA_PATH_SIZE - strlen(pcFolder) - 1, 'p');
    EXPECT_EQ(strlen(MakeTestDataPath(kRest.c_str())), static_cast<size_t>(TEST_DATA_PATH_SIZE - 1));
    kRest += 'p';
    EXPECT_STREQ(MakeTestDataPath(kRest.c_str()), "");
}

} // namespace testdatapath_test
