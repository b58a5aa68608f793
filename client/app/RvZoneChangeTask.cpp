#include "client/app/RvZoneChangeTask.h"

#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskPost.h"
#include "engine/system/NiLog.h"

namespace {

constexpr uint32_t ZONE_CHANGE_MESSAGE = RV_TMES_ZONE_CHANGE;
constexpr uint32_t ZONE_FADE_OUT = RV_TMES_FADE_OUT;
constexpr uint32_t ZONE_FADE_OUT_ENDED = RV_TMES_FADE_OUT_ENDED;
constexpr uint32_t ZONE_DATA_LOADED = 28;
constexpr uint32_t ZONE_PLAYER_POP = 178;
constexpr uint32_t ZONE_FIELD_FADE_IN = RV_TMES_PLAYER_APPEARED;
constexpr uint32_t ZONE_SCREEN_FADE_IN = RV_TMES_FADE_IN;
constexpr uint32_t ZONE_SHOW_NAME = 34;
constexpr uint32_t ZONE_EVENT_END = RV_TMES_EVENT_END;
constexpr int32_t ZONE_FADE_MS = 1000;
constexpr int32_t ZONE_FADE_BLACK = 0;
constexpr int32_t ZONE_FADE_LAST_COLOUR = 2;
constexpr float ZONE_NAME_DELAY = 4.0f;

} // namespace

RvZoneChangeTask::RvZoneChangeTask(int32_t iZoneId, int32_t iZoneValue, int32_t iOwnUnitId, int32_t iPartnerUnitId,
                                   float fX, float fY, float fAngle)
    : m_iZoneId(iZoneId), m_iZoneValue(iZoneValue), m_iOwnUnitId(iOwnUnitId), m_iPartnerUnitId(iPartnerUnitId),
      m_fX(fX), m_fY(fY), m_fAngle(fAngle), m_bZoneSent(false)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

bool RvZoneChangeTask::Initialize()
{
    RvPostFromTask(*this, new RvTaskMessage(ZONE_FADE_OUT, ZONE_FADE_MS, ZONE_FADE_BLACK));
    return true;
}

bool RvZoneChangeTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    if (pkMessage->GetCode() == ZONE_FADE_OUT_ENDED && !m_bZoneSent) {
        m_bZoneSent = true;
        RvPostFromTask(*this, new RvTaskMessage(ZONE_CHANGE_MESSAGE, m_iZoneId, m_iZoneValue));
    } else if (pkMessage->GetCode() == ZONE_DATA_LOADED && m_bZoneSent) {
        PopRequest();
        return false;
    } else if (pkMessage->GetCode() == ZONE_EVENT_END) {
        // The server's end of an event (an event may have sent the player here): the balloon and choice windows
        // close on it, the zone change goes on to its end.
        NiLogMessage(LOG_CHANNEL, "RvZoneChangeTask::RecvMsg EventEnd[%d] %s\n", m_iZoneId,
                     m_bZoneSent ? "ZoneLoading" : "FadingOut");
    }
    return true;
}

void RvZoneChangeTask::PopRequest()
{
    NiLogMessage(LOG_CHANNEL, "RvZoneChangeTask::PopRequest[%d] PlayerPopSend\n", m_iOwnUnitId);
    RvPostFromTask(*this, new RvTaskMessage(ZONE_PLAYER_POP, m_iOwnUnitId));
    // The own character stands at the zone change's point and direction in the new zone (97, to the unit update).
    RvPostFromTask(*this, new RvTaskMessage97(m_iOwnUnitId, m_fX, m_fY, m_fAngle));
    if (m_iPartnerUnitId > 0) {
        NiLogMessage(LOG_CHANNEL, "RvZoneChangeTask::PopRequest[%d] PartnerPopSend\n", m_iPartnerUnitId);
        RvPostFromTask(*this, new RvTaskMessage179(m_iPartnerUnitId, m_fX, m_fY, m_fAngle));
    }
    RvPostFieldFadeIn(*this, m_iZoneId);
}

void RvPostFieldFadeIn(const RvTask& kTask, int32_t iZoneId)
{
    RvPostFromTask(kTask, new RvTaskMessage(ZONE_FIELD_FADE_IN));
    RvPostFromTask(kTask, new RvTaskMessage(ZONE_SCREEN_FADE_IN, ZONE_FADE_MS, ZONE_FADE_LAST_COLOUR));
    if (RvTaskManager* pkManager = kTask.GetManager())
        pkManager->PostMessage(new RvTaskMessage(ZONE_SHOW_NAME, iZoneId), ZONE_NAME_DELAY);
}
