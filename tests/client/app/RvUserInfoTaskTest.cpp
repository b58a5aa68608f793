/*
 * Drives the user info task through a real task manager and checks what it keeps, what it logs and
 * what it passes on. A fixture registers that task beside two recording listeners, one with type
 * 190 for the game server side and one that sees broadcasts. Tests either send a message and read
 * the task's getters straight afterwards, or post one by type and tick the manager to have it
 * handled. State builds up within a test, so the order of the messages matters.
 */
#include "client/app/RvUserInfoTask.h"

#include "client/app/RvClientLog.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage142.h"
#include "client/app/RvTaskMessage153.h"
#include "client/app/RvTaskMessage219.h"
#include "client/app/RvTaskMessage220.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rvuserinfotask_test {

using talveri::test::ScratchFolder;

// Stands for the game-server network task (type 190) and for whoever waits for 219.
class ListenerTask : public RvTask
{
public:
    explicit ListenerTask(int32_t iTypeId)
    {
        SetTypeId(iTypeId);
        SetName("Listener");
    }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        m_kCodes.push_back(pkMessage->GetCode());
        // A message with code 219 may be a plain RvTaskMessage without a list. The cast then gives
        // null, so the code is recorded but no size is.
        if (auto* pkList = dynamic_cast<const RvTaskMessage219*>(pkMessage))
            m_kListSizes.push_back(pkList->GetEntries().size());
        return true;
    }
    std::vector<uint32_t> m_kCodes;
    std::vector<size_t> m_kListSizes;
};

class RvUserInfoTaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tasks are handed over as raw pointers and never deleted here. The pointers kept in
        // the fixture are for looking at the tasks until Shutdown.
        m_kManager.SetActive(true);
        m_pkInfo = new RvUserInfoTask;
        m_pkNetwork = new ListenerTask(190);
        m_pkWaiter = new ListenerTask(500);
        m_kManager.RegisterTask(m_pkInfo, RvUserInfoTask::TASK_NAME, 6, 0.0f, true, true);
        m_kManager.RegisterTask(m_pkNetwork, "GameSvNetwork", 177, 0.0f, true, true);
        m_kManager.RegisterTask(m_pkWaiter, "Waiter", 100, 0.0f, true, true);
        Tick(0.0f);
    }
    void TearDown() override { m_kManager.Shutdown(); }

    void Tick(float fTime) { m_kManager.Tick(fTime); }

    RvTaskManager m_kManager;
    RvUserInfoTask* m_pkInfo = nullptr;
    ListenerTask* m_pkNetwork = nullptr;
    ListenerTask* m_pkWaiter = nullptr;
};

TEST_F(RvUserInfoTaskTest, TheLoginIsLoggedWithTheAccountNameOnly)
{
    ScratchFolder kFolder;
    ASSERT_TRUE(RvClientLog::Open((kFolder / "TalveriClient.log").c_str()));
    m_kManager.SendMessage(new RvTaskMessage142("player01", "s3cret-Pass"));
    // The log is closed before it is read back below.
    RvClientLog::Close();

    EXPECT_STREQ(m_pkInfo->GetAccountName(), "player01");
    // Shows that the password did arrive, so its absence from the log is not just a message that
    // went unhandled.
    EXPECT_STREQ(m_pkInfo->GetPassword(), "s3cret-Pass");
    const std::string kLog = kFolder.Read("TalveriClient.log");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(kLog.rfind("Client Start\xE3\x80\x80", 0), 0u);
    EXPECT_NE(kLog.find("player01"), std::string::npos);
    EXPECT_EQ(kLog.find("s3cret-Pass"), std::string::npos);
}

TEST_F(RvUserInfoTaskTest, SelectionsConnectionAndServerAddress)
{
    // Each row gives the whole state expected after its message, on top of what earlier rows left.
    // For example, -1 changes the number but keeps gs2.example:18666, while the next row's address
    // without a port clears host and port together.
    struct Step
    {
        const char* pcWhat;
        RvTaskMessage* pkMessage;
        int32_t iConnection;
        const char* pcHost;
        int iPort;
        int32_t iBoardMode;
    } akSteps[] = {
        {"a failed lobby answer keeps the number", new RvTaskMessage153(-4, "x:1"), 0, "", 0, -1},
        {"a lobby answer of 0 or more is the number", new RvTaskMessage153(12, "10.0.0.5:20666"), 12, "", 0, -1},
        {"the next server: number and address", new RvTaskMessage220(33, "gs2.example:18666"), 33, "gs2.example", 18666,
         -1},
        {"a board mode", new RvTaskMessage(261, 4), 33, "gs2.example", 18666, 4},
        {"the selection resets the board mode", new RvTaskMessage(143, 2, 5), 33, "gs2.example", 18666, -1},
        {"a negative number keeps the address", new RvTaskMessage220(-1, "ignored:1"), -1, "gs2.example", 18666, -1},
        {"an address without a port gives none", new RvTaskMessage220(34, "lonehost"), 34, "", 0, -1},
        {"the highest port", new RvTaskMessage220(35, "h:65535"), 35, "h", 65535, -1},
        {"the lowest port", new RvTaskMessage220(35, "h:1"), 35, "h", 1, -1},
        {"port 0 gives none", new RvTaskMessage220(35, "h:0"), 35, "", 0, -1},
        {"port 65536 gives none", new RvTaskMessage220(35, "h:65536"), 35, "", 0, -1},
        {"a port that would overflow an int gives none", new RvTaskMessage220(35, "h:99999999999"), 35, "", 0, -1},
        {"a sign gives none", new RvTaskMessage220(35, "h:-5000"), 35, "", 0, -1},
        {"trailing text gives none", new RvTaskMessage220(35, "h:80x"), 35, "", 0, -1},
        {"an empty port gives none", new RvTaskMessage220(35, "h:"), 35, "", 0, -1},
        {"leading zeros are digits", new RvTaskMessage220(35, "h:0080"), 35, "h", 80, -1},
    };
    for (const Step& kStep : akSteps) {
        SCOPED_TRACE(kStep.pcWhat);
        m_kManager.SendMessage(kStep.pkMessage);
        EXPECT_EQ(m_pkInfo->GetConnectionNumber(), kStep.iConnection);
        EXPECT_STREQ(m_pkInfo->GetServerHost(), kStep.pcHost);
        EXPECT_EQ(m_pkInfo->GetServerPort(), kStep.iPort);
        EXPECT_EQ(m_pkInfo->GetBoardMode(), kStep.iBoardMode);
    }
    // Both values come from the single 143 message in the table, so the later server messages must
    // have left them alone.
    EXPECT_EQ(m_pkInfo->GetSelectionA(), 2);
    EXPECT_EQ(m_pkInfo->GetSelectionB(), 5);

    m_pkInfo->SetWorldName("Tokyo");
    m_pkInfo->SetWorldName(nullptr);
    m_pkInfo->SetWorldId(3);
    // The null name given after "Tokyo" is ignored rather than clearing it.
    EXPECT_STREQ(m_pkInfo->GetWorldName(), "Tokyo");
    EXPECT_EQ(m_pkInfo->GetWorldId(), 3);
}

TEST_F(RvUserInfoTaskTest, TheChannelListIsAskedForAtMostEveryTenSeconds)
{
    auto Ask = [&](float fTime) {
        m_kManager.PostMessageToType(new RvTaskMessage(167), RvUserInfoTask::TYPE_ID);
        Tick(fTime);
        // The second tick gives anything posted during the first one a chance to be delivered.
        Tick(fTime + 0.01f);
    };
    // The first request goes to the game server.
    Ask(1.0f);
    EXPECT_EQ(m_pkNetwork->m_kCodes, std::vector<uint32_t>{167});
    EXPECT_TRUE(m_pkWaiter->m_kListSizes.empty());
    // The answer replaces the kept list.
    std::vector<RvTaskMessage219::Entry> kList = {{0, "Channel 1", true, 3}, {1, "Channel 2", false, 0}};
    m_kManager.SendMessage(new RvTaskMessage219(kList));
    ASSERT_EQ(m_pkInfo->GetChannelList().size(), 2u);
    m_kManager.SendMessage(new RvTaskMessage(143, 0, 1));
    // The 143 message set selection B to 1, which picks the second entry; 7 matches nothing in a
    // list of two and yields empty text.
    EXPECT_STREQ(m_pkInfo->GetSelectionText(), "Channel 2");
    EXPECT_STREQ(m_pkInfo->GetSelectionText(7), "");

    // Within ten seconds the kept list answers at once, as 219 to every task.
    Ask(9.0f);
    EXPECT_EQ(std::count(m_pkNetwork->m_kCodes.begin(), m_pkNetwork->m_kCodes.end(), 167u), 1);
    // The first 2 is the server's answer sent above, the second is the kept list sent again for
    // the request at 9.0, 8 seconds after the forwarded one.
    EXPECT_EQ(m_pkWaiter->m_kListSizes, (std::vector<size_t>{2, 2}));
    // A plain 219 without a list keeps the kept one.
    m_kManager.SendMessage(new RvTaskMessage(219));
    EXPECT_EQ(m_pkInfo->GetChannelList().size(), 2u);
    // After ten seconds the server is asked again.
    Ask(11.5f);
    // 11.5 is 10.5 seconds after the forwarded request but only 2.5 after the one answered from
    // the kept list, so such an answer does not restart the wait.
    EXPECT_EQ(std::count(m_pkNetwork->m_kCodes.begin(), m_pkNetwork->m_kCodes.end(), 167u), 2);
}

} // namespace rvuserinfotask_test
