#include "win32/modules.h"

#include "platform/testing/modules.h"
#include "tests/support/ScratchFolder.h"
#include "win32/base.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// Every test leaves the current folder and WINDIR as it found them.
class FoldersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::current_path();
        if (const char* windir = std::getenv("WINDIR"))
            m_windir = windir;
        unsetenv("WINDIR");
        plat::testing::ResetModules();
    }
    void TearDown() override
    {
        std::filesystem::current_path(m_folder);
        if (m_windir)
            setenv("WINDIR", m_windir->c_str(), 1);
        else
            unsetenv("WINDIR");
        plat::testing::ResetModules();
    }

    std::filesystem::path m_folder;
    std::optional<std::string> m_windir;
};

TEST_F(FoldersTest, TheCurrentFolderFollowsSetCurrentDirectory)
{
    talveri::test::ScratchFolder scratch;
    scratch.Write("sub/file.txt", "x");
    ASSERT_TRUE(SetCurrentDirectoryA(scratch.Path().c_str()));
    EXPECT_EQ(std::filesystem::current_path().string(), scratch.Path());
    ASSERT_TRUE(SetCurrentDirectoryA("sub")); // relative to the current folder
    EXPECT_EQ(std::filesystem::current_path().string(), scratch / "sub");

    struct Case
    {
        const char* path;
        DWORD error;
    };
    const Case failures[] = {
        {"missing", ERROR_FILE_NOT_FOUND}, // no such folder
        {"file.txt", ERROR_DIRECTORY},     // a file, not a folder
        {"", ERROR_INVALID_PARAMETER},     // no path
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.path);
        SetLastError(0);
        EXPECT_FALSE(SetCurrentDirectoryA(c.path));
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(std::filesystem::current_path().string(), scratch / "sub"); // unchanged
    }
}

// GetCurrentDirectoryA, GetShortPathNameA and GetWindowsDirectoryA share the length rules:
// the length when the text fits with its terminator, else the size needed and nothing written.
TEST_F(FoldersTest, FolderQueriesReturnTheLengthOrTheSizeNeeded)
{
    talveri::test::ScratchFolder scratch;
    ASSERT_TRUE(SetCurrentDirectoryA(scratch.Path().c_str()));
    const std::string path = scratch.Path();
    const DWORD length = static_cast<DWORD>(path.size());
    struct Case
    {
        DWORD size;
        DWORD result;
        bool written;
    };
    const Case cases[] = {
        {0, length + 1, false},       // a size query
        {length, length + 1, false},  // no room for the terminator
        {length + 1, length, true},   // exactly enough
        {length + 100, length, true}, // plenty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        std::string current(length + 100, 'x');
        std::string shortPath(length + 100, 'x');
        EXPECT_EQ(GetCurrentDirectoryA(c.size, current.data()), c.result);
        EXPECT_EQ(GetShortPathNameA(path.c_str(), shortPath.data(), c.size), c.result);
        if (c.written) {
            EXPECT_STREQ(current.c_str(), path.c_str());
            EXPECT_STREQ(shortPath.c_str(), path.c_str()); // there is no short form here
        } else {
            EXPECT_EQ(current[0], 'x');
            EXPECT_EQ(shortPath[0], 'x');
        }
    }
    EXPECT_EQ(GetCurrentDirectoryA(0, nullptr), length + 1);

    // The short form may be asked for in place.
    std::string inPlace = path + std::string(10, '\0');
    EXPECT_EQ(GetShortPathNameA(inPlace.c_str(), inPlace.data(), static_cast<DWORD>(inPlace.size())), length);
    EXPECT_STREQ(inPlace.c_str(), path.c_str());
}

TEST_F(FoldersTest, TheWindowsFolderComesFromTestsThenWindirThenTheFirstCurrentFolder)
{
    char buffer[MAX_PATH];
    // Every test restores the current folder, so the first call (in this test or an earlier
    // one) saw the folder the tests start in.
    const std::string standard = m_folder.string() + "/windows";
    ASSERT_EQ(GetWindowsDirectoryA(buffer, sizeof(buffer)), standard.size());
    EXPECT_EQ(std::string(buffer), standard);

    talveri::test::ScratchFolder scratch;
    ASSERT_TRUE(SetCurrentDirectoryA(scratch.Path().c_str()));
    EXPECT_EQ(GetWindowsDirectoryA(buffer, sizeof(buffer)), standard.size()); // kept from the first call
    EXPECT_EQ(std::string(buffer), standard);

    ASSERT_TRUE(SetEnvironmentVariableA("WINDIR", "/srv/win"));
    EXPECT_EQ(GetWindowsDirectoryA(buffer, sizeof(buffer)), 8u);
    EXPECT_STREQ(buffer, "/srv/win");
    EXPECT_EQ(GetWindowsDirectoryA(buffer, 8), 9u); // too small: the size needed

    plat::testing::SetWindowsDirectory("C:\\WINDOWS");
    EXPECT_EQ(GetWindowsDirectoryA(buffer, sizeof(buffer)), 10u);
    EXPECT_STREQ(buffer, "C:\\WINDOWS");

    plat::testing::SetWindowsDirectory(nullptr);
    EXPECT_EQ(GetWindowsDirectoryA(buffer, sizeof(buffer)), 8u);
    EXPECT_STREQ(buffer, "/srv/win");
}

} // namespace
