#pragma once
// What the three parts of the skill execution task share: record readers, unit look-ups,
// the conversions of server floats, unit radii, and the start of the shot and devil fusion
// presentations.

#include "client/data/RvCharacterTables.h"
#include "client/data/RvItemTables.h"
#include "client/data/RvPlainRecord.h"
#include "client/game/RvSkillExecuteTask.h"
#include "client/game/records/RvItemRecord.h"
#include "engine/system/NiPoint3.h"

#include <cstdint>
#include <string>

namespace RvSkillExecute {

constexpr int LOG_CHANNEL = 12;

template <class T> T SkillValue(const RvSkillDataRecord& kSkill, size_t stOffset)
{
    return RvRecordValue<T>(kSkill, stOffset);
}
template <class T> T ShowValue(const RvCSkillDataRecord& kShow, size_t stOffset)
{
    return RvRecordValue<T>(kShow, stOffset);
}
// The first effect kind of the skill's effect list, 0 when the list is empty.
uint8_t FirstEffectKind(const RvSkillDataRecord& kSkill);

// A float made an integer: 0 when it is not finite, clamped to the range of the type.
int32_t SaturateToInt(double dValue);
uint32_t SaturateToTick(double dValue);

// The form block of the caster's presentation: 0 for a devil, the appearance variant when the
// skill has per-variant blocks, else 1.
size_t FormBlockOffset(const RvCSkillDataRecord& kShow, const RvUnitStatus* pkStatus, uint8_t ucVariant);
// The hit time of a motion in the unit's model motion table, 0 when not listed.
float MotionHitTime(const RvUnitInfo& kUnits, int32_t iUnitId, int32_t iMotionId);
// The unit model's scale, or fDefault without a model record.
float ModelScale(const RvUnitInfo& kUnits, int32_t iUnitId, float fDefault);

// A unit's radius for ranges (see SkillUnitRadii), 0 when the unit or its record is missing.
float UnitRadius(int32_t iUnitId);
// Create and register the projectile of a shot (tracking on, ground-following off) and the
// devil fusion presentation of a cast; each waits for the next tick.
void StartSkillShoot(int32_t iCasterId, int32_t iSkillId, int32_t iTargetId, const NiPoint3& kStart,
                     const NiPoint3& kEnd, uint32_t uiFlightMs, bool bPierce);
void StartDevilFusion(int32_t iUnitId, int32_t iTargetId, int32_t iSkillId, uint8_t ucSequence, uint32_t uiCastEnd);

// The stack of the own inventory (the status's item slots) with the object id, or null.
const RvItemRecord* FindOwnItem(const RvUnitStatus* pkStatus, int64_t llObjectId);
// The ItemData record of a stack: the one it holds, else the table's by its item id; or null.
const RvItemDataRecord* ItemDataOf(const RvGameInfoTask& kInfo, const RvItemRecord& kItem);

// A system message of the data tables formatted with exactly the arguments given, at most
// 255 bytes; empty without the text.
std::string SystemText(const RvGameInfoTask& kInfo, int32_t iId, const std::string& kName, int32_t iValue,
                       bool bWithValue);

} // namespace RvSkillExecute
