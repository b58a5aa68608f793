/*
 * Builds the text that describes a devil from its data records alone. Base stats for the devil's
 * base level are loaded into a parameter array, the chosen skills are applied to them, and the
 * resulting HP and MP close the text after name, race, alignment, level and summon cost.
 */
#include "client/game/RvCoomon.h"

#include "client/app/RvTaskTypes.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvLevelTables.h"
#include "client/game/RvStatCalc.h"
#include "client/game/RvTextRecordFields.h"

#include <algorithm>
#include <string>

namespace {

// The name field ends where LNC begins, so the distance between the two offsets caps the name.
constexpr size_t DEVIL_NAME_SIZE = RvDevilField::LNC - RvTextField::DEVIL_NAME;

} // namespace

bool RvCoomon::BuildDevilDataDescription(std::string& kOut, int32_t iDevilId)
{
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RV_TASK_TYPE_GAME_INFO);
    const RvDevilDataRecord* pkDevil = pkInfo ? pkInfo->GetDevilData(iDevilId) : nullptr;
    // kOut is first written after these lookups, so a false return leaves the caller's text
    // unchanged.
    if (!pkDevil || !pkInfo->GetCModelData2(pkDevil->Get<int32_t>(RvDevilField::MODEL_ID)))
        return false;
    const uint8_t ucLevel = pkDevil->Get<uint8_t>(RvDevilField::BASE_LEVEL);

    // The passive skills among the devil's own that have both records.
    RvStatSkillMap kSkills;
    for (int i = 0; i < RvDevilField::SKILL_COUNT; ++i) {
        const int32_t iSkillId = pkDevil->Get<int32_t>(RvDevilField::SKILLS + 4 * i);
        const RvSkillDataRecord* pkSkill = pkInfo->GetSkillData(iSkillId);
        // A skill id listed twice still takes one entry, because the map is keyed by id.
        if (pkSkill && pkInfo->GetCSkillData(iSkillId) && RvRecordValue<uint8_t>(*pkSkill, RvSkillField::PASSIVE) == 0)
            kSkills[iSkillId] = pkSkill;
    }
    RvStatParam akParams[RV_STAT_PARAM_COUNT];
    RvStatCalc kCalc;
    kCalc.LoadDevilBaseStats(akParams, iDevilId, ucLevel, pkInfo->GetDevilTable(), pkInfo->GetDevilLVUpRateTable());
    RvCalcCharacterStats(akParams, kSkills, RvStatEffectList(), ucLevel);

    const std::string_view kName = pkDevil->TextAt(RvTextField::DEVIL_NAME);
    // The assignment drops the old contents; the calls below append, so their order is the line
    // order.
    kOut = std::string(kName.substr(0, std::min(kName.size(), DEVIL_NAME_SIZE))) + "\n";
    AppendDevilRaceLine(kOut, pkDevil->Get<uint8_t>(RvDevilField::RACE));
    AppendAlignmentLine(kOut, pkDevil->Get<int16_t>(RvDevilField::LNC));
    AppendLevelLine(kOut, ucLevel);
    AppendSummonCostLine(
        kOut, static_cast<int32_t>(MultiplyToFloat(pkDevil->Get<uint8_t>(RvDevilField::SUMMON_FACTOR), ucLevel)));
    AppendHpMpLines(kOut, akParams[6].m_final, akParams[6].m_final, akParams[7].m_final, akParams[7].m_final);
    return true;
}
