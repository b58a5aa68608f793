#pragma once
// The client's sound table (BinaryData/Client/CSoundData.bin and its schema) as the table's own test, the sound and
// cut-scene tests and the cut-scene fuzz host write it, and where each row's wave lies.

#include "client/data/RvTableFileWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace talveri::test {

inline constexpr const char* SOUND_TABLE_SCHEMA = "ind\ts32\tid\n"
                                                  "ary\ts8\t36\tfile\n"
                                                  "ind\tu8\tkind\n"
                                                  "ind\tu8\tplayMode\n"
                                                  "ind\tu8\tloopMode\n"
                                                  "ind\tu8\tunused\n"
                                                  "ind\tf32\tvolume\n"
                                                  "ind\ts32\tloopStart\n"
                                                  "ind\ts32\tloopEnd\n";
inline constexpr const char* SOUND_TABLE_PATH = "BinaryData/Client/CSoundData.bin";
inline constexpr const char* SOUND_SCHEMA_PATH = "BinaryData/Client/CSoundDataFormat.txt";

struct SoundRow
{
    int32_t id;
    std::string file;
    uint8_t kind, distanceMode, loopMode; // kind 1 music, 0 an effect
    float volume;
    int32_t loopStart, loopEnd;
};

// Where a row's wave lies in the data folder: music under sound/bgm/, effects under sound/se/.
inline std::string SoundFilePath(const SoundRow& kRow)
{
    return std::string(kRow.kind == 1 ? "sound/bgm/" : "sound/se/") + kRow.file;
}

inline std::string SoundTableBytes(const std::vector<SoundRow>& kRows)
{
    RvTableFileWriter kWriter(0);
    for (const SoundRow& kRow : kRows) {
        kWriter.BeginRecord();
        kWriter.AddInt32(kRow.id);
        std::string kName = kRow.file;
        kName.resize(36, '\0');
        kWriter.AddBytes(kName.data(), kName.size());
        kWriter.AddUInt8(kRow.kind);
        kWriter.AddUInt8(kRow.distanceMode);
        kWriter.AddUInt8(kRow.loopMode);
        kWriter.AddUInt8(0);
        kWriter.AddFloat(kRow.volume);
        kWriter.AddInt32(kRow.loopStart);
        kWriter.AddInt32(kRow.loopEnd);
    }
    return kWriter.Bytes();
}

} // namespace talveri::test
