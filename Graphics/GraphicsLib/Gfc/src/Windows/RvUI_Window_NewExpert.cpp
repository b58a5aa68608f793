/*
 * Runs a window with two pages, a list of experts and a list of chains with a detail panel, and
 * shows lists of any length through a fixed number of row controls. The setters replace the data,
 * and the scroll bar's value is the data index shown in the first row. Each refresh fills the rows
 * from there and writes the data index into their buttons, so a button message coming back to
 * HandleMessage names an entry and not a row. Selections are data indices as well, with -1 for
 * none, and MarkSelected turns them into rows. BuildContents has to run before the setters for
 * their data to appear.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_NewExpert.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <gfc/GProperty.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_NewExpert, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_NewExpert);

using rvui_dialog::Place;

namespace {

// The header shade covers y 68 to 101 and a line lies at 102, so the pages begin at 103.
constexpr int NEWEXPERT_PAGE_Y = 103;
constexpr int NEWEXPERT_PAGE_HEIGHT = 357;
constexpr int NEWEXPERT_FOCUS_REASON = 5;
constexpr uint32_t NEWEXPERT_SHADE = 0x4C000000u;
constexpr uint32_t NEWEXPERT_LINE = 0xFF000000u;
constexpr uint32_t NEWEXPERT_CAPTION = 0x80589FC1u;
constexpr uint32_t NEWEXPERT_TOTAL = 0xFFD1C32Fu;

GImageCtrl* NewExpertShade()
{
    return rvui_dialog::MakeFilledBox(NEWEXPERT_SHADE, 0x300);
}

// The one-pixel black line a page's layout puts below a spacer.
void NewExpertLine(GCtrl* pkPage, int iY)
{
    Place(pkPage, rvui_dialog::MakeFilledBox(NEWEXPERT_LINE, 0x300), nullptr, 0, iY, pkPage->GetWidth(), 1);
}

// The bar starts with the empty range 0..0, and SetScrollRange widens it once there is data. A
// grip move only tells the window that something changed; the refresh methods read the position
// back from the bar.
GScrollCtrl* NewExpertScroll(GCtrl* pkWindow, uint16_t usMessage)
{
    GScrollCtrl* pkScroll = new GScrollCtrl(GRange{0, 0}, 1, GFC_CF_FOCUSABLE, GFC_Control_StandardScroll_Style, 0);
    pkScroll->SetValue(0);
    pkScroll->AddMessageLink(GFC_Control_Range_Message_OnGripPos, pkWindow, usMessage, 0);
    return pkScroll;
}

// A missing bar counts as position 0, so the rows then show the list from its first entry.
int NewExpertScrollValue(const GScrollCtrl* pkScroll)
{
    return pkScroll ? pkScroll->GetValue() : 0;
}

// Writes the pair that HandleMessage reads back as param[0], the data index, and param[1], the
// kind. A negative iStateKind leaves the state button's parameters alone, which the chain rows
// use.
void NewExpertSetParams(ExpertBlock& kRow, int32_t iIndex, int32_t iSelectKind, int32_t iMarkKind, int32_t iStateKind)
{
    if (kRow.selectButton)
        kRow.selectButton->SetMessageParams(iIndex, iSelectKind);
    if (kRow.markButton)
        kRow.markButton->SetMessageParams(iIndex, iMarkKind);
    if (kRow.stateButton && iStateKind >= 0)
        kRow.stateButton->SetMessageParams(iIndex, iStateKind);
}

} // namespace

RvUI_Window_NewExpert::RvUI_Window_NewExpert() : KvUI_WindowCtrl()
{
    SetName("NewExpert");
}

// A member added to the class has to be added here too, since a hand-written copy constructor
// copies only what it names. The arrays are copied element by element in the body.
RvUI_Window_NewExpert::RvUI_Window_NewExpert(const RvUI_Window_NewExpert& kOther)
    : KvUI_WindowCtrl(kOther), tabs(kOther.tabs), maxText(kOther.maxText), totalText(kOther.totalText),
      expertPage(kOther.expertPage), experts(kOther.experts), chainPage(kOther.chainPage), chains(kOther.chains),
      selectedExpert(kOther.selectedExpert), selectedChain(kOther.selectedChain)
{
    for (int i = 0; i < 2; ++i) {
        pages[i] = kOther.pages[i];
        buttons[i] = kOther.buttons[i];
    }
}

RvUI_Window_NewExpert::~RvUI_Window_NewExpert()
{
    // The base part of the object still exists while this body runs, so GetHandle can still be
    // asked for the handle that is to be unregistered.
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    experts.clear();
    chains.clear();
}

// Lets go of the controls from the innermost back to the tabs, so what lies on a page is released
// before the page itself. The data vectors and the selections are not touched. BuildContents calls
// it first, so building again does not start with rows that still hold old controls.
void RvUI_Window_NewExpert::ReleaseControls()
{
    for (int i = MEMBER_ROWS - 1; i >= 0; --i)
        chainPage.memberRows[i].Release();
    for (int i = CHAIN_ROWS - 1; i >= 0; --i)
        chainPage.chainRows[i].Release();
    chainPage.descriptionLabel.Reset();
    chainPage.scrollBar.Reset();
    for (int i = EXPERT_ROWS - 1; i >= 0; --i)
        expertPage.rows[i].Release();
    expertPage.scrollBar.Reset();
    for (int i = 1; i >= 0; --i)
        buttons[i].Reset();
    totalText.Reset();
    maxText.Reset();
    for (int i = 1; i >= 0; --i)
        pages[i].Reset();
    tabs.Reset();
}

void RvUI_Window_NewExpert::BuildContents(int iArgument)
{
    ReleaseControls();
    const GString kTab0(KvUI_GFCManager::GetGFCMessageText(TEXT_TABS[0]));
    const GString kTab1(KvUI_GFCManager::GetGFCMessageText(TEXT_TABS[1]));
    const GString kLeft(KvUI_GFCManager::GetGFCMessageText(TEXT_BUTTONS[0]));
    const GString kRight(KvUI_GFCManager::GetGFCMessageText(TEXT_BUTTONS[1]));
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);

    // The keep flags make the two zeros meaningless, so building again does not move the window.
    // The size must be set before GetWidth and GetHeight are read, because the layout below is
    // computed from them.
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    rvui_expert::BuildTitleRow(this, IMAGE_MINIMIZED, kTab0.GetBuffer());
    const int w = GetWidth();
    const int h = GetHeight();

    GTabCtrl* pkTabs = new GTabCtrl(0x1100, GRect(), 0x8040, 0, GFC_Control_StandardTab_Style);
    // The link passes its parameters on because HandleMessage takes the chosen tab from param[0].
    // SelectTab fills in the same field by hand.
    pkTabs->AddMessageLink(GFC_Control_Tab_Message_OnUISelectItem, static_cast<GCtrl*>(this), MID_NEWEXPERT_TAB,
                           kGLinkPassParameters);
    pkTabs->InsertItem(-1, kTab0.GetBuffer(), -1, 0);
    pkTabs->InsertItem(-1, kTab1.GetBuffer(), -1, 1);
    tabs = Place(this, pkTabs, "Tabs", 0, 51, w, 16);
    static const char* const PAGE_NAMES[2] = {"ExpertPage", "ChainPage"};
    // Both pages take the same rectangle, and ShowPage decides which of them is seen.
    for (int i = 0; i < 2; ++i)
        pages[i] = Place(this, static_cast<GCtrl*>(new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0)), PAGE_NAMES[i],
                         0, NEWEXPERT_PAGE_Y, w, NEWEXPERT_PAGE_HEIGHT);

    GImageCtrl* pkHeader = Place(this, NewExpertShade(), "Header", 0, 68, w, 34);
    NewExpertLine(this, 67);
    NewExpertLine(this, 102);
    // "  MAX" in font 6 takes 48 pixels: its box reaches the value at 274.
    Place(pkHeader, rvui_expert::MakeFontText(6, NEWEXPERT_CAPTION, "  MAX"), "MaxCaption", 226, 6, 48, 10);
    Place(pkHeader, rvui_expert::MakeFontText(6, NEWEXPERT_CAPTION, "TOTAL"), "TotalCaption", 226, 18, 40, 10);
    maxText = Place(pkHeader, rvui_expert::MakeFontText(6, 0, nullptr), "Max", 274, 6, 80, 10);
    totalText = Place(pkHeader, rvui_expert::MakeFontText(6, NEWEXPERT_TOTAL, nullptr), "Total", 274, 18, 80, 10);

    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(IMAGE_BOTTOM_BAR, 16), "ButtonBar", 0, h - 19, w, 19);
    // The widths follow the texts, so the right button is placed from the right edge. In a window
    // 400 wide, a button of 60 starts at 400 - 3 - 60 = 337 and ends 3 pixels short of the edge,
    // matching the left button's margin.
    const int iLeftWidth = rvui_expert::CommonButtonWidth(kLeft.GetBuffer());
    const int iRightWidth = rvui_expert::CommonButtonWidth(kRight.GetBuffer());
    buttons[0] =
        Place(pkBar, rvui_expert::MakeCommonButton(iHandle, 0, kLeft.GetBuffer(), 2), "Left", 3, 1, iLeftWidth, 17);
    buttons[1] = Place(pkBar, rvui_expert::MakeCommonButton(iHandle, 1, kRight.GetBuffer(), 2), "Right",
                       w - 3 - iRightWidth, 1, iRightWidth, 17);

    BuildExpertListPage();
    BuildChainPage();
    // ShowPage only switches visibility. SelectTab would also send the tab message and move the
    // focus while the window is still being built.
    ShowPage(0);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// The list area is 320 pixels high with the total line right below it, which gives room for ten
// rows of 32 pixels. A larger EXPERT_ROWS would run into that line.
void RvUI_Window_NewExpert::BuildExpertListPage()
{
    GCtrl* pkPage = pages[0];
    if (!pkPage)
        return;
    const int w = pkPage->GetWidth();
    Place(pkPage, NewExpertShade(), "Shade", 0, 321, w, 34);
    NewExpertLine(pkPage, 320);
    NewExpertLine(pkPage, 355);
    expertPage.scrollBar =
        Place(pkPage, NewExpertScroll(this, MID_NEWEXPERT_SCROLL_EXPERT), "Scroll", w - 11, 0, 11, 320);
    for (int i = 0; i < EXPERT_ROWS; ++i) {
        ExpertBlock& kRow = expertPage.rows[i];
        BuildExpertBlock(pkPage, kRow, ExpertBlock::MODE_LIST, this);
        // The select button stands for the whole row: it is what gets placed, shown, hidden and
        // marked. A row without one is skipped here and in the other methods.
        if (!kRow.selectButton)
            continue;
        kRow.selectButton->SetName(("Row" + std::to_string(i)).c_str());
        // Only the position counts here, since the size is kept: row 3 goes to y 96.
        kRow.selectButton->SetPlacement(kGPlaceKeepSize | kGPlaceKeepZOrder, 0, 32 * i, 0, 0);
        // The row number serves as the data index until the first refresh; the two are equal while
        // the list is at position 0.
        NewExpertSetParams(kRow, i, KIND_EXPERT_SELECT, KIND_EXPERT_MARK, KIND_EXPERT_STATE);
    }
}

// The chain list takes the upper 128 pixels, four rows of 32, and the detail panel begins below
// the line at 128. The member rows are placed on that panel, so their y values count from its top.
void RvUI_Window_NewExpert::BuildChainPage()
{
    GCtrl* pkPage = pages[1];
    if (!pkPage)
        return;
    const int w = pkPage->GetWidth();
    GImageCtrl* pkPanel = Place(pkPage, NewExpertShade(), "Detail", 0, 129, w, 226);
    NewExpertLine(pkPage, 128);
    NewExpertLine(pkPage, 355);
    chainPage.scrollBar =
        Place(pkPage, NewExpertScroll(this, MID_NEWEXPERT_SCROLL_CHAIN), "Scroll", w - 11, 0, 11, 128);
    for (int i = 0; i < CHAIN_ROWS; ++i) {
        ExpertBlock& kRow = chainPage.chainRows[i];
        BuildExpertBlock(pkPage, kRow, ExpertBlock::MODE_CHAIN, this);
        if (!kRow.selectButton)
            continue;
        kRow.selectButton->SetName(("Chain" + std::to_string(i)).c_str());
        kRow.selectButton->SetPlacement(kGPlaceKeepSize | kGPlaceKeepZOrder, 0, 32 * i, 0, 0);
        NewExpertSetParams(kRow, i, KIND_CHAIN_SELECT, KIND_CHAIN_MARK, -1);
    }
    Place(pkPanel, rvui_expert::MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_MEMBERS), 7), "MembersCaption", 310,
          73, w - 310, 14);
    GLabelCtrl* pkDescription = rvui_expert::MakeLabel(u"", 23);
    rvui_dialog::SetThemeFont(pkDescription, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_14pt);
    chainPage.descriptionLabel = Place(pkPanel, pkDescription, "Description", 7, 3, w - 7, 70);
    // The caption ends at 73 + 14 = 87, so the first row starts at 88 and the others follow in
    // steps of 32. A larger MEMBER_ROWS needs more values here, because a missing one becomes 0
    // and puts its row at the top of the panel.
    static constexpr int MEMBER_Y[MEMBER_ROWS] = {88, 120, 152, 184};
    for (int i = 0; i < MEMBER_ROWS; ++i) {
        ExpertBlock& kRow = chainPage.memberRows[i];
        BuildExpertBlock(pkPanel, kRow, ExpertBlock::MODE_MEMBER, this);
        if (!kRow.selectButton)
            continue;
        kRow.selectButton->SetName(("Member" + std::to_string(i)).c_str());
        kRow.selectButton->SetPlacement(kGPlaceKeepSize | kGPlaceKeepZOrder, 0, MEMBER_Y[i], 0, 0);
        // Member rows only display, so they get no message parameters from this window and do not
        // react to the pointer.
        kRow.selectButton->SetReactive(false);
    }
}

// An index other than 0 or 1 hides both pages. The tab highlight, the focus and the selection
// marks are left to the callers.
void RvUI_Window_NewExpert::ShowPage(int iPage)
{
    for (int i = 0; i < 2; ++i)
        if (pages[i])
            pages[i]->Show(i == iPage);
}

// Sets the range so that the last position fills the rows: 9 entries in 4 rows give a maximum of
// 5, which shows entries 5 to 8. An unchanged size leaves the bar alone, so an update of the same
// length keeps the user's place. Only a list that was empty before is sent back to the top.
void RvUI_Window_NewExpert::SetScrollRange(GScrollCtrl* pkScroll, size_t stOld, size_t stNew, int iRows)
{
    if (!pkScroll || stOld == stNew)
        return;
    const size_t stRows = static_cast<size_t>(iRows);
    // The comparison comes first because the sizes are unsigned: 2 - 4 would wrap to a huge
    // number. The cap keeps the result within the range's 32-bit values.
    const int32_t iMaximum = stNew > stRows ? static_cast<int32_t>(std::min<size_t>(stNew - stRows, INT32_MAX)) : 0;
    pkScroll->SetRange(GRange{0, iMaximum}, pkScroll->GetPageSize());
    if (stOld == 0)
        pkScroll->SetValue(0);
}

void RvUI_Window_NewExpert::SetExperts(std::vector<ExpertView> kExperts)
{
    // This needs the old and the new size, so it has to come before the move replaces the old
    // list.
    SetScrollRange(expertPage.scrollBar, experts.size(), kExperts.size(), EXPERT_ROWS);
    experts = std::move(kExperts);
    RefreshExpertList();
}

void RvUI_Window_NewExpert::SetChains(std::vector<ChainExpertView> kChains)
{
    SetScrollRange(chainPage.scrollBar, chains.size(), kChains.size(), CHAIN_ROWS);
    chains = std::move(kChains);
    // With an empty list and selection 0 this call changes nothing, and RefreshChainList then puts
    // the placeholder into the detail panel.
    FillChainDetail(selectedChain);
    RefreshChainList();
}

void RvUI_Window_NewExpert::SetPointTotals(float fTotal, float fMaximum)
{
    // The width of 8 pads with spaces on the left, so 12.5 becomes three spaces and 12.50pt. Both
    // values have equal length up to 99999.99 and line up in the header.
    rvui_expert::SetFontTextFloat(totalText, "%8.2fpt", fTotal);
    rvui_expert::SetFontTextFloat(maxText, "%8.2fpt", fMaximum);
}

// Moves the tab highlight and then sends the message that a user's choice of a tab would send, so
// the page, the focus and the marks are all switched in HandleMessage.
void RvUI_Window_NewExpert::SelectTab(int32_t iTab)
{
    if (tabs)
        tabs->SelectItem(iTab, false);
    GMessage kMessage;
    kMessage.id = MID_NEWEXPERT_TAB;
    kMessage.param[0] = iTab;
    SendMessage(kMessage);
}

int32_t RvUI_Window_NewExpert::GetSelectedTab() const
{
    return tabs ? tabs->GetSelectedIndex() : -1;
}

// Clears the mark on all rows before setting one, so no two rows stay marked after a scroll. With
// the bar at 3, entry 5 is marked in row 2. With the bar at 6 the row would be -1, so nothing is
// marked, but the selection itself is kept and shows again on scrolling back.
void RvUI_Window_NewExpert::MarkSelected(ExpertBlock* pkRows, int iRows, GScrollCtrl* pkScroll, int32_t iSelected)
{
    for (int r = 0; r < iRows; ++r)
        if (pkRows[r].selectButton)
            pkRows[r].selectButton->SetSelected(false);
    const int iRow = iSelected - NewExpertScrollValue(pkScroll);
    if (iSelected >= 0 && iRow >= 0 && iRow < iRows && pkRows[iRow].selectButton)
        pkRows[iRow].selectButton->SetSelected(true);
}

void RvUI_Window_NewExpert::RefreshExpertList()
{
    const int iStart = NewExpertScrollValue(expertPage.scrollBar);
    for (int r = 0; r < EXPERT_ROWS; ++r) {
        ExpertBlock& kRow = expertPage.rows[r];
        if (!kRow.selectButton)
            continue;
        // Hiding the row first means that one past the end of the data needs no further handling
        // and stays hidden.
        kRow.selectButton->Show(false);
        // The sum is formed in 64 bits, as the position can be as high as INT32_MAX and adding the
        // row number could overflow an int.
        const int64_t llIndex = static_cast<int64_t>(iStart) + r;
        if (llIndex < 0 || llIndex >= static_cast<int64_t>(experts.size()))
            continue;
        kRow.selectButton->Show(true);
        const int32_t d = static_cast<int32_t>(llIndex);
        // The parameters change with every scroll: at position 5, row 2 shows entry 7, and its
        // buttons have to report 7.
        NewExpertSetParams(kRow, d, KIND_EXPERT_SELECT, KIND_EXPERT_MARK, KIND_EXPERT_STATE);
        FillExpertBlock(kRow, experts[static_cast<size_t>(d)], ExpertBlock::MODE_LIST);
    }
    if (selectedExpert != -1)
        MarkSelected(expertPage.rows, EXPERT_ROWS, expertPage.scrollBar, selectedExpert);
}

void RvUI_Window_NewExpert::RefreshChainList()
{
    // An empty list gets a zero range and the placeholder detail. The loop below still runs, and
    // hides the rows left from the earlier list.
    if (chains.empty()) {
        if (chainPage.scrollBar)
            chainPage.scrollBar->SetRange(GRange{0, 0}, chainPage.scrollBar->GetPageSize());
        FillChainDetail(-1);
    }
    const int iStart = NewExpertScrollValue(chainPage.scrollBar);
    for (int r = 0; r < CHAIN_ROWS; ++r) {
        ExpertBlock& kRow = chainPage.chainRows[r];
        if (!kRow.selectButton)
            continue;
        kRow.selectButton->Show(false);
        const int64_t llIndex = static_cast<int64_t>(iStart) + r;
        if (llIndex < 0 || llIndex >= static_cast<int64_t>(chains.size()))
            continue;
        kRow.selectButton->Show(true);
        const int32_t d = static_cast<int32_t>(llIndex);
        NewExpertSetParams(kRow, d, KIND_CHAIN_SELECT, KIND_CHAIN_MARK, -1);
        FillExpertBlock(kRow, chains[static_cast<size_t>(d)].summary, ExpertBlock::MODE_CHAIN);
    }
    if (selectedChain != -1)
        MarkSelected(chainPage.chainRows, CHAIN_ROWS, chainPage.scrollBar, selectedChain);
}

// Handles three cases. The index -1 writes a placeholder into the first member row and hides the
// others. Any other index outside the list returns with the panel unchanged. A valid index fills
// the description and the member rows.
void RvUI_Window_NewExpert::FillChainDetail(int32_t iIndex)
{
    if (iIndex == -1) {
        if (chainPage.descriptionLabel)
            chainPage.descriptionLabel->SetText(KvUI_GFCManager::GetGFCMessageText(TEXT_NO_CHAIN));
        for (int i = 1; i < MEMBER_ROWS; ++i)
            if (chainPage.memberRows[i].selectButton)
                chainPage.memberRows[i].selectButton->Show(false);
        ExpertBlock& kFirst = chainPage.memberRows[0];
        if (kFirst.selectButton) {
            kFirst.selectButton->Show(true);
            kFirst.selectButton->SetTextW(u"", 15);
        }
        if (kFirst.nameLabel)
            kFirst.nameLabel->SetText(u"----------------");
        if (kFirst.classText)
            kFirst.classText->SetText(u"CLASS 0");
        if (kFirst.rankText)
            kFirst.rankText->SetText(u" RANK 0");
        if (kFirst.pointsText)
            kFirst.pointsText->SetText(u"00.00pt");
        if (kFirst.valueLabel)
            kFirst.valueLabel->SetText(u"---");
        return;
    }
    if (iIndex < 0 || static_cast<size_t>(iIndex) >= chains.size())
        return;
    const ChainExpertView& kChain = chains[static_cast<size_t>(iIndex)];
    // The precision stops the read after DESCRIPTION_SIZE bytes, so a description that fills its
    // field without a terminating null is still handled. The extra byte in the buffer holds that
    // null.
    char acDescription[ChainExpertView::DESCRIPTION_SIZE + 1] = {};
    snprintf(acDescription, sizeof(acDescription), "%.*s", static_cast<int>(ChainExpertView::DESCRIPTION_SIZE),
             kChain.description);
    if (chainPage.descriptionLabel)
        chainPage.descriptionLabel->SetText(KvUI_Utf8ToBoundedText(acDescription, ExpertBlock::TEXT_UNITS).GetBuffer());
    // This list does not scroll, so row and member index are the same and members beyond
    // MEMBER_ROWS are not shown. Rows without a member stay hidden from the first call.
    for (int i = 0; i < MEMBER_ROWS; ++i) {
        ExpertBlock& kRow = chainPage.memberRows[i];
        if (!kRow.selectButton)
            continue;
        kRow.selectButton->Show(false);
        if (static_cast<size_t>(i) < kChain.members.size()) {
            kRow.selectButton->Show(true);
            FillExpertBlock(kRow, kChain.members[static_cast<size_t>(i)], ExpertBlock::MODE_MEMBER);
        }
    }
}

// Hands a pointer event to the select button of the row that shows entry iIndex, so that pointing
// at a smaller button of the row counts as pointing at the row. An entry scrolled out of the rows
// is ignored. Only the message id is filled in, not a position.
void RvUI_Window_NewExpert::SendPointer(ExpertBlock* pkRows, int iRows, GScrollCtrl* pkScroll, int32_t iIndex,
                                        uint16_t usInput)
{
    const int iRow = iIndex - NewExpertScrollValue(pkScroll);
    if (iRow < 0 || iRow >= iRows || !pkRows[iRow].selectButton)
        return;
    GInputMessage kInput;
    kInput.id = usInput;
    pkRows[iRow].selectButton->HandleInput(kInput);
}

// For button messages param[0] is a data index and param[1] the kind; for the tab message param[0]
// is the tab. The base class gets the message in every case, including those handled here.
bool RvUI_Window_NewExpert::HandleMessage(const GMessage& kMessage)
{
    const int32_t iFirst = static_cast<int32_t>(kMessage.param[0]);
    const int32_t iKind = static_cast<int32_t>(kMessage.param[1]);
    if (kMessage.id == MID_NEWEXPERT_TAB) {
        ShowPage(iFirst);
        if (iFirst == 0) {
            if (expertPage.scrollBar)
                expertPage.scrollBar->SetFocus(NEWEXPERT_FOCUS_REASON);
            // The marks are set again on each switch from the stored selection, since it may have
            // changed while the other page was showing.
            MarkSelected(expertPage.rows, EXPERT_ROWS, expertPage.scrollBar, selectedExpert);
        } else if (iFirst == 1) {
            if (chainPage.scrollBar)
                chainPage.scrollBar->SetFocus(NEWEXPERT_FOCUS_REASON);
            MarkSelected(chainPage.chainRows, CHAIN_ROWS, chainPage.scrollBar, selectedChain);
        }
    } else if (kMessage.id == MID_NEWEXPERT_SCROLL_EXPERT) {
        RefreshExpertList();
    } else if (kMessage.id == MID_NEWEXPERT_SCROLL_CHAIN) {
        RefreshChainList();
    } else if (kMessage.id == KVUI_MID_BUTTON_EXEC && iKind == KIND_EXPERT_SELECT) {
        selectedExpert = iFirst;
        MarkSelected(expertPage.rows, EXPERT_ROWS, expertPage.scrollBar, selectedExpert);
        if (expertPage.scrollBar)
            expertPage.scrollBar->SetFocus(NEWEXPERT_FOCUS_REASON);
    } else if (kMessage.id == KVUI_MID_BUTTON_EXEC && iKind == KIND_CHAIN_SELECT) {
        selectedChain = iFirst;
        MarkSelected(chainPage.chainRows, CHAIN_ROWS, chainPage.scrollBar, selectedChain);
        // A chain also has a detail panel, which must follow the selection; the expert list has no
        // counterpart to it.
        FillChainDetail(selectedChain);
        if (chainPage.scrollBar)
            chainPage.scrollBar->SetFocus(NEWEXPERT_FOCUS_REASON);
    } else if (kMessage.id == KVUI_MID_IMGBTN_ENTER || kMessage.id == KVUI_MID_IMGBTN_LEAVE) {
        const uint16_t usInput =
            kMessage.id == KVUI_MID_IMGBTN_ENTER ? GFC_Input_Mouse_Message_OnEnter : GFC_Input_Mouse_Message_OnLeave;
        if (iKind == KIND_EXPERT_MARK || iKind == KIND_EXPERT_STATE)
            SendPointer(expertPage.rows, EXPERT_ROWS, expertPage.scrollBar, iFirst, usInput);
        else if (iKind == KIND_CHAIN_MARK)
            SendPointer(chainPage.chainRows, CHAIN_ROWS, chainPage.scrollBar, iFirst, usInput);
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

// Takes a point relative to the window and compares it in screen coordinates, because the rows lie
// on pages with origins of their own. The right and bottom edges are outside: a button at x 100
// with width 50 covers 100 to 149.
bool RvUI_Window_NewExpert::IsOnRowButton(int iX, int iY) const
{
    const GPoint kOrigin = GetScreenOrigin();
    const GPoint kAt{kOrigin.x + iX, kOrigin.y + iY};
    auto kOn = [&kAt](const ExpertBlock& kRow) {
        const KvUI_ImgButtonCtrl* pkButton = kRow.selectButton;
        // The test for visibility on screen matters because both pages overlap; without it, rows
        // of the page that is not showing would count as hit.
        if (!pkButton || !pkButton->IsVisibleOnScreen())
            return false;
        const GPoint kTop = pkButton->GetScreenOrigin();
        return kAt.x >= kTop.x && kAt.y >= kTop.y && kAt.x < kTop.x + pkButton->GetWidth() &&
               kAt.y < kTop.y + pkButton->GetHeight();
    };
    for (const ExpertBlock& kRow : expertPage.rows)
        if (kOn(kRow))
            return true;
    for (const ExpertBlock& kRow : chainPage.chainRows)
        if (kOn(kRow))
            return true;
    return false;
}

// A press or double click on a list row brings the window to the front and ends here, so the base
// class does not see it. Input elsewhere, the member rows included, goes to the base class as
// usual.
bool RvUI_Window_NewExpert::HandleInput(GInputMessage& kInput)
{
    if ((kInput.id == GFC_Input_Mouse_Message_OnDown || kInput.id == GFC_Input_Mouse_Message_OnDblClick) &&
        IsOnRowButton(kInput.x, kInput.y)) {
        KvUI_GFCManager::BringToFront(this, nullptr);
        return true;
    }
    return KvUI_WindowCtrl::HandleInput(kInput);
}

// Each opening selects the first entry of both lists. If no chains have arrived yet,
// FillChainDetail(0) leaves the panel as it is, and SetChains fills it later from the selection
// set here.
bool RvUI_Window_NewExpert::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    selectedExpert = 0;
    MarkSelected(expertPage.rows, EXPERT_ROWS, nullptr, 0);
    selectedChain = 0;
    MarkSelected(chainPage.chainRows, CHAIN_ROWS, nullptr, 0);
    FillChainDetail(0);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

// Drops both selections, so a refresh while the window is closed marks no row; the lists
// themselves are kept. Popups belonging to the chain and member rows are closed before the base
// class closes the window.
bool RvUI_Window_NewExpert::Close(const WindowStateParam* pkParam)
{
    selectedExpert = -1;
    selectedChain = -1;
    for (ExpertBlock& kRow : chainPage.chainRows)
        if (kRow.selectButton)
            KvUI_GFCManager::ClosePopupOf(kRow.selectButton);
    for (ExpertBlock& kRow : chainPage.memberRows)
        if (kRow.selectButton)
            KvUI_GFCManager::ClosePopupOf(kRow.selectButton);
    return KvUI_WindowCtrl::Close(pkParam);
}
