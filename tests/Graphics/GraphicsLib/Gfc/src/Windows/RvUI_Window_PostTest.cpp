// The post box's windows on their own: the post window (287) with its cells, counter and buttons, the present
// confirmation (288) that covers it, and the promotion code window (331) with its letters-only field.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Post.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Present_Confirm.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PromotionCode.h"
#include "platform/testing/imm.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace window_test {
namespace {

// The key code sent to the code field to erase its last letter.
constexpr uint32_t POST_KEY_ERASE = 0xFF08;

// Takes any control, because some getters do not hand out a label type. Null and controls that are
// not labels give an empty text, so a comparison with a filled text also proves the type.
std::string PostLabelText(const GCtrl* pkLabel)
{
    const GLabelCtrl* pkText = dynamic_cast<const GLabelCtrl*>(pkLabel);
    return pkText ? GString(pkText->GetText()).ToUtf8() : "";
}

// Position inside the window, independent of where the window stands on the screen. Both pointers
// must be valid.
GPoint PostOffset(const GCtrl* pkControl, const GCtrl* pkWindow)
{
    const GPoint kAt = pkControl->GetScreenOrigin();
    const GPoint kOrigin = pkWindow->GetScreenOrigin();
    return {kAt.x - kOrigin.x, kAt.y - kOrigin.y};
}

// One set of texts and pictures for all three windows. The length of 55000 also fixes the receive
// button's width in the layout test.
void PreparePost(WindowTest& kTest)
{
    kTest.GfcTexts({{55000, "受け取る"},
                    {55001, "閉じる"},
                    {55002, "シリアルコード入力"},
                    {55100, "ポスト"},
                    {56000, "受け取る"},
                    {56001, "やめる"},
                    {56100, "プレゼントが届いています。"},
                    {56101, "受け取りますか？"},
                    {57000, "送信"},
                    {57001, "キャンセル"},
                    {57100, "シリアルコード"}});
    kTest.BitmapFontImages();
    for (int i = 0; i < 4; ++i)
        kTest.Image(60001 + i, 32, 32, 0xFF406080u + 0x00201000u * static_cast<uint32_t>(i));
}

// Returns a full set of rows, one for each cell, owned by the caller. -1 stands for no picture and
// for no number. Each field used by the tests is set here, since the array form of new may leave
// plain fields without a value.
std::unique_ptr<PostRowView[]> EmptyPostRows()
{
    std::unique_ptr<PostRowView[]> spRows(new PostRowView[RvUI_Window_Post::CELLS]);
    for (int i = 0; i < RvUI_Window_Post::CELLS; ++i) {
        spRows[i].icon = -1;
        spRows[i].number = -1;
        spRows[i].enabled = 0;
        spRows[i].description[0] = '\0';
    }
    return spRows;
}

// SetList takes a reference to an array of exactly CELLS rows, and a plain pointer does not carry
// that length, hence the cast. pkRows must therefore point to a full set such as EmptyPostRows
// gives; a shorter one would be read past its end.
void ShowPostRows(RvUI_Window_Post* pkWindow, const PostRowView* pkRows)
{
    pkWindow->SetList(*reinterpret_cast<const PostRowView(*)[RvUI_Window_Post::CELLS]>(pkRows));
}

// Fills the first six cells for the screen sample and leaves the others empty.
void FillPost(WindowTest&, int32_t iHandle)
{
    RvUI_Window_Post* pkWindow = KvUI_Cast<RvUI_Window_Post>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    std::unique_ptr<PostRowView[]> spRows = EmptyPostRows();
    // Row 4 is enabled but has no picture, so the sample also shows an empty look between filled
    // cells. Rows 1 and 3 carry the badges 5 and 20.
    const int32_t aiIcons[6] = {60001, 60002, 8006, 60003, -1, 60004};
    const int32_t aiNumbers[6] = {-1, 5, -1, 20, -1, -1};
    for (int i = 0; i < 6; ++i) {
        spRows[i].icon = aiIcons[i];
        spRows[i].number = aiNumbers[i];
        spRows[i].enabled = 1;
        std::snprintf(spRows[i].description, sizeof(spRows[i].description), "アイテム %d", i);
    }
    ShowPostRows(pkWindow, spRows.get());
}

// Fills the confirmation for its screen sample, with a line break in the message to show that it
// takes several lines.
void FillPresentConfirm(WindowTest&, int32_t iHandle)
{
    RvUI_Window_Present_Confirm* pkWindow = KvUI_Cast<RvUI_Window_Present_Confirm>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    std::unique_ptr<PresentConfirmView> spView(new PresentConfirmView());
    // With all bytes zero each text is empty and terminated until it is written.
    std::memset(spView.get(), 0, sizeof(PresentConfirmView));
    spView->icon = 60001;
    // The text is passed as an argument to %s and not as the format, so a percent sign in it would
    // be copied as it is. The size keeps the copy inside the field.
    std::snprintf(spView->itemName, sizeof(spView->itemName), "%s", "ロングソード");
    std::snprintf(spView->sender, sizeof(spView->sender), "%s", "カズマ");
    std::snprintf(spView->message, sizeof(spView->message), "%s", "誕生日おめでとう！\nこれからもよろしく。");
    pkWindow->SetData(*spView);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Post, &PreparePost, &FillPost);
WINDOW_SCREEN_SAMPLE(RvUI_Window_Present_Confirm, &PreparePost, &FillPresentConfirm);
// Has no fill function, so the sample shows the window as it opens.
WINDOW_SCREEN_SAMPLE(RvUI_Window_PromotionCode, &PreparePost);

// Makes all three windows available to each test, because the confirmation acts on the post window
// behind it.
class PostWindows : public WindowTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, since the calls below already work on the test it prepares.
        WindowTest::SetUp();
        PreparePost(*this);
        RegisterListedWindow("RvUI_Window_Post");
        RegisterListedWindow("RvUI_Window_Present_Confirm");
        RegisterListedWindow("RvUI_Window_PromotionCode");
    }
    // Gives null when the window did not open or is of another class; the tests assert it.
    RvUI_Window_Post* OpenPost() { return KvUI_Cast<RvUI_Window_Post>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_POST))); }
};

// Checks the fixed layout from top to bottom, then the two button states.
TEST_F(PostWindows, ThePostWindowLaysOutTwentyCellsUnderItsHeaderAndThreeButtons)
{
    RvUI_Window_Post* pkWindow = OpenPost();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), 185);
    EXPECT_EQ(pkWindow->GetHeight(), 260);
    EXPECT_EQ(RvUI_Window_Post::GetCurrent(), pkWindow);
    // Cell n at column n % 5 and row n / 5 of 37-pixel frames from y 73, addressed by its number.
    for (int n : {0, 4, 7, 19}) {
        // Cell 7 is at column 2 and row 1, so at 74, 110; cell 19 is at column 4 and row 3, so at
        // 148, 184. Five columns of 37 fill the window's width of 185, and four rows end at 73 +
        // 148 = 221, where the promotion button's bar begins.
        EXPECT_EQ(PostOffset(pkWindow->GetCell(n), pkWindow), (GPoint{37 * (n % 5), 73 + 37 * (n / 5)})) << n;
        EXPECT_EQ(pkWindow->GetCell(n)->GetGCD().m_iMainIndex, n);
        // The address has to work in both directions: the cell knows its number, and the window
        // finds the cell again by that address.
        EXPECT_EQ(pkWindow->GetControlByGCD(pkWindow->GetCell(n)->GetGCD()), pkWindow->GetCell(n));
    }
    // Receive at the lower bar's left end, close at its right end, the promotion button 179 wide above them.
    const GPoint kReceive = PostOffset(pkWindow->GetButton(0), pkWindow);
    const GPoint kClose = PostOffset(pkWindow->GetButton(1), pkWindow);
    EXPECT_EQ(kReceive.x, 3);
    EXPECT_EQ(kClose.x + pkWindow->GetButton(1)->GetWidth(), 185 - 3);
    EXPECT_EQ(pkWindow->GetButton(0)->GetWidth(), (8 + 2) * 7) << "four full-width characters";
    EXPECT_EQ(PostOffset(pkWindow->GetButton(2), pkWindow).x, 3);
    // 179 is the window's width of 185 less 3 pixels at either side.
    EXPECT_EQ(pkWindow->GetButton(2)->GetWidth(), 179);
    EXPECT_GE(kReceive.y, 241);
    EXPECT_GE(PostOffset(pkWindow->GetButton(2), pkWindow).y, 221);
    // Together with the line above, this puts the promotion button's top in the band from 221 to
    // 240, above the bar that holds receive and close.
    EXPECT_LT(PostOffset(pkWindow->GetButton(2), pkWindow).y, 241);
    EXPECT_EQ(PostOffset(pkWindow->GetCloseButton(), pkWindow), (GPoint{185 - 14, 3}));
    EXPECT_EQ(PostOffset(pkWindow->GetMinimizeButton(), pkWindow), (GPoint{185 - 29, 3}));
    EXPECT_EQ(TextOf("Post/Header/Title"), "ポスト");
    EXPECT_FALSE(pkWindow->GetCover()->IsVisible());
    // SetButtonState: 2 disables only the receive button, 1 enables both.
    pkWindow->SetButtonState(RvUI_Window_Post::STATE_RECEIVE_DISABLED);
    EXPECT_FALSE(pkWindow->GetButton(0)->IsEnabled());
    EXPECT_TRUE(pkWindow->GetButton(1)->IsEnabled());
    pkWindow->SetButtonState(RvUI_Window_Post::STATE_ALL_ENABLED);
    EXPECT_TRUE(pkWindow->GetButton(0)->IsEnabled());
    EXPECT_TRUE(pkWindow->GetButton(1)->IsEnabled());
}

// Shows an empty set first, then four kinds of rows, then a description without an end, and reads
// cells, badges, help texts and counter each time.
TEST_F(PostWindows, CellsShowTheirRowsAndTheCounterCountsThePictures)
{
    RvUI_Window_Post* pkWindow = OpenPost();
    ASSERT_NE(pkWindow, nullptr);
    std::unique_ptr<PostRowView[]> spRows = EmptyPostRows();
    ShowPostRows(pkWindow, spRows.get());
    // The count is padded to two places, hence the leading space. The 30 is not the number of
    // cells, which is 20.
    EXPECT_EQ(GString(pkWindow->GetCounter()->GetText().c_str()).ToUtf8(), " 0/30");
    for (int n = 0; n < RvUI_Window_Post::CELLS; ++n) {
        EXPECT_EQ(pkWindow->GetCell(n)->GetBaseColor(), RvUI_Window_Post::EMPTY_CELL_COLOR) << n;
        EXPECT_FALSE(pkWindow->GetCell(n)->Mouse().IsDragEnable()) << n;
        EXPECT_FALSE(pkWindow->GetCell(n)->Mouse().IsClickEnable()) << n;
    }
    struct Case
    {
        int iCell;
        int32_t iIcon;
        int32_t iNumber;
        uint8_t ucEnabled;
        // 1 is the dark overlay of a disabled cell, 0 is none.
        int32_t iOverlay;
        bool bDrag;
        bool bClick;
        const char* pcWhy;
    };
    // Dragging needs both a picture and an enabled row, while clicking needs the enabled row
    // alone. That is why cell 3, enabled without a picture, can be clicked but not dragged.
    const Case akCases[] = {
        {0, 8006, -1, 1, 0, true, true, "the unknown present's picture without a badge"},
        {1, 60001, 5, 1, 0, true, true, "a badge of 5"},
        {2, 60002, 3, 0, 1, false, false, "disabled: dark and not reacting"},
        {3, -1, -1, 1, 0, false, true, "no picture: the empty look, no drag"},
    };
    for (const Case& k : akCases) {
        spRows[k.iCell].icon = k.iIcon;
        spRows[k.iCell].number = k.iNumber;
        spRows[k.iCell].enabled = k.ucEnabled;
        // The markup is there to be removed: the help's plain text must read item 0 for cell 0,
        // without the colour tags.
        std::snprintf(spRows[k.iCell].description, sizeof(spRows[k.iCell].description), "<color=Red>item</color> %d",
                      k.iCell);
    }
    ShowPostRows(pkWindow, spRows.get());
    for (const Case& k : akCases) {
        KvUI_IconCtrl* pkCell = pkWindow->GetCell(k.iCell);
        EXPECT_EQ(pkCell->GetOverlayType(), k.iOverlay) << k.pcWhy;
        EXPECT_EQ(pkCell->Mouse().IsDragEnable(), k.bDrag) << k.pcWhy;
        EXPECT_EQ(pkCell->Mouse().IsClickEnable(), k.bClick) << k.pcWhy;
        // A cell may have no badge control at all, so the pointer is tested before its visibility.
        // Either way a number of -1 must show none.
        const bool bBadge = pkCell->GetNumberBadge() && pkCell->GetNumberBadge()->IsVisible();
        EXPECT_EQ(bBadge, k.iNumber >= 0) << k.pcWhy;
        if (bBadge) {
            EXPECT_EQ(GString(pkCell->GetNumberBadge()->GetText().c_str()).ToUtf8(), std::to_string(k.iNumber));
        }
        // Asserted because the next line dereferences it.
        ASSERT_NE(pkCell->Mouse().GetBalloonHelp(), nullptr) << k.pcWhy;
        EXPECT_EQ(pkCell->Mouse().GetBalloonHelp()->GetPlainText().ToUtf8(), "item " + std::to_string(k.iCell));
    }
    // Cells 0, 1 and 2 have pictures and cell 3 has none. The disabled cell 2 counts too, so the
    // counter goes by pictures and not by what can be received.
    EXPECT_EQ(GString(pkWindow->GetCounter()->GetText().c_str()).ToUtf8(), " 3/30");
    // A description that fills its record without a terminator is read to the record's end only.
    std::memset(spRows[4].description, 'x', sizeof(spRows[4].description));
    spRows[4].icon = 60003;
    spRows[4].enabled = 1;
    ShowPostRows(pkWindow, spRows.get());
    EXPECT_EQ(pkWindow->GetCell(4)->Mouse().GetBalloonHelp()->GetPlainText().ToUtf8().size(),
              sizeof(spRows[4].description));
    EXPECT_EQ(GString(pkWindow->GetCounter()->GetText().c_str()).ToUtf8(), " 4/30");
    Frame();
    SaveScreen("RvUI_Window_Post-cells");
}

// Opens the confirmation over the post window, sets its data twice and closes it, checking the
// window behind at both ends.
TEST_F(PostWindows, ThePresentConfirmationShowsThePresentAndCoversThePostWindowWhileOpen)
{
    RvUI_Window_Post* pkPost = OpenPost();
    ASSERT_NE(pkPost, nullptr);
    // The post window has to be open already, since opening the confirmation is what covers and
    // disables it.
    RvUI_Window_Present_Confirm* pkConfirm =
        KvUI_Cast<RvUI_Window_Present_Confirm>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_PRESENT_CONFIRM)));
    ASSERT_NE(pkConfirm, nullptr);
    int iWidth = 0;
    int iHeight = 0;
    KvUI_GFCManager::GetScreenSize(iWidth, iHeight);
    // The confirmation is centred on the screen by its own size of 255 x 260, not placed relative
    // to the post window.
    EXPECT_EQ(pkConfirm->GetScreenOrigin(), (GPoint{(iWidth - 255) / 2, (iHeight - 260) / 2}));
    EXPECT_TRUE(pkPost->GetCover()->IsVisible());
    EXPECT_FALSE(pkPost->IsEnabled());
    EXPECT_EQ(PostOffset(pkConfirm->GetChoice(0), pkConfirm), (GPoint{0, 242}));
    // 127 is half of 255 rounded down, so the second choice starts at the middle of the window.
    EXPECT_EQ(PostOffset(pkConfirm->GetChoice(1), pkConfirm), (GPoint{127, 242}));
    EXPECT_EQ(PostLabelText(pkConfirm->GetChoiceLabel(0)), "受け取る");
    EXPECT_EQ(PostLabelText(pkConfirm->GetChoiceLabel(1)), "やめる");
    std::unique_ptr<PresentConfirmView> spView(new PresentConfirmView());
    std::memset(spView.get(), 0, sizeof(PresentConfirmView));
    // The sender is left as zero bytes, so the sender line must show its prefix alone.
    spView->icon = 60002;
    std::snprintf(spView->itemName, sizeof(spView->itemName), "%s", "ポーション");
    std::snprintf(spView->message, sizeof(spView->message), "%s", "一行目\n二行目 <color=Red>x</color>");
    pkConfirm->SetData(*spView);
    EXPECT_EQ(PostLabelText(pkConfirm->GetItemName()), "ポーション");
    EXPECT_EQ(PostLabelText(pkConfirm->GetSenderLine()), "from ") << "an empty sender";
    // Another player's words show as they are, markup included, and the field stays read-only.
    EXPECT_EQ(pkConfirm->GetMessageEdit()->GetText().ToUtf8(), "一行目\n二行目 <color=Red>x</color>");
    EXPECT_TRUE(pkConfirm->GetMessageEdit()->IsReadOnly());
    // Typing has to be delivered without an error and still change nothing, which checks the
    // behaviour behind the read-only flag.
    ASSERT_TRUE(Type("PresentConfirm/Message", u"abc"));
    EXPECT_EQ(pkConfirm->GetMessageEdit()->GetText().ToUtf8(), "一行目\n二行目 <color=Red>x</color>");
    EXPECT_NE(pkConfirm->GetItemImage()->GetBitmap(), nullptr);
    std::snprintf(spView->sender, sizeof(spView->sender), "%s", "アオイ");
    // The same record is sent again with a sender added, so a second call must replace the line
    // shown by the first.
    pkConfirm->SetData(*spView);
    EXPECT_EQ(PostLabelText(pkConfirm->GetSenderLine()), "from アオイ");
    Frame();
    SaveScreen("RvUI_Window_Present_Confirm-open");
    pkConfirm->Close(nullptr);
    // Read directly after Close without a frame between, so the post window has to be given back
    // by the close itself.
    EXPECT_FALSE(pkPost->GetCover()->IsVisible());
    EXPECT_TRUE(pkPost->IsEnabled());
}

// Types into one field step by step and checks after each step what stayed and whether send is
// enabled.
TEST_F(PostWindows, ThePromotionCodeFieldKeepsOnlyLettersAndSendWaitsForSixteen)
{
    RvUI_Window_PromotionCode* pkWindow =
        KvUI_Cast<RvUI_Window_PromotionCode>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_PROMOTION_CODE)));
    ASSERT_NE(pkWindow, nullptr);
    const std::string kField = "PromotionCode/Field/Code";
    EXPECT_EQ(TextOf("PromotionCode/Title"), "シリアルコード");
    EXPECT_EQ(PostOffset(pkWindow->GetCloseButton(), pkWindow), (GPoint{185 - 14, 3}));
    // Send at the left end of the bar at y 51, cancel at its right end.
    EXPECT_EQ(PostOffset(pkWindow->GetButton(0), pkWindow).x, 3);
    EXPECT_GE(PostOffset(pkWindow->GetButton(0), pkWindow).y, 51);
    // 17 is the button's height; the bar runs from 51 to 70, so the button must lie within its 19
    // pixels.
    EXPECT_LE(PostOffset(pkWindow->GetButton(0), pkWindow).y + 17, 70);
    EXPECT_EQ(PostOffset(pkWindow->GetButton(1), pkWindow).x + pkWindow->GetButton(1)->GetWidth(), 185 - 3);
    EXPECT_FALSE(pkWindow->GetButton(0)->IsEnabled());
    EXPECT_TRUE(pkWindow->GetButton(1)->IsEnabled());
    struct Case
    {
        const char16_t* pcTyped;
        // The whole content after this step, not just what the step added. The cases build on each
        // other, so they cannot be reordered or run alone.
        const char* pcField;
        bool bSend;
    };
    // The letter count decides about send: aBc is 3, DEFGHIJKLMNO adds 12 and makes 15, and P
    // makes 16. Upper and lower case stay as typed.
    const Case akCases[] = {
        // A letter stays, a digit typed after it does not.
        {u"a", "a", false},
        {u"1", "a", false},
        // Spaces and kana never stay; a pasted mixture keeps its letters.
        {u" ", "a", false},
        {u"か", "a", false},
        {u"B2c", "aBc", false},
        // 15 letters, then the 16th enables send; the limit takes no 17th.
        {u"DEFGHIJKLMNO", "aBcDEFGHIJKLMNO", false},
        {u"P", "aBcDEFGHIJKLMNOP", true},
        {u"Q", "aBcDEFGHIJKLMNOP", true},
        // A digit as the 17th character is refused like any other.
        {u"9", "aBcDEFGHIJKLMNOP", true},
    };
    for (const Case& k : akCases) {
        // Type must succeed even where the field takes nothing, so refused characters are checked
        // by the field's content alone.
        ASSERT_TRUE(Type(kField, k.pcTyped));
        EXPECT_EQ(pkWindow->GetCodeEdit()->GetText().ToUtf8(), k.pcField) << GString(k.pcTyped).ToUtf8();
        EXPECT_EQ(pkWindow->GetButton(0)->IsEnabled(), k.bSend) << GString(k.pcTyped).ToUtf8();
    }
    EXPECT_STREQ(pkWindow->GetCodeUtf8(), "aBcDEFGHIJKLMNOP");
    // Going back from 16 to 15 letters must disable send again, so the button follows each change
    // and not just the moment of completion.
    ASSERT_TRUE(Key(kField, POST_KEY_ERASE));
    EXPECT_EQ(pkWindow->GetCodeEdit()->GetText().ToUtf8(), "aBcDEFGHIJKLMNO");
    EXPECT_FALSE(pkWindow->GetButton(0)->IsEnabled());
    Frame();
    SaveScreen("RvUI_Window_PromotionCode-typed");
    // Reopened: an empty field and send disabled.
    pkWindow->Close(nullptr);
    Open(RV_WINDOW_PROMOTION_CODE);
    // Read through the old pointer, so this relies on the window object surviving its close and
    // being used again by Open.
    EXPECT_EQ(pkWindow->GetCodeEdit()->GetText().ToUtf8(), "");
    EXPECT_FALSE(pkWindow->GetButton(0)->IsEnabled());
}

// Follows the main window's input context through opening, losing, regaining and closing. At each
// step the context is either attached to the main window or kept by this one.
TEST_F(PostWindows, ThePromotionCodeWindowKeepsTheInputMethodAwayWhileActive)
{
    RvUI_Window_PromotionCode* pkWindow =
        KvUI_Cast<RvUI_Window_PromotionCode>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_PROMOTION_CODE)));
    ASSERT_NE(pkWindow, nullptr);
    const HWND hMain = KvUI_GFCManager::GetMainWindowHandle();
    // Taken as the reference for the whole test: this is the context that must be back on the main
    // window whenever the code window is not active.
    const HIMC hOwn = plat::testing::ImmDefaultContextOf(hMain);
    ASSERT_NE(hOwn, nullptr);
    // Opening made the window the active one: the context is away and kept.
    EXPECT_EQ(plat::testing::ImmContextOf(hMain), nullptr);
    EXPECT_EQ(pkWindow->GetSavedInputContext(), hOwn);
    // The activation message is handed straight to the window, so no other window has to take the
    // focus. A first parameter of 0 means deactivated and 1 means activated.
    GMessage kActivate;
    kActivate.id = GFC_Control_Message_OnActivate;
    kActivate.param[0] = 0;
    pkWindow->HandleMessage(kActivate);
    EXPECT_EQ(plat::testing::ImmContextOf(hMain), hOwn);
    // The second deactivation finds no kept context. Attaching the empty one would remove the
    // context that was just given back.
    pkWindow->HandleMessage(kActivate);
    EXPECT_EQ(plat::testing::ImmContextOf(hMain), hOwn) << "nothing kept: nothing attached";
    kActivate.param[0] = 1;
    pkWindow->HandleMessage(kActivate);
    EXPECT_EQ(plat::testing::ImmContextOf(hMain), nullptr);
    // The context is kept afresh on each activation, so the cycle can repeat.
    EXPECT_EQ(pkWindow->GetSavedInputContext(), hOwn);
    // Closed while active: the context comes back with the close.
    pkWindow->Close(nullptr);
    EXPECT_EQ(plat::testing::ImmContextOf(hMain), hOwn);
    // The kept context is cleared with the close, so a later deactivation finds nothing to attach
    // again.
    EXPECT_EQ(pkWindow->GetSavedInputContext(), nullptr);
}

} // namespace
} // namespace window_test
