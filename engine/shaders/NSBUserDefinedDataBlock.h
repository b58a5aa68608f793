#pragma once
// One named block of free-form values of a shader, implementation or pass: a constant map with
// a name whose entries hold the values (key = value name, flags = attribute type, register
// 0xFFFFFFFF, count 1). It never becomes a renderer map.

#include "engine/shaders/NSBConstantMap.h"

NI_DECLARE_HANDLE(NSBUserDefinedDataBlock);

class NSBUserDefinedDataBlock : public NSBConstantMap
{
public:
    explicit NSBUserDefinedDataBlock(const char* pcName);
    ~NSBUserDefinedDataBlock() override;

    const char* GetName() const { return m_pcName; }

    NiD3DShaderConstantMapPtr GetD3DSCM_Pixel(NiDX9Renderer*, NiShaderInfo*) override { return nullptr; }
    NiD3DShaderConstantMapPtr GetD3DSCM_Vertex(NiDX9Renderer*, NiShaderInfo*) override { return nullptr; }
    // The block name, then the constant-map record.
    bool SaveBinary(NiByteStream& kStream) const override;
    bool LoadBinary(NiByteStream& kStream) override;
    using NSBConstantMap::AddEntry;
    bool AddEntry(const char* pcKey, uint32_t uiFlags, uint32_t uiDataSize, uint32_t uiDataStride, const void* pvData,
                  bool bCopy);

    // Smallest block record: the name length and the map record.
    static constexpr uint32_t MIN_RECORD_SIZE = 4 + NSBConstantMap::MIN_RECORD_SIZE;

private:
    char* m_pcName;
};
