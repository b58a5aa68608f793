#pragma once
// The request case of a message whose payload is a row of plain values: each value becomes
// the field of its type, in order (int8 Char, int16 Short, int32 Int, uint32 UInt, int64
// LongLong, float Float).

#include "client/game/records/RvValuesMessage.h"
#include "client/net/RvGameNetwork.h"
#include "client/net/packet/KvPacker.h"

#include <cstdint>
#include <tuple>
#include <utility>

inline void RvAddValue(KvPacker& kPacker, int8_t cValue)
{
    kPacker.AddChar(cValue, "");
}
inline void RvAddValue(KvPacker& kPacker, int16_t sValue)
{
    kPacker.AddShort(sValue, "");
}
inline void RvAddValue(KvPacker& kPacker, int32_t iValue)
{
    kPacker.AddInt(iValue, "");
}
inline void RvAddValue(KvPacker& kPacker, uint32_t uiValue)
{
    kPacker.AddUInt(uiValue, "");
}
inline void RvAddValue(KvPacker& kPacker, int64_t llValue)
{
    kPacker.AddLongLong(llValue, "");
}
inline void RvAddValue(KvPacker& kPacker, float fValue)
{
    kPacker.AddFloat(fValue, "");
}

template <class Message, size_t... Is>
void RvAddValues(KvPacker& kPacker, const Message& kMessage, std::index_sequence<Is...>)
{
    (RvAddValue(kPacker, kMessage.template Get<Is>()), ...);
}

// Sends the message's first Count values (all by default) as the packet; another class sends nothing.
template <class Message, size_t Count = Message::FIELD_COUNT>
int RvSendValues(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage, uint16_t usPacketId)
{
    const Message* pkMessage = dynamic_cast<const Message*>(&kMessage);
    if (!pkMessage)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker;
    kPacker.Init(usPacketId, "");
    RvAddValues(kPacker, *pkMessage, std::make_index_sequence<Count>());
    return kNetwork.Send(kPacker);
}
