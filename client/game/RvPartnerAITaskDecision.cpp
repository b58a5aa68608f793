// The partner AI's decision: the thirteen conditions, the weighted draw of an action category
// and the choice of one of the partner's skills, with the rules that accept a support action.

#include "client/game/RvPartnerAITask.h"

#include "client/data/RvGameInfoTask.h"
#include "client/data/RvWorldTables.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"

#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint8_t PARTNER_DECISION_DOWN = 6;
// This is the category stored in the skill data, a different numbering from the draw categories 0
// to 10. Support skills all carry 11 there and are told apart by m_subKind, which the draw
// categories 7 to 10 match.
constexpr uint8_t PARTNER_DECISION_SUPPORT = 11;
constexpr uint8_t PARTNER_DECISION_UNHARMFUL_KIND = 20;
// Floats per condition in an action-logic row. Within a block, offsets 1 to 11 hold the near
// weights and 14 to 24 the far ones; the remaining offsets are not read here.
constexpr int PARTNER_DECISION_BLOCK = 26;

// The action group (1-5) of an action category, whose switch must be set to draw it.
int PartnerActionGroup(int iCategory)
{
    // Categories 0-2 map to 1, 3 to 2, 4-6 to 3, 7-9 to 4 and 10 to 5. The result indexes
    // m_aucSwitches directly, so it must stay below SWITCH_COUNT; slot 0 is never reached from
    // here.
    if (iCategory <= 2)
        return 1;
    if (iCategory == 3)
        return 2;
    if (iCategory <= 6)
        return 3;
    if (iCategory <= 9)
        return 4;
    return 5;
}

// Copies the bytes instead of casting the pointer, so the row need not be aligned for floats.
// Nothing is bounds-checked: the highest number used is 13 x 26 + 10 + 14 = 362, so a row must
// hold at least 363 floats, or 1452 bytes.
float PartnerRowFloat(const unsigned char* pucRow, int iNumber)
{
    float fValue = 0.0f;
    std::memcpy(&fValue, pucRow + static_cast<size_t>(iNumber) * sizeof(float), sizeof(fValue));
    return fValue;
}

int PartnerRowNumber(int iCondition, int iCategory, bool bFar)
{
    // Conditions count from 1, so the block of condition 1 starts at float 26. Condition 12,
    // category 10 gives 312 + 10 + 1 = 323 near and 312 + 10 + 14 = 336 far.
    return iCondition * PARTNER_DECISION_BLOCK + iCategory + (bFar ? 14 : 1);
}

// A weight the int32 range holds: finite and within [-2^31, 2^31).
bool PartnerWeightInRange(float fWeight)
{
    // The upper bound is exclusive because 2^31 is exactly representable as a float but not as an
    // int32. Casting a float outside this range, or a NaN, is undefined behaviour, so every cast
    // of a weight must pass this test first.
    return std::isfinite(fWeight) && fWeight >= -2147483648.0f && fWeight < 2147483648.0f;
}

} // namespace

// The units one decision looks at.
struct RvPartnerAITask::Scene
{
    // Both pointers are borrowed for the length of one call. Status and Position dereference
    // pkUnits unchecked, so it has to be set before either is used; EvaluateConditions leaves
    // pkPlayer null because it does not need it.
    RvUnitInfo* pkUnits = nullptr;
    const RvPlayerInfo* pkPlayer = nullptr;
    NiPoint3 kPartner;
    bool bHasTarget = false;
    NiPoint3 kTarget;

    // The distance a choice for the subject is made at: from the partner to the AI's target
    // when there is one, else to the subject.
    float Distance(const NiPoint3& kSubject) const { return ((bHasTarget ? kTarget : kSubject) - kPartner).Length(); }
    // Measures to the subject itself even when there is a target, unlike Distance. The border
    // counts as within: exactly 2500 is still in reach.
    bool Within(const NiPoint3& kSubject) const { return (kSubject - kPartner).Length() <= HELP_DISTANCE; }
    // Ids of 0 or less mean no unit and give null, so callers can pass a member's partner id
    // without checking that the member has one.
    RvUnitStatus* Status(int32_t iUnitId) const { return iUnitId > 0 ? pkUnits->GetUnitStatus(iUnitId) : nullptr; }
    NiPoint3 Position(int32_t iUnitId) const { return pkUnits->GetUnitPosition(iUnitId); }
};

bool RvPartnerActionRecord::HasEffect(int32_t iEffectId) const
{
    // Unused slots hold 0, so asking for effect 0 matches a record with fewer than five effects.
    // ChooseActionOfCategory therefore rules out 0 before it asks.
    for (int32_t iEffect : m_aiEffects) {
        if (iEffect == iEffectId)
            return true;
    }
    return false;
}

RvPartnerActionRecord RvPartnerActionRecord::Describe(int32_t iSkillId, const RvSkillDataRecord& kSkill)
{
    RvPartnerActionRecord kRecord;
    kRecord.m_skillId = iSkillId;
    uint8_t ucCategory = RvRecordValue<uint8_t>(kSkill, RvSkillField::AI_CATEGORY);
    kRecord.m_skillByte = RvRecordValue<uint8_t>(kSkill, RvSkillField::AI_CATEGORY_BYTE);
    // The first value of the skill's first condition row is the target kind; a skill without
    // condition rows gets 0.
    kRecord.m_targetKind = kSkill.m_kConditions.empty() ? 0 : kSkill.m_kConditions[0].Get<uint8_t>(0);
    bool bAnyEffect = false;
    for (size_t i = 0; i < kSkill.m_kAddStatus.size(); ++i) {
        const int32_t iEffect = kSkill.m_kAddStatus[i].Get<int32_t>(0);
        // Only the first five effects are kept for matching, but bAnyEffect looks at the whole
        // list, so a skill whose only effect sits in a later row still counts as having one.
        if (i < static_cast<size_t>(EFFECT_COUNT))
            kRecord.m_aiEffects[i] = iEffect;
        bAnyEffect = bAnyEffect || iEffect != 0;
    }
    // This has to run before the sub kind is worked out. A skill moved to category 3 keeps sub
    // kind 0 and is drawn like the other skills of category 3, which need a target.
    if (ucCategory == PARTNER_DECISION_SUPPORT && (kRecord.m_targetKind == 9 || kRecord.m_targetKind == 11))
        ucCategory = 3;
    kRecord.m_category = ucCategory;
    // Target kind 8 splits three ways: with an effect it is sub kind 8, without one it is 9 when
    // the target mode is 2 and 7 otherwise. Target kind 10 gives 10. A support skill with another
    // target kind keeps 0, which no draw category matches, so it is never chosen.
    if (ucCategory == PARTNER_DECISION_SUPPORT) {
        if (kRecord.m_targetKind == 8) {
            if (bAnyEffect)
                kRecord.m_subKind = 8;
            else
                kRecord.m_subKind = RvRecordValue<uint8_t>(kSkill, RvSkillField::AI_TARGET_MODE) == 2 ? 9 : 7;
        } else if (kRecord.m_targetKind == 10) {
            kRecord.m_subKind = 10;
        }
    }
    return kRecord;
}

int32_t RvPartnerAITask::Weight(const unsigned char* pucRow, int iCondition, int iCategory, bool bFar)
{
    if (!pucRow || iCondition < 1 || iCondition > CONDITION_COUNT || iCategory < 0 ||
        iCategory >= ACTION_CATEGORY_COUNT)
        return 0;
    const float fWeight = PartnerRowFloat(pucRow, PartnerRowNumber(iCondition, iCategory, bFar));
    // Truncation means a weight of 0.7 counts as 0 and 2.9 as 2.
    return PartnerWeightInRange(fWeight) ? static_cast<int32_t>(fWeight) : 0;
}

bool RvPartnerAITask::CountsAsHarmful(const RvStatusEffectEntry& kEntry, EffectRule eRule)
{
    // An entry without its status data cannot be classified and is treated as not harmful under
    // both rules.
    if (!kEntry.m_statusData || RvRecordValue<uint8_t>(*kEntry.m_statusData, RvStatusField::FLAGS) != 0)
        return false;
    return eRule == FLAG_ZERO ||
           RvRecordValue<uint8_t>(*kEntry.m_statusData, RvStatusField::TYPE) != PARTNER_DECISION_UNHARMFUL_KIND;
}

bool RvPartnerAITask::FirstHarmful(const RvUnitStatus* pkStatus, EffectRule eRule, int32_t* piEffectId)
{
    if (!pkStatus)
        return false;
    // Returns the first match in container order, not the strongest or the newest. piEffectId is
    // written only on success and may be null when just the answer matters.
    for (const auto& kEntry : pkStatus->m_statusEffects) {
        if (CountsAsHarmful(kEntry.second, eRule)) {
            if (piEffectId)
                *piEffectId = static_cast<int32_t>(kEntry.first);
            return true;
        }
    }
    return false;
}

float RvPartnerAITask::HealthRatio(const RvUnitStatus* pkStatus)
{
    // 0 stands for no status, no health left or an unusable maximum. Callers that must tell a unit
    // without health from a weak one have to look at m_hp themselves, as LowHealth does.
    if (!pkStatus || pkStatus->m_hp < 1 || pkStatus->m_maxHp <= 0)
        return 0.0f;
    return static_cast<float>(pkStatus->m_hp) / static_cast<float>(pkStatus->m_maxHp);
}

bool RvPartnerAITask::LowHealth(const RvUnitStatus* pkStatus)
{
    // Health of at least 1 is required so that a unit with none left does not count as low. With a
    // maximum of 100, 59 is low and 60 is not, since the comparison is strict.
    return pkStatus && pkStatus->m_hp >= 1 && HealthRatio(pkStatus) < LOW_HP_RATIO;
}

bool RvPartnerAITask::EvaluateConditions()
{
    if (!RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID))
        return false;
    // Without the player info the answer is true, but the condition flags and m_ucSupport keep the
    // values of the previous evaluation.
    const RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    if (!pkPlayer)
        return true;
    RvUnitInfo* pkUnits = RvUnitInfo::Find();
    if (!pkUnits)
        return false;
    if (!pkUnits->GetUnitData(m_iPartnerId)) {
        Reset();
        return false;
    }
    // Cleared together, because the code below only ever sets these flags; a condition that no
    // longer holds would otherwise stay on.
    m_ucSupport = 0;
    std::memset(m_aucConditions, 0, sizeof(m_aucConditions));
    Scene kScene;
    kScene.pkUnits = pkUnits;
    kScene.kPartner = pkUnits->GetUnitPosition(m_iPartnerId);
    const int32_t iOwnId = pkPlayer->GetPlayerUnitId();
    const RvUnitStatus* pkOwn = pkPlayer->GetPlayerStatus();
    // Shared by conditions 1, 2 and 13. The null check comes first, so the position is only looked
    // up when the player has a status.
    const bool bOwnNear = pkOwn && kScene.Within(kScene.Position(iOwnId));
    const RvUnitStatus* pkPartner = kScene.Status(m_iPartnerId);
    const RvPlayerData* pkData = pkPlayer->GetPlayerData();

    // The first member that is down (else whose partner is), and the first that is low on
    // health (else whose partner is): the subjects of conditions 5 and 7.
    auto FirstMember = [&](auto fnTest) -> int32_t {
        // Walks the party in container order and tests each member before that member's partner.
        // Returns 0 when nobody passes; range is not considered here but tested on the returned
        // unit afterwards.
        if (!pkData)
            return 0;
        for (const auto& kMember : pkData->m_party) {
            if (fnTest(kScene.Status(kMember.second.m_unitId)))
                return kMember.second.m_unitId;
            if (fnTest(kScene.Status(kMember.second.m_partnerUnitId)))
                return kMember.second.m_partnerUnitId;
        }
        return 0;
    };
    auto IsDown = [](const RvUnitStatus* pkStatus) { return pkStatus && pkStatus->m_state == PARTNER_DECISION_DOWN; };
    const int32_t iDownMember = FirstMember(IsDown);
    const int32_t iLowMember = FirstMember([](const RvUnitStatus* pkStatus) { return LowHealth(pkStatus); });
    bool bHarmedMember = false;
    if (pkData) {
        for (const auto& kMember : pkData->m_party) {
            const int32_t iMember = kMember.second.m_unitId;
            const int32_t iMemberPartner = kMember.second.m_partnerUnitId;
            // Range is part of the search here, so a harmed member out of reach does not end it. A
            // member's partner is judged by the wider rule, under which an effect of kind 20
            // counts too.
            if ((FirstHarmful(kScene.Status(iMember), HARMFUL, nullptr) && kScene.Within(kScene.Position(iMember))) ||
                (FirstHarmful(kScene.Status(iMemberPartner), FLAG_ZERO, nullptr) &&
                 kScene.Within(kScene.Position(iMemberPartner)))) {
                bHarmedMember = true;
                break;
            }
        }
    }

    // Indexed by condition number, with slot 0 unused, while m_aucConditions starts at 0; the loop
    // below shifts by one.
    bool abHolds[CONDITION_COUNT + 1] = {};
    abHolds[1] = bOwnNear && FirstHarmful(pkOwn, HARMFUL, nullptr);
    abHolds[2] = bOwnNear && LowHealth(pkOwn);
    abHolds[5] = iDownMember > 0 && kScene.Within(kScene.Position(iDownMember));
    abHolds[6] = bHarmedMember;
    abHolds[7] = iLowMember > 0 && kScene.Within(kScene.Position(iLowMember));
    // Conditions 10 and 11 concern the partner itself, so they have no range test.
    abHolds[10] = FirstHarmful(pkPartner, HARMFUL, nullptr);
    abHolds[11] = LowHealth(pkPartner);
    // Looks only at the id. Whether that unit still exists is checked in ChooseAction, so
    // condition 12 can be set and still yield no action.
    abHolds[12] = m_iTargetId >= 1;
    abHolds[13] = bOwnNear && IsDown(pkOwn);
    // Conditions 3, 4, 8 and 9 are never set.
    static constexpr int kEnabled[] = {1, 2, 5, 6, 7, 10, 11, 12, 13};
    for (int iCondition : kEnabled) {
        if (!abHolds[iCondition])
            continue;
        m_aucConditions[iCondition - 1] = 1;
        // Condition 12 is about the enemy; the others all mean that someone needs help, which is
        // what m_ucSupport reports after an evaluation.
        if (iCondition != 12)
            m_ucSupport = 1;
    }
    return true;
}

RvPartnerActionRecord RvPartnerAITask::ChooseActionOfCategory(const std::vector<RvPartnerActionRecord>& kList,
                                                              int iCategory, int32_t iParameter) const
{
    // Categories 0 to 6 are aimed at the AI's target, so without one they yield nothing.
    // Categories 7 to 10 choose their own subject and pass.
    if (iCategory <= 6 && m_iTargetId <= 0)
        return RvPartnerActionRecord();
    std::vector<const RvPartnerActionRecord*> kFound;
    for (const RvPartnerActionRecord& kRecord : kList) {
        const uint8_t c = kRecord.m_category;
        const bool bSupport = c == PARTNER_DECISION_SUPPORT;
        bool bMatch = false;
        switch (iCategory) {
        case 0:
        case 1:
        case 2:
            bMatch = c == iCategory;
            break;
        case 3:
            // Draw category 3 covers two skill categories, which shifts the following ones by one:
            // draw category 4 takes skills of category 5, and 6 takes those of 7.
            bMatch = c == 3 || c == 4;
            break;
        case 4:
        case 5:
        case 6:
            bMatch = c == iCategory + 1;
            break;
        case 7:
        case 9:
            // Only available when no particular effect is being treated; a draw made for an effect
            // finds nothing in these two categories.
            bMatch = bSupport && kRecord.m_subKind == iCategory && iParameter == 0;
            break;
        case 8:
            // A cure needs the effect it cures.
            bMatch = bSupport && kRecord.m_subKind == 8 && iParameter != 0 && kRecord.HasEffect(iParameter);
            break;
        case 10:
            if (bSupport && kRecord.m_subKind == 10) {
                // For a given effect the skill must apply its counter effect, and an effect
                // without a known counter matches nothing. With parameter 0 any skill of this sub
                // kind will do.
                const int32_t iCounter = iParameter != 0 ? CounterEffect(iParameter) : 0;
                bMatch = iParameter == 0 || (iCounter != 0 && kRecord.HasEffect(iCounter));
            }
            break;
        default:
            break;
        }
        if (bMatch)
            kFound.push_back(&kRecord);
    }
    // Also protects the modulo below from a zero size.
    if (kFound.empty())
        return RvPartnerActionRecord();
    // Matching skills are equally weighted at this point. The record is returned by value because
    // kFound points into kList, which is rebuilt at each decision.
    return *kFound[static_cast<size_t>(rand()) % kFound.size()];
}

RvPartnerActionRecord RvPartnerAITask::ChooseWeighted(const unsigned char* pucRow, int iCondition, int32_t iParameter,
                                                      bool bFar)
{
    if (!pucRow)
        return RvPartnerActionRecord();
    int32_t aiWeights[ACTION_CATEGORY_COUNT] = {};
    // Summed wide: eleven int32 weights cannot overflow it.
    int64_t llTotal = 0;
    for (int j = 0; j < ACTION_CATEGORY_COUNT; ++j) {
        aiWeights[j] = Weight(pucRow, iCondition, j, bFar);
        // Categories whose group is switched off are left out of the total, so their share passes
        // to the others instead of becoming a chance of doing nothing.
        if (m_aucSwitches[PartnerActionGroup(j)])
            llTotal += aiWeights[j];
    }
    // The total is used as a divisor below and has to be at least 1.
    if (llTotal < 1)
        return RvPartnerActionRecord();
    for (int j = 0; j < ACTION_CATEGORY_COUNT; ++j) {
        const float fWeight = PartnerRowFloat(pucRow, PartnerRowNumber(iCondition, j, bFar));
        if (!m_aucSwitches[PartnerActionGroup(j)] || !(fWeight > 0.0f) || !PartnerWeightInRange(fWeight))
            continue;
        // Draws anew for each category against what remains, which gives each its proper share.
        // With weights 50, 30 and 20, a rand() of 73 misses the first (73 % 100 is not below 50),
        // the total drops to 50, and a next value of 12 is below 30 and takes the second: 1/2 x
        // 30/50 = 30 in 100.
        const int64_t llDraw = static_cast<int64_t>(rand()) % llTotal;
        // The drawn category is final. If the partner has no matching skill the result is empty,
        // and no other category is tried for this call.
        if (llDraw < aiWeights[j])
            return ChooseActionOfCategory(m_kCandidates, j, iParameter);
        llTotal -= aiWeights[j];
        if (llTotal < 1)
            break;
    }
    return RvPartnerActionRecord();
}

RvPartnerActionRecord RvPartnerAITask::ChooseNearCategory(const unsigned char* pucRow, int iCondition,
                                                          int32_t iParameter)
{
    return ChooseWeighted(pucRow, iCondition, iParameter, false);
}

RvPartnerActionRecord RvPartnerAITask::ChooseFarCategory(const unsigned char* pucRow, int iCondition,
                                                         int32_t iParameter)
{
    return ChooseWeighted(pucRow, iCondition, iParameter, true);
}

RvPartnerActionRecord RvPartnerAITask::ChooseBySubject(const Scene& kScene, const unsigned char* pucRow, int iCondition,
                                                       const NiPoint3& kSubject, int32_t iParameter, bool bLimit)
{
    // The distance picks the near or far half of the weights. With a target at 450 and a player in
    // need at 1800 it is 450, so the near weights apply although the player is further away.
    const float fDistance = kScene.Distance(kSubject);
    if (bLimit && fDistance > HELP_DISTANCE)
        return RvPartnerActionRecord();
    if (fDistance < NEAR_DISTANCE)
        return ChooseNearCategory(pucRow, iCondition, iParameter);
    if (fDistance > NEAR_DISTANCE)
        return ChooseFarCategory(pucRow, iCondition, iParameter);
    return RvPartnerActionRecord(); // exactly at the border: neither
}

bool RvPartnerAITask::EffectLevelRule(const RvPartnerActionRecord& kAction, const RvUnitStatus* pkSubject)
{
    // Refuses a skill when the subject already carries one of its effects at level 4 or higher;
    // level 3 still passes. A subject without a status has nothing to compare and is accepted.
    // m_ucSupport is raised only on acceptance.
    if (pkSubject) {
        for (const auto& kEntry : pkSubject->m_statusEffects) {
            if (kEntry.second.m_level > 3 && kAction.HasEffect(static_cast<int32_t>(kEntry.first)))
                return false;
        }
    }
    m_ucSupport = 1;
    return true;
}

bool RvPartnerAITask::AcceptForSubject(RvPartnerActionRecord& kAction, const RvUnitStatus* pkSubject,
                                       int32_t iSubjectId)
{
    // An action that is not support goes out as chosen and leaves the support target alone.
    if (kAction.m_category != PARTNER_DECISION_SUPPORT)
        return true;
    // Recorded before the tests below, so after a refusal the id is set while m_ucSupport is not
    // raised by this call; m_ucSupport tells whether the id is in use.
    m_iSupportTargetId = iSubjectId;
    if (kAction.m_subKind == 7) {
        // Sub kind 7 is only worth using on a subject below 60 percent health, whatever the
        // condition that led here.
        if (!LowHealth(pkSubject))
            return false;
        m_ucSupport = 1;
        return true;
    }
    if (kAction.m_subKind == 10)
        return EffectLevelRule(kAction, pkSubject);
    m_ucSupport = 1;
    return true;
}

RvPartnerActionRecord RvPartnerAITask::ChooseForCondition(const Scene& kScene, const unsigned char* pucRow,
                                                          int iCondition)
{
    const RvPartnerActionRecord kNone;
    const int32_t iOwnId = kScene.pkPlayer->GetPlayerUnitId();
    RvUnitStatus* pkOwn = kScene.pkPlayer->GetPlayerStatus();
    RvUnitStatus* pkPartner = kScene.Status(m_iPartnerId);
    const RvPlayerData* pkData = kScene.pkPlayer->GetPlayerData();

    // The first harmful effect of the subject that yields an action decides through the
    // acceptance rules; a discarded action ends the condition.
    auto ForEffects = [&](const RvUnitStatus* pkSubject, int32_t iSubjectId, const NiPoint3& kAt, EffectRule eRule,
                          bool bLimit, bool* pbYielded) -> RvPartnerActionRecord {
        *pbYielded = false;
        if (!pkSubject)
            return kNone;
        // The effect's id is passed as the parameter, so the draw looks for a skill that fits this
        // very effect. An empty result moves on to the next effect, with a fresh random draw.
        for (const auto& kEntry : pkSubject->m_statusEffects) {
            if (!CountsAsHarmful(kEntry.second, eRule))
                continue;
            RvPartnerActionRecord kAction =
                ChooseBySubject(kScene, pucRow, iCondition, kAt, static_cast<int32_t>(kEntry.first), bLimit);
            if (kAction.IsEmpty())
                continue;
            *pbYielded = true;
            // A refusal returns an empty record although pbYielded is true. Condition 6 needs that
            // difference to know whether to go on to the next unit.
            return AcceptForSubject(kAction, pkSubject, iSubjectId) ? kAction : kNone;
        }
        return kNone;
    };
    // A support action chosen for a subject: the effect-level rule for sub kind 10, else the
    // subject becomes the support target.
    auto SupportFor = [&](RvPartnerActionRecord kAction, const RvUnitStatus* pkSubject,
                          int32_t iSubjectId) -> RvPartnerActionRecord {
        if (kAction.m_category != PARTNER_DECISION_SUPPORT)
            return kAction;
        m_iSupportTargetId = iSubjectId;
        if (kAction.m_subKind == 10)
            return EffectLevelRule(kAction, pkSubject) ? kAction : kNone;
        m_ucSupport = 1;
        return kAction;
    };
    bool bYielded = false;

    switch (iCondition) {
    case 1:
        return ForEffects(pkOwn, iOwnId, kScene.Position(iOwnId), HARMFUL, true, &bYielded);
    case 2:
        if (!pkOwn)
            return kNone;
        return SupportFor(ChooseBySubject(kScene, pucRow, 2, kScene.Position(iOwnId), 0, true), pkOwn, iOwnId);
    case 5:
        if (!pkData)
            return kNone;
        for (const auto& kMember : pkData->m_party) {
            // The member comes before its partner; the partner is reached only when the member
            // itself is not down.
            for (int32_t iUnit : {kMember.second.m_unitId, kMember.second.m_partnerUnitId}) {
                const RvUnitStatus* pkStatus = kScene.Status(iUnit);
                if (!pkStatus || pkStatus->m_state != PARTNER_DECISION_DOWN)
                    continue;
                const RvPartnerActionRecord kAction =
                    ChooseBySubject(kScene, pucRow, 5, kScene.Position(iUnit), 0, true);
                // Only sub kind 9 is accepted for a unit that is down. Any other draw is dropped
                // and the search goes on with the next member.
                if (kAction.m_subKind == 9) {
                    if (kAction.m_category == PARTNER_DECISION_SUPPORT) {
                        m_iSupportTargetId = iUnit;
                        m_ucSupport = 1;
                    }
                    return kAction;
                }
                break; // a member that is down is tried alone, without its partner
            }
        }
        return kNone;
    case 6:
        if (!pkData)
            return kNone;
        for (const auto& kMember : pkData->m_party) {
            const int32_t iMember = kMember.second.m_unitId;
            const RvUnitStatus* pkMember = kScene.Status(iMember);
            if (pkMember && !pkMember->m_statusEffects.empty()) {
                // A member with effects but out of reach is skipped together with its partner.
                if (!kScene.Within(kScene.Position(iMember)))
                    continue;
                RvPartnerActionRecord kAction =
                    ForEffects(pkMember, iMember, kScene.Position(iMember), HARMFUL, true, &bYielded);
                // Stops at the first unit for which a skill was found, even if the acceptance
                // rules then refused it.
                if (bYielded)
                    return kAction;
            }
            const int32_t iMemberPartner = kMember.second.m_partnerUnitId;
            const RvUnitStatus* pkMemberPartner = kScene.Status(iMemberPartner);
            if (pkMemberPartner && kScene.Within(kScene.Position(iMemberPartner))) {
                RvPartnerActionRecord kAction = ForEffects(pkMemberPartner, iMemberPartner,
                                                           kScene.Position(iMemberPartner), FLAG_ZERO, true, &bYielded);
                if (bYielded)
                    return kAction;
            }
        }
        return kNone;
    case 7:
        if (!pkData)
            return kNone;
        for (const auto& kMember : pkData->m_party) {
            const int32_t iMember = kMember.second.m_unitId;
            const RvUnitStatus* pkMember = kScene.Status(iMember);
            if (LowHealth(pkMember)) {
                // As in condition 6, a weak member out of reach also takes its partner out of the
                // search.
                if (!kScene.Within(kScene.Position(iMember)))
                    continue;
                const RvPartnerActionRecord kAction =
                    ChooseBySubject(kScene, pucRow, 7, kScene.Position(iMember), 0, true);
                if (!kAction.IsEmpty()) {
                    if (kAction.m_category == PARTNER_DECISION_SUPPORT) {
                        m_iSupportTargetId = iMember;
                        m_ucSupport = 1;
                    }
                    return kAction;
                }
            }
            const int32_t iMemberPartner = kMember.second.m_partnerUnitId;
            const RvUnitStatus* pkMemberPartner = kScene.Status(iMemberPartner);
            if (LowHealth(pkMemberPartner)) {
                const RvPartnerActionRecord kAction =
                    ChooseBySubject(kScene, pucRow, 7, kScene.Position(iMemberPartner), 0, true);
                if (!kAction.IsEmpty())
                    return SupportFor(kAction, pkMemberPartner, iMemberPartner);
            }
        }
        return kNone;
    case 10:
        // No distance limit, because the partner is its own subject: a target further than 2500
        // away must not keep it from helping itself. Without a target the distance is 0 and the
        // near weights apply.
        return ForEffects(pkPartner, m_iPartnerId, kScene.kPartner, HARMFUL, false, &bYielded);
    case 11:
        return SupportFor(ChooseBySubject(kScene, pucRow, 11, kScene.kPartner, 0, false), pkPartner, m_iPartnerId);
    case 12: {
        if (!kScene.bHasTarget)
            return kNone;
        RvPartnerActionRecord kAction = ChooseBySubject(kScene, pucRow, 12, kScene.kTarget, 0, true);
        // Attacks go out unchanged. A support skill drawn while fighting has no subject yet, so
        // the sub kinds below decide between the player and the partner.
        if (kAction.IsEmpty() || kAction.m_category != PARTNER_DECISION_SUPPORT)
            return kAction;
        switch (kAction.m_subKind) {
        case 7: {
            if (!kScene.pkPlayer->GetPlayerUnitData()) {
                m_iSupportTargetId = m_iPartnerId;
                m_ucSupport = 1;
                return kAction;
            }
            const float fOwn = pkOwn && pkOwn->m_hp > 0 ? HealthRatio(pkOwn) : 0.0f;
            const float fPartner = HealthRatio(pkPartner);
            // Helps whichever is worse off. With the player at 0.5 and the partner at 0.4 the
            // partner is chosen; equal ratios go to the player. A ratio of 0 on either side, from
            // no health or no status, refuses the action, as does 0.6 or more on both.
            const float fWorse = fPartner >= fOwn ? fOwn : fPartner;
            if (fWorse > 0.0f && fWorse < LOW_HP_RATIO) {
                m_iSupportTargetId = fPartner >= fOwn ? iOwnId : m_iPartnerId;
                m_ucSupport = 1;
                return kAction;
            }
            m_ucSupport = 0;
            return kNone;
        }
        case 8:
            m_iSupportTargetId = rand() % 2 == 0 ? iOwnId : m_iPartnerId;
            m_ucSupport = 1;
            return kAction;
        case 9:
            m_iSupportTargetId = iOwnId;
            m_ucSupport = 1;
            return kAction;
        case 10: {
            // An even toss between player and partner. If the unit picked has no data, or the
            // level rule refuses it, the other one is not tried.
            const int32_t iUnit = rand() % 2 == 0 ? iOwnId : m_iPartnerId;
            if (!kScene.pkUnits->GetUnitData(iUnit))
                return kNone;
            m_iSupportTargetId = iUnit;
            return EffectLevelRule(kAction, kScene.Status(iUnit)) ? kAction : kNone;
        }
        default:
            m_ucSupport = 1;
            return kAction;
        }
    }
    case 13: {
        const RvPartnerActionRecord kAction = ChooseBySubject(kScene, pucRow, 13, kScene.Position(iOwnId), 0, false);
        // Anything but sub kind 9 is dropped. The draw itself is unlimited in distance because
        // EvaluateConditions already required the player to be within reach for this condition.
        if (kAction.m_subKind != 9)
            return kNone;
        if (kAction.m_category == PARTNER_DECISION_SUPPORT) {
            m_iSupportTargetId = iOwnId;
            m_ucSupport = 1;
        }
        return kAction;
    }
    default:
        return kNone;
    }
}

bool RvPartnerAITask::ChooseAction()
{
    const RvGameInfoTask* pkGameInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    if (!pkGameInfo)
        return false;
    const RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    if (!pkPlayer)
        return true;
    RvUnitInfo* pkUnits = RvUnitInfo::Find();
    if (!pkUnits)
        return false;
    RvUnitData* pkPartner = pkUnits->GetUnitData(m_iPartnerId);
    // Without the devil block there are no skills to choose from, so the task is reset just as
    // when the unit itself is gone.
    if (!pkPartner || !pkPartner->m_devilInfo) {
        Reset();
        return false;
    }
    m_kCandidates.clear();
    for (const auto& kEntry : pkPartner->m_devilInfo->m_activeSkills) {
        // The list is rebuilt for each decision, so a skill that has become unusable drops out. A
        // skill id without a SkillData row is left out too.
        if (!kEntry.second.m_usable)
            continue;
        if (const RvSkillDataRecord* pkSkill = pkGameInfo->GetSkillData(kEntry.second.m_skillId))
            m_kCandidates.push_back(RvPartnerActionRecord::Describe(kEntry.second.m_skillId, *pkSkill));
    }
    // May be null. The weighted draws then all come back empty, and only the direct draws of
    // category 0 below can produce an action.
    const unsigned char* pucRow = FindActionLogicRow(m_ucAIType);
    RvPartnerActionRecord kChosen;
    m_iSupportTargetId = 0;
    // EvaluateConditions used this flag for "someone needs help"; from here on it says that the
    // chosen action is a support action, so it has to start at 0.
    m_ucSupport = 0;
    // The player's engagement bypasses the weights and picks a category 0 skill directly, provided
    // switch 1 is on and there is a target. The flag is used up even when no skill was found,
    // whereas m_ucAttackRequest is left as it is.
    if (m_ucPlayerEngaged) {
        if (m_aucSwitches[1])
            kChosen = ChooseActionOfCategory(m_kCandidates, 0, 0);
        m_ucPlayerEngaged = 0;
    } else if (m_ucAttackRequest && m_aucSwitches[1]) {
        kChosen = ChooseActionOfCategory(m_kCandidates, 0, 0);
    }
    Scene kScene;
    kScene.pkUnits = pkUnits;
    kScene.pkPlayer = pkPlayer;
    kScene.kPartner = pkUnits->GetUnitPosition(m_iPartnerId);
    // The id may outlive the unit, so the position is only read once the unit's data is found.
    kScene.bHasTarget = m_iTargetId > 0 && pkUnits->GetUnitData(m_iTargetId) != nullptr;
    if (kScene.bHasTarget)
        kScene.kTarget = pkUnits->GetUnitPosition(m_iTargetId);
    // The condition number is the priority: the first condition that yields an action ends the
    // search, so help for the player (1, 2) comes before the enemy (12). A direct choice made
    // above skips the loop altogether.
    for (int iCondition = 1; iCondition <= CONDITION_COUNT && kChosen.IsEmpty(); ++iCondition) {
        if (m_aucConditions[iCondition - 1])
            kChosen = ChooseForCondition(kScene, pucRow, iCondition);
    }
    // Stored even when empty, so an action from an earlier decision never remains.
    m_kChosen = kChosen;
    return true;
}
