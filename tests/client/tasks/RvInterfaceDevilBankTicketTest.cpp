// The devil bank's ticket task with window 290: the ticket counts of each group from the player's bag, the ticket
// a row uses (the preferred kind first) and its request on the wire, one use until the answer, and its close row.

#include "tests/client/tasks/DevilBankFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BankTicket.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {

class DevilBankTicketTask : public DevilBankTest
{
protected:
    void SetUp() override
    {
        DevilBankTest::SetUp();
        StartBank();
        // Three of kind 904 and two of 910 (group 0), seventy of 905 (group 1), none of group 2 but an empty entry.
        PutTicket(0, 904, 0x1904, 3);
        PutTicket(1, 910, 0x1910, 2);
        PutTicket(2, 905, 0x1905, 70);
        PutTicket(3, 912, 0x1912, 0);
        Request(new RvProcRequestMessage(RV_INTERFACE_DEVIL_BANK_TICKET, 0, 0, 0, 0));
        Run();
        ASSERT_NE(TicketTask(), nullptr);
        TakeRequests();
    }
    void PutTicket(int32_t iSlot, uint32_t uiKind, int64_t llId, uint16_t usCount)
    {
        RvItemRecord kItem;
        kItem.m_slot = iSlot;
        kItem.m_itemId = uiKind;
        kItem.m_objectId = llId;
        kItem.m_count = usCount;
        Status().m_items[iSlot] = kItem;
    }
    RvUI_Window_BankTicket* Window()
    {
        return WindowById<RvUI_Window_BankTicket>(RvInterfaceDevilBankTicket::WINDOW_ID);
    }
    std::string Value(int i) { return GString(Window()->GetValue(i)->GetText()).ToUtf8(); }
    void Row(int i)
    {
        ASSERT_TRUE(Click(Window()->GetRow(i)));
        Run();
    }
    static std::string TicketPacket(int64_t llId)
    {
        return "204:14000401" + Hex(0, 8) + Hex(static_cast<uint64_t>(llId), 8);
    }
};

TEST_F(DevilBankTicketTask, TheWindowCountsEachGroupUpToFifty)
{
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(StateOf(RvInterfaceDevilBankTicket::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(GString(Window()->GetHeader()->GetText()).ToUtf8(), "悪魔倉庫");
    EXPECT_EQ(Value(0), "所持数 5 枚");
    EXPECT_EQ(Value(1), "所持数 50 枚");
    EXPECT_EQ(Value(2), "所持数 0 枚");
    // The counts follow the bag.
    PutTicket(4, 906, 0x1906, 4);
    Run();
    EXPECT_EQ(Value(2), "所持数 4 枚");
    SaveScreen("RvUI_Window_BankTicket-devil");
}

TEST_F(DevilBankTicketTask, ARowSpendsThePreferredKindFirstOnceUntilTheAnswer)
{
    Row(0);
    Row(0); // before the answer: nothing more
    EXPECT_EQ(SentPackets(), std::vector<std::string>{TicketPacket(0x1910)});
    Tell(new RvTaskMessage(280, 0, 0), RvInterfaceDevilBankTicket::TYPE_ID);
    Status().m_items.erase(1);
    Row(0);
    EXPECT_EQ(SentPackets(), std::vector<std::string>{TicketPacket(0x1904)});
    Tell(new RvTaskMessage(280, 0, 0), RvInterfaceDevilBankTicket::TYPE_ID);
    // Group 2 has only an empty entry: nothing is used.
    Row(2);
    EXPECT_TRUE(SentPackets().empty());
    // The last row closes the window and ends the task.
    Row(3);
    Run();
    EXPECT_EQ(TicketTask(), nullptr);
    EXPECT_NE(StateOf(RvInterfaceDevilBankTicket::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);
}

} // namespace
} // namespace window_test
