#pragma once
// A repeating millisecond timer for task code: Start(interval), then IsDue once a frame.
//
// Times are 32-bit milliseconds compared by unsigned difference, so a timer keeps working
// when its clock wraps past 2^32. The clock is the program-wide timer clock: the platform's
// millisecond timer until the game clock installs its own reading (milliseconds since the
// server-time synchronisation, 0 while there is no game-system task) with SetClock.

#include <cstdint>

class RvTimer
{
public:
    typedef uint32_t (*ClockFunction)();

    // Not started: IsDue answers false.
    RvTimer();

    // Due the interval after now, and every interval after that. Intervals above 2^31 - 1 ms
    // are taken as 2^31 - 1.
    void Start(uint32_t uiIntervalMs);
    void Stop();
    bool IsStarted() const { return m_bStarted; }

    // True, with the due time moved on by one interval, when the clock has reached the due
    // time (so a late caller gets one true per elapsed interval). Also true when the clock
    // went back to before the current interval began (a resynchronised or wrapped clock):
    // the timer then starts over from now instead of waiting for the old due time.
    bool IsDue();

    uint32_t GetInterval() const { return m_uiInterval; }
    uint32_t GetDueTime() const { return m_uiDueTime; }

    // The timer clock now.
    static uint32_t Now();
    // Installs the timer clock; null puts back the platform's millisecond timer.
    static void SetClock(ClockFunction pfnClock);

private:
    uint32_t m_uiInterval;
    uint32_t m_uiDueTime;
    bool m_bStarted;
};
