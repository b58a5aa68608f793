#pragma once
// The sound functions that units call, over a replaceable sound service. The sound system
// installs its service at start-up; until then (and in tests without a recording double) a
// sound request answers -1 and nothing plays.

#include <cstdint>

class RvSoundService
{
public:
    virtual ~RvSoundService() = default;
    virtual int PlaySoundById(int iSoundId, int iOption, bool b3D) = 0;
    virtual bool SetSoundPosition(int iHandle, float fX, float fY, float fZ) = 0;
    virtual bool SetSoundOrientation(int iHandle, float fFaceX, float fFaceY, float fFaceZ, float fUpX, float fUpY,
                                     float fUpZ) = 0;
};

// The service the functions below use; null removes it. Not owned.
void SetSoundService(RvSoundService* pkService);
RvSoundService* GetSoundService();

// A sound handle, or -1 when no service is installed or the sound cannot play.
int PlaySoundById(int iSoundId, int iOption, bool b3D);
bool SetSoundPosition(int iHandle, float fX, float fY, float fZ);
// False when the sound is unknown or no service is installed.
bool SetSoundOrientation(int iHandle, float fFaceX, float fFaceY, float fFaceZ, float fUpX, float fUpY, float fUpZ);
