#pragma once
// The one layout of a SkillData record that every reader uses, by the offsets in the record.
// The record names only its lists; the plain bytes lie at 4-11, 24-43, 56-143, 156-163 and
// 176-207 around them. Each offset is chosen here once.

#include "client/data/RvCharacterTables.h"

#include <cstddef>

namespace RvSkillField {

constexpr size_t MATCH_VALUE = 4;      // int32, matched by cost modifiers of match type 3
constexpr size_t CLASS = 8;            // uint8; 0/1/2, 2 item skill, 5 devil fusion
constexpr size_t TYPE = 9;             // uint8, shown with client texts 10300 + type
constexpr size_t ATTRIBUTE = 10;       // uint8 0-11
constexpr size_t PASSIVE = 11;         // uint8, 0 = passive
constexpr size_t MATCH_BYTE = 24;      // uint8, matched by cost modifiers of match type 4
constexpr size_t KIND = 25;            // uint8; 206, 207 and 209 are special kinds
constexpr size_t WEAPON = 26;          // uint8: 0 none, 1 sub-type 0, 2 sub-type 1 with ammunition
constexpr size_t ALIGNMENT_FLAGS = 27; // uint8: 1 law, 2 neutral, 4 chaos; 0 any
constexpr size_t REPEAT_COUNT = 28;    // uint8, how often the costs are paid
constexpr size_t NEEDS_TARGET = 29;    // uint8, 1 = a single-target attack
constexpr size_t AREA_TYPE = 30;       // uint8, the attack cone kind
constexpr size_t TARGET_TYPE = 31;     // int8, the kind of unit the skill is used on
constexpr size_t GROUP = 32;           // int32, the group key (the cool-down group)
constexpr size_t RANGE = 36;           // uint16, times 10 in world units
constexpr size_t RANGE_TYPE = 38;      // int8; 0 no range
constexpr size_t TARGET_RULE = 39;     // uint8, which characters a target-type-2 skill applies to
constexpr size_t STANCE = 60;          // uint8, the stance a stance skill puts its user in
constexpr size_t SHOT_SPEED = 64;      // uint32; a shot covers ten times this per second
constexpr size_t FUNCTION_CODE = 80;   // uint16
constexpr size_t SELF_FALLBACK = 82;   // uint8

// What the partner AI reads: the type byte as its category, the byte after it, the target type
// as its target mode; its target-kind list is the condition list at 164 (the first byte of each item),
// its effect list the add-status list (the int32 at the start of each item).
constexpr size_t AI_CATEGORY = TYPE;
constexpr size_t AI_CATEGORY_BYTE = TYPE + 1;
constexpr size_t AI_TARGET_MODE = TARGET_TYPE;

// The names the skill execution code reads them by.
constexpr size_t DATA_VALUE = MATCH_VALUE;
constexpr size_t SKILL_CLASS = CLASS;
constexpr size_t SKILL_KIND = KIND;
constexpr size_t TARGET_KIND = TARGET_TYPE;
constexpr size_t RANGE_MODE = RANGE_TYPE;

// What the fusion rules read: the column of the inheritance weights (0-22), the key of the
// inheritance bonus (signed) and the inheritance kind (a bit of the result devil's inherit mask).
constexpr size_t INHERIT_COLUMN = 84; // uint8
constexpr size_t BONUS_KEY = 85;      // int8
constexpr size_t INHERIT_KIND = 86;   // uint8
static_assert(SELF_FALLBACK < INHERIT_COLUMN && INHERIT_KIND < offsetof(RvSkillDataRecord, m_kAddStatus));

static_assert(GROUP == 32 && RANGE_TYPE + 1 < TARGET_RULE + 1 && TARGET_RULE < offsetof(RvSkillDataRecord, m_kCosts));
static_assert(STANCE >= offsetof(RvSkillDataRecord, m_aucMiddle) && SELF_FALLBACK < offsetof(RvSkillDataRecord, m_kAddStatus));
static_assert(SHOT_SPEED + 4 <= FUNCTION_CODE && sizeof(RvSkillDataRecord) == 208);

} // namespace RvSkillField

namespace RvSkillUseField = RvSkillField;
namespace RvSkillShotField = RvSkillField;
