#pragma once
// The sound player's operations that units and the field use, over a replaceable sound
// service: the sound system task (type 7) answers them when it implements RvSoundService.
// Without such a task every operation logs on channel 12 and answers -1 or false; nothing is
// played. An operation on channel -1 (none) asks nothing and answers false.

#include <cstdint>

class RvSoundService
{
public:
    virtual ~RvSoundService() = default;

    // A sound of the sound table; the channel handle, or -1.
    virtual int32_t PlaySoundById(int32_t iSoundId, int32_t iOption, int32_t i3D) = 0;
    virtual bool SetSoundPosition(int32_t iChannel, float fX, float fY, float fZ) = 0;
    virtual bool SetSoundOrientation(int32_t iChannel, float fFaceX, float fFaceY, float fFaceZ, float fUpX, float fUpY,
                                     float fUpZ) = 0;
    // Stops and releases the channel.
    virtual bool StopSound(int32_t iChannel) = 0;
    // Ends playback but keeps the channel for RestartSound.
    virtual bool HaltSound(int32_t iChannel) = 0;
    // Stops and releases the channel that many milliseconds from now.
    virtual bool StopSoundAfter(int32_t iChannel, float fMilliseconds) = 0;
    virtual bool SetSoundVolume(int32_t iChannel, float fVolume) = 0;
    virtual bool FadeSoundIn(int32_t iChannel, float fMilliseconds) = 0;
    virtual bool FadeSoundOut(int32_t iChannel, float fMilliseconds) = 0;
    virtual bool CrossFadeSounds(int32_t iOutChannel, float fOutMilliseconds, int32_t iInChannel,
                                 float fInMilliseconds) = 0;
    virtual bool IsSoundPlaying(int32_t iChannel) = 0;
    virtual bool RestartSound(int32_t iChannel) = 0;
    virtual bool SetSound3DDistances(int32_t iChannel, float fMinimum, float fMaximum) = 0;
};

// The service of the running sound task, or null.
RvSoundService* FindSoundService();

int32_t PlaySoundById(int32_t iSoundId, int32_t iOption, int32_t i3D);
bool SetSoundPosition(int32_t iChannel, float fX, float fY, float fZ);
bool SetSoundOrientation(int32_t iChannel, float fFaceX, float fFaceY, float fFaceZ, float fUpX, float fUpY,
                         float fUpZ);
bool StopSound(int32_t iChannel);
bool HaltSound(int32_t iChannel);
bool StopSoundAfter(int32_t iChannel, float fMilliseconds);
bool SetSoundVolume(int32_t iChannel, float fVolume);
bool FadeSoundIn(int32_t iChannel, float fMilliseconds);
bool FadeSoundOut(int32_t iChannel, float fMilliseconds);
bool CrossFadeSounds(int32_t iOutChannel, float fOutMilliseconds, int32_t iInChannel, float fInMilliseconds);
bool IsSoundPlaying(int32_t iChannel);
bool RestartSound(int32_t iChannel);
bool SetSound3DDistances(int32_t iChannel, float fMinimum, float fMaximum);
