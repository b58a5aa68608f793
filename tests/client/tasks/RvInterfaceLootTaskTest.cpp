// The loot, item gift, boss chest and pick point tasks with their treasure windows, as a player uses them: the
// cells filled from the unit's contents, clicks, drags and buttons turned into take requests on the wire, the
// answers, the timer, and the ways each task ends.

#include "tests/client/tasks/LootTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_IconTable.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/game/records/RvFieldEventMessages.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/tasks/RvInterfaceBossChestTask.h"
#include "client/tasks/RvInterfaceItemGiftTask.h"
#include "client/tasks/RvInterfaceLootTask.h"
#include "client/tasks/RvInterfacePickItemTask.h"
#include "engine/system/NiLog.h"
#include "platform/testing/debug.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace window_test {
namespace {

// Doubles as the unit's id in the field and as the id inside requests and answers; CORPSE + 1 is
// used below for some other unit.
constexpr int32_t CORPSE = 2001;

// A null cell and a cell without balloon help both give an empty string, so comparing with "" asks
// whether the cell shows no item text.
std::string BalloonOf(KvUI_IconCtrl* pkCell)
{
    const GFormattedString* pkText = pkCell ? pkCell->Mouse().GetBalloonHelp() : nullptr;
    return pkText ? pkText->GetPlainText().ToUtf8() : std::string();
}

// Goes through GString to UTF-8 so that the result compares directly with the strings of
// TimerTexts. The window must not be null.
std::string Timer(RvUI_Window_Treasure* pkWindow)
{
    return GString(pkWindow->GetTimerText()->GetText().c_str()).ToUtf8();
}

// A macro rather than a function, so a failure is reported at the calling test's line. TimerTexts
// gives a list of accepted texts, and the check passes if the shown text is one of them; the list
// must not be empty, as its first entry goes into the failure message.
#define EXPECT_THAT_TIMER(pkWindow, fLimit)                                                                            \
    do {                                                                                                               \
        const std::vector<std::string> kTexts = TimerTexts(fLimit);                                                    \
        EXPECT_NE(std::find(kTexts.begin(), kTexts.end(), Timer(pkWindow)), kTexts.end())                              \
            << Timer(pkWindow) << " for " << kTexts[0];                                                                \
    } while (0)

// A defeated enemy 100 away with a sword, five potions and an item the tables lack, for 90.5 more seconds.
class LootTask : public LootTaskTest
{
protected:
    void SetUp() override
    {
        LootTaskTest::SetUp();
        StartLoot();
        // Slots 0, 2 and 3 are filled and slot 1 is left out, so slot numbers and positions in the
        // list differ. The distance of 100 puts the corpse at x 100, which the range checks
        // further down count from.
        m_spCorpse = AddFieldUnit(RV_UNIT_FIELD_DEVIL, RV_MASK_FIELD_DEVIL, CORPSE, 100.0f,
                                  {{0, {SWORD, 1}}, {2, {POTION, 5}}, {3, {UNKNOWN, 1}}});
        // State 6 is what the loot task needs to see as down; with state 0 it refuses to open the
        // unit.
        m_spCorpse->m_status->m_state = 6;
        SetLimit(90.5f);
    }
    void TearDown() override
    {
        // Lets go of the fixture's own hold on the unit before the base class takes the rest down.
        m_spCorpse = nullptr;
        LootTaskTest::TearDown();
    }
    // The stored limit is a whole number, so the fraction is lost: at server time 1000.2, 90.5
    // seconds give 1090.7, stored as 1090. m_fLimit is read back from the stored value, so the
    // timer is compared with the limit the task sees and not with the untruncated sum.
    void SetLimit(float fSeconds)
    {
        m_spCorpse->m_status->m_itemsValue = static_cast<int32_t>(ServerNow() + fSeconds);
        m_fLimit = static_cast<float>(m_spCorpse->m_status->m_itemsValue);
    }
    // The interface and the window id must be given as a pair: the gift needs its own window, not
    // the default one. Whatever was sent while opening is dropped by TakeRequests, so a later Sent
    // shows only what the test's own clicks and drags caused.
    RvUI_Window_Treasure* OpenLoot(int32_t iInterface = RV_INTERFACE_LOOT, int32_t iWindowId = RV_WINDOW_TREASURE_0)
    {
        Request(new RvProcRequestMessage(iInterface, CORPSE, 0, 0, 0));
        Run();
        TakeRequests();
        return Treasure(iWindowId);
    }
    // Gives null when no such task runs, so it must only be followed by a member call while the
    // task is known to be open.
    RvInterfaceLootTask* Task(int32_t iType = RvInterfaceLootTask::TYPE_ID) const
    {
        return dynamic_cast<RvInterfaceLootTask*>(Tasks()->FindTask(iType));
    }
    void Post(RvTaskMessage* pkMessage) { Tasks()->PostMessage(pkMessage); }
    // Plays the answer to a take request: result 0 means taken, 1 is used for a refusal, and the
    // map's keys are the slots. It leaves the corpse's contents as they are, so a test that wants
    // the item gone must erase it itself or register TakenSlotsLeave.
    void Taken(int8_t cResult, std::map<int8_t, int8_t> kSlots, int32_t iUnit = CORPSE)
    {
        RvTaskMessage267* pkTaken = new RvTaskMessage267();
        pkTaken->m_takerId = OWN;
        pkTaken->m_chestId = iUnit;
        pkTaken->m_result = cResult;
        pkTaken->m_taken = kSlots;
        Post(pkTaken);
        Run();
    }
    // The expected body of request 192: two ids of four bytes and two single bytes, which makes
    // the 10 passed to Sent. 0xFF as the slot means all slots, and as the destination any place in
    // the bag. Take(2, 7) is slot 2 into bag cell 7.
    std::string Take(int32_t iSlot, int32_t iDestination)
    {
        return Le(OWN, 4) + Le(CORPSE, 4) + Le(iSlot, 1) + Le(iDestination, 1);
    }

    RvUnitDataPtr m_spCorpse;
    // The limit after truncation to whole seconds, as SetLimit stored it in the corpse.
    float m_fLimit = 0.0f;
};

TEST_F(LootTask, TheWindowShowsTheCorpsesItemsAndTheTimeLeft)
{
    // The channel and the capture must be on before the window opens, because the line about the
    // unknown item is written while the cells are filled. Both are switched off again ahead of the
    // first ASSERT, which would leave the function and carry them into the next test.
    NiLogSetChannel(RvInterfaceLootTask::LOG_CHANNEL, true, -1, false);
    plat::testing::CaptureDebugOutput(true);
    RvUI_Window_Treasure* pkWindow = OpenLoot();
    const std::vector<std::string> kLines = plat::testing::CapturedDebugOutput();
    plat::testing::CaptureDebugOutput(false);
    NiLogSetChannel(RvInterfaceLootTask::LOG_CHANNEL, false, -1, false);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_TRUE(pkWindow->IsOpen());
    // The sword does not stack: no number; the potions show theirs; both have the item's text.
    EXPECT_TRUE(!pkWindow->GetCell(0)->GetNumberBadge() || !pkWindow->GetCell(0)->GetNumberBadge()->IsVisible());
    ASSERT_NE(pkWindow->GetCell(2)->GetNumberBadge(), nullptr);
    EXPECT_EQ(GString(pkWindow->GetCell(2)->GetNumberBadge()->GetText().c_str()).ToUtf8(), "5");
    EXPECT_NE(BalloonOf(pkWindow->GetCell(0)).find("Long Sword"), std::string::npos);
    EXPECT_NE(BalloonOf(pkWindow->GetCell(2)).find("Potion"), std::string::npos);
    // The item the tables lack: an empty cell and one line in the log.
    EXPECT_EQ(BalloonOf(pkWindow->GetCell(3)), "");
    // The colour is checked as well as the text, since a cell could lack a balloon and still be
    // drawn as filled.
    EXPECT_EQ(pkWindow->GetCell(3)->GetBaseColor(), RvUI_Window_Treasure::EMPTY_CELL_COLOR);
    bool bLogged = false;
    for (const std::string& kLine : kLines)
        bLogged = bLogged || kLine.find("不正 アイテムデータ(戦利品) idx[3] ID[7777]") != std::string::npos;
    EXPECT_TRUE(bLogged);
    // The whole seconds to the limit, truncated.
    EXPECT_THAT_TIMER(pkWindow, m_fLimit);
    // Taking one item needs a selection, which a fresh window does not have; taking all does not.
    EXPECT_FALSE(pkWindow->GetButton(0)->IsEnabled());
    EXPECT_TRUE(pkWindow->GetTakeAllButton()->IsEnabled());
    EXPECT_FALSE(pkWindow->GetNotice()->IsVisible());
    // Moves the time left from at most 90.5 seconds to at most 59.5, so the timer is also checked
    // below one minute. The EXPECT_LT after it makes sure that range was really reached.
    RunFor(31.0);
    EXPECT_THAT_TIMER(pkWindow, m_fLimit);
    EXPECT_LT(m_fLimit - ServerNow(), 60.0f);
    SaveScreen("RvUI_Window_Treasure-loot-task");
}

TEST_F(LootTask, ASecondClickTakesTheSelectedItemAndTheAnswerUnlocksTheCells)
{
    RvUI_Window_Treasure* pkWindow = OpenLoot();
    ASSERT_NE(pkWindow, nullptr);
    ASSERT_TRUE(Click(CellPath(2)));
    Run();
    // The first click only selects, which is why no request may have gone out yet.
    EXPECT_EQ(Task()->GetSelectedSlot(), 2);
    EXPECT_TRUE(pkWindow->GetButton(0)->IsEnabled());
    EXPECT_TRUE(Sent(192, 10).empty());
    ASSERT_TRUE(Click(CellPath(2)));
    Run();
    EXPECT_EQ(Sent(192, 10), std::vector<std::string>{Take(2, 0xFF)});
    // Until the answer: take and take-all disabled, the cells locked.
    EXPECT_FALSE(pkWindow->GetButton(0)->IsEnabled());
    EXPECT_FALSE(pkWindow->GetTakeAllButton()->IsEnabled());
    EXPECT_FALSE(pkWindow->GetCell(0)->Mouse().IsClickEnable());
    // Passes in two ways: the click does not land on the disabled button, or it lands and sends
    // nothing. It fails only if the click lands and a request goes out.
    EXPECT_FALSE(Click(pkWindow->GetTakeAllButton()) && !Sent(192, 10).empty());
    // No unit task runs in this test, so the slot is erased by hand before the answer arrives.
    m_spCorpse->m_status->m_items.erase(2);
    Taken(0, {{2, 1}});
    EXPECT_EQ(Task()->GetSelectedSlot(), RvInterfaceLootTask::NO_SELECTION);
    EXPECT_FALSE(pkWindow->GetButton(0)->IsEnabled());
    EXPECT_TRUE(pkWindow->GetTakeAllButton()->IsEnabled());
    EXPECT_TRUE(pkWindow->GetCell(0)->Mouse().IsClickEnable());
    EXPECT_EQ(BalloonOf(pkWindow->GetCell(2)), "");
    // The take button takes the selection; a refused take brings the cells back with the selection kept.
    ASSERT_TRUE(Click(CellPath(0)));
    Run();
    ASSERT_TRUE(Click(pkWindow->GetButton(0)));
    Run();
    EXPECT_EQ(Sent(192, 10), std::vector<std::string>{Take(0, 0xFF)});
    Taken(0, {{0, 1}}, CORPSE + 1); // another unit's answer changes nothing
    EXPECT_FALSE(pkWindow->GetTakeAllButton()->IsEnabled());
    // A refusal names no slots. Selection 0 survives it, whereas the successful take above reset
    // the selection to NO_SELECTION.
    Taken(1, {});
    EXPECT_EQ(Task()->GetSelectedSlot(), 0);
    EXPECT_TRUE(pkWindow->GetTakeAllButton()->IsEnabled());
    EXPECT_TRUE(pkWindow->GetCell(0)->Mouse().IsClickEnable());
}

// What the unit task does with a take answer, in its place after the loot task in the tick: the taken slots leave
// the unit's contents.
class TakenSlotsLeave : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = 184; // the unit task's
    // Keeps a reference and no ownership, so the unit has to stay alive for as long as this task
    // receives messages.
    explicit TakenSlotsLeave(RvUnitData& kUnit) : m_kUnit(kUnit) { SetTypeId(TYPE_ID); }
    // Goes by the slot map alone and does not look at the result: a refusal comes with an empty
    // map and so erases nothing. Other messages fail the cast and pass through untouched.
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (const auto* pkTaken = dynamic_cast<const RvTaskMessage267*>(pkMessage))
            for (const auto& kSlot : pkTaken->m_taken)
                m_kUnit.m_status->m_items.erase(kSlot.first);
        return true;
    }

private:
    RvUnitData& m_kUnit;
};

TEST_F(LootTask, TheTakenItemLeavesItsCellThoughTheUnitTaskTakesItOutLaterInTheTick)
{
    // A return of 0 would mean the task was not registered, and the test would then no longer have
    // the late removal it is about.
    ASSERT_NE(Tasks()->RegisterTask(new TakenSlotsLeave(*m_spCorpse), "TakenSlotsLeave", 175, 0.0f, true, true), 0);
    RvUI_Window_Treasure* pkWindow = OpenLoot();
    ASSERT_NE(pkWindow, nullptr);
    // Shows that the cell was filled to begin with; otherwise the empty balloon after the answer
    // would prove nothing.
    ASSERT_NE(BalloonOf(pkWindow->GetCell(2)), "");
    // When the loot task hears this answer, slot 2 is still in the corpse's contents. A refill
    // taken from the contents at that moment alone would show the potions again, so the slots
    // named in the answer have to count as well.
    Taken(0, {{2, 1}});
    EXPECT_EQ(BalloonOf(pkWindow->GetCell(2)), "");
    EXPECT_TRUE(!pkWindow->GetCell(2)->GetNumberBadge() || !pkWindow->GetCell(2)->GetNumberBadge()->IsVisible());
    EXPECT_NE(BalloonOf(pkWindow->GetCell(0)), "");
}

TEST_F(LootTask, TakeAllSendsEverySlotAndAFullBagSendsNothing)
{
    RvUI_Window_Treasure* pkWindow = OpenLoot();
    ASSERT_NE(pkWindow, nullptr);
    ASSERT_TRUE(Click(pkWindow->GetTakeAllButton()));
    Run();
    EXPECT_EQ(Sent(192, 10), std::vector<std::string>{Take(0xFF, 0xFF)});
    // Unlocks the window, but the corpse's contents are not erased here. Slot 2 therefore still
    // holds the potions and can be selected and taken below.
    Taken(0, {{0, 1}, {2, 1}});
    // Fills places 0 to 49, so that erasing item 49 later frees exactly one.
    FillBag(50);
    ASSERT_TRUE(Click(pkWindow->GetTakeAllButton()));
    Run();
    // Two clicks, as a take needs: the first selects and the second would send. The single check
    // after them covers these clicks and the take-all button together.
    ASSERT_TRUE(Click(CellPath(2)));
    Run();
    ASSERT_TRUE(Click(CellPath(2)));
    Run();
    EXPECT_TRUE(Sent(192, 10).empty());
    // One place free again: the take goes out.
    Status().m_items.erase(49);
    // One click is enough here, because slot 2 is still selected from the two clicks that sent
    // nothing.
    ASSERT_TRUE(Click(CellPath(2)));
    Run();
    EXPECT_EQ(Sent(192, 10), std::vector<std::string>{Take(2, 0xFF)});
}

TEST_F(LootTask, DraggingOntoTheBagTakesToTheCellOrAnyPlace)
{
    Request(new RvProcRequestMessage(RV_INTERFACE_INVENTORY, 0, 0, 0, 0));
    Run();
    RvUI_Window_IconTable* pkBag = WindowById<RvUI_Window_IconTable>(RV_WINDOW_ICON_TABLE_1);
    ASSERT_NE(pkBag, nullptr);
    RvUI_Window_Treasure* pkWindow = OpenLoot();
    ASSERT_NE(pkWindow, nullptr);
    // The bag at the screen's top left, the loot window beside it.
    pkBag->MoveTo(0, 0);
    // The windows are moved apart because a drop goes by what lies under the pointer; overlapping
    // windows could catch the drop meant for the other.
    pkWindow->MoveTo(600, 100);
    Frame();
    ASSERT_TRUE(DragTo(CellPath(2), "IconTable/Cells/Slot7"));
    Run();
    EXPECT_EQ(Sent(192, 10), std::vector<std::string>{Take(2, 7)});
    // Answered as a refusal on purpose: the cells unlock and the contents stay, so the next drag
    // can start from a filled cell.
    Taken(1, {});
    // The title belongs to the bag but is no cell, so the request carries 0xFF, any place, instead
    // of a cell number.
    ASSERT_TRUE(DragTo(CellPath(0), "IconTable/Title"));
    Run();
    EXPECT_EQ(Sent(192, 10), std::vector<std::string>{Take(0, 0xFF)});
    Taken(1, {});
    // Dropped anywhere else: nothing.
    ASSERT_TRUE(Drag(CellPath(0), 0, 300));
    Run();
    EXPECT_TRUE(Sent(192, 10).empty());
}

TEST_F(LootTask, TheTaskEndsWhenThePlayerLeavesDiesTheTimeRunsOutOrTheWindowCloses)
{
    struct Case
    {
        const char* pcWhat;
        int iHow;
        bool bMarked; // the corpse marked for the field's picking
    };
    const Case akCases[] = {
        {"walking 501 away", 0, false}, {"the own player down", 1, false}, {"the corpse emptied", 2, false},
        {"the time past", 3, false},    {"the close button", 4, true},     {"the close control", 5, false},
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.pcWhat);
        // Each round undoes what an earlier one may have changed: the player's place and state,
        // the emptied contents, the mark on the corpse and the time limit. Without this a later
        // case could end the task for an earlier case's reason.
        m_pkUnits->PlaceUnitAt(OWN, NiPoint3(0.0f, 0.0f, 0.0f));
        Status().m_state = 0;
        m_spCorpse->m_status->m_items[0] = Held(0, SWORD, 0, 1);
        m_spCorpse->m_status->m_lootMode = false;
        SetLimit(90.5f);
        // The "Loot" option set: a close by the button marks the corpse.
        Status().m_lootMode = true;
        RvUI_Window_Treasure* pkWindow = OpenLoot();
        ASSERT_NE(pkWindow, nullptr);
        EXPECT_EQ(GString(pkWindow->GetButton(1)->GetText()).ToUtf8(), "Mark");
        EXPECT_TRUE(pkWindow->GetNotice()->IsVisible());
        switch (k.iHow) {
        case 0:
            // The corpse stands at x 100, so x 601 is 501 away, just past the 500 that still
            // counts as within range.
            m_pkUnits->PlaceUnitAt(OWN, NiPoint3(601.0f, 0.0f, 0.0f));
            break;
        case 1:
            Status().m_state = 6;
            break;
        case 2:
            m_spCorpse->m_status->m_items.clear();
            break;
        case 3:
            // Longer than the 90.5 seconds set above, so the limit is past whatever the truncation
            // took off.
            RunFor(91.0);
            break;
        case 4:
            Click(pkWindow->GetButton(1));
            break;
        default:
            // Closes the window by a message instead of the button. The option is on here too, yet
            // the corpse must stay unmarked: only the button marks it.
            Post(new RvTaskMessage(RvTaskMessage956::CODE, 0x40000, 4));
            break;
        }
        // The task notices distance, state, contents and time at its own checks, so some time has
        // to pass before it can be expected to be gone.
        RunFor(0.2);
        EXPECT_FALSE(Runs(RvInterfaceLootTask::TYPE_ID));
        EXPECT_FALSE(pkWindow->IsOpen());
        EXPECT_EQ(m_spCorpse->m_status->m_lootMode, k.bMarked);
    }
    // Within range at exactly 500, and the option switched off while open: closing marks nothing.
    m_pkUnits->PlaceUnitAt(OWN, NiPoint3(-400.0f, 0.0f, 0.0f));
    // The loop's last case left the player up and the corpse filled and unmarked, so only the
    // place and the limit need setting again.
    SetLimit(90.5f);
    RvUI_Window_Treasure* pkWindow = OpenLoot();
    ASSERT_NE(pkWindow, nullptr);
    // The message alone turns the option off for the open window; the test leaves the player's own
    // m_lootMode set. The button's text changes from "Mark" to "Close" with it.
    Post(new RvTaskMessage(79, 0, 0));
    RunFor(0.3);
    EXPECT_TRUE(Runs(RvInterfaceLootTask::TYPE_ID));
    EXPECT_EQ(GString(pkWindow->GetButton(1)->GetText()).ToUtf8(), "Close");
    ASSERT_TRUE(Click(pkWindow->GetButton(1)));
    Run();
    EXPECT_FALSE(m_spCorpse->m_status->m_lootMode);
}

TEST_F(LootTask, AGiftNeedNotBeDownAndShowsNoMark)
{
    m_spCorpse->m_status->m_state = 0;
    Status().m_lootMode = true;
    // The loot task will not open a unit that is up.
    Request(new RvProcRequestMessage(RV_INTERFACE_LOOT, CORPSE, 0, 0, 0));
    // The refusal comes with the request itself, so no Run is needed before looking.
    EXPECT_FALSE(Runs(RvInterfaceLootTask::TYPE_ID));
    RvUI_Window_Treasure* pkWindow = OpenLoot(RV_INTERFACE_ITEM_GIFT, RV_WINDOW_TREASURE_2);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_TRUE(pkWindow->IsOpen());
    EXPECT_EQ(pkWindow->GetMode(), 2);
    // The option is on, as set above, so a loot window would show the notice and "Mark" here; the
    // gift window ignores the option.
    EXPECT_FALSE(pkWindow->GetNotice()->IsVisible());
    EXPECT_EQ(GString(pkWindow->GetButton(1)->GetText()).ToUtf8(), "Close");
    ASSERT_TRUE(Click(pkWindow->GetCell(0)));
    Run();
    ASSERT_TRUE(Click(pkWindow->GetButton(0)));
    Run();
    // A gift is taken with the same request 192 and the same layout as loot.
    EXPECT_EQ(Sent(192, 10), std::vector<std::string>{Take(0, 0xFF)});
    ASSERT_TRUE(Click(pkWindow->GetButton(1)));
    EXPECT_FALSE(Runs(RvInterfaceItemGiftTask::TYPE_ID));
    EXPECT_FALSE(m_spCorpse->m_status->m_lootMode);
}

// ---- the boss chest

class BossChestTask : public LootTask
{
protected:
    static constexpr int32_t CHEST = 3001;
    void SetUp() override
    {
        LootTask::SetUp();
        // Starts empty, because a chest that already holds something opens without asking.
        m_spChest = AddFieldUnit(RV_UNIT_NPC, RV_MASK_NPC, CHEST, 50.0f, {});
    }
    void TearDown() override
    {
        m_spChest = nullptr;
        LootTask::TearDown();
    }
    // Unlike OpenLoot it keeps the recorded requests, as the request sent on opening is what the
    // tests look at.
    void OpenChest()
    {
        Request(new RvProcRequestMessage(RV_INTERFACE_BOSS_CHEST, CHEST, 0, 0, 0));
        Run();
    }
    RvInterfaceBossChestTask* ChestTask() const
    {
        return dynamic_cast<RvInterfaceBossChestTask*>(Tasks()->FindTask(RvInterfaceBossChestTask::TYPE_ID));
    }
    RvUnitDataPtr m_spChest;
};

TEST_F(BossChestTask, AChestAsksToBeOpenedByItsKindAndOpensWhenTheContentsCome)
{
    struct Case
    {
        uint8_t ucKind;
        uint32_t uiRequest;
        uint32_t uiAnswer;
    };
    // Kind 8 asks with request 194 and is answered by message 269; kind 6 asks with 195 and is
    // answered by 270.
    const Case akCases[] = {{8, 194, 269}, {6, 195, 270}};
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.ucKind);
        // The first round leaves potions in the chest. Left there, they would make the second
        // round open at once and send no request.
        m_spChest->m_status->m_items.clear();
        m_spChest->m_npcInfo->m_npcType = k.ucKind;
        OpenChest();
        EXPECT_EQ(Sent(k.uiRequest, 8), std::vector<std::string>{Le(OWN, 4) + Le(CHEST, 4)});
        EXPECT_NE(StateOf(RV_WINDOW_TREASURE_1), KvUI_WindowCtrl::STATE_NORMAL) << "no window before the contents";
        // The answer alone opens nothing; the contents (the unit task stores them first) do.
        if (k.uiAnswer == 269)
            Post(new RvTaskMessage269(OWN, CHEST, 0));
        else
            Post(new RvTaskMessage270(OWN, CHEST, 0));
        Run();
        ASSERT_NE(ChestTask(), nullptr);
        EXPECT_TRUE(ChestTask()->IsGranted());
        EXPECT_NE(StateOf(RV_WINDOW_TREASURE_1), KvUI_WindowCtrl::STATE_NORMAL);
        // The contents go into the unit before message 266 is posted, because the message as built
        // here carries only the two ids and the window is filled from the unit.
        m_spChest->m_status->m_items[1] = Held(1, POTION, 0, 3);
        RvTaskMessage266* pkContents = new RvTaskMessage266();
        pkContents->m_openerId = OWN;
        pkContents->m_chestId = CHEST;
        Post(pkContents);
        Run();
        RvUI_Window_Treasure* pkWindow = Treasure(RV_WINDOW_TREASURE_1);
        ASSERT_NE(pkWindow, nullptr);
        EXPECT_EQ(StateOf(RV_WINDOW_TREASURE_1), KvUI_WindowCtrl::STATE_NORMAL);
        EXPECT_NE(BalloonOf(pkWindow->GetCell(1)).find("Potion"), std::string::npos);
        EXPECT_FALSE(pkWindow->GetTimerText()->IsVisible());
        // The chest has no time limit: it stays past any.
        RunFor(1.0);
        EXPECT_TRUE(Runs(RvInterfaceBossChestTask::TYPE_ID));
        ASSERT_TRUE(Click(pkWindow->GetTakeAllButton()));
        Run();
        EXPECT_EQ(Sent(192, 10), std::vector<std::string>{Le(OWN, 4) + Le(CHEST, 4) + Le(0xFF, 1) + Le(0xFF, 1)});
        // Ends the task so that the next round's request starts a new one instead of meeting one
        // that is still running.
        EndTask(RvInterfaceBossChestTask::TYPE_ID);
    }
}

TEST_F(BossChestTask, AFilledChestOpensAtOnceARefusalOrSilenceEndsTheTask)
{
    m_spChest->m_status->m_items[0] = Held(0, SWORD, 0, 1);
    OpenChest();
    // Both requests are checked, so the result does not depend on which kind the chest happens to
    // be.
    EXPECT_TRUE(Sent(194, 8).empty());
    EXPECT_TRUE(Sent(195, 8).empty());
    EXPECT_EQ(StateOf(RV_WINDOW_TREASURE_1), KvUI_WindowCtrl::STATE_NORMAL);
    EndTask(RvInterfaceBossChestTask::TYPE_ID);

    m_spChest->m_status->m_items.clear();
    OpenChest();
    Post(new RvTaskMessage270(OWN, CHEST + 1, 1)); // another chest's refusal
    EXPECT_TRUE(Runs(RvInterfaceBossChestTask::TYPE_ID));
    // A result other than 0 refuses, and the task ends on the message itself without waiting for a
    // check.
    Post(new RvTaskMessage270(OWN, CHEST, 1));
    EXPECT_FALSE(Runs(RvInterfaceBossChestTask::TYPE_ID));

    OpenChest();
    // 9.5 seconds without an answer are still within the wait and 10.5 are past it, so the limit
    // lies between the two.
    RunFor(9.5);
    EXPECT_TRUE(Runs(RvInterfaceBossChestTask::TYPE_ID));
    RunFor(1.0);
    EXPECT_FALSE(Runs(RvInterfaceBossChestTask::TYPE_ID));
    EXPECT_NE(StateOf(RV_WINDOW_TREASURE_1), KvUI_WindowCtrl::STATE_NORMAL);
}

// ---- the pick point

class PickItemTask : public LootTaskTest
{
protected:
    static constexpr int32_t POINT = 4001;
    static constexpr int8_t KEY = 2;
    void SetUp() override
    {
        LootTaskTest::SetUp();
        StartLoot();
        // The unit stands at distance 0 while its pick point lies at x 120, so a distance measured
        // to the unit and one measured to the point give different results.
        m_spPoint = AddFieldUnit(RV_UNIT_PICKING, RV_MASK_FIELD_OBJECT, POINT, 0.0f, {});
        ASSERT_TRUE(m_pkUnits->SetPickEntry(POINT, KEY, 3, 120.0f, 0.0f, 0.0f));
        // Makes sure that what Entry changes is the same object the unit manager hands out, and
        // not a copy the task would never read.
        ASSERT_EQ(m_pkUnits->GetUnitPickContents(POINT), m_spPoint->m_pickContents.Get());
        // The own player on the point's ground, 120 from it.
        m_fGround = m_pkUnits->GetPickPointPosition(POINT, KEY).z;
        ASSERT_EQ(m_pkUnits->GetPickPointPosition(POINT, KEY).x, 120.0f);
        // Standing at the point's own height keeps the height out of the distance, which leaves
        // exactly 120 along x.
        m_pkUnits->PlaceUnitAt(OWN, NiPoint3(0.0f, 0.0f, m_fGround));
    }
    void TearDown() override
    {
        m_spPoint = nullptr;
        LootTaskTest::TearDown();
    }
    RvPickEntry& Entry() { return m_spPoint->m_pickContents->m_entries[KEY]; }
    void OpenPoint()
    {
        Request(new RvProcRequestMessage(RV_INTERFACE_PICK_ITEM, POINT, KEY, 0, 0));
        Run();
    }
    // The contents as the unit task stores them from 781, then the message itself.
    void Contents(int32_t iResult, float fSeconds)
    {
        // Kept as a float with its fraction, unlike the corpse's limit, which is cut to whole
        // seconds.
        m_fLimit = ServerNow() + fSeconds;
        if (iResult == 0) {
            Entry().m_contentsValue = m_fLimit;
            // Two maps share the slot as key: this one holds the counts, the next one the item
            // ids. Slot 0 is four potions and slot 5 one sword. A change to one map has to be made
            // in the other as well.
            Entry().m_items = {{0, 4}, {5, 1}};
            Entry().m_itemIds = {{0, POTION}, {5, SWORD}};
        }
        RvTaskMessage781* pkContents = new RvTaskMessage781();
        pkContents->m_unitId = POINT;
        pkContents->m_entryKey = KEY;
        // Any result other than 0 says the point is empty; the block above is then skipped and the
        // entry keeps what it had.
        pkContents->m_emptyFlag = iResult;
        pkContents->m_time = m_fLimit;
        Tasks()->PostMessage(pkContents);
        Run();
    }
    RvUnitDataPtr m_spPoint;
    float m_fLimit = 0.0f;
    float m_fGround = 0.0f;
};

TEST_F(PickItemTask, APointIsAskedForItsContentsThenTakenFrom)
{
    OpenPoint();
    // Four bytes of unit id and one of key make the 5 passed to Sent.
    EXPECT_EQ(Sent(775, 5), std::vector<std::string>{Le(POINT, 4) + Le(KEY, 1)});
    EXPECT_NE(StateOf(RV_WINDOW_TREASURE_3), KvUI_WindowCtrl::STATE_NORMAL);
    Contents(0, 30.5f);
    RvUI_Window_Treasure* pkWindow = Treasure(RV_WINDOW_TREASURE_3);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_TREASURE_3), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(pkWindow->GetMode(), 3);
    EXPECT_NE(BalloonOf(pkWindow->GetCell(0)).find("Potion"), std::string::npos);
    EXPECT_NE(BalloonOf(pkWindow->GetCell(5)).find("Long Sword"), std::string::npos);
    EXPECT_THAT_TIMER(pkWindow, m_fLimit);
    ASSERT_TRUE(Click(CellPath(5)));
    Run();
    ASSERT_TRUE(Click(CellPath(5)));
    Run();
    // 776 as packet 499: the unit, the key, the slot and any place.
    EXPECT_EQ(Sent(776, 7), std::vector<std::string>{Le(POINT, 4) + Le(KEY, 1) + Le(5, 1) + Le(0xFF, 1)});
    EXPECT_FALSE(pkWindow->GetTakeAllButton()->IsEnabled());
    // The slot leaves both maps before the answer is posted, as the window is to be filled from
    // the entry when message 782 arrives.
    Entry().m_items.erase(5);
    Entry().m_itemIds.erase(5);
    RvTaskMessage782* pkTaken = new RvTaskMessage782();
    pkTaken->m_unitId = POINT;
    pkTaken->m_entryKey = KEY;
    pkTaken->m_values = {{5, 1}};
    Tasks()->PostMessage(pkTaken);
    Run();
    EXPECT_TRUE(pkWindow->GetTakeAllButton()->IsEnabled());
    EXPECT_EQ(BalloonOf(pkWindow->GetCell(5)), "");
    ASSERT_TRUE(Click(pkWindow->GetTakeAllButton()));
    Run();
    EXPECT_EQ(Sent(776, 7), std::vector<std::string>{Le(POINT, 4) + Le(KEY, 1) + Le(0xFF, 1) + Le(0xFF, 1)});
    // The point no longer usable ends the task at the next check.
    Entry().m_state = 2;
    RunFor(0.2);
    EXPECT_FALSE(Runs(RvInterfacePickItemTask::TYPE_ID));
}

TEST_F(PickItemTask, AnEmptyAnswerSilenceOrDistanceEndsTheTask)
{
    OpenPoint();
    Contents(1, 0.0f);
    EXPECT_FALSE(Runs(RvInterfacePickItemTask::TYPE_ID));
    OpenPoint();
    // The same wait as for the chest: still running after 9.5 seconds without an answer, ended by
    // 10.5.
    RunFor(9.5);
    EXPECT_TRUE(Runs(RvInterfacePickItemTask::TYPE_ID));
    RunFor(1.0);
    EXPECT_FALSE(Runs(RvInterfacePickItemTask::TYPE_ID));
    // Contents already there open at once; walking away from the point (not the unit) ends it.
    TakeRequests();
    // With a limit still ahead and items present, the task has no need to ask, so no request 775
    // may go out.
    Entry().m_contentsValue = ServerNow() + 60.0f;
    Entry().m_items = {{1, 2}};
    Entry().m_itemIds = {{1, POTION}};
    OpenPoint();
    EXPECT_TRUE(Sent(775, 5).empty());
    EXPECT_EQ(StateOf(RV_WINDOW_TREASURE_3), KvUI_WindowCtrl::STATE_NORMAL);
    // At x -390 the player is 510 from the point at x 120 but only 390 from the unit at 0. The
    // task ends only if the distance is taken from the point.
    m_pkUnits->PlaceUnitAt(OWN, NiPoint3(-390.0f, 0.0f, m_fGround));
    RunFor(0.2);
    EXPECT_FALSE(Runs(RvInterfacePickItemTask::TYPE_ID));
}

} // namespace
} // namespace window_test
