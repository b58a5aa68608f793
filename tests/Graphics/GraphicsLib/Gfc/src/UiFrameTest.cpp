// The UI in the frame: the system tasks "UpdateGFC" and "DrawGFC" with the UI manager installed as the
// application's UI hooks, the real task manager, and a consumer of the queue at the interface-event
// task's run order.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/UIManagerHooks.h"
#include "client/app/RvClientApplication.h"
#include "client/app/RvDrawGFCTask.h"
#include "client/app/RvKeyInputState.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvUpdateGFCTask.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

#include <gfc/GEditCtrl.h>

namespace ui_test {
namespace {

// Posts one control event a frame before the UI step.
class PostingTask : public RvTask
{
public:
    explicit PostingTask(TestWindow* pkWindow) : m_pkWindow(pkWindow) { SetTypeId(901); }
    bool Update() override
    {
        KvUI_ControlEventData* pkData = new KvUI_ControlEventData;
        pkData->m_uiFlags = KvUI_ControlEventData::FLAG_VISIBLE;
        pkData->m_ucVisible = m_bShow ? 1 : 0;
        m_bShow = !m_bShow;
        KvUI_GFCManager::PostEventMessage(new KvUI_ControlEvent(16, GCD(m_pkWindow->GetHandle(), 1), pkData), false);
        return true;
    }
    TestWindow* m_pkWindow;
    bool m_bShow = false;
};

// Reads the queue after the UI step and empties it, as the interface-event task does.
class ConsumingTask : public RvTask
{
public:
    explicit ConsumingTask(TestWindow* pkWindow) : m_pkWindow(pkWindow) { SetTypeId(902); }
    bool Update() override
    {
        m_kSeen.push_back(static_cast<int>(KvUI_GFCManager::GetEventQueue().size()));
        m_kVisible.push_back(m_pkWindow->IsVisible());
        KvUI_GFCManager::ClearEventQueue();
        return true;
    }
    TestWindow* m_pkWindow;
    std::vector<int> m_kSeen;
    std::vector<bool> m_kVisible;
};

class UiFrameTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        InstallUIManagerHooks();
        RvClientApplication::GetUIHooks().pfnInitialize(&host->Application(), &host->Display(),
                                                          &host->WindowManager(), false);
    }
    void TearDown() override
    {
        RvClientApplication::GetUIHooks().pfnShutdown();
        RvClientApplication::SetUIHooks(RvClientApplication::UIHooks());
        UiTest::TearDown();
    }
};

TEST_F(UiFrameTest, ATasksEventIsAppliedBeforeTheConsumerReadsAndClearsIt)
{
    TestWindow* pkWindow = new TestWindow;
    const int32_t iHandle = KvUI_GFCManager::RegisterControl(pkWindow, 2);
    pkWindow->Release();
    ASSERT_NE(iHandle, 0);
    NiAppFramework kApp("UiFrameTestWindow");

    RvTaskManager kManager;
    kManager.SetActive(true);
    ConsumingTask* pkConsumer = new ConsumingTask(pkWindow);
    kManager.RegisterTask(new PostingTask(pkWindow), "Posting", 1, 0.0f, true, true);
    kManager.RegisterTask(new RvUpdateGFCTask, RvUpdateGFCTask::TASK_NAME, RvUpdateGFCTask::RUN_ORDER, 0.0f, true, true);
    kManager.RegisterTask(pkConsumer, "Interface", 159, 0.0f, true, true);
    kManager.RegisterTask(new RvDrawGFCTask, RvDrawGFCTask::TASK_NAME, RvDrawGFCTask::RUN_ORDER, 0.0f, true, true);
    for (int i = 0; i < 4; ++i)
        kManager.Tick(0.016f * i);
    // Each frame's one event was applied (hide, show, ...) and seen once by the consumer.
    ASSERT_GE(pkConsumer->m_kSeen.size(), 2u);
    for (int iSeen : pkConsumer->m_kSeen)
        EXPECT_EQ(iSeen, 1);
    for (size_t i = 1; i < pkConsumer->m_kVisible.size(); ++i)
        EXPECT_NE(pkConsumer->m_kVisible[i], pkConsumer->m_kVisible[i - 1]);

    // The focus flag that keeps the keys from the game follows the desktop's focus: set while an editable text field
    // holds it, clear while nothing does, or a read-only field (the chat log) or another control does.
    RvKeyInputState::GetInstance()->SetInputFocus(true);
    kManager.Tick(0.1f);
    EXPECT_FALSE(RvKeyInputState::GetInstance()->HasInputFocus());
    GEditCtrl* pkReadOnly = new GEditCtrl();
    pkReadOnly->SetEditFlags(GFC_CF_EDIT_READONLY, 0);
    pkReadOnly->SetPlacement(0, 0, 0, 100, 20);
    KvUI_GFCManager::GetDesktop()->AddChild(pkReadOnly);
    pkReadOnly->Release();
    GEditCtrl* pkWritable = new GEditCtrl();
    pkWritable->SetPlacement(0, 0, 30, 100, 20);
    KvUI_GFCManager::GetDesktop()->AddChild(pkWritable);
    pkWritable->Release();
    struct Case
    {
        GCtrl* pkFocus;
        bool bKeysKept;
    } const akCases[] = {
        {pkWritable, true},                        // the chat input
        {pkReadOnly, false},                       // a read-only log
        {pkWindow, false},                         // a window
        {KvUI_GFCManager::GetDesktop(), false},    // nothing
    };
    for (const Case& kCase : akCases) {
        kCase.pkFocus->SetFocus(0);
        kManager.Tick(0.2f);
        EXPECT_EQ(RvKeyInputState::GetInstance()->HasInputFocus(), kCase.bKeysKept);
    }

    // "DrawGFC" switches the UI sounds and posts the one-byte event.
    kManager.SendMessageToType(new RvTaskMessage(RvDrawGFCTask::MESSAGE_SOUNDS_ON), RvDrawGFCTask::TYPE_ID);
    EXPECT_TRUE(KvUI_GFCManager::GetSoundEnabled());
    kManager.SendMessageToType(new RvTaskMessage(RvDrawGFCTask::MESSAGE_SOUNDS_OFF), RvDrawGFCTask::TYPE_ID);
    EXPECT_FALSE(KvUI_GFCManager::GetSoundEnabled());
    KvUI_GFCManager::ClearEventQueue();
    kManager.SendMessageToType(new RvTaskMessage(RvDrawGFCTask::MESSAGE_BYTE_EVENT, 0x1A7), RvDrawGFCTask::TYPE_ID);
    int32_t iKey = 0;
    auto* pkEvent = static_cast<KvUI_ByteEvent*>(KvUI_GFCManager::FindQueuedEvent(35, 0, &iKey));
    ASSERT_NE(pkEvent, nullptr);
    EXPECT_EQ(pkEvent->m_ucValue, 0xA7);
    KvUI_GFCManager::ClearEventQueue();
    kManager.Shutdown();
}

} // namespace
} // namespace ui_test
