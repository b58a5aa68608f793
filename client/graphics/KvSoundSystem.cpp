/*
 * Starts and ends the sound driver, keeps the registry of loaded sounds and places the listener,
 * all over the one SoundState that State() hands out. A played id goes through its table row to a
 * file path, through LoadSound into the registry, and on to StartSoundChannel, whose result the
 * caller gets. InitSound has to come first: the play, load, unload and listener calls test
 * m_bInitialized and give up without it. ShutdownSound takes things down in dependency order:
 * channels, file images, driver, library.
 */
#include "client/graphics/KvSoundSystem.h"

#include "client/app/TestDataPath.h"
#include "client/data/RvCSoundDataTable.h"
#include "client/graphics/KvSoundState.h"
#include "engine/system/NiLog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace KvSound {

namespace {

constexpr int SOUND_SYSTEM_LOG_CHANNEL = 12;
// Both fade distances go to LoadSound from PlaySoundRow and from PreloadSound. They must stay the
// same in both, because LoadSound keeps the entry of the first call: a preloaded sound would
// otherwise fade differently from one loaded on play.
constexpr float PLAY_NEAR_FADE = 2500.0f;
constexpr float PLAY_FAR_FADE = 5000.0f;

// The file path of a row: its kind's folder and its name (read within its slot), through the
// test-data folder. Kinds other than effect and music have no folder: the path is empty.
std::string SoundRowPath(const SoundRecord& kRow)
{
    std::string kRelative;
    if (const char* pcFormat = kRow.GetPathFormat()) {
        // The name may fill its slot with no terminating zero, so the read is bounded by the slot
        // size.
        const std::string kName(kRow.m_acFileName, strnlen(kRow.m_acFileName, SoundRecord::FILE_NAME_SIZE));
        // The 16 extra bytes leave room for the folder part of the format and the terminator;
        // snprintf cuts off anything longer.
        char acPath[SoundRecord::FILE_NAME_SIZE + 16];
        std::snprintf(acPath, sizeof(acPath), pcFormat, kName.c_str());
        kRelative = acPath;
    }
    return MakeTestDataPath(kRelative.c_str());
}

// PlaySoundById and its loop variant: load, then start a channel by the row's loop mode.
int PlaySoundRow(int iSoundId, bool bStreamed, bool b3D, bool bOwnLoop, int iLoopStart, int iLoopEnd)
{
    // A table without a running driver is possible after a failed start, so both are tested.
    SoundState& kState = State();
    if (!kState.m_bInitialized || !kState.m_pkTable)
        return -1;
    const SoundRecord* pkRow = kState.m_pkTable->Find(iSoundId);
    if (!pkRow)
        return -1;
    const std::string kPath = SoundRowPath(*pkRow);
    // Loading comes before the loop mode is looked at, so a row with an unknown mode returns -1
    // but its sound stays registered.
    if (!LoadSound(static_cast<uint32_t>(iSoundId), kPath.c_str(), pkRow->m_ucKind, pkRow->m_ucPlayMode, PLAY_NEAR_FADE,
                   PLAY_FAR_FADE, bStreamed))
        return -1;
    bool bLoop = false;
    // -1 for start and end means no loop block; once and whole-file modes hand it on unchanged.
    int iStart = -1;
    int iEnd = -1;
    switch (pkRow->m_ucLoopMode) {
    case SoundRecord::LOOP_ONCE:
        break;
    case SoundRecord::LOOP_WHOLE:
        bLoop = true;
        break;
    case SoundRecord::LOOP_RANGE:
        // The caller's block counts only for rows of this mode. With a caller's block of 100 to
        // 200, a LOOP_RANGE row starts with 100 and 200, while a LOOP_WHOLE row still starts with
        // -1 and -1.
        bLoop = true;
        iStart = bOwnLoop ? iLoopStart : pkRow->m_iLoopStart;
        iEnd = bOwnLoop ? iLoopEnd : pkRow->m_iLoopEnd;
        break;
    default:
        return -1;
    }
    return StartSoundChannel(static_cast<uint32_t>(iSoundId), pkRow->m_fVolume, b3D, bLoop, 0, iStart, iEnd);
}

} // namespace

SoundState& State()
{
    // Built on the first call, so code that runs during static initialization can use it too.
    static SoundState s_kState;
    return s_kState;
}

// The map keeps its entries in place, so the pointer stays good while other channels come and go,
// until this channel's own entry is erased.
SoundChannel* FindChannel(int iHandle)
{
    auto kAt = State().m_kChannels.find(iHandle);
    return kAt == State().m_kChannels.end() ? nullptr : &kAt->second;
}

// The results are written component by component while the inputs are still being read, so the out
// arrays must not overlap afFace or afUp. With the identity matrix and layout 1, the third row (0,
// 0, 1) becomes (0, 1, 0), so a face of (0, 0, -1) comes out as (0, -1, 0).
void RotateByMatrix(const float afMatrix[9], int iLayout, const float afFace[3], const float afUp[3],
                    float afFaceOut[3], float afUpOut[3])
{
    float afM[9];
    // Works on a copy: the layouts reorder from the untouched input, so no element is overwritten
    // before it is read.
    std::memcpy(afM, afMatrix, sizeof(afM));
    if (iLayout == 1) {
        for (int iRow = 0; iRow < 3; ++iRow) {
            const float* pfIn = afMatrix + 3 * iRow;
            afM[3 * iRow + 0] = pfIn[1];
            afM[3 * iRow + 1] = pfIn[2];
            afM[3 * iRow + 2] = pfIn[0];
        }
    } else if (iLayout == 2) {
        std::memcpy(afM + 3, afMatrix + 6, 3 * sizeof(float));
        std::memcpy(afM + 6, afMatrix + 3, 3 * sizeof(float));
    }
    const bool bRotate = iLayout >= 0 && iLayout <= 2;
    for (int j = 0; j < 3; ++j) {
        afFaceOut[j] = bRotate ? afFace[0] * afM[j] + afFace[1] * afM[3 + j] + afFace[2] * afM[6 + j] : afFace[j];
        afUpOut[j] = bRotate ? afUp[0] * afM[j] + afUp[1] * afM[3 + j] + afUp[2] * afM[6 + j] : afUp[j];
    }
}

// Returns true even when no driver opens; IsSoundRunning tells whether there is output. The table
// is read once and survives a failed start, so a later InitSound reuses it and GetSoundTable
// answers meanwhile.
bool InitSound(int iSampleRate, int iBits, int iChannels)
{
    SoundState& kState = State();
    if (!kState.m_pkTable) {
        // The path buffer is reused by the next call: keep copies of both paths.
        const std::string kBinary = MakeTestDataPath(RvCSoundDataTable::BINARY_PATH);
        const std::string kSchema = MakeTestDataPath(RvCSoundDataTable::SCHEMA_PATH);
        kState.m_pkTable = new RvCSoundDataTable(kBinary.c_str(), kSchema.c_str());
        kState.m_pkTable->ReadTableBinary();
    }
    kState.m_hDriver = nullptr;
    kState.m_kLoaded.clear();
    kState.m_kChannels.clear();
    kState.m_iSampleRate = iSampleRate;
    kState.m_iBits = iBits;
    kState.m_iChannels = iChannels;
    // The listener defaults must be set before StartSoundDriver, which hands these vectors to the
    // new driver.
    SetVector3(kState.m_afListenerPosition, 0.0f, 0.0f, 0.0f);
    SetVector3(kState.m_afListenerVelocity, 1.0f, 1.0f, 1.0f);
    SetVector3(kState.m_afListenerFace, 0.0f, 0.0f, -1.0f);
    SetVector3(kState.m_afListenerUp, 0.0f, 1.0f, 0.0f);
    kState.m_fBgmVolume = 0.35f;
    kState.m_fSeVolume = 0.35f;
    kState.m_bBgmOn = true;
    kState.m_bSeOn = true;
    // Set only from the driver's result, so after a failed start the other calls see a system that
    // is not running.
    kState.m_bInitialized = StartSoundDriver(iSampleRate, iBits, iChannels);
    if (!kState.m_bInitialized)
        NiLogMessage(SOUND_SYSTEM_LOG_CHANNEL, "InitSound: no sound output, the game stays silent\n");
    return true;
}

bool StartSoundDriver(int iSampleRate, int iBits, int iChannels)
{
    SoundState& kState = State();
    AIL_set_redist_directory("redist");
    AIL_startup();
    kState.m_hDriver = AIL_open_digital_driver(static_cast<U32>(iSampleRate), iBits, iChannels, 0);
    if (!kState.m_hDriver) {
        // Without a driver nothing of the library is used again: release it now.
        AIL_shutdown();
        return false;
    }
    const float* pfPos = kState.m_afListenerPosition;
    const float* pfVel = kState.m_afListenerVelocity;
    const float* pfFace = kState.m_afListenerFace;
    const float* pfUp = kState.m_afListenerUp;
    AIL_set_listener_3D_position(kState.m_hDriver, pfPos[0], pfPos[1], pfPos[2]);
    AIL_set_listener_3D_velocity_vector(kState.m_hDriver, pfVel[0], pfVel[1], pfVel[2]);
    AIL_set_listener_3D_orientation(kState.m_hDriver, pfFace[0], pfFace[1], pfFace[2], pfUp[0], pfUp[1], pfUp[2]);
    // The new driver has just been given the vectors above, not the remembered ones. Clearing both
    // flags makes the next position and orientation go through even if they equal the last ones
    // sent to an earlier driver.
    kState.m_bListenerPlaced = false;
    kState.m_bListenerTurned = false;
    return true;
}

bool ShutdownSound()
{
    SoundState& kState = State();
    if (!kState.m_bInitialized)
        return false;
    // Channels go first because UnloadAllSounds frees images without looking at use counts, and a
    // sample still playing would read freed memory. Unloading also tests m_bInitialized, so the
    // flag may be cleared only at the end.
    ReleaseAllChannels();
    UnloadAllSounds();
    if (kState.m_hDriver) {
        AIL_close_digital_driver(kState.m_hDriver);
        kState.m_hDriver = nullptr;
    }
    AIL_shutdown();
    delete kState.m_pkTable;
    kState.m_pkTable = nullptr;
    kState.m_bInitialized = false;
    return true;
}

bool IsSoundRunning()
{
    return State().m_bInitialized;
}

int PlaySoundById(int iSoundId, bool bStreamed, bool b3D)
{
    return PlaySoundRow(iSoundId, bStreamed, b3D, false, -1, -1);
}

// The block is used only if the table row has the range loop mode; for other rows this plays just
// as PlaySoundById does.
int PlaySoundByIdLoop(int iSoundId, bool bStreamed, bool b3D, int iLoopStart, int iLoopEnd)
{
    return PlaySoundRow(iSoundId, bStreamed, b3D, true, iLoopStart, iLoopEnd);
}

// Fills the registry under the same id and path as a play call, so a later play finds the entry
// and reads no file. The bStreamed given here then decides how the sound is held, whatever the
// play call asks for.
bool PreloadSound(int iSoundId, bool bStreamed)
{
    SoundState& kState = State();
    if (!kState.m_bInitialized || !kState.m_pkTable)
        return false;
    const SoundRecord* pkRow = kState.m_pkTable->Find(iSoundId);
    if (!pkRow)
        return false;
    const std::string kPath = SoundRowPath(*pkRow);
    return LoadSound(static_cast<uint32_t>(iSoundId), kPath.c_str(), pkRow->m_ucKind, pkRow->m_ucPlayMode,
                     PLAY_NEAR_FADE, PLAY_FAR_FADE, bStreamed);
}

bool LoadSound(uint32_t uiSoundId, const char* pcPath, uint8_t ucKind, uint8_t ucDistanceMode, float fNearFade,
               float fFarFade, bool bStreamed)
{
    SoundState& kState = State();
    if (!kState.m_bInitialized)
        return false;
    // An id already registered keeps its first path, kind, distances and streaming; the new
    // arguments are ignored until it is unloaded.
    if (kState.m_kLoaded.count(uiSoundId))
        return true;
    // The longest path accepted has 255 characters, which leaves room for the terminator copied
    // below.
    if (!pcPath || strnlen(pcPath, LoadedSound::PATH_SIZE) >= static_cast<size_t>(LoadedSound::PATH_SIZE)) {
        NiLogMessage(SOUND_SYSTEM_LOG_CHANNEL, "LoadSound: the path of sound %u is too long\n", uiSoundId);
        return false;
    }
    // Zeroed at the start, so a streamed sound keeps a null image and a size of 0.
    LoadedSound kSound{};
    kSound.m_uiId = uiSoundId;
    std::memcpy(kSound.m_acPath, pcPath, std::strlen(pcPath) + 1);
    kSound.m_iUseCount = 0;
    kSound.m_fNearFadeDistance = fNearFade;
    kSound.m_fFarFadeDistance = fFarFade;
    kSound.m_ucKind = ucKind;
    kSound.m_ucDistanceMode = ucDistanceMode;
    kSound.m_ucStreamed = bStreamed ? 1 : 0;
    kSound.m_ucLoaded = 1;
    if (!bStreamed) {
        // With a null destination the library allocates the buffer itself, so it must go back
        // through AIL_mem_free_lock. A failed read registers nothing, and the next call tries
        // again.
        kSound.m_pvImage = AIL_file_read(pcPath, nullptr);
        if (!kSound.m_pvImage)
            return false;
        const S32 iSize = AIL_file_size(pcPath);
        kSound.m_uiImageSize = iSize > 0 ? static_cast<uint32_t>(iSize) : 0;
    }
    // The struct is copied into the map, and from here on the entry's pointer is the one that owns
    // the image.
    kState.m_kLoaded.emplace(uiSoundId, kSound);
    return true;
}

bool UnloadSound(uint32_t uiSoundId)
{
    SoundState& kState = State();
    if (!kState.m_bInitialized)
        return false;
    auto kAt = kState.m_kLoaded.find(uiSoundId);
    // A sound with a use count above 0 is refused, since its image may still be playing.
    if (kAt == kState.m_kLoaded.end() || kAt->second.m_iUseCount > 0)
        return false;
    // LoadedSound has no destructor, so erasing the entry alone would leak the image.
    if (!kAt->second.m_ucStreamed && kAt->second.m_pvImage)
        AIL_mem_free_lock(kAt->second.m_pvImage);
    kState.m_kLoaded.erase(kAt);
    return true;
}

bool UnloadAllSounds()
{
    SoundState& kState = State();
    if (!kState.m_bInitialized)
        return false;
    for (auto& kEntry : kState.m_kLoaded)
        if (!kEntry.second.m_ucStreamed && kEntry.second.m_pvImage)
            AIL_mem_free_lock(kEntry.second.m_pvImage);
    kState.m_kLoaded.clear();
    return true;
}

// The pointer lasts until this id is unloaded; loading other sounds does not move it.
const LoadedSound* FindLoadedSound(uint32_t uiSoundId)
{
    auto kAt = State().m_kLoaded.find(uiSoundId);
    return kAt == State().m_kLoaded.end() ? nullptr : &kAt->second;
}

const RvCSoundDataTable* GetSoundTable()
{
    return State().m_pkTable;
}

bool SetListenerPosition(float fX, float fY, float fZ)
{
    SoundState& kState = State();
    if (!kState.m_bInitialized)
        return false;
    // The state keeps the game's axis order, which GetListenerPosition returns without asking the
    // driver. The comparison below uses the library's order: (10, 20, 5) is stored as given and
    // sent as (10, 5, 20).
    SetVector3(kState.m_afListenerPosition, fX, fY, fZ);
    const float afPosition[3] = {fX, fZ, fY};
    // The flag is needed because the remembered position starts as zeros: without it, a first call
    // with (0, 0, 0) would count as already sent.
    if (kState.m_bListenerPlaced && std::equal(afPosition, afPosition + 3, kState.m_afPlacedPosition))
        return true;
    AIL_set_listener_3D_position(kState.m_hDriver, afPosition[0], afPosition[1], afPosition[2]);
    std::copy(afPosition, afPosition + 3, kState.m_afPlacedPosition);
    kState.m_bListenerPlaced = true;
    return true;
}

bool GetListenerPosition(float* pfX, float* pfY, float* pfZ)
{
    SoundState& kState = State();
    if (!kState.m_bInitialized)
        return false;
    PutValue(pfX, kState.m_afListenerPosition[0]);
    PutValue(pfY, kState.m_afListenerPosition[1]);
    PutValue(pfZ, kState.m_afListenerPosition[2]);
    return true;
}

bool SetListenerOrientation(float fFaceX, float fFaceY, float fFaceZ, float fUpX, float fUpY, float fUpZ)
{
    SoundState& kState = State();
    if (!kState.m_bInitialized)
        return false;
    // Only the face has its last two components swapped: (0, 1, 0) goes out as (0, 0, 1). The face
    // and up vectors in the state are left alone, as they are the base that
    // SetListenerOrientationByMatrix turns.
    const float afOrientation[6] = {fFaceX, fFaceZ, fFaceY, fUpX, fUpY, fUpZ};
    if (kState.m_bListenerTurned && std::equal(afOrientation, afOrientation + 6, kState.m_afTurnedOrientation))
        return true;
    AIL_set_listener_3D_orientation(kState.m_hDriver, afOrientation[0], afOrientation[1], afOrientation[2],
                                    afOrientation[3], afOrientation[4], afOrientation[5]);
    std::copy(afOrientation, afOrientation + 6, kState.m_afTurnedOrientation);
    kState.m_bListenerTurned = true;
    return true;
}

bool GetListenerOrientation(float* pfFaceX, float* pfFaceY, float* pfFaceZ, float* pfUpX, float* pfUpY, float* pfUpZ)
{
    SoundState& kState = State();
    if (!kState.m_bInitialized)
        return false;
    // Read back from the driver, so the face comes in the library's axis order; null out pointers
    // are skipped by PutValue.
    F32 afValues[6] = {};
    AIL_listener_3D_orientation(kState.m_hDriver, &afValues[0], &afValues[1], &afValues[2], &afValues[3], &afValues[4],
                                &afValues[5]);
    PutValue(pfFaceX, afValues[0]);
    PutValue(pfFaceY, afValues[1]);
    PutValue(pfFaceZ, afValues[2]);
    PutValue(pfUpX, afValues[3]);
    PutValue(pfUpY, afValues[4]);
    PutValue(pfUpZ, afValues[5]);
    return true;
}

bool SetListenerOrientationByMatrix(const float afMatrix[9], int iLayout)
{
    SoundState& kState = State();
    if (!kState.m_bInitialized || !afMatrix)
        return false;
    float afFace[3];
    float afUp[3];
    // Turns the state's face and up vectors without writing the result back, so repeated calls do
    // not add up.
    RotateByMatrix(afMatrix, iLayout, kState.m_afListenerFace, kState.m_afListenerUp, afFace, afUp);
    AIL_set_listener_3D_orientation(kState.m_hDriver, afFace[0], afFace[1], afFace[2], afUp[0], afUp[1], afUp[2]);
    // The driver now holds an orientation that m_afTurnedOrientation does not describe. Without
    // this, a SetListenerOrientation equal to the one before the matrix would be skipped and the
    // matrix's turn would stay.
    kState.m_bListenerTurned = false;
    return true;
}

bool SetListenerVelocity(float fX, float fY, float fZ)
{
    SoundState& kState = State();
    if (!kState.m_bInitialized)
        return false;
    // Goes straight to the driver and is not kept in the state; GetListenerVelocity asks the
    // driver for it.
    AIL_set_listener_3D_velocity_vector(kState.m_hDriver, fX, fY, fZ);
    return true;
}

bool GetListenerVelocity(float* pfX, float* pfY, float* pfZ)
{
    SoundState& kState = State();
    if (!kState.m_bInitialized)
        return false;
    F32 afValues[3] = {};
    AIL_listener_3D_velocity(kState.m_hDriver, &afValues[0], &afValues[1], &afValues[2]);
    PutValue(pfX, afValues[0]);
    PutValue(pfY, afValues[1]);
    PutValue(pfZ, afValues[2]);
    return true;
}

} // namespace KvSound
