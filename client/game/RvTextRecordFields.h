#pragma once
// The fields of the data records that the text helpers read, by their offsets in the record.
// Name texts follow each record's 4-byte id.

#include "client/game/RvMapRecordFields.h"
#include "client/game/RvSkillRecordFields.h"

#include <cstddef>
#include <cstdint>

namespace RvTextField {

constexpr size_t CITEM_NAME = 4;   // CItemData: char[100], the item's name
constexpr size_t CITEM_ICON = 1748; // CItemData: uint16, the item's icon image id
// CItemData: the trade board's bytes after the icon. The category (0-29 listed) also names an item's kind in
// the received offers' detail (texts 10170 + category).
constexpr size_t CITEM_CATEGORY = 1751;   // uint8, the trade board category (0-29 listed)
constexpr size_t CITEM_TRADE_FLAG = 1752; // uint8, non-zero: may be offered on the trade board
constexpr size_t CSKILL_NAME = 4;  // CSkillData: char[], the skill's name
constexpr size_t DEVIL_NAME = 4;   // DevilData: char[], the devil's name
constexpr size_t CSTATUS_NAME = 4; // CStatusData: char[], the status's name

} // namespace RvTextField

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

namespace RvTextField {
constexpr size_t EVENT_MESSAGE_TEXT = 0; // CEventMessageData item: char[388], one text of the list
} // namespace RvTextField

// ItemData: plain bytes at 4-11 (before the bonus list), 24-59 and 72-75. The sub-kind is the
// item's kind that every reader tests: 64 used up through a skill, 65 a disassembly tool, 66 a
// modification tool, 67 and 68 exchange tickets of items and of devils.
namespace RvItemField {
constexpr size_t CATEGORY = 4;        // uint8, 0 = equipment
constexpr size_t SUB_KIND = 5;        // uint8
constexpr size_t TYPE = 6;            // uint8, the equipment type
constexpr size_t FLAG = 7;            // uint8 0/1, other values show nothing
constexpr size_t GRADE = 8;           // uint8; above 99 a low grade of g - 100
constexpr size_t EXEMPTION = 9;       // uint8
constexpr size_t GENDER = 10;         // uint8
constexpr size_t LEVEL = 11;          // uint8
constexpr size_t MAX_STACK = 24;      // uint16
constexpr size_t MAX_DURABILITY = 26; // uint16
constexpr size_t PLUS = 28;           // int16
constexpr size_t LINKED_SKILL = 32;   // int32
constexpr size_t ALIGNMENT = 36;      // uint8
constexpr size_t MODIFY_CLASS = 37;   // uint8 0-2, the modification class
// The analysis tooltip's socket kind: the modification class (the sockets are the modifier slots); 0 and 1 show the
// socket line, 2 takes only the effects that always apply and shows none.
constexpr size_t SOCKET_KIND = MODIFY_CLASS;
constexpr size_t DEVIL_ID = 40;       // int32, the DevilBookData record a contract item binds; 0 none
// The item windows' fields: a uint32 flag word (0x1 may be offered, 0x8 may be discarded, 0x100 and 0x200 the
// first and second enchant slot open).
constexpr size_t FLAG_WORD = 44;
constexpr uint32_t FLAG_DISCARDABLE = 0x8;
constexpr uint32_t FLAG_STORABLE = 0x10; // may be kept in a storage box
constexpr uint32_t FLAG_FIRST_ENCHANT_SLOT = 0x100;
constexpr uint32_t FLAG_SECOND_ENCHANT_SLOT = 0x200;
// A bonus list item: type byte, percent flag byte, int16 value.
constexpr size_t BONUS_TYPE = 0;
constexpr size_t BONUS_PERCENT = 1;
constexpr size_t BONUS_VALUE = 2;
} // namespace RvItemField

// What the shops read of ItemData and ShopProductData. No layout names these fields: they take the free bytes of
// ItemData's plain areas (to be checked against data). The flag byte is the low byte of the flag word.
namespace RvItemField {
constexpr size_t DISPLAY_VALUE = 30;    // int16, the appearance model value
constexpr size_t SLOT_COUNT = 38;       // uint8 0-5, the enchant slots the item has
constexpr size_t EQUIP_CLASS = 39;      // int8, the fitting slot; 15-23 appearance items
constexpr size_t BUYING_PRICE = 48;     // int32
constexpr size_t SELLING_PRICE = 52;    // int32
constexpr size_t FLAG_BYTE = FLAG_WORD; // uint8
constexpr uint8_t FLAG_SELLABLE = 0x0C; // both bits: a shop buys the item
constexpr uint8_t FLAG_CASH_ITEM = 0x40;
} // namespace RvItemField
namespace RvShopProductField {
constexpr size_t ITEM = 4;       // int32
constexpr size_t COUNT = 8;      // int32, items per purchase
constexpr size_t PRICE = 12;     // int32, replaces the item's buying price when not 0
constexpr size_t FLAG_WORD = 16; // uint32
constexpr uint32_t FLAG_LOCKED = 0x1;
} // namespace RvShopProductField

// The repair shop's fields of ItemData, in the same free bytes (to be checked against data).
namespace RvItemField {
constexpr size_t REPAIR_BASE = 56;        // int32, the repair cost of one point before the shop's factor
constexpr uint8_t FLAG_REPAIRABLE = 0x88; // both bits: a repair shop takes the item
} // namespace RvItemField

namespace RvTextField {
constexpr size_t CITEM_DESCRIPTION = 180;  // CItemData: char[1564], between the trail colour and the equipment model
constexpr size_t CSKILL_DESCRIPTION = 132; // CSkillData: char[], after the name's 128 bytes
// A SkillData cost item: type byte, percent flag byte, uint16 value, int32 item id.
constexpr size_t COST_TYPE = 0;
constexpr size_t COST_PERCENT = 1;
constexpr size_t COST_VALUE = 2;
constexpr size_t COST_ITEM = 4;
} // namespace RvTextField

// EnchantData: the id (int16) at 0, the item id (its third key) at 8, then a kind and two halves.
namespace RvEnchantField {
constexpr size_t KIND = 12; // uint8: 1 first half, 2 second half, 3 both
constexpr size_t HALF[2] = {16, 3224};
constexpr size_t HALF_NAME = 0;    // char[64]
constexpr size_t HALF_GRADE = 64;  // uint8
constexpr size_t HALF_EFFECT = 68; // char[3140]
constexpr size_t HALF_EQUIP_MASK = 3208; // uint16: the equipment types the half can go on
} // namespace RvEnchantField

// ModificationData (the item id at 12), ModifiedEffectData and CModifiedEffectData.
namespace RvModificationField {
constexpr size_t EFFECT_ID = 16;   // int32
constexpr size_t LEVEL = 20;       // uint8
constexpr size_t EFFECT_GRADE = 3; // ModifiedEffectData: uint8 1-4
constexpr size_t EFFECT_NAME = 4;  // CModifiedEffectData: char[64]
constexpr size_t EFFECT_TEXT = 68; // CModifiedEffectData: char[808]
} // namespace RvModificationField

// CKeyItemData: 880 plain bytes; the table is keyed by the key-item number in the first byte.
namespace RvKeyItemField {
constexpr size_t NUMBER = 0;        // uint8, the key-item number 0..255
constexpr size_t SORT = 2;          // uint16, the list's order
constexpr size_t NAME = 4;          // char[192]
constexpr size_t DESCRIPTION = 196; // char[680]
constexpr size_t HIDDEN = 876;      // uint8, 1: never listed
} // namespace RvKeyItemField
