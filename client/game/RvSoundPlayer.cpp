#include "client/game/RvSoundPlayer.h"

#include "client/app/RvTask.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskTypes.h"
#include "engine/system/NiLog.h"

namespace {

constexpr int SOUND_LOG_CHANNEL = 12;

// Channel -1 is no channel: nothing is asked of the service for it.
RvSoundService* ChannelServiceFor(const char* pcOperation, int32_t iChannel);

RvSoundService* SoundServiceFor(const char* pcOperation)
{
    RvSoundService* pkService = FindSoundService();
    if (!pkService)
        NiLogMessage(SOUND_LOG_CHANNEL, "%s: no sound service\n", pcOperation);
    return pkService;
}

RvSoundService* ChannelServiceFor(const char* pcOperation, int32_t iChannel)
{
    return iChannel < 0 ? nullptr : SoundServiceFor(pcOperation);
}

} // namespace

RvSoundService* FindSoundService()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    RvTask* pkTask = pkManager ? pkManager->FindTask(RV_TASK_TYPE_SOUND) : nullptr;
    return dynamic_cast<RvSoundService*>(pkTask);
}

int32_t PlaySoundById(int32_t iSoundId, int32_t iOption, int32_t i3D)
{
    RvSoundService* pkService = SoundServiceFor("PlaySoundById");
    return pkService ? pkService->PlaySoundById(iSoundId, iOption, i3D) : -1;
}

bool SetSoundPosition(int32_t iChannel, float fX, float fY, float fZ)
{
    RvSoundService* pkService = ChannelServiceFor("SetSoundPosition", iChannel);
    return pkService && pkService->SetSoundPosition(iChannel, fX, fY, fZ);
}

bool SetSoundOrientation(int32_t iChannel, float fFaceX, float fFaceY, float fFaceZ, float fUpX, float fUpY, float fUpZ)
{
    RvSoundService* pkService = ChannelServiceFor("SetSoundOrientation", iChannel);
    return pkService && pkService->SetSoundOrientation(iChannel, fFaceX, fFaceY, fFaceZ, fUpX, fUpY, fUpZ);
}

bool StopSound(int32_t iChannel)
{
    RvSoundService* pkService = ChannelServiceFor("StopSound", iChannel);
    return pkService && pkService->StopSound(iChannel);
}

bool HaltSound(int32_t iChannel)
{
    RvSoundService* pkService = ChannelServiceFor("HaltSound", iChannel);
    return pkService && pkService->HaltSound(iChannel);
}

bool StopSoundAfter(int32_t iChannel, float fMilliseconds)
{
    RvSoundService* pkService = ChannelServiceFor("StopSoundAfter", iChannel);
    return pkService && pkService->StopSoundAfter(iChannel, fMilliseconds);
}

bool SetSoundVolume(int32_t iChannel, float fVolume)
{
    RvSoundService* pkService = ChannelServiceFor("SetSoundVolume", iChannel);
    return pkService && pkService->SetSoundVolume(iChannel, fVolume);
}

bool FadeSoundIn(int32_t iChannel, float fMilliseconds)
{
    RvSoundService* pkService = ChannelServiceFor("FadeSoundIn", iChannel);
    return pkService && pkService->FadeSoundIn(iChannel, fMilliseconds);
}

bool FadeSoundOut(int32_t iChannel, float fMilliseconds)
{
    RvSoundService* pkService = ChannelServiceFor("FadeSoundOut", iChannel);
    return pkService && pkService->FadeSoundOut(iChannel, fMilliseconds);
}

bool CrossFadeSounds(int32_t iOutChannel, float fOutMilliseconds, int32_t iInChannel, float fInMilliseconds)
{
    RvSoundService* pkService = SoundServiceFor("CrossFadeSounds");
    return pkService && pkService->CrossFadeSounds(iOutChannel, fOutMilliseconds, iInChannel, fInMilliseconds);
}

bool IsSoundPlaying(int32_t iChannel)
{
    RvSoundService* pkService = ChannelServiceFor("IsSoundPlaying", iChannel);
    return pkService && pkService->IsSoundPlaying(iChannel);
}

bool RestartSound(int32_t iChannel)
{
    RvSoundService* pkService = ChannelServiceFor("RestartSound", iChannel);
    return pkService && pkService->RestartSound(iChannel);
}

bool SetSound3DDistances(int32_t iChannel, float fMinimum, float fMaximum)
{
    RvSoundService* pkService = ChannelServiceFor("SetSound3DDistances", iChannel);
    return pkService && pkService->SetSound3DDistances(iChannel, fMinimum, fMaximum);
}
