#include <imagehlp.h>
#include <shlwapi.h>

#include "platform/testing/files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

TEST(PathFunctions, Append)
{
    struct Case
    {
        const char* pcPath;
        const char* pcMore;
        const char* pcResult;
    } akCases[] = {
        {".\\", "a.log", ".\\a.log"},           // the search pattern's folder and an item: "." stays
        {"data", "sub\\b.bin", "data\\sub\\b.bin"}, // joined with one backslash
        {"data\\", "\\b.bin", "data\\b.bin"},     // no doubled separator
        {"data/x", "../b.bin", "data\\b.bin"},    // ".." takes the name before it; both separators
        {"a\\b", "..\\..\\c", "c"},               // two of them
        {"", "c", "c"},                           // nothing to join to
        {"..", "..\\c", "..\\..\\c"},             // a ".." has nothing to take
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(std::string(kCase.pcPath) + " + " + kCase.pcMore);
        char acBuffer[MAX_PATH] = {};
        std::strcpy(acBuffer, kCase.pcPath);
        EXPECT_TRUE(PathAppendA(acBuffer, kCase.pcMore));
        EXPECT_STREQ(kCase.pcResult, acBuffer);
    }
    // A result past MAX_PATH characters leaves the buffer as it was.
    char acBuffer[MAX_PATH] = "base";
    EXPECT_FALSE(PathAppendA(acBuffer, std::string(300, 'x').c_str()));
    EXPECT_STREQ("base", acBuffer);
    const std::string kFits(MAX_PATH - 6, 'y'); // "base\" + 254 = 259 characters
    EXPECT_TRUE(PathAppendA(acBuffer, kFits.c_str()));
    EXPECT_EQ(259u, std::strlen(acBuffer));
}

TEST(PathFunctions, RemoveFileSpecAndFindFileName)
{
    struct Case
    {
        const char* pcPath;
        const char* pcFolder;
        const char* pcName;
    } akCases[] = {
        {"a\\b\\c.txt", "a\\b", "c.txt"}, // the last component
        {"a/b", "a", "b"},                // either separator
        {"name", "", "name"},             // no folder
        {"\\root", "\\", "root"},         // the root stays
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcPath);
        char acBuffer[MAX_PATH];
        std::strcpy(acBuffer, kCase.pcPath);
        EXPECT_TRUE(PathRemoveFileSpecA(acBuffer));
        EXPECT_STREQ(kCase.pcFolder, acBuffer);
        EXPECT_STREQ(kCase.pcName, PathFindFileNameA(kCase.pcPath));
    }
}

TEST(PathFunctions, MakeSureDirectoryPathExists)
{
    // Every folder up to the last separator; the file name is not made.
    EXPECT_TRUE(MakeSureDirectoryPathExists("made\\sub/deeper\\file.bin"));
    EXPECT_TRUE(PathIsDirectoryA("made\\sub\\deeper"));
    EXPECT_FALSE(PathIsDirectoryA("made\\sub\\deeper\\file.bin"));
    // Folders that exist are kept; a trailing separator makes the last one too.
    EXPECT_TRUE(MakeSureDirectoryPathExists("made\\sub\\other\\"));
    EXPECT_TRUE(PathIsDirectoryA("made\\sub\\other"));
    // A file in the way of a folder.
    std::ofstream("made/plain.txt") << "x";
    EXPECT_FALSE(MakeSureDirectoryPathExists("made\\plain.txt\\inner\\f"));
    EXPECT_FALSE(PathIsDirectoryA("made\\plain.txt"));
    // A folder that cannot be made gives its error.
    plat::testing::FailFileOperation(plat::testing::FileOp::MakeFolder, "made\\denied", ERROR_ACCESS_DENIED);
    EXPECT_FALSE(MakeSureDirectoryPathExists("made\\denied\\f.bin"));
    EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
    plat::testing::ResetFileSteering();
    EXPECT_FALSE(PathIsDirectoryA(""));
    EXPECT_FALSE(PathIsDirectoryA("missing"));
}

} // namespace
