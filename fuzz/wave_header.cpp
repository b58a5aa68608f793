// The sound library stand-in's RIFF/WAVE header reader on arbitrary bytes, directly and through
// a sample prepared from the bytes as a ".wav" image: the reader either describes the data
// within the bytes or refuses them, the sample takes exactly the images the reader accepts,
// and nothing of the library is left behind. The sample run is repeated with one allocation
// failing and with all from one on failing.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes the saved inputs (into the folder
// given as its argument) with the steering's own WAV writer.

#include <soundlib.h>

#include "fuzz/FuzzSupport.h"
#include "platform/sound/WaveHeader.h"
#include "platform/testing/sound.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

void WaveFuzzRun(const uint8_t* pucData, size_t stSize, bool bAccepted)
{
    plat::testing::ResetSound();
    AIL_startup();
    HDIGDRIVER hDriver = AIL_open_digital_driver(44100, 16, 2, 0);
    HSAMPLE hSample = AIL_allocate_sample_handle(hDriver);
    const S32 iTaken = AIL_set_named_sample_file(
        hSample, "fuzz.wav", stSize ? pucData : reinterpret_cast<const uint8_t*>(""), static_cast<U32>(stSize), 0);
    if ((iTaken != 0) != bAccepted)
        __builtin_trap();
    if (iTaken) {
        AIL_start_sample(hSample);
        volatile U32 uiSeen = AIL_sample_status(hSample) + AIL_sample_position(hSample);
        (void)uiSeen;
    }
    AIL_release_sample_handle(hSample);
    AIL_close_digital_driver(hDriver);
    AIL_shutdown();
    if (!plat::testing::SoundLeaks().empty())
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize > 1u << 20)
        return 0;
    const auto kInfo = plat::sound::ReadWaveHeader(pucData, stSize);
    if (kInfo && (kInfo->byteRate == 0 || kInfo->dataOffset > stSize || kInfo->dataSize > stSize - kInfo->dataOffset))
        __builtin_trap(); // what was accepted lies within the bytes
    FuzzHeapSweep(FuzzHash(pucData, stSize), [&](bool) { WaveFuzzRun(pucData, stSize, kInfo.has_value()); });
    plat::testing::ResetSound();
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    const std::string kFolder = argv[1];
    const struct
    {
        const char* pcName;
        std::string kBytes;
    } akSeeds[] = {
        {"stereo", plat::testing::SoundWaveImage(64, 176400)},
        {"mono", plat::testing::SoundWaveImage(16, 22050, 1)},
        {"empty-data", plat::testing::SoundWaveImage(0, 88200)},
        {"truncated", plat::testing::SoundWaveImage(64, 176400).substr(0, 70)},
    };
    for (const auto& kSeed : akSeeds) {
        FILE* pkFile = std::fopen((kFolder + "/" + kSeed.pcName).c_str(), "wb");
        if (!pkFile || std::fwrite(kSeed.kBytes.data(), 1, kSeed.kBytes.size(), pkFile) != kSeed.kBytes.size())
            return 1;
        std::fclose(pkFile);
    }
    return 0;
}
#endif
