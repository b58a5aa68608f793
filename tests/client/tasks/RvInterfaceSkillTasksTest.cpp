// The skill tasks with their windows on the window test host, as a player meets them: the skill list opened
// from the menu (pages by expert class, a row clicked twice used, the states kept current, the toggle key),
// learning a skill from an expert's list (the confirmation, the request bytes, the list after the server's
// answer) and the two reset confirmations with their continue and cancel requests.

#include "tests/client/tasks/DialogTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_LearnSkill.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SkillList.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/FileCipherContext.h"
#include "client/data/FileCipherSettings.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvTableFileWriter.h"
#include "client/game/RvCSkillDataFields.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvExpertClassFields.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvUseSkillMessage.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvUnitMessages.h"
#include "client/tasks/RvInterfaceLearnSkillTask.h"
#include "client/tasks/RvInterfaceSkillAllResetTask.h"
#include "client/tasks/RvInterfaceSkillInfoTask.h"
#include "client/tasks/RvInterfaceStatusResetTask.h"
#include "tests/client/data/TableCatalogueSupport.h"

#include <cstdio>
#include <string>
#include <vector>

namespace window_test {
namespace {

// Id 7 is the player's own unit. It shows up as the bytes 07000000 in the expected packets, so
// changing it here means changing those strings too.
constexpr int32_t SKILL_OWN_ID = 7;
constexpr int32_t SKILL_OTHER_ID = 8;
constexpr int32_t EXPERT_SWORD = 3;
constexpr int32_t EXPERT_MAGIC = 5;
constexpr int32_t EXPERT_TAUGHT = 9;
// Expert 11 gets a table record in WriteExpertClasses but no test puts it in m_experts. It
// therefore stands for a class the tables know and the player does not.
constexpr int32_t EXPERT_NO_RECORD = 11;
// The running RvGameSystem sends packets with this id on its own, at moments the tests do not
// control. Sent() drops them so that an expected list holds only what the tasks sent.
constexpr uint16_t CLOCK_PACKET = 243;

class SkillUnit : public RvBaseUnit
{
public:
    // The unit keeps the data pointer it is given and builds no model, so status and player data
    // can be used without graphics assets.
    SkillUnit(int32_t iId, RvUnitData* pkData) : RvBaseUnit(iId) { m_unitData = pkData; }
    bool Initialize(int) override { return true; }
    bool CreateModel() override { return true; }
};

class SkillUnits : public RvUnitInfo
{
protected:
    // This is the one hook that differs from the real unit table: every unit comes out as a
    // SkillUnit, whatever kind is asked for. The rest of the unit handling is the base class's
    // own.
    RvBaseUnit* CreateUnit(int, int32_t iUnitId, RvUnitData* pkData) override { return new SkillUnit(iUnitId, pkData); }
};

// Stands in for the event scene. It registers under the type id of RvEventPlayAccess and
// implements that interface, so a task that looks the scene up by type gets the answer from the
// flag a test sets.
class SkillEventPlay : public RvTask, public RvEventPlayAccess
{
public:
    SkillEventPlay() { SetTypeId(RvEventPlayAccess::TYPE_ID); }
    bool IsPlaying() const override { return playing; }
    bool playing = false;
};

// A SkillData record: its expert class list (the list at 12), its class byte, passive byte and effect type.
struct SkillSpec
{
    int32_t iId;
    std::vector<int32_t> kClasses;
    uint8_t ucClass = 0;
    // Despite its name this value goes into the PASSIVE field, and 0 marks a passive skill. Skill
    // 1003 is the one written with 0, and the list test expects it enabled and marked.
    uint8_t ucActive = 1;
    // The effect decides whether a skill counts for the skill reset: 1302 with 308 ends that task,
    // while 1301 with 305 leaves it waiting.
    uint16_t usEffect = 0;
};

// The skill uses that reach every task: (skill id, target).
class SkillUseRecorder : public RvTask
{
public:
    // 9001 is only the recorder's own type id. Nothing addresses it by type; it sees skill uses
    // because they are posted to every task.
    SkillUseRecorder() { SetTypeId(9001); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        // Other messages also arrive here, so the cast filters them. Uses are kept in the order
        // received, and a test compares the whole vector, which also catches an unwanted second
        // use.
        if (const auto* pkUse = dynamic_cast<const RvUseSkillMessage*>(pkMessage))
            kUses.emplace_back(pkUse->GetSkillId(), pkUse->GetTargetId());
        return true;
    }
    std::vector<std::pair<int32_t, int32_t>> kUses;
};

class SkillTasks : public DialogTaskTest
{
protected:
    // Besides the interface tasks under test and their dialogs, the set names the tasks SetUp
    // registers for itself, such as the unit, player, field and game info tasks.
    std::set<int32_t> UnprobedTypes() const override
    {
        return {RV_TASK_TYPE_GAME_PROC_MANAGER,
                RV_TASK_TYPE_EVENT_PLAY,
                RV_TASK_TYPE_INTERFACE_YES_NO,
                RV_TASK_TYPE_INTERFACE_YES_NO_EDIT,
                RV_TASK_TYPE_INTERFACE_YES_NO_WIDE,
                RV_TASK_TYPE_INTERFACE_CALCULATOR,
                RV_TASK_TYPE_INTERFACE_LEARN_SKILL,
                RV_TASK_TYPE_INTERFACE_STATUS_RESET,
                RV_TASK_TYPE_INTERFACE_SKILL_ALL_RESET,
                RV_TASK_TYPE_INTERFACE_SKILL_INFO,
                RV_TASK_TYPE_INTERFACE_SYSTEM_MSG,
                RV_TASK_TYPE_GAME_SYSTEM,
                RV_TASK_TYPE_UNIT_INFO,
                RV_TASK_TYPE_PLAYER_INFO,
                RV_TASK_TYPE_FIELD_INFO,
                RV_TASK_TYPE_GAME_INFO};
    }
    void SetUp() override
    {
        DialogTaskTest::SetUp();
        // Each record covers one rule of the list. 1002 has two classes, 1003 is passive, 1004 has
        // class byte 2, 1005 has no class, and 1006 gets no client record below. 1301 and 1302
        // differ only in their effect and serve the reset test; the player never owns them.
        WriteSkills({{1001, {EXPERT_SWORD}},
                     {1002, {EXPERT_SWORD, EXPERT_MAGIC}},
                     {1003, {EXPERT_MAGIC}, 0, 0},
                     {1004, {EXPERT_SWORD}, 2},
                     {5704, {EXPERT_SWORD}},
                     {1005, {}},
                     {1006, {EXPERT_SWORD}},
                     {1301, {EXPERT_SWORD}, 0, 1, 305},
                     {1302, {EXPERT_SWORD}, 0, 1, 308}});
        // 1006, 5105 and 5106 are left out on purpose. The skill list drops a skill without a
        // client record, while the learn list keeps its slot with image 0. The names matter too:
        // 5102's is expected inside the confirmation question.
        WriteClientSkills({{1001, 60036, "斬撃"},
                           {1002, 61000, "氷刃"},
                           {1003, 60040, "心眼"},
                           {1004, 60036, "薬"},
                           {5704, 60036, "隠し"},
                           {1005, 60036, "無所属"},
                           {5101, 60036, "突き"},
                           {5102, 61000, "払い"},
                           {5103, 60036, "構え"},
                           {5104, 61000, "奥義"},
                           {5107, 61000, "返し"}});
        WriteExpertClasses();
        // An expert's name is text 10070 plus its class id, so class 9 reads text 10079. The
        // question text 31010 takes the skill's name at %s.
        ClientTexts({{31010, "%sを習得しますか？"},
                     {26160, "全スキルをリセットしますか？"},
                     {26180, "ステータスをリセットしますか？"},
                     {26170, "基本"},
                     {26171, "行動"},
                     {26172, "交流"},
                     {26173, "感情"},
                     {26174, "その他"},
                     {10070 + EXPERT_SWORD, "剣術"},
                     {10070 + EXPERT_MAGIC, "魔法"},
                     {10070 + EXPERT_TAUGHT, "槍術"}});
        StartGame({{37000, "使用"},
                   {37001, "閉じる"},
                   {37100, "スキル"},
                   {37101, "コマンド"},
                   {37102, "スキル一覧"},
                   {36000, "習得"},
                   {36001, "閉じる"},
                   {36100, "スキル習得"}});
        // The table files have to be on disk before this task loads them. The assertions on skill,
        // client skill and expert records further down show that loading worked, so a broken table
        // fails in SetUp and not in the middle of a test.
        Tasks()->RegisterTask(new RvGameInfoTask, RvGameInfoTask::TASK_NAME, 2, 0.0f, true, true);
        Tasks()->RegisterTask(new RvFieldInfoTask, RvFieldInfoTask::REGISTERED_NAME, RvFieldInfoTask::RUN_ORDER, 0.0f,
                              true, true);
        m_pkUnits = new SkillUnits;
        Tasks()->RegisterTask(m_pkUnits, RvUnitInfo::TASK_NAME, RvUnitInfo::RUN_ORDER, 0.0f, true, true);
        Tasks()->RegisterTask(new RvPlayerInfo, RvPlayerInfo::TASK_NAME, RvPlayerInfo::RUN_ORDER, 0.0f, true, true);
        m_pkClock = AddTask(new RvGameSystem, 3);
        m_pkEvents = AddTask(new SkillEventPlay, 4);
        m_pkUses = AddTask(new SkillUseRecorder, 5);
        Settle();
        // The flags ask for the status, appearance and player data parts. The two pointers fetched
        // below come from this data and are asserted, because every test writes through them.
        RvUnitDataPtr spData = new RvUnitData(RV_UNIT_STATUS | RV_UNIT_APPEARANCE | RV_UNIT_PLAYER_DATA);
        const float afAt[3] = {0.0f, 0.0f, 0.0f};
        ASSERT_TRUE(m_pkUnits->AddUnit(RV_UNIT_OWN_PLAYER, SKILL_OWN_ID, "hero", 0, afAt, 0.0f, spData));
        // The own unit is first added and then announced with message 222. Settle lets the tasks
        // handle that before the data pointers are fetched.
        RvTaskMessage222* pkPop = new RvTaskMessage222();
        pkPop->SetUnitId(SKILL_OWN_ID);
        Tasks()->PostMessage(pkPop);
        Settle();
        m_pkData = m_pkUnits->GetPlayerData(SKILL_OWN_ID);
        m_pkStatus = m_pkUnits->GetUnitStatus(SKILL_OWN_ID);
        ASSERT_NE(m_pkData, nullptr);
        ASSERT_NE(m_pkStatus, nullptr);
        m_pkStatus->m_unitId = SKILL_OWN_ID;
        RvGameInfoTask* pkInfo = dynamic_cast<RvGameInfoTask*>(Tasks()->FindTask(RV_TASK_TYPE_GAME_INFO));
        ASSERT_NE(pkInfo, nullptr);
        ASSERT_NE(pkInfo->GetSkillData(1001), nullptr);
        // Two entries for 1002 prove that the variable-length class list was read with the right
        // element size, which the fixed fields alone would not show.
        ASSERT_EQ(pkInfo->GetSkillData(1002)->m_kHeadList.size(), 2u);
        ASSERT_NE(pkInfo->GetCSkillData(1001), nullptr);
        ASSERT_NE(pkInfo->GetExpertClassData(EXPERT_TAUGHT), nullptr);
        // The player owns these seven skills, yet only 1001, 1002 and 1003 may appear in the list;
        // the other four are there to be filtered out. Each entry needs its m_skillData pointer,
        // because the class list and the passive byte live in the table record.
        for (int32_t iId : {1001, 1002, 1003, 1004, 5704, 1005, 1006}) {
            RvSkillEntry& kEntry = m_pkData->m_skills[static_cast<uint32_t>(iId)];
            kEntry.m_skillId = iId;
            kEntry.m_skillData = pkInfo->GetSkillData(iId);
            // The passive skill starts with its flag clear, so the list can only show it as
            // enabled by looking at the passive byte.
            kEntry.m_usable = iId == 1003 ? 0 : 1;
        }
        // Start-up posts messages and requests of its own. Emptying both records here lets a test
        // count from zero.
        TakeMessages();
        TakeRequests();
    }

    // Writes SkillData.bin with its format text. A record is laid out as 208 bytes in memory, but
    // the 12 bytes of each of its four lists are replaced in the file by a count and the elements.
    // The pieces written are 0-12, 24-44, 56-144, 156-164 and 176-208: 160 bytes plus four gaps of
    // 12 make 208.
    void WriteSkills(const std::vector<SkillSpec>& kSkills)
    {
        RvTableFileWriter kWriter(4); // the four lists of a record
        for (const SkillSpec& kSkill : kSkills) {
            catalogue_test::RawRecord kRaw(208);
            // A field is only saved if its offset falls in one of the copied pieces. A value put
            // at 12, 44, 144 or 164 would land in a list's gap and be lost.
            kRaw.Put<int32_t>(0, kSkill.iId)
                .Put<uint8_t>(RvSkillField::CLASS, kSkill.ucClass)
                .Put<uint8_t>(RvSkillField::PASSIVE, kSkill.ucActive)
                .Put<uint16_t>(RvSkillField::FUNCTION_CODE, kSkill.usEffect);
            const std::string& kBytes = kRaw.Bytes();
            kWriter.BeginRecord();
            kWriter.AddBytes(kBytes.data(), 12);
            // The head list is the only one filled. For 1002 the file gets a count of 2 followed
            // by 3 and 5, and for 1005 a count of 0 with no element after it.
            kWriter.AddCount(static_cast<int16_t>(kSkill.kClasses.size()));
            for (int32_t iClass : kSkill.kClasses)
                kWriter.AddInt32(iClass);
            kWriter.AddBytes(kBytes.data() + 24, 20);
            kWriter.AddCount(0);
            kWriter.AddBytes(kBytes.data() + 56, 88);
            kWriter.AddCount(0);
            kWriter.AddBytes(kBytes.data() + 156, 8);
            kWriter.AddCount(0);
            kWriter.AddBytes(kBytes.data() + 176, 32);
        }
        Encrypted("BinaryData/Shield/SkillData.bin", kWriter.Bytes());
        // The format must mirror the writing order above: blocks of 12, 20, 88, 8 and 32 bytes
        // with a list between each two. An element of the first list is 4 bytes wide, matching
        // AddInt32. If sizes here and above drift apart, every later field is read from the wrong
        // place.
        Encrypted("BinaryData/Shield/SkillDataFormat.txt",
                  "ary\tu8\t12\thead\nlist_begin\tRvConditionTbl\nmma\tu8\t4\tc\nlist_end\n"
                  "ary\tu8\t20\tbody\nlist_begin\tRvCostTbl\nmma\tu8\t8\tc\nlist_end\n"
                  "ary\tu8\t88\tmiddle\nlist_begin\tRvAddStatusTbl\nmma\tu8\t12\ts\nlist_end\n"
                  "ary\tu8\t8\tafter\nlist_begin\tRvSkillTbl\nmmb\ts32\tskill\nlist_end\n"
                  "ary\tu8\t32\ttail\n");
    }
    struct ClientSkill
    {
        int32_t iId;
        uint16_t usIcon;
        const char* pcName;
    };
    // These records have no lists, so the whole struct is written as it lies in memory and the
    // schema needs nothing but its size.
    void WriteClientSkills(const std::vector<ClientSkill>& kSkills)
    {
        std::vector<catalogue_test::RawRecord> kRecords;
        for (const ClientSkill& kSkill : kSkills) {
            catalogue_test::RawRecord kRecord(sizeof(RvCSkillDataRecord));
            kRecord.Put<int32_t>(0, kSkill.iId)
                .PutText(RvCSkillField::NAME, kSkill.pcName)
                .Put<uint16_t>(RvCSkillField::ICON, kSkill.usIcon);
            kRecords.push_back(kRecord);
        }
        Encrypted("BinaryData/Shield/CSkillData.bin", catalogue_test::PlainFile(kRecords));
        Encrypted("BinaryData/Shield/CSkillDataFormat.txt", catalogue_test::PlainSchema(sizeof(RvCSkillDataRecord)));
    }
    // Expert 9 teaches: class 0 rank 0 (two needed) 5101 and 5102, rank 1 nothing, rank 2 (one needed) 5103;
    // class 1 (the highest, ranks up to 1) rank 0 5104, rank 1 5105, rank 2 5106 (past the highest rank).
    // Expert 11 has a record but the player no expert record; expert 3 has none (-1: no class numbers).
    void WriteExpertClasses()
    {
        using namespace RvExpertClassLayout;
        // Writes one rank of one class number: first how many skills it requires, then the skill
        // ids at 4 bytes each. For class 1, rank 1, the number goes to BLOCKS + BLOCK_SIZE +
        // STEP_SIZE and the fourth skill 16 bytes after it.
        auto Step = [](catalogue_test::RawRecord& kRecord, int c, int r, int32_t iRequired,
                       std::vector<int32_t> kSkills) {
            kRecord.Put<int32_t>(BLOCKS + BLOCK_SIZE * c + STEP_SIZE * r, iRequired);
            for (size_t k = 0; k < kSkills.size(); ++k)
                kRecord.Put<int32_t>(BLOCKS + 4 + BLOCK_SIZE * c + STEP_SIZE * r + 4 * k, kSkills[k]);
        };
        // The highest class and the highest rank are both 1, and the rank bound applies to the
        // highest class only: class 0 still shows its rank 2, class 1 stops after rank 1.
        catalogue_test::RawRecord kTaught(sizeof(RvExpertClassDataRecord));
        kTaught.Put<int32_t>(0, EXPERT_TAUGHT).Put<int16_t>(HIGHEST_CLASS, 1).Put<int16_t>(HIGHEST_RANK, 1);
        Step(kTaught, 0, 0, 2, {5101, 5102});
        // Two skills with only one required: once 5103 is learned the row is full while 5107 is
        // still open, which is the case the limit test needs.
        Step(kTaught, 0, 2, 1, {5103, 5107});
        Step(kTaught, 1, 0, 1, {5104});
        // The three zeros push 5105 into the fourth slot. This gives a row whose leading slots are
        // empty and whose only skill has no client record.
        Step(kTaught, 1, 1, 1, {0, 0, 0, 5105});
        Step(kTaught, 1, 2, 1, {5106});
        catalogue_test::RawRecord kEmpty(sizeof(RvExpertClassDataRecord));
        // With -1 as the highest class number there is no class to walk through, so the learn
        // window opens with a header and no rows.
        kEmpty.Put<int32_t>(0, EXPERT_SWORD).Put<int16_t>(HIGHEST_CLASS, -1);
        catalogue_test::RawRecord kOrphan(sizeof(RvExpertClassDataRecord));
        kOrphan.Put<int32_t>(0, EXPERT_NO_RECORD).Put<int16_t>(HIGHEST_CLASS, 0);
        Encrypted("BinaryData/Shield/ExpertClassData.bin", catalogue_test::PlainFile({kTaught, kEmpty, kOrphan}));
        Encrypted("BinaryData/Shield/ExpertDataFormat.txt",
                  catalogue_test::PlainSchema(sizeof(RvExpertClassDataRecord)));
    }
    // Writes the plain file and then encrypts it in place under the key from FileCipherSettings.
    // The backup this leaves is deleted so that the data folder holds only the table. A failed
    // ASSERT here leaves only this helper, so SetUp would run on until its own assertions fail.
    void Encrypted(const std::string& kName, const std::string& kBytes)
    {
        unsigned char aucKey[FileCipherSettings::KEY_SIZE];
        FileCipherSettings::CopyKey(aucKey);
        Data().Write(kName, kBytes);
        char acBackup[FileCipherContext::BACKUP_PATH_SIZE];
        ASSERT_EQ(EncryptFileInPlace((Data() / kName).c_str(), aucKey, acBackup), FILE_CIPHER_OK);
        std::remove(acBackup);
    }
    // Sets one bit per skill, counted from id 5000. For 5101, n is 101, which is byte 12 and bit
    // 5; for 5107 it is byte 13 and bit 3. The id must be 5000 or more, or the index turns
    // negative.
    void SetMark(int32_t iSkillId)
    {
        const int n = iSkillId - 5000;
        m_pkData->m_flags5000[n / 8] |= static_cast<uint8_t>(1u << (n % 8));
    }
    // Gives null both when no task of that type runs and when the running one is of another class.
    // Tests that only ask whether a dialog is open therefore use RvTask as the type.
    template <class Task> Task* Running(int32_t iType) const { return dynamic_cast<Task*>(Tasks()->FindTask(iType)); }
    // Posting only queues the message. Run lets the tasks handle it, so the next check in the test
    // already sees the result. ToAll does the same for a message meant for every task.
    void To(int32_t iType, RvTaskMessage* pkMessage)
    {
        Tasks()->PostMessageToType(pkMessage, iType);
        Run();
    }
    void ToAll(RvTaskMessage* pkMessage)
    {
        Tasks()->PostMessage(pkMessage);
        Run();
    }
    bool Shown(int32_t iWindowId)
    {
        // A window id that has no control counts as not shown, so this also holds for a window
        // that was never opened.
        KvUI_WindowCtrl* pkWindow = WindowOf(RvUI_InterfaceManager::GetWindow(iWindowId));
        return pkWindow && pkWindow->IsVisible();
    }
    // Counts over all messages recorded since the last TakeMessages without removing them. A test
    // that expects an exact number has to empty the record first.
    int Count(uint32_t uiCode, int32_t iTarget) const
    {
        int n = 0;
        for (const TaskMessageRecord& kRecord : Messages())
            n += kRecord.uiCode == uiCode && kRecord.iTargetType == iTarget;
        return n;
    }
    // The packets sent, as "<id>:<hex of the whole packet>", without the game clock's.
    std::vector<std::string> Sent()
    {
        std::vector<std::string> kOut;
        for (const RequestRecord& kRequest : TakeRequests())
            if (kRequest.usPacketId != CLOCK_PACKET)
                kOut.push_back(std::to_string(kRequest.usPacketId) + ":" + kRequest.Hex());
        return kOut;
    }

    SkillUnits* m_pkUnits = nullptr;
    RvGameSystem* m_pkClock = nullptr;
    SkillEventPlay* m_pkEvents = nullptr;
    SkillUseRecorder* m_pkUses = nullptr;
    // Both pointers lead into the live data of the own unit. A test plays the server by writing
    // here and then posting the matching message or running a frame.
    RvPlayerData* m_pkData = nullptr;
    RvUnitStatus* m_pkStatus = nullptr;
};

// ---- the skill list

TEST_F(SkillTasks, TheSkillListPagesItsSkillsAndUsesARowClickedTwice)
{
    // The 0 opens the window at normal size, where a 2 would open it minimised. The -1 names no
    // tab and so leaves the choice to the last one shown.
    Request(new RvProcRequestMessage(RV_INTERFACE_SKILL_INFO, 0, -1, 0, 0));
    auto* pkTask = Running<RvInterfaceSkillInfoTask>(RV_TASK_TYPE_INTERFACE_SKILL_INFO);
    ASSERT_NE(pkTask, nullptr);
    auto* pkWindow = WindowById<RvUI_Window_SkillList>(RV_WINDOW_SKILL_LIST);
    ASSERT_NE(pkWindow, nullptr);
    // Two pages by the first class of each skill; the unlisted kind, 5704, an empty class list and a skill without
    // its client record are left out.
    const std::vector<SkillPage>& kPages = pkTask->GetSkillPages();
    ASSERT_EQ(kPages.size(), 2u);
    EXPECT_EQ(kPages[0].classId, EXPERT_SWORD);
    EXPECT_STREQ(kPages[0].name, "剣術");
    ASSERT_EQ(kPages[0].skills.size(), 2u);
    EXPECT_EQ(pkTask->GetSkillIdAt(0, 0), 1001);
    EXPECT_EQ(pkTask->GetSkillIdAt(0, 1), 1002) << "a skill of two classes is listed under its first";
    EXPECT_EQ(pkTask->GetSkillIdAt(1, 0), 1003);
    // A row past the end, a page past the end and a negative page give -1 rather than reading
    // outside the vectors.
    EXPECT_EQ(pkTask->GetSkillIdAt(1, 1), -1);
    EXPECT_EQ(pkTask->GetSkillIdAt(2, 0), -1);
    EXPECT_EQ(pkTask->GetSkillIdAt(-1, 0), -1);
    EXPECT_EQ(pkTask->GetShownTab(), 0);
    // The shortcut bar finds these answers through the skill-list interface of the task it looks up by type.
    const auto* pkAccess = dynamic_cast<const RvSkillListAccess*>(static_cast<RvTask*>(pkTask));
    ASSERT_NE(pkAccess, nullptr);
    EXPECT_EQ(pkAccess->GetSkillIdAt(1, 0), 1003);
    // The passive skill is usable although its available flag is clear, and shows the mark.
    const SkillIconEntry& kPassive = pkWindow->GetRows(0)[3].entries[0];
    EXPECT_EQ(kPassive.enabled, 1);
    EXPECT_EQ(kPassive.marked, 1);
    EXPECT_TRUE(pkWindow->GetGrid(0).rows[3].cells[0].markImage->IsVisible());
    EXPECT_EQ(pkWindow->GetRows(0)[1].entries[0].imageId, 60036);
    // The commands: five pages, the fourth with twelve rows, command 13 in none.
    ASSERT_EQ(pkTask->GetCommandPages().size(), 5u);
    EXPECT_EQ(pkTask->GetCommandPages()[3].commands.size(), 12u);
    EXPECT_EQ(pkTask->GetCommandIdAt(3, 8), 36);
    // Row 4 is the last of the fifth page and row 5 already gives -1, so that page has five
    // commands.
    EXPECT_EQ(pkTask->GetCommandIdAt(4, 4), 32);
    EXPECT_EQ(pkTask->GetCommandIdAt(4, 5), -1);
    EXPECT_STREQ(pkTask->GetCommandPages()[1].name, "行動");

    // A click selects; a click on another row moves the selection; the second click on it uses the skill.
    ASSERT_TRUE(Click("SkillList/SkillPage/Row1/Cell0/Icon"));
    Run();
    ASSERT_TRUE(Click("SkillList/SkillPage/Row1/Cell1/Icon"));
    Run();
    EXPECT_TRUE(m_pkUses->kUses.empty());
    // The selection comes back in two parts, the page as the result and the row through the
    // argument. Starting at -1 makes sure that the 1 was really written by the call.
    int32_t iRow = -1;
    EXPECT_EQ(pkTask->GetSkillSelection(iRow), 0);
    EXPECT_EQ(iRow, 1);
    // This is the second click on 1002 in a row. The earlier click on 1001 does not count towards
    // it, or the use would have come one click sooner.
    ASSERT_TRUE(Click("SkillList/SkillPage/Row1/Cell1/Icon"));
    Run();
    EXPECT_EQ(m_pkUses->kUses, (std::vector<std::pair<int32_t, int32_t>>{{1002, -1}}));
    TakeMessages();

    // While 1002 is being cast the list refuses it: the left button uses the selection only when it may.
    m_pkData->m_skills[1002].m_usable = 0;
    m_pkStatus->m_actionState = 1;
    m_pkStatus->m_skillId = 1002;
    m_pkStatus->m_skillCastTime = m_pkClock->GetServerTime() + 5.0f;
    ASSERT_TRUE(Click("SkillList/BottomBar/Left"));
    Run();
    EXPECT_EQ(m_pkUses->kUses.size(), 1u) << "a skill being cast is not used again";
    // The frame's refresh: the casting row shows state 2 with its cast time running.
    Frame();
    EXPECT_EQ(pkWindow->GetRows(0)[1].entries[1].overlayType, 2);
    EXPECT_GT(pkWindow->GetRows(0)[1].entries[1].overlayTotal, 0.0f);
    // The cast is over and 1001 now cools down for 30 seconds instead. Its row must change to
    // overlay 1 with a second running time, and its icon must stop taking clicks.
    m_pkStatus->m_actionState = 0;
    m_pkData->m_skills[1001].m_usable = 0;
    m_pkData->m_skills[1001].m_cooldownEnd = m_pkClock->GetServerTime() + 30.0f;
    m_pkData->m_skills[1001].m_lastUseTick = 0;
    Frame();
    const SkillIconEntry& kCooling = pkWindow->GetRows(0)[1].entries[0];
    EXPECT_EQ(kCooling.overlayType, 1);
    EXPECT_EQ(kCooling.enabled, 0);
    EXPECT_GT(kCooling.secondTotal, 0.0f);
    EXPECT_FALSE(pkWindow->GetGrid(0).rows[1].cells[0].icon->IsClickEnable());
    // An event scene disables every row, the passive one too.
    m_pkEvents->playing = true;
    Frame();
    EXPECT_EQ(pkWindow->GetRows(0)[3].entries[0].enabled, 0);
    m_pkEvents->playing = false;

    // A learned skill rebuilds the pages (and drops the selection).
    m_pkData->m_skills.erase(1002);
    ToAll(new RvTaskMessage428(SKILL_OWN_ID, 1002));
    EXPECT_EQ(pkTask->GetSkillIdAt(0, 1), -1);
    EXPECT_EQ(pkTask->GetSkillSelection(iRow), -1);
}

TEST_F(SkillTasks, TheToggleKeySwitchesOrClosesAndTheCloseButtonEnds)
{
    Request(new RvProcRequestMessage(RV_INTERFACE_SKILL_INFO, 0, 1, 0, 0));
    auto* pkWindow = WindowById<RvUI_Window_SkillList>(RV_WINDOW_SKILL_LIST);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetSelectedTab(), 1) << "the key opens the command tab";
    EXPECT_TRUE(pkWindow->GetPage(1)->IsVisible());
    // The other tab: switched; the tab shown: the task ends and its window closes.
    To(RV_TASK_TYPE_INTERFACE_SKILL_INFO, new RvTaskMessage(RV_TMES_FEATURE_AGAIN, 0, 0));
    EXPECT_EQ(pkWindow->GetSelectedTab(), 0);
    EXPECT_NE(Running<RvInterfaceSkillInfoTask>(RV_TASK_TYPE_INTERFACE_SKILL_INFO), nullptr);
    To(RV_TASK_TYPE_INTERFACE_SKILL_INFO, new RvTaskMessage(RV_TMES_FEATURE_AGAIN, 0, 0));
    EXPECT_EQ(Running<RvInterfaceSkillInfoTask>(RV_TASK_TYPE_INTERFACE_SKILL_INFO), nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_SKILL_LIST), 4);

    // Opened again from the menu (tab kept); the right button ends it.
    Request(new RvProcRequestMessage(RV_INTERFACE_SKILL_INFO, 0, -1, 0, 0));
    ASSERT_NE(Running<RvInterfaceSkillInfoTask>(RV_TASK_TYPE_INTERFACE_SKILL_INFO), nullptr);
    // The window is looked up again because the earlier pointer belongs to the opening that was
    // closed. Tab 0 was the last one shown before that.
    EXPECT_EQ(WindowById<RvUI_Window_SkillList>(RV_WINDOW_SKILL_LIST)->GetSelectedTab(), 0);
    ASSERT_TRUE(Click("SkillList/BottomBar/Right"));
    Run();
    EXPECT_EQ(Running<RvInterfaceSkillInfoTask>(RV_TASK_TYPE_INTERFACE_SKILL_INFO), nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_SKILL_LIST), 4);
}

TEST_F(SkillTasks, TheCommandRowsFollowThePlayersStates)
{
    Request(new RvProcRequestMessage(RV_INTERFACE_SKILL_INFO, 2, 1, 0, 0));
    auto* pkTask = Running<RvInterfaceSkillInfoTask>(RV_TASK_TYPE_INTERFACE_SKILL_INFO);
    auto* pkWindow = WindowById<RvUI_Window_SkillList>(RV_WINDOW_SKILL_LIST);
    ASSERT_NE(pkTask, nullptr);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_TRUE(pkWindow->IsMinimized()) << "mode 2 opens it minimised";
    EXPECT_EQ(pkTask->GetShownTab(), 1);
    // Following, a pending request of kind 5, the form-change effect and the auto-attack: rows marked on.
    m_pkData->m_followArmed = true;
    m_pkData->m_pendingRequestKind = 5;
    m_pkStatus->m_busy = 1;
    RvStatusEffectEntry kEffect;
    kEffect.m_effectId = 801;
    m_pkStatus->m_statusEffects[801] = kEffect;
    Frame();
    struct Case
    {
        // Carries the description printed on failure, since the loop checks every case at the same
        // source line.
        const char* pcWhat;
        int iPage;
        int iRow;
        int32_t iImage;
        int32_t iOverlay;
    };
    const Case akCases[] = {
        {"command 0 while attacking", 0, 0, 60001, 4},
        {"command 2 while following", 0, 2, 60003, 4},
        {"command 9 with request kind 5", 2, 0, 60015, 4},
        {"command 25 with effect 801", 1, 3, 60012, 4},
    };
    for (const Case& kCase : akCases) {
        // This reads the task's own copy of the rows. The checks after the loop then read the
        // window's copy, so a change that is worked out but never passed on is caught as well.
        const SkillIconEntry& kEntry = pkTask->GetCommandPages()[kCase.iPage].commands[kCase.iRow].icon;
        EXPECT_EQ(kEntry.imageId, kCase.iImage) << kCase.pcWhat;
        EXPECT_EQ(kEntry.overlayType, kCase.iOverlay) << kCase.pcWhat;
    }
    // The window got the changed rows (page 1 of the window, the command page's group and row).
    EXPECT_EQ(pkWindow->GetRows(1)[1].entries[0].overlayType, 4);
    EXPECT_EQ(pkWindow->GetRows(1)[1].entries[2].overlayType, 4);
    // Command 10's request kinds are 8 and 9: kind 5 leaves it off.
    EXPECT_NE(pkTask->GetCommandPages()[2].commands[1].icon.overlayType, 4);
}

// ---- learning a skill

TEST_F(SkillTasks, LearningASkillAsksConfirmsAndSendsTheRequest)
{
    // The player stands at class number 0, rank 2 with 4250 points. Rows of class 1 are therefore
    // above the player and must come out marked, even where the skill mark is set.
    m_pkData->m_experts[EXPERT_TAUGHT].m_classId = EXPERT_TAUGHT;
    m_pkData->m_experts[EXPERT_TAUGHT].m_rank = 0;    // class number 0
    m_pkData->m_experts[EXPERT_TAUGHT].m_subRank = 2; // rank 2
    m_pkData->m_experts[EXPERT_TAUGHT].m_remainder = 4250;
    // 5105 is the one listed skill without a mark, which makes the last row of the table marked
    // for that reason.
    for (int32_t iId : {5101, 5102, 5103, 5104, 5107})
        SetMark(iId);
    // A skill counts as learned when the player owns it. Learning 5101 in advance gives row 1 a
    // count of 1 against its limit of 2.
    m_pkData->m_skills[5101].m_skillId = 5101;
    Request(new RvProcRequestMessage(RV_INTERFACE_LEARN_SKILL, EXPERT_TAUGHT, 0, 0, 0));
    auto* pkTask = Running<RvInterfaceLearnSkillTask>(RV_TASK_TYPE_INTERFACE_LEARN_SKILL);
    ASSERT_NE(pkTask, nullptr);
    auto* pkWindow = WindowById<RvUI_Window_LearnSkill>(RV_WINDOW_LEARN_SKILL);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_STREQ(pkTask->GetHeader().name, "槍術");
    EXPECT_EQ(pkTask->GetHeader().rank, 2);
    EXPECT_EQ(pkTask->GetHeader().points, 4250);

    struct Case
    {
        const char* pcWhat;
        int32_t iKind;
        // For a heading this is the class number, for a skill row the rank. The limit is the
        // number of skills the rank requires and the count is how many of them are learned.
        int32_t iNumber;
        int32_t iLimit;
        int32_t iCount;
        std::vector<int> kMarked; // per slot 0-3: 1 marked, 0 open, -1 empty
        std::vector<int> kLearned;
    };
    const Case akCases[] = {
        {"class 0's heading", 0, 0, 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"rank 0: 5101 learned, 5102 open", 1, 0, 2, 1, {0, 0, -1, -1}, {1, 0, 0, 0}},
        {"rank 2 (rank 1 has no skill): 5103 and 5107 open", 1, 2, 1, 0, {0, 0, -1, -1}, {0, 0, 0, 0}},
        {"class 1's heading", 0, 1, 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"above the current class: marked", 1, 0, 1, 0, {1, -1, -1, -1}, {0, 0, 0, 0}},
        {"no skill mark: marked, empty slots too", 1, 1, 1, 0, {1, 1, 1, 1}, {0, 0, 0, 0}},
    };
    const std::vector<LearnSkillEntry>& kEntries = pkTask->GetEntries();
    // Class 0 gives a heading and ranks 0 and 2, class 1 a heading and ranks 0 and 1, which makes
    // six entries. Rank 1 of class 0 takes no place, so rank 2 is entry 2.
    ASSERT_EQ(kEntries.size(), std::size(akCases)) << "rank 2 of the highest class lies past its highest rank";
    for (size_t i = 0; i < kEntries.size(); ++i) {
        const Case& kCase = akCases[i];
        const LearnSkillRow& kRow = kEntries[i].row;
        EXPECT_EQ(kRow.kind, kCase.iKind) << kCase.pcWhat;
        EXPECT_EQ(kRow.number, kCase.iNumber) << kCase.pcWhat;
        EXPECT_EQ(kRow.limit, kCase.iLimit) << kCase.pcWhat;
        EXPECT_EQ(kRow.count, kCase.iCount) << kCase.pcWhat;
        // Headings have no skill slots to compare, so only their kind, number, limit and count are
        // checked.
        for (int k = 0; k < 4 && kCase.iKind != 0; ++k) {
            if (kCase.kMarked[k] == -1 && kCase.iNumber != 1) {
                EXPECT_EQ(kRow.skills[k].imageId, -1) << kCase.pcWhat << " slot " << k;
                continue;
            }
            EXPECT_EQ(kRow.skills[k].marked, kCase.kMarked[k] == 1 ? 1 : 0) << kCase.pcWhat << " slot " << k;
            EXPECT_EQ(kRow.skills[k].learned, kCase.kLearned[k]) << kCase.pcWhat << " slot " << k;
        }
        if (kCase.iKind != 0) {
            // The tables here fill at most four slots, so the fifth must stay empty with image -1.
            // That differs from image 0, which marks a slot that is kept but has no client record.
            EXPECT_EQ(kRow.skills[4].imageId, -1) << kCase.pcWhat;
        }
    }
    EXPECT_EQ(kEntries[1].row.skills[0].imageId, 60036);
    EXPECT_EQ(kEntries[5].row.skills[3].imageId, 0) << "a skill without its client record keeps its slot";
    EXPECT_EQ(pkWindow->GetList().size(), kEntries.size());

    // A click on the learned skill only selects it; a second asks nothing (learned); the open one twice asks.
    ASSERT_TRUE(Click("LearnSkill/Row1/Slot0/Icon"));
    Run();
    EXPECT_EQ(pkTask->GetSelectedRow(), 1);
    EXPECT_EQ(pkTask->GetSelectedSlot(), 0);
    // The left button acts on the current selection, here 5101, without a second click on the row.
    // Being learned is then the only thing that can stop the question.
    ASSERT_TRUE(Click("LearnSkill/BottomBar/Left"));
    Run();
    EXPECT_EQ(Running<RvTask>(RV_TASK_TYPE_INTERFACE_YES_NO), nullptr) << "a learned skill is not learned again";
    ASSERT_TRUE(Click("LearnSkill/Row1/Slot1/Icon"));
    Run();
    EXPECT_EQ(Running<RvTask>(RV_TASK_TYPE_INTERFACE_YES_NO), nullptr) << "the first click only moves the selection";
    ASSERT_TRUE(Click("LearnSkill/Row1/Slot1/Icon"));
    Run();
    ASSERT_NE(Running<RvTask>(RV_TASK_TYPE_INTERFACE_YES_NO), nullptr) << "the confirmation is open";
    EXPECT_NE(RvUI_InterfaceManager::GetWindow(RV_WINDOW_YES_NO), 0);
    EXPECT_EQ(TextOf("YesNo/MessageA"), "払いを習得しますか？") << "the question names the skill";
    // Clears what was sent so far, so that the empty list after the No answer speaks for that
    // answer alone.
    TakeRequests();

    // No: the dialog closes and nothing is sent.
    ASSERT_TRUE(Click("YesNo/AnswerBar/Answers/No"));
    Run();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Running<RvTask>(RV_TASK_TYPE_INTERFACE_YES_NO), nullptr);
    // Yes: the learn request, packet 81 with the own unit id and the skill id; the dialog stays until 428.
    ASSERT_TRUE(Click("LearnSkill/BottomBar/Left"));
    Run();
    ASSERT_NE(Running<RvTask>(RV_TASK_TYPE_INTERFACE_YES_NO), nullptr);
    ASSERT_TRUE(Click("YesNo/AnswerBar/Answers/Yes"));
    Run();
    // The bytes are little-endian: 0c00 is the length 12, 5100 is packet 81, then unit 7 and skill
    // 5102, which is 0x13ee.
    EXPECT_EQ(Sent(), std::vector<std::string>{"81:0c005100"
                                               "07000000"
                                               "ee130000"});
    // The skill must be in the player's data before 428 arrives, because the list counts the owned
    // skills when it rebuilds. Row 1 then goes from 1 to 2.
    m_pkData->m_skills[5102].m_skillId = 5102;
    ToAll(new RvTaskMessage428(SKILL_OWN_ID, 5102));
    EXPECT_EQ(Running<RvTask>(RV_TASK_TYPE_INTERFACE_YES_NO), nullptr) << "the server's answer closes the dialog";
    EXPECT_EQ(pkTask->GetEntries()[1].row.count, 2);
    EXPECT_EQ(pkTask->GetSelectedRow(), 1) << "the selection lives on";
    ASSERT_NE(pkWindow->GetGridRow(1).icons[1]->GetCaption(), nullptr);
    EXPECT_EQ(pkWindow->GetGridRow(1).icons[1]->GetCaption()->GetText(), u"L");

    // The server replaces the learned skills without 5101: its mark goes, the count with it.
    m_pkData->m_skills.erase(5101);
    ToAll(new RvTaskMessage(431, 0, 0));
    EXPECT_EQ(pkTask->GetEntries()[1].row.skills[0].learned, 0);
    EXPECT_EQ(pkTask->GetEntries()[1].row.count, 1);

    // The close box (956 with 0x40000 and 4) ends the task and closes the window.
    To(RV_TASK_TYPE_INTERFACE_LEARN_SKILL, new RvTaskMessage(RvTaskMessage956::CODE, 0x40000, 4));
    EXPECT_EQ(Running<RvInterfaceLearnSkillTask>(RV_TASK_TYPE_INTERFACE_LEARN_SKILL), nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_LEARN_SKILL), 4);
}

TEST_F(SkillTasks, LearningIsRefusedWhereTheListSaysSoAndMissingRecordsEndTheTask)
{
    m_pkData->m_experts[EXPERT_TAUGHT].m_classId = EXPERT_TAUGHT;
    m_pkData->m_experts[EXPERT_TAUGHT].m_subRank = 2;
    for (int32_t iId : {5101, 5102, 5103, 5104, 5107})
        SetMark(iId);
    // 901 from the expert task: the given class 1, rank 0 and learning not allowed: every slot marked.
    Request(new RvTaskMessage901(EXPERT_TAUGHT, 1200, 1, 0, 0));
    auto* pkTask = Running<RvInterfaceLearnSkillTask>(RV_TASK_TYPE_INTERFACE_LEARN_SKILL);
    ASSERT_NE(pkTask, nullptr);
    auto* pkWindow = WindowById<RvUI_Window_LearnSkill>(RV_WINDOW_LEARN_SKILL);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkTask->GetHeader().classNumber, 1);
    EXPECT_EQ(pkTask->GetHeader().points, 1200);
    for (const LearnSkillEntry& kEntry : pkTask->GetEntries())
        for (int k = 0; k < 4 && kEntry.row.kind != 0; ++k)
            EXPECT_EQ(kEntry.row.skills[k].marked, 1);
    // One click selects 5102 and the button then tries to learn it. The selection itself is
    // allowed on a marked slot; only the question must not come.
    ASSERT_TRUE(Click("LearnSkill/Row1/Slot1/Icon"));
    Run();
    ASSERT_TRUE(Click("LearnSkill/BottomBar/Left"));
    Run();
    EXPECT_EQ(Running<RvTask>(RV_TASK_TYPE_INTERFACE_YES_NO), nullptr) << "nothing can be learned";

    // A second request resets the running task: allowed now, at class 0 rank 2.
    Request(new RvTaskMessage901(EXPERT_TAUGHT, 0, 0, 2, 1));
    // Comparing the pointer shows that the task was reused. The selection at -1 shows that its
    // state was started afresh all the same.
    ASSERT_EQ(Running<RvInterfaceLearnSkillTask>(RV_TASK_TYPE_INTERFACE_LEARN_SKILL), pkTask) << "no second task";
    EXPECT_EQ(pkTask->GetSelectedRow(), -1);
    EXPECT_EQ(pkTask->GetEntries()[2].row.skills[0].marked, 0);
    // A row at its limit refuses an open skill: rank 2 needs one, and 5103 is learned.
    m_pkData->m_skills[5103].m_skillId = 5103;
    // The request is sent again so that the list is rebuilt with 5103 learned. Row 2 now stands at
    // 1 of 1, which closes it for 5107 as well.
    Request(new RvTaskMessage901(EXPERT_TAUGHT, 0, 0, 2, 1));
    EXPECT_EQ(pkTask->GetEntries()[2].row.count, 1);
    EXPECT_EQ(pkWindow->GetGridRow(2).icons[1]->GetOverlayType(), 1) << "shown dimmed";
    ASSERT_TRUE(Click("LearnSkill/Row2/Slot1/Icon"));
    Run();
    ASSERT_TRUE(Click("LearnSkill/Row2/Slot1/Icon"));
    Run();
    EXPECT_EQ(Running<RvTask>(RV_TASK_TYPE_INTERFACE_YES_NO), nullptr) << "the row's limit is reached";
    // The player cannot act: refused; able again, the same selection asks.
    m_pkStatus->m_state = 6;
    ASSERT_TRUE(Click("LearnSkill/Row1/Slot1/Icon"));
    Run();
    ASSERT_TRUE(Click("LearnSkill/Row1/Slot1/Icon"));
    Run();
    EXPECT_EQ(Running<RvTask>(RV_TASK_TYPE_INTERFACE_YES_NO), nullptr) << "a player who cannot act learns nothing";
    m_pkStatus->m_state = 0;
    ASSERT_TRUE(Click("LearnSkill/BottomBar/Left"));
    Run();
    EXPECT_NE(Running<RvTask>(RV_TASK_TYPE_INTERFACE_YES_NO), nullptr);
    EndTask(RV_TASK_TYPE_INTERFACE_YES_NO);
    ASSERT_TRUE(Click("LearnSkill/BottomBar/Right"));
    Run();
    EXPECT_EQ(Running<RvInterfaceLearnSkillTask>(RV_TASK_TYPE_INTERFACE_LEARN_SKILL), nullptr)
        << "the right button ends the task";

    // An expert whose highest class number is negative: the window opens with the header and no rows.
    m_pkData->m_experts[EXPERT_SWORD].m_classId = EXPERT_SWORD;
    Request(new RvProcRequestMessage(RV_INTERFACE_LEARN_SKILL, EXPERT_SWORD, 0, 0, 0));
    ASSERT_NE(Running<RvInterfaceLearnSkillTask>(RV_TASK_TYPE_INTERFACE_LEARN_SKILL), nullptr);
    EXPECT_TRUE(Running<RvInterfaceLearnSkillTask>(RV_TASK_TYPE_INTERFACE_LEARN_SKILL)->GetEntries().empty());
    EXPECT_TRUE(WindowById<RvUI_Window_LearnSkill>(RV_WINDOW_LEARN_SKILL)->GetList().empty());
    EndTask(RV_TASK_TYPE_INTERFACE_LEARN_SKILL);
    // A class the tables lack, or one the player has no expert record of: no window, the task ends.
    for (int32_t iClass : {42, EXPERT_NO_RECORD}) {
        Request(new RvProcRequestMessage(RV_INTERFACE_LEARN_SKILL, iClass, 0, 0, 0));
        EXPECT_EQ(Running<RvInterfaceLearnSkillTask>(RV_TASK_TYPE_INTERFACE_LEARN_SKILL), nullptr) << iClass;
        EXPECT_FALSE(Shown(RV_WINDOW_LEARN_SKILL)) << iClass;
    }
}

// ---- the reset confirmations

TEST_F(SkillTasks, TheStatusResetAnswersOnceAndTheSkillResetWaitsForTheServer)
{
    // The status reset: the wide dialog; its first button continues the pending use of slot 200 (sent as -56).
    TakeRequests();
    // The slot travels through the request as a signed value. As a single byte -56 is 200, or c8,
    // which is how it must appear in the packet.
    Request(new RvProcRequestMessage(RV_INTERFACE_STATUS_RESET, -56, 0, 0, 0));
    ASSERT_NE(Running<RvInterfaceStatusResetTask>(RV_TASK_TYPE_INTERFACE_STATUS_RESET), nullptr);
    EXPECT_EQ(Running<RvInterfaceStatusResetTask>(RV_TASK_TYPE_INTERFACE_STATUS_RESET)->GetSlot(), -56);
    ASSERT_NE(Running<RvTask>(RV_TASK_TYPE_INTERFACE_YES_NO_WIDE), nullptr) << "the wide yes/no dialog is open";
    // Message 926 is posted directly in place of a click on the wide dialog's first button.
    ToAll(new RvTaskMessage(926, 0, 0));
    // Length 13 and packet 49, then unit 7, the slot byte c8 and the own id once more.
    EXPECT_EQ(Sent(), std::vector<std::string>{"49:0d003100"
                                               "07000000"
                                               "c8"
                                               "07000000"});
    EXPECT_EQ(Running<RvTask>(RV_TASK_TYPE_INTERFACE_STATUS_RESET), nullptr) << "answered: ended";
    TakeMessages();

    // The skill reset: the yes/no dialog; a refusal cancels the use and the task waits.
    Request(new RvProcRequestMessage(RV_INTERFACE_SKILL_ALL_RESET, 4, 0, 0, 0));
    auto* pkReset = Running<RvInterfaceSkillAllResetTask>(RV_TASK_TYPE_INTERFACE_SKILL_ALL_RESET);
    ASSERT_NE(pkReset, nullptr);
    ASSERT_NE(Running<RvTask>(RV_TASK_TYPE_INTERFACE_YES_NO), nullptr);
    ASSERT_TRUE(Click("YesNo/AnswerBar/Answers/No"));
    Run();
    EXPECT_EQ(Sent(), std::vector<std::string>{"50:09003200"
                                               "07000000"
                                               "04"});
    // Comparing with the first pointer shows that the same task is still there and has not ended
    // and been opened again.
    EXPECT_EQ(Running<RvTask>(RV_TASK_TYPE_INTERFACE_SKILL_ALL_RESET), pkReset)
        << "the answer does not end the skill reset";
    // Reports of another unit, of no unit or of a skill of another effect leave it waiting.
    ToAll(new RvTaskMessage304(SKILL_OTHER_ID, 1302, 0, 0.0f, 0, 0.0f, 0));
    ToAll(new RvTaskMessage304(0, 1302, 0, 0.0f, 0, 0.0f, 0));
    ToAll(new RvTaskMessage307(SKILL_OWN_ID, 1301, 0, 0, 34));
    ToAll(new RvTaskMessage307(SKILL_OWN_ID, 9999, 0, 0, 34));
    EXPECT_EQ(Running<RvTask>(RV_TASK_TYPE_INTERFACE_SKILL_ALL_RESET), pkReset);
    // The own reset skill ended with result 34: the reset's notice (message 85 with 1) and the end.
    TakeMessages();
    // Now unit and skill both fit, since 1302 has effect 308. The message record was emptied just
    // before, so exactly one notice is expected.
    ToAll(new RvTaskMessage307(SKILL_OWN_ID, 1302, 0, 0, 34));
    EXPECT_EQ(Running<RvTask>(RV_TASK_TYPE_INTERFACE_SKILL_ALL_RESET), nullptr);
    EXPECT_EQ(Count(85, 0), 1);
    EXPECT_EQ(Running<RvTask>(RV_TASK_TYPE_INTERFACE_YES_NO), nullptr) << "its dialog goes with it";

    // Performed with a non-zero last flag: ended without a text.
    Request(new RvProcRequestMessage(RV_INTERFACE_SKILL_ALL_RESET, 4, 0, 0, 0));
    ASSERT_NE(Running<RvTask>(RV_TASK_TYPE_INTERFACE_SKILL_ALL_RESET), nullptr);
    TakeMessages();
    // The same skill ends the task through the other report, 304. The count of 0 tells the two
    // endings apart: this one leaves without posting message 85.
    ToAll(new RvTaskMessage304(SKILL_OWN_ID, 1302, 0, 0.0f, 0, 0.0f, 1));
    EXPECT_EQ(Running<RvTask>(RV_TASK_TYPE_INTERFACE_SKILL_ALL_RESET), nullptr);
    EXPECT_EQ(Count(85, 0), 0);
}

} // namespace
} // namespace window_test
