#pragma once
// How a geometry's vertex data is laid out for the vertex programs of a binary shader: for each
// engine vertex component its stream, register, data type, tessellator method, usage and usage
// index. Becomes the renderer's vertex declaration.

#include "engine/dx9/NiD3DShaderDeclaration.h"
#include "engine/system/NiMemory.h"

#include <cstdint>
#include <vector>

class NiByteStream;
class NiDX9Renderer;

class NSBPackingDef : public NiMemObject
{
public:
    static constexpr uint32_t MAX_STREAMS = 64;
    static constexpr uint32_t USAGE_NONE = 14;
    static constexpr uint32_t INPUT_EXTRADATA = 0x80000000;

    struct Entry
    {
        uint32_t m_uiStream = 0;
        uint32_t m_uiRegister = 0;
        uint32_t m_uiInput = 0xFFFFFFFF;
        uint32_t m_uiType = 0x7FFFFFFF;
        uint32_t m_uiTesselator = 0;
        uint32_t m_uiUsage = 0;
        uint32_t m_uiUsageIndex = 0;
    };

    NSBPackingDef();
    ~NSBPackingDef();

    const char* GetName() const { return m_pcName; }
    bool SetName(const char* pcName);
    bool GetFixedFunction() const { return m_bFixedFunction; }
    void SetFixedFunction(bool bFixedFunction) { m_bFixedFunction = bFixedFunction; }

    // Overwrites the entry of the same stream and register (with two warnings), else appends.
    // Streams from 64 on are refused.
    bool AddPackingEntry(uint32_t uiStream, uint32_t uiRegister, uint32_t uiInput, uint32_t uiType,
                         uint32_t uiTesselator, uint32_t uiUsage, uint32_t uiUsageIndex);
    uint32_t GetEntryCount() const { return static_cast<uint32_t>(m_kEntries.size()); }
    const Entry* GetFirstEntry();
    const Entry* GetNextEntry();
    const Entry* GetEntry(uint32_t uiIndex) const { return uiIndex < m_kEntries.size() ? &m_kEntries[uiIndex] : nullptr; }

    void GetStreamInfo(uint32_t& uiStreamCount, uint32_t& uiMaxEntries) const;
    // The renderer's declaration, or null when it cannot be made.
    NiD3DShaderDeclarationPtr GetShaderDeclaration(NiDX9Renderer* pkRenderer) const;

    bool SaveBinary(NiByteStream& kStream) const;
    bool LoadBinary(NiByteStream& kStream);

    // Smallest record: name length, fixed-function word, entry count.
    static constexpr uint32_t MIN_RECORD_SIZE = 12;
    static constexpr uint32_t ENTRY_SIZE = 28;

    // The Direct3D declaration type of a data type, 0xFFFFFFFF for none.
    static uint32_t ConvertDataType(uint32_t uiType);

private:
    char* m_pcName;
    bool m_bFixedFunction;
    std::vector<Entry> m_kEntries;
    unsigned int m_uiCursor;
};

// Display names of data types and inputs.
const char* NSBPackingDataTypeName(uint32_t uiType);
const char* NSBPackingInputName(uint32_t uiInput);
