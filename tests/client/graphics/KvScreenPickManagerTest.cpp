// The projection of world points into viewport coordinates, checked against the camera's own
// world-to-clip matrix applied here, and the screen pick registry on a 640 x 480 back buffer:
// edges, empty rectangles, the on-screen rule, depth order, the id cycle and world anchors at
// the pick distance.

#include "client/graphics/KvScreenPickManager.h"
#include "client/graphics/KvScreenProjection.h"

#include "engine/scene/NiCamera.h"
#include "tests/support/DX9RendererFixture.h"

#include <cmath>
#include <vector>

namespace talveri::test {
namespace {

// At the origin looking along +x (up +y, right +z), 90 degrees wide, 4:3.
NiCameraPtr MakeCamera(const NiRect<float>& kPort = NiRect<float>(0.0f, 1.0f, 1.0f, 0.0f))
{
    NiCameraPtr spCamera = new NiCamera;
    spCamera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.375f, -0.375f, 1.0f, 10000.0f, false));
    spCamera->SetViewPort(kPort);
    spCamera->Update(0.0f);
    return spCamera;
}

TEST(ProjectToScreenTest, FollowsTheWorldToClipMatrixAndRefusesPointsBehind)
{
    struct Case
    {
        NiPoint3 kPoint;
        NiRect<float> kPort;
        bool bProjected;
    } const akCases[] = {
        // The view centre, a point up and to the right, one far outside the frustum (still projected).
        {NiPoint3(100.0f, 0.0f, 0.0f), NiRect<float>(0.0f, 1.0f, 1.0f, 0.0f), true},
        {NiPoint3(200.0f, 30.0f, 40.0f), NiRect<float>(0.0f, 1.0f, 1.0f, 0.0f), true},
        {NiPoint3(10.0f, 500.0f, -900.0f), NiRect<float>(0.0f, 1.0f, 1.0f, 0.0f), true},
        // A viewport on the right half and the lower half of the target.
        {NiPoint3(200.0f, 30.0f, 40.0f), NiRect<float>(0.5f, 1.0f, 0.5f, 0.0f), true},
        // Behind the camera, in its plane, and exactly at the minimum depth.
        {NiPoint3(-50.0f, 0.0f, 0.0f), NiRect<float>(0.0f, 1.0f, 1.0f, 0.0f), false},
        {NiPoint3(0.0f, 10.0f, 10.0f), NiRect<float>(0.0f, 1.0f, 1.0f, 0.0f), false},
        {NiPoint3(0.5f, 0.0f, 0.0f), NiRect<float>(0.0f, 1.0f, 1.0f, 0.0f), false},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(testing::Message() << kCase.kPoint.x << "," << kCase.kPoint.y << "," << kCase.kPoint.z);
        NiCameraPtr spCamera = MakeCamera(kCase.kPort);
        const float(*m)[4] = spCamera->GetWorldToCameraMatrix();
        float afClip[4];
        for (int i = 0; i < 4; ++i)
            afClip[i] = m[i][0] * kCase.kPoint.x + m[i][1] * kCase.kPoint.y + m[i][2] * kCase.kPoint.z + m[i][3];
        float fX = -7.0f, fY = -7.0f, fDepth = -7.0f;
        ASSERT_EQ(ProjectToScreen(spCamera, &kCase.kPoint, &fX, &fY, &fDepth, 0.5f), kCase.bProjected);
        if (!kCase.bProjected) {
            EXPECT_EQ(fX, -7.0f);
            EXPECT_EQ(fY, -7.0f);
            EXPECT_EQ(fDepth, -7.0f);
            continue;
        }
        const NiRect<float>& p = kCase.kPort;
        EXPECT_NEAR(fX, p.m_left + (p.m_right - p.m_left) * (afClip[0] / afClip[3] + 1.0f) / 2.0f, 1e-5f);
        EXPECT_NEAR(fY, p.m_bottom + (p.m_top - p.m_bottom) * (afClip[1] / afClip[3] + 1.0f) / 2.0f, 1e-5f);
        EXPECT_NEAR(fDepth, afClip[2] / afClip[3], 1e-5f);
    }
    // The centre of the view is the centre of the viewport, y growing upwards.
    NiCameraPtr spCamera = MakeCamera();
    NiPoint3 kCentre(100.0f, 0.0f, 0.0f), kUp(100.0f, 10.0f, 0.0f);
    float fX = 0, fY = 0, fDepth = 0, fUpX = 0, fUpY = 0;
    ASSERT_TRUE(ProjectToScreen(spCamera, &kCentre, &fX, &fY, &fDepth, 0.00001f));
    ASSERT_TRUE(ProjectToScreen(spCamera, &kUp, &fUpX, &fUpY, &fDepth, 0.00001f));
    EXPECT_NEAR(fX, 0.5f, 1e-6f);
    EXPECT_NEAR(fY, 0.5f, 1e-6f);
    EXPECT_GT(fUpY, fY);
}

class KvScreenPickManagerTest : public DX9RendererFixture
{
protected:
    void SetUp() override
    {
        DX9RendererFixture::SetUp();
        ASSERT_NE(CreateWindowed(640, 480), nullptr);
    }
    void TearDown() override
    {
        KvScreenPickManager::DestroyInstance();
        DX9RendererFixture::TearDown();
    }
    static KvScreenPickManager* Picks() { return KvScreenPickManager::GetInstance(); }
    static std::vector<int> PickA(int iX, int iY, const NiCamera* pkCamera = nullptr)
    {
        std::vector<int> kA, kB;
        Picks()->Pick(iX, iY, kA, kB, pkCamera);
        EXPECT_EQ(kA.size(), kB.size());
        return kA;
    }
};

TEST_F(KvScreenPickManagerTest, RectanglesUnderTheCursor)
{
    struct Rect
    {
        int iUser, iX, iY, iW, iH;
        float fDepth;
        bool bEnabled;
    };
    struct Case
    {
        const char* pcWhat;
        std::vector<Rect> kRects;
        int iX, iY;
        std::vector<int> kHits;
    } const akCases[] = {
        {"top-left corner", {{1, 100, 100, 50, 20, 0.5f, true}}, 100, 100, {1}},
        {"right and bottom edges", {{1, 100, 100, 50, 20, 0.5f, true}}, 150, 120, {1}},
        {"one past the right edge", {{1, 100, 100, 50, 20, 0.5f, true}}, 151, 110, {}},
        {"one above the top", {{1, 100, 100, 50, 20, 0.5f, true}}, 120, 99, {}},
        {"no width", {{1, 100, 100, 0, 20, 0.5f, true}}, 100, 110, {}},
        {"no height", {{1, 100, 100, 50, 0, 0.5f, true}}, 110, 100, {}},
        {"negative size is no size", {{1, 100, 100, -5, 20, 0.5f, true}}, 100, 110, {}},
        {"disabled", {{1, 100, 100, 50, 20, 0.5f, false}}, 110, 110, {}},
        {"partly off the left is on screen", {{1, -10, 100, 20, 20, 0.5f, true}}, 5, 110, {1}},
        {"wholly off the left is not", {{1, -30, 100, 20, 20, 0.5f, true}}, -20, 110, {}},
        {"below the bottom is not", {{1, 10, 481, 20, 20, 0.5f, true}}, 15, 490, {}},
        {"nearest first",
         {{1, 0, 0, 100, 100, 0.7f, true}, {2, 0, 0, 100, 100, 0.2f, true}, {3, 0, 0, 100, 100, 0.5f, true}},
         50,
         50,
         {2, 3, 1}},
        {"equal depths by id",
         {{5, 0, 0, 100, 100, 0.5f, true}, {4, 0, 0, 100, 100, 0.5f, true}, {3, 0, 0, 100, 100, 0.1f, true}},
         50,
         50,
         {3, 5, 4}},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        std::vector<int> kIds;
        for (const Rect& kRect : kCase.kRects) {
            int iId =
                Picks()->Register(kRect.iUser, 10 * kRect.iUser, kRect.iX, kRect.iY, kRect.iW, kRect.iH, kRect.fDepth);
            ASSERT_GT(iId, 0);
            Picks()->SetEnabled(iId, kRect.bEnabled);
            kIds.push_back(iId);
        }
        std::vector<int> kA, kB;
        EXPECT_EQ(Picks()->Pick(kCase.iX, kCase.iY, kA, kB, nullptr), !kCase.kHits.empty());
        EXPECT_EQ(kA, kCase.kHits);
        for (size_t i = 0; i < kA.size(); ++i)
            EXPECT_EQ(kB[i], 10 * kA[i]);
        int iA = -1, iB = -1;
        EXPECT_EQ(Picks()->PickFirst(kCase.iX, kCase.iY, &iA, &iB, nullptr), !kCase.kHits.empty());
        EXPECT_EQ(iA, kCase.kHits.empty() ? 0 : kCase.kHits.front());
        EXPECT_EQ(iB, kCase.kHits.empty() ? 0 : 10 * kCase.kHits.front());
        for (int iId : kIds)
            EXPECT_TRUE(Picks()->Unregister(iId));
    }
}

TEST_F(KvScreenPickManagerTest, EntriesByIdAndTheIdCycle)
{
    int iId = Picks()->Register(1, 2, 10, 20, 30, 40, 0.25f);
    EXPECT_TRUE(Picks()->IsActive(iId));
    int iX = 0, iY = 0, iW = 0, iH = 0;
    float fDepth = 0.0f;
    ASSERT_TRUE(Picks()->SetRect(iId, 700, 5, 0.75f));
    ASSERT_TRUE(Picks()->GetRect(iId, &iX, &iY, &fDepth));
    EXPECT_EQ(iX, 700);
    EXPECT_EQ(iY, 5);
    EXPECT_EQ(fDepth, 0.75f);
    // Moved off the right: still registered and enabled, but not active.
    EXPECT_FALSE(Picks()->IsActive(iId));
    ASSERT_TRUE(Picks()->SetPosition(iId, 640, 480));
    EXPECT_TRUE(Picks()->IsActive(iId));
    ASSERT_TRUE(Picks()->SetSize(iId, -3, 7));
    ASSERT_TRUE(Picks()->GetSize(iId, &iW, &iH));
    EXPECT_EQ(iW, 0);
    EXPECT_EQ(iH, 7);
    ASSERT_TRUE(Picks()->SetEnabled(iId, 0));
    EXPECT_FALSE(Picks()->IsActive(iId));

    // Ids that are not registered answer false and change nothing.
    for (int iBad : {0, -1, iId + 1}) {
        SCOPED_TRACE(iBad);
        EXPECT_FALSE(Picks()->SetPosition(iBad, 1, 1));
        EXPECT_FALSE(Picks()->SetRect(iBad, 1, 1, 1.0f));
        EXPECT_FALSE(Picks()->SetSize(iBad, 1, 1));
        EXPECT_FALSE(Picks()->SetDepth(iBad, 1.0f));
        EXPECT_FALSE(Picks()->GetRect(iBad, &iX, &iY, &fDepth));
        EXPECT_FALSE(Picks()->GetSize(iBad, &iW, &iH));
        EXPECT_FALSE(Picks()->SetEnabled(iBad, 1));
        EXPECT_FALSE(Picks()->IsActive(iBad));
        EXPECT_FALSE(Picks()->SetWorldSize(iBad, 1.0f));
        EXPECT_FALSE(Picks()->Unregister(iBad));
        EXPECT_EQ(Picks()->Find(iBad), nullptr);
    }
    EXPECT_EQ(Picks()->GetEntryCount(), 1u);

    // The id after 2147483640 is 1.
    Picks()->SetLastId(2147483639);
    EXPECT_EQ(Picks()->Register(0, 0, 0, 0, 0, 0, 0.0f), 2147483640);
    EXPECT_EQ(Picks()->Register(0, 0, 0, 0, 0, 0, 0.0f), 1);
    EXPECT_EQ(Picks()->Register(0, 0, 0, 0, 0, 0, 0.0f), iId + 1);

    // Without a renderer nothing is on screen.
    m_spRenderer = nullptr;
    EXPECT_FALSE(Picks()->IsActive(Picks()->Register(0, 0, 10, 10, 10, 10, 0.0f)));
}

TEST_F(KvScreenPickManagerTest, WorldAnchorsUpToThePickDistance)
{
    NiCameraPtr spCamera = MakeCamera();
    struct Case
    {
        float fDistance;
        bool bPicked;
    } const akCases[] = {
        {1000.0f, true},
        {3000.0f, true},
        {3000.1f, false},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.fDistance);
        NiPoint3 kAt(kCase.fDistance, 0.0f, 0.0f);
        const float fSize = kCase.fDistance / 20.0f;
        int iId = Picks()->Register3D(2, 77, &kAt, fSize);
        // The square is only made at pick time; without a camera the entry is skipped.
        EXPECT_TRUE(PickA(320, 240).empty());
        EXPECT_EQ(PickA(320, 240, spCamera), kCase.bPicked ? std::vector<int>{2} : std::vector<int>{});
        if (kCase.bPicked) {
            // The world size along the camera's right covers 1/20 of the distance: with the view 1
            // wide at distance 1, that is 0.05 of the viewport, 32 of 640 pixels, either side.
            int iX = 0, iY = 0, iW = 0, iH = 0;
            float fDepth = 0.0f;
            ASSERT_TRUE(Picks()->GetRect(iId, &iX, &iY, &fDepth));
            ASSERT_TRUE(Picks()->GetSize(iId, &iW, &iH));
            EXPECT_NEAR(iW, 64, 1);
            EXPECT_EQ(iH, iW);
            EXPECT_NEAR(iX, 320 - 32, 1);
            EXPECT_NEAR(iY, 240 - 32, 1);
            // Depth z / w = f (d - n) / ((f - n) d).
            EXPECT_NEAR(fDepth, 10000.0f * (kCase.fDistance - 1.0f) / (9999.0f * kCase.fDistance), 1e-4f);
            EXPECT_TRUE(PickA(320 + 31, 240 + 31, spCamera) == std::vector<int>{2});
            EXPECT_TRUE(PickA(320 + 34, 240, spCamera).empty());
        }
        // Moved behind the camera: no square.
        NiPoint3 kBehind(-100.0f, 0.0f, 0.0f);
        ASSERT_TRUE(Picks()->SetWorldPosition(iId, &kBehind));
        EXPECT_TRUE(PickA(320, 240, spCamera).empty());
        EXPECT_TRUE(Picks()->Unregister(iId));
    }
}

} // namespace
} // namespace talveri::test
