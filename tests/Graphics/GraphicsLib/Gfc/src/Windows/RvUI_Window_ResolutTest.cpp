// The resolution windows (ids 358 and 359) on their own: their places in both modes, the ten candidate icons over
// the list as the scroll bar moves, the chosen candidate's mark, the material rows with counts and chances or the
// numbers obtained, the result caption and the resolve button's state.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Resolut.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <cstdio>
#include <string>
#include <vector>

namespace window_test {
namespace {

// Sets up the texts and images of the resolution windows, then tests the selecting window (mode 0)
// and the result window (mode 1) against generated candidates and material rows. The builders
// derive each value from its index, so an expected text can be worked out from the row or icon
// that shows it. The fixture opens either window by id and reads its controls back as plain
// positions, indices and strings. Preparation has to precede the first opening, and the scroll
// helpers suit mode 0 only, as the result window has no scroll bar or candidate icons.
void PrepareResolut(WindowTest& kTest)
{
    kTest.GfcTexts({{59000, "分解する"},
                    {59001, "やめる"},
                    {59002, "アイテム分解"},
                    {59003, "分解結果"},
                    {59004, "使用する道具"},
                    {59005, "%d個 手に入れた"},
                    {59006, "<R:1>を<R:2>回分解しました"}});
    kTest.BitmapFontImages();
    kTest.Image(RvUI_Window_Resolut::IMAGE_ICON_FRAME, 34, 34, 0xFF304050u);
    kTest.Image(RvUI_Window_Resolut::IMAGE_SLOT, 37, 37, 0xFF20303Cu);
    kTest.Image(RvUI_Window_Resolut::IMAGE_BAR, 454, 19, 0xFF102030u);
    for (int i = 0; i < 8; ++i)
        kTest.Image(60001 + i, 32, 32, 0xFF406080u + 0x00201000u * static_cast<uint32_t>(i));
}

// Builds a list of any length from eight icon images. iCount must not be negative, because it is
// cast to an unsigned size.
std::vector<ResolutIconView> Candidates(int iCount)
{
    std::vector<ResolutIconView> kViews(static_cast<size_t>(iCount));
    for (int i = 0; i < iCount; ++i) {
        ResolutIconView& k = kViews[static_cast<size_t>(i)];
        // The ids wrap after eight, so candidate 8 uses 60001 again and no entry asks for an image
        // that was not prepared.
        k.iconImageId = 60001 + i % 8;
        // Every third candidate, starting with 0, gets -1 and shows no number badge. The others
        // carry their own index: candidate 2 shows 2 and candidate 5 has count 5.
        k.count = i % 3 == 0 ? -1 : i;
        // The joined string lives only until the end of this statement, so the pointer given here
        // is not valid afterwards.
        k.SetDescription(("<color=LightGray>品物</color> " + std::to_string(i)).c_str());
    }
    return kViews;
}

// Builds material rows with two separate numbers, which lets the tests tell which one each mode
// prints. fBase shifts the second number for the whole list.
std::vector<MaterialLineView> Outputs(int iCount, float fBase)
{
    const char* apcNames[4] = {"鉄鉱石", "銅鉱石", "魔石の欠片", "木材"};
    std::vector<MaterialLineView> kLines(static_cast<size_t>(iCount));
    for (int i = 0; i < iCount; ++i) {
        MaterialLineView& k = kLines[static_cast<size_t>(i)];
        k.iconImageId = 60001 + i % 8;
        // The index is appended because the four names repeat; row 7 takes name 7 % 4 = 3 and
        // becomes 木材7.
        k.SetName((std::string(apcNames[i % 4]) + std::to_string(i)).c_str());
        // Mode 0 prints this as the count, so row 0 reads x1 and row 7 reads x8.
        k.firstValue = i + 1;
        // Mode 0 prints this as a percentage, mode 1 as the number obtained. With a base of 4, row
        // 2 holds 6.
        k.SetSecondFloat(fBase + static_cast<float>(i));
        k.SetDescription((std::string("素材 ") + apcNames[i % 4]).c_str());
    }
    return kLines;
}

// Uses the last prepared icon, 60008, and a count of 3 that the result test reads back from the
// tool's badge.
ResolutIconView Tool()
{
    ResolutIconView kTool;
    kTool.iconImageId = 60008;
    kTool.count = 3;
    kTool.SetDescription("分解の道具");
    return kTool;
}

void FillResolut(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_Resolut>(KvUI_GFCManager::GetCtrl(iHandle))) {
        pkWindow->SetToolView(Tool());
        // Twelve candidates are two more than the ten icons, so the sample shows a scroll bar with
        // something to scroll.
        pkWindow->SetCandidates(Candidates(12));
        pkWindow->SetOutputs(Outputs(5, 12.5f));
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Resolut, &PrepareResolut, &FillResolut);

class ResolutWindow : public WindowTest
{
protected:
    // Takes either window id, and one test may call it twice to have both modes open. It returns
    // null if the opened handle is not a resolution window, so callers assert the result first.
    RvUI_Window_Resolut* OpenResolut(int32_t iWindowId)
    {
        // A second opening in the same test finds the UI started and skips the preparation.
        if (!Started())
            PrepareResolut(*this);
        RegisterListedWindow("RvUI_Window_Resolut");
        RvUI_Window_Resolut* pkWindow = KvUI_Cast<RvUI_Window_Resolut>(KvUI_GFCManager::GetCtrl(Open(iWindowId)));
        Frame();
        return pkWindow;
    }
    // The second argument may be any control, not just the window: the layout test also passes a
    // row's cell to get places inside that row.
    static GPoint At(const GCtrl* pkControl, const GCtrl* pkWindow)
    {
        const GPoint kAt = pkControl->GetScreenOrigin();
        const GPoint kOrigin = pkWindow->GetScreenOrigin();
        return {kAt.x - kOrigin.x, kAt.y - kOrigin.y};
    }
    static std::string Text(const KvUI_LabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
    static std::string Digits(const KvUI_BitmapFontCtrl* pkText) { return GString(pkText->GetText().c_str()).ToUtf8(); }
    // The candidate each icon shows (-1 where it offers nothing to click).
    static std::vector<int32_t> Shown(const RvUI_Window_Resolut& kWindow)
    {
        std::vector<int32_t> kOut;
        for (int i = 0; i < RvUI_Window_Resolut::CANDIDATES; ++i) {
            const KvUI_IconCtrl* pkIcon = kWindow.GetCandidateIcon(i);
            // A candidate within the list also gives -1 when its icon cannot be clicked, as with
            // an image id of -1, so -1 does not by itself mean the end of the list.
            kOut.push_back(pkIcon->IsClickEnable() ? pkIcon->GetGCD().m_iMainIndex : -1);
        }
        return kOut;
    }
    // Returns the icon's place in the row, not the candidate's index, and -1 when the chosen
    // candidate is scrolled out of view or nothing is chosen.
    static int32_t MarkedIcon(const RvUI_Window_Resolut& kWindow)
    {
        for (int i = 0; i < RvUI_Window_Resolut::CANDIDATES; ++i)
            if (kWindow.GetCandidateIcon(i)->Selectable().IsSelected())
                return i;
        return -1;
    }
    // Set the bar first, then notify: the message holds no position of its own. The window must be
    // in mode 0, since mode 1 returns a null scroll bar.
    void ScrollTo(RvUI_Window_Resolut* pkWindow, int32_t iValue)
    {
        pkWindow->GetScrollBar()->SetValue(iValue);
        GMessage kScroll;
        kScroll.id = MID_RESOLUT_SCROLL;
        pkWindow->SendMessage(kScroll);
    }
};

TEST_F(ResolutWindow, BothModesLieWhereTheLayoutPutsThem)
{
    RvUI_Window_Resolut* pkSelect = OpenResolut(RV_WINDOW_RESOLUT_0);
    ASSERT_NE(pkSelect, nullptr);
    EXPECT_EQ(pkSelect->GetMode(), 0);
    EXPECT_EQ(pkSelect->GetWidth(), 454);
    EXPECT_EQ(pkSelect->GetHeight(), 278);
    EXPECT_FALSE(pkSelect->IsMovable());
    // Opened by its task (created, then restored): above the tank window's place.
    pkSelect->OnRestore(nullptr, nullptr);
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    EXPECT_EQ(pkSelect->GetPosition(false).x, (iScreenWidth - 454) / 2);
    // The height used for centring is 596, not the window's own 278, so the window sits higher
    // than its own centre would put it. On a screen 768 high the top is (768 - 596) / 2 = 86.
    EXPECT_EQ(pkSelect->GetPosition(false).y, (iScreenHeight - 596) / 2);
    for (int k = 0; k < RvUI_Window_Resolut::CANDIDATES; ++k) {
        EXPECT_EQ(At(pkSelect->GetCandidateIcon(k), pkSelect).x, 48 + 37 * k) << k;
        EXPECT_EQ(At(pkSelect->GetCandidateIcon(k), pkSelect).y, 49) << k;
    }
    EXPECT_EQ(At(pkSelect->GetScrollBar(), pkSelect).x, 48);
    EXPECT_EQ(At(pkSelect->GetScrollBar(), pkSelect).y, 86);
    // Ten icon steps of 37 make the bar's 370 pixels.
    EXPECT_EQ(pkSelect->GetScrollBar()->GetWidth(), 370);
    EXPECT_EQ(At(pkSelect->GetToolIcon(), pkSelect).x, 406);
    EXPECT_EQ(At(pkSelect->GetToolIcon(), pkSelect).y, 3);
    // Rows run left to right in two columns, then down: row 3 lies at x = 5 + 222 = 227 and y =
    // 113 + 33 = 146.
    for (int c = 0; c < RvUI_Window_Resolut::OUTPUTS; ++c) {
        const RvUI_Window_Resolut::Output& kRow = pkSelect->GetOutputRow(c);
        EXPECT_EQ(At(kRow.cell, pkSelect).x, 5 + 222 * (c % 2)) << c;
        EXPECT_EQ(At(kRow.cell, pkSelect).y, 113 + 33 * (c / 2)) << c;
        EXPECT_EQ(At(kRow.chance, kRow.cell).x, 150);
        EXPECT_EQ(At(kRow.count, kRow.cell).y, 18);
        // Both labels exist in every row; the mode decides which is visible. The result window is
        // checked for the reverse below.
        EXPECT_TRUE(kRow.count->IsVisible());
        EXPECT_FALSE(kRow.obtained->IsVisible());
    }
    EXPECT_EQ(pkSelect->GetResultCaption(), nullptr);
    // Mode 0: resolve at the bar's left after 3 pixels, cancel at its right before 3; each 7 a column plus 14.
    EXPECT_EQ(At(pkSelect->GetButton(0), pkSelect).x, 3);
    EXPECT_EQ(pkSelect->GetButton(0)->GetWidth(), 7 * 8 + 14);
    // A 17-pixel button inside the 19-pixel bar may start anywhere from y = 259 to 261.
    EXPECT_GE(At(pkSelect->GetButton(0), pkSelect).y, 278 - 19);
    EXPECT_LE(At(pkSelect->GetButton(0), pkSelect).y + 17, 278);
    // The six-column caption gives 7 * 6 + 14 = 56, so the button starts at 454 - 3 - 56 = 395.
    EXPECT_EQ(At(pkSelect->GetButton(1), pkSelect).x, 454 - 3 - (7 * 6 + 14));
    EXPECT_FALSE(pkSelect->GetButton(0)->IsEnabled()) << "nothing chosen on opening";

    RvUI_Window_Resolut* pkResult = OpenResolut(RV_WINDOW_RESOLUT_1);
    ASSERT_NE(pkResult, nullptr);
    EXPECT_EQ(pkResult->GetMode(), 1);
    // Mode 1 has neither a bar nor candidate icons, so code serving both modes must check these
    // getters for null.
    EXPECT_EQ(pkResult->GetScrollBar(), nullptr);
    EXPECT_EQ(pkResult->GetCandidateIcon(0), nullptr);
    ASSERT_NE(pkResult->GetResultCaption(), nullptr);
    EXPECT_EQ(At(pkResult->GetResultCaption(), pkResult).y, 65);
    // The button object still exists in mode 1 but has no parent, so a non-null button does not
    // mean that it is on the window.
    EXPECT_EQ(pkResult->GetButton(0)->GetParentCtrl(), nullptr) << "mode 1 places no resolve button";
    EXPECT_EQ(At(pkResult->GetButton(1), pkResult).x, 454 - 3 - (7 * 6 + 14));
    EXPECT_FALSE(pkResult->GetOutputRow(0).count->IsVisible());
    EXPECT_TRUE(pkResult->GetOutputRow(0).obtained->IsVisible());
}

TEST_F(ResolutWindow, TheCandidatesFollowTheScrollBarAndKeepTheChosenOneMarked)
{
    RvUI_Window_Resolut* pkWindow = OpenResolut(RV_WINDOW_RESOLUT_0);
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        int iCount;
        int32_t iLast;
        std::vector<int32_t> kShown;
        const char* pcWhy;
    };
    // The last scroll position is the count less ten, but not below zero: 4 and 10 give 0, 13
    // gives 3. The case with 13 must stay last, because the clicks and scrolls after the loop work
    // on the list it leaves.
    const Case akCases[] = {
        {4, 0, {0, 1, 2, 3, -1, -1, -1, -1, -1, -1}, "slots past the list stay empty"},
        {10, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, "ten fit at once"},
        {13, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, "thirteen scroll 0..3"},
    };
    for (const Case& k : akCases) {
        pkWindow->SetCandidates(Candidates(k.iCount));
        EXPECT_EQ(pkWindow->GetScrollBar()->GetRange().first, 0) << k.pcWhy;
        EXPECT_EQ(pkWindow->GetScrollBar()->GetRange().last, k.iLast) << k.pcWhy;
        EXPECT_EQ(Shown(*pkWindow), k.kShown) << k.pcWhy;
    }
    // Candidate 3 is stackable: its badge shows its count; candidate 0 is not.
    EXPECT_EQ(Digits(pkWindow->GetCandidateIcon(2)->GetNumberBadge()), "2");
    // No badge and a hidden badge both count as showing no number.
    const KvUI_BitmapFontCtrl* pkNoBadge = pkWindow->GetCandidateIcon(0)->GetNumberBadge();
    EXPECT_TRUE(!pkNoBadge || !pkNoBadge->IsVisible());
    // The description was set with colour tags; the plain text of the balloon leaves them out.
    EXPECT_EQ(pkWindow->GetCandidateIcon(5)->Mouse().GetBalloonHelp()->GetPlainText().ToUtf8(), "品物 5");

    ASSERT_TRUE(Click(pkWindow->GetCandidateIcon(4)));
    Settle();
    EXPECT_EQ(pkWindow->GetSelectedIndex(), 4);
    EXPECT_TRUE(pkWindow->GetButton(0)->IsEnabled());
    EXPECT_EQ(MarkedIcon(*pkWindow), 4);
    ScrollTo(pkWindow, 3);
    EXPECT_EQ(Shown(*pkWindow), (std::vector<int32_t>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(MarkedIcon(*pkWindow), 1) << "candidate 4 is now the second icon";
    // The last icon at scroll position 3 shows candidate 3 + 9 = 12, the last of the thirteen.
    ASSERT_TRUE(Click(pkWindow->GetCandidateIcon(9)));
    Settle();
    EXPECT_EQ(pkWindow->GetSelectedIndex(), 12);
    ScrollTo(pkWindow, 0);
    EXPECT_EQ(MarkedIcon(*pkWindow), -1) << "candidate 12 is out of view";

    // An icon id of -1: badge and balloon but no click.
    std::vector<ResolutIconView> kViews = Candidates(2);
    kViews[1].iconImageId = -1;
    kViews[1].count = 7;
    pkWindow->SetCandidates(kViews);
    EXPECT_EQ(Shown(*pkWindow)[1], -1);
    EXPECT_EQ(Digits(pkWindow->GetCandidateIcon(1)->GetNumberBadge()), "7");
    // Candidate 12 was chosen before, so this also shows that a new list drops the old choice.
    EXPECT_EQ(pkWindow->GetSelectedIndex(), -1);
    // Opening again chooses nothing and disables the resolve button.
    pkWindow->OnRestore(nullptr, nullptr);
    EXPECT_FALSE(pkWindow->GetButton(0)->IsEnabled());
}

TEST_F(ResolutWindow, TheMaterialRowsShowCountAndChanceOrTheNumberObtained)
{
    RvUI_Window_Resolut* pkSelect = OpenResolut(RV_WINDOW_RESOLUT_0);
    ASSERT_NE(pkSelect, nullptr);
    std::vector<MaterialLineView> kLines = Outputs(10, 0.0f);
    // Rows 0 and 1 get chances of their own to test the widest value and the rounding; the other
    // rows keep their index as the chance.
    kLines[0].SetSecondFloat(100.0f);
    kLines[1].SetSecondFloat(3.456f);
    pkSelect->SetOutputs(kLines);
    struct Row
    {
        int iRow;
        const char* pcName;
        const char* pcCount;
        const char* pcChance;
    };
    // Chances are padded to the seven characters of 100.00%, so the column stays aligned: 3.456 is
    // rounded to 3.46 and gets two leading spaces.
    const Row akRows[] = {
        {0, "鉄鉱石0", "x1", "100.00%"}, {1, "銅鉱石1", "x2", "  3.46%"}, {7, "木材7", "x8", "  7.00%"}};
    for (const Row& k : akRows) {
        const RvUI_Window_Resolut::Output& kRow = pkSelect->GetOutputRow(k.iRow);
        EXPECT_EQ(Text(kRow.name), k.pcName);
        EXPECT_EQ(Digits(kRow.count), k.pcCount);
        EXPECT_EQ(Digits(kRow.chance), k.pcChance);
    }
    EXPECT_EQ(pkSelect->GetOutputRow(2).icon->GetBalloonHelp()->GetPlainText().ToUtf8(), "素材 魔石の欠片");
    // A shorter list clears the rows past its end.
    pkSelect->SetOutputs(Outputs(2, 5.0f));
    EXPECT_EQ(Text(pkSelect->GetOutputRow(2).name), "");
    EXPECT_EQ(Digits(pkSelect->GetOutputRow(2).chance), "");
    // Row 2 was filled by the list of ten, so its name, chance and icon must all be removed, not
    // just left unwritten.
    EXPECT_EQ(pkSelect->GetOutputRow(2).icon->GetBitmap(), nullptr);

    RvUI_Window_Resolut* pkResult = OpenResolut(RV_WINDOW_RESOLUT_1);
    ASSERT_NE(pkResult, nullptr);
    pkResult->SetToolView(Tool());
    pkResult->SetOutputs(Outputs(3, 4.0f));
    pkResult->SetResultCaption("鉄の剣", 3);
    // The name and the number replace the two numbered marks in text 59006, in that order.
    EXPECT_EQ(Text(pkResult->GetResultCaption()), "鉄の剣を3回分解しました");
    // The number comes from the second value, 4 + 0 = 4; the first value of this row is 1 and is
    // not what the label shows.
    EXPECT_EQ(Text(pkResult->GetOutputRow(0).obtained), "4個 手に入れた");
    EXPECT_EQ(Text(pkResult->GetOutputRow(2).obtained), "6個 手に入れた");
    EXPECT_FALSE(pkResult->GetOutputRow(0).chance->IsVisible());
    EXPECT_EQ(Digits(pkResult->GetToolIcon()->GetNumberBadge()), "3");
    RvUI_Window_Resolut::Output const& kFirst = pkResult->GetOutputRow(0);
    EXPECT_EQ(Text(kFirst.name), "鉄鉱石0");
    SaveScreen("RvUI_Window_Resolut-Result");
}

} // namespace
} // namespace window_test
