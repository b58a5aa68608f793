// The devil compendium window (321): the list page's rows, scrolling and selection, the counters and sort arrows, the
// page switch and the detail page's header, figures, skills and resistance colours.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_DevilBook.h"

#include <cstring>
#include <memory>

namespace window_test {
namespace {

// Drives the compendium window through its list page and its detail pages, comparing labels,
// colours, visibility and posted events with known input. The same row generator feeds the screen
// sample and the scrolling test, while the detail page gets a header and a zeroed record filled
// field by field. Texts and pictures must be registered before the window is opened, since the
// expected strings come from those formats. Data is handed over with the setters first, the page
// is chosen after it, and a Frame or Settle comes before clicks or saved pictures.
void PrepareDevilBook(WindowTest& kTest)
{
    kTest.GfcTexts(
        {{42010, "閉じる"},      {42011, "詳細"},       {42020, "前へ"},       {42021, "一覧"},    {42022, "次へ"},
         {42030, "解説"},        {42031, "データ"},     {42032, "モーション"}, {42040, "待機"},    {42041, "歩き"},
         {42050, "No."},         {42051, "種族"},       {42052, "系統"},       {42053, "名前"},    {42054, "Lv"},
         {42100, "達成率 %d%%"}, {42101, "%d / %d 体"}, {42102, "名前 %s"},    {42103, "LAW"},     {42104, "NEUTRAL"},
         {42105, "CHAOS"},       {42106, "Lv %d"},      {42107, "%s"},         {42108, "No. %d"},  {42109, "値 %d"},
         {42110, "タイプ %s"},   {42111, "能力"},       {42112, "スキル"},     {42113, "耐性"},    {42114, "継承"},
         {42115, "変異"},        {42116, "--"},         {42117, "？？？"},     {42118, "？？？？"}});
    kTest.Image(62338, 800, 600, 0xF0101828u);
    kTest.Image(62360, 315, 34, 0xFF304060u);
    kTest.Image(62048, 32, 32, 0x80FFFFFFu);
    kTest.Image(62346, 94, 75, 0xFF506070u);
    // The strip holds the looks of a 41 x 13 sort arrow, two across and three down (82 / 41 and 39
    // / 13). The sort test's image origins of -41 and -13 depend on this size.
    kTest.Image(62343, 82, 39, 0xFFA0A040u);
    kTest.Image(60010, 32, 32, 0xFFC08040u);
    kTest.Image(RvUI_Window_DevilBook::IMAGE_UNOWNED, 32, 32, 0xFF404040u);
    // The detail page's section pictures in the sizes their children need.
    const int aiSizes[][3] = {{62349, 670, 390}, {62350, 280, 20}, {62351, 420, 88},  {62352, 125, 22},
                              {62353, 200, 190}, {62354, 34, 34},  {62355, 360, 170}, {62356, 270, 86}};
    for (const auto& k : aiSizes)
        kTest.Image(k[0], k[1], k[2], 0x60304860u);
    // The tab panel's two separators are thin lines between the tabs.
    kTest.Image(62341, 2, 20, 0xFF8090A0u);
    kTest.Image(62342, 2, 20, 0xFF8090A0u);
}

// Builds iCount rows of which each third one (index 2, 5, 8 and so on) is unowned. Four rows give
// three owned ones and fourteen give ten, the owned counts that the callers pass to SetList.
std::list<DevilBookRow> SampleRows(int iCount)
{
    std::list<DevilBookRow> kRows;
    for (int i = 0; i < iCount; ++i) {
        // The row is created in the list and filled through the reference. An unowned row is
        // therefore one left at its defaults, which the window must show with placeholders.
        DevilBookRow& kRow = kRows.emplace_back();
        if (i % 3 == 2)
            continue; // unowned
        kRow.iconId = 60010;
        // Index 2 of each three was skipped above, so the class here is 0 or 1. Class 2 is covered
        // by the header and detail records instead.
        kRow.lncClass = i % 3;
        std::snprintf(kRow.familyText, sizeof(kRow.familyText), "妖精");
        std::snprintf(kRow.raceText, sizeof(kRow.raceText), "種族%d", i);
        std::snprintf(kRow.name, sizeof(kRow.name), "ピクシー%d", i);
        kRow.level = 3 + i;
        kRow.nameString = kRow.name;
    }
    return kRows;
}

void FillDevilBook(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_DevilBook>(KvUI_GFCManager::GetCtrl(iHandle))) {
        std::list<DevilBookRow> kRows = SampleRows(14);
        // The arguments after the rows are the percentage, the owned count and the total: 10 of
        // 140 is 7 percent. SetList leaves the list empty, so it gets a local one.
        pkWindow->SetList(kRows, 7, 10, 140);
        const uint8_t aucFlags[5] = {0, 1, 1, 1, 1};
        pkWindow->ShowSortButtons(0, aucFlags);
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_DevilBook, &PrepareDevilBook, &FillDevilBook);

// The compendium's detail page of one devil, as its task fills it.
void ShowDevilBookDetail(WindowTest& kTest, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_DevilBook>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    auto spDetail = std::make_unique<DevilBookDetail>();
    // Zeroing the record empties its texts and leaves unset numbers and icon ids at 0. That works
    // only while DevilBookDetail is plain data; a member with a constructor, such as a string
    // object, would be corrupted.
    std::memset(spDetail.get(), 0, sizeof(DevilBookDetail));
    std::strcpy(spDetail->name, "ジャックフロスト");
    spDetail->lncClass = 2;
    spDetail->level = 12;
    spDetail->number = 77;
    spDetail->levelProduct = 144;
    std::strcpy(spDetail->typeText, "氷");
    std::strcpy(spDetail->raceLine, "妖精");
    std::strcpy(spDetail->growthName, "魔法型");
    std::strcpy(spDetail->description, "雪の国に住む妖精。いたずら好きだが憎めない。");
    for (int i = 0; i < RvUI_Window_DevilBook::PARAMETERS; ++i)
        spDetail->parameters[i] = 8 + 3 * i;
    for (int i = 0; i < 3; ++i) {
        spDetail->skills[i].iconId = 60010;
        std::strcpy(spDetail->skills[i].text, "ブフ");
    }
    const char* apcResistances[4] = {"耐", "弱", "無", "反"};
    for (int i = 0; i < 4; ++i) {
        // The values run 50, 25, 0, -25, so just the first reaches a limit of the colour rule, 50
        // or -50.
        spDetail->resistanceValues[i] = 50 - 25 * i;
        std::strcpy(spDetail->resistanceTexts[i], apcResistances[i]);
    }
    std::strcpy(spDetail->skillNames[0], "マハブフ");
    // The header is a record of its own, so the name, class and level are set here as well as in
    // the detail record.
    DevilBookHeader kHeader;
    std::strcpy(kHeader.name, "ジャックフロスト");
    std::strcpy(kHeader.familyText, "妖精");
    kHeader.lncClass = 2;
    kHeader.level = 12;
    pkWindow->SetHeader(kHeader);
    pkWindow->SetDetail(*spDetail);
    // Page 2 is the data page. It is chosen once both records are in place, and Settle then lets
    // the window come to rest before the picture.
    pkWindow->SetPage(2);
    kTest.Settle();
}
WINDOW_SCREEN_STATES(RvUI_Window_DevilBook, {{"Detail", &ShowDevilBookDetail}});

class DevilBookWindow : public WindowTest
{
protected:
    // Resources and the window class are registered only while the fixture hasn't started; a later
    // call just opens the window. The cast gives null for a control of another type, which the
    // tests assert against.
    RvUI_Window_DevilBook* OpenBook()
    {
        if (!Started()) {
            PrepareDevilBook(*this);
            RegisterListedWindow("RvUI_Window_DevilBook");
        }
        return KvUI_Cast<RvUI_Window_DevilBook>(KvUI_GFCManager::GetCtrl(Open(RvUI_Window_DevilBook::WINDOW_ID)));
    }
    static std::string Text(const KvUI_LabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
    // Reads a colour property as set on the control. A missing property gives 0, which can't pass
    // for an expected colour, since those all have full alpha.
    static uint32_t Color(GCtrl* pkControl, uint16_t usProperty)
    {
        const GPropertyValue* pkValue = pkControl->Properties().Find(usProperty);
        return pkValue ? static_cast<uint32_t>(pkValue->number) : 0;
    }
};

TEST_F(DevilBookWindow, RowsShowTheListAndScroll)
{
    RvUI_Window_DevilBook* pkWindow = OpenBook();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), 800);
    EXPECT_EQ(pkWindow->GetHeight(), 600);
    std::list<DevilBookRow> kRows = SampleRows(4);
    // Three of the four rows are owned (0, 1 and 3). 3 of 140 is 2.1 percent, passed in as a whole
    // 2.
    pkWindow->SetList(kRows, 2, 3, 140);
    // The window takes the rows out of the caller's list, so the list has to be built again before
    // the next SetList.
    EXPECT_TRUE(kRows.empty());
    Frame();
    EXPECT_EQ(Text(pkWindow->GetCounter(0)), "達成率 2%");
    EXPECT_EQ(Text(pkWindow->GetCounter(1)), "3 / 140 体");
    // Four rows: the other six hidden, no room to scroll.
    for (int i = 0; i < RvUI_Window_DevilBook::ROWS; ++i)
        EXPECT_EQ(pkWindow->GetRowButton(i)->IsVisible(), i < 4) << i;
    // The range ends at the number of rows that don't fit, and never below 0: four rows on ten
    // lines leave nothing to scroll.
    EXPECT_EQ(pkWindow->GetScrollBar()->GetRange().last, 0);
    EXPECT_EQ(Text(pkWindow->GetRowLabel(0, 2)), "ピクシー0");
    // Column 3 is the level, 3 + 1 = 4 for row 1, padded to two characters. Column 2 is the name.
    EXPECT_EQ(Text(pkWindow->GetRowLabel(1, 3)), " 4");
    // The frame's tint follows the class: green for class 1 here, red for class 2 in the detail
    // test. An unowned row gets plain white.
    EXPECT_EQ(Color(pkWindow->GetRowFrame(1), GFC_Control_Image_Color_Bitmap_Default), 0xFF00FF00u);
    // An unowned row: the stand-in picture and the placeholder texts.
    EXPECT_EQ(Text(pkWindow->GetRowLabel(2, 0)), "？？？");
    EXPECT_EQ(Text(pkWindow->GetRowLabel(2, 2)), "？？？？");
    EXPECT_EQ(Text(pkWindow->GetRowLabel(2, 3)), "--");
    EXPECT_EQ(Color(pkWindow->GetRowFrame(2), GFC_Control_Image_Color_Bitmap_Default), 0xFFFFFFFFu);

    kRows = SampleRows(14);
    pkWindow->SetList(kRows, 7, 10, 140);
    // Fourteen rows less the ten visible ones leave positions 0 to 4.
    EXPECT_EQ(pkWindow->GetScrollBar()->GetRange().last, 4);
    pkWindow->GetScrollBar()->SetValue(3);
    // The rows are refilled explicitly after the position is set by code, so that row button 0
    // stands for list index 3 before it is clicked.
    pkWindow->RefreshRows();
    // Scrolled by three: the first visible row reports list index 3.
    TakeEvents();
    ASSERT_TRUE(Click(pkWindow->GetRowButton(0)));
    Settle();
    bool bThree = false;
    // A click may post several events, so it is enough that one of them carries the row kind with
    // index 3. That is the index in the list, not the button's place on screen.
    for (const UiEventRecord& kEvent : Events())
        bThree = bThree || (kEvent.kGCD.m_iMainIndex == 3 && kEvent.kGCD.m_iSubId == RvUI_Window_DevilBook::KIND_ROW);
    EXPECT_TRUE(bThree);
    EXPECT_EQ(pkWindow->GetRowButton(0)->GetState(), KvUI_ImgButtonCtrl::STATE_SELECTED);
    // A second click on the selected row presses the show button.
    TakeEvents();
    ASSERT_TRUE(Click(pkWindow->GetRowButton(0)));
    Settle();
    bool bShow = false;
    // The show button is index 1 of the list bar. Its event appears although the click went to the
    // row, because the row was already selected.
    for (const UiEventRecord& kEvent : Events())
        bShow =
            bShow || (kEvent.kGCD.m_iMainIndex == 1 && kEvent.kGCD.m_iSubId == RvUI_Window_DevilBook::KIND_LIST_BAR);
    EXPECT_TRUE(bShow);
}

TEST_F(DevilBookWindow, SortArrowsAndPagesFollowTheCalls)
{
    RvUI_Window_DevilBook* pkWindow = OpenBook();
    ASSERT_NE(pkWindow, nullptr);
    const uint8_t aucFlags[5] = {1, 0, 1, 0, 1};
    // The first argument names the active column, which moves the origin down one look (y -13).
    // Each flag picks the half of the strip: 1 gives x -41 and 0 gives x 0.
    pkWindow->ShowSortButtons(3, aucFlags);
    const int aiX[5] = {-41, 0, -41, 0, -41};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pkWindow->GetSortButton(i)->GetImageOrigin().x, aiX[i]) << i;
        EXPECT_EQ(pkWindow->GetSortButton(i)->GetImageOrigin().y, i == 3 ? -13 : 0) << i;
        // (The origin picks one look of the 82 x 39 strip, which is drawn at its own size, not squeezed into the
        // 41 x 13 button.)
        EXPECT_EQ(pkWindow->GetSortButton(i)->GetImageFlags() & GFC_CF_IMAGE_SCALE, 0u) << i;
    }
    struct Case
    {
        int32_t iPage;
        bool bList, bDescription, bData, bMotion;
    };
    // The list page comes last on purpose: the checks after the loop read what it resets, and they
    // need a detail page to have been shown before.
    const Case akCases[] = {{2, false, false, true, false},
                            {1, false, true, false, false},
                            {3, false, false, false, true},
                            {0, true, false, false, false}};
    for (const Case& k : akCases) {
        pkWindow->SetPage(k.iPage);
        EXPECT_EQ(Find("DevilBook/List")->IsVisible(), k.bList) << k.iPage;
        // The stage is shared by the three detail pages, so it is visible exactly when the list is
        // not. Of the panels, just the one matching the page number shows.
        EXPECT_EQ(pkWindow->GetStage()->IsVisible(), !k.bList) << k.iPage;
        EXPECT_EQ(pkWindow->GetPanel(1)->IsVisible(), k.bDescription) << k.iPage;
        EXPECT_EQ(pkWindow->GetPanel(2)->IsVisible(), k.bData) << k.iPage;
        EXPECT_EQ(pkWindow->GetPanel(3)->IsVisible(), k.bMotion) << k.iPage;
    }
    // The list page resets the detail visuals: the data tab chosen, the first motion selected.
    EXPECT_EQ(pkWindow->GetSelectedTab(), 1);
    EXPECT_EQ(pkWindow->GetTabOverlay(1)->GetImageOrigin().y, -28);
    EXPECT_EQ(pkWindow->GetMotionButton(0)->GetState(), KvUI_ImgButtonCtrl::STATE_SELECTED);
    // A tab shows its page; a motion button becomes the selected one.
    pkWindow->SetPage(2);
    Frame();
    // Tabs count from 0 and detail pages from 1, so tab 2 opens page 3, the motion page. That page
    // must be showing before its motion button 8 can be clicked.
    ASSERT_TRUE(Click(pkWindow->GetTabButton(2)));
    Settle();
    EXPECT_EQ(pkWindow->GetPage(), 3);
    EXPECT_EQ(pkWindow->GetSelectedTab(), 2);
    ASSERT_TRUE(Click(pkWindow->GetMotionButton(8)));
    Settle();
    EXPECT_EQ(pkWindow->GetMotionButton(8)->GetState(), KvUI_ImgButtonCtrl::STATE_SELECTED);
    // The motion buttons act as one group: choosing button 8 has to release button 0, which the
    // list page had selected.
    EXPECT_EQ(pkWindow->GetMotionButton(0)->GetState(), KvUI_ImgButtonCtrl::STATE_NORMAL);
}

TEST_F(DevilBookWindow, TheDetailShowsTheHeaderFiguresSkillsAndResistanceColours)
{
    RvUI_Window_DevilBook* pkWindow = OpenBook();
    ASSERT_NE(pkWindow, nullptr);
    DevilBookHeader kHeader;
    kHeader.iconId = 60010;
    kHeader.lncClass = 2;
    // Fills the name up to the last byte, which stays the terminator and must already be 0 in a
    // fresh header. The 95 characters expected below mean a buffer of 96 bytes; changing its size
    // changes that string.
    std::memset(kHeader.name, 'A', sizeof(kHeader.name) - 1);
    kHeader.level = 57;
    pkWindow->SetHeader(kHeader);
    // A full name still shows the blanks, "Lv" and the level after it.
    EXPECT_EQ(Text(pkWindow->GetTitleLabel()), std::string(95, 'A') + "  Lv57");
    EXPECT_EQ(Color(pkWindow->GetTitleFrame(), GFC_Control_Image_Color_Bitmap_Default), 0xFFFF0000u);

    auto spDetail = std::make_unique<DevilBookDetail>();
    std::memset(spDetail.get(), 0, sizeof(DevilBookDetail));
    std::strcpy(spDetail->name, "ジャックフロスト");
    spDetail->lncClass = 2;
    spDetail->level = 12;
    spDetail->number = 77;
    spDetail->levelProduct = 144;
    std::strcpy(spDetail->typeText, "氷");
    for (int i = 0; i < 3; ++i) {
        spDetail->skills[i].iconId = 60010;
        std::strcpy(spDetail->skills[i].text, "ブフ");
    }
    // The values sit on both sides of each limit: 50 and -50 get a colour of their own, while 49
    // and -49 keep the neutral one. A limit moved by one would fail here.
    const int32_t aiValues[4] = {50, 49, -50, -49};
    const uint32_t auiColors[4] = {0xFFFF8080u, 0xFFDCFFFFu, 0xFF8080FFu, 0xFFDCFFFFu};
    for (int i = 0; i < 4; ++i) {
        spDetail->resistanceValues[i] = aiValues[i];
        std::strcpy(spDetail->resistanceTexts[i], "耐");
    }
    std::strcpy(spDetail->skillNames[0], "マハブフ");
    pkWindow->SetDetail(*spDetail);
    pkWindow->SetPage(2);
    Frame();
    EXPECT_EQ(Text(pkWindow->GetFigure(0)), "名前 ジャックフロスト");
    // Class 2 is turned into its text, the third of LAW, NEUTRAL and CHAOS.
    EXPECT_EQ(Text(pkWindow->GetFigure(1)), "CHAOS");
    EXPECT_EQ(Text(pkWindow->GetFigure(2)), "Lv 12");
    EXPECT_EQ(Text(pkWindow->GetFigure(4)), "No. 77");
    EXPECT_EQ(Text(pkWindow->GetFigure(5)), "値 144");
    EXPECT_EQ(Text(pkWindow->GetFigure(6)), "タイプ 氷");
    // No parameter was set, so the zeroed record shows as "0" and not as an empty text.
    EXPECT_EQ(Text(pkWindow->GetParameter(0)), "0");
    EXPECT_EQ(Text(pkWindow->GetFurtherSkill(0)), "マハブフ");
    // The skills beyond the three filled ones have icon id 0 from the zeroed record, and their
    // buttons must carry no picture.
    for (int i = 0; i < RvUI_Window_DevilBook::SKILLS; ++i)
        EXPECT_EQ(pkWindow->GetSkillButton(i)->GetBitmap() != nullptr, i < 3) << i;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Color(pkWindow->GetResistance(i), GFC_Control_Label_Color_Text_Default), auiColors[i]) << i;
    SaveScreen("RvUI_Window_DevilBook-detail");
}

} // namespace
} // namespace window_test
