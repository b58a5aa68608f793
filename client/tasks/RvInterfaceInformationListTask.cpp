/*
 * Keeps the partner's status panel in step with the partner that is out. Each Update finds the
 * window and the partner's unit id, restores or closes the panel to match, and on a timer redraws
 * status and icons from the unit's data. The drawing methods rely on the window pointer and unit
 * id that Update has just stored. Messages set the control marker or lead to the detail view of
 * the partner's slot.
 */
#include "client/tasks/RvInterfaceInformationListTask.h"

#include "client/tasks/RvInterfaceInformationTask.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvPlainRecord.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvShortcutRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvUnitData.h"

RV_INTERFACE_TASK(RvInterfaceInformationListTask);

namespace {

const RvPlayerInfo* PartnerPanelPlayer()
{
    return RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
}

// Gives a unit only when its status and devil info both exist, so callers can dereference the two
// after a single null test.
const RvUnitData* PartnerPanelUnit(int32_t iUnitId)
{
    const RvUnitInfo* pkUnits = RvUnitInfo::Find();
    const RvUnitData* pkData = pkUnits ? pkUnits->GetUnitData(iUnitId) : nullptr;
    return pkData && pkData->m_status && pkData->m_devilInfo ? pkData : nullptr;
}

} // namespace

RvInterfaceInformationListTask::RvInterfaceInformationListTask()
    : RvInformationPanelTask("InterfacePartnerInfo", TYPE_ID, WINDOW_ID)
{
}

bool RvInterfaceInformationListTask::Update()
{
    // Fetched anew in each pass, since the refresh methods and the visibility test below work on
    // this stored pointer.
    window = rv_information::PanelOf(windowHandle);
    const RvPlayerInfo* pkPlayer = PartnerPanelPlayer();
    if (!pkPlayer)
        return true;
    const int32_t iPartner = pkPlayer->GetPartnerUnitId();
    if (iPartner > 0) {
        // Without the minimized and hidden tests the panel would be restored again in the next
        // frame after the player put it away.
        if (window && !window->IsOpen() && !window->IsMinimized() && !KvUI_GFCManager::IsAllWindowsHidden())
            window->OnRestore(nullptr, nullptr);
        partnerUnitId = iPartner;
        // Only the redraw is held back by the timer. The click test below runs in each frame,
        // because a click is reported just in the frame in which it happens.
        if (nextRefresh < GetTaskTime()) {
            RefreshStatus();
            RefreshStatusIcons();
            nextRefresh = GetTaskTime() + rv_information::REFRESH_INTERVAL;
        }
        HandleClick(partnerUnitId);
    } else if (window && window->IsOpen()) {
        window->Close(nullptr);
    }
    return true;
}

void RvInterfaceInformationListTask::RefreshStatus()
{
    const RvUnitData* pkUnit = PartnerPanelUnit(partnerUnitId);
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    const RvCModelDataRecord* pkModel =
        pkUnit && pkInfo ? pkInfo->GetCModelData2(pkUnit->m_devilInfo->m_modelId) : nullptr;
    // A null unit or missing game info has already left pkModel null, so this test covers the
    // dereference of the unit below.
    if (!window || !pkModel)
        return;
    window->SetStatus(
        rv_information::StatusRecord(*pkUnit->m_status, RvRecordValue<int32_t>(*pkModel, RvShortcutDevilField::ICON)));
}

void RvInterfaceInformationListTask::RefreshStatusIcons()
{
    const RvUnitData* pkUnit = PartnerPanelUnit(partnerUnitId);
    if (!window || !pkUnit || !RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID))
        return;
    ShowStatusIcons(*pkUnit->m_status);
}

bool RvInterfaceInformationListTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case RV_TMES_CONTROL_SWITCHED:
        ShowControlMarker(*pkMessage, rv_information::CONTROL_PARTNER);
        break;
    case RV_TMES_INFORMATION_DETAIL: {
        const RvPlayerInfo* pkPlayer = PartnerPanelPlayer();
        const RvUnitPartnerInfo* pkPartner = pkPlayer ? pkPlayer->GetPartnerBlock20() : nullptr;
        RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
        // A non-zero first parameter is not meant for this panel's handling, and without a partner
        // block there is no slot to show.
        if (pkMessage->GetParam1() != 0 || !pkPartner || !pkManager)
            break;
        const int32_t iSlot = pkPartner->m_slot;
        // A running detail task is told which slot to show; otherwise the process manager is asked
        // to open the interface with that slot.
        if (pkManager->TaskExists(DEVIL_DETAIL_TASK))
            pkManager->PostMessageToType(new RvTaskMessage(RV_TMES_DEVIL_DETAIL_SHOW, 1, iSlot), DEVIL_DETAIL_TASK);
        else
            pkManager->PostMessageToType(new RvProcRequestMessage(DEVIL_DETAIL_INTERFACE, iSlot, 0, 0, -1),
                                         RV_TASK_TYPE_GAME_PROC_MANAGER);
        break;
    }
    default:
        break;
    }
    return true;
}
