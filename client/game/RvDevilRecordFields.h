#pragma once
// The DevilData and DevilLVUpRateData values that the stat formulas, the skill functions and
// the devil tooltip read, by their offsets in the record. The layouts name no field; each
// offset is chosen here once (the fusion search's offsets are RvDevilFusionFields').

#include "client/data/RvCharacterTables.h"
#include "client/game/RvFusionSkillSearch.h"

#include <cstddef>

namespace RvDevilField {

constexpr size_t LNC = RvDevilFusionFields::LNC_OFFSET;                    // int16
constexpr size_t RACE = RvDevilFusionFields::RACE_OFFSET;                  // uint8
constexpr size_t SUMMON_FACTOR = RvDevilFusionFields::LEVEL_FACTOR_OFFSET; // uint8, times the level
constexpr size_t LEVEL_UP_RATE = 110;                                      // uint8, the DevilLVUpRateData id
constexpr size_t MODEL_ID = 112;                                           // uint16, the CModelData2 id
constexpr size_t SIZE = 116;        // uint32, ten times this is the devil's radius
constexpr size_t BASE_LEVEL = 124;  // uint8
constexpr size_t BASE_PARAMS = 240; // int16 x 117, the base status parameters
constexpr size_t SKILLS = 1964;     // int32 x 8, the devil's skill ids
constexpr int SKILL_COUNT = 8;

static_assert(BASE_PARAMS + 117 * 2 <= sizeof(RvDevilDataRecord));
static_assert(SKILLS + SKILL_COUNT * 4 <= sizeof(RvDevilDataRecord));

} // namespace RvDevilField

namespace RvDevilLevelUpField {

// Four groups of six uint8 increments (parameters 0-5), eight bytes apart.
constexpr size_t GROUPS = 4;
constexpr size_t GROUP_STRIDE = 8;
constexpr int GROUP_COUNT = 4;

static_assert(GROUPS + GROUP_COUNT * GROUP_STRIDE <= sizeof(RvDevilLVUpRateDataRecord));

} // namespace RvDevilLevelUpField
