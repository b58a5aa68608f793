/*
 * Keeps the time of day and the moon phase in file-level variables that the functions here share
 * without locking. AdvanceWorldClock moves both from the application time; the setters change the
 * time without stepping the moon.
 */
#include "client/graphics/KvWorldClock.h"

namespace {

float g_fDayLength = 30.0f;
float g_fTimeOfDay = 0.0f;
float g_fLastApplicationTime = 0.0f;
uint8_t g_ucClockRunning = 1;
uint32_t g_uiMoonPhase = 0;

} // namespace

void SetDayLength(float fSeconds)
{
    g_fDayLength = fSeconds < 1.0f ? 1.0f : fSeconds;
}

float GetDayLength()
{
    return g_fDayLength;
}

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

void AddTimeOfDay(float fMinutes)
{
    float fTime = g_fTimeOfDay + fMinutes;
    if (fTime < 0.0f)
        fTime += 1440.0f;
    if (fTime >= 1440.0f)
        fTime -= 1440.0f;
    g_fTimeOfDay = fTime;
}

uint8_t SetWorldClockRunning(uint8_t ucRunning)
{
    g_ucClockRunning = ucRunning != 0;
    return ucRunning;
}

uint8_t IsWorldClockRunning()
{
    return g_ucClockRunning;
}

uint32_t SetMoonPhase(uint32_t uiPhase)
{
    if (uiPhase <= 15)
        g_uiMoonPhase = uiPhase;
    return uiPhase;
}

uint32_t GetMoonPhase()
{
    return g_uiMoonPhase;
}

void AdvanceWorldClock(float fNow)
{
    float fElapsed = g_fLastApplicationTime > 0.0f ? fNow - g_fLastApplicationTime : 0.0f;
    g_fLastApplicationTime = fNow;
    // At a day length of 30 seconds, one real second is 48 game minutes. A clock that stands still
    // or goes back adds nothing.
    float fMinutes = fElapsed > 0.0f ? fElapsed / g_fDayLength * 1440.0f : 0.0f;
    float fOld = g_fTimeOfDay;
    if (g_ucClockRunning)
        g_fTimeOfDay = fOld + fMinutes;
    // Tested before the wrap, while midnight still shows as 1440 or more: 1430 plus 24 gives 1454,
    // steps the phase, and becomes 14.
    if ((fOld < 720.0f && g_fTimeOfDay >= 720.0f) || (fOld < 1440.0f && g_fTimeOfDay >= 1440.0f))
        g_uiMoonPhase = g_uiMoonPhase >= 15 ? 0 : g_uiMoonPhase + 1;
    if (g_fTimeOfDay >= 1440.0f)
        g_fTimeOfDay -= 1440.0f;
}
