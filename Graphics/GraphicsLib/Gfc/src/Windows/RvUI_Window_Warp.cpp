/*
 * Shows a destination list of any length through a fixed set of reusable rows. SetDestinations
 * copies the list, sets the scroll range from its length and calls RefreshRows, which writes the
 * part starting at the scroll position into the rows. Moving the scroll grip sends a message back
 * to this window, and HandleMessage answers it with another RefreshRows. HandleMessage also
 * reduces the selection to the row just clicked. The copied list and the scroll position are the
 * shared state, and BuildContents must have created the rows before a list can appear.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Warp.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GProperty.h>

#include <algorithm>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Warp, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Warp);

using rvui_dialog::Place;

namespace {

constexpr int WARP_FIRST_ROW_Y = 103;
// One pixel more than the row height, which leaves a one pixel gap between rows: row 2 starts at
// 103 + 36 = 139 and ends at 156.
constexpr int WARP_ROW_PITCH = 18;
constexpr int WARP_ROW_WIDTH = 359;
constexpr int WARP_ROW_HEIGHT = 17;
constexpr int WARP_BAR_Y = 288;
constexpr int WARP_FOCUS_REASON = 5;

// A null text becomes an empty string, so a missing message still yields a valid label.
GLabelCtrl* MakeWarpLabel(const char16_t* pcText, uint32_t uiFlags)
{
    GLabelCtrl* pkLabel = new GLabelCtrl(0x1100, GRect(), 0, 0, GFC_Control_StandardLabel_Style);
    pkLabel->Init(pcText ? pcText : u"", uiFlags);
    return pkLabel;
}

} // namespace

RvUI_Window_Warp::RvUI_Window_Warp() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("Warp");
}

// The copy shares the controls by reference but gets its own destination list, so a later
// SetDestinations on one window does not change the other's list.
RvUI_Window_Warp::RvUI_Window_Warp(const RvUI_Window_Warp& kOther)
    : KvUI_WindowCtrl(kOther), scrollBar(kOther.scrollBar), destinations(kOther.destinations)
{
    for (int i = 0; i < 2; ++i)
        buttons[i] = kOther.buttons[i];
    for (int i = 0; i < ROW_COUNT; ++i) {
        rows[i].entry = kOther.rows[i].entry;
        rows[i].label = kOther.rows[i].label;
    }
}

RvUI_Window_Warp::~RvUI_Window_Warp()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_Warp::BuildContents(int iArgument)
{
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    // Two ways of positioning work side by side: the divider lines go through the main layout with
    // spacers, the other controls have fixed pixel positions. A change in height has to be made in
    // both.
    GBoxLayout* pkLayout = GetMainLayout();
    AddDividerRow(pkLayout);
    if (pkLayout)
        pkLayout->AddSpacer(2, 2);

    GImageCtrl* pkHeader = Place(this, rvui_dialog::MakePaletteImage(IMAGE_HEADER, 16), "Header", 0, 0, WIDTH, 102);
    GLabelCtrl* pkTitle = MakeWarpLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_TITLE), GFC_CF_LABEL_TOP);
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    Place(pkHeader, pkTitle, "Title", 0, 11, WIDTH, 20);

    if (pkLayout)
        pkLayout->AddSpacer(99, 99);
    AddImageCtrlToLayout(pkLayout, 0xFF000000u, 1, 0);

    // The range is empty until SetDestinations knows the number of entries.
    GScrollCtrl* pkScroll = new GScrollCtrl(GRange{0, 0}, 1);
    rvui_dialog::SetThemeStyle(pkScroll, GFC_Control_StandardScroll_Style);
    pkScroll->AddMessageLink(GFC_Control_Range_Message_OnGripPos, static_cast<GCtrl*>(this), MID_WARPLIST_SCROLL, 0);
    // The bar starts where the 359 wide rows end and reaches from 101 to 288, the top of the
    // button bar.
    scrollBar = Place(this, pkScroll, "Scroll", 359, 101, 11, 187);

    for (int i = 0; i < ROW_COUNT; ++i) {
        KvUI_ListBase* pkRow = new KvUI_ListBase(this, nullptr, true, 0x00000000u, 0x4CFF6600u, 0x33FF6600u);
        const std::string kName = "Row" + std::to_string(i);
        const int iY = WARP_FIRST_ROW_Y + WARP_ROW_PITCH * i;
        rows[i].entry = Place(this, pkRow, kName.c_str(), 0, iY, WARP_ROW_WIDTH, WARP_ROW_HEIGHT);
        // The entry's own placement lays out its skin and its cover.
        pkRow->Resize(0, iY, WARP_ROW_WIDTH, WARP_ROW_HEIGHT, kGPlaceKeepZOrder);
        rows[i].label = Place(pkRow, MakeWarpLabel(u"", 5), "Name", 11, 1, 348, WARP_ROW_HEIGHT);
    }

    // The bottom bar: a divider, then each button between spacers of 6, from the bar's left edge.
    GImageCtrl* pkBar =
        Place(this, rvui_dialog::MakePaletteImage(IMAGE_BOTTOM_BAR, 16), "ButtonBar", 0, WARP_BAR_Y, WIDTH, 19);
    // Texts and names run in parallel; reorder both together, as the position also decides the
    // index in buttons.
    const int32_t aiTexts[2] = {TEXT_CANCEL, TEXT_DECIDE};
    const char* apcNames[2] = {"Cancel", "Decide"};
    rvui_dialog::PlaceBarButtons(pkBar, iHandle, aiTexts, apcNames, 2, 0, 0, buttons);

    // The bottom line on the window's last pixel row (a spacer of 224 would put it just below the window).
    if (pkLayout)
        pkLayout->AddSpacer(223, 223);
    AddImageCtrlToLayout(pkLayout, 0xFF000000u, 1, 0);

    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_Warp::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    // The window reopens centred and without a selection, but the destinations and the scroll
    // position are not reset here.
    UnselectRows();
    rvui_dialog::CenterOnScreen(this);
    FocusScrollBar();
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

bool RvUI_Window_Warp::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_LISTBASE_SELECT) {
        // The click state of all rows is read before UnselectRows, so clearing the selection
        // cannot change what is read. The clicked row is then selected again, which leaves the
        // earlier selection cleared.
        bool abClicked[ROW_COUNT] = {};
        for (int i = 0; i < ROW_COUNT; ++i)
            abClicked[i] = rows[i].entry && rows[i].entry->IsClickSelected();
        UnselectRows();
        for (int i = 0; i < ROW_COUNT; ++i)
            if (abClicked[i])
                rows[i].entry->SetSelect(true);
        FocusScrollBar();
    } else if (kMessage.id == MID_WARPLIST_SCROLL) {
        RefreshRows();
    }
    return GCtrl::HandleMessage(kMessage);
}

void RvUI_Window_Warp::SetDestinations(const std::list<RvUI_WarpListEntry>& kDestinations)
{
    // Passing the window's own list back in just resets the scroll bar and the rows.
    if (&kDestinations != &destinations)
        destinations = kDestinations;
    if (scrollBar) {
        const int32_t iCount = static_cast<int32_t>(std::min<size_t>(destinations.size(), INT32_MAX));
        scrollBar->SetValue(0);
        // The highest position is the one where the last row shows the last entry: with ROW_COUNT
        // + 3 destinations it is 3. A list that fits gives 0, not a negative end.
        scrollBar->SetRange(GRange{0, std::max(iCount - ROW_COUNT, 0)}, scrollBar->GetPageSize());
        scrollBar->SetValue(0);
    }
    // Called directly, so the rows are refreshed even without a scroll bar or when its value was
    // already 0.
    RefreshRows();
}

void RvUI_Window_Warp::RefreshRows()
{
    // Rows are reused for other destinations, so old contents are hidden first and a selection
    // does not carry over to whatever the row shows next. Rows past the end of the list stay
    // hidden.
    for (Row& kRow : rows) {
        if (kRow.entry) {
            kRow.entry->Show(false);
            kRow.entry->SetSelect(false);
        }
    }
    const int32_t iPosition = scrollBar ? std::max(scrollBar->GetValue(), 0) : 0;
    // A std::list has no access by index, so the iterator is stepped to the first visible entry
    // and stops at the end if the position is too large.
    auto it = destinations.begin();
    for (int32_t i = 0; i < iPosition && it != destinations.end(); ++i)
        ++it;
    // Row and destination advance together even when a row is skipped, which keeps the index
    // stored below correct. It is the place in the whole list, not on screen: position 4, row 2
    // stores 6.
    for (int i = 0; i < ROW_COUNT && it != destinations.end(); ++i, ++it) {
        KvUI_ListBase* pkEntry = rows[i].entry;
        if (!pkEntry)
            continue;
        pkEntry->Show(true);
        // The second value is never given to these rows: it stays the entry's -1.
        pkEntry->SetUserData(iPosition + i, -1);
        // One byte longer than the field and filled with zeros, so a name that uses its full size
        // is still terminated.
        char acName[RvUI_WarpListEntry::NAME_SIZE + 1] = {};
        std::copy(it->name, it->name + RvUI_WarpListEntry::NAME_SIZE, acName);
        char acDetail[RvUI_WarpListEntry::DETAIL_SIZE + 1] = {};
        std::copy(it->detail, it->detail + RvUI_WarpListEntry::DETAIL_SIZE, acDetail);
        if (rows[i].label)
            rows[i].label->SetText(KvUI_Utf8ToBoundedText(acName, NAME_UNITS).GetBuffer());
        pkEntry->SetTextUtf8(acDetail);
    }
}

void RvUI_Window_Warp::UnselectRows()
{
    for (Row& kRow : rows)
        if (kRow.entry)
            kRow.entry->SetSelect(false);
}

// Runs after opening and after each row selection, so the scroll bar gets the focus back from a
// clicked row.
void RvUI_Window_Warp::FocusScrollBar()
{
    if (scrollBar)
        scrollBar->SetFocus(WARP_FOCUS_REASON);
}
