#pragma once
// The logout process (task type 173, registered "Logout"), started with a mode and a byte:
// modes 0 and 1 ask to log out (165), mode 3 to change to the byte's channel (168), mode 2
// asks nothing. 217 answers the request (negative: refused); 218 ends the process through the
// process manager. Ended while its request is still pending, it cancels it (166). Its end saves
// the window layout first.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvTaskManager;

class RvLogoutTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_LOGOUT;
    static constexpr const char* TASK_NAME = "Logout";
    static constexpr int LOG_CHANNEL = 14;

    RvLogoutTask(int32_t iMode, int32_t iByte);
    ~RvLogoutTask() override;

    bool Initialize() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    int32_t GetMode() const { return m_iMode; }
    bool IsPending() const { return m_bPending; }
    bool WasRefused() const { return m_bRefused; }
    bool WasAccepted() const { return m_bAccepted; }

private:
    int32_t m_iMode;
    int32_t m_iByte;
    bool m_bPending;
    bool m_bRefused;
    bool m_bAccepted;
    RvTaskManager* m_pkManager;
};
