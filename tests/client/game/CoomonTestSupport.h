/*
 * Collects table records in memory, writes them as encrypted files and runs the task manager over
 * them, so that text helpers can be tested by the messages they post. A test first adds its
 * records, then calls Start, which writes the files, registers the tasks and runs one tick. After
 * that the helper under test posts, Tick delivers, and the two probes keep a short text of what
 * reached them. Records added after Start stay in memory, as nothing writes them out. Finish must
 * run at the end, because the task manager and the client message table are global and would carry
 * over into the next test.
 */
#pragma once
// What the text helper tests share: a data folder holding the tables a test writes, the task
// manager with the game information task over them, and a probe that records the messages
// the helpers post, by code, with the texts and values that matter.

#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessages.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvTableFileWriter.h"
#include "tests/client/data/EncryptedDataFolder.h"
#include "tests/client/data/TableCatalogueSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace talveri::test {

// One delivered message: its code, first parameter, target type and a summary of its payload.
struct SeenMessage
{
    uint32_t uiCode;
    int32_t iParam1;
    int32_t iTargetType;
    std::string kText;
};

// Stands in for a real task: it takes the type id given, so messages sent to that type end up in
// its list.
class MessageProbe : public RvTask
{
public:
    explicit MessageProbe(int32_t iType) { SetTypeId(iType); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        // The first matching class decides the summary. It stays empty when no class matches and
        // no describer is set, but the message is recorded all the same with its code, parameter
        // and target.
        std::string kText;
        // Category 3 with the text "Hi" becomes "3:Hi".
        if (const auto* pkChat = dynamic_cast<const RvTaskMessage40*>(pkMessage))
            kText = std::to_string(pkChat->GetCategory()) + ":" + pkChat->GetText();
        else if (const auto* pkTwo = dynamic_cast<const RvTwoTextTaskMessage*>(pkMessage))
            kText = std::to_string(pkTwo->GetWord()) + ":" + pkTwo->GetText1() + "|" + pkTwo->GetText2();
        else if (const auto* pk336 = dynamic_cast<const RvTaskMessage336*>(pkMessage))
            kText = pk336->GetName();
        else if (const auto* pk347 = dynamic_cast<const RvTaskMessage347*>(pkMessage))
            kText = pk347->GetName();
        else if (const auto* pk349 = dynamic_cast<const RvTaskMessage349*>(pkMessage))
            kText = std::string(pk349->GetName()) + "," + std::to_string(pk349->GetValue());
        else if (const auto* pk476 = dynamic_cast<const RvTaskMessage476*>(pkMessage))
            kText = std::to_string(pk476->GetValue()) + "," + pk476->GetName();
        else if (const auto* pk478 = dynamic_cast<const RvTaskMessage478*>(pkMessage))
            kText = std::to_string(pk478->GetValue1()) + "," + std::to_string(pk478->GetValue2()) + "," +
                    std::to_string(pk478->GetValue3()) + "," + pk478->GetName() + "," +
                    std::to_string(pk478->GetValue4());
        else if (m_pfnDescribe)
            kText = m_pfnDescribe(pkMessage);
        m_kSeen.push_back({pkMessage->GetCode(), pkMessage->GetParam1(), pkMessage->GetTargetType(), kText});
        return true;
    }
    // The chat lines seen, as "category:text".
    std::vector<std::string> ChatLines() const
    {
        std::vector<std::string> kLines;
        // Picks by message code and keeps the order of arrival; the "category:text" form was
        // already made in RecvMsg.
        for (const SeenMessage& kSeen : m_kSeen)
            if (kSeen.uiCode == 40)
                kLines.push_back(kSeen.kText);
        return kLines;
    }
    std::vector<SeenMessage> m_kSeen;
    // Asked just for messages that no class above matches. It is a plain function pointer, so a
    // lambda fits only if it captures nothing, and it must be set before the message arrives,
    // since the summary is made on receipt.
    std::string (*m_pfnDescribe)(const RvTaskMessage*) = nullptr;
};

// The tables and tasks; a fixture calls Finish at its end.
class CoomonWorld
{
public:
    void Finish()
    {
        // The manager is null when Start did not run. Setting it to null afterwards makes a second
        // Finish skip the shutdown.
        if (m_pkManager)
            m_pkManager->Shutdown();
        m_pkManager = nullptr;
        RvClientMessageTable::DeleteInstance();
    }

    // Tables to write before Start: records of (id, text at offset 4).
    void ClientText(int32_t iId, const std::string& kText) { m_kClient.emplace_back(iId, kText); }
    void SystemText(int32_t iId, const std::string& kText) { m_kSystem.emplace_back(iId, kText); }
    void NamedRecord(const std::string& kTable, size_t stSize, int32_t iId, const std::string& kName)
    {
        catalogue_test::RawRecord kRecord(stSize);
        // The id fills bytes 0 to 3 and the name starts at byte 4, so stSize has to leave room for
        // both.
        kRecord.Put<int32_t>(0, iId).PutText(4, kName.c_str());
        AddRecord(kTable, stSize, kRecord);
    }
    void AddRecord(const std::string& kTable, size_t stSize, const catalogue_test::RawRecord& kRecord)
    {
        // One size is kept per table, the last one given, and the schema is built from it. Records
        // of the same table must therefore share one size.
        m_kSizes[kTable] = stSize;
        m_kRecords[kTable].push_back(kRecord);
    }

    // A SkillData record: its plain bytes at their record offsets (208 bytes; lists left
    // out), its condition items (4 bytes each, the list at 164) and cost items (8 bytes each).
    void SkillRecord(const catalogue_test::RawRecord& kRaw, const std::vector<std::string>& kConditions = {},
                     const std::vector<std::string>& kCosts = {})
    {
        // The raw record must hold 208 bytes. Its four lists take 12 bytes each, at 12, 44, 144
        // and 164, and those bytes are skipped: the file has a count and the items there instead.
        // The plain parts are 12, 20, 88, 8 and 32 bytes, 160 in sum, and 160 + 4 * 12 = 208.
        const std::string& kBytes = kRaw.Bytes();
        m_kSkillWriter.BeginRecord();
        m_kSkillWriter.AddBytes(kBytes.data(), 12);
        m_kSkillWriter.AddCount(0);
        m_kSkillWriter.AddBytes(kBytes.data() + 24, 20);
        AddItems(m_kSkillWriter, kCosts);
        m_kSkillWriter.AddBytes(kBytes.data() + 56, 88);
        m_kSkillWriter.AddCount(0);
        m_kSkillWriter.AddBytes(kBytes.data() + 156, 8);
        // The conditions go into the list at 164, which the schema in Start names RvSkillTbl; the
        // RvConditionTbl list at 12 stays empty.
        AddItems(m_kSkillWriter, kConditions);
        m_kSkillWriter.AddBytes(kBytes.data() + 176, 32);
        m_bSkills = true;
    }
    // An ItemData record: its plain bytes at their record offsets (76 bytes) and its bonus
    // items (4 bytes each).
    void ItemRecord(const catalogue_test::RawRecord& kRaw, const std::vector<std::string>& kBonuses = {})
    {
        // The raw record must hold 76 bytes: plain parts of 12, 36 and 4 bytes plus two skipped
        // lists of 12 bytes, at 12 and 60. The bonuses fill the first list, and the second is
        // written as empty.
        const std::string& kBytes = kRaw.Bytes();
        m_kItemWriter.BeginRecord();
        m_kItemWriter.AddBytes(kBytes.data(), 12);
        AddItems(m_kItemWriter, kBonuses);
        m_kItemWriter.AddBytes(kBytes.data() + 24, 36);
        m_kItemWriter.AddCount(0);
        m_kItemWriter.AddBytes(kBytes.data() + 72, 4);
        m_bItems = true;
    }
    // A StatusData record: its plain bytes at their record offsets (48 bytes), no conditions.
    void StatusRecord(const catalogue_test::RawRecord& kRaw)
    {
        // The raw record must hold 48 bytes: 12 plain, a skipped list of 12 at offset 12, and 24
        // plain.
        const std::string& kBytes = kRaw.Bytes();
        m_kStatusWriter.BeginRecord();
        m_kStatusWriter.AddBytes(kBytes.data(), 12);
        m_kStatusWriter.AddCount(0);
        m_kStatusWriter.AddBytes(kBytes.data() + 24, 24);
        m_bStatuses = true;
    }
    static void AddItems(RvTableFileWriter& kWriter, const std::vector<std::string>& kItems)
    {
        // The count is 16 bits wide, so a list can have up to 32767 items. Item sizes are not
        // checked: they must match the schema (4 or 8 bytes), or the reader would lose its place
        // in the rest of the file. Two 4-byte items give the count 2 and then 8 bytes.
        kWriter.AddCount(static_cast<int16_t>(kItems.size()));
        for (const std::string& kItem : kItems)
            kWriter.AddBytes(kItem.data(), kItem.size());
    }

    // Writes the tables and starts the task manager with the probes (and the game information
    // task unless told otherwise).
    void Start(bool bGameInfo = true)
    {
        const std::string kShield = "BinaryData/Shield/";
        // These message files are written even when a test added no texts, so they exist as empty
        // tables. One schema serves the three of them.
        m_kData.WriteEncrypted(kShield + "CMessageDataFormat.txt", catalogue_test::kMessageRecordSchema);
        m_kData.WriteEncrypted(kShield + "CMessageData_Client.bin", catalogue_test::MessageRecordFile(m_kClient));
        m_kData.WriteEncrypted(kShield + "CMessageData_System.bin", catalogue_test::MessageRecordFile(m_kSystem));
        m_kData.WriteEncrypted(kShield + "CMessageData.bin", catalogue_test::MessageRecordFile(m_kMessages));
        // The map key is the bare table name: "X" gives "X.bin" and "XFormat.txt".
        for (const auto& kTable : m_kRecords) {
            m_kData.WriteEncrypted(kShield + kTable.first + ".bin", catalogue_test::PlainFile(kTable.second));
            m_kData.WriteEncrypted(kShield + kTable.first + "Format.txt",
                                   catalogue_test::PlainSchema(m_kSizes[kTable.first]));
        }
        // Written just when a test added a skill. The schema below has to follow SkillRecord step
        // by step, in the same order and with the same sizes; a change to one needs the same
        // change in the other. The same holds for the item, event and status tables.
        if (m_bSkills) {
            m_kData.WriteEncrypted(kShield + "SkillData.bin", m_kSkillWriter.Bytes());
            m_kData.WriteEncrypted(kShield + "SkillDataFormat.txt",
                                   "ary\tu8\t12\thead\nlist_begin\tRvConditionTbl\nmma\tu8\t4\tc\nlist_end\n"
                                   "ary\tu8\t20\tbody\nlist_begin\tRvCostTbl\nmma\tu8\t8\tc\nlist_end\n"
                                   "ary\tu8\t88\tmiddle\nlist_begin\tRvAddStatusTbl\nmma\tu8\t12\ts\nlist_end\n"
                                   "ary\tu8\t8\tafter\nlist_begin\tRvSkillTbl\nmmb\ts32\tskill\nlist_end\n"
                                   "ary\tu8\t32\ttail\n");
        }
        if (m_bItems) {
            m_kData.WriteEncrypted(kShield + "ItemData.bin", m_kItemWriter.Bytes());
            m_kData.WriteEncrypted(kShield + "ItemDataFormat.txt",
                                   "ary\tu8\t12\thead\nlist_begin\tRvCorrectTbl\nmma\tu8\t4\tb\nlist_end\n"
                                   "ary\tu8\t36\tbody\nlist_begin\tRvSkillTbl\nmmb\ts32\tv\nlist_end\n"
                                   "ary\tu8\t4\ttail\n");
        }
        if (m_bEvents) {
            m_kData.WriteEncrypted(kShield + "CEventMessageData.bin", m_kEventWriter.Bytes());
            m_kData.WriteEncrypted(kShield + "CEventMessageDataFormat.txt",
                                   "ind\ts32\tid\nmap_begin\tRvEventMsgMap\nmma\tu8\t388\ttext\nmap_end\n");
        }
        if (m_bStatuses) {
            m_kData.WriteEncrypted(kShield + "StatusData.bin", m_kStatusWriter.Bytes());
            m_kData.WriteEncrypted(kShield + "StatusDataFormat.txt",
                                   "ary\tu8\t12\thead\nlist_begin\tRvConditionTbl\nmma\tu8\t4\tc\nlist_end\n"
                                   "ary\tu8\t24\ttail\n");
        }
        // The keys are whole paths inside the data folder, unlike those of m_kRecords.
        for (const auto& kFile : m_kPlainFiles)
            m_kData.WritePlain(kFile.first, kFile.second);
        // Done once the files are in place and before any task starts, so the first text lookup
        // reads this test's file and not an instance left from before.
        RvClientMessageTable::DeleteInstance();
        m_pkManager = RvTaskManager::GetInstance();
        m_pkManager->SetActive(true);
        // Registered ahead of the probes, so it is in place before anything is posted to them.
        if (bGameInfo)
            Register(new RvGameInfoTask, "GameInfo", 1);
        m_pkChat = new MessageProbe(44);
        Register(m_pkChat, "InterfaceChat", 2);
        m_pkProc = new MessageProbe(17);
        Register(m_pkProc, "GameProcManager", 3);
        // Gives the new tasks a first frame before the test posts anything.
        Tick();
    }
    void Register(RvTask* pkTask, const char* pcName, int32_t iOrder)
    {
        // Zero means the registration failed. The assertion ends this method alone; the caller
        // carries on with its next line.
        ASSERT_NE(m_pkManager->RegisterTask(pkTask, pcName, iOrder, 0.0f, true, true), 0);
    }
    void Tick()
    {
        // Time moves 0.1 seconds a tick, starting from 0, so the tick inside Start runs at 0.1 and
        // the test's first own tick at about 0.2.
        m_fTime += 0.1f;
        m_pkManager->Tick(m_fTime);
    }
    // Delivers what was posted and forgets what the probes saw before.
    void Clear()
    {
        // Empties the two lists without running a tick, so a message that is posted but not yet
        // delivered still shows up after the next Tick. The probes are created in Start, which
        // must come first.
        m_pkChat->m_kSeen.clear();
        m_pkProc->m_kSeen.clear();
    }

    // A CEventMessageData record: its texts in order.
    void EventMessage(int32_t iId, const std::vector<std::string>& kTexts)
    {
        m_kEventWriter.BeginRecord();
        m_kEventWriter.AddInt32(iId);
        m_kEventWriter.AddCount(static_cast<int16_t>(kTexts.size()));
        // Taken by value because the padding below changes the text.
        for (std::string kText : kTexts) {
            // Each entry is exactly 388 bytes, the size in the event schema: "Hi" gets 386 zero
            // bytes, and a longer text is cut. Only texts of up to 387 bytes keep a closing zero.
            kText.resize(388, '\0');
            m_kEventWriter.AddBytes(kText.data(), kText.size());
        }
        m_bEvents = true;
    }
    // A CMessageData text.
    void MessageText(int32_t iId, const std::string& kText) { m_kMessages.emplace_back(iId, kText); }

    datafolder_test::EncryptedDataFolder m_kData;
    std::vector<std::pair<int32_t, std::string>> m_kClient;
    std::vector<std::pair<int32_t, std::string>> m_kSystem;
    std::vector<std::pair<int32_t, std::string>> m_kMessages;
    std::map<std::string, std::vector<catalogue_test::RawRecord>> m_kRecords;
    std::map<std::string, size_t> m_kSizes;
    // The number passed to each writer equals the number of lists or maps in its schema: 4 for
    // skills, 1 for statuses, 1 for events and 2 for items.
    RvTableFileWriter m_kSkillWriter{4};
    RvTableFileWriter m_kStatusWriter{1};
    RvTableFileWriter m_kEventWriter{1};
    RvTableFileWriter m_kItemWriter{2};
    // Set by the record methods and read in Start, so a table without records gets neither a data
    // file nor a schema.
    bool m_bItems = false;
    bool m_bEvents = false;
    bool m_bSkills = false;
    bool m_bStatuses = false;
    // Files written as they are (the plain tables of "BinaryData/Client/").
    std::map<std::string, std::string> m_kPlainFiles;
    RvTaskManager* m_pkManager = nullptr;
    MessageProbe* m_pkChat = nullptr;
    MessageProbe* m_pkProc = nullptr;
    float m_fTime = 0.0f;
};

// The tables and tasks live in a plain base class, so a fixture with another base can use them
// too, as long as it calls Finish.
class CoomonTest : public ::testing::Test, public CoomonWorld
{
protected:
    // Runs before the members are destroyed, so the tasks are shut down while the data folder
    // still exists.
    void TearDown() override { Finish(); }
};

} // namespace talveri::test
