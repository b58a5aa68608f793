#include "client/app/RvFirstTask.h"

#include "client/app/NiAppFramework.h"
#include "client/app/RvFadeInOutTask.h"
#include "client/app/RvGameExitTask.h"
#include "client/app/RvGraphics3DDrawTask.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "platform/testing/windowing.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace rvfirsttask_test {

// Records the codes of the messages it gets, frame by frame, at a run order of its choice.
class FrameProbe : public RvTask
{
public:
    explicit FrameProbe(int32_t iTypeId)
    {
        SetTypeId(iTypeId);
        SetName("FrameProbe");
    }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        m_kCodes.push_back(pkMessage->GetCode());
        return true;
    }
    std::vector<uint32_t> m_kCodes;
};

RvTask* CreateGameInfoProbe(const RvTaskMessage*)
{
    return new FrameProbe(182);
}

class RvFirstTaskTest : public ::testing::Test
{
protected:
    void SetUp() override { m_kManager.SetActive(true); }
    void TearDown() override
    {
        m_kManager.Shutdown();
        RvTaskFactory::UnregisterAll();
        RvFadeInOutTask::SetFadeHandler(nullptr);
        RvGameExitTask::SetDialogCloser(nullptr);
        plat::testing::ResetWindows();
    }

    std::vector<std::string> NamesInRunOrder() const
    {
        std::vector<std::string> kNames;
        m_kManager.ForEachTask([&](RvTask* pkTask) { kNames.push_back(pkTask->GetName()); });
        return kNames;
    }

    RvTaskManager m_kManager;
};

TEST_F(RvFirstTaskTest, SystemTasksAreRegisteredByRunOrder)
{
    // The data tables' task is opened when its subsystem registered it; the others of later
    // subsystems ("PolygonMovie", "Sound") are not there yet.
    RvTaskFactory::Register(182, &CreateGameInfoProbe);
    ASSERT_NE(m_kManager.RegisterTask(new RvFirstTask, RvFirstTask::TASK_NAME, 0, 0.0f, true, true), 0);
    m_kManager.Tick(0.0f);
    m_kManager.Tick(0.016f);

    const std::vector<std::string> kWant = {"1st",        "FadeInOut",      "GameInfo", "UpdateGFC", "Title Scene",
                                            "UserInfo",   "FrameBegin",     "Graphics3DDraw", "Draw2D", "DrawGFC",
                                            "GameExitTask", "FrameEnd"};
    EXPECT_EQ(NamesInRunOrder(), kWant);
    EXPECT_NE(m_kManager.FindTask(37), nullptr);  // FadeInOut
    EXPECT_NE(m_kManager.FindTask(12), nullptr);  // GameExitTask
    EXPECT_NE(m_kManager.FindTask(87), nullptr);  // the title scene
    EXPECT_NE(m_kManager.FindTask(178), nullptr); // the account holder it registered
}

TEST_F(RvFirstTaskTest, EachFrameSendsSevenNineEightThenSix)
{
    ASSERT_NE(m_kManager.RegisterTask(new RvFirstTask, RvFirstTask::TASK_NAME, 0, 0.0f, true, true), 0);
    // One probe runs before the drawing stages, one between the 3D and 2D stages' order
    // range and the end, so both see the same sequence whatever their place.
    FrameProbe* pkEarly = new FrameProbe(901);
    FrameProbe* pkLate = new FrameProbe(902);
    m_kManager.RegisterTask(pkEarly, "Early", 50, 0.0f, true, true);
    m_kManager.RegisterTask(pkLate, "Late", 190, 0.0f, true, true);
    m_kManager.Tick(0.0f);   // the first task registers the others...
    m_kManager.Tick(0.008f); // ...which start (their first run only initialises them)
    pkEarly->m_kCodes.clear();
    pkLate->m_kCodes.clear();
    for (int i = 1; i <= 3; ++i)
        m_kManager.Tick(0.016f * i);

    const std::vector<uint32_t> kWant = {7, 9, 8, 6, 7, 9, 8, 6, 7, 9, 8, 6};
    EXPECT_EQ(pkEarly->m_kCodes, kWant);
    EXPECT_EQ(pkLate->m_kCodes, kWant);
}

TEST_F(RvFirstTaskTest, MessageOneClosesTheMainWindow)
{
    NiAppFramework kApp("FirstTaskTestWindow");
    ASSERT_TRUE(kApp.CreateMainWindow("test", 320, 200));
    ASSERT_NE(m_kManager.RegisterTask(new RvFirstTask, RvFirstTask::TASK_NAME, 0, 0.0f, true, true), 0);
    m_kManager.Tick(0.0f);
    m_kManager.PostMessage(new RvTaskMessage(1));
    m_kManager.Tick(0.016f);

    // The close request is in the window's queue; running it ends the loop.
    EXPECT_EQ(kApp.MainLoop(), 0);
    EXPECT_EQ(kApp.GetMainWindow(), nullptr);
    EXPECT_EQ(kApp.GetFrameCount(), 0u);
}

struct FadeSeen
{
    bool bOut;
    uint32_t uiColour;
    float fSeconds;
};
std::vector<FadeSeen> g_kFades;
void RecordFade(bool bOut, uint32_t uiColour, float fSeconds)
{
    g_kFades.push_back({bOut, uiColour, fSeconds});
}

TEST_F(RvFirstTaskTest, FadeRequestsReachTheFadeHandler)
{
    g_kFades.clear();
    RvFadeInOutTask::SetFadeHandler(&RecordFade);
    RvFadeInOutTask* pkFade = new RvFadeInOutTask;
    ASSERT_NE(m_kManager.RegisterTask(pkFade, RvFadeInOutTask::TASK_NAME, 2, 0.0f, true, true), 0);
    m_kManager.Tick(0.0f);
    m_kManager.PostMessage(new RvTaskMessage(29, 2000, static_cast<int32_t>(0xFF000000u)));
    m_kManager.PostMessage(new RvTaskMessage(31, 500, 0x00FFFFFF));
    m_kManager.PostMessage(new RvTaskMessage(30, 100, 1)); // not a fade
    m_kManager.Tick(0.016f);

    ASSERT_EQ(g_kFades.size(), 2u);
    EXPECT_TRUE(g_kFades[0].bOut);
    EXPECT_EQ(g_kFades[0].uiColour, 0xFF000000u);
    EXPECT_FLOAT_EQ(g_kFades[0].fSeconds, 2.0f);
    EXPECT_FALSE(g_kFades[1].bOut);
    EXPECT_FLOAT_EQ(g_kFades[1].fSeconds, 0.5f);
    EXPECT_EQ(pkFade->GetLastFadeCode(), 31u);
}

int g_iDialogClosed = 0;
void CloseDialog()
{
    ++g_iDialogClosed;
}

TEST_F(RvFirstTaskTest, TheExitTaskClosesItsDialogOnlyWhileShown)
{
    g_iDialogClosed = 0;
    RvGameExitTask::SetDialogCloser(&CloseDialog);
    RvGameExitTask kExit;
    kExit.SetRequest(1);
    kExit.CloseExitDialog(); // nothing shown
    EXPECT_EQ(g_iDialogClosed, 0);
    kExit.SetDialogShown(true);
    kExit.CloseExitDialog();
    kExit.CloseExitDialog();
    EXPECT_EQ(g_iDialogClosed, 1);
    EXPECT_EQ(kExit.GetRequest(), 1);
    kExit.ClearRequest();
    EXPECT_EQ(kExit.GetRequest(), 0);
}

} // namespace rvfirsttask_test
