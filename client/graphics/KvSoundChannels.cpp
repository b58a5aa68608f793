// The channels of the sound system: start, levels over the volume-ramp filter, 3D placement,
// the distance fade and the per-frame release.

#include "client/data/RvCSoundDataTable.h"
#include "client/graphics/KvSoundState.h"
#include "client/graphics/KvSoundSystem.h"

#include <algorithm>
#include <cmath>

namespace KvSound {

namespace {

// Index of the processing stage the volume filter sits in. PrepareSample attaches the filter at
// this stage and RampLevel sets its properties there, so both must use the same value.
constexpr U32 RAMP_STAGE = 1;
// Master volumes for the five level settings 0 to 4; SetBgmVolumeLevel and
// SetSoundEffectVolumeLevel check the range before they index it.
constexpr float LEVEL_STEPS[5] = {0.2f, 0.35f, 0.5f, 0.75f, 1.0f};

// The channel of the handle while the system runs and the channel holds a sample or stream.
SoundChannel* ActiveChannel(int iHandle)
{
    if (!State().m_bInitialized)
        return nullptr;
    SoundChannel* pkChannel = FindChannel(iHandle);
    return pkChannel && pkChannel->m_bActive ? pkChannel : nullptr;
}

// The master volume of the channel's kind, 0 while the kind is switched off.
float MasterOf(uint8_t ucKind)
{
    // A kind other than KIND_MUSIC falls under the sound effect switch and volume.
    const SoundState& kState = State();
    if (ucKind == KIND_MUSIC)
        return kState.m_bBgmOn ? kState.m_fBgmVolume : 0.0f;
    return kState.m_bSeOn ? kState.m_fSeVolume : 0.0f;
}

// A level change through the ramp filter: the ramp time, then the level to move to.
void RampLevel(const SoundChannel& kChannel, float fLevel, float fMilliseconds)
{
    // Once CloseStream has run, the sample handle is null, so a level change on such a channel is
    // dropped here instead of reaching the library.
    if (kChannel.m_bClosed || !kChannel.m_hSample)
        return;
    AIL_sample_stage_property(kChannel.m_hSample, RAMP_STAGE, "Ramp Time", nullptr, &fMilliseconds, nullptr);
    AIL_sample_stage_property(kChannel.m_hSample, RAMP_STAGE, "Ramp To", nullptr, &fLevel, nullptr);
}

// The filter (when installed) and, for a 3D channel, the library's start values.
void PrepareSample(HSAMPLE hSample, bool b3D)
{
    HPROVIDER hFilter = 0;
    if (AIL_find_filter("Volume Ramp Filter", &hFilter) && hFilter)
        AIL_set_sample_processor(hSample, RAMP_STAGE, hFilter);
    if (b3D) {
        AIL_set_sample_3D_position(hSample, 0.0f, 0.0f, 0.0f);
        AIL_set_sample_3D_orientation(hSample, 0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f);
        AIL_set_sample_3D_velocity_vector(hSample, 1.0f, 1.0f, 1.0f);
        AIL_set_sample_3D_distances(hSample, 4000.0f, 1000.0f, 0);
    }
}

// A sound that does not loop gets a count of 1, a single play. For a looping one the caller's
// count goes through as it is, and Miles takes 0 as endless, which is what RestartSound passes.
int LoopPlays(bool bLoop, int iLoopCount)
{
    return bLoop ? iLoopCount : 1;
}

// A loop block is set only when both ends are zero or more. Callers pass -1 for both to loop the
// whole sound, as RestartSound does for LOOP_WHOLE.
void LoopSample(HSAMPLE hSample, bool bLoop, int iLoopCount, int iLoopStart, int iLoopEnd)
{
    if (bLoop && iLoopStart >= 0 && iLoopEnd >= 0)
        AIL_set_sample_loop_block(hSample, iLoopStart, iLoopEnd);
    AIL_set_sample_loop_count(hSample, LoopPlays(bLoop, iLoopCount));
}

void LoopStream(HSTREAM hStream, bool bLoop, int iLoopCount, int iLoopStart, int iLoopEnd)
{
    if (bLoop && iLoopStart >= 0 && iLoopEnd >= 0)
        AIL_set_stream_loop_block(hStream, iLoopStart, iLoopEnd);
    AIL_set_stream_loop_count(hStream, LoopPlays(bLoop, iLoopCount));
}

// The sample handle of a stream belongs to the stream and goes with it, so both handles are
// cleared together. The active and closed flags are left to the caller.
void CloseStream(SoundChannel& kChannel)
{
    AIL_pause_stream(kChannel.m_hStream, 1);
    AIL_close_stream(kChannel.m_hStream);
    kChannel.m_hStream = nullptr;
    kChannel.m_hSample = nullptr;
}

// What StopSound and ReleaseAllChannels do to the library for an active channel.
void ReleaseLibraryHandles(SoundChannel& kChannel)
{
    // EndSound has already closed the stream of an inactive channel, so this test keeps it from
    // being closed twice. A channel played from memory stays active after EndSound, so its sample
    // handle is still given back below.
    if (!kChannel.m_bActive)
        return;
    if (kChannel.m_bStreamed) {
        CloseStream(kChannel);
    } else {
        AIL_end_sample(kChannel.m_hSample);
        AIL_release_sample_handle(kChannel.m_hSample);
        kChannel.m_hSample = nullptr;
    }
    kChannel.m_bActive = false;
}

bool SetMasterVolume(float& fMaster, bool bOn, uint8_t ucKind, float fVolume)
{
    // Written as a negated range test so that a NaN volume is refused along with values outside 0
    // to 1.
    if (!(fVolume >= 0.0f && fVolume <= 1.0f))
        return false;
    // The new master is kept even while the kind is switched off; SwitchKind applies it when the
    // kind comes back on. While it is on, a master of 0.5 and a channel volume of 0.8 give a level
    // of 0.4 at once.
    fMaster = fVolume;
    if (bOn)
        for (auto& kEntry : State().m_kChannels)
            if (kEntry.second.m_ucKind == ucKind)
                RampLevel(kEntry.second, fMaster * kEntry.second.m_fVolume, 0.0f);
    return true;
}

// Turns a kind on or off by moving the levels of its channels, without stopping them, so a muted
// sound keeps running and is heard again from where it has got to. Values above 1 are refused and
// change nothing.
bool SwitchKind(bool& bSwitch, uint8_t ucKind, uint8_t ucOn)
{
    if (ucOn > 1)
        return false;
    // bSwitch refers to the flag in the shared state that MasterOf reads, so it has to be set
    // before the loop or the levels would be worked out from the old setting.
    bSwitch = ucOn == 1;
    for (auto& kEntry : State().m_kChannels) {
        SoundChannel& kChannel = kEntry.second;
        if (kChannel.m_ucKind != ucKind)
            continue;
        float fLevel = 0.0f;
        if (bSwitch) {
            // With a master of 0.5, a channel volume of 0.8 and a distance factor of 0.75, the
            // level becomes 0.5 * 0.8 * 0.75 = 0.3.
            fLevel = MasterOf(ucKind) * kChannel.m_fVolume;
            // A channel faded by distance keeps its factor; before its first fade it is silent.
            if (kChannel.m_ucDistanceMode == DISTANCE_FADE)
                fLevel *= std::max(kChannel.m_fDistanceFactor, 0.0f);
        }
        RampLevel(kChannel, fLevel, 0.0f);
    }
    return true;
}

// The sound table's row for the channel's sound, or null when no table is set; callers turn null
// into their own "not found" value.
const SoundRecord* RowOf(const SoundChannel& kChannel)
{
    const RvCSoundDataTable* pkTable = State().m_pkTable;
    return pkTable ? pkTable->Find(kChannel.m_iSoundId) : nullptr;
}

} // namespace

// Starts a new channel on a sound that is already loaded and returns its handle, or -1 when the
// system is not running, the sound is not loaded or the library gives no stream or sample. Each
// channel counts as one use of the loaded sound, which StopSound gives back.
int StartSoundChannel(uint32_t uiSoundId, float fVolume, bool b3D, bool bLoop, int iLoopCount, int iLoopStart,
                      int iLoopEnd)
{
    SoundState& kState = State();
    if (!kState.m_bInitialized)
        return -1;
    auto kLoaded = kState.m_kLoaded.find(uiSoundId);
    if (kLoaded == kState.m_kLoaded.end())
        return -1;
    LoadedSound& kSound = kLoaded->second;
    int iHandle = 0;
    // Takes the lowest free handle: with 0, 1 and 3 in use the new channel gets 2. A handle is
    // therefore used again after StopSound, and an old copy of it may then name another sound.
    while (kState.m_kChannels.count(iHandle))
        ++iHandle;

    HSTREAM hStream = nullptr;
    HSAMPLE hSample = nullptr;
    if (kSound.m_ucStreamed) {
        hStream = AIL_open_stream(kState.m_hDriver, kSound.m_acPath, 0);
        if (!hStream)
            return -1;
        hSample = AIL_stream_sample_handle(hStream);
        LoopStream(hStream, bLoop, iLoopCount, iLoopStart, iLoopEnd);
    } else {
        hSample = AIL_allocate_sample_handle(kState.m_hDriver);
        if (!hSample)
            return -1;
        if (!AIL_set_named_sample_file(hSample, kSound.m_acPath, kSound.m_pvImage, kSound.m_uiImageSize, 0)) {
            // The sample handle was already allocated, so it must be given back before leaving or
            // the driver would have one fewer to hand out.
            AIL_release_sample_handle(hSample);
            return -1;
        }
        LoopSample(hSample, bLoop, iLoopCount, iLoopStart, iLoopEnd);
    }
    PrepareSample(hSample, b3D);
    // Counted only after the last failure return, so a start that fails leaves the use count as it
    // was.
    ++kSound.m_iUseCount;

    SoundChannel kChannel{};
    kChannel.m_hSample = hSample;
    kChannel.m_hStream = hStream;
    SetVector3(kChannel.m_afPosition, 0.0f, 0.0f, 0.0f);
    SetVector3(kChannel.m_afFace, 0.0f, 0.0f, -1.0f);
    SetVector3(kChannel.m_afUp, 0.0f, 1.0f, 0.0f);
    kChannel.m_fBaseVolume = fVolume;
    kChannel.m_fVolume = fVolume;
    // A real distance factor lies between 0 and 1, so -1 differs from whatever UpdateDistanceFade
    // works out first and makes that first result take effect.
    kChannel.m_fDistanceFactor = -1.0f;
    kChannel.m_iLoopStart = iLoopStart;
    kChannel.m_iLoopEnd = iLoopEnd;
    kChannel.m_iSoundId = static_cast<int>(uiSoundId);
    kChannel.m_fNearFadeDistance = kSound.m_fNearFadeDistance;
    kChannel.m_fFarFadeDistance = kSound.m_fFarFadeDistance;
    kChannel.m_ucKind = kSound.m_ucKind;
    kChannel.m_ucDistanceMode = kSound.m_ucDistanceMode;
    kChannel.m_bLooping = bLoop;
    kChannel.m_bStreamed = kSound.m_ucStreamed != 0;
    kChannel.m_b3D = b3D;
    kChannel.m_bActive = true;
    // The channel must be in the map, and marked active, before SetSoundVolume below, which finds
    // it by handle.
    kState.m_kChannels.emplace(iHandle, kChannel);

    // A channel that fades by distance starts silent, and UpdateDistanceFade raises it once the
    // distance is known. The level is set before the start in both cases, so nothing is heard at a
    // wrong volume.
    if (kChannel.m_ucDistanceMode == DISTANCE_FADE)
        RampLevel(kChannel, 0.0f, 0.0f);
    else
        SetSoundVolume(iHandle, fVolume);
    if (hStream)
        AIL_start_stream(hStream);
    else
        AIL_start_sample(hSample);
    return iHandle;
}

// Plays an existing channel again under the same handle, without touching the use count. A channel
// played from memory still has its sample and only needs its loop settings and start, while a
// stream has to be opened anew from the loaded sound's path.
bool ReplayChannel(int iHandle, float fVolume, bool b3D, bool bLoop, int iLoopCount, int iLoopStart, int iLoopEnd)
{
    SoundState& kState = State();
    SoundChannel* pkChannel = kState.m_bInitialized ? FindChannel(iHandle) : nullptr;
    if (!pkChannel)
        return false;
    SoundChannel& kChannel = *pkChannel;
    if (kChannel.m_bStreamed) {
        auto kLoaded = kState.m_kLoaded.find(static_cast<uint32_t>(kChannel.m_iSoundId));
        if (kLoaded == kState.m_kLoaded.end())
            return false;
        // A stream still open is closed first: two streams would play and one handle be lost.
        if (kChannel.m_hStream) {
            CloseStream(kChannel);
            // The flags are set before the new stream is opened, so if the opening fails the
            // channel is left marked as closed and inactive, matching its null handles.
            kChannel.m_bActive = false;
            kChannel.m_bClosed = true;
        }
        HSTREAM hStream = AIL_open_stream(kState.m_hDriver, kLoaded->second.m_acPath, 0);
        if (!hStream)
            return false;
        kChannel.m_hStream = hStream;
        kChannel.m_hSample = AIL_stream_sample_handle(hStream);
        LoopStream(hStream, bLoop, iLoopCount, iLoopStart, iLoopEnd);
    } else {
        LoopSample(kChannel.m_hSample, bLoop, iLoopCount, iLoopStart, iLoopEnd);
    }
    PrepareSample(kChannel.m_hSample, b3D);
    kChannel.m_bLooping = bLoop;
    kChannel.m_iLoopStart = iLoopStart;
    kChannel.m_iLoopEnd = iLoopEnd;
    kChannel.m_fVolume = fVolume;
    kChannel.m_b3D = b3D;
    // Both flags must be set before SetSoundVolume: it ignores a channel that is not active, and
    // RampLevel ignores one that is closed.
    kChannel.m_bActive = true;
    kChannel.m_bClosed = false;
    SetSoundVolume(iHandle, fVolume);
    if (kChannel.m_bStreamed)
        AIL_start_stream(kChannel.m_hStream);
    else
        AIL_start_sample(kChannel.m_hSample);
    return true;
}

// Replays a channel with the loop settings of its table row, not those it was last started with,
// but keeps its current volume and 3D setting. UpdateDistanceFade uses it when the listener comes
// back into range.
bool RestartSound(int iHandle)
{
    SoundChannel* pkChannel = State().m_bInitialized ? FindChannel(iHandle) : nullptr;
    const SoundRecord* pkRow = pkChannel ? RowOf(*pkChannel) : nullptr;
    if (!pkRow)
        return false;
    bool bLoop = false;
    int iStart = -1;
    int iEnd = -1;
    switch (pkRow->m_ucLoopMode) {
    case SoundRecord::LOOP_ONCE:
        break;
    case SoundRecord::LOOP_WHOLE:
        bLoop = true;
        break;
    case SoundRecord::LOOP_RANGE:
        bLoop = true;
        iStart = pkRow->m_iLoopStart;
        iEnd = pkRow->m_iLoopEnd;
        break;
    default:
        // A loop mode outside the three above reports success without restarting anything.
        return true;
    }
    return ReplayChannel(iHandle, pkChannel->m_fVolume, pkChannel->m_b3D, bLoop, 0, iStart, iEnd);
}

// Silences a channel but keeps it in the map with its use count, so RestartSound can bring it back
// under the same handle. A stream is closed and becomes inactive; a sample in memory is only ended
// and stays active.
bool EndSound(int iHandle)
{
    SoundChannel* pkChannel = ActiveChannel(iHandle);
    if (!pkChannel)
        return false;
    if (pkChannel->m_bStreamed) {
        CloseStream(*pkChannel);
        pkChannel->m_bClosed = true;
        pkChannel->m_bActive = false;
    } else {
        AIL_end_sample(pkChannel->m_hSample);
    }
    return true;
}

// Ends a channel for good: the handle is dropped and one use of the loaded sound is given back.
// With two channels on a sound the count goes from 2 to 1 and the sound stays loaded; the second
// stop brings it to 0 and unloads it.
bool StopSound(int iHandle)
{
    SoundState& kState = State();
    SoundChannel* pkChannel = kState.m_bInitialized ? FindChannel(iHandle) : nullptr;
    if (!pkChannel)
        return false;
    auto kLoaded = kState.m_kLoaded.find(static_cast<uint32_t>(pkChannel->m_iSoundId));
    if (kLoaded == kState.m_kLoaded.end())
        return false;
    const bool bLastUse = --kLoaded->second.m_iUseCount <= 0;
    // The library must let go of the sample before UnloadSound, because a sample from memory plays
    // out of the loaded sound's image.
    ReleaseLibraryHandles(*pkChannel);
    kState.m_kChannels.erase(iHandle);
    if (bLastUse)
        UnloadSound(kLoaded->first);
    return true;
}

// Only notes the time; UpdateSound does the stop. The delay runs from the clock of the last
// update, in seconds: at clock 12.0 a delay of 1500 milliseconds gives 13.5, and the first update
// later than that stops the channel.
bool StopSoundAfter(int iHandle, float fMilliseconds)
{
    SoundChannel* pkChannel = State().m_bInitialized ? FindChannel(iHandle) : nullptr;
    if (!pkChannel)
        return false;
    pkChannel->m_bTimedStop = true;
    pkChannel->m_fStopTime = State().m_fClock + fMilliseconds * 0.001f;
    return true;
}

// Drops every channel at once. The use counts go down but, unlike in StopSound, the sounds stay
// loaded even at 0.
bool ReleaseAllChannels()
{
    SoundState& kState = State();
    if (!kState.m_bInitialized)
        return false;
    for (auto& kEntry : kState.m_kChannels) {
        auto kLoaded = kState.m_kLoaded.find(static_cast<uint32_t>(kEntry.second.m_iSoundId));
        if (kLoaded != kState.m_kLoaded.end())
            --kLoaded->second.m_iUseCount;
        ReleaseLibraryHandles(kEntry.second);
    }
    kState.m_kChannels.clear();
    return true;
}

// Sets the channel's own volume, held to 0 to 1, and sends it to the filter times the master of
// its kind: 0.6 under a master of 0.5 is heard at 0.3. While the kind is off the level is 0, but
// the volume is remembered for SwitchKind.
bool SetSoundVolume(int iHandle, float fVolume)
{
    SoundChannel* pkChannel = ActiveChannel(iHandle);
    if (!pkChannel)
        return false;
    pkChannel->m_fVolume = std::clamp(fVolume, 0.0f, 1.0f);
    RampLevel(*pkChannel, MasterOf(pkChannel->m_ucKind) * pkChannel->m_fVolume, 0.0f);
    return true;
}

float GetSoundVolume(int iHandle)
{
    const SoundChannel* pkChannel = State().m_bInitialized ? FindChannel(iHandle) : nullptr;
    return pkChannel ? pkChannel->m_fVolume : 0.0f;
}

// Returns to the volume given when the channel was started, which FadeOutSound leaves alone. The
// filter does the ramp; m_fVolume takes the end value at once, so GetSoundVolume reports the
// target during the fade.
bool FadeInSound(int iHandle, float fMilliseconds)
{
    SoundChannel* pkChannel = ActiveChannel(iHandle);
    if (!pkChannel)
        return false;
    pkChannel->m_fVolume = pkChannel->m_fBaseVolume;
    RampLevel(*pkChannel, MasterOf(pkChannel->m_ucKind) * pkChannel->m_fVolume, fMilliseconds);
    return true;
}

// Fades the level only. The channel goes on playing in silence and keeps its handle, so a caller
// that wants it gone also needs StopSoundAfter or StopSound.
bool FadeOutSound(int iHandle, float fMilliseconds)
{
    SoundChannel* pkChannel = ActiveChannel(iHandle);
    if (!pkChannel)
        return false;
    pkChannel->m_fVolume = 0.0f;
    RampLevel(*pkChannel, 0.0f, fMilliseconds);
    return true;
}

// The second fade starts only if the first handle was active; otherwise the incoming sound is left
// as it is and the result is false.
bool CrossFadeSound(int iOutHandle, float fOutMilliseconds, int iInHandle, float fInMilliseconds)
{
    return FadeOutSound(iOutHandle, fOutMilliseconds) && FadeInSound(iInHandle, fInMilliseconds);
}

bool SetBgmVolume(float fVolume)
{
    SoundState& kState = State();
    return SetMasterVolume(kState.m_fBgmVolume, kState.m_bBgmOn, KIND_MUSIC, fVolume);
}

bool SetSoundEffectVolume(float fVolume)
{
    SoundState& kState = State();
    return SetMasterVolume(kState.m_fSeVolume, kState.m_bSeOn, KIND_EFFECT, fVolume);
}

// Levels outside 0 to 4 are refused before the table is read; level 2, for example, sets the
// master to 0.5.
bool SetBgmVolumeLevel(int8_t cLevel)
{
    return cLevel >= 0 && cLevel <= 4 && SetBgmVolume(LEVEL_STEPS[cLevel]);
}

bool SetSoundEffectVolumeLevel(int8_t cLevel)
{
    return cLevel >= 0 && cLevel <= 4 && SetSoundEffectVolume(LEVEL_STEPS[cLevel]);
}

bool EnableBgm(uint8_t ucOn)
{
    return SwitchKind(State().m_bBgmOn, KIND_MUSIC, ucOn);
}

bool EnableSoundEffects(uint8_t ucOn)
{
    return SwitchKind(State().m_bSeOn, KIND_EFFECT, ucOn);
}

float GetBgmVolume()
{
    return State().m_fBgmVolume;
}

float GetSoundEffectVolume()
{
    return State().m_fSeVolume;
}

bool IsBgmEnabled()
{
    return State().m_bBgmOn;
}

bool IsSoundEffectsEnabled()
{
    return State().m_bSeOn;
}

bool SetSoundPosition(int iHandle, float fX, float fY, float fZ)
{
    SoundChannel* pkChannel = ActiveChannel(iHandle);
    if (!pkChannel)
        return false;
    // The position is kept for channels that are not 3D as well, since UpdateDistanceFade measures
    // from it.
    SetVector3(pkChannel->m_afPosition, fX, fY, fZ);
    // The library gets the second and third coordinates swapped: (10, 20, 5) is passed as (10, 5,
    // 20). The stored position keeps the caller's order, which GetSoundPosition gives back.
    if (pkChannel->m_b3D)
        AIL_set_sample_3D_position(pkChannel->m_hSample, fX, fZ, fY);
    return true;
}

bool GetSoundPosition(int iHandle, float* pfX, float* pfY, float* pfZ)
{
    const SoundChannel* pkChannel = ActiveChannel(iHandle);
    if (!pkChannel)
        return false;
    PutValue(pfX, pkChannel->m_afPosition[0]);
    PutValue(pfY, pkChannel->m_afPosition[1]);
    PutValue(pfZ, pkChannel->m_afPosition[2]);
    return true;
}

bool SetSoundOrientation(int iHandle, float fFaceX, float fFaceY, float fFaceZ, float fUpX, float fUpY, float fUpZ)
{
    const SoundChannel* pkChannel = ActiveChannel(iHandle);
    if (!pkChannel)
        return false;
    AIL_set_sample_3D_orientation(pkChannel->m_hSample, fFaceX, fFaceZ, fFaceY, fUpX, fUpY, fUpZ);
    return true;
}

bool SetSoundOrientationByMatrix(int iHandle, const float afMatrix[9], int iLayout)
{
    const SoundChannel* pkChannel = ActiveChannel(iHandle);
    if (!pkChannel || !afMatrix)
        return false;
    float afFace[3];
    float afUp[3];
    // The rotation starts from the channel's stored face and up vectors, and the result is not
    // written back, so each call sets an absolute orientation and repeated calls do not add up.
    RotateByMatrix(afMatrix, iLayout, pkChannel->m_afFace, pkChannel->m_afUp, afFace, afUp);
    AIL_set_sample_3D_orientation(pkChannel->m_hSample, afFace[0], afFace[1], afFace[2], afUp[0], afUp[1], afUp[2]);
    return true;
}

bool GetSoundOrientation(int iHandle, float* pfFaceX, float* pfFaceY, float* pfFaceZ, float* pfUpX, float* pfUpY,
                         float* pfUpZ)
{
    const SoundChannel* pkChannel = ActiveChannel(iHandle);
    if (!pkChannel)
        return false;
    F32 afValues[6] = {};
    AIL_sample_3D_orientation(pkChannel->m_hSample, &afValues[0], &afValues[1], &afValues[2], &afValues[3],
                              &afValues[4], &afValues[5]);
    PutValue(pfFaceX, afValues[0]);
    PutValue(pfFaceY, afValues[1]);
    PutValue(pfFaceZ, afValues[2]);
    PutValue(pfUpX, afValues[3]);
    PutValue(pfUpY, afValues[4]);
    PutValue(pfUpZ, afValues[5]);
    return true;
}

bool SetSoundVelocity(int iHandle, float fX, float fY, float fZ)
{
    const SoundChannel* pkChannel = ActiveChannel(iHandle);
    if (!pkChannel)
        return false;
    AIL_set_sample_3D_velocity_vector(pkChannel->m_hSample, fX, fY, fZ);
    return true;
}

bool GetSoundVelocity(int iHandle, float* pfX, float* pfY, float* pfZ)
{
    const SoundChannel* pkChannel = ActiveChannel(iHandle);
    if (!pkChannel)
        return false;
    F32 afValues[3] = {};
    AIL_sample_3D_velocity(pkChannel->m_hSample, &afValues[0], &afValues[1], &afValues[2]);
    PutValue(pfX, afValues[0]);
    PutValue(pfY, afValues[1]);
    PutValue(pfZ, afValues[2]);
    return true;
}

bool SetSoundDistances(int iHandle, float fMaxDistance, float fMinDistance, int iWetAttenuation)
{
    const SoundChannel* pkChannel = ActiveChannel(iHandle);
    if (!pkChannel)
        return false;
    AIL_set_sample_3D_distances(pkChannel->m_hSample, fMaxDistance, fMinDistance, iWetAttenuation);
    return true;
}

bool GetSoundDistances(int iHandle, float* pfMaxDistance, float* pfMinDistance, int* piWetAttenuation)
{
    const SoundChannel* pkChannel = ActiveChannel(iHandle);
    if (!pkChannel)
        return false;
    F32 fMax = 0.0f;
    F32 fMin = 0.0f;
    S32 iWet = 0;
    AIL_sample_3D_distances(pkChannel->m_hSample, &fMax, &fMin, &iWet);
    PutValue(pfMaxDistance, fMax);
    PutValue(pfMinDistance, fMin);
    PutValue(piWetAttenuation, static_cast<int>(iWet));
    return true;
}

bool SetSoundCone(int iHandle, float fInnerAngle, float fOuterAngle, float fOuterVolume)
{
    const SoundChannel* pkChannel = ActiveChannel(iHandle);
    if (!pkChannel)
        return false;
    AIL_set_sample_3D_cone(pkChannel->m_hSample, fInnerAngle, fOuterAngle, fOuterVolume);
    return true;
}

bool GetSoundCone(int iHandle, float* pfInnerAngle, float* pfOuterAngle, float* pfOuterVolume)
{
    const SoundChannel* pkChannel = ActiveChannel(iHandle);
    if (!pkChannel)
        return false;
    F32 afValues[3] = {};
    AIL_sample_3D_cone(pkChannel->m_hSample, &afValues[0], &afValues[1], &afValues[2]);
    PutValue(pfInnerAngle, afValues[0]);
    PutValue(pfOuterAngle, afValues[1]);
    PutValue(pfOuterVolume, afValues[2]);
    return true;
}

// Changes the range that UpdateDistanceFade works with; the level follows at its next call. For a
// channel in another distance mode it does nothing and still returns true.
bool SetSoundFadeDistances(int iHandle, float fNear, float fFar)
{
    SoundChannel* pkChannel = ActiveChannel(iHandle);
    if (!pkChannel)
        return false;
    if (pkChannel->m_ucDistanceMode != DISTANCE_FADE)
        return true;
    fNear = std::max(fNear, 0.0f);
    fFar = std::max(fFar, 0.0f);
    // Negative distances have become 0 above, and a reversed pair is put in order: near 3000 with
    // far 1000 is stored as 1000 and 3000.
    pkChannel->m_fNearFadeDistance = std::min(fNear, fFar);
    pkChannel->m_fFarFadeDistance = std::max(fNear, fFar);
    return true;
}

// Asks the library rather than the channel's flags, through the stream or the sample as fits. A
// stream closed by EndSound is no longer active and gives false before its null handle is used.
bool IsSoundPlaying(int iHandle)
{
    const SoundChannel* pkChannel = ActiveChannel(iHandle);
    if (!pkChannel)
        return false;
    if (pkChannel->m_bStreamed)
        return AIL_stream_status(pkChannel->m_hStream) == SMP_PLAYING;
    return AIL_sample_status(pkChannel->m_hSample) == SMP_PLAYING;
}

// Looks at channels that are not active too, so a looping stream ended by distance still counts as
// looping.
bool IsSoundLooping(int iHandle)
{
    const SoundChannel* pkChannel = State().m_bInitialized ? FindChannel(iHandle) : nullptr;
    return pkChannel && pkChannel->m_bLooping;
}

// A result of 0 can mean the very start of the sound or a handle without an active channel.
uint32_t GetSoundPlayPosition(int iHandle)
{
    const SoundChannel* pkChannel = ActiveChannel(iHandle);
    return pkChannel ? AIL_sample_position(pkChannel->m_hSample) : 0;
}

bool SetSoundPlayPosition(int iHandle, uint32_t uiPosition)
{
    const SoundChannel* pkChannel = ActiveChannel(iHandle);
    if (!pkChannel)
        return false;
    AIL_set_sample_position(pkChannel->m_hSample, uiPosition);
    return true;
}

bool SetSoundLoopBlock(int iHandle, int iStart, int iEnd)
{
    const SoundChannel* pkChannel = ActiveChannel(iHandle);
    if (!pkChannel)
        return false;
    AIL_set_sample_loop_block(pkChannel->m_hSample, iStart, iEnd);
    return true;
}

// Gives the channel even after EndSound has closed its stream. The pointer must not be kept past
// StopSound or ReleaseAllChannels, which remove the channel from the map.
const SoundChannel* GetSoundInfo(int iHandle)
{
    return State().m_bInitialized ? FindChannel(iHandle) : nullptr;
}

const char* GetSoundName(int iHandle)
{
    const SoundChannel* pkChannel = GetSoundInfo(iHandle);
    const SoundRecord* pkRow = pkChannel ? RowOf(*pkChannel) : nullptr;
    return pkRow ? pkRow->GetFileName() : nullptr;
}

uint32_t GetSoundSize(int iHandle)
{
    const SoundChannel* pkChannel = GetSoundInfo(iHandle);
    const LoadedSound* pkSound = pkChannel ? FindLoadedSound(static_cast<uint32_t>(pkChannel->m_iSoundId)) : nullptr;
    return pkSound ? pkSound->m_uiImageSize : 0;
}

// Reads the mode from the sound table; 255 stands for an unknown handle or a sound without a row.
uint8_t GetSoundLoopMode(int iHandle)
{
    const SoundChannel* pkChannel = GetSoundInfo(iHandle);
    const SoundRecord* pkRow = pkChannel ? RowOf(*pkChannel) : nullptr;
    return pkRow ? pkRow->m_ucLoopMode : 255;
}

// This is the table's value, which can differ from the loop start the channel was given; -1 when
// there is no row.
int GetSoundLoopStart(int iHandle)
{
    const SoundChannel* pkChannel = GetSoundInfo(iHandle);
    const SoundRecord* pkRow = pkChannel ? RowOf(*pkChannel) : nullptr;
    return pkRow ? pkRow->m_iLoopStart : -1;
}

int GetSoundLoopEnd(int iHandle)
{
    const SoundChannel* pkChannel = GetSoundInfo(iHandle);
    const SoundRecord* pkRow = pkChannel ? RowOf(*pkChannel) : nullptr;
    return pkRow ? pkRow->m_iLoopEnd : -1;
}

// Returns the first playing match in the map's order, or -1; when several sounds of the kind play,
// the others are not reported.
int FindPlayingSound(uint8_t ucKind)
{
    for (const auto& kEntry : State().m_kChannels)
        if (kEntry.second.m_ucKind == ucKind && IsSoundPlaying(kEntry.first))
            return kEntry.first;
    return -1;
}

void GetPlayingSounds(std::vector<int>& kHandles, uint8_t ucKind)
{
    kHandles.clear();
    for (const auto& kEntry : State().m_kChannels)
        if (kEntry.second.m_ucKind == ucKind && IsSoundPlaying(kEntry.first))
            kHandles.push_back(kEntry.first);
}

// Unlike GetPlayingSounds, this also lists channels that are silent, finished or closed but still
// hold a handle.
void GetSounds(std::vector<int>& kHandles, uint8_t ucKind)
{
    kHandles.clear();
    for (const auto& kEntry : State().m_kChannels)
        if (kEntry.second.m_ucKind == ucKind)
            kHandles.push_back(kEntry.first);
}

// Works out the distance factor from the listener to the channel, ends the sound when it reaches 0
// and restarts it when it rises again. It leaves the check of the distance mode to its caller.
bool UpdateDistanceFade(int iHandle)
{
    SoundState& kState = State();
    SoundChannel* pkChannel = kState.m_bInitialized ? FindChannel(iHandle) : nullptr;
    if (!pkChannel)
        return false;
    const float fDx = kState.m_afListenerPosition[0] - pkChannel->m_afPosition[0];
    const float fDy = kState.m_afListenerPosition[1] - pkChannel->m_afPosition[1];
    const float fDz = kState.m_afListenerPosition[2] - pkChannel->m_afPosition[2];
    const float fDistance = std::sqrt(fDx * fDx + fDy * fDy + fDz * fDz);
    const float fNear = pkChannel->m_fNearFadeDistance;
    const float fFar = pkChannel->m_fFarFadeDistance;
    float fFactor = 0.0f;
    // The near test comes first, and the width test then keeps the division below from a zero or
    // negative range. With near 1000 and far 3000, a distance of 1500 gives 1 - 500 / 2000 = 0.75.
    if (fDistance <= fNear)
        fFactor = 1.0f;
    else if (fDistance > fFar || fFar - fNear <= 0.0f)
        fFactor = 0.0f;
    else
        fFactor = 1.0f - (fDistance - fNear) / (fFar - fNear);
    // An unchanged factor sends nothing to the library, so a sound and listener at rest cost only
    // the distance calculation.
    if (fFactor == pkChannel->m_fDistanceFactor)
        return true;
    pkChannel->m_fDistanceFactor = fFactor;
    if (fFactor <= 0.0f) {
        if (IsSoundPlaying(iHandle))
            EndSound(iHandle);
        return true;
    }
    // The restart comes before the level is set, because ReplayChannel sets the volume without the
    // distance factor and the ramp below has to be the last word.
    if (!IsSoundPlaying(iHandle))
        RestartSound(iHandle);
    pkChannel = FindChannel(iHandle);
    if (pkChannel)
        RampLevel(*pkChannel, pkChannel->m_fVolume * fFactor * MasterOf(pkChannel->m_ucKind), 0.0f);
    return true;
}

// The per-frame step: it moves the clock, releases channels that have finished or reached their
// stop time and updates the distance fades. The time must be in seconds, since StopSoundAfter adds
// its converted delay to this clock.
bool UpdateSound(float fTime)
{
    SoundState& kState = State();
    if (!kState.m_bInitialized)
        return false;
    kState.m_fClock = fTime;
    std::vector<int> kHandles;
    // The handles are copied first because StopSound erases from the map, which would break a loop
    // running over the map itself.
    for (const auto& kEntry : kState.m_kChannels)
        kHandles.push_back(kEntry.first);
    for (int iHandle : kHandles) {
        const SoundChannel* pkChannel = FindChannel(iHandle);
        if (!pkChannel)
            continue;
        const bool bTimedOut = pkChannel->m_bTimedStop && kState.m_fClock > pkChannel->m_fStopTime;
        // A fading stream that went out of range is inactive but must still be visited, or it
        // would never be restarted when the listener returns.
        if (pkChannel->m_bActive || pkChannel->m_ucDistanceMode == DISTANCE_FADE) {
            const bool bFadeByDistance = pkChannel->m_ucDistanceMode == DISTANCE_FADE;
            // A sound that does not loop is released once it stops playing, so one that distance
            // has ended goes at the next update. A looping channel stays, even when silent, until
            // its stop time passes or it is stopped by handle.
            if ((!pkChannel->m_bLooping && !IsSoundPlaying(iHandle)) || bTimedOut)
                StopSound(iHandle);
            else if (bFadeByDistance)
                UpdateDistanceFade(iHandle);
        } else if (bTimedOut) {
            // Streams closed by EndSound and not faded by distance end up here; this update leaves
            // them in the map unless a stop time was set.
            StopSound(iHandle);
        }
    }
    return true;
}

} // namespace KvSound
