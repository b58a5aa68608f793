/*
 * Builds a board search window and keeps the two values a search needs, the selected tab and the
 * selected filter item. Both tabs work on one shared integer, while the filter item is copied from
 * the combo box's selection messages; GetSearchState returns the two together. SetFilterList and
 * SetList put received texts into the controls, and the state methods pass bit masks to helpers
 * shared with the trade board. BuildContents has to run before the lists are set, since it creates
 * empty controls and does not refill them.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PTSearch.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_PartyBoardParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TradeBoardParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <gfc/GDataAccess.h>
#include <gfc/GLayout.h>

#include <cstdio>

KVUI_IMPLEMENT_CLASS(RvUI_Window_PTSearch, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_PTSearch);

using rvui_dialog::Place;

namespace {

// The rows begin where the header band ends: 167 + 22 = 189.
constexpr int PTSEARCH_ROW_TOP = 189;
constexpr int PTSEARCH_ROW_HEIGHT = 16;
constexpr int PTSEARCH_BAR_TOP = 357;
constexpr size_t PTSEARCH_FILTER_UNITS = 1536;
constexpr size_t PTSEARCH_COLUMN_UNITS = 384;
constexpr uint32_t PTSEARCH_ALIGN_LEFT = 7;
constexpr uint32_t PTSEARCH_SEARCH_COLOR = 0x8059C1AFu;
// The three label tables share one index, which is also the index into a list line's m_columns.
const int PTSEARCH_LABEL_X[3] = {14, 212, 314};
const int PTSEARCH_LABEL_WIDTH[3] = {200, 100, 100};
const char* const PTSEARCH_LABEL_NAMES[3] = {"Poster", "Purpose", "PlayStyle"};
// In button number order, the same order as the caption ids counted up from TEXT_BUTTONS.
const char* const PTSEARCH_BUTTON_NAMES[RvUI_Window_PTSearch::BUTTONS] = {"Entry", "OwnEntry", "Previous", "Next",
                                                                          "Close"};

} // namespace

// Dragged by its title row only (title-bar argument 1), so the rows and buttons get their presses.
RvUI_Window_PTSearch::RvUI_Window_PTSearch() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("PTSearch");
}

// The copy refers to the same controls as its source, including the value shared by the tabs, so a
// tab change shows in both. The filter index is a separate value afterwards.
RvUI_Window_PTSearch::RvUI_Window_PTSearch(const RvUI_Window_PTSearch& kOther)
    : KvUI_WindowCtrl(kOther), tabValue(kOther.tabValue), filterCombo(kOther.filterCombo),
      searchButton(kOther.searchButton), filterNames(kOther.filterNames), filterIndex(kOther.filterIndex)
{
    for (int i = 0; i < 2; ++i)
        tabs[i] = kOther.tabs[i];
    for (int i = 0; i < BUTTONS; ++i)
        buttons[i] = kOther.buttons[i];
    // A row is copied member by member: its entry, its mark and its three labels.
    for (int k = 0; k < ROWS; ++k) {
        rows[k].entry = kOther.rows[k].entry;
        rows[k].mark = kOther.rows[k].mark;
        for (int c = 0; c < 3; ++c)
            rows[k].labels[c] = kOther.rows[k].labels[c];
    }
}

RvUI_Window_PTSearch::~RvUI_Window_PTSearch()
{
    // The handle is taken out of the interface manager so that it is not left registered for a
    // destroyed window.
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    filterNames.clear();
}

// Works from the last row back to the tabs, and within a row lets go of the labels and the mark
// before the entry that contains them. The filter names and the filter index are kept.
void RvUI_Window_PTSearch::ReleaseControls()
{
    for (int k = ROWS - 1; k >= 0; --k) {
        for (int c = 2; c >= 0; --c)
            rows[k].labels[c].Reset();
        rows[k].mark.Reset();
        rows[k].entry.Reset();
    }
    for (int i = BUTTONS - 1; i >= 0; --i)
        buttons[i].Reset();
    searchButton.Reset();
    filterCombo.Reset();
    tabValue.Reset();
    for (int i = 1; i >= 0; --i)
        tabs[i].Reset();
}

void RvUI_Window_PTSearch::BuildContents(int iArgument)
{
    // References from an earlier build go first, as the members are filled anew below.
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    // The manager's text buffer is reused by the next lookup: the captions are copied first.
    GString akCaptions[BUTTONS];
    // The captions have consecutive text ids, so button j takes TEXT_BUTTONS + j.
    for (int j = 0; j < BUTTONS; ++j)
        akCaptions[j] = GString(rvui_trade::Text(TEXT_BUTTONS + j).GetBuffer());
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    rvui_party::BuildFrame(this, TEXT_TITLE, true);

    // Places the tabs at x = 196 and 306, and stops early if a tab would start beyond the window's
    // width.
    for (int k = 0, x = 196; x < WIDTH && k < 2; ++k, x += 110) {
        KvUI_RadioButtonCtrl* pkTab = new KvUI_RadioButtonCtrl();
        pkTab->SetText(rvui_trade::Text(TEXT_TABS + k).GetBuffer());
        // The number the shared value takes when this tab is on: 0 for Invite, 1 for Aspire.
        pkTab->SetToggleState(k);
        // The first tab supplies the value and the second is attached to it. This makes the two
        // exclude each other, and the loop order matters because tabValue must be set before the
        // second tab uses it.
        if (k == 0)
            tabValue = pkTab->GetToggleAccess();
        else
            pkTab->SetInt32Access(tabValue);
        pkTab->SetGCD(GCD(iHandle, KvUI_RadioButtonCtrl::GCD_KIND, 1, k));
        tabs[k] = Place(this, pkTab, k == 0 ? "Invite" : "Aspire", x, 109, 100, 16);
    }
    // Each build starts on the Invite tab, whichever was selected before.
    if (tabValue)
        tabValue->SetValue(0);

    GImageCtrl* pkPanel = rvui_party::AddPanel(this, "FilterPanel", 92, 133, 262, 28);
    KvUI_ComboBoxCtrl* pkCombo = new KvUI_ComboBoxCtrl(0, GFC_Control_StandardComboBox_Style);
    // This is the window's one combo box, so HandleMessage takes a selection message without
    // checking a number.
    pkCombo->SetGCD(GCD(iHandle, KvUI_ComboBoxCtrl::GCD_KIND, 0));
    filterCombo = Place(pkPanel, pkCombo, "Filter", 0, 0, 262, 28);

    KvUI_Held<KvUI_ImgButtonCtrl> pkSearch =
        new KvUI_ImgButtonCtrl(this, 44, 20, true, false, 0, 0, PTSEARCH_SEARCH_COLOR);
    rvui_dialog::SetPaletteImageOrNone(pkSearch, IMAGE_SEARCH);
    pkSearch->SetName("Search");
    // This button does not go through Place: its name, position and attachment to the window are
    // set by hand here.
    pkSearch->Resize(360, 137, 44, 20, kGPlaceKeepZOrder);
    AddChild(pkSearch);
    searchButton = pkSearch;

    // The list's header band spans the window's width, as the bottom bar does, whatever its picture's size.
    Place(this, rvui_dialog::MakePaletteImage(IMAGE_HEADER, GFC_CF_IMAGE_SCALE), "ListHeader", 0, 167, WIDTH, 22);
    for (int k = 0; k < ROWS; ++k)
        BuildRow(k);

    GHBoxLayout* pkRow = nullptr;
    GImageCtrl* pkBar = rvui_trade::BuildBottomBar(this, pkRow);
    pkBar->SetPlacement(kGPlaceKeepZOrder, 0, PTSEARCH_BAR_TOP, WIDTH, rvui_trade::BAR_HEIGHT);
    rvui_dialog::Spacer(pkRow, 3);
    // The gaps depend on the button number. Entry and OwnEntry stand at the left, Previous and
    // Next between two stretches in the middle, and Close at the right.
    for (int j = 0; j < BUTTONS; ++j) {
        if (j == 2 || j == BUTTONS - 1)
            rvui_dialog::Stretch(pkRow);
        else if (j > 0)
            rvui_dialog::Spacer(pkRow, 1);
        buttons[j] = rvui_trade::AddBarButton(pkBar, pkRow, iHandle, akCaptions[j], 0, j, PTSEARCH_BUTTON_NAMES[j]);
        // Together with the spacer added before Next in the following pass, this puts two spacers
        // between Previous and Next.
        if (j == 2)
            rvui_dialog::Spacer(pkRow, 1);
    }
    rvui_dialog::Spacer(pkRow, 3);
    rvui_trade::FinishBottomBar(pkBar, pkRow);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Builds row k as one list entry with the mark and three labels inside it. BuildContents calls it
// once for each row, after the old references are released.
void RvUI_Window_PTSearch::BuildRow(int k)
{
    Row& kRow = rows[k];
    char acName[16];
    std::snprintf(acName, sizeof(acName), "Row%d", k);
    KvUI_ListBase* pkEntry = new KvUI_ListBase(this, nullptr, false, 0, 0x4CFF6600u, 0x33FF6600u);
    // Stores the row number in the entry.
    pkEntry->SetUserData(k, -1);
    // Row 3, for example, starts at 189 + 16 * 3 = 237.
    kRow.entry =
        Place(this, pkEntry, acName, 0, PTSEARCH_ROW_TOP + PTSEARCH_ROW_HEIGHT * k, WIDTH, PTSEARCH_ROW_HEIGHT);
    GImageCtrl* pkMark = rvui_dialog::MakePaletteImage(IMAGE_MARK, 0);
    // Without a bitmap the mark is taken as 12 x 12; set 2 down, that leaves 2 units free below it
    // in the 16 high row.
    const int iMarkWidth = pkMark->GetBitmap() ? pkMark->GetBitmap()->GetWidth() : 12;
    const int iMarkHeight = pkMark->GetBitmap() ? pkMark->GetBitmap()->GetHeight() : 12;
    kRow.mark = Place(pkEntry, pkMark, "Mark", 0, 2, iMarkWidth, iMarkHeight);
    // The labels start empty and are children of the entry, so their x counts from the row's left
    // edge. SetList writes their texts.
    for (int c = 0; c < 3; ++c)
        kRow.labels[c] = Place(pkEntry, rvui_trade::MakeLabel(u"", PTSEARCH_ALIGN_LEFT), PTSEARCH_LABEL_NAMES[c],
                               PTSEARCH_LABEL_X[c], 0, PTSEARCH_LABEL_WIDTH[c], PTSEARCH_ROW_HEIGHT);
    // The row's texts and picture leave the pointer to the row.
    for (int i = 0; i < pkEntry->GetChildCount(); ++i)
        if (GCtrl* pkChild = pkEntry->GetChild(i))
            pkChild->SetCtrlFlags((pkChild->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                                  pkChild->GetFlagWord2());
}

// Gives the tab as 0 or 1, and 0 while no tabs exist. The filter is a position in the last list
// given to SetFilterList.
void RvUI_Window_PTSearch::GetSearchState(int32_t& iTab, int32_t& iFilter) const
{
    iTab = tabValue ? tabValue->GetValue() : 0;
    iFilter = filterIndex;
}

void RvUI_Window_PTSearch::SetFilterList(std::list<PartyBoardText200> kNames)
{
    filterNames.clear();
    // An index chosen from the old names would mean another entry in the new list, so it goes back
    // to 0 before the names change.
    filterIndex = 0;
    if (filterCombo)
        filterCombo->SelectItem(0, false);
    filterNames = std::move(kNames);
    // Without a combo box the names are still stored, but a later BuildContents does not put them
    // into the new one.
    if (!filterCombo)
        return;
    filterCombo->RemoveAllItems();
    for (const PartyBoardText200& kName : filterNames)
        filterCombo->InsertItem(
            -1, rvui_trade::FieldText(kName.m_text, sizeof(kName.m_text), PTSEARCH_FILTER_UNITS).GetBuffer(), -1, 0);
    // The filter index is 0 until the player chooses: its item is shown as chosen.
    filterCombo->SelectItem(0, false);
}

void RvUI_Window_PTSearch::SetList(std::list<PartyBoardListRow> kRows)
{
    // ShowListRows matches the lines to the window's rows; the function given here fills a single
    // row from a single line.
    rvui_trade::ShowListRows(rows, kRows, [](Row& kRow, const PartyBoardListRow& kLine) {
        // Only the value 1 shows the mark; any other hides it.
        kRow.mark->Show(kLine.m_mark == 1);
        for (int c = 0; c < 3; ++c)
            kRow.labels[c]->SetText(
                rvui_trade::FieldText(kLine.m_columns[c], sizeof(kLine.m_columns[c]), PTSEARCH_COLUMN_UNITS)
                    .GetBuffer());
    });
    // Clears this method's own copy; the caller's list is unaffected.
    kRows.clear();
}

void RvUI_Window_PTSearch::SetButtonStates(int32_t iMask)
{
    // The search button is passed beside the bar's buttons, so one mask governs them all.
    rvui_trade::ApplySearchButtonMask(buttons, BUTTONS, searchButton, iMask);
}

void RvUI_Window_PTSearch::SetTabStates(int32_t iMask)
{
    rvui_trade::ApplyTabMask(tabs[0], tabs[1], iMask);
}

// After its own handling every message goes to the kit's control handler, not to the window base's.
bool RvUI_Window_PTSearch::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_LISTBASE_SELECT) {
        // A row holds several controls, so the helper is told which of them is the clickable
        // entry.
        rvui_dialog::SelectClickedRow(rows, [](Row& kRow) { return kRow.entry; });
    } else if (kMessage.id == KVUI_MID_COMBOBOX_SELECT) {
        // Only the index is stored. No search starts here; the message continues to the handler
        // below.
        filterIndex = static_cast<int32_t>(kMessage.param[0]);
    } else {
        // Receives every message that is neither a row nor a filter selection.
        rvui_trade::ShowSearchButtonPress(searchButton, kMessage);
    }
    return GCtrl::HandleMessage(kMessage);
}
