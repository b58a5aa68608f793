/*
 * Turns task messages into a few ids and answers questions about the own units by looking those
 * ids up in the unit manager at the moment of the call. RecvMsg is the entry for changes: 222 and
 * 224 supply the character's and the partner's unit ids, and until they arrive the ids are -1. The
 * accessors at the end share UnitBlock and keep no pointers between calls, so their results need a
 * null check each time. Changes that concern other tasks are passed on, control as message 42 and
 * the end of a move process to the game process manager.
 */
#include "client/game/RvPlayerInfo.h"

#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitMessages.h"

namespace {

// Initialize puts this in m_kName; GetPlayerName does not use it and reads the status block
// instead.
constexpr const char* PLACEHOLDER_NAME = "Nanashi";
// The process types the game process manager ends when the server places the unit.

RvTask* CreatePlayerInfoTask(const RvTaskMessage*)
{
    // The message is not used: a new task starts without units and learns them through RecvMsg.
    return new RvPlayerInfo;
}

} // namespace

RvPlayerInfo::RvPlayerInfo()
    : m_iZoneId(-1), m_iZoneSubId(-1), m_bPlayerControlled(true), m_iOwnUnitId(-1), m_iPartnerUnitId(-1),
      m_iPlayerTargetId(-1), m_iPlayerTargetInReach(-1), m_iPartnerTargetId(-1), m_iPartnerTargetInReach(-1)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

RvPlayerInfo::~RvPlayerInfo() = default;

bool RvPlayerInfo::Initialize()
{
    // Repeats the constructor's values, so initializing again also forgets the old units and
    // targets; the name is set only here.
    m_iZoneId = -1;
    m_iZoneSubId = -1;
    m_bPlayerControlled = true;
    m_iOwnUnitId = -1;
    m_kName = PLACEHOLDER_NAME;
    m_iPartnerUnitId = -1;
    m_iPlayerTargetId = -1;
    m_iPlayerTargetInReach = -1;
    m_iPartnerTargetId = -1;
    m_iPartnerTargetInReach = -1;
    return true;
}

// Message 42 carries 1 for the character and 0 for the partner. Without a partner (id -1) a toggle
// away from the character does nothing, yet true is still returned. The way back has no such
// condition, which RemoveUnit relies on.
bool RvPlayerInfo::ToggleControl()
{
    if (m_bPlayerControlled) {
        if (m_iPartnerUnitId > 0) {
            PostToAllTasks(new RvTaskMessage42(0));
            m_bPlayerControlled = false;
        }
    } else {
        PostToAllTasks(new RvTaskMessage42(1));
        m_bPlayerControlled = true;
    }
    return true;
}

// With a player target of 12 and a partner target of -1, true gives 12 and false gives -1.
int32_t RvPlayerInfo::GetPartnerTargetId(bool bUseOwnTarget) const
{
    return bUseOwnTarget && m_iPartnerTargetId <= 0 ? m_iPlayerTargetId : m_iPartnerTargetId;
}

bool RvPlayerInfo::RecvMsg(RvTaskMessage* pkMessage)
{
    switch (pkMessage->GetCode()) {
    case RV_TMES_ZONE_CHANGE:
        SetZone(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    case RV_TMES_CONTROL_TOGGLE:
        ToggleControl();
        break;
    case RvTaskMessage70::CODE:
        // The code alone does not prove the class, so the payload is read only after the cast
        // succeeds; a plain message with this code is ignored.
        if (const RvTaskMessage70* pkTarget = dynamic_cast<const RvTaskMessage70*>(pkMessage)) {
            if (pkTarget->Get<0>() != 0)
                m_iPlayerTargetId = pkTarget->Get<1>();
            else
                m_iPartnerTargetId = pkTarget->Get<1>();
        }
        break;
    case RvTaskMessage222::CODE:
        if (const RvUnitPopMessage* pkPop = dynamic_cast<const RvUnitPopMessage*>(pkMessage)) {
            m_iOwnUnitId = pkPop->GetUnitId();
            PostToAllTasks(new RvTaskMessage42(1));
        }
        break;
    case RvTaskMessage224::CODE:
        if (const RvUnitPopMessage* pkPop = dynamic_cast<const RvUnitPopMessage*>(pkMessage))
            m_iPartnerUnitId = pkPop->GetUnitId();
        break;
    case RV_TMES_UNIT_REMOVED:
        RemoveUnit(pkMessage->GetParam1());
        break;
    case RV_TMES_UNIT_PLACED:
        if (const RvTaskMessage243* pkPlaced = dynamic_cast<const RvTaskMessage243*>(pkMessage))
            EndMoveProcessOf(pkPlaced->GetUnitId());
        break;
    // Both messages carry a unit id and a float and differ only in meaning on or off. They are
    // translated from a unit id to a side: 37 for the character, 38 for the partner. For example,
    // 312 with the partner's id and 2.5 goes out as 38 with (1, 2.5), and 313 as (0, 2.5). Other
    // units are dropped.
    case RvTaskMessage312::CODE:
    case RvTaskMessage313::CODE: {
        int32_t iUnitId;
        float fValue;
        if (const RvTaskMessage312* pkOn = dynamic_cast<const RvTaskMessage312*>(pkMessage)) {
            iUnitId = pkOn->Get<0>();
            fValue = pkOn->Get<1>();
        } else if (const RvTaskMessage313* pkOff = dynamic_cast<const RvTaskMessage313*>(pkMessage)) {
            iUnitId = pkOff->Get<0>();
            fValue = pkOff->Get<1>();
        } else {
            break;
        }
        const uint8_t ucFlag = pkMessage->GetCode() == RvTaskMessage312::CODE ? 1 : 0;
        if (iUnitId == m_iOwnUnitId)
            PostToAllTasks(new RvTaskMessage37(ucFlag, fValue));
        else if (iUnitId == m_iPartnerUnitId)
            PostToAllTasks(new RvTaskMessage38(ucFlag, fValue));
        break;
    }
    default:
        break;
    }
    return true;
}

// The zone is kept here first, so it is known even while the character has no status or player
// data to copy it into.
void RvPlayerInfo::SetZone(int32_t iZoneId, int32_t iZoneSubId)
{
    m_iZoneId = iZoneId;
    m_iZoneSubId = iZoneSubId;
    if (RvUnitStatus* pkStatus = GetPlayerStatus()) {
        pkStatus->m_zoneId = iZoneId;
        pkStatus->m_zoneSubId = iZoneSubId;
    }
    RvPlayerData* pkData = GetPlayerData();
    if (!pkData)
        return;
    pkData->m_friendCard.m_zoneId = iZoneId;
    const RvGameInfoTask* pkGameInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    if (!pkGameInfo)
        return;
    const RvZoneDataRecord* pkZone = pkGameInfo->GetZoneData(iZoneId);
    // The name is cut to 63 bytes, and a zone without a record empties it so that the previous
    // zone's name does not linger.
    pkData->m_friendCard.m_zoneName =
        pkZone ? std::string(pkZone->TextAt(RvZoneField::NAME).substr(0, 63)) : std::string();
}

void RvPlayerInfo::RemoveUnit(int32_t iUnitId)
{
    // The partner's block is looked up by m_iPartnerUnitId, so its flag has to be cleared before
    // the id becomes -1.
    if (iUnitId == m_iPartnerUnitId) {
        if (RvUnitPartnerInfo* pkPartner = GetPartnerBlock20())
            pkPartner->m_detailFlag = 0;
        if (RvPlayerData* pkData = GetPlayerData())
            pkData->m_partnerObjectId = -1;
        m_iPartnerUnitId = -1;
        // Control can't stay with a unit that is gone; the toggle returns it to the character and
        // announces that.
        if (!m_bPlayerControlled)
            ToggleControl();
    } else if (iUnitId == m_iPartnerTargetId) {
        m_iPartnerTargetId = -1;
    }
}

// Maps the placed unit to the move process type that drives it and has the process manager end
// that type. The partner's follow, destination, direction, camera and stiff processes share one
// type, so a single message covers whichever is running. Units other than the own two are ignored.
void RvPlayerInfo::EndMoveProcessOf(int32_t iUnitId)
{
    int32_t iProcess;
    if (iUnitId == m_iOwnUnitId)
        iProcess = RV_TASK_TYPE_PLAYER_MOVE_PROC;
    else if (iUnitId == m_iPartnerUnitId)
        iProcess = RV_TASK_TYPE_PARTNER_MOVE_PROC;
    else
        return;
    if (RvTaskManager* pkManager = RvTaskManager::GetInstance())
        pkManager->PostMessageToType(new RvTaskMessage(RV_TMES_END_PROCESS, iProcess, 0),
                                     RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Takes the manager's getter as a member pointer, so one lookup serves every block type. What
// comes back for an id of -1 is up to that getter.
template <class T> T* RvPlayerInfo::UnitBlock(T* (RvUnitInfo::*pfnGet)(int32_t) const, int32_t iUnitId) const
{
    const RvUnitInfo* pkUnits = RvUnitInfo::Find();
    return pkUnits ? (pkUnits->*pfnGet)(iUnitId) : nullptr;
}

NiPoint3 RvPlayerInfo::GetPlayerPosition() const
{
    const RvUnitInfo* pkUnits = RvUnitInfo::Find();
    return pkUnits ? pkUnits->GetUnitPosition(m_iOwnUnitId) : NiPoint3(0.0f, 0.0f, 0.0f);
}

NiPoint3 RvPlayerInfo::GetPlayerFacing() const
{
    const RvUnitInfo* pkUnits = RvUnitInfo::Find();
    // The fallback has unit length, unlike the zero position, so it can still be used as a
    // direction.
    return pkUnits ? pkUnits->GetUnitDirection(m_iOwnUnitId) : NiPoint3(0.0f, 1.0f, 0.0f);
}

NiPoint3 RvPlayerInfo::GetPartnerPosition() const
{
    const RvUnitInfo* pkUnits = RvUnitInfo::Find();
    return pkUnits ? pkUnits->GetUnitPosition(m_iPartnerUnitId) : NiPoint3(0.0f, 0.0f, 0.0f);
}

NiPoint3 RvPlayerInfo::GetPartnerFacing() const
{
    const RvUnitInfo* pkUnits = RvUnitInfo::Find();
    return pkUnits ? pkUnits->GetUnitDirection(m_iPartnerUnitId) : NiPoint3(0.0f, 1.0f, 0.0f);
}

RvUnitData* RvPlayerInfo::GetPlayerUnitData() const
{
    return UnitBlock(&RvUnitInfo::GetUnitData, m_iOwnUnitId);
}

RvUnitStatus* RvPlayerInfo::GetPlayerStatus() const
{
    return UnitBlock(&RvUnitInfo::GetUnitStatus, m_iOwnUnitId);
}

RvUnitServerIds* RvPlayerInfo::GetPlayerServerIds() const
{
    return UnitBlock(&RvUnitInfo::GetUnitServerIds, m_iOwnUnitId);
}

RvUnitAppearance* RvPlayerInfo::GetPlayerAppearance() const
{
    return UnitBlock(&RvUnitInfo::GetUnitAppearance, m_iOwnUnitId);
}

RvPlayerData* RvPlayerInfo::GetPlayerData() const
{
    return UnitBlock(&RvUnitInfo::GetPlayerData, m_iOwnUnitId);
}

RvPlayerUiState* RvPlayerInfo::GetPlayerBlock100() const
{
    return UnitBlock(&RvUnitInfo::GetUnitUiState, m_iOwnUnitId);
}

const RvCModelDataRecord* RvPlayerInfo::GetPlayerModelData() const
{
    return UnitBlock(&RvUnitInfo::GetUnitModelData, m_iOwnUnitId);
}

RvUnitData* RvPlayerInfo::GetPartnerUnitData() const
{
    return UnitBlock(&RvUnitInfo::GetUnitData, m_iPartnerUnitId);
}

RvUnitStatus* RvPlayerInfo::GetPartnerStatusBlock() const
{
    return UnitBlock(&RvUnitInfo::GetUnitStatus, m_iPartnerUnitId);
}

RvUnitServerIds* RvPlayerInfo::GetPartnerServerIds() const
{
    return UnitBlock(&RvUnitInfo::GetUnitServerIds, m_iPartnerUnitId);
}

RvPlayerData* RvPlayerInfo::GetPartnerPlayerData() const
{
    // The same getter as GetPlayerData, asked with the partner's id.
    return UnitBlock(&RvUnitInfo::GetPlayerData, m_iPartnerUnitId);
}

RvUnitDevilInfo* RvPlayerInfo::GetPartnerDevilBlock() const
{
    return UnitBlock(&RvUnitInfo::GetUnitDevilBlock, m_iPartnerUnitId);
}

RvUnitPartnerInfo* RvPlayerInfo::GetPartnerBlock20() const
{
    // Holds the detail flag that RemoveUnit clears when the partner goes.
    return UnitBlock(&RvUnitInfo::GetUnitPartnerInfo, m_iPartnerUnitId);
}

const RvCModelDataRecord* RvPlayerInfo::GetPartnerModelData() const
{
    return UnitBlock(&RvUnitInfo::GetUnitModelData, m_iPartnerUnitId);
}

const char* RvPlayerInfo::GetPlayerName() const
{
    const RvUnitStatus* pkStatus = GetPlayerStatus();
    return pkStatus ? pkStatus->m_name : nullptr;
}

int64_t RvPlayerInfo::GetPartnerObjectId() const
{
    // Read from the character's data, not the partner's, so it does not depend on the partner unit
    // being present; RemoveUnit sets it back to -1.
    const RvPlayerData* pkData = GetPlayerData();
    return pkData ? pkData->m_partnerObjectId : -1;
}

void RegisterPlayerInfoTask()
{
    // Has to run before the factory is asked to create this type.
    RvTaskFactory::Register(RvPlayerInfo::TYPE_ID, &CreatePlayerInfoTask);
}
