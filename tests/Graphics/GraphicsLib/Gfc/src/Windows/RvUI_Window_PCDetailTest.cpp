// The player character detail window (window 369): the rows as the detail record fills them (stat bars with
// their modifiers, the percentage row, choices out of range), the name and status-point captions, the equipment
// slots with and without a picture, and the controls' addresses as their events carry them.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_StringEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PCDetail.h"

#include <cstring>

namespace window_test {
namespace {

// Text table for the window: ids 38100 to 38120 are captions, 38121 to 38131 formats and choice
// words. The lambda fills it on the first call, and later calls return a reference to the same
// static table.
const Texts& PCDetailTexts()
{
    static const Texts s_kTexts = [] {
        // Four formats share the stat rows. By the expected texts, {12, 0} reads "12 (12)", {8, 3}
        // reads "11 (8+3)" and {20, -5} reads "15 (20-5)". 38131 has its total written in as 0 and
        // takes just the two operands, as in "0 (4-6)".
        Texts kTexts = {{38000, "閉じる"},
                        {38121, "%s の詳細"},
                        {38122, "男性"},
                        {38123, "女性"},
                        {38124, "ロウ"},
                        {38125, "ニュートラル"},
                        {38126, "カオス"},
                        {38127, "ステータスポイント %d"},
                        {38128, "%d (%d)"},
                        {38129, "<color=#FFA0FF80>%d</color> (%d+%d)"},
                        {38130, "<color=#FFFF8080>%d</color> (%d-%d)"},
                        {38131, "0 (%d-%d)"}};
        const char* apcRows[21] = {"Lv", "性別", "属性", "HP", "MP", "EXP",  "力",   "知",   "魔",   "体",    "速",
                                   "運", "攻",   "防",   "命", "避", "魔攻", "魔防", "装備", "称号", "ゾーン"};
        // The array position gives the id, so 21 entries end at 38120, right below the title
        // format 38121. One more entry would collide with it, and a moved entry would change its
        // id.
        for (int i = 0; i < 21; ++i)
            kTexts.push_back({38100 + i, apcRows[i]});
        return kTexts;
    }();
    return s_kTexts;
}

// Used by the screen sample and by the fixture, so both run on the same texts and pictures. It has
// to run before the window is opened.
void PreparePCDetail(WindowTest& kTest)
{
    kTest.GfcTexts(PCDetailTexts());
    kTest.Image(62475, 186, 112, 0xFF182838u);
    kTest.Image(62476, 109, 16, 0xFF59C1AFu);
    kTest.Image(62031, 370, 19, 0xFF203A50u);
    // The two equipment pictures. The slot views below name these ids, and a slot whose picture
    // cannot be loaded is emptied.
    kTest.Image(60001, 32, 32, 0xFFC08040u);
    kTest.Image(60002, 32, 32, 0xFF40A0C0u);
}

// One record for the screen sample and the row test. The expected texts in TheRecordFillsTheRows
// follow from these numbers, so a change here must be carried over there.
PlayerDetailView PCDetailSampleView()
{
    PlayerDetailView kView;
    kView.number = 24;
    // Choices count from 0 within their group of texts: choiceA 1 is 38122 + 1, "女性", and choiceB
    // 2 is 38124 + 2, "カオス".
    kView.choiceA = 1;
    kView.choiceB = 2;
    kView.pair1Max = 320;
    kView.pair1Value = 275;
    kView.pair2Max = 90;
    kView.pair2Value = 41;
    // 1500 of 4000 is 37.5 %, which gives " 37.50%" in row 5 and a bar of 45 pixels.
    kView.progressMax = 4000;
    kView.progressValue = 1500;
    // Pairs of value and modifier. The first six go to statsA, whose entry i appears in row 6 + i,
    // so {4, -6} at index 5 is read from row 11. The last six go to statsB.
    const int32_t aiStats[12][2] = {{12, 0},  {8, 3},  {20, -5}, {15, 0},  {9, 2},  {4, -6},
                                    {30, 10}, {25, 0}, {18, 0},  {22, -4}, {11, 0}, {14, 6}};
    for (int i = 0; i < 6; ++i) {
        kView.statsA[i][0] = aiStats[i][0];
        kView.statsA[i][1] = aiStats[i][1];
        kView.statsB[i][0] = aiStats[6 + i][0];
        kView.statsB[i][1] = aiStats[6 + i][1];
    }
    strcpy(kView.textA, "見習い");
    strcpy(kView.textB, "シンジュク");
    return kView;
}

// Fills the opened window through its public setters. If the handle does not lead to a window of
// this class, nothing is filled.
void FillPCDetail(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_PCDetail>(KvUI_GFCManager::GetCtrl(iHandle))) {
        pkWindow->SetCharacterName("アオイ");
        pkWindow->SetDetail(PCDetailSampleView());
        pkWindow->SetStatusPoints(3);
        EquipmentSlotView kSlot;
        kSlot.imageId = 60001;
        strcpy(kSlot.helpText, "ブロードソード");
        pkWindow->SetEquipmentSlot(5, kSlot);
        // The view is reused with a new picture and number, so slot 1 gets the same help text as
        // slot 5.
        kSlot.imageId = 60002;
        kSlot.number = 12;
        pkWindow->SetEquipmentSlot(1, kSlot);
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_PCDetail, &PreparePCDetail, &FillPCDetail);

class PCDetailWindow : public WindowTest
{
protected:
    // Texts, pictures and the window's registration must be in place before Open. The result can
    // be null, so the tests assert on it before they touch a row.
    RvUI_Window_PCDetail* OpenDetail()
    {
        PreparePCDetail(*this);
        RegisterListedWindow("RvUI_Window_PCDetail");
        m_iHandle = Open(RvUI_Window_PCDetail::WINDOW_ID);
        return KvUI_Cast<RvUI_Window_PCDetail>(KvUI_GFCManager::GetCtrl(m_iHandle));
    }
    int32_t m_iHandle = 0;
};

// Fills the same window twice: first with the sample record, then with one that has odd choices
// and no progress maximum. The second pass also shows that texts of the first do not linger.
TEST_F(PCDetailWindow, TheRecordFillsTheRows)
{
    RvUI_Window_PCDetail* pkWindow = OpenDetail();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), 370);
    EXPECT_EQ(pkWindow->GetHeight(), 522);
    pkWindow->SetDetail(PCDetailSampleView());
    struct Case
    {
        int iRow;
        const char* pcText;
    };
    // Numbers are padded on the left to a fixed width, as in " 275 /  320", and the value stands
    // before the maximum. A negative stat total is shown as 0: 4 - 6 gives "0 (4-6)".
    const Case akCases[] = {{0, " 24"},         {1, "女性"},     {2, "カオス"},  {3, " 275 /  320"},
                            {4, "  41 /   90"}, {5, " 37.50%"},  {6, "12 (12)"}, {7, "11 (8+3)"},
                            {8, "15 (20-5)"},   {11, "0 (4-6)"}, {18, "見習い"}, {19, "シンジュク"}};
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.iRow);
        EXPECT_EQ(pkWindow->GetRowText(c.iRow), c.pcText);
    }
    EXPECT_EQ(pkWindow->rows[5].bar->GetWidth(), 45); // 37.5 % of 120
    // Choices outside their ranges and a progress without divisor.
    PlayerDetailView kOdd = PCDetailSampleView();
    // One past the end and one before the start. Without a range check, 38122 + 2 would show "ロウ"
    // in the first choice row and 38124 - 1 would show "女性" in the second, so both rows must come
    // out empty.
    kOdd.choiceA = 2;
    kOdd.choiceB = -1;
    // The maximum is the divisor of the percentage. With 0 the row has to read "  0.00%" and its
    // bar has to shrink from 45 pixels to 0.
    kOdd.progressMax = 0;
    pkWindow->SetDetail(kOdd);
    EXPECT_EQ(pkWindow->GetRowText(1), "");
    EXPECT_EQ(pkWindow->GetRowText(2), "");
    EXPECT_EQ(pkWindow->GetRowText(5), "  0.00%");
    EXPECT_EQ(pkWindow->rows[5].bar->GetWidth(), 0);
}

// All cases run on row 9 of one window, so each call must also undo what the case before it left:
// the bar's width, the modifier's visibility, its place and its colour.
TEST_F(PCDetailWindow, AStatRowDrawsItsBarAndModifier)
{
    RvUI_Window_PCDetail* pkWindow = OpenDetail();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        int32_t iValue, iModifier;
        int iBar;                   // bar width
        bool bModifier;             // modifier shown
        int iModifierX, iModifierW; // relative to the bar's left
        uint32_t uiColor;
        const char* pcText;
    };
    // One pixel stands for one point. With {40, 10} the bar covers 0 to 40 and the modifier 40 to
    // 50; with {40, -15} the modifier starts at 40 - 15 = 25 and ends with the bar at 40. The last
    // case shows both operands limited to 1000000, since -2147483648 cannot be negated in 32 bits.
    const Case akCases[] = {
        {0, 0, 0, false, 0, 0, 0, "0 (0)"},
        {40, 0, 40, false, 0, 0, 0, "40 (40)"},
        // A raise extends the bar.
        {40, 10, 40, true, 40, 10, 0x99D05300u, "50 (40+10)"},
        // A lowering covers the bar's end.
        {40, -15, 40, true, 25, 15, 0x4C000000u, "25 (40-15)"},
        // Down to nothing or beyond: both collapse.
        {40, -40, 0, true, 0, 0, 0x4C000000u, "0 (40-40)"},
        {40, -70, 0, true, 0, 0, 0x4C000000u, "0 (40-70)"},
        // Far out of range: no overflow.
        {2147483647, -2147483647 - 1, 0, true, 0, 0, 0x4C000000u, "0 (1000000-1000000)"},
    };
    // The bar's left edge is taken once, before the cases change the row, and serves as the zero
    // point for the modifier's position.
    const int iLeft = pkWindow->rows[9].bar->GetRect().left;
    for (const Case& c : akCases) {
        SCOPED_TRACE(std::to_string(c.iValue) + " " + std::to_string(c.iModifier));
        pkWindow->SetStatRow(c.iValue, c.iModifier, 9);
        EXPECT_EQ(pkWindow->rows[9].bar->GetWidth(), c.iBar);
        EXPECT_EQ(pkWindow->rows[9].bar->GetHeight(), 12);
        EXPECT_EQ(pkWindow->rows[9].modifier->IsVisible(), c.bModifier);
        if (c.bModifier) {
            // Starts at 0, which is no colour of a case with a visible modifier, so a property
            // that is not delivered fails the comparison.
            GColor uiColor = 0;
            pkWindow->rows[9].modifier->GetPropertyColor(GFC_Control_Image_Color_Inner, uiColor);
            EXPECT_EQ(uiColor, c.uiColor);
            // A collapsed modifier has no width, so its left edge is left open; the position
            // counts for {40, 10} and {40, -15}.
            if (c.iModifierW > 0) {
                EXPECT_EQ(pkWindow->rows[9].modifier->GetRect().left - iLeft, c.iModifierX);
            }
            EXPECT_EQ(pkWindow->rows[9].modifier->GetWidth(), c.iModifierW);
        }
        EXPECT_EQ(pkWindow->GetRowText(9), c.pcText);
    }
    EXPECT_EQ(iLeft, 46);
    // Row 9 is the fourth stat row after 6, 7 and 8, hence three steps of 15 below 172, which is
    // 217.
    EXPECT_EQ(pkWindow->rows[9].bar->GetRect().top, 172 + 15 * 3);
}

TEST_F(PCDetailWindow, NameStatusPointsAndEquipment)
{
    RvUI_Window_PCDetail* pkWindow = OpenDetail();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetCharacterName("アオイ");
    EXPECT_EQ(TextOf("PCDetail/Title"), "アオイ の詳細");
    pkWindow->SetCharacterName("%s%n%d"); // a name is never a format
    EXPECT_EQ(TextOf("PCDetail/Title"), "%s%n%d の詳細");
    pkWindow->SetStatusPoints(7);
    EXPECT_EQ(TextOf("PCDetail/StatusUp"), "ステータスポイント 7");
    EquipmentSlotView kSlot;
    kSlot.imageId = 60001;
    kSlot.number = 4;
    strcpy(kSlot.helpText, "ブロードソード");
    pkWindow->SetEquipmentSlot(3, kSlot);
    // The icon is fetched once and read again after the slot is emptied, so the slot must keep its
    // control and change just its contents.
    KvUI_IconCtrl* pkIcon = pkWindow->equipmentIcons[3];
    EXPECT_NE(pkIcon->GetLayerBitmap(1), nullptr);
    ASSERT_NE(pkIcon->Mouse().GetBalloonHelp(), nullptr);
    EXPECT_EQ(pkIcon->Mouse().GetBalloonHelp()->GetPlainText().ToUtf8(), "ブロードソード");
    // An image id without a picture empties the slot: no image, no balloon.
    ImageFile(60010, "not an image"); // a picture that cannot be loaded
    // Makes sure that the id really yields no picture; otherwise the emptying below would not be
    // put to the test.
    ASSERT_EQ(KvUI_GFCManager::GetImageFromPaletteById(60010), nullptr);
    kSlot.imageId = 60010;
    // The view still holds the help text and number 4, so the missing balloon can be traced to the
    // missing picture alone.
    pkWindow->SetEquipmentSlot(3, kSlot);
    EXPECT_EQ(pkIcon->GetLayerBitmap(1), nullptr);
    EXPECT_EQ(pkIcon->Mouse().GetBalloonHelp(), nullptr);
    // A slot outside 0..14 is refused with a log line.
    pkWindow->SetEquipmentSlot(15, kSlot);
    pkWindow->SetEquipmentSlot(-1, kSlot);
    EXPECT_NE(LastLogLine().find("SetEquipmentSlot Error!"), std::string::npos);
    EXPECT_EQ(Find("PCDetail/Equipment/Slot14")->GetRect().left, 1 + 37 * 4);
    EXPECT_EQ(Find("PCDetail/Equipment/Slot14")->GetRect().top, 1 + 37 * 2);
}

TEST_F(PCDetailWindow, ControlsCarryTheirAddresses)
{
    RvUI_Window_PCDetail* pkWindow = OpenDetail();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_FALSE(pkWindow->previewButtons[0]->IsVisible());
    EXPECT_FALSE(pkWindow->previewButtons[1]->IsVisible());
    EXPECT_TRUE(pkWindow->previewButtons[2]->IsVisible());

    struct Case
    {
        const char* pcPath;
        // A negative kind means that kind and sub id are not compared, and the main index alone is
        // checked.
        int32_t iKind;
        int32_t iMainIndex;
    };
    const Case akCases[] = {{"PCDetail/BottomBar/Close", 6, 0}, {"PCDetail/StatusUp", 6, 2}, {"PCDetail/View2", -1, 5}};
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.pcPath);
        // Takes away events from opening the window and from the previous case, so that those read
        // below come from this click.
        TakeEvents();
        ASSERT_TRUE(Click(c.pcPath));
        bool bReported = false;
        // Other event types and other windows' events may arrive as well and are passed over.
        for (const UiEventRecord& kEvent : TakeEvents())
            if (kEvent.iType == KvUI_StringEvent::TYPE && kEvent.iWindowId == RvUI_Window_PCDetail::WINDOW_ID) {
                bReported = true;
                if (c.iKind >= 0) {
                    EXPECT_EQ(kEvent.kGCD.m_iKind, c.iKind);
                    EXPECT_EQ(kEvent.kGCD.m_iSubId, -1);
                }
                EXPECT_EQ(kEvent.kGCD.m_iMainIndex, c.iMainIndex);
            }
        // Without this flag, a click that reported nothing would skip all comparisons and pass.
        EXPECT_TRUE(bReported);
    }
}

} // namespace
} // namespace window_test
