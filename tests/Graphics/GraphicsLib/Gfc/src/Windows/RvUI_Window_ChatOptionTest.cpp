// The chat option window (window 7): its boxes at their places, their check states set without a report.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ChatOption.h"

namespace window_test {
namespace {

void PrepareChatOption(WindowTest& kTest)
{
    kTest.GfcTexts({{32113, "チャット設定"},
                    {32100, "表示タブ"},
                    {32101, "一般タブに表示"},
                    {32102, "一般"},
                    {32103, "叫ぶ"},
                    {32104, "仲間"},
                    {32105, "クラン"},
                    {32106, "耳打ち"},
                    {32107, "システム"},
                    {32108, "お知らせ"},
                    {32109, "戦闘"},
                    {32110, "未読の印を点滅"},
                    {32111, "チャットログを保存"},
                    {32112, "時刻を表示"},
                    {32000, "決定"},
                    {32001, "取消"}});
    kTest.Image(62031, 236, 19, 0xFF20304Au);
}

void FillChatOption(WindowTest&, int32_t iHandle)
{
    if (RvUI_Window_ChatOption* pkWindow = KvUI_Cast<RvUI_Window_ChatOption>(KvUI_GFCManager::GetCtrl(iHandle)))
        for (int i : {2, 6, 8})
            pkWindow->SetOptionChecked(i, 1);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_ChatOption, &PrepareChatOption, &FillChatOption);

class ChatOptionWindow : public WindowTest
{
};

TEST_F(ChatOptionWindow, PlacesTheElevenBoxesAndKeepsTheirStates)
{
    PrepareChatOption(*this);
    RegisterListedWindow("RvUI_Window_ChatOption");
    RvUI_Window_ChatOption* pkWindow =
        KvUI_Cast<RvUI_Window_ChatOption>(KvUI_GFCManager::GetCtrl(Open(RvUI_Window_ChatOption::WINDOW_ID)));
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), 236);
    EXPECT_EQ(pkWindow->GetHeight(), 231);
    struct Spot
    {
        int iIndex;
        GRect kRect;
    };
    // Options 0 to 7 are 100 wide in two columns, 8 to 10 are 200 wide below the groups.
    for (const Spot& kSpot : {Spot{0, GRectFromSize(12, 41, 100, 16)}, Spot{5, GRectFromSize(124, 73, 100, 16)},
                              Spot{7, GRectFromSize(124, 120, 100, 16)}, Spot{10, GRectFromSize(12, 191, 200, 16)}})
        EXPECT_EQ(pkWindow->GetOptionBox(kSpot.iIndex)->GetRect(), kSpot.kRect) << kSpot.iIndex;
    EXPECT_EQ(TextOf("ChatOption/Option9"), "チャットログを保存");
    // The confirm button: (2 + 4 columns) x 7 wide, 3 pixels in; cancel 3 pixels from the right end.
    EXPECT_EQ(pkWindow->GetAnswerButton(0)->GetRect(), GRectFromSize(3, 1, 42, 17));
    EXPECT_EQ(pkWindow->GetAnswerButton(1)->GetRect(), GRectFromSize(236 - 3 - 42, 1, 42, 17));

    // Every box starts unchecked; setting a state posts nothing; bad indexes do nothing.
    for (int i = 0; i < 11; ++i)
        EXPECT_FALSE(pkWindow->IsOptionChecked(i)) << i;
    TakeEvents();
    pkWindow->SetOptionChecked(3, 1);
    pkWindow->SetOptionChecked(11, 1);
    pkWindow->SetOptionChecked(-1, 1);
    EXPECT_TRUE(pkWindow->IsOptionChecked(3));
    EXPECT_FALSE(pkWindow->IsOptionChecked(11));
    Settle();
    EXPECT_TRUE(TakeEvents().empty());
    // A click toggles the box as the player sees it.
    ASSERT_TRUE(Click("ChatOption/Option3"));
    EXPECT_FALSE(pkWindow->IsOptionChecked(3));
}

TEST_F(ChatOptionWindow, TheCloseButtonClosesTheWindow)
{
    PrepareChatOption(*this);
    RegisterListedWindow("RvUI_Window_ChatOption");
    RvUI_Window_ChatOption* pkWindow =
        KvUI_Cast<RvUI_Window_ChatOption>(KvUI_GFCManager::GetCtrl(Open(RvUI_Window_ChatOption::WINDOW_ID)));
    ASSERT_NE(pkWindow, nullptr);
    // The close button at (W - 13, 2), 12 pixels square, under the title line: the click reaches it.
    ASSERT_TRUE(Click(pkWindow->GetCloseButton()));
    Settle();
    EXPECT_EQ(pkWindow->GetState(), KvUI_WindowCtrl::STATE_CLOSED);
}

} // namespace
} // namespace window_test
