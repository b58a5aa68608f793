#include "engine/system/NiSystemLibrary.h"

#include "engine/system/NiEngine.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiPalette.h"
#include "engine/system/NiPixelData.h"
#include "engine/system/NiSourceCubeMap.h"
#include "engine/system/NiSourceTexture.h"
#include "engine/system/NiStreamLoaders.h"

namespace {

constinit unsigned int g_uiSystemRegistrations = 0;
constinit bool g_bSystemStarted = false;

const NiStreamLoader g_akSystemLoaders[] = {
    NI_STREAM_LOADER(NiBooleanExtraData), NI_STREAM_LOADER(NiColorExtraData),  NI_STREAM_LOADER(NiExtraData),
    NI_STREAM_LOADER(NiFloatExtraData),   NI_STREAM_LOADER(NiFloatsExtraData), NI_STREAM_LOADER(NiIntegerExtraData),
    NI_STREAM_LOADER(NiPalette),          NI_STREAM_LOADER(NiPixelData),       NI_STREAM_LOADER(NiSCMExtraData),
    NI_STREAM_LOADER(NiSourceCubeMap),    NI_STREAM_LOADER(NiSourceTexture),   NI_STREAM_LOADER(NiStringExtraData),
};

} // namespace

bool NiSystemLibraryRegister()
{
    if (g_uiSystemRegistrations++ == 0)
        NiAddLibraryHooks(&NiSystemLibraryInit, &NiSystemLibraryShutdown);
    return true;
}

void NiSystemLibraryInit()
{
    if (g_bSystemStarted)
        return;
    g_bSystemStarted = true;
    NiRegisterStreamLoaders(g_akSystemLoaders, sizeof(g_akSystemLoaders) / sizeof(g_akSystemLoaders[0]));
}

void NiSystemLibraryShutdown()
{
    if (!g_bSystemStarted)
        return;
    g_bSystemStarted = false;
    NiUnregisterStreamLoaders(g_akSystemLoaders, sizeof(g_akSystemLoaders) / sizeof(g_akSystemLoaders[0]));
}
