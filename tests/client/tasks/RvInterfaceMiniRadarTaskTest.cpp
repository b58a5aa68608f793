// The mini radar (type 90) and window 9 together: the markers of the units within 2500 world units at the
// radar points the Part's rule gives (computed here from the rule), the own arrow and the compass turn, the
// moon phase the window shows, and the map button opening and closing the zone map.

#include "tests/client/tasks/MapTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_RadarCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Radar.h"
#include "client/app/RvTaskTypes.h"
#include "client/graphics/KvWorldClock.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/dx9/NiDX9RendererLibrary.h"
#include "engine/dx9/NiDX9TextureData.h"
#include "platform/testing/d3d9.h"
#include "client/game/RvInterfaceMessages.h"

#include <d3dx9.h>

#include <algorithm>
#include <array>
#include <cstring>

#include <cmath>

namespace window_test {
namespace {

constexpr int32_t RADAR_TASK = RvInterfaceMiniRadarTask::TYPE_ID;
using Radar = RvInterfaceMiniRadarTask;

// The radar point of the rule: 70 less 0.02 of the difference (own x from the unit's, the unit's y from own),
// over 140; a difference of 0 is the middle.
float RuleU(float fOwnX, float fX)
{
    const float d = fX - fOwnX;
    return d == 0.0f ? 0.5f : (70.0f - d * 0.0004f * 50.0f) / 140.0f;
}
float RuleV(float fOwnY, float fY)
{
    const float d = fOwnY - fY;
    return d == 0.0f ? 0.5f : (70.0f - d * 0.0004f * 50.0f) / 140.0f;
}

class MiniRadar : public MapTaskTest
{
protected:
    void SetUp() override
    {
        MapTaskTest::SetUp();
        RvTaskFactory::Unregister(RADAR_TASK);
        RvTaskFactory::Register(RADAR_TASK, [](const RvTaskMessage*) -> RvTask* { return new RadarDouble; });
        WriteZones({{7, "東の森", 1, true, 1, 0, 0.0f, 0.0f, 0, {}}});
        m_kState.iZoneId = 7;
        m_kState.kScene.iOwnUnitId = 1;
        m_kState.kScene.fX = 100.0f;
        m_kState.kScene.fY = 200.0f;
        SetMoonPhase(0);
    }
    void StartRadar()
    {
        StartMapGame();
        Open(RvUI_Window_Radar::WINDOW_ID);
        OpenTask(RADAR_TASK, nullptr, 139);
        Run();
        m_pkWindow = WindowById<RvUI_Window_Radar>(RvUI_Window_Radar::WINDOW_ID);
        ASSERT_NE(m_pkWindow, nullptr);
    }
    Radar* Task() const { return dynamic_cast<Radar*>(Tasks()->FindTask(RADAR_TASK)); }
    // The draw message the 3D draw task sends each frame.
    void Draw() { Tasks()->SendMessageToType(new RvTaskMessage(RV_TMES_DRAW_3D_BEGIN), RADAR_TASK); }
    void AddUnit(int32_t iId, int iKind, float fX, float fY, bool bHidden = false)
    {
        m_kState.kScene.kUnits.push_back({iId, iKind, fX, fY, true, bHidden});
    }

    RvUI_Window_Radar* m_pkWindow = nullptr;
};

TEST_F(MiniRadar, UnitsWithinRangeGetTheirMarkersAtTheirRadarPoints)
{
    // Own (100, 200). Partner 5; party members 3 (partner 13) and 4 (hidden by effect 901, partner 14).
    AddUnit(2, 2, 100.0f, 1200.0f);      // another player 1000 along +y
    AddUnit(3, 2, 2599.9f, 200.0f);      // a party member 2499.9 away: shown
    AddUnit(4, 2, 110.0f, 200.0f, true); // a hidden party member: neither he nor his partner as party
    AddUnit(5, 64, 1100.0f, 200.0f);     // the own partner, 1000 along +x (a devil: also a kind-64 marker)
    AddUnit(6, 2, 50.0f, 250.0f, true);  // a hidden other player
    AddUnit(7, 2, 2600.0f, 200.0f);      // another player exactly 2500 away: not shown
    AddUnit(8, 16, -400.0f, 200.0f);     // kind 16
    AddUnit(9, 128, 100.0f, 200.0f);     // kind 128 on the own spot
    AddUnit(10, 32, 400.0f, 600.0f);     // kind 32, 500 away
    AddUnit(13, 64, 100.0f, -800.0f);    // member 3's partner
    AddUnit(14, 64, 120.0f, 200.0f);     // member 4's partner
    m_kState.kScene.iPartnerUnitId = 5;
    m_kState.kScene.kParty = {{1, 0}, {3, 13}, {4, 14}};
    StartRadar();
    ASSERT_NE(Task(), nullptr);
    Draw();
    const std::vector<Radar::Sprite>& kSprites = Task()->lastSprites;
    struct Expected
    {
        int iRegion;
        float fX;
        float fY;
    };
    // Partner, party (member, his partner), other players, kind 16, then kinds 32, 64 (ascending id), 128.
    const Expected akMarkers[] = {
        {Radar::MARKER_PARTNER, 1100.0f, 200.0f}, {Radar::MARKER_PARTY, 2599.9f, 200.0f},
        {Radar::MARKER_PARTY, 100.0f, -800.0f},   {Radar::MARKER_PLAYER, 100.0f, 1200.0f},
        {Radar::MARKER_KIND16, -400.0f, 200.0f},  {Radar::MARKER_NPC, 400.0f, 600.0f},
        {Radar::MARKER_NPC, 1100.0f, 200.0f},     {Radar::MARKER_NPC, 100.0f, -800.0f},
        {Radar::MARKER_NPC, 120.0f, 200.0f},      {Radar::MARKER_NPC, 100.0f, 200.0f},
    };
    const int aiFixed[7] = {Radar::DISC_BACKGROUND, Radar::DISC_OVERLAY, Radar::COMPASS_A, Radar::COMPASS_B,
                            Radar::COMPASS_C,       Radar::COMPASS_D,    Radar::OWN_ARROW};
    ASSERT_EQ(kSprites.size(), 7u + std::size(akMarkers));
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(kSprites[i].iRegion, aiFixed[i]) << i;
    for (size_t i = 0; i < std::size(akMarkers); ++i) {
        SCOPED_TRACE(i);
        const Radar::Sprite& kSprite = kSprites[7 + i];
        EXPECT_EQ(kSprite.iRegion, akMarkers[i].iRegion);
        EXPECT_NEAR(kSprite.afRect[0], RuleU(100.0f, akMarkers[i].fX) - 0.014f, 1e-5f);
        EXPECT_NEAR(kSprite.afRect[1], RuleV(200.0f, akMarkers[i].fY) - 0.014f, 1e-5f);
        EXPECT_FLOAT_EQ(kSprite.afRect[2], 0.035f);
        EXPECT_FLOAT_EQ(kSprite.afRect[3], 0.035f);
    }
    // The Part's own figures: 1000 along +x is u = 50 / 140, 1000 along +y is v = 90 / 140.
    EXPECT_NEAR(kSprites[7].afRect[0] + 0.014f, 0.357f, 1e-3f);
    EXPECT_NEAR(kSprites[10].afRect[1] + 0.014f, 0.643f, 1e-3f);
    EXPECT_FLOAT_EQ(kSprites[16].afRect[0] + 0.014f, 0.5f);

    // Without an own unit nothing is drawn and the last picture stays.
    m_kState.bPlayer = false;
    m_kState.kScene.kUnits.clear();
    Draw();
    EXPECT_EQ(Task()->lastSprites.size(), kSprites.size());
}

TEST_F(MiniRadar, TheArrowFollowsTheFacingAndTheCompassTheCamera)
{
    StartRadar();
    struct Facing
    {
        float fX, fY;
        float fDegrees; // the Part's arrow angle
    };
    // +x is 90; (0, -1) is 360 - 90.046 + 90 = 359.954, above 359: -0.046; +y 90.046 + 90.
    const Facing akFacings[] = {{1.0f, 0.0f, 90.0f}, {0.0f, -1.0f, -0.0459f}, {0.0f, 1.0f, 180.0459f}};
    for (const Facing& f : akFacings) {
        SCOPED_TRACE(f.fDegrees);
        m_kState.kScene.fFacingX = f.fX;
        m_kState.kScene.fFacingY = f.fY;
        Draw();
        ASSERT_GE(Task()->lastSprites.size(), 7u);
        EXPECT_NEAR(Task()->lastSprites[6].fRotation, f.fDegrees * 0.017444445f, 1e-4f);
        EXPECT_FLOAT_EQ(Task()->lastSprites[6].afTranslation[0], 0.5f);
    }
    // No camera: the compass does not turn.
    Draw();
    EXPECT_FLOAT_EQ(Task()->lastCompassAngle, 0.0f);
    EXPECT_FLOAT_EQ(Task()->lastSprites[2].fRotation, 0.0f);
    struct Camera
    {
        float afRow[3];
        float fH; // degrees before the half turn
    };
    // h = asin(-m12); a negative atan2(m10, m11) takes it to 180 - h; else a negative h gets 360.
    const Camera akCameras[] = {{{0.0f, 1.0f, 0.0f}, 0.0f},
                                {{-1.0f, 0.0f, 0.0f}, 180.0f},
                                {{0.0f, 0.8f, -0.6f}, 36.8699f * 57.32484f / 57.29578f},
                                {{0.0f, 0.8f, 0.6f}, 360.0f - 36.8699f * 57.32484f / 57.29578f}};
    m_kState.bCamera = true;
    for (const Camera& c : akCameras) {
        SCOPED_TRACE(c.fH);
        std::copy(c.afRow, c.afRow + 3, m_kState.afCameraRow);
        Draw();
        const float fTurn = c.fH * 0.017444445f + 3.14f;
        EXPECT_NEAR(Task()->lastCompassAngle, fTurn, 1e-3f);
        // The compass marks turn back, so their letters stay upright.
        for (int i = 2; i <= 5; ++i)
            EXPECT_NEAR(Task()->lastSprites[i].fRotation, -fTurn, 1e-3f);
    }
}

TEST_F(MiniRadar, TheWindowShowsTwiceTheMoonPhase)
{
    SetMoonPhase(3);
    StartRadar();
    EXPECT_EQ(m_pkWindow->GetMoonPhaseStep(), 6);
    SetMoonPhase(15);
    Run();
    EXPECT_EQ(m_pkWindow->GetMoonPhaseStep(), 30);
}

TEST_F(MiniRadar, TheMapButtonOpensAndClosesTheZoneMap)
{
    m_kState.kOwn.iUnitId = 1;
    StartRadar();
    ASSERT_TRUE(Click(m_pkWindow->GetMapButton()));
    Run();
    RvInterfaceMapTask* pkMap = dynamic_cast<RvInterfaceMapTask*>(Tasks()->FindTask(RvInterfaceMapTask::TYPE_ID));
    ASSERT_NE(pkMap, nullptr);
    EXPECT_EQ(pkMap->mapId, 7);
    EXPECT_STREQ(pkMap->mapName, "東の森");
    EXPECT_EQ(StateOf(RvInterfaceMapTask::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);
    // 957 with another first value does nothing.
    Post(new RvTaskMessage(RvTaskMessage957::CODE, 11, 3), RADAR_TASK);
    Run();
    EXPECT_NE(Tasks()->FindTask(RvInterfaceMapTask::TYPE_ID), nullptr);
    ASSERT_TRUE(Click(m_pkWindow->GetMapButton()));
    Run();
    EXPECT_EQ(Tasks()->FindTask(RvInterfaceMapTask::TYPE_ID), nullptr);
}

namespace sim = plat::testing::d3d9;

// The radar on the Direct3D 9 stand-in: the atlas written as a DDS file into the data folder, the two passes'
// draws read back from the device (the stand-in keeps every vertex buffer's bytes but draws no pixels).
class MiniRadarPicture : public MiniRadar
{
protected:
    void SetUp() override
    {
        MiniRadar::SetUp();
        sim::Reset(sim::ShaderModel2());
        sim::SetClientSize(Window(), 320, 240);
        NiDX9RendererLibraryInit();
        m_spRenderer = NiDX9Renderer::Create(320, 240, 0, Window(), Window(), 0, 0);
        ASSERT_NE(m_spRenderer, nullptr);
    }
    void TearDown() override
    {
        MiniRadar::TearDown();
        m_spRenderer = nullptr;
        NiDX9Renderer::ReleaseDirect3D();
        for (const sim::Violation& kViolation : sim::Violations())
            ADD_FAILURE() << "device rule broken: " << kViolation.text;
        sim::Reset();
        NiDX9RendererLibraryInit();
    }
    static HWND Window() { return reinterpret_cast<HWND>(uintptr_t(0x6100)); }
    IDirect3DDevice9* Device() const { return m_spRenderer->GetD3DDevice(); }
    void WriteAtlas()
    {
        Data().Write(Radar::ATLAS_PATH, "");
        IDirect3DTexture9* pkTexture = nullptr;
        ASSERT_EQ(Device()->CreateTexture(64, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pkTexture, nullptr), D3D_OK);
        IDirect3DSurface9* pkSurface = nullptr;
        ASSERT_EQ(pkTexture->GetSurfaceLevel(0, &pkSurface), D3D_OK);
        EXPECT_EQ(
            D3DXSaveSurfaceToFileA((Data() / Radar::ATLAS_PATH).c_str(), D3DXIFF_DDS, pkSurface, nullptr, nullptr),
            D3D_OK);
        pkSurface->Release();
        pkTexture->Release();
    }
    // One draw as it reached the device: its target, its first texture and the pixel rectangle (left, top,
    // right, bottom) of its vertex positions in the 128 x 128 target, read when the draw was made (the renderer
    // rewrites one vertex buffer for every sprite).
    struct Drawn
    {
        IDirect3DSurface9* pkTarget = nullptr;
        IDirect3DBaseTexture9* pkTexture = nullptr;
        std::array<float, 4> afRect = {1e9f, 1e9f, -1e9f, -1e9f};
        D3DMATRIX kWorld{};
    };
    static Drawn Capture(const sim::Call& kCall)
    {
        Drawn kDrawn;
        const sim::DeviceState kState = sim::State(static_cast<IDirect3DDevice9*>(const_cast<void*>(kCall.object)));
        kDrawn.pkTarget = kState.renderTargets[0];
        kDrawn.pkTexture = kState.textures[0];
        kDrawn.kWorld = kState.transforms[D3DTS_WORLD];
        const bool bIndexed = kCall.method == sim::Method::DrawIndexedPrimitive;
        // DrawIndexedPrimitive(type, base, min, count, start, primitives); DrawPrimitive(type, start, primitives).
        const UINT uiFirst =
            static_cast<UINT>(static_cast<INT>(kCall.args[1])) + (bIndexed ? static_cast<UINT>(kCall.args[2]) : 0u);
        const UINT uiCount = bIndexed ? static_cast<UINT>(kCall.args[3]) : static_cast<UINT>(kCall.args[2]) + 2;
        const sim::StreamSource& kStream = kState.streams[0];
        const std::vector<BYTE> kBytes = sim::Bytes(kStream.buffer);
        for (UINT v = uiFirst; v < uiFirst + uiCount; ++v) {
            const size_t stAt = kStream.offset + static_cast<size_t>(v) * kStream.stride;
            if (stAt + 8 > kBytes.size())
                break;
            float afXY[2];
            std::memcpy(afXY, kBytes.data() + stAt, sizeof afXY);
            kDrawn.afRect[0] = std::min(kDrawn.afRect[0], afXY[0] * 128.0f);
            kDrawn.afRect[1] = std::min(kDrawn.afRect[1], afXY[1] * 128.0f);
            kDrawn.afRect[2] = std::max(kDrawn.afRect[2], afXY[0] * 128.0f);
            kDrawn.afRect[3] = std::max(kDrawn.afRect[3], afXY[1] * 128.0f);
        }
        return kDrawn;
    }
    // One frame of the 3D draw: the draw message inside the renderer's frame; the draws it made.
    std::vector<Drawn> DrawFrame()
    {
        std::vector<Drawn> kDraws;
        for (sim::Method eMethod : {sim::Method::DrawPrimitive, sim::Method::DrawIndexedPrimitive}) {
            sim::Fault kWatch;
            kWatch.method = eMethod;
            kWatch.times = -1;
            kWatch.when = [&kDraws](const sim::Call& kCall) {
                kDraws.push_back(Capture(kCall));
                return false;
            };
            sim::InjectFault(kWatch);
        }
        EXPECT_TRUE(m_spRenderer->BeginFrame());
        Draw();
        EXPECT_TRUE(m_spRenderer->EndFrame());
        EXPECT_TRUE(m_spRenderer->PresentFrame());
        sim::ClearFaults();
        return kDraws;
    }
    static IDirect3DTexture9* D3DTextureOf(NiTexture* pkTexture)
    {
        auto* pkData = pkTexture ? dynamic_cast<NiDX9BaseTextureData*>(pkTexture->GetRendererData()) : nullptr;
        return pkData ? static_cast<IDirect3DTexture9*>(pkData->GetD3DTexture()) : nullptr;
    }
    static IDirect3DSurface9* SurfaceOf(IDirect3DTexture9* pkTexture)
    {
        IDirect3DSurface9* pkSurface = nullptr;
        if (!pkTexture || pkTexture->GetSurfaceLevel(0, &pkSurface) != D3D_OK)
            return nullptr;
        pkSurface->Release(); // the texture keeps its level
        return pkSurface;
    }

    NiDX9RendererPtr m_spRenderer;
};

TEST_F(MiniRadarPicture, TheMarkersAreDrawnIntoTheRadarTextureAtTheirRadarPoints)
{
    WriteAtlas();
    // Own (100, 200): a party member 1000 along +x, another player 1000 along +y, an NPC on the own spot.
    AddUnit(3, 2, 1100.0f, 200.0f);
    AddUnit(4, 2, 100.0f, 1200.0f);
    AddUnit(9, 128, 100.0f, 200.0f);
    m_kState.kScene.kParty = {{1, 0}, {3, 0}};
    m_kState.bCamera = true;
    const float afRow[3] = {0.0f, 0.8f, -0.6f};
    std::copy(afRow, afRow + 3, m_kState.afCameraRow);
    StartRadar();
    ASSERT_NE(Task(), nullptr);
    ASSERT_NE(Task()->spriteQuad, nullptr);
    IDirect3DTexture9* pkFinal = D3DTextureOf(Task()->finalTexture);
    IDirect3DTexture9* pkWork = D3DTextureOf(Task()->workTexture);
    ASSERT_NE(pkFinal, nullptr);
    ASSERT_NE(pkWork, nullptr);
    // The window shows the final texture from the start.
    EXPECT_EQ(Task()->publishedTexture, pkFinal);
    EXPECT_NE(m_pkWindow->GetRadar()->GetRadarPicture()->GetBitmap(), nullptr);

    const std::vector<Drawn> kDraws = DrawFrame();
    // First pass: disc, overlay, four compass marks, the arrow and three markers; second: the turned picture
    // and the ring.
    ASSERT_EQ(kDraws.size(), 7u + 3u + 2u);
    IDirect3DSurface9* pkWorkSurface = SurfaceOf(pkWork);
    IDirect3DSurface9* pkFinalSurface = SurfaceOf(pkFinal);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(kDraws[i].pkTarget, pkWorkSurface) << i;
    for (size_t i = 10; i < 12; ++i)
        EXPECT_EQ(kDraws[i].pkTarget, pkFinalSurface) << i;
    EXPECT_EQ(kDraws[10].pkTexture, pkWork);
    EXPECT_EQ(kDraws[11].pkTexture, kDraws[0].pkTexture); // the ring comes from the atlas

    // Each marker: a 0.035-wide square whose corner is 0.014 before the radar point, in pixels of the target.
    const float afPoints[3][2] = {
        {RuleU(100.0f, 1100.0f), RuleV(200.0f, 200.0f)}, {RuleU(100.0f, 100.0f), RuleV(200.0f, 1200.0f)}, {0.5f, 0.5f}};
    for (size_t m = 0; m < 3; ++m) {
        SCOPED_TRACE(m);
        const std::array<float, 4> afRect = kDraws[7 + m].afRect;
        EXPECT_NEAR(afRect[0], (afPoints[m][0] - 0.014f) * 128.0f, 0.01f);
        EXPECT_NEAR(afRect[1], (afPoints[m][1] - 0.014f) * 128.0f, 0.01f);
        EXPECT_NEAR(afRect[2] - afRect[0], 0.035f * 128.0f, 0.01f);
        EXPECT_NEAR(afRect[3] - afRect[1], 0.035f * 128.0f, 0.01f);
    }
    // The Part's own figures: 1000 along +x is u = 50 / 140 (45.7 px), 1000 along +y v = 90 / 140 (82.3 px).
    EXPECT_NEAR(kDraws[7].afRect[0] + 0.014f * 128.0f, 45.71f, 0.05f);
    EXPECT_NEAR(kDraws[8].afRect[1] + 0.014f * 128.0f, 82.29f, 0.05f);
    // The disc fills its square of the target; the turned picture is the whole target about its centre.
    const std::array<float, 4> afDisc = kDraws[0].afRect;
    EXPECT_NEAR(afDisc[0], 0.1428f * 128.0f, 0.01f);
    EXPECT_NEAR(afDisc[2], (0.1428f + 0.714f) * 128.0f, 0.01f);
    const std::array<float, 4> afTurn = kDraws[10].afRect;
    EXPECT_NEAR(afTurn[0], -64.0f, 0.01f);
    EXPECT_NEAR(afTurn[2], 64.0f, 0.01f);
    // The markers stand unturned; the whole picture turns by the compass about the target's centre.
    for (size_t m = 7; m < 10; ++m) {
        EXPECT_FLOAT_EQ(kDraws[m].kWorld._11, 1.0f);
        EXPECT_FLOAT_EQ(kDraws[m].kWorld._41, 0.0f);
    }
    const float fTurn = Task()->lastCompassAngle;
    EXPECT_NEAR(kDraws[10].kWorld._11, std::cos(fTurn), 1e-5f);
    EXPECT_NEAR(std::fabs(kDraws[10].kWorld._12), std::fabs(std::sin(fTurn)), 1e-5f);
    EXPECT_FLOAT_EQ(kDraws[10].kWorld._41, 0.5f);
    EXPECT_FLOAT_EQ(kDraws[10].kWorld._42, 0.5f);
    EXPECT_EQ(Task()->publishedTexture, pkFinal);

    // Without an own unit no frame is drawn.
    m_kState.bPlayer = false;
    EXPECT_TRUE(DrawFrame().empty());
}

TEST_F(MiniRadarPicture, AMissingAtlasEndsTheTaskAndLeavesTheWindowClosed)
{
    StartRadar();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RvUI_Window_Radar::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);
}

} // namespace
} // namespace window_test
