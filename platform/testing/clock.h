#pragma once
// Steering of the layer's clocks for tests: one fake timeline behind every clock of the layer
// (QueryPerformanceCounter, GetTickCount, timeGetTime, GetSystemTime, GetLocalTime,
// GetSystemTimeAsFileTime, time, localtime) and Sleep. The timeline has a monotonic part (the
// tick count and the performance counter) and a wall clock with a fixed time-zone offset;
// advancing it moves both. Every function here may be called from any thread.

#include <cstdint>

namespace plat::testing {

// Switches every clock of the layer to the fake timeline, or back to the machine's clocks
// (the state a process starts in). The fake timeline keeps its value while not in use.
void UseFakeClock();
void UseRealClock();
bool FakeClockInUse();

// The machine's clocks again, and the fake timeline back to its start: monotonic time
// 86,400,000 ms (a day after the system started), wall clock 2009-01-01 00:00:00.000 UTC,
// time-zone offset 0, Sleep returning at once, no advance on reading.
void ResetClock();

// The fake monotonic time in milliseconds. GetTickCount and timeGetTime give its low 32 bits,
// so a value just below 2^32 makes them wrap as the clock advances; the performance counter
// shows the same instant in its own units. The wall clock does not move.
void SetFakeTickCount(uint64_t milliseconds);

// The fake wall clock: seconds since 1970 (UTC) and milliseconds. The seconds lie between 0
// and the end of the year 3000, the milliseconds between 0 and 999; outside that the call
// fails and changes nothing. The monotonic time does not move.
bool SetFakeSystemTime(int64_t secondsSince1970, unsigned milliseconds);

// Local time while the fake clock is in use: UTC plus this fixed offset (540 = nine hours
// east of Greenwich), without daylight saving. Between -14 and +14 hours, else it fails.
bool SetFakeTimeZoneOffset(int minutesEastOfUtc);

// Moves the monotonic time and the wall clock forward together.
void AdvanceFakeClock(uint64_t milliseconds);
void AdvanceFakeClockMicroseconds(uint64_t microseconds);

// Sleep on the fake clock always advances it by the time asked for. By default it returns at
// once; with real sleeping on it also waits that long, so that other threads get to run.
void SetFakeSleepIsReal(bool real);

// Every reading of a fake clock advances the timeline by this much after the reading is
// taken (0, the default, turns it off): code that polls a clock in a loop sees it move.
void SetFakeClockAutoAdvance(uint64_t microseconds);

// Timer resolution requests made by timeBeginPeriod and not yet ended by timeEndPeriod.
unsigned TimerPeriodRequests();

// The fake clock, fresh, for the life of a scope (a fixture member or a local); the machine's
// clocks again afterwards.
class FakeClockScope
{
public:
    FakeClockScope()
    {
        ResetClock();
        UseFakeClock();
    }
    ~FakeClockScope() { ResetClock(); }
    FakeClockScope(const FakeClockScope&) = delete;
    FakeClockScope& operator=(const FakeClockScope&) = delete;
};

} // namespace plat::testing
