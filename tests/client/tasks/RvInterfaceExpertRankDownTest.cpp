// The expert rank-down task with windows 280 to 282 and the yes/no dialog: opened by request 862 in its three
// modes, an expert chosen in the list, the confirmation with the points and the skills a lowering takes away and
// its request bytes, the forgettable skills and the forget request, the server's answers and the close button.

#include "tests/client/tasks/ExpertTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Expert_Confirm.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Expert_RankDown.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Expert_Skill.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvNoticeMessages.h"
#include "client/tasks/RvInterfaceExpertRankDown.h"

namespace window_test {
namespace {

constexpr uint8_t RANKDOWN_BYTE = 7;
constexpr int32_t FORGET_SKILL = 6000; // the skill that forgets (function 307)
constexpr int32_t LOWER_SKILL = 6001;  // the skill that lowers by a rank (function 300)

class RankDownTask : public ExpertTaskTest
{
protected:
    void SetUp() override
    {
        ExpertTaskTest::SetUp();
        AddClass(ExpertClassSpec(0).Highest(9, 9));
        AddClass(ExpertClassSpec(1).Highest(9, 9));
        AddClass(ExpertClassSpec(2)
                     .Highest(9, 9)
                     .Step(1, 9, 0, {5120, 5121})
                     .Step(1, 8, 0, {5122})
                     .Step(1, 4, 0, {5123})
                     .ClassName(1, 20001)
                     .Step(2, 0, 0, {5100, 5101, 5102, 5103})
                     .Step(2, 1, 0, {5112})
                     .Step(2, 2, 0, {5111})
                     .Step(2, 3, 0, {5110, 5125})
                     .ClassName(2, 20002));
        // Skill 5103 has no client record; 5125 is never offered for forgetting.
        for (int32_t iSkill : {5100, 5101, 5102, 5110, 5111, 5112, 5120, 5121, 5122, 5123, 5125})
            AddSkill(iSkill, "技" + std::to_string(iSkill), static_cast<uint16_t>(iSkill - 4400));
        AddSkill(FORGET_SKILL, "忘却", 1, 307);
        AddSkill(LOWER_SKILL, "降格", 1, 300);
        SystemText(923, "これ以上は下げられません");
        SystemText(929, "%sを忘れました");
        StartExperts(
            {{10070, "剣術"}, {10071, "格闘"}, {10072, "銃器"}, {20002, "二の段"}, {31000, "%sを忘れますか？"}},
            {{44000, "閉じる"},
             {44100, "ランクを下げる"},
             {44101, "クラスを下げる"},
             {44102, "スキルを忘れる"},
             {45000, "はい"},
             {45001, "いいえ"},
             {45103, "%sのランクを下げます"},
             {45104, "%sのクラスを下げます"},
             {45105, "%.2fpt"},
             {46000, "閉じる"}});
        Status().m_level = 99;
        for (int32_t iSkill : {5100, 5102, 5103, 5110, 5111, 5112, 5120, 5121, 5122, 5123, 5125})
            Learned(iSkill);
    }
    RvInterfaceExpertRankDown* Task() const
    {
        return Running<RvInterfaceExpertRankDown>(RV_TASK_TYPE_INTERFACE_EXPERT_RANK_DOWN);
    }
    void Open(int32_t iMode) { Request(new RvTaskMessage862(OWN, RANKDOWN_BYTE, iMode)); }
    RvUI_Window_Expert_Confirm* Confirm() { return WindowById<RvUI_Window_Expert_Confirm>(RV_WINDOW_EXPERT_CONFIRM); }
    int ShownSkills()
    {
        int iCount = 0;
        for (int k = 0; k < 8; ++k)
            iCount += Confirm()->GetFrame(k)->IsVisible() ? 1 : 0;
        return Confirm()->GetSkillPanel()->IsVisible() ? iCount : 0;
    }
};

TEST_F(RankDownTask, ARankLoweredAfterTheConfirmationSendsTheRequestAndTheServerEndsIt)
{
    Expert(2, 200500); // class number 2, rank 0, 5.00 points
    Open(0);
    ASSERT_NE(Task(), nullptr);
    EXPECT_STREQ(Task()->GetName(), "InterfaceExpertRankDown");
    ASSERT_EQ(StateOf(RV_WINDOW_EXPERT_RANK_DOWN), 1);
    EXPECT_NE(StateOf(RV_WINDOW_EXPERT_CONFIRM), 1);
    // One row per class with class data; level 99 gives the limit 27000.
    RvUI_Window_Expert_RankDown* pkList = WindowById<RvUI_Window_Expert_RankDown>(RV_WINDOW_EXPERT_RANK_DOWN);
    ASSERT_EQ(pkList->GetEntries().size(), 3u);
    EXPECT_EQ(TextOf("Expert_RankDown/Row2/Name"), "銃器");
    EXPECT_EQ(GString(pkList->GetMaxValue()->GetText().c_str()).ToUtf8(), "27000.00pt");
    EXPECT_STREQ(pkList->GetEntries().back().classText, "二の段");
    // A second request while it runs is ignored.
    Open(2);
    EXPECT_EQ(Task()->GetMode(), 0);

    // Class 2 at class number 2, rank 0: 105.00 points, the learned skills of that rank that have client records.
    ASSERT_TRUE(ClickAndRun("Expert_RankDown/Row2"));
    ASSERT_EQ(StateOf(RV_WINDOW_EXPERT_CONFIRM), 1);
    EXPECT_EQ(TextOf("Expert_Confirm/FirstLine"), "銃器のランクを下げます");
    EXPECT_EQ(TextOf("Expert_Confirm/SecondLine"), "105.00pt");
    EXPECT_EQ(ShownSkills(), 2);
    EXPECT_TRUE(pkList->GetCover()->IsVisible());
    SaveScreen("RvUI_Window_Expert_Confirm-task");
    // "No" only closes the confirmation.
    ASSERT_TRUE(ClickAndRun("Expert_Confirm/Bottom/Answers/No"));
    EXPECT_NE(StateOf(RV_WINDOW_EXPERT_CONFIRM), 1);
    EXPECT_FALSE(pkList->GetCover()->IsVisible());
    EXPECT_TRUE(SentPackets().empty());
    // "Yes": request 298 as packet 66 (size 13, the requester's unit and byte, the class key).
    ASSERT_TRUE(ClickAndRun("Expert_RankDown/Row2"));
    ASSERT_TRUE(ClickAndRun("Expert_Confirm/Bottom/Answers/Yes"));
    EXPECT_EQ(SentPackets(), (std::vector<std::string>{"66:0d004200"
                                                       "01000000"
                                                       "07"
                                                       "02000000"}));
    // The server's expert update closes both windows and ends the task.
    Tasks()->PostMessage(new RvTaskMessage430(OWN, 1, 2, 100500));
    Run();
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_EXPERT_RANK_DOWN), 1);
    EXPECT_NE(StateOf(RV_WINDOW_EXPERT_CONFIRM), 1);
}

TEST_F(RankDownTask, AClassNumberLoweredListsAtMostEightSkillsAndAnEmptyExpertCannotBeLowered)
{
    Expert(0, 30500);  // class number 0, rank 3
    Expert(2, 230500); // class number 2, rank 3
    Open(1);
    ASSERT_NE(Task(), nullptr);
    // Ranks 3 to 0 of class number 2 and ranks 9 to 4 of class number 1: nine learned skills, eight shown.
    ASSERT_TRUE(ClickAndRun("Expert_RankDown/Row2"));
    ASSERT_EQ(StateOf(RV_WINDOW_EXPERT_CONFIRM), 1);
    EXPECT_EQ(TextOf("Expert_Confirm/FirstLine"), "銃器のクラスを下げます");
    EXPECT_EQ(TextOf("Expert_Confirm/SecondLine"), "1005.00pt");
    EXPECT_EQ(ShownSkills(), 8);
    EXPECT_EQ(Confirm()->GetHeight(), 229);
    ASSERT_TRUE(ClickAndRun("Expert_Confirm/Bottom/Answers/No"));
    // At class number 0 only the ranks themselves: 3 x 100 + 5 points.
    ASSERT_TRUE(ClickAndRun("Expert_RankDown/Row0"));
    EXPECT_EQ(TextOf("Expert_Confirm/SecondLine"), "305.00pt");
    EXPECT_EQ(ShownSkills(), 0);
    ASSERT_TRUE(ClickAndRun("Expert_Confirm/Bottom/Answers/No"));
    // Class 1 has no points at all: system message 923 and no confirmation.
    TakeMessages();
    ASSERT_TRUE(ClickAndRun("Expert_RankDown/Row1"));
    EXPECT_NE(StateOf(RV_WINDOW_EXPERT_CONFIRM), 1);
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"これ以上は下げられません"}));

    // The close button cancels the pending skill use (request 296 as packet 50) and ends the task.
    ASSERT_TRUE(ClickAndRun("Expert_RankDown/ButtonBar/Close"));
    Run();
    EXPECT_EQ(SentPackets(), (std::vector<std::string>{"50:09003200"
                                                       "01000000"
                                                       "07"}));
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_EXPERT_RANK_DOWN), 1);
}

TEST_F(RankDownTask, ASkillPickedFromTheListIsForgottenAfterTheDialog)
{
    Expert(2, 230500);
    Open(2);
    ASSERT_NE(Task(), nullptr);
    ASSERT_TRUE(ClickAndRun("Expert_RankDown/Row2"));
    ASSERT_EQ(StateOf(RV_WINDOW_EXPERT_SKILL), 1);
    // Class number 2 (ranks 3 and 0; 5125 is never offered), then class number 1 (ranks 9, 8, 4).
    const std::list<ExpertSkillRow>& kRows = Task()->GetGroupList();
    std::vector<std::string> kShown;
    for (const ExpertSkillRow& kRow : kRows)
        kShown.push_back(kRow.kind == 1 ? "C" + std::to_string(kRow.classNumber)
                                        : "R" + std::to_string(kRow.rank) + ":" + std::to_string(kRow.skillCount));
    EXPECT_EQ(kShown, (std::vector<std::string>{"C2", "R3:1", "R2:1", "R1:1", "R0:2", "C1", "R9:2", "R8:1", "R4:1"}));
    EXPECT_STREQ(kRows.front().classText, "二の段");
    RvUI_Window_Expert_Skill* pkSkills = WindowById<RvUI_Window_Expert_Skill>(RV_WINDOW_EXPERT_SKILL);
    EXPECT_EQ(GString(pkSkills->GetRow(4).countText->GetText().c_str()).ToUtf8(), "2/2");
    SaveScreen("RvUI_Window_Expert_Skill-task");

    // Skill 5102 (row 4, slot 1): the dialog asks; "No" sends nothing and ends the dialog.
    ASSERT_TRUE(ClickAndRun("Expert_Skill/Row4/Frame1/Skill"));
    ASSERT_EQ(StateOf(RV_WINDOW_YES_NO), 1);
    EXPECT_EQ(TextOf("YesNo/MessageA"), "技5102を忘れますか？");
    ASSERT_TRUE(ClickAndRun("YesNo/AnswerBar/Answers/No"));
    Run();
    EXPECT_EQ(Tasks()->FindTask(RV_TASK_TYPE_INTERFACE_YES_NO), nullptr);
    EXPECT_TRUE(SentPackets().empty());
    // "Yes": request 424 as packet 390 (size 13, the own unit, the requester's byte, the skill id).
    ASSERT_TRUE(ClickAndRun("Expert_Skill/Row4/Frame1/Skill"));
    ASSERT_TRUE(ClickAndRun("YesNo/AnswerBar/Answers/Yes"));
    Run();
    EXPECT_EQ(Task()->GetSelectedSkillId(), 5102);
    EXPECT_EQ(SentPackets(), (std::vector<std::string>{"390:0d008601"
                                                       "01000000"
                                                       "07"
                                                       "ee130000"}));
    // The forgetting skill performed (its cast's sequence 7, its last flag 0): system message 929 with the skill's
    // name, and the task ends.
    TakeMessages();
    Tasks()->PostMessage(new RvTaskMessage304(OWN, FORGET_SKILL, 7, 0.0f, 0, 0.0f, 0));
    Run();
    Run();
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"技5102を忘れました"}));
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_EXPERT_SKILL), 1);
}

TEST_F(RankDownTask, SkillResultsOfOtherUnitsOrUnknownSkillsChangeNothing)
{
    Expert(2, 200500);
    Open(0);
    ASSERT_NE(Task(), nullptr);
    struct Case
    {
        int32_t iUnit;
        int32_t iSkill;
    };
    // Another unit's lowering, a skill the tables lack, an own skill of another function.
    for (const Case& c : {Case{OWN + 1, LOWER_SKILL}, Case{OWN, 9999}, Case{OWN, 5100}}) {
        Tasks()->PostMessage(new RvTaskMessage304(c.iUnit, static_cast<uint32_t>(c.iSkill), 0, 0.0f, 0, 0.0f, 0));
        Tasks()->PostMessage(new RvTaskMessage307(c.iUnit, static_cast<uint32_t>(c.iSkill), 0, 0, 34));
        Run();
        ASSERT_NE(Task(), nullptr) << c.iUnit << " " << c.iSkill;
    }
    // The own lowering skill's end ends the task.
    Tasks()->PostMessage(new RvTaskMessage307(OWN, LOWER_SKILL, 0, 0, 0));
    Run();
    Run();
    EXPECT_EQ(Task(), nullptr);
}

} // namespace
} // namespace window_test
