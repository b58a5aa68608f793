#pragma once
// The game-server packets of movement, zone changes and unit states (29-37, 110, 112), the
// clock sample, the own partner's position and the small unit notices (244-265, 294), and the
// request cases of their task messages. Every handler copies its fields in order into its
// message; none looks at the values.

#include "client/app/RvTaskMessageCodes.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/net/RvEventPacketHandler.h"
#include "client/net/packet/KvUnPacker.h"

class RvGameNetwork;
class RvTaskMessage;

// A unit id and the floats of the message, posted under the code.
template <class Message, uint32_t Code> class RvUnitFloatsHandler : public RvEventPacketHandler
{
    void Read(int, KvUnPacker& kPacket) override
    {
        const int32_t iUnitId = kPacket.GetInt();
        float afValues[Message::FLOATS];
        for (float& fValue : afValues)
            fValue = kPacket.GetFloat();
        Post(new Message(Code, iUnitId, afValues));
    }
};

typedef RvUnitFloatsHandler<RvTaskMessage237, 237> RvGameHandler29;
typedef RvUnitFloatsHandler<RvTaskMessage239, 239> RvGameHandler30;
typedef RvUnitFloatsHandler<RvTaskMessage240, 240> RvGameHandler31;
typedef RvUnitFloatsHandler<RvTaskMessage241, 241> RvGameHandler33;
typedef RvUnitFloatsHandler<RvTaskMessage243, RV_TMES_UNIT_PLACED> RvGameHandler34;
typedef RvUnitFloatsHandler<RvTaskMessage242, 242> RvGameHandler112;
typedef RvUnitFloatsHandler<RvTaskMessage238, 238> RvGameHandler249;
typedef RvUnitFloatsHandler<RvTaskMessage258, 258> RvGameHandler251;

class RvGameHandler35 : public RvEventPacketHandler
{
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler37 : public RvEventPacketHandler
{
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler110 : public RvEventPacketHandler
{
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

// The clock sample: delivered to every running task at once, before the next packet.
class RvGameHandler244 : public RvEventPacketHandler
{
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler245 : public RvEventPacketHandler
{
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler255 : public RvEventPacketHandler
{
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler257 : public RvEventPacketHandler
{
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler265 : public RvEventPacketHandler
{
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler294 : public RvEventPacketHandler
{
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

// Request cases.
int RvSendMoveRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);         // 169, 172 -> 28
int RvSendValueRequest36(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);      // 170 -> 36
int RvSendStopRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);         // 173, 174 -> 111
int RvSendStiffRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);        // 175, 176 -> 32
int RvSendTurnRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);         // 177 -> 248
int RvSendContinueChoice(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);      // 184 -> 103
int RvSendAreaEntered(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);         // 185 -> 113
int RvSendClockSampleRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);  // 162 -> 243
int RvSendRequestListValue256(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage); // 202 -> 256
int RvSendRequestListValue254(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage); // 423 -> 254
