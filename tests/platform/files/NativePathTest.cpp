#include "platform/files/NativePath.h"

#include "tests/support/ScratchFolder.h"
#include "win32/files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using talveri::test::ScratchFolder;

std::string Backslashed(std::string path)
{
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

TEST(NativePathTest, PlatformFormsResolveToTheFilesOnDisk)
{
    ScratchFolder folder;
    folder.Write("data/Sub/file.txt", "x");
    folder.Write("Interface/dds/Icon.DDS", "x");
    const std::string root = folder.Path();

    struct Case
    {
        std::string in;
        std::string out;
        const char* what;
    } cases[] = {
        {Backslashed(root) + "\\data\\Sub\\file.txt", root + "/data/Sub/file.txt", "backslashes are separators"},
        {root + "\\data/Sub\\file.txt", root + "/data/Sub/file.txt", "both separators mixed"},
        {root + "\\\\data//Sub\\/file.txt", root + "/data/Sub/file.txt", "doubled separators collapse"},
        {"C:" + Backslashed(root) + "\\data\\Sub\\file.txt", root + "/data/Sub/file.txt", "a drive prefix is dropped"},
        {root + "\\DATA\\sub\\FILE.TXT", root + "/data/Sub/file.txt", "every component found ignoring case"},
        {root + "/interface/DDS/icon.dds", root + "/Interface/dds/Icon.DDS", "the other spelling of one folder"},
        {root + "\\Data\\SUB\\", root + "/data/Sub/", "a folder with its trailing separator"},
        {root + "\\DATA\\sub\\New.txt", root + "/data/Sub/New.txt", "a new file under mis-cased folders"},
        {root + "\\DATA\\NewDir\\Deeper\\x.bin", root + "/data/NewDir/Deeper/x.bin",
         "below a missing folder: as written"},
        {root + "\\data\\.\\Sub\\..\\Sub\\File.txt", root + "/data/./Sub/../Sub/file.txt", "dot components kept"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::NativePath(c.in.c_str()), c.out) << c.what;

    EXPECT_EQ(plat::NativePath(nullptr), "");
}

TEST(NativePathTest, TheFileFunctionsTakeMisCasedPaths)
{
    ScratchFolder folder;
    folder.Write("Data/Sub/file.txt", "abc");
    const std::string root = Backslashed(folder.Path());

    EXPECT_EQ(GetFileAttributesA((root + "\\DATA\\SUB").c_str()) & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);

    HANDLE file = CreateFileA((root + "\\data\\sub\\FILE.TXT").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileSize(file, nullptr), 3u);
    EXPECT_TRUE(CloseHandle(file));

    // New entries land in the existing folders, not in new ones spelt another way.
    ASSERT_TRUE(CreateDirectoryA((root + "\\DATA\\Made").c_str(), nullptr));
    file = CreateFileA((root + "\\data\\SUB\\Fresh.bin").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(file));
    struct stat status;
    EXPECT_EQ(stat((folder.Path() + "/Data/Made").c_str(), &status), 0);
    EXPECT_EQ(stat((folder.Path() + "/Data/Sub/Fresh.bin").c_str(), &status), 0);
    EXPECT_NE(stat((folder.Path() + "/DATA").c_str(), &status), 0);
}

// A folder unchanged for a while is read once and its names kept: what it answers then must stay what a fresh
// reading answers, whatever changes the folder afterwards.
TEST(NativePathTest, KeptFolderNamesFollowTheFolder)
{
    ScratchFolder folder;
    folder.Write("Data/file.txt", "x");
    const std::string root = folder.Path();
    auto settle = [&] {
        // The folder's last change an hour back, as in an installed game.
        const timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) - 3600, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, root.c_str(), times, 0), 0);
    };
    settle();
    EXPECT_EQ(plat::NativePath((root + "/DATA/file.txt").c_str()), root + "/Data/file.txt");
    EXPECT_EQ(plat::NativePath((root + "/Missing/x.tga").c_str()), root + "/Missing/x.tga");

    // An entry added after the reading: found.
    ASSERT_EQ(mkdir((root + "/Other").c_str(), 0755), 0);
    EXPECT_EQ(plat::NativePath((root + "/OTHER/x").c_str()), root + "/Other/x");

    // Renamed, the folder's time set back to the settled one: the new name, not the kept one.
    settle();
    EXPECT_EQ(plat::NativePath((root + "/data/FILE.TXT").c_str()), root + "/Data/file.txt");
    ASSERT_EQ(rename((root + "/Data").c_str(), (root + "/dAta").c_str()), 0);
    settle();
    EXPECT_EQ(plat::NativePath((root + "/DATA/file.txt").c_str()), root + "/dAta/file.txt");

    // Two spellings of one name: the first in byte order, as from a fresh reading.
    ASSERT_EQ(mkdir((root + "/DAta").c_str(), 0755), 0);
    settle();
    EXPECT_EQ(plat::NativePath((root + "/data/y").c_str()), root + "/DAta/y");
    EXPECT_EQ(plat::NativePath((root + "/data/y").c_str()), root + "/DAta/y");
    ASSERT_EQ(rmdir((root + "/DAta").c_str()), 0);
    EXPECT_EQ(plat::NativePath((root + "/data/file.txt").c_str()), root + "/dAta/file.txt");
}

// A folder just written is read once too, its names kept while a watch on it reports no change: entries added,
// removed or renamed after the reading, within the same tick of the file system's clock, are answered as a fresh
// reading answers them.
TEST(NativePathTest, KeptNamesOfAFreshFolderFollowItsChanges)
{
    ScratchFolder folder;
    folder.Write("Pics/a.tga", "x");
    const std::string root = folder.Path();
    const std::string pics = root + "/Pics/";
    struct Step
    {
        const char* change; // "+name" adds a file, "-name" removes one, "name>other" renames; "" none
        const char* asked;
        const char* found;
    };
    const Step steps[] = {
        {"", "A.TGA", "a.tga"},          // the first reading
        {"", "B.TGA", "B.TGA"},          // missing: kept as written
        {"+b.tga", "B.TGA", "b.tga"},    // a picture added after the listing was made
        {"-a.tga", "A.TGA", "A.TGA"},    // one taken away
        {"b.tga>C.tga", "c.TGA", "C.tga"}, // renamed
        {"", "B.TGA", "B.TGA"},          // and gone under its old name
    };
    for (const Step& step : steps) {
        const std::string change = step.change;
        if (!change.empty() && change[0] == '+') {
            folder.Write("Pics/" + change.substr(1), "y");
        } else if (!change.empty() && change[0] == '-') {
            ASSERT_EQ(unlink((pics + change.substr(1)).c_str()), 0);
        } else if (const size_t arrow = change.find('>'); arrow != std::string::npos) {
            ASSERT_EQ(rename((pics + change.substr(0, arrow)).c_str(), (pics + change.substr(arrow + 1)).c_str()), 0);
        }
        EXPECT_EQ(plat::NativePath((root + "/pics/" + step.asked).c_str()), pics + step.found) << step.change;
    }
}

} // namespace
