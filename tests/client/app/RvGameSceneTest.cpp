// The game scene's ways out of the field. When its game server is lost: the game process manager's system message,
// and its acknowledgement starting the logout task, after which the login goes back to the title. When the server
// has finished a logout: the logout task, then the restart scene (to the character list) or the program's end.

#include "client/app/RvGameScene.h"

#include "client/app/NiAppFramework.h"
#include "client/app/RvCharacterSceneUI.h"
#include "client/app/RvGameProcManager.h"
#include "client/app/RvLoginTask.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvSceneTask.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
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

class SystemMessageTask : public RvTask
{
public:
    SystemMessageTask() { SetTypeId(RV_TASK_TYPE_INTERFACE_SYSTEM_MSG); }
};

// The system-message task as the game process manager starts it: what it was asked to show.
struct SystemMessageRequest
{
    int32_t iRequester = 0;
    std::string kText;
    int32_t iKind = -1;
    int iCount = 0;
};
SystemMessageRequest g_kShown;

RvTask* MakeSystemMessage(const RvTaskMessage* pkRequest)
{
    if (const auto* pkText = dynamic_cast<const RvProcRequestTextMessage*>(pkRequest)) {
        g_kShown.iRequester = pkText->GetRequester();
        g_kShown.kText = pkText->GetText();
        g_kShown.iKind = pkText->GetKind();
    }
    ++g_kShown.iCount;
    return new SystemMessageTask;
}

const char* MessageText(unsigned int uiId)
{
    return uiId == 25000 ? "ゲームサーバーとの接続が切れました。" : nullptr;
}

TEST_F(RvGameSceneTest, ALostGameServerIsToldByTheProcessManagerAndItsAcknowledgementLeadsBackToTheTitle)
{
    g_kShown = SystemMessageRequest();
    NiAppFramework::SetMessageTextSource(&MessageText);
    RvTaskFactory::Register(RV_TASK_TYPE_INTERFACE_SYSTEM_MSG, &MakeSystemMessage);
    RegisterLoginTasks();
    // In play the scene leaves the UI's events to the game and shows nothing of its own.
    Tick();
    EXPECT_EQ(m_kUI.m_iTakes, 0);
    EXPECT_TRUE(m_kUI.m_kCalls.empty());

    // The game server is lost: the game process manager asks for its system message (interface 19): requester type
    // 17, kind 1, the text of client message 25000; once.
    m_kManager.PostMessage(new RvTaskMessage(161));
    Tick();
    m_kManager.PostMessage(new RvTaskMessage(161));
    Tick();
    EXPECT_EQ(g_kShown.iRequester, RvGameProcManager::TYPE_ID);
    EXPECT_EQ(g_kShown.iKind, 1);
    EXPECT_EQ(g_kShown.kText, "ゲームサーバーとの接続が切れました。");
    EXPECT_NE(m_kManager.FindTask(RV_TASK_TYPE_INTERFACE_SYSTEM_MSG), nullptr);
    EXPECT_TRUE(m_kUI.m_kCalls.empty());
    ASSERT_NE(m_kManager.FindTask(RvGameScene::TYPE_ID), nullptr);

    // The acknowledgement (961 to the game process manager) starts the logout task; the scene then leaves for the
    // title.
    m_kManager.PostMessageToType(new RvTaskMessage(961), RvGameProcManager::TYPE_ID);
    Tick();
    Tick();
    Tick();
    EXPECT_EQ(m_kManager.FindTask(RvGameScene::TYPE_ID), nullptr);
    EXPECT_NE(m_kManager.FindTask(RV_TASK_TYPE_TITLE_SCENE), nullptr);
    NiAppFramework::SetMessageTextSource(nullptr);
}

// Any task of a type the test gives, noting the codes it is sent.
class NotingTask : public RvTask
{
public:
    NotingTask(int32_t iTypeId, std::vector<uint32_t>* pkCodes) : m_pkCodes(pkCodes) { SetTypeId(iTypeId); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (pkMessage && m_pkCodes)
            m_pkCodes->push_back(pkMessage->GetCode());
        return true;
    }

private:
    std::vector<uint32_t>* m_pkCodes;
};

class RestartScene : public RvSceneTask
{
public:
    RestartScene() : RvSceneTask(RV_TASK_TYPE_RESTART_SCENE, "Restart Scene") {}
};

TEST(RvGameSceneLogoutTest, AFinishedLogoutLeadsToTheCharacterListOrEndsTheProgram)
{
    enum Road
    {
        STAYS,
        CHARACTER_LIST,
        PROGRAM_ENDS,
    };
    const struct
    {
        int32_t iMode;   // of the logout request (message 25)
        int32_t iAnswer; // the server's final answer (218)
        bool bFadeEndTold;
        Road eRoad;
    } akCases[] = {
        // Back to the character list once the field has faded out.
        {0, 0, true, CHARACTER_LIST},
        // Without word of the fade's end the scene goes on a little after the fade's length.
        {0, 0, false, CHARACTER_LIST},
        // Leaving the game: the program is asked to close.
        {1, 0, true, PROGRAM_ENDS},
        // A refused logout leaves the player in the field.
        {0, -1, true, STAYS},
        // A channel change is not a logout.
        {3, 0, true, STAYS},
    };
    for (const auto& kCase : akCases) {
        SCOPED_TRACE(testing::Message() << "mode " << kCase.iMode << " answer " << kCase.iAnswer);
        std::vector<uint32_t> kCodes;
        RvTaskManager kManager;
        kManager.SetActive(true);
        RegisterLoginTasks();
        RvTaskFactory::Register(RV_TASK_TYPE_LOGOUT_REQUEST, [](const RvTaskMessage*) -> RvTask* {
            return new NotingTask(RV_TASK_TYPE_LOGOUT_REQUEST, nullptr);
        });
        RvTaskFactory::Register(RV_TASK_TYPE_RESTART_SCENE,
                                [](const RvTaskMessage*) -> RvTask* { return new RestartScene; });
        ASSERT_NE(kManager.RegisterTask(new NotingTask(999, &kCodes), "Noting", 200, 0.0f, true, true), 0);
        ASSERT_NE(kManager.RegisterTask(new RvGameScene, RvGameScene::SCENE_NAME, 5, 0.0f, true, false), 0);
        float fTime = 0.0f;
        const auto Tick = [&kManager, &fTime](int iTurns, float fStep = 0.016f) {
            for (int i = 0; i < iTurns; ++i)
                kManager.Tick(fTime += fStep);
        };
        Tick(2);

        kManager.PostMessage(new RvTaskMessage(25, kCase.iMode));
        Tick(2);
        ASSERT_NE(kManager.FindTask(RV_TASK_TYPE_LOGOUT_REQUEST), nullptr);
        kManager.PostMessage(new RvTaskMessage(218, kCase.iAnswer));
        Tick(3);
        const RvGameProcManager* pkProcManager =
            dynamic_cast<const RvGameProcManager*>(kManager.FindTask(RvGameProcManager::TYPE_ID));
        ASSERT_NE(pkProcManager, nullptr);
        // The logout task, which saves the layout when it goes, is there for both roads out.
        EXPECT_EQ(kManager.FindTask(RV_TASK_TYPE_LOGOUT) != nullptr, kCase.eRoad != STAYS);
        EXPECT_EQ(pkProcManager->GetFinishedLogout(), kCase.eRoad == STAYS ? -1 : kCase.iMode);
        const bool bFadedOut = std::count(kCodes.begin(), kCodes.end(), RV_TMES_FADE_OUT) == 1;
        EXPECT_EQ(bFadedOut, kCase.eRoad == CHARACTER_LIST);
        EXPECT_EQ(std::count(kCodes.begin(), kCodes.end(), RV_TMES_CLOSE_APPLICATION),
                  kCase.eRoad == PROGRAM_ENDS ? 1 : 0);

        if (kCase.bFadeEndTold)
            kManager.PostMessage(new RvTaskMessage(RV_TMES_FADE_OUT_ENDED));
        else
            Tick(40, 0.1f);
        Tick(3);
        EXPECT_EQ(kManager.FindTask(RV_TASK_TYPE_RESTART_SCENE) != nullptr, kCase.eRoad == CHARACTER_LIST);
        EXPECT_EQ(kManager.FindTask(RvGameScene::TYPE_ID) != nullptr, kCase.eRoad != CHARACTER_LIST);
        kManager.Shutdown();
        RvTaskFactory::UnregisterAll();
    }
}

} // namespace
