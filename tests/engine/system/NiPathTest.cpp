/*
 * Checks the path helpers against tables of inputs and exact results: cleaning up separators in
 * place, splitting a path into drive, directory, name and extension, and packing a dotted version
 * text into one number. Each row carries a phrase that a failed check prints, so the row at fault
 * can be told from the log. Splitting is also tried on one reused object, because a failed split
 * has to clear what an earlier one stored.
 */
#include "engine/system/NiPath.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace nipath_test {

TEST(NiPathTest, NormalizePathTurnsAndCollapsesSeparators)
{
    struct Case
    {
        const char* pcIn;
        const char* pcOut;
        const char* pcWhat;
    };
    const Case akCases[] = {
        {"Data/Model/a.nif", "Data\\Model\\a.nif", "forward slashes become backslashes"},
        {"Data//Model\\\\\\a.nif", "Data\\Model\\a.nif", "runs of either separator collapse to one"},
        {"\\\\server\\share\\x", "\\\\server\\share\\x", "a leading double backslash survives"},
        {"//server/share", "\\\\server\\share", "a leading double slash survives as a double backslash"},
        {"\\\\\\\\server", "\\\\server", "only the first two survive at the start"},
        {"a\\\\b", "a\\b", "a double backslash at index 1 and 2 collapses (index 2 is outside the exemption)"},
        {"dir/", "dir\\", "a trailing separator stays"},
        {"/", "\\", "a lone separator"},
        {"", "", "the empty path"},
        {"no-separators.txt", "no-separators.txt", "nothing to change"},
    };
    for (const Case& kCase : akCases) {
        // NiNormalizePath rewrites its argument, so each literal is first copied into a writable
        // buffer. A new row has to stay under 64 characters, or snprintf cuts it short before the
        // call.
        char acPath[64];
        std::snprintf(acPath, sizeof(acPath), "%s", kCase.pcIn);
        NiNormalizePath(acPath);
        EXPECT_STREQ(acPath, kCase.pcOut) << kCase.pcWhat;
    }
    // Null has no result to compare; the test passes when the call simply returns.
    NiNormalizePath(nullptr);
}

TEST(NiPathTest, SplitTakesDriveDirectoryNameAndExtension)
{
    struct Case
    {
        const char* pcPath;
        const char* pcDrive;
        const char* pcDirectory;
        const char* pcName;
        const char* pcExtension;
        const char* pcWhat;
    };
    const Case akCases[] = {
        {"C:\\Data\\Tex\\stone.DDS", "C:", "\\Data\\Tex\\", "stone", ".DDS", "every part"},
        {"Data/Tex/stone.tga", "", "Data/Tex/", "stone", ".tga", "either separator ends the directory"},
        {"stone.tar.gz", "", "", "stone.tar", ".gz", "the extension starts at the last dot"},
        {"Data.v2\\stone", "", "Data.v2\\", "stone", "", "a dot in the directory is no extension"},
        {"C:stone.bmp", "C:", "", "stone", ".bmp", "a drive without a directory"},
        {"Data\\", "", "Data\\", "", "", "a directory only"},
        {".hidden", "", "", "", ".hidden", "a name that is all extension"},
        {"", "", "", "", "", "the empty path"},
    };
    for (const Case& kCase : akCases) {
        // A new object for each row, so an empty part expected here cannot be hidden by text left
        // from the row before.
        NiPathName kName;
        EXPECT_TRUE(kName.Split(kCase.pcPath)) << kCase.pcWhat;
        EXPECT_STREQ(kName.GetDrive(), kCase.pcDrive) << kCase.pcWhat;
        EXPECT_STREQ(kName.GetDirectory(), kCase.pcDirectory) << kCase.pcWhat;
        EXPECT_STREQ(kName.GetName(), kCase.pcName) << kCase.pcWhat;
        EXPECT_STREQ(kName.GetExtension(), kCase.pcExtension) << kCase.pcWhat;
    }
}

TEST(NiPathTest, SplitRefusesWhatDoesNotFitAndClearsOldParts)
{
    NiPathName kName;
    ASSERT_TRUE(kName.Split("C:\\old\\name.ext"));

    // The longest path that fits keeps all of its directory.
    std::string kLongest = std::string(MAX_PATH - 1 - 6, 'd') + "\\a.bin";
    ASSERT_EQ(kLongest.size(), static_cast<size_t>(MAX_PATH - 1));
    ASSERT_TRUE(kName.Split(kLongest.c_str()));
    // Dropping the last five characters, "a.bin", leaves the directory with its closing backslash.
    EXPECT_EQ(std::string(kName.GetDirectory()), kLongest.substr(0, kLongest.size() - 5));
    EXPECT_STREQ(kName.GetName(), "a");

    // One character more, or null, fails and leaves no part of the earlier split behind.
    std::string kTooLong = kLongest + "x";
    EXPECT_FALSE(kName.Split(kTooLong.c_str()));
    EXPECT_STREQ(kName.GetDirectory(), "");
    EXPECT_STREQ(kName.GetName(), "");
    // The failed split above emptied the object, so it is filled again; otherwise the null case
    // would find the parts empty whatever it did.
    ASSERT_TRUE(kName.Split("C:\\old\\name.ext"));
    EXPECT_FALSE(kName.Split(nullptr));
    EXPECT_STREQ(kName.GetDrive(), "");
    EXPECT_STREQ(kName.GetExtension(), "");
}

TEST(NiPathTest, ParseVersionStringPacksFourParts)
{
    struct Case
    {
        const char* pcText;
        unsigned int uiVersion;
        const char* pcWhat;
    };
    // The parts go to bits 24, 16, 8 and 0. In "1.256" the 256 shifted by 16 is 0x01000000, the
    // same bit the leading 1 sets, so OR leaves 0x01000000 where adding would give 0x02000000. In
    // the row cut at 15 characters the last part is 444444444, or 0x1A7DAF1C, and OR with
    // 0x01020300 gives 0x1B7FAF1C.
    const Case akCases[] = {
        {"2.1.0.0", 0x02010000u, "the documented example"},
        {"20.1.0.3", 0x14010003u, "every part in its own byte"},
        {"2.1", 0x02010000u, "missing parts count 0"},
        {"10.0.1.2b", 0x0A000102u, "a trailing letter is ignored by atoi"},
        {"1.2.3.4.5", 0x01020304u, "parts after the fourth are ignored"},
        {"1..2", 0x01000200u, "an empty part counts 0 and keeps its place"},
        {"1.256", 0x01000000u, "a part past 255 spills into the byte above (OR, not add)"},
        {"1.2.3.4444444444444", 0x1B7FAF1Cu, "only 15 characters are read: the last part is 444444444"},
        {"", 0u, "the empty text"},
        {"abc", 0u, "no digits"},
    };
    for (const Case& kCase : akCases)
        EXPECT_EQ(NiParseVersionString(kCase.pcText), kCase.uiVersion) << kCase.pcWhat;
    EXPECT_EQ(NiParseVersionString(nullptr), 0u);
}

} // namespace nipath_test
