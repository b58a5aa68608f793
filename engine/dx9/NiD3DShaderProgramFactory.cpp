/*
 * Finds or makes vertex and pixel programs by name. A create call looks the name up first, then
 * picks a creator by file extension or source kind, and keeps what the creator returns in the map
 * for that kind of program. The creator registry is static and separate from the instance, so
 * creators can be registered before CreateInstance, but the create calls return null until the
 * instance exists. The directory list serves ResolveProgramFile, which turns a file name into a
 * path that can be opened. The maps hold plain pointers, so an entry stays until one of the Forget
 * methods or the destructor takes it out.
 */
#include "engine/dx9/NiD3DShaderProgramFactory.h"

#include "engine/dx9/NiD3DProgramCreator.h"
#include "engine/dx9/NiD3DShaderProgram.h"
#include "engine/dx9/NiD3DUtility.h"
#include "engine/system/NiDiskFileAccess.h"
#include "engine/system/NiShaderRegistry.h"

#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstring>

NiD3DShaderProgramFactory* NiD3DShaderProgramFactory::ms_pkInstance = nullptr;
NiStringHashMap<NiD3DProgramCreator*>* NiD3DShaderProgramFactory::ms_pkCreators = nullptr;
unsigned int NiD3DShaderProgramFactory::ms_uiUniversalFlags = 0;

NiD3DShaderProgramFactory::NiD3DShaderProgramFactory() : m_kVertexPrograms(59, true), m_kPixelPrograms(59, true)
{
}

NiD3DShaderProgramFactory::~NiD3DShaderProgramFactory()
{
    m_kVertexPrograms.RemoveAll();
    m_kPixelPrograms.RemoveAll();
    // The list holds plain char pointers from NiAllocBytes, so the strings have to be freed by
    // hand.
    RemoveAllProgramDirectories();
}

NiD3DShaderProgramFactory* NiD3DShaderProgramFactory::CreateInstance()
{
    if (!ms_pkInstance) {
        ms_pkInstance = new NiD3DShaderProgramFactory;
        // This is the factory's own reference, given back by DestroyInstance. Later calls return
        // the same object and add none.
        ms_pkInstance->IncRefCount();
    }
    return ms_pkInstance;
}

void NiD3DShaderProgramFactory::DestroyInstance()
{
    NiD3DShaderProgramFactory* pkInstance = ms_pkInstance;
    // Cleared before the reference is dropped, so anything the destructor runs already sees no
    // instance. If someone else still holds a reference, the object outlives this call but can no
    // longer be reached through the static methods.
    ms_pkInstance = nullptr;
    if (pkInstance)
        pkInstance->DecRefCount();
}

// pcOut must have room for MAX_DIRECTORY_LENGTH + 1 characters; longer input is cut there. Slashes
// become backslashes, so "data/fx" and "data\fx" compare equal, but a trailing separator is kept
// and makes a different entry.
void NiD3DShaderProgramFactory::NormaliseDirectory(const char* pcDirectory, char* pcOut)
{
    size_t i = 0;
    for (; i < MAX_DIRECTORY_LENGTH && pcDirectory[i]; ++i)
        pcOut[i] = pcDirectory[i] == '/' ? '\\' : pcDirectory[i];
    pcOut[i] = '\0';
}

bool NiD3DShaderProgramFactory::AddProgramDirectory(const char* pcDirectory)
{
    if (!pcDirectory || !*pcDirectory)
        return false;
    char acNormal[MAX_DIRECTORY_LENGTH + 1];
    NormaliseDirectory(pcDirectory, acNormal);
    for (NiListPos kPos = m_kDirectories.GetHeadPos(); kPos;) {
        // A directory already listed counts as success and keeps its place in the search order;
        // case is ignored, as in Windows paths.
        if (_stricmp(m_kDirectories.GetNext(kPos), acNormal) == 0)
            return true;
    }
    const size_t stLength = strlen(acNormal);
    char* pcCopy = static_cast<char*>(NiAllocBytes(stLength + 1));
    if (!pcCopy)
        return false;
    memcpy(pcCopy, acNormal, stLength + 1);
    // Added at the head, and the search starts at the head, so the directory added last is tried
    // first.
    m_kDirectories.AddHead(pcCopy);
    return true;
}

bool NiD3DShaderProgramFactory::RemoveProgramDirectory(const char* pcDirectory)
{
    if (!pcDirectory || !*pcDirectory)
        return false;
    char acNormal[MAX_DIRECTORY_LENGTH + 1];
    NormaliseDirectory(pcDirectory, acNormal);
    for (NiListPos kPos = m_kDirectories.GetHeadPos(); kPos;) {
        // GetNext moves kPos on, so the position of the current entry is kept for RemovePos.
        NiListPos kThis = kPos;
        char* pcEntry = m_kDirectories.GetNext(kPos);
        if (_stricmp(pcEntry, acNormal) == 0) {
            m_kDirectories.RemovePos(kThis);
            NiFreeBytes(pcEntry);
            return true;
        }
    }
    return false;
}

void NiD3DShaderProgramFactory::RemoveAllProgramDirectories()
{
    while (!m_kDirectories.IsEmpty())
        NiFreeBytes(m_kDirectories.RemoveHead());
}

// Tries the name as given, then its base name and extension in each directory. With "data\fx"
// listed, "old/water.hlsl" is looked for as "data\fx\water.hlsl", because the drive and folder of
// the name are dropped. The result is in pcPath only when this returns true; after a failure it
// may hold the last path tried.
bool NiD3DShaderProgramFactory::ResolveProgramFile(const char* pcFileName, char* pcPath, unsigned int uiSize)
{
    if (!pcFileName || !pcPath || uiSize == 0)
        return false;
    if (NiCheckFileAccess(pcFileName, 0)) {
        snprintf(pcPath, uiSize, "%s", pcFileName);
        return true;
    }
    // Only the directory search needs the instance, so a name that can be opened directly resolves
    // without one.
    if (!ms_pkInstance) {
        NiShaderRegistry::ReportError(1, 0, "No valid shader program factory\n");
        return false;
    }
    char acDrive[_MAX_DRIVE];
    char acDir[_MAX_DIR];
    char acBase[_MAX_FNAME];
    char acExt[_MAX_EXT];
    _splitpath(pcFileName, acDrive, acDir, acBase, acExt);
    for (NiListPos kPos = ms_pkInstance->m_kDirectories.GetHeadPos(); kPos;) {
        const char* pcDirectory = ms_pkInstance->m_kDirectories.GetNext(kPos);
        if (!pcDirectory || !*pcDirectory) {
            NiShaderRegistry::ReportError(1, 0, "Invalid or no shader program directory\n");
            continue;
        }
        // A separator is added only when the directory doesn't end in one, since
        // NormaliseDirectory leaves the end as it was given.
        const char cLast = pcDirectory[strlen(pcDirectory) - 1];
        if (cLast == '/' || cLast == '\\')
            snprintf(pcPath, uiSize, "%s%s%s", pcDirectory, acBase, acExt);
        else
            snprintf(pcPath, uiSize, "%s\\%s%s", pcDirectory, acBase, acExt);
        if (NiCheckFileAccess(pcPath, 0))
            return true;
        // Reported for each directory that misses, so a file found in the second directory still
        // leaves one report for the first.
        NiShaderRegistry::ReportError(1, 1, "Shader program file not found %s in directory %s\n", pcFileName,
                                      pcDirectory);
    }
    return false;
}

void NiD3DShaderProgramFactory::CreateCreatorRegistry()
{
    if (!ms_pkCreators)
        ms_pkCreators = new NiStringHashMap<NiD3DProgramCreator*>(37, true);
}

void NiD3DShaderProgramFactory::DestroyCreatorRegistry()
{
    delete ms_pkCreators;
    ms_pkCreators = nullptr;
}

// The extension comes without its dot: "hlsl" is accepted, ".hlsl" is refused. Keys are stored in
// lower case because FindProgramCreator looks them up that way.
bool NiD3DShaderProgramFactory::RegisterProgramCreator(const char* pcExtension, NiD3DProgramCreator* pkCreator)
{
    if (!pcExtension || strchr(pcExtension, '.'))
        return false;
    char acLower[256];
    size_t i = 0;
    for (; i < sizeof(acLower) - 1 && pcExtension[i]; ++i)
        acLower[i] = static_cast<char>(tolower(static_cast<unsigned char>(pcExtension[i])));
    acLower[i] = '\0';
    // Builds the registry on first use, so no separate set-up call has to come before.
    CreateCreatorRegistry();
    return ms_pkCreators->SetAt(acLower, pkCreator);
}

void NiD3DShaderProgramFactory::UnregisterProgramCreator(NiD3DProgramCreator* pkCreator)
{
    if (!ms_pkCreators)
        return;
    // One creator may be registered under several extensions. The walk starts over after each
    // removal, so no position is used across a change to the map, and it ends with a pass that
    // finds nothing: three extensions take four passes.
    bool bRemoved = true;
    while (bRemoved) {
        bRemoved = false;
        for (NiHashMapPos kPos = ms_pkCreators->GetFirstPos(); kPos;) {
            const char* pcKey = nullptr;
            NiD3DProgramCreator* pkValue = nullptr;
            ms_pkCreators->GetNext(kPos, pcKey, pkValue);
            if (pkValue == pkCreator) {
                // The key is copied first so that Remove isn't handed text belonging to the entry
                // it is removing.
                char acKey[256];
                snprintf(acKey, sizeof(acKey), "%s", pcKey ? pcKey : "");
                ms_pkCreators->Remove(acKey);
                bRemoved = true;
                break;
            }
        }
    }
}

// Takes a file name or a bare source kind. "fx/water.HLSL" has the extension ".HLSL" and looks up
// "hlsl"; plain "hlsl" has no extension and is used whole.
NiD3DProgramCreator* NiD3DShaderProgramFactory::FindProgramCreator(const char* pcName)
{
    if (!ms_pkCreators || !pcName || !*pcName)
        return nullptr;
    const char* pcKey = pcName;
    char acExt[_MAX_EXT];
    char acDrive[_MAX_DRIVE];
    char acDir[_MAX_DIR];
    char acBase[_MAX_FNAME];
    _splitpath(pcName, acDrive, acDir, acBase, acExt);
    if (acExt[0] == '.')
        pcKey = acExt + 1;
    char acLower[257];
    size_t i = 0;
    for (; i < sizeof(acLower) - 1 && pcKey[i]; ++i)
        acLower[i] = static_cast<char>(tolower(static_cast<unsigned char>(pcKey[i])));
    acLower[i] = '\0';
    NiD3DProgramCreator* pkCreator = nullptr;
    return ms_pkCreators->GetAt(acLower, pkCreator) ? pkCreator : nullptr;
}

NiD3DVertexShader* NiD3DShaderProgramFactory::FindVertexProgram(const char* pcName) const
{
    NiD3DVertexShader* pkProgram = nullptr;
    return m_kVertexPrograms.GetAt(pcName, pkProgram) ? pkProgram : nullptr;
}

NiD3DPixelShader* NiD3DShaderProgramFactory::FindPixelProgram(const char* pcName) const
{
    NiD3DPixelShader* pkProgram = nullptr;
    return m_kPixelPrograms.GetAt(pcName, pkProgram) ? pkProgram : nullptr;
}

NiD3DVertexShader* NiD3DShaderProgramFactory::CreateVertexShaderFromFile(const char* pcFileName, const char* pcName,
                                                                         const char* pcEntryPoint,
                                                                         const char* pcTarget, uintptr_t uiDeclaration,
                                                                         unsigned int uiUsage, bool bSoftwareVP)
{
    if (!ms_pkInstance || !pcFileName || !*pcFileName)
        return nullptr;
    // The name alone decides: a program already held under it is returned even when the file,
    // entry point, target or usage asked for now differ.
    if (NiD3DVertexShader* pkExisting = ms_pkInstance->FindVertexProgram(pcName))
        return pkExisting;
    NiD3DProgramCreator* pkCreator = FindProgramCreator(pcFileName);
    if (!pkCreator)
        return nullptr;
    NiD3DVertexShader* pkProgram = pkCreator->CreateVertexShaderFromFile(pcFileName, pcName, pcEntryPoint, pcTarget,
                                                                         uiDeclaration, uiUsage, bSoftwareVP);
    // The key is the name the program itself carries, which ForgetProgram tries first when the
    // entry is taken out.
    if (pkProgram)
        ms_pkInstance->m_kVertexPrograms.SetAt(pkProgram->GetName(), pkProgram);
    return pkProgram;
}

NiD3DVertexShader* NiD3DShaderProgramFactory::CreateVertexShaderFromBuffer(
    const void* pvCode, unsigned int uiSize, const char* pcSourceKind, const char* pcName, const char* pcEntryPoint,
    const char* pcTarget, uintptr_t uiDeclaration, unsigned int uiUsage, bool bSoftwareVP)
{
    if (!ms_pkInstance || !pvCode || uiSize == 0)
        return nullptr;
    if (NiD3DVertexShader* pkExisting = ms_pkInstance->FindVertexProgram(pcName))
        return pkExisting;
    // With no file name to go by, the source kind selects the creator, and it must match a
    // registered extension.
    NiD3DProgramCreator* pkCreator = FindProgramCreator(pcSourceKind);
    if (!pkCreator)
        return nullptr;
    NiD3DVertexShader* pkProgram = pkCreator->CreateVertexShaderFromBuffer(pvCode, uiSize, pcName, pcEntryPoint,
                                                                           pcTarget, uiDeclaration, uiUsage,
                                                                           bSoftwareVP);
    if (pkProgram)
        ms_pkInstance->m_kVertexPrograms.SetAt(pkProgram->GetName(), pkProgram);
    return pkProgram;
}

NiD3DPixelShader* NiD3DShaderProgramFactory::CreatePixelShaderFromFile(const char* pcFileName, const char* pcName,
                                                                       const char* pcEntryPoint, const char* pcTarget)
{
    if (!ms_pkInstance || !pcFileName || !*pcFileName)
        return nullptr;
    // Pixel programs have their own map, so a vertex and a pixel program can share a name.
    if (NiD3DPixelShader* pkExisting = ms_pkInstance->FindPixelProgram(pcName))
        return pkExisting;
    NiD3DProgramCreator* pkCreator = FindProgramCreator(pcFileName);
    if (!pkCreator)
        return nullptr;
    NiD3DPixelShader* pkProgram = pkCreator->CreatePixelShaderFromFile(pcFileName, pcName, pcEntryPoint, pcTarget);
    if (pkProgram)
        ms_pkInstance->m_kPixelPrograms.SetAt(pkProgram->GetName(), pkProgram);
    return pkProgram;
}

NiD3DPixelShader* NiD3DShaderProgramFactory::CreatePixelShaderFromBuffer(const void* pvCode, unsigned int uiSize,
                                                                         const char* pcSourceKind, const char* pcName,
                                                                         const char* pcEntryPoint,
                                                                         const char* pcTarget)
{
    if (!ms_pkInstance || !pvCode || uiSize == 0)
        return nullptr;
    if (NiD3DPixelShader* pkExisting = ms_pkInstance->FindPixelProgram(pcName))
        return pkExisting;
    NiD3DProgramCreator* pkCreator = FindProgramCreator(pcSourceKind);
    if (!pkCreator)
        return nullptr;
    NiD3DPixelShader* pkProgram =
        pkCreator->CreatePixelShaderFromBuffer(pvCode, uiSize, pcName, pcEntryPoint, pcTarget);
    if (pkProgram)
        ms_pkInstance->m_kPixelPrograms.SetAt(pkProgram->GetName(), pkProgram);
    return pkProgram;
}

namespace {

// The entry of the program, under whatever name it was registered with (a program renamed
// afterwards must not leave its old entry behind).
template <class T> void ForgetProgram(NiStringHashMap<T*>& kMap, T* pkProgram)
{
    if (!pkProgram)
        return;
    T* pkFound = nullptr;
    // The pointer is compared too, because the name may by now lead to another program, whose
    // entry must stay.
    if (kMap.GetAt(pkProgram->GetName(), pkFound) && pkFound == pkProgram) {
        kMap.Remove(pkProgram->GetName());
        return;
    }
    // The name didn't lead to this program, so the whole map is searched by pointer.
    for (NiHashMapPos kPos = kMap.GetFirstPos(); kPos;) {
        const char* pcKey = nullptr;
        T* pkValue = nullptr;
        kMap.GetNext(kPos, pcKey, pkValue);
        if (pkValue == pkProgram) {
            char* pcCopy = nullptr;
            // Remove gets a copy for the same reason as in UnregisterProgramCreator; the copy is
            // freed here.
            NiAssignText(pcCopy, pcKey, true);
            kMap.Remove(pcCopy);
            NiFreeBytes(pcCopy);
            return;
        }
    }
}

} // namespace

// Drops the lookup entry only and leaves the program itself alone. It reads the program's name, so
// it must be called while that name is still valid.
void NiD3DShaderProgramFactory::ForgetVertexProgram(NiD3DVertexShader* pkProgram)
{
    ForgetProgram(m_kVertexPrograms, pkProgram);
}

void NiD3DShaderProgramFactory::ForgetPixelProgram(NiD3DPixelShader* pkProgram)
{
    ForgetProgram(m_kPixelPrograms, pkProgram);
}

bool NiD3DShaderProgramFactory::RecreateVertexProgram(NiD3DVertexShader* pkProgram)
{
    if (!pkProgram)
        return false;
    // A program that still has its device shader counts as done, so repeated calls cost nothing.
    // After a device loss the handle must be cleared first, or nothing is made again.
    if (pkProgram->GetShaderHandle())
        return true;
    // The work goes to the creator that the program remembers, not to a registry lookup; a program
    // without one can't be made again here and gives false.
    return pkProgram->GetCreator() && pkProgram->GetCreator()->RecreateVertexShader(pkProgram);
}

bool NiD3DShaderProgramFactory::RecreatePixelProgram(NiD3DPixelShader* pkProgram)
{
    if (!pkProgram)
        return false;
    if (pkProgram->GetShaderHandle())
        return true;
    return pkProgram->GetCreator() && pkProgram->GetCreator()->RecreatePixelShader(pkProgram);
}
