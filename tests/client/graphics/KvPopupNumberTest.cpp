// Rising numbers over a 512 x 512 atlas read through the resource cache, with a renderer of the
// software machine: digit and label quads against the atlas tables, the rise and the fade on the
// cache clock, numbers out of sight still expiring, ids and setters, and the draw in screen space
// with the additive blend operation.

#include "client/graphics/KvPopupNumber.h"

#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiScreenElementsData.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/support/DX9RendererFixture.h"

#include <vector>

namespace talveri::test {
namespace {

constexpr float START = 10.0f;

class KvPopupNumberTest : public GraphicsTestOn<DX9RendererFixture>
{
protected:
    void SetUp() override
    {
        GraphicsTestOn<DX9RendererFixture>::SetUp();
        ASSERT_NE(CreateWindowed(640, 480), nullptr);
        m_kFolder.Write("interface/dds/IF.dds", DdsOfSize(512, 512));
        UpdateLoadItemCache(START);
    }
    void TearDown() override
    {
        KvPopupNumberManager::DestroyInstance();
        GraphicsTestOn<DX9RendererFixture>::TearDown();
    }
    KvPopupNumberManager* Manager() { return KvPopupNumberManager::GetInstance(); }
    void Initialize() { ASSERT_TRUE(Manager()->Initialize(Path("interface/dds/IF.dds").c_str())); }
    // A number placed at a world point.
    int NumberAt(const NiPoint3& kAt, int iValue = 12)
    {
        int iId = Manager()->CreateNumber(iValue, 0.02f, 0, 0);
        EXPECT_GT(iId, 0);
        EXPECT_TRUE(Manager()->SetPosition(iId, &kAt));
        return iId;
    }
    float Alpha(int iId)
    {
        auto* pkMaterial = static_cast<NiMaterialProperty*>(
            Manager()->Find(iId)->m_spGeometry->GetPropertyOfType(NiProperty::MATERIAL));
        return pkMaterial->GetAlpha();
    }
};

TEST_F(KvPopupNumberTest, DigitAndLabelQuadsFromTheAtlasTables)
{
    struct Label
    {
        float fWidth, fHeight, fU, fV, fDu, fDv; // in scale units and texels
    };
    struct Case
    {
        int iValue;
        int iRow;
        int iKind;
        std::vector<unsigned int> kDigits;
        Label kLabel;
    } const akCases[] = {
        {0, 0, 0, {0}, {}},                                          // one digit "0"
        {1234, 1, 0, {1, 2, 3, 4}, {}},                              // most significant on the left
        {2147483647, 3, 0, {2, 1, 4, 7, 4, 8, 3, 6, 4, 7}, {}},      // the largest value
        {56, 2, 1, {5, 6}, {5.95f, 5.7885f, 332 + 180, 38, 90, 50}}, // kind 1 moves with the row
        {7, 0, 2, {7}, {3.63f, 2.043f, 163, 20, 80, 20}},
        {-1, 0, 3, {}, {4.54f, 2.043f, 163, 40, 100, 20}}, // a label alone
        {-5, 1, 4, {}, {4.54f, 2.043f, 163, 60, 100, 20}},
        {9, 0, 5, {9}, {3.7228f, 1.32795f, 265, 24, 82, 13}},
        {10, 0, 6, {1, 0}, {2.951f, 1.32795f, 355, 24, 65, 13}},
        {3, 0, 7, {3}, {3.405f, 1.32795f, 426, 24, 75, 13}},
        {8, 0, 9, {8}, {0, 0, 0, 0, 0, 0}}, // unknown kinds: an empty quad
    };
    Initialize();
    const float S = 0.5f;
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.iValue);
        int iId = Manager()->CreateNumber(kCase.iValue, S, kCase.iRow, kCase.iKind);
        ASSERT_GT(iId, 0);
        NiScreenElementsData* pkData = Manager()->Find(iId)->m_spGeometry->GetScreenElementsData();
        const unsigned int n = static_cast<unsigned int>(kCase.kDigits.size());
        const unsigned int q = n + (kCase.iKind ? 1 : 0);
        ASSERT_EQ(pkData->GetNumPolygons(), 1u);
        ASSERT_EQ(pkData->GetNumVertices(0), 4 * q);
        ASSERT_EQ(pkData->GetNumTriangles(0), 2 * q);
        const uint16_t* pusTriangles = pkData->GetTriList();
        for (unsigned int i = 0; i < q; ++i) {
            const uint16_t ausQuad[6] = {uint16_t(4 * i),     uint16_t(4 * i + 1), uint16_t(4 * i + 2),
                                         uint16_t(4 * i + 1), uint16_t(4 * i + 3), uint16_t(4 * i + 2)};
            for (int k = 0; k < 6; ++k)
                EXPECT_EQ(pusTriangles[6 * i + k], ausQuad[k]);
        }
        // Vertices (left, top), (left, bottom), (right, top), (right, bottom) of each quad.
        auto ExpectQuad = [&](unsigned int i, float fL, float fT, float fR, float fB, float fU, float fV, float fU2,
                              float fV2) {
            const float afX[4] = {fL, fL, fR, fR}, afY[4] = {fT, fB, fT, fB};
            const float afU[4] = {fU, fU, fU2, fU2}, afV[4] = {fV, fV2, fV, fV2};
            for (unsigned int c = 0; c < 4; ++c) {
                NiPoint2 kVertex, kTex;
                ASSERT_TRUE(pkData->GetVertex(0, 4 * i + c, kVertex));
                ASSERT_TRUE(pkData->GetTexture(0, 4 * i + c, 0, kTex));
                EXPECT_NEAR(kVertex.x, afX[c], 1e-5f) << i << " " << c;
                EXPECT_NEAR(kVertex.y, afY[c], 1e-5f) << i << " " << c;
                EXPECT_NEAR(kTex.x, afU[c], 1e-5f) << i << " " << c;
                EXPECT_NEAR(kTex.y, afV[c], 1e-5f) << i << " " << c;
                NiColorA kColor;
                ASSERT_TRUE(pkData->GetColor(0, 4 * i + c, kColor));
                EXPECT_EQ(kColor, NiColorA(1, 1, 1, 1));
            }
        };
        // Digits 1.0 wide (2 S), 0.8333 high each way, centred; cells of 50.49 x 42.075 texels.
        const float fH = 0.8333f;
        for (unsigned int i = 0; i < n; ++i) {
            const unsigned int d = kCase.kDigits[i];
            const float fLeft = static_cast<float>(i) - static_cast<float>(n) / 2.0f;
            const float fU = (212.0f + 60.0f * (d % 5)) / 512.0f;
            const float fV = (88.0f + 100.0f * kCase.iRow + 50.0f * (d / 5)) / 512.0f;
            ExpectQuad(i, fLeft, -fH, fLeft + 1.0f, fH, fU, fV, fU + 50.49f / 512.0f, fV + 42.075f / 512.0f);
        }
        if (kCase.iKind) {
            const Label& k = kCase.kLabel;
            const float fL = k.fWidth * S, fLabelH = k.fHeight * S;
            // Above the digits (b = h / 2), or centred on the anchor without them (b = -H / 2).
            const float fB = n ? fH / 2.0f : -fLabelH / 2.0f;
            const float fBottom = -fB - 0.2f * fLabelH;
            ExpectQuad(n, -fL / 2.0f, fBottom - fLabelH, fL / 2.0f, fBottom, k.fU / 512.0f, k.fV / 512.0f,
                       (k.fU + 0.99f * k.fDu) / 512.0f, (k.fV + 0.99f * k.fDv) / 512.0f);
        }
    }
}

TEST_F(KvPopupNumberTest, RefusalsIdsAndSetters)
{
    // No atlas yet, then a file that cannot be read: no numbers.
    EXPECT_EQ(Manager()->CreateNumber(5, 0.02f, 0, 0), 0);
    EXPECT_FALSE(Manager()->Initialize(Path("interface/dds/none.dds").c_str()));
    EXPECT_EQ(Manager()->CreateNumber(5, 0.02f, 0, 0), 0);
    Initialize();
    EXPECT_TRUE(Manager()->Initialize(nullptr)); // already holding its atlas
    // A negative value needs a label.
    EXPECT_EQ(Manager()->CreateNumber(-1, 0.02f, 0, 0), 0);
    EXPECT_EQ(Manager()->CreateNumber(5, 0.02f, 0, 0), 1);
    EXPECT_EQ(Manager()->CreateNumber(-1, 0.02f, 0, 2), 2);
    // The id after 2147483640 is 1 again; the number that held it makes room.
    Manager()->SetLastId(2147483639);
    EXPECT_EQ(Manager()->CreateNumber(5, 0.02f, 0, 0), 2147483640);
    EXPECT_EQ(Manager()->CreateNumber(6, 0.02f, 0, 0), 1);
    EXPECT_EQ(Manager()->Find(1)->m_iValue, 6);
    EXPECT_EQ(Manager()->GetNumberCount(), 3u);

    KvPopupNumber* pkNumber = Manager()->Find(2);
    ASSERT_NE(pkNumber, nullptr);
    EXPECT_FLOAT_EQ(pkNumber->m_fStartTime, START);
    EXPECT_FLOAT_EQ(pkNumber->m_fEndTime, START + 1.0f);
    EXPECT_EQ(pkNumber->m_ucVisible, 0);
    struct Case
    {
        int iId;
        int iModel;
        bool bResult;
    } const akCases[] = {
        {0, 5, false},  // no id
        {-3, 5, false}, // negative id
        {99, 5, false}, // unknown id
        {2, 0, false},  // no model
        {2, 5, true},
    };
    for (const Case& kCase : akCases)
        EXPECT_EQ(Manager()->AttachToNode(kCase.iId, kCase.iModel, "h_e_if"), kCase.bResult) << kCase.iId;
    EXPECT_EQ(pkNumber->m_iAnchorModelId, 5);
    EXPECT_EQ(pkNumber->m_kAnchorNode, "h_e_if");
    const NiPoint3 kAt(1, 2, 3);
    EXPECT_FALSE(Manager()->SetPosition(99, &kAt));
    EXPECT_FALSE(Manager()->SetPosition(2, nullptr));
    EXPECT_TRUE(Manager()->SetPosition(2, &kAt));
    EXPECT_EQ(pkNumber->m_iAnchorModelId, 0);
    EXPECT_EQ(pkNumber->m_kPosition, kAt);
    EXPECT_EQ(Manager()->Find(99), nullptr);
    EXPECT_FALSE(Manager()->Remove(99));

    // A removed number goes with the next update, whatever its time.
    EXPECT_TRUE(Manager()->Remove(2));
    EXPECT_NE(Manager()->Find(2), nullptr);
    Manager()->Draw(SceneCamera(), START, 0.0f);
    EXPECT_EQ(Manager()->Find(2), nullptr);
    EXPECT_EQ(Manager()->GetNumberCount(), 2u);
}

TEST_F(KvPopupNumberTest, RisesAndFadesOverOneSecond)
{
    Initialize();
    // The scene camera looks along +x from (-1000, 0, 0): the origin is at the screen's centre.
    const int iId = NumberAt(NiPoint3(0, 0, 0));
    const float fDelta = 0.001f;
    float fRise = 0.0f;
    for (int i = 1; i <= 700; ++i) {
        const float fT = static_cast<float>(i) * fDelta;
        Manager()->Draw(SceneCamera(), START + fT, fDelta);
        fRise += (0.3f * (1.0f - fT) * (1.0f - fT) * (1.0f - fT) + 0.04f) * fDelta;
    }
    KvPopupNumber* pkNumber = Manager()->Find(iId);
    ASSERT_NE(pkNumber, nullptr);
    EXPECT_EQ(pkNumber->m_ucVisible, 1);
    EXPECT_NEAR(Alpha(iId), 1.0f, 1e-5f);
    EXPECT_NEAR(pkNumber->m_fOffsetY, -fRise, 1e-4f);
    const NiPoint3 kPlaced = pkNumber->m_spGeometry->GetTranslate();
    EXPECT_NEAR(kPlaced.x, 0.5f, 1e-5f);
    EXPECT_NEAR(kPlaced.y, 0.5f - fRise, 1e-4f);

    // Halfway through the fade.
    Manager()->Draw(SceneCamera(), START + 0.85f, 0.15f);
    EXPECT_NEAR(Alpha(iId), 0.5f, 1e-4f);
    // At the end: transparent, and finished.
    EXPECT_FALSE(pkNumber->Update(SceneCamera(), START + 1.0f, 0.15f));
    EXPECT_NEAR(Alpha(iId), 0.0f, 1e-5f);
    // Over the whole second the rise is 0.3 / 4 + 0.04 screen heights.
    EXPECT_NEAR(pkNumber->m_fOffsetY, -0.115f, 0.01f);
    Manager()->Draw(SceneCamera(), START + 1.0f, 0.0f);
    EXPECT_EQ(Manager()->GetNumberCount(), 0u);
}

TEST_F(KvPopupNumberTest, NumbersOutOfSightStillExpire)
{
    Initialize();
    const int iSeen = NumberAt(NiPoint3(0, 0, 0));
    const int iBehind = NumberAt(NiPoint3(-2000, 0, 0));
    const int iFar = NumberAt(NiPoint3(2001, 0, 0));   // 3001 units from the camera
    const int iNear = NumberAt(NiPoint3(1999, 0, 0));  // 2999 units
    const int iAside = NumberAt(NiPoint3(0, 5000, 0)); // outside the view
    // An anchor whose character does not exist leaves the position alone.
    const int iAnchored = NumberAt(NiPoint3(0, 0, 0));
    ASSERT_TRUE(Manager()->AttachToNode(iAnchored, 77, "h_e_if"));
    Manager()->Draw(SceneCamera(), START + 0.5f, 0.016f);
    struct Case
    {
        int iId;
        uint8_t ucVisible;
    } const akCases[] = {{iSeen, 1}, {iBehind, 0}, {iFar, 0}, {iNear, 1}, {iAside, 0}, {iAnchored, 1}};
    for (const Case& kCase : akCases) {
        ASSERT_NE(Manager()->Find(kCase.iId), nullptr);
        EXPECT_EQ(Manager()->Find(kCase.iId)->m_ucVisible, kCase.ucVisible) << kCase.iId;
    }
    Manager()->Draw(SceneCamera(), START + 0.999f, 0.016f);
    EXPECT_EQ(Manager()->GetNumberCount(), 6u);
    // A frame without a camera hides them all; the time still runs out.
    Manager()->Draw(nullptr, START + 0.9995f, 0.016f);
    EXPECT_EQ(Manager()->Find(iSeen)->m_ucVisible, 0);
    Manager()->Draw(SceneCamera(), START + 1.0f, 0.016f);
    EXPECT_EQ(Manager()->GetNumberCount(), 0u);
}

TEST_F(KvPopupNumberTest, DrawsVisibleNumbersInScreenSpaceWithAddBlending)
{
    Initialize();
    NumberAt(NiPoint3(0, 0, 0));
    NumberAt(NiPoint3(-2000, 0, 0)); // behind the camera: not drawn
    const int iRemoved = NumberAt(NiPoint3(0, 10, 0));
    NumberAt(NiPoint3(0, -10, 0), 987);

    // Outside a frame nothing is drawn, but the numbers are updated.
    sim::ClearLog();
    Manager()->Draw(SceneCamera(), START + 0.1f, 0.016f);
    EXPECT_TRUE(sim::Draws(Device()).empty());
    EXPECT_EQ(Manager()->Find(iRemoved)->m_ucVisible, 1);
    ASSERT_TRUE(Manager()->Remove(iRemoved));

    NiDX9RenderStateCache* pkStates = m_spRenderer->GetRenderState();
    ASSERT_TRUE(m_spRenderer->BeginFrame());
    ASSERT_TRUE(m_spRenderer->BeginUsingDefaultRenderTargetGroup(NiRenderer::CLEAR_ALL));
    pkStates->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_SUBTRACT);
    // The 3D scene's camera is in use before the numbers draw.
    NiCamera* pkCamera = SceneCamera();
    m_spRenderer->SetCameraData(pkCamera->GetWorldLocation(), pkCamera->GetWorldDirection(),
                                pkCamera->GetWorldUpVector(), pkCamera->GetWorldRightVector(),
                                pkCamera->GetViewFrustum(), pkCamera->GetViewPort());
    ASSERT_NE(sim::State(Device()).transforms[D3DTS_PROJECTION]._11, 2.0f);
    sim::ClearLog();
    Manager()->Draw(SceneCamera(), START + 0.2f, 0.016f);
    EXPECT_EQ(pkStates->GetRenderState(D3DRS_BLENDOP), static_cast<unsigned int>(D3DBLENDOP_ADD));
    // The screen-space camera: the unit square over the 640 x 480 target, shifted half a pixel.
    const D3DMATRIX kProj = sim::State(Device()).transforms[D3DTS_PROJECTION];
    EXPECT_FLOAT_EQ(kProj._11, 2.0f);
    EXPECT_FLOAT_EQ(kProj._41, -1.0f / 640.0f);
    EXPECT_FLOAT_EQ(kProj._42, 1.0f / 480.0f);
    const std::vector<sim::DrawRecord> kDraws = sim::Draws(Device());
    ASSERT_EQ(kDraws.size(), 2u);
    // In id order: two digits, then three, two triangles each.
    EXPECT_EQ(kDraws[0].primitiveCount, 4u);
    EXPECT_EQ(kDraws[1].primitiveCount, 6u);
    EXPECT_TRUE(m_spRenderer->EndUsingRenderTargetGroup());
    EXPECT_TRUE(m_spRenderer->EndFrame());
    m_spRenderer->SetPropertyState(nullptr);
    EXPECT_EQ(Manager()->GetNumberCount(), 3u);
}

} // namespace
} // namespace talveri::test
