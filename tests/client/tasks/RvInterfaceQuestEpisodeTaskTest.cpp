// The quest log tasks with their windows on the window test host: the game process manager opens the log on 846
// kind 31; the own player's quests and time-attack records (more than a page holds) become the window's lists; a
// row chosen twice opens the detail task, which shows the record and closes when asked for it again.

#include "tests/client/tasks/DialogTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_QuestEpisode.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_QuestEpisode_Detail.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/FileCipherContext.h"
#include "client/data/FileCipherSettings.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvTableFileWriter.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvQuestRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvFieldEventMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvUnitMessages.h"
#include "client/tasks/RvInterfaceQuestEpisodeDetailTask.h"
#include "client/tasks/RvInterfaceQuestEpisodeTask.h"
#include "tests/client/data/TableCatalogueSupport.h"

#include <cstdio>
#include <string>
#include <vector>

namespace window_test {
namespace {

constexpr int32_t QUEST_OWN_ID = 1;
// The list's row click as the interface-event task reports it (parameter 2 = the row).
constexpr int QUEST_COUNT = 20;       // more than the 16 rows of tab 0
constexpr int TIME_ATTACK_COUNT = 20; // more than the 18 rows of tab 2

class QuestUnit : public RvBaseUnit
{
public:
    QuestUnit(int32_t iId, RvUnitData* pkData) : RvBaseUnit(iId) { m_unitData = pkData; }
    bool Initialize(int) override { return true; }
    bool CreateModel() override { return true; }
};

class QuestUnits : public RvUnitInfo
{
protected:
    RvBaseUnit* CreateUnit(int, int32_t iUnitId, RvUnitData* pkData) override { return new QuestUnit(iUnitId, pkData); }
};

class QuestLogTask : public DialogTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        return {RV_TASK_TYPE_GAME_PROC_MANAGER,
                RV_TASK_TYPE_INTERFACE_QUEST_EPISODE,
                RV_TASK_TYPE_INTERFACE_QUEST_EPISODE_DETAIL,
                RV_TASK_TYPE_UNIT_INFO,
                RV_TASK_TYPE_PLAYER_INFO,
                RV_TASK_TYPE_FIELD_INFO,
                RV_TASK_TYPE_GAME_INFO,
                RV_TASK_TYPE_INTERFACE_YES_NO,
                RV_TASK_TYPE_INTERFACE_YES_NO_EDIT,
                RV_TASK_TYPE_INTERFACE_YES_NO_WIDE,
                RV_TASK_TYPE_INTERFACE_CALCULATOR,
                RV_TASK_TYPE_INTERFACE_SYSTEM_MSG};
    }
    void SetUp() override
    {
        DialogTaskTest::SetUp();
        WriteTimeAttacks();
        WriteQuestTables();
        ClientTexts({{26142, "%s %d:%02d:%02d"}, {26140, "%s %d/%d"}});
        GfcTexts({{10000, "詳細"}, {10001, "閉じる"}, {10100, "クエストログ"}});
        StartGame();
        Tasks()->RegisterTask(new RvGameInfoTask, RvGameInfoTask::TASK_NAME, 2, 0.0f, true, true);
        Tasks()->RegisterTask(new RvFieldInfoTask, RvFieldInfoTask::REGISTERED_NAME, RvFieldInfoTask::RUN_ORDER, 0.0f,
                              true, true);
        m_pkUnits = new QuestUnits;
        Tasks()->RegisterTask(m_pkUnits, RvUnitInfo::TASK_NAME, RvUnitInfo::RUN_ORDER, 0.0f, true, true);
        Tasks()->RegisterTask(new RvPlayerInfo, RvPlayerInfo::TASK_NAME, RvPlayerInfo::RUN_ORDER, 0.0f, true, true);
        Settle();
        RvUnitDataPtr spData = new RvUnitData(RV_UNIT_STATUS | RV_UNIT_APPEARANCE | RV_UNIT_PLAYER_DATA);
        const float afAt[3] = {0.0f, 0.0f, 0.0f};
        ASSERT_TRUE(m_pkUnits->AddUnit(RV_UNIT_OWN_PLAYER, QUEST_OWN_ID, "hero", 0, afAt, 0.0f, spData));
        RvTaskMessage222* pkPop = new RvTaskMessage222();
        pkPop->SetUnitId(QUEST_OWN_ID);
        Tasks()->PostMessage(pkPop);
        Settle();
        m_pkData = m_pkUnits->GetPlayerData(QUEST_OWN_ID);
        ASSERT_NE(m_pkData, nullptr);
        // Twenty offered kind-1 quests, ids 100-119, their records in the test's memory.
        m_kQuests.resize(QUEST_COUNT);
        m_kClientQuests.resize(QUEST_COUNT);
        for (int i = 0; i < QUEST_COUNT; ++i) {
            const uint16_t usId = static_cast<uint16_t>(100 + i);
            m_kQuests[i].m_aucBytes[RvQuestField::KIND] = 1;
            char acTitle[32];
            snprintf(acTitle, sizeof(acTitle), "クエスト%d", usId);
            m_kClientQuests[i].m_kText0.assign(acTitle);
            RvQuestEntry& kEntry = m_pkData->m_mapOfferQuest[usId];
            kEntry.m_questId = usId;
            kEntry.m_state = 0;
            kEntry.m_pkQuestData = &m_kQuests[i];
            kEntry.m_pkCQuestData = &m_kClientQuests[i];
        }
        // One quest without its records is left out.
        m_pkData->m_mapOfferQuest[99].m_questId = 99;
        // Best times of ids 1-20; id 20 has none.
        RvUnitAppearance* pkLooks = m_pkUnits->GetUnitAppearance(QUEST_OWN_ID);
        ASSERT_NE(pkLooks, nullptr);
        for (int i = 1; i <= TIME_ATTACK_COUNT; ++i)
            pkLooks->m_timeAttack[static_cast<uint8_t>(i)] = static_cast<int16_t>(i == 20 ? -1 : 60 * i);
        TakeMessages();
    }
    // CTimeAttackData 1-20: no group caption, in reverse order, grade limits 300, 600, 900 seconds.
    void WriteTimeAttacks()
    {
        std::vector<catalogue_test::RawRecord> kRecords;
        for (int i = 1; i <= TIME_ATTACK_COUNT; ++i) {
            catalogue_test::RawRecord kRecord(7164);
            char acName[32];
            snprintf(acName, sizeof(acName), "記録%02d", i);
            kRecord.Put<int32_t>(0, i)
                .Put<int8_t>(RvTimeAttackField::ORDER, static_cast<int8_t>(100 - i))
                .Put<int8_t>(RvTimeAttackField::GROUP, -1)
                .PutText(RvTimeAttackField::NAME, acName)
                .PutText(RvTimeAttackField::TEXT, "水路を抜けよ")
                .Put<uint16_t>(RvTimeAttackField::LIMITS, 300)
                .Put<uint16_t>(RvTimeAttackField::LIMITS + 2, 600)
                .Put<uint16_t>(RvTimeAttackField::LIMITS + 4, 900);
            kRecords.push_back(kRecord);
        }
        Encrypted("BinaryData/Shield/CTimeAttackData.bin", catalogue_test::PlainFile(kRecords));
        Encrypted("BinaryData/Shield/CTimeAttackDataFormat.txt", catalogue_test::PlainSchema(7164));
    }
    // The tables of quest 100: its first phase asks for two of devil 7 (no devil record: the line names none);
    // its texts.
    void WriteQuestTables()
    {
        catalogue_test::RawRecord kQuest(1296);
        const size_t stCondition = RvQuestField::PHASES + RvQuestField::PHASE_CONDITIONS;
        kQuest.Put<int32_t>(0, 100)
            .Put<uint8_t>(RvQuestField::KIND, 1)
            .Put<int32_t>(RvQuestField::PHASE_COUNT, 1)
            .Put<int32_t>(RvQuestField::PHASES + RvQuestField::PHASE_CONDITION_COUNT, 1)
            .Put<uint8_t>(stCondition + RvQuestField::CONDITION_KIND, 4)
            .Put<int32_t>(stCondition + RvQuestField::CONDITION_TARGET, 7)
            .Put<int32_t>(stCondition + RvQuestField::CONDITION_REQUIRED, 2);
        Encrypted("BinaryData/Shield/QuestData.bin", catalogue_test::PlainFile({kQuest}));
        Encrypted("BinaryData/Shield/QuestDataFormat.txt", catalogue_test::PlainSchema(1296));
        RvTableFileWriter kTexts(0);
        kTexts.BeginRecord();
        kTexts.AddInt32(100);
        kTexts.AddText("クエスト100");
        kTexts.AddBytes("\0\0\0\0", 4);
        kTexts.AddText("");
        const char acPlace[12] = {};
        kTexts.AddBytes(acPlace, sizeof(acPlace));
        kTexts.AddText("討伐の段");
        for (int i = 3; i < 10; ++i)
            kTexts.AddText("");
        Encrypted("BinaryData/Shield/CQuestData.bin", kTexts.Bytes());
        std::string kSchema = "ind\ts32\tid\nstring\ttext0\nary\tu8\t4\tgap0\nstring\ttext1\nary\tu8\t12\tplace\n";
        for (int i = 2; i < 10; ++i)
            kSchema += "string\ttext" + std::to_string(i) + "\n";
        Encrypted("BinaryData/Shield/CQuestDataFormat.txt", kSchema);
    }
    void Encrypted(const std::string& kName, const std::string& kBytes)
    {
        unsigned char aucKey[FileCipherSettings::KEY_SIZE];
        FileCipherSettings::CopyKey(aucKey);
        Data().Write(kName, kBytes);
        char acBackup[FileCipherContext::BACKUP_PATH_SIZE];
        ASSERT_EQ(EncryptFileInPlace((Data() / kName).c_str(), aucKey, acBackup), FILE_CIPHER_OK);
        std::remove(acBackup);
    }
    template <class Task> Task* Running(int32_t iType) const { return dynamic_cast<Task*>(Tasks()->FindTask(iType)); }
    void ToLog(RvTaskMessage* pkMessage, int32_t iType = RvInterfaceQuestEpisodeTask::TYPE_ID)
    {
        Tasks()->PostMessageToType(pkMessage, iType);
        Run();
    }

    QuestUnits* m_pkUnits = nullptr;
    RvPlayerData* m_pkData = nullptr;
    std::vector<RvQuestDataRecord> m_kQuests;
    std::vector<RvCQuestDataRecord> m_kClientQuests;
};

TEST_F(QuestLogTask, MoreQuestsAndRecordsThanFitAndADetailOpenedAndClosed)
{
    Request(new RvProcRequestMessage(RV_INTERFACE_QUEST_EPISODE, 0, -1, 0, 0));
    RvInterfaceQuestEpisodeTask* pkLog = Running<RvInterfaceQuestEpisodeTask>(RV_TASK_TYPE_INTERFACE_QUEST_EPISODE);
    ASSERT_NE(pkLog, nullptr);
    auto* pkWindow = WindowById<RvUI_Window_QuestEpisode>(RV_WINDOW_QUEST_EPISODE);
    ASSERT_NE(pkWindow, nullptr);
    // Highest quest id first; the quest without records is left out.
    const QuestLogList& kOffered = pkLog->GetList(RvInterfaceQuestEpisodeTask::OFFERED_ONE);
    ASSERT_EQ(kOffered.size(), static_cast<size_t>(QUEST_COUNT));
    EXPECT_STREQ(kOffered.front().text, "クエスト119");
    EXPECT_EQ(pkWindow->GetPage(0).scroll->GetRange().last, QUEST_COUNT - 16);
    // Nineteen best times (0xFFFF is never listed), sorted by their order: id 19 first.
    const QuestLogList& kTimes = pkLog->GetList(RvInterfaceQuestEpisodeTask::TIME_ATTACK);
    ASSERT_EQ(kTimes.size(), 19u);
    EXPECT_STREQ(kTimes.front().text, "記録19 0:19:00");
    EXPECT_EQ(kTimes.front().grade, 3);
    // 300 s is at the first limit: grade 0.
    EXPECT_STREQ(kTimes.back().text, "記録01 0:01:00");
    EXPECT_EQ(kTimes.back().grade, 0);
    EXPECT_EQ(std::next(kTimes.begin(), 14)->grade, 0) << "a time equal to a limit gets that limit's grade";

    // The time-attack tab: a row chosen once selects it, twice opens its detail.
    ToLog(new RvTaskMessage(RV_TMES_QUEST_EPISODE_SHOW, 2, -1));
    EXPECT_EQ(pkWindow->GetTab(), 2);
    ToLog(new RvTaskMessage(RV_TMES_LIST_ENTRY_EVENT, 0, 18));
    EXPECT_EQ(pkLog->GetSelectedRow(), 18);
    EXPECT_EQ(Running<RvInterfaceQuestEpisodeDetailTask>(RV_TASK_TYPE_INTERFACE_QUEST_EPISODE_DETAIL), nullptr);
    ToLog(new RvTaskMessage(RV_TMES_LIST_ENTRY_EVENT, 0, 18));
    Run();
    RvInterfaceQuestEpisodeDetailTask* pkDetail =
        Running<RvInterfaceQuestEpisodeDetailTask>(RV_TASK_TYPE_INTERFACE_QUEST_EPISODE_DETAIL);
    ASSERT_NE(pkDetail, nullptr);
    EXPECT_EQ(pkDetail->GetId(), 1);
    auto* pkDetailWindow = WindowById<RvUI_Window_QuestEpisode_Detail>(RV_WINDOW_QUEST_EPISODE_DETAIL);
    ASSERT_NE(pkDetailWindow, nullptr);
    EXPECT_EQ(GString(pkDetailWindow->GetTitleLabel()->GetText()).ToUtf8(), "記録01");
    // Asking for the entry already shown closes the detail.
    ToLog(new RvTaskMessage(RV_TMES_LIST_ENTRY_EVENT, 0, 18));
    Run();
    EXPECT_EQ(Running<RvInterfaceQuestEpisodeDetailTask>(RV_TASK_TYPE_INTERFACE_QUEST_EPISODE_DETAIL), nullptr);

    // The tab already shown closes the log.
    ToLog(new RvTaskMessage(RV_TMES_QUEST_EPISODE_SHOW, 2, -1));
    EXPECT_EQ(Running<RvInterfaceQuestEpisodeTask>(RV_TASK_TYPE_INTERFACE_QUEST_EPISODE), nullptr);
}

TEST_F(QuestLogTask, AQuestsDetailIsFilledAgainWhenItsOwnProgressComes)
{
    Request(new RvProcRequestMessage(RV_INTERFACE_QUEST_EPISODE_DETAIL, 100, 0, 0, 0));
    auto* pkWindow = WindowById<RvUI_Window_QuestEpisode_Detail>(RV_WINDOW_QUEST_EPISODE_DETAIL);
    ASSERT_NE(pkWindow, nullptr);
    const auto Shown = [pkWindow] { return pkWindow->GetTextBox()->GetText().ToUtf8(); };
    EXPECT_EQ(Shown(), "討伐の段\r\n\r\n 0/2");
    // Progress as the network posts it (the quest in the message's own fields): another quest's leaves the detail as
    // it was, the shown quest's fills it again with the count.
    m_pkData->m_mapOfferQuest[100].m_progress[0] = 1;
    for (int16_t sQuest : {int16_t{101}, int16_t{100}}) {
        RvTaskMessage418* pkProgress = new RvTaskMessage418();
        pkProgress->m_id = sQuest;
        pkProgress->m_values[0] = 1;
        Tasks()->PostMessage(pkProgress);
        Run();
        Run();
        EXPECT_EQ(Shown(), sQuest == 100 ? "討伐の段\r\n\r\n 1/2" : "討伐の段\r\n\r\n 0/2") << sQuest;
    }
}

TEST_F(QuestLogTask, AnotherPlayersOldRecordsAreAskedForAndARefusalClosesTheLog)
{
    RvUnitDataPtr spOther = new RvUnitData(RV_UNIT_STATUS | RV_UNIT_APPEARANCE);
    snprintf(spOther->m_status->m_name, RvUnitStatus::NAME_SIZE, "alice");
    const float afAt[3] = {0.0f, 0.0f, 0.0f};
    ASSERT_TRUE(m_pkUnits->AddUnit(RV_UNIT_OTHER_PLAYER, 7, "alice", 0, afAt, 0.0f, spOther));
    // Records never received are asked for at once, even in the client's first minute.
    Frame(5.0);
    Request(new RvProcRequestMessage(RV_INTERFACE_QUEST_EPISODE, 2, 7, 0, 0));
    ASSERT_NE(Running<RvInterfaceQuestEpisodeTask>(RV_TASK_TYPE_INTERFACE_QUEST_EPISODE), nullptr);
    // Old records: one request for them, an empty list.
    ASSERT_EQ(Answers(718).size(), 1u);
    EXPECT_EQ(Answers(718).front().iParam1, 7);
    auto* pkWindow = WindowById<RvUI_Window_QuestEpisode>(RV_WINDOW_QUEST_EPISODE);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_FALSE(pkWindow->GetTabs()->IsVisible());
    EXPECT_EQ(GString(pkWindow->GetNameLabel()->GetText()).ToUtf8(), "alice");
    RvTaskMessage725* pkRefused = new RvTaskMessage725(7);
    pkRefused->m_result = 1;
    Tasks()->PostMessage(pkRefused);
    Run();
    EXPECT_EQ(Running<RvInterfaceQuestEpisodeTask>(RV_TASK_TYPE_INTERFACE_QUEST_EPISODE), nullptr);
}

TEST_F(QuestLogTask, AnotherPlayersRecordsAreAskedForAgainOnlyAMinuteAfterTheyCame)
{
    // Two other players whose records came 10 s into the session.
    const float afAt[3] = {0.0f, 0.0f, 0.0f};
    for (int32_t iUnit : {8, 9}) {
        RvUnitDataPtr spOther = new RvUnitData(RV_UNIT_STATUS | RV_UNIT_APPEARANCE);
        snprintf(spOther->m_status->m_name, RvUnitStatus::NAME_SIZE, "p%d", iUnit);
        ASSERT_TRUE(m_pkUnits->AddUnit(RV_UNIT_OTHER_PLAYER, iUnit, spOther->m_status->m_name, 0, afAt, 0.0f, spOther));
        spOther->m_appearance->m_timeAttackTime = 10.0f;
    }
    const auto AskedFor = [&](int32_t iUnit) {
        size_t stCount = 0;
        for (const auto& kAnswer : Answers(718))
            stCount += kAnswer.iParam1 == iUnit ? 1 : 0;
        return stCount;
    };
    // 45 s after they came: the first one's are shown as they are, not asked for; 61 s after, the view turned to
    // the second one (as the analysis turns it) asks for its records again.
    Frame(55.0);
    Request(new RvProcRequestMessage(RV_INTERFACE_QUEST_EPISODE, 2, 8, 0, 0));
    ASSERT_NE(Running<RvInterfaceQuestEpisodeTask>(RV_TASK_TYPE_INTERFACE_QUEST_EPISODE), nullptr);
    EXPECT_EQ(AskedFor(8), 0u);
    Frame(16.0);
    Tasks()->PostMessage(new RvTaskMessage(RV_TMES_QUEST_EPISODE_SHOW, 2, 9));
    Run();
    EXPECT_EQ(AskedFor(9), 1u);
}

} // namespace
} // namespace window_test
