// The world frame's pixels on the Direct3D 9 stand-in: a zone field loaded from its file and a
// model placed in the scene, both textured and lit by the zone's lights, seen through the
// scene's camera; the clear colour where nothing is drawn; the background screen element; and
// the field under a linear fog at its depth. The scene texture is read back through
// GetRenderTargetData and LockRect; every expected pixel is worked out here from the geometry,
// the camera, the lights and the materials.

#include "client/graphics/KvFieldData.h"
#include "client/graphics/KvTexBlendElement.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/dx9/NiDX9TextureData.h"
#include "engine/scene/NiAmbientLight.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiDirectionalLight.h"
#include "engine/scene/NiFogProperty.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiVertexColorProperty.h"
#include "engine/system/NiPixelData.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/client/graphics/WorldTestSupport.h"
#include "tests/support/DX9RendererFixture.h"

#include "platform/testing/png.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace talveri::test {
namespace {

constexpr unsigned int kPixelWidth = 1024;
constexpr unsigned int kPixelHeight = 768;
// The camera: at the origin looking along +x, up +y, right +z, the frustum's half extent 0.5 at distance 1.
constexpr float kPixelHalfExtent = 0.5f;

// A model of the test: a node holding shapes.
class PixelTestModel : public KvCharacterBase
{
public:
    PixelTestModel() : m_spRoot(new NiNode) { SetFlags(FLAG_ENABLED); }
    NiNode* GetRootNode() const override { return m_spRoot; }
    void Update(float fTime, NiCamera*, bool) override { m_spRoot->Update(fTime); }
    NiNodePtr m_spRoot;
};

struct PixelColour
{
    double r, g, b;
};

// A square in the plane x = fX facing the camera (normal -x), centred on (fX, 0, fZ), both windings, one texture
// of a single colour and the material given.
NiTriShape* PixelLitSquare(float fX, float fZ, float fHalf, const PixelColour& kTexel, const NiColor& kAmbient,
                           const NiColor& kDiffuse, const NiColor& kEmissive)
{
    NiPoint3* pkPoints = NiAllocGeometryArray<NiPoint3>(4);
    NiPoint3* pkNormals = NiAllocGeometryArray<NiPoint3>(4);
    NiPoint2* pkUV = NiAllocGeometryArray<NiPoint2>(4);
    const float afCorner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (unsigned int i = 0; i < 4; ++i) {
        pkPoints[i] = NiPoint3(fX, afCorner[i][0] * fHalf, fZ + afCorner[i][1] * fHalf);
        pkNormals[i] = NiPoint3(-1, 0, 0);
        pkUV[i] = NiPoint2(0.5f, 0.5f);
    }
    uint16_t* pusList = NiAllocGeometryArray<uint16_t>(12);
    const uint16_t ausList[12] = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
    std::copy(ausList, ausList + 12, pusList);
    auto* pkShape = new NiTriShape(
        new NiTriShapeData(4, pkPoints, pkNormals, nullptr, pkUV, 1, NiGeometryData::NBT_METHOD_NONE, 4, pusList));
    NiPixelDataPtr spImage = new NiPixelData(4, 4, NiPixelLayout::A8R8G8B8, 1, 1);
    for (unsigned int i = 0; i < 16; ++i) {
        spImage->GetPixels()[4 * i + 0] = static_cast<unsigned char>(std::lround(kTexel.b * 255));
        spImage->GetPixels()[4 * i + 1] = static_cast<unsigned char>(std::lround(kTexel.g * 255));
        spImage->GetPixels()[4 * i + 2] = static_cast<unsigned char>(std::lround(kTexel.r * 255));
        spImage->GetPixels()[4 * i + 3] = 0xFF;
    }
    auto* pkTexturing = new NiTexturingProperty;
    pkTexturing->SetApplyMode(NiTexturingProperty::APPLY_MODULATE);
    pkTexturing->SetBaseMap(new NiTexturingProperty::Map(NiSourceTexture::CreateFromPixelData(spImage), 0));
    pkShape->AddProperty(pkTexturing);
    auto* pkMaterial = new NiMaterialProperty;
    pkMaterial->SetAmbientColor(kAmbient);
    pkMaterial->SetDiffuseColor(kDiffuse);
    pkMaterial->SetSpecularColor(NiColor(0, 0, 0));
    pkMaterial->SetEmittance(kEmissive);
    pkShape->AddProperty(pkMaterial);
    return pkShape;
}

// The pixel (column, row) a point in front of the camera falls on.
void PixelProject(float fX, float fY, float fZ, int& iColumn, int& iRow)
{
    iColumn = static_cast<int>(std::floor(kPixelWidth * 0.5 * (1.0 + fZ / (fX * kPixelHalfExtent))));
    iRow = static_cast<int>(std::floor(kPixelHeight * 0.5 * (1.0 - fY / (fX * kPixelHalfExtent))));
}

class KvWorldPixelTest : public GraphicsTestOn<DX9RendererFixture>
{
protected:
    void SetUp() override
    {
        GraphicsTestOn<DX9RendererFixture>::SetUp();
        ASSERT_NE(CreateWindowed(kPixelWidth, kPixelHeight), nullptr);
        m_pkShaders = new TestShaderLibrary;
        SetWorldOptions(false, false, false, false);
        m_spCamera = new NiCamera;
        m_spCamera->SetViewFrustum(NiViewFrustum(-kPixelHalfExtent, kPixelHalfExtent, kPixelHalfExtent,
                                                 -kPixelHalfExtent, 1.0f, 1000.0f, false));
        m_spCamera->Update(0.0f);
    }
    void TearDown() override
    {
        m_spCamera = nullptr;
        delete m_pkShaders;
        GetInsideOptions().Clear();
        m_spRenderer->SetPropertyState(nullptr);
        NiRenderer::PurgeMaterial(NiMaterialProperty::GetDefaultMaterial());
        GraphicsTestOn<DX9RendererFixture>::TearDown();
    }

    void Frame(KvWorldRenderer& kScene, float fTime)
    {
        const NiColorA kClear(0.1f, 0.2f, 0.3f, 0.0f);
        ASSERT_TRUE(m_spRenderer->BeginFrame());
        kScene.Update(m_spCamera, fTime);
        kScene.Render(KvWorldRenderer::RenderParams{m_spCamera, fTime, &kClear, false, 0.0f, false});
        ASSERT_TRUE(m_spRenderer->EndFrame());
        ASSERT_TRUE(m_spRenderer->PresentFrame());
    }

    // The scene texture's pixels (0xAARRGGBB, rows top first), copied to system memory.
    std::vector<uint32_t> ScenePixels(KvWorldRenderer& kScene)
    {
        std::vector<uint32_t> kPixels = RenderedTexturePixels(Device(), kScene.GetSceneTexture(), m_uiSceneWidth);
        // For a look at the frame: TALVERI_WORLD_TEST_PNG names a PNG file to write.
        if (const char* pcPng = std::getenv("TALVERI_WORLD_TEST_PNG"); pcPng && !kPixels.empty()) {
            std::vector<uint32_t> kOpaque(kPixels);
            for (uint32_t& uiPixel : kOpaque)
                uiPixel |= 0xFF000000u;
            plat::testing::WritePng(pcPng, static_cast<int>(m_uiSceneWidth),
                                    static_cast<int>(kPixels.size() / m_uiSceneWidth), kOpaque.data());
        }
        return kPixels;
    }

    void ExpectPixel(const std::vector<uint32_t>& kPixels, int iColumn, int iRow, const PixelColour& kExpected,
                     const char* pcWhat) const
    {
        ASSERT_FALSE(kPixels.empty());
        const uint32_t uiPixel = kPixels[static_cast<size_t>(iRow) * m_uiSceneWidth + static_cast<size_t>(iColumn)];
        const int aiGot[3] = {static_cast<int>((uiPixel >> 16) & 0xFF), static_cast<int>((uiPixel >> 8) & 0xFF),
                              static_cast<int>(uiPixel & 0xFF)};
        const double adWant[3] = {kExpected.r, kExpected.g, kExpected.b};
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(aiGot[c], std::lround(std::clamp(adWant[c], 0.0, 1.0) * 255.0), 2)
                << pcWhat << " at (" << iColumn << ", " << iRow << ") channel " << c;
    }

    TestShaderLibrary* m_pkShaders = nullptr;
    NiRefHandle<NiCamera> m_spCamera;
    unsigned int m_uiSceneWidth = 0;
};

TEST_F(KvWorldPixelTest, FieldAndModelAreLitByTheZoneLightsUnderTheCameraWithBackgroundAndFog)
{
    // The zone: a ground square 600 ahead, half 150 wide (the middle half of the screen), with the zone's
    // directional light (unrotated: it shines along +x, onto the squares' faces) and its ambient light, and a
    // linear fog property, off for the first frame.
    const PixelColour kFieldTexel{0.75, 0.5, 0.25};
    const NiColor kFieldAmbient(0.5f, 0.5f, 0.5f), kFieldDiffuse(0.6f, 0.8f, 1.0f), kFieldEmissive(0.1f, 0.0f, 0.0f);
    NiNodePtr spZone = new NiNode;
    spZone->SetName("zone");
    NiTriShape* pkGround =
        PixelLitSquare(600.0f, 0.0f, 150.0f, kFieldTexel, kFieldAmbient, kFieldDiffuse, kFieldEmissive);
    pkGround->SetName("_ground");
    spZone->AttachChild(pkGround);
    auto* pkFog = new NiFogProperty;
    pkFog->SetFog(false);
    pkFog->SetFogFunction(NiFogProperty::FOG_Z_LINEAR);
    pkFog->SetDepth(1.0f);
    pkFog->SetFogColor(NiColor(1.0f, 1.0f, 1.0f));
    spZone->AddProperty(pkFog);
    auto* pkSun = new NiDirectionalLight;
    pkSun->SetDiffuseColor(NiColor(0.5f, 0.5f, 0.25f));
    pkSun->SetAmbientColor(NiColor(0.0f, 0.0f, 0.0f));
    pkSun->SetSpecularColor(NiColor(0.0f, 0.0f, 0.0f));
    spZone->AttachChild(pkSun);
    auto* pkAmbient = new NiAmbientLight;
    pkAmbient->SetAmbientColor(NiColor(0.2f, 0.2f, 0.2f));
    pkAmbient->SetDiffuseColor(NiColor(0.0f, 0.0f, 0.0f));
    pkAmbient->SetSpecularColor(NiColor(0.0f, 0.0f, 0.0f));
    spZone->AttachChild(pkAmbient);
    ASSERT_TRUE(SaveNif("zone.nif", {spZone}));

    KvWorldRenderer kScene;
    ASSERT_TRUE(
        kScene.Initialize(KvWorldRenderer::InitParams{1, 0, 0, false, false, 128, false, false, false, false, 0}));
    ASSERT_TRUE(kScene.LoadField(Path("zone.nif").c_str(), false, false));
    ASSERT_TRUE(kScene.IsFieldReady());

    // The model: a square of its own placed by its node 100 ahead and 20 to the right, in front of the ground.
    const PixelColour kUnitTexel{0.25, 0.75, 0.5};
    const NiColor kUnitAmbient(1.0f, 1.0f, 1.0f), kUnitDiffuse(1.0f, 0.5f, 1.0f), kUnitEmissive(0.0f, 0.0f, 0.2f);
    PixelTestModel kModel;
    kModel.m_spRoot->AttachChild(
        PixelLitSquare(0.0f, 0.0f, 8.0f, kUnitTexel, kUnitAmbient, kUnitDiffuse, kUnitEmissive));
    kModel.m_spRoot->SetTranslate(NiPoint3(100.0f, 0.0f, 20.0f));
    kModel.m_spRoot->Update(0.0f);
    kModel.m_spRoot->UpdateProperties();
    ASSERT_TRUE(kScene.AddModel(&kModel, nullptr, false, 2));

    // The background element: a screen quad of one colour over the top left quarter, drawn before the scene.
    const PixelColour kBackground{0.8, 0.4, 0.0};
    NiScreenElementsPtr spBackground =
        KvMakeScreenQuad(0, true,
                         NiColorA(static_cast<float>(kBackground.r), static_cast<float>(kBackground.g),
                                  static_cast<float>(kBackground.b), 1.0f));
    spBackground->GetScreenElementsData()->SetRectangle(0, 0.0f, 0.0f, 0.25f, 0.25f);
    spBackground->GetScreenElementsData()->UpdateBound();
    auto* pkVertexColor = new NiVertexColorProperty;
    pkVertexColor->SetFlags(0x18);
    spBackground->AddProperty(pkVertexColor);
    spBackground->AddProperty(KvMakeNoDepth());
    KvRefreshQuad(spBackground);
    kScene.SetBackgroundElement(spBackground);

    Frame(kScene, 1.0f);
    EXPECT_EQ(kScene.GetDrawnCount(), 2u);
    std::vector<uint32_t> kPixels = ScenePixels(kScene);
    ASSERT_EQ(kPixels.size(), static_cast<size_t>(kPixelWidth) * kPixelHeight);

    // Each channel: texel * min(1, emissive + material ambient * ambient light + material diffuse * light diffuse
    // * N.L), with N = (-1, 0, 0) against the light's direction (1, 0, 0): N.L = 1.
    auto lit = [](const PixelColour& kTexel, const NiColor& kAmb, const NiColor& kDif, const NiColor& kEmi) {
        const double adLight[3] = {0.5, 0.5, 0.25};
        const double adTexel[3] = {kTexel.r, kTexel.g, kTexel.b};
        const double adAmb[3] = {kAmb.r, kAmb.g, kAmb.b}, adDif[3] = {kDif.r, kDif.g, kDif.b},
                     adEmi[3] = {kEmi.r, kEmi.g, kEmi.b};
        double adOut[3];
        for (int c = 0; c < 3; ++c)
            adOut[c] = adTexel[c] * std::min(1.0, adEmi[c] + adAmb[c] * 0.2 + adDif[c] * adLight[c]);
        return PixelColour{adOut[0], adOut[1], adOut[2]};
    };
    const PixelColour kField = lit(kFieldTexel, kFieldAmbient, kFieldDiffuse, kFieldEmissive);
    const PixelColour kUnit = lit(kUnitTexel, kUnitAmbient, kUnitDiffuse, kUnitEmissive);
    const PixelColour kClear{0.1, 0.2, 0.3};

    int iColumn = 0, iRow = 0;
    // The ground's inner corners, a few pixels inside, and its middle left of the model.
    PixelProject(600.0f, 140.0f, -140.0f, iColumn, iRow);
    ExpectPixel(kPixels, iColumn, iRow, kField, "ground, top left");
    PixelProject(600.0f, -140.0f, 140.0f, iColumn, iRow);
    ExpectPixel(kPixels, iColumn, iRow, kField, "ground, bottom right");
    PixelProject(600.0f, 0.0f, -60.0f, iColumn, iRow);
    ExpectPixel(kPixels, iColumn, iRow, kField, "ground, left of the middle");
    // Just outside the ground's edges: the clear colour.
    PixelProject(600.0f, 0.0f, -160.0f, iColumn, iRow);
    ExpectPixel(kPixels, iColumn, iRow, kClear, "left of the ground");
    PixelProject(600.0f, -160.0f, 0.0f, iColumn, iRow);
    ExpectPixel(kPixels, iColumn, iRow, kClear, "below the ground");
    // The model in front of the ground, at its centre and inside its corners.
    PixelProject(100.0f, 0.0f, 20.0f, iColumn, iRow);
    ExpectPixel(kPixels, iColumn, iRow, kUnit, "model, centre");
    PixelProject(100.0f, 7.0f, 13.0f, iColumn, iRow);
    ExpectPixel(kPixels, iColumn, iRow, kUnit, "model, top left");
    PixelProject(100.0f, -7.0f, 27.0f, iColumn, iRow);
    ExpectPixel(kPixels, iColumn, iRow, kUnit, "model, bottom right");
    // The ground just left of the model.
    PixelProject(100.0f, 0.0f, 11.0f, iColumn, iRow);
    ExpectPixel(kPixels, iColumn, iRow, kField, "ground beside the model");
    // The background element's quarter, and the clear colour beyond it.
    ExpectPixel(kPixels, 100, 100, kBackground, "background element");
    ExpectPixel(kPixels, kPixelWidth / 4 + 8, 100, kClear, "right of the background element");
    ExpectPixel(kPixels, kPixelWidth - 10, kPixelHeight - 10, kClear, "bottom right corner");

    // The zone's fog on: linear in eye depth from the camera's near plane (1) to its far plane (1000), so the
    // ground at depth 600 keeps (1000 - 600) / 999 of its colour and takes the rest from the white fog.
    auto* pkZoneFog = static_cast<NiFogProperty*>(kScene.GetField()->GetRootNode()->GetPropertyOfType(NiProperty::FOG));
    ASSERT_NE(pkZoneFog, nullptr);
    pkZoneFog->SetFog(true);
    Frame(kScene, 2.0f);
    kPixels = ScenePixels(kScene);
    const double dKeep = (1000.0 - 600.0) / 999.0;
    const PixelColour kFogged{kField.r * dKeep + (1 - dKeep), kField.g * dKeep + (1 - dKeep),
                              kField.b * dKeep + (1 - dKeep)};
    PixelProject(600.0f, 0.0f, -60.0f, iColumn, iRow);
    ExpectPixel(kPixels, iColumn, iRow, kFogged, "fogged ground");
    // The model is no part of the zone: no fog.
    PixelProject(100.0f, 0.0f, 20.0f, iColumn, iRow);
    ExpectPixel(kPixels, iColumn, iRow, kUnit, "model under the zone's fog");
    ExpectPixel(kPixels, kPixelWidth - 10, kPixelHeight - 10, kClear, "corner under the zone's fog");

    kScene.SetBackgroundElement(nullptr);
    kScene.RemoveModel(&kModel);
}

TEST_F(KvWorldPixelTest, SkyDomeShowsItsFogMapAndTheClearColourShowsBeyondIt)
{
    // The dome layer's model: a square 500 ahead over the left half of the view (its full height), drawn with the
    // sky's shader, which takes no light of the scene. The dome's texture is the fog map's output, into which the
    // fog map draws its current image as it stands: a 4 x 4 image of one colour.
    NiSourceTexture::SetUsePreloading(true);
    NiNodePtr spSky = new NiNode;
    NiTriShape* pkDome = PixelLitSquare(500.0f, -250.0f, 250.0f, PixelColour{1, 1, 1}, NiColor(0, 0, 0),
                                        NiColor(1, 1, 1), NiColor(1.0f, 0.5f, 0.5f));
    NiShaderRegistry::AttachShaderByName(pkDome, "ZEV_Sky", 0);
    pkDome->AddExtraData("ModelColor", new NiColorExtraData(NiColorA(1, 1, 1, 1)));
    spSky->AttachChild(pkDome);
    ASSERT_TRUE(SaveNif("tenkyu.nif", {spSky}));
    std::string kFogImage = SmallDds();
    for (size_t st = 128; st + 4 <= kFogImage.size(); st += 4)
        kFogImage.replace(st, 4, "\x40\x80\xC0\xFF", 4); // B, G, R, A
    m_kFolder.Write("fog.dds", kFogImage);
    GetInsideOptions().SetBool("DrawSky", true);

    KvWorldRenderer kScene;
    ASSERT_TRUE(
        kScene.Initialize(KvWorldRenderer::InitParams{1, 0, 0, false, false, 128, false, false, false, false, 0}));
    KvSkyLayerSet& kSky = kScene.GetSkyLayerSet();
    ASSERT_TRUE(kSky.LoadLayerModel(Path("tenkyu.nif").c_str(), 0, false));
    ASSERT_TRUE(kSky.SetLayerModel("tenkyu", 0, 0.0f));
    ASSERT_TRUE(kSky.SetDomeFogMap(Path("fog.dds").c_str(), 0, true));
    const NiColorA kClearColour(0.1f, 0.2f, 0.3f, 0.0f);
    ASSERT_TRUE(m_spRenderer->BeginFrame());
    kScene.Update(m_spCamera, 1.0f);
    kScene.Render(KvWorldRenderer::RenderParams{m_spCamera, 1.0f, &kClearColour, true, 0.0f, false});
    ASSERT_TRUE(m_spRenderer->EndFrame());
    ASSERT_TRUE(m_spRenderer->PresentFrame());
    EXPECT_EQ(kScene.GetDrawnCount(), 1u);
    std::vector<uint32_t> kPixels = ScenePixels(kScene);
    ASSERT_EQ(kPixels.size(), static_cast<size_t>(kPixelWidth) * kPixelHeight);
    // No scene light reaches the sky: its colour is the fog map's texel times the dome material's emissive colour.
    const PixelColour kSkyColour{0xC0 / 255.0 * 1.0, 0x80 / 255.0 * 0.5, 0x40 / 255.0 * 0.5};
    for (int iColumn : {10, 256, 500})
        for (int iRow : {10, 384, 757})
            ExpectPixel(kPixels, iColumn, iRow, kSkyColour, "sky dome");
    // The right half: the clear colour.
    for (int iColumn : {530, 800, 1013})
        for (int iRow : {10, 384, 757})
            ExpectPixel(kPixels, iColumn, iRow, PixelColour{0.1, 0.2, 0.3}, "beyond the sky dome");
}

} // namespace
} // namespace talveri::test
