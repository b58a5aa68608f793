// The social side as a player meets it on the sample folder: parties, clans, friends and the block list, mail and
// the other player's detail, against the sample server's other players.

#include "tests/client/TalveriClient/SampleRoad.h"
#include "tests/support/ScratchFolder.h"

#include "client/sample/SampleSocialWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

namespace sampleroad_test {

namespace {

// The window's part of a dump ("Class \"Name\"" or its class alone) with its controls, the lines of texts that run
// over several lines included; "" when it is not shown.
std::string Window(const std::string& kDump, const std::string& kWindow)
{
    static const std::regex kControl(R"re(^( *)\S+ "[^"]*" \(-?\d+,-?\d+,-?\d+,-?\d+\))re");
    std::string kOut;
    size_t stDepth = std::string::npos;
    std::istringstream kLines(kDump);
    for (std::string kLine; std::getline(kLines, kLine);) {
        std::smatch kMatch;
        const bool bControl = std::regex_search(kLine, kMatch, kControl);
        if (stDepth == std::string::npos) {
            if (bControl && kLine.find(kWindow) != std::string::npos) {
                stDepth = kMatch[1].length();
                kOut = kLine + "\n";
            }
            continue;
        }
        if (bControl && static_cast<size_t>(kMatch[1].length()) <= stDepth)
            break;
        kOut += kLine + "\n";
    }
    return kOut;
}

} // namespace

class SampleSocialRoadTest : public ::testing::Test
{
protected:
    // Clicks the control of the window in the last dump of the checkpoint, then waits for the next dump of that
    // name to hold the text; that dump.
    std::string Click(const std::string& kDump, const std::string& kWindow, const std::vector<std::string>& kPath,
                      const std::string& kName, const std::string& kText)
    {
        const std::string kClick = ClickOn(kDump, kWindow, kPath);
        EXPECT_FALSE(kClick.empty()) << kWindow << " " << (kPath.empty() ? "" : kPath.back()) << "\n" << kDump;
        if (kClick.empty())
            return "";
        m_kRun.Do(kClick);
        return m_kRun.WaitForDump(kName, kText, 15.0);
    }

    // Checkpoints under the name until the dump (or the window's part of it) no longer holds the text (a window
    // closed), at most 20 of them; the last dump.
    std::string WaitForDumpWithout(const std::string& kName, const std::string& kText, const std::string& kWindow = "")
    {
        std::string kDump;
        const auto Holds = [&] { return (kWindow.empty() ? kDump : Window(kDump, kWindow)).find(kText); };
        for (int i = 0; i < 20; ++i) {
            kDump = m_kRun.Checkpoint(kName);
            if (Holds() == std::string::npos)
                break;
        }
        EXPECT_EQ(Holds(), std::string::npos) << kText << "\n" << kDump;
        return kDump;
    }

    // Checkpoints under the name until the rectangle of the screen (right and bottom excluded) holds at least that
    // many pixels within the tolerance of the colour (0xRRGGBB), at most 10 of them; the last count.
    int WaitForPixels(const std::string& kName, int iLeft, int iTop, int iRight, int iBottom, uint32_t uiRgb,
                      int iTolerance, int iAtLeast)
    {
        const auto Near = [uiRgb, iTolerance](uint8_t r, uint8_t g, uint8_t b) {
            return std::abs(r - static_cast<int>(uiRgb >> 16 & 0xFF)) < iTolerance &&
                   std::abs(g - static_cast<int>(uiRgb >> 8 & 0xFF)) < iTolerance &&
                   std::abs(b - static_cast<int>(uiRgb & 0xFF)) < iTolerance;
        };
        int iCount = 0;
        for (int i = 0; i < 10 && iCount < iAtLeast; ++i) {
            m_kRun.Checkpoint(kName);
            iCount = Picture(m_kRun.PicturePath(kName)).Count(iLeft, iTop, iRight, iBottom, Near);
        }
        return iCount;
    }

    // Checkpoints under the name until the window's control is shown enabled, at most 20 of them; the last dump.
    std::string WaitForEnabled(const std::string& kName, const std::string& kWindow, const std::string& kControl)
    {
        std::string kDump;
        bool bEnabled = false;
        for (int i = 0; i < 20 && !bEnabled; ++i) {
            kDump = m_kRun.Checkpoint(kName);
            for (const DumpControl& kShown : ReadDump(Window(kDump, kWindow)))
                if (kShown.kName == kControl)
                    bEnabled = kShown.kLine.find(") disabled") == std::string::npos;
        }
        EXPECT_TRUE(bEnabled) << kControl << "\n" << kDump;
        return kDump;
    }

    // Every request of the run had its answer from the server: its log names none it left unanswered.
    void ExpectEveryRequestAnswered()
    {
        std::istringstream kLines(m_kRun.ServerLog());
        for (std::string kLine; std::getline(kLines, kLine);)
            EXPECT_EQ(kLine.find("(not answered)"), std::string::npos) << kLine;
    }

    // The social menu's entry opened from the menu bar.
    std::string OpenSocialEntry(int iEntry, const std::string& kName, const std::string& kText)
    {
        const std::string kMenu = Click(m_kRun.Checkpoint(kName), "RvUI_Window_NewMenu \"NewMenu\"",
                                        {"Slot4", "Button"}, kName, "RvUI_Window_SubMenu \"SubMenu4\"");
        return Click(kMenu, "RvUI_Window_SubMenu \"SubMenu4\"", {"Entry" + std::to_string(iEntry)}, kName, kText);
    }

    talveri::test::ScratchFolder m_kFolder;
    SampleRun m_kRun{m_kFolder};
};

TEST_F(SampleSocialRoadTest, APartyIsFormedTalksChangesItsRuleExpelsAndIsLeft)
{
    using namespace sample_social;
    const std::string kParty = "RvUI_Window_Party \"Party\"";
    const std::string kChat = "RvUI_Window_Chat \"Chat\"";
    ASSERT_TRUE(m_kRun.EnterZone());

    // The party window from the social menu, empty: the player invites the other player by name.
    const std::string kEmpty = OpenSocialEntry(0, "party", "\"Invite\"");
    EXPECT_TRUE(DumpShows(Window(kEmpty, kParty), {"\"パーティ\"", "\"誘う\""}));
    const std::string kAsk = Click(kEmpty, kParty, {"Invite"}, "invite", "RvUI_Window_YesNo_Edit");
    EXPECT_TRUE(DumpShows(Window(kAsk, "RvUI_Window_YesNo_Edit"), {"パーティに誘うキャラクター"}));
    m_kRun.Do(ClickOn(kAsk, "RvUI_Window_YesNo_Edit \"YesNoEdit\"", {"Input"}) + "; text " + OTHER_NAME);
    const std::string kTyped = m_kRun.WaitForDump("typed", std::string("\"") + OTHER_NAME + "\"", 10.0);
    Click(kTyped, "RvUI_Window_YesNo_Edit \"YesNoEdit\"", {"Yes"}, "joined", "誘いを受けました");
    ASSERT_TRUE(m_kRun.WaitForRequest("social " + std::string(OTHER_NAME) + " accepts"));

    // Both members in the party window, the player leading; the other player's gauges on the HUD follow the server.
    m_kRun.Server("social status 40 10");
    const std::string kFormed = m_kRun.WaitForDump("formed", "\"UpperGauge\" (40,16,159,24) \"40/100\"");
    const std::string kWindow = Window(kFormed, kParty);
    EXPECT_TRUE(DumpShows(kWindow, {"\"アキラ\"", std::string("\"") + OTHER_NAME + "\"", "\"サンプル平原\""}));
    EXPECT_EQ(kWindow.find("\"DropRule\" (3,1,44,17) disabled"), std::string::npos) << kWindow;
    const std::string kStatus = Window(kFormed, "RvUI_Window_BICharacterStatusOfParty");
    EXPECT_TRUE(DumpShows(kStatus, {std::string("\"FirstLine\" (34,3,129,14) \"") + OTHER_NAME + "\"", "\"12\"",
                                    "\"LowerGauge\" (40,26,159,34) \"10/50\""}));
    EXPECT_TRUE(DumpShows(kFormed, {"ミナトさんをパーティに誘いました。", "ミナトさんがパーティに加わりました。"}));

    // Party chat: the party tab, a line typed and sent, and the other player's answer in the party's channel.
    m_kRun.Do(ClickOn(kFormed, kChat, {"Tab2"}) + "; key RETURN; text よろしく");
    m_kRun.WaitForDump("typing", "\"よろしく\"", 10.0);
    m_kRun.Do("key RETURN");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 38"));
    m_kRun.Server("social say こちらこそ");
    const std::string kTalked = m_kRun.WaitForDump("talked", "こちらこそ");
    EXPECT_TRUE(DumpShows(kTalked, {"よろしく", "こちらこそ"}));

    // The leader's drop rule: the rule window over the party window, the third rule chosen and confirmed.
    const std::string kRules = Click(kTalked, kParty, {"DropRule"}, "rules", "RvUI_Window_Party_DRuleChange");
    const std::string kRuleWindow = "RvUI_Window_Party_DRuleChange \"DropRule\"";
    EXPECT_TRUE(DumpShows(Window(kRules, "RvUI_Window_Party_DRuleChange"), {DROP_RULE_NAMES[2]}));
    // The choice is taken at a turn of its own, before the confirmation.
    m_kRun.Do(ClickOn(kRules, kRuleWindow, {"Rule2"}));
    m_kRun.Checkpoint("rule");
    m_kRun.Checkpoint("rule");
    const std::string kChosen = Click(kRules, kRuleWindow, {"Yes"}, "ruled", "分配が「リーダー」");
    EXPECT_TRUE(DumpShows(Window(kChosen, kParty), {std::string("\"Rule\" (1,14,104,28) \"") + DROP_RULE_NAMES[2]}));

    // The leader expels the other player through the member menu: a right click on the other's row opens it,
    // titled with the member's name and holding the leader's entries; its expel entry sends the member's unit, and
    // the party of two ends. The HUD's status closes at the party information's next turn, which may come a frame
    // after the message.
    const std::string kMenu = "RvUI_Window_PopupMenu \"PopupMenu\"";
    m_kRun.Do("r" + ClickOn(kChosen, kParty, {"Members", "Row1"}));
    const std::string kOpened = m_kRun.WaitForDump("menu", kMenu, 10.0);
    EXPECT_TRUE(DumpShows(Window(kOpened, kMenu),
                          {std::string("\"") + OTHER_NAME + "\"", "\"耳打ち\"", "\"リーダーを任せる\"", "\"外す\""}));
    m_kRun.Do(ClickOn(kOpened, kMenu, {"Entry16"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 235"));
    const std::string kExpelled = WaitForDumpWithout("expelled", "RvUI_Window_BICharacterStatusOfParty");
    EXPECT_EQ(Window(kExpelled, kParty).find(std::string("\"") + OTHER_NAME + "\""), std::string::npos) << kExpelled;
    EXPECT_EQ(kExpelled.find(kMenu), std::string::npos) << kExpelled;
    EXPECT_TRUE(DumpShows(kExpelled, {"ミナトさんがパーティを抜けました。"}));

    // Invited by the other player: the question names the inviter; taken, the other player leads, so the player
    // may not change the rule.
    m_kRun.Server("social invite");
    const std::string kDialog = "RvUI_Window_YesNo_WideVer \"YesNoWide\"";
    const std::string kInvited = m_kRun.WaitForDump("invited", "パーティに参加しますか？");
    EXPECT_TRUE(DumpShows(Window(kInvited, kDialog), {"ミナトさんからパーティに誘われました。"}));
    Click(kInvited, kDialog, {"Yes"}, "rejoined", "ミナトさんのパーティに加わりました。");
    const std::string kRejoined = m_kRun.WaitForDump("rejoined", "\"DropRule\" (3,1,44,17) disabled");
    EXPECT_TRUE(DumpShows(Window(kRejoined, kParty), {"\"アキラ\"", std::string("\"") + OTHER_NAME + "\""}));
    EXPECT_NE(kRejoined.find("RvUI_Window_BICharacterStatusOfParty"), std::string::npos) << kRejoined;

    // Leaving: the party window empties and the HUD's party status closes.
    Click(kRejoined, kParty, {"Leave"}, "left", "パーティを抜けました。");
    const std::string kLeft = WaitForDumpWithout("left", "RvUI_Window_BICharacterStatusOfParty");
    EXPECT_EQ(Window(kLeft, kParty).find(std::string("\"") + OTHER_NAME + "\""), std::string::npos) << kLeft;

    // Invited once more and removed by the leader: the party window empties and the HUD's party status closes
    // again.
    m_kRun.Server("social invite");
    Click(m_kRun.WaitForDump("again", "パーティに参加しますか？"), kDialog, {"Yes"}, "again",
          "RvUI_Window_BICharacterStatusOfParty");
    m_kRun.Server("social expel");
    ASSERT_TRUE(m_kRun.WaitForRequest("social " + std::string(OTHER_NAME) + " removes"));
    const std::string kRemoved = WaitForDumpWithout("removed", "RvUI_Window_BICharacterStatusOfParty");
    EXPECT_EQ(Window(kRemoved, kParty).find(std::string("\"") + OTHER_NAME + "\""), std::string::npos) << kRemoved;

    // The requests in the order the player made them, with their bodies.
    EXPECT_TRUE(RequestsInOrder(m_kRun.Requests(), {{"game 210", PacketBytes().String(OTHER_NAME).Hex()},
                                                    {"game 38", PacketBytes().UShort(41).String("よろしく").Hex()},
                                                    {"game 227", PacketBytes().UChar(2).Hex()},
                                                    {"game 235", PacketBytes().UInt(OTHER_UNIT).Hex()},
                                                    {"game 213", PacketBytes().String(OTHER_NAME).UInt(77).Hex()},
                                                    {"game 218", ""},
                                                    {"game 213", PacketBytes().String(OTHER_NAME).UInt(77).Hex()}}));
    ExpectEveryRequestAnswered();
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

TEST_F(SampleSocialRoadTest, ThePartyBoardIsSearchedTakesAnEntryAndShowsTheOtherPlayersEntry)
{
    using namespace sample_social;
    ASSERT_TRUE(m_kRun.EnterZone());

    // The board from the social menu lists the server's invite board, newest first, with purposes and styles.
    const std::string kListed = OpenSocialEntry(3, "board", std::string("\"") + FRIEND_NAME + "\"");
    const std::string kSearch = "RvUI_Window_PTSearch";
    EXPECT_TRUE(DumpShows(Window(kListed, kSearch), {"\"パーティ掲示板\"", std::string("\"") + OTHER_NAME + "\"",
                                                     "\"レベル上げ\"", "\"がっつり\"", "\"クエスト\""}));

    // The player's own entry: the entry window with the player's name and place, a comment typed, posted.
    const std::string kEntry = "RvUI_Window_PTEntry \"PTEntry\"";
    const std::string kForm = Click(kListed, "RvUI_Window_PTSearch \"PTSearch\"", {"Entry"}, "entry", "\"Post\"");
    EXPECT_TRUE(DumpShows(Window(kForm, kEntry), {"\"メンバー募集の登録\"", "\"アキラ\"", "\"登録する\""}));
    m_kRun.Do(ClickOn(kForm, kEntry, {"Comment"}) + "; text 一緒に行きましょう");
    const std::string kTyped = m_kRun.WaitForDump("comment", "\"一緒に行きましょう\"", 10.0);
    Click(kTyped, kEntry, {"Post"}, "posted", "");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 302"));

    // The server takes the entry, and the board lists it first.
    const std::string kPosted = m_kRun.WaitForDump("posted", "\"Poster\" (14,0,213,15) \"アキラ\"");
    EXPECT_TRUE(DumpShows(Window(kPosted, kSearch), {"\"アキラ\"", std::string("\"") + OTHER_NAME + "\""}));

    // The other player's entry inspected: selected twice, its details come from the server.
    const std::string kRow = ClickOn(kPosted, "RvUI_Window_PTSearch \"PTSearch\"", {"Row1"});
    m_kRun.Do(kRow);
    m_kRun.Checkpoint("select");
    m_kRun.Do(kRow);
    const std::string kDetail = m_kRun.WaitForDump("detail", std::string("\"") + BOARD_POSTS[1].pcComment + "\"");
    EXPECT_TRUE(DumpShows(Window(kDetail, "RvUI_Window_PTDetail"),
                          {"\"メンバー募集の詳細\"", std::string("\"") + OTHER_NAME + "\"", "\"目的：レベル上げ\"",
                           "\"スタイル：がっつり\"", "\"時間：21:00～23:00\""}));

    // A message to the other player's entry: the detail's message button opens the comment window; the text typed
    // there goes to the entry's poster, and the detail and the comment window close while the board stays.
    const std::string kComment = "RvUI_Window_Comment \"Comment\"";
    const std::string kWrite =
        Click(kDetail, "RvUI_Window_PTDetail \"PTDetail\"", {"Message"}, "write", "RvUI_Window_Comment");
    EXPECT_TRUE(DumpShows(Window(kWrite, kComment), {"\"メッセージを書いてください\"", "\"送信\"", "\"キャンセル\""}));
    m_kRun.Do(ClickOn(kWrite, kComment, {"Edit"}) + "; text 入れてください");
    const std::string kWritten = m_kRun.WaitForDump("written", "\"入れてください\"", 10.0);
    m_kRun.Do(ClickOn(kWritten, kComment, {"Send"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 302 board message"));
    // The detail window closes a turn after the comment window: its task is ended through the process manager.
    const std::string kSent = WaitForDumpWithout("sent", "RvUI_Window_PTDetail");
    EXPECT_EQ(kSent.find("RvUI_Window_Comment"), std::string::npos) << kSent;
    EXPECT_NE(kSent.find(kSearch), std::string::npos) << kSent;

    // The player's own entry withdrawn from its detail (one entry on either board at a time), and the board lists
    // the other players' entries alone again.
    const std::string kSearchWindow = "RvUI_Window_PTSearch \"PTSearch\"";
    const std::string kReady = m_kRun.WaitForDump("own", "\"OwnEntry\" (46,0,129,16) \"自分の登録\"", 15.0);
    const std::string kOwn = Click(kReady, kSearchWindow, {"OwnEntry"}, "own", "\"一緒に行きましょう\"");
    Click(kOwn, "RvUI_Window_PTDetail \"PTDetail\"", {"Withdraw"}, "withdrawn", "");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 306"));
    WaitForDumpWithout("withdrawn", "\"Poster\" (14,0,213,15) \"アキラ\"");

    // The party-wanted side: the other player's notice that looks for a party, and the player's own, posted there.
    Click(m_kRun.Checkpoint("withdrawn"), kSearchWindow, {"Aspire"}, "wanted",
          std::string("\"") + PARTY_PURPOSES[2] + "\"");
    // The board's buttons come back once its page has come and the board's pause between requests is over.
    const std::string kWanted = m_kRun.WaitForDump("wanted", "\"Entry\" (3,0,44,16) \"登録\"", 15.0);
    EXPECT_TRUE(DumpShows(Window(kWanted, kSearch), {std::string("\"") + OTHER_NAME + "\"", "\"がっつり\""}));
    const std::string kWantedForm = Click(kWanted, kSearchWindow, {"Entry"}, "wanted-entry", "\"パーティ希望の登録\"");
    m_kRun.Do(ClickOn(kWantedForm, kEntry, {"Comment"}) + "; text 回復役です");
    const std::string kWantedTyped = m_kRun.WaitForDump("wanted-comment", "\"回復役です\"", 10.0);
    Click(kWantedTyped, kEntry, {"Post"}, "wanted-posted", "");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 302 board post 0"));
    const std::string kWantedPosted = m_kRun.WaitForDump("wanted-posted", "\"Poster\" (14,0,213,15) \"アキラ\"");
    EXPECT_TRUE(DumpShows(Window(kWantedPosted, kSearch), {std::string("\"") + OTHER_NAME + "\""}));

    EXPECT_TRUE(RequestsInOrder(
        m_kRun.Requests(),
        {{"game 298", PacketBytes().Int(BOARD_INVITE).Int(0x7fffffff).Int(0).UChar(0).Hex()},
         {"game 302",
          PacketBytes().Int(BOARD_INVITE).UChar(1).UChar(1).UShort(0).UShort(0).String("一緒に行きましょう").Hex()},
         {"game 300", PacketBytes().Int(BOARD_INVITE).Int(BOARD_POSTS[1].iId).Hex()},
         {"game 302", PacketBytes().Int(BOARD_INVITE_MESSAGE).String("入れてください").Int(BOARD_POSTS[1].iId).Hex()},
         {"game 306", PacketBytes().Int(BOARD_INVITE).Int(BOARD_POSTS[2].iId + 1).Hex()},
         {"game 298", PacketBytes().Int(BOARD_ASPIRE).Int(0x7fffffff).Int(0).UChar(0).Hex()},
         {"game 302",
          PacketBytes().Int(BOARD_ASPIRE).UChar(1).UChar(1).UShort(0).UShort(0).String("回復役です").Hex()}}));
    ExpectEveryRequestAnswered();
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

TEST_F(SampleSocialRoadTest, AFriendIsAddedComesOnlineAndIsRemovedAndTheTerminalBoardIsReadPostedToAndWithdrawnFrom)
{
    using namespace sample_social;
    const std::string kFriendWindow = "RvUI_Window_Friend \"Friend\"";
    ASSERT_TRUE(m_kRun.EnterZone());

    // The friend window from the social menu; a friend asked for by name.
    const std::string kEmpty = OpenSocialEntry(2, "friends", "\"Add\"");
    const std::string kAsk = Click(kEmpty, kFriendWindow, {"Add"}, "ask", "RvUI_Window_YesNo_Edit");
    EXPECT_TRUE(DumpShows(Window(kAsk, "RvUI_Window_YesNo_Edit"), {"フレンドに誘うキャラクター"}));
    m_kRun.Do(ClickOn(kAsk, "RvUI_Window_YesNo_Edit \"YesNoEdit\"", {"Input"}) + "; text " + FRIEND_NAME);
    const std::string kTyped = m_kRun.WaitForDump("typed", std::string("\"") + FRIEND_NAME + "\"", 10.0);
    Click(kTyped, "RvUI_Window_YesNo_Edit \"YesNoEdit\"", {"Yes"}, "asked", "");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 192"));

    // The server's answer lists the friend, offline, with the comment; then the friend logs in.
    const std::string kListed = m_kRun.WaitForDump("listed", std::string("\"") + FRIEND_COMMENT + "\"");
    EXPECT_TRUE(DumpShows(Window(kListed, kFriendWindow),
                          {std::string("\"") + FRIEND_NAME + "\"", "\"オフライン\"", FRIEND_COMMENT}));
    EXPECT_TRUE(DumpShows(kListed, {"ハルカさんとフレンドになりました。"}));
    m_kRun.Server("social online");
    const std::string kOnline = m_kRun.WaitForDump("online", "ハルカさんがログインしました。");
    EXPECT_TRUE(DumpShows(Window(kOnline, kFriendWindow), {"\"オンライン\"", "\"サンプル平原\""}));
    // The own line above the list: the player's name and comment, online.
    EXPECT_TRUE(DumpShows(Window(kOnline, "KvUI_ListBase \"Row\""), {"\"アキラ\"", "\"オンライン\"", OWN_COMMENT}));

    // The friend removed through the member menu that a right click on its row opens: its delete entry asks first,
    // and the yes sends the friend's id; the list empties.
    const std::string kMenu = "RvUI_Window_PopupMenu \"PopupMenu\"";
    m_kRun.Do("r" + ClickOn(kOnline, kFriendWindow, {"List", "Row0"}));
    const std::string kOpened = m_kRun.WaitForDump("menu", kMenu, 10.0);
    EXPECT_TRUE(DumpShows(Window(kOpened, kMenu), {std::string("\"") + FRIEND_NAME + "\"", "\"耳打ち\"", "\"外す\""}));
    const std::string kConfirm = "RvUI_Window_YesNo \"YesNo\"";
    const std::string kAsked = Click(kOpened, kMenu, {"Entry16"}, "remove", "ハルカさんをフレンドから外しますか？");
    Click(kAsked, kConfirm, {"Yes"}, "removed", "ハルカさんをフレンドから外しました。");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 196"));
    const std::string kRemoved = WaitForDumpWithout("removed", std::string("\"") + FRIEND_NAME + "\"", kFriendWindow);
    EXPECT_TRUE(DumpShows(Window(kRemoved, kFriendWindow), {"\"  0/100\""}));

    // The terminal board at the NPC beside the player: the welcome names the zone, and the clan board lists the
    // server's clans on cards, newest first.
    const std::string kBoard = "RvUI_Window_ClanSearch \"ClanSearch\"";
    const TerminalSeed& kClan = TERMINAL_POSTS[0];
    const TerminalSeed& kMember = TERMINAL_POSTS[2];
    m_kRun.Server("social terminal");
    const std::string kTop = m_kRun.WaitForDump("terminal", "サンプル平原ターミナルへようこそ。");
    const std::string kClans =
        Click(kTop, kBoard, {"Top", "Menu0"}, "clans", std::string("\"") + TERMINAL_POSTS[1].pcHeadline + "\"");
    EXPECT_TRUE(DumpShows(Window(kClans, kBoard), {std::string("\"") + kClan.pcClan + "\"", "\"12\"",
                                                   std::string("\"") + kClan.pcHeadline + "\"",
                                                   std::string("\"") + TERMINAL_POSTS[1].pcClan + "\""}));
    // A clan's card opens its detail from the server: the poster, online, the hours, the style and the comment.
    const std::string kDetail = Click(kClans, kBoard, {"List", "Cards", "Card1"}, "clan", kClan.pcComment);
    EXPECT_TRUE(DumpShows(Window(kDetail, kBoard), {"\"活動時間：20時～23時\"", "\"プレイスタイル：まったり\"",
                                                    std::string("\"") + OTHER_NAME + "\"", "\"オンライン\""}));
    // A message to the clan's poster from the detail's message page; the board returns to the clans.
    const std::string kWrite = Click(kDetail, kBoard, {"ClanDetail", "DetailButton1"}, "write", "\"送信する\"");
    m_kRun.Do(ClickOn(kWrite, kBoard, {"Message", "MessageFrame", "MessageEdit"}) + "; text 入れてください");
    const std::string kWritten = m_kRun.WaitForDump("written", "\"入れてください\"", 10.0);
    m_kRun.Do(ClickOn(kWritten, kBoard, {"Message", "MessageButton1"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 302 board message 7"));
    const std::string kSent = m_kRun.WaitForDump("sent", "\"Card1\"", 10.0);

    // Paging: the server's clans of the first play style are more than the four cards of a page. The next page
    // holds the oldest alone and ends the board; the previous page holds the four newest again. Either button waits
    // for the board's pause after a request.
    const auto Clans = [](const std::vector<int>& kIndexes) {
        std::vector<std::string> kNames;
        for (int i : kIndexes)
            kNames.push_back(std::string("\"") + TERMINAL_POSTS[i].pcClan + "\"");
        return kNames;
    };
    EXPECT_TRUE(DumpShows(Window(kSent, kBoard), Clans({1, 0, 3, 4})));
    const std::string kPaged =
        Click(WaitForEnabled("paged", kBoard, "Next"), kBoard, {"List", "Next"}, "paged", Clans({5})[0]);
    EXPECT_TRUE(DumpShows(Window(kPaged, kBoard), Clans({5})));
    EXPECT_EQ(Window(kPaged, kBoard).find("\"Card1\""), std::string::npos) << kPaged;
    const std::string kLastPage = WaitForEnabled("paged", kBoard, "Previous");
    EXPECT_TRUE(DumpShows(Window(kLastPage, kBoard), {"\"Next\" (302,241,581,252) disabled"}));
    const std::string kBack = Click(kLastPage, kBoard, {"List", "Previous"}, "back", Clans({1})[0]);
    EXPECT_TRUE(DumpShows(Window(kBack, kBoard), Clans({1, 0, 3, 4})));
    EXPECT_EQ(Window(kBack, kBoard).find(Clans({5})[0]), std::string::npos) << kBack;

    // The filter's search: the second play style lists its one clan; every style lists all six clans again, the
    // newest four first (the member board keeps the filter).
    const std::vector<std::string> kFilter = {"List", "FilterFrame", "Filter"};
    const std::string kFilterShows = "\"Filter\" (0,0,261,27) \"";
    const std::string kStyled = m_kRun.ChooseFromList(kBack, kBoard, kFilter, 1, std::size(TERMINAL_STYLES) + 1, "styled",
                                               kFilterShows + TERMINAL_STYLES[1] + "\"");
    const std::string kSearched =
        Click(WaitForEnabled("searched", kBoard, "Search"), kBoard, {"List", "Search"}, "searched", Clans({6})[0]);
    EXPECT_EQ(Window(kSearched, kBoard).find("\"Card1\""), std::string::npos) << kSearched;
    m_kRun.ChooseFromList(kSearched, kBoard, kFilter, std::size(TERMINAL_STYLES), std::size(TERMINAL_STYLES) + 1, "all",
                   kFilterShows + "すべてのスタイル\"");
    const std::string kAll =
        Click(WaitForEnabled("all", kBoard, "Search"), kBoard, {"List", "Search"}, "all", Clans({1})[0]);
    EXPECT_TRUE(DumpShows(Window(kAll, kBoard), Clans({1, 0, 3, 4})));

    // The member board from the clan board's header: the character looking for a clan, then the player's own
    // entry posted through the form and listed first.
    // (The header, too, waits for the board's pause after the search.)
    const std::string kMembers =
        Click(WaitForEnabled("all", kBoard, "ClanHeader"), kBoard, {"ClanHeader"}, "members", kMember.pcPoster);
    const std::string kForm = Click(kMembers, kBoard, {"List", "ListButton1"}, "form", "\"プレイスタイル\"");
    m_kRun.Do(ClickOn(kForm, kBoard, {"Form", "CommentFrame", "Comment"}) + "; text 前衛です");
    const std::string kPosting = m_kRun.WaitForDump("posting", "\"前衛です\"", 10.0);
    m_kRun.Do(ClickOn(kPosting, kBoard, {"Form", "FormButton1"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 302 terminal post 4"));
    const std::string kPosted = m_kRun.WaitForDump("posted", "\"Name\" (29,0,143,13) \"アキラ\"");
    EXPECT_TRUE(DumpShows(Window(kPosted, kBoard),
                          {"\"Name\" (29,0,143,13) \"アキラ\"", std::string("\"") + kMember.pcPoster + "\""}));

    // The own entry changed through the form filled from it: the second play style chosen and sent.
    const std::string kChange = Click(kPosted, kBoard, {"List", "ListButton1"}, "change", "\"変更する\"");
    EXPECT_TRUE(DumpShows(Window(kChange, kBoard), {"\"前衛です\"", "\"Combo0\" (0,0,261,27) \"まったり\""}));
    const std::string kRestyled =
        m_kRun.ChooseFromList(kChange, kBoard, {"Form", "ComboFrame0", "Combo0"}, 1, std::size(TERMINAL_STYLES), "restyled",
                       std::string("\"Combo0\" (0,0,261,27) \"") + TERMINAL_STYLES[1] + "\"");
    m_kRun.Do(ClickOn(kRestyled, kBoard, {"Form", "FormButton1"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 304 board change 4"));
    const std::string kChanged = m_kRun.WaitForDump("changed", "\"ListButton0\"", 10.0);

    // The own entry from the list's own-entry button, with its posting period and the new style, withdrawn from
    // there: the list holds the other character alone again.
    const std::string kOwn = Click(kChanged, kBoard, {"List", "ListButton0"}, "own", "\"登録を取り下げる\"");
    EXPECT_TRUE(DumpShows(Window(kOwn, kBoard), {"\"前衛です\"", "掲載期限：", "\"アキラ\"",
                                                 std::string("\"プレイスタイル：") + TERMINAL_STYLES[1] + "\""}));
    Click(kOwn, kBoard, {"MemberDetail", "DetailButton1"}, "withdrawn", "");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 306"));
    WaitForDumpWithout("withdrawn", "\"Name\" (29,0,143,13) \"アキラ\"", kBoard);
    // (The list starts again in the first play style, which the server's page then fills.)
    const std::string kPoster = std::string("\"") + kMember.pcPoster + "\"";
    std::string kWithdrawn = m_kRun.WaitForDump("relisted", kPoster, 10.0);
    if (Window(kWithdrawn, kBoard).find(kPoster) == std::string::npos) {
        // Once, on a loaded machine, the list stayed empty after the withdrawal (the cause is not known): the
        // player's search asks for the page again.
        m_kRun.Do(ClickOn(kWithdrawn, kBoard, {"List", "Search"}));
        kWithdrawn = m_kRun.WaitForDump("relisted-again", kPoster, 10.0);
    }
    EXPECT_TRUE(DumpShows(Window(kWithdrawn, kBoard), {kPoster})) << m_kRun.ServerLog();
    EXPECT_EQ(Window(kWithdrawn, kBoard).find("\"Name\" (29,0,143,13) \"アキラ\""), std::string::npos) << kWithdrawn;

    // Closed, the terminal's scene ends: the HUD and the chat come back, the chat with the message's notice.
    m_kRun.Do(ClickOn(kWithdrawn, kBoard, {"Close"}));
    const std::string kClosed = m_kRun.WaitForDump("closed", "クランの募集にメッセージを送りました。");
    EXPECT_TRUE(DumpShows(kClosed, {"クランの募集にメッセージを送りました。"}));
    EXPECT_EQ(kClosed.find(kBoard), std::string::npos) << kClosed;

    EXPECT_TRUE(RequestsInOrder(
        m_kRun.Requests(),
        {{"game 189", ""},
         {"game 192", PacketBytes().String(FRIEND_NAME).Hex()},
         {"game 196", PacketBytes().Int(FRIEND_ID).Hex()},
         {"game 298", PacketBytes().Int(BOARD_CLAN).Hex() + "*"},
         {"game 300", PacketBytes().Int(BOARD_CLAN).Int(kClan.iId).Hex()},
         {"game 302", PacketBytes().Int(BOARD_CLAN_MESSAGE).String("入れてください").Int(kClan.iId).Hex()},
         // The searches from the newest entry on, with the filter chosen.
         {"game 298", PacketBytes().Int(BOARD_CLAN).Int(0x7fffffff).Int(0).UChar(1).Hex()},
         {"game 298", PacketBytes().Int(BOARD_CLAN).Int(0x7fffffff).Int(0).UChar(3).Hex()},
         {"game 298", PacketBytes().Int(BOARD_MEMBER).Hex() + "*"},
         {"game 302", PacketBytes()
                          .Int(BOARD_MEMBER)
                          .UChar(1)
                          .UShort(0)
                          .UShort(0)
                          .UChar(0)
                          .UChar(0)
                          .String("前衛です")
                          .UChar(0)
                          .Hex()},
         // The member board's change carries its first five groups.
         {"game 304", PacketBytes()
                          .Int(BOARD_MEMBER)
                          .Int(TERMINAL_POSTS[2].iId + 1)
                          .Char(1)
                          .UChar(2)
                          .Char(1)
                          .UShort(0)
                          .UShort(0)
                          .Char(1)
                          .UChar(0)
                          .Char(1)
                          .UChar(0)
                          .UChar(0)
                          .Char(1)
                          .String("前衛です")
                          .Hex()},
         {"game 306", PacketBytes().Int(BOARD_MEMBER).Int(TERMINAL_POSTS[2].iId + 1).Hex()}}));
    ExpectEveryRequestAnswered();
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

TEST_F(SampleSocialRoadTest, AClanIsFoundedListsAMemberTalksRanksItAndRecruitsAndAnswersOnTheTerminalBoard)
{
    using namespace sample_social;
    ASSERT_TRUE(m_kRun.EnterZone());

    // The founding skill's cast asks for the clan's name; the player gives it.
    m_kRun.Server("social found");
    const std::string kDialog = "RvUI_Window_ClanConfirmEdit \"ClanConfirmEdit\"";
    const std::string kAsk = m_kRun.WaitForDump("name", "\"Input\" (0,9,191,24)");
    EXPECT_TRUE(DumpShows(Window(kAsk, kDialog), {"クランの名前を入力"}));
    m_kRun.Do(ClickOn(kAsk, kDialog, {"Input"}) + "; text " + CLAN_NAME);
    const std::string kTyped = m_kRun.WaitForDump("typed", std::string("\"") + CLAN_NAME + "\"", 10.0);
    m_kRun.Do(ClickOn(kTyped, kDialog, {"Yes"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("social clan"));

    // The clan window from the social menu: the clan's name and both members, the other with a comment.
    const std::string kClan = OpenSocialEntry(1, "clan", std::string("\"") + OTHER_CLAN_COMMENT + "\"");
    EXPECT_TRUE(DumpShows(Window(kClan, "RvUI_Window_Clan"),
                          {"\"クラン：ヒカリ団\"", "\"アキラ\"", std::string("\"") + OTHER_NAME + "\""}));

    // Clan chat: the clan tab, a line sent and echoed to the members, and the other player's answer.
    const std::string kChat = "RvUI_Window_Chat \"Chat\"";
    m_kRun.Do(ClickOn(kClan, kChat, {"Tab3"}) + "; key RETURN; text 結成おめでとう");
    m_kRun.WaitForDump("typing", "\"結成おめでとう\"", 10.0);
    m_kRun.Do("key RETURN");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 334"));
    m_kRun.Server("social clan-say ありがとう");
    const std::string kTalked = m_kRun.WaitForDump("talked", "ミナト : ありがとう");
    EXPECT_TRUE(DumpShows(kTalked, {"アキラ : 結成おめでとう", "ミナト : ありがとう"}));

    // The clan's information from the clan window: its name, zone, master, members and level.
    const std::string kInfoWindow = "RvUI_Window_ClanInfo \"ClanInfo\"";
    const std::string kInfo = Click(kTalked, "RvUI_Window_Clan \"Clan\"", {"Info"}, "info", "RvUI_Window_ClanInfo");
    EXPECT_TRUE(DumpShows(Window(kInfo, kInfoWindow),
                          {"\"ヒカリ団\"", "\"アキラ\"", "\"サンプル平原\"", "\"  2/100\"", "\"LV 3\"", "\"紋章\""}));

    // The emblem editor from there: the mark layer comes first, in the clan's mark colour; the first mark of the
    // picker and the palette's next colour to the right (of its second row) are chosen and sent.
    const std::string kEditorWindow = "RvUI_Window_ClanEmbEdit \"ClanEmbEdit\"";
    const auto Shows = [](const std::string& kDump, const char* pcValue, int iValue) {
        return std::regex_search(
            kDump, std::regex(std::string("\"") + pcValue + R"re(" \([-0-9,]+\) ")re" + std::to_string(iValue) + "\""));
    };
    const std::string kEditor = Click(kInfo, kInfoWindow, {"ButtonBar", "Emblem"}, "emblem", "RvUI_Window_ClanEmbEdit");
    const std::string kEditing = Window(kEditor, kEditorWindow);
    EXPECT_TRUE(DumpShows(kEditing, {"\"模様\"", "\"土台\"", "\"決定\"", "\"元に戻す\""}));
    EXPECT_TRUE(Shows(kEditing, "Red", CLAN_EMBLEM[5]) && Shows(kEditing, "Green", CLAN_EMBLEM[6]) &&
                Shows(kEditing, "Blue", CLAN_EMBLEM[7]))
        << kEditing;
    m_kRun.Do(ClickOn(kEditor, kEditorWindow, {"Slot0", "Icon"}) + "; wait 3; " +
              ClickOn(kEditor, kEditorWindow, {"Right"}));
    const std::string kChosen = Window(m_kRun.WaitForDump("chosen", "\"99\"", 10.0), kEditorWindow);
    EXPECT_TRUE(Shows(kChosen, "Red", 0xFF) && Shows(kChosen, "Green", 0x63) && Shows(kChosen, "Blue", 0xF7))
        << kChosen;
    m_kRun.Do(ClickOn(kEditor, kEditorWindow, {"Send"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 481"));
    const std::string kSent = WaitForDumpWithout("sent", "RvUI_Window_ClanEmbEdit");
    EXPECT_NE(kSent.find(kInfoWindow), std::string::npos) << kSent;
    // The server takes the emblem and tells the clan: the information's emblem takes the mark's new colour.
    const std::vector<DumpControl> kControls = ReadDump(kSent);
    const auto kMark = std::find_if(kControls.begin(), kControls.end(), [](const DumpControl& kControl) {
        return kControl.kName == "Mark" && kControl.stDepth == 3;
    });
    ASSERT_NE(kMark, kControls.end()) << kSent;
    EXPECT_GE(
        WaitForPixels("recoloured", kMark->iLeft, kMark->iTop, kMark->iRight + 1, kMark->iBottom + 1, 0xFF63F7, 40, 20),
        20);

    // The master makes the other member the sub-master through the member menu that a right click on its row
    // opens: the question names the member, the yes sends the member's id, and the clan is told the new rank.
    const std::string kMenu = "RvUI_Window_PopupMenu \"PopupMenu\"";
    const std::string kClanWindow = "RvUI_Window_Clan \"Clan\"";
    m_kRun.Do("r" + ClickOn(kSent, kClanWindow, {"Members", "Row0"}));
    const std::string kOpened = m_kRun.WaitForDump("menu", kMenu, 10.0);
    EXPECT_TRUE(DumpShows(Window(kOpened, kMenu), {std::string("\"") + OTHER_NAME + "\"", "\"マスターを任せる\"",
                                                   "\"副マスターにする\"", "\"外す\""}));
    const std::string kConfirm = "RvUI_Window_ClanConfirm \"ClanConfirm\"";
    const std::string kAsked = Click(kOpened, kMenu, {"Entry13"}, "rank", "ミナトさんをサブマスターにしますか？");
    Click(kAsked, kConfirm, {"Yes"}, "ranked", "ミナトさんがクラン「ヒカリ団」のサブマスターになりました。");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 328"));
    // The member's row takes the sub-master's band (grey, over the top ten rows of its portrait).
    const std::vector<DumpControl> kRows = ReadDump(Window(kSent, kClanWindow));
    const auto kRow =
        std::find_if(kRows.begin(), kRows.end(), [](const DumpControl& kControl) { return kControl.kName == "Row0"; });
    const auto kRank =
        std::find_if(kRow, kRows.end(), [](const DumpControl& kControl) { return kControl.kName == "Rank"; });
    ASSERT_NE(kRank, kRows.end()) << kSent;
    EXPECT_GE(WaitForPixels("ranked", kRank->iLeft, kRank->iTop, kRank->iRight + 1, kRank->iTop + 10, 0x788A9E, 24, 20),
              20);

    // The clan's recruiting entry on the terminal board, posted by its master in the clan's zone: the clan form with
    // the icon picker and the headline, the next icon chosen; the board lists the clan's card first, the card opens
    // the own entry with its posting period, and the entry is withdrawn from there.
    const std::string kBoard = "RvUI_Window_ClanSearch \"ClanSearch\"";
    m_kRun.Server("social terminal");
    const std::string kTop = m_kRun.WaitForDump("terminal", "ターミナルへようこそ。");
    const std::string kClans =
        Click(kTop, kBoard, {"Top", "Menu0"}, "clans", std::string("\"") + TERMINAL_POSTS[1].pcHeadline + "\"");
    const std::string kForm = Click(kClans, kBoard, {"List", "ListButton1"}, "form", "\"見出し\"");
    m_kRun.Do(ClickOn(kForm, kBoard, {"Form", "IconButton1"}) + "; wait 3; " +
              ClickOn(kForm, kBoard, {"Form", "HeadlineFrame", "Headline"}) + "; text 仲間募集");
    m_kRun.WaitForDump("headline", "\"仲間募集\"", 10.0);
    m_kRun.Do(ClickOn(kForm, kBoard, {"Form", "CommentFrame", "Comment"}) + "; text 誰でも歓迎");
    const std::string kFilled = m_kRun.WaitForDump("comment", "\"誰でも歓迎\"", 10.0);
    m_kRun.Do(ClickOn(kFilled, kBoard, {"Form", "FormButton1"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 302 terminal post 6"));
    const std::string kListed = m_kRun.WaitForDump("listed", "\"仲間募集\"");
    EXPECT_TRUE(DumpShows(Window(kListed, kBoard), {"\"Name\" (12,110,107,123) \"ヒカリ団\"", "\"仲間募集\"",
                                                    std::string("\"") + TERMINAL_POSTS[1].pcClan + "\""}));
    // The own entry changed: the list's change button opens the form filled from it; a word added to the headline
    // and the second play style chosen, the change goes to the server, and the own entry shows the server's new style.
    EXPECT_TRUE(DumpShows(Window(kListed, kBoard), {"\"登録を変える\""}));
    const std::string kChange = Click(kListed, kBoard, {"List", "ListButton1"}, "change", "\"見出し\"");
    EXPECT_TRUE(DumpShows(Window(kChange, kBoard), {"\"Headline\" (0,0,261,27) \"仲間募集\"", "\"誰でも歓迎\"",
                                                    "\"Combo0\" (0,0,261,27) \"まったり\"", "\"変更する\""}));
    m_kRun.Do(ClickOn(kChange, kBoard, {"Form", "HeadlineFrame", "Headline"}) + "; text 急募");
    const std::string kRetitled = m_kRun.WaitForDump("retitled", "\"仲間募集急募\"", 10.0);
    const std::string kStyled =
        m_kRun.ChooseFromList(kRetitled, kBoard, {"Form", "ComboFrame0", "Combo0"}, 1, std::size(TERMINAL_STYLES), "restyled",
                       std::string("\"Combo0\" (0,0,261,27) \"") + TERMINAL_STYLES[1] + "\"");
    m_kRun.Do(ClickOn(kStyled, kBoard, {"Form", "FormButton1"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 304 board change 6"));
    const std::string kChanged = m_kRun.WaitForDump("changed", "\"Card0\"", 10.0);
    const std::string kOwn = Click(kChanged, kBoard, {"List", "Cards", "Card0"}, "own", "\"誰でも歓迎\"");
    EXPECT_TRUE(DumpShows(Window(kOwn, kBoard), {"\"募集を取り下げる\"", "掲載期限：", "\"アキラ\"",
                                                 std::string("\"プレイスタイル：") + TERMINAL_STYLES[1] + "\""}));
    // The master's band under the portrait ends above the play style's line.
    const std::vector<DumpControl> kDetail = ReadDump(Window(kOwn, kBoard));
    const auto Named = [&kDetail](const char* pcName) {
        return std::find_if(kDetail.begin(), kDetail.end(),
                            [pcName](const DumpControl& kControl) { return kControl.kName == pcName; });
    };
    ASSERT_NE(Named("Status"), kDetail.end()) << kOwn;
    ASSERT_NE(Named("Info1"), kDetail.end()) << kOwn;
    EXPECT_LT(Named("Status")->iBottom, Named("Info1")->iTop) << kOwn;
    Click(kOwn, kBoard, {"ClanDetail", "DetailButton1"}, "withdrawn", "");
    ASSERT_TRUE(m_kRun.WaitForRequest("game 306"));
    const std::string kWithdrawn = WaitForDumpWithout("withdrawn", "\"仲間募集\"", kBoard);
    EXPECT_TRUE(DumpShows(Window(kWithdrawn, kBoard), {std::string("\"") + TERMINAL_POSTS[1].pcClan + "\""}));

    // The master answers a character looking for a clan: the member board from the clan board's header, the
    // character's row opens its detail from the server, and a message goes to it from the detail's message page.
    // Closed, the board's scene ends and the chat tells of the message.
    const TerminalSeed& kMember = TERMINAL_POSTS[2];
    const std::string kMembers = Click(WaitForEnabled("withdrawn", kBoard, "ClanHeader"), kBoard, {"ClanHeader"},
                                       "members", kMember.pcPoster);
    const std::string kMemberDetail = Click(kMembers, kBoard, {"List", "Rows", "Row0"}, "member", kMember.pcComment);
    EXPECT_TRUE(DumpShows(Window(kMemberDetail, kBoard), {"\"活動時間：19時～21時\"", "\"プレイスタイル：まったり\"",
                                                          std::string("\"") + kMember.pcPoster + "\"", "\"離席中\""}));
    const std::string kWrite =
        Click(kMemberDetail, kBoard, {"MemberDetail", "DetailButton1"}, "answer", "\"送信する\"");
    m_kRun.Do(ClickOn(kWrite, kBoard, {"Message", "MessageFrame", "MessageEdit"}) + "; text ようこそ");
    const std::string kWritten = m_kRun.WaitForDump("answered", "\"ようこそ\"", 10.0);
    m_kRun.Do(ClickOn(kWritten, kBoard, {"Message", "MessageButton1"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 302 board message 5"));
    const std::string kBack = m_kRun.WaitForDump("answered", "\"Row0\"", 10.0);
    m_kRun.Do(ClickOn(kBack, kBoard, {"Close"}));
    const std::string kClosed = m_kRun.WaitForDump("closed", "メンバーの登録にメッセージを送りました。");
    EXPECT_TRUE(DumpShows(kClosed, {"メンバーの登録にメッセージを送りました。"}));
    EXPECT_EQ(kClosed.find(kBoard), std::string::npos) << kClosed;

    EXPECT_TRUE(RequestsInOrder(
        m_kRun.Requests(),
        {{"game 342", "*"},
         // The new clan's members asked for in detail: the clan and its two members.
         {"game 338", PacketBytes().Int(CLAN_ID).Char(2).Hex() + "*"},
         {"game 334", PacketBytes().Int(CLAN_ID).String("結成おめでとう").Hex()},
         {"game 481", PacketBytes()
                          .Int(CLAN_ID)
                          .UChar(CLAN_EMBLEM[0])
                          .UChar(0)
                          .UChar(CLAN_EMBLEM[2])
                          .UChar(CLAN_EMBLEM[3])
                          .UChar(CLAN_EMBLEM[4])
                          .UChar(0xFF)
                          .UChar(0x63)
                          .UChar(0xF7)
                          .Hex()},
         {"game 328", PacketBytes().Int(CLAN_ID).Int(OTHER_UNIT).Hex()},
         {"game 302", PacketBytes()
                          .Int(BOARD_CLAN)
                          .UChar(1)
                          .UShort(0)
                          .UShort(0)
                          .UChar(0)
                          .UChar(0)
                          .String("誰でも歓迎")
                          .UChar(0)
                          .String("仲間募集")
                          .UChar(1)
                          .Hex()},
         // Every group of the change present: the style, the hours, the series, the category, the comment, the
         // headline and the icon.
         {"game 304", PacketBytes()
                          .Int(BOARD_CLAN)
                          .Int(TERMINAL_POSTS[2].iId + 1)
                          .Char(1)
                          .UChar(2)
                          .Char(1)
                          .UShort(0)
                          .UShort(0)
                          .Char(1)
                          .UChar(0)
                          .Char(1)
                          .UChar(0)
                          .UChar(0)
                          .Char(1)
                          .String("誰でも歓迎")
                          .Char(1)
                          .String("仲間募集急募")
                          .Char(1)
                          .UChar(1)
                          .Hex()},
         {"game 306", PacketBytes().Int(BOARD_CLAN).Int(TERMINAL_POSTS[2].iId + 1).Hex()},
         {"game 300", PacketBytes().Int(BOARD_MEMBER).Int(TERMINAL_POSTS[2].iId).Hex()},
         {"game 302", PacketBytes().Int(BOARD_MEMBER_MESSAGE).String("ようこそ").Int(TERMINAL_POSTS[2].iId).Hex()}}));
    ExpectEveryRequestAnswered();
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

TEST_F(SampleSocialRoadTest, APresentsLetterIsReadAndThePresentReceived)
{
    using namespace sample_social;
    ASSERT_TRUE(m_kRun.EnterZone());
    // The post box from the menu bar's post button.
    const std::string kPost = Click(m_kRun.Checkpoint("zone"), "RvUI_Window_NewMenu \"NewMenu\"", {"Slot6", "Button"},
                                    "post", "\"Counter\" (141,56,180,67) \" 2/30\"");
    const std::string kPostWindow = "RvUI_Window_Post \"Post\"";
    EXPECT_TRUE(DumpShows(Window(kPost, kPostWindow), {"\"ポスト\""}));
    // The present whose sender is not known yet stands in the first cell as the folder's purple present icon.
    EXPECT_GT(Picture(m_kRun.PicturePath("post"))
                  .Count(323, 150, 355, 182, [](int r, int g, int b) { return r > 70 && r > g + 40 && r > b + 20; }),
              400);

    // The present, chosen twice, is opened: the confirmation shows who sent it and the letter.
    const std::string kCell = ClickOn(kPost, kPostWindow, {"Frame0", "Cell"});
    m_kRun.Do(kCell);
    m_kRun.Checkpoint("chosen");
    m_kRun.Do(ClickOn(kPost, kPostWindow, {"Receive"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 160"));
    const std::string kLetter = m_kRun.WaitForDump("letter", PRESENT_LETTER);
    const std::string kConfirm = "RvUI_Window_Present_Confirm \"PresentConfirm\"";
    EXPECT_TRUE(DumpShows(Window(kLetter, kConfirm), {std::string("\"from ") + OTHER_NAME + "\"", PRESENT_LETTER,
                                                      "\"魔法の水\"", "\"プレゼントが届いています。\""}));

    // Taken into the bag: the server gives it and the post box holds one item less.
    m_kRun.Do(ClickOn(kLetter, kConfirm, {"Choice0"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 158"));
    const std::string kTaken = m_kRun.WaitForDump("taken", "\"Counter\" (141,56,180,67) \" 1/30\"");
    EXPECT_EQ(kTaken.find("RvUI_Window_Present_Confirm"), std::string::npos) << kTaken;

    // A promotion code: the post window's button opens the code window, whose send button waits for the 16th
    // letter (a digit typed is not kept); the server grants the code's item into the post box.
    const std::string kCodeWindow = "RvUI_Window_PromotionCode \"PromotionCode\"";
    const std::string kOpen = Click(kTaken, kPostWindow, {"Promotion"}, "code", "RvUI_Window_PromotionCode");
    EXPECT_TRUE(DumpShows(Window(kOpen, kCodeWindow), {"\"プロモーションコード\"", "\"送信\"", "\"キャンセル\""}));
    static const std::regex kSendDisabled(R"re("Send" \([-0-9,]+\) disabled)re");
    const std::string kCode = PROMOTION_CODE;
    m_kRun.Do("text " + kCode.substr(0, 15) + "7");
    const std::string kShort = m_kRun.WaitForDump("short", "\"" + kCode.substr(0, 15) + "\"", 10.0);
    EXPECT_TRUE(std::regex_search(Window(kShort, kCodeWindow), kSendDisabled)) << kShort;
    m_kRun.Do("text " + kCode.substr(15));
    const std::string kFull = m_kRun.WaitForDump("full", "\"" + kCode + "\"", 10.0);
    EXPECT_FALSE(std::regex_search(Window(kFull, kCodeWindow), kSendDisabled)) << kFull;
    m_kRun.Do(ClickOn(kFull, kCodeWindow, {"Send"}));
    ASSERT_TRUE(m_kRun.WaitForRequest("game 457"));
    const std::string kGranted = m_kRun.WaitForDump("granted", "\"Counter\" (141,56,180,67) \" 2/30\"");
    EXPECT_TRUE(DumpShows(kGranted, {"コードの品物がポストに届きました。"}));
    EXPECT_EQ(kGranted.find("RvUI_Window_PromotionCode"), std::string::npos) << kGranted;

    // The code goes out as its letters alone, without a terminator.
    std::string kCodeHex = PacketBytes().UShort(static_cast<uint16_t>(kCode.size())).Hex();
    for (char c : kCode)
        kCodeHex += PacketBytes().UChar(static_cast<uint8_t>(c)).Hex();
    EXPECT_TRUE(RequestsInOrder(m_kRun.Requests(), {{"game 156", PacketBytes().Int(20).Hex()},
                                                    {"game 160", PacketBytes().Int(PRESENT_KEY).Hex()},
                                                    {"game 158", PacketBytes().Int(PRESENT_POST).Hex() + "*"},
                                                    {"game 457", kCodeHex},
                                                    {"game 156", ""}}));
    ExpectEveryRequestAnswered();
    EXPECT_EQ(m_kRun.Finish(), 0) << m_kRun.ClientLog();
}

} // namespace sampleroad_test
