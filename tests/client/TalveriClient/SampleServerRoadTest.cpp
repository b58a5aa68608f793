// The sample server as a player's windowed run starts it (scripts/run, --time-limit 0): the client logs in, sees
// the character list and ends without going on to the game, and the server keeps serving for the next login instead
// of ending with the client; the run stops it.

#include "tests/client/TalveriClient/SampleRoad.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace sampleserver_test {
namespace {

TEST(SampleServerTest, WithoutATimeLimitItOutlivesAClientThatLeavesTheLobby)
{
    talveri::test::ScratchFolder kFolder;
    sampleroad_test::SampleRun kRun{kFolder};
    ASSERT_TRUE(kRun.Start({"--time-limit", "0"}, sampleroad_test::SampleRun::LOGIN, "", 400));
    EXPECT_EQ(kRun.WaitForExit(120.0), 0) << kRun.ClientLog();
    const std::string kLog = kRun.ServerLog();
    // The client took the list and closed the lobby's connection; the server stayed until the run stopped it.
    EXPECT_NE(kLog.find("lobby closed"), std::string::npos) << kLog;
    EXPECT_EQ(kLog.find("the client has gone"), std::string::npos) << kLog;
    EXPECT_EQ(kLog.find("time limit"), std::string::npos) << kLog;
}

} // namespace
} // namespace sampleserver_test
