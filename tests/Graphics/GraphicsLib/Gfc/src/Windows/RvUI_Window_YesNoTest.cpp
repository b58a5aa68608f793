// The yes/no dialog (window 451): its layouts by flags word, its control addresses and its answers.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo.h"

namespace window_test {
namespace {

const uint32_t g_uiYesNoSampleFlags = 0x1004; // layout 4 with the picture

// Brings in just the two answers' captions. The messages are not table texts here; FillYesNo
// writes them straight into the edits.
void PrepareYesNo(WindowTest& kTest)
{
    kTest.GfcTexts({{83000, "はい"}, {83001, "いいえ"}});
}

// Puts a text into one of the dialog's message edits. The reference that CreateGTMLText gave is
// released at the end, after the edit has been handed the text.
void SetEditText(KvUI_EditCtrl* pkEdit, const char16_t* pcText)
{
    GFormattedString* pkText = CreateGTMLText(pcText);
    // Clears the read-only bit alone and hands the other flags back as they were. The bit isn't
    // set again, so the sample's edits stay writable.
    pkEdit->SetEditFlags(pkEdit->GetEditFlags() & ~kGEditReadOnly, pkEdit->GetEditFlags2());
    pkEdit->SetFormattedText(pkText);
    pkText->Release();
}

// Fills both messages and two entries of the lower table, the parts that layout 4 shows.
void FillYesNo(WindowTest&, int32_t iHandle)
{
    RvUI_Window_YesNo* pkWindow = KvUI_Cast<RvUI_Window_YesNo>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    SetEditText(pkWindow->GetMessageEdit(0), u"この装備を売却しますか？");
    SetEditText(pkWindow->GetMessageEdit(1), u"売却すると元に戻せません。");
    pkWindow->GetItemTable(1)->InsertItem(-1, 0, true, true);
    pkWindow->GetItemTable(1)->InsertItem(-1, 0, true, true);
    // Comes last: in layout 4 the table and message B are placed by the height of message A's
    // text, so a layout made before the texts were set would leave them at the wrong height.
    pkWindow->UpdateLayout();
}

// The flags are handed over by address and read when the window is opened, well after this
// registration, so they have to live at namespace scope.
WINDOW_SCREEN_SAMPLE(RvUI_Window_YesNo, &PrepareYesNo, &FillYesNo, &g_uiYesNoSampleFlags);

class YesNoWindow : public WindowTest
{
protected:
    // Texts and the window class are brought in before the first opening only. Later calls in a
    // test open the running UI's dialog again with other flags. A null pointer opens it without a
    // parameter, which gives flags word 1.
    RvUI_Window_YesNo* OpenWith(const uint32_t* puiFlags)
    {
        if (!Started()) {
            PrepareYesNo(*this);
            RegisterListedWindow("RvUI_Window_YesNo");
        }
        const int32_t iHandle = Open(RV_WINDOW_YES_NO, puiFlags);
        return KvUI_Cast<RvUI_Window_YesNo>(KvUI_GFCManager::GetCtrl(iHandle));
    }
    static GPoint At(GCtrl* pkControl) { return {pkControl->GetRect().left, pkControl->GetRect().top}; }
};

// The openings build on each other and their order matters: 1, then 7, then 1 with extras, then 3.
// Each step checks what the new flags change and what stays from the step before.
TEST_F(YesNoWindow, TheFlagsWordArrangesThePartsAtEachOpening)
{
    // No open parameter: flags word 1, message A alone at (10, 29) in 249 x 225, the picture hidden.
    RvUI_Window_YesNo* pkWindow = OpenWith(nullptr);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetFlags(), 1u);
    EXPECT_EQ(pkWindow->GetWidth(), 249);
    EXPECT_EQ(pkWindow->GetHeight(), 225);
    EXPECT_EQ(At(pkWindow->GetMessageEdit(0)).x, 10);
    EXPECT_EQ(At(pkWindow->GetMessageEdit(0)).y, 29);
    EXPECT_FALSE(pkWindow->GetMessageEdit(1)->IsVisible());
    EXPECT_FALSE(pkWindow->GetPicture()->IsVisible());
    EXPECT_EQ(pkWindow->m_iOpenSoundKind, 1);

    // Kind 7: 260 x 260, row B at (11, 63), message B at (10, 123) 240 x 60, the extras shown.
    const uint32_t uiWide = 7;
    pkWindow = OpenWith(&uiWide);
    EXPECT_EQ(pkWindow->GetWidth(), 260);
    EXPECT_EQ(pkWindow->GetHeight(), 260);
    EXPECT_EQ(At(pkWindow->GetItemTable(1)).y, 63);
    EXPECT_EQ(At(pkWindow->GetMessageEdit(1)).y, 123);
    EXPECT_EQ(pkWindow->GetMessageEdit(1)->GetWidth(), 240);
    EXPECT_TRUE(pkWindow->GetFootnote()->IsVisible());
    EXPECT_TRUE(pkWindow->GetUpperDivider()->IsVisible());

    // Back to kind 1 with the dark background, the picture and the warning sound: shrinks, hides B and the extras.
    const uint32_t uiWarning = 1 | 0x100 | 0x1000 | 0x400000;
    pkWindow = OpenWith(&uiWarning);
    EXPECT_EQ(pkWindow->GetWidth(), 249);
    EXPECT_FALSE(pkWindow->GetMessageEdit(1)->IsVisible());
    EXPECT_FALSE(pkWindow->GetItemTable(1)->IsVisible());
    EXPECT_FALSE(pkWindow->GetFootnote()->IsVisible());
    EXPECT_TRUE(pkWindow->GetPicture()->IsVisible());
    // Each added bit has its own check: 0x1000 brings the picture, 0x100 background type 3 and
    // 0x400000 sound kind 3.
    EXPECT_EQ(pkWindow->GetBackgroundType(), 3);
    EXPECT_EQ(pkWindow->m_iOpenSoundKind, 3);

    // Opening again without 0x100 keeps background type 3; kind 3 changes no part.
    const uint32_t uiKeep = 3;
    pkWindow = OpenWith(&uiKeep);
    EXPECT_EQ(pkWindow->GetBackgroundType(), 3);
    EXPECT_TRUE(pkWindow->GetMessageEdit(0)->IsVisible());
    // Unlike the background type, the picture follows the flags at each opening: without 0x1000 it
    // is hidden again.
    EXPECT_FALSE(pkWindow->GetPicture()->IsVisible());
}

TEST_F(YesNoWindow, KindFourPlacesRowAndMessageBUnderMessageAsTextHeight)
{
    const uint32_t uiFlags = 4;
    RvUI_Window_YesNo* pkWindow = OpenWith(&uiFlags);
    ASSERT_NE(pkWindow, nullptr);
    int32_t iHeight = 0;
    // The height is measured and not written down, since it depends on the font. The width isn't
    // wanted, hence the null. With a height of 20 the table would stand at 59 and message B at
    // 101, always 42 apart.
    KvUI_EditCtrl::CalculateMaxLineWidthAndTotalHeight(pkWindow->GetMessageEdit(0), nullptr, &iHeight);
    EXPECT_EQ(At(pkWindow->GetItemTable(1)).y, iHeight + 39);
    EXPECT_EQ(At(pkWindow->GetMessageEdit(1)).y, iHeight + 81);
    EXPECT_TRUE(pkWindow->GetItemTable(1)->IsVisible());
    EXPECT_FALSE(pkWindow->GetItemTable(0)->IsVisible());
}

TEST_F(YesNoWindow, ControlAddressesNameItsParts)
{
    RvUI_Window_YesNo* pkWindow = OpenWith(nullptr);
    ASSERT_NE(pkWindow, nullptr);
    // The handle is the first part of each address, so the cases can be built only once the window
    // is open.
    const int32_t h = pkWindow->GetHandle();
    struct Case
    {
        GCD kGCD;
        GCtrl* pkExpected;
    };
    // Texts by kind 11, tables by kind 4, the answer cells by kind 5 sub id 3; unknown sub ids resolve to null.
    const std::vector<Case> kCases = {
        {GCD(h, 11, 0), pkWindow->GetMessageEdit(0)},
        {GCD(h, 11, 1), pkWindow->GetMessageEdit(1)},
        {GCD(h, 11, 2), pkWindow->GetItemCaption()},
        {GCD(h, 11, 3), pkWindow->GetFootnote()},
        {GCD(h, 4, 0), pkWindow->GetItemTable(0)},
        {GCD(h, 4, 3), pkWindow->GetButtonTable()},
        {GCD(h, 4, 9), nullptr},
        {GCD(h, 5, 3, 0, 1), pkWindow->GetButtonTable()->GetCell(0, 1)},
        {GCD(h, 5, 7, 0, 0), nullptr},
    };
    for (const Case& kCase : kCases)
        EXPECT_EQ(pkWindow->GetControlByGCD(kCase.kGCD), kCase.pkExpected)
            << kCase.kGCD.m_iKind << "/" << kCase.kGCD.m_iSubId;
    // Without this the case of cell (0, 1) would also pass if the address and the table both gave
    // null.
    EXPECT_NE(pkWindow->GetButtonTable()->GetCell(0, 1), nullptr);
}

TEST_F(YesNoWindow, EachAnswerPlaysItsOwnSoundClosesTheDialogAndReportsItsColumn)
{
    struct Case
    {
        const char* pcHoverFirst; // where the pointer rests before the click ("" nowhere in the dialog)
        const char* pcCell;
        int32_t iColumn;
        int32_t iSound;
    };
    // The answer is the clicked cell's column whatever the pointer passed over before: the first is the
    // decision (1014), the second the cancel (1015).
    const Case akCases[] = {
        {"", "Yes", 0, 1014},
        {"", "No", 1, 1015},
        {"YesNo/AnswerBar/Answers/No", "Yes", 0, 1014},
        {"YesNo/AnswerBar/Answers/Yes", "No", 1, 1015},
        {"YesNo/MessageA", "No", 1, 1015},
    };
    // An answer closes the dialog, so each case opens it afresh and starts without the hover of
    // the one before.
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(std::string(kCase.pcHoverFirst) + " then " + kCase.pcCell);
        RvUI_Window_YesNo* pkWindow = OpenWith(nullptr);
        ASSERT_NE(pkWindow, nullptr);
        KvUI_GFCManager::SetSoundEnabled(true);
        if (*kCase.pcHoverFirst) {
            ASSERT_TRUE(Hover(kCase.pcHoverFirst));
        }
        // A frame passes first, so that the hover takes effect before the click. Then the pending
        // sound and the recorded events are reset, and what is read afterwards comes from the
        // click alone.
        Frame();
        KvUI_GFCManager::SetPendingSound(-1);
        TakeEvents();
        ASSERT_TRUE(Click(std::string("YesNo/AnswerBar/Answers/") + kCase.pcCell));
        EXPECT_EQ(KvUI_GFCManager::GetPendingSound(), kCase.iSound);
        EXPECT_EQ(pkWindow->GetState(), KvUI_WindowCtrl::STATE_CLOSED);
        int iClicks = 0;
        for (const UiEventRecord& kEvent : Events()) {
            // Passes over the other events that a click brings, so that iClicks counts the answers
            // reported. More than one would mean that a single click answered twice.
            if (kEvent.iType != 4 || kEvent.iValue != 3)
                continue;
            ++iClicks;
            // Sub id 3 is the one by which the answer cells are addressed, and the main index is
            // the column: 0 for Yes, 1 for No.
            EXPECT_EQ(kEvent.kGCD.m_iSubId, 3);
            EXPECT_EQ(kEvent.kGCD.m_iMainIndex, kCase.iColumn);
        }
        EXPECT_EQ(iClicks, 1);
    }
}

TEST_F(YesNoWindow, OpenYesNoWindowOpensOverTheOwnerWithTheFlags)
{
    PrepareYesNo(*this);
    RegisterListedWindow("RvUI_Window_YesNo");
    // Started by hand, since OpenYesNoWindow does the opening here and OpenWith, which otherwise
    // prepares the UI, isn't used.
    Start();
    const int32_t iHandle = OpenYesNoWindow(5, 0);
    RvUI_Window_YesNo* pkWindow = KvUI_Cast<RvUI_Window_YesNo>(KvUI_GFCManager::GetCtrl(iHandle));
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetFlags(), 5u);
    // Kind 5 shows both tables, where kind 4 hides the first, so the two checks tell that the
    // flags arrived unchanged.
    EXPECT_TRUE(pkWindow->GetItemTable(0)->IsVisible());
    EXPECT_TRUE(pkWindow->GetItemTable(1)->IsVisible());
}

} // namespace
} // namespace window_test
