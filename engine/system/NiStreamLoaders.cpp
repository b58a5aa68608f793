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
