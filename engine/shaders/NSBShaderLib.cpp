/*
 * Finds shader files on disk and either loads them into a library or compiles their sources to
 * binary form. Both paths start with NSBFileCollector::FindFiles, which gathers matching paths;
 * LoadAllNSBFiles then reads each into an NSBShader and inserts it, while CompileAllNSFFiles
 * parses each and saves the resulting shaders beside their source. NSBShaderLib finds its shaders
 * by name, and GetShader asks the one found for its renderer shader. The renderer, the started
 * flag and the library path are shared by the whole process. Startup and shutdown hooks are
 * registered during static initialisation.
 */
#include "engine/shaders/NSBShaderLib.h"

#include "engine/dx9/NiD3DUtility.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/shaders/NSBStream.h"
#include "engine/shaders/NSFParsedShader.h"
#include "engine/shaders/NSFParserActions.h"
#include "engine/shaders/NiBinaryShader.h"
#include "engine/shaders/NiD3DTimeSyncController.h"
#include "engine/shaders/NiShaderInfo.h"
#include "engine/system/NiStreamLoaders.h"
#include "engine/system/NiEngine.h"
#include "engine/system/NiPath.h"
#include "engine/system/NiStringUtil.h"

#include <windows.h>

#include <cstring>
#include <memory>
#include <strings.h>

namespace {

NiDX9Renderer* g_pkLibraryRenderer = nullptr;
// Makes startup and shutdown a matched pair: the stream loaders are registered once per start, and
// a shutdown without a start does nothing.
bool g_bNSBLibraryStarted = false;
// The static initialisation registers the hooks once.
const bool g_bNSBHooks = NSBShaderLibRegister();

} // namespace

NSBShaderLib::NSBShaderLib() : NiD3DShaderLib("NSBShaderLib")
{
}

NSBShaderLib::~NSBShaderLib()
{
    OutputDebugStringA("Releasing Binary Shaders!\n");
    // Drops the library's references. A shader that some other handle still holds outlives the
    // library.
    m_kShaders.clear();
}

NiDX9Renderer* NSBShaderLib::GetLibraryRenderer()
{
    return g_pkLibraryRenderer;
}

NiShader* NSBShaderLib::GetShader(NiRenderer* pkRenderer, const char* pcName, unsigned int uiImplementation)
{
    NSBShader* pkShader = FindShader(pcName);
    if (!pkShader)
        return nullptr;
    return pkShader->GetD3DShader(static_cast<NiDX9Renderer*>(pkRenderer), uiImplementation);
}

NSBShader* NSBShaderLib::FindShader(const char* pcName) const
{
    for (const NSBShaderPtr& spShader : m_kShaders) {
        // The comparison is exact, including case. A null name on either side matches nothing, so
        // an unnamed shader cannot be found here.
        if (pcName && spShader->GetName() && strcmp(spShader->GetName(), pcName) == 0)
            return spShader;
    }
    return nullptr;
}

bool NSBShaderLib::InsertShader(NSBShader* pkShader)
{
    if (!pkShader)
        return false;
    // Names must be unique because FindShader returns the first match, and a second shader of the
    // same name could never be reached.
    if (FindShader(pkShader->GetName())) {
        NSBDebugPrint("Shader %s already in list??\n", pkShader->GetName());
        return false;
    }
    // The list holds a handle, so the shader stays alive after the caller's own handle goes out of
    // scope.
    m_kShaders.push_back(pkShader);
    if (!m_spDescription)
        m_spDescription = new NiShaderLibraryInfo;
    NiShaderInfo* pkInfo = pkShader->GetShaderInfo();
    m_spDescription->AddShaderInfo(pkInfo);
    // Both ends of each version range are passed on, so the library's description learns the
    // shader's full span and not just one version.
    m_spDescription->AddPixelShaderVersion(pkInfo->GetMinPixelShaderVersion());
    m_spDescription->AddPixelShaderVersion(pkInfo->GetMaxPixelShaderVersion());
    m_spDescription->AddVertexShaderVersion(pkInfo->GetMinVertexShaderVersion());
    m_spDescription->AddVertexShaderVersion(pkInfo->GetMaxVertexShaderVersion());
    m_spDescription->AddUserVersion(pkInfo->GetMinUserVersion());
    m_spDescription->AddUserVersion(pkInfo->GetMaxUserVersion());
    m_spDescription->AddPlatformFlags(pkInfo->GetPlatformFlags());
    return true;
}

bool NSBShaderLib::LoadNSBShaders(const char* pcDirectory, bool bRecurse)
{
    return ::LoadNSBShaders(*this, pcDirectory, bRecurse);
}

NSBFileCollector::~NSBFileCollector()
{
    RemoveAll();
}

void NSBFileCollector::RemoveAll()
{
    // The collector owns the path copies. Pointers handed out by GetFirstFile and GetNextFile are
    // invalid after this.
    for (char* pcPath : m_kPaths)
        NiFreeBytes(pcPath);
    m_kPaths.clear();
    m_uiCursor = 0;
}

const char* NSBFileCollector::GetFirstFile()
{
    // The walk uses one cursor per collector, so two walks cannot overlap. With two paths, this
    // returns the first, GetNextFile the second, and the next call null.
    m_uiCursor = 0;
    return GetNextFile();
}

const char* NSBFileCollector::GetNextFile()
{
    return m_uiCursor < m_kPaths.size() ? m_kPaths[m_uiCursor++] : nullptr;
}

// Appends to the paths already collected, which is what lets the recursive calls share one list.
// The return value counts only the files this call added, subdirectories included.
unsigned int NSBFileCollector::FindFiles(const char* pcDirectory, const char* pcExtension, bool bRecurse)
{
    if (!pcDirectory || !*pcDirectory || !pcExtension || !*pcExtension)
        return 0;
    char acDirectory[MAX_PATH];
    const size_t stLength = strlen(pcDirectory);
    // Reading the last character relies on the check above that the string is not empty.
    const bool bSeparator = pcDirectory[stLength - 1] == '\\' || pcDirectory[stLength - 1] == '/';
    // A directory cut to fit would name another folder: it is skipped.
    if (stLength + (bSeparator ? 0 : 1) >= sizeof(acDirectory) - 1) {
        NSBDebugPrint("Path too long, skipped: %s\n", pcDirectory);
        return 0;
    }
    // The directory always ends in a separator from here on, so file names can be appended
    // directly: "C:\Data" becomes "C:\Data\" and the search pattern "C:\Data\*". The length test
    // above leaves room for that asterisk.
    FormatToBuffer(acDirectory, sizeof(acDirectory), "%s%s", pcDirectory, bSeparator ? "" : "\\");
    NiNormalizePath(acDirectory);
    char acPattern[MAX_PATH];
    if (FormatToBuffer(acPattern, sizeof(acPattern), "%s*", acDirectory) < 0)
        return 0;
    WIN32_FIND_DATAA kData;
    HANDLE hFind = FindFirstFileA(acPattern, &kData);
    if (hFind == INVALID_HANDLE_VALUE)
        return 0;
    unsigned int uiCount = 0;
    do {
        char acPath[MAX_PATH];
        if (FormatToBuffer(acPath, sizeof(acPath), "%s%s", acDirectory, kData.cFileName) < 0) {
            NSBDebugPrint("Path too long, skipped: %s%s\n", acDirectory, kData.cFileName);
            // In a do-while loop, continue jumps to the FindNextFileA condition, so a skipped
            // entry still moves the search forward.
            continue;
        }
        const DWORD dwAttributes = GetFileAttributesA(acPath);
        if (dwAttributes == INVALID_FILE_ATTRIBUTES)
            continue;
        if (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // Entering "." or ".." would search the same folder or its parent again without end.
            if (strcmp(kData.cFileName, ".") == 0 || strcmp(kData.cFileName, "..") == 0 || !bRecurse)
                continue;
            if (!NiStrAppend(acPath, sizeof(acPath), "\\"))
                continue;
            NSBDebugPrint("    Recurse directory %s\n", acPath);
            uiCount += FindFiles(acPath, pcExtension, bRecurse);
            continue;
        }
        char acExtension[256];
        NiGetPathExtension(acPath, acExtension, sizeof(acExtension));
        // The extension is compared with its dot and without regard to case, so "a.nsb" matches
        // ".NSB".
        if (strcasecmp(acExtension, pcExtension) != 0)
            continue;
        NSBDebugPrint("        Found %s File %s\n", pcExtension, acPath);
        char* pcCopy = nullptr;
        if (!NSBAssignText(pcCopy, acPath))
            continue;
        // Until push_back succeeds nothing owns the copy. If the vector cannot grow, the copy and
        // the search handle are released before the exception goes on.
        try {
            m_kPaths.push_back(pcCopy);
        } catch (...) {
            NiFreeBytes(pcCopy);
            FindClose(hFind);
            throw;
        }
        ++uiCount;
    } while (FindNextFileA(hFind, &kData));
    FindClose(hFind);
    return uiCount;
}

bool NSBFileCollector::LoadAllNSBFiles(NSBShaderLib& kLibrary)
{
    bool bLoaded = false, bFailed = false;
    for (const char* pcPath : m_kPaths) {
        char acName[MAX_PATH];
        NiGetPathBaseName(pcPath, acName, sizeof(acName));
        // The file's base name stands in for the shader name, so a file whose shader is already
        // present is skipped without being read. InsertShader checks again with the name stored in
        // the shader.
        if (kLibrary.FindShader(acName)) {
            NSBDebugPrint("%s (%s) already loaded?\n", acName, pcPath);
            continue;
        }
        NSBDebugPrint("Attempting to load %s\n", pcPath);
        NSBShaderPtr spShader = new NSBShader;
        if (spShader->LoadBinary(pcPath)) {
            NSBDebugPrint("Loaded %s\n", pcPath);
            kLibrary.InsertShader(spShader);
            bLoaded = true;
        } else {
            NSBDebugPrint("Failed to load %s\n", pcPath);
            bFailed = true;
        }
    }
    // False only if at least one file failed and none loaded. Two loaded and one failed gives
    // true, and so does an empty list or one where every file was skipped as present.
    return bLoaded || !bFailed;
}

unsigned int NSBFileCollector::CompileAllNSFFiles()
{
    ResetNSFLexer();
    unsigned int uiWritten = 0;
    for (const char* pcPath : m_kPaths) {
        NSBDebugPrint("Attempting to parse %s\n", pcPath);
        // Zero means the file parsed. On failure the shaders gathered so far are dropped, so a
        // half-read source writes nothing.
        if (ParseNSFFile(pcPath) != 0) {
            NSBDebugPrint("Failed to parse %s\n", pcPath);
            NSFClearParsedShaders();
            continue;
        }
        char acFolder[MAX_PATH];
        if (!NiGetPathDirectory(pcPath, acFolder, sizeof(acFolder))) {
            NSFClearParsedShaders();
            continue;
        }
        for (NSFParsedShader* pkHolder : NSFGetParsedShaders()) {
            NSBShader* pkShader = pkHolder->GetShader();
            const char* pcName = pkShader->GetName() ? pkShader->GetName() : "";
            NSBDebugPrint("Parsed Shader %s\n", pcName);
            NSBDebugPrint("Storing binary version of shader %s\n", pcName);
            char acTarget[MAX_PATH];
            // A cut target would name another file.
            if (FormatToBuffer(acTarget, sizeof(acTarget), "%s%s.NSB", acFolder, pcName) < 0) {
                NSBDebugPrint("Failed to store %s%s.NSB: path too long\n", acFolder, pcName);
                continue;
            }
            if (pkShader->SaveBinary(acTarget))
                ++uiWritten;
        }
        // The parsed list is global. Without clearing it, the next pass would save this file's
        // shaders again, into the next file's folder.
        NSFClearParsedShaders();
    }
    FreeNSFLexerBuffer();
    return uiWritten;
}

bool LoadNSBShaders(NSBShaderLib& kLibrary, const char* pcDirectory, bool bRecurse)
{
    std::unique_ptr<NSBFileCollector> spCollector(new NSBFileCollector);
    spCollector->FindFiles(pcDirectory, ".NSB", bRecurse);
    return spCollector->LoadAllNSBFiles(kLibrary);
}

bool NSBShaderLib_LoadShaderLibrary(NiRenderer* pkRenderer, unsigned int uiDirectoryCount,
                                    const char* const* ppcDirectories, bool bRecurse, NiShaderLib** ppkLibrary)
{
    // Set before any loading and kept even when the function returns false.
    g_pkLibraryRenderer = static_cast<NiDX9Renderer*>(pkRenderer);
    if (ppkLibrary)
        *ppkLibrary = nullptr;
    // Handed out without references (the registry takes the first); owned here until then.
    std::unique_ptr<NSBShaderLib> spLibrary(new NSBShaderLib);
    // A directory that fails is logged and the rest are still tried; success depends on the shader
    // count below.
    for (unsigned int ui = 0; ppcDirectories && ui < uiDirectoryCount; ++ui) {
        if (!LoadNSBShaders(*spLibrary, ppcDirectories[ui], bRecurse))
            NSBDebugPrint("LoadNSBShaders failed on %s\n", ppcDirectories[ui] ? ppcDirectories[ui] : "");
    }
    // On this return the unique_ptr deletes the library, so the caller has nothing to free and
    // *ppkLibrary stays null.
    if (spLibrary->GetShaderCount() == 0 || !ppkLibrary)
        return false;
    spLibrary->SetRenderer(g_pkLibraryRenderer);
    *ppkLibrary = spLibrary.release();
    return true;
}

unsigned int NSBShaderLib_RunShaderParser(const char* pcDirectory, bool bRecurse)
{
    std::unique_ptr<NSBFileCollector> spCollector(new NSBFileCollector);
    spCollector->FindFiles(pcDirectory, ".NSF", bRecurse);
    return spCollector->CompileAllNSFFiles();
}

namespace {
char* g_pcShaderLibraryPath = nullptr;
} // namespace

void SetShaderLibraryPath(const char* pcPath)
{
    // Replaces the stored text, so a pointer obtained earlier from GetShaderLibraryPath must not
    // be kept across this call.
    NSBAssignText(g_pcShaderLibraryPath, pcPath);
}

const char* GetShaderLibraryPath()
{
    return g_pcShaderLibraryPath;
}

bool NSBShaderLibRegister()
{
    // The function-local static adds the hooks on the first call only; later calls just return
    // that first result.
    static const bool s_bRegistered = NiAddLibraryHooks(&NSBShaderLibStartup, &NSBShaderLibShutdown);
    return s_bRegistered;
}

namespace {

NiObject* NSBCreateTimeSyncController()
{
    return NiD3DTimeSyncController::CreateForStream();
}

// The table has static storage and is passed to both registering and unregistering. Both calls
// give its length as a literal 1, which must change along with the table.
const NiStreamLoader kNSBLoaders[] = {{"NiD3DTimeSyncController", &NSBCreateTimeSyncController}};

} // namespace

void NSBShaderLibStartup()
{
    if (!g_bNSBLibraryStarted)
        NiRegisterStreamLoaders(kNSBLoaders, 1);
    g_bNSBLibraryStarted = true;
}

void NSBShaderLibShutdown()
{
    if (!g_bNSBLibraryStarted)
        return;
    // Clearing the flag lets a later startup register the loaders again.
    g_bNSBLibraryStarted = false;
    NiUnregisterStreamLoaders(kNSBLoaders, 1);
    SetShaderLibraryPath(nullptr);
}

bool NSBShaderLibIsStarted()
{
    return g_bNSBLibraryStarted;
}
