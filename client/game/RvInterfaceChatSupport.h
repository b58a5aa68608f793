/*
 * Finds the chat task's collaborators afresh on every call and keeps no pointer between calls, so
 * tasks and windows may come and go. Missing pieces give null, -1 or false, which callers must
 * test. The own player's records come from the player information task's query interface if it has
 * one, and otherwise from the unit table by the own unit id.
 */
#pragma once
// What the chat task's sources share: the own player's information, the windows it drives and
// the game clock.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvPlayerInfoQueries.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"

namespace chat_support {

inline RvTask* FindTaskOfType(int32_t iType)
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? pkManager->FindTask(iType) : nullptr;
}

// The own player's unit, the player information task (type 180) being there; -1 otherwise.
inline int32_t OwnUnitId()
{
    RvPlayerInfoAccess* pkPlayer = FindPlayerInfoAccess();
    return pkPlayer ? pkPlayer->GetPlayerUnitId() : -1;
}

// Null both when the task is absent and when it does not implement the query interface.
inline const RvPlayerInfoQueries* PlayerQueries()
{
    return dynamic_cast<const RvPlayerInfoQueries*>(FindTaskOfType(RV_TASK_TYPE_PLAYER_INFO));
}

inline RvPlayerData* OwnPlayerData()
{
    // The interface's answer is final: a null from it is returned as it is, without trying the
    // unit table.
    if (const RvPlayerInfoQueries* pkQueries = PlayerQueries())
        return pkQueries->GetPlayerData();
    RvUnitInfo* pkUnits = RvUnitInfo::Find();
    const int32_t iUnit = OwnUnitId();
    // OwnUnitId gives -1 when the player is unknown, which the range test keeps out of the lookup.
    return pkUnits && iUnit >= 0 ? pkUnits->GetPlayerData(iUnit) : nullptr;
}

inline RvUnitStatus* OwnPlayerStatus()
{
    if (const RvPlayerInfoQueries* pkQueries = PlayerQueries())
        return pkQueries->GetPlayerStatus();
    RvUnitInfo* pkUnits = RvUnitInfo::Find();
    const int32_t iUnit = OwnUnitId();
    return pkUnits && iUnit >= 0 ? pkUnits->GetUnitStatus(iUnit) : nullptr;
}

// The own character's name, null while it is not known.
inline const char* OwnPlayerName()
{
    if (const RvPlayerInfoQueries* pkQueries = PlayerQueries()) {
        const char* pcName = pkQueries->GetPlayerName();
        // An empty name becomes null, so callers have a single case to test for "not known".
        return pcName && *pcName ? pcName : nullptr;
    }
    const RvUnitStatus* pkStatus = OwnPlayerStatus();
    return pkStatus && pkStatus->m_name[0] ? pkStatus->m_name : nullptr;
}

inline bool HasStatusEffect(const RvUnitStatus* pkStatus, uint32_t uiEffect)
{
    return pkStatus && pkStatus->m_statusEffects.count(uiEffect) != 0;
}

inline KvUI_WindowCtrl* WindowById(int32_t iWindowId)
{
    // Handle 0 stands for no open window of this id.
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(iWindowId);
    return iHandle != 0 ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr;
}

// Null when the window is missing or does not implement Ops, so one test by the caller covers
// both.
template <class Ops> Ops* WindowOps(int32_t iWindowId)
{
    return dynamic_cast<Ops*>(WindowById(iWindowId));
}

} // namespace chat_support
