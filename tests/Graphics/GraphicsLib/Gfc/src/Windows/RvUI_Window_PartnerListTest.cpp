// The partner list window in its two modes (201: the partner list, 66: the devil bank list): its rows and their
// parts, the header texts, the buttons of each mode, the control addresses the tasks write through, and a row
// disabled and enabled again.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PartnerList.h"

namespace window_test {
namespace {

// Holds the captions for both modes, since the fixture opens either window id after the same
// preparation. The pictures 60001 and 60002 are the icons that the screen sample puts into its
// rows.
void PreparePartnerList(WindowTest& kTest)
{
    kTest.GfcTexts({{54000, "詳細"},
                    {54001, "召喚"},
                    {54002, "解放"},
                    {54003, "閉じる"},
                    {54004, "大事な物"},
                    {54005, "悪魔全書"},
                    {54006, "預ける"},
                    {54100, "仲魔リスト"},
                    {54101, "仲魔をドラッグして並べ替えられます"}});
    kTest.BitmapFontImages();
    kTest.Image(62031, 370, 19, 0xFF203A50u);
    kTest.Image(62036, 9, 14, 0xFFD0A040u);
    kTest.Image(62488, 16, 16, 0xFF406080u);
    kTest.Image(60001, 32, 32, 0xFFB05030u);
    kTest.Image(60002, 32, 32, 0xFF3070B0u);
}

// Plays the part of the task that fills the list: it adds six rows, gives three of them a partner
// and leaves three as empty places, then writes the header texts. Without a window or its table
// there is nothing to fill.
void FillPartnerList(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_PartnerList>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow || !pkWindow->GetTable())
        return;
    // The table opens without rows, so they have to be inserted before GetRow can return any.
    for (int i = 0; i < 6; ++i)
        pkWindow->GetTable()->InsertItem(-1, 1, true, true);
    const char16_t* apcNames[3] = {u"ピクシー", u"ジャックフロスト", u"ケルベロス"};
    const char16_t* apcLevels[3] = {u"Lv 8", u"Lv12", u"Lv45"};
    const char16_t* apcCosts[3] = {u"   3", u"  12", u" 150"};
    const float afHp[3][2] = {{52, 60}, {80, 120}, {400, 400}};
    for (int i = 0; i < 6; ++i) {
        RvUI_PartnerListCellCtrl* pkRow = pkWindow->GetRow(i);
        if (!pkRow)
            continue;
        // Rows 3 to 5 are empty places. The branch must leave the loop body here, because the
        // name, level, cost and HP arrays have three entries and i would run past their end.
        if (i >= 3) {
            pkRow->GetLevelLabel()->SetText(u"Lv  ");
            pkRow->GetCostLabel()->SetText(u"-1");
            pkRow->GetNameLabel()->SetText(u"NO DATA");
            for (KvUI_LabelCtrl* pkLabel : {pkRow->GetLevelLabel(), pkRow->GetCostLabel(), pkRow->GetNameLabel()})
                pkLabel->SetTextColor(0xFF808080u);
            continue;
        }
        // Rows 0, 1 and 2 get the pictures 60001, 60002 and 60001. The lookup hands over a
        // reference of its own, which is released once the picture has been given to the icon's
        // layer; a missing picture leaves the layer alone.
        if (GBitmap* pkImage = KvUI_GFCManager::GetImageFromPaletteById(60001 + (i % 2))) {
            pkRow->GetIcon()->SetLayerBitmap(1, pkImage);
            pkImage->Release();
        }
        pkRow->GetLevelLabel()->SetText(apcLevels[i]);
        pkRow->GetCostLabel()->SetText(apcCosts[i]);
        pkRow->GetNameLabel()->SetText(apcNames[i]);
        // Three looks for the level: row 0 in one highlight colour, row 2 in red and row 1 in the
        // normal colour.
        const uint32_t uiColor = i == 0 ? 0xFFFFFFB6u : i == 2 ? 0xFFFF4040u : 0xFFDCFFFFu;
        pkRow->GetLevelLabel()->SetTextColor(uiColor);
        // The name has its own choice, so the red of row 2 stays with the level and its name keeps
        // the normal colour.
        pkRow->GetNameLabel()->SetTextColor(i == 0 ? 0xFFFFFFB6u : 0xFFDCFFFFu);
        // The maximum goes in before the value, so the new value is not set against the previous
        // maximum.
        pkRow->GetHpGauge()->SetMaxValue(afHp[i][1]);
        pkRow->GetHpGauge()->SetValue(afHp[i][0]);
        pkRow->GetMpGauge()->SetMaxValue(40);
        // 10, 20 and 30 of 40 show the gauge at a quarter, a half and three quarters.
        pkRow->GetMpGauge()->SetValue(10.0f * static_cast<float>(i + 1));
    }
    // Three places taken out of six, in line with the rows filled above.
    pkWindow->GetCountText()->SetText(u"03/06");
    if (KvUI_PropertyCtrl* pkProperty = pkWindow->GetProperty(0))
        pkProperty->GetValueText()->SetText(u"12,345");
    if (KvUI_PropertyCtrl* pkProperty = pkWindow->GetProperty(1))
        pkProperty->GetValueText()->SetText(u"48");
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_PartnerList, &PreparePartnerList, &FillPartnerList);

class PartnerListWindow : public WindowTest
{
protected:
    // The window id decides the mode, and one registration of the class serves both ids. A frame
    // runs before the window is returned, so that positions can be measured; the handle is kept
    // because control addresses need it.
    RvUI_Window_PartnerList* OpenList(int32_t iWindowId)
    {
        PreparePartnerList(*this);
        RegisterListedWindow("RvUI_Window_PartnerList");
        m_iHandle = Open(iWindowId);
        Frame();
        return KvUI_Cast<RvUI_Window_PartnerList>(KvUI_GFCManager::GetCtrl(m_iHandle));
    }
    // Position from the window's corner. Subtracting two screen origins makes it independent of
    // the controls in between, such as the table around a row.
    static GPoint At(const GCtrl* pkControl, const GCtrl* pkWindow)
    {
        const GPoint kAt = pkControl->GetScreenOrigin();
        const GPoint kOrigin = pkWindow->GetScreenOrigin();
        return {kAt.x - kOrigin.x, kAt.y - kOrigin.y};
    }
    int32_t m_iHandle = 0;
};

// Follows the rows from an empty table to three cells, and checks size, place and address of each.
// The header's counters and count text are checked against the same window corner.
TEST_F(PartnerListWindow, RowsAreTheTablesCellsOfThirtySevenPixels)
{
    RvUI_Window_PartnerList* pkWindow = OpenList(RV_WINDOW_PARTNER_LIST_0);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetMode(), 0);
    EXPECT_EQ(pkWindow->GetWidth(), 370);
    EXPECT_EQ(pkWindow->GetHeight(), 522);
    ASSERT_NE(pkWindow->GetTable(), nullptr);
    EXPECT_EQ(At(pkWindow->GetTable(), pkWindow).y, 89);
    // The window itself adds no rows; whoever fills the list has to insert them first.
    EXPECT_EQ(pkWindow->GetTable()->GetItemCount(1), 0) << "the task sizes the table";
    for (int i = 0; i < 3; ++i)
        pkWindow->GetTable()->InsertItem(-1, 1, true, true);
    // The new rows go through a frame before their positions are read.
    Frame();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        RvUI_PartnerListCellCtrl* pkRow = pkWindow->GetRow(i);
        ASSERT_NE(pkRow, nullptr);
        EXPECT_EQ(pkRow->GetHeight(), 37);
        // The first row starts at the table's top edge, so the three are at 89, 126 and 163.
        EXPECT_EQ(At(pkRow, pkWindow).y, 89 + 37 * i);
        EXPECT_EQ(pkRow->GetGCD().m_iKind, 5);
        // The row number is the main index of the address, which lets an event or a write find its
        // row again.
        EXPECT_EQ(pkRow->GetGCD().m_iMainIndex, i);
        EXPECT_EQ(pkRow->GetNameLabel()->GetGCD().m_iPartIndex, 6);
        EXPECT_EQ(pkRow->GetMpGauge()->GetBarColor(), 0xFF00A0BDu);
    }
    EXPECT_EQ(At(pkWindow->GetCountText(), pkWindow).x, 8);
    EXPECT_EQ(At(pkWindow->GetCountText(), pkWindow).y, 66);
    EXPECT_EQ(At(pkWindow->GetProperty(0), pkWindow).y, 45);
    EXPECT_EQ(At(pkWindow->GetProperty(1), pkWindow).y, 61);
}

// Opens the window once per mode. Each button is fetched by index and by address, and both ways
// must lead to the same control.
TEST_F(PartnerListWindow, ButtonsOfEachMode)
{
    struct Case
    {
        int32_t iWindowId;
        std::vector<std::u16string> kCaptions;
        bool bGroup;
    };
    // 201: four plain buttons (details, summon, release, close); 66: the group of details, deposit, release.
    const Case akCases[] = {{201, {u"詳細", u"召喚", u"解放", u"閉じる"}, false},
                            {66, {u"詳細", u"預ける", u"解放"}, true}};
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.iWindowId);
        // The first case finds nothing running. Before the second, the UI of the first must be
        // stopped, since OpenList prepares and registers everything again.
        if (Started())
            StopUi();
        RvUI_Window_PartnerList* pkWindow = OpenList(k.iWindowId);
        ASSERT_NE(pkWindow, nullptr);
        // The button group exists in one of the modes only, so its presence tells them apart.
        EXPECT_EQ(pkWindow->GetButtonGroup() != nullptr, k.bGroup);
        for (size_t i = 0; i < k.kCaptions.size(); ++i) {
            KvUI_ButtonCtrl* pkButton = pkWindow->GetButton(static_cast<int32_t>(i));
            ASSERT_NE(pkButton, nullptr) << i;
            EXPECT_EQ(pkButton->GetText().Units(), k.kCaptions[i]);
            EXPECT_EQ(pkWindow->GetControlByGCD(GCD(m_iHandle, 8, 0, static_cast<int32_t>(i))), pkButton);
            // The lowest 19 pixels of the 522 are the button bar, so no button may start above
            // 503.
            EXPECT_GE(At(pkButton, pkWindow).y, 522 - 19);
            // The width rule is checked for plain buttons: "詳細" has 4 columns and gives (4 + 2) *
            // 7 = 42 pixels. Buttons in the group are left out of it.
            if (!k.bGroup) {
                // (columns of the caption + 2) x 7.
                EXPECT_EQ(pkButton->GetWidth(), (CountDisplayColumns(k.kCaptions[i].c_str()) + 2) * 7);
            }
        }
        // One index past the last caption, 4 for window 201 and 3 for 66, must give null. This
        // also catches a surplus button.
        EXPECT_EQ(pkWindow->GetButton(static_cast<int32_t>(k.kCaptions.size())), nullptr);
    }
}

// Resolves addresses to controls and separates two kinds of failure: a row that does not exist
// leaves a log line, while an unknown part or an absent group returns null silently.
TEST_F(PartnerListWindow, ControlAddresses)
{
    RvUI_Window_PartnerList* pkWindow = OpenList(RV_WINDOW_PARTNER_LIST_0);
    ASSERT_NE(pkWindow, nullptr);
    // Two rows make index 1 the last valid one, so index 2 in the table below is the first that
    // must fail.
    for (int i = 0; i < 2; ++i)
        pkWindow->GetTable()->InsertItem(-1, 1, true, true);
    RvUI_PartnerListCellCtrl* pkRow1 = pkWindow->GetRow(1);
    ASSERT_NE(pkRow1, nullptr);
    struct Case
    {
        GCD kGCD;
        const GCtrl* pkExpected;
        bool bLogged;
        const char* pcWhy;
    };
    const int32_t h = m_iHandle;
    // In these addresses the second argument is the kind, the fourth the row and the sixth the
    // part. A row address without a part means the row itself; with part 0 it leads to the icon
    // within that row.
    const std::vector<Case> kCases = {
        {GCD(h, 4), pkWindow->GetTable(), false, "the table"},
        {GCD(h, 5, 0, 1), pkRow1, false, "a row with part -1"},
        {GCD(h, 5, 0, 1, -1, 0), pkRow1->GetIcon(), false, "part 0: the icon"},
        {GCD(h, 5, 0, 1, -1, 1), pkRow1->GetLevelLabel(), false, "part 1: the level"},
        {GCD(h, 5, 0, 1, -1, 3), pkRow1->GetCostLabel(), false, "part 3: the cost"},
        {GCD(h, 5, 0, 1, -1, 4), pkRow1->GetHpGauge(), false, "part 4: HP"},
        {GCD(h, 5, 0, 1, -1, 5), pkRow1->GetMpGauge(), false, "part 5: MP"},
        {GCD(h, 5, 0, 1, -1, 7), nullptr, false, "no part 7"},
        {GCD(h, 5, 0, 2), nullptr, true, "a row beyond the table's rows"},
        {GCD(h, 5, 0, -1), nullptr, true, "no row before the first"},
        {GCD(h, 7), nullptr, false, "no group in mode 0"},
        {GCD(h, 9, 0), pkWindow->GetCountText(), false, "the count text"},
        {GCD(h, 9, 1), pkWindow->GetProperty(0)->GetValueText(), false, "the first counter"},
        {GCD(h, 9, 2), pkWindow->GetProperty(1)->GetValueText(), false, "the second counter"},
        {GCD(h, 14, 0), pkWindow->GetProperty(0)->GetIcon(), false, "the first colour part"},
        {GCD(h, 14, 1), pkWindow->GetProperty(1)->GetIcon(), false, "the second colour part"},
    };
    for (const Case& k : kCases) {
        // The count is taken before the lookup, so a line logged by an earlier case is not
        // mistaken for one from this address.
        const size_t stLines = LogLines().size();
        EXPECT_EQ(pkWindow->GetControlByGCD(k.kGCD), k.pkExpected) << k.pcWhy;
        const bool bLogged = LogLines().size() > stLines;
        EXPECT_EQ(bLogged, k.bLogged) << k.pcWhy;
        if (bLogged) {
            // The message is read just for the cases that logged, because otherwise the last line
            // would belong to something else.
            EXPECT_NE(LastLogLine().find("FindGroupedCtrl Error!"), std::string::npos) << k.pcWhy;
            EXPECT_NE(LastLogLine().find("275"), std::string::npos) << k.pcWhy;
        }
    }
}

// Disabling hides parts 1 to 6 and resets the icon's base colour; enabling brings the parts back
// but not the colour. The icon, part 0, is outside both loops and is followed by its colour
// instead.
TEST_F(PartnerListWindow, ADisabledRowHidesItsPartsUntilEnabled)
{
    RvUI_Window_PartnerList* pkWindow = OpenList(RV_WINDOW_PARTNER_LIST_0);
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->GetTable()->InsertItem(-1, 1, true, true);
    RvUI_PartnerListCellCtrl* pkRow = pkWindow->GetRow(0);
    ASSERT_NE(pkRow, nullptr);
    // A colour unlike the empty look, so that the reset by SetEnabled(false) can be seen.
    pkRow->GetIcon()->SetBaseColor(0xFF112233u);
    pkRow->SetEnabled(false);
    for (int i = 1; i < 7; ++i)
        EXPECT_FALSE(pkRow->GetCellPart(i)->IsVisible()) << i;
    EXPECT_EQ(pkRow->GetIcon()->GetBaseColor(), 0x1A9EC0E3u);
    pkRow->SetEnabled(true);
    for (int i = 1; i < 7; ++i)
        EXPECT_TRUE(pkRow->GetCellPart(i)->IsVisible()) << i;
    EXPECT_EQ(pkRow->GetIcon()->GetBaseColor(), 0x1A9EC0E3u) << "the empty look stays until a new picture";
}

} // namespace
} // namespace window_test
