/*
 * Shows a grid of storage slots with a count of the used ones, a line about the remaining days and
 * a bar of four buttons. BuildContents creates the controls and the captions; SetContents then
 * fills them from a view record and can be called again for each new state. Each slot has an icon
 * control and an event record that the window owns through a plain pointer, so copying, refilling
 * and destruction each deal with it explicitly. HandleMessage keeps the check mark on the button
 * pressed last.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_DevilBank.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/game/RvCoomon.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_DevilBank, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_DevilBank);

using rvui_dialog::Place;

namespace {

constexpr int DEVIL_BANK_BUTTON_HEIGHT = 17;
constexpr int DEVIL_BANK_BUTTON_GAP = 6;
constexpr size_t DEVIL_BANK_DAYS_UNITS = 256;

// Seven pixels per display column, with one column of margin on each side: a caption of 5 columns
// gives (5 + 2) * 7 = 49.
int DevilBankButtonWidth(const char16_t* pcCaption)
{
    return (CountDisplayColumns(pcCaption) + 2) * 7;
}

} // namespace

RvUI_Window_DevilBank::RvUI_Window_DevilBank() : KvUI_WindowCtrl()
{
    SetName("DevilBank");
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

// Controls are shared by reference, but the slot records are cloned. Both windows delete their
// records in the destructor, so a copied pointer would be deleted twice.
RvUI_Window_DevilBank::RvUI_Window_DevilBank(const RvUI_Window_DevilBank& kOther) : KvUI_WindowCtrl(kOther)
{
    titleLabel = kOther.titleLabel;
    daysLabel = kOther.daysLabel;
    countText = kOther.countText;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        slotFrames[i] = kOther.slotFrames[i];
        slotIcons[i] = kOther.slotIcons[i];
        if (kOther.slotUpdates[i])
            slotUpdates[i] = new KvUI_IconEventData(*kOther.slotUpdates[i]);
    }
    for (int i = 0; i < BUTTON_COUNT; ++i)
        buttons[i] = kOther.buttons[i];
    std::memcpy(captions, kOther.captions, sizeof(captions));
}

RvUI_Window_DevilBank::~RvUI_Window_DevilBank()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    for (int i = 0; i < SLOT_COUNT; ++i) {
        delete slotUpdates[i];
        slotUpdates[i] = nullptr;
    }
}

bool RvUI_Window_DevilBank::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_BUTTON_EXEC) {
        // Clears all the buttons before checking the pressed one, so at most one stays checked. If
        // GetButton finds none for the index, all stay unchecked.
        for (KvUI_ButtonCtrl* pkButton : buttons)
            if (pkButton)
                pkButton->SetCheck(false);
        if (KvUI_ButtonCtrl* pkPressed = GetButton(static_cast<int>(kMessage.param[0])))
            pkPressed->SetCheck(true);
    }
    // Goes straight to GWindowCtrl, so the handler of KvUI_WindowCtrl does not see the message.
    return GWindowCtrl::HandleMessage(kMessage);
}

void RvUI_Window_DevilBank::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(TEXT_BUTTONS + i);
        // The text is copied at once because a later lookup may reuse the manager's buffer. A null
        // result becomes an empty caption.
        std::u16string kText(pcText ? pcText : u"");
        // Cut to one unit less than the limit, which leaves room for the terminator that the copy
        // below includes.
        kText.resize(std::min(kText.size(), CAPTION_UNITS - 1));
        std::memcpy(captions[i], kText.c_str(), (kText.size() + 1) * sizeof(char16_t));
    }
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    rvui_dialog::SetFramedLook(this, IMAGE_MINIMIZED);
    AddTitleIcon(2, 3, iHandle, false);
    KvUI_LabelCtrl* pkTitle = new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(TEXT_TITLE));
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    titleLabel = Place(this, pkTitle, "Title", 47, 3, WIDTH - 47, 32);
    countText = Place(this, new KvUI_BitmapFontCtrl(BITMAP_FONT, -1, -1), "Count", 5, 72, 40, 10);

    int iSlot = 0;
    // Slots are numbered from left to right and then downwards. A row takes as many whole slots as
    // fit the width, and the grid ends at SLOT_COUNT or after the last row that starts no lower
    // than 234.
    for (int iY = GRID_TOP; iY <= 234 && iSlot < SLOT_COUNT; iY += SLOT_SIZE) {
        for (int iX = 0; iX + SLOT_SIZE <= WIDTH && iSlot < SLOT_COUNT; iX += SLOT_SIZE, ++iSlot) {
            GImageCtrl* pkFrame = Place(this, rvui_dialog::MakePaletteImage(IMAGE_SLOT_FRAME, 16),
                                        ("Frame" + std::to_string(iSlot)).c_str(), iX, iY, SLOT_SIZE, SLOT_SIZE);
            slotFrames[iSlot] = pkFrame;
            KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, false, -1);
            // The slot number is part of the control's identity, so an event from an icon tells
            // which slot it came from.
            pkIcon->SetGCD(GCD(iHandle, KvUI_IconCtrl::GCD_KIND, 0, iSlot));
            pkIcon->SetBaseColor(EMPTY_SLOT_COLOR);
            slotIcons[iSlot] = Place(static_cast<GCtrl*>(pkFrame), pkIcon, "Slot", 0, 0, 32, 32);
            // A record left from an earlier build is kept; making a new one here would lose the
            // only pointer to it.
            if (!slotUpdates[iSlot])
                slotUpdates[iSlot] = new KvUI_IconEventData();
        }
    }

    // Made after the grid, whose last row reaches into its box: the text stays above the slot frames.
    daysLabel = Place(this, new KvUI_LabelCtrl(u"", GFC_CF_LABEL_LEFT), "Days", 5, 266, WIDTH - 10, 14);

    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(IMAGE_BOTTOM_BAR, 16), "ButtonBar", 0,
                              HEIGHT - rvui_dialog::BAR_HEIGHT, WIDTH, rvui_dialog::BAR_HEIGHT);
    const char* const apcNames[BUTTON_COUNT] = {"Withdraw", "Ticket", "Detail", "Close"};
    int iX = DEVIL_BANK_BUTTON_GAP;
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        // The bar is laid out from left to right by caption width: if the first button is 49 wide
        // it stands at 6 and the second at 6 + 49 + 6 = 61.
        const int iWidth = DevilBankButtonWidth(captions[i]);
        KvUI_ButtonCtrl* pkButton =
            new KvUI_ButtonCtrl(iWidth, DEVIL_BANK_BUTTON_HEIGHT, false, 0, 0, 0, GFC_Control_StandardButton_Style);
        rvui_dialog::SetThemeStyle(pkButton, GFC_Control_Theme_GFC_Control_CommonButton_00);
        rvui_dialog::SetThemeFont(pkButton, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
        pkButton->SetText(captions[i]);
        // The window checks the pressed button itself (HandleMessage).
        pkButton->SetCheckMode(true, false);
        // The index i is the button's place in buttons and in apcNames, and it selects its
        // caption; SetContents relies on the ticket button being number 1.
        pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, i));
        buttons[i] = Place(static_cast<GCtrl*>(pkBar), pkButton, apcNames[i], iX, 1, iWidth, DEVIL_BANK_BUTTON_HEIGHT);
        iX += iWidth + DEVIL_BANK_BUTTON_GAP;
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Fills the days line, the ticket button, the slots and the count from one record. Controls that
// do not exist yet are skipped. Nothing is kept from the previous call, so the record has to
// describe the whole bank each time.
void RvUI_Window_DevilBank::SetContents(const DevilBankView& kView)
{
    int32_t iDaysText = TEXT_DAYS;
    int32_t iTicketCaption = TEXT_TICKET_EXTEND;
    // -1 means no limit and has to be tested before the general case, since it is also below zero.
    // Then 0 and other negative values count as expired, and from 1 upwards the days are shown and
    // the ticket button offers an extension.
    if (kView.daysLeft == -1) {
        iDaysText = TEXT_NO_LIMIT;
        iTicketCaption = TEXT_BUTTONS + 1;
    } else if (kView.daysLeft <= 0) {
        iDaysText = TEXT_EXPIRED;
        iTicketCaption = TEXT_BUTTONS + 1;
    }
    if (daysLabel) {
        const std::string kDays = RvCoomon::FormatDataText(KvUI_GFCManager::GetGFCMessageTextUtf8(iDaysText),
                                                           {kView.daysLeft}, 4 * DEVIL_BANK_DAYS_UNITS);
        daysLabel->SetText(KvUI_Utf8ToBoundedText(kDays.c_str(), DEVIL_BANK_DAYS_UNITS).GetBuffer());
    }
    if (KvUI_ButtonCtrl* pkTicket = buttons[1]) {
        const char16_t* pcCaption = KvUI_GFCManager::GetGFCMessageText(iTicketCaption);
        pkTicket->SetText(pcCaption);
        const GRect kRect = pkTicket->GetRect();
        // Follows the same rule as DevilBankButtonWidth: 6 columns give 6 * 7 + 14 = 56. The left
        // and top edges stay where they were.
        pkTicket->SetPlacement(kGPlaceKeepZOrder, kRect.left, kRect.top, CountDisplayColumns(pcCaption) * 7 + 14,
                               DEVIL_BANK_BUTTON_HEIGHT);
    }

    int iUsed = 0;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        const DevilBankView::Row& kRow = kView.rows[i];
        // A slot without an icon control is passed over and does not enter the count either.
        if (!slotIcons[i])
            continue;
        // Each fill starts from a fresh record, so no look or help text of the slot's previous
        // content remains. The old one is deleted first, as the window is its owner.
        delete slotUpdates[i];
        slotUpdates[i] = new KvUI_IconEventData();
        KvUI_IconEventData& kData = *slotUpdates[i];
        // Only a usable value of exactly 1 is passed on as true. The result decides whether the
        // slot counts as used.
        if (rvui_dialog::SetInventorySlotLook(kData, kRow.usable == 1, kRow.iconId, EMPTY_SLOT_COLOR))
            ++iUsed;
        // The description is the task's text: bounded by its record, whatever it holds.
        const std::string kText(kRow.description, strnlen(kRow.description, sizeof(kRow.description)));
        kData.SetBalloonHelpUtf8(kText.c_str());
        KvUI_GFCManager::ApplyIconEventData(slotIcons[i], &kData);
    }
    if (countText) {
        char acCount[16];
        // Both numbers are padded to two places, so the text keeps its length when the count goes
        // from one digit to two.
        std::snprintf(acCount, sizeof(acCount), "%2d/%2d", iUsed, SLOT_COUNT);
        countText->SetText(rvui_dialog::AsciiText(acCount).c_str());
    }
}
