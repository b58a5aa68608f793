#pragma once
// The receive handler of a packet whose fields become, in order, the plain values of a
// message's payload: each value is read as the field of its type (int8 Char, uint8 UChar,
// bool a Char that is true when non-zero, int16 Short, uint16 UShort, int32 Int, uint32 UInt,
// int64 LongLong, float Float).

#include "client/game/records/RvValuesMessage.h"
#include "client/net/RvEventPacketHandler.h"
#include "client/net/packet/KvUnPacker.h"

#include <cstdint>

template <class T> T RvReadValue(KvUnPacker& kPacket);
template <> inline int8_t RvReadValue<int8_t>(KvUnPacker& kPacket)
{
    return kPacket.GetChar();
}
template <> inline uint8_t RvReadValue<uint8_t>(KvUnPacker& kPacket)
{
    return kPacket.GetUChar();
}
template <> inline bool RvReadValue<bool>(KvUnPacker& kPacket)
{
    return kPacket.GetChar() != 0;
}
template <> inline int16_t RvReadValue<int16_t>(KvUnPacker& kPacket)
{
    return kPacket.GetShort();
}
template <> inline uint16_t RvReadValue<uint16_t>(KvUnPacker& kPacket)
{
    return kPacket.GetUShort();
}
template <> inline int32_t RvReadValue<int32_t>(KvUnPacker& kPacket)
{
    return kPacket.GetInt();
}
template <> inline uint32_t RvReadValue<uint32_t>(KvUnPacker& kPacket)
{
    return kPacket.GetUInt();
}
template <> inline int64_t RvReadValue<int64_t>(KvUnPacker& kPacket)
{
    return kPacket.GetLongLong();
}
template <> inline float RvReadValue<float>(KvUnPacker& kPacket)
{
    return kPacket.GetFloat();
}

// The message with its values read in order (a braced list is evaluated left to right).
template <uint32_t Code, class... Fields>
RvValuesMessage<Code, Fields...>* RvNewValuesMessage(KvUnPacker& kPacket, const RvValuesMessage<Code, Fields...>*)
{
    return new RvValuesMessage<Code, Fields...>{RvReadValue<Fields>(kPacket)...};
}

template <class Message> Message* RvReadValuesMessage(KvUnPacker& kPacket)
{
    return RvNewValuesMessage(kPacket, static_cast<const Message*>(nullptr));
}

template <class Message> class RvValuesHandler : public RvEventPacketHandler
{
    void Read(int, KvUnPacker& kPacket) override { Post(RvReadValuesMessage<Message>(kPacket)); }
};
