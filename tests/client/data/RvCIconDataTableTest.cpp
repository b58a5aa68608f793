#include "client/data/RvCIconDataTable.h"

#include "tests/client/data/TableCatalogueSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

TEST(RvCIconDataTableTest, FindsTextsByTheirSixteenBitId)
{
    RvTableFileWriter kWriter(0);
    auto Add = [&kWriter](uint16_t usId, const std::string& kText) {
        std::string kBytes(104, '\0');
        std::memcpy(&kBytes[0], &usId, sizeof(usId));
        std::memcpy(&kBytes[4], kText.data(), std::min<size_t>(kText.size(), 100));
        kWriter.BeginRecord();
        kWriter.AddBytes(kBytes.data(), kBytes.size());
    };
    Add(1, "hair_01");
    Add(65535, "last");
    Add(1, "second of id 1");
    Add(2, std::string(100, 'z')); // fills its field to the end of the record
    RvCIconDataTable kTable;
    ASSERT_EQ(
        catalogue_test::LoadFromBuffers(kTable, kWriter.Bytes(), "ind\tu16\tid\nary\tu8\t2\tpad\nary\ts8\t100\ttext\n"),
        1);
    struct Case
    {
        int32_t iId;
        const char* pcText; // null: not found
    };
    const Case akCases[] = {
        {1, "hair_01"},   // the first record of an id wins
        {65535, "last"},  // the highest id is zero-extended, not negative
        {-1, nullptr},    // so -1 never matches it
        {65536, nullptr}, // nor does an id beyond 16 bits
        {3, nullptr},     // a missing id
    };
    for (const Case& kCase : akCases) {
        const RvCIconDataRecord* pkRecord = kTable.FindIconText(kCase.iId);
        if (!kCase.pcText) {
            EXPECT_EQ(pkRecord, nullptr) << kCase.iId;
            continue;
        }
        ASSERT_NE(pkRecord, nullptr) << kCase.iId;
        EXPECT_STREQ(pkRecord->GetTextPointer(), kCase.pcText);
    }
    // A text that fills its field still ends inside the record.
    EXPECT_EQ(std::string(kTable.FindIconText(2)->GetTextPointer()), std::string(99, 'z'));
}

} // namespace
