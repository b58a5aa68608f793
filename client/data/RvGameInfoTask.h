#pragma once
// The task that owns the game's static data: it loads every table once, on its first run, from
// the encrypted files of "BinaryData/Shield/" and the plain files of "BinaryData/Client/", and
// hands records and texts out through its accessors. Other tasks find it by its type id.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/FileCipherContext.h"
#include "client/data/RvCIconDataTable.h"
#include "client/data/RvCharacterTables.h"
#include "client/data/RvCraftingTables.h"
#include "client/data/RvItemTables.h"
#include "client/data/RvStringDataTable.h"
#include "client/data/RvWorldTables.h"

#include <cstdint>
#include <vector>

class RvDataTable;

class RvGameInfoTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_GAME_INFO;
    static constexpr const char* TASK_NAME = "GameInfo";
    static constexpr int TABLE_COUNT = 69;
    static constexpr uint32_t DATA_WORK_SIZE = 0x6400000;
    static constexpr uint32_t FORMAT_WORK_SIZE = 0x100000;
    // Load stages other tasks test before they use the tables.
    static constexpr uint8_t STAGE_AVATAR_TABLES = 2;
    static constexpr uint8_t STAGE_ALL_TABLES = 3;

    RvGameInfoTask();
    ~RvGameInfoTask() override;

    bool Initialize() override { return LoadAllTables(); }
    bool Update() override { return true; }
    bool RecvMsg(RvTaskMessage*) override { return true; }

    // Creates and builds every table; false only when a work buffer cannot be had. The data-file
    // cipher settings are first taken from the program's options.
    bool LoadAllTables();
    // Decrypts "BinaryData/Shield/" + name into the work buffer and returns a copy the task
    // keeps; null on any failure (the size is then left as it was). A file larger than the work
    // buffer is refused before anything is decrypted.
    unsigned char* ReadEncryptedFile(unsigned char* pucWork, uint32_t uiWorkSize, const FileCipherSchedule* pkDecrypt,
                                     const char* pcName, uint32_t* puiSize);
    uint8_t GetLoadStage() const { return m_ucLoadStage; }

    // What a row (1 to 69) reads, for the tools that write a data folder. An encrypted row's files lie below
    // "BinaryData/Shield/"; a plain row's paths are relative to the data folder. A null format shares the
    // decrypted format of row iSharedFormatRow. bLoaded is false for the row the load leaves unbuilt.
    struct TableFiles
    {
        const char* pcData;
        const char* pcFormat;
        int iSharedFormatRow;
        bool bEncrypted;
        bool bLoaded;
    };
    static bool DescribeTableRow(int iRow, TableFiles& kFiles);
    // A new, empty table of the row's type (its record layout is what the row's schema must lay out), or null.
    static RvDataTable* MakeTableOfRow(int iRow);
    // The table of a row (1 to 69), or null.
    RvDataTable* GetTableAt(int iRow) const;
    // How many decrypted copies the task keeps.
    size_t GetBufferCount() const { return m_kBuffers.size(); }

    // Records by id (null when the table or the id is missing).
    const RvZoneDataRecord* GetZoneData(int32_t iId) const;
    const RvSkillDataRecord* GetSkillData(int32_t iId) const;
    const RvCSkillDataRecord* GetCSkillData(int32_t iId) const;
    const RvExpertClassDataRecord* GetExpertClassData(int32_t iId) const;
    const RvExpertClassDataTable::SkillEntry* GetExpertClassDataByKey2(int32_t iSkillId) const;
    const RvExpertTitleDataRecord* GetExpertTitleData(int32_t iId) const;
    const RvPCDataRecord* GetPCData(int32_t iId) const;
    const RvDevilDataRecord* GetDevilData(int32_t iId) const;
    const RvDevilLVUpRateDataRecord* GetDevilLVUpRateData(int32_t iId) const;
    const RvCModelDataRecord* GetCModelData1(int32_t iId) const;
    const RvCModelDataRecord* GetCModelData2(int32_t iId) const;
    const RvCModelDataRecord* GetCModelData3(int32_t iId) const;
    const RvStatusDataRecord* GetStatusData(int32_t iId) const;
    const RvCStatusDataRecord* GetCStatusData(int32_t iId) const;
    const RvItemDataRecord* GetItemData(int32_t iId) const;
    const RvCItemDataRecord* GetCItemData(int32_t iId) const;
    const RvCEquipModelDataRecord* GetCEquipModelData(int32_t iId) const;
    const RvHNPCDataRecord* GetHNPCData(int32_t iId) const;
    const RvONPCDataRecord* GetONPCData(int32_t iId) const;
    const RvCMapDataRecord* GetCMapData(int32_t iId) const;
    const RvDynamicMapDataRecord* GetDynamicMapData(int32_t iId) const;
    const RvQuestDataRecord* GetQuestData(int32_t iId) const;
    const RvCQuestDataRecord* GetCQuestData(int32_t iId) const;
    const RvShopProductDataRecord* GetShopProductData(int32_t iId) const;
    const RvExchangeDataRecord* GetExchangeData(int32_t iId) const;
    const RvCIconDataRecord* GetCOMPShopCategory(int32_t iId) const;
    const RvCValuablesDataRecord* GetCValuablesData(int32_t iId) const;
    const RvCEventMessageDataRecord* GetCEventMessageData(int32_t iId) const;
    const RvBazaarClerkNPCDataRecord* GetBazaarClerkNPCData(int32_t iId) const;
    const RvDevilBookDataRecord* GetDevilBookData(int32_t iId) const;
    const RvEnchantDataRecord* GetEnchantData(int32_t iId) const;
    const RvEnchantDataRecord* GetEnchantDataByKey3(int32_t iKey) const;
    const RvCTimeAttackDataRecord* GetCTimeAttackData(int32_t iId) const;
    const RvCKeyItemDataRecord* GetCKeyItemData(int32_t iId) const;
    const RvTimeLimitDataRecord* GetTimeLimitData(int32_t iId) const;
    const RvTankDataRecord* GetTankData(int32_t iKey) const;
    const RvDisassemblyDataRecord* GetDisassemblyDataByKey2(int32_t iKey) const;
    // The row of the item by its own id only (the resolution's name).
    const RvDisassemblyDataRecord* GetDisassemblyData(int32_t iItemId) const
    {
        return GetDisassemblyDataByKey2(iItemId);
    }
    const RvSynthesisDataRecord* GetSynthesisData(int32_t iId) const;
    const RvSynthesisDataTable::Group* GetSynthesisGroup(int32_t iKey) const;
    // The recipes of a recipe skill: the crafting task's name for the group.
    const RvSynthesisDataTable::Group* GetSynthesisListBySkill(int32_t iSkillId) const
    {
        return GetSynthesisGroup(iSkillId);
    }
    const RvModificationDataRecord* GetModificationData(int32_t iKey) const;
    const RvModifiedEffectDataRecord* GetModifiedEffectData(int32_t iId) const;
    const RvCModifiedEffectDataRecord* GetCModifiedEffectData(int32_t iId) const;
    const RvDevilFusionDataRecord* GetDevilFusionData(int32_t iId) const;

    // Icon texts (null when missing).
    const char* GetEquipHairName(int32_t iId) const;
    const char* GetEquipEyeName(int32_t iId) const;
    const char* GetEquipFaceName(int32_t iId) const;
    const char* GetTitleText(int32_t iId) const;
    const char* GetBlockName(int32_t iId) const;
    const char* GetBlockNameText(int32_t iId) const { return GetBlockName(iId); } // the field's name for it
    // The sort position written as a number: -1 when missing, 0 for a text that is no number.
    int32_t GetSkillSortIndex(int32_t iId) const;

    // Message texts (null when missing).
    const char* GetMessageText(int32_t iId) const;
    const char* GetSystemMessageText(int32_t iId) const;
    const char* GetShopMessageText(int32_t iId) const;
    const char* GetBazaarMessageText(int32_t iId) const;
    const char* GetExpertMessageText(int32_t iId) const;
    // The expert class's description: the name the expert tasks use.
    const char* GetExpertText(int32_t iId) const { return GetExpertMessageText(iId); }
    const char* GetDevilPresentMessageText(int32_t iId) const;
    const char* GetIFCommandHelpText(int32_t iId) const;
    const char* GetBasicCommandHelpText(int32_t iId) const;
    const char* GetPartyPurposeText(int32_t iId) const;
    const char* GetPartyPlaystyleText(int32_t iId) const;
    // The party board's name of the play-style text.
    const char* GetPartyPlayStyleText(int32_t iId) const { return GetPartyPlaystyleText(iId); }
    const char* GetKlanPlaystyleText(int32_t iId) const;
    const char* GetKlanSeriesText(int32_t iId) const;
    const char* GetKlanCategoryText(int32_t iId) const;
    const char* GetKlanCharacterText(int32_t iId) const;
    // The names the clan screens use.
    const char* GetClanPlayStyleText(int32_t iId) const { return GetKlanPlaystyleText(iId); }
    const char* GetClanSeriesText(int32_t iId) const { return GetKlanSeriesText(iId); }
    const char* GetClanCategoryText(int32_t iId) const { return GetKlanCategoryText(iId); }
    const char* GetClanCharacterText(int32_t iId) const { return GetKlanCharacterText(iId); }
    const char* GetDevilBookMessageText(int32_t iId) const;

    // The enchant kind code of a value: 0 without the enchant table, -1 for a value without one.
    int32_t GetEnchantKindCode(uint8_t ucValue) const;

    // The tables themselves (null when not created).
    RvSkillDataTable* GetSkillTable() const;
    RvDevilDataTable* GetDevilTable() const;
    RvDevilLVUpRateDataTable* GetDevilLVUpRateTable() const;
    RvCModelDataTable* GetCModelData2Table() const;
    RvItemDataTable* GetItemTable() const;
    RvCItemDataTable* GetCItemTable() const;
    RvCMapDataTable* GetCMapTable() const;
    RvCFortuneDataTable* GetCFortuneTable() const;
    RvWarpPointDataTable* GetWarpPointTable() const;
    RvBazaarClerkNPCDataTable* GetBazaarClerkNPCTable() const;
    RvDevilBookDataTable* GetDevilBookTable() const;
    RvTriUnionSpecialDataTable* GetTriUnionSpecialTable() const;
    RvDisassemblyDataTable* GetDisassemblyTable() const;
    RvDisassemblyTriggerDataTable* GetDisassemblyTriggerTable() const;
    RvSynthesisDataTable* GetSynthesisTable() const;
    RvCSynthesisCatalystDataTable* GetCSynthesisCatalystTable() const;
    RvModificationDataTable* GetModificationTable() const;
    RvModificationTriggerDataTable* GetModificationTriggerTable() const;
    RvModifiedEffectDataTable* GetModifiedEffectTable() const;
    RvModificationCatalystDataTable* GetModificationCatalystTable() const;
    RvDevilFusionDataTable* GetDevilFusionTable() const;

private:
    template <class Table> Table* TableAt(int iRow) const { return static_cast<Table*>(GetTableAt(iRow)); }
    const char* IconText(int iRow, int32_t iId) const;
    const char* MessageText(int iRow, int32_t iId) const;

    uint8_t m_ucLoadStage;
    std::vector<unsigned char*> m_kBuffers;
    RvDataTable* m_apkTables[TABLE_COUNT];
};
