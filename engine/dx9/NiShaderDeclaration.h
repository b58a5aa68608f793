#pragma once
// The base of vertex declarations: a grid of vertex streams, each a list of entries saying
// which piece of geometry data goes where in the vertex, in which element type and with which
// usage. NiD3DShaderDeclaration builds the device declaration from it and packs geometry into
// the streams.

#include "engine/scene/NiSkinPartition.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

#include <d3d9.h>

class NiDX9Renderer;
class NiDX9VertexBufferManager;
class NiGeometryData;
class NiSkinInstance;
struct NiDX9StreamBuffer;

class NiShaderDeclaration : public NiRefObject
{
public:
    // Input parameters: which geometry data feeds an entry. With bit 31 set the rest is the
    // number of an additional data stream of the geometry.
    enum Parameter : unsigned int
    {
        SHADERPARAM_NI_POSITION = 0,
        SHADERPARAM_NI_BLENDWEIGHT = 1,
        SHADERPARAM_NI_BLENDINDICES = 2,
        SHADERPARAM_NI_NORMAL = 3,
        SHADERPARAM_NI_COLOR = 4,
        SHADERPARAM_NI_TEXCOORD0 = 5,
        SHADERPARAM_NI_TEXCOORD7 = 12,
        SHADERPARAM_NI_TANGENT = 13,
        SHADERPARAM_NI_BINORMAL = 14,
        SHADERPARAM_EXTRA_DATA_MASK = 0x80000000u,
        SHADERPARAM_INVALID = 0xFFFFFFFFu,
    };
    static constexpr unsigned int SPTYPE_NONE = 17;
    static constexpr unsigned int MAX_USAGE = 13;
    static constexpr unsigned int MAX_METHOD = 6;

    struct ShaderRegisterEntry
    {
        unsigned int m_uiOffset = 0;
        unsigned int m_uiInput = SHADERPARAM_INVALID;
        unsigned int m_uiType = SPTYPE_NONE;
        unsigned int m_uiMethod = 0;
        unsigned int m_uiUsage = 0;
        unsigned int m_uiUsageIndex = 0;

        bool InUse() const { return m_uiInput != SHADERPARAM_INVALID && m_uiType != SPTYPE_NONE; }
    };
    struct ShaderRegisterStream
    {
        bool m_bValid = false;
        ShaderRegisterEntry* m_pkEntries = nullptr;
        unsigned int m_uiStride = 0;
    };

    ~NiShaderDeclaration() override;

    virtual bool SetEntry(unsigned int uiStream, unsigned int uiEntry, unsigned int uiRegister, unsigned int uiInput,
                          unsigned int uiType, unsigned int uiUsage, unsigned int uiUsageIndex,
                          unsigned int uiMethod) = 0;
    virtual bool SetEntry(unsigned int uiEntry, unsigned int uiRegister, unsigned int uiInput, unsigned int uiType,
                          unsigned int uiStream = 0) = 0;
    virtual bool RemoveEntry(unsigned int uiEntry, unsigned int uiStream = 0) = 0;
    virtual bool SetConstantData(unsigned int, unsigned int, unsigned int) { return true; }
    virtual bool ClearStream(unsigned int uiStream) = 0;
    virtual unsigned int GetVertexStride(unsigned int uiStream) = 0;
    virtual void SetSoftwareVertexProcessing(bool) {}
    virtual bool GetSoftwareVertexProcessing() const { return false; }
    virtual NiDX9StreamBuffer* PackUntransformedVB(NiGeometryData* pkData, const NiSkinInstance* pkSkin,
                                                   NiSkinPartition::Partition* pkPartition, unsigned int uiFlags,
                                                   NiDX9StreamBuffer* pkStream, unsigned int uiStream,
                                                   void* pvTarget) = 0;
    // The device declaration and the stream count; true when a declaration exists.
    virtual bool GetD3DDeclaration(IDirect3DVertexDeclaration9*& pkDeclaration, unsigned int& uiStreamCount) = 0;
    virtual IDirect3DVertexDeclaration9* UpdateDeclaration() { return nullptr; }

    // The device declaration alone (null when it cannot be made).
    IDirect3DVertexDeclaration9* GetD3DDeclaration();

    unsigned int GetStreamCount() const { return m_uiStreamCount; }
    unsigned int GetEntriesPerStream() const { return m_uiEntriesPerStream; }
    // Null past the grid.
    const ShaderRegisterEntry* GetEntry(unsigned int uiStream, unsigned int uiEntry) const;

protected:
    NiShaderDeclaration();

    NiDX9Renderer* m_pkRenderer;
    NiDX9VertexBufferManager* m_pkVBManager;
    IDirect3DDevice9* m_pkDevice;
    unsigned int m_uiMaxElementCount;
    unsigned int m_uiElementCount;
    unsigned int m_uiEntriesPerStream;
    unsigned int m_uiStreamCount;
    ShaderRegisterStream* m_pkStreamEntries;
    bool m_bModified;
};

typedef NiRefHandle<NiShaderDeclaration> NiShaderDeclarationPtr;
