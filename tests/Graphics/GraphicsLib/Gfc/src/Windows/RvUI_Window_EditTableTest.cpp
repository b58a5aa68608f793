// The list dialogs (windows 100 to 102): each mode's frame and its control addresses.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_EditTable.h"

namespace window_test {
namespace {

// Checks the three list dialogs, which share one window class and are told apart by the mode their
// window id gives. The prepare step supplies the captions and the bar image, and the fill step
// writes a note and three rows suited to that mode for the screen sample. The fixture does the
// same preparation before it opens a dialog. One test holds each mode's frame against a table of
// expectations, and the other resolves control addresses and compares them with the pointers the
// window's getters return.
void PrepareEditTable(WindowTest& kTest)
{
    kTest.GfcTexts({{1000, "チャンネル選択"},
                    {1001, "移動"},
                    {1002, "閉じる"},
                    {1003, "チャンネル"},
                    {1004, "混雑度"},
                    {2000, "コンティニュー"},
                    {2001, "復活場所"},
                    {3000, "ゾーン一覧"},
                    {3001, "決定"}});
    kTest.Image(62024, 370, 82, 0xFF20404Cu);
}

void FillEditTable(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_EditTable>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    // The note and rows as each list's task writes them: a name and, in the channel list, its crowding.
    struct ModeSample
    {
        const char16_t* pcNote;
        // Three rows of two texts. The second text is empty in the lists that have one column, and
        // the loop below does not reach it there.
        const char16_t* apcRows[3][2];
    };
    const ModeSample akSamples[3] = {
        {u"移動先のチャンネルを選んでください",
         {{u"チャンネル 1", u"普通"}, {u"チャンネル 2", u"混雑"}, {u"チャンネル 3", u"空き"}}},
        {u"復活する場所を選んでください", {{u"その場で復活", u""}, {u"ホームポイント", u""}, {u"ゾーンの入口", u""}}},
        {u"移動先のゾーンを選んでください", {{u"シンジュク", u""}, {u"シブヤ", u""}, {u"ギンザ", u""}}}};
    const int32_t iMode = pkWindow->GetTableMode();
    // Modes count from 1 and the samples from 0, so mode 3 takes akSamples[2]. A mode outside 1 to
    // 3 falls back to the first sample instead of indexing past the array.
    const ModeSample& kSample = akSamples[iMode >= 1 && iMode <= 3 ? iMode - 1 : 0];
    pkWindow->GetNoteLabel()->SetText(kSample.pcNote);
    const auto& apcRows = kSample.apcRows;
    KvUI_TableCtrl* pkTable = pkWindow->GetListTable();
    for (int i = 0; i < 3; ++i) {
        // The row has to exist before its cells can be fetched. The cells are then addressed by i,
        // which counts on a table that starts empty and on -1 putting each new row last.
        pkTable->InsertItem(-1, 1, true, true);
        // Bounded twice: by the table's own columns, one or two by mode, and by the two texts a
        // sample row holds.
        for (int c = 0; c < pkTable->GetAccess()->GetColumnCount() && c < 2; ++c)
            if (KvUI_EditCtrl* pkCell = KvUI_Cast<KvUI_EditCtrl>(pkTable->GetCell(i, c)))
                pkCell->SetText(apcRows[i][c]);
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_EditTable, &PrepareEditTable, &FillEditTable);

class EditTableWindow : public WindowTest
{
protected:
    RvUI_Window_EditTable* OpenList(int32_t iWindowId)
    {
        // A test may open several lists, so the texts, the image and the registration are set up
        // on the first call only, ahead of the first Open.
        if (!Started()) {
            PrepareEditTable(*this);
            RegisterListedWindow("RvUI_Window_EditTable");
        }
        return KvUI_Cast<RvUI_Window_EditTable>(KvUI_GFCManager::GetCtrl(Open(iWindowId)));
    }
};

TEST_F(EditTableWindow, EachModeBuildsItsCaptionsIconsAndButtons)
{
    struct Case
    {
        int32_t iWindowId;
        int32_t iMode;
        // Counted apart from the captions because a cell can stand without a text: the zone list
        // expects one cell and no caption.
        size_t uiCaptionCells;
        // Two cells of 179 pixels make 358, one less than the single cell of 359.
        int iCellWidth;
        std::vector<std::string> kCaptions;
        bool bIcons;
        std::vector<std::string> kButtons;
        bool bClose;
    };
    const std::vector<Case> kCases = {
        // The channel list: two captions of 179 pixels with icons, two buttons, a close button.
        {RV_WINDOW_EDIT_TABLE_1, 1, 2, 179, {"チャンネル", "混雑度"}, true, {"移動", "閉じる"}, true},
        // The continue list: one caption cell of 359, no icons, no bar, no close button.
        {RV_WINDOW_EDIT_TABLE_2, 2, 1, 359, {"復活場所"}, false, {}, false},
        // The zone list: one empty caption cell, the two-button bar and a close button.
        {RV_WINDOW_EDIT_TABLE_3, 3, 1, 359, {}, false, {"決定", "閉じる"}, true},
    };
    for (const Case& kCase : kCases) {
        // The same checks run for each window, so the id in the trace tells which list failed.
        SCOPED_TRACE(kCase.iWindowId);
        RvUI_Window_EditTable* pkWindow = OpenList(kCase.iWindowId);
        ASSERT_NE(pkWindow, nullptr);
        EXPECT_EQ(pkWindow->GetTableMode(), kCase.iMode);
        Frame();
        const std::vector<GCtrl*> kCells = Match(pkWindow, "Header/CaptionCell");
        ASSERT_EQ(kCells.size(), kCase.uiCaptionCells);
        for (GCtrl* pkCell : kCells)
            EXPECT_EQ(pkCell->GetWidth(), kCase.iCellWidth);
        std::vector<std::string> kCaptions;
        for (GCtrl* pkCaption : Match(pkWindow, "Header/CaptionCell/Caption"))
            kCaptions.push_back(GString(static_cast<KvUI_LabelCtrl*>(pkCaption)->GetText()).ToUtf8());
        EXPECT_EQ(kCaptions, kCase.kCaptions);
        EXPECT_EQ(pkWindow->GetColumnIcon(0) != nullptr, kCase.bIcons);
        EXPECT_EQ(pkWindow->GetCloseButton() != nullptr, kCase.bClose);
        std::vector<std::string> kButtons;
        // The continue list has no group, so the loop is skipped and the empty list matches its
        // empty expectation.
        if (KvUI_ButtonGroupCtrl* pkGroup = pkWindow->GetButtonGroup(0))
            for (int32_t i = 0; i < pkGroup->GetButtonCount(); ++i)
                kButtons.push_back(pkGroup->GetButton(i)->GetText().ToUtf8());
        EXPECT_EQ(kButtons, kCase.kButtons);
        EXPECT_EQ(pkWindow->GetButtonGroup(1), nullptr);
        // Only the continue list is expected to carry the modal exemption.
        EXPECT_EQ(pkWindow->modalExempt != 0, kCase.iMode == 2);
        EXPECT_EQ(pkWindow->GetListTable()->GetAccess()->GetColumnCount(), kCase.iMode == 1 ? 2 : 1);
    }
}

TEST_F(EditTableWindow, ControlAddressesReachTheNoteTheButtonsAndTheEditCells)
{
    RvUI_Window_EditTable* pkWindow = OpenList(RV_WINDOW_EDIT_TABLE_1);
    ASSERT_NE(pkWindow, nullptr);
    const int32_t h = pkWindow->GetHandle();
    // Gives address 5/0/0/1 a cell to find. On an empty table both sides of that comparison could
    // be null and it would prove nothing.
    pkWindow->GetListTable()->InsertItem(-1, 1, true, true);
    struct Case
    {
        // The number after the handle picks the sort of control, and the rest narrow it down: 8,
        // 0, 1 is button 1 of group 0, and 5, 0, 0, 1 is the cell at row 0, column 1.
        GCD kGCD;
        // Null means the address must resolve to nothing, as for button group 1, which this window
        // does not have.
        GCtrl* pkExpected;
    };
    const std::vector<Case> kCases = {
        {GCD(h, 10, 0), pkWindow->GetTitleLabel()},
        {GCD(h, 10, 1), pkWindow->GetNoteLabel()},
        {GCD(h, 8, 0, 1), pkWindow->GetButtonGroup(0)->GetButton(1)},
        {GCD(h, 8, 1, 0), nullptr},
        {GCD(h, 3, 1), pkWindow->GetColumnIcon(1)},
        {GCD(h, 4), pkWindow->GetListTable()},
        {GCD(h, 5, 0, 0, 1), pkWindow->GetListTable()->GetCell(0, 1)},
        // A cell the table lacks resolves to nothing.
        {GCD(h, 5, 0, 7, 0), nullptr},
    };
    for (const Case& kCase : kCases)
        EXPECT_EQ(pkWindow->GetControlByGCD(kCase.kGCD), kCase.pkExpected)
            << kCase.kGCD.m_iKind << "/" << kCase.kGCD.m_iSubId << "/" << kCase.kGCD.m_iMainIndex;
    // Shows that the cell address above matched a real cell and not null against null.
    EXPECT_NE(pkWindow->GetListTable()->GetCell(0, 1), nullptr);
}

} // namespace
} // namespace window_test
