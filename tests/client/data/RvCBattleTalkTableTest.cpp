/*
 * Checks how a battle talk table packs a category plus a value or situation into one integer key,
 * and how it picks one of the texts stored under that key. Records are written as binary to match
 * a schema, loaded from memory and then looked up by key. The choice draws on the C library's
 * shared rand() state, so the expected text is worked out by reseeding before each lookup.
 */
#include "client/data/RvCBattleTalkTable.h"

#include "tests/client/data/TableCatalogueSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

const char* const kTalkSchema = "ind\ts32\tkey\nmap_begin\tRvTalkMsgMap\nmma\tu8\t196\ttext\nmap_end\n";

// Writes the fields in schema order: key, item count, then items of exactly 196 bytes. The loop
// copies each text because resize pads it with NULs; a text of 196 characters gets no padding and
// so no terminator.
void AddTalk(RvTableFileWriter& kWriter, int32_t iKey, const std::vector<std::string>& kTexts)
{
    kWriter.BeginRecord();
    kWriter.AddInt32(iKey);
    kWriter.AddCount(static_cast<int16_t>(kTexts.size()));
    for (std::string kText : kTexts) {
        kText.resize(196, '\0');
        kWriter.AddBytes(kText.data(), kText.size());
    }
}

TEST(RvCBattleTalkTableTest, KeysFollowTheSituationTable)
{
    struct Case
    {
        int32_t iCategory;
        int32_t iValue;
        int32_t iSituation;
        int32_t iKey;
    };
    // Low situations add up as 1000000000 + category * 1000000 + value * 10 + situation: 2, 77, 3
    // gives 1002000773, and 2, 4, -3 gives 1002000040 - 3.
    const Case akCases[] = {
        {2, 77, 3, 1002000773},                          // a low situation keeps the value
        {2, 77, 7, 1102000005},                          // a mapped one ignores it
        {2, 77, 14, 1202056190},                         // the second group of codes
        {2, 77, 20, 1302056190},                         // 16 and above share the last row
        {2, 77, 16, 1302056190}, {2, 77, 5, 1102000000}, // the first mapped situation
        {2, 4, -3, 1002000037},                          // a negative situation counts as a low one
    };
    for (const Case& kCase : akCases)
        EXPECT_EQ(RvCBattleTalkTable::SituationKey(kCase.iCategory, kCase.iValue, kCase.iSituation), kCase.iKey)
            << kCase.iSituation;
    EXPECT_EQ(RvCBattleTalkTable::TalkKey(3, 10043), 3100430);
}

TEST(RvCBattleTalkTableTest, ChoosesOneTextByRand)
{
    RvTableFileWriter kWriter(1);
    AddTalk(kWriter, RvCBattleTalkTable::TalkKey(3, 10043), {"one", "two", "three"});
    AddTalk(kWriter, RvCBattleTalkTable::SituationKey(1, 0, 9), {"only"});
    AddTalk(kWriter, 5, {});
    AddTalk(kWriter, 6, {std::string(196, 'x')}); // no terminator inside the item
    RvCBattleTalkTable kTable;
    EXPECT_EQ(RvCBattleTalkTable::GetInstance(), &kTable);
    ASSERT_EQ(catalogue_test::LoadFromBuffers(kTable, kWriter.Bytes(), kTalkSchema), 1);

    const char* const apcTexts[] = {"one", "two", "three"};
    for (unsigned int uiSeed = 1; uiSeed < 8; ++uiSeed) {
        // Both srand calls use one seed, so the table's first rand() repeats the number behind
        // iExpected. Another rand() call in between would break the match.
        srand(uiSeed);
        const int iExpected = rand() % 3;
        srand(uiSeed);
        const char* pcText = kTable.FindTalkText(3, 10043);
        ASSERT_NE(pcText, nullptr);
        EXPECT_STREQ(pcText, apcTexts[iExpected]);
    }
    // Situation 9 ignores the value, so 123 reaches the record stored under value 0.
    EXPECT_STREQ(kTable.FindSituationText(1, 123, 9), "only");
    EXPECT_EQ(kTable.FindTalkText(3, 10044), nullptr); // no record
    EXPECT_EQ(kTable.ChooseText(5), nullptr);          // no texts
    EXPECT_EQ(kTable.ChooseText(6), nullptr);          // an unterminated text
    srand(1);
}

} // namespace
