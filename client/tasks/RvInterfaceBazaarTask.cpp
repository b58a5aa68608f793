/*
 * Runs the dialogue with one bazaar stall, either as its owner or as a visitor who buys there.
 * Initialize finds the stall and the player's record, asking for the record if needed, and
 * StallDecision then chooses set-up, resuming, a visit or a notice that ends the task. RecvMsg and
 * the window handlers change the state and set refresh flags; Update does the drawing. On a visit,
 * visitedItems holds the goods by stall slot, lineToSlot leads from a shop line to that slot, and
 * pendingPurchaseSlot remembers the one being confirmed. Purchases take effect when the answer
 * arrives, not when they are sent.
 */
#include "client/tasks/RvInterfaceBazaarTask.h"
#include "client/app/RvInterfaceNumbers.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BazaarInventory.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Confirm.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Inventory.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SpeechBalloon.h"
#include "client/app/NiAppFramework.h"
#include "client/app/RvCameraTask.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvUserInfoTask.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvBaseUnit.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/ShopItemView.h"
#include "client/game/records/RvBazaarMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"
#include "client/graphics/KvCharacter.h"
#include "client/graphics/KvCutSceneWindows.h"
#include "client/graphics/KvScreenProjection.h"
#include "client/tasks/RvEventPlayTask.h"
#include "client/tasks/RvSpeechBalloonOf.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "engine/system/NiLog.h"

#include <cstring>
#include <memory>
#include <vector>

RV_INTERFACE_TASK(RvInterfaceBazaarTask);

namespace {

constexpr int32_t BAZAAR_SHOP_WINDOW = RV_WINDOW_SHOP_1;
constexpr int32_t BAZAAR_CONFIRM_WINDOW = RV_WINDOW_SHOP_CONFIRM;
constexpr int32_t BAZAAR_FITTING_WINDOW = RV_WINDOW_SHOP_FITTING;
constexpr int32_t BAZAAR_INVENTORY_WINDOW = RV_WINDOW_SHOP_INVENTORY;
constexpr int32_t BAZAAR_BALLOON_WINDOW = RV_WINDOW_SPEECH_BALLOON;
constexpr int32_t BAZAAR_BALLOON_MODE = 10;
constexpr int32_t BAZAAR_NOTICE_INTERFACE = RV_INTERFACE_SYSTEM_MSG;
constexpr int32_t BAZAAR_CLOSE_NOTIFY = RV_TMES_SERVICE_ENDED;
constexpr int32_t BAZAAR_CLOSE_KIND = 360;
constexpr int32_t BAZAAR_START_SHOP = RV_TMES_OPEN_SHOP;
constexpr int32_t BAZAAR_FITTING_KIND = 5;
// Sent to the fitting task with the value to put on and the equipment slot; the value -1 is used
// when the tried-on item has left the stall.
constexpr uint32_t BAZAAR_FITTING_TRY = 5;
constexpr uint32_t BAZAAR_FITTING_CLOSED = 1;
constexpr uint32_t BAZAAR_MSG_END_TASK = RV_TMES_END_PROCESS;
constexpr uint32_t BAZAAR_MSG_END = 405;           // the bazaar is to end
constexpr uint32_t BAZAAR_MSG_CLOSE_ANSWER = 922;  // the answer of the close dialog
constexpr uint32_t BAZAAR_MSG_WINDOW_NOTIFY = 959; // a window notification
constexpr uint32_t BAZAAR_MSG_NOTICE_CLOSED = 961; // a notice was closed
constexpr int32_t BAZAAR_CLERK_THANKS_MOTION = 24;
constexpr int32_t BAZAAR_SUB_CLOSE = 0x40000;
constexpr int32_t BAZAAR_TEXT_TITLE = 30017;
constexpr int32_t BAZAAR_TEXT_OPEN_SLOT = 21001;
// The model node that gives the clerk's head position, for the balloon as well as for the camera.
const char* const BAZAAR_BALLOON_NODE = "h_e_if";
// Where a clerk's head is when its model has no head node, and how long the camera takes to frame it.
constexpr float BAZAAR_HEAD_HEIGHT = 160.0f;
constexpr float BAZAAR_FRAMING_BLEND = 0.5f;

// Notices.
constexpr int32_t NOTICE_OWN_NOT_OPEN = 30000;
constexpr int32_t NOTICE_OPEN_ELSEWHERE = 30001;
constexpr int32_t NOTICE_PREPARED = 30002;
constexpr int32_t NOTICE_NO_MONEY = 30003;
constexpr int32_t NOTICE_STALL_CLOSED = 30004;
constexpr int32_t NOTICE_STALL_CHANGED = 30005;
constexpr int32_t NOTICE_NOTHING_LEFT = 30007;
constexpr int32_t NOTICE_OWN_FREED = 30008;
constexpr int32_t NOTICE_ITEM_GONE = 30009;
constexpr int32_t NOTICE_STALL_TAKEN = 30010;
constexpr int32_t NOTICE_REFUSED = 30015;

// Writes at most stUnits - 1 units and then the terminator, so stUnits must be at least 1. A null
// text gives an empty string.
void BazaarCopyWide(char16_t* pcOut, size_t stUnits, const char* pcUtf8)
{
    const GString kWide = KvUI_Utf8ToBoundedText(pcUtf8 ? pcUtf8 : "", stUnits - 1);
    const char16_t* pcText = kWide.GetBuffer();
    size_t i = 0;
    for (; pcText && pcText[i] && i + 1 < stUnits; ++i)
        pcOut[i] = pcText[i];
    pcOut[i] = 0;
}

// The text is cut to stSize - 1 bytes first, because the copy below takes it whole with its
// terminator and checks no bounds. stSize must be at least 1.
void BazaarCopyText(char* pcOut, size_t stSize, const std::string& kText)
{
    std::string kCut = kText;
    RvCoomon::CutUtf8ToBytes(kCut, stSize - 1);
    std::memcpy(pcOut, kCut.c_str(), kCut.size() + 1);
}

uint8_t BazaarItemByte(const RvItemDataRecord* pkData, size_t stOffset)
{
    return pkData ? RvRecordValue<uint8_t>(*pkData, stOffset) : 0;
}

// Tests what both usability checks share. Gender 2 in the item fits everybody. The alignment kinds
// 1, 2 and 3 ask for the low, middle and high range; the limits belong to both neighbours, so a
// player exactly at the upper limit passes kinds 2 and 3. Other kinds ask for nothing.
bool BazaarGenderAndAlignment(const RvItemDataRecord& kData, const RvUnitStatus& kStatus)
{
    const uint8_t ucGender = RvRecordValue<uint8_t>(kData, RvItemField::GENDER);
    if (ucGender != 2 && ucGender != kStatus.m_gender)
        return false;
    const int iAlignment = kStatus.m_alignment;
    switch (RvRecordValue<uint8_t>(kData, RvItemField::ALIGNMENT)) {
    case 1:
        return iAlignment <= -ShopItemView::ALIGNMENT_LIMIT;
    case 2:
        return iAlignment >= -ShopItemView::ALIGNMENT_LIMIT && iAlignment <= ShopItemView::ALIGNMENT_LIMIT;
    case 3:
        return iAlignment >= ShopItemView::ALIGNMENT_LIMIT;
    default:
        return true;
    }
}

} // namespace

RvInterfaceBazaarTask::RvInterfaceBazaarTask(int32_t iStallId) : stallId(iStallId)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

// The stall number is parameter 2 of the request; without a request it is 0.
RvInterfaceBazaarTask::RvInterfaceBazaarTask(const RvTaskMessage* pkRequest)
    : RvInterfaceBazaarTask(pkRequest ? pkRequest->GetParam2() : 0)
{
}

// Closes the windows by their ids, whichever are open, and the balloon by the handle kept from its
// creation. The fitting window is not closed here: EndTask asks its own task to end.
RvInterfaceBazaarTask::~RvInterfaceBazaarTask()
{
    for (int32_t iWindow : {311, 313, 312, 309, BAZAAR_SHOP_WINDOW, BAZAAR_CONFIRM_WINDOW})
        if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(iWindow)))
            pkWindow->Close(nullptr);
    if (KvUI_WindowCtrl* pkBalloon = balloonWindow ? KvUI_GFCManager::GetWindowCtrl(balloonWindow) : nullptr)
        pkBalloon->Close(nullptr);
    if (KvUI_WindowCtrl* pkWindow =
            KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(BAZAAR_INVENTORY_WINDOW)))
        pkWindow->Close(nullptr);
    RvCoomon::CloseAnnounce215();
    RemoveUnregistered();
    RemoveOwnModel();
}

// Brings the state back to the start of a dialogue. stallPosition must be set before, since the
// balloon is anchored there until the clerk's head is known.
void RvInterfaceBazaarTask::Reset()
{
    setupSeconds = setupFee = minutesLeft = -1;
    selectedInventorySlot = selectedBazaarSlot = selectedLine = -1;
    refreshClerkText = refreshInventoryList = refreshInventorySelection = refreshComment = 0;
    refreshSlotList = refreshSelectedSlot = refreshRemaining = refreshShopList = refreshBalloon = 0;
    clerkChosen = 0;
    clerkIndex = -1;
    clerk = nullptr;
    clerkModel = nullptr;
    clerkModelOwned = cameraPending = feePending = closeRequested = closed = 0;
    expiryTime = latestSaleWait = -1.0f;
    lineToSlot.clear();
    comment.clear();
    priceInfo.clear();
    notices.clear();
    triedOn.clear();
    balloonAnchor = stallPosition;
    balloonText = BALLOON_NONE;
    // No pixel position yet, so that the first real one differs and is sent to the balloon.
    balloonX = balloonY = -1;
    mode = MODE_UNDECIDED;
    requestPending = 0;
    refreshShopInventory = 1;
}

// Returns true even when the task cannot run: it then ends through EndTask, which also tells the
// others that the dialogue is over. The stall's place is read before Reset, which uses it.
bool RvInterfaceBazaarTask::Initialize()
{
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RV_TASK_TYPE_UNIT_INFO);
    RvEventPlayTask* pkEvents = RvFindTask<RvEventPlayTask>(RV_TASK_TYPE_EVENT_PLAY);
    if (!pkUnits || !pkEvents) {
        EndTask(true);
        return true;
    }
    npcUnitId = pkEvents->GetNpcUnitId();
    stallPosition = pkUnits->GetBazaarClerkPosition(stallId);
    stallDirection = pkUnits->GetBazaarClerkDirection(stallId);
    Reset();
    RvPlayerData* pkData = Data();
    if (!Status() || !pkData) {
        EndTask(true);
        return true;
    }
    MarkInventoryFree();
    // A loaded record allows the decision at once. Otherwise it is asked for, and the mode stays
    // undecided until RV_TMES_BAZAAR_RECORD arrives.
    if (pkData->m_bazaarOpen) {
        comment = pkData->m_bazaarTextB;
        StallDecision();
    } else {
        PostToAll(new RvTaskMessage(RV_TMES_BAZAAR_ASK_RECORD));
    }
    return true;
}

float RvInterfaceBazaarTask::Now() const
{
    return GetTaskTime();
}

RvUnitStatus* RvInterfaceBazaarTask::Status() const
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    return pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
}

RvPlayerData* RvInterfaceBazaarTask::Data() const
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    return pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
}

// Takes over the message in both cases; without a manager it is deleted and the result is false.
bool RvInterfaceBazaarTask::Post(RvTaskMessage* pkMessage, int32_t iTypeId)
{
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    if (!pkManager) {
        delete pkMessage;
        return false;
    }
    return pkManager->PostMessageToType(pkMessage, iTypeId);
}

void RvInterfaceBazaarTask::PostToAll(RvTaskMessage* pkMessage)
{
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    if (pkManager)
        pkManager->PostMessage(pkMessage);
    else
        delete pkMessage;
}

// State 255 marks an inventory item as not placed in the bazaar. A refused registration puts its
// item back to the same value.
void RvInterfaceBazaarTask::MarkInventoryFree()
{
    if (RvUnitStatus* pkStatus = Status())
        for (auto& kEntry : pkStatus->m_items)
            kEntry.second.m_state = 255;
}

// Announces the end with -1 for a cancelled and 0 for a completed dialogue, then asks the process
// manager to end this task and the fitting task. The object lives on until that is handled;
// MODE_ENDING keeps later stall changes from raising notices.
void RvInterfaceBazaarTask::EndTask(bool bCancelled)
{
    PostToAll(new RvTaskMessage(BAZAAR_CLOSE_NOTIFY, BAZAAR_CLOSE_KIND, bCancelled ? -1 : 0));
    Post(new RvTaskMessage(BAZAAR_MSG_END_TASK, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
    Post(new RvTaskMessage(BAZAAR_MSG_END_TASK, FITTING_TYPE, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
    mode = MODE_ENDING;
}

// Queues the notice and asks for its window. The queue records, in the order of the requests,
// whether closing the notice ends the task, so the two must be added together.
void RvInterfaceBazaarTask::ShowNotice(int32_t iText, bool bEndsTask)
{
    notices.push_back({iText, bEndsTask});
    Post(new RvProcRequestTextMessage(BAZAAR_NOTICE_INTERFACE, TYPE_ID, GetMessage(iText), 0, 1),
         RV_TASK_TYPE_GAME_PROC_MANAGER);
    refreshBalloon = 1;
}

// Closing messages carry no text number here, so the oldest queued notice is taken as the one
// closed. A closing with nothing queued ends the task. The balloon is refreshed because a pending
// notice that ends the task hides it.
void RvInterfaceBazaarTask::OnNoticeClosed()
{
    if (notices.empty()) {
        EndTask(false);
        return;
    }
    const Notice kFirst = notices.front();
    notices.pop_front();
    if (kFirst.endsTask)
        EndTask(false);
    refreshBalloon = 1;
}

bool RvInterfaceBazaarTask::PendingNoticeEnds() const
{
    return !notices.empty() && notices.front().endsTask;
}

// Turns messages into state changes and refresh flags, and returns true for handled and unknown
// ones alike.
bool RvInterfaceBazaarTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    const RvTaskMessage& k = *pkMessage;
    switch (k.GetCode()) {
    case RV_TMES_GAMESV_RECV_ITEMLIST:
        refreshInventoryList = 1;
        refreshShopInventory = 1;
        break;
    // Ends this task directly, without the closing announcement that EndTask sends.
    case BAZAAR_MSG_END:
        Post(new RvTaskMessage(BAZAAR_MSG_END_TASK, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
        break;
    case RV_TMES_BAZAAR_FEE_PAID:
        // A nonzero result means that the fee was not taken, which cancels the set-up.
        if (k.GetParam2() != 0)
            EndTask(true);
        else
            feePending = 0;
        break;
    case RV_TMES_BAZAAR_CLOSED:
        OnClosed(k.GetParam1());
        break;
    case RV_TMES_BAZAAR_CONTENTS:
        OnContents(k);
        break;
    case RV_TMES_BAZAAR_ENTRY_REGISTERED:
        if (const RvTaskMessage460* pkSet = dynamic_cast<const RvTaskMessage460*>(&k)) {
            // On failure the item is found by its object id and freed again, so that the inventory
            // list offers it once more.
            if (pkSet->Get<3>() != 0) {
                if (RvUnitStatus* pkStatus = Status())
                    for (auto& kEntry : pkStatus->m_items)
                        if (kEntry.second.m_objectId == pkSet->Get<1>())
                            kEntry.second.m_state = 255;
                refreshInventoryList = 1;
            }
            refreshSlotList = 1;
        }
        // Cleared whatever the result, since the request has been answered and the next one may go
        // out.
        requestPending = 0;
        break;
    case RV_TMES_BAZAAR_ENTRY_WITHDRAWN:
    case RV_TMES_BAZAAR_PRICE_CHANGED:
    case RV_TMES_BAZAAR_PROCEEDS_COLLECTED:
        refreshSlotList = 1;
        refreshSelectedSlot = 1;
        requestPending = 0;
        break;
    case RV_TMES_BAZAAR_PURCHASE_RESULT:
        OnPurchaseResult(k);
        break;
    case RV_TMES_BAZAAR_TERMS:
        OnTerms(k);
        break;
    case RV_TMES_BAZAAR_CLERK_FIXED:
        OnClerkFixed(k.GetParam1());
        break;
    case RV_TMES_BAZAAR_ENTRY_GONE:
        OnEntryGone(k.GetParam1());
        break;
    case RV_TMES_BAZAAR_PRICE_INFO:
        if (const RvTaskMessage470* pkPrice = dynamic_cast<const RvTaskMessage470*>(&k)) {
            // Price values are stored just for result 0. The selected slot is redrawn in either
            // case, so an unsuccessful query also ends in a fresh display.
            if (pkPrice->Get<1>() == 0) {
                BazaarPriceInfo& kInfo = priceInfo[pkPrice->Get<0>()];
                kInfo.values[0] = pkPrice->Get<2>();
                kInfo.values[1] = pkPrice->Get<3>();
                kInfo.values[2] = pkPrice->Get<4>();
            }
            refreshSelectedSlot = 1;
        }
        break;
    case RV_TMES_BAZAAR_RECORD:
        OnRecordRefreshed();
        break;
    case RV_TMES_BAZAAR_STALL_CHANGED:
        OnStallChanged(k);
        break;
    case RV_TMES_BAZAAR_COMMENT_SAVED:
        // The edited comment goes into the player's record once it has been accepted. A refusal
        // shows a notice that leaves the task open, so the text can be changed.
        if (k.GetParam1() != 0) {
            ShowNotice(30006, false);
        } else {
            if (RvPlayerData* pkData = Data())
                pkData->m_bazaarTextB = comment;
            EndTask(false);
        }
        break;
    case BAZAAR_MSG_CLOSE_ANSWER:
        OnCloseAnswer(k.GetParam1());
        break;
    case RvTaskMessage956::CODE:
        OnControlEvent(k);
        break;
    case RvTaskMessage957::CODE:
        OnWindowClosed(k);
        break;
    case BAZAAR_MSG_WINDOW_NOTIFY:
        OnWindowNotify(k);
        break;
    case BAZAAR_MSG_NOTICE_CLOSED:
        OnNoticeClosed();
        break;
    default:
        break;
    }
    return true;
}

// Does the countdown and then the refreshes asked for since the last update. Most flags are
// cleared before their method runs, so one set again meanwhile is handled next time. The shop list
// and the shop inventory clear their own flags, because they must wait until their window and the
// player's status exist.
bool RvInterfaceBazaarTask::Update()
{
    Countdown();
    if (latestSaleWait > 0.0f && latestSaleWait <= Now())
        RecomputeSaleTimes();
    if (refreshClerkText) {
        refreshClerkText = 0;
        RefreshClerkText();
    }
    if (refreshInventoryList) {
        refreshInventoryList = 0;
        RefreshInventoryList();
    }
    if (refreshInventorySelection) {
        refreshInventorySelection = 0;
        RefreshInventorySelection();
    }
    if (refreshComment) {
        refreshComment = 0;
        RefreshComment();
    }
    if (refreshSlotList) {
        refreshSlotList = 0;
        RefreshSlotList();
    }
    if (refreshSelectedSlot) {
        refreshSelectedSlot = 0;
        RefreshSelectedSlot();
    }
    if (refreshRemaining) {
        refreshRemaining = 0;
        RefreshRemaining();
    }
    if (refreshShopList)
        FillShopWindow();
    if (refreshBalloon) {
        refreshBalloon = 0;
        RefreshBalloon();
    }
    if (cameraPending)
        FrameCamera();
    PlaceBalloon();
    if (refreshShopInventory)
        RefreshShopInventory();
    return true;
}

int32_t RvInterfaceBazaarTask::ZoneId() const
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    return pkPlayer ? pkPlayer->GetZoneId() : 0;
}

// The selection byte, the zone and the stall number must all match. A bazaar at stall 3 of another
// zone is therefore not the player's own here.
bool RvInterfaceBazaarTask::IsOwnStall() const
{
    const RvPlayerData* pkData = Data();
    const RvUserInfoTask* pkUser = RvFindTask<RvUserInfoTask>(RvUserInfoTask::TYPE_ID);
    if (!pkData || !pkUser)
        return false;
    const RvBazaarSettings& kSettings = pkData->m_bazaarSettings;
    return kSettings.m_byte == static_cast<uint8_t>(pkUser->GetSelectionB()) && kSettings.m_valueA == ZoneId() &&
           kSettings.m_valueB == stallId;
}

// Open at any stall, not necessarily at this one; StallDecision combines it with IsOwnStall.
bool RvInterfaceBazaarTask::IsOwnOpen() const
{
    const RvPlayerData* pkData = Data();
    return pkData && pkData->m_bazaarSettings.m_closeTime > 0.0f;
}

// Returns a pointer into the unit's own map, so callers look the stall up afresh instead of
// keeping it. The remembered unit is asked first and then the other market units; the one that
// holds the stall replaces npcUnitId, which OnStallChanged compares later.
RvPickKey* RvInterfaceBazaarTask::FindStall()
{
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RV_TASK_TYPE_UNIT_INFO);
    if (!pkUnits)
        return nullptr;
    auto StallOf = [this, pkUnits](int32_t iUnitId) -> RvPickKey* {
        RvUnitPickContents* pkStalls = pkUnits->GetUnitPickContents(iUnitId);
        if (!pkStalls)
            return nullptr;
        const auto kStall = pkStalls->m_keys.find(static_cast<uint32_t>(stallId));
        return kStall == pkStalls->m_keys.end() ? nullptr : &kStall->second;
    };
    if (RvPickKey* pkStall = StallOf(npcUnitId))
        return pkStall;
    // Opened without an event scene at the market unit: the market unit that holds the stall.
    std::map<int32_t, int> kMarkets;
    pkUnits->CollectKinds(RV_UNIT_BAZAAR, kMarkets);
    for (const auto& kMarket : kMarkets)
        if (RvPickKey* pkStall = StallOf(kMarket.first)) {
            npcUnitId = kMarket.first;
            return pkStall;
        }
    return nullptr;
}

// Chooses by the stall's state: 0 is free, 1 is open for visitors and 2 is being prepared. A
// player whose bazaar is open at stall 3 and who asks at the free stall 5 gets
// NOTICE_OPEN_ELSEWHERE instead of a second set-up. An unknown stall or another state leaves the
// mode undecided.
void RvInterfaceBazaarTask::StallDecision()
{
    RvPickKey* pkStall = FindStall();
    if (!pkStall)
        return;
    const bool bOwn = IsOwnStall();
    const bool bOpen = IsOwnOpen();
    switch (pkStall->m_valueQ) {
    case 0:
        if (bOpen)
            ShowNotice(NOTICE_OPEN_ELSEWHERE, true);
        else if (bOwn)
            ShowNotice(NOTICE_OWN_NOT_OPEN, true);
        else
            BeginSetup();
        break;
    case 1:
        if (bOpen && bOwn)
            Resume();
        else
            BeginVisit();
        break;
    case 2:
        if (bOpen && bOwn)
            Resume();
        else
            ShowNotice(NOTICE_PREPARED, true);
        break;
    default:
        break;
    }
}

// Starts the fitting task beside the shop and asks for the goods. The shop window opens in
// OnContents, when they have arrived.
void RvInterfaceBazaarTask::BeginVisit()
{
    selectedLine = -1;
    pendingPurchaseSlot = -1;
    Post(new RvTaskMessage(BAZAAR_START_SHOP, BAZAAR_FITTING_KIND, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
    PostToAll(new RvTaskMessage(RV_TMES_BAZAAR_ASK_CONTENTS));
    mode = MODE_VISIT;
}

// Takes in the goods of the visited stall: it sets up clerk, camera and balloon, completes each
// item with its data records and opens the shop window. A nonzero result cancels the visit.
void RvInterfaceBazaarTask::OnContents(const RvTaskMessage& kMessage)
{
    const RvTaskMessage459* pkContents = dynamic_cast<const RvTaskMessage459*>(&kMessage);
    if (!pkContents)
        return;
    if (pkContents->m_result != 0) {
        EndTask(true);
        return;
    }
    // The title may fill its whole field without a terminator, so the length is bounded by the
    // field's size.
    visitedTitle.assign(pkContents->m_text, strnlen(pkContents->m_text, sizeof(pkContents->m_text)));
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RV_TASK_TYPE_UNIT_INFO);
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    RvPickKey* pkStall = FindStall();
    if (!pkUnits || !pkInfo || !pkStall)
        return;
    clerk = pkInfo->GetBazaarClerkNPCData(pkStall->m_valueP);
    if (!clerk)
        return;
    pkUnits->SetBazaarClerkState(stallId, 1);
    // Set even if the model is not ready; FrameCamera keeps trying until it is.
    cameraPending = 1;
    clerkModel = pkUnits->GetBazaarClerkModel(stallId);
    if (clerkModel) {
        // Without the head node the anchor stays at the stall's position, where Reset put it.
        NiPoint3 kHead;
        if (clerkModel->GetNodeWorldPosition(BAZAAR_BALLOON_NODE, kHead))
            balloonAnchor = kHead;
    }
    // The balloon is created and closed straight away. RefreshBalloon restores it under the same
    // handle once the text is set.
    balloonWindow = RvUI_InterfaceManager::CreateWindow(BAZAAR_BALLOON_WINDOW, nullptr, nullptr, false);
    if (balloonWindow) {
        if (KvUI_WindowCtrl* pkBalloon = KvUI_GFCManager::GetWindowCtrl(balloonWindow))
            pkBalloon->Close(nullptr);
        balloonText = BALLOON_GREETING;
        refreshBalloon = 1;
    }

    visitedItems.clear();
    for (const auto& kEntry : pkContents->m_items) {
        if (kEntry.first < 0)
            continue;
        // A copy, because the message is constant and the record pointers have to be filled in.
        BazaarExhibitEntry kItem = kEntry.second;
        kItem.m_slot = kEntry.first;
        const int32_t iItemId = static_cast<int32_t>(kItem.m_itemId);
        kItem.m_itemData = pkInfo->GetItemData(iItemId);
        kItem.m_clientItemData = pkInfo->GetCItemData(iItemId);
        // Both records are needed to show an item. One without them is logged and left out, so it
        // can be neither seen nor bought.
        if (!kItem.m_itemData || !kItem.m_clientItemData) {
            NiLogMessage(LOG_CHANNEL,
                         "\xE4\xB8\x8D\xE6\xAD\xA3 \xE3\x82\xA2\xE3\x82\xA4\xE3\x83\x86\xE3\x83\xA0"
                         "\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF(\xE3\x83\x90\xE3\x82\xB6\xE3\x83\xBC)"
                         " idx[%d] ID[%d]\n",
                         kEntry.first, iItemId);
            continue;
        }
        // Enchant ids start at 1; anything lower means no enchantment in that half.
        for (int i = 0; i < 2; ++i)
            kItem.m_enchantData[i] =
                kItem.m_enchantIds[i] >= 1 ? pkInfo->GetEnchantData(kItem.m_enchantIds[i]) : nullptr;
        for (int i = 0; i < 5; ++i) {
            const uint8_t ucId = kItem.m_modifiers[i];
            // 0 stands for no modifier slot and 255 for an open, empty one. Neither has a data
            // record; FillView tells them apart by the id.
            const bool bPresent = ucId != 0 && ucId != 255;
            kItem.m_modifierData[i] = bPresent ? pkInfo->GetModifiedEffectData(ucId) : nullptr;
            kItem.m_clientModifierData[i] = bPresent ? pkInfo->GetCModifiedEffectData(ucId) : nullptr;
        }
        RvCoomon::DeriveShownDurability(kItem);
        visitedItems[kEntry.first] = kItem;
    }
    // Also true when goods were sent but each of them was left out above.
    if (visitedItems.empty()) {
        ShowNotice(NOTICE_NOTHING_LEFT, true);
        return;
    }
    if (!OpenInterfaceWindow(BAZAAR_SHOP_WINDOW)) {
        EndTask(true);
        return;
    }
    refreshShopList = 1;
}

// The check for the shop list, which also takes the enchantments into account. A level from
// LEVEL_MAXIMUM_FORM upwards means a highest level: LEVEL_MAXIMUM_FORM + 30 allows players up to
// 30. A smaller one is the lowest level, and 0 sets no limit.
uint8_t RvInterfaceBazaarTask::IsUsableInList(const BazaarExhibitEntry& kEntry, const RvUnitStatus& kStatus)
{
    if (!kEntry.m_itemData || !BazaarGenderAndAlignment(*kEntry.m_itemData, kStatus))
        return 0;
    const uint8_t ucLevel = RvRecordValue<uint8_t>(*kEntry.m_itemData, RvItemField::LEVEL);
    int iMinimum = 0;
    int iMaximum = 0;
    if (ucLevel >= ShopItemView::LEVEL_MAXIMUM_FORM)
        iMaximum = ucLevel - ShopItemView::LEVEL_MAXIMUM_FORM;
    else
        iMinimum = ucLevel;
    for (int i = 0; i < 2; ++i) {
        const RvEnchantDataRecord* pkEnchant = kEntry.m_enchantData[i];
        if (!pkEnchant)
            continue;
        const uint8_t ucEnchant = pkEnchant->Get<uint8_t>(RvEnchantField::HALF[i] + RvEnchantField::HALF_GRADE);
        // An enchantment with a highest level counts just when the item has one itself; one with a
        // lowest level applies to any item.
        if (ucEnchant >= ShopItemView::LEVEL_MAXIMUM_FORM && iMaximum != 0)
            iMaximum = ucEnchant - ShopItemView::LEVEL_MAXIMUM_FORM;
        else if (ucEnchant >= 1 && ucEnchant < ShopItemView::LEVEL_MAXIMUM_FORM)
            iMinimum = ucEnchant;
    }
    // The lowest level is tested first, so a highest level matters only when there is no lowest
    // one.
    if (iMinimum != 0)
        return kStatus.m_level >= iMinimum ? 1 : 0;
    if (iMaximum != 0)
        return kStatus.m_level <= iMaximum ? 1 : 0;
    return 1;
}

// The check for the confirm window, which looks at the item's own level and not at its
// enchantments. Level 0 passes for any player.
uint8_t RvInterfaceBazaarTask::IsUsableToBuy(const BazaarExhibitEntry& kEntry, const RvUnitStatus& kStatus)
{
    if (!kEntry.m_itemData || !BazaarGenderAndAlignment(*kEntry.m_itemData, kStatus))
        return 0;
    const uint8_t ucLevel = RvRecordValue<uint8_t>(*kEntry.m_itemData, RvItemField::LEVEL);
    if (ucLevel < ShopItemView::LEVEL_MAXIMUM_FORM)
        return kStatus.m_level >= ucLevel ? 1 : 0;
    return kStatus.m_level <= ucLevel - ShopItemView::LEVEL_MAXIMUM_FORM ? 1 : 0;
}

// Items are keyed by their slot, so a missing key is a free slot: with 0, 1 and 3 taken the result
// is 2. -1 means that the inventory is full.
int32_t RvInterfaceBazaarTask::FirstFreeInventorySlot(const RvUnitStatus& kStatus)
{
    for (int32_t i = 0; i < INVENTORY_SLOTS; ++i)
        if (kStatus.m_items.find(i) == kStatus.m_items.end())
            return i;
    return -1;
}

// Fills a view for the shop list or, with bForList false, for the confirm window; the two differ
// in the usability check. Name and slot texts are written only where their records exist, so the
// view must be a fresh one.
void RvInterfaceBazaarTask::FillView(ShopItemView& kView, const BazaarExhibitEntry& kEntry, bool bForList) const
{
    const RvUnitStatus* pkStatus = Status();
    const RvItemDataRecord* pkData = kEntry.m_itemData;
    const RvCItemDataRecord* pkClient = kEntry.m_clientItemData;
    kView.productId = -1;
    kView.lineValue = -1;
    kView.lineValue2 = -1;
    kView.iconId = pkClient ? pkClient->Get<uint16_t>(RvTextField::CITEM_ICON) : -1;
    kView.itemId = static_cast<int32_t>(kEntry.m_itemId);
    if (pkClient)
        BazaarCopyWide(kView.name, ShopItemView::NAME_UNITS,
                       std::string(pkClient->TextAt(RvTextField::CITEM_NAME)).c_str());
    kView.price = kEntry.m_amount;
    kView.count = kEntry.m_count;
    // The kind code the shop windows name and test (60, 66-79 not usable; 18, 23-59, 62 fittable): the type byte,
    // as the NPC shop's view takes it.
    kView.itemKind = BazaarItemByte(pkData, RvItemField::TYPE);
    kView.displayValue1 = pkData ? RvRecordValue<int16_t>(*pkData, RvItemField::DISPLAY_VALUE) : 0;
    kView.displayValue2 = pkData ? RvRecordValue<int8_t>(*pkData, RvItemField::EQUIP_CLASS) : 0;
    kView.maxStack = pkData ? RvRecordValue<uint16_t>(*pkData, RvItemField::MAX_STACK) : 0;
    kView.usable = pkStatus ? (bForList ? IsUsableInList(kEntry, *pkStatus) : IsUsableToBuy(kEntry, *pkStatus)) : 0;
    kView.cashItem = 0;
    // Having exactly the price is enough, as in BuyCommand. Without the player's status the item
    // counts as neither usable nor affordable.
    kView.affordable = pkStatus && pkStatus->m_itemCount799 >= kEntry.m_amount ? 1 : 0;
    std::string kDescription;
    RvCoomon::BuildOwnedItemDescription(kDescription, kEntry, -1, -1, true);
    BazaarCopyWide(kView.description, ShopItemView::DESCRIPTION_UNITS, kDescription.c_str());
    for (int i = 0; i < 2; ++i) {
        const RvEnchantDataRecord* pkEnchant = kEntry.m_enchantData[i];
        uint8_t& ucHas = i == 0 ? kView.hasText1 : kView.hasText2;
        char* pcText = i == 0 ? kView.text1 : kView.text2;
        ucHas = pkEnchant ? 1 : 0;
        if (pkEnchant)
            BazaarCopyText(pcText, ShopItemView::TEXT_BYTES,
                           std::string(pkEnchant->TextAt(RvEnchantField::HALF[i] + RvEnchantField::HALF_EFFECT)));
    }
    // Id 0 leaves the slot out, 255 shows it as open with a fixed text, and any other id shows the
    // effect's grade with its name and text on two lines. Without the effect record the grade is
    // 0.
    for (int i = 0; i < ShopItemView::SLOTS; ++i) {
        const uint8_t ucId = kEntry.m_modifiers[i];
        if (ucId == 0) {
            kView.slotState[i] = ShopItemView::SLOT_NONE;
        } else if (ucId == 255) {
            kView.slotState[i] = ShopItemView::SLOT_OPEN;
            BazaarCopyText(kView.slotText[i], ShopItemView::TEXT_BYTES, GetMessage(BAZAAR_TEXT_OPEN_SLOT));
        } else {
            const RvModifiedEffectDataRecord* pkEffect = kEntry.m_modifierData[i];
            const RvCModifiedEffectDataRecord* pkText = kEntry.m_clientModifierData[i];
            kView.slotState[i] = pkEffect ? pkEffect->Get<uint8_t>(RvModificationField::EFFECT_GRADE) : 0;
            if (pkText)
                BazaarCopyText(kView.slotText[i], ShopItemView::TEXT_BYTES,
                               std::string(pkText->TextAt(RvModificationField::EFFECT_NAME)) + "\n" +
                                   std::string(pkText->TextAt(RvModificationField::EFFECT_TEXT)));
        }
    }
}

// Puts the goods into the window as a single category and rebuilds lineToSlot with it. The flag is
// cleared at the end, so the call is repeated on later updates until window, status and game data
// are there.
void RvInterfaceBazaarTask::FillShopWindow()
{
    RvUI_Window_Shop* pkWindow =
        KvUI_Cast<RvUI_Window_Shop>(KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(BAZAAR_SHOP_WINDOW)));
    const RvUnitStatus* pkStatus = Status();
    if (!pkWindow || !pkStatus || !RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID))
        return;
    pkWindow->SetHeader(pkStatus->m_itemCount799, pkStatus->m_itemCount800, 0);
    std::vector<ShopCategory> kList(1);
    ShopCategory& kCategory = kList[0];
    const std::string kTitle = RvCoomon::FormatDataText(GetMessage(BAZAAR_TEXT_TITLE), {visitedTitle}, 1535);
    BazaarCopyWide(kCategory.name, ShopCategory::NAME_UNITS, kTitle.c_str());
    lineToSlot.clear();
    // One view is used for the whole list and reset before each item, so that no text of the
    // previous item stays in it.
    std::unique_ptr<ShopItemView> spView(new ShopItemView());
    for (const auto& kEntry : visitedItems) {
        if (!kEntry.second.m_itemData || !kEntry.second.m_clientItemData)
            continue;
        *spView = ShopItemView();
        FillView(*spView, kEntry.second, true);
        lineToSlot[static_cast<int32_t>(kCategory.items.size())] = kEntry.first;
        kCategory.items.push_back(*spView);
    }
    pkWindow->SetCategoryList(kList);
    refreshShopList = 0;
}

// Follows the selected line to its item and opens the confirm window. Money is checked first, with
// a notice, and then room in the inventory, which the clerk answers in the balloon. Nothing is
// sent yet; ConfirmClosed does that.
void RvInterfaceBazaarTask::BuyCommand()
{
    if (selectedLine < 0)
        return;
    const auto kLine = lineToSlot.find(selectedLine);
    if (kLine == lineToSlot.end())
        return;
    const auto kEntry = visitedItems.find(kLine->second);
    RvUnitStatus* pkStatus = Status();
    if (kEntry == visitedItems.end() || !pkStatus)
        return;
    if (pkStatus->m_itemCount799 < kEntry->second.m_amount) {
        ShowNotice(NOTICE_NO_MONEY, false);
        return;
    }
    if (FirstFreeInventorySlot(*pkStatus) < 0) {
        balloonText = BALLOON_FULL;
        refreshBalloon = 1;
        return;
    }
    const int32_t iConfirm = OpenInterfaceWindow(BAZAAR_CONFIRM_WINDOW);
    if (!iConfirm) {
        EndTask(true);
        return;
    }
    // The stall slot is remembered and not the line, since lines are renumbered when the list is
    // refilled while the question is open.
    pendingPurchaseSlot = kEntry->first;
    std::unique_ptr<ShopItemView> spView(new ShopItemView());
    FillView(*spView, kEntry->second, false);
    if (auto* pkConfirm = KvUI_Cast<RvUI_Window_Shop_Confirm>(KvUI_GFCManager::GetCtrl(iConfirm)))
        pkConfirm->SetItem(*spView, RvUI_Window_Shop_Confirm::KIND_PURCHASE);
}

// Sends the purchase when the answer is 0 and the item is still at the stall. The pending slot is
// cleared in any case, so a second closing message cannot buy again.
void RvInterfaceBazaarTask::ConfirmClosed(int32_t iResult)
{
    if (KvUI_WindowCtrl* pkWindow =
            KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(BAZAAR_CONFIRM_WINDOW)))
        pkWindow->Close(nullptr);
    const auto kEntry = visitedItems.find(pendingPurchaseSlot);
    if (iResult == 0 && pendingPurchaseSlot >= 0 && kEntry != visitedItems.end()) {
        selectedLine = -1;
        // The shop takes no input until OnPurchaseResult turns it on again, so a second purchase
        // cannot be started in between.
        RvUI_Window_Shop::SetInputEnabled(0);
        PostToAll(new RvTaskMessage448(static_cast<int8_t>(kEntry->first), kEntry->second.m_objectId,
                                       kEntry->second.m_amount, static_cast<int8_t>(-1)));
    }
    pendingPurchaseSlot = -1;
}

// Handles the answer to a purchase. Input is turned on before the result is looked at, so that a
// refusal does not leave the shop locked.
void RvInterfaceBazaarTask::OnPurchaseResult(const RvTaskMessage& kMessage)
{
    const RvTaskMessage463* pkResult = dynamic_cast<const RvTaskMessage463*>(&kMessage);
    if (!pkResult)
        return;
    RvUI_Window_Shop::SetInputEnabled(1);
    if (pkResult->Get<4>() != 0) {
        ShowNotice(NOTICE_REFUSED, false);
        return;
    }
    const auto kEntry = visitedItems.find(pkResult->Get<0>());
    // The item is removed only if slot, object id and price all match the answer; a different item
    // now in the same slot stays.
    if (kEntry != visitedItems.end() && kEntry->second.m_objectId == pkResult->Get<1>() &&
        kEntry->second.m_amount == pkResult->Get<2>()) {
        visitedItems.erase(kEntry);
        refreshShopList = 1;
        balloonText = BALLOON_THANKS;
        refreshBalloon = 1;
        if (RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RV_TASK_TYPE_UNIT_INFO))
            pkUnits->PlayBazaarClerkMotion(stallId, BAZAAR_CLERK_THANKS_MOTION);
    }
    // Buying the last item ends the visit through this notice. RefreshBalloon keeps the clerk's
    // thanks up even then.
    if (visitedItems.empty())
        ShowNotice(NOTICE_NOTHING_LEFT, true);
}

// Removes an item that has left the stall, takes it off the fitting figure and closes a purchase
// question that concerns it. With other goods left the visit goes on; with none it ends through
// the notice.
void RvInterfaceBazaarTask::OnEntryGone(int32_t iSlot)
{
    const auto kEntry = visitedItems.find(iSlot);
    if (kEntry != visitedItems.end()) {
        const int8_t cEquip =
            kEntry->second.m_itemData ? RvRecordValue<int8_t>(*kEntry->second.m_itemData, RvItemField::EQUIP_CLASS) : 0;
        const auto kTried = triedOn.find(cEquip);
        // The figure may wear another item in that equipment slot by now; it is changed only if
        // this very item is the one remembered.
        if (kTried != triedOn.end() && kTried->second == static_cast<int32_t>(kEntry->second.m_itemId)) {
            triedOn.erase(kTried);
            Post(new RvTaskMessage(BAZAAR_FITTING_TRY, -1, cEquip), FITTING_TYPE);
        }
        visitedItems.erase(kEntry);
        refreshShopList = 1;
    }
    auto CloseConfirm = [] {
        if (KvUI_WindowCtrl* pkWindow =
                KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(BAZAAR_CONFIRM_WINDOW)))
            pkWindow->Close(nullptr);
    };
    if (visitedItems.empty()) {
        if (pendingPurchaseSlot >= 0)
            CloseConfirm();
        ShowNotice(NOTICE_NOTHING_LEFT, true);
    } else if (iSlot == pendingPurchaseSlot) {
        CloseConfirm();
        pendingPurchaseSlot = -1;
        ShowNotice(NOTICE_ITEM_GONE, false);
    }
}

// Passes the selected item to the fitting task. triedOn keeps one item id for each equipment slot,
// so a later item for the same slot replaces the earlier one.
void RvInterfaceBazaarTask::TryOn()
{
    const auto kLine = lineToSlot.find(selectedLine);
    if (selectedLine < 0 || kLine == lineToSlot.end())
        return;
    const auto kEntry = visitedItems.find(kLine->second);
    if (kEntry == visitedItems.end() || !kEntry->second.m_itemData)
        return;
    const RvItemDataRecord& kData = *kEntry->second.m_itemData;
    const int8_t cSlot = RvRecordValue<int8_t>(kData, RvItemField::EQUIP_CLASS);
    triedOn[cSlot] = static_cast<int32_t>(kEntry->second.m_itemId);
    // Equipment slots 15 to 23 are shown by their display value, the others by item id: slot 15
    // sends the value, slot 14 the id.
    const int32_t iValue = cSlot >= 15 && cSlot <= 23 ? RvRecordValue<int16_t>(kData, RvItemField::DISPLAY_VALUE)
                                                      : static_cast<int32_t>(kEntry->second.m_itemId);
    Post(new RvTaskMessage(BAZAAR_FITTING_TRY, iValue, cSlot), FITTING_TYPE);
}

// Reacts to a new state of this very stall; changes of other stalls or market units are dropped.
// What a state means depends on the mode, and in the undecided or ending mode nothing happens.
void RvInterfaceBazaarTask::OnStallChanged(const RvTaskMessage& kMessage)
{
    const RvTaskMessage473* pkChange = dynamic_cast<const RvTaskMessage473*>(&kMessage);
    if (!pkChange || pkChange->m_valueA != npcUnitId || pkChange->m_valueB != stallId)
        return;
    const int32_t iState = pkChange->m_result;
    if (mode == MODE_SETUP) {
        // States 1 and 2 mean that the stall has been taken, but they count only while no fee
        // answer is pending.
        if (!feePending && (iState == 1 || iState == 2))
            ShowNotice(NOTICE_STALL_TAKEN, true);
    } else if (mode == MODE_VISIT) {
        // For a visitor both a freed stall and one being prepared end the visit. The confirm
        // window is closed first, so no purchase can be confirmed under the notice.
        if (iState == 0 || iState == 2) {
            if (KvUI_WindowCtrl* pkWindow =
                    KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(BAZAAR_CONFIRM_WINDOW)))
                pkWindow->Close(nullptr);
            ShowNotice(iState == 0 ? NOTICE_STALL_CLOSED : NOTICE_STALL_CHANGED, true);
        }
    } else if (mode == MODE_CLERK || mode == MODE_RUNNING) {
        if (iState == 0)
            ShowNotice(NOTICE_OWN_FREED, true);
    }
}

// Fills the inventory window that the shop opens on request. The flag stays set while that window
// or the player's status is missing, so the list is filled on the first update that has both.
void RvInterfaceBazaarTask::RefreshShopInventory()
{
    RvUI_Window_Shop_Inventory* pkWindow = KvUI_Cast<RvUI_Window_Shop_Inventory>(
        KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(BAZAAR_INVENTORY_WINDOW)));
    const RvUnitStatus* pkStatus = Status();
    if (!pkWindow || !pkStatus)
        return;
    refreshShopInventory = 0;
    std::unique_ptr<ShopInventoryList> spList(new ShopInventoryList());
    // Counts the whole inventory, including entries that the loop leaves out for lack of a client
    // record or because of their slot number.
    spList->leadingValue = static_cast<int32_t>(pkStatus->m_items.size());
    for (const auto& kEntry : pkStatus->m_items) {
        const RvItemRecord& kItem = kEntry.second;
        if (!kItem.m_clientItemData || kEntry.first < 0 || kEntry.first >= ShopInventoryList::SLOTS)
            continue;
        ShopInventorySlot& kSlot = spList->slots[kEntry.first];
        kSlot.iconId = kItem.m_clientItemData->Get<uint16_t>(RvTextField::CITEM_ICON);
        std::string kText;
        RvCoomon::BuildOwnedItemDescription(kText, kItem, -1, -1, true);
        BazaarCopyText(kSlot.description, sizeof(kSlot.description), kText);
        const uint16_t usStack =
            kItem.m_itemData ? RvRecordValue<uint16_t>(*kItem.m_itemData, RvItemField::MAX_STACK) : 1;
        // -1 in place of a count is for items that do not stack; an item without its data record
        // is treated as one of these.
        kSlot.count = usStack == 1 ? -1 : kItem.m_count;
        kSlot.equipped = kItem.m_equipped;
    }
    pkWindow->SetItemList(*spList);
}

// Shows or hides the clerk's balloon according to balloonText. It is hidden without a text and
// while a notice that ends the task is next in the queue, except for the thanks after a purchase.
void RvInterfaceBazaarTask::RefreshBalloon()
{
    KvUI_WindowCtrl* pkWindow = balloonWindow ? KvUI_GFCManager::GetWindowCtrl(balloonWindow) : nullptr;
    if (!clerk || !pkWindow)
        return;
    if (balloonText == BALLOON_NONE || (PendingNoticeEnds() && balloonText != BALLOON_THANKS)) {
        pkWindow->Close(nullptr);
        return;
    }
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    // The clerk's record holds its text ids as 4-byte values from byte 12 on, in the order of the
    // balloon texts: value 2 is read at byte 20. Changing the order of those constants would pick
    // wrong lines.
    const int32_t iTextId = clerk->Get<int32_t>(12 + 4 * static_cast<size_t>(balloonText));
    const char* pcText = pkInfo ? pkInfo->GetBazaarMessageText(iTextId) : nullptr;
    pkWindow->OnRestore(nullptr, nullptr);
    // Window 200 is the HUD's speech balloon; it is driven through the balloon interface (its own, where a
    // cut-scene balloon stands in, else an adapter over the window).
    std::optional<RvSpeechBalloonAdapter> kAdapter;
    // The result may point into kAdapter, so the adapter must live as long as the pointer is used.
    KvSpeechBalloon* pkBalloon = RvSpeechBalloonOf(balloonWindow, kAdapter);
    if (!pkBalloon)
        return;
    pkBalloon->SetMode(BAZAAR_BALLOON_MODE);
    if (RvUI_Window_SpeechBalloon* pkSpeech = KvUI_Cast<RvUI_Window_SpeechBalloon>(pkWindow))
        pkSpeech->SetStyle(0);
    const GString kWide = KvUI_Utf8ToBoundedText(pcText ? pcText : "", 767);
    pkBalloon->SetText(kWide.GetBuffer(), true);
}

// Keeps the balloon at its anchor while the camera moves, and so runs on each update. If the
// anchor cannot be projected, the balloon stays where it was.
void RvInterfaceBazaarTask::PlaceBalloon()
{
    if (balloonText == BALLOON_NONE || !balloonWindow)
        return;
    const RvCameraTask* pkCameras = RvFindTask<RvCameraTask>(RvCameraTask::TYPE_ID);
    const NiCamera* pkCamera = pkCameras ? pkCameras->GetCamera() : nullptr;
    NiAppFramework* pkApp = NiAppFramework::GetInstance();
    float fX = 0.0f;
    float fY = 0.0f;
    float fDepth = 0.0f;
    if (!pkCamera || !pkApp || !ProjectToScreen(pkCamera, &balloonAnchor, &fX, &fY, &fDepth, 0.00001f))
        return;
    const int32_t iX = TruncateToPixel(fX * static_cast<float>(pkApp->GetFrameBufferWidth()));
    // The projection counts upwards from the bottom, pixels downwards from the top, hence 1 - fY.
    // On a 1280 x 720 frame, 0.5 and 0.75 give pixel 640, 180.
    const int32_t iY = TruncateToPixel(static_cast<float>(pkApp->GetFrameBufferHeight()) * (1.0f - fY));
    // An unchanged pixel position is not sent again.
    if (iX == balloonX && iY == balloonY)
        return;
    balloonX = iX;
    balloonY = iY;
    std::optional<RvSpeechBalloonAdapter> kAdapter;
    if (KvSpeechBalloon* pkBalloon = RvSpeechBalloonOf(balloonWindow, kAdapter))
        pkBalloon->SetAnchor(iX, iY, true);
}

// Turns the camera to the clerk's head once. The pending flag is cleared only when the model is
// ready, so Update calls this again until then.
void RvInterfaceBazaarTask::FrameCamera()
{
    if (!clerkModel || !clerkModel->IsReady())
        return;
    cameraPending = 0;
    RvCameraTask* pkCameras = RvFindTask<RvCameraTask>(RvCameraTask::TYPE_ID);
    if (!pkCameras)
        return;
    NiPoint3 kHead;
    // A model without the head node is framed at a fixed height above its own position.
    if (!clerkModel->GetNodeWorldPosition(BAZAAR_BALLOON_NODE, kHead))
        kHead = clerkModel->GetPosition() + NiPoint3(0.0f, 0.0f, BAZAAR_HEAD_HEIGHT);
    pkCameras->DropFraming();
    if (mode == MODE_VISIT)
        pkCameras->FrameModel(kHead, stallDirection, BAZAAR_FRAMING_BLEND);
    else
        pkCameras->FrameModel(kHead, stallDirection, BAZAAR_FRAMING_BLEND, false);
}

// Parameter 1 is the window's handle; parameter 2 is the chosen line for the shop window and the
// answer for the confirm window.
void RvInterfaceBazaarTask::OnWindowNotify(const RvTaskMessage& kMessage)
{
    const int32_t iWindowId = RvUI_InterfaceManager::GetWindowIdOfHandle(kMessage.GetParam1());
    if (iWindowId == BAZAAR_SHOP_WINDOW) {
        const int32_t iLine = kMessage.GetParam2();
        // Choosing another line brings the greeting back after the clerk has given thanks or said
        // that the inventory is full.
        if (iLine != selectedLine && balloonText != BALLOON_GREETING) {
            balloonText = BALLOON_GREETING;
            refreshBalloon = 1;
        }
        selectedLine = iLine;
    } else if (iWindowId == BAZAAR_CONFIRM_WINDOW) {
        ConfirmClosed(kMessage.GetParam2());
    }
}

// Sends a button press to the action for its window; the main index is the button's number within
// that window.
void RvInterfaceBazaarTask::OnWindowClosed(const RvTaskMessage& kMessage)
{
    const RvTaskMessage957* pkButton = dynamic_cast<const RvTaskMessage957*>(&kMessage);
    if (!pkButton)
        return;
    const int32_t iWindowId = RvUI_InterfaceManager::GetWindowIdOfHandle(pkButton->GetWindowHandle());
    const int32_t iValue = pkButton->GetSubId();
    const int32_t iResult = pkButton->GetMainIndex();
    // In these windows just the events with sub id 0 are buttons. The others, such as the shop's
    // close control, are dealt with in OnControlEvent.
    if ((iWindowId == RV_WINDOW_BAZAAR_0 || iWindowId == RV_WINDOW_BAZAAR_INVENTORY ||
         iWindowId == BAZAAR_SHOP_WINDOW) &&
        iValue != 0)
        return;
    switch (iWindowId) {
    case RV_WINDOW_BAZAAR_CONFIRM:
        if (KvUI_WindowCtrl* pkWindow =
                KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(RV_WINDOW_BAZAAR_CONFIRM)))
            pkWindow->Close(nullptr);
        if (iResult == 0)
            AcceptTerms();
        else if (iResult == 1)
            EndTask(true);
        break;
    case RV_WINDOW_BAZAAR_SELECT:
        if (iResult == 0)
            DecideClerk();
        else if (iResult == 1)
            StepClerk(-1);
        else if (iResult == 2)
            StepClerk(1);
        break;
    case RV_WINDOW_BAZAAR_INVENTORY:
        if (iResult == 0) {
            FinishComment();
        } else if (iResult == 1) {
            PlaceItem(selectedInventorySlot, -1);
        } else if (iResult == 2) {
            // The typed comment is read out of the window before the clerk choice begins, so the
            // text is kept in the task.
            if (auto* pkWindow = KvUI_Cast<RvUI_Window_BazaarInventory>(
                    KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(RV_WINDOW_BAZAAR_INVENTORY))))
                comment = pkWindow->GetComment();
            BeginClerkChoice();
        } else if (iResult == 3) {
            AskClose();
        }
        break;
    case RV_WINDOW_BAZAAR_0:
        if (iResult == 0)
            ApplyPrice();
        else if (iResult == 1)
            CancelPrice();
        break;
    case BAZAAR_SHOP_WINDOW:
        if (iResult == 0)
            BuyCommand();
        else if (iResult == 1)
            TryOn();
        else if (iResult == 2 || iResult == 4)
            EndTask(true);
        else if (iResult == 3)
            OpenInterfaceWindow(BAZAAR_INVENTORY_WINDOW);
        break;
    case BAZAAR_FITTING_WINDOW:
        // The fitting window belongs to the fitting task, so its button is passed on with the
        // window's handle.
        Post(new RvTaskMessage(BAZAAR_FITTING_CLOSED, pkButton->GetWindowHandle(), iResult), FITTING_TYPE);
        break;
    case BAZAAR_INVENTORY_WINDOW:
        if (KvUI_WindowCtrl* pkWindow =
                KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(BAZAAR_INVENTORY_WINDOW)))
            pkWindow->Close(nullptr);
        break;
    default:
        break;
    }
}

// Sends control events to the window they came from: the shop's close control ends the visit,
// fitting events go to the fitting task, and those of the owner's two windows go to OnOwnControl.
void RvInterfaceBazaarTask::OnControlEvent(const RvTaskMessage& kMessage)
{
    const RvTaskMessage956* pkEvent = dynamic_cast<const RvTaskMessage956*>(&kMessage);
    if (!pkEvent)
        return;
    const int32_t iWindowId = RvUI_InterfaceManager::GetWindowIdOfHandle(pkEvent->GetSourceWord(0));
    if (iWindowId == BAZAAR_SHOP_WINDOW) {
        if (pkEvent->GetSourceWord(4) == BAZAAR_SUB_CLOSE)
            EndTask(true);
    } else if (iWindowId == BAZAAR_FITTING_WINDOW) {
        // Post takes over the message it is given, so the received one cannot be passed on and a
        // copy is sent. The copy carries code 0, by which the fitting task receives it.
        RvTaskMessage956* pkCopy = new RvTaskMessage956(*pkEvent);
        pkCopy->SetCode(0);
        Post(pkCopy, FITTING_TYPE);
    } else if (iWindowId == RV_WINDOW_BAZAAR_0 || iWindowId == RV_WINDOW_BAZAAR_INVENTORY) {
        OnOwnControl(*pkEvent, iWindowId);
    }
}
