// The test steering of the stand-in (platform/testing/sound.h).

#include "platform/testing/sound.h"

#include "platform/sound/SoundMachine.h"
#include "platform/sound/SoundOutput.h"

#include <algorithm>

namespace plat::testing {

using namespace plat::sound;

// Puts the whole simulated library back to its starting state: samples, streams, drivers, the call
// log, misuse records and every failure switch go together. Handles and images obtained before the
// call must not be used after it.
void ResetSound()
{
    CloseOutput();
    Machine& machine = TheMachine();
    // The map's keys are the image blocks themselves, so assigning a new Machine would forget them
    // without freeing them. Each key must therefore come from a new uint8_t[] allocation.
    for (auto& image : machine.images)
        delete[] static_cast<const uint8_t*>(image.first);
    machine = Machine{};
}

// Returns the live log, not a copy: later calls, ClearSoundCallLog and ResetSound change what the
// caller's reference shows.
const std::vector<std::string>& SoundCallLog()
{
    return TheMachine().log;
}

void ClearSoundCallLog()
{
    TheMachine().log.clear();
}

std::vector<std::string> SoundCallsOf(const char* function)
{
    std::vector<std::string> lines;
    const std::string name = function ? function : "";
    // The name must be the whole first word of the line: "Play" takes "Play" and "Play 3" but not
    // "PlayAll 3". The size test comes first so that the character after the name is read only
    // when there is one.
    for (const std::string& line : TheMachine().log)
        if (line.compare(0, name.size(), name) == 0 && (line.size() == name.size() || line[name.size()] == ' '))
            lines.push_back(line);
    return lines;
}

SoundLibraryView SoundLibrary()
{
    const Machine& machine = TheMachine();
    // The braces fill the view by position, so this order must stay that of the fields in
    // SoundLibraryView.
    return {machine.started, machine.redist, static_cast<int>(machine.drivers.size()),
            machine.rate,    machine.bits,   machine.channels};
}

// Copies the state of one sample into a view. A null, out-of-range or released handle gives the
// untouched default view, whose valid flag was not set here.
SoundSampleView SoundSample(HSAMPLE handle)
{
    Machine& machine = TheMachine();
    // A handle is the sample's place in the vector plus one, which keeps 0 free for null: handle 1
    // is samples[0].
    const uintptr_t index = reinterpret_cast<uintptr_t>(handle);
    SoundSampleView view;
    if (index == 0 || index > machine.samples.size() || !machine.samples[index - 1].allocated)
        return view;
    Sample& sample = machine.samples[index - 1];
    view.valid = true;
    view.ofStream = sample.stream != 0;
    view.name = sample.name;
    view.status = SampleStatus(sample, false);
    view.position = SamplePosition(sample);
    view.dataSize = static_cast<S32>(sample.dataSize);
    view.loopStart = sample.loopStart;
    view.loopEnd = sample.loopEnd;
    view.loopCount = sample.loopCount;
    view.filter = sample.filter;
    view.level = SampleLevel(sample);
    view.rampFrom = sample.rampFrom;
    view.rampTo = sample.rampTo;
    view.rampMilliseconds = sample.rampMilliseconds;
    const auto put = [](const Vec3& v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    };
    put(sample.position, view.position3D);
    put(sample.face, view.face);
    put(sample.up, view.up);
    put(sample.velocity, view.velocity);
    view.maxDistance = sample.maxDistance;
    view.minDistance = sample.minDistance;
    view.wetAttenuation = sample.wet;
    view.coneInner = sample.coneInner;
    view.coneOuter = sample.coneOuter;
    view.coneOuterVolume = sample.coneOuterVolume;
    return view;
}

// Unlike samples, streams are looked up by key in a map, so a closed stream's number is simply not
// found and gives a default view. The last field is the handle of the sample that carries the
// stream, which SoundSample accepts.
SoundStreamView SoundStream(HSTREAM handle)
{
    const Machine& machine = TheMachine();
    auto found = machine.streams.find(static_cast<int>(reinterpret_cast<uintptr_t>(handle)));
    if (!handle || found == machine.streams.end())
        return {};
    return {true, found->second.paused, found->second.path, SampleHandle(found->second.sample)};
}

// Samples that belong to a stream are left out, as in SoundLeaks, because they are counted through
// SoundOpenStreams.
int SoundLiveSamples()
{
    const Machine& machine = TheMachine();
    return static_cast<int>(std::count_if(machine.samples.begin(), machine.samples.end(),
                                          [](const Sample& s) { return s.allocated && !s.stream; }));
}

int SoundOpenStreams()
{
    return static_cast<int>(TheMachine().streams.size());
}

int SoundLiveImages()
{
    return static_cast<int>(TheMachine().images.size());
}

// Brings a sample to its end at once, whatever its length or remaining loops. One that is neither
// playing nor paused only loses its keepPlaying flag, and an invalid handle does nothing.
void FinishSoundSample(HSAMPLE handle)
{
    Machine& machine = TheMachine();
    const uintptr_t index = reinterpret_cast<uintptr_t>(handle);
    if (index == 0 || index > machine.samples.size() || !machine.samples[index - 1].allocated)
        return;
    Sample& sample = machine.samples[index - 1];
    sample.keepPlaying = false;
    if (sample.playing || sample.paused) {
        StopPlaying(sample, true);
        sample.paused = false;
        // The output takes the same one-based number as the handle, not the vector position.
        StopOutput(static_cast<int>(index));
    }
}

// Sets a flag that stays with the sample until it is changed here or cleared by FinishSoundSample
// or ResetSound, among others.
void KeepSoundSamplePlaying(HSAMPLE handle, bool playing)
{
    Machine& machine = TheMachine();
    const uintptr_t index = reinterpret_cast<uintptr_t>(handle);
    if (index != 0 && index <= machine.samples.size() && machine.samples[index - 1].allocated)
        machine.samples[index - 1].keepPlaying = playing;
}

void SetSoundDriverFails(bool fails)
{
    TheMachine().driverFails = fails;
}

void SetSoundFileReadFails(const char* path, bool fails)
{
    std::vector<std::string>& list = TheMachine().readFails;
    const std::string key = PathKey(path);
    // Removing the key first keeps it in the list at most once, so a single call with false undoes
    // any number of calls with true.
    list.erase(std::remove(list.begin(), list.end(), key), list.end());
    if (fails)
        list.push_back(key);
}

void SetSoundStreamOpenFails(bool fails)
{
    TheMachine().streamFails = fails;
}

void SetSoundNamedFileFails(bool fails)
{
    TheMachine().namedFileFails = fails;
}

void SetSoundFilterInstalled(bool installed)
{
    TheMachine().filterInstalled = installed;
}

void SetSoundSampleSupply(int handles)
{
    // A negative count is taken as 0.
    TheMachine().supply = std::max(handles, 0);
}

void SetSoundFileLength(const char* path, uint32_t dataBytes, uint32_t bytesPerSecond)
{
    // A second call for the same path key replaces the earlier lengths.
    TheMachine().lengths[PathKey(path)] = {dataBytes, bytesPerSecond};
}

// Builds a 16-bit PCM file image of silence: a 44-byte header followed by dataBytes zero bytes.
// ReadWaveHeader finds the data at offset 44, but refuses an image made with 0 channels or 0 bytes
// per second.
std::string SoundWaveImage(uint32_t dataBytes, uint32_t bytesPerSecond, uint16_t channels)
{
    std::string image;
    const auto put32 = [&image](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            image += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const auto put16 = [&image](uint16_t v) {
        image += static_cast<char>(v & 0xFF);
        image += static_cast<char>(v >> 8);
    };
    const uint16_t blockAlign = static_cast<uint16_t>(2 * channels);
    image += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header less 8 is 36, plus the
    // data.
    put32(36 + dataBytes);
    image += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(channels);
    // The sample rate follows from the byte rate: 176400 bytes per second in 2 channels has 4-byte
    // blocks and gives 44100. With 0 channels the block is 0, and the test avoids dividing by it.
    put32(blockAlign ? bytesPerSecond / blockAlign : 0);
    put32(bytesPerSecond);
    put16(blockAlign);
    put16(16);
    image += "data";
    put32(dataBytes);
    image.append(dataBytes, '\0');
    return image;
}

// Lists what is still held, one line for each item; an empty list means everything was given back.
// It changes nothing, and must be asked before ResetSound, which discards the evidence.
std::vector<std::string> SoundLeaks()
{
    const Machine& machine = TheMachine();
    std::vector<std::string> leaks;
    // A stream's own sample is skipped, since the open stream is reported below and would
    // otherwise appear twice.
    for (size_t i = 0; i < machine.samples.size(); ++i)
        if (machine.samples[i].allocated && !machine.samples[i].stream)
            leaks.push_back(Name(SampleHandle(static_cast<int>(i + 1))) + " not released");
    for (const auto& stream : machine.streams)
        leaks.push_back(Name(reinterpret_cast<HSTREAM>(static_cast<uintptr_t>(stream.first))) + " not closed");
    for (const auto& image : machine.images)
        leaks.push_back("image of " + std::to_string(image.second) + " bytes not freed");
    for (const auto& driver : machine.drivers)
        leaks.push_back(Name(reinterpret_cast<HDIGDRIVER>(static_cast<uintptr_t>(driver.first))) + " not closed");
    if (machine.started)
        leaks.push_back("library not shut down");
    return leaks;
}

std::vector<std::string> SoundMisuse()
{
    return TheMachine().misuse;
}

} // namespace plat::testing
