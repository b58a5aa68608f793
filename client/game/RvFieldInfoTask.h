#pragma once
// The field information task (type 181, "ZoneProc", registered as "FieldInfo"): it owns the
// scene of the zone the player is in (the field system) and what changes with the zone: the
// field model, the collision map, the spot table with its areas, sky, fog, glow, lens flare,
// camera far plane, zone music, the zone name banner and the last-login file. It changes the
// zone on message 26, reports message 28 once the new field is ready, draws the scene on
// messages 7 and 8 and serves the scene, the collision map, effects and quakes to the units.
//
// The zone change, the task and its services: RvFieldInfoTask.cpp; the zone's sky, fog, glow
// and lens flare: RvFieldInfoTaskEnvironment.cpp; the areas and the music:
// RvFieldInfoTaskAreas.cpp.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvCharacterTables.h"
#include "client/data/RvWorldTables.h"
#include "client/graphics/KvCollisionMap.h"
#include "engine/system/NiPoint3.h"

#include <cstdint>
#include <list>
#include <map>

class KvWorldRenderer;
class KvZoneObjectTable;
class RvDynamicMapDataTable;

// A text failure of the field render, in the form the frame's failure handling reports.
struct RvFieldRenderFailure
{
    static constexpr int TEXT_SIZE = 256;
    char m_acText[TEXT_SIZE] = {};
};

class RvFieldInfoTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_FIELD_INFO;
    static constexpr const char* TASK_NAME = "ZoneProc";
    static constexpr const char* REGISTERED_NAME = "FieldInfo";
    static constexpr int32_t RUN_ORDER = 9;
    static constexpr int32_t DEFAULT_SEARCH_LIMIT = 10000;
    static constexpr const char* LOGIN_FILE = "_TalveriLogin.dat";
    static constexpr uint16_t ZONE_FLAG_INTERFACE_LOCK = 0x0001;
    static constexpr int PROGRESS_LOG_CHANNEL = 1;
    static constexpr int FAILURE_LOG_CHANNEL = 12;

    RvFieldInfoTask();
    ~RvFieldInfoTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // Services for other code.
    KvWorldRenderer* GetFieldSystem() const { return m_pkScene; }
    // The loaded field's zone object table, or null without a field.
    KvZoneObjectTable* GetZoneObjectTable() const;
    const RvZoneDataRecord* GetZoneData() const { return m_pkZoneData; }
    const RvZoneDataRecord* GetCurrentZoneRecord() const { return GetZoneData(); }
    const RvZoneDataRecord* GetCurrentZone() const { return GetZoneData(); }
    // Event scenes switch the field system's registered objects off while they play.
    void SetFieldObjectsEnabled(bool bEnabled);
    bool AreFieldObjectsEnabled() const { return m_ucFieldObjectsEnabled != 0; }
    bool HasZoneFlag(uint16_t usMask) const;
    bool TestZoneFlags(uint16_t usMask) const { return HasZoneFlag(usMask); }
    const RvSpotDataTable* GetSpotTable() const { return m_pkSpotTable; }
    bool FindPath(int32_t iStartX, int32_t iStartY, int32_t iGoalX, int32_t iGoalY, std::list<NiPoint3>& kPoints);
    bool TestSegment(int32_t iStartX, int32_t iStartY, int32_t iEndX, int32_t iEndY, NiPoint3* pkWallStart,
                     NiPoint3* pkWallEnd, NiPoint3* pkHit);
    void SetPathSearchLimit(int32_t iLimit);
    void ResetPathSearchLimit() { SetPathSearchLimit(DEFAULT_SEARCH_LIMIT); }
    bool PlayEffect(int32_t iEffectId, const char* pcPath, const NiPoint3& kPosition, bool bSnapToGround, float fScale,
                    float fDuration, int32_t iUserValue, int32_t iFlag);
    bool StopEffect(int32_t iEffectId, float fFadeSeconds);
    bool StartQuake(float fDuration, float fAmplitude, bool bForce);
    bool StopQuake();
    void SetQuakeEnabled(bool bEnabled);
    bool IsQuakeEnabled() const { return m_ucQuakeEnabled != 0; }
    // Restarts the zone's wait (for its field to be ready, or for the next load after a failed one) from now, with
    // the wait it was armed with, so that a scripted event played meanwhile does not count; nothing when none runs.
    void ResetFieldTimer();

    // The zone change (message 26 and the ready check's retries).
    bool FieldDataChange(int32_t iZoneId, int32_t iFadeMs);
    bool WriteLoginFile();
    void LockZoneInterfaces(bool bLocked);
    void CheckFieldReady();
    bool ShowZoneName(int32_t iZoneId);
    // Draws the scene (message 7); on a failure of the scene the text "Fs(...)" is written to
    // the failure and the result is false.
    bool RenderField(RvFieldRenderFailure* pkFailure);
    bool DrawBrightness();
    bool UpdateQuake();

    // Zone environment.
    bool SetSkyLayer(int32_t iIndex, const char* pcName);
    bool ApplyFog(float fBlendSeconds);
    static bool IsDaytime(float fMinutes) { return fMinutes >= 360.0f && fMinutes <= 1080.0f; }

    // Areas and music.
    bool CheckSpots(const int32_t aiPrevious[2], const int32_t aiNew[2], bool bTestPrevious, float fDelay);
    bool OnOwnMoveRequest(const RvTaskMessage* pkMessage);
    bool OnUnitMove(const RvTaskMessage* pkMessage);
    bool OnUnitMoveEx(const RvTaskMessage* pkMessage);
    bool OnUnitMoveList(const RvTaskMessage* pkMessage);
    bool StartFieldMusic(float fFadeMs);
    void SuspendFieldMusic(bool bPlay, bool bKeepPosition, float fFadeMs);
    bool SwitchSecondMusic(bool bOn);

    // State, for the code that reads it and for tests.
    int32_t GetCurrentZoneId() const { return m_iCurrentZoneId; }
    bool IsFieldReady() const { return m_ucFieldReady != 0; }
    bool IsCollisionLoaded() const { return m_ucCollisionLoaded != 0; }
    bool AreSpotsActive() const { return m_ucSpotsActive != 0; }
    int32_t GetRetryCount() const { return m_iRetryCount; }
    float GetRetryTime() const { return m_fRetryTime; }
    int32_t GetRetryZoneId() const { return m_iRetryZoneId; }
    int32_t GetDynamicMapId() const { return m_iDynamicMapId; }
    void GetPositions(int32_t aiPrevious[2], int32_t aiCurrent[2]) const;
    int32_t GetZoneNameImageId() const { return m_iZoneNameImageId; }
    int32_t GetZoneNameBackImageId() const { return m_iZoneNameBackImageId; }
    int32_t GetPendingAreaNameId() const { return m_iPendingAreaNameId; }
    int32_t GetAreaNameImageId() const { return m_iAreaNameImageId; }
    int32_t GetLastAreaNameId() const { return m_iLastAreaNameId; }
    const std::map<int32_t, int32_t>& GetAreaSounds() const { return m_kAreaSounds; }
    int32_t GetSuspensionCount() const { return m_iMusicSuspension; }
    bool IsSecondMusicActive() const { return m_ucSecondActive != 0; }
    bool IsMusicChanged() const { return m_ucMusicChanged != 0; }
    int32_t GetMainChannel() const { return m_iMainChannel; }
    int32_t GetSecondChannel() const { return m_iSecondChannel; }
    float GetSecondStopTime() const { return m_fSecondStopTime; }
    const KvCollisionMap& GetCollisionMap() const { return m_kCollision; }

private:
    void ApplyConstructionOptions();
    void ApplyCharacterOptions();
    void StopAreaSounds(float fFadeMs);
    void LoadSpotTable(int32_t iZoneId);
    void SetCameraFar();
    void ApplySky();
    void ApplyGlow();
    void ApplyLensFlare();
    void LoadCollision(int32_t iZoneId);
    void ChangeMusic(float fFadeMs);
    // Silences the music not meant to be heard and fades out the one that is.
    void FadeOutHeardMusic(float fFadeMs);
    void ShowPendingAreaName();
    void OnZoneChangeMessage(int32_t iZoneId);
    void OnZoneEntry(const RvTaskMessage* pkMessage);
    void OnMusicSuspension(const RvTaskMessage* pkMessage);
    // The area test for a move of the own unit to (x, y) at a server time.
    bool MoveOwnUnit(float fX, float fY, float fServerTime);
    bool MoveTo(float fX, float fY, float fDelay);

    KvWorldRenderer* m_pkScene;
    int32_t m_iCurrentZoneId;
    uint8_t m_ucFieldReady;
    KvCollisionMap m_kCollision;
    uint8_t m_ucCollisionLoaded;
    const RvZoneDataRecord* m_pkZoneData;
    // Music.
    int32_t m_iMusicSuspension;
    uint8_t m_ucSwitchAllowed;
    int32_t m_iMainChannel;
    int32_t m_iSecondChannel;
    uint8_t m_ucSecondActive;
    float m_fSecondStopTime;
    uint8_t m_ucMusicChanged;
    int32_t m_iMainMusicId;
    int32_t m_iSecondMusicId;
    // Areas.
    int32_t m_iDynamicMapId;
    const RvDynamicMapDataRecord* m_pkDynamicMap;
    RvSpotDataTable* m_pkSpotTable;
    uint8_t m_ucSpotsActive;
    int32_t m_aiPreviousPosition[2];
    int32_t m_aiCurrentPosition[2];
    int32_t m_iZoneNameImageId;
    int32_t m_iZoneNameBackImageId;
    int32_t m_iPendingAreaNameId;
    int32_t m_iAreaNameImageId;
    int32_t m_iLastAreaNameId;
    std::map<int32_t, int32_t> m_kAreaSounds;
    // Retries of the zone being loaded.
    int32_t m_iRetryCount;
    float m_fRetryTime;
    float m_fRetryWait = 0.0f; // the wait the retry time was armed with
    int32_t m_iRetryZoneId;
    uint8_t m_ucQuakeEnabled;
    int32_t m_iCollisionLoadMs;
    float m_fLastTimeOfDay;
    uint8_t m_ucFieldObjectsEnabled = 1;
};

// Registers the field information task's constructor with the task factory.
void RegisterFieldInfoTask();
