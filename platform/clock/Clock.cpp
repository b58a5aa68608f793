/*
 * Serves Win32 time calls and two C runtime ones from either the machine's clocks or the fake
 * timeline in plat::FakeClock. Wall-clock calls go through ReadWall, tick and performance-counter
 * calls through ReadMonotonic, and these two pick the source anew on each call. Sleep and
 * plat_crt_localtime ask FakeClock themselves. While the fake clock is in use, Sleep moves it
 * forward, and so does reading it when an auto-advance is set. The timer-period requests are a
 * separate count behind their own lock, and no clock here consults them.
 */
#include "win32/clock.h"

#include "platform/clock/FakeClock.h"
#include "platform/testing/clock.h"
#include "win32/base.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <sched.h>

namespace {

constexpr LONGLONG kCounterFrequency = 10000000; // 100-ns units
constexpr int64_t kSecondsFrom1601To1970 = 11644473600;

// Rounds towards minus infinity for a positive divisor, where C++ division rounds towards zero.
// FloorDivide(-1, 1000000) has quotient 0 and remainder -1, so it gives -1, and the microseconds
// left over are 999999 rather than negative.
int64_t FloorDivide(int64_t value, int64_t divisor)
{
    int64_t quotient = value / divisor;
    return (value % divisor < 0) ? quotient - 1 : quotient;
}

timespec ReadMachineClock(clockid_t id)
{
    timespec now{};
    clock_gettime(id, &now);
    return now;
}

// One reading of the wall clock, from the machine or from the fake timeline.
struct WallReading
{
    int64_t seconds; // since 1970, UTC
    unsigned microseconds;
    bool fake;
    int32_t offsetMinutes; // only when fake
};

WallReading ReadWall()
{
    plat::FakeClock& fake = plat::FakeClock::Instance();
    if (fake.InUse()) {
        // One Read supplies seconds, microseconds and offset from the same instant. A second Read
        // could already be later, because each one applies the auto-advance.
        plat::FakeClock::Reading reading = fake.Read();
        int64_t seconds = FloorDivide(reading.wallMicroseconds, 1000000);
        return {seconds, static_cast<unsigned>(reading.wallMicroseconds - seconds * 1000000), true,
                reading.offsetMinutes};
    }
    timespec now = ReadMachineClock(CLOCK_REALTIME);
    return {static_cast<int64_t>(now.tv_sec), static_cast<unsigned>(now.tv_nsec / 1000), false, 0};
}

// The monotonic time of the clock in use, in microseconds, and on the machine's clock the
// remaining nanoseconds for the performance counter's finer units.
uint64_t ReadMonotonic(unsigned* nanoseconds)
{
    plat::FakeClock& fake = plat::FakeClock::Instance();
    if (fake.InUse()) {
        *nanoseconds = 0;
        return fake.Read().monotonicMicroseconds;
    }
    timespec now = ReadMachineClock(CLOCK_MONOTONIC);
    *nanoseconds = static_cast<unsigned>(now.tv_nsec % 1000);
    return static_cast<uint64_t>(now.tv_sec) * 1000000 + static_cast<uint64_t>(now.tv_nsec / 1000);
}

// The cast keeps the low 32 bits, so the value wraps to 0 after 4294967296 ms, about 49.7 days.
// Callers should compare two readings by unsigned subtraction. Under the fake clock each call is a
// Read and so applies the auto-advance.
DWORD ReadMilliseconds()
{
    unsigned nanoseconds = 0;
    return static_cast<DWORD>(ReadMonotonic(&nanoseconds) / 1000);
}

// Local time of a fake reading: UTC moved by the fixed offset, no daylight saving.
void BreakDownFakeLocal(int64_t seconds, int32_t offsetMinutes, struct tm* parts)
{
    time_t local = static_cast<time_t>(seconds + static_cast<int64_t>(offsetMinutes) * 60);
    // The shift is already in the seconds, so the UTC breakdown yields local fields whatever time
    // zone the machine has. gmtime_r describes its result as UTC, which is why the offset is
    // written afterwards.
    gmtime_r(&local, parts);
    parts->tm_isdst = 0;
    parts->tm_gmtoff = static_cast<long>(offsetMinutes) * 60;
}

// struct tm counts years from 1900 and months from 0, while SYSTEMTIME holds the full year and
// months from 1: tm_year 109 and tm_mon 0 become 2009 and 1.
void FillSystemTime(const struct tm& parts, unsigned milliseconds, LPSYSTEMTIME out)
{
    out->wYear = static_cast<WORD>(parts.tm_year + 1900);
    out->wMonth = static_cast<WORD>(parts.tm_mon + 1);
    out->wDayOfWeek = static_cast<WORD>(parts.tm_wday);
    out->wDay = static_cast<WORD>(parts.tm_mday);
    out->wHour = static_cast<WORD>(parts.tm_hour);
    out->wMinute = static_cast<WORD>(parts.tm_min);
    out->wSecond = static_cast<WORD>(parts.tm_sec);
    out->wMilliseconds = static_cast<WORD>(milliseconds);
}

void SleepOnMachine(DWORD milliseconds)
{
    if (milliseconds == 0) {
        sched_yield();
        return;
    }
    // Split because tv_nsec must stay below one second: 1500 ms becomes 1 s and 500000000 ns.
    timespec rest{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000};
    // When a signal interrupts it, nanosleep writes the time still left into rest, so the loop
    // resumes with the remainder instead of starting the full wait again. Any other error ends the
    // wait.
    while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
}

// The lock guards both members, and total stays equal to the sum of the counts in open. A period
// whose count falls to zero is erased, so finding an entry means at least one request is pending.
struct TimerPeriods
{
    std::mutex lock;
    std::map<UINT, unsigned> open; // period -> requests not yet ended
    unsigned total = 0;
};

TimerPeriods& Periods()
{
    static TimerPeriods* periods = new TimerPeriods; // outlives every static destructor
    return *periods;
}

} // namespace

BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount)
{
    if (!lpPerformanceCount) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    unsigned nanoseconds = 0;
    uint64_t microseconds = ReadMonotonic(&nanoseconds);
    // Ten units to the microsecond, plus the whole hundreds of the leftover nanoseconds: 1 s and
    // 234567890 ns arrive as 1234567 and 890, giving 12345670 + 8 = 12345678. The scale must agree
    // with kCounterFrequency.
    lpPerformanceCount->QuadPart = static_cast<LONGLONG>(microseconds * 10 + nanoseconds / 100);
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency)
{
    if (!lpFrequency) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    lpFrequency->QuadPart = kCounterFrequency;
    return TRUE;
}

DWORD GetTickCount()
{
    return ReadMilliseconds();
}

DWORD timeGetTime()
{
    return ReadMilliseconds();
}

// Records the request and leaves the clocks and Sleep as they are. The same period may be
// requested repeatedly, and each request needs its own timeEndPeriod.
MMRESULT timeBeginPeriod(UINT uPeriod)
{
    if (uPeriod == 0)
        return TIMERR_NOCANDO;
    TimerPeriods& periods = Periods();
    std::lock_guard<std::mutex> guard(periods.lock);
    ++periods.open[uPeriod];
    ++periods.total;
    return TIMERR_NOERROR;
}

// Takes back one request for exactly this period. After two begins with 1, one end with 1 leaves a
// total of 1, while an end with 2 finds no entry and returns TIMERR_NOCANDO with the total
// unchanged.
MMRESULT timeEndPeriod(UINT uPeriod)
{
    TimerPeriods& periods = Periods();
    std::lock_guard<std::mutex> guard(periods.lock);
    auto it = periods.open.find(uPeriod);
    if (it == periods.open.end())
        return TIMERR_NOCANDO;
    if (--it->second == 0)
        periods.open.erase(it);
    --periods.total;
    return TIMERR_NOERROR;
}

void GetSystemTime(LPSYSTEMTIME lpSystemTime)
{
    if (!lpSystemTime)
        return;
    WallReading wall = ReadWall();
    time_t seconds = static_cast<time_t>(wall.seconds);
    struct tm parts = {};
    gmtime_r(&seconds, &parts);
    FillSystemTime(parts, wall.microseconds / 1000, lpSystemTime);
}

void GetLocalTime(LPSYSTEMTIME lpSystemTime)
{
    if (!lpSystemTime)
        return;
    WallReading wall = ReadWall();
    struct tm parts = {};
    if (wall.fake) {
        BreakDownFakeLocal(wall.seconds, wall.offsetMinutes, &parts);
    } else {
        time_t seconds = static_cast<time_t>(wall.seconds);
        // If the local conversion fails, the fields fall back to UTC, so the caller still gets a
        // filled structure.
        if (!localtime_r(&seconds, &parts))
            gmtime_r(&seconds, &parts);
    }
    FillSystemTime(parts, wall.microseconds / 1000, lpSystemTime);
}

void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime)
{
    if (!lpSystemTimeAsFileTime)
        return;
    WallReading wall = ReadWall();
    // FILETIME counts 100-ns units from 1601, so the seconds are moved to that epoch before
    // scaling. The start of 1970 becomes 11644473600 * 10000000 = 116444736000000000, which is
    // then split into two 32-bit halves.
    uint64_t intervals = static_cast<uint64_t>(wall.seconds + kSecondsFrom1601To1970) * 10000000 +
                         static_cast<uint64_t>(wall.microseconds) * 10;
    lpSystemTimeAsFileTime->dwLowDateTime = static_cast<DWORD>(intervals);
    lpSystemTimeAsFileTime->dwHighDateTime = static_cast<DWORD>(intervals >> 32);
}

void Sleep(DWORD dwMilliseconds)
{
    plat::FakeClock& fake = plat::FakeClock::Instance();
    if (!fake.InUse()) {
        SleepOnMachine(dwMilliseconds);
        return;
    }
    if (fake.SleepIsReal())
        SleepOnMachine(dwMilliseconds);
    else
        sched_yield(); // a thread polling in a Sleep loop still lets the others run
    // The timeline moves by the requested time whether or not the thread really slept. Widening
    // before the multiplication matters: in 32 bits the product would wrap from 4294968 ms
    // upwards.
    fake.Advance(static_cast<uint64_t>(dwMilliseconds) * 1000);
}

time_t plat_crt_time(time_t* destTime)
{
    time_t now = static_cast<time_t>(ReadWall().seconds);
    if (destTime)
        *destTime = now;
    return now;
}

// The result points to storage owned by the calling thread, and the next call on that thread
// overwrites it. Times before 1970 or after kLatestWallSeconds give null and EINVAL, with either
// clock.
struct tm* plat_crt_localtime(const time_t* sourceTime)
{
    if (!sourceTime || *sourceTime < 0 || *sourceTime > plat::FakeClock::kLatestWallSeconds) {
        errno = EINVAL;
        return nullptr;
    }
    thread_local struct tm t_parts;
    thread_local char t_zone[16];
    plat::FakeClock& fake = plat::FakeClock::Instance();
    if (fake.InUse()) {
        // OffsetMinutes, unlike Read, does not apply the auto-advance, so converting a given time
        // leaves the timeline where it was.
        int32_t offset = fake.OffsetMinutes();
        BreakDownFakeLocal(static_cast<int64_t>(*sourceTime), offset, &t_parts);
        int magnitude = std::abs(offset);
        // The sign is printed separately so that the division works on a positive number: -330
        // minutes gives "-0530". tm_zone only stores a pointer, so the text has to live as long as
        // t_parts.
        std::snprintf(t_zone, sizeof t_zone, "%c%02d%02d", offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
        t_parts.tm_zone = t_zone;
        return &t_parts;
    }
    if (!localtime_r(sourceTime, &t_parts)) {
        errno = EINVAL;
        return nullptr;
    }
    return &t_parts;
}

namespace plat::testing {

unsigned TimerPeriodRequests()
{
    TimerPeriods& periods = Periods();
    std::lock_guard<std::mutex> guard(periods.lock);
    return periods.total;
}

} // namespace plat::testing
