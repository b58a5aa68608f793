// The two-way fusion windows: the fusion table (270) with its headers, scrolling, looks and highlights; the
// confirmation (271) with its texts and bonus tint; the result preview (272) with its bars, lists, restacking and
// pulsing marker.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Union.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Union_Confirm.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Union_Preview.h"

#include <gfc/GProperty.h>

#include <cstdio>
#include <cstring>

namespace window_test {
namespace {

// The order matters: the tests expect entries 0, 1 and 2 by literal text, both as row headers and
// as the pair and result of the confirmation.
const char* const UNION_SAMPLE_NAMES[] = {"ピクシー", "ジャックフロスト", "オーディン", "ケルベロス",
                                          "リリム",   "コダマ",           "スダマ",     "ヴァルキリー",
                                          "アリラト", "ウコバク",         "オニ",       "ジャアクフロスト"};

// Registers the texts and images the windows look up by id, so it has to run before a window
// opens. The format texts feed exact comparisons: 76104 with the first two sample names must give
// "ピクシーとジャックフロストを合体します".
void PrepareUnionTexts(WindowTest& kTest)
{
    kTest.GfcTexts({{75000, "詳細"},
                    {75001, "悪魔"},
                    {75002, "閉じる"},
                    {75100, "悪魔合体"},
                    {76000, "合体する"},
                    {76001, "やめる"},
                    {76100, "成功率"},
                    {76101, "費用"},
                    {76102, "合体すると素材の悪魔は失われます"},
                    {76103, "よろしいですか？"},
                    {76104, "%sと%sを合体します"},
                    {76105, "%sが生まれます"},
                    {76106, "忠誠ボーナス +%d%%"},
                    {76107, "忠誠ボーナスなし"}});
    kTest.BitmapFontImages();
    kTest.Image(RvUI_Window_Union::IMAGE_LOOKS[0], 19, 19, 0xFF40C040u);
    kTest.Image(RvUI_Window_Union::IMAGE_LOOKS[1], 19, 19, 0xFF4080E0u);
    kTest.Image(RvUI_Window_Union::IMAGE_LOOKS[2], 19, 19, 0xFF606060u);
    kTest.Image(RvUI_Window_Union::IMAGE_FRAME, 37, 37, 0xFF203040u);
    kTest.Image(RvUI_Window_Union::IMAGE_NAME_ENTRY, 149, 37, 0xFF203848u);
    // Ids 60000 to 60011 are the icons that the sample devils and the preview record refer to.
    // Each step adds 0x10 to the second-lowest colour byte; from i = 10 it carries (0xFF806040 +
    // 0xA000 = 0xFF810040), yet all twelve colours stay distinct and opaque.
    for (int i = 0; i < 12; ++i)
        kTest.Image(60000 + i, 32, 32, 0xFF806040u + 0x1000u * static_cast<uint32_t>(i));
}

// Names wrap after twelve entries while icon ids and levels keep counting, so index 12 is named
// like index 0 but has level 10 + 3 * 12 = 46.
std::vector<UnionSourceDevil> SampleDevils(int iCount)
{
    std::vector<UnionSourceDevil> kDevils;
    for (int i = 0; i < iCount; ++i) {
        UnionSourceDevil kDevil;
        kDevil.iconImageId = 60000 + i;
        std::snprintf(kDevil.name, sizeof(kDevil.name), "%s", UNION_SAMPLE_NAMES[i % 12]);
        std::snprintf(kDevil.secondLine, sizeof(kDevil.secondLine), "%s", i % 2 ? "妖精" : "魔獣");
        kDevil.level = 10 + 3 * i;
        kDevils.push_back(kDevil);
    }
    return kDevils;
}

// Cells by row and column: pairs of the first n devils get looks 0 and 1 (odd sums selectable-dimmed), the rest 2.
std::vector<UnionResultCell> SampleCells(int n)
{
    // The grid is always 10 by 10, whatever n is. Cells on the diagonal or beyond n keep the
    // defaults of UnionResultCell; with n = 12 only the diagonal does.
    std::vector<UnionResultCell> kCells(100);
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            UnionResultCell& c = kCells[static_cast<size_t>(10 * i + j)];
            if (i < n && j < n && i != j) {
                // Look and selectability follow different remainders, so their combinations mix:
                // cell 1,2 (sum 3) has look 1 and is selectable, cell 0,1 (sum 1) has look 0 and
                // is not, cell 4,5 (sum 9) has look 1 and is not.
                c.look = (i + j) % 3 == 0 ? 1 : 0;
                c.selectable = (i + j) % 4 == 1 ? 0 : 1;
                std::snprintf(c.text, sizeof(c.text), "結果 %d-%d", i, j);
            }
        }
    return kCells;
}

void FillUnion(WindowTest&, int32_t iHandle)
{
    // A handle that does not yield this window class gives a null pointer, and the sample is then
    // left unfilled without an error.
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_Union>(KvUI_GFCManager::GetCtrl(iHandle))) {
        pkWindow->SetHeaderInfo(UnionHeaderInfo{1234567, 42, 35, 0, 0});
        pkWindow->SetSourceDevils(SampleDevils(7));
        pkWindow->SetResultTable(SampleCells(7));
    }
}

void FillConfirm(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_Union_Confirm>(KvUI_GFCManager::GetCtrl(iHandle))) {
        UnionConfirmDevil akDevils[3];
        for (int i = 0; i < 3; ++i) {
            akDevils[i].imageId = 60000 + i;
            std::snprintf(akDevils[i].name, sizeof(akDevils[i].name), "%s", UNION_SAMPLE_NAMES[i]);
        }
        // The first two devils are the materials and the third is the result, as the confirmation
        // test checks through the two sentences.
        pkWindow->SetFusionDevils(akDevils[0], akDevils[1], akDevils[2]);
        pkWindow->SetRateAndCost(87, 12500, 1, "");
        pkWindow->SetBonusText(3);
    }
}

// The numbers here are the inputs of exact expectations in the preview test: level 35, 412 hit
// points, attributes 30 and 100, and rates 10 to 100. Changing one means recomputing the expected
// text or bar width there.
FusionPreviewRecord SamplePreview()
{
    FusionPreviewRecord r;
    std::snprintf(r.raceText, sizeof(r.raceText), "%s", "魔獣");
    std::snprintf(r.name, sizeof(r.name), "%s", "ケルベロス");
    r.level = 35;
    // This value and typeValue select a picture by offset; PreparePreview registers just the
    // matching ones, IMAGE_ALIGNMENT + 2 and IMAGE_TYPE + 3.
    r.alignment = 2;
    r.maxHp = 412;
    r.maxMp = 98;
    const int32_t aiAttributes[6] = {30, 12, 25, 18, 9, 100};
    std::memcpy(r.attributes, aiAttributes, sizeof(aiAttributes));
    r.typeValue = 3;
    r.currentCount = 3;
    // The count must agree with the loop below: the test expects entry 9 of this list to be
    // visible and entry 10 hidden.
    r.inheritableCount = 10;
    for (int k = 0; k < 10; ++k) {
        r.inheritable[k].iconId = 60000 + k;
        r.inheritable[k].rate = 10.0f * static_cast<float>(k + 1);
        std::snprintf(r.inheritable[k].description, sizeof(r.inheritable[k].description), "継承 %d", k);
    }
    // Current entries use icons 60005 to 60007 and base entries 60008 to 60011, which ends exactly
    // at the last icon registered by PrepareUnionTexts.
    for (int k = 0; k < 3; ++k)
        r.current[k].iconId = 60005 + k;
    r.baseCount = 4;
    for (int k = 0; k < 4; ++k) {
        r.base[k].iconId = 60008 + k;
        r.base[k].available = k == 0 ? 1 : 0;
    }
    return r;
}

void FillPreview(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_Union_Preview>(KvUI_GFCManager::GetCtrl(iHandle))) {
        pkWindow->SetFrameRect(0, 20, 10, 350, 568);
        pkWindow->SetDevilDetail(SamplePreview());
        pkWindow->OnRestore(nullptr, nullptr);
    }
}

// Builds on the shared texts and icons, so this one call prepares all three windows; the fixture
// relies on that.
void PreparePreview(WindowTest& kTest)
{
    PrepareUnionTexts(kTest);
    kTest.Image(RvUI_Window_Union_Preview::IMAGE_BACKGROUND, 350, 600, 0xE0101C28u);
    kTest.Image(RvUI_Window_Union_Preview::IMAGE_BAR_FRAME, 120, 9, 0xFF304050u);
    kTest.Image(RvUI_Window_Union_Preview::IMAGE_ALIGNMENT + 2, 70, 9, 0xFFC04040u);
    kTest.Image(RvUI_Window_Union_Preview::IMAGE_TYPE + 3, 80, 16, 0xFF808040u);
    kTest.Image(RvUI_Window_Union_Preview::IMAGE_MARKER, 8, 8, 0xFFFFFFDCu);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Union, &PrepareUnionTexts, &FillUnion);
WINDOW_SCREEN_SAMPLE(RvUI_Window_Union_Confirm, &PrepareUnionTexts, &FillConfirm);
WINDOW_SCREEN_SAMPLE(RvUI_Window_Union_Preview, &PreparePreview, &FillPreview);

// Shared fixture for the three windows. The tests drive a window through its setters or simulated
// clicks, call Settle where input has to be processed, and then read the controls back.
class UnionWindows : public WindowTest
{
protected:
    template <class W> W* OpenWindow(const char* pcClass, int32_t iWindowId)
    {
        // Images, texts and window classes are set up only while the test environment has not
        // started, so a further call within the same test skips them. All three windows are
        // registered, whichever one is opened.
        if (!Started()) {
            PreparePreview(*this);
            RegisterListedWindow("RvUI_Window_Union");
            RegisterListedWindow("RvUI_Window_Union_Confirm");
            RegisterListedWindow("RvUI_Window_Union_Preview");
        }
        (void)pcClass;
        // The window is chosen by its id and checked by the cast to W; a mismatch returns null,
        // which is why each test asserts the pointer before using it.
        return KvUI_Cast<W>(KvUI_GFCManager::GetCtrl(Open(iWindowId)));
    }
    static uint32_t Tint(const GImageCtrl* pkImage)
    {
        // An image without the colour property reports 0, which cannot be mistaken for the full
        // white 0xFFFFFFFF expected of a plain cell.
        const GPropertyValue* pkValue = pkImage->FindProperty(GFC_Control_Image_Color_Inner);
        return pkValue ? static_cast<uint32_t>(pkValue->number) : 0u;
    }
    static std::string Utf8(const std::u16string& kText) { return GString(kText.c_str()).ToUtf8(); }
};

TEST_F(UnionWindows, HeadersScrollAndTheGridStays)
{
    RvUI_Window_Union* pkWindow = OpenWindow<RvUI_Window_Union>("RvUI_Window_Union", 270);
    ASSERT_NE(pkWindow, nullptr);
    // With an empty list the ten rows remain: their names are blank, but the numbers still run
    // from 1 to 10.
    pkWindow->SetSourceDevils({});
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(TextOf("Union/Row" + std::to_string(i) + "Name/Name"), "") << "no devils";
        EXPECT_EQ(Utf8(pkWindow->GetRowNumber(i)->GetText()), std::to_string(i + 1));
    }

    pkWindow->SetSourceDevils(SampleDevils(12));
    pkWindow->SetResultTable(SampleCells(12));
    EXPECT_EQ(pkWindow->GetRowBar()->GetRange().last, 2) << "12 devils, 10 rows";
    EXPECT_EQ(TextOf("Union/Row0Name/Name"), "ピクシー");
    EXPECT_EQ(Utf8(pkWindow->GetRowLevel(0)->GetText()), "LV10");
    // The scroll value is the index of the first devil shown, so value 2 puts devil 2 into row 0
    // and its number reads 3.
    pkWindow->GetRowBar()->SetValue(2);
    Settle();
    EXPECT_EQ(pkWindow->GetFirstRow(), 2);
    EXPECT_EQ(TextOf("Union/Row0Name/Name"), "オーディン") << "the first row shows the third devil";
    EXPECT_EQ(Utf8(pkWindow->GetRowNumber(0)->GetText()), "3");
    // The look tells the two behaviours apart: the sample gives cell 0,1 look 0 (sum 1), whereas a
    // grid that had scrolled along would show cell 2,1 with look 1 (sum 3).
    EXPECT_EQ(pkWindow->GetResult(0, 1).look, 0) << "the grid keeps results[0..9][0..9]";
}

TEST_F(UnionWindows, TheColumnsStillScrollAfterAnySelection)
{
    RvUI_Window_Union* pkWindow = OpenWindow<RvUI_Window_Union>("RvUI_Window_Union", 270);
    ASSERT_NE(pkWindow, nullptr);
    // Fourteen devils against ten columns leave the column header something to scroll.
    pkWindow->SetSourceDevils(SampleDevils(14));
    std::vector<UnionResultCell> kCells(100);
    kCells[4 * 10 + 5].selectable = 0;
    kCells[6 * 10 + 1].selectable = 1;
    pkWindow->SetResultTable(kCells);
    struct Case
    {
        const char* pcWhat;
        const char* pcClicked;
    };
    const Case akCases[] = {
        {"a row header", "Union/Row2Name"},
        {"a column header", "Union/Column3Icon"},
        {"a cell that cannot be fused", "Union/Cell4_5"},
        {"a cell that can", "Union/Cell6_1"},
    };
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.pcWhat);
        // Going back to 0 in each round makes the final check depend on this round's click alone,
        // and puts the grip at the start so that the click on the bar lands beyond it.
        pkWindow->GetColumnBar()->SetValue(0);
        Settle();
        ASSERT_TRUE(Click(c.pcClicked));
        Settle();
        // Bit 0x2 marks a disabled control, so the selection must not have disabled the column
        // bar.
        EXPECT_FALSE(pkWindow->GetColumnBar()->GetFlagWord1() & 0x2u);
        EXPECT_FALSE(pkWindow->GetColumnBar()->IsVertical());
        ASSERT_TRUE(Click("Union/ColumnScroll")); // on the track after the grip
        Settle();
        EXPECT_GT(pkWindow->GetFirstColumn(), 0) << "the player scrolls the column header";
    }
}

TEST_F(UnionWindows, LooksTintsAndHighlights)
{
    RvUI_Window_Union* pkWindow = OpenWindow<RvUI_Window_Union>("RvUI_Window_Union", 270);
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetSourceDevils(SampleDevils(7));
    std::vector<UnionResultCell> kCells(100);
    kCells[1].look = 0;
    kCells[1].selectable = 1; // [0][1] plain
    kCells[2].look = 1;
    kCells[2].selectable = 0; // [0][2] dimmed
    kCells[3].look = 2;
    kCells[3].selectable = 1; // [0][3] look 2: dimmed, flag cleared
    pkWindow->SetResultTable(kCells);
    EXPECT_EQ(Tint(pkWindow->GetCellPicture(0, 1)), 0xFFFFFFFFu);
    EXPECT_EQ(Tint(pkWindow->GetCellPicture(0, 2)), RvUI_Window_Union::DIM_TINT);
    EXPECT_EQ(Tint(pkWindow->GetCellPicture(0, 3)), RvUI_Window_Union::DIM_TINT);
    // SetResultTable changes the stored data too: this cell was passed in as selectable and reads
    // back as 0 because of its look.
    EXPECT_EQ(pkWindow->GetResult(0, 3).selectable, 0);

    ASSERT_TRUE(Click("Union/Row2Name"));
    Settle();
    EXPECT_EQ(pkWindow->GetSelectedRow(), 2);
    // Column 7 lies beyond the seven devils (0 to 6), so the highlight covers empty cells as well.
    EXPECT_EQ(pkWindow->GetCell(2, 7)->GetState(), KvUI_ListBase::STATE_SELECTED) << "the whole grid row";
    EXPECT_EQ(pkWindow->GetCell(3, 7)->GetState(), KvUI_ListBase::STATE_NORMAL);
    EXPECT_FALSE(pkWindow->GetModeButton(1)->GetFlagWord1() & 0x2u) << "a header enables the second mode";

    ASSERT_TRUE(Click("Union/Cell4_5"));
    Settle();
    EXPECT_EQ(pkWindow->GetSelectedRow(), 4);
    EXPECT_EQ(pkWindow->GetSelectedColumn(), 5);
    EXPECT_TRUE(pkWindow->GetModeButton(1)->GetFlagWord1() & 0x2u) << "a cell disables the second mode";
    // The cells checked here differ from the clicked one, to prove that the highlight spreads
    // along both row 4 and column 5.
    EXPECT_EQ(pkWindow->GetCell(4, 0)->GetState(), KvUI_ListBase::STATE_SELECTED) << "its row";
    EXPECT_EQ(pkWindow->GetCell(9, 5)->GetState(), KvUI_ListBase::STATE_SELECTED) << "its column";
    EXPECT_EQ(pkWindow->GetCell(2, 7)->GetState(), KvUI_ListBase::STATE_NORMAL) << "the earlier row cleared";

    ASSERT_TRUE(Click("Union/BottomBar/Mode2"));
    Settle();
    EXPECT_TRUE(pkWindow->GetModeButton(2)->IsChecked());
    EXPECT_FALSE(pkWindow->GetModeButton(0)->IsChecked());
    SaveScreen("RvUI_Window_Union-highlight");
}

TEST_F(UnionWindows, ConfirmationTextsAndBonusTint)
{
    RvUI_Window_Union_Confirm* pkWindow = OpenWindow<RvUI_Window_Union_Confirm>("RvUI_Window_Union_Confirm", 271);
    ASSERT_NE(pkWindow, nullptr);
    UnionConfirmDevil akDevils[3];
    for (int i = 0; i < 3; ++i)
        std::snprintf(akDevils[i].name, sizeof(akDevils[i].name), "%s", UNION_SAMPLE_NAMES[i]);
    pkWindow->SetFusionDevils(akDevils[0], akDevils[1], akDevils[2]);
    EXPECT_EQ(GString(pkWindow->GetPairLabel()->GetText()).ToUtf8(), "ピクシーとジャックフロストを合体します");
    EXPECT_EQ(GString(pkWindow->GetResultLabel()->GetText()).ToUtf8(), "オーディンが生まれます");
    pkWindow->SetRateAndCost(87, 12500, 1, "");
    EXPECT_EQ(Utf8(pkWindow->GetRateText()->GetText()), "87%");
    EXPECT_EQ(Utf8(pkWindow->GetCostText()->GetText()), "12,500h");
    pkWindow->SetBonusText(0);
    EXPECT_EQ(pkWindow->GetRateTint(), RvUI_Window_Union_Confirm::NO_BONUS_TINT);
    // The tint depends on the bonus being nonzero, not on its sign.
    pkWindow->SetBonusText(-2);
    EXPECT_EQ(pkWindow->GetRateTint(), RvUI_Window_Union_Confirm::BONUS_TINT) << "negative counts as a bonus";
}

TEST_F(UnionWindows, PreviewBarsListsAndPulse)
{
    RvUI_Window_Union_Preview* pkWindow = OpenWindow<RvUI_Window_Union_Preview>("RvUI_Window_Union_Preview", 272);
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetFrameRect(0, 20, 10, 350, 568);
    FusionPreviewRecord r = SamplePreview();
    pkWindow->SetDevilDetail(r);
    pkWindow->OnRestore(nullptr, nullptr);
    EXPECT_EQ(pkWindow->GetBarFill(7)->GetWidth(), 118) << "attribute 100";
    // Widths are cut down, not rounded. The rate bars behave alike: 28 pixels at rate 100 would
    // make 2.8 at rate 10, and 2 is expected.
    EXPECT_EQ(pkWindow->GetBarFill(2)->GetWidth(), 35) << "attribute 30: (int)(30 x 1.18)";
    EXPECT_EQ(pkWindow->GetRateFill(9)->GetWidth(), 28) << "rate 100";
    EXPECT_EQ(pkWindow->GetRateFill(0)->GetWidth(), 2) << "rate 10";
    EXPECT_TRUE(pkWindow->GetEntry(1, 9)->IsVisible());
    EXPECT_FALSE(pkWindow->GetEntry(1, 10)->IsVisible());
    // The single maxHp value fills both sides, each padded to four places.
    EXPECT_EQ(Utf8(pkWindow->GetValueText(0)->GetText()), " 412/ 412");
    EXPECT_EQ(Utf8(pkWindow->GetLevelText()->GetText()), "LV35");
    // Restacked from the bottom: 568 - 55 = 513, 513 - 128 = 385, 385 - 55 = 330, 330 - 130 = 200.
    EXPECT_EQ(pkWindow->GetPanel(4)->GetRect().top, 513);
    // Panel 3 is not checked itself, but its top of 385 is a step in the sum, so an error there
    // would also shift panels 2 and 1.
    EXPECT_EQ(pkWindow->GetPanel(2)->GetRect().top, 330);
    EXPECT_EQ(pkWindow->GetPanel(1)->GetRect().top, 200);

    // One step every second call: 25, 30 ... 95, then down to 20 and up again.
    std::vector<float> kLevels;
    // Sixty-four calls give 32 levels, just over one full cycle of 30: index 14 is 25 + 14 * 5 =
    // 95, index 29 is back at 20, and index 30 repeats index 0. Multiples of 5 are exact in a
    // float, so equality can be tested directly.
    for (int i = 0; i < 64; ++i) {
        pkWindow->PulseHighlight();
        if (i % 2 == 1)
            kLevels.push_back(pkWindow->GetPulseLevel());
    }
    EXPECT_EQ(kLevels.front(), 25.0f);
    EXPECT_EQ(kLevels[14], 95.0f);
    EXPECT_EQ(kLevels[15], 90.0f);
    EXPECT_EQ(kLevels[29], 20.0f);
    EXPECT_EQ(kLevels[30], 25.0f);
    for (float fLevel : kLevels)
        EXPECT_TRUE(fLevel >= 20.0f && fLevel <= 95.0f) << fLevel;

    // Comparing the bitmap pointer before and after shows that the picture was left alone, not
    // replaced by another one.
    GBitmap* pkBefore = pkWindow->GetAlignmentPicture()->GetBitmap();
    r.alignment = 7;
    pkWindow->SetDevilDetail(r);
    EXPECT_EQ(pkWindow->GetAlignmentPicture()->GetBitmap(), pkBefore) << "an alignment outside 0-2 keeps the picture";
    SaveScreen("RvUI_Window_Union_Preview-filled");
}

} // namespace
} // namespace window_test
