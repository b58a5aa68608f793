/*
 * Holds back the use of an item or skill until the player confirms it in a dialog. The request's
 * values are stored at construction, Initialize opens the window and sets a text chosen by
 * textKind, and Answer posts either the stored use or a message 85 to the task that executes
 * skills. The dialog also ends without an answer when a skill event for the player's own unit
 * carries the stored id. Each ending goes through EndSelf, which asks the process manager to
 * remove the task and makes RecvMsg ignore whatever arrives before that happens.
 */
#include "client/tasks/RvInterfaceYesNoWarpTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceMapTask.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Map.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo_Warp.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvPlayerInfoUpdateTask.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvUseSkillMessage.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "engine/system/NiLog.h"

[[maybe_unused]] static const bool g_bYesNoWarpTaskListed = RvInterfaceTaskList::Add(
    RvInterfaceYesNoWarpTask::TYPE_ID, "RvInterfaceYesNoWarpTask", &RvInterfaceYesNoWarpTask::Create);

namespace {

constexpr int YES_NO_WARP_LOG_CHANNEL = 11;

// Prefers the manager the task is attached to and falls back to the global one. The result can
// still be null, so callers check it.
RvTaskManager* YesNoWarpManager(const RvTask& kTask)
{
    return kTask.GetManager() ? kTask.GetManager() : RvTaskManager::GetInstance();
}

RvUI_Window_YesNo_Warp* YesNoWarpWindow()
{
    return KvUI_Cast<RvUI_Window_YesNo_Warp>(
        KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(RvInterfaceYesNoWarpTask::WINDOW_ID)));
}

} // namespace

RvInterfaceYesNoWarpTask::RvInterfaceYesNoWarpTask(uint8_t ucUseFlag, int32_t iUseId, uint8_t ucUseKind,
                                                   int32_t iTarget, uint16_t usTextKind)
    : useFlag(ucUseFlag), useId(iUseId), useKind(ucUseKind), target(iTarget), textKind(usTextKind)
{
    SetTypeId(TYPE_ID);
    SetName("RvInterfaceMapTask");
}

// The five request fields are, in order, the use flag, the id to use, the kind of use, the target
// and the text kind. Any other message type gives null.
RvTask* RvInterfaceYesNoWarpTask::Create(const RvTaskMessage* pkRequest)
{
    const RvProcRequest28Message* pkUse = dynamic_cast<const RvProcRequest28Message*>(pkRequest);
    if (!pkUse)
        return nullptr;
    return new RvInterfaceYesNoWarpTask(pkUse->Get<0>(), pkUse->Get<1>(), pkUse->Get<2>(), pkUse->Get<3>(),
                                        pkUse->Get<4>());
}

RvInterfaceYesNoWarpTask::~RvInterfaceYesNoWarpTask()
{
    if (RvUI_InterfaceManager::GetWindow(WINDOW_ID))
        RvUI_InterfaceManager::CloseWindow(WINDOW_ID, nullptr);
}

bool RvInterfaceYesNoWarpTask::Initialize()
{
    // The window has to be open before the text is set, because SetDialogText looks up its control
    // and writes straight into it.
    windowHandle = RvUI_InterfaceManager::OpenWindow(WINDOW_ID, nullptr, nullptr, true);
    if (!SetDialogText()) {
        EndSelf();
        return false;
    }
    return true;
}

bool RvInterfaceYesNoWarpTask::SetDialogText()
{
    RvUI_Window_YesNo_Warp* pkWindow = YesNoWarpWindow();
    // Only the return point can fail. An unknown text kind leaves the window's text alone and
    // still counts as success, so the dialog stays open for an answer.
    switch (textKind) {
    case TEXT_KIND_A:
    case TEXT_KIND_B:
        // The fixed texts have no map position, so -1 stands in for both column and row.
        if (pkWindow)
            pkWindow->SetMessage(GetMessage(textKind == TEXT_KIND_A ? TEXT_A : TEXT_B), -1, -1);
        return true;
    case TEXT_RETURN_POINT:
        return ShowReturnPoint();
    default:
        return true;
    }
}

// Shows the name of the zone holding the player's stored point, with the point's grid cell. A
// false result makes Initialize end the task. A missing player info task is the exception: it
// returns true, and the dialog stays up without this text.
bool RvInterfaceYesNoWarpTask::ShowReturnPoint()
{
    RvTaskManager* pkManager = YesNoWarpManager(*this);
    const RvPlayerInfo* pkPlayer =
        pkManager ? dynamic_cast<const RvPlayerInfo*>(pkManager->FindTask(RvPlayerInfo::TYPE_ID)) : nullptr;
    if (!pkPlayer)
        return true;
    const RvGameInfoTask* pkData = dynamic_cast<const RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID));
    // The unit info task is only checked for being present; nothing is read from it here.
    if (pkPlayer->GetPlayerUnitId() <= 0 || !pkManager->FindTask(RvUnitInfo::TYPE_ID) || !pkData) {
        NiLogMessage(YES_NO_WARP_LOG_CHANNEL, "RvInterfaceYesNoWarpTask> no own unit or task for the return point\n");
        return false;
    }
    const RvPlayerData* pkPlayerData = pkPlayer->GetPlayerData();
    if (!pkPlayerData) {
        NiLogMessage(YES_NO_WARP_LOG_CHANNEL, "RvInterfaceYesNoWarpTask> no own player data\n");
        return false;
    }
    const int32_t iZoneId = pkPlayerData->m_mapPointZoneId;
    const RvZoneDataRecord* pkZone = pkData->GetZoneData(iZoneId);
    if (!pkZone) {
        NiLogMessage(YES_NO_WARP_LOG_CHANNEL, "RvInterfaceYesNoWarpTask> zone %d is not in the zone table\n", iZoneId);
        return false;
    }
    const std::string kZoneName = RvPlayerInfoUpdateTask::GetZoneName(iZoneId);
    // The stored point is a world position of its zone: its grid cell is the field map's, in the zone's style.
    float fMapX = 0.0f;
    float fMapY = 0.0f;
    RvInterfaceMapTask::ZoneMapPoint(pkData, iZoneId, pkPlayerData->m_mapPoint[0], pkPlayerData->m_mapPoint[1], fMapX,
                                     fMapY);
    // The cell depends on the map style as well as on the point, so the style is taken from the
    // record of the same zone.
    const int32_t iStyle = RvInterfaceMapTask::StyleOfZoneKind(pkZone->Get<uint8_t>(RvZoneField::TYPE));
    int32_t iColumn = 0;
    int32_t iRow = 0;
    RvUI_Window_Map::WorldToCell(fMapX, fMapY, iStyle, iColumn, iRow);
    if (RvUI_Window_YesNo_Warp* pkWindow = YesNoWarpWindow())
        pkWindow->SetMessage(kZoneName.c_str(), iColumn, iRow);
    return true;
}

bool RvInterfaceYesNoWarpTask::RecvMsg(RvTaskMessage* pkMessage)
{
    // Once the end has been requested the task may still receive messages. Without this check a
    // second press in that time would post the use twice.
    if (!pkMessage || ended)
        return true;
    int32_t iUnitId = 0;
    int32_t iNumber = 0;
    bool bSkillEvent = false;
    // Both event types carry the unit id first and the skill number second, so they are reduced to
    // one pair and handled alike below.
    if (const RvTaskMessage304* pk304 = dynamic_cast<const RvTaskMessage304*>(pkMessage)) {
        iUnitId = pk304->Get<0>();
        iNumber = static_cast<int32_t>(pk304->Get<1>());
        bSkillEvent = true;
    } else if (const RvTaskMessage307* pk307 = dynamic_cast<const RvTaskMessage307*>(pkMessage)) {
        iUnitId = pk307->Get<0>();
        iNumber = static_cast<int32_t>(pk307->Get<1>());
        bSkillEvent = true;
    }
    if (bSkillEvent) {
        RvTaskManager* pkManager = YesNoWarpManager(*this);
        const RvPlayerInfo* pkPlayer =
            pkManager ? dynamic_cast<const RvPlayerInfo*>(pkManager->FindTask(RvPlayerInfo::TYPE_ID)) : nullptr;
        // Both values must match. With a stored id of 120, another unit's event for 120 leaves the
        // dialog open, and so does the player's own event for 121.
        if (pkPlayer && iUnitId == pkPlayer->GetPlayerUnitId() && iNumber == useId)
            EndSelf();
        return true;
    }
    if (pkMessage->GetCode() == ANSWER)
        Answer(pkMessage->GetParam1());
    return true;
}

void RvInterfaceYesNoWarpTask::Answer(int32_t iAnswer)
{
    // Answer 0 carries out the stored use and answer 1 reports the refusal with the use flag. Any
    // other value returns without ending, so the dialog keeps waiting.
    if (iAnswer == 0) {
        // Items and skills need different messages. A kind matching neither condition posts
        // nothing, but the task still ends.
        if (useKind == USE_ITEM)
            PostTo(new RvUseItemMessage(useId, 0, 0, 0, -1, -1), SKILL_EXECUTE_TASK);
        else if (useKind == 0 || useKind == 1 || useKind == 3)
            PostTo(new RvUseSkillMessage(useId, useFlag, target, 0), SKILL_EXECUTE_TASK);
    } else if (iAnswer == 1) {
        PostTo(new RvTaskMessage85(useFlag), SKILL_EXECUTE_TASK);
    } else {
        return;
    }
    EndSelf();
}

void RvInterfaceYesNoWarpTask::EndSelf()
{
    // Set before posting, so the task is already deaf to further answers while the request waits
    // to be handled.
    ended = true;
    PostTo(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Takes over the message: it goes to the manager, or is deleted here when there is none. Callers
// pass a newly created message and must not use it afterwards.
void RvInterfaceYesNoWarpTask::PostTo(RvTaskMessage* pkMessage, int32_t iTypeId) const
{
    RvTaskManager* pkManager = YesNoWarpManager(*this);
    if (pkManager)
        pkManager->PostMessageToType(pkMessage, iTypeId);
    else
        delete pkMessage;
}
