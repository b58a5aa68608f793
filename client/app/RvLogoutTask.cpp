/*
 * Turns the mode into at most one request, tracks the answers in three flags and withdraws the
 * request on destruction if it is still open. Initialize posts the request and sets m_bPending,
 * RecvMsg updates the flags, and the destructor reads m_bPending to decide whether a cancel is
 * due.
 */
#include "client/app/RvLogoutTask.h"

#include "client/app/RvClientApplication.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskPost.h"
#include "client/app/RvTaskTypes.h"
#include "engine/system/NiLog.h"

namespace {

constexpr uint32_t LOGOUT_REQUEST = 165;
constexpr uint32_t LOGOUT_CANCEL = 166;
constexpr uint32_t LOGOUT_CHANNEL_CHANGE = 168;
constexpr uint32_t LOGOUT_ANSWER = RV_TMES_LOGOUT_ANSWER;
constexpr uint32_t LOGOUT_DONE = RV_TMES_LOGOUT_DONE;

} // namespace

RvLogoutTask::RvLogoutTask(int32_t iMode, int32_t iByte)
    : m_iMode(iMode), m_iByte(iByte), m_bPending(false), m_bRefused(false), m_bAccepted(false), m_pkManager(nullptr)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

RvLogoutTask::~RvLogoutTask()
{
    // The window layout is saved first; a failed save keeps the previous file.
    const RvClientApplication::UIHooks& kHooks = RvClientApplication::GetUIHooks();
    if (kHooks.pfnSaveWindowLayout && !kHooks.pfnSaveWindowLayout())
        NiLogMessage(LOG_CHANNEL, "RvLogoutTask> the window layout could not be saved\n");
    // The manager has already let go of the task when it deletes it.
    if (m_bPending && m_pkManager)
        m_pkManager->PostMessage(new RvTaskMessage(LOGOUT_CANCEL));
}

bool RvLogoutTask::Initialize()
{
    // Kept in a member because GetManager answers null once the manager has unlinked the task, and
    // the destructor still needs somewhere to post the cancel.
    m_pkManager = GetManager();
    if (m_iMode == 0 || m_iMode == 1) {
        RvPostFromTask(*this, new RvTaskMessage(LOGOUT_REQUEST));
        m_bPending = true;
    } else if (m_iMode == 3) {
        RvPostFromTask(*this, new RvTaskMessage(LOGOUT_CHANNEL_CHANGE, m_iByte));
        m_bPending = true;
    }
    return true;
}

bool RvLogoutTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    if (pkMessage->GetCode() == LOGOUT_ANSWER && m_bPending) {
        if (pkMessage->GetParam1() < 0) {
            m_bRefused = true;
            m_bPending = false;
        } else {
            // Acceptance leaves m_bPending set. It is cleared by LOGOUT_DONE, so a task destroyed
            // between the two still posts the cancel.
            m_bAccepted = true;
        }
    } else if (pkMessage->GetCode() == LOGOUT_DONE) {
        m_bPending = false;
        // The end is asked for by a queued message carrying this task's type id, so the handler
        // returns true and the task stays registered for now.
        if (RvTaskManager* pkManager = GetManager())
            pkManager->PostMessageToType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID),
                                         RV_TASK_TYPE_GAME_PROC_MANAGER);
    }
    return true;
}
