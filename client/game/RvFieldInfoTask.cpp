/*
 * Runs the current field zone: it loads the model, spot table, collision map, fog, sky and music,
 * draws the field and answers path, wall and effect requests. Work arrives through RecvMsg, which
 * dispatches messages, and through Update, which handles whatever depends on time. A zone change
 * runs FieldDataChange, clears m_ucFieldReady and arms a retry timer; CheckFieldReady then polls
 * the scene and either announces the zone or loads it again. The loading helpers read the zone
 * record in m_pkZoneData, so it must be set before they run, and m_ucCollisionLoaded guards the
 * collision queries.
 */
#include "client/game/RvFieldInfoTask.h"
#include "client/app/RvInterfaceNumbers.h"

#include "client/app/OptionFiles.h"
#include "client/app/RvCameraTask.h"
#include "client/app/RvClientApplication.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/RvUserInfoTask.h"
#include "client/app/TestDataPath.h"
#include "client/app/TextureLodBias.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvSoundPlayer.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/graphics/KvAvatar.h"
#include "client/graphics/KvCameraController.h"
#include "client/graphics/KvCharacterManager.h"
#include "client/graphics/KvHeadInfoManager.h"
#include "client/graphics/KvEffectBase.h"
#include "client/graphics/KvScreenImage.h"
#include "client/graphics/KvWorldClock.h"
#include "client/graphics/KvFieldData.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/scene/NiCamera.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiMatrix3.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

namespace {

// RecvMsg handles these codes, except MSG_LOOT_OPTION, which is only posted from here.
// MSG_ZONE_READY goes both ways: CheckFieldReady sends it and RecvMsg reacts to it.
constexpr uint32_t MSG_DRAW_3D_BEGIN = RV_TMES_DRAW_3D_BEGIN;
constexpr uint32_t MSG_DRAW_3D_END = RV_TMES_DRAW_3D_END;
constexpr uint32_t MSG_ZONE_CHANGE = RV_TMES_ZONE_CHANGE;
constexpr uint32_t MSG_FADE_IN = RV_TMES_PLAYER_APPEARED;
constexpr uint32_t MSG_ZONE_READY = RV_TMES_ZONEDATA_FINISHLOAD;
constexpr uint32_t MSG_SHOW_ZONE_NAME = 34;
constexpr uint32_t MSG_MUSIC_SUSPENSION = 35;
constexpr uint32_t MSG_SECOND_MUSIC = 37;
constexpr uint32_t MSG_LOOT_OPTION = 79;
constexpr uint32_t MSG_OWN_MOVE_REQUEST = RV_TMES_OWN_MOVE_STEP;
constexpr uint32_t MSG_LOGOUT_REPLY = RV_TMES_LOGOUT_DONE;
constexpr uint32_t MSG_UNIT_MOVE = 239;
constexpr uint32_t MSG_ZONE_ENTRY = RvTaskMessage244::CODE;
constexpr uint32_t MSG_UNIT_MOVE_EX = RvTaskMessage306::CODE;
constexpr uint32_t MSG_UNIT_MOVE_LIST = RvTaskMessage308::CODE;

constexpr int32_t SYSTEM_MESSAGE_INTERFACE = RV_INTERFACE_SYSTEM_MSG;
constexpr int32_t ZONE_FAILURE_MESSAGE = 24000;
// The wait after a load that started well, to give the scene time to become ready. A load that
// failed at once is tried again after the much shorter wait below.
constexpr float READY_WAIT_SECONDS = 30.0f;
constexpr float RETRY_WAIT_SECONDS = 2.0f;
constexpr int32_t FAILED_ZONE_RETRIES = 4;
constexpr size_t FILE_NAME_SIZE = 64;

// The interface process numbers that a zone with the interface lock keeps closed.
constexpr int32_t g_aiLockedInterfaces[] = {89, 113, 108, 62, 61, 114, 125, 143, 100, 102};

RvTask* CreateFieldInfoTask(const RvTaskMessage*)
{
    return new RvFieldInfoTask;
}

RvTaskManager* FieldTaskManager()
{
    return RvTaskManager::GetInstance();
}

// Looks the task up afresh on each call instead of keeping a pointer. The result is null when
// there is no manager, no such task or a task of another class, so callers test it.
RvGameInfoTask* FindGameInfo()
{
    RvTaskManager* pkManager = FieldTaskManager();
    return pkManager ? dynamic_cast<RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
}

RvCameraTask* FindCameraTask()
{
    RvTaskManager* pkManager = FieldTaskManager();
    return pkManager ? dynamic_cast<RvCameraTask*>(pkManager->FindTask(RvCameraTask::TYPE_ID)) : nullptr;
}

// Cuts the text to 63 characters, one less than FILE_NAME_SIZE; a 70-character entry loses its
// last 7.
std::string ZoneText(const RvZoneDataRecord& kZone, size_t stOffset)
{
    return std::string(kZone.TextAt(stOffset).substr(0, FILE_NAME_SIZE - 1));
}

std::string DataPath(const std::string& kRelative)
{
    return MakeTestDataPath(kRelative.c_str());
}

// A screen image id, or -1 for an image that could not be created (id 0).
int32_t ImageOrNone(int iImageId)
{
    return iImageId > 0 ? iImageId : -1;
}

// The clamp runs last, so it covers the default as well as a value from the options. With the
// range 1000 to 5000, a stored 8000 becomes 5000.
float ClampedOption(const char* pcKey, float fDefault, float fLow, float fHigh)
{
    float fValue = fDefault;
    GetInsideOptions().GetFloat(pcKey, fValue);
    return std::clamp(fValue, fLow, fHigh);
}

} // namespace

// Stands outside the unnamed namespace so that other source files can link to it. The task is
// found by its type number and then cast to the access interface, which gives null if the task
// does not implement it.
RvPlayerInfoAccess* FindPlayerInfoAccess()
{
    RvTaskManager* pkManager = FieldTaskManager();
    return pkManager ? dynamic_cast<RvPlayerInfoAccess*>(pkManager->FindTask(RV_TASK_TYPE_PLAYER_INFO)) : nullptr;
}

// Ids and channels start at -1 for none. m_ucFieldReady starts at 1, so CheckFieldReady has
// nothing to do until the first zone change. The scene must be created before
// ApplyConstructionOptions, which uses m_pkScene without testing it.
RvFieldInfoTask::RvFieldInfoTask()
    : m_pkScene(nullptr), m_iCurrentZoneId(-1), m_ucFieldReady(1), m_ucCollisionLoaded(0), m_pkZoneData(nullptr),
      m_iMusicSuspension(0), m_ucSwitchAllowed(1), m_iMainChannel(-1), m_iSecondChannel(-1), m_ucSecondActive(0),
      m_fSecondStopTime(-1.0f), m_ucMusicChanged(1), m_iMainMusicId(-1), m_iSecondMusicId(-1), m_iDynamicMapId(-1),
      m_pkDynamicMap(nullptr), m_pkSpotTable(nullptr),
      m_ucSpotsActive(0), m_aiPreviousPosition{0, 0}, m_aiCurrentPosition{0, 0}, m_iZoneNameImageId(-1),
      m_iZoneNameBackImageId(-1), m_iPendingAreaNameId(-1), m_iAreaNameImageId(-1), m_iLastAreaNameId(-1),
      m_iRetryCount(0), m_fRetryTime(-1.0f), m_iRetryZoneId(-1), m_ucQuakeEnabled(1), m_iCollisionLoadMs(0),
      m_fLastTimeOfDay(0.0f)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
    m_pkScene = new KvWorldRenderer;
    KvWorldRenderer::InitParams kParams = {1, 0, 0, false, false, 128, true, true, false, false, 0};
    if (!m_pkScene->Initialize(kParams))
        NiLogMessage(FAILURE_LOG_CHANNEL, "RvFieldInfoTask: the field scene could not be initialised\n");
    m_pkScene->SetFieldScene(1);
    ApplyConstructionOptions();
}

void RvFieldInfoTask::ApplyConstructionOptions()
{
    OptionStore& kOptions = GetInsideOptions();
    char acShadow[11] = {};
    // The option is read as text and compared exactly, so "True" or "1" leaves the shadows off.
    if (kOptions.GetString("Shadow", acShadow, sizeof(acShadow)) && std::strcmp(acShadow, "true") == 0)
        m_pkScene->EnableShadows(0, 3.5f);
    // The option counts in 256ths, so the default 256 means a scale of 1.0. The limits 128 and 384
    // give 0.5 and 1.5; a stored 512 is cut to 384 and also gives 1.5.
    int iGamma = 256;
    kOptions.GetInt("Gamma", iGamma);
    m_pkScene->SetGammaScale(static_cast<float>(std::clamp(iGamma, 128, 384)) / 256.0f);
    // Shared by two options that are applied only when GetFloat reports a value, so a missing one
    // leaves the present setting alone. TextureQuality is shifted down by 2: quality 2 gives a
    // bias of 0 and quality 0 gives -2.
    float fValue = 0.0f;
    if (kOptions.GetFloat("DrawLengthDiameter", fValue))
        m_pkScene->SetDrawDistanceScale(fValue);
    // "DrawSky" is read by the sky layers themselves each frame.
    if (kOptions.GetFloat("TextureQuality", fValue))
        SetTextureLodBias(fValue - 2.0f);
    bool bValue = true;
    // The preset true keeps the quake on if the option is missing. SetQuakeEnabled may reset the
    // scene's quake, which is another reason why the scene has to exist by now.
    kOptions.GetBool("WindowQuake", bValue);
    SetQuakeEnabled(bValue);
    if (kOptions.GetBool("SordBlur", bValue))
        KvCharacterManager::GetInstance()->SetBlurEnabled(bValue);
    bool bLoot = false;
    kOptions.GetBool("Loot", bLoot);
    if (RvTaskManager* pkManager = FieldTaskManager())
        pkManager->PostMessage(new RvTaskMessage(MSG_LOOT_OPTION, bLoot ? 1 : 0));
}

// The scene and the spot table belong to this task and are deleted here. The zone and dynamic map
// records come from the game info task and are only borrowed, so they must not be deleted.
RvFieldInfoTask::~RvFieldInfoTask()
{
    StopSound(m_iMainChannel);
    StopSound(m_iSecondChannel);
    for (const auto& kSound : m_kAreaSounds)
        StopSound(kSound.second);
    m_kAreaSounds.clear();
    m_kCollision.Clear();
    KvCharacterManager::DestroyInstance();
    if (m_pkScene) {
        m_pkScene->DisableShadows();
        m_pkScene->Terminate();
        delete m_pkScene;
        m_pkScene = nullptr;
    }
    delete m_pkSpotTable;
    m_pkSpotTable = nullptr;
}

bool RvFieldInfoTask::Initialize()
{
    m_iCurrentZoneId = -1;
    m_ucFieldReady = 1;
    m_ucCollisionLoaded = 0;
    // The dome is loaded into layer 0 first and then selected by its name, "tenkyu", so the two
    // calls cannot change places.
    const std::string kDome = DataPath("Map/Zone/Sky/SkyDoom/tenkyu.nif");
    KvSkySet& kSky = m_pkScene->GetSkyLayerSet();
    kSky.LoadLayerModel(kDome.c_str(), 0, false);
    kSky.SelectLayerModel("tenkyu", 0, 0.0f);
    ApplyCharacterOptions();
    m_iDynamicMapId = -1;
    m_pkDynamicMap = nullptr;
    m_ucSpotsActive = 0;
    m_aiPreviousPosition[0] = m_aiPreviousPosition[1] = 0;
    m_aiCurrentPosition[0] = m_aiCurrentPosition[1] = 0;
    m_iMusicSuspension = 0;
    m_ucSwitchAllowed = 1;
    m_iMainChannel = m_iSecondChannel = -1;
    m_ucSecondActive = 0;
    m_fSecondStopTime = -1.0f;
    m_ucMusicChanged = 1;
    m_iMainMusicId = m_iSecondMusicId = -1;
    m_iZoneNameImageId = m_iZoneNameBackImageId = -1;
    m_iPendingAreaNameId = m_iAreaNameImageId = m_iLastAreaNameId = -1;
    // Taking the present time here keeps the first Update from seeing a false change between day
    // and night.
    m_fLastTimeOfDay = GetTimeOfDay();
    m_kAreaSounds.clear();
    m_iRetryCount = 0;
    m_fRetryTime = -1.0f;
    m_iRetryZoneId = -1;
    // The quake flag keeps the "WindowQuake" option that the constructor applied.
    return true;
}

void RvFieldInfoTask::ApplyCharacterOptions()
{
    KvCharacterManager* pkCharacters = KvCharacterManager::GetInstance();
    ScaleBoneLodTable(2.0f);
    const float fRange = ClampedOption("BoneLodRange", 0.0f, 0.0f, 6.0f);
    pkCharacters->SetBoneLodRange(fRange);
    // Only four exact ranges have a switch distance: 0, 0.5, 1 and 3. These values have exact
    // float forms, so comparing with == works. Any other range, such as 2.0, leaves -1 and turns
    // the bone detail levels off, while the default range 0 turns them on at 1000.
    float fSwitch = -1.0f;
    if (fRange == 0.0f)
        fSwitch = 1000.0f;
    else if (fRange == 0.5f)
        fSwitch = 2000.0f;
    else if (fRange == 1.0f)
        fSwitch = 3000.0f;
    else if (fRange == 3.0f)
        fSwitch = 4000.0f;
    pkCharacters->SetBoneLodEnabled(fSwitch > 0.0f);
    if (fSwitch > 0.0f)
        pkCharacters->SetBoneLodDistance(fSwitch);
    const float fCharacterDistance = ClampedOption("CharacterDistance", 5000.0f, 1000.0f, 5000.0f);
    pkCharacters->SetCharacterDistance(fCharacterDistance);
    // Head information disappears before the character does: a character distance of 5000 gives
    // 3000 here, and the minimum of 1000 gives 600.
    if (KvHeadInfoManager* pkHeadInfo = KvHeadInfoManager::GetInstance())
        pkHeadInfo->m_fDrawDistance = 0.6f * fCharacterDistance;
    SetEffectDrawDistance(ClampedOption("EffectDistance", 5000.0f, 1000.0f, 5000.0f));
}

bool RvFieldInfoTask::Update()
{
    CheckFieldReady();
    // A negative stop time means that no stop is pending. Once the time is reached the channel is
    // halted and the mark goes back to -1, so the halt happens once.
    if (m_fSecondStopTime >= 0.0f && GetTaskTime() >= m_fSecondStopTime) {
        HaltSound(m_iSecondChannel);
        m_fSecondStopTime = -1.0f;
    }
    ShowPendingAreaName();
    UpdateQuake();
    const float fNow = GetTimeOfDay();
    // The fog is applied again only in the update where the time crosses between day and night,
    // not in each update. The last time must be stored after this test, or the two sides would
    // always be equal.
    if (IsDaytime(m_fLastTimeOfDay) != IsDaytime(fNow))
        ApplyFog(30.0f);
    m_fLastTimeOfDay = fNow;
    return true;
}

void RvFieldInfoTask::ResetFieldTimer()
{
    // Restarts the full wait from now, with the length chosen by the last load attempt. A timer
    // that is not armed (-1) stays off.
    if (m_fRetryTime > 0.0f)
        m_fRetryTime = GetTaskTime() + m_fRetryWait;
}

void RvFieldInfoTask::ShowPendingAreaName()
{
    // m_iZoneNameImageId has three states: 1 or more is a banner on screen, 0 is a zone change
    // still waiting for its name message, and -1 is no banner. Area names wait in the first two.
    // When the image manager no longer has the banner, the ids go to -1 and a pending area name
    // follows in the next update.
    if (m_iZoneNameImageId >= 1) {
        if (!KvScreenImageManager::GetInstance()->HasImage(m_iZoneNameImageId))
            m_iZoneNameImageId = m_iZoneNameBackImageId = -1;
        return;
    }
    if (m_iZoneNameImageId == 0 || m_iPendingAreaNameId == -1)
        return;
    RvGameInfoTask* pkGameInfo = FindGameInfo();
    const char* pcName = pkGameInfo ? pkGameInfo->GetBlockNameText(m_iPendingAreaNameId) : nullptr;
    if (pcName) {
        const std::string kPath = DataPath(std::string("Interface/dds/") + pcName + ".dds");
        m_iAreaNameImageId =
            ImageOrNone(KvScreenImageManager::GetInstance()->CreateImage(kPath.c_str(), 0, 0, 0, 0, 0));
    } else {
        NiLogMessage(FAILURE_LOG_CHANNEL, "No TelopData ID[%d]\n", m_iPendingAreaNameId);
    }
    // Cleared even when no name was found; otherwise the same failure would be logged in each
    // update.
    m_iPendingAreaNameId = -1;
}

// A null message and an unknown code are both ignored, and the result is true in every case.
bool RvFieldInfoTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case MSG_DRAW_3D_BEGIN: {
        RvFieldRenderFailure kFailure;
        // RenderField can return false without a text, as it does when there is no scene; such a
        // failure is not logged.
        if (!RenderField(&kFailure) && kFailure.m_acText[0])
            NiLogMessage(FAILURE_LOG_CHANNEL, "%s\n", kFailure.m_acText);
        break;
    }
    case MSG_DRAW_3D_END:
        DrawBrightness();
        break;
    case MSG_ZONE_CHANGE:
        OnZoneChangeMessage(pkMessage->GetParam1());
        break;
    case MSG_FADE_IN:
        // While the music is suspended the player's appearance must not start it. The spot check
        // below runs either way, on the stored positions.
        if (m_iMusicSuspension == 0)
            StartFieldMusic(4000.0f);
        CheckSpots(m_aiPreviousPosition, m_aiCurrentPosition, false, 0.0f);
        break;
    case MSG_ZONE_READY:
        m_ucSpotsActive = 1;
        break;
    case MSG_SHOW_ZONE_NAME:
        ShowZoneName(pkMessage->GetParam1());
        break;
    case MSG_MUSIC_SUSPENSION:
        OnMusicSuspension(pkMessage);
        break;
    case MSG_SECOND_MUSIC:
        // The cast checks the message's class, so a message that carries this code but is not an
        // RvTaskMessage37 has no effect.
        if (const RvTaskMessage37* pkSwitch = dynamic_cast<const RvTaskMessage37*>(pkMessage))
            SwitchSecondMusic(pkSwitch->GetFlag() != 0);
        break;
    case MSG_OWN_MOVE_REQUEST:
        OnOwnMoveRequest(pkMessage);
        break;
    case MSG_LOGOUT_REPLY:
        // A negative result leaves the login file in place.
        if (pkMessage->GetParam1() >= 0)
            DeleteFileA(MakeTestDataPath(LOGIN_FILE));
        break;
    case MSG_UNIT_MOVE:
        OnUnitMove(pkMessage);
        break;
    case MSG_UNIT_MOVE_EX:
        OnUnitMoveEx(pkMessage);
        break;
    case MSG_UNIT_MOVE_LIST:
        OnUnitMoveList(pkMessage);
        break;
    case MSG_ZONE_ENTRY:
        OnZoneEntry(pkMessage);
        break;
    default:
        break;
    }
    return true;
}

void RvFieldInfoTask::OnZoneChangeMessage(int32_t iZoneId)
{
    // A good start allows one more load, after 30 seconds. A failed start allows four, the first
    // after 2 seconds. The zone id is kept because CheckFieldReady needs it to repeat the load.
    const bool bChanged = FieldDataChange(iZoneId, 1500);
    m_iRetryCount = bChanged ? 1 : FAILED_ZONE_RETRIES;
    m_fRetryWait = bChanged ? READY_WAIT_SECONDS : RETRY_WAIT_SECONDS;
    m_fRetryTime = GetTaskTime() + m_fRetryWait;
    m_iRetryZoneId = iZoneId;
    // FieldDataChange clears the ready flag only when it succeeds. After a failure it must be
    // cleared here, or CheckFieldReady would return at once and never try again.
    if (!bChanged)
        m_ucFieldReady = 0;
}

// Does nothing once the field is ready. Until then each call does one of three things: gives up,
// loads again, or tests whether the scene has finished.
void RvFieldInfoTask::CheckFieldReady()
{
    if (m_ucFieldReady)
        return;
    const float fNow = GetTaskTime();
    if (m_fRetryTime > 0.0f && fNow > m_fRetryTime) {
        // The count drops before the test, so a count of 4 allows four more loads (3, 2, 1, 0) and
        // the fifth expiry shows the failure message. If each load fails at once, that comes a
        // little over 10 seconds after the zone change.
        if (--m_iRetryCount < 0) {
            if (RvTaskManager* pkManager = FieldTaskManager())
                pkManager->PostMessageToType(new RvProcRequestTextMessage(SYSTEM_MESSAGE_INTERFACE,
                                                                          RV_TASK_TYPE_GAME_PROC_MANAGER,
                                                                          GetMessage(ZONE_FAILURE_MESSAGE), 1, 0),
                                             RV_TASK_TYPE_GAME_PROC_MANAGER);
            // Ends the retries but leaves m_ucFieldReady at 0, so later updates still test the
            // scene and can announce the zone if it becomes ready after all.
            m_fRetryTime = -1.0f;
            return;
        }
        // Forgetting the current zone forces a real load. With the id still set, FieldDataChange
        // would take its same-zone path and load nothing.
        m_iCurrentZoneId = -1;
        const bool bChanged = FieldDataChange(m_iRetryZoneId, 0);
        m_fRetryWait = bChanged ? READY_WAIT_SECONDS : RETRY_WAIT_SECONDS;
        m_fRetryTime = fNow + m_fRetryWait;
        return;
    }
    if (m_pkScene && m_pkScene->IsFieldReady()) {
        // Setting the flag here makes the ready message go out once for each load, since later
        // calls return at the top.
        m_ucFieldReady = 1;
        if (RvTaskManager* pkManager = FieldTaskManager())
            pkManager->SendMessage(new RvTaskMessage(MSG_ZONE_READY));
        m_iRetryCount = 0;
        m_fRetryTime = -1.0f;
        m_iRetryZoneId = -1;
    }
}

// Returns false when the game info task, the zone record or the field model is missing. Faults in
// the later steps, such as an unreadable spot table or collision map, do not fail the change. The
// music is switched before the model loads, so it has already changed if the model then fails.
bool RvFieldInfoTask::FieldDataChange(int32_t iZoneId, int32_t iFadeMs)
{
    NiLogMessage(PROGRESS_LOG_CHANNEL, "RvFieldInfoTask::FieldDataChange[%d] Start\n", iZoneId);
    StopAreaSounds(static_cast<float>(iFadeMs));
    KvScreenImageManager* pkImages = KvScreenImageManager::GetInstance();
    pkImages->RemoveImage(m_iZoneNameImageId);
    pkImages->RemoveImage(m_iZoneNameBackImageId);
    pkImages->RemoveImage(m_iAreaNameImageId);
    m_iZoneNameBackImageId = m_iPendingAreaNameId = m_iAreaNameImageId = m_iLastAreaNameId = -1;
    // 0 holds the area names back until ShowZoneName has dealt with the new zone's banner.
    m_iZoneNameImageId = 0;
    // Entering the same zone again keeps the record, model and music. Clearing the ready flag
    // still makes CheckFieldReady announce the zone again, so those who wait for that message are
    // not left waiting.
    if (iZoneId == m_iCurrentZoneId) {
        m_ucMusicChanged = 0;
        m_ucFieldReady = 0;
        return true;
    }
    RvGameInfoTask* pkGameInfo = FindGameInfo();
    if (!pkGameInfo) {
        NiLogMessage(FAILURE_LOG_CHANNEL, "No Task[%d](GameInfo)\n", RvGameInfoTask::TYPE_ID);
        return false;
    }
    // Must be read before m_pkZoneData is replaced, because the interface lock below depends on
    // the difference between the old and the new flags.
    const uint16_t usPreviousFlags = m_pkZoneData ? m_pkZoneData->Get<uint16_t>(RvZoneField::FLAGS) : 0;
    m_pkZoneData = pkGameInfo->GetZoneData(iZoneId);
    if (!m_pkZoneData) {
        NiLogMessage(FAILURE_LOG_CHANNEL, "No ZoneData ID[%d]\n", iZoneId);
        return false;
    }
    const RvZoneDataRecord& kZone = *m_pkZoneData;
    NiLogMessage(PROGRESS_LOG_CHANNEL, "RvFieldInfoTask::FieldDataChange[%d] Sound\n", iZoneId);
    ChangeMusic(static_cast<float>(iFadeMs));
    const std::string kModel = "Map/Zone/Model/" + ZoneText(kZone, RvZoneField::MODEL_FILE);
    NiLogMessage(PROGRESS_LOG_CHANNEL, "RvFieldInfoTask::FieldDataChange[%d] LoadField[%s]\n", iZoneId, kModel.c_str());
    if (!m_pkScene->LoadField(DataPath(kModel).c_str(), true, false)) {
        NiLogMessage(FAILURE_LOG_CHANNEL, "No FieldData [%s]\n", kModel.c_str());
        return false;
    }
    LoadSpotTable(iZoneId);
    NiLogMessage(PROGRESS_LOG_CHANNEL, "RvFieldInfoTask::FieldDataChange[%d] FogMap\n", iZoneId);
    ApplyFog(0.0f);
    NiLogMessage(PROGRESS_LOG_CHANNEL, "RvFieldInfoTask::FieldDataChange[%d] CameraSet\n", iZoneId);
    SetCameraFar();
    NiLogMessage(PROGRESS_LOG_CHANNEL, "RvFieldInfoTask::FieldDataChange[%d] SkyData\n", iZoneId);
    ApplySky();
    NiLogMessage(PROGRESS_LOG_CHANNEL, "RvFieldInfoTask::FieldDataChange[%d] Glow\n", iZoneId);
    ApplyGlow();
    NiLogMessage(PROGRESS_LOG_CHANNEL, "RvFieldInfoTask::FieldDataChange[%d] LensFlare\n", iZoneId);
    ApplyLensFlare();
    LoadCollision(iZoneId);
    // The colour is three floats in a row, at 0, 4 and 8 bytes from the field's offset; the alpha
    // is fixed at 1.
    SetDefaultAvatarColor(NiColorA(kZone.Get<float>(RvZoneField::CHARACTER_COLOUR),
                                   kZone.Get<float>(RvZoneField::CHARACTER_COLOUR + 4),
                                   kZone.Get<float>(RvZoneField::CHARACTER_COLOUR + 8), 1.0f));
    NiLogMessage(FAILURE_LOG_CHANNEL, "RvFieldInfoTask::FieldDataChange[%d] no devil model colour to set\n", iZoneId);
    // The login file exists only for zones of type 4; entering a zone of any other type removes
    // it.
    if (kZone.Get<uint8_t>(RvZoneField::TYPE) == 4)
        WriteLoginFile();
    else
        DeleteFileA(MakeTestDataPath(LOGIN_FILE));
    const uint16_t usFlags = kZone.Get<uint16_t>(RvZoneField::FLAGS);
    // The exclusive or leaves only the bits that differ, so messages go out when the lock bit
    // itself flips and not when some other flag changes.
    if (usFlags != usPreviousFlags && ((usFlags ^ usPreviousFlags) & ZONE_FLAG_INTERFACE_LOCK))
        LockZoneInterfaces((usFlags & ZONE_FLAG_INTERFACE_LOCK) != 0);
    // Set only after all steps are through, so a failed change never marks the new zone as
    // current.
    m_iCurrentZoneId = iZoneId;
    m_ucFieldReady = 0;
    return true;
}

void RvFieldInfoTask::StopAreaSounds(float fFadeMs)
{
    // The sounds fade out by themselves, so their handles can be dropped at once. The destructor
    // stops them without a fade instead.
    for (const auto& kSound : m_kAreaSounds)
        StopSoundAfter(kSound.second, fFadeMs);
    m_kAreaSounds.clear();
}

// Needs m_pkZoneData to be set. The spot file named by the dynamic map comes first; the zone's own
// file is used when there is no dynamic map or its name is empty.
void RvFieldInfoTask::LoadSpotTable(int32_t iZoneId)
{
    RvGameInfoTask* pkGameInfo = FindGameInfo();
    m_pkDynamicMap = m_iDynamicMapId > 0 && pkGameInfo ? pkGameInfo->GetDynamicMapData(m_iDynamicMapId) : nullptr;
    // The old table is owned here and must go before a new one takes its place; deleting null on
    // the first load does nothing.
    delete m_pkSpotTable;
    m_pkSpotTable = nullptr;
    std::string kName;
    if (m_pkDynamicMap)
        kName = std::string(m_pkDynamicMap->TextAt(4).substr(0, FILE_NAME_SIZE - 1));
    if (kName.empty())
        kName = ZoneText(*m_pkZoneData, RvZoneField::SPOT_FILE);
    const std::string kTable = DataPath("BinaryData/Client/" + kName);
    const std::string kFormat = DataPath("BinaryData/Client/SpotDataFormat.txt");
    NiLogMessage(PROGRESS_LOG_CHANNEL, "RvFieldInfoTask::FieldDataChange[%d] SpotLoader[%s][%s]\n", iZoneId,
                 kTable.c_str(), kFormat.c_str());
    m_pkSpotTable = new RvSpotDataTable(kTable.c_str(), kFormat.c_str());
    // A table that cannot be read stays empty: the zone has no areas.
    m_pkSpotTable->ReadTableBinary();
}

void RvFieldInfoTask::SetCameraFar()
{
    RvCameraTask* pkCamera = FindCameraTask();
    KvCameraController* pkController = pkCamera ? pkCamera->GetCameraController() : nullptr;
    // Only the far plane changes; the near plane is passed back as it was. The record's value is
    // multiplied by 100, so 50 gives a far distance of 5000. Without a camera the step is skipped.
    if (pkController)
        pkController->SetNearFar(pkController->GetNear(), 100.0f * m_pkZoneData->Get<float>(RvZoneField::CAMERA_FAR));
}

void RvFieldInfoTask::LoadCollision(int32_t iZoneId)
{
    NiLogMessage(PROGRESS_LOG_CHANNEL, "RvFieldInfoTask::FieldDataChange[%d] Collision\n", iZoneId);
    const std::string kPath = DataPath("Map/Zone/Model/" + ZoneText(*m_pkZoneData, RvZoneField::COLLISION_FILE));
    const DWORD uiStart = timeGetTime();
    // On failure the flag is 0 and the zone runs without collision: FindPath then finds nothing
    // and TestSegment reports each way as free.
    m_ucCollisionLoaded = m_kCollision.LoadCollisionMap(kPath.c_str()) ? 1 : 0;
    // The unsigned subtraction stays right when the millisecond counter wraps: a start of
    // 4294967290 and an end of 10 give 16.
    m_iCollisionLoadMs = static_cast<int32_t>(timeGetTime() - uiStart);
    // Must come after the flag is set, since SetPathSearchLimit ignores the call when no map is
    // loaded.
    SetPathSearchLimit(DEFAULT_SEARCH_LIMIT);
    NiLogMessage(PROGRESS_LOG_CHANNEL, "RvFieldInfoTask::FieldDataChange[%d] Finish Load[%d]Time[%d]\n", iZoneId,
                 m_ucCollisionLoaded, m_iCollisionLoadMs);
}

void RvFieldInfoTask::LockZoneInterfaces(bool bLocked)
{
    RvTaskManager* pkManager = FieldTaskManager();
    if (!pkManager)
        return;
    // Sends one block or unblock message for each number in the list, each with its own message
    // object.
    for (int32_t iInterface : g_aiLockedInterfaces)
        pkManager->PostMessageToType(
            new RvTaskMessage(bLocked ? RV_TMES_BLOCK_PROCESS : RV_TMES_UNBLOCK_PROCESS, iInterface),
            RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Returns false when the user info task is missing or the file cannot be opened. Mode "w" replaces
// any earlier content. Selections 3 and 1 are written as "3,1," with a comma after the last number
// too.
bool RvFieldInfoTask::WriteLoginFile()
{
    RvTaskManager* pkManager = FieldTaskManager();
    RvUserInfoTask* pkUser =
        pkManager ? dynamic_cast<RvUserInfoTask*>(pkManager->FindTask(RV_TASK_TYPE_USER_INFO)) : nullptr;
    if (!pkUser)
        return false;
    FILE* pkFile = fopen(MakeTestDataPath(LOGIN_FILE), "w");
    if (!pkFile)
        return false;
    fprintf(pkFile, "%d,%d,", pkUser->GetSelectionA(), pkUser->GetSelectionB());
    fclose(pkFile);
    return true;
}

bool RvFieldInfoTask::ShowZoneName(int32_t iZoneId)
{
    // A request for a zone that is no longer current is refused and leaves the image ids
    // untouched.
    if (!m_pkZoneData || iZoneId != m_iCurrentZoneId)
        return false;
    const std::string kName = ZoneText(*m_pkZoneData, RvZoneField::NAME_IMAGE);
    // A zone without a name image sets both ids to -1, which releases the area names at once.
    if (kName.empty()) {
        m_iZoneNameBackImageId = m_iZoneNameImageId = -1;
        return true;
    }
    KvScreenImageManager* pkImages = KvScreenImageManager::GetInstance();
    const std::string kBack = DataPath("Map/Zone/Zonename/M_back.dds");
    m_iZoneNameBackImageId = ImageOrNone(pkImages->CreateImage(kBack.c_str(), 0, 0, 0, 0, 0));
    const std::string kImage = DataPath("Map/Zone/Zonename/" + kName);
    // A banner that cannot be shown is no banner: the area names do not wait for it.
    m_iZoneNameImageId = ImageOrNone(pkImages->CreateImage(kImage.c_str(), 0, 0, 0, 0, 0));
    return true;
}

// Returns true without drawing while the application or the camera is missing, since that is not
// counted as a failure. False means no scene or an exception during the update or the drawing;
// exceptions end here, so one bad frame does not stop the message loop.
bool RvFieldInfoTask::RenderField(RvFieldRenderFailure* pkFailure)
{
    if (!m_pkScene)
        return false;
    RvClientApplication* pkApp = GetApplication();
    RvCameraTask* pkCameraTask = FindCameraTask();
    NiCamera* pkCamera = pkCameraTask ? pkCameraTask->GetCamera() : nullptr;
    if (!pkApp || !pkCamera)
        return true;
    const float fTime = pkApp->GetAppTime();
    try {
        m_pkScene->Update(pkCamera, fTime);
        // Stays 0 when there is no player task or the player has no unit yet; otherwise it is the
        // distance from the camera to the player.
        float fDistance = 0.0f;
        RvPlayerInfoAccess* pkPlayer = FindPlayerInfoAccess();
        if (pkPlayer && pkPlayer->GetPlayerUnitId() > 0)
            fDistance = (pkPlayer->GetPlayerPosition() - pkCamera->GetWorldTranslate()).Length();
        const bool bSky = m_pkZoneData && m_pkZoneData->Get<uint8_t>(RvZoneField::SKY_FLAG) != 0;
        // The background is cleared to the fog colour, so distant fogged parts blend into the
        // places where nothing is drawn. It is read after the scene update so that it is the
        // colour of this frame.
        const NiColor& kFog = m_pkScene->GetFog().GetColor();
        const NiColorA kClear(kFog.r, kFog.g, kFog.b, 1.0f);
        KvWorldRenderer::RenderParams kParams = {pkCamera, fTime, &kClear, bSky, fDistance, false};
        m_pkScene->Render(kParams);
    } catch (const std::exception& kError) {
        if (pkFailure)
            snprintf(pkFailure->m_acText, sizeof(pkFailure->m_acText), "Fs(%s)", kError.what());
        return false;
    } catch (...) {
        if (pkFailure)
            snprintf(pkFailure->m_acText, sizeof(pkFailure->m_acText), "Fs(\xEF\xBC\x8D)");
        return false;
    }
    return true;
}

bool RvFieldInfoTask::DrawBrightness()
{
    if (!m_pkScene)
        return false;
    m_pkScene->DrawScreenBright(1.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    return true;
}

bool RvFieldInfoTask::UpdateQuake()
{
    if (!m_ucQuakeEnabled || !m_pkScene)
        return false;
    RvCameraTask* pkCameraTask = FindCameraTask();
    // Runs even when there is no camera task; the quake then gets a null camera.
    m_pkScene->GetScreenQuake().Update(GetTaskTime(), pkCameraTask ? pkCameraTask->GetCamera() : nullptr);
    return true;
}

bool RvFieldInfoTask::HasZoneFlag(uint16_t usMask) const
{
    // True if at least one bit of the mask is set, not necessarily all: flags 6 with mask 5 share
    // bit 4 and give true, while mask 1 gives false. Without a zone the result is false.
    return m_pkZoneData && (m_pkZoneData->Get<uint16_t>(RvZoneField::FLAGS) & usMask) != 0;
}

bool RvFieldInfoTask::FindPath(int32_t iStartX, int32_t iStartY, int32_t iGoalX, int32_t iGoalY,
                               std::list<NiPoint3>& kPoints)
{
    // Without a collision map the caller's list is left as it was. Past this point it is emptied
    // first, even if no path is found.
    if (!m_ucCollisionLoaded)
        return false;
    kPoints.clear();
    std::list<KvMapPoint> kFound;
    const bool bFound = m_kCollision.FindPath(static_cast<float>(iStartX), static_cast<float>(iStartY),
                                              static_cast<float>(iGoalX), static_cast<float>(iGoalY), kFound, 0);
    // Points are copied whatever the search returned, so callers must go by the result and not by
    // whether the list is empty. The height is set to 0 because the search works in the plane.
    for (const KvMapPoint& kPoint : kFound)
        kPoints.emplace_back(static_cast<float>(kPoint.x), static_cast<float>(kPoint.y), 0.0f);
    return bFound;
}

// True means that the way is free. The outputs are written only when a wall is hit, each may be
// null, and their heights are 0.
bool RvFieldInfoTask::TestSegment(int32_t iStartX, int32_t iStartY, int32_t iEndX, int32_t iEndY, NiPoint3* pkWallStart,
                                  NiPoint3* pkWallEnd, NiPoint3* pkHit)
{
    if (!m_ucCollisionLoaded)
        return true;
    const KvMapPoint kStart{iStartX, iStartY};
    const KvMapPoint kEnd{iEndX, iEndY};
    float fHitX = 0.0f, fHitY = 0.0f;
    int32_t aiWall[4] = {0, 0, 0, 0};
    if (m_kCollision.Raycast(kStart, kEnd, fHitX, fHitY, aiWall))
        return true;
    if (pkWallStart)
        *pkWallStart = NiPoint3(static_cast<float>(aiWall[0]), static_cast<float>(aiWall[1]), 0.0f);
    if (pkWallEnd)
        *pkWallEnd = NiPoint3(static_cast<float>(aiWall[2]), static_cast<float>(aiWall[3]), 0.0f);
    if (pkHit)
        *pkHit = NiPoint3(fHitX, fHitY, 0.0f);
    return false;
}

void RvFieldInfoTask::SetPathSearchLimit(int32_t iLimit)
{
    // The limit is not remembered when no map is loaded, and a successful LoadCollision puts the
    // default back, so a special limit lasts only until the next zone load.
    if (m_ucCollisionLoaded)
        m_kCollision.SetSearchLimit(iLimit);
}

bool RvFieldInfoTask::PlayEffect(int32_t iEffectId, const char* pcPath, const NiPoint3& kPosition, bool bSnapToGround,
                                 float fScale, float fDuration, int32_t iUserValue, int32_t iFlag)
{
    if (!m_pkScene)
        return false;
    NiPoint3 kAt = kPosition;
    // The ray starts 10000 above the point and is 20000 long, so it covers 10000 to either side:
    // for a height of 500 it runs from 10500 down to -9500. If it hits nothing, the given height
    // is kept.
    if (bSnapToGround) {
        const NiPoint3 kStart(kAt.x, kAt.y, kAt.z + 10000.0f);
        NiPoint3 kHit;
        if (m_pkScene->RaycastDown(&kStart, 20000.0f, &kHit, nullptr))
            kAt.z = kHit.z;
    }
    return m_pkScene->PlayEffect(iEffectId, pcPath, &kAt, &NiMatrix3::IDENTITY, fScale, 2, iFlag, fDuration,
                                 iUserValue);
}

bool RvFieldInfoTask::StopEffect(int32_t iEffectId, float fFadeSeconds)
{
    return m_pkScene && m_pkScene->StopEffect(iEffectId, fFadeSeconds);
}

bool RvFieldInfoTask::StartQuake(float fDuration, float fAmplitude, bool bForce)
{
    if ((!m_ucQuakeEnabled && !bForce) || !m_pkScene)
        return false;
    m_pkScene->GetScreenQuake().Start(fDuration, fAmplitude);
    return true;
}

bool RvFieldInfoTask::StopQuake()
{
    // Does not look at the enabled flag, so a quake can be reset whether or not quakes are
    // switched on.
    if (!m_pkScene)
        return false;
    m_pkScene->GetScreenQuake().Reset();
    return true;
}

void RvFieldInfoTask::SetQuakeEnabled(bool bEnabled)
{
    // The old flag has to be tested before it is overwritten, because only a change from on to off
    // resets the quake. UpdateQuake stops working once the flag is 0, so a running shake would
    // otherwise keep its last state.
    if (m_ucQuakeEnabled && !bEnabled)
        StopQuake();
    m_ucQuakeEnabled = bEnabled ? 1 : 0;
}

// Both arguments are really pointers, so the compiler does not check their size; each must have
// room for two values.
void RvFieldInfoTask::GetPositions(int32_t aiPrevious[2], int32_t aiCurrent[2]) const
{
    aiPrevious[0] = m_aiPreviousPosition[0];
    aiPrevious[1] = m_aiPreviousPosition[1];
    aiCurrent[0] = m_aiCurrentPosition[0];
    aiCurrent[1] = m_aiCurrentPosition[1];
}

// Has to run before the factory is asked for a task of this type.
void RegisterFieldInfoTask()
{
    RvTaskFactory::Register(RvFieldInfoTask::TYPE_ID, &CreateFieldInfoTask);
}

// Null while there is no scene or no field. The table is taken from the field of the moment, so
// ask again after a zone change instead of keeping the pointer.
KvZoneObjectTable* RvFieldInfoTask::GetZoneObjectTable() const
{
    KvFieldData* pkField = m_pkScene ? m_pkScene->GetField() : nullptr;
    return pkField ? pkField->GetZoneObjectTable() : nullptr;
}

void RvFieldInfoTask::SetFieldObjectsEnabled(bool bEnabled)
{
    // Only stores the flag; the call itself changes nothing in the scene.
    m_ucFieldObjectsEnabled = bEnabled ? 1 : 0;
}
