#pragma once
// The skill execution task (type 28, registered as "SillExecute", run order 163): the one
// arbiter of skill use for the own player (command slot 0) and the partner devil (slot 1).
// Requests (82, 84, 85, 87, 91-94, 100, 112) are checked against the unit's state, learned
// skills and cool-downs, kept waiting one per slot while the unit is busy, and sent to the
// server (294-297, 301); the server's replies for every unit in sight (303, 304, 306-310, 318,
// 771) move the use records and the action sets, and become play messages (102-116) for the
// unit update task (type 184).
//
// Requests and the frame: RvSkillExecuteTask.cpp; cast replies: RvSkillExecuteCast.cpp;
// activations, results and hits: RvSkillExecuteHits.cpp.
//
// It drives the unit status fields of the skills (RvUnitStatus, where each says what it holds):
// the action state, skill phase, posture and auto-attack flag, the last skill and its use tick,
// the cast end and the stiff end.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvCharacterTables.h"
#include "client/game/RvCSkillDataFields.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/game/RvUseSkillMessage.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "engine/system/NiPoint3.h"

#include <cstdint>
#include <list>
#include <map>
#include <vector>

class RvGameInfoTask;
class RvGameSystem;
class RvPlayerInfo;
class RvUnitInfo;
class RvUnitStatus;
struct RvSkillEntry;

// The CSkillData columns the skill playback reads (RvCSkillDataFields.h).
namespace RvSkillShowField = RvCSkillField;

// One unit's skill use.
struct SkillUseEntry
{
    int32_t m_unitId = 0;
    int32_t m_targetId = 0;
    uint32_t m_castEnd = 0;
    int32_t m_state = 0;
    float m_speedAfterCast = 0.0f;
    float m_approachDistance = 0.0f;
    uint8_t m_slot = 0;
    uint8_t m_chargesLeft = 0;
    uint8_t m_confirmed = 0;
    uint8_t m_busy = 0;
    uint8_t m_startedByServer = 0;
    uint8_t m_rushBlurShown = 0;
    uint8_t m_castKind = 0;
    int32_t m_skillId = 0;
    uint8_t m_sequence = 0;
    int8_t m_skillKind = 0;
    int8_t m_skillClass = 0;
    int8_t m_rangeMode = 0;
    int8_t m_targetKind = 0;
    uint8_t m_firstEffectKind = 0;
    uint16_t m_functionCode = 0;
    int32_t m_group = 0;
    int32_t m_argument1 = 0;
    int32_t m_argument2 = 0;
    int32_t m_dataValue = 0;
    uint8_t m_utilityOpened = 0;
    uint32_t m_expiry = 0;

    // Clears everything from the target to the utility-opened byte.
    void ClearUse();
};

// One waiting request per controlled unit.
struct SkillCommandSlot
{
    int32_t m_pendingSkill = 0;
    uint8_t m_stiffLatch = 0;
    uint8_t m_hold = 0;
    uint8_t m_hasPending = 0;
    uint8_t m_pendingKind = 0; // 1 use skill (82), 2 summon (87), 3 item (91), 4 item skill (92)
    uint8_t m_pendingConfirmed = 0;
    uint8_t m_activationLock = 0;
    std::vector<int32_t> m_vector1;
    std::vector<int32_t> m_vector2;
    std::vector<int32_t> m_arguments;

    // Every field but the argument vector.
    void ClearButArguments();
    void Clear();
};

// One target's outcome of a skill result.
struct SkillTargetResult
{
    int32_t m_targetId = 0;
    int32_t m_hpChange = 0;
    uint8_t m_hpMode = 0;
    int32_t m_mpChange = 0;
    uint8_t m_mpMode = 0;
    uint16_t m_flags = 0; // low byte outcome, high byte effect
    uint8_t m_afterEffect = 0;
    int32_t m_afterEffectLoss = 0;
    float m_moveTo[3] = {0.0f, 0.0f, 0.0f};
    float m_moveStart = 0.0f;
    float m_moveArrival = 0.0f;
    float m_stunEnd = 0.0f;
    uint8_t m_hitKind = 0;
    struct Extra
    {
        uint32_t m_id = 0;
        int32_t m_value = 0;
        uint8_t m_byte = 0;
    };
    std::vector<Extra> m_extras;
    std::vector<uint32_t> m_values;

    uint8_t Outcome() const { return static_cast<uint8_t>(m_flags & 0xFF); }
    uint8_t Effect() const { return static_cast<uint8_t>(m_flags >> 8); }
};

struct SkillAction
{
    int32_t m_skillId = 0;
    uint8_t m_sequence = 0;
    int8_t m_skillKind = 0;
    int8_t m_skillClass = 0;
    int8_t m_targetKind = 0;
    uint8_t m_firstEffectKind = 0;
    int32_t m_group = 0;
    int32_t m_dataValue = 0;
    int32_t m_targetId = 0;
    int32_t m_hp = 0;
    int32_t m_mp = 0;
    int32_t m_kind = 0; // 0 none, 5 activated, 6 delayed activation pending
    uint32_t m_hitStart = 0;
    uint32_t m_activationTick = 0;
    uint32_t m_resultDelay = 0;
    uint32_t m_hitInterval = 0;
    uint32_t m_delayedTick = 0;
    float m_readyTime = 0.0f;
    float m_stiffEnd = 0.0f;
    uint8_t m_hitCount = 0;
    uint8_t m_delayedPending = 0;
    uint8_t m_shotPending = 0;
    uint8_t m_shotMode = 0;
    uint8_t m_extraFlag = 0;
    uint32_t m_groundTime = 0;
    uint8_t m_groundPending = 0;
    std::vector<SkillTargetResult> m_results;
    std::map<int32_t, int32_t> m_hitSchedule;
    uint32_t m_stateBits = 0; // bit 1 activated, bit 2 results received

    static constexpr uint32_t ACTIVATED = 0x2;
    static constexpr uint32_t RESULTS = 0x4;
};

// A result not tied to a caster's action set (item results, 318).
struct LooseSkillAction : SkillAction
{
    int32_t m_casterId = 0;
    uint32_t m_expiry = 0;
};

struct SkillActionSet
{
    struct DelayedLoss
    {
        uint32_t m_tick = 0;
        int32_t m_loss = 0;
        uint8_t m_afterEffect = 0;
    };

    int32_t m_unitId = 0;
    uint32_t m_stiffEnd = 0;
    uint8_t m_stiff = 0;
    uint32_t m_expiry = 0;
    uint32_t m_moveEnd = 0;
    int32_t m_lastSkill = 0;
    uint8_t m_charges = 1;
    uint8_t m_replayDone = 0;
    uint8_t m_combo = 0;
    uint8_t m_rushing = 0;
    std::list<SkillAction> m_actions;
    std::list<DelayedLoss> m_delayedLosses;

    // True while an action of kind 5 or 6 is under way.
    bool IsBusy() const;
};

class RvSkillExecuteTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_SKILL_EXECUTE;
    static constexpr const char* TASK_NAME = "SillExecute";
    static constexpr int32_t RUN_ORDER = 163;
    static constexpr uint32_t RECORD_LIFETIME_MS = 600000;

    RvSkillExecuteTask();
    ~RvSkillExecuteTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // The unit's action set, or null (the partner AI reads it).
    const SkillActionSet* FindUnitEntry(int32_t iUnitId) const;
    // The unit's use record, or null.
    const SkillUseEntry* FindUseEntry(int32_t iUnitId) const;
    const SkillCommandSlot& GetSlot(int iSlot) const { return m_akSlots[iSlot == 1 ? 1 : 0]; }
    int32_t GetSkillStiffOption() const { return m_iSkillStiff; }
    uint32_t GetNow() const { return m_uiNow; }
    size_t GetLooseActionCount() const { return m_kLoose.size(); }

private:
    // The tasks every handler needs; false when one is missing.
    struct Context
    {
        RvGameSystem* m_pkSystem = nullptr;
        RvUnitInfo* m_pkUnits = nullptr;
        RvPlayerInfo* m_pkPlayer = nullptr;
        RvGameInfoTask* m_pkInfo = nullptr;
        int32_t m_iPlayer = -1;
        int32_t m_iPartner = -1;
    };
    bool GetContext(Context& kContext, bool bNeedInfo = true) const;

    // Requests (RvSkillExecuteTask.cpp).
    void OnUseSkill(const RvUseSkillMessage& kMessage);
    void OnArrived(int32_t iUnitId, int32_t iSkillId);
    void OnCancel(uint8_t ucSide);
    void OnSummon(int32_t iSkillId, int32_t iLow, int32_t iHigh);
    void OnUseItem(const RvUseItemMessage& kMessage);
    void OnItemSkill(int32_t iSkillId, int32_t iLow, int32_t iHigh);
    void OnItemSkillRequest(const RvTaskMessage93& kMessage);
    void OnStopAutoAttack(int32_t iUnitId);
    void OnApproachAbandoned(int32_t iUnitId);
    void OnAutoAttackEnded(int32_t iUnitId);
    // Replays a slot's waiting request through its handler; with bVectors a waiting 82 keeps
    // its vectors.
    void ReplayPending(int iSlot, int32_t iUnitId, bool bVectors);

    // Shared steps of the requests.
    SkillUseEntry& UseEntry(int32_t iUnitId);
    bool PassesLearnedCheck(const Context& kContext, int32_t iUnitId, int32_t iSkillId) const;
    RvSkillEntry* LearnedSkill(const Context& kContext, int32_t iUnitId, int32_t iSkillId) const;
    void FillFromSkill(SkillUseEntry& kEntry, const RvSkillDataRecord& kSkill) const;
    void StartRequest(const Context& kContext, SkillUseEntry& kEntry, int iKind, int iSlot,
                      const std::vector<int32_t>& kVector, bool bDeliverPosture);
    void KeepWaiting(SkillUseEntry& kEntry, int iSlot, int32_t iSkillId, int iKind, uint8_t ucConfirmed,
                     const std::vector<int32_t>* pkVector1, const std::vector<int32_t>* pkVector2,
                     const std::vector<int32_t>* pkArguments);
    void StorePosture(const Context& kContext, int32_t iUnitId, int8_t cSkillKind, int iSlot, bool bDeliver);
    bool PassesItemSlotTest(const Context& kContext) const;
    // Approach distance, or negative when the target blocks targeting.
    bool ExecuteOrApproach(const Context& kContext, SkillUseEntry& kEntry, const RvSkillDataRecord& kSkill,
                           int32_t iTargetId, bool bOwnPlayer, int32_t iMoverFlag);
    void SetGroupCooldown(const Context& kContext, int32_t iUnitId, int32_t iGroup, float fReadyTime);
    int SlotOf(const Context& kContext, int32_t iUnitId) const;

    // Cast replies (RvSkillExecuteCast.cpp).
    void OnCastStart(const RvTaskMessage& kMessage);
    void OnCastEnded(const RvTaskMessage& kMessage);
    void OnRefused(const RvTaskMessage& kMessage);
    void OnAreaNotice(const RvTaskMessage& kMessage);
    void OnSkillEnabled(const RvTaskMessage& kMessage);
    void OnItemConsumed(const RvTaskMessage& kMessage);
    void RunCastEnd(const Context& kContext, SkillUseEntry& kEntry);
    // The cast end of an item skill: follows the used item's kind (64-68); false for any other
    // item, which carries on as a skill.
    bool RunItemFollowUp(const Context& kContext, SkillUseEntry& kEntry);
    void ResetAfterRefusal(const Context& kContext, SkillUseEntry& kEntry, int32_t iSkillId);

    // Activations, results and hits (RvSkillExecuteHits.cpp).
    void OnActivation(const RvTaskMessage& kMessage);
    void OnResult(const RvTaskMessage& kMessage);
    void OnLooseResult(const RvTaskMessage& kMessage);
    void EndActionByServer(const Context& kContext, int32_t iUnitId, int32_t iSkillId, uint8_t ucSequence,
                           float fReadyTime, float fSpeed);
    void Activate(const Context& kContext, int32_t iCasterId, int32_t iSkillId, uint8_t ucSequence, int32_t iTargetId,
                  float fReadyTime, float fStiffEnd, int32_t iHp, int32_t iMp, uint8_t ucExtra);
    void BuildSchedule(const Context& kContext, const RvCSkillDataRecord& kShow, int32_t iCasterId,
                       SkillAction& kAction);
    void UpdateActions(const Context& kContext);
    // True when the action is finished.
    bool RunHitStep(const Context& kContext, int32_t iCasterId, SkillAction& kAction, bool bLoose);
    void ApplyResult(const Context& kContext, int32_t iCasterId, SkillAction& kAction, const SkillTargetResult& kResult,
                     bool& bHeld, bool& bCounterShown);
    // The parts of applying a result (RvSkillExecuteHits.cpp).
    struct HitMark;
    struct ResultRun;
    struct ResultCases;
    void ShowResultNumbers(const SkillAction& kAction, const SkillTargetResult& kResult, int32_t iTarget,
                           uint32_t uiHit);
    void ApplyForcedMove(ResultRun& kRun);
    void RunGroundStep(const Context& kContext, int32_t iCasterId, SkillAction& kAction);
    SkillActionSet& ActionSet(int32_t iUnitId);
    void Touch(SkillActionSet& kSet) { kSet.m_expiry = m_uiNow + RECORD_LIFETIME_MS; }
    uint32_t ToTick(const Context& kContext, float fServerSeconds) const;

    // Posting.
    void Post(RvTaskMessage* pkMessage, float fDelay = 0.0f);
    void PostToType(RvTaskMessage* pkMessage, int32_t iType, float fDelay = 0.0f);
    void SendToType(RvTaskMessage* pkMessage, int32_t iType);

    uint32_t m_uiNow;
    std::map<int32_t, SkillUseEntry> m_kUses;
    std::map<int32_t, SkillActionSet> m_kActions;
    std::list<LooseSkillAction> m_kLoose;
    SkillCommandSlot m_akSlots[2];
    int32_t m_iSkillStiff;
    int64_t m_llConsumedItem;
    int32_t m_iConsumedItemId;
    uint16_t m_usConsumedCount;
};

// Registers the skill execution task's constructor with the task factory.
void RegisterSkillExecuteTask();
