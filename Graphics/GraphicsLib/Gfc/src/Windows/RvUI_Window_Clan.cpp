/*
 * Shows a clan member list through five row controls that are reused while scrolling, with a
 * separate row for the own entry. BuildContents creates the controls and draws the entries already
 * stored. SetMemberList and scroll messages both end in RefreshRows, which maps the scroll
 * position to indexes in members; SetOwnInfo goes through RefreshOwnArea, and both paths fill a
 * row with ShowEntry. HandleMessage changes only selection, button checks, focus and visible rows,
 * then hands each message on to the base class.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Clan.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_SortedListParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <gfc/GBitmap.h>
#include <gfc/GLayout.h>
#include <gfc/GString.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Clan, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Clan);

using rvui_dialog::Place;

// The window constructed last, by either constructor. It becomes null when that window is
// destroyed, even if an older one still exists.
RvUI_Window_Clan* RvUI_Window_Clan::ms_pkLast = nullptr;

namespace clan_window {

constexpr int ROW_WIDTH = 359;
constexpr int ROW_HEIGHT = 56;
// One pixel more than a row's height, which leaves a gap. The first row starts at y 1 and the
// fifth at 1 + 57 * 4 = 229, ending at 285 inside the 286-pixel panel.
constexpr int ROW_STEP = 57;
constexpr int PANEL_Y = 133;
constexpr int PANEL_HEIGHT = 286;
constexpr size_t FORMATTED_UNITS = 768;

// Image id 0 takes the current picture away.
void SetImage(GImageCtrl* pkImage, int32_t iImageId)
{
    if (!pkImage)
        return;
    KvUI_Held<GBitmap> pkBitmap = iImageId ? KvUI_GFCManager::GetImageFromPaletteById(iImageId) : nullptr;
    pkImage->SetBitmap(pkBitmap);
}

// Null text becomes empty text. The colour reaches KvUI_LabelCtrl labels only; another label class
// gets just the text.
void SetLabel(GLabelCtrl* pkLabel, const char* pcText, uint32_t uiColor)
{
    if (!pkLabel)
        return;
    pkLabel->SetText(KvUI_Utf8ToBoundedText(pcText ? pcText : "", FORMATTED_UNITS).GetBuffer());
    if (KvUI_LabelCtrl* pkOwn = dynamic_cast<KvUI_LabelCtrl*>(pkLabel))
        pkOwn->SetTextColor(uiColor);
}

// The data's format takes one text: its first %s is the argument, %% a percent sign, nothing else is read.
std::string FormatOne(const char* pcFormat, const char* pcArgument)
{
    // Copying by hand instead of calling printf keeps stray conversions in the data as plain text.
    // "%s (100%%) %s" with "Red" gives "Red (100%) %s": the second %s finds bUsed set and is
    // copied as it is. Percent signs inside the argument are not read again.
    std::string kOut;
    bool bUsed = false;
    for (const char* p = pcFormat ? pcFormat : ""; *p; ++p) {
        if (p[0] == '%' && p[1] == '%') {
            kOut += '%';
            ++p;
        } else if (p[0] == '%' && p[1] == 's' && !bUsed) {
            kOut += pcArgument ? pcArgument : "";
            bUsed = true;
            ++p;
        } else {
            kOut += *p;
        }
    }
    return kOut;
}

KvUI_LabelCtrl* MakeClanLabel(uint32_t uiFlags)
{
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(u"", uiFlags);
    rvui_dialog::SetThemeStyle(pkLabel, GFC_Control_StandardLabel_Style);
    return pkLabel;
}

} // namespace clan_window

RvUI_Window_Clan::RvUI_Window_Clan() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("Clan");
    ms_pkLast = this;
}

// Copies the data but not the control references or sort states, so the copy has nothing to draw
// on until BuildContents runs for it.
RvUI_Window_Clan::RvUI_Window_Clan(const RvUI_Window_Clan& kOther)
    : KvUI_WindowCtrl(kOther), own(kOther.own), clanName(kOther.clanName), members(kOther.members)
{
    ms_pkLast = this;
}

RvUI_Window_Clan::~RvUI_Window_Clan()
{
    members.clear();
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    // A newer window may have taken over the pointer, and then it must stay.
    if (ms_pkLast == this)
        ms_pkLast = nullptr;
}

// Lets BuildContents run again without holding on to controls of an earlier build. Only references
// are dropped: own, clanName, members and sortStates keep their values. Within a row the parts go
// before the entry that contains them.
void RvUI_Window_Clan::ReleaseControls()
{
    auto kRelease = [](Row& kRow) {
        kRow.comment.Reset();
        kRow.status.Reset();
        kRow.channel.Reset();
        kRow.zone.Reset();
        kRow.name.Reset();
        kRow.rank.Reset();
        kRow.activity.Reset();
        kRow.background.Reset();
        kRow.entry.Reset();
    };
    for (int i = ROWS - 1; i >= 0; --i)
        kRelease(rows[i]);
    kRelease(ownRow);
    cover.Reset();
    for (auto& pkButton : buttons)
        pkButton.Reset();
    for (auto& pkIcon : sortIcons)
        pkIcon.Reset();
    for (auto& pkLabel : headerLabels)
        pkLabel.Reset();
    scrollBar.Reset();
    countText.Reset();
    commentEdit.Reset();
}

void RvUI_Window_Clan::BuildRow(Row& kRow, GCtrl* pkParent, const std::string& kName, int iX, int iY, bool bOwn)
{
    namespace w = clan_window;
    KvUI_ListBase* pkEntry = new KvUI_ListBase(this, nullptr, true, 0, 0x4CFF6600u, 0x33FF6600u);
    // -1 means no member. RefreshRows later writes a list index into the five list rows, while the
    // own row keeps -1.
    pkEntry->SetUserData(-1, 0);
    kRow.entry = Place(pkParent, pkEntry, kName.c_str(), iX, iY, w::ROW_WIDTH, w::ROW_HEIGHT);
    GImageCtrl* pkBack = rvui_dialog::MakePaletteImage(IMAGE_ROW, 0);
    const GSize kBack = rvui_expert::BitmapSize(pkBack, GSize{w::ROW_WIDTH - 8, w::ROW_HEIGHT - 1});
    kRow.background = Place(pkEntry, pkBack, "Back", 8, 1, kBack.width, kBack.height);
    rvui_expert::NoHits(Place(pkEntry, rvui_dialog::MakePaletteImage(IMAGE_PORTRAIT, 0), "Portrait", 0, 0, 32, 32));
    kRow.rank = Place(pkEntry, rvui_dialog::MakePaletteImage(IMAGE_RANK_FRAME, 0), "Rank", 0, 0, 32, 32);
    kRow.activity = Place(pkEntry, rvui_dialog::MakePaletteImage(0, 0), "Activity", 3, 37, 42, 12);
    kRow.name = static_cast<GLabelCtrl*>(Place(pkEntry, w::MakeClanLabel(7), "Name", 51, 1, 200, 16));
    kRow.zone = static_cast<GLabelCtrl*>(Place(pkEntry, w::MakeClanLabel(11), "Zone", 153, 1, 200, 16));
    kRow.channel = static_cast<GLabelCtrl*>(Place(pkEntry, w::MakeClanLabel(7), "Channel", 51, 17, 200, 16));
    kRow.status = static_cast<GLabelCtrl*>(Place(pkEntry, w::MakeClanLabel(11), "Status", 153, 17, 200, 16));
    // These parts cover the entry, so they are taken out of hit testing to let clicks reach it for
    // selection. The own row's edit is left out because it needs clicks and focus.
    for (GCtrl* pkChild :
         {static_cast<GCtrl*>(kRow.background), static_cast<GCtrl*>(kRow.rank), static_cast<GCtrl*>(kRow.activity),
          static_cast<GCtrl*>(kRow.name), static_cast<GCtrl*>(kRow.zone), static_cast<GCtrl*>(kRow.channel),
          static_cast<GCtrl*>(kRow.status)})
        rvui_expert::NoHits(pkChild);
    if (bOwn) {
        KvUI_EditCtrl* pkEdit = new KvUI_EditCtrl(0, 0, GFC_Control_ClearEdit_Style);
        // The same number, 48, limits both the character count and the string width, so whichever
        // is reached first stops the input.
        pkEdit->SetMaxCharCount(COMMENT_CHARACTERS);
        pkEdit->SetMaxStringWidth(COMMENT_CHARACTERS);
        pkEdit->SetGCD(GCD(GetHandle(), KvUI_EditCtrl::GCD_KIND, 0, 0));
        commentEdit = Place(pkEntry, pkEdit, "Comment", 51, 33, w::ROW_WIDTH - 51, 16);
    } else {
        kRow.comment =
            static_cast<GLabelCtrl*>(Place(pkEntry, w::MakeClanLabel(7), "Comment", 51, 33, w::ROW_WIDTH - 51, 16));
        rvui_expert::NoHits(kRow.comment);
    }
}

void RvUI_Window_Clan::BuildContents(int iArgument)
{
    namespace w = clan_window;
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    rvui_sorted_list::PlaceListFrame(this, iHandle, IMAGE_MINIMIZE, TEXT_TITLE, WIDTH - 27, WIDTH - 13, 3);

    GImageCtrl* pkBand = Place(this, rvui_dialog::MakePaletteImage(0, 0x300), "HeaderBand", 0, 39, WIDTH, 36);
    for (int i = 0; i < 2; ++i)
        headerLabels[i] = Place(pkBand, rvui_expert::MakeLabel(u"", 7), i ? "ClanZone" : "ClanName", 8 + 150 * i, 2,
                                i ? 140 : 146, 16);
    countText = Place(this, rvui_expert::MakeFontText(1, 0, nullptr), "Count", WIDTH - 64, 41, 52, 12);
    rvui_sorted_list::PlaceSortHeaders(this, iHandle, TEXT_HEADERS, sortIcons);
    GImageCtrl* pkOwn = Place(this, rvui_dialog::MakePaletteImage(0, 0), "Own", 0, 76, WIDTH, 56);
    BuildRow(ownRow, pkOwn, "Row", 0, 0, true);

    GImageCtrl* pkPanel =
        Place(this, rvui_dialog::MakePaletteImage(0, 0), "Members", 0, w::PANEL_Y, WIDTH, w::PANEL_HEIGHT);
    for (int i = 0; i < ROWS; ++i)
        BuildRow(rows[i], pkPanel, "Row" + std::to_string(i), 0, 1 + w::ROW_STEP * i, false);
    GScrollCtrl* pkBar = new GScrollCtrl(GRange{0, 0}, 0, GFC_CF_FOCUSABLE, GFC_Control_StandardScroll_Style, 0);
    // Moving the grip comes back to HandleMessage as MID_CLANLIST_SCROLL, which redraws the rows.
    // The range stays 0 to 0 until SetMemberList sets it.
    pkBar->AddMessageLink(GFC_Control_Range_Message_OnGripPos, static_cast<GCtrl*>(this), MID_CLANLIST_SCROLL, 0);
    scrollBar = Place(pkPanel, pkBar, "Scroll", w::ROW_WIDTH, 0, 11, w::PANEL_HEIGHT);

    rvui_sorted_list::PlaceFooterBand(this, TEXT_BOTTOM);

    GImageCtrl* pkStrip =
        Place(this, rvui_dialog::MakePaletteImage(IMAGE_BUTTON_STRIP, 0x10), "ButtonBar", 0, 456, WIDTH, 19);
    KvUI_Held<GHBoxLayout> pkRow = new GHBoxLayout(0, 49);
    pkStrip->SetLayout(pkRow);
    static const char* const BUTTON_NAMES[BUTTONS] = {"Info", "Invite", "Disband", "Leave", "Close"};
    rvui_sorted_list::PlaceStripButtons(pkStrip, iHandle, TEXT_BUTTONS, BUTTON_NAMES, BUTTONS, buttons);
    // Placed after the other controls and as large as the window so that it can lie over them. It
    // starts hidden, and SetCovered switches it.
    GImageCtrl* pkCover = Place(this, rvui_dialog::MakePaletteImage(0, 0), "Cover", 0, 0, WIDTH, HEIGHT);
    cover = static_cast<GCtrl*>(pkCover);
    rvui_announce::ShowControl(cover, false);

    KvUI_WindowCtrl::BuildContents(iArgument);
    // New controls are blank, so the stored entries are drawn again. The header texts, the member
    // count and the scroll range are written by SetOwnInfo and SetMemberList instead, so those
    // calls must follow a build to be seen.
    RefreshOwnArea();
    RefreshRows();
}

// Starts with every button disabled and then opens them by flag, with later tests overriding
// earlier ones. Button indexes follow BUTTON_NAMES: 0 info, 1 invite, 2 disband, 3 leave, 4 close.
// Flags 0x2 | 0x8 enable all five; adding 0x2000 takes invite away again.
void RvUI_Window_Clan::SetButtonStates(uint16_t usFlags)
{
    namespace w = clan_window;
    for (KvUI_ButtonCtrl* pkButton : buttons)
        rvui_sorted_list::SetDisabled(pkButton, true);
    rvui_sorted_list::SetDisabled(buttons[4], false);
    rvui_sorted_list::SetDisabled(buttons[0], false);
    // Without 0x2 or 0x4, the flags 0x8, 0x10 and 0x2000 have no effect, and only info and close
    // stay enabled.
    if (usFlags & (0x2 | 0x4)) {
        rvui_sorted_list::SetDisabled(buttons[3], false);
        if (usFlags & 0x8) {
            rvui_sorted_list::SetDisabled(buttons[2], false);
            rvui_sorted_list::SetDisabled(buttons[1], false);
        }
        if (usFlags & 0x10)
            rvui_sorted_list::SetDisabled(buttons[1], false);
        if (usFlags & 0x2000)
            rvui_sorted_list::SetDisabled(buttons[1], true);
    }
    // Stands after the block above so that it wins over the enabling of leave.
    if (usFlags & 0x100)
        rvui_sorted_list::SetDisabled(buttons[3], true);
    if (KvUI_ButtonCtrl* pkInvite = buttons[1]) {
        const int32_t iText = (usFlags & 0x400) ? TEXT_CANCEL_INVITE : TEXT_INVITE;
        pkInvite->SetText(KvUI_GFCManager::GetGFCMessageText(iText));
        // The two captions can differ in length, so the width is worked out anew while left and
        // top are passed back unchanged.
        const GRect& kAt = pkInvite->GetRect();
        pkInvite->SetPlacement(kGPlaceKeepZOrder, kAt.left, kAt.top, rvui_sorted_list::CaptionWidth(iText), 17);
    }
}

// Fills one row from an entry, for list rows and the own row alike. The own row has no comment
// label, so that call does nothing there and RefreshOwnArea fills the edit.
void RvUI_Window_Clan::ShowEntry(Row& kRow, const RvClanMemberEntry& kEntry, uint32_t uiColor)
{
    namespace w = clan_window;
    // Keeps the text id within 9104 to 9107: a status class of 7 becomes 3 and shows text 9107.
    const uint32_t uiStatus = std::min<uint32_t>(kEntry.statusClass, 3);
    w::SetLabel(kRow.name, kEntry.name, uiColor);
    w::SetLabel(kRow.zone, kEntry.zoneName, uiColor);
    w::SetLabel(kRow.channel, kEntry.channelName, uiColor);
    w::SetLabel(kRow.comment, kEntry.comment, uiColor);
    w::SetLabel(kRow.status, KvUI_GFCManager::GetGFCMessageTextUtf8(TEXT_STATUS + static_cast<int32_t>(uiStatus)),
                uiColor);
    w::SetImage(kRow.rank, 0);
    // Ranks 1 and 2 have a picture; any other rank leaves this place empty, including the frame
    // that BuildRow put there.
    w::SetImage(kRow.rank, kEntry.rank == 1 ? IMAGE_RANK_1 : kEntry.rank == 2 ? IMAGE_MASTER : 0);
    if (kRow.rank)
        kRow.rank->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, GColor(uiColor));
    // Activity pictures have consecutive ids, so level 2 shows image 62428.
    w::SetImage(kRow.activity, IMAGE_ACTIVITY + kEntry.ActivityLevel());
}

// Overwrites the comment edit with the stored comment, so typing that has not been read through
// GetCommentText is lost. This happens on each SetOwnInfo and each build.
void RvUI_Window_Clan::RefreshOwnArea()
{
    ShowEntry(ownRow, own, COLOR_OWN);
    if (commentEdit) {
        commentEdit->SetText(KvUI_Utf8ToBoundedText(own.comment, COMMENT_BYTES).GetBuffer());
        commentEdit->Properties().SetColor(GFC_Control_Color_Text_Default, GColor(COLOR_OWN));
    }
}

void RvUI_Window_Clan::SetOwnInfo(const RvClanMemberEntry& kEntry, const char* pcClanName)
{
    own = kEntry;
    // The own entry carries member id 0 whatever the caller passed in.
    own.memberId = 0;
    clanName = pcClanName ? pcClanName : "";
    RefreshOwnArea();
    const std::string kName =
        clan_window::FormatOne(KvUI_GFCManager::GetGFCMessageTextUtf8(TEXT_CLAN_NAME), clanName.c_str());
    const std::string kZone = clan_window::FormatOne(KvUI_GFCManager::GetGFCMessageTextUtf8(TEXT_CLAN_ZONE),
                                                     std::string(own.clanZoneName).c_str());
    if (headerLabels[0])
        headerLabels[0]->SetText(KvUI_Utf8ToBoundedText(kName.c_str(), clan_window::FORMATTED_UNITS).GetBuffer());
    if (headerLabels[1])
        headerLabels[1]->SetText(KvUI_Utf8ToBoundedText(kZone.c_str(), clan_window::FORMATTED_UNITS).GetBuffer());
}

// The state is remembered even when the icon does not exist, so GetSortIconState can still report
// it. The index is not checked here; callers must pass 0 to COLUMNS - 1.
void RvUI_Window_Clan::SetSortIcon(int i, int32_t iState)
{
    sortStates[i] = iState;
    if (sortIcons[i])
        sortIcons[i]->SetMarkType(iState, true);
}

void RvUI_Window_Clan::SetMemberList(const std::vector<RvClanMemberEntry>& kList, int32_t iActiveColumn,
                                     const uint8_t* pucDirectionFlags)
{
    if (kList.size() > MAX_MEMBERS)
        return;
    // The list from GetMembers may be passed back in to redraw it, and the copy is then skipped.
    if (&kList != &members)
        members = kList;
    char acCount[16];
    // The own member is not in the list, so one is added: 24 others show as " 25/100".
    std::snprintf(acCount, sizeof(acCount), "%3d/100", static_cast<int>(members.size()) + 1);
    if (countText)
        countText->SetText(GString::FromUtf8(acCount).GetBuffer());
    if (scrollBar) {
        // Set to 0 before and after the range change, so a new list opens at its top. With 12
        // members the range is 0 to 7, and position 7 shows members 7 to 11. With 3 the upper end
        // is -2, which is why RefreshRows clamps a negative position.
        scrollBar->SetValue(0);
        scrollBar->SetRange(GRange{0, static_cast<int32_t>(members.size()) - ROWS}, scrollBar->GetPageSize());
        scrollBar->SetValue(0);
    }
    RefreshRows();
    if (!pucDirectionFlags)
        return;
    // All columns first get the inactive marks 2 or 3, then the active one is overwritten with 0
    // or 1. Active column 1 with flags 0, 1, 0, 0, 0 gives 3, 0, 3, 3, 3. The flag array must hold
    // five values, and a column outside 0 to 4 leaves none active.
    for (int i = 0; i < COLUMNS; ++i)
        SetSortIcon(i, pucDirectionFlags[i] == 1 ? 2 : 3);
    if (iActiveColumn >= 0 && iActiveColumn < COLUMNS)
        SetSortIcon(iActiveColumn, pucDirectionFlags[iActiveColumn] == 1 ? 0 : 1);
}

void RvUI_Window_Clan::RefreshRows()
{
    // All rows are hidden first, so those past the end of the list stay hidden when the loop below
    // stops early.
    for (Row& kRow : rows) {
        rvui_announce::ShowControl(kRow.entry, false);
        for (GLabelCtrl* pkLabel : {kRow.name, kRow.zone, kRow.channel, kRow.status, kRow.comment})
            if (KvUI_LabelCtrl* pkOwn = dynamic_cast<KvUI_LabelCtrl*>(pkLabel))
                pkOwn->SetTextColor(COLOR_ROW);
    }
    const int32_t iFirst = scrollBar ? std::max(0, scrollBar->GetValue()) : 0;
    for (int i = 0; i < ROWS; ++i) {
        const size_t stIndex = static_cast<size_t>(iFirst) + static_cast<size_t>(i);
        if (stIndex >= members.size())
            break;
        Row& kRow = rows[i];
        const RvClanMemberEntry& kEntry = members[stIndex];
        rvui_announce::ShowControl(kRow.entry, true);
        // Ties the row to its place in members, since the same control shows another member after
        // each scroll. The index holds only until the list is replaced.
        if (kRow.entry)
            kRow.entry->SetUserData(static_cast<int32_t>(stIndex), 0);
        ShowEntry(kRow, kEntry, kEntry.statusClass == 3 ? COLOR_OFFLINE : COLOR_ROW);
    }
}

// The returned pointer is the window's own buffer, so the next call overwrites it and it ends with
// the window. Without an edit the result is an empty string.
const char* RvUI_Window_Clan::GetCommentText()
{
    std::memset(commentBuffer, 0, sizeof(commentBuffer));
    if (commentEdit) {
        const std::string kText = commentEdit->GetText().ToUtf8();
        RvClanMemberEntry::CopyText(commentBuffer, sizeof(commentBuffer), kText.c_str());
    }
    return commentBuffer;
}

void RvUI_Window_Clan::UnselectRows()
{
    for (Row& kRow : rows)
        if (kRow.entry)
            kRow.entry->SetSelect(false);
}

void RvUI_Window_Clan::UncheckButtons()
{
    for (KvUI_ButtonCtrl* pkButton : buttons)
        if (pkButton)
            pkButton->SetCheck(false);
}

// Moves focus to the window only if the comment edit holds it, so focus elsewhere is not
// disturbed.
void RvUI_Window_Clan::BlurComment()
{
    if (commentEdit && commentEdit->HasFocus())
        SetFocus();
}

bool RvUI_Window_Clan::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_LISTBASE_SELECT) {
        // All list rows are cleared before the clicked one is set, so an earlier highlight does
        // not remain. The own row is not part of this loop.
        UnselectRows();
        for (Row& kRow : rows)
            if (kRow.entry && kRow.entry->IsClickSelected())
                kRow.entry->SetSelect(true);
        BlurComment();
    } else if (kMessage.id == MID_CLANLIST_SCROLL) {
        RefreshRows();
    } else if (kMessage.id == KVUI_MID_BUTTON_EXEC) {
        // The first parameter is taken as the button index. The pressed button stays checked until
        // another is pressed, the window is uncovered or it is restored.
        const int k = static_cast<int>(kMessage.param[0]);
        UncheckButtons();
        if (k >= 0 && k < BUTTONS && buttons[k])
            buttons[k]->SetCheck(true);
    } else if (kMessage.id == GFC_Control_Message_OnActivate) {
        BlurComment();
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

bool RvUI_Window_Clan::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    // A reopened window must not show leftovers of its last use: selection, checked button, cover
    // and disabled state are all reset, while the member data stay.
    UnselectRows();
    UncheckButtons();
    rvui_announce::ShowControl(cover, false);
    rvui_sorted_list::SetDisabled(this, false);
    BlurComment();
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

void RvUI_Window_Clan::SetCovered(bool bCovered)
{
    rvui_announce::ShowControl(cover, bCovered);
    // Covering leaves the checks alone, so the button that was pressed stays marked while the
    // cover is up.
    if (!bCovered)
        UncheckButtons();
    rvui_sorted_list::SetDisabled(this, bCovered);
}

// Looks the window up by its id in the interface manager, unlike GetLast, which gives the one
// constructed last. Callers must expect null when there is no handle for that id.
RvUI_Window_Clan* RvUI_Window_Clan::Find()
{
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    return iHandle ? KvUI_Cast<RvUI_Window_Clan>(KvUI_GFCManager::GetCtrl(iHandle)) : nullptr;
}
