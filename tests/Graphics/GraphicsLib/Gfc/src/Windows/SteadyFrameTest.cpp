// A steady frame of the client's windows (nothing changed since the last) paints from what the controls kept: no
// property is looked up in a property map and no cast in the map of (type, class) pairs; and what the skins and the
// windows replay from their last draws is what they would draw afresh.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/Windows/ScreensGallery.h"

#include "client/theme/skins/GCtrlBitmapSkin.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GCtrl.h>
#include <gfc/GObject.h>
#include <gfc/GProperty.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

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
        // The windows' paint itself, not a replay of their last.
        GCtrl::SetWindowPaintMemo(false);
        const uint64_t uiProperties = GPropertyLookUpCount(), uiCasts = GCastMapLookUpCount();
        Host().Application().Draw();
        GCtrl::SetWindowPaintMemo(true);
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

// Every listed window open at once, on the benchmark's screen; the mouse goes over them, presses and releases, and
// time goes on. After each step the frame is drawn again three times: with a memo, without it, and with it again.
// The three must record the same operations.
class ReplayedFrames : public SteadyFrameOfTabWindows
{
protected:
    void TearDown() override
    {
        GCtrl::SetWindowPaintMemo(true);
        GCtrlBitmapSkin::SetDrawMemo(true);
        SteadyFrameOfTabWindows::TearDown();
    }
    struct Step
    {
        std::string what;
        std::function<void()> apply;
    };
    // Every listed class with a window id opened by its first id; filled with its sample now, or by the steps
    // returned (none when bFillNow).
    std::vector<Step> OpenEveryWindow(bool bFillNow)
    {
        std::vector<const char*> kClasses;
        for (const RvUI_WindowClassList::Entry& kEntry : RvUI_WindowClassList::GetEntries())
            if (!WindowIdsOf(kEntry.pcClassName).empty())
                kClasses.push_back(kEntry.pcClassName);
        for (const char* pcClass : kClasses)
            Prepare(pcClass);
        Start();
        std::vector<Step> kFills;
        size_t stOpened = 0;
        for (const char* pcClass : kClasses) {
            const ScreenSample* pkSample = FindScreenSample(pcClass);
            const int32_t iHandle = Open(WindowIdsOf(pcClass).front(), pkSample ? pkSample->pvOpenArgument : nullptr);
            if (!iHandle)
                continue;
            ++stOpened;
            if (!pkSample || !pkSample->pfnFill)
                continue;
            if (bFillNow)
                pkSample->pfnFill(*this, iHandle);
            else
                kFills.push_back({std::string(pcClass) + " filled with its sample",
                                  [this, pkSample, iHandle] { pkSample->pfnFill(*this, iHandle); }});
        }
        EXPECT_GT(stOpened, kClasses.size() / 2);
        return kFills;
    }
    // Across the screen in a grid, hovering each point, pressing at every other one and releasing there; then half
    // a second, and the mouse away.
    std::vector<Step> InputAndTime()
    {
        std::vector<Step> kSteps;
        for (int y = 40; y < 768; y += 200)
            for (int x = 30; x < 1024; x += 250) {
                const bool bPress = ((x / 250) + (y / 200)) % 2 == 0;
                kSteps.push_back({"the mouse over a point", [this, x, y, bPress] {
                                      Host().Move(x, y);
                                      if (bPress)
                                          Host().Press(x, y);
                                  }});
                if (bPress)
                    kSteps.push_back({"the button released", [this, x, y] { Host().Release(x, y); }});
            }
        kSteps.push_back({"half a second later", [this] { Frame(0.5); }});
        kSteps.push_back({"the mouse away", [this] { Host().Move(1020, 764); }});
        return kSteps;
    }
    // The first line where two recordings differ, with the line before it, as "line N: ..." (empty when equal).
    static std::string FirstDifference(const std::string& kGot, const std::string& kWanted)
    {
        if (kGot == kWanted)
            return "";
        size_t stLine = 1, stStart = 0, stBefore = 0;
        for (size_t i = 0; i < kGot.size() && i < kWanted.size() && kGot[i] == kWanted[i]; ++i)
            if (kGot[i] == '\n') {
                ++stLine;
                stBefore = stStart;
                stStart = i + 1;
            }
        auto lineAt = [](const std::string& kText, size_t stAt) {
            return stAt >= kText.size() ? std::string("(end)") : kText.substr(stAt, kText.find('\n', stAt) - stAt);
        };
        return "line " + std::to_string(stLine) + " after \"" + lineAt(kWanted, stBefore) + "\": \"" +
               lineAt(kGot, stStart) + "\" instead of \"" + lineAt(kWanted, stStart) + "\"";
    }
    void ExpectReplaysDrawAfresh(const std::vector<Step>& kSteps, const std::function<void(bool)>& fnMemo)
    {
        for (size_t i = 0; i < kSteps.size(); ++i) {
            kSteps[i].apply();
            Frame();
            Host().Application().Draw();
            const std::string kReplayed = Host().Operations();
            fnMemo(false);
            Host().Application().Draw();
            const std::string kAfresh = Host().Operations();
            fnMemo(true);
            Host().Application().Draw();
            const std::string kAgain = Host().Operations();
            ASSERT_FALSE(kAfresh.empty());
            ASSERT_EQ(FirstDifference(kReplayed, kAfresh), "") << "step " << i << ": " << kSteps[i].what;
            ASSERT_EQ(FirstDifference(kAgain, kAfresh), "") << "step " << i << ": " << kSteps[i].what;
        }
    }
};

TEST_F(ReplayedFrames, SkinsReplayWhatTheyWouldDrawAfreshThroughInputAndTime)
{
    // The windows paint afresh, so that every skin draws each frame.
    GCtrl::SetWindowPaintMemo(false);
    OpenEveryWindow(true);
    std::vector<Step> kSteps = {{"the first frames", [] {}}, {"a steady frame", [] {}}};
    for (Step& kStep : InputAndTime())
        kSteps.push_back(std::move(kStep));
    ExpectReplaysDrawAfresh(kSteps, [](bool bOn) { GCtrlBitmapSkin::SetDrawMemo(bOn); });
}

// The windows drawn once empty, then given their samples (what the game's packets do, through the same calls), then
// the input and time as above.
TEST_F(ReplayedFrames, WindowsReplayWhatTheyWouldDrawAfreshThroughDataInputAndTime)
{
    std::vector<Step> kSteps = {{"the first frames", [] {}}, {"a steady frame", [] {}}};
    const std::vector<Step> kFills = OpenEveryWindow(false);
    ASSERT_FALSE(kFills.empty());
    kSteps.push_back({"every window filled with its sample", [&kFills] {
                          for (const Step& kFill : kFills)
                              kFill.apply();
                      }});
    for (Step& kStep : InputAndTime())
        kSteps.push_back(std::move(kStep));
    ExpectReplaysDrawAfresh(kSteps, [](bool bOn) { GCtrl::SetWindowPaintMemo(bOn); });
}

} // namespace
} // namespace window_test
