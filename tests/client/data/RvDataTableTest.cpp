#include "client/data/RvDataTable.h"

#include "engine/system/NiMemory.h"
#include "tests/client/data/EveryKindTable.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rvdatatable_test {

using namespace everykind_test;

std::string Replace(std::string kText, const std::string& kFrom, const std::string& kTo)
{
    size_t stAt = kText.find(kFrom);
    EXPECT_NE(stAt, std::string::npos) << kFrom;
    if (stAt != std::string::npos)
        kText.replace(stAt, kFrom.size(), kTo);
    return kText;
}

int LoadFromBuffers(EveryKindTable& kTable, const std::string& kBinary, const std::string& kSchema)
{
    kTable.SetSourceBuffers(kBinary.data(), static_cast<int32_t>(kBinary.size()), kSchema.data(),
                            static_cast<int32_t>(kSchema.size()));
    return kTable.ReadTableBinary();
}

TEST(RvDataTableTest, LoadsEveryElementKindFromBuffers)
{
    std::string kBinary = EveryKindFile(EveryKindSources());
    std::string kSchema = kEveryKindSchema;
    EveryKindTable kTable;
    ASSERT_EQ(LoadFromBuffers(kTable, kBinary, kSchema), 1);
    // The table holds copies: the buffers may go at once.
    kBinary.assign(kBinary.size(), '\0');
    kSchema.assign(kSchema.size(), '\0');
    ExpectEveryKindLoaded(kTable);
}

TEST(RvDataTableTest, LoadsEveryElementKindFromFiles)
{
    talveri::test::ScratchFolder kFolder;
    kFolder.Write("EveryKind.bin", EveryKindFile(EveryKindSources()));
    // Carriage returns before the newlines are harmless.
    kFolder.Write("EveryKindFormat.txt", Replace(kEveryKindSchema, "ind\ts32\tid\n", "ind\ts32\tid\r\n"));
    EveryKindTable kTable((kFolder / "EveryKind.bin").c_str(), (kFolder / "EveryKindFormat.txt").c_str());
    EXPECT_TRUE(kTable.IsFileMode());
    ASSERT_EQ(kTable.ReadTableBinary(), 1);
    ExpectEveryKindLoaded(kTable);
}

// An id, a text and an int32 list: enough to show how texts and counts are read.
struct SmallRecord
{
    int32_t m_iId;
    RvTextMember m_kText;
    RvSkillTbl m_kList;
    int32_t m_iAfter;
    RV_RECORD_MEMBERS(RV_MEMBER_SLOT(SmallRecord, m_kText), RV_MEMBER_SLOT(SmallRecord, m_kList))
};
static_assert(sizeof(SmallRecord) == 48);

class SmallTable : public RvTypedDataTable<SmallRecord>
{
};

const char* const kSmallSchema = "ind\ts32\tid\nstring\ttext\nlist_begin\tRvSkillTbl\nmmb\ts32\tv\nlist_end\n"
                                 "ind\ts32\tafter\n";

TEST(RvDataTableTest, ReadsTextsAndCountsAsTheFileGivesThem)
{
    struct TextCase
    {
        const char* pcWhat;
        std::string kTextBytes; // the n bytes after the text's count
        int16_t sCount;
        const char* pcText;
        size_t stItems;
    };
    const TextCase akCases[] = {
        // A count of 0: the empty text, and only the 4 count bytes are read.
        {"empty text", "", 0, "", 0},
        // A text without a NUL is all of its bytes.
        {"no terminator", "abc", 1, "abc", 1},
        // A text ends at its first NUL; the bytes after it are still skipped.
        {"inner NUL", std::string("ab\0cd", 5), 2, "ab", 2},
        // A negative item count is an empty list that reads nothing.
        {"negative count", "x", -3, "x", 0},
    };
    for (const TextCase& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        RvTableFileWriter kWriter(1);
        kWriter.BeginRecord();
        kWriter.AddInt32(1);
        kWriter.AddTextBytes(kCase.kTextBytes.data(), static_cast<uint32_t>(kCase.kTextBytes.size()));
        kWriter.AddCount(kCase.sCount);
        for (int16_t i = 0; i < kCase.sCount; ++i)
            kWriter.AddInt32(50 + i);
        kWriter.AddInt32(0x5EED);
        std::string kBinary = kWriter.Bytes();
        std::string kSchema = kSmallSchema;
        SmallTable kTable;
        kTable.SetSourceBuffers(kBinary.data(), static_cast<int32_t>(kBinary.size()), kSchema.data(),
                                static_cast<int32_t>(kSchema.size()));
        ASSERT_EQ(kTable.ReadTableBinary(), 1);
        const SmallRecord* pkRecord = kTable.Find(1);
        ASSERT_NE(pkRecord, nullptr);
        EXPECT_STREQ(pkRecord->m_kText.c_str(), kCase.pcText);
        EXPECT_EQ(pkRecord->m_kList.size(), kCase.stItems);
        // The field after them is read from the right place.
        EXPECT_EQ(pkRecord->m_iAfter, 0x5EED);
    }
}

struct BadSourceCase
{
    const char* pcWhat;
    std::string kSchema;
    std::string kBinary;
};

std::vector<BadSourceCase> BadSourceCases()
{
    const std::string kSchema = kEveryKindSchema;
    const std::string kBinary = EveryKindFile(EveryKindSources());
    std::vector<EveryKindSource> kOne(1, EveryKindSources()[0]);
    std::string kOneRecord = EveryKindFile(kOne);

    RvTableFileWriter kThreeLists(3);
    WriteEveryKindRecord(kThreeLists, EveryKindSources()[0]);

    std::string kNegativeCount = kBinary;
    kNegativeCount[0] = '\xFF';
    kNegativeCount[1] = '\xFF';
    // The name's byte count of the first record sits after the header, the counts and 12
    // bytes of plain values.
    std::string kLyingText = kOneRecord;
    size_t stNameCount = 4 + 2 * 4 + 12;
    kLyingText.replace(stNameCount, 4, "\xFF\xFF\xFF\x7F");
    // A list count far beyond what the file holds.
    std::string kLyingList = kOneRecord;
    kLyingList[4] = '\xFF';
    kLyingList[5] = '\x7F';

    return {
        // Result 0 from the schema: no records.
        {"no records", kSchema, RvTableFileWriter(4).Bytes()},
        // A negative record count.
        {"negative record count", kSchema, kNegativeCount},
        // The file's list field count differs from the schema's list and map fields.
        {"list field count", kSchema, kThreeLists.Bytes()},
        // The file ends inside its header, inside the counts, and at several places inside
        // the records.
        {"ends in header", kSchema, kBinary.substr(0, 3)},
        {"ends in counts", kSchema, kBinary.substr(0, 10)},
        {"ends in plain values", kSchema, kOneRecord.substr(0, 4 + 8 + 6)},
        {"ends in text count", kSchema, kOneRecord.substr(0, stNameCount + 2)},
        {"ends in text bytes", kSchema, kOneRecord.substr(0, stNameCount + 6)},
        {"ends in list items", kSchema, kOneRecord.substr(0, stNameCount + 4 + 6 + 5)},
        {"ends one byte early", kSchema, kBinary.substr(0, kBinary.size() - 1)},
        // A text count beyond the end of the file.
        {"lying text count", kSchema, kLyingText},
        // A list count beyond the end of the file.
        {"lying list count", kSchema, kLyingList},
        // The schema's record is smaller than the typed record.
        {"record size", Replace(kSchema, "ind\tu16\twide\n", ""), kBinary},
        // Block members that do not fill the motion item.
        {"item size", Replace(kSchema, "mma\tu8\t24\tmotionBytes", "mma\tu8\t20\tmotionBytes"), kBinary},
        // A single value of the text type.
        {"ind string", Replace(kSchema, "ind\tf32\tscale", "ind\tstring\tscale"), kBinary},
        // An array of a list type.
        {"ary of a list type", Replace(kSchema, "ary\tu8\t4\tpad", "ary\tRvCorrectTbl\t1\tpad"), kBinary},
        // An item member of a map type.
        {"item of a map type", Replace(kSchema, "mmb\ts32\tskill", "mmb\tRvTalkMsgMap\tskill"), kBinary},
        // A fixed struct where a list type belongs.
        {"list of a fixed struct", Replace(kSchema, "list_begin\tRvSkillTbl", "list_begin\tRvDropItem"), kBinary},
        // A list whose items have another size than the record's member's (its block filled).
        {"list item size",
         Replace(kSchema, "list_begin\tRvCorrectTbl\nmmb\ts32\tcorrect\n",
                 "list_begin\tRvUnionTbl\nmmb\ts32\tcorrect\nmmb\ts32\tmore\n"),
         kBinary},
        // Plain bytes over the record's text member.
        {"plain over text", Replace(kSchema, "string\tname\n", "ary\tu8\t28\tname\n"), kBinary},
        // A text where the record has plain bytes (the two fields swapped).
        {"text over plain",
         Replace(kSchema, "ind\tf32\tscale\nstring\tnote\tignore\n", "string\tnote\tignore\nind\tf32\tscale\n"),
         kBinary},
        // A line longer than 1023 characters, even one that would be skipped.
        {"long line", "#" + std::string(1100, '-') + "\n" + kSchema, kBinary},
        // A word longer than 255 characters.
        {"long word", Replace(kSchema, "ind\ts32\tid", "ind\ts32\t" + std::string(300, 'w')), kBinary},
        // A blank line between two fields.
        {"blank line", Replace(kSchema, "ind\tu8\tflag\n", "ind\tu8\tflag\n \t\n"), kBinary},
        // Block keywords out of place.
        {"mmb at top", "mmb\ts32\tx\n" + kSchema, kBinary},
        {"list_end at top", kSchema + "list_end\n", kBinary},
        {"brace at top", "}\n" + kSchema, kBinary},
        // A block the text never closes.
        {"open block", kSchema + "list_begin\tRvSkillTbl\nmmb\ts32\tx\n", kBinary},
        // An array of fewer than no values.
        {"negative array", Replace(kSchema, "ary\tu8\t4\tpad", "ary\tu8\t-4\tpad"), kBinary},
        // No schema at all.
        {"empty schema", "", kBinary},
    };
}

TEST(RvDataTableTest, MalformedSourcesFailCleanly)
{
    for (const BadSourceCase& kCase : BadSourceCases()) {
        SCOPED_TRACE(kCase.pcWhat);
        EveryKindTable* pkTable = new EveryKindTable;
        int64_t llEmpty = NiMemoryLiveBlocks();
        EXPECT_EQ(LoadFromBuffers(*pkTable, kCase.kBinary, kCase.kSchema), 0);
        EXPECT_EQ(pkTable->GetCount(), 0);
        EXPECT_EQ(pkTable->GetRecords(), nullptr);
        EXPECT_EQ(pkTable->GetRecordCount(), 0);
        EXPECT_TRUE(pkTable->GetElements().empty());
        EXPECT_EQ(pkTable->Find(7), nullptr);
        EXPECT_EQ(NiMemoryLiveBlocks(), llEmpty);
        delete pkTable;
    }
}

TEST(RvDataTableTest, FileModeFailsWithoutItsFiles)
{
    talveri::test::ScratchFolder kFolder;
    kFolder.Write("t.bin", EveryKindFile(EveryKindSources()));
    kFolder.Write("tFormat.txt", kEveryKindSchema);
    const std::string kLong = kFolder.Path() + "/" + std::string(300, 'p');
    struct PathCase
    {
        const char* pcWhat;
        std::string kBinary;
        std::string kSchema;
    };
    const PathCase akCases[] = {
        // The binary file is missing.
        {"no binary", kFolder / "missing.bin", kFolder / "tFormat.txt"},
        // The schema file is missing.
        {"no schema", kFolder / "t.bin", kFolder / "missing.txt"},
        // A path longer than the path field is refused, not cut.
        {"long path", kLong, kFolder / "tFormat.txt"},
    };
    for (const PathCase& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        int64_t llBefore = NiMemoryLiveBlocks();
        {
            EveryKindTable kTable(kCase.kBinary.c_str(), kCase.kSchema.c_str());
            EXPECT_EQ(kTable.ReadTableBinary(), 0);
            EXPECT_EQ(kTable.Find(7), nullptr);
        }
        EXPECT_EQ(NiMemoryLiveBlocks(), llBefore);
    }
}

TEST(RvDataTableTest, EveryAllocationFailureFailsCleanly)
{
    std::string kBinary = EveryKindFile(EveryKindSources());
    std::string kSchema = kEveryKindSchema;
    bool bLoaded = false;
    long lFailAfter = 0;
    for (; !bLoaded && lFailAfter < 1000; ++lFailAfter) {
        SCOPED_TRACE(lFailAfter);
        EveryKindTable kTable;
        int64_t llEmpty = NiMemoryLiveBlocks();
        NiMemorySetFailAfter(lFailAfter);
        int iResult = LoadFromBuffers(kTable, kBinary, kSchema);
        NiMemorySetFailAfter(-1);
        if (iResult) {
            ExpectEveryKindLoaded(kTable);
            bLoaded = true;
        } else {
            EXPECT_EQ(kTable.GetCount(), 0);
            EXPECT_EQ(NiMemoryLiveBlocks(), llEmpty);
        }
    }
    EXPECT_TRUE(bLoaded);
    // The load takes the record array, then a text or container for each filled member,
    // from the hooks; each of them was made to fail once on the way.
    EXPECT_GT(lFailAfter, 5);
}

TEST(RvDataTableTest, BuffersAreForgottenAfterTheLoad)
{
    std::string kBinary = EveryKindFile(EveryKindSources());
    std::string kSchema = kEveryKindSchema;
    EveryKindTable kTable;
    ASSERT_EQ(LoadFromBuffers(kTable, kBinary, kSchema), 1);
    // A second load has no sources left to read: it fails and leaves the table empty rather
    // than reading buffers the caller may have freed.
    EXPECT_EQ(kTable.ReadTableBinary(), 0);
    EXPECT_EQ(kTable.GetCount(), 0);
    EXPECT_EQ(kTable.Find(7), nullptr);
}

} // namespace rvdatatable_test
