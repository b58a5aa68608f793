#pragma once
// A zone change within the game (task type 191, registered "ZoneChange"). The login process starts it when the
// server moves a player who is already in the field into a zone (244); the first entry of a login stays the login
// process's own. It fades the screen out (29: 1000 ms to black); when the fade-out has ended (30) it posts the
// zone change 26 (zone id, second zone value); when the zone's data has loaded (28) it asks for the own character
// (178), places it at the zone change's position and direction (97) and asks for the partner there (179), the field
// and the screen fade in (27, 31) and, 4 s later, the zone's name shows (34). Then it ends. The end of an event
// (405) does not end it: it is logged and the zone change goes on.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvZoneChangeTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_ZONE_CHANGE;
    static constexpr const char* TASK_NAME = "ZoneChange";
    static constexpr int LOG_CHANNEL = 14;
    // Run just after the login process (10), which starts it.
    static constexpr int RUN_ORDER = 11;

    // A partner unit id of 0: no partner to place.
    RvZoneChangeTask(int32_t iZoneId, int32_t iZoneValue, int32_t iOwnUnitId, int32_t iPartnerUnitId, float fX,
                     float fY, float fAngle);

    bool Initialize() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;
    // The zone's data has loaded: 178 and 97 for the own character, then 179 for the partner, then the field-entry
    // messages.
    void PopRequest();

    int32_t GetZoneId() const { return m_iZoneId; }
    bool IsZoneSent() const { return m_bZoneSent; }

private:
    int32_t m_iZoneId;
    int32_t m_iZoneValue;
    int32_t m_iOwnUnitId;
    int32_t m_iPartnerUnitId;
    float m_fX;
    float m_fY;
    float m_fAngle;
    bool m_bZoneSent; // 26 went out at the end of the fade-out: the next 28 is this zone's
};

// The field-entry messages that the login and the zone change flows post once the player has appeared: the
// field fades in (27), the screen fades in from the last fade-out's colour (31: 1000 ms, colour 2), and 4 s later
// the zone's name shows (34 with the zone id).
void RvPostFieldFadeIn(const RvTask& kTask, int32_t iZoneId);
