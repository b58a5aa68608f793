// Screen images over texture files read through the resource cache, with a renderer of the software
// machine: the alpha tracks of each mode on the test's own clock, removal in the middle of a hold,
// number images, draw order and blend operation, and the id wrap. Also the text overlay's areas and
// the screen strings' draw, which need the renderer's back buffer.

#include "client/graphics/KvScreenImage.h"
#include "client/graphics/KvTextOverlay.h"

#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiScreenElementsData.h"
#include "engine/scene/NiZBufferProperty.h"
#include "engine/system/Ni2DBuffer.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/support/DX9RendererFixture.h"

#include <string>
#include <vector>

namespace talveri::test {
namespace {

class KvScreenImageTest : public GraphicsTestOn<DX9RendererFixture>
{
protected:
    void SetUp() override
    {
        GraphicsTestOn<DX9RendererFixture>::SetUp();
        ASSERT_NE(CreateWindowed(640, 480), nullptr);
        m_kFolder.Write("Image/a.dds", DdsOfSize(64, 32));
        m_kFolder.Write("Image/digits.dds", DdsOfSize(160, 126));
        NiNodePtr spNode = new NiNode;
        ASSERT_TRUE(SaveNif("Image/node.nif", {spNode}));
    }
    void TearDown() override
    {
        KvScreenImageManager::DestroyInstance();
        GraphicsTestOn<DX9RendererFixture>::TearDown();
    }
    KvScreenImageManager* Manager() { return KvScreenImageManager::GetInstance(); }
    int Create(const char* pcName, int iMode, int iTag = 0, int iOrder = 0)
    {
        return Manager()->CreateImage(Path(pcName).c_str(), iMode, iTag, iOrder, 100, 200);
    }
    // Steps the cache until every image's texture has arrived, then takes the first update at time 0.
    void LoadAll()
    {
        ASSERT_TRUE(StepUntil([&] {
            for (KvScreenImage* pkImage : Manager()->GetDrawOrder())
                if (!pkImage->GetTexture() && !pkImage->GetElements()) {
                    Manager()->UpdateAll(0.0f);
                    return false;
                }
            return true;
        }));
    }
};

TEST_F(KvScreenImageTest, TracksOfEachModeOnTheClock)
{
    struct Sample
    {
        float fTime;
        float fAlpha;
        bool bPresent;
    };
    struct Case
    {
        int iMode;
        std::vector<Sample> kSamples;
    } const akCases[] = {
        // In 2 s, held 4 s, out 2 s, then deleted at the next update.
        {0, {{1.0f, 0.5f, true}, {2.0f, 1.0f, true}, {5.0f, 1.0f, true}, {7.0f, 0.5f, true}, {8.0f, 0.0f, true},
             {8.1f, 0.0f, false}}},
        // In 0.3 s, then stays.
        {1, {{0.15f, 0.5f, true}, {0.3f, 1.0f, true}, {5000.0f, 1.0f, true}}},
        // Blinks with a period of 1 s.
        {2, {{0.05f, 0.5f, true}, {0.3f, 1.0f, true}, {0.55f, 0.5f, true}, {0.8f, 0.0f, true}, {1.05f, 0.5f, true}}},
        // No track: opaque until removed.
        {7, {{1.0f, 1.0f, true}, {100.0f, 1.0f, true}}},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.iMode);
        int iId = Create("Image/a.dds", kCase.iMode);
        ASSERT_GT(iId, 0);
        LoadAll();
        KvScreenImage* pkImage = Manager()->GetImage(iId);
        ASSERT_NE(pkImage, nullptr);
        ASSERT_TRUE(pkImage->IsStarted());
        for (const Sample& kSample : kCase.kSamples) {
            Manager()->UpdateAll(kSample.fTime);
            ASSERT_EQ(Manager()->HasImage(iId), kSample.bPresent) << kSample.fTime;
            if (kSample.bPresent) {
                EXPECT_NEAR(Manager()->GetImage(iId)->GetAlpha(), kSample.fAlpha, 1e-4f) << kSample.fTime;
            }
        }
        Manager()->RemoveAll();
        // The fade-out ends at the first update past 0.5 s, the next one deletes the image.
        Manager()->UpdateAll(20000.0f);
        Manager()->UpdateAll(20001.0f);
        Manager()->UpdateAll(20002.0f);
        EXPECT_EQ(Manager()->GetImageCount(), 0u);
    }
}

TEST_F(KvScreenImageTest, RemovalInTheHoldFadesOutFirst)
{
    int iId = Create("Image/a.dds", 0);
    LoadAll();
    Manager()->UpdateAll(3.0f);
    ASSERT_TRUE(Manager()->RemoveImage(iId));
    Manager()->UpdateAll(3.0f);
    EXPECT_NEAR(Manager()->GetImage(iId)->GetAlpha(), 1.0f, 1e-5f);
    Manager()->UpdateAll(3.25f);
    EXPECT_NEAR(Manager()->GetImage(iId)->GetAlpha(), 0.5f, 1e-5f);
    Manager()->UpdateAll(3.5f);
    EXPECT_TRUE(Manager()->HasImage(iId));
    Manager()->UpdateAll(3.6f);
    EXPECT_FALSE(Manager()->HasImage(iId));

    // Removed before its texture arrived: gone at the next update.
    int iEarly = Create("Image/a.dds", 1);
    EXPECT_TRUE(Manager()->RemoveImage(iEarly));
    Manager()->UpdateAll(4.0f);
    EXPECT_FALSE(Manager()->HasImage(iEarly));

    // Ids that cannot be, tags nobody has.
    EXPECT_FALSE(Manager()->RemoveImage(0));
    EXPECT_FALSE(Manager()->RemoveImage(-3));
    EXPECT_FALSE(Manager()->HasImage(0));
    EXPECT_FALSE(Manager()->RemoveImagesByTag(42));
    int iTagged = Create("Image/a.dds", 1, 42);
    EXPECT_TRUE(Manager()->RemoveImagesByTag(42));
    Manager()->UpdateAll(5.0f);
    EXPECT_FALSE(Manager()->HasImage(iTagged));
}

TEST_F(KvScreenImageTest, PlacementByMode)
{
    Ni2DBuffer* pkBack = m_spRenderer->GetDefaultBackBuffer();
    const float fW = static_cast<float>(pkBack->GetWidth());
    const float fH = static_cast<float>(pkBack->GetHeight());
    int iCentred = Create("Image/a.dds", 0);
    int iCorner = Create("Image/a.dds", 1);
    int iFull = Create("Image/a.dds", 5);
    LoadAll();
    struct Case
    {
        int iId;
        float afRect[4];
        float afTranslate[2];
    } const akCases[] = {
        {iCentred, {-32.0f / fW, -16.0f / fH, 64.0f / fW, 32.0f / fH}, {0.5f, 0.5f}},
        {iCorner, {0.0f, 0.0f, 64.0f / 1024.0f, 32.0f / 768.0f}, {100.0f / 1024.0f, 200.0f / 768.0f}},
        {iFull, {0.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 0.0f}},
    };
    for (const Case& kCase : akCases) {
        KvScreenImage* pkImage = Manager()->GetImage(kCase.iId);
        ASSERT_NE(pkImage->GetElements(), nullptr);
        EXPECT_FLOAT_EQ(pkImage->GetWidth(), 64.0f);
        float afRect[4] = {};
        ASSERT_TRUE(pkImage->GetElements()->GetScreenElementsData()->GetRectangle(0, afRect[0], afRect[1], afRect[2],
                                                                                   afRect[3]));
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(afRect[i], kCase.afRect[i], 1e-6f) << kCase.iId << " " << i;
        EXPECT_FLOAT_EQ(pkImage->GetElements()->GetTranslate().x, kCase.afTranslate[0]);
        EXPECT_FLOAT_EQ(pkImage->GetElements()->GetTranslate().y, kCase.afTranslate[1]);
        auto* pkAlpha = static_cast<NiAlphaProperty*>(pkImage->GetElements()->GetPropertyOfType(NiProperty::ALPHA));
        auto* pkZ = static_cast<NiZBufferProperty*>(pkImage->GetElements()->GetPropertyOfType(NiProperty::ZBUFFER));
        ASSERT_TRUE(pkAlpha && pkZ);
        EXPECT_EQ(pkAlpha->GetFlags(), 0xED);
        EXPECT_EQ(pkZ->GetFlags(), 12);
    }
    EXPECT_FLOAT_EQ(Manager()->GetImage(iCentred)->GetPlacedX(), fW / 2.0f);
    EXPECT_FLOAT_EQ(Manager()->GetImage(iCorner)->GetPlacedY(), 200.0f);
}

TEST_F(KvScreenImageTest, NumberImagesCutTheDigitSheet)
{
    struct Case
    {
        uint32_t uiNumber;
        unsigned int auiCells[8]; // digit shown per quad, 10 for the separator
    } const akCases[] = {
        {5, {0, 0, 10, 0, 0, 10, 0, 5}},
        {123456, {1, 2, 10, 3, 4, 10, 5, 6}},
        {9876543, {8, 7, 10, 6, 5, 10, 4, 3}}, // the six lowest digits
    };
    for (const Case& kCase : akCases) {
        int iId = Manager()->CreateNumber(kCase.uiNumber, Path("Image/digits.dds").c_str(), 1, 0, 0, 10, 20);
        ASSERT_GT(iId, 0);
        LoadAll();
        NiScreenElementsData* pkData = Manager()->GetImage(iId)->GetElements()->GetScreenElementsData();
        ASSERT_EQ(pkData->GetNumVertices(0), 32);
        ASSERT_EQ(pkData->GetNumTriangles(0), 16);
        for (unsigned int q = 0; q < 8; ++q) {
            const unsigned int d = kCase.auiCells[q];
            // Cells of 32 x 42 on a 160 x 126 sheet; the separator at column 0 of row 2.
            const float fU = d == 10 ? 0.0f : static_cast<float>(d % 5) * 0.2f;
            const float fV = d == 10 ? 2.0f / 3.0f : static_cast<float>(d / 5) / 3.0f;
            NiPoint2 kTex, kVertex;
            ASSERT_TRUE(pkData->GetTexture(0, 4 * q, 0, kTex));
            EXPECT_NEAR(kTex.x, fU, 1e-6f) << kCase.uiNumber << " " << q;
            EXPECT_NEAR(kTex.y, fV, 1e-6f) << kCase.uiNumber << " " << q;
            ASSERT_TRUE(pkData->GetTexture(0, 4 * q + 3, 0, kTex));
            EXPECT_NEAR(kTex.x, fU + 0.2f, 1e-6f);
            EXPECT_NEAR(kTex.y, fV + 1.0f / 3.0f, 1e-6f);
            ASSERT_TRUE(pkData->GetVertex(0, 4 * q + 3, kVertex));
            EXPECT_FLOAT_EQ(kVertex.x, (q + 1) / 32.0f);
            EXPECT_FLOAT_EQ(kVertex.y, 0.0546875f);
        }
        Manager()->RemoveAll();
        Manager()->UpdateAll(100.0f);
        Manager()->UpdateAll(101.0f);
    }
}

TEST_F(KvScreenImageTest, DrawsByOrderWithAddBlending)
{
    int iLate = Create("Image/a.dds", 7, 0, 3);
    int iEarly = Create("Image/a.dds", 7, 0, 1);
    int iSame = Create("Image/a.dds", 7, 0, 3);
    int iBad = Create("Image/node.nif", 7, 0, 0);
    ASSERT_TRUE(iLate > 0 && iEarly > 0 && iSame > 0 && iBad > 0);
    ASSERT_TRUE(StepUntil([&] {
        Manager()->UpdateAll(0.0f);
        return Manager()->GetImage(iLate)->GetElements() && Manager()->GetImage(iEarly)->GetElements() &&
               Manager()->GetImage(iSame)->GetElements() && !Manager()->GetImage(iBad)->IsLoading();
    }));
    std::vector<int> kOrder;
    for (KvScreenImage* pkImage : Manager()->GetDrawOrder())
        kOrder.push_back(pkImage->GetId());
    EXPECT_EQ(kOrder, (std::vector<int>{iBad, iEarly, iLate, iSame}));

    NiDX9RenderStateCache* pkStates = m_spRenderer->GetRenderState();
    ASSERT_TRUE(m_spRenderer->BeginFrame());
    ASSERT_TRUE(m_spRenderer->BeginUsingDefaultRenderTargetGroup(NiRenderer::CLEAR_ALL));
    pkStates->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_SUBTRACT);
    sim::ClearLog();
    Manager()->DrawAll(0.5f);
    EXPECT_EQ(pkStates->GetRenderState(D3DRS_BLENDOP), static_cast<unsigned int>(D3DBLENDOP_ADD));
    // Three quads: the image without a texture is not drawn.
    EXPECT_EQ(sim::Draws(Device()).size(), 3u);
    EXPECT_TRUE(m_spRenderer->EndUsingRenderTargetGroup());
    EXPECT_TRUE(m_spRenderer->EndFrame());
    // The renderer keeps the state of the last object it drew until the next draw; let it go while the
    // renderer can still free the material data it made for it.
    m_spRenderer->SetPropertyState(nullptr);

    // A file whose object is no texture leaves the image without geometry; it can still be removed.
    EXPECT_EQ(Manager()->GetImage(iBad)->GetElements(), nullptr);
    EXPECT_TRUE(Manager()->RemoveImage(iBad));
    Manager()->UpdateAll(1.0f);
    EXPECT_FALSE(Manager()->HasImage(iBad));
}

TEST_F(KvScreenImageTest, IdsWrapAfterTheLargest)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Create("Image/a.dds", 1), i + 1);
    // Ids run up to 0x7FFFFFF8 and then start again at 1, which the first image still holds: the new
    // image takes its place.
    Manager()->SetLastId(0x7FFFFFF7);
    EXPECT_EQ(Create("Image/a.dds", 1), 0x7FFFFFF8);
    EXPECT_EQ(Create("Image/a.dds", 1, 9), 1);
    EXPECT_EQ(Create("Image/a.dds", 1), 2);
    EXPECT_EQ(Manager()->GetImageCount(), 4u);
    EXPECT_EQ(Manager()->GetImage(1)->GetTag(), 9);
    // A path the cache refuses gives no image and keeps nothing.
    EXPECT_EQ(Manager()->CreateImage(nullptr, 1, 0, 0, 0, 0), 0);
    EXPECT_EQ(Manager()->GetImageCount(), 4u);
}

using KvTextOverlayTest = KvScreenImageTest;

TEST_F(KvTextOverlayTest, AreasPrintsAndDraw)
{
    KvTextOverlay kOverlay(3, -1, "Face");
    EXPECT_EQ(kOverlay.GetOption(), 3);
    ASSERT_EQ(kOverlay.GetFonts().size(), 1u);
    Ni2DBuffer* pkBack = m_spRenderer->GetDefaultBackBuffer();
    const int iW = static_cast<int>(pkBack->GetWidth());
    const int iH = static_cast<int>(pkBack->GetHeight());
    const int iArea = kOverlay.AddArea(10, 20, -1, -1);
    EXPECT_EQ(iArea, 1);
    KvScreenFontString* pkBox = kOverlay.GetArea(iArea)->spString;
    EXPECT_EQ((std::vector<int>{pkBox->m_iLeft, pkBox->m_iTop, pkBox->m_iWidth, pkBox->m_iHeight}),
              (std::vector<int>{10, 20, iW - 10, iH - 20}));

    // Prints in a row append.
    kOverlay.Print("LoadItemTotal[%d]", 4);
    kOverlay.Print("StayingMemory[%d]", 7);
    KvScreenFontString* pkMain = kOverlay.GetArea(0)->spString;
    ASSERT_EQ(pkMain->GetSegmentCount(), 2);
    EXPECT_EQ(pkMain->GetSegment(1).kText, "StayingMemory[7]");
    kOverlay.PrintToAt(iArea, 5, 6, "x");
    EXPECT_EQ(kOverlay.GetArea(iArea)->spString->GetLayoutRecord(0).iX, 5);
    EXPECT_TRUE(kOverlay.RemoveArea(iArea));
    kOverlay.PrintTo(iArea, "gone"); // no area: nothing

    // Drawing the area inside a frame hands its screen texture, bound to the font's cache, to the renderer.
    ASSERT_TRUE(m_spRenderer->BeginFrame());
    ASSERT_TRUE(m_spRenderer->BeginUsingDefaultRenderTargetGroup(NiRenderer::CLEAR_ALL));
    sim::ClearLog();
    pkMain->Draw(m_spRenderer);
    EXPECT_FALSE(sim::Draws(Device()).empty());
    EXPECT_EQ(pkMain->GetScreenTexture(0)->GetTexture(), kOverlay.GetFonts()[0]->GetTexture());
    EXPECT_TRUE(m_spRenderer->EndUsingRenderTargetGroup());
    EXPECT_TRUE(m_spRenderer->EndFrame());
    m_spRenderer->SetPropertyState(nullptr);
}

} // namespace
} // namespace talveri::test
