// The maximum-endurance repair as a player uses it: the skill's request opens task 147 with window 322, the cells
// list the lowered repairable items with the skill's cost, a second click (or OK) asks through the wide yes/no
// dialog, and the answer sends the repair (302) or gives the choice back; cancelling sends 296.

#include "tests/client/game/GameFieldTestSupport.h"
#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Repair.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/tasks/RvInterfaceRepairMaxEnduranceTask.h"
#include "client/tasks/RvInterfaceYesNoWideTask.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {

constexpr int32_t REPAIR_SWORD = 3001;
constexpr int32_t SHIELD = 3002;
constexpr int32_t ARMOUR = 3003;
constexpr int32_t KIT = 3004;
constexpr int32_t REPAIR_SKILL = 9100;
constexpr int64_t SWORD_SERIAL = 0x0000000200000011;
constexpr int64_t SHIELD_SERIAL = 0x22;
constexpr int64_t KIT_SERIAL = 0x44;

std::string RepairCost(uint16_t usValue)
{
    std::string kItem(8, '\0');
    kItem[0] = 1;
    kItem[2] = static_cast<char>(usValue & 0xFF);
    kItem[3] = static_cast<char>(usValue >> 8);
    return kItem;
}

class RepairTask : public ItemTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        kTypes.insert(RvInterfaceRepairMaxEnduranceTask::TYPE_ID);
        return kTypes;
    }
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        // Base maximum endurance 30 each; the armour is not repairable (its flag byte is 1).
        AddItem({REPAIR_SWORD, 0, 0, 3, 0, 0, 1, 30, 0, 0, {}, "鉄の剣", "", 60001});
        AddItem({SHIELD, 0, 0, 4, 0, 0, 1, 30, 0, 0, {}, "銅の盾", "", 60002});
        AddItem({ARMOUR, 0, 0, 5, 1, 0, 1, 30, 0, 0, {}, "古い鎧", "", 60003});
        AddItem({KIT, 1, 0, 0, 0, 0, 10, 0, 0, REPAIR_SKILL, {}, "修理キット", "", 60004});
        RvTableFileWriter kSkills(4);
        talveri::test::AddSkillDataRecord(kSkills, catalogue_test::RawRecord(208).Put<int32_t>(0, REPAIR_SKILL).Bytes(),
                                          {}, {}, {RepairCost(120), RepairCost(7)});
        talveri::test::AddSkillDataRecord(kSkills,
                                          catalogue_test::RawRecord(208).Put<int32_t>(0, REPAIR_SKILL + 1).Bytes(), {},
                                          {}, {RepairCost(90)});
        WriteEncrypted("BinaryData/Shield/SkillData.bin", kSkills.Bytes());
        WriteEncrypted("BinaryData/Shield/SkillDataFormat.txt", talveri::test::kSkillDataSchema);
        ClientTexts({{31020, "%sを%sで修理しますか？"}, {31021, "%sを修理しますか？"}});
        StartItems({{65100, "最大耐久度の修理"},
                    {65101, "消費 %d と %d"},
                    {65102, "消費 %d"},
                    {65103, "最大耐久度 %d / %d"},
                    {65000, "やめる"},
                    {65001, "修理する"}});
        // Slot 0 lowered (listed), slot 1 at its base (not), slot 2 lowered but not repairable, slot 3 lowered
        // and worn (listed with the mark), slot 4 the kit.
        Put(Held(0, REPAIR_SWORD, SWORD_SERIAL, 1, 0, 25));
        Put(Held(1, SHIELD, SHIELD_SERIAL, 1, 0, 30));
        Put(Held(2, ARMOUR, 0x33, 1, 0, 5));
        RvItemRecord kWorn = Held(3, SHIELD, 0x55, 1, 0, 12);
        kWorn.m_equipped = 1;
        Put(kWorn);
        Put(Held(4, KIT, KIT_SERIAL, 3));
        TakeRequests();
    }
    void OpenRepair(uint16_t usKind, int32_t iSkill = REPAIR_SKILL)
    {
        Request(new RvProcRequest78Message(RV_TMES_OPEN_PROCESS, RV_INTERFACE_REPAIR_MAX_ENDURANCE, iSkill, 3, usKind));
        Run();
    }
    RvInterfaceRepairMaxEnduranceTask* Task() const
    {
        return dynamic_cast<RvInterfaceRepairMaxEnduranceTask*>(
            Tasks()->FindTask(RvInterfaceRepairMaxEnduranceTask::TYPE_ID));
    }
    RvUI_Window_Repair* Window() { return WindowById<RvUI_Window_Repair>(RV_WINDOW_REPAIR); }
    bool ClickAndRun(const std::string& kPath)
    {
        const bool bClicked = Click(kPath);
        Run();
        return bClicked;
    }
    static std::string Text(const KvUI_LabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
};

// Packet 50: size 9, id 50, the own unit 1001 and the request byte 3.
const char* const CANCEL_PACKET = "296:09003200e903000003";

TEST_F(RepairTask, TheWindowListsTheLoweredRepairableItemsWithTheSkillsCost)
{
    struct Case
    {
        uint16_t usKind;
        const char* pcCost;
        const char* pcWhy;
    };
    const Case akCases[] = {
        {313, "消費 120", "kind 313: the first cost alone"},
        {314, "消費 120 と 7", "kind 314: the first and second cost"},
    };
    for (const Case& k : akCases) {
        OpenRepair(k.usKind);
        ASSERT_NE(Task(), nullptr) << k.pcWhy;
        ASSERT_EQ(StateOf(RV_WINDOW_REPAIR), KvUI_WindowCtrl::STATE_NORMAL) << k.pcWhy;
        RvUI_Window_Repair* pkWindow = Window();
        ASSERT_NE(pkWindow, nullptr);
        EXPECT_EQ(Text(pkWindow->GetCostLabel()), k.pcCost) << k.pcWhy;
        ASSERT_EQ(pkWindow->GetEntries().size(), 2u) << k.pcWhy;
        EXPECT_EQ(pkWindow->GetEntries()[0].iconId, 60001);
        EXPECT_EQ(pkWindow->GetEntries()[0].currentMaxEndurance, 25);
        EXPECT_EQ(pkWindow->GetEntries()[0].baseMaxEndurance, 30);
        EXPECT_NE(std::string(pkWindow->GetEntries()[0].description).find("鉄の剣"), std::string::npos);
        EXPECT_EQ(pkWindow->GetEntries()[1].currentMaxEndurance, 12);
        EXPECT_EQ(GString(pkWindow->GetCell(1)->GetCaption()->GetText().c_str()).ToUtf8(), "E");
        EXPECT_EQ(Task()->GetRecords()[1].serial, 0x55);
        EXPECT_FALSE(pkWindow->GetButton(1)->IsEnabled()) << "nothing chosen yet";
        // The cancel button ends the task with the cancel request.
        ASSERT_TRUE(ClickAndRun("Repair/ButtonBar/Cancel"));
        EXPECT_EQ(Task(), nullptr) << k.pcWhy;
        EXPECT_NE(StateOf(RV_WINDOW_REPAIR), KvUI_WindowCtrl::STATE_NORMAL);
        EXPECT_EQ(SentPackets(), std::vector<std::string>{CANCEL_PACKET}) << k.pcWhy;
    }
    // A kind the cost text does not know, a skill the table lacks, or one with fewer costs than the kind shows,
    // ends the task at once, as a cancel.
    const std::pair<uint16_t, int32_t> akEnds[] = {{315, REPAIR_SKILL}, {313, 9999}, {314, REPAIR_SKILL + 1}};
    for (const auto& kEnd : akEnds) {
        OpenRepair(kEnd.first, kEnd.second);
        EXPECT_EQ(Task(), nullptr) << kEnd.first << " " << kEnd.second;
        EXPECT_EQ(SentPackets(), std::vector<std::string>{CANCEL_PACKET}) << kEnd.first << " " << kEnd.second;
    }
}

TEST_F(RepairTask, ASecondClickAsksAndYesSendsTheRepairOfThatItem)
{
    OpenRepair(313);
    ASSERT_NE(Task(), nullptr);
    RvUI_Window_Repair* pkWindow = Window();
    ASSERT_TRUE(ClickAndRun("Repair/Cell1"));
    EXPECT_EQ(Task()->GetSelection(), 1);
    EXPECT_TRUE(pkWindow->GetButton(1)->IsEnabled());
    EXPECT_EQ(Text(pkWindow->GetInfoLabel()), "最大耐久度 12 / 30");
    // Another cell only moves the choice.
    ASSERT_TRUE(ClickAndRun("Repair/Cell0"));
    EXPECT_EQ(Task()->GetSelection(), 0);
    EXPECT_NE(StateOf(RvInterfaceYesNoWideTask::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);
    ASSERT_TRUE(ClickAndRun("Repair/Cell0"));
    ASSERT_EQ(StateOf(RvInterfaceYesNoWideTask::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(TextOf("YesNoWide/Message"), "鉄の剣を修理しますか？");
    EXPECT_FALSE(pkWindow->GetButton(1)->IsEnabled());
    EXPECT_TRUE(SentPackets().empty());

    ASSERT_TRUE(ClickAndRun("YesNoWide/AnswerBar/Yes"));
    Run();
    // Packet 415: size 17, id 415, the own unit 1001, the request byte 3 and the sword's serial.
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"302:11009f01e9030000031100000002000000"});
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_REPAIR), KvUI_WindowCtrl::STATE_NORMAL);
}

TEST_F(RepairTask, TheQuestionNamesTheKitInUseAndNoGivesTheChoiceBack)
{
    Status().m_skillId = REPAIR_SKILL;
    Status().m_actionItemId = KIT_SERIAL;
    OpenRepair(314);
    ASSERT_TRUE(ClickAndRun("Repair/Cell1"));
    ASSERT_TRUE(ClickAndRun("Repair/ButtonBar/Ok"));
    ASSERT_EQ(StateOf(RvInterfaceYesNoWideTask::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(TextOf("YesNoWide/Message"), "銅の盾を修理キットで修理しますか？");
    ASSERT_TRUE(ClickAndRun("YesNoWide/AnswerBar/No"));
    Run();
    ASSERT_NE(Task(), nullptr);
    EXPECT_EQ(Task()->GetSelection(), 1);
    EXPECT_TRUE(Window()->GetButton(1)->IsEnabled());
    EXPECT_TRUE(SentPackets().empty());

    // The skill in use is another one: the plain question.
    Status().m_skillId = REPAIR_SKILL + 1;
    ASSERT_TRUE(ClickAndRun("Repair/ButtonBar/Ok"));
    EXPECT_EQ(TextOf("YesNoWide/Message"), "銅の盾を修理しますか？");
}

TEST_F(RepairTask, ItemChangesRefreshTheListAndTheSkillsEndEndsTheTaskWithoutCancel)
{
    OpenRepair(313);
    ASSERT_TRUE(ClickAndRun("Repair/Cell0"));
    // The sword is mended meanwhile: the next item list leaves one entry and no choice.
    Status().m_items[0].m_valueA = 30;
    Tasks()->PostMessage(new RvTaskMessage(263, 0, 0));
    Run();
    ASSERT_EQ(Window()->GetEntries().size(), 1u);
    EXPECT_EQ(Task()->GetSelection(), -1);
    EXPECT_FALSE(Window()->GetButton(1)->IsEnabled());

    // Another unit's or another skill's end is not this task's.
    Tasks()->PostMessage(new RvTaskMessage307(OWN + 1, REPAIR_SKILL, 3, 0, 0));
    Tasks()->PostMessage(new RvTaskMessage304(OWN, REPAIR_SKILL + 1, 3, 0.0f, 0, 0.0f, 0));
    Run();
    ASSERT_NE(Task(), nullptr);
    // Asking when the skill ends: the question goes with the task.
    ASSERT_TRUE(ClickAndRun("Repair/Cell0"));
    ASSERT_TRUE(ClickAndRun("Repair/Cell0"));
    ASSERT_EQ(StateOf(RvInterfaceYesNoWideTask::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);
    Tasks()->PostMessage(new RvTaskMessage307(OWN, REPAIR_SKILL, 3, 0, 0));
    Run();
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RvInterfaceYesNoWideTask::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_TRUE(Answers(RvInterfaceRepairMaxEnduranceTask::MSG_ANSWER).empty());
    EXPECT_EQ(SentPackets(), std::vector<std::string>{});
    EXPECT_NE(StateOf(RV_WINDOW_REPAIR), KvUI_WindowCtrl::STATE_NORMAL);
}

TEST_F(RepairTask, TheCloseButtonCancels)
{
    OpenRepair(313);
    ASSERT_NE(Task(), nullptr);
    ASSERT_NE(Window()->GetCloseButton(), nullptr);
    ASSERT_TRUE(Click(Window()->GetCloseButton()));
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_EQ(SentPackets(), std::vector<std::string>{CANCEL_PACKET});
}

} // namespace
} // namespace window_test
