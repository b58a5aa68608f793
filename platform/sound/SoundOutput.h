#pragma once
// What the library plays: the stand-in's samples and streams through OpenAL Soft. The
// stand-in's state (SoundMachine.h) stays what status, position and level answer; the output
// follows it: a start plays the sample's decoded frames with its loop block and count, its
// level (ramps included) and its 3D values, an end or a release stops it.
//
// TALVERI_PLATFORM_SOUND chooses the output when the first driver opens:
//   off          nothing plays;
//   device       the system's default audio device;
//   wave:FILE    OpenAL Soft's wave-file writer into FILE (32-bit float, stereo, at the driver's
//                rate, no limiter, no HRTF), written as it plays in real time and complete when
//                the last driver closes;
//   (not set)    the default device when the machine has one (an ALSA playback device, a
//                PulseAudio or PipeWire socket), else nothing.
// When nothing plays, one line on stderr says so; the library works as before.
//
// Placement: the library's coordinates are left-handed with y up (a listener facing +z with
// +y up has +x on its right); a 2D sample plays its own channels at its level (a mono one on
// both sides), a 3D one is mixed to one channel and placed, its level full up to the least
// distance and falling as least / distance beyond it, down to the level at the greatest.
// Velocities are kept but give no pitch shift (no Doppler effect).
//
// OpenAL Soft reads its configuration once a process: the first output opened decides the
// backend and the wave file for the rest of the process (a later, different request is
// refused with a line on stderr).

#include "platform/sound/SoundMachine.h"

namespace plat::sound {

// With the first open driver (rate of the driver), and with the last closed.
void OpenOutput(U32 rate);
void CloseOutput();
bool OutputPlays();

// The voice of the sample at a handle index: a start plays its decoded frames (none: silence).
void PlayOutput(int index, const Sample& sample);
void StopOutput(int index);
void PauseOutput(int index, bool paused);
void ReleaseOutput(int index);
void SeekOutput(int index, const Sample& sample);
void LevelOutput(int index, const Sample& sample);
void PlaceOutput(int index, const Sample& sample);
void PlaceListener(const Driver& driver);

} // namespace plat::sound
