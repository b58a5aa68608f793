// The in-game option task with window 209 as a player uses them: opened by 846 kind 18, the stored options shown
// on the pages, each change applied at once, and OK (stored), defaults (shown, window kept) and cancel, the close
// box or the menu (put back what the options were).

#include "tests/Graphics/GraphicsLib/Gfc/src/Windows/OptionSamples.h"
#include "tests/client/tasks/DialogTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_CheckBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_SliderCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TabCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Option.h"
#include "client/app/OptionFiles.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/TextureLodBias.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/graphics/KvCharacterManager.h"
#include "client/graphics/KvHeadInfoManager.h"
#include "client/graphics/KvSoundSystem.h"
#include "client/graphics/KvWorldRenderer.h"
#include "client/tasks/RvInterfaceOptionTask.h"
#include "platform/testing/debug.h"

#include <string>

namespace window_test {
namespace {

// Plays the option window with clicks and slider moves and checks each value in three places: the
// controls of the pages, the running game (gamma, texture bias, shadows, sound, distances) and the
// option store. A test fills the store first, because opening the task loads it, then calls
// OpenOptions and works through the helpers, which show a page before they touch it. The store is
// reached through GetInsideOptions and outlives a test, so the fixture empties it on both sides.
// The last test needs no game and calls LoadOptions on stores of its own.
class OptionTask : public DialogTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = DialogTaskTest::UnprobedTypes();
        kTypes.insert({RvInterfaceOptionTask::TYPE_ID, RvFieldInfoTask::TYPE_ID});
        return kTypes;
    }
    void SetUp() override
    {
        DialogTaskTest::SetUp();
        GetInsideOptions().Clear();
    }
    void TearDown() override
    {
        DialogTaskTest::TearDown();
        // The draw distance set through this instance would otherwise carry over into the next
        // test.
        KvHeadInfoManager::DestroyInstance();
        GetInsideOptions().Clear();
    }
    // The game with the field task (and its renderer) when asked, then the options opened from the menu.
    void OpenOptions(bool bWithField = true)
    {
        PrepareOptionTexts(*this);
        StartGame();
        if (bWithField) {
            // The task manager runs the task; the fixture keeps a bare pointer to read the field
            // system and does not delete it. Without the field this pointer stays null and Gamma
            // must not be called.
            m_pkField = new RvFieldInfoTask;
            Tasks()->RegisterTask(m_pkField, RvFieldInfoTask::REGISTERED_NAME, RvFieldInfoTask::RUN_ORDER, 0.0f,
                                  true, false);
        }
        Request(new RvProcRequestMessage(RV_INTERFACE_OPTION, 0, 0, 0, 0));
    }
    RvInterfaceOptionTask* Task() const
    {
        return dynamic_cast<RvInterfaceOptionTask*>(Tasks()->FindTask(RvInterfaceOptionTask::TYPE_ID));
    }
    RvUI_Window_Option* Window() { return WindowById<RvUI_Window_Option>(RvUI_Window_Option::WINDOW_ID); }
    GCtrl* Control(int32_t iPage, int32_t iKind, int32_t iSubId)
    {
        RvUI_Window_Option* pkWindow = Window();
        // PageGCD takes the kind before the page, the reverse of this helper. Kind 18 is a slider,
        // 16 and 17 are buttons that stay pressed or checked, and 6 is the reset button.
        return pkWindow ? pkWindow->GetControlByGCD(rvui_detail::PageGCD(
                              KvUI_GFCManager::GetControlHandle(pkWindow), iKind, iPage, iSubId))
                        : nullptr;
    }
    int32_t SliderAt(int32_t iPage, int32_t iSubId)
    {
        auto* pkSlider = KvUI_Cast<KvUI_SliderCtrl>(Control(iPage, 18, iSubId));
        // No tested position is negative, so a missing slider fails a comparison instead of
        // passing as position 0.
        return pkSlider ? pkSlider->GetValue() : -100;
    }
    bool Checked(int32_t iPage, int32_t iKind, int32_t iSubId)
    {
        auto* pkButton = dynamic_cast<GButtonCtrl*>(Control(iPage, iKind, iSubId));
        return pkButton && pkButton->IsToggled();
    }
    void ShowTab(int32_t iTab)
    {
        KvUI_TabCtrl* pkTabs = Window()->GetTabCtrl();
        pkTabs->SelectItem(iTab, true);
        // GetTabCtrl hands out a reference that the caller gives back.
        pkTabs->Release();
        Frame();
    }
    // The player moves a slider of the visible page to the position.
    void MoveSlider(int32_t iPage, int32_t iSubId, int32_t iPosition)
    {
        ShowTab(iPage);
        auto* pkSlider = KvUI_Cast<KvUI_SliderCtrl>(Control(iPage, 18, iSubId));
        ASSERT_NE(pkSlider, nullptr);
        // Setting the value from here counts as a move by the player and is applied during Run.
        // Filling the window at opening must not have this effect.
        pkSlider->SetValue(iPosition);
        Run();
    }
    void ClickOn(int32_t iPage, int32_t iKind, int32_t iSubId)
    {
        ShowTab(iPage);
        ASSERT_TRUE(Click(Control(iPage, iKind, iSubId)));
        Run();
    }
    void ClickBottom(int32_t iPage, const char* pcButton)
    {
        ShowTab(iPage);
        ASSERT_TRUE(Click(Find(Window()->GetPage(iPage), std::string("Buttons/") + pcButton)));
        Run();
    }
    std::string Stored(const char* pcKey)
    {
        const char* pcValue = GetInsideOptions().GetValue(pcKey);
        // The marker keeps a key that was never written apart from one stored with an empty value.
        return pcValue ? pcValue : "<none>";
    }
    float Gamma() const { return m_pkField->GetFieldSystem()->GetGammaScale(); }

    RvFieldInfoTask* m_pkField = nullptr;
};

TEST_F(OptionTask, TheStoredOptionsAreShownAndOkStoresWhatThePlayerChanged)
{
    OptionStore& kStore = GetInsideOptions();
    kStore.Set("Gamma", "320");
    kStore.Set("TextureQuality", "0.000000");
    kStore.Set("KeyboardMode", "type3");
    kStore.Set("MouseWheelMode", "type2");
    kStore.Set("ShortcutWindowType", "2");
    kStore.Set("BgmVolume", "0.700000");
    kStore.Set("SeVolume", "0.450000");
    kStore.Set("ShortcutMax", "1");
    kStore.Set("Loot", "true");
    kStore.Set("Shadow", "true");
    OpenOptions();
    ASSERT_NE(Task(), nullptr);
    ASSERT_EQ(StateOf(RV_WINDOW_OPTION), 1);
    // Gamma 320 at 50, texture quality 0.0 (bias -2.0) at 4, volume 0.7 at 3, an unlisted volume at 2, the
    // third bar type, one page at 0, loot on, wheel type 2; the defaults elsewhere (position 4, "on" buttons).
    EXPECT_EQ(SliderAt(0, 0), 50);
    EXPECT_EQ(SliderAt(1, 4), 4);
    EXPECT_EQ(SliderAt(1, 0), 4);
    EXPECT_EQ(SliderAt(2, 0), 3);
    EXPECT_EQ(SliderAt(2, 1), 2);
    // The position is the number of pages less one: 1 page at 0, 10 pages at 9.
    EXPECT_EQ(SliderAt(4, 0), 0);
    // The bar types 0 to 3 have the buttons 3 to 6, so type 2 checks 3 + 2 = 5. Buttons 7 and 8
    // are loot on and off.
    EXPECT_TRUE(Checked(4, 16, 5));
    EXPECT_FALSE(Checked(4, 16, 3));
    EXPECT_TRUE(Checked(4, 16, 7));
    EXPECT_TRUE(Checked(3, 16, 3));
    EXPECT_TRUE(Checked(1, 16, 0));
    EXPECT_TRUE(Checked(0, 16, 0));
    EXPECT_FALSE(Checked(2, 17, 0));
    // Opening turns the weapon trails on.
    EXPECT_TRUE(KvCharacterManager::GetInstance()->IsBlurEnabled());
    SaveScreen("RvUI_Window_Option-opened");

    // Each change takes effect at once; the store keeps the old values until OK.
    MoveSlider(1, 4, 0);
    // The slider runs against the number: position 0 is bias 1.0, stored as quality 1.0 + 2 = 3.0,
    // and position 4 is bias -2.0, stored as 0.0.
    EXPECT_FLOAT_EQ(GetTextureLodBias(), 1.0f);
    MoveSlider(0, 0, 100);
    // The slider spans gamma 128 to 512, 3.84 for each step, and the field gets the value divided
    // by 256: position 100 gives 512 / 256 = 2.0, position 50 gives 320 / 256 = 1.25.
    EXPECT_FLOAT_EQ(Gamma(), 2.0f);
    // On page 1 the even button of a pair is on and the odd one after it is off.
    ClickOn(1, 16, 1);
    EXPECT_FALSE(m_pkField->GetFieldSystem()->AreShadowsOn());
    // The box means silence: checking it is stored as BgmPlay false.
    ClickOn(2, 17, 0);
    EXPECT_FALSE(KvSound::IsBgmEnabled());
    MoveSlider(1, 1, 1);
    EXPECT_FLOAT_EQ(KvCharacterManager::GetInstance()->GetCharacterDistance(), 2000.0f);
    EXPECT_FLOAT_EQ(KvHeadInfoManager::GetInstance()->m_fDrawDistance, 1200.0f);
    ClickOn(4, 16, 8);
    // Loot is checked in the working copy, which collects the changes until OK writes them to the
    // store.
    EXPECT_EQ(Task()->GetWorking().loot, 0);
    EXPECT_EQ(Stored("Gamma"), "320");
    EXPECT_EQ(Stored("BgmPlay"), "<none>");

    // Pressed on page 1, yet the changes of the other pages are stored as well.
    ClickBottom(1, "Confirm");
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_OPTION), 1);
    struct Case
    {
        const char* pcKey;
        const char* pcValue;
    };
    // What was changed, what was loaded (type3 becomes type2) and the defaults of the missing keys.
    for (const Case& kCase : {Case{"Gamma", "512"}, Case{"TextureQuality", "3.000000"}, Case{"Shadow", "false"},
                              Case{"BgmPlay", "false"}, Case{"CharacterDistance", "2000.000000"},
                              Case{"Loot", "false"}, Case{"KeyboardMode", "type2"}, Case{"MouseWheelMode", "type2"},
                              Case{"ShortcutWindowType", "2"}, Case{"ShortcutMax", "1"}, Case{"BgmVolume", "0.700000"},
                              Case{"SeVolume", "0.450000"}, Case{"WindowQuake", "true"}, Case{"SordBlur", "true"},
                              Case{"BoneLodRange", "6.000000"}, Case{"Glow", "true"}, Case{"SePlay", "true"}}) {
        SCOPED_TRACE(kCase.pcKey);
        // The volume 0.45 comes back unrounded although its slider stands at 2, because an
        // untouched slider does not replace the loaded value.
        EXPECT_EQ(Stored(kCase.pcKey), kCase.pcValue);
    }
}

TEST_F(OptionTask, CancelTheCloseBoxAndTheMenuPutBackTheOpeningValues)
{
    enum Way
    {
        CANCEL,
        CLOSE_BOX,
        MENU
    };
    GetInsideOptions().Set("Gamma", "320");
    OpenOptions();
    for (Way eWay : {CANCEL, CLOSE_BOX, MENU}) {
        SCOPED_TRACE(static_cast<int>(eWay));
        // The first round uses the window opened above; the later ones open it again, because each
        // way out ends the task.
        if (eWay != CANCEL)
            Request(new RvProcRequestMessage(RV_INTERFACE_OPTION, 0, 0, 0, 0));
        ASSERT_NE(Task(), nullptr);
        ASSERT_EQ(StateOf(RV_WINDOW_OPTION), 1);
        MoveSlider(0, 0, 0);
        EXPECT_FLOAT_EQ(Gamma(), 0.5f);
        // Bone detail is off at the default range 6.0, position 4, and on at position 2, so the
        // switch shows whether the old range was applied again.
        MoveSlider(1, 3, 2);
        EXPECT_TRUE(KvCharacterManager::GetInstance()->IsBoneLodEnabled());
        if (eWay == CANCEL) {
            ClickBottom(3, "Cancel");
        } else if (eWay == CLOSE_BOX) {
            ASSERT_TRUE(Click(Window()->GetCloseButton()));
            Run();
        } else {
            Tasks()->PostMessageToType(new RvTaskMessage(RV_TMES_OPTION_AGAIN, 0, 0), RvInterfaceOptionTask::TYPE_ID);
            Run();
        }
        EXPECT_EQ(Task(), nullptr);
        EXPECT_NE(StateOf(RV_WINDOW_OPTION), 1);
        // The gamma of the opening, bone detail as its range 6.0 says, and nothing stored.
        EXPECT_FLOAT_EQ(Gamma(), 1.25f);
        EXPECT_FALSE(KvCharacterManager::GetInstance()->IsBoneLodEnabled());
        EXPECT_EQ(Stored("Gamma"), "320");
        // Cancel writes nothing, not even the defaults that OK stores for missing keys.
        EXPECT_EQ(Stored("BoneLodRange"), "<none>");
    }
}

TEST_F(OptionTask, DefaultsAreAppliedAndShownAndTheWindowStaysOpen)
{
    GetInsideOptions().Set("Gamma", "500");
    GetInsideOptions().Set("ShortcutWindowType", "7");
    GetInsideOptions().Set("BgmPlay", "false");
    GetInsideOptions().Set("DrawLengthDiameter", "0.400000");
    OpenOptions();
    ASSERT_NE(Task(), nullptr);
    // A type outside 0 to 3 shows as the first; music off checks its box.
    EXPECT_TRUE(Checked(4, 16, 3));
    EXPECT_TRUE(Checked(2, 17, 0));
    EXPECT_EQ(SliderAt(1, 0), 1);
    // Switches off one more option by hand, which the defaults must turn on again: button 4 is
    // checked below.
    ClickOn(1, 16, 5);
    ClickBottom(4, "Defaults");
    ASSERT_NE(Task(), nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_OPTION), 1);
    // The default gamma 256 lies at (256 - 128) / 3.84 = 33.3, cut to 33.
    EXPECT_EQ(SliderAt(0, 0), 33);
    EXPECT_FLOAT_EQ(Gamma(), 1.0f);
    for (int32_t iSlider = 0; iSlider < 5; ++iSlider)
        EXPECT_EQ(SliderAt(1, iSlider), 4) << iSlider;
    for (int32_t iButton : {0, 2, 4, 6})
        EXPECT_TRUE(Checked(1, 16, iButton)) << iButton;
    EXPECT_EQ(SliderAt(2, 0), 2);
    EXPECT_EQ(SliderAt(2, 1), 2);
    EXPECT_FALSE(Checked(2, 17, 0));
    EXPECT_TRUE(Checked(3, 16, 2));
    EXPECT_TRUE(Checked(4, 16, 3));
    EXPECT_EQ(SliderAt(4, 0), 9);
    EXPECT_TRUE(Checked(4, 16, 8));
    EXPECT_TRUE(KvSound::IsBgmEnabled());
    // Defaults act on the game and the working copy; the stored value stays until OK.
    EXPECT_EQ(Stored("Gamma"), "500");
    // The reset button changes no option.
    const OptionSettings kBefore = Task()->GetWorking();
    ClickOn(4, 6, 0);
    EXPECT_EQ(Task()->GetWorking().gamma, kBefore.gamma);
    EXPECT_EQ(Task()->GetWorking().shortcutWindowType, kBefore.shortcutWindowType);
}

TEST_F(OptionTask, OkWithoutChangesStoresWhatTheWindowOpenedWith)
{
    // Gamma 256 shows at 33 (which would stand for 254): filling the window reports no slider move.
    OpenOptions(false);
    ASSERT_NE(Task(), nullptr);
    EXPECT_EQ(SliderAt(0, 0), 33);
    ClickBottom(0, "Confirm");
    EXPECT_EQ(Task(), nullptr);
    // A reported move to 33 would have stored 128 + 33 * 3.84 = 254.72, cut to 254, in place of
    // the loaded 256.
    EXPECT_EQ(Stored("Gamma"), "256");
    EXPECT_EQ(Stored("TextureQuality"), "0.000000");
    EXPECT_EQ(Stored("ShortcutMax"), "10");
}

TEST(OptionSettingsLoad, MissingAndOutOfRangeValues)
{
    struct Case
    {
        const char* pcQuality;
        float fBias;
    };
    // The stored quality minus 2, held within -2 to 2.
    for (const Case& kCase : {Case{"0.0", -2.0f}, Case{"3.0", 1.0f}, Case{"9", 2.0f}, Case{"-5", -2.0f}}) {
        OptionStore kStore;
        kStore.Set("TextureQuality", kCase.pcQuality);
        OptionSettings kSettings;
        // For 9 the result 9 - 2 = 7 is held at 2, and for -5 the result -7 is held at -2.
        RvInterfaceOptionTask::LoadOptions(kStore, kSettings);
        EXPECT_FLOAT_EQ(kSettings.textureBias, kCase.fBias) << kCase.pcQuality;
    }
    // An empty store keeps every default and reports each key but the five quiet ones.
    plat::testing::CaptureDebugOutput(true);
    // The capture starts after the loop above, whose stores hold a single key and would add their
    // own lines.
    OptionStore kEmpty;
    OptionSettings kSettings;
    RvInterfaceOptionTask::LoadOptions(kEmpty, kSettings);
    const std::vector<std::string> kLines = plat::testing::CapturedDebugOutput();
    plat::testing::CaptureDebugOutput(false);
    EXPECT_EQ(kSettings.gamma, 256);
    EXPECT_EQ(kSettings.glow, 1);
    EXPECT_EQ(kSettings.shortcutMax, 10);
    // The comparison includes the order, so this list follows the order in which LoadOptions
    // reports the keys. Glow is a quiet one: it takes its default 1 without a line.
    const std::vector<std::string> kExpected = {
        "LoadErr:Gamma\n",          "LoadErr:WindowQuake\n",    "LoadErr:SordBlur\n",       "LoadErr:DrawLengthDiameter\n",
        "LoadErr:BoneLodRange\n",   "LoadErr:CharacterDistance\n", "LoadErr:EffectDistance\n", "LoadErr:Shadow\n",
        "LoadErr:BgmPlay\n",        "LoadErr:TextureQuality\n", "LoadErr:BgmVolume\n",      "LoadErr:SePlay\n",
        "LoadErr:SeVolume\n",       "LoadErr:KeyboardMode\n",   "LoadErr:MouseWheelMode\n", "LoadErr:ShortcutMax\n"};
    EXPECT_EQ(kLines, kExpected);
}

} // namespace
} // namespace window_test
