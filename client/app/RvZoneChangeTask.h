#pragma once
// The zone change process: when the fade-out has ended (30) it posts 26 with the zone id;
// when the zone's data has loaded (PopRequest) it asks for the own character (178) and the
// partner (179 at its position and direction).

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvZoneChangeTask : public RvTask
{
public:
    // No other code names this task by type; the id only has to be its own.
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_ZONE_CHANGE;
    static constexpr const char* TASK_NAME = "ZoneChange";
    static constexpr int LOG_CHANNEL = 14;

    RvZoneChangeTask(int32_t iZoneId, int32_t iOwnUnitId, int32_t iPartnerUnitId, float fX, float fY, float fAngle);

    bool RecvMsg(RvTaskMessage* pkMessage) override;
    void PopRequest();

private:
    int32_t m_iZoneId;
    int32_t m_iOwnUnitId;
    int32_t m_iPartnerUnitId;
    float m_fX;
    float m_fY;
    float m_fAngle;
};
