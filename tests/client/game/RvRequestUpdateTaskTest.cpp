/*
 * Drives the request task through a small player world and checks which requests it posts in reply
 * to each message it is given. The task keeps numbered slots, one per request, whose states the
 * tests read as IN_TURN, QUEUED, WAITING and DONE. Code 24 starts the first requests, and
 * successful answers then release the ones that depend on them. The clan answer leads to the board
 * requests, which pass through a queue and also need board mode 1. RequestWorld builds the
 * messages and returns what was posted as strings, so most cases compare short lists of text. The
 * last test checks instead that the default start opens both list tasks.
 */
#include "client/game/RvRequestUpdateTask.h"

#include "client/app/RvGameProcManager.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvUserInfoTask.h"
#include "client/game/RvSearchListUpdateTask.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvFieldEventMessages.h"
#include "client/game/records/RvItemMessages.h"
#include "client/game/records/RvSearchListMessages.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvUnitMessages.h"
#include "tests/client/game/PlayerStateTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rvrequestupdate_test {

using talveri::test::PlayerStateWorld;
// Holds the descriptions of posted requests in order, so comparing a whole Seen also fails on a
// request that is extra or out of order.
typedef std::vector<std::string> Seen;

// Adds the fields that matter to the tests to a request's code: a 187 of kind 2 for box 1 becomes
// "187:2/1", and a 485 for clan 40 with members 11 and 12 becomes "485:40:11,12,", trailing comma
// included.
std::string DescribeRequest(const RvTaskMessage& kMessage)
{
    if (const RvTaskMessage187* pk187 = dynamic_cast<const RvTaskMessage187*>(&kMessage))
        return "187:" + std::to_string(pk187->GetKind()) + "/" + std::to_string(pk187->GetBoxIndex());
    if (const RvTaskMessage485* pk485 = dynamic_cast<const RvTaskMessage485*>(&kMessage)) {
        std::string kText = "485:" + std::to_string(pk485->m_clanId) + ":";
        for (int32_t iId : pk485->m_memberIds)
            kText += std::to_string(iId) + ",";
        return kText;
    }
    if (kMessage.GetCode() == 423 || kMessage.GetCode() == 202)
        return std::to_string(kMessage.GetCode()) + ":" + std::to_string(kMessage.GetParam1());
    // An empty text marks a request with nothing to add; the expected lists show such requests by
    // their bare code, such as "182".
    return std::string();
}

class RequestWorld : public PlayerStateWorld
{
public:
    // The user info task has to be registered too, because board requests are not sent without it.
    RequestWorld()
    {
        m_pkUser = new RvUserInfoTask;
        m_kManager.RegisterTask(m_pkUser, RvUserInfoTask::TASK_NAME, RvUserInfoTask::RUN_ORDER, 0.0f, true, true);
        m_pkTask = new RvRequestUpdateTask;
        Start(m_pkTask, RvRequestUpdateTask::TASK_NAME, RvRequestUpdateTask::RUN_ORDER, &DescribeRequest);
    }
    uint8_t State(int iSlot) const { return m_pkTask->GetSlot(iSlot).m_state; }
    // Kind 0 with page 0 is the inventory; kind 2 is a bank box, with the box index as the page. A
    // negative result makes it a failed answer.
    RvTaskMessage263* ItemList(int8_t cKind, int64_t llPage, int32_t iResult)
    {
        RvTaskMessage263* pkList = new RvTaskMessage263(0);
        pkList->m_listKind = cKind;
        pkList->m_listPage = llPage;
        pkList->m_result = iResult;
        return pkList;
    }
    RvTaskMessage230* DevilList(int32_t iResult)
    {
        RvTaskMessage230* pkList = new RvTaskMessage230;
        pkList->SetResult(iResult);
        return pkList;
    }
    // The clan answer (504) to the clan request, with the member ids.
    Seen Clan(int32_t iClanId, const std::vector<int32_t>& kMembers)
    {
        RvTaskMessage504* pk504 = new RvTaskMessage504;
        pk504->m_clanId = iClanId;
        pk504->m_memberIds = kMembers;
        return Post(pk504);
    }
    // Fills in nothing but the member ids of the records. The clan id must match the clan asked
    // about, or the answer is ignored.
    Seen Details(int32_t iClanId, const std::vector<int32_t>& kMembers)
    {
        RvTaskMessage505* pk505 = new RvTaskMessage505;
        pk505->m_clanId = iClanId;
        for (int32_t iId : kMembers) {
            RvClanMemberRecord kRecord;
            kRecord.m_memberId = iId;
            pk505->m_records.push_back(kRecord);
        }
        return Post(pk505);
    }
    // Entered the world, the channel list came (so the clan request went out) and the clan
    // answered without members: the board requests are queued.
    void ThroughTheClan()
    {
        Post(24);
        Post(219);
        Clan(3, {});
    }

    RvUserInfoTask* m_pkUser = nullptr;
    RvRequestUpdateTask* m_pkTask = nullptr;
};

int Count(const Seen& kSeen, const std::string& kWhat)
{
    return static_cast<int>(std::count(kSeen.begin(), kSeen.end(), kWhat));
}

// Three chains of four codes, headed by 657, 537 and 597, which belong to slots 18, 22 and 26. The
// next code in a chain follows once the one before it is answered, as 672 does after 657.
const char* const g_apcBoardRequests[] = {"657", "672", "687", "702", "537", "552",
                                          "567", "582", "597", "612", "627", "642"};

// Adds up repeats as well, so a board request sent twice counts as two. It matches bare codes, so
// DescribeRequest must not add parameters to these.
int CountBoardRequests(const Seen& kSeen)
{
    int iCount = 0;
    for (const char* pcCode : g_apcBoardRequests)
        iCount += Count(kSeen, pcCode);
    return iCount;
}

} // namespace rvrequestupdate_test

using namespace rvrequestupdate_test;

TEST(RvRequestUpdateTaskTest, EnteringTheWorldSendsTheFirstRequestsOnce)
{
    RequestWorld kWorld;
    // 167 goes to the account holder only
    EXPECT_EQ(kWorld.Post(24), (Seen{"187:0/0", "182", "423:55", "413"}));
    EXPECT_EQ(kWorld.State(3), RvRequestUpdateTask::WAITING);
    EXPECT_EQ(kWorld.State(4), RvRequestUpdateTask::IN_TURN);
    EXPECT_EQ(kWorld.State(30), RvRequestUpdateTask::DONE);
    // a second entry sends none of them again
    EXPECT_EQ(kWorld.Post(24), Seen());
}

TEST(RvRequestUpdateTaskTest, AnswersChainTheNextRequests)
{
    RequestWorld kWorld;
    kWorld.Post(24);
    struct Step
    {
        const char* pcWhat;
        RvTaskMessage* pkAnswer;
        Seen kNext;
    };
    RvTaskMessage286* pk286Failed = new RvTaskMessage286;
    pk286Failed->m_result = 1;
    RvTaskMessage724* pk724 = new RvTaskMessage724;
    // The order of the steps matters, since an answer counts only while its slot is waiting. The
    // inventory releases 191 at once, but 33 has to wait until the devil list has succeeded as
    // well. A failed inventory or devil list is asked for again immediately, while a failed
    // compendium sends nothing.
    Step akSteps[] = {
        {"a failed inventory is asked for again", kWorld.ItemList(0, 0, -1), {"187:0/0"}},
        {"a bank page does not answer the inventory", kWorld.ItemList(2, 0, 0), {}},
        // 33 also waits for the devil list
        {"inventory", kWorld.ItemList(0, 0, 0), {"191"}},
        {"a failed devil list", kWorld.DevilList(-2), {"182"}},
        {"devil list", kWorld.DevilList(0), {"33"}},
        {"equipment", new RvTaskMessage(265), {"213"}},
        {"fusion gauge", new RvTaskMessage(292), {}},
        {"channel list", new RvTaskMessage(219), {"335", "484"}},
        {"id list", new RvTaskMessage(429), {"202:55"}},
        {"player records", new RvTaskMessage(278), {"396"}},
        {"first list", new RvTaskMessage(404), {"398"}},
        {"second list", new RvTaskMessage(410), {"211"}},
        {"a failed compendium waits", pk286Failed, {}},
        {"compendium", new RvTaskMessage286, {"744"}},
        {"active quests", new RvTaskMessage(415), {"414"}},
        {"completed quests", new RvTaskMessage(416), {"717"}},
        {"answered twice: nothing more", new RvTaskMessage(416), {}},
        {"dungeon times", pk724, {}},
    };
    for (Step& kStep : akSteps)
        EXPECT_EQ(kWorld.Post(kStep.pkAnswer), kStep.kNext) << kStep.pcWhat;
    // 4 (friends), 14 (clan) and 16 (tank) are still waiting
    const int aiDone[] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17};
    for (int iSlot : aiDone)
        EXPECT_EQ(kWorld.State(iSlot), RvRequestUpdateTask::DONE) << iSlot;
    // An answered slot no longer holds a send time; -1 stands for none.
    EXPECT_EQ(kWorld.m_pkTask->GetSlot(0).m_sentTime, -1.0f);
}

TEST(RvRequestUpdateTaskTest, FriendListIsDoneWhenTheCountIsReached)
{
    RequestWorld kWorld;
    kWorld.Post(24);
    kWorld.Post(219);
    EXPECT_EQ(kWorld.m_pkTask->GetFriendAnswers(), -1);
    kWorld.Post(new RvTaskMessage340);
    // The 341 answers carry the total, not their own position. With a total of 2, the first leaves
    // slot 4 waiting and the second completes it.
    for (int i = 0; i < 2; ++i) {
        RvTaskMessage341* pk341 = new RvTaskMessage341;
        pk341->m_count = 2;
        kWorld.Post(pk341);
        EXPECT_EQ(kWorld.State(4), i == 0 ? RvRequestUpdateTask::WAITING : RvRequestUpdateTask::DONE) << i;
    }
    EXPECT_EQ(kWorld.m_pkTask->GetFriendAnswers(), 2);
}

TEST(RvRequestUpdateTaskTest, ClanOfTwelveTakesThreeDetailRequestsThenTheBoards)
{
    RequestWorld kWorld;
    // Board mode 1 is set beforehand, so the mode cannot hold the boards back once the last clan
    // details arrive.
    kWorld.Post(261, 1);
    kWorld.Post(24);
    EXPECT_EQ(CountBoardRequests(kWorld.Post(219)), 0);
    // Unsorted on purpose: the ids are asked for in ascending order, five at a time, so twelve
    // members take requests of 5, 5 and 2.
    const std::vector<int32_t> kMembers = {12, 3, 7, 1, 9, 11, 2, 5, 10, 4, 8, 6};
    EXPECT_EQ(kWorld.Clan(40, kMembers), (Seen{"485:40:1,2,3,4,5,"}));
    EXPECT_EQ(kWorld.Details(41, {1, 2, 3, 4, 5}), Seen()) << "another clan's details";
    EXPECT_EQ(kWorld.Details(40, {1, 2, 3, 4, 5}), (Seen{"485:40:6,7,8,9,10,"}));
    EXPECT_EQ(kWorld.Details(40, {6, 7, 8, 9, 10}), (Seen{"485:40:11,12,"}));
    // the last details: the board requests are queued 18, 22, 26, and the first goes out
    EXPECT_EQ(kWorld.Details(40, {11, 12}), (Seen{"657"}));
    // Slot 18 has been sent but stays at the front until it is answered, which is what holds back
    // 22 and 26.
    EXPECT_EQ(kWorld.m_pkTask->GetBoardQueue(), (std::list<int32_t>{18, 22, 26}));
    EXPECT_EQ(kWorld.State(15), RvRequestUpdateTask::DONE);

    // one board request at a time: a failed answer leaves it waiting
    RvTaskMessage664* pkFailed = new RvTaskMessage664(-1);
    EXPECT_EQ(kWorld.Post(pkFailed), Seen());
    // Success removes 18, puts its successor 19 at the back and sends 22. The chains therefore
    // take turns: 657, 537, 597, then 672 and 552.
    EXPECT_EQ(kWorld.Post(new RvTaskMessage664(0)), (Seen{"537"}));
    EXPECT_EQ(kWorld.m_pkTask->GetBoardQueue(), (std::list<int32_t>{22, 26, 19}));
    EXPECT_EQ(kWorld.Post(new RvTaskMessage544), (Seen{"597"}));
    EXPECT_EQ(kWorld.Post(new RvTaskMessage604), (Seen{"672"}));
    EXPECT_EQ(kWorld.Post(new RvTaskMessage679), (Seen{"552"}));
}

TEST(RvRequestUpdateTaskTest, BoardsWaitForBoardModeOne)
{
    RequestWorld kWorld;
    kWorld.ThroughTheClan();
    EXPECT_EQ(kWorld.State(18), RvRequestUpdateTask::QUEUED);
    // Other unanswered requests may be sent again after 100 s, so just the board codes are counted
    // here.
    Seen kSeen = kWorld.RunAfter(100.0f);
    EXPECT_EQ(CountBoardRequests(kSeen), 0);
    // mode 1: the three board heads go out on the next run together
    kSeen = kWorld.Post(261, 1);
    EXPECT_EQ(CountBoardRequests(kSeen), 3);
    // Together the two sums show that the three requests are all chain heads and that no second
    // link, such as 672, goes out yet.
    EXPECT_EQ(Count(kSeen, "657") + Count(kSeen, "537") + Count(kSeen, "597"), 3);
    // another mode closes every board slot
    kWorld.Post(261, 0);
    for (int iSlot = 18; iSlot <= 29; ++iSlot)
        EXPECT_EQ(kWorld.State(iSlot), RvRequestUpdateTask::DONE) << iSlot;
    // without the account holder no board request is sent
    RequestWorld kAlone;
    kAlone.m_kManager.EndTaskByType(RvUserInfoTask::TYPE_ID);
    kAlone.ThroughTheClan();
    EXPECT_EQ(CountBoardRequests(kAlone.Post(261, 1)), 0);
}

TEST(RvRequestUpdateTaskTest, PartyChangeQueuesBehindThePendingBoardRequest)
{
    RequestWorld kWorld;
    kWorld.Post(261, 1);
    kWorld.ThroughTheClan();
    kWorld.RunAfter(0.0f);
    EXPECT_EQ(kWorld.State(18), RvRequestUpdateTask::WAITING);
    EXPECT_EQ(kWorld.Post(76), Seen());
    // The party change adds 22 again although it is already queued; duplicates are allowed, and
    // the pending 18 keeps its place at the front.
    EXPECT_EQ(kWorld.m_pkTask->GetBoardQueue(), (std::list<int32_t>{18, 22, 26, 22}));
    // 18 answered: 22 is next, then (after the first 22 answered) 26
    EXPECT_EQ(kWorld.Post(new RvTaskMessage664(0)), (Seen{"537"}));
    EXPECT_EQ(kWorld.Post(new RvTaskMessage544), (Seen{"597"}));
    // the clan changed: the clan request goes out again at once, whatever its state; 26 is
    // back in its turn, so it and the answered 22 leave the queue and 19 goes out
    EXPECT_EQ(kWorld.Post(75), (Seen{"484", "672"}));
    // 27 comes after 26 in its chain, and 26 was withdrawn before any answer to it arrived, so 27
    // has not been queued.
    EXPECT_EQ(kWorld.State(27), RvRequestUpdateTask::IN_TURN);
}

TEST(RvRequestUpdateTaskTest, UnansweredRequestsAreSentAgainFiveTimes)
{
    RequestWorld kWorld;
    kWorld.Post(24);
    // 30 s is not yet late
    EXPECT_EQ(Count(kWorld.RunAfter(30.0f), "182"), 0);
    int iResent = 0;
    // Each pass goes beyond the 30 s limit. The first five send 182 and 413 again, and the last
    // three send neither, so the limit applies per slot. Counting the first send, that makes six
    // in all, and the slot remains WAITING rather than DONE.
    for (int i = 0; i < 8; ++i) {
        Seen kSeen = kWorld.RunAfter(31.0f);
        iResent += Count(kSeen, "182");
        EXPECT_EQ(Count(kSeen, "413"), i < 5 ? 1 : 0) << i;
    }
    EXPECT_EQ(iResent, 5);
    EXPECT_EQ(kWorld.m_pkTask->GetSlot(1).m_retries, 5);
    EXPECT_EQ(kWorld.State(1), RvRequestUpdateTask::WAITING);
}

TEST(RvRequestUpdateTaskTest, BankBoxesFollowTheInventory)
{
    RequestWorld kWorld;
    kWorld.Post(24);
    // The loaded flags must be set before the reset arrives, because it decides then which boxes
    // to fetch. Box n uses slot 31 + n: box 0 is not loaded, so slot 31 is DONE at once, while box
    // 1 waits its turn in slot 32.
    kWorld.Data().m_bankLoaded[1] = 1;
    kWorld.Data().m_bankLoaded[3] = 1;
    EXPECT_EQ(kWorld.Post(new RvTaskMessage264(0, 0)), Seen()) << "bank information without a reset";
    EXPECT_EQ(kWorld.Post(new RvTaskMessage264(0, -1)), (Seen{"187:0/0"}));
    EXPECT_EQ(kWorld.State(31), RvRequestUpdateTask::DONE);
    EXPECT_EQ(kWorld.State(32), RvRequestUpdateTask::IN_TURN);
    struct Step
    {
        const char* pcWhat;
        RvTaskMessage263* pkAnswer;
        Seen kNext;
    };
    // Boxes are fetched one at a time in ascending order. Box 2 is skipped after box 1, and
    // nothing follows box 3 because box 4 is not loaded either.
    Step akSteps[] = {
        // the inventory also answers slot 0, which asks for the equipment
        {"inventory", kWorld.ItemList(0, 0, 0), {"191", "187:2/1"}},
        {"a failed box is asked for again", kWorld.ItemList(2, 1, -1), {"187:2/1"}},
        {"box 1", kWorld.ItemList(2, 1, 0), {"187:2/3"}},
        {"box 3", kWorld.ItemList(2, 3, 0), {}},
    };
    for (Step& kStep : akSteps)
        EXPECT_EQ(kWorld.Post(kStep.pkAnswer), kStep.kNext) << kStep.pcWhat;
    for (int iSlot = 30; iSlot <= 35; ++iSlot)
        EXPECT_EQ(kWorld.State(iSlot), RvRequestUpdateTask::DONE) << iSlot;
}

TEST(RvRequestUpdateTaskTest, TheDefaultStartOpensBothListTasks)
{
    // The factory's registrations are shared beyond this test, so they are cleared here and again
    // at the end to keep other tests unaffected.
    RvTaskFactory::UnregisterAll();
    RegisterRequestUpdateTask();
    RegisterSearchListUpdateTask();
    RvTaskManager kManager;
    kManager.SetActive(true);
    RvGameProcManager* pkProc = new RvGameProcManager;
    kManager.RegisterTask(pkProc, RvGameProcManager::TASK_NAME, 4, 0.0f, true, true);
    pkProc->StartDefaultProc();
    struct Case
    {
        int32_t iType;
        const char* pcName;
        int32_t iRunOrder;
    };
    const Case akCases[] = {{186, "RequestUpdate", 17}, {187, "SearchListUpdate", 18}};
    for (const Case& kCase : akCases) {
        RvTask* pkTask = kManager.FindTask(kCase.iType);
        // Has to stop the test on null, since the checks below use the pointer.
        ASSERT_NE(pkTask, nullptr) << kCase.pcName;
        EXPECT_STREQ(pkTask->GetName(), kCase.pcName);
        EXPECT_EQ(pkTask->GetRunOrder(), kCase.iRunOrder);
        EXPECT_TRUE(pkTask->IsAutoDelete());
        // The manager has not been ticked since the tasks were opened, so they are still starting.
        EXPECT_EQ(pkTask->GetState(), RvTask::STATE_STARTING) << "not running at registration";
    }
    kManager.Shutdown();
    RvTaskFactory::UnregisterAll();
}
