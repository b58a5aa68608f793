/*
 * Fills an item record from a packet, field by field in wire order. The full read chains two steps
 * with &&, so the second starts only once the object id was read.
 */
#include "client/net/RvItemRecordReader.h"

namespace {

bool ReadItemModifier(KvUnPacker& kPacket, KvFieldType eTag, uint8_t& ucValue)
{
    if (eTag == KvTypeUChar)
        return kPacket.ReadUChar(ucValue);
    // Any tag other than KvTypeUChar is read as a Char; the cast keeps the bits, so -1 is stored
    // as 255.
    int8_t cValue = 0;
    if (!kPacket.ReadChar(cValue))
        return false;
    ucValue = static_cast<uint8_t>(cValue);
    return true;
}

} // namespace

bool RvReadItemObjectId(KvUnPacker& kPacket, RvItemRecord& kRecord)
{
    return kPacket.ReadLongLong(kRecord.m_objectId);
}

bool RvReadItemFields(KvUnPacker& kPacket, RvItemRecord& kRecord, KvFieldType eModifierTag)
{
    uint16_t usDurability = 0;
    if (!kPacket.ReadUInt(kRecord.m_itemId) || !kPacket.ReadUShort(kRecord.m_count) ||
        !kPacket.ReadUShort(usDurability))
        return false;
    // Set only after all three reads succeeded, so a failure among them leaves the record's
    // durability as it was.
    kRecord.SetDurabilityRaw(usDurability);
    if (!kPacket.ReadChar(kRecord.m_valueA) || !kPacket.ReadUShort(kRecord.m_valueB) ||
        !kPacket.ReadChar(kRecord.m_valueC) || !kPacket.ReadShort(kRecord.m_enchantIds[0]) ||
        !kPacket.ReadShort(kRecord.m_enchantIds[1]))
        return false;
    for (uint8_t& ucModifier : kRecord.m_modifiers) {
        if (!ReadItemModifier(kPacket, eModifierTag, ucModifier))
            return false;
    }
    return true;
}

bool RvReadItemRecord(KvUnPacker& kPacket, RvItemRecord& kRecord, KvFieldType eModifierTag)
{
    return RvReadItemObjectId(kPacket, kRecord) && RvReadItemFields(kPacket, kRecord, eModifierTag);
}
