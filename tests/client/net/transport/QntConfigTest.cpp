#include "client/net/transport/qnt_config.h"

#include "client/net/transport/transport_error.h"
#include "tests/client/net/transport/QntLogLines.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qnt_config_test_cases {

struct Entry
{
    int line;
    std::string key;
    std::string value;
    bool operator==(const Entry&) const = default;
};

std::vector<Entry> g_entries;
int g_stopAt = 0;

int CollectEntry(const char*, int line, const char* key, const char* value)
{
    g_entries.push_back({line, key, value});
    return line == g_stopAt ? -99 : 0;
}

int CollectLine(const char*, int line, const char* text)
{
    g_entries.push_back({line, text, ""});
    return line == g_stopAt ? -99 : 0;
}

class QntConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_entries.clear();
        g_stopAt = 0;
    }

    talveri::test::ScratchFolder m_folder;
};

TEST_F(QntConfigTest, KeysAndValuesLineByLine)
{
    m_folder.Write("server.cfg", "# comment=ignored\n"
                                 "host=127.0.0.1\r\n"
                                 "x\n"
                                 "\n"
                                 "url=a=b\n"
                                 "flag\n"
                                 "empty=\n"
                                 "last=no line end");
    ASSERT_EQ(qnt_read_config_file((m_folder / "server.cfg").c_str(), CollectEntry), QNT_OK);
    const std::vector<Entry> expected = {
        {2, "host", "127.0.0.1"},                             // CR LF removed
        {5, "url", "a=b"},                                    // the first "=" divides
        {6, "flag", ""},                                      // no "=": all of it is the key
        {7, "empty", ""},         {8, "last", "no line end"}, // the last line needs no line end
    };
    EXPECT_EQ(g_entries, expected);
}

TEST_F(QntConfigTest, OverlongLinesAreSkippedOrCutAndCountOnce)
{
    std::string longValue(40000, 'v');
    m_folder.Write("long.cfg", "a=" + longValue + "\nb=2\n" + std::string(QNT_MAX_LINE, 'k') + "\nc=3\n");
    qnt_test::QntLogLines log;
    ASSERT_EQ(qnt_read_config_file((m_folder / "long.cfg").c_str(), CollectEntry), QNT_OK);
    EXPECT_NE(log.Take().find("long.cfg:1: line longer than 32768 characters, skipped"), std::string::npos);
    // A setting longer than the limit is skipped; the rest of it does not become a line of its own.
    ASSERT_EQ(g_entries.size(), 3u);
    EXPECT_EQ(g_entries[0], (Entry{2, "b", "2"}));
    // A line of exactly the limit is whole.
    EXPECT_EQ(g_entries[1].line, 3);
    EXPECT_EQ(g_entries[1].key.size(), static_cast<size_t>(QNT_MAX_LINE));
    EXPECT_EQ(g_entries[2], (Entry{4, "c", "3"}));

    g_entries.clear();
    ASSERT_EQ(qnt_read_lines((m_folder / "long.cfg").c_str(), CollectLine), QNT_OK);
    ASSERT_EQ(g_entries.size(), 4u);
    EXPECT_EQ(g_entries[0].key.size(), static_cast<size_t>(QNT_MAX_LINE));
    EXPECT_EQ(g_entries[3], (Entry{4, "c=3", ""}));
}

TEST_F(QntConfigTest, ReadingEndsAtANegativeResultOrAMissingFile)
{
    m_folder.Write("lines.txt", "one\n\ntwo\nthree\n");
    // Empty lines are skipped but counted.
    ASSERT_EQ(qnt_read_lines((m_folder / "lines.txt").c_str(), CollectLine), QNT_OK);
    EXPECT_EQ(g_entries, (std::vector<Entry>{{1, "one", ""}, {3, "two", ""}, {4, "three", ""}}));

    g_entries.clear();
    g_stopAt = 3;
    EXPECT_EQ(qnt_read_lines((m_folder / "lines.txt").c_str(), CollectLine), -99);
    EXPECT_EQ(g_entries.size(), 2u);
    EXPECT_EQ(qnt_read_config_file((m_folder / "lines.txt").c_str(), CollectEntry), -99);
    EXPECT_EQ(qnt_get_last_error(), -99);

    EXPECT_EQ(qnt_read_config_file((m_folder / "missing.cfg").c_str(), CollectEntry), QNT_E_FILE_ACCESS);
    EXPECT_EQ(qnt_read_lines((m_folder / "missing.txt").c_str(), CollectLine), QNT_E_FILE_ACCESS);
    EXPECT_EQ(qnt_get_last_error(), QNT_E_FILE_ACCESS);
}

} // namespace qnt_config_test_cases
