// The event-choice window (207, and 208 built alike): its size from its message and answers, its place on the
// right half of the screen, its control addresses, and a row click forwarded to the event-choice task.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Response.h"
#include "client/app/RvTaskTypes.h"

#include <algorithm>

namespace window_test {
namespace {

void PrepareResponse(WindowTest& kTest)
{
    kTest.Image(62150, 64, 64, 0xFF3A5A7Au);
}

void SetResponseText(GEditCtrl* pkEdit, const char16_t* pcText)
{
    GFormattedString* pkText = CreateGTMLText(pcText);
    pkEdit->SetEditFlags(pkEdit->GetEditFlags() & ~kGEditReadOnly, pkEdit->GetEditFlags2());
    pkEdit->SetFormattedText(pkText);
    pkText->Release();
}

// The message and the answers as the event-choice task writes them, then the window opened again.
void FillResponseWindow(RvUI_Window_Response* pkWindow, const char16_t* pcMessage,
                        std::initializer_list<const char16_t*> kAnswers)
{
    SetResponseText(pkWindow->GetMessageText(), pcMessage);
    int32_t iRow = 0;
    for (const char16_t* pcAnswer : kAnswers) {
        pkWindow->GetListTable()->InsertItem(-1, 0, true, true);
        if (auto* pkCell = dynamic_cast<GEditCtrl*>(pkWindow->GetListTable()->GetCell(iRow, 0)))
            SetResponseText(pkCell, pcAnswer);
        ++iRow;
    }
    pkWindow->OnRestore(nullptr, nullptr);
}

void FillResponse(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_Response>(KvUI_GFCManager::GetCtrl(iHandle)))
        FillResponseWindow(pkWindow, u"この先へ進むには通行証が必要だ。どうする？",
                           {u"通行証を見せる", u"引き返す", u"話を聞く"});
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Response, &PrepareResponse, &FillResponse);

class ResponseWindow : public WindowTest
{
protected:
    int ScreenWidth() const override { return 1024; }
    int ScreenHeight() const override { return 768; }
    RvUI_Window_Response* OpenResponse(int32_t iWindowId = 207)
    {
        if (!Started()) {
            PrepareResponse(*this);
            RegisterListedWindow("RvUI_Window_Response");
        }
        return KvUI_Cast<RvUI_Window_Response>(KvUI_GFCManager::GetCtrl(Open(iWindowId)));
    }
    static int TextWidth(GEditCtrl* pkEdit)
    {
        int32_t iWidth = 0;
        KvUI_EditCtrl::CalculateMaxLineWidthAndTotalHeight(pkEdit, &iWidth, nullptr);
        return iWidth;
    }
    static int TextHeight(GEditCtrl* pkEdit)
    {
        int32_t iHeight = 0;
        KvUI_EditCtrl::CalculateMaxLineWidthAndTotalHeight(pkEdit, nullptr, &iHeight);
        return iHeight;
    }
    // Every placement the Part gives from the message, the widest answer and the table's height.
    static void ExpectLayout(RvUI_Window_Response* pkWindow, int iWidestAnswer)
    {
        KvUI_EditCtrl* pkMessage = pkWindow->GetMessageText();
        const int iWidth = std::max({TextWidth(pkMessage) + 22, iWidestAnswer, RvUI_Window_Response::MIN_WIDTH});
        EXPECT_EQ(pkWindow->GetWidth(), iWidth);
        const int iHeight = pkWindow->GetHeight();
        EXPECT_EQ(pkWindow->GetRect().left, (1024 / 2) / 2 - iWidth / 2 + 1024 / 2);
        EXPECT_EQ(pkWindow->GetRect().top, 768 / 2 - iHeight / 2);
        EXPECT_EQ(pkWindow->GetPicture()->GetRect().left, iWidth - 64);
        EXPECT_EQ(pkWindow->GetPicture()->GetRect().top, 5);
        EXPECT_EQ(pkMessage->GetRect().left, 11);
        EXPECT_EQ(pkMessage->GetRect().top, 35 - TextHeight(pkMessage) / 2);
    }
};

TEST_F(ResponseWindow, TheWindowFitsItsMessageAndAnswersAndSitsOnTheRightHalf)
{
    RvUI_Window_Response* pkWindow = OpenResponse();
    ASSERT_NE(pkWindow, nullptr);
    // Short texts: the minimum width of 100, the picture at (36, 5).
    FillResponseWindow(pkWindow, u"はい？", {u"はい", u"いいえ"});
    EXPECT_EQ(pkWindow->GetWidth(), 100);
    EXPECT_EQ(pkWindow->GetPicture()->GetRect().left, 36);
    ExpectLayout(pkWindow, 0);
    // Every row a full-width cell 24 pixels high, whatever its text's width.
    for (int32_t r = 0; r < 2; ++r) {
        GCtrl* pkCell = pkWindow->GetListTable()->GetCell(r, 0);
        ASSERT_NE(pkCell, nullptr);
        EXPECT_EQ(pkCell->GetHeight(), 24);
    }
    EXPECT_EQ(pkWindow->GetHeight(), pkWindow->GetListTable()->GetHeight() + 71);

    // An answer wider than the message sets the width alone.
    const char16_t* pcLong = u"それならば、私が代わりに門番へ話をつけてこよう";
    FillResponseWindow(pkWindow, u"どうする？", {pcLong});
    auto* pkLongCell = dynamic_cast<GEditCtrl*>(pkWindow->GetListTable()->GetCell(2, 0));
    ASSERT_NE(pkLongCell, nullptr);
    pkWindow->UpdateLayout();
    const int iAnswer = pkWindow->GetWidth();
    EXPECT_GT(iAnswer, TextWidth(pkWindow->GetMessageText()) + 22);
    ExpectLayout(pkWindow, iAnswer);

    // A message longer than 60 columns wraps to a second line; the band keeps its middle at y = 35.
    FillResponseWindow(
        pkWindow,
        u"この門を通りたいのなら通行証を見せてもらおう。持っていないのならば、町の役場で発行してもらうことだ。", {});
    const std::string kMessage = TextOf("Response/Message");
    EXPECT_NE(kMessage.find('\n'), std::string::npos);
    ExpectLayout(pkWindow, iAnswer);
}

TEST_F(ResponseWindow, ControlAddressesReachTheMessageTheTableAndItsEditCells)
{
    RvUI_Window_Response* pkWindow = OpenResponse();
    ASSERT_NE(pkWindow, nullptr);
    FillResponseWindow(pkWindow, u"どれにする？", {u"一", u"二"});
    const int32_t iHandle = pkWindow->GetHandle();
    EXPECT_EQ(pkWindow->GetControlByGCD(GCD(iHandle, 11)), pkWindow->GetMessageText());
    EXPECT_EQ(pkWindow->GetControlByGCD(GCD(iHandle, 4)), pkWindow->GetListTable());
    EXPECT_EQ(pkWindow->GetControlByGCD(GCD(iHandle, 5, 0, 1, 0)), pkWindow->GetListTable()->GetCell(1, 0));
    // No cell there: null.
    EXPECT_EQ(pkWindow->GetControlByGCD(GCD(iHandle, 5, 0, 7, 0)), nullptr);
    EXPECT_EQ(pkWindow->GetControlByGCD(GCD(iHandle, 5, 0, 0, 3)), nullptr);
    // Window 208 builds exactly like 207.
    RvUI_Window_Response* pkOther = OpenResponse(RV_WINDOW_RESPONSE_1);
    ASSERT_NE(pkOther, nullptr);
    EXPECT_NE(pkOther, pkWindow);
    EXPECT_EQ(pkOther->GetListTable()->GetItemCount(1), 0);
    EXPECT_EQ(pkOther->GetWidth(), 100);
}

TEST_F(ResponseWindow, ARowClickReachesTheEventChoiceTaskAsItsRow)
{
    RvUI_Window_Response* pkWindow = OpenResponse();
    ASSERT_NE(pkWindow, nullptr);
    FillResponseWindow(pkWindow, u"どうする？", {u"戦う", u"逃げる", u"話す"});
    Settle();
    TakeMessages();
    ASSERT_TRUE(Click(pkWindow->GetListTable()->GetCell(1, 0)));
    Settle();
    bool bForwarded = false;
    for (const TaskMessageRecord& kMessage : MessagesTo(RV_TASK_TYPE_EVENT_CHOICE))
        bForwarded = bForwarded || (kMessage.uiCode == RV_TMES_LIST_CELL && kMessage.iParam1 == 1);
    EXPECT_TRUE(bForwarded);
    // The table does not close the window; the task does.
    EXPECT_TRUE(pkWindow->IsOpen());
}

} // namespace
} // namespace window_test
