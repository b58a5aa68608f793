// The text-input task and window 452 together: a text typed and an answer clicked.

#include "tests/client/tasks/DialogTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo_Edit.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/tasks/RvInterfaceYesNoEditTask.h"

namespace window_test {
namespace {

constexpr uint32_t EDIT_REPLY = 880;

RvDialogRequestMessage* EditRequest(const char* pcQuestion)
{
    return new RvDialogRequestMessage({.interfaceNumber = RV_INTERFACE_YES_NO_EDIT,
                                       .secondValue = static_cast<int32_t>(EDIT_REPLY),
                                       .text1 = pcQuestion});
}

class YesNoEditTask : public DialogTaskTest
{
};

TEST_F(YesNoEditTask, TheTypedTextStaysForTheRequesterAfterTheAnswer)
{
    StartGame();
    Request(EditRequest("クランの名前を入力してください"));
    RvUI_Window_YesNo_Edit* pkWindow = WindowById<RvUI_Window_YesNo_Edit>(RV_WINDOW_YES_NO_EDIT);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_YES_NO_EDIT), 1);
    // 14 full-width characters fill the 28 columns of a line.
    EXPECT_EQ(TextOf("YesNoEdit/Message"), "クランの名前を入力してくださ\nい");
    EXPECT_EQ(TextOf("YesNoEdit/InputBox/Input"), "");
    ASSERT_TRUE(Type("YesNoEdit/InputBox/Input", u"夜明けの団"));
    SaveScreen("RvUI_Window_YesNo_Edit-typed");
    ASSERT_TRUE(Click("YesNoEdit/AnswerBar/Yes"));
    Run();
    auto kAnswers = Answers(EDIT_REPLY);
    ASSERT_EQ(kAnswers.size(), 1u);
    EXPECT_EQ(kAnswers[0].iParam1, 0);
    EXPECT_EQ(kAnswers[0].iParam2, 0);
    // The dialog stays open with the text until the requester ends the task; a second click answers nothing.
    EXPECT_EQ(StateOf(RV_WINDOW_YES_NO_EDIT), 1);
    EXPECT_STREQ(pkWindow->GetInputText(), "夜明けの団");
    ASSERT_TRUE(Click("YesNoEdit/AnswerBar/No"));
    Run();
    EXPECT_EQ(Answers(EDIT_REPLY).size(), 1u);
    EndTask(RvInterfaceYesNoEditTask::TYPE_ID);
    EXPECT_EQ(StateOf(RV_WINDOW_YES_NO_EDIT), 4);
    EXPECT_EQ(Answers(EDIT_REPLY).size(), 1u);

    // Opened again: the field is empty; ending before an answer posts nothing.
    TakeMessages();
    Request(EditRequest("もう一度"));
    EXPECT_EQ(StateOf(RV_WINDOW_YES_NO_EDIT), 1);
    EXPECT_EQ(TextOf("YesNoEdit/InputBox/Input"), "");
    EndTask(RvInterfaceYesNoEditTask::TYPE_ID);
    EXPECT_TRUE(Answers(EDIT_REPLY).empty());
}

TEST_F(YesNoEditTask, TheSecondAnswerIsReported)
{
    StartGame();
    Request(EditRequest("よろしいですか"));
    ASSERT_TRUE(Click("YesNoEdit/AnswerBar/No"));
    Run();
    const auto kAnswers = Answers(EDIT_REPLY);
    ASSERT_EQ(kAnswers.size(), 1u);
    EXPECT_EQ(kAnswers[0].iParam1, 1);
    EXPECT_TRUE(WindowById<RvUI_Window_YesNo_Edit>(RV_WINDOW_YES_NO_EDIT)->GetAnswer(1)->GetState() ==
                KvUI_ListBase::STATE_SELECTED);
}

} // namespace
} // namespace window_test
