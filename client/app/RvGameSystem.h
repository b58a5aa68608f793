#pragma once
// The game clock and the client's copy of the server clock (task "GameSystem", type 176),
// registered by the game scene.
//
// Ticks are the platform's 32-bit millisecond timer. The game clock is the milliseconds since
// the synchronisation tick (GetElapsedSinceSync); units, RvTimer and move steps run on it.
// The base time is the server time at the synchronisation tick, kept as whole seconds and
// milliseconds, so server time = base time + elapsed milliseconds.
//
// When the timer wraps past 2^32 the synchronisation tick moves to the wrap (0) and the base
// time moves on by the milliseconds from the old synchronisation tick to the wrap, so that
// server time goes on without a jump while the game clock starts again from the wrap.
//
// Synchronisation: the task sends its tick with request 162 every 0.5 s; the server echoes it
// with its time (message 214). Half the round trip is the delay. From the tenth sample on the
// clock is fixed on the sample of the smallest delay and message 11 is posted; afterwards a
// sample every 30 s measures the drift: a small one is worked off gradually (the server-time
// offset moves by the drift rate times the frame time), a large one resynchronises at once.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <vector>

class RvGameSystem : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_GAME_SYSTEM;
    static constexpr const char* TASK_NAME = "GameSystem";
    static constexpr int LOG_CHANNEL = 14;
    static constexpr uint32_t CLOCK_REQUEST_CODE = 162;
    static constexpr uint32_t CLOCK_SAMPLE_CODE = 214;
    static constexpr uint32_t TIME_OF_DAY_CODE = 246;
    static constexpr uint32_t TIME_OF_DAY_REQUEST_CODE = 206;
    static constexpr int SAMPLES_TO_FIX = 10;
    static constexpr float COLLECT_INTERVAL = 0.5f;
    static constexpr float KEEP_INTERVAL = 30.0f;
    static constexpr float TIME_OF_DAY_INTERVAL = 600.0f;
    // A drift below this is worked off over DRIFT_SECONDS; a larger one resynchronises.
    static constexpr int64_t RESYNC_DRIFT_MS = 5000;
    static constexpr float DRIFT_SECONDS = 10.0f;

    RvGameSystem();

    // Reads the clock and sends the first clock request.
    bool Initialize() override;
    // Reads the clock, works off drift, and sends the next clock request when due.
    bool Update() override;
    // 214: a clock sample; 246: the world's time of day.
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // The game-system task of the program's task manager, or null.
    static RvGameSystem* Find();
    // The game clock of that task; 0 without it.
    static uint32_t GetGameClock();
    // Makes the game clock the clock of every RvTimer.
    static void InstallTimerClock();

    // Previous tick := current tick; current tick := the timer (read with 1 ms resolution
    // requested around the read); the frame delta follows, and a wrap moves the base time.
    void UpdateClock();
    // Moves the server-time offset by the drift rate times the frame seconds while a drift
    // correction runs, and splits the server time at the sync into the base time again.
    void AdvanceServerTime();

    uint32_t GetCurrentTick() const { return m_uiCurrentTick; }
    uint32_t GetPreviousTick() const { return m_uiPreviousTick; }
    uint32_t GetSyncTick() const { return m_uiSyncTick; }
    uint32_t GetElapsedSinceSync() const { return m_uiCurrentTick - m_uiSyncTick; }
    uint32_t GetPrevElapsedSinceSync() const { return m_uiPreviousTick - m_uiSyncTick; }
    // After a wrap the delta is current - previous - 1 (unsigned), as the clock has it.
    uint32_t GetFrameDeltaMs() const { return m_uiFrameDeltaMs; }
    float GetFrameDeltaSeconds() const { return m_fFrameDeltaSeconds; }
    float GetElapsedSeconds() const { return GetElapsedSinceSync() * 0.001f; }
    float GetPrevElapsedSeconds() const { return GetPrevElapsedSinceSync() * 0.001f; }
    bool IsWrapped() const { return m_bWrapped; }

    int32_t GetBaseSeconds() const;
    int32_t GetBaseMilliseconds() const;
    // (seconds, milliseconds) of server time -> milliseconds since the sync:
    // (seconds - base seconds) x 1000 + milliseconds - base milliseconds, taken modulo 2^32
    // like every tick.
    uint32_t ToElapsed(int32_t iSeconds, int32_t iMilliseconds) const;
    // Milliseconds since the sync -> seconds = ms / 1000 + base seconds and milliseconds =
    // ms % 1000 + base milliseconds (the milliseconds are not carried into the seconds).
    void FromElapsed(uint32_t uiElapsed, int32_t& iSeconds, int32_t& iMilliseconds) const;
    // The same as ToElapsed: a server time given in whole seconds and milliseconds as a tick.
    uint32_t ServerSecondsToTick(int32_t iSeconds, int32_t iMilliseconds) const;

    // Server seconds: now, of a tick of the game clock, and back.
    float GetServerTime() const;
    float ToServerTime(uint32_t uiElapsed) const;
    uint32_t ServerTimeToTick(float fServerTime) const;
    // Seconds since the sync -> server time, and back.
    float SyncSecondsToServerTime(float fSeconds) const;
    float ServerTimeToSyncSeconds(float fServerTime) const;

    bool IsSynchronised() const { return m_bSynchronised; }
    int GetSampleCount() const { return m_iSampleCount; }
    bool IsDriftCorrecting() const { return m_bDriftActive; }
    double GetServerTimeOffsetMs() const { return m_dOffsetMs; }

    // The world's time of day in minutes (hours x 60 + minutes of the last 246), and the
    // clock value that came with it.
    int GetTimeOfDay() const { return m_iTimeOfDay; }
    uint8_t GetClockValue() const { return m_ucClockValue; }

private:
    struct Sample
    {
        uint32_t m_uiReceiveTick;
        uint32_t m_uiDelay;
        int64_t m_llServerMs; // the server time at the receive tick
    };

    static uint32_t ReadTimer();
    void SendClockRequest();
    void TakeSample(uint32_t uiEchoedTick, float fServerTime);
    // Sync tick := the tick, base time := the server time, offset and wrap shift cleared.
    void SynchroniseAt(uint32_t uiTick, int64_t llServerMs);
    void SplitBaseTime();

    uint32_t m_uiCurrentTick;
    uint32_t m_uiPreviousTick;
    uint32_t m_uiSyncTick;
    uint32_t m_uiFrameDeltaMs;
    float m_fFrameDeltaSeconds;
    bool m_bWrapped;

    int64_t m_llSyncServerMs; // the server time fixed at the sync tick
    int64_t m_llWrapShiftMs;  // what the timer wraps since the sync added
    double m_dOffsetMs;       // the drift worked off so far
    int64_t m_llBaseMs;       // the three together: the base time

    bool m_bDriftActive;
    double m_dDriftRateMs;      // per second
    double m_dDriftRemainingMs; // signed

    bool m_bSynchronised;
    int m_iSampleCount;
    std::vector<uint32_t> m_kSentTicks;
    std::vector<Sample> m_kSamples;
    float m_fNextRequestTime;

    int m_iTimeOfDay;
    uint8_t m_ucClockValue;
};
