/*
 * Checks GetFileAttributesA, SetFileAttributesA and the test-side overrides against real files in
 * a scratch folder. The fixture makes the same small tree for each test and resets the file
 * steering before and after it. The first test reads attributes derived from the file system
 * alone; the second puts set attributes and then overrides on top, in steps that build on one
 * another.
 */
#include "win32/files.h"

#include "platform/testing/files.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace {

using talveri::test::ScratchFolder;

class FileAttributesTest : public ::testing::Test
{
protected:
    // The steering lives outside the fixture, so it is reset here as well as in TearDown; an
    // override left by another test would change the attributes expected below.
    void SetUp() override
    {
        plat::testing::ResetFileSteering();
        m_folder.Write("Fog/map.dds", "x");
        m_folder.Write("Fog/.cache", "x");
        m_folder.Write("Fog/.git/HEAD", "x");
    }
    void TearDown() override { plat::testing::ResetFileSteering(); }

    std::string At(const char* name) const { return m_folder.Path() + "\\" + name; }
    DWORD AttributesOf(const char* name) const { return GetFileAttributesA(At(name).c_str()); }

    ScratchFolder m_folder;
};

TEST_F(FileAttributesTest, AttributesAreMadeFromTheFileSystem)
{
    struct Case
    {
        const char* name;
        DWORD attributes;
        const char* what;
    } cases[] = {
        {"Fog\\map.dds", FILE_ATTRIBUTE_ARCHIVE, "a regular file carries the archive bit"},
        {"FOG\\MAP.DDS", FILE_ATTRIBUTE_ARCHIVE, "found ignoring case"},
        {"Fog", FILE_ATTRIBUTE_DIRECTORY, "a folder"},
        {"Fog\\", FILE_ATTRIBUTE_DIRECTORY, "a folder with a trailing separator"},
        {"Fog\\.cache", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN, "a leading dot hides a file"},
        {"Fog\\.git", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN, "and a folder"},
        {"Fog\\.", FILE_ATTRIBUTE_DIRECTORY, "\".\" is not hidden"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AttributesOf(c.name), c.attributes) << c.what;

    struct Missing
    {
        const char* name;
        DWORD error;
        const char* what;
    } missing[] = {
        {"Fog\\none.dds", ERROR_FILE_NOT_FOUND, "a missing file"},
        {"None\\map.dds", ERROR_PATH_NOT_FOUND, "a missing folder"},
    };
    for (const Missing& c : missing) {
        EXPECT_EQ(AttributesOf(c.name), INVALID_FILE_ATTRIBUTES) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
}

TEST_F(FileAttributesTest, SetAttributesAndTestOverridesWin)
{
    // SetFileAttributesA: READONLY goes to the mode bits, the others are kept in the process.
    ASSERT_TRUE(SetFileAttributesA(At("fog\\MAP.dds").c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    // The set replaces the attributes and does not add to them: the archive bit the file had by
    // default is gone.
    EXPECT_EQ(AttributesOf("Fog\\map.dds"), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    struct stat status;
    ASSERT_EQ(stat((m_folder.Path() + "/Fog/map.dds").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0222, 0u);
    // On POSIX, deleting depends on the folder's permissions and not on the file's, so the refusal
    // has to come from DeleteFileA itself.
    EXPECT_FALSE(DeleteFileA(At("Fog\\map.dds").c_str())) << "a read-only file is not deleted";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));

    ASSERT_TRUE(SetFileAttributesA(At("Fog\\map.dds").c_str(), FILE_ATTRIBUTE_NORMAL));
    // FILE_ATTRIBUTE_NORMAL stands for the absence of other bits, so setting it also takes
    // READONLY away again.
    EXPECT_EQ(AttributesOf("Fog\\map.dds"), FILE_ATTRIBUTE_NORMAL) << "no bit left";
    ASSERT_TRUE(SetFileAttributesA(At("Fog\\map.dds").c_str(), FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(AttributesOf("Fog\\map.dds"), FILE_ATTRIBUTE_ARCHIVE);

    // A test clears the archive bit and hides a folder; the search shows the same.
    plat::testing::OverrideFileAttributes(At("FOG/Map.dds").c_str(), 0, FILE_ATTRIBUTE_ARCHIVE);
    plat::testing::OverrideFileAttributes(At("Fog").c_str(), FILE_ATTRIBUTE_HIDDEN, 0);
    // The first mask is added to the attributes and the second removed: ARCHIVE without ARCHIVE is
    // 0, which is reported as NORMAL. The folder gains HIDDEN beside DIRECTORY.
    EXPECT_EQ(AttributesOf("Fog\\map.dds"), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(AttributesOf("Fog"), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN);
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA(At("fog\\map.*").c_str(), &entry);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    EXPECT_EQ(entry.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
    FindClose(find);

    // A file copied carries the attributes it was given; one deleted and made again has
    // its own. The tests' override belongs to the path and stays.
    ASSERT_TRUE(SetFileAttributesA(At("Fog\\.cache").c_str(), FILE_ATTRIBUTE_SYSTEM));
    ASSERT_TRUE(CopyFileA(At("Fog\\.cache").c_str(), At("Fog\\copy").c_str(), TRUE));
    EXPECT_EQ(AttributesOf("Fog\\copy"), FILE_ATTRIBUTE_SYSTEM);
    ASSERT_TRUE(DeleteFileA(At("Fog\\copy").c_str()));
    m_folder.Write("Fog/copy", "again");
    // The SYSTEM attribute went with the deleted file; if it were kept by path alone, it would
    // reappear here.
    EXPECT_EQ(AttributesOf("Fog\\copy"), FILE_ATTRIBUTE_ARCHIVE);

    plat::testing::ResetFileSteering();
    // The reset drops the override, so the file shows ARCHIVE again, the value last set on it.
    EXPECT_EQ(AttributesOf("Fog\\map.dds"), FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(AttributesOf("Fog"), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_FALSE(SetFileAttributesA(At("Fog\\none").c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

} // namespace
