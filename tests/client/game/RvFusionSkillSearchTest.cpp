/*
 * Builds small devil and fusion tables in memory and checks the whole chain of a fusion search
 * against them: fixed lookups, party members, rank, pair skill and finally the filled result list.
 * FusionTables turns plain rows into binary records and loads them through the catalogue helpers,
 * and MakeParty sets up the members and the partner. Both are handed to the functions under test,
 * and Skills and Participants reduce the results to ids that can be compared. The devil rows are
 * shared by every table set, so changing one shifts the worked numbers in several tests.
 */
#include "client/game/RvFusionSkillSearch.h"

#include "tests/client/data/TableCatalogueSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace rvfusionskillsearch_test {

using catalogue_test::RawRecord;

struct Devil
{
    int32_t iId;
    // The rank uses the distance between this and the skill's own value, without its sign: -5000
    // against 10000 counts as 15000.
    int16_t sLnc;
    uint8_t ucRace;
    // Averaged over the members in integers, both for the rank and for the tier of a pair skill.
    uint8_t ucLevelFactor;
    uint8_t ucPairTier;
    // Read from the member that is not the partner. Groups 0 to 20 have pair skills; the 25 of
    // devil 103 is there to have none.
    uint8_t ucPairGroup;
};

// Race 1 has ordinal 2, race 2 ordinal 8, race 14 ordinal 1.
const Devil g_akDevils[] = {
    {101, 0, 1, 10, 2, 6},     {102, 3000, 1, 12, 3, 7}, {103, -5000, 2, 20, 4, 25},
    {104, 9000, 14, 30, 5, 0}, {105, 0, 1, 4, 0, 1},     {106, 0, 1, 5, 0, 1},
};

struct Fusion
{
    int32_t iSkillId;
    // With 1 the skill is ranked by the members' average value alone.
    uint8_t ucFlag;
    // The order matters: a result lists its participants in this order, not in party order.
    std::vector<int32_t> kDevils;
};

// A DevilData and a DevilFusionData table written for the case.
class FusionTables
{
public:
    explicit FusionTables(const std::vector<Fusion>& kFusions)
    {
        std::vector<RawRecord> kDevilRecords;
        for (const Devil& kDevil : g_akDevils) {
            RawRecord kRecord(sizeof(RvDevilDataRecord));
            kRecord.Put<int32_t>(0, kDevil.iId)
                .Put(RvDevilFusionFields::LNC_OFFSET, kDevil.sLnc)
                .Put(RvDevilFusionFields::RACE_OFFSET, kDevil.ucRace)
                .Put(RvDevilFusionFields::LEVEL_FACTOR_OFFSET, kDevil.ucLevelFactor)
                .Put(RvDevilFusionFields::PAIR_TIER_OFFSET, kDevil.ucPairTier)
                .Put(RvDevilFusionFields::PAIR_GROUP_OFFSET, kDevil.ucPairGroup);
            kDevilRecords.push_back(kRecord);
        }
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow. A failed load is therefore reported and the test carries on.
        EXPECT_EQ(catalogue_test::LoadFromBuffers(m_kDevils, catalogue_test::PlainFile(kDevilRecords),
                                                  catalogue_test::PlainSchema(sizeof(RvDevilDataRecord))),
                  1);
        std::vector<RawRecord> kFusionRecords;
        for (const Fusion& kFusion : kFusions) {
            RawRecord kRecord(sizeof(RvDevilFusionDataRecord));
            kRecord.Put<int32_t>(0, kFusion.iSkillId).Put<uint8_t>(4, kFusion.ucFlag);
            // Devil ids start at offset 8 in steps of 4, so the third lands at 16. The next field
            // written is at 32, which leaves room for six ids at most.
            for (size_t i = 0; i < kFusion.kDevils.size(); ++i)
                kRecord.Put<int32_t>(8 + 4 * i, kFusion.kDevils[i]);
            kRecord.Put<uint8_t>(32, 2).Put<uint32_t>(36, 1).Put<int32_t>(40, -1).Put<int32_t>(44, -1);
            kFusionRecords.push_back(kRecord);
        }
        // With no rows the load is skipped and the fusion table stays as constructed, while the
        // devil table is still filled.
        if (!kFusionRecords.empty()) {
            EXPECT_EQ(catalogue_test::LoadFromBuffers(m_kFusions, catalogue_test::PlainFile(kFusionRecords),
                                                      catalogue_test::PlainSchema(sizeof(RvDevilFusionDataRecord))),
                      1);
        }
    }

    RvDevilDataTable m_kDevils;
    RvDevilFusionDataTable m_kFusions;
};

struct Member
{
    int32_t iDevilId;
    // Decides between members of the same devil, where the greater one wins, and its average is
    // one term of the rank.
    uint16_t usValue;
    int64_t llObjectId;
};

RvFusionSkillParty MakeParty(std::initializer_list<Member> kMembers, int64_t llPartner)
{
    // Members take indices 0, 1, 2 in the order given, none flagged as partner. The partner is
    // then named by object id, which may belong to no member.
    RvFusionSkillParty kParty;
    uint8_t ucIndex = 0;
    for (const Member& kMember : kMembers)
        kParty.SetMember(ucIndex++, kMember.iDevilId, kMember.usValue, kMember.llObjectId, false);
    kParty.SetPartnerObjectId(llPartner);
    return kParty;
}

// The skill ids of the filled slots, in slot order.
std::vector<int32_t> Skills(const RvFusionSkillResultList& kList)
{
    std::vector<int32_t> kSkills;
    // Count is the number of filled slots, so this walk suits lists filled from slot 0 without
    // gaps. After a Clear in the middle it would stop before the last filled slot.
    for (int i = 0; i < kList.Count(); ++i) {
        RvFusionSkillResult kResult;
        if (kList.Get(i, kResult))
            kSkills.push_back(kResult.m_record.m_skillId);
    }
    return kSkills;
}

std::vector<int64_t> Participants(const RvFusionSkillResult& kResult)
{
    std::vector<int64_t> kIds;
    for (const RvFusionSkillMember& kMember : kResult.m_participants) {
        // An object id of -1 ends the participants. Repeated ids are kept, since one member may
        // fill several places.
        if (kMember.m_objectId == -1)
            break;
        kIds.push_back(kMember.m_objectId);
    }
    return kIds;
}

} // namespace rvfusionskillsearch_test

using namespace rvfusionskillsearch_test;

TEST(RvFusionSkillSearchTest, FixedTables)
{
    struct Case
    {
        int iGroup;
        int iTier;
        int32_t iSkill;
    };
    // Valid groups run from 0 to 20 and tiers from 0 to 2; anything outside gives -1.
    const Case akPairs[] = {
        {0, 0, 40025}, {3, 2, 40039}, {6, 1, 40002}, {14, 0, 40055}, {20, 2, 40015}, {21, 0, -1}, // past the last group
        {0, 3, -1},                                                                               // past the last tier
        {-1, 0, -1},
    };
    for (const Case& kCase : akPairs)
        EXPECT_EQ(GetPairSkillId(kCase.iGroup, kCase.iTier), kCase.iSkill) << kCase.iGroup << "/" << kCase.iTier;

    // The second row holds races without an ordinal, which give 127.
    const int aaiOrdinals[][2] = {{1, 2},   {14, 1},   {51, 20},  {62, 7},    {101, 36}, {112, 18},
                                  {0, 127}, {15, 127}, {56, 127}, {113, 127}, {255, 127}};
    for (const auto& aiCase : aaiOrdinals)
        EXPECT_EQ(GetRaceOrdinal(static_cast<uint8_t>(aiCase[0])), aiCase[1]) << aiCase[0];
}

TEST(RvFusionSkillSearchTest, PartyMembersAndThePartner)
{
    RvFusionSkillParty kParty = MakeParty({{101, 0, 1}, {102, 100, 2}, {102, 300, 3}, {102, 300, 4}}, 1);
    EXPECT_EQ(kParty.CountMembers(), 4);
    // The partner flag is set on purpose: if the refused index still applied it, the partner would
    // become 9.
    EXPECT_FALSE(kParty.SetMember(10, 101, 0, 9, true));
    EXPECT_EQ(kParty.GetPartnerObjectId(), 1); // the refused member changed nothing
    EXPECT_EQ(kParty.GetPartnerMemberIndex(), 0);
    EXPECT_EQ(kParty.GetPartnerMemberId(), 101);
    RvFusionSkillMember kMember;
    EXPECT_FALSE(kParty.GetMember(4, kMember)); // empty
    ASSERT_TRUE(kParty.FindMemberForDevil(102, kMember));
    EXPECT_EQ(kMember.m_objectId, 3); // the greatest value, the lower index among equals
    // The party still has empty places here, and neither 0 nor -1 may match one of them.
    EXPECT_FALSE(kParty.FindMemberForDevil(0, kMember));
    EXPECT_FALSE(kParty.FindMemberForDevil(-1, kMember));
    EXPECT_FALSE(kParty.FindMemberForDevil(103, kMember));

    kParty.SetPartnerObjectId(77);
    // The partner is looked up among the members by object id. 77 belongs to none, so there is no
    // index and no devil id, although four members remain.
    EXPECT_EQ(kParty.GetPartnerMemberIndex(), RvFusionSkillParty::NO_INDEX);
    EXPECT_EQ(kParty.GetPartnerMemberId(), -1);
    // The partner takes its devil's place whatever the others' values.
    kParty.SetMember(4, 102, 0, 5, true);
    ASSERT_TRUE(kParty.FindMemberForDevil(102, kMember));
    EXPECT_EQ(kMember.m_objectId, 5);

    kParty.Reset();
    EXPECT_EQ(kParty.CountMembers(), 0);
    EXPECT_EQ(kParty.GetPartnerObjectId(), -1);
}

TEST(RvFusionSkillSearchTest, RankTerms)
{
    FusionTables kTables({});
    struct Case
    {
        const char* pcWhat;
        RvFusionSkillParty kParty;
        int16_t sLnc;
        uint8_t ucSpecial;
        int32_t iRank;
    };
    // In the worked cases without the special flag, the rank is 100 plus each term's distance from
    // 100. For "three" that is 100 - 5 - 10 + 10 + 0 = 95.
    const Case akCases[] = {
        // d 11 -> 90, e 0 -> 90, f 1500 -> 110, one race -> 110
        {"one race", MakeParty({{101, 0, 1}, {102, 0, 2}}, 1), 0, 0, 100},
        // d 25 -> 110, e 9000 -> 110, f (15000 + 1000) / 2 = 8000 -> 90, two races -> 100
        {"high values", MakeParty({{103, 9000, 1}, {104, 9000, 2}}, 1), 10000, 0, 110},
        // d (10 + 12 + 20) / 3 = 14 -> 95, e 0 -> 90, f 8000 / 3 = 2666 -> 110, races 1, 1, 2 -> 100
        {"three", MakeParty({{101, 0, 1}, {102, 0, 2}, {103, 0, 3}}, 1), 0, 0, 95},
        // the level factors 4 and 5 average to 4 -> 80; e 2000 -> 90; f 0 -> 110; one race -> 110
        {"integer averages", MakeParty({{105, 2000, 1}, {106, 2001, 2}}, 1), 0, 0, 90},
        // special: e (2000 + 2001) / 2 = 2000 -> 80
        {"special low", MakeParty({{105, 2000, 1}, {106, 2001, 2}}, 1), 0, 1, 80},
        {"special 4001", MakeParty({{105, 4001, 1}, {106, 4001, 2}}, 1), 0, 1, 120},
        {"special above 8000", MakeParty({{105, 8001, 1}, {106, 9000, 2}}, 1), 0, 1, 140},
        {"missing devil", MakeParty({{101, 0, 1}, {999, 0, 2}}, 1), 0, 0, RV_FUSION_NO_RANK},
    };
    for (const Case& kCase : akCases)
        EXPECT_EQ(ComputeFusionSkillRank(kCase.kParty, kCase.sLnc, kCase.ucSpecial, &kTables.m_kDevils), kCase.iRank)
            << kCase.pcWhat;
}

TEST(RvFusionSkillSearchTest, PairSkillByGroupAndTier)
{
    // Only 50010 and 40001 have records, yet 40005, 40002 and 40027 are expected below: this
    // function returns a pair skill's id even when the fusion table has no record of it.
    FusionTables kTables({{50010, 0, {101, 104}}, {40001, 0, {}}});
    struct Case
    {
        const char* pcWhat;
        RvFusionSkillParty kParty;
        int32_t iSkill;
    };
    const Case akCases[] = {
        // g 11 -> t (2 + 3) / 2 + 1 = 3 -> tier 1; the other devil's group 7
        {"partner first", MakeParty({{101, 0, 1}, {102, 0, 2}}, 1), 40005},
        // the partner second: the group of member 0 (6); same tier
        {"partner second", MakeParty({{101, 0, 1}, {102, 0, 2}}, 2), 40002},
        // a two-devil record of the pair comes first
        {"record", MakeParty({{101, 0, 1}, {104, 0, 2}}, 1), 50010},
        // group 25 has no pair skills
        {"group above 20", MakeParty({{101, 0, 1}, {103, 0, 2}}, 1), -1},
        // g 16 -> t (2 + 4) / 2 + 2 = 5 -> tier 1, but only with a known devil
        {"unknown devil", MakeParty({{101, 0, 1}, {999, 0, 2}}, 1), -1},
        {"no partner", MakeParty({{101, 0, 1}, {102, 0, 2}}, -1), -1},
        {"alone", MakeParty({{101, 0, 1}}, 1), -1},
        {"three without a record", MakeParty({{101, 0, 1}, {102, 0, 2}, {105, 0, 3}}, 1), -1},
    };
    for (const Case& kCase : akCases)
        EXPECT_EQ(FindPairFusionSkill(kCase.kParty, &kTables.m_kDevils, &kTables.m_kFusions), kCase.iSkill)
            << kCase.pcWhat;
    // (30 + 20) / 2 = 25 -> t (5 + 4) / 2 + 4 = 8 -> tier 2 of 104's group 0
    EXPECT_EQ(FindPairFusionSkill(MakeParty({{103, 0, 1}, {104, 0, 2}}, 1), &kTables.m_kDevils, &kTables.m_kFusions),
              40027);
}

TEST(RvFusionSkillSearchTest, GroupFusionsThenPairsInMemberOrder)
{
    FusionTables kTables({
        {50001, 0, {101, 102, 103}},
        {50002, 1, {101, 104, 102}},
        {50003, 0, {102, 103, 104}}, // the partner is not among them
        {50010, 0, {101, 104}},
        {40005, 0, {}},
    });
    RvFusionSkillParty kParty = MakeParty({{101, 0, 1}, {102, 0, 2}, {103, 0, 3}, {104, 0, 4}}, 1);
    RvFusionSkillResultList kList;
    ASSERT_TRUE(SearchFusionSkills(&kParty, 0, &kList, &kTables.m_kDevils, &kTables.m_kFusions));
    // 103 pairs with nothing (its group is above 20)
    EXPECT_EQ(Skills(kList), (std::vector<int32_t>{50001, 50002, 40005, 50010}));

    RvFusionSkillResult kResult;
    ASSERT_TRUE(kList.Get(0, kResult));
    EXPECT_EQ(Participants(kResult), (std::vector<int64_t>{1, 2, 3}));
    // The same three devils with values 0 as the "three" case of RankTerms, hence the same rank.
    EXPECT_EQ(kResult.m_rank, 95);
    // ordinals 2, 2, 8 average 4: tags 9, none, none, none
    EXPECT_EQ(kResult.m_raceTags[0], 9);
    EXPECT_EQ(kResult.m_raceTags[1], 255);
    EXPECT_EQ(kResult.m_record.m_gaugeLevel, 2);
    ASSERT_TRUE(kList.Get(1, kResult));
    EXPECT_EQ(kResult.m_rank, 80); // special: by the average value alone
    EXPECT_EQ(kResult.m_raceTags[0], 255);
    // Devil 104 is second in the record, so object 4 stands before object 2.
    EXPECT_EQ(Participants(kResult), (std::vector<int64_t>{1, 4, 2}));
    ASSERT_TRUE(kList.Get(2, kResult));
    EXPECT_EQ(Participants(kResult), (std::vector<int64_t>{1, 2}));
    EXPECT_FALSE(kList.Get(4, kResult));
}

TEST(RvFusionSkillSearchTest, MatchesTakeTheBestMemberAndTheBetterRank)
{
    struct Case
    {
        const char* pcWhat;
        std::vector<Fusion> kFusions;
        RvFusionSkillParty kParty;
        std::vector<int64_t> kParticipants;
    };
    const Case akCases[] = {
        {"the higher value of two 102s",
         {{50001, 0, {101, 102, 103}}},
         MakeParty({{101, 0, 1}, {102, 100, 2}, {102, 300, 3}, {103, 0, 4}}, 1),
         {1, 3, 4}},
        {"equal values: the lower index",
         {{50001, 0, {101, 102, 103}}},
         MakeParty({{101, 0, 1}, {102, 300, 2}, {102, 300, 3}, {103, 0, 4}}, 1),
         {1, 2, 4}},
        // rank 95 found first, then 90: the first stays
        {"better rank first",
         {{50020, 0, {101, 102, 103}}, {50020, 0, {101, 104, 102}}},
         MakeParty({{101, 0, 1}, {102, 0, 2}, {103, 0, 3}, {104, 0, 4}}, 1),
         {1, 2, 3}},
        // rank 90 found first, then 95 replaces it
        {"better rank later",
         {{50020, 0, {101, 104, 102}}, {50020, 0, {101, 102, 103}}},
         MakeParty({{101, 0, 1}, {102, 0, 2}, {103, 0, 3}, {104, 0, 4}}, 1),
         {1, 2, 3}},
        {"equal ranks keep the first",
         {{50020, 0, {101, 102, 103}}, {50020, 0, {103, 102, 101}}},
         MakeParty({{101, 0, 1}, {102, 0, 2}, {103, 0, 3}}, 1),
         {1, 2, 3}},
        // the partner fills every place
        {"the partner alone",
         {{50030, 0, {101, 101, 101}}, {50001, 0, {101, 102, 103}}},
         MakeParty({{101, 0, 1}}, 1),
         {1, 1, 1}},
    };
    for (const Case& kCase : akCases) {
        FusionTables kTables(kCase.kFusions);
        RvFusionSkillResultList kList;
        EXPECT_TRUE(SearchFusionSkills(&kCase.kParty, 0, &kList, &kTables.m_kDevils, &kTables.m_kFusions))
            << kCase.pcWhat;
        RvFusionSkillResult kResult;
        // A skill matched by two records takes one slot. The pair skills of these parties, such as
        // 40005 for 101 with 102, have no record in the tables and add nothing to the list.
        ASSERT_EQ(kList.Count(), 1) << kCase.pcWhat;
        ASSERT_TRUE(kList.Get(0, kResult)) << kCase.pcWhat;
        EXPECT_EQ(Participants(kResult), kCase.kParticipants) << kCase.pcWhat;
    }
}

TEST(RvFusionSkillSearchTest, FailuresAndTheFifteenSlots)
{
    FusionTables kTables({{50001, 0, {101, 102, 103}}});
    RvFusionSkillResultList kList;
    RvFusionSkillParty kParty = MakeParty({{101, 0, 1}, {102, 0, 2}, {103, 0, 3}}, 99);
    // the partner names no member: nothing can match, and the search fails
    EXPECT_FALSE(SearchFusionSkills(&kParty, 0, &kList, &kTables.m_kDevils, &kTables.m_kFusions));
    EXPECT_EQ(kList.Count(), 0);
    EXPECT_FALSE(SearchFusionSkills(nullptr, 0, &kList, &kTables.m_kDevils, &kTables.m_kFusions));
    EXPECT_FALSE(SearchFusionSkills(&kParty, 0, nullptr, &kTables.m_kDevils, &kTables.m_kFusions));
    FusionTables kEmpty({});
    kParty.SetPartnerObjectId(1);
    // The partner is valid again and the devils are loaded, so the failure comes from the empty
    // fusion table alone.
    EXPECT_FALSE(SearchFusionSkills(&kParty, 0, &kList, &kEmpty.m_kDevils, &kEmpty.m_kFusions));
    // the partner alone and no record it can fill
    RvFusionSkillParty kAlone = MakeParty({{101, 0, 1}}, 1);
    // Finding nothing is not a failure: the search returns true with an empty list. It returns
    // false when it lacks a list, a party, a partner among the members or fusion records.
    EXPECT_TRUE(SearchFusionSkills(&kAlone, 0, &kList, &kTables.m_kDevils, &kTables.m_kFusions));
    EXPECT_EQ(kList.Count(), 0);

    // Seventeen matching skills: the sixteenth and later are dropped.
    std::vector<Fusion> kMany;
    for (int32_t i = 0; i < 17; ++i)
        kMany.push_back({60000 + i, 0, {101, 102, 103}});
    FusionTables kManyTables(kMany);
    // Relies on the partner set to 1 above; with 99 this search would fail too.
    ASSERT_TRUE(SearchFusionSkills(&kParty, 0, &kList, &kManyTables.m_kDevils, &kManyTables.m_kFusions));
    EXPECT_EQ(kList.Count(), 15);
    RvFusionSkillResult kResult;
    // FindById gives the slot index. Skills 60000 to 60014 fill slots 0 to 14, so 60015 is the
    // first one dropped.
    EXPECT_EQ(kList.FindById(60014, kResult), 14);
    EXPECT_EQ(kList.FindById(60015, kResult), -1);
    EXPECT_FALSE(kList.Set(15, kResult));
    EXPECT_TRUE(kList.Clear(3));
    EXPECT_EQ(kList.Count(), 14);
    // The cleared slot stays empty; later results do not move down into it.
    EXPECT_FALSE(kList.Get(3, kResult));
}
