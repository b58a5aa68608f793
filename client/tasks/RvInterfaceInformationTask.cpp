/*
 * Holds the player's own status panel and the parts it shares with the partner's panel. The free
 * functions turn a unit status into what the window shows and a click into a target request, and
 * the base task ties them to one window handle. Update fetches the window first, then redraws on a
 * timer, and tests for clicks in each frame. The player's icon refresh first brings the equipment
 * effect in the status up to date, so that the shared icon code finds it there like any other
 * effect.
 */
#include "client/tasks/RvInterfaceInformationTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvPlainRecord.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvUnitData.h"
#include "client/graphics/KvInputState.h"

#include <algorithm>
#include <cstring>
#include <string>

RV_INTERFACE_TASK(RvInterfaceInformationTask);

namespace rv_information {

int32_t AlignmentClass(int32_t iAlignment)
{
    return iAlignment <= -5000 ? 0 : iAlignment >= 5000 ? 2 : 1;
}

RvInformationStatusRecord StatusRecord(const RvUnitStatus& kStatus, int32_t iImageId)
{
    RvInformationStatusRecord kRecord;
    kRecord.imageId = iImageId;
    kRecord.colorType = AlignmentClass(kStatus.m_alignment);
    // The name is a fixed array that may be filled to its last byte, so its length is bounded by
    // the array size.
    std::string kName(kStatus.m_name, strnlen(kStatus.m_name, sizeof(kStatus.m_name)));
    RvCoomon::TruncateUtf8ToWidth(kName, 16);
    size_t stCut = std::min(kName.size(), sizeof(kRecord.name) - 1);
    // Keeps the cut from splitting a UTF-8 character. If the first byte left out is a continuation
    // byte (10xxxxxx), the cut moves back to the lead byte, which is then left out too. A
    // three-byte character that fits only by two bytes is thus dropped whole.
    while (stCut > 0 && stCut < kName.size() && (static_cast<unsigned char>(kName[stCut]) & 0xC0) == 0x80)
        --stCut;
    std::memcpy(kRecord.name, kName.data(), stCut);
    kRecord.level = kStatus.m_level;
    kRecord.gauge1Max = kStatus.m_maxHp;
    kRecord.gauge1Value = kStatus.m_hp;
    kRecord.gauge2Max = kStatus.m_maxMp;
    kRecord.gauge2Value = kStatus.m_mp;
    kRecord.gauge3Max = kStatus.m_nextExp;
    kRecord.gauge3Value = kStatus.m_exp;
    return kRecord;
}

InformationEntryList StatusIcons(const RvUnitStatus& kStatus, int32_t& iMode)
{
    // Set before the early return, so the caller gets a defined mode even without game info.
    iMode = 0;
    InformationEntryList kTimed;
    InformationEntryList kOthers;
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    if (!pkInfo)
        return kTimed;
    bool bFixed = false;
    for (const auto& kPair : kStatus.m_statusEffects) {
        const int32_t iId = static_cast<int32_t>(kPair.first);
        const RvCStatusDataRecord* pkClient = pkInfo->GetCStatusData(iId);
        if (!pkClient)
            continue;
        // The first of effects 1, 3 and 4 settles the mode; 19 and 17 count only until then.
        // Effects 3 and 19 together give 2, and 17 with 19 gives 5. This stands before the second
        // record lookup, so an effect with a client record alone still sets the mode although it
        // gets no icon.
        if (!bFixed) {
            if (iId == 1 || iId == 3 || iId == 4) {
                iMode = iId == 1 ? 1 : iId == 3 ? 2 : 3;
                bFixed = true;
            } else if (iId == 19) {
                iMode = 5;
            } else if (iId == 17 && iMode != 5) {
                iMode = 4;
            }
        }
        const RvStatusDataRecord* pkStatus = pkInfo->GetStatusData(iId);
        if (!pkStatus)
            continue;
        InformationEntry kEntry;
        kEntry.imageId = pkClient->Get<int32_t>(0);
        std::string kText;
        RvCoomon::BuildStatusDescription(kText, kPair.second);
        const size_t stLength = std::min(kText.size(), sizeof(kEntry.text) - 1);
        std::memcpy(kEntry.text, kText.data(), stLength);
        (RvRecordValue<uint8_t>(*pkStatus, RvStatusField::KIND) == 1 ? kTimed : kOthers).push_back(kEntry);
    }
    // Appends the other effects behind the kind-1 ones by moving the list nodes, which keeps the
    // order inside both groups.
    kTimed.splice(kTimed.end(), kOthers);
    return kTimed;
}

RvUI_Window_Information* PanelOf(int32_t iHandle)
{
    return iHandle ? KvUI_Cast<RvUI_Window_Information>(KvUI_GFCManager::GetCtrl(iHandle)) : nullptr;
}

int32_t OpenPanel(int32_t iWindowId, RvUI_Window_Information*& pkWindow)
{
    const int32_t iHandle = RvUI_InterfaceManager::CreateWindow(iWindowId, nullptr, nullptr, true);
    pkWindow = PanelOf(iHandle);
    // Returns 0 if the window is missing or of another type; the other helpers take 0 as no panel.
    if (!pkWindow)
        return 0;
    pkWindow->OnRestore(nullptr, nullptr);
    pkWindow->SetHighlight(0);
    return iHandle;
}

bool PanelClicked(int32_t iHandle)
{
    // The zero test comes first so that a panel that could not be opened does not count as
    // clicked.
    return iHandle != 0 && IsMouseButtonClicked(0) &&
           KvUI_GFCManager::GetWindowHandleAtPoint(GetMouseX(), GetMouseY()) == iHandle;
}

void SelectClickedUnit(int32_t iHandle, int32_t iUnitId)
{
    const RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    if (!pkPlayer || !PanelClicked(iHandle))
        return;
    int32_t iKind;
    // A plain click sets the target of the side under control and Shift that of the other. With
    // the character controlled it sends kind 1, or 2 with Shift; with the partner controlled, 2,
    // or 1 with Shift.
    if (pkPlayer->IsPlayerControlled()) {
        // The skill code marks an executing skill with action state 4.
        const RvUnitStatus* pkStatus = pkPlayer->GetPlayerStatus();
        if (pkStatus && pkStatus->m_actionState == 4)
            return;
        iKind = IsShiftDown() ? 2 : 1;
    } else {
        iKind = IsShiftDown() ? 1 : 2;
    }
    PostToTaskType(new RvTaskMessage72(iUnitId, iKind, -1, -1), TARGET_TASK);
}

} // namespace rv_information

namespace {

const RvPlayerInfo* InformationPlayer()
{
    return RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
}

} // namespace

RvInformationPanelTask::RvInformationPanelTask(const char* pcName, int32_t iTypeId, int32_t iWindowId)
{
    SetName(pcName);
    SetTypeId(iTypeId);
    windowHandle = rv_information::OpenPanel(iWindowId, window);
    // Matches the mark that OpenPanel has just cleared. ShowStatusIcons sends a mark only when it
    // differs from this value, so the two must start equal.
    highlight = 0;
}

RvInformationPanelTask::~RvInformationPanelTask()
{
    // Uses the handle, not the stored window pointer, which is only as recent as the last Update.
    if (RvUI_Window_Information* pkWindow = rv_information::PanelOf(windowHandle))
        pkWindow->Close(nullptr);
}

bool RvInformationPanelTask::Initialize()
{
    // Lies one second in the past, so the strict comparison in the first Update already succeeds.
    nextRefresh = GetTaskTime() - 1.0f;
    return true;
}

void RvInformationPanelTask::HandleClick(int32_t iUnitId)
{
    rv_information::SelectClickedUnit(windowHandle, iUnitId);
}

// Needs a non-null window; both callers test it before the call. The icons are sent each time, the
// highlight mark only when the mode changes.
void RvInformationPanelTask::ShowStatusIcons(const RvUnitStatus& kStatus)
{
    int32_t iMode = 0;
    window->SetStatusIcons(rv_information::StatusIcons(kStatus, iMode));
    if (iMode != highlight) {
        highlight = iMode;
        window->SetHighlight(iMode);
    }
}

void RvInformationPanelTask::ShowControlMarker(const RvTaskMessage& kMessage, uint8_t ucShownFlag)
{
    // The cast lets only real switch messages through, and the panel is found by handle because a
    // message can arrive between two updates.
    if (const auto* pkSwitch = dynamic_cast<const RvTaskMessage42*>(&kMessage))
        if (RvUI_Window_Information* pkWindow = rv_information::PanelOf(windowHandle))
            pkWindow->SetControlMarker(pkSwitch->GetFlag() == ucShownFlag);
}

RvInterfaceInformationTask::RvInterfaceInformationTask() : RvInformationPanelTask("InterfacePCInfo", TYPE_ID, WINDOW_ID)
{
}

bool RvInterfaceInformationTask::Update()
{
    window = rv_information::PanelOf(windowHandle);
    if (nextRefresh < GetTaskTime()) {
        RefreshStatus();
        RefreshStatusIcons();
        nextRefresh = GetTaskTime() + rv_information::REFRESH_INTERVAL;
    }
    if (const RvPlayerInfo* pkPlayer = InformationPlayer())
        HandleClick(pkPlayer->GetPlayerUnitId());
    return true;
}

void RvInterfaceInformationTask::RefreshStatus()
{
    const RvPlayerInfo* pkPlayer = InformationPlayer();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    // A non-null status implies a non-null player, so the last test can call it. The player data
    // is required to exist, but nothing is read from it.
    if (!window || !pkStatus || !pkPlayer->GetPlayerData())
        return;
    window->SetStatus(rv_information::StatusRecord(*pkStatus, PORTRAIT_IMAGE));
}

// Makes effect 20 in the player's status follow the appearance: present while m_slotValues has
// entries, removed when it is empty. It changes the status itself, so other readers of that map
// see the effect too.
void RvInterfaceInformationTask::SyncEquipmentEffect()
{
    const RvPlayerInfo* pkPlayer = InformationPlayer();
    RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    const RvUnitAppearance* pkLooks = pkPlayer ? pkPlayer->GetPlayerAppearance() : nullptr;
    if (!pkStatus || !pkLooks)
        return;
    auto itEffect = pkStatus->m_statusEffects.find(EQUIPMENT_EFFECT);
    if (pkLooks->m_slotValues.empty()) {
        if (itEffect != pkStatus->m_statusEffects.end())
            pkStatus->m_statusEffects.erase(itEffect);
        return;
    }
    // An entry that is already there keeps its values; a new one is built only on the change from
    // absent to present.
    if (itEffect != pkStatus->m_statusEffects.end())
        return;
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    RvStatusEffectEntry kEntry;
    kEntry.m_effectId = EQUIPMENT_EFFECT;
    kEntry.m_level = 1;
    kEntry.m_duration = 0;
    kEntry.m_statusData = pkInfo ? pkInfo->GetStatusData(static_cast<int32_t>(EQUIPMENT_EFFECT)) : nullptr;
    kEntry.m_statusPresentation = pkInfo ? pkInfo->GetCStatusData(static_cast<int32_t>(EQUIPMENT_EFFECT)) : nullptr;
    pkStatus->m_statusEffects[EQUIPMENT_EFFECT] = kEntry;
}

void RvInterfaceInformationTask::RefreshStatusIcons()
{
    // Must run before the icons are built, or a change of equipment would show one refresh late.
    SyncEquipmentEffect();
    const RvPlayerInfo* pkPlayer = InformationPlayer();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    if (!window || !pkStatus || !RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID))
        return;
    ShowStatusIcons(*pkStatus);
}

bool RvInterfaceInformationTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case RV_TMES_CONTROL_SWITCHED:
        ShowControlMarker(*pkMessage, rv_information::CONTROL_PLAYER);
        break;
    case RV_TMES_INFORMATION_DETAIL: {
        if (pkMessage->GetParam1() != 0)
            break;
        RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
        if (!pkManager)
            break;
        // The detail button works as a switch: a running detail task is asked to end, otherwise
        // its interface is requested.
        if (pkManager->TaskExists(PLAYER_DETAIL_TASK))
            pkManager->PostMessageToType(new RvTaskMessage(RV_TMES_END_PROCESS, PLAYER_DETAIL_TASK, 0),
                                         RV_TASK_TYPE_GAME_PROC_MANAGER);
        else
            pkManager->SendMessageToType(new RvProcRequestMessage(PLAYER_DETAIL_INTERFACE, 0, 0, 0, -1),
                                         RV_TASK_TYPE_GAME_PROC_MANAGER);
        break;
    }
    default:
        break;
    }
    return true;
}
