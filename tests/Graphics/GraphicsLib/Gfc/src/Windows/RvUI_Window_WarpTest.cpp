// The warp list (window 314) and the warp confirmation dialog (window 454): what is their own (paging,
// rows, panels, the detail line, the answers); their tasks drive them in the tasks' tests.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Warp.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo_Warp.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace window_test {
namespace {

// Twelve names against the list's ten rows leave two entries below the first page, so the sample
// has something to scroll: the range then ends at 12 - 10 = 2.
const char* const WARP_SAMPLE_NAMES[] = {"ホームポイント：ウエノ", "イケブクロ・サンシャイン前",
                                         "シンジュク駅西口",       "アキハバラ電気街",
                                         "スガモ商店街",           "ロッポンギヒルズ",
                                         "シブヤ・センター街",     "ギンザ四丁目",
                                         "オダイバ海浜公園",       "キチジョウジ",
                                         "ナカノ・ブロードウェイ", "アサクサ雷門"};

// Shared by both samples and the test fixture, so the list and the dialog draw from one set of
// texts and images. It has to run before the UI starts. Text 85103 is the format of the dialog's
// detail line and takes the two numbers given to SetMessage, in order.
void PrepareWarp(WindowTest& kTest)
{
    kTest.GfcTexts({{82000, "キャンセル"},
                    {82001, "決定"},
                    {82100, "ワープ先選択"},
                    {85000, "はい"},
                    {85001, "いいえ"},
                    {85100, "ワープ先"},
                    {85101, "ワープしますか？"},
                    {85102, "移動先を確認してください。"},
                    {85103, "座標 %d-%d"}});
    kTest.Image(62024, 370, 102, 0xFF23404Fu);
    kTest.Image(62031, 370, 19, 0xFF1B3A4Au);
    kTest.Image(62019, 192, 17, 0xFF2A4A5Au);
    // The rows' selected skin: left end, middle and right end.
    kTest.Image(62052, 10, 17, 0x99FF6600u);
    kTest.Image(62053, 8, 17, 0x66FF6600u);
    kTest.Image(62054, 10, 17, 0x99FF6600u);
}

// Each copy stops one byte short of its field and pads a shorter text with zeros. The last byte
// isn't written here, so it keeps whatever the entry's construction put there.
RvUI_WarpListEntry WarpEntry(const std::string& kName, const std::string& kDetail = "")
{
    RvUI_WarpListEntry kEntry;
    strncpy(kEntry.name, kName.c_str(), sizeof(kEntry.name) - 1);
    strncpy(kEntry.detail, kDetail.c_str(), sizeof(kEntry.detail) - 1);
    return kEntry;
}

// The index is part of both texts, so a row's name or balloon tells which entry it shows after
// scrolling. A count of 0 gives an empty list, which the paging test uses as its first case.
std::list<RvUI_WarpListEntry> NumberedEntries(int iCount)
{
    std::list<RvUI_WarpListEntry> kEntries;
    for (int i = 0; i < iCount; ++i)
        kEntries.push_back(WarpEntry("point " + std::to_string(i), "detail " + std::to_string(i)));
    return kEntries;
}

// Fills the list and then selects the third row, so that the saved screen also shows the skin made
// of images 62052 to 62054. A handle that isn't a warp list leaves everything as it is.
void FillWarp(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_Warp>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    std::list<RvUI_WarpListEntry> kEntries;
    for (const char* pcName : WARP_SAMPLE_NAMES)
        kEntries.push_back(WarpEntry(pcName));
    pkWindow->SetDestinations(kEntries);
    if (pkWindow->GetRow(2))
        pkWindow->GetRow(2)->SetSelect(true);
}

void FillYesNoWarp(WindowTest&, int32_t iHandle)
{
    // Both numbers are non-negative, so the dialog shows its destination panel, not the plain
    // message, with the detail "座標 28-23".
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_YesNo_Warp>(KvUI_GFCManager::GetCtrl(iHandle)))
        pkWindow->SetMessage("シンジュク駅西口", 28, 23); // a return point's zone and grid cell
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Warp, &PrepareWarp, &FillWarp);
WINDOW_SCREEN_SAMPLE(RvUI_Window_YesNo_Warp, &PrepareWarp, &FillYesNoWarp);

class WarpWindows : public WindowTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because the two registrations below work on what it
        // prepares.
        WindowTest::SetUp();
        RegisterListedWindow("RvUI_Window_Warp");
        RegisterListedWindow("RvUI_Window_YesNo_Warp");
    }
    // The sample's texts and images come after those a test wrote first (the first text of an id holds).
    void Prepare()
    {
        // A test may open a window twice, and by the second time the UI runs. The check keeps the
        // sample data from being written again then.
        if (!Started())
            PrepareWarp(*this);
    }
    RvUI_Window_Warp* OpenList()
    {
        Prepare();
        // Gives null when the window fails to open or has another class, so callers assert on it
        // first. Opening again after a close returns the same object, which the scrolling test
        // relies on.
        return KvUI_Cast<RvUI_Window_Warp>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_WARP)));
    }
    RvUI_Window_YesNo_Warp* OpenDialog()
    {
        Prepare();
        return KvUI_Cast<RvUI_Window_YesNo_Warp>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_YES_NO_WARP)));
    }
    static std::string RowPath(int i) { return "Warp/Row" + std::to_string(i) + "/Name"; }
    // Asks each of the ROW_COUNT rows without a null check, so it needs a window whose rows are
    // all built.
    int VisibleRows(RvUI_Window_Warp* pkWindow) const
    {
        int iVisible = 0;
        for (int i = 0; i < RvUI_Window_Warp::ROW_COUNT; ++i)
            iVisible += pkWindow->GetRow(i)->IsVisible() ? 1 : 0;
        return iVisible;
    }
};

TEST_F(WarpWindows, TheListPagesByTenRowsAndHidesTheRowsItDoesNotFill)
{
    RvUI_Window_Warp* pkWindow = OpenList();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), 370);
    EXPECT_EQ(pkWindow->GetHeight(), 327);
    struct Case
    {
        // The expected range end is the count less ten, not below 0, and the visible rows are the
        // count up to ten: 25 entries give 15 and 10, 3 entries give 0 and 3.
        int iCount;
        int iRangeLast;
        int iVisible;
    } const akCases[] = {{0, 0, 0}, {3, 0, 3}, {10, 0, 10}, {11, 1, 10}, {25, 15, 10}};
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.iCount);
        // The same window takes all the lists in turn, so each case also shows that rows and range
        // left by the one before don't linger.
        pkWindow->SetDestinations(NumberedEntries(kCase.iCount));
        EXPECT_EQ(pkWindow->GetScrollBar()->GetRange().first, 0);
        EXPECT_EQ(pkWindow->GetScrollBar()->GetRange().last, kCase.iRangeLast);
        EXPECT_EQ(pkWindow->GetScrollBar()->GetValue(), 0);
        EXPECT_EQ(VisibleRows(pkWindow), kCase.iVisible);
        // With no entries row 0 is hidden and has no text worth comparing.
        if (kCase.iCount > 0) {
            EXPECT_EQ(TextOf(RowPath(0)), "point 0");
        }
    }
    pkWindow->SetDestinations(NumberedEntries(3));
    // Rows 3 to 9 are hidden: no click reaches them.
    EXPECT_TRUE(pkWindow->GetRow(2)->IsVisible());
    EXPECT_FALSE(pkWindow->GetRow(3)->IsVisible());
    EXPECT_FALSE(pkWindow->GetRow(9)->IsVisible());
    EXPECT_FALSE(Click("Warp/Row3"));
}

TEST_F(WarpWindows, ScrollingShowsTheLaterEntriesAndARowReportsItsEntrysIndex)
{
    RvUI_Window_Warp* pkWindow = OpenList();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetDestinations(NumberedEntries(25));
    // The scroll bar's grip message reaches the window, which refreshes its rows.
    pkWindow->GetScrollBar()->SetValue(7);
    // The message is sent by hand in place of a drag on the bar. With the value at 7 the ten rows
    // then show entries 7 to 16.
    GMessage kGrip;
    kGrip.id = MID_WARPLIST_SCROLL;
    pkWindow->SendMessage(kGrip);
    for (int i = 0; i < RvUI_Window_Warp::ROW_COUNT; ++i)
        EXPECT_EQ(TextOf(RowPath(i)), "point " + std::to_string(7 + i));
    // Empties the event record, so that what is read after the click comes from the click and not
    // from opening or scrolling.
    TakeEvents();
    ASSERT_TRUE(Click("Warp/Row0"));
    Settle();
    const std::vector<UiEventRecord> kEvents = TakeEvents();
    ASSERT_FALSE(kEvents.empty());
    EXPECT_EQ(kEvents.back().iType, 25);
    EXPECT_EQ(kEvents.back().iWindowId, 314);
    // The event carries the entry's place in the whole list, not the row's number: scroll position
    // 7 plus row 0 is 7.
    EXPECT_EQ(kEvents.back().kGCD.m_iMainIndex, 7);
    // Exactly the clicked row is selected.
    EXPECT_EQ(pkWindow->GetRow(0)->GetState(), KvUI_ListBase::STATE_SELECTED);
    ASSERT_TRUE(Click("Warp/Row4"));
    EXPECT_NE(pkWindow->GetRow(0)->GetState(), KvUI_ListBase::STATE_SELECTED);
    EXPECT_EQ(pkWindow->GetRow(4)->GetState(), KvUI_ListBase::STATE_SELECTED);
    // The detail goes to the row's balloon text.
    EXPECT_EQ(pkWindow->GetRow(4)->GetBalloonHelp()->GetPlainText().ToUtf8(), "detail 11");

    // Opening again keeps the list and the scroll position but clears the selection.
    Close(RV_WINDOW_WARP);
    Settle();
    // The same pointer must come back: the checks below read the list, scroll value and rows of
    // the object that was closed, not of a new one.
    ASSERT_EQ(OpenList(), pkWindow);
    EXPECT_EQ(pkWindow->GetScrollBar()->GetValue(), 7);
    EXPECT_EQ(TextOf(RowPath(0)), "point 7");
    EXPECT_NE(pkWindow->GetRow(4)->GetState(), KvUI_ListBase::STATE_SELECTED);
    EXPECT_EQ(pkWindow->GetDestinations().size(), 25u);
}

TEST_F(WarpWindows, TheButtonsPostTheirIndexAsStringEvents)
{
    ASSERT_NE(OpenList(), nullptr);
    TakeEvents();
    ASSERT_TRUE(Click("Warp/ButtonBar/Cancel"));
    ASSERT_TRUE(Click("Warp/ButtonBar/Decide"));
    Settle();
    std::vector<int32_t> kIndexes;
    // Other events may be recorded between the two clicks, so the loop keeps those of type 6 from
    // window 314. Their order then follows the clicks: Cancel posts 0, Decide posts 1.
    for (const UiEventRecord& kEvent : TakeEvents())
        if (kEvent.iType == 6 && kEvent.iWindowId == 314)
            kIndexes.push_back(kEvent.kGCD.m_iMainIndex);
    EXPECT_EQ(kIndexes, (std::vector<int32_t>{0, 1}));
    // The caption width: 7 pixels a half-width column ("キャンセル" is 10 columns, "決定" 4).
    EXPECT_EQ(FindAs<KvUI_ButtonCtrl>("Warp/ButtonBar/Cancel")->GetWidth(), 70);
    EXPECT_EQ(FindAs<KvUI_ButtonCtrl>("Warp/ButtonBar/Decide")->GetWidth(), 28);
}

TEST_F(WarpWindows, TheDialogShowsADestinationOnlyWithBothNumbers)
{
    RvUI_Window_YesNo_Warp* pkDialog = OpenDialog();
    ASSERT_NE(pkDialog, nullptr);
    EXPECT_EQ(pkDialog->GetWidth(), 192);
    EXPECT_EQ(pkDialog->GetHeight(), 192);
    struct Case
    {
        // A -1 in either place is enough to fall back to the message panel, while 0 counts as a
        // real number: {0, 0} still shows a destination.
        int32_t a;
        int32_t b;
        bool bDestination;
    } const akCases[] = {{-1, 5, false}, {5, -1, false}, {-1, -1, false}, {3, 1500, true}, {0, 0, true}};
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(std::to_string(kCase.a) + "," + std::to_string(kCase.b));
        pkDialog->SetMessage("ウエノ", kCase.a, kCase.b);
        EXPECT_EQ(pkDialog->GetDestinationPanel()->IsVisible(), kCase.bDestination);
        EXPECT_EQ(pkDialog->GetMessagePanel()->IsVisible(), !kCase.bDestination);
        if (kCase.bDestination) {
            // The first argument of SetMessage goes to a different control in each layout: the
            // destination's name here, the message text in the other branch.
            EXPECT_EQ(TextOf("YesNoWarp/Destination/Name"), "ウエノ");
            EXPECT_EQ(TextOf("YesNoWarp/Destination/Detail"),
                      "座標 " + std::to_string(kCase.a) + "-" + std::to_string(kCase.b));
        } else {
            EXPECT_EQ(TextOf("YesNoWarp/MessagePanel/Message"), "ウエノ");
        }
    }
    // The last case left the destination panel showing, so the note below is read from a hidden
    // panel. Both fixed texts must have survived all the SetMessage calls.
    EXPECT_EQ(TextOf("YesNoWarp/Destination/Caption"), "ワープ先");
    EXPECT_EQ(TextOf("YesNoWarp/MessagePanel/Note"), "移動先を確認してください。");
}

TEST_F(WarpWindows, TheDialogCutsTheTextAndTakesNoConversionButItsNumbers)
{
    // Written before OpenDialog, because Prepare would otherwise bring in the sample's own 85103
    // first and this format would not count.
    GfcTexts({{85103, "%s %d %n %d %d"}});
    RvUI_Window_YesNo_Warp* pkDialog = OpenDialog();
    ASSERT_NE(pkDialog, nullptr);
    // The two -1 choose the message panel. Of the 800 characters 765 remain, so the text is cut
    // and not refused.
    pkDialog->SetMessage(std::string(800, 'x').c_str(), -1, -1);
    EXPECT_EQ(TextOf("YesNoWarp/MessagePanel/Message"), std::string(765, 'x'));
    // A text or a write conversion in the format takes nothing; a third number conversion has none to take.
    pkDialog->SetMessage("a", 3, 1500);
    EXPECT_EQ(TextOf("YesNoWarp/Destination/Detail"), "%s 3 %n 1500 %d");
}

TEST_F(WarpWindows, AnAnswerMarksItselfPlaysItsSoundAndLeavesTheDialogOpen)
{
    RvUI_Window_YesNo_Warp* pkDialog = OpenDialog();
    ASSERT_NE(pkDialog, nullptr);
    TakeEvents();
    // Static, so that the sound player's lambda can reach it without a capture. It outlives one
    // run of the test and is therefore cleared before use.
    static std::vector<int32_t> s_kPlayed;
    s_kPlayed.clear();
    // The sound switch belongs to the manager and not to this window, so its old value is kept and
    // put back for the tests that follow.
    const bool bSoundWas = KvUI_GFCManager::GetSoundEnabled();
    KvUI_GFCManager::SetSoundEnabled(true);
    KvUI_GFCManager::SetSoundPlayer([](int32_t iSoundId, int, int) {
        s_kPlayed.push_back(iSoundId);
        return 1;
    });
    ASSERT_TRUE(Click("YesNoWarp/AnswerBar/Yes"));
    Settle();
    // The player is taken out before the results are compared, so nothing played later ends up in
    // s_kPlayed.
    KvUI_GFCManager::SetSoundPlayer(nullptr);
    KvUI_GFCManager::SetSoundEnabled(bSoundWas);
    EXPECT_EQ(s_kPlayed, (std::vector<int32_t>{1014}));
    EXPECT_EQ(pkDialog->GetAnswer(0)->GetState(), KvUI_ListBase::STATE_SELECTED);
    EXPECT_NE(pkDialog->GetAnswer(1)->GetState(), KvUI_ListBase::STATE_SELECTED);
    const std::vector<UiEventRecord> kEvents = TakeEvents();
    ASSERT_FALSE(kEvents.empty());
    EXPECT_EQ(kEvents.back().iType, 25);
    EXPECT_EQ(kEvents.back().iWindowId, 454);
    // The main index is the answer's number, 0 for Yes, in the same kind of event that a clicked
    // row of the warp list sends.
    EXPECT_EQ(kEvents.back().kGCD.m_iMainIndex, 0);
    EXPECT_EQ(pkDialog->GetState(), 1);
    // Opening again unselects both answers.
    Close(RV_WINDOW_YES_NO_WARP);
    Settle();
    ASSERT_EQ(OpenDialog(), pkDialog);
    EXPECT_NE(pkDialog->GetAnswer(0)->GetState(), KvUI_ListBase::STATE_SELECTED);
}

} // namespace
} // namespace window_test
