#include "client/app/RvTaskMessage83.h"
#include "client/game/RvPartnerAITask.h"
#include "client/game/records/RvMoveMessages.h"
#include "tests/client/game/PartnerAITestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using talveri::test::PartnerAIFieldTest;
using talveri::test::PartnerSkill;
using talveri::test::PartnerWeights;

constexpr int32_t TASK_STRIKE = 4001;

class PartnerAITaskTest : public PartnerAIFieldTest
{
protected:
    static int Count(const std::vector<std::string>& kSeen, const std::string& kWhat)
    {
        return static_cast<int>(std::count(kSeen.begin(), kSeen.end(), kWhat));
    }
    // The skill uses among what the AI posted to every task.
    static std::vector<std::string> Uses(const std::vector<std::string>& kSeen)
    {
        std::vector<std::string> kUses;
        for (const std::string& kEntry : kSeen) {
            if (kEntry.rfind("82:", 0) == 0)
                kUses.push_back(kEntry);
        }
        return kUses;
    }
};

TEST_F(PartnerAITaskTest, DefaultStartRegistersTheTask)
{
    Start();
    EXPECT_STREQ(m_pkAI->GetName(), "PartnerAI");
    EXPECT_EQ(m_pkAI->GetRunOrder(), 168);
    EXPECT_TRUE(m_pkAI->IsAutoDelete());
    // After the start: enabled, every switch on, not yet active.
    EXPECT_TRUE(m_pkAI->IsEnabled());
    EXPECT_FALSE(m_pkAI->IsActive());
    for (int i = 0; i < RvPartnerAITask::SWITCH_COUNT; ++i)
        EXPECT_EQ(m_pkAI->GetSwitch(i), 1) << i;
    ASSERT_NE(RvPartnerAITask::GetActionLogicTable(), nullptr);
    ASSERT_NE(RvPartnerAITask::GetAIDataTable(), nullptr);
    EXPECT_EQ(RvPartnerAITask::GetAIDataTable()->GetCount(), 1);
}

TEST_F(PartnerAITaskTest, ActiveFromAFinishedFadeInUntilTheNextFadeOut)
{
    Start();
    // Before the first finished fade-in nothing happens.
    Run(3000);
    EXPECT_TRUE(ToProc().empty());
    FadeIn();
    Run(2000);
    EXPECT_GE(Count(ToProc(), "66"), 1);
    // From the fade-out on, nothing again.
    Post(new RvTaskMessage(RV_TMES_FADE_OUT));
    Forget();
    Run(4000);
    EXPECT_TRUE(ToProc().empty());
    FadeIn();
    Run(2000);
    EXPECT_GE(Count(ToProc(), "66"), 1);
}

TEST_F(PartnerAITaskTest, FollowsEvery1500MsWhileDisabled)
{
    Skill({TASK_STRIKE, 0, 0, 0, {}});
    Devil(PARTNER_DEVIL, 1);
    Weights({1, {{{12, 0, false}, 1.0f}}});
    Start();
    Learn({TASK_STRIKE});
    FadeIn();
    Run(1000);
    Post(new RvTaskMessage(125, RvPartnerAITask::AI_OFF_SKILL));
    EXPECT_EQ(ToAll(), std::vector<std::string>{"85:2"});
    EXPECT_FALSE(m_pkAI->IsEnabled());
    Forget();
    // A foe in reach: a disabled AI still chooses nothing.
    Post(new RvTaskMessage(126, FOE));
    Run(7000);
    std::vector<uint32_t> kTimes;
    for (const auto& kEntry : m_pkToProc->m_kSeen) {
        EXPECT_EQ(kEntry.second, "66");
        kTimes.push_back(kEntry.first);
    }
    ASSERT_GE(kTimes.size(), 4u);
    for (size_t i = 1; i < kTimes.size(); ++i) {
        EXPECT_GE(kTimes[i] - kTimes[i - 1], 1500u) << i;
        EXPECT_LE(kTimes[i] - kTimes[i - 1], 1600u) << i;
    }
    EXPECT_TRUE(Uses(ToAll()).empty());
    // On again: the foe is fought.
    Post(new RvTaskMessage(125, RvPartnerAITask::AI_ON_SKILL));
    Post(new RvTaskMessage(126, FOE));
    Run(2000);
    EXPECT_EQ(Uses(ToAll()).front(), "82:4001,1,0,1");
}

TEST_F(PartnerAITaskTest, ACommandedTargetOutlivesTheDecisionTimeout)
{
    Start();
    FadeIn();
    Run(1000);
    Post(new RvTaskMessage86(1, FOE, TASK_STRIKE));
    const uint32_t uiOrdered = m_pkAI->GetDecisionTime();
    Run(16000);
    EXPECT_TRUE(m_pkAI->IsCommanded());
    EXPECT_EQ(m_pkAI->GetTargetId(), FOE);
    EXPECT_EQ(m_pkAI->GetChosenAction().m_skillId, TASK_STRIKE);
    EXPECT_EQ(m_pkAI->GetDecisionTime(), uiOrdered);
    // The order's end (128) lets the timeout act again: 15 s later the decision is renewed.
    Post(new RvTaskMessage(128));
    Post(new RvTaskMessage(123));
    EXPECT_FALSE(m_pkAI->IsCommanded());
    Run(16000);
    EXPECT_NE(m_pkAI->GetDecisionTime(), uiOrdered);
}

// The partner's devil record may not be known yet when its unit id comes (its devil block follows it): the AI reads
// its type again each frame until the record is found, not only when the partner changes.
TEST_F(PartnerAITaskTest, TheAITypeIsReadOnceThePartnersDevilIsKnown)
{
    Devil(PARTNER_DEVIL, 7);
    Start();
    m_spPartner->m_devilInfo->m_devilId = PARTNER_DEVIL + 1; // no record yet
    FadeIn();
    Run(300);
    EXPECT_EQ(m_pkAI->GetAIType(), 0);
    m_spPartner->m_devilInfo->m_devilId = PARTNER_DEVIL;
    Run(300);
    EXPECT_EQ(m_pkAI->GetAIType(), 7);
}

TEST_F(PartnerAITaskTest, ThePartnerPlacedByTheServerEndsItsActivation)
{
    Start();
    FadeIn();
    Run(500);
    m_pkManager->PostMessageToType(new RvTaskMessage83(1, TASK_STRIKE, FOE, 100.0f), RvGameProcManager::TYPE_ID);
    Tick();
    Tick();
    ASSERT_NE(m_pkManager->FindTask(RV_TASK_TYPE_PARTNER_ACTIVATE), nullptr);
    Forget();
    const float afAt[5] = {40.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    // Another unit placed: nothing.
    Post(new RvTaskMessage243(243, OWN, afAt));
    EXPECT_TRUE(ToProc().empty());
    EXPECT_NE(m_pkManager->FindTask(RV_TASK_TYPE_PARTNER_ACTIVATE), nullptr);
    const uint32_t uiPlaced = Now();
    Post(new RvTaskMessage243(243, PARTNER, afAt));
    Tick();
    EXPECT_EQ(ToProc(), std::vector<std::string>{"19:27"});
    EXPECT_EQ(m_pkManager->FindTask(RV_TASK_TYPE_PARTNER_ACTIVATE), nullptr);
    EXPECT_EQ(m_pkAI->GetAIState(), RvPartnerAITask::STATE_FOLLOW);
    EXPECT_TRUE(m_pkAI->IsWaiting());
    EXPECT_EQ(m_pkAI->GetWaitUntil() - uiPlaced, 2010u);
    // Back to following once the two seconds are over.
    Run(1800);
    EXPECT_TRUE(ToProc().empty());
    Run(400);
    EXPECT_GE(Count(ToProc(), "66"), 1);
}

TEST_F(PartnerAITaskTest, MessagesThatCancelAndWait)
{
    Start();
    FadeIn();
    Run(1000);
    struct Case
    {
        const char* pcWhat;
        RvTaskMessage* (*pfnMake)();
        std::vector<std::string> kPosted;
        uint32_t uiWait;
    };
    const Case kCases[] = {
        // A finished zone load cancels the partner's action, without a wait.
        {"28", [] { return new RvTaskMessage(28); }, {"85:2"}, 0},
        // The partner down: cancel and wait 5 s.
        {"249 down",
         [] { return static_cast<RvTaskMessage*>(new RvTaskMessage249(PARTNER, 6, 0, 0, 0)); },
         {"85:2"},
         5000},
        // Another state change, or another unit: nothing.
        {"249 other", [] { return static_cast<RvTaskMessage*>(new RvTaskMessage249(PARTNER, 2, 0, 0, 0)); }, {}, 0},
        {"249 unit", [] { return static_cast<RvTaskMessage*>(new RvTaskMessage249(OWN, 6, 0, 0, 0)); }, {}, 0},
        // A unit placed: wait 4 s.
        {"179", [] { return new RvTaskMessage(179); }, {}, 4000},
        {"405", [] { return new RvTaskMessage(405); }, {}, 1500},
    };
    for (const Case& c : kCases) {
        m_pkAI->Reset();
        Forget();
        m_pkManager->PostMessage(c.pfnMake());
        const uint32_t uiAt = Now();
        Tick();
        Tick();
        EXPECT_EQ(ToAll(), c.kPosted) << c.pcWhat;
        EXPECT_EQ(m_pkAI->IsWaiting(), c.uiWait != 0) << c.pcWhat;
        if (c.uiWait) {
            EXPECT_NEAR(double(m_pkAI->GetWaitUntil() - uiAt), double(c.uiWait), 10.0) << c.pcWhat;
        }
    }
}

TEST_F(PartnerAITaskTest, TheFoeTheSkillTaskReportsBecomesTheTarget)
{
    Start();
    FadeIn();
    Run(500);
    // A field devil hit by the player (126) becomes the target when the first switch is set.
    Post(new RvTaskMessage(126, FOE));
    EXPECT_EQ(m_pkAI->GetTargetId(), FOE);
    EXPECT_EQ(m_pkAI->GetAIState(), RvPartnerAITask::STATE_DECIDE);
    m_pkAI->Reset();
    // The partner's own unit is no enemy.
    Post(new RvTaskMessage(126, OWN));
    EXPECT_EQ(m_pkAI->GetTargetId(), -1);
    // A foe attacking the player (127) becomes the target with the first switch set.
    Post(new RvTaskMessage(127, FOE, OWN));
    EXPECT_EQ(m_pkAI->GetTargetId(), FOE);
}

TEST_F(PartnerAITaskTest, ControlByThePlayerPausesTheAI)
{
    Start();
    FadeIn();
    Run(500);
    Post(new RvTaskMessage42(0));
    EXPECT_TRUE(m_pkAI->IsAIPaused());
    Forget();
    // Paused: other messages do nothing, and nothing is posted.
    Post(new RvTaskMessage(126, FOE));
    Run(3000);
    EXPECT_LE(m_pkAI->GetTargetId(), 0);
    EXPECT_TRUE(ToProc().empty());
    Post(new RvTaskMessage42(1));
    EXPECT_FALSE(m_pkAI->IsAIPaused());
    EXPECT_TRUE(m_pkAI->IsWaiting());
}

// A schema file of exactly the buffer's size loads; one byte more is refused before it is
// decrypted: the table stays empty, the AI chooses nothing and keeps the partner following.
TEST_F(PartnerAITaskTest, AnOversizedTableFileIsRefusedAndTheAIKeepsFollowing)
{
    for (uint32_t uiExtra : {0u, 1u}) {
        SCOPED_TRACE(uiExtra);
        m_kSkillWriter = RvTableFileWriter(4);
        m_kDevils.clear();
        m_kLogic.clear();
        Skill({TASK_STRIKE, 0, 0, 0, {}});
        Devil(PARTNER_DEVIL, 1);
        Weights({1, {{{12, 0, false}, 1.0f}}});
        // Padded with lines of an unknown word, which the schema grammar skips.
        std::string kSchema = ActionLogicSchema();
        const size_t stSize = RvPartnerAITask::SCHEMA_BUFFER_SIZE + uiExtra;
        if ((stSize - kSchema.size()) % 2)
            kSchema += "xx\n";
        while (kSchema.size() < stSize)
            kSchema += "x\n";
        ASSERT_EQ(kSchema.size(), stSize);
        m_kActionLogicSchema = kSchema;
        Start();
        EXPECT_EQ(RvPartnerAITask::GetActionLogicTable()->GetCount(), uiExtra ? 0 : 1);
        Learn({TASK_STRIKE});
        FadeIn();
        Post(new RvTaskMessage(126, FOE));
        Run(3000);
        const std::vector<std::string> kSeen = ToAll();
        EXPECT_EQ(Uses(kSeen).empty(), uiExtra == 1);
        if (uiExtra) {
            EXPECT_GE(Count(ToProc(), "66"), 1);
        }
        m_pkManager->Shutdown();
        m_pkManager = nullptr;
    }
}

} // namespace
