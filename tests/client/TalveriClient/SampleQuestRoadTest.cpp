// Quests and event scenes as a player meets them on the sample folder: the real client steered in the zone of the
// sample server, a quest from the NPC's offer through its talk, question and cut-scene to the quest log, the devil fought to
// its death and counted, the reward at the NPC and the devil compendium it opens, the expert lowered by a class
// from the shortcut bar, the time limit the server ends, and the NPC's devil bank: its ticket, a banked devil's
// details, a devil taken out, moved within the bank and put in.

#include "client/sample/SampleQuestWorld.h"
#include "tests/client/TalveriClient/SampleRoad.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

    // A click in the middle of the first control of the dump whose line holds the text (empty when none does).
    static std::string ClickOnText(const std::string& kDump, const std::string& kText)
    {
        for (const DumpControl& kControl : ReadDump(kDump))
            if (kControl.kLine.find(kText) != std::string::npos)
                return "click " + std::to_string((kControl.iLeft + kControl.iRight) / 2) + " " +
                       std::to_string((kControl.iTop + kControl.iBottom) / 2);
        return std::string();
    }

    talveri::test::ScratchFolder m_kFolder;
    SampleRun m_kRun{m_kFolder};
};

TEST_F(SampleQuestRoadTest, AQuestFromTheNpcsOfferToItsRewardTheClassDownTheCompendiumAndATimeLimitTheServerEnds)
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
    // scene's cut-scene plays (173): the screen fades to black, then the movie's stage fills it between the
    // letterbox's bars, seen through the movie's camera, with the movie's message line.
    m_kRun.Do("wait 10; click 760 406");
    ASSERT_TRUE(m_kRun.WaitForRequest("quest cut-scene", 30.0)) << m_kRun.ServerLog();
    const std::string kCut = m_kRun.WaitForDump("cut-scene", QUEST_MOVIE_LINES[0], 20.0);
    EXPECT_TRUE(DumpShows(WindowInDump(kCut, "RvUI_Window_Announce2"), {QUEST_MOVIE_LINES[0]})) << kCut;
    const Picture kCutPicture(m_kRun.PicturePath("cut-scene"));
    // The bars (the top and the bottom 13 hundredths of the screen) are black, and between them the stage stands
    // where the field's grass and sky were.
    const auto Dark = [](int r, int g, int b) { return r < 16 && g < 16 && b < 16; };
    EXPECT_GT(kCutPicture.Count(0, 0, 1024, 90, Dark), 1024 * 90 * 9 / 10);
    EXPECT_GT(kCutPicture.Count(0, 678, 1024, 768, Dark), 1024 * 80 * 9 / 10);
    EXPECT_LT(kCutPicture.Count(0, 110, 1024, 650, Grass), 1024 * 540 / 20);
    EXPECT_GT(kCutPicture.Colours(0, 110, 1024, 650), 50u);
    // The movie over, the client says so (183), and the quest starts: the episode's announcement shows its title
    // and line.
    ASSERT_TRUE(m_kRun.WaitForRequest("quest 1 taken", 30.0)) << m_kRun.ServerLog();
    const std::string kAnnounce =
        WindowInDump(m_kRun.WaitForDump("announce", EPISODE_ANNOUNCE_LINES[1], 20.0), "RvUI_Window_AnnounceEP");
    EXPECT_TRUE(DumpShows(kAnnounce, {EPISODE_TITLE, EPISODE_ANNOUNCE_LINES[1]})) << kAnnounce;

    // The menu's quest entry opens the quest log (the announcement lets the clicks through): the episode's caption
    // and the quest under way.
    std::string kLog;
    for (int i = 0; i < 5 && kLog.find("RvUI_Window_QuestEpisode") == std::string::npos; ++i) {
        m_kRun.Do("wait 10; click 839 745");
        kLog = m_kRun.WaitForDump("log", "RvUI_Window_QuestEpisode", 4.0);
    }
    const std::string kLogWindow = WindowInDump(kLog, "RvUI_Window_QuestEpisode \"QuestEpisode\"");
    EXPECT_TRUE(DumpShows(kLogWindow, {"クエスト", "進行中", "完了", "詳細", "閉じる",
                                       "\"Row0\"", EPISODE_TITLE, "\"Row1\"", QUEST_TITLE}))
        << kLogWindow;

    // The quest's row: a click selects it, a second opens its detail: its title, subtitle and place, the phase's
    // text and the devils to defeat, none yet.
    const std::string kLogName = "RvUI_Window_QuestEpisode \"QuestEpisode\"";
    const std::string kDetailName = "RvUI_Window_QuestEpisode_Detail";
    const std::string kRowClick = ClickOn(kLogWindow, kLogName, {"KindOnePage", "Row1"});
    std::string kDetail;
    for (int i = 0; i < 6 && WindowInDump(kDetail, kDetailName).empty(); ++i) {
        m_kRun.Do("wait 10; " + kRowClick);
        kDetail = m_kRun.WaitForDump("detail", kDetailName, 3.0);
    }
    // (The detail's text runs over several lines of the dump: the count is looked for in the whole dump.)
    const std::string kDetailWindow = WindowInDump(kDetail, kDetailName);
    EXPECT_TRUE(DumpShows(kDetailWindow, {QUEST_TITLE, QUEST_SUBTITLE, "サンプル平原 [X12:Y07]", PHASE_TEXTS[0]}))
        << kDetail;
    EXPECT_TRUE(DumpShows(kDetail, {std::string(sample_battle::WILD_DEVIL_NAME) + "　0/1"})) << kDetail;
    // The field's devil strikes the player, which makes it the player's target; three blows of the target key
    // (a cast, 48, then the blow, 49, each) bring it down, and its death counts (272): the detail shows it.
    m_kRun.Server("battle attack");
    ASSERT_TRUE(m_kRun.WaitForRequest("battle player"));
    for (int iHit = 0; iHit < 3; ++iHit) {
        // (A key pressed while the player still stands after its last blow is pressed again.)
        for (int i = 0; i < 40 && m_kRun.CountLog("game 48") <= iHit; ++i) {
            m_kRun.Do("key SPACE");
            m_kRun.WaitForRequest("game 48", 0.4, iHit);
        }
        ASSERT_TRUE(m_kRun.WaitForRequest("game 48", 5.0, iHit)) << m_kRun.ServerLog();
        for (int i = 0; i < 40 && m_kRun.CountLog("game 49") <= iHit; ++i) {
            m_kRun.Do("wait 5; key SPACE");
            m_kRun.WaitForRequest("game 49", 0.4, iHit);
        }
        ASSERT_TRUE(m_kRun.WaitForRequest("game 49", 5.0, iHit)) << m_kRun.ServerLog();
    }
    ASSERT_TRUE(m_kRun.WaitForRequest("battle devil " + std::to_string(sample_battle::WILD_DEVIL_UNIT) + " defeated", 20.0))
        << m_kRun.ServerLog();
    ASSERT_TRUE(m_kRun.WaitForRequest("quest 1 devil", 20.0)) << m_kRun.ServerLog();
    const std::string kCounted =
        m_kRun.WaitForDump("counted", std::string(sample_battle::WILD_DEVIL_NAME) + "　1/1", 10.0);
    EXPECT_TRUE(DumpShows(kCounted, {std::string(sample_battle::WILD_DEVIL_NAME) + "　1/1"})) << kCounted;
    // The detail's button (in its bottom bar, at the window's lower right) and the log's close them.
    m_kRun.Do("click 634 515; wait 10; " + ClickOn(kLog, kLogName, {"BottomBar", "Close"}));
    WaitWithout("closed", "RvUI_Window_QuestEpisode");
    EXPECT_EQ(m_kRun.CountLog("quest 1 devil"), 1) << m_kRun.ServerLog();

    // Back at the NPC with the devil defeated: it thanks the player; after its last line the quest is completed,
    // the reward goes into the bag and the episode's end is announced.
    m_kRun.Do("move 330 200; wait 20; click 330 200");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 186", 30.0, 1)) << m_kRun.ServerLog();
    m_kRun.WaitForDump("thanks", REWARD_TALK_LINES[0], 20.0);
    m_kRun.Do("key RETURN");
    m_kRun.WaitForDump("thanks-next", REWARD_TALK_LINES[1], 20.0);
    m_kRun.Do("key RETURN");
    ASSERT_TRUE(m_kRun.WaitForRequest("quest 1 completed", 30.0)) << m_kRun.ServerLog();
    EXPECT_EQ(m_kRun.CountLog("quest 1 reward could not"), 0) << m_kRun.ServerLog();
    const std::string kEnd = m_kRun.WaitForDump("episode-end", "エピソードをクリアしました", 20.0);
    EXPECT_TRUE(DumpShows(kEnd, {"エピソードをクリアしました！"})) << kEnd;

    // The quest log lists it among the completed ones.
    std::string kDone;
    for (int i = 0; i < 8 && kDone.find(kLogName) == std::string::npos; ++i) {
        m_kRun.Do("wait 10; click 839 745");
        kDone = m_kRun.WaitForDump("done-log", kLogName, 4.0);
    }
    m_kRun.Do(ClickOn(kDone, kLogName, {"KindOnePage", "SubTab1"}));
    const std::string kCompleted = WindowInDump(m_kRun.WaitForDump("completed", QUEST_TITLE, 10.0), kLogName);
    EXPECT_TRUE(DumpShows(kCompleted, {EPISODE_TITLE, QUEST_TITLE})) << kCompleted;

    // The class-down from the shortcut bar (the slot of the key "-"): once its cast is over, the list of the
    // player's experts asks which to lower by a class; the sword expert's row asks first, with the points the lowering
    // gives back (its one rank at the first class number); "はい" sends the lowering (66), the server takes the expert
    // down and ends the cast, and the windows close.
    m_kRun.Do("wait 10; click 403 745");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 48 class down", 30.0)) << m_kRun.ServerLog();
    const std::string kClasses = WindowInDump(m_kRun.WaitForDump("classdown", "RvUI_Window_Expert_RankDown", 20.0),
                                              "RvUI_Window_Expert_RankDown \"Expert_RankDown\"");
    EXPECT_TRUE(DumpShows(kClasses, {"クラスを下げるエキスパートを選んでください", "\"CLASS 0\"", "\" RANK 1\"", "\"剣術\""}))
        << kClasses;
    m_kRun.Do("wait 10; click 450 263");
    const std::string kLowering =
        WindowInDump(m_kRun.WaitForDump("classdown-confirm", "RvUI_Window_Expert_Confirm", 20.0),
                     "RvUI_Window_Expert_Confirm \"Expert_Confirm\"");
    EXPECT_TRUE(DumpShows(kLowering, {"剣術のクラスを1つ下げます。", "100.00ptが戻ります。", "よろしいですか？"}))
        << kLowering;
    for (int i = 0; i < 5 && m_kRun.CountLog("game 66") == 0; ++i) {
        m_kRun.Do("wait 10; click 448 469");
        m_kRun.WaitForRequest("game 66", 3.0);
    }
    ASSERT_TRUE(m_kRun.WaitForRequest("quest expert 0 lowered a class", 20.0)) << m_kRun.ServerLog();
    WaitWithout("classdown-done", "RvUI_Window_Expert");

    // A time limit runs (the battle area starts it) and the server ends it (504, end kind 0): the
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
    // Its clock stands at the time the end came: frames later it shows the same time (a running clock shows
    // hundredths).
    const auto ClockOf = [](const std::string& kDump) {
        for (const DumpControl& kControl : ReadDump(kDump))
            if (kControl.kName == "Time")
                return kControl.kLine.substr(kControl.kLine.rfind(' ') + 1);
        return std::string();
    };
    const std::string kStopped = ClockOf(kEnded);
    EXPECT_FALSE(kStopped.empty()) << kEnded;
    m_kRun.Do("wait 10; move 512 400");
    EXPECT_EQ(ClockOf(WindowInDump(m_kRun.Checkpoint("limit-later"), "RvUI_Window_Countdown")), kStopped);

    // The quest's end gave the player the devil compendium (its event flag): the devil menu's entry is open and shows
    // the compendium's list, every devil of the folder in it, none registered yet.
    // A click the screen's fade takes (a loaded machine draws it longer) opens nothing: the menu is asked again
    // while it has not opened.
    // The whole walk is taken again when the menu or its entry took no click.
    std::string kBook;
    for (int iWalk = 0; iWalk < 3 && kBook.empty(); ++iWalk) {
        std::string kMenu;
        for (int iTry = 0; iTry < 3 && kMenu.find("RvUI_Window_SubMenu \"SubMenu1\"") == std::string::npos; ++iTry) {
            m_kRun.Do("wait 10; click 764 745");
            kMenu = m_kRun.WaitForDump("devilmenu", "RvUI_Window_SubMenu \"SubMenu1\"", 10.0);
        }
        const std::string kBookEntry = ClickOn(kMenu, "RvUI_Window_SubMenu \"SubMenu1\"", {"Entry2"});
        if (kBookEntry.empty())
            continue;
        EXPECT_EQ(WindowInDump(kMenu, "RvUI_Window_SubMenu \"SubMenu1\"").find("\"Entry2\" (5,88,133,119) disabled"),
                  std::string::npos)
            << kMenu;
        m_kRun.Do("wait 10; " + kBookEntry);
        kBook = WindowInDump(m_kRun.WaitForDump("book", "登録数 0/5", 20.0), "RvUI_Window_DevilBook \"DevilBook\"");
    }
    EXPECT_TRUE(DumpShows(kBook, {"登録率 0%", "登録数 0/5", "No.", "系統", "種族", "名前", "レベル", "\"Row4\"",
                                  "？？？？？", "閉じる", "詳細"}))
        << kBook;
    EXPECT_EQ(kBook.find("\"Row5\""), std::string::npos) << kBook;

    // With the quest completed the NPC keeps the player's devil bank: once its line is said the bank opens, asks
    // for its list (92, the bank's) and shows the two banked devils and the days it is still open for; its ticket
    // button opens the ticket window, which counts the player's devil bank tickets (none).
    m_kRun.Do("wait 10; " + ClickOn(kBook, "RvUI_Window_DevilBook \"DevilBook\"", {"ListBar", "Close"}));
    WaitWithout("book-closed", "RvUI_Window_DevilBook");
    // The first devil of the player's list summoned from the shortcut bar (its key "6", with what its summon costs
    // in the bag): the partner is out in the field when the player comes to the bank.
    m_kRun.Server("item give " + std::to_string(SampleItemWorld::SECOND_MONEY) + " 10");
    ASSERT_TRUE(m_kRun.WaitForRequest("item " + std::to_string(SampleItemWorld::SECOND_MONEY) + " x 10 put into", 10.0))
        << m_kRun.ServerLog();
    for (int i = 0; i < 5 && m_kRun.CountLog("battle partner 4201 out") == 0; ++i) {
        m_kRun.Do("wait 10; key 6");
        m_kRun.WaitForRequest("battle partner 4201 out", 5.0);
    }
    ASSERT_TRUE(m_kRun.WaitForRequest("battle partner 4201 out", 10.0)) << m_kRun.ServerLog();
    m_kRun.Do("move 330 200; wait 20; click 330 200");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 186", 30.0, 2)) << m_kRun.ServerLog();
    m_kRun.WaitForDump("bank-talk", DONE_TALK_LINES[0], 20.0);
    m_kRun.Do("key RETURN");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 92 devil bank list", 30.0)) << m_kRun.ServerLog();
    const std::string kBankName = "RvUI_Window_DevilBank \"DevilBank\"";
    const std::string kBank = WindowInDump(m_kRun.WaitForDump("bank", "残り30日", 20.0), kBankName);
    EXPECT_TRUE(DumpShows(kBank, {BANK_TITLE, "残り30日", "\" 2/50\"", "引き出す", "期間延長", "詳細", "閉じる"}))
        << kBank;
    m_kRun.Do("wait 10; " + ClickOn(kBank, kBankName, {"ButtonBar", "Ticket"}));
    const std::string kTicketName = "RvUI_Window_BankTicket \"BankTicket\"";
    const std::string kTickets = WindowInDump(m_kRun.WaitForDump("bank-tickets", kTicketName, 20.0), kTicketName);
    EXPECT_TRUE(DumpShows(kTickets, {"仲魔預かり所の契約", "使う預かり券を選んでください。", "仲魔預かり券(30日)",
                                     "仲魔預かり券(90日)", "仲魔預かり券(180日)", "\"0枚\"", "閉じる"}))
        << kTickets;
    EXPECT_EQ(kTickets.find("<<NO_DATA>>"), std::string::npos) << kTickets;
    // A devil bank ticket given, the window counts it; its row uses it (260: no box, the ticket's object): the bank
    // is open 30 days longer and the ticket is gone.
    m_kRun.Server("item give " + std::to_string(SampleItemWorld::DEVIL_BANK_TICKET) + " 1");
    const std::string kHeld = WindowInDump(m_kRun.WaitForDump("bank-ticket-held", "\"1枚\"", 20.0), kTicketName);
    EXPECT_TRUE(DumpShows(kHeld, {"\"1枚\""})) << kHeld;
    for (int i = 0; i < 5 && m_kRun.CountLog("game 260") == 0; ++i) {
        m_kRun.Do("wait 10; " + ClickOn(kHeld, kTicketName, {"Row0"}));
        m_kRun.WaitForRequest("game 260", 3.0);
    }
    ASSERT_TRUE(m_kRun.WaitForRequest("quest devil bank ticket result 0", 20.0)) << m_kRun.ServerLog();
    const std::string kLonger = m_kRun.WaitForDump("bank-longer", "残り60日", 20.0);
    EXPECT_TRUE(DumpShows(WindowInDump(kLonger, kBankName), {"残り60日"})) << kLonger;
    EXPECT_FALSE(DumpShows(WindowInDump(kLonger, kTicketName), {"\"1枚\""})) << kLonger;
    // The ticket window's close row, then the bank's close button: the bank's close ends the NPC's scene.
    m_kRun.Do("wait 10; " + ClickOn(kTickets, kTicketName, {"Row3"}));
    WaitWithout("bank-tickets-closed", "RvUI_Window_BankTicket");

    // A banked devil's details: its slot selected, the bank's detail button opens the devil's window on the bank's
    // devil (its details asked for, 94 with the bank's list, its slot and object); the button again closes it.
    const std::string kListName = "RvUI_Window_PartnerList \"PartnerList\"";
    m_kRun.Do("wait 10; " + ClickOn(kBank, kBankName, {"Frame0", "Slot"}) + "; wait 10; " +
              ClickOn(kBank, kBankName, {"ButtonBar", "Detail"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 94 banked devil", 20.0)) << m_kRun.ServerLog();
    // (Its values come with the server's details: ten and ten of each parameter.)
    const std::string kDetailed = m_kRun.WaitForDump("bank-detail", "\"20 (10+10)\"", 20.0);
    // (Its title, the band of the devil's loyalty over its name, takes two lines of the dump.)
    const size_t stDetailAt = kDetailed.find("RvUI_Window_DevilDetail \"DevilDetail\"");
    ASSERT_NE(stDetailAt, std::string::npos) << kDetailed;
    const std::string kDevilDetail =
        kDetailed.substr(stDetailAt, kDetailed.find("\n  RvUI_Window_", stDetailAt) - stDetailAt);
    // Its race row names the folder's angel's family (3) and race (2); its growth row its growth.
    EXPECT_TRUE(DumpShows(kDevilDetail, {"\"従順", std::string(sample_battle::ANGEL_DEVIL_NAME) + "\"", "\" 7\"",
                                         "\"  60 /   60\"", "\"  30 /   30\"", "\"20 (10+10)\"", "スキル使用",
                                         "閉じる", std::string(FAMILY_NAMES[3]) + "・" + RACE_NAMES[1] + "\"",
                                         std::string("\"") + sample_battle::DEVIL_GROWTH_NAME + "\""}))
        << kDetailed;
    m_kRun.Do("wait 10; " + ClickOn(kBank, kBankName, {"ButtonBar", "Detail"}));
    WaitWithout("bank-detail-closed", "RvUI_Window_DevilDetail");

    // The selected devil taken out (the withdraw button): it goes into the first free slot of the player's list
    // (154: from the bank, the devil, into the list, slot 3); the bank and the list beside it show the server's
    // new lists, the devil in the list with its portrait.
    m_kRun.Do("wait 10; " + ClickOn(kBank, kBankName, {"ButtonBar", "Withdraw"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("quest devil bank 710001 taken out", 20.0)) << m_kRun.ServerLog();
    const std::string kOut = m_kRun.WaitForDump("bank-withdrawn", "\"04/06\"", 20.0);
    EXPECT_TRUE(DumpShows(WindowInDump(kOut, kBankName), {"\" 1/50\""})) << kOut;
    const std::string kOutList = WindowInDump(kOut, kListName);
    EXPECT_TRUE(DumpShows(kOutList, {"\"04/06\"", "\"Lv 7\"", sample_battle::ANGEL_DEVIL_NAME})) << kOutList;
    // The list's rows with a devil show its portrait (a face with its name's first letter), the empty rows their
    // plain frame.
    std::vector<DumpControl> kIcons;
    for (const DumpControl& kControl : ReadDump(kOutList))
        if (kControl.kName == "Icon")
            kIcons.push_back(kControl);
    ASSERT_EQ(kIcons.size(), 6u) << kOutList;
    const Picture kOutPicture(m_kRun.PicturePath("bank-withdrawn"));
    for (size_t i = 0; i < kIcons.size(); ++i) {
        const size_t stColours =
            kOutPicture.Colours(kIcons[i].iLeft, kIcons[i].iTop, kIcons[i].iRight, kIcons[i].iBottom);
        if (i < 4)
            EXPECT_GT(stColours, 25u) << "row " << i;
        else
            EXPECT_LT(stColours, 20u) << "row " << i;
    }

    // A banked devil dragged onto another slot of the bank moves there (154: from the bank, into the bank, slot 10).
    const std::vector<DumpControl> kBankSlots = ReadDump(WindowInDump(kOut, kBankName));
    const auto SlotCentre = [&kBankSlots](const std::string& kFrame) {
        for (const DumpControl& kControl : kBankSlots)
            if (kControl.kName == kFrame)
                return std::to_string((kControl.iLeft + kControl.iRight) / 2) + " " +
                       std::to_string((kControl.iTop + kControl.iBottom) / 2);
        return std::string("0 0");
    };
    m_kRun.Do("wait 10; drag " + SlotCentre("Frame3") + " " + SlotCentre("Frame10"));
    ASSERT_TRUE(m_kRun.WaitForRequest("quest devil bank 710002 moved", 20.0)) << m_kRun.ServerLog();

    // A devil of the list put in (its row selected, the list's deposit button): it goes into the bank's first free
    // slot (154: from the list, the devil, into the bank, slot 0), and leaves the list.
    std::string kListRowClick;
    for (const DumpControl& kControl : ReadDump(kOutList))
        if (kControl.kName == "Name" && kControl.kLine.find(sample_battle::ANGEL_DEVIL_NAME) != std::string::npos &&
            kListRowClick.empty())
            kListRowClick = "click " + std::to_string((kControl.iLeft + kControl.iRight) / 2) + " " +
                        std::to_string((kControl.iTop + kControl.iBottom) / 2);
    ASSERT_FALSE(kListRowClick.empty()) << kOutList;
    const std::vector<DumpControl> kListControls = ReadDump(kOutList);
    const std::string kDepositClick = ClickOnText(kOutList, "\"預ける\"");
    ASSERT_FALSE(kDepositClick.empty()) << kOutList;
    m_kRun.Do("wait 10; " + kListRowClick + "; wait 10; " + kDepositClick);
    ASSERT_TRUE(m_kRun.WaitForRequest("quest devil bank 700002 put in", 20.0)) << m_kRun.ServerLog();
    const std::string kIn = m_kRun.WaitForDump("bank-deposited", "\"03/06\"", 20.0);
    EXPECT_TRUE(DumpShows(WindowInDump(kIn, kBankName), {"\" 2/50\""})) << kIn;
    // The summoned partner (the list's first row) put in: the request goes (154: from the list, the partner, into
    // the bank's first free slot, 1), but the server keeps a partner out in the field out of the bank; its bank list
    // as it stands comes back, and both lists stay as they were.
    const std::string kPartnerRow = ClickOnText(WindowInDump(kIn, kListName), sample_battle::PARTNER_DEVIL_NAME);
    ASSERT_FALSE(kPartnerRow.empty()) << kIn;
    m_kRun.Do("wait 10; " + kPartnerRow + "; wait 10; " + kDepositClick);
    ASSERT_TRUE(m_kRun.WaitForRequest("quest devil bank move of 700001 refused", 20.0)) << m_kRun.ServerLog();
    const std::string kKept = m_kRun.Checkpoint("bank-partner-kept", 5.0);
    EXPECT_TRUE(DumpShows(WindowInDump(kKept, kListName), {"\"03/06\"", sample_battle::PARTNER_DEVIL_NAME})) << kKept;
    EXPECT_TRUE(DumpShows(WindowInDump(kKept, kBankName), {"\" 2/50\""})) << kKept;
    // The list marks the summoned partner: its name in the summoned colour (a pale yellow), the others' in the
    // usable one (a pale cyan).
    const Picture kKeptPicture(m_kRun.PicturePath("bank-partner-kept"));
    const auto NameInColour = [&](const std::string& kName, bool bSummoned) {
        for (const DumpControl& kControl : ReadDump(WindowInDump(kKept, kListName)))
            if (kControl.kName == "Name" && kControl.kLine.find(kName) != std::string::npos)
                return kKeptPicture.Count(kControl.iLeft, kControl.iTop, kControl.iRight, kControl.iBottom,
                                          [bSummoned](int r, int g, int b) {
                                              return bSummoned ? r > 240 && g > 240 && b < 205
                                                               : r < 235 && g > 240 && b > 240;
                                          });
        return -1;
    };
    EXPECT_GT(NameInColour(sample_battle::PARTNER_DEVIL_NAME, true), 20);
    EXPECT_EQ(NameInColour(sample_battle::PARTNER_DEVIL_NAME, false), 0);
    EXPECT_GT(NameInColour(sample_battle::SPRITE_DEVIL_NAME, false), 20);
    EXPECT_EQ(NameInColour(sample_battle::SPRITE_DEVIL_NAME, true), 0);
    // A devil of the list let go: its row selected, the list's release button asks first, naming it; "はい" sends
    // the release (155: the devil) and the devil leaves the server's list.
    const std::string kSpriteRow = ClickOnText(WindowInDump(kKept, kListName), sample_battle::SPRITE_DEVIL_NAME);
    const std::string kReleaseClick = ClickOnText(WindowInDump(kKept, kListName), "\"解放\"");
    ASSERT_FALSE(kSpriteRow.empty() || kReleaseClick.empty()) << kKept;
    m_kRun.Do("wait 10; " + kSpriteRow + "; wait 10; " + kReleaseClick);
    char acQuestion[128];
    std::snprintf(acQuestion, sizeof(acQuestion), RELEASE_QUESTION, sample_battle::SPRITE_DEVIL_NAME);
    const std::string kAsked = m_kRun.WaitForDump("bank-release", acQuestion, 20.0);
    const std::string kYes = ClickOnText(kAsked, "\"はい\"");
    ASSERT_FALSE(kYes.empty()) << kAsked;
    m_kRun.Do("wait 10; " + kYes);
    ASSERT_TRUE(m_kRun.WaitForRequest("quest devil 700003 released", 20.0)) << m_kRun.ServerLog();
    const std::string kLetGo = WindowInDump(m_kRun.WaitForDump("bank-released", "\"02/06\"", 20.0), kListName);
    EXPECT_TRUE(DumpShows(kLetGo, {"\"02/06\"", sample_battle::PARTNER_DEVIL_NAME})) << kLetGo;
    EXPECT_EQ(kLetGo.find(sample_battle::SPRITE_DEVIL_NAME), std::string::npos) << kLetGo;
    m_kRun.Do("wait 10; " + ClickOn(kBank, kBankName, {"ButtonBar", "Close"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("quest devil bank closed", 30.0)) << m_kRun.ServerLog();
    WaitWithout("bank-closed", "RvUI_Window_DevilBank");
    // The quest log the player left open on its completed list was hidden while the NPC's scene played; once the
    // scene is over it shows again, reopened on its first list (the quests under way: none).
    const std::string kAfter = WindowInDump(m_kRun.WaitForDump("after-bank", kLogName, 20.0), kLogName);
    EXPECT_TRUE(DumpShows(kAfter, {"進行中", "完了"})) << kAfter;
    EXPECT_EQ(kAfter.find(QUEST_TITLE), std::string::npos) << kAfter;

    // The dungeon's time attack run through (the battle area starts and ends it): its record (425) reaches the quest
    // log, whose time-attack tab lists the dungeon with the time the run took; the row, clicked twice, opens the
    // record's detail: the dungeon's name and caption, the time and its text.
    m_kRun.Server("battle dungeon");
    ASSERT_TRUE(m_kRun.WaitForRequest("battle time attack 1 started", 20.0)) << m_kRun.ServerLog();
    // (A run of a second or so.)
    for (const auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(1200);
         std::chrono::steady_clock::now() < tEnd;)
        m_kRun.Checkpoint("dungeon-run");
    m_kRun.Server("battle dungeon end");
    ASSERT_TRUE(m_kRun.WaitForRequest("battle time attack 1 ended", 20.0)) << m_kRun.ServerLog();
    const std::string kServerLog = m_kRun.ServerLog();
    const size_t stEnded = kServerLog.find("battle time attack 1 ended after ");
    ASSERT_NE(stEnded, std::string::npos) << kServerLog;
    const int iSeconds = std::atoi(kServerLog.c_str() + stEnded + std::strlen("battle time attack 1 ended after "));
    char acTime[32];
    std::snprintf(acTime, sizeof(acTime), "%02d:%02d:%02d", iSeconds / 3600, iSeconds / 60 % 60, iSeconds % 60);
    const std::string kRecordLine = std::string(sample_battle::TIME_ATTACK_NAME) + " " + acTime;
    std::string kRecords;
    for (int i = 0; i < 5 && WindowInDump(kRecords, kLogName).find(kRecordLine) == std::string::npos; ++i) {
        m_kRun.Do("wait 10; click 893 278");
        kRecords = m_kRun.WaitForDump("time-attack", kRecordLine, 5.0);
    }
    const std::string kRecordTab = WindowInDump(kRecords, kLogName);
    EXPECT_TRUE(DumpShows(kRecordTab, {kRecordLine})) << kRecords;
    // Well within the dungeon's first limit, the row shows the first grade's mark (its picture's size).
    ASSERT_LT(iSeconds, sample_battle::TIME_ATTACK_GRADES[0]);
    int iMarkWidth = 0;
    for (const DumpControl& kControl : ReadDump(CellInDump(kRecordTab, "Row", 0)))
        if (kControl.kClass == "GImageCtrl")
            iMarkWidth = kControl.iRight - kControl.iLeft + 1;
    EXPECT_EQ(iMarkWidth, 18) << kRecordTab;
    const std::string kRecordRow = ClickOn(kRecords, kLogName, {"TimeAttackPage", "Row0"});
    std::string kRecordDetail;
    for (int i = 0; i < 6 && WindowInDump(kRecordDetail, kDetailName).empty(); ++i) {
        m_kRun.Do("wait 10; " + kRecordRow);
        kRecordDetail = m_kRun.WaitForDump("time-attack-detail", kDetailName, 3.0);
    }
    EXPECT_TRUE(DumpShows(kRecordDetail, {sample_battle::TIME_ATTACK_NAME, sample_battle::TIME_ATTACK_CAPTION,
                                          std::string("記録 ") + acTime, sample_battle::TIME_ATTACK_TEXT}))
        << kRecordDetail;
    // The dungeon's timer shows the time the run took until the player leaves the dungeon: through the gate into
    // another zone (a new entry), its window closes.
    EXPECT_TRUE(DumpShows(WindowInDump(kRecordDetail, "RvUI_Window_TimeAttack"), {std::string("\"") + acTime + "\""}))
        << kRecordDetail;
    m_kRun.Server("field gate");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 25 player pop", 40.0, 1)) << m_kRun.ServerLog();
    WaitWithout("dungeon-left", "RvUI_Window_TimeAttack");
    // A notice of the server's (369) runs along the announcements' ticker: its line, yellow (a notice of kind 0),
    // comes in from the right over the ticker's band across the top of the screen (800 wide from x 112, from y 53 to
    // 73, red at its edges).
    m_kRun.Server("quest notice 0");
    const std::string kTicker = WindowInDump(m_kRun.WaitForDump("ticker", NOTICE_TEXT, 20.0),
                                             "RvUI_Window_Announce2 \"Announce2\" (112,53,911,73)");
    EXPECT_TRUE(DumpShows(kTicker, {NOTICE_TEXT})) << kTicker;
    const auto IsBandEdge = [](int r, int g, int b) { return r > 150 && g < 100 && b < 100; };
    const auto IsNoticeText = [](int r, int g, int b) { return r > 200 && g > 170 && b < 90; };
    EXPECT_TRUE(m_kRun.WaitForPicture(
        "ticker",
        [&](const Picture& kPicture) {
            return kPicture.Count(112, 52, 912, 55, IsBandEdge) > 600 &&
                   kPicture.Count(112, 55, 912, 72, IsNoticeText) > 150;
        },
        15.0))
        << m_kRun.PicturePath("ticker");
    // The talk's requests: the player coming up to the NPC, the end of its lines, the answer's value; the class-down;
    // the bank's: the NPC's talk, the bank's list, the ticket (the second object the server made, after the summon's
    // cost), the banked devil's details, the devil taken out, the one moved, the one put in, the summoned partner
    // put in, the devil let go, the scene's end once the bank is closed.
    EXPECT_TRUE(RequestsInOrder(m_kRun.Requests(), {{"game 186", PacketBytes().Int(NPC_UNIT).Hex()},
                                                    {"game 183", PacketBytes().Int(0).Hex()},
                                                    {"game 183", PacketBytes().Int(ACCEPT_VALUE).Hex()},
                                                    {"game 183", PacketBytes().Int(0).Hex()},
                                                    {"game 186", PacketBytes().Int(NPC_UNIT).Hex()},
                                                    {"game 183", PacketBytes().Int(0).Hex()},
                                                    {"game 48", PacketBytes().Int(1001).UInt(CLASS_DOWN_SKILL).UInt(0).Hex()},
                                                    {"game 66", PacketBytes().Int(1001).Char(CLASS_DOWN_SEQUENCE)
                                                                    .Int(sample_battle::SWORD_EXPERT).Hex()},
                                                    {"game 186", PacketBytes().Int(NPC_UNIT).Hex()},
                                                    {"game 183", PacketBytes().Int(0).Hex()},
                                                    {"game 92", PacketBytes().Char(1).Hex()},
                                                    {"game 260", PacketBytes().LongLong(0).LongLong(60002).Hex()},
                                                    {"game 94", PacketBytes().Char(1).Char(0).LongLong(710001).Hex()},
                                                    {"game 154", PacketBytes().Char(1).LongLong(710001).Char(0).Char(3).Hex()},
                                                    {"game 154", PacketBytes().Char(1).LongLong(710002).Char(1).Char(10).Hex()},
                                                    {"game 154", PacketBytes().Char(0).LongLong(700002).Char(1).Char(0).Hex()},
                                                    {"game 154", PacketBytes().Char(0).LongLong(700001).Char(1).Char(1).Hex()},
                                                    {"game 155", PacketBytes().LongLong(700003).Hex()},
                                                    {"game 183", PacketBytes().Int(0).Hex()}}))
        << m_kRun.ServerLog();
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

} // namespace sampleroad_test
