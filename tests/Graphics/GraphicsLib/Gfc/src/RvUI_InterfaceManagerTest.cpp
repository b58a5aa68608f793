// The window layer: the factory by window id, the window map, stacking by id, default placement and the
// game event hook, with test window classes standing in for the game's windows.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include "Graphics/GraphicsLib/Gfc/src/RvUI_CursorManager.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

namespace ui_test {
namespace {

// Puts recording test windows under the game's window class names and drives the static
// RvUI_InterfaceManager through them. A typical test starts the UI, creates windows by id, turns
// the returned handle back into a TestWindow and checks its state, layer, place or recorded
// events. Construction is logged in Constructed() and manager errors in LogLines(), so tests clear
// the one or measure the growth of the other around a step. Class registrations and the cursor
// counter are static and outlive a single test, which is why SetUp resets the counter and TearDown
// registers the real cursor manager again.
class RvUI_InterfaceManagerTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        RegisterClass<0>("RvUI_Window_Chat");
        RegisterClass<1>("RvUI_Window_SpeechBalloon");
        RegisterClass<2>("RvUI_Window_IconTable");
        RegisterClass<3>("RvUI_Window_YesNo");
        RegisterClass<4>("RvUI_Window_Response");
        RegisterClass<5>("RvUI_Window_MainMenu");
        RegisterClass<6>("RvUI_Window_TitleLogo");
        RegisterClass<7>("RvUI_Window_BICharacterStatusOfParty");
        RegisterClass<8>("RvUI_Window_Radar");
        RegisterClass<9>("RvUI_Window_CharacterDetail");
        RegisterClass<10>("RvUI_Window_LearnExpert");
        RegisterClass<11, 1>("RvUI_Window_Map");
        // The cursor manager is registered with its own maker and set-up function instead of
        // through RegisterClass, because it is a plain control and not a TestWindow. The
        // registration replaces the real class until TearDown.
        RvUI_InterfaceManager::RegisterWindowClass("RvUI_CursorManager", &MakeCursorManager, &SetUpCursorManager);
        // The counter is static and would otherwise carry the previous test's count into the check
        // for exactly one set-up.
        s_iCursorSetUps = 0;
    }
    void TearDown() override
    {
        RvUI_CursorManager::RegisterWindowClass(); // the real class again
        UiTest::TearDown();
    }
    // The rectangle's edges are inclusive, so 0 to 31 gives a control of 32 x 32 pixels.
    static GCtrl* MakeCursorManager(int32_t) { return new GCtrl(0x1100, GRect{0, 0, 31, 31}, 0, 0, 0); }
    static void SetUpCursorManager(GCtrl*) { ++s_iCursorSetUps; }
    static int s_iCursorSetUps;

    // Looks up the stacking layer of the control behind a handle. The result starts at -1, so a
    // lookup that stores nothing fails the layer comparison instead of reading an unset value.
    static int32_t LayerOf(int32_t iHandle)
    {
        int32_t iLayer = -1;
        KvUI_GFCManager::FindZLayer(KvUI_GFCManager::GetCtrl(iHandle), &iLayer, nullptr);
        return iLayer;
    }
};
int RvUI_InterfaceManagerTest::s_iCursorSetUps = 0;

// Passing true to StartUi builds the windows up front, which the other tests avoid so that they
// can create their own. Each listed id must exist, be built once and still be closed; id 4 has no
// class and so yields handle 0.
TEST_F(RvUI_InterfaceManagerTest, PreCreationLeavesTheWindowsClosedAndIdFourWithout)
{
    StartUi(true);
    const int32_t aiBuilt[] = {3, 6, 9, 150, 151, 153, 451, 207, 208};
    for (int32_t iId : aiBuilt) {
        TestWindow* pkWindow = Window(RvUI_InterfaceManager::GetWindow(iId));
        // Stops the test here, since the checks below dereference the window.
        ASSERT_NE(pkWindow, nullptr) << iId;
        EXPECT_TRUE(pkWindow->IsClosed()) << iId;
        EXPECT_EQ(pkWindow->m_iBuilt, 1) << iId;
    }
    EXPECT_EQ(RvUI_InterfaceManager::GetWindow(4), 0);
    // Opening later reopens the same object.
    const int32_t iChat = RvUI_InterfaceManager::GetWindow(6);
    // Getting the same handle back proves that opening reused the window made at start-up rather
    // than building a second one.
    EXPECT_EQ(RvUI_InterfaceManager::OpenWindow(6, nullptr, nullptr, true), iChat);
    EXPECT_EQ(Window(iChat)->GetState(), KvUI_WindowCtrl::STATE_NORMAL);
    // The chat window got its default size and place on 800 x 600.
    EXPECT_EQ(Window(iChat)->GetWidth(), 436);
    EXPECT_EQ(Window(iChat)->GetHeight(), 152);
    // The top edge is 361, the same place RelocateWindows returns the chat window to in a later
    // test.
    EXPECT_EQ(Window(iChat)->GetRect().top, 600 - 239);
}

// Checks which class and constructor argument each id maps to, and that ids without a usable class
// build nothing. Ids 61, 60 and 50 share one class and differ only in the argument: 13, 12 and 1.
TEST_F(RvUI_InterfaceManagerTest, TheFactoryBuildsByIdWithTheTablesArgument)
{
    StartUi();
    struct Case
    {
        int32_t iId;
        const void* pvArg;
        const char* pcClass; // null: no window
        int32_t iArgument;
    } akCases[] = {
        {61, nullptr, "RvUI_Window_IconTable", 13},
        {60, nullptr, "RvUI_Window_IconTable", 12},
        {50, nullptr, "RvUI_Window_IconTable", 1},
        {451, nullptr, "RvUI_Window_YesNo", 1},
        {262, nullptr, nullptr, 0},          // no class for the id
        {4, nullptr, nullptr, 0},
        {255, nullptr, nullptr, 0},          // a class not built yet
        {-5, nullptr, nullptr, 0},           // not a window id
        {100000, nullptr, nullptr, 0},
    };
    for (const Case& kCase : akCases) {
        // Emptied for each row so that a size of 1 means this row's call built exactly one window.
        Constructed().clear();
        const int32_t iHandle = RvUI_InterfaceManager::CreateWindow(kCase.iId, kCase.pvArg, nullptr, true);
        if (!kCase.pcClass) {
            EXPECT_EQ(iHandle, 0) << kCase.iId;
            EXPECT_TRUE(Constructed().empty()) << kCase.iId;
            continue;
        }
        ASSERT_EQ(Constructed().size(), 1u) << kCase.iId;
        EXPECT_EQ(Constructed()[0].first, kCase.pcClass);
        EXPECT_EQ(Constructed()[0].second, kCase.iArgument) << kCase.iId;
        // The last argument of CreateWindow was true, so the new window must also be entered in
        // the map under its id.
        EXPECT_EQ(RvUI_InterfaceManager::GetWindow(kCase.iId), iHandle);
    }
    // Window 451 takes the creation record's first int as its argument.
    RvUI_InterfaceManager::RemoveWindowHandle(RvUI_InterfaceManager::GetWindow(451));
    Constructed().clear();
    const int32_t aiRecord[2] = {3, 9};
    // This builds a window only because id 451 was freed first; otherwise the existing handle
    // would come back and Constructed() would stay empty. The record {3, 9} gives argument 3,
    // where the null record in the table above gave 1.
    EXPECT_NE(RvUI_InterfaceManager::CreateWindow(451, aiRecord, nullptr, true), 0);
    ASSERT_EQ(Constructed().size(), 1u);
    EXPECT_EQ(Constructed()[0].second, 3);
    // No id builds icon-table variant 11.
    for (int32_t iId = 3; iId <= 457; ++iId) {
        int32_t iArgument = 0;
        // Only asks the table for names and builds no window, so the whole id range can be walked
        // cheaply. An id without a class gives null, hence the test before the string comparison.
        const char* pcClass = RvUI_InterfaceManager::GetWindowClassName(iId, &iArgument);
        if (pcClass && std::string(pcClass) == "RvUI_Window_IconTable") {
            EXPECT_NE(iArgument, 11) << iId;
        }
    }
}

// Covers the map's rules: one window per id when the last argument of CreateWindow is true, no
// entry at all when it is false, and refusals for unknown handles, taken ids and windows that do
// not exist.
TEST_F(RvUI_InterfaceManagerTest, SingleInstanceWindowsAreFoundByIdAndOthersAreNot)
{
    StartUi();
    const int32_t iChat = RvUI_InterfaceManager::CreateWindow(6, nullptr, nullptr, true);
    ASSERT_NE(iChat, 0);
    Window(iChat)->Close(nullptr);
    // Creating an id that is already in the map returns the existing handle and leaves the window
    // closed. Only OpenWindow and ToggleWindow reopen it.
    EXPECT_EQ(RvUI_InterfaceManager::CreateWindow(6, nullptr, nullptr, true), iChat);
    EXPECT_EQ(Window(iChat)->m_iRestored, 1); // not reopened by a second creation
    EXPECT_TRUE(Window(iChat)->IsClosed());
    EXPECT_EQ(Constructed().size(), 1u);

    // With false as the last argument neither window enters the map, so two of the same id can
    // live side by side and GetWindow(200) still answers 0. The caller must keep the handles, as
    // they cannot be found by id.
    const int32_t iFirst = RvUI_InterfaceManager::CreateWindow(200, nullptr, nullptr, false);
    const int32_t iSecond = RvUI_InterfaceManager::CreateWindow(200, nullptr, nullptr, false);
    EXPECT_NE(iFirst, 0);
    EXPECT_NE(iSecond, 0);
    EXPECT_NE(iFirst, iSecond);
    EXPECT_EQ(RvUI_InterfaceManager::GetWindow(200), 0);
    EXPECT_EQ(LayerOf(iFirst), 1);

    // Two response windows of one class.
    const int32_t i207 = RvUI_InterfaceManager::CreateWindow(207, nullptr, nullptr, true);
    const int32_t i208 = RvUI_InterfaceManager::CreateWindow(208, nullptr, nullptr, true);
    // Uniqueness goes by id, not by class, so 207 and 208 get separate windows and each handle
    // leads back to its own id.
    EXPECT_NE(i207, i208);
    EXPECT_EQ(RvUI_InterfaceManager::GetWindowIdOfHandle(i208), 208);

    EXPECT_FALSE(RvUI_InterfaceManager::RemoveWindowHandle(987654));
    EXPECT_EQ(RvUI_InterfaceManager::GetWindowIdOfHandle(987654), 0);
    EXPECT_FALSE(RvUI_InterfaceManager::AddWindowId(6, 55)); // taken
    EXPECT_FALSE(RvUI_InterfaceManager::AddWindowId(1000, 55));
    // Id 7 was not created in this test, so there is nothing to close and the answer is false; 207
    // exists and closes.
    EXPECT_FALSE(RvUI_InterfaceManager::CloseWindow(7, nullptr));
    EXPECT_TRUE(RvUI_InterfaceManager::CloseWindow(207, nullptr));

    // A second window for an id entered meanwhile is unregistered again.
    TestWindow* pkLate = new TestWindow;
    EXPECT_EQ(RvUI_InterfaceManager::RegisterWindow(pkLate, 6, nullptr, nullptr, true), 0);
    EXPECT_EQ(KvUI_GFCManager::GetControlHandle(pkLate), 0);
    // The refused registration left the window with no handle and did not release it, so the test
    // still holds it and must let it go itself.
    pkLate->Release();
}

// The same restore parameter asks for layer 5 each time. Id 8 follows it, id 265 stays on its own
// layer 3, and id 9 lands on layer 2 without any parameter.
TEST_F(RvUI_InterfaceManagerTest, LayersByIdWinOverTheRestoreParameter)
{
    StartUi();
    WindowRestoreParam kParam;
    kParam.m_kOption.m_iLayer = 5;
    const int32_t iMenu = RvUI_InterfaceManager::CreateWindow(8, nullptr, &kParam, true);
    const int32_t iLogo = RvUI_InterfaceManager::CreateWindow(265, nullptr, &kParam, true);
    const int32_t iRadar = RvUI_InterfaceManager::CreateWindow(9, nullptr, nullptr, true);
    EXPECT_EQ(LayerOf(iMenu), 5);
    EXPECT_EQ(LayerOf(iLogo), 3);
    EXPECT_EQ(LayerOf(iRadar), 2);
    // The cursor manager is a control: stacked by the parameter, set up, found by id.
    const int32_t iCursor = RvUI_InterfaceManager::CreateWindow(263, nullptr, &kParam, true);
    ASSERT_NE(iCursor, 0);
    EXPECT_EQ(RvUI_InterfaceManager::GetWindow(263), iCursor);
    EXPECT_EQ(LayerOf(iCursor), 5);
    EXPECT_EQ(s_iCursorSetUps, 1);
}

TEST_F(RvUI_InterfaceManagerTest, ToggleClosesAnOpenWindowAndReopensAClosedOne)
{
    StartUi();
    // The first toggle finds no window and creates it open; the second closes that same window,
    // and the third reopens it.
    const int32_t iHandle = RvUI_InterfaceManager::ToggleWindow(9, nullptr, nullptr, true);
    TestWindow* pkRadar = Window(iHandle);
    ASSERT_NE(pkRadar, nullptr);
    EXPECT_EQ(pkRadar->GetState(), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(RvUI_InterfaceManager::ToggleWindow(9, nullptr, nullptr, true), iHandle);
    EXPECT_TRUE(pkRadar->IsClosed());
    EXPECT_FALSE(pkRadar->IsVisible());
    RvUI_InterfaceManager::ToggleWindow(9, nullptr, nullptr, true);
    EXPECT_EQ(pkRadar->GetState(), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_TRUE(pkRadar->IsVisible());
    // Its default place on 800 x 600 (x 641, y 3) survived the parking.
    EXPECT_EQ(pkRadar->GetRect().left, 641);
    EXPECT_EQ(pkRadar->GetRect().top, 3);
}

// Moves the chat window to an arbitrary place and size first, so the expected default values can
// only come from RelocateWindows. The cleared flag keeps saved placements from being used
// afterwards.
TEST_F(RvUI_InterfaceManagerTest, RelocateResizesTheChatWindowAndDropsSavedPlacements)
{
    StartUi();
    const int32_t iChat = RvUI_InterfaceManager::CreateWindow(6, nullptr, nullptr, true);
    TestWindow* pkChat = Window(iChat);
    pkChat->SetPlacement(0x4, 100, 100, 300, 300);
    RvUI_InterfaceManager::RelocateWindows();
    EXPECT_EQ(pkChat->GetRect().left, 3);
    EXPECT_EQ(pkChat->GetRect().top, 361);
    EXPECT_EQ(pkChat->GetWidth(), 436);
    EXPECT_EQ(pkChat->GetHeight(), 152);
    EXPECT_FALSE(RvUI_InterfaceManager::GetUseSavedFlag());
}

// A function-local static, because RecordEvent is installed as a plain function and has no test
// object to write to. It lasts across tests, so users clear it first.
std::vector<std::string>& HookCalls()
{
    static std::vector<std::string> s_kCalls;
    return s_kCalls;
}

bool RecordEvent(GCtrl* pkWindow, KvUI_UIEvent* pkEvent)
{
    // Writes the event type and the receiving window's handle, for example "27 " followed by the
    // party window's handle, so one string shows both what arrived and where.
    HookCalls().push_back(std::to_string(pkEvent->m_iType) + " " +
                          std::to_string(KvUI_GFCManager::GetControlHandle(pkWindow)));
    return pkEvent->m_iType != 32; // the radar refuses, for the test
}

// Sends events straight to ProcessEventMessage and checks its result, the error log and which
// window was called. Ids 3 and 9 have operations and the chat window has none, which separates a
// missing handler from a missing window.
TEST_F(RvUI_InterfaceManagerTest, TheHookHandsGameEventsToRegisteredWindows)
{
    StartUi();
    HookCalls().clear();
    RvUI_WindowOperations kOperations;
    kOperations.pfnApplyEvent = &RecordEvent;
    RegisterOperations(3, kOperations);
    RegisterOperations(9, kOperations);
    const int32_t iParty = RvUI_InterfaceManager::CreateWindow(3, nullptr, nullptr, true);
    const int32_t iRadar = RvUI_InterfaceManager::CreateWindow(9, nullptr, nullptr, true);
    RvUI_InterfaceManager::CreateWindow(6, nullptr, nullptr, true); // chat: no operations registered
    // In these rows an error is logged exactly when the result is false. A missing window is not
    // always an error: type 44 fails without its shop window, while type 45 of kind 3 succeeds
    // without calling anything.
    struct Case
    {
        const char* pcWhat;
        KvUI_UIEvent* pkEvent;
        bool bResult;
        bool bLogged;
        const char* pcCall; // null: no window was called
    } akCases[] = {
        {"party member count", new KvUI_GameEvent(27, 2), true, false, "27"},
        {"status of the window named by handle", new KvUI_GameEvent(28, iParty), true, false, "28"},
        {"status of a handle no window has", new KvUI_GameEvent(28, 987654), false, true, nullptr},
        {"radar refusing", new KvUI_GameEvent(32, 1), false, true, "32"},
        {"chat input method, unregistered chat", new KvUI_UIEvent(24), true, false, nullptr},
        {"shop list, no shop window", new KvUI_GameEvent(44), false, true, nullptr},
        {"confirmation of kind 3", new KvUI_GameEvent(45, 3), true, false, nullptr},
        {"a notification", new KvUI_GameEvent(25), true, false, nullptr},
        {"outside the game types", new KvUI_GameEvent(47), true, false, nullptr},
        {"a toolkit type that fails", new KvUI_ControlEvent(16, GCD(987654, 1), new KvUI_ControlEventData), false,
         true, nullptr},
    };
    for (Case& kCase : akCases) {
        HookCalls().clear();
        // The log is compared by growth, since earlier rows have already left lines in it.
        const size_t uiLines = LogLines().size();
        EXPECT_EQ(RvUI_InterfaceManager::ProcessEventMessage(kCase.pkEvent), kCase.bResult) << kCase.pcWhat;
        EXPECT_EQ(LogLines().size() > uiLines, kCase.bLogged) << kCase.pcWhat;
        if (kCase.bLogged) {
            EXPECT_NE(LastLogLine().find("ProcessEventMessage error"), std::string::npos) << kCase.pcWhat;
        }
        if (kCase.pcCall) {
            ASSERT_EQ(HookCalls().size(), 1u) << kCase.pcWhat;
            // Among the rows that expect a call, only type 32 goes to the radar; 27 and 28 go to
            // the party window. For the refusing row the hook records the call, returns false, and
            // that false becomes the logged error.
            const int32_t iTarget = kCase.pkEvent->m_iType == 32 ? iRadar : iParty;
            EXPECT_EQ(HookCalls()[0], std::string(kCase.pcCall) + " " + std::to_string(iTarget)) << kCase.pcWhat;
        } else {
            EXPECT_TRUE(HookCalls().empty()) << kCase.pcWhat;
        }
        // ProcessEventMessage does not take the event over, so the row's event is deleted here,
        // after its type was last read.
        delete kCase.pkEvent;
    }
    // Installed as the bridge's hook, it runs for the queue too.
    EXPECT_EQ(KvUI_GFCManager::GetEventHook(), &RvUI_InterfaceManager::ProcessEventMessage);
}

// The focus question must answer false at each missing link in turn: no chat window, no operations
// for it, and an input control without focus. It turns true only once that control has the focus.
TEST_F(RvUI_InterfaceManagerTest, ChatInputFocusAndMinimisedIconsAnswerThroughTheirWindows)
{
    StartUi();
    EXPECT_FALSE(RvUI_InterfaceManager::IsChatInputFocused()); // no chat window
    const int32_t iChat = RvUI_InterfaceManager::CreateWindow(6, nullptr, nullptr, true);
    EXPECT_FALSE(RvUI_InterfaceManager::IsChatInputFocused()); // no operations
    RvUI_WindowOperations kOperations;
    // The cast holds because the window registered for id 6 here is a TestWindow. Its child
    // control stands in for the chat's edit field.
    kOperations.pfnGetInputEdit = [](GCtrl* pkWindow) { return static_cast<TestWindow*>(pkWindow)->m_pkChild; };
    RegisterOperations(6, kOperations);
    TestWindow* pkChat = Window(iChat);
    // The focusable bit is added to the flags already set; without it the control could not be
    // expected to accept the focus below.
    pkChat->m_pkChild->SetCtrlFlags(pkChat->m_pkChild->GetFlagWord1() | GFC_CF_FOCUSABLE, 0);
    EXPECT_FALSE(RvUI_InterfaceManager::IsChatInputFocused());
    ASSERT_TRUE(pkChat->m_pkChild->SetFocus(0));
    EXPECT_TRUE(RvUI_InterfaceManager::IsChatInputFocused());
    EXPECT_TRUE(KvUI_GFCManager::HasFocusedControl());
    EXPECT_FALSE(RvUI_InterfaceManager::RestoreMinimizedWindow(pkChat->m_pkChild)); // not an icon

    RvUI_InterfaceManager::SetKeyInputFlag(3);
    EXPECT_EQ(RvUI_InterfaceManager::GetKeyInputFlag(), 3);
    // The flag belongs to the manager and not to the fixture, so it is put back to 0 for whatever
    // runs next.
    RvUI_InterfaceManager::SetKeyInputFlag(0);
}

// Checks default places against the main form's size. Id 8 keeps a fixed distance from the lower
// right corner: 800 - 527, 1024 - 751 and 1280 - 1007 are all 273, and the heights all leave 61.
// Id 153 is centred: (800 - 200) / 2 = 300 and (600 - 100) / 2 = 250.
TEST_F(RvUI_InterfaceManagerTest, DefaultPositions)
{
    StartUi();
    TestWindow kWindow; // 200 x 100
    struct Case
    {
        int iWidth, iHeight;
        int32_t iId;
        bool bFound;
        int x, y;
    } akCases[] = {
        {800, 600, 8, true, 527, 539},       {1024, 768, 8, true, 751, 707},   {1280, 1011, 8, true, 1007, 950},
        {1024, 768, 60, true, 307, 76},      {1024, 768, 64, true, 347, 116},  {1024, 768, 326, true, 612, 0},
        {800, 600, 50, true, 597, 429},      {800, 600, 3, true, 3, 70},       {800, 600, 345, true, 3, 516},
        {800, 600, 338, true, -2, -2},       {800, 600, 153, true, 300, 250},  {800, 600, 7, false, 0, 0},
        {800, 600, 200, false, 0, 0},        {800, 600, 1000, false, 0, 0},    {800, 600, -1, false, 0, 0},
        {800, 600, 58, true, 400, 60},       {800, 600, 206, true, 100, 250},  {800, 600, 255, true, 600, 250},
        {800, 600, 324, false, 0, 0}, // the enchant window places itself beside its inventory
    };
    for (const Case& kCase : akCases) {
        // Edges are inclusive, so a form 800 wide ends at 799.
        host->Application().SetMainFormRect(GRect{0, 0, kCase.iWidth - 1, kCase.iHeight - 1});
        // A value no row expects, so a call that reports success without storing a position is
        // caught.
        GPoint kPosition{-99, -99};
        EXPECT_EQ(RvUI_InterfaceManager::GetDefaultWindowPosition(kCase.iId, &kPosition, &kWindow), kCase.bFound)
            << kCase.iId;
        // For ids without a default place only the false result counts; the zeros in those rows
        // are never compared.
        if (kCase.bFound) {
            EXPECT_EQ(kPosition.x, kCase.x) << kCase.iId << " on " << kCase.iWidth;
            EXPECT_EQ(kPosition.y, kCase.y) << kCase.iId << " on " << kCase.iWidth;
        }
    }
}

// The alignment page of window 150: its three values, in the order of the page's fields.
int32_t g_aiLNCPage[3] = {};

// Passes on whether the event was accepted, which decides if ProcessEventMessage reports an error.
// The values go to globals because the hook is a plain function.
bool ApplyToLNCPage(GCtrl*, KvUI_UIEvent* pkEvent)
{
    return ApplyLNCPageEvent(pkEvent, g_aiLNCPage[0], g_aiLNCPage[1], g_aiLNCPage[2]);
}

// First applies records directly, without the UI, then sends one through the event queue to window
// 150. Only values whose setter was called may change the page: with flag 2 alone, {1, 2, 3}
// becomes {1, 15, 3}.
TEST_F(RvUI_InterfaceManagerTest, TheAlignmentEventStoresTheValuesItsRecordCarries)
{
    struct Case
    {
        const char* pcWhat;
        uint32_t uiFlags; // of the record's setters: 1 alignment, 2 lower offset, 4 upper offset
        int32_t aiExpected[3];
    } akCases[] = {
        {"none", 0, {1, 2, 3}},
        {"the alignment", 1, {-40, 2, 3}},
        {"the lower offset", 2, {1, 15, 3}},
        {"the upper offset", 4, {1, 2, 60}},
        {"all three", 7, {-40, 15, 60}},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        int32_t aiPage[3] = {1, 2, 3};
        KvUI_LNCPageEventData* pkRecord = new KvUI_LNCPageEventData();
        if (kCase.uiFlags & 1)
            pkRecord->SetAlignment(-40);
        if (kCase.uiFlags & 2)
            pkRecord->SetLowerOffset(15);
        if (kCase.uiFlags & 4)
            pkRecord->SetUpperOffset(60);
        // The setters themselves must raise the matching bits, since the flags decide which values
        // get stored.
        EXPECT_EQ(pkRecord->m_uiFlags, kCase.uiFlags);
        KvUI_GameEvent kEvent(33, 0, 0, pkRecord);
        EXPECT_TRUE(ApplyLNCPageEvent(&kEvent, aiPage[0], aiPage[1], aiPage[2]));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(aiPage[i], kCase.aiExpected[i]) << i;
    }
    // Another type, or no record of the page: nothing is stored.
    int32_t aiPage[3] = {1, 2, 3};
    KvUI_GameEvent kOtherType(32, 0, 0, new KvUI_LNCPageEventData());
    KvUI_GameEvent kNoRecord(33);
    KvUI_GameEvent kOtherRecord(33, 0, 0, new KvUI_ControlEventData());
    KvUI_UIEvent kPlain(33);
    // Each entry breaks one condition: wrong type with the right record, no record, a record of
    // another class, and a plain event that has the right type but is no game event.
    const KvUI_UIEvent* apkRefused[] = {&kOtherType, &kNoRecord, &kOtherRecord, &kPlain};
    for (const KvUI_UIEvent* pkEvent : apkRefused) {
        EXPECT_FALSE(ApplyLNCPageEvent(pkEvent, aiPage[0], aiPage[1], aiPage[2]));
        // The page started as 1, 2, 3, so a sum of 6 shows that it was left alone.
        EXPECT_EQ(aiPage[0] + aiPage[1] + aiPage[2], 6);
    }

    // Through the queue to window 150, and logged when that window is missing.
    StartUi();
    KvUI_LNCPageEventData* pkRecord = new KvUI_LNCPageEventData();
    pkRecord->SetUpperOffset(9);
    KvUI_GFCManager::PostEventMessage(new KvUI_GameEvent(33, 0, 0, pkRecord), false);
    // The posted event is delivered during Update. Window 150 does not exist yet, so delivery ends
    // in the error line checked next.
    KvUI_GFCManager::Update(1.0f);
    EXPECT_NE(LastLogLine().find("ProcessEventMessage error"), std::string::npos);
    RvUI_WindowOperations kOperations;
    kOperations.pfnApplyEvent = &ApplyToLNCPage;
    RegisterOperations(150, kOperations);
    ASSERT_NE(RvUI_InterfaceManager::CreateWindow(150, nullptr, nullptr, true), 0);
    // The global may still hold a value from an earlier run of this test, which would hide a
    // delivery that stored nothing.
    g_aiLNCPage[2] = 0;
    pkRecord = new KvUI_LNCPageEventData();
    pkRecord->SetUpperOffset(9);
    KvUI_GFCManager::PostEventMessage(new KvUI_GameEvent(33, 0, 0, pkRecord), false);
    // Counted after posting and before Update, so equality below means that the delivery itself
    // logged nothing.
    const size_t uiLines = LogLines().size();
    KvUI_GFCManager::Update(2.0f);
    EXPECT_EQ(g_aiLNCPage[2], 9);
    EXPECT_EQ(LogLines().size(), uiLines);
}

} // namespace
} // namespace ui_test
