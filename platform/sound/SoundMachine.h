#pragma once
// The stand-in's state: drivers, sample handles, streams, file images, the switches tests set
// and the call log.

#include "platform/sound/SoundDecoder.h"

#include <soundlib.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat::sound {

struct Vec3
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct Sample
{
    bool allocated = false;
    int stream = 0; // the stream whose sample this is, 0 for none
    bool prepared = false;
    std::string name;
    int64_t dataSize = -1; // unknown for files that are not WAV
    uint32_t byteRate = 0;
    std::shared_ptr<const Pcm> pcm; // the decoded frames while the output plays
    bool playing = false;
    bool done = false;
    bool paused = false;
    bool keepPlaying = false;
    uint32_t startTick = 0;
    uint64_t bytesAtStart = 0; // bytes played when startTick was taken
    S32 loopStart = 0, loopEnd = -1, loopCount = 1;
    bool filter = false;
    float pendingRampMilliseconds = 0.0f;
    float rampFrom = 1.0f, rampTo = 1.0f, rampMilliseconds = 0.0f;
    uint32_t rampTick = 0;
    bool placed = false; // a 3D value was set: the sample plays in 3D
    Vec3 position, face{0.0f, 0.0f, 1.0f}, up{0.0f, 1.0f, 0.0f}, velocity;
    float maxDistance = 0.0f, minDistance = 0.0f;
    S32 wet = 0;
    float coneInner = 360.0f, coneOuter = 360.0f, coneOuterVolume = 1.0f;
};

struct Stream
{
    bool paused = false;
    std::string path;
    int sample = 0;
};

struct Driver
{
    Vec3 position, velocity, face{0.0f, 0.0f, 1.0f}, up{0.0f, 1.0f, 0.0f};
};

struct Length
{
    uint32_t bytes = 0;
    uint32_t bytesPerSecond = 0;
};

struct Machine
{
    bool started = false;
    std::string redist;
    U32 rate = 0;
    S32 bits = 0, channels = 0;
    std::map<int, Driver> drivers;
    int nextDriver = 1;
    std::vector<Sample> samples; // index + 1 is the handle
    std::map<int, Stream> streams;
    int nextStream = 1;
    std::map<const void*, size_t> images;
    std::map<std::string, Length> lengths;
    std::vector<std::string> readFails;
    int supply = 64;
    bool driverFails = false, streamFails = false, namedFileFails = false, filterInstalled = true;
    std::vector<std::string> log;
    std::vector<std::string> misuse;
};

Machine& TheMachine();

// The path as the lookups compare it: '/' for every separator, lower case.
std::string PathKey(const char* path);
// The file's bytes through the layer's file functions, or nothing.
std::optional<std::vector<uint8_t>> ReadFileBytes(const char* path);
// Fills the sample's length from a file image named so (a WAV header, the decoded length of
// an Ogg Vorbis file, a length set by a test, or unknown) and, while the output plays, its
// decoded frames; false for a WAV whose header does not parse.
bool DescribeData(Sample& sample, const char* name, const uint8_t* bytes, size_t size);

// Null for a handle that is not valid (a misuse line is then written).
Sample* FindSample(HSAMPLE handle, const char* function);
Stream* FindStream(HSTREAM handle, const char* function);
Driver* FindDriver(HDIGDRIVER handle, const char* function);
HSAMPLE SampleHandle(int index);
// The first free sample slot within the supply, allocated; 0 when none.
int AllocateSample();

uint32_t Now();
// The handle index of a sample of the machine.
int IndexOf(const Sample& sample);
void StartPlaying(Sample& sample);
void StopPlaying(Sample& sample, bool done);
// Status and play position now; a status query ends a one-shot of unknown length.
U32 SampleStatus(Sample& sample, bool query);
uint32_t SamplePosition(const Sample& sample);
float SampleLevel(const Sample& sample);

// Log lines.
std::string Name(HDIGDRIVER handle);
std::string Name(HSAMPLE handle);
std::string Name(HSTREAM handle);
std::string Flt(float value);
std::string Int(int64_t value);
std::string Quoted(const char* text);
void Log(const char* function, const std::vector<std::string>& args);
void Misuse(const std::string& line);

} // namespace plat::sound
