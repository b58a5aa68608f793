// The yes/no task and window 451 together: opened by its request, answered by a click.

#include "tests/client/tasks/DialogTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ShortcutCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/tasks/RvDialogAnswerMessage.h"
#include "client/tasks/RvInterfaceYesNoTask.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"

namespace window_test {
namespace {

// Each test posts a request through the game's message path, lets the task open the window, then
// clicks an answer or ends the task and reads what was posted under the request's reply code.
// Answers collect under that code until they are taken, so the counts of one also prove that
// nothing was answered twice. The first parameter tells yes (0) from no or a refusal (1), and the
// second depends on how the dialog ended and on its layout.
constexpr uint32_t YES_NO_REPLY = 840;

// iFlags travels as the first value and picks the layout: 1 is text only here, 2 shows icons, 6
// asks for a slot. The reply code travels as the second value and is the code the answer comes
// back under. The ids 11 and 22 are fixed so that the tests can recognise them as the answer's
// pass values.
RvDialogRequestMessage* YesNoRequest(int32_t iFlags, const char* pcText, int32_t iIcon1 = 0, int32_t iIcon2 = 0,
                                     int32_t iIcon3 = 0, int32_t iIcon4 = 0, uint32_t uiReply = YES_NO_REPLY)
{
    return new RvDialogRequestMessage({.interfaceNumber = RV_INTERFACE_YES_NO,
                                       .requesterValue = 3,
                                       .firstValue = iFlags,
                                       .secondValue = static_cast<int32_t>(uiReply),
                                       .text1 = pcText,
                                       .numbers = {iIcon1, iIcon2, iIcon3, iIcon4},
                                       .idLow = 11,
                                       .idHigh = 22});
}

class YesNoTask : public DialogTaskTest
{
};

TEST_F(YesNoTask, AClickOnAnAnswerClosesTheDialogAndAnswersWithTheColumnAndThePassValues)
{
    struct Case
    {
        const char* pcCell;
        int32_t iAnswer;
    };
    // The first cell is yes (0), the second no (1).
    for (const Case& kCase : {Case{"Yes", 0}, Case{"No", 1}}) {
        SCOPED_TRACE(kCase.pcCell);
        // Both cases use the same reply code, so each starts from a fresh game; the "No" case must
        // not count the answer left by "Yes".
        StopUi();
        StartGame();
        Request(YesNoRequest(1, "本当に捨てますか？"));
        Settle();
        RvUI_Window_YesNo* pkWindow = WindowById<RvUI_Window_YesNo>(RV_WINDOW_YES_NO);
        ASSERT_NE(pkWindow, nullptr);
        EXPECT_EQ(StateOf(RV_WINDOW_YES_NO), 1);
        EXPECT_EQ(TextOf("YesNo/MessageA"), "本当に捨てますか？");
        ASSERT_TRUE(Click(std::string("YesNo/AnswerBar/Answers/") + kCase.pcCell));
        Run();
        EXPECT_EQ(StateOf(RV_WINDOW_YES_NO), 4);
        const auto kAnswers = Answers(YES_NO_REPLY);
        // Exactly one: closing after a click must not add the refusal that an unanswered dialog
        // posts when it ends.
        ASSERT_EQ(kAnswers.size(), 1u);
        EXPECT_EQ(kAnswers[0].iParam1, kCase.iAnswer);
        // Layout 1 has no slot to choose, which is reported as -1.
        EXPECT_EQ(kAnswers[0].iParam2, -1);
        const RvDialogAnswerMessage* pkAnswer = kAnswers[0].As<RvDialogAnswerMessage>();
        if (pkAnswer) {
            EXPECT_EQ(pkAnswer->passValue1, 11);
            EXPECT_EQ(pkAnswer->passValue2, 22);
        }
        EXPECT_EQ(Tasks()->FindTask(RvInterfaceYesNoTask::TYPE_ID), nullptr);
    }
}

TEST_F(YesNoTask, EndingWithoutAnAnswerRefusesAndASecondRequestIsDropped)
{
    StartGame();
    Request(YesNoRequest(1, "first"));
    Settle();
    ASSERT_NE(Tasks()->FindTask(RV_TASK_TYPE_INTERFACE_YES_NO), nullptr);
    // The different reply code, 900, shows which request an answer belongs to: the dropped one
    // must get none, not even a refusal.
    Request(YesNoRequest(1, "second", 0, 0, 0, 0, 900));
    Settle();
    EXPECT_EQ(TextOf("YesNo/MessageA"), "first");
    EndTask(RV_TASK_TYPE_INTERFACE_YES_NO);
    const auto kRefusal = Answers(YES_NO_REPLY);
    ASSERT_EQ(kRefusal.size(), 1u);
    EXPECT_EQ(kRefusal[0].iParam1, 1);
    // A refusal carries 0 here, while a clicked no carries -1.
    EXPECT_EQ(kRefusal[0].iParam2, 0);
    EXPECT_TRUE(Answers(900).empty());
    EXPECT_EQ(StateOf(RV_WINDOW_YES_NO), 4);
}

TEST_F(YesNoTask, IconsFillTheFirstRowInRequestOrderAndLayoutSixNeedsASelection)
{
    StartGame();
    // Ids (0, 5, 0, 7): two icons, shown from the first two entries: an empty slot, then image 5.
    Request(YesNoRequest(2, "icons", 0, 5, 0, 7));
    Settle();
    RvUI_Window_YesNo* pkWindow = WindowById<RvUI_Window_YesNo>(RV_WINDOW_YES_NO);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetItemTable(0)->GetItemCount(0), 2);
    EXPECT_TRUE(pkWindow->GetItemTable(0)->IsVisible());
    EXPECT_EQ(pkWindow->GetItemTable(1)->GetItemCount(0), 0);
    KvUI_IconCtrl* pkFirst = KvUI_Cast<KvUI_IconCtrl>(pkWindow->GetItemTable(0)->GetCellByIndex(0));
    ASSERT_NE(pkFirst, nullptr);
    EXPECT_EQ(pkFirst->GetBaseColor(), 0x1A9EC0E3u);
    SaveScreen("RvUI_Window_YesNo-icons");
    EndTask(RV_TASK_TYPE_INTERFACE_YES_NO);
    // Ending the unanswered icon dialog posts a refusal under the same reply code; it is taken
    // away here so that the count below covers the second request alone.
    TakeMessages();

    // Layout 6 confirmed without a selected icon: the requester gets the refusal, without pass values.
    Request(YesNoRequest(6, "choose"));
    Settle();
    ASSERT_TRUE(Click("YesNo/AnswerBar/Answers/Yes"));
    Run();
    const auto kAnswers = Answers(YES_NO_REPLY);
    ASSERT_EQ(kAnswers.size(), 1u);
    EXPECT_EQ(kAnswers[0].iParam1, 1);
    EXPECT_EQ(kAnswers[0].iParam2, 0);
    // The refusal is a plain message, so the cast to the answer type that carries pass values
    // gives null.
    EXPECT_EQ(kAnswers[0].As<RvDialogAnswerMessage>(), nullptr);
}

TEST_F(YesNoTask, LayoutSixAnswersWithTheSlotThePlayerChose)
{
    StartGame();
    Request(YesNoRequest(6, "どれを使いますか？"));
    Settle();
    RvUI_Window_YesNo* pkWindow = WindowById<RvUI_Window_YesNo>(RV_WINDOW_YES_NO);
    ASSERT_NE(pkWindow, nullptr);
    ASSERT_NE(pkWindow->GetShortcutSlot(), nullptr);
    EXPECT_TRUE(pkWindow->GetShortcutSlot()->IsVisibleOnScreen());
    // A click on slot 5 of the strip selects it; yes then answers 0 with the slot and the pass values.
    GCtrl* pkSlot = pkWindow->GetShortcutSlot()->GetSlotCtrl(-1)->GetCellByIndex(5);
    ASSERT_NE(pkSlot, nullptr);
    const GPoint kAt = Middle(pkSlot);
    Host().Click(kAt.x, kAt.y);
    // The slot click has to be handled before yes is clicked, since layout 6 without a selection
    // answers with a refusal.
    Run();
    ASSERT_TRUE(Click("YesNo/AnswerBar/Answers/Yes"));
    Run();
    const auto kAnswers = Answers(YES_NO_REPLY);
    ASSERT_EQ(kAnswers.size(), 1u);
    EXPECT_EQ(kAnswers[0].iParam1, 0);
    // The index of the clicked cell comes back unchanged: cell 5 gives 5.
    EXPECT_EQ(kAnswers[0].iParam2, 5);
    const RvDialogAnswerMessage* pkAnswer = kAnswers[0].As<RvDialogAnswerMessage>();
    if (pkAnswer) {
        EXPECT_EQ(pkAnswer->passValue1, 11);
        EXPECT_EQ(pkAnswer->passValue2, 22);
    }
}

} // namespace
} // namespace window_test
