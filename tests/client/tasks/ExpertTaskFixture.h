/*
 * Puts a test into a running game with expert tables, a player and a probe it can inspect. A test
 * first queues records and texts with AddClass, AddSkill, ExpertText and SystemText; StartExperts
 * then writes them out, so anything queued later misses the files. Player, Status, Expert and
 * Learned need the player that StartExperts creates, so they come after it. Results are read back
 * through SentPackets, ChatLines and the probe's Take, which hand over what has gathered and start
 * afresh.
 */
#pragma once
// The expert and alignment tasks on the window test host as the game runs them: the expert class, skill and
// message tables written encrypted and loaded by the data-table task, the own player as the player-information
// stand-in (its expert records, learned skills and status filled by the test), the real game process manager
// with a probe beside it that keeps what reaches it, and a stand-in of the learn-skill task (type 96) that a test
// starts when it needs one running.

#include "tests/client/tasks/DialogTaskFixture.h"
#include "tests/client/tasks/OwnPlayerStandIn.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskMessages.h"
#include "client/data/FileCipherContext.h"
#include "client/data/FileCipherSettings.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvTableFileWriter.h"
#include "client/game/RvCoomon.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "tests/client/data/TableCatalogueSupport.h"
#include "tests/client/game/GameFieldTestSupport.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace window_test {

// What reached the game process manager: code, parameters and, for a chain's learn-skill request, its fields.
struct ProcRecord
{
    uint32_t uiCode;
    int32_t iParam1;
    int32_t iParam2;
    // Holds five values for an RvTaskMessage901 and is empty for other messages, so check the size
    // before indexing.
    std::vector<int32_t> kFields;
};

// Takes the game process manager's type id so that it is addressed like the real one, but only
// records and never acts on a message.
class ProcProbe : public RvTask
{
public:
    ProcProbe() { SetTypeId(RV_TASK_TYPE_GAME_PROC_MANAGER); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        // The values are copied out because the record has to outlast the message.
        ProcRecord kRecord{pkMessage->GetCode(), pkMessage->GetParam1(), pkMessage->GetParam2(), {}};
        if (const auto* pk901 = dynamic_cast<const RvTaskMessage901*>(pkMessage))
            kRecord.kFields = {pk901->Get<0>(), pk901->Get<1>(), pk901->Get<2>(), pk901->Get<3>(), pk901->Get<4>()};
        m_kSeen.push_back(kRecord);
        return true;
    }
    std::vector<ProcRecord> Take()
    {
        std::vector<ProcRecord> kOut;
        // Swapping with an empty vector returns the records and clears the list in one step; a
        // second call with nothing new returns an empty vector.
        kOut.swap(m_kSeen);
        return kOut;
    }
    std::vector<ProcRecord> m_kSeen;
};

// Has nothing but the type id, which is enough for a look-up by type to find a learn-skill task.
class LearnSkillStandIn : public RvTask
{
public:
    LearnSkillStandIn() { SetTypeId(RV_TASK_TYPE_INTERFACE_LEARN_SKILL); }
};

// An ExpertClassData record in the layout the tasks read.
class ExpertClassSpec
{
public:
    // The 2304 bytes must match the schema size StartExperts writes for ExpertClassData.
    explicit ExpertClassSpec(int32_t iClassId) : m_kRecord(2304) { m_kRecord.Put<int32_t>(0, iClassId); }
    ExpertClassSpec& Highest(int16_t sClass, int16_t sRank)
    {
        m_kRecord.Put<int16_t>(4, sClass).Put<int16_t>(6, sRank);
        return *this;
    }
    ExpertClassSpec& Step(int iClass, int iRank, int32_t iRequired, std::vector<int32_t> kSkills)
    {
        // A 12-byte head is followed by 204-byte class blocks, each with 20-byte rank steps: the
        // required value, then four skill ids. Class 1, rank 2 starts at 12 + 204 + 40 = 256, with
        // its skills at 260 to 272. Ranks run from 0 to 9, as a rank of 10 would land on the
        // block's name id at offset 200.
        const size_t stAt = 12 + 204 * static_cast<size_t>(iClass) + 20 * static_cast<size_t>(iRank);
        m_kRecord.Put<int32_t>(stAt, iRequired);
        // Skills past the fourth are dropped, since a fifth would run into the next rank's step;
        // with fewer, the remaining slots are left as they were.
        for (size_t s = 0; s < kSkills.size() && s < 4; ++s)
            m_kRecord.Put<int32_t>(stAt + 4 + 4 * s, kSkills[s]);
        return *this;
    }
    ExpertClassSpec& ClassName(int iClass, int32_t iTextId)
    {
        m_kRecord.Put<int32_t>(12 + 204 * static_cast<size_t>(iClass) + 200, iTextId);
        return *this;
    }
    ExpertClassSpec& Component(int i, int32_t iClassId, int16_t sLevel, float fWeight)
    {
        const size_t stAt = 2256 + 12 * static_cast<size_t>(i);
        // The count byte becomes i + 1 on each call, so add components in ascending order from 0.
        // Component 1 sets the count to 2 and writes its entry at 2268; index 3 is the last that
        // fits, ending exactly at 2304.
        m_kRecord.Put<uint8_t>(2252, 1).Put<uint8_t>(2253, static_cast<uint8_t>(i + 1));
        m_kRecord.Put<int32_t>(stAt, iClassId).Put<int16_t>(stAt + 4, sLevel).Put<float>(stAt + 8, fWeight);
        return *this;
    }
    const catalogue_test::RawRecord& Record() const { return m_kRecord; }

private:
    catalogue_test::RawRecord m_kRecord;
};

class ExpertTaskTest : public DialogTaskTest
{
protected:
    static constexpr int32_t OWN = 1;
    static constexpr const char* SHIELD = "BinaryData/Shield/";

    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = DialogTaskTest::UnprobedTypes();
        // Extends the dialog fixture's set instead of replacing it, so the types listed there stay
        // excluded as well.
        kTypes.insert({RV_TASK_TYPE_INTERFACE_EXPERT_RANK_DOWN, RV_TASK_TYPE_INTERFACE_LEARN_SKILL,
                       RV_TASK_TYPE_INTERFACE_LNC_INFO, RV_TASK_TYPE_INTERFACE_EXPERT_INFO, RV_TASK_TYPE_PLAYER_INFO,
                       RvGameInfoTask::TYPE_ID});
        return kTypes;
    }
    void TearDown() override
    {
        // Cleared before the base teardown; Player and Status must not be used from here on.
        m_pkPlayer = nullptr;
        DialogTaskTest::TearDown();
    }

    // Keeps a copy of the record, so the spec may be a temporary and later changes to it have no
    // effect.
    void AddClass(const ExpertClassSpec& kSpec) { m_kClasses.push_back(kSpec.Record()); }
    // A skill with its SkillData (function code) and CSkillData (name, icon) records.
    void AddSkill(int32_t iSkillId, const std::string& kName, uint16_t usIcon, uint16_t usFunction = 0)
    {
        m_kSkills.push_back(catalogue_test::RawRecord(208).Put<int32_t>(0, iSkillId).Put<uint16_t>(80, usFunction));
        // Both records carry the same skill id, which ties the name and icon to the function code.
        // The 33300 bytes must match the CSkillData schema size in StartExperts.
        m_kClientSkills.push_back(catalogue_test::RawRecord(33300)
                                      .Put<int32_t>(0, iSkillId)
                                      .PutText(4, kName.c_str())
                                      .Put<uint16_t>(876, usIcon));
    }
    void ExpertText(int32_t iClassId, const std::string& kText) { m_kExpertTexts.emplace_back(iClassId, kText); }
    void SystemText(int32_t iId, const std::string& kText) { m_kSystemTexts.emplace_back(iId, kText); }

    void WriteEncrypted(const std::string& kName, const std::string& kBytes)
    {
        Data().Write(kName, kBytes);
        unsigned char aucKey[FileCipherSettings::KEY_SIZE];
        FileCipherSettings::CopyKey(aucKey);
        char acBackup[FileCipherContext::BACKUP_PATH_SIZE];
        // The file is written plain and then encrypted in place. A failed assertion leaves only
        // this function, so the caller still goes on to its next step.
        ASSERT_EQ(EncryptFileInPlace((Data() / kName).c_str(), aucKey, acBackup), FILE_CIPHER_OK);
        // Encryption reports the path of a backup file, which is removed so that it does not stay
        // behind.
        std::remove(acBackup);
    }

    // The tables, the game with its texts, the data-table task loaded and the own player.
    void StartExperts(const Texts& kClientTexts = {}, const Texts& kGfcTexts = {})
    {
        const std::string kShield = SHIELD;
        WriteEncrypted(kShield + "ExpertClassData.bin", catalogue_test::PlainFile(m_kClasses));
        WriteEncrypted(kShield + "ExpertDataFormat.txt", catalogue_test::PlainSchema(2304));
        WriteEncrypted(kShield + "CSkillData.bin", catalogue_test::PlainFile(m_kClientSkills));
        WriteEncrypted(kShield + "CSkillDataFormat.txt", catalogue_test::PlainSchema(33300));
        RvTableFileWriter kSkills(4);
        for (const catalogue_test::RawRecord& kRecord : m_kSkills)
            talveri::test::AddSkillDataRecord(kSkills, kRecord.Bytes());
        WriteEncrypted(kShield + "SkillData.bin", kSkills.Bytes());
        WriteEncrypted(kShield + "SkillDataFormat.txt", talveri::test::kSkillDataSchema);
        WriteEncrypted(kShield + "CMessageDataFormat.txt", catalogue_test::kMessageRecordSchema);
        WriteEncrypted(kShield + "CMessageData_Expert.bin", catalogue_test::MessageRecordFile(m_kExpertTexts));
        WriteEncrypted(kShield + "CMessageData_System.bin", catalogue_test::MessageRecordFile(m_kSystemTexts));
        // Files and texts must be in place before the game starts and the data-table task begins
        // loading.
        ClientTexts(kClientTexts);
        StartGame(kGfcTexts);
        Tasks()->RegisterTask(new RvGameInfoTask, RvGameInfoTask::TASK_NAME, 2, 0.0f, true, true);
        // Loading is spread over frames, so up to ten are run, stopping as soon as GameInfo
        // reports the tables loaded.
        for (int i = 0; i < 10 && !GameInfo(); ++i)
            Frame();
        ASSERT_NE(GameInfo(), nullptr);
        m_pkPlayer = AddTask(new OwnPlayerStandIn, 3);
        m_pkProcProbe = AddTask(new ProcProbe, 4);
        Settle();
        // Drops what start-up produced, so a test's first ChatLines or SentPackets shows only its
        // own actions. The probe's list is not touched here.
        TakeMessages();
        TakeRequests();
    }
    const RvGameInfoTask* GameInfo() const
    {
        const RvGameInfoTask* pkInfo = dynamic_cast<const RvGameInfoTask*>(Tasks()->FindTask(RvGameInfoTask::TYPE_ID));
        // Gives null while the task is absent or still loading, which lets StartExperts use it as
        // its wait condition.
        return pkInfo && pkInfo->GetLoadStage() >= RvGameInfoTask::STAGE_ALL_TABLES ? pkInfo : nullptr;
    }
    RvPlayerData& Player() { return *m_pkPlayer->m_spData; }
    RvUnitStatus& Status() { return *m_pkPlayer->m_spStatus; }
    // The player's record of the class: experience and on flag, the ranks derived as the update task does.
    void Expert(int32_t iClassId, int32_t iExperience, bool bOn = true)
    {
        // Calling again for the same class overwrites its experience and flag.
        RvExpertRecord& kRecord = Player().m_experts[iClassId];
        kRecord.m_classId = iClassId;
        kRecord.m_points = iExperience;
        kRecord.m_flag = bOn ? 1 : 0;
        // Must come last, because the ranks are derived from the points set above.
        RvCoomon::UpdateExpertRanks(kRecord);
    }
    void Learned(int32_t iSkillId)
    {
        // Only the skill id is set; the other fields keep the entry's defaults.
        RvSkillEntry kEntry;
        kEntry.m_skillId = iSkillId;
        Player().m_skills[static_cast<uint32_t>(iSkillId)] = kEntry;
    }
    // Null means either that no task of the type is running or that the one found is not of class
    // Task.
    template <class Task> Task* Running(int32_t iType) const { return dynamic_cast<Task*>(Tasks()->FindTask(iType)); }
    bool ClickAndRun(const std::string& kPath)
    {
        // The result tells only whether the click succeeded; the frames run either way, so the
        // tasks have settled on return.
        const bool bClicked = Click(kPath);
        Run();
        return bClicked;
    }
    bool ClickAndRun(GCtrl* pkControl)
    {
        const bool bClicked = Click(pkControl);
        Run();
        return bClicked;
    }
    // The requests sent since the last call as "packet:bytes".
    std::vector<std::string> SentPackets()
    {
        std::vector<std::string> kOut;
        for (const RequestRecord& kRequest : TakeRequests())
            if (kRequest.usPacketId != 0)
                kOut.push_back(std::to_string(kRequest.usPacketId) + ":" + kRequest.Hex());
        return kOut;
    }
    // The chat lines the system messages posted since the last call.
    std::vector<std::string> ChatLines()
    {
        std::vector<std::string> kOut;
        // Takes every recorded message, not just chat lines, so call Answers first if a test needs
        // both.
        for (const TaskMessageRecord& kRecord : TakeMessages())
            if (const RvTaskMessage40* pkChat = kRecord.As<RvTaskMessage40>())
                kOut.push_back(pkChat->GetText());
        return kOut;
    }

    // Stays null until StartExperts has loaded the tables, and also if its load assertion fails.
    OwnPlayerStandIn* m_pkPlayer = nullptr;
    ProcProbe* m_pkProcProbe = nullptr;
    std::vector<catalogue_test::RawRecord> m_kClasses;
    std::vector<catalogue_test::RawRecord> m_kSkills;
    std::vector<catalogue_test::RawRecord> m_kClientSkills;
    std::vector<std::pair<int32_t, std::string>> m_kExpertTexts;
    std::vector<std::pair<int32_t, std::string>> m_kSystemTexts;
};

} // namespace window_test
