/*
 * Runs a skill task against tables the test writes and turns the messages it sends into short
 * strings that can be compared. A test first queues table rows with Skill, Show, Item, Book and
 * the text methods, then calls Start, which writes the files, starts the field tasks and adds the
 * units. StartTask then registers the task under test and narrows the probes to its serial number.
 * From there Post feeds messages in and Seen returns what the task sent, as worded by
 * DescribeSkillMessage. Rows queued after Start no longer reach the files.
 */
#pragma once
// A field for the skill tests: the real task manager on the fake clock with the game
// information task over tables the test writes (SkillData with its group index, CSkillData,
// the system messages), the game clock, the unit manager with the own player (5), the partner
// (6) and two other units (7, 8), the player information task, and probe tasks of types 17,
// 22, 29, 33, 39, 44, 183, 184 and 190 that describe what reaches them.

#include "client/app/RvCameraTask.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessages.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvTableFileWriter.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvUseSkillMessage.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvCraftMessages.h"
#include "client/game/records/RvPlayerControlMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvUnitData.h"
#include "client/game/records/RvUnitMessages.h"
#include "client/graphics/KvCameraController.h"
#include "client/graphics/KvHeadInfoManager.h"
#include "platform/testing/clock.h"
#include "tests/client/data/EncryptedDataFolder.h"
#include "tests/client/data/TableCatalogueSupport.h"
#include "tests/client/game/GameFieldTestSupport.h"
#include "tests/client/graphics/GraphicsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace talveri::test {

// Describes a message by its code and the fields the skill tests look at.
inline std::string DescribeSkillMessage(const RvTaskMessage& kMessage)
{
    // The text starts with the code, and the first branch whose type matches adds the fields. Seen
    // hands these strings to the tests, so a changed separator or field changes what they have to
    // expect.
    std::ostringstream kOut;
    kOut << kMessage.GetCode();
    if (const auto* p = dynamic_cast<const RvTaskMessage294*>(&kMessage)) {
        kOut << ":" << p->GetUnitId() << "," << p->GetSkillId() << "[";
        // The arguments are joined by commas inside brackets: unit 5, skill 100 and arguments 7
        // and 8 give "294:5,100[7,8]", no arguments give "294:5,100[]".
        for (size_t i = 0; i < p->GetArguments().size(); ++i)
            kOut << (i ? "," : "") << p->GetArguments()[i];
        kOut << "]";
    } else if (const auto* p = dynamic_cast<const RvTaskMessage295*>(&kMessage)) {
        // The cast to int makes the stream write a number where a byte would come out as a
        // character; going through uint8_t first makes a byte of -1 read 255.
        kOut << ":" << p->Get<0>() << "," << int(uint8_t(p->Get<1>())) << "," << p->Get<2>();
    } else if (const auto* p = dynamic_cast<const RvTaskMessage296*>(&kMessage)) {
        kOut << ":" << p->Get<0>() << "," << int(uint8_t(p->Get<1>()));
    } else if (const auto* p = dynamic_cast<const RvTaskMessage102*>(&kMessage)) {
        kOut << ":" << p->GetUnitId() << "," << p->GetSkillId() << "," << int(p->GetWaitCast());
    } else if (const auto* p = dynamic_cast<const RvTaskMessage103*>(&kMessage)) {
        kOut << ":" << p->Get<0>() << "," << p->Get<1>() << "," << int(p->Get<2>());
    } else if (const auto* p = dynamic_cast<const RvTaskMessage106*>(&kMessage)) {
        kOut << ":" << p->Get<0>() << "," << p->Get<1>();
    } else if (const auto* p = dynamic_cast<const RvTaskMessage111*>(&kMessage)) {
        kOut << ":" << p->Get<0>() << "," << p->Get<1>();
    } else if (const auto* p = dynamic_cast<const RvTaskMessage89*>(&kMessage)) {
        kOut << ":" << p->Get<0>() << "," << p->Get<1>() << "," << int(p->Get<2>());
    } else if (const auto* p = dynamic_cast<const RvTaskMessage114*>(&kMessage)) {
        // Only fields 0, 1 and 5 are shown; a difference in fields 2 to 4 does not appear in the
        // text.
        kOut << ":" << p->Get<0>() << "," << p->Get<1>() << "@" << p->Get<5>();
    } else if (const auto* p = dynamic_cast<const RvTaskMessage113*>(&kMessage)) {
        kOut << ":" << p->GetUnitId() << "[";
        // Each number reads flags/value/delay, separated by commas, and the start time follows the
        // closing bracket after an "@".
        for (size_t i = 0; i < p->GetNumbers().size(); ++i)
            kOut << (i ? "," : "") << p->GetNumbers()[i].m_flags << "/" << p->GetNumbers()[i].m_value << "/"
                 << p->GetNumbers()[i].m_delay;
        kOut << "]@" << p->GetStartTime();
    } else if (const auto* p = dynamic_cast<const RvUseSkillMessage*>(&kMessage)) {
        kOut << ":" << p->GetSkillId() << "," << int(p->GetFlag1()) << "," << p->GetTargetId();
    } else if (const auto* p = dynamic_cast<const RvTaskMessage746*>(&kMessage)) {
        kOut << ":" << p->m_id;
    } else if (const auto* p = dynamic_cast<const RvProcRequest91Message*>(&kMessage)) {
        // Field 2 has to point to an ItemData record or be null. The text shows the int32 at
        // offset 0 of the record, where Item writes the item id, and 0 for null, so tests can
        // compare an id instead of an address.
        const RvItemDataRecord* pkItem = static_cast<const RvItemDataRecord*>(p->Get<2>());
        kOut << ":" << p->GetInterfaceNumber() << ":" << int(p->Get<0>()) << "," << p->Get<1>() << ","
             << (pkItem ? RvRecordValue<int32_t>(*pkItem, 0) : 0) << "," << p->Get<3>() << "," << p->Get<4>();
    } else if (const auto* p = dynamic_cast<const RvTaskMessage71*>(&kMessage)) {
        kOut << ":" << p->Get<0>() << "," << p->Get<1>();
    } else if (const auto* p = dynamic_cast<const RvTaskMessage40*>(&kMessage)) {
        kOut << ":" << p->GetCategory() << ":" << p->GetText();
    } else if (kMessage.GetCode() == 19 || kMessage.GetCode() == 125 || kMessage.GetCode() == 130 ||
               kMessage.GetCode() == 846 || kMessage.GetCode() == 116 || kMessage.GetCode() == 107 ||
               kMessage.GetCode() == 115) {
        // For 19, 125, 130 and 846 the first parameter follows, so code 19 with parameter 5 gives
        // "19:5". The codes 107, 115 and 116 give the bare number, as does a code that no branch
        // names.
        if (kMessage.GetCode() == 116 || kMessage.GetCode() == 107 || kMessage.GetCode() == 115)
            return kOut.str();
        kOut << ":" << kMessage.GetParam1();
    }
    return kOut.str();
}

// Keeps the descriptions of the messages of one sender (0: every sender) that reach it.
class SkillProbe : public RvTask
{
public:
    // The type id of the probe for messages to every task. It is not a target type itself: RecvMsg
    // turns it into 0, the target type of a message addressed to all.
    static constexpr int32_t ALL = 4711;
    explicit SkillProbe(int32_t iType) { SetTypeId(iType); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        // The type probes keep what was addressed to their type, the probe of every task what
        // was addressed to all.
        const int32_t iAddressed = GetTypeId() == ALL ? 0 : GetTypeId();
        // Both the sender and the address must match. A message to all has target type 0, so a
        // type probe that receives it drops it and it is listed once, by the probe for all, not
        // again under each type.
        if ((m_iSender == 0 || pkMessage->GetSender() == m_iSender) && pkMessage->GetTargetType() == iAddressed)
            m_kSeen.push_back(DescribeSkillMessage(*pkMessage));
        // The result is true whether or not the message was kept.
        return true;
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> kSeen;
        // The swap leaves the list empty, so the next call returns only what arrived after this
        // one.
        kSeen.swap(m_kSeen);
        return kSeen;
    }
    // 0 can stand for every sender because StartTask treats a serial of 0 as a failed
    // registration. The probes start with 0 and get the serial of the task under test in
    // StartTask.
    int32_t m_iSender = 0;
    std::vector<std::string> m_kSeen;
};

// A SkillData record's plain values; the lists stay empty.
struct SkillRow
{
    int32_t m_id = 0;
    // The only default here other than 0: a row that sets just m_id is written with kind 1.
    int8_t m_kind = 1;
    int8_t m_class = 0;
    int8_t m_targetKind = 0;
    int8_t m_rangeMode = 0;
    int32_t m_group = 0;
    uint16_t m_functionCode = 0;
    uint32_t m_shotSpeed = 0;
    uint16_t m_range = 0;
};

// The table methods only collect rows in members; nothing is on disk and no unit exists until
// Start. OwnItem, Status and ServerNow work on what Start sets up, and Seen for messages to every
// task also needs StartTask.
class SkillFieldTest : public GameFieldTest
{
protected:
    static constexpr int32_t OWN = 5;
    static constexpr int32_t PARTNER = 6;
    static constexpr int32_t OTHER = 7;
    static constexpr int32_t FOE = 8;
    // Used both for the size of a raw record and for the schema written beside it; the two have to
    // agree for the table to be read back.
    static constexpr size_t CSKILL_SIZE = 33300;

    // Tables to write before Start.
    void Skill(const SkillRow& kRow)
    {
        catalogue_test::RawRecord kRaw(208);
        kRaw.Put<int32_t>(0, kRow.m_id)
            .Put<int8_t>(RvSkillField::CLASS, kRow.m_class)
            .Put<int8_t>(RvSkillField::KIND, kRow.m_kind)
            .Put<int8_t>(RvSkillField::TARGET_TYPE, kRow.m_targetKind)
            .Put<int8_t>(RvSkillField::RANGE_TYPE, kRow.m_rangeMode)
            .Put<int32_t>(RvSkillField::GROUP, kRow.m_group)
            .Put<uint16_t>(RvSkillField::FUNCTION_CODE, kRow.m_functionCode)
            .Put<uint32_t>(RvSkillField::SHOT_SPEED, kRow.m_shotSpeed)
            .Put<uint16_t>(RvSkillField::RANGE, kRow.m_range);
        // Of the 208 bytes, 12 + 20 + 88 + 8 + 32 = 160 are copied. The other 48 are the four
        // 12-byte places of the lists, at 12, 44, 144 and 164, so a value put there would not
        // reach the table.
        AddSkillDataRecord(m_kSkillWriter, kRaw.Bytes());
    }
    // A CSkillData record; the caller fills it further.
    catalogue_test::RawRecord& Show(int32_t iId)
    {
        // The reference returned below points into the vector, so it holds only until the next
        // call of Show, which may move the records. Fill one record before asking for another.
        m_kShows.emplace_back(CSKILL_SIZE);
        m_kShows.back().Put<int32_t>(0, iId);
        return m_kShows.back();
    }
    // System and client texts go to separate files, which Start writes even when no text was
    // queued.
    void SystemText(int32_t iId, const std::string& kText) { m_kSystem.emplace_back(iId, kText); }
    void ClientText(int32_t iId, const std::string& kText) { m_kClient.emplace_back(iId, kText); }
    // An ItemData record with its kind byte and the devil a contract item binds, and its
    // CItemData name.
    void Item(int32_t iId, uint8_t ucKind, int32_t iDevil, const std::string& kName)
    {
        catalogue_test::RawRecord kRaw(76);
        kRaw.Put<int32_t>(0, iId)
            .Put<uint8_t>(RvItemField::SUB_KIND, ucKind)
            .Put<int32_t>(RvItemField::DEVIL_ID, iDevil);
        const std::string& kBytes = kRaw.Bytes();
        m_kItemWriter.BeginRecord();
        // Copies the plain bytes around two empty lists: 0 to 11, 24 to 59 and 72 to 75. A field
        // placed at 12 to 23 or 60 to 71 would be left out, as those bytes belong to the lists.
        m_kItemWriter.AddBytes(kBytes.data(), 12);
        m_kItemWriter.AddCount(0);
        m_kItemWriter.AddBytes(kBytes.data() + 24, 36);
        m_kItemWriter.AddCount(0);
        m_kItemWriter.AddBytes(kBytes.data() + 72, 4);
        // 1908 is the record size that Start also passes to the CItemData schema; change both
        // together. This entry also makes Start write the item tables, since it checks
        // m_kItemNames.
        m_kItemNames.emplace_back(1908);
        m_kItemNames.back().Put<int32_t>(0, iId).PutText(RvTextField::CITEM_NAME, kName.c_str());
    }
    // A DevilBookData record of a devil: its compendium bit and contract flag.
    void Book(int32_t iDevil, uint32_t uiBit, uint8_t ucContract)
    {
        // The devil's id goes to the ID offset, while the offset named DEVIL_ID takes the
        // compendium bit; the two are easy to swap. The size of 28 has to match the schema in
        // Start.
        m_kBooks.emplace_back(28);
        m_kBooks.back()
            .Put<int32_t>(RvDevilBookField::ID, iDevil)
            .Put<uint32_t>(RvDevilBookField::DEVIL_ID, uiBit)
            .Put<uint8_t>(RvDevilBookField::CONTRACT, ucContract);
    }
    // A stack in the own player's item slots.
    void OwnItem(int32_t iSlot, uint32_t uiItemId, int64_t llObjectId, uint16_t usCount)
    {
        // Start creates m_spOwn, so call this after it. The slot number is both the index and the
        // stored m_slot, which keeps the two in step.
        RvItemRecord& kItem = m_spOwn->m_status->m_items[iSlot];
        kItem.m_slot = iSlot;
        kItem.m_itemId = uiItemId;
        kItem.m_objectId = llObjectId;
        kItem.m_count = usCount;
    }

    // Writes the tables and starts the field; the player and partner learn the skills given.
    void Start(const std::vector<int32_t>& kLearned = {})
    {
        const std::string kShield = "BinaryData/Shield/";
        m_kData.WriteEncrypted(kShield + "SkillData.bin", m_kSkillWriter.Bytes());
        m_kData.WriteEncrypted(kShield + "SkillDataFormat.txt", kSkillDataSchema);
        // The optional tables are written only when rows were queued, so a test without them runs
        // with no such file from here.
        if (!m_kShows.empty()) {
            m_kData.WriteEncrypted(kShield + "CSkillData.bin", catalogue_test::PlainFile(m_kShows));
            m_kData.WriteEncrypted(kShield + "CSkillDataFormat.txt", catalogue_test::PlainSchema(CSKILL_SIZE));
        }
        m_kData.WriteEncrypted(kShield + "CMessageDataFormat.txt", catalogue_test::kMessageRecordSchema);
        m_kData.WriteEncrypted(kShield + "CMessageData_System.bin", catalogue_test::MessageRecordFile(m_kSystem));
        m_kData.WriteEncrypted(kShield + "CMessageData_Client.bin", catalogue_test::MessageRecordFile(m_kClient));
        if (!m_kItemNames.empty()) {
            m_kData.WriteEncrypted(kShield + "ItemData.bin", m_kItemWriter.Bytes());
            m_kData.WriteEncrypted(kShield + "ItemDataFormat.txt",
                                   "ary\tu8\t12\thead\nlist_begin\tRvCorrectTbl\nmma\tu8\t4\tb\nlist_end\n"
                                   "ary\tu8\t36\tbody\nlist_begin\tRvSkillTbl\nmmb\ts32\tv\nlist_end\n"
                                   "ary\tu8\t4\ttail\n");
            m_kData.WriteEncrypted(kShield + "CItemData.bin", catalogue_test::PlainFile(m_kItemNames));
            m_kData.WriteEncrypted(kShield + "CItemDataFormat.txt", catalogue_test::PlainSchema(1908));
        }
        if (!m_kBooks.empty()) {
            m_kData.WriteEncrypted(kShield + "DevilBookData.bin", catalogue_test::PlainFile(m_kBooks));
            m_kData.WriteEncrypted(kShield + "DevilBookDataFormat.txt", catalogue_test::PlainSchema(28));
        }
        // The message table is dropped after the new text files are written and before the tasks
        // start, so an instance left by an earlier test cannot stand in for them.
        RvClientMessageTable::DeleteInstance();
        StartFieldTasks();
        // One probe for each type, kept in m_kProbes under that type so that Seen can find it and
        // StartTask can set its sender.
        for (int32_t iType : {RV_TASK_TYPE_GAME_PROC_MANAGER, RV_TASK_TYPE_SELECT_TARGET, RV_TASK_TYPE_SKILL_SHOOT,
                              RV_TASK_TYPE_SKILL_DEVIL_FUSION, RV_TASK_TYPE_PARTNER_AI, RV_TASK_TYPE_INTERFACE_CHAT,
                              RV_TASK_TYPE_SKILL_PLAY, RV_TASK_TYPE_UNIT_INFO_UPDATE, RV_TASK_TYPE_GAMESV_NETWORK}) {
            SkillProbe* pkProbe = new SkillProbe(iType);
            m_kProbes[iType] = pkProbe;
            Register(pkProbe, "Probe", 900);
        }
        Tick();
        m_spOwn = new RvUnitData(RV_MASK_OWN_PLAYER);
        m_spOwn->m_status->m_maxHp = 500;
        m_spOwn->m_status->m_hp = 500;
        m_spPartner = new RvUnitData(RV_MASK_OWN_PARTNER);
        m_spPartner->m_status->m_kind = 1;
        // These two carry the same masks as the own pair. What sets them apart here is their ids
        // and the messages 222 and 224 at the end, which are sent for OWN and PARTNER only.
        m_spOther = new RvUnitData(RV_MASK_OWN_PLAYER);
        m_spFoe = new RvUnitData(RV_MASK_OWN_PARTNER);
        m_spFoe->m_status->m_kind = 1;
        // A learned skill is entered as usable for the own player, and for the partner too when
        // its data has a devil part to hold it. OTHER and FOE learn nothing.
        for (int32_t iSkill : kLearned) {
            RvSkillEntry kEntry;
            kEntry.m_skillId = iSkill;
            kEntry.m_usable = 1;
            m_spOwn->m_playerData->m_skills[iSkill] = kEntry;
            if (m_spPartner->m_devilInfo)
                m_spPartner->m_devilInfo->m_activeSkills[iSkill] = kEntry;
        }
        // From OWN at the origin, PARTNER is 30 away, OTHER 40 and FOE 1000. PARTNER and OTHER
        // stand at a right angle to each other, so they are 50 apart.
        const float afOwn[3] = {0.0f, 0.0f, 0.0f};
        const float afPartner[3] = {30.0f, 0.0f, 0.0f};
        const float afOther[3] = {0.0f, 40.0f, 0.0f};
        const float afFoe[3] = {1000.0f, 0.0f, 0.0f};
        // A failed ASSERT returns from Start but does not end the test body that called it.
        ASSERT_TRUE(m_pkUnits->AddUnit(1, OWN, "Aoi", 0, afOwn, 0.0f, m_spOwn));
        ASSERT_TRUE(m_pkUnits->AddUnit(4, PARTNER, "", 0, afPartner, 0.0f, m_spPartner));
        ASSERT_TRUE(m_pkUnits->AddUnit(1, OTHER, "Kei", 0, afOther, 0.0f, m_spOther));
        ASSERT_TRUE(m_pkUnits->AddUnit(4, FOE, "", 0, afFoe, 0.0f, m_spFoe));
        // Sent after the units are added, because the messages name them by id.
        Send(Pop(222, OWN));
        Send(Pop(224, PARTNER));
    }
    // Registers the task under test as the game process manager does and lets it start; the
    // probes then keep only what it sends.
    void StartTask(RvTask* pkTask, const char* pcName, int32_t iOrder)
    {
        // The serial returned here is what messages of this task carry as their sender, and the
        // probes compare it with theirs.
        const int32_t iSerial = m_pkManager->RegisterTask(pkTask, pcName, iOrder, 0.0f, true, false);
        ASSERT_NE(iSerial, 0);
        // The probe for messages to every task is created only here, so before this call m_pkAll
        // is null and Seen() without a type must not be used.
        m_pkAll = new SkillProbe(4711);
        Register(m_pkAll, "AllProbe", 901);
        for (auto& kProbe : m_kProbes)
            kProbe.second->m_iSender = iSerial;
        m_pkAll->m_iSender = iSerial;
        // The sender filter is set before these frames, and Take then throws away what the task
        // sent while starting. The first Seen of a test therefore begins with the answers to its
        // own messages.
        Tick();
        Tick();
        Take();
    }
    // Posts to every task as the network handlers do, and runs a few frames.
    void Post(RvTaskMessage* pkMessage, int iFrames = 3)
    {
        // The frames run before Post returns, so Seen can be read right after it. A task that
        // needs longer to answer takes a larger iFrames; with 0 no frame runs at all.
        m_pkManager->PostMessage(pkMessage);
        for (int i = 0; i < iFrames; ++i)
            Tick();
    }
    // What reached the probe of the type (0: every task) since the last call.
    std::vector<std::string> Seen(int32_t iType = 0) { return iType == 0 ? m_pkAll->Take() : m_kProbes[iType]->Take(); }
    // Empties the probes without looking at them, for a test that wants to check only what comes
    // next.
    void Take()
    {
        for (auto& kProbe : m_kProbes)
            kProbe.second->Take();
        // Null until StartTask has run.
        if (m_pkAll)
            m_pkAll->Take();
    }
    // The unit has to be on the field, since the pointer is used without a check; the four units
    // are there after Start.
    RvUnitStatus& Status(int32_t iUnit) { return *m_pkUnits->GetUnitStatus(iUnit); }
    float ServerNow() const { return m_pkSystem->GetServerTime(); }

    RvTableFileWriter m_kSkillWriter{4};
    // Rows wait in these members until Start writes them.
    std::vector<catalogue_test::RawRecord> m_kShows;
    std::vector<std::pair<int32_t, std::string>> m_kSystem;
    std::vector<std::pair<int32_t, std::string>> m_kClient;
    RvTableFileWriter m_kItemWriter{2};
    std::vector<catalogue_test::RawRecord> m_kItemNames;
    std::vector<catalogue_test::RawRecord> m_kBooks;
    // Filled by Start with nine types; Seen with another type other than 0 would find no probe to
    // read.
    std::map<int32_t, SkillProbe*> m_kProbes;
    SkillProbe* m_pkAll = nullptr;
    // The data of the four units, created in Start and handed to AddUnit; a test can reach a
    // unit's data through them after that.
    RvUnitDataPtr m_spOwn;
    RvUnitDataPtr m_spPartner;
    RvUnitDataPtr m_spOther;
    RvUnitDataPtr m_spFoe;
};

} // namespace talveri::test
