// What the item storage shows: the slot views of the bag and the box windows built from the player's data each
// tick, the icons, header texts and buttons sent only when they changed, and the rows and totals of the box list.

#include "client/tasks/RvInterfaceBankTask.h"

#include "client/tasks/KvUI_CtrlStateEvent.h"
#include "client/tasks/RvItemSlots.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ItemWarehouseList.h"
#include "client/app/RvTaskManager.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"

#include <cstdio>
#include <string>

namespace {

constexpr int32_t SHOW_EVENT_ICON = 2;
constexpr int32_t SHOW_EVENT_BUTTON = 5;
constexpr int32_t SHOW_EVENT_BITMAP_FONT = 13;
constexpr int32_t SHOW_KIND_CELL = 5;
constexpr int32_t SHOW_KIND_BUTTON = 8;
constexpr int32_t SHOW_KIND_TEXT = 9;
constexpr int32_t SHOW_TEXT_NEVER_RENTED = 25120;
constexpr int32_t SHOW_TEXT_EXPIRED = 25121;
constexpr int32_t SHOW_TEXT_RENT = 25122;
constexpr int32_t SHOW_TEXT_EXTEND = 25123;
constexpr int32_t SHOW_TEXT_DAYS_LEFT = 25124;
constexpr int32_t SHOW_TEXT_OPEN = 115;
constexpr int32_t SHOW_TEXT_CLOSE = 116;
// Caps the number of days shown for a running rental; the rental's own end time is not touched.
constexpr int32_t SHOW_MAX_DAYS = 360;
constexpr float SHOW_SECONDS_A_DAY = 86400.0f;
constexpr uint8_t SHOW_SUB_KIND_WORN = 39;

// Widens each byte to one UTF-16 unit, which suits digits, commas and slashes but not multi-byte
// UTF-8; message texts go through KvUI_Utf8ToBoundedText or GString::FromUtf8 instead. A null
// pointer gives an empty string. The cast through unsigned char keeps a byte such as 0xE9 at
// 0x00E9, where a signed char would be extended to 0xFFE9.
std::u16string ShowAscii16(const char* pcText)
{
    std::u16string kOut;
    for (const char* pc = pcText; pc && *pc; ++pc)
        kOut += static_cast<char16_t>(static_cast<unsigned char>(*pc));
    return kOut;
}

// "07/50" below ten, "12/50" from ten.
std::string ShowFill(int32_t iCount)
{
    char acCount[16];
    // Zero gives "00/50". The 50 is written out here and again in RefreshListWindow, so a change
    // of SLOTS has to reach both texts.
    std::snprintf(acCount, sizeof(acCount), iCount < 10 ? "0%d" : "%d", iCount);
    return std::string(acCount) + "/50";
}

// Decides whether a slot's icon is sent again. BuildBoxViews gives the last four flags the same
// value for each item, so they are compared for the bag alone. showsCount is not compared, as it
// follows from the item's data record.
bool ShowDiffers(const StorageSlotView& a, const StorageSlotView& b, bool bBag)
{
    if (a.itemId != b.itemId || a.uniqueIdLow != b.uniqueIdLow || a.uniqueIdHigh != b.uniqueIdHigh ||
        a.count != b.count || a.selected != b.selected)
        return true;
    return bBag && (a.equipped != b.equipped || a.storable != b.storable || a.discardable != b.discardable ||
                    a.splittable != b.splittable);
}

const RvGameInfoTask* ShowGameInfo()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    // A task that is not found and a task of another class both end as null here, and SetIconImage
    // then falls back to MISSING_ICON.
    return pkManager ? dynamic_cast<RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
}

// The look of a list row that is not open, by its state; 0 keeps what it shows.
uint32_t ShowRowColor(uint8_t ucState)
{
    // Both real colours have a non-zero alpha byte, so 0 is free to mean "no change", and
    // SetRowLook returns on it. An expired box shares the rented colour; the row's state text
    // tells the two apart.
    switch (ucState) {
    case RvInterfaceBankTask::ROW_RENTED:
    case RvInterfaceBankTask::ROW_EXPIRED:
        return RvInterfaceBankTask::RENTED_COLOR;
    case RvInterfaceBankTask::ROW_NEVER_RENTED:
        return RvInterfaceBankTask::UNRENTED_COLOR;
    default:
        return 0;
    }
}

// The end time is compared with GetTaskTime, so both must be on the same clock. A length of -1 or
// 0 means no running rental whatever the end time holds, and a rental that ends exactly at fNow
// has ended.
bool ShowRentalRuns(const StorageBoxInfo& kInfo, float fNow)
{
    return kInfo.m_seconds != -1 && kInfo.m_seconds != 0 && kInfo.m_endTime > fNow;
}

KvUI_WindowCtrl* ShowWindow(int32_t iHandle)
{
    return iHandle ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Views

void RvInterfaceBankTask::BuildBagViews(StorageSlotView (&akViews)[SLOTS], const RvUnitStatus& kStatus) const
{
    // akViews must arrive default-constructed: slots without an item are not written here, and
    // their itemId of 0 is what marks them as empty later.
    const int32_t iBagCount = BagCount();
    for (const auto& kEntry : kStatus.m_items) {
        // A key outside 0-49 would index past the view array.
        if (kEntry.first < 0 || kEntry.first >= SLOTS)
            continue;
        const RvItemRecord& kItem = kEntry.second;
        StorageSlotView& kView = akViews[kEntry.first];
        kView.itemId = static_cast<int32_t>(kItem.m_itemId);
        // The 64-bit object id is kept as two 32-bit halves: 0x0000000200000005 becomes low 5 and
        // high 2. Together with the item id they reveal that a slot now holds a different item of
        // the same kind.
        kView.uniqueIdLow = static_cast<int32_t>(static_cast<uint64_t>(kItem.m_objectId) & 0xFFFFFFFFu);
        kView.uniqueIdHigh = static_cast<int32_t>(static_cast<uint64_t>(kItem.m_objectId) >> 32);
        kView.count = kItem.m_count;
        kView.selected = 0;
        // An item without a data record keeps these permissive values, apart from the split check
        // below; with a record, its flag word decides discardable and storable.
        kView.storable = kView.discardable = kView.splittable = kView.showsCount = 1;
        kView.equipped = 0;
        // A split needs a free slot for the new stack and at least two items to share out, so a
        // bag with 50 used slots or a count of 1 rules it out.
        if (iBagCount >= SLOTS || kItem.m_count < 2)
            kView.splittable = 0;
        if (const RvItemDataRecord* pkData = kItem.m_itemData) {
            // An item that cannot stack would always read 1, so UpdateIcon sends -1 in place of
            // its count.
            if (RvRecordValue<uint16_t>(*pkData, RvItemField::MAX_STACK) == 1)
                kView.showsCount = 0;
            const uint32_t uiFlags = RvRecordValue<uint32_t>(*pkData, RvItemField::FLAG_WORD);
            kView.discardable = (uiFlags & RvItemField::FLAG_DISCARDABLE) ? 1 : 0;
            kView.storable = (uiFlags & RvItemField::FLAG_STORABLE) ? 1 : 0;
            // The equipped mark needs category 0 as well as the item's own flag; a flag set on an
            // item of another category is not shown.
            if (RvRecordValue<uint8_t>(*pkData, RvItemField::CATEGORY) == 0 && kItem.m_equipped) {
                kView.equipped = 1;
                if (RvRecordValue<uint8_t>(*pkData, RvItemField::SUB_KIND) == SHOW_SUB_KIND_WORN)
                    kView.splittable = 0;
            }
        }
    }
}

void RvInterfaceBankTask::BuildBoxViews(StorageSlotView (&akViews)[SLOTS],
                                        const std::map<int32_t, RvItemRecord>& kBox) const
{
    // As with the bag, akViews must start default-constructed. The flags stay fixed because a
    // stored item shows neither the equipped mark nor the overlay for items that cannot be stored,
    // and splitting and discarding are offered from the bag window.
    for (const auto& kEntry : kBox) {
        if (kEntry.first < 0 || kEntry.first >= SLOTS)
            continue;
        const RvItemRecord& kItem = kEntry.second;
        StorageSlotView& kView = akViews[kEntry.first];
        kView.itemId = static_cast<int32_t>(kItem.m_itemId);
        kView.uniqueIdLow = static_cast<int32_t>(static_cast<uint64_t>(kItem.m_objectId) & 0xFFFFFFFFu);
        kView.uniqueIdHigh = static_cast<int32_t>(static_cast<uint64_t>(kItem.m_objectId) >> 32);
        kView.count = kItem.m_count;
        kView.selected = kView.equipped = 0;
        kView.storable = kView.discardable = kView.splittable = kView.showsCount = 1;
        if (kItem.m_itemData && RvRecordValue<uint16_t>(*kItem.m_itemData, RvItemField::MAX_STACK) == 1)
            kView.showsCount = 0;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Posting to the windows

void RvInterfaceBankTask::PostHeaderText(int32_t iHandle, int32_t iText, const char* pcText)
{
    KvUI_BitmapFontEventData* pkData = new KvUI_BitmapFontEventData();
    // The text is converted before this returns, so callers may pass a pointer into a temporary
    // string, as the header refreshes do with ShowFill.
    pkData->SetText(ShowAscii16(pcText));
    KvUI_GFCManager::PostEventMessage(
        new KvUI_ControlEvent(SHOW_EVENT_BITMAP_FONT, GCD(iHandle, SHOW_KIND_TEXT, iText), pkData), true);
}

void RvInterfaceBankTask::PostButtonEnabled(int32_t iHandle, int32_t iButton, bool bEnabled)
{
    const GCD kButton(iHandle, SHOW_KIND_BUTTON, 0, iButton);
    // The bag's storage row has no store button: its state is kept, nothing is posted for it.
    if (!KvUI_GFCManager::GetControlByGCD(kButton))
        return;
    KvUI_CtrlStateData* pkData = new KvUI_CtrlStateData();
    pkData->SetEnabled(bEnabled);
    KvUI_GFCManager::PostEventMessage(new KvUI_ControlEvent(KvUI_CtrlStateEvent::TYPE, kButton, pkData), true);
}

// A missing button is skipped without a retry: RefreshListButtons stores the new caption before it
// calls this, so the next attempt comes with the next change. The text is limited to 64 by the
// conversion.
void RvInterfaceBankTask::PostButtonCaption(int32_t iHandle, int32_t iButton, int32_t iMessageId)
{
    const GCD kButton(iHandle, SHOW_KIND_BUTTON, 0, iButton);
    if (!KvUI_GFCManager::GetControlByGCD(kButton))
        return;
    KvUI_ButtonEventData* pkData = new KvUI_ButtonEventData();
    pkData->SetCaption(KvUI_Utf8ToBoundedText(GetMessage(iMessageId), 64).GetBuffer());
    KvUI_GFCManager::PostEventMessage(new KvUI_ControlEvent(SHOW_EVENT_BUTTON, kButton, pkData), true);
}

void RvInterfaceBankTask::SetIconImage(KvUI_IconEventData& kData, int32_t iItemId)
{
    const RvGameInfoTask* pkInfo = ShowGameInfo();
    const RvCItemDataRecord* pkClient = pkInfo ? pkInfo->GetCItemData(iItemId) : nullptr;
    // An item unknown to the client data gets the MISSING_ICON picture, while a known item whose
    // icon number is 0 gets no picture at all.
    const int32_t iIcon = pkClient ? pkClient->Get<uint16_t>(RvTextField::CITEM_ICON) : MISSING_ICON;
    if (iIcon == 0)
        return;
    GBitmap* pkImage = KvUI_GFCManager::GetImageFromPaletteById(iIcon);
    kData.SetImage(pkImage);
    // Gives back the reference obtained from the palette lookup; the lookup may have found
    // nothing, hence the check.
    if (pkImage)
        pkImage->Release();
}

void RvInterfaceBankTask::SetIconHelp(KvUI_IconEventData& kData, const RvItemRecord* pkItem)
{
    std::string kHelp;
    // Without a record, or when no description can be built, the icon is still sent, just without
    // balloon help.
    if (!pkItem || !RvCoomon::BuildOwnedItemDescription(kHelp, *pkItem, -1, -1, true))
        return;
    const GString kWide = KvUI_Utf8ToBoundedText(kHelp.c_str(), KvUI_IconEventData::BALLOON_UNITS);
    if (GFormattedString* pkBalloon = CreateGTMLText(kWide.GetBuffer())) {
        kData.SetBalloonHelp(pkBalloon);
        pkBalloon->Release();
    }
}

void RvInterfaceBankTask::SetIconMarks(KvUI_IconEventData& kData, const StorageSlotView& kView)
{
    // Box views always have storable 1 and equipped 0, so both marks can appear on bag icons only.
    // The empty text is sent on purpose: it replaces an "E" left from an item that was equipped
    // before.
    kData.SetOverlayType(kView.storable ? 0 : 1);
    kData.SetText(kView.equipped ? u"E" : u"");
}

void RvInterfaceBankTask::UpdateIcon(int32_t iHandle, int32_t iSlot, const StorageSlotView& kView,
                                     const RvItemRecord* pkItem)
{
    // Each event describes the whole slot, not just the field that changed. pkItem is used for the
    // balloon help alone; whether the slot counts as empty is decided by the view's itemId.
    KvUI_IconEventData* pkData = new KvUI_IconEventData();
    if (kView.itemId != 0) {
        SetIconImage(*pkData, kView.itemId);
        SetIconHelp(*pkData, pkItem);
        pkData->SetDragEnable(1);
        pkData->SetClickEnable(1);
        pkData->SetSelectable(1);
        pkData->SetSelected(kView.selected);
        pkData->SetNumber(kView.showsCount ? kView.count : -1);
        SetIconMarks(*pkData, kView);
    } else {
        RvItemSlots::SetEmptySlotIcon(*pkData, false, true);
    }
    KvUI_GFCManager::PostEventMessage(
        new KvUI_ControlEvent(SHOW_EVENT_ICON, GCD(iHandle, SHOW_KIND_CELL, 0, iSlot), pkData), true);
}

// ---------------------------------------------------------------------------------------------------------------
// The bag and the boxes

void RvInterfaceBankTask::RefreshBagHeader(const RvUnitStatus& kStatus)
{
    // The position in this array is also the number of the header text: 0 the fill, 1 the total of
    // item 799, 2 the total of item 800. apiShown must keep the same order, although the members
    // are declared with B before A.
    const int32_t aiValues[3] = {BagCount(), kStatus.m_itemCount799, kStatus.m_itemCount800};
    int32_t* apiShown[3] = {&bagShownCount, &bagShownTotalA, &bagShownTotalB};
    for (int i = 0; i < 3; ++i) {
        // The shown values start at -1, so even a zero is posted the first time.
        if (aiValues[i] == *apiShown[i])
            continue;
        *apiShown[i] = aiValues[i];
        PostHeaderText(bagHandle, i, i == 0 ? ShowFill(aiValues[i]).c_str() : FormatNumberWithCommas(aiValues[i]));
    }
}

void RvInterfaceBankTask::RefreshBagButtons()
{
    // Button 3 is judged by the first box alone: it needs a selected bag item and fewer than 50
    // entries in box 0, whatever the other boxes hold.
    const std::map<int32_t, RvItemRecord>* pkBox = MapOf(0);
    const bool bSelected = bagSelected >= 0 && bagSelected < SLOTS;
    // Buttons 1 and 2 take their state from bagViews, so this has to run after RefreshBagWindow
    // has copied the new views. Otherwise they would follow the item that was in the slot a tick
    // earlier.
    const uint8_t aucNow[4] = {0, static_cast<uint8_t>(bSelected ? bagViews[bagSelected].splittable : 0),
                               static_cast<uint8_t>(bSelected ? bagViews[bagSelected].discardable : 0),
                               static_cast<uint8_t>(bSelected && pkBox && pkBox->size() < SLOTS ? 1 : 0)};
    for (int i = 1; i < 4; ++i) {
        if (bagButtonEnabled[i] == aucNow[i])
            continue;
        // Stored even if PostButtonEnabled finds no such button, which keeps a missing button from
        // being tried again each tick.
        bagButtonEnabled[i] = aucNow[i];
        PostButtonEnabled(bagHandle, i, aucNow[i] != 0);
    }
}

void RvInterfaceBankTask::RefreshBagWindow()
{
    // The handle is looked up on each call, since a window that was closed and opened again need
    // not have the same one.
    bagHandle = HandleOf(BAG);
    const KvUI_WindowCtrl* pkWindow = ShowWindow(bagHandle);
    const RvUnitStatus* pkStatus = PlayerStatus();
    // While the window is not in its normal state the stored views stay as they are, so changes
    // made meanwhile show up as differences at the next refresh that gets through.
    if (!pkWindow || pkWindow->GetState() != KvUI_WindowCtrl::STATE_NORMAL || !pkStatus)
        return;
    RefreshBagHeader(*pkStatus);
    StorageSlotView akViews[SLOTS];
    BuildBagViews(akViews, *pkStatus);
    // The selection belongs to a slot, not to an item: it stays when another item takes the slot
    // and drops to -1 once the slot is empty. This must come before the comparison, as selected is
    // one of the compared fields.
    if (bagSelected >= 0 && bagSelected < SLOTS && akViews[bagSelected].itemId != 0)
        akViews[bagSelected].selected = 1;
    else
        bagSelected = -1;
    for (int i = 0; i < SLOTS; ++i)
        if (ShowDiffers(akViews[i], bagViews[i], true)) {
            // Stored together with sending, so an unchanged slot costs one comparison and no event
            // in the next tick.
            bagViews[i] = akViews[i];
            const auto kItem = pkStatus->m_items.find(i);
            UpdateIcon(bagHandle, i, akViews[i], kItem != pkStatus->m_items.end() ? &kItem->second : nullptr);
        }
    RefreshBagButtons();
}

void RvInterfaceBankTask::RefreshBoxHeader(int iBox)
{
    const std::map<int32_t, RvItemRecord>* pkBox = MapOf(iBox);
    if (!pkBox)
        return;
    BoxWindow& kBox = boxes[iBox];
    // The fill comes from the live map, but the two totals are summed from boxViews. With stacks
    // of 30 and 12 of ITEM_A and none of ITEM_B the values are 2, 42 and 0.
    int32_t aiValues[3] = {static_cast<int32_t>(pkBox->size()), 0, 0};
    for (const StorageSlotView& kView : boxViews[iBox]) {
        if (kView.itemId == ITEM_A)
            aiValues[1] += kView.count;
        else if (kView.itemId == ITEM_B)
            aiValues[2] += kView.count;
    }
    int32_t* apiShown[3] = {&kBox.shownCount, &kBox.shownTotalA, &kBox.shownTotalB};
    for (int i = 0; i < 3; ++i) {
        if (aiValues[i] == *apiShown[i])
            continue;
        *apiShown[i] = aiValues[i];
        PostHeaderText(kBox.handle, i, i == 0 ? ShowFill(aiValues[i]).c_str() : FormatNumberWithCommas(aiValues[i]));
    }
}

void RvInterfaceBankTask::RefreshBoxButton(int iBox)
{
    BoxWindow& kBox = boxes[iBox];
    // Taking out needs a selected box slot and a free bag slot. RefreshBoxWindow has already reset
    // a selection on an empty slot to -1 by the time this runs.
    const uint8_t ucTakeOut = kBox.selected >= 0 && BagCount() < SLOTS ? 1 : 0;
    if (ucTakeOut == kBox.takeOutEnabled)
        return;
    kBox.takeOutEnabled = ucTakeOut;
    PostButtonEnabled(kBox.handle, 0, ucTakeOut != 0);
}

void RvInterfaceBankTask::RefreshBoxWindow(int iBox)
{
    if (iBox < 0 || iBox >= BOXES)
        return;
    BoxWindow& kBox = boxes[iBox];
    kBox.handle = HandleOf(iBox);
    const KvUI_WindowCtrl* pkWindow = ShowWindow(kBox.handle);
    const std::map<int32_t, RvItemRecord>* pkMap = MapOf(iBox);
    if (!pkWindow || pkWindow->GetState() != KvUI_WindowCtrl::STATE_NORMAL || !pkMap)
        return;
    // At this point boxViews still holds the previous views, so this call brings the fill up to
    // date and the totals follow in the second call below.
    RefreshBoxHeader(iBox);
    StorageSlotView akViews[SLOTS];
    BuildBoxViews(akViews, *pkMap);
    if (kBox.selected >= 0 && kBox.selected < SLOTS && akViews[kBox.selected].itemId != 0)
        akViews[kBox.selected].selected = 1;
    else
        kBox.selected = -1;
    RefreshBoxButton(iBox);
    for (int i = 0; i < SLOTS; ++i)
        if (ShowDiffers(akViews[i], boxViews[iBox][i], false)) {
            boxViews[iBox][i] = akViews[i];
            const auto kItem = pkMap->find(i);
            UpdateIcon(kBox.handle, i, akViews[i], kItem != pkMap->end() ? &kItem->second : nullptr);
        }
    // Run again now that boxViews matches the map, so that the totals include this tick's changes;
    // values that did not change are not posted twice.
    RefreshBoxHeader(iBox);
}

bool RvInterfaceBankTask::IsBagIconSelected(int32_t iSlot) const
{
    if (iSlot < 0 || iSlot >= SLOTS)
        return false;
    // Asks the icon control itself instead of bagViews, so a click the window has handled but the
    // task has not yet taken over is seen. It relies on bagHandle as last set by RefreshBagWindow.
    const KvUI_IconCtrl* pkIcon =
        KvUI_Cast<KvUI_IconCtrl>(KvUI_GFCManager::GetControlByGCD(GCD(bagHandle, SHOW_KIND_CELL, 0, iSlot)));
    return pkIcon && pkIcon->Selectable().IsSelected();
}

// Deselects all 50 icons and clears the stored flags to match. bagSelected is left alone: if it
// still points at an occupied slot, the next RefreshBagWindow finds a difference and selects that
// icon again, so a caller that wants the selection gone must reset it too.
void RvInterfaceBankTask::ClearBagSelection()
{
    for (int i = 0; i < SLOTS; ++i) {
        bagViews[i].selected = 0;
        KvUI_IconEventData* pkData = new KvUI_IconEventData();
        pkData->SetSelected(0);
        KvUI_GFCManager::PostEventMessage(
            new KvUI_ControlEvent(SHOW_EVENT_ICON, GCD(bagHandle, SHOW_KIND_CELL, 0, i), pkData), true);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The box list

void RvInterfaceBankTask::RefreshListWindow()
{
    listHandle = HandleOf(LIST);
    RvUI_Window_ItemWarehouseList* pkWindow =
        KvUI_Cast<RvUI_Window_ItemWarehouseList>(KvUI_GFCManager::GetCtrl(listHandle));
    const RvPlayerData* pkData = PlayerData();
    if (!pkWindow || !pkWindow->GetTable() || !pkData)
        return;
    const float fNow = GetTaskTime();
    int32_t iTotalA = 0;
    int32_t iTotalB = 0;
    for (int iRow = 0; iRow < BOXES; ++iRow) {
        const StorageBoxInfo& kInfo = pkData->m_bankTimes[iRow];
        // The list works from the per-box summary in m_bankTimes, not from the item maps: m_valueA
        // is the fill, m_valueB and m_valueC go into the two totals.
        iTotalA += kInfo.m_valueB;
        iTotalB += kInfo.m_valueC;
        auto* pkState = KvUI_Cast<KvUI_LabelCtrl>(pkWindow->GetControlByGCD(GCD(listHandle, 5, 0, iRow, -1, 2)));
        auto* pkCount = KvUI_Cast<KvUI_BitmapFontCtrl>(pkWindow->GetControlByGCD(GCD(listHandle, 5, 0, iRow, -1, 3)));
        // The first box is not rented: it has no state text, and its row state keeps the
        // ROW_RENTED it was initialized with.
        if (iRow > 0) {
            std::string kState;
            if (kInfo.m_seconds == -1) {
                kState = GetMessage(SHOW_TEXT_NEVER_RENTED);
                rowStates[iRow] = ROW_NEVER_RENTED;
            } else if (ShowRentalRuns(kInfo, fNow)) {
                // A started day counts as a full one: 90000 seconds left give 1 + 1 = 2 days, and
                // the last hour still shows 1 instead of 0. Exactly 86400 seconds give 2.
                int32_t iDays = static_cast<int32_t>((kInfo.m_endTime - fNow) / SHOW_SECONDS_A_DAY) + 1;
                if (iDays > SHOW_MAX_DAYS)
                    iDays = SHOW_MAX_DAYS;
                // The client's format is data: it takes the number of days and nothing else.
                kState = RvCoomon::FormatDataText(GetMessage(SHOW_TEXT_DAYS_LEFT), {iDays}, 255);
                rowStates[iRow] = ROW_RENTED;
            } else {
                kState = GetMessage(SHOW_TEXT_EXPIRED);
                rowStates[iRow] = ROW_EXPIRED;
            }
            if (pkState)
                pkState->SetText(GString::FromUtf8(kState.c_str()).GetBuffer());
        }
        // Must follow the state update above, because the colour of a closed box is taken from
        // rowStates.
        SetRowLook(iRow, IsBoxWindowOpen(iRow));
        if (pkCount) {
            char acCount[24];
            std::snprintf(acCount, sizeof(acCount), "%d/50", kInfo.m_valueA);
            pkCount->SetText(ShowAscii16(acCount).c_str());
        }
    }
    for (int i = 0; i < 2; ++i) {
        KvUI_BitmapFontCtrl* pkTotal = i == 0 ? pkWindow->GetFirstTotalLabel() : pkWindow->GetSecondTotalLabel();
        if (!pkTotal)
            continue;
        pkTotal->SetText(ShowAscii16(FormatNumberWithCommas(i == 0 ? iTotalA : iTotalB)).c_str());
        // The two total getters hand out a reference that has to be given back, unlike the
        // controls looked up by GCD above.
        pkTotal->Release();
    }
    // Also holds back the rent caption in RefreshListButtons, which waits until this time has
    // passed.
    nextListRefresh = fNow + 1.0f;
}

void RvInterfaceBankTask::SetRowLook(int iRow, bool bOpen)
{
    if (iRow < 0 || iRow >= BOXES)
        return;
    RvUI_Window_ItemWarehouseList* pkWindow =
        KvUI_Cast<RvUI_Window_ItemWarehouseList>(KvUI_GFCManager::GetCtrl(HandleOf(LIST)));
    RvUI_ItemWarehouseListCellCtrl* pkRow = pkWindow ? pkWindow->GetRow(iRow) : nullptr;
    // An open box is coloured as open whatever its rental state.
    const uint32_t uiColor = bOpen ? OPEN_COLOR : ShowRowColor(rowStates[iRow]);
    if (!pkRow || uiColor == 0)
        return;
    pkRow->GetNameLabel()->SetTextColor(uiColor);
    pkRow->GetCountText()->SetColor(uiColor);
    if (iRow > 0)
        pkRow->GetStateLabel()->SetTextColor(uiColor);
}

void RvInterfaceBankTask::RefreshListButtons(int32_t iRow)
{
    listHandle = HandleOf(LIST);
    if (!ShowWindow(listHandle))
        return;
    const bool bRow = iRow >= 0 && iRow < BOXES;
    // Button 0 works for any valid row, button 1 for rows 1-4 because the first box is not rented.
    // A row of -1 turns both off.
    const uint8_t aucNow[2] = {static_cast<uint8_t>(bRow ? 1 : 0), static_cast<uint8_t>(bRow && iRow > 0 ? 1 : 0)};
    for (int i = 0; i < 2; ++i) {
        if (listButtonEnabled[i] == aucNow[i])
            continue;
        listButtonEnabled[i] = aucNow[i];
        PostButtonEnabled(listHandle, i, aucNow[i] != 0);
    }
    const uint8_t ucOpen = bRow && IsBoxWindowOpen(iRow) ? 1 : 0;
    if (ucOpen != listButtonOpenCaption) {
        listButtonOpenCaption = ucOpen;
        PostButtonCaption(listHandle, 0, ucOpen ? SHOW_TEXT_CLOSE : SHOW_TEXT_OPEN);
    }
    const RvPlayerData* pkData = PlayerData();
    // A list refresh within the last second skips this block, so a new row's rent caption can come
    // later than its open or close caption. listButtonRentCaption starts at 0, which is neither
    // message id, so the first pass posts.
    if (bRow && pkData && GetTaskTime() > nextListRefresh) {
        const int32_t iCaption =
            ShowRentalRuns(pkData->m_bankTimes[iRow], GetTaskTime()) ? SHOW_TEXT_EXTEND : SHOW_TEXT_RENT;
        if (iCaption != listButtonRentCaption) {
            listButtonRentCaption = iCaption;
            PostButtonCaption(listHandle, 1, iCaption);
        }
    }
}

void RvInterfaceBankTask::SetBoxButtonCaption(int iRow)
{
    const RvPlayerData* pkData = PlayerData();
    if (iRow < 0 || iRow >= BOXES || !pkData || !ShowWindow(HandleOf(iRow)))
        return;
    const int32_t iSeconds = pkData->m_bankTimes[iRow].m_seconds;
    PostButtonCaption(HandleOf(iRow), 0, iSeconds != -1 && iSeconds != 0 ? SHOW_TEXT_RENT : SHOW_TEXT_EXTEND);
}
