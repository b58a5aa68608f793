// The notice queue and the ticker window 211 together: notices of the game server queued, coloured by kind,
// held back during a zone change and an event scene, dropped as duplicates and retried while the window is
// missing.

#include "tests/client/tasks/HudTaskFixture.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/tasks/RvInterfaceReceiveMsgTask.h"

#include <cstring>

namespace window_test {
namespace {

using Notices = std::vector<std::string>;

class NoticeQueueTask : public HudTaskTest
{
protected:
    std::set<int32_t> OwnTypes() const override { return {RvInterfaceReceiveMsgTask::TYPE_ID}; }

    // The game scene as it starts the queue, with the player in the field.
    void StartField(bool bAppeared = true)
    {
        StartGame();
        Image(RvUI_Window_Announce2::IMAGE_BAR, 800, 21, 0xC0203848u);
        m_pkEvent = AddTask(new HudEventPlay);
        m_pkTask = dynamic_cast<RvInterfaceReceiveMsgTask*>(OpenTask(RvInterfaceReceiveMsgTask::TYPE_ID));
        ASSERT_NE(m_pkTask, nullptr);
        Run();
        if (bAppeared)
            Send(new RvTaskMessage(27, 0, 0));
    }
    void Send(RvTaskMessage* pkMessage) { Tasks()->PostMessageToType(pkMessage, RvInterfaceReceiveMsgTask::TYPE_ID); }
    void Notice(int iKind, int iSubKind, const char* pcText)
    {
        auto* pkMessage = new RvTaskMessage221();
        pkMessage->m_valueA = static_cast<int8_t>(iKind);
        pkMessage->m_valueB = static_cast<int8_t>(iSubKind);
        strncpy(pkMessage->m_text, pcText, RvTaskMessage221::TEXT_SIZE - 1);
        Send(pkMessage);
    }
    // One poll (the queue is walked every 0.2 s).
    void Poll() { Frame(0.25); }

    HudEventPlay* m_pkEvent = nullptr;
    RvInterfaceReceiveMsgTask* m_pkTask = nullptr;
};

TEST_F(NoticeQueueTask, NoticesShowInTheirKindsColourOnceEachAndKindsAbove3Never)
{
    StartField();
    Notice(0, 1, "メンテナンスのお知らせ");
    Notice(0, 1, "メンテナンスのお知らせ"); // the same: dropped
    Notice(0, 2, "メンテナンスのお知らせ"); // another sub-kind: its own notice
    Notice(1, 0, "ようこそ");
    Notice(2, 0, "経験値二倍");
    Notice(3, 0, "報酬二倍");
    Notice(4, 0, "表示されない");
    Notice(0, 0, "");
    Poll();
    EXPECT_EQ(TickerTexts(),
              (Notices{"メンテナンスのお知らせ", "メンテナンスのお知らせ", "ようこそ", "経験値二倍", "報酬二倍"}));
    auto* pkTicker = WindowById<RvUI_Window_Announce2>(RV_WINDOW_ANNOUNCE2_1);
    ASSERT_NE(pkTicker, nullptr);
    // 8-bit colours by kind: 255, 224, 0; 192, 224, 255; 160, 255, 160.
    const uint32_t auiColours[] = {0xFFFFE000u, 0xFFFFE000u, 0xFFC0E0FFu, 0xFFA0FFA0u, 0xFFA0FFA0u};
    int i = 0;
    for (const RvUI_Window_Announce2::AnnounceLine& kLine : pkTicker->GetLines())
        EXPECT_EQ(kLine.colour, auiColours[i++]) << kLine.text;
    // Shown again while it runs: still once.
    Notice(1, 0, "ようこそ");
    Poll();
    EXPECT_EQ(TickerTexts().size(), 5u);
    for (int iFrame = 0; iFrame < 40; ++iFrame)
        Poll();
    SaveScreen("RvInterfaceReceiveMsgTask-ticker");
}

TEST_F(NoticeQueueTask, AZoneChangeTakesTheLinesBackAndTheArrivalShowsThemAgain)
{
    StartField();
    Notice(0, 0, "一");
    Notice(1, 0, "二");
    Notice(2, 0, "三");
    Poll();
    ASSERT_EQ(TickerTexts(), (Notices{"一", "二", "三"}));
    std::vector<int32_t> kFirstLines;
    for (const auto& kNotice : m_pkTask->queue)
        kFirstLines.push_back(kNotice.line);

    Send(new RvTaskMessage(RV_TMES_ZONE_CHANGE, 5, 0));
    Poll();
    EXPECT_TRUE(TickerTexts().empty());
    for (const auto& kNotice : m_pkTask->queue)
        EXPECT_EQ(kNotice.state, RvInterfaceReceiveMsgTask::STATE_WAITING);
    // Nothing new shows while the zone changes.
    Notice(3, 0, "四");
    Poll();
    EXPECT_TRUE(TickerTexts().empty());

    Send(new RvTaskMessage(27, 0, 0));
    Poll();
    EXPECT_EQ(TickerTexts(), (Notices{"一", "二", "三", "四"}));
    // As new lines.
    size_t i = 0;
    for (const auto& kNotice : m_pkTask->queue) {
        if (i < kFirstLines.size()) {
            EXPECT_NE(kNotice.line, kFirstLines[i]);
        }
        ++i;
    }
}

TEST_F(NoticeQueueTask, NothingShowsBeforeThePlayerAppearsNorWithoutAnEventPlayTask)
{
    StartField(false);
    Notice(0, 0, "まだ");
    Poll();
    Poll();
    EXPECT_TRUE(TickerTexts().empty());
    Send(new RvTaskMessage(27, 0, 0));
    m_pkEvent->End();
    Run();
    Poll();
    EXPECT_TRUE(TickerTexts().empty());
    ASSERT_EQ(m_pkTask->queue.size(), 1u);
    EXPECT_EQ(m_pkTask->queue.front().state, RvInterfaceReceiveMsgTask::STATE_WAITING);
}

TEST_F(NoticeQueueTask, DuringEventState3OnlyKind0ShowsTheOthersWaitForItsEnd)
{
    StartField();
    Notice(1, 0, "先に来た青");
    Poll();
    ASSERT_EQ(TickerTexts(), (Notices{"先に来た青"}));
    m_pkEvent->state = 3;
    Notice(1, 0, "待つ青");
    Notice(0, 0, "すぐの黄");
    Poll();
    // The shown kind-1 line is taken back; the kind-0 notice shows at once.
    EXPECT_EQ(TickerTexts(), (Notices{"すぐの黄"}));
    m_pkEvent->state = 2;
    Poll();
    EXPECT_EQ(TickerTexts(), (Notices{"すぐの黄", "先に来た青", "待つ青"}));
}

TEST_F(NoticeQueueTask, AFinishedLineFreesItsNoticeAtTheNextPoll)
{
    StartField();
    Notice(0, 0, "短い");
    Poll();
    ASSERT_EQ(TickerTexts().size(), 1u);
    // The ticker line runs out (800 pixels at 70 a second, well under 20 s).
    for (int i = 0; i < 100; ++i)
        Poll();
    EXPECT_TRUE(TickerTexts().empty());
    EXPECT_TRUE(m_pkTask->queue.empty());
    Notice(0, 0, "短い");
    Poll();
    EXPECT_EQ(TickerTexts().size(), 1u);
}

class NoticeQueueWithoutTicker : public NoticeQueueTask
{
protected:
    void SetUp() override
    {
        NoticeQueueTask::SetUp();
        RvUI_InterfaceManager::UnregisterWindowClass("RvUI_Window_Announce2");
    }
};

TEST_F(NoticeQueueWithoutTicker, ANoticeTheWindowRefusesIsTriedAgainAtEachPoll)
{
    StartField();
    Notice(2, 0, "あとで");
    Poll();
    Poll();
    ASSERT_EQ(m_pkTask->queue.size(), 1u);
    EXPECT_EQ(m_pkTask->queue.front().state, RvInterfaceReceiveMsgTask::STATE_WAITING);
    EXPECT_EQ(m_pkTask->queue.front().line, 0);
    RegisterListedWindow("RvUI_Window_Announce2");
    Poll();
    EXPECT_EQ(TickerTexts(), (Notices{"あとで"}));
    EXPECT_EQ(m_pkTask->queue.front().state, RvInterfaceReceiveMsgTask::STATE_SHOWN);
}

} // namespace
} // namespace window_test
