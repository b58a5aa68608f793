/*
 * Checks which lines the log writes for each verbose mode and what the error sink is given, with
 * the sink collecting mode and text in g_sunk. The written side is read from captured standard
 * error, so these tests count on no log folder being set.
 */
#include "client/net/transport/qnt_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qnt_log_test_cases {

std::vector<std::pair<int, std::string>> g_sunk;

void Sink(int mode, const char* line)
{
    g_sunk.emplace_back(mode, line);
}

class QntLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_sunk.clear();
        qnt_set_error_sink(Sink);
    }
    void TearDown() override
    {
        qnt_set_error_sink(nullptr);
        qnt_set_verbose_mode(0);
    }

    // What reaches the log output (the standard error stream) while both kinds are written.
    static std::string Written()
    {
        ::testing::internal::CaptureStderr();
        // One line of each kind; the sink gets the first one only.
        qnt_log("Fatal:1000 error %d\n", 1);
        qnt_log_verbose("Note:10000 verbose %d\n", 2);
        return ::testing::internal::GetCapturedStderr();
    }
};

TEST_F(QntLogTest, VerboseModeChoosesTheLinesWritten)
{
    struct Case
    {
        int mode;
        std::string written;
    };
    const Case cases[] = {
        {-1, ""},                                          // nothing is written
        {0, "Fatal:1000 error 1\n"},                       // error lines only
        {1, "Fatal:1000 error 1\nNote:10000 verbose 2\n"}, // both
    };
    for (const Case& c : cases) {
        g_sunk.clear();
        qnt_set_verbose_mode(c.mode);
        EXPECT_EQ(Written(), c.written) << c.mode;
        // The sink receives every error line, with the mode, also when nothing is written.
        ASSERT_EQ(g_sunk.size(), 1u);
        EXPECT_EQ(g_sunk[0], std::make_pair(c.mode, std::string("Fatal:1000 error 1\n")));
    }
}

TEST_F(QntLogTest, BadVerboseModeIsLoggedAndIgnored)
{
    // Starts from 1, not the default 0, so that ignoring the bad value can be told from a reset.
    qnt_set_verbose_mode(1);
    qnt_set_verbose_mode(2);
    EXPECT_EQ(qnt_get_verbose_mode(), 1);
    // The complaint is an error line, so it arrives at the sink.
    ASSERT_EQ(g_sunk.size(), 1u);
    EXPECT_EQ(g_sunk[0].second, "qnt_set_verbose_mode: bad verbose mode: 2\n");
}

TEST_F(QntLogTest, LinesAreCutTo1023Characters)
{
    // Keeps the long line off standard error while the sink still receives it.
    qnt_set_verbose_mode(-1);
    qnt_log("%s", std::string(3000, 'x').c_str());
    ASSERT_EQ(g_sunk.size(), 1u);
    EXPECT_EQ(g_sunk[0].second, std::string(1023, 'x'));
}

} // namespace qnt_log_test_cases
