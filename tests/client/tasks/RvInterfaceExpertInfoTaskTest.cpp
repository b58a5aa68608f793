// The expert task with window 366: opened by 846 kind 96, the player's experts (one at its top, one without
// class data) and a chain expert from the weighted experience of its components, the on/off request, the rows
// clicked once and twice with and without a running learn-skill task, the server's updates and the endings.

#include "tests/client/tasks/ExpertTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_NewExpert.h"
#include "client/app/RvTaskFactory.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvNoticeMessages.h"
#include "client/tasks/RvInterfaceExpertInfoTask.h"

#include <algorithm>

namespace window_test {
namespace {

class ExpertInfoTask : public ExpertTaskTest
{
protected:
    void SetUp() override
    {
        ExpertTaskTest::SetUp();
        // The learn-skill task is stood in for here (its own tests run it): only the requests for it are checked.
        RvTaskFactory::Unregister(96);
        // Class 0 tops out at class number 2, rank 5; the chain 38 needs level 10 of class 0 and takes half of
        // class 1; the chain 39 needs level 200 of class 2 and stays hidden.
        AddClass(ExpertClassSpec(0).Highest(2, 5).Step(0, 0, 1, {5001}));
        AddClass(ExpertClassSpec(1).Highest(9, 9));
        AddClass(ExpertClassSpec(2).Highest(9, 9).Step(0, 0, 2, {5002, 5003}));
        AddClass(ExpertClassSpec(38).Component(0, 0, 10, 1.0f).Component(1, 1, 0, 0.5f));
        AddClass(ExpertClassSpec(39).Component(0, 2, 200, 1.0f));
        ExpertText(0, "剣の扱い");
        ExpertText(38, "剣と拳の合わせ技");
        StartExperts(
            {{10070, "剣術"}, {10071, "格闘"}, {10072, "銃器"}, {10075, "鍛冶"}, {10108, "剣闘士"}},
            {{35000, "スキル習得"}, {35001, "閉じる"}, {35100, "エキスパート"}, {35101, "チェイン"}, {35103, "なし"}});
        Status().m_level = 35;
        Expert(0, 250000);       // class number 2, rank 5: its top
        Expert(1, 1969134);      // half of it makes the chain 1234567 with class 0
        Expert(2, 30000, false); // switched off
        Expert(5, 1000);         // the tables have no class 5
        Learned(5002);
        // Skill 5003 is marked and not held: class 2's first step counts one of its two skills.
        Player().m_flags5000[0] |= 1u << 3;
    }
    RvInterfaceExpertInfoTask* Task() const
    {
        return Running<RvInterfaceExpertInfoTask>(RvInterfaceExpertInfoTask::TYPE_ID);
    }
    RvUI_Window_NewExpert* Window() { return WindowById<RvUI_Window_NewExpert>(RV_WINDOW_NEW_EXPERT); }
    void Open() { Request(new RvProcRequestMessage(RV_INTERFACE_EXPERT_INFO, 0, -1, 0, 0)); }
    std::string Shown(const KvUI_BitmapFontCtrl* pkText) { return GString(pkText->GetText().c_str()).ToUtf8(); }
    // The learn-skill requests and the endings the game process manager was sent: "22:<class>", "901:<fields>",
    // "19:<type>".
    std::vector<std::string> ProcRequests()
    {
        std::vector<std::string> kOut;
        for (const ProcRecord& kRecord : m_pkProcProbe->Take()) {
            if (kRecord.uiCode == RV_TMES_OPEN_PROCESS && kRecord.iParam1 == RV_INTERFACE_LEARN_SKILL)
                kOut.push_back("22:" + std::to_string(kRecord.iParam2));
            else if (kRecord.uiCode == RV_TMES_END_PROCESS)
                kOut.push_back("19:" + std::to_string(kRecord.iParam1));
            else if (kRecord.uiCode == 901) {
                std::string kText = "901:";
                for (int32_t iField : kRecord.kFields)
                    kText += std::to_string(iField) + ",";
                kOut.push_back(kText);
            }
        }
        return kOut;
    }
};

TEST_F(ExpertInfoTask, TheExpertsChainsAndTotalsAreShownAndAnExpertIsSwitchedThroughTheServer)
{
    Open();
    ASSERT_NE(Task(), nullptr);
    EXPECT_STREQ(Task()->GetName(), "RvInterfaceSkillInfo");
    ASSERT_EQ(StateOf(RV_WINDOW_NEW_EXPERT), 1);
    // Classes 0 to 2 in class order; class 5 has no class data and no row.
    ASSERT_EQ(Window()->GetExperts().size(), 3u);
    EXPECT_EQ(TextOf("NewExpert/ExpertPage/Row0/Name"), "剣術");
    EXPECT_EQ(TextOf("NewExpert/ExpertPage/Row2/Name"), "銃器");
    EXPECT_STREQ(Window()->GetExperts()[0].helpText, "剣の扱い");
    const RvUI_Window_NewExpert::ExpertListPage& kPage = Window()->GetExpertPage();
    // Class 0 at its top shows state 2 (disabled); class 2 is off; class 1 is on.
    EXPECT_EQ(Window()->GetExperts()[0].state, 2);
    EXPECT_EQ(Window()->GetExperts()[1].state, 0);
    EXPECT_EQ(Window()->GetExperts()[2].state, 1);
    EXPECT_FALSE(kPage.rows[0].stateButton->IsEnabledButton());
    // Class 2's first step asks for two skills and counts only the held one: learnable. Class 1 asks for none.
    EXPECT_EQ(Window()->GetExperts()[2].enabled, 1);
    EXPECT_EQ(Window()->GetExperts()[1].enabled, 0);
    // The total of classes 0 to 37 (class 5 counts) against the cap of level 35.
    EXPECT_EQ(Task()->GetTotalExperience(), 2250134);
    EXPECT_EQ(Shown(Window()->GetTotalText()), "22501.34pt");
    EXPECT_EQ(Shown(Window()->GetMaxText()), "20000.00pt");
    // One chain: 250000 x 1.0 + 1969134 x 0.5 = 1234567, class number 12, rank 3, 45.67 points.
    ASSERT_EQ(Window()->GetChains().size(), 1u);
    const ChainExpertView& kChain = Window()->GetChains()[0];
    EXPECT_STREQ(kChain.summary.name, "剣闘士");
    EXPECT_EQ(kChain.summary.classNumber, 12);
    EXPECT_EQ(kChain.summary.rank, 3);
    EXPECT_EQ(kChain.summary.points, 4567);
    EXPECT_STREQ(kChain.description, "剣と拳の合わせ技");
    ASSERT_EQ(kChain.members.size(), 2u);
    EXPECT_FLOAT_EQ(kChain.members[1].value, 0.5f);
    EXPECT_EQ(Shown(Window()->GetChainPage().chainRows[0].pointsText), "45.67pt");

    // The state button of class 2 (off) asks to switch it on: request 421 as packet 79 (size 10, the own unit,
    // the class, flag 1). The top class's button sends nothing.
    TakeRequests();
    ASSERT_TRUE(ClickAndRun("NewExpert/ExpertPage/Row2/State"));
    ASSERT_TRUE(ClickAndRun("NewExpert/ExpertPage/Row0/State"));
    EXPECT_EQ(SentPackets(), (std::vector<std::string>{"79:0a004f00"
                                                       "01000000"
                                                       "02"
                                                       "01"}));
    // The server's answer turns it on.
    Tasks()->PostMessage(new RvTaskMessage427(OWN, 2, true));
    Run();
    EXPECT_EQ(Window()->GetExperts()[2].state, 0);
    EXPECT_EQ(kPage.rows[2].stateButton->GetImageOrigin().x, -19);
    SaveScreen("RvUI_Window_NewExpert-task");
}

TEST_F(ExpertInfoTask, RowsOpenAndSwitchTheLearnSkillTaskAndClosingEndsBoth)
{
    Open();
    ASSERT_NE(Task(), nullptr);
    m_pkProcProbe->Take();
    // The first click only selects, the second opens the learn-skill task for that class.
    ASSERT_TRUE(ClickAndRun("NewExpert/ExpertPage/Row1"));
    EXPECT_EQ(Task()->GetSelectedBase(), 1);
    EXPECT_TRUE(ProcRequests().empty());
    ASSERT_TRUE(ClickAndRun("NewExpert/ExpertPage/Row1"));
    EXPECT_EQ(ProcRequests(), (std::vector<std::string>{"22:1"}));
    // While it runs another row switches it at once, and the learn-skill button closes it.
    LearnSkillStandIn* pkLearn = AddTask(new LearnSkillStandIn);
    ASSERT_TRUE(ClickAndRun("NewExpert/ExpertPage/Row2"));
    EXPECT_EQ(ProcRequests(), (std::vector<std::string>{"22:2"}));
    EXPECT_EQ(Task()->GetLearnIndex(), 2);
    ASSERT_TRUE(ClickAndRun("NewExpert/ButtonBar/Left"));
    EXPECT_EQ(ProcRequests(), (std::vector<std::string>{"19:96"}));
    pkLearn->End();
    Run();
    // On the chain tab the button opens it for the chain: class, points, class number, rank, allow flag.
    Tasks()->PostMessageToType(new RvTaskMessage(RV_TMES_FEATURE_AGAIN, 0, 1), RvInterfaceExpertInfoTask::TYPE_ID);
    Run();
    EXPECT_EQ(Window()->GetSelectedTab(), 1);
    ASSERT_TRUE(ClickAndRun("NewExpert/ButtonBar/Left"));
    EXPECT_EQ(ProcRequests(), (std::vector<std::string>{"901:38,4567,12,3,0,"}));
    EXPECT_EQ(Task()->GetLearnSource(), 1);
    // 955 for the tab shown ends the task; the window closes and the learn-skill task is asked to end too.
    Tasks()->PostMessageToType(new RvTaskMessage(RV_TMES_FEATURE_AGAIN, 0, 1), RvInterfaceExpertInfoTask::TYPE_ID);
    Run();
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_NEW_EXPERT), 1);
    const std::vector<std::string> kEnd = ProcRequests();
    EXPECT_NE(std::find(kEnd.begin(), kEnd.end(), "19:96"), kEnd.end());

    // Reopened, the close box ends it.
    Open();
    ASSERT_NE(Task(), nullptr);
    ASSERT_TRUE(ClickAndRun(Window()->GetCloseButton()));
    Run();
    EXPECT_EQ(Task(), nullptr);
}

TEST_F(ExpertInfoTask, ServerUpdatesRefreshTheRowsAndAClassWithoutDataEndsTheTask)
{
    Open();
    ASSERT_NE(Task(), nullptr);
    // 430 for class 2 with its new points: the row and the totals follow.
    Expert(2, 123456, false);
    Tasks()->PostMessage(new RvTaskMessage430(OWN, 1, 2, 123456));
    Run();
    EXPECT_EQ(Window()->GetExperts()[2].classNumber, 1);
    EXPECT_EQ(Window()->GetExperts()[2].points, 3456);
    EXPECT_EQ(Task()->GetTotalExperience(), 2343590);
    // Reports of another unit are ignored.
    RvTaskMessage425* pkOther = new RvTaskMessage425(OWN + 1);
    pkOther->m_values[5] = 1;
    Tasks()->PostMessage(pkOther);
    Run();
    ASSERT_NE(Task(), nullptr);
    // 425 listing class 5, which the tables lack, ends the task.
    RvTaskMessage425* pkPoints = new RvTaskMessage425(OWN);
    pkPoints->m_values[5] = 2000;
    Tasks()->PostMessage(pkPoints);
    Run();
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_NEW_EXPERT), 1);
}

TEST_F(ExpertInfoTask, TheRequestsTabAndModeAreTakenAndALearnedSkillRefreshesTheShownClass)
{
    // Tab 1 and mode 2: the chain page, minimised.
    Request(new RvProcRequestMessage(RV_INTERFACE_EXPERT_INFO, 2, 1, 0, 0));
    ASSERT_NE(Task(), nullptr);
    EXPECT_EQ(Window()->GetSelectedTab(), 1);
    EXPECT_TRUE(Window()->IsMinimized());
    // The learn-skill task opened for class 2, then a skill learned there: class 2's step counts it and the
    // class is no longer learnable.
    // The player restores it and goes to the expert tab.
    Window()->OnRestore(nullptr, nullptr);
    Tasks()->PostMessageToType(new RvTaskMessage(RV_TMES_FEATURE_AGAIN, 0, 0), RvInterfaceExpertInfoTask::TYPE_ID);
    Run();
    EXPECT_EQ(Window()->GetSelectedTab(), 0);
    ASSERT_TRUE(ClickAndRun("NewExpert/ExpertPage/Row2"));
    ASSERT_TRUE(ClickAndRun("NewExpert/ExpertPage/Row2"));
    EXPECT_EQ(Task()->GetLearnIndex(), 2);
    EXPECT_EQ(Window()->GetExperts()[2].enabled, 1);
    Learned(5003);
    Tasks()->PostMessage(new RvTaskMessage(428, OWN, 5003));
    Run();
    EXPECT_EQ(Window()->GetExperts()[2].enabled, 0);
}

} // namespace
} // namespace window_test
