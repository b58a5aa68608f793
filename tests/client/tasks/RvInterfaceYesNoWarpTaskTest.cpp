// The warp confirmation task with window 454: opened by the skill task's 846 request, answered by a click,
// and the use handed to the skill-execute task (or cancelled there).

#include "tests/client/tasks/DialogTaskFixture.h"
#include "tests/client/tasks/MapTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo_Warp.h"
#include "client/game/RvBaseUnit.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvUseSkillMessage.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvUnitMessages.h"
#include "client/tasks/RvInterfaceYesNoWarpTask.h"

#include <string>
#include <vector>

namespace window_test {
namespace {

// Drives the warp confirmation task and its window from request to end, and checks what the
// skill-execute task would receive. The first fixture runs a plain game in which player
// information and the own unit can be left out; the second builds a map world with a real own unit
// and a stored return point. In both, the start helper runs before any request, and a click or a
// posted message is judged after a Run, which gives the task its turn. A recorder registered under
// the skill-execute type turns the messages it receives into text, so whole message contents
// compare as strings.
constexpr int32_t YNW_OWN_UNIT = 7;
constexpr int32_t YNW_USE_ID = 5100;
constexpr uint8_t YNW_FLAG = 2;
constexpr int32_t YNW_TARGET = 44;

// Stands in for the skill-execute task: what reaches it, as text.
class UseRecorder : public RvTask
{
public:
    // Taking the skill-execute task's type id is what routes messages sent to that type into this
    // recorder.
    UseRecorder() { SetTypeId(RvInterfaceYesNoWarpTask::SKILL_EXECUTE_TASK); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        // The prefix keeps the kinds apart and the fields follow in a fixed order. A request with
        // use 5100, flag 2 and target 44 answered by Yes reads "skill 5100 2 44 0": id, first
        // flag, target, second flag.
        if (const auto* pkSkill = dynamic_cast<const RvUseSkillMessage*>(pkMessage)) {
            m_kUses.push_back("skill " + std::to_string(pkSkill->GetSkillId()) + " " +
                              std::to_string(pkSkill->GetFlag1()) + " " + std::to_string(pkSkill->GetTargetId()) + " " +
                              std::to_string(pkSkill->GetFlag2()));
        } else if (const auto* pkItem = dynamic_cast<const RvUseItemMessage*>(pkMessage)) {
            // Id, three arguments, user, target: "item 5100 0 0 0 -1 -1" is a use in which the
            // arguments are zero and neither a user nor a target is named.
            m_kUses.push_back("item " + std::to_string(pkItem->GetSkillId()) + " " +
                              std::to_string(pkItem->GetArgument(0)) + " " + std::to_string(pkItem->GetArgument(1)) +
                              " " + std::to_string(pkItem->GetArgument(2)) + " " + std::to_string(pkItem->GetUserId()) +
                              " " + std::to_string(pkItem->GetTargetId()));
        } else if (const auto* pkCancel = dynamic_cast<const RvTaskMessage85*>(pkMessage)) {
            // The cancel is noted with its first value alone, which is the flag of the request and
            // not the use id: "cancel 2".
            m_kUses.push_back("cancel " + std::to_string(pkCancel->Get<0>()));
        }
        // Messages of other kinds are accepted too, but leave no entry.
        return true;
    }
    std::vector<std::string> m_kUses;
};

class YesNoWarpTask : public DialogTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        // Extends the base set instead of replacing it, so the exemptions the dialog fixture needs
        // stay in force.
        std::set<int32_t> kTypes = DialogTaskTest::UnprobedTypes();
        kTypes.insert(
            {RvInterfaceYesNoWarpTask::TYPE_ID, RvInterfaceYesNoWarpTask::SKILL_EXECUTE_TASK, RvPlayerInfo::TYPE_ID});
        return kTypes;
    }
    // The game, with the player information task (and the own unit when bOwnUnit) when bPlayerInfo.
    void StartWarpGame(bool bPlayerInfo = true, bool bOwnUnit = true)
    {
        // These two messages are the ones text kinds 311 and 312 are expected to show.
        ClientTexts({{31090, "拠点へ戻りますか？"}, {31091, "街へ戻りますか？"}});
        StartGame({{85000, "はい"},
                   {85001, "いいえ"},
                   {85100, "ワープ先"},
                   {85101, "ワープしますか？"},
                   {85102, "移動先を確認してください。"},
                   {85103, "座標 %d-%d"}});
        m_pkUses = AddTask(new UseRecorder, 3);
        // Registering this task is optional because the return point behaves differently with no
        // player information at all and with player information that knows no own unit.
        if (bPlayerInfo)
            Tasks()->RegisterTask(new RvPlayerInfo, RvPlayerInfo::TASK_NAME, RvPlayerInfo::RUN_ORDER, 0.0f, true, true);
        Settle();
        if (bPlayerInfo && bOwnUnit) {
            // The player information learns its own unit from this message. Leaving it out gives a
            // player information task without an own unit.
            RvUnitPopMessage* pkPop = new RvUnitPopMessage(222, 0x1);
            pkPop->SetUnitId(YNW_OWN_UNIT);
            Post(pkPop, RvPlayerInfo::TYPE_ID);
        }
        Run();
        // Drops what was recorded while the game started.
        TakeMessages();
    }
    void Ask(uint8_t ucKind, uint16_t usTextKind)
    {
        // Flag, use id and target are the same for every request, so a test varies just the kind,
        // which decides what a Yes sends, and the text kind, which decides what the dialog says.
        Request(new RvProcRequest28Message(RV_TMES_OPEN_PROCESS, RV_INTERFACE_YES_NO_WARP, YNW_FLAG, YNW_USE_ID, ucKind,
                                           YNW_TARGET, usTextKind));
    }
    // Looked up afresh at each call, so a null result means the task has ended; no test holds a
    // pointer to a task that may be gone.
    RvTask* Task() const { return Tasks()->FindTask(RvInterfaceYesNoWarpTask::TYPE_ID); }
    RvUI_Window_YesNo_Warp* Dialog() { return WindowById<RvUI_Window_YesNo_Warp>(RV_WINDOW_YES_NO_WARP); }

    UseRecorder* m_pkUses = nullptr;
};

// Kinds 0, 1 and 3 send a skill use and kind 2 an item use, while 4 and 9 end the dialog on Yes
// without sending anything. No sends the cancel for both kinds tried, 0 and 2.
TEST_F(YesNoWarpTask, AnAnswerHandsTheUseToTheSkillTaskOrCancelsItAndEndsTheTask)
{
    StartWarpGame();
    // The request's target 44 reaches the skill message but not the item message, which carries -1
    // there.
    struct Case
    {
        uint8_t ucKind;
        const char* pcAnswer;
        const char* pcSent; // "" for nothing
    } const akCases[] = {
        {0, "Yes", "skill 5100 2 44 0"},
        {1, "Yes", "skill 5100 2 44 0"},
        {3, "Yes", "skill 5100 2 44 0"},
        {2, "Yes", "item 5100 0 0 0 -1 -1"},
        {4, "Yes", ""},
        {9, "Yes", ""},
        {0, "No", "cancel 2"},
        {2, "No", "cancel 2"},
    };
    // The cases share one game, so each also proves that the dialog can be opened again after the
    // previous answer. The recorder is cleared first, or earlier uses would be counted again.
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(std::to_string(kCase.ucKind) + " " + kCase.pcAnswer);
        m_pkUses->m_kUses.clear();
        Ask(kCase.ucKind, RvInterfaceYesNoWarpTask::TEXT_KIND_A);
        ASSERT_NE(Task(), nullptr);
        EXPECT_STREQ(Task()->GetName(), "InterfaceYesNoWarp");
        ASSERT_EQ(StateOf(RV_WINDOW_YES_NO_WARP), 1);
        ASSERT_TRUE(Click(std::string("YesNoWarp/AnswerBar/") + kCase.pcAnswer));
        Run();
        // An empty pcSent has to become an empty list; a list holding one empty string would not
        // equal a recorder that received nothing.
        const std::vector<std::string> kExpected =
            *kCase.pcSent ? std::vector<std::string>{kCase.pcSent} : std::vector<std::string>{};
        EXPECT_EQ(m_pkUses->m_kUses, kExpected);
        EXPECT_EQ(Task(), nullptr);
        EXPECT_NE(StateOf(RV_WINDOW_YES_NO_WARP), 1);
    }
}

// The two known text kinds need no player information. An unknown kind such as 7 still opens the
// dialog, and for it the panels and the text are left unchecked.
TEST_F(YesNoWarpTask, TheTextKindChoosesTheMessageWithoutPlayerData)
{
    StartWarpGame(false);
    struct Case
    {
        uint16_t usTextKind;
        const char* pcText;
    } const akCases[] = {{311, "拠点へ戻りますか？"}, {312, "街へ戻りますか？"}, {7, ""}};
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.usTextKind);
        Ask(0, kCase.usTextKind);
        ASSERT_NE(Task(), nullptr);
        ASSERT_EQ(StateOf(RV_WINDOW_YES_NO_WARP), 1);
        ASSERT_NE(Dialog(), nullptr);
        if (*kCase.pcText) {
            EXPECT_FALSE(Dialog()->GetDestinationPanel()->IsVisible());
            EXPECT_TRUE(Dialog()->GetMessagePanel()->IsVisible());
            EXPECT_EQ(TextOf("YesNoWarp/MessagePanel/Message"), kCase.pcText);
        }
        // Ended from outside instead of by an answer, which makes room for the next case and must
        // send neither a use nor a cancel; the check after the loop relies on this.
        EndTask(RvInterfaceYesNoWarpTask::TYPE_ID);
        EXPECT_EQ(Task(), nullptr);
        EXPECT_NE(StateOf(RV_WINDOW_YES_NO_WARP), 1);
    }
    EXPECT_TRUE(m_pkUses->m_kUses.empty());
}

// An event has to match both the unit and the use. The first message names unit 8 with the right
// use, the second unit 7 with use 5101, and neither may close the dialog; unit 7 with use 5100
// does.
TEST_F(YesNoWarpTask, OnlyTheOwnUnitsEventForTheUseEndsTheDialog)
{
    StartWarpGame();
    Ask(0, RvInterfaceYesNoWarpTask::TEXT_KIND_B);
    Post(new RvTaskMessage304(YNW_OWN_UNIT + 1, YNW_USE_ID, 0, 0.0f, 0, 0.0f, 0), RvInterfaceYesNoWarpTask::TYPE_ID);
    Post(new RvTaskMessage307(YNW_OWN_UNIT, YNW_USE_ID + 1, 0, 0, 0), RvInterfaceYesNoWarpTask::TYPE_ID);
    Run();
    ASSERT_NE(Task(), nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_YES_NO_WARP), 1);
    Post(new RvTaskMessage304(YNW_OWN_UNIT, YNW_USE_ID, 0, 0.0f, 0, 0.0f, 0), RvInterfaceYesNoWarpTask::TYPE_ID);
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_YES_NO_WARP), 1);
    // Closing on the unit's event is not an answer, so no cancel goes out either.
    EXPECT_TRUE(m_pkUses->m_kUses.empty());
}

// Player information is there but has no own unit, so no return point can be read and the task
// gives up. Compare the next test, where the player information itself is absent and the dialog
// stays open.
TEST_F(YesNoWarpTask, TheReturnPointWithoutTheOwnUnitEndsAtOnceSendingNothing)
{
    StartWarpGame(true, false);
    Ask(0, RvInterfaceYesNoWarpTask::TEXT_RETURN_POINT);
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_YES_NO_WARP), 1);
    EXPECT_TRUE(m_pkUses->m_kUses.empty());
}

// Both places that could hold text are checked, the message and the destination name, since the
// dialog remains open with nothing to say.
TEST_F(YesNoWarpTask, TheReturnPointWithoutThePlayerInformationKeepsTheDialogWithoutText)
{
    StartWarpGame(false);
    Ask(0, RvInterfaceYesNoWarpTask::TEXT_RETURN_POINT);
    ASSERT_NE(Task(), nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_YES_NO_WARP), 1);
    EXPECT_EQ(TextOf("YesNoWarp/MessagePanel/Message"), "");
    EXPECT_EQ(TextOf("YesNoWarp/Destination/Name"), "");
}

// The stored return point over the real tables: the own player made by the unit manager, zone 7 of kind 1 (map
// style 1) with its map record's origin (100, 50).
class YesNoWarpReturnPoint : public MapTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = MapTaskTest::UnprobedTypes();
        kTypes.insert(
            {RvInterfaceYesNoWarpTask::TYPE_ID, RvUnitInfo::TYPE_ID, RvPlayerInfo::TYPE_ID, RvFieldInfoTask::TYPE_ID});
        return kTypes;
    }
    // The order matters: zones are written before the game starts, the tasks are registered and
    // given a frame, the unit is added, and then the pop message names it. The player data is
    // reachable after that, and the stored point is set before the request that reads it. A failed
    // ASSERT leaves this helper but not the calling test.
    void StartWithReturnPoint(int32_t iZoneId, float fX, float fY)
    {
        WriteZones({{7, "東の森", 1, true, 1, 0, 100.0f, 50.0f, 0, {}}});
        StartMapGame({{85000, "はい"}, {85001, "いいえ"}, {85103, "座標 %d-%d"}});
        Tasks()->RegisterTask(new RvFieldInfoTask, RvFieldInfoTask::REGISTERED_NAME, RvFieldInfoTask::RUN_ORDER, 0.0f,
                              true, false);
        auto* pkUnits = new RvUnitInfo;
        Tasks()->RegisterTask(pkUnits, RvUnitInfo::TASK_NAME, RvUnitInfo::RUN_ORDER, 0.0f, true, false);
        auto* pkPlayer = new RvPlayerInfo;
        Tasks()->RegisterTask(pkPlayer, RvPlayerInfo::TASK_NAME, RvPlayerInfo::RUN_ORDER, 0.0f, true, true);
        Frame();
        // The fixture keeps its own reference to the unit's data beside the one handed to the unit
        // manager.
        m_spOwn = new RvUnitData(RV_MASK_OWN_PLAYER);
        const float afAt[3] = {0.0f, 0.0f, 0.0f};
        ASSERT_TRUE(pkUnits->AddUnit(RV_UNIT_OWN_PLAYER, YNW_OWN_UNIT, "Aoi", 0, afAt, 0.0f, m_spOwn));
        RvUnitPopMessage* pkPop = new RvUnitPopMessage(222, 0x1);
        pkPop->SetUnitId(YNW_OWN_UNIT);
        Tasks()->SendMessageToType(pkPop, RvPlayerInfo::TYPE_ID);
        Frame();
        ASSERT_NE(pkPlayer->GetPlayerData(), nullptr);
        pkPlayer->GetPlayerData()->m_mapPointZoneId = iZoneId;
        pkPlayer->GetPlayerData()->m_mapPoint[0] = fX;
        pkPlayer->GetPlayerData()->m_mapPoint[1] = fY;
        Request(new RvProcRequest28Message(RV_TMES_OPEN_PROCESS, RV_INTERFACE_YES_NO_WARP, YNW_FLAG, YNW_USE_ID, 0,
                                           YNW_TARGET, RvInterfaceYesNoWarpTask::TEXT_RETURN_POINT));
    }
    void TearDown() override
    {
        // Releases the fixture's reference before the base class takes the game down, so the
        // unit's data does not outlive it.
        m_spOwn = nullptr;
        MapTaskTest::TearDown();
    }
    RvUnitDataPtr m_spOwn;
};

// The name comes from the zone record and the detail from text 85103 filled with column and row.
// Fractions of a cell are dropped before counting from 1: 20 + 7.5 = 27.5 gives 27, shown as 28,
// and 20 + 2.5 = 22.5 gives 22, shown as 23.
TEST_F(YesNoWarpReturnPoint, TheDialogNamesTheZoneAndTheGridCellOfTheStoredPoint)
{
    // World (2000, 1000): map point (100 + 20, 50 - 10) = (120, 40); style 1 doubles it to (240, 80), a 32-pixel
    // cell each: 7.5 and 2.5 cells from the centre cell 20, counted from 1: column 28, row 23.
    StartWithReturnPoint(7, 2000.0f, 1000.0f);
    ASSERT_NE(Tasks()->FindTask(RvInterfaceYesNoWarpTask::TYPE_ID), nullptr);
    ASSERT_EQ(StateOf(RV_WINDOW_YES_NO_WARP), 1);
    RvUI_Window_YesNo_Warp* pkDialog = WindowById<RvUI_Window_YesNo_Warp>(RV_WINDOW_YES_NO_WARP);
    ASSERT_NE(pkDialog, nullptr);
    EXPECT_TRUE(pkDialog->GetDestinationPanel()->IsVisible());
    EXPECT_FALSE(pkDialog->GetMessagePanel()->IsVisible());
    EXPECT_EQ(TextOf("YesNoWarp/Destination/Name"), "東の森");
    EXPECT_EQ(TextOf("YesNoWarp/Destination/Detail"), "座標 28-23");
}

// The tables hold zone 7 alone, so zone 99 has no name or map origin to show, and the task ends
// instead of leaving an empty dialog.
TEST_F(YesNoWarpReturnPoint, AReturnPointInAZoneTheTablesLackEndsTheTask)
{
    StartWithReturnPoint(99, 0.0f, 0.0f);
    Run();
    EXPECT_EQ(Tasks()->FindTask(RvInterfaceYesNoWarpTask::TYPE_ID), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_YES_NO_WARP), 1);
}

} // namespace
} // namespace window_test
