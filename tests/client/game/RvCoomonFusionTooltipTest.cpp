// The fusion skill tooltip: its lines from the skill records, the entry's kind, gauge level and
// item count, and the member devils found in the own devil list.

#include "client/game/RvCoomon.h"

#include "client/game/RvTextRecordFields.h"
#include "tests/client/game/PlayerInfoUpdateTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using catalogue_test::RawRecord;

// Starts a world with one skill, two devils and a complete fusion entry, which the tests then
// change or copy.
class RvCoomonFusionTooltipTest : public talveri::test::PlayerInfoUpdateTest
{
protected:
    void SetUp() override
    {
        PlayerInfoUpdateTest::SetUp();
        const std::pair<int32_t, const char*> akTexts[] = {{1, ":"},        {10, "Kind"}, {10390, "Normal"},
                                                           {10391, "Special"}, {11, "Type"}, {10302, "Spell"},
                                                           {13, "Cost"},    {14, "Lv"},   {101, "Items x"},
                                                           {21009, "Members"}};
        for (const auto& kText : akTexts)
            ClientText(kText.first, kText.second);
        // Type 2 selects text 10302, "Spell". The skill and its client record share the key 5800,
        // and both are added before StartWorld().
        RawRecord kSkill(208);
        kSkill.Put<int32_t>(0, 5800).Put<uint8_t>(RvSkillField::TYPE, 2);
        SkillRecord(kSkill);
        AddRecord("CSkillData", 33300,
                  RawRecord(33300)
                      .Put<int32_t>(0, 5800)
                      .PutText(RvTextField::CSKILL_NAME, "Fuse")
                      .PutText(RvTextField::CSKILL_DESCRIPTION, "Burns."));
        StartWorld();
        // The slots hold the devils in the reverse of their order in m_members, so the expected
        // "Pixie" before "Jack" shows that the list follows the members and not the slots.
        AddDevil(0, 72, "Jack");
        AddDevil(1, 71, "Pixie");
        const RvGameInfoTask* pkInfo = dynamic_cast<RvGameInfoTask*>(m_pkManager->FindTask(RvGameInfoTask::TYPE_ID));
        // The entry takes its record pointers from the game information task, so this part has to
        // follow StartWorld().
        m_kEntry.m_skillId = 5800;
        m_kEntry.m_skillData = pkInfo->GetSkillData(5800);
        m_kEntry.m_clientSkillData = pkInfo->GetCSkillData(5800);
        m_kEntry.m_members = {71, 99, 72};
        m_kEntry.m_fusionRecord.m_specialFlag = 1;
        m_kEntry.m_fusionRecord.m_gaugeLevel = 2;
        m_kEntry.m_fusionRecord.m_itemCount = 3;
    }
    // Puts a devil straight into the own list. The object id in the partner part is what the
    // entry's members are matched against; a name too long for its field is cut by snprintf.
    void AddDevil(int32_t iSlot, int64_t llObjectId, const char* pcName)
    {
        RvUnitDataPtr spDevil = new RvUnitData(RV_MASK_DEVIL_LIST);
        spDevil->m_partnerInfo->m_objectId = llObjectId;
        std::snprintf(spDevil->m_status->m_name, RvUnitStatus::NAME_SIZE, "%s", pcName);
        Data().m_devils[iSlot] = spDevil;
    }
    RvFusionSkillEntry m_kEntry;
};

TEST_F(RvCoomonFusionTooltipTest, Text)
{
    std::string kOut;
    ASSERT_TRUE(RvCoomon::BuildFusionSkillDescription(kOut, m_kEntry));
    // The item line is indented as wide as "  Cost:"; the unknown member 99 is left out.
    EXPECT_EQ(kOut, "Fuse\n  Kind:Special\n  Type:Spell\n  Cost:Lv2\n       Items x3\nBurns.\nMembers\n  Pixie\n  Jack");
    // A count of 0 drops the item line, a flag of 3 leaves the kind empty, and an empty member
    // list still keeps its heading. kOut holds the first tooltip at this point, so the exact match
    // also shows that the text is replaced and not appended to.
    m_kEntry.m_fusionRecord.m_itemCount = 0;
    m_kEntry.m_fusionRecord.m_specialFlag = 3;
    m_kEntry.m_members.clear();
    ASSERT_TRUE(RvCoomon::BuildFusionSkillDescription(kOut, m_kEntry));
    EXPECT_EQ(kOut, "Fuse\n  Kind:\n  Type:Spell\n  Cost:Lv2\nBurns.\nMembers");
}

TEST_F(RvCoomonFusionTooltipTest, MissingRecords)
{
    std::string kOut = "kept";
    // Each copy has one record pointer cleared, so m_kEntry stays complete for the last check.
    RvFusionSkillEntry kNoClient = m_kEntry;
    kNoClient.m_clientSkillData = nullptr;
    EXPECT_FALSE(RvCoomon::BuildFusionSkillDescription(kOut, kNoClient));
    RvFusionSkillEntry kNoSkill = m_kEntry;
    kNoSkill.m_skillData = nullptr;
    EXPECT_FALSE(RvCoomon::BuildFusionSkillDescription(kOut, kNoSkill));
    EXPECT_EQ(kOut, "kept");
    // Once the player has ended and a tick has run, even the complete entry is refused.
    m_pkPlayer->End();
    Tick();
    EXPECT_FALSE(RvCoomon::BuildFusionSkillDescription(kOut, m_kEntry));
}

} // namespace
