/*
 * Exercises the log's file side in scratch folders: file names, text mode, verbose modes, the
 * change to a new file at the size limit, the fallback to standard error, the debugger copy and
 * the time texts. The log's settings belong to the whole process, so the fixture points them at
 * its folder before each test and puts them back afterwards. File numbers and counters also run on
 * between tests, which is why tests read the current value first and compare with that.
 */
#include "client/net/transport/qnt_log.h"

#include "client/net/transport/qnt_counters.h"
#include "client/net/transport/qnt_runtime.h"
#include "platform/testing/clock.h"
#include "platform/testing/debug.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <filesystem>
#include <string>
#include <vector>

namespace qnt_log_file_test_cases {

using talveri::test::ScratchFolder;

// A global, because the sink is a plain function without a place for an object of the test.
std::vector<std::string> g_sunk;

void Sink(int, const char* line)
{
    g_sunk.emplace_back(line);
}

// Gives the tests a call with ordinary arguments for qnt_vlog, which takes a va_list. The
// attribute lets the compiler check the arguments against the format; it stands on a separate
// declaration because GCC does not accept it there on a definition.
void VLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void VLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    qnt_vlog(format, args);
    va_end(args);
}

// For process 1234 and number 2 the name is "stderr.1234.2".
std::string LogName(int number)
{
    return "stderr." + std::to_string(qnt_get_process_id()) + "." + std::to_string(number);
}

// The file as the log wrote it in text mode, with each "\r\n" read back as "\n".
std::string LogText(const ScratchFolder& folder, int number)
{
    std::string raw = folder.Read(LogName(number));
    std::string text;
    for (size_t i = 0; i < raw.size(); ++i) {
        // Drops a carriage return only directly before a line feed; one standing alone is kept and
        // would show up in a comparison.
        if (!(raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n'))
            text += raw[i];
    }
    return text;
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
        // Runs before m_folder is destroyed, so the log no longer points at a folder about to go.
        qnt_set_log_dir("", 0);
        qnt_set_verbose_mode(0);
        qnt_set_error_sink(nullptr);
        plat::testing::ResetDebug();
    }

    ScratchFolder m_folder;
};

TEST_F(QntLogFileTest, LinesGoToTheNumberedFileOfThisProcess)
{
    int number = qnt_get_log_file_number();
    int64_t opened = qnt_get_counter(QNT_COUNTER_LOG_COUNT);
    qnt_log("Fatal:1000 first\n");
    // The file is closed after every line: what was written is already there, in text mode.
    EXPECT_EQ(m_folder.Read(LogName(number)), "Fatal:1000 first\r\n");
    qnt_log("Warning:%d second %s\n", 4000, "line");
    // Without a line end of its own, this text is continued by the next call on the same line of
    // the file; it still counts as one opening.
    qnt_log("Note:10000 ");
    qnt_log("Bug:7000 third\n");
    EXPECT_EQ(LogText(m_folder, number), "Fatal:1000 first\nWarning:4000 second line\nNote:10000 Bug:7000 third\n");
    EXPECT_EQ(qnt_get_counter(QNT_COUNTER_LOG_COUNT), opened + 4) << "one opening per line";
    // 17 + 25 + 11 + 15 = 68. Each line end counts as one byte here, although text mode stores
    // two.
    EXPECT_EQ(qnt_get_log_file_size(), 68) << "the bytes of the lines";
}

TEST_F(QntLogFileTest, VerboseModeChoosesWhatReachesTheFile)
{
    qnt_set_error_sink(Sink);
    struct Case
    {
        int mode;
        const char* written;
    } cases[] = {
        {-1, ""},                                            // nothing is written at all
        {0, "error\nvlog\nstring\n"},                        // error lines only
        {1, "error\nverbose\nvlog\nstring\nverbose twin\n"}, // error and verbose lines
    };
    for (const Case& c : cases) {
        // A new folder for each mode, so text written under one mode cannot be read under the
        // next.
        ScratchFolder folder;
        qnt_set_log_dir(folder.Path().c_str(), 0);
        g_sunk.clear();
        qnt_set_verbose_mode(c.mode);
        qnt_log("error\n");
        qnt_log_verbose("verbose\n");
        // The plain vlog and string calls are written from mode 0 on, like error lines, but do not
        // go to the sink.
        VLog("%s\n", "vlog");
        qnt_log_string("string\n");
        qnt_log_string_verbose("verbose twin\n");
        int number = qnt_get_log_file_number();
        // With mode -1 there may be no file at all, which counts as nothing written.
        std::string written = std::filesystem::exists(folder / LogName(number)) ? LogText(folder, number) : "";
        EXPECT_EQ(written, c.written) << c.mode;
        // Only qnt_log lines reach the sink, whatever the mode.
        EXPECT_EQ(g_sunk, std::vector<std::string>{"error\n"}) << c.mode;
    }
}

TEST_F(QntLogFileTest, ALineThatPassesTheLimitEndsTheFile)
{
    // 1048576 bytes are 2048 times 512, and each line below is 511 letters and a line end.
    qnt_set_log_dir(m_folder.Path().c_str(), 1048576);
    int number = qnt_get_log_file_number();
    // 2048 lines of 512 bytes reach the limit exactly, which is not yet past it; the 2049th
    // passes it and is still written to the same file; the next line starts the next file.
    const std::string line(511, 'x');
    for (int i = 0; i < 2049; ++i)
        qnt_log("%s\n", line.c_str());
    // Passing the limit does not change the number at once; the change comes with the next line.
    EXPECT_EQ(qnt_get_log_file_number(), number);
    qnt_log("next file\n");
    EXPECT_EQ(qnt_get_log_file_number(), number + 1);
    // The size starts again with the new file: "next file" and its line end are 10 bytes.
    EXPECT_EQ(qnt_get_log_file_size(), 10);

    std::string first = LogText(m_folder, number);
    EXPECT_EQ(first.size(), 2049u * 512u);
    EXPECT_EQ(first.find("next"), std::string::npos);
    EXPECT_EQ(LogText(m_folder, number + 1), "next file\n");
}

TEST_F(QntLogFileTest, WithoutAUsableFileLinesGoToStandardError)
{
    ScratchFolder other;
    struct Case
    {
        std::string folder;
        const char* what;
    } cases[] = {
        {"", "no folder"},
        {other / "missing", "a folder that does not exist"},
    };
    for (const Case& c : cases) {
        qnt_set_log_dir(c.folder.c_str(), 0);
        EXPECT_EQ(qnt_open_log_file(), nullptr) << c.what;
        // Taken after the failed opening above, and expected to be unchanged after the line: a
        // line that goes to standard error counts as no opening.
        int64_t opened = qnt_get_counter(QNT_COUNTER_LOG_COUNT);
        ::testing::internal::CaptureStderr();
        qnt_log("Warning:4000 %s\n", c.what);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string("Warning:4000 ") + c.what + "\n");
        EXPECT_EQ(qnt_get_counter(QNT_COUNTER_LOG_COUNT), opened);
    }
}

TEST_F(QntLogFileTest, FolderNamesAreBounded)
{
    std::string longFolder(600, 'd');
    qnt_set_log_dir(longFolder.c_str(), 0);
    // Of 600 characters the first 511 are kept.
    EXPECT_EQ(std::string(qnt_get_log_dir()), longFolder.substr(0, 511));
    // Such a folder cannot be opened: the line still arrives.
    ::testing::internal::CaptureStderr();
    qnt_log("still written\n");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "still written\n");
}

TEST_F(QntLogFileTest, LogStringsAlsoGoToTheDebugger)
{
    // The hidden line must reach neither the debugger nor the file: the verbose string call obeys
    // the mode for both.
    plat::testing::CaptureDebugOutput(true);
    qnt_set_verbose_mode(0);
    qnt_log_string("shown\n");
    qnt_log_string_verbose("hidden\n");
    qnt_set_verbose_mode(1);
    qnt_log_string_verbose("verbose\n");
    EXPECT_EQ(plat::testing::CapturedDebugOutput(), (std::vector<std::string>{"shown\n", "verbose\n"}));
    EXPECT_EQ(LogText(m_folder, qnt_get_log_file_number()), "shown\nverbose\n");
}

TEST_F(QntLogFileTest, TimeTextsAreLocalTime)
{
    plat::testing::FakeClockScope clock;
    // 2009-01-01 03:04:05.678 UTC, nine hours east of Greenwich.
    ASSERT_TRUE(plat::testing::SetFakeSystemTime(1230768000 + 3 * 3600 + 4 * 60 + 5, 678));
    ASSERT_TRUE(plat::testing::SetFakeTimeZoneOffset(540));
    // Refreshed after the fake clock and zone are set, so the texts below show them: 03:04:05 plus
    // 540 minutes is 12:04:05.
    qnt_update_time();
    char out[32];
    // The result is the length without the terminator.
    EXPECT_EQ(qnt_time_string_short(out, sizeof(out)), 14);
    EXPECT_STREQ(out, "01/01 12:04:05");
    EXPECT_EQ(qnt_time_string_long(out, sizeof(out)), 23);
    EXPECT_STREQ(out, "2009/01/01 12:04:05.678");
    EXPECT_EQ(qnt_time_string_clock(out, sizeof(out)), 8);
    EXPECT_STREQ(out, "12:04:05");
    // A small output is cut and terminated.
    char small[6];
    // Six bytes hold five characters and the terminator; -1 reports the cut.
    EXPECT_EQ(qnt_time_string_long(small, sizeof(small)), -1);
    EXPECT_STREQ(small, "2009/");
}

} // namespace qnt_log_file_test_cases
