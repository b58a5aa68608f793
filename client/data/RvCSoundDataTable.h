#pragma once
// The sound table: what file each sound id plays and how, read as plain files.

#include "client/data/RvTypedDataTable.h"

#include <cstddef>
#include <cstdint>

struct SoundRecord
{
    static constexpr size_t FILE_NAME_SIZE = 36;
    enum Kind : uint8_t
    {
        KIND_EFFECT = 0,
        KIND_MUSIC = 1,
    };
    enum LoopMode : uint8_t
    {
        LOOP_ONCE = 0,
        LOOP_WHOLE = 1,
        LOOP_RANGE = 2,
    };

    int32_t m_iId;
    char m_acFileName[FILE_NAME_SIZE];
    uint8_t m_ucKind;
    uint8_t m_ucPlayMode;
    uint8_t m_ucLoopMode;
    uint8_t m_ucUnused;
    float m_fVolume;
    int32_t m_iLoopStart;
    int32_t m_iLoopEnd;

    // The file name, or null when the file gave 36 characters without a terminator.
    const char* GetFileName() const;
    // The folder pattern of the kind ("sound/se/%s" or "sound/bgm/%s"), or null for another kind.
    const char* GetPathFormat() const;
};
static_assert(offsetof(SoundRecord, m_acFileName) == 4);
static_assert(offsetof(SoundRecord, m_ucKind) == 40);
static_assert(offsetof(SoundRecord, m_ucLoopMode) == 42);
static_assert(offsetof(SoundRecord, m_fVolume) == 44);
static_assert(offsetof(SoundRecord, m_iLoopStart) == 48);
static_assert(offsetof(SoundRecord, m_iLoopEnd) == 52);
static_assert(sizeof(SoundRecord) == 56);

class RvCSoundDataTable : public RvTypedDataTable<SoundRecord>
{
public:
    static constexpr const char* BINARY_PATH = "BinaryData/Client/CSoundData.bin";
    static constexpr const char* SCHEMA_PATH = "BinaryData/Client/CSoundDataFormat.txt";

    RvCSoundDataTable();
    RvCSoundDataTable(const char* pcBinaryPath, const char* pcSchemaPath);
    ~RvCSoundDataTable() override;
    static RvCSoundDataTable* GetInstance() { return ms_pkInstance; }

private:
    static RvCSoundDataTable* ms_pkInstance;
};
