#pragma once
// Clocks and sleeping. The code reads every clock through these names, never through glibc,
// so that tests can put one fake timeline behind all of them (platform/testing/clock.h).

#include "win32/types.h"

#include <ctime>
#include <time.h>

// The performance counter counts from an arbitrary start at a frequency that is fixed for the
// life of the process; callers take differences and divide by the frequency, never assuming
// its value. Both fail (FALSE, ERROR_INVALID_PARAMETER) only for a null pointer.
BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency);

// Milliseconds since the system started, kept in 32 bits: the count wraps to 0 after 2^32 ms
// (49.7 days), so callers compare readings by unsigned 32-bit difference.
DWORD GetTickCount();

// The multimedia timer: the same millisecond count as GetTickCount. A timer resolution
// request (timeBeginPeriod) is matched by a timeEndPeriod with the same period; a period of 0,
// or an end without its begin, is refused with TIMERR_NOCANDO.
typedef UINT MMRESULT;
#define TIMERR_NOERROR 0
#define TIMERR_BASE 96
#define TIMERR_NOCANDO (TIMERR_BASE + 1)
DWORD timeGetTime();
MMRESULT timeBeginPeriod(UINT uPeriod);
MMRESULT timeEndPeriod(UINT uPeriod);

// The wall clock with milliseconds: UTC, and local time in the machine's time zone.
void GetSystemTime(LPSYSTEMTIME lpSystemTime);
void GetLocalTime(LPSYSTEMTIME lpSystemTime);
// UTC as 100-nanosecond intervals since 1601-01-01.
void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime);

// Gives up the processor for at least dwMilliseconds; 0 only yields.
void Sleep(DWORD dwMilliseconds);

// The C run time's clock, reached as win32/crt.h sets down. time: whole seconds since 1970,
// also stored through destTime when it is not null. localtime: the time broken down into
// local time, in a buffer of the calling thread that the next call overwrites; null (errno
// EINVAL) for a null pointer or a time before 1970 or after the end of the year 3000, as the
// platform's run time refuses them.
time_t plat_crt_time(time_t* destTime);
struct tm* plat_crt_localtime(const time_t* sourceTime);
#define time(destTime) plat_crt_time(destTime)
#define localtime(sourceTime) plat_crt_localtime(sourceTime)

namespace std {
using ::plat_crt_localtime;
using ::plat_crt_time;
} // namespace std
