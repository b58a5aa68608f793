/*
 * Runs the free skill functions against a small world of encrypted tables and shown units, and
 * checks range, radii, use motions and chat lines. WriteTables supplies three skill looks, three
 * matching skill records, one devil and a handful of texts, and SetUp then shows one own player
 * and five other units that the tests address by id. Motions are read back from the unit, while
 * texts reach the chat probe only after a Tick, so the text cases clear the probe, call, tick and
 * then compare. The last test needs none of this and exercises the pattern replacement on plain
 * strings.
 */
#include "client/game/RvSkillFunctions.h"

#include "client/game/RvDevilRecordFields.h"
#include "tests/client/game/CoomonTestSupport.h"
#include "tests/client/game/UnitClassFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rvskillfunctions_test {

using catalogue_test::PlainFile;
using catalogue_test::PlainSchema;
using catalogue_test::RawRecord;

// ShowOwnPlayer takes no id, so OWN has to equal the id it gives the player. The tests use 77 as
// the unknown unit, so it must stay out of this list.
constexpr int32_t OWN = 1, PLAYER = 2, DEVIL = 3, LOST_DEVIL = 4, VARIANT_PLAYER = 5, ABOVE = 6;

// Motions that are not listed stay zero, which counts as an empty slot. The pair {31, 42} means
// block 3, slot 1 and lands at 5220 + 3 x 1404 + 4 x 1 = 9436.
RawRecord ShowRecord(int32_t iId, const char* pcName, uint8_t ucVariantForms,
                     std::vector<std::pair<int, int32_t>> kMotions)
{
    RawRecord kRecord(sizeof(RvCSkillDataRecord));
    kRecord.Put<int32_t>(0, iId).PutText(4, pcName).Put<uint8_t>(878, ucVariantForms);
    kRecord.Put<uint8_t>(2269, 1).Put<uint8_t>(2270, 1).PutText(2276, "muzzle");
    // (block x 10 + slot, motion): slots 0-2 the use motions, 3-5 the alternatives.
    for (const auto& kMotion : kMotions)
        kRecord.Put<int32_t>(5220 + (kMotion.first / 10) * 1404 + 4 * (kMotion.first % 10), kMotion.second);
    return kRecord;
}

class RvSkillFunctionsTest : public talveri::test::UnitClassTest
{
protected:
    void WriteTables() override
    {
        const std::string kShield = "BinaryData/Shield/";
        m_kData.WriteEncrypted(kShield + "CSkillData.bin",
                               PlainFile({ShowRecord(100, "Fire", 0, {{0, 11}, {1, 12}, {10, 21}, {12, 23}, {13, 31}}),
                                          ShowRecord(101, "Ice", 1, {{0, 11}, {10, 21}, {30, 41}, {31, 42}}),
                                          ShowRecord(102, "Calm", 0, {})}));
        m_kData.WriteEncrypted(kShield + "CSkillDataFormat.txt", PlainSchema(sizeof(RvCSkillDataRecord)));
        RvTableFileWriter kSkills(4);
        for (int32_t iId : {100, 101, 102}) {
            RawRecord kRaw(sizeof(RvSkillDataRecord));
            // Byte 25 is set for skill 100 only. Together with a devil as the user it turns the
            // expected action from 110 into 115; a player using skill 100 still gets 110.
            kRaw.Put<int32_t>(0, iId).Put<int8_t>(25, iId == 100 ? 1 : 0);
            const std::string& kBytes = kRaw.Bytes();
            kSkills.BeginRecord();
            // The raw record is written in pieces because each list takes 12 bytes in memory but
            // only a count in the file. Bytes 12-23, 44-55, 144-155 and 164-175 are therefore
            // skipped, and a zero count stands for each empty list.
            kSkills.AddBytes(kBytes.data(), 12);
            kSkills.AddCount(0);
            kSkills.AddBytes(kBytes.data() + 24, 20);
            kSkills.AddCount(0);
            kSkills.AddBytes(kBytes.data() + 56, 88);
            kSkills.AddCount(0);
            kSkills.AddBytes(kBytes.data() + 156, 8);
            kSkills.AddCount(0);
            kSkills.AddBytes(kBytes.data() + 176, 32);
        }
        m_kData.WriteEncrypted(kShield + "SkillData.bin", kSkills.Bytes());
        // The block lengths 12, 20, 88, 8 and 32 and the four lists between them must follow the
        // same order as the AddBytes and AddCount calls above, or the fields after the first
        // mismatch are read from the wrong place.
        m_kData.WriteEncrypted(kShield + "SkillDataFormat.txt",
                               "ary\tu8\t12\thead\nlist_begin\tRvConditionTbl\nmma\tu8\t4\tc\nlist_end\n"
                               "ary\tu8\t20\tbody\nlist_begin\tRvCostTbl\nmma\tu8\t8\tc\nlist_end\n"
                               "ary\tu8\t88\tmiddle\nlist_begin\tRvAddStatusTbl\nmma\tu8\t12\ts\nlist_end\n"
                               "ary\tu8\t8\tafter\nlist_begin\tRvSkillTbl\nmmb\ts32\tskill\nlist_end\n"
                               "ary\tu8\t32\ttail\n");
        RawRecord kDevil(sizeof(RvDevilDataRecord));
        kDevil.Put<int32_t>(0, 301).Put<uint32_t>(RvDevilField::SIZE, 7);
        m_kData.WriteEncrypted(kShield + "DevilData.bin", PlainFile({kDevil}));
        m_kData.WriteEncrypted(kShield + "DevilDataFormat.txt", PlainSchema(sizeof(RvDevilDataRecord)));
        // Each text is worded differently, so a wrong message id shows up as a wrong chat line.
        // The other two message tables stay empty and cannot supply a text instead.
        const std::vector<std::pair<int32_t, std::string>> kTexts = {
            {757, "no %s"}, {760, "far %s"},       {761, "short %s"}, {766, "point"},   {767, "point short"},
            {801, "busy"},  {1450, "%s hails %s"}, {1001, "%s up"},   {1018, "partner"}};
        m_kData.WriteEncrypted(kShield + "CMessageDataFormat.txt", catalogue_test::kMessageRecordSchema);
        m_kData.WriteEncrypted(kShield + "CMessageData_System.bin", catalogue_test::MessageRecordFile(kTexts));
        m_kData.WriteEncrypted(kShield + "CMessageData_Client.bin", catalogue_test::MessageRecordFile({}));
        m_kData.WriteEncrypted(kShield + "CMessageData.bin", catalogue_test::MessageRecordFile({}));
    }
    void SetUp() override
    {
        talveri::test::UnitClassTest::SetUp();
        m_pkChat = new talveri::test::MessageProbe(44);
        Register(m_pkChat, "InterfaceChat", 3);
        talveri::test::FillModelRecord(m_kModel, "unit", 1.0f);
        ShowOwnPlayer();
        Add(PLAYER, false, NiPoint3(0.0f, 0.0f, 0.0f), "Ben");
        // Seen from PLAYER at the origin this is 30 and 40 away on the ground, hence exactly 50.
        // Id 301 has a devil record; the 999 of the next unit has none, which makes its radius
        // lookup fail.
        Add(DEVIL, true, NiPoint3(30.0f, 40.0f, 500.0f), "Imp")->m_devilInfo->m_devilId = 301;
        Add(LOST_DEVIL, true, NiPoint3(0.0f, 0.0f, 0.0f), "Lost")->m_devilInfo->m_devilId = 999;
        // Look byte 3 selects motion block 3, but only for a skill with variant forms: skill 101
        // with variation 1 gives 42, while skill 100 stays in block 1 and gives 21.
        Add(VARIANT_PLAYER, false, NiPoint3(0.0f, 0.0f, 0.0f), "Vee")->m_appearance->m_lookBytes[1] = 3;
        Add(ABOVE, false, NiPoint3(0.0f, 0.0f, 1000.0f), "Up");
        Tick();
        // Drops whatever the setup itself sent to the chat, so the tests see their own lines only.
        m_pkChat->m_kSeen.clear();
    }
    RvUnitData* Add(int32_t iId, bool bDevil, NiPoint3 kAt, const char* pcName)
    {
        RvUnitDataPtr spData = new RvUnitData(bDevil ? RV_MASK_OTHER_DEVIL : RV_MASK_OTHER_PLAYER);
        if (bDevil)
            spData->m_status->m_kind = 1;
        spData->m_modelData = &m_kModel;
        // The kept reference is what lets the plain pointer returned below stay valid after spData
        // goes out of scope.
        m_kKept.push_back(spData);
        EXPECT_NE(Show(bDevil ? RV_UNIT_OTHER_PARTNER : RV_UNIT_OTHER_PLAYER, iId, spData, pcName, kAt), nullptr);
        return spData;
    }

    talveri::test::MessageProbe* m_pkChat = nullptr;
    // Shared by address between all added units. It is declared before m_kKept, so the kept
    // references are released first.
    RvCModelDataRecord m_kModel{};
    std::vector<RvUnitDataPtr> m_kKept;
};

} // namespace rvskillfunctions_test

using namespace rvskillfunctions_test;

TEST_F(RvSkillFunctionsTest, UnitsRangesAndRadii)
{
    EXPECT_TRUE(SkillUnitExists(DEVIL));
    EXPECT_FALSE(SkillUnitExists(77));
    // The limit is inclusive: a distance of exactly 50 is in range.
    EXPECT_TRUE(SkillInRange(PLAYER, DEVIL, 50.0f)); // 30, 40 apart; the height is left out
    EXPECT_FALSE(SkillInRange(PLAYER, DEVIL, 49.9f));
    EXPECT_TRUE(SkillInRange(PLAYER, ABOVE, 0.0f));

    float fA = -1.0f, fB = -1.0f;
    ASSERT_TRUE(SkillUnitRadii(DEVIL, PLAYER, fA, fB));
    // The devil's size 7 yields 70; the player's radius is 100.
    EXPECT_FLOAT_EQ(fA, 70.0f);
    EXPECT_FLOAT_EQ(fB, 100.0f);
    fA = fB = -1.0f;
    EXPECT_FALSE(SkillUnitRadii(PLAYER, LOST_DEVIL, fA, fB));
    EXPECT_FALSE(SkillUnitRadii(77, PLAYER, fA, fB));
    // Neither failed call wrote the first radius, although PLAYER, the first unit of the earlier
    // call, does have one.
    EXPECT_FLOAT_EQ(fA, -1.0f);

    for (int16_t sCode : {300, 304, 305, 306, 307, 308, 309, 313, 314})
        EXPECT_TRUE(SkillIsUtilityCode(sCode)) << sCode;
    // The neighbours of the valid codes are refused, and -300 shows that the sign counts.
    for (int16_t sCode : {0, 301, 303, 310, 312, 315, -300})
        EXPECT_FALSE(SkillIsUtilityCode(sCode)) << sCode;
}

TEST_F(RvSkillFunctionsTest, UseMotionByFormBlockVariationAndAlternative)
{
    struct Case
    {
        int32_t iUnit;
        int32_t iSkill;
        uint8_t ucVariation;
        bool bAlternative;
        int iMotion;
        int iAction;
    };
    const Case akCases[] = {
        {PLAYER, 100, 0, false, 21, 110},         {PLAYER, 100, 1, false, 21, 110}, // empty slot: slot 0
        {PLAYER, 100, 2, false, 23, 110},         {PLAYER, 100, 5, false, 21, 110}, // above 2: slot 0
        {PLAYER, 100, 0, true, 31, 110},          {PLAYER, 100, 2, true, 31, 110},  // no alternative 2: 0
        {PLAYER, 100, 1, true, 31, 110},          {DEVIL, 100, 1, false, 12, 115},  // a devil skill
        {DEVIL, 101, 0, false, 11, 110},          {VARIANT_PLAYER, 101, 1, false, 42, 110},
        {VARIANT_PLAYER, 100, 1, false, 21, 110}, {PLAYER, 101, 0, false, 11, 110}, // variant 0: block 0
    };
    RvUnitInfo* pkUnits = RvUnitInfo::Find();
    for (const Case& kCase : akCases) {
        // Resets the action so that the value left by the previous case cannot satisfy the check.
        pkUnits->SetUnitAction(kCase.iUnit, 0);
        ASSERT_TRUE(PlaySkillUseMotion(nullptr, kCase.iUnit, kCase.iSkill, kCase.ucVariation, kCase.bAlternative));
        // The motion is looked up under 110 even in the case where the action becomes 115.
        EXPECT_EQ(pkUnits->FindUnit(kCase.iUnit)->GetMotion(110), kCase.iMotion)
            << kCase.iUnit << " " << kCase.iSkill << " " << int(kCase.ucVariation) << " " << kCase.bAlternative;
        EXPECT_EQ(pkUnits->GetUnitAction(kCase.iUnit), kCase.iAction) << kCase.iUnit << " " << kCase.iSkill;
    }
    // A cast in progress ends even when the skill has no use motion.
    pkUnits->SetUnitAction(PLAYER, 108);
    EXPECT_TRUE(PlaySkillUseMotion(nullptr, PLAYER, 102, 0, false));
    EXPECT_EQ(pkUnits->GetUnitAction(PLAYER), -1);
    // A down unit gets nothing; a missing record is a failure.
    pkUnits->GetUnitStatus(PLAYER)->m_state = 6;
    pkUnits->SetUnitAction(PLAYER, 108);
    EXPECT_TRUE(PlaySkillUseMotion(nullptr, PLAYER, 100, 0, false));
    EXPECT_EQ(pkUnits->GetUnitAction(PLAYER), 108);
    // The unit is still down here, so a missing skill record fails even where a known skill would
    // return true without doing anything.
    EXPECT_FALSE(PlaySkillUseMotion(nullptr, PLAYER, 555, 0, false));
    EXPECT_FALSE(PlaySkillUseMotion(nullptr, 77, 100, 0, false));
}

TEST_F(RvSkillFunctionsTest, RefusalAndEffectTexts)
{
    struct Case
    {
        int32_t iUnit;
        int32_t iSkill;
        uint8_t ucKind;
        uint8_t ucReason;
        // Expected chat lines as "number:text"; an empty list also means that the call must return
        // false.
        std::vector<std::string> kLines;
    };
    // Refusals (kind 1) appear for the own player only. Skill 999 has no record to take a name
    // from, while 5704 has none either but still gets its line, as its texts contain no "%s". For
    // kind 3 the name is the unit's, so unknown unit 77 stays silent.
    const Case akCases[] = {
        {OWN, 100, 1, 2, {"1:no Fire"}},
        {OWN, 5704, 1, 3, {"1:point"}},
        {OWN, 100, 1, 16, {"1:far Fire"}},
        {OWN, 5704, 1, 5, {"1:point short"}},
        {OWN, 100, 1, 21, {"1:busy"}},
        {OWN, 100, 1, 99, {}},
        {PLAYER, 100, 1, 2, {}},
        {OWN, 999, 1, 2, {}},
        {PLAYER, 5901, 3, 0, {"7:Ben up"}},
        {77, 5901, 3, 0, {}},
        {PLAYER, 5901, 2, 0, {}},
        {PLAYER, 5950, 3, 0, {}},
    };
    for (const Case& kCase : akCases) {
        m_pkChat->m_kSeen.clear();
        EXPECT_EQ(ShowSkillResultText(kCase.iUnit, kCase.iSkill, kCase.ucKind, kCase.ucReason), !kCase.kLines.empty())
            << kCase.iSkill << "/" << int(kCase.ucReason);
        Tick();
        EXPECT_EQ(m_pkChat->ChatLines(), kCase.kLines) << kCase.iSkill << "/" << int(kCase.ucReason);
    }
    // The own partner's devil value below 10000 announces skill 5911.
    RvUnitPopMessage* pkPop = new RvUnitPopMessage(224, 0x1);
    pkPop->SetUnitId(DEVIL);
    // Makes DEVIL the own partner. This has to come before the loop, whose first call already
    // relies on it without a Tick in between.
    m_pkManager->SendMessageToType(pkPop, RvPlayerInfo::TYPE_ID);
    for (int32_t iValue : {9999, 10000}) {
        RvUnitInfo::Find()->GetUnitDevilBlock(DEVIL)->m_devilValue = iValue;
        m_pkChat->m_kSeen.clear();
        EXPECT_EQ(ShowSkillResultText(OWN, 5911, 3, 0), iValue < 10000);
        Tick();
        EXPECT_EQ(m_pkChat->ChatLines(),
                  iValue < 10000 ? std::vector<std::string>{"2:partner"} : std::vector<std::string>{});
    }

    // Announced 4.3 s later; each "%s" gets the name.
    m_pkChat->m_kSeen.clear();
    // The call reports success at once although the line comes later. After 42 ticks the chat must
    // still be empty, and by the 44th the line must be there.
    ASSERT_TRUE(ShowSkillResultText(PLAYER, 5896, 3, 0));
    for (int i = 0; i < 42; ++i)
        Tick();
    EXPECT_TRUE(m_pkChat->ChatLines().empty());
    Tick();
    Tick();
    EXPECT_EQ(m_pkChat->ChatLines(), std::vector<std::string>{"7:Ben hails Ben"});
}

// The search resumes behind the inserted text, so a "%s" inside the replacement survives and
// cannot cause endless growth. Matches are taken from the left without overlap: "aaa" with "aa"
// replaced by "b" becomes "ba". An empty pattern would match everywhere, so it must leave the
// buffer unchanged.
TEST(RvSkillTextPatternTest, ReplacesEachOccurrenceOnce)
{
    const struct
    {
        const char* pcBuffer;
        const char* pcPattern;
        const char* pcText;
        const char* pcExpected;
    } akCases[] = {{"a%sb%s", "%s", "x%sy",
                    "ax%syb"
                    "x%sy"},
                   {"%s%s", "%s", "", ""},
                   {"abc", "", "x", "abc"},
                   {"name: %s!", "%s", "Aoi", "name: Aoi!"},
                   {"aaa", "aa", "b", "ba"}};
    for (const auto& kCase : akCases) {
        std::string kBuffer = kCase.pcBuffer;
        ReplaceTextPattern(kBuffer, kCase.pcPattern, kCase.pcText);
        EXPECT_EQ(kBuffer, kCase.pcExpected) << kCase.pcBuffer;
    }
}
