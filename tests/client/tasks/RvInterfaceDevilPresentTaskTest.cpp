// The devil presents as the player sees them: window 378 with the devil's name, its line from the present texts
// (chosen by the present's value, the kind's variant and the devil's talk byte) and the item, the presents that
// arrive meanwhile shown in arrival order one per OK, and the task's end with the last one.

#include "tests/client/tasks/DevilBankFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_DevilPresent.h"
#include "client/tasks/RvInterfaceDevilPresentTask.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {

constexpr int32_t PRESENT_ITEM = 900;

class DevilPresentTask : public DevilBankTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = DevilBankTest::UnprobedTypes();
        kTypes.insert(RvInterfaceDevilPresentTask::TYPE_ID);
        return kTypes;
    }
    void SetUp() override
    {
        DevilBankTest::SetUp();
        AddItem({PRESENT_ITEM, 1, 0, 0, 0, 0, 20, 0, 0x8 | 0x10, 0, {}, "回復薬", "体力を回復する", 60001});
        // Keys: draw + variant x 10 + the player's talk kind (0) x 100 + value x 1000 + the devil's talk byte (3)
        // x 10000; only draw 0 has texts here.
        WriteEncrypted(
            "BinaryData/Shield/CMessageData_DevilPresent.bin",
            catalogue_test::MessageRecordFile({{31000, "これあげる"}, {30000, "ほら"}, {31010, "とくべつ"}}));
        GfcTexts({{14000, "OK"}, {14100, "悪魔からの贈り物"}, {14101, "%sからの贈り物"}, {14102, "「"}, {14103, "」"}});
        StartBank();
    }
    void Present(int32_t iValue, uint32_t uiKind = 5911, int32_t iDevil = PIXIE)
    {
        Request(new RvProcRequestMessage(RV_INTERFACE_DEVIL_PRESENT, PRESENT_ITEM, iValue, static_cast<int32_t>(uiKind),
                                         iDevil));
        Run();
    }
    RvInterfaceDevilPresentTask* Task() const
    {
        return dynamic_cast<RvInterfaceDevilPresentTask*>(Tasks()->FindTask(RvInterfaceDevilPresentTask::TYPE_ID));
    }
    RvUI_Window_DevilPresent* Window()
    {
        return WindowById<RvUI_Window_DevilPresent>(RvInterfaceDevilPresentTask::WINDOW_ID);
    }
    void Ok()
    {
        ASSERT_TRUE(Click("DevilPresent/Ok"));
        Run();
    }
};

TEST_F(DevilPresentTask, PresentsAreShownInArrivalOrderOnePerOk)
{
    Present(1);
    ASSERT_NE(Task(), nullptr);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(StateOf(RvInterfaceDevilPresentTask::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(GString(Window()->GetNameLabel()->GetText()).ToUtf8(), "Pixieからの贈り物");
    EXPECT_EQ(Window()->GetDevil().words, "これあげる");
    ASSERT_EQ(Window()->GetItems().size(), 1u);
    EXPECT_NE(Window()->GetItems()[0].description.find("回復薬"), std::string::npos);
    SaveScreen("RvUI_Window_DevilPresent-task");
    // Two more arrive while the first is shown: they wait.
    Present(0);
    Present(2);
    EXPECT_EQ(Task()->GetWaiting(), 2u);
    EXPECT_EQ(Window()->GetDevil().words, "これあげる");
    Ok();
    EXPECT_EQ(Window()->GetDevil().words, "ほら");
    Ok();
    // No text for any key of value 2: the line is empty, the window is still filled.
    EXPECT_EQ(Task()->GetShown().value, 2);
    EXPECT_EQ(Window()->GetDevil().words, "");
    Ok();
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RvInterfaceDevilPresentTask::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);
    // The next present starts a new task.
    Present(1);
    EXPECT_NE(Task(), nullptr);
}

TEST_F(DevilPresentTask, TheKindPicksTheVariantAndAnUnknownDevilIsNotShown)
{
    struct Case
    {
        uint32_t uiKind;
        const char* pcWords;
    };
    const Case akCases[] = {{5895, "とくべつ"}, {5911, "これあげる"}, {4000, "これあげる"}};
    Present(1, akCases[0].uiKind);
    EXPECT_EQ(Window()->GetDevil().words, akCases[0].pcWords);
    for (size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE(akCases[i].uiKind);
        Present(1, akCases[i].uiKind);
        Ok();
        EXPECT_EQ(Window()->GetDevil().words, akCases[i].pcWords);
    }
    // A devil the tables lack: the window keeps what it showed.
    Present(0, 5911, 999);
    Ok();
    EXPECT_EQ(Task()->GetShown().devilId, 999u);
    EXPECT_EQ(Window()->GetDevil().words, "これあげる");
}

} // namespace
} // namespace window_test
