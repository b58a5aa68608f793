// The skill windows: the skill list (368) with its groups, scroll range, icon looks, overlays and the drag
// its icons post; the learn-skill window (367) with its rows; the status-up dialog (370) with its limits.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/SampleImage.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_LearnSkill.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SkillList.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_StatusUp.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace window_test {
namespace {

// Drives the skill list, the learn-skill window and the status-up dialog with made-up data and
// checks their rows, icons, buttons and posted events. Each window has a preparation function for
// texts and images, a filler with sample data, a screen sample that joins the two, and a fixture
// that prepares before it opens. Small builders make the entries, groups and rows that fillers and
// tests share, so a change to sample data also changes what some tests expect. Event checks empty
// the queue first, act, let the window settle and then search the queue.
void SkillIcons(WindowTest& kTest)
{
    // Each pair is an image id and the sign drawn on it, so that icons can be told apart in a
    // saved screen. Some ids the tests use, such as 59000 and 60035, get no picture here.
    const std::vector<std::pair<int32_t, const char16_t*>> kIcons = {
        {60000, u"攻"}, {60002, u"移"}, {60003, u"追"}, {60007, u"座"}, {60015, u"取"},
        {60019, u"笑"}, {60031, u"手"}, {60036, u"炎"}, {61000, u"氷"}, {61072, u"雷"}};
    for (const auto& kIcon : kIcons)
        WriteSampleImage(kTest, kIcon.first, 32, 32, {{0, 0, 32, 32, kIcon.second, 0xFF355060u, 0xFF9FC8D8u}}, 8.0f);
    WriteSampleImage(kTest, 62030, 37, 37, {{0, 0, 37, 37, u"", 0xFF1B2F3Cu, 0xFF4F7A8Cu}}, 8.0f);
    WriteSampleImage(kTest, 62474, 32, 32, {{0, 0, 32, 32, u"×", 0x60000000u, 0, 0xFFFF6060u}}, 10.0f);
    WriteSampleImage(kTest, 62473, 32, 32, {{0, 0, 32, 32, u"×", 0x60000000u, 0, 0xFFFF6060u}}, 10.0f);
    kTest.Image(62031, 370, 19, 0xFF1B3A4Au);
}

void PrepareSkillList(WindowTest& kTest)
{
    kTest.GfcTexts({{37000, "使用"}, {37001, "閉じる"}, {37100, "スキル"}, {37101, "コマンド"}, {37102, "スキル一覧"}});
    SkillIcons(kTest);
}

// The defaults give an enabled, unmarked entry without an overlay. The overlay's times are not set
// here, so a caller that wants a running overlay must fill in its total and elapsed values.
SkillIconEntry Icon(int32_t iImage, uint8_t ucEnabled = 1, uint8_t ucMarked = 0, int32_t iOverlay = 0)
{
    SkillIconEntry kEntry;
    kEntry.imageId = iImage;
    kEntry.enabled = ucEnabled;
    kEntry.marked = ucMarked;
    kEntry.overlayType = iOverlay;
    snprintf(kEntry.helpText, sizeof(kEntry.helpText), "スキル %d", iImage);
    return kEntry;
}

// All entries share one image. A count of 0 gives a group with only its name, which callers use
// either as a bare heading or to put in entries of their own.
SkillGroup Group(const char* pcName, size_t stCount, int32_t iImage = 60036)
{
    SkillGroup kGroup;
    snprintf(kGroup.name, sizeof(kGroup.name), "%s", pcName);
    for (size_t i = 0; i < stCount; ++i)
        kGroup.entries.push_back(Icon(iImage));
    return kGroup;
}

void FillSkillList(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_SkillList>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    SkillGroup kFire = Group("剣術", 0);
    // One entry for each look: plain, disabled with overlay 1, marked, an id without a sample
    // picture, and overlay 4.
    kFire.entries = {Icon(60036), Icon(61000, 0, 0, 1), Icon(60036, 1, 1), Icon(59000), Icon(61000, 1, 0, 4)};
    // Overlay 1 gets the second pair of times, here 4 of 10; the test of running overlays gives
    // overlay 2 the other pair.
    kFire.entries[1].secondTotal = 10.0f;
    kFire.entries[1].secondElapsed = 4.0f;
    // Makes six display rows: a heading and one row for the five entries, a heading and two rows
    // (nine and two) for the eleven, and a lone heading for the empty group.
    pkWindow->SetSkillGroups({kFire, Group("魔法", 11, 61000), Group("自然", 0)});
    pkWindow->SetCommandGroups({Group("基本", 6, 60002)});
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_SkillList, &PrepareSkillList, &FillSkillList);

class SkillListWindow : public WindowTest
{
protected:
    RvUI_Window_SkillList* OpenList()
    {
        PrepareSkillList(*this);
        RegisterListedWindow("RvUI_Window_SkillList");
        return KvUI_Cast<RvUI_Window_SkillList>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_SKILL_LIST)));
    }
    // iRow counts the rows on the screen, not those of the list: with the scroll bar at 14, iRow 9
    // is display row 23. Row 0 of an unscrolled page is the first group's heading, so its icons
    // begin at row 1.
    static KvUI_IconCtrl* IconAt(RvUI_Window_SkillList* pkWindow, int iPage, int iRow, int iCell)
    {
        return pkWindow->GetGrid(iPage).rows[iRow].cells[iCell].icon;
    }
};

TEST_F(SkillListWindow, GroupsBecomeHeadingAndIconRowsWithTheScrollRange)
{
    RvUI_Window_SkillList* pkWindow = OpenList();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        const char* pcWhat;
        std::vector<size_t> kSizes;
        size_t stRows;
        int iLast;
    };
    // A group takes one heading row plus one row for every nine entries or part of nine. {10, 10,
    // 10, 0, 0} therefore gives 3 + 3 + 3 + 1 + 1 = 11 rows, and with ten on the screen the last
    // scroll value is 1.
    const Case akCases[] = {
        {"an empty group is its heading alone", {0}, 1, 0},
        {"nine entries fill one row", {9}, 2, 0},
        {"ten entries take a row of nine and one of one", {10}, 3, 0},
        {"nine display rows fit", {10, 10, 9, 0}, 9, 0},
        {"eleven display rows scroll by one", {10, 10, 10, 0, 0}, 11, 1},
    };
    for (const Case& kCase : akCases) {
        std::vector<SkillGroup> kGroups;
        for (size_t n : kCase.kSizes)
            kGroups.push_back(Group("組", n));
        // The same window serves every case, so each call must replace the rows of the one before
        // and not add to them.
        pkWindow->SetSkillGroups(kGroups);
        const std::vector<SkillGroup>& kRows = pkWindow->GetRows(0);
        EXPECT_EQ(kRows.size(), kCase.stRows) << kCase.pcWhat;
        EXPECT_EQ(pkWindow->GetGrid(0).scrollBar->GetRange().last, kCase.iLast) << kCase.pcWhat;
    }
    // The last case: group 2's second row holds its tenth entry, index 9.
    const SkillGroup& kRow = pkWindow->GetRows(0)[8];
    // Stops the test here if the row is empty, since the next lines read its first entry.
    ASSERT_EQ(kRow.entries.size(), 1u);
    EXPECT_EQ(kRow.entries[0].group, 2);
    EXPECT_EQ(kRow.entries[0].index, 9);
    EXPECT_TRUE(pkWindow->GetRows(0)[0].entries.empty());
    EXPECT_STREQ(pkWindow->GetRows(0)[0].name, "組");

    // A page that had rows keeps its scroll value; a page filled afresh starts at the top.
    pkWindow->SetSkillGroups({Group("a", 200)});
    pkWindow->GetGrid(0).scrollBar->SetValue(3);
    // 190 entries give 1 + 22 = 23 rows and a last scroll value of 13, so the value 3 is still in
    // range and can be kept.
    pkWindow->SetSkillGroups({Group("b", 190)});
    EXPECT_EQ(pkWindow->GetGrid(0).scrollBar->GetValue(), 3);
    pkWindow->GetGrid(1).scrollBar->SetValue(0);
    pkWindow->SetCommandGroups({Group("c", 90)});
    EXPECT_EQ(pkWindow->GetGrid(1).scrollBar->GetValue(), 0);
    // Scrolled by three rows: the top visible row shows display row 3 (icons 19-27 of group "b").
    EXPECT_TRUE(pkWindow->GetGrid(0).rows[0].rowImage->IsVisible());
    // Indexes count from 0 and the heading takes display row 0, so the first icon of display row 3
    // is (3 - 1) * 9 = 18.
    EXPECT_EQ(pkWindow->GetGrid(0).rows[0].cells[0].icon->GetGCD().m_iMainIndex, 18);
}

TEST_F(SkillListWindow, IconLooksMarksAndColours)
{
    RvUI_Window_SkillList* pkWindow = OpenList();
    ASSERT_NE(pkWindow, nullptr);
    SkillGroup kGroup = Group("g", 0);
    // The order matches iCell in the cases below. The ids lie at the edges of the colour ranges:
    // 60035 and 60036 are neighbours with different colours, and 59999 is the last id below 60000.
    kGroup.entries = {Icon(60035), Icon(60036), Icon(61072), Icon(59999), Icon(-1), Icon(60000, 1, 1), Icon(61000, 0)};
    pkWindow->SetSkillGroups({kGroup});
    // Page 1 gets the same entries, so that any difference between the pages comes from the page
    // and not from the data.
    pkWindow->SetCommandGroups({kGroup});
    struct Case
    {
        const char* pcWhat;
        int iCell;
        uint32_t uiColor;
        bool bClick;
        bool bDrag;
    };
    // Clicking and dragging are refused separately: marked and disabled entries take no click on
    // page 0 but can still be dragged, while an empty entry refuses both.
    const Case akCases[] = {
        {"60035 takes the gold of the last basic commands", 0, 0xCCBE9C00u, true, true},
        {"60036 takes the orange of the skills", 1, 0xCCE69055u, true, true},
        {"61072 and above take no colour", 2, 0x00000000u, true, true},
        {"below 60000 no colour", 3, 0x00000000u, true, true},
        {"an empty entry cannot be dragged", 4, 0x1A9EC0E3u, false, false},
        {"a marked entry refuses clicks on page 0", 5, 0xCC408E80u, false, true},
        {"a disabled entry refuses clicks", 6, 0xCC2D71A0u, false, true},
    };
    for (const Case& kCase : akCases) {
        // Row 1 holds the seven entries; row 0 is the heading of the only group.
        KvUI_IconCtrl* pkIcon = IconAt(pkWindow, 0, 1, kCase.iCell);
        EXPECT_EQ(pkIcon->GetBaseColor(), kCase.uiColor) << kCase.pcWhat;
        EXPECT_EQ(pkIcon->IsClickEnable(), kCase.bClick) << kCase.pcWhat;
        EXPECT_EQ(pkIcon->IsDragEnable(), kCase.bDrag) << kCase.pcWhat;
    }
    // Page 0 shows the mark of the marked entry only; page 1 leaves its marks as built.
    EXPECT_FALSE(pkWindow->GetGrid(0).rows[1].cells[0].markImage->IsVisible());
    EXPECT_TRUE(pkWindow->GetGrid(0).rows[1].cells[5].markImage->IsVisible());
    EXPECT_TRUE(IconAt(pkWindow, 1, 1, 5)->IsClickEnable()) << "page 1 ignores the marked flag";
    // Passes when either bit of the mask is set; it reads the control's flags and does not ask
    // whether the mark is visible.
    EXPECT_TRUE(pkWindow->GetGrid(1).rows[1].cells[0].markImage->GetCtrlFlags() & 0x3000u);
    // Cells past the row's entries are hidden; the heading row shows the name, not the icons.
    EXPECT_FALSE(pkWindow->GetGrid(0).rows[1].cells[7].frameImage->IsVisible());
    EXPECT_TRUE(pkWindow->GetGrid(0).rows[0].nameLabel->IsVisible());
    EXPECT_FALSE(pkWindow->GetGrid(0).rows[0].rowImage->IsVisible());
    // One heading and one icon row are all the list has, so the third row on the screen must be
    // hidden.
    EXPECT_FALSE(pkWindow->GetGrid(0).rows[2].rowImage->IsVisible());
}

TEST_F(SkillListWindow, ReplacedIconsOffScreenAndRunningOverlays)
{
    RvUI_Window_SkillList* pkWindow = OpenList();
    ASSERT_NE(pkWindow, nullptr);
    std::vector<SkillGroup> kGroups;
    // Each group of one entry takes two display rows, so the entry of group g is at display row 2
    // * g + 1, and the list has 24 rows with a last scroll value of 14.
    for (int g = 0; g < 12; ++g)
        kGroups.push_back(Group("g", 1));
    pkWindow->SetSkillGroups(kGroups);
    pkWindow->SetCommandGroups({Group("c", 2)});
    // Group 11's row is display row 23, below the ten shown: only the stored entry changes.
    pkWindow->Animate(100.0f);
    // Overlay 2 runs on the overlay pair of times, here from 1 of 3.
    SkillIconEntry kCasting = Icon(61000, 0, 0, 2);
    kCasting.overlayTotal = 3.0f;
    kCasting.overlayElapsed = 1.0f;
    // The address is page, group and index within the group, as the groups were handed over, not a
    // row and cell on the screen.
    pkWindow->SetSkillIcon(0, 11, 0, kCasting);
    EXPECT_EQ(pkWindow->GetRows(0)[23].entries[0].overlayType, 2);
    for (int r = 0; r < RvUI_Window_SkillList::ROWS; ++r)
        EXPECT_NE(IconAt(pkWindow, 0, r, 0)->GetOverlayType(), 2);
    // A group and index the page lacks change nothing.
    pkWindow->SetSkillIcon(0, 12, 0, kCasting);
    // Group 0 has one entry, so index 1 is the first one past its end. The size check below shows
    // that the entry is not appended either.
    pkWindow->SetSkillIcon(0, 0, 1, kCasting);
    pkWindow->SetSkillIcon(5, 0, 0, kCasting);
    EXPECT_EQ(pkWindow->GetRows(0)[1].entries.size(), 1u);

    // The tick runs the overlays of stored entries of both pages, shown or not.
    SkillIconEntry kCooling = Icon(60002, 0, 0, 1);
    kCooling.secondTotal = 8.0f;
    kCooling.secondElapsed = 2.0f;
    // Page 1 is not the selected page, which makes this entry the hidden counterpart to the one
    // scrolled out of view on page 0.
    pkWindow->SetSkillIcon(1, 0, 1, kCooling);
    // Animate takes a clock reading, not a step. Counted from the earlier call at 100.0, the two
    // calls here add 0.25 each, so 1.0 becomes 1.5 and 2.0 becomes 2.5. Without that first call
    // the sums would have no known start.
    pkWindow->Animate(100.25f);
    pkWindow->Animate(100.5f);
    EXPECT_FLOAT_EQ(pkWindow->GetRows(0)[23].entries[0].overlayElapsed, 1.5f);
    EXPECT_FLOAT_EQ(pkWindow->GetRows(1)[1].entries[1].secondElapsed, 2.5f);
    EXPECT_FLOAT_EQ(pkWindow->GetRows(1)[1].entries[0].secondElapsed, 0.0f) << "no total, no time";
    // Scrolled in, the icon shows the entry at its current value.
    pkWindow->GetGrid(0).scrollBar->SetValue(14);
    // Refreshes the page after the scroll value is set. At 14 the screen shows display rows 14 to
    // 23, which puts group 11's entry at screen row 9.
    pkWindow->RefreshSkillPage();
    EXPECT_EQ(IconAt(pkWindow, 0, 9, 0)->GetOverlayType(), 2);
    EXPECT_FLOAT_EQ(IconAt(pkWindow, 0, 9, 0)->GetOverlayElapsed(), 1.5f);
}

TEST_F(SkillListWindow, TabsClicksAndTheDragOfAnIcon)
{
    RvUI_Window_SkillList* pkWindow = OpenList();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetSkillGroups({Group("g", 1), Group("h", 3)});
    pkWindow->SetCommandGroups({Group("c", 2, 60002)});
    EXPECT_EQ(pkWindow->GetSelectedTab(), 0);
    EXPECT_FALSE(pkWindow->GetPage(1)->IsVisible());
    pkWindow->SelectTab(1);
    EXPECT_EQ(pkWindow->GetSelectedTab(), 1);
    EXPECT_TRUE(pkWindow->GetPage(1)->IsVisible());
    EXPECT_FALSE(pkWindow->GetPage(0)->IsVisible());
    ASSERT_TRUE(Click("SkillList/Tabs"));
    Settle();
    // The rows dragged and clicked below lie on page 0, so it must be the visible one whatever the
    // click on the tabs selected.
    pkWindow->SelectTab(0);
    TakeEvents();

    // The third icon of group "h" (display row 3) dragged out: its event names group 1, index 2.
    ASSERT_TRUE(Drag("SkillList/SkillPage/Row3/Cell2/Icon", 0, 120));
    Settle();
    bool bDragged = false;
    // Action 1 is left out because that is the click, which is checked further down. Group "g"
    // takes display rows 0 and 1, so the heading of "h" is row 2 and its icons are row 3.
    for (const UiEventRecord& kEvent : TakeEvents())
        if (kEvent.iType == 3 && kEvent.iWindowId == 368 && kEvent.iAction != 1) {
            bDragged = true;
            EXPECT_EQ(kEvent.kGCD.m_iSubId, 1) << kEvent.Describe();
            EXPECT_EQ(kEvent.kGCD.m_iMainIndex, 2) << kEvent.Describe();
        }
    // The checks inside the loop run only for a matching event; without this flag a drag that
    // posts nothing would pass.
    EXPECT_TRUE(bDragged) << "the drag posted an icon event";
    // A click posts the icon's click with the same address; the bottom buttons their item index.
    ASSERT_TRUE(Click("SkillList/SkillPage/Row1/Cell0/Icon"));
    ASSERT_TRUE(Click("SkillList/BottomBar/Right"));
    Settle();
    bool bClicked = false;
    bool bButton = false;
    // TakeEvents hands over both results at once, so a single pass looks for the two and does not
    // depend on their order.
    for (const UiEventRecord& kEvent : TakeEvents()) {
        if (kEvent.iType == 3 && kEvent.iAction == 1 && kEvent.kGCD.m_iSubId == 0 && kEvent.kGCD.m_iMainIndex == 0)
            bClicked = true;
        if (kEvent.kGCD.m_iKind == KvUI_ButtonCtrl::GCD_KIND && kEvent.kGCD.m_iMainIndex == 1)
            bButton = true;
    }
    EXPECT_TRUE(bClicked);
    EXPECT_TRUE(bButton);
    // Saved after the drag and both clicks, so the picture shows the window as they left it.
    SaveScreen("RvUI_Window_SkillList-dragged");
}

// ---- the learn-skill window

void PrepareLearnSkill(WindowTest& kTest)
{
    kTest.GfcTexts({{36000, "習得"}, {36001, "閉じる"}, {36100, "スキル習得"}});
    SkillIcons(kTest);
    // The picture is 20 by 80, but only its top and bottom 20 pixels are painted, at y 0 and y 60;
    // nothing is drawn between them.
    WriteSampleImage(kTest, 62471, 20, 80,
                     {{0, 0, 20, 20, u"", 0xFF2E5A6Eu, 0}, {0, 60, 20, 20, u"C", 0xFF4088C2u, 0, 0xFFFFFFFFu}}, 8.0f);
    WriteSampleImage(kTest, 62029, 154, 11, {{0, 0, 154, 11, u"", 0xFF10202Au, 0xFF4F7A8Cu}}, 6.0f);
    kTest.BitmapFontImages();
}

// Kind 1 makes a rank row, where iCount is compared with iLimit: 1 of 2 leaves room for more, 1 of
// 1 does not.
LearnSkillRow RankRow(int32_t iRank, int32_t iLimit, int32_t iCount, std::vector<LearnSkillSlot> kSlots)
{
    LearnSkillRow kRow;
    kRow.kind = 1;
    kRow.number = iRank;
    kRow.limit = iLimit;
    kRow.count = iCount;
    // A row has room for five slots; further ones are dropped, and slots not given keep their
    // constructed state.
    for (size_t i = 0; i < kSlots.size() && i < 5; ++i)
        kRow.skills[i] = kSlots[i];
    return kRow;
}

// An image id of -1 makes an empty slot, whose frame the window hides.
LearnSkillSlot LearnSlot(int32_t iImage, uint8_t ucMarked = 0, uint8_t ucLearned = 0)
{
    LearnSkillSlot kSlot;
    kSlot.imageId = iImage;
    kSlot.marked = ucMarked;
    kSlot.learned = ucLearned;
    snprintf(kSlot.helpText, sizeof(kSlot.helpText), "スキル %d", iImage);
    return kSlot;
}

// Kind 0 makes a class heading, whose number appears in its text: 0 gives "CLASS 0".
LearnSkillRow ClassRow(int32_t iClass)
{
    LearnSkillRow kRow;
    kRow.kind = 0;
    kRow.number = iClass;
    for (LearnSkillSlot& kSlot : kRow.skills)
        kSlot.imageId = 60036; // a heading shows no slots whatever they hold
    return kRow;
}

void FillLearnSkill(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_LearnSkill>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    ExpertView kView;
    snprintf(kView.name, sizeof(kView.name), "剣術");
    kView.classNumber = 1;
    kView.rank = 3;
    // Points are held in hundredths: 4250 is shown as "42.50pt".
    kView.points = 4250;
    snprintf(kView.helpText, sizeof(kView.helpText), "剣の扱い");
    pkWindow->SetExpert(kView);
    // The row test addresses these rows by position: 0 is a heading, 1 is below its limit, 2 is at
    // its limit and 3 holds marked skills. Moving or adding a row shifts its expectations,
    // including the one that grid row 6 is the first unused row.
    pkWindow->SetRows({ClassRow(0), RankRow(0, 2, 1, {LearnSlot(60036, 0, 1), LearnSlot(61000), LearnSlot(-1)}),
                       RankRow(1, 1, 1, {LearnSlot(60036, 0, 1), LearnSlot(61000)}),
                       RankRow(2, 2, 0, {LearnSlot(61000, 1), LearnSlot(60036, 1), LearnSlot(59000, 1), LearnSlot(61000, 1)}), ClassRow(1),
                       RankRow(0, 3, 0, {LearnSlot(60036, 1)})});
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_LearnSkill, &PrepareLearnSkill, &FillLearnSkill);

class LearnSkillWindow : public WindowTest
{
protected:
    RvUI_Window_LearnSkill* OpenWindow()
    {
        PrepareLearnSkill(*this);
        RegisterListedWindow("RvUI_Window_LearnSkill");
        return KvUI_Cast<RvUI_Window_LearnSkill>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_LEARN_SKILL)));
    }
};

TEST_F(LearnSkillWindow, RowsSlotsAndTheScrollRange)
{
    RvUI_Window_LearnSkill* pkWindow = OpenWindow();
    ASSERT_NE(pkWindow, nullptr);
    // Uses the sample filler as test data, so the cases below must be kept in step with it.
    FillLearnSkill(*this, pkWindow->GetHandle());
    using Row = RvUI_Window_LearnSkill::LearnSkillGridRow;
    const Row& kHeading = pkWindow->GetGridRow(0);
    EXPECT_TRUE(kHeading.classMark->IsVisible());
    EXPECT_FALSE(kHeading.countText->IsVisible());
    EXPECT_FALSE(kHeading.frames[0]->IsVisible()) << "a heading shows no slots";
    EXPECT_EQ(GString(kHeading.headText->GetText().c_str()).ToUtf8(), "CLASS 0");

    struct Case
    {
        const char* pcWhat;
        int iRow;
        int iSlot;
        bool bFrame;
        bool bClick;
        bool bMark;
        int32_t iOverlay;
        const char16_t* pcCaption;
    };
    // Rows 1 and 2 hold the same two skills and differ in the limit: with 1 of 2 the unlearned one
    // stays clear, with 1 of 1 it gets overlay 1. The dimmed icon still takes clicks; only the
    // marked one refuses them.
    const Case akCases[] = {
        {"a learned skill shows L", 1, 0, true, true, false, 0, u"L"},
        {"an open skill in a row below its limit", 1, 1, true, true, false, 0, u""},
        {"an empty slot hides its frame", 1, 2, false, false, false, 0, u""},
        {"at the limit a learned skill keeps its L, undimmed", 2, 0, true, true, false, 0, u"L"},
        {"at the limit an unlearned skill is dimmed", 2, 1, true, true, false, 1, u""},
        {"a marked skill shows its mark and ignores clicks", 3, 0, true, false, true, 0, u""},
    };
    for (const Case& kCase : akCases) {
        const Row& kRow = pkWindow->GetGridRow(kCase.iRow);
        EXPECT_EQ(kRow.frames[kCase.iSlot]->IsVisible(), kCase.bFrame) << kCase.pcWhat;
        // For a hidden frame the remaining columns of the case are fillers and are not compared.
        if (!kCase.bFrame)
            continue;
        KvUI_IconCtrl* pkIcon = kRow.icons[kCase.iSlot];
        EXPECT_EQ(pkIcon->IsClickEnable(), kCase.bClick) << kCase.pcWhat;
        EXPECT_EQ(kRow.marks[kCase.iSlot]->IsVisible(), kCase.bMark) << kCase.pcWhat;
        EXPECT_EQ(pkIcon->GetOverlayType(), kCase.iOverlay) << kCase.pcWhat;
        // An icon may have no caption control; that is treated like an empty caption.
        const std::u16string kCaption = pkIcon->GetCaption() ? pkIcon->GetCaption()->GetText() : u"";
        EXPECT_EQ(kCaption, std::u16string(kCase.pcCaption)) << kCase.pcWhat;
        // The icon's address is list row and slot. The list is not scrolled at this point, so the
        // list row equals the grid row.
        EXPECT_EQ(pkIcon->GetGCD().m_iSubId, kCase.iRow) << kCase.pcWhat;
        EXPECT_EQ(pkIcon->GetGCD().m_iMainIndex, kCase.iSlot) << kCase.pcWhat;
    }
    EXPECT_EQ(GString(pkWindow->GetGridRow(1).headText->GetText().c_str()).ToUtf8(), " RANK 0");
    EXPECT_EQ(GString(pkWindow->GetGridRow(1).countText->GetText().c_str()).ToUtf8(), "1/2");
    EXPECT_FALSE(pkWindow->GetGridRow(6).rowImage->IsVisible()) << "rows past the list are hidden";

    // Eleven rows fit; twelve scroll by one; every list starts at the top.
    for (int n : {11, 12}) {
        // Plain rank rows without headings, so the number of list rows is exactly n.
        std::vector<LearnSkillRow> kRows(n, RankRow(0, 1, 0, {LearnSlot(60036)}));
        pkWindow->GetScroll()->SetValue(0);
        pkWindow->SetRows(kRows);
        EXPECT_EQ(pkWindow->GetScroll()->GetRange().last, n - 11) << n << " rows";
        EXPECT_EQ(pkWindow->GetScroll()->GetValue(), 0);
    }
    // The last pass left twelve rows, so 1 is the highest scroll value. After the refresh the top
    // grid row must show list row 1, and its icon must carry 1 and not 0.
    pkWindow->GetScroll()->SetValue(1);
    pkWindow->RefreshRows();
    EXPECT_EQ(pkWindow->GetGridRow(0).icons[0]->GetGCD().m_iSubId, 1) << "the icon carries the list index";

    // The header: the expert's name and points in the block, its mark button disabled.
    EXPECT_EQ(GString(pkWindow->GetHeader().nameLabel->GetText()).ToUtf8(), "剣術");
    EXPECT_EQ(GString(pkWindow->GetHeader().pointsText->GetText().c_str()).ToUtf8(), "42.50pt");
    EXPECT_FALSE(pkWindow->GetHeader().markButton->IsEnabledButton());
}

// ---- the status-up dialog

void PrepareStatusUp(WindowTest& kTest)
{
    // Texts 38128 to 38131 are the formats of a stat's value, one for each case: no modifier "12
    // (12)", raised "45 (40+5)", lowered "4 (7-3)", and lowered below 1 "0 (25-30)". The arguments
    // follow the placeholders, so the last format takes only two.
    kTest.GfcTexts({{39000, "決定"},
                    {39001, "リセット"},
                    {39002, "閉じる"},
                    {39100, "力"},
                    {39101, "知"},
                    {39102, "魔"},
                    {39103, "体"},
                    {39104, "速"},
                    {39105, "運"},
                    {39106, "残りポイント"},
                    {39107, "ステータス上昇"},
                    {38128, "%d (%d)"},
                    {38129, "%d (%d+%d)"},
                    {38130, "%d (%d-%d)"},
                    {38131, "0 (%d-%d)"}});
    // The picture is 57 wide, which is three cells of 19; the first two are painted and the third
    // is left without a part.
    WriteSampleImage(kTest, 62470, 57, 11,
                     {{0, 0, 19, 11, u"+", 0xFF2E5A6Eu, 0, 0xFFFFFFFFu}, {19, 0, 19, 11, u"+", 0xFF3D7A94u, 0}}, 7.0f);
    kTest.Image(62031, 326, 19, 0xFF1B3A4Au);
}

// With 5 points, each of the first five stats stands for one rule: a cost of 5 can just be met, 99
// is the cap however cheap the step, a cost of 6 is one too many, 7 - 3 is a lowered stat, and 25
// - 30 falls below 1.
StatusUpView SampleStatus()
{
    StatusUpView kView;
    kView.points = 5;
    const int32_t aiValues[6] = {12, 99, 40, 7, 25, 3};
    const int32_t aiModifiers[6] = {0, 0, 5, -3, -30, 0};
    const int32_t aiCosts[6] = {5, 1, 6, 2, 4, 1};
    for (int i = 0; i < 6; ++i) {
        kView.stats[i].value = aiValues[i];
        kView.stats[i].modifier = aiModifiers[i];
        kView.cost[i] = aiCosts[i];
    }
    return kView;
}

void FillStatusUp(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_StatusUp>(KvUI_GFCManager::GetCtrl(iHandle)))
        pkWindow->SetStatus(SampleStatus());
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_StatusUp, &PrepareStatusUp, &FillStatusUp);

class StatusUpWindow : public WindowTest
{
protected:
    RvUI_Window_StatusUp* OpenWindow()
    {
        PrepareStatusUp(*this);
        RegisterListedWindow("RvUI_Window_StatusUp");
        return KvUI_Cast<RvUI_Window_StatusUp>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_STATUS_UP)));
    }
    static std::string ValueText(const RvUI_Window_StatusUp& kWindow, int i)
    {
        return GString(kWindow.GetRow(i).valueField->GetText()).ToUtf8();
    }
};

TEST_F(StatusUpWindow, PlusButtonsFollowPointsCostsAndTheCap)
{
    RvUI_Window_StatusUp* pkWindow = OpenWindow();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetStatus(SampleStatus());
    struct Case
    {
        const char* pcWhat;
        int iRow;
        bool bEnabled;
        const char* pcText;
        int iBarWidth;
        bool bModifier;
        int iModifierX;
        int iModifierWidth;
    };
    // Bars are as wide as the value, and modifiers are placed from x 50. A raise of 5 on 40
    // follows the bar at 50 + 40; a loss of 3 on 7 covers the bar's end, from 50 + 4 for 3 pixels.
    // When the total falls below 1 both widths are 0, though the modifier image still counts as
    // visible.
    const Case akCases[] = {
        {"points equal to the cost", 0, true, "12 (12)", 12, false, 0, 0},
        {"a stat at 99 stays disabled", 1, false, "99 (99)", 99, false, 0, 0},
        {"one point short of the cost", 2, false, "45 (40+5)", 40, true, 50 + 40, 5},
        {"a lowered stat", 3, true, "4 (7-3)", 7, true, 50 + 4, 3},
        {"lowered below 1: both bars empty", 4, true, "0 (25-30)", 0, true, 50, 0},
    };
    for (const Case& kCase : akCases) {
        const RvUI_Window_StatusUp::StatRow& kRow = pkWindow->GetRow(kCase.iRow);
        EXPECT_EQ(kRow.plusButton->IsEnabledButton(), kCase.bEnabled) << kCase.pcWhat;
        EXPECT_EQ(ValueText(*pkWindow, kCase.iRow), kCase.pcText) << kCase.pcWhat;
        EXPECT_EQ(kRow.bar->GetWidth(), kCase.iBarWidth) << kCase.pcWhat;
        EXPECT_EQ(kRow.bar->GetHeight(), 13) << kCase.pcWhat;
        EXPECT_EQ(kRow.modifierImage->IsVisible(), kCase.bModifier) << kCase.pcWhat;
        // A hidden modifier image has no expected place, so the zeros in those cases are not
        // compared.
        if (kCase.bModifier) {
            EXPECT_EQ(kRow.modifierImage->GetRect().left, kCase.iModifierX) << kCase.pcWhat;
            EXPECT_EQ(kRow.modifierImage->GetWidth(), kCase.iModifierWidth) << kCase.pcWhat;
        }
    }
    EXPECT_EQ(GString(pkWindow->GetPointsLabel()->GetText()).ToUtf8(), "5");
    EXPECT_EQ(GString(pkWindow->GetRow(2).costLabel->GetText()).ToUtf8(), "6");

    // Button 2 off takes the plus buttons with it; on again it comes back alone.
    pkWindow->EnableButton(2, false);
    EXPECT_TRUE(pkWindow->GetButton(2)->GetCtrlFlags() & RvUI_Window_StatusUp::DISABLED_FLAG);
    for (int i = 0; i < RvUI_Window_StatusUp::STATS; ++i)
        EXPECT_FALSE(pkWindow->GetRow(i).plusButton->IsEnabledButton()) << i;
    pkWindow->EnableButton(2, true);
    EXPECT_FALSE(pkWindow->GetButton(2)->GetCtrlFlags() & RvUI_Window_StatusUp::DISABLED_FLAG);
    // Row 0 could be paid for and was enabled before, so its staying off shows that turning button
    // 2 on does not work out the plus buttons again.
    EXPECT_FALSE(pkWindow->GetRow(0).plusButton->IsEnabledButton());
    pkWindow->EnableButton(0, false);
    // The checks that follow find button 0 off and button 1 visible and enabled, so neither this
    // call nor the one before it has changed button 1.
    pkWindow->EnableButton(3, true);
    EXPECT_TRUE(pkWindow->GetButton(0)->GetCtrlFlags() & RvUI_Window_StatusUp::DISABLED_FLAG);
    EXPECT_TRUE(pkWindow->GetButton(1)->IsVisible());
    EXPECT_FALSE(pkWindow->GetButton(1)->GetCtrlFlags() & RvUI_Window_StatusUp::DISABLED_FLAG);

    // The dialog opens with its input disabled (its task enables it); a plus button then posts its stat.
    EXPECT_TRUE(pkWindow->GetCtrlFlags() & GFC_CF_NOINPUT);
    // Must come before the click: while the no-input flag is set, the dialog is closed to the
    // mouse.
    pkWindow->SetInputDisabled(false);
    // Works out the plus buttons again, which the switch of button 2 had turned off. Stat 3 costs
    // 2 of the 5 points, so its button is enabled and can be pressed.
    pkWindow->SetStatus(SampleStatus());
    TakeEvents();
    ASSERT_TRUE(Click("StatusUp/Plus3"));
    Settle();
    bool bPlus = false;
    // Main index 3 is the stat's row, and sub id 1 must match as well for the event to count as
    // the plus button's.
    for (const UiEventRecord& kEvent : TakeEvents())
        if (kEvent.iWindowId == 370 && kEvent.kGCD.m_iMainIndex == 3 && kEvent.kGCD.m_iSubId == 1)
            bPlus = true;
    EXPECT_TRUE(bPlus) << "the press on the button is not taken as a drag of the window";
}

} // namespace
} // namespace window_test
