#include "client/game/RvSearchListUpdateTask.h"

#include "client/game/records/RvSearchListMessages.h"
#include "tests/client/game/CoomonTestSupport.h"
#include "tests/client/game/PlayerStateTestSupport.h"

#include <gtest/gtest.h>

#include <platform/testing/clock.h>

#include <string>
#include <vector>

namespace rvsearchlist_test {

typedef std::vector<std::string> Seen;
typedef RvSearchListUpdateTask Task;
constexpr int32_t NEWEST = 2147483647;

std::string Describe(const RvTaskMessage& kMessage)
{
    const std::string kCode = std::to_string(kMessage.GetCode());
    if (const RvPageReplyMessage* pkReply = dynamic_cast<const RvPageReplyMessage*>(&kMessage))
        return kCode + ":" + std::to_string(pkReply->m_result) + "," + std::to_string(pkReply->m_page);
    if (const RvSearchPageRequestMessage* pkPage = dynamic_cast<const RvSearchPageRequestMessage*>(&kMessage))
        return kCode + ":" + std::to_string(pkPage->m_startId) + "," + std::to_string(pkPage->m_second) + "," +
               std::to_string(pkPage->m_filter) + "," + std::to_string(pkPage->m_filter2);
    if (kMessage.GetCode() == 971)
        return kCode + ":" + std::to_string(kMessage.GetParam1());
    return kCode;
}

class RvSearchListUpdateTaskTest : public talveri::test::CoomonTest
{
protected:
    void SetUp() override
    {
        const int32_t aiNotices[] = {24020, 24021, 24022, 24024, 24029, 24030, 24031, 24035, 24036, 24050};
        for (int32_t iId : aiNotices)
            ClientText(iId, "n" + std::to_string(iId));
        Start(false);
        m_pkPlayer = new talveri::test::PlayerInfoProbe;
        Register(m_pkPlayer, "PlayerInfo", 8);
        m_pkTask = new RvSearchListUpdateTask;
        m_iSerial = m_pkManager->RegisterTask(m_pkTask, Task::TASK_NAME, Task::RUN_ORDER, 0.0f, true, false);
        m_pkPosts = new talveri::test::PostProbe(&Describe);
        m_pkPosts->m_iSender = m_iSerial;
        Register(m_pkPosts, "PostProbe", 1000);
        Run(0.0f);
    }

    // Moves the clock, then ticks until what the task posted has been seen.
    Seen Run(float fSeconds)
    {
        m_fTime += fSeconds;
        for (int i = 0; i < 3; ++i)
            m_pkManager->Tick(m_fTime);
        return m_pkPosts->Take();
    }
    Seen Post(RvTaskMessage* pkMessage, float fSeconds = 0.0f)
    {
        m_pkManager->PostMessage(pkMessage);
        return Run(fSeconds);
    }
    Seen Post(uint32_t uiCode, int32_t iParam1, int32_t iParam2)
    {
        return Post(new RvTaskMessage(uiCode, iParam1, iParam2));
    }
    // The party board page request (787) after the one-second spacing.
    Seen AskParty(int32_t iPage, uint8_t ucFilter = 0)
    {
        return Post(new RvBoardPageRequestMessage(787, iPage, ucFilter), 1.5f);
    }
    RvPlayerData& Data() { return *m_pkPlayer->m_spData; }
    Seen ChatLinesSeen()
    {
        Seen kLines = m_pkChat->ChatLines();
        m_pkChat->m_kSeen.clear();
        return kLines;
    }

    // A Party board page (545) of the given post ids; more value m (negative: the board ends).
    RvTaskMessage* PartyPage(const std::vector<int32_t>& kIds, int32_t iMore = 0, int32_t iNewest = 0)
    {
        RvTaskMessage545* pkPage = new RvTaskMessage545(0);
        pkPage->m_firstValue = iNewest;
        pkPage->m_trailingValue = iMore;
        for (int32_t iId : kIds) {
            RvSearchListRecord kPost;
            kPost.m_postId = iId;
            kPost.m_firstChoice = 2;
            kPost.m_posterName = "p" + std::to_string(iId);
            kPost.m_text = "detail";
            kPost.m_detailFlag = 1;
            pkPage->m_records[iId] = kPost;
        }
        return pkPage;
    }
    // Posts base + 1 to base + n in the Party cache, received now.
    void CacheParty(int32_t iCount, int32_t iBase = 0)
    {
        for (int32_t iId = iBase + 1; iId <= iBase + iCount; ++iId) {
            RvSearchListRecord kPost;
            kPost.m_postId = iId;
            kPost.m_receivedAt = m_fTime;
            Data().m_partyBoard[iId] = kPost;
        }
    }
    std::vector<int32_t> PartyIds()
    {
        std::vector<int32_t> kIds;
        for (const auto& kPost : Data().m_partyBoard)
            kIds.push_back(kPost.first);
        return kIds;
    }
    // The own Party post confirmed as post 500.
    void OwnPartyPost()
    {
        RvSearchListRecord kDraft;
        kDraft.m_text = "join us";
        Post(new RvSearchRegisterMessage<RvSearchListRecord>(540, kDraft));
        Post(547, 0, 500);
    }
    // An own Buy post confirmed as post id.
    void OwnBuyPost(int32_t iPostId, uint32_t uiArticle)
    {
        RvTradeSearchRecord kDraft;
        kDraft.m_article = uiArticle;
        Post(new RvSearchRegisterMessage<RvTradeSearchRecord>(660, kDraft));
        Post(667, 0, iPostId);
    }

    talveri::test::PlayerInfoProbe* m_pkPlayer = nullptr;
    RvSearchListUpdateTask* m_pkTask = nullptr;
    talveri::test::PostProbe* m_pkPosts = nullptr;
    int32_t m_iSerial = 0;
};

} // namespace rvsearchlist_test

using namespace rvsearchlist_test;

TEST_F(RvSearchListUpdateTaskTest, OneRequestAtATimeAndASecondApart)
{
    // an empty cache: the newest posts are asked for, and the answer waits for the page
    EXPECT_EQ(AskParty(0), (Seen{"538:2147483647,0,0,0"}));
    EXPECT_EQ(Data().m_searchRequestKind, Task::PARTY);
    // busy, on any board
    EXPECT_EQ(Post(new RvBoardPageRequestMessage(795, 0, 0, 0)), (Seen{"796:-3,0"}));
    EXPECT_EQ(Post(PartyPage({30, 29}), 0.5f), (Seen{"788:0,0"}));
    EXPECT_EQ(Data().m_searchRequestKind, -1);
    // less than a second after the last request
    EXPECT_EQ(Post(new RvBoardPageRequestMessage(789, 0, 0)), (Seen{"790:-2,0"}));
    EXPECT_EQ(Post(new RvReceivedPageRequestMessage(807, 0)), (Seen{"808:0,0"})) << "no trade post";
    // a request unanswered for 30 s is given up (the cache holds 30 and 29 now)
    EXPECT_EQ(AskParty(0), (Seen{"538:29,0,0,0"}));
    EXPECT_EQ(Post(new RvBoardPageRequestMessage(787, 0, 0), 29.0f), (Seen{"788:-3,0"}));
    EXPECT_EQ(Post(new RvBoardPageRequestMessage(787, 0, 0), 1.5f), (Seen{"538:29,0,0,0"}));
    // without player data a board request gets no answer, a page arrival fails
    m_pkPlayer->m_bHasData = false;
    EXPECT_EQ(AskParty(0), Seen());
    EXPECT_EQ(Post(PartyPage({30})), (Seen{"788:-1,0"}));
}

TEST_F(RvSearchListUpdateTaskTest, CachedPagesAnswerAtOnceUntilTheyGrowStale)
{
    CacheParty(25, 100);
    struct Case
    {
        const char* pcWhat;
        int32_t iPage;
        Seen kSeen;
    };
    const Case akCases[] = {
        {"page 1 wholly cached and fresh", 1, {"788:0,1"}},
        // page 2 holds five: ask from the lowest cached id
        {"page 2 reaches past the cache", 2, {"538:101,0,0,0"}},
    };
    for (const Case& kCase : akCases) {
        EXPECT_EQ(AskParty(kCase.iPage), kCase.kSeen) << kCase.pcWhat;
        Data().m_searchRequestKind = -1;
    }
    // the lowest post ends the board (or is post 1): nothing to ask for
    Data().m_partyBoard[101].m_endOfList = 1;
    EXPECT_EQ(AskParty(2), (Seen{"788:0,2"}));
    Data().m_partyBoard[101].m_endOfList = 0;
    RvSearchListRecord kFirst;
    kFirst.m_postId = 1;
    Data().m_partyBoard[1] = kFirst;
    EXPECT_EQ(AskParty(2), (Seen{"788:0,2"}));
    // a page beyond the cache is the one after the last cached page
    EXPECT_EQ(AskParty(9), (Seen{"788:0,3"}));
    Data().m_partyBoard.erase(1);

    // 121 s later every post is stale: page 0 asks for the newest, page 1 from the post
    // before it (position 9: id 116)
    Run(121.0f);
    EXPECT_EQ(AskParty(0), (Seen{"538:2147483647,0,0,0"}));
    Data().m_searchRequestKind = -1;
    EXPECT_EQ(AskParty(1), (Seen{"538:116,0,0,0"}));
    Data().m_searchRequestKind = -1;
    // only the last post of page 0 is stale: it is not examined
    for (auto& kPost : Data().m_partyBoard)
        kPost.second.m_receivedAt = m_fTime + 1.5f;
    Data().m_partyBoard[116].m_receivedAt = 0.0f;
    EXPECT_EQ(AskParty(0), (Seen{"788:0,0"}));
}

TEST_F(RvSearchListUpdateTaskTest, NewestPostsByTheBoardsNewestId)
{
    CacheParty(20, 100);
    // the page that said the newest post is 120, the cache's first
    EXPECT_EQ(AskParty(2), (Seen{"538:101,0,0,0"}));
    Post(PartyPage({}, -1, 120));
    // fresh for 60 s after the list came (the asks below come 1.5 s after the clock moved)
    EXPECT_EQ(AskParty(-1), (Seen{"788:0,0"}));
    Run(58.0f);
    EXPECT_EQ(AskParty(-1), (Seen{"538:2147483647,0,0,0"}));
    // the newest posts lie wholly above the cache: the cache is replaced by the page
    std::vector<int32_t> kNewer = {130, 129, 128, 127, 126, 125, 124, 123, 122, 121};
    EXPECT_EQ(Post(PartyPage(kNewer, 0, 135)), (Seen{"788:0,0"}));
    EXPECT_EQ(PartyIds(), kNewer);
    // the server reported newer posts (135): the first cached one counts, for 15 s
    EXPECT_EQ(AskParty(-1), (Seen{"788:0,0"}));
    Run(13.0f);
    EXPECT_EQ(AskParty(-1), (Seen{"538:2147483647,0,0,0"}));
}

TEST_F(RvSearchListUpdateTaskTest, PageArrivalsReplaceTheCachedRange)
{
    // 51 to 42 on page 0, then 41, 39 and 37 to 30 on page 1, all stale: page 1 is asked for
    // from 42, the post before it
    std::vector<int32_t> kIds = {51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 39, 37, 36, 35, 34, 33, 32, 31, 30};
    for (int32_t iId : kIds) {
        RvSearchListRecord kPost;
        kPost.m_postId = iId;
        kPost.m_receivedAt = -1000.0f;
        Data().m_partyBoard[iId] = kPost;
    }
    EXPECT_EQ(AskParty(1), (Seen{"538:42,0,0,0"}));
    // the board ends at 38: 41 and 39 go, 42 and everything below 38 stay
    EXPECT_EQ(Post(PartyPage({40, 38}, -1)), (Seen{"788:0,1"}));
    EXPECT_EQ(PartyIds(),
              (std::vector<int32_t>{51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 40, 38, 37, 36, 35, 34, 33, 32, 31, 30}));
    const RvSearchListRecord& k38 = Data().m_partyBoard[38];
    EXPECT_EQ(k38.m_endOfList, 1);
    EXPECT_EQ(Data().m_partyBoard[40].m_endOfList, 0);
    // only the page's fields are kept: the first choice and the name, not the text
    EXPECT_EQ(k38.m_firstChoice, 2);
    EXPECT_EQ(k38.m_posterName, "p38");
    EXPECT_EQ(k38.m_text, "");
    EXPECT_EQ(k38.m_detailFlag, 0);
    EXPECT_EQ(k38.m_receivedAt, m_fTime);

    // a detail fills the post; the same page again replaces it whole
    RvTaskMessage546* pkDetail = new RvTaskMessage546(40, 0);
    pkDetail->m_record.m_text = "long text";
    pkDetail->m_record.m_timeTo = 600;
    pkDetail->m_record.m_partyValue = 3;
    Post(pkDetail);
    EXPECT_EQ(Data().m_partyBoard[40].m_detailFlag, 1);
    EXPECT_EQ(Data().m_partyBoard[40].m_text, "long text");
    EXPECT_EQ(Data().m_partyBoard[40].m_partyValue, 3);
    Post(PartyPage({40, 38}, -1));
    EXPECT_EQ(Data().m_partyBoard[40].m_detailFlag, 0);
    EXPECT_EQ(Data().m_partyBoard[40].m_text, "");
    // a detail for a post that is gone removes it
    Post(new RvTaskMessage546(40, -10));
    EXPECT_EQ(Data().m_partyBoard.count(40), 0u);
    // a failed page: -1, the cache as it was
    RvTaskMessage545* pkFailed = new RvTaskMessage545(-5);
    EXPECT_EQ(Post(pkFailed), (Seen{"788:-1,0"}));
    EXPECT_EQ(Data().m_partyBoard.size(), 19u);
}

TEST_F(RvSearchListUpdateTaskTest, FiltersAndAgeResetTheCache)
{
    RvTradeSearchRecord kPost;
    kPost.m_postId = 7;
    kPost.m_receivedAt = m_fTime;
    Data().m_buyBoard[7] = kPost;
    Data().m_buyBoard[7].m_endOfList = 1;
    Data().m_buyFilter = 3;
    Data().m_buyFilter2 = 9;
    // same filters: answered from the cache
    EXPECT_EQ(Post(new RvBoardPageRequestMessage(795, 0, 3, 9), 1.5f), (Seen{"796:0,0"}));
    // the first filter unchanged, the second not: emptied and asked for again
    EXPECT_EQ(Post(new RvBoardPageRequestMessage(795, 0, 3, 8), 1.5f), (Seen{"658:2147483647,0,3,8"}));
    EXPECT_TRUE(Data().m_buyBoard.empty());
    EXPECT_EQ(Data().m_buyFilter2, 8);

    // a cache older than 600 s goes too
    CacheParty(3);
    Data().m_partyBoard[1].m_endOfList = 1;
    Data().m_searchRequestKind = -1;
    Post(PartyPage({3}, 0));
    EXPECT_EQ(AskParty(0), (Seen{"788:0,0"}));
    Run(598.0f);
    EXPECT_EQ(AskParty(0), (Seen{"538:2147483647,0,0,0"}));
    EXPECT_TRUE(Data().m_partyBoard.empty());
}

TEST_F(RvSearchListUpdateTaskTest, OwnPostsPerBoard)
{
    m_pkPlayer->m_kName = "Me";
    // Party: the draft takes the form's values and the player's name, the result its id
    RvSearchListRecord kParty;
    kParty.m_firstChoice = 4;
    kParty.m_timeFrom = 60;
    kParty.m_text = "join";
    kParty.m_detailValueA = 9;
    Post(new RvSearchRegisterMessage<RvSearchListRecord>(540, kParty));
    EXPECT_EQ(Data().m_ownPartyPost.m_postId, -1);
    EXPECT_EQ(Data().m_ownPartyPost.m_posterName, "Me");
    EXPECT_EQ(Data().m_ownPartyPost.m_detailValueA, 0u);
    EXPECT_EQ(Post(547, 3, 0), Seen());
    EXPECT_EQ(ChatLinesSeen(), (Seen{"1:n24020"}));
    Post(547, 0, 500);
    EXPECT_EQ(Data().m_ownPartyPost.m_postId, 500);
    EXPECT_EQ(m_pkTask->GetPostState(Task::PARTY).m_postId, 500);
    ASSERT_EQ(Data().m_partyBoard.count(500), 1u);
    EXPECT_EQ(Data().m_partyBoard[500].m_receivedAt, -1.0f);
    EXPECT_EQ(Data().m_partyBoard[500].m_text, "join");

    // Clan: the draft with the clan's name and size; a failed renewal asks for the own post
    Data().m_clanName = "Wolves";
    Data().m_clanMemberCount = 12;
    RvRequestRecord kClan;
    kClan.m_shortText = "short";
    kClan.m_value2 = 5;
    Post(new RvSearchRegisterMessage<RvRequestRecord>(600, kClan));
    EXPECT_EQ(Data().m_ownClanPost.m_clanName, "Wolves");
    EXPECT_EQ(Data().m_ownClanPost.m_memberCount, 12);
    EXPECT_EQ(Data().m_ownClanPost.m_remainingTime, 864000.0f);
    EXPECT_EQ(Data().m_ownClanPost.m_draftValue, 1u);
    EXPECT_EQ(m_pkTask->GetPostState(Task::CLAN).m_postId, -1);
    Post(607, 0, 61);
    EXPECT_EQ(Post(608, 61, 1), (Seen{"597"}));
    EXPECT_EQ(Post(608, 62, 1), Seen()) << "another post's renewal";
    Data().m_ownClanPost.m_remainingTime = 5.0f;
    Post(608, 61, 0);
    EXPECT_EQ(Data().m_ownClanPost.m_remainingTime, 864000.0f);
    // an edit applies its change bits to the own post
    RvClanPostUpdateMessage* pkEdit = new RvClanPostUpdateMessage(601);
    pkEdit->m_postId = 61;
    pkEdit->m_changeBits = 8 | 32;
    pkEdit->m_secondDetail = 7;
    pkEdit->m_thirdDetail = 8;
    pkEdit->m_shortText = "new";
    pkEdit->m_value1 = 99;
    Post(pkEdit);
    EXPECT_EQ(Data().m_ownClanPost.m_detailValues[1], 7);
    EXPECT_EQ(Data().m_ownClanPost.m_detailValues[2], 8);
    EXPECT_EQ(Data().m_ownClanPost.m_shortText, "new");
    EXPECT_NE(Data().m_ownClanPost.m_value1, 99);

    // Buy: the confirmed draft is dated by the wall clock and gets a state
    plat::testing::FakeClockScope kClock;
    plat::testing::SetFakeSystemTime(1300000000, 0);
    OwnBuyPost(900, 44);
    ASSERT_EQ(Data().m_ownBuyPosts.count(900), 1u);
    EXPECT_EQ(Data().m_ownBuyPosts.count(-1), 0u);
    EXPECT_EQ(Data().m_ownBuyPosts[900].m_registeredAt, 1300000000u);
    EXPECT_EQ(Data().m_ownBuyPosts[900].m_posterName, "Me");
    EXPECT_EQ(m_pkTask->GetTradeStates(Task::BUY).count(900), 1u);
    EXPECT_EQ(Data().m_buyBoard[900].m_receivedAt, -1.0f);

    // the server's list of own Buy posts replaces them
    RvTaskMessage664* pkOwn = new RvTaskMessage664(0);
    RvTradeSearchRecord kListed;
    kListed.m_postId = 901;
    kListed.m_draftFlag = 1;
    pkOwn->m_records.push_back(kListed);
    Post(pkOwn);
    EXPECT_EQ(Data().m_ownBuyPosts.size(), 1u);
    EXPECT_EQ(Data().m_ownBuyPosts[901].m_draftFlag, 0);
    EXPECT_EQ(Data().m_ownBuyPosts[901].m_detailFlag, 1);
    EXPECT_EQ(m_pkTask->GetTradeStates(Task::BUY).count(900), 0u);

    // the Party board's report of no own post clears it
    RvTaskMessage544* pkNone = new RvTaskMessage544(0);
    Post(pkNone);
    EXPECT_EQ(Data().m_ownPartyPost.m_postId, -1);
    EXPECT_EQ(m_pkTask->GetPostState(Task::PARTY).m_postId, -2);
}

TEST_F(RvSearchListUpdateTaskTest, NewArrivalIndicator)
{
    OwnPartyPost();
    RvSearchListRecord kEntry;
    Post(new RvSearchRegisterMessage<RvSearchListRecord>(570, kEntry));
    Post(577, 0, 600);
    m_pkPosts->Take();
    // the first unseen message turns it on; a second on the same post does not post again
    EXPECT_EQ(Post(550, 500, 70), (Seen{"971:1"}));
    EXPECT_EQ(Post(550, 500, 71), Seen());
    EXPECT_EQ(Data().m_receivedMessages[Task::PARTY].count(70), 1u);
    EXPECT_EQ(Data().m_receivedMessages[Task::PARTY][70].m_fetchedFlag, 0);
    // another board's post turns it on again; a message to a post not our own does nothing
    EXPECT_EQ(Post(580, 600, 90), (Seen{"971:1"}));
    EXPECT_EQ(Post(550, 501, 72), Seen());
    // without notice: stored, the flag untouched
    EXPECT_EQ(Post(565, 77, 500), Seen());
    EXPECT_EQ(Data().m_receivedMessages[Task::PARTY].count(77), 1u);

    // the Party received list: asked for from the start, its arrival clears the Party flag
    // and the indicator stays on for PartyEntry
    EXPECT_EQ(Post(new RvReceivedPageRequestMessage(799, 0), 1.5f), (Seen{"553:2147483647,0,500,0"}));
    EXPECT_EQ(m_pkTask->GetReceivedListTarget(), 500);
    RvTaskMessage560* pkPage = new RvTaskMessage560(0);
    RvReceivedMessageRecord kMessage;
    kMessage.m_senderName = "s";
    pkPage->m_records[77] = kMessage;
    pkPage->m_records[71] = kMessage;
    pkPage->m_records[70] = kMessage;
    EXPECT_EQ(Post(pkPage), (Seen{"800:0,0"}));
    EXPECT_EQ(m_pkTask->GetPostState(Task::PARTY).m_newArrival, 0);
    EXPECT_EQ(m_pkTask->GetPostState(Task::PARTY).m_oldestFetched, -1) << "fewer than ten: all fetched";
    EXPECT_EQ(Data().m_receivedMessages[Task::PARTY][70].m_fetchedFlag, 1);
    EXPECT_EQ(Data().m_receivedMessages[Task::PARTY][70].m_postId, 500);
    // the PartyEntry list: its arrival clears the last flag, and the indicator goes off
    EXPECT_EQ(Post(new RvReceivedPageRequestMessage(801, 0), 1.5f), (Seen{"583:2147483647,0,600,0"}));
    EXPECT_EQ(Post(new RvTaskMessage590(0)), (Seen{"971:0", "802:0,0"}));
    // everything fetched and fresh: answered from the cache
    EXPECT_EQ(Post(new RvReceivedPageRequestMessage(799, 0), 1.5f), (Seen{"800:0,0"}));
    // no own post on the Clan board: answered without the server
    EXPECT_EQ(Post(new RvReceivedPageRequestMessage(803, 0), 1.5f), (Seen{"804:0,0"}));
}

TEST_F(RvSearchListUpdateTaskTest, Deletions)
{
    OwnPartyPost();
    Post(550, 500, 70);
    RvSearchListRecord kOther;
    kOther.m_postId = 321;
    Data().m_partyBoard[321] = kOther;
    struct Deleted
    {
        int32_t iPostId;
        int32_t iResult;
        int32_t iReason;
    };
    auto Delete = [&](uint32_t uiCode, const Deleted& kDeleted) {
        RvSearchRemovedMessage<2>* pkMessage = new RvSearchRemovedMessage<2>;
        pkMessage->SetCode(uiCode);
        pkMessage->m_entryId = kDeleted.iPostId;
        pkMessage->m_result = kDeleted.iResult;
        pkMessage->m_flag = kDeleted.iReason;
        return Post(pkMessage);
    };
    m_pkChat->m_kSeen.clear();
    // another player's Party post only leaves the cache
    Delete(549, {321, 0, 1});
    EXPECT_EQ(Data().m_partyBoard.count(321), 0u);
    EXPECT_EQ(Data().m_ownPartyPost.m_postId, 500);
    // a failure only tells
    Delete(549, {500, 2, 0});
    EXPECT_EQ(Data().m_ownPartyPost.m_postId, 500);
    // the own post, reason 1: told, gone with its messages, the indicator off
    EXPECT_EQ(Delete(549, {500, 0, 1}), (Seen{"971:0"}));
    EXPECT_EQ(ChatLinesSeen(), (Seen{"1:n24021", "7:n24022"}));
    EXPECT_EQ(Data().m_ownPartyPost.m_postId, -2);
    EXPECT_EQ(m_pkTask->GetPostState(Task::PARTY).m_postId, -2);
    EXPECT_TRUE(Data().m_receivedMessages[Task::PARTY].empty());

    // Buy: the post, its messages and its state go
    OwnBuyPost(900, 44);
    OwnBuyPost(901, 45);
    Post(670, 900, 80);
    Post(670, 901, 81);
    EXPECT_EQ(Data().m_receivedMessages[Task::BUY][80].m_article, 44u);
    RvTaskMessage669* pkBuy = new RvTaskMessage669;
    pkBuy->m_entryId = 900;
    pkBuy->m_flag = 1;
    m_pkChat->m_kSeen.clear();
    // 901 keeps the indicator on
    EXPECT_EQ(Post(pkBuy), Seen());
    EXPECT_EQ(ChatLinesSeen(), (Seen{"7:n24031"}));
    EXPECT_EQ(Data().m_ownBuyPosts.count(900), 0u);
    EXPECT_EQ(Data().m_buyBoard.count(900), 0u);
    EXPECT_EQ(m_pkTask->GetTradeStates(Task::BUY).count(900), 0u);
    EXPECT_EQ(Data().m_receivedMessages[Task::BUY].count(80), 0u);
    EXPECT_EQ(Data().m_receivedMessages[Task::BUY].count(81), 1u);
}

TEST_F(RvSearchListUpdateTaskTest, TradeReceivedListsFetchPostByPost)
{
    OwnBuyPost(900, 44);
    OwnBuyPost(905, 46);
    m_pkPosts->Take();
    // both posts have nothing fetched: fetched one after the other, then answered
    EXPECT_EQ(Post(new RvReceivedPageRequestMessage(807, 0), 1.5f), (Seen{"673:2147483647,0,900,0"}));
    RvTaskMessage680* pkFirst = new RvTaskMessage680(0);
    pkFirst->m_records[12] = RvReceivedMessageRecord();
    // (the posts had no flag, so the indicator is told that none is left)
    EXPECT_EQ(Post(pkFirst, 1.5f), (Seen{"971:0", "673:2147483647,0,905,0"}));
    EXPECT_EQ(Data().m_receivedMessages[Task::BUY][12].m_article, 44u);
    EXPECT_EQ(m_pkTask->GetTradeStates(Task::BUY).at(900).m_oldestFetched, 12);
    EXPECT_EQ(Post(new RvTaskMessage680(0)), (Seen{"971:0", "808:0,0"}));
    // a trade board's oldest fetched id never becomes -1
    EXPECT_EQ(m_pkTask->GetTradeStates(Task::BUY).at(905).m_oldestFetched, NEWEST);
}

TEST_F(RvSearchListUpdateTaskTest, SentMessages)
{
    m_pkChat->m_kSeen.clear();
    Post(new RvSearchSendMessage(555, "hello", 321));
    ASSERT_EQ(Data().m_latestSent.count(1), 1u) << "the Party board's slot";
    EXPECT_EQ(Data().m_sentMessages[Task::PARTY].count(-1), 1u);
    Post(562, 1, 0);
    Post(562, 0, 44);
    EXPECT_EQ(ChatLinesSeen(), (Seen{"1:n24036", "7:n24035"}));
    EXPECT_EQ(Data().m_latestSent[1].m_messageId, 44);
    EXPECT_EQ(Data().m_sentMessages[Task::PARTY].count(-1), 0u);
    EXPECT_EQ(Data().m_sentMessages[Task::PARTY][44].m_text, "hello");
    // removed by the server: gone from both
    RvTaskMessage564* pkRemoved = new RvTaskMessage564;
    pkRemoved->m_entryId = 44;
    pkRemoved->m_flag = 3;
    Post(pkRemoved);
    EXPECT_EQ(Data().m_latestSent.count(1), 0u);
    EXPECT_TRUE(Data().m_sentMessages[Task::PARTY].empty());
}
