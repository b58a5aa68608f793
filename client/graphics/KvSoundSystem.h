#pragma once
// The sound system: every sound and piece of music of the client, named by its sound-table id
// and played over the sound library. A set of free functions over one global state, for the
// main thread. Every call is valid at any time; while the system is not running (no driver)
// the calls answer false, 0, -1 or null and nothing sounds.
//
// The game's coordinates have z up and the library's y up: positions and face vectors reach
// the library as (x, z, y); up vectors and velocities pass unchanged.
//
// The functions live in the namespace KvSound: the game layer's sound player
// (client/game/RvSoundPlayer.h) keeps the same names for its calls through the sound task.

#include <soundlib.h>

#include <cstdint>
#include <vector>

class RvCSoundDataTable;

namespace KvSound {

// One loaded sound id: its file image (null for a streamed sound) and how it plays.
struct LoadedSound
{
    static constexpr int PATH_SIZE = 256;
    uint32_t m_uiId;
    char m_acPath[PATH_SIZE];
    void* m_pvImage;
    uint32_t m_uiImageSize;
    int m_iUseCount;
    float m_fNearFadeDistance;
    float m_fFarFadeDistance;
    uint8_t m_ucKind;
    uint8_t m_ucDistanceMode;
    uint8_t m_ucStreamed;
    uint8_t m_ucLoaded;
};

// One playing instance of a loaded sound, named by its handle.
struct SoundChannel
{
    HSAMPLE m_hSample;
    HSTREAM m_hStream;
    float m_afPosition[3];
    float m_afFace[3];
    float m_afUp[3];
    float m_fBaseVolume;
    float m_fVolume;
    float m_fDistanceFactor; // -1 until the first distance fade
    int m_iLoopStart;
    int m_iLoopEnd;
    float m_fStopTime;
    int m_iSoundId;
    float m_fNearFadeDistance;
    float m_fFarFadeDistance;
    uint8_t m_ucKind;
    uint8_t m_ucDistanceMode;
    bool m_bLooping;
    bool m_bStreamed;
    bool m_b3D;
    bool m_bTimedStop;
    bool m_bActive;
    bool m_bClosed;
};

constexpr uint8_t KIND_EFFECT = 0;
constexpr uint8_t KIND_MUSIC = 1;
constexpr uint8_t DISTANCE_FADE = 3; // the distance mode faded by the listener's distance

// Start, end and the registry of loaded sounds.
bool InitSound(int iSampleRate, int iBits, int iChannels);
bool StartSoundDriver(int iSampleRate, int iBits, int iChannels);
bool ShutdownSound();
bool IsSoundRunning();
int PlaySoundById(int iSoundId, bool bStreamed, bool b3D);
int PlaySoundByIdLoop(int iSoundId, bool bStreamed, bool b3D, int iLoopStart, int iLoopEnd);
bool PreloadSound(int iSoundId, bool bStreamed);
// A path of 256 characters or more is refused.
bool LoadSound(uint32_t uiSoundId, const char* pcPath, uint8_t ucKind, uint8_t ucDistanceMode, float fNearFade,
               float fFarFade, bool bStreamed);
bool UnloadSound(uint32_t uiSoundId);
bool UnloadAllSounds();
const LoadedSound* FindLoadedSound(uint32_t uiSoundId);
// The sound table, null before InitSound.
const RvCSoundDataTable* GetSoundTable();

// The listener.
bool SetListenerPosition(float fX, float fY, float fZ);
bool GetListenerPosition(float* pfX, float* pfY, float* pfZ);
bool SetListenerOrientation(float fFaceX, float fFaceY, float fFaceZ, float fUpX, float fUpY, float fUpZ);
bool GetListenerOrientation(float* pfFaceX, float* pfFaceY, float* pfFaceZ, float* pfUpX, float* pfUpY, float* pfUpZ);
// Layout 0: the matrix as given; 1: each row's components turned to (second, third, first);
// 2: the second and third rows swapped; other layouts hand over the vectors unrotated.
bool SetListenerOrientationByMatrix(const float afMatrix[9], int iLayout);
bool SetListenerVelocity(float fX, float fY, float fZ);
bool GetListenerVelocity(float* pfX, float* pfY, float* pfZ);

// Channels: start and stop.
int StartSoundChannel(uint32_t uiSoundId, float fVolume, bool b3D, bool bLoop, int iLoopCount, int iLoopStart,
                      int iLoopEnd);
bool ReplayChannel(int iHandle, float fVolume, bool b3D, bool bLoop, int iLoopCount, int iLoopStart, int iLoopEnd);
bool RestartSound(int iHandle);
bool EndSound(int iHandle);
bool StopSound(int iHandle);
bool StopSoundAfter(int iHandle, float fMilliseconds);
bool ReleaseAllChannels();

// Volume.
bool SetSoundVolume(int iHandle, float fVolume);
float GetSoundVolume(int iHandle);
bool FadeInSound(int iHandle, float fMilliseconds);
bool FadeOutSound(int iHandle, float fMilliseconds);
bool CrossFadeSound(int iOutHandle, float fOutMilliseconds, int iInHandle, float fInMilliseconds);
bool SetBgmVolume(float fVolume);
bool SetSoundEffectVolume(float fVolume);
bool SetBgmVolumeLevel(int8_t cLevel);
bool SetSoundEffectVolumeLevel(int8_t cLevel);
bool EnableBgm(uint8_t ucOn);
bool EnableSoundEffects(uint8_t ucOn);
float GetBgmVolume();
float GetSoundEffectVolume();
bool IsBgmEnabled();
bool IsSoundEffectsEnabled();

// 3D placement (an active channel only).
bool SetSoundPosition(int iHandle, float fX, float fY, float fZ);
bool GetSoundPosition(int iHandle, float* pfX, float* pfY, float* pfZ);
bool SetSoundOrientation(int iHandle, float fFaceX, float fFaceY, float fFaceZ, float fUpX, float fUpY, float fUpZ);
bool SetSoundOrientationByMatrix(int iHandle, const float afMatrix[9], int iLayout);
bool GetSoundOrientation(int iHandle, float* pfFaceX, float* pfFaceY, float* pfFaceZ, float* pfUpX, float* pfUpY,
                         float* pfUpZ);
bool SetSoundVelocity(int iHandle, float fX, float fY, float fZ);
bool GetSoundVelocity(int iHandle, float* pfX, float* pfY, float* pfZ);
bool SetSoundDistances(int iHandle, float fMaxDistance, float fMinDistance, int iWetAttenuation);
bool GetSoundDistances(int iHandle, float* pfMaxDistance, float* pfMinDistance, int* piWetAttenuation);
bool SetSoundCone(int iHandle, float fInnerAngle, float fOuterAngle, float fOuterVolume);
bool GetSoundCone(int iHandle, float* pfInnerAngle, float* pfOuterAngle, float* pfOuterVolume);
bool SetSoundFadeDistances(int iHandle, float fNear, float fFar);

// Queries.
bool IsSoundPlaying(int iHandle);
bool IsSoundLooping(int iHandle);
uint32_t GetSoundPlayPosition(int iHandle);
bool SetSoundPlayPosition(int iHandle, uint32_t uiPosition);
bool SetSoundLoopBlock(int iHandle, int iStart, int iEnd);
const SoundChannel* GetSoundInfo(int iHandle);
const char* GetSoundName(int iHandle);
uint32_t GetSoundSize(int iHandle);
uint8_t GetSoundLoopMode(int iHandle);
int GetSoundLoopStart(int iHandle);
int GetSoundLoopEnd(int iHandle);
int FindPlayingSound(uint8_t ucKind);
void GetPlayingSounds(std::vector<int>& kHandles, uint8_t ucKind);
void GetSounds(std::vector<int>& kHandles, uint8_t ucKind);

// Once a frame: the clock in seconds; releases finished and timed-out channels and fades the
// distance-faded ones.
bool UpdateSound(float fTime);
bool UpdateDistanceFade(int iHandle);

} // namespace KvSound
