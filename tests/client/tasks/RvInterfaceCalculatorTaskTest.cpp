// The calculator task and the keypad window 450 together: a number typed on the pad within its limit.

#include "tests/client/tasks/DialogTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Calculator.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/tasks/RvInterfaceCalculatorTask.h"

namespace window_test {
namespace {

// Drives the calculator task through its keypad window and checks the message it answers with. A
// request carries a count, a maximum and the reply code; the tests then click controls by path,
// let the UI run, and read back the messages recorded under that code. An answer holds the
// quantity in its first parameter and whether it was confirmed in the second. The window has to be
// open before a key is clicked or the display read.
constexpr uint32_t CALCULATOR_REPLY = 870;
constexpr int32_t CALCULATOR_OWNER = 0;

// The reply code travels in secondValue, so Answers(CALCULATOR_REPLY) can pick out this request's
// answer. With iMaximum -1 the limit comes from the count instead: 20 gives 19.
RvDialogRequestMessage* CalculatorRequest(int32_t iCount, int32_t iMaximum)
{
    return new RvDialogRequestMessage({.interfaceNumber = RV_INTERFACE_CALCULATOR,
                                       .requesterValue = iCount,
                                       .secondValue = static_cast<int32_t>(CALCULATOR_REPLY),
                                       .text1 = "いくつ買いますか？",
                                       .numbers = {62500},
                                       .object = CALCULATOR_OWNER,
                                       .lastValue = iMaximum});
}

class CalculatorTask : public DialogTaskTest
{
protected:
    // Clicks the keys in order and settles once at the end, so Display() shows the result of the
    // whole sequence. ASSERT_TRUE returns from this helper alone; the calling test carries on.
    void Keys(const std::vector<int>& kKeys)
    {
        for (int k : kKeys)
            ASSERT_TRUE(Click("Calculator/Key" + std::to_string(k)));
        Settle();
    }
    // Looks the window up on each call and uses it unchecked, so call it only while the pad is
    // open.
    std::string Display()
    {
        return GString(WindowById<RvUI_Window_Calculator>(RV_WINDOW_CALCULATOR)->GetDisplayText().c_str()).ToUtf8();
    }
};

TEST_F(CalculatorTask, TheNumberTypedOnThePadIsAnsweredAndNeverExceedsTheMaximum)
{
    StartGame();
    // Maximum -1 with a count of 20: at most 19.
    Request(CalculatorRequest(20, -1));
    RvUI_Window_Calculator* pkWindow = WindowById<RvUI_Window_Calculator>(RV_WINDOW_CALCULATOR);
    // An assertion, not an expectation, because the pointer is used directly below.
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_CALCULATOR), 1);
    EXPECT_EQ(pkWindow->GetMaximum(), 19);
    EXPECT_EQ(Display(), "0");
    EXPECT_EQ(TextOf("Calculator/Message"), "いくつ買いますか？");
    // The range text is message 27100 with the start value and the maximum.
    EXPECT_EQ(GString(pkWindow->GetRangeLabel()->GetText().c_str()).ToUtf8(), "0～19");
    // The item's icon with its count.
    EXPECT_EQ(pkWindow->GetItemIcon()->GetNumberBadge() ? pkWindow->GetItemIcon()->GetNumberBadge()->IsVisible()
                                                        : false,
              true);

    Keys({1});
    EXPECT_EQ(Display(), "1");
    // Digits are appended: 1 followed by 5 reads 15, still within 19.
    Keys({5});
    EXPECT_EQ(Display(), "15");
    // 150 is clamped to 19; back space gives 1; clear gives 0; 0 and 00 on "0" leave it; maximum gives 19.
    Keys({0});
    EXPECT_EQ(Display(), "19");
    Keys({RvUI_Window_Calculator::KEY_BACK_SPACE});
    EXPECT_EQ(Display(), "1");
    Keys({RvUI_Window_Calculator::KEY_CLEAR, 0, RvUI_Window_Calculator::KEY_DOUBLE_ZERO});
    EXPECT_EQ(Display(), "0");
    Keys({RvUI_Window_Calculator::KEY_MAXIMUM});
    EXPECT_EQ(Display(), "19");
    // 19 loses its 9, then its 1; an emptied number shows as 0.
    Keys({RvUI_Window_Calculator::KEY_BACK_SPACE, RvUI_Window_Calculator::KEY_BACK_SPACE});
    EXPECT_EQ(Display(), "0");
    // The digit replaces the lone 0, so 7 is the quantity confirmed below.
    Keys({7});
    SaveScreen("RvUI_Window_Calculator-typed");

    ASSERT_TRUE(Click("Calculator/AnswerBar/Ok"));
    Run();
    const auto kAnswers = Answers(CALCULATOR_REPLY);
    ASSERT_EQ(kAnswers.size(), 1u);
    EXPECT_EQ(kAnswers[0].iParam1, 7);
    EXPECT_EQ(kAnswers[0].iParam2, 1);
    EXPECT_EQ(StateOf(RV_WINDOW_CALCULATOR), 4);
    EXPECT_EQ(Tasks()->FindTask(RvInterfaceCalculatorTask::TYPE_ID), nullptr);
}

TEST_F(CalculatorTask, CancelClosingAndEndingAnswerWithoutAQuantity)
{
    struct Case
    {
        const char* pcWhat;
        int32_t iParam1;
    };
    // Cancel answers -1; the window closed otherwise, or the task ended first, answer 0; never confirmed.
    for (const Case& kCase : {Case{"cancel", -1}, Case{"close", 0}, Case{"end", 0}}) {
        SCOPED_TRACE(kCase.pcWhat);
        // Each case starts from a fresh UI, so the single answer counted below belongs to this
        // case.
        StopUi();
        StartGame();
        Request(CalculatorRequest(5, 50));
        ASSERT_EQ(StateOf(RV_WINDOW_CALCULATOR), 1);
        // Held as a std::string so that == compares the text, not the pointers.
        const std::string kWhat = kCase.pcWhat;
        if (kWhat == "cancel") {
            ASSERT_TRUE(Click("Calculator/AnswerBar/Cancel"));
            Run();
        } else if (kWhat == "close") {
            RvUI_InterfaceManager::CloseWindow(RV_WINDOW_CALCULATOR, nullptr);
            Run();
        } else {
            // Unlike the other two branches, no Run() follows: the answer must be there once
            // EndTask returns.
            EndTask(RvInterfaceCalculatorTask::TYPE_ID);
        }
        const auto kAnswers = Answers(CALCULATOR_REPLY);
        // Exactly one answer: a cancel that also answered 0 as its window closed would fail here.
        ASSERT_EQ(kAnswers.size(), 1u);
        EXPECT_EQ(kAnswers[0].iParam1, kCase.iParam1);
        EXPECT_EQ(kAnswers[0].iParam2, 0);
        EXPECT_EQ(StateOf(RV_WINDOW_CALCULATOR), 4);
    }
}

} // namespace
} // namespace window_test
