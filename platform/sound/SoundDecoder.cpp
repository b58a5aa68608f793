/*
 * Turns a sound file held in memory into interleaved 16-bit samples. The first bytes choose the
 * path: RIFF/WAVE goes through libsndfile, Ogg Vorbis through libvorbisfile. Both libraries read
 * through small callbacks over one ImageReader, which lives on the decoding function's stack, so
 * the library handle has to be closed before that function returns. Layouts outside 1 to 8
 * channels yield no result.
 */
#include "platform/sound/SoundDecoder.h"

#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace plat::sound {

namespace {

// More decoded frames than this (an hour of 48 kHz) are not a sound the game plays.
constexpr uint64_t kLongestDecode = 48000ull * 3600;

// A file image read through a library's callbacks.
struct ImageReader
{
    // The image is borrowed and must outlive the reader. The rule at <= size holds after each Read
    // and Seek, so size - at cannot wrap.
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    size_t at = 0;

    size_t Read(void* out, size_t wanted)
    {
        // A short read at the end is normal: with size 10 and at 8, a request for 4 bytes copies
        // 2, and the next one returns 0.
        const size_t count = std::min(wanted, size - at);
        if (count)
            std::memcpy(out, bytes + at, count);
        at += count;
        return count;
    }
    // SEEK_SET, SEEK_CUR or SEEK_END; -1 for a place outside the image.
    int64_t Seek(int64_t offset, int whence)
    {
        const int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<int64_t>(at)
                                                  : static_cast<int64_t>(size);
        // A place equal to size is allowed, because seeking to the end is how a library can
        // measure the image. A refused seek leaves at unchanged.
        const int64_t to = base + offset;
        if (to < 0 || to > static_cast<int64_t>(size))
            return -1;
        at = static_cast<size_t>(to);
        return to;
    }
};

sf_count_t SfLength(void* user)
{
    return static_cast<sf_count_t>(static_cast<ImageReader*>(user)->size);
}

sf_count_t SfSeek(sf_count_t offset, int whence, void* user)
{
    return static_cast<ImageReader*>(user)->Seek(offset, whence);
}

sf_count_t SfRead(void* out, sf_count_t count, void* user)
{
    return static_cast<sf_count_t>(static_cast<ImageReader*>(user)->Read(out, static_cast<size_t>(count)));
}

// The file is opened with SFM_READ; this callback just fills its place in SF_VIRTUAL_IO and
// reports nothing written.
sf_count_t SfWrite(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t SfTell(void* user)
{
    return static_cast<sf_count_t>(static_cast<ImageReader*>(user)->at);
}

size_t OvRead(void* out, size_t size, size_t count, void* user)
{
    // Guards the division below, which turns the byte count back into whole items as fread does.
    if (size == 0)
        return 0;
    return static_cast<ImageReader*>(user)->Read(out, size * count) / size;
}

int OvSeek(void* user, ogg_int64_t offset, int whence)
{
    return static_cast<ImageReader*>(user)->Seek(offset, whence) < 0 ? -1 : 0;
}

long OvTell(void* user)
{
    return static_cast<long>(static_cast<ImageReader*>(user)->at);
}

// The close callback is null, so ov_clear frees the decoder's own state and leaves the image to
// its owner.
constexpr ov_callbacks kOvImage = {OvRead, OvSeek, nullptr, OvTell};

std::optional<Pcm> DecodeWave(const uint8_t* bytes, size_t size, const char* name)
{
    ImageReader reader{bytes, size, 0};
    SF_VIRTUAL_IO io{SfLength, SfSeek, SfRead, SfWrite, SfTell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &reader);
    if (!file) {
        // No handle exists after a failed open, so the error text is asked for with a null handle.
        std::fprintf(stderr, "Sound: \"%s\" cannot be decoded: %s\n", name, sf_strerror(nullptr));
        return std::nullopt;
    }
    std::optional<Pcm> result;
    // These checks come before the buffer is sized from the header's frame count, so a huge count
    // is refused and not allocated.
    if (info.channels > 0 && info.channels <= 8 && info.samplerate > 0 && info.frames >= 0 &&
        static_cast<uint64_t>(info.frames) <= kLongestDecode) {
        Pcm pcm;
        pcm.channels = static_cast<uint16_t>(info.channels);
        pcm.rate = static_cast<uint32_t>(info.samplerate);
        // Read as numbers in -1..1 (float data as it stands), then made 16-bit.
        std::vector<float> values(static_cast<size_t>(info.frames) * pcm.channels);
        const sf_count_t read = sf_readf_float(file, values.data(), info.frames);
        // The decoder may deliver fewer frames than the header promises. The count actually read
        // sets the length, and a negative result becomes 0.
        pcm.frames = static_cast<uint64_t>(std::max<sf_count_t>(read, 0));
        pcm.samples.resize(static_cast<size_t>(pcm.frames) * pcm.channels);
        // Scaling by 32768 and clamping just below 1 keeps the result in 16-bit range: -1.0 gives
        // -32768, 0.5 gives 16384, and 1.0 gives 32767 where it would otherwise overflow to 32768.
        for (size_t i = 0; i < pcm.samples.size(); ++i)
            pcm.samples[i] =
                static_cast<int16_t>(std::lrint(std::clamp(values[i], -1.0f, 32767.0f / 32768.0f) * 32768.0f));
        result = std::move(pcm);
    } else {
        std::fprintf(stderr, "Sound: \"%s\" has a layout that is not played (%d channels, %d Hz)\n", name,
                     info.channels, info.samplerate);
    }
    sf_close(file);
    return result;
}

std::optional<Pcm> DecodeOgg(const uint8_t* bytes, size_t size, const char* name)
{
    ImageReader reader{bytes, size, 0};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, kOvImage) != 0) {
        std::fprintf(stderr, "Sound: \"%s\" is not an Ogg Vorbis file that can be decoded\n", name);
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&file, -1);
    std::optional<Pcm> result;
    if (info && info->channels > 0 && info->channels <= 8 && info->rate > 0) {
        Pcm pcm;
        pcm.channels = static_cast<uint16_t>(info->channels);
        pcm.rate = static_cast<uint32_t>(info->rate);
        const ogg_int64_t total = ov_pcm_total(&file, -1);
        // The total serves just to reserve memory. If it is an error code or too large, decoding
        // still runs and the loop below enforces the limit.
        if (total > 0 && static_cast<uint64_t>(total) <= kLongestDecode)
            pcm.samples.reserve(static_cast<size_t>(total) * pcm.channels);
        char chunk[16384];
        int section = 0;
        bool failed = false;
        for (;;) {
            // The arguments ask for little-endian, 2-byte, signed samples. The result is a byte
            // count, 0 at the end, or a negative code.
            const long got = ov_read(&file, chunk, sizeof(chunk), 0, 2, 1, &section);
            // A hole is a gap in the data that the decoder can continue after, so it does not
            // count as damage.
            if (got == OV_HOLE)
                continue;
            if (got < 0) {
                failed = true;
                break;
            }
            if (got == 0)
                break;
            const size_t count = static_cast<size_t>(got) / 2;
            const size_t at = pcm.samples.size();
            // The limit is tested before the buffer grows. What was decoded so far is kept and
            // reported as damaged.
            if ((at + count) / pcm.channels > kLongestDecode) {
                failed = true;
                break;
            }
            pcm.samples.resize(at + count);
            std::memcpy(pcm.samples.data() + at, chunk, count * 2);
        }
        // Drops a trailing partial frame: 7 samples of stereo become 6, which is 3 frames.
        pcm.samples.resize(pcm.samples.size() - pcm.samples.size() % pcm.channels);
        pcm.frames = pcm.samples.size() / pcm.channels;
        if (failed)
            std::fprintf(stderr, "Sound: \"%s\" is damaged; %llu frames of it are played\n", name,
                         static_cast<unsigned long long>(pcm.frames));
        result = std::move(pcm);
    }
    ov_clear(&file);
    return result;
}

} // namespace

SoundFileType SoundFileTypeOf(const uint8_t* bytes, size_t size)
{
    // Bytes 4 to 7 hold the RIFF size and are not compared; the form name follows at offset 8,
    // hence the minimum of 12 bytes.
    if (bytes && size >= 12 && std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WAVE", 4) == 0)
        return SoundFileType::Wave;
    if (bytes && size >= 4 && std::memcmp(bytes, "OggS", 4) == 0)
        return SoundFileType::OggVorbis;
    return SoundFileType::Unknown;
}

std::optional<Pcm> ProbeOggVorbis(const uint8_t* bytes, size_t size)
{
    if (SoundFileTypeOf(bytes, size) != SoundFileType::OggVorbis)
        return std::nullopt;
    ImageReader reader{bytes, size, 0};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, kOvImage) != 0)
        return std::nullopt;
    std::optional<Pcm> result;
    const vorbis_info* info = ov_info(&file, -1);
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    if (info && info->channels > 0 && info->channels <= 8 && info->rate > 0 && total >= 0) {
        Pcm pcm;
        pcm.channels = static_cast<uint16_t>(info->channels);
        pcm.rate = static_cast<uint32_t>(info->rate);
        // The length comes from the stream's own total, and samples stays empty, so frames and
        // samples.size() do not agree in a probed Pcm.
        pcm.frames = static_cast<uint64_t>(total);
        result = pcm;
    }
    ov_clear(&file);
    return result;
}

std::optional<Pcm> DecodeSoundFile(const uint8_t* bytes, size_t size, const char* name)
{
    const char* shown = name ? name : "";
    switch (SoundFileTypeOf(bytes, size)) {
    case SoundFileType::Wave:
        return DecodeWave(bytes, size, shown);
    case SoundFileType::OggVorbis:
        return DecodeOgg(bytes, size, shown);
    case SoundFileType::Unknown:
        break;
    }
    std::fprintf(stderr, "Sound: \"%s\" is of a type that is not played (neither RIFF/WAVE nor Ogg Vorbis)\n", shown);
    return std::nullopt;
}

} // namespace plat::sound
