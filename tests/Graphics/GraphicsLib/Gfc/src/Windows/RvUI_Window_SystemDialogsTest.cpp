// The text-input dialog (452), the wide yes/no dialog (453, 457) and the system-message window (455, 456).

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SystemMsg.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo_Edit.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo_WideVer.h"

#include <gfc/GEditCtrl.h>

#include <algorithm>
#include <sstream>

namespace window_test {
namespace {

// The screen samples and OpenDialog both call this, so pictures and tests work from the same texts
// and images. A text id left out here would be missing in both.
void PrepareDialogs(WindowTest& kTest)
{
    kTest.GfcTexts({{84000, "決定"}, {84001, "取消"}, {86000, "OK"}});
    kTest.Image(62031, 256, 19, 0xFF1B3A4Au);
    // The title bar fills the title rows above the divider strip: 19 pixels.
    kTest.Image(KvUI_WindowCtrl::IMAGE_TITLE_BAR, 256, 19, 0xFF2A4A5Au);
}

// The message needs more than 28 columns and so shows a wrapped text, while the second call gives
// the sample its further text.
void FillEdit(WindowTest&, int32_t iHandle)
{
    // The cast result is checked because the handle alone does not prove the window type. With a
    // null result the sample simply stays unfilled.
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_YesNo_Edit>(KvUI_GFCManager::GetCtrl(iHandle))) {
        pkWindow->SetMessage("新しいクランの名前を入力してください。", 0);
        pkWindow->SetMessageText("夜明けの団");
    }
}

void FillWide(WindowTest&, int32_t iHandle)
{
    // The text carries a colour tag because this dialog applies markup; the tag itself must not
    // appear in the picture.
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_YesNo_WideVer>(KvUI_GFCManager::GetCtrl(iHandle)))
        pkWindow->SetMessage("<c:FF8080>魔石</c>を3個使って装備を強化します。よろしいですか？", 0);
}

void FillSystemMsg(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_SystemMsg>(KvUI_GFCManager::GetCtrl(iHandle)))
        pkWindow->SetMessage("サーバーとの接続が切断されました。タイトル画面に戻ります。", 0);
}

// Each sample joins a window class to the function that prepares its resources and to the one that
// fills the opened window through its handle.
WINDOW_SCREEN_SAMPLE(RvUI_Window_YesNo_Edit, &PrepareDialogs, &FillEdit);
WINDOW_SCREEN_SAMPLE(RvUI_Window_YesNo_WideVer, &PrepareDialogs, &FillWide);
WINDOW_SCREEN_SAMPLE(RvUI_Window_SystemMsg, &PrepareDialogs, &FillSystemMsg);

// The widest line of a text in half-width columns.
int WidestLine(const std::string& kText)
{
    std::istringstream kLines(kText);
    std::string kLine;
    int iWidest = 0;
    // getline drops the '\n', so a line break never adds a column, and an empty text gives 0.
    // Lines of 14 and 5 full-width characters measure 28 and 10 columns, and the result is 28.
    while (std::getline(kLines, kLine))
        iWidest = std::max(iWidest, CountDisplayColumnsUtf8(kLine.c_str()));
    return iWidest;
}

class SystemDialogs : public WindowTest
{
protected:
    template <class Window> Window* OpenDialog(const char* pcClass, int32_t iWindowId)
    {
        // All three classes are registered together, whichever dialog is asked for first, because
        // this block is skipped once Started() is true. A class added only on a later call would
        // not be registered.
        if (!Started()) {
            PrepareDialogs(*this);
            for (const char* pc : {"RvUI_Window_YesNo_Edit", "RvUI_Window_YesNo_WideVer", "RvUI_Window_SystemMsg"})
                RegisterListedWindow(pc);
        }
        (void)pcClass;
        // The template argument must fit the window id: 453 and 457 both open the wide dialog. The
        // callers check the returned pointer before using it.
        return KvUI_Cast<Window>(KvUI_GFCManager::GetCtrl(Open(iWindowId)));
    }
};

TEST_F(SystemDialogs, MessagesWrapAtTheirColumnsAFullWidthCharacterCountingTwo)
{
    // These 38 full-width characters take 76 columns without a space or punctuation mark, so they
    // exceed both limits. Wrapped at 28 columns they give lines of 28, 28 and 20, and at 40
    // columns lines of 40 and 36.
    const char* pcLong = "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよ";
    auto* pkEdit = OpenDialog<RvUI_Window_YesNo_Edit>("", 452);
    auto* pkWide = OpenDialog<RvUI_Window_YesNo_WideVer>("", 453);
    auto* pkNotice = OpenDialog<RvUI_Window_SystemMsg>("", 455);
    ASSERT_TRUE(pkEdit && pkWide && pkNotice);
    pkEdit->SetMessage(pcLong, 0);
    pkWide->SetMessage(pcLong, 0);
    pkNotice->SetMessage(pcLong, 0);
    // 28 columns for the text-input dialog, 40 for the other two.
    EXPECT_EQ(WidestLine(TextOf("YesNoEdit/Message")), 28);
    // Equality, not an upper bound, is tested: a wrap one character too early would give 38 and
    // fail as well.
    EXPECT_EQ(WidestLine(TextOf("YesNoWide/Message")), 40);
    EXPECT_EQ(WidestLine(TextOf("SystemMsg/Message")), 40);
}

TEST_F(SystemDialogs, AWrappedMessageKeepsItsLinesAndShowsWholeFromTheFirst)
{
    // Both texts are chosen to need exactly two lines. The 19 characters for the input dialog
    // split into 14 and 5, and the 37 characters for the other two into 20 and 17.
    auto* pkEdit = OpenDialog<RvUI_Window_YesNo_Edit>("", 452);
    auto* pkWide = OpenDialog<RvUI_Window_YesNo_WideVer>("", 453);
    auto* pkNotice = OpenDialog<RvUI_Window_SystemMsg>("", 455);
    ASSERT_TRUE(pkEdit && pkWide && pkNotice);
    // Lines of the full 28 and 40 columns: 14 and 20 full-width characters.
    pkEdit->SetMessage("新しいクランの名前を入力してください。", 0);
    const char* pcForty = "サーバーとの接続が切断されました。タイトル画面に戻ります。よろしいですか？";
    pkWide->SetMessage(pcForty, 0);
    pkNotice->SetMessage(pcForty, 0);
    for (const char* pcPath : {"YesNoEdit/Message", "YesNoWide/Message", "SystemMsg/Message"}) {
        // The trace adds the control's path to each failure in this pass, as the same checks run
        // for three controls.
        SCOPED_TRACE(pcPath);
        const std::string kText = TextOf(pcPath);
        // The wrap puts '\n' between lines and none after the last, so a single newline means two
        // lines.
        const size_t uiLines = 1 + static_cast<size_t>(std::count(kText.begin(), kText.end(), '\n'));
        ASSERT_EQ(uiLines, 2u);
        GEditCtrl* pkMessage = FindAs<GEditCtrl>(pcPath);
        ASSERT_NE(pkMessage, nullptr);
        // The edit lays out the wrapped lines as they are, every one inside its view, the first at the top.
        EXPECT_EQ(pkMessage->GetTextLayout().GetLines().size(), uiLines);
        // If the text were wider than the view, the edit could break it a second time and the
        // wrapped lines would no longer match those laid out.
        EXPECT_LE(pkMessage->GetTextExtent().width, pkMessage->GetViewRect().right - pkMessage->GetViewRect().left);
        EXPECT_LE(pkMessage->GetTextExtent().height, pkMessage->GetViewRect().bottom - pkMessage->GetViewRect().top);
        EXPECT_EQ(pkMessage->GetScrollPosition().y, 0);
    }
}

TEST_F(SystemDialogs, ColourKindsSetTheBackgroundAndMarkupIsReadOnlyByTheWideDialog)
{
    auto* pkWide = OpenDialog<RvUI_Window_YesNo_WideVer>("", 453);
    auto* pkNotice = OpenDialog<RvUI_Window_SystemMsg>("", 455);
    ASSERT_TRUE(pkWide && pkNotice);
    // Kind 1 comes before kind 0, so the second check sees the colour change back and cannot pass
    // on a value that was never touched.
    pkNotice->SetMessage("警告", 1);
    EXPECT_EQ(pkNotice->GetBackgroundColor(), 0x9B9B0037u);
    pkNotice->SetMessage("通常", 0);
    EXPECT_EQ(pkNotice->GetBackgroundColor(), 0xF000253Cu);
    // Another kind keeps the colour.
    pkNotice->SetMessage("そのまま", 7);
    EXPECT_EQ(pkNotice->GetBackgroundColor(), 0xF000253Cu);
    // The notice shows tags as text in its colour; the wide dialog applies them.
    pkNotice->SetMessage("<c:FF0000>赤</c>", 0);
    EXPECT_EQ(TextOf("SystemMsg/Message"), "<c:FF0000>赤</c>");
    GColor uiColor = 0;
    // Position 0 is the '<' of the tag. It has the notice's own colour and not the red that the
    // tag names.
    ASSERT_TRUE(pkNotice->GetMessageText()->GetTextColorAt(0, uiColor));
    EXPECT_EQ(uiColor, 0xFFDCFFFFu);
    pkWide->SetMessage("<c:FF0000>赤</c>い", 1);
    // The tags are gone from the text, and the character after the closing tag remains.
    EXPECT_EQ(TextOf("YesNoWide/Message"), "赤い");
    EXPECT_EQ(pkWide->GetBackgroundColor(), 0x9B9B0037u);
}

TEST_F(SystemDialogs, TheInputIsEmptiedAtEveryOpeningAndItsLimitCanBeLifted)
{
    auto* pkEdit = OpenDialog<RvUI_Window_YesNo_Edit>("", 452);
    ASSERT_NE(pkEdit, nullptr);
    EXPECT_EQ(pkEdit->GetInputEdit()->GetMaxCharCount(), 32);
    ASSERT_TRUE(Type("YesNoEdit/InputBox/Input", u"abc"));
    EXPECT_STREQ(pkEdit->GetInputText(), "abc");
    // A limit below the characters there is refused; 0 removes the limit.
    EXPECT_FALSE(pkEdit->SetInputLimit(2, false));
    // Three characters are in the field, so a limit of 2 is refused, and the refusal must leave
    // the old limit of 32 in force.
    EXPECT_EQ(pkEdit->GetInputEdit()->GetMaxCharCount(), 32);
    EXPECT_TRUE(pkEdit->SetInputLimit(0, true));
    // The mask leaves the highest byte of the flag word out of the comparison.
    EXPECT_EQ(pkEdit->GetInputEdit()->GetEditFlags2() & 0x00FFFFFFu, 0x10030u);
    Close(RV_WINDOW_YES_NO_EDIT);
    // pkEdit is used again after this reopening, so the test relies on closing not destroying the
    // window object. The "abc" typed before must be gone.
    OpenDialog<RvUI_Window_YesNo_Edit>("", 452);
    EXPECT_EQ(TextOf("YesNoEdit/InputBox/Input"), "");
    EXPECT_TRUE(pkEdit->GetInputEdit()->HasFocus());
    // The first answer greyed out and back.
    pkEdit->EnableFirstAnswer(false);
    // The overlay is what shows the greyed state, so it must appear on disabling and vanish on
    // enabling.
    EXPECT_TRUE(pkEdit->GetAnswer(0)->GetOverlay()->IsVisible());
    pkEdit->EnableFirstAnswer(true);
    EXPECT_FALSE(pkEdit->GetAnswer(0)->GetOverlay()->IsVisible());
}

TEST_F(SystemDialogs, AnAnswerOrOkIsReportedAndTheDialogStaysOpen)
{
    auto* pkEdit = OpenDialog<RvUI_Window_YesNo_Edit>("", 452);
    ASSERT_NE(pkEdit, nullptr);
    // Taken before the click so that events from the opening do not count as the answer searched
    // for below.
    TakeEvents();
    ASSERT_TRUE(Click("YesNoEdit/AnswerBar/No"));
    // Answer 0 is the first one and answer 1 is No. Only the clicked one may be selected.
    EXPECT_EQ(pkEdit->GetAnswer(1)->GetState(), KvUI_ListBase::STATE_SELECTED);
    EXPECT_NE(pkEdit->GetAnswer(0)->GetState(), KvUI_ListBase::STATE_SELECTED);
    EXPECT_EQ(pkEdit->GetState(), KvUI_WindowCtrl::STATE_NORMAL);
    bool bReported = false;
    // The whole record is searched, since the click may bring other events too; main index 1 names
    // the No answer.
    for (const UiEventRecord& kEvent : Events())
        bReported = bReported || (kEvent.iType == 25 && kEvent.kGCD.m_iMainIndex == 1);
    EXPECT_TRUE(bReported);

    auto* pkNotice = OpenDialog<RvUI_Window_SystemMsg>("", 455);
    ASSERT_NE(pkNotice, nullptr);
    TakeEvents();
    ASSERT_TRUE(Click("SystemMsg/Ok"));
    EXPECT_EQ(pkNotice->GetState(), KvUI_WindowCtrl::STATE_NORMAL);
    bool bOk = false;
    // Type, main index and sub id must match in the same event, so three separate events with one
    // match each do not pass.
    for (const UiEventRecord& kEvent : Events())
        bOk = bOk || (kEvent.iType == 6 && kEvent.kGCD.m_iMainIndex == 0 && kEvent.kGCD.m_iSubId == 0);
    EXPECT_TRUE(bOk);
}

TEST_F(SystemDialogs, TheShellsWideDialogStaysUsableAboveAModalWindow)
{
    auto* pkShell = OpenDialog<RvUI_Window_YesNo_WideVer>("", 457);
    auto* pkWide = OpenDialog<RvUI_Window_YesNo_WideVer>("", 453);
    ASSERT_TRUE(pkShell && pkWide);
    // Ids 457 and 453 share one class; the variant and the modal exemption tell the two windows
    // apart.
    EXPECT_EQ(pkShell->GetVariant(), 1);
    EXPECT_EQ(pkShell->modalExempt, 1);
    EXPECT_EQ(pkWide->modalExempt, 0);
    // The first argument decides the modality anew at each call: 1 makes the window modal and a
    // following 0 takes that back.
    pkWide->OpenCentered(1, nullptr, nullptr);
    EXPECT_TRUE(pkWide->IsModalOnOpen());
    pkWide->OpenCentered(0, nullptr, nullptr);
    EXPECT_FALSE(pkWide->IsModalOnOpen());
    int iWidth = 0;
    int iHeight = 0;
    KvUI_GFCManager::GetScreenSize(iWidth, iHeight);
    // The dialog is 256 by 128. On a screen of 1024 by 768, for example, its corner lies at (384,
    // 320).
    EXPECT_EQ(pkWide->GetRect().left, (iWidth - 256) / 2);
    EXPECT_EQ(pkWide->GetRect().top, (iHeight - 128) / 2);
}

} // namespace
} // namespace window_test
