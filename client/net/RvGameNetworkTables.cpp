#include "client/net/RvGameNetworkTables.h"

#include "client/net/RvGameSessionPackets.h"
#include "client/net/RvGameUnitPackets.h"

namespace {

// One line per packet id the game server sends.
const RvGameHandlerEntry g_akRvGameHandlers[] = {
    {1, &RvCreatePacketHandler<RvGameHandler1>},     {3, &RvCreatePacketHandler<RvGameHandler3>},
    {9, &RvCreatePacketHandler<RvGameHandler9>},     {17, &RvCreatePacketHandler<RvGameHandler17>},
    {18, &RvCreatePacketHandler<RvGameHandler18>},   {19, &RvCreatePacketHandler<RvGameHandler19>},
    {20, &RvCreatePacketHandler<RvGameHandler20>},   {21, &RvCreatePacketHandler<RvGameHandler21>},
    {23, &RvCreatePacketHandler<RvGameHandler23>},   {24, &RvCreatePacketHandler<RvGameHandler24>},
    {26, &RvCreatePacketHandler<RvGameHandler26>},   {27, &RvCreatePacketHandler<RvGameHandler27>},
    {40, &RvCreatePacketHandler<RvGameHandler40>},   {87, &RvCreatePacketHandler<RvGameHandler87>},
    {89, &RvCreatePacketHandler<RvGameHandler89>},   {97, &RvCreatePacketHandler<RvGameHandler97>},
    {100, &RvCreatePacketHandler<RvGameHandler100>}, {102, &RvCreatePacketHandler<RvGameHandler102>},
    {115, &RvCreatePacketHandler<RvGameHandler115>},
};

// One line per request code with a case (codes 162-785).
const RvGameRequestEntry g_akRvGameRequests[] = {
    {164, &RvSendReady},         {165, &RvSendLogout},
    {166, &RvSendLogoutCancel},  {167, &RvSendChannelListRequest},
    {168, &RvSendChannelChange}, {171, &RvSendChatMessage},
    {180, &RvSendZoneEntered},   {181, &RvSendPartnerRequest},
    {206, &RvSendClockRequest},
};

} // namespace

const RvGameHandlerEntry* RvGetGameHandlerTable(size_t& stCount)
{
    stCount = sizeof(g_akRvGameHandlers) / sizeof(g_akRvGameHandlers[0]);
    return g_akRvGameHandlers;
}

const RvGameRequestEntry* RvGetGameRequestTable(size_t& stCount)
{
    stCount = sizeof(g_akRvGameRequests) / sizeof(g_akRvGameRequests[0]);
    return g_akRvGameRequests;
}
