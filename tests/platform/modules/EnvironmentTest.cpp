/*
 * Checks the Win32 environment calls against the C library's view of the same process environment.
 * The tests write through one side and read through the other, then check how length, buffer and
 * last error together describe the outcome. They share one variable name, which the fixture
 * removes before and after each test so that no value carries over.
 */
#include "win32/modules.h"

#include "win32/base.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* kVariable = "TALVERI_ENVIRONMENT_TEST";

class EnvironmentTest : public ::testing::Test
{
protected:
    void SetUp() override { unsetenv(kVariable); }
    void TearDown() override { unsetenv(kVariable); }
};

TEST_F(EnvironmentTest, VariablesAreSharedWithGetenvAndReadWithTheLengthRules)
{
    ASSERT_TRUE(SetEnvironmentVariableA(kVariable, "C:\\data"));
    EXPECT_STREQ(std::getenv(kVariable), "C:\\data");

    struct Case
    {
        DWORD size;
        DWORD result;
        const char* text; // null: nothing written
    };
    const Case cases[] = {
        {0, 8, nullptr},     // a size query: the length with its terminator
        {7, 8, nullptr},     // one short
        {8, 7, "C:\\data"},  // exactly enough
        {64, 7, "C:\\data"}, // plenty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        char buffer[64];
        // The fill makes an untouched buffer recognisable. The value has 7 characters, so size 7
        // lacks room for the terminator and the answer is 8, while size 8 fits and the answer is
        // 7.
        std::memset(buffer, 'x', sizeof(buffer));
        EXPECT_EQ(GetEnvironmentVariableA(kVariable, buffer, c.size), c.result);
        if (c.text)
            EXPECT_STREQ(buffer, c.text);
        else
            EXPECT_EQ(buffer[0], 'x');
    }

    // Set from outside the layer, seen through it.
    setenv(kVariable, "outside", 1);
    char buffer[16];
    EXPECT_EQ(GetEnvironmentVariableA(kVariable, buffer, sizeof(buffer)), 7u);
    EXPECT_STREQ(buffer, "outside");
}

TEST_F(EnvironmentTest, MissingEmptyAndRemovedVariablesAreToldApart)
{
    char buffer[16] = "x";
    SetLastError(0);
    EXPECT_EQ(GetEnvironmentVariableA(kVariable, buffer, sizeof(buffer)), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND));

    ASSERT_TRUE(SetEnvironmentVariableA(kVariable, ""));
    // An empty value and a missing variable both return 0. The last error is preset to the missing
    // code, so the check passes only if the call clears it.
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    EXPECT_EQ(GetEnvironmentVariableA(kVariable, buffer, sizeof(buffer)), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_STREQ(buffer, "");

    // A null value removes the variable, whereas "" above kept it with no text.
    ASSERT_TRUE(SetEnvironmentVariableA(kVariable, nullptr));
    EXPECT_EQ(std::getenv(kVariable), nullptr);
    SetLastError(0);
    EXPECT_EQ(GetEnvironmentVariableA(kVariable, buffer, sizeof(buffer)), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND));

    // Names that cannot exist.
    for (const char* name : {"", "A=B"}) {
        SCOPED_TRACE(name);
        SetLastError(0);
        EXPECT_FALSE(SetEnvironmentVariableA(name, "1"));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
}

} // namespace
