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
