#pragma once
// The game protocol's two tables: the receive handler of every packet id the game server
// sends, and the request case of every task message code (162-785) the game-server task
// turns into a packet. Each packet family adds its lines to both tables in
// RvGameNetworkTables.cpp.

#include <cstddef>
#include <cstdint>

class KvPacketHandler;
class RvGameNetwork;
class RvTaskMessage;

struct RvGameHandlerEntry
{
    uint16_t m_usPacketId;
    KvPacketHandler* (*m_pfnCreate)();
};

struct RvGameRequestEntry
{
    uint32_t m_uiCode;
    // Reads the message's arguments and calls one sender; its result is the sender's.
    int (*m_pfnSend)(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage);
};

const RvGameHandlerEntry* RvGetGameHandlerTable(size_t& stCount);
const RvGameRequestEntry* RvGetGameRequestTable(size_t& stCount);

// The first and last request codes.
static constexpr uint32_t RV_GAME_REQUEST_FIRST = 162;
static constexpr uint32_t RV_GAME_REQUEST_LAST = 785;
