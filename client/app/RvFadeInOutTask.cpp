/*
 * Follows one screen fade from request to end. RecvMsg records the request and hands it to the
 * installed handler, Update keeps checking while an end is due, and CheckFadeEnd posts the end
 * message. Handler and query are shared by all instances.
 */
#include "client/app/RvFadeInOutTask.h"

#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"

namespace {

RvFadeInOutTask::FadeHandler g_pfnFadeHandler = nullptr;
RvFadeInOutTask::FadingQuery g_pfnFadingQuery = nullptr;

} // namespace

RvFadeInOutTask::RvFadeInOutTask()
    : m_fDirection(0.0f), m_ucWaiting(0), m_uiLastCode(0), m_uiLastColour(0), m_fLastSeconds(0.0f)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

void RvFadeInOutTask::SetFadeHandler(FadeHandler pfnHandler)
{
    g_pfnFadeHandler = pfnHandler;
}

void RvFadeInOutTask::SetFadingQuery(FadingQuery pfnQuery)
{
    g_pfnFadingQuery = pfnQuery;
}

bool RvFadeInOutTask::Initialize()
{
    m_fDirection = 0.0f;
    m_ucWaiting = 0;
    return true;
}

bool RvFadeInOutTask::Update()
{
    if (m_ucWaiting)
        CheckFadeEnd();
    return true;
}

void RvFadeInOutTask::CheckFadeEnd()
{
    if (g_pfnFadingQuery && g_pfnFadingQuery())
        return;
    // The direction still tells which fade this was, so the message has to be built before the
    // reset below.
    if (RvTaskManager* pkManager = GetManager())
        pkManager->PostMessage(new RvTaskMessage(m_fDirection > 0.0f ? FADE_OUT_ENDED : FADE_IN_ENDED));
    // Cleared even without a manager; a mark left standing would make each later Update announce
    // the same end again.
    m_ucWaiting = 0;
    m_fDirection = 0.0f;
}

bool RvFadeInOutTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    const uint32_t uiCode = pkMessage->GetCode();
    if (uiCode != RV_TMES_FADE_OUT && uiCode != RV_TMES_FADE_IN)
        return true;
    const bool bOut = uiCode == RV_TMES_FADE_OUT;
    // Overwrites a request that is still waiting: 29 followed by 31 before the end leaves the
    // direction at -1, so 32 is posted and no 30.
    m_ucWaiting = 1;
    m_fDirection = bOut ? 1.0f : -1.0f;
    m_uiLastCode = uiCode;
    m_uiLastColour = static_cast<uint32_t>(pkMessage->GetParam2());
    m_fLastSeconds = pkMessage->GetParam1() * 0.001f;
    if (g_pfnFadeHandler)
        g_pfnFadeHandler(bOut, m_uiLastColour, m_fLastSeconds);
    return true;
}
