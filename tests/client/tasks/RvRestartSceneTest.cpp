// The restart scene, the way back from the field to the character list: the game server's task ends, the lobby
// task comes back at the outside options' address (or this machine's port 5555), the kept account logs in again,
// and the accepted login brings the character scene; a lobby that cannot be reached, refuses or is lost starts the
// login again at the title.

#include "client/tasks/RvRestartScene.h"

#include "client/app/OptionFiles.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessage142.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/RvUserInfoTask.h"
#include "engine/system/NiLog.h"
#include "platform/testing/debug.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Any task of a type the test gives, keeping the accounts it is sent.
class AccountProbe : public RvTask
{
public:
    AccountProbe(int32_t iTypeId, std::vector<std::pair<std::string, std::string>>* pkAccounts)
        : m_pkAccounts(pkAccounts)
    {
        SetTypeId(iTypeId);
    }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (const auto* pkAccount = dynamic_cast<const RvTaskMessage142*>(pkMessage); pkAccount && m_pkAccounts)
            m_pkAccounts->emplace_back(pkAccount->GetAccountName(), pkAccount->GetPassword());
        return true;
    }

private:
    std::vector<std::pair<std::string, std::string>>* m_pkAccounts;
};

class RvRestartSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetOutsideOptions().Set("ip", "127.0.0.1");
        GetOutsideOptions().SetInt("port", 47001);
        Fresh();
    }
    void TearDown() override
    {
        m_spManager->Shutdown();
        GetOutsideOptions().Clear();
        RvTaskFactory::UnregisterAll();
    }
    // A manager as the field leaves it: the account holder with the account that logged in, and the game server's
    // task of the logout that has just ended.
    void Fresh()
    {
        if (m_spManager)
            m_spManager->Shutdown();
        m_spManager = std::make_unique<RvTaskManager>();
        m_spManager->SetActive(true);
        m_kAccounts.clear();
        ASSERT_NE(m_spManager->RegisterTask(new RvUserInfoTask, RvUserInfoTask::TASK_NAME, RvUserInfoTask::RUN_ORDER,
                                            0.0f, true, true),
                  0);
        m_spManager->PostMessage(new RvTaskMessage142("sample", "pw-Zq9x-1"));
        Tick(2);
        ASSERT_NE(m_spManager->RegisterTask(new AccountProbe(999, &m_kAccounts), "Probe", 200, 0.0f, true, true), 0);
        ASSERT_NE(m_spManager->RegisterTask(new AccountProbe(RV_TASK_TYPE_GAMESV_NETWORK, nullptr), "GameNetwork", 177,
                                            0.0f, true, true),
                  0);
    }
    void Tick(int iTurns)
    {
        for (int i = 0; i < iTurns; ++i)
            m_spManager->Tick(m_fTime += 0.016f);
    }
    RvTask* Find(int32_t iTypeId) const { return m_spManager->FindTask(iTypeId); }
    // The scene begun; the lines it logged.
    std::vector<std::string> Begin()
    {
        NiLogSetChannel(RvRestartScene::LOG_CHANNEL, true, -1, false);
        plat::testing::CaptureDebugOutput(true);
        EXPECT_NE(m_spManager->RegisterTask(new RvRestartScene, RvRestartScene::SCENE_NAME, 5, 0.0f, true, false), 0);
        Tick(1);
        std::vector<std::string> kLines = plat::testing::CapturedDebugOutput();
        plat::testing::CaptureDebugOutput(false);
        NiLogSetChannel(RvRestartScene::LOG_CHANNEL, false, -1, false);
        return kLines;
    }
    static bool Logged(const std::vector<std::string>& kLines, const std::string& kText)
    {
        for (const std::string& kLine : kLines)
            if (kLine.find(kText) != std::string::npos)
                return true;
        return false;
    }

    std::unique_ptr<RvTaskManager> m_spManager;
    float m_fTime = 0.0f;
    std::vector<std::pair<std::string, std::string>> m_kAccounts;
};

TEST_F(RvRestartSceneTest, TheLobbyComesBackAtTheOptionsAddressOrThisMachinesDefault)
{
    const struct
    {
        const char* pcHost; // the outside option "ip", null when missing
        int iPort;          // "port", 0 when missing
        const char* pcLine;
    } akCases[] = {
        {"127.0.0.1", 47001, "Connect Lobby Server. IP:[127.0.0.1] Port:[47001]"},
        {nullptr, 0, "Connect Lobby Server. IP:[localhost] Port:[5555]"},
    };
    for (const auto& kCase : akCases) {
        SCOPED_TRACE(kCase.pcLine);
        GetOutsideOptions().Clear();
        if (kCase.pcHost)
            GetOutsideOptions().Set("ip", kCase.pcHost);
        if (kCase.iPort)
            GetOutsideOptions().SetInt("port", kCase.iPort);
        Fresh();
        EXPECT_TRUE(Logged(Begin(), kCase.pcLine));
        Tick(1);
        EXPECT_EQ(Find(RV_TASK_TYPE_GAMESV_NETWORK), nullptr);
        EXPECT_NE(Find(RV_TASK_TYPE_LOBBY_NETWORK), nullptr);
    }
}

TEST_F(RvRestartSceneTest, TheKeptAccountLogsInAgainAndTheAnswerChoosesTheNextScene)
{
    const struct
    {
        uint32_t uiCode; // the lobby's word after the connection
        int32_t iResult;
        int32_t iNextScene;
    } akCases[] = {
        // The accepted login: the character list.
        {152, 0, RV_TASK_TYPE_CHARACTER_SCENE},
        // A refused login, a lost lobby: the title, and the login starts again.
        {152, -3, RV_TASK_TYPE_TITLE_SCENE},
        {139, 0, RV_TASK_TYPE_TITLE_SCENE},
    };
    for (const auto& kCase : akCases) {
        SCOPED_TRACE(testing::Message() << kCase.uiCode << " " << kCase.iResult);
        Fresh();
        Begin();
        // The test speaks for the lobby.
        m_spManager->EndTaskByType(RV_TASK_TYPE_LOBBY_NETWORK);
        Tick(1);
        // Connected: the account the holder kept, with its password.
        m_spManager->PostMessage(new RvTaskMessage(138, 0));
        Tick(2);
        ASSERT_EQ(m_kAccounts.size(), 1u);
        EXPECT_EQ(m_kAccounts[0], std::make_pair(std::string("sample"), std::string("pw-Zq9x-1")));
        m_spManager->PostMessage(new RvTaskMessage(kCase.uiCode, kCase.iResult));
        Tick(3);
        EXPECT_EQ(Find(RvRestartScene::TYPE_ID), nullptr);
        EXPECT_NE(Find(kCase.iNextScene), nullptr);
        // The title's account holder is a new one, without the account.
        const auto* pkUser = dynamic_cast<const RvUserInfoTask*>(Find(RV_TASK_TYPE_USER_INFO));
        ASSERT_NE(pkUser, nullptr);
        EXPECT_EQ(std::string(pkUser->GetAccountName()),
                  kCase.iNextScene == RV_TASK_TYPE_CHARACTER_SCENE ? "sample" : "");
    }
}

// No lobby connection: nothing is sent, and the login starts again at the title.
TEST_F(RvRestartSceneTest, WithoutALobbyTheLoginStartsAgainAtTheTitle)
{
    Begin();
    m_spManager->EndTaskByType(RV_TASK_TYPE_LOBBY_NETWORK);
    Tick(1);
    m_spManager->PostMessage(new RvTaskMessage(138, -1));
    Tick(3);
    EXPECT_TRUE(m_kAccounts.empty());
    EXPECT_EQ(Find(RvRestartScene::TYPE_ID), nullptr);
    EXPECT_NE(Find(RV_TASK_TYPE_TITLE_SCENE), nullptr);
}

} // namespace
