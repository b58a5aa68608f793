// The quest log (278) and its record detail (279): pages with more entries than rows, the scroll position kept
// or reset, row clicks, captions and grade icons, the other player's view, and the detail's place line.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_QuestEpisode.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_QuestEpisode_Detail.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"

#include <gfc/GBitmap.h>
#include <gfc/GDraw.h>
#include <gfc/GFont.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace window_test {
namespace {

// Shared by both screen samples and by OpenLog, which runs it before any window is opened. The
// captions and images are fixed here so that the windows do not depend on real game data.
void PrepareQuestLog(WindowTest& kTest)
{
    kTest.GfcTexts({{10000, "詳細"},
                    {10001, "閉じる"},
                    {10010, "受注中"},
                    {10011, "完了"},
                    {10030, "エピソード"},
                    {10031, "サブ"},
                    {10032, "その他"},
                    {10100, "クエストログ"},
                    {10101, "エピソード"},
                    {10102, "タイムアタック"},
                    {10105, "タイムアタック記録"},
                    {10106, "メイン"}});
    kTest.Image(62019, 370, 18, 0xFF2A4A5Au);
    kTest.Image(62024, 370, 83, 0xFF10303Au);
    kTest.Image(62031, 370, 19, 0xFF1B3A4Au);
    // Four icons of one size but different colours, so a saved screen shows which of them was
    // drawn.
    kTest.Image(62388, 20, 20, 0xFFFFD700u);
    kTest.Image(62389, 20, 20, 0xFFC0C0C0u);
    kTest.Image(62390, 20, 20, 0xFFCD7F32u);
    kTest.Image(62391, 20, 20, 0xFF606060u);
}

// The defaults make an active entry that is no caption and has grade 0, so most callers pass only
// a text. Line("caption", 1, 1) makes a caption, and Line("帰郷", 0, 0) an entry that is done.
QuestLogLine Line(const std::string& kText, uint8_t ucActive = 1, uint8_t ucHeader = 0, int32_t iGrade = 0)
{
    QuestLogLine kLine;
    // The text goes in through "%s", so a percent sign in it stays literal, and a text longer than
    // the field is cut but still terminated.
    snprintf(kLine.text, sizeof(kLine.text), "%s", kText.c_str());
    kLine.active = ucActive;
    kLine.header = ucHeader;
    kLine.grade = iGrade;
    return kLine;
}

// The grey levels the font draws the text with in white on black: two (black and white) for a font drawn plain.
std::set<uint32_t> DrawnLevels(const GFont* pkFont, const std::u16string& kText)
{
    std::set<uint32_t> kLevels;
    const int iWidth = pkFont->MeasureWidth(kText.data(), kText.size());
    // Four pixels more than the text each way; with the text drawn at (2, 2) this leaves a two
    // pixel border, so strokes at the edge are not clipped.
    KvUI_Held<GBitmap> pkTarget = GBitmap::Create(iWidth + 4, pkFont->GetLineHeight() + 4);
    GDrawContext kContext;
    // The rectangle includes its last column and row, hence size minus one.
    kContext.Begin(GRect{0, 0, pkTarget->GetWidth() - 1, pkTarget->GetHeight() - 1});
    kContext.GetTextFx().font = pkFont;
    kContext.GetTextFx().color = 0xFFFFFFFFu;
    kContext.DrawText(2, 2, kText.data(), kText.size());
    // DrawText only records operations in the context. The pixels have to be produced here before
    // the loop below can read them.
    GRasterise(kContext.Operations(), *pkTarget);
    // White on black has equal colour channels, so the low byte of a pixel is enough to give its
    // grey level: 0xFFFFFFFF counts as 0xFF.
    const GColor* puiPixels = pkTarget->GetPixels();
    for (int i = 0; i < pkTarget->GetWidth() * pkTarget->GetHeight(); ++i)
        kLevels.insert(puiPixels[i] & 0xFFu);
    return kLevels;
}

// Each text ends in its index from 0, so a row's text tells which entry it holds: Numbered("q",
// 20) runs from q0 to q19. A count of 0 gives an empty list.
QuestLogList Numbered(const char* pcPrefix, int iCount)
{
    QuestLogList kList;
    for (int i = 0; i < iCount; ++i)
        kList.push_back(Line(pcPrefix + std::to_string(i)));
    return kList;
}

// One caption, then entries of grade 0, 3 and 4. The caption has grade 0 as well, which lets the
// icon test tell the effect of the caption flag from that of the grade.
QuestLogList SampleTimeAttacks()
{
    return {Line("地下水路", 0, 1), Line("  1:02:03 水路の主", 0, 0, 0), Line("  0:45:10 最深部まで", 0, 0, 3),
            Line("記録なし", 0, 0, 4)};
}

// The six lists go by position: the first two are tab 0's sub-lists (current, completed), the next
// three are tab 1's sub-lists 0 to 2, and the last is tab 2's list. Tests pass {} for the ones
// they do not need, so a list in the wrong place would show up on another page.
void FillQuestLog(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_QuestEpisode>(KvUI_GFCManager::GetCtrl(iHandle)))
        pkWindow->SetQuestLists({Line("はじまりの街"), Line("港の依頼人"), Line("失われた指輪")}, {Line("初陣")}, {},
                                {}, {}, SampleTimeAttacks());
}

void FillQuestDetail(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_QuestEpisode_Detail>(KvUI_GFCManager::GetCtrl(iHandle))) {
        QuestDetailView kView;
        snprintf(kView.title, sizeof(kView.title), "失われた指輪");
        snprintf(kView.subtitle, sizeof(kView.subtitle), "港の依頼");
        snprintf(kView.place, sizeof(kView.place), "港町");
        // One coordinate below 10 and one above: when coordinates are shown, the place line reads
        // 港町 [X05:Y12].
        kView.x = 5;
        kView.y = 12;
        snprintf(kView.text, sizeof(kView.text), "港の倉庫で指輪を探してほしい。\r\n\r\nスライム 2 / 5");
        pkWindow->SetDetail(kView);
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_QuestEpisode, &PrepareQuestLog, &FillQuestLog);
WINDOW_SCREEN_SAMPLE(RvUI_Window_QuestEpisode_Detail, &PrepareQuestLog, &FillQuestDetail);

class QuestLogWindow : public WindowTest
{
protected:
    // Registers the detail window too, because the place line test opens it after calling this.
    // The texts and images are prepared first. The result is null if the cast fails, which tests
    // that use it assert against.
    RvUI_Window_QuestEpisode* OpenLog()
    {
        PrepareQuestLog(*this);
        RegisterListedWindow("RvUI_Window_QuestEpisode");
        RegisterListedWindow("RvUI_Window_QuestEpisode_Detail");
        return KvUI_Cast<RvUI_Window_QuestEpisode>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_QUEST_EPISODE)));
    }
    // The texts of the rows attached to a page, in row order.
    std::vector<std::string> Shown(RvUI_Window_QuestEpisode* pkWindow, int iTab)
    {
        std::vector<std::string> kTexts;
        const RvUI_Window_QuestEpisode::Page& kPage = pkWindow->GetPage(iTab);
        // A row counts only while its parent is the page's panel. A detached row may still have a
        // label with text, so reading the labels alone could report entries that are not on the
        // page.
        for (int r = 0; r < RvUI_Window_QuestEpisode::ROWS[iTab]; ++r)
            if (kPage.rows[r] && kPage.rows[r]->GetParentCtrl() == kPage.panel)
                kTexts.push_back(GString(kPage.labels[r]->GetText()).ToUtf8());
        return kTexts;
    }
    static uint32_t ColorOf(const GLabelCtrl* pkLabel)
    {
        // A label without the property gives 0, which is neither of the two colours the tests
        // expect, so a missing colour fails rather than passes.
        const GPropertyValue* pkValue = pkLabel->FindProperty(GFC_Control_Label_Color_Text_Default);
        return pkValue ? static_cast<uint32_t>(pkValue->number) : 0u;
    }
    // The end of the scroll range is the highest first entry: entries minus rows, or 0 if all fit.
    // For tab 2 with 21 entries and 18 rows it is 21 - 18 = 3.
    int Maximum(RvUI_Window_QuestEpisode* pkWindow, int iTab)
    {
        return pkWindow->GetPage(iTab).scroll->GetRange().last;
    }
};

TEST_F(QuestLogWindow, PagesScrollOnlyWhenTheirListHoldsMoreThanTheirRows)
{
    RvUI_Window_QuestEpisode* pkWindow = OpenLog();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        int iTab;
        int iEntries;
        int iMaximum;
    };
    // Each tab is tried with exactly as many entries as rows, which must not scroll, and then with
    // more.
    const Case akCases[] = {
        {0, 16, 0}, {0, 17, 1}, // tab 0 has 16 rows
        {1, 15, 0}, {1, 16, 1}, // tab 1 has 15
        {2, 18, 0}, {2, 21, 3}, // tab 2 has 18
    };
    for (const Case& c : akCases) {
        pkWindow->SelectTab(c.iTab);
        // All three tabs get a list of the same length under different prefixes, but only the
        // selected tab is checked in each pass.
        pkWindow->SetQuestLists(Numbered("a", c.iEntries), {}, Numbered("b", c.iEntries), {}, {},
                                Numbered("c", c.iEntries));
        EXPECT_EQ(Maximum(pkWindow, c.iTab), c.iMaximum) << c.iTab << " " << c.iEntries;
        // No case has fewer entries than rows, so the page must be full each time, scrolling or
        // not.
        EXPECT_EQ(Shown(pkWindow, c.iTab).size(), static_cast<size_t>(RvUI_Window_QuestEpisode::ROWS[c.iTab]));
    }
    // An empty list leaves every row detached.
    pkWindow->SelectTab(0);
    // Page 0 was full in the earlier cases, so this also checks that rows already attached are
    // taken off again.
    pkWindow->SetQuestLists({}, {}, {}, {}, {}, {});
    EXPECT_TRUE(Shown(pkWindow, 0).empty());
    EXPECT_EQ(Maximum(pkWindow, 0), 0);
    SaveScreen("RvUI_Window_QuestEpisode-empty");
}

TEST_F(QuestLogWindow, TheScrollPositionIsKeptByNewListsAndResetByTabsAndSubTabs)
{
    RvUI_Window_QuestEpisode* pkWindow = OpenLog();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SelectTab(0);
    // Twenty entries on 16 rows allow positions 0 to 4, so the position 3 used below is valid and
    // not the end of the range.
    pkWindow->SetQuestLists(Numbered("q", 20), Numbered("done", 3), {}, {}, {}, {});
    GScrollCtrl* pkScroll = pkWindow->GetPage(0).scroll;
    pkScroll->SetValue(3);
    // The page is refilled by a message from the scroll bar, not by SetValue itself; without
    // Settle the rows could still show the entries from q0 on.
    Settle();
    // The scroll bar's report refills the page from entry 3.
    EXPECT_EQ(Shown(pkWindow, 0).front(), "q3");
    // The last of the 16 rows holds entry 3 + 16 - 1 = 18.
    EXPECT_EQ(Shown(pkWindow, 0).back(), "q18");
    // The first row carries entry 3: what its click reports; the window selects row 0 for it.
    pkWindow->HandleMessage(GMessage{KVUI_MID_LISTBASE_SELECT, {3, 2}});
    EXPECT_EQ(pkWindow->GetPage(0).rows[0]->GetState(), KvUI_ListBase::STATE_SELECTED);
    EXPECT_NE(pkWindow->GetPage(0).rows[1]->GetState(), KvUI_ListBase::STATE_SELECTED);
    // New lists keep the position.
    pkWindow->SetQuestLists(Numbered("r", 20), Numbered("done", 3), {}, {}, {}, {});
    EXPECT_EQ(pkScroll->GetValue(), 3);
    EXPECT_EQ(Shown(pkWindow, 0).front(), "r3");
    SaveScreen("RvUI_Window_QuestEpisode-scrolled");
    // The completed sub-tab starts from its first entry.
    pkWindow->HandleMessage(GMessage{KVUI_MID_BUTTON_EXEC, {1, 1}});
    EXPECT_EQ(pkWindow->GetSubList(0), 1);
    EXPECT_EQ(pkScroll->GetValue(), 0);
    // Three entries leave the other 13 rows detached, so the whole vector can be compared. If
    // position 3 had been kept, none of them would be in view.
    EXPECT_EQ(Shown(pkWindow, 0), (std::vector<std::string>{"done0", "done1", "done2"}));
    // Another tab from the tab strip, and back: the first sub-list from its start.
    pkWindow->HandleMessage(GMessage{MID_QUESTEPISODE_TAB, {2, 0}});
    EXPECT_EQ(pkWindow->GetTab(), 2);
    EXPECT_FALSE(pkWindow->GetPage(0).panel->IsVisible());
    pkWindow->HandleMessage(GMessage{MID_QUESTEPISODE_TAB, {0, 0}});
    // The sub-list was 1 when the tab was left, so 0 shows that the return resets it. The text r0
    // also shows that the lists set before the tab change are still held.
    EXPECT_EQ(pkWindow->GetSubList(0), 0);
    EXPECT_EQ(Shown(pkWindow, 0).front(), "r0");
}

TEST_F(QuestLogWindow, AClickedRowOfEachTabIsSelectedAndReportsItsEntry)
{
    RvUI_Window_QuestEpisode* pkWindow = OpenLog();
    ASSERT_NE(pkWindow, nullptr);
    // Each tab's second row (an entry, not a caption), with the list kind its click names (2, 4, 6).
    const int aiKinds[] = {2, 4, 6};
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(t);
        pkWindow->SelectTab(t);
        // The caption takes index 0 of the list, so the row clicked below, Row1, is index 1
        // although its text is entry0.
        const QuestLogList kLines = {Line("caption", 1, 1), Line("entry0"), Line("entry1")};
        // The lines go to the first sub-list of each tab, the one shown after SelectTab.
        pkWindow->SetQuestLists(kLines, {}, kLines, {}, {}, kLines);
        Settle();
        // Clears the events of the earlier passes and of the setup, so that only this pass's click
        // can satisfy the check.
        TakeEvents();
        static const char* const PAGES[] = {"KindOnePage", "GroupedPage", "TimeAttackPage"};
        // (The window is movable: the press must not become a drag of the window.)
        ASSERT_TRUE(Click(std::string("QuestEpisode/") + PAGES[t] + "/Row1"));
        Settle();
        EXPECT_EQ(pkWindow->GetPage(t).rows[1]->GetState(), KvUI_ListBase::STATE_SELECTED);
        bool bReported = false;
        // Window, index and list kind must all match in one and the same event; other events may
        // be recorded beside it.
        for (const UiEventRecord& kEvent : Events())
            bReported = bReported || (kEvent.kGCD.m_iWindowHandle == pkWindow->GetHandle() &&
                                      kEvent.kGCD.m_iMainIndex == 1 && kEvent.kGCD.m_iReserved1 == aiKinds[t]);
        EXPECT_TRUE(bReported);
    }
}

TEST_F(QuestLogWindow, CaptionsEntriesAndGradeIcons)
{
    RvUI_Window_QuestEpisode* pkWindow = OpenLog();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SelectTab(1);
    pkWindow->SetQuestLists({}, {}, {Line("第一話", 1, 1), Line("旅立ち", 1, 0), Line("帰郷", 0, 0)}, {}, {}, {});
    // A caption without indentation, entries with four blanks, grey once done.
    EXPECT_EQ(Shown(pkWindow, 1), (std::vector<std::string>{"第一話", "    旅立ち", "    帰郷"}));
    // Labels are indexed by row. Nothing is scrolled here, so rows 1 and 2 are the active and the
    // finished entry.
    const RvUI_Window_QuestEpisode::Page& kGrouped = pkWindow->GetPage(1);
    EXPECT_EQ(ColorOf(kGrouped.labels[1]), 0xFFDCFFFFu);
    EXPECT_EQ(ColorOf(kGrouped.labels[2]), 0xFF808080u);

    pkWindow->SelectTab(2);
    pkWindow->SetQuestLists({}, {}, {}, {}, {}, SampleTimeAttacks());
    const RvUI_Window_QuestEpisode::Page& kTimes = pkWindow->GetPage(2);
    struct Case
    {
        int iRow;
        bool bIcon; // a caption and grade 4 show none
    };
    // Rows 0 and 1 both have grade 0, yet only row 1 shows an icon, so it is the caption flag that
    // hides it in row 0. Row 2 has grade 3 and row 3 has grade 4.
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{3, false}})
        EXPECT_EQ(kTimes.grades[c.iRow]->IsVisible(), c.bIcon) << c.iRow;
    SaveScreen("RvUI_Window_QuestEpisode-times");
}

TEST_F(QuestLogWindow, EachSubTabOfTheEpisodeTabShowsItsList)
{
    RvUI_Window_QuestEpisode* pkWindow = OpenLog();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SelectTab(1);
    // The three lists differ in length as well as in prefix, so a mix-up between them cannot go
    // unnoticed.
    pkWindow->SetQuestLists({}, {}, Numbered("main", 2), Numbered("sub", 3), Numbered("other", 1), {});
    struct Case
    {
        int iSubTab;
        std::vector<std::string> kShown; // sub-lists 0, 1, 2 are the kind-3, kind-2 and kind-4 lists
    };
    // Sub-tab 0 comes last because it is already current when the tab is selected; clicked first,
    // it would prove nothing.
    const Case akCases[] = {
        {1, {"    sub0", "    sub1", "    sub2"}},
        {2, {"    other0"}},
        {0, {"    main0", "    main1"}},
    };
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.iSubTab);
        ASSERT_TRUE(Click("QuestEpisode/GroupedPage/SubTab" + std::to_string(c.iSubTab)));
        Settle();
        EXPECT_EQ(pkWindow->GetSubList(1), c.iSubTab);
        EXPECT_EQ(Shown(pkWindow, 1), c.kShown);
        // Checks all three buttons, so a sub-tab that stays checked after another is clicked fails
        // too.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pkWindow->GetPage(1).subTabs[i]->IsChecked(), i == c.iSubTab) << i;
    }
    // Twelve pixels hold only the 10-pixel font, and smoothed at that size its kanji blur: the captions are plain.
    for (int t = 0; t < 2; ++t) {
        const GFont* pkFont = GGetControlFont(pkWindow->GetPage(t).subTabs[0], GFC_Control_Button_Font_Text);
        EXPECT_EQ(pkFont->GetEm(), 10) << t;
        // Smoothing would add grey levels between black and white to the set, and the comparison
        // with exactly two levels would fail.
        EXPECT_EQ(DrawnLevels(pkFont, u"受注中"), (std::set<uint32_t>{0x00u, 0xFFu})) << t;
    }
    SaveScreen("RvUI_Window_QuestEpisode-episodes");
}

TEST_F(QuestLogWindow, AnotherPlayersRecordsReplaceTheTabsUntilTheOwnViewReturns)
{
    RvUI_Window_QuestEpisode* pkWindow = OpenLog();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetQuestLists({}, {}, {}, {}, {}, SampleTimeAttacks());
    pkWindow->SetViewMode(true, "alice");
    // The test never selects this tab itself: the switch to the records tab has to come from
    // SetViewMode.
    EXPECT_EQ(pkWindow->GetTab(), 2);
    EXPECT_FALSE(pkWindow->GetTabs()->IsVisible());
    EXPECT_TRUE(pkWindow->GetNameLabel()->IsVisible());
    EXPECT_EQ(GString(pkWindow->GetNameLabel()->GetText()).ToUtf8(), "alice");
    // Bit 0x2 of this flag word has to be set while another player is shown and clear once the own
    // view is back.
    EXPECT_NE(pkWindow->GetBottomButton(0)->GetFlagWord1() & 0x2, 0u);
    SaveScreen("RvUI_Window_QuestEpisode-other");
    // The name is only needed with true; here the label is hidden, so null is passed.
    pkWindow->SetViewMode(false, nullptr);
    EXPECT_TRUE(pkWindow->GetTabs()->IsVisible());
    EXPECT_FALSE(pkWindow->GetNameLabel()->IsVisible());
    EXPECT_EQ(pkWindow->GetBottomButton(0)->GetFlagWord1() & 0x2, 0u);
    // Leaving the other view brings the tab strip back but does not change the tab, which stays at
    // 2.
    EXPECT_EQ(pkWindow->GetTab(), 2);
}

TEST_F(QuestLogWindow, TheDetailsPlaceLine)
{
    struct Case
    {
        int32_t iX;
        int32_t iY;
        uint8_t ucNoCoordinates;
        const char* pcExpected;
    };
    // A negative coordinate means unknown, and one is enough to blank both: with x = -1 the known
    // y = 7 is shown as dashes as well. The flag in the third column drops the whole bracket.
    const Case akCases[] = {
        {5, 7, 0, "港町 [X05:Y07]"},  // a leading zero below 10
        {-1, 7, 0, "港町 [X--:Y--]"}, // one unknown coordinate
        {5, 7, 1, "港町"},            // no coordinates even when known
    };
    // Called for its preparation and for registering the detail window; the log window it returns
    // is not used.
    OpenLog();
    auto* pkDetail =
        KvUI_Cast<RvUI_Window_QuestEpisode_Detail>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_QUEST_EPISODE_DETAIL)));
    ASSERT_NE(pkDetail, nullptr);
    for (const Case& c : akCases) {
        // A new view for each case, so the flag or a coordinate of one case cannot carry over into
        // the next.
        QuestDetailView kView;
        snprintf(kView.place, sizeof(kView.place), "港町");
        kView.x = c.iX;
        kView.y = c.iY;
        kView.noCoordinates = c.ucNoCoordinates;
        pkDetail->SetDetail(kView);
        EXPECT_EQ(GString(pkDetail->GetPlaceLabel()->GetText()).ToUtf8(), c.pcExpected);
    }
}

} // namespace
} // namespace window_test
