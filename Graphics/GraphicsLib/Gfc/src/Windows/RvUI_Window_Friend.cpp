/*
 * Keeps a list of friends and the player's own line, and shows them through a fixed set of row
 * slots. ApplyEvent, registered during static initialization, sends incoming events to
 * SetFriendList, SetRow or SetOwnLine, which store the data and then redraw. RefreshRows maps the
 * stored rows onto the slots by the scroll value. The data is held apart from the controls, so
 * BuildContents can drop the controls, create them again and redraw what was stored. Selection,
 * scrolling and button presses arrive in HandleMessage.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Friend.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconLayerSet.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_SortedListParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "client/game/RvCoomon.h"

#include <gfc/GBitmap.h>
#include <gfc/GLayout.h>
#include <gfc/GString.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Friend, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Friend);

using rvui_dialog::Place;

RvUI_Window_Friend* RvUI_Window_Friend::ms_pkCurrent = nullptr;

namespace friend_window {

// The initializer runs during static initialization, so the window's event function is registered
// without an explicit call. The constant itself just gives that call a place to run.
const bool g_bFriendOperations = [] {
    RvUI_WindowOperations kOperations;
    kOperations.pfnApplyEvent = &RvUI_Window_Friend::ApplyEvent;
    return RvUI_InterfaceManager::RegisterWindowOperations(RvUI_Window_Friend::WINDOW_ID, kOperations);
}();

constexpr int ROW_WIDTH = 359;
constexpr int ROW_HEIGHT = 56;
constexpr int LIST_Y = 133;
// Room for five whole rows of 56 pixels, which take 280.
constexpr int LIST_HEIGHT = 286;
// A row's texts as the toolkit takes them: up to 1536 characters.
constexpr size_t TEXT_UNITS = 1536;

void SetLabel(GLabelCtrl* pkLabel, const char* pcText)
{
    if (pkLabel)
        pkLabel->SetText(KvUI_Utf8ToBoundedText(pcText ? pcText : "", TEXT_UNITS).GetBuffer());
}

void SetColor(GLabelCtrl* pkLabel, uint32_t uiColor)
{
    // Rows keep their labels as GLabelCtrl, while the text colour is set through KvUI_LabelCtrl.
    // The cast gives null for a null label or another label type, and such a label is left as it
    // is.
    if (KvUI_LabelCtrl* pkOwn = dynamic_cast<KvUI_LabelCtrl*>(pkLabel))
        pkOwn->SetTextColor(uiColor);
}

KvUI_LabelCtrl* MakeRowLabel(uint32_t uiFlags)
{
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(u"", uiFlags);
    rvui_dialog::SetThemeStyle(pkLabel, GFC_Control_StandardLabel_Style);
    return pkLabel;
}

const char* StatusText(int32_t iDisplayStatus)
{
    // The status texts must have four consecutive ids in display order. Values outside are pulled
    // to the nearest end: -1 uses the first text and 7 the fourth.
    const int32_t iStatus = std::clamp(iDisplayStatus, 0, 3);
    return KvUI_GFCManager::GetGFCMessageTextUtf8(RvUI_Window_Friend::TEXT_STATUS + iStatus);
}

} // namespace friend_window

void RvFriendRow::CopyText(char* pcField, size_t stSize, const char* pcText)
{
    if (!pcField || stSize == 0)
        return;
    // Clearing the whole field first removes the rest of a longer earlier text and supplies the
    // terminator. The copy relies on the cut text having at most stSize - 1 bytes: a 32-byte field
    // takes up to 31.
    std::memset(pcField, 0, stSize);
    const std::string kCut = RvCoomon::CutUtf8(pcText ? pcText : "", stSize - 1);
    std::memcpy(pcField, kCut.data(), kCut.size());
}

int32_t RvFriendRow::DisplayStatusOf(uint8_t ucStatus)
{
    // Turns the status round into display order: 3 becomes 0, 2 becomes 1 and 1 becomes 2.
    // Everything else, 0 included, becomes 3, the value RefreshRows draws in the offline colour.
    switch (ucStatus) {
    case 3:
        return 0;
    case 2:
        return 1;
    case 1:
        return 2;
    default:
        return 3;
    }
}

RvUI_Window_Friend::RvUI_Window_Friend() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("Friend");
    ms_pkCurrent = this;
}

// Takes over the data but not the control references, so the copy needs its own BuildContents
// before it can show anything. It also becomes the current window.
RvUI_Window_Friend::RvUI_Window_Friend(const RvUI_Window_Friend& kOther)
    : KvUI_WindowCtrl(kOther), ownLine(kOther.ownLine), rows(kOther.rows)
{
    ms_pkCurrent = this;
}

RvUI_Window_Friend::~RvUI_Window_Friend()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    rows.clear();
    // A window constructed later may already have taken the pointer, and that one must stay
    // current when this one goes.
    if (ms_pkCurrent == this)
        ms_pkCurrent = nullptr;
}

// Leaves rows and ownLine alone, because BuildContents draws from them again after the release.
void RvUI_Window_Friend::ReleaseControls()
{
    for (GRef<KvUI_ButtonCtrl>& kButton : buttons)
        kButton.Reset();
    ownSlot = Row();
    for (Row& kRow : slots)
        kRow = Row();
    for (GRef<KvUI_IconCtrl>& kIcon : sortIcons)
        kIcon.Reset();
    scrollBar.Reset();
    countText.Reset();
    cover.Reset();
}

void RvUI_Window_Friend::BuildRow(Row& kRow, GCtrl* pkParent, const char* pcName, int iY)
{
    namespace w = friend_window;
    KvUI_ListBase* pkEntry = new KvUI_ListBase(this, nullptr, true, 0, 0x4CFF6600u, 0x33FF6600u);
    // -1 marks a row without a position in the list. RefreshRows replaces it with the real index
    // in the list slots, while the own row keeps it.
    pkEntry->SetUserData(-1, 0);
    kRow.entry = Place(pkParent, pkEntry, pcName, 0, iY, w::ROW_WIDTH, w::ROW_HEIGHT);
    GImageCtrl* pkBack = rvui_dialog::MakePaletteImage(IMAGE_ROW, 0);
    const GSize kBack = rvui_expert::BitmapSize(pkBack, GSize{w::ROW_WIDTH - 8, w::ROW_HEIGHT - 1});
    // The background is capped at 351 by 55 pixels, so a larger bitmap cannot reach past the row.
    rvui_expert::NoHits(Place(pkEntry, pkBack, "Back", 8, 1, std::min(kBack.width, w::ROW_WIDTH - 8),
                              std::min(kBack.height, w::ROW_HEIGHT - 1)));
    KvUI_IconCtrl* pkSlot = new KvUI_IconCtrl(0, true, -1);
    SetEmptySlotLook(pkSlot->GetLayerSet(), true);
    if (KvUI_Held<GBitmap> pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_SLOT)) {
        pkSlot->SetLayerBitmap(1, pkBitmap);
    }
    rvui_expert::NoHits(Place(pkEntry, pkSlot, "Slot", 0, 0, 32, 32));
    // The comment runs to the row's edge: the Part's window-wide label would pass the window's edge.
    kRow.name = static_cast<GLabelCtrl*>(Place(pkEntry, w::MakeRowLabel(7), "Name", 51, 1, 200, 16));
    kRow.status = static_cast<GLabelCtrl*>(Place(pkEntry, w::MakeRowLabel(7), "Status", 153, 1, 200, 16));
    kRow.zone = static_cast<GLabelCtrl*>(Place(pkEntry, w::MakeRowLabel(7), "Zone", 51, 17, 200, 16));
    kRow.channel = static_cast<GLabelCtrl*>(Place(pkEntry, w::MakeRowLabel(7), "Channel", 153, 17, 200, 16));
    kRow.comment =
        static_cast<GLabelCtrl*>(Place(pkEntry, w::MakeRowLabel(7), "Comment", 51, 33, w::ROW_WIDTH - 51, 16));
    // The labels lie over the entry, and the entry is what carries the index and gets selected, so
    // they must not take the clicks.
    for (GLabelCtrl* pkLabel : {kRow.name, kRow.status, kRow.zone, kRow.channel, kRow.comment})
        rvui_expert::NoHits(pkLabel);
}

void RvUI_Window_Friend::BuildContents(int iArgument)
{
    namespace w = friend_window;
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    rvui_sorted_list::PlaceListFrame(this, iHandle, IMAGE_MINIMIZE, TEXT_TITLE, WIDTH - 28, WIDTH - 14, 2);

    Place(this, rvui_dialog::MakePaletteImage(0, 0x300), "HeaderBand", 0, 39, WIDTH, 36);
    countText = Place(this, rvui_expert::MakeFontText(6, 0, nullptr), "Count", WIDTH - 64, 41, 64, 12);
    rvui_sorted_list::PlaceSortHeaders(this, iHandle, TEXT_HEADERS, sortIcons);
    GImageCtrl* pkOwn = Place(this, rvui_dialog::MakePaletteImage(0, 0), "Own", 0, 76, WIDTH, w::ROW_HEIGHT);
    BuildRow(ownSlot, pkOwn, "Row", 0);
    // The own row shares the layout of the list rows but is not selectable. The selection loops
    // run over the slots alone and would not reset it.
    rvui_expert::NoHits(ownSlot.entry);

    GImageCtrl* pkList = Place(this, rvui_dialog::MakePaletteImage(0, 0), "List", 0, w::LIST_Y, WIDTH, w::LIST_HEIGHT);
    for (int i = 0; i < ROWS; ++i)
        BuildRow(slots[i], pkList, ("Row" + std::to_string(i)).c_str(), w::ROW_HEIGHT * i);
    GScrollCtrl* pkBar = new GScrollCtrl(GRange{0, 0}, 0, GFC_CF_FOCUSABLE, GFC_Control_StandardScroll_Style, 0);
    pkBar->AddMessageLink(GFC_Control_Range_Message_OnGripPos, static_cast<GCtrl*>(this), MID_FRIENDLIST_SCROLL, 0);
    scrollBar = Place(pkList, pkBar, "Scroll", w::ROW_WIDTH, 0, WIDTH - w::ROW_WIDTH, w::LIST_HEIGHT);

    rvui_sorted_list::PlaceFooterBand(this, TEXT_FOOTER);

    GImageCtrl* pkStrip =
        Place(this, rvui_dialog::MakePaletteImage(IMAGE_BUTTON_STRIP, 0x10), "ButtonBar", 0, 456, WIDTH, 19);
    static const char* const BUTTON_NAMES[BUTTONS] = {"Profile", "Add", "Spare", "Close"};
    rvui_sorted_list::PlaceStripButtons(pkStrip, iHandle, TEXT_BUTTONS, BUTTON_NAMES, BUTTONS, buttons);
    // Placed after the other controls and as large as the window, so that it lies over them when
    // shown. It starts hidden.
    cover = static_cast<GCtrl*>(Place(this, rvui_dialog::MakeFilledBox(COLOR_COVER, 0), "Cover", 0, 0, WIDTH, HEIGHT));
    rvui_announce::ShowControl(cover, false);

    KvUI_WindowCtrl::BuildContents(iArgument);
    // The controls are new and empty here, so the stored own line and rows are drawn into them.
    SetOwnLine(ownLine);
    RefreshRows();
    SetButtonStates(2);
}

// Works on null labels too, as both helpers skip them, so data may arrive before the controls
// exist.
void RvUI_Window_Friend::ShowRow(Row& kRow, const RvFriendRow& kData, uint32_t uiColor)
{
    namespace w = friend_window;
    for (GLabelCtrl* pkLabel : {kRow.name, kRow.zone, kRow.channel, kRow.status, kRow.comment})
        w::SetColor(pkLabel, uiColor);
    w::SetLabel(kRow.name, kData.name);
    w::SetLabel(kRow.zone, kData.zoneName);
    w::SetLabel(kRow.channel, kData.channelName);
    w::SetLabel(kRow.comment, kData.comment);
    w::SetLabel(kRow.status, w::StatusText(kData.displayStatus));
}

void RvUI_Window_Friend::SetOwnLine(const RvFriendRow& kRow)
{
    // BuildContents passes the member itself just to have it drawn, which needs no copy.
    if (&kRow != &ownLine)
        ownLine = kRow;
    ShowRow(ownSlot, ownLine, COLOR_OWN);
}

void RvUI_Window_Friend::SetSortIcon(int i, int32_t iState)
{
    // The state is recorded even when the icon does not exist. The index is not checked here, so
    // callers must keep it within 0 to COLUMNS - 1.
    sortStates[i] = iState;
    if (sortIcons[i])
        sortIcons[i]->SetMarkType(iState, true);
}

void RvUI_Window_Friend::SetFriendList(const std::vector<RvFriendRow>& kRows, int32_t iSortColumn,
                                       const uint8_t* pucDirections)
{
    // A list that is too long is refused as a whole: the earlier rows, the count and the sort
    // icons stay as they were.
    if (kRows.size() > MAX_ROWS)
        return;
    if (&kRows != &rows)
        rows = kRows;
    char acCount[16];
    // The count is padded to three places, so 7 and 42 end at the same column before the slash.
    std::snprintf(acCount, sizeof(acCount), "%3d/100", static_cast<int>(rows.size()));
    if (countText)
        countText->SetText(GString::FromUtf8(acCount).GetBuffer());
    if (scrollBar)
        scrollBar->SetRange(GRange{0, static_cast<int32_t>(rows.size()) - ROWS}, scrollBar->GetPageSize());
    RefreshRows();
    if (!pucDirections)
        return;
    // Every column first gets the state of an unsorted one, 2 or 3 by its direction, and then the
    // sorted column is overwritten with 0 or 1. With direction 1, sorted column 0 goes from 2 to
    // 0. The directions must hold COLUMNS values, and a null pointer leaves the icons unchanged.
    for (int i = 0; i < COLUMNS; ++i)
        SetSortIcon(i, pucDirections[i] == 1 ? 2 : 3);
    if (iSortColumn >= 0 && iSortColumn < COLUMNS)
        SetSortIcon(iSortColumn, pucDirections[iSortColumn] == 1 ? 0 : 1);
}

void RvUI_Window_Friend::SetRow(int32_t iIndex, const RvFriendRow& kRow)
{
    // Replaces an existing row and cannot append: with 5 rows, index 5 is ignored.
    if (iIndex < 0 || static_cast<size_t>(iIndex) > MAX_ROWS || static_cast<size_t>(iIndex) >= rows.size())
        return;
    rows[static_cast<size_t>(iIndex)] = kRow;
    RefreshRows();
}

void RvUI_Window_Friend::RefreshRows()
{
    // Every slot is hidden and unselected first, so slots beyond the end of the list show nothing
    // old. A selection therefore does not survive scrolling or new data.
    for (Row& kRow : slots) {
        rvui_announce::ShowControl(kRow.entry, false);
        if (kRow.entry)
            kRow.entry->SetSelect(false);
        for (GLabelCtrl* pkLabel : {kRow.name, kRow.zone, kRow.channel, kRow.status, kRow.comment})
            friend_window::SetColor(pkLabel, COLOR_ROW);
    }
    const int32_t iFirst = scrollBar ? std::max(0, scrollBar->GetValue()) : 0;
    for (int i = 0; i < ROWS; ++i) {
        // With the scroll value at 3, slot 2 shows row 5.
        const size_t stIndex = static_cast<size_t>(iFirst) + static_cast<size_t>(i);
        if (stIndex >= rows.size())
            break;
        Row& kRow = slots[i];
        const RvFriendRow& kData = rows[stIndex];
        rvui_announce::ShowControl(kRow.entry, true);
        // The entry carries its position in the whole list, since the slot number stops matching
        // it once the list is scrolled.
        if (kRow.entry)
            kRow.entry->SetUserData(static_cast<int32_t>(stIndex), 0);
        ShowRow(kRow, kData, kData.displayStatus == 3 ? COLOR_OFFLINE : COLOR_ROW);
    }
}

void RvUI_Window_Friend::SetButtonStates(int32_t iBits)
{
    namespace w = friend_window;
    // Starts with all buttons disabled and then enables by index: 0 and 3 regardless of the bits,
    // 1 unless BIT_ADD_REFUSED is set. Button 2 stays disabled.
    for (KvUI_ButtonCtrl* pkButton : buttons)
        rvui_sorted_list::SetDisabled(pkButton, true);
    rvui_sorted_list::SetDisabled(buttons[0], false);
    rvui_sorted_list::SetDisabled(buttons[3], false);
    rvui_sorted_list::SetDisabled(buttons[1], (iBits & BIT_ADD_REFUSED) != 0);
    if (KvUI_ButtonCtrl* pkAdd = buttons[1]) {
        // One button serves both adding and withdrawing. Its width follows the chosen caption,
        // while its left and top edges are kept.
        const int32_t iText = (iBits & BIT_WITHDRAW) ? TEXT_WITHDRAW : TEXT_ADD;
        pkAdd->SetText(KvUI_GFCManager::GetGFCMessageText(iText));
        const GRect& kAt = pkAdd->GetRect();
        pkAdd->SetPlacement(kGPlaceKeepZOrder, kAt.left, kAt.top, rvui_sorted_list::CaptionWidth(iText), 17);
    }
    // The buttons after it move along with its new width.
    rvui_sorted_list::LineUpStripButtons(buttons, BUTTONS);
}

void RvUI_Window_Friend::UnselectRows()
{
    for (Row& kRow : slots)
        if (kRow.entry)
            kRow.entry->SetSelect(false);
}

void RvUI_Window_Friend::ReleaseButtons()
{
    for (KvUI_ButtonCtrl* pkButton : buttons)
        if (pkButton)
            pkButton->SetCheck(false);
}

bool RvUI_Window_Friend::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_LISTBASE_SELECT) {
        // Clearing every slot first keeps at most the clicked row selected. This order depends on
        // IsClickSelected still reporting the click after SetSelect(false).
        UnselectRows();
        for (Row& kRow : slots)
            if (kRow.entry && kRow.entry->IsClickSelected())
                kRow.entry->SetSelect(true);
    } else if (kMessage.id == MID_FRIENDLIST_SCROLL) {
        RefreshRows();
    } else if (kMessage.id == KVUI_MID_BUTTON_EXEC) {
        // The button index comes from the message, so it is checked before use. The pressed button
        // stays checked until another one is pressed, the cover is taken away or the window is
        // restored.
        const int k = static_cast<int>(kMessage.param[0]);
        ReleaseButtons();
        if (k >= 0 && k < BUTTONS && buttons[k])
            buttons[k]->SetCheck(true);
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

bool RvUI_Window_Friend::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    // The window may have been closed with a row selected, a button checked or the cover up, so
    // each of these is reset before the base class restores it.
    UnselectRows();
    ReleaseButtons();
    SetButtonStates(2);
    rvui_announce::ShowControl(cover, false);
    rvui_sorted_list::SetDisabled(this, false);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

void RvUI_Window_Friend::SetCovered(bool bCovered)
{
    rvui_announce::ShowControl(cover, bCovered);
    // Buttons are released just on uncovering, so the one that led to the cover still looks
    // pressed underneath it.
    if (!bCovered)
        ReleaseButtons();
    rvui_sorted_list::SetDisabled(this, bCovered);
}

bool RvUI_Window_Friend::ApplyEvent(GCtrl* pkWindow, KvUI_UIEvent* pkEvent)
{
    RvUI_Window_Friend* pkFriend = KvUI_Cast<RvUI_Window_Friend>(pkWindow);
    if (!pkFriend || !pkEvent)
        return false;
    if (const auto* pkList = dynamic_cast<const RvUI_FriendListEvent*>(pkEvent)) {
        // A negative row index means the event carries the whole list with its sorting. From 0
        // upwards it carries the new contents of that single row.
        if (pkList->rowIndex < 0)
            pkFriend->SetFriendList(pkList->rows, pkList->sortColumn, pkList->directions);
        else
            pkFriend->SetRow(pkList->rowIndex, pkList->row);
        // True means that the event type was recognized, not that data changed: a list that is too
        // long or an index out of range also ends here.
        return true;
    }
    if (const auto* pkOwn = dynamic_cast<const RvUI_FriendProfileEvent*>(pkEvent)) {
        pkFriend->SetOwnLine(pkOwn->row);
        return true;
    }
    return false;
}
