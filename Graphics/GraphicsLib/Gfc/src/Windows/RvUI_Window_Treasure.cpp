/*
 * Builds and fills a small loot window: two rows of four icon cells, a take-all strip button, a
 * time display and two text buttons, with the mode fixed at construction choosing title and icon.
 * BuildContents has to run first, since it creates the controls that the setters write to. After
 * that the items, time, button states and marking look are pushed in from outside, and
 * GetControlByGCD leads from an event's id back to its cell or button. The window owns one update
 * record per cell as a raw pointer, replaced by SetItems and freed in the destructor.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Treasure.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TreasureParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Treasure, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Treasure);

using rvui_dialog::Place;

namespace {

// By mode: minimised icon, title text.
constexpr int32_t TREASURE_MINIMIZE_ICONS[4] = {61017, 61028, 61016, 61054};
// Indexed by mode without a check, like the icons; the constructor's clamp to 0-3 is what keeps
// the index in range.
constexpr int32_t TREASURE_TITLES[4] = {73102, 73103, 73104, 73105};
// Cell i sits at column i % 4 and row i / 4, with a pitch of 37 that equals the frame size: cell 6
// is column 2, row 1, at (79, 80).
constexpr int TREASURE_CELL_X[4] = {5, 42, 79, 116};
constexpr int TREASURE_CELL_Y[2] = {43, 80};

} // namespace

// A mode outside 0-3 becomes 0, so both -1 and 4 give the look of mode 0.
RvUI_Window_Treasure::RvUI_Window_Treasure(int32_t iMode)
    : KvUI_WindowCtrl({.titleBar = 1}), mode(iMode >= 0 && iMode <= 3 ? iMode : 0)
{
    SetName("Treasure");
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

// The copy refers to the same controls as the original, but gets its own update records.
RvUI_Window_Treasure::RvUI_Window_Treasure(const RvUI_Window_Treasure& kOther)
    : KvUI_WindowCtrl(kOther), mode(kOther.mode), notice(kOther.notice), takeAllButton(kOther.takeAllButton),
      timerText(kOther.timerText), buttonBar(kOther.buttonBar)
{
    for (int i = 0; i < CELL_COUNT; ++i) {
        cells[i] = kOther.cells[i];
        // A fresh record, not the pointer: both destructors delete their records, so a shared one
        // would be freed twice. The record's contents are not carried over.
        if (kOther.cellUpdates[i])
            cellUpdates[i] = new KvUI_IconEventData();
    }
    for (int i = 0; i < 2; ++i)
        buttons[i] = kOther.buttons[i];
}

RvUI_Window_Treasure::~RvUI_Window_Treasure()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    for (int i = 0; i < CELL_COUNT; ++i) {
        delete cellUpdates[i];
        cellUpdates[i] = nullptr;
    }
}

void RvUI_Window_Treasure::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    if (KvUI_Held<GBitmap> pkMinimize = KvUI_GFCManager::GetImageFromPaletteById(TREASURE_MINIMIZE_ICONS[mode])) {
        SetMinimizeIcon(pkMinimize);
    }
    SetFrameImages(1);
    AddTitleIcon(2, 3, iHandle, false);
    const int iWidth = GetWidth();

    // The labels end at the window's right edge.
    KvUI_LabelCtrl* pkTitle =
        new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(TREASURE_TITLES[mode]), mode == 0 ? 5 : 7);
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    Place(this, pkTitle, "Title", 39, 3, iWidth - 39, 32);
    KvUI_LabelCtrl* pkNotice = new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(TEXT_NOTICE), 5);
    pkNotice->SetTextColor(MARK_COLOR);
    notice = Place(this, pkNotice, "Notice", 39, 26, iWidth - 39, 12);
    // The notice stays hidden until SetLootMarkState turns marking on.
    notice->Show(false);

    for (int i = 0; i < CELL_COUNT; ++i) {
        GImageCtrl* pkFrame =
            Place(this, rvui_dialog::MakePaletteImage(IMAGE_CELL_FRAME, 0), ("Frame" + std::to_string(i)).c_str(),
                  TREASURE_CELL_X[i % 4], TREASURE_CELL_Y[i / 4], 37, 37);
        KvUI_IconCtrl* pkCell = new KvUI_IconCtrl(0, false, -1);
        // Kind, sub id 0 and the cell number are what GetControlByGCD checks to find this cell
        // again, so the two must change together.
        pkCell->SetGCD(GCD(iHandle, CELL_GCD_KIND, 0, i));
        pkCell->SetBaseColor(EMPTY_CELL_COLOR);
        cells[i] = Place(pkFrame, pkCell, "Cell", 0, 0, 32, 32);
        // A record that is already there is kept; overwriting the pointer would leak it.
        if (!cellUpdates[i])
            cellUpdates[i] = new KvUI_IconEventData();
    }

    takeAllButton = rvui_treasure::PlaceStripButton(this, "TakeAll", 32, 116, TAKE_ALL_BUTTON, TEXT_TAKE_ALL);
    timerText = rvui_treasure::PlaceTimer(this, 146, 101);
    // The control is created in mode 1 too, merely hidden, so SetRemainingTime needs no case for
    // the mode.
    if (mode == 1)
        timerText->Show(false);
    // The order fixes the button numbers: 0 takes and 1 closes. SetLootMarkState relies on the
    // close button being number 1.
    const int32_t aiTexts[2] = {TEXT_TAKE, TEXT_CLOSE};
    const int aiWidths[2] = {0, 0};
    buttonBar = rvui_treasure::PlaceButtonBar(this, 162, aiTexts, aiWidths, buttons);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_Treasure::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    // A reopened window would otherwise still show the marking look of its last use. Mode 0 is
    // left as it is, so its look must be set by the caller.
    if (mode != 0)
        SetLootMarkState(false);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

GCtrl* RvUI_Window_Treasure::GetControlByGCD(const GCD& kGCD)
{
    if (kGCD.m_iKind == CELL_GCD_KIND && kGCD.m_iSubId == 0)
        return GetCell(kGCD.m_iMainIndex);
    if (kGCD.m_iKind == KvUI_ButtonCtrl::GCD_KIND && kGCD.m_iSubId == 0)
        return GetButton(kGCD.m_iMainIndex);
    return KvUI_WindowCtrl::GetControlByGCD(kGCD);
}

void RvUI_Window_Treasure::SizeToCaption(KvUI_ButtonCtrl* pkButton, int32_t iTextId)
{
    pkButton->SetText(KvUI_GFCManager::GetGFCMessageText(iTextId));
    const int iWidth = rvui_treasure::CaptionWidth(iTextId);
    pkButton->SetSize(iWidth, 17);
    // The bar is told the new width as well, since the caption's length changes with the text and
    // the button sits in the bar's layout.
    rvui_treasure::ResizeInBar(buttonBar, pkButton, iWidth);
}

void RvUI_Window_Treasure::SetLootMarkState(bool bOn)
{
    if (KvUI_ButtonCtrl* pkClose = buttons[1]) {
        SizeToCaption(pkClose, bOn ? TEXT_CLOSE_MARKING : TEXT_CLOSE);
        pkClose->SetTextColor(bOn ? MARK_COLOR : PLAIN_CAPTION_COLOR);
    }
    if (notice)
        notice->Show(bOn);
}

void RvUI_Window_Treasure::SetButtonEnabled(int32_t iButton, bool bEnabled)
{
    if (iButton == TAKE_ALL_BUTTON) {
        if (!takeAllButton)
            return;
        takeAllButton->SetEnable(bEnabled, false);
        // The strip shows cell 0 while enabled and cell 3 while disabled.
        rvui_treasure::MoveStrip(takeAllButton, bEnabled ? 0 : 3);
        return;
    }
    // Bit 0x2 of the first flag word is set to disable and cleared to enable; the other bits and
    // the second word are written back unchanged.
    if (KvUI_ButtonCtrl* pkButton = GetButton(iButton))
        pkButton->SetCtrlFlags(bEnabled ? (pkButton->GetFlagWord1() & ~0x2u) : (pkButton->GetFlagWord1() | 0x2u),
                               pkButton->GetFlagWord2());
}

void RvUI_Window_Treasure::SetItems(const std::vector<LootEntry>& kEntries)
{
    for (int i = 0; i < CELL_COUNT; ++i) {
        if (!cells[i])
            continue;
        delete cellUpdates[i];
        // Each fill starts from a new, reset record, so nothing of the previous item survives in a
        // cell that is now empty.
        cellUpdates[i] = new KvUI_IconEventData();
        KvUI_IconEventData& kData = *cellUpdates[i];
        rvui_dialog::ResetIconRecord(kData);
        kData.SetBaseColor(EMPTY_CELL_COLOR);
        kData.SetBalloonHelp(nullptr);
        // With three entries, cells 0-2 are filled and 3-7 cleared; a ninth entry is never looked
        // at. An icon of -1 leaves a gap without shifting the later entries.
        if (static_cast<size_t>(i) < kEntries.size() && kEntries[i].iconImageId != -1) {
            const LootEntry& kEntry = kEntries[i];
            kData.SetSelectGroupFlag(kEntry.clickable);
            kData.SetClickEnable(kEntry.clickable);
            kData.SetDragEnable(kEntry.draggable);
            kData.SetNumber(kEntry.count);
            KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(kEntry.iconImageId);
            kData.SetImage(pkImage);
            // The task's text, bounded by its record whatever the record holds.
            rvui_dialog::SetBalloonMarkupField(kData, kEntry.description);
        }
        // Runs for empty cells too, which is what wipes their old icon. The record stays in
        // cellUpdates until the next fill or the destructor.
        KvUI_GFCManager::ApplyIconEventData(cells[i], &kData);
    }
}

void RvUI_Window_Treasure::SetRemainingTime(int32_t iMinutes, int32_t iSeconds)
{
    rvui_treasure::ShowTime(timerText, iMinutes, iSeconds);
}

bool RvUI_Window_Treasure::HandleMessage(const GMessage& kMessage)
{
    // The cell is derived from the message id alone, without looking at the sender, so another
    // image button in this window would move the take-all strip as well. A negative result means
    // the message does not concern the strip.
    const int iCell = rvui_treasure::StripCellOf(kMessage.id);
    if (iCell >= 0)
        rvui_treasure::MoveStrip(takeAllButton, iCell);
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}
