/*
 * Shows the player's own character in a detail window, with status, equipment and a rendered
 * avatar, and runs the status-up window where free points are spent. Initialize copies the
 * player's data and hands it to the window; Update then compares the copies with the live data and
 * passes on changes. RecvMsg takes window events and item news, and either handles them at once or
 * sets flags that Update acts on. Raises are collected locally and sent one at a time;
 * FLAG_WAITING marks an outstanding one and suspends the rest of Update. To end, the task posts a
 * request to the process manager.
 */
#include "client/tasks/RvInterfaceDetailPCTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/TestDataPath.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvPlainRecord.h"
#include "client/game/RvBaseUnit.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"
#include "client/graphics/KvAvatar.h"
#include "engine/dx9/NiDX9TextureData.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiRenderedTexture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

RV_INTERFACE_TASK(RvInterfaceDetailPCTask);

namespace {

constexpr int DETAIL_LOG = 11;
// The task types that SetHold pauses when the status-up window opens and resumes when it closes.
constexpr int32_t DETAIL_HELD_TYPES[2] = {25, 64};
// Raise stops here: a parameter at 98 can still go to 99, one at 99 stays.
constexpr int DETAIL_PARAMETER_LIMIT = 99;

// Looked up on each call and not kept, so callers must test the result for null each time.
const RvPlayerInfo* DetailPlayer()
{
    return RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
}

const RvGameInfoTask* DetailGameInfo()
{
    return RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
}

// The size must be at least 1, since one byte is set aside for the terminator. The cut falls
// between UTF-8 characters, so a long text may end a few bytes short of the buffer.
void DetailCopy(char* pcOut, size_t stSize, const std::string& kText)
{
    const std::string kCut = RvCoomon::CutUtf8(kText, stSize - 1);
    std::memcpy(pcOut, kCut.data(), kCut.size());
    pcOut[kCut.size()] = '\0';
}

std::string DetailZoneName(const RvGameInfoTask* pkInfo, int32_t iZoneId)
{
    const RvZoneDataRecord* pkZone = pkInfo ? pkInfo->GetZoneData(iZoneId) : nullptr;
    return pkZone ? std::string(pkZone->TextAt(RvZoneField::NAME)) : std::string();
}

// The texts are compared as whole buffers, so bytes behind the terminator count too. Clearing
// textB before a new zone name is written keeps leftovers of a longer name out of the comparison.
bool SameDetail(const PlayerDetailView& kA, const PlayerDetailView& kB)
{
    return kA.number == kB.number && kA.choiceA == kB.choiceA && kA.choiceB == kB.choiceB &&
           kA.pair1Max == kB.pair1Max && kA.pair1Value == kB.pair1Value && kA.pair2Max == kB.pair2Max &&
           kA.pair2Value == kB.pair2Value && kA.progressMax == kB.progressMax && kA.progressValue == kB.progressValue &&
           std::memcmp(kA.statsA, kB.statsA, sizeof(kA.statsA)) == 0 &&
           std::memcmp(kA.statsB, kB.statsB, sizeof(kA.statsB)) == 0 &&
           std::memcmp(kA.textA, kB.textA, sizeof(kA.textA)) == 0 &&
           std::memcmp(kA.textB, kB.textB, sizeof(kA.textB)) == 0;
}

} // namespace

RvInterfaceDetailPCTask::RvInterfaceDetailPCTask(int32_t iOpenMode) : openMode(iOpenMode)
{
    SetName("RvInterfaceDetailPCTask");
    SetTypeId(TYPE_ID);
}

// The request's second parameter is the open mode, and a null request gives mode 0. Only mode 2
// changes anything: the window then starts minimised.
RvInterfaceDetailPCTask::RvInterfaceDetailPCTask(const RvTaskMessage* pkRequest)
    : RvInterfaceDetailPCTask(pkRequest ? pkRequest->GetParam2() : 0)
{
}

// The window is found again by its handle, which gives null if it no longer exists. It gives up
// the viewer's texture before the model is released, so it is not left showing a picture whose
// source goes away with this task. CloseStatusUp also resumes the tasks that are still on hold.
RvInterfaceDetailPCTask::~RvInterfaceDetailPCTask()
{
    RvUI_Window_PCDetail* pkWindow =
        detailWindowHandle ? KvUI_Cast<RvUI_Window_PCDetail>(KvUI_GFCManager::GetCtrl(detailWindowHandle)) : nullptr;
    if (pkWindow) {
        pkWindow->SetModelTexture(nullptr);
        viewer.ReleaseModel();
    }
    CloseStatusUp();
    if (pkWindow)
        pkWindow->Close(nullptr);
}

// The bounds are not symmetrical in how they include their ends: -5000 gives 0, -4999 and 4999
// give 1, 5000 gives 2.
uint8_t RvInterfaceDetailPCTask::ThreeWayClass(int16_t sValue)
{
    return sValue <= -5000 ? 0 : sValue < 5000 ? 1 : 2;
}

// Points needed to go from iValue to iValue + 1, set by the value being reached: 8 to 9 costs 9 /
// 10 + 1 = 1, 9 to 10 costs 10 / 10 + 1 = 2, and 98 to 99 costs 10.
int32_t RvInterfaceDetailPCTask::RaiseCost(int32_t iValue)
{
    return (iValue + 1) / 10 + 1;
}

bool RvInterfaceDetailPCTask::IsWindowMinimised() const
{
    const KvUI_WindowCtrl* pkWindow = detailWindowHandle ? KvUI_GFCManager::GetWindowCtrl(detailWindowHandle) : nullptr;
    return pkWindow && pkWindow->GetState() == KvUI_WindowCtrl::STATE_MINIMIZED;
}

// Uses the global task manager when this task has none of its own; without any manager or event
// task the answer is false.
bool RvInterfaceDetailPCTask::EventPlaying() const
{
    const RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    const RvEventPlayAccess* pkEvent =
        pkManager ? dynamic_cast<const RvEventPlayAccess*>(pkManager->FindTask(RvEventPlayAccess::TYPE_ID)) : nullptr;
    return pkEvent && pkEvent->IsPlaying();
}

// Returns true even when the detail cannot be shown. The failure is handled by RequestEnd, so the
// task still exists until the process manager deals with that message.
bool RvInterfaceDetailPCTask::Initialize()
{
    detailWindowHandle = RvUI_InterfaceManager::GetWindow(RvUI_Window_PCDetail::WINDOW_ID);
    if (!detailWindowHandle)
        detailWindowHandle =
            RvUI_InterfaceManager::CreateWindow(RvUI_Window_PCDetail::WINDOW_ID, nullptr, nullptr, true);
    detailWindow =
        detailWindowHandle ? KvUI_Cast<RvUI_Window_PCDetail>(KvUI_GFCManager::GetCtrl(detailWindowHandle)) : nullptr;
    bool bOk = detailWindow != nullptr;
    if (detailWindow) {
        // Restoring comes first because an existing window is reused and may be in any state; mode
        // 2 then minimises it.
        detailWindow->OnRestore(nullptr, nullptr);
        if (openMode == 2)
            detailWindow->Minimize(nullptr);
    }
    // The chain stops at the first failure. SetupAvatar must succeed before UpdateTexture below,
    // which takes its texture from the viewer set up there.
    bOk = bOk && FillStatus() && FillEquipment() && SetupAvatar();
    if (bOk) {
        detailWindow->SetCharacterName(status.name);
        detailWindow->SetStatusRecord(status.record);
        HandSlots();
        bOk = UpdateTexture();
        detailWindow->SetStatusPoints(status.statusPoints);
    }
    if (!bOk) {
        NiLogMessage(DETAIL_LOG, "RvInterfaceDetailPCTask> the detail cannot be shown\n");
        RequestEnd();
    }
    return true;
}

// Writes the numbers only and leaves textA and textB as they are. The caller must set
// status.threeWay first, because choiceB is worked out from it. statsA takes parameters 0 to 5;
// statsB takes 12 to 15 and then 19 and 20, so its rows 4 and 5 do not follow on from row 3.
void RvInterfaceDetailPCTask::FillRecord(const RvUnitStatus& kStatus)
{
    PlayerDetailView& kRecord = status.record;
    kRecord.number = static_cast<int8_t>(kStatus.m_level);
    kRecord.choiceA = static_cast<int8_t>(kStatus.m_kind);
    kRecord.choiceB = static_cast<int8_t>(ThreeWayClass(status.threeWay));
    kRecord.pair1Max = kStatus.m_maxHp;
    kRecord.pair1Value = kStatus.m_hp;
    kRecord.pair2Max = kStatus.m_maxMp;
    kRecord.pair2Value = kStatus.m_mp;
    kRecord.progressMax = kStatus.m_nextExp;
    kRecord.progressValue = kStatus.m_exp;
    for (int i = 0; i < 6; ++i) {
        kRecord.statsA[i][0] = kStatus.m_params[i].m_value;
        kRecord.statsA[i][1] = kStatus.m_params[i].m_secondValue;
    }
    for (int i = 0; i < 4; ++i) {
        kRecord.statsB[i][0] = kStatus.m_params[12 + i].m_value;
        kRecord.statsB[i][1] = kStatus.m_params[12 + i].m_secondValue;
    }
    for (int i = 0; i < 2; ++i) {
        kRecord.statsB[4 + i][0] = kStatus.m_params[19 + i].m_value;
        kRecord.statsB[4 + i][1] = kStatus.m_params[19 + i].m_secondValue;
    }
}

bool RvInterfaceDetailPCTask::FillStatus()
{
    const RvGameInfoTask* pkInfo = DetailGameInfo();
    const RvPlayerInfo* pkPlayer = DetailPlayer();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    if (!pkInfo || !pkStatus || !pkData)
        return false;
    status = StatusData();
    const char* pcName = pkPlayer->GetPlayerName();
    // At most 96 bytes of the name are read, before the cut to the buffer's size.
    DetailCopy(status.name, sizeof(status.name), pcName ? std::string(pcName, strnlen(pcName, 96)) : std::string());
    status.threeWay = pkStatus->m_alignment;
    status.zoneId = pkData->m_mapPointZoneId;
    DetailCopy(status.record.textB, sizeof(status.record.textB), DetailZoneName(pkInfo, status.zoneId));
    FillRecord(*pkStatus);
    status.statusPoints = pkData->m_freePoints;
    return true;
}

// Returns false when the player's data or the window is missing, which makes Update ask for the
// end. The name is not read again; the zone name is looked up only when the zone id has changed.
bool RvInterfaceDetailPCTask::RefreshStatus()
{
    const RvGameInfoTask* pkInfo = DetailGameInfo();
    const RvPlayerInfo* pkPlayer = DetailPlayer();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    if (!pkInfo || !pkStatus || !pkData || !detailWindow)
        return false;
    const PlayerDetailView kOld = status.record;
    const int16_t sOldThreeWay = status.threeWay;
    const int32_t iOldZone = status.zoneId;
    status.threeWay = pkStatus->m_alignment;
    FillRecord(*pkStatus);
    status.record.choiceA = kOld.choiceA; // the kind is not refreshed
    if (pkData->m_mapPointZoneId != status.zoneId) {
        status.zoneId = pkData->m_mapPointZoneId;
        std::memset(status.record.textB, 0, sizeof(status.record.textB));
        DetailCopy(status.record.textB, sizeof(status.record.textB), DetailZoneName(pkInfo, status.zoneId));
    }
    // The raw three-way value is tested as well as the record. A move from 100 to 200 stays in
    // class 1 and leaves the record equal, yet the record is still handed over.
    if (!SameDetail(kOld, status.record) || sOldThreeWay != status.threeWay || iOldZone != status.zoneId)
        detailWindow->SetStatusRecord(status.record);
    if (pkData->m_freePoints != status.statusPoints) {
        status.statusPoints = pkData->m_freePoints;
        detailWindow->SetStatusPoints(status.statusPoints);
    }
    return true;
}

bool RvInterfaceDetailPCTask::FillEquipment()
{
    const RvPlayerInfo* pkPlayer = DetailPlayer();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    if (!pkStatus)
        return false;
    // All slots are emptied first, so an item taken off since the last call disappears from the
    // window.
    for (SlotRecord& kSlot : slots)
        kSlot = SlotRecord();
    for (const auto& kPair : pkStatus->m_items) {
        const RvItemRecord& kItem = kPair.second;
        if (!kItem.m_equipped || !kItem.m_itemData)
            continue;
        // SLOT_OF_TYPE is indexed with this value, so types above 14 must be skipped. If two
        // equipped items map to the same slot, the one met later in the item map stays.
        const int iType = RvRecordValue<uint8_t>(*kItem.m_itemData, RvItemField::TYPE);
        if (iType < 0 || iType > 14)
            continue;
        SlotRecord& kSlot = slots[SLOT_OF_TYPE[iType]];
        kSlot = SlotRecord();
        kSlot.itemKey[0] = kItem.m_slot;
        kSlot.itemKey[1] = static_cast<int32_t>(kItem.m_itemId);
        kSlot.objectId = kItem.m_objectId;
        kSlot.view.imageId =
            kItem.m_clientItemData ? RvRecordValue<uint16_t>(*kItem.m_clientItemData, RvTextField::CITEM_ICON) : 0;
        std::string kText;
        RvCoomon::BuildOwnedItemDescription(kText, kItem, -1, 0, true);
        DetailCopy(kSlot.view.helpText, sizeof(kSlot.view.helpText), kText);
        // Only type 14 shows its count; the others pass -1 in its place.
        kSlot.view.number = iType == 14 ? kItem.m_count : -1;
    }
    return true;
}

void RvInterfaceDetailPCTask::HandSlots()
{
    if (!detailWindow)
        return;
    for (int i = 0; i < SLOT_COUNT; ++i)
        detailWindow->SetEquipSlot(i, slots[i].view);
}

// Sets up the viewer, loads the avatar named by the player's model record from Avatar/Bone/, then
// dresses it. DressAvatar needs the model that SetAvatar loads, so the order is fixed.
bool RvInterfaceDetailPCTask::SetupAvatar()
{
    const RvPlayerInfo* pkPlayer = DetailPlayer();
    const RvCModelDataRecord* pkModel = pkPlayer ? pkPlayer->GetPlayerBlock48() : nullptr;
    if (!pkModel || !viewer.Initialize(320, 640, 10000.0f, nullptr))
        return false;
    char acPath[320];
    snprintf(acPath, sizeof(acPath), "%s%s", "Avatar/Bone/", RvMotionInfo::GetModelName(pkModel).c_str());
    if (!viewer.SetAvatar(true, MakeTestDataPath(acPath), true))
        return false;
    viewer.ResetCamera();
    return DressAvatar();
}

// Reads the player's current looks each time, so it serves both the first dressing and later
// changes of equipment.
bool RvInterfaceDetailPCTask::DressAvatar()
{
    const RvPlayerInfo* pkPlayer = DetailPlayer();
    const RvUnitAppearance* pkLooks = pkPlayer ? pkPlayer->GetPlayerAppearance() : nullptr;
    KvAvatar* pkAvatar = viewer.GetModel();
    if (!DetailGameInfo() || !pkLooks || !pkAvatar)
        return false;
    SetupAvatarEquipment(pkAvatar, pkLooks->m_bodyType, pkLooks->m_hairStyle, pkLooks->m_eyeStyle, pkLooks->m_face,
                         pkLooks->m_equipment);
    SetAvatarColorIndices(pkAvatar, pkLooks->m_eyeColor, pkLooks->m_hairColor);
    // The motion depends on the weapon class, so it is chosen again after each change of
    // equipment.
    pkAvatar->PlayMotion(RvCoomon::GetEquipModelPart(pkLooks->m_weaponClass), 1, 0, 1.0f, 0.0f, 1);
    // Cleared only on success. On failure the caller ends the task instead.
    equipmentOutdated = 0;
    return true;
}

// Hands the window a texture only if it differs from the one it already has. False therefore means
// either that something is missing or that nothing has changed; on the first call from Initialize
// it counts as a failure.
bool RvInterfaceDetailPCTask::UpdateTexture()
{
    NiRenderedTexture* pkRendered = viewer.GetRenderTexture();
    const NiDX9BaseTextureData* pkData =
        pkRendered ? dynamic_cast<const NiDX9BaseTextureData*>(pkRendered->GetRendererData()) : nullptr;
    IDirect3DTexture9* pkTexture = pkData ? static_cast<IDirect3DTexture9*>(pkData->GetD3DTexture()) : nullptr;
    if (!pkTexture || pkTexture == viewTexture || !detailWindow)
        return false;
    viewTexture = pkTexture;
    detailWindow->SetModelTexture(pkTexture);
    return true;
}

void RvInterfaceDetailPCTask::DrawViewer(float fTime)
{
    viewer.Draw(fTime);
}

bool RvInterfaceDetailPCTask::Update()
{
    // While a raise is unanswered, nothing below runs: no status refresh, no equipment rebuild and
    // no model input. Either the reply or the deadline lifts this.
    if (stateFlags & FLAG_WAITING) {
        const RvGameSystem* pkClock = RvGameSystem::Find();
        if (pkClock && pkClock->GetElapsedSinceSync() >= raiseDeadline) {
            stateFlags &= ~FLAG_WAITING;
            CloseStatusUp();
            const char* pcText = GetMessage(TEXT_RAISE_TIMEOUT);
            RvCoomon::PostChatText(pcText ? pcText : "", 1);
        }
        return true;
    }
    if (dragging || wheelMoved) {
        // Wheel steps add up between updates and are used once: values 1 and 2 give 3, passed on
        // as 6. Without the reset the same steps would be applied again at the next update.
        viewer.UpdateInput(KvUI_GFCManager::GetFrameTime(), wheelTotal * 2, 0);
        wheelMoved = 0;
        wheelTotal = 0;
    }
    bool bOk = RefreshStatus();
    // Several item messages between two updates cost a single rebuild, as they all set the same
    // flag.
    if (bOk && equipmentOutdated == 1) {
        bOk = FillEquipment();
        HandSlots();
        bOk = bOk && DressAvatar();
    }
    if (!bOk) {
        RequestEnd();
        return true;
    }
    // Rebuilding starts again from the player's real values and drops raises that were picked but
    // not sent.
    if ((stateFlags & FLAG_STATUS_UP) && refreshStatusUp == 1) {
        RebuildStatusUpValues();
        ShowStatusUpValues();
        refreshStatusUp = 0;
    }
    return true;
}

// Posts the end message once, since FLAG_CLOSING is not cleared again here. It does nothing while
// a raise is waiting for its reply, so a caller must ask again afterwards.
void RvInterfaceDetailPCTask::RequestEnd()
{
    if (stateFlags & (FLAG_CLOSING | FLAG_WAITING))
        return;
    stateFlags |= FLAG_CLOSING;
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// ---- status up

void RvInterfaceDetailPCTask::RebuildStatusUpValues()
{
    // Throws away every raise not yet sent; what follows takes the values from the live player
    // data.
    std::fill(std::begin(pendingRaises), std::end(pendingRaises), 0);
    const RvPlayerInfo* pkPlayer = DetailPlayer();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    // Layout of the array: 0 holds the free points, 1 to 12 hold value and second value for each
    // of the six parameters in turn, 13 to 18 the cost of their next raise. Parameter 2 thus uses
    // entries 5, 6 and 15.
    statusUpValues[0] = pkData ? pkData->m_freePoints : 0;
    for (int i = 0; i < 6; ++i) {
        const int32_t iValue = pkStatus ? pkStatus->m_params[i].m_value : 0;
        statusUpValues[1 + 2 * i] = iValue;
        statusUpValues[2 + 2 * i] = pkStatus ? pkStatus->m_params[i].m_secondValue : 0;
        statusUpValues[13 + i] = RaiseCost(iValue);
    }
    raisesStarted = 0;
}

void RvInterfaceDetailPCTask::ShowStatusUpValues()
{
    if (RvUI_Window_StatusUp* pkWindow = StatusUpWindow())
        pkWindow->SetValues(statusUpValues);
}

void RvInterfaceDetailPCTask::SetStatusUpButton(int iButton, bool bEnabled)
{
    if (RvUI_Window_StatusUp* pkWindow = StatusUpWindow())
        pkWindow->SetButtonEnabled(iButton, bEnabled);
}

// Looked up by handle each time: the UI manager may have destroyed the window since it was opened.
RvUI_Window_StatusUp* RvInterfaceDetailPCTask::StatusUpWindow()
{
    statusUpWindow = statusUpWindowHandle
                         ? KvUI_Cast<RvUI_Window_StatusUp>(KvUI_GFCManager::GetCtrl(statusUpWindowHandle))
                         : nullptr;
    return statusUpWindow;
}

// Acts only on a change, so each pause is matched by one resume, and CloseStatusUp may be called
// with nothing open without sending extra resumes.
void RvInterfaceDetailPCTask::SetHold(bool bHold)
{
    if ((statusUpOpen != 0) == bHold)
        return;
    statusUpOpen = bHold ? 1 : 0;
    for (int32_t iType : DETAIL_HELD_TYPES)
        PostToTaskType(new RvTaskMessage(bHold ? RV_TMES_PAUSE_PROCESS : RV_TMES_RESUME_PROCESS, iType, 0),
                       RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Closes the window if it is open. Opening is refused while a raise is unanswered, because
// RebuildStatusUpValues would wipe the raises still to be sent.
void RvInterfaceDetailPCTask::ToggleStatusUp()
{
    if (EventPlaying())
        return;
    if (stateFlags & FLAG_STATUS_UP) {
        CloseStatusUp();
        return;
    }
    if (stateFlags & FLAG_WAITING)
        return;
    statusUpWindowHandle = RvUI_InterfaceManager::GetWindow(STATUS_UP_WINDOW_ID);
    if (!statusUpWindowHandle)
        statusUpWindowHandle = RvUI_InterfaceManager::CreateWindow(STATUS_UP_WINDOW_ID, nullptr, nullptr, true);
    if (RvUI_Window_StatusUp* pkWindow = StatusUpWindow())
        pkWindow->OnRestore(nullptr, nullptr);
    else
        NiLogMessage(DETAIL_LOG, "RvInterfaceDetailPCTask> no status-up window (%d)\n", STATUS_UP_WINDOW_ID);
    SetHold(true);
    stateFlags |= FLAG_STATUS_UP;
    RebuildStatusUpValues();
    ShowStatusUpValues();
    SetStatusUpButton(0, false);
    SetStatusUpButton(1, false);
    SetStatusUpButton(2, true);
    raisesStarted = 0;
}

// May be called at any time, also when the window was never opened. It leaves FLAG_WAITING and
// pendingRaises alone; those belong to the sending.
void RvInterfaceDetailPCTask::CloseStatusUp()
{
    if (KvUI_WindowCtrl* pkWindow =
            statusUpWindowHandle ? KvUI_GFCManager::GetWindowCtrl(statusUpWindowHandle) : nullptr)
        pkWindow->Close(nullptr);
    statusUpWindowHandle = 0;
    statusUpWindow = nullptr;
    SetHold(false);
    stateFlags &= ~FLAG_STATUS_UP;
}

// Changes only the local figures; nothing is sent until button 0 is pressed. With 5 points and a
// value of 8, the cost is 1: 4 points remain, the value becomes 9 and the next raise costs 2.
void RvInterfaceDetailPCTask::Raise(int iParameter)
{
    if (iParameter < 0 || iParameter > 5)
        return;
    // A reference into the array, so the increment below also changes what the window is shown.
    int32_t& iValue = statusUpValues[1 + 2 * iParameter];
    const int32_t iCost = RaiseCost(iValue);
    if (static_cast<uint32_t>(statusUpValues[0]) < static_cast<uint32_t>(iCost) || iValue >= DETAIL_PARAMETER_LIMIT)
        return;
    statusUpValues[0] -= iCost;
    iValue += 1;
    // Same formula as RaiseCost, applied to the value after the increment.
    statusUpValues[13 + iParameter] = (iValue + 1) / 10 + 1;
    pendingRaises[iParameter] += 1;
}

// Sends one raise of one point, lowest parameter first, and sets FLAG_WAITING; each reply calls it
// again. With 2 pending for parameter 0 and 1 for parameter 2, three calls send 0, 0 and 2, and a
// fourth finds nothing and clears the flag.
void RvInterfaceDetailPCTask::SendNextRaise()
{
    const RvPlayerInfo* pkPlayer = DetailPlayer();
    if (!pkPlayer)
        return;
    for (int i = 0; i < 6; ++i) {
        if (pendingRaises[i] == 0)
            continue;
        PostToAllTasks(new RvTaskMessage186(pkPlayer->GetPlayerUnitId(), static_cast<int8_t>(i)));
        pendingRaises[i] -= 1;
        stateFlags |= FLAG_WAITING;
        // Each raise gets its own deadline, so a long run does not time out as long as every
        // single reply comes in time.
        if (const RvGameSystem* pkClock = RvGameSystem::Find())
            raiseDeadline = pkClock->GetElapsedSinceSync() + RAISE_TIMEOUT_MS;
        return;
    }
    stateFlags &= ~FLAG_WAITING;
}

// Group 1 holds the raise buttons, with the parameter as index. In group 0, index 0 sends the
// raises, 1 takes them back and 2 closes the window.
void RvInterfaceDetailPCTask::OnStatusUpButton(int32_t iGroup, int32_t iIndex)
{
    if (iGroup == 1) {
        if (stateFlags & FLAG_WAITING)
            return;
        Raise(iIndex);
        ShowStatusUpValues();
        // Buttons 0 and 1 are switched on once per round; RebuildStatusUpValues resets
        // raisesStarted, so the next raise after a reset switches them on again.
        if (raisesStarted == 0) {
            SetStatusUpButton(0, true);
            SetStatusUpButton(1, true);
            raisesStarted = 1;
        }
        return;
    }
    if (iGroup != 0)
        return;
    if (iIndex == 0) {
        if (stateFlags & FLAG_WAITING)
            return;
        SendNextRaise();
        // The flag tells whether SendNextRaise found anything to send. If not, the buttons stay as
        // they are and no text is posted.
        if (stateFlags & FLAG_WAITING) {
            SetStatusUpButton(0, false);
            SetStatusUpButton(1, false);
            SetStatusUpButton(2, false);
            const char* pcText = GetMessage(TEXT_RAISE_SENT);
            RvCoomon::PostChatText(pcText ? pcText : "", 2);
        }
    } else if (iIndex == 1) {
        RebuildStatusUpValues();
        ShowStatusUpValues();
        SetStatusUpButton(0, false);
        SetStatusUpButton(1, false);
    } else if (iIndex == 2) {
        CloseStatusUp();
    }
}

// ---- the detail window's controls and the equip skill

void RvInterfaceDetailPCTask::UseSlot(int32_t iSlot)
{
    if (iSlot < 0 || iSlot >= SLOT_COUNT)
        return;
    const RvPlayerInfo* pkPlayer = DetailPlayer();
    const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    if (!pkData || !pkStatus)
        return;
    // An equip skill already in one of these two action states blocks another request.
    if (pkStatus->m_skillId == EQUIP_SKILL && (pkStatus->m_actionState == 1 || pkStatus->m_actionState == 3))
        return;
    auto itSkill = pkData->m_skills.find(static_cast<uint32_t>(EQUIP_SKILL));
    if (itSkill == pkData->m_skills.end() || !itSkill->second.m_usable)
        return;
    // A negative object id marks a slot with nothing to use.
    const int64_t llObject = slots[iSlot].objectId;
    if (llObject < 0)
        return;
    // The 64-bit object id travels as two halves, low first: 0x100000002 is sent as 2 and 1.
    PostToAllTasks(new RvTaskMessage92(EQUIP_SKILL, static_cast<int32_t>(llObject & 0xFFFFFFFF),
                                       static_cast<int32_t>(llObject >> 32)));
}

void RvInterfaceDetailPCTask::OnDetailControl(const RvTaskMessage& kMessage)
{
    const RvTaskMessage956* pkEvent = dynamic_cast<const RvTaskMessage956*>(&kMessage);
    if (!pkEvent || EventPlaying() || pkEvent->GetAction() != 1 || pkEvent->GetSourceWord(1) == 2)
        return;
    const int32_t iSub = pkEvent->GetSourceWord(4);
    // This path does not go through RequestEnd, so closing works even while a raise is unanswered.
    if (iSub == 0x40000) {
        stateFlags |= FLAG_CLOSING;
        PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
        return;
    }
    if (iSub == 0x10000 || iSub == 0x20000 || pkEvent->GetSourceWord(0) != detailWindowHandle || !detailWindowHandle)
        return;
    const int32_t iMain = pkEvent->GetSourceWord(5);
    // A click uses a slot only if the previous click was on the same one: 3, 3 uses slot 3 at the
    // second click, while in 3, 5, 3 the last click only records slot 3 again.
    if (iMain == clickedSlot)
        UseSlot(iMain);
    else
        clickedSlot = iMain;
}

bool RvInterfaceDetailPCTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case RV_TMES_DRAW_OFFSCREEN:
        DrawViewer(KvUI_GFCManager::GetFrameTime());
        break;
    // The reply that drives the run of raises; replies for other units are ignored. When nothing
    // is left to send, FLAG_WAITING is clear and the status-up window closes.
    case RV_TMES_UNIT_POINTS_SPENT: {
        const RvPlayerInfo* pkPlayer = DetailPlayer();
        if (pkPlayer && pkMessage->GetParam1() == pkPlayer->GetPlayerUnitId()) {
            SendNextRaise();
            if (!(stateFlags & FLAG_WAITING))
                CloseStatusUp();
        }
        break;
    }
    case RvTaskMessage257::CODE:
    case RV_TMES_GAMESV_RECV_ITEMLIST:
        // Only marked here; Update does the rebuild, once no raise is waiting.
        equipmentOutdated = 1;
        break;
    case RV_TMES_UNIT_POINTS_GAINED:
        if (stateFlags & FLAG_STATUS_UP) {
            // During a run of raises the figures are left alone, as a rebuild would zero the
            // raises still to be sent.
            if (!(stateFlags & FLAG_WAITING)) {
                refreshStatusUp = 1;
                RebuildStatusUpValues();
                ShowStatusUpValues();
            }
        } else {
            // With the window closed, leftover raises are dropped and the wait ends, which lets
            // Update go on with its normal work.
            std::fill(std::begin(pendingRaises), std::end(pendingRaises), 0);
            stateFlags &= ~FLAG_WAITING;
        }
        break;
    // Action 2 starts a drag and 3 ends it; in between, Update feeds the viewer on each call.
    // Action 4 adds to the wheel total.
    case RV_TMES_DETAIL_MODEL_MOUSE: {
        const int32_t iAction = pkMessage->GetParam1();
        const int32_t iValue = pkMessage->GetParam2();
        if (iAction == 2 && (iValue == 0 || iValue == 1))
            dragging = 1;
        else if (iAction == 3 && (iValue == 0 || iValue == 1))
            dragging = 0;
        else if (iAction == 4) {
            wheelMoved = 1;
            wheelTotal += iValue;
        }
        break;
    }
    case RV_TMES_STATUS_UP_BUTTON:
        // The message carries the index first and the group second, the reverse of the handler's
        // arguments.
        OnStatusUpButton(pkMessage->GetParam2(), pkMessage->GetParam1());
        break;
    case RvTaskMessage956::CODE:
        OnDetailControl(*pkMessage);
        break;
    case RvTaskMessage957::CODE:
        if (pkMessage->GetParam1() == 0)
            RequestEnd();
        else if (pkMessage->GetParam1() == 2)
            ToggleStatusUp();
        else if (pkMessage->GetParam1() == 5)
            viewer.ResetCamera();
        break;
    default:
        break;
    }
    return true;
}
