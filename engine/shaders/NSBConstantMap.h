#pragma once
// The shader constants one program of an implementation or pass needs: entries for every
// platform, and the entries of the "DX9" (platform bit 2) and "XENON" (bit 8) blocks. The map
// owns its entries (renderer constant-map entries). Turned into the renderer's pixel or vertex
// constant map when a binary shader is built.

#include "engine/dx9/NiD3DShaderConstantMap.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

#include <cstdint>
#include <vector>

class NiByteStream;
class NiDX9Renderer;
class NiShaderInfo;

NI_DECLARE_HANDLE(NSBConstantMap);

class NSBConstantMap : public NiRefObject
{
public:
    enum : uint32_t
    {
        PROGRAM_NONE = 0,
        PROGRAM_PIXEL = 1,
        PROGRAM_VERTEX = 2,
    };
    static constexpr uint32_t PLATFORM_DX9 = 2;
    static constexpr uint32_t PLATFORM_XENON = 8;

    typedef std::vector<NiD3DConstantEntryPtr> EntryList;

    NSBConstantMap();
    ~NSBConstantMap() override;

    uint32_t GetProgramType() const { return m_uiProgramType; }
    void SetProgramType(uint32_t uiType) { m_uiProgramType = uiType; }

    // A new entry with these values (the data copied with bCopy, else only referred to); null
    // when it cannot be made.
    static NiD3DConstantEntryPtr CreateEntry(const char* pcKey, uint32_t uiFlags, uint32_t uiExtra, uint32_t uiRegister,
                                           uint32_t uiCount, const char* pcVariable, uint32_t uiDataSize,
                                           uint32_t uiDataStride, const void* pvData, bool bCopy);

    virtual bool AddEntry(const char* pcKey, uint32_t uiFlags, uint32_t uiExtra, uint32_t uiRegister, uint32_t uiCount,
                          const char* pcVariable, uint32_t uiDataSize, uint32_t uiDataStride, const void* pvData,
                          bool bCopy);
    virtual bool AddPlatformEntry(uint32_t uiPlatforms, const char* pcKey, uint32_t uiFlags, uint32_t uiExtra,
                                  uint32_t uiRegister, uint32_t uiCount, const char* pcVariable, uint32_t uiDataSize,
                                  uint32_t uiDataStride, const void* pvData, bool bCopy);
    virtual NiD3DShaderConstantMapPtr GetD3DSCM_Pixel(NiDX9Renderer* pkRenderer, NiShaderInfo* pkInfo);
    virtual NiD3DShaderConstantMapPtr GetD3DSCM_Vertex(NiDX9Renderer* pkRenderer, NiShaderInfo* pkInfo);
    virtual bool SaveBinary(NiByteStream& kStream) const;
    virtual bool LoadBinary(NiByteStream& kStream);

    NiD3DConstantEntry* GetEntry(const char* pcKey) const { return Find(m_kEntries, pcKey); }
    // The entry of the DX9 or XENON list; null for any other platform value.
    NiD3DConstantEntry* GetPlatformEntry(uint32_t uiPlatform, const char* pcKey) const;
    // Position in the entry list, 0xFFFFFFFF when absent.
    uint32_t GetEntryIndex(const char* pcKey) const;
    uint32_t GetEntryCount() const { return static_cast<uint32_t>(m_kEntries.size()); }
    uint32_t GetPlatformEntryCount(uint32_t uiPlatform) const;
    NiD3DConstantEntry* GetEntryAt(uint32_t uiIndex) const
    {
        return uiIndex < m_kEntries.size() ? m_kEntries[uiIndex].Get() : nullptr;
    }
    const EntryList& GetEntries() const { return m_kEntries; }
    const EntryList& GetDX9Entries() const { return m_kDX9Entries; }
    const EntryList& GetXenonEntries() const { return m_kXenonEntries; }
    NiD3DConstantEntry* GetFirstEntry();
    NiD3DConstantEntry* GetNextEntry();

    // Smallest constant-map record: program type and one list count.
    static constexpr uint32_t MIN_RECORD_SIZE = 8;

protected:
    static NiD3DConstantEntry* Find(const EntryList& kList, const char* pcKey);
    bool AddTo(EntryList& kList, const char* pcKey, uint32_t uiFlags, uint32_t uiExtra, uint32_t uiRegister,
               uint32_t uiCount, const char* pcVariable, uint32_t uiDataSize, uint32_t uiDataStride,
               const void* pvData, bool bCopy);
    static bool SaveEntries(NiByteStream& kStream, const EntryList& kList);
    static bool LoadEntries(NiByteStream& kStream, EntryList& kList);

    uint32_t m_uiProgramType;
    EntryList m_kEntries;
    EntryList m_kDX9Entries;
    EntryList m_kXenonEntries;
    unsigned int m_uiCursor;
};
