// The devil bank as a player uses it: window 289 with the banked devils and the days left, clicks and drags on
// its slots turned into withdraw and move requests on the wire (through the bank list task), one transfer at a
// time, deposits into the given or the lowest free slot, the detail and ticket buttons, and the end of the bank.

#include "tests/client/tasks/DevilBankFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_DevilBank.h"
#include "client/tasks/RvDevilBankMessages.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {

constexpr float BANK_DAY = 86400.0f;

class DevilBankTask : public DevilBankTest
{
protected:
    void SetUp() override
    {
        DevilBankTest::SetUp();
        StartBank();
        Partner(0, 0x5000, "Jack");
        Partner(1, 0x5001, "Lantern");
        Bank(0, 0x7000, "Pixie");
        Bank(2, 0x7002, "Angel");
        Bank(7, 0x7007, "Kodama");
    }
    RvUI_Window_DevilBank* Window() { return WindowById<RvUI_Window_DevilBank>(RvUI_Window_DevilBank::WINDOW_ID); }
    std::string SlotPath(int iSlot) { return "DevilBank/Frame" + std::to_string(iSlot) + "/Slot"; }
    std::string Days() { return GString(Window()->GetDaysLabel()->GetText()).ToUtf8(); }
    void Gesture(bool bDone)
    {
        EXPECT_TRUE(bDone);
        Run();
    }
};

TEST_F(DevilBankTask, TheWindowShowsTheBankedDevilsAndTheDaysLeft)
{
    OpenBank();
    RvUI_Window_DevilBank* pkWindow = Window();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_TRUE(pkWindow->IsVisible());
    EXPECT_EQ(Utf8(pkWindow->GetCountText()->GetText()), " 3/50");
    EXPECT_EQ(pkWindow->GetSlotIcon(7)->GetLayerBitmap(1) != nullptr, true);
    EXPECT_EQ(pkWindow->GetSlotIcon(1)->GetLayerBitmap(1), nullptr);
    EXPECT_EQ(BankTask()->GetEntry(7).devilId, 0x7007);
    EXPECT_EQ(BankTask()->GetEntry(7).iconId, PIXIE_PORTRAIT);
    EXPECT_NE(std::string(BankTask()->GetEntry(7).description).find("Kodama"), std::string::npos);
    EXPECT_EQ(Days(), "期限なし");
    EXPECT_EQ(GString(pkWindow->GetButton(1)->GetText()).ToUtf8(), "チケット");
    SaveScreen("RvUI_Window_DevilBank-task");

    struct Case
    {
        float fLeft;
        int32_t iDays;
        const char* pcShown;
        const char* pcTicket;
    };
    const Case akCases[] = {
        {90000.0f, 2, "残り 2 日", "期間延長"},        // one whole day and a part
        {86399.0f, 1, "残り 1 日", "期間延長"},        // less than a day
        {-5.0f, 0, "期限切れ", "チケット"},            // passed
        {40000000.0f, 360, "残り 360 日", "期間延長"}, // capped
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.pcShown);
        Player().m_devilBankTime.m_seconds = static_cast<int32_t>(k.fLeft);
        Player().m_devilBankTime.m_endTime = Now() + k.fLeft;
        Run();
        EXPECT_EQ(BankTask()->GetDaysShown(), k.iDays);
        EXPECT_EQ(Days(), k.pcShown);
        EXPECT_EQ(GString(pkWindow->GetButton(1)->GetText()).ToUtf8(), k.pcTicket);
    }
}

TEST_F(DevilBankTask, ClicksWithdrawAndDragsMoveOneTransferAtATime)
{
    OpenBank();
    // One click selects; a second click on the same slot withdraws into the first free partner slot (2).
    Gesture(Click(SlotPath(7)));
    EXPECT_EQ(BankTask()->GetSelected(), 7);
    EXPECT_TRUE(SentPackets().empty());
    Gesture(Click(SlotPath(7)));
    EXPECT_EQ(SentPackets(), std::vector<std::string>{MovePacket(1, 0x7007, 0, 2)});
    EXPECT_EQ(BankTask()->GetSelected(), -1);
    // Until the answer nothing more goes out.
    Gesture(DragTo(SlotPath(2), SlotPath(12)));
    EXPECT_TRUE(SentPackets().empty());
    ListArrives();

    // A drop on the icon's own slot sends nothing; a drop on another slot moves the devil there.
    Gesture(Drag(SlotPath(7), 3, 3));
    EXPECT_TRUE(SentPackets().empty());
    Gesture(DragTo(SlotPath(7), SlotPath(12)));
    EXPECT_EQ(SentPackets(), std::vector<std::string>{MovePacket(1, 0x7007, 1, 12)});
    ListArrives();
    // An empty slot withdraws nothing.
    Gesture(Click(SlotPath(5)));
    Gesture(Click(SlotPath(5)));
    EXPECT_TRUE(SentPackets().empty());
}

TEST_F(DevilBankTask, ADepositTakesTheGivenSlotOrTheLowestFreeOne)
{
    Bank(1, 0x7001);
    Bank(3, 0x7003);
    OpenBank();
    struct Case
    {
        int32_t iTarget;
        int iSlot;
    };
    const Case akCases[] = {{50, 4}, {-1, 4}, {9, 9}};
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.iTarget);
        Tell(new RvTaskMessage952(0x5001, 0, k.iTarget), RvInterfaceDevilBankTask::TYPE_ID);
        EXPECT_EQ(SentPackets(), std::vector<std::string>{MovePacket(0, 0x5001, 1, k.iSlot)});
    }
    // A full bank refuses the list task's deposit back to it (which frees the list for the next one) and sends
    // nothing.
    for (int i = 0; i < RvInterfaceDevilBankTask::SLOTS; ++i)
        Bank(i, 0x7100 + i);
    Run();
    ASSERT_TRUE(ListTask()->RequestDeposit(1, -1));
    EXPECT_NE(ListTask()->GetState() & RvInterfaceDevilBankListTask::STATE_PENDING, 0);
    Run();
    EXPECT_TRUE(SentPackets().empty());
    EXPECT_EQ(ListTask()->GetState() & RvInterfaceDevilBankListTask::STATE_PENDING, 0);
}

TEST_F(DevilBankTask, AChangedDevilKeepsItsTextUntilAnotherTakesTheSlot)
{
    OpenBank();
    const std::string kOld = BankTask()->GetEntry(7).description;
    Player().m_devilBank[7]->m_status->m_level = 42;
    Run();
    EXPECT_EQ(std::string(BankTask()->GetEntry(7).description), kOld);
    Bank(7, 0x7777, "Kodama", 42);
    Run();
    EXPECT_NE(std::string(BankTask()->GetEntry(7).description), kOld);
    EXPECT_EQ(BankTask()->GetEntry(7).devilId, 0x7777);
    // A slot emptied in the player data empties the window's slot.
    Player().m_devilBank.erase(7);
    Run();
    EXPECT_EQ(Utf8(Window()->GetCountText()->GetText()), " 2/50");
}

TEST_F(DevilBankTask, TheButtonsOpenDetailsAndTicketsAndCloseTheBank)
{
    OpenBank();
    ForgetTaskMessages();
    // Details of the selected devil: the partner devil task (here the host's probe of its type) shows the devil of
    // bank slot 2 (source 3).
    TakeMessages();
    Gesture(Click(SlotPath(2)));
    Gesture(Click("DevilBank/ButtonBar/Detail"));
    const std::vector<TaskMessageRecord> kDetail = MessagesTo(RvInterfaceDevilBankTask::DETAIL_TASK);
    ASSERT_FALSE(kDetail.empty());
    EXPECT_EQ(kDetail.back().uiCode, uint32_t{RV_TMES_DEVIL_DETAIL_SHOW});
    EXPECT_EQ(kDetail.back().iParam1, 1);
    EXPECT_EQ(kDetail.back().iParam2, 0x30002);
    // The pressed button alone looks pressed.
    for (int i = 0; i < RvUI_Window_DevilBank::BUTTON_COUNT; ++i)
        EXPECT_EQ(Window()->GetButton(i)->IsChecked(), i == 2) << i;

    // The ticket button starts the ticket task once.
    Gesture(Click("DevilBank/ButtonBar/Ticket"));
    ASSERT_NE(TicketTask(), nullptr);
    EXPECT_EQ(StateOf(RvInterfaceDevilBankTicket::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);

    // Close ends the bank, the list and the ticket task, and closes the bank window.
    Gesture(Click("DevilBank/ButtonBar/Close"));
    Run();
    EXPECT_EQ(BankTask(), nullptr);
    EXPECT_EQ(ListTask(), nullptr);
    EXPECT_EQ(TicketTask(), nullptr);
    EXPECT_NE(StateOf(RvUI_Window_DevilBank::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);
}

TEST_F(DevilBankTask, AnUnknownBankListIsAskedForAndNothingIsShownMeanwhile)
{
    Player().m_devilBankLoaded = 0;
    Request(new RvProcRequestMessage(RV_INTERFACE_DEVIL_BANK, 0, 0, 0, 0));
    Run();
    ASSERT_NE(BankTask(), nullptr);
    // Packet 92 (size 5): list kind 1, the bank list.
    const std::vector<std::string> kSent = SentPackets();
    EXPECT_NE(std::find(kSent.begin(), kSent.end(), "182:05005c0001"), kSent.end());
    EXPECT_EQ(Utf8(Window()->GetCountText()->GetText()), " 0/50");
    Gesture(Click(SlotPath(7)));
    EXPECT_EQ(BankTask()->GetSelected(), -1);
    Player().m_devilBankLoaded = 1;
    Run();
    EXPECT_EQ(Utf8(Window()->GetCountText()->GetText()), " 3/50");
}

} // namespace
} // namespace window_test
