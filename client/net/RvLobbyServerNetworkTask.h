#pragma once
// The lobby network task (type 189, registered "LobbyNetwork", run order 176): owns the lobby
// session, connects with retries, logs in with the challenge digest and turns the lobby task
// messages (140-149, 151, 152) into requests.
//
// Messages: posts 138 (param1 0 connected, -1 given up after three attempts), 139 (lost; the
// task ends) and 152 (login failures: -101 request 3 not sent, -102 request 5 not sent, -103
// no reply in 30 s, or a negative challenge).

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <string>

class RvLobbyNetwork;

class RvLobbyServerNetworkTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_LOBBY_NETWORK;
    static constexpr const char* TASK_NAME = "LobbyNetwork";
    static constexpr int32_t RUN_ORDER = 176;
    static constexpr float RETRY_INTERVAL = 5.0f;
    static constexpr float REPLY_TIMEOUT = 30.0f;
    static constexpr int MAX_ATTEMPTS = 3;
    static constexpr int SEND_BUFFER = 1024;
    static constexpr int RECEIVE_BUFFER = 4096;
    static constexpr int LOG_CHANNEL = 14;

    RvLobbyServerNetworkTask(const char* pcHost, uint16_t usPort);
    ~RvLobbyServerNetworkTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    bool IsConnected() const;
    int GetAttemptCount() const { return m_iAttempts; }
    RvLobbyNetwork* GetNetwork() const { return m_pkNetwork; }
    const std::string& GetLastText() const { return m_kLastText; }

private:
    bool Connect(float fNow);
    void SendLogin(const RvTaskMessage& kMessage);
    void AnswerChallenge(int32_t iChallenge);
    void ForgetPassword();

    bool m_bWasConnected;
    RvLobbyNetwork* m_pkNetwork;
    std::string m_kHost;
    uint16_t m_usPort;
    float m_fAttemptTime;
    int m_iAttempts;
    std::string m_kAccountName;
    std::string m_kPassword;
    float m_fRequestTime;     // task time of the authentication request the reply time-out runs from
    bool m_bReplyPending = false; // the authentication request waits for its result (152)
    std::string m_kLastText;
};
