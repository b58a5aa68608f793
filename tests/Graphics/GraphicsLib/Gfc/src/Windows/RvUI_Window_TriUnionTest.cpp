// The three-way fusion windows: the fusion window (332) with its participant list (333), the reward window (334),
// the inventory (335) and the confirmation (336): their empty states, what the task's records show, the looks
// that follow the selection and readiness, and the places they open at.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/SampleImage.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TriUnion.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TriUnionConfirm.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TriUnionInventory.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TriUnionList.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TriUnionReward.h"

#include <gfc/GLabelCtrl.h>
#include <gfc/GProperty.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace window_test {
namespace {

// Serves the samples and tests of the five fusion windows together. One set is needed because the
// fusion window brings up its participant list by itself, so the texts and pictures of both must
// be there before it opens.
void PrepareTriUnion(WindowTest& kTest)
{
    kTest.BitmapFontImages();
    // Text 80110 is a format string: the bonus value replaces %d and the doubled percent sign
    // prints as one, so -3 gives "-3%". The tests compare several of these texts literally, so a
    // change here needs a change there.
    kTest.GfcTexts({{16100, "持ち物"},
                    {77000, "詳細"},
                    {77001, "悪魔詳細"},
                    {77002, "やめる"},
                    {77100, "三身合体"},
                    {77101, "参加者を選んでください"},
                    {77102, "悪魔を選んでください"},
                    {77103, "-"},
                    {77104, "素材"},
                    {77105, "成功率"},
                    {77106, "費用"},
                    {77107, "合体結果"},
                    {77108, "合体する"},
                    {77109, "参加者"},
                    {78000, "決定"},
                    {78001, "取消"},
                    {78100, "報酬を設定してください"},
                    {78101, "報酬の設定中です"},
                    {78102, "報酬"},
                    {79000, "分割"},
                    {80000, "同意"},
                    {80001, "拒否"},
                    {80100, "この内容で合体します"},
                    {80101, "合体結果"},
                    {80103, "成功率"},
                    {80104, "費用"},
                    {80105, "合体確認"},
                    {80106, "悪魔詳細"},
                    {80107, "報酬"},
                    {80108, "参加者の同意を待っています"},
                    {80109, "同意しますか"},
                    {80110, "忠誠度ボーナス %d%%"},
                    {80111, "忠誠度ボーナスなし"}});
    // Each row is image id, width and height. Strips must be tall enough for their cells: 62450,
    // at 168, holds four cells of 42, the step by which the arrow's picture moves.
    const int32_t aiImages[][3] = {{62431, 258, 526}, {62432, 245, 448}, {62434, 222, 52},  {62435, 230, 36},
                                   {62436, 32, 32},   {62437, 207, 30},  {62438, 207, 92},  {62439, 32, 64},
                                   {62440, 272, 38},  {62441, 208, 17},  {62442, 208, 17},  {62443, 24, 12},
                                   {62444, 24, 12},   {62445, 40, 16},   {62447, 230, 36},
                                   {62448, 207, 52},  {62449, 222, 52},  {62450, 42, 168},  {62048, 8, 8}};
    for (const auto& aiImage : aiImages)
        kTest.PlaceholderSize(aiImage[0], aiImage[1], aiImage[2]);
    // The fuse button's strip: ready, under the pointer, pressed and not ready, 25 pixels each.
    std::vector<SampleCell> kFuseLooks;
    const uint32_t auiFills[] = {0xFF1E6E78u, 0xFF2C94A0u, 0xFF134A52u, 0xFF2A3038u};
    // The cells start at 0, 25, 50 and 75, so the fourth, with its grey border and text, is the
    // one seen at image origin -75 when the fuse button is not ready.
    for (int i = 0; i < 4; ++i)
        kFuseLooks.push_back({0, 25 * i, 206, 25, u"合体", auiFills[i], i == 3 ? 0xFF4A525Cu : 0xFF59C1AFu,
                              i == 3 ? 0xFF808080u : 0xFFFFFFFFu});
    WriteSampleImage(kTest, 62446, 206, 100, kFuseLooks, 14.0f);
    // The 606xx icons stand for devils and the 71xx icons for items in the records below.
    for (int32_t iIcon : {60601, 60602, 60603, 7101, 7102})
        kTest.PlaceholderSize(iIcon, 32, 32);
}

// Builds the record used both for a fusion result and for a devil put in a source slot. The
// callers that fill a source slot pass 0 for rate and cost. The snprintf calls cut a name that is
// too long and still end it with a zero.
TriUnionResultView TriResult(int32_t iImage, int32_t iAlignment, const char* pcName, int32_t iLevel, int32_t iRate,
                             int32_t iCost)
{
    TriUnionResultView kView;
    kView.imageId = iImage;
    kView.alignment = iAlignment;
    std::snprintf(kView.firstText, sizeof(kView.firstText), "%s", pcName);
    std::snprintf(kView.secondText, sizeof(kView.secondText), "%s", "妖魔");
    kView.level = iLevel;
    kView.successRate = iRate;
    kView.cost = iCost;
    return kView;
}

// The level is fixed at 12, which the candidate test expects back as "LV12". A selectable value of
// 0 gives a row that is dimmed and cannot take the cursor.
TriUnionCandidateView TriCandidate(int32_t iImage, const char* pcName, int32_t iSelectable)
{
    TriUnionCandidateView kView;
    kView.imageId = iImage;
    std::snprintf(kView.firstText, sizeof(kView.firstText), "%s", pcName);
    std::snprintf(kView.secondText, sizeof(kView.secondText), "%s", "妖精");
    kView.level = 12;
    kView.selectable = iSelectable;
    return kView;
}

// Badge kind 0 means no badge; the list test expects a visible badge for kinds 1 and 2.
TriUnionParticipantView TriParticipant(int32_t iBadge, const char* pcName, int32_t iLevel)
{
    TriUnionParticipantView kView;
    kView.badgeKind = iBadge;
    std::snprintf(kView.name, sizeof(kView.name), "%s", pcName);
    kView.level = iLevel;
    return kView;
}

// Two names go in here: the name field takes the owner and firstText the devil. The reward test
// reads the owner back from the row's name label.
TriUnionDevilView TriDevil(const char* pcOwner, int32_t iImage, int32_t iAlignment, const char* pcName)
{
    TriUnionDevilView kView;
    std::snprintf(kView.name, sizeof(kView.name), "%s", pcOwner);
    kView.imageId = iImage;
    kView.alignment = iAlignment;
    std::snprintf(kView.firstText, sizeof(kView.firstText), "%s", pcName);
    std::snprintf(kView.secondText, sizeof(kView.secondText), "%s", "妖精");
    kView.level = 20;
    return kView;
}

// An image id of -1 makes an empty cell, and a count of -1 is used for an item without a number.
TriUnionItemView TriItem(int32_t iImage, int32_t iCount, const char* pcText)
{
    TriUnionItemView kView;
    kView.imageId = iImage;
    kView.count = iCount;
    std::snprintf(kView.text, sizeof(kView.text), "%s", pcText);
    return kView;
}

// Gives null when the handle leads to no window of the wanted class, so the fill functions test
// the result before using it.
template <class Window> Window* TriWindowOf(int32_t iHandle)
{
    return KvUI_Cast<Window>(KvUI_GFCManager::GetCtrl(iHandle));
}

void FillTriUnion(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = TriWindowOf<RvUI_Window_TriUnion>(iHandle);
    if (!pkWindow)
        return;
    pkWindow->SetAmounts(1234567, 80);
    pkWindow->SetParticipants({TriParticipant(1, "ホスト", 40), TriParticipant(0, "ゲスト", 33)});
    // The marks are bits, one for each row starting at the lowest: 0x1 marks row 0, the host. The
    // first argument is the number of rows.
    pkWindow->SetParticipantMarks(2, {0x1u});
    pkWindow->SetCandidates("ホスト", {TriCandidate(60601, "ピクシー", 1), TriCandidate(60602, "ジャックフロスト", 0),
                                       TriCandidate(60603, "ケルベロス", 1)});
    // Selecting comes after SetCandidates, since the cursor can only go to a row that holds a
    // selectable candidate.
    pkWindow->SelectCandidate(0);
    // The slot is reset before its devil is set. A reset puts the prompt to choose a devil in the
    // name line, so the other order would wipe the devil's name.
    pkWindow->ResetSourceSlot(0, "ホスト", 1);
    pkWindow->SetSourceDevil(0, TriResult(60601, 1, "ピクシー", 12, 0, 0));
    pkWindow->ResetSourceSlot(1, "ゲスト", 2);
    // Slot 2 gets no name, so the sample shows the three stages side by side: a devil chosen, a
    // participant without a devil, and nobody.
    pkWindow->ResetSourceSlot(2, nullptr, 0);
    pkWindow->SelectSourceSlot(1);
    // Alignment 2, level 40, an 85 percent rate and a cost of 123456; the result has to be in its
    // pane before SelectResult picks it.
    pkWindow->SetResultDevil(0, TriResult(60603, 2, "ケルベロス", 40, 85, 123456));
    pkWindow->SelectResult(0);
    pkWindow->SetFuseReady(1);
}

void FillTriUnionList(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = TriWindowOf<RvUI_Window_TriUnionList>(iHandle)) {
        pkWindow->SetRows(
            {TriParticipant(1, "ホスト", 40), TriParticipant(2, "ゲスト", 33), TriParticipant(0, "見学", 9)});
        // 0x2 is bit 1, so the second row is marked. That row has a badge, which the in-use
        // picture needs in order to show.
        pkWindow->SetRowMarks(3, {0x2u});
    }
}

void FillTriUnionReward(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = TriWindowOf<RvUI_Window_TriUnionReward>(iHandle);
    if (!pkWindow)
        return;
    // The mode is set before the items, because whether an item cell can be dragged depends on the
    // mode. Mode 0 is the one that allows it.
    pkWindow->SetMode(0);
    pkWindow->SetDevil(0, TriDevil("ゲスト1", 60601, 0, "ピクシー"));
    pkWindow->SetDevil(1, TriDevil("ゲスト2", 60602, 2, "ジャックフロスト"));
    // The arguments are the row and then the cell in it, so the two items stand in different
    // columns of different rows.
    pkWindow->SetItem(0, 0, TriItem(7101, 3, "傷薬"));
    pkWindow->SetItem(1, 1, TriItem(7102, -1, "剣"));
}

void FillTriUnionConfirm(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = TriWindowOf<RvUI_Window_TriUnionConfirm>(iHandle);
    if (!pkWindow)
        return;
    // Default records stand for no item. The array can be const without an initializer only
    // because the type sets its own defaults, and the confirmation test relies on such a record
    // giving an empty cell.
    const TriUnionItemView akNone[4];
    TriUnionItemView akItems[4];
    akItems[0] = TriItem(7101, 3, "傷薬");
    pkWindow->SetMoney(1234567, 80);
    pkWindow->SetDevil(0, TriDevil("ホスト", 60601, 1, "ピクシー"), akNone);
    pkWindow->SetDevil(1, TriDevil("ゲスト1", 60602, 0, "ジャックフロスト"), akItems);
    pkWindow->SetDevil(2, TriDevil("ゲスト2", 60603, 2, "ケルベロス"), akNone);
    // Marks the middle row alone, so the sample shows rows with and without the mark.
    pkWindow->ShowRowMark(1, 1);
    pkWindow->SetResult(TriResult(60603, 2, "ケルベロス", 40, 85, 123456));
    pkWindow->SetBonus(5);
    pkWindow->SetNotice(0);
}

void FillTriUnionInventory(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = TriWindowOf<RvUI_Window_TriUnionInventory>(iHandle);
    if (!pkWindow)
        return;
    // The list outlives the call and keeps its values between calls, so the loop has to write each
    // field it uses in each slot, the empty ones included.
    static InventoryListView s_kList;
    s_kList.firstTotal = 1234567;
    s_kList.secondTotal = 80;
    for (int i = 0; i < InventoryListView::SLOT_COUNT; ++i) {
        InventorySlotView& kSlot = s_kList.slots[i];
        // The first three slots get 7101, 7102 and 7101 again; the others get -1 and stay empty.
        kSlot.iconId = i < 3 ? 7101 + (i % 2) : -1;
        // Slot 0 shows a stack of 5, slot 1 a single item and slot 2 an item that cannot be used.
        kSlot.count = i == 0 ? 5 : -1;
        kSlot.usable = i == 2 ? 0 : 1;
        kSlot.equipMark = 0;
        kSlot.tradeMark = 0;
        std::snprintf(kSlot.description, sizeof(kSlot.description), "%s", i < 3 ? "アイテム" : "");
    }
    pkWindow->SetItemList(s_kList);
}

// The five samples differ in their fill function and share the preparation.
WINDOW_SCREEN_SAMPLE(RvUI_Window_TriUnion, &PrepareTriUnion, &FillTriUnion);
WINDOW_SCREEN_SAMPLE(RvUI_Window_TriUnionList, &PrepareTriUnion, &FillTriUnionList);
WINDOW_SCREEN_SAMPLE(RvUI_Window_TriUnionReward, &PrepareTriUnion, &FillTriUnionReward);
WINDOW_SCREEN_SAMPLE(RvUI_Window_TriUnionConfirm, &PrepareTriUnion, &FillTriUnionConfirm);
WINDOW_SCREEN_SAMPLE(RvUI_Window_TriUnionInventory, &PrepareTriUnion, &FillTriUnionInventory);

// Reads a GFC label. Bitmap font controls hand out their text in another form, which is why
// TriFontText exists beside this.
std::string TriLabelText(const GLabelCtrl* pkLabel)
{
    return GString(pkLabel->GetText()).ToUtf8();
}

std::string TriFontText(const KvUI_BitmapFontCtrl* pkText)
{
    return GString(pkText->GetText().c_str()).ToUtf8();
}

uint32_t TriInnerColor(GCtrl* pkControl)
{
    // The odd start value is a marker: if the call leaves the variable alone, the comparison fails
    // with a recognisable colour instead of reading an uninitialised one.
    uint32_t uiColor = 0x12345678u;
    pkControl->GetPropertyColor(GFC_Control_Image_Color_Inner, uiColor);
    return uiColor;
}

// Opens the windows by id for the tests. Unlike the treasure fixture it does not stop the
// interface between windows, so several can be open together.
class TriUnionWindows : public WindowTest
{
protected:
    template <class Window> Window* OpenTri(int32_t iWindowId)
    {
        // Preparing and registering are done once, before the interface starts; later calls in the
        // same test skip them. The five classes are registered together because opening one window
        // may open another.
        if (!Started()) {
            PrepareTriUnion(*this);
            for (const char* pcClass :
                 {"RvUI_Window_TriUnion", "RvUI_Window_TriUnionList", "RvUI_Window_TriUnionReward",
                  "RvUI_Window_TriUnionConfirm", "RvUI_Window_TriUnionInventory"})
                RegisterListedWindow(pcClass);
        }
        // The frame below runs before the caller sees the window, even if the cast gave null, so
        // the callers assert on the pointer.
        Window* pkWindow = TriWindowOf<Window>(Open(iWindowId));
        Frame();
        return pkWindow;
    }
};

TEST_F(TriUnionWindows, TheFusionWindowOpensEmptyBesideItsParticipantList)
{
    auto* pkWindow = OpenTri<RvUI_Window_TriUnion>(RV_WINDOW_TRI_UNION);
    ASSERT_NE(pkWindow, nullptr);
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // The window hangs a fixed distance from the right edge and is centred for a height of 598. On
    // a 1024 by 768 screen that is left 556 and top 85.
    EXPECT_EQ(pkWindow->GetRect().left, iScreenWidth - 468);
    EXPECT_EQ(pkWindow->GetRect().top, (iScreenHeight - 598) / 2);
    RvUI_Window_TriUnionList* pkList = pkWindow->GetListWindow();
    ASSERT_NE(pkList, nullptr);
    EXPECT_TRUE(pkList->IsOpen());
    // The list stands 272 pixels further left than the fusion window and 42 lower, so on the same
    // screen it is at 284 and 127.
    EXPECT_EQ(pkList->GetRect().left, iScreenWidth - 740);
    EXPECT_EQ(pkList->GetRect().top, (iScreenHeight - 598) / 2 + 42);
    for (int t = 0; t < 3; ++t) {
        const RvUI_Window_TriUnion::SourceSlot& kSlot = pkWindow->GetSourceSlot(t);
        // With no participant the caption holds the first prompt; the second prompt, in the name
        // line, has to wait until someone is in the slot.
        EXPECT_EQ(TriLabelText(kSlot.caption), "参加者を選んでください") << t;
        EXPECT_FALSE(kSlot.name->IsVisible()) << t;
        EXPECT_FALSE(kSlot.badge->IsVisible()) << t;
    }
    // Pane 0 empty, no pane 1 at all; the fuse button off on its fourth cell.
    EXPECT_TRUE(pkWindow->GetResultPane(0).pane->IsVisible());
    EXPECT_FALSE(pkWindow->GetResultPane(0).name->IsVisible());
    EXPECT_FALSE(pkWindow->GetResultPane(0).paneButton->IsReactive());
    EXPECT_FALSE(pkWindow->GetResultPane(1).pane->IsVisible());
    EXPECT_FALSE(pkWindow->GetFuseButton()->IsEnabledButton());
    EXPECT_EQ(pkWindow->GetFuseButton()->GetImageOrigin().y, -75);
    EXPECT_FALSE(pkWindow->GetCandidateCursor()->IsVisible());
    // A row without a participant must not react, or a click could choose nobody.
    for (int r = 0; r < RvUI_Window_TriUnionList::ROWS; ++r)
        EXPECT_FALSE(pkList->GetRow(r).button->IsReactive()) << r;
}

TEST_F(TriUnionWindows, CandidatesSlotsAndResultsShowTheTasksRecords)
{
    auto* pkWindow = OpenTri<RvUI_Window_TriUnion>(RV_WINDOW_TRI_UNION);
    ASSERT_NE(pkWindow, nullptr);
    std::vector<TriUnionCandidateView> kCandidates;
    // The loop below reads the first ROWS of these twelve, so ROWS must not grow past twelve
    // without more candidates here. Candidate 1 is the one that cannot be chosen.
    for (int i = 0; i < 12; ++i)
        kCandidates.push_back(TriCandidate(60601, ("悪魔" + std::to_string(i)).c_str(), i == 1 ? 0 : 1));
    pkWindow->SetCandidates("ホスト", kCandidates);
    EXPECT_EQ(TriLabelText(pkWindow->GetCandidateHeading()), "ホスト");
    for (int i = 0; i < RvUI_Window_TriUnion::ROWS; ++i) {
        const RvUI_Window_TriUnion::CandidateRow& kRow = pkWindow->GetCandidateRow(i);
        // This includes row 1: a candidate that cannot be chosen is dimmed, yet its button still
        // reacts.
        EXPECT_TRUE(kRow.button->IsReactive()) << i;
        EXPECT_EQ(kRow.dim->IsVisible(), i == 1) << i;
        EXPECT_EQ(TriLabelText(kRow.name), "悪魔" + std::to_string(i)) << i;
        EXPECT_EQ(TriFontText(kRow.level), "LV12") << i;
    }
    // A candidate that cannot be chosen keeps the cursor where it was.
    pkWindow->SelectCandidate(2);
    EXPECT_TRUE(pkWindow->GetCandidateCursor()->IsVisible());
    // Rows are 44 high and start at 88, so row 2 puts the cursor at 176. The refused selection of
    // row 1 must leave it there and not at 132.
    EXPECT_EQ(pkWindow->GetCandidateCursor()->GetRect().top, 88 + 44 * 2);
    pkWindow->SelectCandidate(1);
    EXPECT_EQ(pkWindow->GetCandidateCursor()->GetRect().top, 88 + 44 * 2);
    // A click on a row selects it in the window as the task also learns it.
    ASSERT_TRUE(Click(pkWindow->GetCandidateRow(3).button));
    // The cursor is read after the click has been worked off; row 3 then gives 88 + 132 = 220.
    Settle();
    EXPECT_EQ(pkWindow->GetCandidateCursor()->GetRect().top, 88 + 44 * 3);

    pkWindow->ResetSourceSlot(1, "ゲスト", 2);
    EXPECT_EQ(TriLabelText(pkWindow->GetSourceSlot(1).caption), "ゲスト");
    EXPECT_TRUE(pkWindow->GetSourceSlot(1).badge->IsVisible());
    // With a participant in the slot and no devil yet, the caption holds the participant's name
    // and the name line the prompt.
    EXPECT_EQ(TriLabelText(pkWindow->GetSourceSlot(1).name), "悪魔を選んでください");
    pkWindow->SetSourceDevil(1, TriResult(60602, 2, "ジャックフロスト", 7, 0, 0));
    EXPECT_EQ(TriLabelText(pkWindow->GetSourceSlot(1).name), "ジャックフロスト");
    // The level is padded to two places, so 7 takes a space where 12 has its first digit.
    EXPECT_EQ(TriFontText(pkWindow->GetSourceSlot(1).level), "LV 7");
    EXPECT_EQ(TriInnerColor(pkWindow->GetSourceSlot(1).container), 0xC80C507Au);
    // Slot 0 dims the participant list; the slot cursor stands 15 right of the slot.
    pkWindow->SelectSourceSlot(0);
    EXPECT_TRUE(pkWindow->GetListWindow()->GetDimOverlay()->IsVisible());
    pkWindow->SelectSourceSlot(2);
    EXPECT_FALSE(pkWindow->GetListWindow()->GetDimOverlay()->IsVisible());
    // The cursor is at 260, and for slot 2 its top is 79 + 138 = 217, as slots are 69 apart.
    EXPECT_EQ(pkWindow->GetSlotCursor()->GetRect().left, 245 + 15);
    EXPECT_EQ(pkWindow->GetSlotCursor()->GetRect().top, 79 + 69 * 2);
    // The highlight has to move with the selection: slot 0, selected just before, must have lost
    // it.
    EXPECT_TRUE(pkWindow->GetSourceSlot(2).highlight->IsVisible());
    EXPECT_FALSE(pkWindow->GetSourceSlot(0).highlight->IsVisible());

    pkWindow->SetResultDevil(1, TriResult(60603, 0, "ケルベロス", 40, 85, 1234567));
    EXPECT_TRUE(pkWindow->GetResultPane(1).pane->IsVisible());
    // The rate is padded to three places, leaving room for 100. The cost is set right-aligned
    // after the h, with commas between groups of three digits.
    EXPECT_EQ(TriFontText(pkWindow->GetResultPane(1).rate), " 85%");
    EXPECT_EQ(TriFontText(pkWindow->GetResultPane(1).cost), "h 1,234,567");
    // Filling pane 0 hides pane 1 again, so a task with two results must fill pane 0 first and
    // pane 1 after it.
    pkWindow->SetResultDevil(0, TriResult(60603, 0, "ケルベロス", 40, 85, 10));
    EXPECT_FALSE(pkWindow->GetResultPane(1).pane->IsVisible());
    pkWindow->SelectResult(0);
    EXPECT_EQ(pkWindow->GetSelectionWord(0), 1);
    // The selected pane's small button shows the second cell of its strip, 32 pixels down.
    EXPECT_EQ(pkWindow->GetResultPane(0).smallButton->GetImageOrigin().y, -32);
    // An index that matches no pane clears the selection instead of being ignored.
    pkWindow->SelectResult(5);
    EXPECT_EQ(pkWindow->GetSelectionWord(0), 0);
}

TEST_F(TriUnionWindows, TheArrowTurnsOnlyWhileTheFuseButtonIsReady)
{
    auto* pkWindow = OpenTri<RvUI_Window_TriUnion>(RV_WINDOW_TRI_UNION);
    ASSERT_NE(pkWindow, nullptr);
    // Animate takes the running time and not the time since the last call. While the button is not
    // ready, time passes and the arrow stays on cell 0.
    pkWindow->Animate(1.0f);
    pkWindow->Animate(1.3f);
    EXPECT_EQ(pkWindow->GetArrow()->GetImageOrigin().y, 0);
    pkWindow->SetFuseReady(1);
    EXPECT_TRUE(pkWindow->GetFuseButton()->IsEnabledButton());
    EXPECT_EQ(pkWindow->GetFuseButton()->GetImageOrigin().y, 0);
    // Half a second a cell: cells 1, 2, 3, then 1 again.
    const int aiCells[] = {1, 2, 3, 1};
    float fTime = 1.3f;
    for (int iCell : aiCells) {
        // The checks fall at about 1.4, 1.9, 2.4 and 2.9 seconds, half a second apart, with one
        // unchecked call between each pair. The first call after the button became ready already
        // moves the arrow to cell 1.
        pkWindow->Animate(fTime += 0.1f);
        EXPECT_EQ(pkWindow->GetArrow()->GetImageOrigin().y, -42 * iCell);
        fTime += 0.4f;
        pkWindow->Animate(fTime);
    }
    pkWindow->SetFuseReady(0);
    // The arrow goes back to rest at once, without waiting for another Animate.
    EXPECT_EQ(pkWindow->GetArrow()->GetImageOrigin().y, 0);
}

TEST_F(TriUnionWindows, TheParticipantListMarksRowsInUse)
{
    auto* pkWindow = OpenTri<RvUI_Window_TriUnion>(RV_WINDOW_TRI_UNION);
    ASSERT_NE(pkWindow, nullptr);
    RvUI_Window_TriUnionList* pkList = pkWindow->GetListWindow();
    std::vector<TriUnionParticipantView> kRows;
    // Seven participants are handed over and the first five rows are checked. The badge kinds run
    // 0, 1, 2 and then 0, so rows 1 and 2 are the ones with a badge.
    for (int i = 0; i < 7; ++i)
        kRows.push_back(TriParticipant(i < 3 ? i : 0, ("参加者" + std::to_string(i)).c_str(), 10 + i));
    // The records go in through the fusion window, which passes them on to the list it owns; the
    // test then reads the list directly.
    pkWindow->SetParticipants(kRows);
    for (int r = 0; r < 5; ++r) {
        EXPECT_TRUE(pkList->GetRow(r).button->IsReactive()) << r;
        EXPECT_EQ(TriLabelText(pkList->GetRow(r).name), "参加者" + std::to_string(r));
        EXPECT_EQ(pkList->GetRow(r).badge->IsVisible(), r == 1 || r == 2) << r;
    }
    // Rows 0 (no badge) and 2 (a badge) in use: neither reacts; only the badged one shows the in-use picture.
    pkWindow->SetParticipantMarks(5, {0x5u});
    EXPECT_FALSE(pkList->GetRow(0).button->IsReactive());
    EXPECT_FALSE(pkList->GetRow(0).inUse->IsVisible());
    EXPECT_FALSE(pkList->GetRow(2).button->IsReactive());
    EXPECT_TRUE(pkList->GetRow(2).inUse->IsVisible());
    EXPECT_EQ(TriInnerColor(pkList->GetRow(2).frame), 0xFF1974B0u);
    // Clearing the marks must make the row usable again, not just take away the picture.
    pkWindow->SetParticipantMarks(5, {0x0u});
    EXPECT_TRUE(pkList->GetRow(2).button->IsReactive());
    EXPECT_FALSE(pkList->GetRow(2).inUse->IsVisible());
}

TEST_F(TriUnionWindows, TheRewardWindowFollowsItsMode)
{
    auto* pkWindow = OpenTri<RvUI_Window_TriUnionReward>(RV_WINDOW_TRI_UNION_REWARD);
    ASSERT_NE(pkWindow, nullptr);
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    struct Case
    {
        int32_t iMode;
        const char* pcTitle;
        bool bFirstEnabled, bDrag;
        int iX, iY;
    };
    // Each mode centres the window for its own size, 678 by 327 or 268 by 293. On a 1024 by 768
    // screen mode 0 stands at 173,220 and mode 1 at 378,237, the halves being cut off.
    const Case kCases[] = {
        {0, "報酬を設定してください", true, true, (iScreenWidth - 678) / 2, (iScreenHeight - 327) / 2},
        {1, "報酬の設定中です", false, false, (iScreenWidth - 268) / 2, (iScreenHeight - 293) / 2}};
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.iMode);
        pkWindow->SetMode(kCase.iMode);
        EXPECT_EQ(TriLabelText(pkWindow->GetTitle()), kCase.pcTitle);
        EXPECT_EQ(pkWindow->GetButton(0)->IsEnabled(), kCase.bFirstEnabled);
        EXPECT_EQ(pkWindow->GetRect().left, kCase.iX);
        EXPECT_EQ(pkWindow->GetRect().top, kCase.iY);
        // The item is set again after each mode change, because the check is on what SetItem does
        // in that mode. Mode 1 takes away dragging and leaves clicking.
        pkWindow->SetItem(1, 2, TriItem(7101, 4, "傷薬"));
        EXPECT_EQ(pkWindow->GetRow(1).items[2]->Mouse().IsDragEnable(), kCase.bDrag);
        EXPECT_TRUE(pkWindow->GetRow(1).items[2]->Mouse().IsClickEnable());
        // The same cell is emptied again, so the base colour and the missing balloon show that the
        // old item's look was really removed.
        pkWindow->SetItem(1, 2, TriItem(-1, 0, ""));
        EXPECT_EQ(pkWindow->GetRow(1).items[2]->GetBaseColor(), 0x1A9EC0E3u);
        EXPECT_EQ(pkWindow->GetRow(1).items[2]->Mouse().GetBalloonHelp(), nullptr);
    }
    // Alignment 3 shows the marker with the tint it had.
    pkWindow->SetDevil(0, TriDevil("ゲスト", 60601, 2, "ピクシー"));
    pkWindow->SetDevil(0, TriDevil("ゲスト", 60601, 3, "ピクシー"));
    uint32_t uiTint = 0;
    pkWindow->GetRow(0).devil.marker->GetPropertyColor(GFC_Control_Image_Color_Bitmap_Default, uiTint);
    EXPECT_EQ(uiTint, 0xFFFF0000u);
    EXPECT_TRUE(pkWindow->GetRow(0).devil.marker->IsVisible());
    EXPECT_EQ(TriLabelText(pkWindow->GetRow(0).devil.name), "ゲスト");
    EXPECT_EQ(TriFontText(pkWindow->GetRow(0).devil.level), "LV20");
}

TEST_F(TriUnionWindows, TheConfirmationShowsRowsMarksBonusAndNotice)
{
    auto* pkWindow = OpenTri<RvUI_Window_TriUnionConfirm>(RV_WINDOW_TRI_UNION_CONFIRM);
    ASSERT_NE(pkWindow, nullptr);
    TriUnionItemView akItems[4];
    akItems[1] = TriItem(7101, 2, "傷薬");
    // Row 0 never shows items; rows 1 and 2 do.
    pkWindow->SetDevil(0, TriDevil("ホスト", 60601, 1, "ピクシー"), akItems);
    EXPECT_EQ(pkWindow->GetRow(0).items[1], nullptr);
    pkWindow->SetDevil(1, TriDevil("ゲスト", 60602, 0, "ジャックフロスト"), akItems);
    EXPECT_NE(pkWindow->GetRow(1).items[1]->GetLayerBitmap(1), nullptr);
    // Record 0 of the array was left at its defaults, so its cell must have the colour of an empty
    // one.
    EXPECT_EQ(pkWindow->GetRow(1).items[0]->GetBaseColor(), 0x1A9EC0E3u);
    pkWindow->ShowRowMark(0, 1);
    // The value is a flag word and not just 0 or 1; 0x101 must show the mark too.
    pkWindow->ShowRowMark(2, 0x101);
    EXPECT_TRUE(pkWindow->GetRow(2).mark->IsVisible());
    pkWindow->ShowRowMark(2, 0);
    EXPECT_FALSE(pkWindow->GetRow(2).mark->IsVisible());

    pkWindow->SetNotice(1);
    // The second notice replaces the first, so the label must hold the text of notice 2 alone.
    pkWindow->SetNotice(2);
    EXPECT_EQ(TriLabelText(pkWindow->GetNotice()), "同意しますか");
    // A negative bonus keeps its sign in the line and gives the success rate a colour of its own.
    // A bonus of 0 switches to the text without a number and brings the usual colour back.
    pkWindow->SetBonus(-3);
    EXPECT_EQ(pkWindow->GetResult().rate->GetColor(), 0xFFFFFAA2u);
    EXPECT_EQ(GString(pkWindow->GetBonusLine()->GetText()).ToUtf8(), "忠誠度ボーナス -3%");
    pkWindow->SetBonus(0);
    EXPECT_EQ(pkWindow->GetResult().rate->GetColor(), 0xFFDCFFFFu);
    EXPECT_EQ(GString(pkWindow->GetBonusLine()->GetText()).ToUtf8(), "忠誠度ボーナスなし");

    pkWindow->SetResult(TriResult(60603, 2, "ケルベロス", 40, 7, 5000));
    EXPECT_EQ(TriFontText(pkWindow->GetResult().rate), "  7%");
    // The amount is padded on the left, so 5,000 ends in the same column as 1,234,567 would.
    EXPECT_EQ(TriFontText(pkWindow->GetResult().cost), "h     5,000");
    // 0x100 is not zero, yet the button must be off: its low byte is zero. A test for any nonzero
    // value would turn the button on here.
    pkWindow->SetFirstButtonState(0x100, 1);
    EXPECT_FALSE(pkWindow->GetButton(0)->IsEnabled());
    pkWindow->SetFirstButtonState(1, 0);
    EXPECT_TRUE(pkWindow->GetButton(0)->IsEnabled());
}

TEST_F(TriUnionWindows, TheInventoryStandsRightOfTheRewardWindowAndCannotBeMoved)
{
    auto* pkWindow = OpenTri<RvUI_Window_TriUnionInventory>(RV_WINDOW_TRI_UNION_INVENTORY);
    ASSERT_NE(pkWindow, nullptr);
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // The place comes from the screen size and the reward window's dimensions, not from an open
    // reward window, as none is open in this test. On a 1024 by 768 screen it is 173 + 308 = 481
    // and 220.
    EXPECT_EQ(pkWindow->GetRect().left, (iScreenWidth - 678) / 2 + 308);
    EXPECT_EQ(pkWindow->GetRect().top, (iScreenHeight - 327) / 2);
    // Being fixed keeps it at its place beside the reward window.
    EXPECT_FALSE(pkWindow->IsMovable());
    ASSERT_NE(pkWindow->GetBottomButton(), nullptr);
    // The caption is text 79000, which belongs to this window alone among the prepared texts the
    // tests read.
    EXPECT_EQ(GString(pkWindow->GetBottomButton()->GetText()).ToUtf8(), "分割");
}

} // namespace
} // namespace window_test
