#pragma once
// The receive handler of a packet whose (at most two) fields become a plain message's two
// parameters, each widened from its field type (Char and Short with their sign, UChar and
// UShort without); and the request case that writes a plain message's parameters as the
// fields of the types given. Both take void for a parameter that is not used.

#include "client/app/RvTaskMessage.h"
#include "client/net/RvEventPacketHandler.h"
#include "client/net/RvGameNetwork.h"
#include "client/net/RvValuesHandler.h"
#include "client/net/packet/KvPacker.h"
#include "client/net/packet/KvUnPacker.h"

#include <cstdint>
#include <string>
#include <type_traits>

template <class T> int32_t RvReadParam(KvUnPacker& kPacket)
{
    (void)kPacket;
    if constexpr (std::is_void_v<T>)
        return 0;
    else
        return static_cast<int32_t>(RvReadValue<T>(kPacket));
}

template <uint32_t Code, class P1 = void, class P2 = void> class RvParamsHandler : public RvEventPacketHandler
{
    void Read(int, KvUnPacker& kPacket) override
    {
        const int32_t iParam1 = RvReadParam<P1>(kPacket);
        const int32_t iParam2 = RvReadParam<P2>(kPacket);
        Post(new RvTaskMessage(Code, iParam1, iParam2));
    }
};

template <class T> void RvAddParam(KvPacker& kPacker, int32_t iValue)
{
    (void)kPacker;
    (void)iValue;
    if constexpr (std::is_same_v<T, int8_t>)
        kPacker.AddChar(static_cast<int8_t>(iValue), "");
    else if constexpr (std::is_same_v<T, uint8_t>)
        kPacker.AddUChar(static_cast<uint8_t>(iValue), "");
    else if constexpr (std::is_same_v<T, uint16_t>)
        kPacker.AddUShort(static_cast<uint16_t>(iValue), "");
    else if constexpr (std::is_same_v<T, int32_t>)
        kPacker.AddInt(iValue, "");
    else if constexpr (std::is_same_v<T, uint32_t>)
        kPacker.AddUInt(static_cast<uint32_t>(iValue), "");
    else
        static_assert(std::is_void_v<T>, "a parameter goes out as Char, UChar, UShort, Int or UInt");
}

template <uint16_t PacketId, class P1 = void, class P2 = void>
int RvSendParams(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    KvPacker kPacker;
    kPacker.Init(PacketId, "");
    RvAddParam<P1>(kPacker, kMessage.GetParam1());
    RvAddParam<P2>(kPacker, kMessage.GetParam2());
    return kNetwork.Send(kPacker);
}

// A String field read into a zeroed buffer of iCapacity bytes (at most iCapacity - 1
// characters are kept; a missing or short field gives the empty text).
std::string RvReadText(KvUnPacker& kPacket, int iCapacity);
