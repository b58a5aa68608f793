// The world clock and the character registry's settings, from their tables.

#include "client/graphics/KvWorldClock.h"

#include "client/graphics/KvCharacter.h"
#include "client/graphics/KvCharacterManager.h"
#include "tests/client/graphics/GraphicsTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Puts every clock value back to its start.
class KvWorldClockTest : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        SetDayLength(30.0f);
        SetTimeOfDay(0.0f);
        SetWorldClockRunning(1);
        SetMoonPhase(0);
        // The last application time goes back to 0 with a call at time 0.
        AdvanceWorldClock(0.0f);
        SetTimeOfDay(0.0f);
    }
};

TEST_F(KvWorldClockTest, SetsAndAddsTimeOfDay)
{
    struct Case
    {
        float fStart;
        bool bAdd;
        float fValue;
        float fExpected;
    };
    const Case akCases[] = {
        {0, false, 1500, 60},
        // One subtraction only.
        {0, false, 3000, 1560},
        {0, false, -5, 0},
        {0, false, 1439.5f, 1439.5f},
        {10, true, -30, 1420},
        {1430, true, 20, 10},
        {100, true, 50, 150},
    };
    for (const Case& kCase : akCases) {
        SetTimeOfDay(kCase.fStart);
        if (kCase.bAdd)
            AddTimeOfDay(kCase.fValue);
        else
            SetTimeOfDay(kCase.fValue);
        EXPECT_FLOAT_EQ(GetTimeOfDay(), kCase.fExpected) << kCase.fStart << " " << kCase.fValue;
    }
    SetDayLength(0.5f);
    EXPECT_FLOAT_EQ(GetDayLength(), 1.0f);
    EXPECT_EQ(SetMoonPhase(16), 16u);
    EXPECT_EQ(GetMoonPhase(), 0u);
    EXPECT_EQ(SetMoonPhase(15), 15u);
    EXPECT_EQ(GetMoonPhase(), 15u);
    EXPECT_EQ(SetWorldClockRunning(7), 7);
    EXPECT_EQ(IsWorldClockRunning(), 1);
}

TEST_F(KvWorldClockTest, AdvancesWithTheApplicationClock)
{
    SetDayLength(2880.0f);
    SetTimeOfDay(100.0f);
    // The first call only records the time; two seconds of a 2880-second day are a minute.
    AdvanceWorldClock(100.0f);
    EXPECT_FLOAT_EQ(GetTimeOfDay(), 100.0f);
    AdvanceWorldClock(102.0f);
    EXPECT_FLOAT_EQ(GetTimeOfDay(), 101.0f);

    struct Step
    {
        float fFrom;
        float fSeconds;
        float fTo;
        uint32_t uiPhase;
    };
    const Step akSteps[] = {
        // Noon crossed: one step.
        {719.5f, 2.0f, 720.5f, 1},
        // Midnight crossed: one step, and the time wraps.
        {1439.0f, 4.0f, 1.0f, 2},
        // Nothing crossed.
        {100.0f, 2.0f, 101.0f, 2},
    };
    float fNow = 200.0f;
    AdvanceWorldClock(fNow);
    for (const Step& kStep : akSteps) {
        SetTimeOfDay(kStep.fFrom);
        fNow += kStep.fSeconds;
        AdvanceWorldClock(fNow);
        EXPECT_FLOAT_EQ(GetTimeOfDay(), kStep.fTo) << kStep.fFrom;
        EXPECT_EQ(GetMoonPhase(), kStep.uiPhase) << kStep.fFrom;
    }
    // The phase wraps from 15 to 0.
    SetMoonPhase(15);
    SetTimeOfDay(719.0f);
    AdvanceWorldClock(fNow += 4.0f);
    EXPECT_EQ(GetMoonPhase(), 0u);
    // Stopped: the time stays, the application time is still recorded.
    SetWorldClockRunning(0);
    AdvanceWorldClock(fNow += 100.0f);
    EXPECT_FLOAT_EQ(GetTimeOfDay(), 721.0f);
}

// A character whose load answers as told; like the real load it keeps the manager either way.
class ScriptedCharacter : public KvCharacter
{
public:
    explicit ScriptedCharacter(bool bLoads) : m_bLoads(bLoads) {}
    bool Load(KvCharacterManager* pkManager, const char*, bool, bool, int) override
    {
        SetManager(pkManager);
        return m_bLoads;
    }
    bool m_bLoads;
};

class KvCharacterManagerTest : public talveri::test::GraphicsTest
{
};

TEST_F(KvCharacterManagerTest, RegistersAndSetsDistances)
{
    KvCharacterManager* pkManager = KvCharacterManager::GetInstance();
    KvCharacterPtr spFirst = new ScriptedCharacter(true);
    KvCharacterPtr spFailing = new ScriptedCharacter(false);
    KvCharacterPtr spThird = new ScriptedCharacter(true);
    EXPECT_EQ(pkManager->Register(nullptr, "x", false, 2), 0);
    EXPECT_EQ(pkManager->Register(spFirst, "a", false, 2), 1);
    // A failed load still takes an id.
    EXPECT_EQ(pkManager->Register(spFailing, "b", false, 2), 0);
    // Not registered, so it holds no manager that could be destroyed before it.
    EXPECT_EQ(spFailing->GetManager(), nullptr);
    EXPECT_EQ(pkManager->Register(spThird, "c", false, 2), 3);
    EXPECT_EQ(pkManager->FindCharacter(3), spThird);
    EXPECT_EQ(pkManager->FindCharacter(0), nullptr);
    EXPECT_EQ(pkManager->FindCharacter(-1), nullptr);
    EXPECT_EQ(pkManager->FindCharacter(2), nullptr);
    EXPECT_FALSE(pkManager->Unregister(2));
    EXPECT_TRUE(pkManager->UnregisterCharacter(spThird));
    EXPECT_EQ(spThird->GetManager(), nullptr);
    // The stored id stays.
    EXPECT_EQ(spThird->GetManagerId(), 3);
    EXPECT_FALSE(pkManager->UnregisterCharacter(nullptr));
    pkManager->UnregisterAll();
    EXPECT_EQ(spFirst->GetManager(), nullptr);
    EXPECT_EQ(pkManager->FindCharacter(1), nullptr);

    struct Case
    {
        float fDistance, fRange;
        float afLod[3];
    };
    const Case akCases[] = {
        {5000, 1.0f, {1000, 2000, 3000}},
        {8000, 0.5f, {800, 1600, 2400}},
        // Negative settings count as 0.
        {-10, 1.0f, {0, 0, 0}},
        {5000, -2.0f, {0, 0, 0}},
    };
    for (const Case& kCase : akCases) {
        pkManager->SetCharacterDistance(kCase.fDistance);
        pkManager->SetBoneLodRange(kCase.fRange);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(pkManager->GetLodDistance(i), kCase.afLod[i]) << kCase.fDistance << " " << i;
    }
    pkManager->SetBoneLodDistance(-5.0f);
    EXPECT_FLOAT_EQ(pkManager->GetBoneLodDistance(), 0.0f);
    // A fresh manager has the defaults and starts its ids again at 1.
    KvCharacterManager::DestroyInstance();
    pkManager = KvCharacterManager::GetInstance();
    EXPECT_FLOAT_EQ(pkManager->GetCharacterDistance(), 5000.0f);
    EXPECT_FLOAT_EQ(pkManager->GetBoneLodDistance(), 3000.0f);
    EXPECT_FALSE(pkManager->IsBoneLodEnabled());
    EXPECT_TRUE(pkManager->IsBlurEnabled());
    EXPECT_EQ(pkManager->Register(spFirst, "a", false, 2), 1);
    pkManager->UnregisterAll();
}

} // namespace
