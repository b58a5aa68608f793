// The quest, post, lucky bag and dungeon timer handlers of the player information update
// task through the real task manager: completion bits, quest state moves, the result time
// and best times of a timed dungeon, the obtained-item notice (an item name holding "%"
// comes out as it stands) and a pending lucky bag.

#include "client/game/RvPlayerInfoUpdateTask.h"

#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvFieldEventMessages.h"
#include "client/game/records/RvPlayerRecordMessages.h"
#include "client/game/records/RvSocialMessages.h"
#include "tests/client/game/PlayerInfoUpdateTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using talveri::test::PlayerInfoUpdateTest;

// Each test builds a message, passes it to Send and does not touch the pointer again, then checks
// what the handler left behind: the player data from Data(), the appearance or UI state of
// m_spOwn, the chat lines, or the messages that m_pkAll saw. Within a test the state carries over
// from one message to the next, so the order of the steps and of the table rows matters.
class RvPlayerInfoUpdateRecordsTest : public PlayerInfoUpdateTest
{
protected:
    void SetUp() override
    {
        PlayerInfoUpdateTest::SetUp();
        // The tag does not reach the player: the timer test expects the chat line to read plain
        // "s181".
        SystemText(181, "s181<R:1>");
        // The notice takes this text for a count of one and the next one for larger counts. The
        // trailing %n of the next one has no argument and is expected to come out unchanged.
        ClientText(24010, "got %s");
        ClientText(24011, "got %s x%d %n");
        NamedRecord("CItemData", 1908, 1201, "Sword");
        NamedRecord("CItemData", 1908, 1202, "a%s%n");
        // These ids decide where best times land, because message 724 carries its times without
        // ids.
        for (int32_t iId : {1, 5, 9})
            NamedRecord("CTimeAttackData", 7164, iId, "Run");
        // Only quest 12 gets a record, so quest 13 below stands for a quest with no data.
        NamedRecord("QuestData", 1296, 12, "Quest");
        StartWorld();
    }
    // Runs a tick before reading the chat, then cuts each line after its first ':'. A line without
    // one is kept whole, because npos + 1 wraps to 0.
    std::vector<std::string> Shown()
    {
        Tick();
        std::vector<std::string> kShown;
        for (const std::string& kLine : m_pkChat->ChatLines())
            kShown.push_back(kLine.substr(kLine.find(':') + 1));
        return kShown;
    }
    std::vector<uint16_t> Completed()
    {
        std::vector<uint16_t> kIds;
        for (const auto& kPair : Data().m_completedQuests)
            kIds.push_back(kPair.first);
        return kIds;
    }
    // A negative state completes the quest; zero or above is stored as the state of an active one.
    void QuestState(int16_t sQuestId, int8_t cState) { Send(new RvTaskMessage(417, sQuestId, cState)); }
};

TEST_F(RvPlayerInfoUpdateRecordsTest, CompletedQuestBits)
{
    struct Case
    {
        std::vector<int> kBits;
        std::vector<uint16_t> kIds;
    };
    // Bit 1023 is the top bit of byte 127 (1023 / 8 = 127, 1023 % 8 = 7). The empty row comes last
    // on purpose: it passes only if the message replaces the completed quests of the rows before
    // it instead of adding to them.
    const Case akCases[] = {{{1023}, {1023}}, {{0, 7, 8, 1023}, {0, 7, 8, 1023}}, {{}, {}}};
    for (const Case& kCase : akCases) {
        RvTaskMessage416* pkSet = new RvTaskMessage416();
        // Bits count from the lowest one of each byte, so quest 8 is bit 0 of byte 1.
        for (int iBit : kCase.kBits)
            pkSet->m_text[iBit / 8] = static_cast<char>(pkSet->m_text[iBit / 8] | (1 << (iBit % 8)));
        Send(pkSet);
        EXPECT_EQ(Completed(), kCase.kIds);
        for (const auto& kPair : Data().m_completedQuests)
            EXPECT_EQ(kPair.second.m_state, 255);
    }
}

TEST_F(RvPlayerInfoUpdateRecordsTest, QuestStatesAndProgress)
{
    RvTaskMessage415* pkActive = new RvTaskMessage415();
    pkActive->m_records.resize(2);
    pkActive->m_records[0].m_id = 12;
    pkActive->m_records[0].m_value = 1;
    pkActive->m_records[0].m_values[0] = 5;
    pkActive->m_records[1].m_id = 13;
    Send(pkActive);
    ASSERT_EQ(Data().m_activeQuests.size(), 2u);
    EXPECT_NE(Data().m_activeQuests.at(12).m_pkQuestData, nullptr);
    EXPECT_EQ(Data().m_activeQuests.at(13).m_pkQuestData, nullptr);
    EXPECT_EQ(Data().m_activeQuests.at(12).m_progress[0], 5);

    // Progress reaches quest 13 even though its m_pkQuestData is null.
    RvTaskMessage418* pkProgress = new RvTaskMessage418();
    pkProgress->m_id = 13;
    pkProgress->m_values[7] = 9;
    Send(pkProgress);
    EXPECT_EQ(Data().m_activeQuests.at(13).m_progress[7], 9);

    QuestState(12, 3); // an active quest takes the state with its progress zeroed
    EXPECT_EQ(Data().m_activeQuests.at(12).m_state, 3);
    EXPECT_EQ(Data().m_activeQuests.at(12).m_progress[0], 0);
    QuestState(20, 1); // a new active quest
    EXPECT_EQ(Data().m_activeQuests.at(20).m_state, 1);
    QuestState(12, -1); // completed: moves over, the set is not touched
    EXPECT_EQ(Data().m_activeQuests.count(12), 0u);
    EXPECT_EQ(Completed(), std::vector<uint16_t>{12});
    EXPECT_NE(Data().m_completedQuests.at(12).m_pkQuestData, nullptr);
    // The completed map and TestCompletedQuest can differ: a state message fills the map only.
    EXPECT_FALSE(Data().TestCompletedQuest(12));
    QuestState(30, -128); // a quest never active
    EXPECT_EQ(Completed(), (std::vector<uint16_t>{12, 30}));

    RvTaskMessage419* pkAdd = new RvTaskMessage419();
    pkAdd->m_ids = {3, 4, 5};
    Send(pkAdd);
    RvTaskMessage420* pkRemove = new RvTaskMessage420();
    // Id 6 was never added, and removing it must leave the rest alone.
    pkRemove->m_ids = {4, 6};
    Send(pkRemove);
    EXPECT_EQ(Data().m_idSet, (std::set<uint16_t>{3, 5}));
}

TEST_F(RvPlayerInfoUpdateRecordsTest, DungeonTimerResultAndBestTimes)
{
    RvTaskMessage724* pkBest = new RvTaskMessage724();
    pkBest->m_dungeonId = 5;
    pkBest->m_time = 40;
    // Times pair up with the CTimeAttackData records in id order: 30 goes to 1, 20 to 5 and 10 to
    // 9. The fourth value has no record and is dropped.
    pkBest->m_records = {30, 20, 10, 99};
    Send(pkBest);
    EXPECT_EQ(m_spOwn->m_appearance->m_timeAttack, (std::map<uint8_t, int16_t>{{1, 30}, {5, 20}, {9, 10}}));
    EXPECT_EQ(Data().m_dungeonTimerId, 5);
    EXPECT_EQ(Data().m_dungeonTimer.m_resultTime, 40);
    RvTaskMessage724* pkRefused = new RvTaskMessage724();
    // A nonzero result leaves the stored times as they were.
    pkRefused->m_result = 1;
    Send(pkRefused);
    EXPECT_EQ(m_spOwn->m_appearance->m_timeAttack.size(), 3u);

    struct Case
    {
        const char* pcWhat;
        int8_t cTimer;
        float fStart;
        float fEnd;
        uint8_t ucFailed;
        uint8_t ucTimerId;
        int16_t sResult;
        std::vector<std::string> kShown;
        std::vector<std::string> kPosted;
    };
    // The result is the end minus the start, cut to whole seconds: 112.9 - 100.0 gives 12. A timer
    // with a best time posts message 78 whether or not the time is beaten, but only a better time
    // adds the chat line. Timer 4 has no best time, so its result is stored silently. A failed run
    // stores 0 and timer id 255.
    const Case akCases[] = {
        {"12.9 s beats 20", 5, 100.0f, 112.9f, 0, 5, 12, {"s181"}, {"1,12"}},
        {"25 s misses 20", 5, 0.0f, 25.0f, 0, 5, 25, {}, {"1,25"}},
        {"no best time for the timer", 4, 0.0f, 3.0f, 0, 4, 3, {}, {}},
        {"failed", 5, 0.0f, 3.0f, 1, 255, 0, {}, {}},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        ClearAll();
        // Values other than the reset ones, so that the checks below show the handler really
        // resets them, failed run or not.
        Data().m_dungeonTimer.m_value = 8;
        Data().m_dungeonTimer.m_values[3] = 8;
        RvTaskMessage722* pkDone = new RvTaskMessage722();
        pkDone->m_dungeonId = kCase.cTimer;
        pkDone->m_time = kCase.fStart;
        pkDone->m_endTime = kCase.fEnd;
        pkDone->m_ended = kCase.ucFailed;
        Send(pkDone);
        EXPECT_EQ(Shown(), kCase.kShown);
        EXPECT_EQ(Seen(*m_pkAll, 78), kCase.kPosted);
        EXPECT_EQ(Data().m_dungeonTimerId, kCase.ucTimerId);
        EXPECT_EQ(Data().m_dungeonTimer.m_resultTime, kCase.sResult);
        EXPECT_EQ(Data().m_dungeonTimer.m_kind, 255);
        EXPECT_EQ(Data().m_dungeonTimer.m_value, -1);
        EXPECT_EQ(Data().m_dungeonTimer.m_values[3], 0);
        EXPECT_EQ(Data().m_dungeonTimer.m_timeA, -1.0f);
    }
}

TEST_F(RvPlayerInfoUpdateRecordsTest, ObtainedItemNotice)
{
    // The best time is seeded once and not per row: the second row lowers it from 50 to 33, and
    // the later rows expect 33 to remain. The first row also carries 33 but without the flag, so
    // 50 stays.
    m_spOwn->m_appearance->m_timeAttack[5] = 50;
    struct Case
    {
        const char* pcWhat;
        bool bRecord;
        uint32_t uiItemId;
        uint16_t usCount;
        std::vector<std::string> kPosted;
        int16_t sBest;
    };
    const Case akCases[] = {
        {"one item", false, 1201, 1, {"got Sword,1"}, 50},
        {"several, with a new best time", true, 1201, 3, {"got Sword x3 %n,1"}, 33},
        {"a name with conversions stays as it is", false, 1202, 2, {"got a%s%n x2 %n,1"}, 33},
        {"no item", false, static_cast<uint32_t>(-1), 1, {}, 33},
        {"an unknown item", false, 1203, 1, {}, 33},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        ClearAll();
        // Set again for each row, since the handler puts it back to 255 even when there is no item
        // to announce.
        Data().m_dungeonTimerId = 5;
        RvTaskMessage723* pkObtained = new RvTaskMessage723();
        pkObtained->m_recordFlag = kCase.bRecord;
        pkObtained->m_dungeonId = 5;
        pkObtained->m_recordTime = 33;
        pkObtained->m_rewardItemId = kCase.uiItemId;
        pkObtained->m_rewardCount = kCase.usCount;
        Send(pkObtained);
        Tick();
        EXPECT_EQ(Seen(*m_pkAll, 77), kCase.kPosted);
        EXPECT_EQ(m_spOwn->m_appearance->m_timeAttack[5], kCase.sBest);
        EXPECT_EQ(Data().m_dungeonTimerId, 255);
    }
}

TEST_F(RvPlayerInfoUpdateRecordsTest, PostsAndLuckyBags)
{
    RvTaskMessage437* pkList = new RvTaskMessage437();
    pkList->m_records.resize(2);
    pkList->m_records[0].m_mailId = 1;
    pkList->m_records[0].m_values[1] = 70;
    pkList->m_records[1].m_mailId = 2;
    Send(pkList);
    // Post 2 arrives a second time and must not be doubled, while post 3 is appended. With the
    // refused list ignored, three posts remain.
    RvTaskMessage437* pkAgain = new RvTaskMessage437();
    pkAgain->m_records.resize(2);
    pkAgain->m_records[0].m_mailId = 2;
    pkAgain->m_records[1].m_mailId = 3;
    Send(pkAgain);
    RvTaskMessage437* pkRefused = new RvTaskMessage437();
    pkRefused->m_result = 1;
    pkRefused->m_records.resize(1);
    pkRefused->m_records[0].m_mailId = 4;
    Send(pkRefused);
    ASSERT_EQ(Data().m_posts.size(), 3u);
    EXPECT_EQ(Data().m_posts[2].m_postId, 3);
    EXPECT_EQ(Data().m_posts[0].m_state, 255);

    RvPlayerUiState& kUi = *m_spOwn->m_uiState;
    // 70 matches m_values[1] of post 1, which is what ties the pending bag to that post.
    kUi.m_trackedEntry = 70;
    Send(new RvTaskMessage(438, 2, 1)); // another bag: kept
    EXPECT_EQ(kUi.m_trackedEntry, 70);
    Send(new RvTaskMessage(438, 1, 1)); // released: the pending bag is forgotten, the post stays
    EXPECT_EQ(kUi.m_trackedEntry, -1);
    // Taking out post 2 leaves posts 1 and 3, so post 3 moves down to index 1.
    Send(new RvTaskMessage(438, 2, 0)); // removed
    ASSERT_EQ(Data().m_posts.size(), 2u);
    EXPECT_EQ(Data().m_posts[1].m_postId, 3);

    kUi.m_trackedEntry = 70;
    ClearAll();
    RvTaskMessage440* pkOther = new RvTaskMessage440();
    // 71 is not the pending bag, so no request goes out and the pending one is kept.
    pkOther->m_valueB = 71;
    Send(pkOther);
    Tick();
    EXPECT_TRUE(Seen(*m_pkAll, 846).empty());
    EXPECT_EQ(kUi.m_trackedEntry, 70);
    // Describes a bag request as interface number, value, bag id and item count; a message of
    // another type gives an empty text.
    m_pkAll->m_pfnDescribe = [](const RvTaskMessage* pkMessage) -> std::string {
        const auto* pkBag = dynamic_cast<const RvLuckyBagRequestMessage*>(pkMessage);
        return pkBag ? std::to_string(pkBag->GetInterfaceNumber()) + "," + std::to_string(pkBag->m_value) + "," +
                           std::to_string(pkBag->m_luckyBagId) + "," + std::to_string(pkBag->m_items.size())
                     : std::string();
    };
    RvTaskMessage440* pkBag = new RvTaskMessage440();
    pkBag->m_valueA = 2;
    pkBag->m_valueB = 70;
    // Slots 0 and 3 are filled with a gap between them; the request must carry just these two
    // items, hence the final 2 in "72,2,70,2".
    pkBag->m_items[0].m_item.m_itemId = 1201;
    pkBag->m_items[3].m_item.m_itemId = 1202;
    Send(pkBag);
    Tick();
    EXPECT_EQ(Seen(*m_pkAll, 846), std::vector<std::string>{"72,2,70,2"});
    EXPECT_EQ(kUi.m_trackedEntry, -1);
}

} // namespace
