#pragma once
// The logout request task ("LogoutRequest", type 30): carries the player's request to log
// out or change channel through the server's ten-second countdown. It sends the request,
// counts down with system messages, locks the feature windows in the last second and cancels
// the request at the server when it ends early. The game process manager opens it on task
// message 25 (param1 the mode, param2 the channel) and ends it on message 19.
//
// Modes: 0 and 1 log out, 3 changes to the channel, 2 counts down without a server (the mode
// a request takes when no game-server connection is up).

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvLogoutRequest : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_LOGOUT_REQUEST;
    static constexpr const char* TASK_NAME = "LogoutRequest";
    static constexpr float COUNTDOWN_SECONDS = 10.2f;

    RvLogoutRequest(int32_t iMode, int32_t iValue);
    ~RvLogoutRequest() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    int32_t GetMode() const { return m_iMode; }
    int32_t GetChannel() const { return m_iValue; }
    float GetCountdown() const { return m_fCountdown; }
    bool IsLocked() const { return m_ucLocked != 0; }

private:
    void StartRequest(int32_t iMode, int32_t iValue);
    void ShowCancelMessage() const;
    void SetLocked(bool bLocked);
    void EndSelf();

    int32_t m_iMode;
    int32_t m_iValue;
    float m_fCountdown;
    uint8_t m_ucRequestSent;
    uint8_t m_ucAnswered;
    uint8_t m_ucLocked;
};

// Registers the task with the task factory, so that message 25 opens it.
void RegisterLogoutRequestTask();
