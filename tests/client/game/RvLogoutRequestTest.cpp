/*
 * Runs logout and channel requests through a real RvGameProcManager on a clock the tests advance
 * by hand, with and without a game server. Post hands a message to the manager and lets a second
 * pass, Request looks up the running request task, and Seen lists what the process manager's probe
 * received. Together with the chat lines they show when the countdown starts, when features are
 * paused and resumed, and who ends the request. WithServer has to come before the first request of
 * a test that needs a server.
 */
#include "client/game/RvLogoutRequest.h"

#include "client/app/RvGameProcManager.h"
#include "client/app/RvGameServerLink.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskTypes.h"
#include "tests/client/game/CoomonTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rvlogoutrequest_test {

using talveri::test::MessageProbe;
using talveri::test::SeenMessage;

// The first parameters of the pause messages, and again of the resume messages. They are compared
// as a whole vector, so order and number count: a feature paused twice or left out fails the test.
const std::vector<int32_t> kFeatures = {19, 18, 22, 23, 25, 64, 59, 52, 50, 166, 165, 164, 46, 82};

class RvLogoutRequestTest : public talveri::test::CoomonTest
{
protected:
    void SetUp() override
    {
        // The %d takes the seconds left, giving lines such as "out in 10". Logout uses texts 51
        // and 52, a channel change 2 and 3.
        SystemText(51, "out in %d");
        SystemText(52, "out cancelled");
        SystemText(2, "channel in %d");
        SystemText(3, "channel cancelled");
        Start();
        RegisterLogoutRequestTask();
        Register(new RvGameProcManager, RvGameProcManager::TASK_NAME, 4);
        // Continues from the time the base fixture has reached, so the manager's clock does not
        // jump back.
        m_fNow = m_fTime;
    }
    void TearDown() override
    {
        Finish();
        // The factory entry and the connected state are global, so both are undone here; otherwise
        // a later test without a server would still find one connected.
        RvTaskFactory::Unregister(RvLogoutRequest::TYPE_ID);
        RvSetGameServerConnected(false);
    }
    void WithServer()
    {
        Register(new MessageProbe(190), "GameNetwork", 5);
        RvSetGameServerConnected(true);
    }
    // Runs the manager's clock on in steps of 0.25 s.
    void RunFor(float fSeconds)
    {
        // The small margin keeps rounding from adding a tick: one second is exactly four steps. A
        // time that is not a multiple of 0.25 is rounded up to the next step.
        for (float fEnd = m_fNow + fSeconds; m_fNow < fEnd - 0.001f;) {
            m_fNow += 0.25f;
            m_pkManager->Tick(m_fNow);
        }
    }
    void Post(RvTaskMessage* pkMessage)
    {
        // The second run here counts towards a running countdown, so the test times below must
        // include it.
        m_pkManager->PostMessage(pkMessage);
        RunFor(1.0f);
    }
    RvLogoutRequest* Request() const
    {
        // Null once the request has ended. The tests look it up afresh each time, because a kept
        // pointer would not survive that end.
        return dynamic_cast<RvLogoutRequest*>(m_pkManager->FindTask(RvLogoutRequest::TYPE_ID));
    }
    // The first parameters of the messages of a code that the process manager's probe saw.
    std::vector<int32_t> Seen(uint32_t uiCode) const
    {
        // The probe's record grows until Clear, so a result covers all messages since then, not
        // just those of the last Post.
        std::vector<int32_t> kParams;
        for (const SeenMessage& kSeen : m_pkProc->m_kSeen)
            if (kSeen.uiCode == uiCode)
                kParams.push_back(kSeen.iParam1);
        return kParams;
    }

    float m_fNow = 0.0f;
};

} // namespace rvlogoutrequest_test

using namespace rvlogoutrequest_test;

TEST_F(RvLogoutRequestTest, WithoutServerCountsDownSilentlyLocksInTheLastSecondAndEndsItself)
{
    Post(new RvTaskMessage(RV_TMES_LOGOUT_REQUEST, 0, 0));
    ASSERT_NE(Request(), nullptr);
    // Mode 0 was asked for; without a server the request runs as mode 2.
    EXPECT_EQ(Request()->GetMode(), 2);
    EXPECT_EQ(Seen(165).size(), 1u);
    RunFor(8.5f); // 1.2 s left
    EXPECT_TRUE(Seen(RV_TMES_PAUSE_PROCESS).empty());
    RunFor(0.5f);
    EXPECT_EQ(Seen(RV_TMES_PAUSE_PROCESS), kFeatures);
    EXPECT_TRUE(Request()->IsLocked());
    RunFor(2.5f);
    // With no server to answer, the final 218 comes from the client's own side, and the request
    // then has itself ended.
    EXPECT_EQ(Seen(218), std::vector<int32_t>{0});
    EXPECT_EQ(Seen(RV_TMES_END_PROCESS), std::vector<int32_t>{RV_TASK_TYPE_LOGOUT_REQUEST});
    EXPECT_EQ(Request(), nullptr);
    EXPECT_EQ(Seen(RV_TMES_RESUME_PROCESS), kFeatures);
    EXPECT_TRUE(Seen(166).empty());
    EXPECT_TRUE(m_pkChat->ChatLines().empty());
}

TEST_F(RvLogoutRequestTest, ServerCountdownShowsTheSecondsAndReleasesTheWindowsAtTheEnd)
{
    WithServer();
    Post(new RvTaskMessage(RV_TMES_LOGOUT_REQUEST, 1, 0));
    RunFor(3.0f);
    ASSERT_NE(Request(), nullptr);
    // -1 means that the countdown has not begun: three further seconds change nothing until the
    // server's 217 arrives.
    EXPECT_FLOAT_EQ(Request()->GetCountdown(), -1.0f);
    EXPECT_TRUE(m_pkChat->ChatLines().empty());

    Post(new RvTaskMessage(217, 0));
    // Eleven seconds outlast the countdown, yet the request stays alive, waiting for 218. The
    // player is told at 10, 5, 3, 2 and 1 seconds only.
    RunFor(11.0f);
    const std::vector<std::string> kCountdown = {"7:out in 10", "7:out in 5", "7:out in 3", "7:out in 2", "7:out in 1"};
    EXPECT_EQ(m_pkChat->ChatLines(), kCountdown);
    EXPECT_EQ(Seen(RV_TMES_PAUSE_PROCESS), kFeatures);
    EXPECT_TRUE(Seen(218).empty()); // the server gives the final answer
    ASSERT_NE(Request(), nullptr);

    Post(new RvTaskMessage(218, 0));
    EXPECT_EQ(Request(), nullptr);
    EXPECT_EQ(Seen(RV_TMES_RESUME_PROCESS), kFeatures);
    EXPECT_TRUE(Seen(166).empty());
    EXPECT_EQ(m_pkChat->ChatLines(), kCountdown);
}

TEST_F(RvLogoutRequestTest, ChannelRequestsRepeatedChangedAndEndedEarly)
{
    WithServer();
    Post(new RvTaskMessage(RV_TMES_LOGOUT_REQUEST, 3, 4));
    EXPECT_EQ(Seen(168), std::vector<int32_t>{4});
    Post(new RvTaskMessage(RV_TMES_LOGOUT_REQUEST, 3, 4));
    // The same channel again sends nothing new: the list still holds the single 4.
    EXPECT_EQ(Seen(168), std::vector<int32_t>{4});
    EXPECT_TRUE(m_pkChat->ChatLines().empty());
    // 261 is 256 + 5, so the server gets 5 while the request keeps the full 261. The changed
    // channel also cancels the old request, hence the chat line.
    Post(new RvTaskMessage(RV_TMES_LOGOUT_REQUEST, 3, 261)); // the channel goes as a byte
    EXPECT_EQ(Seen(168), (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(m_pkChat->ChatLines(), std::vector<std::string>{"7:channel cancelled"});
    ASSERT_NE(Request(), nullptr);
    EXPECT_EQ(Request()->GetChannel(), 261);

    // Ended by another task before any answer: the server is told and the player too.
    Clear();
    Post(new RvTaskMessage(RV_TMES_END_PROCESS, RvLogoutRequest::TYPE_ID));
    EXPECT_EQ(Request(), nullptr);
    EXPECT_EQ(Seen(166).size(), 1u);
    EXPECT_EQ(m_pkChat->ChatLines(), std::vector<std::string>{"7:channel cancelled"});
}

TEST_F(RvLogoutRequestTest, RefusalsEndTheRequest)
{
    WithServer();
    Post(new RvTaskMessage(RV_TMES_LOGOUT_REQUEST, 0, 0));
    // Refused before any countdown, the request ends without a chat line, as the player has not
    // been shown anything yet.
    Post(new RvTaskMessage(217, -1));
    EXPECT_EQ(Request(), nullptr);
    EXPECT_TRUE(Seen(166).empty());
    EXPECT_TRUE(m_pkChat->ChatLines().empty());

    Post(new RvTaskMessage(RV_TMES_LOGOUT_REQUEST, 0, 0));
    Post(new RvTaskMessage(217, 0));
    // This refusal comes after "out in 10" was shown, so the cancel text follows. In neither case
    // is 166 sent, since the server itself said no.
    Post(new RvTaskMessage(218, -1));
    EXPECT_EQ(Request(), nullptr);
    EXPECT_TRUE(Seen(166).empty());
    EXPECT_EQ(m_pkChat->ChatLines(), (std::vector<std::string>{"7:out in 10", "7:out cancelled"}));
}
