#include "client/graphics/KvCutSceneSound.h"

#include "engine/system/NiLog.h"

// The sound system is not part of the client yet: every call says so and answers that nothing
// plays.

namespace {

void Missing(const char* pcCall, int iValue)
{
    NiLogMessage(0, "%s(%d)> the sound system is not there yet; nothing sounds\n", pcCall, iValue);
}

} // namespace

namespace KvCutSceneSound {

int PlaySoundById(int iSoundId, bool, bool)
{
    Missing("PlaySoundById", iSoundId);
    return -1;
}

bool StopSound(int iHandle)
{
    Missing("StopSound", iHandle);
    return false;
}

bool StopSoundAfter(int iHandle, float)
{
    Missing("StopSoundAfter", iHandle);
    return false;
}

bool SetSoundVolume(int iHandle, float)
{
    Missing("SetSoundVolume", iHandle);
    return false;
}

bool FadeInSound(int iHandle, float)
{
    Missing("FadeInSound", iHandle);
    return false;
}

bool FadeOutSound(int iHandle, float)
{
    Missing("FadeOutSound", iHandle);
    return false;
}

int FindPlayingSound(uint8_t ucKind)
{
    Missing("FindPlayingSound", ucKind);
    return -1;
}

const SoundChannel* GetSoundInfo(int iHandle)
{
    Missing("GetSoundInfo", iHandle);
    return nullptr;
}

} // namespace KvCutSceneSound
