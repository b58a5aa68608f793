/*
 * Exercises the client's message texts through their global functions, with record and schema
 * files placed in a temporary encrypted data folder. The table behind those functions is a
 * singleton that loads on first use and keeps its contents, so tests must delete it whenever the
 * files change. A lookup gives a usable string in every case tried here, including missing ids and
 * failed loads.
 */
#include "client/data/RvClientMessageTable.h"

#include "client/data/RvTableFileWriter.h"
#include "tests/client/data/EncryptedDataFolder.h"
#include "tests/client/data/TableCatalogueSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kMessageSchema = catalogue_test::kMessageRecordSchema;

std::string MessageFile(const std::vector<std::pair<int32_t, std::string>>& kMessages)
{
    return catalogue_test::MessageRecordFile(kMessages);
}

// Deletes the singleton on both sides of a test: before, so that a table loaded earlier can't
// answer from other files, and after, so that texts from this test's folder don't reach the next
// one. GoogleTest builds a new fixture object for each test, so m_kData starts afresh too.
class RvClientMessageTableTest : public ::testing::Test
{
protected:
    void SetUp() override { RvClientMessageTable::DeleteInstance(); }
    void TearDown() override { RvClientMessageTable::DeleteInstance(); }

    datafolder_test::EncryptedDataFolder m_kData;
};

TEST_F(RvClientMessageTableTest, LooksTextsUpAndNeverReturnsNull)
{
    m_kData.WriteEncrypted("BinaryData/Shield/CMessageData_Client.bin",
                           MessageFile({{1, "first"}, {100, ""}, {1, "second of id 1"}, {33000, "last"}}));
    m_kData.WriteEncrypted("BinaryData/Shield/CMessageDataFormat.txt", kMessageSchema);
    ASSERT_TRUE(LoadClientMessageTable());
    struct Case
    {
        int32_t iId;
        const char* pcText;
    };
    const Case akCases[] = {
        {1, "first"},    // of two records with one id the first in the file wins
        {100, ""},       // an empty stored text
        {33000, "last"}, // an ordinary record
        {2, ""},         // a missing id gives the empty text
        {-1, ""},        // so does a negative one
    };
    for (const Case& kCase : akCases) {
        const char* pcText = GetMessage(kCase.iId);
        // Checked apart from the text, because callers may use the result without a null test.
        ASSERT_NE(pcText, nullptr) << kCase.iId;
        EXPECT_STREQ(pcText, kCase.pcText) << kCase.iId;
    }
}

TEST_F(RvClientMessageTableTest, MissingOrUnreadableFilesLeaveEveryTextEmpty)
{
    struct Case
    {
        const char* pcWhat;
        bool bBinary;
        bool bSchema;
        bool bEncrypted;
    };
    const Case akCases[] = {
        {"no files at all", false, false, true},
        {"no schema", true, false, true},
        {"no record file", false, true, true},
        {"files not encrypted", true, true, false},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        // A folder for each case, so that files written for one case can't complete the set of
        // another.
        datafolder_test::EncryptedDataFolder kData;
        const std::string kBinary = MessageFile({{5, "five"}});
        auto Write = [&](const char* pcName, const std::string& kBytes) {
            if (kCase.bEncrypted)
                kData.WriteEncrypted(pcName, kBytes);
            else
                kData.WritePlain(pcName, kBytes);
        };
        if (kCase.bBinary)
            Write("BinaryData/Shield/CMessageData_Client.bin", kBinary);
        if (kCase.bSchema)
            Write("BinaryData/Shield/CMessageDataFormat.txt", kMessageSchema);
        // Needed on each pass: the empty table left by the previous case would otherwise be kept,
        // and the new files never tried.
        RvClientMessageTable::DeleteInstance();
        // True even though no texts can be loaded, so this tells nothing about whether messages
        // are available; the result of LoadClientMessageTable does.
        EXPECT_TRUE(HasClientMessageTable());
        // The start-up step says the texts are missing, so that the client can log it.
        EXPECT_FALSE(LoadClientMessageTable());
        EXPECT_STREQ(GetMessage(5), "");
    }
}

TEST_F(RvClientMessageTableTest, LoadsAgainAfterTheSingletonWasDeleted)
{
    m_kData.WriteEncrypted("BinaryData/Shield/CMessageDataFormat.txt", kMessageSchema);
    m_kData.WriteEncrypted("BinaryData/Shield/CMessageData_Client.bin", MessageFile({{7, "old"}}));
    // No explicit load comes first: GetMessage creates and fills the table itself.
    EXPECT_STREQ(GetMessage(7), "old");
    m_kData.WriteEncrypted("BinaryData/Shield/CMessageData_Client.bin", MessageFile({{7, "new"}}));
    // The loaded table is kept until the singleton is deleted.
    EXPECT_STREQ(GetMessage(7), "old");
    RvClientMessageTable::DeleteInstance();
    EXPECT_STREQ(GetMessage(7), "new");
}

} // namespace
