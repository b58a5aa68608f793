// The bag as a player uses it: window 50 opened by the inventory task, its fifty cells filled from the bag, the
// tooltips, the buttons and what the player's clicks, drops and answers send.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PropertyCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_IconTable.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskMessages.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/tasks/RvInterfaceInventoryTask.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {

constexpr int32_t SWORD = 1201;
constexpr int32_t POTION = 900;
constexpr int32_t CRYSTAL = 950;
// No AddItem call defines this id, so a held item with it has no table record.
constexpr int32_t UNKNOWN = 7777;
constexpr int32_t POTION_SKILL = 3001;

// Lowest byte first, as the packets carry numbers: Le(3, 2) is 03 00, and Le(0xFFFFFFFFu, 4) is
// four FF bytes. The count may not exceed 8, as a shift by 64 bits is undefined.
std::string Le(uint64_t uiValue, int iBytes)
{
    std::string kOut;
    for (int i = 0; i < iBytes; ++i)
        kOut += static_cast<char>((uiValue >> (8 * i)) & 0xFF);
    return kOut;
}

// The length is compared first because the subtraction is unsigned and would wrap for a text
// shorter than the ending. The tests compare packet tails this way and so do not depend on the
// bytes in front.
bool EndsWith(const std::string& kText, const std::string& kEnd)
{
    return kText.size() >= kEnd.size() && kText.compare(kText.size() - kEnd.size(), kEnd.size(), kEnd) == 0;
}

std::string Utf8Of(const GFormattedString* pkText)
{
    // A missing balloon and an empty one both give an empty string, so the tests for "no balloon
    // text" accept either.
    return pkText ? pkText->GetPlainText().ToUtf8() : std::string();
}

class InventoryTask : public ItemTaskTest
{
protected:
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        // The stack limits set here drive the later tests: 1 for the sword and the crystal, 20 for
        // the potion. The sword also has a durability of 40, and the crystal is the item that the
        // drop test expects not to be discardable.
        AddItem({SWORD, 0, 30, 3, 0, 0, 1, 40, 0x8 | 0x100, 0, {ItemEffect(12, 0, 5)}, "Long Sword", "A sword.", 7101});
        AddItem({POTION, 1, 0, 0, 2, 0, 20, 0, 0x8, POTION_SKILL, {}, "Potion", "Heals.", 7102});
        AddItem({CRYSTAL, 3, 0, 0, 2, 0, 1, 0, 0, 0, {}, "Crystal", "", 7103});
        // The balloon and button texts are assembled from these numbered strings. The expected
        // sword balloon and the "Equip" label therefore change with them.
        ClientTexts({{1, ":"},
                     {10, "Type"},
                     {11, "Class"},
                     {16, "Dur"},
                     {32, "Stack"},
                     {112, "Use"},
                     {113, "Equip"},
                     {114, "Remove"},
                     {10211, "Consumable"},
                     {10213, "Crystal"},
                     {10227, "Sword"},
                     {10303, "Blade"},
                     {10330, "Str"},
                     {25040, "Discard %s?"},
                     {25041, "Split %s"}});
        Texts kButtons;
        for (int i = 0; i < 10; ++i)
            kButtons.emplace_back(106000 + i, "B" + std::to_string(i));
        kButtons.emplace_back(106100, "Bag");
        StartItems(kButtons);
        // Both skills are made usable in the player's data, as using the potion and equipping the
        // sword go out as skill requests.
        Player().m_skills[RvInterfaceInventoryTask::EQUIP_SKILL].m_usable = 1;
        Player().m_skills[POTION_SKILL].m_usable = 1;
    }
    void OpenBag()
    {
        // The bag is opened by the same kind of request the menu sends, not by creating the window
        // directly.
        Request(new RvProcRequestMessage(RV_INTERFACE_INVENTORY, 0, 0, 0, 0));
        Run();
        m_pkWindow = WindowById<RvUI_Window_IconTable>(RvInterfaceInventoryTask::WINDOW_ID);
        ASSERT_NE(m_pkWindow, nullptr);
        // Opening causes traffic of its own. Dropping it here means a test sees just the messages
        // and requests its own actions cause.
        TakeMessages();
        TakeRequests();
    }
    KvUI_IconCtrl* Cell(int iSlot) const
    {
        // The cell index equals the bag slot. Valid only after OpenBag has set the window.
        return KvUI_Cast<KvUI_IconCtrl>(m_pkWindow->GetTable()->GetCellByIndex(iSlot));
    }
    // In row 1 the indices are 0 use or equip, 1 merge, 2 split, 3 discard and 4 detail; the tank
    // button is index 0 of row 0.
    KvUI_ButtonCtrl* Button(int iRow, int iIndex) const { return m_pkWindow->GetButtonRow(iRow)->GetButton(iIndex); }
    std::string CountText() const { return GString(m_pkWindow->GetCountText()->GetText().c_str()).ToUtf8(); }
    RvInterfaceInventoryTask* Task() const
    {
        // Looked up on every call, so the result is null once the task has ended.
        return dynamic_cast<RvInterfaceInventoryTask*>(Tasks()->FindTask(RvInterfaceInventoryTask::TYPE_ID));
    }
    // A press and release on the icon: the first selects it, the second on a selected one uses it.
    void ClickSlot(int iSlot, int iButton = 0)
    {
        ASSERT_TRUE(Click(Cell(iSlot), iButton));
        Run();
    }

    // Null until OpenBag runs; the fixture does not own the window.
    RvUI_Window_IconTable* m_pkWindow = nullptr;
};

TEST_F(InventoryTask, FiftyItemsFillEveryCellAndTheCountButSplitIsRefused)
{
    // The counts run through 2, 3 and 4, so every stack is large enough to split. What rules
    // splitting out is the full bag, which has no free slot for the new stack.
    for (int i = 0; i < 50; ++i)
        Put(Held(i, POTION, 5000 + i, static_cast<uint16_t>(i % 3 + 2)));
    Status().m_itemCount799 = 1234567;
    OpenBag();
    EXPECT_TRUE(m_pkWindow->IsOpen());
    EXPECT_EQ(CountText(), "50/50");
    EXPECT_EQ(GString(m_pkWindow->GetValueLine(0)->GetValueText()->GetText().c_str()).ToUtf8(), "1,234,567");
    for (int i = 0; i < 50; ++i) {
        ASSERT_NE(Cell(i), nullptr) << i;
        ASSERT_NE(Cell(i)->GetNumberBadge(), nullptr) << i;
        EXPECT_EQ(GString(Cell(i)->GetNumberBadge()->GetText().c_str()).ToUtf8(), std::to_string(i % 3 + 2)) << i;
        EXPECT_FALSE(Task()->GetShownView(i).splittable) << i;
    }
    // Slot 4 holds 3 potions. Selecting it first makes sure that the split button is refused for
    // lack of room and not for lack of a selection.
    ClickSlot(4);
    EXPECT_EQ(Task()->GetSelectedSlot(), 4);
    ASSERT_TRUE(Click(Button(1, 2)));
    Run();
    EXPECT_TRUE(Answers(RV_TMES_OPEN_PROCESS).empty());
    // The empty check comes first because back() on an empty list is undefined.
    EXPECT_TRUE(MessagesTo(RV_TASK_TYPE_GAME_PROC_MANAGER).empty() ||
                MessagesTo(RV_TASK_TYPE_GAME_PROC_MANAGER).back().uiCode != 846);
}

// Seven items: a worn-down sword, potions, a crystal and an item id the tables lack.
class InventoryBag : public InventoryTask
{
protected:
    void SetUp() override
    {
        // The item records must exist before items are held, and the items are in the bag before
        // the window opens, so the first fill already shows them.
        InventoryTask::SetUp();
        // The serial 0x100000001 has the value 1 in both 32-bit halves, so a lost high half would
        // show in the equip request. The last two numbers are the durability, 20 of 40.
        Put(Held(0, SWORD, 0x100000001LL, 1, 20, 40));
        Put(Held(2, POTION, 5002, 5));
        // A stack at its limit of 20, needed for the swap case. Slot 1 stays empty for the empty
        // cell check.
        Put(Held(3, POTION, 5003, 20));
        Put(Held(4, POTION, 5004, 7));
        Put(Held(5, CRYSTAL, 5005, 1));
        Put(Held(6, UNKNOWN, 5006, 1));
        Put(Held(7, POTION, 5007, 3));
        OpenBag();
    }
    std::string Slot(int iSlot) const { return "IconTable/Cells/Slot" + std::to_string(iSlot); }
    // The packets the protocol's senders put on the wire for one request code.
    std::vector<std::string> Packets(uint32_t uiCode)
    {
        std::vector<std::string> kOut;
        // Filters the recorded requests by code and keeps their order, without consuming them.
        for (const RequestRecord& kRequest : Requests())
            if (kRequest.uiCode == uiCode)
                kOut.push_back(kRequest.kRecord);
        return kOut;
    }
};

TEST_F(InventoryBag, CellsShowTheBagWithTooltipsAndTheCount)
{
    // Seven items are padded to two digits.
    EXPECT_EQ(CountText(), "07/50");
    // The sword's balloon: its name, the half lines, the bonus line, the flag line and the durability pair.
    ASSERT_NE(Cell(0)->Mouse().GetBalloonHelp(), nullptr);
    // Half lines are 20 columns wide including their two leading blanks, so "Type" and "Class"
    // together fill one line of 40. The durability line is not padded.
    EXPECT_EQ(Utf8Of(Cell(0)->Mouse().GetBalloonHelp()),
              "Long Sword\n  Type:Sword          Class:Blade       \n  Str:+5            \n  :                 \n"
              "  Dur:20/40\n");
    // Not worn: no "E".
    EXPECT_TRUE(!Cell(0)->GetCaption() || Cell(0)->GetCaption()->GetText().empty());
    // Unstackable items show no count; a stack shows its count.
    EXPECT_EQ(Cell(0)->GetNumberBadge(), nullptr);
    ASSERT_NE(Cell(2)->GetNumberBadge(), nullptr);
    EXPECT_EQ(GString(Cell(2)->GetNumberBadge()->GetText().c_str()).ToUtf8(), "5");
    // The item the tables lack: shown, without a balloon text.
    EXPECT_TRUE(Utf8Of(Cell(6)->Mouse().GetBalloonHelp()).empty());
    // The cell keeps the item's id even though no record describes it.
    EXPECT_EQ(Task()->GetShownView(6).itemId, UNKNOWN);
    // An empty cell: the light blue base colour, nothing to drag.
    EXPECT_EQ(Cell(1)->GetBaseColor(), 0x1A9EC0E3u);
    EXPECT_TRUE(Utf8Of(Cell(1)->Mouse().GetBalloonHelp()).empty());
    // Nothing selected: use, split, discard and detail disabled.
    for (int iButton : {0, 2, 3, 4})
        EXPECT_FALSE(Button(1, iButton)->IsEnabled()) << iButton;
    // Merge works on the whole bag and so needs no selection.
    EXPECT_TRUE(Button(1, 1)->IsEnabled());
}

TEST_F(InventoryBag, SelectingThenClickingAgainUsesTheItem)
{
    // The first click may only select; the empty use list below proves that nothing was sent yet.
    ClickSlot(2);
    EXPECT_EQ(Task()->GetSelectedSlot(), 2);
    for (int iButton : {0, 2, 3, 4})
        EXPECT_TRUE(Button(1, iButton)->IsEnabled()) << iButton;
    EXPECT_TRUE(m_pkProbe->m_kUses.empty());
    ClickSlot(2);
    // The potion's skill on its serial's two halves, then 1, the caster and its own target.
    ASSERT_EQ(m_pkProbe->m_kUses.size(), 1u);
    // Serial 5002 fits in the low half, so the high half is 0.
    EXPECT_EQ(m_pkProbe->m_kUses[0], (std::vector<int32_t>{POTION_SKILL, 5002, 0, 1, -1, -1}));
    // The sword: selected, then the use button equips it (skill 5716 on its serial's two halves).
    TakeMessages();
    ClickSlot(0);
    // The button's label follows the selected item, here text 113 for something that can be worn.
    EXPECT_EQ(GString(Button(1, 0)->GetText()).ToUtf8(), "Equip");
    ASSERT_TRUE(Click(Button(1, 0)));
    Run();
    ASSERT_EQ(m_pkProbe->m_kEquips.size(), 1u);
    // The serial 0x100000001 splits into 1 and 1.
    EXPECT_EQ(m_pkProbe->m_kEquips[0], (std::vector<int32_t>{RvInterfaceInventoryTask::EQUIP_SKILL, 1, 1}));
}

TEST_F(InventoryBag, SelectingASlotThatEmptiesClearsTheSelection)
{
    ClickSlot(4);
    ASSERT_EQ(Task()->GetSelectedSlot(), 4);
    // The item is removed straight from the status with no message sent, so the task has to notice
    // the empty slot by itself on its next run.
    Status().m_items.erase(4);
    Run();
    EXPECT_EQ(Task()->GetSelectedSlot(), -1);
    for (int iButton : {0, 2, 3, 4})
        EXPECT_FALSE(Button(1, iButton)->IsEnabled()) << iButton;
    EXPECT_EQ(CountText(), "06/50");
}

TEST_F(InventoryBag, SplitAsksForTheAmountAndSendsTheMove)
{
    ClickSlot(2);
    // The split button acts on the selected slot, so a failed selection would make the rest
    // meaningless.
    ASSERT_TRUE(Cell(2)->Selectable().IsSelected());
    ASSERT_TRUE(Click(Button(1, 2)));
    Run();
    ASSERT_EQ(StateOf(RV_WINDOW_CALCULATOR), KvUI_WindowCtrl::STATE_NORMAL);
    // The task counts as busy while the keypad is open and is free again once the answer has been
    // handled.
    EXPECT_TRUE(Task()->IsBusy());
    ASSERT_TRUE(Click("Calculator/Key3"));
    ASSERT_TRUE(Click("Calculator/AnswerBar/Ok"));
    Run();
    const std::vector<std::string> kPackets = Packets(190);
    ASSERT_EQ(kPackets.size(), 1u);
    // One move: slot 2, amount 3, to any free slot.
    EXPECT_TRUE(EndsWith(kPackets[0], Le(1, 4) + Le(2, 4) + Le(3, 2) + Le(0xFFFFFFFFu, 4)));
    EXPECT_FALSE(Task()->IsBusy());
    EXPECT_NE(StateOf(RV_WINDOW_CALCULATOR), KvUI_WindowCtrl::STATE_NORMAL);
}

TEST_F(InventoryBag, DroppingOutsideAsksToDiscardWhatMayBeDiscarded)
{
    // The crystal may not be discarded: dropped outside, nothing is asked.
    ASSERT_TRUE(Drag(Slot(5), 0, 420));
    Run();
    EXPECT_FALSE(Task()->IsBusy());
    EXPECT_NE(StateOf(RV_WINDOW_YES_NO), KvUI_WindowCtrl::STATE_NORMAL);
    // Slot 4 holds 7 potions, and this time the same drop point does bring up the question.
    ASSERT_TRUE(Drag(Slot(4), 0, 420));
    Run();
    ASSERT_EQ(StateOf(RV_WINDOW_YES_NO), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_TRUE(Task()->IsBusy());
    ASSERT_TRUE(Click("YesNo/AnswerBar/Answers/Yes"));
    Run();
    const std::vector<std::string> kPackets = Packets(189);
    ASSERT_EQ(kPackets.size(), 1u);
    // The discard names the item by its full eight-byte serial, not by its slot. The stack then
    // leaves the local bag as a whole, with no answer fed in by the test.
    EXPECT_TRUE(EndsWith(kPackets[0], Le(5004, 8)));
    EXPECT_EQ(Status().m_items.count(4), 0u);
    EXPECT_FALSE(Task()->IsBusy());
}

TEST_F(InventoryBag, DragsMoveSwapOrStack)
{
    struct Case
    {
        int iFrom;
        int iTo;
        uint32_t uiRequest;
        std::string kTail; // the packet's last bytes
        const char* pcWhy;
    };
    // The cases build on one another and cannot be reordered. The swap puts the full stack of 20
    // into slot 7, and slot 2 has room for 20 - 5 = 15, which is the amount the third drag sends.
    // Move and swap share request 188, with the source given by serial and the target by slot.
    const Case akCases[] = {
        {0, 10, 188, Le(0, 1) + Le(0, 8) + Le(0x100000001ULL, 8) + Le(0, 1) + Le(0, 8) + Le(10, 2),
         "to an empty slot: a move"},
        {7, 3, 188, Le(0, 1) + Le(0, 8) + Le(5007, 8) + Le(0, 1) + Le(0, 8) + Le(3, 2),
         "onto a stack at its limit: a swap"},
        {7, 2, 190, Le(1, 4) + Le(7, 4) + Le(15, 2) + Le(2, 4), "onto a stack with room: the room is moved"},
    };
    for (const Case& k : akCases) {
        // Drops the previous case's requests, since the first two cases use the same code.
        TakeRequests();
        ASSERT_TRUE(DragTo(Slot(k.iFrom), Slot(k.iTo))) << k.pcWhy;
        Run();
        const std::vector<std::string> kPackets = Packets(k.uiRequest);
        ASSERT_EQ(kPackets.size(), 1u) << k.pcWhy;
        EXPECT_TRUE(EndsWith(kPackets[0], k.kTail)) << k.pcWhy;
    }
    // Locally: the sword moved to 10, potions 3 and 7 swapped, then 15 of the 20 now at 7 went onto slot 2.
    EXPECT_EQ(Status().m_items.count(0), 0u);
    EXPECT_EQ(Status().m_items.at(10).m_itemId, static_cast<uint32_t>(SWORD));
    EXPECT_EQ(Status().m_items.at(2).m_count, 20);
    EXPECT_EQ(Status().m_items.at(3).m_count, 3);
    // The 20 potions swapped into slot 7 less the 15 moved leave 5.
    EXPECT_EQ(Status().m_items.at(7).m_count, 5);
}

TEST_F(InventoryBag, MergeGathersEveryStackOntoTheFirstFromTheHighestSlotDown)
{
    ASSERT_TRUE(Click(Button(1, 1)));
    Run();
    const std::vector<std::string> kPackets = Packets(190);
    ASSERT_EQ(kPackets.size(), 1u);
    // Onto slot 2 (5 of 20): all 3 of slot 7, all 7 of slot 4, then 5 of slot 3; the moves in slot order.
    EXPECT_TRUE(
        EndsWith(kPackets[0], Le(3, 4) + Le(3, 4) + Le(5, 2) + Le(4, 4) + Le(7, 2) + Le(7, 4) + Le(3, 2) + Le(2, 4)));
    // The room of 15 is used up by 3 from slot 7, 7 from slot 4 and 5 from slot 3, which keeps its
    // other 15. The packet has one target at its end, shared by the three moves.
    EXPECT_EQ(Status().m_items.at(2).m_count, 20);
    EXPECT_EQ(Status().m_items.at(3).m_count, 15);
    EXPECT_EQ(Status().m_items.count(4), 0u);
    EXPECT_EQ(Status().m_items.count(7), 0u);
}

TEST_F(InventoryBag, TheKeypadClosesWhenTheStackCanNoLongerBeSplit)
{
    ClickSlot(2);
    ASSERT_TRUE(Click(Button(1, 2)));
    Run();
    ASSERT_EQ(StateOf(RV_WINDOW_CALCULATOR), KvUI_WindowCtrl::STATE_NORMAL);
    // A single item cannot be divided. The count drops while the keypad is open, so the task must
    // check the stack again and withdraw the question without sending a move.
    Status().m_items.at(2).m_count = 1;
    Run();
    EXPECT_FALSE(Task()->IsBusy());
    EXPECT_NE(StateOf(RV_WINDOW_CALCULATOR), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_TRUE(Packets(190).empty());
}

TEST_F(InventoryBag, TheTankButtonFollowsThePlayersFlag)
{
    EXPECT_FALSE(Button(0, 0)->IsEnabled());
    // The flags are packed eight to a byte: the quotient picks the byte and the remainder the bit.
    Player().m_flagSet[RvInterfaceInventoryTask::TANK_FLAG_BIT / 8] |= 1
                                                                       << (RvInterfaceInventoryTask::TANK_FLAG_BIT % 8);
    // The flag is set before the message is posted, because the button is expected to change in
    // response to the message and must then find the new value.
    Tasks()->PostMessageToType(new RvTaskMessage(404), RvInterfaceInventoryTask::TYPE_ID);
    Run();
    EXPECT_TRUE(Button(0, 0)->IsEnabled());
}

} // namespace
} // namespace window_test
