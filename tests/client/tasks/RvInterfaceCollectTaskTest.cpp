// The gathering as a player does it: the picking point's request opens task 156, which asks to start (772); the
// start reply opens the timing game of window 355; the stop button sends the answer (773); the window's end ends the
// task, and a later attempt's game opens again in the window the first left. No start reply within ten seconds stops the attempt (774, once) and ends it; a pending request between
// players is withdrawn while it runs.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Collect.h"
#include "client/app/RvGameSystem.h"
#include "client/game/records/RvCollectRequestMessage.h"
#include "client/game/records/RvFieldEventMessages.h"
#include "client/tasks/RvInterfaceCollectTask.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {

constexpr int32_t PICK_ID = 77;
constexpr uint8_t PICK_KEY = 3;

class CollectTask : public ItemTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        kTypes.insert(RvInterfaceCollectTask::TYPE_ID);
        kTypes.insert(RvGameSystem::TYPE_ID);
        return kTypes;
    }
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        GfcTexts({{33100, "成功"}, {33101, "失敗"}});
        // The band's pictures at their sizes, so that the stop button lies inside the track.
        Image(RvUI_Window_Collect::IMAGE_MAIN, 680, 120, 0xFF808080u);
        Image(RvUI_Window_Collect::IMAGE_TRACK, 640, 64, 0xFF102030u);
        Image(RvUI_Window_Collect::IMAGE_STOP, 37, 148, 0xFF3060A0u);
        StartItems();
        m_pkSystem = AddTask(new RvGameSystem, 1);
        Frame();
        TakeMessages();
        TakeRequests();
    }
    RvInterfaceCollectTask* Task() const
    {
        return dynamic_cast<RvInterfaceCollectTask*>(Tasks()->FindTask(RvInterfaceCollectTask::TYPE_ID));
    }
    RvUI_Window_Collect* Window() { return WindowById<RvUI_Window_Collect>(RV_WINDOW_COLLECT); }
    void OpenCollect(uint16_t usZoneWidth)
    {
        Request(new RvCollectRequestMessage(846, 86, PICK_ID, PICK_KEY, 1, 50, 20, usZoneWidth));
    }
    // The gathering packets sent since the last call.
    std::vector<std::string> GatherPackets()
    {
        std::vector<std::string> kOut;
        for (const std::string& kPacket : SentPackets())
            if (kPacket.compare(0, 3, "772") == 0 || kPacket.compare(0, 3, "773") == 0 ||
                kPacket.compare(0, 3, "774") == 0)
                kOut.push_back(kPacket);
        return kOut;
    }
    void Reply(uint32_t uiCode, int32_t iResult, int32_t iPickId = PICK_ID)
    {
        RvGatherResultMessage* pkReply = new RvGatherResultMessage(uiCode);
        pkReply->m_unitId = iPickId;
        pkReply->m_entryKey = PICK_KEY;
        pkReply->m_result = iResult;
        Post(pkReply, RvInterfaceCollectTask::TYPE_ID);
        Run();
    }
    int32_t RunUntil(int32_t iState)
    {
        for (int i = 0; i < 400 && Window() && Window()->GetCollectState() != iState; ++i)
            Frame(0.05);
        return Window() ? Window()->GetCollectState() : -1;
    }

    RvGameSystem* m_pkSystem = nullptr;
};

// Packet 491 (size 9): the pick id 77 and the key 3.
const char* const START_PACKET = "772:0900eb014d00000003";
// Packet 495 (size 9): the same.
const char* const STOP_PACKET = "774:0900ef014d00000003";

TEST_F(CollectTask, AStopInTheZoneSendsTheHitAnswerAndTheWindowsEndEndsTheTask)
{
    // A zone of 500 or more lies at 500 - width: here over the whole sweep, so a stop is a hit.
    OpenCollect(540);
    ASSERT_NE(Task(), nullptr);
    EXPECT_EQ(GatherPackets(), std::vector<std::string>{START_PACKET});
    EXPECT_NE(StateOf(RV_WINDOW_COLLECT), KvUI_WindowCtrl::STATE_NORMAL);
    Reply(778, 0);
    ASSERT_EQ(StateOf(RV_WINDOW_COLLECT), KvUI_WindowCtrl::STATE_NORMAL);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->GetZone()->GetRect().left, -40 + 80);
    ASSERT_EQ(RunUntil(RvUI_Window_Collect::STATE_RUNNING), RvUI_Window_Collect::STATE_RUNNING);
    Frame(0.3);
    ASSERT_TRUE(Click(Window()->GetStopButton()));
    Run();
    // Packet 493 (size 10): the pick id, the key and the answer 77 mod 3 = 2.
    EXPECT_EQ(GatherPackets(), std::vector<std::string>{"773:0a00ed014d0000000302"});
    EXPECT_EQ(Task()->GetHit(), 1);
    Reply(779, 0);
    EXPECT_TRUE(Task()->GetFlags() & RvInterfaceCollectTask::WATCHING);
    // The outcome waits for the window: it ends the task when it has shown the result.
    Reply(780, 0);
    ASSERT_NE(Task(), nullptr);
    RunUntil(RvUI_Window_Collect::STATE_FINISHED);
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_COLLECT), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_TRUE(GatherPackets().empty());
    // The point gathered at again: the new attempt's start reply opens the game once more, which runs as before.
    OpenCollect(540);
    ASSERT_NE(Task(), nullptr);
    EXPECT_EQ(GatherPackets(), std::vector<std::string>{START_PACKET});
    Reply(778, 0);
    ASSERT_EQ(StateOf(RV_WINDOW_COLLECT), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(RunUntil(RvUI_Window_Collect::STATE_RUNNING), RvUI_Window_Collect::STATE_RUNNING);
}

TEST_F(CollectTask, NoStartReplyWithinTenSecondsStopsOnceAndEnds)
{
    OpenCollect(60);
    EXPECT_EQ(GatherPackets(), std::vector<std::string>{START_PACKET});
    for (int i = 0; i < 19; ++i)
        Frame(0.5);
    ASSERT_NE(Task(), nullptr) << "9.5 s: still waiting";
    for (int i = 0; i < 4 && Task(); ++i)
        Frame(0.5);
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_EQ(GatherPackets(), std::vector<std::string>{STOP_PACKET});
}

TEST_F(CollectTask, AFailedStartEndsTheTaskWithoutAWindow)
{
    OpenCollect(60);
    Reply(778, -3);
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_COLLECT), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(GatherPackets(), std::vector<std::string>{START_PACKET});
}

TEST_F(CollectTask, PendingRequestsBetweenPlayersAreWithdrawnExceptTheStatesLeftAlone)
{
    struct Case
    {
        uint8_t ucState;
        uint8_t ucAfter;
        uint32_t uiPosted; // a message posted to every task, 0 for none
        const char* pcWhy;
    };
    const Case akCases[] = {
        {1, 0, 0, "state 1: cleared, nothing posted"},
        {2, 0, 336, "state 2: the name's request withdrawn"},
        {5, 0, 384, "state 5: 384"},
        {12, 12, 0, "states 11 to 13 stay"},
        {10, 10, 0, "state 10 needs the system-notice task, which does not run here"},
    };
    for (const Case& k : akCases) {
        Player().m_pendingRequestKind = k.ucState;
        Player().m_pendingRequestName = "Kou";
        TakeMessages();
        OpenCollect(60);
        ASSERT_NE(Task(), nullptr) << k.pcWhy;
        EXPECT_EQ(Player().m_pendingRequestKind, k.ucAfter) << k.pcWhy;
        if (k.uiPosted != 0) {
            EXPECT_FALSE(Answers(k.uiPosted).empty()) << k.pcWhy;
        }
        EndTask(RvInterfaceCollectTask::TYPE_ID);
        ASSERT_EQ(Task(), nullptr);
    }
}

TEST(CollectRules, ZoneStartAndAnswer)
{
    // At 500 and over the zone lies at 500 - width, with no draw.
    EXPECT_EQ(RvInterfaceCollectTask::ZoneStart(500), 0);
    EXPECT_EQ(RvInterfaceCollectTask::ZoneStart(620), -120);
    for (int i = 0; i < 50; ++i) {
        const int32_t iStart = RvInterfaceCollectTask::ZoneStart(490);
        EXPECT_GE(iStart, 0);
        EXPECT_LE(iStart, 9);
    }
    EXPECT_EQ(RvInterfaceCollectTask::AnswerFor(77, 3, true), 2);
    EXPECT_EQ(RvInterfaceCollectTask::AnswerFor(1000, 7, true), static_cast<uint8_t>(1000 % 7));
    // A miss lowers the answer by 1 to 100.
    for (int i = 0; i < 50; ++i) {
        const uint8_t ucMiss = RvInterfaceCollectTask::AnswerFor(77, 3, false);
        const int iLowered = (2 - ucMiss + 256) % 256;
        EXPECT_GE(iLowered, 1);
        EXPECT_LE(iLowered, 100);
    }
}

} // namespace
} // namespace window_test
