#pragma once
// Packets of at most two plain fields that travel in a plain message's two parameters: the
// receive handler that reads the fields into param1 and param2 (each widened with its sign, a
// UChar or UShort as 0-255 or 0-65535), and the request case that writes param1 and param2 as
// the packet's fields. Without fields the handler posts the bare code and the request is the
// bare header.

#include "client/app/RvTaskMessage.h"
#include "client/net/RvGameNetwork.h"
#include "client/net/RvValuesHandler.h"
#include "client/net/RvValuesSender.h"
#include "client/net/packet/KvPacker.h"

#include <cstdint>

template <uint32_t Code, class... Fields> class RvParamsHandler : public RvEventPacketHandler
{
    static_assert(sizeof...(Fields) <= 2, "two parameters");
    void Read(int, KvUnPacker& kPacket) override
    {
        int32_t aiParams[2] = {0, 0};
        int i = 0;
        // A comma fold reads the fields left to right.
        ((aiParams[i++] = static_cast<int32_t>(RvReadValue<Fields>(kPacket))), ...);
        (void)kPacket;
        (void)i;
        Post(new RvTaskMessage(Code, aiParams[0], aiParams[1]));
    }
};

// The UShort of a parameter; the other field types are written as RvSendValues writes them.
inline void RvAddValue(KvPacker& kPacker, uint16_t usValue)
{
    kPacker.AddUShort(usValue, "");
}

template <uint16_t PacketId, class... Fields> void RvSendParams(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    static_assert(sizeof...(Fields) <= 2, "two parameters");
    KvPacker kPacker;
    kPacker.Init(PacketId, "");
    const int32_t aiParams[2] = {kMessage.GetParam1(), kMessage.GetParam2()};
    int i = 0;
    (RvAddValue(kPacker, static_cast<Fields>(aiParams[i++])), ...);
    (void)aiParams;
    (void)i;
    kNetwork.Send(kPacker);
}
