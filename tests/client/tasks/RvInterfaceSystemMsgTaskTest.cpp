// The system message task and window 455 together: notices queued and acknowledged with OK.

#include "tests/client/tasks/DialogTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SystemMsg.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/tasks/RvInterfaceSystemMsgTask.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/HostTestWindow.h"
#include "client/game/RvInterfaceMessages.h"

namespace window_test {
namespace {

// iRequester is the task type the acknowledgement goes to, so a test that gives its notices
// different numbers can tell whose was answered. With ucKeep at 0 the other windows are hidden
// while the notice is up; with 1 they stay.
RvProcRequestTextMessage* Notice(int32_t iRequester, const char* pcText, uint8_t ucKeep = 0, int32_t iKind = 0)
{
    return new RvProcRequestTextMessage(19, iRequester, pcText, iKind, ucKeep);
}

class SystemMsgTask : public DialogTaskTest
{
};

TEST_F(SystemMsgTask, QueuedNoticesFollowEachOtherAndEachAcknowledgementTellsItsRequester)
{
    StartGame();
    Request(Notice(30, "サーバーとの接続が切断されました", 0, 1));
    Request(Notice(31, "二つ目のお知らせ"));
    Request(Notice(32, "三つ目のお知らせ", 1));
    // The three notices are requested before the first OK, so the later two have to wait their
    // turn: the window still holds the first text.
    ASSERT_EQ(StateOf(RV_WINDOW_SYSTEM_MSG_0), 1);
    EXPECT_EQ(TextOf("SystemMsg/Message"), "サーバーとの接続が切断されました");
    EXPECT_TRUE(KvUI_GFCManager::IsAllWindowsHidden());
    // The first notice is the one with iKind 1, so its background colour has to be checked before
    // the first OK.
    EXPECT_EQ(WindowById<RvUI_Window_SystemMsg>(RV_WINDOW_SYSTEM_MSG_0)->GetBackgroundColor(), 0x9B9B0037u);
    SaveScreen("RvUI_Window_SystemMsg-warning");

    const char* apcNext[] = {"二つ目のお知らせ", "三つ目のお知らせ"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Drops what was posted so far, so the single message expected below can come from this
        // round's OK alone.
        TakeMessages();
        ASSERT_TRUE(Click("SystemMsg/Ok"));
        Run();
        // Round i acknowledges the notice of requester 30 + i, so the answers must come in the
        // order of the requests: 30, 31, 32.
        const auto kTold = MessagesTo(30 + i);
        ASSERT_EQ(kTold.size(), 1u);
        EXPECT_EQ(kTold[0].uiCode, 961u);
        // After the third OK nothing is left to show, and apcNext has no third entry to compare
        // with.
        if (i < 2) {
            EXPECT_EQ(StateOf(RV_WINDOW_SYSTEM_MSG_0), 1);
            EXPECT_EQ(TextOf("SystemMsg/Message"), apcNext[i]);
            // The third keeps the other windows: the screen is cleared only while the first two are up.
            EXPECT_EQ(KvUI_GFCManager::IsAllWindowsHidden(), i == 0);
        }
    }
    EXPECT_EQ(Tasks()->FindTask(RvInterfaceSystemMsgTask::TYPE_ID), nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_SYSTEM_MSG_0), 4);
    EXPECT_FALSE(KvUI_GFCManager::IsAllWindowsHidden());
}

TEST_F(SystemMsgTask, ANoticeWithoutTextWaitsForNothingAndEndingRestoresTheScreen)
{
    StartGame();
    Request(Notice(30, "お知らせ"));
    ASSERT_TRUE(KvUI_GFCManager::IsAllWindowsHidden());
    // The task ends here without an OK, so its ending must show the hidden windows again and close
    // the notice.
    EndTask(RvInterfaceSystemMsgTask::TYPE_ID);
    EXPECT_FALSE(KvUI_GFCManager::IsAllWindowsHidden());
    EXPECT_EQ(StateOf(RV_WINDOW_SYSTEM_MSG_0), 4);
    EXPECT_TRUE(MessagesTo(RV_TASK_TYPE_LOGOUT_REQUEST).empty());
}

TEST_F(SystemMsgTask, CrowdingWindowsCloseWhileTheNoticeIsUpAndOnlySomeComeBack)
{
    // Windows 281 and 370 stand in for the crowding windows.
    RegisterWindow<HostTestWindow>(RvUI_InterfaceManager::GetWindowClassName(RV_WINDOW_EXPERT_CONFIRM, nullptr));
    RegisterWindow<HostTestWindow>(RvUI_InterfaceManager::GetWindowClassName(RV_WINDOW_STATUS_UP, nullptr));
    StartGame();
    Open(RV_WINDOW_EXPERT_CONFIRM);
    Open(RV_WINDOW_STATUS_UP);
    ASSERT_EQ(StateOf(RV_WINDOW_EXPERT_CONFIRM), 1);
    ASSERT_EQ(StateOf(RV_WINDOW_STATUS_UP), 1);
    Request(Notice(30, "お知らせ"));
    EXPECT_EQ(StateOf(RV_WINDOW_EXPERT_CONFIRM), 4);
    EXPECT_EQ(StateOf(RV_WINDOW_STATUS_UP), 4);
    ASSERT_TRUE(Click("SystemMsg/Ok"));
    Run();
    // 281 is reopened; 370 stays closed.
    EXPECT_EQ(StateOf(RV_WINDOW_EXPERT_CONFIRM), 1);
    EXPECT_EQ(StateOf(RV_WINDOW_STATUS_UP), 4);
    // An OK of another value does nothing.
    Request(Notice(30, "二回目"));
    // The first notice was acknowledged above; its messages must not count in the check below.
    TakeMessages();
    Post(new RvTaskMessage(RvTaskMessage957::CODE, 1, 0), RvInterfaceSystemMsgTask::TYPE_ID);
    Run();
    EXPECT_TRUE(MessagesTo(RV_TASK_TYPE_LOGOUT_REQUEST).empty());
    EXPECT_EQ(StateOf(RV_WINDOW_SYSTEM_MSG_0), 1);
}

} // namespace
} // namespace window_test
