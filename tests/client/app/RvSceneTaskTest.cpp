#include "client/app/RvSceneTask.h"

#include "client/app/RvCharacterScene.h"
#include "client/app/RvGameProcManager.h"
#include "client/app/RvGameScene.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTitleScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rvscenetask_test {

// A stand-in for the tasks of later subsystems; records the codes it gets.
class SceneProbe : public RvTask
{
public:
    explicit SceneProbe(int32_t iTypeId)
    {
        SetTypeId(iTypeId);
        SetName("SceneProbe");
    }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        m_kCodes.push_back(pkMessage->GetCode());
        m_kParams.push_back(pkMessage->GetParam1());
        return true;
    }
    std::vector<uint32_t> m_kCodes;
    std::vector<int32_t> m_kParams;
};

template <int32_t TYPE> RvTask* CreateSceneProbe(const RvTaskMessage*)
{
    return new SceneProbe(TYPE);
}

class RvSceneTaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_kManager.SetActive(true);
        // The network, the title screen, the character screens, the lobby task, the
        // cut-scene player, two of the game scene's tasks and one standing process.
        RvTaskFactory::Register(188, &CreateSceneProbe<188>);
        RvTaskFactory::Register(86, &CreateSceneProbe<86>);
        RvTaskFactory::Register(84, &CreateSceneProbe<84>);
        RvTaskFactory::Register(83, &CreateSceneProbe<83>);
        RvTaskFactory::Register(179, &CreateSceneProbe<179>);
        RvTaskFactory::Register(180, &CreateSceneProbe<180>);
        RvTaskFactory::Register(187, &CreateSceneProbe<187>);
    }
    void TearDown() override
    {
        m_kManager.Shutdown();
        RvTaskFactory::UnregisterAll();
    }

    void Tick() { m_kManager.Tick(m_fTime += 0.016f); }
    SceneProbe* Probe(int32_t iTypeId) { return dynamic_cast<SceneProbe*>(m_kManager.FindTask(iTypeId)); }
    std::string SceneName()
    {
        for (int32_t iType : {87, 85, 13}) {
            if (RvTask* pkScene = m_kManager.FindTask(iType))
                return pkScene->GetName();
        }
        return "";
    }
    // Posts a message addressed to the scene of that type and lets two ticks pass.
    void ToScene(int32_t iType, uint32_t uiCode, int32_t iParam1 = 0)
    {
        m_kManager.PostMessageToType(new RvTaskMessage(uiCode, iParam1), iType);
        Tick();
        Tick();
    }

    RvTaskManager m_kManager;
    float m_fTime = 0.0f;
};

TEST_F(RvSceneTaskTest, TheTitleSceneRegistersItsTasksAndLeadsToTheCharacterScene)
{
    ASSERT_NE(m_kManager.RegisterTask(new RvTitleScene, RvTitleScene::SCENE_NAME, 5, 0.0f, true, false), 0);
    Tick();
    Tick();

    struct Want
    {
        int32_t iType;
        const char* pcName;
        int32_t iRunOrder;
    } akWant[] = {
        {188, "Network", 178},
        {178, "UserInfo", 6},
        {86, "InterfaceTitle", 155},
    };
    for (const Want& kWant : akWant) {
        RvTask* pkTask = m_kManager.FindTask(kWant.iType);
        ASSERT_NE(pkTask, nullptr) << kWant.pcName;
        EXPECT_STREQ(pkTask->GetName(), kWant.pcName);
        EXPECT_EQ(pkTask->GetRunOrder(), kWant.iRunOrder);
    }

    // Message 5 to anyone else does nothing; addressed to the title scene it changes scenes.
    m_kManager.PostMessage(new RvTaskMessage(5));
    Tick();
    EXPECT_EQ(SceneName(), "Title Scene");
    ToScene(87, 5);
    EXPECT_EQ(SceneName(), "Character Scene");
    EXPECT_EQ(m_kManager.FindTask(86), nullptr);  // the title screen ended
    EXPECT_NE(m_kManager.FindTask(188), nullptr); // the network and account tasks stay
    EXPECT_NE(m_kManager.FindTask(178), nullptr);
    EXPECT_STREQ(m_kManager.FindTask(84)->GetName(), "RvInterfaceCharaSelect");
    EXPECT_EQ(m_kManager.FindTask(84)->GetRunOrder(), 156);
    EXPECT_STREQ(m_kManager.FindTask(83)->GetName(), "RvInterfaceCharaMake");
    EXPECT_EQ(m_kManager.FindTask(83)->GetRunOrder(), 157);
}

TEST_F(RvSceneTaskTest, TheCharacterScenePassesItsMessagesOnAndEntersTheGame)
{
    ASSERT_NE(m_kManager.RegisterTask(new RvCharacterScene, RvCharacterScene::SCENE_NAME, 5, 0.0f, true, false), 0);
    RvTask* pkLobby = new SceneProbe(189);
    m_kManager.RegisterTask(pkLobby, "LobbyNetwork", 176, 0.0f, true, true);
    Tick();
    Tick();
    SceneProbe* pkSelect = Probe(84);
    SceneProbe* pkMake = Probe(83);
    ASSERT_NE(pkSelect, nullptr);
    ASSERT_NE(pkMake, nullptr);

    ToScene(85, 4);
    ToScene(85, 5, 3);
    ToScene(85, 6);
    EXPECT_EQ(pkSelect->m_kCodes, std::vector<uint32_t>{4});
    EXPECT_EQ(pkMake->m_kCodes, (std::vector<uint32_t>{5, 6}));
    EXPECT_EQ(pkMake->m_kParams.front(), 3); // 5 keeps its param1

    // 7 with param1 0: the character screens and the lobby task end, the game scene begins.
    ToScene(85, 7, 0);
    Tick();
    EXPECT_EQ(SceneName(), "Game Scene");
    EXPECT_EQ(m_kManager.FindTask(84), nullptr);
    EXPECT_EQ(m_kManager.FindTask(83), nullptr);
    EXPECT_EQ(m_kManager.FindTask(189), nullptr);
}

TEST_F(RvSceneTaskTest, TheGameSceneRegistersTheGameSystemTasksAndEndsThem)
{
    ASSERT_NE(m_kManager.RegisterTask(new RvGameScene, RvGameScene::SCENE_NAME, 5, 0.0f, true, false), 0);
    Tick();
    Tick();

    struct Want
    {
        int32_t iType;
        const char* pcName;
        int32_t iRunOrder;
    } akWant[] = {
        {176, "GameSystem", 1}, {17, "GameProcManager", 4},    {179, "UnitInfo", 7},
        {180, "PlayerInfo", 8}, {187, "SearchListUpdate", 18},
    };
    for (const Want& kWant : akWant) {
        RvTask* pkTask = m_kManager.FindTask(kWant.iType);
        ASSERT_NE(pkTask, nullptr) << kWant.pcName;
        EXPECT_STREQ(pkTask->GetName(), kWant.pcName);
        EXPECT_EQ(pkTask->GetRunOrder(), kWant.iRunOrder);
    }
    // Unregistered subsystems' tasks are simply not there.
    EXPECT_EQ(m_kManager.FindTask(181), nullptr);
    EXPECT_EQ(m_kManager.FindTask(177), nullptr);
    // The standing process belongs to the process manager.
    auto* pkProc = dynamic_cast<RvGameProcManager*>(m_kManager.FindTask(17));
    ASSERT_NE(pkProc, nullptr);
    ASSERT_NE(pkProc->GetSlot(187), nullptr);
    EXPECT_EQ(pkProc->GetSlot(187)->m_iSerial, m_kManager.FindTask(187)->GetSerial());

    // Leaving the game (to the character selection) ends all of it.
    auto* pkScene = dynamic_cast<RvSceneTask*>(m_kManager.FindTask(13));
    ASSERT_NE(pkScene, nullptr);
    ASSERT_TRUE(pkScene->ChangeScene(new RvCharacterScene));
    Tick();
    Tick();
    for (int32_t iType : {176, 17, 179, 180, 187, 13})
        EXPECT_EQ(m_kManager.FindTask(iType), nullptr) << iType;
    EXPECT_EQ(SceneName(), "Character Scene");
}

} // namespace rvscenetask_test
