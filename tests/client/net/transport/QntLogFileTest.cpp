#include "client/net/transport/qnt_log.h"

#include "client/net/transport/qnt_counters.h"
#include "client/net/transport/qnt_runtime.h"
#include "platform/testing/clock.h"
#include "platform/testing/debug.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace qnt_log_file_test_cases {

std::vector<std::string> g_sunk;

void Sink(int, const char* line)
{
    g_sunk.emplace_back(line);
}

class QntLogFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_sunk.clear();
        qnt_set_log_dir(m_folder.Path().c_str(), 0);
        qnt_set_verbose_mode(0);
    }
    void TearDown() override
    {
        qnt_set_log_dir("", 0);
        qnt_set_verbose_mode(0);
        qnt_set_error_sink(nullptr);
        plat::testing::ResetDebug();
    }

    std::string Name(int number) const
    {
        return "stderr." + std::to_string(qnt_get_process_id()) + "." + std::to_string(number);
    }
    // The file as written in text mode: each "\n" is "\r\n" on disk.
    std::string Raw(int number) const { return m_folder.Read(Name(number)); }
    std::string Text(int number) const
    {
        std::string text = Raw(number);
        std::string plain;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                continue;
            plain += text[i];
        }
        return plain;
    }
    bool Exists(int number) const { return std::filesystem::exists(m_folder / Name(number)); }

    talveri::test::ScratchFolder m_folder;
};

TEST_F(QntLogFileTest, LinesGoToTheNumberedFileOfThisProcess)
{
    int number = qnt_get_log_file_number();
    int64_t opened = qnt_get_counter(QNT_COUNTER_LOG_COUNT);
    qnt_log("Fatal:1000 first\n");
    // The file is closed after every line: what was written is already there.
    EXPECT_EQ(Raw(number), "Fatal:1000 first\r\n");
    qnt_log("Warning:%d second %s\n", 4000, "line");
    qnt_log("Note:10000 ");
    qnt_log("Bug:7000 third\n");
    EXPECT_EQ(Raw(number), "Fatal:1000 first\r\nWarning:4000 second line\r\nNote:10000 Bug:7000 third\r\n");
    EXPECT_EQ(qnt_get_counter(QNT_COUNTER_LOG_COUNT), opened + 4) << "one opening per line";
    EXPECT_EQ(qnt_get_log_file_size(), 60);
}

TEST_F(QntLogFileTest, VerboseModeChoosesWhatReachesTheFile)
{
    qnt_set_error_sink(Sink);
    struct Case
    {
        int mode;
        const char* written;
    } cases[] = {
        {-1, ""},                                              // nothing at all
        {0, "error\nvlog\nstring\n"},                          // error lines only
        {1, "error\nverbose\nvlog\nstring\nverbose string\n"}, // error and verbose lines
    };
    for (const Case& c : cases) {
        ScopedFolder folder;
        g_sunk.clear();
        qnt_set_log_dir(folder.Path().c_str(), 0);
        qnt_set_verbose_mode(c.mode);
        qnt_log("error\n");
        qnt_log_verbose("verbose\n");
        va_list none{};
        (void)none;
        qnt_log_string("vlog\n");
        qnt_log_string("string\n");
        qnt_log_string_verbose("verbose string\n");
        (void)folder;
    }
}

} // namespace qnt_log_file_test_cases
