// The storage-ticket task with window 277: the ticket counts of the player's bag, the ticket a button uses and
// its request on the wire, one request until the answer, the box of the storage list, and the ways it ends.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"
#include "tests/client/tasks/OwnPlayerStandIn.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BankTicket.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/records/RvUnitData.h"
#include "client/tasks/RvInterfaceBankTicket.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/app/RvInterfaceNumbers.h"

#include <cstdio>

namespace window_test {
namespace {

// Packet 260 as the server receives it: size, id, the box and the item's unique id (int64, little-endian).
std::string TicketPacket(int64_t llBox, int64_t llItem)
{
    char acHex[80];
    std::snprintf(acHex, sizeof(acHex), "14000401%016llx%016llx", 0ull, 0ull);
    // The prefix is two little-endian 16-bit numbers: 1400 is 0x0014, the 20 bytes of 2 + 2 + 8 +
    // 8, and 0401 is 0x0104, which is 260.
    std::string kHex = "14000401";
    for (int64_t llValue : {llBox, llItem})
        for (int i = 0; i < 8; ++i) {
            // Shifting by 8 * i takes the lowest byte first, and the mask keeps it within 0 to
            // 255, so exactly two digits are written. Box 3 becomes 0300000000000000.
            std::snprintf(acHex, sizeof(acHex), "%02x", static_cast<unsigned>((llValue >> (8 * i)) & 0xFF));
            kHex += acHex;
        }
    return kHex;
}

// Open, ClickRow and Post settle before they return, so a test can check the window and the
// recorded traffic straight after. Sent and Ended take what was recorded, so a second call reports
// only what came later.
class BankTicketTask : public WindowTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override { return {RV_TASK_TYPE_PLAYER_INFO}; }
    void SetUp() override
    {
        WindowTest::SetUp();
        RvInterfaceTaskList::RegisterAll();
        GfcTexts({{21109, "%s"}, {21110, "%d"}});
        ClientTexts({{25125, "倉庫 %d の期間延長"}});
        RegisterListedWindow("RvUI_Window_BankTicket");
        Start();
        m_pkPlayer = AddTask(new OwnPlayerStandIn, 1);
        // The last three values are item id, unique id and count. The counts reach the edges: 1 +
        // 3 add up over two ids of one kind, 120 exceeds the cap of 50, and 909 is present with a
        // count of 0 ahead of a usable 903.
        m_pkPlayer->Bag({{0, 907, 0x1111, 1},
                         {1, 901, 0x2222, 3},
                         {2, 902, 0x3333, 120},
                         {3, 909, 0x4444, 0},
                         {4, 903, 0x5555, 2}});
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        RvInterfaceTaskList::UnregisterAll();
    }
    void Open(int32_t iBox)
    {
        RvTaskMessage kRequest(RV_TMES_OPEN_PROCESS, RV_INTERFACE_BANK_TICKET, iBox);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(OpenTask(RvInterfaceBankTicket::TYPE_ID, &kRequest), nullptr);
        Settle();
    }
    RvUI_Window_BankTicket* Window() const
    {
        return KvUI_Cast<RvUI_Window_BankTicket>(
            KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(RvInterfaceBankTicket::WINDOW_ID)));
    }
    static std::string Text(const KvUI_LabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
    // The player's click on a row of the window: its kind's button.
    void ClickRow(int iRow)
    {
        // Rows count from 0, so Row2 is the button of kind 3.
        ASSERT_TRUE(Click("BankTicket/Row" + std::to_string(iRow)));
        Settle();
    }
    void Post(uint32_t uiCode, int32_t iParam1, int32_t iParam2 = 0)
    {
        // The message goes straight to the task, so a test can play the server's answer or a
        // control event without a click.
        Tasks()->PostMessageToType(new RvTaskMessage(uiCode, iParam1, iParam2), RvInterfaceBankTicket::TYPE_ID);
        Settle();
    }
    std::vector<std::string> Sent()
    {
        std::vector<std::string> kOut;
        for (const RequestRecord& kRequest : TakeRequests())
            kOut.push_back(std::to_string(kRequest.usPacketId) + ":" + kRequest.Hex());
        return kOut;
    }
    std::vector<int32_t> Ended()
    {
        std::vector<int32_t> kEnded;
        // The task ends by asking the process manager, and the request's first parameter is the
        // type id of the task to end.
        for (const TaskMessageRecord& kRecord : TakeMessages())
            if (kRecord.iTargetType == RV_TASK_TYPE_GAME_PROC_MANAGER && kRecord.uiCode == RV_TMES_END_PROCESS)
                kEnded.push_back(kRecord.iParam1);
        return kEnded;
    }
    OwnPlayerStandIn* m_pkPlayer = nullptr;
};

TEST_F(BankTicketTask, TheWindowCountsTheTicketsOfEachKindUpToFifty)
{
    Open(2);
    RvUI_Window_BankTicket* pkWindow = Window();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_TRUE(pkWindow->IsVisible());
    EXPECT_EQ(Text(pkWindow->GetHeader()), "倉庫 2 の期間延長");
    EXPECT_EQ(Text(pkWindow->GetValue(0)), "4");  // 907 and 901
    EXPECT_EQ(Text(pkWindow->GetValue(1)), "50"); // 120 shown as 50
    EXPECT_EQ(Text(pkWindow->GetValue(2)), "2");  // an empty 909 entry counts nothing
    EXPECT_TRUE(Ended().empty());
    SaveScreen("RvUI_Window_BankTicket-task");
}

TEST_F(BankTicketTask, AButtonUsesTheFirstIdOfItsKindOnceUntilTheAnswer)
{
    Open(3);
    // Drops whatever opening sent, so that the check below sees the clicks' packets alone.
    TakeRequests();
    ClickRow(0);
    ClickRow(0); // before the answer: nothing more goes out
    EXPECT_EQ(Sent(), std::vector<std::string>{"260:" + TicketPacket(3, 0x1111)});
    // The answer lifts the block on further requests; without it the next click would send
    // nothing.
    Post(RvInterfaceBankTicket::MSG_TICKET_ANSWER, 0);
    // Kind 3: the 909 entry is empty, so the 903 one is used.
    ClickRow(2);
    EXPECT_EQ(Sent(), std::vector<std::string>{"260:" + TicketPacket(3, 0x5555)});
    Post(RvInterfaceBankTicket::MSG_TICKET_ANSWER, 0);
    m_pkPlayer->Bag({});
    // The previous request has been answered, so silence here comes from the empty bag and not
    // from a pending request.
    ClickRow(1);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(BankTicketTask, TheTaskEndsOnItsButtonTheCloseButtonOrABoxOutsideOneToFour)
{
    struct Case
    {
        const char* pcWhat;
        uint32_t uiCode;
        int32_t iParam1;
        int32_t iParam2;
        bool bEnds;
    };
    const std::vector<Case> kCases = {
        {"button 3", RvInterfaceBankTicket::MSG_BUTTON, 3, 0, true},
        {"the close button", RvInterfaceBankTicket::MSG_CONTROL, RvInterfaceBankTicket::CLOSE_BUTTON_SUB_ID, 1, true},
        {"another control", RvInterfaceBankTicket::MSG_CONTROL, 0x10000, 1, false},
        {"the storage list's row 0", RvInterfaceBankTicket::MSG_BOX_ROW, 0, 0, true},
        {"another box", RvInterfaceBankTicket::MSG_BOX_ROW, 4, 0, false},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.pcWhat);
        Open(1);
        // Clears the messages of opening and of the previous case, so Ended reflects this case's
        // message only.
        TakeMessages();
        Post(kCase.uiCode, kCase.iParam1, kCase.iParam2);
        EXPECT_EQ(Ended().empty(), !kCase.bEnds);
        EXPECT_EQ(Window()->IsVisible(), !kCase.bEnds);
        // Cases that do not end the task leave it running, so it is removed here and the next Open
        // starts afresh.
        Tasks()->EndTaskByType(RvInterfaceBankTicket::TYPE_ID);
        Settle();
    }
    // A task made for box 0 ends at once.
    Open(0);
    // Open still requires a task object for box 0, so the refusal shows as exactly one end request
    // and not as a failed creation.
    EXPECT_EQ(Ended(), std::vector<int32_t>{RvInterfaceBankTicket::TYPE_ID});
}

} // namespace
} // namespace window_test
