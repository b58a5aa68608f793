/*
 * Works out playback from the millisecond clock instead of asking a device: a sample stores its
 * start tick and byte rate, and its position and end are computed when a caller asks. The state
 * sits in one Machine, and a sample handle is a slot number in it. A slot comes from
 * AllocateSample, DescribeData gives it a length and rate, StartPlaying stamps the clock, and
 * SampleStatus and SamplePosition derive the rest. Nothing here locks that state.
 */
#include "platform/sound/SoundMachine.h"

#include "platform/sound/SoundOutput.h"
#include "platform/sound/WaveHeader.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>

namespace plat::sound {

namespace {

// The call log of a long run keeps its newest lines.
constexpr size_t kKeptLogLines = 4096;

// Larger files are not sounds the code would load.
constexpr DWORD kLargestFile = 256u * 1024 * 1024;

// The comparison is case-sensitive, so the key has to come from PathKey, which lowers it.
bool EndsWithWav(const std::string& key)
{
    return key.size() >= 4 && key.compare(key.size() - 4, 4, ".wav") == 0;
}

// The data region of the loop: [start, end) within the data, or the whole data.
void LoopRegion(const Sample& sample, uint64_t& start, uint64_t& end)
{
    // A negative dataSize would turn into a huge number here, so callers rule out the unknown
    // length first.
    const uint64_t size = static_cast<uint64_t>(sample.dataSize);
    start = static_cast<uint64_t>(std::max<S32>(sample.loopStart, 0));
    end = sample.loopEnd < 0 ? size : std::min<uint64_t>(static_cast<uint64_t>(sample.loopEnd), size);
    // An empty or reversed region falls back to the whole data: of 1000 bytes, 200 to 600 is kept,
    // but a start of 1200 gives 0 to 1000. For non-empty data end thus exceeds start, which
    // SamplePosition needs for its division.
    if (start >= end) {
        start = 0;
        end = size;
    }
}

uint64_t BytesPlayed(const Sample& sample)
{
    if (!sample.playing || sample.byteRate == 0)
        return sample.bytesAtStart;
    // Unsigned 32-bit subtraction gives the right span across a wrap of the tick: from 0xFFFFFFF0
    // to 0x10 is 32 ms. The product below is taken in 64 bits; 500 ms at 176400 bytes per second
    // is 88200 bytes.
    const uint64_t elapsed = static_cast<uint32_t>(Now() - sample.startTick);
    return sample.bytesAtStart + elapsed * sample.byteRate / 1000;
}

// Every byte the sample plays before it is done; nothing when it never ends by itself.
std::optional<uint64_t> TotalBytes(const Sample& sample)
{
    if (sample.loopCount == 0 && sample.dataSize > 0)
        return std::nullopt;
    uint64_t start = 0, end = 0;
    LoopRegion(sample, start, end);
    const uint64_t plays = static_cast<uint64_t>(std::max<S32>(sample.loopCount, 1));
    // The first play covers all the data and each further one repeats only the region: 1000 bytes
    // looping 200 to 600 three times make 1000 + 2 * 400 = 1800.
    return static_cast<uint64_t>(sample.dataSize) + (plays - 1) * (end - start);
}

} // namespace

Machine& TheMachine()
{
    static Machine machine;
    return machine;
}

std::string PathKey(const char* path)
{
    std::string key = path ? path : "";
    // std::tolower is undefined for negative values, hence the cast of bytes above 127.
    for (char& c : key)
        c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const char* path)
{
    if (!path || !*path)
        return std::nullopt;
    HANDLE file =
        CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    DWORD high = 0;
    const DWORD size = GetFileSize(file, &high);
    std::optional<std::vector<uint8_t>> result;
    if (size != INVALID_FILE_SIZE && high == 0 && size <= kLargestFile) {
        std::vector<uint8_t> bytes(size);
        DWORD read = 0;
        // An empty file gives an empty vector, while a short or failed read gives nothing, so the
        // caller can tell the two apart.
        if (size == 0 || (ReadFile(file, bytes.data(), size, &read, nullptr) && read == size))
            result = std::move(bytes);
    }
    CloseHandle(file);
    return result;
}

bool DescribeData(Sample& sample, const char* name, const uint8_t* bytes, size_t size)
{
    const std::string key = PathKey(name);
    sample.name = name ? name : "";
    // Cleared first, so a reused sample keeps no length or frames of its former file even when the
    // header fails below.
    sample.dataSize = -1;
    sample.byteRate = 0;
    sample.pcm.reset();
    sample.placed = false;
    Machine& machine = TheMachine();
    if (EndsWithWav(key)) {
        const std::optional<WaveInfo> info = ReadWaveHeader(bytes, size);
        if (!info)
            return false;
        sample.dataSize = info->dataSize;
        sample.byteRate = info->byteRate;
    } else if (const std::optional<Pcm> ogg = ProbeOggVorbis(bytes, size)) {
        // Its length in bytes of the 16-bit frames it decodes to.
        sample.dataSize = static_cast<int64_t>(ogg->frames) * ogg->channels * 2;
        // 44100 stereo frames at 44100 Hz are 176400 bytes at 176400 bytes per second, so the
        // clock ends the sample after one second.
        sample.byteRate = ogg->rate * ogg->channels * 2u;
    }
    // Looked up last, so an entry here overrides the length and rate found in the file.
    auto length = machine.lengths.find(key);
    if (length != machine.lengths.end()) {
        sample.dataSize = length->second.bytes;
        sample.byteRate = length->second.bytesPerSecond;
    }
    // Frames are decoded only for an open output. A failure here leaves pcm null but keeps the
    // length, so the clock still runs the sample.
    if (OutputPlays()) {
        if (sample.dataSize < 0 || SoundFileTypeOf(bytes, size) == SoundFileType::Unknown)
            std::fprintf(stderr, "Sound: \"%s\" is no RIFF/WAVE or Ogg Vorbis file that decodes; it plays nothing\n",
                         sample.name.c_str());
        else if (std::optional<Pcm> pcm = DecodeSoundFile(bytes, size, name))
            sample.pcm = std::make_shared<const Pcm>(std::move(*pcm));
    }
    return true;
}

HSAMPLE SampleHandle(int index)
{
    return reinterpret_cast<HSAMPLE>(static_cast<uintptr_t>(index));
}

// The pointer goes into a vector, so it holds only until AllocateSample grows that vector.
Sample* FindSample(HSAMPLE handle, const char* function)
{
    Machine& machine = TheMachine();
    const uintptr_t index = reinterpret_cast<uintptr_t>(handle);
    if (index == 0 || index > machine.samples.size() || !machine.samples[index - 1].allocated) {
        Misuse(std::string(function) + ": " + Name(handle) + " is not a valid sample");
        return nullptr;
    }
    return &machine.samples[index - 1];
}

Stream* FindStream(HSTREAM handle, const char* function)
{
    Machine& machine = TheMachine();
    auto found = machine.streams.find(static_cast<int>(reinterpret_cast<uintptr_t>(handle)));
    if (!handle || found == machine.streams.end()) {
        Misuse(std::string(function) + ": " + Name(handle) + " is not an open stream");
        return nullptr;
    }
    return &found->second;
}

Driver* FindDriver(HDIGDRIVER handle, const char* function)
{
    Machine& machine = TheMachine();
    auto found = machine.drivers.find(static_cast<int>(reinterpret_cast<uintptr_t>(handle)));
    if (!handle || found == machine.drivers.end()) {
        Misuse(std::string(function) + ": " + Name(handle) + " is not an open driver");
        return nullptr;
    }
    return &found->second;
}

int AllocateSample()
{
    Machine& machine = TheMachine();
    const int used = static_cast<int>(
        std::count_if(machine.samples.begin(), machine.samples.end(), [](const Sample& s) { return s.allocated; }));
    if (used >= machine.supply)
        return 0;
    size_t index = 0;
    while (index < machine.samples.size() && machine.samples[index].allocated)
        ++index;
    if (index == machine.samples.size())
        machine.samples.emplace_back();
    // A freed slot is taken again under the same handle, so the former user's settings are wiped.
    machine.samples[index] = Sample{};
    machine.samples[index].allocated = true;
    return static_cast<int>(index + 1);
}

int IndexOf(const Sample& sample)
{
    // The sample must be the element inside the machine's vector; a copy would give a meaningless
    // number.
    return static_cast<int>(&sample - TheMachine().samples.data()) + 1;
}

uint32_t Now()
{
    // The tick wraps after 2^32 ms, about 49.7 days, so compare ticks by unsigned difference and
    // not by size.
    return timeGetTime();
}

void StartPlaying(Sample& sample)
{
    sample.playing = true;
    sample.done = false;
    sample.paused = false;
    sample.bytesAtStart = 0;
    sample.startTick = Now();
}

void StopPlaying(Sample& sample, bool done)
{
    // The count must be taken before playing is cleared, because BytesPlayed then returns the
    // stored value and the time since the start would be lost.
    sample.bytesAtStart = BytesPlayed(sample);
    sample.playing = false;
    sample.done = done;
}

U32 SampleStatus(Sample& sample, bool query)
{
    // No timer ends a sample; its end is noticed here, on the next status call. keepPlaying skips
    // that check.
    if (sample.playing && !sample.keepPlaying) {
        if (sample.dataSize < 0) {
            // Unknown length: a one-shot is over when it is first asked about; a loop goes on.
            if (sample.loopCount == 1 && query)
                StopPlaying(sample, true);
        } else {
            const std::optional<uint64_t> total = TotalBytes(sample);
            if (total && BytesPlayed(sample) >= *total)
                StopPlaying(sample, true);
        }
    }
    if (sample.playing)
        return SMP_PLAYING;
    if (sample.paused)
        return SMP_STOPPED;
    return sample.prepared ? SMP_DONE : SMP_FREE;
}

uint32_t SamplePosition(const Sample& sample)
{
    // Without a length the clock is not used, so the position stays at the stored count.
    if (sample.dataSize <= 0)
        return static_cast<uint32_t>(std::min<uint64_t>(sample.bytesAtStart, UINT32_MAX));
    const uint64_t size = static_cast<uint64_t>(sample.dataSize);
    const uint64_t played = BytesPlayed(sample);
    const std::optional<uint64_t> total = TotalBytes(sample);
    if (total && played >= *total)
        return static_cast<uint32_t>(size);
    uint64_t start = 0, end = 0;
    LoopRegion(sample, start, end);
    if (played < end)
        return static_cast<uint32_t>(played);
    const uint64_t length = end - start;
    // With 1000 bytes, region 200 to 600 and three plays, 700 bytes played give loops = 0 and
    // position 200 + 100 = 300. At 1400 the plays are used up, so the tail runs on from 1400 - 2 *
    // 400 = 600.
    const uint64_t loops = (played - end) / length;
    if (sample.loopCount == 0 || loops + 1 < static_cast<uint64_t>(sample.loopCount))
        return static_cast<uint32_t>(start + (played - end) % length);
    return static_cast<uint32_t>(played - (static_cast<uint64_t>(sample.loopCount) - 1) * length);
}

float SampleLevel(const Sample& sample)
{
    if (sample.rampMilliseconds <= 0.0f)
        return sample.rampTo;
    const float elapsed = static_cast<float>(static_cast<uint32_t>(Now() - sample.rampTick));
    // A ramp from 1 to 0 over 200 ms has t = 0.25 after 50 ms, so the level is 0.75; past the end
    // t stays at 1.
    const float t = std::min(elapsed / sample.rampMilliseconds, 1.0f);
    return sample.rampFrom + (sample.rampTo - sample.rampFrom) * t;
}

std::string Name(HDIGDRIVER handle)
{
    return handle ? "driver" + std::to_string(reinterpret_cast<uintptr_t>(handle)) : "null";
}

std::string Name(HSAMPLE handle)
{
    return handle ? "sample" + std::to_string(reinterpret_cast<uintptr_t>(handle)) : "null";
}

std::string Name(HSTREAM handle)
{
    return handle ? "stream" + std::to_string(reinterpret_cast<uintptr_t>(handle)) : "null";
}

std::string Flt(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return text;
}

std::string Int(int64_t value)
{
    return std::to_string(value);
}

std::string Quoted(const char* text)
{
    return text ? "\"" + std::string(text) + "\"" : "null";
}

void Log(const char* function, const std::vector<std::string>& args)
{
    std::string line = function;
    for (const std::string& arg : args)
        line += " " + arg;
    // A long run keeps the newest lines only: the oldest half goes when the log is full.
    std::vector<std::string>& log = TheMachine().log;
    // Dropping 2048 lines at once means the remaining ones are not shifted for every new line.
    if (log.size() >= kKeptLogLines)
        log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(kKeptLogLines / 2));
    log.push_back(std::move(line));
}

void Misuse(const std::string& line)
{
    // Misuse has its own list, so trimming the call log does not lose it.
    TheMachine().misuse.push_back(line);
}

} // namespace plat::sound
