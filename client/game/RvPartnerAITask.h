#pragma once
// "PartnerAI" (type 39, run order 168, by the game process manager's default start): runs the
// summoned partner devil while the player does not steer it. It keeps the partner following
// the player (message 66 to the process manager), reacts to the fights and orders reported by
// the skill execution task (86, 120-129), and when the partner is idle and free to act it
// weighs thirteen conditions (who needs help, whether there is an enemy), draws an action
// category by the weights of the partner's AI type in "ActionLogicData.bin" and asks for one
// of the partner's skills of that category with message 82. Movement is always delegated to
// the partner processes.
//
// Times are milliseconds of the game clock (RvGameSystem::GetElapsedSinceSync). The task and
// the messages: RvPartnerAITask.cpp; the conditions and the choice: RvPartnerAITaskDecision.cpp.

#include "client/app/RvTask.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/FileCipherContext.h"
#include "engine/system/NiPoint3.h"

#include <cstdint>
#include <map>
#include <vector>

class RvActionLogicDataTable;
class RvAIDataTable;
class RvDataTable;
class RvGameInfoTask;
class RvPlayerInfo;
class RvUnitInfo;
class RvUnitStatus;
struct RvSkillDataRecord;
struct RvStatusEffectEntry;

// One of the partner's skills as the AI sees it; all zero = no action.
struct RvPartnerActionRecord
{
    static constexpr int EFFECT_COUNT = 5;

    int32_t m_skillId = 0;
    uint8_t m_category = 0;
    uint8_t m_skillByte = 0;
    uint8_t m_targetKind = 0;
    uint8_t m_subKind = 0;
    int32_t m_aiEffects[EFFECT_COUNT] = {};

    bool IsEmpty() const { return m_skillId == 0; }
    bool HasEffect(int32_t iEffectId) const;
    // The record of a SkillData row (category 11 with target kind 9 or 11 counts as 3).
    static RvPartnerActionRecord Describe(int32_t iSkillId, const RvSkillDataRecord& kSkill);
};

class RvPartnerAITask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_PARTNER_AI;
    static constexpr const char* TASK_NAME = "PartnerAI";
    static constexpr int32_t RUN_ORDER = 168;
    static constexpr int LOG_CHANNEL = 1;
    static constexpr uint32_t DATA_BUFFER_SIZE = 104857600;
    static constexpr uint32_t SCHEMA_BUFFER_SIZE = 1048576;
    static constexpr const char* ACTION_LOGIC_FILE = "ActionLogicData.bin";
    static constexpr const char* ACTION_LOGIC_SCHEMA = "ActionLogicDataFormat.txt";
    static constexpr const char* AI_DATA_FILE = "AIData.bin";
    static constexpr const char* AI_DATA_SCHEMA = "AIDataFormat.txt";

    // The process manager's codes: 66 starts the partner's follow, 19 ends a process type.
    static constexpr uint32_t FOLLOW_CODE = RV_TMES_PARTNER_FOLLOW;
    static constexpr uint32_t END_PROCESS_CODE = RV_TMES_END_PROCESS;
    static constexpr int32_t ACTIVATE_PROCESS_TYPE = RV_TASK_TYPE_PARTNER_ACTIVATE;
    static constexpr int32_t AI_OFF_SKILL = 5718;
    static constexpr int32_t AI_ON_SKILL = 5717;
    static constexpr float NEAR_DISTANCE = 500.0f;
    static constexpr float HELP_DISTANCE = 2500.0f;
    static constexpr float LOW_HP_RATIO = 0.6f;
    static constexpr int CONDITION_COUNT = 13;
    static constexpr int ACTION_CATEGORY_COUNT = 11;
    static constexpr int SWITCH_COUNT = 6;

    enum AIState : uint8_t
    {
        STATE_NONE = 0,
        STATE_DECIDE = 3,
        STATE_FOLLOW = 5,
        STATE_LEAVE_FIGHT = 6,
    };
    enum StepFlag : uint8_t
    {
        STEP_PREPARED = 0x1,
        STEP_ISSUED = 0x8,
        STEP_STIFF_SEEN = 0x10,
        STEP_COMMAND = 0x80,
    };
    enum FightFlag : uint8_t
    {
        FIGHT_FRESH = 0x1,
        FIGHT_PARTNER_HIT = 0x2,
        FIGHT_OTHER_HIT = 0x4,
    };

    RvPartnerAITask();
    ~RvPartnerAITask() override;

    void SetPause(bool bPause) override;
    // Loads the two tables (once for all instances); false only when a buffer cannot be had.
    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override { return ReceiveMessage(pkMessage); }
    bool ReceiveMessage(RvTaskMessage* pkMessage);

    // "BinaryData/Shield/" + name under the test-data path, decrypted through the data tables'
    // reader: the copy (kept among the table buffers) and its size, or null.
    unsigned char* ReadTableFile(unsigned char* pucBuffer, uint32_t uiBufferSize, const FileCipherContext* pkCipher,
                                 const char* pcName, uint32_t* puiSize);

    // The action-logic row of an AI type, or null (type 0, no record or no table).
    static const unsigned char* FindActionLogicRow(uint8_t ucAIType);
    static const RvActionLogicDataTable* GetActionLogicTable() { return ms_pkActionLogic; }
    static const RvAIDataTable* GetAIDataTable() { return ms_pkAIData; }
    // The counter effect of a status effect (its low byte), or 0.
    static int32_t CounterEffect(int32_t iEffectId);
    // A weight of the row as the draw counts it: the float truncated, 0 when it is not finite or
    // lies outside the int32 range; float number c x 26 + j + 1 (near) or + 14 (far).
    static int32_t Weight(const unsigned char* pucRow, int iCondition, int iCategory, bool bFar);

    bool IsPartnerBusy() const;
    void Act();
    bool CheckCombat();
    bool CheckTarget();
    bool ReadAISettings();
    // True once the partner's devil record was found (its devil block may come after its unit id).
    bool RefreshDevilAIType();
    void Reset();
    void ResetKeepTarget();
    bool EvaluateConditions();
    bool ChooseAction();
    RvPartnerActionRecord ChooseNearCategory(const unsigned char* pucRow, int iCondition, int32_t iParameter);
    RvPartnerActionRecord ChooseFarCategory(const unsigned char* pucRow, int iCondition, int32_t iParameter);
    RvPartnerActionRecord ChooseActionOfCategory(const std::vector<RvPartnerActionRecord>& kList, int iCategory,
                                                 int32_t iParameter) const;

    // State, for the owner's diagnostics and the tests.
    bool IsActive() const { return m_ucActive != 0; }
    bool IsEnabled() const { return m_ucEnabled != 0; }
    bool IsCommanded() const { return m_ucCommanded != 0; }
    bool IsAIPaused() const { return m_ucPaused != 0; }
    bool HasSupport() const { return m_ucSupport != 0; }
    uint8_t GetAIState() const { return m_ucState; }
    uint8_t GetStepFlags() const { return m_ucStepFlags; }
    uint8_t GetFightFlags() const { return m_ucFightFlags; }
    uint8_t GetAIType() const { return m_ucAIType; }
    uint8_t GetSwitch(int i) const { return i >= 0 && i < SWITCH_COUNT ? m_aucSwitches[i] : 0; }
    bool GetCondition(int iCondition) const;
    int32_t GetTargetId() const { return m_iTargetId; }
    int32_t GetSupportTargetId() const { return m_iSupportTargetId; }
    const RvPartnerActionRecord& GetChosenAction() const { return m_kChosen; }
    const std::vector<RvPartnerActionRecord>& GetCandidates() const { return m_kCandidates; }
    uint32_t GetDecisionTime() const { return m_uiDecisionTime; }
    uint32_t GetWaitUntil() const { return m_uiWaitUntil; }
    bool IsWaiting() const { return m_ucWaiting != 0; }

private:
    // Which effects of a status count: harmful ones (flag byte 0, kind other than 20), or, for
    // the members' partners, every effect with flag byte 0.
    enum EffectRule
    {
        HARMFUL,
        FLAG_ZERO,
    };
    // The units a decision looks at, found once per decision.
    struct Scene;

    static bool CountsAsHarmful(const RvStatusEffectEntry& kEntry, EffectRule eRule);
    static bool FirstHarmful(const RvUnitStatus* pkStatus, EffectRule eRule, int32_t* piEffectId);
    static bool LowHealth(const RvUnitStatus* pkStatus);
    static float HealthRatio(const RvUnitStatus* pkStatus);

    void Wait(uint32_t uiMs);
    void PostFollowIfIdle();
    void SendFollowIfIdle();
    void PostCancel();
    void PostUseSkill(int32_t iSkillId, int32_t iTargetId);
    void GiveUpAction(bool bStampDecision);
    uint8_t ChosenSkillCategory() const;
    void FreeTableBuffers();
    // Reads the table's two files into the buffers and parses them; a file that cannot be read
    // leaves the table empty.
    void LoadTable(RvDataTable& kTable, const char* pcData, const char* pcSchema, unsigned char* pucData,
                   unsigned char* pucSchema, const FileCipherContext& kCipher);

    RvPartnerActionRecord ChooseWeighted(const unsigned char* pucRow, int iCondition, int32_t iParameter, bool bFar);
    RvPartnerActionRecord ChooseBySubject(const Scene& kScene, const unsigned char* pucRow, int iCondition,
                                          const NiPoint3& kSubject, int32_t iParameter, bool bLimit);
    bool AcceptForSubject(RvPartnerActionRecord& kAction, const RvUnitStatus* pkSubject, int32_t iSubjectId);
    bool EffectLevelRule(const RvPartnerActionRecord& kAction, const RvUnitStatus* pkSubject);
    RvPartnerActionRecord ChooseForCondition(const Scene& kScene, const unsigned char* pucRow, int iCondition);

    static RvActionLogicDataTable* ms_pkActionLogic;
    static RvAIDataTable* ms_pkAIData;
    static std::map<uint8_t, int32_t> ms_kCounterEffects;

    uint8_t m_ucActive;
    int32_t m_iPlayerId;
    int32_t m_iPartnerId;
    int32_t m_iTargetId;
    int32_t m_iSupportTargetId;
    int32_t m_iPreviousTargetId;
    RvPartnerActionRecord m_kChosen;
    uint8_t m_ucDevilByte;
    uint8_t m_ucAIType;
    bool m_bAITypeRead = false;
    float m_afPartnerPosition[3];
    uint32_t m_uiOtherHitTime;
    uint32_t m_uiDecisionTime;
    uint32_t m_uiDeadline;
    uint32_t m_uiWaitUntil;
    uint32_t m_uiNextIdleCheck;
    uint8_t m_ucSameTarget;
    uint8_t m_ucFightFlags;
    uint8_t m_ucState;
    uint8_t m_ucStepFlags;
    uint8_t m_ucEnabled;
    uint8_t m_ucPlayerEngaged;
    uint8_t m_ucSupport;
    uint8_t m_ucAttackRequest;
    uint8_t m_ucFollowRequested;
    uint8_t m_ucPositionRefresh;
    uint8_t m_ucWaiting;
    uint8_t m_ucEngagedByPlayer;
    uint8_t m_ucCommanded;
    std::vector<RvPartnerActionRecord> m_kCandidates;
    uint32_t m_uiNow;
    uint8_t m_aucConditions[CONDITION_COUNT];
    uint8_t m_ucPaused;
    uint8_t m_aucSwitches[SWITCH_COUNT];
    uint8_t m_ucSpare;
    uint16_t m_usCachedSetting;
    std::vector<unsigned char*> m_kTableBuffers;
};

// Registers the constructor of "PartnerAI" (39) with the task factory.
void RegisterPartnerAITask();
