#include "client/game/RvTargetAccessTask.h"

#include "client/app/RvTaskMessages.h"
#include "client/game/RvShownUnitAccess.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/game/RvUseSkillMessage.h"
#include "client/game/records/RvPlayerData.h"
#include "tests/client/game/PlayerStateTestSupport.h"
#include "tests/client/game/UnitClassFixture.h"

#include <cstring>
#include <map>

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

// A loot or gift task showing a unit.
class ShownUnitDouble : public RvTask, public RvShownUnitAccess
{
public:
    explicit ShownUnitDouble(int32_t iType) { SetTypeId(iType); }
    int32_t GetShownUnitId() const override { return m_iShown; }
    int32_t m_iShown = -1;
};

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

// Bodies and drops open through the loot and gift tasks unless the running one shows the unit
// already; treasures open while their switch value is set.
TEST_F(RvTargetAccessTaskTest, BodiesDropsAndTreasuresOpenByTheirContents)
{
    struct Case
    {
        uint8_t ucNpcType;
        bool bItems;
        uint8_t ucState;   // the unit's state; 6 down
        uint8_t ucSwitch;  // the NPC block's switch value
        int32_t iRunning;  // the task of this type shows unit 31 (0: none)
        const char* pcSeen;
    };
    const Case akCases[] = {
        {5, true, 6, 0, 0, "59(31,0)"},  // a body with items, down
        {5, true, 0, 0, 0, ""},          // not down
        {5, false, 6, 0, 0, ""},         // nothing left in it
        {5, true, 6, 0, 77, ""},         // the loot window shows it already
        {5, true, 6, 0, 79, "59(31,0)"}, // another window's task does not count
        {6, true, 0, 0, 0, "59(31,0)"},
        {6, false, 0, 0, 0, ""},
        {6, true, 0, 0, 79, ""},
        {7, true, 0, 0, 80, ""},
        {7, true, 0, 0, 77, "59(31,0)"},
        {8, false, 0, 1, 0, "59(31,0)"}, // a treasure of the own player
        {8, false, 0, 0, 0, ""},
        {9, false, 0, 1, 0, "59(31,0)"},
        {9, true, 6, 0, 0, ""},
    };
    // The three tasks run throughout, showing unit 99 unless the case names one.
    std::map<int32_t, ShownUnitDouble*> kShown;
    for (int32_t iType :
         {RV_TASK_TYPE_INTERFACE_LOOT, RV_TASK_TYPE_INTERFACE_ITEM_GIFT, RV_TASK_TYPE_INTERFACE_DEVIL_GIFT}) {
        kShown[iType] = new ShownUnitDouble(iType);
        Register(kShown[iType], "Shown", 900);
    }
    for (const Case& k : akCases) {
        SCOPED_TRACE(std::to_string(k.ucNpcType) + " running " + std::to_string(k.iRunning));
        m_pkUnits->RemoveUnit(31);
        Place(31, 2, k.ucNpcType);
        RvUnitData* pkData = m_pkUnits->GetUnitData(31);
        ASSERT_NE(pkData, nullptr);
        if (k.bItems)
            pkData->m_status->m_items[5].m_itemId = 900;
        pkData->m_status->m_state = k.ucState;
        pkData->m_npcInfo->m_flagA = k.ucSwitch;
        for (const auto& kTask : kShown)
            kTask.second->m_iShown = kTask.first == k.iRunning ? 31 : 99;
        EXPECT_EQ(Access(31, 1, -1, 4), k.pcSeen);
    }
}

} // namespace rvtargetaccesstask_test
