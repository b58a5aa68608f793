#pragma once
// The program creators: each turns one kind of shader source into programs and makes a
// program's device shader again from the code it kept after a device reset.
//   NiD3DHLSLProgramCreator  "hlsl"         HLSL text compiled with D3DX
//   NiD3DAsmProgramCreator   "vsh", "psh"   shader assembly assembled with D3DX
//   NiD3DObjProgramCreator   "vso", "pso"   precompiled byte code, read as it is
// New programs are bound to the creators' renderer (one for all creators). Failures are
// reported through the shader registry's error report and answer null or false.

#include <d3d9.h>
#include <d3dx9shader.h>

class NiD3DPixelShader;
class NiD3DShaderProgram;
class NiD3DVertexShader;
class NiDX9Renderer;

class NiD3DProgramCreator
{
public:
    virtual ~NiD3DProgramCreator() = default;

    virtual unsigned int GetCreationFlags() const = 0;
    virtual void SetCreationFlags(unsigned int uiFlags) = 0;
    virtual NiD3DVertexShader* CreateVertexShaderFromFile(const char* pcFileName, const char* pcName,
                                                          const char* pcEntryPoint, const char* pcTarget,
                                                          uintptr_t uiDeclaration, unsigned int uiUsage,
                                                          bool bSoftwareVP) = 0;
    virtual NiD3DVertexShader* CreateVertexShaderFromBuffer(const void* pvBuffer, unsigned int uiSize,
                                                            const char* pcName, const char* pcEntryPoint,
                                                            const char* pcTarget, uintptr_t uiDeclaration,
                                                            unsigned int uiUsage, bool bSoftwareVP) = 0;
    virtual NiD3DPixelShader* CreatePixelShaderFromFile(const char* pcFileName, const char* pcName,
                                                        const char* pcEntryPoint, const char* pcTarget) = 0;
    virtual NiD3DPixelShader* CreatePixelShaderFromBuffer(const void* pvBuffer, unsigned int uiSize,
                                                          const char* pcName, const char* pcEntryPoint,
                                                          const char* pcTarget) = 0;
    virtual bool RecreateVertexShader(NiD3DVertexShader* pkProgram) = 0;
    virtual bool RecreatePixelShader(NiD3DPixelShader* pkProgram) = 0;

    // The renderer (and its device, one reference held) new programs are bound to.
    static void SetRenderer(NiDX9Renderer* pkRenderer);
    static NiDX9Renderer* GetRenderer() { return ms_pkRenderer; }
    static IDirect3DDevice9* GetD3DDevice() { return ms_pkDevice; }


protected:
    // Program objects are made by the creators only.
    static NiD3DVertexShader* NewVertexShader(bool bHLSL);
    static NiD3DPixelShader* NewPixelShader(bool bHLSL);
    // The found path of a program file; false after the report.
    static bool FindProgramFile(const char* pcFileName, char* pcPath, unsigned int uiSize);
    // The blob's bytes in a buffer of the program's own.
    static bool TakeCode(ID3DXBuffer* pkCode, void*& pvCode, unsigned int& uiSize);
    // The error blob's text terminated; null when it holds none.
    static char* CopyErrorText(ID3DXBuffer* pkErrors);
    // After a compile or assembly: the code taken, or the failure reported after pcWhat; the
    // blobs are released, and the table too when nothing was made.
    static bool FinishCompile(HRESULT hr, ID3DXBuffer* pkCode, ID3DXBuffer* pkErrors, const char* pcWhat,
                              void*& pvCode, unsigned int& uiSize, ID3DXConstantTable*& pkTable);

    static NiDX9Renderer* ms_pkRenderer;
    static IDirect3DDevice9* ms_pkDevice;
};

// The device shaders of the creators' device; null after a report.
IDirect3DVertexShader9* NiD3DCreateVertexShader(const void* pvCode);
IDirect3DPixelShader9* NiD3DCreatePixelShader(const void* pvCode);

class NiD3DAsmProgramCreator : public NiD3DProgramCreator
{
public:
    unsigned int GetCreationFlags() const override { return m_uiCreationFlags; }
    void SetCreationFlags(unsigned int uiFlags) override { m_uiCreationFlags = uiFlags; }
    NiD3DVertexShader* CreateVertexShaderFromFile(const char* pcFileName, const char* pcName,
                                                  const char* pcEntryPoint, const char* pcTarget,
                                                  uintptr_t uiDeclaration, unsigned int uiUsage,
                                                  bool bSoftwareVP) override;
    NiD3DVertexShader* CreateVertexShaderFromBuffer(const void* pvBuffer, unsigned int uiSize, const char* pcName,
                                                    const char* pcEntryPoint, const char* pcTarget,
                                                    uintptr_t uiDeclaration, unsigned int uiUsage,
                                                    bool bSoftwareVP) override;
    NiD3DPixelShader* CreatePixelShaderFromFile(const char* pcFileName, const char* pcName, const char* pcEntryPoint,
                                                const char* pcTarget) override;
    NiD3DPixelShader* CreatePixelShaderFromBuffer(const void* pvBuffer, unsigned int uiSize, const char* pcName,
                                                  const char* pcEntryPoint, const char* pcTarget) override;
    bool RecreateVertexShader(NiD3DVertexShader* pkProgram) override;
    bool RecreatePixelShader(NiD3DPixelShader* pkProgram) override;

    virtual bool LoadShaderCode(const char* pcFileName, void*& pvCode, unsigned int& uiSize);
    virtual bool LoadShaderCodeFromBuffer(const void* pvBuffer, unsigned int uiSize, void*& pvCode,
                                          unsigned int& uiCodeSize);

protected:
    // Debug information and skip validation are all an assembler takes.
    DWORD AssemblerFlags() const;
    NiD3DVertexShader* FinishVertexShader(NiD3DVertexShader* pkProgram, const char* pcName, const char* pcFileName,
                                          void* pvCode, unsigned int uiSize, uintptr_t uiDeclaration,
                                          unsigned int uiUsage, bool bSoftwareVP);
    NiD3DPixelShader* FinishPixelShader(NiD3DPixelShader* pkProgram, const char* pcName, const char* pcFileName,
                                        void* pvCode, unsigned int uiSize);

    unsigned int m_uiCreationFlags = 0;
};

class NiD3DObjProgramCreator : public NiD3DAsmProgramCreator
{
public:
    bool LoadShaderCode(const char* pcFileName, void*& pvCode, unsigned int& uiSize) override;
    bool LoadShaderCodeFromBuffer(const void* pvBuffer, unsigned int uiSize, void*& pvCode,
                                  unsigned int& uiCodeSize) override;
};

class NiD3DHLSLProgramCreator : public NiD3DProgramCreator
{
public:
    unsigned int GetCreationFlags() const override { return m_uiCreationFlags; }
    void SetCreationFlags(unsigned int uiFlags) override { m_uiCreationFlags = uiFlags; }
    NiD3DVertexShader* CreateVertexShaderFromFile(const char* pcFileName, const char* pcName,
                                                  const char* pcEntryPoint, const char* pcTarget,
                                                  uintptr_t uiDeclaration, unsigned int uiUsage,
                                                  bool bSoftwareVP) override;
    NiD3DVertexShader* CreateVertexShaderFromBuffer(const void* pvBuffer, unsigned int uiSize, const char* pcName,
                                                    const char* pcEntryPoint, const char* pcTarget,
                                                    uintptr_t uiDeclaration, unsigned int uiUsage,
                                                    bool bSoftwareVP) override;
    NiD3DPixelShader* CreatePixelShaderFromFile(const char* pcFileName, const char* pcName, const char* pcEntryPoint,
                                                const char* pcTarget) override;
    NiD3DPixelShader* CreatePixelShaderFromBuffer(const void* pvBuffer, unsigned int uiSize, const char* pcName,
                                                  const char* pcEntryPoint, const char* pcTarget) override;
    bool RecreateVertexShader(NiD3DVertexShader* pkProgram) override;
    bool RecreatePixelShader(NiD3DPixelShader* pkProgram) override;

    bool CompileFile(const char* pcFileName, const char* pcEntryPoint, const char* pcTarget, void*& pvCode,
                     unsigned int& uiSize, ID3DXConstantTable*& pkTable);
    bool CompileBuffer(const char* pcText, unsigned int uiLength, const char* pcEntryPoint, const char* pcTarget,
                       void*& pvCode, unsigned int& uiSize, ID3DXConstantTable*& pkTable);

protected:
    NiD3DVertexShader* CreateVertexShader(const char* pcFileName, const void* pvBuffer, unsigned int uiSize,
                                          const char* pcName, const char* pcEntryPoint, const char* pcTarget,
                                          unsigned int uiUsage, bool bSoftwareVP);
    NiD3DPixelShader* CreatePixelShader(const char* pcFileName, const void* pvBuffer, unsigned int uiSize,
                                        const char* pcName, const char* pcEntryPoint, const char* pcTarget);

    unsigned int m_uiCreationFlags = 0;
};
