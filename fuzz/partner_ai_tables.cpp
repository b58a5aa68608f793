// The partner AI's decisions over its two tables on arbitrary bytes. The input: the action-logic schema, the
// action-logic records, the AI-data schema and the AI-data records (each after a little-endian u16 of its length),
// then the field bytes (the rest, see PlayField). The four files are encrypted with the data-file key under
// BinaryData/Shield/ of a scratch data folder, and the AI loads them as it starts. Then every AI type (the rows'
// own keys, 0 and 255) is looked up, and each row found is decided on: every weight of every condition, category
// and distance must be the row's float as the draw counts it (truncated; 0 when not finite or outside the int32
// range), the weighted draws of every condition run (the switches all on, as the AI starts), and the choice of a skill
// of each category among a list of the partner's skills (every category, support kind and cure or counter effect) must
// give a skill of the list or none. The whole run is repeated with one engine allocation failing and with all from one
// on failing: nothing may crash, overrun or stay behind. Then the AI plays once in a field over the same tables
// (FieldRun below).
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes the saved inputs (into the folder given as its argument)
// with the table file writer.

#include "client/app/RvGameProcManager.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvTableFileWriter.h"
#include "client/data/RvWorldTables.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvPartnerAITask.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvSkillExecuteTask.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvUseSkillMessage.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"
#include "client/game/records/RvUnitMessages.h"
#include "client/graphics/KvHeadInfoManager.h"
#include "engine/system/NiEngine.h"
#include "engine/system/NiMemory.h"
#include "fuzz/FuzzDataFiles.h"
#include "fuzz/FuzzEngine.h"
#include "platform/testing/clock.h"
#include "tests/client/data/TableCatalogueSupport.h"
#include "tests/client/game/SkillDataFile.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// The partner's skills the choice picks among: every action category (0-7, and the support actions of category 11
// with each support kind), with effects that cures and counters look for.
std::vector<RvPartnerActionRecord> PartnerSkills()
{
    std::vector<RvPartnerActionRecord> kSkills;
    int32_t iId = 100;
    for (uint8_t ucCategory = 0; ucCategory <= 7; ++ucCategory) {
        RvPartnerActionRecord kSkill;
        kSkill.m_skillId = ++iId;
        kSkill.m_category = ucCategory;
        kSkills.push_back(kSkill);
    }
    for (uint8_t ucKind = 7; ucKind <= 10; ++ucKind) {
        RvPartnerActionRecord kSkill;
        kSkill.m_skillId = ++iId;
        kSkill.m_category = 11;
        kSkill.m_subKind = ucKind;
        kSkill.m_aiEffects[0] = 51;
        kSkill.m_aiEffects[1] = 71;
        kSkill.m_aiEffects[4] = 85;
        kSkills.push_back(kSkill);
    }
    return kSkills;
}

// The weight of a row as the draw must count it, from the row's bytes; the conditions are 1-13 (the floats of
// "condition 0", numbers 1-24, are not weights).
int32_t ExpectedWeight(const unsigned char* pucRow, int iCondition, int iCategory, bool bFar)
{
    if (iCondition < 1)
        return 0;
    float fWeight = 0.0f;
    std::memcpy(&fWeight, pucRow + static_cast<size_t>(iCondition * 26 + iCategory + (bFar ? 14 : 1)) * 4, 4);
    if (!std::isfinite(fWeight) || fWeight < -2147483648.0f || fWeight >= 2147483648.0f)
        return 0;
    return static_cast<int32_t>(fWeight);
}

void Decide(RvPartnerAITask& kTask, uint8_t ucAIType, const std::vector<RvPartnerActionRecord>& kSkills)
{
    const unsigned char* pucRow = RvPartnerAITask::FindActionLogicRow(ucAIType);
    if (!pucRow)
        return;
    for (int iCondition = 0; iCondition <= RvPartnerAITask::CONDITION_COUNT; ++iCondition)
        for (int iCategory = 0; iCategory < RvPartnerAITask::ACTION_CATEGORY_COUNT; ++iCategory)
            for (bool bFar : {false, true})
                if (RvPartnerAITask::Weight(pucRow, iCondition, iCategory, bFar) !=
                    ExpectedWeight(pucRow, iCondition, iCategory, bFar))
                    __builtin_trap();
    // The AI has no skills of its own here (they come with the partner): a draw chooses nothing.
    for (int iCondition = 1; iCondition <= RvPartnerAITask::CONDITION_COUNT; ++iCondition) {
        if (!kTask.ChooseNearCategory(pucRow, iCondition, 0).IsEmpty() ||
            !kTask.ChooseFarCategory(pucRow, iCondition, 51).IsEmpty())
            __builtin_trap();
    }
    for (int iCategory = 0; iCategory < RvPartnerAITask::ACTION_CATEGORY_COUNT; ++iCategory)
        for (int32_t iParameter : {0, 51, 71, 80, 0x7FFFFFFF}) {
            const RvPartnerActionRecord kChosen = kTask.ChooseActionOfCategory(kSkills, iCategory, iParameter);
            bool bListed = kChosen.IsEmpty();
            for (const RvPartnerActionRecord& kSkill : kSkills)
                bListed = bListed || kSkill.m_skillId == kChosen.m_skillId;
            if (!bListed)
                __builtin_trap();
        }
}

void PartnerFuzzRun(uint64_t ullHash)
{
    srand(static_cast<unsigned>(ullHash));
    RvPartnerAITask kTask;
    if (!kTask.Initialize())
        return;
    const std::vector<RvPartnerActionRecord> kSkills = PartnerSkills();
    Decide(kTask, 0, kSkills);
    Decide(kTask, 255, kSkills);
    if (const RvActionLogicDataTable* pkLogic = RvPartnerAITask::GetActionLogicTable())
        for (int32_t i = 0; i < pkLogic->GetCount(); ++i) {
            int32_t iKey = 0;
            std::memcpy(&iKey, pkLogic->GetRecord(i)->m_aucBytes, sizeof(iKey));
            Decide(kTask, static_cast<uint8_t>(iKey), kSkills);
        }
}

// ---------------------------------------------------------------------------------------------
// The AI in a field: the real task manager on the fake clock with the game information task (over the host's
// SkillData, DevilData and StatusData, and the input's two AI tables), the game clock, the player information, the
// unit manager, the field, the skill execution task and the game process manager, whose default start opens the
// AI. Units: the own player (5), the partner (6), a field devil (8) and a party member (20), their health, places
// and status effects, the partner devil's AI type, settings and learned skills read from the field bytes; then the field
// bytes' events (the player's hits, attacks, the partner's hits, finished and stopped skills, health changes and
// time going by). Every skill the AI asks for must be one the partner has learned, on no unit (0) or a known one.

constexpr int32_t FIELD_OWN = 5;
constexpr int32_t FIELD_PARTNER = 6;
constexpr int32_t FIELD_FOE = 8;
constexpr int32_t FIELD_MEMBER = 20;
constexpr int32_t FIELD_PARTNER_DEVIL = 200;
constexpr int32_t FIELD_UNITS[4] = {FIELD_OWN, FIELD_PARTNER, FIELD_FOE, FIELD_MEMBER};

// The host's partner skills: (id, action category, target kind, target mode, effect) as SkillData rows.
struct FieldSkill
{
    int32_t iId;
    uint8_t ucCategory, ucTargetKind, ucTargetMode;
    int32_t iEffect;
};
constexpr FieldSkill FIELD_SKILLS[] = {{4001, 0, 0, 0, 0},  {4002, 1, 0, 0, 0},   {4003, 2, 0, 0, 0},
                                       {4004, 5, 0, 0, 0},  {4010, 11, 8, 0, 0},  {4011, 11, 8, 0, 51},
                                       {4012, 11, 10, 0, 71}, {4013, 11, 8, 2, 0}, {4014, 11, 10, 0, 56},
                                       {4015, 11, 8, 0, 56}, {4016, 11, 7, 0, 0},  {4017, 11, 9, 1, 0}};
// StatusData rows: (id, flag byte, kind); 0, 51 and 56 harmful, 71 of kind 20 and 90 flagged are not.
constexpr uint8_t FIELD_EFFECTS[5][3] = {{0, 0, 0}, {51, 0, 0}, {56, 0, 0}, {71, 0, 20}, {90, 1, 0}};

// The field bytes, read in turn; 0 once they are used up.
class FieldBytes
{
public:
    FieldBytes(const uint8_t* pucData, size_t stSize) : m_pucData(pucData), m_stSize(stSize) {}
    uint8_t U8() { return m_stAt < m_stSize ? m_pucData[m_stAt++] : 0; }
    uint16_t U16()
    {
        const uint16_t usLow = U8();
        return static_cast<uint16_t>(usLow | U8() << 8);
    }
    bool Left() const { return m_stAt < m_stSize; }

private:
    const uint8_t* m_pucData;
    size_t m_stSize;
    size_t m_stAt = 0;
};

// Keeps what the AI asked of every task.
class FieldProbe : public RvTask
{
public:
    FieldProbe() { SetTypeId(4712); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (m_iSender != 0 && pkMessage->GetSender() == m_iSender)
            if (const auto* pkUse = dynamic_cast<const RvUseSkillMessage*>(pkMessage))
                m_kUses.emplace_back(pkUse->GetSkillId(), pkUse->GetTargetId());
        return true;
    }
    int32_t m_iSender = 0;
    std::vector<std::pair<int32_t, int32_t>> m_kUses;
};

// The partner's processes: a follow that ends after three frames, an activation that runs until it is ended.
class FieldProcess : public RvTask
{
public:
    explicit FieldProcess(int32_t iType) { SetTypeId(iType); }
    bool Update() override { return GetTypeId() != RV_TASK_TYPE_PARTNER_MOVE_PROC || ++m_iFrames < 3; }
    int m_iFrames = 0;
};
RvTask* CreateFieldFollow(const RvTaskMessage*)
{
    return new FieldProcess(RV_TASK_TYPE_PARTNER_MOVE_PROC);
}
RvTask* CreateFieldActivate(const RvTaskMessage*)
{
    return new FieldProcess(RV_TASK_TYPE_PARTNER_ACTIVATE);
}

// The host's tables beside the input's, written once.
void WriteFieldTables(const std::string& kShield)
{
    static bool s_bWritten = false;
    if (s_bWritten)
        return;
    s_bWritten = true;
    using catalogue_test::RawRecord;
    RvTableFileWriter kSkills(4);
    for (const FieldSkill& kSkill : FIELD_SKILLS) {
        RawRecord kRaw(208);
        kRaw.Put<int32_t>(0, kSkill.iId)
            .Put<uint8_t>(RvSkillField::AI_CATEGORY, kSkill.ucCategory)
            .Put<int8_t>(RvSkillField::AI_TARGET_MODE, static_cast<int8_t>(kSkill.ucTargetMode));
        std::string kKind(4, '\0');
        kKind[0] = static_cast<char>(kSkill.ucTargetKind);
        std::vector<std::string> kEffects;
        if (kSkill.iEffect) {
            kEffects.emplace_back(12, '\0');
            std::memcpy(&kEffects.back()[0], &kSkill.iEffect, sizeof(kSkill.iEffect));
        }
        talveri::test::AddSkillDataRecord(kSkills, kRaw.Bytes(), {kKind}, kEffects);
    }
    RvTableFileWriter kStatus(1);
    for (const auto& aucEffect : FIELD_EFFECTS) {
        RawRecord kRaw(48);
        kRaw.Put<int32_t>(0, aucEffect[0])
            .Put<uint8_t>(RvStatusField::TYPE, aucEffect[2])
            .Put<uint8_t>(RvStatusField::FLAGS, aucEffect[1]);
        kStatus.BeginRecord();
        kStatus.AddBytes(kRaw.Bytes().data(), 12);
        kStatus.AddCount(0);
        kStatus.AddBytes(kRaw.Bytes().data() + 24, 24);
    }
    const std::string kStatusSchema =
        "ary\tu8\t12\thead\nlist_begin\tRvConditionTbl\nmma\tu8\t4\tc\nlist_end\nary\tu8\t24\ttail\n";
    const std::pair<const char*, std::string> akFiles[] = {
        {"SkillData.bin", kSkills.Bytes()},
        {"SkillDataFormat.txt", talveri::test::kSkillDataSchema},
        {"DevilDataFormat.txt", catalogue_test::PlainSchema(sizeof(RvDevilDataRecord))},
        {"StatusData.bin", kStatus.Bytes()},
        {"StatusDataFormat.txt", kStatusSchema},
    };
    for (const auto& kFile : akFiles)
        FuzzWriteEncrypted(kShield + kFile.first, reinterpret_cast<const uint8_t*>(kFile.second.data()),
                           kFile.second.size());
}

class FieldRun
{
public:
    explicit FieldRun(FieldBytes& kBytes) : m_kBytes(kBytes) {}
    ~FieldRun()
    {
        if (m_pkManager)
            m_pkManager->Shutdown();
        RvClientMessageTable::DeleteInstance();
        KvHeadInfoManager::DestroyInstance();
        RvTaskFactory::Unregister(RvPartnerAITask::TYPE_ID);
        RvTaskFactory::Unregister(RV_TASK_TYPE_PARTNER_MOVE_PROC);
        RvTaskFactory::Unregister(RV_TASK_TYPE_PARTNER_ACTIVATE);
    }

    void Play()
    {
        m_pkManager = RvTaskManager::GetInstance();
        m_pkManager->SetActive(true);
        RegisterPartnerAITask();
        RvTaskFactory::Register(RV_TASK_TYPE_PARTNER_MOVE_PROC, &CreateFieldFollow);
        RvTaskFactory::Register(RV_TASK_TYPE_PARTNER_ACTIVATE, &CreateFieldActivate);
        Register(new RvGameInfoTask, "GameInfo", 1);
        Register(new RvGameSystem, RvGameSystem::TASK_NAME, 1);
        Register(new RvPlayerInfo, RvPlayerInfo::TASK_NAME, RvPlayerInfo::RUN_ORDER);
        m_pkUnits = new RvUnitInfo;
        Register(m_pkUnits, RvUnitInfo::TASK_NAME, RvUnitInfo::RUN_ORDER, false);
        Register(new RvFieldInfoTask, RvFieldInfoTask::REGISTERED_NAME, RvFieldInfoTask::RUN_ORDER, false);
        auto* pkProc = new RvGameProcManager;
        Register(pkProc, RvGameProcManager::TASK_NAME, 4);
        Register(new RvSkillExecuteTask, RvSkillExecuteTask::TASK_NAME, RvSkillExecuteTask::RUN_ORDER);
        m_pkProbe = new FieldProbe;
        Register(m_pkProbe, "FieldProbe", 901);
        if (m_bFailed)
            return;
        Tick(10);
        const RvGameInfoTask* pkInfo = RvFindTaskOf<RvGameInfoTask>();

        // The units: health, max health, place along x, one status effect and its level.
        RvUnitDataPtr aspUnits[4] = {new RvUnitData(RV_MASK_OWN_PLAYER), new RvUnitData(RV_MASK_OWN_PARTNER),
                                     new RvUnitData(RV_MASK_FIELD_DEVIL), new RvUnitData(RV_MASK_OTHER_PLAYER)};
        const int aiKinds[4] = {1, 4, 64, 2};
        for (int i = 0; i < 4; ++i) {
            RvUnitStatus& kStatus = *aspUnits[i]->m_status;
            kStatus.m_hp = static_cast<int16_t>(m_kBytes.U16());
            kStatus.m_maxHp = static_cast<int16_t>(m_kBytes.U16());
            kStatus.m_kind = i == 1 ? 1 : i == 2 ? 3 : 0;
            const float afAt[3] = {static_cast<float>(static_cast<int16_t>(m_kBytes.U16())), 0.0f, 0.0f};
            const uint8_t ucEffect = m_kBytes.U8();
            const uint8_t ucLevel = m_kBytes.U8();
            if (ucEffect % 6 != 0 && pkInfo) {
                RvStatusEffectEntry kEntry;
                kEntry.m_effectId = FIELD_EFFECTS[ucEffect % 6 - 1][0];
                kEntry.m_level = ucLevel;
                kEntry.m_statusData = pkInfo->GetStatusData(static_cast<int32_t>(kEntry.m_effectId));
                kStatus.m_statusEffects[kEntry.m_effectId] = kEntry;
            }
            if (!m_pkUnits->AddUnit(aiKinds[i], FIELD_UNITS[i], "", 0, afAt, 0.0f, aspUnits[i]))
                return;
        }
        RvPartyMemberRecord kMember;
        kMember.m_unitId = FIELD_MEMBER;
        aspUnits[0]->m_playerData->m_party[FIELD_MEMBER] = kMember;
        RvUnitDevilInfo& kDevil = *aspUnits[1]->m_devilInfo;
        kDevil.m_devilId = FIELD_PARTNER_DEVIL;
        aspUnits[1]->m_partnerInfo->m_commandFlags = m_kBytes.U16();
        const uint16_t usLearned = m_kBytes.U16();
        for (size_t i = 0; i < sizeof(FIELD_SKILLS) / sizeof(FIELD_SKILLS[0]); ++i)
            if (usLearned & (1u << i)) {
                RvSkillEntry kEntry;
                kEntry.m_skillId = FIELD_SKILLS[i].iId;
                kEntry.m_usable = 1;
                kDevil.m_activeSkills[kEntry.m_skillId] = kEntry;
                m_kLearned.insert(kEntry.m_skillId);
            }
        Pop(222, FIELD_OWN);
        Pop(224, FIELD_PARTNER);
        pkProc->StartDefaultProc();
        Tick(10);
        Tick(10);
        RvPartnerAITask* pkAI = RvFindTaskOf<RvPartnerAITask>();
        if (!pkAI)
            return;
        m_pkProbe->m_iSender = pkAI->GetSerial();
        Post(new RvTaskMessage(RV_TMES_FADE_IN_ENDED));

        for (int iEvent = 0; iEvent < 64 && m_kBytes.Left(); ++iEvent)
            Event(*pkAI);
        for (int i = 0; i < 30; ++i)
            Tick(100);
    }

private:
    template <class Task> static Task* RvFindTaskOf()
    {
        RvTaskManager* pkManager = RvTaskManager::GetInstance();
        return pkManager ? dynamic_cast<Task*>(pkManager->FindTask(Task::TYPE_ID)) : nullptr;
    }
    void Register(RvTask* pkTask, const char* pcName, int32_t iOrder, bool bRun = true)
    {
        if (!m_pkManager->RegisterTask(pkTask, pcName, iOrder, 0.0f, true, bRun))
            m_bFailed = true;
    }
    int32_t Unit() { return FIELD_UNITS[m_kBytes.U8() % 4]; }
    void Pop(uint32_t uiCode, int32_t iUnit)
    {
        RvUnitPopMessage* pkPop = new RvUnitPopMessage(uiCode, 0x1);
        pkPop->SetUnitId(iUnit);
        m_pkManager->SendMessageToType(pkPop, RvPlayerInfo::TYPE_ID);
        Tick(10);
    }
    void Post(RvTaskMessage* pkMessage)
    {
        m_pkManager->PostMessage(pkMessage);
        Tick(10);
        Tick(10);
    }
    void Tick(uint32_t uiMs)
    {
        plat::testing::AdvanceFakeClock(uiMs);
        m_fTime += uiMs * 0.001f;
        m_pkManager->Tick(m_fTime);
        Check();
    }
    // Every skill asked for is a learned one, on no unit or a known one.
    void Check()
    {
        for (const auto& kUse : m_pkProbe->m_kUses)
            if (!m_kLearned.count(kUse.first) || (kUse.second != 0 && !m_pkUnits->IsKnownUnit(kUse.second)))
                __builtin_trap();
        m_pkProbe->m_kUses.clear();
    }
    void Event(RvPartnerAITask& kAI)
    {
        switch (m_kBytes.U8() % 9) {
        case 0: {
            const int32_t iUnit = Unit();
            Post(new RvTaskMessage(RV_TMES_PARTNER_AI_PLAYER_HIT, iUnit));
            break;
        }
        case 1: {
            const int32_t iAttacker = Unit();
            Post(new RvTaskMessage(RV_TMES_PARTNER_AI_ATTACKED, iAttacker, Unit()));
            break;
        }
        case 2: {
            const int32_t iCaster = Unit();
            Post(new RvTaskMessage(RV_TMES_PARTNER_AI_HIT, iCaster, Unit()));
            break;
        }
        case 3:
            Post(new RvTaskMessage(RV_TMES_PARTNER_AI_TARGET_HIT, Unit()));
            break;
        case 4:
            Post(new RvTaskMessage(RV_TMES_PARTNER_AI_SKILL_DONE, m_kBytes.U8() % 14));
            break;
        case 5:
            Post(new RvTaskMessage(RV_TMES_PARTNER_AI_SKILL_STOPPED));
            break;
        case 6:
            if (RvUnitStatus* pkStatus = m_pkUnits->GetUnitStatus(Unit()))
                pkStatus->m_hp = static_cast<int16_t>(m_kBytes.U16());
            break;
        case 7:
            // A decision as the idle partner makes it.
            kAI.EvaluateConditions();
            kAI.ChooseAction();
            if (kAI.GetChosenAction().m_skillId != 0 && !m_kLearned.count(kAI.GetChosenAction().m_skillId))
                __builtin_trap();
            break;
        default:
            for (int i = 0; i < 5; ++i)
                Tick(100);
            break;
        }
    }

    FieldBytes& m_kBytes;
    RvTaskManager* m_pkManager = nullptr;
    RvUnitInfo* m_pkUnits = nullptr;
    FieldProbe* m_pkProbe = nullptr;
    std::set<int32_t> m_kLearned;
    float m_fTime = 1.0f;
    bool m_bFailed = false;
};

void PlayField(const std::string& kShield, const uint8_t* pucField, size_t stField)
{
    static const bool s_bStarted = (NiEngineStartup(), true);
    (void)s_bStarted;
    WriteFieldTables(kShield);
    FieldBytes kBytes(pucField, stField);
    // The partner devil of the AI type the field bytes begin with.
    catalogue_test::RawRecord kDevil(sizeof(RvDevilDataRecord));
    kDevil.Put<int32_t>(0, FIELD_PARTNER_DEVIL).Put<uint8_t>(RvDevilField::AI_TYPE, kBytes.U8());
    const std::string kDevils = catalogue_test::PlainFile({kDevil});
    if (!FuzzWriteEncrypted(kShield + "DevilData.bin", reinterpret_cast<const uint8_t*>(kDevils.data()), kDevils.size()))
        return;
    plat::testing::FakeClockScope kClock;
    FieldRun kRun(kBytes);
    kRun.Play();
}

// Takes a section of a u16 length from the input; false when the input is shorter.
bool TakeSection(const uint8_t*& pucData, size_t& stSize, const uint8_t*& pucSection, size_t& stSection)
{
    if (stSize < 2)
        return false;
    stSection = static_cast<size_t>(pucData[0] | pucData[1] << 8);
    if (stSection > stSize - 2)
        return false;
    pucSection = pucData + 2;
    pucData += 2 + stSection;
    stSize -= 2 + stSection;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize > (1u << 20))
        return 0;
    const uint64_t ullHash = FuzzHash(pucData, stSize);
    const uint8_t* pucRest = pucData;
    size_t stRest = stSize;
    const uint8_t* apucSections[4] = {};
    size_t astSections[4] = {};
    for (int i = 0; i < 4; ++i)
        if (!TakeSection(pucRest, stRest, apucSections[i], astSections[i]))
            return 0;
    const std::string kShield = FuzzDataFolder() + "/BinaryData/Shield/";
    const char* const apcNames[4] = {RvPartnerAITask::ACTION_LOGIC_SCHEMA, RvPartnerAITask::ACTION_LOGIC_FILE,
                                     RvPartnerAITask::AI_DATA_SCHEMA, RvPartnerAITask::AI_DATA_FILE};
    for (int i = 0; i < 4; ++i)
        if (!FuzzWriteEncrypted(kShield + apcNames[i], apucSections[i], astSections[i]))
            return 0;
    const int64_t llBlocks = NiMemoryLiveBlocks();
    FuzzEngineSweep(ullHash, [&](bool) { PartnerFuzzRun(ullHash); });
    if (NiMemoryLiveBlocks() != llBlocks)
        __builtin_trap();
    // The field, once, no allocation failing.
    PlayField(kShield, pucRest, stRest);
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
namespace {

std::string LengthPrefixed(const std::string& kBytes)
{
    std::string kPrefixed;
    kPrefixed += static_cast<char>(kBytes.size() & 0xFF);
    kPrefixed += static_cast<char>(kBytes.size() >> 8);
    return kPrefixed + kBytes;
}

// Action-logic rows: the AI type as the key, then 364 weights (float number c x 26 + j + 1 near, + 14 far).
std::string LogicRows(const std::vector<std::pair<int32_t, std::vector<std::pair<int, float>>>>& kRows)
{
    RvTableFileWriter kWriter(0);
    for (const auto& kRow : kRows) {
        std::vector<float> kWeights(364, 0.0f);
        for (const auto& kWeight : kRow.second)
            kWeights[static_cast<size_t>(kWeight.first) - 1] = kWeight.second;
        kWriter.BeginRecord();
        kWriter.AddInt32(kRow.first);
        kWriter.AddBytes(kWeights.data(), kWeights.size() * sizeof(float));
    }
    return kWriter.Bytes();
}

std::string AIRows(size_t stRows)
{
    RvTableFileWriter kWriter(0);
    for (size_t i = 0; i < stRows; ++i) {
        const std::string kBytes(40, static_cast<char>(i + 1));
        kWriter.BeginRecord();
        kWriter.AddBytes(kBytes.data(), kBytes.size());
    }
    return kWriter.Bytes();
}

// Weights 1..11 by category for every condition, near and far.
std::vector<std::pair<int, float>> EveryWeight()
{
    std::vector<std::pair<int, float>> kWeights;
    for (int iCondition = 0; iCondition <= 13; ++iCondition)
        for (int iCategory = 0; iCategory < 11; ++iCategory)
            for (int iFar : {1, 14})
                kWeights.emplace_back(iCondition * 26 + iCategory + iFar, static_cast<float>(iCategory + 1));
    return kWeights;
}

// The field bytes of a fight (see FieldRun): AI type 5; each unit's health, max health, x, effect (index + 1) and
// level; the partner's settings (all switches) and learned skills (all); then events.
std::string FightField()
{
    std::string kField(1, '\x05');
    auto U16 = [&kField](int iValue) {
        kField += static_cast<char>(iValue & 0xFF);
        kField += static_cast<char>((iValue >> 8) & 0xFF);
    };
    const int aiUnits[4][5] = {{100, 100, 0, 0, 0}, {100, 100, 30, 0, 0}, {100, 100, 230, 0, 0}, {40, 100, 60, 2, 1}};
    for (const auto& aiUnit : aiUnits) {
        U16(aiUnit[0]);
        U16(aiUnit[1]);
        U16(aiUnit[2]);
        kField += static_cast<char>(aiUnit[3]);
        kField += static_cast<char>(aiUnit[4]);
    }
    U16(0x3F);
    U16(0x0FFF);
    // Events: kind, then its units (0 own, 1 partner, 2 devil, 3 member) or values.
    const unsigned char aucEvents[] = {0, 2, 8, 1, 2, 1, 7, 2, 1, 2, 8, 4, 11, 8, 5, 6, 3, 10, 0, 7, 3, 2, 8, 8};
    kField.append(reinterpret_cast<const char*>(aucEvents), sizeof(aucEvents));
    return kField;
}

bool WriteSeed(const std::string& kFolder, const char* pcName, const std::string& kLogicSchema,
               const std::string& kLogic, const std::string& kAI, const std::string& kField = "")
{
    const std::string kBytes = LengthPrefixed(kLogicSchema) + LengthPrefixed(kLogic) +
                               LengthPrefixed("ary\tu8\t40\tbytes\n") + LengthPrefixed(kAI) + kField;
    return FuzzWriteScratch(kFolder + "/" + pcName, kBytes.data(), kBytes.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    const std::string kSchema = "ind\ts32\tkey\nary\tf32\t364\tweights\n";
    const float fHuge = 3.0e9f;
    const float fInfinite = INFINITY;
    const bool bWritten =
        // Two AI types: near and far weights of a few conditions.
        WriteSeed(argv[1], "two-types", kSchema,
                  LogicRows({{3, {{1 * 26 + 0 + 1, 50.0f}, {1 * 26 + 3 + 14, 20.0f}, {12 * 26 + 9 + 1, 5.0f}}},
                             {7, {{2 * 26 + 10 + 1, 1.0f}, {13 * 26 + 10 + 14, 2.5f}}}}),
                  AIRows(2)) &&
        // Weights the draw must not count: negative, huge and infinite ones.
        WriteSeed(argv[1], "odd-weights", kSchema,
                  LogicRows({{9, {{1 * 26 + 0 + 1, -4.0f}, {1 * 26 + 1 + 1, fHuge}, {1 * 26 + 2 + 1, fInfinite}}}}),
                  AIRows(1)) &&
        // No rows at all.
        WriteSeed(argv[1], "no-rows", kSchema, LogicRows({}), AIRows(0)) &&
        // A fight in the field: the partner devil of AI type 5 (weights for every condition, category and
        // distance), a wounded party member with a harmful effect, the player striking the devil, the devil
        // attacking the partner, hits, finished and stopped skills, a health change and decisions.
        WriteSeed(argv[1], "field-fight", kSchema, LogicRows({{5, EveryWeight()}}), AIRows(1), FightField());
    return bWritten ? 0 : 1;
}
#endif
