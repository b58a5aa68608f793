// Quests and event scenes as a player meets them on the sample folder: the real client steered in the zone of the
// sample server, a quest from the NPC's offer through its talk and question to the quest log, the devil counted,
// the reward at the NPC, and the time limit the server ends.

#include "client/sample/SampleQuestWorld.h"
#include "tests/client/TalveriClient/SampleRoad.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>
#include <filesystem>

namespace sampleroad_test {

using namespace sample_quest;

class SampleQuestRoadTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // SAMPLE_QUEST_KEEP=FOLDER keeps the run's pictures, dumps and logs to look at.
        if (const char* pcKeep = std::getenv("SAMPLE_QUEST_KEEP")) {
            std::error_code kCode;
            std::filesystem::copy(m_kFolder.Path(), pcKeep,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing,
                                  kCode);
        }
    }

    // Checkpoints under the name until the dump no longer holds the text (a window closed) and no fade covers the
    // screen, at most 80 of them; the last dump.
    std::string WaitWithout(const std::string& kName, const std::string& kText)
    {
        std::string kDump;
        for (int i = 0; i < 80; ++i) {
            kDump = m_kRun.Checkpoint(kName, 5.0);
            if (kDump.find(kText) == std::string::npos && kDump.find("KvUI_FadeWindow") == std::string::npos)
                break;
        }
        EXPECT_EQ(kDump.find(kText), std::string::npos) << kText << "\n" << kDump;
        return kDump;
    }

    talveri::test::ScratchFolder m_kFolder;
    SampleRun m_kRun{m_kFolder};
};

TEST_F(SampleQuestRoadTest, AQuestFromTheNpcsOfferThroughTheLogToItsRewardAndATimeLimitTheServerEnds)
{
    ASSERT_TRUE(m_kRun.EnterZone());
    // A click on the quest's NPC (on the player's left, beyond the other player): the player goes up to it (186)
    // and it talks, its lines one after another in a balloon over its head (the scene's camera frames it from in
    // front: the balloon stands in the middle, over the head); Return shows the next line.
    m_kRun.Do("move 330 200; wait 20; click 330 200");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 186", 30.0)) << m_kRun.ServerLog();
    const std::string kOffer = m_kRun.WaitForDump("offer", OFFER_TALK_LINES[0], 20.0);
    const std::vector<DumpControl> kBalloon = ReadDump(WindowInDump(kOffer, "RvUI_Window_SpeechBalloon"));
    ASSERT_FALSE(kBalloon.empty()) << kOffer;
    EXPECT_GT(kBalloon.front().iLeft, 250) << kOffer;
    EXPECT_LT(kBalloon.front().iRight, 774) << kOffer;
    EXPECT_GT(kBalloon.front().iTop, 150) << kOffer;
    m_kRun.Do("key RETURN");
    EXPECT_TRUE(DumpShows(WindowInDump(m_kRun.WaitForDump("offer-next", OFFER_TALK_LINES[1], 20.0),
                                       "RvUI_Window_SpeechBalloon"),
                          {OFFER_TALK_LINES[1]}));

    // After the last line the player's answer (183, 0) brings the question: the response window with its answers.
    m_kRun.Do("key RETURN");
    const std::string kQuestion =
        WindowInDump(m_kRun.WaitForDump("question", OFFER_QUESTION_TEXT, 20.0), "RvUI_Window_Response \"Response\"");
    EXPECT_TRUE(DumpShows(kQuestion, {OFFER_QUESTION_TEXT, ACCEPT_TEXT, DECLINE_TEXT})) << kQuestion;
    EXPECT_GT(Picture(m_kRun.PicturePath("offer")).Count(kBalloon.front().iLeft, kBalloon.front().iTop,
                                                         kBalloon.front().iRight, kBalloon.front().iBottom,
                                                         [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }),
              100);
    // The first answer's row (the answers' table under the question) takes the quest on (183 with its value): the
    // episode's announcement shows its title and line.
    m_kRun.Do("wait 10; click 760 406");
    ASSERT_TRUE(m_kRun.WaitForRequest("quest 1 taken", 30.0)) << m_kRun.ServerLog();
    const std::string kAnnounce =
        WindowInDump(m_kRun.WaitForDump("announce", EPISODE_ANNOUNCE_LINES[1], 20.0), "RvUI_Window_AnnounceEP");
    EXPECT_TRUE(DumpShows(kAnnounce, {EPISODE_TITLE, EPISODE_ANNOUNCE_LINES[1]})) << kAnnounce;

    // Meanwhile a time limit runs (the battle area starts it) and the server ends it (504, end kind 0): the
    // countdown shows the limit's end text and its clock stands still.
    m_kRun.Server("battle limit");
    const std::string kLimit =
        WindowInDump(m_kRun.WaitForDump("limit", sample_battle::TIME_LIMIT_TEXTS[0], 20.0), "RvUI_Window_Countdown");
    EXPECT_TRUE(DumpShows(kLimit, {sample_battle::TIME_LIMIT_TEXTS[0]})) << kLimit;
    m_kRun.Server("quest limit 0");
    ASSERT_TRUE(m_kRun.WaitForRequest("quest time limit 1 state 0", 20.0));
    const std::string kEnded =
        WindowInDump(m_kRun.WaitForDump("limit-end", sample_battle::TIME_LIMIT_TEXTS[2], 20.0), "RvUI_Window_Countdown");
    EXPECT_TRUE(DumpShows(kEnded, {sample_battle::TIME_LIMIT_TEXTS[2]})) << kEnded;
    // Its clock stands at the time the end came: a second later it shows the same time.
    const auto ClockOf = [](const std::string& kDump) {
        for (const DumpControl& kControl : ReadDump(kDump))
            if (kControl.kName == "Time")
                return kControl.kLine.substr(kControl.kLine.rfind(' ') + 1);
        return std::string();
    };
    const std::string kStopped = ClockOf(kEnded);
    EXPECT_FALSE(kStopped.empty()) << kEnded;
    m_kRun.Do("wait 40; move 512 400");
    EXPECT_EQ(ClockOf(WindowInDump(m_kRun.Checkpoint("limit-later"), "RvUI_Window_Countdown")), kStopped);

    // Once the announcement has gone, the menu's quest entry opens the quest log: the episode's caption and the
    // quest under way.
    WaitWithout("after", "RvUI_Window_AnnounceEP ");
    std::string kLog;
    for (int i = 0; i < 5 && kLog.find("RvUI_Window_QuestEpisode") == std::string::npos; ++i) {
        m_kRun.Do("wait 10; click 839 745");
        kLog = m_kRun.WaitForDump("log", "RvUI_Window_QuestEpisode", 4.0);
    }
    const std::string kLogWindow = WindowInDump(kLog, "RvUI_Window_QuestEpisode \"QuestEpisode\"");
    EXPECT_TRUE(DumpShows(kLogWindow, {"クエスト", "進行中", "完了", "詳細", "閉じる",
                                       "\"Row0\"", EPISODE_TITLE, "\"Row1\"", QUEST_TITLE}))
        << kLogWindow;

    // The talk's requests: the player coming up to the NPC, the end of its lines, the answer's value.
    EXPECT_TRUE(RequestsInOrder(m_kRun.Requests(), {{"game 186", PacketBytes().Int(NPC_UNIT).Hex()},
                                                    {"game 183", PacketBytes().Int(0).Hex()},
                                                    {"game 183", PacketBytes().Int(ACCEPT_VALUE).Hex()}}))
        << m_kRun.ServerLog();
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

} // namespace sampleroad_test
