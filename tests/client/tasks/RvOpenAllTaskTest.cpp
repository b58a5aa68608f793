// The open-all task (type 152) with its button (window 330): opened in the corner and registered with the
// skip-nonvisual task, hidden while the hide action is held, kept closed during an event scene, ended by its
// button's click.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_OpenAll.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvSkipNonvisualTask.h"
#include "client/tasks/RvOpenAllTask.h"

namespace window_test {
namespace {

// The fixture owns one of these and the task double reads it through a pointer at each query, so a
// test changes a flag between frames and the running task sees it without a message.
struct OpenAllInput
{
    bool held = false;
    bool playing = false;
};

class OpenAllUnderTest : public RvOpenAllTask
{
public:
    explicit OpenAllUnderTest(OpenAllInput* pkInput) : m_pkInput(pkInput) {}

protected:
    bool IsHideHeld() const override { return m_pkInput->held; }
    bool IsEventPlaying() const override { return m_pkInput->playing; }

private:
    // Not owned: it points at the fixture's m_kInput, which must outlive the task.
    OpenAllInput* m_pkInput;
};

class OpenAllTaskTest : public WindowTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override { return {RvOpenAllTask::TYPE_ID, RvSkipNonvisualTask::TYPE_ID}; }
    RvUI_Window_OpenAll* StartOpenAll()
    {
        // The strip is 40 wide and holds three rows of 40 (120 / 3), which is where the image
        // origins -40 and -80 and the corner offsets below come from.
        Image(RvUI_Window_OpenAll::IMAGE_BUTTON, 40, 120, 0xFF40A0C0u);
        RegisterListedWindow("RvUI_Window_OpenAll");
        Start();
        // Added and settled before the open-all task, so that it is already there when that task
        // registers its id.
        m_pkSkip = AddTask(new RvSkipNonvisualTask, 5);
        Settle();
        m_pkTask = AddTask(new OpenAllUnderTest(&m_kInput), 110);
        Settle();
        // Drops what the start posted, so that Ended() judges only what a test causes afterwards.
        TakeMessages();
        return KvUI_Cast<RvUI_Window_OpenAll>(KvUI_GFCManager::GetCtrl(m_pkTask->window));
    }
    bool Ended()
    {
        // Finds the recorded request to end type 152, not the task's removal. The task keeps
        // running after it, and the hide steps that follow the click rely on that.
        for (const TaskMessageRecord& kRecord : MessagesTo(RV_TASK_TYPE_GAME_PROC_MANAGER))
            if (kRecord.uiCode == 19 && kRecord.iParam1 == RvOpenAllTask::TYPE_ID)
                return true;
        return false;
    }

    OpenAllInput m_kInput;
    OpenAllUnderTest* m_pkTask = nullptr;
    RvSkipNonvisualTask* m_pkSkip = nullptr;
};

TEST_F(OpenAllTaskTest, TheButtonSitsInTheCornerAndHidesWhileTheActionIsHeld)
{
    RvUI_Window_OpenAll* pkWindow = StartOpenAll();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_TRUE(pkWindow->IsOpen());
    int iWidth = 0;
    int iHeight = 0;
    KvUI_GFCManager::GetScreenSize(iWidth, iHeight);
    // The origin is the top left corner: on a screen 1024 wide, x is 1024 - 40 - 10 = 974, leaving
    // a margin of 10.
    EXPECT_EQ(pkWindow->GetScreenOrigin().x, iWidth - 40 - 10);
    EXPECT_EQ(pkWindow->GetScreenOrigin().y, iHeight - 40 - 10);
    EXPECT_EQ(m_pkSkip->GetCurrentMode(), RvOpenAllTask::SKIP_ID) << "id 11 is registered while the button shows";

    // The strip follows the pointer: middle row while over or just released, bottom row while pressed.
    ASSERT_TRUE(Hover("OpenAll/Button"));
    EXPECT_EQ(pkWindow->GetButton()->GetImageOrigin().y, -40);
    ASSERT_TRUE(Press("OpenAll/Button"));
    EXPECT_EQ(pkWindow->GetButton()->GetImageOrigin().y, -80);
    ASSERT_TRUE(Release("OpenAll/Button"));
    EXPECT_EQ(pkWindow->GetButton()->GetImageOrigin().y, -40);
    Settle();
    EXPECT_TRUE(Ended()) << "the button's click ends the task";
    // Without this the click's end request would still be recorded and the last check of Ended()
    // would fail.
    TakeMessages();
    SaveScreen("RvUI_Window_OpenAll-hover");

    int iCloses = 0;
    int iOpens = 0;
    // Counts changes between frames rather than the final state, so a window that flickers while
    // the key is held fails. The close falls in the first frame and the reopening in the fourth.
    bool bWasOpen = pkWindow->IsOpen();
    for (bool bHeld : {true, true, true, false, false}) {
        m_kInput.held = bHeld;
        Frame();
        if (bWasOpen && !pkWindow->IsOpen())
            ++iCloses;
        if (!bWasOpen && pkWindow->IsOpen())
            ++iOpens;
        bWasOpen = pkWindow->IsOpen();
    }
    EXPECT_EQ(iCloses, 1) << "held for several frames: closed once";
    EXPECT_EQ(iOpens, 1) << "released: restored once";
    EXPECT_EQ(m_pkSkip->GetCurrentMode(), RvOpenAllTask::SKIP_ID) << "hiding by the key keeps id 11";

    // A 957 of another window does not end it.
    Tasks()->PostMessageToType(new RvTaskMessage957(pkWindow->GetHandle() + 1000, -1, 0, -1), RvOpenAllTask::TYPE_ID);
    Settle();
    EXPECT_FALSE(Ended());
}

TEST_F(OpenAllTaskTest, DuringAnEventSceneTheButtonStaysClosed)
{
    // Set before the start, because the task already runs its first frames inside StartOpenAll().
    m_kInput.playing = true;
    RvUI_Window_OpenAll* pkWindow = StartOpenAll();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_FALSE(pkWindow->IsOpen());
    for (bool bHeld : {true, false}) {
        m_kInput.held = bHeld;
        Frame();
        EXPECT_FALSE(pkWindow->IsOpen());
        // The hide state still follows the key, 1 then 0, but releasing the key must not open the
        // window while the scene plays.
        EXPECT_EQ(m_pkTask->hidden, bHeld ? 1 : 0);
    }
    EXPECT_NE(m_pkSkip->GetCurrentMode(), RvOpenAllTask::SKIP_ID);
}

} // namespace
} // namespace window_test
