/*
 * Builds and drives a shop menu whose twenty row controls are reused to show part of a longer
 * entry list. BuildContents creates the controls, SetEntryList stores the entries and resets the
 * scroll bar, and RefreshRows paints the entries from the scroll position on into the rows. Moving
 * the scroll grip comes back through HandleMessage to RefreshRows. A row press carries its entry
 * index but moves no mark here; the mark and the button states follow when SelectEntry is called.
 * OnRestore drops the selection again.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_COMP_Shop.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ProductParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GLayout.h>
#include <gfc/GProperty.h>

#include <cstdio>

KVUI_IMPLEMENT_CLASS(RvUI_Window_COMP_Shop, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_COMP_Shop);

using rvui_dialog::Place;

namespace {

// 276 - 11 leaves 265 pixels for a row, with the scroll bar in the 11 pixels to its right.
constexpr int COMP_ROW_WIDTH = RvUI_Window_COMP_Shop::WIDTH - RvUI_Window_COMP_Shop::SCROLL_WIDTH;
constexpr int COMP_TAG_X = 6;
constexpr int COMP_NAME_X = 50;
constexpr int COMP_HEADING_X = 6;
constexpr int COMP_CAPTION_X = 192;
// Distance from the right edge of the screen to the window's left edge: on a screen 1024 pixels
// wide the window starts at x 226 and ends at 502.
constexpr int COMP_SCREEN_RIGHT = 798;
constexpr int COMP_FOCUS_REASON = 5;
constexpr int32_t COMP_LAST_TAG = 4;

// One label serves both row types, so each refresh places it again: a heading starts at x 6 and
// gets 259 pixels, a shop name starts at 50 and gets 215.
void CompPlaceName(KvUI_LabelCtrl* pkName, int iX)
{
    // The name ends at the row's edge.
    pkName->SetPlacement(kGPlaceKeepZOrder, iX, 0, COMP_ROW_WIDTH - iX, RvUI_Window_COMP_Shop::ROW_HEIGHT);
}

void CompStyleLabel(KvUI_LabelCtrl* pkLabel, uint16_t usFont, uint32_t uiColor)
{
    rvui_dialog::SetThemeFont(pkLabel, GFC_Control_Label_Font_Text_Default, usFont);
    pkLabel->SetTextColor(uiColor);
}

} // namespace

RvUI_Window_COMP_Shop::RvUI_Window_COMP_Shop() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("COMPShop");
}

RvUI_Window_COMP_Shop::RvUI_Window_COMP_Shop(const RvUI_Window_COMP_Shop& kOther) = default;

RvUI_Window_COMP_Shop::~RvUI_Window_COMP_Shop()
{
    // The handle is deregistered first, while the window's members still exist.
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    entries.clear();
}

void RvUI_Window_COMP_Shop::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    SetBackgroundColor(rvui_dialog::BACKGROUND_NORMAL);
    Place(this, new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(TEXT_TITLE), GFC_CF_LABEL_LEFT), "Title", 6, 0,
          WIDTH - 6 - 14, 19);
    AddCloseButton(WIDTH - 13, 3, iHandle);
    // Each caption ends where its area begins: 18 + 15 = 33 is the top of the description, and 212
    // + 15 = 227 is ROW_TOP.
    for (int k = 0; k < 2; ++k)
        Place(this, new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(TEXT_CAPTIONS + k), GFC_CF_LABEL_LEFT),
              k == 0 ? "Caption0" : "Caption1", COMP_CAPTION_X, k == 0 ? 18 : 212, WIDTH - COMP_CAPTION_X, 15);

    KvUI_EditCtrl* pkEdit = new KvUI_EditCtrl(0x2010801, 0x208000, GFC_Control_MultilineEdit_Style);
    pkEdit->SetEditFlags(pkEdit->GetEditFlags() | kGEditReadOnly, pkEdit->GetEditFlags2());
    description = Place(this, pkEdit, "Description", 0, 33, WIDTH, 179);

    for (int r = 0; r < ROWS; ++r) {
        Row& kRow = rows[r];
        KvUI_ImgButtonCtrl* pkButton = new KvUI_ImgButtonCtrl(this, COMP_ROW_WIDTH, ROW_HEIGHT, true, false, ROW_COLOR,
                                                              0x3359C1AFu, ROW_SELECTED_COLOR);
        // The value 0 holds only until RefreshRows shows the row and sets the index of the entry
        // in it.
        pkButton->SetMessageParams(0, KIND_ROW);
        // Eight bytes hold the longest name, Row19, and its terminator.
        char acName[8];
        std::snprintf(acName, sizeof(acName), "Row%d", r);
        kRow.button = Place(this, pkButton, acName, 0, ROW_TOP + ROW_HEIGHT * r, COMP_ROW_WIDTH, ROW_HEIGHT);
        kRow.tag = Place(static_cast<GCtrl*>(pkButton), new KvUI_LabelCtrl(u"", GFC_CF_LABEL_LEFT), "Tag", COMP_TAG_X,
                         0, 50, ROW_HEIGHT);
        KvUI_LabelCtrl* pkName = Place(static_cast<GCtrl*>(pkButton), new KvUI_LabelCtrl(u"", GFC_CF_LABEL_LEFT),
                                       "Name", COMP_NAME_X, 0, COMP_ROW_WIDTH - COMP_NAME_X, ROW_HEIGHT);
        kRow.name = pkName;
        kRow.marker =
            Place(static_cast<GCtrl*>(pkButton), rvui_dialog::MakePaletteImage(IMAGE_MARKER, 0), "Marker", 0, 1, 8, 16);
        kRow.marker->Show(false);
        pkButton->Show(false);
    }

    GScrollCtrl* pkScroll = new GScrollCtrl(GRange{0, 0}, 1, GFC_CF_FOCUSABLE, GFC_Control_StandardScroll_Style, 0);
    pkScroll->SetRangeFlags(0);
    // This link makes the list scroll: a grip move reaches HandleMessage as MID_COMPSHOP_SCROLL,
    // which repaints the rows.
    pkScroll->AddMessageLink(GFC_Control_Range_Message_OnGripPos, static_cast<GCtrl*>(this), MID_COMPSHOP_SCROLL, 0);
    scrollBar = Place(this, pkScroll, "Scroll", COMP_ROW_WIDTH, ROW_TOP, SCROLL_WIDTH, ROWS * ROW_HEIGHT);

    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(IMAGE_BUTTON_BAR, 16), "ButtonBar", 0,
                              HEIGHT - rvui_dialog::BAR_HEIGHT, WIDTH, rvui_dialog::BAR_HEIGHT);
    KvUI_Held<GHBoxLayout> pkButtonRow = new GHBoxLayout(0, 0);
    static const char* const kButtonNames[BUTTONS] = {"Button0", "Button1", "Button2"};
    for (int n = 0; n < BUTTONS; ++n) {
        // The stretch takes up the free width, so buttons 0 and 1 stay at the left and button 2
        // goes to the right end.
        if (n == 2)
            rvui_dialog::Stretch(pkButtonRow);
        else
            pkButtonRow->AddSpacer(3, 3);
        buttons[n] = rvui_dialog::AddBarTextButton(pkBar, pkButtonRow, iHandle, TEXT_BUTTONS + n, kButtonNames[n],
                                                   KIND_BUTTON, n);
    }
    pkButtonRow->AddSpacer(3, 3);
    pkBar->SetLayout(pkButtonRow);

    overlay = Place(this, rvui_dialog::MakeFilledBox(0x33000000u, 0x310), "Overlay", 0, 0, WIDTH, HEIGHT);
    overlay->Show(false);
    RefreshRows();
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Gives 0 before BuildContents has made the scroll bar, so the list is then read from its first
// entry.
int32_t RvUI_Window_COMP_Shop::ScrollValue() const
{
    return scrollBar ? scrollBar->GetValue() : 0;
}

void RvUI_Window_COMP_Shop::EnableButton(int i, bool bEnable)
{
    rvui_dialog::EnableControl(GetButton(i), bEnable);
}

void RvUI_Window_COMP_Shop::SetEntryList(const std::vector<CompShopEntry>& kEntries)
{
    // GetEntries hands out a reference to this same list, so a caller can pass it back; the copy
    // is then skipped.
    if (&kEntries != &entries)
        entries = kEntries;
    if (scrollBar) {
        // Zero lies in every range set here, so the value stays valid while the range changes.
        scrollBar->SetValue(0);
        // The highest position puts the last entry in the bottom row: 35 entries give 15, and row
        // 19 then shows entry 34. Twenty or fewer give 0.
        const int32_t iMaximum =
            entries.size() > static_cast<size_t>(ROWS) ? static_cast<int32_t>(entries.size()) - ROWS : 0;
        scrollBar->SetRange(GRange{0, iMaximum}, scrollBar->GetPageSize());
    }
    RefreshRows();
}

// Sets everything a row shows, since its control may have held a heading before and a shop now.
// Rows that are not built yet are skipped.
void RvUI_Window_COMP_Shop::RefreshRows()
{
    const int32_t iScroll = ScrollValue();
    for (int r = 0; r < ROWS; ++r) {
        Row& kRow = rows[r];
        if (!kRow.button || !kRow.tag || !kRow.name || !kRow.marker)
            continue;
        // Hiding first means that the exit below leaves a row without an entry empty, such as rows
        // 3 to 19 of a list of three.
        kRow.button->Show(false);
        // The sum is made in 64 bits so that it cannot overflow ahead of the range check.
        const int64_t llEntry = static_cast<int64_t>(iScroll) + r;
        if (llEntry < 0 || static_cast<uint64_t>(llEntry) >= entries.size())
            continue;
        const CompShopEntry& kEntry = entries[static_cast<size_t>(llEntry)];
        kRow.button->Show(true);
        kRow.button->SetMessageParams(static_cast<int32_t>(llEntry), KIND_ROW);
        const bool bSelected = llEntry == selectedEntry;
        kRow.button->SetSelected(bSelected);
        kRow.marker->Show(bSelected);
        // A label may fill all 192 bytes without a terminator, so strnlen bounds the read and the
        // temporary string adds the terminator.
        const GString kLabel = KvUI_Utf8ToBoundedText(
            std::string(kEntry.label, strnlen(kEntry.label, sizeof(kEntry.label))).c_str(), CompShopEntry::LABEL_BYTES);
        if (kEntry.isHeading == 1) {
            kRow.button->SetReactive(false);
            kRow.tag->Show(false);
            CompPlaceName(kRow.name, COMP_HEADING_X);
            CompStyleLabel(kRow.name, GFC_Control_Theme_KvUI_Theme_Font_14pt, HEADING_COLOR);
        } else {
            kRow.button->SetReactive(true);
            kRow.tag->Show(true);
            // Tags 1 to 4 map to consecutive texts, so tag 3 reads 72103 + 3 - 1 = 72105. Any
            // other value gives an empty text, not a neighbouring message.
            const bool bTagged = kEntry.tag >= 1 && kEntry.tag <= COMP_LAST_TAG;
            kRow.tag->SetText(bTagged ? KvUI_GFCManager::GetGFCMessageText(TEXT_TAGS + kEntry.tag - 1) : u"");
            kRow.tag->SetTextColor(kEntry.tag == 1 ? TAG_NEW_COLOR : TAG_COLOR);
            CompPlaceName(kRow.name, COMP_NAME_X);
            CompStyleLabel(kRow.name, GFC_Control_Theme_KvUI_Theme_Font_12pt, NAME_COLOR);
        }
        kRow.name->SetText(kLabel.GetBuffer());
    }
}

// Moves the mark without a full repaint. An entry out of view is stored all the same, and
// RefreshRows marks it once it scrolls in. An index outside the list changes nothing.
void RvUI_Window_COMP_Shop::SelectEntry(int32_t iIndex)
{
    if (iIndex < 0 || static_cast<size_t>(iIndex) >= entries.size())
        return;
    const int32_t iScroll = ScrollValue();
    for (int r = 0; r < ROWS; ++r) {
        Row& kRow = rows[r];
        if (!kRow.button || !kRow.marker)
            continue;
        const bool bShows = static_cast<int64_t>(iScroll) + r == iIndex;
        kRow.marker->Show(bShows);
        kRow.button->SetSelected(bShows);
    }
    selectedEntry = iIndex;
    // Kind 0 enables both buttons and kind 1 just the first; for other kinds both keep their
    // present state.
    const int32_t iKind = entries[static_cast<size_t>(iIndex)].kind;
    if (iKind == 0) {
        EnableButton(0, true);
        EnableButton(1, true);
    } else if (iKind == 1) {
        EnableButton(0, true);
        EnableButton(1, false);
    }
}

// Needs no row control, as the index goes straight into the message, so it also works for an entry
// that is scrolled out of view.
void RvUI_Window_COMP_Shop::PressEntry(int32_t iIndex)
{
    if (iIndex < 0 || static_cast<size_t>(iIndex) >= entries.size())
        return;
    GMessage kMessage;
    kMessage.id = KVUI_MID_BUTTON_EXEC;
    kMessage.param[0] = iIndex;
    kMessage.param[1] = KIND_ROW;
    HandleMessage(kMessage);
}

// A null text empties the box. The text is parsed as GTML, so markup in it takes effect, and the
// view returns to the top because the previous text may have been scrolled.
void RvUI_Window_COMP_Shop::SetDescription(const char* pcUtf8)
{
    if (!description)
        return;
    const GString kText = KvUI_Utf8ToBoundedText(pcUtf8 ? pcUtf8 : "", DESCRIPTION_UNITS);
    KvUI_Held<GFormattedString> pkText = CreateGTMLText(kText.GetBuffer());
    rvui_dialog::ShowInReadOnlyEdit(description, pkText);
    description->SetScrollPosition(0, 0);
}

// Acts through the overlay alone: the enabled states of the buttons stay as they are and need no
// restoring afterwards.
void RvUI_Window_COMP_Shop::SetInputEnabled(int32_t iFlag)
{
    if (overlay)
        overlay->Show(iFlag != 1);
}

bool RvUI_Window_COMP_Shop::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_BUTTON_EXEC && kMessage.param[1] == KIND_ROW) {
        if (scrollBar)
            scrollBar->SetFocus(COMP_FOCUS_REASON);
    } else if (kMessage.id == MID_COMPSHOP_SCROLL) {
        RefreshRows();
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

bool RvUI_Window_COMP_Shop::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    MoveTo(iScreenWidth - COMP_SCREEN_RIGHT, (iScreenHeight - HEIGHT) / 2);
    EnableButton(0, false);
    EnableButton(1, false);
    // No entry has the index -1, so RefreshRows marks no row until SelectEntry is called.
    selectedEntry = -1;
    if (scrollBar)
        scrollBar->SetFocus(COMP_FOCUS_REASON);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}
