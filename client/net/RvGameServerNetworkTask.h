#pragma once
// The game-server network task (type 190, registered "GameNetwork", run order 177): owns the
// game session, connects with retries, logs in with the challenge digest, keeps the
// connection alive and turns request task messages (codes 162-785) into packets.
//
// Messages: posts 160 (param1 0 connected, -1 given up after three attempts), 161 (lost after
// it was connected; the task ends), 163 (the login, to every task) and 216 (login failures);
// takes 163, 215 (challenge), 216 (result), 248 (ping echo) and the request codes.

#include "client/app/RvLoginStatusSource.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <string>

class RvGameNetwork;

class RvGameServerNetworkTask : public RvTask, public RvLoginStatusSource
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_GAMESV_NETWORK;
    static constexpr const char* TASK_NAME = "GameNetwork";
    static constexpr int32_t RUN_ORDER = 177;
    static constexpr float RETRY_INTERVAL = 5.0f;
    static constexpr float MISSING_GRACE = 5.0f;
    static constexpr float KEEPALIVE_INTERVAL = 10.0f;
    static constexpr float LOGIN_TIMEOUT = 30.0f;
    static constexpr int MAX_ATTEMPTS = 3;

    enum LoginStatus
    {
        LOGIN_IDLE = 0,
        LOGIN_CHALLENGE_ANSWERED = 1,
        LOGIN_DONE = 2,
        LOGIN_SEND_FAILED = -11,
        LOGIN_FAILED = -12,
        LOGIN_TIMEOUT_STATUS = -13,
    };

    RvGameServerNetworkTask(const char* pcHost, uint16_t usPort);
    ~RvGameServerNetworkTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    bool IsConnected() const;
    int GetLoginStatus() const override { return m_iLoginStatus; }
    int GetPing() const { return m_iPing; }
    int GetAttemptCount() const { return m_iAttempts; }
    RvGameNetwork* GetNetwork() const { return m_pkNetwork; }

private:
    bool Step(float fNow);
    bool Connect(float fNow);
    void SendLogin(const RvTaskMessage& kMessage);
    void AnswerChallenge(int32_t iChallenge);
    void Dispatch(const RvTaskMessage& kMessage);
    void ForgetPassword();

    bool m_bWasConnected;
    RvGameNetwork* m_pkNetwork;
    std::string m_kHost;
    uint16_t m_usPort;
    float m_fKeepaliveTime;
    int m_iPing;
    float m_fAttemptTime;
    int m_iAttempts;
    std::string m_kAccountName;
    std::string m_kPassword;
    float m_fRequestTime;
    float m_fMissingTime;
    int m_iLoginStatus;
};
