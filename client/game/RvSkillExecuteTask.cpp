/*
 * Turns skill, summon and item requests for the player and the partner into request messages and
 * follows each use until it ends. RecvMsg hands a message to its handler, which checks the unit
 * and the skill, fills the unit's SkillUseEntry and posts request 294 in state 1, or 9 for a
 * summon. In state 2 a second request for the same skill supplies the target: it posts 295 and
 * moves to state 4, or first walks the caster into range. A request that comes while the unit is
 * held or busy waits in its command slot until ReplayPending runs it again. Update sets the clock
 * the handlers share and drops entries that have expired.
 */
#include "client/game/RvSkillExecuteTask.h"

#include "client/app/OptionFiles.h"
#include "client/app/OptionStore.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvInterfaceNumbers.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskMessage83.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvSkillExecuteSupport.h"
#include "client/game/RvSoundPlayer.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvUseSkillMessage.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvCraftMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvUnitData.h"

#include <algorithm>
#include <cmath>

using namespace RvSkillExecute;

namespace {

// The posture stored for each skill kind 0-11.
constexpr uint8_t kPostureByKind[12] = {0, 2, 0, 2, 2, 1, 2, 2, 2, 2, 2, 2};

// Codes 300, 304 to 309, 313 and 314. For a skill with one of these, repeating the request in
// state 2 does not aim it at a target. 310 is not among them and has its own test in OnUseItem.
bool IsUtilityCode(uint16_t usCode)
{
    return usCode == 300 || (usCode >= 304 && usCode <= 309) || usCode == 313 || usCode == 314;
}

// Used by the item, summon and arrival handlers. OnUseSkill tests another set, 4, 6 and 8, so the
// two checks are not interchangeable.
bool CannotAct(const RvUnitStatus& kStatus)
{
    return kStatus.m_state == 1 || kStatus.m_state == 4 || kStatus.m_state == 6;
}

// Height is ignored: units 30 apart in x and 40 in y are 50 apart, whatever their z. Ranges are
// therefore measured on the ground plan.
float HorizontalDistance(const NiPoint3& kA, const NiPoint3& kB)
{
    const float fX = kA.x - kB.x;
    const float fY = kA.y - kB.y;
    return std::sqrt(fX * fX + fY * fY);
}

// True when no collision map is loaded or the straight path is not blocked.
bool IsPathClear(const NiPoint3& kFrom, const NiPoint3& kTo)
{
    const RvFieldInfoTask* pkField = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID);
    if (!pkField || !pkField->IsCollisionLoaded())
        return true;
    return pkField->GetCollisionMap().IsLineClear(kFrom.x, kFrom.y, kTo.x, kTo.y);
}

RvTask* CreateSkillExecuteTask(const RvTaskMessage*)
{
    return new RvSkillExecuteTask;
}

} // namespace

// Resets the use but carries two values over. The unit id has to go on matching the key of
// m_kUses, and the expiry lets Update age the entry from its last renewal instead of from a
// default value.
void SkillUseEntry::ClearUse()
{
    const int32_t iUnit = m_unitId;
    const uint32_t uiExpiry = m_expiry;
    *this = SkillUseEntry();
    m_unitId = iUnit;
    m_expiry = uiExpiry;
}

void SkillCommandSlot::ClearButArguments()
{
    // The arguments are swapped out and back because the assignment replaces the whole slot.
    // Swapping keeps the list without copying its elements.
    std::vector<int32_t> kArguments;
    kArguments.swap(m_arguments);
    *this = SkillCommandSlot();
    m_arguments.swap(kArguments);
}

void SkillCommandSlot::Clear()
{
    *this = SkillCommandSlot();
}

// The unit counts as busy as soon as one of its actions has kind 5 or 6; an empty set is not busy.
bool SkillActionSet::IsBusy() const
{
    for (const SkillAction& kAction : m_actions)
        if (kAction.m_kind == 5 || kAction.m_kind == 6)
            return true;
    return false;
}

RvSkillExecuteTask::RvSkillExecuteTask()
    : m_uiNow(0), m_iSkillStiff(-1), m_llConsumedItem(0), m_iConsumedItemId(0), m_usConsumedCount(0)
{
    SetStep(0);
    SetTypeId(TYPE_ID);
    SetName("SkillExecute");
    // Without the option m_iSkillStiff stays -1. OnUseSkill reads 0 as no stiffness checks at all,
    // -1 as letting kinds 5 to 7 through a set latch, and 1 as letting kind 1 through as well.
    int iValue = 0;
    if (GetOutsideOptions().GetInt("skillstiff", iValue))
        m_iSkillStiff = iValue;
    SetStep(100);
}

RvSkillExecuteTask::~RvSkillExecuteTask()
{
    SetStep(101);
    m_kActions.clear();
    m_kLoose.clear();
    m_kUses.clear();
    SetStep(200);
}

bool RvSkillExecuteTask::Initialize()
{
    SetStep(201);
    m_uiNow = 0;
    m_kUses.clear();
    m_kActions.clear();
    m_kLoose.clear();
    // Slot 0 holds the player's waiting request and slot 1 the partner's, the same numbering that
    // SlotOf returns.
    m_akSlots[0].Clear();
    m_akSlots[1].Clear();
    SetStep(300);
    return true;
}

// Looks up without creating, unlike UseEntry, so asking about a unit leaves the map unchanged.
// Null means nothing is recorded for it.
const SkillActionSet* RvSkillExecuteTask::FindUnitEntry(int32_t iUnitId) const
{
    const auto kIt = m_kActions.find(iUnitId);
    return kIt == m_kActions.end() ? nullptr : &kIt->second;
}

const SkillUseEntry* RvSkillExecuteTask::FindUseEntry(int32_t iUnitId) const
{
    const auto kIt = m_kUses.find(iUnitId);
    return kIt == m_kUses.end() ? nullptr : &kIt->second;
}

// Collects the tasks a handler works with, looked up afresh at each call. With bNeedInfo false the
// call can succeed while m_pkInfo is null, so such a caller must test that pointer before using
// it. On failure the two unit ids are not filled in.
bool RvSkillExecuteTask::GetContext(Context& kContext, bool bNeedInfo) const
{
    kContext.m_pkSystem = RvFindTask<RvGameSystem>(RvGameSystem::TYPE_ID);
    kContext.m_pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    kContext.m_pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    kContext.m_pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    if (!kContext.m_pkSystem || !kContext.m_pkUnits || !kContext.m_pkPlayer || (bNeedInfo && !kContext.m_pkInfo))
        return false;
    kContext.m_iPlayer = kContext.m_pkPlayer->GetPlayerUnitId();
    kContext.m_iPartner = kContext.m_pkPlayer->GetPartnerUnitId();
    return true;
}

int RvSkillExecuteTask::SlotOf(const Context& kContext, int32_t iUnitId) const
{
    // The test for a positive id keeps an absent partner, whose id may be 0 or negative, from
    // matching a unit id of the same value.
    if (iUnitId > 0 && iUnitId == kContext.m_iPlayer)
        return 0;
    if (iUnitId > 0 && iUnitId == kContext.m_iPartner)
        return 1;
    return -1;
}

// Ownership of the message passes to this call. With a manager it is handed on, without one it is
// deleted here, so the caller must not touch it afterwards. PostToType and SendToType follow the
// same rule.
void RvSkillExecuteTask::Post(RvTaskMessage* pkMessage, float fDelay)
{
    RvTaskManager* pkManager = GetManager();
    if (pkManager)
        pkManager->PostMessage(pkMessage, fDelay, GetSerial());
    else
        delete pkMessage;
}

void RvSkillExecuteTask::PostToType(RvTaskMessage* pkMessage, int32_t iType, float fDelay)
{
    RvTaskManager* pkManager = GetManager();
    if (pkManager)
        pkManager->PostMessageToType(pkMessage, iType, fDelay, GetSerial());
    else
        delete pkMessage;
}

void RvSkillExecuteTask::SendToType(RvTaskMessage* pkMessage, int32_t iType)
{
    RvTaskManager* pkManager = GetManager();
    if (pkManager)
        pkManager->SendMessageToType(pkMessage, iType, GetSerial());
    else
        delete pkMessage;
}

// Returns the unit's entry and creates it when there is none. The id is written into a new entry
// because later steps build their messages from m_unitId, not from the map key.
SkillUseEntry& RvSkillExecuteTask::UseEntry(int32_t iUnitId)
{
    auto kIt = m_kUses.find(iUnitId);
    if (kIt == m_kUses.end()) {
        kIt = m_kUses.emplace(iUnitId, SkillUseEntry()).first;
        kIt->second.m_unitId = iUnitId;
    }
    return kIt->second;
}

// The player's skills come from the player data; for other ids the active skills of the unit's
// devil block are searched. The pointer leads into the live map, which is how SetGroupCooldown
// changes a cooldown through it. Null means that the block is missing or the skill is not learned.
RvSkillEntry* RvSkillExecuteTask::LearnedSkill(const Context& kContext, int32_t iUnitId, int32_t iSkillId) const
{
    RvSkillIdMap* pkSkills = nullptr;
    if (iUnitId == kContext.m_iPlayer) {
        RvPlayerData* pkData = kContext.m_pkUnits->GetPlayerData(iUnitId);
        pkSkills = pkData ? &pkData->m_skills : nullptr;
    } else {
        RvUnitDevilInfo* pkDevil = kContext.m_pkUnits->GetUnitDevilBlock(iUnitId);
        pkSkills = pkDevil ? &pkDevil->m_activeSkills : nullptr;
    }
    if (!pkSkills)
        return nullptr;
    const auto kIt = pkSkills->find(iSkillId);
    return kIt == pkSkills->end() ? nullptr : &kIt->second;
}

bool RvSkillExecuteTask::PassesLearnedCheck(const Context& kContext, int32_t iUnitId, int32_t iSkillId) const
{
    const RvSkillEntry* pkEntry = LearnedSkill(kContext, iUnitId, iSkillId);
    // Both times are on the server's clock. With a cooldown end of 120.5 the skill is refused at
    // 120.4 and accepted from 120.5 on.
    return pkEntry && kContext.m_pkSystem->GetServerTime() >= pkEntry->m_cooldownEnd;
}

// Copies the record's values into the entry so that later steps can decide without the record. It
// does not set m_skillId: the caller does that, and the two must be changed together or the entry
// would describe another skill.
void RvSkillExecuteTask::FillFromSkill(SkillUseEntry& kEntry, const RvSkillDataRecord& kSkill) const
{
    kEntry.m_skillKind = SkillValue<int8_t>(kSkill, RvSkillUseField::SKILL_KIND);
    kEntry.m_skillClass = SkillValue<int8_t>(kSkill, RvSkillUseField::SKILL_CLASS);
    kEntry.m_rangeMode = SkillValue<int8_t>(kSkill, RvSkillUseField::RANGE_MODE);
    kEntry.m_targetKind = SkillValue<int8_t>(kSkill, RvSkillUseField::TARGET_KIND);
    kEntry.m_firstEffectKind = FirstEffectKind(kSkill);
    kEntry.m_functionCode = SkillValue<uint16_t>(kSkill, RvSkillUseField::FUNCTION_CODE);
    kEntry.m_group = SkillValue<int32_t>(kSkill, RvSkillUseField::GROUP);
    kEntry.m_dataValue = SkillValue<int32_t>(kSkill, RvSkillUseField::DATA_VALUE);
}

void RvSkillExecuteTask::StorePosture(const Context& kContext, int32_t iUnitId, int8_t cSkillKind, int iSlot,
                                      bool bDeliver)
{
    // Posture is kept for the player's slot alone, and not while the stiff latch is set, so a
    // skill let through during stiffness leaves the current posture as it is.
    if (iSlot != 0 || m_akSlots[0].m_stiffLatch != 0)
        return;
    RvUnitStatus* pkStatus = kContext.m_pkUnits->GetUnitStatus(iUnitId);
    if (!pkStatus)
        return;
    // The kind is a signed byte from the record, so its range is tested before it is used as an
    // index: -1 or 12 gives posture 0. Within the table kind 5 gives 1, kinds 0 and 2 give 0 and
    // the others 2.
    const uint8_t ucPosture = (cSkillKind >= 0 && cSkillKind < 12) ? kPostureByKind[cSkillKind] : 0;
    pkStatus->m_actionSubState = ucPosture;
    // Posture 2 also stops the player's movement. bDeliver selects SendMessage over a posted
    // message; OnUseSkill asks for that, the summon and item paths do not.
    if (ucPosture == 2) {
        if (bDeliver) {
            if (RvTaskManager* pkManager = GetManager())
                pkManager->SendMessage(new RvTaskMessage(RV_TMES_PLAYER_MOVE_STOP), GetSerial());
        } else {
            Post(new RvTaskMessage(RV_TMES_PLAYER_MOVE_STOP));
        }
    }
}

// Shared start of summons, item uses and item skills. The caller must have set m_skillId and run
// FillFromSkill, because the messages and the posture are built from the entry. Values left by the
// unit's previous use are reset before anything is posted.
void RvSkillExecuteTask::StartRequest(const Context& kContext, SkillUseEntry& kEntry, int iKind, int iSlot,
                                      const std::vector<int32_t>& kVector, bool bDeliverPosture)
{
    kEntry.m_slot = static_cast<uint8_t>(iSlot);
    kEntry.m_castEnd = 0;
    kEntry.m_speedAfterCast = 0.0f;
    kEntry.m_startedByServer = 0;
    kEntry.m_utilityOpened = 0;
    // 255 stands for no sequence yet. OnCancel posts nothing while it is set.
    kEntry.m_sequence = 255;
    // A summon, kind 2, runs in state 9 and the other kinds in state 1. Update passes both to
    // RunCastEnd, but a summon can still be told apart.
    kEntry.m_state = iKind == 2 ? 9 : 1;
    kEntry.m_expiry = m_uiNow + RECORD_LIFETIME_MS;
    RvTaskMessage294* pkRequest = new RvTaskMessage294(kEntry.m_unitId, static_cast<uint32_t>(kEntry.m_skillId));
    for (int32_t iValue : kVector)
        pkRequest->AddArgument(iValue);
    Post(pkRequest);
    PostToType(new RvTaskMessage102(kEntry.m_unitId, kEntry.m_skillId, iKind == 2 ? 1 : 0),
               RV_TASK_TYPE_UNIT_INFO_UPDATE);
    // A rush blur still shown from an earlier use is switched off once, and the flag is cleared so
    // the next request does not send the message again.
    if (kEntry.m_rushBlurShown) {
        PostToType(new RvTaskMessage103(kEntry.m_unitId, 0, 1), RV_TASK_TYPE_UNIT_INFO_UPDATE);
        kEntry.m_rushBlurShown = 0;
    }
    StorePosture(kContext, kEntry.m_unitId, kEntry.m_skillKind, iSlot, bDeliverPosture);
    // While this action state is 7, OnUseItem refuses further items that need a use entry.
    if (RvUnitStatus* pkStatus = kContext.m_pkUnits->GetUnitStatus(kEntry.m_unitId))
        pkStatus->m_actionState = 7;
}

// Stores a request that cannot start yet. A slot has room for one, so a newer request replaces the
// older. A null list pointer leaves the slot's earlier list in place instead of emptying it.
void RvSkillExecuteTask::KeepWaiting(SkillUseEntry& kEntry, int iSlot, int32_t iSkillId, int iKind, uint8_t ucConfirmed,
                                     const std::vector<int32_t>* pkVector1, const std::vector<int32_t>* pkVector2,
                                     const std::vector<int32_t>* pkArguments)
{
    SkillCommandSlot& kSlot = m_akSlots[iSlot];
    // The running use is asked to end only when nothing was waiting yet. Repeating the command
    // while it waits updates the stored request without posting 296 again.
    if (kSlot.m_pendingSkill == 0)
        Post(new RvTaskMessage296(kEntry.m_unitId, static_cast<int8_t>(kEntry.m_sequence)));
    kSlot.m_hasPending = 1;
    kSlot.m_pendingSkill = iSkillId;
    kSlot.m_pendingKind = static_cast<uint8_t>(iKind);
    kSlot.m_pendingConfirmed = ucConfirmed;
    if (pkVector1)
        kSlot.m_vector1 = *pkVector1;
    if (pkVector2)
        kSlot.m_vector2 = *pkVector2;
    if (pkArguments)
        kSlot.m_arguments = *pkArguments;
}

// Aims a use that is ready for its target. Returns false, with nothing posted, when there is no
// acceptable target; otherwise it posts either the activation 295 or an order to walk closer.
// OnUseSkill tells the partner AI about a cast only after true.
bool RvSkillExecuteTask::ExecuteOrApproach(const Context& kContext, SkillUseEntry& kEntry,
                                           const RvSkillDataRecord& kSkill, int32_t iTargetId, bool bOwnPlayer,
                                           int32_t iMoverFlag)
{
    RvUnitInfo& kUnits = *kContext.m_pkUnits;
    const int32_t iCaster = kEntry.m_unitId;
    // Target kind 5 skips the target checks. For the others an id below 1 means no target, which
    // kind 1 replaces with the caster and the rest refuse.
    if (kEntry.m_targetKind != 5) {
        if (iTargetId < 1) {
            if (kEntry.m_targetKind != 1)
                return false;
            iTargetId = iCaster;
        }
        // A target no unit has cannot be aimed at.
        if (!kUnits.IsKnownUnit(iTargetId))
            return false;
    }
    kEntry.m_targetId = iTargetId;
    float fDistance = 0.0f;
    const RvUnitStatus* pkTarget = kUnits.GetUnitStatus(iTargetId);
    const uint8_t ucKind = pkTarget ? pkTarget->m_kind : 0;
    if (kEntry.m_targetKind != 5 && (ucKind == 0 || ucKind == 1 || ucKind == 3)) {
        // The range is multiplied by 10 and both radii are added, so the gap is measured between
        // the units' edges: range 12 with radii 20 and 30 gives 120 + 50 = 170. In range mode 0
        // the distance is 50, or 0 for the caster itself and for a unit of kind 3.
        if (kEntry.m_rangeMode != 0)
            fDistance = SkillValue<uint16_t>(kSkill, RvSkillUseField::RANGE) * 10.0f + UnitRadius(iCaster) +
                        UnitRadius(iTargetId);
        else if (iCaster == iTargetId || ucKind == 3)
            fDistance = 0.0f;
        else
            fDistance = 50.0f;
        // With this field set, a skill pointed at a unit of kind 3 goes to the caster if its
        // target kind is 1 and is refused otherwise. The distance is reset too, since the caster
        // is already in place.
        if (SkillValue<uint8_t>(kSkill, RvSkillUseField::SELF_FALLBACK) != 0 && ucKind == 3) {
            if (kEntry.m_targetKind != 1)
                return false;
            iTargetId = iCaster;
            kEntry.m_targetId = iCaster;
            fDistance = 0.0f;
        }
    }
    kEntry.m_approachDistance = fDistance;
    const float fApart = HorizontalDistance(kUnits.GetUnitPosition(iCaster), kUnits.GetUnitPosition(iTargetId));
    // The player's own skills of kinds 3, 4 and 11 are activated at any distance. For the rest a
    // distance equal to the limit is enough, which is why a skill on oneself passes with 0 <= 0.
    if (fApart <= fDistance ||
        (bOwnPlayer && (kEntry.m_skillKind == 3 || kEntry.m_skillKind == 4 || kEntry.m_skillKind == 11))) {
        Post(new RvTaskMessage295(iCaster, static_cast<int8_t>(kEntry.m_sequence), iTargetId));
        kEntry.m_state = 4;
    } else {
        // The state stays 2 while the unit walks. OnArrived relies on that and on the stored
        // target to post the activation later.
        Post(new RvTaskMessage83(iMoverFlag, kEntry.m_skillId, iTargetId, fDistance));
    }
    return true;
}

// Handles a skill command for the player or the partner. The order of checks matters: a skill not
// learned or still cooling down is dropped before it could be put in the waiting slot, and the
// second request for a skill in state 2 is handled before the test that ignores repeats of the
// current skill.
void RvSkillExecuteTask::OnUseSkill(const RvUseSkillMessage& kMessage)
{
    SetStep(501);
    Context kContext;
    if (!GetContext(kContext)) {
        SetStep(600);
        return;
    }
    RvUnitInfo& kUnits = *kContext.m_pkUnits;
    // A first flag of 1 selects the partner; other values mean the player.
    const int iSlot = kMessage.GetFlag1() == 1 ? 1 : 0;
    const int32_t iCaster = iSlot == 0 ? kContext.m_iPlayer : kContext.m_iPartner;
    const int32_t iSkillId = kMessage.GetSkillId();
    const uint8_t ucConfirmed = kMessage.GetFlag2();
    if (iCaster <= 0 || !kUnits.GetUnitData(iCaster))
        return;
    // These two ids are orders to the partner AI and start no use, so no entry is touched. The
    // player's action and sound are added only when the state, action state and busy flag are all
    // 0, so they do not break into something already running.
    if (iSkillId == 5717 || iSkillId == 5718) {
        PostToType(new RvTaskMessage(RV_TMES_PARTNER_AI_COMMAND, iSkillId), RV_TASK_TYPE_PARTNER_AI);
        const RvUnitStatus* pkOwn = kUnits.GetUnitStatus(kContext.m_iPlayer);
        if (pkOwn && pkOwn->m_state == 0 && pkOwn->m_actionState == 0 && pkOwn->m_busy == 0) {
            kUnits.SetUnitAction(kContext.m_iPlayer, 160);
            PlaySoundById(2023, 0, 0);
        }
        return;
    }
    RvUnitStatus* pkStatus = kUnits.GetUnitStatus(iCaster);
    if (!pkStatus || pkStatus->m_state == 4 || pkStatus->m_state == 6 || pkStatus->m_state == 8)
        return;
    SkillUseEntry& kEntry = UseEntry(iCaster);
    if (!PassesLearnedCheck(kContext, iCaster, iSkillId))
        return;
    SkillCommandSlot& kSlot = m_akSlots[iSlot];
    // A held slot keeps the whole request, both lists and the confirmation included, for a later
    // replay. With the latch set the request goes on to the stiffness rules instead.
    if (kSlot.m_hold == 1 && kSlot.m_stiffLatch == 0) {
        KeepWaiting(kEntry, iSlot, iSkillId, 1, ucConfirmed, &kMessage.GetFirstList(), &kMessage.GetSecondList(),
                    nullptr);
        return;
    }
    const RvSkillDataRecord* pkSkill = kContext.m_pkInfo->GetSkillData(iSkillId);
    if (!pkSkill)
        return;
    const int8_t cKind = SkillValue<int8_t>(*pkSkill, RvSkillUseField::SKILL_KIND);
    if (m_iSkillStiff != 0) {
        if (kSlot.m_stiffLatch == 0 && (pkStatus->m_state == 2 || pkStatus->m_actionState == 5))
            return;
        // The latch is released on return to state 0, before it is tested, so an old latch cannot
        // block a unit that has recovered.
        if (pkStatus->m_state == 0)
            kSlot.m_stiffLatch = 0;
        if (kSlot.m_stiffLatch != 0) {
            // Example with the latch set: with option -1 a skill of kind 6 goes on and one of kind
            // 1 is dropped; with option 1 both go on, but kind 3 is still dropped.
            const bool bLate = cKind == 5 || cKind == 6 || cKind == 7;
            if (m_iSkillStiff == -1 && !bLate)
                return;
            if (m_iSkillStiff == 1 && !bLate && cKind != 1)
                return;
        }
    }
    const int32_t iPlayerTarget = kContext.m_pkPlayer->GetPlayerTargetId();
    const int32_t iSlotTarget = iSlot == 0 ? iPlayerTarget : kContext.m_pkPlayer->GetPartnerTargetId(true);

    // The skill is ready and this is its second request, which says where it goes or opens its
    // window. It returns in the end without starting a new use.
    if (kEntry.m_state == 2 && kEntry.m_skillId == iSkillId) {
        if (iSkillId == 5721 || iSkillId == 5722 || iSkillId == 5723) {
            if (GetManager() && GetManager()->TaskExists(RV_TASK_TYPE_INTERFACE_ENCHANT))
                return;
            // A negative target means the player. Skill 5721 on the player needs a partner that is
            // not in state 6, and a system message explains a refusal. The window receives the
            // use's sequence so that it can refer to this cast.
            const int32_t iTarget = kMessage.GetTargetId() < 0 ? kContext.m_iPlayer : kMessage.GetTargetId();
            const uint8_t ucOther = iTarget != kContext.m_iPlayer ? 1 : 0;
            if (iSkillId == 5721 && iTarget == kContext.m_iPlayer) {
                if (kContext.m_iPartner <= 0) {
                    RvCoomon::OutputSystemMessage(871, nullptr, nullptr, 0);
                    return;
                }
                const RvUnitStatus* pkPartner = kUnits.GetUnitStatus(kContext.m_iPartner);
                if (pkPartner && pkPartner->m_state == 6) {
                    std::string kName;
                    RvCoomon::GetSkillIdMessage(kName, iSkillId);
                    RvCoomon::OutputSystemMessage(887, kName.c_str(), nullptr, 0);
                    return;
                }
            }
            RvProcRequest77Message* pkOpen = new RvProcRequest77Message(RV_TMES_OPEN_PROCESS, RV_INTERFACE_ENCHANT,
                                                                        iSkillId, nullptr, ucOther, kEntry.m_sequence);
            pkOpen->SetParam2(iTarget);
            PostToType(pkOpen, RV_TASK_TYPE_GAME_PROC_MANAGER);
        } else if (iSkillId == 5789 || iSkillId == 5790) {
            if (kMessage.GetTargetId() != kContext.m_iPlayer && kMessage.GetTargetId() != -1)
                return;
            // The command works as a switch: an open product window is closed, otherwise one is
            // opened with the sequence of this use. Targets other than the player or -1 are
            // ignored.
            if (GetManager() && GetManager()->TaskExists(RV_TASK_TYPE_INTERFACE_PRODUCT))
                PostToType(new RvTaskMessage(RV_TMES_END_PROCESS, RV_TASK_TYPE_INTERFACE_PRODUCT),
                           RV_TASK_TYPE_GAME_PROC_MANAGER);
            else
                PostToType(new RvProcRequest91Message(RV_TMES_OPEN_PROCESS, RV_INTERFACE_PRODUCT, kEntry.m_sequence,
                                                      iSkillId, nullptr, 0, 0),
                           RV_TASK_TYPE_GAME_PROC_MANAGER);
        } else if (iSkillId == 5715) {
            // Repeating 5715 ends the running use instead of aiming it.
            Post(new RvTaskMessage296(iCaster, static_cast<int8_t>(kEntry.m_sequence)));
        } else if (!IsUtilityCode(kEntry.m_functionCode) && !kEntry.m_utilityOpened) {
            // Here -1 stands for the slot's selected target: the player's own for slot 0, the
            // partner's for slot 1.
            const int32_t iTarget = kMessage.GetTargetId() == -1 ? iSlotTarget : kMessage.GetTargetId();
            kEntry.m_targetId = iTarget;
            // An unconfirmed partner order is announced to the partner AI before the attempt,
            // while the cast message below follows only when the attempt succeeded.
            if (iSlot == 1 && ucConfirmed != 1)
                PostToType(new RvTaskMessage86(4, iTarget, iSkillId), RV_TASK_TYPE_PARTNER_AI);
            if (ExecuteOrApproach(kContext, kEntry, *pkSkill, iTarget, iSlot == 0, iSlot == 0 ? 0 : 1) && iSlot == 1)
                PostToType(new RvTaskMessage(RV_TMES_PARTNER_AI_CAST), RV_TASK_TYPE_PARTNER_AI);
        }
        SetStep(600);
        return;
    }
    // A use already activated, a locked slot, a repeat of the current skill or a running skill of
    // class 5 makes the request disappear. It is not stored for later.
    if (kEntry.m_state == 4 || kSlot.m_activationLock || kEntry.m_skillId == iSkillId || kEntry.m_skillClass == 5)
        return;
    // The unit is still attacking, so the request waits. It is stored without new lists and with
    // confirmation 0, and OnAutoAttackEnded replays it without lists.
    if (pkStatus->m_busy == 1 || kEntry.m_busy == 3) {
        KeepWaiting(kEntry, iSlot, iSkillId, 1, 0, nullptr, nullptr, nullptr);
        return;
    }

    // Start the request.
    kEntry.m_skillId = iSkillId;
    FillFromSkill(kEntry, *pkSkill);
    kEntry.m_confirmed = ucConfirmed;
    std::vector<int32_t> kVector;
    bool bSendRequest = true;
    if (kEntry.m_targetKind == 4) {
        const RvSkillEntry* pkLearned = LearnedSkill(kContext, kContext.m_iPlayer, iSkillId);
        // The argument is the reverse of the stored flag: a skill marked usable sends 0, one not
        // marked sends 1. When the player has not learned the skill, no request is posted.
        kVector.push_back(pkLearned && pkLearned->m_usable ? 0 : 1);
        bSendRequest = pkLearned != nullptr;
    } else if (cKind == 0) {
        // A confirmed partner order with its own target keeps that target. Without confirmation,
        // or with -1, the partner's selected target is sent.
        if (iSlot == 1)
            kVector.push_back(ucConfirmed == 1 && kMessage.GetTargetId() != -1 ? kMessage.GetTargetId() : iSlotTarget);
        else
            kVector.push_back(iPlayerTarget);
    } else if (iSkillId == 5700) {
        const RvPlayerData* pkOwnData = kUnits.GetPlayerData(kContext.m_iPlayer);
        if (!pkOwnData || !pkOwnData->TestFlagSet256(238))
            return;
        // The argument order is fixed: the target, the message's first list, then the x and y of
        // the point worked out below.
        kVector.push_back(iPlayerTarget);
        kVector.insert(kVector.end(), kMessage.GetFirstList().begin(), kMessage.GetFirstList().end());
        const NiPoint3 kFrom = kUnits.GetUnitPosition(kContext.m_iPlayer);
        const NiPoint3 kTarget = kUnits.GetUnitPosition(iPlayerTarget);
        float fX = kTarget.x - kFrom.x;
        float fY = kTarget.y - kFrom.y;
        const float fLength = std::sqrt(fX * fX + fY * fY);
        // When both stand on the same spot the length is 0 and the division is skipped. The
        // direction stays (0, 0), so the point becomes the player's own position.
        if (fLength > 0.0f) {
            fX /= fLength;
            fY /= fLength;
        }
        float fSide = 100.0f;
        const RvUnitDevilInfo* pkDevil = kUnits.GetUnitDevilBlock(kContext.m_iPartner);
        const std::vector<int32_t>& kDevils = kMessage.GetSecondList();
        const auto kFound = pkDevil ? std::find(kDevils.begin(), kDevils.end(), pkDevil->m_devilId) : kDevils.end();
        // The partner's place in the second list picks the side: absent or at index 1 gives -100,
        // another index gives 100.
        if (kFound == kDevils.end() || kFound - kDevils.begin() == 1)
            fSide = -100.0f;
        // The point lies 150 towards the target and 100 to one side. Facing along +x from the
        // origin, side 100 gives (150, -100) and side -100 gives (150, 100). If the way there is
        // blocked, the player's own position is used.
        NiPoint3 kPoint(kFrom.x + fX * 150.0f + fY * fSide, kFrom.y + fY * 150.0f - fX * fSide, kFrom.z);
        if (!IsPathClear(kFrom, kPoint))
            kPoint = kFrom;
        kVector.push_back(SaturateToInt(kPoint.x));
        kVector.push_back(SaturateToInt(kPoint.y));
    } else if (iSkillId == 5715 && pkStatus->m_busy == 0) {
        // 5715 marks the unit busy and posts its own request without arguments. Clearing
        // bSendRequest keeps the common code below from posting a second one.
        PostToType(new RvTaskMessage111(iCaster, 0), RV_TASK_TYPE_UNIT_INFO_UPDATE);
        pkStatus->m_busy = 1;
        Post(new RvTaskMessage294(iCaster, static_cast<uint32_t>(iSkillId)));
        kEntry.m_targetKind = 2;
        bSendRequest = false;
    }
    if (bSendRequest) {
        RvTaskMessage294* pkRequest = new RvTaskMessage294(iCaster, static_cast<uint32_t>(iSkillId));
        for (int32_t iValue : kVector)
            pkRequest->AddArgument(iValue);
        Post(pkRequest);
    }
    // Skills of kind 0 and skill 5895 are left out of this notice. 5700 adds its second list; the
    // others send an empty one.
    if (cKind != 0 && iSkillId != 5895)
        PostToType(new RvTaskMessage102(iCaster, iSkillId, 0,
                                        iSkillId == 5700 ? kMessage.GetSecondList() : std::vector<int32_t>()),
                   RV_TASK_TYPE_UNIT_INFO_UPDATE);
    kEntry.m_slot = static_cast<uint8_t>(iSlot);
    kEntry.m_castEnd = 0;
    kEntry.m_speedAfterCast = 0.0f;
    kEntry.m_startedByServer = 0;
    kEntry.m_utilityOpened = 0;
    kEntry.m_state = 1;
    kEntry.m_targetId = iPlayerTarget;
    kEntry.m_sequence = 255;
    kEntry.m_expiry = m_uiNow + RECORD_LIFETIME_MS;
    StorePosture(kContext, iCaster, cKind, iSlot, true);
    if (iSlot == 1 && ucConfirmed != 1)
        PostToType(new RvTaskMessage86(1, kEntry.m_targetId, iSkillId), RV_TASK_TYPE_PARTNER_AI);
    // Unlike StartRequest, this path also asks for unit kind 0 before it switches the blur off.
    if (kEntry.m_rushBlurShown && pkStatus->m_kind == 0) {
        PostToType(new RvTaskMessage103(iCaster, 0, 1), RV_TASK_TYPE_UNIT_INFO_UPDATE);
        kEntry.m_rushBlurShown = 0;
    }
    pkStatus->m_actionState = 7;
    SetStep(600);
}

// Ends the walk begun by ExecuteOrApproach or OnUseItem. The use may have been cancelled or
// replaced on the way, so the skill id and state 2 are checked again and the target stored at the
// start is used. Moving to state 4 stops a second arrival message from activating the skill twice.
void RvSkillExecuteTask::OnArrived(int32_t iUnitId, int32_t iSkillId)
{
    SetStep(601);
    Context kContext;
    if (GetContext(kContext)) {
        const RvUnitStatus* pkStatus = kContext.m_pkUnits->GetUnitStatus(iUnitId);
        auto kIt = m_kUses.find(iUnitId);
        if (pkStatus && !CannotAct(*pkStatus) && kIt != m_kUses.end() && kIt->second.m_skillId == iSkillId &&
            kIt->second.m_state == 2) {
            Post(new RvTaskMessage295(iUnitId, static_cast<int8_t>(kIt->second.m_sequence), kIt->second.m_targetId));
            kIt->second.m_state = 4;
        }
    }
    SetStep(700);
}

// Side 1 means the player, 2 the partner and 0 both. The method only posts 296 and leaves the
// entry's state as it is.
void RvSkillExecuteTask::OnCancel(uint8_t ucSide)
{
    SetStep(701);
    Context kContext;
    if (!GetContext(kContext, false)) {
        SetStep(800);
        return;
    }
    if ((ucSide == 0 || ucSide == 1) && kContext.m_iPlayer > 1) {
        auto kIt = m_kUses.find(kContext.m_iPlayer);
        if (kIt != m_kUses.end()) {
            const SkillUseEntry& kEntry = kIt->second;
            // A player's skill of class 5 cannot be cancelled this way. The method returns here,
            // so the partner's use is not looked at either.
            if (kEntry.m_skillClass == 5) {
                SetStep(800);
                return;
            }
            if ((kEntry.m_state == 1 || kEntry.m_state == 2 || kEntry.m_state == 9) && kEntry.m_sequence != 255) {
                Post(new RvTaskMessage296(kEntry.m_unitId, static_cast<int8_t>(kEntry.m_sequence)));
                PlaySoundById(2021, 0, 0);
            }
        }
    }
    if ((ucSide == 0 || ucSide == 2) && kContext.m_iPartner > 1) {
        auto kIt = m_kUses.find(kContext.m_iPartner);
        if (kIt != m_kUses.end()) {
            const SkillUseEntry& kEntry = kIt->second;
            // The partner's use can also be cancelled in state 4, after activation, which the
            // player's cannot. No sound is played for it.
            if ((kEntry.m_state == 1 || kEntry.m_state == 2 || kEntry.m_state == 4 || kEntry.m_state == 9) &&
                kEntry.m_sequence != 255)
                Post(new RvTaskMessage296(kEntry.m_unitId, static_cast<int8_t>(kEntry.m_sequence)));
        }
    }
    SetStep(800);
}

// The unit gave up walking to its target. If its use is in state 1, 2 or 9, the activation target
// is reported as -1; units other than the player and the partner are ignored.
void RvSkillExecuteTask::OnApproachAbandoned(int32_t iUnitId)
{
    SetStep(801);
    Context kContext;
    if (GetContext(kContext, false) && SlotOf(kContext, iUnitId) >= 0) {
        auto kIt = m_kUses.find(iUnitId);
        if (kIt != m_kUses.end() && (kIt->second.m_state == 1 || kIt->second.m_state == 2 || kIt->second.m_state == 9))
            Post(new RvTaskMessage(RV_TMES_ACTIVATION_TARGET, iUnitId, -1));
    }
    SetStep(900);
}

// Starts a summon for the player, with two values passed on unchanged as arguments. The request is
// stored when the slot is held or the unit is busy, and dropped when stiffness, the activation
// lock or the same running skill forbids it. OnItemSkill takes the same path with kind 4.
void RvSkillExecuteTask::OnSummon(int32_t iSkillId, int32_t iLow, int32_t iHigh)
{
    SetStep(901);
    Context kContext;
    if (!GetContext(kContext)) {
        SetStep(1000);
        return;
    }
    const int32_t iCaster = kContext.m_iPlayer;
    RvUnitStatus* pkStatus = kContext.m_pkUnits->GetUnitStatus(iCaster);
    const RvSkillDataRecord* pkSkill = kContext.m_pkInfo->GetSkillData(iSkillId);
    if (iCaster <= 0 || !kContext.m_pkUnits->GetUnitData(iCaster) || !pkStatus || CannotAct(*pkStatus) || !pkSkill) {
        SetStep(1000);
        return;
    }
    SkillUseEntry& kEntry = UseEntry(iCaster);
    const std::vector<int32_t> kArguments = {iLow, iHigh};
    if (kEntry.m_skillClass == 5 || !PassesLearnedCheck(kContext, iCaster, iSkillId)) {
        SetStep(1000);
        return;
    }
    SkillCommandSlot& kSlot = m_akSlots[0];
    if (kSlot.m_hold) {
        KeepWaiting(kEntry, 0, iSkillId, 2, 0, nullptr, nullptr, &kArguments);
    } else if (!((m_iSkillStiff != 0 && pkStatus->m_state == 2) || kSlot.m_activationLock ||
                 kEntry.m_skillId == iSkillId)) {
        if (pkStatus->m_busy == 0 && kEntry.m_busy != 3) {
            kEntry.m_skillId = iSkillId;
            FillFromSkill(kEntry, *pkSkill);
            StartRequest(kContext, kEntry, 2, 0, kArguments, false);
        } else {
            KeepWaiting(kEntry, 0, iSkillId, 2, 0, nullptr, nullptr, &kArguments);
        }
    }
    SetStep(1000);
}

void RvSkillExecuteTask::OnItemSkill(int32_t iSkillId, int32_t iLow, int32_t iHigh)
{
    SetStep(1101);
    Context kContext;
    if (!GetContext(kContext)) {
        SetStep(1200);
        return;
    }
    const int32_t iCaster = kContext.m_iPlayer;
    RvUnitStatus* pkStatus = kContext.m_pkUnits->GetUnitStatus(iCaster);
    const RvSkillDataRecord* pkSkill = kContext.m_pkInfo->GetSkillData(iSkillId);
    if (iCaster <= 0 || !pkStatus || CannotAct(*pkStatus) || !pkSkill) {
        SetStep(1200);
        return;
    }
    SkillUseEntry& kEntry = UseEntry(iCaster);
    const std::vector<int32_t> kArguments = {iLow, iHigh};
    if (kEntry.m_skillClass == 5 || !PassesLearnedCheck(kContext, iCaster, iSkillId)) {
        SetStep(1200);
        return;
    }
    SkillCommandSlot& kSlot = m_akSlots[0];
    if (kSlot.m_hold) {
        KeepWaiting(kEntry, 0, iSkillId, 4, 0, nullptr, nullptr, &kArguments);
    } else if (!((m_iSkillStiff != 0 && pkStatus->m_state == 2) || kSlot.m_activationLock ||
                 kEntry.m_skillId == iSkillId)) {
        if (pkStatus->m_busy == 0 && kEntry.m_busy != 3) {
            kEntry.m_skillId = iSkillId;
            FillFromSkill(kEntry, *pkSkill);
            // The two values are also kept in the entry, beside the request that carries them.
            // StartRequest does not reset them, so they may be written before the call.
            kEntry.m_argument1 = iLow;
            kEntry.m_argument2 = iHigh;
            StartRequest(kContext, kEntry, 4, 0, kArguments, false);
        } else {
            KeepWaiting(kEntry, 0, iSkillId, 4, 0, nullptr, nullptr, &kArguments);
        }
    }
    SetStep(1200);
}

// Decides whether an item with function code 310 may be used now. Most refusals come with a chat
// text; a missing compendium record or missing player status returns false silently.
bool RvSkillExecuteTask::PassesItemSlotTest(const Context& kContext) const
{
    const RvPlayerData* pkData = kContext.m_pkUnits->GetPlayerData(kContext.m_iPlayer);
    bool bFlag = false;
    // One flag out of 250 to 254 is enough. Missing player data leaves bFlag false and returns
    // below, which is why pkData is used without another test near the end.
    for (uint32_t n = 250; pkData && n <= 254; ++n)
        bFlag = bFlag || pkData->TestFlagSet256(n);
    if (!bFlag) {
        RvCoomon::PostChatText(kContext.m_pkInfo->GetSystemMessageText(980), 1);
        return false;
    }
    if (kContext.m_iPartner <= 0) {
        RvCoomon::PostChatText(kContext.m_pkInfo->GetSystemMessageText(981), 1);
        return false;
    }
    // The selected item must be a contract item of the partner's compendium record.
    const RvUnitDevilInfo* pkDevil = kContext.m_pkUnits->GetUnitDevilBlock(kContext.m_iPartner);
    const RvDevilBookDataRecord* pkBook = pkDevil ? kContext.m_pkInfo->GetDevilBookData(pkDevil->m_devilId) : nullptr;
    const RvUnitStatus* pkOwn = kContext.m_pkUnits->GetUnitStatus(kContext.m_iPlayer);
    if (!pkBook || !pkOwn)
        return false;
    const RvItemRecord* pkItem = FindOwnItem(pkOwn, pkOwn->m_actionItemId);
    const RvItemDataRecord* pkItemData = pkItem ? ItemDataOf(*kContext.m_pkInfo, *pkItem) : nullptr;
    // The reasons are tested in order and the first that applies supplies the text: 984 for an
    // item that does not match the partner's record, 985 for a record without a contract, 982 for
    // a partner in state 6 and 983 when the player's flag for this devil is already set. 0 means
    // the test is passed.
    int32_t iText = 0;
    if (!pkItemData || RvRecordValue<int32_t>(*pkItemData, RvItemField::DEVIL_ID) !=
                           RvRecordValue<int32_t>(*pkBook, RvDevilBookField::ID))
        iText = 984;
    else if (RvRecordValue<uint8_t>(*pkBook, RvDevilBookField::CONTRACT) == 0)
        iText = 985;
    else if (const RvUnitStatus* pkPartner = kContext.m_pkUnits->GetUnitStatus(kContext.m_iPartner);
             pkPartner && pkPartner->m_state == 6)
        iText = 982;
    else if (pkData->TestIdFlag(RvRecordValue<uint32_t>(*pkBook, RvDevilBookField::DEVIL_ID)))
        iText = 983;
    if (iText == 0)
        return true;
    if (const char* pcText = kContext.m_pkInfo->GetSystemMessageText(iText))
        RvCoomon::PostChatText(pcText, 1);
    return false;
}

// Uses an item for the player in one of two ways. Skills of target kind 6 or 7 are posted at once
// as message 301 and need no use entry; the rest go through the same states as a skill command,
// with three arguments.
void RvSkillExecuteTask::OnUseItem(const RvUseItemMessage& kMessage)
{
    SetStep(1001);
    Context kContext;
    if (!GetContext(kContext)) {
        SetStep(1100);
        return;
    }
    RvUnitInfo& kUnits = *kContext.m_pkUnits;
    const int32_t iCaster = kContext.m_iPlayer;
    const int32_t iSkillId = kMessage.GetSkillId();
    const RvSkillDataRecord* pkSkill = kContext.m_pkInfo->GetSkillData(iSkillId);
    RvUnitStatus* pkStatus = kUnits.GetUnitStatus(iCaster);
    if (iCaster <= 0 || !pkStatus || !pkSkill) {
        SetStep(1100);
        return;
    }
    const std::vector<int32_t> kArguments = {kMessage.GetArgument(0), kMessage.GetArgument(1), kMessage.GetArgument(2)};
    const int8_t cTargetKind = SkillValue<int8_t>(*pkSkill, RvSkillUseField::TARGET_KIND);
    if (cTargetKind == 6 || cTargetKind == 7) {
        // -1 means not given: the user becomes the player and the target becomes the user. A
        // target that is not a known unit ends the request without a message.
        const int32_t iUser = kMessage.GetUserId() == -1 ? iCaster : kMessage.GetUserId();
        const int32_t iTarget = kMessage.GetTargetId() == -1 ? iUser : kMessage.GetTargetId();
        if (kUnits.IsKnownUnit(iTarget)) {
            RvTaskMessage301* pkRequest = new RvTaskMessage301(iUser, static_cast<uint32_t>(iSkillId), iTarget);
            for (int32_t iValue : kArguments)
                pkRequest->AddArgument(iValue);
            Post(pkRequest);
        }
        SetStep(1100);
        return;
    }
    if (SkillValue<uint16_t>(*pkSkill, RvSkillUseField::FUNCTION_CODE) == 310 && !PassesItemSlotTest(kContext)) {
        SetStep(1100);
        return;
    }
    if (CannotAct(*pkStatus) || pkStatus->m_actionState == 7) {
        SetStep(1100);
        return;
    }
    SkillUseEntry& kEntry = UseEntry(iCaster);
    if (kEntry.m_skillClass == 5 || !PassesLearnedCheck(kContext, iCaster, iSkillId)) {
        SetStep(1100);
        return;
    }
    SkillCommandSlot& kSlot = m_akSlots[0];
    // A held slot skips all of this and goes straight to the storing at the end.
    if (!kSlot.m_hold) {
        if (m_iSkillStiff != 0 && pkStatus->m_state == 2) {
            SetStep(1100);
            return;
        }
        // The second use of the same item skill supplies the target. With nothing selected, only a
        // skill of target kind 1 goes on, aimed at the player.
        if (kEntry.m_state == 2 && kEntry.m_skillId == iSkillId) {
            if (!IsUtilityCode(kEntry.m_functionCode) && !kEntry.m_utilityOpened) {
                int32_t iTarget = kContext.m_pkPlayer->GetPlayerTargetId();
                if (iTarget < 1) {
                    if (kEntry.m_targetKind != 1) {
                        SetStep(1100);
                        return;
                    }
                    iTarget = iCaster;
                }
                if (!kUnits.IsKnownUnit(iTarget)) {
                    SetStep(1100);
                    return;
                }
                kEntry.m_targetId = iTarget;
                // 10043 is sent through the approach even when the target is near, so it stays in
                // state 2 until OnArrived activates it. Other item skills are activated from here
                // without a distance check.
                if (iSkillId == 10043) {
                    const float fDistance = SkillValue<uint16_t>(*pkSkill, RvSkillUseField::RANGE) * 10.0f +
                                            UnitRadius(iCaster) + UnitRadius(iTarget);
                    Post(new RvTaskMessage83(0, iSkillId, iTarget, fDistance));
                    kEntry.m_approachDistance = fDistance;
                } else {
                    Post(new RvTaskMessage295(iCaster, static_cast<int8_t>(kEntry.m_sequence), iTarget));
                    kEntry.m_state = 4;
                }
            }
            SetStep(1100);
            return;
        }
        if (kEntry.m_state == 4 || kSlot.m_activationLock || kEntry.m_skillId == iSkillId) {
            SetStep(1100);
            return;
        }
        if (pkStatus->m_busy == 0 && kEntry.m_busy != 3) {
            kEntry.m_skillId = iSkillId;
            FillFromSkill(kEntry, *pkSkill);
            kEntry.m_argument1 = kArguments[0];
            kEntry.m_argument2 = kArguments[1];
            StartRequest(kContext, kEntry, 3, 0, kArguments, false);
            SetStep(1100);
            return;
        }
        // Reached when the unit is busy. As in KeepWaiting, the running use is asked to end once,
        // not again for each repeat.
        if (kSlot.m_pendingSkill == 0)
            Post(new RvTaskMessage296(iCaster, static_cast<int8_t>(kEntry.m_sequence)));
    }
    // Both the held and the busy case end here. Kind 3 makes ReplayPending call OnUseItem with the
    // three stored arguments.
    kSlot.m_hasPending = 1;
    kSlot.m_pendingSkill = iSkillId;
    kSlot.m_pendingKind = 3;
    kSlot.m_pendingConfirmed = 0;
    kSlot.m_arguments = kArguments;
    SetStep(1100);
}

void RvSkillExecuteTask::OnItemSkillRequest(const RvTaskMessage93& kMessage)
{
    SetStep(1201);
    Context kContext;
    if (GetContext(kContext)) {
        const int32_t iCaster = kMessage.GetSlot() == 0 ? kContext.m_iPlayer : kContext.m_iPartner;
        const RvSkillDataRecord* pkSkill = kContext.m_pkInfo->GetSkillData(kMessage.GetSkillId());
        // A missing record gives target kind 0, which fails the test below, so an unknown skill
        // posts nothing.
        const int8_t cTargetKind = pkSkill ? SkillValue<int8_t>(*pkSkill, RvSkillUseField::TARGET_KIND) : 0;
        if (iCaster >= 0 && kMessage.GetTargetId() >= 0 && (cTargetKind == 6 || cTargetKind == 7)) {
            RvTaskMessage301* pkRequest =
                new RvTaskMessage301(iCaster, static_cast<uint32_t>(kMessage.GetSkillId()), kMessage.GetTargetId());
            // Values of -1 are left out and later ones move up: 5, -1, 7 is sent as the two
            // arguments 5 and 7.
            for (int i = 0; i < 3; ++i)
                if (kMessage.GetValue(i) != -1)
                    pkRequest->AddArgument(kMessage.GetValue(i));
            Post(pkRequest);
        }
    }
    SetStep(1300);
}

void RvSkillExecuteTask::OnStopAutoAttack(int32_t iUnitId)
{
    Context kContext;
    if (!GetContext(kContext, false))
        return;
    const int iSlot = SlotOf(kContext, iUnitId);
    const RvUnitStatus* pkStatus = kContext.m_pkUnits->GetUnitStatus(iUnitId);
    if (iSlot < 0 || !pkStatus || pkStatus->m_busy != 1)
        return;
    // With kind 0 a waiting request matches no case in ReplayPending, so stopping the attack does
    // not set off the command that was waiting for it. The busy flag stays set until
    // OnAutoAttackEnded clears it.
    m_akSlots[iSlot].m_pendingKind = 0;
    const SkillUseEntry& kEntry = UseEntry(iUnitId);
    Post(new RvTaskMessage296(iUnitId, static_cast<int8_t>(kEntry.m_sequence)));
}

// Runs the slot's waiting request through its normal handler, so the checks are made again against
// the present state. bVectors tells whether the stored lists go with a skill command.
void RvSkillExecuteTask::ReplayPending(int iSlot, int32_t iUnitId, bool bVectors)
{
    // A copy is needed because the slot is emptied below, before the stored values are used.
    SkillCommandSlot kWaiting = m_akSlots[iSlot];
    if (kWaiting.m_pendingSkill == 0 || kWaiting.m_pendingSkill == 5715) {
        (void)iUnitId;
        return;
    }
    // The slot is cleared before the request runs, not after: a slot still held (a stiff skill
    // set) keeps the replayed request waiting again, and clearing afterwards would drop it.
    SkillCommandSlot& kSlot = m_akSlots[iSlot];
    kSlot.m_pendingSkill = 0;
    kSlot.m_pendingKind = 0;
    kSlot.m_pendingConfirmed = 0;
    kSlot.m_hasPending = 0;
    kSlot.m_arguments.clear();
    // A missing argument reads as 0, so a short list cannot be read past its end.
    auto Argument = [&kWaiting](size_t i) { return i < kWaiting.m_arguments.size() ? kWaiting.m_arguments[i] : 0; };
    // The numbers are those stored with the request: 1 for a skill command, 2 for a summon, 3 for
    // an item and 4 for an item skill.
    switch (kWaiting.m_pendingKind) {
    case 1: {
        RvUseSkillMessage kMessage(kWaiting.m_pendingSkill, static_cast<uint8_t>(iSlot), 0,
                                   kWaiting.m_pendingConfirmed);
        if (bVectors) {
            kMessage.FirstList() = kWaiting.m_vector1;
            kMessage.SecondList() = kWaiting.m_vector2;
        }
        OnUseSkill(kMessage);
        break;
    }
    case 2:
        OnSummon(kWaiting.m_pendingSkill, Argument(0), Argument(1));
        break;
    case 3: {
        RvUseItemMessage kMessage(kWaiting.m_pendingSkill, Argument(0), Argument(1), Argument(2), -1, -1);
        OnUseItem(kMessage);
        break;
    }
    case 4:
        OnItemSkill(kWaiting.m_pendingSkill, Argument(0), Argument(1));
        break;
    default:
        break;
    }
}

void RvSkillExecuteTask::OnAutoAttackEnded(int32_t iUnitId)
{
    Context kContext;
    if (!GetContext(kContext, false))
        return;
    // Both busy marks are cleared before the replay. Otherwise the handler would still find the
    // unit attacking and put the request back into the slot.
    if (RvUnitStatus* pkStatus = kContext.m_pkUnits->GetUnitStatus(iUnitId))
        pkStatus->m_busy = 0;
    auto kIt = m_kUses.find(iUnitId);
    if (kIt != m_kUses.end())
        kIt->second.m_busy = 0;
    const int iSlot = SlotOf(kContext, iUnitId);
    if (iSlot >= 0)
        ReplayPending(iSlot, iUnitId, false);
}

// Gives the learned skills of a group the same cooldown end, which PassesLearnedCheck then
// compares with the server time. Group members the unit has not learned are skipped, and units
// other than the player and the partner are left alone.
void RvSkillExecuteTask::SetGroupCooldown(const Context& kContext, int32_t iUnitId, int32_t iGroup, float fReadyTime)
{
    const RvSkillDataTable* pkTable = kContext.m_pkInfo ? kContext.m_pkInfo->GetSkillTable() : nullptr;
    const RvSkillDataTable::Group* pkGroup = pkTable ? pkTable->FindGroup(iGroup) : nullptr;
    if (!pkGroup || SlotOf(kContext, iUnitId) < 0)
        return;
    for (const RvSkillDataRecord* pkMember : *pkGroup) {
        RvSkillEntry* pkEntry = LearnedSkill(kContext, iUnitId, SkillValue<int32_t>(*pkMember, 0));
        if (!pkEntry)
            continue;
        pkEntry->m_lastUseTick = m_uiNow;
        pkEntry->m_cooldownEnd = fReadyTime;
    }
}

// Converts a server time in seconds to the local tick counted from the base time. With a base of
// 90 s and 100 ms, 100.25 becomes (100 - 90) * 1000 + 250 - 100 = 10150. A time before the base
// gives 0.
uint32_t RvSkillExecuteTask::ToTick(const Context& kContext, float fServerSeconds) const
{
    if (!std::isfinite(fServerSeconds))
        return 0;
    const double dSeconds = std::floor(static_cast<double>(fServerSeconds));
    const double dMilliseconds = (static_cast<double>(fServerSeconds) - dSeconds) * 1000.0;
    // The tick of a time outside the clock's range saturates.
    const double dTick = (dSeconds - kContext.m_pkSystem->GetBaseSeconds()) * 1000.0 + dMilliseconds -
                         kContext.m_pkSystem->GetBaseMilliseconds();
    return SaturateToTick(dTick);
}

bool RvSkillExecuteTask::Update()
{
    SetStep(301);
    Context kContext;
    if (!GetContext(kContext, false)) {
        SetStep(400);
        return true;
    }
    // The clock is read before the loop because the expiry tests and the handlers that run later
    // use m_uiNow.
    m_uiNow = kContext.m_pkSystem->GetElapsedSinceSync();
    for (auto kIt = m_kUses.begin(); kIt != m_kUses.end();) {
        SkillUseEntry& kEntry = kIt->second;
        // A unit without data is gone, so its entry goes too. erase returns the next position,
        // hence the continue without an increment.
        if (!kContext.m_pkUnits->GetUnitData(kIt->first)) {
            kIt = m_kUses.erase(kIt);
            continue;
        }
        // RunCastEnd gets a reference to the current element, so it must not erase this entry. It
        // may change the state, and the next test therefore reads it afresh.
        if (kEntry.m_state == 1 || kEntry.m_state == 9)
            RunCastEnd(kContext, kEntry);
        // A use in progress is renewed at each update and cannot expire. Once it leaves these
        // states the entry lasts RECORD_LIFETIME_MS more and is erased when the clock has passed
        // that tick, not on it.
        if (kEntry.m_state == 1 || kEntry.m_state == 2 || kEntry.m_state == 4 || kEntry.m_state == 9)
            kEntry.m_expiry = m_uiNow + RECORD_LIFETIME_MS;
        if (kEntry.m_expiry < m_uiNow)
            kIt = m_kUses.erase(kIt);
        else
            ++kIt;
    }
    UpdateActions(kContext);
    SetStep(400);
    return true;
}

// Selects the handler by message code. Where a handler needs a concrete type, the cast confirms
// it, and a message with the right code but another type is ignored. The remaining handlers
// receive the base message. The result is true in every case, also for null and unknown codes.
bool RvSkillExecuteTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case RvUseSkillMessage::CODE:
        if (const auto* pkUse = dynamic_cast<const RvUseSkillMessage*>(pkMessage))
            OnUseSkill(*pkUse);
        break;
    case RvTaskMessage84::CODE:
        if (const auto* pk84 = dynamic_cast<const RvTaskMessage84*>(pkMessage))
            OnArrived(pk84->Get<0>(), pk84->Get<1>());
        break;
    case RvTaskMessage85::CODE:
        if (const auto* pk85 = dynamic_cast<const RvTaskMessage85*>(pkMessage))
            OnCancel(pk85->Get<0>());
        break;
    case RvTaskMessage87::CODE:
        if (const auto* pk87 = dynamic_cast<const RvTaskMessage87*>(pkMessage))
            OnSummon(pk87->Get<0>(), pk87->Get<1>(), pk87->Get<2>());
        break;
    case RvUseItemMessage::CODE:
        if (const auto* pk91 = dynamic_cast<const RvUseItemMessage*>(pkMessage))
            OnUseItem(*pk91);
        break;
    case RV_TMES_ITEM_SKILL:
        if (const auto* pk92 = dynamic_cast<const RvTaskMessage92*>(pkMessage))
            OnItemSkill(pk92->GetSkillId(), pk92->GetLow(), pk92->GetHigh());
        break;
    case RvTaskMessage93::CODE:
        if (const auto* pk93 = dynamic_cast<const RvTaskMessage93*>(pkMessage))
            OnItemSkillRequest(*pk93);
        break;
    case RvTaskMessage94::CODE:
        if (const auto* pk94 = dynamic_cast<const RvTaskMessage94*>(pkMessage))
            OnStopAutoAttack(pk94->Get<0>());
        break;
    case RvTaskMessage100::CODE:
        if (const auto* pk100 = dynamic_cast<const RvTaskMessage100*>(pkMessage))
            OnApproachAbandoned(pk100->Get<0>());
        break;
    case RvTaskMessage112::CODE:
        if (const auto* pk112 = dynamic_cast<const RvTaskMessage112*>(pkMessage))
            OnAutoAttackEnded(pk112->Get<0>());
        break;
    case RvTaskMessage303::CODE:
        OnCastStart(*pkMessage);
        break;
    case RV_TMES_SKILL_END_NOTE:
        OnCastEnded(*pkMessage);
        break;
    case RvTaskMessage306::CODE:
        OnActivation(*pkMessage);
        break;
    case RV_TMES_SKILL_REFUSED:
        OnRefused(*pkMessage);
        break;
    case RvTaskMessage308::CODE:
        OnResult(*pkMessage);
        break;
    case RvTaskMessage309::CODE:
        OnAreaNotice(*pkMessage);
        break;
    case RvTaskMessage310::CODE:
        OnSkillEnabled(*pkMessage);
        break;
    case RvTaskMessage318::CODE:
        OnLooseResult(*pkMessage);
        break;
    case RvTaskMessage771::CODE:
        OnItemConsumed(*pkMessage);
        break;
    default:
        break;
    }
    return true;
}

// Makes the task known to the factory under its type id, so this has to run before the factory is
// asked to create one. The creator ignores the message it is given.
void RegisterSkillExecuteTask()
{
    RvTaskFactory::Register(RvSkillExecuteTask::TYPE_ID, &CreateSkillExecuteTask);
}
