#include "engine/system/NiStreamLoaders.h"

bool NiRegisterStreamLoaders(const NiStreamLoader* pkLoaders, unsigned int uiCount)
{
    bool bAll = true;
    for (unsigned int i = 0; i < uiCount; ++i) {
        if (!NiObjectStream::RegisterLoader(pkLoaders[i].m_pcClassName, pkLoaders[i].m_pfnCreate))
            bAll = false;
    }
    return bAll;
}

void NiUnregisterStreamLoaders(const NiStreamLoader* pkLoaders, unsigned int uiCount)
{
    for (unsigned int i = 0; i < uiCount; ++i)
        NiObjectStream::UnregisterLoader(pkLoaders[i].m_pcClassName);
}

bool NiStreamLibraryRegister(NiStreamLibrary& kLibrary, NiLibraryHook pfnStartup, NiLibraryHook pfnShutdown)
{
    if (kLibrary.m_uiRegistrations++ == 0)
        NiAddLibraryHooks(pfnStartup, pfnShutdown);
    return true;
}

void NiStreamLibraryStartup(NiStreamLibrary& kLibrary)
{
    if (kLibrary.m_bStarted)
        return;
    kLibrary.m_bStarted = true;
    NiRegisterStreamLoaders(kLibrary.m_pkLoaders, kLibrary.m_uiCount);
}

void NiStreamLibraryShutdown(NiStreamLibrary& kLibrary)
{
    if (!kLibrary.m_bStarted)
        return;
    kLibrary.m_bStarted = false;
    NiUnregisterStreamLoaders(kLibrary.m_pkLoaders, kLibrary.m_uiCount);
}
