/*
 * Runs RvSkipNonvisualTask inside a task manager and checks what entering and leaving a screen
 * mode does to the mode queue, the windows and the other tasks. SetUp registers the task and
 * empties the shared message log; the tests then call RequestMode and ReleaseMode and read the
 * task's getters, the window states or the log. Deliver returns the logged messages sorted, so
 * their order of arrival is not checked. FeatureTask doubles supply the state that the reopening
 * messages must carry.
 */
#include "client/game/RvSkipNonvisualTask.h"

#include "tests/client/game/InterfaceTestSupport.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <algorithm>

namespace {

using talveri::test::InterfaceTest;

// A feature task that a screen mode closes and reopens, with the state it reports.
class FeatureTask : public talveri::test::ProbeTask, public RvScreenModeFeature
{
public:
    // Messages that reach the double itself go into pkLog as well, such as 51:825(0,-1) in the
    // event scene test.
    FeatureTask(std::vector<std::string>* pkLog, int32_t iType, bool bFlag, uint8_t uc0, uint8_t uc1, int32_t iState,
                std::vector<int32_t> kValues)
        : ProbeTask(iType, pkLog, false), m_bFlag(bFlag), m_aucBytes{uc0, uc1}, m_iState(iState), m_kValues(kValues)
    {
    }
    bool GetModeFlag() const override { return m_bFlag; }
    // The index is not range-checked: it must be 0 or 1 here, and below the size of m_kValues in
    // GetModeValue.
    uint8_t GetModeByte(int i) const override { return m_aucBytes[i]; }
    int32_t GetModeState() const override { return m_iState; }
    int32_t GetModeValue(int i) const override { return m_kValues[i]; }
    bool m_bFlag;
    uint8_t m_aucBytes[2];
    int32_t m_iState;
    std::vector<int32_t> m_kValues;
};

class SkipNonvisualTaskTest : public InterfaceTest
{
protected:
    void SetUp() override
    {
        InterfaceTest::SetUp();
        // These are the types this file registers itself: the task under test just below, and the
        // FeatureTask doubles 51, 151 and 166 inside the tests.
        AddProbes({RvSkipNonvisualTask::TYPE_ID, 51, 151, 166});
        m_pkTask = new RvSkipNonvisualTask;
        ASSERT_NE(m_pkManager->RegisterTask(m_pkTask, "SkipNonvisual", 30, 0.0f, true, true), 0);
        Tick();
        // Start-up messages are dropped here, so a test compares only what its own requests
        // caused.
        TakeLog();
    }
    void AddFeature(FeatureTask* pkTask) { m_pkManager->RegisterTask(pkTask, "Feature", 100, 0.0f, true, true); }
    std::vector<std::string> Deliver()
    {
        Tick();
        Tick();
        std::vector<std::string> kLog = TakeLog();
        // This is string order, not numeric order: "168:985" comes before "17:19" because '6'
        // sorts before '7'. Expected lists have to be written the same way.
        std::sort(kLog.begin(), kLog.end());
        return kLog;
    }
    std::vector<int32_t> Waiting() const
    {
        return std::vector<int32_t>(m_pkTask->GetWaitingModes().begin(), m_pkTask->GetWaitingModes().end());
    }
    KvUI_WindowCtrl* WindowOf(int32_t iId)
    {
        // The result is null while the window has not been made, which the enchant window check
        // relies on.
        return KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(iId));
    }
    KvUI_WindowCtrl* Shown(int32_t iId)
    {
        KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(OpenWindow(iId));
        pkWindow->OnRestore(nullptr, nullptr);
        return pkWindow;
    }

    RvSkipNonvisualTask* m_pkTask = nullptr;
};

TEST_F(SkipNonvisualTaskTest, ModesQueuePreemptAndGiveWay)
{
    struct Step
    {
        const char* pcWhat;
        char cOperation; // r request, x release, u update
        int32_t iMode;
        bool bResult;
        int32_t iCurrent;
        std::vector<int32_t> kWaiting;
    };
    // One task runs through all the rows, so each row starts from the state the row above left,
    // and a row put in between shifts those after it. Current mode 0 means none: a release only
    // clears the current mode, and the next update starts a waiting one. A pre-empted mode goes to
    // the front, so with 4 running and 5 waiting, requesting 1 leaves {4, 5}. Mode 11 is passed
    // over while another waits: {11, 5} starts 5 and keeps {11}.
    const Step akSteps[] = {
        {"a mode starts", 'r', 4, true, 4, {}},
        {"another queues at the back", 'r', 5, true, 4, {5}},
        {"the current again changes nothing", 'r', 4, true, 4, {5}},
        {"a waiting one again changes nothing", 'r', 5, true, 4, {5}},
        {"the event scene pre-empts", 'r', 1, true, 1, {4, 5}},
        {"releasing the event scene", 'x', 1, true, 0, {4, 5}},
        {"the pre-empted mode comes back", 'u', 0, true, 4, {5}},
        {"an unknown mode", 'x', 7, false, 4, {5}},
        {"a waiting mode leaves the queue", 'x', 5, true, 4, {}},
        {"open-all queues", 'r', 11, true, 4, {11}},
        {"then another", 'r', 5, true, 4, {11, 5}},
        {"release", 'x', 4, true, 0, {11, 5}},
        {"open-all gives way", 'u', 0, true, 5, {11}},
        {"release", 'x', 5, true, 0, {11}},
        {"open-all alone starts", 'u', 0, true, 11, {}},
        {"a request while open-all runs pre-empts it", 'r', 3, true, 3, {11}},
    };
    for (const Step& s : akSteps) {
        // An update returns nothing, so its rows must expect true.
        bool bResult = true;
        if (s.cOperation == 'r')
            bResult = m_pkTask->RequestMode(s.iMode);
        else if (s.cOperation == 'x')
            bResult = m_pkTask->ReleaseMode(s.iMode);
        else
            Tick();
        EXPECT_EQ(bResult, s.bResult) << s.pcWhat;
        EXPECT_EQ(m_pkTask->GetCurrentMode(), s.iCurrent) << s.pcWhat;
        EXPECT_EQ(Waiting(), s.kWaiting) << s.pcWhat;
    }
}

TEST_F(SkipNonvisualTaskTest, HidesOtherWindowsAndClosesSpecialOnesUntilTheEnd)
{
    KvUI_WindowCtrl* pkOther = Shown(201);
    KvUI_WindowCtrl* pkChat = Shown(6);
    std::vector<KvUI_WindowCtrl*> kSpecial;
    // The order matters for the checks after the release: 275 has to be element 0, as it is the
    // one expected to return.
    for (int32_t iId : {275, 370, 276, 373})
        kSpecial.push_back(Shown(iId));
    OpenWindow(RV_WINDOW_EXPERT_CONFIRM);
    WindowOf(RV_WINDOW_EXPERT_CONFIRM)->Close(nullptr); // exists, not shown
    // Registering the class makes no window yet; the assertion holds that down, so the window
    // found later must come from the request.
    RegisterWindowClassOf(324);
    ASSERT_EQ(WindowOf(RV_WINDOW_ENCHANT), nullptr);

    ASSERT_TRUE(m_pkTask->RequestMode(5));
    EXPECT_FALSE(pkOther->IsVisible());
    EXPECT_TRUE(pkChat->IsVisible());
    // The mode's own window is made for it, exempt and closed.
    ASSERT_NE(WindowOf(RV_WINDOW_ENCHANT), nullptr);
    EXPECT_EQ(WindowOf(RV_WINDOW_ENCHANT)->m_ucExemptFromHideA, 1);
    EXPECT_TRUE(WindowOf(RV_WINDOW_ENCHANT)->IsClosed());
    for (KvUI_WindowCtrl* pkWindow : kSpecial)
        EXPECT_TRUE(pkWindow->IsClosed());
    EXPECT_EQ(m_pkTask->GetHiddenSpecialWindows(), (std::set<int32_t>{275, 276, 370, 373}));

    ASSERT_TRUE(m_pkTask->ReleaseMode(5));
    EXPECT_TRUE(pkOther->IsVisible());
    // The exemption must not outlast the mode, so the flag is expected back at 0.
    EXPECT_EQ(pkChat->m_ucExemptFromHideA, 0);
    // Only 275 comes back; 370, 276 and 373 never do, and 281 was not shown.
    EXPECT_FALSE(kSpecial[0]->IsClosed());
    for (size_t i = 1; i < kSpecial.size(); ++i)
        EXPECT_TRUE(kSpecial[i]->IsClosed()) << i;
    // This window was closed before the mode began, and the release must not open it.
    EXPECT_TRUE(WindowOf(RV_WINDOW_EXPERT_CONFIRM)->IsClosed());
}

TEST_F(SkipNonvisualTaskTest, DirectTradeKeepsTheItemDetail)
{
    // Without an item detail: ending the mode ends a detail opened meanwhile.
    m_pkTask->RequestMode(4);
    EXPECT_EQ(Deliver(), (std::vector<std::string>{"168:985(0,0)"}));
    m_pkTask->ReleaseMode(4);
    EXPECT_EQ(Deliver(), (std::vector<std::string>{"168:985(0,0)", "17:19(151,0)"}));

    FeatureTask* pkDetail = new FeatureTask(&m_kLog, 151, false, 0, 0, 0, {1, 2, 3});
    AddFeature(pkDetail);
    m_pkTask->RequestMode(4);
    // The close request for type 151 only lands in the log, so the double stays registered as if
    // still open.
    EXPECT_EQ(Deliver(), (std::vector<std::string>{"168:985(0,0)", "17:19(151,0)"}));
    // Still open as it was: nothing to reopen.
    m_pkTask->ReleaseMode(4);
    EXPECT_EQ(Deliver(), (std::vector<std::string>{"168:985(0,0)"}));

    m_pkTask->RequestMode(4);
    Deliver();
    // Ended by hand, so that the release finds the detail gone and has to ask for it again.
    m_pkManager->EndTaskByType(RV_TASK_TYPE_INTERFACE_ITEM_DETAIL);
    Tick();
    m_pkTask->ReleaseMode(4);
    // The values {1, 2, 3} return as second parameter 1 and the list 2, 3, 0. The double has
    // already ended, so they must have been read before the release.
    EXPECT_EQ(Deliver(), (std::vector<std::string>{"168:985(0,0)", "17:846(81,1)[2,3,0]"}));
}

TEST_F(SkipNonvisualTaskTest, EventSceneClosesFeaturesAndReopensThem)
{
    AddFeature(new FeatureTask(&m_kLog, 166, true, 0, 0, 0, {0, 0, 0}));
    AddFeature(new FeatureTask(&m_kLog, 51, false, 4, 5, 2, {0, 0, 0}));
    AddFeature(new FeatureTask(&m_kLog, 151, false, 0, 0, 0, {1, 2, 3}));
    Tick();
    m_pkTask->RequestMode(1);
    // Type 51 is told directly with message 825 instead of through a 17:19 request. Requests also
    // go out for 54 and 60, for which no double is registered.
    EXPECT_EQ(Deliver(), (std::vector<std::string>{"158:903(0,0)", "168:985(0,0)", "17:19(151,0)", "17:19(166,0)",
                                                   "17:19(54,0)", "17:19(60,0)", "51:825(0,-1)", "all:975(0,1)"}));
    m_pkManager->EndTaskByType(RV_TASK_TYPE_INTERFACE_ITEM_DETAIL);
    Tick();
    m_pkTask->ReleaseMode(1);
    // Bytes 4 and 5 and state 2 of type 51 return as (5,4)[5,2,-1]. It is asked for again although
    // its double is still registered, unlike an item detail that stayed open.
    EXPECT_EQ(Deliver(), (std::vector<std::string>{"168:985(0,0)", "17:846(5,4)[5,2,-1]", "17:846(81,1)[2,3,0]",
                                                   "17:846(97,2)", "all:975(1,0)"}));
}

TEST_F(SkipNonvisualTaskTest, WebPageModeSendsNoCloseRequest)
{
    m_pkTask->RequestMode(9);
    // Modes 1 and 4 post 168:985 at both ends; mode 9 must post nothing at all.
    EXPECT_EQ(Deliver(), std::vector<std::string>{});
    m_pkTask->ReleaseMode(9);
    EXPECT_EQ(Deliver(), std::vector<std::string>{});
}

} // namespace
