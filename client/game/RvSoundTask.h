#pragma once
// The sound system task "Sound" (type 7): starts the sound system with the player's sound
// options, keeps the listener on the own player, runs the sound system's update once a frame
// and shuts it down when it ends. It is the sound service the game layer's sound player
// (RvSoundPlayer.h) reaches by type; every call goes to the sound system of client/graphics.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvSoundPlayer.h"

class OptionStore;

class RvSoundTask : public RvTask, public RvSoundService
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_SOUND;
    static constexpr const char* TASK_NAME = "Sound";

    RvSoundTask();
    ~RvSoundTask() override;

    bool Initialize() override;
    bool Update() override;

    // The options "BgmPlay", "BgmVolume", "SePlay" and "SeVolume" applied to the sound system.
    static void ApplySoundOptions(const OptionStore& kOptions);

    int32_t PlaySoundById(int32_t iSoundId, int32_t iOption, int32_t i3D) override;
    bool SetSoundPosition(int32_t iChannel, float fX, float fY, float fZ) override;
    bool SetSoundOrientation(int32_t iChannel, float fFaceX, float fFaceY, float fFaceZ, float fUpX, float fUpY,
                             float fUpZ) override;
    bool StopSound(int32_t iChannel) override;
    bool HaltSound(int32_t iChannel) override;
    bool StopSoundAfter(int32_t iChannel, float fMilliseconds) override;
    bool SetSoundVolume(int32_t iChannel, float fVolume) override;
    bool FadeSoundIn(int32_t iChannel, float fMilliseconds) override;
    bool FadeSoundOut(int32_t iChannel, float fMilliseconds) override;
    bool CrossFadeSounds(int32_t iOutChannel, float fOutMilliseconds, int32_t iInChannel,
                         float fInMilliseconds) override;
    bool IsSoundPlaying(int32_t iChannel) override;
    bool RestartSound(int32_t iChannel) override;
    bool SetSound3DDistances(int32_t iChannel, float fMinimum, float fMaximum) override;

private:
    bool m_bStarted;
};

// Registers the sound task's constructor with the task factory.
void RegisterSoundTask();
