#pragma once
// The devil bank on the window test host as the game runs it: the item tasks' game (data tables, the own player,
// the game process manager) with a devil record and its model record, the player's partner devils and banked
// devils as the player data keeps them, and the bank texts. The bank opens from its 846 request as the event
// player asks for it.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "client/app/RvProcRequestMessage.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvShortcutRecordFields.h"
#include "client/tasks/RvInterfaceDevilBankListTask.h"
#include "client/tasks/RvInterfaceDevilBankTask.h"
#include "client/tasks/RvInterfaceDevilBankTicket.h"

#include <cstdio>
#include <string>

namespace window_test {

class DevilBankTest : public ItemTaskTest
{
protected:
    static constexpr int32_t PIXIE = 300;
    static constexpr int32_t PIXIE_MODEL = 41;
    static constexpr int32_t PIXIE_PORTRAIT = 40; // the model record's icon image id

    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        for (int32_t iType : {RvInterfaceDevilBankTask::TYPE_ID, RvInterfaceDevilBankListTask::TYPE_ID,
                              RvInterfaceDevilBankTicket::TYPE_ID})
            kTypes.insert(iType);
        return kTypes;
    }
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        catalogue_test::RawRecord kDevil(sizeof(RvDevilDataRecord));
        kDevil.Put<int32_t>(0, PIXIE).PutText(RvTextField::DEVIL_NAME, "Pixie");
        kDevil.Put<int32_t>(RvDevilField::MODEL_ID, PIXIE_MODEL).Put<uint8_t>(RvDevilField::BYTE_A, 3);
        AddRecord("DevilData", sizeof(RvDevilDataRecord), kDevil);
        RvTableFileWriter kModels(1);
        kModels.BeginRecord();
        kModels.AddBytes(catalogue_test::RawRecord(156)
                             .Put<int32_t>(0, PIXIE_MODEL)
                             .Put<int32_t>(RvShortcutDevilField::ICON, PIXIE_PORTRAIT)
                             .Bytes().data(), 156);
        kModels.AddCount(0);
        WriteEncrypted("BinaryData/Shield/CModelData2.bin", kModels.Bytes());
        WriteEncrypted("BinaryData/Shield/CModelDataFormat.txt",
                       "ary\tu8\t156\thead\nmap_begin\tRvCModelMotionMap\nmma\tu8\t32\tm\nmap_end\n");
        ClientTexts({{25080, "%sを逃がしますか？"}, {25081, "悪魔倉庫"}});
    }
    void StartBank()
    {
        StartItems({{41000, "引き出す"},
                    {41001, "チケット"},
                    {41002, "詳細"},
                    {41003, "閉じる"},
                    {41004, "期間延長"},
                    {41100, "悪魔倉庫"},
                    {41101, "期限切れ"},
                    {41102, "期限なし"},
                    {41103, "残り %d 日"},
                    {21101, "悪魔倉庫の期間を延長します"},
                    {21105, "悪魔倉庫チケット（7日）"},
                    {21106, "悪魔倉庫チケット（30日）"},
                    {21107, "悪魔倉庫チケット（90日）"},
                    {21108, "やめる"},
                    {21109, "%s"},
                    {21110, "所持数 %d 枚"}});
        // The game process manager gets no host probe: this one records what reaches it.
        AddTask(new MessageProbe(RV_TASK_TYPE_GAME_PROC_MANAGER, &m_kTaskLog, false), PROBE_ORDER + 1);
        Player().m_devilBankLoaded = 1;
        Player().m_devilBankTime.m_seconds = -1;
        Player().m_devilBankTime.m_endTime = -1.0f;
    }
    float Now() const { return m_pkProbe->GetTaskTime(); }
    static std::string Utf8(const std::u16string& kText) { return GString(kText.c_str()).ToUtf8(); }

    // A devil as the devil lists leave it: status, devil and list blocks.
    RvUnitDataPtr Devil(int32_t iSlot, int64_t llId, const char* pcName, int iLevel, bool bFormChanged = false)
    {
        RvUnitDataPtr spDevil = new RvUnitData(RV_MASK_DEVIL_LIST);
        std::snprintf(spDevil->m_status->m_name, RvUnitStatus::NAME_SIZE, "%s", pcName);
        spDevil->m_status->m_level = static_cast<int8_t>(iLevel);
        spDevil->m_status->m_hp = 40;
        spDevil->m_status->m_maxHp = 50;
        spDevil->m_status->m_mp = 10;
        spDevil->m_status->m_maxMp = 20;
        if (bFormChanged)
            spDevil->m_status->m_statusEffects[RvUnitStatus::FORM_CHANGE_EFFECT] = RvStatusEffectEntry();
        spDevil->m_devilInfo->m_devilId = PIXIE;
        spDevil->m_devilInfo->m_modelId = PIXIE_MODEL;
        spDevil->m_partnerInfo->m_slot = static_cast<int8_t>(iSlot);
        spDevil->m_partnerInfo->m_objectId = llId;
        spDevil->m_partnerInfo->m_summonCost = 7;
        return spDevil;
    }
    void Bank(int32_t iSlot, int64_t llId, const char* pcName = "Pixie", int iLevel = 5)
    {
        Player().m_devilBank[iSlot] = Devil(iSlot, llId, pcName, iLevel);
    }
    void Partner(int32_t iSlot, int64_t llId, const char* pcName = "Pixie", int iLevel = 5, bool bFormChanged = false)
    {
        Player().m_devils[iSlot] = Devil(iSlot, llId, pcName, iLevel, bFormChanged);
    }

    void OpenBank()
    {
        Request(new RvProcRequestMessage(RV_INTERFACE_DEVIL_BANK, 0, 0, 0, 0));
        Run();
        ASSERT_NE(BankTask(), nullptr);
        ASSERT_NE(ListTask(), nullptr);
        TakeRequests();
    }
    RvInterfaceDevilBankTask* BankTask() const
    {
        return dynamic_cast<RvInterfaceDevilBankTask*>(Tasks()->FindTask(RvInterfaceDevilBankTask::TYPE_ID));
    }
    RvInterfaceDevilBankListTask* ListTask() const
    {
        return dynamic_cast<RvInterfaceDevilBankListTask*>(Tasks()->FindTask(RvInterfaceDevilBankListTask::TYPE_ID));
    }
    RvInterfaceDevilBankTicket* TicketTask() const
    {
        return dynamic_cast<RvInterfaceDevilBankTicket*>(Tasks()->FindTask(RvInterfaceDevilBankTicket::TYPE_ID));
    }
    // A message to one task and the frames it needs.
    void Tell(RvTaskMessage* pkMessage, int32_t iType)
    {
        Tasks()->PostMessageToType(pkMessage, iType);
        Run();
    }
    // The server's answer to a transfer: a devil list.
    void ListArrives()
    {
        Tasks()->PostMessage(new RvTaskMessage(230, 0, 1));
        Run();
    }

    // Little-endian hex of a value of that many bytes.
    static std::string Hex(uint64_t uiValue, int iBytes)
    {
        std::string kOut;
        char acByte[4];
        for (int i = 0; i < iBytes; ++i) {
            std::snprintf(acByte, sizeof(acByte), "%02x", static_cast<unsigned>((uiValue >> (8 * i)) & 0xFF));
            kOut += acByte;
        }
        return kOut;
    }
    // Packet 154 (size 15): the source place, the devil, the target place and slot.
    static std::string MovePacket(int iFrom, int64_t llId, int iTo, int iSlot)
    {
        return "197:0f009a00" + Hex(static_cast<uint64_t>(iFrom), 1) + Hex(static_cast<uint64_t>(llId), 8) +
               Hex(static_cast<uint64_t>(iTo), 1) + Hex(static_cast<uint64_t>(iSlot), 1);
    }
    // The messages of one code that reached the game process manager, taken.
    std::vector<TaskMessageRecord> To(int32_t iType, uint32_t uiCode)
    {
        std::vector<TaskMessageRecord> kOut;
        std::vector<TaskMessageRecord> kRest;
        for (TaskMessageRecord& kRecord : m_kTaskLog)
            (kRecord.iTargetType == iType && kRecord.uiCode == uiCode ? kOut : kRest).push_back(kRecord);
        m_kTaskLog.swap(kRest);
        return kOut;
    }
    void ForgetTaskMessages() { m_kTaskLog.clear(); }

    std::vector<TaskMessageRecord> m_kTaskLog;
};

} // namespace window_test
