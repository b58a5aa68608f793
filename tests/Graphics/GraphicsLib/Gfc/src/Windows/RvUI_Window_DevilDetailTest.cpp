// The devil detail window (window 371): the page switch and its bottom button, the settings' radio pairs, the
// profile boxes, the rows as the detail record fills them, and the skill page's icons, grid and scrolled list.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_DevilDetail.h"

#include <cstring>

namespace window_test {
namespace {

// Feeds the detail window fixed records, settings and skill lists, then compares its public
// controls with texts, widths and flags worked out by hand. The caption table is built once and
// registered with the pictures before the window opens, because row texts and button widths derive
// from it. Small builders make the entries and the sample record, which the screen sample and the
// tests share, so a changed value there must be followed in the expectations. The tests then call
// a setter, sometimes choose a page, and read the controls back.
const Texts& DevilDetailTexts()
{
    static const Texts s_kTexts = [] {
        Texts kTexts = {{40000, "スキル使用"}, {40001, "閉じる"},   {40002, "設定"},     {40100, "ステータス"},
                        {40101, "スキル"},     {40102, "行動"},     {40103, "解説"},     {40104, "%s"},
                        {40105, "ロウ"},       {40106, "ニュートラル"}, {40107, "カオス"}, {40126, "スキル"},
                        {40127, "種族"},       {40128, "成長"},     {40129, "忠誠"},     {40130, "習得済み"},
                        {40131, "習得中"},     {40132, "スキルをドラッグしてスロットに入れます"},
                        {40133, "攻撃"},       {40134, "防御"},     {40135, "回復"},     {40136, "補助"},
                        {40137, "追従"},       {40138, "行動設定"}, {40139, "自動行動"}, {40140, "ON"},
                        {40141, "OFF"},        {40142, "個別設定"}, {38128, "%d (%d)"},
                        {38129, "<color=#FFA0FF80>%d</color> (%d+%d)"},
                        {38130, "<color=#FFFF8080>%d</color> (%d-%d)"},     {38131, "0 (%d-%d)"}};
        const char* apcRows[18] = {"Lv", "種族", "属性", "HP", "MP", "EXP", "力", "知", "魔",
                                   "体", "速",   "運",   "攻", "防", "命",  "避", "魔攻", "魔防"};
        // The 18 row captions take ids 40108 to 40125, just filling the gap between 40107 and
        // 40126 in the table above. A nineteenth would collide with 40126.
        for (int i = 0; i < 18; ++i)
            kTexts.push_back({40108 + i, apcRows[i]});
        return kTexts;
    }();
    return s_kTexts;
}

void PrepareDevilDetail(WindowTest& kTest)
{
    kTest.GfcTexts(DevilDetailTexts());
    kTest.Image(62457, 296, 37, 0xFF182838u);
    kTest.Image(62436, 32, 32, 0xFF203040u);
    kTest.Image(62476, 109, 16, 0xFF59C1AFu);
    kTest.Image(62031, 370, 19, 0xFF203A50u);
    kTest.Image(62028, 120, 9, 0xFF404040u);
    kTest.Image(62336, 366, 21, 0xFF2E5070u);
    kTest.Image(62337, 362, 59, 0xFF1A2A3Au);
    kTest.Image(60001, 32, 32, 0xFFC08040u);
    kTest.Image(60002, 32, 32, 0xFF40A0C0u);
}

// Builds one skill entry. An image id of -1 stands for an entry without picture, and the help text
// carries the id, for example "スキル 60001".
DevilSkillEntry SkillEntry(int32_t iImage, uint8_t ucUsable, int32_t iPercent)
{
    DevilSkillEntry kEntry;
    kEntry.imageId = iImage;
    kEntry.usable = ucUsable;
    kEntry.percent = iPercent;
    std::snprintf(kEntry.helpText, sizeof(kEntry.helpText), "スキル %d", iImage);
    return kEntry;
}

// The sample record whose values the row test expects as text. The choice 1 picks the middle of
// three names, and 500 of 2000 gives 25 percent.
DevilDetailView DevilSampleView()
{
    DevilDetailView kView;
    kView.number = 24;
    std::strcpy(kView.text0, "妖精:ピクシー");
    kView.choice = 1;
    kView.pair1Max = 120;
    kView.pair1Value = 95;
    kView.pair2Max = 80;
    kView.pair2Value = 30;
    kView.progressMax = 2000;
    kView.progressValue = 500;
    // Each pair is a base value and its change. The first six pairs go to statsA (rows 6 to 11),
    // the last six to statsB. They include zero, positive and negative changes, and {4, -6}, whose
    // sum falls below zero.
    const int32_t aiStats[12][2] = {{12, 0}, {8, 3}, {20, -5}, {15, 0}, {9, 2}, {4, -6},
                                    {30, 10}, {25, 0}, {18, 0}, {22, -4}, {11, 0}, {14, 6}};
    for (int i = 0; i < 6; ++i) {
        kView.statsA[i][0] = aiStats[i][0];
        kView.statsA[i][1] = aiStats[i][1];
        kView.statsB[i][0] = aiStats[6 + i][0];
        kView.statsB[i][1] = aiStats[6 + i][1];
    }
    std::strcpy(kView.textA, "魔法型");
    std::strcpy(kView.textB, "早熟");
    kView.extra = 7;
    return kView;
}

void FillDevilDetail(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_DevilDetail>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    pkWindow->SetDevilName("ピクシー");
    pkWindow->SetDetail(DevilSampleView());
    // One usable and one unusable slot, so the screen sample shows both looks.
    pkWindow->SetStatusSkillSlot(0, SkillEntry(60001, 1, 100));
    pkWindow->SetStatusSkillSlot(1, SkillEntry(60002, 0, 100));
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_DevilDetail, &PrepareDevilDetail, &FillDevilDetail);

class DevilDetailWindow : public WindowTest
{
protected:
    // Opens the window and runs one frame, so the tests start from a window that has been through
    // a frame. The result is null when the control isn't of the expected type.
    RvUI_Window_DevilDetail* OpenDetail()
    {
        PrepareDevilDetail(*this);
        RegisterListedWindow("RvUI_Window_DevilDetail");
        m_iHandle = Open(RvUI_Window_DevilDetail::WINDOW_ID);
        Frame();
        return KvUI_Cast<RvUI_Window_DevilDetail>(KvUI_GFCManager::GetCtrl(m_iHandle));
    }
    static std::string Text(const GLabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
    int32_t m_iHandle = 0;
};

TEST_F(DevilDetailWindow, SelectingAPageSwitchesThePagesAndTheFirstButton)
{
    RvUI_Window_DevilDetail* pkWindow = OpenDetail();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), 370);
    EXPECT_EQ(pkWindow->GetHeight(), 522);
    struct Case
    {
        int32_t iPage;
        bool bButtonShown;
        const char* pcCaption;
        int iWidth;
    };
    // The caption's columns x 7 + 14.
    const Case akCases[] = {
        {3, false, nullptr, 0}, {2, true, "設定", 4 * 7 + 14}, {0, true, "スキル使用", 10 * 7 + 14},
        {1, true, "スキル使用", 10 * 7 + 14}};
    // Page 3 has no first button, so its caption and width aren't compared. Going on to page 2
    // then shows that the button comes back, 42 pixels wide, and it grows to 84 for the longer
    // caption.
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.iPage);
        pkWindow->SelectPage(k.iPage);
        Frame();
        EXPECT_EQ(pkWindow->GetSelectedPage(), k.iPage);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pkWindow->GetPage(i)->IsVisible(), i == k.iPage) << i;
        KvUI_ButtonCtrl* pkButton = pkWindow->bottomButtons[0];
        EXPECT_EQ(pkButton->IsVisible(), k.bButtonShown);
        if (k.pcCaption) {
            EXPECT_EQ(pkButton->GetText().ToUtf8(), k.pcCaption);
            EXPECT_EQ(pkButton->GetWidth(), k.iWidth);
        }
        // Both buttons tell the page they were pressed on.
        EXPECT_EQ(pkWindow->bottomButtons[1]->GetGCD().m_iReserved1, k.iPage);
    }
    // The second button keeps to the right edge with a margin of 3.
    const GCtrl* pkClose = pkWindow->bottomButtons[1];
    EXPECT_EQ(pkClose->GetRect().left + pkClose->GetWidth(), 370 - 3);
}

TEST_F(DevilDetailWindow, SettingsAreRadioPairsThatTheButtonsFollow)
{
    RvUI_Window_DevilDetail* pkWindow = OpenDetail();
    ASSERT_NE(pkWindow, nullptr);
    DevilSettingsView kView;
    const int32_t aiValues[6] = {1, 0, 1, 1, 0, 0};
    // The copy relies on the view's values being 32-bit integers with room for at least these six.
    std::memcpy(kView.values, aiValues, sizeof(aiValues));
    pkWindow->SetSettings(kView);
    // Each setting owns two neighbouring radios: 2 * i is toggled for value 0 and 2 * i + 1 for
    // value 1. Setting 3 with value 1 thus toggles radio 7 and releases radio 6.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(pkWindow->radios[2 * i]->IsToggled(), aiValues[i] == 0) << i;
        EXPECT_EQ(pkWindow->radios[2 * i + 1]->IsToggled(), aiValues[i] == 1) << i;
    }
    // A click on the other radio of a pair changes the pair's value.
    pkWindow->SelectPage(2);
    Frame();
    ASSERT_TRUE(Click("DevilDetail/SettingsPage/Setting1Off"));
    EXPECT_EQ(pkWindow->GetSettings().values[2], 1);
    // The On radio stands for 0 and the Off radio for 1, so this click takes the first value from
    // 1 to 0.
    ASSERT_TRUE(Click("DevilDetail/SettingsPage/MasterOn"));
    const DevilSettingsView kRead = pkWindow->GetSettings();
    // Only the first value differs from the settings passed in, which shows that a click leaves
    // the other pairs alone.
    const int32_t aiAfter[6] = {0, 0, 1, 1, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(kRead.values[i], aiAfter[i]) << i;
    // Disabled: every radio and the first button; the second button alone comes back.
    pkWindow->EnableSettings(false);
    for (const KvUI_RadioButtonCtrl* pkRadio : pkWindow->radios)
        EXPECT_FALSE(pkRadio->IsEnabled());
    EXPECT_FALSE(pkWindow->bottomButtons[0]->IsEnabled());
    pkWindow->EnableButton(1, true);
    EXPECT_TRUE(pkWindow->bottomButtons[1]->IsEnabled());
    EXPECT_FALSE(pkWindow->bottomButtons[0]->IsEnabled());
    pkWindow->EnableButton(2, false); // no third button
    EXPECT_TRUE(pkWindow->bottomButtons[1]->IsEnabled());
    SaveScreen("RvUI_Window_DevilDetail-settings");
}

TEST_F(DevilDetailWindow, ProfileBoxesShowTheTextsGivenAndHideTheRest)
{
    RvUI_Window_DevilDetail* pkWindow = OpenDetail();
    ASSERT_NE(pkWindow, nullptr);
    // The boxes start out visible and empty. It is the first SetProfileTexts call that hides those
    // without a text, so this has to be checked before the loop.
    for (const auto& kBox : pkWindow->boxes) {
        EXPECT_TRUE(kBox.box->IsVisible()) << "four empty boxes before the first texts";
        EXPECT_EQ(Text(kBox.headingLabel), "");
    }
    struct Case
    {
        int iCount;
        int iShown;
    };
    // More than four: the boxes hold the first four.
    for (const Case& k : {Case{2, 2}, Case{0, 0}, Case{5, 4}}) {
        SCOPED_TRACE(k.iCount);
        DevilProfileTextList kList;
        for (int i = 0; i < k.iCount; ++i) {
            DevilProfileText kText;
            std::snprintf(kText.name, sizeof(kText.name), "スキル%d", i);
            std::snprintf(kText.description, sizeof(kText.description), "説明 %d", i);
            kList.push_back(kText);
        }
        pkWindow->SetProfileTexts(kList);
        // The counts run 2, 0, 5 on the same window, so boxes hidden by one list must reappear
        // with the next longer one.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(pkWindow->boxes[i].box->IsVisible(), i < k.iShown) << i;
            if (i < k.iShown) {
                EXPECT_EQ(Text(pkWindow->boxes[i].headingLabel), "スキル" + std::to_string(i));
                EXPECT_EQ(Text(pkWindow->boxes[i].bodyLabel), "説明 " + std::to_string(i));
            }
        }
    }
}

TEST_F(DevilDetailWindow, TheRecordFillsTheRows)
{
    RvUI_Window_DevilDetail* pkWindow = OpenDetail();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetDetail(DevilSampleView());
    struct Case
    {
        int iRow;
        const char* pcText;
    };
    // Numbers are padded: three places for the number, four for each side of a pair and six for
    // the percentage. Row 7 is 8 + 3 = 11, and row 11 stops at 0 because 4 - 6 is negative. The
    // changed values are formatted with colour tags, which GetRowText leaves out.
    const Case akCases[] = {{0, " 24"},         {1, " 妖精:ピクシー"}, {2, "ニュートラル"}, {3, "  95 /  120"},
                            {4, "  30 /   80"}, {5, " 25.00%"},      {6, "12 (12)"},      {7, "11 (8+3)"},
                            {11, "0 (4-6)"},    {18, "魔法型"},      {19, "早熟"},        {20, "7"}};
    for (const Case& k : akCases)
        EXPECT_EQ(pkWindow->GetRowText(k.iRow), k.pcText) << k.iRow;
    EXPECT_EQ(pkWindow->rows[5].bar->GetWidth(), 30) << "a quarter of 120";
    // A choice out of range and no divisor: an empty text, and 0 with an empty bar.
    DevilDetailView kOdd = DevilSampleView();
    // There are three names, for the choices 0 to 2, so 3 is the first one out of range.
    kOdd.choice = 3;
    // A maximum of 0 would mean dividing by zero, so the window has to treat it as no progress.
    kOdd.progressMax = 0;
    pkWindow->SetDetail(kOdd);
    EXPECT_EQ(pkWindow->GetRowText(2), "");
    EXPECT_EQ(pkWindow->GetRowText(5), "  0.00%");
    EXPECT_EQ(pkWindow->rows[5].bar->GetWidth(), 0);
}

TEST_F(DevilDetailWindow, TheSkillListScrollsTwoEntriesALine)
{
    RvUI_Window_DevilDetail* pkWindow = OpenDetail();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        int iCount;
        int32_t iMaximum;
    };
    // Four lines of two entries are visible, so the last position is the number of lines, rounded
    // up, less 4: 9 entries make 5 lines and give 1, 11 make 6 and give 2.
    for (const Case& k : {Case{8, 0}, Case{9, 1}, Case{10, 1}, Case{11, 2}, Case{12, 2}}) {
        SCOPED_TRACE(k.iCount);
        pkWindow->SetSkillList(DevilSkillEntryList(static_cast<size_t>(k.iCount), SkillEntry(60001, 1, 50)));
        EXPECT_EQ(pkWindow->scrollBar->GetRange().last, k.iMaximum);
    }
    // A list of the same length keeps the position, and its rows follow it.
    pkWindow->scrollBar->SetValue(1);
    // Twelve entries, the same length as the last case of the loop above. With another length the
    // kept position wouldn't be what is tested.
    DevilSkillEntryList kList(12, SkillEntry(60001, 1, 40));
    // At position 1 the list starts at entry 1 * 2 = 2, so this one lands in row 0, the next in
    // row 1 and entry 4 in row 2.
    kList[2] = SkillEntry(60002, 1, 100);
    kList[3].imageId = -1;
    pkWindow->SetSkillList(kList);
    EXPECT_EQ(pkWindow->scrollBar->GetValue(), 1);
    const auto& kRow0 = pkWindow->listRows[0];
    EXPECT_TRUE(kRow0.button->IsVisible());
    EXPECT_EQ(kRow0.icon->GetGCD().m_iMainIndex, 2) << "entry 2 at position 1";
    // At 100 percent the word replaces the figure, the shade goes away and the bar takes its full
    // 118 pixels.
    EXPECT_EQ(Text(kRow0.percent), "Master");
    EXPECT_FALSE(kRow0.shade->IsVisible());
    EXPECT_EQ(kRow0.bar->GetWidth(), 118);
    EXPECT_TRUE(kRow0.icon->IsClickEnable()) << "mastered: clicks follow usable";
    EXPECT_FALSE(pkWindow->listRows[1].button->IsVisible()) << "an entry without picture";
    const auto& kRow2 = pkWindow->listRows[2];
    EXPECT_EQ(Text(kRow2.percent), " 40%");
    EXPECT_TRUE(kRow2.shade->IsVisible());
    // 40 percent of 118 is 47.2, cut to whole pixels.
    EXPECT_EQ(kRow2.bar->GetWidth(), 47);
    EXPECT_FALSE(kRow2.icon->IsClickEnable()) << "below 100: neither clicked nor dragged";
    EXPECT_FALSE(kRow2.icon->IsDragEnable());
}

TEST_F(DevilDetailWindow, SlotAndGridIconsFollowTheirEntries)
{
    RvUI_Window_DevilDetail* pkWindow = OpenDetail();
    ASSERT_NE(pkWindow, nullptr);
    // Fewer than eight slots: the rest are emptied.
    pkWindow->SetSkillSlots({SkillEntry(60001, 1, 0), SkillEntry(60002, 0, 0), SkillEntry(-1, 1, 0)});
    // Slots, unlike list rows, don't look at the percentage: this entry is at 0 and still takes
    // clicks, because it is usable.
    EXPECT_TRUE(pkWindow->slotIcons[0]->IsClickEnable());
    EXPECT_FALSE(pkWindow->slotIcons[1]->IsClickEnable()) << "not usable: no click";
    EXPECT_TRUE(pkWindow->slotIcons[1]->IsDragEnable()) << "but still dragged";
    EXPECT_FALSE(pkWindow->slotIcons[2]->IsDragEnable()) << "no picture: empty, not draggable";
    EXPECT_FALSE(pkWindow->slotIcons[7]->IsDragEnable());
    EXPECT_EQ(pkWindow->slotIcons[0]->GetLayerSet().GetLayerColor(0, 0), 0xCC408E80u);
    // An entry without picture hides its grid icon, and so does a position past the end of the
    // entries. Picture 61005 isn't among those registered, yet its icon is shown, since visibility
    // goes by the entry's id.
    pkWindow->SetSkillGrid({SkillEntry(60001, 1, 0), SkillEntry(-1, 1, 0), SkillEntry(61005, 1, 0)});
    EXPECT_TRUE(pkWindow->gridIcons[0]->IsVisible());
    EXPECT_FALSE(pkWindow->gridIcons[1]->IsVisible());
    EXPECT_TRUE(pkWindow->gridIcons[2]->IsVisible());
    // The layer colour depends on the image id: 61005 gets another one than 60001 did in the slot
    // above.
    EXPECT_EQ(pkWindow->gridIcons[2]->GetLayerSet().GetLayerColor(0, 0), 0xCC2D71A0u);
    EXPECT_FALSE(pkWindow->gridIcons[3]->IsVisible());
    // The icons' addresses: sub-id 0 slots, 1 grid, 2 list; -1 the slots of page 0.
    EXPECT_EQ(pkWindow->slotIcons[5]->GetGCD().m_iSubId, 0);
    EXPECT_EQ(pkWindow->gridIcons[9]->GetGCD().m_iSubId, 1);
    // The main index is the icon's place within its own group, so the sub-id is needed to tell
    // grid icon 9 from a list entry with the same number.
    EXPECT_EQ(pkWindow->gridIcons[9]->GetGCD().m_iMainIndex, 9);
    EXPECT_EQ(pkWindow->listRows[3].icon->GetGCD().m_iSubId, 2);
    EXPECT_EQ(pkWindow->statusIcons[6]->GetGCD().m_iSubId, -1);
    EXPECT_EQ(pkWindow->statusIcons[6]->GetGCD().m_iMainIndex, 6);
    // The skill page is chosen before the picture is taken. The five full entries fill three lines
    // of the list, the last one half, with no room to scroll.
    pkWindow->SelectPage(1);
    pkWindow->SetSkillList(DevilSkillEntryList(5, SkillEntry(60002, 1, 100)));
    Frame();
    SaveScreen("RvUI_Window_DevilDetail-skills");
}

} // namespace
} // namespace window_test
