// The party board's search task as a player uses it: interface 41 opens task 113 with window 299, which asks the
// first page of the board on its tab (787 invite / 789 aspire) with the player's last filter, builds the purpose,
// play-style and filter lists and asks for the channel list (167, answered by 219); the rows are rebuilt from the
// player's board cache 0.5 s after each reply, ten a page; a second selection of a row opens the detail task, and
// the buttons follow the player's own entries and party.

#include "tests/client/tasks/PartyBoardTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"
#include "client/app/RvTaskMessage219.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/game/RvInterfaceMessages.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {
namespace party_search_test {

using Page = PartyBoardProbe::Page;
// The board's row click as the interface-event task reports it (parameter 2 = the row).

class PartySearchTask : public PartyBoardTaskTest
{
protected:
    template <size_t N> static std::vector<std::string> Names(const std::list<PartyBoardText<N>>& kList)
    {
        std::vector<std::string> kOut;
        for (const PartyBoardText<N>& kText : kList)
            kOut.push_back(kText.Get());
        return kOut;
    }
    // Per visible row: poster, purpose and play style, joined by "/".
    std::vector<std::string> Shown()
    {
        std::vector<std::string> kOut;
        for (int k = 0; k < RvUI_Window_PTSearch::ROWS; ++k) {
            const RvUI_Window_PTSearch::Row& kRow = SearchWindow()->GetRow(k);
            if (kRow.entry->IsVisible())
                kOut.push_back(Text(kRow.labels[0]) + "/" + Text(kRow.labels[1]) + "/" + Text(kRow.labels[2]));
        }
        return kOut;
    }
    // The enabled state of the five buttons and the search button, as "1" and "0".
    std::string Buttons()
    {
        std::string kOut;
        for (int j = 0; j < RvUI_Window_PTSearch::BUTTONS; ++j)
            kOut += Enabled(SearchWindow()->GetButton(j)) ? '1' : '0';
        return kOut + (SearchWindow()->GetSearchButton()->IsEnabledButton() ? '1' : '0');
    }
    void FillInvite(int iCount)
    {
        for (int32_t iId = 100; iId < 100 + iCount; ++iId)
            Player().m_partyBoard[iId] = Notice(iId, ("P" + std::to_string(iId)).c_str());
    }
};

TEST_F(PartySearchTask, OpeningTheBoardAsksForTheFirstPageAndBuildsTheLists)
{
    Player().m_partyFilter = 2;
    OpenBoard();
    RvInterfacePartySearchTask* pkTask = Search();
    ASSERT_NE(pkTask, nullptr);
    ASSERT_NE(SearchWindow(), nullptr);
    EXPECT_TRUE(SearchWindow()->IsVisible());
    // The invite tab is first; the refresh (page -1) carries the player's last filter of that board.
    EXPECT_EQ(probe->pages, (std::vector<Page>{{787, -1, 2}}));
    EXPECT_EQ(pkTask->GetPage(), 0);
    EXPECT_EQ(MessagesTo(RV_TASK_TYPE_USER_INFO).size(), 1u) << "the channel list is asked for";
    EXPECT_EQ(MessagesTo(RV_TASK_TYPE_USER_INFO)[0].uiCode, 167u);

    // The texts up to the first missing id; the filter list starts with the any-purpose text.
    EXPECT_EQ(Names(pkTask->GetPurposeNames()), (std::vector<std::string>{"狩り", "クエスト", "レベル上げ"}));
    EXPECT_EQ(Names(pkTask->GetPurposeNames200()), Names(pkTask->GetPurposeNames()));
    EXPECT_EQ(Names(pkTask->GetPlayStyleNames()), (std::vector<std::string>{"まったり", "がっつり"}));
    EXPECT_EQ(Names(pkTask->GetFilterNames()),
              (std::vector<std::string>{"指定なし", "狩り", "クエスト", "レベル上げ"}));
    ASSERT_EQ(SearchWindow()->GetFilterCombo()->GetItemCount(), 4);
    EXPECT_EQ(SearchWindow()->GetFilterCombo()->GetItemText(3).ToUtf8(), "レベル上げ");
    const uint16_t usFlags = pkTask->GetStateFlags();
    for (uint16_t usFlag :
         {RvInterfacePartySearchTask::FLAG_PAGE_PENDING, RvInterfacePartySearchTask::FLAG_CHANNELS_ASKED,
          RvInterfacePartySearchTask::FLAG_FILTER_NAMES_READY, RvInterfacePartySearchTask::FLAG_PURPOSES_READY,
          RvInterfacePartySearchTask::FLAG_PLAY_STYLES_READY})
        EXPECT_TRUE(usFlags & usFlag) << std::hex << usFlag;
    EXPECT_FALSE(usFlags & RvInterfacePartySearchTask::FLAG_CHANNELS_READY);
    EXPECT_TRUE(Shown().empty()) << "the list starts empty";

    // The channel list, sorted by name byte by byte; a second list is not taken.
    Tasks()->PostMessage(new RvTaskMessage219(
        std::vector<RvTaskMessage219::Entry>{{3, "ch3", false, 7}, {1, "Ch1", true, 0}, {2, "ch10", false, 1}}));
    Run();
    std::vector<std::string> kChannels;
    for (const PartyBoardChannel& kChannel : pkTask->GetChannelList())
        kChannels.push_back(kChannel.m_kName);
    EXPECT_EQ(kChannels, (std::vector<std::string>{"Ch1", "ch10", "ch3"}));
    EXPECT_EQ(pkTask->GetChannelList()[2].m_ucValue, 7) << "the values travel with their channel";
    EXPECT_TRUE(pkTask->GetStateFlags() & RvInterfacePartySearchTask::FLAG_CHANNELS_READY);
    EXPECT_FALSE(pkTask->GetStateFlags() & RvInterfacePartySearchTask::FLAG_CHANNELS_ASKED);
    Tasks()->PostMessage(new RvTaskMessage219(std::vector<RvTaskMessage219::Entry>{{9, "a", false, 0}}));
    Run();
    EXPECT_EQ(pkTask->GetChannelList().size(), 3u);
}

TEST_F(PartySearchTask, PagesOfTenRowsComeFromTheCacheAfterEachReply)
{
    OpenBoard();
    RvUI_Window_PTSearch* pkWindow = SearchWindow();
    ASSERT_NE(pkWindow, nullptr);
    FillInvite(23);
    // The newest entry: a long name, purpose 3 and play style 2; the next: values the tables do not name.
    Player().m_partyBoard[122] = Notice(122, "ながいなまえのキャラクター", 3, 2);
    Player().m_partyBoard[121] = Notice(121, "Ben", 4, 0);
    Tasks()->PostMessage(new RvPageReplyMessage(788, 0, 0));
    Run();
    EXPECT_TRUE(Shown().empty()) << "the rows wait half a second";
    Wait();
    const std::vector<std::string> kShown = Shown();
    ASSERT_EQ(kShown.size(), 10u);
    EXPECT_EQ(kShown[0], "ながいなまえのキ/レベル上げ/がっつり") << "cut at 16 display columns";
    EXPECT_EQ(kShown[1], "Ben//") << "no names at those positions";
    EXPECT_EQ(kShown[9], "P113/狩り/まったり");
    EXPECT_EQ(Search()->GetRowEntryIds()[0], 122) << "newest first";
    EXPECT_EQ(Buttons(), "100111") << "the first page: no previous; no own entry";

    // The next page is asked for; a second press while it is pending is dropped.
    probe->pages.clear();
    ASSERT_TRUE(ClickAndRun(pkWindow->GetButton(3)));
    EXPECT_EQ(Buttons(), "100010") << "the steps and the search are off while the page is pending";
    ClickAndRun(pkWindow->GetButton(3));
    Post(new RvTaskMessage(RvTaskMessage957::CODE, 3, 0),
         RvInterfacePartySearchTask::TYPE_ID); // the command itself is refused too
    Run();
    EXPECT_EQ(probe->pages, (std::vector<Page>{{787, 1, 0}}));
    EXPECT_FALSE(Enabled(pkWindow->GetTab(1)));
    Reply(788, 0, 1);
    EXPECT_EQ(Shown().size(), 10u);
    EXPECT_EQ(Search()->GetRowEntryIds()[0], 112);
    EXPECT_EQ(Buttons(), "101111");
    ASSERT_TRUE(ClickAndRun(pkWindow->GetButton(3)));
    Reply(788, 0, 2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"P102/狩り/まったり", "P101/狩り/まったり", "P100/狩り/まったり"}));
    EXPECT_EQ(Buttons(), "101011") << "the cache holds nothing beyond";

    // A refused page keeps the page shown, says so in the chat and lets the player try again.
    ChatLines();
    probe->pages.clear();
    ASSERT_TRUE(ClickAndRun(pkWindow->GetButton(2)));
    EXPECT_EQ(probe->pages, (std::vector<Page>{{787, 1, 0}}));
    Reply(788, -2, 1);
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"検索できませんでした"}));
    EXPECT_EQ(Search()->GetPage(), 2);
    EXPECT_EQ(Search()->GetPageEnd(), 3) << "the end of the page moves back with it";
    EXPECT_EQ(Shown().size(), 3u);
    EXPECT_TRUE(Enabled(pkWindow->GetButton(2)));
    EXPECT_TRUE(Enabled(pkWindow->GetTab(1)));
    ASSERT_TRUE(ClickAndRun(pkWindow->GetButton(2)));
    Reply(788, 0, 1);
    EXPECT_EQ(Shown().size(), 10u) << "the step after a refusal shows its whole page";
    EXPECT_EQ(Search()->GetRowEntryIds()[9], 103);
}

TEST_F(PartySearchTask, TheStepsWaitASecondAfterTheLastServerRequest)
{
    OpenBoard();
    RvUI_Window_PTSearch* pkWindow = SearchWindow();
    ASSERT_NE(pkWindow, nullptr);
    FillInvite(30);
    // The search-list task asked the server just now; its answer comes at once.
    Player().m_searchRequestTime = Search()->GetTaskTime();
    Tasks()->PostMessage(new RvPageReplyMessage(788, 0, 0));
    Run();
    Frame(0.6);
    Settle();
    EXPECT_EQ(Shown().size(), 10u) << "the rows are rebuilt";
    EXPECT_EQ(Buttons(), "100010") << "the steps and the search wait for the second to pass";
    probe->pages.clear();
    Post(new RvTaskMessage(RvTaskMessage957::CODE, 3, 0), RvInterfacePartySearchTask::TYPE_ID);
    Run();
    EXPECT_TRUE(probe->pages.empty()) << "a step in the cool-down is dropped";
    Wait(0.6);
    EXPECT_EQ(Buttons(), "100111");
    ASSERT_TRUE(ClickAndRun(pkWindow->GetButton(3)));
    EXPECT_EQ(probe->pages, (std::vector<Page>{{787, 1, 0}}));
}

TEST_F(PartySearchTask, ThePageButtonsFollowTheCacheSizeAndTheEndMark)
{
    const struct
    {
        int iCached;
        bool bEndMark;
        const char* pcButtons;
    } akCases[] = {
        {0, false, "100011"},  // an empty board is the first and the last page
        {7, false, "100011"},  // fewer than ten
        {10, false, "100111"}, // exactly ten: the next page may come from the server
        {10, true, "100011"},  // unless a shown entry ends the board
    };
    for (const auto& k : akCases) {
        SCOPED_TRACE(k.iCached);
        Player().m_partyBoard.clear();
        FillInvite(k.iCached);
        if (k.bEndMark)
            Player().m_partyBoard[100].m_endOfList = 1;
        OpenBoard();
        ASSERT_NE(SearchWindow(), nullptr);
        Reply(788, 0, 0);
        EXPECT_EQ(Buttons(), k.pcButtons);
        if (k.iCached == 0) {
            // Selecting a row of an empty board opens nothing.
            for (int i = 0; i < 2; ++i)
                Post(new RvTaskMessage(RV_TMES_LIST_ENTRY_EVENT, 0, 0), RvInterfacePartySearchTask::TYPE_ID);
            Run();
            EXPECT_TRUE(DetailRequests().empty());
            EXPECT_EQ(Search()->GetSelectedRow(), 255);
        }
        ASSERT_TRUE(ClickAndRun(SearchWindow()->GetButton(4)));
        EXPECT_EQ(Search(), nullptr);
    }
}

TEST_F(PartySearchTask, TheSecondSelectionOfARowOpensItsDetail)
{
    OpenBoard();
    RvUI_Window_PTSearch* pkWindow = SearchWindow();
    ASSERT_NE(pkWindow, nullptr);
    for (int32_t iId = 200; iId < 206; ++iId)
        Player().m_partyBoard[iId] = Notice(iId, iId == 202 ? "Aoi" : "Kai");
    Reply(788, 0, 0);
    // Rows 0-5 are entries 205 down to 200; row 3 is the player's own entry 202.
    ASSERT_TRUE(ClickAndRun(pkWindow->GetRow(3).entry));
    EXPECT_TRUE(DetailRequests().empty()) << "the first selection only marks the row";
    EXPECT_EQ(Search()->GetSelectedRow(), 3);
    ASSERT_TRUE(ClickAndRun(pkWindow->GetRow(3).entry));
    EXPECT_EQ(DetailRequests(), (std::vector<std::vector<int32_t>>{{202, 0, 1}}));
    ASSERT_TRUE(ClickAndRun(pkWindow->GetRow(5).entry));
    EXPECT_EQ(DetailRequests().size(), 1u) << "another row is only marked";

    // With the detail task running, the row's second selection shows its entry there (another player's: 2).
    ASSERT_NE(Detail(), nullptr);
    ASSERT_TRUE(ClickAndRun(pkWindow->GetRow(5).entry));
    EXPECT_EQ(Detail()->shown, (std::vector<std::vector<int32_t>>{{200, 0, 2}}));
    EXPECT_EQ(DetailRequests().size(), 1u);

    // Closing the board by its title bar ends the running detail task too.
    ASSERT_TRUE(ClickAndRun(pkWindow->GetCloseButton()));
    Run();
    EXPECT_EQ(Search(), nullptr);
    EXPECT_FALSE(SearchWindow() && SearchWindow()->IsVisible());
    EXPECT_EQ(Detail(), nullptr);
}

TEST_F(PartySearchTask, TheEntryButtonsFollowOwnEntriesAndTheParty)
{
    const struct
    {
        const char* pcCase;
        int32_t iOwnInvite;
        int32_t iOwnAspire;
        int iPartySize;
        uint8_t ucLeader;
        uint8_t ucPending;
        const char* pcInviteTab; // buttons entry, own entry, previous, next, close, search
        const char* pcAspireTab;
    } akCases[] = {
        {"nothing held", -1, -1, 0, 1, 0, "100011", "100011"},
        {"an aspire entry", -1, 7, 0, 1, 0, "000011", "010011"},
        {"an invite entry", 9, -1, 0, 1, 0, "010011", "000011"},
        {"a party leader", -1, -1, 2, 1, 0, "100011", "000011"},
        {"a party member", -1, -1, 2, 0, 0, "000011", "000011"},
        {"a pending request", -1, -1, 0, 1, 9, "000010", "000010"},
    };
    for (const auto& k : akCases) {
        SCOPED_TRACE(k.pcCase);
        Player().m_ownPartyPost.m_postId = k.iOwnInvite;
        Player().m_ownPartyEntryPost.m_postId = k.iOwnAspire;
        Player().m_party.clear();
        for (int i = 0; i < k.iPartySize; ++i)
            Player().m_party[OWN + i] = RvPartyMemberRecord();
        Player().m_partyLeader = k.ucLeader;
        OpenBoard();
        RvUI_Window_PTSearch* pkWindow = SearchWindow();
        ASSERT_NE(pkWindow, nullptr);
        Reply(788, 0, 0);
        // The window keeps its tab from the last case.
        ASSERT_TRUE(ClickAndRun(pkWindow->GetTab(0)));
        Reply(788, 0, 0);
        Player().m_pendingRequestKind = k.ucPending;
        Wait();
        EXPECT_EQ(Buttons(), k.pcInviteTab);
        EXPECT_EQ(Enabled(pkWindow->GetTab(1)), k.ucPending == 0) << "tabs wait for the pending request";
        Player().m_pendingRequestKind = 0;
        Wait();
        ASSERT_TRUE(ClickAndRun(pkWindow->GetTab(1)));
        Reply(790, 0, 0);
        Player().m_pendingRequestKind = k.ucPending;
        Wait();
        EXPECT_EQ(Buttons(), k.pcAspireTab);
        Player().m_pendingRequestKind = 0;
        Wait();
        ASSERT_TRUE(ClickAndRun(pkWindow->GetButton(4)));
        ASSERT_EQ(Search(), nullptr);
        probe->pages.clear();
    }
}

TEST_F(PartySearchTask, TabsAndTheSearchButtonRestartTheBoardWithTheChosenFilter)
{
    // The tabs take the window's filter, not the player's last one.
    Player().m_partyEntryFilter = 1;
    OpenBoard();
    RvUI_Window_PTSearch* pkWindow = SearchWindow();
    ASSERT_NE(pkWindow, nullptr);
    Reply(788, 0, 0);
    // Choosing a filter sends nothing by itself.
    probe->pages.clear();
    pkWindow->GetFilterCombo()->SelectItem(2, true);
    Run();
    EXPECT_TRUE(probe->pages.empty());
    ASSERT_TRUE(ClickAndRun(pkWindow->GetTab(1)));
    EXPECT_EQ(probe->pages, (std::vector<Page>{{789, -1, 2}}));
    EXPECT_EQ(Search()->GetMode(), 1);
    Reply(790, 0, 0);
    pkWindow->GetFilterCombo()->SelectItem(3, true);
    ASSERT_TRUE(ClickAndRun(pkWindow->GetSearchButton()));
    EXPECT_EQ(probe->pages, (std::vector<Page>{{789, -1, 2}, {789, -1, 3}}));
    Reply(790, 0, 0);

    // A posted or withdrawn entry restarts the board of the tab with any purpose.
    for (uint32_t uiCode : {547u, 572u}) {
        probe->pages.clear();
        Tasks()->PostMessage(new RvTaskMessage(uiCode, 0, 0));
        Run();
        EXPECT_EQ(probe->pages, (std::vector<Page>{{789, -1, 0}})) << uiCode;
        Reply(790, 0, 0);
    }
}

TEST_F(PartySearchTask, TheEntryButtonOpensAndEndsTheEntryTaskOfTheTab)
{
    OpenBoard();
    RvUI_Window_PTSearch* pkWindow = SearchWindow();
    ASSERT_NE(pkWindow, nullptr);
    Reply(788, 0, 0);
    ASSERT_TRUE(ClickAndRun(pkWindow->GetButton(0)));
    ASSERT_NE(Entry(RvInterfacePartyEntryInviteTask::TYPE_ID), nullptr);
    ASSERT_NE(EntryWindow(), nullptr);
    EXPECT_TRUE(EntryWindow()->IsVisible());
    EntryWindow()->MoveToPoint(GPoint{0, 0});
    Frame();
    // On the aspire tab the button first ends the invite entry task, then opens the aspire one.
    ASSERT_TRUE(ClickAndRun(pkWindow->GetTab(1)));
    Reply(790, 0, 0);
    ASSERT_TRUE(ClickAndRun(pkWindow->GetButton(0)));
    EXPECT_EQ(Entry(RvInterfacePartyEntryInviteTask::TYPE_ID), nullptr);
    EXPECT_FALSE(EntryWindow()->IsVisible());
    ASSERT_TRUE(ClickAndRun(pkWindow->GetButton(0)));
    ASSERT_NE(Entry(RvInterfacePartyEntryAspireTask::TYPE_ID), nullptr);
    EXPECT_TRUE(EntryWindow()->IsVisible());
    EntryWindow()->MoveToPoint(GPoint{0, 0});
    Frame();

    // The own-entry button opens the detail of the own entry of the tab.
    Player().m_ownPartyEntryPost.m_postId = 77;
    Wait();
    TakeMessages();
    ASSERT_TRUE(ClickAndRun(pkWindow->GetButton(1)));
    EXPECT_EQ(DetailRequests(), (std::vector<std::vector<int32_t>>{{77, 1, 1}}));

    // Ending the board ends the entry task it opened.
    ASSERT_TRUE(ClickAndRun(pkWindow->GetButton(4)));
    Run();
    EXPECT_EQ(Search(), nullptr);
    EXPECT_EQ(Entry(RvInterfacePartyEntryAspireTask::TYPE_ID), nullptr);
}

} // namespace party_search_test
} // namespace
} // namespace window_test
