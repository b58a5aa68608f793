// The sound library's functions over the stand-in's state.

#include <soundlib.h>

#include "platform/sound/SoundMachine.h"
#include "platform/sound/SoundOutput.h"

#include <algorithm>
#include <cstring>

using namespace plat::sound;

namespace {

// AIL_find_filter compares against this name exactly, including case. The handle is nonzero
// because 0 stands for no filter in the functions below.
constexpr const char* kRampFilter = "Volume Ramp Filter";
constexpr HPROVIDER kRampFilterHandle = 1;
constexpr U32 kFilterStage = 1;

// Callers may pass null for a result they do not want. T is deduced from both arguments, so the
// value must have exactly the pointer's type.
template <class T> void Put(T* out, T value)
{
    if (out)
        *out = value;
}

void PutVector(const Vec3& v, F32* x, F32* y, F32* z)
{
    Put(x, v.x);
    Put(y, v.y);
    Put(z, v.z);
}

std::string Vec(F32 x, F32 y, F32 z)
{
    return Flt(x) + " " + Flt(y) + " " + Flt(z);
}

void ReleaseSampleSlot(Sample& sample)
{
    // The output is let go first, while the slot still describes the sound; then the slot returns
    // to its default values, which also clears its stream id.
    ReleaseOutput(IndexOf(sample));
    sample = Sample{};
}

// A 3D value of a sample changed: it plays in 3D from its next start, and moves now.
void Placed(Sample& sample)
{
    sample.placed = true;
    PlaceOutput(IndexOf(sample), sample);
}

Sample& StreamSample(const Stream& stream)
{
    // Sample numbers start at 1 and the array at 0, so number 1 is samples[0]. Number 0 means no
    // sample and must not get here.
    return TheMachine().samples[static_cast<size_t>(stream.sample - 1)];
}

} // namespace

void AIL_set_redist_directory(const char* dir)
{
    Log("AIL_set_redist_directory", {Quoted(dir)});
    TheMachine().redist = dir ? dir : "";
}

S32 AIL_startup(void)
{
    Log("AIL_startup", {});
    TheMachine().started = true;
    return 1;
}

void AIL_shutdown(void)
{
    Log("AIL_shutdown", {});
    // With the flag down, opening a driver returns null until AIL_startup is called again.
    TheMachine().started = false;
    CloseOutput();
}

HDIGDRIVER AIL_open_digital_driver(U32 frequency, S32 bits, S32 channels, U32 flags)
{
    Log("AIL_open_digital_driver", {Int(frequency), Int(bits), Int(channels), Int(flags)});
    Machine& machine = TheMachine();
    // Needs AIL_startup first. driverFails forces the same null result that a caller sees without
    // startup.
    if (!machine.started || machine.driverFails)
        return nullptr;
    machine.rate = frequency;
    machine.bits = bits;
    machine.channels = channels;
    // The handle is simply this number cast to a pointer: driver 3 has the handle value 3. It must
    // never be dereferenced, and the functions that take it look it up by number.
    const int id = machine.nextDriver++;
    machine.drivers[id] = Driver{};
    // The output is shared by all drivers and opened for the first one, so the frequency of a
    // second driver changes machine.rate but does not reopen the output.
    if (machine.drivers.size() == 1)
        OpenOutput(frequency);
    // Gives the output this driver's starting listener values, so it has a listener before any of
    // the setters run.
    PlaceListener(machine.drivers[id]);
    return reinterpret_cast<HDIGDRIVER>(static_cast<uintptr_t>(id));
}

void AIL_close_digital_driver(HDIGDRIVER dig)
{
    Log("AIL_close_digital_driver", {Name(dig)});
    if (FindDriver(dig, "AIL_close_digital_driver")) {
        Machine& machine = TheMachine();
        machine.drivers.erase(static_cast<int>(reinterpret_cast<uintptr_t>(dig)));
        // The shared output closes with the last driver, the counterpart of opening it with the
        // first.
        if (machine.drivers.empty())
            CloseOutput();
    }
}

void AIL_set_listener_3D_position(HDIGDRIVER dig, F32 x, F32 y, F32 z)
{
    Log("AIL_set_listener_3D_position", {Name(dig), Vec(x, y, z)});
    if (Driver* driver = FindDriver(dig, "AIL_set_listener_3D_position")) {
        // The driver keeps the value and the output gets the whole driver, so a change of position
        // is passed on together with the current velocity and orientation.
        driver->position = {x, y, z};
        PlaceListener(*driver);
    }
}

void AIL_set_listener_3D_velocity_vector(HDIGDRIVER dig, F32 dx, F32 dy, F32 dz)
{
    Log("AIL_set_listener_3D_velocity_vector", {Name(dig), Vec(dx, dy, dz)});
    if (Driver* driver = FindDriver(dig, "AIL_set_listener_3D_velocity_vector")) {
        driver->velocity = {dx, dy, dz};
        PlaceListener(*driver);
    }
}

void AIL_set_listener_3D_orientation(HDIGDRIVER dig, F32 face_x, F32 face_y, F32 face_z, F32 up_x, F32 up_y, F32 up_z)
{
    Log("AIL_set_listener_3D_orientation", {Name(dig), Vec(face_x, face_y, face_z), Vec(up_x, up_y, up_z)});
    if (Driver* driver = FindDriver(dig, "AIL_set_listener_3D_orientation")) {
        driver->face = {face_x, face_y, face_z};
        driver->up = {up_x, up_y, up_z};
        PlaceListener(*driver);
    }
}

void AIL_listener_3D_orientation(HDIGDRIVER dig, F32* face_x, F32* face_y, F32* face_z, F32* up_x, F32* up_y, F32* up_z)
{
    Log("AIL_listener_3D_orientation", {Name(dig)});
    const Driver* driver = FindDriver(dig, "AIL_listener_3D_orientation");
    // Each part is given an explicit {}, so an unknown handle is answered with empty vectors and
    // not with default values that Driver itself may declare.
    const Driver none{{}, {}, {}, {}};
    PutVector(driver ? driver->face : none.face, face_x, face_y, face_z);
    PutVector(driver ? driver->up : none.up, up_x, up_y, up_z);
}

void AIL_listener_3D_velocity(HDIGDRIVER dig, F32* dx, F32* dy, F32* dz)
{
    Log("AIL_listener_3D_velocity", {Name(dig)});
    const Driver* driver = FindDriver(dig, "AIL_listener_3D_velocity");
    PutVector(driver ? driver->velocity : Vec3{}, dx, dy, dz);
}

void* AIL_file_read(const char* filename, void* dest)
{
    Log("AIL_file_read", {Quoted(filename), dest ? "dest" : "0"});
    Machine& machine = TheMachine();
    const std::string key = PathKey(filename);
    // Names listed in readFails act as unreadable even if the file exists. They are compared as
    // PathKey forms, so entries in the list have to be in that form too.
    if (std::find(machine.readFails.begin(), machine.readFails.end(), key) != machine.readFails.end())
        return nullptr;
    std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(filename);
    if (!bytes)
        return nullptr;
    // The caller's buffer must hold the entire file, since no size is passed in. It stays the
    // caller's and is not entered in images, so AIL_mem_free_lock reports it as misuse.
    if (dest) {
        if (!bytes->empty())
            std::memcpy(dest, bytes->data(), bytes->size());
        return dest;
    }
    // An empty file still gets a block of one byte, so success differs from the null of a failure,
    // while the recorded size stays 0.
    uint8_t* block = new uint8_t[std::max<size_t>(bytes->size(), 1)];
    if (!bytes->empty())
        std::memcpy(block, bytes->data(), bytes->size());
    // This entry is what lets AIL_mem_free_lock recognise the block and release it.
    machine.images[block] = bytes->size();
    return block;
}

S32 AIL_file_size(const char* filename)
{
    Log("AIL_file_size", {Quoted(filename)});
    Machine& machine = TheMachine();
    const std::string key = PathKey(filename);
    if (std::find(machine.readFails.begin(), machine.readFails.end(), key) != machine.readFails.end())
        return -1;
    // The file is read in full just to learn its size. An empty file gives 0, and a file that
    // cannot be read gives -1.
    std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(filename);
    return bytes ? static_cast<S32>(bytes->size()) : -1;
}

void AIL_mem_free_lock(void* ptr)
{
    Log("AIL_mem_free_lock", {ptr ? "image" : "null"});
    Machine& machine = TheMachine();
    auto found = machine.images.find(ptr);
    if (found == machine.images.end()) {
        // Freeing null is silently accepted; any other pointer that is not in images is reported
        // and left alone, which also covers a second free of the same block.
        if (ptr)
            Misuse("AIL_mem_free_lock: not a block of the library");
        return;
    }
    machine.images.erase(found);
    delete[] static_cast<uint8_t*>(ptr);
}

HSAMPLE AIL_allocate_sample_handle(HDIGDRIVER dig)
{
    if (!FindDriver(dig, "AIL_allocate_sample_handle")) {
        Log("AIL_allocate_sample_handle", {Name(dig), "-> null"});
        return nullptr;
    }
    HSAMPLE handle = SampleHandle(AllocateSample());
    // Logged after the allocation so that the line can carry the resulting handle.
    Log("AIL_allocate_sample_handle", {Name(dig), "-> " + Name(handle)});
    return handle;
}

void AIL_release_sample_handle(HSAMPLE s)
{
    Log("AIL_release_sample_handle", {Name(s)});
    Sample* sample = FindSample(s, "AIL_release_sample_handle");
    if (!sample)
        return;
    // A stream's sample goes away with AIL_close_stream. Releasing it here would leave the stream
    // pointing at a slot that another sound could take.
    if (sample->stream) {
        Misuse("AIL_release_sample_handle: " + Name(s) + " belongs to a stream");
        return;
    }
    ReleaseSampleSlot(*sample);
}

S32 AIL_set_named_sample_file(HSAMPLE s, const char* name, const void* file_image, U32 file_size, S32 block)
{
    Log("AIL_set_named_sample_file",
        {Name(s), Quoted(name), file_image ? "image" : "null", Int(file_size), Int(block)});
    Sample* sample = FindSample(s, "AIL_set_named_sample_file");
    // These refusals come before anything is touched, so the sample keeps its earlier sound and
    // goes on playing.
    if (!sample || !file_image || TheMachine().namedFileFails)
        return 0;
    StopPlaying(*sample, false);
    StopOutput(IndexOf(*sample));
    // From here the old sound is gone. If the new data cannot be described, prepared stays false
    // and AIL_start_sample refuses the sample.
    sample->prepared = false;
    if (!DescribeData(*sample, name, static_cast<const uint8_t*>(file_image), file_size))
        return 0;
    sample->prepared = true;
    sample->bytesAtStart = 0;
    return 1;
}

void AIL_set_sample_loop_block(HSAMPLE s, S32 loop_start_offset, S32 loop_end_offset)
{
    Log("AIL_set_sample_loop_block", {Name(s), Int(loop_start_offset), Int(loop_end_offset)});
    if (Sample* sample = FindSample(s, "AIL_set_sample_loop_block")) {
        sample->loopStart = loop_start_offset;
        sample->loopEnd = loop_end_offset;
    }
}

void AIL_set_sample_loop_count(HSAMPLE s, S32 loop_count)
{
    Log("AIL_set_sample_loop_count", {Name(s), Int(loop_count)});
    // A negative count is stored as 0.
    if (Sample* sample = FindSample(s, "AIL_set_sample_loop_count"))
        sample->loopCount = std::max<S32>(loop_count, 0);
}

void AIL_start_sample(HSAMPLE s)
{
    Log("AIL_start_sample", {Name(s)});
    Sample* sample = FindSample(s, "AIL_start_sample");
    if (!sample)
        return;
    if (!sample->prepared) {
        Misuse("AIL_start_sample: " + Name(s) + " has no sound data");
        return;
    }
    // The sample's own state is started first, because the output call then receives that sample.
    StartPlaying(*sample);
    PlayOutput(IndexOf(*sample), *sample);
}

void AIL_end_sample(HSAMPLE s)
{
    Log("AIL_end_sample", {Name(s)});
    if (Sample* sample = FindSample(s, "AIL_end_sample")) {
        StopPlaying(*sample, true);
        // Without this, a later AIL_pause_stream with onoff 0 would find the flag set and resume a
        // stream's sample that was ended while paused.
        sample->paused = false;
        StopOutput(IndexOf(*sample));
    }
}

U32 AIL_sample_status(HSAMPLE s)
{
    Sample* sample = FindSample(s, "AIL_sample_status");
    const U32 status = sample ? SampleStatus(*sample, true) : 0;
    Log("AIL_sample_status", {Name(s), "-> " + Int(status)});
    return status;
}

U32 AIL_sample_position(HSAMPLE s)
{
    Sample* sample = FindSample(s, "AIL_sample_position");
    // The status itself is dropped; the call is made for its effect on the sample before the
    // position is worked out.
    if (sample)
        SampleStatus(*sample, false);
    const U32 position = sample ? SamplePosition(*sample) : 0;
    Log("AIL_sample_position", {Name(s), "-> " + Int(position)});
    return position;
}

void AIL_set_sample_position(HSAMPLE s, U32 pos)
{
    Log("AIL_set_sample_position", {Name(s), Int(pos)});
    Sample* sample = FindSample(s, "AIL_set_sample_position");
    if (!sample)
        return;
    // A position past the end is cut to it: with 1000 bytes of data, 1500 becomes 1000. The
    // comparison is 64-bit so that large unsigned positions do not turn negative. A negative
    // dataSize turns the limit off.
    if (sample->dataSize >= 0)
        pos = static_cast<U32>(std::min<int64_t>(pos, sample->dataSize));
    // The byte offset and the tick belong together: progress is counted from this offset starting
    // now. Setting one without the other would make the reported position jump.
    sample->bytesAtStart = pos;
    sample->startTick = Now();
    SeekOutput(IndexOf(*sample), *sample);
}

HSTREAM AIL_open_stream(HDIGDRIVER dig, const char* filename, S32 stream_mem)
{
    Machine& machine = TheMachine();
    HSTREAM handle = nullptr;
    if (FindDriver(dig, "AIL_open_stream") && !machine.streamFails) {
        std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(filename);
        // The file is described in a scratch sample first, so an unreadable or unsupported file
        // does not use up a slot or a stream number.
        Sample description;
        if (bytes && DescribeData(description, filename, bytes->data(), bytes->size())) {
            const int index = AllocateSample();
            if (index) {
                const int id = machine.nextStream++;
                Sample& sample = machine.samples[static_cast<size_t>(index - 1)];
                // Just the fields that describe the sound are copied; the rest of the slot stays
                // as AllocateSample left it.
                sample.name = description.name;
                sample.dataSize = description.dataSize;
                sample.byteRate = description.byteRate;
                sample.pcm = description.pcm;
                sample.prepared = true;
                // The link runs both ways: the sample holds the stream's number, which blocks its
                // separate release, and the stream holds the sample's 1-based index.
                sample.stream = id;
                machine.streams[id] = Stream{false, filename, index};
                handle = reinterpret_cast<HSTREAM>(static_cast<uintptr_t>(id));
            }
        }
    }
    Log("AIL_open_stream", {Name(dig), Quoted(filename), Int(stream_mem), "-> " + Name(handle)});
    return handle;
}

void AIL_close_stream(HSTREAM stream)
{
    Log("AIL_close_stream", {Name(stream)});
    Stream* open = FindStream(stream, "AIL_close_stream");
    if (!open)
        return;
    Machine& machine = TheMachine();
    Sample& sample = machine.samples[static_cast<size_t>(open->sample - 1)];
    // Closing while playing is reported but still carried out.
    if (SampleStatus(sample, false) == SMP_PLAYING)
        Misuse("AIL_close_stream: " + Name(stream) + " closed while playing, without a pause");
    // The sample slot is given back before the stream's record, which holds its index, is erased.
    ReleaseSampleSlot(sample);
    machine.streams.erase(static_cast<int>(reinterpret_cast<uintptr_t>(stream)));
}

void AIL_pause_stream(HSTREAM stream, S32 onoff)
{
    Log("AIL_pause_stream", {Name(stream), Int(onoff)});
    Stream* open = FindStream(stream, "AIL_pause_stream");
    if (!open)
        return;
    Sample& sample = TheMachine().samples[static_cast<size_t>(open->sample - 1)];
    if (onoff) {
        // The sample is marked paused only if it was really playing, whereas the stream's flag is
        // set in either case. Pausing a stream that was never started therefore does not make a
        // later resume start it.
        if (SampleStatus(sample, false) == SMP_PLAYING) {
            StopPlaying(sample, false);
            sample.paused = true;
            PauseOutput(open->sample, true);
        }
        open->paused = true;
    } else {
        if (sample.paused) {
            sample.paused = false;
            sample.playing = true;
            // The clock restarts at the resume, so the time spent paused is not counted as
            // playback.
            sample.startTick = Now();
            PauseOutput(open->sample, false);
        }
        open->paused = false;
    }
}

void AIL_start_stream(HSTREAM stream)
{
    Log("AIL_start_stream", {Name(stream)});
    if (Stream* open = FindStream(stream, "AIL_start_stream")) {
        Sample& sample = StreamSample(*open);
        StartPlaying(sample);
        // A start overrides an earlier pause request on the stream.
        open->paused = false;
        PlayOutput(open->sample, sample);
    }
}

S32 AIL_stream_status(HSTREAM stream)
{
    Stream* open = FindStream(stream, "AIL_stream_status");
    // An unknown stream gives -1, unlike AIL_sample_status, which gives 0 for an unknown sample.
    const S32 status =
        open ? static_cast<S32>(SampleStatus(TheMachine().samples[static_cast<size_t>(open->sample - 1)], true)) : -1;
    Log("AIL_stream_status", {Name(stream), "-> " + Int(status)});
    return status;
}

HSAMPLE AIL_stream_sample_handle(HSTREAM stream)
{
    Stream* open = FindStream(stream, "AIL_stream_sample_handle");
    // The handle refers to the stream's own sample, so the sample functions for filters, 3D values
    // and position work on streams too. It becomes stale once the stream is closed.
    HSAMPLE handle = open ? SampleHandle(open->sample) : nullptr;
    Log("AIL_stream_sample_handle", {Name(stream), "-> " + Name(handle)});
    return handle;
}

void AIL_set_stream_loop_block(HSTREAM stream, S32 loop_start_offset, S32 loop_end_offset)
{
    Log("AIL_set_stream_loop_block", {Name(stream), Int(loop_start_offset), Int(loop_end_offset)});
    if (Stream* open = FindStream(stream, "AIL_set_stream_loop_block")) {
        // The loop is kept in the underlying sample, in the same fields that
        // AIL_set_sample_loop_block writes, so the latest of the two calls counts.
        Sample& sample = TheMachine().samples[static_cast<size_t>(open->sample - 1)];
        sample.loopStart = loop_start_offset;
        sample.loopEnd = loop_end_offset;
    }
}

void AIL_set_stream_loop_count(HSTREAM stream, S32 count)
{
    Log("AIL_set_stream_loop_count", {Name(stream), Int(count)});
    if (Stream* open = FindStream(stream, "AIL_set_stream_loop_count"))
        TheMachine().samples[static_cast<size_t>(open->sample - 1)].loopCount = std::max<S32>(count, 0);
}

S32 AIL_find_filter(const char* name, HPROVIDER* filter)
{
    const bool found = TheMachine().filterInstalled && name && std::strcmp(name, kRampFilter) == 0;
    // The output is written in both cases, so a caller that ignores the return value still gets 0
    // when the filter is absent.
    Put(filter, found ? kRampFilterHandle : HPROVIDER(0));
    Log("AIL_find_filter", {Quoted(name), found ? "-> 1" : "-> 0"});
    return found ? 1 : 0;
}

HPROVIDER AIL_set_sample_processor(HSAMPLE s, U32 stage, HPROVIDER provider)
{
    Log("AIL_set_sample_processor", {Name(s), Int(stage), Int(static_cast<int64_t>(provider))});
    Sample* sample = FindSample(s, "AIL_set_sample_processor");
    if (!sample || stage != kFilterStage)
        return 0;
    // The old setting is read before it is overwritten. Setting provider 1 and then 0 returns 1
    // from the second call and leaves the filter off; any provider other than the ramp filter also
    // switches it off.
    const HPROVIDER previous = sample->filter ? kRampFilterHandle : 0;
    sample->filter = provider == kRampFilterHandle && TheMachine().filterInstalled;
    return previous;
}

S32 AIL_sample_stage_property(HSAMPLE s, U32 stage, const char* name, void* before_value, const void* new_value,
                              void* after_value)
{
    // The property values are passed as untyped pointers and must point to floats. A null
    // new_value makes the call a plain query.
    const float* value = static_cast<const float*>(new_value);
    Log("AIL_sample_stage_property", {Name(s), Int(stage), Quoted(name), value ? Flt(*value) : "null"});
    Sample* sample = FindSample(s, "AIL_sample_stage_property");
    if (!sample || stage != kFilterStage || !sample->filter || !name)
        return 0;
    float* before = static_cast<float*>(before_value);
    float* after = static_cast<float*>(after_value);
    if (std::strcmp(name, "Ramp Time") == 0) {
        // The time is merely held for the next "Ramp To", so it has to be set first. Changing it
        // during a ramp does not alter the ramp already under way. Negative times become 0.
        Put(before, sample->pendingRampMilliseconds);
        if (value)
            sample->pendingRampMilliseconds = std::max(*value, 0.0f);
        Put(after, sample->pendingRampMilliseconds);
        return 1;
    }
    if (std::strcmp(name, "Ramp To") == 0) {
        // The current level is taken before any ramp field changes, since it depends on them. A
        // ramp from 1 to 0 that has reached 0.4 when a new target of 1 arrives continues from 0.4
        // without a jump.
        const float now = SampleLevel(*sample);
        // The value reported is the previous target, not the level reached so far.
        Put(before, sample->rampTo);
        if (value) {
            sample->rampFrom = now;
            // Targets are limited to 0..1, so 1.5 is stored, and reported through after_value, as
            // 1.
            sample->rampTo = std::clamp(*value, 0.0f, 1.0f);
            sample->rampMilliseconds = sample->pendingRampMilliseconds;
            // Start level, target, duration and tick are all in place before the output is told,
            // because it receives the whole sample.
            sample->rampTick = Now();
            LevelOutput(IndexOf(*sample), *sample);
        }
        Put(after, sample->rampTo);
        return 1;
    }
    return 0;
}

void AIL_set_sample_3D_position(HSAMPLE s, F32 x, F32 y, F32 z)
{
    Log("AIL_set_sample_3D_position", {Name(s), Vec(x, y, z)});
    if (Sample* sample = FindSample(s, "AIL_set_sample_3D_position")) {
        sample->position = {x, y, z};
        // Each of the 3D setters ends this way, so a single call to any of them is enough to make
        // the sample a placed one.
        Placed(*sample);
    }
}

void AIL_set_sample_3D_orientation(HSAMPLE s, F32 face_x, F32 face_y, F32 face_z, F32 up_x, F32 up_y, F32 up_z)
{
    Log("AIL_set_sample_3D_orientation", {Name(s), Vec(face_x, face_y, face_z), Vec(up_x, up_y, up_z)});
    if (Sample* sample = FindSample(s, "AIL_set_sample_3D_orientation")) {
        sample->face = {face_x, face_y, face_z};
        sample->up = {up_x, up_y, up_z};
        Placed(*sample);
    }
}

void AIL_set_sample_3D_velocity_vector(HSAMPLE s, F32 dx, F32 dy, F32 dz)
{
    Log("AIL_set_sample_3D_velocity_vector", {Name(s), Vec(dx, dy, dz)});
    if (Sample* sample = FindSample(s, "AIL_set_sample_3D_velocity_vector")) {
        sample->velocity = {dx, dy, dz};
        Placed(*sample);
    }
}

void AIL_set_sample_3D_distances(HSAMPLE s, F32 max_dist, F32 min_dist, S32 auto_wet_atten)
{
    Log("AIL_set_sample_3D_distances", {Name(s), Flt(max_dist), Flt(min_dist), Int(auto_wet_atten)});
    if (Sample* sample = FindSample(s, "AIL_set_sample_3D_distances")) {
        // The maximum comes before the minimum in the arguments, and the values are stored as
        // given, without a check of their order.
        sample->maxDistance = max_dist;
        sample->minDistance = min_dist;
        sample->wet = auto_wet_atten;
        Placed(*sample);
    }
}

void AIL_set_sample_3D_cone(HSAMPLE s, F32 inner_angle, F32 outer_angle, F32 outer_volume)
{
    Log("AIL_set_sample_3D_cone", {Name(s), Flt(inner_angle), Flt(outer_angle), Flt(outer_volume)});
    if (Sample* sample = FindSample(s, "AIL_set_sample_3D_cone")) {
        sample->coneInner = inner_angle;
        sample->coneOuter = outer_angle;
        sample->coneOuterVolume = outer_volume;
        Placed(*sample);
    }
}

void AIL_sample_3D_orientation(HSAMPLE s, F32* face_x, F32* face_y, F32* face_z, F32* up_x, F32* up_y, F32* up_z)
{
    Log("AIL_sample_3D_orientation", {Name(s)});
    const Sample* sample = FindSample(s, "AIL_sample_3D_orientation");
    // For an unknown handle the outputs are still written, with empty vectors, so callers do not
    // read uninitialised variables.
    PutVector(sample ? sample->face : Vec3{}, face_x, face_y, face_z);
    PutVector(sample ? sample->up : Vec3{}, up_x, up_y, up_z);
}

void AIL_sample_3D_velocity(HSAMPLE s, F32* dx, F32* dy, F32* dz)
{
    Log("AIL_sample_3D_velocity", {Name(s)});
    const Sample* sample = FindSample(s, "AIL_sample_3D_velocity");
    PutVector(sample ? sample->velocity : Vec3{}, dx, dy, dz);
}

void AIL_sample_3D_distances(HSAMPLE s, F32* max_dist, F32* min_dist, S32* auto_wet_atten)
{
    Log("AIL_sample_3D_distances", {Name(s)});
    const Sample* sample = FindSample(s, "AIL_sample_3D_distances");
    // The three results are independent, and a null pointer skips just its own value.
    Put(max_dist, sample ? sample->maxDistance : 0.0f);
    Put(min_dist, sample ? sample->minDistance : 0.0f);
    Put(auto_wet_atten, sample ? sample->wet : 0);
}

void AIL_sample_3D_cone(HSAMPLE s, F32* inner_angle, F32* outer_angle, F32* outer_volume)
{
    Log("AIL_sample_3D_cone", {Name(s)});
    const Sample* sample = FindSample(s, "AIL_sample_3D_cone");
    // Returns the stored cone as it was set; an unknown sample reads as zero angles and zero outer
    // volume.
    Put(inner_angle, sample ? sample->coneInner : 0.0f);
    Put(outer_angle, sample ? sample->coneOuter : 0.0f);
    Put(outer_volume, sample ? sample->coneOuterVolume : 0.0f);
}
