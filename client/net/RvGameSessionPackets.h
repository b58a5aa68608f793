#pragma once
// The game-server session, channel and chat packets: the login challenge and result (1, 3),
// the logout answer (9), the ping echo (87), the channel list (100), the next server's
// address (102), the game clock (115) and the chat line (40), and the request cases of their
// task messages.

#include "client/net/RvEventPacketHandler.h"

class RvGameNetwork;
class RvTaskMessage;

class RvGameHandler1 : public RvEventPacketHandler
{
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler3 : public RvEventPacketHandler
{
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler9 : public RvEventPacketHandler
{
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler40 : public RvEventPacketHandler
{
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler87 : public RvEventPacketHandler
{
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler100 : public RvEventPacketHandler
{
public:
    static constexpr int ENTRY_BYTES = 4; // smallest channel entry
private:
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler102 : public RvEventPacketHandler
{
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler115 : public RvEventPacketHandler
{
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

// Request cases.
int RvSendReady(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);              // 164
int RvSendLogout(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);             // 165
int RvSendLogoutCancel(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);       // 166
int RvSendChannelListRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage); // 167
int RvSendChannelChange(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);      // 168
int RvSendChatMessage(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);        // 171
int RvSendZoneEntered(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);        // 180
int RvSendPartnerRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);     // 181
int RvSendClockRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);       // 206
