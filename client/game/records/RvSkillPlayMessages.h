#pragma once
// The requests the skill play task is built from, the rising-number entry they carry, and the
// two notices the task posts during playback. The request rows follow the skill execution
// side's play messages field for field (times are absolute ticks of the game clock); the task
// takes a request by its code and reads it through these rows only.

#include "client/app/RvTaskMessage.h"
#include "client/game/records/RvValuesMessage.h"

#include <cstdint>
#include <vector>

// One rising number: flag bits, the value, the relation of the unit to the viewer, the delay
// (ms, made absolute when the task starts) and whether it was shown.
struct RvSkillPlayNumber
{
    uint16_t m_flags = 0;
    int32_t m_value = 0;
    uint8_t m_relation = 0;
    int32_t m_delay = 0;
    uint8_t m_shown = 0;
};

static_assert(sizeof(RvSkillPlayNumber) == 20);

// 102: unit id, skill id, wait-cast flag, participant devil ids.
typedef RvValuesMessage<102, int32_t, int32_t, uint8_t, std::vector<int32_t>> RvSkillPlayRequest102;
// 103: unit id, skill id or 0, rush-blur off.
typedef RvValuesMessage<103, int32_t, int32_t, uint8_t> RvSkillPlayRequest103;
// 105: caster, target, skill, extra-skill flag, extra skill, repeat count, repeat interval (ms),
// hit kind, set-target-action flag, deadline, start time, own-target quake flag,
// play-target-effects flag, extra hit effect.
typedef RvValuesMessage<105, int32_t, int32_t, int32_t, uint8_t, int32_t, uint8_t, int32_t, uint8_t, uint8_t, uint32_t,
                        uint32_t, uint8_t, uint8_t, uint8_t>
    RvSkillPlayRequest105;
// 106: unit id, skill id.
typedef RvValuesMessage<106, int32_t, int32_t> RvSkillPlayRequest106;
// 107: caster, target, skill, extra-skill flag, extra skill, repeat count, repeat interval (ms),
// start time, own-target quake flag, wait flag, extra hit effect.
typedef RvValuesMessage<107, int32_t, int32_t, int32_t, uint8_t, int32_t, uint8_t, int32_t, uint32_t, uint8_t, uint8_t,
                        uint8_t>
    RvSkillPlayRequest107;
// 108: unit id, unit effect kind, a time the task does not read.
typedef RvValuesMessage<108, int32_t, uint8_t, uint32_t> RvSkillPlayRequest108;
// 109: unit id, marker effect, state-effect off, start time.
typedef RvValuesMessage<109, int32_t, uint8_t, uint8_t, uint32_t> RvSkillPlayRequest109;
// 111: unit id, stance step.
typedef RvValuesMessage<111, int32_t, int32_t> RvSkillPlayRequest111;
// 113: unit id, the numbers, start time.
typedef RvValuesMessage<113, int32_t, std::vector<RvSkillPlayNumber>, uint32_t> RvSkillPlayRequest113;
// 114: unit id, HP change, HP mode, MP change, MP mode, start time.
typedef RvValuesMessage<114, int32_t, int32_t, uint8_t, int32_t, uint8_t, uint32_t> RvSkillPlayRequest114;
// 115: unit id, x, y, z, move start, move arrival, start time, move kind.
typedef RvValuesMessage<115, int32_t, float, float, float, uint32_t, uint32_t, uint32_t, uint8_t> RvSkillPlayRequest115;
// 116: unit id, area kind, area index.
typedef RvValuesMessage<116, int32_t, uint8_t, int32_t> RvSkillPlayRequest116;

// 39: the unit whose down state is to be checked (the target of a knock-down).
typedef RvValuesMessage<39, int32_t> RvTaskMessage39;
// 112: the unit whose stance ended.
typedef RvValuesMessage<112, int32_t> RvTaskMessage112;
