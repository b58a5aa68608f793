#pragma once
// A sound task (type 7) that records what units and the field ask of the sound system.
// Channels are handed out from m_iNextChannel on; a negative sound id plays nothing.

#include "client/app/RvTask.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvSoundPlayer.h"

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace talveri::test {

class RecordingSoundTask : public RvTask, public RvSoundService
{
public:
    struct Call
    {
        std::string m_what;
        int32_t m_channel; // the sound id for "play"
        float m_values[6];
        float m_shown; // the value Take prints (0: none)
    };

    RecordingSoundTask() { SetTypeId(RV_TASK_TYPE_SOUND); }

    int32_t PlaySoundById(int32_t iSoundId, int32_t iOption, int32_t i3D) override
    {
        Record("play", iSoundId, 0.0f, {float(iOption), float(i3D)});
        return iSoundId < 0 ? -1 : m_iNextChannel++;
    }
    bool SetSoundPosition(int32_t iChannel, float fX, float fY, float fZ) override
    {
        return Record("position", iChannel, 0.0f, {fX, fY, fZ});
    }
    bool SetSoundOrientation(int32_t iChannel, float fX, float fY, float fZ, float fUX, float fUY, float fUZ) override
    {
        return Record("orientation", iChannel, 0.0f, {fX, fY, fZ, fUX, fUY, fUZ});
    }
    bool StopSound(int32_t iChannel) override { return Record("stop", iChannel); }
    bool HaltSound(int32_t iChannel) override { return Record("halt", iChannel); }
    bool StopSoundAfter(int32_t iChannel, float fMs) override { return Record("stopafter", iChannel, fMs); }
    bool SetSoundVolume(int32_t iChannel, float fVolume) override { return Record("volume", iChannel, fVolume); }
    bool FadeSoundIn(int32_t iChannel, float fMs) override { return Record("fadein", iChannel, fMs); }
    bool FadeSoundOut(int32_t iChannel, float fMs) override { return Record("fadeout", iChannel, fMs); }
    bool CrossFadeSounds(int32_t iOut, float fOutMs, int32_t iIn, float fInMs) override
    {
        Record("crossout", iOut, fOutMs);
        return Record("crossin", iIn, fInMs);
    }
    bool IsSoundPlaying(int32_t iChannel) override { return Record("playing?", iChannel) && m_bPlaying; }
    bool RestartSound(int32_t iChannel) override { return Record("restart", iChannel); }
    bool SetSound3DDistances(int32_t iChannel, float fMinimum, float fMaximum) override
    {
        return Record("distances", iChannel, fMaximum, {fMinimum, fMaximum});
    }

    // The calls since the last Take, as "what channel [value]" joined by ", ".
    std::string Take()
    {
        std::string kAll;
        for (const Call& kCall : m_kCalls) {
            std::ostringstream kOut;
            kOut << kCall.m_what << " " << kCall.m_channel;
            if (kCall.m_shown != 0.0f)
                kOut << " " << kCall.m_shown;
            kAll += (kAll.empty() ? "" : ", ") + kOut.str();
        }
        m_kCalls.clear();
        return kAll;
    }

    std::vector<Call> m_kCalls;
    int32_t m_iNextChannel = 100;
    bool m_bPlaying = true;

private:
    bool Record(const char* pcWhat, int32_t iChannel, float fShown = 0.0f, std::initializer_list<float> kValues = {})
    {
        Call kCall{pcWhat, iChannel, {}, fShown};
        int i = 0;
        for (float fValue : kValues)
            kCall.m_values[i++] = fValue;
        m_kCalls.push_back(kCall);
        return true;
    }
};

// A recording sound task registered with the task manager for the scope's lifetime; the
// manager is shut down (and the task deleted) at the end.
class ScopedSoundTask
{
public:
    ScopedSoundTask() : m_pkTask(new RecordingSoundTask)
    {
        RvTaskManager::GetInstance()->RegisterTask(m_pkTask, "Sound", 2, 0.0f, true, true);
    }
    ~ScopedSoundTask() { RvTaskManager::GetInstance()->Shutdown(); }
    ScopedSoundTask(const ScopedSoundTask&) = delete;
    ScopedSoundTask& operator=(const ScopedSoundTask&) = delete;
    RecordingSoundTask* operator->() const { return m_pkTask; }

private:
    RecordingSoundTask* m_pkTask;
};

} // namespace talveri::test
