/*
 * Drives the partner devil by itself as a state machine run from Update. Messages set the target,
 * the flags and the waits. Update refreshes the clock and the unit ids, honours the waits, and
 * then either asks for a follow or calls Act. Act goes by the partner's action state: it checks
 * settings and combat, chooses a skill and posts it without a target, then posts it again with the
 * target once the partner reaches action state 2. The action logic and AI data tables are static,
 * loaded by Initialize and deleted by the destructor.
 */
#include "client/game/RvPartnerAITask.h"

#include "client/app/RvGameProcManager.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/TestDataPath.h"
#include "client/data/FileCipherSettings.h"
#include "client/data/RvEncryptedDataFile.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvWorldTables.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvSkillExecuteTask.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvUseSkillMessage.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvUnitData.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiMemory.h"

#include <cstring>
#include <string>

namespace {

constexpr uint32_t PARTNER_AI_FINISH_LOAD = RV_TMES_ZONEDATA_FINISHLOAD;
constexpr uint32_t PARTNER_AI_FADE_OUT = RV_TMES_FADE_OUT;
constexpr uint32_t PARTNER_AI_FADE_IN_DONE = RV_TMES_FADE_IN_ENDED;
constexpr uint32_t PARTNER_AI_CONTROL = RV_TMES_CONTROL_SWITCHED;
// These three are compared with different fields and are not interchangeable: 3 with the status
// kind, 6 with the status's m_state, 5 with the NPC type.
constexpr uint8_t PARTNER_AI_ENEMY = 3;
constexpr uint8_t PARTNER_AI_DOWN = 6;
constexpr uint8_t PARTNER_AI_DEVIL_BODY = 5;

RvTask* CreatePartnerAITask(const RvTaskMessage*)
{
    return new RvPartnerAITask;
}

} // namespace

RvActionLogicDataTable* RvPartnerAITask::ms_pkActionLogic = nullptr;
RvAIDataTable* RvPartnerAITask::ms_pkAIData = nullptr;
std::map<uint8_t, int32_t> RvPartnerAITask::ms_kCounterEffects;

RvPartnerAITask::RvPartnerAITask()
    : m_ucActive(0), m_iPlayerId(0), m_iPartnerId(0), m_iTargetId(0), m_iSupportTargetId(0), m_iPreviousTargetId(0),
      m_ucDevilByte(0), m_ucAIType(0), m_afPartnerPosition{}, m_uiOtherHitTime(0), m_uiDecisionTime(0), m_uiDeadline(0),
      m_uiWaitUntil(0), m_uiNextIdleCheck(0), m_ucSameTarget(0), m_ucFightFlags(0), m_ucState(0), m_ucStepFlags(0),
      m_ucEnabled(0), m_ucPlayerEngaged(0), m_ucSupport(0), m_ucAttackRequest(0), m_ucFollowRequested(0),
      m_ucPositionRefresh(0), m_ucWaiting(0), m_ucEngagedByPlayer(0), m_ucCommanded(0), m_uiNow(0), m_aucConditions{},
      m_ucPaused(0), m_aucSwitches{}, m_ucSpare(0), m_usCachedSetting(255)
{
    SetStep(1);
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
    ms_kCounterEffects.clear();
    // Read by CounterEffect in one direction only: 51 gives 71, while 71 is no key and gives 0.
    ms_kCounterEffects = {{51, 71}, {52, 73}, {53, 72}, {54, 74}, {55, 75},
                          {76, 81}, {77, 83}, {78, 82}, {79, 84}, {80, 85}};
    SetStep(2);
}

RvPartnerAITask::~RvPartnerAITask()
{
    SetStep(3);
    // The tables keep copies of what they loaded; the buffers go after them.
    delete ms_pkActionLogic;
    // Initialize loads a table only while its pointer is null, so a pointer left set here would
    // make a later task use a deleted table.
    ms_pkActionLogic = nullptr;
    delete ms_pkAIData;
    ms_pkAIData = nullptr;
    FreeTableBuffers();
    ms_kCounterEffects.clear();
    SetStep(4);
}

void RvPartnerAITask::SetPause(bool bPause)
{
    // Update and ReceiveMessage test this flag, not the base class's state, so both are set. The
    // control message and Initialize change this flag alone.
    m_ucPaused = bPause ? 1 : 0;
    RvTask::SetPause(bPause);
}

void RvPartnerAITask::FreeTableBuffers()
{
    for (unsigned char* pucBuffer : m_kTableBuffers)
        NiFreeBytes(pucBuffer);
    // Emptied so that a second call, such as the destructor's after Initialize's, does not free
    // the same buffers again.
    m_kTableBuffers.clear();
}

// Decrypts one file through the caller's work buffer and returns a copy whose size goes to
// puiSize. The copy belongs to m_kTableBuffers and lives until FreeTableBuffers, so the caller
// must not free it, and the work buffer can be used again for the next file.
unsigned char* RvPartnerAITask::ReadTableFile(unsigned char* pucBuffer, uint32_t uiBufferSize,
                                              const FileCipherContext* pkCipher, const char* pcName, uint32_t* puiSize)
{
    if (!pucBuffer || !pkCipher || !pcName || !puiSize)
        return nullptr;
    const std::string kRelative = std::string("BinaryData/Shield/") + pcName;
    // Room for the copy first: keeping it must not fail once it is made.
    m_kTableBuffers.reserve(m_kTableBuffers.size() + 1);
    // The reader refuses a file larger than the buffer before it decrypts anything.
    unsigned char* pucCopy = RvReadEncryptedDataFile(MakeTestDataPath(kRelative.c_str()), pucBuffer, uiBufferSize,
                                                     &pkCipher->kDecrypt, puiSize);
    if (!pucCopy) {
        NiLogMessage(LOG_CHANNEL, "RvPartnerAITask::ReadTableFile> %s not read\n", pcName);
        return nullptr;
    }
    m_kTableBuffers.push_back(pucCopy);
    return pucCopy;
}

void RvPartnerAITask::LoadTable(RvDataTable& kTable, const char* pcData, const char* pcSchema, unsigned char* pucData,
                                unsigned char* pucSchema, const FileCipherContext& kCipher)
{
    uint32_t uiDataSize = 0;
    uint32_t uiSchemaSize = 0;
    unsigned char* pucDataCopy = ReadTableFile(pucData, DATA_BUFFER_SIZE, &kCipher, pcData, &uiDataSize);
    unsigned char* pucSchemaCopy = ReadTableFile(pucSchema, SCHEMA_BUFFER_SIZE, &kCipher, pcSchema, &uiSchemaSize);
    // The table gets its sources only when both files were read. If one is missing, the copy of
    // the other simply stays in m_kTableBuffers until that list is freed.
    if (pucDataCopy && pucSchemaCopy)
        kTable.SetSourceBuffers(pucDataCopy, static_cast<int32_t>(uiDataSize),
                                reinterpret_cast<const char*>(pucSchemaCopy), static_cast<int32_t>(uiSchemaSize));
    // Without sources the parse fails and the table stays empty.
    kTable.ReadTableBinary();
}

// Loads the tables and puts the state back to its start values. It fails only when a work buffer
// cannot be had: a table file that was not read leaves an empty table and the task still starts.
bool RvPartnerAITask::Initialize()
{
    SetStep(10);
    NiLogMessage(LOG_CHANNEL, "RvPartnerAITask::Initialize(1)\n");
    FreeTableBuffers();
    unsigned char* pucData = static_cast<unsigned char*>(NiAllocBytes(DATA_BUFFER_SIZE));
    unsigned char* pucSchema = pucData ? static_cast<unsigned char*>(NiAllocBytes(SCHEMA_BUFFER_SIZE)) : nullptr;
    // The work buffers go however the load ends, a table that cannot be made included.
    struct WorkBuffers
    {
        // References to the local pointers, so the destructor frees them on the early return as
        // well as at the end.
        unsigned char*& pucData;
        unsigned char*& pucSchema;
        ~WorkBuffers()
        {
            NiFreeBytes(pucData);
            NiFreeBytes(pucSchema);
        }
    } kWork{pucData, pucSchema};
    if (!pucData || !pucSchema) {
        NiLogMessage(LOG_CHANNEL, "RvPartnerAITask::Initialize> no table buffer\n");
        return false;
    }
    FileCipherContext kCipher;
    FileCipherSettings::CopyKey(kCipher.aucKey);
    SetupFileCipher(&kCipher);
    if (!ms_pkActionLogic) {
        ms_pkActionLogic = new RvActionLogicDataTable;
        LoadTable(*ms_pkActionLogic, ACTION_LOGIC_FILE, ACTION_LOGIC_SCHEMA, pucData, pucSchema, kCipher);
    }
    if (!ms_pkAIData) {
        ms_pkAIData = new RvAIDataTable;
        LoadTable(*ms_pkAIData, AI_DATA_FILE, AI_DATA_SCHEMA, pucData, pucSchema, kCipher);
    }
    // Both loads use this context, so it may be cleared only after the second one.
    std::memset(&kCipher, 0, sizeof(kCipher));

    m_iPlayerId = m_iPartnerId = m_iTargetId = m_iSupportTargetId = m_iPreviousTargetId = 0;
    m_kChosen = RvPartnerActionRecord();
    m_ucDevilByte = m_ucAIType = 0;
    m_bAITypeRead = false;
    std::memset(m_afPartnerPosition, 0, sizeof(m_afPartnerPosition));
    m_uiOtherHitTime = m_uiDecisionTime = m_uiDeadline = m_uiWaitUntil = m_uiNextIdleCheck = 0;
    m_ucSameTarget = m_ucFightFlags = m_ucState = m_ucStepFlags = 0;
    m_ucEnabled = m_ucPlayerEngaged = m_ucSupport = m_ucAttackRequest = m_ucFollowRequested = 0;
    m_ucWaiting = m_ucEngagedByPlayer = m_ucCommanded = 0;
    m_ucPositionRefresh = 1;
    // Update does nothing until the message that the fade-in has ended sets this flag; a fade-out
    // clears it again.
    m_ucActive = 0;
    m_ucPaused = 0;
    std::memset(m_aucSwitches, 1, sizeof(m_aucSwitches));
    m_ucSpare = 0;
    // ReadAISettings copies the flags only when they differ from this value. Bits 0 to 7 of 255
    // are all set, which agrees with the switches just set to 1.
    m_usCachedSetting = 255;
    m_ucEnabled = 1;
    NiLogMessage(LOG_CHANNEL, "RvPartnerAITask::Initialize(4)\n");
    SetStep(100);
    return true;
}

// The answer points into a record of the static table, so it must not be kept beyond the table's
// life. Type 0 has no row.
const unsigned char* RvPartnerAITask::FindActionLogicRow(uint8_t ucAIType)
{
    if (ucAIType == 0 || !ms_pkActionLogic)
        return nullptr;
    const RvActionLogicDataRecord* pkRecord = ms_pkActionLogic->Find(ucAIType);
    return pkRecord ? pkRecord->m_aucBytes : nullptr;
}

int32_t RvPartnerAITask::CounterEffect(int32_t iEffectId)
{
    // Only the low byte is looked up: 307 is 256 + 51 and so finds the entry of 51.
    const auto kAt = ms_kCounterEffects.find(static_cast<uint8_t>(iEffectId & 0xFF));
    return kAt == ms_kCounterEffects.end() ? 0 : kAt->second;
}

bool RvPartnerAITask::GetCondition(int iCondition) const
{
    // Conditions are numbered from 1, so condition 1 is element 0; a number outside the range
    // counts as not met.
    return iCondition >= 1 && iCondition <= CONDITION_COUNT && m_aucConditions[iCondition - 1] != 0;
}

void RvPartnerAITask::Wait(uint32_t uiMs)
{
    // Counts from the stored clock, which Update and ReceiveMessage refresh first. A new wait
    // replaces a running one, even when it ends sooner. With the clock at 10000, Wait(2000) lets
    // Update go on at the first frame later than 12000.
    m_uiWaitUntil = m_uiNow + uiMs;
    m_ucWaiting = 1;
}

void RvPartnerAITask::PostFollowIfIdle()
{
    if (IsPartnerBusy())
        return;
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    if (pkManager)
        pkManager->PostMessageToType(new RvTaskMessage(FOLLOW_CODE), RvGameProcManager::TYPE_ID, 0.0f, GetSerial());
}

// Applies the same idle test as PostFollowIfIdle but hands the message over with
// SendMessageToType. CheckTarget and the commanded branches of Act use it.
void RvPartnerAITask::SendFollowIfIdle()
{
    if (IsPartnerBusy())
        return;
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    if (pkManager)
        pkManager->SendMessageToType(new RvTaskMessage(FOLLOW_CODE), RvGameProcManager::TYPE_ID, GetSerial());
}

void RvPartnerAITask::PostCancel()
{
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    if (pkManager)
        pkManager->PostMessage(new RvTaskMessage85(2), 0.0f, GetSerial());
}

// Act posts one action in two parts: first with target 0 when the skill is chosen, then with the
// real target id when the partner is in action state 2.
void RvPartnerAITask::PostUseSkill(int32_t iSkillId, int32_t iTargetId)
{
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    if (pkManager)
        pkManager->PostMessage(new RvUseSkillMessage(iSkillId, 1, iTargetId, 1), 0.0f, GetSerial());
}

void RvPartnerAITask::Reset()
{
    // The target tests use <= 0, so -1 counts as no target just as 0 does.
    m_iTargetId = -1;
    ResetKeepTarget();
}

// Forgets the action, the order and the fight flags but leaves m_iTargetId alone. It also ends a
// running wait, so a caller that wants a pause has to call Wait after the reset, never before it.
void RvPartnerAITask::ResetKeepTarget()
{
    m_kChosen.m_skillId = 0;
    m_ucState = STATE_FOLLOW;
    m_ucStepFlags = 0;
    m_ucSameTarget = 0;
    m_ucFollowRequested = 0;
    m_ucPositionRefresh = 1;
    m_ucFightFlags = FIGHT_FRESH;
    m_uiDeadline = 0;
    m_iPreviousTargetId = 0;
    m_iSupportTargetId = 0;
    m_ucPlayerEngaged = 0;
    m_ucSupport = 0;
    m_ucAttackRequest = 0;
    m_ucWaiting = 0;
    m_ucEngagedByPlayer = 0;
    m_ucCommanded = 0;
}

// Drops the chosen skill but, unlike Reset, keeps the target, the support flag and the step flags.
// Act passes true when it had nothing usable to send, which restarts the decision time, and false
// when the deadline has passed.
void RvPartnerAITask::GiveUpAction(bool bStampDecision)
{
    m_kChosen.m_skillId = 0;
    m_ucState = STATE_FOLLOW;
    m_ucSameTarget = 0;
    m_ucFightFlags = FIGHT_FRESH;
    m_uiDeadline = 0;
    if (bStampDecision)
        m_uiDecisionTime = m_uiNow;
    PostCancel();
}

// Writes the two fields only once the devil record is found. On false the previous values stay,
// which after a change of partner are those of the former one, and Update tries again in the next
// frame.
bool RvPartnerAITask::RefreshDevilAIType()
{
    RvUnitInfo* pkUnits = RvUnitInfo::Find();
    const RvGameInfoTask* pkGameInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    RvUnitData* pkData = pkUnits ? pkUnits->GetUnitData(m_iPartnerId) : nullptr;
    if (!pkGameInfo || !pkData || !pkData->m_devilInfo)
        return false;
    const RvDevilDataRecord* pkDevil = pkGameInfo->GetDevilData(pkData->m_devilInfo->m_devilId);
    if (!pkDevil)
        return false;
    m_ucDevilByte = pkDevil->Get<uint8_t>(RvDevilField::DEVIL_BYTE);
    m_ucAIType = pkDevil->Get<uint8_t>(RvDevilField::AI_TYPE);
    return true;
}

uint8_t RvPartnerAITask::ChosenSkillCategory() const
{
    const RvGameInfoTask* pkGameInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    const RvSkillDataRecord* pkSkill = pkGameInfo ? pkGameInfo->GetSkillData(m_kChosen.m_skillId) : nullptr;
    // Category 0 also stands for a skill without a record; CheckTarget treats both alike.
    return pkSkill ? RvRecordValue<uint8_t>(*pkSkill, RvSkillField::AI_CATEGORY) : 0;
}

bool RvPartnerAITask::IsPartnerBusy() const
{
    RvUnitInfo* pkUnits = RvUnitInfo::Find();
    RvUnitData* pkData = pkUnits ? pkUnits->GetUnitData(m_iPartnerId) : nullptr;
    const RvSkillExecuteTask* pkSkills = RvFindTask<RvSkillExecuteTask>(RvSkillExecuteTask::TYPE_ID);
    // Missing data counts as busy, so no follow is requested before the unit, its status and the
    // skill task exist.
    if (!pkData || !pkData->m_status || !pkSkills)
        return true;
    if (const SkillActionSet* pkSet = pkSkills->FindUnitEntry(m_iPartnerId)) {
        // A busy skill entry counts only while the action state is not 0; an entry left over from
        // a finished action does not hold the partner back.
        if (pkSet->IsBusy() && pkData->m_status->m_actionState != 0)
            return true;
    }
    const RvTaskManager* pkManager = RvTaskManager::GetInstance();
    if (!pkManager)
        return true;
    return pkManager->FindTaskByName("PartnerFollow") || pkManager->FindTaskByName("PartnerDirection") ||
           pkManager->FindTaskByName("PartnerDestination") || pkManager->FindTask(ACTIVATE_PROCESS_TYPE);
}

bool RvPartnerAITask::ReadAISettings()
{
    const RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    if (!pkPlayer)
        return false;
    const RvUnitPartnerInfo* pkBlock = pkPlayer->GetPartnerBlock20();
    if (pkBlock && pkBlock->m_commandFlags != m_usCachedSetting) {
        // Bit i of the flags becomes switch i: flags 5, binary 101, turn switches 0 and 2 on and
        // switch 1 off. Without the partner block the switches stay as they are and the answer is
        // still true.
        for (int i = 0; i < SWITCH_COUNT; ++i)
            m_aucSwitches[i] = static_cast<uint8_t>((pkBlock->m_commandFlags >> i) & 1);
        m_usCachedSetting = pkBlock->m_commandFlags;
    }
    return true;
}

bool RvPartnerAITask::CheckTarget()
{
    // Having no target is no failure: the partner is asked to follow and the caller may go on.
    if (m_iTargetId <= 0) {
        SendFollowIfIdle();
        return true;
    }
    RvUnitInfo* pkUnits = RvUnitInfo::Find();
    if (!pkUnits)
        return false;
    if (!RvGameSystem::Find())
        return true;
    RvUnitData* pkTarget = pkUnits->GetUnitData(m_iTargetId);
    RvUnitStatus* pkStatus = pkTarget ? pkTarget->m_status.Get() : nullptr;
    // An order may aim at a unit of any kind; without one, the target must be an enemy.
    if (pkStatus && (pkStatus->m_kind == PARTNER_AI_ENEMY || m_ucCommanded)) {
        if (pkStatus->m_state != PARTNER_AI_DOWN)
            return true;
        if (m_ucCommanded && m_kChosen.m_skillId == 0) {
            SendFollowIfIdle();
            return false;
        }
        if (m_ucCommanded) {
            // An ordered skill of a category other than 0 keeps its target although that target is
            // down. Category 0 goes on to the giving up below.
            if (ChosenSkillCategory() != 0)
                return false;
        } else if (m_ucSupport) {
            // In support the lost enemy is only forgotten. The support target and the chosen skill
            // stay, so no cancel is posted.
            m_iTargetId = 0;
            return false;
        }
    }
    // The target is gone, no enemy or down: give it up.
    PostCancel();
    Reset();
    Wait(2000);
    return false;
}

// Decides whether Act may go on this frame; false ends Act early. It may also drop the target,
// change the state or request a follow on the way, so it is more than a test.
bool RvPartnerAITask::CheckCombat()
{
    if (!RvGameSystem::Find())
        return true;
    RvUnitInfo* pkUnits = RvUnitInfo::Find();
    if (!pkUnits || !RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID))
        return false;
    RvUnitData* pkPartner = pkUnits->GetUnitData(m_iPartnerId);
    if (!pkPartner || !pkPartner->m_status) {
        Reset();
        return false;
    }
    const RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    if (!pkPlayer)
        return true;
    const RvUnitStatus& kPartner = *pkPartner->m_status;
    // The flag is set in Act and by the hit message. It is cleared as it is used, so one hit leads
    // to one pass through STATE_LEAVE_FIGHT, where Update requests a follow and returns to
    // deciding.
    if (m_ucEnabled && (m_ucFightFlags & FIGHT_PARTNER_HIT) && kPartner.m_state != 2) {
        m_ucState = STATE_LEAVE_FIGHT;
        m_ucFightFlags &= ~FIGHT_PARTNER_HIT;
        m_uiDecisionTime = m_uiNow;
        return false;
    }
    // The answer is ignored, but the call must come before the comparison below because it can
    // clear m_iTargetId.
    CheckTarget();
    if (m_ucEnabled) {
        const RvUnitStatus* pkOwn = pkPlayer->GetPlayerStatus();
        // "The same target" needs a target: two units without one do not share it.
        const bool bShared = m_iTargetId > 0 && pkPlayer->GetPlayerTargetId() == m_iTargetId;
        const uint8_t ucOwnAction = pkOwn ? pkOwn->m_actionState : 0;
        // In the player's action states 1, 2 and 4 a shared target is enough. In the others the
        // player must also have hit it, which m_ucEngagedByPlayer records.
        if (ucOwnAction == 1 || ucOwnAction == 2 || ucOwnAction == 4)
            m_ucSameTarget = bShared ? 1 : 0;
        else
            m_ucSameTarget = bShared && m_ucEngagedByPlayer ? 1 : 0;
        const uint8_t ucOwnState = pkOwn ? pkOwn->m_state : 0;
        // Clearing m_ucSameTarget here keeps the test below from sending the partner off to
        // follow, so it can act on the target the player is engaged with.
        if ((ucOwnState == 1 || ucOwnState == 3 || ucOwnState == 4) && bShared) {
            m_ucPlayerEngaged = 1;
            m_ucSameTarget = 0;
        } else if (ucOwnState == PARTNER_AI_DOWN) {
            m_ucSameTarget = 0;
        }
        if (kPartner.m_actionState == 0 && m_ucSameTarget) {
            PostFollowIfIdle();
            return false;
        }
        if (m_ucFightFlags & FIGHT_OTHER_HIT) {
            // Holds the partner back after another unit's hit: with a hit at 5000 the answer is
            // false up to 5999, and at 6000 the flag is cleared.
            if (m_uiOtherHitTime + 1000 > m_uiNow)
                return false;
            m_ucFightFlags &= ~FIGHT_OTHER_HIT;
        }
    }
    switch (kPartner.m_state) {
    case PARTNER_AI_DOWN:
        PostCancel();
        Reset();
        m_ucCommanded = 0;
        return false;
    case 1:
    case 4:
        m_ucAttackRequest = 0;
        m_ucStepFlags = 0;
        m_ucPositionRefresh = 1;
        m_ucState = STATE_DECIDE;
        [[fallthrough]];
    default:
        CheckTarget();
        return true;
    }
}

// Takes one step according to the partner's action state. It runs from Update in STATE_DECIDE
// only, and the early returns leave the rest of the frame's step undone.
void RvPartnerAITask::Act()
{
    SetStep(600);
    RvUnitInfo* pkUnits = RvUnitInfo::Find();
    RvUnitStatus* pkPartner = pkUnits ? pkUnits->GetUnitStatus(m_iPartnerId) : nullptr;
    if (!pkPartner)
        return;
    switch (pkPartner->m_actionState) {
    case 0:
        if (m_ucCommanded) {
            SetStep(610);
            // The ordered skill has not begun yet. Action state 1 or 2 or the skill-done message
            // clears this flag; after that, action state 0 means that the order is over.
            if (m_ucStepFlags & STEP_COMMAND)
                break;
            m_uiDecisionTime = m_uiNow;
            m_ucCommanded = 0;
            m_ucStepFlags = 0;
            const RvUnitStatus* pkTarget = m_iTargetId > 0 ? pkUnits->GetUnitStatus(m_iTargetId) : nullptr;
            // Goes back to the earlier target unless the ordered one is an enemy. If the target
            // was 40 and an order named the friendly unit 52, the target becomes 40 again.
            if (!pkTarget || pkTarget->m_kind != PARTNER_AI_ENEMY)
                m_iTargetId = m_iPreviousTargetId;
            m_iPreviousTargetId = 0;
            if (!m_ucEnabled) {
                Reset();
                Wait(3000);
            }
            break;
        }
        SetStep(620);
        if (m_ucStepFlags & STEP_STIFF_SEEN) {
            if (!m_ucEnabled)
                Reset();
            m_ucStepFlags &= ~STEP_STIFF_SEEN;
        }
        if (!ReadAISettings() || !CheckCombat() || !EvaluateConditions())
            return;
        SetStep(621);
        // CheckCombat can answer true although the target was just given up, so the target is
        // tested again. Support needs none.
        if (m_iTargetId <= 0 && !m_ucSupport)
            return;
        if (m_ucEnabled && (!(m_ucStepFlags & STEP_PREPARED) || m_uiDecisionTime + 1000 < m_uiNow)) {
            SetStep(622);
            ChooseAction();
            if (!m_kChosen.IsEmpty()) {
                PostUseSkill(m_kChosen.m_skillId, 0);
                // Assigned rather than added, which also removes STEP_ISSUED. Otherwise action
                // state 2 could take the new skill for one already sent with its target.
                m_ucStepFlags = STEP_PREPARED;
                m_uiDecisionTime = m_uiNow;
                m_uiDeadline = 0;
            }
        }
        break;
    case 1:
        if (m_ucCommanded) {
            SetStep(630);
            m_uiDecisionTime = m_uiNow;
            m_ucStepFlags &= ~STEP_COMMAND;
        } else if (m_ucEnabled) {
            SetStep(631);
            m_ucFightFlags |= FIGHT_PARTNER_HIT;
            // The distance includes the height difference, and a distance equal to NEAR_DISTANCE
            // still counts as near.
            const bool bTargetNear =
                m_iTargetId > 0 && pkUnits->GetUnitData(m_iTargetId) &&
                (pkUnits->GetUnitPosition(m_iTargetId) - pkUnits->GetUnitPosition(m_iPartnerId)).Length() <=
                    NEAR_DISTANCE;
            // With switch 1 on, a prepared skill of category 3 is exchanged for one of category 0
            // when the target is near. If no such action is found, the prepared skill stays.
            if (m_aucSwitches[1] && m_kChosen.m_category == 3 && bTargetNear) {
                const RvPartnerActionRecord kAttack = ChooseActionOfCategory(m_kCandidates, 0, 0);
                if (!kAttack.IsEmpty()) {
                    m_kChosen = kAttack;
                    PostUseSkill(m_kChosen.m_skillId, 0);
                    m_ucState = STATE_DECIDE;
                    m_ucStepFlags = 0;
                    m_ucSameTarget = 0;
                    m_ucFightFlags = FIGHT_FRESH;
                    m_uiDeadline = 0;
                }
            }
        }
        break;
    case 2:
        if (m_ucCommanded) {
            SetStep(640);
            CheckTarget();
            m_uiDecisionTime = m_uiNow;
            m_ucStepFlags &= ~STEP_COMMAND;
            const uint8_t ucCategory = ChosenSkillCategory();
            // An ordered skill of category 1, 4, 6 or 7 does not make the partner follow while it
            // waits to be used.
            if (ucCategory != 1 && ucCategory != 4 && ucCategory != 6 && ucCategory != 7)
                SendFollowIfIdle();
            break;
        }
        if (!CheckCombat())
            return;
        if (!m_ucEnabled)
            break;
        // A skill sent at 20000 is left alone until 21000, and at 21001 the branch below sends it
        // again. The deadline is looked at only inside this pause.
        if ((m_ucStepFlags & STEP_ISSUED) && m_uiDecisionTime + 1000 >= m_uiNow) {
            SetStep(650);
            if (m_uiDeadline < m_uiNow)
                GiveUpAction(false);
            else if (m_kChosen.m_category == 5)
                PostFollowIfIdle();
        } else if ((m_iTargetId > 0 || m_ucSupport) && m_kChosen.m_skillId != 0) {
            SetStep(660);
            // In support the skill goes to the support target, even when an enemy target is set as
            // well.
            PostUseSkill(m_kChosen.m_skillId, m_ucSupport ? m_iSupportTargetId : m_iTargetId);
            m_ucStepFlags = static_cast<uint8_t>((m_ucStepFlags & ~STEP_PREPARED) | STEP_ISSUED);
            m_uiDecisionTime = m_uiNow;
            // Set at the first sending only, so repeated sendings do not push the 15 seconds
            // further out.
            if (m_uiDeadline == 0)
                m_uiDeadline = m_uiNow + 15000;
        } else {
            SetStep(670);
            GiveUpAction(true);
        }
        break;
    case 4:
        m_ucStepFlags |= STEP_ISSUED;
        break;
    case 5:
        m_ucStepFlags |= STEP_STIFF_SEEN;
        break;
    default:
        break;
    }
    SetStep(700);
}

// The order matters: the clock and the ids come first since the later tests rely on them, then the
// partner's status, then the wait. It answers true on each path, also when it did nothing.
bool RvPartnerAITask::Update()
{
    SetStep(400);
    if (m_ucPaused || !m_ucActive)
        return true;
    const RvGameSystem* pkSystem = RvGameSystem::Find();
    if (!pkSystem)
        return true;
    m_uiNow = pkSystem->GetElapsedSinceSync();
    const RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    if (!pkPlayer || pkPlayer->GetPlayerUnitId() <= 0 || pkPlayer->GetPartnerUnitId() <= 0)
        return true;
    m_iPlayerId = pkPlayer->GetPlayerUnitId();
    // The partner's devil block may reach the unit manager a frame after its unit id reached the player
    // information: its AI type is read again until its record was found.
    if (pkPlayer->GetPartnerUnitId() != m_iPartnerId || !m_bAITypeRead) {
        m_iPartnerId = pkPlayer->GetPartnerUnitId();
        m_bAITypeRead = RefreshDevilAIType();
    }
    RvUnitInfo* pkUnits = RvUnitInfo::Find();
    if (!pkUnits)
        return true;
    RvUnitData* pkPartner = pkUnits->GetUnitData(m_iPartnerId);
    if (!pkPartner) {
        Reset();
        return true;
    }
    // The task rests while the partner is in a state other than 0 or moves with the player under
    // effect 801.
    if (!pkPartner->m_status || pkPartner->m_status->m_state != 0 || pkPartner->m_status->HasStatusEffect801())
        return true;
    if (m_ucWaiting) {
        if (m_uiWaitUntil >= m_uiNow)
            return true;
        m_ucWaiting = 0;
    }
    // After more than 15 seconds without a decision the action is dropped and the target kept. The
    // new stamp prevents the same reset in the next frame.
    if (!m_ucCommanded && m_uiDecisionTime + 15000 < m_uiNow) {
        ResetKeepTarget();
        m_uiDecisionTime = m_uiNow;
    }
    // Comes before the m_ucEnabled test, so an idle partner is asked to follow at intervals of 1.5
    // seconds even with its own decisions switched off.
    if (m_uiNextIdleCheck < m_uiNow) {
        PostFollowIfIdle();
        m_uiNextIdleCheck = m_uiNow + 1500;
    }
    if (m_ucEnabled) {
        switch (m_ucState) {
        case STATE_DECIDE:
            Act();
            break;
        case STATE_FOLLOW:
            // The first pass requests the follow, and later passes repeat it until the partner is
            // busy, which is taken as the sign to start deciding.
            if (!m_ucFollowRequested) {
                PostFollowIfIdle();
                m_ucFollowRequested = 1;
                m_uiDecisionTime = m_uiNow;
            } else if (IsPartnerBusy()) {
                // Its follow has started.
                m_uiDecisionTime = m_uiNow;
                m_ucState = STATE_DECIDE;
            } else {
                PostFollowIfIdle();
                m_uiDecisionTime = m_uiNow;
            }
            break;
        case STATE_LEAVE_FIGHT:
            PostFollowIfIdle();
            m_uiDecisionTime = m_uiNow;
            m_ucState = STATE_DECIDE;
            break;
        default:
            break;
        }
    }
    SetStep(500);
    return true;
}

bool RvPartnerAITask::ReceiveMessage(RvTaskMessage* pkMessage)
{
    SetStep(200);
    if (!pkMessage)
        return true;
    // Messages come before the frame's update: the waits they start count from the clock now.
    if (const RvGameSystem* pkSystem = RvGameSystem::Find())
        m_uiNow = pkSystem->GetElapsedSinceSync();
    const uint32_t uiCode = pkMessage->GetCode();
    // These three codes pass while paused because they carry states that must not be missed: the
    // control message is what lifts the pause, and the two fades switch m_ucActive.
    if (m_ucPaused && uiCode != PARTNER_AI_FADE_OUT && uiCode != PARTNER_AI_FADE_IN_DONE &&
        uiCode != PARTNER_AI_CONTROL)
        return true;
    RvUnitInfo* pkUnits = RvUnitInfo::Find();
    switch (uiCode) {
    case PARTNER_AI_FINISH_LOAD:
        NiLogMessage(LOG_CHANNEL, "RvPartnerAITask::ReceiveMessage(RV_TMES_ZONEDATA_FINISHLOAD)[1]\n");
        PostCancel();
        NiLogMessage(LOG_CHANNEL, "RvPartnerAITask::ReceiveMessage(RV_TMES_ZONEDATA_FINISHLOAD)[2]\n");
        Reset();
        m_ucCommanded = 0;
        NiLogMessage(LOG_CHANNEL, "RvPartnerAITask::ReceiveMessage(RV_TMES_ZONEDATA_FINISHLOAD)[3]\n");
        break;
    case RvTaskMessage86::CODE:
        if (const auto* pkOrder = dynamic_cast<const RvTaskMessage86*>(pkMessage)) {
            if (!m_ucActive)
                break;
            // Saved only when the target changes, so repeating an order does not overwrite the
            // target to return to with the ordered one.
            if (pkOrder->Get<1>() != m_iTargetId)
                m_iPreviousTargetId = m_iTargetId;
            m_iTargetId = pkOrder->Get<1>();
            m_ucPositionRefresh = 1;
            m_ucCommanded = 1;
            if (pkOrder->Get<0>() == 1)
                m_ucStepFlags |= STEP_COMMAND;
            if (pkOrder->Get<0>() == 4 && !pkUnits)
                break;
            m_kChosen.m_skillId = pkOrder->Get<2>();
            m_uiDecisionTime = m_uiNow;
        }
        break;
    case RV_TMES_PARTNER_AI_HIT:
        if (m_ucActive && pkMessage->GetParam2() == m_iTargetId && m_iTargetId > 0) {
            m_ucAttackRequest = 0;
            // The partner's own hit counts only while the target is in state 1. A hit by another
            // unit starts the one-second hold in CheckCombat instead.
            if (pkMessage->GetParam1() == m_iPartnerId) {
                const RvUnitStatus* pkTarget = pkUnits ? pkUnits->GetUnitStatus(m_iTargetId) : nullptr;
                if (pkTarget && pkTarget->m_state == 1)
                    m_ucFightFlags |= FIGHT_PARTNER_HIT;
            } else {
                m_ucFightFlags |= FIGHT_OTHER_HIT;
                m_uiOtherHitTime = m_uiNow;
                m_ucSameTarget = 0;
                m_ucEngagedByPlayer = 0;
            }
        }
        break;
    case RV_TMES_PARTNER_AI_CAST:
        // Stores the position for the first cast after a refresh was requested; later casts leave
        // it alone until a reset or an order asks for it again.
        if (m_ucPositionRefresh && pkUnits) {
            const NiPoint3 kAt = pkUnits->GetUnitPosition(m_iPartnerId);
            m_afPartnerPosition[0] = kAt.x;
            m_afPartnerPosition[1] = kAt.y;
            m_afPartnerPosition[2] = kAt.z;
            m_ucPositionRefresh = 0;
        }
        break;
    case RV_TMES_PARTNER_AI_TARGET_HIT:
        if (m_ucActive && pkMessage->GetParam1() == m_iTargetId && !m_ucSupport)
            m_ucAttackRequest = 1;
        break;
    case RV_TMES_PARTNER_AI_SKILL_STOPPED:
        m_ucState = STATE_DECIDE;
        m_ucStepFlags = 0;
        m_ucSameTarget = 0;
        m_ucCommanded = 0;
        PostFollowIfIdle();
        break;
    case RV_TMES_PARTNER_AI_COMMAND:
        if (pkMessage->GetParam1() == AI_OFF_SKILL) {
            m_ucEnabled = 0;
            PostCancel();
            Reset();
            Wait(1000);
            m_ucCommanded = 0;
        } else if (pkMessage->GetParam1() == AI_ON_SKILL) {
            // Without a target the follow state that Reset left behind is skipped and deciding
            // starts at once.
            if (m_iTargetId <= 0)
                m_ucState = STATE_DECIDE;
            m_ucEnabled = 1;
        }
        break;
    case RV_TMES_PARTNER_AI_PLAYER_HIT:
        if (m_aucSwitches[0]) {
            const int32_t iUnitId = pkMessage->GetParam1();
            // The unit the player hit becomes the target only when there is none yet, so a running
            // fight is not redirected. It must be an enemy and not of NPC type 5.
            if (m_iTargetId <= 0 && pkUnits) {
                const RvUnitStatus* pkStatus = pkUnits->GetUnitStatus(iUnitId);
                const RvUnitNpcInfo* pkNpc = pkUnits->GetUnitBlock40(iUnitId);
                if (pkStatus && pkStatus->m_kind == PARTNER_AI_ENEMY &&
                    (!pkNpc || pkNpc->m_npcType != PARTNER_AI_DEVIL_BODY)) {
                    m_iTargetId = iUnitId;
                    m_ucState = STATE_DECIDE;
                    m_uiDecisionTime = m_uiNow;
                }
            }
            if (m_iTargetId <= 0 || m_iTargetId == iUnitId)
                m_ucEngagedByPlayer = 1;
        }
        break;
    case RV_TMES_PARTNER_AI_ATTACKED: {
        const int32_t iAttacker = pkMessage->GetParam1();
        const int32_t iAttacked = pkMessage->GetParam2();
        if (iAttacked == m_iPartnerId) {
            m_ucAttackRequest = 0;
            m_ucStepFlags = 0;
            m_ucPositionRefresh = 1;
            m_ucState = STATE_DECIDE;
        }
        // Switch 0 chooses whom the partner defends: on, an attacker of the player becomes the
        // target; off, an attacker of the partner itself. The attacker's kind is not tested here
        // but later by CheckTarget.
        if (m_iTargetId <= 0 &&
            ((m_aucSwitches[0] && iAttacked == m_iPlayerId) || (!m_aucSwitches[0] && iAttacked == m_iPartnerId)))
            m_iTargetId = iAttacker;
        break;
    }
    case 128:
        // Only the action is dropped; the target stays, so the next Act can choose again for it.
        m_kChosen.m_skillId = 0;
        m_ucState = STATE_DECIDE;
        m_ucStepFlags = 0;
        m_ucSameTarget = 0;
        break;
    case RV_TMES_PARTNER_AI_SKILL_DONE: {
        RvUnitStatus* pkPartner = pkUnits ? pkUnits->GetUnitStatus(m_iPartnerId) : nullptr;
        if (!pkPartner) {
            Reset();
            break;
        }
        const int32_t iCategory = pkMessage->GetParam1();
        // Category 11 leads back to following in any case, category 12 only when the partner is
        // not busy and its action state is at most 2.
        const bool bIdle = iCategory == 12 && !IsPartnerBusy() && pkPartner->m_actionState <= 2;
        if (iCategory == 11 || bIdle) {
            m_ucState = STATE_FOLLOW;
            m_ucFollowRequested = 0;
            Wait(1500);
        }
        m_ucStepFlags &= ~STEP_COMMAND;
        break;
    }
    case RV_TMES_UNIT_PLACE_REQUEST:
        if (m_ucActive) {
            Reset();
            m_ucCommanded = 0;
            // The placed message sets its own wait of 2 seconds, which replaces what is left of
            // this one.
            Wait(4000);
        }
        break;
    case RV_TMES_UNIT_PLACED:
        if (const auto* pkPlaced = dynamic_cast<const RvTaskMessage243*>(pkMessage)) {
            if (pkPlaced->GetUnitId() != m_iPartnerId || m_iPartnerId <= 0)
                break;
            // A running approach process makes IsPartnerBusy answer true, which would block the
            // follow requests, so it is ended before the state goes back to STATE_FOLLOW.
            if (RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance())
                pkManager->PostMessageToType(new RvTaskMessage(END_PROCESS_CODE, ACTIVATE_PROCESS_TYPE),
                                             RvGameProcManager::TYPE_ID, 0.0f, GetSerial());
            m_ucState = STATE_FOLLOW;
            m_ucSameTarget = 0;
            m_ucFollowRequested = 0;
            Wait(2000);
        }
        break;
    case RvTaskMessage249::CODE:
        if (const auto* pkChange = dynamic_cast<const RvTaskMessage249*>(pkMessage)) {
            // Only the partner's own change to state 6 matters. The wait of 5 seconds comes after
            // Reset, which would otherwise clear it.
            if (pkChange->GetUnitId() != m_iPartnerId || m_iPartnerId <= 0 || pkChange->GetState() != 6)
                break;
            PostCancel();
            Reset();
            m_ucCommanded = 0;
            Wait(5000);
        }
        break;
    case RV_TMES_EVENT_END:
        m_ucState = STATE_FOLLOW;
        Wait(1500);
        break;
    case PARTNER_AI_FADE_OUT:
        m_ucActive = 0;
        break;
    case PARTNER_AI_FADE_IN_DONE:
        m_ucActive = 1;
        break;
    case PARTNER_AI_CONTROL:
        if (const auto* pkControl = dynamic_cast<const RvTaskMessage42*>(pkMessage)) {
            // Flag 1 resumes the task and any other value pauses it. The wait holds back Update
            // only, so the follow request below still goes out at once.
            m_ucPaused = pkControl->GetFlag() == 1 ? 0 : 1;
            if (pkControl->GetFlag() == 1) {
                Wait(1500);
                m_ucSameTarget = 0;
                PostFollowIfIdle();
            }
        }
        break;
    default:
        break;
    }
    SetStep(300);
    return true;
}

void RegisterPartnerAITask()
{
    RvTaskFactory::Register(RvPartnerAITask::TYPE_ID, &CreatePartnerAITask);
}
