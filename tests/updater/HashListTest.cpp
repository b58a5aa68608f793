// The hash list's line grammar, its sets and their order, hostile lists, and the
// verification cache file.

#include "updater/HashList.h"

#include "updater/UpdaterLog.h"
#include "updater/UpdaterSettings.h"
#include "updater/VerifyCache.h"

#include "tests/updater/UpdaterFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace hashlist_test {
namespace {

using updater_test::ReadWholeFile;

std::vector<std::string> Paths(const FileEntrySet& kSet)
{
    std::vector<std::string> kPaths;
    for (const FileEntry& kEntry : kSet)
        kPaths.push_back(kEntry.m_kPath);
    return kPaths;
}

bool Parse(const std::string& kText)
{
    return ParseHashList(kText.data(), kText.size());
}

class HashListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetUpdaterSettings();
        GetVerifyCache().clear();
        std::remove(VERIFY_CACHE_FILE);
        std::remove(UPDATER_LOG_FILE);
    }
    void TearDown() override
    {
        GetVerifyCache().clear();
        std::remove(VERIFY_CACHE_FILE);
        std::remove(UPDATER_LOG_FILE);
    }
};

TEST_F(HashListTest, LineGrammar)
{
    struct Case
    {
        const char* pcLine;
        const char* pcPath; // null: no FILE entry
        bool bCompressed;
        const char* apcValues[4];
    } akCases[] = {
        // a compressed payload: the path is cut at ".compressed"
        {"FILE : data\\a.bin.compressed, D1, 120, D2, 300", "data\\a.bin", true, {"D1", "120", "D2", "300"}},
        // a blank before the comma stays in the path; field five stops at a blank
        {"FILE : b.bin , D1, 1, D2, 3 trailing", "b.bin ", false, {"D1", "1", "D2", "3"}},
        // CR LF line ends
        {"FILE : c.bin, D1, 1, D2, 3\r", "c.bin", false, {"D1", "1", "D2", "3"}},
        // fewer fields: the missing ones are empty
        {"  FILE:x", nullptr, false, {}},
        {"FILE : d.bin, D1", "d.bin", false, {"D1", "", "", ""}},
        // the type runs on to the next white space
        {"FILE: e.bin, D1, 1, D2, 3", nullptr, false, {}},
        // types compare with case
        {"file : f.bin, D1, 1, D2, 3", nullptr, false, {}},
        // a field exactly as long as its width is taken whole (a SHA-1 digest)
        {"FILE : g.bin, 0123456789012345678901234567890123456789, 1, D2, 3",
         "g.bin",
         false,
         {"0123456789012345678901234567890123456789", "1", "D2", "3"}},
        // one character more skips the line, never cuts it
        {"FILE : h.bin, 01234567890123456789012345678901234567890, 1, D2, 3", nullptr, false, {}},
        {"FILE : i.bin, D1, 12345678901234567890123456789012, D2, 3", nullptr, false, {}},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcLine);
        ASSERT_TRUE(Parse(kCase.pcLine));
        if (!kCase.pcPath) {
            EXPECT_TRUE(GetUpdateFileSet().empty());
            continue;
        }
        ASSERT_EQ(1u, GetUpdateFileSet().size());
        const FileEntry& kEntry = *GetUpdateFileSet().begin();
        EXPECT_EQ(kCase.pcPath, kEntry.m_kPath);
        EXPECT_EQ(kCase.bCompressed, kEntry.m_bCompressed);
        EXPECT_EQ(kCase.apcValues[0], kEntry.m_kPayloadDigest);
        EXPECT_EQ(kCase.apcValues[1], kEntry.m_kPayloadSize);
        EXPECT_EQ(kCase.apcValues[2], kEntry.m_kFileDigest);
        EXPECT_EQ(kCase.apcValues[3], kEntry.m_kFileSize);
    }
    // a path of 259 characters is taken, one of 260 is not
    EXPECT_TRUE(Parse("FILE : " + std::string(259, 'p') + ", D, 1, D, 1"));
    EXPECT_EQ(1u, GetUpdateFileSet().size());
    EXPECT_TRUE(Parse("FILE : " + std::string(260, 'p') + ", D, 1, D, 1"));
    EXPECT_TRUE(GetUpdateFileSet().empty());
    EXPECT_NE(std::string::npos, ReadWholeFile(UPDATER_LOG_FILE).find("line with a field over its width skipped"));
}

TEST_F(HashListTest, SetsTheirOrderAndTheExeLine)
{
    ASSERT_TRUE(Parse("FILE : Data\\long\\name.bin, A, 1, A, 1\n"
                      "FILE : zz.bin, first, 1, A, 1\n"
                      "FILE : TalveriUpdate.exe, A, 1, A, 1\n"
                      "FILE : aa.bin, A, 1, A, 1\n"
                      "FILE : zz.bin, second, 1, A, 1\n"
                      "FILE : TalveriUpdate.dat, A, 1, A, 1\n"
                      "DEL : old\\folder, R\n"
                      "DEL : *.log, F\n"
                      "EXE : Other.exe\n"
                      "NOTE : ignored\n"));
    // the updater's own files first, then shorter paths, then byte order; the first of a path wins
    EXPECT_EQ((std::vector<std::string>{"TalveriUpdate.dat", "TalveriUpdate.exe", "aa.bin", "zz.bin",
                                        "Data\\long\\name.bin"}),
              Paths(GetUpdateFileSet()));
    for (const FileEntry& kEntry : GetUpdateFileSet()) {
        if (kEntry.m_kPath == "zz.bin") {
            EXPECT_EQ("first", kEntry.m_kPayloadDigest);
        }
    }
    EXPECT_EQ((std::vector<std::string>{"*.log", "old\\folder"}), Paths(GetDeleteFileSet()));
    EXPECT_EQ("R", GetDeleteFileSet().rbegin()->m_kPayloadDigest);
    EXPECT_EQ("Other.exe", GetUpdaterSettings().m_kClientProgram);

    // a new list empties both sets
    ASSERT_TRUE(Parse("FILE : only.bin, A, 1, A, 1\n"));
    EXPECT_EQ(std::vector<std::string>{"only.bin"}, Paths(GetUpdateFileSet()));
    EXPECT_TRUE(GetDeleteFileSet().empty());
}

TEST_F(HashListTest, HostileList)
{
    const std::string kList = std::string("FILE : ..\\outside.bin, A, 1, A, 1\n"
                                          "FILE : data\\..\\..\\up.bin, A, 1, A, 1\n"
                                          "FILE : \\root.bin, A, 1, A, 1\n"
                                          "FILE : /etc/passwd, A, 1, A, 1\n"
                                          "FILE : C:\\Windows\\x.dll, A, 1, A, 1\n"
                                          "DEL : .., R\n"
                                          "DEL : /tmp, R\n"
                                          "EXE : ..\\evil.exe\n"
                                          "EXE : C:\\evil.exe\n"
                                          "FILE : data\\..x\\fine.bin, A, 1, A, 1\n"
                                          "FILE : kept.bin, A, 1, A, 1\n") +
                              std::string(1, '\0') + "FILE : hidden.bin, A, 1, A, 1\n";
    ASSERT_TRUE(Parse(kList));
    // ".." as a part of a name is no parent folder; the text ends at the zero byte
    EXPECT_EQ((std::vector<std::string>{"kept.bin", "data\\..x\\fine.bin"}), Paths(GetUpdateFileSet()));
    EXPECT_TRUE(GetDeleteFileSet().empty());
    EXPECT_EQ("TalveriClient.exe", GetUpdaterSettings().m_kClientProgram);
    EXPECT_NE(std::string::npos,
              ReadWholeFile(UPDATER_LOG_FILE).find("program name [..\\evil.exe] outside the game folder"));

    // a line over 511 characters makes the whole list unreadable
    EXPECT_TRUE(Parse("FILE : a.bin, A, 1, A, 1\n" + std::string(511, ' ') + "\n"));
    EXPECT_FALSE(Parse("FILE : a.bin, A, 1, A, 1\n" + std::string(512, ' ') + "\nFILE : b.bin, A, 1, A, 1\n"));
    EXPECT_TRUE(GetUpdateFileSet().empty());
}

TEST_F(HashListTest, GameFolderPaths)
{
    struct Case
    {
        const char* pcPath;
        bool bInside;
    } akCases[] = {
        {"a.bin", true},  {"data\\a.bin", true}, {"data/a.bin", true}, {"a..b", true}, {"", false},    {"..", false},
        {"a\\..", false}, {"a/../b", false},     {"\\a", false},       {"/a", false},  {"c:a", false}, {"Z:\\a", false},
    };
    for (const Case& kCase : akCases)
        EXPECT_EQ(kCase.bInside, IsGameFolderPath(kCase.pcPath)) << kCase.pcPath;
}

FileEntry Entry(const char* pcPath, const char* pcDigest, bool bCompressed = false)
{
    FileEntry kEntry;
    kEntry.m_kPath = pcPath;
    kEntry.m_kPayloadDigest = pcDigest;
    kEntry.m_kPayloadSize = "10";
    kEntry.m_kFileDigest = "F";
    kEntry.m_kFileSize = "20";
    kEntry.m_bCompressed = bCompressed;
    return kEntry;
}

TEST_F(HashListTest, VerifyCacheRoundTrip)
{
    // an empty cache leaves the file alone
    {
        std::ofstream(VERIFY_CACHE_FILE) << "keep\n";
    }
    SaveVerifyCache();
    EXPECT_EQ("keep\n", ReadWholeFile(VERIFY_CACHE_FILE));

    RememberVerifiedEntry(Entry("b.bin", "B", true));
    RememberVerifiedEntry(Entry("a.bin", "A"));
    RememberVerifiedEntry(Entry("a.bin", "A2")); // new values replace the old
    EXPECT_TRUE(IsEntryCached(Entry("a.bin", "A2")));
    EXPECT_FALSE(IsEntryCached(Entry("a.bin", "A")));
    EXPECT_FALSE(IsEntryCached(Entry("b.bin", "B", false))); // the flag counts
    SaveVerifyCache();
    EXPECT_TRUE(GetVerifyCache().empty());
    EXPECT_EQ("a.bin A2 10 F 20 0\r\nb.bin B 10 F 20 1\r\n", ReadWholeFile(VERIFY_CACHE_FILE));

    LoadVerifyCache();
    EXPECT_TRUE(IsEntryCached(Entry("a.bin", "A2")));
    EXPECT_TRUE(IsEntryCached(Entry("b.bin", "B", true)));
}

TEST_F(HashListTest, VerifyCacheLines)
{
    const std::string kDigest63(63, 'd');
    std::ofstream(VERIFY_CACHE_FILE, std::ios::binary)
        << "\r\n"                                                // yields nothing
        << "a.bin A 10 F 20 0\r\n"                               //
        << "a.bin X 10 F 20 0\r\n"                               // the first line of a path wins
        << "with blank.bin A 10 F 20 0\r\n"                      // shifted fields
        << "c.bin " << kDigest63 << " 10 F 20 7\r\n"             // 63 is the width; any non-zero flag
        << "d.bin " << kDigest63 << "d 10 F 20 0\r\n"            // over the width: skipped
        << "e.bin A 10 F 20 0 " << std::string(282, 'z') << "\n" // 300 characters: reading ends
        << "f.bin A 10 F 20 0\n";
    LoadVerifyCache();
    EXPECT_TRUE(IsEntryCached(Entry("a.bin", "A")));
    EXPECT_EQ(1u, GetVerifyCache().count("with"));
    FileEntry kLong = Entry("c.bin", "");
    kLong.m_kPayloadDigest = kDigest63;
    kLong.m_bCompressed = true;
    EXPECT_TRUE(IsEntryCached(kLong));
    EXPECT_EQ(0u, GetVerifyCache().count("d.bin"));
    EXPECT_EQ(0u, GetVerifyCache().count("e.bin"));
    EXPECT_EQ(0u, GetVerifyCache().count("f.bin"));
    EXPECT_EQ(3u, GetVerifyCache().size());
}

// A line holds at most 255 characters: the writer leaves out, with a log line, an entry whose
// line would be longer, and the reader stops at such a line, so the entries after it are digested
// again rather than trusted.
TEST_F(HashListTest, VerifyCacheLinesAtTheLimit)
{
    // Four values at their widths (63, 31, 63, 31), five blanks and the flag: 194 characters.
    auto Widest = [](size_t stPath, char cPath) {
        FileEntry kEntry =
            Entry(std::string(stPath, cPath).c_str(), std::string(FILE_ENTRY_CACHE_DIGEST_MAX, 'd').c_str(), true);
        kEntry.m_kPayloadSize = std::string(FILE_ENTRY_SIZE_MAX, '1');
        kEntry.m_kFileDigest = std::string(FILE_ENTRY_CACHE_DIGEST_MAX, 'f');
        kEntry.m_kFileSize = std::string(FILE_ENTRY_SIZE_MAX, '2');
        return kEntry;
    };
    const FileEntry kLongest = Widest(61, 'p'); // 255 characters
    const FileEntry kTooLong = Widest(62, 'q'); // 256
    FileEntry kPastWidth = Entry("r.bin", "A");
    kPastWidth.m_kFileSize = std::string(FILE_ENTRY_SIZE_MAX + 1, '3');
    RememberVerifiedEntry(kLongest);
    RememberVerifiedEntry(kTooLong);
    RememberVerifiedEntry(kPastWidth);
    RememberVerifiedEntry(Entry("z.bin", "Z"));
    SaveVerifyCache();
    const std::string kFile = ReadWholeFile(VERIFY_CACHE_FILE);
    EXPECT_EQ(255u, kFile.find("\r\n"));
    EXPECT_EQ(std::string::npos, kFile.find("qqq"));
    EXPECT_EQ(std::string::npos, kFile.find("r.bin"));
    const std::string kLog = ReadWholeFile(UPDATER_LOG_FILE);
    EXPECT_NE(std::string::npos, kLog.find("entry of " + kTooLong.m_kPath + " not written"));
    EXPECT_NE(std::string::npos, kLog.find("field over its width not written"));

    LoadVerifyCache();
    EXPECT_TRUE(IsEntryCached(kLongest));
    EXPECT_TRUE(IsEntryCached(Entry("z.bin", "Z")));
    EXPECT_EQ(2u, GetVerifyCache().size());

    // A line of 255 characters is read; one of 256, or one of 300, ends the reading.
    for (size_t stPath : {61u, 62u, 106u}) {
        GetVerifyCache().clear();
        std::ofstream(VERIFY_CACHE_FILE, std::ios::binary)
            << "a.bin A 10 F 20 0\r\n"
            << std::string(stPath, 'p') << ' ' << std::string(FILE_ENTRY_CACHE_DIGEST_MAX, 'd') << ' '
            << std::string(FILE_ENTRY_SIZE_MAX, '1') << ' ' << std::string(FILE_ENTRY_CACHE_DIGEST_MAX, 'f') << ' '
            << std::string(FILE_ENTRY_SIZE_MAX, '2') << " 1\r\n"
            << "z.bin Z 10 F 20 0\r\n";
        LoadVerifyCache();
        EXPECT_EQ(stPath == 61u ? 3u : 1u, GetVerifyCache().size()) << stPath;
        EXPECT_EQ(stPath == 61u, IsEntryCached(Entry("z.bin", "Z"))) << stPath;
    }
}

} // namespace
} // namespace hashlist_test
