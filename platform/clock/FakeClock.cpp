/*
 * Holds the fake timeline and the plat::testing functions that steer it. The timeline is one
 * process-wide object with a monotonic and a wall part, which stand still until Advance or an
 * auto-advancing Read moves both by the same amount. The setters move one part alone, forwards or
 * backwards. A mutex guards the values, while the in-use switch is a separate atomic, so a test
 * can prepare the timeline before switching to it.
 */
#include "platform/clock/FakeClock.h"

#include "platform/testing/clock.h"

#include <limits>

namespace plat {

namespace {

constexpr uint64_t kStartMonotonicMicroseconds = 86400000ull * 1000;
constexpr int64_t kStartWallSeconds = 1230768000; // 2009-01-01 00:00:00 UTC
// The performance counter shows the monotonic time in 100-ns units, which must fit its 64 bits.
constexpr uint64_t kLatestMonotonicMicroseconds = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) / 10;
// The last microsecond of the last allowed second, so that SetWall with kLatestWallSeconds and 999
// ms still lies within the limit.
constexpr int64_t kLatestWallMicroseconds = FakeClock::kLatestWallSeconds * 1000000 + 999999;
constexpr int kLargestOffsetMinutes = 14 * 60;

} // namespace

FakeClock& FakeClock::Instance()
{
    static FakeClock* clock = new FakeClock; // outlives every static destructor
    return *clock;
}

FakeClock::FakeClock()
{
    // No lock is needed here: initialization of the static in Instance finishes before another
    // thread can obtain the object.
    ResetLocked();
}

void FakeClock::Reset()
{
    std::lock_guard<std::mutex> guard(m_kLock);
    ResetLocked();
}

// Apart from the constructor, the caller must hold m_kLock, which is not recursive; taking it here
// would block Reset forever.
void FakeClock::ResetLocked()
{
    m_uiMonotonic = kStartMonotonicMicroseconds;
    m_iWall = kStartWallSeconds * 1000000;
    m_iOffsetMinutes = 0;
    m_bSleepIsReal = false;
    m_uiAutoAdvance = 0;
}

// Returns the instant before the auto-advance. With an auto-advance of 1000, two successive reads
// lie 1000 microseconds apart, so code that polls a clock in a loop sees time pass.
FakeClock::Reading FakeClock::Read()
{
    std::lock_guard<std::mutex> guard(m_kLock);
    Reading reading{m_uiMonotonic, m_iWall, m_iOffsetMinutes};
    AdvanceLocked(m_uiAutoAdvance);
    return reading;
}

int32_t FakeClock::OffsetMinutes()
{
    std::lock_guard<std::mutex> guard(m_kLock);
    return m_iOffsetMinutes;
}

void FakeClock::Advance(uint64_t microseconds)
{
    std::lock_guard<std::mutex> guard(m_kLock);
    AdvanceLocked(microseconds);
}

// Needs m_kLock held and both parts at or below their limits, which the setters ensure. The checks
// compare against the room left, since adding first could wrap. Each part stops at its own limit,
// so one may stand still while the other goes on.
void FakeClock::AdvanceLocked(uint64_t microseconds)
{
    // Both parts stop at their latest value instead of overflowing.
    m_uiMonotonic = microseconds > kLatestMonotonicMicroseconds - m_uiMonotonic ? kLatestMonotonicMicroseconds
                                                                                : m_uiMonotonic + microseconds;
    // The room is never negative because m_iWall never exceeds the limit. An amount that passes
    // the comparison is therefore small enough for the signed cast.
    uint64_t wallRoom = static_cast<uint64_t>(kLatestWallMicroseconds - m_iWall);
    m_iWall = microseconds > wallRoom ? kLatestWallMicroseconds : m_iWall + static_cast<int64_t>(microseconds);
}

void FakeClock::SetMonotonicMilliseconds(uint64_t milliseconds)
{
    // Sets the monotonic part only; the wall clock keeps its value. The limit is tested in
    // milliseconds, before the multiplication, so a huge argument cannot wrap to a small time.
    std::lock_guard<std::mutex> guard(m_kLock);
    m_uiMonotonic =
        milliseconds > kLatestMonotonicMicroseconds / 1000 ? kLatestMonotonicMicroseconds : milliseconds * 1000;
}

bool FakeClock::SetWall(int64_t seconds, unsigned milliseconds)
{
    // Refused values leave the timeline untouched, and the range check keeps the later
    // multiplication and the room computed in AdvanceLocked valid.
    if (seconds < 0 || seconds > kLatestWallSeconds || milliseconds > 999)
        return false;
    std::lock_guard<std::mutex> guard(m_kLock);
    m_iWall = seconds * 1000000 + static_cast<int64_t>(milliseconds) * 1000;
    return true;
}

bool FakeClock::SetOffsetMinutes(int minutes)
{
    if (minutes < -kLargestOffsetMinutes || minutes > kLargestOffsetMinutes)
        return false;
    std::lock_guard<std::mutex> guard(m_kLock);
    m_iOffsetMinutes = minutes;
    return true;
}

void FakeClock::SetSleepIsReal(bool real)
{
    std::lock_guard<std::mutex> guard(m_kLock);
    m_bSleepIsReal = real;
}

bool FakeClock::SleepIsReal()
{
    std::lock_guard<std::mutex> guard(m_kLock);
    return m_bSleepIsReal;
}

void FakeClock::SetAutoAdvance(uint64_t microseconds)
{
    std::lock_guard<std::mutex> guard(m_kLock);
    m_uiAutoAdvance = microseconds;
}

namespace testing {

// Changes only the source of the time. The timeline continues from whatever values it holds,
// including any set beforehand.
void UseFakeClock()
{
    FakeClock::Instance().SetInUse(true);
}

void UseRealClock()
{
    FakeClock::Instance().SetInUse(false);
}

bool FakeClockInUse()
{
    return FakeClock::Instance().InUse();
}

void ResetClock()
{
    FakeClock& clock = FakeClock::Instance();
    // The switch is cleared here because Reset leaves it alone. Clearing it first means that later
    // InUse checks choose the machine's clocks before the timeline jumps back.
    clock.SetInUse(false);
    clock.Reset();
}

void SetFakeTickCount(uint64_t milliseconds)
{
    FakeClock::Instance().SetMonotonicMilliseconds(milliseconds);
}

bool SetFakeSystemTime(int64_t secondsSince1970, unsigned milliseconds)
{
    return FakeClock::Instance().SetWall(secondsSince1970, milliseconds);
}

bool SetFakeTimeZoneOffset(int minutesEastOfUtc)
{
    return FakeClock::Instance().SetOffsetMinutes(minutesEastOfUtc);
}

void AdvanceFakeClock(uint64_t milliseconds)
{
    // Above this the conversion to microseconds would wrap. Passing the largest 64-bit value
    // instead makes Advance stop both parts at their limits.
    constexpr uint64_t kMostMilliseconds = std::numeric_limits<uint64_t>::max() / 1000;
    FakeClock::Instance().Advance(milliseconds > kMostMilliseconds ? std::numeric_limits<uint64_t>::max()
                                                                   : milliseconds * 1000);
}

void AdvanceFakeClockMicroseconds(uint64_t microseconds)
{
    FakeClock::Instance().Advance(microseconds);
}

void SetFakeSleepIsReal(bool real)
{
    FakeClock::Instance().SetSleepIsReal(real);
}

void SetFakeClockAutoAdvance(uint64_t microseconds)
{
    FakeClock::Instance().SetAutoAdvance(microseconds);
}

} // namespace testing

} // namespace plat
