#include "client/data/RvSchemaReader.h"

#include "client/data/RvNestedType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rvschemareader_test {

struct Parsed
{
    int32_t iResult;
    int32_t iRecordSize;
    int32_t iListFields;
    std::vector<SchemaElement> kElements;
};

Parsed Parse(const std::string& kText, int16_t sRecordCount = 1)
{
    RvSchemaReader kReader;
    kReader.SetText(kText.data(), static_cast<int32_t>(kText.size()));
    Parsed kParsed;
    kParsed.iResult = kReader.ParseTableSchema(sRecordCount, kParsed.kElements);
    kParsed.iRecordSize = kReader.GetRecordSize();
    kParsed.iListFields = kReader.GetListFieldCount();
    return kParsed;
}

// kind, type code, size, ignore as one compact text: "k0 t4 s4", "+i" when ignored.
std::string Describe(const std::vector<SchemaElement>& kElements)
{
    std::string kText;
    for (const SchemaElement& kElement : kElements) {
        if (!kText.empty())
            kText += ", ";
        kText += "k" + std::to_string(kElement.iKind) + " t" + std::to_string(kElement.iTypeCode) + " s" +
                 std::to_string(kElement.iSize) + (kElement.bIgnore ? "+i" : "");
    }
    return kText;
}

TEST(RvSchemaReaderTest, TypeNamesAndSizes)
{
    EXPECT_EQ(SchemaTypeCode("s8"), 0);
    EXPECT_EQ(SchemaTypeCode("string"), 8);
    EXPECT_EQ(SchemaTypeCode("RvCModelMotionMap"), 25);
    EXPECT_EQ(SchemaTypeCode("RvDevilLVUpData"), 48);
    // Names are compared exactly.
    EXPECT_EQ(SchemaTypeCode("S8"), -1);
    EXPECT_EQ(SchemaTypeCode("rvskilltbl"), -1);
    EXPECT_EQ(SchemaTypeCode(nullptr), -1);
    for (int32_t iCode = 0; iCode < SCHEMA_TYPE_COUNT; ++iCode)
        EXPECT_EQ(SchemaTypeCode(SchemaTypeName(iCode)), iCode);

    EXPECT_EQ(SchemaElementSize(SCHEMA_TYPE_U16, 5), 10);
    EXPECT_EQ(SchemaElementSize(SCHEMA_TYPE_S32, 0), 0);
    EXPECT_EQ(SchemaElementSize(SCHEMA_TYPE_STRING, 2), 56);
    EXPECT_EQ(SchemaElementSize(SchemaTypeCode("RvDropItem"), 4), 48);
    EXPECT_EQ(SchemaElementSize(SchemaTypeCode("RvCSkillEquipCategory"), 1), 1404);
    EXPECT_EQ(SchemaElementSize(SchemaTypeCode("RvTalkMsgMap"), 1), 12);
    EXPECT_EQ(SchemaElementSize(-1, 3), 0);
    EXPECT_EQ(SchemaElementSize(49, 3), 0);
    EXPECT_TRUE(IsIgnoreWord("ignore"));
    EXPECT_FALSE(IsIgnoreWord("Ignore"));
    EXPECT_FALSE(IsIgnoreWord(nullptr));
}

TEST(RvSchemaReaderTest, NestedTypesMatchTheirMembersAndSizes)
{
    for (int32_t iCode = 0; iCode < SCHEMA_TYPE_COUNT; ++iCode) {
        SCOPED_TRACE(SchemaTypeName(iCode));
        const RvNestedType* pkType = RvFindNestedType(iCode);
        ASSERT_NE(pkType, nullptr);
        if (pkType->eGroup == RV_NESTED_LIST || pkType->eGroup == RV_NESTED_MAP) {
            // A list or map takes the container member's size in the record.
            EXPECT_EQ(SchemaElementSize(iCode, 1), SCHEMA_CONTAINER_MEMBER_SIZE);
            EXPECT_LE(pkType->iItemSize, RV_MAX_ITEM_SIZE);
            EXPECT_NE(pkType->pvItemTag, nullptr);
            EXPECT_EQ(pkType->eKeyRule != RV_MAP_KEY_NONE, pkType->eGroup == RV_NESTED_MAP);
        } else {
            // A value, text or fixed struct takes its own size.
            EXPECT_EQ(SchemaElementSize(iCode, 1), pkType->iItemSize);
        }
    }
    EXPECT_EQ(RvFindNestedType(SchemaTypeCode("RvChannelTbl"))->iItemSize, 108);
    EXPECT_EQ(RvFindNestedType(SchemaTypeCode("RvEventMsgMap"))->iItemSize, 388);
    EXPECT_EQ(RvFindNestedType(SchemaTypeCode("RvCModelMotionMap"))->eKeyRule, RV_MAP_KEY_FIRST_INT32);
    EXPECT_EQ(RvFindNestedType(SchemaTypeCode("RvSpotDynamicMap"))->eKeyRule, RV_MAP_KEY_POSITION);
    // The three int32 lists share one item type.
    EXPECT_EQ(RvFindNestedType(9)->pvItemTag, RvFindNestedType(18)->pvItemTag);
    EXPECT_EQ(RvFindNestedType(9)->pvItemTag, RvFindNestedType(23)->pvItemTag);
    EXPECT_NE(RvFindNestedType(9)->pvItemTag, RvFindNestedType(10)->pvItemTag);
    EXPECT_EQ(RvFindNestedType(-1), nullptr);
    EXPECT_EQ(RvFindNestedType(49), nullptr);
}

TEST(RvSchemaReaderTest, BuildsTheElementList)
{
    struct ParseCase
    {
        const char* pcWhat;
        std::string kText;
        int32_t iRecordSize;
        std::string kElements;
    };
    const ParseCase akCases[] = {
        // An array of u16 with count 5 is 10 bytes; of s32 with count 0 none.
        {"arrays", "ary\tu16\t5\nary\ts32\t0\n", 10, "k1 t3 s10, k1 t4 s0"},
        // Words may be separated by blanks; a carriage return before the newline is harmless.
        {"blanks", "ind  s32   id \r\nind u8 x\r\n", 5, "k0 t4 s4, k0 t1 s1"},
        // The ignore word of "ind" is its third word, of "ary" its fourth; a name there is none.
        {"ignore words", "ind\ts32\tignore\nary\tu8\t2\tignore\nind\ts32\tname\n", 10,
         "k0 t4 s4+i, k1 t1 s2+i, k0 t4 s4"},
        // A text marked ignore keeps its 28 bytes; its second word is not used.
        {"ignored text", "string\tignore\nstring\tx\tignore\n", 56, "k2 t8 s28, k2 t8 s28+i"},
        // The last line without a newline is not read.
        {"no final newline", "ind\ts32\tid\nind\ts32\tlost", 4, "k0 t4 s4"},
        // A struct group of 3 unrolls into six plain elements and 24 bytes.
        {"struct group", "struct_ary\t3\n{\nmmb\ts32\ta\nmma\tu8\t4\tb\n}\n", 24,
         "k0 t4 s4, k1 t1 s4, k0 t4 s4, k1 t1 s4, k0 t4 s4, k1 t1 s4"},
        // A group repeated 0 times appends nothing; one the text never closes still counts.
        {"empty and open groups", "struct_ary\t0\n{\nmmb\ts32\ta\n}\nstruct_ary\t2\n{\nmmb\tu8\tb\n", 2,
         "k0 t1 s1, k0 t1 s1"},
        // An unknown type stays in the list and takes no bytes; unknown keywords are skipped.
        {"unknown names", "ind\tnosuch\tx\nfield\ts32\nind\tu8\tx\n", 1, "k0 t-1 s0, k0 t1 s1"},
        // A list block: the start takes 12 bytes, its members describe the 4-byte item.
        {"list block", "list_begin\tRvCorrectTbl\nmmb\ts32\tv\nlist_begin\tRvSkillTbl\nlist_end\n", 12,
         "k3 t10 s12, k5 t4 s4, k6 t10 s0"},
        // A map block whose item members end with an ignored one.
        {"map block", "map_begin\tRvCModelMotionMap\nmma\tu8\t28\tx\nmmb\ts32\tignore\nmap_end\n", 12,
         "k7 t25 s12, k4 t1 s28, k5 t4 s4+i, k8 t25 s0"},
        // Fixed structs are plain values of their size.
        {"fixed struct", "ary\tRvDropItem\t4\n", 48, "k1 t21 s48"},
    };
    for (const ParseCase& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        Parsed kParsed = Parse(kCase.kText, 3);
        EXPECT_EQ(kParsed.iRecordSize, kCase.iRecordSize);
        EXPECT_EQ(kParsed.iResult, 3 * kCase.iRecordSize);
        EXPECT_EQ(Describe(kParsed.kElements), kCase.kElements);
    }
    // No records, or records of no bytes, give 0.
    EXPECT_EQ(Parse("ind\ts32\tid\n", 0).iResult, 0);
    EXPECT_EQ(Parse("ary\ts32\t0\n", 5).iResult, 0);
    EXPECT_EQ(Parse("list_begin\tRvSkillTbl\nmmb\ts32\tv\nlist_end\n").iListFields, 1);
}

TEST(RvSchemaReaderTest, RefusesMalformedSchemas)
{
    struct BadCase
    {
        const char* pcWhat;
        std::string kText;
        int32_t iResult;
    };
    const BadCase akCases[] = {
        // An empty line, or one of blanks only, anywhere.
        {"empty line", "ind\ts32\tid\n\nind\tu8\tx\n", RvSchemaReader::ERROR_BLANK_LINE},
        {"blank line in block", "list_begin\tRvSkillTbl\n \t\r\nlist_end\n", RvSchemaReader::ERROR_BLANK_LINE},
        {"blank line in group", "struct_ary\t2\n{\n\n}\n", RvSchemaReader::ERROR_BLANK_LINE},
        // Item members and block ends at the top level.
        {"mmb at top", "mmb\ts32\tx\n", RvSchemaReader::ERROR_MEMBER_AT_TOP},
        {"map_end at top", "map_end\n", RvSchemaReader::ERROR_END_AT_TOP},
        // Texts, lists and maps cannot be plain values, arrays or item members.
        {"ind string", "ind\tstring\tx\n", RvSchemaReader::ERROR_VALUE_TYPE},
        {"ary list", "ary\tRvSkillTbl\t2\n", RvSchemaReader::ERROR_VALUE_TYPE},
        {"mmb map in group", "struct_ary\t1\n{\nmmb\tRvTalkMsgMap\tx\n}\n", RvSchemaReader::ERROR_VALUE_TYPE},
        {"mma text in block", "list_begin\tRvCorrectTbl\nmma\tstring\t1\nlist_end\n", RvSchemaReader::ERROR_VALUE_TYPE},
        // A block must open with a type of its own group.
        {"list of a map type", "list_begin\tRvTalkMsgMap\nmma\tu8\t196\tx\nlist_end\n",
         RvSchemaReader::ERROR_BLOCK_TYPE},
        {"map of an unknown type", "map_begin\tnosuch\nmap_end\n", RvSchemaReader::ERROR_BLOCK_TYPE},
        // A block the text never closes (a map end does not close a list).
        {"open block", "list_begin\tRvSkillTbl\nmmb\ts32\tv\nmap_end\n", RvSchemaReader::ERROR_OPEN_BLOCK},
        // Item members that do not fill the item, overfill it, or read nothing from the file.
        {"short item", "list_begin\tRvUnionTbl\nmmb\ts32\tv\nlist_end\n", RvSchemaReader::ERROR_ITEM_SIZE},
        {"long item", "list_begin\tRvSkillTbl\nmma\tu8\t8\tv\nlist_end\n", RvSchemaReader::ERROR_ITEM_SIZE},
        {"ignored item", "list_begin\tRvSkillTbl\nmmb\ts32\tignore\nlist_end\n", RvSchemaReader::ERROR_ITEM_SIZE},
        // Lines and words longer than their buffers.
        {"long line", std::string(1024, 'x') + "\n", RvSchemaReader::ERROR_TOO_LONG},
        {"long word", "ind\t" + std::string(256, 'w') + "\n", RvSchemaReader::ERROR_TOO_LONG},
        // Counts that ask for more than a record holds, or fewer than none.
        {"huge array", "ary\tRvCSkillEquipCategory\t2000000000\n", RvSchemaReader::ERROR_TOO_LARGE},
        {"huge group", "struct_ary\t99999999999\n{\nmmb\ts32\ta\n}\n", RvSchemaReader::ERROR_TOO_LARGE},
        {"negative array", "ary\tu8\t-1\n", RvSchemaReader::ERROR_NEGATIVE_COUNT},
    };
    for (const BadCase& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        EXPECT_EQ(Parse(kCase.kText).iResult, kCase.iResult);
    }
    // The longest line and word that fit are read.
    EXPECT_EQ(Parse("ind\ts32\t" + std::string(255, 'w') + "\n").iResult, 4);
    EXPECT_EQ(Parse("ind\ts32\tid" + std::string(1023 - 10, ' ') + "\n").iResult, 4);
    // A table too large for the result's range.
    EXPECT_EQ(Parse("ary\tRvCSkillEquipCategory\t10000\n", 32767).iResult, RvSchemaReader::ERROR_TOO_LARGE);
}

TEST(RvSchemaReaderTest, ReadsLinesUpToTheLastNewline)
{
    RvSchemaReader kReader;
    std::string kText = "one\ntwo\r\nthree";
    kReader.SetText(kText.data(), static_cast<int32_t>(kText.size()));
    char acLine[RvSchemaReader::LINE_SIZE];
    EXPECT_EQ(kReader.ReadSchemaLine(acLine), 1);
    EXPECT_STREQ(acLine, "one");
    EXPECT_EQ(kReader.ReadSchemaLine(acLine), 1);
    EXPECT_STREQ(acLine, "two\r");
    EXPECT_EQ(kReader.ReadSchemaLine(acLine), 0);
    kReader.SetText(nullptr, 10);
    EXPECT_EQ(kReader.ReadSchemaLine(acLine), 0);
}

} // namespace rvschemareader_test
