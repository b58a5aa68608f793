// Animated values and key tracks: the values over time as the windows read them.

#include "Graphics/GraphicsLib/Gfc/src/Windows/AnimatedValue.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/KeyTrack.h"

#include <gtest/gtest.h>

namespace {

TEST(AnimatedValue, RunsOnceRepeatsOrBouncesAndNeverCarriesTheOvershoot)
{
    struct Step
    {
        float fNow;
        float fElapsed;
        uint8_t ucActive;
    };
    struct Case
    {
        const char* pcName;
        uint8_t ucMode;
        uint8_t ucBounce;
        std::vector<Step> kSteps;
    };
    // A 2-second run from 10 to 30, started at time 5.
    const std::vector<Case> kCases = {
        // Once: stops exactly at its end, even after a long frame.
        {"once", 0, 0, {{6.0f, 1.0f, 1}, {6.0f, 1.0f, 1}, {9.5f, 2.0f, 0}, {20.0f, 2.0f, 0}}},
        // Repeat: restarts from 0, the overshoot dropped.
        {"repeat", 1, 0, {{6.5f, 1.5f, 1}, {7.5f, 0.0f, 1}, {8.0f, 0.5f, 1}}},
        // Bounce: clamps at the end and runs back, then turns again at 0.
        {"bounce", 1, 1, {{7.5f, 2.0f, 1}, {8.0f, 1.5f, 1}, {10.0f, 0.0f, 1}, {10.5f, 0.5f, 1}}},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.pcName);
        AnimatedValue kValue;
        kValue.Setup(AnimatedValue::KIND_LINEAR, 10.0f, 30.0f, 2.0f);
        EXPECT_FLOAT_EQ(kValue.GetValue(), 10.0f);
        kValue.Start(5.0f, kCase.ucMode, kCase.ucBounce);
        for (const Step& kStep : kCase.kSteps) {
            kValue.Update(kStep.fNow);
            EXPECT_FLOAT_EQ(kValue.elapsed, kStep.fElapsed) << kStep.fNow;
            EXPECT_EQ(kValue.active, kStep.ucActive) << kStep.fNow;
            EXPECT_FLOAT_EQ(kValue.GetValue(), 10.0f + kStep.fElapsed / 2.0f * 20.0f) << kStep.fNow;
        }
    }
}

TEST(AnimatedValue, ATimerOfNoLengthEndsAtOnceAndStartRestarts)
{
    AnimatedValue kTimer;
    kTimer.Setup(0, 0.0f, 1.0f, 0.0f);
    kTimer.Start(3.0f, 0, 0);
    kTimer.Update(3.0f);
    EXPECT_EQ(kTimer.active, 0);
    EXPECT_FLOAT_EQ(kTimer.elapsed, 0.0f);

    AnimatedValue kValue;
    kValue.Setup(0, 0.0f, 1.0f, 4.0f);
    kValue.Start(0.0f, 1, 1);
    kValue.Update(5.0f); // past the end: reversed
    EXPECT_FLOAT_EQ(kValue.speed, -1.0f);
    kValue.Start(6.0f, 1, 1);
    EXPECT_FLOAT_EQ(kValue.elapsed, 0.0f);
    EXPECT_FLOAT_EQ(kValue.speed, 1.0f);
    // An inactive value does not move.
    kValue.active = 0;
    kValue.Update(7.0f);
    EXPECT_FLOAT_EQ(kValue.elapsed, 0.0f);
}

TEST(KeyTrack, SegmentsFollowEachOtherAndTheLastEndValueStays)
{
    FloatKeyTrack kOne;
    kOne.AddKey(0, 0.5f, 0.0f, 1.0f);
    kOne.Start(10.0f, 0);
    const std::vector<std::pair<float, float>> kOneSteps = {{10.25f, 0.5f}, {10.5f, 1.0f}, {12.0f, 1.0f}};
    for (const auto& [fNow, fValue] : kOneSteps) {
        kOne.Update(fNow);
        EXPECT_FLOAT_EQ(kOne.GetValue(), fValue) << fNow;
    }
    EXPECT_TRUE(kOne.IsDone());
    EXPECT_FALSE(kOne.IsRunning());

    // Fade in 0.5 s, hold 3 s, fade out 1 s: 4.5 s in all.
    FloatKeyTrack kThree;
    kThree.AddKey(0, 0.5f, 0.0f, 1.0f);
    kThree.AddKey(0, 3.0f, 1.0f, 1.0f);
    kThree.AddKey(0, 1.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(kThree.GetTotal(), 4.5f);
    kThree.Start(0.0f, 0);
    const std::vector<std::pair<float, float>> kSteps = {{0.5f, 1.0f}, {2.0f, 1.0f}, {3.5f, 1.0f},
                                                         {4.0f, 0.5f}, {4.5f, 0.0f}, {9.0f, 0.0f}};
    for (const auto& [fNow, fValue] : kSteps) {
        kThree.Update(fNow);
        EXPECT_FLOAT_EQ(kThree.GetValue(), fValue) << fNow;
    }

    // A point track blends both components; a track without segments never starts and counts as done.
    PointKeyTrack kPoint;
    kPoint.AddKey(0, 2.0f, {0.0f, 100.0f}, {40.0f, 0.0f});
    kPoint.Start(1.0f, 0);
    kPoint.Update(2.0f);
    EXPECT_FLOAT_EQ(kPoint.GetValue()[0], 20.0f);
    EXPECT_FLOAT_EQ(kPoint.GetValue()[1], 50.0f);
    Color4KeyTrack kEmpty;
    kEmpty.Start(0.0f, 0);
    EXPECT_FALSE(kEmpty.IsRunning());
    EXPECT_TRUE(kEmpty.IsDone());
    kPoint.Clear();
    EXPECT_FALSE(kPoint.HasKeys());
}

} // namespace
