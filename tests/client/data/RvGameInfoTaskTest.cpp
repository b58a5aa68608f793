#include "client/data/RvGameInfoTask.h"

#include "client/app/RvClientLog.h"
#include "tests/client/data/EncryptedDataFolder.h"
#include "tests/client/data/TableCatalogueSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using catalogue_test::PlainFile;
using catalogue_test::PlainSchema;
using catalogue_test::RawRecord;

namespace {

const char* const kGameInfoMessageSchema = "ind\ts32\tid\nstring\ttext\n";
const char* const kGameInfoIconSchema = "ind\tu16\tid\nary\tu8\t2\tpad\nary\ts8\t100\ttext\n";
const std::string kShield = "BinaryData/Shield/";
const std::string kClient = "BinaryData/Client/";

std::string GameInfoMessages(const std::vector<std::pair<int32_t, std::string>>& kMessages)
{
    return catalogue_test::MessageRecordFile(kMessages);
}

std::string GameInfoIcons(const std::vector<std::pair<uint16_t, std::string>>& kIcons)
{
    std::vector<RawRecord> kRecords;
    for (const auto& kIcon : kIcons)
        kRecords.push_back(RawRecord(104).Put<uint16_t>(0, kIcon.first).PutText(4, kIcon.second.c_str()));
    return PlainFile(kRecords);
}

std::string ModelFile(int32_t iId)
{
    RvTableFileWriter kWriter(1);
    kWriter.BeginRecord();
    kWriter.AddBytes(RawRecord(156).Put<int32_t>(0, iId).Bytes().data(), 156);
    kWriter.AddCount(0);
    return kWriter.Bytes();
}

const char* const kModelSchema = "ary\tu8\t156\thead\nmap_begin\tRvCModelMotionMap\nmma\tu8\t32\tm\nmap_end\n";

// A small data folder: a few encrypted tables (two sharing formats), plain client tables and
// the world table, which is decrypted but never built.
class RvGameInfoTaskTest : public ::testing::Test
{
protected:
    void WriteFolder(bool bModelFormat, bool bMessageFormat)
    {
        m_kData.WriteEncrypted(kShield + "ZoneData.bin",
                               PlainFile({RawRecord(1384).Put<int32_t>(0, 3).PutText(4, "Home")}));
        m_kData.WriteEncrypted(kShield + "ZoneDataFormat.txt", PlainSchema(1384));
        m_kData.WriteEncrypted(kShield + "CModelData1.bin", ModelFile(1));
        m_kData.WriteEncrypted(kShield + "CModelData2.bin", ModelFile(2));
        m_kData.WriteEncrypted(kShield + "CModelData3.bin", ModelFile(3));
        if (bModelFormat)
            m_kData.WriteEncrypted(kShield + "CModelDataFormat.txt", kModelSchema);
        m_kData.WriteEncrypted(kShield + "CMessageData.bin", GameInfoMessages({{10, "general"}}));
        m_kData.WriteEncrypted(kShield + "CMessageData_System.bin", GameInfoMessages({{11, "system"}}));
        if (bMessageFormat)
            m_kData.WriteEncrypted(kShield + "CMessageDataFormat.txt", kGameInfoMessageSchema);
        m_kData.WritePlain(kClient + "CMessageData_IFCommandHelp.bin", GameInfoMessages({{12, "help"}}));
        m_kData.WritePlain(kClient + "CMessageDataFormat.txt", kGameInfoMessageSchema);
        m_kData.WritePlain(kClient + "CIconData_SkillSort.bin", GameInfoIcons({{1, "42"}, {2, "first"}}));
        m_kData.WritePlain(kClient + "CIconDataFormat.txt", kGameInfoIconSchema);
        m_kData.WriteEncrypted(kShield + "TankData.bin",
                               PlainFile({RawRecord(12).Put<int32_t>(0, 5).Put<int32_t>(4, 50),
                                          RawRecord(12).Put<int32_t>(0, 6).Put<int32_t>(4, 60)}));
        m_kData.WriteEncrypted(kShield + "TankDataFormat.txt", PlainSchema(12));
        m_kData.WriteEncrypted(kShield + "EnchantData.bin", PlainFile({RawRecord(6464).Put<int16_t>(0, 9)}));
        m_kData.WriteEncrypted(kShield + "EnchantDataFormat.txt", PlainSchema(6464));
        m_kData.WriteEncrypted(kShield + "WorldData.bin", PlainFile({}));
        m_kData.WriteEncrypted(kShield + "WorldDataFormat.txt", "ary\tu8\t32\tbytes\n");
    }

    datafolder_test::EncryptedDataFolder m_kData;
};

TEST_F(RvGameInfoTaskTest, LoadsTheTablesOfTheFolder)
{
    WriteFolder(true, true);
    RvGameInfoTask kTask;
    EXPECT_EQ(kTask.GetTypeId(), 182);
    EXPECT_STREQ(kTask.GetName(), "GameInfo");
    EXPECT_EQ(kTask.GetLoadStage(), 3); // before any load
    ASSERT_TRUE(kTask.Initialize());
    // Every encrypted file of the folder was decrypted once; shared formats are not read again.
    EXPECT_EQ(kTask.GetBufferCount(), 15u);

    ASSERT_NE(kTask.GetZoneData(3), nullptr);
    EXPECT_EQ(kTask.GetZoneData(3)->TextAt(4), "Home");
    // Three model tables from one format, each with its own ids.
    EXPECT_NE(kTask.GetCModelData1(1), nullptr);
    EXPECT_NE(kTask.GetCModelData2(2), nullptr);
    EXPECT_NE(kTask.GetCModelData3(3), nullptr);
    EXPECT_EQ(kTask.GetCModelData1(2), nullptr);
    EXPECT_EQ(kTask.GetCModelData2Table(), kTask.GetTableAt(10));
    EXPECT_STREQ(kTask.GetMessageText(10), "general");
    EXPECT_STREQ(kTask.GetSystemMessageText(11), "system");
    EXPECT_STREQ(kTask.GetIFCommandHelpText(12), "help");
    ASSERT_NE(kTask.GetTankData(60), nullptr);
    EXPECT_EQ(kTask.GetTankData(60)->Get<int32_t>(0), 6);
    // The world table keeps its decrypted sources but is never built.
    ASSERT_NE(kTask.GetTableAt(23), nullptr);
    EXPECT_EQ(kTask.GetTableAt(23)->GetRecordSize(), 0);
}

TEST_F(RvGameInfoTaskTest, AccessorsAnswerAbsenceWithNull)
{
    WriteFolder(true, true);
    RvGameInfoTask kTask;
    // Before the load every table is missing.
    EXPECT_EQ(kTask.GetZoneData(3), nullptr);
    EXPECT_EQ(kTask.GetMessageText(10), nullptr);
    EXPECT_EQ(kTask.GetSkillSortIndex(1), -1);
    EXPECT_EQ(kTask.GetEnchantKindCode(2), 0);
    EXPECT_EQ(kTask.GetSkillTable(), nullptr);
    ASSERT_TRUE(kTask.LoadAllTables());

    struct Case
    {
        const char* pcWhat;
        const void* pvFound;
    };
    const Case akCases[] = {
        {"an id the zone table lacks", kTask.GetZoneData(4)},
        {"a table whose files are missing", kTask.GetSkillData(1)},
        {"a message id that is missing", kTask.GetMessageText(11)},
        {"an icon table whose files are missing", kTask.GetEquipHairName(1)},
        {"a second key that is missing", kTask.GetTankData(5)},
        {"a third key of an empty table", kTask.GetDisassemblyDataByKey2(1)},
        {"a skill no expert class teaches", kTask.GetExpertClassDataByKey2(1)},
        {"a title without a table", kTask.GetExpertTitleData(1)},
    };
    for (const Case& kCase : akCases)
        EXPECT_EQ(kCase.pvFound, nullptr) << kCase.pcWhat;

    EXPECT_EQ(kTask.GetSkillSortIndex(1), 42);
    EXPECT_EQ(kTask.GetSkillSortIndex(2), 0);  // a text that is no number
    EXPECT_EQ(kTask.GetSkillSortIndex(3), -1); // a missing id
}

TEST_F(RvGameInfoTaskTest, EnchantKindCodesFollowTheirTable)
{
    WriteFolder(true, true);
    RvGameInfoTask kTask;
    ASSERT_TRUE(kTask.LoadAllTables());
    const std::pair<uint8_t, int32_t> akCases[] = {
        {2, 705},  {3, 705},   {4, 705},             // one code for several values
        {1, 701},  {112, 701},                       // both ends of one row
        {60, 713}, {101, 714},                       // rows of one and two values
        {0, -1},   {17, -1},   {114, -1}, {255, -1}, // values without a code
    };
    for (const auto& kCase : akCases)
        EXPECT_EQ(kTask.GetEnchantKindCode(kCase.first), kCase.second) << int(kCase.first);
}

TEST_F(RvGameInfoTaskTest, AMissingSharedFormatEmptiesEveryTableThatSharesIt)
{
    WriteFolder(false, false);
    RvGameInfoTask kTask;
    ASSERT_TRUE(kTask.LoadAllTables());
    EXPECT_EQ(kTask.GetCModelData1(1), nullptr);
    EXPECT_EQ(kTask.GetCModelData2(2), nullptr);
    EXPECT_EQ(kTask.GetCModelData3(3), nullptr);
    EXPECT_EQ(kTask.GetMessageText(10), nullptr);
    EXPECT_EQ(kTask.GetSystemMessageText(11), nullptr);
    // The plain message table reads its own format and still loads.
    EXPECT_STREQ(kTask.GetIFCommandHelpText(12), "help");
    EXPECT_NE(kTask.GetZoneData(3), nullptr);
}

TEST_F(RvGameInfoTaskTest, TheLogSaysHowManyTablesLoadedAndNamesTheOthers)
{
    WriteFolder(false, false);
    ASSERT_TRUE(RvClientLog::Open("gameinfo.log"));
    {
        RvGameInfoTask kTask;
        ASSERT_TRUE(kTask.LoadAllTables());
    }
    RvClientLog::Close();
    std::ifstream kFile("gameinfo.log", std::ios::binary);
    std::stringstream kText;
    kText << kFile.rdbuf();
    const std::string kLog = kText.str();
    // Zone, tank and enchant data, the help texts and the skill sort texts: 5 of the 68 tables
    // read at start (the world table is not).
    EXPECT_NE(kLog.find("GameInfo> 5 of 68 tables loaded"), std::string::npos) << kLog;
    struct Case
    {
        const char* pcName;
        bool bNamed;
    };
    const Case akCases[] = {
        {"CModelData2.bin", true},    // its shared format is missing
        {"CMessageData.bin", true},   // so is this one's
        {"SkillData.bin", true},      // no files at all
        {"CEquipHairData.bin", true}, // a plain table, named without its folder
        {"ZoneData.bin", false},      // loaded
        {"WorldData.bin", false},     // not read at start
    };
    for (const Case& kCase : akCases) {
        const std::string kLine = std::string("GameInfo> table not loaded: ") + kCase.pcName;
        EXPECT_EQ(kLog.find(kLine) != std::string::npos, kCase.bNamed) << kCase.pcName << "\n" << kLog;
    }
    EXPECT_EQ(kLog.find("BinaryData/"), std::string::npos) << kLog;
}

TEST_F(RvGameInfoTaskTest, RefusesAFileLargerThanItsWorkBuffer)
{
    m_kData.WriteEncrypted(kShield + "Big.bin", std::string(64, 'b'));
    RvGameInfoTask kTask;
    unsigned char aucWork[32];
    FileCipherContext kCipher;
    FileCipherSettings::CopyKey(kCipher.aucKey);
    ASSERT_EQ(SetupFileCipher(&kCipher), FILE_CIPHER_OK);
    uint32_t uiSize = 77;
    EXPECT_EQ(kTask.ReadEncryptedFile(aucWork, sizeof(aucWork), &kCipher.kDecrypt, "Big.bin", &uiSize), nullptr);
    EXPECT_EQ(uiSize, 77u);
    EXPECT_EQ(kTask.ReadEncryptedFile(aucWork, sizeof(aucWork), &kCipher.kDecrypt, "Missing.bin", &uiSize), nullptr);
    unsigned char aucLarge[64];
    unsigned char* pucCopy = kTask.ReadEncryptedFile(aucLarge, sizeof(aucLarge), &kCipher.kDecrypt, "Big.bin", &uiSize);
    ASSERT_NE(pucCopy, nullptr);
    EXPECT_EQ(uiSize, 64u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(pucCopy), uiSize), std::string(64, 'b'));
    EXPECT_EQ(kTask.GetBufferCount(), 1u);
}

} // namespace
