// A steady frame of the client's windows (nothing changed since the last) paints from what the controls kept: no
// property is looked up in a property map and no cast in the map of (type, class) pairs.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/Windows/ScreensGallery.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GObject.h>
#include <gfc/GProperty.h>

#include <utility>

namespace window_test {
namespace {

constexpr float kSteadyFrameSeconds = 1.0f / 60;

class SteadyFrame : public WindowTest
{
protected:
    // The class's sample prepared and the class registered; its first window opened with the sample and filled.
    void Prepare(const char* pcClass)
    {
        if (const ScreenSample* pkSample = FindScreenSample(pcClass))
            if (pkSample->pfnPrepare)
                pkSample->pfnPrepare(*this);
        RegisterListedWindow(pcClass);
    }
    void OpenWithSample(const char* pcClass)
    {
        const std::vector<int32_t> kIds = WindowIdsOf(pcClass);
        ASSERT_FALSE(kIds.empty()) << pcClass;
        const ScreenSample* pkSample = FindScreenSample(pcClass);
        const int32_t iHandle = Open(kIds.front(), pkSample ? pkSample->pvOpenArgument : nullptr);
        ASSERT_NE(iHandle, 0) << pcClass;
        if (pkSample && pkSample->pfnFill)
            pkSample->pfnFill(*this, iHandle);
    }
    // The property and cast look-ups of a frame's paint, after the frame's updates: the interface manager's (the
    // windows' own, which write their controls' properties) and the kit's, as a game frame runs them.
    std::pair<uint64_t, uint64_t> PaintLookUps()
    {
        Frame();
        RvUI_InterfaceManager::Update(KvUI_GFCManager::GetFrameTime() + kSteadyFrameSeconds);
        Host().Application().Update(Host().Application().GetTime() + kSteadyFrameSeconds);
        const uint64_t uiProperties = GPropertyLookUpCount(), uiCasts = GCastMapLookUpCount();
        Host().Application().Draw();
        return {GPropertyLookUpCount() - uiProperties, GCastMapLookUpCount() - uiCasts};
    }
};

// The field HUD's windows, with their samples, as the field shows them.
TEST_F(SteadyFrame, TheFieldHudPaintsWithoutLookUps)
{
    const char* const apcClasses[] = {"RvUI_Window_Announce",
                                      "RvUI_Window_Announce2",
                                      "RvUI_Window_AnnounceNPC",
                                      "RvUI_Window_NewShortcut",
                                      "RvUI_Window_Countdown",
                                      "RvUI_Window_TimeAttack",
                                      "RvUI_Window_BICharacterStatusOfParty",
                                      "RvUI_Window_Radar",
                                      "RvUI_Window_Map",
                                      "RvUI_Window_SpeechBalloon",
                                      "RvUI_Window_Chat",
                                      "RvUI_Window_NewMenu",
                                      "RvUI_Window_FusionGauge"};
    for (const char* pcClass : apcClasses)
        Prepare(pcClass);
    Start();
    for (const char* pcClass : apcClasses)
        OpenWithSample(pcClass);
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(PaintLookUps(), std::make_pair(uint64_t{0}, uint64_t{0}));
    EXPECT_EQ(PaintLookUps(), std::make_pair(uint64_t{0}, uint64_t{0}));
}

// The windows with tab strips (their items measured through the theme's skins), with their samples, on the
// benchmark's screen.
class SteadyFrameOfTabWindows : public SteadyFrame
{
protected:
    int ScreenWidth() const override { return 1024; }
    int ScreenHeight() const override { return 768; }
};

TEST_F(SteadyFrameOfTabWindows, TheWindowsWithTabStripsPaintWithoutLookUps)
{
    const char* const apcClasses[] = {
        "RvUI_Window_CharacterDetail", "RvUI_Window_DevilDetail", "RvUI_Window_KeyConfig",
        "RvUI_Window_NewExpert",       "RvUI_Window_Option",      "RvUI_Window_QuestEpisode",
        "RvUI_Window_RecieveList",     "RvUI_Window_Shop",        "RvUI_Window_SkillList"};
    for (const char* pcClass : apcClasses)
        Prepare(pcClass);
    Start();
    for (const char* pcClass : apcClasses)
        OpenWithSample(pcClass);
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(PaintLookUps(), std::make_pair(uint64_t{0}, uint64_t{0}));
    EXPECT_EQ(PaintLookUps(), std::make_pair(uint64_t{0}, uint64_t{0}));
}

} // namespace
} // namespace window_test
