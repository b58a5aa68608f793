#pragma once
// A vertex declaration of the Direct3D 9 renderer: builds the device declaration from the
// entry grid (offsets and strides follow the element sizes, streams and entries in order),
// made again lazily after any change, and packs geometry data into a stream entry by entry
// through the vertex converters.

#include "engine/dx9/NiShaderDeclaration.h"

class NiD3DShaderDeclaration;
typedef NiRefHandle<NiD3DShaderDeclaration> NiD3DShaderDeclarationPtr;

class NiD3DShaderDeclaration : public NiShaderDeclaration
{
public:
    // Null when the device has fewer streams than asked or without memory.
    static NiD3DShaderDeclarationPtr Create(NiDX9Renderer* pkRenderer, unsigned int uiEntriesPerStream,
                                            unsigned int uiStreamCount);
    ~NiD3DShaderDeclaration() override;

    // A type above 17, a usage above 13 or a method above 6 is refused.
    bool SetEntry(unsigned int uiStream, unsigned int uiEntry, unsigned int uiRegister, unsigned int uiInput,
                  unsigned int uiType, unsigned int uiUsage, unsigned int uiUsageIndex,
                  unsigned int uiMethod) override;
    bool SetEntry(unsigned int uiEntry, unsigned int uiRegister, unsigned int uiInput, unsigned int uiType,
                  unsigned int uiStream = 0) override;
    bool RemoveEntry(unsigned int uiEntry, unsigned int uiStream = 0) override;
    bool ClearStream(unsigned int uiStream) override;
    unsigned int GetVertexStride(unsigned int uiStream) override;
    void SetSoftwareVertexProcessing(bool bSoftware) override { m_bSoftwareVP = bSoftware; }
    bool GetSoftwareVertexProcessing() const override { return m_bSoftwareVP; }
    NiDX9StreamBuffer* PackUntransformedVB(NiGeometryData* pkData, const NiSkinInstance* pkSkin,
                                           NiSkinPartition::Partition* pkPartition, unsigned int uiFlags,
                                           NiDX9StreamBuffer* pkStream, unsigned int uiStream,
                                           void* pvTarget) override;
    bool GetD3DDeclaration(IDirect3DVertexDeclaration9*& pkDeclaration, unsigned int& uiStreamCount) override;
    using NiShaderDeclaration::GetD3DDeclaration;
    IDirect3DVertexDeclaration9* UpdateDeclaration() override;

    const D3DVERTEXELEMENT9* GetElements() const { return m_pkElements; }
    unsigned int GetElementCount() const { return m_uiElementCount; }

    // One entry's data converted into the vertices at pucDest; the bytes written.
    unsigned int PackEntry(unsigned int uiVertices, NiGeometryData* pkData, NiSkinPartition::Partition* pkPartition,
                           const ShaderRegisterEntry& kEntry, unsigned int uiStride, unsigned char* pucDest);

protected:
    NiD3DShaderDeclaration();
    bool Initialize(NiDX9Renderer* pkRenderer, unsigned int uiEntriesPerStream, unsigned int uiStreamCount);
    void MarkModified();

    D3DVERTEXELEMENT9* m_pkElements;
    IDirect3DVertexDeclaration9* m_pkD3DDecl;
    bool m_bSoftwareVP;
};
