/*
 * Drives a logger whose numbered channels each send formatted text to the debugger, to one of a
 * fixed number of file slots, or to both. A test usually opens a file to get a slot, binds a
 * channel to it, writes, closes the slot and only then reads the file back. Channels and slots are
 * global, so the fixture disables and closes them around each test, and it captures debugger
 * output for comparison.
 */
#include "engine/system/NiLog.h"

#include "platform/testing/clock.h"
#include "platform/testing/debug.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace nilog_test {

class NiLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetLog();
        plat::testing::CaptureDebugOutput(true);
    }
    void TearDown() override
    {
        // Slots are closed here, while m_kFolder still exists, so no log file is open when the
        // folder object is destroyed.
        ResetLog();
        plat::testing::ResetDebug();
    }

    static void ResetLog()
    {
        for (int iSlot = 0; iSlot < NI_LOG_FILE_COUNT; ++iSlot)
            NiLogCloseFile(iSlot);
        // The arguments are channel, debugger output, file slot (-1 for none) and time stamp; with
        // neither output the channel is disabled.
        for (int iChannel = 0; iChannel < NI_LOG_CHANNEL_COUNT; ++iChannel)
            NiLogSetChannel(iChannel, false, -1, true);
    }

    std::string Path(const std::string& kName) const { return m_kFolder / kName; }
    std::string Read(const std::string& kName) const { return m_kFolder.Read(kName); }

    talveri::test::ScratchFolder m_kFolder;
};

TEST_F(NiLogTest, AChannelWritesItsLinesToItsFileInTextMode)
{
    int iSlot = NiLogOpenFile(Path("client.log").c_str(), 1);
    ASSERT_EQ(iSlot, 0);
    ASSERT_TRUE(NiLogSetChannel(3, false, iSlot, false));

    NiLogMessage(3, "line %d\n", 1);
    NiLogMessage(3, "%s|%5.1f\n", "two", 2.5);
    // A text longer than the logger's buffer is cut, not overrun.
    NiLogMessage(3, "%s", std::string(5000, 'x').c_str());
    NiLogCloseFile(iSlot);

    // Each \n reaches the file as \r\n, and 4095 of the 5000 characters arrive, with no line end
    // because that format has none.
    EXPECT_EQ(Read("client.log"), "line 1\r\ntwo|  2.5\r\n" + std::string(4095, 'x'));
    EXPECT_TRUE(plat::testing::CapturedDebugOutput().empty()); // the debugger flag is off
}

TEST_F(NiLogTest, ModeZeroAppendsAndModeOneStartsAnew)
{
    m_kFolder.Write("append.log", "old\r\n");
    m_kFolder.Write("fresh.log", "old\r\n");
    int iAppend = NiLogOpenFile(Path("append.log").c_str(), 0);
    int iFresh = NiLogOpenFile(Path("fresh.log").c_str(), 1, 1, false);
    ASSERT_EQ(iAppend, 0);
    ASSERT_EQ(iFresh, 1);
    NiLogSetChannel(16, false, iAppend, false);
    NiLogSetChannel(17, false, iFresh, false);

    NiLogMessage(16, "new\n");
    NiLogMessage(17, "new\n");
    NiLogCloseFile(iAppend);
    NiLogCloseFile(iFresh);

    EXPECT_EQ(Read("append.log"), "old\r\nnew\r\n");
    EXPECT_EQ(Read("fresh.log"), "new\r\n");
}

TEST_F(NiLogTest, DebuggerOutputAndTimeStamps)
{
    plat::testing::FakeClockScope kClock;
    // 2009-01-01 12:34:56 UTC; the fake local time is UTC.
    ASSERT_TRUE(plat::testing::SetFakeSystemTime(1230768000 + 12 * 3600 + 34 * 60 + 56, 789));

    int iSlot = NiLogOpenFile(Path("both.log").c_str(), 1);
    ASSERT_GE(iSlot, 0);
    NiLogSetChannel(5, true, -1, true);               // debugger only, stamped
    NiLogSetChannel(6, true, iSlot, false);           // file and debugger, plain
    NiLogChannels[7] = NiLogChannel{true, -1, false}; // set directly, as callers may

    NiLogMessage(5, "hello %d\n", 7);
    NiLogMessage(6, "both\n");
    NiLogMessage(7, "direct");
    NiLogCloseFile(iSlot);

    // Each message arrives as one string with its \n unchanged; the stamp stops at whole seconds,
    // so the 789 milliseconds do not show.
    EXPECT_EQ(plat::testing::CapturedDebugOutput(),
              (std::vector<std::string>{"[12:34:56] hello 7\n", "both\n", "direct"}));
    EXPECT_EQ(Read("both.log"), "both\r\n");
}

TEST_F(NiLogTest, DisabledAndUnknownChannelsWriteNothing)
{
    int iSlot = NiLogOpenFile(Path("quiet.log").c_str(), 1);
    ASSERT_GE(iSlot, 0);
    // All channels start out writing to both outputs, so a bad index that landed on a neighbouring
    // record would leave text behind.
    for (int iChannel = 0; iChannel < NI_LOG_CHANNEL_COUNT; ++iChannel)
        NiLogSetChannel(iChannel, true, iSlot, false);
    NiLogSetChannel(8, false, -1, true);

    struct Case
    {
        int iChannel;
        const char* pcWhat;
    };
    const Case akCases[] = {
        {8, "no debugger output and no file: disabled"},
        {-1, "below channel 0"},
        {32, "one past the last channel"},
        {100000, "far outside"},
    };
    for (const Case& kCase : akCases)
        NiLogMessage(kCase.iChannel, "%s\n", kCase.pcWhat);

    // Closing a slot unbinds the channels that wrote to it.
    NiLogCloseFile(iSlot);
    EXPECT_EQ(NiLogChannels[0].m_iLogFile, -1);
    EXPECT_TRUE(NiLogChannels[0].m_bDebugOutput);
    // The close took away the file but left debugger output on, so without this the next message
    // would reach the capture checked below.
    NiLogSetChannel(0, false, -1, true);
    NiLogMessage(0, "after the close\n");

    EXPECT_EQ(Read("quiet.log"), "");
    EXPECT_TRUE(plat::testing::CapturedDebugOutput().empty());

    // Records outside the ranges are refused.
    EXPECT_FALSE(NiLogSetChannel(32, true, -1, true));
    EXPECT_FALSE(NiLogSetChannel(-1, true, -1, true));
    EXPECT_FALSE(NiLogSetChannel(1, true, 16, true));
    EXPECT_FALSE(NiLogSetChannel(1, true, -2, true));
}

TEST_F(NiLogTest, SixteenFileSlots)
{
    for (int i = 0; i < NI_LOG_FILE_COUNT; ++i)
        ASSERT_EQ(NiLogOpenFile(Path("log" + std::to_string(i)).c_str(), 1), i) << "the first free slot";
    EXPECT_EQ(NiLogOpenFile(Path("log16").c_str(), 1), -1) << "all 16 in use";

    // Slot 5 becomes the only free one; if a later close released a lower slot, the next open
    // would answer that number.
    NiLogCloseFile(5);
    NiLogCloseFile(5);  // a free slot: nothing
    NiLogCloseFile(-1); // outside 0..15: nothing
    NiLogCloseFile(16);
    EXPECT_EQ(NiLogOpenFile(Path("again").c_str(), 0), 5) << "the freed slot is reused";

    // Again one slot is free, so a failed open that kept it would make the last open answer -1.
    NiLogCloseFile(9);
    EXPECT_EQ(NiLogOpenFile(Path("missing/folder/x.log").c_str(), 1), -1) << "the open fails";
    EXPECT_EQ(NiLogOpenFile(Path("mode2").c_str(), 2), -1) << "an unknown mode";
    EXPECT_EQ(NiLogOpenFile(nullptr, 0), -1) << "no path";
    EXPECT_EQ(NiLogOpenFile(Path("last").c_str(), 0), 9) << "the failures took no slot";
}

TEST_F(NiLogTest, LinesFromManyThreadsStayWhole)
{
    int iSlot = NiLogOpenFile(Path("threads.log").c_str(), 1);
    ASSERT_GE(iSlot, 0);
    NiLogSetChannel(9, false, iSlot, false);

    std::vector<std::thread> kThreads;
    for (int t = 0; t < 4; ++t) {
        kThreads.emplace_back([t] {
            for (int i = 0; i < 100; ++i)
                NiLogMessage(9, "thread %d line %03d\n", t, i);
        });
    }
    for (std::thread& kThread : kThreads)
        kThread.join();
    NiLogCloseFile(iSlot);

    std::istringstream kIn(Read("threads.log"));
    std::string kLine;
    // Threads may interleave, but the numbers of each must run from 0 to 99 without a gap.
    int aiNext[4] = {0, 0, 0, 0};
    int iLines = 0;
    while (std::getline(kIn, kLine)) {
        int iThread = -1;
        int iIndex = -1;
        char cEnd = 0;
        ASSERT_EQ(std::sscanf(kLine.c_str(), "thread %d line %d%c", &iThread, &iIndex, &cEnd), 3) << kLine;
        ASSERT_EQ(cEnd, '\r') << kLine;
        // Has to stop the test on failure, because iThread is the index into aiNext just below.
        ASSERT_TRUE(iThread >= 0 && iThread < 4) << kLine;
        EXPECT_EQ(iIndex, aiNext[iThread]++) << "each thread's lines in its order";
        ++iLines;
    }
    // Lines missing from a thread's end would pass the order check, so the total is checked too.
    EXPECT_EQ(iLines, 400);
}

} // namespace nilog_test
