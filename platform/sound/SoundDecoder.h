#pragma once
// Decoding of whole sound files into 16-bit PCM frames: RIFF/WAVE files (PCM, float, IMA and
// Microsoft ADPCM, u-law and A-law) through libsndfile, Ogg Vorbis files through libvorbisfile.
// The file's type comes from its first bytes, whatever its name.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace plat::sound {

struct Pcm
{
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint64_t frames = 0;
    std::vector<int16_t> samples; // frames x channels, interleaved
};

enum class SoundFileType
{
    Unknown,
    Wave,
    OggVorbis,
};

SoundFileType SoundFileTypeOf(const uint8_t* bytes, size_t size);

// The channels, rate and length of an Ogg Vorbis file without decoding it; nothing when it
// does not open.
std::optional<Pcm> ProbeOggVorbis(const uint8_t* bytes, size_t size);

// Every frame of the file; nothing (and one line on stderr) when it cannot be decoded.
std::optional<Pcm> DecodeSoundFile(const uint8_t* bytes, size_t size, const char* name);

} // namespace plat::sound
