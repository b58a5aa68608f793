#include "client/graphics/KvWorldClock.h"

namespace {

float g_fTimeOfDay = 0.0f;

} // namespace

float GetTimeOfDay()
{
    return g_fTimeOfDay;
}

void SetTimeOfDay(float fMinutes)
{
    if (fMinutes < 0.0f)
        fMinutes = 0.0f;
    else if (fMinutes >= 1440.0f)
        fMinutes -= 1440.0f;
    g_fTimeOfDay = fMinutes;
}
