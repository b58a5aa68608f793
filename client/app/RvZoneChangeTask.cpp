#include "client/app/RvZoneChangeTask.h"

#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskPost.h"
#include "client/app/RvTaskMessages.h"
#include "engine/system/NiLog.h"

namespace {

constexpr uint32_t ZONE_CHANGE_MESSAGE = 26;
constexpr uint32_t ZONE_FADE_OUT_ENDED = RV_TMES_FADE_OUT_ENDED;
constexpr uint32_t ZONE_PLAYER_POP = 178;

} // namespace

RvZoneChangeTask::RvZoneChangeTask(int32_t iZoneId, int32_t iOwnUnitId, int32_t iPartnerUnitId, float fX, float fY,
                                   float fAngle)
    : m_iZoneId(iZoneId), m_iOwnUnitId(iOwnUnitId), m_iPartnerUnitId(iPartnerUnitId), m_fX(fX), m_fY(fY),
      m_fAngle(fAngle)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

bool RvZoneChangeTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (pkMessage && pkMessage->GetCode() == ZONE_FADE_OUT_ENDED)
        RvPostFromTask(*this, new RvTaskMessage(ZONE_CHANGE_MESSAGE, m_iZoneId));
    return true;
}

void RvZoneChangeTask::PopRequest()
{
    NiLogMessage(LOG_CHANNEL, "RvZoneChangeTask::PopRequest[%d] PlayerPopSend\n", m_iOwnUnitId);
    RvPostFromTask(*this, new RvTaskMessage(ZONE_PLAYER_POP, m_iOwnUnitId));
    if (m_iPartnerUnitId > 0) {
        NiLogMessage(LOG_CHANNEL, "RvZoneChangeTask::PopRequest[%d] PartnerPopSend\n", m_iPartnerUnitId);
        RvPostFromTask(*this, new RvTaskMessage179(m_iPartnerUnitId, m_fX, m_fY, m_fAngle));
    }
}
