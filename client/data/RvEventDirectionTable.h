#pragma once
// The event-direction table: each record names, by direction id, the movie files one cut-scene
// plays one after another. The last constructed table is the global one until it is destroyed.

#include "client/data/RvTypedDataTable.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

struct RvEventDirectionRecord
{
    static constexpr int FILE_SLOTS = 16;
    static constexpr size_t FILE_SLOT_SIZE = 36;

    int32_t m_iId;
    char m_aacFiles[FILE_SLOTS][FILE_SLOT_SIZE];

    // The name in slot i, read inside its slot; empty outside 0..15.
    std::string_view FileName(int i) const
    {
        if (i < 0 || i >= FILE_SLOTS)
            return std::string_view();
        const void* pvNul = std::memchr(m_aacFiles[i], 0, FILE_SLOT_SIZE);
        return std::string_view(m_aacFiles[i],
                                pvNul ? static_cast<size_t>(static_cast<const char*>(pvNul) - m_aacFiles[i])
                                      : FILE_SLOT_SIZE);
    }
};
static_assert(sizeof(RvEventDirectionRecord) == 580);

class RvEventDirectionTable : public RvTypedDataTable<RvEventDirectionRecord>
{
public:
    RvEventDirectionTable(const char* pcBinaryPath, const char* pcSchemaPath);
    ~RvEventDirectionTable() override;
    RvEventDirectionTable(const RvEventDirectionTable&) = delete;
    RvEventDirectionTable& operator=(const RvEventDirectionTable&) = delete;

    static RvEventDirectionTable* GetInstance() { return ms_pkInstance; }

private:
    static RvEventDirectionTable* ms_pkInstance;
};
