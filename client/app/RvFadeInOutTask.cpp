#include "client/app/RvFadeInOutTask.h"

#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"

namespace {

RvFadeInOutTask::FadeHandler g_pfnFadeHandler = nullptr;

} // namespace

RvFadeInOutTask::RvFadeInOutTask() : m_uiLastCode(0), m_uiLastColour(0), m_fLastSeconds(0.0f)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

void RvFadeInOutTask::SetFadeHandler(FadeHandler pfnHandler)
{
    g_pfnFadeHandler = pfnHandler;
}

bool RvFadeInOutTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    const uint32_t uiCode = pkMessage->GetCode();
    if (uiCode != RV_TMES_FADE_OUT && uiCode != RV_TMES_FADE_IN)
        return true;
    m_uiLastCode = uiCode;
    m_uiLastColour = static_cast<uint32_t>(pkMessage->GetParam2());
    m_fLastSeconds = pkMessage->GetParam1() / 1000.0f;
    if (g_pfnFadeHandler)
        g_pfnFadeHandler(uiCode == RV_TMES_FADE_OUT, m_uiLastColour, m_fLastSeconds);
    return true;
}
