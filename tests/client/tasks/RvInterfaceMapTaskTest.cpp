// The zone map task (type 91) and the field map window (269) together: the map image and style the zone's
// record chooses, the record's icon lists, the own, party and target markers at the positions the map point
// rule gives, another zone shown without live markers, and a click turned into the automatic run (message 68).

#include "tests/client/tasks/MapTaskFixture.h"

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/SampleImage.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/Windows/MapTestDevice.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Map.h"
#include "client/game/RvZoneMapRequestMessage.h"
#include "client/game/records/RvMapAutoRunMessage.h"
#include "client/tasks/RvTaskMessage884.h"

#include <cmath>
#include <optional>

namespace window_test {
namespace {

constexpr int32_t ZM_MAP_TASK = RvInterfaceMapTask::TYPE_ID;
constexpr int32_t ZM_AUTO_RUN_TASK = RV_TASK_TYPE_PLAYER_MOVE_PROC;

// The automatic run the game process manager starts for message 68, as the request named it.
std::optional<std::tuple<int32_t, float, float, float>>& AutoRun()
{
    static std::optional<std::tuple<int32_t, float, float, float>> s_kRun;
    return s_kRun;
}

class AutoRunRecorder : public RvTask
{
public:
    explicit AutoRunRecorder(const RvTaskMessage* pkRequest)
    {
        SetTypeId(ZM_AUTO_RUN_TASK);
        if (const RvTaskMessage68* pkRun = dynamic_cast<const RvTaskMessage68*>(pkRequest))
            AutoRun() = std::make_tuple(pkRun->Get<0>(), pkRun->Get<1>(), pkRun->Get<2>(), pkRun->Get<3>());
    }
    bool Update() override { return false; }
};

class ZoneMap : public MapTaskTest
{
protected:
    void SetUp() override
    {
        MapTaskTest::SetUp();
        AutoRun().reset();
        RvTaskFactory::Register(
            ZM_AUTO_RUN_TASK, [](const RvTaskMessage* pkRequest) -> RvTask* { return new AutoRunRecorder(pkRequest); });
        // Zone 7 (kind 1: map style 1, "MIT_7a.dds"), its origin (100, 50); the first icon list ends at its
        // third entry. Zone 8's style 3 has no picture; zone 9 needs flag 40.
        WriteZones({{7,
                     "東の森",
                     1,
                     true,
                     1,
                     0,
                     100.0f,
                     50.0f,
                     0,
                     {{1, -60, -20, "泉"}, {2, 40, 30, "祠"}, {0, 0, 0, ""}, {2, 5, 5, "隠れ"}}},
                    {8, "隣町", 3, true, 1, 0, 0.0f, 0.0f, 0, {}},
                    {9, "禁域", 1, true, 1, 40, 0.0f, 0.0f, 0, {}},
                    {10, "海", 1, true, 0, 0, 0.0f, 0.0f, 0, {}}});
        std::vector<SampleCell> kCells = {{0, 0, 256, 256, u"", 0xFF3C6E46u, 0xFF2A5032u}};
        Data().Write("Interface/tga/MIT_7a.dds", SampleImageTga(256, 256, kCells, 8.0f));
        Image(RvUI_Window_Map::IMAGE_PIN, 10, 16, 0xFFFF4040u);
        for (int i = 0; i < 24; ++i)
            Image(RvUI_Window_Map::IMAGE_ARROW + i, 20 + i, 20 + i, 0x80FFFF00u);
        Image(RvUI_Window_Map::IMAGE_FLAG, 14, 14, 0xFFFFFFFFu);
        Image(RvUI_Window_Map::IMAGE_PARTY, 12, 12, 0xFF4080FFu);
        Image(RvUI_Window_Map::IMAGE_PRIMARY_BASE + 1, 12, 12, 0xFFFFC040u);
        Image(RvUI_Window_Map::IMAGE_PRIMARY_BASE + 2, 14, 10, 0xFFC040FFu);
        Image(RvUI_Window_Map::IMAGE_SECONDARY_BASE + 1, 12, 12, 0xFF40FFC0u);
        m_kDevice.Create(*this);
        m_kState.iZoneId = 7;
        m_kState.kOwn.iUnitId = 1;
        m_kState.kOwn.bVisible = true;
        m_kState.kOwn.fX = 1000.0f;
        m_kState.kOwn.fY = 2000.0f;
        m_kState.kOwn.fFacingX = 0.0f;
        m_kState.kOwn.fFacingY = -1.0f;
    }
    void TearDown() override
    {
        MapTaskTest::TearDown();
        RvTaskFactory::Unregister(ZM_AUTO_RUN_TASK);
        m_kDevice.Release();
    }
    void OpenMap(int32_t iZone, int32_t iKind, const char* pcName)
    {
        StartMapGame();
        Request(new RvZoneMapRequestMessage(iZone, iKind, pcName));
        m_pkWindow = WindowById<RvUI_Window_Map>(RvInterfaceMapTask::WINDOW_ID);
        ASSERT_NE(m_pkWindow, nullptr);
    }
    RvInterfaceMapTask* Map() const { return dynamic_cast<RvInterfaceMapTask*>(Tasks()->FindTask(ZM_MAP_TASK)); }
    static GPoint At(const GCtrl* pkControl) { return {pkControl->GetRect().left, pkControl->GetRect().top}; }

    MapTestDevice m_kDevice;
    RvUI_Window_Map* m_pkWindow = nullptr;
};

TEST_F(ZoneMap, TheOwnPartyAndTargetMarkersStandWhereTheMapPointRulePutsThem)
{
    RvInterfaceMapTask::PartyMember kNear{2, 7, true, -500.0f, 0.0f, "アリス"};
    RvInterfaceMapTask::PartyMember kElsewhere{3, 8, true, 10.0f, 10.0f, "ボブ"};
    RvInterfaceMapTask::PartyMember kUnplaced{4, 7, true, 0.0f, 0.0f, "カイ"};
    RvInterfaceMapTask::PartyMember kSelf{1, 7, true, 1000.0f, 2000.0f, "自分"};
    m_kState.kOwn.kParty = {kSelf, kNear, kElsewhere, kUnplaced};
    m_kState.kOwn.bTarget = true;
    m_kState.kOwn.fTargetX = -1000.0f;
    m_kState.kOwn.fTargetY = -1000.0f;
    OpenMap(7, 1, "東の森");
    Run();
    ASSERT_NE(Map(), nullptr);
    EXPECT_TRUE(Map()->tracking);
    EXPECT_EQ(m_pkWindow->GetMapKind(), 1);
    ASSERT_NE(m_pkWindow->GetMapImageCtrl()->GetBitmap(), nullptr);

    // (1000, 2000): map point (100 + 10, 50 - 20) = (110, 30); kind 1 doubles it from the image's middle:
    // pixel (128 + 220, 128 + 60); the 10 x 16 pin's bottom centre there.
    EXPECT_TRUE(m_pkWindow->GetOwnPin()->IsVisible());
    EXPECT_EQ(At(m_pkWindow->GetOwnPin()).x, 343);
    EXPECT_EQ(At(m_pkWindow->GetOwnPin()).y, 172);
    // Facing (0, -1): 360 - acos(0) x 57.32484 = 269.95 degrees, arrow step 18 (262.5 to 277.5).
    EXPECT_EQ(m_pkWindow->GetFacingArrow()->GetWidth(), 20 + 18);
    // The own cell (220 / 32 + 21, 60 / 32 + 21) = (27, 22) in the middle of the view.
    EXPECT_EQ(m_pkWindow->GetHorizontalScroll()->GetValue(), 22);
    EXPECT_EQ(m_pkWindow->GetVerticalScroll()->GetValue(), 20);

    // Only Alice: Bob is in another zone, Kai stands at (0, 0). (-500, 0): (95, 50), pixel (318, 228).
    EXPECT_EQ(m_pkWindow->GetPartyMarkCount(), 1);
    EXPECT_EQ(At(m_pkWindow->GetPartyMark(0)).x, 318 - 6);
    EXPECT_EQ(At(m_pkWindow->GetPartyMark(0)).y, 228 - 6);
    EXPECT_FALSE(m_pkWindow->GetPartyMark(1)->IsVisible());
    // The target (-1000, -1000): (90, 60), pixel (128 + 180, 128 + 120), the 14-pixel flag centred on it.
    EXPECT_TRUE(m_pkWindow->GetFlagMarker()->IsVisible());
    EXPECT_EQ(At(m_pkWindow->GetFlagMarker()).x, 301);
    EXPECT_EQ(At(m_pkWindow->GetFlagMarker()).y, 241);

    // The first icon list ends at the kind-0 entry: markers 0 and 1 at the record's points (kind 1 is 12 x 12,
    // kind 2 14 x 10) plus 640, less the scroll of 22 and 20 cells.
    EXPECT_EQ(At(m_pkWindow->GetPrimaryMarker(0)).x, -60 - 6 + 640 - 32 * 22);
    EXPECT_EQ(At(m_pkWindow->GetPrimaryMarker(0)).y, -20 - 6 + 640 - 32 * 20);
    EXPECT_EQ(m_pkWindow->GetPrimaryMarker(1)->GetWidth(), 14);
    EXPECT_EQ(At(m_pkWindow->GetPrimaryMarker(1)).x, 40 - 7 + 640 - 32 * 22);
    EXPECT_EQ(m_pkWindow->GetPrimaryMarker(2)->GetWidth(), 12); // "隠れ" (kind 2) was not placed
    EXPECT_FALSE(m_pkWindow->GetPrimaryMarker(2)->IsVisible());

    // The own character moves: the pin follows in the next frame.
    m_kState.kOwn.fX = 0.0f;
    Run();
    EXPECT_EQ(At(m_pkWindow->GetOwnPin()).x, 128 + 2 * 100 - 5);
}

TEST_F(ZoneMap, AnotherZoneShowsItsMapWithoutLiveMarkersAndLockedOrMissingMapsShowTheirStyles)
{
    OpenMap(7, 1, "東の森");
    struct Case
    {
        int32_t iZone;
        int32_t iKind;
        const char* pcName;
        int32_t iStyle; // the window's map kind
        bool bTracking;
    };
    // Zone 8 kind 3 (style 3); zone 9 needs flag 40 (locked, 5); zone 10's map may not be shown (empty, 4);
    // back home to zone 7.
    const Case akCases[] = {
        {8, 3, "隣町", 3, false}, {9, 1, "禁域", 5, false}, {10, 1, "海", 4, false}, {7, 1, "東の森", 1, true}};
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.iZone);
        Post(new RvTaskMessage884(c.iZone, c.iKind, c.pcName), ZM_MAP_TASK);
        Run();
        ASSERT_NE(Map(), nullptr);
        EXPECT_EQ(Map()->mapId, c.iZone);
        EXPECT_EQ(m_pkWindow->GetMapKind(), c.iStyle);
        EXPECT_EQ(Map()->tracking, c.bTracking);
        EXPECT_EQ(m_pkWindow->GetOwnPin()->IsVisible(), c.bTracking);
        EXPECT_EQ(GString(m_pkWindow->GetTitleLabel()->GetText()).ToUtf8(), c.pcName);
    }
    // Flag 40 held: zone 9's map opens.
    SetMapFlag(40);
    Post(new RvTaskMessage884(9, 1, "禁域"), ZM_MAP_TASK);
    Run();
    EXPECT_EQ(m_pkWindow->GetMapKind(), 1);
}

TEST_F(ZoneMap, AClickOnTheMapRunsThereOnlyInTheOwnZoneWithEffect801)
{
    // Own map point (100 - 100, 50 - 50) = (0, 0): the image's middle in the middle of the view.
    m_kState.kOwn.fX = -10000.0f;
    m_kState.kOwn.fY = 5000.0f;
    OpenMap(7, 1, "東の森");
    Run();
    ASSERT_TRUE(Click("Map/Canvas/MapImage"));
    Run();
    EXPECT_FALSE(AutoRun().has_value()); // no effect 801
    m_kState.kOwn.bEffect801 = true;
    ASSERT_TRUE(Click("Map/Canvas/MapImage"));
    Run();
    ASSERT_TRUE(AutoRun().has_value());
    // The middle of the image control is image pixel (128, 128): map point (0, 0), less the origin (100, 50),
    // x 100 and y -100.
    EXPECT_EQ(std::get<0>(*AutoRun()), 7);
    EXPECT_FLOAT_EQ(std::get<1>(*AutoRun()), -10000.0f);
    EXPECT_FLOAT_EQ(std::get<2>(*AutoRun()), 5000.0f);
    EXPECT_FLOAT_EQ(std::get<3>(*AutoRun()), 0.0f);

    // Shown from another zone, the map takes no clicks.
    AutoRun().reset();
    m_kState.iZoneId = 8;
    Run();
    ASSERT_TRUE(Click("Map/Canvas/MapImage"));
    Run();
    EXPECT_FALSE(AutoRun().has_value());
}

TEST_F(ZoneMap, TheCloseControlAndMessage885EndTheTaskAndCloseTheWindow)
{
    OpenMap(7, 1, "東の森");
    ASSERT_NE(Map(), nullptr);
    Post(new RvTaskMessage(RV_TMES_MAP_AGAIN), ZM_MAP_TASK);
    Run();
    EXPECT_EQ(Map(), nullptr);
    EXPECT_NE(StateOf(RvInterfaceMapTask::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);

    Request(new RvZoneMapRequestMessage(7, 1, "東の森"));
    ASSERT_NE(Map(), nullptr);
    ASSERT_NE(m_pkWindow->GetCloseButton(), nullptr);
    ASSERT_TRUE(Click(m_pkWindow->GetCloseButton()));
    Run();
    EXPECT_EQ(Map(), nullptr);
}

} // namespace
} // namespace window_test
