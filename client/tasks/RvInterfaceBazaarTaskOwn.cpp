// The owner's side of the stall conversation: renting a free stall (terms, fee, clerk), then placing, pricing,
// taking back and collecting the entries of the own bazaar, its comment and its closing.

#include "client/app/RvTaskMessageCodes.h"
#include "client/tasks/RvInterfaceBazaarTask.h"

#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvBazaarSlotViews.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Bazaar.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BazaarConfirm.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BazaarInventory.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BazaarSelect.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvBaseUnit.h"
#include "client/game/RvBazaarNpcUnit.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvSkillExecuteSupport.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvBazaarMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"
#include "client/graphics/KvWorldRenderer.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiMatrix3.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

// These ids are passed through GetWindow to obtain the handle that the window lookups below work
// with; the constants themselves are not handles.
constexpr int32_t OWN_CONFIRM_WINDOW = RV_WINDOW_BAZAAR_CONFIRM;
constexpr int32_t OWN_SELECT_WINDOW = RV_WINDOW_BAZAAR_SELECT;
constexpr int32_t OWN_INVENTORY_WINDOW = RV_WINDOW_BAZAAR_INVENTORY;
constexpr int32_t OWN_SLOTS_WINDOW = RV_WINDOW_BAZAAR_0;
constexpr int32_t OWN_DETAIL_INTERFACE = RV_INTERFACE_ITEM_DETAIL;
constexpr int32_t OWN_DIALOG_INTERFACE = RV_INTERFACE_YES_NO_WIDE;
// The close question in AskClose and the message that takes the question down in OnClosed carry
// this same number, so both must keep using the one constant.
constexpr int32_t OWN_CLOSE_ANSWER = 922;
// Serves twice: CollectAmount uses it as the amount when the whole proceeds are asked for, and
// Collect uses it as the largest amount that still needs a free inventory slot.
constexpr int32_t OWN_COLLECT_LIMIT = 50000;
constexpr uint32_t OWN_FLAG_BAZAAR = 0x2;
constexpr uint8_t OWN_STATE_ON_SALE = 0;
constexpr uint8_t OWN_STATE_LEFT = 1;
constexpr uint8_t OWN_STATE_SOLD = 2;
// Marks an entry that exists on the client alone: PlaceItem sets it, and nothing is sent for the
// entry until ApplyPrice posts its first price. The same value on an inventory item shows that the
// item already lies in the stall.
constexpr uint8_t OWN_STATE_PLACED = 254;
// State of an inventory item that is not lying in the stall. TakeBack restores it when a placed
// entry is undone.
constexpr uint8_t OWN_MARK_FREE = 255;
constexpr int32_t OWN_TEXT_CLERK_CHOICE = 30011;
constexpr int32_t OWN_TEXT_MANAGEMENT = 30012;
constexpr int32_t OWN_TEXT_CLOSE_QUESTION = 30013;
constexpr int32_t OWN_TEXT_CLOSE_REFUSED = 30014;
constexpr int32_t OWN_TEXT_CLERK_FORMAT = 30016;
constexpr int32_t OWN_NOTICE_NO_MONEY = 30003;
constexpr int32_t OWN_NOTICE_CLOSED = 30004;
constexpr float OWN_JUST_CLOSED_SECONDS = 30.0f;
constexpr size_t OWN_DESCRIPTION_BYTES = 6143;
constexpr size_t OWN_COMMENT_BYTES = 384;
constexpr int32_t OWN_SUB_MINIMIZE = 0x10000;
constexpr int32_t OWN_SUB_MAXIMIZE = 0x20000;
constexpr int32_t OWN_SUB_CLOSE = 0x40000;
const float OWN_ANNOUNCE_COLOUR[4] = {1.0f, 0.85f, 0.4f, 1.0f};

// The result can be null, for instance when the control is of another class, so callers test it
// before use.
template <class Window> Window* OwnWindow(int32_t iWindowId)
{
    return KvUI_Cast<Window>(KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(iWindowId)));
}

void OwnCloseWindow(int32_t iWindowId)
{
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(iWindowId)))
        pkWindow->Close(nullptr);
}

void OwnAnnounce(int32_t iText)
{
    RvCoomon::ShowAnnounceText215(GetMessage(iText), OWN_ANNOUNCE_COLOUR[0], OWN_ANNOUNCE_COLOUR[1],
                                  OWN_ANNOUNCE_COLOUR[2], OWN_ANNOUNCE_COLOUR[3]);
}

// The text is taken by value because it is shortened here. The cut leaves one byte for the
// terminator, which the copy of size() + 1 bytes includes: a buffer of 1024 bytes takes at most
// 1023 bytes of text. stSize must be at least 1, since stSize - 1 is unsigned.
void OwnDescription(char* pcOut, size_t stSize, std::string kText)
{
    RvCoomon::CutUtf8ToBytes(kText, std::min(stSize - 1, OWN_DESCRIPTION_BYTES));
    std::memcpy(pcOut, kText.c_str(), kText.size() + 1);
}

// A clerk can be offered when its human record exists and is of the devil model kind. ShowClerk
// makes the same test before it builds a model, so the two must stay in step.
bool OwnHumanNpcUsable(const RvGameInfoTask& kInfo, const BazaarClerkRecord& kClerk)
{
    const RvHNPCDataRecord* pkHuman = kInfo.GetHNPCData(RvBazaarNpcUnit::HumanNpcIdOf(kClerk));
    return pkHuman &&
           pkHuman->Get<uint8_t>(RvBazaarNpcUnit::HNPC_MODEL_KIND_OFFSET) == RvBazaarNpcUnit::HNPC_DEVIL_MODEL;
}

} // namespace

// Clerks 0 to 99 pass in any zone, and three zones add one hundred of their own. Clerk 250
// therefore passes in zone 130101 and nowhere else, clerk 150 in zone 100101 and nowhere else.
bool RvInterfaceBazaarTask::IsClerkAllowedInZone(int32_t iClerkId, int32_t iZoneId)
{
    switch (iZoneId) {
    case 100101:
        return iClerkId < 200;
    case 130101:
        return (iClerkId >= 0 && iClerkId <= 99) || (iClerkId >= 200 && iClerkId <= 299);
    case 140101:
        return (iClerkId >= 0 && iClerkId <= 99) || (iClerkId >= 300 && iClerkId <= 399);
    default:
        return iClerkId < 100;
    }
}

// An asked amount of -1 stands for as much as one collection gives: proceeds of 80000 yield 50000,
// proceeds of 30000 yield 30000. A stated amount is held down by the proceeds alone, so asking for
// 70000 out of 80000 yields 70000.
int32_t RvInterfaceBazaarTask::CollectAmount(int32_t iAsked, int32_t iProceeds)
{
    return std::min(iAsked == -1 ? OWN_COLLECT_LIMIT : iAsked, iProceeds);
}

// Chooses the clerk shown first and then asks for the terms, which come back through OnTerms.
// Without a clerk table or a usable clerk it returns before posting anything, and mode keeps its
// value.
void RvInterfaceBazaarTask::BeginSetup()
{
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    const RvBazaarClerkNPCDataTable* pkTable = pkInfo ? pkInfo->GetBazaarClerkNPCTable() : nullptr;
    if (!pkTable || pkTable->GetCount() == 0)
        return;
    const int32_t iZone = ZoneId();
    // Both hold row indexes of the table, not clerk ids; -1 means none found yet.
    int32_t iFirst = -1;
    int32_t iPreferred = -1;
    for (int32_t i = 0; i < pkTable->GetCount(); ++i) {
        const BazaarClerkRecord& kRow = *pkTable->GetRecord(i);
        const int32_t iId = kRow.Get<int32_t>(0);
        if (!IsClerkAllowedInZone(iId, iZone) || !OwnHumanNpcUsable(*pkInfo, kRow))
            continue;
        if (iFirst < 0)
            iFirst = i;
        // Zones 100101 and 130101 prefer a clerk from their own hundred. With ids 5, 7 and 210 in
        // rows 0 to 2, zone 130101 gets iFirst 0 and iPreferred 2, so row 2 is taken. Zone 140101
        // has no such preference and starts with its first allowed row.
        if (iPreferred < 0 &&
            ((iZone == 100101 && iId >= 100 && iId <= 199) || (iZone == 130101 && iId >= 200 && iId <= 299)))
            iPreferred = i;
    }
    if (iFirst < 0)
        return;
    clerkIndex = iPreferred >= 0 ? iPreferred : iFirst;
    clerk = pkTable->GetRecord(clerkIndex);
    MarkInventoryFree();
    PostToAll(new RvTaskMessage(RV_TMES_BAZAAR_ASK_TERMS));
    mode = MODE_SETUP;
}

// The message carries the seconds, the fee and a result, in that order. A result other than 0 ends
// the task, and so does a confirm window that can't be had, because the owner could then neither
// accept nor decline.
void RvInterfaceBazaarTask::OnTerms(const RvTaskMessage& kMessage)
{
    const RvTaskMessage467* pkTerms = dynamic_cast<const RvTaskMessage467*>(&kMessage);
    if (!pkTerms)
        return;
    if (pkTerms->Get<2>() != 0) {
        EndTask(true);
        return;
    }
    setupSeconds = pkTerms->Get<0>();
    setupFee = pkTerms->Get<1>();
    OpenInterfaceWindow(OWN_CONFIRM_WINDOW);
    RvUI_Window_BazaarConfirm* pkWindow = OwnWindow<RvUI_Window_BazaarConfirm>(OWN_CONFIRM_WINDOW);
    if (!pkWindow) {
        EndTask(true);
        return;
    }
    pkWindow->SetTerms(setupSeconds, setupFee);
}

// Holding exactly the fee is enough. The local count is not reduced here; the payment is just
// requested, and feePending records that the request has gone out.
void RvInterfaceBazaarTask::AcceptTerms()
{
    const RvUnitStatus* pkStatus = Status();
    if (!pkStatus)
        return;
    if (pkStatus->m_itemCount799 < setupFee) {
        ShowNotice(OWN_NOTICE_NO_MONEY, true);
        return;
    }
    PostToAll(new RvTaskMessage(RV_TMES_BAZAAR_PAY_FEE, setupFee, 0));
    feePending = 1;
}

// Takes over the stall's state from the player record. A close time above 0 means a running stall;
// otherwise the expiry becomes -1, which makes Countdown return at once, and the comment held by
// the task is left as it was.
void RvInterfaceBazaarTask::OnRecordRefreshed()
{
    RvPlayerData* pkData = Data();
    if (!pkData)
        return;
    const float fExpiry = pkData->m_bazaarSettings.m_closeTime;
    if (fExpiry > 0.0f) {
        expiryTime = fExpiry;
        // Started minutes count as whole ones: 125 seconds left give 2 + 1 = 3, and 59 seconds
        // give 1. Countdown uses the same rule, so a change here must be made there too, or the
        // display would jump.
        minutesLeft = static_cast<int32_t>((fExpiry - Now()) / 60.0f) + 1;
        comment = pkData->m_bazaarTextB;
    } else {
        minutesLeft = 1;
        expiryTime = -1.0f;
    }
    RecomputeSaleTimes();
    StallDecision();
}

// Enters the conversation at the right point: in MODE_SETUP the owner still has to choose a clerk,
// in other modes the choice counts as made and management opens directly. The select window is
// required by both paths, so failing to open it ends the task.
void RvInterfaceBazaarTask::Resume()
{
    if (!OpenInterfaceWindow(OWN_SELECT_WINDOW)) {
        EndTask(true);
        return;
    }
    if (RvUI_Window_BazaarSelect* pkSelect = OwnWindow<RvUI_Window_BazaarSelect>(OWN_SELECT_WINDOW))
        pkSelect->SetMode(0);
    const RvPlayerData* pkData = Data();
    if (pkData && pkData->m_bazaarSettings.m_closeTime > 0.0f) {
        expiryTime = pkData->m_bazaarSettings.m_closeTime;
        minutesLeft = static_cast<int32_t>((expiryTime - Now()) / 60.0f) + 1;
    }
    // A clerk model that already exists is kept. Without one, the clerk row has to be found first,
    // because ShowClerk does nothing while clerk is null.
    if (!clerkModel) {
        const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
        const RvBazaarClerkNPCDataTable* pkTable = pkInfo ? pkInfo->GetBazaarClerkNPCTable() : nullptr;
        if (!clerk && pkTable && pkData) {
            // The test on clerk in the loop condition stops the search at the first row whose id
            // matches the recorded one.
            for (int32_t i = 0; i < pkTable->GetCount() && !clerk; ++i)
                if (pkTable->GetRecord(i)->Get<int32_t>(0) == pkData->m_bazaarClerkId) {
                    clerk = pkTable->GetRecord(i);
                    clerkIndex = i;
                }
            // If no row carries the recorded id, row 0 stands in, so there is still a clerk to
            // show and a valid index for StepClerk to start from.
            if (!clerk && pkTable->GetCount() > 0) {
                clerk = pkTable->GetRecord(0);
                clerkIndex = 0;
            }
        }
        ShowClerk();
    }
    if (mode == MODE_SETUP) {
        clerkChosen = 0;
        BeginClerkChoice();
    } else {
        clerkChosen = 1;
        OpenManagement();
    }
}

// The inventory and slot windows belong to the management step and are closed here; OpenManagement
// opens them again once the clerk is settled.
void RvInterfaceBazaarTask::BeginClerkChoice()
{
    mode = MODE_CLERK;
    OwnCloseWindow(OWN_INVENTORY_WINDOW);
    OwnCloseWindow(OWN_SLOTS_WINDOW);
    OpenInterfaceWindow(OWN_SELECT_WINDOW);
    if (RvUI_Window_BazaarSelect* pkSelect = OwnWindow<RvUI_Window_BazaarSelect>(OWN_SELECT_WINDOW))
        pkSelect->SetMode(0);
    OwnAnnounce(OWN_TEXT_CLERK_CHOICE);
    refreshClerkText = 1;
}

// Moves to the next allowed clerk in the given direction, with wrap-around: in a table of 5 rows,
// index 4 and +1 lead to 0, index 0 and -1 lead to 4. The search starts from clerkIndex, and clerk
// and clerkIndex change together on a hit, so they keep naming the same row.
void RvInterfaceBazaarTask::StepClerk(int iDirection)
{
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    const RvBazaarClerkNPCDataTable* pkTable = pkInfo ? pkInfo->GetBazaarClerkNPCTable() : nullptr;
    if (!pkTable || pkTable->GetCount() == 0)
        return;
    const int32_t iCount = pkTable->GetCount();
    const int32_t iZone = ZoneId();
    int32_t iIndex = clerkIndex;
    // With steps of one row, the last try lands on the starting row again. If no other clerk fits,
    // the current one is simply shown anew.
    for (int32_t iTries = 0; iTries < iCount; ++iTries) {
        iIndex += iDirection;
        if (iIndex >= iCount)
            iIndex = 0;
        if (iIndex < 0)
            iIndex = iCount - 1;
        const BazaarClerkRecord& kRow = *pkTable->GetRecord(iIndex);
        const int32_t iHumanId = RvBazaarNpcUnit::HumanNpcIdOf(kRow);
        const RvHNPCDataRecord* pkHuman = pkInfo->GetHNPCData(iHumanId);
        // A missing human record ends the step with a log entry, leaving the current clerk and its
        // model in place.
        if (!pkHuman) {
            NiLogMessage(LOG_CHANNEL,
                         "\xE4\xBA\xBA\xE5\x9E\x8B\xEF\xBC\xAE\xEF\xBC\xB0\xEF\xBC\xA3\xE3\x83\x87\xE3\x83\xBC\xE3\x82"
                         "\xBF\xE3\x81\xAA\xE3\x81\x97 ID[%d]\n",
                         iHumanId);
            return;
        }
        if (pkHuman->Get<uint8_t>(RvBazaarNpcUnit::HNPC_MODEL_KIND_OFFSET) == RvBazaarNpcUnit::HNPC_DEVIL_MODEL &&
            IsClerkAllowedInZone(kRow.Get<int32_t>(0), iZone)) {
            clerkIndex = iIndex;
            clerk = &kRow;
            ShowClerk();
            return;
        }
    }
}

// Only requests the choice. The clerk is written to the player record in OnClerkFixed, after a
// result of 0 has come back.
void RvInterfaceBazaarTask::DecideClerk()
{
    if (!clerk) {
        EndTask(true);
        return;
    }
    PostToAll(new RvTaskMessage(RV_TMES_BAZAAR_FIX_CLERK, clerk->Get<int32_t>(0), 0));
    if (RvUI_Window_BazaarSelect* pkSelect = OwnWindow<RvUI_Window_BazaarSelect>(OWN_SELECT_WINDOW))
        pkSelect->SetMode(1);
}

// The id is recorded before management opens, because Resume finds the clerk by it and
// RefreshClerkText compares against it. The record field has 16 bits, so clerk ids must not exceed
// 32767.
void RvInterfaceBazaarTask::OnClerkFixed(int32_t iResult)
{
    if (iResult != 0) {
        EndTask(true);
        return;
    }
    if (RvPlayerData* pkData = Data(); pkData && clerk)
        pkData->m_bazaarClerkId = static_cast<int16_t>(clerk->Get<int32_t>(0));
    clerkChosen = 1;
    OpenManagement();
}

// Acts just on a model that ShowClerk added itself; a clerkModel without the ownership flag is
// left standing. The pointers and the flag are reset even when the world renderer is already gone,
// so no later call tries to remove the model a second time.
void RvInterfaceBazaarTask::RemoveOwnModel()
{
    if (!clerkModelOwned)
        return;
    RvFieldInfoTask* pkField = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID);
    if (KvWorldRenderer* pkWorld = pkField ? pkField->GetFieldSystem() : nullptr)
        pkWorld->RemoveModel(ownedClerk);
    ownedClerk = nullptr;
    clerkModel = nullptr;
    clerkModelOwned = 0;
}

// Replaces the clerk's model in the field. The old model goes before the new clerk's records are
// checked, so a clerk without a usable model leaves the place empty instead of showing the
// previous one.
void RvInterfaceBazaarTask::ShowClerk()
{
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    if (!clerk || !pkInfo || !Data())
        return;
    // The band names the clerk even where the field draws no model.
    refreshClerkText = 1;
    RvFieldInfoTask* pkField = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID);
    KvWorldRenderer* pkWorld = pkField ? pkField->GetFieldSystem() : nullptr;
    if (!pkWorld)
        return;
    RemoveOwnModel();
    const RvHNPCDataRecord* pkHuman = pkInfo->GetHNPCData(RvBazaarNpcUnit::HumanNpcIdOf(*clerk));
    if (!pkHuman || pkHuman->Get<uint8_t>(RvBazaarNpcUnit::HNPC_MODEL_KIND_OFFSET) != RvBazaarNpcUnit::HNPC_DEVIL_MODEL)
        return;
    const RvCModelDataRecord* pkModel =
        pkInfo->GetCModelData1(pkHuman->Get<int32_t>(RvBazaarNpcUnit::HNPC_MODEL_ID_OFFSET));
    if (!pkModel)
        return;
    KvDevilPtr spClerk = new KvDevil;
    const std::string kPath = "Devil/Bone/" + RvMotionInfo::GetModelName(pkModel);
    // When adding fails, the model is removed from the world again and none of the task's fields
    // are set, so RemoveOwnModel finds nothing to do later.
    if (!pkWorld->AddModel(spClerk, kPath.c_str(), true, 2)) {
        pkWorld->RemoveModel(spClerk);
        return;
    }
    spClerk->SetScale(RvMotionInfo::GetModelScale(pkModel));
    spClerk->SetPosition(stallPosition);
    NiMatrix3 kRotation;
    // atan2(-1, 0) is -90 degrees, the angle of the direction (0, -1), so a stall facing that way
    // needs no turn. For a direction of (1, 0) the result is -90 - 0 = -90 degrees.
    kRotation.MakeZRotation(std::atan2(-1.0f, 0.0f) - std::atan2(stallDirection.y, stallDirection.x));
    spClerk->SetRotation(kRotation);
    spClerk->PlayMotion(RvBazaarNpcUnit::ClerkMotionOf(*clerk), 1, 0, 1.0f, 0.0f, 1);
    // These three fields belong together: the flag tells RemoveOwnModel that ownedClerk is its to
    // remove, while Resume tests clerkModel to see whether a model has to be built.
    ownedClerk = spClerk;
    clerkModel = spClerk;
    clerkModelOwned = 1;
    cameraPending = 1;
}

// Shows the bare name, except when a clerk has been chosen, the choice is open again and the clerk
// on view is the recorded one; then the name is set into the message format. A missing human
// record gives an empty name.
void RvInterfaceBazaarTask::RefreshClerkText()
{
    RvUI_Window_BazaarSelect* pkSelect = OwnWindow<RvUI_Window_BazaarSelect>(OWN_SELECT_WINDOW);
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    if (!pkSelect || !pkInfo || !clerk)
        return;
    const RvHNPCDataRecord* pkHuman = pkInfo->GetHNPCData(RvBazaarNpcUnit::HumanNpcIdOf(*clerk));
    const std::string kName = pkHuman ? std::string(pkHuman->TextAt(12)) : std::string();
    const RvPlayerData* pkData = Data();
    std::string kText = kName;
    if (clerkChosen && mode == MODE_CLERK && pkData && pkData->m_bazaarClerkId == clerk->Get<int32_t>(0))
        kText = RvCoomon::FormatDataText(GetMessage(OWN_TEXT_CLERK_FORMAT), {kName}, BazaarClerkName::HALF_SIZE - 1);
    std::unique_ptr<BazaarClerkName> spName(new BazaarClerkName());
    // The formatted text can be longer than the bare name, so it is cut once more to leave room
    // for the terminator that the copy below takes along.
    RvCoomon::CutUtf8ToBytes(kText, BazaarClerkName::HALF_SIZE - 1);
    std::memcpy(spName->first, kText.c_str(), kText.size() + 1);
    pkSelect->SetClerkName(*spName);
}

// Both windows are first given blank views, and the refresh flags then request the real contents.
// Either window failing to open ends the task. The selections are reset to -1, so the first click
// on a slot selects it instead of acting on it.
void RvInterfaceBazaarTask::OpenManagement()
{
    mode = MODE_RUNNING;
    if (!OpenInterfaceWindow(OWN_INVENTORY_WINDOW)) {
        EndTask(true);
        return;
    }
    std::unique_ptr<BazaarSlotView[]> spViews(new BazaarSlotView[INVENTORY_SLOTS]);
    if (RvUI_Window_BazaarInventory* pkInventory = OwnWindow<RvUI_Window_BazaarInventory>(OWN_INVENTORY_WINDOW))
        pkInventory->SetSlots(spViews.get());
    refreshInventoryList = refreshInventorySelection = refreshComment = 1;
    if (!OpenInterfaceWindow(OWN_SLOTS_WINDOW)) {
        EndTask(true);
        return;
    }
    if (RvUI_Window_Bazaar* pkSlots = OwnWindow<RvUI_Window_Bazaar>(OWN_SLOTS_WINDOW)) {
        pkSlots->SetSlots(spViews.get());
        pkSlots->SetPrice(0);
        pkSlots->SetPriceRange(-1, -1);
        pkSlots->SetKeypadEnabled(0);
    }
    refreshSlotList = 1;
    RecomputeSaleTimes();
    if (RvUI_Window_BazaarSelect* pkSelect = OwnWindow<RvUI_Window_BazaarSelect>(OWN_SELECT_WINDOW))
        pkSelect->SetMode(1);
    OwnAnnounce(OWN_TEXT_MANAGEMENT);
    selectedInventorySlot = selectedBazaarSlot = -1;
    refreshClerkText = 1;
}

// For sold entries m_time is a point on the Now() clock. Times already reached become -1, and
// latestSaleWait takes the latest one still ahead, or -1 if there is none: at 1000, times of 900,
// 1200 and 1300 leave the first at -1 and give 1300. It is a time, not a duration.
void RvInterfaceBazaarTask::RecomputeSaleTimes()
{
    latestSaleWait = -1.0f;
    if (RvPlayerData* pkData = Data()) {
        const float fNow = Now();
        for (auto& kEntry : pkData->m_bazaarStock) {
            BazaarExhibitEntry& kItem = kEntry.second;
            if (kItem.m_state != OWN_STATE_SOLD)
                continue;
            if (kItem.m_time <= fNow)
                kItem.m_time = -1.0f;
            else
                latestSaleWait = std::max(latestSaleWait, kItem.m_time);
        }
    }
    refreshSlotList = 1;
}

// Asks for a redraw just when the displayed minute changes: going from 121 to 119 seconds turns 3
// into 2 and sets the flag once.
void RvInterfaceBazaarTask::Countdown()
{
    if (expiryTime <= 0.0f)
        return;
    // Seconds beyond what an int holds (the server's count is one) count as the most it holds.
    int32_t iSeconds = RvSkillExecute::SaturateToInt(expiryTime - Now());
    // Once the time has run out, the expiry of -1 makes later calls return at the top. The display
    // stays at 1 minute, as 0 / 60 + 1 gives 1; the stall itself is not closed here.
    if (iSeconds < 0) {
        expiryTime = -1.0f;
        iSeconds = 0;
    }
    const int32_t iMinutes = iSeconds / 60 + 1;
    if (iMinutes != minutesLeft) {
        minutesLeft = iMinutes;
        refreshRemaining = 1;
    }
}

void RvInterfaceBazaarTask::RefreshInventoryList()
{
    RvUI_Window_BazaarInventory* pkWindow = OwnWindow<RvUI_Window_BazaarInventory>(OWN_INVENTORY_WINDOW);
    const RvUnitStatus* pkStatus = Status();
    if (!pkWindow || !pkStatus)
        return;
    std::unique_ptr<BazaarSlotView[]> spViews(new BazaarSlotView[INVENTORY_SLOTS]);
    for (int32_t i = 0; i < INVENTORY_SLOTS; ++i) {
        BazaarSlotView& kView = spViews[i];
        // Slots without an item keep their default view, so the array always has INVENTORY_SLOTS
        // entries and its index equals the inventory slot.
        const auto kAt = pkStatus->m_items.find(i);
        if (kAt == pkStatus->m_items.end())
            continue;
        const RvItemRecord& kItem = kAt->second;
        // An item without data counts as not stackable and, through the flags below, as not fit
        // for the stall. Items with a stack limit below 2 pass a count of -1 instead of their
        // number.
        const uint16_t usStack =
            kItem.m_itemData ? RvRecordValue<uint16_t>(*kItem.m_itemData, RvItemField::MAX_STACK) : 1;
        const uint32_t uiFlags =
            kItem.m_itemData ? RvRecordValue<uint32_t>(*kItem.m_itemData, RvItemField::FLAG_WORD) : 0;
        kView.iconId = kItem.m_clientItemData ? kItem.m_clientItemData->Get<uint16_t>(RvTextField::CITEM_ICON) : -1;
        kView.count = usStack < 2 ? -1 : kItem.m_count;
        // The item needs the bazaar bit and a state of 255 or below 128. An item already placed
        // has state 254 and fails the second test, so it appears disabled until TakeBack sets it
        // to 255 again.
        kView.enabled = (uiFlags & OWN_FLAG_BAZAAR) != 0 && (kItem.m_state == OWN_MARK_FREE || kItem.m_state < 128);
        kView.mark = kItem.m_equipped;
        std::string kText;
        RvCoomon::BuildOwnedItemDescription(kText, kItem, -1, -1, true);
        OwnDescription(kView.text, sizeof(kView.text), kText);
    }
    pkWindow->SetSlots(spViews.get());
}

void RvInterfaceBazaarTask::RefreshInventorySelection()
{
    RvUI_Window_BazaarInventory* pkWindow = OwnWindow<RvUI_Window_BazaarInventory>(OWN_INVENTORY_WINDOW);
    const RvUnitStatus* pkStatus = Status();
    if (!pkWindow || !pkStatus)
        return;
    // The selection can outlive the item it points to, so the map is asked each time rather than
    // trusting the index alone.
    const bool bSelected = pkStatus->m_items.count(selectedInventorySlot) != 0;
    pkWindow->SetButtons(bSelected ? 1 : RvUI_Window_BazaarInventory::DISABLE_PLACE);
}

void RvInterfaceBazaarTask::RefreshComment()
{
    if (RvUI_Window_BazaarInventory* pkWindow = OwnWindow<RvUI_Window_BazaarInventory>(OWN_INVENTORY_WINDOW))
        pkWindow->SetComment(comment.c_str());
}

// Rebuilds the views from the stock, then hands the remaining minutes and the current selection to
// the window again, so that they match the new contents.
void RvInterfaceBazaarTask::RefreshSlotList()
{
    RvUI_Window_Bazaar* pkWindow = OwnWindow<RvUI_Window_Bazaar>(OWN_SLOTS_WINDOW);
    const RvPlayerData* pkData = Data();
    if (!pkWindow || !pkData)
        return;
    std::unique_ptr<BazaarSlotView[]> spViews = BuildBazaarSlotViews(*pkData, Now(), false);
    pkWindow->SetSlots(spViews.get());
    pkWindow->SetRemainingTime(minutesLeft);
    if (selectedBazaarSlot >= 0)
        pkWindow->SelectSlot(selectedBazaarSlot);
    PostToAll(new RvTaskMessage(RV_TMES_BAZAAR_SALE_INDICATOR, 0, 0));
}

// Sets the price field for the selected entry. An empty slot locks the keypad, a sold entry turns
// it into an input for the sum to collect, and other entries use it for the price.
void RvInterfaceBazaarTask::RefreshSelectedSlot()
{
    RvUI_Window_Bazaar* pkWindow = OwnWindow<RvUI_Window_Bazaar>(OWN_SLOTS_WINDOW);
    const RvPlayerData* pkData = Data();
    if (!pkWindow || !pkData)
        return;
    const auto kAt = pkData->m_bazaarStock.find(selectedBazaarSlot);
    if (kAt == pkData->m_bazaarStock.end()) {
        pkWindow->SetPrice(0);
        pkWindow->SetKeypadEnabled(0);
        pkWindow->SetOnSaleMark(0);
        pkWindow->SetPriceRange(-1, -1);
        return;
    }
    const BazaarExhibitEntry& kItem = kAt->second;
    pkWindow->SetFeeRate(pkData->m_bazaarValue);
    if (kItem.m_state == OWN_STATE_SOLD) {
        pkWindow->SetCollectMode(1);
        pkWindow->SetKeypadEnabled(1);
        pkWindow->SetOnSaleMark(0);
        pkWindow->SetPrice(0);
        // The entered number is a sum to collect here, so it may run from 0 up to the proceeds
        // held in m_amount. ApplyPrice passes it on to Collect.
        pkWindow->SetPriceRange(0, kItem.m_amount);
        return;
    }
    pkWindow->SetCollectMode(0);
    pkWindow->SetKeypadEnabled(1);
    pkWindow->SetOnSaleMark(1);
    pkWindow->SetPrice(kItem.m_amount);
    // The price information is looked up by object id. If it isn't there yet, it is requested and
    // the range stays at -1, -1 for now.
    const auto kInfo = priceInfo.find(kItem.m_objectId);
    if (kInfo != priceInfo.end()) {
        pkWindow->SetPriceRange(-1, kInfo->second.values[2]);
    } else {
        // The 64-bit id travels as two 32-bit halves, low half first: 0x0000000500000007 is sent
        // as 7 and 5. The unsigned cast keeps the sign bit from being spread by the shift.
        PostToAll(new RvTaskMessage453(static_cast<int32_t>(static_cast<uint64_t>(kItem.m_objectId) & 0xFFFFFFFFu),
                                       static_cast<int32_t>(static_cast<uint64_t>(kItem.m_objectId) >> 32)));
        pkWindow->SetPriceRange(-1, -1);
    }
}

void RvInterfaceBazaarTask::RefreshRemaining()
{
    if (RvUI_Window_Bazaar* pkWindow = OwnWindow<RvUI_Window_Bazaar>(OWN_SLOTS_WINDOW))
        pkWindow->SetRemainingTime(minutesLeft);
}

// Puts a copy of the inventory item into the stock on the client alone; nothing is posted until
// ApplyPrice sends the price. Until then TakeBack or RemoveUnregistered can drop the entry without
// a request.
void RvInterfaceBazaarTask::PlaceItem(int32_t iInventory, int32_t iSlot)
{
    RvUnitStatus* pkStatus = Status();
    RvPlayerData* pkData = Data();
    if (!pkStatus || !pkData)
        return;
    const auto kFrom = pkStatus->m_items.find(iInventory);
    if (iInventory < 0 || kFrom == pkStatus->m_items.end())
        return;
    auto& kStock = pkData->m_bazaarStock;
    // The stall's own slot count comes from the settings and is capped at SLOTS.
    const int32_t iCount = std::min<int32_t>(pkData->m_bazaarSettings.m_valueD, SLOTS);
    // A slot outside the range, such as the -1 sent by a second click, means the first free one.
    // With 5 slots and 0, 1 and 3 taken it becomes 2; with all five taken the search stops at 5
    // and nothing is placed. A valid but occupied slot is refused rather than replaced.
    if (iSlot < 0 || iSlot >= iCount) {
        iSlot = 0;
        while (kStock.count(iSlot) != 0)
            ++iSlot;
        if (iSlot >= iCount)
            return;
    } else if (kStock.count(iSlot) != 0) {
        return;
    }
    // The copy keeps the item's object id, by which TakeBack later finds the inventory item again.
    // m_amount is cleared because in the stall it holds the price, which has not been entered yet.
    BazaarExhibitEntry kEntry = kFrom->second;
    kEntry.m_slot = iSlot;
    kEntry.m_amount = 0;
    kEntry.m_equipped = 0;
    kEntry.m_state = OWN_STATE_PLACED;
    kEntry.m_time = -1.0f;
    kStock[iSlot] = kEntry;
    selectedBazaarSlot = iSlot;
    // The selection moves from the inventory to the new entry, so the price entered next applies
    // to it.
    selectedInventorySlot = -1;
    kFrom->second.m_state = OWN_STATE_PLACED;
    refreshSlotList = refreshSelectedSlot = refreshInventoryList = refreshInventorySelection = 1;
}

// The entry's state decides what a second click or a drag out of the stall means: a sold entry
// pays out as much as one collection gives, an unsold one goes back to the inventory. Unknown
// states are ignored.
void RvInterfaceBazaarTask::ActOnEntry(int32_t iSlot, int32_t iInventory)
{
    const RvPlayerData* pkData = Data();
    if (!pkData)
        return;
    const auto kAt = pkData->m_bazaarStock.find(iSlot);
    if (kAt == pkData->m_bazaarStock.end())
        return;
    switch (kAt->second.m_state) {
    case OWN_STATE_SOLD:
        Collect(iSlot, iInventory, -1);
        break;
    case OWN_STATE_ON_SALE:
    case OWN_STATE_LEFT:
    case OWN_STATE_PLACED:
        TakeBack(iSlot, iInventory);
        break;
    default:
        break;
    }
}

// Works in two ways. A placed entry is undone on the spot, since nothing was sent for it. An entry
// on sale or left over needs a request, and the local stock stays unchanged when that is posted.
void RvInterfaceBazaarTask::TakeBack(int32_t iSlot, int32_t iInventory)
{
    RvPlayerData* pkData = Data();
    RvUnitStatus* pkStatus = Status();
    if (!pkData || !pkStatus)
        return;
    const auto kAt = pkData->m_bazaarStock.find(iSlot);
    if (kAt == pkData->m_bazaarStock.end())
        return;
    const uint8_t ucState = kAt->second.m_state;
    if (ucState == OWN_STATE_PLACED) {
        for (auto& kEntry : pkStatus->m_items)
            if (kEntry.second.m_objectId == kAt->second.m_objectId)
                kEntry.second.m_state = OWN_MARK_FREE;
        // The erase has to follow the loop, which still reads the object id through kAt.
        pkData->m_bazaarStock.erase(kAt);
        refreshInventoryList = refreshSlotList = 1;
        return;
    }
    if (ucState != OWN_STATE_ON_SALE && ucState != OWN_STATE_LEFT)
        return;
    // A target of -1 means the first free inventory slot. A named target must lie in the inventory
    // and be empty, otherwise nothing is requested.
    if (iInventory == -1)
        iInventory = FirstFreeInventorySlot(*pkStatus);
    else if (iInventory < 0 || iInventory >= INVENTORY_SLOTS || pkStatus->m_items.count(iInventory) != 0)
        return;
    // Covers a full inventory, reported as a negative slot, and a request that is still
    // unanswered. requestPending is shared by taking back, collecting and pricing, so one of them
    // blocks the others.
    if (iInventory < 0 || requestPending)
        return;
    PostToAll(
        new RvTaskMessage446(static_cast<int8_t>(iSlot), kAt->second.m_objectId, static_cast<int8_t>(iInventory)));
    requestPending = 1;
}

// Does not look at the entry's state itself; ActOnEntry and ApplyPrice call it for sold entries
// only, where m_amount holds the proceeds.
void RvInterfaceBazaarTask::Collect(int32_t iSlot, int32_t iInventory, int32_t iAmount)
{
    const RvPlayerData* pkData = Data();
    const RvUnitStatus* pkStatus = Status();
    if (!pkData || !pkStatus)
        return;
    const auto kAt = pkData->m_bazaarStock.find(iSlot);
    if (kAt == pkData->m_bazaarStock.end())
        return;
    const int32_t iTake = CollectAmount(iAmount, kAt->second.m_amount);
    int32_t iTarget = -1;
    // Up to 50000 the request names a free inventory slot, and a full inventory or an occupied
    // target stops it. A larger sum goes out with target -1 and needs no slot: 70000 asked out of
    // 80000 passes even with a full inventory.
    if (iTake <= OWN_COLLECT_LIMIT) {
        if (iInventory >= 0 && iInventory < INVENTORY_SLOTS) {
            if (pkStatus->m_items.count(iInventory) != 0)
                return;
            iTarget = iInventory;
        } else {
            iTarget = FirstFreeInventorySlot(*pkStatus);
            if (iTarget < 0)
                return;
        }
    }
    if (requestPending)
        return;
    PostToAll(new RvTaskMessage449(static_cast<int8_t>(iSlot), iTake, static_cast<int8_t>(iTarget)));
    requestPending = 1;
}

// The number in the price field has three meanings: for a sold entry the sum to collect, for one
// on sale a new price, and for a placed one the price it is first registered with. Numbers below 1
// are ignored, as is an unchanged price.
void RvInterfaceBazaarTask::ApplyPrice()
{
    const RvUI_Window_Bazaar* pkWindow = OwnWindow<RvUI_Window_Bazaar>(OWN_SLOTS_WINDOW);
    const RvPlayerData* pkData = Data();
    if (!pkWindow || !pkData)
        return;
    const auto kAt = pkData->m_bazaarStock.find(selectedBazaarSlot);
    if (kAt == pkData->m_bazaarStock.end())
        return;
    const int32_t iPrice = pkWindow->GetPrice();
    const BazaarExhibitEntry& kItem = kAt->second;
    if (iPrice < 1)
        return;
    if (kItem.m_state == OWN_STATE_SOLD) {
        Collect(kAt->first, -1, iPrice);
    } else if (kItem.m_state == OWN_STATE_ON_SALE && iPrice != kItem.m_amount && !requestPending) {
        PostToAll(new RvTaskMessage447(static_cast<int8_t>(kAt->first), kItem.m_objectId, iPrice));
        requestPending = 1;
    } else if (kItem.m_state == OWN_STATE_PLACED && !requestPending) {
        PostToAll(new RvTaskMessage445(static_cast<int8_t>(kAt->first), kItem.m_objectId, iPrice));
        requestPending = 1;
    }
}

// For an entry on sale or sold, cancelling only discards the typed number by showing the stored
// values again. A placed entry has no price to return to, so it is taken out of the stall.
void RvInterfaceBazaarTask::CancelPrice()
{
    const RvPlayerData* pkData = Data();
    if (!pkData)
        return;
    const auto kAt = pkData->m_bazaarStock.find(selectedBazaarSlot);
    if (kAt == pkData->m_bazaarStock.end())
        return;
    if (kAt->second.m_state == OWN_STATE_ON_SALE || kAt->second.m_state == OWN_STATE_SOLD)
        refreshSelectedSlot = 1;
    else if (kAt->second.m_state == OWN_STATE_PLACED)
        TakeBack(kAt->first, -1);
}

// An unchanged comment ends the task; a changed one is sent, and the task carries on with the
// place button disabled. The player record is not written here, just the task's own copy.
void RvInterfaceBazaarTask::FinishComment()
{
    RvUI_Window_BazaarInventory* pkWindow = OwnWindow<RvUI_Window_BazaarInventory>(OWN_INVENTORY_WINDOW);
    const RvPlayerData* pkData = Data();
    if (!pkWindow || !pkData)
        return;
    std::string kText = pkWindow->GetComment();
    // The cut comes before the comparison, so the text compared is the text that would be sent. At
    // most 383 bytes remain, leaving one of the 384 for a terminator.
    RvCoomon::CutUtf8ToBytes(kText, OWN_COMMENT_BYTES - 1);
    if (kText == pkData->m_bazaarTextB) {
        EndTask(false);
        return;
    }
    PostToAll(new RvTaskMessage456(kText.c_str()));
    comment = kText;
    pkWindow->SetButtons(RvUI_Window_BazaarInventory::DISABLE_PLACE);
}

void RvInterfaceBazaarTask::AskClose()
{
    // The stall's talk is an event scene: a wide question without its first option is declined at once while an
    // event plays, so the close question sets it (which also makes the dialog modal).
    Post(new RvDialogRequestMessage({.interfaceNumber = OWN_DIALOG_INTERFACE,
                                     .secondValue = OWN_CLOSE_ANSWER,
                                     .text1 = GetMessage(OWN_TEXT_CLOSE_QUESTION),
                                     .flag1 = 1}),
         RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Answer 0 confirms the question; other answers leave the stall open. closeRequested lets OnClosed
// tell the owner's own closing from one that comes unasked.
void RvInterfaceBazaarTask::OnCloseAnswer(int32_t iAnswer)
{
    if (iAnswer != 0)
        return;
    PostToAll(new RvTaskMessage(RV_TMES_BAZAAR_CLOSE));
    closeRequested = 1;
}

// Handles both the answer to the owner's request and a closing that nobody here asked for. Once
// closed is set, further messages are ignored, so the notice and the end of the task are not
// repeated.
void RvInterfaceBazaarTask::OnClosed(int32_t iResult)
{
    if (closed)
        return;
    if (closeRequested) {
        // A refusal leaves closed unset and the task running, so the owner can go on managing the
        // stall.
        if (iResult != 0) {
            ShowNotice(OWN_TEXT_CLOSE_REFUSED, false);
            return;
        }
        if (RvPlayerData* pkData = Data())
            pkData->m_bazaarTimer = Now() + OWN_JUST_CLOSED_SECONDS;
        closed = 1;
        EndTask(false);
    } else if (mode == MODE_CLERK || mode == MODE_RUNNING) {
        // The close question may still be on screen when the stall closes unasked. It is taken
        // down before the notice, so it can't be answered for a stall that is gone.
        Post(new RvTaskMessage(RV_TMES_END_PROCESS, CLOSE_DIALOG_TYPE, OWN_CLOSE_ANSWER), CLOSE_DIALOG_TYPE);
        ShowNotice(OWN_NOTICE_CLOSED, true);
        closed = 1;
    }
}

void RvInterfaceBazaarTask::OpenDetail(int32_t iSlot, int32_t iSourceKind)
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    if (!pkPlayer)
        return;
    Post(new RvProcRequestMessage(OWN_DETAIL_INTERFACE, pkPlayer->GetPlayerUnitId(), iSlot, iSourceKind, 0),
         RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Serves both windows. A first click selects a slot and a second click on the same slot acts on
// it; dragging acts at once. The click branches merely set fields and refresh flags, while the
// actions run through PlaceItem and ActOnEntry.
void RvInterfaceBazaarTask::OnOwnControl(const RvTaskMessage956& kEvent, int32_t iWindowId)
{
    const int32_t iSubId = kEvent.GetSourceWord(4);
    const int32_t iIndex = kEvent.GetSourceWord(5);
    const int32_t iButton = kEvent.GetButton();
    const int32_t iAction = kEvent.GetAction();
    if (iButton == 1 && iAction == 4) {
        // The last argument tells the detail view where the slot index belongs: 0 for the
        // inventory, 2 for the stall.
        OpenDetail(iIndex, iWindowId == OWN_INVENTORY_WINDOW ? 0 : 2);
        return;
    }
    if (iButton != 0)
        return;
    // Must stand before the next test, which drops events of the title buttons, the close button
    // among them.
    if (iAction == 3 && iSubId == OWN_SUB_CLOSE) {
        Post(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
        return;
    }
    if (kEvent.GetSourceWord(1) == 2 || iSubId == OWN_SUB_MINIMIZE || iSubId == OWN_SUB_MAXIMIZE ||
        iSubId == OWN_SUB_CLOSE)
        return;
    // A drag counts when it ends on the partner window: from the inventory onto the stall, or from
    // the stall onto the inventory. Testing iOther for 0 keeps a partner that isn't open from
    // matching an empty target handle.
    const int32_t iOther =
        RvUI_InterfaceManager::GetWindow(iWindowId == OWN_INVENTORY_WINDOW ? OWN_SLOTS_WINDOW : OWN_INVENTORY_WINDOW);
    const bool bOnIcon = kEvent.GetTargetKind() == 1 && iOther && kEvent.GetTargetIconWindowHandle() == iOther;
    const bool bOnWindow = kEvent.GetTargetKind() == 2 && iOther && kEvent.GetTargetWindowHandle() == iOther;
    if (iWindowId == OWN_INVENTORY_WINDOW) {
        if (iAction == 1) {
            if (iIndex == selectedInventorySlot) {
                PlaceItem(iIndex, -1);
            } else {
                selectedInventorySlot = iIndex;
                refreshInventorySelection = 1;
            }
        } else if (iAction == 3) {
            // A drop on an icon names the exact slot, while a drop on the window elsewhere passes
            // -1 and leaves the choice of a free slot to PlaceItem. The stall branch below does
            // the same with ActOnEntry.
            if (bOnIcon)
                PlaceItem(iIndex, kEvent.GetTargetIconMainIndex());
            else if (bOnWindow)
                PlaceItem(iIndex, -1);
        }
    } else {
        if (iAction == 1) {
            // With nothing selected, a click on slot 3 selects it and refreshes the price field;
            // another click on slot 3 collects it or takes it back, depending on its state.
            if (iIndex == selectedBazaarSlot) {
                ActOnEntry(iIndex, -1);
            } else {
                selectedBazaarSlot = iIndex;
                refreshSelectedSlot = 1;
            }
        } else if (iAction == 3) {
            if (bOnIcon)
                ActOnEntry(iIndex, kEvent.GetTargetIconMainIndex());
            else if (bOnWindow)
                ActOnEntry(iIndex, -1);
        }
    }
}

// Drops the entries that were placed but never got past the client-side state; entries in other
// states stay. erase returns the next valid iterator, so the loop advances by itself only when it
// keeps an entry.
void RvInterfaceBazaarTask::RemoveUnregistered()
{
    RvPlayerData* pkData = Data();
    if (!pkData)
        return;
    for (auto kIt = pkData->m_bazaarStock.begin(); kIt != pkData->m_bazaarStock.end();) {
        if (kIt->second.m_state == OWN_STATE_PLACED)
            kIt = pkData->m_bazaarStock.erase(kIt);
        else
            ++kIt;
    }
}
