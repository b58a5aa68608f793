// The scene fog's blend and shader constant, and the screen quake's random walk under a fixed
// random seed.

#include "client/graphics/KvFog.h"
#include "client/graphics/KvScreenQuake.h"
#include "engine/scene/NiCamera.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/client/graphics/WorldTestSupport.h"

#include <cmath>

namespace talveri::test {
namespace {

class KvFogQuakeTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        m_pkShaders = new TestShaderLibrary;
        SetWorldOptions(true, false, false, true);
    }
    void TearDown() override
    {
        delete m_pkShaders;
        GetInsideOptions().Clear();
        GraphicsTest::TearDown();
    }
    TestShaderLibrary* m_pkShaders = nullptr;
};

TEST_F(KvFogQuakeTest, FogBlendsToItsTargetAndStops)
{
    KvFog kFog;
    kFog.Update(10.0f);
    const NiPoint3 kColor(1.0f, 0.5f, 0.0f);
    kFog.SetFog(&kColor, 1000.0f, 5000.0f, 2.0f);
    struct Case
    {
        float fTime;
        float fRed;
        float fStart;
        float fEnd;
        bool bBlending;
    };
    const Case akCases[] = {
        // Half way: the midpoint of black/0/30000 and the target.
        {11.0f, 0.5f, 500.0f, 17500.0f, true},
        // At the end and later: the target, and the blend has stopped.
        {12.0f, 1.0f, 1000.0f, 5000.0f, false},
        {20.0f, 1.0f, 1000.0f, 5000.0f, false},
    };
    for (const Case& kCase : akCases) {
        kFog.Update(kCase.fTime);
        EXPECT_NEAR(kFog.GetColor().r, kCase.fRed, 1e-5f) << kCase.fTime;
        EXPECT_NEAR(kFog.GetStart(), kCase.fStart, 1e-2f) << kCase.fTime;
        EXPECT_NEAR(kFog.GetEnd(), kCase.fEnd, 1e-2f) << kCase.fTime;
        EXPECT_EQ(kFog.IsBlending(), kCase.bBlending) << kCase.fTime;
    }
    // Seconds 0 sets the values at once.
    kFog.SetFog(&kColor, 1.0f, 2.0f, 0.0f);
    EXPECT_EQ(kFog.GetStart(), 1.0f);
    EXPECT_FALSE(kFog.IsBlending());
}

TEST_F(KvFogQuakeTest, FogConstantFollowsRangeScaleAndOption)
{
    struct Case
    {
        float fScale;
        bool bOption;
        bool bEnabled;
        float fX;
        float fY;
        bool bFogOn;
    };
    const Case akCases[] = {
        // Start 0, end 30000, scale 1: (1, -1/30000).
        {1.0f, true, true, 1.0f, -1.0f / 30000.0f, true},
        // Scale 2: (1, -1/60000).
        {2.0f, true, true, 1.0f, -1.0f / 60000.0f, true},
        // The option off: the fog property is off and the constant keeps its last value.
        {4.0f, false, true, 1.0f, -1.0f / 60000.0f, false},
        // The zone's fog off: the same.
        {4.0f, true, false, 1.0f, -1.0f / 60000.0f, false},
    };
    KvFog kFog;
    for (const Case& kCase : akCases) {
        GetInsideOptions().SetBool("Fog", kCase.bOption);
        kFog.SetEnabled(kCase.bEnabled);
        kFog.SetScale(kCase.fScale);
        kFog.Apply();
        std::vector<float> kValue = TestShaderLibrary::Global("ZEV_FogValue");
        ASSERT_EQ(kValue.size(), 4u);
        EXPECT_NEAR(kValue[0], kCase.fX, 1e-6f) << kCase.fScale;
        EXPECT_NEAR(kValue[1], kCase.fY, 1e-9f) << kCase.fScale;
        EXPECT_EQ(kValue[2], 0.0f);
        EXPECT_EQ(kFog.GetFogProperty()->GetFog(), kCase.bFogOn);
    }
}

TEST_F(KvFogQuakeTest, QuakeAmplitudesDecayAndStepsCarryOver)
{
    KvScreenQuake kQuake;
    kQuake.Start(1.0f, 10.0f);
    EXPECT_TRUE(kQuake.IsActive());
    EXPECT_FLOAT_EQ(kQuake.GetVerticalAmplitude(), 10.0f);
    EXPECT_FLOAT_EQ(kQuake.GetHorizontalAmplitude(), 1.0f);
    EXPECT_NEAR(kQuake.GetVerticalDecay(), 10.0f / 30.03003f, 1e-5f);
    EXPECT_NEAR(kQuake.GetHorizontalDecay(), 1.0f / 30.03003f, 1e-6f);

    // The first update runs one step of 0.0333; a frame of 0.1 s three more, keeping 0.0001 s.
    kQuake.Update(5.0f, nullptr);
    EXPECT_NEAR(kQuake.GetVerticalAmplitude(), 10.0f - 10.0f / 30.03003f, 1e-4f);
    kQuake.Update(5.1f, nullptr);
    EXPECT_NEAR(kQuake.GetStepAccumulator(), 0.0001f, 2e-5f);
    EXPECT_NEAR(kQuake.GetVerticalAmplitude(), 10.0f - 4.0f * 10.0f / 30.03003f, 1e-3f);
    EXPECT_NEAR(kQuake.GetRemaining(), 1.0f - 4.0f * 0.0333f, 1e-4f);
    // The walk stays within the amplitude and the offset is the weighted one without a source.
    EXPECT_LE(std::fabs(kQuake.GetOffsetY()), 10.0f);
    float fX = 0.0f, fY = 0.0f;
    kQuake.GetOffset(fX, fY);
    EXPECT_EQ(fY, kQuake.GetOffsetY());
    // The option off: no offset.
    GetInsideOptions().SetBool("WindowQuake", false);
    kQuake.GetOffset(fX, fY);
    EXPECT_EQ(fX, 0.0f);
    EXPECT_EQ(fY, 0.0f);
    // Amplitude 0 stops the running quake.
    kQuake.Start(1.0f, 0.0f);
    EXPECT_FALSE(kQuake.IsActive());
    // A duration of 0 ends at the first update.
    kQuake.Start(0.0f, 5.0f);
    EXPECT_EQ(kQuake.GetRemaining(), -1.0f);
    kQuake.Update(1.0f, nullptr);
    EXPECT_FALSE(kQuake.IsActive());
}

TEST_F(KvFogQuakeTest, QuakeWeakensWithTheDistanceToItsSource)
{
    struct Case
    {
        float fDistance;
        float fWeight;
    };
    const Case akCases[] = {
        {1000.0f, 1.0f}, // within half the reach
        {3750.0f, 0.5f}, // half way between 2500 and 5000
        {6000.0f, 0.0f}, // beyond the reach: the frustum stays
    };
    for (const Case& kCase : akCases) {
        NiCameraPtr spCamera = new NiCamera;
        spCamera->SetTranslate(NiPoint3(kCase.fDistance, 0.0f, 0.0f));
        spCamera->Update(0.0f);
        KvScreenQuake kQuake;
        plat::testing::SetRandSeed(7);
        kQuake.Start(2.0f, 10.0f, NiPoint3(0.0f, 0.0f, 0.0f));
        kQuake.Update(1.0f, spCamera);
        if (kCase.fWeight == 0.0f) {
            EXPECT_EQ(kQuake.GetWeightedOffsetY(), 0.0f);
        } else {
            ASSERT_NE(kQuake.GetOffsetY(), 0.0f);
            EXPECT_NEAR(kQuake.GetWeightedOffsetY() / kQuake.GetOffsetY(), kCase.fWeight, 1e-4f) << kCase.fDistance;
        }
    }
}

} // namespace
} // namespace talveri::test
