/*
 * Window notifications are posted into the interface's event queue, and the tests check which task
 * messages the interface task turns them into. MakeEvent builds a notification from a table row,
 * Run sends it through one pass and a delivery, and Expand prepares the expected lines for
 * comparison. The receivers are probe tasks that write a shared log, so a test reads its result
 * there. A last fixture checks instead that the default process starts the interface tasks with
 * the right settings.
 */
#include "client/game/RvInterfaceTask.h"

#include "client/app/RvGameProcManager.h"
#include "client/app/RvTaskFactory.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_StringEvent.h"
#include "client/game/RvInterfaceEvents.h"
#include "tests/client/game/InterfaceTestSupport.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <algorithm>

namespace {

using talveri::test::InterfaceTest;

// These are values for the sub id of a window's title parts. CLOSE is 262144 in decimal, the form
// in which it shows up in expected lines such as "108:956(262144,4)".
constexpr int32_t CLOSE = 0x40000;
constexpr int32_t MINIMISE = 0x10000;
constexpr int32_t MAXIMISE = 0x20000;

class InterfaceTaskTest : public InterfaceTest
{
protected:
    void SetUp() override
    {
        InterfaceTest::SetUp();
        AddProbes({RvInterfaceTask::TYPE_ID});
        m_pkTask = new RvInterfaceTask;
        // Name and run order 159 are those that the default process gives this task, as the last
        // test checks. The fixture keeps the pointer but does not delete the task.
        ASSERT_NE(m_pkManager->RegisterTask(m_pkTask, "Interface", 159, 0.0f, true, true), 0);
        // The first tick runs the task, the second delivers what it posted. Taking the log here
        // also keeps the start message out of the tests' own results.
        Tick();
        Tick();
        m_kStart = TakeLog();
    }
    // Posts the event, runs the pass and delivers what it posted.
    std::vector<std::string> Run(KvUI_UIEvent* pkEvent)
    {
        // Opening a window queues notifications of its own; without the clearing they would add
        // messages to the result.
        KvUI_GFCManager::ClearEventQueue();
        KvUI_GFCManager::PostEventMessage(pkEvent, false);
        Tick();
        Tick();
        // The pass has to take the whole queue, also an event that no row wants. A leftover would
        // be handled again in a later pass.
        EXPECT_TRUE(KvUI_GFCManager::GetEventQueue().empty());
        std::vector<std::string> kLog = TakeLog();
        // Sorted as text, so that the order in which tasks receive their messages does not matter.
        // Expand sorts its side in the same way, with "101:" before "66:".
        std::sort(kLog.begin(), kLog.end());
        return kLog;
    }
    static std::vector<std::string> Expand(std::vector<std::string> kLines, int32_t iHandle)
    {
        for (std::string& s : kLines) {
            // Each round replaces one mark, until none is left. A handle is written as digits and
            // cannot bring in a new mark, so the loop ends.
            for (size_t i; (i = s.find("{H}")) != std::string::npos;)
                s.replace(i, 3, std::to_string(iHandle));
        }
        std::sort(kLines.begin(), kLines.end());
        return kLines;
    }

    RvInterfaceTask* m_pkTask = nullptr;
    std::vector<std::string> m_kStart;
};

TEST_F(InterfaceTaskTest, StartsByResettingTheChat)
{
    EXPECT_EQ(m_kStart, (std::vector<std::string>{"all:811(0,0)[0]"}));
}

// One notification from a window: its kind, the window id and the fields that the rows read.
struct RouteCase
{
    const char* pcWhat;
    int iKind;
    int32_t iWindow;
    // MakeEvent decides what these become. S, M and SB go into the address behind the handle and
    // the constant 5, and X3 into its reserved field. B is read for kind 3, and A for kinds 3, 19,
    // 23 and 31. V is the payload of the other kinds: the flag of a button, the index of a combo
    // box, the value of a slider, the button of an image.
    int32_t B, A, S, M, SB, X3, V;
    std::vector<std::string> kExpected; // "{H}" stands for the window's handle
};

KvUI_UIEvent* MakeEvent(const RouteCase& c, int32_t iHandle)
{
    // The 5 is the same for every row, so a 5 in an expected line can come from here as well as
    // from M.
    const GCD kGCD(iHandle, 5, c.S, c.M, c.SB);
    GCD kAddress = kGCD;
    kAddress.m_iReserved1 = c.X3;
    switch (c.iKind) {
    case 3: {
        auto* p = new KvUI_IconNotifyEvent;
        p->m_iButton = c.B;
        p->m_iAction = c.A;
        p->m_kGCD = kAddress;
        return p;
    }
    case 4:
    case 12:
        // Table cells and sliders share one event class; the kind passed on tells them apart.
        return new KvUI_ValueEvent(c.iKind, kAddress, c.V);
    case 6: {
        auto* p = new KvUI_StringEvent;
        p->m_kGCD = kAddress;
        p->m_ucFlag = static_cast<uint8_t>(c.V);
        return p;
    }
    case 10: {
        auto* p = new KvUI_ComboBoxEvent;
        p->m_kGCD = kAddress;
        p->selectedIndex = c.V;
        return p;
    }
    case 19: {
        auto* p = new KvUI_ImageEvent;
        p->m_iButton = c.V;
        p->m_iAction = c.A;
        p->m_kGCD = kAddress;
        return p;
    }
    case 23: {
        // This event is built from the handle and S, without an address, so M, SB and X3 have no
        // effect in rows of kind 23. The action lands in value 5, where the rows use 4 for a
        // closed window and 1 for a normal one.
        auto* p = new KvUI_WindowStateEvent(iHandle, c.S);
        p->m_aiValues[1] = c.V;
        p->m_aiValues[5] = c.A;
        return p;
    }
    case 25: {
        auto* p = new KvUI_ListSelectEvent;
        p->m_kGCD = kAddress;
        return p;
    }
    case 26: {
        auto* p = new KvUI_EditFocusEvent;
        p->m_iParameter = c.V;
        p->m_kGCD = kAddress;
        return p;
    }
    case 31: {
        // The calculator and the status display belong to no window, so their rows give window 0
        // and the handle is not used.
        auto* p = new RvUI_CalculatorEvent;
        p->m_ucFlag = static_cast<uint8_t>(c.A);
        p->m_iValue = c.V;
        return p;
    }
    case 34: {
        auto* p = new RvUI_StatusDisplayEvent;
        p->m_iValue = c.V;
        return p;
    }
    default:
        // The rows of kinds 2 and 5 end up here. They are built like real events and must still
        // produce no message.
        return new KvUI_ControlEvent(c.iKind, kAddress, nullptr);
    }
}

// An expected line reads "task type:message(two parameters)[further values]". In "44:957({H},3)"
// the button 3 of the chat window goes to type 44, the chat task, as message 957. An empty list
// means that the notification must be swallowed, which is checked just as strictly as a delivery.
TEST_F(InterfaceTaskTest, RoutesNotificationsByWindowRows)
{
    // Numbers after the window are B, A, S, M, SB, X3 and V. Window 317 folds two of them into
    // one: M 2 and S 3 give 2 + 10 * 3 = 32. The slider of 209 sends X3, S and V as (7,3)[6,0],
    // while list 255 sends the handle and SB, then M and X3, as ({H},4)[2,7,-1]. Neighbouring rows
    // often differ in one number, such as the button, the action or the click kind, to show that
    // this number alone decides whether a message goes out.
    const RouteCase akCases[] = {
        // Icons: the close part ends the window's task, only with the left button.
        {"close 201", 3, RV_WINDOW_PARTNER_LIST_0, 0, 1, CLOSE, 5, -1, 7, 0, {"17:19(52,0)"}},
        {"close 201 right button", 3, RV_WINDOW_PARTNER_LIST_0, 1, 1, CLOSE, 5, -1, 7, 0, {}},
        {"minimise 201", 3, RV_WINDOW_PARTNER_LIST_0, 0, 1, MINIMISE, 5, -1, 7, 0, {}},
        {"icon 201 form 1", 3, RV_WINDOW_PARTNER_LIST_0, 0, 1, 2, 5, -1, 7, 0, {"52:837(3,1)[{H},5,0,0,0,0,-1,0,0,0]"}},
        {"icon 150 form 2",
         3,
         RV_WINDOW_CHARACTER_DETAIL_1,
         0,
         1,
         2,
         5,
         -1,
         7,
         0,
         {"50:821(3,1)[{H},5,2,7,0,0,-1,0,0,0]"}},
        {"icon 151 any button",
         3,
         RV_WINDOW_CHARACTER_DETAIL_2,
         1,
         2,
         2,
         5,
         4,
         7,
         0,
         {"51:956(0,0)[3,1,2,{H},5,7,-1,2,5,4,-1,0,0,-1,0]"}},
        // Board windows: close on action 4, other parts on action 1.
        {"close 274 action 4", 3, RV_WINDOW_CLAN, 0, 4, CLOSE, 5, -1, 7, 0, {"108:956(262144,4)"}},
        {"close 274 action 1", 3, RV_WINDOW_CLAN, 0, 1, CLOSE, 5, -1, 7, 0, {}},
        {"part 274 action 1", 3, RV_WINDOW_CLAN, 0, 1, 2, 5, -1, 7, 0, {"108:930(3,1)[{H},5,2,7,0,0,-1,0,0,0]"}},
        {"part 274 action 4", 3, RV_WINDOW_CLAN, 0, 4, 2, 5, -1, 7, 0, {}},
        {"maximise 291", 3, RV_WINDOW_RECIEVE_LIST, 0, 1, MAXIMISE, 5, -1, 7, 0, {}},
        {"part 299 as 291", 3, RV_WINDOW_PT_SEARCH, 0, 1, 2, 5, -1, 7, 0, {"113:932(3,1)[{H},5,2,7,0,0,-1,0,0,0]"}},
        // 260: the shop's generic message and the bazaar's follow-up.
        {"icon 260",
         3,
         RV_WINDOW_SHOP_FITTING,
         0,
         1,
         2,
         5,
         -1,
         7,
         0,
         {"66:0(0,1)[{H},5,2,7,-1,0,-1,0,0,0]", "101:956(0,0)[3,0,1,{H},5,7,-1,2,5,-1,-1,0,0,-1,0]"}},
        {"close 60 also as 59",
         3,
         RV_WINDOW_ICON_TABLE_12,
         0,
         1,
         CLOSE,
         5,
         -1,
         7,
         0,
         {"95:872(1,{H})", "95:873(3,1)[{H},5,0,0,0,0,-1,0,0,-1]"}},
        {"close 298 two tasks",
         3,
         RV_WINDOW_COMMENT,
         0,
         4,
         CLOSE,
         5,
         -1,
         7,
         0,
         {"124:956(262144,4)", "134:956(262144,4)"}},
        {"close 209", 3, RV_WINDOW_OPTION, 0, 1, CLOSE, 5, -1, 7, 0, {"93:869(-1,2)[0,0]"}},
        {"main menu", 3, RV_WINDOW_MAIN_MENU, 0, 2, 2, 5, -1, 7, 0, {"46:816(5,2)"}},
        {"form 7", 3, RV_WINDOW_LEARN_EXPERT, 0, 1, 2, 5, -1, 7, 0, {"96:879(3,1)[0,5,2,0,-1,0,0,0,0,0]"}},
        // Buttons: three stages and the bazaar's check.
        {"317 main plus ten sub", 6, RV_WINDOW_ASSORT, 0, 0, 3, 2, -1, 7, 0, {"66:1({H},32)"}},
        {"298 two tasks", 6, RV_WINDOW_COMMENT, 0, 0, 3, 2, -1, 7, 0, {"124:957(2,3)", "134:957(2,3)"}},
        {"50 with trade task", 6, RV_WINDOW_ICON_TABLE_1, 0, 0, 3, 2, -1, 7, 0, {"66:1(2,3)"}},
        {"209 flag", 6, RV_WINDOW_OPTION, 0, 0, 3, 2, -1, 7, 1, {"93:869(7,2)[3,1]"}},
        {"320 sub 0", 6, RV_WINDOW_POPUP_MENU, 0, 0, 0, 2, 4, 7, 0, {"143:957(0,0)[{H},0,2,-1]"}},
        {"320 sub 1", 6, RV_WINDOW_POPUP_MENU, 0, 0, 1, 2, 4, 7, 0, {"44:957({H},2)"}},
        {"320 sub 9", 6, RV_WINDOW_POPUP_MENU, 0, 0, 9, 2, 4, 7, 0, {}},
        {"chat window", 6, RV_WINDOW_CHAT, 0, 0, 3, 2, -1, 7, 0, {"44:957({H},3)"}},
        {"261 shop and bazaar",
         6,
         RV_WINDOW_SHOP_INVENTORY,
         0,
         0,
         3,
         2,
         -1,
         7,
         0,
         {"66:1({H},2)", "101:957(0,0)[{H},3,2,-1]"}},
        {"269 sub index", 6, RV_WINDOW_MAP, 0, 0, 3, 2, 4, 7, 0, {"91:957(0,0)[{H},3,2,4]"}},
        {"271 nothing", 6, RV_WINDOW_UNION_CONFIRM, 0, 0, 3, 2, 4, 7, 0, {}},
        // Table cells: value is the click kind.
        {"cell 150 kind 3", 4, RV_WINDOW_CHARACTER_DETAIL_1, 0, 0, 0, 2, -1, 7, 3, {"50:822(2,7)"}},
        {"cell 150 kind 1", 4, RV_WINDOW_CHARACTER_DETAIL_1, 0, 0, 0, 2, -1, 7, 1, {}},
        {"cell 451 sub 3", 4, RV_WINDOW_YES_NO, 0, 0, 3, 2, -1, 7, 1, {"54:847(2,1)"}},
        {"cell 451 sub 2", 4, RV_WINDOW_YES_NO, 0, 0, 2, 2, -1, 7, 1, {}},
        // Lists.
        {"list 255", 25, RV_WINDOW_SHOP_0, 0, 0, 3, 2, 4, 7, 0, {"66:2({H},4)[2,7,-1]"}},
        {"list 257 and bazaar",
         25,
         RV_WINDOW_SHOP_CONFIRM,
         0,
         0,
         3,
         2,
         4,
         7,
         0,
         {"66:2({H},4)[2,7,-1]", "101:959({H},2)"}},
        {"list 291", 25, RV_WINDOW_RECIEVE_LIST, 0, 0, 3, 2, 4, 7, 0, {"125:959(3,2)"}},
        // The other kinds.
        {"combo 303", 10, RV_WINDOW_TRADE_ENTRY_0, 0, 0, 3, 2, -1, 7, 6, {"117:964(3,6)"}},
        {"slider 209", 12, RV_WINDOW_OPTION, 0, 0, 3, 2, -1, 7, 6, {"93:870(7,3)[6,0]"}},
        {"image 260", 19, RV_WINDOW_SHOP_FITTING, 0, 2, 0, 2, -1, 7, 6, {"71:3(2,6)"}},
        {"window 50 normal", 23, RV_WINDOW_ICON_TABLE_1, 0, 1, 3, 0, 0, 0, 0, {"59:965(0,0)"}},
        {"window 50 closed", 23, RV_WINDOW_ICON_TABLE_1, 0, 4, 3, 0, 0, 0, 0, {}},
        {"window 451 closed", 23, RV_WINDOW_YES_NO, 0, 4, 3, 0, 0, 0, 0, {"54:847(1,3)"}},
        {"window 345 message", 23, RV_WINDOW_NEW_SHORTCUT, 0, 0, 1, 0, 0, 0, 6, {"64:962(6,0)"}},
        {"edit 274", 26, RV_WINDOW_CLAN, 0, 0, 0, 2, -1, 7, 1, {"108:963(2,1)"}},
        {"calculator", 31, 0, 0, 1, 0, 0, 0, 0, 6, {"60:863(6,1)"}},
        {"status display", 34, 0, 0, 0, 0, 0, 0, 0, 6, {"88:970(6,0)"}},
        // Updates addressed to controls are no notifications.
        {"kind 2", 2, RV_WINDOW_PARTNER_LIST_0, 0, 0, 0, 0, 0, 0, 0, {}},
        {"kind 5", 5, RV_WINDOW_PARTNER_LIST_0, 0, 0, 0, 0, 0, 0, 0, {}},
    };
    for (const RouteCase& c : akCases) {
        // Rows with window 0 open nothing and use handle 0; for the others a handle of 0 means
        // that the window did not open, and the row could prove nothing.
        const int32_t iHandle = c.iWindow != 0 ? OpenWindow(c.iWindow) : 0;
        ASSERT_TRUE(c.iWindow == 0 || iHandle != 0) << c.pcWhat;
        EXPECT_EQ(Run(MakeEvent(c, iHandle)), Expand(c.kExpected, iHandle)) << c.pcWhat;
    }
}

TEST_F(InterfaceTaskTest, IconDroppedOnTheShortcutWindowReachesTheShortcutTask)
{
    const int32_t iShortcut = OpenWindow(RV_WINDOW_NEW_SHORTCUT);
    const int32_t iSource = OpenWindow(RV_WINDOW_CHARACTER_DETAIL_2);
    // The same drop is made twice, from an ordinary part and from the minimise part of the source
    // window.
    for (int32_t iSub : {2, MINIMISE}) {
        auto* p = new KvUI_IconNotifyEvent;
        p->m_iAction = 3;
        p->m_iTargetKind = 1;
        p->m_kGCD = GCD(iSource, 5, iSub, 4);
        p->m_kTargetGCD = GCD(iShortcut, 5, 9, 8);
        p->m_iTargetWindowHandle = iShortcut;
        // The list starts with the target kind 1, the button 0 and the action 3. The source
        // follows with its handle, sub id and 4, then the target with its handle, 9 and 8, and at
        // the end the window the icon fell on.
        const std::string kMessage = "956(0,0)[1,0,3," + std::to_string(iSource) + ",5,-1,-1," + std::to_string(iSub) +
                                     ",4,-1,-1," + std::to_string(iShortcut) + ",9,8," + std::to_string(iShortcut) +
                                     "]";
        // The minimise part reaches neither task.
        const std::vector<std::string> kExpected = iSub == MINIMISE
                                                       ? std::vector<std::string>{}
                                                       : std::vector<std::string>{"51:" + kMessage, "64:" + kMessage};
        EXPECT_EQ(Run(p), kExpected) << iSub;
    }
}

TEST_F(InterfaceTaskTest, ChatInputGoesToEveryTaskAndTheQueueEmpties)
{
    auto* p = new RvUI_ChatInputEvent;
    p->m_iWord = 2;
    p->m_kText1 = "hello";
    p->m_kText2 = "bob";
    KvUI_GFCManager::ClearEventQueue();
    // An event of kind 1 with an empty address stands in front of the chat input. It yields no
    // message and must not keep the pass from reaching the next event. Two events are needed at
    // once, so Run, which clears the queue and posts one, does not fit.
    KvUI_GFCManager::PostEventMessage(new KvUI_ControlEvent(1, GCD(), nullptr), false);
    KvUI_GFCManager::PostEventMessage(p, false);
    Tick();
    Tick();
    EXPECT_TRUE(KvUI_GFCManager::GetEventQueue().empty());
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"all:813(0,0){2,hello,bob}"}));
}

TEST_F(InterfaceTaskTest, ButtonOfWindow50GoesToTheInventoryWithoutTradeTask)
{
    const int32_t iHandle = OpenWindow(RV_WINDOW_ICON_TABLE_1);
    // With the trade task present, the same button goes out as "66:1(2,3)" in the table above.
    // Once that task has ended, the inventory task of type 59 gets it as message 852, with the
    // same two numbers.
    m_pkManager->EndTaskByType(RV_TASK_TYPE_INTERFACE_TRADE);
    Tick();
    Tick(); // the opening's own state notification is delivered
    // Ending the task and opening the window both leave entries in the log; they are dropped
    // before the button is sent.
    TakeLog();
    auto* p = new KvUI_StringEvent;
    p->m_kGCD = GCD(iHandle, 5, 3, 2);
    EXPECT_EQ(Run(p), (std::vector<std::string>{"59:852(2,3)"}));
}

} // namespace

namespace {

// Separate from the fixture above because that one registers an interface task itself, and here
// the default process has to bring it.
class DefaultProcessTest : public InterfaceTest
{
};

TEST_F(DefaultProcessTest, RegistersTheThreeTasks)
{
    // The factory has to know the task types before the default process starts them by type.
    RegisterInterfaceEventTasks();
    RvGameProcManager* pkProc = new RvGameProcManager;
    m_pkManager->RegisterTask(pkProc, RvGameProcManager::TASK_NAME, 4, 0.0f, true, true);
    pkProc->StartDefaultProc();
    struct Expected
    {
        int32_t iType;
        const char* pcName;
        int32_t iOrder;
    };
    // The types are written as plain numbers, so a changed constant fails here instead of changing
    // both sides of the comparison. The run orders differ on purpose of the check: 30, 138 and 159
    // each belong to one task.
    for (const Expected& c :
         {Expected{42, "Interface", 159}, Expected{43, "SkipNonvisual", 30}, Expected{44, "InterfaceChat", 138}}) {
        RvTask* pkTask = m_pkManager->FindTask(c.iType);
        ASSERT_NE(pkTask, nullptr) << c.iType;
        EXPECT_STREQ(pkTask->GetName(), c.pcName);
        EXPECT_EQ(pkTask->GetRunOrder(), c.iOrder);
        EXPECT_TRUE(pkTask->IsAutoDelete());
        EXPECT_EQ(pkTask->GetInterval(), 0.0f);
    }
    // The factory's entries are not tied to the fixture, so they are removed here to keep them out
    // of later tests in the same process.
    for (int32_t iType : {RV_TASK_TYPE_INTERFACE, RV_TASK_TYPE_SKIP_NONVISUAL, RV_TASK_TYPE_INTERFACE_CHAT})
        RvTaskFactory::Unregister(iType);
}

} // namespace
