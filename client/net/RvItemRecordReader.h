#pragma once
// The one wire form of an item record, read in two steps so that packets which put a field
// between the object id and the rest (the shop records), or stop after the object id, use the
// same reader: LongLong object id | UInt item id, UShort count, UShort durability, Char value A,
// UShort value B, Char value C, Short and Short enchant ids, five one-byte modifiers (Char or
// UChar, as the packet has them). Each read stops at the first field that fails and says so;
// the fields read before it stay in the record.

#include "client/game/records/RvItemRecord.h"
#include "client/net/packet/KvFieldType.h"
#include "client/net/packet/KvUnPacker.h"

// Step one: the object id.
bool RvReadItemObjectId(KvUnPacker& kPacket, RvItemRecord& kRecord);
// Step two: the item id and everything after it; sets the durability in whole units.
bool RvReadItemFields(KvUnPacker& kPacket, RvItemRecord& kRecord, KvFieldType eModifierTag);
// Both steps.
bool RvReadItemRecord(KvUnPacker& kPacket, RvItemRecord& kRecord, KvFieldType eModifierTag);
