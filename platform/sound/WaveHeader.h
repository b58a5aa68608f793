#pragma once
// The header of a RIFF/WAVE file image: the format chunk and where the sound data lies. The
// reader is bounds-checked: a chunk that runs past the image, a missing or short format chunk
// or a missing data chunk refuses the image.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace plat::sound {

struct WaveInfo
{
    uint16_t format = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t byteRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
    uint32_t dataOffset = 0;
    uint32_t dataSize = 0;
};

std::optional<WaveInfo> ReadWaveHeader(const uint8_t* bytes, size_t size);

} // namespace plat::sound
