#pragma once
// The fields of the character, devil and NPC records that the unit update task reads, by their
// offsets in the record. The layouts beyond the record sizes are not known; each offset is
// chosen here once, beside the ones the text helpers and the fusion search read.

#include "client/data/RvCharacterTables.h"
#include "client/data/RvWorldTables.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvTextRecordFields.h"

#include <cstddef>

// PCData: the body's size at 4 (int32; the body radius is ten times it).
namespace RvPcRecord {
constexpr size_t SIZE = 4;
} // namespace RvPcRecord

// DevilData: the devil records' one layout.
namespace RvDevilRecord = RvDevilField;

// HNPCData: the NPC type at 4 and the model id at 8 (as the bazaar clerks read them), then the
// name, the title, three status bytes, five look bytes and 26 avatar part files.
namespace RvHNpcRecord {
constexpr size_t NPC_TYPE = 4;  // uint8 0-3
constexpr size_t MODEL_ID = 8;  // int32
constexpr size_t NAME = 12;     // char[97]
constexpr size_t TITLE_ID = 112; // uint32
constexpr size_t GENDER = 116;  // uint8, then two bytes the status has no field for
constexpr size_t LOOKS = 119;   // five uint8
constexpr size_t PARTS = 124;   // 26 x char[36]
constexpr size_t PART_SIZE = 36;
constexpr int PART_COUNT = 26;
static_assert(PARTS + PART_COUNT * PART_SIZE == sizeof(RvHNPCDataRecord));
} // namespace RvHNpcRecord

// ONPCData: whether the gimmick has its own model, its CModelData3 id and the zone object texts.
namespace RvONpcRecord {
constexpr size_t OWN_MODEL = 4;    // int32, 0 = drawn by a zone object
constexpr size_t MODEL_ID = 8;     // int32
constexpr size_t HELPER_NAME = 12; // char[64]
constexpr size_t MODEL_NAME = 76;  // char[64]
constexpr size_t TEXT_SIZE = 64;
static_assert(MODEL_NAME + TEXT_SIZE <= sizeof(RvONPCDataRecord));
} // namespace RvONpcRecord

// CStatusData: the effects drawn on a unit while it has the status, in the last 64 bytes of the
// description field (the descriptions are far shorter).
namespace RvCStatusRecord {
constexpr size_t CENTER_EFFECT = 952; // char[32], at the node "h_e_center"
constexpr size_t HEAD_EFFECT = 984;   // char[32], at the node "h_e_head"
constexpr size_t EFFECT_NAME_SIZE = 32;
static_assert(HEAD_EFFECT + EFFECT_NAME_SIZE == RvCStatusField::POSE);
} // namespace RvCStatusRecord
