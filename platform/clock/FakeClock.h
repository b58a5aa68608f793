#pragma once
// The fake timeline that every clock of the layer reads while a test has switched to it
// (platform/testing/clock.h). Times are kept in microseconds, which the performance counter's
// units (100 ns) and the millisecond clocks both divide evenly.

#include <atomic>
#include <cstdint>
#include <mutex>

namespace plat {

class FakeClock
{
public:
    // One instant of the timeline.
    struct Reading
    {
        uint64_t monotonicMicroseconds;
        int64_t wallMicroseconds; // since 1970, UTC
        int32_t offsetMinutes;    // local time minus UTC
    };

    // The latest wall clock the timeline reaches: the end of the year 3000.
    static constexpr int64_t kLatestWallSeconds = 32535215999;

    static FakeClock& Instance();

    bool InUse() const { return m_bInUse.load(std::memory_order_acquire); }
    void SetInUse(bool inUse) { m_bInUse.store(inUse, std::memory_order_release); }

    // Back to the start values (the timeline only; InUse is left alone).
    void Reset();

    // The current instant; afterwards the timeline moves on by the auto-advance, if any.
    Reading Read();
    int32_t OffsetMinutes();

    void Advance(uint64_t microseconds);
    void SetMonotonicMilliseconds(uint64_t milliseconds);
    bool SetWall(int64_t seconds, unsigned milliseconds);
    bool SetOffsetMinutes(int minutes);
    void SetSleepIsReal(bool real);
    bool SleepIsReal();
    void SetAutoAdvance(uint64_t microseconds);

private:
    FakeClock();
    void ResetLocked();
    void AdvanceLocked(uint64_t microseconds);

    std::atomic<bool> m_bInUse{false};
    std::mutex m_kLock;
    uint64_t m_uiMonotonic = 0;
    int64_t m_iWall = 0;
    int32_t m_iOffsetMinutes = 0;
    bool m_bSleepIsReal = false;
    uint64_t m_uiAutoAdvance = 0;
};

} // namespace plat
