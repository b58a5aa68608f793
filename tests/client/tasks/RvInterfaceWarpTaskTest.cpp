// The warp destination list task with window 314 and the yes/no dialog task: opened by the skill's 846
// request, a destination chosen by clicks, confirmed or declined, and the warp or its cancel sent.

#include "tests/client/tasks/DialogTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Warp.h"
#include "client/data/FileCipherContext.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvUnitMessages.h"
#include "client/tasks/RvInterfaceWarpTask.h"
#include "tests/client/data/TableCatalogueSupport.h"
#include "tests/client/game/GameFieldTestSupport.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace window_test {
namespace {

// Given to the player by the unit message in StartWarpGame; it leads both packets as 07000000.
constexpr int32_t WARP_OWN_UNIT = 7;
constexpr int32_t WARP_SKILL = 6000;       // a warp skill (kind 306)
constexpr int32_t WARP_OTHER_SKILL = 6001; // any other skill
// Passed in when the list is opened and sent back unchanged as the byte 03, in the warp request as
// well as in the cancel.
constexpr uint8_t WARP_SLOT = 3;

using WarpPoints = std::vector<std::pair<int32_t, std::string>>;

// Tests call WriteTables first, then StartWarpGame, then OpenList, because the tables must be on
// disk before the game info task that loads them is registered. Clicks then drive the two windows,
// and the outcome is read from the recorded requests and from whether the task is still there.
class WarpTask : public DialogTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = DialogTaskTest::UnprobedTypes();
        kTypes.insert({RvInterfaceWarpTask::TYPE_ID, RvPlayerInfo::TYPE_ID, RvGameInfoTask::TYPE_ID});
        return kTypes;
    }
    void WriteEncrypted(const std::string& kName, const std::string& kBytes)
    {
        // The plain bytes are written first and then encrypted in place, so the game finds the
        // file in the form it expects to decrypt.
        Data().Write(kName, kBytes);
        unsigned char aucKey[FileCipherSettings::KEY_SIZE];
        FileCipherSettings::CopyKey(aucKey);
        char acBackup[FileCipherContext::BACKUP_PATH_SIZE];
        ASSERT_EQ(EncryptFileInPlace((Data() / kName).c_str(), aucKey, acBackup), FILE_CIPHER_OK);
        // The encryption reports the path of a backup in acBackup; it is removed so that only the
        // encrypted table stays in the data folder.
        std::remove(acBackup);
    }
    // The warp point table (id at 0, name at 24 of a 220-byte record) and two skills.
    void WriteTables(const WarpPoints& kPoints)
    {
        const std::string kShield = "BinaryData/Shield/";
        std::vector<catalogue_test::RawRecord> kRecords;
        for (const auto& kPoint : kPoints)
            kRecords.push_back(
                catalogue_test::RawRecord(220).Put<int32_t>(0, kPoint.first).PutText(24, kPoint.second.c_str()));
        WriteEncrypted(kShield + "WarpPointData.bin", catalogue_test::PlainFile(kRecords));
        WriteEncrypted(kShield + "WarpPointDataFormat.txt", catalogue_test::PlainSchema(220));
        RvTableFileWriter kSkills(4);
        // The number at offset 80 is the skill's kind, 306 for the warp skill and 101 for the
        // other one.
        for (const auto& kSkill : {std::pair<int32_t, uint16_t>{WARP_SKILL, 306}, {WARP_OTHER_SKILL, 101}})
            talveri::test::AddSkillDataRecord(
                kSkills,
                catalogue_test::RawRecord(208).Put<int32_t>(0, kSkill.first).Put<uint16_t>(80, kSkill.second).Bytes());
        WriteEncrypted(kShield + "SkillData.bin", kSkills.Bytes());
        WriteEncrypted(kShield + "SkillDataFormat.txt", talveri::test::kSkillDataSchema);
    }
    // The game with the data tables (when bWithData) and the own unit.
    void StartWarpGame(bool bWithData = true)
    {
        ClientTexts({{26240, "%sへワープしますか？"}});
        StartGame({{82000, "キャンセル"}, {82001, "決定"}, {82100, "ワープ先選択"}});
        // Leaving this task out is how a test gets a game without data tables.
        if (bWithData)
            Tasks()->RegisterTask(new RvGameInfoTask, RvGameInfoTask::TASK_NAME, 2, 0.0f, true, true);
        Tasks()->RegisterTask(new RvPlayerInfo, RvPlayerInfo::TASK_NAME, RvPlayerInfo::RUN_ORDER, 0.0f, true, true);
        Settle();
        // This message makes unit 7 the player's own. The requests carry that id, and the task
        // compares skill events with it.
        RvUnitPopMessage* pkPop = new RvUnitPopMessage(222, 0x1);
        pkPop->SetUnitId(WARP_OWN_UNIT);
        Post(pkPop, RvPlayerInfo::TYPE_ID);
        Run();
        // Whatever the start-up posted or sent is dropped, so a test may expect exactly one
        // request, or none.
        TakeMessages();
        TakeRequests();
    }
    void OpenList(int32_t iSkill)
    {
        Request(new RvProcRequest67Message(RV_TMES_OPEN_PROCESS, RV_INTERFACE_WARP, iSkill, WARP_SLOT));
    }
    // Looks the task up afresh on each call and gives null once it has ended, so no test holds on
    // to a stale pointer.
    RvInterfaceWarpTask* Task() const
    {
        return dynamic_cast<RvInterfaceWarpTask*>(Tasks()->FindTask(RvInterfaceWarpTask::TYPE_ID));
    }
    // Gives the visible rows from top to bottom. Without a window the list is empty too, so a test
    // that expects no rows must also check that the window is open.
    std::vector<std::string> ShownNames()
    {
        std::vector<std::string> kNames;
        RvUI_Window_Warp* pkWindow = WindowById<RvUI_Window_Warp>(RV_WINDOW_WARP);
        for (int i = 0; pkWindow && i < RvUI_Window_Warp::ROW_COUNT; ++i)
            if (pkWindow->GetRow(i)->IsVisible())
                kNames.push_back(TextOf("Warp/Row" + std::to_string(i) + "/Name"));
        return kNames;
    }
    // The result only says whether the control could be clicked; the game runs in either case, and
    // the effect has to be checked separately.
    bool ClickAndRun(const std::string& kPath)
    {
        const bool bClicked = Click(kPath);
        Run();
        return bClicked;
    }
};

TEST_F(WarpTask, ARowChosenTwiceIsConfirmedAndYesSendsTheWarpRequest)
{
    // 195 bytes are more than a row's 192, so 191 characters and the terminator are left of this
    // name.
    const std::string kLong(195, 'a');
    WriteTables({{1001, "ウエノ"}, {2001, "シンジュク"}, {3001, "イケブクロ"}, {4001, kLong}});
    StartWarpGame();
    OpenList(WARP_SKILL);
    ASSERT_NE(Task(), nullptr);
    EXPECT_STREQ(Task()->GetName(), "RvInterfaceWarp");
    EXPECT_EQ(Task()->GetSkillId(), WARP_SKILL);
    ASSERT_EQ(StateOf(RV_WINDOW_WARP), 1);
    // Every point in table order; a name longer than the row's 192 bytes is cut to what the window's entry
    // holds besides its terminator.
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"ウエノ", "シンジュク", "イケブクロ", std::string(191, 'a')}));

    // The first click only selects the row. The second click on the same row opens the question,
    // without the decision button.
    ASSERT_TRUE(ClickAndRun("Warp/Row1"));
    EXPECT_EQ(Task()->GetSelectedRow(), 1);
    EXPECT_NE(StateOf(RV_WINDOW_YES_NO), 1);
    ASSERT_TRUE(ClickAndRun("Warp/Row1"));
    ASSERT_EQ(StateOf(RV_WINDOW_YES_NO), 1);
    EXPECT_EQ(TextOf("YesNo/MessageA"), "シンジュクへワープしますか？");

    ASSERT_TRUE(ClickAndRun("YesNo/AnswerBar/Answers/Yes"));
    // ClickAndRun has already run once; this further run gives the dialog's answer time to reach
    // the list task.
    Run();
    // Request 300 as packet 362: size 13, id 362, the own unit, the slot byte, the point id 2001.
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].uiCode, 300u);
    // Little-endian again: 0d00 is 13 (2 + 2 + 4 + 1 + 4 bytes), 6a01 is 0x016a or 362, and
    // d1070000 is 0x7d1 or 2001, the id of the second row.
    EXPECT_EQ(Requests()[0].Hex(), "0d006a01"
                                   "07000000"
                                   "03"
                                   "d1070000");
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_WARP), 1);
    EXPECT_EQ(Tasks()->FindTask(RV_TASK_TYPE_INTERFACE_YES_NO), nullptr);
}

// Shows the two ways of backing out: No returns to the list with nothing sent, while Cancel closes
// the list and tells the server.
TEST_F(WarpTask, NoEndsOnlyTheDialogAndCancelSendsTheCancelWithTheSlot)
{
    WriteTables({{1001, "ウエノ"}, {2001, "シンジュク"}});
    StartWarpGame();
    OpenList(WARP_SKILL);
    // The decision button without a chosen row asks nothing.
    ASSERT_TRUE(ClickAndRun("Warp/ButtonBar/Decide"));
    EXPECT_NE(StateOf(RV_WINDOW_YES_NO), 1);
    ASSERT_TRUE(ClickAndRun("Warp/Row0"));
    // With a row selected, one press of the button asks the question that otherwise takes a second
    // click on the row.
    ASSERT_TRUE(ClickAndRun("Warp/ButtonBar/Decide"));
    ASSERT_EQ(StateOf(RV_WINDOW_YES_NO), 1);
    EXPECT_EQ(TextOf("YesNo/MessageA"), "ウエノへワープしますか？");
    ASSERT_TRUE(ClickAndRun("YesNo/AnswerBar/Answers/No"));
    Run();
    EXPECT_EQ(Tasks()->FindTask(RV_TASK_TYPE_INTERFACE_YES_NO), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_YES_NO), 1);
    ASSERT_NE(Task(), nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_WARP), 1);
    // Declining sends neither a warp nor a cancel; the list stays open for another choice.
    EXPECT_TRUE(Requests().empty());

    ASSERT_TRUE(ClickAndRun("Warp/ButtonBar/Cancel"));
    Run();
    // Request 296 as packet 50: size 9, id 50, the own unit and the slot byte.
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].uiCode, 296u);
    // 0900 is the size 9 (2 + 2 + 4 + 1 bytes) and 3200 the id 50. No point id follows, although
    // row 0 is still selected.
    EXPECT_EQ(Requests()[0].Hex(), "09003200"
                                   "07000000"
                                   "03");
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_WARP), 1);
}

TEST_F(WarpTask, TheRestrictedSkillListsOnlyItsFivePoints)
{
    // Points 5 and 4002 are not among those of the restricted skill. The other three stay in table
    // order, 1002, 3001, 1001, and are not sorted by id.
    WriteTables({{5, "五"}, {1002, "千二"}, {4002, "四千二"}, {3001, "三千一"}, {1001, "千一"}});
    StartWarpGame();
    OpenList(RvInterfaceWarpTask::RESTRICTED_SKILL);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"千二", "三千一", "千一"}));
    EndTask(RvInterfaceWarpTask::TYPE_ID);
    OpenList(WARP_SKILL);
    // The same table under an ordinary warp skill lists every point, so the filter depends on the
    // skill and not on the data.
    EXPECT_EQ(ShownNames().size(), 5u);
}

TEST_F(WarpTask, TheRestrictedSkillWithNoneOfItsPointsShowsAnEmptyList)
{
    WriteTables({{5, "五"}, {4002, "四千二"}});
    StartWarpGame();
    OpenList(RvInterfaceWarpTask::RESTRICTED_SKILL);
    ASSERT_NE(Task(), nullptr);
    // An empty list still opens its window. This check is needed because ShownNames would be empty
    // without a window as well.
    EXPECT_EQ(StateOf(RV_WINDOW_WARP), 1);
    EXPECT_TRUE(ShownNames().empty());
}

TEST_F(WarpTask, TheCloseControlEndsTheListWithoutACancel)
{
    WriteTables({{1001, "ウエノ"}});
    StartWarpGame();
    OpenList(WARP_SKILL);
    // Another control's event, or the close control with another value, changes nothing.
    Post(new RvTaskMessage(RvTaskMessage956::CODE, 0x10000, 4), RvInterfaceWarpTask::TYPE_ID);
    // The right control but the value 1; together with the event before it, this shows that both
    // the control and the value 4 must match.
    Post(new RvTaskMessage(RvTaskMessage956::CODE, 0x40000, 1), RvInterfaceWarpTask::TYPE_ID);
    Run();
    ASSERT_NE(Task(), nullptr);
    Post(new RvTaskMessage(RvTaskMessage956::CODE, 0x40000, 4), RvInterfaceWarpTask::TYPE_ID);
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_WARP), 1);
    // Unlike the Cancel button, the close control sends no request 296.
    EXPECT_TRUE(Requests().empty());
}

TEST_F(WarpTask, WithoutTheDataTablesTheTaskEndsAtOnce)
{
    // No tables are written, since nothing is registered that would load them.
    StartWarpGame(false);
    OpenList(WARP_SKILL);
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_WARP), 1);
    EXPECT_TRUE(Requests().empty());
}

// Both conditions are tested apart: first another unit with the warp skill, then the own unit with
// another skill. Neither may close the list.
TEST_F(WarpTask, OnlyTheOwnUnitsWarpSkillEventEndsTheList)
{
    WriteTables({{1001, "ウエノ"}});
    StartWarpGame();
    OpenList(WARP_SKILL);
    ASSERT_NE(Task(), nullptr);
    Post(new RvTaskMessage304(WARP_OWN_UNIT + 1, WARP_SKILL, 0, 0.0f, 0, 0.0f, 0), RvInterfaceWarpTask::TYPE_ID);
    Post(new RvTaskMessage307(WARP_OWN_UNIT, WARP_OTHER_SKILL, 0, 0, 0), RvInterfaceWarpTask::TYPE_ID);
    Run();
    ASSERT_NE(Task(), nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_WARP), 1);
    // Unit and skill both match now, so the list closes by itself, and with no cancel request
    // because the player chose nothing.
    Post(new RvTaskMessage307(WARP_OWN_UNIT, WARP_SKILL, 0, 0, 0), RvInterfaceWarpTask::TYPE_ID);
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_WARP), 1);
    EXPECT_TRUE(Requests().empty());
}

} // namespace
} // namespace window_test
