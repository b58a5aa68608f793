/*
 * Turns an access message into an action on a unit. Access settles which side acts and on which
 * unit, then dispatches by unit kind to AccessObject, AttackUnit or ActOnUnit, which end in a
 * skill message, an approach message or a name placed in the chat input. Access ignores their
 * results. It checks that the player and unit info tasks exist before calling them, and the
 * handlers rely on that when they look the tasks up again.
 */
#include "client/game/RvTargetAccessTask.h"

#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/app/RvTaskMessages.h"
#include "client/game/RvChatWindows.h"
#include "client/game/RvInterfaceChatSupport.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvSelectTargetTask.h"
#include "client/game/RvShownUnitAccess.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvUseSkillMessage.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"

namespace {

constexpr uint8_t ACCESS_STATE_DOWN = 6;

// In these two action states m_skillId is taken as the skill ready for use.
bool IsPrepared(const RvUnitStatus& kStatus)
{
    return kStatus.m_actionState == 2 || kStatus.m_actionState == 3;
}

} // namespace

RvTargetAccessTask::RvTargetAccessTask()
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

bool RvTargetAccessTask::RecvMsg(RvTaskMessage* pkMessage)
{
    // Other message types, and a null message, fail the cast and are ignored; the answer is true
    // either way.
    if (const RvTaskMessage72* pkAccess = dynamic_cast<const RvTaskMessage72*>(pkMessage))
        Access(*pkAccess);
    return true;
}

void RvTargetAccessTask::Access(const RvTaskMessage72& kMessage)
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    if (!pkPlayer || !pkUnits)
        return;
    const int32_t iSide = kMessage.GetSide();
    // Side 1 forces the player and side 2 the partner; any other value follows whoever is being
    // controlled.
    const bool bPlayer = iSide == 1 || (iSide != 2 && pkPlayer->IsPlayerControlled());
    int32_t iUnitId = kMessage.GetUnitId();
    // A message without a unit id falls back to the acting side's current target; without one of
    // those, nothing happens.
    if (iUnitId < 1)
        iUnitId = bPlayer ? pkPlayer->GetPlayerTargetId() : pkPlayer->GetPartnerTargetId(true);
    if (iUnitId < 1)
        return;
    const RvUnitStatus* pkTarget = pkUnits->GetUnitStatus(iUnitId);
    if (!pkTarget)
        return;
    switch (pkTarget->m_kind) {
    case 2:
    // Objects respond to the player alone; a partner's access to them does nothing.
    case 4:
        if (bPlayer)
            AccessObject(iUnitId, kMessage.GetSubId());
        break;
    case 3:
        AttackUnit(iUnitId, bPlayer);
        break;
    case 0:
    case 1:
        ActOnUnit(iUnitId, kMessage.GetAccessKind(), bPlayer);
        break;
    default:
        break;
    }
}

void RvTargetAccessTask::UseSkill(int32_t iSkillId, bool bPlayer, int32_t iUnitId)
{
    if (RvTaskManager* pkManager = GetManager())
        pkManager->PostMessage(new RvUseSkillMessage(iSkillId, bPlayer ? 0 : 1, iUnitId, 0));
}

void RvTargetAccessTask::PostApproach(int32_t iUnitId, int32_t iSubId)
{
    if (RvTaskManager* pkManager = GetManager())
        pkManager->SendMessage(new RvTaskMessage(RV_TMES_PLAYER_MOVE_OPEN_LOOT, iUnitId, iSubId));
}

void RvTargetAccessTask::OpenThrough(int32_t iTaskType, int32_t iUnitId)
{
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    const RvShownUnitAccess* pkShown = RvFindTask<RvShownUnitAccess>(iTaskType);
    // No approach is sent when the task already shows this unit, under its own id or its alias. If
    // either task is missing, the check is skipped and the approach is sent.
    if (pkShown && pkUnits) {
        const int32_t iShown = pkShown->GetShownUnitId();
        if (iShown == iUnitId || iShown == pkUnits->GetUnitAlias(iUnitId))
            return;
    }
    PostApproach(iUnitId, 0);
}

bool RvTargetAccessTask::AttackUnit(int32_t iUnitId, bool bPlayer)
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    const RvUnitStatus* pkOwn = bPlayer ? pkPlayer->GetPlayerStatus() : pkPlayer->GetPartnerStatusBlock();
    if (!pkOwn)
        return false;
    // The partner has no basic attack here: it uses its prepared skill or does nothing.
    if (!bPlayer) {
        if (!IsPrepared(*pkOwn))
            return false;
        UseSkill(pkOwn->m_skillId, false, iUnitId);
        return true;
    }
    const RvUnitAppearance* pkLook = pkPlayer->GetPlayerAppearance();
    // Without appearance data the ordinary basic attack is used.
    const int32_t iBasic = pkLook && pkLook->m_weaponClass == 1 ? BASIC_ATTACK_STYLE_1 : BASIC_ATTACK;
    int32_t iSkill = iBasic;
    // In states 0 and 5, or when the current skill is already the basic attack, the basic attack
    // is used. Any other skill must be prepared first: in state 2 it is used, in state 1 the call
    // answers false.
    if (pkOwn->m_actionState != 0 && pkOwn->m_actionState != 5 && pkOwn->m_skillId != iBasic) {
        if (!IsPrepared(*pkOwn))
            return false;
        iSkill = pkOwn->m_skillId;
    }
    UseSkill(iSkill, true, iUnitId);
    return true;
}

bool RvTargetAccessTask::ActOnUnit(int32_t iUnitId, int32_t iAccessKind, bool bPlayer)
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    const RvUnitStatus* pkOwn = bPlayer ? pkPlayer->GetPlayerStatus() : pkPlayer->GetPartnerStatusBlock();
    if (!pkOwn)
        return false;
    if (!bPlayer) {
        if (!IsPrepared(*pkOwn))
            return false;
        UseSkill(pkOwn->m_skillId, false, iUnitId);
        return true;
    }
    // Without a prepared skill the player can at most whisper; unlike AttackUnit there is no
    // fallback to a basic attack.
    if (!IsPrepared(*pkOwn))
        return iAccessKind == ACCESS_WHISPER && WhisperTo(iUnitId);
    // Target rule 6: the prepared skill is never used on a character.
    const RvSkillDataRecord* pkSkill = FindSidePreparedSkill(*pkPlayer, 1);
    // A missing skill record also refuses, since its target rule cannot be read.
    if (!pkSkill || RvRecordValue<uint8_t>(*pkSkill, RvSkillField::TARGET_RULE) == 6)
        return false;
    UseSkill(pkOwn->m_skillId, true, iUnitId);
    return true;
}

bool RvTargetAccessTask::WhisperTo(int32_t iUnitId)
{
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    const RvUnitStatus* pkStatus = pkUnits ? pkUnits->GetUnitStatus(iUnitId) : nullptr;
    // An empty name would leave the whisper without an addressee.
    if (!pkStatus || pkStatus->m_name[0] == '\0')
        return false;
    KvUI_WindowCtrl* pkWindow = chat_support::WindowById(CHAT_WINDOW);
    RvChatWindowOps* pkChat = dynamic_cast<RvChatWindowOps*>(pkWindow);
    // A non-null pkChat implies a non-null pkWindow, so testing it first makes the visibility call
    // valid.
    if (!pkChat || !pkWindow->IsVisible())
        return false;
    pkChat->FocusInput();
    pkChat->SetMessageText(pkStatus->m_name);
    return true;
}

bool RvTargetAccessTask::AccessObject(int32_t iUnitId, int32_t iSubId)
{
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    const RvUnitNpcInfo* pkNpc = pkUnits->GetUnitBlock40(iUnitId);
    const RvUnitStatus* pkStatus = pkUnits->GetUnitStatus(iUnitId);
    if (!pkStatus || !pkNpc)
        return false;
    // The result does not tell whether an approach was sent: types 8, 9 and 12 can send one and
    // still answer false, while types 5-7 answer true even if OpenThrough finds the unit already
    // shown.
    switch (pkNpc->m_npcType) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 10:
        PostApproach(iUnitId, 0);
        return true;
    // Types 11 and 12 pass the message's sub id on; the other types send 0.
    case 11:
        PostApproach(iUnitId, iSubId);
        return true;
    case 12:
        PostApproach(iUnitId, iSubId);
        return false;
    case 5:
        // Type 5 needs both items and state 6, whereas types 6 and 7 need only items.
        if (pkStatus->m_items.empty() || pkStatus->m_state != ACCESS_STATE_DOWN)
            return false;
        OpenThrough(RvShownUnitAccess::LOOT_TYPE_ID, iUnitId);
        return true;
    case 6:
    case 7:
        if (pkStatus->m_items.empty())
            return false;
        OpenThrough(pkNpc->m_npcType == 6 ? RvShownUnitAccess::ITEM_GIFT_TYPE_ID
                                          : RvShownUnitAccess::DEVIL_GIFT_TYPE_ID,
                    iUnitId);
        return true;
    case 8:
    case 9:
        // A treasure opens while its switch value (the own-player flag) is set.
        if (pkNpc->m_flagA != 0)
            PostApproach(iUnitId, 0);
        return false;
    default:
        return false;
    }
}

namespace {

RvTask* CreateTargetAccessTask(const RvTaskMessage*)
{
    return new RvTargetAccessTask;
}

} // namespace

void RegisterTargetAccessTask()
{
    // The factory can create this task by its type id only after this call.
    RvTaskFactory::Register(RvTargetAccessTask::TYPE_ID, &CreateTargetAccessTask);
}
