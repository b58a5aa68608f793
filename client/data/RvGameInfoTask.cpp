/*
 * Builds the game data tables from one static row list and answers lookups by row and id.
 * LoadAllTables creates a table for each row, gives it either two paths or two decrypted buffers,
 * and only then asks the tables to read themselves. The tables live in m_apkTables and the
 * decrypted copies in m_kBuffers, and both are released by the destructor. The getters name their
 * table by a fixed row number, so the order of the row list is a contract with all of them. Before
 * loading, every slot is null and the lookups return null or their own fallback value.
 */
#include "client/data/RvGameInfoTask.h"

#include "client/app/OptionFiles.h"
#include "client/app/RvClientLog.h"
#include "client/app/TestDataPath.h"
#include "client/data/RvEncryptedDataFile.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiMemory.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A constructor has no address, so these two templates wrap it in plain functions whose pointers
// fit the row list. This one makes a table without sources, which needs SetSourceBuffers before it
// can load.
template <class Table> RvDataTable* CreateBufferTable()
{
    return new Table();
}

// Makes a table in file mode. Nothing is read at this point: the table opens both files itself
// when ReadTableBinary is called.
template <class Table> RvDataTable* CreatePathTable(const char* pcBinaryPath, const char* pcSchemaPath)
{
    return new Table(pcBinaryPath, pcSchemaPath);
}

// One table of the task. A plain-file row has a path constructor; an encrypted row names its
// format file, or the earlier row whose decrypted format it shares.
struct GameInfoRow
{
    // For a plain-file row both names include the folder. For an encrypted row they are bare
    // names, and ReadEncryptedFile puts the folder in front.
    const char* pcData;
    // Null exactly when iSharedFormatRow names another row.
    const char* pcFormat;
    // A row number counted from 1, or 0 when the row has its own format file. The row named here
    // must be created before this one, because its decrypted format is picked up during the same
    // pass.
    int iSharedFormatRow;
    // Exactly one of the two creators is set in each row. Code that picks a branch tests only
    // pfnCreateWithPaths and takes pfnCreate for granted when that is null.
    RvDataTable* (*pfnCreate)();
    RvDataTable* (*pfnCreateWithPaths)(const char*, const char*);
};

// Row numbers count from 1, as the trailing comments show, so row n sits at index n - 1. The
// getters, the shared-format column, kWorldDataRow and GameInfoCreationRow all refer to these
// numbers: inserting or moving a row means changing every one of them. The table type in a row
// must also match the type its getters pass to TableAt.
const GameInfoRow kGameInfoRows[RvGameInfoTask::TABLE_COUNT] = {
    {"ZoneData.bin", "ZoneDataFormat.txt", 0, &CreateBufferTable<RvZoneDataTable>, nullptr},                 // 1
    {"SkillData.bin", "SkillDataFormat.txt", 0, &CreateBufferTable<RvSkillDataTable>, nullptr},              // 2
    {"CSkillData.bin", "CSkillDataFormat.txt", 0, &CreateBufferTable<RvCSkillDataTable>, nullptr},           // 3
    {"ExpertClassData.bin", "ExpertDataFormat.txt", 0, &CreateBufferTable<RvExpertClassDataTable>, nullptr}, // 4
    {"ExpertTitleData.bin", "TitleDataFormat.txt", 0, &CreateBufferTable<RvExpertTitleDataTable>, nullptr},  // 5
    {"PCData.bin", "PCDataFormat.txt", 0, &CreateBufferTable<RvPCDataTable>, nullptr},                       // 6
    {"DevilData.bin", "DevilDataFormat.txt", 0, &CreateBufferTable<RvDevilDataTable>, nullptr},              // 7
    {"DevilLVUpRateData.bin", "DevilLVUpRateDataFormat.txt", 0, &CreateBufferTable<RvDevilLVUpRateDataTable>,
     nullptr},                                                                                                    // 8
    {"CModelData1.bin", "CModelDataFormat.txt", 0, &CreateBufferTable<RvCModelDataTable>, nullptr},               // 9
    {"CModelData2.bin", nullptr, 9, &CreateBufferTable<RvCModelDataTable>, nullptr},                              // 10
    {"CModelData3.bin", nullptr, 9, &CreateBufferTable<RvCModelDataTable>, nullptr},                              // 11
    {"StatusData.bin", "StatusDataFormat.txt", 0, &CreateBufferTable<RvStatusDataTable>, nullptr},                // 12
    {"CStatusData.bin", "CStatusDataFormat.txt", 0, &CreateBufferTable<RvCStatusDataTable>, nullptr},             // 13
    {"ItemData.bin", "ItemDataFormat.txt", 0, &CreateBufferTable<RvItemDataTable>, nullptr},                      // 14
    {"CItemData.bin", "CItemDataFormat.txt", 0, &CreateBufferTable<RvCItemDataTable>, nullptr},                   // 15
    {"CEquipModelData.bin", "CEquipModelDataFormat.txt", 0, &CreateBufferTable<RvCEquipModelDataTable>, nullptr}, // 16
    {"BinaryData/Client/CEquipHairData.bin", "BinaryData/Client/CIconDataFormat.txt", 0, nullptr,
     &CreatePathTable<RvCIconDataTable>}, // 17
    {"BinaryData/Client/CEquipEyeData.bin", "BinaryData/Client/CIconDataFormat.txt", 0, nullptr,
     &CreatePathTable<RvCIconDataTable>}, // 18
    {"BinaryData/Client/CEquipFaceData.bin", "BinaryData/Client/CIconDataFormat.txt", 0, nullptr,
     &CreatePathTable<RvCIconDataTable>},                                                        // 19
    {"CTitleData.bin", "CIconDataFormat.txt", 0, &CreateBufferTable<RvCIconDataTable>, nullptr}, // 20
    {"BinaryData/Client/CBlockNameData.bin", "BinaryData/Client/CIconDataFormat.txt", 0, nullptr,
     &CreatePathTable<RvCIconDataTable>}, // 21
    {"BinaryData/Client/CIconData_SkillSort.bin", "BinaryData/Client/CIconDataFormat.txt", 0, nullptr,
     &CreatePathTable<RvCIconDataTable>},                                                              // 22
    {"WorldData.bin", "WorldDataFormat.txt", 0, &CreateBufferTable<RvWorldDataTable>, nullptr},        // 23
    {"hNPCData.bin", "HNPCDataFormat.txt", 0, &CreateBufferTable<RvHNPCDataTable>, nullptr},           // 24
    {"ONPCData.bin", "ONPCDataFormat.txt", 0, &CreateBufferTable<RvONPCDataTable>, nullptr},           // 25
    {"CMessageData.bin", "CMessageDataFormat.txt", 0, &CreateBufferTable<RvStringDataTable>, nullptr}, // 26
    {"CMessageData_System.bin", nullptr, 26, &CreateBufferTable<RvStringDataTable>, nullptr},          // 27
    {"CMessageData_Shop.bin", nullptr, 26, &CreateBufferTable<RvStringDataTable>, nullptr},            // 28
    {"CMessageData_Bazaar.bin", nullptr, 26, &CreateBufferTable<RvStringDataTable>, nullptr},          // 29
    {"CMessageData_Expert.bin", nullptr, 26, &CreateBufferTable<RvStringDataTable>, nullptr},          // 30
    {"CMessageData_DevilPresent.bin", nullptr, 26, &CreateBufferTable<RvStringDataTable>, nullptr},    // 31
    {"BinaryData/Client/CMessageData_IFCommandHelp.bin", "BinaryData/Client/CMessageDataFormat.txt", 0, nullptr,
     &CreatePathTable<RvStringDataTable>}, // 32
    {"BinaryData/Client/CMessageData_basicCommandHelp.bin", "BinaryData/Client/CMessageDataFormat.txt", 0, nullptr,
     &CreatePathTable<RvStringDataTable>},                                                             // 33
    {"CMessageData_party-purpose.bin", nullptr, 26, &CreateBufferTable<RvStringDataTable>, nullptr},   // 34
    {"CMessageData_party-playstyle.bin", nullptr, 26, &CreateBufferTable<RvStringDataTable>, nullptr}, // 35
    {"CMessageData_klan-playstyle.bin", nullptr, 26, &CreateBufferTable<RvStringDataTable>, nullptr},  // 36
    {"CMessageData_klan-series.bin", nullptr, 26, &CreateBufferTable<RvStringDataTable>, nullptr},     // 37
    {"CMessageData_klan-category.bin", nullptr, 26, &CreateBufferTable<RvStringDataTable>, nullptr},   // 38
    {"CMessageData_klan-character.bin", nullptr, 26, &CreateBufferTable<RvStringDataTable>, nullptr},  // 39
    {"CMessageData_DevilBook.bin", nullptr, 26, &CreateBufferTable<RvStringDataTable>, nullptr},       // 40
    {"BinaryData/Client/CMapData.bin", "BinaryData/Client/CMapDataFormat.txt", 0, nullptr,
     &CreatePathTable<RvCMapDataTable>}, // 41
    {"BinaryData/Client/DynamicMapData.bin", "BinaryData/Client/DynamicMapDataFormat.txt", 0, nullptr,
     &CreatePathTable<RvDynamicMapDataTable>},                                                                    // 42
    {"QuestData.bin", "QuestDataFormat.txt", 0, &CreateBufferTable<RvQuestDataTable>, nullptr},                   // 43
    {"CQuestData.bin", "CQuestDataFormat.txt", 0, &CreateBufferTable<RvCQuestDataTable>, nullptr},                // 44
    {"ShopProductData.bin", "ShopProductDataFormat.txt", 0, &CreateBufferTable<RvShopProductDataTable>, nullptr}, // 45
    {"CFortuneData.bin", "CFortuneDataFormat.txt", 0, &CreateBufferTable<RvCFortuneDataTable>, nullptr},          // 46
    {"ExchangeData.bin", "ExchangeDataFormat.txt", 0, &CreateBufferTable<RvExchangeDataTable>, nullptr},          // 47
    {"CIconData_COMPShopCategory.bin", "CIconDataFormat.txt", 0, &CreateBufferTable<RvCIconDataTable>, nullptr},  // 48
    {"CValuablesData.bin", "CValuablesDataFormat.txt", 0, &CreateBufferTable<RvCValuablesDataTable>, nullptr},    // 49
    {"CEventMessageData.bin", "CEventMessageDataFormat.txt", 0, &CreateBufferTable<RvCEventMessageDataTable>,
     nullptr},                                                                                              // 50
    {"WarpPointData.bin", "WarpPointDataFormat.txt", 0, &CreateBufferTable<RvWarpPointDataTable>, nullptr}, // 51
    {"BazaarClerkNPCData.bin", "BazaarClerkNPCDataFormat.txt", 0, &CreateBufferTable<RvBazaarClerkNPCDataTable>,
     nullptr},                                                                                                    // 52
    {"DevilBookData.bin", "DevilBookDataFormat.txt", 0, &CreateBufferTable<RvDevilBookDataTable>, nullptr},       // 53
    {"EnchantData.bin", "EnchantDataFormat.txt", 0, &CreateBufferTable<RvEnchantDataTable>, nullptr},             // 54
    {"CTimeAttackData.bin", "CTimeAttackDataFormat.txt", 0, &CreateBufferTable<RvCTimeAttackDataTable>, nullptr}, // 55
    {"TriUnionSpecialData.bin", "TriUnionSpecialDataFormat.txt", 0, &CreateBufferTable<RvTriUnionSpecialDataTable>,
     nullptr},                                                                                                    // 56
    {"CKeyItemData.bin", "CKeyItemDataFormat.txt", 0, &CreateBufferTable<RvCKeyItemDataTable>, nullptr},          // 57
    {"TimeLimitData.bin", "TimeLimitDataFormat.txt", 0, &CreateBufferTable<RvTimeLimitDataTable>, nullptr},       // 58
    {"TankData.bin", "TankDataFormat.txt", 0, &CreateBufferTable<RvTankDataTable>, nullptr},                      // 59
    {"DisassemblyData.bin", "DisassemblyDataFormat.txt", 0, &CreateBufferTable<RvDisassemblyDataTable>, nullptr}, // 60
    {"DisassemblyTriggerData.bin", "DisassemblyTriggerDataFormat.txt", 0,
     &CreateBufferTable<RvDisassemblyTriggerDataTable>, nullptr},                                           // 61
    {"SynthesisData.bin", "SynthesisDataFormat.txt", 0, &CreateBufferTable<RvSynthesisDataTable>, nullptr}, // 62
    {"CSynthesisCatalystData.bin", "CSynthesisCatalystDataFormat.txt", 0,
     &CreateBufferTable<RvCSynthesisCatalystDataTable>, nullptr}, // 63
    {"ModificationData.bin", "ModificationDataFormat.txt", 0, &CreateBufferTable<RvModificationDataTable>,
     nullptr}, // 64
    {"ModificationTriggerData.bin", "ModificationTriggerDataFormat.txt", 0,
     &CreateBufferTable<RvModificationTriggerDataTable>, nullptr}, // 65
    {"ModifiedEffectData.bin", "ModifiedEffectDataFormat.txt", 0, &CreateBufferTable<RvModifiedEffectDataTable>,
     nullptr}, // 66
    {"CModifiedEffectData.bin", "CModifiedEffectDataFormat.txt", 0, &CreateBufferTable<RvCModifiedEffectDataTable>,
     nullptr}, // 67
    {"ModificationCatalystData.bin", "ModificationCatalystDataFormat.txt", 0,
     &CreateBufferTable<RvModificationCatalystDataTable>, nullptr},                                               // 68
    {"DevilFusionData.bin", "DevilFusionDataFormat.txt", 0, &CreateBufferTable<RvDevilFusionDataTable>, nullptr}, // 69
};

// This row is created and given its buffers like the others, but LoadAllTables neither reads it
// nor counts it.
constexpr int kWorldDataRow = 23;

// Rows in creation order: the title texts come after the two plain icon tables that follow them.
int GameInfoCreationRow(int iStep)
{
    // Steps 20, 21 and 22 give rows 21, 22 and 20, and any other step gives its own number, so
    // each row is still visited exactly once. A changed order must keep rows 9 and 26 ahead of the
    // rows that share their formats.
    if (iStep == 20)
        return 21;
    if (iStep == 21)
        return 22;
    if (iStep == 22)
        return 20;
    return iStep;
}

// The data file of a row without its folder, as the log names it.
const char* GameInfoFileName(const char* pcPath)
{
    // Searches from the end, so all folders go: "BinaryData/Client/CMapData.bin" becomes
    // "CMapData.bin", while "ZoneData.bin" has no slash and is returned whole. The result points
    // into the argument and needs no freeing.
    const char* pcSlash = std::strrchr(pcPath, '/');
    return pcSlash ? pcSlash + 1 : pcPath;
}

// One pair of the fixed mapping used by GetEnchantKindCode. The codes start at 701, too large for
// the 8-bit type of the value.
struct EnchantKindCode
{
    uint8_t ucValue;
    int16_t sCode;
};

// Sorted by code and not by value, so a lookup has to scan. The values covered are 1 to 16, 51 to
// 64 and 101 to 113, each listed once; a repeated value would be hidden by its first entry.
const EnchantKindCode kEnchantKindCodes[] = {
    {1, 701},   {14, 701}, {56, 701},  {112, 701}, {7, 702},   {51, 702},  {62, 702},  {107, 702}, {6, 703},
    {52, 703},  {58, 703}, {108, 703}, {5, 704},   {55, 704},  {57, 704},  {104, 704}, {2, 705},   {3, 705},
    {4, 705},   {15, 705}, {16, 705},  {63, 705},  {64, 705},  {110, 705}, {111, 705}, {113, 705}, {11, 706},
    {103, 706}, {10, 707}, {106, 707}, {8, 708},   {109, 708}, {12, 709},  {102, 709}, {9, 710},   {105, 710},
    {53, 711},  {59, 711}, {13, 712},  {61, 712},  {60, 713},  {54, 714},  {101, 714},
};

} // namespace

// The empty braces set every table slot to null, which lets GetTableAt and the destructor work on
// a task that never loaded anything.
RvGameInfoTask::RvGameInfoTask() : m_ucLoadStage(STAGE_ALL_TABLES), m_apkTables{}
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

RvGameInfoTask::~RvGameInfoTask()
{
    // Tables built from memory refer into the copies: they go first.
    for (RvDataTable*& pkTable : m_apkTables) {
        // The loop variable is a reference to the slot, so the null below lands in m_apkTables
        // itself and GetTableAt no longer hands out a deleted table while the rest are being
        // destroyed.
        delete pkTable;
        pkTable = nullptr;
    }
    // Each copy was entered once, by ReadEncryptedFile, so a format shared by several rows is
    // still freed a single time.
    for (unsigned char* pucCopy : m_kBuffers)
        NiFreeBytes(pucCopy);
    m_kBuffers.clear();
}

// Reports a row's file names and kind without creating or reading anything. An invalid row number
// returns false and leaves kFiles as it was.
bool RvGameInfoTask::DescribeTableRow(int iRow, TableFiles& kFiles)
{
    if (iRow < 1 || iRow > TABLE_COUNT)
        return false;
    const GameInfoRow& kRow = kGameInfoRows[iRow - 1];
    // The last two values are derived: the first is true for rows that have no path constructor,
    // meaning their files are encrypted, and the second is false for row 23 alone, the one
    // LoadAllTables does not read.
    kFiles = TableFiles{kRow.pcData, kRow.pcFormat, kRow.iSharedFormatRow, kRow.pfnCreateWithPaths == nullptr,
                        iRow != kWorldDataRow};
    return true;
}

// Makes a fresh table that is not entered in m_apkTables, so the caller has to delete it. A
// plain-file row gets its paths exactly as listed, without MakeTestDataPath, and an encrypted row
// comes back with no sources set.
RvDataTable* RvGameInfoTask::MakeTableOfRow(int iRow)
{
    if (iRow < 1 || iRow > TABLE_COUNT)
        return nullptr;
    const GameInfoRow& kRow = kGameInfoRows[iRow - 1];
    return kRow.pfnCreateWithPaths ? kRow.pfnCreateWithPaths(kRow.pcData, kRow.pcFormat) : kRow.pfnCreate();
}

// Turns a row number into a slot, so 0 and TABLE_COUNT + 1 both give null. A table whose load
// failed is still returned: a non-null result says that it was created, not that it holds records.
RvDataTable* RvGameInfoTask::GetTableAt(int iRow) const
{
    return iRow >= 1 && iRow <= TABLE_COUNT ? m_apkTables[iRow - 1] : nullptr;
}

// Decrypts one file into the work buffer and returns an exact-size copy that the task owns.
// Callers must not free it. On failure the result is null, *puiSize is untouched and nothing is
// added to m_kBuffers.
unsigned char* RvGameInfoTask::ReadEncryptedFile(unsigned char* pucWork, uint32_t uiWorkSize,
                                                 const FileCipherSchedule* pkDecrypt, const char* pcName,
                                                 uint32_t* puiSize)
{
    if (!pucWork || !pkDecrypt || !pcName || !puiSize)
        return nullptr;
    const std::string kRelative = std::string("BinaryData/Shield/") + pcName;
    unsigned char* pucCopy =
        RvReadEncryptedDataFile(MakeTestDataPath(kRelative.c_str()), pucWork, uiWorkSize, pkDecrypt, puiSize);
    // Entering the copy here, in one place, is what keeps it valid until the destructor runs,
    // however the rest of the load turns out.
    if (pucCopy)
        m_kBuffers.push_back(pucCopy);
    return pucCopy;
}

// Returns false only when a work buffer cannot be had, before any table exists. Tables that fail
// to load are logged and counted but do not change the result, so true does not mean that every
// table has records.
bool RvGameInfoTask::LoadAllTables()
{
    // One work buffer for data files and one for format files serve the whole pass. Each file
    // overwrites the one before it, which is why the tables are given copies.
    unsigned char* pucData = static_cast<unsigned char*>(NiAllocBytes(DATA_WORK_SIZE));
    if (!pucData)
        return false;
    unsigned char* pucFormat = static_cast<unsigned char*>(NiAllocBytes(FORMAT_WORK_SIZE));
    if (!pucFormat) {
        // The common release at the end of the method is not reached from here, so the first
        // buffer has to be freed by hand.
        NiFreeBytes(pucData);
        return false;
    }
    // A refused option value keeps the setting it had; the tables then stay as the key allows.
    FileCipherSettings::ApplyOptions(GetOutsideOptions());
    // The order matters: the options are applied first, then the resulting key is copied, and the
    // setup call works from that key. Only after it may kDecrypt be used.
    FileCipherContext kCipher;
    FileCipherSettings::CopyKey(kCipher.aucKey);
    SetupFileCipher(&kCipher);

    // Indexed by row number minus one, and kept for the whole pass so that later rows can find the
    // format of an earlier one. The pointers are borrowed from m_kBuffers, so several entries may
    // hold the same one.
    unsigned char* apucFormats[TABLE_COUNT] = {};
    uint32_t auiFormatSizes[TABLE_COUNT] = {};
    // The first pass only creates tables and supplies their sources. Reading waits for the second
    // loop.
    for (int iStep = 1; iStep <= TABLE_COUNT; ++iStep) {
        const int iRow = GameInfoCreationRow(iStep);
        const GameInfoRow& kRow = kGameInfoRows[iRow - 1];
        // Storing straight into the slot makes the task the owner at once, so the destructor
        // deletes the table even when its sources turn out to be missing.
        RvDataTable*& pkTable = m_apkTables[iRow - 1];
        if (kRow.pfnCreateWithPaths) {
            // Each path is put into its own string before the next one is made, so building the
            // second cannot disturb the first. The table refuses a path longer than 255
            // characters, and that limit applies to the full path made here, not to the shorter
            // name in the row.
            const std::string kBinaryPath = MakeTestDataPath(kRow.pcData);
            const std::string kSchemaPath = MakeTestDataPath(kRow.pcFormat);
            pkTable = kRow.pfnCreateWithPaths(kBinaryPath.c_str(), kSchemaPath.c_str());
            continue;
        }
        // A row whose table could not be made is left before its format is read. Rows sharing that
        // format then find a null entry and get no sources either: without a table in row 26, rows
        // 27 to 31 and 34 to 40 would stay empty too.
        pkTable = kRow.pfnCreate();
        if (!pkTable)
            continue;
        // Starts at 0 for each row because a failed read does not write it.
        uint32_t uiDataSize = 0;
        unsigned char* pucDataCopy =
            ReadEncryptedFile(pucData, DATA_WORK_SIZE, &kCipher.kDecrypt, kRow.pcData, &uiDataSize);
        if (kRow.pcFormat) {
            apucFormats[iRow - 1] = ReadEncryptedFile(pucFormat, FORMAT_WORK_SIZE, &kCipher.kDecrypt, kRow.pcFormat,
                                                      &auiFormatSizes[iRow - 1]);
        } else {
            // Both the pointer and the size must be taken over. Row 27, for example, copies index
            // 25, which row 26 filled earlier in this loop. If that read failed, the copied
            // pointer is null and the test below skips this row.
            apucFormats[iRow - 1] = apucFormats[kRow.iSharedFormatRow - 1];
            auiFormatSizes[iRow - 1] = auiFormatSizes[kRow.iSharedFormatRow - 1];
        }
        // With either half missing the table gets no sources at all, so its ReadTableBinary fails
        // and the second loop logs it. The buffers must outlive that call, which they do by
        // staying in m_kBuffers.
        if (pucDataCopy && apucFormats[iRow - 1])
            pkTable->SetSourceBuffers(pucDataCopy, static_cast<int32_t>(uiDataSize),
                                      reinterpret_cast<const char*>(apucFormats[iRow - 1]),
                                      static_cast<int32_t>(auiFormatSizes[iRow - 1]));
    }
    // The world table is not built here; every other table says whether it loaded.
    int iLoaded = 0;
    // Reads in plain row order, unlike the creation pass.
    for (int iRow = 1; iRow <= TABLE_COUNT; ++iRow) {
        // The skipped table keeps the sources it was given. They stay valid as long as the task
        // does, because the copies are not freed after loading.
        if (iRow == kWorldDataRow)
            continue;
        // A missing table and a failed read end in the same log line. A failed table stays in its
        // slot, empty, so lookups in it find no record.
        if (m_apkTables[iRow - 1] && m_apkTables[iRow - 1]->ReadTableBinary() == 1) {
            ++iLoaded;
            continue;
        }
        NiLogMessage(RvClientLog::CHANNEL, "GameInfo> table not loaded: %s\n",
                     GameInfoFileName(kGameInfoRows[iRow - 1].pcData));
    }
    // The total leaves out the one skipped row: with 69 rows, a complete load reports 68 of 68.
    NiLogMessage(RvClientLog::CHANNEL, "GameInfo> %d of %d tables loaded\n", iLoaded, TABLE_COUNT - 1);
    // No table points into the work buffers, only into the copies, so they can go as soon as the
    // last file is decrypted.
    NiFreeBytes(pucData);
    NiFreeBytes(pucFormat);
    return true;
}

// Shared by the getters whose row holds an RvCIconDataTable; any other row number would treat a
// table as the wrong type. The text belongs to the record, so it must not be freed or kept beyond
// the life of the task. Null means that the table or the id is absent.
const char* RvGameInfoTask::IconText(int iRow, int32_t iId) const
{
    const RvCIconDataTable* pkTable = TableAt<RvCIconDataTable>(iRow);
    const RvCIconDataRecord* pkRecord = pkTable ? pkTable->FindIconText(iId) : nullptr;
    return pkRecord ? pkRecord->GetTextPointer() : nullptr;
}

// The counterpart of IconText for rows that hold an RvStringDataTable. The pointer is the buffer
// of the record's own string and lives no longer than that record.
const char* RvGameInfoTask::MessageText(int iRow, int32_t iId) const
{
    const RvStringDataTable* pkTable = TableAt<RvStringDataTable>(iRow);
    const RvMessageRecord* pkRecord = pkTable ? pkTable->FindMessage(iId) : nullptr;
    return pkRecord ? pkRecord->m_kText.c_str() : nullptr;
}

// Unlike its neighbours, this getter takes the record from the table type's global instance. Slot
// 5 only decides whether to look at all, so the answer is null while this task has no title table.
const RvExpertTitleDataRecord* RvGameInfoTask::GetExpertTitleData(int32_t iId) const
{
    if (!GetTableAt(5))
        return nullptr;
    const RvExpertTitleDataTable* pkTable = RvExpertTitleDataTable::GetInstance();
    return pkTable ? pkTable->Find(iId) : nullptr;
}

// Row 22 stores its numbers as text. A text of "12" gives 12 and one that does not start with a
// number gives 0, while an unknown id gives -1, as a stored "-1" also would.
int32_t RvGameInfoTask::GetSkillSortIndex(int32_t iId) const
{
    const char* pcText = IconText(22, iId);
    return pcText ? std::atoi(pcText) : -1;
}

// Two different failures: 0 means that table 54 has not been created, and -1 means that the value
// is not in the list. The mapping itself is fixed in code, so no record of table 54 is consulted.
// For example, 14 gives 701 and 17 gives -1.
int32_t RvGameInfoTask::GetEnchantKindCode(uint8_t ucValue) const
{
    if (!GetTableAt(54))
        return 0;
    for (const EnchantKindCode& kCode : kEnchantKindCodes) {
        if (kCode.ucValue == ucValue)
            return kCode.sCode;
    }
    return -1;
}

// The pattern for the record getters that follow: take the table from its fixed row, then search
// it by id. Null covers both a missing table and an unknown id, and a found record stays the
// property of the table.
const RvZoneDataRecord* RvGameInfoTask::GetZoneData(int32_t iId) const
{
    const RvZoneDataTable* pkTable = TableAt<RvZoneDataTable>(1);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvSkillDataRecord* RvGameInfoTask::GetSkillData(int32_t iId) const
{
    const RvSkillDataTable* pkTable = TableAt<RvSkillDataTable>(2);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvCSkillDataRecord* RvGameInfoTask::GetCSkillData(int32_t iId) const
{
    const RvCSkillDataTable* pkTable = TableAt<RvCSkillDataTable>(3);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvExpertClassDataRecord* RvGameInfoTask::GetExpertClassData(int32_t iId) const
{
    const RvExpertClassDataTable* pkTable = TableAt<RvExpertClassDataTable>(4);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvPCDataRecord* RvGameInfoTask::GetPCData(int32_t iId) const
{
    const RvPCDataTable* pkTable = TableAt<RvPCDataTable>(6);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvDevilDataRecord* RvGameInfoTask::GetDevilData(int32_t iId) const
{
    const RvDevilDataTable* pkTable = TableAt<RvDevilDataTable>(7);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvDevilLVUpRateDataRecord* RvGameInfoTask::GetDevilLVUpRateData(int32_t iId) const
{
    const RvDevilLVUpRateDataTable* pkTable = TableAt<RvDevilLVUpRateDataTable>(8);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

// Rows 9, 10 and 11 hold the same table type, so the compiler cannot catch a mixed-up row here:
// the number alone decides which of the three data files is searched.
const RvCModelDataRecord* RvGameInfoTask::GetCModelData1(int32_t iId) const
{
    const RvCModelDataTable* pkTable = TableAt<RvCModelDataTable>(9);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvCModelDataRecord* RvGameInfoTask::GetCModelData2(int32_t iId) const
{
    const RvCModelDataTable* pkTable = TableAt<RvCModelDataTable>(10);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvCModelDataRecord* RvGameInfoTask::GetCModelData3(int32_t iId) const
{
    const RvCModelDataTable* pkTable = TableAt<RvCModelDataTable>(11);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

// Rows 12 and 13 are separate tables with separate record types. An id found in one need not exist
// in the other, so each result needs its own null check.
const RvStatusDataRecord* RvGameInfoTask::GetStatusData(int32_t iId) const
{
    const RvStatusDataTable* pkTable = TableAt<RvStatusDataTable>(12);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvCStatusDataRecord* RvGameInfoTask::GetCStatusData(int32_t iId) const
{
    const RvCStatusDataTable* pkTable = TableAt<RvCStatusDataTable>(13);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvItemDataRecord* RvGameInfoTask::GetItemData(int32_t iId) const
{
    const RvItemDataTable* pkTable = TableAt<RvItemDataTable>(14);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvCItemDataRecord* RvGameInfoTask::GetCItemData(int32_t iId) const
{
    const RvCItemDataTable* pkTable = TableAt<RvCItemDataTable>(15);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvCEquipModelDataRecord* RvGameInfoTask::GetCEquipModelData(int32_t iId) const
{
    const RvCEquipModelDataTable* pkTable = TableAt<RvCEquipModelDataTable>(16);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

// The row numbers jump from 16 to 24 here because the rows between are reached through the text
// getters below, except row 23, which has no getter of its own.
const RvHNPCDataRecord* RvGameInfoTask::GetHNPCData(int32_t iId) const
{
    const RvHNPCDataTable* pkTable = TableAt<RvHNPCDataTable>(24);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvONPCDataRecord* RvGameInfoTask::GetONPCData(int32_t iId) const
{
    const RvONPCDataTable* pkTable = TableAt<RvONPCDataTable>(25);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvCMapDataRecord* RvGameInfoTask::GetCMapData(int32_t iId) const
{
    const RvCMapDataTable* pkTable = TableAt<RvCMapDataTable>(41);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvDynamicMapDataRecord* RvGameInfoTask::GetDynamicMapData(int32_t iId) const
{
    const RvDynamicMapDataTable* pkTable = TableAt<RvDynamicMapDataTable>(42);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvQuestDataRecord* RvGameInfoTask::GetQuestData(int32_t iId) const
{
    const RvQuestDataTable* pkTable = TableAt<RvQuestDataTable>(43);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvCQuestDataRecord* RvGameInfoTask::GetCQuestData(int32_t iId) const
{
    const RvCQuestDataTable* pkTable = TableAt<RvCQuestDataTable>(44);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvShopProductDataRecord* RvGameInfoTask::GetShopProductData(int32_t iId) const
{
    const RvShopProductDataTable* pkTable = TableAt<RvShopProductDataTable>(45);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvExchangeDataRecord* RvGameInfoTask::GetExchangeData(int32_t iId) const
{
    const RvExchangeDataTable* pkTable = TableAt<RvExchangeDataTable>(47);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvCValuablesDataRecord* RvGameInfoTask::GetCValuablesData(int32_t iId) const
{
    const RvCValuablesDataTable* pkTable = TableAt<RvCValuablesDataTable>(49);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvCEventMessageDataRecord* RvGameInfoTask::GetCEventMessageData(int32_t iId) const
{
    const RvCEventMessageDataTable* pkTable = TableAt<RvCEventMessageDataTable>(50);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvBazaarClerkNPCDataRecord* RvGameInfoTask::GetBazaarClerkNPCData(int32_t iId) const
{
    const RvBazaarClerkNPCDataTable* pkTable = TableAt<RvBazaarClerkNPCDataTable>(52);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvDevilBookDataRecord* RvGameInfoTask::GetDevilBookData(int32_t iId) const
{
    const RvDevilBookDataTable* pkTable = TableAt<RvDevilBookDataTable>(53);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvEnchantDataRecord* RvGameInfoTask::GetEnchantData(int32_t iId) const
{
    const RvEnchantDataTable* pkTable = TableAt<RvEnchantDataTable>(54);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvCTimeAttackDataRecord* RvGameInfoTask::GetCTimeAttackData(int32_t iId) const
{
    const RvCTimeAttackDataTable* pkTable = TableAt<RvCTimeAttackDataTable>(55);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvCKeyItemDataRecord* RvGameInfoTask::GetCKeyItemData(int32_t iId) const
{
    const RvCKeyItemDataTable* pkTable = TableAt<RvCKeyItemDataTable>(57);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvTimeLimitDataRecord* RvGameInfoTask::GetTimeLimitData(int32_t iId) const
{
    const RvTimeLimitDataTable* pkTable = TableAt<RvTimeLimitDataTable>(58);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvSynthesisDataRecord* RvGameInfoTask::GetSynthesisData(int32_t iId) const
{
    const RvSynthesisDataTable* pkTable = TableAt<RvSynthesisDataTable>(62);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvModifiedEffectDataRecord* RvGameInfoTask::GetModifiedEffectData(int32_t iId) const
{
    const RvModifiedEffectDataTable* pkTable = TableAt<RvModifiedEffectDataTable>(66);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvCModifiedEffectDataRecord* RvGameInfoTask::GetCModifiedEffectData(int32_t iId) const
{
    const RvCModifiedEffectDataTable* pkTable = TableAt<RvCModifiedEffectDataTable>(67);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

const RvDevilFusionDataRecord* RvGameInfoTask::GetDevilFusionData(int32_t iId) const
{
    const RvDevilFusionDataTable* pkTable = TableAt<RvDevilFusionDataTable>(69);
    return pkTable ? pkTable->Find(iId) : nullptr;
}

// Searches the same table as GetExpertClassData but through FindSkill, so the argument is a
// different key and the result is a SkillEntry, not a whole record.
const RvExpertClassDataTable::SkillEntry* RvGameInfoTask::GetExpertClassDataByKey2(int32_t iKey) const
{
    const RvExpertClassDataTable* pkTable = TableAt<RvExpertClassDataTable>(4);
    return pkTable ? pkTable->FindSkill(iKey) : nullptr;
}

// Uses a different index of table 54 from GetEnchantData. The two take the same integer type, so
// passing an id here compiles and simply looks up the wrong thing.
const RvEnchantDataRecord* RvGameInfoTask::GetEnchantDataByKey3(int32_t iKey) const
{
    const RvEnchantDataTable* pkTable = TableAt<RvEnchantDataTable>(54);
    return pkTable ? pkTable->FindByKey3(iKey) : nullptr;
}

// Despite the plain name, the lookup goes through FindByKey2 and not Find, so the argument is not
// the id that the other plainly named getters expect.
const RvTankDataRecord* RvGameInfoTask::GetTankData(int32_t iKey) const
{
    const RvTankDataTable* pkTable = TableAt<RvTankDataTable>(59);
    return pkTable ? pkTable->FindByKey2(iKey) : nullptr;
}

const RvDisassemblyDataRecord* RvGameInfoTask::GetDisassemblyDataByKey2(int32_t iKey) const
{
    const RvDisassemblyDataTable* pkTable = TableAt<RvDisassemblyDataTable>(60);
    return pkTable ? pkTable->FindByKey2(iKey) : nullptr;
}

// Returns a Group from table 62, whereas GetSynthesisData returns a single record from the same
// table. The group belongs to the table.
const RvSynthesisDataTable::Group* RvGameInfoTask::GetSynthesisGroup(int32_t iKey) const
{
    const RvSynthesisDataTable* pkTable = TableAt<RvSynthesisDataTable>(62);
    return pkTable ? pkTable->FindGroup(iKey) : nullptr;
}

// Like GetTankData, this one searches by the second key although its name does not say so.
const RvModificationDataRecord* RvGameInfoTask::GetModificationData(int32_t iKey) const
{
    const RvModificationDataTable* pkTable = TableAt<RvModificationDataTable>(64);
    return pkTable ? pkTable->FindByKey2(iKey) : nullptr;
}

// Hands out the whole record where the other icon-text getters return only its text, so the caller
// fetches the text itself after checking for null.
const RvCIconDataRecord* RvGameInfoTask::GetCOMPShopCategory(int32_t iKey) const
{
    const RvCIconDataTable* pkTable = TableAt<RvCIconDataTable>(48);
    return pkTable ? pkTable->FindIconText(iKey) : nullptr;
}

// Rows 17 to 19 are plain files of one format, and the three getters differ only in the row they
// name.
const char* RvGameInfoTask::GetEquipHairName(int32_t iId) const
{
    return IconText(17, iId);
}

const char* RvGameInfoTask::GetEquipEyeName(int32_t iId) const
{
    return IconText(18, iId);
}

const char* RvGameInfoTask::GetEquipFaceName(int32_t iId) const
{
    return IconText(19, iId);
}

// Row 20 is the encrypted one among the icon-text rows from 17 to 22. That affects only how it was
// loaded, not how it is searched.
const char* RvGameInfoTask::GetTitleText(int32_t iId) const
{
    return IconText(20, iId);
}

const char* RvGameInfoTask::GetBlockName(int32_t iId) const
{
    return IconText(21, iId);
}

// Row 26 also supplies the format for the other encrypted message rows. If its format file cannot
// be read, this getter and those for rows 27 to 31 and 34 to 40 all return null.
const char* RvGameInfoTask::GetMessageText(int32_t iId) const
{
    return MessageText(26, iId);
}

const char* RvGameInfoTask::GetSystemMessageText(int32_t iId) const
{
    return MessageText(27, iId);
}

const char* RvGameInfoTask::GetShopMessageText(int32_t iId) const
{
    return MessageText(28, iId);
}

const char* RvGameInfoTask::GetBazaarMessageText(int32_t iId) const
{
    return MessageText(29, iId);
}

const char* RvGameInfoTask::GetExpertMessageText(int32_t iId) const
{
    return MessageText(30, iId);
}

const char* RvGameInfoTask::GetDevilPresentMessageText(int32_t iId) const
{
    return MessageText(31, iId);
}

// Rows 32 and 33 are plain files that read their own schema, so these two help texts do not depend
// on the format decrypted for row 26.
const char* RvGameInfoTask::GetIFCommandHelpText(int32_t iId) const
{
    return MessageText(32, iId);
}

const char* RvGameInfoTask::GetBasicCommandHelpText(int32_t iId) const
{
    return MessageText(33, iId);
}

// From here to row 40 the rows are encrypted again and borrow the format of row 26. Ids are looked
// up separately in each row, so the same id can give a different text, or null, from one getter to
// the next.
const char* RvGameInfoTask::GetPartyPurposeText(int32_t iId) const
{
    return MessageText(34, iId);
}

const char* RvGameInfoTask::GetPartyPlaystyleText(int32_t iId) const
{
    return MessageText(35, iId);
}

const char* RvGameInfoTask::GetKlanPlaystyleText(int32_t iId) const
{
    return MessageText(36, iId);
}

const char* RvGameInfoTask::GetKlanSeriesText(int32_t iId) const
{
    return MessageText(37, iId);
}

const char* RvGameInfoTask::GetKlanCategoryText(int32_t iId) const
{
    return MessageText(38, iId);
}

const char* RvGameInfoTask::GetKlanCharacterText(int32_t iId) const
{
    return MessageText(39, iId);
}

const char* RvGameInfoTask::GetDevilBookMessageText(int32_t iId) const
{
    return MessageText(40, iId);
}

// The getters from here on return the table itself for callers that need more than one lookup. The
// pointer is not const, but the task still owns the table. A non-null result may be a table that
// failed to load, so check its record count before relying on its contents.
RvSkillDataTable* RvGameInfoTask::GetSkillTable() const
{
    return TableAt<RvSkillDataTable>(2);
}

RvDevilDataTable* RvGameInfoTask::GetDevilTable() const
{
    return TableAt<RvDevilDataTable>(7);
}

RvDevilLVUpRateDataTable* RvGameInfoTask::GetDevilLVUpRateTable() const
{
    return TableAt<RvDevilLVUpRateDataTable>(8);
}

// Only the second of the three tables of this type is handed out whole; the other two are reached
// by id through GetCModelData1 and GetCModelData3.
RvCModelDataTable* RvGameInfoTask::GetCModelData2Table() const
{
    return TableAt<RvCModelDataTable>(10);
}

RvItemDataTable* RvGameInfoTask::GetItemTable() const
{
    return TableAt<RvItemDataTable>(14);
}

RvCItemDataTable* RvGameInfoTask::GetCItemTable() const
{
    return TableAt<RvCItemDataTable>(15);
}

RvCMapDataTable* RvGameInfoTask::GetCMapTable() const
{
    return TableAt<RvCMapDataTable>(41);
}

// No getter above searches row 46 by id, so this pointer is the way to its records. The same holds
// for rows 51, 56, 61, 63, 65 and 68 below.
RvCFortuneDataTable* RvGameInfoTask::GetCFortuneTable() const
{
    return TableAt<RvCFortuneDataTable>(46);
}

RvWarpPointDataTable* RvGameInfoTask::GetWarpPointTable() const
{
    return TableAt<RvWarpPointDataTable>(51);
}

RvBazaarClerkNPCDataTable* RvGameInfoTask::GetBazaarClerkNPCTable() const
{
    return TableAt<RvBazaarClerkNPCDataTable>(52);
}

RvDevilBookDataTable* RvGameInfoTask::GetDevilBookTable() const
{
    return TableAt<RvDevilBookDataTable>(53);
}

RvTriUnionSpecialDataTable* RvGameInfoTask::GetTriUnionSpecialTable() const
{
    return TableAt<RvTriUnionSpecialDataTable>(56);
}

// The same table that GetDisassemblyDataByKey2 searches, here for use with its other operations.
RvDisassemblyDataTable* RvGameInfoTask::GetDisassemblyTable() const
{
    return TableAt<RvDisassemblyDataTable>(60);
}

RvDisassemblyTriggerDataTable* RvGameInfoTask::GetDisassemblyTriggerTable() const
{
    return TableAt<RvDisassemblyTriggerDataTable>(61);
}

RvSynthesisDataTable* RvGameInfoTask::GetSynthesisTable() const
{
    return TableAt<RvSynthesisDataTable>(62);
}

RvCSynthesisCatalystDataTable* RvGameInfoTask::GetCSynthesisCatalystTable() const
{
    return TableAt<RvCSynthesisCatalystDataTable>(63);
}

RvModificationDataTable* RvGameInfoTask::GetModificationTable() const
{
    return TableAt<RvModificationDataTable>(64);
}

RvModificationTriggerDataTable* RvGameInfoTask::GetModificationTriggerTable() const
{
    return TableAt<RvModificationTriggerDataTable>(65);
}

RvModifiedEffectDataTable* RvGameInfoTask::GetModifiedEffectTable() const
{
    return TableAt<RvModifiedEffectDataTable>(66);
}

RvModificationCatalystDataTable* RvGameInfoTask::GetModificationCatalystTable() const
{
    return TableAt<RvModificationCatalystDataTable>(68);
}

// Row 69 is the last of the list. A row added after it needs TABLE_COUNT raised as well, since
// that constant sizes the list, the slots and both loading loops.
RvDevilFusionDataTable* RvGameInfoTask::GetDevilFusionTable() const
{
    return TableAt<RvDevilFusionDataTable>(69);
}
