/*
 * Finds shaders by name and implementation, asks the shader libraries for those not yet known, and
 * puts them on geometry. Both attach routes go through RetrieveShader and end in AttachStep. A
 * renderer has to be set before RetrieveShader returns anything, and SetRenderer passes it on to
 * the Direct3D libraries. Libraries and global variables are held by a counted reference, shaders
 * by plain pointer. Program directories are forwarded to the program factory, if there is one. The
 * global variable functions are static and work on ms_pkD3DInstance, whichever registry is
 * current.
 */
#include "engine/dx9/NiD3DShaderRegistry.h"

#include "engine/dx9/NiD3DShaderLib.h"
#include "engine/dx9/NiD3DShaderProgramFactory.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/scene/NiGeometry.h"
#include "engine/system/NiDebug.h"
#include "engine/system/NiList.h"
#include "engine/system/NiShader.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

NiD3DShaderRegistry* NiD3DShaderRegistry::ms_pkD3DInstance = nullptr;
NiD3DShaderRegistry::ShaderHooks NiD3DShaderRegistry::ms_kHooks;
unsigned int NiD3DShaderRegistry::ms_uiUnnamedShaders = 0;

// ---------------------------------------------------------------------------------------------
// Global variables

NiD3DShaderRegistry::GlobalVariable::GlobalVariable(const char* pcName, unsigned int uiType)
    : m_pcName(nullptr), m_uiType(uiType), m_uiCapacity(0), m_uiDataSize(0), m_pvData(nullptr)
{
    // A null name becomes an empty string, so GetName returns null only when the allocation
    // failed. RegisterGlobalVariable relies on that to detect the failure.
    const size_t stLength = pcName ? strlen(pcName) : 0;
    m_pcName = static_cast<char*>(NiAllocBytes(stLength + 1));
    if (m_pcName) {
        if (stLength)
            memcpy(m_pcName, pcName, stLength);
        m_pcName[stLength] = '\0';
    }
}

NiD3DShaderRegistry::GlobalVariable::~GlobalVariable()
{
    NiFreeBytes(m_pcName);
    NiFreeBytes(m_pvData);
}

bool NiD3DShaderRegistry::GlobalVariable::SetData(unsigned int uiSize, const void* pvData)
{
    // The new buffer is obtained before the old one is freed, so a failed allocation leaves the
    // old bytes, size and capacity as they were. The capacity never shrinks: after storing 16
    // bytes and then 4, it is still 16 and a later 12 bytes reuse the buffer.
    if (uiSize > m_uiCapacity) {
        void* pvNew = NiAllocBytes(uiSize);
        if (!pvNew)
            return false;
        NiFreeBytes(m_pvData);
        m_pvData = pvNew;
        m_uiCapacity = uiSize;
    }
    // Null data with a non-zero size stores zeros. A size of 0 touches no bytes and keeps the
    // buffer for later use.
    if (uiSize && pvData)
        memcpy(m_pvData, pvData, uiSize);
    else if (uiSize)
        memset(m_pvData, 0, uiSize);
    m_uiDataSize = uiSize;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Life

NiD3DShaderRegistry::NiD3DShaderRegistry()
    : m_pkRenderer(nullptr), m_kShaders(59, true), m_kLibraryPos(nullptr), m_kLibraries(37, false),
      m_kGlobals(37, true)
{
}

NiD3DShaderRegistry::~NiD3DShaderRegistry()
{
    // Only the entries go here. InsertShader takes no reference on a shader, so there is none to
    // give back, unlike the libraries and global variables below.
    m_kShaders.RemoveAll();
    RemoveAllLibraries();
    for (NiHashMapPos kPos = m_kGlobals.GetFirstPos(); kPos;) {
        const char* pcName = nullptr;
        GlobalVariable* pkVariable = nullptr;
        m_kGlobals.GetNext(kPos, pcName, pkVariable);
        if (pkVariable)
            pkVariable->DecRefCount();
    }
    m_kGlobals.RemoveAll();
    m_pkRenderer = nullptr;
    // A registry constructed directly, not through CreateD3DShaderRegistry, must not clear the
    // pointer to another one.
    if (ms_pkD3DInstance == this)
        ms_pkD3DInstance = nullptr;
}

// Makes the instance on the first call and installs it as the current registry. Later calls return
// the same object without adding a reference or making it current again.
NiD3DShaderRegistry* NiD3DShaderRegistry::CreateD3DShaderRegistry()
{
    if (ms_pkD3DInstance)
        return ms_pkD3DInstance;
    ms_pkD3DInstance = new NiD3DShaderRegistry;
    // This reference belongs to ms_pkD3DInstance and is given back in DestroyD3DShaderRegistry.
    ms_pkD3DInstance->IncRefCount();
    SetInstance(ms_pkD3DInstance);
    return ms_pkD3DInstance;
}

void NiD3DShaderRegistry::DestroyD3DShaderRegistry()
{
    NiD3DShaderRegistry* pkInstance = ms_pkD3DInstance;
    if (!pkInstance)
        return;
    // Another registry may have become current since; it is left in place.
    if (GetInstance() == pkInstance)
        SetInstance(nullptr);
    // Cleared before the reference is dropped, so the static functions no longer reach an object
    // that may be destroyed by the next line.
    ms_pkD3DInstance = nullptr;
    pkInstance->DecRefCount();
}

bool NiD3DShaderRegistry::MakeCurrent()
{
    if (IsCurrent())
        return false;
    // The outgoing registry is emptied, not copied: its shaders and libraries do not move to this
    // one, which has to be given its own.
    if (NiShaderRegistry* pkPrevious = GetInstance()) {
        pkPrevious->RemoveAllShaders();
        pkPrevious->RemoveAllLibraries();
    }
    SetInstance(this);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Shaders

void NiD3DShaderRegistry::MakeShaderKey(const char* pcName, unsigned int uiImplementation, char* pcKey)
{
    // The implementation is appended as a signed decimal, so "Skin" with 2 gives "Skin2" and with
    // 0xFFFFFFFF gives "Skin-1". Callers must pass a buffer of 260 characters; longer keys are cut
    // at 259 plus the terminator.
    snprintf(pcKey, 260, "%s%d", pcName ? pcName : "", static_cast<int>(uiImplementation));
}

NiShader* NiD3DShaderRegistry::FindShader(const char* pcName, unsigned int uiImplementation)
{
    char acKey[260];
    MakeShaderKey(pcName, uiImplementation, acKey);
    NiShader* pkShader = nullptr;
    return m_kShaders.GetAt(acKey, pkShader) ? pkShader : nullptr;
}

void NiD3DShaderRegistry::InsertShader(NiShader* pkShader, unsigned int uiImplementation)
{
    if (!pkShader)
        return;
    char acKey[260];
    MakeShaderKey(pkShader->GetName().c_str(), uiImplementation, acKey);
    m_kShaders.SetAt(acKey, pkShader);
}

bool NiD3DShaderRegistry::RemoveShader(const char* pcName, unsigned int uiImplementation)
{
    char acKey[260];
    MakeShaderKey(pcName, uiImplementation, acKey);
    return m_kShaders.Remove(acKey);
}

void NiD3DShaderRegistry::RemoveAllShaders()
{
    m_kShaders.RemoveAll();
}

NiShader* NiD3DShaderRegistry::RetrieveShader(const char* pcName, unsigned int uiImplementation,
                                              bool bReportNotFound)
{
    // Tested before the lookup, so even a shader already in the map is not returned while no
    // renderer is set.
    if (!m_pkRenderer) {
        OutputDebugStringA("Attempting to RetrieveShader w/out a valid renderer!\n");
        return nullptr;
    }
    if (!pcName || !*pcName) {
        ReportError(1, 0, "Attempting to RetrieveShader w/out a valid name!\n");
        return nullptr;
    }
    NiShader* pkShader = FindShader(pcName, uiImplementation);
    if (pkShader)
        return pkShader;

    NiRecursiveLockScope kScope(m_kLock);
    // Looked up again under the lock, since another thread may have inserted the shader after the
    // first look. Without this the libraries could be asked for it twice.
    pkShader = FindShader(pcName, uiImplementation);
    if (!pkShader) {
        // The first library that returns a shader wins and the rest are not asked.
        for (NiHashMapPos kPos = m_kLibraries.GetFirstPos(); kPos;) {
            const char* pcLibrary = nullptr;
            NiShaderLib* pkLibrary = nullptr;
            m_kLibraries.GetNext(kPos, pcLibrary, pkLibrary);
            pkShader = pkLibrary ? pkLibrary->GetShader(m_pkRenderer, pcName, uiImplementation) : nullptr;
            if (!pkShader)
                continue;
            // Filed under the implementation that was asked for, so the next request with the same
            // arguments is answered from the map. For 0xFFFFFFFF that is the "-1" key, whatever
            // implementation the shader itself reports.
            InsertShader(pkShader, uiImplementation);
            if (ms_kHooks.m_pfnRegisterShader)
                ms_kHooks.m_pfnRegisterShader(m_pkRenderer, pkShader);
            if (ms_kHooks.m_pfnSetRenderer)
                ms_kHooks.m_pfnSetRenderer(pkShader, m_pkRenderer);
            break;
        }
    }
    if (!pkShader && bReportNotFound)
        ReportError(1, 0, "Failed to find shader %s, Implementation %d\n", pcName, static_cast<int>(uiImplementation));
    return pkShader;
}

bool NiD3DShaderRegistry::Do_AttachShaderByName(NiGeometry* pkGeometry, const char* pcName,
                                                unsigned int uiImplementation)
{
    NiShader* pkShader = RetrieveShader(pcName, uiImplementation, true);
    if (!pkShader) {
        ReportError(256, 0, "Cannot find shader %s, Implementation %d\n", pcName ? pcName : "",
                    static_cast<int>(uiImplementation));
        return false;
    }
    // 0xFFFFFFFF asks for the default implementation, so the shader found that way is marked as
    // the default.
    if (uiImplementation == 0xFFFFFFFFu && ms_kHooks.m_pfnSetDefaultImplementation)
        ms_kHooks.m_pfnSetDefaultImplementation(pkShader, true);
    // Holds a reference for the length of the attach step, so the shader outlives any release made
    // during it.
    NiShaderPtr spShader = pkShader;
    return AttachStep(pkGeometry, pkShader);
}

bool NiD3DShaderRegistry::AttachShader(NiGeometry* pkGeometry, NiShader* pkShader)
{
    if (!pkShader)
        return false;
    NiShaderPtr spShader = pkShader;
    // RetrieveShader refuses an empty name and the map is keyed by name, so a nameless shader gets
    // a generated one: "NiD3DShader0", then "NiD3DShader1". The counter is shared by all
    // registries.
    if (!pkShader->GetName()) {
        char acName[32];
        snprintf(acName, sizeof(acName), "NiD3DShader%u", ms_uiUnnamedShaders++);
        pkShader->SetName(acName);
    }
    // This may also load a shader of the same name from a library. A different shader under the
    // same key makes the attach fail; the same shader goes straight to the attach step.
    NiShader* pkFound = RetrieveShader(pkShader->GetName().c_str(), pkShader->GetImplementation(), false);
    if (!pkFound) {
        // RetrieveShader also returns null when there is no renderer, hence the test before the
        // hook is given one.
        if (ms_kHooks.m_pfnRegisterShader && m_pkRenderer)
            ms_kHooks.m_pfnRegisterShader(m_pkRenderer, pkShader);
        const bool bDefault = ms_kHooks.m_pfnIsDefaultImplementation && ms_kHooks.m_pfnIsDefaultImplementation(pkShader);
        // A default implementation is filed under the "-1" key, where a request for 0xFFFFFFFF
        // finds it.
        InsertShader(pkShader, bDefault ? 0xFFFFFFFFu : pkShader->GetImplementation());
    } else if (pkFound != pkShader) {
        return false;
    }
    return AttachStep(pkGeometry, pkShader);
}

// The geometry receives the shader last, so a failed initialisation or setup leaves its previous
// shader assigned. A null geometry is still passed to SetupGeometry, and only the assignment is
// skipped.
bool NiD3DShaderRegistry::AttachStep(NiGeometry* pkGeometry, NiShader* pkShader)
{
    if (ms_kHooks.m_pfnInitialize && !ms_kHooks.m_pfnInitialize(pkShader, m_pkRenderer)) {
        ReportError(1, 0, "Initialize on %s failed\n", pkShader->GetName().c_str());
        return false;
    }
    if (!pkShader->SetupGeometry(pkGeometry)) {
        ReportError(1, 0, "SetupGeometry on %s failed\n", pkShader->GetName().c_str());
        return false;
    }
    if (pkGeometry)
        pkGeometry->SetShader(pkShader);
    return true;
}

bool NiD3DShaderRegistry::Do_DetachShader(NiGeometry* pkGeometry)
{
    if (!pkGeometry)
        return false;
    pkGeometry->SetShader(nullptr);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Libraries

void NiD3DShaderRegistry::InsertLibrary(NiShaderLib* pkLibrary)
{
    if (!pkLibrary || !pkLibrary->GetName())
        return;
    // Stays null unless the name is already taken. Inserting the same library twice returns early,
    // so it does not gain a second reference.
    NiShaderLib* pkOld = nullptr;
    if (m_kLibraries.GetAt(pkLibrary->GetName(), pkOld) && pkOld == pkLibrary)
        return;
    // Taken before the map stores the pointer and given back if storing fails. A library replaced
    // under the same name loses its reference only once the new one is in the map.
    pkLibrary->IncRefCount();
    if (!m_kLibraries.SetAt(pkLibrary->GetName(), pkLibrary)) {
        pkLibrary->DecRefCount();
        return;
    }
    if (pkOld)
        pkOld->DecRefCount();
    // A library inserted while no renderer is set receives it later, from SetRenderer.
    if (NiD3DShaderLib* pkD3DLibrary = dynamic_cast<NiD3DShaderLib*>(pkLibrary); pkD3DLibrary && m_pkRenderer)
        pkD3DLibrary->SetRenderer(m_pkRenderer);
}

NiShaderLib* NiD3DShaderRegistry::FindLibrary(const char* pcName)
{
    NiShaderLib* pkLibrary = nullptr;
    return pcName && m_kLibraries.GetAt(pcName, pkLibrary) ? pkLibrary : nullptr;
}

void NiD3DShaderRegistry::RemoveLibrary(const char* pcName)
{
    NiShaderLib* pkLibrary = FindLibrary(pcName);
    // Kept while a caller still holds it.
    if (!pkLibrary || pkLibrary->GetRefCount() > 1)
        return;
    // The entry goes before the reference, because pcName may point into the library's own name,
    // which may not survive the release.
    m_kLibraries.Remove(pcName);
    // The stored position could refer to the removed entry. Resetting it ends a running walk: the
    // next GetNextLibrary returns null.
    m_kLibraryPos = nullptr;
    pkLibrary->DecRefCount();
}

void NiD3DShaderRegistry::RemoveAllLibraries()
{
    for (NiHashMapPos kPos = m_kLibraries.GetFirstPos(); kPos;) {
        const char* pcName = nullptr;
        NiShaderLib* pkLibrary = nullptr;
        m_kLibraries.GetNext(kPos, pcName, pkLibrary);
        if (pkLibrary)
            pkLibrary->DecRefCount();
    }
    m_kLibraries.RemoveAll();
    m_kLibraryPos = nullptr;
}

NiShaderLib* NiD3DShaderRegistry::GetFirstLibrary()
{
    // The registry has a single library cursor, so starting a second walk restarts the first.
    m_kLibraryPos = m_kLibraries.GetFirstPos();
    return GetNextLibrary();
}

NiShaderLib* NiD3DShaderRegistry::GetNextLibrary()
{
    if (!m_kLibraryPos)
        return nullptr;
    const char* pcName = nullptr;
    NiShaderLib* pkLibrary = nullptr;
    m_kLibraries.GetNext(m_kLibraryPos, pcName, pkLibrary);
    return pkLibrary;
}

// ---------------------------------------------------------------------------------------------
// Program directories, renderer

const char* NiD3DShaderRegistry::GetFirstProgramDirectory(NiListNode*& pkCursor)
{
    NiD3DShaderProgramFactory* pkFactory = NiD3DShaderProgramFactory::GetInstance();
    // The cursor belongs to the caller, so several directory walks can run side by side. It starts
    // at the head, and GetNextProgramDirectory returns that entry and moves on.
    pkCursor = pkFactory ? pkFactory->GetProgramDirectories().GetHeadPos() : nullptr;
    return GetNextProgramDirectory(pkCursor);
}

const char* NiD3DShaderRegistry::GetNextProgramDirectory(NiListNode*& pkCursor)
{
    NiD3DShaderProgramFactory* pkFactory = NiD3DShaderProgramFactory::GetInstance();
    if (!pkFactory || !pkCursor)
        return nullptr;
    return pkFactory->GetProgramDirectories().GetNext(pkCursor);
}

bool NiD3DShaderRegistry::AddProgramDirectory(const char* pcDirectory)
{
    NiD3DShaderProgramFactory* pkFactory = NiD3DShaderProgramFactory::GetInstance();
    return pkFactory && pkFactory->AddProgramDirectory(pcDirectory);
}

bool NiD3DShaderRegistry::RemoveProgramDirectory(const char* pcDirectory)
{
    NiD3DShaderProgramFactory* pkFactory = NiD3DShaderProgramFactory::GetInstance();
    return pkFactory && pkFactory->RemoveProgramDirectory(pcDirectory);
}

bool NiD3DShaderRegistry::RemoveAllProgramDirectories()
{
    NiD3DShaderProgramFactory* pkFactory = NiD3DShaderProgramFactory::GetInstance();
    if (!pkFactory)
        return false;
    pkFactory->RemoveAllProgramDirectories();
    return true;
}

void NiD3DShaderRegistry::SetRenderer(NiDX9Renderer* pkRenderer)
{
    if (pkRenderer == m_pkRenderer)
        return;
    // Null is accepted and passed on too, which detaches the libraries from the renderer. Shaders
    // already in the map are not touched here; RestoreShaders handles them.
    m_pkRenderer = pkRenderer;
    for (NiHashMapPos kPos = m_kLibraries.GetFirstPos(); kPos;) {
        const char* pcName = nullptr;
        NiShaderLib* pkLibrary = nullptr;
        m_kLibraries.GetNext(kPos, pcName, pkLibrary);
        if (NiD3DShaderLib* pkD3DLibrary = dynamic_cast<NiD3DShaderLib*>(pkLibrary))
            pkD3DLibrary->SetRenderer(pkRenderer);
    }
}

void NiD3DShaderRegistry::ReleaseShadersFromRenderer()
{
    // The shader map keeps its entries, so RestoreShaders can walk them afterwards.
    if (m_pkRenderer && ms_kHooks.m_pfnPurgeAllShaders)
        ms_kHooks.m_pfnPurgeAllShaders(m_pkRenderer);
}

void NiD3DShaderRegistry::RestoreShaders()
{
    if (!m_pkRenderer || !ms_kHooks.m_pfnIsInitialized)
        return;
    for (NiHashMapPos kPos = m_kShaders.GetFirstPos(); kPos;) {
        const char* pcKey = nullptr;
        NiShader* pkShader = nullptr;
        m_kShaders.GetNext(kPos, pcKey, pkShader);
        // Shaders that still report themselves initialised are skipped, so calling this again does
        // not remake them. Without that hook the method does nothing, as it could not tell which
        // ones need work.
        if (!pkShader || ms_kHooks.m_pfnIsInitialized(pkShader))
            continue;
        // The renderer is set first, so that it is in place when the device data is remade.
        if (ms_kHooks.m_pfnSetRenderer)
            ms_kHooks.m_pfnSetRenderer(pkShader, m_pkRenderer);
        if (ms_kHooks.m_pfnRecreateRendererData)
            ms_kHooks.m_pfnRecreateRendererData(pkShader);
        if (ms_kHooks.m_pfnRegisterShader)
            ms_kHooks.m_pfnRegisterShader(m_pkRenderer, pkShader);
    }
}

// ---------------------------------------------------------------------------------------------
// Global variables of the current registry

bool NiD3DShaderRegistry::RegisterGlobalVariable(const char* pcName, unsigned int uiType, unsigned int uiSize,
                                                 const void* pvData)
{
    if (!ms_pkD3DInstance || !pcName)
        return false;
    // A name already registered keeps its first value: the new size and data are ignored and only
    // the use count rises. Registering with 4 bytes and again with 16 leaves the 4 bytes and a
    // count of 2. A different type is refused.
    if (GlobalVariable* pkExisting = FindGlobalVariable(pcName)) {
        if (pkExisting->GetType() != uiType)
            return false;
        ++pkExisting->m_uiUseCount;
        return true;
    }
    GlobalVariable* pkVariable = new GlobalVariable(pcName, uiType);
    if (!pkVariable->GetName() || !pkVariable->SetData(uiSize, pvData)) {
        // No reference has been taken yet, so the object is deleted directly; after IncRefCount it
        // is released by DecRefCount instead.
        delete pkVariable;
        return false;
    }
    pkVariable->IncRefCount();
    if (!ms_pkD3DInstance->m_kGlobals.SetAt(pkVariable->GetName(), pkVariable)) {
        pkVariable->DecRefCount();
        return false;
    }
    pkVariable->m_uiUseCount = 1;
    return true;
}

bool NiD3DShaderRegistry::ReleaseGlobalVariable(const char* pcName)
{
    GlobalVariable* pkVariable = FindGlobalVariable(pcName);
    if (!pkVariable)
        return false;
    // Each successful registration needs its own release: with a count of 2 the first call only
    // lowers it to 1, and the second removes the variable.
    if (pkVariable->m_uiUseCount > 1) {
        --pkVariable->m_uiUseCount;
        return true;
    }
    pkVariable->m_uiUseCount = 0;
    // From here the name is free. Whoever still holds a reference keeps the old object, while
    // registering the name again makes a separate one that those holders do not see.
    ms_pkD3DInstance->m_kGlobals.Remove(pcName);
    pkVariable->DecRefCount();
    return true;
}

bool NiD3DShaderRegistry::GetGlobalVariable(const char* pcName, unsigned int& uiSize, const void*& pvData)
{
    GlobalVariable* pkVariable = FindGlobalVariable(pcName);
    if (!pkVariable)
        return false;
    // The data pointer leads into the variable's own buffer, not to a copy. It stops being valid
    // when SetData has to grow the buffer or the variable is destroyed. When the name is unknown,
    // both outputs are left unchanged.
    uiSize = pkVariable->GetDataSize();
    pvData = pkVariable->GetData();
    return true;
}

bool NiD3DShaderRegistry::SetGlobalVariable(const char* pcName, unsigned int uiSize, const void* pvData)
{
    GlobalVariable* pkVariable = FindGlobalVariable(pcName);
    // The size may differ from the registered one and becomes the new data size. The use count
    // does not change.
    return pkVariable && pkVariable->SetData(uiSize, pvData);
}

NiD3DShaderRegistry::GlobalVariable* NiD3DShaderRegistry::FindGlobalVariable(const char* pcName)
{
    GlobalVariable* pkVariable = nullptr;
    // An absent registry, a null name and an unknown name all give null, so the callers above need
    // only one test.
    if (!ms_pkD3DInstance || !pcName || !ms_pkD3DInstance->m_kGlobals.GetAt(pcName, pkVariable))
        return nullptr;
    return pkVariable;
}
