/*
 * Shows an item list as a grid of icon slots with a counter of the used ones, titled as a shop or
 * a stall by the mode. Each slot has an icon control, made in BuildContents, and a data record,
 * which exists from construction on. SetItemList rebuilds all records from the list and applies
 * them to the controls. Called before the controls exist, it fills only the records and the used
 * count.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Inventory.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <gfc/GLayout.h>

#include <cstdio>
#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Shop_Inventory, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Shop_Inventory);

using rvui_dialog::Place;

namespace {

constexpr int32_t SHOPINV_IMAGE_ICON = 61022;
constexpr int32_t SHOPINV_IMAGE_FRAME = 62030;
constexpr int32_t SHOPINV_IMAGE_BAR = 62031;
constexpr int32_t SHOPINV_TEXT_CLOSE = 71000;
constexpr int32_t SHOPINV_TEXT_SHOP = 71100;
constexpr int32_t SHOPINV_TEXT_STALL = 71101;
constexpr int SHOPINV_COLUMNS = 10;
constexpr int SHOPINV_CELL = 37;
// Leaves room for the counter, which ends at 72 + 10 = 82.
constexpr int SHOPINV_FIRST_ROW_Y = 86;

} // namespace

// The mode must be right at construction, because BuildContents reads it once to choose the title:
// 0 takes the shop text, any other value the stall text.
RvUI_Window_Shop_Inventory::RvUI_Window_Shop_Inventory(int32_t iMode) : KvUI_WindowCtrl(), mode(iMode)
{
    SetName("ShopInventory");
    for (auto& spRecord : records)
        spRecord.reset(new KvUI_IconEventData());
}

// The copy refers to the same controls but gets blank records of its own, which stay blank until
// its next SetItemList. The used count is carried over.
RvUI_Window_Shop_Inventory::RvUI_Window_Shop_Inventory(const RvUI_Window_Shop_Inventory& kOther)
    : KvUI_WindowCtrl(kOther), counter(kOther.counter), closeButton(kOther.closeButton), mode(kOther.mode),
      usedSlots(kOther.usedSlots)
{
    for (int i = 0; i < SLOTS; ++i) {
        slots[i] = kOther.slots[i];
        records[i].reset(new KvUI_IconEventData());
    }
}

RvUI_Window_Shop_Inventory::~RvUI_Window_Shop_Inventory()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    for (auto& spRecord : records)
        spRecord.reset();
}

void RvUI_Window_Shop_Inventory::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    if (KvUI_Held<GBitmap> pkIcon = KvUI_GFCManager::GetImageFromPaletteById(SHOPINV_IMAGE_ICON)) {
        SetMinimizeIcon(pkIcon);
    }
    GBoxLayout* pkMain = GetMainLayout();
    // Without a main layout the slots, counter and close button aren't created; SetItemList allows
    // for that with its null checks.
    if (!pkMain)
        return;
    BuildTitleRow(pkMain, iHandle, true, false, false);
    KvUI_LabelCtrl* pkTitle =
        new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(mode == 0 ? SHOPINV_TEXT_SHOP : SHOPINV_TEXT_STALL), 7);
    rvui_dialog::SetThemeStyle(pkTitle, GFC_Control_StandardLabel_Style);
    Place(this, pkTitle, "Title", 47, 3, WIDTH - 47 - 40, 32);
    counter = Place(this, new KvUI_BitmapFontCtrl(6, -1, -1), "Counter", 5, 72, 45, 10);
    for (int i = 0; i < SLOTS; ++i) {
        // Slots run row by row. Slot 23 is column 3, row 2, so its frame sits at x = 111 and y =
        // 86 + 74 = 160.
        const int iColumn = i % SHOPINV_COLUMNS;
        const int iRow = i / SHOPINV_COLUMNS;
        GImageCtrl* pkFrame =
            Place(this, rvui_dialog::MakePaletteImage(SHOPINV_IMAGE_FRAME, 0), nullptr, SHOPINV_CELL * iColumn,
                  SHOPINV_FIRST_ROW_Y + SHOPINV_CELL * iRow, SHOPINV_CELL, SHOPINV_CELL);
        KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, false, -1);
        // The slot index is part of the icon's address, so an event from an icon tells which slot
        // it came from.
        pkIcon->SetGCD(GCD(iHandle, KvUI_IconCtrl::GCD_KIND, 0, i));
        pkIcon->SetBaseColor(EMPTY_SLOT_COLOR);
        const std::string kName = "Slot" + std::to_string(i);
        slots[i] = Place(static_cast<GCtrl*>(pkFrame), pkIcon, kName.c_str(), 0, 0, 32, 32);
    }
    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(SHOPINV_IMAGE_BAR, 16), "ButtonBar", 0, HEIGHT - 19,
                              WIDTH, rvui_dialog::BAR_HEIGHT);
    const int32_t aiTexts[1] = {SHOPINV_TEXT_CLOSE};
    const char* apcNames[1] = {"Close"};
    rvui_dialog::PlaceBarButtons(pkBar, iHandle, aiTexts, apcNames, 1, 0, rvui_dialog::BAR_BUTTON_MARGINS,
                                 &closeButton);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Starts from a new record, so nothing of the former item can linger, and then sets the look of an
// empty slot. iSlot must be from 0 to SLOTS - 1.
void RvUI_Window_Shop_Inventory::ResetRecord(int iSlot)
{
    records[iSlot].reset(new KvUI_IconEventData());
    KvUI_IconEventData& kRecord = *records[iSlot];
    kRecord.SetBaseColor(EMPTY_SLOT_COLOR);
    rvui_dialog::ResetIconRecord(kRecord);
    kRecord.SetText(u"");
    rvui_dialog::SetEmptyBalloon(kRecord);
}

void RvUI_Window_Shop_Inventory::SetItemList(const ShopInventoryList& kList)
{
    usedSlots = 0;
    for (int i = 0; i < SLOTS; ++i) {
        ResetRecord(i);
        KvUI_IconEventData& kRecord = *records[i];
        const ShopInventorySlot& kSlot = kList.slots[i];
        // A negative icon id marks an empty slot; 0 counts as an item.
        if (kSlot.iconId >= 0) {
            KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(kSlot.iconId);
            kRecord.SetImage(pkImage);
            kRecord.SetNumber(kSlot.count);
            // Only the exact value 1 marks the item with an "E"; otherwise the text is cleared.
            kRecord.SetText(kSlot.equipped == 1 ? u"E" : u"");
            rvui_dialog::SetBalloonMarkupField(kRecord, kSlot.description);
            ++usedSlots;
        }
        if (slots[i]) {
            // Empty slots are applied too, which wipes the icon of an item that has gone.
            KvUI_GFCManager::ApplyIconEventData(slots[i], &kRecord);
            slots[i]->ReleaseBalloon();
        }
    }
    if (counter) {
        char acCounter[16];
        // Counts occupied slots, not the number of items stacked in them. The width of two keeps
        // the text aligned: seven used slots print as " 7/" followed by the total.
        std::snprintf(acCounter, sizeof(acCounter), "%2d/%2d", usedSlots, SLOTS);
        counter->SetText(GString::FromUtf8(acCounter).GetBuffer());
    }
}
