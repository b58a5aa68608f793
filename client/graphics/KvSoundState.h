#pragma once
// The sound system's one global state, shared by its driver and channel halves.

#include "client/graphics/KvSoundSystem.h"

#include <map>

namespace KvSound {

struct SoundState
{
    bool m_bInitialized = false;
    HDIGDRIVER m_hDriver = nullptr;
    int m_iSampleRate = 0;
    int m_iBits = 0;
    int m_iChannels = 0;
    float m_afListenerPosition[3] = {0.0f, 0.0f, 0.0f};
    float m_afListenerVelocity[3] = {1.0f, 1.0f, 1.0f};
    float m_afListenerFace[3] = {0.0f, 0.0f, -1.0f};
    float m_afListenerUp[3] = {0.0f, 1.0f, 0.0f};
    // What the driver was last given by SetListenerPosition and SetListenerOrientation, in its own axes: the
    // player's frame sets both every frame, and an unchanged one is not handed on again.
    bool m_bListenerPlaced = false;
    float m_afPlacedPosition[3] = {0.0f, 0.0f, 0.0f};
    bool m_bListenerTurned = false;
    float m_afTurnedOrientation[6] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    float m_fClock = 0.0f;
    float m_fBgmVolume = 0.35f;
    float m_fSeVolume = 0.35f;
    bool m_bBgmOn = true;
    bool m_bSeOn = true;
    RvCSoundDataTable* m_pkTable = nullptr;
    std::map<uint32_t, LoadedSound> m_kLoaded;
    std::map<int, SoundChannel> m_kChannels;
};

SoundState& State();

template <class T> void PutValue(T* pOut, T value)
{
    if (pOut)
        *pOut = value;
}

inline void SetVector3(float afOut[3], float fX, float fY, float fZ)
{
    afOut[0] = fX;
    afOut[1] = fY;
    afOut[2] = fZ;
}

// The channel of the handle, or null.
SoundChannel* FindChannel(int iHandle);
// face and up turned by the matrix in the layout's way (row vector times matrix).
void RotateByMatrix(const float afMatrix[9], int iLayout, const float afFace[3], const float afUp[3],
                    float afFaceOut[3], float afUpOut[3]);

} // namespace KvSound
