#pragma once
// The Direct3D base of shader libraries: a named source of shaders with the renderer the
// registry gives it and an optional description. Beside it, the shader version table that
// shader requirements compare with: "PSVERSION", "VSVERSION" and "USERVERSION".

#include "engine/system/NiShaderLib.h"
#include "engine/system/NiShaderLibraryInfo.h"

class NiDX9Renderer;

class NiD3DShaderLib : public NiShaderLib
{
public:
    explicit NiD3DShaderLib(const char* pcName);
    ~NiD3DShaderLib() override;

    NiShaderLibraryInfo* GetDescription() override { return m_spDescription; }
    void SetDescription(NiShaderLibraryInfo* pkDescription) override { m_spDescription = pkDescription; }
    virtual void SetRenderer(NiDX9Renderer* pkRenderer) { m_pkRenderer = pkRenderer; }
    NiDX9Renderer* GetRenderer() const { return m_pkRenderer; }
    // Nothing to report here.
    virtual unsigned int GetShaderCount(unsigned int, unsigned int, unsigned int) { return 0; }

    // The name compared without regard to case; other names are ignored (set) or answer
    // 0x7FFFFFFF (get).
    static void SetShaderVersion(const char* pcName, unsigned int uiVersion);
    static unsigned int GetShaderVersion(const char* pcName);

protected:
    NiDX9Renderer* m_pkRenderer;
    NiRefHandle<NiShaderLibraryInfo> m_spDescription;

    static unsigned int ms_auiShaderVersions[3];
};

typedef NiRefHandle<NiD3DShaderLib> NiD3DShaderLibPtr;

// The name the binary shader library uses.
typedef NiD3DShaderLib NiD3DShaderLibraryBase;
