#pragma once
// The sound library: a digital driver, samples played from whole-file images, streams read
// from files, a per-sample volume-ramp filter, loop blocks and counts, and 3D placement of
// the listener and of samples. This layer keeps what it is asked (status, play position, loop
// state, level, 3D values) so that the code and its tests see the library's observable
// behaviour, and plays it through OpenAL Soft (platform/sound/SoundOutput.h: the setting
// TALVERI_PLATFORM_SOUND=off|device|wave:FILE; without it, the audio device when there is one).
// Play positions advance with the layer's clock at the file's byte rate: RIFF/WAVE files (PCM,
// float, IMA and Microsoft ADPCM), and Ogg Vorbis files counted in bytes of the 16-bit frames
// they decode to; files of other types have an unknown length and play nothing.
//
// Handles of every kind are opaque; a handle that is null or no longer valid is ignored
// (getters then give zeros).

#include <cstdint>

typedef int32_t S32;
typedef uint32_t U32;
typedef float F32;

struct _DIG_DRIVER;
struct _SAMPLE;
struct _STREAM;
typedef _DIG_DRIVER* HDIGDRIVER;
typedef _SAMPLE* HSAMPLE;
typedef _STREAM* HSTREAM;
typedef uintptr_t HPROVIDER;

// Sample and stream status.
#define SMP_FREE 1
#define SMP_DONE 2
#define SMP_PLAYING 4
#define SMP_STOPPED 8

// The library.
void AIL_set_redist_directory(const char* dir);
S32 AIL_startup(void);
void AIL_shutdown(void);

// Null when no output can be opened (or before AIL_startup).
HDIGDRIVER AIL_open_digital_driver(U32 frequency, S32 bits, S32 channels, U32 flags);
void AIL_close_digital_driver(HDIGDRIVER dig);

// The listener (the library's coordinates: left-handed, y up; facing +z with +y up, +x is on the
// listener's right).
void AIL_set_listener_3D_position(HDIGDRIVER dig, F32 x, F32 y, F32 z);
void AIL_set_listener_3D_velocity_vector(HDIGDRIVER dig, F32 dx, F32 dy, F32 dz);
void AIL_set_listener_3D_orientation(HDIGDRIVER dig, F32 face_x, F32 face_y, F32 face_z, F32 up_x, F32 up_y, F32 up_z);
void AIL_listener_3D_orientation(HDIGDRIVER dig, F32* face_x, F32* face_y, F32* face_z, F32* up_x, F32* up_y,
                                 F32* up_z);
void AIL_listener_3D_velocity(HDIGDRIVER dig, F32* dx, F32* dy, F32* dz);

// The whole file in one block of the library's (null when it cannot be read), its size (-1
// when missing), and the block's release.
void* AIL_file_read(const char* filename, void* dest);
S32 AIL_file_size(const char* filename);
void AIL_mem_free_lock(void* ptr);

// Samples: null when the supply of sample handles is used up.
HSAMPLE AIL_allocate_sample_handle(HDIGDRIVER dig);
void AIL_release_sample_handle(HSAMPLE s);
// Prepares the sample from a file image; the name's extension tells the type. 0 when the data
// cannot be played (a ".wav" whose header does not parse).
S32 AIL_set_named_sample_file(HSAMPLE s, const char* name, const void* file_image, U32 file_size, S32 block);
// The loop block in bytes of the data (end -1: the data's end); the number of plays (0 endless).
void AIL_set_sample_loop_block(HSAMPLE s, S32 loop_start_offset, S32 loop_end_offset);
void AIL_set_sample_loop_count(HSAMPLE s, S32 loop_count);
// Plays from the beginning; stops at once (the handle stays allocated).
void AIL_start_sample(HSAMPLE s);
void AIL_end_sample(HSAMPLE s);
U32 AIL_sample_status(HSAMPLE s);
U32 AIL_sample_position(HSAMPLE s);
void AIL_set_sample_position(HSAMPLE s, U32 pos);

// Streams: null when the file is missing or cannot be played. A stream plays through its own
// sample, which closing the stream releases.
HSTREAM AIL_open_stream(HDIGDRIVER dig, const char* filename, S32 stream_mem);
void AIL_close_stream(HSTREAM stream);
void AIL_pause_stream(HSTREAM stream, S32 onoff);
void AIL_start_stream(HSTREAM stream);
S32 AIL_stream_status(HSTREAM stream);
HSAMPLE AIL_stream_sample_handle(HSTREAM stream);
void AIL_set_stream_loop_block(HSTREAM stream, S32 loop_start_offset, S32 loop_end_offset);
void AIL_set_stream_loop_count(HSTREAM stream, S32 count);

// Filters: 1 and the filter's handle when a filter of that name is installed, else 0. A filter
// on a sample's stage takes the stage's properties; the volume-ramp filter knows "Ramp Time"
// (milliseconds of the next change) and "Ramp To" (the level 0-1 to move to). The property
// call answers 0 when the stage has no filter or the filter does not know the name.
S32 AIL_find_filter(const char* name, HPROVIDER* filter);
HPROVIDER AIL_set_sample_processor(HSAMPLE s, U32 stage, HPROVIDER provider);
S32 AIL_sample_stage_property(HSAMPLE s, U32 stage, const char* name, void* before_value, const void* new_value,
                              void* after_value);

// 3D placement of a sample (the library's coordinates, y up).
void AIL_set_sample_3D_position(HSAMPLE s, F32 x, F32 y, F32 z);
void AIL_set_sample_3D_orientation(HSAMPLE s, F32 face_x, F32 face_y, F32 face_z, F32 up_x, F32 up_y, F32 up_z);
void AIL_set_sample_3D_velocity_vector(HSAMPLE s, F32 dx, F32 dy, F32 dz);
void AIL_set_sample_3D_distances(HSAMPLE s, F32 max_dist, F32 min_dist, S32 auto_wet_atten);
void AIL_set_sample_3D_cone(HSAMPLE s, F32 inner_angle, F32 outer_angle, F32 outer_volume);
void AIL_sample_3D_orientation(HSAMPLE s, F32* face_x, F32* face_y, F32* face_z, F32* up_x, F32* up_y, F32* up_z);
void AIL_sample_3D_velocity(HSAMPLE s, F32* dx, F32* dy, F32* dz);
void AIL_sample_3D_distances(HSAMPLE s, F32* max_dist, F32* min_dist, S32* auto_wet_atten);
void AIL_sample_3D_cone(HSAMPLE s, F32* inner_angle, F32* outer_angle, F32* outer_volume);
