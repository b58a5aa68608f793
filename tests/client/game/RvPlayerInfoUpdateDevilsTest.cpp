// The devil list handlers and the devil and fusion skill evaluations of the player
// information update task, through the real task manager: a full list that leaves out the
// summoned partner, partial updates of known devils, removals and the bank; which devils can
// be summoned; the fusion skill list from the real search and its usability; and the
// partner's skill learning and slots.

#include "client/game/RvPlayerInfoUpdateTask.h"

#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvLevelTables.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitRecordFields.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvUnitMessages.h"
#include "tests/client/data/TableCatalogueSupport.h"
#include "tests/client/game/PlayerInfoUpdateTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using catalogue_test::RawRecord;
using talveri::test::PlayerInfoUpdateTest;

constexpr int64_t PARTNER_OBJECT = 500;
constexpr int32_t FUSION_SKILL = 7001;

class RvPlayerInfoUpdateDevilsTest : public PlayerInfoUpdateTest
{
protected:
    void SetUp() override
    {
        PlayerInfoUpdateTest::SetUp();
        for (int32_t iId : {3, 4, 8}) {
            RawRecord kDevil(2208);
            kDevil.Put<int32_t>(0, iId).PutText(RvTextField::DEVIL_NAME, ("Devil" + std::to_string(iId)).c_str());
            // Family, race and type (the inherit row) where the fusion rules read them.
            kDevil.Put<uint8_t>(RvDevilField::FAMILY, static_cast<uint8_t>(iId + 1))
                .Put<uint8_t>(RvDevilFusionFields::RACE_OFFSET, static_cast<uint8_t>(50 + iId))
                .Put<uint8_t>(RvDevilFusionFields::PAIR_GROUP_OFFSET, static_cast<uint8_t>(10 + iId));
            AddRecord("DevilData", 2208, kDevil);
        }
        // Skill 7001 needs devils 3 and 4, gauge level 2 and three of item 800.
        RawRecord kFusion(48);
        kFusion.Put<int32_t>(0, FUSION_SKILL).Put<int32_t>(8, 3).Put<int32_t>(12, 4);
        kFusion.Put<uint8_t>(32, 2).Put<uint32_t>(36, 3).Put<int32_t>(40, -1).Put<int32_t>(44, -1);
        AddRecord("DevilFusionData", 48, kFusion);
        for (int32_t iId : {5700, 5704, 5705, FUSION_SKILL})
            SkillRecord(RawRecord(208)
                            .Put<int32_t>(0, iId)
                            .Put<uint8_t>(RvSkillField::CLASS, 2)
                            .Put<uint8_t>(RvSkillField::PASSIVE, 1));
        NamedRecord("CSkillData", 33300, FUSION_SKILL, "Twin");
        NamedRecord("CSkillData", 33300, 61, "Bite");
        ItemRecord(RawRecord(76).Put<int32_t>(0, 800).Put<uint8_t>(4, 2));
        SystemText(908, "s908<R:1>/<R:2>");
        StartWorld();
        // The partner (devil 3, list slot 2) is out.
        m_spPartner->m_partnerInfo->m_slot = 2;
        m_spPartner->m_partnerInfo->m_objectId = PARTNER_OBJECT;
        m_spPartner->m_devilInfo->m_devilId = 3;
        m_spPartner->m_status->m_hp = 10;
        m_spPartner->m_status->m_level = 5;
        std::snprintf(m_spPartner->m_status->m_name, RvUnitStatus::NAME_SIZE, "Pix");
        Data().m_partnerObjectId = PARTNER_OBJECT;
        Own().m_level = 20;
    }
    static RvUnitData* Devil(int32_t iSlot, int64_t llObjectId, int32_t iDevilId, int8_t cLevel, int16_t sHp)
    {
        RvUnitData* pkDevil = new RvUnitData(RV_MASK_DEVIL_LIST);
        pkDevil->m_partnerInfo->m_slot = static_cast<int8_t>(iSlot);
        pkDevil->m_partnerInfo->m_objectId = llObjectId;
        pkDevil->m_devilInfo->m_devilId = iDevilId;
        pkDevil->m_status->m_level = cLevel;
        pkDevil->m_status->m_hp = sHp;
        return pkDevil;
    }
    void SendList(int8_t cKind, int32_t iUpdate, std::vector<RvUnitData*> kDevils, int32_t iResult = 0)
    {
        RvTaskMessage230* pkList = new RvTaskMessage230();
        pkList->SetListKind(cKind);
        pkList->SetUpdateFlag(iUpdate);
        pkList->SetResult(iResult);
        pkList->SetBankSeconds(600);
        pkList->SetCapacity(12);
        for (RvUnitData* pkDevil : kDevils)
            pkList->SetDevil(pkDevil->m_partnerInfo->m_slot, pkDevil);
        Send(pkList);
    }
    std::vector<std::string> List(const std::map<int32_t, RvUnitDataPtr>& kTable)
    {
        std::vector<std::string> kEntries;
        for (const auto& kPair : kTable)
            kEntries.push_back(std::to_string(kPair.first) + ":" +
                               std::to_string(kPair.second->m_partnerInfo->m_objectId));
        return kEntries;
    }
    void Learn(int32_t iSkillId) { Send(new RvTaskMessage428(OWN, static_cast<uint32_t>(iSkillId))); }
    void Carry800(uint16_t usCount)
    {
        RvItemRecord kItem;
        kItem.m_itemId = 800;
        kItem.m_objectId = 900;
        kItem.m_count = usCount;
        kItem.m_itemData =
            dynamic_cast<RvGameInfoTask*>(m_pkManager->FindTask(RvGameInfoTask::TYPE_ID))->GetItemData(800);
        Own().m_items[0] = kItem;
    }
};

TEST_F(RvPlayerInfoUpdateDevilsTest, DevilListFullPartialAndBank)
{
    SendList(0, 0, {Devil(0, 100, 4, 7, 0), Devil(1, 101, 99, 7, 5)});
    // The partner stays under its slot; devil 99 has no DevilData and is left out.
    EXPECT_EQ(List(Data().m_devils), (std::vector<std::string>{"0:100", "2:500"}));
    EXPECT_EQ(Data().m_devilCapacity, 12); // kept as received
    const RvUnitData* pkFilled = Data().m_devils.at(0);
    EXPECT_STREQ(pkFilled->m_status->m_name, "Devil4");
    EXPECT_EQ(pkFilled->m_status->m_nextExp, GetExpForLevel(8));
    EXPECT_EQ(pkFilled->m_status->m_state, 6); // no HP
    EXPECT_EQ(pkFilled->m_partnerInfo->m_detailFlag, 0);
    // Its devil block's family, race and type, which the devil detail shows, are the record's.
    EXPECT_EQ(pkFilled->m_devilInfo->m_devilType, 5);
    EXPECT_EQ(pkFilled->m_devilInfo->m_devilType2, 54);
    EXPECT_EQ(pkFilled->m_devilInfo->m_devilByte, 14);

    // A partial entry for the known devil keeps what it learned and takes slot, level and HP.
    Data().m_devils.at(0)->m_devilInfo->m_activeSkills[61].m_skillId = 61;
    SendList(0, 1, {Devil(3, 100, 4, 9, 40), Devil(2, PARTNER_OBJECT, 3, 5, 10)});
    EXPECT_EQ(List(Data().m_devils), (std::vector<std::string>{"2:500", "3:100"}));
    const RvUnitData* pkKnown = Data().m_devils.at(3);
    EXPECT_EQ(pkKnown, pkFilled);
    EXPECT_EQ(pkKnown->m_status->m_level, 9);
    EXPECT_EQ(pkKnown->m_status->m_hp, 40);
    EXPECT_EQ(pkKnown->m_devilInfo->m_activeSkills.count(61), 1u);
    EXPECT_EQ(Data().m_devils.at(2).Get(), m_spPartner.Get());

    // The partner moving to another slot; an object id of -1 removes the entry.
    SendList(0, 1, {Devil(5, PARTNER_OBJECT, 3, 5, 10), Devil(3, -1, 4, 1, 1)});
    EXPECT_EQ(List(Data().m_devils), (std::vector<std::string>{"5:500"}));
    EXPECT_EQ(m_spPartner->m_partnerInfo->m_slot, 5);
    // A failed list changes nothing.
    SendList(0, 0, {}, -1);
    EXPECT_EQ(List(Data().m_devils), (std::vector<std::string>{"5:500"}));

    // The bank: emptied by a full list, its rental time from the task time.
    Data().m_devilBank[9] = Devil(9, 300, 4, 1, 1);
    SendList(1, 0, {Devil(1, 200, 8, 3, 3)});
    EXPECT_EQ(List(Data().m_devilBank), (std::vector<std::string>{"1:200"}));
    EXPECT_EQ(Data().m_devilBankLoaded, 1);
    EXPECT_EQ(Data().m_devilBankTime.m_seconds, 600);
    EXPECT_FLOAT_EQ(Data().m_devilBankTime.m_endTime, m_pkTask->GetTaskTime() + 600.0f);

    // One devil's full record replaces the entry under its slot.
    RvTaskMessage231* pkRecord = new RvTaskMessage231();
    pkRecord->GetUnitData()->m_partnerInfo->m_slot = 1;
    pkRecord->GetUnitData()->m_partnerInfo->m_objectId = 201;
    pkRecord->GetUnitData()->m_devilInfo->m_devilId = 8;
    pkRecord->GetUnitData()->m_status->m_hp = 4;
    pkRecord->SetListKind(1);
    Send(pkRecord);
    EXPECT_EQ(List(Data().m_devilBank), (std::vector<std::string>{"1:201"}));
    EXPECT_EQ(Data().m_devilBank.at(1)->m_partnerInfo->m_detailFlag, 1);
    EXPECT_STREQ(Data().m_devilBank.at(1)->m_status->m_name, "Devil8");
}

TEST_F(RvPlayerInfoUpdateDevilsTest, SummonAvailability)
{
    SendList(0, 0, {Devil(0, 100, 4, 7, 5), Devil(1, 101, 8, 25, 5)});
    Data().m_devils.at(0)->m_partnerInfo->m_summonCost = 2;
    Data().m_devils.at(1)->m_partnerInfo->m_summonCost = 0;
    auto kAvailable = [&]() {
        Pass();
        Pass();
        std::vector<int> kFlags;
        for (const auto& kPair : Data().m_devils)
            kFlags.push_back(kPair.second->m_partnerInfo->m_available);
        return kFlags;
    };
    EXPECT_EQ(kAvailable(), (std::vector<int>{0, 0, 0})) << "without skill 5704";
    Learn(5704);
    Carry800(1);
    // Devil 100 costs 2 of item 800; devil 101's level is above the player's; the partner
    // needs skill 5705 too.
    EXPECT_EQ(kAvailable(), (std::vector<int>{0, 0, 0}));
    Carry800(2);
    Learn(5705);
    // A shortcut slot of the carried devil shows its state, list slot and summon cost.
    RvShortcutEntry& kSlot = Data().m_shortcuts[Data().m_shortcutPage][4];
    kSlot.m_kind = 3;
    kSlot.m_contentId = 100;
    EXPECT_EQ(kAvailable(), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(kSlot.m_kind, 3);
    EXPECT_EQ(kSlot.m_usable, 1);
    EXPECT_EQ(kSlot.m_link, 0);
    EXPECT_EQ(kSlot.m_counter, 2);
}

TEST_F(RvPlayerInfoUpdateDevilsTest, FusionSkillListFromTheSearch)
{
    Learn(5700);
    Data().m_flagSet[238 / 8] |= 1 << (238 % 8);
    Data().m_fusionGauge = 20000;
    Carry800(3);
    SendList(0, 0, {Devil(0, 100, 4, 7, 5), Devil(1, 101, 8, 7, 5)});
    Pass();
    Pass();
    ASSERT_EQ(Data().m_fusionSkills.size(), 1u);
    const RvFusionSkillEntry& kEntry = Data().m_fusionSkills[0];
    EXPECT_EQ(kEntry.m_commandId, 5700);
    EXPECT_EQ(kEntry.m_skillId, FUSION_SKILL);
    // The members in the order the record names their devils: 3 (the partner), then 4.
    EXPECT_EQ(kEntry.m_members, (std::vector<int64_t>{PARTNER_OBJECT, 100}));
    EXPECT_EQ(kEntry.m_usable, 1);
    struct Case
    {
        const char* pcWhat;
        std::function<void()> fnBreak;
        std::function<void()> fnMend;
    };
    const Case akCases[] = {
        {"a member devil at 0 HP", [&] { Data().m_devils.at(0)->m_status->m_hp = 0; },
         [&] { Data().m_devils.at(0)->m_status->m_hp = 5; }},
        {"a member above the player's level", [&] { Data().m_devils.at(0)->m_status->m_level = 21; },
         [&] { Data().m_devils.at(0)->m_status->m_level = 7; }},
        {"the gauge below level 2", [&] { Data().m_fusionGauge = 19999; }, [&] { Data().m_fusionGauge = 20000; }},
        {"two of item 800", [&] { Carry800(2); }, [&] { Carry800(3); }},
        {"flag 238 clear", [&] { Data().m_flagSet[238 / 8] = 0; },
         [&] { Data().m_flagSet[238 / 8] |= 1 << (238 % 8); }},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        kCase.fnBreak();
        Pass();
        Pass();
        ASSERT_EQ(Data().m_fusionSkills.size(), 1u);
        EXPECT_EQ(Data().m_fusionSkills[0].m_usable, 0);
        kCase.fnMend();
        Pass();
        Pass();
        EXPECT_EQ(Data().m_fusionSkills[0].m_usable, 1);
    }
    // Without the partner out the list is emptied.
    Data().m_partnerObjectId = -1;
    Pass();
    EXPECT_TRUE(Data().m_fusionSkills.empty());
}

TEST_F(RvPlayerInfoUpdateDevilsTest, PartnerSkillLearningAndSlots)
{
    RvUnitDevilInfo& kDevil = *m_spPartner->m_devilInfo;
    RvSkillEntry kBite;
    kBite.m_skillId = 61;
    kBite.m_clientSkillData =
        dynamic_cast<RvGameInfoTask*>(m_pkManager->FindTask(RvGameInfoTask::TYPE_ID))->GetCSkillData(61);
    kBite.m_learningProgress = 9999;
    kDevil.m_learningSkills[61] = kBite;
    struct Step
    {
        int32_t iUnitId;
        int32_t iProgress;
        std::vector<std::string> kShown;
        int16_t sStored;
    };
    const Step akSteps[] = {
        {9, 10000, {}, 9999}, // not the partner
        {PARTNER, 10000, {"s908Pix/Bite"}, 10000},
        {PARTNER, 10000, {}, 10000}, // learned already
    };
    for (const Step& kStep : akSteps) {
        ClearAll();
        m_pkSound->Take();
        RvTaskMessage272* pkLearning = new RvTaskMessage272(kStep.iUnitId);
        pkLearning->m_values[61] = kStep.iProgress;
        Send(pkLearning);
        Tick();
        std::vector<std::string> kShown;
        for (const std::string& kLine : m_pkChat->ChatLines())
            kShown.push_back(kLine.substr(kLine.find(':') + 1));
        EXPECT_EQ(kShown, kStep.kShown);
        EXPECT_EQ(kDevil.m_learningSkills.at(61).m_learningProgress, kStep.sStored);
        // The learned skill plays sound 2005 at the partner.
        EXPECT_EQ(m_pkSound->Take().find("play 2005") != std::string::npos, !kStep.kShown.empty());
    }

    // Reserve skills 71 and 72 (order 0 and 1); 71 goes into slot 0, 72 moves up to order 0.
    RvSkillEntry kReserve;
    kReserve.m_skillId = 71;
    kDevil.m_reserveSkills[71] = kReserve;
    kReserve.m_skillId = 72;
    kReserve.m_slotIndex = 1;
    kDevil.m_reserveSkills[72] = kReserve;
    Send(new RvTaskMessage273(PARTNER, 0, 0, 71, 0, 0));
    EXPECT_EQ(kDevil.m_skillSlots, (std::map<int32_t, uint32_t>{{0, 71}}));
    EXPECT_EQ(kDevil.m_activeSkills.at(71).m_slotIndex, 0);
    EXPECT_EQ(kDevil.m_reserveSkills.count(71), 0u);
    EXPECT_EQ(kDevil.m_reserveSkills.at(72).m_slotIndex, 0);
    // From learning into slot 1, then exchanged, then slot 0 cleared.
    Send(new RvTaskMessage273(PARTNER, 1, 1, 61, 0, 0));
    EXPECT_EQ(kDevil.m_skillSlots, (std::map<int32_t, uint32_t>{{0, 71}, {1, 61}}));
    Send(new RvTaskMessage273(PARTNER, 2, 0, 61, 1, 71));
    EXPECT_EQ(kDevil.m_skillSlots, (std::map<int32_t, uint32_t>{{0, 61}, {1, 71}}));
    EXPECT_EQ(kDevil.m_activeSkills.at(61).m_slotIndex, 0);
    Send(new RvTaskMessage273(PARTNER, 3, 1, 0, 0, 0));
    EXPECT_EQ(kDevil.m_skillSlots, (std::map<int32_t, uint32_t>{{0, 61}}));
    EXPECT_EQ(kDevil.m_activeSkills.count(71), 0u);
    Send(new RvTaskMessage273(9, 3, 0, 0, 0, 0)); // not the partner
    EXPECT_EQ(kDevil.m_skillSlots.size(), 1u);
}

} // namespace
