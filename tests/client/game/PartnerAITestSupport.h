#pragma once
// A field for the partner AI tests: the real task manager on the fake clock, the game
// information task over tables the test writes (SkillData, DevilData, StatusData and the two AI
// tables, all encrypted), the game clock, the unit manager with the own player (5), the partner
// (6), a field devil (8) and party members, the player information and skill execution tasks,
// and the real game process manager, whose default start opens the partner AI. Stand-ins for the
// partner's processes (type 26 follows for a few frames and ends; type 27 runs until it is
// ended) are opened by the process manager from the AI's start messages. Probes keep what the AI
// posts to the process manager and to every task.

#include "client/app/RvCameraTask.h"
#include "client/app/RvGameProcManager.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessages.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvTableFileWriter.h"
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
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvUnitData.h"
#include "client/game/records/RvUnitMessages.h"
#include "client/graphics/KvCameraController.h"
#include "client/graphics/KvHeadInfoManager.h"
#include "platform/testing/clock.h"
#include "platform/testing/crt.h"
#include "tests/client/data/EncryptedDataFolder.h"
#include "tests/client/data/TableCatalogueSupport.h"
#include "tests/client/game/GameFieldTestSupport.h"
#include "tests/client/graphics/GraphicsTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace talveri::test {

// What the AI posted: "82:skill,flag,target,flag", "85:side", "66", "19:type".
inline std::string DescribePartnerAIMessage(const RvTaskMessage& kMessage)
{
    std::ostringstream kOut;
    kOut << kMessage.GetCode();
    if (const auto* p = dynamic_cast<const RvUseSkillMessage*>(&kMessage))
        kOut << ":" << p->GetSkillId() << "," << int(p->GetFlag1()) << "," << p->GetTargetId() << ","
             << int(p->GetFlag2());
    else if (const auto* p = dynamic_cast<const RvTaskMessage85*>(&kMessage))
        kOut << ":" << int(p->Get<0>());
    else if (kMessage.GetCode() == 19)
        kOut << ":" << kMessage.GetParam1();
    return kOut.str();
}

// Keeps, with the game clock, what one sender addressed to the probe's type (0: to every task).
class PartnerAIProbe : public RvTask
{
public:
    explicit PartnerAIProbe(int32_t iAddressed) : m_iAddressed(iAddressed)
    {
        SetTypeId(iAddressed ? iAddressed : 4712);
    }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (m_iSender != 0 && pkMessage->GetSender() == m_iSender && pkMessage->GetTargetType() == m_iAddressed)
            m_kSeen.emplace_back(RvGameSystem::GetGameClock(), DescribePartnerAIMessage(*pkMessage));
        return true;
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> kSeen;
        for (const auto& kEntry : m_kSeen)
            kSeen.push_back(kEntry.second);
        m_kSeen.clear();
        return kSeen;
    }
    int32_t m_iAddressed;
    int32_t m_iSender = 0;
    std::vector<std::pair<uint32_t, std::string>> m_kSeen;
};

// A partner process stand-in: type 26 ends after three frames, as a follow that has arrived;
// type 27 runs until it is ended.
class PartnerProcessStandIn : public RvTask
{
public:
    explicit PartnerProcessStandIn(int32_t iType) { SetTypeId(iType); }
    bool Update() override { return GetTypeId() != 26 || ++m_iFrames < 3; }
    int m_iFrames = 0;
};

inline RvTask* CreatePartnerFollowStandIn(const RvTaskMessage*)
{
    return new PartnerProcessStandIn(26);
}
inline RvTask* CreatePartnerActivateStandIn(const RvTaskMessage*)
{
    return new PartnerProcessStandIn(27);
}

// A SkillData row as the AI reads it.
struct PartnerSkill
{
    int32_t m_id = 0;
    uint8_t m_category = 0;
    uint8_t m_targetKind = 0;
    uint8_t m_targetMode = 0;
    std::vector<int32_t> m_effects;
};

// Weights of one AI type: (condition, action category, far) -> float.
struct PartnerWeights
{
    int32_t m_aiType = 0;
    std::map<std::tuple<int, int, bool>, float> m_kWeights;
};

class PartnerAIFieldTest : public GameFieldTest
{
protected:
    static constexpr int32_t OWN = 5;
    static constexpr int32_t PARTNER = 6;
    static constexpr int32_t FOE = 8;
    static constexpr int32_t PARTNER_DEVIL = 200;
    static constexpr uint16_t ALL_SWITCHES = 0x3F;

    void TearDown() override
    {
        GameFieldTest::TearDown();
        RvTaskFactory::Unregister(RvPartnerAITask::TYPE_ID);
        RvTaskFactory::Unregister(26);
        RvTaskFactory::Unregister(27);
    }

    // Tables to write before Start.
    void Skill(const PartnerSkill& kSkill)
    {
        catalogue_test::RawRecord kRaw(208);
        kRaw.Put<int32_t>(0, kSkill.m_id)
            .Put<uint8_t>(RvSkillField::AI_CATEGORY, kSkill.m_category)
            .Put<int8_t>(RvSkillField::AI_TARGET_MODE, static_cast<int8_t>(kSkill.m_targetMode));
        // The target-kind list holds one item, the effect list one per effect.
        std::string kKind(4, '\0');
        kKind[0] = static_cast<char>(kSkill.m_targetKind);
        std::vector<std::string> kEffects;
        for (int32_t iEffect : kSkill.m_effects) {
            kEffects.emplace_back(12, '\0');
            std::memcpy(&kEffects.back()[0], &iEffect, sizeof(iEffect));
        }
        AddSkillDataRecord(m_kSkillWriter, kRaw.Bytes(), {kKind}, kEffects);
    }
    // A devil whose AI type is given.
    void Devil(int32_t iId, uint8_t ucAIType)
    {
        m_kDevils.emplace_back(sizeof(RvDevilDataRecord));
        m_kDevils.back().Put<int32_t>(0, iId).Put<uint8_t>(RvDevilField::AI_TYPE, ucAIType);
    }
    // A status effect: flag byte and kind.
    void StatusEffect(int32_t iId, uint8_t ucFlags, uint8_t ucKind)
    {
        catalogue_test::RawRecord kRaw(48);
        kRaw.Put<int32_t>(0, iId).Put<uint8_t>(RvStatusField::TYPE, ucKind).Put<uint8_t>(RvStatusField::FLAGS, ucFlags);
        m_kStatusWriter.BeginRecord();
        m_kStatusWriter.AddBytes(kRaw.Bytes().data(), 12);
        m_kStatusWriter.AddCount(0);
        m_kStatusWriter.AddBytes(kRaw.Bytes().data() + 24, 24);
    }
    void Weights(const PartnerWeights& kWeights)
    {
        catalogue_test::RawRecord kRaw(1460);
        kRaw.Put<int32_t>(0, kWeights.m_aiType);
        for (const auto& kEntry : kWeights.m_kWeights) {
            const auto& [iCondition, iCategory, bFar] = kEntry.first;
            const int iNumber = iCondition * 26 + iCategory + (bFar ? 14 : 1);
            kRaw.Put<float>(static_cast<size_t>(iNumber) * 4, kEntry.second);
        }
        m_kLogic.push_back(kRaw);
    }
    std::string ActionLogicSchema() const { return "ind\ts32\tkey\nary\tf32\t364\tweights\n"; }

    // Writes the tables and starts the field with the partner devil PARTNER_DEVIL (AI type given
    // by Devil) and the AI setting value; the process manager's default start opens the AI.
    void Start(uint16_t usSetting = ALL_SWITCHES)
    {
        const std::string kShield = "BinaryData/Shield/";
        m_kData.WriteEncrypted(kShield + "SkillData.bin", m_kSkillWriter.Bytes());
        m_kData.WriteEncrypted(kShield + "SkillDataFormat.txt", kSkillDataSchema);
        m_kData.WriteEncrypted(kShield + "DevilData.bin", catalogue_test::PlainFile(m_kDevils));
        m_kData.WriteEncrypted(kShield + "DevilDataFormat.txt", catalogue_test::PlainSchema(sizeof(RvDevilDataRecord)));
        m_kData.WriteEncrypted(kShield + "StatusData.bin", m_kStatusWriter.Bytes());
        m_kData.WriteEncrypted(kShield + "StatusDataFormat.txt",
                               "ary\tu8\t12\thead\nlist_begin\tRvConditionTbl\nmma\tu8\t4\tc\nlist_end\n"
                               "ary\tu8\t24\ttail\n");
        m_kData.WriteEncrypted(kShield + "ActionLogicData.bin", catalogue_test::PlainFile(m_kLogic));
        m_kData.WriteEncrypted(kShield + "ActionLogicDataFormat.txt",
                               m_kActionLogicSchema.empty() ? ActionLogicSchema() : m_kActionLogicSchema);
        catalogue_test::RawRecord kAI(40);
        kAI.Put<int32_t>(0, 1);
        m_kData.WriteEncrypted(kShield + "AIData.bin", catalogue_test::PlainFile({kAI}));
        m_kData.WriteEncrypted(kShield + "AIDataFormat.txt", catalogue_test::PlainSchema(40));

        RvClientMessageTable::DeleteInstance();
        RvTaskFactory::Unregister(RvPartnerAITask::TYPE_ID);
        RegisterPartnerAITask();
        RvTaskFactory::Register(26, &CreatePartnerFollowStandIn);
        RvTaskFactory::Register(27, &CreatePartnerActivateStandIn);
        StartFieldTasks();
        m_pkProc = new RvGameProcManager;
        Register(m_pkProc, RvGameProcManager::TASK_NAME, 4);
        Register(new RvSkillExecuteTask, RvSkillExecuteTask::TASK_NAME, RvSkillExecuteTask::RUN_ORDER);
        m_pkToProc = new PartnerAIProbe(RvGameProcManager::TYPE_ID);
        Register(m_pkToProc, "ProcProbe", 900);
        m_pkToAll = new PartnerAIProbe(0);
        Register(m_pkToAll, "AllProbe", 901);
        Tick();

        m_spOwn = new RvUnitData(RV_MASK_OWN_PLAYER);
        m_spOwn->m_status->m_maxHp = 100;
        m_spOwn->m_status->m_hp = 100;
        m_spPartner = new RvUnitData(RV_MASK_OWN_PARTNER);
        m_spPartner->m_status->m_kind = 1;
        m_spPartner->m_status->m_maxHp = 100;
        m_spPartner->m_status->m_hp = 100;
        m_spPartner->m_devilInfo->m_devilId = PARTNER_DEVIL;
        m_spPartner->m_partnerInfo->m_commandFlags = usSetting;
        m_spFoe = new RvUnitData(RV_MASK_FIELD_DEVIL);
        m_spFoe->m_status->m_kind = 3;
        Place(1, OWN, m_spOwn, {0.0f, 0.0f, 0.0f});
        Place(4, PARTNER, m_spPartner, {30.0f, 0.0f, 0.0f});
        Place(64, FOE, m_spFoe, {230.0f, 0.0f, 0.0f});
        Send(Pop(222, OWN));
        Send(Pop(224, PARTNER));

        m_pkProc->StartDefaultProc();
        Tick();
        Tick();
        m_pkAI = dynamic_cast<RvPartnerAITask*>(m_pkManager->FindTask(RvPartnerAITask::TYPE_ID));
        ASSERT_NE(m_pkAI, nullptr);
        m_pkToProc->m_iSender = m_pkAI->GetSerial();
        m_pkToAll->m_iSender = m_pkAI->GetSerial();
    }
    void Place(int iKind, int32_t iId, const RvUnitDataPtr& spData, std::vector<float> kAt)
    {
        ASSERT_TRUE(m_pkUnits->AddUnit(iKind, iId, "", 0, kAt.data(), 0.0f, spData));
    }
    void MoveUnit(int32_t iId, float fX)
    {
        m_pkUnits->FindUnit(iId)->SetPosition(NiPoint3(fX, 0.0f, 0.0f), 0.0f, Now());
    }
    // A party member (and its partner, when given) standing at x.
    RvUnitDataPtr Member(int32_t iId, float fX, int32_t iPartnerId = 0)
    {
        RvUnitDataPtr spData = new RvUnitData(RV_MASK_OTHER_PLAYER);
        spData->m_status->m_maxHp = 100;
        spData->m_status->m_hp = 100;
        Place(2, iId, spData, {fX, 0.0f, 0.0f});
        RvPartyMemberRecord kRecord;
        kRecord.m_unitId = iId;
        kRecord.m_partnerUnitId = iPartnerId;
        m_spOwn->m_playerData->m_party[iId] = kRecord;
        return spData;
    }
    // The partner knows only these skills.
    void Learn(const std::vector<int32_t>& kSkills)
    {
        m_spPartner->m_devilInfo->m_activeSkills.clear();
        for (int32_t iSkill : kSkills) {
            RvSkillEntry kEntry;
            kEntry.m_skillId = iSkill;
            kEntry.m_usable = 1;
            m_spPartner->m_devilInfo->m_activeSkills[iSkill] = kEntry;
        }
    }
    // Puts a status effect (from the StatusData table) on a unit's status.
    void Afflict(RvUnitStatus& kStatus, uint32_t uiEffect, uint8_t ucLevel)
    {
        const RvGameInfoTask* pkInfo = dynamic_cast<RvGameInfoTask*>(m_pkManager->FindTask(RvGameInfoTask::TYPE_ID));
        RvStatusEffectEntry kEntry;
        kEntry.m_effectId = uiEffect;
        kEntry.m_level = ucLevel;
        kEntry.m_statusData = pkInfo ? pkInfo->GetStatusData(static_cast<int32_t>(uiEffect)) : nullptr;
        ASSERT_NE(kEntry.m_statusData, nullptr) << uiEffect;
        kStatus.m_statusEffects[uiEffect] = kEntry;
    }
    // Frames of 100 ms for the milliseconds given.
    void Run(uint32_t uiMs)
    {
        for (uint32_t t = 0; t < uiMs; t += 100)
            Tick(100);
    }
    // Posts to every task and runs two frames: one that delivers it, one that delivers what the
    // AI posted in answer.
    void Post(RvTaskMessage* pkMessage)
    {
        m_pkManager->PostMessage(pkMessage);
        Tick();
        Tick();
    }
    // The fade-in has finished: the AI becomes active.
    void FadeIn() { Post(new RvTaskMessage(RV_TMES_FADE_IN_ENDED)); }
    std::vector<std::string> ToProc() { return m_pkToProc->Take(); }
    std::vector<std::string> ToAll() { return m_pkToAll->Take(); }
    void Forget()
    {
        m_pkToProc->m_kSeen.clear();
        m_pkToAll->m_kSeen.clear();
    }
    RvUnitStatus& Status(int32_t iUnit) { return *m_pkUnits->GetUnitStatus(iUnit); }

    RvTableFileWriter m_kSkillWriter{4};
    RvTableFileWriter m_kStatusWriter{1};
    std::vector<catalogue_test::RawRecord> m_kDevils;
    std::vector<catalogue_test::RawRecord> m_kLogic;
    std::string m_kActionLogicSchema;
    RvGameProcManager* m_pkProc = nullptr;
    RvPartnerAITask* m_pkAI = nullptr;
    PartnerAIProbe* m_pkToProc = nullptr;
    PartnerAIProbe* m_pkToAll = nullptr;
    RvUnitDataPtr m_spOwn;
    RvUnitDataPtr m_spPartner;
    RvUnitDataPtr m_spFoe;
};

} // namespace talveri::test
