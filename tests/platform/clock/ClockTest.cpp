#include "win32/clock.h"

#include "platform/testing/clock.h"

#include <mmsystem.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace plat::testing;

LONGLONG Counter()
{
    LARGE_INTEGER value{};
    EXPECT_TRUE(QueryPerformanceCounter(&value));
    return value.QuadPart;
}

LONGLONG Frequency()
{
    LARGE_INTEGER value{};
    EXPECT_TRUE(QueryPerformanceFrequency(&value));
    return value.QuadPart;
}

// Milliseconds between two counter readings, as the engine's frame clock computes them.
LONGLONG CounterMilliseconds(LONGLONG from, LONGLONG to)
{
    return (to - from) * 1000 / Frequency();
}

// The wall clock as 100-ns units since 1970, from the layer and from the C++ library.
int64_t LayerWallTicks()
{
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    uint64_t ticks = (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return static_cast<int64_t>(ticks) - 11644473600LL * 10000000;
}

int64_t LibraryWallTicks()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count() * 10;
}

class FakeClockTest : public ::testing::Test
{
protected:
    FakeClockScope m_kClock;
};

TEST_F(FakeClockTest, MillisecondCountersWrapAt32Bits)
{
    struct Case
    {
        uint64_t start;
        uint64_t step;
        const char* what;
    } cases[] = {
        // a step across 2^32: the counters read a small value afterwards
        {0xFFFFFFFFull - 5, 10, "across the wrap"},
        // the last count before the wrap is followed by 0
        {0xFFFFFFFFull, 1, "onto zero"},
        // a long wait across the wrap still measures right
        {0x100000000ull - 1000, 60000, "a minute across the wrap"},
        // the second wrap behaves like the first
        {0x1FFFFFFFFull - 2, 5, "the second wrap"},
        // crossing the sign bit of a 32-bit count is no wrap
        {0x7FFFFFFFull, 2, "the sign bit"},
    };
    for (const Case& c : cases) {
        SetFakeTickCount(c.start);
        DWORD tick0 = GetTickCount();
        DWORD time0 = timeGetTime();
        LONGLONG counter0 = Counter();
        EXPECT_EQ(tick0, static_cast<DWORD>(c.start)) << c.what;
        EXPECT_EQ(time0, tick0) << c.what;

        AdvanceFakeClock(c.step);
        DWORD tick1 = GetTickCount();
        DWORD time1 = timeGetTime();
        LONGLONG counter1 = Counter();
        EXPECT_EQ(tick1, static_cast<DWORD>(c.start + c.step)) << c.what;
        EXPECT_EQ(time1, tick1) << c.what;
        EXPECT_EQ(static_cast<DWORD>(tick1 - tick0), c.step) << c.what;
        EXPECT_EQ(static_cast<DWORD>(time1 - time0), c.step) << c.what;
        // The performance counter follows the same timeline and never wraps.
        EXPECT_EQ(CounterMilliseconds(counter0, counter1), static_cast<LONGLONG>(c.step)) << c.what;
    }
}

TEST_F(FakeClockTest, SleepAdvancesEveryClock)
{
    SetFakeTickCount(0xFFFFFFF0ull);
    ASSERT_TRUE(SetFakeSystemTime(1230768059, 900)); // 2009-01-01 00:00:59.900 UTC
    LONGLONG counter0 = Counter();
    time_t seconds0 = time(nullptr);

    Sleep(250);
    EXPECT_EQ(GetTickCount(), 0xEAu); // 0xFFFFFFF0 + 250, wrapped
    EXPECT_EQ(CounterMilliseconds(counter0, Counter()), 250);
    SYSTEMTIME utc{};
    GetSystemTime(&utc);
    EXPECT_EQ(utc.wMinute, 1);
    EXPECT_EQ(utc.wSecond, 0);
    EXPECT_EQ(utc.wMilliseconds, 150);
    EXPECT_EQ(time(nullptr), seconds0 + 1);

    Sleep(0);
    EXPECT_EQ(GetTickCount(), 0xEAu);

    // An hour of fake sleep does not wait for real.
    auto started = std::chrono::steady_clock::now();
    Sleep(3600000);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(GetTickCount(), 0xEAu + 3600000u);
    EXPECT_EQ(std::time(nullptr), seconds0 + 1 + 3600);

    // Sleeping for real still moves the fake clock by exactly the amount.
    SetFakeSleepIsReal(true);
    Sleep(5);
    EXPECT_EQ(GetTickCount(), 0xEAu + 3600005u);
}

TEST_F(FakeClockTest, SleepFromManyThreadsLosesNoTime)
{
    SetFakeTickCount(1000);
    std::vector<std::thread> sleepers;
    for (int i = 0; i < 4; ++i)
        sleepers.emplace_back([] {
            for (int step = 0; step < 500; ++step)
                Sleep(1);
        });
    for (std::thread& sleeper : sleepers)
        sleeper.join();
    EXPECT_EQ(GetTickCount(), 3000u);
}

TEST_F(FakeClockTest, AutoAdvanceMovesEveryReading)
{
    SetFakeTickCount(100);
    SetFakeClockAutoAdvance(1000); // 1 ms per reading of any clock
    EXPECT_EQ(GetTickCount(), 100u);
    EXPECT_EQ(timeGetTime(), 101u);
    LONGLONG counter = Counter(); // at 102
    SYSTEMTIME utc{};
    GetSystemTime(&utc); // the wall clock moved by the three readings before it
    EXPECT_EQ(utc.wMilliseconds, 3);
    EXPECT_EQ(CounterMilliseconds(counter, Counter()), 2);

    // A loop polling the timer for 15 ms ends, after the readings that take it there.
    int polls = 0;
    DWORD start = timeGetTime();
    while (timeGetTime() - start < 15)
        ++polls;
    EXPECT_EQ(polls, 14);

    SetFakeClockAutoAdvance(0);
    EXPECT_EQ(GetTickCount(), GetTickCount());
}

struct Stamp
{
    int year, month, day, dayOfWeek, hour, minute, second;
};

void ExpectStamp(const SYSTEMTIME& got, const Stamp& want, unsigned milliseconds, const char* what)
{
    EXPECT_EQ(got.wYear, want.year) << what;
    EXPECT_EQ(got.wMonth, want.month) << what;
    EXPECT_EQ(got.wDay, want.day) << what;
    EXPECT_EQ(got.wDayOfWeek, want.dayOfWeek) << what;
    EXPECT_EQ(got.wHour, want.hour) << what;
    EXPECT_EQ(got.wMinute, want.minute) << what;
    EXPECT_EQ(got.wSecond, want.second) << what;
    EXPECT_EQ(got.wMilliseconds, milliseconds) << what;
}

TEST_F(FakeClockTest, LocalTimeUsesTheFixedOffset)
{
    struct Case
    {
        int64_t seconds;
        unsigned milliseconds;
        int offset;
        Stamp utc;
        Stamp local;
        const char* what;
    } cases[] = {
        // nine hours east on the same day
        {1230768000, 0, 540, {2009, 1, 1, 4, 0, 0, 0}, {2009, 1, 1, 4, 9, 0, 0}, "east, same day"},
        // east of UTC the local date is already the new year
        {1262286000, 999, 540, {2009, 12, 31, 4, 19, 0, 0}, {2010, 1, 1, 5, 4, 0, 0}, "east, next year"},
        // west of UTC the local date is still the old year
        {1262304000, 1, -300, {2010, 1, 1, 5, 0, 0, 0}, {2009, 12, 31, 4, 19, 0, 0}, "west, previous year"},
        // a half-hour offset and the leap day
        {1709164800, 500, 330, {2024, 2, 29, 4, 0, 0, 0}, {2024, 2, 29, 4, 5, 30, 0}, "half hour, leap day"},
        // a small westward offset back onto the day before the leap day
        {1709164800, 0, -30, {2024, 2, 29, 4, 0, 0, 0}, {2024, 2, 28, 3, 23, 30, 0}, "back over midnight"},
        // the start of the epoch without offset
        {0, 0, 0, {1970, 1, 1, 4, 0, 0, 0}, {1970, 1, 1, 4, 0, 0, 0}, "the epoch"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SetFakeSystemTime(c.seconds, c.milliseconds)) << c.what;
        ASSERT_TRUE(SetFakeTimeZoneOffset(c.offset)) << c.what;

        SYSTEMTIME utc{}, local{};
        GetSystemTime(&utc);
        GetLocalTime(&local);
        ExpectStamp(utc, c.utc, c.milliseconds, c.what);
        ExpectStamp(local, c.local, c.milliseconds, c.what);

        FILETIME file{};
        GetSystemTimeAsFileTime(&file);
        uint64_t ticks = (static_cast<uint64_t>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
        EXPECT_EQ(ticks, static_cast<uint64_t>(c.seconds + 11644473600LL) * 10000000 + c.milliseconds * 10000ull)
            << c.what;

        // The C run time's view of the same instant agrees with GetLocalTime.
        time_t now = 0;
        EXPECT_EQ(time(&now), static_cast<time_t>(c.seconds)) << c.what;
        EXPECT_EQ(now, static_cast<time_t>(c.seconds)) << c.what;
        struct tm* parts = std::localtime(&now);
        ASSERT_NE(parts, nullptr) << c.what;
        EXPECT_EQ(parts->tm_year + 1900, local.wYear) << c.what;
        EXPECT_EQ(parts->tm_mon + 1, local.wMonth) << c.what;
        EXPECT_EQ(parts->tm_mday, local.wDay) << c.what;
        EXPECT_EQ(parts->tm_wday, local.wDayOfWeek) << c.what;
        EXPECT_EQ(parts->tm_hour, local.wHour) << c.what;
        EXPECT_EQ(parts->tm_min, local.wMinute) << c.what;
        EXPECT_EQ(parts->tm_sec, local.wSecond) << c.what;
        EXPECT_EQ(parts->tm_gmtoff, c.offset * 60L) << c.what;
        EXPECT_EQ(parts->tm_isdst, 0) << c.what;
    }
}

TEST_F(FakeClockTest, LocaltimeRefusesWhatThePlatformRefuses)
{
    struct Case
    {
        bool null;
        time_t value;
        bool accepted;
        const char* what;
    } cases[] = {
        // no time given
        {true, 0, false, "null"},
        // before 1970
        {false, -1, false, "one second before the epoch"},
        // the last second of the year 3000 is still accepted
        {false, 32535215999, true, "the end of the year 3000"},
        // one second later is not
        {false, 32535216000, false, "after the year 3000"},
    };
    for (const Case& c : cases) {
        errno = 0;
        struct tm* parts = localtime(c.null ? nullptr : &c.value);
        EXPECT_EQ(parts != nullptr, c.accepted) << c.what;
        EXPECT_EQ(errno, c.accepted ? 0 : EINVAL) << c.what;
    }
    EXPECT_FALSE(SetFakeSystemTime(-1, 0));
    EXPECT_FALSE(SetFakeSystemTime(0, 1000));
    EXPECT_FALSE(SetFakeTimeZoneOffset(14 * 60 + 1));
}

TEST(RealClockTest, SwitchingBackGivesTheMachineClock)
{
    {
        FakeClockScope fake;
        SetFakeTickCount(5);
        EXPECT_LT(LayerWallTicks(), LibraryWallTicks() - 10000000LL * 86400 * 365); // years behind
    }
    ASSERT_FALSE(FakeClockInUse());

    // Within a few seconds of the C++ library's wall clock.
    int64_t difference = LayerWallTicks() - LibraryWallTicks();
    EXPECT_LT(difference < 0 ? -difference : difference, 5 * 10000000LL);
    long long seconds = time(nullptr) - std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    EXPECT_LE(std::abs(seconds), 5);

    // The monotonic clocks move by at least the time slept, and by no more than a bound.
    DWORD tick0 = GetTickCount();
    DWORD time0 = timeGetTime();
    LONGLONG counter0 = Counter();
    Sleep(20);
    DWORD ticks = GetTickCount() - tick0;
    DWORD times = timeGetTime() - time0;
    LONGLONG counted = CounterMilliseconds(counter0, Counter());
    EXPECT_GE(ticks, 20u);
    EXPECT_LT(ticks, 5000u);
    EXPECT_GE(times, 20u);
    EXPECT_LT(times, 5000u);
    EXPECT_GE(counted, 20);
    EXPECT_LT(counted, 5000);
}

TEST(TimerPeriodTest, EveryBeginIsMatchedByItsEnd)
{
    unsigned before = TimerPeriodRequests();
    EXPECT_EQ(timeBeginPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
    EXPECT_EQ(timeBeginPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
    EXPECT_EQ(TimerPeriodRequests(), before + 2);
    // an end for a period that was never begun is refused
    EXPECT_EQ(timeEndPeriod(2), static_cast<MMRESULT>(TIMERR_NOCANDO));
    EXPECT_EQ(timeEndPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
    EXPECT_EQ(timeEndPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
    EXPECT_EQ(TimerPeriodRequests(), before);
    // ends beyond the begins and a period of 0 are refused
    EXPECT_EQ(timeEndPeriod(1), static_cast<MMRESULT>(TIMERR_NOCANDO));
    EXPECT_EQ(timeBeginPeriod(0), static_cast<MMRESULT>(TIMERR_NOCANDO));
    EXPECT_EQ(TimerPeriodRequests(), before);
}

} // namespace
