/*
 * Gives the craft tasks shared lookups, window handling and stop checks, and keeps no state of its
 * own. Tasks are looked up afresh through the task manager on each call and come back null when
 * the manager or the task is absent, which OwnUnit turns into -1. OpenWindow yields a handle that
 * the caller keeps and later passes to CloseWindow.
 */
#include "client/tasks/RvInterfaceCraftTasks.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvPlayerInfo.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"

namespace RvCraftTasks {

RvTask* FindTask(int32_t iType)
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? pkManager->FindTask(iType) : nullptr;
}

RvPlayerInfo* PlayerInfo()
{
    // The cast also gives null if the task found under that type is of another class.
    return dynamic_cast<RvPlayerInfo*>(FindTask(RvPlayerInfo::TYPE_ID));
}

const RvGameInfoTask* GameInfo()
{
    return dynamic_cast<const RvGameInfoTask*>(FindTask(RvGameInfoTask::TYPE_ID));
}

int32_t OwnUnit()
{
    const RvPlayerInfo* pkPlayer = PlayerInfo();
    return pkPlayer ? pkPlayer->GetPlayerUnitId() : -1;
}

bool EventOrLogoutRuns()
{
    if (const RvEventPlayAccess* pkEvent = dynamic_cast<const RvEventPlayAccess*>(FindTask(RvEventPlayAccess::TYPE_ID)))
        if (pkEvent->IsPlaying())
            return true;
    return FindTask(RV_TASK_TYPE_LOGOUT_REQUEST) != nullptr;
}

int32_t OpenWindow(int32_t iWindowId)
{
    int32_t iHandle = RvUI_InterfaceManager::GetWindow(iWindowId);
    if (!iHandle)
        iHandle = RvUI_InterfaceManager::CreateWindow(iWindowId, nullptr, nullptr, true);
    if (KvUI_WindowCtrl* pkWindow = iHandle ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr)
        pkWindow->OnRestore(nullptr, nullptr);
    return iHandle;
}

void CloseWindow(int32_t& iHandle)
{
    if (KvUI_WindowCtrl* pkWindow = iHandle ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr)
        pkWindow->Close(nullptr);
    // Zeroed even when no window was found, so a second call does nothing.
    iHandle = 0;
}

bool IsOwnLastSkillNote(const RvTaskMessage& kMessage, uint8_t ucOption)
{
    RvSkillEndNote kNote;
    if (!ReadSkillEndNote(kMessage, kNote))
        return false;
    const RvGameInfoTask* pkInfo = GameInfo();
    // The unit must be above 0 before it is compared: without a player OwnUnit gives -1, which a
    // note for unit -1 would otherwise match.
    return kNote.unit > 0 && pkInfo && pkInfo->GetSkillData(static_cast<int32_t>(kNote.skill)) &&
           kNote.unit == OwnUnit() && static_cast<uint8_t>(kNote.option) == ucOption && kNote.last;
}

} // namespace RvCraftTasks
