// The use confirmation: the game process manager opens the task for interface 29, the wide yes/no dialog asks,
// and the answer reaches the skill execution task (a probe of its type here).

#include "tests/client/tasks/ItemTaskFixture.h"

#include "client/game/records/RvBattleMessages.h"
#include "client/tasks/RvInterfaceItemUseTask.h"
#include "client/tasks/RvInterfaceYesNoWideTask.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {

// Takes a use request through the yes/no dialog to its answer, with a probe in the skill task's
// place that records what it is sent. Ask posts the request and runs it; after that either a click
// in the dialog or a report about the skill ends the task. The tests judge the outcome by the
// probe's lists, so SetUp adds the probe before any request is made.
class ItemUseTask : public ItemTaskTest
{
protected:
    // Extends the base fixture's set with the skill task's type, because SetUp adds its own probe
    // of that type and keeps the pointer.
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        kTypes.insert(RvInterfaceItemUseTask::SKILL_TASK);
        return kTypes;
    }
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        ClientTexts({{31070, "Use it?"}});
        StartItems();
        m_pkSkills = AddTask(new ItemRequestProbe(RvInterfaceItemUseTask::SKILL_TASK));
    }
    // 4100 and 7 identify the request: a later report has to carry the same pair, along with the
    // own unit, to end the task.
    void Ask(uint8_t ucKind, uint16_t usMode = RvInterfaceItemUseTask::ASK_AT_START)
    {
        Request(
            new RvProcRequest29Message(RV_TMES_OPEN_PROCESS, RV_INTERFACE_ITEM_USE, 3, 4100, 7, ucKind, 2002, usMode));
        Run();
    }
    bool Runs() const { return Tasks()->FindTask(RvInterfaceItemUseTask::TYPE_ID) != nullptr; }

    ItemRequestProbe* m_pkSkills = nullptr;
};

TEST_F(ItemUseTask, TheAnswerDecidesWhatTheSkillTaskIsSent)
{
    struct Case
    {
        uint8_t ucKind;
        const char* pcAnswer;
        size_t stSkills;
        size_t stItems;
        size_t stCancels;
        const char* pcWhy;
    };
    const Case akCases[] = {
        {0, "Yes", 1, 0, 0, "a skill use: 82 with the skill, the flag and the target"},
        {2, "Yes", 0, 1, 0, "an item use: 91 with the skill"},
        {4, "Yes", 0, 0, 0, "a kind above 3 confirms nothing, yet the task ends"},
        {1, "No", 0, 0, 1, "no: 85 with the use flag and nothing else"},
    };
    for (const Case& k : akCases) {
        // The probe lives through all the cases, so its lists are emptied to make the counts below
        // belong to one answer.
        m_pkSkills->Clear();
        Ask(k.ucKind);
        ASSERT_EQ(StateOf(RvInterfaceYesNoWideTask::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL) << k.pcWhy;
        EXPECT_EQ(TextOf("YesNoWide/Message"), "Use it?") << k.pcWhy;
        ASSERT_TRUE(Click(std::string("YesNoWide/AnswerBar/") + k.pcAnswer)) << k.pcWhy;
        Run();
        EXPECT_EQ(m_pkSkills->m_kSkills.size(), k.stSkills) << k.pcWhy;
        EXPECT_EQ(m_pkSkills->m_kUses.size(), k.stItems) << k.pcWhy;
        EXPECT_EQ(m_pkSkills->m_kCancels.size(), k.stCancels) << k.pcWhy;
        EXPECT_FALSE(Runs()) << k.pcWhy;
        Frame(0.25);
        Run();
    }
}

TEST_F(ItemUseTask, TheSkillReportEndsTheTaskAndWithdrawsTheQuestion)
{
    Ask(0);
    ASSERT_TRUE(Runs());
    // Another unit's report, or another key, leaves it asking.
    Tasks()->PostMessage(new RvTaskMessage307(OWN + 1, 4100, 7, 0, 0));
    Tasks()->PostMessage(new RvTaskMessage307(OWN, 4100, 8, 0, 0));
    Run();
    ASSERT_TRUE(Runs());
    Tasks()->PostMessage(new RvTaskMessage304(OWN, 4100, 7, 0.0f, 0, 0.0f, 0));
    Run();
    EXPECT_FALSE(Runs());
    // The question went with it: the dialog closes without an answer.
    Run();
    // No reply was sent and the skill list is empty, so a withdrawn question counts neither as yes
    // nor as no.
    EXPECT_TRUE(Answers(RvInterfaceItemUseTask::REPLY).empty());
    EXPECT_NE(StateOf(RvInterfaceYesNoWideTask::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_TRUE(m_pkSkills->m_kSkills.empty());
}

} // namespace
} // namespace window_test
