/*
 * Routes free functions to the sound service, which is looked up through the task manager on each
 * call and not cached, so a sound task that starts or ends is noticed by the next call. Operations
 * on a single channel pass through ForChannel, which drops negative channels before the lookup.
 * Playing and cross-fading go straight to SoundServiceFor.
 */
#include "client/game/RvSoundPlayer.h"

#include "client/app/RvTask.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskTypes.h"
#include "engine/system/NiLog.h"

#include <type_traits>

namespace {

constexpr int SOUND_LOG_CHANNEL = 12;

// The operation name serves only the log line, so callers still have to handle the null.
RvSoundService* SoundServiceFor(const char* pcOperation)
{
    RvSoundService* pkService = FindSoundService();
    if (!pkService)
        NiLogMessage(SOUND_LOG_CHANNEL, "%s: no sound service\n", pcOperation);
    return pkService;
}

// Channel -1 is no channel: nothing is asked of the service for it.
RvSoundService* ChannelServiceFor(const char* pcOperation, int32_t iChannel)
{
    // The test covers all negative values, not just -1, and comes before the lookup, so such a
    // call does not log a missing service either.
    return iChannel < 0 ? nullptr : SoundServiceFor(pcOperation);
}

// Asks the service for the operation on the channel; false without a service or a channel.
template <class... Args>
bool ForChannel(const char* pcOperation, bool (RvSoundService::*pfnOperation)(int32_t, Args...), int32_t iChannel,
                std::type_identity_t<Args>... kArgs)
{
    // Args is deduced from the member pointer alone. std::type_identity_t keeps the passed values
    // out of the deduction, so they convert to the operation's own parameter types instead of
    // conflicting with them.
    RvSoundService* pkService = ChannelServiceFor(pcOperation, iChannel);
    return pkService && (pkService->*pfnOperation)(iChannel, kArgs...);
}

} // namespace

RvSoundService* FindSoundService()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    RvTask* pkTask = pkManager ? pkManager->FindTask(RV_TASK_TYPE_SOUND) : nullptr;
    // A cast across to a sibling base, which needs the run-time type. It gives null both for a
    // null task and for a task of this type that does not implement RvSoundService.
    return dynamic_cast<RvSoundService*>(pkTask);
}

int32_t PlaySoundById(int32_t iSoundId, int32_t iOption, int32_t i3D)
{
    RvSoundService* pkService = SoundServiceFor("PlaySoundById");
    return pkService ? pkService->PlaySoundById(iSoundId, iOption, i3D) : -1;
}

bool SetSoundPosition(int32_t iChannel, float fX, float fY, float fZ)
{
    return ForChannel("SetSoundPosition", &RvSoundService::SetSoundPosition, iChannel, fX, fY, fZ);
}

bool SetSoundOrientation(int32_t iChannel, float fFaceX, float fFaceY, float fFaceZ, float fUpX, float fUpY, float fUpZ)
{
    return ForChannel("SetSoundOrientation", &RvSoundService::SetSoundOrientation, iChannel, fFaceX, fFaceY, fFaceZ,
                      fUpX, fUpY, fUpZ);
}

bool StopSound(int32_t iChannel)
{
    return ForChannel("StopSound", &RvSoundService::StopSound, iChannel);
}

bool HaltSound(int32_t iChannel)
{
    return ForChannel("HaltSound", &RvSoundService::HaltSound, iChannel);
}

bool StopSoundAfter(int32_t iChannel, float fMilliseconds)
{
    return ForChannel("StopSoundAfter", &RvSoundService::StopSoundAfter, iChannel, fMilliseconds);
}

bool SetSoundVolume(int32_t iChannel, float fVolume)
{
    return ForChannel("SetSoundVolume", &RvSoundService::SetSoundVolume, iChannel, fVolume);
}

bool FadeSoundIn(int32_t iChannel, float fMilliseconds)
{
    return ForChannel("FadeSoundIn", &RvSoundService::FadeSoundIn, iChannel, fMilliseconds);
}

bool FadeSoundOut(int32_t iChannel, float fMilliseconds)
{
    return ForChannel("FadeSoundOut", &RvSoundService::FadeSoundOut, iChannel, fMilliseconds);
}

bool CrossFadeSounds(int32_t iOutChannel, float fOutMilliseconds, int32_t iInChannel, float fInMilliseconds)
{
    // Two channels are involved, so the ForChannel check is bypassed and negative channels reach
    // the service as they are.
    RvSoundService* pkService = SoundServiceFor("CrossFadeSounds");
    return pkService && pkService->CrossFadeSounds(iOutChannel, fOutMilliseconds, iInChannel, fInMilliseconds);
}

bool IsSoundPlaying(int32_t iChannel)
{
    return ForChannel("IsSoundPlaying", &RvSoundService::IsSoundPlaying, iChannel);
}

bool RestartSound(int32_t iChannel)
{
    return ForChannel("RestartSound", &RvSoundService::RestartSound, iChannel);
}

bool SetSound3DDistances(int32_t iChannel, float fMinimum, float fMaximum)
{
    return ForChannel("SetSound3DDistances", &RvSoundService::SetSound3DDistances, iChannel, fMinimum, fMaximum);
}
