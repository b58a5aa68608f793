/*
 * Forwards free sound functions to one service pointer held for the whole program. The pointer is
 * read afresh on each call and not owned, so the installed object has to stay alive until it is
 * replaced or removed.
 */
#include "client/game/RvSoundInterface.h"

#include "engine/system/NiLog.h"

namespace {
RvSoundService* g_pkSoundService = nullptr;
}

void SetSoundService(RvSoundService* pkService)
{
    g_pkSoundService = pkService;
}

RvSoundService* GetSoundService()
{
    return g_pkSoundService;
}

int PlaySoundById(int iSoundId, int iOption, bool b3D)
{
    // A missing service is logged here alone; the position and orientation calls answer false
    // silently.
    if (!g_pkSoundService) {
        NiLogMessage(12, "PlaySoundById[%d]: no sound service\n", iSoundId);
        return -1;
    }
    return g_pkSoundService->PlaySoundById(iSoundId, iOption, b3D);
}

bool SetSoundPosition(int iHandle, float fX, float fY, float fZ)
{
    return g_pkSoundService && g_pkSoundService->SetSoundPosition(iHandle, fX, fY, fZ);
}

bool SetSoundOrientation(int iHandle, float fFaceX, float fFaceY, float fFaceZ, float fUpX, float fUpY, float fUpZ)
{
    return g_pkSoundService && g_pkSoundService->SetSoundOrientation(iHandle, fFaceX, fFaceY, fFaceZ, fUpX, fUpY, fUpZ);
}
