#include "client/game/RvTargetAccessTask.h"

#include "client/app/RvTaskMessages.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/game/RvUseSkillMessage.h"
#include "client/game/records/RvPlayerData.h"
#include "tests/client/game/PlayerStateTestSupport.h"
#include "tests/client/game/UnitClassFixture.h"

#include <cstring>

namespace rvtargetaccesstask_test {

using namespace talveri::test;

std::string Describe(const RvTaskMessage& kMessage)
{
    if (const RvUseSkillMessage* pkUse = dynamic_cast<const RvUseSkillMessage*>(&kMessage))
        return "82(" + std::to_string(pkUse->GetSkillId()) + "," + std::to_string(pkUse->GetFlag1()) + "," +
               std::to_string(pkUse->GetTargetId()) + ")";
    if (kMessage.GetCode() == 59)
        return "59(" + std::to_string(kMessage.GetParam1()) + "," + std::to_string(kMessage.GetParam2()) + ")";
    return "-";
}

class RvTargetAccessTaskTest : public UnitClassTest
{
protected:
    void SetUp() override
    {
        UnitClassTest::SetUp();
        ShowOwnPlayer();
        m_pkProbe = new PostProbe(&Describe);
        Register(m_pkProbe, "Probe", 1000);
        Register(new RvTargetAccessTask, RvTargetAccessTask::TASK_NAME, RvTargetAccessTask::RUN_ORDER);
        Tick();
        Tick();
        Seen();
    }
    // A unit whose status has the kind, shown as a field devil; NPC kinds get an NPC block.
    void Place(int32_t iId, uint8_t ucKind, uint8_t ucNpcType = 0)
    {
        RvUnitDataPtr spData = new RvUnitData(RV_MASK_FIELD_DEVIL);
        spData->m_status->m_kind = ucKind;
        if (spData->m_npcInfo)
            spData->m_npcInfo->m_npcType = ucNpcType;
        ASSERT_NE(Show(RV_UNIT_FIELD_DEVIL, iId, spData, "unit", NiPoint3(100.0f, 0.0f, 0.0f)), nullptr);
    }
    std::string Access(int32_t iId, int32_t iSide = 1, int32_t iKind = -1, int32_t iSubId = -1)
    {
        m_pkManager->PostMessageToType(new RvTaskMessage72(iId, iSide, iKind, iSubId), RvTargetAccessTask::TYPE_ID);
        Tick();
        Tick();
        return Seen();
    }
    std::string Seen()
    {
        std::string kText;
        for (const std::string& k : m_pkProbe->Take())
            if (k != "-")
                kText += (kText.empty() ? "" : " ") + k;
        return kText;
    }

    PostProbe* m_pkProbe = nullptr;
};

TEST_F(RvTargetAccessTaskTest, AFieldDevilIsAttackedWithTheBasicAttackOrThePreparedSkill)
{
    Place(20, 3);
    struct Case
    {
        const char* pcName;
        int32_t iWeaponClass;
        uint8_t ucActionState;
        int32_t iSkillId;
        const char* pcSeen;
    };
    const Case akCases[] = {
        {"no skill prepared", 2, 0, 0, "82(5401,0,20)"},
        {"attack style 1", 1, 0, 0, "82(5410,0,20)"},
        {"a finished action", 2, 5, 300, "82(5401,0,20)"},
        {"the basic attack itself in use", 2, 4, 5401, "82(5401,0,20)"},
        {"a prepared skill", 2, 2, 300, "82(300,0,20)"},
        {"a skill in use", 2, 3, 301, "82(301,0,20)"},
        {"another skill busy", 2, 4, 300, ""},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcName);
        m_spOwn->m_appearance->m_weaponClass = kCase.iWeaponClass;
        m_spOwn->m_status->m_actionState = kCase.ucActionState;
        m_spOwn->m_status->m_skillId = kCase.iSkillId;
        EXPECT_EQ(Access(20), kCase.pcSeen);
    }
}

TEST_F(RvTargetAccessTaskTest, NoUnitMeansTheSidesTargetAndObjectsAreApproached)
{
    Place(20, 3);
    EXPECT_EQ(Access(0), ""); // no target yet
    m_pkManager->SendMessageToType(new RvTaskMessage70(1, 20), RvPlayerInfo::TYPE_ID);
    EXPECT_EQ(Access(0), "82(5401,0,20)");

    struct Case
    {
        uint8_t ucNpcType;
        int32_t iSubId;
        const char* pcSeen;
    };
    const Case akCases[] = {
        {1, 4, "59(31,0)"}, {4, 4, "59(31,0)"}, {10, 4, "59(31,0)"}, {11, 4, "59(31,4)"}, {12, 7, "59(31,7)"},
        {13, 4, ""},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.ucNpcType);
        m_pkUnits->RemoveUnit(31);
        Place(31, 2, kCase.ucNpcType);
        EXPECT_EQ(Access(31, 1, -1, kCase.iSubId), kCase.pcSeen);
    }
    // Objects are for the player only.
    EXPECT_EQ(Access(31, 2), "");
}

// A prepared skill is used on a character unless its record is missing or its target rule is 6.
TEST_F(RvTargetAccessTaskTest, APreparedSkillOnACharacterFollowsItsTargetRule)
{
    Place(30, 0);
    RvSkillDataRecord kRecord{};
    m_spOwn->m_playerData->m_skills[700].m_skillId = 700;
    m_spOwn->m_playerData->m_skills[700].m_skillData = &kRecord;
    m_spOwn->m_playerData->m_skills[701].m_skillId = 701;
    m_spOwn->m_status->m_actionState = 2;
    struct Case { int32_t iSkillId; uint8_t ucRule; const char* pcSeen; };
    const Case akCases[] = {{700, 1, "82(700,0,30)"}, {700, 0, "82(700,0,30)"}, {700, 6, ""},
                            {701, 1, ""}, {702, 1, ""}};
    for (const Case& k : akCases) {
        std::memcpy(reinterpret_cast<unsigned char*>(&kRecord) + RvSkillField::TARGET_RULE, &k.ucRule, 1);
        m_spOwn->m_status->m_skillId = k.iSkillId;
        EXPECT_EQ(Access(30), k.pcSeen) << k.iSkillId << " rule " << int(k.ucRule);
    }
}

} // namespace rvtargetaccesstask_test
