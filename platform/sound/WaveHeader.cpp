/*
 * Walks the chunks of a RIFF/WAVE image in memory, keeping the format fields as it passes them and
 * answering at the first data chunk after them. Numbers are assembled low byte first, so the
 * machine's byte order and the image's alignment do not matter.
 */
#include "platform/sound/WaveHeader.h"

#include <cstring>

namespace plat::sound {

namespace {

uint32_t Read32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t Read16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

} // namespace

std::optional<WaveInfo> ReadWaveHeader(const uint8_t* bytes, size_t size)
{
    if (!bytes || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return std::nullopt;
    WaveInfo info;
    bool haveFormat = false;
    size_t offset = 12;
    // Offset never passes size, because each step is checked against what is left, so this
    // unsigned subtraction cannot wrap.
    while (size - offset >= 8) {
        const uint8_t* chunk = bytes + offset;
        const size_t chunkSize = Read32(chunk + 4);
        const size_t left = size - offset - 8;
        if (chunkSize > left)
            return std::nullopt;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The reads below reach 24 bytes into the chunk: its 8-byte header and these 16.
            if (chunkSize < 16)
                return std::nullopt;
            info.format = Read16(chunk + 8);
            info.channels = Read16(chunk + 10);
            info.sampleRate = Read32(chunk + 12);
            info.byteRate = Read32(chunk + 16);
            info.blockAlign = Read16(chunk + 20);
            info.bits = Read16(chunk + 22);
            if (info.channels == 0 || info.byteRate == 0 || info.blockAlign == 0)
                return std::nullopt;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat)
                return std::nullopt;
            info.dataOffset = static_cast<uint32_t>(offset + 8);
            info.dataSize = static_cast<uint32_t>(chunkSize);
            return info;
        }
        // Chunks are padded to an even size; a pad byte past the image ends the walk.
        const size_t step = chunkSize + (chunkSize & 1);
        // A 3-byte chunk takes 4 bytes; with only 3 left, no further chunk can follow.
        if (step > left)
            break;
        offset += 8 + step;
    }
    return std::nullopt;
}

} // namespace plat::sound
