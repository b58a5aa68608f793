/*
 * Builds a client-side devil unit from its DevilData record and flattens such a unit into the
 * fixed-size record the preview window reads. BuildPreviewUnit copies the plain fields, gathers
 * the skills and only then calculates the stats, because the calculation takes skills from that
 * step. BuildPreviewRecord reads the finished unit for everything but the base skills, which come
 * straight from the DevilData record. Both reach the skill tables through the GameInfo task.
 */
#include "client/tasks/FusionPreview.h"

#include "client/app/RvTaskTypes.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCSkillDataFields.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvLevelTables.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/game/RvStatCalc.h"
#include "client/game/RvUnitRecordFields.h"
#include "engine/system/NiLog.h"

#include <cstdio>
#include <string>

namespace fusion_preview {

constexpr int PREVIEW_LOG_CHANNEL = 11;

// Cuts the text to stSize - 1 bytes and ends it with a zero. Passing it through "%s" keeps a
// percent sign in the text from being read as a format.
void CopyText(char* pcOut, size_t stSize, const std::string& kText)
{
    std::snprintf(pcOut, stSize, "%s", kText.c_str());
}

int32_t SkillIcon(const RvGameInfoTask& kInfo, int32_t iSkillId)
{
    const RvCSkillDataRecord* pkClient = kInfo.GetCSkillData(iSkillId);
    return pkClient ? pkClient->Get<uint16_t>(RvCSkillField::ICON) : 0;
}

} // namespace fusion_preview

// Both bounds belong to the middle class: -4999 and 4999 give 1, while -5000 gives 0.
int32_t FusionAlignmentClass(int32_t iAlignment)
{
    return iAlignment < -4999 ? 0 : iAlignment <= 4999 ? 1 : 2;
}

// Null also comes back when the unit lacks a block or the base stats cannot be loaded, so callers
// must test the result. piSkillIds, when given, must point to SKILL_COUNT ids, as the loop reads
// that many.
RvUnitDataPtr BuildPreviewUnit(const RvDevilDataRecord& kSource, int iLevel, const int32_t* piSkillIds,
                               uint16_t usLoyalty, const std::map<int32_t, int16_t>* pkInheritRates)
{
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    if (!pkInfo || !pkInfo->GetDevilTable()) {
        NiLogMessage(fusion_preview::PREVIEW_LOG_CHANNEL, "BuildPreviewUnit: no DevilData table\n");
        return RvUnitDataPtr();
    }
    RvUnitDataPtr spUnit = new RvUnitData(RV_MASK_DEVIL_LIST);
    // The status, devil and partner blocks are dereferenced below without another test.
    if (!spUnit->HasAllBlocks())
        return RvUnitDataPtr();
    const int32_t iDevilId = kSource.Get<int32_t>(0);
    // This one level feeds the shown level, the summon cost and the stats, so an override changes
    // all three together.
    const int iOwnLevel = iLevel == -1 ? kSource.Get<uint8_t>(RvDevilField::LEVEL) : iLevel;

    RvUnitStatus& kStatus = *spUnit->m_status;
    fusion_preview::CopyText(kStatus.m_name, sizeof(kStatus.m_name),
                             std::string(RvFieldText(kSource, RvDevilField::NAME, RvDevilField::NAME_SIZE)));
    kStatus.m_bodyRadius = kSource.Get<uint32_t>(RvDevilField::SIZE) * 10u;
    kStatus.m_devilByteA = kSource.Get<uint8_t>(RvDevilField::BYTE_A);
    kStatus.m_devilByteB = kSource.Get<uint8_t>(RvDevilField::BYTE_B);
    kStatus.m_alignment = kSource.Get<int16_t>(RvDevilField::ALIGNMENT);
    kStatus.m_alignment2 = kSource.Get<int16_t>(RvDevilField::ALIGNMENT2);
    kStatus.m_state = 0;
    kStatus.m_gender = 1;
    kStatus.m_level = static_cast<int8_t>(iOwnLevel);
    kStatus.m_kind = kSource.Get<uint8_t>(RvDevilField::KIND);

    RvUnitDevilInfo& kDevil = *spUnit->m_devilInfo;
    kDevil.m_devilId = iDevilId;
    kDevil.m_modelId = kSource.Get<int32_t>(RvDevilField::MODEL_ID);
    kDevil.m_family = kSource.Get<uint8_t>(RvDevilField::FAMILY);
    kDevil.m_race = kSource.Get<uint8_t>(RvDevilField::RACE);
    kDevil.m_inheritRow = kSource.Get<uint8_t>(RvDevilField::INHERIT_ROW);
    if (usLoyalty != 0xFFFF)
        kDevil.m_bond = usLoyalty;

    const RvPlayerInfoAccess* pkPlayer = FindPlayerInfoAccess();
    const RvUnitStatus* pkOwn = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    const uint8_t ucFactor = kSource.Get<uint8_t>(RvDevilField::SUMMON_FACTOR);
    // The formula takes the player's alignment and the devil's, so kStatus.m_alignment must be
    // filled before this. Without a player status the cost comes from level and factor alone.
    spUnit->m_partnerInfo->m_summonCost = pkOwn ? static_cast<int32_t>(RvCoomon::CalcFormulaPow006(
                                                      iOwnLevel, ucFactor, pkOwn->m_alignment, kStatus.m_alignment))
                                                : static_cast<int32_t>(MultiplyToFloat(iOwnLevel, ucFactor));

    RvStatSkillMap kStatSkills;
    for (int i = 0; i < RvDevilField::SKILL_COUNT; ++i) {
        const int32_t iSkill = piSkillIds ? piSkillIds[i] : kSource.Get<int32_t>(RvDevilField::SKILLS + 4 * i);
        const RvSkillDataRecord* pkSkill = pkInfo->GetSkillData(iSkill);
        const RvCSkillDataRecord* pkClient = pkInfo->GetCSkillData(iSkill);
        const RvExpertClassDataTable::SkillEntry* pkExpert = pkInfo->GetExpertClassDataByKey2(iSkill);
        // An id missing from any of the three tables is dropped, since the entry below is filled
        // from all of them.
        if (!pkSkill || !pkClient || !pkExpert)
            continue;
        RvSkillEntry& kEntry = kDevil.m_activeSkills[static_cast<uint32_t>(iSkill)];
        kEntry.m_skillId = iSkill;
        kEntry.m_skillData = pkSkill;
        kEntry.m_clientSkillData = pkClient;
        kEntry.m_expertRequirement = pkExpert;
        // Taken before the push, so it is the skill's own position in m_skillList, and dropped ids
        // leave no gap. If the second of three ids is unknown, the third gets index 1.
        kEntry.m_slotIndex = static_cast<int32_t>(kDevil.m_skillList.size());
        kDevil.m_skillList.push_back(iSkill);
        if (RvRecordValue<uint8_t>(*pkSkill, RvSkillField::PASSIVE) != 0)
            kDevil.m_skillSlots[kEntry.m_slotIndex] = iSkill;
        else
            kStatSkills[iSkill] = pkSkill;
    }
    // With null rates the unit keeps the map it was constructed with.
    if (pkInheritRates)
        kDevil.m_inheritable = *pkInheritRates;

    RvStatParam akParams[RV_STAT_PARAM_COUNT];
    RvStatCalc kCalc;
    if (!kCalc.LoadDevilBaseStats(akParams, iDevilId, iOwnLevel, pkInfo->GetDevilTable(),
                                  pkInfo->GetDevilLVUpRateTable()))
        return RvUnitDataPtr();
    // Runs on the array just loaded with base values, so it must follow the load. The effect list
    // is empty: the preview counts skills but no status effects.
    RvCalcCharacterStats(akParams, kStatSkills, RvStatEffectList(), static_cast<uint32_t>(iOwnLevel));
    for (int i = 0; i < RV_STAT_PARAM_COUNT; ++i) {
        // The final value is kept as base plus difference: base 40 and final 55 store 40 and 15,
        // which BuildPreviewRecord adds back to 55.
        kStatus.m_params[i].m_value = static_cast<int16_t>(akParams[i].m_base);
        kStatus.m_params[i].m_secondValue = static_cast<int16_t>(akParams[i].m_final - akParams[i].m_base);
    }
    // Parameters 6 and 7 hold the HP and MP; the unit starts with both full.
    kStatus.m_maxHp = kStatus.m_hp = static_cast<int16_t>(akParams[6].m_final);
    kStatus.m_maxMp = kStatus.m_mp = static_cast<int16_t>(akParams[7].m_final);
    return spUnit;
}

bool BuildPreviewRecord(FusionPreviewRecord& kOut, const RvUnitData& kUnit, const RvDevilDataRecord& kSource)
{
    if (!kUnit.m_status || !kUnit.m_devilInfo)
        return false;
    // A missing task is not a failure here: name, level and stats are still filled, but no current
    // skill is listed and the icons stay 0.
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    const RvUnitStatus& kStatus = *kUnit.m_status;
    const RvUnitDevilInfo& kDevil = *kUnit.m_devilInfo;
    std::string kText;
    RvCoomon::GetItemTypeName(kDevil.m_race, kText);
    fusion_preview::CopyText(kOut.raceText, sizeof(kOut.raceText), kText);
    fusion_preview::CopyText(kOut.name, sizeof(kOut.name), kStatus.m_name);
    kOut.level = kStatus.m_level;
    kOut.alignment = FusionAlignmentClass(kStatus.m_alignment);
    kOut.maxHp = static_cast<uint16_t>(kStatus.m_maxHp);
    kOut.maxMp = static_cast<uint16_t>(kStatus.m_maxMp);
    for (int k = 0; k < FusionPreviewRecord::ATTRIBUTES; ++k)
        kOut.attributes[k] = kStatus.m_params[k].m_value + kStatus.m_params[k].m_secondValue;
    kOut.typeValue = kDevil.m_inheritRow;

    // Entries past a count are not cleared, here or in the two lists below, so a reader must stop
    // at the count.
    kOut.currentCount = 0;
    for (const auto& kSkill : kDevil.m_activeSkills) {
        if (kOut.currentCount >= FusionPreviewRecord::MAX_CURRENT)
            break;
        const int32_t iSkill = static_cast<int32_t>(kSkill.first);
        // A skill without a client record is passed over before an entry is taken, so the listed
        // ones stay contiguous.
        if (!pkInfo || !pkInfo->GetCSkillData(iSkill))
            continue;
        FusionPreviewRecord::Skill& kEntry = kOut.current[kOut.currentCount++];
        kEntry.iconId = fusion_preview::SkillIcon(*pkInfo, iSkill);
        kText.clear();
        RvCoomon::BuildSkillDescription(kText, iSkill);
        fusion_preview::CopyText(kEntry.description, sizeof(kEntry.description), kText);
    }

    kOut.inheritableCount = 0;
    for (const auto& kRate : kDevil.m_inheritable) {
        if (kOut.inheritableCount >= FusionPreviewRecord::MAX_INHERITABLE)
            break;
        FusionPreviewRecord::InheritableSkill& kEntry = kOut.inheritable[kOut.inheritableCount++];
        // Unlike the current skills, one without a client record still takes an entry here, with
        // icon 0.
        kEntry.iconId = pkInfo ? fusion_preview::SkillIcon(*pkInfo, kRate.first) : 0;
        kText.clear();
        RvCoomon::BuildSkillDescription(kText, kRate.first);
        fusion_preview::CopyText(kEntry.description, sizeof(kEntry.description), kText);
        // Rates are stored in hundredths: 2550 becomes 25.5.
        kEntry.rate = static_cast<float>(kRate.second) * 0.01f;
    }

    kOut.baseCount = 0;
    for (int i = 0; i < FusionPreviewRecord::MAX_BASE; ++i) {
        const int32_t iSkill = kSource.Get<int32_t>(RvDevilField::SKILLS + 4 * i);
        // The first zero id ends the list, even if a later position holds a skill.
        if (iSkill == 0)
            break;
        FusionPreviewRecord::BaseSkill& kEntry = kOut.base[i];
        // Wiped first because an unknown skill leaves the loop body early and would otherwise show
        // what the entry held before.
        kEntry = FusionPreviewRecord::BaseSkill();
        kEntry.available = i == 0 ? 1 : 0;
        // Entries keep the position of their skill, so an unknown one counts as a blank: with the
        // second of three ids unknown, baseCount is still 3 and base[1] has no icon or text.
        kOut.baseCount = i + 1;
        if (!pkInfo || !pkInfo->GetCSkillData(iSkill))
            continue;
        kEntry.iconId = fusion_preview::SkillIcon(*pkInfo, iSkill);
        kText.clear();
        RvCoomon::BuildSkillDescription(kText, iSkill);
        fusion_preview::CopyText(kEntry.description, sizeof(kEntry.description), kText);
    }
    return true;
}
