// The devil-contract effect through the real task manager on the fake clock: the ball's flight
// from above the devil into the player's hand at any frame rate, its hold there, the sound for
// the own player only, and the units that refuse it.

#include "client/game/RvEffectDevilContractTask.h"

#include "client/app/RvTaskFactory.h"
#include "client/game/records/RvCharacterMessages.h"
#include "tests/client/game/SkillPresentationFixture.h"

#include <gtest/gtest.h>

using namespace talveri::test;

namespace {

constexpr int32_t CONTRACT_PLAYER = 10;
constexpr int32_t CONTRACT_DEVIL = 20;

class RvEffectDevilContractTaskTest : public SkillPresentationTest
{
protected:
    std::vector<std::string> EffectNames() const override { return {"G041_07_P09_01H", "G042_07_P09_01H"}; }
    void SetUp() override
    {
        SkillPresentationTest::SetUp();
        ShowOwnPlayer();
        AddNodes(m_pkUnits->GetUnitModel(1));
        ASSERT_NE(ShowUnit(RV_UNIT_OTHER_PLAYER, CONTRACT_PLAYER, RV_MASK_OTHER_PLAYER, 0, 1.0f), nullptr);
        ASSERT_NE(
            ShowUnit(RV_UNIT_OTHER_PARTNER, CONTRACT_DEVIL, RV_MASK_OTHER_DEVIL, 2, 1.0f, NiPoint3(300.0f, 0.0f, 0.0f)),
            nullptr);
        Tick();
        Sounds();
    }
    int32_t Contract(int32_t iPlayer, int32_t iDevil, uint8_t ucKind = 0)
    {
        m_pkTask = new RvEffectDevilContractTask(iPlayer, iDevil, ucKind);
        const int32_t iSerial = m_pkManager->RegisterTask(m_pkTask, RvEffectDevilContractTask::REGISTERED_NAME,
                                                          RvEffectDevilContractTask::RUN_ORDER, 0.0f, true, false);
        Tick(0);
        return iSerial;
    }
    bool Alive(int32_t iSerial) const { return m_pkManager->TaskExistsBySerial(iSerial); }
    RvEffectDevilContractTask* m_pkTask = nullptr;
};

TEST_F(RvEffectDevilContractTaskTest, BallFliesIntoTheHandOnTimeAndStaysThere)
{
    NiPoint3 kHand;
    ASSERT_TRUE(m_pkUnits->GetUnitNodePosition(CONTRACT_PLAYER, "HHandL", kHand));
    const NiPoint3 kStart(300.0f, 0.0f, 100.0f);
    struct Case
    {
        std::vector<uint32_t> kFrames;
        float fDone; // the share of the way after the frames
    } const akCases[] = {
        {{400}, 0.4f},                // one frame
        {{100, 100, 100, 100}, 0.4f}, // many frames: the same place
        {{1300}, 1.0f},               // a late frame: on the hand
        {{999, 1}, 1.0f},             // exactly the arrival
    };
    for (const Case& kCase : akCases) {
        const int32_t iSerial = Contract(CONTRACT_PLAYER, CONTRACT_DEVIL);
        ASSERT_TRUE(m_pkTask->IsSetUp());
        EXPECT_EQ(m_pkTask->GetBall()->GetPosition(), kStart);
        for (uint32_t uiMs : kCase.kFrames)
            Tick(uiMs);
        const NiPoint3 kExpected = kStart + (kHand - kStart) * kCase.fDone;
        EXPECT_NEAR(m_pkTask->GetBall()->GetPosition().x, kExpected.x, 0.01f);
        EXPECT_NEAR(m_pkTask->GetBall()->GetPosition().z, kExpected.z, 0.01f);
        // held until 1500 ms after the arrival, then ended
        uint32_t uiElapsed = 0;
        for (uint32_t uiMs : kCase.kFrames)
            uiElapsed += uiMs;
        Tick(2499 - uiElapsed);
        EXPECT_TRUE(Alive(iSerial));
        EXPECT_EQ(m_pkTask->GetBall()->GetPosition(), kHand);
        Tick(2);
        Tick();
        EXPECT_FALSE(Alive(iSerial));
    }
    EXPECT_EQ(Sounds(), "");
}

TEST_F(RvEffectDevilContractTaskTest, OnlyAPlayerContractsAndOnlyTheOwnHearsIt)
{
    struct Case
    {
        int32_t iPlayer, iDevil;
        bool bSetUp;
        const char* pcSounds;
    } const akCases[] = {
        {1, CONTRACT_DEVIL, true, "2006"},            // the own player hears the contract
        {CONTRACT_PLAYER, CONTRACT_DEVIL, true, ""},  // another player's is silent
        {CONTRACT_DEVIL, CONTRACT_PLAYER, false, ""}, // a devil as the contracting unit
        {CONTRACT_PLAYER, 99, false, ""},             // an unknown devil
    };
    for (const Case& kCase : akCases) {
        const int32_t iSerial = Contract(kCase.iPlayer, kCase.iDevil);
        EXPECT_EQ(m_pkTask->IsSetUp(), kCase.bSetUp) << kCase.iPlayer;
        EXPECT_EQ(Sounds(), kCase.pcSounds) << kCase.iPlayer;
        Tick();
        EXPECT_EQ(Alive(iSerial), kCase.bSetUp) << kCase.iPlayer;
        if (Alive(iSerial))
            m_pkTask->End();
        Tick();
    }
}

TEST_F(RvEffectDevilContractTaskTest, ContractNoticeBuildsTheTask)
{
    RegisterEffectDevilContractTask();
    RvTaskMessage132 kNotice(CONTRACT_PLAYER, CONTRACT_DEVIL, 1);
    RvTask* pkTask = RvTaskFactory::Create(RvEffectDevilContractTask::TYPE_ID, &kNotice);
    ASSERT_NE(pkTask, nullptr);
    EXPECT_EQ(pkTask->GetTypeId(), 32);
    EXPECT_STREQ(pkTask->GetName(), "EffectDevilContractTask");
    EXPECT_TRUE(static_cast<RvEffectDevilContractTask*>(pkTask)->IsSetUp());
    delete pkTask;
    RvTaskMessage kOther(132);
    EXPECT_EQ(RvTaskFactory::Create(RvEffectDevilContractTask::TYPE_ID, &kOther), nullptr);
    RvTaskFactory::Unregister(RvEffectDevilContractTask::TYPE_ID);
}

} // namespace
