#pragma once
// A table whose schema uses every element kind: plain values, an array, texts (one of them
// ignored), a list of struct items, two maps with both key rules, an int32 list, a struct
// group, a fixed struct and ignored values; with a writer for its binary file.

#include "client/data/RvNestedType.h"
#include "client/data/RvTableFileWriter.h"
#include "client/data/RvTextMember.h"
#include "client/data/RvTypedDataTable.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace everykind_test {

inline const char* const kEveryKindSchema = "ind\ts32\tid\n"
                                            "ind\tu8\tflag\n"
                                            "ind\tbool\tenabled\n"
                                            "ind\ts16\tdelta\n"
                                            "ary\tu8\t4\tpad\n"
                                            "string\tname\n"
                                            "list_begin\tRvCorrectTbl\n"
                                            "mmb\ts32\tcorrect\n"
                                            "list_end\n"
                                            "map_begin\tRvCModelMotionMap\n"
                                            "mmb\ts32\tmotion\n"
                                            "mma\tu8\t24\tmotionBytes\n"
                                            "mmb\tu32\tignore\n"
                                            "map_end\n"
                                            "ind\tf32\tscale\n"
                                            "string\tnote\tignore\n"
                                            "ind\tu32\tignore\n"
                                            "struct_ary\t2\n"
                                            "{\n"
                                            "mmb\tu16\tpairA\n"
                                            "mma\tu8\t2\tpairB\n"
                                            "}\n"
                                            "map_begin\tRvTalkMsgMap\n"
                                            "mma\tu8\t196\ttalk\n"
                                            "map_end\n"
                                            "list_begin\tRvSkillTbl\n"
                                            "mmb\ts32\tskill\n"
                                            "list_end\n"
                                            "ind\tRvDropItem\tdrop\n"
                                            "ind\ts8\ttiny\n"
                                            "ind\ts8\ttinyPad\n"
                                            "ind\tu16\twide\n";

struct EveryKindRecord
{
    int32_t m_iId;
    uint8_t m_ucFlag;
    uint8_t m_ucEnabled; // a schema "bool" may hold any byte: never a C++ bool
    int16_t m_sDelta;
    uint8_t m_aucPad[4];
    RvTextMember m_kName;
    RvCorrectTbl m_kCorrect;
    RvCModelMotionMap m_kMotion;
    float m_fScale;
    RvTextMember m_kNote;
    uint32_t m_uiHidden;
    struct Pair
    {
        uint16_t usA;
        uint8_t aucB[2];
    } m_akPairs[2];
    RvTalkMsgMap m_kTalk;
    RvSkillTbl m_kSkills;
    RvDropItem m_kDrop;
    int8_t m_cTiny;
    int8_t m_cTinyPad;
    uint16_t m_usWide;

    RV_RECORD_MEMBERS(RV_MEMBER_SLOT(EveryKindRecord, m_kName), RV_MEMBER_SLOT(EveryKindRecord, m_kCorrect),
                      RV_MEMBER_SLOT(EveryKindRecord, m_kMotion), RV_MEMBER_SLOT(EveryKindRecord, m_kNote),
                      RV_MEMBER_SLOT(EveryKindRecord, m_kTalk), RV_MEMBER_SLOT(EveryKindRecord, m_kSkills))
};

static_assert(offsetof(EveryKindRecord, m_kName) == 12);
static_assert(offsetof(EveryKindRecord, m_kCorrect) == 40);
static_assert(offsetof(EveryKindRecord, m_kMotion) == 52);
static_assert(offsetof(EveryKindRecord, m_fScale) == 64);
static_assert(offsetof(EveryKindRecord, m_kNote) == 68);
static_assert(offsetof(EveryKindRecord, m_akPairs) == 100);
static_assert(offsetof(EveryKindRecord, m_kTalk) == 108);
static_assert(offsetof(EveryKindRecord, m_kSkills) == 120);
static_assert(offsetof(EveryKindRecord, m_kDrop) == 132);
static_assert(offsetof(EveryKindRecord, m_usWide) == 146);
static_assert(sizeof(EveryKindRecord) == 148);

class EveryKindTable : public RvTypedDataTable<EveryKindRecord>
{
public:
    EveryKindTable() = default;
    EveryKindTable(const char* pcBinaryPath, const char* pcSchemaPath)
        : RvTypedDataTable<EveryKindRecord>(pcBinaryPath, pcSchemaPath)
    {
    }
};

// The values of one record as the file gives them.
struct EveryKindSource
{
    int32_t iId = 0;
    uint8_t ucFlag = 0;
    uint8_t ucEnabled = 0;
    int16_t sDelta = 0;
    std::string kName;
    std::vector<int32_t> kCorrect;
    std::vector<std::pair<int32_t, uint8_t>> kMotion; // key, then a fill byte for the other 24 bytes
    float fScale = 0.0f;
    uint16_t ausPairA[2] = {0, 0};
    std::vector<std::string> kTalk;
    std::vector<int32_t> kSkills;
    uint8_t ucDropFill = 0;
    int8_t cTiny = 0;
    uint16_t usWide = 0;
};

inline void WriteEveryKindRecord(RvTableFileWriter& kWriter, const EveryKindSource& kSource)
{
    kWriter.BeginRecord();
    kWriter.AddInt32(kSource.iId);
    kWriter.AddUInt8(kSource.ucFlag);
    kWriter.AddUInt8(kSource.ucEnabled);
    kWriter.AddInt16(kSource.sDelta);
    const uint8_t aucPad[4] = {1, 2, 3, 4};
    kWriter.AddBytes(aucPad, sizeof(aucPad));
    kWriter.AddText(kSource.kName);
    kWriter.AddCount(static_cast<int16_t>(kSource.kCorrect.size()));
    for (int32_t iValue : kSource.kCorrect)
        kWriter.AddInt32(iValue);
    kWriter.AddCount(static_cast<int16_t>(kSource.kMotion.size()));
    for (const auto& kMotion : kSource.kMotion) {
        kWriter.AddInt32(kMotion.first);
        std::string kFill(24, static_cast<char>(kMotion.second));
        kWriter.AddBytes(kFill.data(), kFill.size());
    }
    kWriter.AddFloat(kSource.fScale);
    for (int i = 0; i < 2; ++i) {
        kWriter.AddUInt16(kSource.ausPairA[i]);
        kWriter.AddUInt8(static_cast<uint8_t>(10 + i));
        kWriter.AddUInt8(static_cast<uint8_t>(20 + i));
    }
    kWriter.AddCount(static_cast<int16_t>(kSource.kTalk.size()));
    for (const std::string& kTalk : kSource.kTalk) {
        std::string kItem = kTalk;
        kItem.resize(196, '\0');
        kWriter.AddBytes(kItem.data(), kItem.size());
    }
    kWriter.AddCount(static_cast<int16_t>(kSource.kSkills.size()));
    for (int32_t iSkill : kSource.kSkills)
        kWriter.AddInt32(iSkill);
    std::string kDrop(12, static_cast<char>(kSource.ucDropFill));
    kWriter.AddBytes(kDrop.data(), kDrop.size());
    kWriter.AddInt8(kSource.cTiny);
    kWriter.AddInt8(0);
    kWriter.AddUInt16(kSource.usWide);
}

// Three records: a full one, an empty-lists one, and one with a duplicate motion key and an
// id that repeats the first record's.
inline std::vector<EveryKindSource> EveryKindSources()
{
    std::vector<EveryKindSource> kSources(3);
    kSources[0].iId = 7;
    kSources[0].ucFlag = 0xF0;
    kSources[0].ucEnabled = 2;
    kSources[0].sDelta = -300;
    kSources[0].kName = "first";
    kSources[0].kCorrect = {100, -100, 5};
    kSources[0].kMotion = {{5, 0xA1}, {3, 0xA2}, {5, 0xA3}};
    kSources[0].fScale = 1.5f;
    kSources[0].ausPairA[0] = 0x1111;
    kSources[0].ausPairA[1] = 0x2222;
    kSources[0].kTalk = {"hello", "", "bye"};
    kSources[0].kSkills = {900, 901};
    kSources[0].ucDropFill = 0x3C;
    kSources[0].cTiny = -5;
    kSources[0].usWide = 0xFFFF;
    kSources[1].iId = -1; // ordered as 0xFFFFFFFF
    kSources[1].kName = "";
    kSources[2].iId = 7;
    kSources[2].kName = std::string(300, 'x');
    kSources[2].kSkills = {1};
    return kSources;
}

inline std::string EveryKindFile(const std::vector<EveryKindSource>& kSources)
{
    RvTableFileWriter kWriter(4);
    for (const EveryKindSource& kSource : kSources)
        WriteEveryKindRecord(kWriter, kSource);
    return kWriter.Bytes();
}

// Checks a table loaded from EveryKindFile(EveryKindSources()).
inline void ExpectEveryKindLoaded(const EveryKindTable& kTable)
{
    ASSERT_EQ(kTable.GetCount(), 3);
    EXPECT_EQ(kTable.GetRecordSize(), static_cast<int32_t>(sizeof(EveryKindRecord)));
    EXPECT_EQ(kTable.GetListFieldCount(), 4);

    const EveryKindRecord& kFirst = *kTable.GetRecord(0);
    EXPECT_EQ(kFirst.m_iId, 7);
    EXPECT_EQ(kFirst.m_ucFlag, 0xF0);
    EXPECT_EQ(kFirst.m_ucEnabled, 2);
    EXPECT_EQ(kFirst.m_sDelta, -300);
    EXPECT_EQ(kFirst.m_aucPad[0], 1);
    EXPECT_EQ(kFirst.m_aucPad[3], 4);
    EXPECT_STREQ(kFirst.m_kName.c_str(), "first");
    ASSERT_EQ(kFirst.m_kCorrect.size(), 3u);
    EXPECT_EQ(kFirst.m_kCorrect[0].Get<int32_t>(0), 100);
    EXPECT_EQ(kFirst.m_kCorrect[1].Get<int32_t>(0), -100);
    EXPECT_EQ(kFirst.m_kCorrect[2].Get<int32_t>(0), 5);
    // Motion items keyed by their first int32: of the two key 5 items the first stays.
    ASSERT_EQ(kFirst.m_kMotion.size(), 2u);
    EXPECT_EQ(kFirst.m_kMotion.begin()->first, 3);
    ASSERT_NE(kFirst.m_kMotion.find(5), nullptr);
    EXPECT_EQ(kFirst.m_kMotion.find(5)->Get<uint8_t>(4), 0xA1);
    EXPECT_EQ(kFirst.m_kMotion.find(5)->Get<int32_t>(0), 5);
    // The ignored member inside each item is zero and took no file bytes.
    EXPECT_EQ(kFirst.m_kMotion.find(5)->Get<uint32_t>(28), 0u);
    EXPECT_EQ(kFirst.m_kMotion.find(3)->Get<uint8_t>(27), 0xA2);
    EXPECT_EQ(kFirst.m_fScale, 1.5f);
    // Ignored top-level elements keep their place and stay empty.
    EXPECT_TRUE(kFirst.m_kNote.empty());
    EXPECT_EQ(kFirst.m_uiHidden, 0u);
    // The struct group is two ordinary copies.
    EXPECT_EQ(kFirst.m_akPairs[0].usA, 0x1111);
    EXPECT_EQ(kFirst.m_akPairs[0].aucB[1], 20);
    EXPECT_EQ(kFirst.m_akPairs[1].usA, 0x2222);
    EXPECT_EQ(kFirst.m_akPairs[1].aucB[0], 11);
    // Talk items keyed by their position, every one kept.
    ASSERT_EQ(kFirst.m_kTalk.size(), 3u);
    EXPECT_EQ(kFirst.m_kTalk.find(0)->TextAt(0), "hello");
    EXPECT_EQ(kFirst.m_kTalk.find(1)->TextAt(0), "");
    EXPECT_EQ(kFirst.m_kTalk.find(2)->TextAt(0), "bye");
    ASSERT_EQ(kFirst.m_kSkills.size(), 2u);
    EXPECT_EQ(kFirst.m_kSkills[1], 901);
    EXPECT_EQ(kFirst.m_kDrop.Get<uint8_t>(11), 0x3C);
    EXPECT_EQ(kFirst.m_cTiny, -5);
    EXPECT_EQ(kFirst.m_usWide, 0xFFFF);

    const EveryKindRecord& kSecond = *kTable.GetRecord(1);
    EXPECT_EQ(kSecond.m_iId, -1);
    EXPECT_TRUE(kSecond.m_kName.empty());
    EXPECT_TRUE(kSecond.m_kCorrect.empty());
    EXPECT_TRUE(kSecond.m_kMotion.empty());
    EXPECT_TRUE(kSecond.m_kTalk.empty());
    EXPECT_EQ(kSecond.m_kTalk.find(0), nullptr);

    const EveryKindRecord& kThird = *kTable.GetRecord(2);
    EXPECT_EQ(kThird.m_kName.str(), std::string(300, 'x'));
    ASSERT_EQ(kThird.m_kSkills.size(), 1u);
    EXPECT_EQ(kThird.m_kSkills[0], 1);

    // Two records share id 7: the index keeps the first in file order. Keys are ordered
    // as unsigned values, so -1 comes last.
    EXPECT_EQ(kTable.Find(7), kTable.GetRecord(0));
    EXPECT_EQ(kTable.Find(-1), kTable.GetRecord(1));
    EXPECT_EQ(kTable.Find(8), nullptr);
    ASSERT_EQ(kTable.GetIndex().size(), 2u);
    EXPECT_EQ(kTable.GetIndex().begin()->first, 7u);
    EXPECT_EQ(kTable.GetIndex().rbegin()->first, 0xFFFFFFFFu);
}

} // namespace everykind_test
