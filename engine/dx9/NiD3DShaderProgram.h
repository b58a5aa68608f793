#pragma once
// A compiled vertex or pixel program: the device's shader object with the byte code it was
// made from (kept for the whole life of the program, so the shader can be made again after a
// device reset without reading or compiling anything), its name, its file and its creator.
// Programs are made by the program creators and shared by name through the program factory.
// The constant setters take a constant-map entry and write its value into the program's
// registers through the render-state cache's constant cache.

#include "engine/dx9/NiD3DShaderConstantMap.h"
#include "engine/dx9/NiShaderDeclaration.h"
#include "engine/scene/NiSkinPartition.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

#include <d3d9.h>
#include <d3dx9shader.h>

class NiD3DProgramCreator;
class NiDX9Renderer;
class NiDX9RenderStateCache;

class NiD3DShaderProgram : public NiRefObject
{
public:
    ~NiD3DShaderProgram() override;

    virtual const char* GetName() const { return m_pcName; }
    virtual void SetName(const char* pcName);
    virtual const char* GetProgramFileName() const { return m_pcProgramFileName; }
    virtual void SetProgramFileName(const char* pcFileName);
    virtual unsigned int GetCodeSize() const { return m_uiCodeSize; }
    virtual void* GetCode() const { return m_pvCode; }
    // The program owns the buffer (from NiAllocBytes) from then on.
    virtual void SetCode(unsigned int uiSize, void* pvCode);
    virtual NiD3DProgramCreator* GetCreator() const { return m_pkCreator; }
    virtual void SetCreator(NiD3DProgramCreator* pkCreator) { m_pkCreator = pkCreator; }

    // Null data: the entry's own; count 0: the entry's register count (1 when that is 0).
    virtual bool SetVertexShaderConstant(NiD3DConstantEntry*, const void* = nullptr, unsigned int = 0)
    {
        return false;
    }
    virtual bool SetVertexShaderConstantArray(NiD3DConstantEntry*, const void*, unsigned int, unsigned int,
                                              const uint16_t*)
    {
        return false;
    }
    virtual bool SetPixelShaderConstant(NiD3DConstantEntry*, const void* = nullptr, unsigned int = 0) { return false; }
    virtual bool SetPixelShaderConstantArray(NiD3DConstantEntry*, const void*, unsigned int, unsigned int,
                                             const uint16_t*)
    {
        return false;
    }

    // The device's vertex or pixel shader object.
    virtual void* GetShaderHandle() const = 0;
    // The renderer clears it when it lets the device shader go.
    virtual void SetShaderHandle(void*) {}
    // Whether a vertex program runs with software vertex processing.
    virtual bool GetSoftwareVertexProcessing() const { return false; }
    // Lets the device shader go (device loss) and makes it again from the kept code.
    virtual void DestroyRendererData() {}
    virtual bool RecreateRendererData() { return false; }

    void SetRenderer(NiDX9Renderer* pkRenderer);
    NiDX9Renderer* GetRenderer() const { return m_pkRenderer; }
    IDirect3DDevice9* GetD3DDevice() const { return m_pkDevice; }

    // Registers one element of the entry's type takes: 3 for MATRIX3, 4 for MATRIX4, else 1.
    static unsigned int RegistersPerElement(const NiD3DConstantEntry* pkEntry);
    // Bytes one register of the entry's value reads.
    static constexpr unsigned int REGISTER_BYTES = 16;

protected:
    NiD3DShaderProgram();

    // The by-register writes of the assembly programs.
    bool SetRegisterConstant(bool bVertex, NiD3DConstantEntry* pkEntry, const void* pvData, unsigned int uiCount);
    bool SetRegisterConstantArray(bool bVertex, NiD3DConstantEntry* pkEntry, const void* pvData, unsigned int uiCount,
                                  unsigned int uiStride, const uint16_t* pusIndices);
    // The by-name writes of the HLSL programs. The stamp names the table's assignment to the
    // program (0: none), under which the entry remembers the registers found.
    bool SetNamedConstant(bool bVertex, ID3DXConstantTable* pkTable, uint64_t uiTableStamp,
                          NiD3DConstantEntry* pkEntry, const void* pvData, const char* pcFunction);
    bool SetNamedConstantArray(bool bVertex, ID3DXConstantTable* pkTable, NiD3DConstantEntry* pkEntry,
                               const void* pvData, unsigned int uiCount, unsigned int uiStride,
                               const uint16_t* pusIndices, const char* pcFunction);
    D3DXHANDLE FindNamedConstant(ID3DXConstantTable* pkTable, const NiD3DConstantEntry* pkEntry,
                                 const char* pcFunction) const;
    bool WriteFloats(bool bVertex, unsigned int uiRegister, const float* pfData, unsigned int uiCount);

    char* m_pcName;
    char* m_pcProgramFileName;
    unsigned int m_uiCodeSize;
    void* m_pvCode;
    NiD3DProgramCreator* m_pkCreator;
    IDirect3DDevice9* m_pkDevice;
    NiDX9Renderer* m_pkRenderer;
    NiDX9RenderStateCache* m_pkRenderState;
};

typedef NiRefHandle<NiD3DShaderProgram> NiD3DShaderProgramPtr;

class NiD3DPixelShader : public NiD3DShaderProgram
{
public:
    ~NiD3DPixelShader() override;

    bool SetPixelShaderConstant(NiD3DConstantEntry* pkEntry, const void* pvData = nullptr,
                                unsigned int uiCount = 0) override;
    bool SetPixelShaderConstantArray(NiD3DConstantEntry* pkEntry, const void* pvData, unsigned int uiCount,
                                     unsigned int uiStride, const uint16_t* pusIndices) override;

    void* GetShaderHandle() const override { return m_pkShader; }
    IDirect3DPixelShader9* GetPixelShaderHandle() const { return m_pkShader; }
    virtual void SetShaderHandle(IDirect3DPixelShader9* pkShader) { m_pkShader = pkShader; }
    void SetShaderHandle(void* pvShader) override { SetShaderHandle(static_cast<IDirect3DPixelShader9*>(pvShader)); }
    void DestroyRendererData() override;
    bool RecreateRendererData() override;

protected:
    friend class NiD3DProgramCreator;
    NiD3DPixelShader() : m_pkShader(nullptr) {}
    void ReleaseShader();

    IDirect3DPixelShader9* m_pkShader;
};

typedef NiRefHandle<NiD3DPixelShader> NiD3DPixelShaderPtr;

class NiD3DVertexShader : public NiD3DShaderProgram
{
public:
    ~NiD3DVertexShader() override;

    bool SetVertexShaderConstant(NiD3DConstantEntry* pkEntry, const void* pvData = nullptr,
                                 unsigned int uiCount = 0) override;
    bool SetVertexShaderConstantArray(NiD3DConstantEntry* pkEntry, const void* pvData, unsigned int uiCount,
                                      unsigned int uiStride, const uint16_t* pusIndices) override;

    virtual unsigned int GetUsage() const { return m_uiUsage; }
    virtual void SetUsage(unsigned int uiUsage) { m_uiUsage = uiUsage; }
    void* GetShaderHandle() const override { return m_pkShader; }
    IDirect3DVertexShader9* GetVertexShaderHandle() const { return m_pkShader; }
    virtual void SetShaderHandle(IDirect3DVertexShader9* pkShader) { m_pkShader = pkShader; }
    void SetShaderHandle(void* pvShader) override { SetShaderHandle(static_cast<IDirect3DVertexShader9*>(pvShader)); }
    virtual uintptr_t GetDeclaration() const { return m_uiDeclaration; }
    virtual void SetDeclaration(uintptr_t uiDeclaration) { m_uiDeclaration = uiDeclaration; }
    bool GetSoftwareVertexProcessing() const override { return m_bSoftwareVP; }
    virtual void SetSoftwareVertexProcessing(bool bSoftware) { m_bSoftwareVP = bSoftware; }
    void DestroyRendererData() override;
    bool RecreateRendererData() override;

protected:
    friend class NiD3DProgramCreator;
    NiD3DVertexShader() : m_bSoftwareVP(false), m_uiUsage(0), m_pkShader(nullptr), m_uiDeclaration(0) {}
    void ReleaseShader();

    bool m_bSoftwareVP;
    unsigned int m_uiUsage;
    IDirect3DVertexShader9* m_pkShader;
    uintptr_t m_uiDeclaration;
};

typedef NiRefHandle<NiD3DVertexShader> NiD3DVertexShaderPtr;

// The entry point, target and constant table an HLSL program keeps beside its code.
class NiD3DHLSLProgramData
{
public:
    ~NiD3DHLSLProgramData();
    const char* GetEntryPoint() const { return m_pcEntryPoint; }
    void SetEntryPoint(const char* pcEntryPoint);
    const char* GetShaderTarget() const { return m_pcShaderTarget; }
    void SetShaderTarget(const char* pcTarget);
    ID3DXConstantTable* GetConstantTable() const { return m_pkConstantTable; }
    void SetConstantTable(ID3DXConstantTable* pkTable);
    // Unique to each assignment of a table (0 without one): what entries remember registers by.
    uint64_t GetConstantTableStamp() const { return m_uiTableStamp; }

protected:
    char* m_pcEntryPoint = nullptr;
    char* m_pcShaderTarget = nullptr;
    ID3DXConstantTable* m_pkConstantTable = nullptr;
    uint64_t m_uiTableStamp = 0;
};

class NiD3DHLSLPixelShader : public NiD3DPixelShader, public NiD3DHLSLProgramData
{
public:
    ~NiD3DHLSLPixelShader() override;
    bool SetPixelShaderConstant(NiD3DConstantEntry* pkEntry, const void* pvData = nullptr,
                                unsigned int uiCount = 0) override;
    bool SetPixelShaderConstantArray(NiD3DConstantEntry* pkEntry, const void* pvData, unsigned int uiCount,
                                     unsigned int uiStride, const uint16_t* pusIndices) override;
    void DestroyRendererData() override;

protected:
    friend class NiD3DProgramCreator;
    NiD3DHLSLPixelShader() = default;
};

class NiD3DHLSLVertexShader : public NiD3DVertexShader, public NiD3DHLSLProgramData
{
public:
    ~NiD3DHLSLVertexShader() override;
    bool SetVertexShaderConstant(NiD3DConstantEntry* pkEntry, const void* pvData = nullptr,
                                 unsigned int uiCount = 0) override;
    bool SetVertexShaderConstantArray(NiD3DConstantEntry* pkEntry, const void* pvData, unsigned int uiCount,
                                      unsigned int uiStride, const uint16_t* pusIndices) override;
    void DestroyRendererData() override;

protected:
    friend class NiD3DProgramCreator;
    NiD3DHLSLVertexShader() = default;
};
