// The partner devils beside the devil bank: the withdraws the bank asks for into the given or the lowest free
// partner slot, deposits by cell presses, the release after a yes/no question with its request on the wire, and
// the rows and header the list draws. The partner list window (window 66) is not in the windows library yet, so
// the list's drawing is read from the UI events it posts and its window events are given as the interface-event
// task would post them.

#include "tests/client/tasks/DevilBankFixture.h"

#include "client/app/RvDialogRequestMessage.h"
#include "client/tasks/RvDevilBankMessages.h"
#include "client/tasks/RvDialogAnswerMessage.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {

class DevilBankListTask : public DevilBankTest
{
protected:
    void SetUp() override
    {
        DevilBankTest::SetUp();
        StartBank();
        Player().m_devilCapacity = 6;
        Partner(0, 0x5000, "Jack", 5);
        Partner(1, 0x5001, "Lantern", 12);
        Partner(3, 0x5003, "Kelpie", 200);
        Partner(4, 0x5004, "Mothman", 7, true);
        Bank(0, 0x7000);
    }
    void Cell(int32_t iRow, int32_t iKind)
    {
        Tell(new RvTaskMessage(RV_TMES_PARTNER_LIST_ICON_CLICK, iRow, iKind), RvInterfaceDevilBankListTask::TYPE_ID);
    }
    void Button(int32_t iButton)
    {
        Tell(new RvTaskMessage(RV_TMES_PARTNER_LIST_BUTTON, iButton, 0), RvInterfaceDevilBankListTask::TYPE_ID);
    }
    // The texts the list posted to a part of a row since the last TakeEvents.
    std::vector<std::string> RowTexts(int iRow, int iPart)
    {
        std::vector<std::string> kOut;
        for (const UiEventRecord& kEvent : Events())
            if (kEvent.kGCD.m_iKind == 5 && kEvent.kGCD.m_iMainIndex == iRow && kEvent.kGCD.m_iPartIndex == iPart &&
                !kEvent.kText.empty())
                kOut.push_back(kEvent.kText);
        return kOut;
    }
};

TEST_F(DevilBankListTask, AWithdrawGoesToTheGivenOrTheLowestFreePartnerSlot)
{
    OpenBank();
    struct Case
    {
        const char* pcWhat;
        int32_t iTarget;
        int iSlot; // -1: refused
    };
    const Case akCases[] = {
        {"any free slot", -1, 2},
        {"a slot past the capacity", 6, 2},
        {"a filled slot whose devil may act: sent unchanged", 1, 1},
        {"a filled slot whose devil's form is changed", 4, -1},
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.pcWhat);
        Tell(new RvTaskMessage953(0x7000, 0, k.iTarget), RvInterfaceDevilBankListTask::TYPE_ID);
        EXPECT_EQ(SentPackets(), k.iSlot < 0 ? std::vector<std::string>{}
                                             : std::vector<std::string>{MovePacket(1, 0x7000, 0, k.iSlot)});
    }
    // With every slot of the capacity taken the withdraw is refused.
    Partner(2, 0x5002);
    Partner(5, 0x5005);
    Run();
    Tell(new RvTaskMessage953(0x7000, 0, -1), RvInterfaceDevilBankListTask::TYPE_ID);
    EXPECT_TRUE(SentPackets().empty());
}

TEST_F(DevilBankListTask, ASecondPressOnTheSelectedRowDepositsItsDevil)
{
    OpenBank();
    Cell(1, 1); // selects row 1
    EXPECT_EQ(ListTask()->GetSelected(), 1);
    Cell(1, 3); // right after the selection: nothing
    EXPECT_TRUE(SentPackets().empty());
    Cell(1, 1); // the selected row again
    Cell(1, 3);
    // The bank takes its lowest free slot (1).
    EXPECT_EQ(SentPackets(), std::vector<std::string>{MovePacket(0, 0x5001, 1, 1)});
    ListArrives();
    // A devil whose form is changed is never deposited.
    Cell(4, 1);
    Button(1);
    EXPECT_TRUE(SentPackets().empty());
}

TEST_F(DevilBankListTask, AReleaseIsAskedFirstAndTheListWaitsForTheAnswer)
{
    OpenBank();
    Cell(1, 1);
    ForgetTaskMessages();
    Button(2);
    const std::vector<TaskMessageRecord> kAsked = To(RV_TASK_TYPE_GAME_PROC_MANAGER, 846);
    ASSERT_EQ(kAsked.size(), 1u);
    ASSERT_TRUE(ListTask()->IsBusy());
    // While the question is open, presses and buttons do nothing.
    Cell(0, 1);
    Button(1);
    EXPECT_EQ(ListTask()->GetSelected(), 1);
    EXPECT_TRUE(SentPackets().empty());
    // An answer for another devil releases nothing; a yes for this one releases it (packet 155, size 12).
    Tell(new RvDialogAnswerMessage(841, 0, -1, 0x5003, 0), RvInterfaceDevilBankListTask::TYPE_ID);
    EXPECT_TRUE(SentPackets().empty());
    EXPECT_FALSE(ListTask()->IsBusy());
    Button(2);
    Tell(new RvDialogAnswerMessage(841, 0, -1, 0x5001, 0), RvInterfaceDevilBankListTask::TYPE_ID);
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"198:0c009b00" + Hex(0x5001, 8)});
    EXPECT_FALSE(ListTask()->IsBusy());
}

TEST_F(DevilBankListTask, TheRowsAndTheHeaderAreDrawnAsTheyChange)
{
    TakeEvents();
    OpenBank();
    // The header: four devils in six slots.
    bool bHeader = false;
    for (const UiEventRecord& kEvent : Events())
        bHeader = bHeader || (kEvent.kGCD.m_iKind == 9 && kEvent.kGCD.m_iSubId == 0 && kEvent.kText == "04/06");
    EXPECT_TRUE(bHeader);
    EXPECT_EQ(RowTexts(0, 1), std::vector<std::string>{"Lv 5"});
    EXPECT_EQ(RowTexts(1, 1), std::vector<std::string>{"Lv12"});
    EXPECT_EQ(RowTexts(3, 1), std::vector<std::string>{"Lv  "}); // a level of 128 and above shows no number
    EXPECT_EQ(RowTexts(2, 6), std::vector<std::string>{"NO DATA"});
    EXPECT_EQ(RowTexts(0, 3), std::vector<std::string>{"   7"});
    EXPECT_TRUE(RowTexts(6, 6).empty()); // past the capacity: not drawn
    // Only a changed row is drawn again.
    TakeEvents();
    Player().m_devils[1]->m_status->m_level = 13;
    Run();
    EXPECT_EQ(RowTexts(1, 1), std::vector<std::string>{"Lv13"});
    EXPECT_TRUE(RowTexts(0, 1).empty());
}

} // namespace
} // namespace window_test
