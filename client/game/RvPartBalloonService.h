#pragma once
// Speech balloons without time limit over a part of a unit (a bazaar clerk's shop title), as the
// chat task (type 44) shows them when it implements RvPartBalloonService. Without such a task the
// helpers log on channel 12 and answer false; nothing is shown.

#include <cstdint>

class RvPartBalloonService
{
public:
    virtual ~RvPartBalloonService() = default;

    // Shows the UTF-8 text over the unit's part until removed; an empty text removes the balloon.
    virtual bool SetPartBalloon(int32_t iUnitId, int32_t iPart, const char* pcText) = 0;
    // Closes and forgets the balloon of that unit and part; nothing when there is none.
    virtual void RemoveBalloon(int32_t iUnitId, int32_t iPart) = 0;
};

// The service of the running chat task, or null.
RvPartBalloonService* FindPartBalloonService();

bool SetPartBalloon(int32_t iUnitId, int32_t iPart, const char* pcText);
bool RemoveBalloon(int32_t iUnitId, int32_t iPart);
