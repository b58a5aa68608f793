/*
 * Runs the sound system as a task and serves as the service behind the free sound functions. The
 * factory creates it, Initialize starts the sound system, applies the options and hooks up the UI,
 * Update feeds the listener and advances playback, and the destructor undoes the hook and the
 * start. The service methods keep no state of their own and hand each call to KvSound, some under
 * a different name there.
 */
#include "client/game/RvSoundTask.h"

#include "client/app/OptionFiles.h"
#include "client/app/RvTaskFactory.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvSoundPlayer.h"
#include "client/graphics/KvSoundSystem.h"

#include <algorithm>
#include <cstring>

namespace {

RvTask* CreateSoundTask(const RvTaskMessage*)
{
    return new RvSoundTask;
}

// A master volume option: 0.5 when absent, kept within 0.2-1.0.
float SoundVolumeOption(const OptionStore& kOptions, const char* pcKey)
{
    // GetFloat's result is not checked; the preset 0.5 stands unless it writes a value. A stored
    // 0.05 becomes 0.2 and 3.0 becomes 1.0, so a volume option cannot silence the sound; the play
    // switches do that.
    float fVolume = 0.5f;
    kOptions.GetFloat(pcKey, fVolume);
    return std::clamp(fVolume, 0.2f, 1.0f);
}

bool SoundOptionIsFalse(const OptionStore& kOptions, const char* pcKey)
{
    // The match is exact and case-sensitive: a missing key or another text such as "0" does not
    // count as false.
    const char* pcValue = kOptions.GetValue(pcKey);
    return pcValue && std::strcmp(pcValue, "false") == 0;
}

} // namespace

RvSoundTask::RvSoundTask() : m_bStarted(false)
{
    SetName(TASK_NAME);
    // FindSoundService looks the task up by this type id, so the free sound functions depend on
    // it.
    SetTypeId(TYPE_ID);
}

RvSoundTask::~RvSoundTask()
{
    // The UI lets go of the play function before the sound system shuts down. Shutdown runs only
    // after a successful InitSound.
    KvUI_GFCManager::SetSoundPlayer(nullptr);
    if (m_bStarted)
        KvSound::ShutdownSound();
}

bool RvSoundTask::Initialize()
{
    // A failed start does not fail the task: the options and the UI hook are still set and
    // Initialize answers true. The result is kept for the destructor.
    m_bStarted = KvSound::InitSound(44100, 16, 2);
    ApplySoundOptions(GetInsideOptions());
    // The UI's sounds play through this task, like the game's.
    KvUI_GFCManager::SetSoundPlayer(&::PlaySoundById);
    return true;
}

void RvSoundTask::ApplySoundOptions(const OptionStore& kOptions)
{
    // The switches can only turn sound off here. With any other value the sound system's current
    // setting stays, so applying changed options again does not turn it back on.
    if (SoundOptionIsFalse(kOptions, "BgmPlay"))
        KvSound::EnableBgm(0);
    KvSound::SetBgmVolume(SoundVolumeOption(kOptions, "BgmVolume"));
    if (SoundOptionIsFalse(kOptions, "SePlay"))
        KvSound::EnableSoundEffects(0);
    KvSound::SetSoundEffectVolume(SoundVolumeOption(kOptions, "SeVolume"));
}

bool RvSoundTask::Update()
{
    RvPlayerInfoAccess* pkPlayer = FindPlayerInfoAccess();
    // While there is no player unit (negative id), the listener keeps its last position and
    // orientation.
    if (pkPlayer && pkPlayer->GetPlayerUnitId() >= 0) {
        const NiPoint3 kPosition = pkPlayer->GetPlayerPosition();
        KvSound::SetListenerPosition(kPosition.x, kPosition.y, kPosition.z);
        const NiPoint3 kFacing = pkPlayer->GetPlayerFacing();
        KvSound::SetListenerOrientation(kFacing.x, kFacing.y, kFacing.z, 0.0f, 1.0f, 0.0f);
    }
    // Runs with or without a player unit, and after the listener has been set for this frame.
    KvSound::UpdateSound(GetTaskTime());
    return true;
}

int32_t RvSoundTask::PlaySoundById(int32_t iSoundId, int32_t iOption, int32_t i3D)
{
    // Any nonzero option or 3D value counts as true.
    return KvSound::PlaySoundById(iSoundId, iOption != 0, i3D != 0);
}

bool RvSoundTask::SetSoundPosition(int32_t iChannel, float fX, float fY, float fZ)
{
    return KvSound::SetSoundPosition(iChannel, fX, fY, fZ);
}

bool RvSoundTask::SetSoundOrientation(int32_t iChannel, float fFaceX, float fFaceY, float fFaceZ, float fUpX,
                                      float fUpY, float fUpZ)
{
    return KvSound::SetSoundOrientation(iChannel, fFaceX, fFaceY, fFaceZ, fUpX, fUpY, fUpZ);
}

bool RvSoundTask::StopSound(int32_t iChannel)
{
    return KvSound::StopSound(iChannel);
}

bool RvSoundTask::HaltSound(int32_t iChannel)
{
    // Maps to EndSound, not StopSound: the channel has to survive for RestartSound.
    return KvSound::EndSound(iChannel);
}

bool RvSoundTask::StopSoundAfter(int32_t iChannel, float fMilliseconds)
{
    return KvSound::StopSoundAfter(iChannel, fMilliseconds);
}

bool RvSoundTask::SetSoundVolume(int32_t iChannel, float fVolume)
{
    return KvSound::SetSoundVolume(iChannel, fVolume);
}

bool RvSoundTask::FadeSoundIn(int32_t iChannel, float fMilliseconds)
{
    return KvSound::FadeInSound(iChannel, fMilliseconds);
}

bool RvSoundTask::FadeSoundOut(int32_t iChannel, float fMilliseconds)
{
    return KvSound::FadeOutSound(iChannel, fMilliseconds);
}

bool RvSoundTask::CrossFadeSounds(int32_t iOutChannel, float fOutMilliseconds, int32_t iInChannel,
                                  float fInMilliseconds)
{
    return KvSound::CrossFadeSound(iOutChannel, fOutMilliseconds, iInChannel, fInMilliseconds);
}

bool RvSoundTask::IsSoundPlaying(int32_t iChannel)
{
    return KvSound::IsSoundPlaying(iChannel);
}

bool RvSoundTask::RestartSound(int32_t iChannel)
{
    return KvSound::RestartSound(iChannel);
}

bool RvSoundTask::SetSound3DDistances(int32_t iChannel, float fMinimum, float fMaximum)
{
    return KvSound::SetSoundFadeDistances(iChannel, fMinimum, fMaximum);
}

void RegisterSoundTask()
{
    RvTaskFactory::Register(RvSoundTask::TYPE_ID, &CreateSoundTask);
}
