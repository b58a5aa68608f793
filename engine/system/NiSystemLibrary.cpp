#include "engine/system/NiSystemLibrary.h"

#include "engine/system/NiExtraData.h"
#include "engine/system/NiPalette.h"
#include "engine/system/NiPixelData.h"
#include "engine/system/NiSourceCubeMap.h"
#include "engine/system/NiSourceTexture.h"
#include "engine/system/NiStreamLoaders.h"

namespace {

constexpr NiStreamLoader g_akSystemLoaders[] = {
    NI_STREAM_LOADER(NiBooleanExtraData), NI_STREAM_LOADER(NiColorExtraData),  NI_STREAM_LOADER(NiExtraData),
    NI_STREAM_LOADER(NiFloatExtraData),   NI_STREAM_LOADER(NiFloatsExtraData), NI_STREAM_LOADER(NiIntegerExtraData),
    NI_STREAM_LOADER(NiPalette),          NI_STREAM_LOADER(NiPixelData),       NI_STREAM_LOADER(NiSCMExtraData),
    NI_STREAM_LOADER(NiSourceCubeMap),    NI_STREAM_LOADER(NiSourceTexture),   NI_STREAM_LOADER(NiStringExtraData),
};

constinit NiStreamLibrary g_kSystemLibrary = {g_akSystemLoaders,
                                              sizeof(g_akSystemLoaders) / sizeof(g_akSystemLoaders[0]), 0, false};

} // namespace

bool NiSystemLibraryRegister()
{
    return NiStreamLibraryRegister(g_kSystemLibrary, &NiSystemLibraryInit, &NiSystemLibraryShutdown);
}

void NiSystemLibraryInit()
{
    NiStreamLibraryStartup(g_kSystemLibrary);
}

void NiSystemLibraryShutdown()
{
    NiStreamLibraryShutdown(g_kSystemLibrary);
}
