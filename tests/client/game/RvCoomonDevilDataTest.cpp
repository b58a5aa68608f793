/*
 * Checks the tooltip text that RvCoomon builds for a devil from its table records. The fixture
 * writes client texts, devils, a level-up rate, skills and models, and calls Start() after the
 * last of them, so a new record belongs before that call. The test compares one complete tooltip
 * exactly, then shows that a devil lacking its model or its own record is refused.
 */
#include "client/game/RvCoomon.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvTextRecordFields.h"

#include "tests/client/game/CoomonTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace rvcoomondevildata_test {

using catalogue_test::RawRecord;

// Packs one skill modifier into four bytes: index, kind, then the value as a signed 16-bit number
// in the machine's own byte order. Modifier(6, 0, 50) is what raises the HP by 50 below; index 6
// is also the place of the HP base in AddDevil.
std::string Modifier(uint8_t ucIndex, uint8_t ucKind, int16_t sValue)
{
    std::string kBytes(4, '\0');
    kBytes[0] = static_cast<char>(ucIndex);
    kBytes[1] = static_cast<char>(ucKind);
    std::memcpy(&kBytes[2], &sValue, 2);
    return kBytes;
}

class RvCoomonDevilDataTest : public talveri::test::CoomonTest
{
protected:
    void SetUp() override
    {
        for (const auto& kText : std::vector<std::pair<int32_t, std::string>>{{1, ":"},
                                                                              {17, "Race"},
                                                                              {18, "Align"},
                                                                              {19, "Lv"},
                                                                              {20, "Cost"},
                                                                              {23, "HP"},
                                                                              {24, "MP"},
                                                                              {10024, "Fairy"},
                                                                              {10396, "Light"}})
            ClientText(kText.first, kText.second);
        AddDevil(401, 40);
        AddDevil(402, 41); // no model record
        // Key 3 is the one AddDevil stores as LEVEL_UP_RATE. The six groups hold 1 each, so the
        // two increments at level 7 add 2 to a parameter: the bases 10, 8, 12 and 6 enter the HP
        // and MP sums as 12, 10, 14 and 8.
        RawRecord kRate(sizeof(RvDevilLVUpRateDataRecord));
        kRate.Put<int32_t>(0, 3);
        for (int j = 0; j < 6; ++j)
            kRate.Put<uint8_t>(RvDevilLevelUpField::GROUPS + j, 1);
        AddRecord("DevilLVUpRateData", sizeof(RvDevilLVUpRateDataRecord), kRate);
        // 100 passive on HP; 101 active on MP; 102 passive without its presentation record.
        SkillRecord(RawRecord(sizeof(RvSkillDataRecord)).Put<int32_t>(0, 100).Put<uint8_t>(11, 0),
                    {Modifier(6, 0, 50)});
        SkillRecord(RawRecord(sizeof(RvSkillDataRecord)).Put<int32_t>(0, 101).Put<uint8_t>(11, 1),
                    {Modifier(7, 0, 1000)});
        SkillRecord(RawRecord(sizeof(RvSkillDataRecord)).Put<int32_t>(0, 102).Put<uint8_t>(11, 0),
                    {Modifier(6, 0, 999)});
        NamedRecord("CSkillData", sizeof(RvCSkillDataRecord), 100, "Aura");
        NamedRecord("CSkillData", sizeof(RvCSkillDataRecord), 101, "Bolt");
        // One model with key 40, the one devil 401 names, and an empty motion map. The format text
        // describes the same 156-byte head, so both sizes must change together.
        RvTableFileWriter kModels(1);
        kModels.BeginRecord();
        kModels.AddBytes(RawRecord(156).Put<int32_t>(0, 40).Bytes().data(), 156);
        kModels.AddCount(0);
        m_kData.WriteEncrypted("BinaryData/Shield/CModelData2.bin", kModels.Bytes());
        m_kData.WriteEncrypted("BinaryData/Shield/CModelDataFormat.txt",
                               "ary\tu8\t156\thead\nmap_begin\tRvCModelMotionMap\nmma\tu8\t32\tm\nmap_end\n");
        Start();
    }
    void AddDevil(int32_t iId, uint16_t usModel)
    {
        RawRecord kDevil(sizeof(RvDevilDataRecord));
        kDevil.Put<int32_t>(0, iId).PutText(RvTextField::DEVIL_NAME, "Pixie");
        kDevil.Put<int16_t>(RvDevilField::LNC, 6000).Put<uint8_t>(RvDevilField::RACE, 5);
        kDevil.Put<uint8_t>(RvDevilField::LEVEL_UP_RATE, 3).Put<int32_t>(RvDevilField::MODEL_ID, usModel);
        kDevil.Put<uint8_t>(RvDevilField::BASE_LEVEL, 7).Put<uint8_t>(RvDevilField::SUMMON_FACTOR, 12);
        const int16_t asBases[] = {10, 8, 12, 6, 9, 11, 40, 30};
        for (int i = 0; i < 8; ++i)
            kDevil.Put<int16_t>(RvDevilField::BASE_PARAMS + 2 * i, asBases[i]);
        // Mixes the skill cases: 101 is active, 0 is an empty place, 100 is the passive that
        // counts, 102 lacks its CSkillData record and 555 has no record. If 101 or 102 counted,
        // its 1000 MP or 999 HP would show in the expected text.
        const int32_t aiSkills[] = {101, 0, 100, 102, 555, 0, 0, 0};
        for (int i = 0; i < 8; ++i)
            kDevil.Put<int32_t>(RvDevilField::SKILLS + 4 * i, aiSkills[i]);
        AddRecord("DevilData", sizeof(RvDevilDataRecord), kDevil);
    }
};

} // namespace rvcoomondevildata_test

using namespace rvcoomondevildata_test;

TEST_F(RvCoomonDevilDataTest, DescribesTheDevilAtItsBaseLevel)
{
    std::string kText;
    ASSERT_TRUE(RvCoomon::BuildDevilDataDescription(kText, 401));
    // Level 7: two increments of 1. HP: trunc(135 x 40 x 0.01 + 12 x 0.33333334 + 14 x 0.5) = 64, and
    // the passive skill's 50; MP: trunc(129 x 30 x 0.01 + 10 x 0.33333334 + 8 x 0.5) = 46. Cost 12 x 7.
    EXPECT_EQ(kText, "Pixie\n  Race:Fairy\n  Align:Light\n  Lv:7\n  Cost:84\n  HP: 114/ 114\n  MP:  46/  46");

    // Devil 402 names model 41, which the fixture does not write, and 403 has no DevilData record.
    // Both calls must fail and leave the caller's text as it was.
    kText = "kept";
    EXPECT_FALSE(RvCoomon::BuildDevilDataDescription(kText, 402));
    EXPECT_FALSE(RvCoomon::BuildDevilDataDescription(kText, 403));
    EXPECT_EQ(kText, "kept");
}
