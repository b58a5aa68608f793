#pragma once
// Steering of the sound library stand-in (platform/sound) for tests: the call log, what each
// sample holds, failure switches, file lengths, and a leak report. One library per process;
// ResetSound brings back the defaults: not started, no driver, no handle, the volume-ramp
// filter installed, 64 sample handles, no failure, no length set, an empty log; an output that
// plays (platform/sound/SoundOutput.h, chosen by TALVERI_PLATFORM_SOUND) is closed.
//
// Every AIL_ call is logged as one line: the function's name and its arguments separated by
// single spaces, handles written "driver1", "sample3", "stream2" (null as "null"), floats as
// %g, texts in double quotes; e.g. `AIL_sample_stage_property sample1 1 "Ramp To" 0.5`.

#include <soundlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace plat::testing {

void ResetSound();

// The newest calls, one line each (between 2048 and 4096 once that many were made).
const std::vector<std::string>& SoundCallLog();
void ClearSoundCallLog();
// The logged lines of one function (the name without arguments), in order.
std::vector<std::string> SoundCallsOf(const char* function);

struct SoundLibraryView
{
    bool started = false;
    std::string redistDirectory;
    int openDrivers = 0;
    U32 rate = 0;
    S32 bits = 0;
    S32 channels = 0;
};
SoundLibraryView SoundLibrary();

struct SoundSampleView
{
    bool valid = false;    // an allocated handle (or a stream's sample)
    bool ofStream = false; // the sample of a stream
    std::string name;      // the name given with the file (or the stream's path)
    U32 status = 0;        // as AIL_sample_status answers it now
    U32 position = 0;      // as AIL_sample_position answers it now
    S32 dataSize = -1;     // bytes of sound data; -1 unknown (not a WAV and no length set)
    S32 loopStart = 0;
    S32 loopEnd = -1;
    S32 loopCount = 1;
    bool filter = false; // the volume-ramp filter is the processor of stage 1
    float level = 1.0f;  // the level now, on the layer's clock
    float rampFrom = 1.0f, rampTo = 1.0f, rampMilliseconds = 0.0f;
    float position3D[3] = {};
    float face[3] = {}, up[3] = {}, velocity[3] = {};
    float maxDistance = 0.0f, minDistance = 0.0f;
    S32 wetAttenuation = 0;
    float coneInner = 0.0f, coneOuter = 0.0f, coneOuterVolume = 0.0f;
};
// A handle that is not valid gives valid = false.
SoundSampleView SoundSample(HSAMPLE sample);

struct SoundStreamView
{
    bool open = false;
    bool paused = false;
    std::string path;
    HSAMPLE sample = nullptr;
};
SoundStreamView SoundStream(HSTREAM stream);

// Samples and streams in use now (a stream's sample counted with its stream only).
int SoundLiveSamples();
int SoundOpenStreams();
int SoundLiveImages();

// The sample (or the stream it plays) reaches its end now: status done from here on.
void FinishSoundSample(HSAMPLE sample);
// While on, the sample reports itself playing whatever its position; ending or finishing it
// still stops it.
void KeepSoundSamplePlaying(HSAMPLE sample, bool playing);

// Failure switches.
void SetSoundDriverFails(bool fails);
// AIL_file_read gives null and AIL_file_size -1 for this path (any separator, any case).
void SetSoundFileReadFails(const char* path, bool fails);
void SetSoundStreamOpenFails(bool fails);
void SetSoundNamedFileFails(bool fails);
void SetSoundFilterInstalled(bool installed);
// The number of sample handles the library has (a stream takes one); handles in use stay.
void SetSoundSampleSupply(int handles);

// Sound data of this many bytes played at this many bytes a second, for every sample or
// stream made from the path (any separator, any case) from now on, whatever the file holds.
void SetSoundFileLength(const char* path, uint32_t dataBytes, uint32_t bytesPerSecond);

// A RIFF/WAVE file image of PCM data: 16-bit samples, the channels given, dataBytes of silence
// at bytesPerSecond (sample rate = bytesPerSecond / (2 x channels)).
std::string SoundWaveImage(uint32_t dataBytes, uint32_t bytesPerSecond, uint16_t channels = 2);

// One line per sample handle not released, stream not closed, image not freed and driver not
// closed; empty when everything went back.
std::vector<std::string> SoundLeaks();
// One line per call the library does not allow: releasing a stream's own sample, closing a
// stream that was not paused, a handle that is not valid.
std::vector<std::string> SoundMisuse();

} // namespace plat::testing
