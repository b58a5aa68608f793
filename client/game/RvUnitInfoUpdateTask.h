#pragma once
// The unit update task (type 184, "UnitInfoUpdate"): it turns the server's unit traffic, and
// the few unit messages of the zone change, login and skill tasks, into changes of the unit
// manager (type 179). It owns no unit; it finds the manager by type on every message.
//
// A zone entry (244) raises the zone-loading flag and stamps the zone: creations with another
// stamp are dropped, shows are queued until the zone data finished loading (28). Units shown
// by 236 leave after 10 s and go after 60 s unless the server says otherwise; bodies and drop
// objects that replace a dying devil wait for both its timer and the server's show; dead
// characters keep their death effect, retried each second until their model is ready; rides
// that could not be done yet are retried each frame.
//
// The task, its message table, movement and zone gate: RvUnitInfoUpdateTask.cpp; creation:
// RvUnitInfoUpdateTaskPop.cpp; appearance, removal, death and revival:
// RvUnitInfoUpdateTaskLife.cpp; parameters, status effects and riding:
// RvUnitInfoUpdateTaskParams.cpp.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/records/RvBattleMessages.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class RvTaskMessage;
class RvUnitInfo;
class RvUnitStatus;
struct RvStatusEffectEntry;

class UnitInfoUpdateTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_UNIT_INFO_UPDATE;
    static constexpr const char* TASK_NAME = "UnitInfoUpdate";
    static constexpr int32_t RUN_ORDER = 175;
    static constexpr float TITLE_RETRY_SECONDS = 5.0f;
    static constexpr int32_t TITLE_RETRIES = 10;
    static constexpr float APPEAR_DEPOP_SECONDS = 10.0f;
    static constexpr float APPEAR_REMOVE_SECONDS = 60.0f;
    // Messages this task posts to itself with a delay.
    static constexpr uint32_t TITLE_RETRY_CODE = 74;  // param1 = devil unit id, param2 = retry count
    static constexpr uint32_t BODY_SHOW_CODE = 136;   // param1 = the body replacing a field devil
    static constexpr uint32_t SET_ACTION_CODE = 250;  // param1 = unit id, param2 = action
    static constexpr uint32_t STATE_8_END_CODE = 251; // param1 = unit id: its state 8 returns to 0

    struct Replacement
    {
        int32_t m_unitId = 0;
        int32_t m_sourceId = 0;
        uint8_t m_timerDone = 0;
        uint8_t m_showRequested = 0;
        int32_t m_reason = 0;
    };
    struct AppearTimer
    {
        int32_t m_unitId = 0;
        float m_startTime = 0.0f;
        uint8_t m_depopped = 0;
    };
    // One status effect as the server sends it.
    struct EffectEntry
    {
        int32_t m_id = 0;
        uint8_t m_level = 0;
        int32_t m_duration = 0;
    };

    UnitInfoUpdateTask();
    ~UnitInfoUpdateTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // State, for the field and the interface.
    bool IsZoneLoading() const { return m_zoneLoading != 0; }
    int32_t GetZoneStamp() const { return m_zoneStamp; }
    const std::vector<int32_t>& GetPendingShows() const { return m_pendingShows; }
    const std::map<int32_t, Replacement>& GetReplacements() const { return m_replacements; }
    const std::map<int32_t, int32_t>& GetSourceMap() const { return m_sourceMap; }
    const std::map<int32_t, int32_t>& GetPendingRides() const { return m_pendingRides; }
    const std::map<int32_t, float>& GetFadeBackTimes() const { return m_fadeBackTimes; }
    const std::set<int32_t>& GetCorpses() const { return m_corpses; }
    const std::map<int32_t, AppearTimer>& GetAppearTimers() const { return m_appearTimers; }

    // The devil title of the bond value into a 300-byte field; false without a text.
    static bool MakeDevilTitle(char* pcTitle, const char* pcOwnerName, uint16_t usBond);
    // The client message of a bond value (10350-10357).
    static int32_t DevilTitleMessageId(uint16_t usBond);
    // A box's value as sent (a float) for the unit's int32 value: toward zero, saturated at the
    // int32 limits, 0 for NaN.
    static int32_t ItemsValueOf(float fValue);

private:
    // Movement and the small updates.
    void MoveUnit(RvUnitInfo& kUnits, int32_t iUnitId, float fX, float fY, float fStart, float fEnd);
    void CorrectUnitPosition(RvUnitInfo& kUnits, int32_t iUnitId, float fX, float fY, float fTime);
    void TurnUnit(RvUnitInfo& kUnits, int32_t iUnitId, float fAngle, float fTime);
    void PlaceUnit(RvUnitInfo& kUnits, int32_t iUnitId, float fX, float fY, float fAngle);
    void PlayPointEffect(float fX, float fY, float fZ);
    void StartSkillPerform(const RvTaskMessage& kMessage);
    void ResetZone(int32_t iStamp);
    void ProcessPendingShows();

    // Creation (RvUnitInfoUpdateTaskPop.cpp).
    bool HandlePop(RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    void PopOwnPlayer(RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    void PopPlayer(RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    void PopOwnPartner(RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    void PopPartnerDevil(RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    void PopFieldDevil(RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    void PopDropUnit(RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    void PopHumanNpc(RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    void PopGimmick(RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    void PopBazaar(RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    void PopPickingPoint(RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    void RetryDevilTitle(RvUnitInfo& kUnits, int32_t iDevilId, int32_t iCount);
    void SetDevilBond(RvUnitInfo& kUnits, int32_t iDevilId, uint16_t usBond);
    void PostTitleRetry(int32_t iDevilId, int32_t iCount);

    // Appearance, removal, death and revival (RvUnitInfoUpdateTaskLife.cpp).
    void ShowUnit(int32_t iUnitId, float fFade);
    void RequestShowUnit(int32_t iUnitId, float fFade);
    void RemoveUnitNow(int32_t iUnitId);
    void DepopUnit(int32_t iUnitId, int32_t iReason);
    void DepopDevilWithEffect(int32_t iUnitId, int32_t iReason);
    void PlayAppearEffect(int32_t iUnitId, int32_t iReason);
    void SetAppearTimer(int32_t iUnitId, bool bStart);
    void OnReplaceTimer(int32_t iUnitId);
    // What a replacement record does once both its timer and its show have come.
    void CompleteReplacement(const Replacement& kDone);
    void HoldCorpse(int32_t iUnitId);
    void ReleaseCorpse(int32_t iUnitId);
    void ProcessCorpses();
    void ProcessAppearTimers();
    void RefreshUnitState(int32_t iUnitId);
    void ChangeUnitState(const RvTaskMessage& kMessage);
    void Revive(int32_t iUnitId, int32_t iType);
    void SetVitals(const RvTaskMessage& kMessage, bool bExperienceOnly);
    void SetHeadInfoFlag(int32_t iUnitId, uint8_t ucValue);
    bool HandleLife(RvUnitInfo& kUnits, RvTaskMessage& kMessage);

    // Parameters, status effects and riding (RvUnitInfoUpdateTaskParams.cpp).
    struct ParamCases;
    bool HandleParams(RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    void ResetStatusEffects(int32_t iUnitId, const std::vector<EffectEntry>& kEntries);
    void AddStatusEffects(int32_t iUnitId, const std::vector<EffectEntry>& kEntries);
    void RemoveStatusEffects(int32_t iUnitId, const std::vector<int32_t>& kIds);
    void ShowStatusEffects(int32_t iUnitId);
    void CheckRideAdded(int32_t iUnitId, const std::vector<EffectEntry>& kEntries, uint8_t ucEffectFlag);
    void CheckRideRemoved(int32_t iUnitId, const std::vector<int32_t>& kIds, uint8_t ucEffectFlag);
    void CheckRideOnShow(int32_t iUnitId);
    void RideUnit(int32_t iRiderId, int32_t iMountId, uint8_t ucMount, uint8_t ucEffect);
    void NotifyOwnRide(uint8_t ucMount);
    void ProcessPendingRides();
    // A devil's level-up, looks, labels, boxes, clerks and picking points
    // (RvUnitInfoUpdateTaskLooks.cpp).
    bool HandleLooks(RvUnitInfo& kUnits, RvTaskMessage& kMessage);
    void DevilLevelUp(RvUnitInfo& kUnits, RvTaskMessage254& kLevel);
    void SetAlignment(RvUnitInfo& kUnits, int32_t iUnitId, int16_t sAlignment);
    void GainExperience(int32_t iUnitId, int32_t iExperience, int32_t iGained);
    void PlayerLevelUp(const RvTaskMessage253& kLevel);
    void ChangeHpMp(int32_t iUnitId, int32_t iHpChange, int32_t iMpChange);
    void ExpertRankUp(int32_t iUnitId, uint8_t ucClass, uint8_t ucRank);
    static std::vector<EffectEntry> EntriesOf(const std::vector<RvStatusEffectEntry>& kEffects);
    void PostRide(int32_t iRiderId, int32_t iMountId, uint8_t ucMount, uint8_t ucEffect);

    // Posts to this task's type after the delay.
    void PostToSelf(RvTaskMessage* pkMessage, float fDelay);
    bool IsEventPlaying() const;

    std::vector<int32_t> m_pendingShows;
    std::map<int32_t, Replacement> m_replacements;
    std::map<int32_t, int32_t> m_sourceMap;
    std::map<int32_t, int32_t> m_pendingRides;
    std::map<int32_t, float> m_fadeBackTimes;
    uint8_t m_zoneLoading = 1;
    int32_t m_zoneStamp = 0;
    float m_nextCorpseCheck = 0.0f;
    std::set<int32_t> m_corpses;
    float m_nextTimerCheck = 0.0f;
    std::map<int32_t, AppearTimer> m_appearTimers;
};

// Registers the unit update task's constructor with the task factory.
void RegisterUnitInfoUpdateTask();
