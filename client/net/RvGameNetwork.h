#pragma once
// The game-server session: its constructor registers one receive handler per packet id that
// the game server sends (the table in RvGameNetworkTables.cpp), and it offers one sender per
// request. A sender builds its packet and returns what KvNetwork::Send returns.

#include "client/net/KvNetwork.h"

#include <cstdint>

class RvTaskMessage;

// What a request sender answers for a message that does not carry its arguments; otherwise a
// sender answers KvNetwork::Send's result.
constexpr int RV_REQUEST_NOT_SENT = -1;

class RvGameNetwork : public KvNetwork
{
public:
    RvGameNetwork();
    ~RvGameNetwork() override;

    // The request of a task message (codes 162-785) through its sender; the sender's result,
    // RV_REQUEST_NOT_SENT for a code without one.
    int SendRequest(const RvTaskMessage& kMessage);

    // The game task watches the connection itself: neither does anything.
    int OnConnected(int iConnectionId) override;
    int OnDisconnected(int iConnectionId, const char* pcReason) override;

    // Session, channel and chat requests.
    int SendLogin(const char* pcAccountName, int32_t iConnectionNumber); // 0
    int SendLoginDigest(const char* pcDigest);                           // 2
    int SendReady();                                                     // 4
    int SendLogout(int32_t iMode);                                       // 5: 6 logout, 7 cancel
    int SendChannelChange(int8_t cChannel);                              // 5: 8 and the channel
    int SendPing(uint32_t uiTimeStamp);                                  // 86
    int SendZoneEntered();                                               // 90
    int SendPartnerRequest();                                            // 91
    int SendChannelListRequest();                                        // 99
    int SendClockRequest();                                              // 114
    int SendChat(uint16_t usKindCode, const char* pcText);               // 38
    int SendTell(const char* pcTarget, const char* pcText);              // 39
    int SendGroupChat(int32_t iGroupId, const char* pcText);             // 334
};
