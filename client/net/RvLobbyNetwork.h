#pragma once
// The lobby session: ten receive handlers (server packets 2-20, even ids) and ten request
// senders (1-19, odd ids). A close of the connection posts 139.

#include "client/net/KvNetwork.h"

#include <cstdint>

class RvLobbyNetwork : public KvNetwork
{
public:
    static constexpr int32_t CLIENT_VERSION = 1207;
    static constexpr int RECORD_CHARACTER_BYTES = 84; // smallest character record of packet 10
    static constexpr int RECORD_WORLD_BYTES = 4;      // smallest world record of packet 12
    static constexpr int RECORD_ENTRY_BYTES = 4;      // smallest channel entry of packet 12

    RvLobbyNetwork();
    ~RvLobbyNetwork() override;

    int OnConnected(int iConnectionId) override;
    int OnDisconnected(int iConnectionId, const char* pcReason) override;

    int SendText(const char* pcText);                                                                  // 1
    int SendLogin(const char* pcAccountName, uint8_t ucBonusFlag);                                     // 3
    int SendChallengeAnswer(const char* pcDigest);                                                     // 5
    int SendSelectCharacter(int8_t cCharacter, int8_t cEntry);                                         // 7
    int SendRequest9();                                                                                // 9
    int SendCreateCharacter(int8_t cFirst, const char* pcText, int8_t cByte, const int32_t* piValues); // 13
    int SendRequest11();                                                                               // 11
    int SendRequest15(int8_t cValue);                                                                  // 15
    int SendRequest17(int8_t cValue);                                                                  // 17
    int SendRequest19();                                                                               // 19

    int CreateCharacterRequest(int8_t cWorld, const char* pcName, int8_t cBaseType, const int32_t* piValues)
    {
        return SendCreateCharacter(cWorld, pcName, cBaseType, piValues);
    }
};
