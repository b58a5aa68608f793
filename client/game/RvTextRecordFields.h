#pragma once
// The fields of the data records that the text helpers read, by their offsets in the record.
// Name texts follow each record's 4-byte id.

#include <cstddef>

namespace RvTextField {

constexpr size_t CITEM_NAME = 4;   // CItemData: char[], the item's name
constexpr size_t CSKILL_NAME = 4;  // CSkillData: char[], the skill's name
constexpr size_t DEVIL_NAME = 4;   // DevilData: char[], the devil's name
constexpr size_t CSTATUS_NAME = 4; // CStatusData: char[], the status's name

} // namespace RvTextField

// SkillData: plain bytes at 4-11, 24-43, 56-143, 156-163 and 176-207 around its lists.
namespace RvSkillField {
constexpr size_t MATCH_VALUE = 4; // int32, matched by cost modifiers of match type 3
constexpr size_t CLASS = 8;       // uint8 0/1/2
constexpr size_t TYPE = 9;        // uint8, shown with client texts 10300 + type
constexpr size_t ATTRIBUTE = 10;  // uint8 0-11
constexpr size_t PASSIVE = 11;    // uint8, 0 = passive
constexpr size_t MATCH_BYTE = 24; // uint8, matched by cost modifiers of match type 4
} // namespace RvSkillField

// StatusData: plain bytes at 4-11 and 24-47.
namespace RvStatusField {
constexpr size_t KIND = 4;      // uint8 0/1 (1 = timed)
constexpr size_t TYPE = 5;      // uint8
constexpr size_t TIME_KIND = 6; // uint8; 1 and 4 send a calendar end time
constexpr size_t FLAGS = 44;    // uint8, bits 0x1-0x10 counted per unit
} // namespace RvStatusField

// CStatusData: 1020 plain bytes.
namespace RvCStatusField {
constexpr size_t NAME = 4;         // char[64]
constexpr size_t DESCRIPTION = 68; // char[948]
constexpr size_t POSE = 1016;      // uint8
} // namespace RvCStatusField

// CMapData: the map's origin in map coordinates.
namespace RvCMapField {
constexpr size_t ORIGIN_X = 8;  // float
constexpr size_t ORIGIN_Y = 12; // float
} // namespace RvCMapField
