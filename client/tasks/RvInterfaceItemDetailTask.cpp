/*
 * Shows one item in a window and tracks it by unit, key and mode. Show looks the item up afresh in
 * the source its mode names, has RvItemDetailText fill a view and hands that to the window; the
 * new unit, key and mode are adopted only when this succeeds. Messages mostly set a refresh flag,
 * and the next Update runs Show again for the item remembered. When the item cannot be found or
 * shown, EndSelf asks the process manager to end the task, and the destructor closes the window.
 */
#include "client/tasks/RvInterfaceItemDetailTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/tasks/RvItemDetailText.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ItemDetail.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTradeOfferAccess.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvBazaarMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvUnitData.h"

#include <memory>

RV_INTERFACE_TASK(RvInterfaceItemDetailTask);

namespace {
constexpr uint32_t DETAIL_END_PROCESS = RV_TMES_END_PROCESS;
// Indexed by equipment position, giving the appearance slot: position 0 is slot 13, position 5 is
// slot 0. Each slot from 0 to 14 occurs once, so two positions never share a slot.
constexpr int32_t DETAIL_EQUIPMENT_SLOTS[15] = {13, 14, 8, 9, 12, 0, 1, 3, 2, 11, 4, 7, 5, 6, 10};

RvPlayerInfo* DetailPlayerInfo()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<RvPlayerInfo*>(pkManager->FindTask(RvPlayerInfo::TYPE_ID)) : nullptr;
}

// The held-item record of an offered trade entry, its table records looked up; false without the tables.
bool DetailTradeRecord(const TradeItemEntry& kEntry, int32_t iKey, RvItemRecord& kItem)
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    const RvGameInfoTask* pkInfo =
        pkManager ? dynamic_cast<const RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
    // Without the tables the function leaves before kItem is touched.
    if (!pkInfo)
        return false;
    kItem.m_slot = iKey;
    // The two structures name their ids differently: the entry's m_itemType is the record's item
    // id, and the entry's m_itemId is the serial that goes to m_objectId. Swapping them would
    // break both the table lookups and the tracking by serial.
    kItem.m_itemId = kEntry.m_itemType;
    kItem.m_objectId = kEntry.m_itemId;
    kItem.m_count = kEntry.m_count;
    kItem.m_durability = kEntry.m_durability;
    kItem.m_valueA = static_cast<int8_t>(kEntry.m_attribute);
    kItem.m_amount = kEntry.m_value;
    const int32_t iItemId = static_cast<int32_t>(kEntry.m_itemType);
    kItem.m_itemData = pkInfo->GetItemData(iItemId);
    kItem.m_clientItemData = pkInfo->GetCItemData(iItemId);
    for (int i = 0; i < 2; ++i) {
        kItem.m_enchantIds[i] = kEntry.m_enchantIds[i];
        // The id is copied as it is, but an id of 0 or less gets a null record instead of a
        // lookup.
        kItem.m_enchantData[i] = kEntry.m_enchantIds[i] > 0 ? pkInfo->GetEnchantData(kEntry.m_enchantIds[i]) : nullptr;
    }
    for (int i = 0; i < 5; ++i) {
        const uint8_t ucId = kEntry.m_extraAttributes[i];
        // Both 0 and 255 stand for an empty attribute. The raw byte is still stored; only the two
        // record pointers stay null.
        const bool bPresent = ucId != 0 && ucId != 255;
        kItem.m_modifiers[i] = ucId;
        kItem.m_modifierData[i] = bPresent ? pkInfo->GetModifiedEffectData(ucId) : nullptr;
        kItem.m_clientModifierData[i] = bPresent ? pkInfo->GetCModifiedEffectData(ucId) : nullptr;
    }
    // Only the two item records decide the result. An enchant or modifier whose record is not
    // found does not reject the entry.
    return kItem.m_itemData && kItem.m_clientItemData;
}

} // namespace

// Stores the request without looking anything up; the item is first searched for in Initialize.
RvInterfaceItemDetailTask::RvInterfaceItemDetailTask(int32_t iUnitId, int32_t iKey, int32_t iMode)
    : shownUnit(iUnitId), shownKey(iKey), mode(iMode)
{
    SetTypeId(TYPE_ID);
    SetName("InterfaceItemDetail");
}

// A message of another type leaves all three values at -1. Show knows no mode -1, so Initialize
// then ends the task.
RvInterfaceItemDetailTask::RvInterfaceItemDetailTask(const RvTaskMessage* pkRequest)
    : RvInterfaceItemDetailTask(-1, -1, -1)
{
    if (const RvProcRequestMessage* pkProc = dynamic_cast<const RvProcRequestMessage*>(pkRequest)) {
        shownUnit = pkProc->GetParam2();
        shownKey = pkProc->GetValue(0);
        mode = pkProc->GetValue(1);
    }
}

// EndSelf does not touch the window, so it stays up until the task is destroyed and is closed
// here.
RvInterfaceItemDetailTask::~RvInterfaceItemDetailTask()
{
    if (windowHandle) {
        if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(windowHandle))
            pkWindow->Close(nullptr);
        windowHandle = 0;
    }
}

// Position 5 gives slot 0 and position 14 gives slot 10; 15 or -1 gives -1, which callers must
// test before using the result as a slot or a shift count.
int32_t RvInterfaceItemDetailTask::MapEquipmentPosition(int32_t iPosition)
{
    return iPosition >= 0 && iPosition < 15 ? DETAIL_EQUIPMENT_SLOTS[iPosition] : -1;
}

void RvInterfaceItemDetailTask::GetShownItem(int32_t& iUnitId, int32_t& iKey, int32_t& iMode) const
{
    iUnitId = shownUnit;
    iKey = shownKey;
    iMode = mode;
}

// Several messages can ask for the end before the task is gone. The flag is never cleared, so the
// end request is posted once.
void RvInterfaceItemDetailTask::EndSelf()
{
    if (ending)
        return;
    ending = true;
    PostToTaskType(new RvTaskMessage(DETAIL_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Takes over a window that already exists and creates one otherwise. The result is true even when
// nothing can be shown, because the task then ends through the message EndSelf posts.
bool RvInterfaceItemDetailTask::Initialize()
{
    windowHandle = 0;
    refresh = false;
    shownItemId = -1;
    shownSerial = -1;
    windowHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (!windowHandle)
        windowHandle = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    // A handle without a control behind it is dropped, so the destructor has nothing to close.
    if (!KvUI_GFCManager::GetCtrl(windowHandle))
        windowHandle = 0;
    // The window is restored after its contents are set, so it does not come up with the contents
    // of an earlier item.
    if (Show(shownUnit, shownKey, mode)) {
        if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(windowHandle))
            pkWindow->OnRestore(nullptr, nullptr);
    } else {
        EndSelf();
    }
    return true;
}

// Last step of the three Build methods. pkView must point to an ItemDetailView, since the cast
// cannot check it. When the text could not be built, or the window is missing, the window keeps
// what it showed before.
bool RvInterfaceItemDetailTask::ShowView(bool bBuilt, const void* pkView, bool bSimple)
{
    RvUI_Window_ItemDetail* pkWindow = KvUI_Cast<RvUI_Window_ItemDetail>(KvUI_GFCManager::GetCtrl(windowHandle));
    if (!bBuilt || !pkWindow)
        return false;
    pkWindow->SetContents(*static_cast<const ItemDetailView*>(pkView), bSimple);
    return true;
}

// The slot can change while the serial stays with the item, so FollowItem searches by serial first
// and uses the item id only to find a substitute.
void RvInterfaceItemDetailTask::Remember(const RvItemRecord& kItem)
{
    shownKey = kItem.m_slot;
    shownItemId = static_cast<int32_t>(kItem.m_itemId);
    shownSerial = kItem.m_objectId;
}

bool RvInterfaceItemDetailTask::BuildItemDetail(const RvItemRecord* pkItem)
{
    std::unique_ptr<ItemDetailView> spView(new ItemDetailView());
    bool bSimple = false;
    const bool bBuilt = RvItemDetailText::FillItemDetail(pkItem, *spView, bSimple);
    if (!ShowView(bBuilt, spView.get(), bSimple))
        return false;
    // Remembered only after the window has taken the view, so a failed build leaves the identity
    // of the item still on display.
    Remember(*pkItem);
    return true;
}

// Does not call Remember, because a worn item comes as a display entry and not as an item record;
// Show sets the item id itself.
bool RvInterfaceItemDetailTask::BuildEquipmentDetail(const RvEquipmentDisplay* pkEquipment)
{
    std::unique_ptr<ItemDetailView> spView(new ItemDetailView());
    bool bSimple = false;
    const bool bBuilt = RvItemDetailText::FillEquipmentDetail(pkEquipment, *spView, bSimple);
    return ShowView(bBuilt, spView.get(), bSimple);
}

// Works like BuildItemDetail but with the listing text, which Show picks for bazaar entries in
// state 2.
bool RvInterfaceItemDetailTask::BuildListingDetail(const RvItemRecord* pkItem)
{
    std::unique_ptr<ItemDetailView> spView(new ItemDetailView());
    bool bSimple = false;
    const bool bBuilt = RvItemDetailText::FillListingDetail(pkItem, *spView, bSimple);
    if (!ShowView(bBuilt, spView.get(), bSimple))
        return false;
    Remember(*pkItem);
    return true;
}

// Each case returns false as soon as its source lacks the item, which leaves unit, key and mode as
// they were. Callers take false as the signal to end the task.
bool RvInterfaceItemDetailTask::Show(int32_t iUnitId, int32_t iKey, int32_t iMode)
{
    RvUnitInfo* pkUnits = RvUnitInfo::Find();
    bool bShown = false;
    switch (iMode) {
    case MODE_OWN_ITEM: {
        // Bag contents are shown for the own unit only; any other unit id is refused.
        const RvUnitStatus* pkStatus =
            pkUnits && iUnitId == pkUnits->GetOwnPlayerId() ? pkUnits->GetUnitStatus(iUnitId) : nullptr;
        if (!pkStatus)
            return false;
        const auto kAt = pkStatus->m_items.find(iKey);
        if (kAt == pkStatus->m_items.end())
            return false;
        // The record is copied so that its slot can be set to the map key. Remember then stores
        // the key under which the item was really found, and the next refresh finds it again.
        RvItemRecord kItem = kAt->second;
        kItem.m_slot = kAt->first;
        bShown = BuildItemDetail(&kItem);
        break;
    }
    case MODE_TRADE_ITEM: {
        RvPlayerInfo* pkPlayer = DetailPlayerInfo();
        const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
        RvTaskManager* pkManager = RvTaskManager::GetInstance();
        const RvTradeOfferAccess* pkTrade =
            pkManager ? dynamic_cast<const RvTradeOfferAccess*>(pkManager->FindTask(RvTradeOfferAccess::TYPE_ID))
                      : nullptr;
        // A trade item can be shown only while the trade is running. Unit -1 is refused up front,
        // so it cannot match a partner id that happens to be -1.
        if (!pkData || pkData->m_pendingRequestKind != RvTradeOfferAccess::TRADE_RUNNING || !pkTrade || iUnitId == -1)
            return false;
        int32_t iSide = RvTradeOfferAccess::SIDE_OWN;
        // The unit selects the side of the offer: the own id is the own side, the target of the
        // pending request is the partner, and anyone else is refused.
        if (iUnitId != pkPlayer->GetPlayerUnitId()) {
            if (iUnitId != pkData->m_pendingRequestTarget)
                return false;
            iSide = RvTradeOfferAccess::SIDE_PARTNER;
        }
        if (iKey < 0 || iKey >= RvTradeOfferAccess::OFFER_SLOTS)
            return false;
        const TradeItemEntry* pkEntry = pkTrade->GetOfferSlot(iSide, iKey);
        RvItemRecord kItem;
        // Item type 0 marks an empty offer slot.
        if (!pkEntry || pkEntry->m_itemType == 0 || !DetailTradeRecord(*pkEntry, iKey, kItem))
            return false;
        bShown = BuildItemDetail(&kItem);
        break;
    }
    case MODE_BAZAAR_ENTRY: {
        RvPlayerInfo* pkPlayer = DetailPlayerInfo();
        const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
        if (!pkData || iUnitId != pkPlayer->GetPlayerUnitId())
            return false;
        const auto kAt = pkData->m_bazaarStock.find(iKey);
        if (kAt == pkData->m_bazaarStock.end())
            return false;
        RvItemRecord kItem = kAt->second;
        kItem.m_slot = kAt->first;
        bShown = kItem.m_state == 2 ? BuildListingDetail(&kItem) : BuildItemDetail(&kItem);
        break;
    }
    case MODE_EQUIPPED_ITEM: {
        const RvUnitAppearance* pkLook = pkUnits ? pkUnits->GetUnitAppearance(iUnitId) : nullptr;
        // In this mode the key is an equipment position, not a slot, and has to be mapped before
        // the lookup.
        const int32_t iSlot = MapEquipmentPosition(iKey);
        if (!pkLook || iSlot < 0)
            return false;
        const auto kAt = pkLook->m_equipmentDisplay.find(iSlot);
        if (kAt == pkLook->m_equipmentDisplay.end() || !BuildEquipmentDetail(&kAt->second))
            return false;
        shownItemId = kAt->second.m_itemId;
        // A worn item is followed by unit and slot, so no serial is kept and the one from an
        // earlier item is cleared.
        shownSerial = -1;
        bShown = true;
        break;
    }
    default:
        return false;
    }
    if (!bShown)
        return false;
    // Reached only after a successful display, so a refused request never mixes its values with
    // those of the item on show.
    shownUnit = iUnitId;
    shownKey = iKey;
    mode = iMode;
    return true;
}

// Handlers only set the flag. Several changes between two updates thus cost one rebuild, and Show
// reads the current game data instead of the message. An item that has vanished by then ends the
// task.
bool RvInterfaceItemDetailTask::Update()
{
    if (refresh) {
        refresh = false;
        if (!Show(shownUnit, shownKey, mode))
            EndSelf();
    }
    return true;
}

// Looks for the shown item in a new item list of the own player. Failed results, other list kinds
// and other units are ignored.
void RvInterfaceItemDetailTask::FollowItem(const RvTaskMessage& kMessage)
{
    const RvTaskMessage263* pkList = dynamic_cast<const RvTaskMessage263*>(&kMessage);
    RvPlayerInfo* pkPlayer = DetailPlayerInfo();
    if (!pkList || pkList->m_result < 0 || pkList->m_listKind != 0 || !pkPlayer ||
        pkPlayer->GetPlayerUnitId() != shownUnit)
        return;
    // With update flag 0 the list is taken as the whole bag: the item is found by its serial in
    // whatever slot it is now, and if the serial is absent the item is gone.
    if (pkList->m_updateFlag == 0) {
        for (const auto& kEntry : pkList->m_items) {
            if (kEntry.second.m_objectId == shownSerial) {
                shownKey = kEntry.first;
                refresh = true;
                return;
            }
        }
        EndSelf();
        return;
    }
    const auto kAt = pkList->m_items.find(shownKey);
    // Otherwise the list holds only changed slots, so a missing shown slot means nothing happened
    // to the item.
    if (kAt == pkList->m_items.end())
        return;
    if (kAt->second.m_objectId == shownSerial) {
        refresh = true;
        return;
    }
    // The shown slot now holds something else. The item may have moved within the same update, so
    // its serial is searched for in the other changed slots.
    for (const auto& kEntry : pkList->m_items) {
        if (kEntry.second.m_objectId == shownSerial) {
            shownKey = kEntry.first;
            refresh = true;
            return;
        }
    }
    // With the serial gone too, the last listed entry with the same item id and a positive serial
    // takes its place. If item 20 with serial 100 vanished and the list visits serials 130 and 131
    // of item 20 in that order, the detail goes on with 131.
    const RvItemRecord* pkLast = nullptr;
    for (const auto& kEntry : pkList->m_items)
        if (static_cast<int32_t>(kEntry.second.m_itemId) == shownItemId && kEntry.second.m_objectId > 0)
            pkLast = &kEntry.second;
    if (pkLast) {
        // The record pointer does not give the map key, so the entry is found again by its
        // address.
        for (const auto& kEntry : pkList->m_items)
            if (&kEntry.second == pkLast)
                shownKey = kEntry.first;
        shownSerial = pkLast->m_objectId;
        refresh = true;
        return;
    }
    EndSelf();
}

// With serial 100 shown in slot 2, a change of (100, -1) or (200, 2) ends the detail, while (100,
// 2) and (200, 3) leave it open.
void RvInterfaceItemDetailTask::FollowTradeSlot(int64_t llSerial, int32_t iKey)
{
    // Another item in the shown slot, or the shown item taken out of the offer.
    if (llSerial == shownSerial ? iKey < 0 : iKey == shownKey)
        EndSelf();
}

bool RvInterfaceItemDetailTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case RV_PROC_REQUEST_CODE:
        if (const RvProcRequestMessage* pkProc = dynamic_cast<const RvProcRequestMessage*>(pkMessage)) {
            if (pkProc->GetInterfaceNumber() != INTERFACE_NUMBER)
                break;
            const int32_t iUnit = pkProc->GetParam2();
            const int32_t iKey = pkProc->GetValue(0);
            const int32_t iMode = pkProc->GetValue(1);
            // The comparison uses the current key, which FollowItem may have changed since the
            // item was opened. A request for another item that cannot be shown also ends the task,
            // even though the old item was still valid.
            if (iUnit == shownUnit && iKey == shownKey && iMode == mode)
                EndSelf();
            else if (!Show(iUnit, iKey, iMode))
                EndSelf();
        }
        break;
    case RvTaskMessage956::CODE:
        if (const RvTaskMessage956* pkIcon = dynamic_cast<const RvTaskMessage956*>(pkMessage))
            if (pkIcon->GetSourceWord(1) != 2 && pkIcon->GetSourceWord(4) == GCD::SUB_CLOSE)
                EndSelf();
        break;
    case RvTaskMessage263::CODE:
        if (mode == MODE_OWN_ITEM)
            FollowItem(*pkMessage);
        break;
    case RvTaskMessage388::CODE:
        if (const RvTaskMessage388* pkOwn = dynamic_cast<const RvTaskMessage388*>(pkMessage))
            if (mode == MODE_TRADE_ITEM)
                FollowTradeSlot(pkOwn->Get<1>(), pkOwn->Get<2>());
        break;
    case RvTaskMessage389::CODE:
        if (const RvTaskMessage389* pkPartner = dynamic_cast<const RvTaskMessage389*>(pkMessage))
            if (mode == MODE_TRADE_ITEM)
                FollowTradeSlot(pkPartner->m_item.m_objectId, pkPartner->m_item.m_slot);
        break;
    case RV_TMES_TRADE_ENDED:
        if (mode == MODE_TRADE_ITEM)
            EndSelf();
        break;
    case RV_TMES_EQUIPPED_DETAIL_CLOSE:
        if (mode == MODE_EQUIPPED_ITEM && pkMessage->GetParam1() == shownUnit)
            EndSelf();
        break;
    case RvTaskMessage290::CODE:
        if (const RvTaskMessage290* pkDetails = dynamic_cast<const RvTaskMessage290*>(pkMessage)) {
            // The mask has one bit per appearance slot: position 0 maps to slot 13 and is tested
            // with bit 13. The check for a negative slot must come before the shift.
            const int32_t iSlot = MapEquipmentPosition(shownKey);
            if (mode == MODE_EQUIPPED_ITEM && pkDetails->m_unitId == shownUnit && iSlot >= 0 &&
                (pkDetails->m_slotMask >> iSlot) & 1)
                refresh = true;
        }
        break;
    case RvTaskMessage291::CODE:
        // A change reported for the worn slot on display closes the detail instead of rebuilding
        // it.
        if (const RvTaskMessage291* pkChange = dynamic_cast<const RvTaskMessage291*>(pkMessage))
            if (mode == MODE_EQUIPPED_ITEM && pkChange->Get<0>() == shownUnit &&
                pkChange->Get<1>() == MapEquipmentPosition(shownKey))
                EndSelf();
        break;
    case RV_TMES_BAZAAR_ENTRY_REGISTERED:
    case RV_TMES_BAZAAR_ENTRY_WITHDRAWN:
    case RV_TMES_BAZAAR_PRICE_CHANGED:
    case RvTaskMessage464::CODE:
    case RV_TMES_BAZAAR_PROCEEDS_COLLECTED:
    case RvTaskMessage471::CODE:
        // None of these messages is checked for the entry it concerns. The refresh looks the key
        // up again, which picks up a new price or state and ends the task if the entry has left
        // the stock.
        if (mode == MODE_BAZAAR_ENTRY)
            refresh = true;
        break;
    default:
        break;
    }
    return true;
}
