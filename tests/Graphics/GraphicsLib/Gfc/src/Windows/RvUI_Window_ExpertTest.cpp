// The expert windows on their own: the summary block's layouts, the expert window's paging and selection
// (366), the alignment scale (365), the rank-down list, its confirmation and the skill list (280 to 282), the
// learn-expert window (153) and the character detail's rank-down window (152).
// Their tasks drive them in the tasks' tests.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/ExpertBlock.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertListCellCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertListCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Expert_Confirm.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Expert_RankDown.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Expert_Skill.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ExpertRankDown.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_LearnExpertClassCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_LNC.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_LearnExpert.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_NewExpert.h"

#include <gfc/GProperty.h>

#include <cstdio>
#include <string>
#include <vector>

namespace window_test {
namespace {

// The fills index this table with literal bounds of 12, ChainView by its member count and
// FillLearnExpert by class number, none of them checked. A loop that goes further needs more names
// here first.
const char* const EXPERT_SAMPLE_NAMES[] = {"剣術", "格闘", "銃器", "魔法", "治療", "召喚",
                                           "鍛冶", "錬金", "交渉", "探索", "解析", "狩猟"};

// Registers a picture for each id in a fixed size and colour, so layouts and screenshots do not
// depend on game data. The skill icon ids 900 to 909 cover what ConfirmView, RankRow and
// FillLearnExpert hand out as 900 + k.
void PrepareExpertImages(WindowTest& kTest)
{
    kTest.BitmapFontImages();
    kTest.Image(62031, 370, 19, 0xFF1B3A4Au);
    kTest.Image(62029, 154, 11, 0xFF30505Au);
    kTest.Image(62470, 57, 11, 0xFF7FB0C0u);
    kTest.Image(62471, 20, 80, 0xFF406080u);
    kTest.Image(62030, 37, 37, 0xFF2A3A4Au);
    kTest.Image(62019, 256, 18, 0xFF2A4A5Au);
    kTest.Image(62150, 64, 64, 0xFF40506Au);
    // The scale's pictures are DDS files: the host's placeholders in their sizes.
    kTest.PlaceholderSize(62468, 580, 240);
    kTest.PlaceholderSize(62469, 24, 200);
    kTest.Image(61066, 32, 32, 0xFF304050u);
    kTest.Image(62024, 370, 82, 0xFF10303Au);
    kTest.Image(62048, 32, 32, 0xFFFFFFFFu);
    // Skill icons are drawn as the host's placeholders.
    for (int32_t iIcon = 900; iIcon < 910; ++iIcon)
        kTest.PlaceholderSize(iIcon, 32, 32);
}

// Shared by the screen samples and the fixture's SetUp, so both see the same texts and pictures.
// It needs only the test object and no open window.
void PrepareExperts(WindowTest& kTest)
{
    // Several tests compare against these strings literally, so a change here must be made there
    // too. The formats take one argument: 45103 with the name 剣術 reads "剣術のランクを下げます", and 45105
    // with 105.00 reads "105.00pt 下がります".
    kTest.GfcTexts({{35000, "スキル習得"},
                    {35001, "閉じる"},
                    {35100, "エキスパート"},
                    {35101, "チェインエキスパート"},
                    {35102, "構成"},
                    {35103, "チェインエキスパートはありません"},
                    {34000, "閉じる"},
                    {34100, "アライメント"},
                    {44000, "閉じる"},
                    {44100, "ランクを下げるエキスパートを選んでください"},
                    {44101, "クラスを下げるエキスパートを選んでください"},
                    {44102, "スキルを忘れるエキスパートを選んでください"},
                    {45000, "はい"},
                    {45001, "いいえ"},
                    {45100, "失うスキル"},
                    {45101, "よろしいですか？"},
                    {45103, "%sのランクを下げます"},
                    {45104, "%sのクラスを下げます"},
                    {45105, "%.2fpt 下がります"},
                    {46000, "閉じる"},
                    {46100, "忘れるスキルを選んでください"}});
    PrepareExpertImages(kTest);
}

// Points are hundredths: 12345 is shown as 123.45pt. The defaults describe an enabled entry in
// state 0 without a weight; fValue matters for the member rows of a chain, which show it.
ExpertView View(const std::string& kName, int32_t iClass, int32_t iRank, int32_t iPoints, int32_t iState = 0,
                uint8_t ucEnabled = 1, float fValue = 0.0f)
{
    ExpertView kView;
    // snprintf cuts a name that is too long for the field and still terminates it.
    snprintf(kView.name, sizeof(kView.name), "%s", kName.c_str());
    kView.classNumber = iClass;
    kView.rank = iRank;
    kView.points = iPoints;
    kView.state = iState;
    kView.enabled = ucEnabled;
    kView.value = fValue;
    snprintf(kView.helpText, sizeof(kView.helpText), "%s の説明", kName.c_str());
    return kView;
}

// The name carries the list index, so a test can tell from a row's label which entry it shows:
// with the list scrolled to 5, row 0 reads "expert5". States run through 0, 1 and 2 in turn.
std::vector<ExpertView> Numbered(int iCount)
{
    std::vector<ExpertView> kViews;
    for (int i = 0; i < iCount; ++i)
        kViews.push_back(View("expert" + std::to_string(i), i % 10, i % 10, 100 * i, i % 3));
    return kViews;
}

// Member i gets class 5 + i and weight 0.5 + 0.25 * i. Member 1 therefore has class 6 and weight
// 0.75, which the block test reads back as "CLASS 6" and "0.8". iMembers must not exceed the
// twelve sample names; 0 gives a chain without members.
ChainExpertView ChainView(const std::string& kName, int iMembers)
{
    ChainExpertView kChain;
    kChain.summary = View(kName, 3, 4, 5678, 0, 1);
    snprintf(kChain.description, sizeof(kChain.description), "%s は二つのエキスパートを合わせた力です。",
             kName.c_str());
    for (int i = 0; i < iMembers; ++i)
        kChain.members.push_back(View(EXPERT_SAMPLE_NAMES[i], 5 + i, i, 1234 * (i + 1), 0, 0, 0.5f + 0.25f * i));
    return kChain;
}

// Like the other fills, it resolves the handle and returns quietly if the control is not the
// expected window class.
void FillNewExpert(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_NewExpert>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    // Twelve entries against ten rows leave two to scroll to. The modulos mix the looks: all three
    // states occur, the enabled flag alternates, and points rise from 0.25 to 71.75.
    std::vector<ExpertView> kViews;
    for (int i = 0; i < 12; ++i)
        kViews.push_back(View(EXPERT_SAMPLE_NAMES[i], i % 4, (3 * i) % 10, 650 * i + 25, i % 3, i % 2));
    pkWindow->SetExperts(kViews);
    pkWindow->SetChains({ChainView("剣闘士", 2), ChainView("魔法剣士", 3)});
    pkWindow->SetPointTotals(1234.56f, 20000.0f);
}

// -2500 lies in the middle zone, which runs from -4999 to 4999, so the sample shows the marker
// left of the centre in that zone's colour.
void FillLnc(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_LNC>(KvUI_GFCManager::GetCtrl(iHandle)))
        pkWindow->SetAlignment(-2500);
}

// By default an entry is neither complete nor marked, which leaves its rank-down button enabled.
// Setting ucComplete disables the button, and ucMark then changes only the picture offset.
ExpertRankDownEntry Entry(const std::string& kName, int32_t iClass, int32_t iRank, int32_t iPoints,
                          uint8_t ucComplete = 0, uint8_t ucMark = 0)
{
    ExpertRankDownEntry kEntry;
    snprintf(kEntry.name, sizeof(kEntry.name), "%s", kName.c_str());
    kEntry.classNumber = iClass;
    kEntry.rank = iRank;
    kEntry.points = iPoints;
    kEntry.complete = ucComplete;
    kEntry.markFlag = ucMark;
    return kEntry;
}

void FillRankDown(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_Expert_RankDown>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    // Twelve entries again exceed the ten rows. Only entry 3 is complete, so one button among the
    // visible rows has the disabled look.
    ExpertRankDownList kEntries;
    for (int i = 0; i < 12; ++i)
        kEntries.push_back(Entry(EXPERT_SAMPLE_NAMES[i], i % 4, (7 * i) % 10, 833 * i, i == 3 ? 1 : 0));
    // The two amounts use different units: the total is an integer in hundredths, so 543210 stands
    // for 5432.10pt, while the maximum is a float already in points.
    pkWindow->SetExpertList(kEntries, 543210, 27000.0f, 0);
}

// The 10500 points are read back as 105.00pt in the confirmation's second line.
ExpertConfirmView ConfirmView(int iSkills)
{
    ExpertConfirmView kView;
    snprintf(kView.name, sizeof(kView.name), "剣術");
    kView.points = 10500;
    kView.skillCount = iSkills;
    // skillCount keeps the number asked for, while the loop also stops at MAX_SKILLS so that it
    // does not write past the view's arrays.
    for (int k = 0; k < iSkills && k < ExpertConfirmView::MAX_SKILLS; ++k) {
        kView.skillIcons[k] = 900 + k;
        snprintf(kView.skillDescriptions[k], sizeof(kView.skillDescriptions[k]), "スキル%d", k);
    }
    return kView;
}

void FillConfirm(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_Expert_Confirm>(KvUI_GFCManager::GetCtrl(iHandle))) {
        // Six skills are more than the four that fit the small layout, so the sample shows the
        // grown window.
        const ExpertConfirmView kView = ConfirmView(6);
        pkWindow->SetConfirm(&kView, 1);
    }
}

// Kind 1 makes the row a class caption: it shows the class icon and "CLASS n", with the count and
// the skill frames hidden. RankRow leaves kind at its default.
ExpertSkillRow CaptionRow(int32_t iClass)
{
    ExpertSkillRow kRow;
    kRow.kind = 1;
    kRow.classNumber = iClass;
    return kRow;
}

// Both counts get the same number, so two skills read "2/2". iSkills is not checked against the
// size of the slots array; the callers here pass at most 4.
ExpertSkillRow RankRow(int32_t iClass, int32_t iRank, int iSkills)
{
    ExpertSkillRow kRow;
    kRow.classNumber = iClass;
    kRow.rank = iRank;
    kRow.skillCount = iSkills;
    kRow.shownCount = iSkills;
    for (int k = 0; k < iSkills; ++k) {
        kRow.slots[k].icon = 900 + k;
        // Only slot 1 is not learned, so a row with two or more skills holds both cases. The level
        // mark sits on slot 0 alone, which the skill list test reads as "L" there and as empty
        // text on slot 1.
        kRow.slots[k].learned = k != 1 ? 1 : 0;
        kRow.slots[k].levelMark = k == 0 ? 1 : 0;
        snprintf(kRow.slots[k].description, sizeof(kRow.slots[k].description), "スキル%d", k);
    }
    return kRow;
}

void FillSkills(WindowTest&, int32_t iHandle)
{
    // Order matters in this list: a caption comes directly before the rank rows of its class, here
    // class 2 and then class 1.
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_Expert_Skill>(KvUI_GFCManager::GetCtrl(iHandle)))
        pkWindow->SetSkillList(
            {CaptionRow(2), RankRow(2, 3, 2), RankRow(2, 0, 4), CaptionRow(1), RankRow(1, 9, 1), RankRow(1, 4, 3)});
}

// Each sample names a window class, a prepare function that gets the test alone, and a fill
// function that also gets a window handle. The fill functions must be declared above the line that
// uses them.
WINDOW_SCREEN_SAMPLE(RvUI_Window_NewExpert, &PrepareExperts, &FillNewExpert);
WINDOW_SCREEN_SAMPLE(RvUI_Window_LNC, &PrepareExperts, &FillLnc);
WINDOW_SCREEN_SAMPLE(RvUI_Window_Expert_RankDown, &PrepareExperts, &FillRankDown);
WINDOW_SCREEN_SAMPLE(RvUI_Window_Expert_Confirm, &PrepareExperts, &FillConfirm);
WINDOW_SCREEN_SAMPLE(RvUI_Window_Expert_Skill, &PrepareExperts, &FillSkills);
// The learn-expert window with class 0 reached at rank 6 (what fits the list unscrolled), texts, points, icons.
void FillLearnExpert(WindowTest& kTest, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_LearnExpert>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    // The progress has to be set before the loops, because GetProgressClass and GetLastRank supply
    // their bounds. With (0, 6) that is one class block with the rows for ranks 0 to 6.
    pkWindow->SetProgress(0, 6);
    pkWindow->GetHeadingLabel()->SetText(u"習得するスキルを選んでください");
    for (int32_t c = 0; c <= pkWindow->GetProgressClass(); ++c) {
        RvUI_LearnExpertClassCtrl* pkBlock = pkWindow->GetClassBlock(c);
        pkBlock->GetTextLabel()->SetText(GString::FromUtf8(EXPERT_SAMPLE_NAMES[c]).GetBuffer());
        for (int32_t r = 0; r <= pkBlock->GetLastRank(); ++r) {
            RvUI_LearnExpertRankCtrl* pkRow = pkBlock->GetRankRow(r);
            pkRow->GetPoints()->SetText(GString::FromUtf8(std::to_string(100 * (r + 1)).c_str()).GetBuffer());
            // Cells are inserted first and fetched by index afterwards. For class 0 the rows get
            // 1, 2, 3, 1, 2, 3 and 1 icons, so the sample shows different row lengths.
            for (int k = 0; k < 1 + (r + c) % 3; ++k)
                pkRow->GetSkillTable()->InsertItem(-1, 1, true, true);
            for (int k = 0; k < 1 + (r + c) % 3; ++k)
                if (auto* pkIcon = KvUI_Cast<KvUI_IconCtrl>(pkRow->GetSkillTable()->GetCellByIndex(k))) {
                    GBitmap* pkImage = KvUI_GFCManager::GetImageFromPaletteById(900 + k);
                    // The bitmap is set even when the lookup gave null; only the Release
                    // afterwards needs the check. That Release pays back the reference from the
                    // lookup and must come after the layer was set.
                    pkIcon->SetLayerBitmap(1, pkImage);
                    if (pkImage)
                        pkImage->Release();
                }
        }
    }
    // The contents went straight into the child controls instead of through one setter of the
    // window, so a frame is run before the fill returns.
    kTest.Frame();
}

// The rank-down list with four experts: name, class and rank.
void FillDetailRankDown(WindowTest& kTest, int32_t iHandle)
{
    // This is the character detail's window 152, not RvUI_Window_Expert_RankDown, whose class name
    // differs by one underscore. The expert list is checked as well because everything below goes
    // through it.
    auto* pkWindow = KvUI_Cast<RvUI_Window_ExpertRankDown>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow || !pkWindow->GetExpertList())
        return;
    KvUI_TableCtrl* pkTable = pkWindow->GetExpertList()->GetTable();
    for (int i = 0; i < 4; ++i)
        pkTable->InsertItem(-1, 1, true, true);
    for (int i = 0; i < 4; ++i) {
        GCtrl* pkCell = pkTable->GetCellByIndex(i);
        auto* pkExpert = KvUI_Cast<RvUI_ExpertListCellCtrl>(pkCell);
        // A cell of another type is skipped and the remaining rows are still filled.
        if (!pkExpert)
            continue;
        // These values and the part numbers below are paired by position: part 3 gets the name,
        // part 4 the class and part 6 the rank. Row 3, for example, reads class 4 and rank 9 - 6 =
        // 3. A change to one array must be matched in the other.
        const std::string kNumbers[] = {EXPERT_SAMPLE_NAMES[i], std::to_string(i + 1), std::to_string(9 - 2 * i)};
        const int aiParts[] = {3, 4, 6};
        for (int p = 0; p < 3; ++p)
            if (auto* pkLabel = KvUI_Cast<KvUI_LabelCtrl>(pkExpert->GetCellPart(aiParts[p])))
                pkLabel->SetText(GString::FromUtf8(kNumbers[p].c_str()).GetBuffer());
    }
    // The count label is written by hand, so this literal must agree with the number of rows
    // inserted above.
    pkWindow->GetExpertList()->GetCount()->SetText(u"4");
    kTest.Frame();
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_LearnExpert, &PrepareExperts, &FillLearnExpert);
WINDOW_SCREEN_SAMPLE(RvUI_Window_ExpertRankDown, &PrepareExperts, &FillDetailRankDown);

// Fixture for all tests below. It prepares the samples' texts and pictures, registers the windows,
// and offers helpers that turn controls into values that can be compared.
class ExpertWindows : public WindowTest
{
protected:
    void SetUp() override
    {
        // The base must be set up first, since PrepareExperts and the registration already work on
        // it.
        WindowTest::SetUp();
        PrepareExperts(*this);
        // Windows are registered by class name here and opened by window id in the tests. A test
        // for a further window needs its class in this list.
        for (const char* pcClass :
             {"RvUI_Window_NewExpert", "RvUI_Window_LNC", "RvUI_Window_Expert_RankDown", "RvUI_Window_Expert_Confirm",
              "RvUI_Window_Expert_Skill", "RvUI_Window_LearnExpert", "RvUI_Window_ExpertRankDown"})
            RegisterListedWindow(pcClass);
    }
    // Goes from window id to handle to typed pointer. The result is null if the window did not
    // open or has another class, so callers assert it before use.
    template <class Window> Window* OpenAs(int32_t iWindowId)
    {
        return KvUI_Cast<Window>(KvUI_GFCManager::GetCtrl(Open(iWindowId)));
    }
    // Gives UTF-8 so that the text can be compared with the literals in this source. A null
    // control yields an empty string, which makes a comparison with real text fail instead of
    // ending the run in a crash.
    static std::string Text(const KvUI_BitmapFontCtrl* pkText)
    {
        return pkText ? GString(pkText->GetText().c_str()).ToUtf8() : "";
    }
    static std::string Text(const GLabelCtrl* pkLabel) { return pkLabel ? GString(pkLabel->GetText()).ToUtf8() : ""; }
    // Reads the default bitmap colour from the control's properties. Without that property the
    // result is 0, which cannot be mistaken for an expected colour because those all have 0xFF in
    // the top byte. pkControl must not be null.
    static uint32_t BitmapColor(const GCtrl* pkControl)
    {
        const GPropertyValue* pkValue = pkControl->FindProperty(GFC_Control_Image_Color_Bitmap_Default);
        return pkValue ? static_cast<uint32_t>(pkValue->number) : 0u;
    }
};

TEST_F(ExpertWindows, TheBlockShowsPointsAndBarsAndTheStateCellByLayout)
{
    RvUI_Window_NewExpert* pkWindow = OpenAs<RvUI_Window_NewExpert>(RV_WINDOW_NEW_EXPERT);
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        int32_t iPoints;
        const char* pcText;
        int iBar; // single-precision constants: 10000 points give 149
    };
    // The texts are padded to at least five characters before "pt", hence the space in " 0.00pt".
    // The bar has about 1.5 pixels per point: 123.45 gives 185.175, cut to 185, and 33.34 gives
    // 50.01, cut to 50.
    const Case akCases[] = {
        {0, " 0.00pt", 0}, {10000, "100.00pt", 149}, {12345, "123.45pt", 185}, {3334, "33.34pt", 50}};
    for (const Case& c : akCases) {
        // The width is checked twice: as the function computes it and as the bar control ends up
        // with it.
        EXPECT_EQ(ExpertBarWidth(c.iPoints), c.iBar) << c.iPoints;
        pkWindow->SetExperts({View("a", 1, 2, c.iPoints)});
        const ExpertBlock& kRow = pkWindow->GetExpertPage().rows[0];
        EXPECT_EQ(Text(kRow.pointsText), c.pcText);
        EXPECT_EQ(kRow.bar->GetWidth(), c.iBar) << c.iPoints;
    }
    // The reference is kept across the SetExperts calls below. The rows are fixed blocks that are
    // refilled, so it goes on showing the current contents.
    const ExpertBlock& kRow = pkWindow->GetExpertPage().rows[0];
    EXPECT_EQ(Text(kRow.classText), "CLASS 1");
    EXPECT_EQ(Text(kRow.rankText), " RANK 2");
    // The state marker: on, off, at the top (disabled), and an unknown state that keeps the last cell.
    struct StateCase
    {
        int32_t iState;
        int iOriginX;
        bool bEnabled;
    };
    // The order of the cases matters. State 7 selects no picture of its own and must keep the -38
    // left by state 2, yet the button is enabled again. Run after state 1 it would be expected at
    // 0.
    for (const StateCase& c :
         {StateCase{0, -19, true}, StateCase{1, 0, true}, StateCase{2, -38, false}, StateCase{7, -38, true}}) {
        pkWindow->SetExperts({View("a", 1, 2, 0, c.iState)});
        EXPECT_EQ(kRow.stateButton->GetImageOrigin().x, c.iOriginX) << c.iState;
        EXPECT_EQ(kRow.stateButton->IsEnabledButton(), c.bEnabled) << c.iState;
    }
    // The mark button follows the enabled flag.
    pkWindow->SetExperts({View("a", 1, 2, 0, 0, 0)});
    EXPECT_FALSE(kRow.markButton->IsEnabledButton());
    // A chain row has no state button; a member row has no bar and shows the weight.
    const ExpertBlock& kChain = pkWindow->GetChainPage().chainRows[0];
    // Block pointers may be null depending on the layout, so code that walks rows of different
    // kinds has to check them.
    EXPECT_EQ(kChain.stateButton, nullptr);
    ASSERT_NE(kChain.bar, nullptr);
    pkWindow->SetChains({ChainView("c", 2)});
    // Member 1 has the weight 0.5 + 0.25 = 0.75, shown with one decimal as "0.8".
    const ExpertBlock& kMember = pkWindow->GetChainPage().memberRows[1];
    EXPECT_EQ(kMember.bar, nullptr);
    EXPECT_EQ(kMember.markButton, nullptr);
    EXPECT_EQ(Text(kMember.valueLabel), "0.8");
    EXPECT_EQ(Text(kMember.classText), "CLASS 6");
}

TEST_F(ExpertWindows, TheExpertPageScrollsByTenAndTheSelectionFollowsTheListIndex)
{
    RvUI_Window_NewExpert* pkWindow = OpenAs<RvUI_Window_NewExpert>(RV_WINDOW_NEW_EXPERT);
    ASSERT_NE(pkWindow, nullptr);
    GScrollCtrl* pkScroll = pkWindow->GetExpertPage().scrollBar;
    struct Case
    {
        int iCount;
        int iMaximum;
    };
    // The last scroll position is the count minus the ten rows, but not below 0: 10 gives 0, 11
    // gives 1 and 25 gives 15.
    for (const Case& c : {Case{10, 0}, Case{11, 1}, Case{25, 15}}) {
        // Emptying the list first makes every case a change of length. A list of unchanged length
        // would keep its old range and position.
        pkWindow->SetExperts({});
        pkWindow->SetExperts(Numbered(c.iCount));
        EXPECT_EQ(pkScroll->GetRange().last, c.iMaximum) << c.iCount;
    }
    // A list of the same length keeps the range and the position.
    pkScroll->SetValue(5);
    Settle();
    pkWindow->SetExperts(Numbered(25));
    EXPECT_EQ(pkScroll->GetValue(), 5);
    EXPECT_EQ(pkScroll->GetRange().last, 15);
    // Position 5 survived the new list, so row 0 shows entry 5.
    EXPECT_EQ(Text(pkWindow->GetExpertPage().rows[0].nameLabel), "expert5");
    // A click on the row showing index 7 selects index 7; scrolled, the look follows the index.
    ASSERT_TRUE(Click(pkWindow->GetExpertPage().rows[2].selectButton));
    Settle();
    // Row 2 at position 5 shows entry 5 + 2 = 7. The selection is a list index, not a row number.
    EXPECT_EQ(pkWindow->GetSelectedExpert(), 7);
    pkScroll->SetValue(6);
    Settle();
    // At position 6 entry 7 has moved up to row 1, and row 2 now shows entry 8. The selected look
    // must move with the entry.
    EXPECT_EQ(pkWindow->GetExpertPage().rows[1].selectButton->GetState(), KvUI_ImgButtonCtrl::STATE_SELECTED);
    EXPECT_NE(pkWindow->GetExpertPage().rows[2].selectButton->GetState(), KvUI_ImgButtonCtrl::STATE_SELECTED);
    // Scrolled past it, no row is selected.
    pkScroll->SetValue(15);
    Settle();
    // At position 15 the rows show entries 15 to 24, so entry 7 is out of view and none may look
    // selected.
    for (const ExpertBlock& kRow : pkWindow->GetExpertPage().rows)
        EXPECT_NE(kRow.selectButton->GetState(), KvUI_ImgButtonCtrl::STATE_SELECTED);
    SaveScreen("RvUI_Window_NewExpert-scrolled");
}

TEST_F(ExpertWindows, TheChainPageShowsThePlaceholderAndTheSelectedChainsMembers)
{
    RvUI_Window_NewExpert* pkWindow = OpenAs<RvUI_Window_NewExpert>(RV_WINDOW_NEW_EXPERT);
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SelectTab(1);
    EXPECT_EQ(pkWindow->GetSelectedTab(), 1);
    EXPECT_FALSE(pkWindow->GetPage(0)->IsVisible());
    EXPECT_TRUE(pkWindow->GetPage(1)->IsVisible());
    // The reference stays in use through all the SetChains calls and clicks below, since the
    // page's rows are refilled in place.
    const RvUI_Window_NewExpert::ChainPage& kPage = pkWindow->GetChainPage();
    // No chains: text 35103 and one placeholder member row.
    pkWindow->SetChains({});
    EXPECT_EQ(Text(kPage.descriptionLabel), "チェインエキスパートはありません");
    EXPECT_TRUE(kPage.memberRows[0].selectButton->IsVisible());
    EXPECT_EQ(Text(kPage.memberRows[0].nameLabel), "----------------");
    EXPECT_EQ(Text(kPage.memberRows[0].valueLabel), "---");
    // The placeholder is a text of its own, "00.00pt"; real zero points in an expert row read "
    // 0.00pt".
    EXPECT_EQ(Text(kPage.memberRows[0].pointsText), "00.00pt");
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(kPage.memberRows[i].selectButton->IsVisible());
    SaveScreen("RvUI_Window_NewExpert-nochains");
    // Four chains fit; a fifth scrolls. The chain chosen shows its members; one without members hides all four.
    pkWindow->SetChains({ChainView("c0", 3), ChainView("c1", 0), ChainView("c2", 1), ChainView("c3", 2)});
    // There are four chain rows, so the last position is the count minus 4: four chains give 0 and
    // five give 1.
    EXPECT_EQ(kPage.scrollBar->GetRange().last, 0);
    pkWindow->SetChains({ChainView("c0", 3), ChainView("c1", 0), ChainView("c2", 1), ChainView("c3", 2), ChainView("c4", 1)});
    EXPECT_EQ(kPage.scrollBar->GetRange().last, 1);
    ASSERT_TRUE(Click(kPage.chainRows[1].selectButton));
    Settle();
    EXPECT_EQ(pkWindow->GetSelectedChain(), 1);
    // Chain 1 has no members but still shows its own description. The "no chains" text is for an
    // empty list only.
    EXPECT_EQ(Text(kPage.descriptionLabel), "c1 は二つのエキスパートを合わせた力です。");
    for (const ExpertBlock& kMember : kPage.memberRows)
        EXPECT_FALSE(kMember.selectButton->IsVisible());
    ASSERT_TRUE(Click(kPage.chainRows[0].selectButton));
    Settle();
    // Chain 0 has three members, so rows 0 to 2 are shown and row 3 stays hidden.
    EXPECT_TRUE(kPage.memberRows[2].selectButton->IsVisible());
    EXPECT_FALSE(kPage.memberRows[3].selectButton->IsVisible());
    SaveScreen("RvUI_Window_NewExpert-chains");
    // Closing forgets both selections; opening selects the first rows.
    pkWindow->Close(nullptr);
    EXPECT_EQ(pkWindow->GetSelectedExpert(), -1);
    pkWindow->OnRestore(nullptr, nullptr);
    EXPECT_EQ(pkWindow->GetSelectedChain(), 0);
}

// The title row shows the window's title even though the title icon reads a text of its own after the title was
// looked up.
TEST_F(ExpertWindows, TheTitleRowShowsTheTitleText)
{
    const std::pair<int32_t, const char*> akCases[] = {
        {RvUI_Window_LNC::WINDOW_ID, "アライメント"}, // the alignment window's title, text 34100
    };
    for (const auto& c : akCases) {
        ASSERT_NE(Open(c.first), 0);
        // The path names the LNC window, so an entry for another window would also need a path of
        // its own.
        EXPECT_EQ(TextOf("LNC/Title"), c.second) << c.first;
    }
}

TEST_F(ExpertWindows, TheAlignmentMarkerMovesAlongTheScaleInItsZonesColours)
{
    // One alignment value with the expected left edge, shared by marker and indicator, and the
    // colour of each. The two colours are the same in the middle zone only.
    struct Case
    {
        int32_t iValue;
        int iX;
        uint32_t uiMarker;
        uint32_t uiIndicator;
    };
    // -5000 still belongs to the lower zone and 5000 already to the upper one. Inside the lower
    // zone x grows evenly: -7500 is halfway, giving 154 / 2 = 77. For 12000, (12000 - 5000) / 5000
    // * 154 is 215.6, cut to 215, and 394 + 215 = 609.
    const Case akCases[] = {
        {-10000, 0, 0xFF0000FFu, 0xFF00A8FFu},  {-7500, 77, 0xFF0000FFu, 0xFF00A8FFu},
        {-5000, 154, 0xFF0000FFu, 0xFF00A8FFu}, {-4999, 154, 0xFF00FF00u, 0xFF00FF00u},
        {0, 273, 0xFF00FF00u, 0xFF00FF00u},     {4999, 393, 0xFF00FF00u, 0xFF00FF00u},
        {5000, 394, 0xFFFF0000u, 0xFFF80000u},  {10000, 547, 0xFFFF0000u, 0xFFF80000u}, // not 548
        {12000, 609, 0xFFFF0000u, 0xFFF80000u}, // beyond the scale, not clamped: 394 + trunc(215.6)
    };
    RvUI_Window_LNC* pkWindow = OpenAs<RvUI_Window_LNC>(RV_WINDOW_LNC);
    ASSERT_NE(pkWindow, nullptr);
    for (const Case& c : akCases) {
        pkWindow->SetAlignment(c.iValue);
        EXPECT_EQ(pkWindow->GetMarkerFrame()->GetRect().left, c.iX) << c.iValue;
        // The marker moves sideways only; its top stays at 203 for every value.
        EXPECT_EQ(pkWindow->GetMarkerFrame()->GetRect().top, 203) << c.iValue;
        EXPECT_EQ(pkWindow->GetIndicator()->GetRect().left, c.iX) << c.iValue;
        EXPECT_EQ(BitmapColor(pkWindow->GetMarkerIcon()), c.uiMarker) << c.iValue;
        EXPECT_EQ(BitmapColor(pkWindow->GetIndicator()), c.uiIndicator) << c.iValue;
    }
    pkWindow->SetAlignment(8000);
    SaveScreen("RvUI_Window_LNC-upper");
}

TEST_F(ExpertWindows, TheRankDownListScrollsPastTenAndShowsGaugesAndButtonLooks)
{
    RvUI_Window_Expert_RankDown* pkWindow = OpenAs<RvUI_Window_Expert_RankDown>(RV_WINDOW_EXPERT_RANK_DOWN);
    ASSERT_NE(pkWindow, nullptr);
    // Pairs of entry count and expected last position, for ten rows. The empty list comes after
    // the eleven entries on purpose of order: the range must fall back to 0 and row 0 must
    // disappear again.
    for (const auto& c : {std::pair<int, int>{10, 0}, {11, 1}, {0, 0}}) {
        ExpertRankDownList kEntries;
        for (int i = 0; i < c.first; ++i)
            kEntries.push_back(Entry("e" + std::to_string(i), 0, 0, 0));
        pkWindow->SetExpertList(kEntries, 0, 0.0f, 0);
        EXPECT_EQ(pkWindow->GetScrollBar()->GetRange().last, c.second) << c.first;
        EXPECT_EQ(pkWindow->GetRow(0).row->IsVisible(), c.first > 0);
    }
    // Gauges: 33.34 points are 50 pixels, 100.00 are 150; complete rows are disabled at offset 38, and the mark
    // moves the look to offset 19.
    pkWindow->SetExpertList({Entry("a", 2, 3, 3334), Entry("b", 9, 9, 10000, 1, 0), Entry("c", 9, 9, 0, 1, 1)}, 123456,
                            27000.0f, 1);
    // Here 100.00 points fill 150 pixels, one more than the 149 of the expert window's bar, so the
    // two expectations must not be merged.
    EXPECT_EQ(pkWindow->GetRow(0).gauge->GetWidth(), 50);
    EXPECT_EQ(pkWindow->GetRow(1).gauge->GetWidth(), 150);
    EXPECT_TRUE(pkWindow->GetRow(0).rankDown->IsEnabledButton());
    EXPECT_EQ(pkWindow->GetRow(1).rankDown->GetImageOrigin().x, -38);
    EXPECT_FALSE(pkWindow->GetRow(1).rankDown->IsEnabledButton());
    EXPECT_EQ(pkWindow->GetRow(2).rankDown->GetImageOrigin().x, -19);
    EXPECT_FALSE(pkWindow->GetRow(2).rankDown->IsEnabledButton());
    EXPECT_EQ(Text(pkWindow->GetRow(0).classText), "CLASS 2");
    EXPECT_EQ(Text(pkWindow->GetRow(0).pointsText), "33.34pt");
    // The total arrives as hundredths and the maximum as points. Both are padded to eight
    // characters before "pt", hence the space before 1234.56.
    EXPECT_EQ(Text(pkWindow->GetTotalValue()), " 1234.56pt");
    EXPECT_EQ(Text(pkWindow->GetMaxValue()), "27000.00pt");
    EXPECT_EQ(Text(pkWindow->GetTitle()), "クラスを下げるエキスパートを選んでください");
    // Another title mode keeps the text.
    pkWindow->SetExpertList({}, 0, 0.0f, 5);
    EXPECT_EQ(Text(pkWindow->GetTitle()), "クラスを下げるエキスパートを選んでください");
}

TEST_F(ExpertWindows, TheConfirmationGrowsForMoreThanFourSkillsAndCoversTheList)
{
    // The list must be open before the confirmation is restored, because the confirmation puts the
    // cover on it.
    RvUI_Window_Expert_RankDown* pkList = OpenAs<RvUI_Window_Expert_RankDown>(RV_WINDOW_EXPERT_RANK_DOWN);
    RvUI_Window_Expert_Confirm* pkWindow = OpenAs<RvUI_Window_Expert_Confirm>(RV_WINDOW_EXPERT_CONFIRM);
    ASSERT_NE(pkList, nullptr);
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        int iSkills;
        int iHeight;
        int iBottom;
        bool bPanel;
    };
    // Up to four skills keep the height of 192. The fifth adds 37 pixels to the height and moves
    // the bottom panel down by the same 37, from 134 to 171. Without skills the skill panel is
    // hidden.
    for (const Case& c : {Case{0, 192, 134, false}, Case{4, 192, 134, true}, Case{5, 229, 171, true}}) {
        const ExpertConfirmView kView = ConfirmView(c.iSkills);
        pkWindow->SetConfirm(&kView, 0);
        EXPECT_EQ(pkWindow->GetHeight(), c.iHeight) << c.iSkills;
        EXPECT_EQ(pkWindow->GetBottomPanel()->GetRect().top, c.iBottom) << c.iSkills;
        EXPECT_EQ(pkWindow->GetSkillPanel()->IsVisible(), c.bPanel) << c.iSkills;
        // Guards the frame checks: with no skills, c.iSkills - 1 would ask for frame -1.
        if (c.bPanel) {
            EXPECT_TRUE(pkWindow->GetFrame(c.iSkills - 1)->IsVisible());
            EXPECT_FALSE(pkWindow->GetFrame(c.iSkills)->IsVisible());
        }
    }
    // These lines come from the last case of the loop: text 45103 with the name, and 45105 with
    // 10500 / 100 = 105.00.
    EXPECT_EQ(Text(pkWindow->GetFirstLine()), "剣術のランクを下げます");
    EXPECT_EQ(Text(pkWindow->GetSecondLine()), "105.00pt 下がります");
    // A format asking for other arguments than the one given shows them as they stand.
    pkWindow->OnRestore(nullptr, nullptr);
    EXPECT_TRUE(pkList->GetCover()->IsVisible());
    // While the confirmation is up, the list shows its cover and has bit 0x2 set in its first flag
    // word. Closing must undo both, or the list would stay covered.
    EXPECT_NE(pkList->GetFlagWord1() & 0x2u, 0u);
    SaveScreen("RvUI_Window_Expert_Confirm-five");
    pkWindow->Close(nullptr);
    EXPECT_FALSE(pkList->GetCover()->IsVisible());
    EXPECT_EQ(pkList->GetFlagWord1() & 0x2u, 0u);
}

TEST_F(ExpertWindows, TheSkillListShowsCaptionsAndRankRowsWithTheirIcons)
{
    RvUI_Window_Expert_Skill* pkWindow = OpenAs<RvUI_Window_Expert_Skill>(RV_WINDOW_EXPERT_SKILL);
    ASSERT_NE(pkWindow, nullptr);
    std::list<ExpertSkillRow> kRows;
    for (int i = 0; i < 10; ++i)
        kRows.push_back(RankRow(1, i, 1));
    pkWindow->SetSkillList(kRows);
    // Ten rows do not scroll. With a caption in front and one more rank row there are twelve, and
    // the last position is 1, so the "count minus ten" of the other lists does not hold here.
    EXPECT_EQ(pkWindow->GetScrollBar()->GetRange().last, 0);
    kRows.push_front(CaptionRow(1));
    kRows.push_back(RankRow(0, 0, 1));
    pkWindow->SetSkillList(kRows);
    EXPECT_EQ(pkWindow->GetScrollBar()->GetRange().last, 1);

    pkWindow->SetSkillList({CaptionRow(2), RankRow(2, 3, 2)});
    const RvUI_Window_Expert_Skill::Row& kCaption = pkWindow->GetRow(0);
    EXPECT_TRUE(kCaption.classIcon->IsVisible());
    EXPECT_FALSE(kCaption.countText->IsVisible());
    // A caption uses none of its frames, so a row that showed skills before must have them all
    // hidden.
    for (GImageCtrl* pkFrame : kCaption.frames)
        EXPECT_FALSE(pkFrame->IsVisible());
    EXPECT_EQ(Text(kCaption.text), "CLASS 2");
    const RvUI_Window_Expert_Skill::Row& kRank = pkWindow->GetRow(1);
    EXPECT_FALSE(kRank.classIcon->IsVisible());
    EXPECT_EQ(Text(kRank.text), " RANK 3");
    EXPECT_EQ(Text(kRank.countText), "2/2");
    // Two skills use frames 0 and 1; frame 2 is the first that must be hidden.
    EXPECT_TRUE(kRank.frames[1]->IsVisible());
    EXPECT_FALSE(kRank.frames[2]->IsVisible());
    EXPECT_EQ(Text(kRank.levelTexts[0]), "L");
    EXPECT_EQ(Text(kRank.levelTexts[1]), "");
    // The list has two entries, so row 2 is past its end and hidden.
    EXPECT_FALSE(pkWindow->GetRow(2).background->IsVisible());
    // A click on a skill names its row (main index) and slot (item index).
    TakeEvents();
    ASSERT_TRUE(Click(kRank.holders[1]));
    Settle();
    // The flag is needed because the checks inside the loop do not run at all if no matching event
    // arrives.
    bool bSeen = false;
    for (const UiEventRecord& kEvent : Events())
        if (kEvent.iType == 25 && kEvent.iWindowId == 282) {
            // The slot is in m_iReserved1 and the row in m_iMainIndex. Captions count as rows: the
            // rank row has index 1 because the caption before it has index 0.
            EXPECT_EQ(kEvent.kGCD.m_iReserved1, 1);
            EXPECT_EQ(kEvent.kGCD.m_iMainIndex, 1);
            bSeen = true;
        }
    EXPECT_TRUE(bSeen);
}

TEST_F(ExpertWindows, TheLearnExpertAndDetailRankDownWindowsOpenModalWithTheirHeadings)
{
    RvUI_Window_LearnExpert* pkLearn = OpenAs<RvUI_Window_LearnExpert>(RV_WINDOW_LEARN_EXPERT);
    ASSERT_NE(pkLearn, nullptr);
    EXPECT_TRUE(pkLearn->IsModalOnOpen());
    EXPECT_EQ(pkLearn->GetWidth(), 370);
    EXPECT_EQ(pkLearn->GetHeight(), 512);
    // Before any SetProgress call the window stands at class 0, rank 0.
    EXPECT_EQ(pkLearn->GetProgressClass(), 0);
    EXPECT_EQ(pkLearn->GetProgressRank(), 0);
    struct Case
    {
        int32_t iKind;
        int32_t iSubId;
        GCtrl* pkExpected;
    };
    // Kind 10 sub-id 0 is the heading and kind 19 the scroll panel; kind 10 sub-id 2 and kind 3 with a sub-id
    // other than 0 fall to the base, which knows neither.
    for (const Case& c : {Case{10, 0, pkLearn->GetHeadingLabel()}, Case{19, 4, pkLearn->GetScrollPanel()},
                          Case{10, 2, nullptr}, Case{3, 1, nullptr}})
        EXPECT_EQ(pkLearn->GetControlByGCD(GCD(pkLearn->GetHandle(), c.iKind, c.iSubId)), c.pkExpected)
            << c.iKind << " " << c.iSubId;
    ASSERT_NE(pkLearn->GetButtons()->GetButton(0), nullptr);
    EXPECT_EQ(pkLearn->GetButtons()->GetButton(0)->GetWidth(), 71); // five characters
    // Both windows open modal, so the first is closed before the second one opens.
    Close(RV_WINDOW_LEARN_EXPERT);

    RvUI_Window_ExpertRankDown* pkRankDown = OpenAs<RvUI_Window_ExpertRankDown>(RV_WINDOW_EXPERT_RANK_DOWN_152);
    ASSERT_NE(pkRankDown, nullptr);
    EXPECT_TRUE(pkRankDown->IsModalOnOpen());
    // This heading is not among the texts that PrepareExperts supplies.
    EXPECT_EQ(TextOf("ExpertRankDown/Heading/Question"), "どのエキスパートのランクを下げますか？");
}

// An address of the learn-expert window: kind, class (the sub index word), rank or label number, cell.
GCD LearnAddress(int32_t iHandle, int32_t iKind, int32_t iClass, int32_t iSubId, int32_t iCell = -1)
{
    // The constructor call has no place for the class, so it is set afterwards in m_iReserved2. A
    // cell of -1 means that the address names no cell.
    GCD kGCD(iHandle, iKind, iSubId, iCell);
    kGCD.m_iReserved2 = iClass;
    return kGCD;
}

TEST_F(ExpertWindows, TheLearnExpertClassBlocksAnswerTheirAddressesAndFollowTheProgress)
{
    RvUI_Window_LearnExpert* pkLearn = OpenAs<RvUI_Window_LearnExpert>(RV_WINDOW_LEARN_EXPERT);
    ASSERT_NE(pkLearn, nullptr);
    const int32_t h = pkLearn->GetHandle();
    // Asserted for all classes up front, because the checks below dereference the blocks without
    // testing them again.
    for (int32_t c = 0; c < RvUI_Window_LearnExpert::CLASSES; ++c)
        ASSERT_NE(pkLearn->GetClassBlock(c), nullptr) << c;
    // Class 5 is hidden at the starting progress, yet its controls must still answer: addresses do
    // not depend on visibility.
    RvUI_LearnExpertClassCtrl* pkBlock = pkLearn->GetClassBlock(5);
    RvUI_LearnExpertRankCtrl* pkRow = pkBlock->GetRankRow(3);
    ASSERT_NE(pkRow, nullptr);
    // The rank row's table makes icon cells; kind 5 answers one of them, and nothing past the table's cells.
    pkRow->GetSkillTable()->InsertItem(-1, 1, true, true);
    // Two cells make index 1 valid for the kind 5 case below. The frame runs before that cell is
    // read.
    pkRow->GetSkillTable()->InsertItem(-1, 1, true, true);
    Frame();
    ASSERT_NE(KvUI_Cast<KvUI_IconCtrl>(pkRow->GetSkillTable()->GetCellByIndex(1)), nullptr);
    struct Case
    {
        GCD kGCD;
        GCtrl* pkExpected;
    };
    // The cells must exist before this table is built, since it stores their pointers. Kind 5 with
    // class 5, rank 3 and cell 1 names the second icon of that row. The heading answers kind 10
    // sub-id 0 even with class 5 in the address, and class 11 with rank 9 is the highest pair.
    const Case akCases[] = {
        {LearnAddress(h, 3, 5, 0), pkBlock->GetClassIcon()},
        {LearnAddress(h, 3, 5, 1), nullptr}, // kind 3 wants sub-id 0
        {LearnAddress(h, 4, 5, 3), pkRow->GetSkillTable()},
        {LearnAddress(h, 5, 5, 3, 1), pkRow->GetSkillTable()->GetCellByIndex(1)},
        {LearnAddress(h, 5, 5, 3, 99), nullptr},
        {LearnAddress(h, 9, 5, 3), pkRow->GetPoints()},
        {LearnAddress(h, 10, 5, 1), pkBlock->GetTextLabel()},
        {LearnAddress(h, 10, 5, 0), pkLearn->GetHeadingLabel()},
        {LearnAddress(h, 10, 5, 2), nullptr},
        {LearnAddress(h, 4, 12, 3), nullptr}, // no class 12
        {LearnAddress(h, 4, -1, 3), nullptr},
        {LearnAddress(h, 4, 5, 10), nullptr}, // no rank 10
        {LearnAddress(h, 9, 11, 9), pkLearn->GetClassBlock(11)->GetRankRow(9)->GetPoints()},
    };
    for (size_t i = 0; i < sizeof(akCases) / sizeof(akCases[0]); ++i)
        EXPECT_EQ(pkLearn->GetControlByGCD(akCases[i].kGCD), akCases[i].pkExpected) << "case " << i;

    // At (0, 0) only class 0 with its rank 0 row shows, 74 high.
    Settle();
    for (int32_t c = 0; c < RvUI_Window_LearnExpert::CLASSES; ++c)
        EXPECT_EQ(pkLearn->GetClassBlock(c)->IsVisible(), c == 0) << c;
    RvUI_LearnExpertClassCtrl* pkFirst = pkLearn->GetClassBlock(0);
    for (int32_t r = 0; r < RvUI_LearnExpertClassCtrl::RANKS; ++r)
        EXPECT_EQ(pkFirst->GetRankRow(r)->IsVisible(), r == 0) << r;
    GSize kSize;
    // The size comes back through the first argument: one block with a single rank row is 359 wide
    // and 74 high.
    pkFirst->GetPreferredSize(kSize, 1);
    EXPECT_EQ(kSize, (GSize{359, 74}));

    // At (2, 4): class 2 with ranks 0 to 4 on top, then classes 1 and 0 complete.
    pkLearn->SetProgress(2, 4);
    Settle();
    EXPECT_EQ(pkLearn->GetProgressClass(), 2);
    EXPECT_EQ(pkLearn->GetProgressRank(), 4);
    for (int32_t c = 0; c < RvUI_Window_LearnExpert::CLASSES; ++c)
        EXPECT_EQ(pkLearn->GetClassBlock(c)->IsVisible(), c <= 2) << c;
    // Indexed by class: the reached class 2 ends at the progress rank 4, while the lower classes
    // show all ranks up to 9.
    const int32_t aiLast[] = {9, 9, 4};
    for (int32_t c = 0; c < 3; ++c) {
        RvUI_LearnExpertClassCtrl* pkClass = pkLearn->GetClassBlock(c);
        EXPECT_EQ(pkClass->GetLastRank(), aiLast[c]) << c;
        for (int32_t r = 0; r < RvUI_LearnExpertClassCtrl::RANKS; ++r)
            EXPECT_EQ(pkClass->GetRankRow(r)->IsVisible(), r <= aiLast[c]) << c << " " << r;
    }
    // The blocks are stacked in reverse order of their numbers, so the reached class is at the
    // top. The tops are final only after the Settle above.
    EXPECT_LT(pkLearn->GetClassBlock(2)->GetRect().top, pkLearn->GetClassBlock(1)->GetRect().top);
    EXPECT_LT(pkLearn->GetClassBlock(1)->GetRect().top, pkLearn->GetClassBlock(0)->GetRect().top);
    SaveScreen("RvUI_Window_LearnExpert-153-progress-2-4");
}

TEST_F(ExpertWindows, TheDetailRankDownWindowShowsTheExpertListWithoutLearningOrSelection)
{
    RvUI_Window_ExpertRankDown* pkRankDown = OpenAs<RvUI_Window_ExpertRankDown>(RV_WINDOW_EXPERT_RANK_DOWN_152);
    ASSERT_NE(pkRankDown, nullptr);
    RvUI_ExpertListCtrl* pkList = pkRankDown->GetExpertList();
    ASSERT_NE(pkList, nullptr);
    const int32_t h = pkRankDown->GetHandle();
    // The list answers the window's addresses.
    EXPECT_EQ(pkRankDown->GetControlByGCD(GCD(h, 4, 0)), pkList->GetTable());
    EXPECT_EQ(pkRankDown->GetControlByGCD(GCD(h, 9, 0)), pkList->GetCount());
    EXPECT_EQ(pkRankDown->GetControlByGCD(GCD(h, 20, 0)), nullptr);
    // "キャンセル" alone: no "スキル習得".
    ASSERT_EQ(pkList->GetButtons()->GetButtonCount(), 1);
    // The count was asserted to be 1 just before, so button 0 exists here.
    EXPECT_EQ(GString(pkList->GetButtons()->GetButton(0)->GetText()).ToUtf8(), "キャンセル");
    KvUI_TableCtrl* pkTable = pkList->GetTable();
    for (int i = 0; i < 3; ++i)
        pkTable->InsertItem(-1, 1, true, true);
    Settle();
    GCtrl* pkCell = pkTable->GetCellByIndex(1);
    ASSERT_NE(pkCell, nullptr);
    // The click must be known to have landed, because the -1 checked below is also what an
    // untouched table would give.
    ASSERT_TRUE(Click(pkCell));
    Settle();
    EXPECT_EQ(pkTable->m_iSelectedRow, -1) << "a click does not select the row";
    SaveScreen("RvUI_Window_ExpertRankDown-152-rows");
}

} // namespace
} // namespace window_test
