// Skills and experts of the player information update task: the skill table, the cost
// modifiers and the expert table from the server, and on every pass which skills of the
// player and of the partner can be used now.

#include "client/game/RvPlayerInfoUpdateTask.h"

#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvPlainRecord.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvExpertNames.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvUnitRecordFields.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvNoticeMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"

#include <cmath>
#include <string>

namespace {

// Byte limit for the expert name in the notices of SetExpertPoints.
constexpr size_t EXPERT_NAME_BYTES = 63;

// The expert class record's composite part: a flag, a count and up to three components
// {int32 class id, int32 minimum rank, float weight} after the rank blocks.
namespace RvExpertClassField {
constexpr size_t COMPOSITE = 4;       // uint8, 1 = ranked by its components
constexpr size_t COMPONENT_COUNT = 5; // uint8
constexpr size_t COMPONENTS = 2260;
constexpr size_t COMPONENT_SIZE = 12;
constexpr int MAX_COMPONENTS = 3;
// The last component ends at byte 2296, that is 2260 plus 3 times 12. The reads in
// MeetsExpertRequirement rely on this check together with the clamp of the component count.
static_assert(COMPONENTS + MAX_COMPONENTS * COMPONENT_SIZE <= sizeof(RvExpertClassDataRecord));
} // namespace RvExpertClassField

// Adds up the stacks of one item. Entries with a negative object id do not count: stacks of 5 and
// 7 plus one of 3 with object id -1 give 12. The result is 0 when the item is not there.
int32_t InventoryItemTotal(const RvUnitStatus& kInventory, uint32_t uiItemId)
{
    int32_t iTotal = 0;
    for (const auto& kPair : kInventory.m_items)
        if (kPair.second.m_itemId == uiItemId && kPair.second.m_objectId >= 0)
            iTotal += kPair.second.m_count;
    return iTotal;
}

// Sets the expert's points; the notice when they fell below a rank or sub-rank step.
void SetExpertPoints(RvExpertRecord& kExpert, int32_t iPoints)
{
    // The old ranks and the direction of the change must be read before the points are stored,
    // because UpdateExpertRanks then works on the same record.
    const int32_t iOldRank = kExpert.m_rank;
    const int32_t iOldSubRank = kExpert.m_subRank;
    const bool bFell = iPoints < kExpert.m_points;
    kExpert.m_points = iPoints;
    RvCoomon::UpdateExpertRanks(kExpert);
    // A rise or an unchanged value updates the ranks without a notice.
    if (!bFell)
        return;
    std::string kName;
    GetExpertName(kName, kExpert.m_classId);
    RvCoomon::CutUtf8ToBytes(kName, EXPERT_NAME_BYTES);
    // A lost rank hides the sub-rank notice. Going from rank 5, sub-rank 3 to rank 4, sub-rank 9
    // reports 922 with 4; going from 5, 3 to 5, 2 reports 921 with 2.
    if (kExpert.m_rank < iOldRank)
        RvCoomon::OutputSystemMessage(922, kName.c_str(), nullptr, kExpert.m_rank);
    else if (kExpert.m_subRank < iOldSubRank)
        RvCoomon::OutputSystemMessage(921, kName.c_str(), nullptr, kExpert.m_subRank);
}

// Builds the entry for a skill the player did not have before. It applies the modifiers kept in
// the player data, so a skill learned after OnSkillCostModifiers ran gets its cost factors too.
RvSkillEntry MakeSkillEntry(int32_t iSkillId, const RvPlayerData& kData)
{
    RvSkillEntry kEntry;
    kEntry.m_skillId = iSkillId;
    if (RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID)) {
        kEntry.m_skillData = pkInfo->GetSkillData(iSkillId);
        kEntry.m_clientSkillData = pkInfo->GetCSkillData(iSkillId);
        kEntry.m_expertRequirement = pkInfo->GetExpertClassDataByKey2(iSkillId);
    }
    // Both factors start neutral, before the modifiers are applied.
    kEntry.m_hpCostFactor = 1.0f;
    kEntry.m_mpCostFactor = 1.0f;
    RvCoomon::UpdateSkillCostFactors(kEntry, kData.m_skillCostModifiers);
    return kEntry;
}

// Whether the player's expert points reach what the skill asks.
bool MeetsExpertRequirement(const RvSkillEntry& kEntry, const RvPlayerData& kData)
{
    // A skill without a requirement row, or whose expert class is not found, counts as not met.
    // EvaluateSkill therefore skips this test for skills that are not bound to an expert.
    const RvExpertClassDataTable::SkillEntry* pkNeed = kEntry.m_expertRequirement;
    RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    const RvExpertClassDataRecord* pkClass =
        pkNeed && pkInfo ? pkInfo->GetExpertClassData(pkNeed->iExpertClassId) : nullptr;
    if (!pkClass)
        return false;
    if (pkClass->Get<uint8_t>(RvExpertClassField::COMPOSITE) != 0) {
        int64_t llSum = 0;
        // The count comes from the data record, so it is limited to the three components whose
        // place in the record is asserted above.
        const int iCount = std::min<int>(pkClass->Get<uint8_t>(RvExpertClassField::COMPONENT_COUNT),
                                         RvExpertClassField::MAX_COMPONENTS);
        for (int i = 0; i < iCount; ++i) {
            const size_t stAt = RvExpertClassField::COMPONENTS + RvExpertClassField::COMPONENT_SIZE * i;
            auto kExpert = kData.m_experts.find(pkClass->Get<int32_t>(stAt));
            if (kExpert == kData.m_experts.end())
                continue;
            // The minimum is compared in steps of 10000 points, which is the size of a sub-rank in
            // the sum below: 34567 points count as 3. One held component below its minimum fails
            // the whole requirement, however high the others are.
            if (kExpert->second.m_points / 10000 < pkClass->Get<int32_t>(stAt + 4))
                return false;
            // Each weighted part is truncated before it is added. The sum has 64 bits, so several
            // large parts do not overflow it.
            llSum += static_cast<int64_t>(std::trunc(kExpert->second.m_points * pkClass->Get<float>(stAt + 8)));
        }
        // A rank is 100000 points and a sub-rank 10000. A sum of 345678 gives rank 3, sub-rank 4:
        // it meets 3/4 and 2/9 but not 3/5 or 4/0, since the sub-rank matters only when the ranks
        // are equal.
        const int64_t llRank = llSum / 100000;
        const int64_t llSubRank = (llSum / 10000) % 10;
        return !(llRank < pkNeed->iRank || (llRank == pkNeed->iRank && llSubRank < pkNeed->iSlot));
    }
    // A plain class needs the expert itself. The ranks compared here are the ones stored in the
    // record, so code that changes the points must also refresh them, as SetExpertPoints does.
    auto kExpert = kData.m_experts.find(pkNeed->iExpertClassId);
    if (kExpert == kData.m_experts.end())
        return false;
    const RvExpertRecord& kHave = kExpert->second;
    return !(kHave.m_rank < pkNeed->iRank || (kHave.m_rank == pkNeed->iRank && kHave.m_subRank < pkNeed->iSlot));
}

// One HP or MP cost after the percent, the repeat count and the cost factor.
int32_t CostValue(const RvCostTblItem& kCost, int32_t iMaximum, int32_t iRepeat, float fFactor)
{
    // The order of rounding matters. A value of 15 percent with a maximum of 333 gives 49.95, cut
    // to 49; repeated twice it is 98; a factor of 0.8 makes 78.4, rounded to 78. Without the
    // percent flag the value itself is the cost of one repeat.
    const uint16_t usValue = kCost.Get<uint16_t>(RvTextField::COST_VALUE);
    int32_t iCost = kCost.Get<uint8_t>(RvTextField::COST_PERCENT) != 0
                        ? static_cast<int32_t>(std::trunc(usValue * static_cast<double>(iMaximum) * 0.01))
                        : usValue;
    iCost *= iRepeat;
    return static_cast<int32_t>(std::round(static_cast<int16_t>(iCost) * fFactor));
}

// The inputs that stay the same for all skills of one pass. EvaluatePlayerSkills and
// EvaluatePartnerSkills each fill one on the stack and hand it to EvaluateSkill. The pointers are
// borrowed and used only during that pass.
struct SkillRun
{
    bool m_bPlayer = false;
    const RvUnitStatus* m_pkStatus = nullptr;
    // The player's status in both passes, so item costs of the partner's skills are paid from the
    // player's items.
    const RvUnitStatus* m_pkInventory = nullptr;
    // Not set in the partner pass, where the weapon rules do not apply.
    const RvUnitAppearance* m_pkLooks = nullptr;
    // May be null in the partner pass, which does not test it. Use it only where m_bPlayer is
    // true.
    RvPlayerData* m_pkData = nullptr;
    // Count of the equipped ammunition. It stays 0 in the partner pass, so an ammunition cost
    // above 0 fails there.
    int32_t m_iAmmunition = 0;
    bool m_bCheckExperts = true;
    float m_fServerTime = 0.0f;
    // When the unit's current action ends: its start on the game clock plus its cast time.
    float m_fActionEnd = 0.0f;
};

// The start is converted to server time so that it can be compared with m_fServerTime. A start at
// 120.5 with a cast time of 2.0 ends at 122.5. Without a game system the start counts as 0.
float ActionEnd(const RvUnitStatus& kStatus)
{
    const RvGameSystem* pkSystem = RvGameSystem::Find();
    const float fStart = pkSystem ? pkSystem->ToServerTime(static_cast<uint32_t>(kStatus.m_skillStartTime)) : 0.0f;
    return fStart + kStatus.m_skillCastTime;
}

// The usability rules in their order; the first that fails makes the skill unusable.
uint8_t EvaluateSkill(RvSkillEntry& kEntry, const SkillRun& kRun)
{
    // Returns 1 for usable and 0 for not. It also writes to the entry and, for the player, to the
    // special skill ids, so moving a rule changes which of these writes still happen.
    const RvUnitStatus& kStatus = *kRun.m_pkStatus;
    // The skill data is dereferenced right below, so this test has to stay first.
    if (kStatus.m_state == 6 || !kEntry.m_skillData)
        return 0;
    const RvSkillDataRecord& kSkill = *kEntry.m_skillData;
    const uint8_t ucKind = RvRecordValue<uint8_t>(kSkill, RvSkillField::KIND);
    // Effect 801 blocks everything except the player's own skill of kind 206.
    if (kStatus.m_statusEffects.count(801) && (!kRun.m_bPlayer || ucKind != 206))
        return 0;
    // The id is noted before the remaining rules run, so the player data names the special skill
    // even when it cannot be used at the moment. Effects 802 and 803 block kinds 207 and 209
    // respectively.
    if (kRun.m_bPlayer) {
        if (ucKind == 206)
            kRun.m_pkData->m_specialSkill206 = kEntry.m_skillId;
        if (ucKind == 207) {
            kRun.m_pkData->m_specialSkill207 = kEntry.m_skillId;
            if (kStatus.m_statusEffects.count(802))
                return 0;
        }
        if (ucKind == 209) {
            kRun.m_pkData->m_specialSkill209 = kEntry.m_skillId;
            if (kStatus.m_statusEffects.count(803))
                return 0;
        }
    }
    if (RvRecordValue<uint8_t>(kSkill, RvSkillField::PASSIVE) == 0)
        return 0;
    const uint8_t ucClass = RvRecordValue<uint8_t>(kSkill, RvSkillField::CLASS);
    if (kRun.m_bPlayer) {
        // Only the low byte is the sub type: 0x0201 reads as 1. Without an appearance it reads as
        // 0.
        const uint8_t ucSubType = kRun.m_pkLooks ? static_cast<uint8_t>(kRun.m_pkLooks->m_weaponSubType & 0xFF) : 0;
        // 0 accepts any weapon, 1 needs sub type 0, and 2 needs sub type 1 with ammunition left.
        // Other values make the skill unusable.
        switch (RvRecordValue<uint8_t>(kSkill, RvSkillField::WEAPON)) {
        case 0:
            break;
        case 1:
            if (ucSubType != 0)
                return 0;
            break;
        case 2:
            if (ucSubType != 1 || kRun.m_iAmmunition <= 0)
                return 0;
            break;
        default:
            return 0;
        }
        // Skills of class 2 and 3 have no expert check, and neither does the partner.
        // m_bCheckExperts turns it off for the rest.
        if (kRun.m_bCheckExperts && ucClass != 2 && ucClass != 3 && !MeetsExpertRequirement(kEntry, *kRun.m_pkData))
            return 0;
    }
    const uint8_t ucAlignment = RvRecordValue<uint8_t>(kSkill, RvSkillField::ALIGNMENT_FLAGS);
    if (ucAlignment != 0) {
        // Picks one bit from the alignment: 4 at -5000 or below, 1 at 5000 or above, 2 in between.
        // With flags 3, an alignment of 4999 needs bit 2 and passes, while -5000 needs bit 4 and
        // fails. Flags of 0 mean no limit.
        const uint8_t ucNeeded = kStatus.m_alignment <= -5000 ? 4 : kStatus.m_alignment >= 5000 ? 1 : 2;
        if (!(ucAlignment & ucNeeded))
            return 0;
    }
    // A cooldown that ends exactly now no longer blocks.
    if (kEntry.m_cooldownEnd > kRun.m_fServerTime)
        return 0;
    const bool bThisSkill = static_cast<uint32_t>(kStatus.m_skillId) == kEntry.m_skillId;
    // The skill cannot be used again while its own action in state 1 is running. Other skills are
    // not held back by this rule.
    if (kStatus.m_actionState == 1 && bThisSkill && kRun.m_fActionEnd > kRun.m_fServerTime)
        return 0;
    // The first counter blocks every class, the second only class 1 and the third only class 0.
    if (kStatus.m_effectCountBit1 > 0 || (kStatus.m_effectCountBit4 > 0 && ucClass == 1) ||
        (kStatus.m_effectCountBit8 > 0 && ucClass == 0))
        return 0;
    // Set only once the other rules have passed. A return further up leaves the value of an
    // earlier pass, so the flag says something new only for a skill that reached its costs.
    kEntry.m_costAffordable = 1;
    const bool bPerforming = bThisSkill && kStatus.m_actionState != 0 && kStatus.m_actionState != 1;
    // Before the start, the cost of all repeats must be there; while the skill is being performed,
    // one repeat is enough. With 20 MP, 3 repeats and a factor of 1.0, the player needs 60 MP to
    // begin but 20 to go on.
    const int32_t iRepeat = bPerforming ? 1 : RvRecordValue<uint8_t>(kSkill, RvSkillField::REPEAT_COUNT);
    for (const RvCostTblItem& kCost : kSkill.m_kCosts) {
        bool bFails = false;
        switch (kCost.Get<uint8_t>(RvTextField::COST_TYPE)) {
        case 0:
            // HP must stay above the cost, so 100 HP cannot pay 100. MP may be used up completely,
            // so 100 MP can.
            bFails = !(kStatus.m_hp > CostValue(kCost, kStatus.m_maxHp, iRepeat, kEntry.m_hpCostFactor));
            break;
        case 1:
            bFails = kStatus.m_mp < CostValue(kCost, kStatus.m_maxMp, iRepeat, kEntry.m_mpCostFactor);
            break;
        case 2:
            // Item and ammunition costs use the plain value, without repeat count or cost factor.
            // With no inventory the item cost fails.
            bFails = !kRun.m_pkInventory ||
                     InventoryItemTotal(*kRun.m_pkInventory, kCost.Get<uint32_t>(RvTextField::COST_ITEM)) <
                         kCost.Get<uint16_t>(RvTextField::COST_VALUE);
            break;
        case 3:
            bFails = kRun.m_iAmmunition < kCost.Get<uint16_t>(RvTextField::COST_VALUE);
            break;
        // An unknown cost type asks for nothing and does not block the skill.
        default:
            break;
        }
        if (bFails) {
            kEntry.m_costAffordable = 0;
            return 0;
        }
    }
    return 1;
}

} // namespace

// Applies new point totals to experts the player already has. Ids that are not in the table are
// skipped and no entry is made. Points of other units are ignored.
bool RvPlayerInfoUpdateTask::OnExpertPoints(const RvTaskMessage& kMessage)
{
    const auto* pkPoints = dynamic_cast<const RvTaskMessage425*>(&kMessage);
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    if (!pkPoints || !pkData || pkPoints->m_value != pkPlayerInfo->GetPlayerUnitId())
        return true;
    for (const auto& kPair : pkPoints->m_values) {
        auto kExpert = pkData->m_experts.find(kPair.first);
        if (kExpert != pkData->m_experts.end())
            SetExpertPoints(kExpert->second, kPair.second);
    }
    return true;
}

// Sets the flag of one expert of the player, stored as exactly 0 or 1.
bool RvPlayerInfoUpdateTask::OnExpertFlag(const RvTaskMessage& kMessage)
{
    const auto* pkFlag = dynamic_cast<const RvTaskMessage427*>(&kMessage);
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    if (!pkFlag || !pkData || pkFlag->Get<0>() != pkPlayerInfo->GetPlayerUnitId())
        return true;
    auto kExpert = pkData->m_experts.find(pkFlag->Get<1>());
    if (kExpert != pkData->m_experts.end())
        kExpert->second.m_flag = pkFlag->Get<2>() ? 1 : 0;
    return true;
}

// Adds one skill to the player's table. An entry already there is replaced by a fresh one, which
// loses its cooldown end. A skill id of -1 is ignored.
bool RvPlayerInfoUpdateTask::OnSkillLearned(const RvTaskMessage& kMessage)
{
    const auto* pkLearned = dynamic_cast<const RvTaskMessage428*>(&kMessage);
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    if (!pkLearned || !pkData || pkLearned->Get<0>() != pkPlayerInfo->GetPlayerUnitId())
        return true;
    const int32_t iSkillId = static_cast<int32_t>(pkLearned->Get<1>());
    if (iSkillId != -1)
        pkData->m_skills[iSkillId] = MakeSkillEntry(iSkillId, *pkData);
    return true;
}

// The single form of OnExpertPoints. It requires the first byte to be 1 and takes the expert's
// class id from the second.
bool RvPlayerInfoUpdateTask::OnExpertPointsOne(const RvTaskMessage& kMessage)
{
    const auto* pkPoints = dynamic_cast<const RvTaskMessage430*>(&kMessage);
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    if (!pkPoints || !pkData || pkPoints->GetValue1() != pkPlayerInfo->GetPlayerUnitId() || pkPoints->GetByte1() != 1)
        return true;
    auto kExpert = pkData->m_experts.find(pkPoints->GetByte2());
    if (kExpert != pkData->m_experts.end())
        SetExpertPoints(kExpert->second, pkPoints->GetValue2());
    return true;
}

// Makes the skill table match the list: skills missing from it drop out, new ones are built, and
// known ones carry over.
bool RvPlayerInfoUpdateTask::OnSkillList(const RvTaskMessage& kMessage)
{
    const auto* pkList = dynamic_cast<const RvTaskMessage431*>(&kMessage);
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    RvPlayerData* pkData = pkPlayerInfo ? pkPlayerInfo->GetPlayerData() : nullptr;
    if (!pkList || !pkData || pkList->m_valueA != pkPlayerInfo->GetPlayerUnitId())
        return true;
    RvSkillIdMap kSkills;
    for (uint32_t uiId : pkList->m_ids) {
        const int32_t iSkillId = static_cast<int32_t>(uiId);
        if (iSkillId == -1)
            continue;
        auto kOld = pkData->m_skills.find(iSkillId);
        if (kOld == pkData->m_skills.end()) {
            kSkills[iSkillId] = MakeSkillEntry(iSkillId, *pkData);
            continue;
        }
        // Copied rather than rebuilt, so that the cooldown end and cost factors survive the new
        // list. Only the slot and the learning progress start over.
        RvSkillEntry kEntry = kOld->second;
        kEntry.m_slotIndex = 0;
        kEntry.m_learningProgress = 0;
        kSkills[iSkillId] = kEntry;
    }
    // The old table is destroyed when the method returns, so pointers to its entries must not be
    // kept across this message.
    pkData->m_skills.swap(kSkills);
    return true;
}

// Replaces the modifiers of the player or the partner, depending on the unit id, and recalculates
// that unit's skill table. Other units are ignored, and an empty list removes the earlier
// modifiers.
bool RvPlayerInfoUpdateTask::OnSkillCostModifiers(const RvTaskMessage& kMessage)
{
    const auto* pkList = dynamic_cast<const RvTaskMessage432*>(&kMessage);
    RvPlayerInfo* pkPlayerInfo = FindPlayerInfoTask();
    if (!pkList || !pkPlayerInfo)
        return true;
    std::list<RvSkillCostModifier> kModifiers;
    for (const RvSkillListEntry432& kEntry : pkList->m_entries)
        kModifiers.push_back(
            {kEntry.m_value1, static_cast<int32_t>(kEntry.m_value2), kEntry.m_value3, kEntry.m_value4});
    if (pkList->m_valueA == pkPlayerInfo->GetPlayerUnitId()) {
        if (RvPlayerData* pkData = pkPlayerInfo->GetPlayerData()) {
            // Stored as well as applied, because MakeSkillEntry needs the list for skills that
            // come later.
            pkData->m_skillCostModifiers = kModifiers;
            RvCoomon::UpdateSkillTableCostFactors(pkData->m_skills, kModifiers);
        }
    } else if (pkList->m_valueA == pkPlayerInfo->GetPartnerUnitId()) {
        if (RvUnitDevilInfo* pkDevil = pkPlayerInfo->GetPartnerDevilBlock()) {
            pkDevil->m_costModifiers = kModifiers;
            RvCoomon::UpdateSkillTableCostFactors(pkDevil->m_activeSkills, kModifiers);
        }
    }
    return true;
}

// Recalculates m_usable for each of the player's skills. The run must be complete before the loop,
// since EvaluateSkill looks up none of these inputs itself.
void RvPlayerInfoUpdateTask::EvaluatePlayerSkills(RvPlayerInfo& kPlayerInfo)
{
    SkillRun kRun;
    kRun.m_bPlayer = true;
    kRun.m_pkStatus = kPlayerInfo.GetPlayerStatus();
    kRun.m_pkData = kPlayerInfo.GetPlayerData();
    if (kPlayerInfo.GetPlayerUnitId() < 1 || !kRun.m_pkStatus || !kRun.m_pkData)
        return;
    kRun.m_pkInventory = kRun.m_pkStatus;
    kRun.m_pkLooks = kPlayerInfo.GetPlayerAppearance();
    kRun.m_bCheckExperts = m_ucExpertRequirement != 0;
    kRun.m_fServerTime = GetServerSeconds();
    kRun.m_fActionEnd = ActionEnd(*kRun.m_pkStatus);
    // Cleared on each pass and set again by EvaluateSkill when a skill of kind 206 is found, so
    // the id does not outlive the skill.
    kRun.m_pkData->m_specialSkill206 = -1;
    if (kRun.m_pkLooks) {
        // The slot gives only an object id; the count is on the item with that id. An empty slot
        // or a missing item leaves the ammunition at 0.
        auto kAmmo = kRun.m_pkLooks->m_equipmentObjects.find(AMMUNITION_SLOT);
        if (kAmmo != kRun.m_pkLooks->m_equipmentObjects.end())
            for (const auto& kPair : kRun.m_pkStatus->m_items)
                if (kPair.second.m_objectId == kAmmo->second) {
                    kRun.m_iAmmunition = kPair.second.m_count;
                    break;
                }
    }
    for (auto& kPair : kRun.m_pkData->m_skills)
        kPair.second.m_usable = EvaluateSkill(kPair.second, kRun);
}

// Does the same for the partner's active skills, checked against the partner's own HP, MP,
// alignment and effects. The weapon and expert rules are left out because m_bPlayer stays false.
void RvPlayerInfoUpdateTask::EvaluatePartnerSkills(RvPlayerInfo& kPlayerInfo)
{
    SkillRun kRun;
    kRun.m_pkStatus = kPlayerInfo.GetPartnerStatusBlock();
    kRun.m_pkInventory = kPlayerInfo.GetPlayerStatus();
    kRun.m_pkData = kPlayerInfo.GetPlayerData();
    RvUnitDevilInfo* pkDevil = kPlayerInfo.GetPartnerDevilBlock();
    // The player's status is not required here. Without it, only skills with an item cost become
    // unusable.
    if (kPlayerInfo.GetPartnerUnitId() < 1 || !kRun.m_pkStatus || !pkDevil)
        return;
    kRun.m_fServerTime = GetServerSeconds();
    kRun.m_fActionEnd = ActionEnd(*kRun.m_pkStatus);
    for (auto& kPair : pkDevil->m_activeSkills)
        kPair.second.m_usable = EvaluateSkill(kPair.second, kRun);
}
