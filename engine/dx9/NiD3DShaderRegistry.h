#pragma once
// The Direct3D shader registry: shaders by name and implementation, the shader libraries that
// make them on demand (asked in the library map's order), and the global shader variables
// that constant maps and texture stages share by name. The renderer library's start-up makes
// it the current registry.
//
// What a registry does to a Direct3D shader itself (initialising it for the renderer, binding
// it, registering it with the renderer, remaking its device data) goes through the shader
// hooks, which the shader object model installs; a step whose hook is not installed is skipped.

#include "engine/system/NiHashMap.h"
#include "engine/system/NiRecursiveLock.h"
#include "engine/system/NiShaderRegistry.h"

class NiD3DShaderLib;
class NiDX9Renderer;

class NiD3DShaderRegistry : public NiShaderRegistry
{
public:
    struct ShaderHooks
    {
        bool (*m_pfnInitialize)(NiShader* pkShader, NiDX9Renderer* pkRenderer) = nullptr;
        bool (*m_pfnIsInitialized)(NiShader* pkShader) = nullptr;
        void (*m_pfnSetRenderer)(NiShader* pkShader, NiDX9Renderer* pkRenderer) = nullptr;
        bool (*m_pfnRecreateRendererData)(NiShader* pkShader) = nullptr;
        void (*m_pfnRegisterShader)(NiDX9Renderer* pkRenderer, NiShader* pkShader) = nullptr;
        bool (*m_pfnIsDefaultImplementation)(NiShader* pkShader) = nullptr;
        void (*m_pfnSetDefaultImplementation)(NiShader* pkShader, bool bDefault) = nullptr;
        void (*m_pfnPurgeAllShaders)(NiDX9Renderer* pkRenderer) = nullptr;
    };
    static void SetShaderHooks(const ShaderHooks& kHooks) { ms_kHooks = kHooks; }

    // A global shader variable: name, attribute type and bytes.
    class GlobalVariable : public NiRefObject
    {
    public:
        GlobalVariable(const char* pcName, unsigned int uiType);
        ~GlobalVariable() override;
        const char* GetName() const { return m_pcName; }
        unsigned int GetType() const { return m_uiType; }
        unsigned int GetDataSize() const { return m_uiDataSize; }
        const void* GetData() const { return m_pvData; }
        // The buffer grows when more bytes are stored and is reused otherwise.
        bool SetData(unsigned int uiSize, const void* pvData);
        // Registrations under the name; the registry lets the variable go at 0. Holders of a
        // reference (global constant entries) keep the object alive after that.
        unsigned int GetUseCount() const { return m_uiUseCount; }

    private:
        friend class NiD3DShaderRegistry;
        unsigned int m_uiUseCount = 0;
        char* m_pcName;
        unsigned int m_uiType;
        unsigned int m_uiCapacity;
        unsigned int m_uiDataSize;
        void* m_pvData;
    };

    static NiD3DShaderRegistry* CreateD3DShaderRegistry();
    static void DestroyD3DShaderRegistry();
    static NiD3DShaderRegistry* GetD3DInstance() { return ms_pkD3DInstance; }

    NiD3DShaderRegistry();
    ~NiD3DShaderRegistry() override;

    bool IsCurrent() const { return GetInstance() == this; }
    bool MakeCurrent();

    NiShader* RetrieveShader(const char* pcName, unsigned int uiImplementation, bool bReportNotFound) override;
    NiShader* FindShader(const char* pcName, unsigned int uiImplementation) override;
    bool AttachShader(NiGeometry* pkGeometry, NiShader* pkShader) override;
    bool Do_AttachShaderByName(NiGeometry* pkGeometry, const char* pcName, unsigned int uiImplementation) override;
    bool Do_DetachShader(NiGeometry* pkGeometry) override;
    void InsertShader(NiShader* pkShader, unsigned int uiImplementation) override;
    bool RemoveShader(const char* pcName, unsigned int uiImplementation) override;
    void RemoveAllShaders() override;
    void InsertLibrary(NiShaderLib* pkLibrary) override;
    NiShaderLib* FindLibrary(const char* pcName) override;
    void RemoveLibrary(const char* pcName) override;
    void RemoveAllLibraries() override;
    NiShaderLib* GetFirstLibrary() override;
    NiShaderLib* GetNextLibrary() override;
    unsigned int GetPixelShaderMinorVersion(unsigned int uiVersion) const override { return uiVersion & 0xFF; }
    unsigned int GetPixelShaderMajorVersion(unsigned int uiVersion) const override { return (uiVersion >> 8) & 0xFF; }
    unsigned int MakePixelShaderVersion(unsigned int uiMajor, unsigned int uiMinor) const override
    {
        return 0xFFFF0000u | (uiMajor << 8) | uiMinor;
    }
    unsigned int GetVertexShaderMinorVersion(unsigned int uiVersion) const override { return uiVersion & 0xFF; }
    unsigned int GetVertexShaderMajorVersion(unsigned int uiVersion) const override
    {
        return (uiVersion >> 8) & 0xFF;
    }
    unsigned int MakeVertexShaderVersion(unsigned int uiMajor, unsigned int uiMinor) const override
    {
        return 0xFFFE0000u | (uiMajor << 8) | uiMinor;
    }
    const char* GetPlatformName() const override { return "DX9"; }
    const char* GetFirstProgramDirectory(NiListNode*& pkCursor) override;
    const char* GetNextProgramDirectory(NiListNode*& pkCursor) override;
    bool AddProgramDirectory(const char* pcDirectory) override;
    bool RemoveProgramDirectory(const char* pcDirectory) override;
    bool RemoveAllProgramDirectories() override;

    virtual void SetRenderer(NiDX9Renderer* pkRenderer);
    virtual void ReleaseShadersFromRenderer();
    virtual void RestoreShaders();
    NiDX9Renderer* GetRenderer() const { return m_pkRenderer; }

    // Global shader variables of the current Direct3D registry; false without one.
    static bool RegisterGlobalVariable(const char* pcName, unsigned int uiType, unsigned int uiSize,
                                       const void* pvData);
    static bool ReleaseGlobalVariable(const char* pcName);
    static bool GetGlobalVariable(const char* pcName, unsigned int& uiSize, const void*& pvData);
    static bool SetGlobalVariable(const char* pcName, unsigned int uiSize, const void* pvData);
    static GlobalVariable* FindGlobalVariable(const char* pcName);

private:
    // The shader initialised for the renderer and set up for the geometry, which then holds it.
    bool AttachStep(NiGeometry* pkGeometry, NiShader* pkShader);
    static void MakeShaderKey(const char* pcName, unsigned int uiImplementation, char* pcKey);

    NiDX9Renderer* m_pkRenderer;
    NiStringHashMap<NiShader*> m_kShaders;
    NiHashMapPos m_kLibraryPos;
    NiStringHashMap<NiShaderLib*> m_kLibraries;
    NiStringHashMap<GlobalVariable*> m_kGlobals;
    NiRecursiveLock m_kLock;

    static NiD3DShaderRegistry* ms_pkD3DInstance;
    static ShaderHooks ms_kHooks;
    static unsigned int ms_uiUnnamedShaders;
};

// The names the binary shader library uses for the global shader variables.
inline bool RegisterGlobalConstant(const char* pcName, unsigned int uiType, unsigned int uiSize, const void* pvData) { return NiD3DShaderRegistry::RegisterGlobalVariable(pcName, uiType, uiSize, pvData); }
inline bool ReleaseGlobalConstant(const char* pcName) { return NiD3DShaderRegistry::ReleaseGlobalVariable(pcName); }
inline NiD3DShaderRegistry::GlobalVariable* FindGlobalConstant(const char* pcName) { return NiD3DShaderRegistry::FindGlobalVariable(pcName); }
inline bool SetGlobalShaderConstant(const char* pcName, unsigned int uiSize, const void* pvData) { return NiD3DShaderRegistry::SetGlobalVariable(pcName, uiSize, pvData); }
