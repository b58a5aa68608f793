#pragma once
// An ordered list of state assignments: the render states of an implementation or pass, or the
// texture-stage and sampler states of one texture stage. States and values are kept in the
// library's own numbering and converted to Direct3D 9 only when a renderer group is filled.
// Beside it, the tables that turn render-state names and value names into those numbers.

#include "engine/system/NiMemory.h"

#include <cstdint>
#include <vector>

class NiByteStream;
class NiD3DStateGroup;
class NiD3DStageStateGroup;

class NSBStateGroup : public NiMemObject
{
public:
    // Flag bits of an entry.
    static constexpr uint32_t STATE_SAVE = 1;
    static constexpr uint32_t STATE_NAMED = 2;
    static constexpr uint32_t STATE_USEMAPVALUE = 4;
    // Render-state numbers that name no state of this platform, and no state at all.
    static constexpr uint32_t STATE_OTHER_PLATFORM = 0x7FFFFFFE;
    static constexpr uint32_t STATE_UNKNOWN = 0x7FFFFFFF;

    struct Entry : public NiMemObject
    {
        Entry() = default;
        ~Entry();
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

        uint32_t m_uiFlags = 0;
        uint32_t m_uiState = 0xFFFFFFFF;
        uint32_t m_uiValue = 0xFFFFFFFF;
        char* m_pcAttribute = nullptr;

        bool IsSaved() const { return (m_uiFlags & STATE_SAVE) != 0; }
        bool IsNamed() const { return (m_uiFlags & STATE_NAMED) != 0; }
        bool UsesMapValue() const { return (m_uiFlags & STATE_USEMAPVALUE) != 0; }
    };

    NSBStateGroup();
    ~NSBStateGroup();
    NSBStateGroup(const NSBStateGroup&) = delete;
    NSBStateGroup& operator=(const NSBStateGroup&) = delete;

    void SetState(uint32_t uiState, uint32_t uiValue, bool bSave, bool bUseMapValue);
    bool SetStateNamed(uint32_t uiState, const char* pcAttribute, bool bSave, bool bUseMapValue);
    uint32_t GetStateCount() const { return static_cast<uint32_t>(m_kEntries.size()); }
    const Entry* GetFirstState();
    const Entry* GetNextState();
    const Entry* GetEntry(unsigned int uiIndex) const
    {
        return uiIndex < m_kEntries.size() ? m_kEntries[uiIndex] : nullptr;
    }
    const Entry* FindState(uint32_t uiState) const;

    // False for an empty group; entries that do not convert are skipped.
    bool SetupRenderStateGroup(NiD3DStateGroup& kGroup) const;
    bool SetupTextureStageGroup(NiD3DStageStateGroup& kGroup) const;
    bool SetupSamplerGroup(NiD3DStageStateGroup& kGroup) const;

    bool SaveBinary(NiByteStream& kStream) const;
    bool LoadBinary(NiByteStream& kStream);

    static constexpr uint32_t MIN_ENTRY_SIZE = 16;
    // Smallest state-group record: its count.
    static constexpr uint32_t MIN_RECORD_SIZE = 4;

private:
    Entry* Find(uint32_t uiState) const;

    std::vector<Entry*> m_kEntries;
    unsigned int m_uiCursor;
};

// The render-state number of a name (0 to 108), STATE_OTHER_PLATFORM or STATE_UNKNOWN.
uint32_t NSBRenderStateNumber(const char* pcName);
// The library's value of a value name of that render state; the out value is 0 first and
// false when the name does not belong to the state.
bool NSBRenderStateValue(uint32_t uiState, const char* pcName, uint32_t& uiValue);
// Conversions to Direct3D 9; false when the state or value has no counterpart.
bool NSBConvertRenderState(uint32_t uiState, uint32_t uiValue, uint32_t& uiD3DState, uint32_t& uiD3DValue);
bool NSBConvertStageState(uint32_t uiState, uint32_t uiValue, uint32_t& uiD3DState, uint32_t& uiD3DValue);
bool NSBConvertSamplerValue(uint32_t uiSampler, uint32_t uiValue, uint32_t& uiD3DValue);
