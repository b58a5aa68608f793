#include "client/app/RvLoginTask.h"

#include "client/app/RvLoginStatusSource.h"
#include "client/app/RvLogoutTask.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvZoneChangeTask.h"

#include <gtest/gtest.h>

#include <vector>

namespace rvlogintask_test {

struct Seen
{
    uint32_t m_uiCode;
    int32_t m_iParam1;
    int32_t m_iParam2;
    int32_t m_iTargetType;
    bool operator==(const Seen& kOther) const
    {
        return m_uiCode == kOther.m_uiCode && m_iParam1 == kOther.m_iParam1 && m_iParam2 == kOther.m_iParam2 &&
               m_iTargetType == kOther.m_iTargetType;
    }
};

std::ostream& operator<<(std::ostream& kOut, const Seen& kSeen)
{
    return kOut << "{" << kSeen.m_uiCode << ", " << kSeen.m_iParam1 << ", " << kSeen.m_iParam2 << ", "
                << kSeen.m_iTargetType << "}";
}

// Every message posted, and the game-server task's login status.
class ListenerTask : public RvTask, public RvLoginStatusSource
{
public:
    explicit ListenerTask(int32_t iTypeId = 190)
    {
        SetTypeId(iTypeId);
        SetName("GameNetwork");
    }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        m_kSeen.push_back(
            {pkMessage->GetCode(), pkMessage->GetParam1(), pkMessage->GetParam2(), pkMessage->GetTargetType()});
        if (auto* pkPop = dynamic_cast<const RvTaskMessage179*>(pkMessage))
            m_kPops.push_back(*pkPop);
        if (auto* pkPlace = dynamic_cast<const RvTaskMessage97*>(pkMessage))
            m_kPlaced.push_back(*pkPlace);
        return true;
    }
    int GetLoginStatus() const override { return m_iStatus; }
    std::vector<Seen> m_kSeen;
    std::vector<RvTaskMessage179> m_kPops;
    std::vector<RvTaskMessage97> m_kPlaced;
    int m_iStatus = 0;
};

class RvLoginTaskTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_kManager.SetActive(true);
        m_pkListener = new ListenerTask;
        m_kManager.RegisterTask(m_pkListener, "GameNetwork", 177, 0.0f, true, true);
        m_pkCamera = new ListenerTask(18);
        m_kManager.RegisterTask(m_pkCamera, "CameraControl", 22, 0.0f, true, true);
    }
    // Delivers what was posted; what the listener saw since the last call.
    std::vector<Seen> Run()
    {
        m_pkListener->m_kSeen.clear();
        m_fTime += 0.1f;
        m_kManager.Tick(m_fTime);
        return m_pkListener->m_kSeen;
    }
    RvTaskManager m_kManager;
    ListenerTask* m_pkListener = nullptr;
    ListenerTask* m_pkCamera = nullptr; // a task of the camera control's type (18)
    float m_fTime = 0.0f;
};

TEST_F(RvLoginTaskTest, LoginSequence)
{
    RvLoginTask* pkLogin = new RvLoginTask;
    m_kManager.RegisterTask(pkLogin, RvLoginTask::TASK_NAME, 10, 0.0f, true, true);
    Run();
    m_kManager.PostMessage(new RvTaskMessage(11));
    Run();
    // The clock is synchronised: ready.
    EXPECT_EQ((std::vector<Seen>{{164, 0, 0, 0}}), Run());
    // The own character without a partner asks for nothing; with one it asks for the partner.
    pkLogin->TakeOwnCharacter(5, 0);
    EXPECT_TRUE(Run().empty());
    pkLogin->TakeOwnCharacter(5, 9);
    EXPECT_EQ((std::vector<Seen>{{181, 0, 0, 0}}), Run());
    // The zone change on the way into the field: the zone at once, the zone-entered and clock requests.
    pkLogin->TakeZoneChange(100, 2, 10.5f, 20.5f, 1.25f);
    EXPECT_EQ((std::vector<Seen>{{26, 100, 2, 0}, {180, 0, 0, 0}, {206, 0, 0, 0}}), Run());
    EXPECT_EQ(100, pkLogin->GetZoneId());
    EXPECT_EQ(nullptr, m_kManager.FindTask(RvZoneChangeTask::TYPE_ID));
    // Before the partner arrived, the pop asks for the own character only. The field is entered: the camera
    // control (type 18) turns behind the player (36), the field fades in (27), the screen fades in from the last
    // fade-out's colour (31: 1000 ms, colour 2), and at the end the windows an event conflicts with close and the
    // chat takes its whisper names (812, value 0, to all tasks); last, the player's own data is asked for (24).
    pkLogin->PopRequest();
    m_pkCamera->m_kSeen.clear();
    const std::vector<Seen> kEntered = Run();
    EXPECT_EQ((std::vector<Seen>{{178, 5, 0, 0}, {27, 0, 0, 0}, {31, 1000, 2, 0}, {812, 0, 0, 0}, {24, 0, 0, 0}}),
              kEntered);
    EXPECT_EQ((std::vector<Seen>{{178, 5, 0, 0}, {36, 0, 0, 18}, {27, 0, 0, 0}, {31, 1000, 2, 0}, {812, 0, 0, 0},
                                 {24, 0, 0, 0}}),
              m_pkCamera->m_kSeen);

    // A partner that arrived before the first pop is popped at the zone change's position and direction (179).
    RvLoginTask* pkSecond = new RvLoginTask;
    m_kManager.RegisterTask(pkSecond, RvLoginTask::TASK_NAME, 10, 0.0f, true, true);
    pkSecond->TakeOwnCharacter(7, 9);
    pkSecond->TakePartner(8);
    pkSecond->TakeZoneChange(101, 0, 30.5f, 40.5f, 0.5f);
    Run();
    pkSecond->PopRequest();
    EXPECT_EQ((std::vector<Seen>{{178, 7, 0, 0}, {179, 0, 0, 0}, {27, 0, 0, 0}, {31, 1000, 2, 0}, {812, 0, 0, 0},
                                 {24, 0, 0, 0}}),
              Run());
    ASSERT_EQ(1u, m_pkListener->m_kPops.size());
    EXPECT_EQ(8, m_pkListener->m_kPops[0].GetUnitId());
    EXPECT_EQ(30.5f, m_pkListener->m_kPops[0].GetX());
    EXPECT_EQ(40.5f, m_pkListener->m_kPops[0].GetY());
    EXPECT_EQ(0.5f, m_pkListener->m_kPops[0].GetAngle());
}

TEST_F(RvLoginTaskTest, TheLoginStateFollowsTheGameServerTask)
{
    struct Case
    {
        int m_iStatus;
        int m_iState;
    };
    // 0 and 1 pending, 2 done, -11, -12 and -13 failed.
    const Case akCases[] = {{0, 0}, {1, 0}, {2, 1}, {-11, -1}, {-12, -1}, {-13, -1}};
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_iStatus);
        RvLoginTask* pkLogin = new RvLoginTask;
        m_kManager.RegisterTask(pkLogin, RvLoginTask::TASK_NAME, 10, 0.0f, true, true);
        m_pkListener->m_iStatus = kCase.m_iStatus;
        Run();
        Run();
        EXPECT_EQ(kCase.m_iState, pkLogin->GetLoginState());
        EXPECT_EQ(kCase.m_iStatus, pkLogin->GetLoginStatus());
        pkLogin->End();
        Run();
    }
}

TEST_F(RvLoginTaskTest, LogoutSequences)
{
    struct Case
    {
        const char* m_pcWhat;
        int32_t m_iMode;
        int32_t m_iByte;
        std::vector<uint32_t> m_kAnswers; // code, then param1
        int32_t m_iAnswerParam;
        std::vector<Seen> m_kStart;
        std::vector<Seen> m_kAtEnd;
    };
    const Case akCases[] = {
        {"mode 0 asks to log out, ends pending: cancelled", 0, 0, {}, 0, {{165, 0, 0, 0}}, {{166, 0, 0, 0}}},
        {"mode 1 asks to log out; accepted, still pending", 1, 0, {217}, 0, {{165, 0, 0, 0}}, {{166, 0, 0, 0}}},
        {"mode 3 changes to the byte's channel", 3, 4, {}, 0, {{168, 4, 0, 0}}, {{166, 0, 0, 0}}},
        {"mode 2 asks nothing and cancels nothing", 2, 0, {}, 0, {}, {}},
        {"a refused request is not cancelled", 0, 0, {217}, -1, {{165, 0, 0, 0}}, {}},
        {"218 ends the process through the process manager", 0, 0, {218}, 0, {{165, 0, 0, 0}}, {}},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcWhat);
        RvLogoutTask* pkLogout = new RvLogoutTask(kCase.m_iMode, kCase.m_iByte);
        m_kManager.RegisterTask(pkLogout, RvLogoutTask::TASK_NAME, 172, 0.0f, true, true);
        Run();
        EXPECT_EQ(kCase.m_kStart, Run());
        for (uint32_t uiCode : kCase.m_kAnswers)
            m_kManager.PostMessage(new RvTaskMessage(uiCode, kCase.m_iAnswerParam));
        Run();
        const bool bDone = !kCase.m_kAnswers.empty() && kCase.m_kAnswers[0] == 218;
        // The end request goes to the process manager's type only (the listener sees nothing).
        EXPECT_EQ(bDone ? 1u : 0u, m_kManager.GetQueuedMessageCount());
        EXPECT_EQ(kCase.m_kAnswers.size() == 1 && kCase.m_iAnswerParam < 0, pkLogout->WasRefused());
        pkLogout->End();
        std::vector<Seen> kAtEnd = Run();
        for (const Seen& kSeen : Run())
            kAtEnd.push_back(kSeen);
        EXPECT_EQ(kCase.m_kAtEnd, kAtEnd);
    }
}

// Within the game a zone change goes through the zone change process: the screen fades out, the zone changes
// once the fade-out has ended, and the player and the partner pop when the new zone's data has loaded.
TEST_F(RvLoginTaskTest, AZoneChangeWithinTheGameFadesOutChangesTheZoneAndPopsThePlayerThere)
{
    RvLoginTask* pkLogin = new RvLoginTask;
    m_kManager.RegisterTask(pkLogin, RvLoginTask::TASK_NAME, 10, 0.0f, true, true);
    pkLogin->TakeOwnCharacter(5, 9);
    pkLogin->TakePartner(6);
    pkLogin->TakeZoneChange(100, 2, 10.5f, 20.5f, 1.25f);
    Run();
    pkLogin->PopRequest();
    auto after = [&](int iTicks) {
        std::vector<Seen> kAll;
        for (int i = 0; i < iTicks; ++i)
            for (const Seen& kSeen : Run())
                kAll.push_back(kSeen);
        return kAll;
    };
    // The entry's zone name (34) has shown.
    after(42);

    // The server moves the player (244): the zone requests go out, the process starts and fades the screen out
    // (29: 1000 ms to black); the zone does not change yet.
    pkLogin->TakeZoneChange(44, 3, 1.5f, 2.5f, 0.75f);
    EXPECT_EQ((std::vector<Seen>{{180, 0, 0, 0}, {206, 0, 0, 0}, {29, 1000, 0, 0}}), after(2));
    ASSERT_NE(nullptr, m_kManager.FindTask(RvZoneChangeTask::TYPE_ID));
    // The old zone's data finishing meanwhile pops nobody.
    m_kManager.PostMessage(new RvTaskMessage(28));
    EXPECT_EQ((std::vector<Seen>{{28, 0, 0, 0}}), after(2));
    // A newer zone change replaces the one under way; its fade-out is asked for again.
    pkLogin->TakeZoneChange(45, 4, 3.5f, 4.5f, 0.25f);
    EXPECT_EQ((std::vector<Seen>{{180, 0, 0, 0}, {206, 0, 0, 0}, {29, 1000, 0, 0}}), after(2));
    // The end of an event while the screen fades out does not end the zone change.
    m_kManager.PostMessage(new RvTaskMessage(405));
    EXPECT_EQ((std::vector<Seen>{{405, 0, 0, 0}}), after(2));
    ASSERT_NE(nullptr, m_kManager.FindTask(RvZoneChangeTask::TYPE_ID));
    // The fade-out has ended: the zone change (26) with both zone values, once.
    m_kManager.PostMessage(new RvTaskMessage(30));
    m_kManager.PostMessage(new RvTaskMessage(30));
    EXPECT_EQ((std::vector<Seen>{{30, 0, 0, 0}, {30, 0, 0, 0}, {26, 45, 4, 0}}), after(2));
    // Nor does one while the zone loads.
    m_kManager.PostMessage(new RvTaskMessage(405));
    EXPECT_EQ((std::vector<Seen>{{405, 0, 0, 0}}), after(2));
    // The new zone's data has loaded: the own character pops and stands at the zone change's position and
    // direction, the partner pops there too, the field and the screen fade in; the login process pops nobody, and
    // the process ends.
    m_pkListener->m_kPops.clear();
    m_kManager.PostMessage(new RvTaskMessage(28));
    EXPECT_EQ((std::vector<Seen>{{28, 0, 0, 0},
                                 {178, 5, 0, 0},
                                 {97, 0, 0, 0},
                                 {179, 0, 0, 0},
                                 {27, 0, 0, 0},
                                 {31, 1000, 2, 0}}),
              after(2));
    ASSERT_EQ(1u, m_pkListener->m_kPlaced.size());
    EXPECT_EQ(5, m_pkListener->m_kPlaced[0].GetUnitId());
    EXPECT_EQ(3.5f, m_pkListener->m_kPlaced[0].GetX());
    EXPECT_EQ(4.5f, m_pkListener->m_kPlaced[0].GetY());
    EXPECT_EQ(0.25f, m_pkListener->m_kPlaced[0].GetDirection());
    ASSERT_EQ(1u, m_pkListener->m_kPops.size());
    EXPECT_EQ(6, m_pkListener->m_kPops[0].GetUnitId());
    EXPECT_EQ(3.5f, m_pkListener->m_kPops[0].GetX());
    EXPECT_EQ(4.5f, m_pkListener->m_kPops[0].GetY());
    EXPECT_EQ(0.25f, m_pkListener->m_kPops[0].GetAngle());
    EXPECT_EQ(nullptr, m_kManager.FindTask(RvZoneChangeTask::TYPE_ID));
    // 4 s after the pop the zone's name shows (34 with the zone id).
    const std::vector<Seen> kLater = after(41);
    EXPECT_EQ((std::vector<Seen>{{34, 45, 0, 0}}), kLater);
    // A later 28 pops nobody.
    m_kManager.PostMessage(new RvTaskMessage(28));
    EXPECT_EQ((std::vector<Seen>{{28, 0, 0, 0}}), after(2));

    // Without a partner only the own character is asked for.
    RvZoneChangeTask* pkAlone = new RvZoneChangeTask(44, 0, 5, 0, 1.5f, 2.5f, 0.0f);
    m_kManager.RegisterTask(pkAlone, RvZoneChangeTask::TASK_NAME, RvZoneChangeTask::RUN_ORDER, 0.0f, true, true);
    after(2);
    pkAlone->PopRequest();
    EXPECT_EQ((std::vector<Seen>{{178, 5, 0, 0}, {97, 0, 0, 0}, {27, 0, 0, 0}, {31, 1000, 2, 0}}), Run());
}

TEST(RvLoginTaskFactoryTest, LoginAndLogoutOpenByType)
{
    RegisterLoginTasks();
    RvTaskMessage kRequest(961, 3, 7);
    RvTask* pkLogout = RvTaskFactory::Create(RvLogoutTask::TYPE_ID, &kRequest);
    ASSERT_NE(nullptr, pkLogout);
    EXPECT_EQ(3, static_cast<RvLogoutTask*>(pkLogout)->GetMode());
    delete pkLogout;
    RvTask* pkLogin = RvTaskFactory::Create(RvLoginTask::TYPE_ID, nullptr);
    ASSERT_NE(nullptr, pkLogin);
    delete pkLogin;
    RvTaskFactory::Unregister(RvLoginTask::TYPE_ID);
    RvTaskFactory::Unregister(RvLogoutTask::TYPE_ID);
}

} // namespace rvlogintask_test
