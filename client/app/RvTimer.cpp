/*
 * Runs repeating timers on one replaceable clock shared by all of them; Start sets the due time
 * and IsDue moves it on.
 */
#include "client/app/RvTimer.h"

#include <windows.h>
#include <mmsystem.h>

#include <atomic>

namespace {

// Largest interval whose due time still counts as ahead in IsDue's signed comparison; 0x80000001
// would look overdue at once.
constexpr uint32_t MAX_TIMER_INTERVAL = 0x7FFFFFFFu;

uint32_t PlatformTimerClock()
{
    return timeGetTime();
}

std::atomic<RvTimer::ClockFunction> g_pfnTimerClock{&PlatformTimerClock};

} // namespace

RvTimer::RvTimer() : m_uiInterval(0), m_uiDueTime(0), m_bStarted(false)
{
}

void RvTimer::Start(uint32_t uiIntervalMs)
{
    m_uiInterval = uiIntervalMs > MAX_TIMER_INTERVAL ? MAX_TIMER_INTERVAL : uiIntervalMs;
    m_uiDueTime = Now() + m_uiInterval;
    m_bStarted = true;
}

void RvTimer::Stop()
{
    m_bStarted = false;
}

bool RvTimer::IsDue()
{
    if (!m_bStarted)
        return false;
    uint32_t uiNow = Now();
    // Due once the clock has passed the due time, not on it.
    if (static_cast<int32_t>(uiNow - m_uiDueTime) > 0) {
        // Stepping from the old due time, not from now, keeps the rhythm when calls come late.
        m_uiDueTime += m_uiInterval;
        return true;
    }
    // More than one interval left means the clock went back: with interval 100 and due time 1100,
    // a clock at 500 leaves 600, so the due time becomes 600.
    if (m_uiDueTime - uiNow > m_uiInterval) {
        m_uiDueTime = uiNow + m_uiInterval;
        return true;
    }
    return false;
}

uint32_t RvTimer::Now()
{
    return g_pfnTimerClock.load()();
}

void RvTimer::SetClock(ClockFunction pfnClock)
{
    g_pfnTimerClock.store(pfnClock ? pfnClock : &PlatformTimerClock);
}
