#include "client/game/RvSoundPlayer.h"

#include "client/app/RvTask.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskTypes.h"
#include "engine/system/NiLog.h"

namespace {

constexpr int SOUND_LOG_CHANNEL = 12;

RvSoundService* SoundServiceFor(const char* pcOperation)
{
    RvSoundService* pkService = FindSoundService();
    if (!pkService)
        NiLogMessage(SOUND_LOG_CHANNEL, "%s: no sound service\n", pcOperation);
    return pkService;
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
    RvSoundService* pkService = SoundServiceFor("SetSoundPosition");
    return pkService && pkService->SetSoundPosition(iChannel, fX, fY, fZ);
}

bool SetSoundOrientation(int32_t iChannel, float fFaceX, float fFaceY, float fFaceZ, float fUpX, float fUpY, float fUpZ)
{
    RvSoundService* pkService = SoundServiceFor("SetSoundOrientation");
    return pkService && pkService->SetSoundOrientation(iChannel, fFaceX, fFaceY, fFaceZ, fUpX, fUpY, fUpZ);
}

bool StopSound(int32_t iChannel)
{
    RvSoundService* pkService = SoundServiceFor("StopSound");
    return pkService && pkService->StopSound(iChannel);
}

bool HaltSound(int32_t iChannel)
{
    RvSoundService* pkService = SoundServiceFor("HaltSound");
    return pkService && pkService->HaltSound(iChannel);
}

bool StopSoundAfter(int32_t iChannel, float fMilliseconds)
{
    RvSoundService* pkService = SoundServiceFor("StopSoundAfter");
    return pkService && pkService->StopSoundAfter(iChannel, fMilliseconds);
}

bool SetSoundVolume(int32_t iChannel, float fVolume)
{
    RvSoundService* pkService = SoundServiceFor("SetSoundVolume");
    return pkService && pkService->SetSoundVolume(iChannel, fVolume);
}

bool FadeSoundIn(int32_t iChannel, float fMilliseconds)
{
    RvSoundService* pkService = SoundServiceFor("FadeSoundIn");
    return pkService && pkService->FadeSoundIn(iChannel, fMilliseconds);
}

bool FadeSoundOut(int32_t iChannel, float fMilliseconds)
{
    RvSoundService* pkService = SoundServiceFor("FadeSoundOut");
    return pkService && pkService->FadeSoundOut(iChannel, fMilliseconds);
}

bool CrossFadeSounds(int32_t iOutChannel, float fOutMilliseconds, int32_t iInChannel, float fInMilliseconds)
{
    RvSoundService* pkService = SoundServiceFor("CrossFadeSounds");
    return pkService && pkService->CrossFadeSounds(iOutChannel, fOutMilliseconds, iInChannel, fInMilliseconds);
}

bool IsSoundPlaying(int32_t iChannel)
{
    RvSoundService* pkService = SoundServiceFor("IsSoundPlaying");
    return pkService && pkService->IsSoundPlaying(iChannel);
}

bool RestartSound(int32_t iChannel)
{
    RvSoundService* pkService = SoundServiceFor("RestartSound");
    return pkService && pkService->RestartSound(iChannel);
}

bool SetSound3DDistances(int32_t iChannel, float fMinimum, float fMaximum)
{
    RvSoundService* pkService = SoundServiceFor("SetSound3DDistances");
    return pkService && pkService->SetSound3DDistances(iChannel, fMinimum, fMaximum);
}
