/*
 * Runs the Win32 find functions against a scratch folder that the fixture fills anew for each
 * test. One test sends a table of patterns through FindAll and compares the whole ordered list of
 * names. The other walks a search by hand to check attributes, the state after the last entry and
 * the open handle count, then uses FindAll again for searches that fail at once.
 */
#include "win32/files.h"

#include "platform/testing/base.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using talveri::test::ScratchFolder;

// Every name a search gives, in order; the last error after the last one.
std::vector<std::string> FindAll(const std::string& pattern, DWORD& endError)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA(pattern.c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) {
        // No handle exists on this path, so there is nothing to close; the caller sees an empty
        // list plus this code.
        endError = GetLastError();
        return names;
    }
    // FindFirstFileA has already filled the first entry, so it is stored before FindNextFileA
    // overwrites it.
    do {
        names.push_back(entry.cFileName);
    } while (FindNextFileA(find, &entry));
    // Read before FindClose, which could replace the code that ended the loop.
    endError = GetLastError();
    FindClose(find);
    return names;
}

class FindHandleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"Alpha.TXT", "beta.txt", "gamma.dat", "README", "x1.bin", "x22.bin", ".hidden"})
            m_folder.Write(std::string("Shaders/") + name, "data");
        // Creates the folder Sub as well; a search is not recursive, so inner.txt must not turn up
        // in any list.
        m_folder.Write("Shaders/Sub/inner.txt", "");
    }

    // The folder is written as "Shaders" but asked for as "shaders", so searches built here also
    // depend on the path lookup ignoring case.
    std::string In(const char* pattern) const { return m_folder.Path() + "\\shaders\\" + pattern; }

    ScratchFolder m_folder;
};

TEST_F(FindHandleTest, WildcardsMatchIgnoringCase)
{
    using Names = std::vector<std::string>;
    // Plain byte order would put README before beta.txt; this list fails such a sort.
    const Names everything = {".",         "..",     ".hidden", "Alpha.TXT", "beta.txt",
                              "gamma.dat", "README", "Sub",     "x1.bin",    "x22.bin"};
    struct Case
    {
        const char* pattern;
        Names names;
        const char* what;
    } cases[] = {
        {"*", everything, "every entry, \".\" and \"..\" first, then by name ignoring case"},
        {"*.*", everything, "\"*.*\" also matches names without a dot"},
        {"*.txt", {"Alpha.TXT", "beta.txt"}, "extensions ignoring case"},
        {"X?.BIN", {"x1.bin"}, "'?' is exactly one character"},
        {"x*.bin", {"x1.bin", "x22.bin"}, "'*' is any run"},
        {"??.*", {"..", "x1.bin"}, "a trailing \".*\" may match nothing"},
        {"readme", {"README"}, "a plain name found ignoring case"},
        {"sub", {"Sub"}, "a folder is an entry too"},
        {"*a*a*", {"Alpha.TXT", "gamma.dat"}, "several stars back-track"},
    };
    for (const Case& c : cases) {
        DWORD endError = 0;
        EXPECT_EQ(FindAll(In(c.pattern), endError), c.names) << c.what;
        EXPECT_EQ(endError, static_cast<DWORD>(ERROR_NO_MORE_FILES)) << c.what;
    }
}

TEST_F(FindHandleTest, EntriesCarryTheirAttributesAndFailuresTheirCodes)
{
    // Taken before the search opens, so the later comparison shows that FindClose gave its handle
    // back.
    size_t handles = plat::testing::OpenHandleCount();
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA(In("*").c_str(), &entry);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    int seen = 0;
    do {
        std::string name = entry.cFileName;
        bool folder = entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        EXPECT_EQ(folder, name == "." || name == ".." || name == "Sub") << name;
        EXPECT_EQ((entry.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0, name == ".hidden") << name;
        EXPECT_EQ((entry.dwFileAttributes & FILE_ATTRIBUTE_ARCHIVE) != 0, !folder) << name;
        if (name == "gamma.dat") {
            EXPECT_EQ(entry.nFileSizeLow, 4u);
        }
        ++seen;
    } while (FindNextFileA(find, &entry));
    // Seven files, Sub, "." and ".." make ten.
    EXPECT_EQ(seen, 10);
    EXPECT_FALSE(FindNextFileA(find, &entry)) << "stays at the end";
    EXPECT_TRUE(FindClose(find));
    EXPECT_EQ(plat::testing::OpenHandleCount(), handles);
    EXPECT_FALSE(FindClose(find));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    struct Case
    {
        std::string pattern;
        DWORD error;
        const char* what;
    } failures[] = {
        {In("*.none"), ERROR_FILE_NOT_FOUND, "nothing matches"},
        {m_folder.Path() + "\\missing\\*", ERROR_PATH_NOT_FOUND, "the folder is missing"},
        {In(""), ERROR_FILE_NOT_FOUND, "no name part"},
    };
    for (const Case& c : failures) {
        DWORD error = 0;
        EXPECT_TRUE(FindAll(c.pattern, error).empty()) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

} // namespace
