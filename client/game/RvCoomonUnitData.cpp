/*
 * Fills in the values that unit data derives from game records, and converts world positions to
 * map coordinates. The Resolve functions attach records to skill and status tables; the cost
 * factors are then worked out from the attached skill records, so resolving has to come first.
 * Most of the update functions write into the structure they are given, while the position and
 * zone lookups use output parameters and return false when data is missing.
 */
#include "client/game/RvCoomon.h"

#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskManager.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvMapRecordFields.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvItemRecord.h"
#include "client/game/records/RvSkillRecords.h"
#include "client/game/records/RvUnitData.h"
#include "engine/system/NiLog.h"

#include <cmath>
#include <ctime>

namespace {

RvGameInfoTask* FindDataGameInfo()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
}

// Map coordinates of a world point on the map: the map's origin (0, 0 without a record)
// plus the world position in hundredths, y turned downwards.
void ToMapPosition(const RvGameInfoTask& kInfo, int32_t iMapId, float fWorldX, float fWorldY, float& fX, float& fY)
{
    float fOriginX = 0.0f;
    float fOriginY = 0.0f;
    if (const RvCMapDataRecord* pkMap = kInfo.GetCMapData(iMapId)) {
        fOriginX = pkMap->Get<float>(RvCMapField::ORIGIN_X);
        fOriginY = pkMap->Get<float>(RvCMapField::ORIGIN_Y);
    }
    // With an origin of (10, 30), the world point (1500, 2000) becomes (10 + 15, 30 - 20) = (25,
    // 10). The minus sign turns y over, so a growing world y moves the result towards smaller map
    // y.
    fX = fOriginX + fWorldX * 0.01f;
    fY = fOriginY - fWorldY * 0.01f;
}

} // namespace

// Fails only when the game info is missing. A skill without records stays in the table with null
// pointers and a log entry, so readers of the table must test them.
bool RvCoomon::ResolveSkillTable(SkillTable& kSkills)
{
    const RvGameInfoTask* pkInfo = FindDataGameInfo();
    if (!pkInfo)
        return false;
    for (auto& kPair : kSkills) {
        RvSkillEntry& kEntry = kPair.second;
        kEntry.m_skillData = pkInfo->GetSkillData(kPair.first);
        kEntry.m_clientSkillData = pkInfo->GetCSkillData(kPair.first);
        kEntry.m_expertRequirement = pkInfo->GetExpertClassDataByKey2(kPair.first);
        kEntry.m_flag = 0;
        if (!kEntry.m_skillData || !kEntry.m_clientSkillData)
            NiLogMessage(12, "No SkillData ID[%d]\n", kPair.first);
    }
    return true;
}

bool RvCoomon::ResolveStatusEffects(RvUnitStatus* pkStatus)
{
    const RvGameInfoTask* pkInfo = FindDataGameInfo();
    const RvGameSystem* pkClock = RvGameSystem::Find();
    if (!pkStatus || !pkInfo || !pkClock)
        return false;
    // Both clocks are read once before the loop, so all effects of one call are measured from the
    // same moment.
    const float fNow = pkClock->GetServerTime();
    const int64_t llCalendarNow = static_cast<int64_t>(std::time(nullptr));
    for (auto& kPair : pkStatus->m_statusEffects) {
        RvStatusEffectEntry& kEntry = kPair.second;
        const int32_t iId = static_cast<int32_t>(kPair.first);
        kEntry.m_statusData = pkInfo->GetStatusData(iId);
        kEntry.m_statusPresentation = pkInfo->GetCStatusData(iId);
        if (!kEntry.m_statusData || !kEntry.m_statusPresentation) {
            NiLogMessage(12, "No StatusData ID[%d]\n", iId);
            // An effect without both records gets no new end time and is not counted, but the
            // entry stays in the map and the rest are still handled.
            continue;
        }
        const uint8_t ucTimeKind = RvRecordValue<uint8_t>(*kEntry.m_statusData, RvStatusField::TIME_KIND);
        kEntry.m_endTime = RvUnitStatus::StatusEffectEndTime(kEntry.m_duration, ucTimeKind, fNow, llCalendarNow);
        pkStatus->CountStatusEffect(RvRecordValue<uint8_t>(*kEntry.m_statusData, RvStatusField::FLAGS),
                                    kEntry.m_statusPresentation->Get<uint8_t>(RvCStatusField::POSE) != 0, 1);
    }
    return true;
}

bool RvCoomon::MatchesCostModifier(const RvSkillDataRecord* pkSkill, int32_t iMatchType, int32_t iMatchValue)
{
    // Comes before the switch, so without a skill record not even match type 0 applies.
    if (!pkSkill)
        return false;
    switch (iMatchType) {
    // Type 0 fits every skill. Types 1, 4, 5 and 6 compare a single byte, so a match value outside
    // 0 to 255 can never fit them.
    case 0:
        return true;
    case 1:
        return RvRecordValue<uint8_t>(*pkSkill, RvSkillField::ATTRIBUTE) == iMatchValue;
    case 2:
        return RvRecordValue<int32_t>(*pkSkill, 0) == iMatchValue;
    case 3:
        return RvRecordValue<int32_t>(*pkSkill, RvSkillField::MATCH_VALUE) == iMatchValue;
    case 4:
        return RvRecordValue<uint8_t>(*pkSkill, RvSkillField::MATCH_BYTE) == iMatchValue;
    case 5:
        return RvRecordValue<uint8_t>(*pkSkill, RvSkillField::TYPE) == iMatchValue;
    // Looks at the first condition alone; a skill without conditions does not match.
    case 6:
        return !pkSkill->m_kConditions.empty() && pkSkill->m_kConditions[0].Get<uint8_t>(0) == iMatchValue;
    default:
        return false;
    }
}

void RvCoomon::CalcSkillCostFactors(const RvSkillDataRecord* pkSkill, const CostModifierList& kModifiers,
                                    float& fHpFactor, float& fMpFactor)
{
    // Starting again from 1 keeps repeated calls from piling up. It is also the result without a
    // skill record or a matching modifier, meaning an unchanged cost.
    fHpFactor = 1.0f;
    fMpFactor = 1.0f;
    if (!pkSkill)
        return;
    for (const RvSkillCostModifier& kModifier : kModifiers) {
        if (!MatchesCostModifier(pkSkill, kModifier.m_matchKeyA, kModifier.m_matchKeyB))
            continue;
        // Percentages multiply, they do not add up: modifiers of 50 and 80 give 0.5 and then 0.4.
        // A single 0 makes the factor 0 whatever else matches.
        fHpFactor = static_cast<float>(kModifier.m_hpPercent * fHpFactor * 0.01);
        fMpFactor = static_cast<float>(kModifier.m_mpPercent * fMpFactor * 0.01);
    }
}

// Works on an entry that has no skill record too, which gets both factors set to 1.
bool RvCoomon::UpdateSkillCostFactors(RvSkillEntry& kEntry, const CostModifierList& kModifiers)
{
    CalcSkillCostFactors(kEntry.m_skillData, kModifiers, kEntry.m_hpCostFactor, kEntry.m_mpCostFactor);
    return true;
}

bool RvCoomon::UpdateSkillTableCostFactors(SkillTable& kSkills, const CostModifierList& kModifiers)
{
    for (auto& kPair : kSkills)
        UpdateSkillCostFactors(kPair.second, kModifiers);
    return true;
}

bool RvCoomon::UpdateExpertRanks(RvExpertRecord& kExpert)
{
    // Points split by decimal places: 345678 gives rank 3, sub rank 4 and remainder 5678.
    const int32_t iPoints = kExpert.m_points;
    kExpert.m_rank = iPoints / 100000;
    kExpert.m_subRank = (iPoints / 10000) % 10;
    kExpert.m_remainder = iPoints % 10000;
    // The highest rank only rises. After 345678 points it is 34 and stays so if the points fall to
    // 290000. The narrowing to a signed byte holds the value for points below 1280000.
    if (kExpert.m_highestRank < iPoints / 10000)
        kExpert.m_highestRank = static_cast<int8_t>(iPoints / 10000);
    // Must follow the update above, as tens and units are taken from the new highest rank: 34
    // gives 3 and 4.
    kExpert.m_highestTens = kExpert.m_highestRank / 10;
    kExpert.m_highestUnits = kExpert.m_highestRank % 10;
    return true;
}

// m_durability is derived from the raw value and goes stale when that changes. The item tooltips
// read the derived one, so call this after each change of m_durabilityRaw.
bool RvCoomon::UpdateItemDurability(RvItemRecord& kItem)
{
    kItem.m_durability = RvItemRecord::WholeDurability(kItem.m_durabilityRaw);
    return true;
}

int64_t RvCoomon::CalcFormulaPow006(int32_t iLevel, int32_t iFactor, int16_t sOwnValue, int16_t sDevilValue)
{
    double dSpread;
    double dLevel;
    // An own value of 0 needs its own branch, since 0 raised to a negative power is infinite. fabs
    // is needed because a negative base with a fractional exponent gives no number.
    if (sOwnValue != 0) {
        const double dDiff = static_cast<double>(sOwnValue) - sDevilValue;
        dSpread = dDiff * dDiff;
        dLevel = iLevel * std::pow(std::fabs(static_cast<double>(sOwnValue)), -0.06);
    } else {
        dSpread = static_cast<double>(sDevilValue) * sDevilValue;
        dLevel = iLevel;
    }
    // The second term is a base that remains when the spread is 0. Level 10, factor 100, own value
    // 0 and devil value 3000 give about 500 + 250 = 750.
    const double dCost =
        dLevel * iFactor * dSpread * 5.5555555555555555e-8 + static_cast<double>(iLevel) * iFactor * 0.25;
    // Adding or subtracting one half before the cast rounds to the nearest whole number, halves
    // away from zero; the cast alone would cut off the fraction.
    return static_cast<int64_t>(dCost >= 0.0 ? dCost + 0.5 : dCost - 0.5);
}

bool RvCoomon::GetUnitMapPosition(int32_t iMapId, int32_t iUnitId, float& fX, float& fY)
{
    const RvGameInfoTask* pkInfo = FindDataGameInfo();
    const RvUnitInfo* pkUnits = RvUnitInfo::Find();
    if (!pkInfo || !pkUnits || !pkUnits->IsKnownUnit(iUnitId))
        return false;
    const NiPoint3 kPosition = pkUnits->GetUnitPosition(iUnitId);
    // A position of exactly (0, 0) counts as not known, whatever its height. fX and fY are left
    // untouched then.
    if (kPosition.x == 0.0f && kPosition.y == 0.0f)
        return false;
    ToMapPosition(*pkInfo, iMapId, kPosition.x, kPosition.y, fX, fY);
    return true;
}

bool RvCoomon::GetMapPosition(int32_t iMapId, float fWorldX, float fWorldY, float& fX, float& fY)
{
    const RvGameInfoTask* pkInfo = FindDataGameInfo();
    if (!pkInfo)
        return false;
    ToMapPosition(*pkInfo, iMapId, fWorldX, fWorldY, fX, fY);
    return true;
}

bool RvCoomon::GetZoneMapMode(int32_t iZoneId, int32_t& iMode)
{
    const RvGameInfoTask* pkInfo = FindDataGameInfo();
    const RvZoneDataRecord* pkZone = pkInfo ? pkInfo->GetZoneData(iZoneId) : nullptr;
    if (!pkZone)
        return false;
    switch (pkZone->Get<uint8_t>(RvZoneField::TYPE)) {
    case 0:
    case 1:
    case 5:
    case 6:
        iMode = 1;
        break;
    case 2:
        iMode = 0;
        break;
    case 3:
        iMode = 3;
        break;
    case 4:
    case 7:
        iMode = 2;
        break;
    // An unlisted zone type leaves iMode unchanged and still returns true, so the caller should
    // set a default before the call.
    default:
        break;
    }
    return true;
}
