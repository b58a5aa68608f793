// The game scene when its game server is lost: the notice in the system-message window, and the player's OK
// there bringing the login back to the title.

#include "client/app/RvGameScene.h"

#include "client/app/RvCharacterSceneUI.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingUI : public RvCharacterSceneUI
{
public:
    void TakeEvents(std::vector<Event>& kOut) override
    {
        ++m_iTakes;
        kOut.swap(m_kQueued);
        m_kQueued.clear();
    }
    void CreateMessageWindow() override { m_kCalls.push_back("create"); }
    void ShowMessage(int32_t iMessageId, int32_t iStyle) override
    {
        m_kCalls.push_back("show " + std::to_string(iMessageId) + " " + std::to_string(iStyle));
    }
    void CloseMessageWindow() override { m_kCalls.push_back("close"); }

    std::vector<Event> m_kQueued;
    std::vector<std::string> m_kCalls;
    int m_iTakes = 0;
};

class RvGameSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetCharacterSceneUI(&m_kUI);
        m_kManager.SetActive(true);
        ASSERT_NE(m_kManager.RegisterTask(new RvGameScene, RvGameScene::SCENE_NAME, 5, 0.0f, true, false), 0);
        Tick();
        Tick();
    }
    void TearDown() override
    {
        m_kManager.Shutdown();
        SetCharacterSceneUI(nullptr);
        RvTaskFactory::UnregisterAll();
    }
    void Tick() { m_kManager.Tick(m_fTime += 0.016f); }

    RecordingUI m_kUI;
    RvTaskManager m_kManager;
    float m_fTime = 0.0f;
};

TEST_F(RvGameSceneTest, ALostGameServerIsToldAndItsOkLeadsBackToTheTitle)
{
    // In play the scene leaves the UI's events to the game.
    Tick();
    EXPECT_EQ(m_kUI.m_iTakes, 0);
    EXPECT_TRUE(m_kUI.m_kCalls.empty());

    // The game server is lost: the lost-connection text in the warning style, once.
    m_kManager.PostMessage(new RvTaskMessage(161));
    Tick();
    m_kManager.PostMessage(new RvTaskMessage(161));
    Tick();
    EXPECT_EQ(m_kUI.m_kCalls, (std::vector<std::string>{"create", "show 22001 1"}));
    ASSERT_NE(m_kManager.FindTask(RvGameScene::TYPE_ID), nullptr);

    // Another window's button changes nothing; the notice's OK leaves for the title.
    m_kUI.m_kQueued.push_back({RvCharacterSceneUI::KIND_BUTTON, 338, 0, 0, 0});
    Tick();
    EXPECT_NE(m_kManager.FindTask(RvGameScene::TYPE_ID), nullptr);
    m_kUI.m_kQueued.push_back({RvCharacterSceneUI::KIND_BUTTON, RvGameScene::MESSAGE_WINDOW, 0, 0, 0});
    Tick();
    Tick();
    EXPECT_EQ(m_kUI.m_kCalls.back(), "close");
    EXPECT_EQ(m_kManager.FindTask(RvGameScene::TYPE_ID), nullptr);
    EXPECT_NE(m_kManager.FindTask(RV_TASK_TYPE_TITLE_SCENE), nullptr);
}

} // namespace
