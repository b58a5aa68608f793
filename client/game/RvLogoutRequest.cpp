/*
 * Drives one pending logout or channel change as a small state machine fed by task messages.
 * StartRequest posts the request, a non-negative first answer starts the countdown in RecvMsg, and
 * Update then ticks it down until the final answer makes the task ask the process manager to end
 * it. Without a connection the task starts the countdown and supplies the final answer itself. The
 * destructor relies on the sent and locked flags to decide what still has to be undone.
 */
#include "client/game/RvLogoutRequest.h"

#include "client/app/RvGameServerLink.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvCoomon.h"

#include <cmath>

namespace {

constexpr uint32_t LOGOUT_REQUEST = 165;
constexpr uint32_t LOGOUT_CANCEL = 166;
constexpr uint32_t CHANNEL_REQUEST = 168;
constexpr uint32_t SERVER_ANSWER = RV_TMES_LOGOUT_ANSWER;
constexpr uint32_t SERVER_FINAL_ANSWER = RV_TMES_LOGOUT_DONE;

// The feature tasks locked in the last second, in the order they are locked.
const int32_t g_aiLockedFeatures[] = {19, 18, 22, 23, 25, 64, 59, 52, 50, 166, 165, 164, 46, 82};

bool ServerConnected()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager && pkManager->TaskExists(RV_TASK_TYPE_GAMESV_NETWORK) && RvIsGameServerConnected();
}

void ShowCountdown(int32_t iMode, int32_t iSeconds)
{
    if (iMode == 0 || iMode == 1)
        RvCoomon::OutputSystemMessage(51, "", "", iSeconds);
    else if (iMode == 3)
        RvCoomon::OutputSystemMessage(2, "", "", iSeconds);
}

RvTask* CreateLogoutRequest(const RvTaskMessage* pkRequest)
{
    return pkRequest ? new RvLogoutRequest(pkRequest->GetParam1(), pkRequest->GetParam2()) : nullptr;
}

} // namespace

RvLogoutRequest::RvLogoutRequest(int32_t iMode, int32_t iValue)
    : m_iMode(iMode), m_iValue(iValue), m_fCountdown(-1.0f), m_ucRequestSent(0), m_ucAnswered(0), m_ucLocked(0)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

RvLogoutRequest::~RvLogoutRequest()
{
    // Once the features are locked, ending the task only releases them and sends no cancel. Before
    // that, a cancel goes out only while a request is open; both answers that end the task clear
    // m_ucRequestSent first for this reason.
    if (m_ucLocked) {
        SetLocked(false);
    } else if (m_ucRequestSent) {
        m_fCountdown = -1.0f;
        PostToAllTasks(new RvTaskMessage(LOGOUT_CANCEL));
        if (!m_ucAnswered)
            ShowCancelMessage();
    }
}

bool RvLogoutRequest::Initialize()
{
    SetStep(1);
    m_ucLocked = 0;
    StartRequest(m_iMode, m_iValue);
    SetStep(2);
    return true;
}

void RvLogoutRequest::StartRequest(int32_t iMode, int32_t iValue)
{
    m_iMode = iMode;
    m_iValue = iValue;
    m_fCountdown = -1.0f;
    m_ucAnswered = 0;
    if (iMode == 0 || iMode == 1) {
        PostToAllTasks(new RvTaskMessage(LOGOUT_REQUEST));
        m_ucRequestSent = 1;
    } else if (iMode == 3) {
        PostToAllTasks(new RvTaskMessage(CHANNEL_REQUEST, static_cast<uint8_t>(iValue)));
        m_ucRequestSent = 1;
    }
    // This check comes after the post because it overwrites the mode. In mode 2 neither the
    // countdown nor the cancel text is shown.
    if (!ServerConnected()) {
        m_iMode = 2;
        m_fCountdown = COUNTDOWN_SECONDS;
    }
}

bool RvLogoutRequest::Update()
{
    // A negative countdown means that none is running: the task is waiting for an answer or has
    // already run out.
    if (m_fCountdown < 0.0f)
        return true;
    SetStep(3);
    const float fBefore = m_fCountdown;
    const float fElapsed = GetElapsedTime();
    if (m_fCountdown > fElapsed) {
        m_fCountdown -= fElapsed;
    } else {
        m_fCountdown = -1.0f;
        // With a server, the task keeps waiting for its final answer; otherwise this message takes
        // the same path through RecvMsg.
        if (!ServerConnected())
            PostToAllTasks(new RvTaskMessage(SERVER_FINAL_ANSWER, 0));
    }
    // A second is reported when the countdown leaves it, using the value before the step: 10.2
    // falling to 9.9 shows 10, and 1.1 falling to 0.9 locks the features and shows 1. The end
    // value of -1 also differs from 0, but 0 shows nothing.
    if (std::floor(fBefore) != std::floor(m_fCountdown)) {
        const int32_t iSeconds = static_cast<int32_t>(std::floor(fBefore));
        if (iSeconds == 1)
            SetLocked(true);
        if (iSeconds == 1 || iSeconds == 2 || iSeconds == 3 || iSeconds == 5 || iSeconds == 10)
            ShowCountdown(m_iMode, iSeconds);
    }
    SetStep(4);
    return true;
}

bool RvLogoutRequest::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case RV_TMES_LOGOUT_REQUEST:
        // Repeating the running request is ignored, so it does not restart the countdown. The
        // channel matters only in mode 3.
        if (pkMessage->GetParam1() != m_iMode || (m_iMode == 3 && pkMessage->GetParam2() != m_iValue)) {
            // The cancel text depends on m_iMode, so it has to be shown before StartRequest
            // replaces the mode.
            ShowCancelMessage();
            StartRequest(pkMessage->GetParam1(), pkMessage->GetParam2());
        }
        break;
    case SERVER_ANSWER:
        if (pkMessage->GetParam1() < 0) {
            m_fCountdown = -1.0f;
            m_ucRequestSent = 0;
            EndSelf();
        } else {
            m_fCountdown = COUNTDOWN_SECONDS;
        }
        break;
    case SERVER_FINAL_ANSWER:
        m_ucAnswered = 1;
        m_ucRequestSent = 0;
        if (pkMessage->GetParam1() < 0)
            ShowCancelMessage();
        EndSelf();
        break;
    default:
        break;
    }
    return true;
}

void RvLogoutRequest::ShowCancelMessage() const
{
    if (m_iMode == 0 || m_iMode == 1)
        RvCoomon::OutputSystemMessage(52, "", "", 0);
    else if (m_iMode == 3)
        RvCoomon::OutputSystemMessage(3, "", "", 0);
}

void RvLogoutRequest::SetLocked(bool bLocked)
{
    // Repeated calls with the same state do nothing, so each round of pauses is matched by one
    // round of resumes.
    if (bLocked == (m_ucLocked != 0))
        return;
    for (int32_t iType : g_aiLockedFeatures)
        PostToTaskType(new RvTaskMessage(bLocked ? RV_TMES_PAUSE_PROCESS : RV_TMES_RESUME_PROCESS, iType),
                       RV_TASK_TYPE_GAME_PROC_MANAGER);
    m_ucLocked = bLocked ? 1 : 0;
}

void RvLogoutRequest::EndSelf()
{
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

void RegisterLogoutRequestTask()
{
    RvTaskFactory::Register(RvLogoutRequest::TYPE_ID, &CreateLogoutRequest);
}
