// The weapon-trail ribbon: its history, segments, subdivision with Catmull-Rom pieces
// computed here, the length cut, colours and what it draws.

#include "client/graphics/KvBlur.h"

#include "engine/scene/NiTriShapeDynamicData.h"
#include "engine/system/NiPoint2.h"
#include "tests/client/graphics/GraphicsTestSupport.h"

#include <cmath>

using talveri::test::GraphicsTest;

namespace {


class KvBlurTest : public GraphicsTest
{
};

TEST_F(KvBlurTest, SamplesMakeSegments)
{
    KvBlurPtr spBlur = new KvBlur(nullptr);
    EXPECT_EQ(spBlur->GetData()->GetActiveTriangleCount(), 0u);
    EXPECT_EQ(spBlur->GetDrawOrder(), 500);
    // The first sample is one pair and no segment: nothing is drawn.
    spBlur->BuildRibbon(NiPoint3(0, 0, 0), NiPoint3(0, 0, 10));
    EXPECT_FALSE(spBlur->Commit());
    EXPECT_TRUE(spBlur->GetShape()->GetAppCulled());
    // Fifty-one samples (step 0, 1 unit apart, under the length limit): 50 segments.
    spBlur->SetMaxLength(1000.0f);
    for (int i = 1; i <= 50; ++i)
        spBlur->BuildRibbon(NiPoint3(static_cast<float>(i), 0, 0), NiPoint3(static_cast<float>(i), 0, 10));
    EXPECT_EQ(spBlur->GetSegmentCount(), 50u);
    ASSERT_TRUE(spBlur->Commit());
    EXPECT_EQ(spBlur->GetData()->GetActiveTriangleCount(), 100u);
    EXPECT_FALSE(spBlur->GetShape()->GetAppCulled());
    EXPECT_EQ(spBlur->GetData()->GetBound().m_kCenter, NiPoint3(50, 0, 0));
    // A 52nd sample keeps only the newest 51.
    spBlur->BuildRibbon(NiPoint3(51, 0, 0), NiPoint3(51, 0, 10));
    EXPECT_EQ(spBlur->GetHistory().size(), 51u);
    EXPECT_FLOAT_EQ(spBlur->GetHistory().back().m_fDistance, 50.0f);
    // Vertex 2k is pair k's start, 2k + 1 its end, newest first.
    EXPECT_EQ(spBlur->GetData()->GetVertices()[2], NiPoint3(50, 0, 0));
    EXPECT_EQ(spBlur->GetData()->GetVertices()[3], NiPoint3(50, 0, 10));
}

TEST_F(KvBlurTest, LengthCutAndColours)
{
    KvBlurPtr spBlur = new KvBlur(nullptr);
    spBlur->SetBaseColor4(1, 1, 1, 0.8f);
    spBlur->SetEndAlphaMultiplier(0.5f);
    spBlur->SetAlphaMultiplier(0.5f);
    spBlur->SetFadeInLength(50.0f);
    for (int i = 0; i < 6; ++i)
        spBlur->BuildRibbon(NiPoint3(100.0f * static_cast<float>(i), 0, 0), NiPoint3(0, 0, 0));
    // Distances 0 to 500: once the running length passes 300 no older sample is used, and the
    // length is taken as 300.
    EXPECT_EQ(spBlur->GetOutput().size(), 5u);
    EXPECT_FLOAT_EQ(spBlur->GetCurrentLength(), 300.0f);
    spBlur->UpdateColors();
    const NiColorA* pkColors = spBlur->GetData()->GetColors();
    struct Case
    {
        unsigned int uiPair;
        float fA;
    } const akCases[] = {
        // Newest: no length yet, and the fade-in takes it to 0.
        {0, 0.0f},
        // s = 0 for pair 1 (it carries the distance of the sample before it), s = 100, 200.
        {1, 0.0f},
        {2, (1.0f - 100.0f / 300.0f)},
        {3, (1.0f - 200.0f / 300.0f)},
        {4, 0.0f},
    };
    for (const Case& kCase : akCases) {
        EXPECT_NEAR(pkColors[2 * kCase.uiPair].a, 0.8f * kCase.fA * 0.5f, 1e-5f) << kCase.uiPair;
        EXPECT_NEAR(pkColors[2 * kCase.uiPair + 1].a, 0.8f * kCase.fA * 0.5f * 0.5f, 1e-5f) << kCase.uiPair;
    }
    // A start point that does not move: every pair at full alpha, the fade-in unused.
    KvBlurPtr spStill = new KvBlur(nullptr);
    spStill->SetFadeInLength(50.0f);
    for (int i = 0; i < 3; ++i)
        spStill->BuildRibbon(NiPoint3(0, 0, 0), NiPoint3(0, 0, 1));
    spStill->UpdateColors();
    EXPECT_FLOAT_EQ(spStill->GetData()->GetColors()[2].a, 0.7f);
}

TEST_F(KvBlurTest, SubdivisionFollowsTheCurve)
{
    auto CatmullRom = [](const NiPoint3& p0, const NiPoint3& p1, const NiPoint3& p2, const NiPoint3& p3, float t) {
        NiPoint3 kA = p1 * 2.0f;
        NiPoint3 kB = (p2 - p0) * t;
        NiPoint3 kC = (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * (t * t);
        NiPoint3 kD = (p0 * -1.0f + p1 * 3.0f - p2 * 3.0f + p3) * (t * t * t);
        return (kA + kB + kC + kD) * 0.5f;
    };
    NiPoint3 p0(0, 0, 0), p1(10, 5, 0), p2(40, 5, 0), p3(50, 20, 0);
    EXPECT_TRUE((KvBlur::SplinePoint4(p0, p1, p2, p3, 0.25f) - CatmullRom(p0, p1, p2, p3, 0.25f)).Length() < 1e-4f);
    EXPECT_TRUE((KvBlur::SplinePoint4(p0, p1, p2, p3, 1.0f) - p2).Length() < 1e-4f);
    EXPECT_TRUE((KvBlur::SplinePointNoNext(p0, p1, p2, 0.0f) - p1).Length() < 1e-4f);
    EXPECT_TRUE((KvBlur::SplinePointNoPrev(p1, p2, p3, 1.0f) - p2).Length() < 1e-4f);

    // Step 10: the sample 35 away is split into 3 pieces; one 10.5 away is not split.
    KvBlurPtr spBlur = new KvBlur(nullptr);
    spBlur->SetSubdivisionStep(10);
    spBlur->BuildRibbon(NiPoint3(0, 0, 0), NiPoint3(0, 0, 1));
    spBlur->BuildRibbon(NiPoint3(35, 0, 0), NiPoint3(35, 0, 1));
    EXPECT_EQ(spBlur->GetSegmentCount(), 3u);
    // Neither neighbour exists: linear pieces from the newer sample to the older one.
    EXPECT_TRUE((spBlur->GetOutput()[1].m_kStart - NiPoint3(35.0f * 2.0f / 3.0f, 0, 0)).Length() < 1e-4f);
    EXPECT_FLOAT_EQ(spBlur->GetOutput()[3].m_fDistance, 35.0f);
    KvBlurPtr spShort = new KvBlur(nullptr);
    spShort->SetSubdivisionStep(10);
    spShort->BuildRibbon(NiPoint3(0, 0, 0), NiPoint3(0, 0, 1));
    spShort->BuildRibbon(NiPoint3(10.5f, 0, 0), NiPoint3(10.5f, 0, 1));
    EXPECT_EQ(spShort->GetSegmentCount(), 1u);
    // One pair gives u = 0.01; with a texture the coordinates run 0.01 to 0.99 across.
    NiSourceTexturePtr spTexture = NiSourceTexture::CreateFromFile(NiSharedString("t.dds"));
    KvBlurPtr spTextured = new KvBlur(spTexture);
    spTextured->BuildRibbon(NiPoint3(0, 0, 0), NiPoint3(0, 0, 1));
    EXPECT_FLOAT_EQ(spTextured->GetData()->GetTextures()[0].x, 0.01f);
    EXPECT_FLOAT_EQ(spTextured->GetData()->GetTextures()[1].y, 0.99f);
    spTextured->BuildRibbon(NiPoint3(1, 0, 0), NiPoint3(1, 0, 1));
    EXPECT_FLOAT_EQ(spTextured->GetData()->GetTextures()[2].x, 0.99f);
}

} // namespace
