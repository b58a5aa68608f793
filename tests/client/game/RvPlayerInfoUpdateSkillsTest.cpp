// The skill and expert handlers of the player information update task and the skill
// usability of its periodic pass, through the real task manager: HP and MP cost edges with
// percent costs, repeat counts and cost factors, status effect 801, passive skills, expert
// ranks and the notices when expert points fall, and the full skill list.

#include "client/game/RvPlayerInfoUpdateTask.h"

#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitRecordFields.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvNoticeMessages.h"
#include "tests/client/data/TableCatalogueSupport.h"
#include "tests/client/game/PlayerInfoUpdateTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using talveri::test::PlayerInfoUpdateTest;

// A cost item: type, percent flag, value, item id.
std::string SkillCost(uint8_t ucType, uint8_t ucPercent, uint16_t usValue, int32_t iItem = 0)
{
    // The four fields fill the eight bytes without a gap, at offsets 0, 1, 2 and 4. SkillCost(0,
    // 1, 10) is thus ten percent of HP, and SkillCost(1, 0, 50) a flat 50 MP.
    catalogue_test::RawRecord kCost(8);
    kCost.Put<uint8_t>(0, ucType).Put<uint8_t>(1, ucPercent).Put<uint16_t>(2, usValue).Put<int32_t>(4, iItem);
    return kCost.Bytes();
}

// These ids tie the skill records of SetUp to the expert tables, which name skills 17 and 18 by
// number, and to the ids the tests teach.
enum : int32_t
{
    SK_HP_50 = 10,
    SK_MP_50 = 11,
    SK_HP_PERCENT_10 = 12,
    SK_HP_30_TWICE = 13,
    SK_HP_25 = 14,
    SK_KIND_206 = 15,
    SK_PASSIVE = 16,
    SK_EXPERT = 17,
    SK_EXPERT_MIXED = 18,
    SK_CHAOS = 19,
    SK_GUN = 20,
    SK_KIND_207 = 21,
};

// Sets up skill and expert tables before the world starts. A test then teaches skills by message,
// changes the player's or partner's data directly, and calls Pass() before it reads m_usable,
// since the flag keeps its old value until it is worked out again.
class RvPlayerInfoUpdateSkillsTest : public PlayerInfoUpdateTest
{
protected:
    void SetUp() override
    {
        PlayerInfoUpdateTest::SetUp();
        // Class 2 skills need no expert rank; skill 17 (class 0) does.
        auto kSkill = [&](int32_t iId, std::vector<std::string> kCosts, uint8_t ucRepeat = 1, uint8_t ucKind = 0,
                          uint8_t ucActive = 1, uint8_t ucClass = 2) {
            // ucActive goes into the PASSIVE byte unchanged, so 0 there marks a passive skill and
            // 1 one that can be used. The defaults give an active skill of class 2, paid once.
            SkillRecord(catalogue_test::RawRecord(208)
                            .Put<int32_t>(0, iId)
                            .Put<uint8_t>(RvSkillField::CLASS, ucClass)
                            .Put<uint8_t>(RvSkillField::PASSIVE, ucActive)
                            .Put<uint8_t>(RvSkillField::KIND, ucKind)
                            .Put<uint8_t>(RvSkillField::REPEAT_COUNT, ucRepeat),
                        {}, kCosts);
        };
        kSkill(SK_HP_50, {SkillCost(0, 0, 50)});
        kSkill(SK_MP_50, {SkillCost(1, 0, 50)});
        kSkill(SK_HP_PERCENT_10, {SkillCost(0, 1, 10)});
        kSkill(SK_HP_30_TWICE, {SkillCost(0, 0, 30)}, 2);
        kSkill(SK_HP_25, {SkillCost(0, 0, 25)});
        kSkill(SK_KIND_206, {}, 1, 206);
        // The last argument is ucActive: 0 makes this the passive skill, refused even with HP and
        // MP to spare.
        kSkill(SK_PASSIVE, {}, 1, 0, 0);
        // The closing 0 is the class, which subjects skills 17 and 18 to the expert rank check.
        kSkill(SK_EXPERT, {}, 1, 0, 1, 0);
        kSkill(SK_EXPERT_MIXED, {}, 1, 0, 1, 0);
        kSkill(SK_KIND_207, {}, 1, 207);
        // Written out in full because kSkill has no parameter for the alignment flags. Flag 4 asks
        // for an alignment of -5000 or lower.
        SkillRecord(catalogue_test::RawRecord(208)
                        .Put<int32_t>(0, SK_CHAOS)
                        .Put<uint8_t>(RvSkillField::CLASS, 2)
                        .Put<uint8_t>(RvSkillField::PASSIVE, 1)
                        .Put<uint8_t>(RvSkillField::ALIGNMENT_FLAGS, 4));
        SkillRecord(catalogue_test::RawRecord(208)
                        .Put<int32_t>(0, SK_GUN)
                        .Put<uint8_t>(RvSkillField::CLASS, 2)
                        .Put<uint8_t>(RvSkillField::PASSIVE, 1)
                        .Put<uint8_t>(RvSkillField::WEAPON, 2));
        // Class 3 teaches skill 17 at rank 2, slot (sub-rank) 3. Class 5 is ranked by half the
        // points of class 3 (which needs 10 ranks) plus those of class 4, and teaches skill 18
        // at rank 1, slot 0.
        catalogue_test::RawRecord kPlain(2304);
        // A rank block takes 204 bytes and a slot 20, after a 16-byte head. Rank 2, slot 3 is
        // therefore at 16 + 408 + 60 = 484.
        kPlain.Put<int32_t>(0, 3).Put<int32_t>(16 + 204 * 2 + 20 * 3, SK_EXPERT);
        AddRecord("ExpertClassData", 2304, kPlain);
        catalogue_test::RawRecord kMixed(2304);
        kMixed.Put<int32_t>(0, 5).Put<uint8_t>(4, 1).Put<uint8_t>(5, 2).Put<int32_t>(16 + 204 * 1, SK_EXPERT_MIXED);
        // A component is twelve bytes: class id, minimum rank and factor. The minimum counts steps
        // of 10000 points, so 10 means 100000 points of class 3.
        kMixed.Put<int32_t>(2260, 3).Put<int32_t>(2264, 10).Put<float>(2268, 0.5f);
        kMixed.Put<int32_t>(2272, 4).Put<int32_t>(2276, 0).Put<float>(2280, 1.0f);
        AddRecord("ExpertClassData", 2304, kMixed);
        m_kData.WriteEncrypted("BinaryData/Shield/ExpertDataFormat.txt", catalogue_test::PlainSchema(2304));
        ClientText(10073, "Smith");
        // The text repeats its own id and shows both arguments, so an expected line such as
        // s921Smith/2 proves which notice was chosen and what was filled in.
        for (int32_t iId : {921, 922})
            SystemText(iId, "s" + std::to_string(iId) + "<R:1>/<R:2>");
        // Comes last so that the records, the schema and the texts are in place when the world
        // starts.
        StartWorld();
    }
    void Learn(int32_t iSkillId) { Send(new RvTaskMessage428(OWN, static_cast<uint32_t>(iSkillId))); }
    // at() throws for a skill that was not learned, where operator[] would quietly add an empty
    // entry and report it as unusable.
    uint8_t Usable(int32_t iSkillId) { return Data().m_skills.at(iSkillId).m_usable; }
    std::vector<std::string> Shown()
    {
        // Ticks before reading so that notices still on their way are included. The category
        // before the first colon is cut off; a line without a colon stays whole, because npos + 1
        // wraps to 0. Clearing the list makes the next call report new lines alone.
        Tick();
        std::vector<std::string> kShown;
        for (const std::string& kLine : m_pkChat->ChatLines())
            kShown.push_back(kLine.substr(kLine.find(':') + 1));
        m_pkChat->m_kSeen.clear();
        return kShown;
    }
};

// Pins the two different limits: HP must stay above zero after paying, so a cost equal to HP is
// refused, while MP may be spent to the last point.
TEST_F(RvPlayerInfoUpdateSkillsTest, CostEdges)
{
    for (int32_t iId :
         {SK_HP_50, SK_MP_50, SK_HP_PERCENT_10, SK_HP_30_TWICE, SK_HP_25, SK_KIND_206, SK_PASSIVE, SK_EXPERT})
        Learn(iId);
    // The factor belongs to the learned entry and not to the skill record, so it can be set only
    // after Learn.
    Data().m_skills.at(SK_HP_25).m_hpCostFactor = 0.5f; // 12.5 rounds to 13
    struct Case
    {
        const char* pcWhat;
        int32_t iSkill;
        int16_t sHp;
        int16_t sMp;
        uint8_t ucAction; // 2: performing the skill
        uint8_t ucUsable;
    };
    const Case akCases[] = {
        {"HP cost equal to HP", SK_HP_50, 50, 0, 0, 0},
        {"HP above the cost", SK_HP_50, 51, 0, 0, 1},
        {"MP cost equal to MP", SK_MP_50, 1, 50, 0, 1},
        {"MP below the cost", SK_MP_50, 1, 49, 0, 0},
        {"10 % of 999 HP costs 99", SK_HP_PERCENT_10, 99, 0, 0, 0},
        {"100 HP pays 99", SK_HP_PERCENT_10, 100, 0, 0, 1},
        {"paid twice", SK_HP_30_TWICE, 60, 0, 0, 0},
        {"paid twice, enough", SK_HP_30_TWICE, 61, 0, 0, 1},
        {"performing pays once", SK_HP_30_TWICE, 31, 0, 2, 1},
        {"half of 25 rounds to 13", SK_HP_25, 13, 0, 0, 0},
        {"14 pays 13", SK_HP_25, 14, 0, 0, 1},
        {"a passive skill", SK_PASSIVE, 100, 100, 0, 0},
    };
    // Percent costs are taken from the maximum: 10 % of 999 is 99.9, cut to 99. Taken from the
    // current 99 HP the cost would be 9, and the refused case would come out usable.
    Own().m_maxHp = 999;
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        Own().m_hp = kCase.sHp;
        Own().m_mp = kCase.sMp;
        Own().m_actionState = kCase.ucAction;
        // The single payment applies while the skill itself is being performed: at 31 HP skill 13
        // needs 30 instead of 60. The other cases leave the skill id at 0.
        Own().m_skillId = kCase.ucAction ? kCase.iSkill : 0;
        Pass();
        EXPECT_EQ(Usable(kCase.iSkill), kCase.ucUsable);
    }
    // Under status effect 801 the player keeps only its kind-206 skills.
    Own().m_hp = 500;
    // Plenty of HP and MP leaves the status effect as the sole reason for a refusal.
    Own().m_mp = 500;
    Own().m_actionState = 0;
    Own().m_statusEffects[801].m_effectId = 801;
    Pass();
    EXPECT_EQ(Usable(SK_KIND_206), 1);
    EXPECT_EQ(Usable(SK_HP_50), 0);
    EXPECT_EQ(Data().m_specialSkill206, SK_KIND_206);
    // Usability is worked out anew on a pass, so removing the effect is enough to bring the skill
    // back.
    Own().m_statusEffects.clear();
    Pass();
    EXPECT_EQ(Usable(SK_HP_50), 1);
}

// The cases run in order on shared data, and a setter changes just what it names. Moving a case
// can change the result of those after it.
TEST_F(RvPlayerInfoUpdateSkillsTest, ExpertWeaponAlignmentAndStatusRules)
{
    for (int32_t iId : {SK_EXPERT, SK_EXPERT_MIXED, SK_CHAOS, SK_GUN, SK_KIND_207, SK_HP_50})
        Learn(iId);
    // Covers the 50 HP of skill 10, so its cases below turn on cooldown, effects and state.
    Own().m_hp = 100;
    struct Case
    {
        const char* pcWhat;
        std::function<void()> fnSet;
        int32_t iSkill;
        uint8_t ucUsable;
    };
    // Replaces the whole record and has the ranks derived from the points: 230000 gives rank 2,
    // sub-rank 3, at 100000 points a rank and 10000 a sub-rank.
    auto kPoints = [&](int32_t iClass, int32_t iPoints) {
        RvExpertRecord kExpert;
        kExpert.m_classId = iClass;
        kExpert.m_points = iPoints;
        RvCoomon::UpdateExpertRanks(kExpert);
        Data().m_experts[iClass] = kExpert;
    };
    // Rank is compared before sub-rank: 300000 points are rank 3, sub-rank 0, and still satisfy
    // rank 2, sub-rank 3. In the mixed class, 199999 points count 99999.5, just short of rank 1;
    // one point of class 4 then lifts the sum to 100000.5.
    const Case akCases[] = {
        {"no expert record", [&] { Data().m_experts.clear(); }, SK_EXPERT, 0},
        {"rank 2, sub-rank 3", [&] { kPoints(3, 230000); }, SK_EXPERT, 1},
        {"rank 2, sub-rank 2", [&] { kPoints(3, 229999); }, SK_EXPERT, 0},
        {"rank 3", [&] { kPoints(3, 300000); }, SK_EXPERT, 1},
        {"the record gone again", [&] { Data().m_experts.clear(); }, SK_EXPERT, 0},
        {"mixed: half of 200000", [&] { kPoints(3, 200000); }, SK_EXPERT_MIXED, 1},
        {"mixed: half of 199999", [&] { kPoints(3, 199999); }, SK_EXPERT_MIXED, 0},
        {"mixed: the other class adds", [&] { kPoints(4, 1); }, SK_EXPERT_MIXED, 1},
        {"mixed: a component below its minimum rank",
         [&] {
             // 99999 points are nine steps, one short of the minimum. That refuses the skill
             // although 900000 points of the other class would be more than enough.
             kPoints(3, 99999);
             kPoints(4, 900000);
         },
         SK_EXPERT_MIXED, 0},
        {"chaos skill at -5000", [&] { Own().m_alignment = -5000; }, SK_CHAOS, 1},
        {"chaos skill at -4999", [&] { Own().m_alignment = -4999; }, SK_CHAOS, 0},
        {"gun without ammunition", [&] { m_spOwn->m_appearance->m_weaponSubType = 0x101; }, SK_GUN, 0},
        {"gun with ammunition",
         [&] {
             // The ammunition is found by object id: equipment entry 14 names object 77, and the
             // item with that id must be among the player's items. Its key there, 3, plays no part
             // in the match.
             RvItemRecord kAmmo;
             kAmmo.m_objectId = 77;
             kAmmo.m_count = 1;
             Own().m_items[3] = kAmmo;
             m_spOwn->m_appearance->m_equipmentObjects[14] = 77;
         },
         SK_GUN, 1},
        {"gun with a sword", [&] { m_spOwn->m_appearance->m_weaponSubType = 0; }, SK_GUN, 0},
        {"kind 207 under effect 802", [&] { Own().m_statusEffects[802].m_effectId = 802; }, SK_KIND_207, 0},
        {"cooling down", [&] { Data().m_skills.at(SK_HP_50).m_cooldownEnd = 5.0f; }, SK_HP_50, 0},
        {"cooled down", [&] { Data().m_skills.at(SK_HP_50).m_cooldownEnd = 0.0f; }, SK_HP_50, 1},
        {"an effect of flag bit 1", [&] { Own().m_effectCountBit1 = 1; }, SK_HP_50, 0},
        {"down",
         [&] {
             // Undoes the previous case, so that state 6 alone has to refuse the skill.
             Own().m_effectCountBit1 = 0;
             Own().m_state = 6;
         },
         SK_HP_50, 0},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        kCase.fnSet();
        Pass();
        EXPECT_EQ(Usable(kCase.iSkill), kCase.ucUsable);
    }
    // Effect 802 is still set here: the pass notes the id of the kind-207 skill even while it
    // refuses its use.
    EXPECT_EQ(Data().m_specialSkill207, SK_KIND_207);
}

// Unlike the player, the partner loses its kind-206 skill too under effect 801.
TEST_F(RvPlayerInfoUpdateSkillsTest, PartnerSkillsUnderEffect801)
{
    RvGameInfoTask* pkInfo = dynamic_cast<RvGameInfoTask*>(m_pkManager->FindTask(RvGameInfoTask::TYPE_ID));
    RvUnitDevilInfo& kDevil = *m_spPartner->m_devilInfo;
    for (int32_t iId : {SK_KIND_206, SK_MP_50}) {
        // The partner's skills are entered by hand, so the skill data pointer, too, has to be
        // looked up and set here.
        kDevil.m_activeSkills[iId].m_skillId = iId;
        kDevil.m_activeSkills[iId].m_skillData = pkInfo->GetSkillData(iId);
    }
    m_spPartner->m_status->m_mp = 60;
    Pass();
    EXPECT_EQ(kDevil.m_activeSkills.at(SK_KIND_206).m_usable, 1);
    EXPECT_EQ(kDevil.m_activeSkills.at(SK_MP_50).m_usable, 1);
    m_spPartner->m_status->m_statusEffects[801].m_effectId = 801;
    Pass();
    EXPECT_EQ(kDevil.m_activeSkills.at(SK_KIND_206).m_usable, 0);
    EXPECT_EQ(kDevil.m_activeSkills.at(SK_MP_50).m_usable, 0);
}

// The steps build on one record: a notice depends on the ranks before and after the message.
TEST_F(RvPlayerInfoUpdateSkillsTest, ExpertRanksAndFallingPoints)
{
    RvExpertRecord kSmith;
    kSmith.m_classId = 3;
    // The record must exist beforehand, since point messages update known classes and do not add
    // new ones.
    Data().m_experts[3] = kSmith;
    struct Step
    {
        const char* pcWhat;
        int32_t iPoints;
        int32_t iRank;
        int32_t iSubRank;
        int32_t iRemainder;
        int8_t cHighest;
        std::vector<std::string> kShown;
    };
    // 534567 splits into rank 5, sub-rank 3 and remainder 4567, and the highest rank is kept as 5
    // * 10 + 3 = 53 while the points fall. When the rank itself drops, the rank notice replaces
    // the sub-rank notice, although the sub-rank changes as well.
    const Step akSteps[] = {
        {"rising", 534567, 5, 3, 4567, 53, {}},
        {"sub-rank falls", 529999, 5, 2, 9999, 53, {"s921Smith/2"}},
        {"rank falls", 499999, 4, 9, 9999, 53, {"s922Smith/4"}},
        {"a fall within the sub-rank", 490000, 4, 9, 0, 53, {}},
    };
    for (const Step& kStep : akSteps) {
        SCOPED_TRACE(kStep.pcWhat);
        Send(new RvTaskMessage430(OWN, 1, 3, kStep.iPoints));
        EXPECT_EQ(Shown(), kStep.kShown);
        const RvExpertRecord& kExpert = Data().m_experts.at(3);
        EXPECT_EQ(kExpert.m_points, kStep.iPoints);
        EXPECT_EQ(kExpert.m_rank, kStep.iRank);
        EXPECT_EQ(kExpert.m_subRank, kStep.iSubRank);
        EXPECT_EQ(kExpert.m_remainder, kStep.iRemainder);
        EXPECT_EQ(kExpert.m_highestRank, kStep.cHighest);
    }
    // Kind 0, another unit and an unknown class change nothing; 425 sets several.
    Send(new RvTaskMessage430(OWN, 0, 3, 1));
    Send(new RvTaskMessage430(9, 1, 3, 1));
    RvTaskMessage425* pkMany = new RvTaskMessage425(OWN);
    pkMany->m_values[3] = 600000;
    pkMany->m_values[4] = 5;
    Send(pkMany);
    EXPECT_EQ(Data().m_experts.at(3).m_points, 600000);
    // count() looks without adding; operator[] would create the very record whose absence is
    // tested.
    EXPECT_EQ(Data().m_experts.count(4), 0u);
    Send(new RvTaskMessage427(OWN, 3, true));
    Tick();
    EXPECT_EQ(Data().m_experts.at(3).m_flag, 1);
}

// The full list replaces the table but carries over what the player's known entries hold, such as
// a running cooldown.
TEST_F(RvPlayerInfoUpdateSkillsTest, FullSkillListKeepsKnownSkills)
{
    Learn(SK_HP_50);
    // Id -1 stands for no skill and must not take up an entry, here or in the list below.
    Learn(-1);
    Tick();
    ASSERT_EQ(Data().m_skills.size(), 1u);
    RvSkillEntry& kKnown = Data().m_skills.at(SK_HP_50);
    // Two marks no new entry would carry by chance: the cooldown has to survive the list, while
    // slot 4 has to give way to the skill's position in it, 0.
    kKnown.m_cooldownEnd = 77.0f;
    kKnown.m_slotIndex = 4;
    RvTaskMessage431* pkList = new RvTaskMessage431();
    pkList->m_valueA = OWN;
    pkList->m_ids = {static_cast<uint32_t>(SK_HP_50), static_cast<uint32_t>(-1), static_cast<uint32_t>(SK_MP_50)};
    Send(pkList);
    Tick();
    ASSERT_EQ(Data().m_skills.size(), 2u);
    EXPECT_EQ(Data().m_skills.at(SK_HP_50).m_cooldownEnd, 77.0f);
    EXPECT_EQ(Data().m_skills.at(SK_HP_50).m_slotIndex, 0);
    EXPECT_NE(Data().m_skills.at(SK_MP_50).m_skillData, nullptr);
    // A list for another unit changes nothing.
    RvTaskMessage431* pkOther = new RvTaskMessage431();
    // The list is empty, so taking it for the player's own would wipe the table instead of leaving
    // two skills.
    pkOther->m_valueA = 9;
    Send(pkOther);
    Tick();
    EXPECT_EQ(Data().m_skills.size(), 2u);
}

} // namespace
