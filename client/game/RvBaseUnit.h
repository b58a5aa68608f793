#pragma once
// The root of every unit that stands in the 3D field: id, place and facing, the model that
// draws it in the zone's world renderer, its head information, the timed path it walks and
// the action it plays. Only the unit manager creates, finds and destroys units; everything
// else reaches them by unit id through it.
//
// Times are unsigned 32-bit milliseconds of the game clock; angles are radians; z is up.

#include "client/game/records/RvUnitData.h"
#include "client/graphics/KvCharacter.h"
#include "engine/system/NiClassInfo.h"
#include "engine/system/NiPoint3.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class KvWorldRenderer;

// Unit kinds: single bits, so that sets of kinds are masks.
enum RvUnitKind : int
{
    RV_UNIT_OWN_PLAYER = 1,
    RV_UNIT_OTHER_PLAYER = 2,
    RV_UNIT_OWN_PARTNER = 4,
    RV_UNIT_OTHER_PARTNER = 8,
    RV_UNIT_FIELD_DEVIL = 16,
    RV_UNIT_HUMAN_NPC = 32,
    RV_UNIT_DEVIL_NPC = 64,
    RV_UNIT_NPC = 128,
    RV_UNIT_GIMMICK = 256,
    RV_UNIT_BAZAAR = 4096,
    RV_UNIT_PICKING = 8192,
};

// One timed stretch of a unit's path.
class RvPathSegment : public NiRefObject
{
public:
    uint32_t m_startTime = 0;
    uint32_t m_endTime = 0;
    // Kind 0: the facing direction to turn to. z is always 0.
    NiPoint3 m_target = NiPoint3(0.0f, 0.0f, 0.0f);
    int32_t m_kind = 0;
    // Kind 0: the facing direction when queued. z is always 0.
    NiPoint3 m_start = NiPoint3(0.0f, 0.0f, 0.0f);
    float m_speed = 300.0f;
};
NI_DECLARE_HANDLE(RvPathSegment);

// One step of an action: a motion named by its action key and how it ends.
class RvActionStep : public NiRefObject
{
public:
    int32_t m_motionKey = 0;
    bool m_loop = false;
    bool m_restart = false;
    float m_speed = 1.0f;
    float m_startTime = 0.0f;
    // Seconds; 0 = no time limit.
    float m_duration = 0.0f;
    char m_endKey[20] = "end";
};
NI_DECLARE_HANDLE(RvActionStep);

// One action of a class-wide action table.
class RvActionEntry : public NiRefObject
{
public:
    int32_t m_actionId = 0;
    bool m_breakOnMove = false;
    bool m_repeat = false;
    // > 0: the action that follows the last step; otherwise none.
    int32_t m_nextAction = -1;
    std::vector<RvActionStepPtr> m_steps;

    // Appends a step; false when it cannot be made.
    bool AddStep(int32_t iMotionKey, bool bLoop, bool bRestart = false, float fDuration = 0.0f,
                 float fStartTime = 0.0f);
};
NI_DECLARE_HANDLE(RvActionEntry);

// Action id -> entry, shared by every unit of a class.
typedef std::map<int32_t, RvActionEntryPtr> RvActionTable;

// What the model-data record says about one motion of a model.
struct RvMotionInfo
{
    float m_speedFactor = 0.0f;
    int32_t m_soundId = 0;
    float m_soundDelay = 0.0f;
    bool m_hideHeldItems = false;
    float m_trailStart = 0.0f;
    float m_trailEnd = 0.0f;

    // Byte offsets inside a 32-byte motion item of the model-data record (the key is at 0).
    static constexpr size_t SPEED_FACTOR_OFFSET = 4;
    static constexpr size_t SOUND_ID_OFFSET = 8;
    static constexpr size_t SOUND_DELAY_OFFSET = 12;
    static constexpr size_t HIDE_ITEMS_OFFSET = 16;
    static constexpr size_t TRAIL_START_OFFSET = 20;
    static constexpr size_t TRAIL_END_OFFSET = 24;
    // The model scale and the model name (the file name inside the bone folder) inside the record.
    static constexpr size_t MODEL_SCALE_OFFSET = 4;
    static constexpr size_t MODEL_NAME_OFFSET = 8;
    static constexpr size_t MODEL_NAME_SIZE = 64;

    // False when the record is null or has no item for the motion.
    static bool Find(const RvCModelDataRecord* pkRecord, int iMotionId, RvMotionInfo& kInfo);
    static float GetModelScale(const RvCModelDataRecord* pkRecord);
    // Empty for a null record.
    static std::string GetModelName(const RvCModelDataRecord* pkRecord);
};

NI_DECLARE_HANDLE(RvBaseUnit);

class RvBaseUnit : public NiRefObject
{
    NI_DECLARE_ROOT_CLASS(RvBaseUnit);

public:
    // Log channels: field attach and detach steps, and missing data.
    static constexpr int LOG_FIELD = 1;
    static constexpr int LOG_DATA = 12;
    static constexpr int ACTION_NONE = -1;
    static constexpr int ACTION_HOLD = 256;

    explicit RvBaseUnit(int32_t iUnitId);
    ~RvBaseUnit() override;

    // The virtual operations in slot order after the destructor, DeleteSelf and GetClassInfo.
    virtual bool Initialize(int iArgument) = 0;
    virtual bool CreateModel() = 0;
    virtual bool AddFieldSystem(float fFadeSeconds);
    // False with the step text in kError ("DelField1[%d]") when the detach failed part-way.
    virtual bool DelFieldSystem(float fDelaySeconds);
    virtual bool SetPosition(const NiPoint3& kPosition, float fFacingAngle, uint32_t uiTime);
    virtual bool UpdateMove(uint32_t uiNow, bool bInView);
    virtual bool SetAction(int iAction);
    virtual bool SetVisible(bool bVisible);
    virtual bool ApplyAppearance();
    virtual bool SetupMotionMap();
    virtual bool MoveStep(uint32_t uiTime, uint32_t uiPrevious, bool bInView);
    virtual bool TurnTowards(const NiPoint3& kDirection, uint32_t uiTime, uint32_t uiPrevious, int iRateIndex);
    virtual bool PlayAction(uint32_t uiNow, bool bInView);
    virtual bool PlayMoveAnimation(uint32_t uiNow);
    virtual bool GetMotionIds(int& iRest, int& iWalk, int& iRun);
    virtual bool SetHandItemsVisible(bool bVisible);
    virtual bool SnapToGround();
    virtual bool ResetHeadInfo();
    virtual bool UpdateHeadInfoMode();

    // Ids, model and data.
    bool SetFieldSystem(KvWorldRenderer* pkFieldSystem);
    KvWorldRenderer* GetFieldSystem() const { return m_fieldSystem; }
    int32_t GetUnitId() const { return m_unitId; }
    int32_t GetAliasId() const { return m_aliasId; }
    void SetAliasId(int32_t iId) { m_aliasId = iId; }
    KvCharacter* GetModel() const { return m_model; }
    RvUnitData* GetUnitData() const { return m_unitData; }
    void SetUnitData(RvUnitData* pkData) { m_unitData = pkData; }
    const char* GetStatusName() const;
    const NiPoint3& GetPosition() const { return m_position; }
    const NiPoint3& GetDirection() const { return m_direction; }
    int GetCharacterId() const;
    uint8_t GetPopState() const { return m_popState; }
    void SetPopState(uint8_t ucState) { m_popState = ucState; }
    bool IsVisible() const { return m_visible; }
    bool IsInView() const { return m_inView; }
    uint32_t GetLastUpdateTime() const { return m_lastUpdateTime; }
    uint32_t GetDeleteTime() const { return m_deleteTime; }
    const std::string& GetModelPath() const { return m_modelPath; }

    // Head information.
    void SetHeadInfoEnabled(bool bEnabled) { m_headInfoEnabled = bEnabled; }
    bool IsHeadInfoEnabled() const { return m_headInfoEnabled; }
    int32_t GetHeadInfoId() const { return m_headInfoId; }
    void MarkHeadInfoDirty() { m_headInfoDirty = true; }
    bool IsHeadInfoDirty() const { return m_headInfoDirty; }
    void SetNameDisplay(uint8_t ucValue);
    uint8_t GetNameDisplay() const { return m_nameDisplay; }
    void SetGaugeMode(int8_t cMode) { m_gaugeMode = cMode; }
    int8_t GetGaugeMode() const { return m_gaugeMode; }
    void StepGaugeMode(bool bUp);
    void ShowGaugeFor(bool bShort);
    bool IsGaugeShown() const { return m_gaugeShown; }
    bool RefreshHeadInfo(bool bFull);

    // Opacity, speeds and turn rates.
    void SetAlpha(float fAlpha, float fSeconds);
    float GetAlpha() const { return m_alpha; }
    bool IsFadedOut() const { return m_alpha <= 0.05f; }
    void SetLoadPriority(int32_t iPriority) { m_loadPriority = iPriority; }
    void SetIdleDelay(uint32_t uiDelay) { m_idleDelay = uiDelay; }
    float GetMoveSpeed(int iIndex) const;
    void SetMoveSpeed(int iIndex, float fSpeed);
    float GetTurnRate(int iIndex) const;
    void SetTurnRate(int iIndex, float fRate);

    // Facing.
    bool SetFacingAngle(float fAngle);
    bool SetFacingDegrees(int iDegrees);
    bool FaceDirection(const NiPoint3& kDirection);
    int GetFacingDegrees() const;
    static int AngleToDegrees(const float afDirection[2]);
    static void DirectionFromDegrees(int iDegrees, NiPoint3& kDirection);

    // Placement and the ground.
    bool GetNodePosition(const char* pcNode, NiPoint3& kPosition) const;
    bool ProbeGround(NiPoint3& kPoint, float fUp, float fLength) const;
    bool PlaceAt(const NiPoint3& kPoint, bool bClearPath);
    bool PlaceOnGround(const NiPoint3& kPoint, bool bClearPath);

    // Effects, sounds and special motions.
    bool StopFieldEffect();
    bool PlayFieldEffect(int iEffectId, const char* pcEffectFile);
    int GetFieldEffectId() const { return m_fieldEffectId; }
    bool StopModelEffect(int iEffectId, float fFadeSeconds);
    bool AttachModelEffect(int iEffectId, const char* pcEffectFile, const char* pcNode, float fScale, float fDuration,
                           int iUserValue);
    int PlayUnitSound(int iSoundId, int iOption, bool bPositional, bool bOriented);
    bool PlayIdleOrDeath();
    bool PlayCastMotion(int iMotionA, int iMotionB);
    bool SetRideMotions(int iMotionA, int iMotionB);

    // Paths.
    bool QueuePathPoint(const NiPoint3& kTarget, int iKind, uint32_t uiStart, uint32_t uiEnd);
    bool SetPath(uint32_t uiStart, uint32_t uiEnd, const NiPoint3& kTarget, int iKind);
    bool QueueTurn(const NiPoint3& kDirection, uint32_t uiStart, int iRateIndex);
    bool QueueTurnDegrees(float fDegrees, uint32_t uiStart, int iRateIndex);
    bool QueueTurnRadians(float fRadians, uint32_t uiStart, int iRateIndex);
    void ClearPath();
    bool CorrectPosition(uint32_t uiStamp, const NiPoint3& kPoint);
    bool AdvanceSegment(uint32_t uiNow);
    bool NextStepTime(uint32_t uiNow, uint32_t uiPrevious, uint32_t& uiStep);
    RvPathSegment* GetCurrentSegment() const { return m_currentSegment; }
    const std::deque<RvPathSegmentPtr>& GetPathQueue() const { return m_pathQueue; }

    // Actions and motions.
    int GetAction() const { return m_action; }
    bool ClearAction();
    bool PlayAttackMotion(int iMotionId, bool bTrail, bool bVariantA, bool bMuzzle, bool bVariantB);
    void SetActionTable(const RvActionTable* pkTable) { m_actionTable = pkTable; }
    void SetMotion(int iActionKey, int iMotionId) { m_motionMap[iActionKey] = iMotionId; }
    // -1 when the map has no entry for the key.
    int GetMotion(int iActionKey) const;
    int GetCurrentMotion() const { return m_currentMotion; }
    float GetMotionRate() const { return m_motionRate; }
    int GetSoundHandle() const { return m_soundHandle; }

    // The text of the last failed detach, "" otherwise.
    const char* GetLastError() const { return m_lastError; }

protected:
    // Deletes the model now, with its field effect and head-information entry; records the
    // step reached in m_lastError when a step fails.
    bool DeleteModel(int& iStep);
    bool FindMotionInfo(int iMotionId, RvMotionInfo& kInfo) const;
    RvUnitStatus* GetStatus() const;
    void MoveModelTo(const NiPoint3& kPoint);
    void PlayPendingSound(uint32_t uiNow);
    // Moving to resting motions waits m_idleDelay first: false while the wait runs.
    bool ReadyToSwitchMotion(int iKey, uint32_t uiNow);
    // Plays the movement motion (or only changes the rate of the running one).
    void StartMoveMotion(int iMotion, int iKey, float fFactor, float fRate);
    // Removes the queued segments that start later than the time.
    void TrimQueueAfter(uint32_t uiStart);

    KvWorldRenderer* m_fieldSystem;
    KvCharacterPtr m_model;
    bool m_visible;
    bool m_headInfoEnabled;
    int32_t m_loadPriority;
    float m_alpha;
    int32_t m_unitId;
    int32_t m_aliasId;
    uint32_t m_deleteTime;
    uint8_t m_popState;
    int32_t m_headInfoId;
    bool m_headInfoDirty;
    bool m_gaugeShown;
    int8_t m_gaugeMode;
    uint32_t m_gaugeUntil;
    uint8_t m_nameDisplay;
    std::string m_modelPath;
    NiPoint3 m_modelForward;
    NiPoint3 m_position;
    NiPoint3 m_direction;
    uint32_t m_lastUpdateTime;
    bool m_inView;
    uint32_t m_lastGroundProbe;
    float m_moveSpeeds[6];
    float m_turnRates[3];
    RvPathSegmentPtr m_currentSegment;
    std::deque<RvPathSegmentPtr> m_pathQueue;
    uint32_t m_lastCorrectionTime;
    const RvActionTable* m_actionTable;
    std::unordered_map<int, int> m_motionMap;
    int32_t m_action;
    int32_t m_currentMotion;
    int32_t m_currentMotionKey;
    int32_t m_actionEntryId;
    uint32_t m_stepStartTime;
    uint32_t m_idleWaitStart;
    uint32_t m_idleDelay;
    float m_motionRate;
    uint32_t m_soundTime;
    int32_t m_soundId;
    int32_t m_soundHandle;
    int32_t m_fieldEffectId;
    // Index into the current action entry's steps; -1 = none.
    int m_actionStep;
    RvUnitDataPtr m_unitData;
    char m_lastError[32];
};
