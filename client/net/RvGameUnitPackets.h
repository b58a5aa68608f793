#pragma once
// The game-server packets that place units without a full record: the field devil (17), the
// devil body (18), the drop and treasure objects (19), the non-player character (20), the
// field object (21), another player's devil (23), the removals (24, 26, 27, 97) and the partner's placement (89);
// the full records of the own character (15), another player (22) and the own partner (16); the
// devil list (93), one devil of it (95) and the partner summon (96); the pop and devil-list requests.

#include "client/game/records/RvUnitData.h"
#include "client/net/RvEventPacketHandler.h"

// Reads a counted status-effect list {UInt effect id, Int value, UChar level} into the map; a
// later entry of the same id replaces the earlier one.
void RvReadStatusEffects(KvUnPacker& kPacket, RvUnitStatus& kStatus);

class RvGameNetwork;
class RvTaskMessage;

class RvGameHandler15 : public RvEventPacketHandler
{
public:
    static constexpr int ID_BYTES = 4;

private:
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler16 : public RvEventPacketHandler
{
public:
    static constexpr int ID_BYTES = 4;
    static constexpr int LEARNING_BYTES = 8;

private:
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler22 : public RvEventPacketHandler
{
public:
    static constexpr int EXTRA_TEXT_SIZE = 192;

private:
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler93 : public RvEventPacketHandler
{
public:
    static constexpr int ENTRY_BYTES = 26;
    static constexpr int ID_BYTES = 4;

private:
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler95 : public RvEventPacketHandler
{
public:
    static constexpr int ID_BYTES = 4;

private:
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler96 : public RvEventPacketHandler
{
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler17 : public RvEventPacketHandler
{
public:
    static constexpr int EFFECT_BYTES = 9;

private:
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler18 : public RvEventPacketHandler
{
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler19 : public RvEventPacketHandler
{
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler20 : public RvEventPacketHandler
{
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler21 : public RvEventPacketHandler
{
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler24 : public RvEventPacketHandler
{
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler26 : public RvEventPacketHandler
{
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler27 : public RvEventPacketHandler
{
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler97 : public RvEventPacketHandler
{
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler89 : public RvEventPacketHandler
{
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler23 : public RvEventPacketHandler
{
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

// Request cases.
int RvSendPlayerPop(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);        // 178 -> 25
int RvSendPartnerPop(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);       // 179 -> 88
int RvSendDevilListRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage); // 182 -> 92
int RvSendDevilRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);     // 183 -> 94
