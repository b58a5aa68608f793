/*
 * Connects the shader library functions to the engine's registry through callbacks and loads the
 * binary library from one or more folders. InitShaderLibrary uses a single folder chosen by the
 * pixel-shader version, while LoadShaderLibraries runs the parser over the sources before it
 * loads. In both, the callbacks have to be set before the registry call that uses them, and a
 * failure is reported and answered with false.
 */
#include "client/app/RvShaderLibrary.h"

#include "client/app/ExtendedLighting.h"
#include "client/app/TestDataPath.h"
#include "engine/dx9/NiD3DShaderProgramFactory.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/shaders/NSBShaderLib.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiPath.h"
#include "engine/system/NiShaderRegistry.h"
#include "engine/system/NiStringUtil.h"

#include <cstring>
#include <windows.h>

namespace {

constexpr const char* kRvShaderLibraryName = "NSBShaderLibDX921VC71.nl9";
constexpr const char* kRvShaderParserName = "NSFParserLibDX921VC71.np9";

// The registry's creation call without the library name.
bool RvCreateShaderLibrary(const char*, NiRenderer* pkRenderer, unsigned int uiCount, const char* const* ppcDirectories,
                           bool bRecurse, NiShaderLib** ppkLibrary)
{
    return NSBShaderLib_LoadShaderLibrary(pkRenderer, uiCount, ppcDirectories, bRecurse, ppkLibrary);
}

unsigned int RvRunShaderParser(const char*, NiRenderer*, const char* pcDirectory, bool bRecurse)
{
    return NSBShaderLib_RunShaderParser(pcDirectory, bRecurse);
}

void RvShaderError(RvShaderErrorCallback pfnError, const char* pcText)
{
    if (pfnError)
        pfnError(pcText, "ERROR");
}

} // namespace

// Direct3D 9 pixel-shader tokens hold 0xFFFF in the high half and major and minor version in the
// low bytes, so plain comparison orders them. 0xFFFF0104 (1.4) gives "Shaders/11" and 0xFFFF0300
// (3.0) gives "Shaders". The value 0, used when there is no renderer, falls into "Shaders/00".
const char* RvShaderFolderForVersion(unsigned int uiPixelShaderVersion)
{
    if (uiPixelShaderVersion < 0xFFFF0101)
        return "Shaders/00";
    if (uiPixelShaderVersion < 0xFFFF0200)
        return "Shaders/11";
    return "Shaders";
}

bool InitShaderLibrary(NiDX9Renderer* pkRenderer, RvShaderErrorCallback pfnError)
{
    const char* pcFolder = RvShaderFolderForVersion(pkRenderer ? pkRenderer->GetPixelShaderVersion() : 0);
    // Extended lighting is switched off for the lowest folder and on for the other two. This
    // happens before the path is built, so the setting stays even if loading fails below.
    SetExtendedLighting(strcmp(pcFolder, "Shaders/00") != 0);
    char acDirectory[MAX_PATH];
    // A folder that does not fit is not cut into another one.
    if (!CopyStringToBuffer(acDirectory, sizeof(acDirectory), MakeTestDataPath(pcFolder)) || !acDirectory[0]) {
        RvShaderError(pfnError, "Failed to load shader library!");
        return false;
    }
    NiNormalizePath(acDirectory);
    // Binary shaders look their programs up by bare file name in the program directories.
    if (NiD3DShaderProgramFactory* pkFactory = NiD3DShaderProgramFactory::GetInstance())
        pkFactory->AddProgramDirectory(acDirectory);
    SetShaderLibraryClassCreateCallback(&RvCreateShaderLibrary);
    const char* apcDirectories[] = {acDirectory};
    // The search is not recursive, so "Shaders" does not also pick up the files of its subfolders
    // "00" and "11".
    if (!LoadAndRegisterShaderLibrary(kRvShaderLibraryName, 1, apcDirectories, false)) {
        RvShaderError(pfnError, "Failed to load shader library!");
        return false;
    }
    return true;
}

bool LoadShaderLibraries(RvShaderErrorCallback pfnError)
{
    SetShaderLibraryClassCreateCallback(&RvCreateShaderLibrary);
    SetShaderLibraryRunParserCallback(&RvRunShaderParser);
    const char* pcRoot = GetEnvPath(ENV_PATH_SHADER_LIBRARY);
    char acData[MAX_PATH], acDX9[MAX_PATH];
    // A negative result means the path could not be formatted into its buffer; stopping here keeps
    // a cut path from reaching the parser or the loader.
    if (FormatToBuffer(acData, sizeof(acData), "%s/data", pcRoot) < 0 ||
        FormatToBuffer(acDX9, sizeof(acDX9), "%s/data/dx9", pcRoot) < 0) {
        RvShaderError(pfnError, "Failed to load shader library!");
        return false;
    }
    // Parsing has to come before loading. A count of 0 is treated as a failure, and the library is
    // then not loaded.
    if (RunShaderLibraryParser(kRvShaderParserName, acData, true) == 0) {
        RvShaderError(pfnError, "Failed to parse any NSF files!");
        return false;
    }
    const char* apcDirectories[] = {acData, acDX9};
    if (!LoadAndRegisterShaderLibrary(kRvShaderLibraryName, 2, apcDirectories, false)) {
        RvShaderError(pfnError, "Failed to load shader library!");
        return false;
    }
    return true;
}
