// The activation, result and hit side of the skill execution task: activations (306), results
// (308), loose results (318), the end of an activation by the server (304 mode 0), the hit
// schedules and the per-frame steps of the action sets and the loose actions.

#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/TestDataPath.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceChatTask.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvSkillExecuteSupport.h"
#include "client/game/RvSkillFunctions.h"
#include "client/game/RvSkillExecuteTask.h"
#include "client/game/RvSoundPlayer.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvPlayerControlMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

using namespace RvSkillExecute;

namespace {

// RunGroundStep uses one index for this table and for the effect names in the show record: name i
// is attached to node i. The order is therefore the order of the name fields in the data, and an
// entry moved or inserted here shifts the effects to the wrong body parts.
const char* const kGroundNodes[RvSkillShowField::EFFECT_NAMES] = {
    "h_e_ground", "h_e_center",   "h_e_head", "h_e_magicshot", "h_e_breath", "h_e_wing",     "h_e_eye",
    "h_e_rush",   "h_e_rushblur", "h_e_bite", "h_e_nail",      "h_e_needle", "h_e_weapon",   "h_e_feetskill",
    "h_e_other",  "h_e_sp01",     "h_e_sp02", "h_e_sp03",      "h_e_muzzle", "h_e_magicball"};

// The kind of an action the frame step is to drop.
constexpr int32_t REMOVED_KIND = -1;

// The lower bound is applied last, so the result is never negative: 1200 with a maximum of 1000
// gives 1000, -5 gives 0, and a negative maximum also gives 0. The value lies within the 16-bit
// range before the cast, so the cast cannot wrap.
int16_t Clamp16(int32_t iValue, int16_t sMaximum)
{
    return static_cast<int16_t>(std::max<int32_t>(0, std::min<int32_t>(iValue, sMaximum)));
}

// Takes new totals, not changes. A caller that has only a cost must subtract it from the current
// values first, as OnLooseResult does. The unit's maxima must already be set in the status, since
// they are the upper limits.
void SetHpMp(RvUnitStatus& kStatus, int32_t iHp, int32_t iMp)
{
    kStatus.m_hp = Clamp16(iHp, kStatus.m_maxHp);
    kStatus.m_mp = Clamp16(iMp, kStatus.m_maxMp);
}

// The results of a message 308 in the order the packet gives them.
std::vector<SkillTargetResult> ResultsOf(const RvSkillResult& kResult)
{
    std::vector<SkillTargetResult> kOut;
    for (const RvSkillTargetResult& kIn : kResult.m_targets) {
        SkillTargetResult kTarget;
        // The field names of the packet record do not tell their use here: m_value1 holds the
        // target's id, while m_targetId holds the HP change. Pairing the fields by name would
        // apply the hit to a wrong unit.
        kTarget.m_targetId = kIn.m_value1;
        kTarget.m_hpChange = kIn.m_targetId;
        kTarget.m_hpMode = kIn.m_byte1;
        kTarget.m_mpChange = kIn.m_value2;
        kTarget.m_mpMode = kIn.m_byte2;
        kTarget.m_flags = kIn.m_value3;
        kTarget.m_afterEffect = kIn.m_byte3;
        kTarget.m_afterEffectLoss = kIn.m_value4;
        kTarget.m_moveTo[0] = kIn.m_floats[0];
        kTarget.m_moveTo[1] = kIn.m_floats[1];
        kTarget.m_moveTo[2] = kIn.m_floats[2];
        kTarget.m_moveStart = kIn.m_floats[3];
        kTarget.m_moveArrival = kIn.m_floats[4];
        kTarget.m_stunEnd = kIn.m_floats[5];
        kTarget.m_hitKind = kIn.m_byte4;
        // The effects come in as key and entry pairs. Just the entry's id, duration and level are
        // kept; the key is dropped.
        for (const auto& kExtra : kIn.m_effectsAdded)
            kTarget.m_extras.push_back({kExtra.second.m_effectId, kExtra.second.m_duration, kExtra.second.m_level});
        kTarget.m_values = kIn.m_effectsRemoved;
        kOut.push_back(std::move(kTarget));
    }
    return kOut;
}

// Seconds as whole milliseconds, saturated.
int32_t Ms(double dSeconds)
{
    return SaturateToInt(dSeconds * 1000.0);
}

} // namespace

// Finds the unit's set or makes one. ApplyResult calls this for a target while UpdateActions walks
// m_kActions and while a reference to the caster's action is held, so m_kActions must be a
// container whose iterators and references survive an insertion, as those of std::map do.
SkillActionSet& RvSkillExecuteTask::ActionSet(int32_t iUnitId)
{
    auto kIt = m_kActions.find(iUnitId);
    if (kIt == m_kActions.end()) {
        kIt = m_kActions.emplace(iUnitId, SkillActionSet()).first;
        kIt->second.m_unitId = iUnitId;
        Touch(kIt->second);
    }
    return kIt->second;
}

// Builds the action from the message and the skill record, then takes one of two ways: with
// m_flag1 the action is stored for UpdateActions to activate at a later tick, without it Activate
// runs at once. Both ways put the action into the caster's set first.
void RvSkillExecuteTask::OnActivation(const RvTaskMessage& kMessage)
{
    // Step 1401 is set on entry and 1500 on each way out, the early returns included. A new return
    // in this method has to set it too, or the step number stays at that of the entry.
    SetStep(1401);
    const auto* pkMessage = dynamic_cast<const RvTaskMessage306*>(&kMessage);
    Context kContext;
    if (!pkMessage || !GetContext(kContext)) {
        SetStep(1500);
        return;
    }
    const int32_t iCaster = pkMessage->m_performerId;
    const int32_t iSkillId = static_cast<int32_t>(pkMessage->m_skillId);
    const uint8_t ucSequence = static_cast<uint8_t>(pkMessage->m_byte);
    // This test comes before ActionSet, which would otherwise create a set for a caster that is
    // not known.
    if (iCaster <= 0 || !kContext.m_pkUnits->GetUnitData(iCaster)) {
        SetStep(1500);
        return;
    }
    SkillActionSet& kSet = ActionSet(iCaster);
    SkillAction kAction;
    kAction.m_skillId = iSkillId;
    kAction.m_sequence = ucSequence;
    // Without a skill record the action keeps the defaults of these fields and is still stored.
    // Activate looks the record up again and stops before the motion and the hit timing when it is
    // missing.
    if (const RvSkillDataRecord* pkSkill = kContext.m_pkInfo->GetSkillData(iSkillId)) {
        kAction.m_skillKind = SkillValue<int8_t>(*pkSkill, RvSkillUseField::SKILL_KIND);
        kAction.m_skillClass = SkillValue<int8_t>(*pkSkill, RvSkillUseField::SKILL_CLASS);
        kAction.m_targetKind = SkillValue<int8_t>(*pkSkill, RvSkillUseField::TARGET_KIND);
        kAction.m_firstEffectKind = FirstEffectKind(*pkSkill);
        kAction.m_group = SkillValue<int32_t>(*pkSkill, RvSkillUseField::GROUP);
        kAction.m_dataValue = SkillValue<int32_t>(*pkSkill, RvSkillUseField::DATA_VALUE);
    }
    // m_charges takes the count before this use is taken off. With 3 charges left the set gets 3
    // and the entry goes on with 2 in state 2; with 1 left the set gets 1 and the entry is
    // cleared. A caster without an entry counts as having 1. Activate and UpdateActions read
    // m_charges to see whether more uses follow.
    auto kUse = m_kUses.find(iCaster);
    if (kUse != m_kUses.end()) {
        kSet.m_charges = kUse->second.m_chargesLeft;
        if (kUse->second.m_chargesLeft > 1) {
            --kUse->second.m_chargesLeft;
            kUse->second.m_state = 2;
        } else {
            kUse->second.ClearUse();
        }
    } else {
        kSet.m_charges = 1;
    }
    // An end time of exactly 0 means no stiffness. Just the player (message 62) and the partner
    // (message 67) are told here; the set's own stiffness is stored later, by Activate.
    const float fStiffEnd = pkMessage->m_floats[1];
    if (fStiffEnd != 0.0f) {
        if (iCaster == kContext.m_iPlayer)
            Post(new RvTaskMessage62(fStiffEnd));
        else if (iCaster == kContext.m_iPartner)
            Post(new RvTaskMessage67(fStiffEnd));
    }
    const int32_t iHp = static_cast<int32_t>(pkMessage->m_values[0]);
    const int32_t iMp = static_cast<int32_t>(pkMessage->m_values[1]);
    // A delayed activation. All arguments of Activate are kept in the action, with kind 6 and
    // m_delayedPending set, until UpdateActions sees m_delayedTick reached. The ACTIVATED bit
    // stays off meanwhile, because Activate looks for an action without it.
    if (pkMessage->m_flag1) {
        Touch(kSet);
        kAction.m_targetId = pkMessage->m_value;
        kAction.m_readyTime = pkMessage->m_floats[0];
        kAction.m_stiffEnd = fStiffEnd;
        kAction.m_hp = iHp;
        kAction.m_mp = iMp;
        kAction.m_extraFlag = pkMessage->m_flag2 ? 1 : 0;
        kAction.m_kind = 6;
        kAction.m_delayedPending = 1;
        kAction.m_delayedTick = ToTick(kContext, pkMessage->m_moreFloats[4]);
        kSet.m_actions.push_back(kAction);
        // The move is posted when it ends later than the one the set already has; otherwise the
        // earlier move stands and neither the lock nor m_moveEnd is touched. For a unit with a
        // slot the lock stays on until the regular path of Activate takes it off.
        if (kSet.m_moveEnd < kAction.m_delayedTick) {
            PostToType(new RvTaskMessage115(iCaster, pkMessage->m_moreFloats[0], pkMessage->m_moreFloats[1],
                                            pkMessage->m_moreFloats[2], ToTick(kContext, pkMessage->m_moreFloats[3]),
                                            kAction.m_delayedTick, 0, 1),
                       RV_TASK_TYPE_UNIT_INFO_UPDATE);
            const int iSlot = SlotOf(kContext, iCaster);
            if (iSlot >= 0)
                m_akSlots[iSlot].m_activationLock = 1;
            kSet.m_moveEnd = kAction.m_delayedTick;
        }
    } else {
        // The action has to be in the list before the call, since Activate gets no action but
        // finds it by sequence and skill id.
        kSet.m_actions.push_back(kAction);
        Activate(kContext, iCaster, iSkillId, ucSequence, pkMessage->m_value, pkMessage->m_floats[0], fStiffEnd, iHp,
                 iMp, pkMessage->m_flag2 ? 1 : 0);
    }
    SetStep(1500);
}

// Turns a stored action into a running one: sets its hit timing, the caster's status and the slot,
// and plays the motion. OnActivation calls it directly, UpdateActions for a delayed action. The
// second caller holds an iterator into the same list, so nothing may be erased from it here.
void RvSkillExecuteTask::Activate(const Context& kContext, int32_t iCasterId, int32_t iSkillId, uint8_t ucSequence,
                                  int32_t iTargetId, float fReadyTime, float fStiffEnd, int32_t iHp, int32_t iMp,
                                  uint8_t ucExtra)
{
    SetStep(2201);
    RvUnitInfo& kUnits = *kContext.m_pkUnits;
    auto kSetIt = m_kActions.find(iCasterId);
    if (!kUnits.IsKnownUnit(iCasterId) || kSetIt == m_kActions.end()) {
        SetStep(2300);
        return;
    }
    SkillActionSet& kSet = kSetIt->second;
    // The ACTIVATED test lets a sequence number be used again: an older action with the same
    // number and skill that already runs is passed over, and the next one that still waits is
    // taken.
    auto kIt = std::find_if(kSet.m_actions.begin(), kSet.m_actions.end(), [&](const SkillAction& kAction) {
        return kAction.m_sequence == ucSequence && kAction.m_skillId == iSkillId &&
               (kAction.m_stateBits & SkillAction::ACTIVATED) == 0;
    });
    if (kIt == kSet.m_actions.end()) {
        SetStep(2300);
        return;
    }
    SkillAction& kAction = *kIt;
    RvUnitStatus* pkStatus = kUnits.GetUnitStatus(iCasterId);
    const bool bData = kUnits.GetUnitData(iCasterId) && pkStatus;
    const uint32_t uiStiffTick = fStiffEnd != 0.0f ? ToTick(kContext, fStiffEnd) : 0;
    const int iSlot = SlotOf(kContext, iCasterId);
    // With an end time of 0 a stiffness stored earlier is left as it is. The paths without unit
    // data call this too, so that the set still holds the stiffness and UpdateActions can end it.
    auto StoreStiff = [&]() {
        if (fStiffEnd != 0.0f) {
            kSet.m_stiffEnd = uiStiffTick;
            kSet.m_stiff = 1;
        }
    };
    // These two skills run without hits. The action gets kind 0, so UpdateActions does not call
    // RunHitStep for it, and EndActionByServer erases it. The status is set straight to free (0
    // and 0) or stiff (2 and 5), depending on whether an end time came.
    if (iSkillId == 5704 || iSkillId == 5705) {
        kAction.m_hp = iHp;
        kAction.m_mp = iMp;
        kAction.m_kind = 0;
        Post(new RvTaskMessage88(iCasterId, iSkillId, SaturateToInt(fStiffEnd), SaturateToInt(fReadyTime)));
        if (!bData) {
            StoreStiff();
            SetStep(2300);
            return;
        }
        if (fStiffEnd == 0.0f) {
            pkStatus->m_state = 0;
            pkStatus->m_actionState = 0;
        } else {
            pkStatus->m_state = 2;
            pkStatus->m_actionState = 5;
            StoreStiff();
        }
        SetHpMp(*pkStatus, iHp, iMp);
        // Slot 1 is cleared whichever unit casts; this is not the caster's slot in iSlot.
        m_akSlots[1].Clear();
    } else {
        // From here the action has kind 5 and waits for its results. m_activationTick is the base
        // to which the hit start and the offsets of the schedule are added. The timing fields are
        // zeroed first, so that the early returns below leave no old values behind.
        kAction.m_targetId = iTargetId;
        kAction.m_activationTick = m_uiNow;
        kAction.m_hp = iHp;
        kAction.m_mp = iMp;
        kAction.m_kind = 5;
        kAction.m_hitCount = 0;
        kAction.m_hitStart = 0;
        kAction.m_hitInterval = 0;
        kAction.m_shotMode = 0;
        kAction.m_shotPending = 0;
        kAction.m_extraFlag = ucExtra;
        kAction.m_stateBits |= SkillAction::ACTIVATED;
        // Lets UpdateActions replay a pending request of the slot once more, as soon as the caster
        // is no longer stiff.
        kSet.m_replayDone = 0;
        if (!bData) {
            StoreStiff();
            SetStep(2300);
            return;
        }
        if (iCasterId != iTargetId)
            Post(new RvTaskMessage99(iCasterId, iTargetId));
        const RvSkillDataRecord* pkSkill = kContext.m_pkInfo->GetSkillData(iSkillId);
        const RvCSkillDataRecord* pkShow = kContext.m_pkInfo->GetCSkillData(iSkillId);
        if (!pkSkill || !pkShow) {
            SetStep(2300);
            return;
        }
        // Counts uses of the same skill in a row to choose the motion. Uses one to four read
        // motions 0, 1, 2 and 0 by the remainder of 3; the count of 4 left after them goes back to
        // 0 here, as it does when the skill changes. A hit on the unit can also reset it, in
        // ApplyDowned and ApplyUnguarded.
        if (kSet.m_lastSkill != iSkillId || kSet.m_combo > 3)
            kSet.m_combo = 0;
        const RvUnitAppearance* pkLook = kUnits.GetUnitAppearance(iCasterId);
        const size_t stBlock = FormBlockOffset(*pkShow, pkStatus, pkLook ? pkLook->m_lookBytes[1] : 0);
        const int32_t iMotion =
            ShowValue<int32_t>(*pkShow, stBlock + RvSkillShowField::FORM_USE_MOTIONS + 4 * (kSet.m_combo % 3));
        // A negative hit start in the data means that the time is taken from the motion chosen
        // above, so the motion has to be known first.
        double dHitStart = ShowValue<float>(*pkShow, RvSkillShowField::HIT_START);
        if (dHitStart < 0.0)
            dHitStart = MotionHitTime(kUnits, iCasterId, iMotion);
        // Kept apart because a shot replaces dHitStart with its launch delay, while the ground
        // effects further down still follow the hit time of the motion.
        const double dMotionHitStart = dHitStart;
        // For a shot m_hitStart is at first the time until launch. RunHitStep replaces it with the
        // flight time once the shot is on its way.
        if (ShowValue<uint8_t>(*pkShow, RvSkillShowField::SHOT_FLAG) != 0) {
            dHitStart = ShowValue<float>(*pkShow, RvSkillShowField::SHOT_DELAY);
            kAction.m_shotMode = 1;
            kAction.m_shotPending = 1;
        }
        const int32_t iCount = ShowValue<int32_t>(*pkShow, stBlock + RvSkillShowField::FORM_HIT_COUNT);
        // m_hitCount has 8 bits. Without the upper limit a count of 300 would wrap to 44; with it
        // the count becomes 255. Negative counts become 0.
        kAction.m_hitCount = static_cast<uint8_t>(std::max(0, std::min(iCount, 255)));
        kAction.m_hitStart = SaturateToTick(dHitStart * 1000.0);
        kAction.m_hitInterval =
            SaturateToTick(ShowValue<float>(*pkShow, stBlock + RvSkillShowField::FORM_HIT_INTERVAL) * 1000.0);
        if (kAction.m_targetKind == 1 && pkStatus->m_kind == 0)
            PostToType(new RvTaskMessage103(iCasterId, iSkillId, 1), RV_TASK_TYPE_UNIT_INFO_UPDATE);
        kSet.m_lastSkill = iSkillId;
        if (iSlot >= 0) {
            // The slot is held after the last charge and left open while more uses follow:
            // m_charges 3 gives 0, m_charges 1 gives 1. A caster that is down (state 6) keeps its
            // hold as it was.
            if (pkStatus->m_state != 6)
                m_akSlots[iSlot].m_hold = kSet.m_charges < 2 ? 1 : 0;
            m_akSlots[iSlot].m_activationLock = 0;
        }
        if (pkStatus->m_state != 6)
            pkStatus->m_actionState = 4;
        pkStatus->m_skillId = iSkillId;
        pkStatus->m_skillStartTime = static_cast<int32_t>(m_uiNow);
        pkStatus->m_stiffEnd = fStiffEnd;
        if (fStiffEnd != 0.0f) {
            if (pkStatus->m_state != 6) {
                pkStatus->m_state = 2;
                pkStatus->m_actionState = 5;
            }
            StoreStiff();
        }
        // Skill 5715 has no motion, no combo step and no ground effects; its action still gets the
        // hit timing above.
        if (iSkillId != 5715) {
            ::PlaySkillUseMotion(this, iCasterId, iSkillId, kSet.m_combo, false);
            ++kSet.m_combo;
            kAction.m_groundPending = 1;
            // The ground step is due at the motion's hit time, counted from now: a hit time of 0.5
            // seconds sets it 500 ticks ahead. RunGroundStep clears the pending bit when it has
            // run.
            kAction.m_groundTime = m_uiNow + SaturateToTick(dMotionHitStart * 1000.0);
            // For skill kinds 8 to 10 the player's own cast sends a talk message. For another
            // caster message text 3, written three times, appears in a balloon over both the
            // caster and the target, provided the chat task exists.
            if (kAction.m_skillKind >= 8 && kAction.m_skillKind <= 10) {
                if (iCasterId == kContext.m_iPlayer) {
                    Post(new RvTaskMessage(RV_TMES_PLAYER_TALK_SKILL, iSkillId));
                } else if (RvInterfaceChatTask* pkChat = RvFindTask<RvInterfaceChatTask>(RV_TASK_TYPE_INTERFACE_CHAT)) {
                    const std::string kMark = GetMessage(3);
                    const std::string kText = kMark + kMark + kMark;
                    pkChat->SayBalloonById(iCasterId, kText.c_str(), 4000, true, 250, true);
                    pkChat->SayBalloonById(iTargetId, kText.c_str(), 4000, true, 250, true);
                }
            }
        }
        // Both values are the new totals from the server, so they replace whatever the status
        // held, whether or not earlier changes were applied.
        SetHpMp(*pkStatus, iHp, iMp);
        ::ShowSkillResultText(iCasterId, iSkillId, 3, 0);
        if (iCasterId == kContext.m_iPlayer)
            PostToType(new RvTaskMessage(RV_TMES_PARTNER_AI_PLAYER_HIT, iTargetId), RV_TASK_TYPE_PARTNER_AI);
        else if (iCasterId == kContext.m_iPartner)
            PostToType(new RvTaskMessage(RV_TMES_PARTNER_AI_CAST), RV_TASK_TYPE_PARTNER_AI);
        // A skill of target kind 4 waits for no results. The caster becomes free at once, its slot
        // is emptied except for the arguments, and the action is marked to be dropped.
        if (kAction.m_targetKind == 4) {
            pkStatus->m_actionState = 0;
            if (iSlot >= 0)
                m_akSlots[iSlot].ClearButArguments();
            // Removed by the frame step, which may be walking the list now.
            kAction.m_kind = REMOVED_KIND;
        } else if (kAction.m_skillClass == 5) {
            SendToType(new RvTaskMessage131(1, iTargetId, iCasterId, ucSequence, 0, 0),
                       RV_TASK_TYPE_SKILL_DEVIL_FUSION);
        }
    }
    // The record is looked up again because the two skills without hits also come here, and they
    // have not read it. A ready time of 0 sets no cooldown.
    if (fReadyTime != 0.0f) {
        if (const RvSkillDataRecord* pkSkill = kContext.m_pkInfo->GetSkillData(iSkillId))
            SetGroupCooldown(kContext, iCasterId, SkillValue<int32_t>(*pkSkill, RvSkillUseField::GROUP), fReadyTime);
    }
    Touch(kSet);
    SetStep(2300);
}

// Gives targets an offset in milliseconds, counted from the activation, that ApplyResult turns
// into a hit tick. It first puts the targets in hit order by the order mode, then gets each offset
// from the timing mode. m_results must be filled before the call. A target left out has no entry,
// and its hit tick becomes 0.
void RvSkillExecuteTask::BuildSchedule(const Context& kContext, const RvCSkillDataRecord& kShow, int32_t iCasterId,
                                       SkillAction& kAction)
{
    RvUnitInfo& kUnits = *kContext.m_pkUnits;
    const uint8_t ucOrder = ShowValue<uint8_t>(kShow, RvSkillShowField::ORDER_MODE);
    const uint8_t ucTiming = ShowValue<uint8_t>(kShow, RvSkillShowField::TIMING_MODE);
    const double dDelay = std::max(0.0f, ShowValue<float>(kShow, RvSkillShowField::RESULT_DELAY));
    const double dInterval = ShowValue<float>(kShow, RvSkillShowField::TIMING_INTERVAL);
    const double dMaximum = ShowValue<float>(kShow, RvSkillShowField::TIMING_MAXIMUM);
    kAction.m_hitSchedule.clear();

    // (order key, target id) in hit order.
    std::vector<std::pair<int64_t, int32_t>> kOrder;
    // The key decides the order and is also the factor of timing mode 4. It is a random number in
    // order mode 1, the distance from the action's target in mode 2, the distance from the caster
    // in mode 3, and the place in the packet otherwise.
    for (size_t i = 0; i < kAction.m_results.size(); ++i) {
        const int32_t iTarget = kAction.m_results[i].m_targetId;
        if (ucOrder == 1) {
            kOrder.emplace_back(std::rand(), iTarget);
        } else if (ucOrder == 2 || ucOrder == 3) {
            NiPoint3 kFrom;
            NiPoint3 kTo;
            const int32_t iFrom = ucOrder == 2 ? kAction.m_targetId : iCasterId;
            if (!kUnits.GetUnitNodePosition(iFrom, "h_e_center", kFrom) ||
                !kUnits.GetUnitNodePosition(iTarget, "h_e_center", kTo))
                continue;
            const NiPoint3 kDelta = kTo - kFrom;
            const int32_t iDistance = SaturateToInt(
                std::sqrt(double(kDelta.x) * kDelta.x + double(kDelta.y) * kDelta.y + double(kDelta.z) * kDelta.z));
            // A target at distance 0 gets no entry. In order mode 2 this is the main target
            // itself, which is measured from its own position.
            if (iDistance == 0)
                continue;
            kOrder.emplace_back(iDistance, iTarget);
        } else {
            kOrder.emplace_back(static_cast<int64_t>(i), iTarget);
        }
    }
    // The sort is stable, so targets at equal distance stay in the order of the packet. The other
    // order modes use the index as key and are in order already.
    if (ucOrder >= 1 && ucOrder <= 3)
        std::stable_sort(kOrder.begin(), kOrder.end(),
                         [](const auto& kA, const auto& kB) { return kA.first < kB.first; });
    for (size_t i = 0; i < kOrder.size(); ++i) {
        double dOffset = dDelay;
        // With a delay of 0.5 and an interval of 0.25, mode 1 gives each target 0.75 s. Mode 2
        // gives the third target (i = 2) 0.5 + 0.25 * 2 = 1.0 s, so 1000 ms.
        switch (ucTiming) {
        case 1:
            dOffset = dDelay + dInterval;
            break;
        case 2:
            dOffset = dDelay + dInterval * static_cast<double>(i);
            break;
        // With delay 0.5, interval 0.25 and maximum 0.75 the span is 500 ms, and the offset falls
        // between 0.75 and 1.249 s. The test for a positive span also keeps the remainder from
        // dividing by 0.
        case 3: {
            // A maximum not above the interval leaves no random span.
            const int32_t iSpan = Ms(dMaximum - dInterval);
            dOffset = dInterval + dDelay + (iSpan > 0 ? (std::rand() % iSpan) / 1000.0 : 0.0);
            break;
        }
        // Here the order key itself scales the offset. At distance 200 with interval 0.5 and delay
        // 0.25 the target is hit after 200 * 0.5 * 0.01 + 0.25 = 1.25 s, so a wave reaches near
        // targets first.
        case 4:
            dOffset = static_cast<double>(kOrder[i].first) * dInterval * 0.01 + dDelay;
            break;
        default:
            break;
        }
        // A negative offset of the data hits at once.
        if (!kAction.m_hitSchedule.emplace(kOrder[i].second, Ms(std::max(0.0, dOffset))).second)
            break;
    }
}

// Stores the results in the matching action; it does not change the targets. RunHitStep applies
// them once the hit time is reached. Some notices do go out at once: the stun ends of the player
// and the partner, the partner AI's target and the message for the skill shoot task.
void RvSkillExecuteTask::OnResult(const RvTaskMessage& kMessage)
{
    SetStep(1501);
    const auto* pkMessage = dynamic_cast<const RvTaskMessage308*>(&kMessage);
    Context kContext;
    if (!pkMessage || !pkMessage->GetResult() || !GetContext(kContext)) {
        SetStep(1600);
        return;
    }
    const int32_t iCaster = pkMessage->GetPerformerId();
    const int32_t iSkillId = static_cast<int32_t>(pkMessage->GetSkillId());
    const uint8_t ucSequence = static_cast<uint8_t>(pkMessage->GetByte());
    // The skill record is required, the show record is not: without the latter the result delay is
    // 0 and the action gets no schedule.
    const RvSkillDataRecord* pkSkill = kContext.m_pkInfo->GetSkillData(iSkillId);
    if (!pkSkill) {
        SetStep(1600);
        return;
    }
    const RvCSkillDataRecord* pkShow = kContext.m_pkInfo->GetCSkillData(iSkillId);
    std::vector<SkillTargetResult> kResults = ResultsOf(*pkMessage->GetResult());
    // Puts the results into a regular or a loose action and sets the RESULTS bit for which
    // RunHitStep waits. m_results is assigned before BuildSchedule, which reads its targets from
    // there. The hit count is raised to at least 1, because an action made from the result alone
    // has no count from the show record.
    auto Fill = [&](SkillAction& kAction) {
        kAction.m_resultDelay =
            pkShow ? SaturateToTick(std::max(0.0f, ShowValue<float>(*pkShow, RvSkillShowField::RESULT_DELAY)) * 1000.0)
                   : 0;
        kAction.m_results = kResults;
        kAction.m_kind = 5;
        kAction.m_stateBits |= SkillAction::RESULTS;
        kAction.m_hitCount = std::max<uint8_t>(kAction.m_hitCount, 1);
        kAction.m_hitSchedule.clear();
        if (pkShow)
            BuildSchedule(kContext, *pkShow, iCaster, kAction);
    };
    // Skills of target kinds 6 and 7 keep their actions in m_kLoose, outside the sets of the
    // units.
    const int8_t cTargetKind = SkillValue<int8_t>(*pkSkill, RvSkillUseField::TARGET_KIND);
    if (cTargetKind == 6 || cTargetKind == 7) {
        SetStep(2701);
        // Matched by caster and skill without the sequence number, since OnLooseResult stores none
        // in its actions. The RESULTS test passes over an action whose results are already in, so
        // two uses of one skill get their results in turn.
        auto kIt = std::find_if(m_kLoose.begin(), m_kLoose.end(), [&](const LooseSkillAction& kLoose) {
            return kLoose.m_casterId == iCaster && kLoose.m_skillId == iSkillId &&
                   (kLoose.m_stateBits & SkillAction::RESULTS) == 0;
        });
        // With no loose action waiting, the result makes its own, which starts now and runs out
        // after the same lifetime.
        if (kIt == m_kLoose.end()) {
            LooseSkillAction kLoose;
            kLoose.m_casterId = iCaster;
            kLoose.m_skillId = iSkillId;
            kLoose.m_sequence = ucSequence;
            kLoose.m_kind = 5;
            kLoose.m_stateBits = SkillAction::ACTIVATED;
            kLoose.m_activationTick = m_uiNow;
            kLoose.m_expiry = m_uiNow + RECORD_LIFETIME_MS;
            Fill(kLoose);
            m_kLoose.push_back(std::move(kLoose));
        } else {
            Fill(*kIt);
        }
        SetStep(2800);
        SetStep(1600);
        return;
    }
    // Has to be read before ActionSet, which creates the missing set and would make this test
    // false each time.
    const bool bNewSet = m_kActions.find(iCaster) == m_kActions.end();
    SkillActionSet& kSet = ActionSet(iCaster);
    // An action for results that found no activation. It carries the ACTIVATED bit from the start,
    // so Activate passes it over if an activation with the same sequence arrives afterwards.
    auto Fresh = [&]() {
        SkillAction kAction;
        kAction.m_skillId = iSkillId;
        kAction.m_sequence = ucSequence;
        kAction.m_skillKind = SkillValue<int8_t>(*pkSkill, RvSkillUseField::SKILL_KIND);
        kAction.m_skillClass = SkillValue<int8_t>(*pkSkill, RvSkillUseField::SKILL_CLASS);
        kAction.m_targetKind = cTargetKind;
        kAction.m_firstEffectKind = FirstEffectKind(*pkSkill);
        kAction.m_group = SkillValue<int32_t>(*pkSkill, RvSkillUseField::GROUP);
        kAction.m_activationTick = m_uiNow;
        kAction.m_stateBits = SkillAction::ACTIVATED;
        return kAction;
    };
    if (bNewSet)
        kSet.m_actions.push_back(Fresh());
    // In a set just made, this finds the action pushed above. Here the sequence alone decides, not
    // the skill id, and an action that already has results is not filled a second time.
    auto kIt = std::find_if(kSet.m_actions.begin(), kSet.m_actions.end(), [&](const SkillAction& kAction) {
        return kAction.m_sequence == ucSequence && (kAction.m_stateBits & SkillAction::RESULTS) == 0;
    });
    // The new action is at the end of the list, so the iterator is set to the last element before
    // Fill uses it.
    if (kIt == kSet.m_actions.end()) {
        kSet.m_charges = 1;
        kSet.m_actions.push_back(Fresh());
        kIt = std::prev(kSet.m_actions.end());
    }
    // A result with effect bit 0, the knocked bit, sends none of the three notices below.
    for (const SkillTargetResult& kResult : kResults) {
        if (kResult.Effect() & 0x01)
            continue;
        if (kResult.m_stunEnd != 0.0f) {
            if (kResult.m_targetId == kContext.m_iPlayer)
                Post(new RvTaskMessage62(kResult.m_stunEnd));
            else if (kResult.m_targetId == kContext.m_iPartner)
                Post(new RvTaskMessage67(kResult.m_stunEnd));
        }
        // The partner AI gets the target when no bit of the special outcome (0x38) is set; outcome
        // bit 5 instead goes to the skill shoot task. RunHitStep reads that same bit for a shot
        // not yet launched.
        if (iCaster == kContext.m_iPartner && (kResult.Outcome() & 0x38) == 0)
            PostToType(new RvTaskMessage(RV_TMES_PARTNER_AI_TARGET_HIT, kResult.m_targetId), RV_TASK_TYPE_PARTNER_AI);
        if (kResult.Outcome() & 0x20)
            SendToType(new RvTaskMessage133(iCaster, iSkillId, kResult.m_targetId), RV_TASK_TYPE_SKILL_SHOOT);
    }
    Fill(*kIt);
    Touch(kSet);
    SetStep(1600);
}

// Message 318 starts a loose action but brings no results for it: they come with message 308,
// which OnResult fills into the action stored here. A first value other than 0 drops the message.
// The timing follows Activate, yet no action set is used.
void RvSkillExecuteTask::OnLooseResult(const RvTaskMessage& kMessage)
{
    SetStep(2601);
    const auto* pkMessage = dynamic_cast<const RvTaskMessage318*>(&kMessage);
    Context kContext;
    if (!pkMessage || pkMessage->Get<0>() != 0 || !GetContext(kContext)) {
        SetStep(2700);
        return;
    }
    RvUnitInfo& kUnits = *kContext.m_pkUnits;
    const int32_t iCaster = pkMessage->Get<1>();
    const int32_t iSkillId = static_cast<int32_t>(pkMessage->Get<2>());
    const float fReady = pkMessage->Get<4>();
    const RvSkillDataRecord* pkSkill = kContext.m_pkInfo->GetSkillData(iSkillId);
    const RvCSkillDataRecord* pkShow = kContext.m_pkInfo->GetCSkillData(iSkillId);
    RvUnitStatus* pkStatus = kUnits.GetUnitStatus(iCaster);
    if (!pkSkill || !pkShow || !kUnits.GetUnitData(iCaster) || !pkStatus) {
        SetStep(2700);
        return;
    }
    LooseSkillAction kLoose;
    kLoose.m_casterId = iCaster;
    kLoose.m_skillId = iSkillId;
    kLoose.m_targetId = pkMessage->Get<3>();
    kLoose.m_readyTime = fReady;
    kLoose.m_kind = 5;
    kLoose.m_skillKind = SkillValue<int8_t>(*pkSkill, RvSkillUseField::SKILL_KIND);
    kLoose.m_skillClass = SkillValue<int8_t>(*pkSkill, RvSkillUseField::SKILL_CLASS);
    kLoose.m_activationTick = m_uiNow;
    const RvUnitAppearance* pkLook = kUnits.GetUnitAppearance(iCaster);
    const size_t stBlock = FormBlockOffset(*pkShow, pkStatus, pkLook ? pkLook->m_lookBytes[1] : 0);
    double dHitStart = ShowValue<float>(*pkShow, RvSkillShowField::HIT_START);
    if (dHitStart < 0.0)
        dHitStart = MotionHitTime(kUnits, iCaster, ShowValue<int32_t>(*pkShow, stBlock));
    // The ground time is taken before the shot delay replaces dHitStart, so the effects follow the
    // motion's hit time for a shot as well.
    kLoose.m_groundPending = 1;
    kLoose.m_groundTime = m_uiNow + SaturateToTick(dHitStart * 1000.0);
    if (ShowValue<uint8_t>(*pkShow, RvSkillShowField::SHOT_FLAG) != 0) {
        dHitStart = ShowValue<float>(*pkShow, RvSkillShowField::SHOT_DELAY);
        kLoose.m_shotMode = 1;
        kLoose.m_shotPending = 1;
    }
    const int32_t iCount = ShowValue<int32_t>(*pkShow, stBlock + RvSkillShowField::FORM_HIT_COUNT);
    kLoose.m_hitCount = static_cast<uint8_t>(std::max(0, std::min(iCount, 255)));
    kLoose.m_hitStart = SaturateToTick(dHitStart * 1000.0);
    kLoose.m_hitInterval =
        SaturateToTick(ShowValue<float>(*pkShow, stBlock + RvSkillShowField::FORM_HIT_INTERVAL) * 1000.0);
    // The motion plays when the unit's present action lies between -1 and 2; otherwise that action
    // goes on undisturbed. The costs and the hits below apply in both cases.
    const int iAction = kUnits.GetUnitAction(iCaster);
    if (iAction >= -1 && iAction <= 2)
        ::PlaySkillUseMotion(this, iCaster, iSkillId, 0, false);
    // Unlike in message 306, the two values are costs to take off: 100 HP with a value of 30
    // leaves 70, and a cost above what is left ends at 0.
    SetHpMp(*pkStatus, pkStatus->m_hp - static_cast<int32_t>(pkMessage->Get<5>()),
            pkStatus->m_mp - static_cast<int32_t>(pkMessage->Get<6>()));
    if (SlotOf(kContext, iCaster) >= 0 && fReady != 0.0f)
        SetGroupCooldown(kContext, iCaster, SkillValue<int32_t>(*pkSkill, RvSkillUseField::GROUP), fReady);
    kLoose.m_stateBits = SkillAction::ACTIVATED;
    // The lifetime bounds the wait for message 308. If no results arrive, UpdateActions drops the
    // action when this tick has passed.
    kLoose.m_expiry = m_uiNow + RECORD_LIFETIME_MS;
    m_kLoose.push_back(std::move(kLoose));
    SetStep(2700);
}

// What the end does depends on the kind. An action waiting for hits (5) stays and finishes by
// itself, one waiting for its delayed activation (6) gets new values, and any other is erased. An
// unknown unit or action is ignored.
void RvSkillExecuteTask::EndActionByServer(const Context& kContext, int32_t iUnitId, int32_t iSkillId,
                                           uint8_t ucSequence, float fReadyTime, float fSpeed)
{
    auto kSetIt = m_kActions.find(iUnitId);
    if (kSetIt == m_kActions.end())
        return;
    SkillActionSet& kSet = kSetIt->second;
    auto kIt = std::find_if(kSet.m_actions.begin(), kSet.m_actions.end(), [&](const SkillAction& kAction) {
        return kAction.m_sequence == ucSequence && kAction.m_skillId == iSkillId;
    });
    if (kIt == kSet.m_actions.end())
        return;
    const int iSlot = SlotOf(kContext, iUnitId);
    if (kIt->m_kind == 5) {
        if (kContext.m_pkUnits->GetUnitData(iUnitId) && fReadyTime != 0.0f)
            SetGroupCooldown(kContext, iUnitId, kIt->m_group, fReadyTime);
        if (iUnitId == kContext.m_iPartner && iUnitId > 0)
            PostToType(new RvTaskMessage(RV_TMES_PARTNER_AI_SKILL_DONE, kIt->m_skillKind), RV_TASK_TYPE_PARTNER_AI);
    } else if (kIt->m_kind == 6) {
        // The action is not yet active, so the new ready time is stored in it; Activate uses it
        // for the group cooldown when the delay is over.
        kContext.m_pkUnits->SetUnitSpeed(iUnitId, fSpeed, 2);
        kIt->m_readyTime = fReadyTime;
    } else {
        if (iSlot >= 0)
            m_akSlots[iSlot].ClearButArguments();
        // kIt is invalid after this line, so the status below is set from the parameters and not
        // from the action.
        kSet.m_actions.erase(kIt);
        if (RvUnitStatus* pkStatus = kContext.m_pkUnits->GetUnitStatus(iUnitId)) {
            pkStatus->m_skillId = iSkillId;
            pkStatus->m_skillStartTime = 0;
            pkStatus->m_stiffEnd = 0.0f;
            pkStatus->m_actionState = 0;
        }
    }
}

// Plays the sound and attaches the ground effects once, as soon as m_groundTime is reached.
// Regular and loose actions share it. If the unit or the show record is missing, nothing is played
// but the pending bit is still cleared, so it is not tried again.
void RvSkillExecuteTask::RunGroundStep(const Context& kContext, int32_t iCasterId, SkillAction& kAction)
{
    if (!(kAction.m_groundPending & 1) || kAction.m_groundTime > m_uiNow || kAction.m_skillId == 0)
        return;
    RvUnitInfo& kUnits = *kContext.m_pkUnits;
    const RvCSkillDataRecord* pkShow = kContext.m_pkInfo->GetCSkillData(kAction.m_skillId);
    RvUnitStatus* pkStatus = kUnits.GetUnitStatus(iCasterId);
    if (pkShow && kUnits.GetUnitData(iCasterId) && pkStatus) {
        const RvUnitAppearance* pkLook = kUnits.GetUnitAppearance(iCasterId);
        const size_t stBlock = FormBlockOffset(*pkShow, pkStatus, pkLook ? pkLook->m_lookBytes[1] : 0);
        kUnits.PlaySoundAtUnit(iCasterId, ShowValue<int32_t>(*pkShow, stBlock + 24), 0, true, false);
        // Negative scales are codes: -1 takes the model scale of the target, or 1 if the target is
        // unknown, -2 takes that of the caster, and any other negative value means 1. The exact
        // comparisons work because both numbers have an exact float form.
        float fScale = ShowValue<float>(*pkShow, RvSkillShowField::GROUND_SCALE);
        if (fScale == -1.0f)
            fScale = kUnits.GetUnitData(kAction.m_targetId) ? ModelScale(kUnits, kAction.m_targetId, 1.0f) : 1.0f;
        else if (fScale == -2.0f)
            fScale = ModelScale(kUnits, iCasterId, 1.0f);
        else if (fScale < 0.0f)
            fScale = 1.0f;
        for (int i = 0; i < RvSkillShowField::EFFECT_NAMES; ++i) {
            // The field in the data may be filled to its last byte without an end mark. The buffer
            // is one byte longer and zeroed, so the name ends in any case. An empty name means no
            // effect on that node.
            char acName[RvSkillShowField::EFFECT_NAME_SIZE + 1] = {};
            std::memcpy(acName,
                        reinterpret_cast<const unsigned char*>(pkShow) + RvSkillShowField::GROUND_EFFECTS +
                            i * RvSkillShowField::EFFECT_NAME_SIZE,
                        RvSkillShowField::EFFECT_NAME_SIZE);
            if (acName[0] == '\0')
                continue;
            const std::string kFile = std::string("effect/eff/") + acName + ".eff";
            kUnits.AttachUnitEffect(iCasterId, 513, MakeTestDataPath(kFile.c_str()), kGroundNodes[i], fScale, 3.0f, 0);
        }
    }
    kAction.m_groundPending &= ~1u;
    kAction.m_groundTime = 0;
}

// Runs in two phases over several frames: a pending shot is launched first, then the results are
// applied when they have arrived and are due. Returns true when the action is finished and the
// caller is to erase it; false means that it is to be called again next frame.
bool RvSkillExecuteTask::RunHitStep(const Context& kContext, int32_t iCasterId, SkillAction& kAction, bool bLoose)
{
    SetStep(bLoose ? 2801 : 2001);
    RvUnitInfo& kUnits = *kContext.m_pkUnits;
    if (kAction.m_shotPending && m_uiNow > kAction.m_activationTick + kAction.m_hitStart) {
        const RvSkillDataRecord* pkSkill = kContext.m_pkInfo->GetSkillData(kAction.m_skillId);
        if (kUnits.GetUnitData(iCasterId) && pkSkill) {
            NiPoint3 kStart = kUnits.GetUnitPosition(iCasterId);
            NiPoint3 kEnd = kUnits.GetUnitPosition(kAction.m_targetId);
            const bool bStart = kUnits.GetUnitNodePosition(iCasterId, "h_e_magicball", kStart);
            const bool bEnd = kUnits.GetUnitNodePosition(kAction.m_targetId, "h_e_center", kEnd);
            // Without one of the two nodes the clock is set to 0 before the flight time is stored
            // below, so the hits are due as soon as m_uiNow reaches the bare flight time and are
            // not held back by the launch.
            if (!bStart || !bEnd) {
                kAction.m_hitStart = 0;
                kAction.m_activationTick = 0;
                kAction.m_shotPending = 0;
            }
            // The distance is measured on the ground, without height, and from edge to edge.
            // Centres 500 apart with radii of 50 each leave 400; at speed 40 the flight takes 400
            // / (40 * 10) = 1 s. Overlapping units get the fixed 0.1 s.
            const float fX = kEnd.x - kStart.x;
            const float fY = kEnd.y - kStart.y;
            const double dDistance =
                std::sqrt(double(fX) * fX + double(fY) * fY) - UnitRadius(iCasterId) - UnitRadius(kAction.m_targetId);
            const uint32_t uiSpeed = SkillValue<uint32_t>(*pkSkill, RvSkillUseField::SHOT_SPEED);
            // A speed of 0 flies as a shot at no distance does.
            const double dFlight = (dDistance > 0.0 && uiSpeed != 0) ? dDistance / (uiSpeed * 10.0) : 0.1;
            const uint32_t uiFlightMs = SaturateToTick(dFlight * 1000.0);
            // Looks at the results known at launch. They may arrive while the shot is flying;
            // OnResult then tells the skill shoot task about the same outcome bit by message 133.
            bool bPierce = false;
            for (const SkillTargetResult& kResult : kAction.m_results)
                bPierce = bPierce || (kResult.Outcome() & 0x20) != 0;
            // Class 5 shows no shot, but the times below move on as for any other, so its hits
            // still wait for the flight.
            if (kAction.m_skillClass != 5)
                StartSkillShoot(iCasterId, kAction.m_skillId, kAction.m_targetId, kStart, kEnd, uiFlightMs, bPierce);
            // Moves the base from the activation to the launch. Activated at 1000 with a delay of
            // 300 and a flight of 500, the action gets base 1300 and hit start 500, so the hits
            // are due at 1800. The old m_hitStart must be added before it is overwritten.
            kAction.m_activationTick += kAction.m_hitStart;
            kAction.m_hitStart = uiFlightMs;
            kAction.m_shotPending = 0;
        }
        return false;
    }
    // A shot still to launch (the frame exactly at its delay) holds the hits back.
    if (!(kAction.m_stateBits & SkillAction::RESULTS) || kAction.m_shotPending)
        return false;
    if (!bLoose && kAction.m_delayedPending)
        return false;
    // Results that arrive late are applied in the first frame after their arrival, since this time
    // has then already passed.
    if (m_uiNow < kAction.m_activationTick + kAction.m_hitStart)
        return false;
    if (kAction.m_skillId == 5715) {
        PostToType(new RvTaskMessage111(iCasterId, 1), RV_TASK_TYPE_UNIT_INFO_UPDATE);
        if (RvUnitStatus* pkStatus = kUnits.GetUnitStatus(iCasterId))
            pkStatus->m_actionState = 0;
        return false;
    }
    // Both flags are shared by all results of the action: a forced move of one target marks the
    // hits posted after it as held, and the counter mark of a caster hitting itself counts as
    // shown for the later ones.
    bool bHeld = false;
    bool bCounter = false;
    // All targets are handled in this one frame. Their different hit times are not waited for here
    // but travel in the posted messages as hit ticks.
    for (const SkillTargetResult& kResult : kAction.m_results)
        ApplyResult(kContext, iCasterId, kAction, kResult, bHeld, bCounter);
    // Clearing the RESULTS bit and the kind keeps the results from being applied twice. The
    // rushing mark belongs to the caster's set, and with the hits done it ends as well.
    kAction.m_shotPending = 0;
    kAction.m_stateBits &= ~SkillAction::RESULTS;
    kAction.m_shotMode = 0;
    kAction.m_kind = 0;
    auto kSet = m_kActions.find(iCasterId);
    if (kSet != m_kActions.end())
        kSet->second.m_rushing = 0;
    kAction.m_results.clear();
    kAction.m_hitSchedule.clear();
    SetStep(bLoose ? 2900 : 2100);
    return true;
}

namespace {

// A result's outcome flags (its low byte) and effect flags (its high byte).
constexpr uint8_t OUTCOME_DOWNED = 0x01;
constexpr uint8_t OUTCOME_NO_SPECIAL_MARK = 0x04;
// Bits 3 to 5 together. Bit 5 alone is also tested as 0x20 in OnResult and RunHitStep.
constexpr uint8_t OUTCOME_SPECIAL = 0x38;
constexpr uint8_t OUTCOME_STRONG_NUMBER = 0x40;
constexpr uint8_t OUTCOME_NUMBER_BIT = 0x80;
constexpr uint8_t EFFECT_KNOCKED = 0x01;
constexpr uint8_t EFFECT_MOVED = 0x40;
constexpr uint8_t EFFECT_NUMBER_BIT = 0x80;
// The effect bits whose no-damage mark is the first (bits 1, 3) or the second one (bits 2, 4, 5).
constexpr uint8_t EFFECT_FIRST_MARK = 0x0A;
constexpr uint8_t EFFECT_SECOND_MARK = 0x34;

// HP and MP modes of a result.
constexpr uint8_t MODE_UNGUARDED = 0;
constexpr uint8_t MODE_HIT = 1;
constexpr uint8_t MODE_NO_CHANGE = 2;
// With this mode the numbers of a result get no delay, even when the skill hits several times.
constexpr uint8_t MODE_AT_ONCE = 3;
constexpr uint8_t MODE_ABSORBED = 5;

// The flags of the damage numbers.
constexpr int32_t NUMBER_HP = 1;
constexpr int32_t NUMBER_HP_STRONG = 9;
// The flags combine bits: 5 and 6 are the HP flag 1 and the MP flag 2 with bit 4 added, and 9
// above is the HP flag with bit 8.
constexpr int32_t NUMBER_HP_AT_ONCE = 5;
constexpr int32_t NUMBER_MP = 2;
constexpr int32_t NUMBER_MP_AT_ONCE = 6;
constexpr int32_t NUMBER_FIRST_MARK = 65;
constexpr int32_t NUMBER_SECOND_MARK = 257;
constexpr int32_t NUMBER_EFFECT_BIT = 0x10;
constexpr int32_t NUMBER_OUTCOME_BIT = 0x20;
constexpr int32_t NUMBER_ABSORBED_BIT = 0x80;

// The task types the results tell.
constexpr int32_t SKILL_PLAY_TASK = RV_TASK_TYPE_SKILL_PLAY;
constexpr int32_t PARTNER_AI_TASK = RV_TASK_TYPE_PARTNER_AI;
constexpr int32_t SELECT_TARGET_TASK = RV_TASK_TYPE_SELECT_TARGET;

// Message 108's mark codes.
constexpr uint8_t MARK_ABSORBED = 4;

// A number shown at once: a no-damage mark.
RvPopupNumberEntry NoDamageMark(int32_t iFlags)
{
    RvPopupNumberEntry kMark;
    kMark.m_flags = iFlags;
    kMark.m_relation = MODE_AT_ONCE;
    return kMark;
}

// The mark an effect bit of a regular result shows: a message 105 with an extra skill, or a
// message 108 with a code; then its sound, for everyone or only when the own side is involved.
enum class MarkSound
{
    NONE,
    ALWAYS,
    OWN_SIDE
};
struct EffectMark
{
    uint8_t ucBit;
    int32_t iExtraSkill; // 0: a message 108 with uc108Code instead
    uint8_t uc108Code;
    int32_t iSound;
    MarkSound eSound;
    bool bCounter; // the counter mark, shown once per action for a caster hitting itself
};
// ApplyEffectMarks goes through the whole table, so a result with several of these bits posts
// several marks, in this order. A row with an extra skill posts message 105 and ignores its 108
// code.
constexpr EffectMark g_akEffectMarks[] = {
    {0x02, 5117, 0, 2024, MarkSound::OWN_SIDE, false}, // effect bit 1
    {0x04, 0, 1, 2025, MarkSound::ALWAYS, false},      // effect bit 2
    {0x08, 5118, 0, 2026, MarkSound::ALWAYS, true},    // effect bit 3: the counter mark
    {0x10, 0, 2, 2027, MarkSound::ALWAYS, false},      // effect bit 4
    {0x20, 0, 3, 0, MarkSound::NONE, false},           // effect bit 5
};

bool IsDisableKind(uint8_t ucSkillKind)
{
    return ucSkillKind >= 8 && ucSkillKind <= 10;
}

} // namespace

// The fields of message 105 a case chooses; the rest come from the action.
struct RvSkillExecuteTask::HitMark
{
    // This member and the next have no default, so each HitMark is made with both in braces, in
    // this order. A new member belongs after them.
    int32_t iExtraSkill;
    uint8_t ucExtraFlag;
    uint8_t ucHitKind = 0;
    bool bTargetAction = false;
    uint32_t uiDeadline = 0;
    bool bTargetEffects = false;
    uint8_t ucExtraHit = 0;
};

// One result being applied to its target: what its cases share.
struct RvSkillExecuteTask::ResultRun
{
    // ApplyResult fills the members up to kTargetSet by position, so their order here must match
    // that initializer. The references point to values of the caller, and a run must not outlive
    // the call that made it.
    RvSkillExecuteTask& kTask;
    const Context& kContext;
    const int32_t iCasterId;
    SkillAction& kAction;
    const SkillTargetResult& kResult;
    bool& bHeld;
    bool& bCounterShown;
    const int32_t iTarget;
    const uint8_t ucOutcome;
    const uint8_t ucEffect;
    const uint8_t ucPrimary;
    // 0 when the schedule has no entry for the target, otherwise the tick of the hit.
    const uint32_t uiHit;
    const uint32_t uiStun;
    SkillActionSet& kTargetSet;
    // Null until ApplyResult has looked it up, and null afterwards for a unit without status.
    // ApplyForcedMove tests it; the cases run after a test and use it directly.
    RvUnitStatus* pkTarget = nullptr;
    // A slot below 0 means that the unit has none and does not count as the own side.
    int iCasterSlot = -1;
    int iTargetSlot = -1;
    // The target's cast kind when the skill counters it (kinds 1 and 2 against each other).
    uint8_t ucCounter = 0;

    bool Stunned() const { return kResult.m_stunEnd != 0.0f; }
    bool OwnSideInvolved() const { return iCasterSlot >= 0 || iTargetSlot >= 0; }
    bool HitsItself() const { return iCasterId == iTarget; }

    void PostHit(const HitMark& kMark) const
    {
        kTask.PostToType(new RvTaskMessage105(iCasterId, iTarget, kAction.m_skillId, kMark.ucExtraFlag,
                                              kMark.iExtraSkill, kAction.m_hitCount,
                                              static_cast<int32_t>(kAction.m_hitInterval), kMark.ucHitKind,
                                              kMark.bTargetAction ? 1 : 0, kMark.uiDeadline, uiHit, bHeld ? 1 : 0,
                                              kMark.bTargetEffects ? 1 : 0, kMark.ucExtraHit),
                         RV_TASK_TYPE_UNIT_INFO_UPDATE);
    }
    // The plain hit mark of the action's own skill.
    HitMark Plain() const { return HitMark{kAction.m_skillId, ucPrimary}; }
    void PostMark108(uint8_t ucCode) const
    {
        kTask.PostToType(new RvTaskMessage108(iTarget, ucCode, uiHit), RV_TASK_TYPE_UNIT_INFO_UPDATE);
    }
    // The partner AI hears of every hit on the own side.
    void NotifyPartnerAI() const
    {
        if (iTargetSlot >= 0)
            kTask.PostToType(new RvTaskMessage(RV_TMES_PARTNER_AI_ATTACKED, iCasterId, iTarget), PARTNER_AI_TASK);
    }
    // The target turns to the caster (message 99) and the skill play task hears of the hit.
    void PostEngaged(bool bTurn) const
    {
        if (bTurn)
            kTask.Post(new RvTaskMessage99(iTarget, iCasterId));
        // Despite its code this message is not limited to downed targets: ApplyDisable and
        // ApplyUnguarded post it through here for targets that stay up.
        kTask.PostToType(new RvTaskMessage(RV_TMES_SKILL_PLAY_TARGET_DOWNED, iTarget), SKILL_PLAY_TASK);
    }
};

// The cases of a target that is known and not down, by outcome and skill kind; the first that
// applies runs.
struct RvSkillExecuteTask::ResultCases
{
    static bool Downed(const ResultRun& kRun) { return (kRun.ucOutcome & OUTCOME_DOWNED) != 0; }
    static bool Special(const ResultRun& kRun) { return (kRun.ucOutcome & OUTCOME_SPECIAL) != 0; }
    static bool DisableSkill(const ResultRun& kRun) { return IsDisableKind(kRun.kAction.m_skillKind); }
    static bool Kind11Skill(const ResultRun& kRun) { return kRun.kAction.m_skillKind == 11; }
    static bool Regular(const ResultRun&) { return true; }

    static void ApplyDowned(ResultRun& kRun);
    static void ApplySpecial(ResultRun& kRun);
    static void ApplyDisable(ResultRun& kRun);
    static void ApplyKind11(ResultRun& kRun);
    static void ApplyRegular(ResultRun& kRun);

    // Parts of the regular case.
    static void ApplyEffectMarks(ResultRun& kRun);
    static void ApplyUnguarded(ResultRun& kRun);

    struct Row
    {
        bool (*pfnApplies)(const ResultRun& kRun);
        void (*pfnApply)(ResultRun& kRun);
    };
    // The order decides between cases that both apply. A skill of kind 9 with a special outcome
    // goes to ApplySpecial and not to ApplyDisable, which is why ApplySpecial tests for the
    // disable kinds itself. Regular accepts everything and has to stay last.
    static constexpr Row ms_akRows[] = {
        {&Downed, &ApplyDowned},        // outcome bit 0
        {&Special, &ApplySpecial},      // outcome bits 3-5
        {&DisableSkill, &ApplyDisable}, // skill kinds 8-10
        {&Kind11Skill, &ApplyKind11},   // skill kind 11
        {&Regular, &ApplyRegular},      // every other skill, by its HP and MP modes
    };
};

// Takes the target down: its combo, stiffness and slot are reset and its state becomes 6.
// ApplyResult reads the state again after the case, so the stun end of the same result does not
// make it stiff once more.
void RvSkillExecuteTask::ResultCases::ApplyDowned(ResultRun& kRun)
{
    kRun.kTargetSet.m_combo = 0;
    if (!kRun.HitsItself())
        kRun.PostEngaged(true);
    const uint8_t ucExtraFlag = (kRun.bCounterShown && kRun.HitsItself()) ? 1 : kRun.ucPrimary;
    const SkillAction& kAction = kRun.kAction;
    kRun.kTask.PostToType(
        new RvTaskMessage107(kRun.iCasterId, kRun.iTarget, kAction.m_skillId, ucExtraFlag, kAction.m_skillId,
                             kAction.m_hitCount, static_cast<int32_t>(kAction.m_hitInterval), kRun.uiHit,
                             kRun.bHeld ? 1 : 0, (kRun.kTargetSet.m_rushing & 1) ? 1 : 0, kRun.ucCounter),
        RV_TASK_TYPE_UNIT_INFO_UPDATE);
    kRun.NotifyPartnerAI();
    kRun.kTargetSet.m_stiff = 0;
    kRun.kTargetSet.m_stiffEnd = 0;
    kRun.pkTarget->m_actionState = 0;
    kRun.pkTarget->m_state = 6;
    kRun.pkTarget->m_busy = 0;
    if (kRun.iTargetSlot >= 0)
        kRun.kTask.m_akSlots[kRun.iTargetSlot].Clear();
    kRun.NotifyPartnerAI();
}

// Changes nothing in the target's status. The stun end is left unused as well, since ApplyResult
// stores no stiffness for a special outcome.
void RvSkillExecuteTask::ResultCases::ApplySpecial(ResultRun& kRun)
{
    if (!(kRun.ucOutcome & OUTCOME_NO_SPECIAL_MARK))
        kRun.PostHit(kRun.Plain());
    if (IsDisableKind(kRun.kAction.m_skillKind) && kRun.iCasterId == kRun.kContext.m_iPlayer)
        kRun.kTask.Post(new RvTaskMessage118(kRun.iTarget, kRun.kAction.m_skillId, kRun.kResult.m_hitKind));
    kRun.NotifyPartnerAI();
}

void RvSkillExecuteTask::ResultCases::ApplyDisable(ResultRun& kRun)
{
    if (kRun.HitsItself())
        return;
    kRun.PostEngaged(true);
    HitMark kMark = kRun.Plain();
    kMark.ucHitKind = kRun.kResult.m_hitKind;
    kMark.bTargetAction = true;
    kMark.uiDeadline = kRun.uiStun;
    kMark.bTargetEffects = true;
    kRun.PostHit(kMark);
    // State 1 comes from ApplyForcedMove, which has run just before for a knocked target, and is
    // not to be replaced by the stun state 4.
    if (kRun.Stunned() && kRun.pkTarget->m_state != 1)
        kRun.pkTarget->m_state = 4;
    if (kRun.iCasterId == kRun.kContext.m_iPlayer)
        kRun.kTask.Post(new RvTaskMessage118(kRun.iTarget, kRun.kAction.m_skillId, kRun.kResult.m_hitKind));
}

void RvSkillExecuteTask::ResultCases::ApplyKind11(ResultRun& kRun)
{
    HitMark kMark = kRun.Plain();
    kMark.bTargetEffects = true;
    kRun.PostHit(kMark);
}

void RvSkillExecuteTask::ResultCases::ApplyEffectMarks(ResultRun& kRun)
{
    const uint8_t ucAfterEffect = kRun.kResult.m_afterEffect;
    if (ucAfterEffect >= 1 && ucAfterEffect <= 4) {
        HitMark kMark = kRun.Plain();
        kMark.bTargetAction = true;
        kMark.uiDeadline = kRun.uiStun;
        kMark.bTargetEffects = true;
        kRun.PostHit(kMark);
    }
    for (const EffectMark& kEffect : g_akEffectMarks) {
        if (!(kRun.ucEffect & kEffect.ucBit))
            continue;
        if (kEffect.iExtraSkill != 0) {
            // When a caster hits itself with several results, the first counter mark has the usual
            // flag and the later ones get 0. The flag is chosen before bCounterShown is set, or
            // the first mark would already lose it.
            const uint8_t ucFlag = (kEffect.bCounter && kRun.HitsItself() && kRun.bCounterShown) ? 0 : kRun.ucPrimary;
            kRun.PostHit(HitMark{kEffect.iExtraSkill, ucFlag});
            if (kEffect.bCounter)
                kRun.bCounterShown = true;
        } else {
            kRun.PostMark108(kEffect.uc108Code);
        }
        if (kEffect.eSound == MarkSound::ALWAYS || (kEffect.eSound == MarkSound::OWN_SIDE && kRun.OwnSideInvolved()))
            PlaySoundById(kEffect.iSound, 0, 0);
    }
    // UpdateActions takes state 2 back to 0 when the stiffness, which ApplyResult stores after the
    // case, is over.
    if (kRun.Stunned())
        kRun.pkTarget->m_state = 2;
}

void RvSkillExecuteTask::ResultCases::ApplyUnguarded(ResultRun& kRun)
{
    const Context& kContext = kRun.kContext;
    // A player without a target gets the attacker selected; an existing choice is kept.
    if (kRun.iTarget == kContext.m_iPlayer && kContext.m_pkPlayer->GetPlayerTargetId() <= 0)
        kRun.kTask.PostToType(new RvTaskMessage71(kRun.iCasterId, 1), SELECT_TARGET_TASK);
    kRun.kTargetSet.m_combo = 0;
    // A busy target just shows the plain mark: it does not turn, keeps its action and gets no stun
    // state.
    if (kRun.pkTarget->m_busy) {
        kRun.PostHit(kRun.Plain());
    } else {
        kRun.PostEngaged(!kRun.HitsItself());
        // A rushing target hit by a skill of kind 3 or 4 keeps its own action.
        const uint8_t ucKind = kRun.kAction.m_skillKind;
        const bool bKeepsAction = (kRun.kTargetSet.m_rushing & 1) && (ucKind == 3 || ucKind == 4);
        HitMark kMark = kRun.Plain();
        kMark.bTargetAction = !bKeepsAction;
        kMark.uiDeadline = kRun.uiStun;
        // The counter kind is sent on for a hit by another unit, and 0 for a unit hitting itself.
        kMark.ucExtraHit = kRun.HitsItself() ? 0 : kRun.ucCounter;
        kRun.PostHit(kMark);
        if (kRun.Stunned() && kRun.pkTarget->m_state != 1)
            kRun.pkTarget->m_state = 4;
    }
    kRun.NotifyPartnerAI();
}

// The three blocks do not exclude each other. HP mode 1 with MP mode 2 posts the hit mark and then
// the effect marks; HP mode 0 with MP mode 5 posts the absorbed mark and then runs ApplyUnguarded.
// The last block comes at the end, so its state replaces one set before.
void RvSkillExecuteTask::ResultCases::ApplyRegular(ResultRun& kRun)
{
    const uint8_t ucHp = kRun.kResult.m_hpMode;
    const uint8_t ucMp = kRun.kResult.m_mpMode;
    if (ucHp != MODE_UNGUARDED && ucMp != MODE_UNGUARDED && (ucHp == MODE_HIT || ucMp == MODE_HIT)) {
        HitMark kMark = kRun.Plain();
        kMark.bTargetAction = true;
        kMark.uiDeadline = kRun.uiStun;
        kRun.PostHit(kMark);
        if (kRun.Stunned())
            kRun.pkTarget->m_state = 2;
    }
    if (ucHp != MODE_ABSORBED && ucMp != MODE_ABSORBED) {
        const uint8_t ucFirstEffect = kRun.kAction.m_firstEffectKind;
        if (ucFirstEffect == 11 || ucFirstEffect == 52) {
            // With extra effects the mark carries neither the target's action nor a deadline. The
            // stun state is set in both cases.
            const bool bNoExtras = kRun.kResult.m_extras.empty();
            HitMark kMark = kRun.Plain();
            kMark.bTargetAction = bNoExtras;
            kMark.uiDeadline = bNoExtras ? kRun.uiStun : 0;
            kRun.PostHit(kMark);
            if (kRun.Stunned())
                kRun.pkTarget->m_state = 4;
            kRun.NotifyPartnerAI();
        } else if (kRun.kAction.m_skillClass != 5) {
            ApplyEffectMarks(kRun);
        } else if (!kRun.kResult.m_extras.empty()) {
            kRun.PostHit(kRun.Plain());
            if (kRun.Stunned())
                kRun.pkTarget->m_state = 4;
        }
    } else {
        kRun.PostMark108(MARK_ABSORBED);
        if (kRun.OwnSideInvolved())
            PlaySoundById(70005, 0, 0);
    }
    if (ucHp == MODE_UNGUARDED || ucMp == MODE_UNGUARDED)
        ApplyUnguarded(kRun);
}

// Builds the numbers that float over the target and posts them with the HP and MP change. The
// split over the hits is for show; message 114 carries the whole change.
void RvSkillExecuteTask::ShowResultNumbers(const SkillAction& kAction, const SkillTargetResult& kResult,
                                           int32_t iTarget, uint32_t uiHit)
{
    std::vector<RvPopupNumberEntry> kNumbers;
    // A skill without an interval spaces its numbers 500 ms apart, and a hit count of 0 still
    // shows one number.
    const int32_t iInterval = kAction.m_hitInterval == 0 ? 500 : static_cast<int32_t>(kAction.m_hitInterval);
    const int iHits = std::max<int>(1, kAction.m_hitCount);
    // The change over the hits: each but the last shows a random part of what remains.
    auto Split = [&](int32_t iAmount, int32_t iFlags, uint8_t ucMode, int32_t iAtOnceFlags) {
        int32_t iRemaining = iAmount;
        for (int i = 0; i < iHits; ++i) {
            int32_t iShown = iRemaining;
            // The parts add up to the whole amount: 100 over three hits may show 40, 25 and 35,
            // the last taking what remains. The test for more than 0 avoids a remainder by 0; an
            // amount of 0 or less shows 0 until the last hit, which shows it in full.
            if (i + 1 < iHits) {
                iShown = iRemaining > 0 ? std::rand() % iRemaining : 0;
                iRemaining -= iShown;
            }
            RvPopupNumberEntry kNumber;
            kNumber.m_value = iShown;
            kNumber.m_relation = ucMode;
            if (ucMode == MODE_AT_ONCE) {
                kNumber.m_flags = iAtOnceFlags;
                kNumber.m_delay = 0;
            } else {
                kNumber.m_flags = iFlags;
                // The delay counts the numbers already in the list, including those of HP. Three
                // HP hits at an interval of 500 appear at 0, 500 and 1000, and the first MP number
                // follows at 1500.
                kNumber.m_delay = static_cast<int32_t>(kNumbers.size()) * iInterval;
            }
            kNumbers.push_back(kNumber);
        }
    };
    const uint8_t ucOutcome = kResult.Outcome();
    const uint8_t ucEffect = kResult.Effect();
    // No HP change shows a mark in place of a number, at most one: if bits of both groups are set,
    // the first mark wins.
    if (kResult.m_hpMode == MODE_NO_CHANGE) {
        if (ucEffect & EFFECT_FIRST_MARK)
            kNumbers.push_back(NoDamageMark(NUMBER_FIRST_MARK));
        else if (ucEffect & EFFECT_SECOND_MARK)
            kNumbers.push_back(NoDamageMark(NUMBER_SECOND_MARK));
    } else {
        // The bits are added to the base flag: a strong number (9) with the outcome bit (0x20)
        // gives 41. In the at-once mode Split uses its other flag and drops these.
        int32_t iFlags = (ucOutcome & OUTCOME_STRONG_NUMBER) ? NUMBER_HP_STRONG : NUMBER_HP;
        if (ucEffect & EFFECT_NUMBER_BIT)
            iFlags |= NUMBER_EFFECT_BIT;
        if (ucOutcome & OUTCOME_NUMBER_BIT)
            iFlags |= NUMBER_OUTCOME_BIT;
        if (kResult.m_hpMode == MODE_ABSORBED)
            iFlags |= NUMBER_ABSORBED_BIT;
        Split(kResult.m_hpChange, iFlags, kResult.m_hpMode, NUMBER_HP_AT_ONCE);
    }
    if (kResult.m_mpMode != MODE_NO_CHANGE)
        Split(kResult.m_mpChange, NUMBER_MP, kResult.m_mpMode, NUMBER_MP_AT_ONCE);
    if (!(kResult.m_hpMode == MODE_NO_CHANGE && kResult.m_mpMode == MODE_NO_CHANGE))
        PostToType(new RvTaskMessage114(iTarget, kResult.m_hpChange, kResult.m_hpMode, kResult.m_mpChange,
                                        kResult.m_mpMode, uiHit),
                   RV_TASK_TYPE_UNIT_INFO_UPDATE);
    if (!kNumbers.empty())
        PostToType(new RvTaskMessage113(iTarget, kNumbers, uiHit), RV_TASK_TYPE_UNIT_INFO_UPDATE);
}

// Pushes or moves the target and sets its state. It runs before the cases, which depend on it: a
// knocked target keeps state 1 in those that test for it, and bHeld is already set when they post
// their marks.
void RvSkillExecuteTask::ApplyForcedMove(ResultRun& kRun)
{
    const SkillTargetResult& kResult = kRun.kResult;
    const uint32_t uiArrival = ToTick(kRun.kContext, kResult.m_moveArrival);
    const bool bKnocked = (kRun.ucEffect & EFFECT_KNOCKED) != 0;
    // A move that arrives no later than the target's present one is not posted; the changes of
    // slot and state below still take place.
    if (kRun.kTargetSet.m_moveEnd < uiArrival)
        PostToType(new RvTaskMessage115(kRun.iTarget, kResult.m_moveTo[0], kResult.m_moveTo[1], kResult.m_moveTo[2],
                                        ToTick(kRun.kContext, kResult.m_moveStart), uiArrival, kRun.uiHit,
                                        bKnocked ? 0 : 2),
                   RV_TASK_TYPE_UNIT_INFO_UPDATE);
    if (bKnocked) {
        if (kRun.iCasterSlot >= 0) {
            m_akSlots[kRun.iCasterSlot].ClearButArguments();
            PostToType(new RvTaskMessage(RV_TMES_PARTNER_AI_HIT, kRun.iCasterId, kRun.iTarget), PARTNER_AI_TASK);
        }
        // UpdateActions takes this latch off when the stiffness of the target ends.
        if (kRun.iTargetSlot >= 0)
            m_akSlots[kRun.iTargetSlot].m_stiffLatch = 1;
    }
    // Knocked stops the target, moved stiffens it.
    if (kRun.pkTarget && kRun.pkTarget->m_state != 6)
        kRun.pkTarget->m_state = bKnocked ? 1 : 2;
    kRun.bHeld = true;
    kRun.kTargetSet.m_moveEnd = uiArrival;
}

// Applies one result in a fixed order: numbers, after effect, forced move, the case by outcome,
// the player's extra effects, then the stiffness. Later steps read what earlier ones wrote, above
// all the target's state. A target already down gets numbers and after effects but no case.
void RvSkillExecuteTask::ApplyResult(const Context& kContext, int32_t iCasterId, SkillAction& kAction,
                                     const SkillTargetResult& kResult, bool& bHeld, bool& bCounterShown)
{
    RvUnitInfo& kUnits = *kContext.m_pkUnits;
    const int32_t iTarget = kResult.m_targetId;
    const auto kOffset = kAction.m_hitSchedule.find(iTarget);
    // Activated at 1000 with an offset of 200, the hit is at 1200. For a shot the base is the
    // launch and m_hitStart the flight time: launched at 1300 with a flight of 500, it is at 2000.
    // A target without a schedule entry gets 0.
    const uint32_t uiHit = kOffset == kAction.m_hitSchedule.end()
                               ? 0
                               : kAction.m_activationTick + static_cast<uint32_t>(kOffset->second) +
                                     (kAction.m_shotMode == 1 ? kAction.m_hitStart : 0);
    const uint32_t uiStun = kResult.m_stunEnd != 0.0f ? ToTick(kContext, kResult.m_stunEnd) : 0;
    SkillActionSet& kTargetSet = ActionSet(iTarget);
    Touch(kTargetSet);
    ResultRun kRun{*this,
                   kContext,
                   iCasterId,
                   kAction,
                   kResult,
                   bHeld,
                   bCounterShown,
                   iTarget,
                   kResult.Outcome(),
                   kResult.Effect(),
                   static_cast<uint8_t>(iTarget == kAction.m_targetId ? 1 : 0),
                   uiHit,
                   uiStun,
                   kTargetSet};

    ShowResultNumbers(kAction, kResult, iTarget, uiHit);

    // After effects and forced moves.
    auto kCasterSet = m_kActions.find(iCasterId);
    // The after effect carries the hit tick when the hit comes before the caster's stiffness ends,
    // and 0 otherwise. A caster without a set counts as having no stiffness.
    const uint32_t uiCasterStiff = kCasterSet != m_kActions.end() ? kCasterSet->second.m_stiffEnd : 0;
    if (kResult.m_afterEffect != 0) {
        PostToType(new RvTaskMessage109(iTarget, kResult.m_afterEffect, 0, uiHit < uiCasterStiff ? uiHit : 0),
                   RV_TASK_TYPE_UNIT_INFO_UPDATE);
        // The loss falls due at the end of the stun. Without a stun the tick is 0, so it is taken
        // the next time UpdateActions reaches the target's set.
        kTargetSet.m_delayedLosses.push_back({uiStun, kResult.m_afterEffectLoss, kResult.m_afterEffect});
    }
    kRun.pkTarget = kUnits.GetUnitStatus(iTarget);
    kRun.iCasterSlot = SlotOf(kContext, iCasterId);
    kRun.iTargetSlot = SlotOf(kContext, iTarget);
    if (kRun.ucEffect & (EFFECT_KNOCKED | EFFECT_MOVED))
        ApplyForcedMove(kRun);

    RvUnitStatus* pkTarget = kRun.pkTarget;
    if (kUnits.GetUnitData(iTarget) && pkTarget && pkTarget->m_state != 6) {
        auto kUse = m_kUses.find(iTarget);
        SkillUseEntry* pkTargetUse = kUse != m_kUses.end() ? &kUse->second : nullptr;
        // A skill of kind 2 counters a cast of kind 1 and the other way round. The cast kind is
        // kept in the run for the cases and then zeroed, so one cast is countered once.
        if (pkTargetUse && ((kAction.m_skillKind == 2 && pkTargetUse->m_castKind == 1) ||
                            (kAction.m_skillKind == 1 && pkTargetUse->m_castKind == 2))) {
            kRun.ucCounter = pkTargetUse->m_castKind;
            pkTargetUse->m_castKind = 0;
        }
        for (const ResultCases::Row& kCase : ResultCases::ms_akRows) {
            if (kCase.pfnApplies(kRun)) {
                kCase.pfnApply(kRun);
                break;
            }
        }
    }
    // The player's extra effects are looked at for every outcome, even when no case ran because
    // the player was down.
    if (iTarget == kContext.m_iPlayer) {
        for (const SkillTargetResult::Extra& kExtra : kResult.m_extras) {
            if (kExtra.m_id == 10) {
                HitMark kMark = kRun.Plain();
                kMark.bTargetAction = true;
                kMark.uiDeadline = uiStun;
                kRun.PostHit(kMark);
            } else if (kExtra.m_id == 157) {
                // The summon skills' ready times again from their last uses.
                for (int32_t iSummon : {5704, 5705})
                    if (RvSkillEntry* pkEntry = LearnedSkill(kContext, iTarget, iSummon))
                        pkEntry->m_cooldownEnd = kContext.m_pkSystem->ToServerTime(pkEntry->m_lastUseTick);
            }
        }
    }
    const bool bSpecial = (kRun.ucOutcome & OUTCOME_SPECIAL) != 0;
    // The state is read after the cases, so a target that this result took down gets no stiffness.
    // A target without status still gets it in its set.
    if ((!pkTarget || pkTarget->m_state != 6) && !bSpecial && kRun.Stunned()) {
        kTargetSet.m_stiff = 1;
        kTargetSet.m_stiffEnd = uiStun;
    }
}

// The frame step. For each set it runs the actions, ends the stiffness, takes the delayed losses
// that are due and drops the set when it has expired; then it does the loose actions. Without game
// info the actions of both lists rest, but stiffness, losses and the expiry of sets go on.
void RvSkillExecuteTask::UpdateActions(const Context& kContext)
{
    RvUnitInfo& kUnits = *kContext.m_pkUnits;
    const bool bInfo = kContext.m_pkInfo != nullptr;
    for (auto kSetIt = m_kActions.begin(); kSetIt != m_kActions.end();) {
        SetStep(2101);
        const int32_t iUnitId = kSetIt->first;
        for (auto kIt = kSetIt->second.m_actions.begin(); bInfo && kIt != kSetIt->second.m_actions.end();) {
            bool bFinished = false;
            if (kIt->m_kind == 5) {
                bFinished = RunHitStep(kContext, iUnitId, *kIt, false);
            } else if (kIt->m_kind == 6 && kIt->m_delayedPending && kIt->m_delayedTick <= m_uiNow) {
                const SkillAction kStored = *kIt;
                // Cleared before the activation, since RunHitStep keeps the hits of a regular
                // action back while it is set.
                kIt->m_delayedPending = 0;
                Activate(kContext, iUnitId, kStored.m_skillId, kStored.m_sequence, kStored.m_targetId,
                         kStored.m_readyTime, kStored.m_stiffEnd, kStored.m_hp, kStored.m_mp, kStored.m_extraFlag);
                // Set for a delayed activation alone. While it lasts, ApplyUnguarded lets the unit
                // keep its action when hit by kinds 3 and 4; RunHitStep clears it with the unit's
                // own hits.
                kSetIt->second.m_rushing |= 1;
            }
            if (kIt->m_groundPending & 1) {
                SetStep(2401);
                RunGroundStep(kContext, iUnitId, *kIt);
                SetStep(2500);
            }
            bFinished = bFinished || kIt->m_kind == REMOVED_KIND;
            // Erasing is left to this line, so kIt is still valid for the ground step above when
            // the hit step has just finished the action.
            kIt = bFinished ? kSetIt->second.m_actions.erase(kIt) : std::next(kIt);
        }
        SkillActionSet& kSet = kSetIt->second;
        RvUnitStatus* pkStatus = kUnits.GetUnitStatus(iUnitId);
        const int iSlot = SlotOf(kContext, iUnitId);
        if (kUnits.GetUnitData(iUnitId) && pkStatus && pkStatus->m_state != 6) {
            // Clean-up in the frames after the stiffness: the stiff action state 5 becomes 2 if
            // more charges follow, otherwise 0. A request that waited in the slot is then replayed
            // once; m_replayDone blocks it until the next activation.
            if (!kSet.m_stiff) {
                if (pkStatus->m_state == 2)
                    pkStatus->m_state = 0;
                if (pkStatus->m_actionState == 5)
                    pkStatus->m_actionState = kSet.m_charges > 1 ? 2 : 0;
                if (!kSet.m_replayDone) {
                    if (iSlot >= 0 && m_akSlots[iSlot].m_hasPending)
                        ReplayPending(iSlot, iUnitId, true);
                    kSet.m_replayDone = 1;
                }
            } else if (kSet.m_stiffEnd <= m_uiNow) {
                // Whatever state the stun had set, the unit is free now. The action state and the
                // waiting request follow in the next frame, when the branch above finds m_stiff
                // cleared.
                pkStatus->m_state = 0;
                kSet.m_stiffEnd = 0;
                kSet.m_stiff = 0;
                Touch(kSet);
                if (iSlot >= 0) {
                    m_akSlots[iSlot].m_hold = 0;
                    m_akSlots[iSlot].m_stiffLatch = 0;
                }
            }
        } else if (kSet.m_stiff && kSet.m_stiffEnd <= m_uiNow) {
            // A unit that is down or has no data also loses its stiffness in time, but its state
            // is left alone and no request is replayed.
            kSet.m_stiffEnd = 0;
            kSet.m_stiff = 0;
            if (iSlot >= 0)
                m_akSlots[iSlot].m_hold = 0;
        }
        for (auto kLoss = kSet.m_delayedLosses.begin(); kLoss != kSet.m_delayedLosses.end();) {
            Touch(kSet);
            if (kLoss->m_tick > m_uiNow) {
                ++kLoss;
                continue;
            }
            // The loss can bring HP down to 0 but does not set state 6. The messages below go out
            // even when the unit has no status.
            if (pkStatus)
                pkStatus->m_hp = static_cast<int16_t>(std::max<int32_t>(0, pkStatus->m_hp - kLoss->m_loss));
            PostToType(new RvTaskMessage109(iUnitId, kLoss->m_afterEffect, 1, 0), RV_TASK_TYPE_UNIT_INFO_UPDATE);
            PostToType(new RvTaskMessage113(iUnitId, {RvPopupNumberEntry{1, kLoss->m_loss, 0, 0}}, 0),
                       RV_TASK_TYPE_UNIT_INFO_UPDATE);
            kLoss = kSet.m_delayedLosses.erase(kLoss);
        }
        SetStep(2200);
        // The expiry is tested last, after the losses that are due have been taken. kSet refers to
        // the erased set afterwards and must not be used again in this pass.
        kSetIt = kSet.m_expiry < m_uiNow ? m_kActions.erase(kSetIt) : std::next(kSetIt);
    }
    // The ground step runs first, so its effects are not lost when the hit step finishes the
    // action in the same frame.
    for (auto kIt = m_kLoose.begin(); bInfo && kIt != m_kLoose.end();) {
        if (kIt->m_groundPending & 1) {
            SetStep(2501);
            RunGroundStep(kContext, kIt->m_casterId, *kIt);
            SetStep(2600);
        }
        bool bRemove = false;
        if (kIt->m_kind == 5)
            bRemove = RunHitStep(kContext, kIt->m_casterId, *kIt, true);
        // A loose action also goes when its lifetime is over, with or without results.
        bRemove = bRemove || kIt->m_expiry < m_uiNow;
        kIt = bRemove ? m_kLoose.erase(kIt) : std::next(kIt);
    }
}
