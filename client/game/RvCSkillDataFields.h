#pragma once
// The fields of the client skill record (CSkillData) that skill playback, shots and fusion
// staging read, by their offsets in the record, and the small readers over them. The offsets
// of the shot's arc, trail and colour bytes are not fixed by the data files we know; they are
// chosen here once, in the unused bytes after the shot delay.

#include "client/data/RvCharacterTables.h"
#include "client/data/RvPlainRecord.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvSkillRecordFields.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace RvCSkillField {

constexpr size_t NAME = 4;
constexpr size_t ICON = 876;               // uint16, the skill's icon (a palette image id)
constexpr size_t PLAYER_FORMS = 878;       // uint8: 1 players use the block of their body type
constexpr size_t PLAYER_CAST_START = 880;  // uint16
constexpr size_t PLAYER_CAST_LOOP = 882;   // uint16
constexpr size_t DEVIL_CAST_START = 884;   // uint16
constexpr size_t DEVIL_CAST_LOOP = 886;    // uint16
constexpr size_t CASTER_SCALE = 892;       // float, negative: the model's scale
constexpr size_t CASTER_SOUND = 896;       // int32
constexpr size_t CASTER_EFFECTS = 904;     // effect set
constexpr size_t HIT_START_DELAY = 2264;   // float seconds; negative: the motion's hit time
constexpr size_t GROUND_SCALE = 2272;      // float; -1 target model scale, -2 caster model scale
constexpr size_t SECOND_EFFECTS = 2312;    // effect set
constexpr size_t SHOT = 3672;              // uint8
constexpr size_t SHOT_DELAY = 3676;        // float seconds
constexpr size_t RESULT_DELAY = 3680;      // float seconds, negative 0
constexpr size_t ORDER_MODE = 3684;        // uint8
constexpr size_t TIMING_MODE = 3685;       // uint8
constexpr size_t TIMING_INTERVAL = 3688;   // float seconds
constexpr size_t TIMING_MAXIMUM = 3692;    // float seconds
constexpr size_t SHOT_ARC = 3696;          // uint8
constexpr size_t SHOT_TRAIL = 3697;        // uint8
constexpr size_t SHOT_TRAIL_LENGTH = 3698; // uint8
constexpr size_t SHOT_COLOUR = 3699;       // three uint8: red, green, blue
constexpr size_t SHOT_EFFECT = 3760;       // char[68]
constexpr size_t CHAINED_SOUND = 3828;     // int32
constexpr size_t TARGET_SCALE_MODE = 3832; // float
constexpr size_t QUAKE_LEVEL = 3836;       // uint8
constexpr size_t CHAINED_EFFECTS = 3840;   // effect set
constexpr size_t TARGET_SCALE = 5216;      // float
constexpr size_t FORMS = 5220;             // form blocks

constexpr size_t FORM_SIZE = 1404;
constexpr size_t FORM_USE_MOTIONS = 0;   // int32[3]
constexpr size_t FORM_SECOND_SOUND = 24; // int32
constexpr size_t FORM_HIT_COUNT = 28;    // int32
constexpr size_t FORM_HIT_INTERVAL = 32; // float seconds
constexpr size_t FORM_HIT_SOUND = 40;    // int32
constexpr size_t FORM_HIT_EFFECTS = 44;  // effect set
constexpr int FORM_COUNT = static_cast<int>((sizeof(RvCSkillDataRecord) - FORMS) / FORM_SIZE);

constexpr int EFFECT_COUNT = 20;
constexpr size_t EFFECT_NAME_SIZE = 68;

// The names the skill execution code reads them by.
constexpr size_t VARIANT_FORMS = PLAYER_FORMS;
constexpr size_t HIT_START = HIT_START_DELAY;
constexpr size_t GROUND_EFFECTS = SECOND_EFFECTS;
constexpr size_t SHOT_FLAG = SHOT;
constexpr size_t FORM_BLOCKS = FORMS;
constexpr size_t FORM_BLOCK_SIZE = FORM_SIZE;
constexpr int EFFECT_NAMES = EFFECT_COUNT;

static_assert(TIMING_MAXIMUM + 4 <= SHOT_ARC && SHOT_COLOUR + 3 <= SHOT_EFFECT);
static_assert(FORMS + FORM_COUNT * FORM_SIZE <= sizeof(RvCSkillDataRecord));

// The attachment node of each slot of an effect set.
extern const char* const EFFECT_NODES[EFFECT_COUNT];

template <class T> T Value(const RvCSkillDataRecord& kRecord, size_t stOffset)
{
    return RvRecordValue<T>(kRecord, stOffset);
}
// The text of a 68-byte name field (up to its NUL).
std::string Name(const RvCSkillDataRecord& kRecord, size_t stOffset);
// Name i of the effect set at the offset.
std::string EffectName(const RvCSkillDataRecord& kRecord, size_t stSet, int iSlot);
// "effect/eff/<name>.eff" under the data folder.
std::string EffectPath(const std::string& kName);
// The offset of a form block; a block outside the record gives block 1.
size_t FormOffset(int iBlock);

} // namespace RvCSkillField

namespace RvDevilDataField {

constexpr size_t MODEL_ID = RvDevilField::MODEL_ID; // int32, the key of the devil's CModelData2 record

} // namespace RvDevilDataField

// The model id of a devil's record.
inline int32_t RvDevilModelId(const RvDevilDataRecord& kRecord)
{
    return RvRecordValue<int32_t>(kRecord, RvDevilDataField::MODEL_ID);
}

namespace RvCModelScaleField {

constexpr size_t EFFECT_SCALE = 132; // float, the scale of a devil model's effects (CModelData2)

} // namespace RvCModelScaleField

