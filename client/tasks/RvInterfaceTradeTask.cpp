/*
 * Runs the window side of a direct trade between two players: it opens the trade and inventory
 * windows, keeps both offers and the own bag as arrays, and redraws the windows from them. Clicks
 * and drops become one pending action that the next Update carries out, usually by posting a
 * request. The own offer array changes only when message 388 comes back, and the partner's only on
 * 389. Lock and confirm move the state from editing through locking, locked and confirming to
 * over. Update also cancels the trade when the player can no longer take part or stands too far
 * away.
 */
#include "client/tasks/RvInterfaceTradeTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvSkipNonvisualTask.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvItemRecord.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvUnitData.h"
#include "engine/system/NiLog.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

RV_INTERFACE_TASK(RvInterfaceTradeTask);

namespace {
constexpr uint32_t DIRECT_TRADE_END_PROCESS = RV_TMES_END_PROCESS;
constexpr int32_t DIRECT_TRADE_LOGOUT_REQUEST = 30;
constexpr int32_t DIRECT_TRADE_ITEM_DETAIL = 81;
constexpr int32_t DIRECT_TRADE_DETAIL_OWN = 0;
constexpr int32_t DIRECT_TRADE_DETAIL_OFFER = 1;
constexpr int32_t DIRECT_TRADE_DISTANCE_MESSAGE = 613;
constexpr uint8_t DIRECT_TRADE_CANNOT_ACT = 6;
// Counts of these two item ids are summed separately for the two totals shown in the windows; see
// DirectTradeTotals.
constexpr uint32_t DIRECT_TRADE_FIRST_TOTAL_ITEM = 799;
constexpr uint32_t DIRECT_TRADE_SECOND_TOTAL_ITEM = 800;
constexpr uint32_t DIRECT_TRADE_FLAG_TRADABLE = 0x1;
// Compared with the record's maximum stack: an item that stacks to 1 gets m_stackable 0, and the
// views then carry -1 instead of its count.
constexpr uint16_t DIRECT_TRADE_NOT_STACKABLE = 1;

// Codes 381 to 384 are posted by this task to all tasks, and RecvMsg has no case for them, so its
// own broadcasts are ignored. Codes 388 to 394 are the answers and the partner's steps; 852, 864
// and 865 carry button values in the first parameter.
enum DirectTradeCode : uint32_t
{
    DIRECT_TRADE_ITEM_LIST = 263,
    DIRECT_TRADE_PUT = 381,
    DIRECT_TRADE_LOCK = 382,
    DIRECT_TRADE_CONFIRM = 383,
    DIRECT_TRADE_CANCEL = 384,
    DIRECT_TRADE_OWN_CHANGED = 388,
    DIRECT_TRADE_PARTNER_CHANGED = 389,
    DIRECT_TRADE_LOCK_REPLY = 390,
    DIRECT_TRADE_PARTNER_LOCKED = 391,
    DIRECT_TRADE_CONFIRM_REPLY = 392,
    DIRECT_TRADE_PARTNER_CONFIRMED = 393,
    DIRECT_TRADE_CLOSED = 394,
    DIRECT_TRADE_INVENTORY_COMMAND = 852,
    DIRECT_TRADE_CLOSE_BUTTON = 864,
    DIRECT_TRADE_BUTTON = 865,
};

RvPlayerInfo* DirectTradePlayer()
{
    return RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
}

const RvGameInfoTask* DirectTradeGameInfo()
{
    return RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
}

// The text is taken by value because it is shortened before the copy. Cutting to stSize - 1 bytes
// leaves room for the terminator: a 32-byte buffer takes at most 31 bytes of text. stSize must be
// at least 1, or the subtraction wraps round.
void DirectTradeCopy(char* pcOut, size_t stSize, std::string kText)
{
    RvCoomon::CutUtf8ToBytes(kText, stSize - 1);
    std::memcpy(pcOut, kText.data(), kText.size());
    pcOut[kText.size()] = '\0';
}

// An offer slot holding nothing, as a partner's emptied slot is written.
void DirectTradeEmptyEntry(TradeItemEntry& kEntry, int64_t llItemId)
{
    // Type 0 is what marks a slot as empty throughout this task, so icon, description and value
    // may keep old contents; BuildSide and the totals do not read them for such a slot.
    kEntry.m_itemType = 0;
    kEntry.m_itemId = llItemId;
    kEntry.m_count = 0;
    kEntry.m_equipMark = 0;
    kEntry.m_tradable = 1;
    kEntry.m_stackable = 1;
    kEntry.m_link = -1;
    kEntry.m_highlighted = 0;
}

int32_t DirectTradeIcon(const RvCItemDataRecord* pkClient)
{
    // The stored icon is an unsigned 16-bit number, so -1 cannot collide with a real one and can
    // stand for "no icon".
    return pkClient ? pkClient->Get<uint16_t>(RvTextField::CITEM_ICON) : -1;
}

// Clicks on the window's frame buttons arrive as icon events too; OnIconEvent uses this to keep
// them from being taken for clicks on a slot.
bool DirectTradeFrameSub(int32_t iSub)
{
    return iSub == GCD::SUB_MINIMIZE || iSub == GCD::SUB_MAXIMIZE || iSub == GCD::SUB_CLOSE;
}

// Adds up stack counts, not slots: two stacks of item 799 with counts 30 and 12 give a first total
// of 42. Other item types add nothing, and an empty list gives 0 for both.
void DirectTradeTotals(const TradeItemEntry* pkEntries, int iCount, int32_t& iFirst, int32_t& iSecond)
{
    iFirst = 0;
    iSecond = 0;
    for (int i = 0; i < iCount; ++i) {
        if (pkEntries[i].m_itemType == DIRECT_TRADE_FIRST_TOTAL_ITEM)
            iFirst += pkEntries[i].m_count;
        else if (pkEntries[i].m_itemType == DIRECT_TRADE_SECOND_TOTAL_ITEM)
            iSecond += pkEntries[i].m_count;
    }
}

} // namespace

// The views are cleared with memset, here and again at each rebuild, so they must remain plain
// data; a member with a constructor, such as std::string, would be corrupted.
RvInterfaceTradeTask::RvInterfaceTradeTask()
    : ownView(new TradeSideView()), partnerView(new TradeSideView()), inventoryView(new InventoryListView())
{
    SetName("RvInterfaceTradeTask");
    SetTypeId(TYPE_ID);
    std::memset(ownView.get(), 0, sizeof(TradeSideView));
    std::memset(partnerView.get(), 0, sizeof(TradeSideView));
    std::memset(inventoryView.get(), 0, sizeof(InventoryListView));
    for (float& fTime : highlightTime)
        fTime = -1.0f;
}

RvInterfaceTradeTask::~RvInterfaceTradeTask()
{
    CloseWindows();
    // The interface mode is given back only if Initialize got as far as opening it; a start that
    // failed early leaves started unset and must not close a mode it never opened.
    if (started)
        if (RvSkipNonvisualTask* pkModes = RvFindTask<RvSkipNonvisualTask>(RvSkipNonvisualTask::TYPE_ID))
            pkModes->CloseWindowId(INTERFACE_MODE);
}

// Returns null for an unknown side, an index out of range or an empty slot. The pointer leads into
// the live array, so the next offer message can change what it points to; callers should not keep
// it.
const TradeItemEntry* RvInterfaceTradeTask::GetOfferSlot(int32_t iSide, int32_t iIndex) const
{
    if ((iSide != SIDE_OWN && iSide != SIDE_PARTNER) || iIndex < 0 || iIndex >= OFFER_SLOTS)
        return nullptr;
    const TradeItemEntry& kEntry = iSide == SIDE_OWN ? ownOffer[iIndex] : partnerOffer[iIndex];
    return kEntry.m_itemType ? &kEntry : nullptr;
}

// ---- start and end

bool RvInterfaceTradeTask::Initialize()
{
    ownName[0] = '\0';
    partnerName[0] = '\0';
    // Checked before any window opens, so a trade that cannot take place is cancelled with a
    // message to the other tasks instead of showing briefly.
    if (ShouldAbort()) {
        Cancel(true);
        return false;
    }
    if (!OpenWindow(WINDOW_ID)) {
        AskEnd();
        return false;
    }
    RvPlayerInfo* pkPlayer = DirectTradePlayer();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    if (!DirectTradeGameInfo() || !pkStatus || !pkData) {
        NiLogMessage(12, "RvInterfaceTradeTask> the player's data is missing\n");
        AskEnd();
        return false;
    }
    // The name field may fill all NAME_SIZE bytes without a terminator, hence the bounded length.
    DirectTradeCopy(ownName, sizeof(ownName),
                    std::string(pkStatus->m_name, strnlen(pkStatus->m_name, RvUnitStatus::NAME_SIZE)));
    DirectTradeCopy(partnerName, sizeof(partnerName), pkData->m_pendingRequestName);
    BuildSide(*ownView, ownOffer, ownName);
    BuildSide(*partnerView, partnerOffer, partnerName);
    if (RvUI_Window_NewTrade* pkWindow = TradeWindow()) {
        pkWindow->SetOwnSide(*ownView);
        pkWindow->SetPartnerSide(*partnerView, false);
    }
    // The bag is read only after both offer sides have been drawn. FillInventory needs the
    // player's status and the item tables, and a failure in either step ends the task before the
    // interface mode is touched.
    if (!OpenWindow(INVENTORY_WINDOW_ID) || !FillInventory()) {
        AskEnd();
        return false;
    }
    ShowInventory();
    if (RvUI_Window_NewTrade* pkWindow = TradeWindow()) {
        pkWindow->SetOwnStep(0);
        pkWindow->SetPartnerStep(0);
    }
    if (RvSkipNonvisualTask* pkModes = RvFindTask<RvSkipNonvisualTask>(RvSkipNonvisualTask::TYPE_ID))
        pkModes->OpenWindowId(INTERFACE_MODE);
    // Set last, after the mode has been opened, because the destructor relies on it to decide
    // whether the mode has to be closed.
    started = 1;
    return true;
}

// A window that already exists is restored and reused, otherwise it is created. The handle is kept
// because OnIconEvent compares it with the source and drop target of an event. An id other than
// WINDOW_ID is stored as the inventory handle, so a third window would need its own member.
bool RvInterfaceTradeTask::OpenWindow(int32_t iWindowId)
{
    int32_t iHandle = RvUI_InterfaceManager::GetWindow(iWindowId);
    if (iHandle) {
        if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(iHandle))
            pkWindow->OnRestore(nullptr, nullptr);
    } else {
        iHandle = RvUI_InterfaceManager::CreateWindow(iWindowId, nullptr, nullptr, true);
    }
    if (!iHandle || !KvUI_GFCManager::GetWindowCtrl(iHandle)) {
        NiLogMessage(12, "RvInterfaceTradeTask> window %d cannot be opened\n", iWindowId);
        return false;
    }
    (iWindowId == WINDOW_ID ? windowHandle : inventoryHandle) = iHandle;
    return true;
}

// Looks the windows up by id, not by the stored handles, so it can run again after they are gone:
// Cancel calls it and the destructor calls it once more.
void RvInterfaceTradeTask::CloseWindows()
{
    for (int32_t iWindow : {WINDOW_ID, INVENTORY_WINDOW_ID})
        if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(iWindow)))
            pkWindow->Close(nullptr);
}

// Several paths can lead here for one trade, so endAsked lets a single end request through to the
// process manager. The task does not delete itself.
void RvInterfaceTradeTask::AskEnd()
{
    if (endAsked)
        return;
    endAsked = 1;
    PostToTaskType(new RvTaskMessage(DIRECT_TRADE_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

void RvInterfaceTradeTask::Cancel(bool bRequest)
{
    // Must be read before AskEnd, which sets endAsked. It keeps the cancel message to one: a
    // second Cancel(true), say from the close button after Update has already cancelled, posts
    // nothing more.
    const bool bFirst = !endAsked;
    state = STATE_OVER;
    // Drops an action that was still waiting, since RunPending keeps running after the state is
    // over and would otherwise send it.
    pending = PendingAction();
    if (bRequest && bFirst)
        PostToAllTasks(new RvTaskMessage(DIRECT_TRADE_CANCEL));
    AskEnd();
    CloseWindows();
}

// True when the player has no status or is in state 6, while an event plays, while a logout
// request task exists, or when the partner is too far away. It is asked at the start and on each
// Update until the trade is over. Besides answering, it prints the distance message; Cancel then
// sets the state to over, so the message is not repeated every frame.
bool RvInterfaceTradeTask::ShouldAbort() const
{
    RvPlayerInfo* pkPlayer = DirectTradePlayer();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    if (!pkStatus || pkStatus->m_state == DIRECT_TRADE_CANNOT_ACT)
        return true;
    const RvEventPlayAccess* pkEvents = RvFindTask<RvEventPlayAccess>(RvEventPlayAccess::TYPE_ID);
    if (pkEvents && pkEvents->IsPlaying())
        return true;
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    if (pkManager && pkManager->FindTask(DIRECT_TRADE_LOGOUT_REQUEST))
        return true;
    const RvPlayerData* pkData = pkPlayer->GetPlayerData();
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    // Without the player data or the unit list the distance cannot be measured, and the trade is
    // allowed to go on.
    if (!pkData || !pkUnits)
        return false;
    const NiPoint3 kOwn = pkUnits->GetOwnPlayerPosition();
    const NiPoint3 kPartner = pkUnits->GetUnitPosition(pkData->m_pendingRequestTarget);
    const float fX = kOwn.x - kPartner.x;
    const float fY = kOwn.y - kPartner.y;
    const float fZ = kOwn.z - kPartner.z;
    // Straight-line distance in all three axes, so height counts: offsets of 3, 4 and 0 give 5.
    // Standing exactly at MAX_DISTANCE is still accepted.
    if (std::sqrt(fX * fX + fY * fY + fZ * fZ) > MAX_DISTANCE) {
        RvCoomon::OutputSystemMessage(DIRECT_TRADE_DISTANCE_MESSAGE, nullptr, nullptr, 0);
        return true;
    }
    return false;
}

bool RvInterfaceTradeTask::Update()
{
    if (state != STATE_OVER && ShouldAbort()) {
        Cancel(true);
        return true;
    }
    // Runs before the clock is looked up, so the player's actions go out even when no game clock
    // is found; the fading and the state steps below are then skipped for this update.
    RunPending();
    const RvGameSystem* pkClock = RvFindTask<RvGameSystem>(RvGameSystem::TYPE_ID);
    if (!pkClock)
        return false;
    const float fNow = pkClock->GetServerTime();
    bool bFaded = false;
    for (int i = 0; i < OFFER_SLOTS; ++i) {
        // The flag decides whether a slot is lit, and the time is meaningful only while it is set.
        // Fades are gathered so that several slots running out together cause one redraw, without
        // the sound.
        if (partnerOffer[i].m_highlighted == 1 && fNow - highlightTime[i] > HIGHLIGHT_SECONDS) {
            partnerOffer[i].m_highlighted = 0;
            highlightTime[i] = -1.0f;
            bFaded = true;
        }
    }
    if (bFaded)
        ShowPartnerSide(false);
    // Both sides must have acted before the trade moves on, in whichever order. If the partner
    // locks first, partnerLocked waits while the player still edits; pressing lock gives
    // STATE_LOCKING and the next Update makes it STATE_LOCKED. Confirming works the same way and
    // ends in STATE_OVER, after which the abort checks stop.
    if (state == STATE_LOCKING && partnerLocked)
        state = STATE_LOCKED;
    else if (state == STATE_CONFIRMING && partnerConfirmed)
        state = STATE_OVER;
    return true;
}

float RvInterfaceTradeTask::ServerTime() const
{
    const RvGameSystem* pkClock = RvFindTask<RvGameSystem>(RvGameSystem::TYPE_ID);
    return pkClock ? pkClock->GetServerTime() : 0.0f;
}

// ---- the lists and the windows

RvUI_Window_NewTrade* RvInterfaceTradeTask::TradeWindow() const
{
    // Looked up at each use instead of keeping a pointer, so a window that has been closed gives
    // null; callers test for that and skip the drawing.
    return KvUI_Cast<RvUI_Window_NewTrade>(KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(WINDOW_ID)));
}

RvUI_Window_TradeInventory* RvInterfaceTradeTask::InventoryWindow() const
{
    return KvUI_Cast<RvUI_Window_TradeInventory>(
        KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(INVENTORY_WINDOW_ID)));
}

// Rebuilds the whole bag from the player's status. Every entry is reset first, which also wipes
// the m_link marks of items on offer, so this is for the start of a trade; later count changes go
// through OnItemList.
bool RvInterfaceTradeTask::FillInventory()
{
    RvPlayerInfo* pkPlayer = DirectTradePlayer();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    const RvGameInfoTask* pkInfo = DirectTradeGameInfo();
    if (!pkStatus || !pkInfo)
        return false;
    for (TradeItemEntry& kEntry : inventory)
        kEntry = TradeItemEntry();
    for (const auto& kAt : pkStatus->m_items) {
        // The item map can hold positions outside the tradeable bag; they are skipped, which also
        // protects the array index.
        if (kAt.first < 0 || kAt.first >= INVENTORY_SLOTS)
            continue;
        const RvItemRecord& kItem = kAt.second;
        TradeItemEntry& kEntry = inventory[kAt.first];
        kEntry.m_itemType = kItem.m_itemId;
        kEntry.m_itemId = kItem.m_objectId;
        kEntry.m_count = kItem.m_count;
        kEntry.m_iconId = DirectTradeIcon(pkInfo->GetCItemData(static_cast<int32_t>(kItem.m_itemId)));
        std::string kText;
        if (kItem.m_itemData && kItem.m_clientItemData)
            RvCoomon::BuildOwnedItemDescription(kText, kItem, -1, -1, true);
        DirectTradeCopy(kEntry.m_description, sizeof(kEntry.m_description), kText);
        kEntry.m_durability = kItem.m_durability;
        kEntry.m_attribute = static_cast<uint8_t>(kItem.m_valueA);
        kEntry.m_enchantIds[0] = kItem.m_enchantIds[0];
        kEntry.m_enchantIds[1] = kItem.m_enchantIds[1];
        std::memcpy(kEntry.m_extraAttributes, kItem.m_modifiers, sizeof(kEntry.m_extraAttributes));
        if (const RvItemDataRecord* pkData = pkInfo->GetItemData(static_cast<int32_t>(kItem.m_itemId))) {
            // Here m_stackable and m_tradable are only ever cleared, so an item without a record
            // keeps the defaults of TradeItemEntry. Offer looks the record up again and refuses
            // such an item.
            if (RvRecordValue<uint16_t>(*pkData, RvItemField::MAX_STACK) == DIRECT_TRADE_NOT_STACKABLE)
                kEntry.m_stackable = 0;
            if (RvRecordValue<uint8_t>(*pkData, RvItemField::CATEGORY) == 0 && kItem.m_equipped)
                kEntry.m_equipMark = 1;
            if (!(RvRecordValue<uint32_t>(*pkData, RvItemField::FLAG_WORD) & DIRECT_TRADE_FLAG_TRADABLE))
                kEntry.m_tradable = 0;
        }
    }
    return true;
}

// Turns the inventory array into the window's list; call it after each change to inventory or the
// window shows old data. An empty slot gets icon and count -1. An item whose m_link is -2 is
// already on offer and gets the trade mark.
void RvInterfaceTradeTask::ShowInventory()
{
    InventoryListView& kList = *inventoryView;
    DirectTradeTotals(inventory, INVENTORY_SLOTS, kList.firstTotal, kList.secondTotal);
    for (int i = 0; i < INVENTORY_SLOTS; ++i) {
        const TradeItemEntry& kEntry = inventory[i];
        InventorySlotView& kSlot = kList.slots[i];
        std::memset(&kSlot, 0, sizeof(kSlot));
        kSlot.iconId = -1;
        kSlot.count = -1;
        if (!kEntry.m_itemType)
            continue;
        kSlot.iconId = kEntry.m_iconId;
        kSlot.count = kEntry.m_stackable ? kEntry.m_count : -1;
        kSlot.usable = kEntry.m_tradable;
        kSlot.equipMark = kEntry.m_equipMark;
        kSlot.tradeMark = kEntry.m_link == -2 ? 1 : 0;
        std::memcpy(kSlot.description, kEntry.m_description,
                    strnlen(kEntry.m_description, sizeof(kEntry.m_description)));
    }
    if (RvUI_Window_TradeInventory* pkWindow = InventoryWindow())
        pkWindow->SetItemList(kList);
}

// Fills one side's view from scratch, so nothing of an earlier item stays behind. Empty slots keep
// icon -1, count -1 and usable 1. The description is limited to one byte less than the target, and
// the memset has already supplied its terminator.
void RvInterfaceTradeTask::BuildSide(TradeSideView& kView, const TradeItemEntry* pkEntries, const char* pcName) const
{
    std::memset(&kView, 0, sizeof(kView));
    std::snprintf(kView.name, sizeof(kView.name), "%s", pcName);
    DirectTradeTotals(pkEntries, OFFER_SLOTS, kView.firstTotal, kView.secondTotal);
    for (int i = 0; i < OFFER_SLOTS; ++i) {
        const TradeItemEntry& kEntry = pkEntries[i];
        TradeSlotView& kSlot = kView.slots[i];
        kSlot.iconId = -1;
        kSlot.count = -1;
        kSlot.usable = 1;
        if (!kEntry.m_itemType)
            continue;
        kSlot.iconId = kEntry.m_iconId;
        kSlot.count = kEntry.m_stackable ? kEntry.m_count : -1;
        kSlot.usable = kEntry.m_tradable;
        std::memcpy(kSlot.description, kEntry.m_description,
                    strnlen(kEntry.m_description, sizeof(kSlot.description) - 1));
        kSlot.highlighted = kEntry.m_highlighted;
    }
}

void RvInterfaceTradeTask::ShowOwnSide()
{
    BuildSide(*ownView, ownOffer, ownName);
    if (RvUI_Window_NewTrade* pkWindow = TradeWindow())
        pkWindow->SetOwnSide(*ownView);
}

void RvInterfaceTradeTask::ShowPartnerSide(bool bSound)
{
    BuildSide(*partnerView, partnerOffer, partnerName);
    if (RvUI_Window_NewTrade* pkWindow = TradeWindow()) {
        pkWindow->SetPartnerSide(*partnerView, bSound);
        // Sends the own side again from the view last built, without rebuilding it, so ownView has
        // to be kept current through ShowOwnSide.
        pkWindow->SetOwnSide(*ownView);
    }
}

// ---- the player's actions, carried out in the next update

void RvInterfaceTradeTask::SetPending(int32_t iCode, int32_t iSlot, int32_t iTarget, int32_t iSide)
{
    pending.code = iCode;
    pending.slot = iSlot;
    pending.target = iTarget;
    pending.side = iSide;
}

void RvInterfaceTradeTask::RunPending()
{
    // Copied and cleared before it is carried out, so an action runs once, and one set while it
    // runs would be kept for the next update.
    const PendingAction kAction = pending;
    pending = PendingAction();
    switch (kAction.code) {
    case ACTION_SELECT_OFFER:
        selectedOffer = kAction.slot;
        break;
    case ACTION_SELECT_INVENTORY:
        selectedInventory = kAction.slot;
        break;
    case ACTION_TAKE_BACK:
        TakeBack(kAction.slot);
        break;
    case ACTION_OFFER:
        Offer(kAction.slot, kAction.target);
        break;
    case ACTION_OFFER_DETAIL: {
        RvPlayerInfo* pkPlayer = DirectTradePlayer();
        const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
        // The own side is shown under the player's unit id and the partner's under the pending
        // request target; other side values open nothing.
        if (!pkPlayer)
            break;
        if (kAction.side == SIDE_OWN)
            OpenDetail(pkPlayer->GetPlayerUnitId(), kAction.slot, DIRECT_TRADE_DETAIL_OFFER);
        else if (kAction.side == SIDE_PARTNER && pkData)
            OpenDetail(pkData->m_pendingRequestTarget, kAction.slot, DIRECT_TRADE_DETAIL_OFFER);
        break;
    }
    case ACTION_INVENTORY_DETAIL:
        if (RvPlayerInfo* pkPlayer = DirectTradePlayer())
            OpenDetail(pkPlayer->GetPlayerUnitId(), kAction.slot, DIRECT_TRADE_DETAIL_OWN);
        break;
    default:
        break;
    }
}

// Target slot -1 in message 381 means "remove from the offer". The slot itself is not cleared
// here; that happens in OnOwnOfferChanged when the answer arrives with a negative slot.
void RvInterfaceTradeTask::TakeBack(int32_t iSlot)
{
    if (iSlot >= 0 && iSlot < OFFER_SLOTS && ownOffer[iSlot].m_itemType)
        PostToAllTasks(new RvTaskMessage381(ownOffer[iSlot].m_itemId, -1));
    selectedOffer = -1;
}

// Asks for a bag item to be put on offer and changes no array itself. A negative or too large bag
// slot, an empty one, or an item already on offer (m_link -2) is dropped silently, so it can be
// called with no valid selection.
void RvInterfaceTradeTask::Offer(int32_t iSlot, int32_t iTarget)
{
    if (iTarget >= OFFER_SLOTS || iSlot < 0 || iSlot >= INVENTORY_SLOTS)
        return;
    const TradeItemEntry& kEntry = inventory[iSlot];
    if (!kEntry.m_itemType || kEntry.m_link == -2)
        return;
    const RvGameInfoTask* pkInfo = DirectTradeGameInfo();
    const RvItemDataRecord* pkData = pkInfo ? pkInfo->GetItemData(static_cast<int32_t>(kEntry.m_itemType)) : nullptr;
    if (!pkData || !(RvRecordValue<uint32_t>(*pkData, RvItemField::FLAG_WORD) & DIRECT_TRADE_FLAG_TRADABLE))
        return;
    // A negative target means the caller named no slot, and the lowest empty one is taken: with
    // slots 0 and 1 filled, the item goes to slot 2.
    if (iTarget < 0)
        for (int i = 0; i < OFFER_SLOTS; ++i)
            if (!ownOffer[i].m_itemType) {
                iTarget = i;
                break;
            }
    PostToAllTasks(new RvTaskMessage381(kEntry.m_itemId, iTarget));
}

// The flag tells which list iSlot counts in: 0 for the player's bag, 1 for an offer side.
void RvInterfaceTradeTask::OpenDetail(int32_t iUnitId, int32_t iSlot, int32_t iFlag)
{
    PostToTaskType(new RvProcRequestMessage(DIRECT_TRADE_ITEM_DETAIL, iUnitId, iSlot, iFlag, 0),
                   RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// ---- messages

bool RvInterfaceTradeTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case DIRECT_TRADE_ITEM_LIST:
        std::fputs("RV_TMES_GAMESV_RECV_ITEMLIST\n", stdout);
        OnItemList();
        break;
    case DIRECT_TRADE_OWN_CHANGED:
        // The code alone does not prove the message class, so a message with this code but another
        // type is ignored.
        if (const RvTaskMessage388* pkChange = dynamic_cast<const RvTaskMessage388*>(pkMessage))
            OnOwnOfferChanged(pkChange->Get<1>(), pkChange->Get<2>());
        break;
    case DIRECT_TRADE_PARTNER_CHANGED:
        if (const RvTaskMessage389* pkChange = dynamic_cast<const RvTaskMessage389*>(pkMessage))
            OnPartnerOfferChanged(pkChange->m_value, pkChange->m_item, static_cast<int32_t>(pkChange->m_value2));
        break;
    case DIRECT_TRADE_LOCK_REPLY:
        if (state == STATE_LOCKING && pkMessage->GetParam1() < 0)
            state = STATE_EDITING;
        else if (RvUI_Window_NewTrade* pkWindow = TradeWindow())
            pkWindow->SetOwnStep(1);
        break;
    case DIRECT_TRADE_PARTNER_LOCKED:
        if (RvUI_Window_NewTrade* pkWindow = TradeWindow())
            pkWindow->SetPartnerStep(1);
        // Only remembered here; Update combines it with the own state, since the partner may lock
        // before the player does.
        partnerLocked = 1;
        break;
    case DIRECT_TRADE_CONFIRM_REPLY:
        if (state != STATE_CONFIRMING)
            break;
        // A negative result takes the player back to locked, from where confirm can be pressed
        // again.
        if (pkMessage->GetParam1() < 0)
            state = STATE_LOCKED;
        else if (RvUI_Window_NewTrade* pkWindow = TradeWindow())
            pkWindow->SetOwnStep(2);
        break;
    case DIRECT_TRADE_PARTNER_CONFIRMED:
        if (RvUI_Window_NewTrade* pkWindow = TradeWindow())
            pkWindow->SetPartnerStep(2);
        partnerConfirmed = 1;
        break;
    case DIRECT_TRADE_CLOSED:
        // The trade has already been ended elsewhere, so no cancel message is sent back.
        Cancel(false);
        break;
    case DIRECT_TRADE_INVENTORY_COMMAND:
        if (pkMessage->GetParam1() == 0 && state == STATE_EDITING)
            SetPending(ACTION_OFFER, selectedInventory, -1);
        break;
    case DIRECT_TRADE_CLOSE_BUTTON:
        if (pkMessage->GetParam1() == 0)
            Cancel(true);
        break;
    case DIRECT_TRADE_BUTTON:
        OnButton(pkMessage->GetParam1());
        break;
    case RvTaskMessage956::CODE:
        if (const RvTaskMessage956* pkEvent = dynamic_cast<const RvTaskMessage956*>(pkMessage))
            OnIconEvent(*pkEvent);
        break;
    default:
        break;
    }
    return true;
}

// The state test makes each step count once and in order: 1 locks only while editing, 2 confirms
// only once both sides are locked. A repeated press changes nothing. 3 cancels in whatever state
// the trade is.
void RvInterfaceTradeTask::OnButton(int32_t iValue)
{
    if (iValue == 1 && state == STATE_EDITING) {
        state = STATE_LOCKING;
        PostToAllTasks(new RvTaskMessage(DIRECT_TRADE_LOCK));
    } else if (iValue == 2 && state == STATE_LOCKED) {
        state = STATE_CONFIRMING;
        PostToAllTasks(new RvTaskMessage(DIRECT_TRADE_CONFIRM));
    } else if (iValue == 3) {
        Cancel(true);
    }
}

void RvInterfaceTradeTask::OnIconEvent(const RvTaskMessage956& kEvent)
{
    const int32_t iWindow = kEvent.GetSourceWord(0);
    // A handle of 0 means the window was never opened; testing it first keeps an event with source
    // 0 from matching.
    const bool bTrade = windowHandle && iWindow == windowHandle;
    const bool bInventory = inventoryHandle && iWindow == inventoryHandle;
    if (!bTrade && !bInventory)
        return;
    const int32_t iButton = kEvent.GetButton();
    const int32_t iAction = kEvent.GetAction();
    const int32_t iKind = kEvent.GetSourceWord(1);
    const int32_t iSub = kEvent.GetSourceWord(4);
    const int32_t iMain = kEvent.GetSourceWord(5);
    // Details are handled before the state test, so they can still be opened after the offer has
    // been locked.
    if (iButton == 1 && iAction == KvUI_IconCtrl::ACTION_CLICK) {
        if (bTrade)
            SetPending(ACTION_OFFER_DETAIL, iMain, -1, iSub);
        else
            SetPending(ACTION_INVENTORY_DETAIL, iMain);
        return;
    }
    // From here on the events change the offer or the selection, which is allowed only before the
    // player locks.
    if (state != STATE_EDITING || iButton != 0)
        return;
    const int32_t iDropKind = kEvent.GetTargetKind();
    if (bTrade) {
        if (iAction == KvUI_IconCtrl::ACTION_CLICK && iKind != 2) {
            if (iSub == SIDE_OWN)
                SetPending(iMain == selectedOffer ? ACTION_TAKE_BACK : ACTION_SELECT_OFFER, iMain);
            else if (!DirectTradeFrameSub(iSub))
                selectedOffer = -2;
        } else if (iAction == KvUI_IconCtrl::ACTION_DROP && iSub == SIDE_OWN) {
            // The drop may land on an icon of the bag or on the window itself, and each kind
            // reports its handle through a different call. The exact bag slot does not matter, as
            // the item never left its place there.
            if ((iDropKind == 1 && kEvent.GetTargetIconWindowHandle() == inventoryHandle) ||
                (iDropKind == 2 && kEvent.GetTargetWindowHandle() == inventoryHandle))
                SetPending(ACTION_TAKE_BACK, iMain);
        }
        return;
    }
    if (iAction == KvUI_IconCtrl::ACTION_CLICK && iKind != 2 && !DirectTradeFrameSub(iSub)) {
        if (iMain == selectedInventory)
            SetPending(ACTION_OFFER, iMain, -1);
        else
            SetPending(ACTION_SELECT_INVENTORY, iMain);
    } else if (iAction == KvUI_IconCtrl::ACTION_DROP) {
        // Dropped on an own offer slot, the item asks for that very slot; on the partner's side it
        // does nothing. Dropped on the window outside an icon, it takes the first free slot.
        if (iDropKind == 1 && kEvent.GetTargetIconWindowHandle() == windowHandle) {
            if (kEvent.GetTargetIconSubId() == SIDE_OWN)
                SetPending(ACTION_OFFER, iMain, kEvent.GetTargetIconMainIndex());
        } else if (iDropKind == 2 && kEvent.GetTargetWindowHandle() == windowHandle) {
            SetPending(ACTION_OFFER, iMain, -1);
        }
    }
}

void RvInterfaceTradeTask::OnOwnOfferChanged(int64_t llItemId, int32_t iSlot)
{
    if (iSlot >= OFFER_SLOTS)
        return;
    if (iSlot < 0) {
        for (TradeItemEntry& kEntry : ownOffer) {
            if (!kEntry.m_itemType || kEntry.m_itemId != llItemId)
                continue;
            // Cleared before drawing so that the view and the totals leave the item out. m_link is
            // still needed just below to release the bag slot and is reset only afterwards.
            kEntry.m_itemType = 0;
            ShowOwnSide();
            if (kEntry.m_link >= 0 && kEntry.m_link < INVENTORY_SLOTS) {
                inventory[kEntry.m_link].m_link = -1;
                ShowInventory();
            }
            kEntry.m_itemId = -1;
            kEntry.m_link = -1;
            selectedOffer = -1;
            return;
        }
        return;
    }
    TradeItemEntry& kSlot = ownOffer[iSlot];
    if (kSlot.m_itemType) {
        // The slot is being overwritten, so the bag item it held is released first; once the copy
        // below is made, its link would be lost.
        if (kSlot.m_link >= 0 && kSlot.m_link < INVENTORY_SLOTS)
            inventory[kSlot.m_link].m_link = -1;
        ShowOwnSide();
    }
    for (int i = 0; i < INVENTORY_SLOTS; ++i) {
        // Empty entries are skipped before the ids are compared, because only the type tells
        // whether a slot is in use.
        if (!inventory[i].m_itemType || inventory[i].m_itemId != llItemId)
            continue;
        kSlot = inventory[i];
        kSlot.m_link = i;
        ShowOwnSide();
        inventory[i].m_link = -2;
        ShowInventory();
        return;
    }
}

// Applies a change to the partner's offer. A negative slot removes by object id, otherwise the
// slot is overwritten with the item received. These items are not in the own bag, so their link
// stays -1 and icon, text and stacking come from the local item tables.
void RvInterfaceTradeTask::OnPartnerOfferChanged(int32_t iSlot, const RvItemRecord& kItem, int32_t iValue)
{
    if (iSlot >= OFFER_SLOTS)
        return;
    const float fNow = ServerTime();
    if (iSlot < 0) {
        for (int i = 0; i < OFFER_SLOTS; ++i) {
            if (!partnerOffer[i].m_itemType || partnerOffer[i].m_itemId != kItem.m_objectId)
                continue;
            DirectTradeEmptyEntry(partnerOffer[i], 0);
            partnerOffer[i].m_highlighted = 1;
            highlightTime[i] = fNow;
        }
        ShowPartnerSide(true);
        return;
    }
    TradeItemEntry& kEntry = partnerOffer[iSlot];
    kEntry.m_itemType = kItem.m_itemId;
    kEntry.m_itemId = kItem.m_objectId;
    kEntry.m_value = iValue;
    kEntry.m_count = kItem.m_count;
    kEntry.m_tradable = 1;
    kEntry.m_link = -1;
    kEntry.m_durability = RvItemRecord::WholeDurability(kItem.m_durabilityRaw);
    kEntry.m_attribute = static_cast<uint8_t>(kItem.m_valueA);
    kEntry.m_enchantIds[0] = kItem.m_enchantIds[0];
    kEntry.m_enchantIds[1] = kItem.m_enchantIds[1];
    std::memcpy(kEntry.m_extraAttributes, kItem.m_modifiers, sizeof(kEntry.m_extraAttributes));
    const RvGameInfoTask* pkInfo = DirectTradeGameInfo();
    kEntry.m_iconId = pkInfo ? DirectTradeIcon(pkInfo->GetCItemData(static_cast<int32_t>(kItem.m_itemId))) : -1;
    if (pkInfo) {
        // The received item is const and its record pointers have to come from the local tables,
        // so the description is built from a copy. The copy also takes the whole durability
        // converted above, which keeps text and entry in agreement.
        RvItemRecord kShown = kItem;
        kShown.m_durability = kEntry.m_durability;
        kShown.m_itemData = pkInfo->GetItemData(static_cast<int32_t>(kItem.m_itemId));
        if (!kShown.m_itemData) {
            NiLogMessage(12, "RvInterfaceTradeTask> no item record %u for partner slot %d\n", kItem.m_itemId, iSlot);
            return;
        }
        kShown.m_clientItemData = pkInfo->GetCItemData(static_cast<int32_t>(kItem.m_itemId));
        for (int i = 0; i < 2; ++i)
            kShown.m_enchantData[i] =
                kItem.m_enchantIds[i] >= 1 ? pkInfo->GetEnchantData(kItem.m_enchantIds[i]) : nullptr;
        std::string kText;
        if (kShown.m_clientItemData)
            RvCoomon::BuildOwnedItemDescription(kText, kShown, -1, -1, true);
        DirectTradeCopy(kEntry.m_description, sizeof(kEntry.m_description), kText);
        kEntry.m_stackable =
            RvRecordValue<uint16_t>(*kShown.m_itemData, RvItemField::MAX_STACK) == DIRECT_TRADE_NOT_STACKABLE ? 0 : 1;
    }
    kEntry.m_highlighted = 1;
    highlightTime[iSlot] = fNow;
    ShowPartnerSide(true);
}

// Takes over only the counts. Types, ids and links stay as they are, so the marks of items on
// offer survive; a full FillInventory would erase them.
void RvInterfaceTradeTask::OnItemList()
{
    RvPlayerInfo* pkPlayer = DirectTradePlayer();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    if (!pkStatus)
        return;
    for (const auto& kAt : pkStatus->m_items)
        if (kAt.first >= 0 && kAt.first < INVENTORY_SLOTS)
            inventory[kAt.first].m_count = kAt.second.m_count;
    ShowInventory();
}
