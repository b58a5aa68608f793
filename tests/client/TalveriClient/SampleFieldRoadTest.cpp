// The field as a player meets it on the sample folder: the real client steered in the zone of the sample server,
// the HUD, the menus and their windows, the map, chat and the logout.

#include "tests/client/TalveriClient/SampleRoad.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <chrono>
#include <thread>

namespace sampleroad_test {

class SampleFieldRoadTest : public ::testing::Test
{
protected:
    talveri::test::ScratchFolder m_kFolder;
    SampleRun m_kRun{m_kFolder};
};

TEST_F(SampleFieldRoadTest, TheZoneIsEnteredAndTheClientClosesFromIt)
{
    ASSERT_TRUE(m_kRun.EnterZone());
    // The player's panel of the HUD holds the chosen character's name.
    const std::string kHud = WindowInDump(m_kRun.Checkpoint("hud"), "RvUI_Window_Information \"PlayerInformation\"");
    EXPECT_NE(kHud.find("\"アキラ\""), std::string::npos) << kHud;
    // The game server's login, the clock samples, the ready and the zone change's requests, in order.
    EXPECT_TRUE(RequestsInOrder(m_kRun.Requests(), {{"lobby 7", PacketBytes().Char(0).Char(0).Hex()},
                                                    {"game 0", PacketBytes().String("sample").Int(7).Hex()},
                                                    {"game 2", ""},
                                                    {"game 243", ""},
                                                    {"game 4", ""},
                                                    {"game 90", ""}}));
    // At zone entry the game has the keys: W walks the player forward.
    m_kRun.Do("hold W 40");
    EXPECT_TRUE(m_kRun.WaitForRequest("game 28", 20.0)) << m_kRun.ServerLog();
    m_kRun.Checkpoint("walked");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    // A click on the ground walks the player there.
    const int iMoves = m_kRun.CountLog("game 28");
    m_kRun.Do("click 250 460");
    EXPECT_TRUE(m_kRun.WaitForRequest("game 28", 20.0, iMoves)) << m_kRun.ServerLog();
    m_kRun.Checkpoint("clicked");
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

} // namespace sampleroad_test
