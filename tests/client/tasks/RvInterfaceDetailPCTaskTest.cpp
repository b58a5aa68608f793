// The player detail task with its window (369) on the running game: opened from the own status panel's detail
// button through the game process manager, the sheet filled from the own status and kept current, the equipment
// slots and the equip skill on a second click, the status points raised one by one through the server's answers,
// the status-up window driven by its task, and messages whose values are out of range.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Information.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PCDetail.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_StatusUp.h"
#include "client/app/RvGameProcManager.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/tasks/RvInterfaceDetailPCTask.h"
#include "client/tasks/RvInterfaceInformationTask.h"

#include <cstring>

namespace window_test {
namespace {

using catalogue_test::RawRecord;

// The network side of a raise: the point raises every task is sent.
class RaiseProbe : public RvTask
{
public:
    RaiseProbe() { SetTypeId(4713); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (const auto* pkRaise = dynamic_cast<const RvTaskMessage186*>(pkMessage))
            m_kRaises.push_back({pkRaise->Get<0>(), pkRaise->Get<1>()});
        return true;
    }
    std::vector<std::vector<int32_t>> m_kRaises;
};

// The task with its 3D view standing in: the view is set up, dressed and its picture handed over as asked.
class DetailPCDouble : public RvInterfaceDetailPCTask
{
public:
    explicit DetailPCDouble(const RvTaskMessage* pkRequest) : RvInterfaceDetailPCTask(pkRequest) {}
    static int& Dressings()
    {
        static int s_iCount = 0;
        return s_iCount;
    }
    static bool& ViewWorks()
    {
        static bool s_bWorks = true;
        return s_bWorks;
    }

protected:
    bool SetupAvatar() override { return ViewWorks() && DressAvatar(); }
    bool DressAvatar() override
    {
        ++Dressings();
        equipmentOutdated = 0;
        return ViewWorks();
    }
    bool UpdateTexture() override { return ViewWorks(); }
    void DrawViewer(float) override {}
};

class DetailPCTaskTest : public ItemTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        kTypes.insert({RvInterfaceDetailPCTask::TYPE_ID, RvInterfaceInformationTask::TYPE_ID, RvGameSystem::TYPE_ID});
        return kTypes;
    }
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        DetailPCDouble::Dressings() = 0;
        DetailPCDouble::ViewWorks() = true;
        RvTaskFactory::Unregister(RvInterfaceDetailPCTask::TYPE_ID);
        RvTaskFactory::Register(RvInterfaceDetailPCTask::TYPE_ID, [](const RvTaskMessage* pkRequest) -> RvTask* {
            return new DetailPCDouble(pkRequest);
        });
    }
    void StartDetail()
    {
        // A sword (type 0, slot 5) and arrows (type 14, slot 1, with their count).
        AddItem({700, 0, 0, 0, 0, 0, 1, 100, 0, 0, {}, "Sword", "A blade", 60003});
        AddItem({701, 0, 0, 14, 0, 0, 99, 0, 0, 0, {}, "Arrows", "A bundle", 60004});
        RawRecord kZone(sizeof(RvZoneDataRecord));
        kZone.Put<int32_t>(0, 30).PutText(RvZoneField::NAME, "Shinjuku");
        AddRecord("ZoneData", sizeof(RvZoneDataRecord), kZone);
        StartItems({{38000, "閉じる"},
                    {38121, "%s"},
                    {38122, "M"},
                    {38123, "F"},
                    {38124, "L"},
                    {38125, "N"},
                    {38126, "C"},
                    {38127, "Points %d"},
                    {38128, "%d (%d)"},
                    {38129, "%d (%d+%d)"},
                    {38130, "%d (%d-%d)"},
                    {38131, "0 (%d-%d)"},
                    {39000, "決定"},
                    {39001, "リセット"},
                    {39002, "閉じる"},
                    {39100, "力"},
                    {39101, "知力"},
                    {39102, "体力"},
                    {39103, "速さ"},
                    {39104, "魔力"},
                    {39105, "運"},
                    {39106, "残りポイント"},
                    {39107, "ステータスアップ"}});
        for (int i = 0; i < 60 && !GameInfo()->GetZoneData(30); ++i)
            Frame();
        Status().m_level = 18;
        Status().m_kind = 1;
        Status().m_alignment = -5000;
        Status().m_maxHp = 300;
        Status().m_hp = 120;
        Status().m_nextExp = 200;
        Status().m_exp = 50;
        for (int i = 0; i < 6; ++i)
            Status().m_params[i] = RvUnitParamPair{static_cast<int16_t>(8 + i), 0};
        Status().m_params[12] = RvUnitParamPair{30, 5};
        Status().m_params[19] = RvUnitParamPair{40, -3};
        Player().m_freePoints = 5;
        Player().m_mapPointZoneId = 30;
        RvItemRecord kSword = Held(3, 700, 0x100000002LL, 1);
        kSword.m_equipped = 1;
        Put(kSword);
        RvItemRecord kArrows = Held(4, 701, 77, 42);
        kArrows.m_equipped = 1;
        Put(kArrows);
        Put(Held(5, 700, 78, 1)); // carried, not equipped
        m_pkPanel = OpenTask(RvInterfaceInformationTask::TYPE_ID, nullptr, 40);
        m_pkRaises = AddTask(new RaiseProbe);
        Run();
    }
    RvInterfaceDetailPCTask* Detail() const
    {
        return dynamic_cast<RvInterfaceDetailPCTask*>(Tasks()->FindTask(RvInterfaceDetailPCTask::TYPE_ID));
    }
    RvUI_Window_PCDetail* Window() { return WindowById<RvUI_Window_PCDetail>(RvUI_Window_PCDetail::WINDOW_ID); }
    void ToDetail(RvTaskMessage* pkMessage)
    {
        Tasks()->PostMessageToType(pkMessage, RvInterfaceDetailPCTask::TYPE_ID);
        Run();
    }
    std::vector<std::vector<int32_t>> Raises() { return m_pkRaises->m_kRaises; }
    // How often the game process manager holds the tasks of a type paused (-1: it keeps no count for it).
    int PauseCount(int32_t iTypeId) const
    {
        const auto* pkManager =
            dynamic_cast<const RvGameProcManager*>(Tasks()->FindTask(RV_TASK_TYPE_GAME_PROC_MANAGER));
        const RvGameProcManager::ProcessSlot* pkSlot = pkManager ? pkManager->GetSlot(iTypeId) : nullptr;
        return pkSlot ? pkSlot->m_iPauseCount : -1;
    }
    void Answer() { ToDetail(new RvTaskMessage(255, ItemTaskTest::OWN, 0)); }

    RvTask* m_pkPanel = nullptr;
    RaiseProbe* m_pkRaises = nullptr;
};

TEST_F(DetailPCTaskTest, TheOwnPanelsDetailButtonOpensAndClosesTheSheet)
{
    StartDetail();
    ASSERT_EQ(Detail(), nullptr);
    ASSERT_TRUE(Click("PlayerInformation/Detail"));
    Run();
    ASSERT_NE(Detail(), nullptr);
    RvUI_Window_PCDetail* pkWindow = Window();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_TRUE(pkWindow->IsOpen());
    EXPECT_EQ(TextOf("PCDetail/Title"), "Aoi");
    struct Case
    {
        int iRow;
        const char* pcText;
    };
    // Level, kind 1, class 0 (-5000), HP, the experience share, the first parameters, pairs 12 and 19.
    const Case akCases[] = {{0, " 18"},   {1, "F"},        {2, "L"},          {3, " 120 /  300"}, {5, " 25.00%"},
                            {6, "8 (8)"}, {11, "13 (13)"}, {12, "35 (30+5)"}, {16, "37 (40-3)"},  {19, "Shinjuku"}};
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.iRow);
        EXPECT_EQ(pkWindow->GetRowText(c.iRow), c.pcText);
    }
    EXPECT_EQ(TextOf("PCDetail/StatusUp"), "Points 5");
    EXPECT_EQ(DetailPCDouble::Dressings(), 1);
    // The button again: the task ends and the sheet closes.
    ASSERT_TRUE(Click("PlayerInformation/Detail"));
    Run();
    EXPECT_EQ(Detail(), nullptr);
    EXPECT_FALSE(pkWindow->IsOpen());
}

TEST_F(DetailPCTaskTest, OpenMode2ShowsItMinimisedAndAFailedViewEndsTheTask)
{
    StartDetail();
    Request(new RvProcRequestMessage(RV_INTERFACE_DETAIL_PC, 2, 0, 0, -1));
    ASSERT_NE(Detail(), nullptr);
    EXPECT_TRUE(Detail()->IsWindowMinimised());
    EndTask(RvInterfaceDetailPCTask::TYPE_ID);
    ASSERT_EQ(Detail(), nullptr);
    DetailPCDouble::ViewWorks() = false;
    Request(new RvProcRequestMessage(RV_INTERFACE_DETAIL_PC, 0, 0, 0, -1));
    Run();
    EXPECT_EQ(Detail(), nullptr);
}

TEST_F(DetailPCTaskTest, TheSheetFollowsTheStatus)
{
    StartDetail();
    Request(new RvProcRequestMessage(RV_INTERFACE_DETAIL_PC, 0, 0, 0, -1));
    RvUI_Window_PCDetail* pkWindow = Window();
    ASSERT_NE(pkWindow, nullptr);
    Status().m_hp = 64;
    Status().m_alignment = 5000;
    Status().m_kind = 0; // the kind is not refreshed
    Player().m_freePoints = 2;
    Player().m_mapPointZoneId = 31; // a zone the tables lack: no name
    Run();
    EXPECT_EQ(pkWindow->GetRowText(3), "  64 /  300");
    EXPECT_EQ(pkWindow->GetRowText(2), "C");
    EXPECT_EQ(pkWindow->GetRowText(1), "F");
    EXPECT_EQ(pkWindow->GetRowText(19), "");
    EXPECT_EQ(TextOf("PCDetail/StatusUp"), "Points 2");
    // An item list rebuilds the equipment and dresses the avatar again.
    ToDetail(new RvTaskMessage(263, 0, 0));
    EXPECT_EQ(DetailPCDouble::Dressings(), 2);
}

TEST_F(DetailPCTaskTest, EquippedItemsFillTheirSlotsAndASecondClickUsesTheEquipSkill)
{
    StartDetail();
    Request(new RvProcRequestMessage(RV_INTERFACE_DETAIL_PC, 0, 0, 0, -1));
    RvInterfaceDetailPCTask* pkTask = Detail();
    ASSERT_NE(pkTask, nullptr);
    EXPECT_EQ(pkTask->slots[5].objectId, 0x100000002LL);
    EXPECT_EQ(pkTask->slots[5].view.imageId, 60003);
    EXPECT_EQ(pkTask->slots[5].view.number, -1);
    EXPECT_EQ(pkTask->slots[1].view.number, 42);
    EXPECT_EQ(pkTask->slots[0].objectId, 0);
    RvUI_Window_PCDetail* pkWindow = Window();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_NE(pkWindow->equipmentIcons[5]->GetLayerBitmap(1), nullptr);
    ASSERT_NE(pkWindow->equipmentIcons[5]->Mouse().GetBalloonHelp(), nullptr);
    EXPECT_NE(pkWindow->equipmentIcons[5]->Mouse().GetBalloonHelp()->GetPlainText().ToUtf8().find("Sword"),
              std::string::npos);
    RvSkillEntry kEquip;
    kEquip.m_skillId = RvInterfaceDetailPCTask::EQUIP_SKILL;
    kEquip.m_usable = 1;
    Player().m_skills[RvInterfaceDetailPCTask::EQUIP_SKILL] = kEquip;
    m_pkProbe->Clear();
    // One click selects; the same icon again uses the skill on its item; another icon only selects.
    ASSERT_TRUE(Click("PCDetail/Equipment/Slot5"));
    Run();
    EXPECT_TRUE(m_pkProbe->m_kEquips.empty());
    ASSERT_TRUE(Click("PCDetail/Equipment/Slot5"));
    Run();
    const std::vector<std::vector<int32_t>> kExpected = {{5716, 2, 1}};
    EXPECT_EQ(m_pkProbe->m_kEquips, kExpected);
    m_pkProbe->Clear();
    ASSERT_TRUE(Click("PCDetail/Equipment/Slot1"));
    Run();
    EXPECT_TRUE(m_pkProbe->m_kEquips.empty());
    // While the equip skill is being cast nothing is used.
    Status().m_skillId = RvInterfaceDetailPCTask::EQUIP_SKILL;
    Status().m_actionState = 1;
    ASSERT_TRUE(Click("PCDetail/Equipment/Slot1"));
    Run();
    EXPECT_TRUE(m_pkProbe->m_kEquips.empty());
}

TEST_F(DetailPCTaskTest, PointsAreRaisedOneByOneThroughTheServersAnswers)
{
    StartDetail();
    Request(new RvProcRequestMessage(RV_INTERFACE_DETAIL_PC, 0, 0, 0, -1));
    RvInterfaceDetailPCTask* pkTask = Detail();
    ASSERT_NE(pkTask, nullptr);
    ASSERT_TRUE(Click("PCDetail/StatusUp"));
    Run();
    EXPECT_TRUE(pkTask->stateFlags & RvInterfaceDetailPCTask::FLAG_STATUS_UP);
    EXPECT_EQ(pkTask->statusUpOpen, 1);
    // 5 points; parameter 0 at 8 costs 1, then 2 (at 9); parameter 1 at 9 costs 2; 99 cannot be raised.
    struct Case
    {
        int32_t iParameter;
        int32_t iPointsAfter;
        int32_t iValueAfter;
    };
    const Case akCases[] = {{0, 4, 9}, {0, 2, 10}, {1, 0, 10}, {2, 0, 10}, {9, 0, 0}};
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.iParameter);
        ToDetail(new RvTaskMessage(949, c.iParameter, 1));
        EXPECT_EQ(pkTask->statusUpValues[0], c.iPointsAfter);
        if (c.iParameter < 6) {
            EXPECT_EQ(pkTask->statusUpValues[1 + 2 * c.iParameter], c.iValueAfter);
        }
    }
    EXPECT_EQ(pkTask->statusUpValues[13], 2); // parameter 0 at 10: (10 + 1) / 10 + 1
    EXPECT_EQ(pkTask->pendingRaises[0], 2);
    EXPECT_EQ(pkTask->pendingRaises[1], 1);
    // Apply: one raise at a time, the next after each answer; the window closes after the last.
    m_pkRaises->m_kRaises.clear();
    ToDetail(new RvTaskMessage(949, 0, 0));
    EXPECT_EQ(Raises(), (std::vector<std::vector<int32_t>>{{ItemTaskTest::OWN, 0}}));
    EXPECT_TRUE(pkTask->stateFlags & RvInterfaceDetailPCTask::FLAG_WAITING);
    ToDetail(new RvTaskMessage(949, 1, 1)); // a raise while waiting is ignored
    EXPECT_EQ(pkTask->pendingRaises[1], 1);
    Answer();
    Answer();
    EXPECT_EQ(Raises(), (std::vector<std::vector<int32_t>>{
                            {ItemTaskTest::OWN, 0}, {ItemTaskTest::OWN, 0}, {ItemTaskTest::OWN, 1}}));
    EXPECT_TRUE(pkTask->stateFlags & RvInterfaceDetailPCTask::FLAG_STATUS_UP);
    Answer();
    EXPECT_FALSE(pkTask->stateFlags & RvInterfaceDetailPCTask::FLAG_WAITING);
    EXPECT_FALSE(pkTask->stateFlags & RvInterfaceDetailPCTask::FLAG_STATUS_UP);
    EXPECT_EQ(pkTask->statusUpOpen, 0);
    // An answer for another unit sends nothing.
    m_pkRaises->m_kRaises.clear();
    ToDetail(new RvTaskMessage(255, 4242, 0));
    EXPECT_TRUE(Raises().empty());
}

TEST_F(DetailPCTaskTest, ARaiseWithoutAnswerIsGivenUpAfterTenSeconds)
{
    StartDetail();
    RvGameSystem* pkClock = AddTask(new RvGameSystem, 5);
    Run();
    Request(new RvProcRequestMessage(RV_INTERFACE_DETAIL_PC, 0, 0, 0, -1));
    RvInterfaceDetailPCTask* pkTask = Detail();
    ASSERT_NE(pkTask, nullptr);
    ToDetail(new RvTaskMessage(RvTaskMessage957::CODE, 2, -1));
    ToDetail(new RvTaskMessage(949, 0, 1));
    ToDetail(new RvTaskMessage(949, 0, 0));
    ASSERT_TRUE(pkTask->stateFlags & RvInterfaceDetailPCTask::FLAG_WAITING);
    TakeMessages();
    for (int i = 0; i < 18; ++i) // 9 s
        Frame(0.5);
    EXPECT_TRUE(pkTask->stateFlags & RvInterfaceDetailPCTask::FLAG_WAITING)
        << pkClock->GetElapsedSinceSync() << " of " << pkTask->raiseDeadline;
    for (int i = 0; i < 6; ++i)
        Frame(0.5);
    EXPECT_FALSE(pkTask->stateFlags & RvInterfaceDetailPCTask::FLAG_WAITING);
    EXPECT_FALSE(pkTask->stateFlags & RvInterfaceDetailPCTask::FLAG_STATUS_UP);
    bool bNotice = false;
    for (const TaskMessageRecord& kRecord : MessagesTo(RV_TASK_TYPE_INTERFACE_CHAT))
        bNotice = bNotice || kRecord.uiCode == 40u;
    EXPECT_TRUE(bNotice);
}

TEST_F(DetailPCTaskTest, MessagesWithOddValuesChangeNothing)
{
    StartDetail();
    Request(new RvProcRequestMessage(RV_INTERFACE_DETAIL_PC, 0, 0, 0, -1));
    RvInterfaceDetailPCTask* pkTask = Detail();
    ASSERT_NE(pkTask, nullptr);
    // A control event of another class, of the minimise button, of a slot outside 0..14.
    ToDetail(new RvTaskMessage(RvTaskMessage956::CODE, 1, 0));
    GCD kSource(pkTask->detailWindowHandle, 3, 0, 40);
    ToDetail(new RvTaskMessage956(0, 0, 1, kSource, GCD(), 0));
    ToDetail(new RvTaskMessage956(0, 0, 1, kSource, GCD(), 0));
    GCD kMinimise(pkTask->detailWindowHandle, 3, 0x10000);
    ToDetail(new RvTaskMessage956(0, 0, 1, kMinimise, GCD(), 0));
    // Mouse actions: unknown actions and buttons, a wheel turn.
    ToDetail(new RvTaskMessage(823, 2, 7));
    EXPECT_EQ(pkTask->dragging, 0);
    ToDetail(new RvTaskMessage(823, 2, 1));
    EXPECT_EQ(pkTask->dragging, 1);
    ToDetail(new RvTaskMessage(823, 3, 0));
    EXPECT_EQ(pkTask->dragging, 0);
    // Status-up buttons of unknown groups and indexes while the window is closed.
    ToDetail(new RvTaskMessage(949, 7, 3));
    ToDetail(new RvTaskMessage(949, -1, 1));
    ToDetail(new RvTaskMessage(RvTaskMessage957::CODE, 99, 0));
    ASSERT_NE(Detail(), nullptr);
    EXPECT_EQ(pkTask->statusUpOpen, 0);
    // The title bar's close box ends the task.
    GCD kClose(pkTask->detailWindowHandle, 3, 0x40000);
    ToDetail(new RvTaskMessage956(0, 0, 1, kClose, GCD(), 0));
    Run();
    EXPECT_EQ(Detail(), nullptr);
}

// The player spends points in the status-up window itself: its labels follow every raise, its buttons are
// enabled as the raises start and disabled while one waits, and each raise goes out as its own request.
TEST_F(DetailPCTaskTest, TheStatusUpWindowShowsTheRaisesAndSendsThemOneByOne)
{
    StartDetail();
    Status().m_params[5] = RvUnitParamPair{99, 0}; // at the cap
    Request(new RvProcRequestMessage(RV_INTERFACE_DETAIL_PC, 0, 0, 0, -1));
    ASSERT_NE(Detail(), nullptr);
    ASSERT_TRUE(Click("PCDetail/StatusUp"));
    Run();
    RvUI_Window_StatusUp* pkUp = WindowById<RvUI_Window_StatusUp>(RvUI_Window_StatusUp::WINDOW_ID);
    ASSERT_NE(pkUp, nullptr);
    ASSERT_TRUE(pkUp->IsOpen());
    auto Disabled = [pkUp](int i) {
        return (pkUp->GetButton(i)->GetCtrlFlags() & RvUI_Window_StatusUp::DISABLED_FLAG) != 0;
    };
    auto PlusEnabled = [pkUp](int i) { return pkUp->GetRow(i).plusButton->IsEnabledButton(); };
    // 5 points; parameters 8..12 and 99: costs (value + 1) / 10 + 1.
    EXPECT_EQ(TextOf("StatusUp/Points"), "5");
    const char* const apcCosts[] = {"1", "2", "2", "2", "2", "11"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(TextOf("StatusUp/Cost" + std::to_string(i)), apcCosts[i]) << i;
    EXPECT_TRUE(Disabled(0));
    EXPECT_TRUE(Disabled(1));
    EXPECT_FALSE(Disabled(2));
    EXPECT_TRUE(PlusEnabled(0));
    EXPECT_FALSE(PlusEnabled(5));

    // Parameter 0 at 8 costs 1 (then 2 at 9), parameter 1 at 9 costs 2: 5 points are gone after three raises.
    struct Case
    {
        int iPlus;
        const char* pcPoints;
        const char* pcCost;
    };
    const Case akCases[] = {{0, "4", "2"}, {0, "2", "2"}, {1, "0", "2"}};
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.iPlus);
        ASSERT_TRUE(Click("StatusUp/Plus" + std::to_string(c.iPlus)));
        Run();
        EXPECT_EQ(TextOf("StatusUp/Points"), c.pcPoints);
        EXPECT_EQ(TextOf("StatusUp/Cost" + std::to_string(c.iPlus)), c.pcCost);
        EXPECT_FALSE(Disabled(0));
        EXPECT_FALSE(Disabled(1));
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(PlusEnabled(i)) << "no points left for " << i;
    SaveScreen("RvUI_Window_StatusUp-370-raised");
    EXPECT_TRUE(SentPackets().empty());

    // Apply: the first raise goes out; everything is disabled while it waits; each answer sends the next.
    ASSERT_TRUE(Click("StatusUp/BottomBar/Button0"));
    Run();
    // Request 73: length 9, id 73, the unit id 1001, the parameter.
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"186:09004900e903000000"});
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Disabled(i)) << i;
    Answer();
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"186:09004900e903000000"});
    Answer();
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"186:09004900e903000001"});
    EXPECT_TRUE(pkUp->IsOpen());
    Answer();
    EXPECT_TRUE(SentPackets().empty());
    EXPECT_FALSE(pkUp->IsOpen());
    EXPECT_EQ(Detail()->statusUpOpen, 0);
}

// Reset takes back the raises not yet applied; the close button closes the window and releases the hold.
TEST_F(DetailPCTaskTest, TheStatusUpWindowsResetAndCloseButtons)
{
    StartDetail();
    Request(new RvProcRequestMessage(RV_INTERFACE_DETAIL_PC, 0, 0, 0, -1));
    ASSERT_TRUE(Click("PCDetail/StatusUp"));
    Run();
    RvUI_Window_StatusUp* pkUp = WindowById<RvUI_Window_StatusUp>(RvUI_Window_StatusUp::WINDOW_ID);
    ASSERT_NE(pkUp, nullptr);
    EXPECT_TRUE(KvUI_GFCManager::GetInputDisabledFlag()) << "the dialog opens with the UI's input disabled";
    for (int32_t iHeld : {25, 64})
        EXPECT_EQ(PauseCount(iHeld), 1) << iHeld << " is held while the dialog is open";
    ASSERT_TRUE(Click("StatusUp/Plus2"));
    Run();
    EXPECT_EQ(TextOf("StatusUp/Points"), "3");
    ASSERT_TRUE(Click("StatusUp/BottomBar/Button1"));
    Run();
    EXPECT_EQ(TextOf("StatusUp/Points"), "5");
    EXPECT_TRUE(pkUp->GetButton(0)->GetCtrlFlags() & RvUI_Window_StatusUp::DISABLED_FLAG);
    EXPECT_EQ(Detail()->pendingRaises[2], 0);
    TakeMessages();
    ASSERT_TRUE(Click("StatusUp/BottomBar/Button2"));
    Run();
    EXPECT_FALSE(pkUp->IsOpen());
    EXPECT_FALSE(KvUI_GFCManager::GetInputDisabledFlag());
    EXPECT_EQ(Detail()->statusUpOpen, 0);
    for (int32_t iHeld : {25, 64})
        EXPECT_EQ(PauseCount(iHeld), 0) << iHeld << " is released";
    EXPECT_TRUE(SentPackets().empty());
}

} // namespace
} // namespace window_test
