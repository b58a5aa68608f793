/*
 * Declares both directions of the skill and battle traffic with the game server. Incoming packets
 * each have an RvGameHandler type whose number is the packet id. It is a class with its own Read,
 * or a typedef of RvValuesHandler when the packet maps directly onto one message. Outgoing traffic
 * goes through free functions that take the network and a task message and return an int. The
 * RvSendSkillUse function takes plain values instead, so a skill use can be sent without a task
 * message.
 */
#pragma once
// The game-server packets of skills, battle and unit parameters (51-85) and the request cases
// of the skill, battle, expert, detail and partner-list tasks.

#include "client/game/records/RvBattleMessages.h"
#include "client/net/RvEventPacketHandler.h"
#include "client/net/RvValuesHandler.h"

#include <cstdint>
#include <vector>

// Forward declarations are enough because the functions below take both types only by reference.
class RvGameNetwork;
class RvTaskMessage;

// Read lands in the private part of the class, so it is reached through the RvEventPacketHandler
// interface and not on the concrete type. The macro leaves out the last semicolon, which each use
// supplies.
#define RV_BATTLE_HANDLER(id)                                                                                          \
    class RvGameHandler##id : public RvEventPacketHandler                                                              \
    {                                                                                                                  \
        void Read(int iConnectionId, KvUnPacker& kPacket) override;                                                    \
    }

RV_BATTLE_HANDLER(54);
RV_BATTLE_HANDLER(62);
RV_BATTLE_HANDLER(65);
RV_BATTLE_HANDLER(70);
RV_BATTLE_HANDLER(71);
RV_BATTLE_HANDLER(74);
RV_BATTLE_HANDLER(75);
RV_BATTLE_HANDLER(76);
#undef RV_BATTLE_HANDLER

// Packets read straight into their messages.
typedef RvValuesHandler<RvTaskMessage303> RvGameHandler51;
// Message numbers do not follow packet ids: 52 carries message 304, while 85 carries 273. Change a
// pair only together with the layout of its message.
typedef RvValuesHandler<RvTaskMessage304> RvGameHandler52;
typedef RvValuesHandler<RvTaskMessage307> RvGameHandler55;
typedef RvValuesHandler<RvTaskMessage310> RvGameHandler57;
typedef RvValuesHandler<RvTaskMessage311> RvGameHandler58;
typedef RvValuesHandler<RvTaskMessage312> RvGameHandler59;
typedef RvValuesHandler<RvTaskMessage313> RvGameHandler60;
typedef RvValuesHandler<RvTaskMessage315> RvGameHandler67;
typedef RvValuesHandler<RvTaskMessage426> RvGameHandler78;
typedef RvValuesHandler<RvTaskMessage427> RvGameHandler80;
typedef RvValuesHandler<RvTaskMessage428> RvGameHandler82;
typedef RvValuesHandler<RvTaskMessage273> RvGameHandler85;

// The sizes are public, so code outside the class can use them while Read stays private.
class RvGameHandler56 : public RvEventPacketHandler
{
public:
    static constexpr int TARGET_BYTES = 54;
    static constexpr int EFFECT_BYTES = 9;
    static constexpr int ID_BYTES = 4;

private:
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

// EFFECT_BYTES is a separate constant from the one in RvGameHandler56. Both are 9, and changing
// one leaves the other as it was.
class RvGameHandler68 : public RvEventPacketHandler
{
public:
    static constexpr int EFFECT_BYTES = 9;

private:
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler69 : public RvEventPacketHandler
{
public:
    static constexpr int ID_BYTES = 4;

private:
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler72 : public RvEventPacketHandler
{
public:
    static constexpr int ID_BYTES = 4;

private:
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

class RvGameHandler77 : public RvEventPacketHandler
{
public:
    static constexpr int ENTRY_BYTES = 5;

private:
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

// ENTRY_BYTES is scoped to its class: 8 here, 5 in RvGameHandler77.
class RvGameHandler83 : public RvEventPacketHandler
{
public:
    static constexpr int ENTRY_BYTES = 8;

private:
    void Read(int iConnectionId, KvUnPacker& kPacket) override;
};

// Level-up messages reach the tasks this late (seconds).
static constexpr float RV_LEVEL_UP_DELAY = 1.2f;

// Packet 48; -1 (nothing sent) when the argument list does not fit in one packet.
int RvSendSkillUse(RvGameNetwork& kNetwork, int32_t iUnitId, uint32_t uiSkillId,
                   const std::vector<int32_t>& kArguments);

// Request cases.
int RvSendSkillUseRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage); // 294 -> 48
// The arrows read from task message to packet id, so message 295 leaves as packet 49.
int RvSendRequest49(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);       // 295 -> 49
int RvSendRequest50(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);       // 296 -> 50
int RvSendRequest61(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);       // 297 -> 61
int RvSendRequest66(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);       // 298 -> 66
int RvSendRequest73(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);       // 186 -> 73
int RvSendRequest79(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);       // 421 -> 79
int RvSendRequest81(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);       // 422 -> 81
int RvSendRequest84(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);       // 196 -> 84
