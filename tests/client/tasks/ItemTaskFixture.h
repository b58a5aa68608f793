#pragma once
// The item tasks on the window test host as the game runs them: the item tables written encrypted into the
// test's data folder and loaded by the data-table task, the own player made by the unit manager (its bag is the
// status block's item map), the real player information task, and the game process manager that opens the item
// tasks from their 846 requests.

#include "tests/client/tasks/DialogTaskFixture.h"

#include "client/app/RvTaskMessages.h"
#include "client/data/FileCipherContext.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvTableFileWriter.h"
#include "client/game/RvBaseUnit.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvUseSkillMessage.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvItemRecord.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"
#include "client/game/records/RvUnitMessages.h"
#include "client/graphics/KvHeadInfoManager.h"
#include "tests/client/data/TableCatalogueSupport.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace window_test {

// An ItemData record's fields as the item windows read them.
struct ItemSpec
{
    int32_t iId;
    uint8_t ucKind;
    uint8_t ucSubKind;
    uint8_t ucClass;
    uint8_t ucStatus;
    uint8_t ucRequirement;
    uint16_t usStack;
    uint16_t usDurability;
    uint32_t uiFlags;
    int32_t iSkill;
    std::vector<std::string> kEffects; // 4 bytes each: kind, percent flag, int16 value
    const char* pcName;
    const char* pcDescription;
    uint16_t usIcon;
};

inline std::string ItemEffect(uint8_t ucKind, uint8_t ucPercent, int16_t sValue)
{
    std::string kItem(4, '\0');
    kItem[0] = static_cast<char>(ucKind);
    kItem[1] = static_cast<char>(ucPercent);
    std::memcpy(&kItem[2], &sValue, 2);
    return kItem;
}

// A little-endian field as ItemTaskTest::SentPackets writes it: two hex digits a byte.
inline std::string LeHex(uint64_t ullValue, int iBytes)
{
    std::string kHex;
    char acByte[3];
    for (int i = 0; i < iBytes; ++i) {
        std::snprintf(acByte, sizeof acByte, "%02x", static_cast<unsigned>((ullValue >> (8 * i)) & 0xFF));
        kHex += acByte;
    }
    return kHex;
}

// Keeps the item requests every task is sent, with their fields (the host's own records keep only the base).
class ItemRequestProbe : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = 4712;
    explicit ItemRequestProbe(int32_t iType = TYPE_ID) { SetTypeId(iType); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (const RvUseItemMessage* pkUse = dynamic_cast<const RvUseItemMessage*>(pkMessage))
            m_kUses.push_back({pkUse->GetSkillId(), pkUse->GetArgument(0), pkUse->GetArgument(1), pkUse->GetArgument(2),
                               pkUse->GetUserId(), pkUse->GetTargetId()});
        else if (const RvTaskMessage92* pkEquip = dynamic_cast<const RvTaskMessage92*>(pkMessage))
            m_kEquips.push_back({pkEquip->GetSkillId(), pkEquip->GetLow(), pkEquip->GetHigh()});
        else if (const RvUseSkillMessage* pkSkill = dynamic_cast<const RvUseSkillMessage*>(pkMessage))
            m_kSkills.push_back(
                {pkSkill->GetSkillId(), pkSkill->GetFlag1(), pkSkill->GetTargetId(), pkSkill->GetFlag2()});
        else if (const RvTaskMessage85* pkCancel = dynamic_cast<const RvTaskMessage85*>(pkMessage))
            m_kCancels.push_back(pkCancel->Get<0>());
        return true;
    }
    void Clear()
    {
        m_kUses.clear();
        m_kEquips.clear();
        m_kSkills.clear();
        m_kCancels.clear();
    }
    std::vector<std::vector<int32_t>> m_kUses;
    std::vector<std::vector<int32_t>> m_kEquips;
    std::vector<std::vector<int32_t>> m_kSkills;
    std::vector<int32_t> m_kCancels;
};

class ItemTaskTest : public DialogTaskTest
{
protected:
    static constexpr int32_t OWN = 1001;

    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = DialogTaskTest::UnprobedTypes();
        for (int32_t iType : {RV_TASK_TYPE_INTERFACE_ITEM_USE, RV_TASK_TYPE_INTERFACE_INVENTORY,
                              RV_TASK_TYPE_INTERFACE_TRADE, RV_TASK_TYPE_INTERFACE_ITEM_DETAIL, RvUnitInfo::TYPE_ID,
                              RvPlayerInfo::TYPE_ID, RvGameInfoTask::TYPE_ID, RvFieldInfoTask::TYPE_ID})
            kTypes.insert(iType);
        return kTypes;
    }
    void TearDown() override
    {
        m_spOwn = nullptr;
        DialogTaskTest::TearDown();
        KvHeadInfoManager::DestroyInstance();
    }

    void AddItem(const ItemSpec& kSpec) { m_kItems.push_back(kSpec); }
    // Further ItemData fields of an added item, as (offset, value) pairs written over its record.
    template <class T> void SetItemField(int32_t iId, size_t stOffset, T tValue)
    {
        std::string kBytes(sizeof(T), '\0');
        std::memcpy(&kBytes[0], &tValue, sizeof(T));
        m_kItemFields[iId].push_back({stOffset, kBytes});
    }
    void AddRecord(const std::string& kTable, size_t stSize, const catalogue_test::RawRecord& kRecord)
    {
        m_kSizes[kTable] = stSize;
        m_kRecords[kTable].push_back(kRecord);
    }

    // The tables, the game (with the texts), the data-table task loaded, the own player in the field.
    void StartItems(const Texts& kGfcTexts = {})
    {
        WriteTables();
        StartGame(kGfcTexts);
        Tasks()->RegisterTask(new RvGameInfoTask, RvGameInfoTask::TASK_NAME, 2, 0.0f, true, true);
        for (int i = 0; i < 10 && !GameInfo(); ++i)
            Frame();
        ASSERT_NE(GameInfo(), nullptr);
        for (int i = 0; i < 10 && !GameInfo()->GetItemData(m_kItems.empty() ? 0 : m_kItems.front().iId); ++i)
            Frame();
        Tasks()->RegisterTask(new RvFieldInfoTask, RvFieldInfoTask::REGISTERED_NAME, RvFieldInfoTask::RUN_ORDER, 0.0f,
                              true, false);
        m_pkUnits = new RvUnitInfo;
        Tasks()->RegisterTask(m_pkUnits, RvUnitInfo::TASK_NAME, RvUnitInfo::RUN_ORDER, 0.0f, true, false);
        m_pkPlayer = new RvPlayerInfo;
        Tasks()->RegisterTask(m_pkPlayer, RvPlayerInfo::TASK_NAME, RvPlayerInfo::RUN_ORDER, 0.0f, true, true);
        Frame();
        m_spOwn = new RvUnitData(RV_MASK_OWN_PLAYER);
        std::snprintf(m_spOwn->m_status->m_name, RvUnitStatus::NAME_SIZE, "Aoi");
        const float afAt[3] = {0.0f, 0.0f, 0.0f};
        ASSERT_TRUE(m_pkUnits->AddUnit(RV_UNIT_OWN_PLAYER, OWN, "Aoi", 0, afAt, 0.0f, m_spOwn));
        RvUnitPopMessage* pkPop = new RvUnitPopMessage(222, 0x1);
        pkPop->SetUnitId(OWN);
        Tasks()->SendMessageToType(pkPop, RvPlayerInfo::TYPE_ID);
        Frame();
        ASSERT_EQ(m_pkPlayer->GetPlayerUnitId(), OWN);
        m_pkProbe = AddTask(new ItemRequestProbe);
        TakeMessages();
        TakeRequests();
    }

    const RvGameInfoTask* GameInfo() const
    {
        return dynamic_cast<const RvGameInfoTask*>(Tasks()->FindTask(RvGameInfoTask::TYPE_ID));
    }
    RvUnitStatus& Status() { return *m_spOwn->m_status; }
    RvPlayerData& Player() { return *m_pkPlayer->GetPlayerData(); }

    // A bag record as the item list leaves it: the tables' records looked up by id (none for an id they lack).
    RvItemRecord Held(int32_t iSlot, int32_t iItemId, int64_t llSerial, uint16_t usCount, uint8_t ucDurability = 0,
                      uint8_t ucLimit = 0)
    {
        RvItemRecord kItem;
        kItem.m_slot = iSlot;
        kItem.m_itemId = static_cast<uint32_t>(iItemId);
        kItem.m_objectId = llSerial;
        kItem.m_count = usCount;
        kItem.m_usable = 1;
        kItem.m_kindUsable = 1;
        kItem.m_durability = ucDurability;
        kItem.m_valueA = static_cast<int8_t>(ucLimit);
        kItem.m_itemData = GameInfo()->GetItemData(iItemId);
        kItem.m_clientItemData = GameInfo()->GetCItemData(iItemId);
        return kItem;
    }
    void Put(const RvItemRecord& kItem) { Status().m_items[kItem.m_slot] = kItem; }
    // The packets sent since the last call, as "code:hex" (the test's own notes to every task reach the network
    // task too and send none).
    std::vector<std::string> SentPackets()
    {
        std::vector<std::string> kOut;
        for (const RequestRecord& kRequest : TakeRequests())
            if (kRequest.usPacketId != 0)
                kOut.push_back(std::to_string(kRequest.uiCode) + ":" + kRequest.Hex());
        return kOut;
    }
    // A data file of the test's data folder, encrypted with the data-file key as the client reads it.
    void WriteEncrypted(const std::string& kName, const std::string& kBytes)
    {
        Data().Write(kName, kBytes);
        unsigned char aucKey[FileCipherSettings::KEY_SIZE];
        FileCipherSettings::CopyKey(aucKey);
        char acBackup[FileCipherContext::BACKUP_PATH_SIZE];
        EXPECT_EQ(EncryptFileInPlace((Data() / kName).c_str(), aucKey, acBackup), FILE_CIPHER_OK);
        std::remove(acBackup);
    }

    // ---- the material tank: a TankData row (id, material, capacity), a material stocked in the own tank, and
    // the chat lines posted since the last call (system messages and client texts alike).
    static catalogue_test::RawRecord TankDataRow(int32_t iId, int32_t iItemId, int32_t iCapacity)
    {
        catalogue_test::RawRecord kRow(12);
        kRow.Put<int32_t>(0, iId).Put<int32_t>(4, iItemId).Put<int32_t>(8, iCapacity);
        return kRow;
    }
    void Stock(int32_t iItemId, int32_t iCount)
    {
        RvTankEntry kEntry;
        kEntry.m_itemId = static_cast<uint32_t>(iItemId);
        kEntry.m_count = iCount;
        kEntry.m_itemData = GameInfo()->GetItemData(iItemId);
        kEntry.m_clientItemData = GameInfo()->GetCItemData(iItemId);
        Player().m_tank[iItemId] = kEntry;
    }
    std::vector<std::string> ChatLines()
    {
        std::vector<std::string> kOut;
        for (const TaskMessageRecord& kRecord : TakeMessages())
            if (const RvTaskMessage40* pkChat = kRecord.As<RvTaskMessage40>())
                kOut.push_back(pkChat->GetText());
        return kOut;
    }

    // The model table (CModelData2 with an empty CModelData1): per record its model id, and the int32 at an
    // offset of the 156-byte head (the icon, the stage values) the test needs.
    void WriteModels(const std::vector<std::vector<std::pair<size_t, int32_t>>>& kRecords)
    {
        RvTableFileWriter kModels(1);
        for (const auto& kFields : kRecords) {
            kModels.BeginRecord();
            catalogue_test::RawRecord kHead(156);
            for (const auto& kField : kFields)
                kHead.Put<int32_t>(kField.first, kField.second);
            kModels.AddBytes(kHead.Bytes().data(), 156);
            kModels.AddCount(0);
        }
        WriteEncrypted("BinaryData/Shield/CModelData2.bin", kModels.Bytes());
        WriteEncrypted("BinaryData/Shield/CModelData1.bin", RvTableFileWriter(1).Bytes());
        WriteEncrypted("BinaryData/Shield/CModelDataFormat.txt",
                       "ary\tu8\t156\thead\nmap_begin\tRvCModelMotionMap\nmma\tu8\t32\tm\nmap_end\n");
    }

    ItemRequestProbe* m_pkProbe = nullptr;
    RvUnitInfo* m_pkUnits = nullptr;
    RvPlayerInfo* m_pkPlayer = nullptr;
    RvUnitDataPtr m_spOwn;

private:
    void WriteTables()
    {
        RvTableFileWriter kItemWriter(2);
        std::vector<catalogue_test::RawRecord> kClient;
        for (const ItemSpec& k : m_kItems) {
            catalogue_test::RawRecord kRaw(76);
            kRaw.Put<int32_t>(0, k.iId).Put<uint8_t>(RvItemField::CATEGORY, k.ucKind);
            kRaw.Put<uint8_t>(RvItemField::SUB_KIND, k.ucSubKind).Put<uint8_t>(RvItemField::TYPE, k.ucClass);
            kRaw.Put<uint8_t>(RvItemField::FLAG, k.ucStatus).Put<uint8_t>(RvItemField::GRADE, k.ucRequirement);
            kRaw.Put<uint16_t>(RvItemField::MAX_STACK, k.usStack);
            kRaw.Put<uint16_t>(RvItemField::MAX_DURABILITY, k.usDurability);
            kRaw.Put<int32_t>(RvItemField::LINKED_SKILL, k.iSkill).Put<uint32_t>(RvItemField::FLAG_WORD, k.uiFlags);
            std::string kBytes = kRaw.Bytes();
            for (const auto& kField : m_kItemFields[k.iId])
                kBytes.replace(kField.first, kField.second.size(), kField.second);
            kItemWriter.BeginRecord();
            kItemWriter.AddBytes(kBytes.data(), 12);
            kItemWriter.AddCount(static_cast<int16_t>(k.kEffects.size()));
            for (const std::string& kEffect : k.kEffects)
                kItemWriter.AddBytes(kEffect.data(), kEffect.size());
            kItemWriter.AddBytes(kBytes.data() + 24, 36);
            kItemWriter.AddCount(0);
            kItemWriter.AddBytes(kBytes.data() + 72, 4);
            if (!k.pcName)
                continue;
            kClient.emplace_back(1908);
            kClient.back()
                .Put<int32_t>(0, k.iId)
                .PutText(RvTextField::CITEM_NAME, k.pcName)
                .PutText(RvTextField::CITEM_DESCRIPTION, k.pcDescription ? k.pcDescription : "")
                .Put<uint16_t>(RvTextField::CITEM_ICON, k.usIcon);
        }
        const std::string kShield = "BinaryData/Shield/";
        std::vector<std::pair<std::string, std::string>> kFiles = {
            {kShield + "ItemData.bin", kItemWriter.Bytes()},
            {kShield + "ItemDataFormat.txt", "ary\tu8\t12\thead\nlist_begin\tRvCorrectTbl\nmma\tu8\t4\tb\nlist_end\n"
                                             "ary\tu8\t36\tbody\nlist_begin\tRvSkillTbl\nmmb\ts32\tv\nlist_end\n"
                                             "ary\tu8\t4\ttail\n"},
            {kShield + "CItemData.bin", catalogue_test::PlainFile(kClient)},
            {kShield + "CItemDataFormat.txt", catalogue_test::PlainSchema(1908)}};
        for (const auto& kTable : m_kRecords) {
            kFiles.emplace_back(kShield + kTable.first + ".bin", catalogue_test::PlainFile(kTable.second));
            kFiles.emplace_back(kShield + kTable.first + "Format.txt",
                                catalogue_test::PlainSchema(m_kSizes[kTable.first]));
        }
        for (const auto& kFile : kFiles)
            WriteEncrypted(kFile.first, kFile.second);
    }

    std::vector<ItemSpec> m_kItems;
    std::map<int32_t, std::vector<std::pair<size_t, std::string>>> m_kItemFields;
    std::map<std::string, std::vector<catalogue_test::RawRecord>> m_kRecords;
    std::map<std::string, size_t> m_kSizes;
};

} // namespace window_test
