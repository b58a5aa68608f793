// The clan information window (id 329) and the emblem editor (id 328) on their own: the skill list's paging and
// locks, the gauge, the emblem shown from level 3; the editor's available cells, picker, palette steps, sliders
// and reset.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ClanEmbEdit.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ClanInfo.h"

#include <gfc/GProperty.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace window_test {
namespace {

// The emblem atlas is a texture file, which the host draws as its placeholder: the cells' places show, not their
// shapes.
void PrepareClanInfo(WindowTest& kTest)
{
    kTest.GfcTexts({{105106, "クラン情報"},
                    {105100, "拠点"},
                    {105101, "マスター"},
                    {105102, "メンバー"},
                    {105104, "クランレベル"},
                    {105105, "クランスキル"},
                    {104102, "エンブレム"},
                    {9014, "閉じる"}});
    kTest.BitmapFontImages();
    // Each image is given as id, width, height and ARGB colour. The 370-pixel title band and
    // button strip share one width, and the gauge has the same 210 x 11 size as the information
    // plate.
    kTest.Image(RvUI_Window_ClanInfo::IMAGE_TITLE_BAND, 370, 18, 0xFF203040u);
    kTest.Image(RvUI_Window_ClanInfo::IMAGE_EMBLEM_PLATE, 36, 36, 0xFF101820u);
    kTest.Image(RvUI_Window_ClanInfo::IMAGE_INFO_PLATE, 210, 11, 0xFF101820u);
    kTest.Image(RvUI_Window_ClanInfo::IMAGE_GAUGE, 210, 11, 0xFF40C0FFu);
    kTest.Image(RvUI_Window_ClanInfo::IMAGE_ROW_FIRST, 6, 56, 0xFFFFFFFFu);
    kTest.Image(RvUI_Window_ClanInfo::IMAGE_ROW_SECOND, 359, 1, 0xFFFFFFFFu);
    kTest.Image(RvUI_Window_ClanInfo::IMAGE_HEADER_LEFT, 96, 15, 0xFF305070u);
    kTest.Image(RvUI_Window_ClanInfo::IMAGE_HEADER_EDGE, 11, 15, 0xFF305070u);
    kTest.Image(RvUI_Window_ClanInfo::IMAGE_HEADER_LINE, 263, 4, 0xFF305070u);
    kTest.Image(RvUI_Window_ClanInfo::IMAGE_BUTTON_STRIP, 370, 19, 0xFF102030u);
}

// Builds one skill record with its name, its description and the clan level it needs. Fields not
// set here keep whatever the type's own initialisation gives them.
RvClanSkillEntry ClanSkill(const char* pcName, const char* pcDescription, uint8_t ucLevel)
{
    RvClanSkillEntry k;
    // sizeof is the size of the field's own array, so a longer text is cut and still ends in a
    // zero byte. The "%s" format keeps a percent sign in the text from being read as a conversion.
    std::snprintf(k.name, sizeof(k.name), "%s", pcName);
    std::snprintf(k.description, sizeof(k.description), "%s", pcDescription);
    k.requiredLevel = ucLevel;
    return k;
}

// Makes iCount skills numbered from 1, whose needed levels repeat after eight. ClanSkills(6) needs
// levels 1, 2, 3, 5, 10 and 4. The tests count on this order: skill 4 needs level 5 and skill 5
// needs level 10, so changing LEVELS changes which rows they find locked.
std::vector<RvClanSkillEntry> ClanSkills(int iCount)
{
    static const uint8_t LEVELS[] = {1, 2, 3, 5, 10, 4, 7, 9};
    std::vector<RvClanSkillEntry> kList;
    for (int i = 0; i < iCount; ++i)
        kList.push_back(
            ClanSkill(("スキル" + std::to_string(i + 1)).c_str(), "クランメンバー全員の攻撃力が上がる", LEVELS[i % 8]));
    return kList;
}

// The names and the member count are fixed. Only the level, the progress and the span vary,
// because the rows, the emblem and the gauge are tested against these.
RvClanInfoRecord ClanInfoSample(int32_t iLevel, int32_t iProgress, int32_t iSpan)
{
    RvClanInfoRecord k;
    std::snprintf(k.clanName, sizeof(k.clanName), "%s", "月光");
    std::snprintf(k.zoneName, sizeof(k.zoneName), "%s", "渋谷");
    std::snprintf(k.masterName, sizeof(k.masterName), "%s", "アオイ");
    k.memberCount = 12;
    k.clanLevel = iLevel;
    k.progress = iProgress;
    k.span = iSpan;
    return k;
}

void FillClanInfo(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_ClanInfo>(KvUI_GFCManager::GetCtrl(iHandle))) {
        // Progress 4000 of 10000 fills trunc(20 x 0.4) = 8 steps, so the gauge is 5 + 80 = 85
        // pixels wide. Level 4 leaves skill 4 (level 5) locked among the first four rows.
        pkWindow->SetInfo(ClanInfoSample(4, 4000, 10000));
        // The arguments are the base id and the mark id, then red, green and blue for the base and
        // the same three for the mark.
        pkWindow->SetEmblem(3, 17, 200, 60, 60, 250, 230, 90);
        pkWindow->SetSkillList(ClanSkills(6));
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_ClanInfo, &PrepareClanInfo, &FillClanInfo);

void PrepareClanEmbEdit(WindowTest& kTest)
{
    kTest.GfcTexts({{104102, "エンブレム"},
                    {104010, "ベース"},
                    {104011, "マーク"},
                    {104020, "決定"},
                    {104021, "リセット"},
                    {104100, "図柄"},
                    {104101, "色"},
                    {9014, "閉じる"}});
    kTest.BitmapFontImages();
    kTest.Image(RvUI_Window_ClanEmbEdit::IMAGE_TITLE_BAND, 370, 18, 0xFF203040u);
    kTest.Image(RvUI_Window_ClanEmbEdit::IMAGE_PREVIEW_PLATE, 42, 51, 0xFF101820u);
    kTest.Image(RvUI_Window_ClanEmbEdit::IMAGE_COLOUR_PLATE, 90, 38, 0xFF101820u);
    kTest.Image(RvUI_Window_ClanEmbEdit::IMAGE_PALETTE_PLATE, 100, 21, 0xFF304050u);
    kTest.Image(RvUI_Window_ClanEmbEdit::IMAGE_HEADER_LEFT, 96, 15, 0xFF305070u);
    kTest.Image(RvUI_Window_ClanEmbEdit::IMAGE_HEADER_EDGE, 11, 15, 0xFF305070u);
    kTest.Image(RvUI_Window_ClanEmbEdit::IMAGE_HEADER_LINE, 263, 4, 0xFF305070u);
    kTest.Image(RvUI_Window_ClanEmbEdit::IMAGE_SLIDER_MARK, 9, 22, 0xFF808080u);
    kTest.Image(RvUI_Window_ClanEmbEdit::IMAGE_PALETTE_BUTTONS, 63, 63, 0xFFC0A040u);
    kTest.Image(RvUI_Window_ClanEmbEdit::IMAGE_SLOT, 32, 32, 0xFF1A2A3Au);
    kTest.Image(RvUI_Window_ClanEmbEdit::IMAGE_BUTTON_STRIP, 370, 19, 0xFF102030u);
}

// Base shapes 0-7 and marks 0-11 unlocked; the task keeps the bytes while the window shows them.
uint8_t g_aucClanEmblemSampleBits[32] = {0xFF, 0, 0, 0, 0xFF, 0x0F};

void FillClanEmbEdit(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_ClanEmbEdit>(KvUI_GFCManager::GetCtrl(iHandle))) {
        // The arguments are the layer (0 base, 1 mark), the chosen id, red, green, blue and the
        // bit array of the unlocked ids. The array carries no length, so it must cover the whole
        // id range of that layer.
        pkWindow->SetLayer(0, 3, 200, 60, 60, g_aucClanEmblemSampleBits);
        // The base shapes take the first 4 bytes, ids 0 to 31. The marks start at byte 4 and have
        // the other 28 bytes, ids 0 to 223.
        pkWindow->SetLayer(1, 5, 250, 230, 90, g_aucClanEmblemSampleBits + 4);
        pkWindow->SetEditable(true);
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_ClanEmbEdit, &PrepareClanEmbEdit, &FillClanEmbEdit);

// Reads back the colour set on an image as ARGB. A null image or a colour that was never set gives
// 0. The expected colours in these tests are all non-zero, so a missing colour fails the
// comparison instead of passing unnoticed.
uint32_t ClanImageColor(GImageCtrl* pkImage)
{
    const GPropertyValue* pkValue =
        pkImage ? pkImage->Properties().Find(GFC_Control_Image_Color_Bitmap_Default) : nullptr;
    return pkValue ? static_cast<uint32_t>(pkValue->number) : 0u;
}

class ClanInfoWindow : public WindowTest
{
protected:
    // The texts, the images and the window class are registered before Open. The result is null if
    // the control is not of this class, so each test asserts it before use. Every call registers
    // and opens again, so a test calls it once and keeps the pointer.
    RvUI_Window_ClanInfo* OpenInfo()
    {
        PrepareClanInfo(*this);
        RegisterListedWindow("RvUI_Window_ClanInfo");
        auto* pkWindow = KvUI_Cast<RvUI_Window_ClanInfo>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_CLAN_INFO)));
        Frame();
        return pkWindow;
    }
    // Counts the rows in use by their frames alone; the other controls of a row are not looked at.
    static int Shown(const RvUI_Window_ClanInfo& kWindow)
    {
        int n = 0;
        for (int i = 0; i < RvUI_Window_ClanInfo::ROWS; ++i)
            n += kWindow.GetRow(i).frame->IsVisible() ? 1 : 0;
        return n;
    }
    static std::string Text(const GLabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
    // Bit 0x2 of the first flag word means disabled, hence the negation. The control must not be
    // null.
    static bool Enabled(const GCtrl* pkControl) { return !(pkControl->GetFlagWord1() & 0x2u); }
};

// Four rows show a window onto the list, so the bar's last value is the skill count less four, but
// not below 0: 3 skills give 0 and 6 give 2.
TEST_F(ClanInfoWindow, SkillRowsPageByFourAndFollowTheLevel)
{
    RvUI_Window_ClanInfo* pkWindow = OpenInfo();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetInfo(ClanInfoSample(3, 0, 3000));
    pkWindow->SetSkillList(ClanSkills(3));
    EXPECT_EQ(pkWindow->GetScrollBar()->GetRange().last, 0) << "three skills: 0 .. 0";
    EXPECT_EQ(Shown(*pkWindow), 3) << "the fourth row stays hidden";
    pkWindow->SetSkillList(ClanSkills(6));
    EXPECT_EQ(pkWindow->GetScrollBar()->GetRange().last, 2) << "six skills: 0 .. 2";
    EXPECT_EQ(Shown(*pkWindow), 4);
    // One wheel step of -1 moves the bar from 0 to 1. From here row i shows skill i + 2, counting
    // skills from 1, and the rest of the test relies on that offset.
    ASSERT_TRUE(Wheel("ClanInfo/Scroll", -1));
    Frame();
    EXPECT_EQ(pkWindow->GetScrollBar()->GetValue(), 1);
    EXPECT_EQ(Text(pkWindow->GetRow(0).name), "スキル2") << "the rows follow the bar";
    // Row 2 now shows skill 4 (level 5 above level 3): locked; row 0 skill 2 (level 2): open.
    struct Case
    {
        int iRow;
        uint32_t uiFrame, uiFirst, uiSecond, uiLevel;
    };
    // An open row takes its tint from the level the skill needs. A locked row has its own dimmer
    // set: the frame keeps its colour but its alpha falls from 0x80 to 0x4C.
    const Case akCases[] = {
        {0, 0x80008EDFu, 0x80FF00FFu, 0xFFFFFFFFu, 0xFF133144u},
        {2, 0x4C008EDFu, 0x663D6A89u, 0x80FFFFFFu, 0xFF27A1C8u},
    };
    for (const Case& k : akCases) {
        const RvUI_Window_ClanInfo::SkillRow& kRow = pkWindow->GetRow(k.iRow);
        EXPECT_EQ(ClanImageColor(kRow.frame), k.uiFrame) << k.iRow;
        EXPECT_EQ(ClanImageColor(kRow.first), k.uiFirst) << k.iRow;
        EXPECT_EQ(ClanImageColor(kRow.second), k.uiSecond) << k.iRow;
        EXPECT_EQ(kRow.level->GetColor(), k.uiLevel) << k.iRow;
    }
    // A higher clan level opens them: level 5 takes the orange of 5-9, level 10 the green of 10-13.
    pkWindow->SetInfo(ClanInfoSample(10, 0, 40000));
    // SetInfo alone recolours the rows; the skill list is not set again and the bar stays at 1.
    // Row 2 is therefore still skill 4 and row 3 is skill 5, which needs level 10: a clan level
    // equal to the needed one is enough to open a skill.
    EXPECT_EQ(ClanImageColor(pkWindow->GetRow(2).first), 0x80FF7800u);
    EXPECT_EQ(ClanImageColor(pkWindow->GetRow(3).first), 0x808DCE00u);
}

TEST_F(ClanInfoWindow, TheEmblemAndItsButtonComeAtLevelThree)
{
    RvUI_Window_ClanInfo* pkWindow = OpenInfo();
    ASSERT_NE(pkWindow, nullptr);
    // Both levels are set on the same window, the lower first, so the check also covers the layers
    // and the button switching on in a window that is already open.
    for (int32_t iLevel : {2, 3}) {
        pkWindow->SetInfo(ClanInfoSample(iLevel, 0, 3000));
        EXPECT_EQ(pkWindow->GetEmblemLayer(0)->IsVisible(), iLevel == 3) << iLevel;
        EXPECT_EQ(pkWindow->GetEmblemLayer(1)->IsVisible(), iLevel == 3) << iLevel;
        EXPECT_EQ(Enabled(pkWindow->GetButton(0)), iLevel == 3) << iLevel;
    }
    // These are the last base and the last mark. The atlas has 16 cells of 32 pixels in a row: 31
    // is column 15, row 1, giving (-480, -32). 223 is column 15, row 13, and the marks begin two
    // rows down, so it lies in row 15 at (-480, -480).
    pkWindow->SetEmblem(31, 223, 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(pkWindow->GetEmblemLayer(0)->GetImageOrigin(), (GPoint{-480, -32}));
    EXPECT_EQ(pkWindow->GetEmblemLayer(1)->GetImageOrigin(), (GPoint{-480, -480}));
    // The mark takes the second colour triple, and the window adds the full alpha.
    EXPECT_EQ(ClanImageColor(pkWindow->GetEmblemLayer(1)), 0xFF040506u);
}

TEST(ClanInfoGauge, WidthFromProgressAndSpan)
{
    struct Case
    {
        int32_t iProgress, iSpan;
        int iWidth;
    };
    // 5 + 10 x trunc(20 x progress / span); no span shows the empty gauge, a progress outside the level a full or
    // an empty one.
    const Case akCases[] = {{0, 500, 5},   {24, 500, 5}, {25, 500, 15},        {1260, 3000, 85}, {3000, 3000, 205},
                            {10, 10, 205}, {7, 0, 5},    {155000, 40000, 205}, {-100, 500, 5}};
    // 24 of 500 gives 0.96, cut to 0 steps, while 25 gives exactly 1 and so 15 pixels. 1260 of
    // 3000 gives 8.4, so 8 steps and 85 pixels. 155000 of 40000 would be 77 steps and is held at
    // 20, and -100 is held at 0.
    for (const Case& k : akCases)
        EXPECT_EQ(RvUI_Window_ClanInfo::GaugeWidth(k.iProgress, k.iSpan), k.iWidth) << k.iProgress << "/" << k.iSpan;
}

class ClanEmbEditWindow : public WindowTest
{
protected:
    RvUI_Window_ClanEmbEdit* OpenEditor()
    {
        PrepareClanEmbEdit(*this);
        RegisterListedWindow("RvUI_Window_ClanEmbEdit");
        auto* pkWindow = KvUI_Cast<RvUI_Window_ClanEmbEdit>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_CLAN_EMB_EDIT)));
        Frame();
        return pkWindow;
    }
    // Gives the first selected slot, or -1 when none is. A second selected slot further on would
    // not be noticed.
    static int SelectedSlot(const RvUI_Window_ClanEmbEdit& kWindow)
    {
        for (int s = 0; s < RvUI_Window_ClanEmbEdit::SLOTS; ++s)
            if (kWindow.GetSlotIcon(s)->Selectable().IsSelected())
                return s;
        return -1;
    }
    static std::string Text(const KvUI_BitmapFontCtrl* pkText) { return GString(pkText->GetText().c_str()).ToUtf8(); }
    // Unlock bits laid out as in the sample: bytes 0 to 3 for the base, from byte 4 for the marks.
    // GoogleTest builds a new fixture for each test, so every test starts with nothing unlocked,
    // and as a member the array outlives the test body.
    uint8_t bits[32] = {};
};

TEST(ClanEmblemCells, AvailableIdsAndCellOrigins)
{
    // 0x81 sets bits 0 and 7, 0x02 in byte 2 is id 16 + 1 = 17, and 0x80 in byte 3 is id 24 + 7 =
    // 31.
    const uint8_t aucBits[4] = {0x81, 0x00, 0x02, 0x80};
    EXPECT_EQ(RvUI_Window_ClanEmbEdit::AvailableIds(aucBits, 32), (std::vector<int32_t>{0, 7, 17, 31}))
        << "bit i of byte i / 8 from the least significant";
    // A null array counts as nothing unlocked, whatever the id count.
    EXPECT_TRUE(RvUI_Window_ClanEmbEdit::AvailableIds(nullptr, 32).empty());
    // 17 = 16 + 1 is column 1, row 1. The origin is negative because the atlas is shifted left and
    // up until the cell lies at the control's corner.
    EXPECT_EQ(RvUI_Window_ClanEmbEdit::CellOrigin(0, 17), (GPoint{-32, -32}));
    EXPECT_EQ(RvUI_Window_ClanEmbEdit::CellOrigin(1, 17), (GPoint{-32, -96})) << "marks start two rows down";
    EXPECT_EQ(RvUI_Window_ClanEmbEdit::CellOrigin(1, 223), (GPoint{-480, -480}));
}

TEST_F(ClanEmbEditWindow, AnUnavailableIdShowsButSelectsNoSlot)
{
    RvUI_Window_ClanEmbEdit* pkWindow = OpenEditor();
    ASSERT_NE(pkWindow, nullptr);
    bits[4] = 0x0F; // marks 0-3
    // Mark 40 is not among the unlocked ids 0 to 3. The layer still keeps the id and the colour
    // for its preview, and only its place in the picker list is missing, shown by -1.
    pkWindow->SetLayer(1, 40, 9, 8, 7, bits + 4);
    EXPECT_EQ(pkWindow->GetLayer(1).listIndex, -1);
    EXPECT_EQ(SelectedSlot(*pkWindow), -1);
    EXPECT_EQ(pkWindow->GetPreview(1)->GetImageOrigin(), (GPoint{-256, -128})) << "mark 40: column 8, row 4";
    EXPECT_EQ(ClanImageColor(pkWindow->GetPreview(1)), 0xFF090807u);
    // Four cells: the bar's maximum (4 - 8) lets it not move; the other four slots show nothing and take no click.
    EXPECT_LE(pkWindow->GetScrollBar()->GetRange().last, 0);
    // Asks for a step the range does not allow; the bar must stay at 0.
    pkWindow->GetScrollBar()->SetValue(1);
    EXPECT_EQ(pkWindow->GetScrollBar()->GetValue(), 0);
    EXPECT_TRUE(pkWindow->GetSlotPicture(3)->IsVisible());
    EXPECT_FALSE(pkWindow->GetSlotPicture(4)->IsVisible());
    EXPECT_FALSE(pkWindow->GetSlotIcon(4)->IsClickEnable());
    // The list index counts unlocked ids, not all ids. It equals the id here only because the
    // unlocked marks run from 0 without a gap.
    pkWindow->SetLayer(1, 2, 9, 8, 7, bits + 4);
    EXPECT_EQ(pkWindow->GetLayer(1).listIndex, 2);
    EXPECT_EQ(SelectedSlot(*pkWindow), 2);
    // A click on slot 1 takes mark 1.
    ASSERT_TRUE(Click("ClanEmbEdit/Slot1/Icon"));
    Frame();
    EXPECT_EQ(pkWindow->GetLayer(1).id, 1);
    EXPECT_EQ(pkWindow->GetLayer(1).listIndex, 1);
    // Mark 1 is column 1 of the marks' first row, which is atlas row 2, hence (-32, -64).
    EXPECT_EQ(pkWindow->GetPreview(1)->GetImageOrigin(), (GPoint{-32, -64}));
}

TEST_F(ClanEmbEditWindow, ThePaletteStepsAndWraps)
{
    RvUI_Window_ClanEmbEdit* pkWindow = OpenEditor();
    ASSERT_NE(pkWindow, nullptr);
    bits[0] = 0x01;
    pkWindow->SetLayer(0, 0, 0, 0, 0, bits);
    // No mark is unlocked, so no slot can be chosen for this layer. The palette must colour it all
    // the same.
    pkWindow->SetLayer(1, 0, 0, 0, 0, bits + 4);
    EXPECT_EQ(pkWindow->GetPaletteColumn(), 0);
    EXPECT_EQ(pkWindow->GetPaletteRow(), 1);
    struct Case
    {
        const char* pcButton;
        int iColumn, iRow;
        uint32_t uiColour;
    };
    // Left from column 0 wraps to 9, right from 9 to 0; up from row 1 to 0, then wraps to 3; no way down.
    const Case akCases[] = {{"Left", 9, 1, 0xFFBFBFBFu}, {"Right", 0, 1, 0xFFA653FFu}, {"Right", 1, 1, 0xFFFF63F7u},
                            {"Up", 1, 0, 0xFFFFC0FBu},   {"Up", 1, 3, 0xFF690069u},    {"Up", 1, 2, 0xFFB500ABu}};
    // The cases build on one another: each click starts from the column and row the last one left,
    // so they cannot be reordered or run alone.
    for (const Case& k : akCases) {
        ASSERT_TRUE(Click(std::string("ClanEmbEdit/") + k.pcButton)) << k.pcButton;
        Frame();
        EXPECT_EQ(pkWindow->GetPaletteColumn(), k.iColumn) << k.pcButton;
        EXPECT_EQ(pkWindow->GetPaletteRow(), k.iRow) << k.pcButton;
        const RvUI_Window_ClanEmbEdit::Layer kMark = pkWindow->GetLayer(1);
        // Packs the layer's channels into opaque ARGB to compare them with the swatch: red 0xA6,
        // green 0x53 and blue 0xFF give 0xFFA653FF. The sliders and value texts use the same
        // channel order, 0 red, 1 green and 2 blue.
        EXPECT_EQ(static_cast<uint32_t>(0xFF000000u | (kMark.red << 16) | (kMark.green << 8) | kMark.blue), k.uiColour)
            << k.pcButton;
        EXPECT_EQ(ClanImageColor(pkWindow->GetSwatch()), k.uiColour) << k.pcButton;
        EXPECT_EQ(pkWindow->GetSlider(1)->GetValue(), kMark.green) << k.pcButton;
        EXPECT_EQ(Text(pkWindow->GetValueText(2)), std::to_string(kMark.blue)) << k.pcButton;
    }
    EXPECT_EQ(pkWindow->GetLayer(0).red, 0) << "the base layer keeps its colour";
    // The buttons' picture follows the pointer: over -21, pressed -42, left 0; each its own column.
    ASSERT_TRUE(Hover("ClanEmbEdit/Up"));
    Frame();
    // The picture is 63 x 63, three buttons across and three states down in cells of 21. Up is
    // button 2, so its x stays at -42 and only y changes with the state.
    EXPECT_EQ(pkWindow->GetPaletteButton(2)->GetImageOrigin(), (GPoint{-42, -21}));
    ASSERT_TRUE(Press("ClanEmbEdit/Up"));
    Frame();
    EXPECT_EQ(pkWindow->GetPaletteButton(2)->GetImageOrigin(), (GPoint{-42, -42}));
    ASSERT_TRUE(Release("ClanEmbEdit/Up"));
    ASSERT_TRUE(Hover("ClanEmbEdit/Left"));
    Frame();
    EXPECT_EQ(pkWindow->GetPaletteButton(2)->GetImageOrigin(), (GPoint{-42, 0}));
}

// Changes both layers in different ways, switches between them and then resets once. SetLayer
// gives the values that the reset must bring back, so edits made afterwards must not overwrite
// them.
TEST_F(ClanEmbEditWindow, ResetReturnsBothLayersAfterSwitchesAndSliderMoves)
{
    RvUI_Window_ClanEmbEdit* pkWindow = OpenEditor();
    ASSERT_NE(pkWindow, nullptr);
    bits[0] = 0x0F;
    bits[4] = 0x0F;
    pkWindow->SetLayer(0, 2, 10, 20, 30, bits);
    pkWindow->SetLayer(1, 3, 40, 50, 60, bits + 4);
    // The mark's green slider moved by the player, then the base's cell and colour.
    ASSERT_TRUE(Key("ClanEmbEdit/GreenSlider", 0xFF53));
    Frame();
    const int32_t iGreen = pkWindow->GetSlider(1)->GetValue();
    // Only a rise above 50 is asked for, so the size of a key step may change. The value is then
    // read once and compared with the layer and the text.
    EXPECT_GT(iGreen, 50);
    EXPECT_EQ(pkWindow->GetLayer(1).green, iGreen);
    EXPECT_EQ(pkWindow->GetLayer(1).red, 40) << "the other sliders stay";
    EXPECT_EQ(Text(pkWindow->GetValueText(1)), std::to_string(iGreen));
    ASSERT_TRUE(Click("ClanEmbEdit/LayerBase"));
    Frame();
    EXPECT_EQ(pkWindow->GetCurrentLayer(), 0);
    EXPECT_EQ(pkWindow->GetSlider(0)->GetValue(), 10) << "the sliders show the base";
    ASSERT_TRUE(Click("ClanEmbEdit/Slot0/Icon"));
    ASSERT_TRUE(Click("ClanEmbEdit/Up"));
    ASSERT_TRUE(Click("ClanEmbEdit/LayerMark"));
    ASSERT_TRUE(Click("ClanEmbEdit/LayerBase"));
    Frame();
    // The base was edited, left for the mark and chosen again, so its new id and colour must have
    // been kept across the switch. Up moved the palette from row 1 to row 0, whose first colour
    // has red 0xD9.
    EXPECT_EQ(pkWindow->GetLayer(0).id, 0);
    EXPECT_EQ(pkWindow->GetLayer(0).red, 0xD9) << "row 0, column 0";
    ASSERT_TRUE(Click("ClanEmbEdit/ButtonBar/Reset"));
    Frame();
    // Id, red, green and blue as first given to SetLayer. The base is the current layer when Reset
    // is clicked, so the mark's values show that the reset reaches the other layer too.
    const int32_t aiBase[4] = {2, 10, 20, 30};
    const int32_t aiMark[4] = {3, 40, 50, 60};
    for (int i = 0; i < 2; ++i) {
        const RvUI_Window_ClanEmbEdit::Layer k = pkWindow->GetLayer(i);
        const int32_t* piWant = i ? aiMark : aiBase;
        EXPECT_EQ(k.id, piWant[0]) << i;
        EXPECT_EQ(k.red, piWant[1]) << i;
        EXPECT_EQ(k.green, piWant[2]) << i;
        EXPECT_EQ(k.blue, piWant[3]) << i;
        // Ids 0 to 3 are unlocked in both layers, so the list index equals the id and one expected
        // value serves for both.
        EXPECT_EQ(k.listIndex, piWant[0]) << i;
    }
    EXPECT_EQ(pkWindow->GetSlider(0)->GetValue(), 10) << "the sliders show the layer being edited";
    EXPECT_EQ(SelectedSlot(*pkWindow), 2);
    // Mark 3 is column 3 in atlas row 2. Its colour 40, 50, 60 is 0x28, 0x32, 0x3C, so the preview
    // of the layer not being edited is redrawn as well.
    EXPECT_EQ(pkWindow->GetPreview(1)->GetImageOrigin(), (GPoint{-96, -64}));
    EXPECT_EQ(ClanImageColor(pkWindow->GetPreview(1)), 0xFF28323Cu);
}

} // namespace
} // namespace window_test
