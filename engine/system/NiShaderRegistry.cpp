/*
 * Routes shader requests and error reports to whichever registry is current, and lets the
 * application plug in the callbacks that do the library work. The static calls and the free
 * functions look up the current instance first, then use its virtual operations or its stored
 * callbacks. A registry must therefore be made current before callbacks are installed, and
 * callbacks before libraries are loaded or parsers run. The virtual bodies here keep no shaders or
 * libraries, so real results depend on a derived registry overriding them.
 */
#include "engine/system/NiShaderRegistry.h"

#include "engine/system/NiRenderer.h"
#include "engine/system/NiShaderLib.h"
#include "engine/system/NiStringUtil.h"

// A plain pointer that holds no reference, so being current does not keep a registry alive.
NiShaderRegistry* NiShaderRegistry::ms_pkInstance = nullptr;

// Construction does not make the registry current; that takes SetInstance. Callbacks belong to one
// registry and do not follow when another becomes current.
NiShaderRegistry::NiShaderRegistry() : m_pfnClassCreate(nullptr), m_pfnRunParser(nullptr), m_pfnError(nullptr)
{
}

NiShaderRegistry::~NiShaderRegistry()
{
    // Only the current registry clears the pointer: if B has replaced A, destroying A leaves B
    // current.
    if (ms_pkInstance == this)
        ms_pkInstance = nullptr;
}

int NiShaderRegistry::ReportError(unsigned int uiCode1, unsigned int uiCode2, const char* pcFormat, ...)
{
    va_list kArgs;
    va_start(kArgs, pcFormat);
    int iResult = ReportErrorV(uiCode1, uiCode2, pcFormat, kArgs);
    va_end(kArgs);
    return iResult;
}

int NiShaderRegistry::ReportErrorV(unsigned int uiCode1, unsigned int uiCode2, const char* pcFormat, va_list kArgs)
{
    // Formatting is skipped entirely when nobody would receive the message.
    NiShaderRegistry* pkRegistry = ms_pkInstance;
    if (!pkRegistry || !pkRegistry->m_pfnError || !pcFormat)
        return 0;
    char acMessage[REPORT_BUFFER_SIZE];
    // A cut message is reported as far as it goes.
    FormatToBufferV(acMessage, sizeof(acMessage), pcFormat, kArgs);
    // The text lives in this stack frame, so a callback that keeps it must copy it.
    return pkRegistry->m_pfnError(acMessage, uiCode1, uiCode2);
}

bool NiShaderRegistry::AttachShaderByName(NiGeometry* pkGeometry, const char* pcName, unsigned int uiImplementation)
{
    // The answer comes from the virtual call, so an override decides it; the body in this class
    // gives false.
    return ms_pkInstance && ms_pkInstance->Do_AttachShaderByName(pkGeometry, pcName, uiImplementation);
}

bool NiShaderRegistry::DetachShader(NiGeometry* pkGeometry)
{
    return ms_pkInstance && ms_pkInstance->Do_DetachShader(pkGeometry);
}

NiShader* NiShaderRegistry::RetrieveShader(const char*, unsigned int, bool)
{
    return nullptr;
}

NiShader* NiShaderRegistry::FindShader(const char*, unsigned int)
{
    return nullptr;
}

bool NiShaderRegistry::AttachShader(NiGeometry*, NiShader*)
{
    return false;
}

bool NiShaderRegistry::Do_AttachShaderByName(NiGeometry*, const char*, unsigned int)
{
    return false;
}

bool NiShaderRegistry::Do_DetachShader(NiGeometry*)
{
    return false;
}

void NiShaderRegistry::InsertShader(NiShader*, unsigned int)
{
}

bool NiShaderRegistry::RemoveShader(const char*, unsigned int)
{
    return false;
}

void NiShaderRegistry::RemoveAllShaders()
{
}

void NiShaderRegistry::InsertLibrary(NiShaderLib*)
{
}

NiShaderLib* NiShaderRegistry::FindLibrary(const char*)
{
    return nullptr;
}

void NiShaderRegistry::RemoveLibrary(const char*)
{
}

void NiShaderRegistry::RemoveAllLibraries()
{
}

NiShaderLib* NiShaderRegistry::GetFirstLibrary()
{
    return nullptr;
}

NiShaderLib* NiShaderRegistry::GetNextLibrary()
{
    return nullptr;
}

bool SetShaderLibraryClassCreateCallback(NiShaderRegistry::ClassCreateCallback pfnCallback)
{
    NiShaderRegistry* pkRegistry = NiShaderRegistry::GetInstance();
    if (!pkRegistry)
        return false;
    // A null callback is stored too, which uninstalls the old one and still answers true.
    pkRegistry->SetClassCreateCallback(pfnCallback);
    return true;
}

bool SetShaderLibraryRunParserCallback(NiShaderRegistry::RunParserCallback pfnCallback)
{
    NiShaderRegistry* pkRegistry = NiShaderRegistry::GetInstance();
    if (!pkRegistry)
        return false;
    pkRegistry->SetRunParserCallback(pfnCallback);
    return true;
}

bool SetShaderLibraryErrorCallback(NiShaderRegistry::ErrorCallback pfnCallback)
{
    NiShaderRegistry* pkRegistry = NiShaderRegistry::GetInstance();
    if (!pkRegistry)
        return false;
    pkRegistry->SetErrorCallback(pfnCallback);
    return true;
}

bool LoadAndRegisterShaderLibrary(const char* pcLibraryName, unsigned int uiDirectoryCount,
                                  const char* const* ppcDirectories, bool bRecurse)
{
    NiShaderRegistry* pkRegistry = NiShaderRegistry::GetInstance();
    if (!pkRegistry)
        return false;
    NiShaderRegistry::ClassCreateCallback pfnCreate = pkRegistry->GetClassCreateCallback();
    if (!pfnCreate) {
        NiShaderRegistry::ReportError(1, 0, "LoadAndRegisterShaderLibrary: No valid ClassCreate call\n");
        return false;
    }

    // Starts null so that a callback which leaves it unset leads to no insertion.
    NiShaderLib* pkLibrary = nullptr;
    bool bResult =
        pfnCreate(pcLibraryName, NiRenderer::GetRenderer(), uiDirectoryCount, ppcDirectories, bRecurse, &pkLibrary);
    // Held for the call, so a library made but not taken by the registry does not stay behind.
    NiShaderLibPtr spLibrary = pkLibrary;
    // Both conditions matter: a library handed back along with false is not inserted.
    if (bResult && spLibrary)
        pkRegistry->InsertLibrary(spLibrary);
    // True may also mean that no library was made, so it does not prove an insertion.
    return bResult;
}

unsigned int RunShaderLibraryParser(const char* pcParserName, const char* pcDirectory, bool bRecurse)
{
    NiShaderRegistry* pkRegistry = NiShaderRegistry::GetInstance();
    if (!pkRegistry)
        return 0;
    NiShaderRegistry::RunParserCallback pfnParse = pkRegistry->GetRunParserCallback();
    if (!pfnParse) {
        NiShaderRegistry::ReportError(1, 0, "LoadAndRegisterShaderLibrary: No valid RunParser call\n");
        return 0;
    }
    // The parser may itself count 0, so a caller cannot tell that from a missing registry or
    // callback.
    return pfnParse(pcParserName, NiRenderer::GetRenderer(), pcDirectory, bRecurse);
}
