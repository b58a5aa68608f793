#pragma once
// The DevilData, DevilLVUpRateData and DevilBookData values that the game code reads, by their
// offsets in the record. The layouts name no field; each offset is chosen here once, around the
// name and the fusion search's values (RvDevilFusionFields).

#include "client/data/RvCharacterTables.h"
#include "client/game/RvFusionSkillSearch.h"
#include "client/game/RvTextRecordFields.h"

#include <cstddef>

namespace RvDevilField {

// The one layout of a DevilData record that every reader uses.
constexpr size_t NAME = RvTextField::DEVIL_NAME;                           // char[], up to LNC
constexpr size_t LNC = RvDevilFusionFields::LNC_OFFSET;                    // int16, the alignment
constexpr size_t ALIGNMENT = LNC;
constexpr size_t NAME_SIZE = LNC - NAME;
constexpr size_t ALIGNMENT2 = 106;                                         // int16
constexpr size_t SIZE = 108;                                               // uint32, ten times this is the radius
constexpr size_t MODEL_ID = 112;                                           // int32, the CModelData2 id
constexpr size_t TITLE_ID = 116;                                           // uint32
constexpr size_t RACE = RvDevilFusionFields::RACE_OFFSET;                  // uint8
constexpr size_t BASE_LEVEL = 124;                                         // uint8
constexpr size_t BYTE_A = 125;                                             // uint8
constexpr size_t SUMMON_FACTOR = RvDevilFusionFields::LEVEL_FACTOR_OFFSET; // uint8, times the level
constexpr size_t BYTE_B = SUMMON_FACTOR;
constexpr size_t LEVEL_UP_RATE = 127;                                      // uint8, the DevilLVUpRateData id
constexpr size_t KIND = 128;                                               // uint8, the status kind of a devil record
constexpr size_t VALUE = 132;                                              // int16
constexpr size_t AI_TYPE = 135;                                            // uint8, the partner AI's ActionLogicData key
constexpr size_t INFO_VALUE = 136;                                         // int32, the devil value of a devil record
constexpr size_t BASE_PARAMS = 240; // int16 x 117, the base status parameters
constexpr size_t SKILLS = 1964;     // int32 x 8, the devil's skill ids
constexpr int SKILL_COUNT = 8;

// What the fusion rules read besides the fields above: the family (0-13), the difficulty, the
// union flags (bit 0 never a source, bit 1 a fusion result), the base id, the inherit row (the
// devil's type 0-20, the pair group of the fusion-skill search) and the inherit mask.
constexpr size_t INHERIT_ROW = RvDevilFusionFields::PAIR_GROUP_OFFSET; // uint8 0-20
constexpr size_t LEVEL = BASE_LEVEL;                                   // uint8, the level of the race lists
constexpr size_t FAMILY = 140;                                         // uint8 0-13
constexpr size_t DIFFICULTY = 141;                                     // uint8
constexpr size_t UNION_FLAGS = 142;                                    // uint8
constexpr size_t INHERIT_MASK = 144;                                   // uint16
constexpr size_t BASE_ID = 148;                                        // int32
// The devil block's two type bytes are the family (which also picks the devil's appear and leave effects, 1-12) and
// the race: the devil detail, the compendium, the analysis and the fusion rules read the same bytes.
constexpr size_t TYPE = FAMILY;
constexpr size_t TYPE2 = RACE;
// Its further byte is the devil's type, the inherit row the compendium and the analysis show as the type too.
constexpr size_t DEVIL_BYTE = INHERIT_ROW;
static_assert(INFO_VALUE + 4 <= FAMILY && BASE_ID + 4 <= BASE_PARAMS);

static_assert(NAME < LNC && RvDevilFusionFields::PAIR_GROUP_OFFSET == RACE + 1 &&
              RvDevilFusionFields::PAIR_TIER_OFFSET > LEVEL_UP_RATE && RvDevilFusionFields::PAIR_TIER_OFFSET < VALUE);
static_assert(BASE_PARAMS + 117 * 2 <= sizeof(RvDevilDataRecord));
static_assert(SKILLS + SKILL_COUNT * 4 <= sizeof(RvDevilDataRecord));

// The compendium's and the analysis's names: the devil's value factor, its growth, the number shown with it and
// the four further skills after the eight.
constexpr size_t FORMULA = SUMMON_FACTOR;
constexpr size_t GROWTH_KEY = LEVEL_UP_RATE;
constexpr size_t NUMBER = INFO_VALUE;
constexpr size_t FURTHER_SKILLS = SKILLS + SKILL_COUNT * 4; // int32 x 4
constexpr int FURTHER_SKILL_COUNT = 4;
static_assert(FURTHER_SKILLS + FURTHER_SKILL_COUNT * 4 <= sizeof(RvDevilDataRecord));

} // namespace RvDevilField

namespace RvDevilLevelUpField {

// Four groups of six uint8 increments (parameters 0-5), eight bytes apart.
constexpr size_t GROUPS = 4;
constexpr size_t GROUP_STRIDE = 8;
constexpr int GROUP_COUNT = 4;
// The growth's name shown by the compendium: the record's last 64 bytes.
constexpr size_t NAME = 72;
constexpr size_t NAME_SIZE = 64;

static_assert(GROUPS + GROUP_COUNT * GROUP_STRIDE <= NAME && NAME + NAME_SIZE == sizeof(RvDevilLVUpRateDataRecord));

} // namespace RvDevilLevelUpField

// DevilBookData: 28 plain bytes, keyed by the devil id at 0.
namespace RvDevilBookField {

constexpr size_t ID = 0;        // int32, the devil's DevilData id
constexpr size_t ENTRY = 4;     // uint32, the compendium entry number
constexpr size_t DEVIL_ID = 8;  // uint32, the bit of the player's 4096 compendium flags
constexpr size_t CONTRACT = 14; // uint8, 1 = a contract item may bind the devil
// The compendium's names of the same fields: the registration flag's bit, the devil the record belongs to, the
// number the list shows and whether the record takes part.
constexpr size_t FLAG_INDEX = ENTRY;
constexpr size_t BASE_DEVIL_ID = DEVIL_ID;
constexpr size_t BOOK_NUMBER = 12; // uint16
constexpr size_t LISTED = CONTRACT;

} // namespace RvDevilBookField
