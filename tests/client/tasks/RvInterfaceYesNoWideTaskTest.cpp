// The wide yes/no task and window 453 together: questions one at a time, each answered by a click.

#include "tests/client/tasks/DialogTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo_WideVer.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/tasks/RvInterfaceYesNoWideTask.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/HostTestWindow.h"

namespace window_test {
namespace {

// Puts questions to the wide yes/no task as dialog requests, each with a reply code as its second
// value, and reads the answers back by that code. An answer's first parameter is 0 for Yes and 1
// for No or a refusal. The tests cover the queue, withdrawn questions, waiting for another window
// and refusal during an event scene. Time moves through Frame, so the delays are stepped over on
// purpose and not waited for.
RvDialogRequestMessage* WideRequest(uint32_t uiReply, const char* pcText)
{
    return new RvDialogRequestMessage(
        {.interfaceNumber = RV_INTERFACE_YES_NO_WIDE, .secondValue = static_cast<int32_t>(uiReply), .text1 = pcText});
}

class YesNoWideTask : public DialogTaskTest
{
};

// Three requests make two questions, because the second and third share code 922 and the later
// text wins. The marked-up text is therefore never shown.
TEST_F(YesNoWideTask, QuestionsAreShownOneAtATimeAndEachAnswerGoesToItsReplyCode)
{
    StartGame();
    Request(WideRequest(921, "このアイテムを使いますか？"));
    Request(WideRequest(922, "<c:FF0000>本当に</c>よろしいですか？"));
    // A later request with a queued reply code replaces it.
    Request(WideRequest(922, "よろしいですか？"));
    ASSERT_EQ(StateOf(RV_WINDOW_YES_NO_WIDE_VER_0), 1);
    EXPECT_EQ(TextOf("YesNoWide/Message"), "このアイテムを使いますか？");
    ASSERT_TRUE(Click("YesNoWide/AnswerBar/Yes"));
    Run();
    auto kFirst = Answers(921);
    ASSERT_EQ(kFirst.size(), 1u);
    EXPECT_EQ(kFirst[0].iParam1, 0);
    // The next question opens 0.2 seconds later.
    EXPECT_EQ(StateOf(RV_WINDOW_YES_NO_WIDE_VER_0), 4);
    // A step of 0.25 seconds passes the 0.2 second pause; the Run after it lets the task open the
    // window.
    Frame(0.25);
    Run();
    ASSERT_EQ(StateOf(RV_WINDOW_YES_NO_WIDE_VER_0), 1);
    EXPECT_EQ(TextOf("YesNoWide/Message"), "よろしいですか？");
    ASSERT_TRUE(Click("YesNoWide/AnswerBar/No"));
    Run();
    const auto kSecond = Answers(922);
    ASSERT_EQ(kSecond.size(), 1u);
    EXPECT_EQ(kSecond[0].iParam1, 1);
    // With the queue empty, the last answer also ends the task.
    EXPECT_EQ(Tasks()->FindTask(RvInterfaceYesNoWideTask::TYPE_ID), nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_YES_NO_WIDE_VER_0), 4);
}

// Question 921 is on screen and 923 waits behind it. The waiting one is withdrawn first, so
// withdrawing the shown one leaves nothing to ask and the task ends.
TEST_F(YesNoWideTask, AWithdrawnQuestionIsDroppedWithoutAnAnswer)
{
    StartGame();
    Request(WideRequest(921, "一つ目"));
    Request(WideRequest(923, "二つ目"));
    Request(new RvTaskMessage(RV_TMES_END_PROCESS, RvInterfaceYesNoWideTask::TYPE_ID, 923));
    Post(new RvTaskMessage(RV_TMES_END_PROCESS, RvInterfaceYesNoWideTask::TYPE_ID, 921),
         RvInterfaceYesNoWideTask::TYPE_ID);
    Run();
    EXPECT_TRUE(Answers(921).empty());
    EXPECT_TRUE(Answers(923).empty());
    EXPECT_EQ(Tasks()->FindTask(RvInterfaceYesNoWideTask::TYPE_ID), nullptr);
}

TEST_F(YesNoWideTask, TheFirstQuestionWaitsForWindow373AndOpensAFifthOfASecondAfterItCloses)
{
    // Gives window 373's class a plain test window, so that it can be opened and closed here.
    RegisterWindow<HostTestWindow>(RvUI_InterfaceManager::GetWindowClassName(373, nullptr));
    StartGame();
    Open(RV_WINDOW_TICKET_EXCNG_CONFIRM);
    Request(WideRequest(921, "待ってから"));
    EXPECT_NE(StateOf(RV_WINDOW_YES_NO_WIDE_VER_0), 1);
    // A full second is far longer than the usual pause, which shows that the question waits for
    // the window and not for a timer.
    Frame(1.0);
    Run();
    EXPECT_NE(StateOf(RV_WINDOW_YES_NO_WIDE_VER_0), 1);
    Close(373);
    // The fifth of a second counts from the closing, so a Run straight after it must not open the
    // question yet.
    Run();
    EXPECT_NE(StateOf(RV_WINDOW_YES_NO_WIDE_VER_0), 1);
    Frame(0.25);
    Run();
    EXPECT_EQ(StateOf(RV_WINDOW_YES_NO_WIDE_VER_0), 1);
    EXPECT_EQ(TextOf("YesNoWide/Message"), "待ってから");
}

// An event scene that plays until the test stops it.
class PlayingEvent : public RvTask, public RvEventPlayAccess
{
public:
    // The task carries the event type's id and also implements the access interface, so a lookup
    // by type followed by a cast finds a playing scene.
    PlayingEvent() { SetTypeId(RvEventPlayAccess::TYPE_ID); }
    bool IsPlaying() const override { return m_bPlaying; }
    bool m_bPlaying = true;
};

class YesNoWideDuringAnEvent : public DialogTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = DialogTaskTest::UnprobedTypes();
        kTypes.insert(RvEventPlayAccess::TYPE_ID);
        return kTypes;
    }
};

// The refusal is read with no Run after the request, and it has the same value as a click on No,
// so the asker needs no separate case for it.
TEST_F(YesNoWideDuringAnEvent, AQuestionThatAllowsNoEventIsDeclinedWhileOneIsPlaying)
{
    StartGame();
    PlayingEvent* pkEvent = AddTask(new PlayingEvent);
    Run();
    // Option A 0 (the default of the request): declined with 1 at once.
    Request(WideRequest(921, "今は無理"));
    const auto kDeclined = Answers(921);
    ASSERT_EQ(kDeclined.size(), 1u);
    EXPECT_EQ(kDeclined[0].iParam1, 1);
    EXPECT_EQ(Tasks()->FindTask(RvInterfaceYesNoWideTask::TYPE_ID), nullptr);
    // With option A set it is shown.
    Request(new RvDialogRequestMessage(
        {.interfaceNumber = RV_INTERFACE_YES_NO_WIDE, .secondValue = 924, .text1 = "イベント中でも", .flag1 = 1}));
    EXPECT_TRUE(Answers(924).empty());
    EXPECT_EQ(StateOf(RV_WINDOW_YES_NO_WIDE_VER_0), 1);
    pkEvent->m_bPlaying = false;
}

} // namespace
} // namespace window_test
