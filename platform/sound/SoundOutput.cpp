/*
 * Plays decoded samples through OpenAL, with one source per sample index, all held in a single
 * Output. OpenOutput picks the audio device or a wave file, creates the context and starts a pacer
 * thread; PlayOutput then builds buffers for a sample, and the later calls adjust or stop its
 * source. The pacer changes gains while other threads call in, so the voices are touched only
 * under the output's lock. Until a context exists, calls for a sample do nothing. CloseOutput ends
 * the thread first and then frees sources, context and device.
 */
#include "platform/sound/SoundOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace plat::sound {

namespace {

// Ramps are followed in steps of this many milliseconds.
constexpr int kRampStepMilliseconds = 5;
// A finite loop count queues the loop block this many times at most.
constexpr S32 kMostQueuedLoops = 4096;

// Holds its own copy of the ramp numbers, so the pacer thread does not have to read a Sample,
// which the output's lock does not guard.
struct Voice
{
    ALuint source = 0;
    // Owned by the voice and deleted in DropBuffers; a block queued many times is listed once.
    std::vector<ALuint> buffers;
    bool ramping = false;
    float rampFrom = 1.0f, rampTo = 1.0f, rampMilliseconds = 0.0f;
    uint32_t rampTick = 0;
};

enum class Mode
{
    Off,
    Device,
    Wave,
};

// A non-null context is the sign that sound plays. Outside OpenOutput and CloseOutput, device and
// context are either both set or both null.
struct Output
{
    std::mutex lock;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool directChannels = false;
    bool loopPoints = false;
    std::map<int, Voice> voices;
    std::thread pacer;
    // Atomic because Pace tests it, and StopPacer clears it, without holding the lock.
    std::atomic<bool> pacing{false};
    // What the process's OpenAL Soft was first configured for (its configuration is read once).
    bool configured = false;
    Mode configuredMode = Mode::Off;
    std::string configuredWave;
};

Output& TheOutput()
{
    // Destroyed at program exit, where a std::thread that is still joinable terminates the
    // process, so CloseOutput has to run before that.
    static Output output;
    return output;
}

bool HasAudioDevice()
{
    std::error_code error;
    // With an error code passed in, a missing folder gives an empty loop instead of an exception.
    // ALSA names playback nodes like pcmC0D0p and capture nodes like pcmC0D0c, hence the test of
    // the last letter.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, 4, "pcmC") == 0 && name.back() == 'p')
            return true;
    }
    // Without a kernel device, a PulseAudio or PipeWire server can still take the sound, so its
    // address or socket counts as a device.
    if (const char* server = std::getenv("PULSE_SERVER"); server && *server)
        return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::filesystem::path folder(runtime);
        if (std::filesystem::exists(folder / "pulse" / "native", error) ||
            std::filesystem::exists(folder / "pipewire-0", error))
            return true;
    }
    return false;
}

// OpenAL Soft's configuration for the wave-file writer, in a folder of its own; the file is
// read when the library first opens a device.
bool ConfigureWave(const std::string& file, U32 rate)
{
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
        return false;
    // mkdtemp replaces the X letters in place, so the string must be writable and afterwards holds
    // the real folder name.
    std::string pattern = (base / "talveri-sound-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return false;
    const std::filesystem::path conf = std::filesystem::path(pattern) / "alsoft.conf";
    std::ofstream out(conf);
    // HRTF, limiter and dither would each alter the mix; with them off the written samples follow
    // from the frames, gains and panning alone.
    out << "[general]\n"
           "drivers = wave\n"
           "channels = stereo\n"
           "sample-type = float32\n"
           "frequency = "
        << rate
        << "\n"
           "stereo-mode = speakers\n"
           "stereo-encoding = panpot\n"
           "hrtf = false\n"
           "output-limiter = false\n"
           "dither = false\n"
           "[wave]\n"
           "file = "
        << file << "\n";
    // Closing flushes the stream, so a failed write may show only after it; the test has to
    // follow.
    out.close();
    if (!out)
        return false;
    // The last argument replaces values already in the environment, so a user's own settings do
    // not redirect the output.
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    return true;
}

// The mode the setting asks for, and the wave file for Mode::Wave.
Mode ChosenMode(std::string& wave, std::string& why)
{
    const char* setting = std::getenv("TALVERI_PLATFORM_SOUND");
    const std::string value = setting ? setting : "";
    if (value == "off") {
        why = "sound is off (TALVERI_PLATFORM_SOUND=off)";
        return Mode::Off;
    }
    if (value == "device")
        return Mode::Device;
    // "wave:/tmp/a.wav" gives the file "/tmp/a.wav"; a bare "wave:" names no file and falls
    // through to the message below.
    if (value.compare(0, 5, "wave:") == 0 && value.size() > 5) {
        wave = value.substr(5);
        return Mode::Wave;
    }
    if (!value.empty()) {
        why = "TALVERI_PLATFORM_SOUND=\"" + value + "\" is not off, device or wave:FILE; sound is off";
        return Mode::Off;
    }
    // Only an unset or empty setting is probed. An explicit "device" skips this, and a missing
    // device then shows when OpenOutput opens it.
    if (!HasAudioDevice()) {
        why = "no audio device; sound is off (TALVERI_PLATFORM_SOUND=device or wave:FILE chooses an output)";
        return Mode::Off;
    }
    return Mode::Device;
}

// Takes the tick from the caller, so Pace uses one moment both for the level and for the test
// whether the ramp is over.
float RampLevel(const Voice& voice, uint32_t now)
{
    if (voice.rampMilliseconds <= 0.0f)
        return voice.rampTo;
    const float elapsed = static_cast<float>(static_cast<uint32_t>(now - voice.rampTick));
    const float t = std::min(elapsed / voice.rampMilliseconds, 1.0f);
    return voice.rampFrom + (voice.rampTo - voice.rampFrom) * t;
}

void Pace()
{
    Output& output = TheOutput();
    while (output.pacing) {
        {
            // The inner block releases the lock before the sleep; otherwise other calls would wait
            // out each step.
            std::lock_guard<std::mutex> guard(output.lock);
            const uint32_t now = timeGetTime();
            for (auto& entry : output.voices) {
                Voice& voice = entry.second;
                if (!voice.ramping)
                    continue;
                const float level = RampLevel(voice, now);
                alSourcef(voice.source, AL_GAIN, level);
                // Tested after the gain is set, so the last step still writes the target level. A
                // 12 ms ramp polled at 5, 10 and 15 ms ends on the third poll.
                if (static_cast<float>(static_cast<uint32_t>(now - voice.rampTick)) >= voice.rampMilliseconds)
                    voice.ramping = false;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kRampStepMilliseconds));
    }
}

// The voice of the handle index, made when missing; null while nothing plays.
Voice* VoiceOf(Output& output, int index, bool make)
{
    // The caller holds the lock. The returned pointer stays valid while other voices come and go,
    // as std::map does not move its elements.
    if (!output.context)
        return nullptr;
    auto found = output.voices.find(index);
    if (found != output.voices.end())
        return &found->second;
    if (!make)
        return nullptr;
    Voice voice;
    // Clears an older error, so that the check below speaks of alGenSources alone.
    alGetError();
    alGenSources(1, &voice.source);
    if (alGetError() != AL_NO_ERROR) {
        std::fprintf(stderr, "Sound: OpenAL has no source left; sample%d plays nothing\n", index);
        return nullptr;
    }
    return &output.voices.emplace(index, voice).first->second;
}

void DropBuffers(Voice& voice)
{
    // The order matters: OpenAL refuses to change the buffer of a playing source and to delete a
    // buffer still attached to one. Setting buffer 0 also empties the queue.
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    if (!voice.buffers.empty())
        alDeleteBuffers(static_cast<ALsizei>(voice.buffers.size()), voice.buffers.data());
    voice.buffers.clear();
}

// Frames of the sample's data for a byte offset of it.
uint64_t FrameAt(const Sample& sample, uint64_t bytes)
{
    // Callers check that pcm is set before they come here.
    const Pcm& pcm = *sample.pcm;
    if (sample.dataSize <= 0)
        return 0;
    const uint64_t size = static_cast<uint64_t>(sample.dataSize);
    // Scales by proportion rather than by frame width, so it also serves data whose bytes are not
    // 16-bit frames. Byte 88200 of 176400 in a sample of 44100 frames is frame 22050; clamping
    // keeps the result within the frames.
    return std::min(bytes, size) * pcm.frames / size;
}

// The frames as the voice plays them: one channel for a 3D sample (the channels mixed), two
// for the others (a mono sample on both).
std::vector<int16_t> VoiceFrames(const Pcm& pcm, bool mono)
{
    // OpenAL places only mono buffers in space, which is why a 3D sample has to be mixed down.
    const size_t frames = static_cast<size_t>(pcm.frames);
    const size_t channels = pcm.channels;
    std::vector<int16_t> out(frames * (mono ? 1 : 2));
    for (size_t f = 0; f < frames; ++f) {
        const int16_t* in = pcm.samples.data() + f * channels;
        if (mono) {
            // Summed in 32 bits: two channels at 30000 make 60000, too much for 16 bits, and the
            // division brings it back to 30000.
            int32_t sum = 0;
            for (size_t c = 0; c < channels; ++c)
                sum += in[c];
            out[f] = static_cast<int16_t>(sum / static_cast<int32_t>(channels));
        } else {
            out[2 * f] = in[0];
            // Channels past the second are not heard in the stereo form.
            out[2 * f + 1] = channels > 1 ? in[1] : in[0];
        }
    }
    return out;
}

ALuint MakeBuffer(Voice& voice, const std::vector<int16_t>& frames, bool mono, uint32_t rate, uint64_t from,
                  uint64_t to)
{
    // from and to are frames, and to is exclusive. A stereo frame is two values, so frame 100
    // starts at element 200.
    const size_t width = mono ? 1 : 2;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // OpenAL copies the data here, so the caller's vector may go away while the source plays.
    alBufferData(buffer, mono ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, frames.data() + from * width,
                 static_cast<ALsizei>((to - from) * width * sizeof(int16_t)), static_cast<ALsizei>(rate));
    voice.buffers.push_back(buffer);
    return buffer;
}

// The library's coordinates are left-handed, OpenAL's right-handed: z is mirrored.
void SetSource3(ALuint source, ALenum what, const Vec3& v)
{
    alSource3f(source, what, v.x, v.y, -v.z);
}

void ApplyPlace(const Voice& voice, const Sample& sample)
{
    const ALuint s = voice.source;
    if (!sample.placed) {
        // Relative to the listener at distance zero, the source keeps its level wherever the
        // listener moves. The zero direction switches the cone off.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSource3f(s, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
        alSource3f(s, AL_DIRECTION, 0.0f, 0.0f, 0.0f);
        return;
    }
    // A voice is reused between plays, so the relative flag from an unplaced play has to be
    // undone.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
    SetSource3(s, AL_POSITION, sample.position);
    SetSource3(s, AL_VELOCITY, sample.velocity);
    SetSource3(s, AL_DIRECTION, sample.face);
    // OpenAL rejects values out of range and keeps the old ones, hence the clamping.
    alSourcef(s, AL_CONE_INNER_ANGLE, std::clamp(sample.coneInner, 0.0f, 360.0f));
    alSourcef(s, AL_CONE_OUTER_ANGLE, std::clamp(sample.coneOuter, 0.0f, 360.0f));
    alSourcef(s, AL_CONE_OUTER_GAIN, std::clamp(sample.coneOuterVolume, 0.0f, 1.0f));
    // Full level up to the least distance, then falling as least / distance, no further
    // fall past the greatest.
    const float least = sample.minDistance > 0.0f ? sample.minDistance : 1.0f;
    // With least 10 and most 40 the gain is 0.5 at distance 20 and stays at 0.25 from 40 on. A
    // greatest distance not above the least one means no limit.
    const float most = sample.maxDistance > least ? sample.maxDistance : 3.4e38f;
    alSourcef(s, AL_REFERENCE_DISTANCE, least);
    alSourcef(s, AL_MAX_DISTANCE, most);
    alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
}

void ApplyLevel(Voice& voice, const Sample& sample)
{
    voice.rampFrom = sample.rampFrom;
    voice.rampTo = sample.rampTo;
    voice.rampMilliseconds = sample.rampMilliseconds;
    voice.rampTick = sample.rampTick;
    voice.ramping = sample.rampMilliseconds > 0.0f;
    // Sets the gain at once instead of at the next pacer step. As the tick is the sample's own, a
    // ramp begun earlier continues from where it should be by now.
    alSourcef(voice.source, AL_GAIN, RampLevel(voice, timeGetTime()));
}

void StopPacer(Output& output)
{
    // Call this without the lock: Pace takes it on every round, so joining while holding it could
    // wait forever.
    if (output.pacer.joinable()) {
        output.pacing = false;
        output.pacer.join();
    }
}

} // namespace

void OpenOutput(U32 rate)
{
    Output& output = TheOutput();
    std::lock_guard<std::mutex> guard(output.lock);
    // An open output stays as it is, and the new rate is ignored.
    if (output.device)
        return;
    std::string wave, why;
    const Mode mode = ChosenMode(wave, why);
    if (mode == Mode::Off) {
        std::fprintf(stderr, "Sound: %s\n", why.c_str());
        return;
    }
    // A rate outside 8000 to 192000 is replaced, so 0 gives 44100.
    const U32 frequency = rate >= 8000 && rate <= 192000 ? rate : 44100;
    // After a close, the output can be opened again only with the same mode and file.
    if (output.configured && (mode != output.configuredMode || wave != output.configuredWave)) {
        std::fprintf(stderr,
                     "Sound: this process's OpenAL Soft was set up for %s; it cannot change to %s: sound is off\n",
                     output.configuredMode == Mode::Wave ? ("the wave file " + output.configuredWave).c_str()
                                                         : "the audio device",
                     mode == Mode::Wave ? ("the wave file " + wave).c_str() : "the audio device");
        return;
    }
    if (!output.configured) {
        if (mode == Mode::Wave && !ConfigureWave(wave, frequency)) {
            std::fprintf(stderr, "Sound: the wave output's settings cannot be written; sound is off\n");
            return;
        }
        // Recorded before the device is opened, so even a failed opening binds the process to this
        // choice.
        output.configured = true;
        output.configuredMode = mode;
        output.configuredWave = wave;
    }
    // The default device; in wave mode the configuration makes that the file writer.
    output.device = alcOpenDevice(nullptr);
    if (!output.device) {
        std::fprintf(stderr, "Sound: %s cannot be opened; sound is off\n",
                     mode == Mode::Wave ? ("the wave file " + wave).c_str() : "the audio device");
        return;
    }
    const ALCint attributes[] = {ALC_FREQUENCY, static_cast<ALCint>(frequency), 0};
    output.context = alcCreateContext(output.device, attributes);
    if (!output.context || !alcMakeContextCurrent(output.context)) {
        std::fprintf(stderr, "Sound: no OpenAL context on the output; sound is off\n");
        if (output.context)
            alcDestroyContext(output.context);
        // Both pointers go back to null, so the output counts as closed and a later call can try
        // again.
        output.context = nullptr;
        alcCloseDevice(output.device);
        output.device = nullptr;
        return;
    }
    // Extensions and the distance model belong to the current context, so they come after it is
    // made current.
    output.directChannels = alIsExtensionPresent("AL_SOFT_direct_channels");
    output.loopPoints = alIsExtensionPresent("AL_SOFT_loop_points");
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Velocities are kept but give no pitch shift: the game's units are not metres.
    alDopplerFactor(0.0f);
    std::fprintf(stderr, "Sound: playing through %s\n",
                 mode == Mode::Wave ? ("the wave file " + wave).c_str()
                                    : alcGetString(output.device, ALC_DEVICE_SPECIFIER));
    // Set before the thread starts, or Pace could find it false and return at once. The thread's
    // first round waits until this function releases the lock.
    output.pacing = true;
    output.pacer = std::thread(Pace);
}

void CloseOutput()
{
    Output& output = TheOutput();
    // Stopped before the lock is taken, as StopPacer requires.
    StopPacer(output);
    std::lock_guard<std::mutex> guard(output.lock);
    if (!output.device)
        return;
    // Sources and buffers need the current context, so they go first; the context is then released
    // and destroyed, and the device is closed last.
    for (auto& entry : output.voices) {
        DropBuffers(entry.second);
        alDeleteSources(1, &entry.second.source);
    }
    output.voices.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(output.context);
    output.context = nullptr;
    alcCloseDevice(output.device);
    output.device = nullptr;
}

// Takes the lock itself, and std::mutex is not recursive, so code that already holds it has to
// look at the context directly.
bool OutputPlays()
{
    Output& output = TheOutput();
    std::lock_guard<std::mutex> guard(output.lock);
    return output.context != nullptr;
}

void PlayOutput(int index, const Sample& sample)
{
    Output& output = TheOutput();
    std::lock_guard<std::mutex> guard(output.lock);
    // A sample described while no output was open has no frames and stays silent here.
    if (!sample.pcm || sample.pcm->frames == 0)
        return;
    Voice* voice = VoiceOf(output, index, true);
    if (!voice)
        return;
    // Each play rebuilds the buffers, since loop points, 3D state or data may have changed since
    // the last one.
    DropBuffers(*voice);
    const Pcm& pcm = *sample.pcm;
    const bool mono = sample.placed;
    const std::vector<int16_t> frames = VoiceFrames(pcm, mono);
    const uint64_t total = pcm.frames;
    uint64_t start = FrameAt(sample, static_cast<uint64_t>(std::max<S32>(sample.loopStart, 0)));
    uint64_t end = sample.loopEnd < 0 ? total : FrameAt(sample, static_cast<uint64_t>(sample.loopEnd));
    // Follows the same fallback as LoopRegion, but in frames: distinct byte offsets can land on
    // one frame, and the whole data is then looped.
    if (start >= end) {
        start = 0;
        end = total;
    }
    const ALuint s = voice->source;
    // An earlier endless play may have left looping on; with it a queued sample would repeat its
    // whole queue.
    alSourcei(s, AL_LOOPING, AL_FALSE);
    // Direct channels send stereo straight to the matching speakers; a mono 3D sample has to be
    // panned and so must not use them.
    if (output.directChannels)
        alSourcei(s, AL_DIRECT_CHANNELS_SOFT, mono ? AL_FALSE : AL_TRUE);
    if (sample.loopCount == 1) {
        alSourcei(s, AL_BUFFER, static_cast<ALint>(MakeBuffer(*voice, frames, mono, pcm.rate, 0, total)));
    } else if (sample.loopCount == 0) {
        // Endless: from the beginning to the loop's end, then the loop block again and again.
        const ALuint whole = MakeBuffer(*voice, frames, mono, pcm.rate, 0, total);
        if (start != 0 || end != total) {
            if (output.loopPoints) {
                const ALint points[2] = {static_cast<ALint>(start), static_cast<ALint>(end)};
                // Loop points are set before the buffer is attached, because OpenAL Soft refuses
                // to change them on a buffer in use.
                alBufferiv(whole, AL_LOOP_POINTS_SOFT, points);
            } else {
                std::fprintf(stderr, "Sound: this OpenAL has no loop points; sample%d loops whole\n", index);
            }
        }
        alSourcei(s, AL_BUFFER, static_cast<ALint>(whole));
        alSourcei(s, AL_LOOPING, AL_TRUE);
    } else {
        // The data to the loop's end, the loop block once more for every further play, the rest.
        std::vector<ALuint> queue{MakeBuffer(*voice, frames, mono, pcm.rate, 0, end)};
        const ALuint block = MakeBuffer(*voice, frames, mono, pcm.rate, start, end);
        // With 1000 frames, region 200 to 600 and three plays, the queue is 0-600, 200-600 twice
        // and 600-1000: 1800 frames, in step with TotalBytes.
        const S32 again = std::min(sample.loopCount - 1, kMostQueuedLoops);
        queue.insert(queue.end(), static_cast<size_t>(again), block);
        // A loop that reaches the end of the data has no rest, so no empty buffer is made.
        if (end < total)
            queue.push_back(MakeBuffer(*voice, frames, mono, pcm.rate, end, total));
        alSourceQueueBuffers(s, static_cast<ALsizei>(queue.size()), queue.data());
    }
    // Place and level are set before the start, so that the first frames heard already have them.
    ApplyPlace(*voice, sample);
    ApplyLevel(*voice, sample);
    alSourcePlay(s);
}

void StopOutput(int index)
{
    Output& output = TheOutput();
    std::lock_guard<std::mutex> guard(output.lock);
    // Only the source stops; the voice and its buffers stay until the next play, a release or the
    // close.
    if (Voice* voice = VoiceOf(output, index, false))
        alSourceStop(voice->source);
}

void PauseOutput(int index, bool paused)
{
    Output& output = TheOutput();
    std::lock_guard<std::mutex> guard(output.lock);
    Voice* voice = VoiceOf(output, index, false);
    if (!voice)
        return;
    // Acts only on the matching state: alSourcePlay would restart a stopped or playing source from
    // its beginning, not just resume it.
    ALint state = AL_STOPPED;
    alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING)
        alSourcePause(voice->source);
    else if (!paused && state == AL_PAUSED)
        alSourcePlay(voice->source);
}

void ReleaseOutput(int index)
{
    Output& output = TheOutput();
    std::lock_guard<std::mutex> guard(output.lock);
    auto found = output.voices.find(index);
    // Needs no context check, as CloseOutput empties the map and the index is then not found.
    if (found == output.voices.end())
        return;
    DropBuffers(found->second);
    alDeleteSources(1, &found->second.source);
    output.voices.erase(found);
}

void SeekOutput(int index, const Sample& sample)
{
    Output& output = TheOutput();
    std::lock_guard<std::mutex> guard(output.lock);
    Voice* voice = VoiceOf(output, index, false);
    if (!voice || !sample.pcm || !sample.playing)
        return;
    // The target is read from bytesAtStart, so the caller stores the new position there first.
    // OpenAL counts the offset from the start of the queue, whose first buffer begins at frame 0.
    alSourcei(voice->source, AL_SAMPLE_OFFSET, static_cast<ALint>(FrameAt(sample, sample.bytesAtStart)));
}

void LevelOutput(int index, const Sample& sample)
{
    Output& output = TheOutput();
    std::lock_guard<std::mutex> guard(output.lock);
    // Without a voice nothing is lost, as PlayOutput applies the sample's level itself.
    if (Voice* voice = VoiceOf(output, index, false))
        ApplyLevel(*voice, sample);
}

void PlaceOutput(int index, const Sample& sample)
{
    Output& output = TheOutput();
    std::lock_guard<std::mutex> guard(output.lock);
    if (Voice* voice = VoiceOf(output, index, false))
        ApplyPlace(*voice, sample);
}

void PlaceListener(const Driver& driver)
{
    Output& output = TheOutput();
    std::lock_guard<std::mutex> guard(output.lock);
    if (!output.context)
        return;
    // z is mirrored as in SetSource3; listener and sources must agree, or front and back would be
    // swapped.
    alListener3f(AL_POSITION, driver.position.x, driver.position.y, -driver.position.z);
    alListener3f(AL_VELOCITY, driver.velocity.x, driver.velocity.y, -driver.velocity.z);
    // OpenAL expects the facing vector first and the up vector after it in one array.
    const ALfloat orientation[6] = {driver.face.x, driver.face.y, -driver.face.z,
                                    driver.up.x,   driver.up.y,   -driver.up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

} // namespace plat::sound
