// The material tank as a player uses it: interface 93 opens task 162 with window 357 listing the tank's materials
// that the tank table knows, a cell and the eject button (or the selected cell again) ask for a count on the
// numeric keypad, the count goes out as the eject request (745, packet 524) and the server's answer (770) is
// reported; count updates rebuild the list and an emptied tank ends the task. Mode 1 is view only.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Calculator.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Tank.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/game/records/RvCraftMessages.h"
#include "client/tasks/RvInterfaceCalculatorTask.h"
#include "client/tasks/RvInterfaceTankTask.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {
namespace tank_test {

// The ids rise in the order iron, copper, wood, silk. The window lists by id, so the cell numbers
// used in the tests depend on these values.
constexpr int32_t IRON = 5001;
constexpr int32_t COPPER = 5002;
constexpr int32_t WOOD = 5003; // no TankData row
constexpr int32_t SILK = 5004;

// Opens the real tank task on the item fixture's player. Tests put materials into the player's
// tank with Stock, open the window through OpenTank and drive it by clicks. A change to the tank
// while the window is open becomes visible when message 769 is posted.
class TankTask : public ItemTaskTest
{
protected:
    // Extends the base class's set and does not replace it, since the types listed there still
    // apply.
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        kTypes.insert(RvInterfaceTankTask::TYPE_ID);
        return kTypes;
    }
    // The base set-up comes first because the rest adds to what it prepares, and items, tank rows
    // and message texts are written before StartItems.
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        AddItem({IRON, 1, 70, 0, 0, 0, 99, 0, 0, 0, {}, "鉄鉱石", "硬い鉱石", 60001});
        AddItem({COPPER, 1, 70, 0, 0, 0, 99, 0, 0, 0, {}, "銅鉱石", "", 60002});
        AddItem({WOOD, 1, 70, 0, 0, 0, 99, 0, 0, 0, {}, "木材", "", 60003});
        AddItem({SILK, 1, 70, 0, 0, 0, 99, 0, 0, 0, {}, "絹糸", "", 60004});
        // Each row gives an item and its capacity, here 100 for iron, which the window shows as
        // the second value of the line. Wood is an item without such a row, which is what keeps it
        // off the list.
        AddRecord("TankData", 12, TankDataRow(1, IRON, 100));
        AddRecord("TankData", 12, TankDataRow(2, COPPER, 50));
        AddRecord("TankData", 12, TankDataRow(3, SILK, 20));
        const std::string kShield = "BinaryData/Shield/";
        WriteEncrypted(kShield + "CMessageDataFormat.txt", catalogue_test::kMessageRecordSchema);
        // Text 1103 takes the name and the count, 1104 the name and a second text. These are the
        // success and refusal lines; the client's own text 26191 covers the other results.
        WriteEncrypted(
            kShield + "CMessageData_System.bin",
            catalogue_test::MessageRecordFile({{1103, "%sを%d個取り出しました。"}, {1104, "%sは取り出せません。%s"}}));
        ClientTexts({{26190, "%sをいくつ取り出しますか？"}, {26191, "取り出しに失敗しました。"}});
        StartItems({{58100, "マテリアルタンク"},
                    {58000, "取り出す"},
                    {58001, "前へ"},
                    {58002, "次へ"},
                    {58003, "閉じる"},
                    {27002, "入力"}});
        BitmapFontImages();
    }
    // The mode travels as the second argument of the request. A request made while the tank is
    // open reaches the running task and can change its mode.
    void OpenTank(int32_t iMode = 0)
    {
        Request(new RvProcRequestMessage(RV_INTERFACE_TANK, iMode, 0, 0, 0));
        Run();
    }
    // Looked up anew at each call and null once the task has ended, so tests can ask after a close
    // without keeping a pointer to a task that is gone.
    RvInterfaceTankTask* Task() const
    {
        return dynamic_cast<RvInterfaceTankTask*>(Tasks()->FindTask(RvInterfaceTankTask::TYPE_ID));
    }
    RvUI_Window_Tank* Window() { return WindowById<RvUI_Window_Tank>(RV_WINDOW_TANK); }
    // The click's result is kept before the run, which may close the window that was clicked.
    // Tells whether the click succeeded, not what the task did with it.
    bool ClickAndRun(const std::string& kPath)
    {
        const bool bClicked = Click(kPath);
        Run();
        return bClicked;
    }
    // The count typed on the keypad and confirmed.
    void EnterCount(const std::string& kDigits)
    {
        // The digits are clicked one by one and the tasks run after Ok. A failed ASSERT in here
        // leaves this helper but not the test that called it, so the caller's next checks still
        // run.
        for (char c : kDigits)
            ASSERT_TRUE(Click(std::string("Calculator/Key") + c));
        ASSERT_TRUE(ClickAndRun("Calculator/AnswerBar/Ok"));
    }
    void Answer(uint32_t uiItemId, int32_t iResult, int32_t iCount)
    {
        // The answer goes to all tasks, as the server's would, and not just to the tank. Its
        // second value is 0 in these tests.
        PostToAllTasks(new RvTaskMessage770(uiItemId, 0, iResult, iCount));
        Run();
    }
    bool KeypadOpen() const { return Tasks()->FindTask(RvInterfaceCalculatorTask::TYPE_ID) != nullptr; }
    // Takes exactly NameLength() characters of the line's name and so does not depend on where the
    // character data ends.
    static std::string Name(const MaterialLineView& kLine) { return std::string(kLine.name, kLine.NameLength()); }
};

// Packet 524: size 12, id 524, the item id 5001 and the count 3.
const char* const EJECT_THREE_IRON = "745:0c000c028913000003000000";

TEST_F(TankTask, TheWindowListsTheTankedMaterialsTheTableKnowsWithTheirCapacity)
{
    // Stocked out of id order, so the ascending order checked below must come from the list and
    // not from the order of filling.
    Stock(SILK, 20);
    Stock(IRON, 40);
    Stock(WOOD, 7);
    Stock(COPPER, 0);
    OpenTank();
    ASSERT_NE(Task(), nullptr);
    ASSERT_EQ(StateOf(RV_WINDOW_TANK), KvUI_WindowCtrl::STATE_NORMAL);
    RvUI_Window_Tank* pkWindow = Window();
    ASSERT_NE(pkWindow, nullptr);
    // In item id order; wood has no tank row; a count of 0 is listed.
    const std::vector<MaterialLineView>& kLines = pkWindow->GetLines();
    ASSERT_EQ(kLines.size(), 3u);
    EXPECT_EQ(Name(kLines[0]), "鉄鉱石");
    EXPECT_EQ(kLines[0].iconImageId, 60001);
    EXPECT_EQ(kLines[0].firstValue, 40);
    // The first value is the amount in the tank, the second the capacity from the table: 40 of 100
    // for iron.
    EXPECT_EQ(kLines[0].SecondAsInt(), 100);
    EXPECT_NE(std::string(kLines[0].description).find("硬い鉱石"), std::string::npos);
    EXPECT_EQ(Name(kLines[1]), "銅鉱石");
    EXPECT_EQ(kLines[1].firstValue, 0);
    EXPECT_EQ(kLines[1].SecondAsInt(), 50);
    EXPECT_EQ(Name(kLines[2]), "絹糸");
    EXPECT_EQ(pkWindow->GetCell(2).count->GetColor(), 0xFFD65941u) << "20 of 20: full";
    EXPECT_TRUE(pkWindow->IsMovable());
    EXPECT_EQ(Task()->GetMode(), 0);

    // The close button and the close control both end the task and close the window.
    ASSERT_TRUE(ClickAndRun("Tank/ButtonBar/Close"));
    EXPECT_EQ(Task(), nullptr);
    // A closed window may be in one of several states, so the check is that it is not in the
    // normal one.
    EXPECT_NE(StateOf(RV_WINDOW_TANK), KvUI_WindowCtrl::STATE_NORMAL);
    OpenTank();
    ASSERT_NE(Task(), nullptr);
    ASSERT_EQ(StateOf(RV_WINDOW_TANK), KvUI_WindowCtrl::STATE_NORMAL);
    ASSERT_TRUE(Click(Window()->GetCloseButton()));
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_TANK), KvUI_WindowCtrl::STATE_NORMAL);
}

TEST_F(TankTask, AnEmptyTankOrOneTheTableDoesNotKnowEndsTheTaskWithoutAWindow)
{
    struct Case
    {
        std::vector<int32_t> kItems;
        const char* pcWhy;
    };
    const Case akCases[] = {
        {{}, "an empty tank"},
        {{WOOD}, "only materials without a tank row"},
    };
    for (const Case& k : akCases) {
        // Each round starts from an empty tank, so that the outcome is due to the items of its own
        // case.
        Player().m_tank.clear();
        for (int32_t iItem : k.kItems)
            Stock(iItem, 3);
        OpenTank();
        EXPECT_EQ(Task(), nullptr) << k.pcWhy;
        EXPECT_NE(StateOf(RV_WINDOW_TANK), KvUI_WindowCtrl::STATE_NORMAL) << k.pcWhy;
    }
}

TEST_F(TankTask, AnEjectGoesFromTheCellThroughTheKeypadToTheServerAndItsAnswerIsReported)
{
    Stock(IRON, 40);
    Stock(COPPER, 12);
    OpenTank();
    ASSERT_NE(Task(), nullptr);
    // The first click on a cell just selects it. A second one would open the keypad by itself, so
    // the eject button has to follow directly to be tested.
    ASSERT_TRUE(ClickAndRun("Tank/Cell0"));
    EXPECT_EQ(Task()->GetSelectedIndex(), 0);
    EXPECT_FALSE(KeypadOpen()) << "choosing a cell asks nothing yet";
    ASSERT_TRUE(ClickAndRun("Tank/ButtonBar/Eject"));
    ASSERT_TRUE(KeypadOpen());
    EXPECT_EQ(TextOf("Calculator/Message"), "鉄鉱石をいくつ取り出しますか？");
    // The limit is the amount in the tank, 40, and not the capacity of 100.
    EXPECT_EQ(WindowById<RvUI_Window_Calculator>(RV_WINDOW_CALCULATOR)->GetMaximum(), 40);
    EXPECT_EQ(Task()->GetSelectedItemId(), IRON);
    // Drops the requests made so far, so the packet compared below is the one this count sends.
    TakeRequests();
    EnterCount("3");
    EXPECT_EQ(SentPackets(), std::vector<std::string>{EJECT_THREE_IRON});
    EXPECT_FALSE(KeypadOpen()) << "the keypad task is ended";
    // The count is kept after sending, along with the flag, until an answer for the material
    // resets both.
    EXPECT_EQ(Task()->GetSelectedCount(), 3);
    EXPECT_TRUE(Task()->GetFlags() & RvInterfaceTankTask::FLAG_EJECT_SENT);

    // While the answer is outstanding neither the button nor the selected cell asks again.
    ASSERT_TRUE(ClickAndRun("Tank/Cell0"));
    // The button is enabled, so what stops the next click is the task's own flag and not a
    // disabled control.
    EXPECT_TRUE(Window()->GetButton(0)->IsEnabled());
    ASSERT_TRUE(ClickAndRun("Tank/ButtonBar/Eject"));
    EXPECT_FALSE(KeypadOpen());
    ASSERT_TRUE(ClickAndRun("Tank/Cell0"));
    EXPECT_FALSE(KeypadOpen());

    // An answer for an item without client data is dropped and leaves the request outstanding.
    TakeMessages();
    Answer(9999, 0, 3);
    EXPECT_TRUE(ChatLines().empty());
    EXPECT_TRUE(Task()->GetFlags() & RvInterfaceTankTask::FLAG_EJECT_SENT);

    struct Case
    {
        int32_t iResult;
        const char* pcLine;
        const char* pcWhy;
    };
    const Case akCases[] = {
        {0, "鉄鉱石を3個取り出しました。", "0: the material and the count"},
        {2, "鉄鉱石を3個取り出しました。", "2: as 0"},
        {1, "鉄鉱石は取り出せません。", "1: the refusal with an empty second text"},
        {3, "取り出しに失敗しました。", "another code: the client's failure text"},
        {-1, "取り出しに失敗しました。", "a negative code too"},
    };
    // The first answer already clears the flag and the selected item, so the later cases arrive
    // with no eject outstanding and are still reported. Name and count must therefore come from
    // the answer itself, as the task's own values are -1 by then.
    for (const Case& k : akCases) {
        TakeMessages();
        Answer(IRON, k.iResult, 3);
        EXPECT_EQ(ChatLines(), std::vector<std::string>{k.pcLine}) << k.pcWhy;
        EXPECT_FALSE(Task()->GetFlags() & RvInterfaceTankTask::FLAG_EJECT_SENT) << k.pcWhy;
        EXPECT_EQ(Task()->GetSelectedItemId(), -1) << k.pcWhy;
        EXPECT_EQ(Task()->GetSelectedCount(), -1) << k.pcWhy;
    }

    // Activating the selected cell again asks for the count at once.
    ASSERT_TRUE(ClickAndRun("Tank/Cell0"));
    // A single click is enough here: the answers reset the item id and the count but left the cell
    // selected.
    EXPECT_TRUE(KeypadOpen());
}

TEST_F(TankTask, ACancelledOrZeroCountSendsNothingButEndsTheKeypad)
{
    Stock(IRON, 40);
    OpenTank();
    ASSERT_NE(Task(), nullptr);
    // Round 0 cancels the keypad, round 1 lets it confirm a count of 0; both must end it without a
    // packet.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(ClickAndRun("Tank/Cell0"));
        ASSERT_TRUE(ClickAndRun("Tank/ButtonBar/Eject"));
        ASSERT_TRUE(KeypadOpen());
        TakeRequests();
        if (i == 0) {
            ASSERT_TRUE(ClickAndRun("Calculator/AnswerBar/Cancel"));
        } else {
            // The keypad confirming 0.
            PostToAllTasks(new RvTaskMessage(RvInterfaceTankTask::MSG_KEYPAD_ANSWER, 0, 1));
            Run();
        }
        EXPECT_TRUE(SentPackets().empty()) << i;
        EXPECT_FALSE(KeypadOpen()) << i;
        EXPECT_FALSE(Task()->GetFlags() & RvInterfaceTankTask::FLAG_EJECT_SENT) << i;
        // Closing and opening again gives a new task without a selection, so the next round's
        // click on the cell selects and does not open the keypad at once.
        ASSERT_TRUE(ClickAndRun("Tank/ButtonBar/Close"));
        OpenTank();
    }
    // A material counted 0 enables no eject, and the task asks nothing for it.
    Stock(IRON, 0);
    // Stock alone changes the player's data; message 769 makes the task read the tank again and
    // rebuild the list.
    PostToAllTasks(new RvTaskMessage769());
    Run();
    ASSERT_TRUE(ClickAndRun("Tank/Cell0"));
    // The line stays although its count is 0, so the cell can still be selected and the eject
    // button has to be disabled for it.
    EXPECT_FALSE(Window()->GetButton(0)->IsEnabled());
    // Clicking the selected cell again is the way to the keypad that goes past the button, so the
    // task must check the count on its own.
    ASSERT_TRUE(ClickAndRun("Tank/Cell0"));
    EXPECT_FALSE(KeypadOpen());
}

TEST_F(TankTask, CountUpdatesRebuildTheListAndAnEmptiedTankEndsTheTask)
{
    Stock(IRON, 40);
    Stock(COPPER, 12);
    OpenTank();
    ASSERT_NE(Task(), nullptr);
    ASSERT_TRUE(ClickAndRun("Tank/Cell1"));
    Stock(COPPER, 30);
    PostToAllTasks(new RvTaskMessage769());
    Run();
    ASSERT_EQ(Window()->GetLines().size(), 2u);
    EXPECT_EQ(Window()->GetLines()[1].firstValue, 30);
    EXPECT_EQ(Task()->GetSelectedIndex(), 1) << "the selection is the task's and stays";
    // A selection that no longer fits the list: the keypad's answer is dropped.
    ASSERT_TRUE(ClickAndRun("Tank/ButtonBar/Eject"));
    ASSERT_TRUE(KeypadOpen());
    // Removes the selected material while its keypad is open. The list shrinks to one line and the
    // selected index 1 lies outside it.
    Player().m_tank.erase(COPPER);
    PostToAllTasks(new RvTaskMessage769());
    Run();
    ASSERT_EQ(Window()->GetLines().size(), 1u);
    TakeRequests();
    // Index 1 with one line left points to no material, so the count of 5 must not be sent for
    // another one. The keypad is ended all the same.
    EnterCount("5");
    EXPECT_TRUE(SentPackets().empty());
    EXPECT_FALSE(KeypadOpen());

    Player().m_tank.clear();
    PostToAllTasks(new RvTaskMessage769());
    Run();
    // The emptied tank ends the task by itself; no close button was clicked.
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_TANK), KvUI_WindowCtrl::STATE_NORMAL);
}

TEST_F(TankTask, ModeOneIsViewOnlyAndARunningTankTakesTheNewModeOfARequest)
{
    Stock(IRON, 40);
    Stock(COPPER, 12);
    OpenTank(1);
    ASSERT_NE(Task(), nullptr);
    RvUI_Window_Tank* pkWindow = Window();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(Task()->GetMode(), 1);
    EXPECT_FALSE(pkWindow->IsMovable());
    EXPECT_FALSE(pkWindow->GetButton(0)->IsVisible());
    EXPECT_FALSE(pkWindow->GetButton(3)->IsVisible());
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // In view mode the place is fixed: an area of 472 by 596 centred on the screen, then 308
    // further down. A screen of 1280 by 720 would give x = 404 and y = 62 + 308 = 370.
    const GPoint kFixed{(iScreenWidth - 472) / 2, (iScreenHeight - 596) / 2 + 308};
    EXPECT_EQ(pkWindow->GetPosition(false).x, kFixed.x);
    EXPECT_EQ(pkWindow->GetPosition(false).y, kFixed.y);
    // Selecting works; activating the selected cell again asks nothing.
    ASSERT_TRUE(ClickAndRun("Tank/Cell1"));
    EXPECT_EQ(Task()->GetSelectedIndex(), 1);
    ASSERT_TRUE(ClickAndRun("Tank/Cell1"));
    EXPECT_FALSE(KeypadOpen());

    // The same mode again changes nothing; mode 0 gives the window its place back and the eject.
    Request(new RvProcRequestMessage(RV_INTERFACE_TANK, 1, 0, 0, 0));
    EXPECT_EQ(pkWindow->GetPosition(false).x, kFixed.x);
    Request(new RvProcRequestMessage(RV_INTERFACE_TANK, 0, 0, 0, 0));
    ASSERT_EQ(Task(), dynamic_cast<RvInterfaceTankTask*>(Tasks()->FindTask(RV_TASK_TYPE_INTERFACE_TANK)));
    // The checks go on through the pkWindow taken in mode 1, so the request has to change the
    // window that is already open.
    EXPECT_EQ(Task()->GetMode(), 0);
    EXPECT_TRUE(pkWindow->IsMovable());
    EXPECT_TRUE(pkWindow->GetButton(0)->IsVisible());
    EXPECT_EQ(pkWindow->GetSavedPosition().x, -1);
    ASSERT_TRUE(ClickAndRun("Tank/Cell1"));
    ASSERT_TRUE(ClickAndRun("Tank/ButtonBar/Eject"));
    // The same eject that mode 1 withheld now opens the keypad, so the new mode reaches the task's
    // behaviour and not just the look of the window.
    EXPECT_TRUE(KeypadOpen());
}

} // namespace tank_test
} // namespace
} // namespace window_test
