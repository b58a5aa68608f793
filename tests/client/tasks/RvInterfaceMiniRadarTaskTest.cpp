// The mini radar (type 90) and window 9 together: the markers of the units within 2500 world units at the
// radar points the Part's rule gives (computed here from the rule), the own arrow and the compass turn, the
// moon phase the window shows, and the map button opening and closing the zone map.

#include "tests/client/tasks/MapTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Radar.h"
#include "client/app/RvTaskTypes.h"
#include "client/graphics/KvWorldClock.h"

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
    Post(new RvTaskMessage(957, 11, 3), RADAR_TASK);
    Run();
    EXPECT_NE(Tasks()->FindTask(RvInterfaceMapTask::TYPE_ID), nullptr);
    ASSERT_TRUE(Click(m_pkWindow->GetMapButton()));
    Run();
    EXPECT_EQ(Tasks()->FindTask(RvInterfaceMapTask::TYPE_ID), nullptr);
}

} // namespace
} // namespace window_test
