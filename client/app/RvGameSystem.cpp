/*
 * Keeps two clocks on one timer reading per frame: the milliseconds since the sync tick, and the
 * server time, which is that count plus a base. Update reads the timer first, then works off drift
 * with the new frame time, then requests a sample if one is due. Answers reach TakeSample through
 * RecvMsg; it collects them, fixes the clock or starts a drift correction that later updates carry
 * out. The base is written only by SplitBaseTime, so its parts must be set before that call.
 */
#include "client/app/RvGameSystem.h"

#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage214.h"
#include "client/app/RvTaskMessage246.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/RvTimer.h"
#include "engine/system/NiLog.h"

#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <cmath>

namespace {

// Sent ticks that no sample has answered yet; older ones are forgotten.
constexpr size_t MAX_PENDING_CLOCK_REQUESTS = 16;

// Rounds towards minus infinity, where plain division rounds towards zero. For -1 the quotient 0
// has remainder -1 and becomes -1, which keeps the millisecond part of the base within 0 to 999.
int64_t FloorDiv1000(int64_t llValue)
{
    int64_t llQuotient = llValue / 1000;
    if (llValue % 1000 < 0)
        --llQuotient;
    return llQuotient;
}

} // namespace

RvGameSystem::RvGameSystem()
    : m_uiCurrentTick(0), m_uiPreviousTick(0), m_uiSyncTick(0), m_uiFrameDeltaMs(0), m_fFrameDeltaSeconds(0.0f),
      m_bWrapped(false), m_llSyncServerMs(0), m_llWrapShiftMs(0), m_dOffsetMs(0.0), m_llBaseMs(0),
      m_bDriftActive(false), m_dDriftRateMs(0.0), m_dDriftRemainingMs(0.0), m_bSynchronised(false), m_iSampleCount(0),
      m_fNextRequestTime(0.0f), m_iTimeOfDay(0), m_ucClockValue(0)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

uint32_t RvGameSystem::ReadTimer()
{
    timeBeginPeriod(1);
    uint32_t uiTick = timeGetTime();
    timeEndPeriod(1);
    return uiTick;
}

RvGameSystem* RvGameSystem::Find()
{
    return dynamic_cast<RvGameSystem*>(RvTaskManager::GetInstance()->FindTask(TYPE_ID));
}

uint32_t RvGameSystem::GetGameClock()
{
    RvGameSystem* pkSystem = Find();
    return pkSystem ? pkSystem->GetElapsedSinceSync() : 0;
}

void RvGameSystem::InstallTimerClock()
{
    RvTimer::SetClock(&RvGameSystem::GetGameClock);
}

bool RvGameSystem::Initialize()
{
    m_uiCurrentTick = ReadTimer();
    m_uiPreviousTick = m_uiCurrentTick;
    // Until the server's time is known the game clock counts from the start.
    SynchroniseAt(m_uiCurrentTick, 0);
    SendClockRequest();
    return true;
}

bool RvGameSystem::Update()
{
    UpdateClock();
    AdvanceServerTime();
    if (GetTaskTime() >= m_fNextRequestTime)
        SendClockRequest();
    return true;
}

bool RvGameSystem::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    if (pkMessage->GetCode() == CLOCK_SAMPLE_CODE) {
        if (const RvTaskMessage214* pkSample = dynamic_cast<const RvTaskMessage214*>(pkMessage))
            TakeSample(pkSample->GetEchoedTick(), pkSample->GetServerTime());
    } else if (pkMessage->GetCode() == TIME_OF_DAY_CODE) {
        if (const RvTaskMessage246* pkTime = dynamic_cast<const RvTaskMessage246*>(pkMessage)) {
            // Readers rely on 0 <= time of day < 1440: an impossible time keeps the old one.
            if (pkTime->GetHours() <= 23 && pkTime->GetMinutes() <= 59)
                m_iTimeOfDay = pkTime->GetHours() * 60 + pkTime->GetMinutes();
            m_ucClockValue = pkTime->GetClockValue();
            // This task sends the request only here, in reply to an answer, so its polling stops
            // when the answers stop.
            if (RvTaskManager* pkManager = GetManager())
                pkManager->PostMessage(new RvTaskMessage(TIME_OF_DAY_REQUEST_CODE), TIME_OF_DAY_INTERVAL);
        }
    }
    return true;
}

void RvGameSystem::UpdateClock()
{
    m_uiPreviousTick = m_uiCurrentTick;
    m_uiCurrentTick = ReadTimer();
    if (m_uiCurrentTick < m_uiPreviousTick) {
        m_uiFrameDeltaMs = m_uiCurrentTick - m_uiPreviousTick - 1u;
        // Taken before the sync tick is reset, and in 64 bits because 2^32 does not fit in 32.
        // With a sync tick of 4294966296 the base moves on by 1000; at tick 4 base plus elapsed
        // has then grown by 1004 since the sync.
        const int64_t llToWrap = (int64_t(1) << 32) - int64_t(m_uiSyncTick);
        m_llWrapShiftMs += llToWrap;
        m_uiSyncTick = 0;
        m_bWrapped = true;
        SplitBaseTime();
    } else {
        m_uiFrameDeltaMs = m_uiCurrentTick - m_uiPreviousTick;
    }
    m_fFrameDeltaSeconds = m_uiFrameDeltaMs * 0.001f;
}

void RvGameSystem::AdvanceServerTime()
{
    if (!m_bDriftActive)
        return;
    double dStep = m_dDriftRateMs * m_fFrameDeltaSeconds;
    // The last step is cut to what remains, so the correction ends exactly on the measured drift,
    // whichever its sign. A drift of 200 ms has a rate of 20 ms per second, so a 0.05 s frame
    // moves the offset by 1 ms.
    if (std::fabs(dStep) >= std::fabs(m_dDriftRemainingMs)) {
        dStep = m_dDriftRemainingMs;
        m_bDriftActive = false;
    }
    m_dOffsetMs += dStep;
    m_dDriftRemainingMs -= dStep;
    SplitBaseTime();
}

void RvGameSystem::SplitBaseTime()
{
    // The offset stays a double and is rounded only here: steps of 0.3 ms would each round to 0
    // and be lost if they were added to the whole base.
    m_llBaseMs = m_llSyncServerMs + (m_bWrapped ? m_llWrapShiftMs : 0) + std::llround(m_dOffsetMs);
}

int32_t RvGameSystem::GetBaseSeconds() const
{
    return static_cast<int32_t>(FloorDiv1000(m_llBaseMs));
}

int32_t RvGameSystem::GetBaseMilliseconds() const
{
    return static_cast<int32_t>(m_llBaseMs - FloorDiv1000(m_llBaseMs) * 1000);
}

uint32_t RvGameSystem::ToElapsed(int32_t iSeconds, int32_t iMilliseconds) const
{
    // With a base of 100 s 250 ms, the time 102 s 100 ms gives 2000 + 100 - 250 = 1850. A time
    // before the base comes out negative and wraps to a large unsigned value.
    int64_t llElapsed = (int64_t(iSeconds) - GetBaseSeconds()) * 1000 + iMilliseconds - GetBaseMilliseconds();
    return static_cast<uint32_t>(llElapsed);
}

void RvGameSystem::FromElapsed(uint32_t uiElapsed, int32_t& iSeconds, int32_t& iMilliseconds) const
{
    iSeconds = static_cast<int32_t>(uiElapsed / 1000u) + GetBaseSeconds();
    // The milliseconds can reach 1998: with the base 100 s 250 ms, 1850 elapsed gives 101 s and
    // 1100 ms, which ToElapsed turns back into 1850.
    iMilliseconds = static_cast<int32_t>(uiElapsed % 1000u) + GetBaseMilliseconds();
}

uint32_t RvGameSystem::ServerSecondsToTick(int32_t iSeconds, int32_t iMilliseconds) const
{
    return ToElapsed(iSeconds, iMilliseconds);
}

float RvGameSystem::GetServerTime() const
{
    return ToServerTime(GetElapsedSinceSync());
}

float RvGameSystem::ToServerTime(uint32_t uiElapsed) const
{
    return static_cast<float>(static_cast<double>(m_llBaseMs + uiElapsed) * 0.001);
}

uint32_t RvGameSystem::ServerTimeToTick(float fServerTime) const
{
    return static_cast<uint32_t>(std::llround(static_cast<double>(fServerTime) * 1000.0) - m_llBaseMs);
}

float RvGameSystem::SyncSecondsToServerTime(float fSeconds) const
{
    return static_cast<float>(m_llBaseMs * 0.001 + fSeconds);
}

float RvGameSystem::ServerTimeToSyncSeconds(float fServerTime) const
{
    return static_cast<float>(fServerTime - m_llBaseMs * 0.001);
}

void RvGameSystem::SendClockRequest()
{
    // Set before the manager is checked, so a task without one tries again after the interval and
    // not in every frame.
    m_fNextRequestTime = GetTaskTime() + (m_bSynchronised ? KEEP_INTERVAL : COLLECT_INTERVAL);
    RvTaskManager* pkManager = GetManager();
    if (!pkManager)
        return;
    if (m_kSentTicks.size() >= MAX_PENDING_CLOCK_REQUESTS)
        m_kSentTicks.erase(m_kSentTicks.begin());
    m_kSentTicks.push_back(m_uiCurrentTick);
    pkManager->PostMessage(new RvValueTaskMessage(CLOCK_REQUEST_CODE, static_cast<int32_t>(m_uiCurrentTick)));
}

void RvGameSystem::TakeSample(uint32_t uiEchoedTick, float fServerTime)
{
    auto it = std::find(m_kSentTicks.begin(), m_kSentTicks.end(), uiEchoedTick);
    if (it == m_kSentTicks.end())
        return; // not a request of ours, or one answered already
    m_kSentTicks.erase(it);

    const uint32_t uiNow = m_uiCurrentTick;
    // Unsigned subtraction keeps the round trip right across a timer wrap. Sent at 1000 and
    // answered at 1120, the delay is 60, so a server time of 50 s counts as 50060 ms now.
    const uint32_t uiDelay = (uiNow - uiEchoedTick) / 2u;
    const int64_t llServerMs = std::llround(static_cast<double>(fServerTime) * 1000.0) + uiDelay;
    NiLogMessage(LOG_CHANNEL, "<<Recv>>Server[%f] Delay[%d] LocalServer[%f]\n", static_cast<double>(fServerTime),
                 static_cast<int>(uiDelay), static_cast<double>(GetServerTime()));
    ++m_iSampleCount;

    if (!m_bSynchronised) {
        m_kSamples.push_back(Sample{uiNow, uiDelay, llServerMs});
        if (static_cast<int>(m_kSamples.size()) < SAMPLES_TO_FIX)
            return;
        const Sample* pkBest = &m_kSamples.front();
        for (const Sample& kSample : m_kSamples) {
            // Less delay leaves less room for error in taking both ways as equally long; on a tie
            // the earlier sample stays.
            if (kSample.m_uiDelay < pkBest->m_uiDelay)
                pkBest = &kSample;
        }
        // The best sample's server time, carried forward to the sync tick.
        SynchroniseAt(uiNow, pkBest->m_llServerMs + (uiNow - pkBest->m_uiReceiveTick));
        m_bSynchronised = true;
        m_kSamples.clear();
        m_fNextRequestTime = GetTaskTime() + KEEP_INTERVAL;
        if (RvTaskManager* pkManager = GetManager())
            pkManager->PostMessage(new RvTaskMessage(RV_TMES_CLOCK_SYNCHRONISED));
        return;
    }

    const int64_t llLocalMs = m_llBaseMs + GetElapsedSinceSync();
    const int64_t llDrift = llServerMs - llLocalMs;
    if (llDrift >= RESYNC_DRIFT_MS || llDrift <= -RESYNC_DRIFT_MS) {
        // This also moves the sync tick to now, so the game clock starts again from 0 and ticks
        // taken from it earlier no longer match.
        SynchroniseAt(uiNow, llServerMs);
    } else if (llDrift != 0) {
        // The drift was measured against the clock as corrected so far, so it replaces what was
        // left and is not added to it.
        m_dDriftRemainingMs = static_cast<double>(llDrift);
        m_dDriftRateMs = m_dDriftRemainingMs / DRIFT_SECONDS;
        m_bDriftActive = true;
    }
}

void RvGameSystem::SynchroniseAt(uint32_t uiTick, int64_t llServerMs)
{
    m_uiSyncTick = uiTick;
    m_llSyncServerMs = llServerMs;
    m_llWrapShiftMs = 0;
    m_dOffsetMs = 0.0;
    m_bWrapped = false;
    m_bDriftActive = false;
    m_dDriftRateMs = 0.0;
    m_dDriftRemainingMs = 0.0;
    SplitBaseTime();
}
