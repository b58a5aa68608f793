#pragma once
// The sound operations the cut-scenes call, until the client's sound system takes them over:
// each one logs that no sound system is there and answers that nothing plays (-1, false or
// null). Handles name channels; fade and stop times are milliseconds.

#include <cstdint>

namespace KvCutSceneSound {

struct SoundChannel
{
    int m_iSoundId;
};

int PlaySoundById(int iSoundId, bool bStreamed, bool b3D);
bool StopSound(int iHandle);
bool StopSoundAfter(int iHandle, float fMilliseconds);
bool SetSoundVolume(int iHandle, float fVolume);
bool FadeInSound(int iHandle, float fMilliseconds);
bool FadeOutSound(int iHandle, float fMilliseconds);
int FindPlayingSound(uint8_t ucKind);
const SoundChannel* GetSoundInfo(int iHandle);

} // namespace KvCutSceneSound
