// The option window (window 209): its five pages, the tab switching and the control addresses through which the
// option task reaches the pages' controls.

#include "tests/Graphics/GraphicsLib/Gfc/src/Windows/OptionSamples.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_CheckBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_SliderCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TabCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Option.h"

#include <string>

namespace window_test {
namespace {

// There are no records to fill in for this window, so the handle is ignored and a single frame is
// run before the picture is taken.
void FillOption(WindowTest& kTest, int32_t)
{
    kTest.Frame();
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Option, &PrepareOptionTexts, &FillOption);

// The option pages behind the first tab, chosen by their tab.
template <int iPage> void ShowOptionPage(WindowTest& kTest, int32_t iHandle)
{
    // A handle that does not lead to an option window leaves the screen as it is.
    auto* pkWindow = KvUI_Cast<RvUI_Window_Option>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    // Each pointer obtained from GetTabCtrl in these tests is paired with one Release, made only
    // when the pointer is not null. Keep the pair together when adding an early exit.
    if (KvUI_TabCtrl* pkTabs = pkWindow->GetTabCtrl()) {
        pkTabs->SelectItem(iPage, true);
        pkTabs->Release();
    }
    kTest.Settle();
}
// The states begin at tab 1, because page 0 is what the window shows after opening and the plain
// sample already covers it.
WINDOW_SCREEN_STATES(RvUI_Window_Option, {{"Graphic", &ShowOptionPage<1>},
                                          {"Sound", &ShowOptionPage<2>},
                                          {"Control", &ShowOptionPage<3>},
                                          {"Window", &ShowOptionPage<4>}});

// Holds the handle of the opened window, from which the helpers build control addresses.
// OpenOption therefore has to run before Resolve.
class OptionWindow : public WindowTest
{
protected:
    RvUI_Window_Option* OpenOption()
    {
        PrepareOptionTexts(*this);
        RegisterListedWindow("RvUI_Window_Option");
        m_iHandle = Open(RvUI_Window_Option::WINDOW_ID);
        return KvUI_Cast<RvUI_Window_Option>(KvUI_GFCManager::GetCtrl(m_iHandle));
    }
    // Takes page, kind and sub id in the order of the case table, while PageGCD expects the kind
    // before the page. Swapping the two compiles without complaint, as all of them are integers.
    GCtrl* Resolve(RvUI_Window_Option* pkWindow, int32_t iPage, int32_t iKind, int32_t iSubId)
    {
        return pkWindow->GetControlByGCD(rvui_detail::PageGCD(m_iHandle, iKind, iPage, iSubId));
    }
    // Selects the tab in the strip without relying on it to report the change, then gives the
    // window the selection message directly. The message is sent even for an index the strip does
    // not have, which lets a test ask for tab 7.
    void SelectTab(RvUI_Window_Option* pkWindow, int32_t iTab)
    {
        if (KvUI_TabCtrl* pkTabs = pkWindow->GetTabCtrl()) {
            if (iTab < pkTabs->GetItemCount())
                pkTabs->SelectItem(iTab, false);
            pkTabs->Release();
        }
        GMessage kMessage;
        kMessage.id = GFC_Control_Tab_Message_OnSelectItem;
        kMessage.param[0] = iTab;
        pkWindow->HandleMessage(kMessage);
    }
    int32_t m_iHandle = 0;
};

// Checks the pages by both routes: the message sent by hand, and a selection made through the tab
// strip itself.
TEST_F(OptionWindow, TheSelectedTabShowsItsPageOnly)
{
    RvUI_Window_Option* pkWindow = OpenOption();
    ASSERT_NE(pkWindow, nullptr);
    ASSERT_EQ(pkWindow->GetPageCount(), 5);
    // Page 0 is the visible one after building.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pkWindow->GetPage(i)->IsVisible(), i == 0) << i;
    EXPECT_EQ(pkWindow->GetPage(5), nullptr);
    EXPECT_EQ(pkWindow->GetPage(-1), nullptr);
    static const char* const NAMES[5] = {"screen", "graphic", "sound", "control", "window"};
    // The order jumps about so that a page is not always reached from its neighbour. Tab 7 has no
    // page, so i == iTab is false for all five and every page must be hidden.
    for (int32_t iTab : {3, 1, 2, 4, 0, 7}) {
        SCOPED_TRACE(iTab);
        SelectTab(pkWindow, iTab);
        Frame();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(pkWindow->GetPage(i)->IsVisible(), i == iTab) << i;
        if (iTab < 5)
            SaveScreen(std::string("RvUI_Window_Option-") + NAMES[iTab]);
    }
    // The strip's own selection switches the pages too.
    KvUI_TabCtrl* pkTabs = pkWindow->GetTabCtrl();
    ASSERT_NE(pkTabs, nullptr);
    pkTabs->SelectItem(2, true);
    pkTabs->Release();
    Frame();
    EXPECT_TRUE(pkWindow->GetPage(2)->IsVisible());
    EXPECT_FALSE(pkWindow->GetPage(0)->IsVisible());
    // Every page answers the size query with 370 x 359.
    for (int i = 0; i < 5; ++i) {
        // Starts at zero, so 370 and 359 can only have come from the call.
        GSize kSize{0, 0};
        EXPECT_TRUE(pkWindow->GetPage(i)->CalcPreferredSize(kSize, 0));
        EXPECT_EQ(kSize.width, 370);
        EXPECT_EQ(kSize.height, 359);
    }
}

TEST_F(OptionWindow, AddressesResolveToThePagesControls)
{
    RvUI_Window_Option* pkWindow = OpenOption();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        int32_t iPage, iKind, iSubId;
        const char* pcName; // null: no control
    };
    // A row is page, kind, sub id and the expected name, whose digit repeats the sub id for kinds
    // 16, 17 and 18: {2, 17, 1} is "Check1" on the sound page. Sub ids may have gaps, as on page
    // 4, where 1 and 2 resolve to nothing but 3 does. Pages 5 and -1 lie outside the range and
    // give null.
    const std::vector<Case> kCases = {
        {0, 18, 0, "Slider0"},  {0, 16, 0, "Choice0"},  {0, 16, 3, "Choice3"}, {0, 18, 1, nullptr},
        {0, 17, 0, nullptr},    {1, 18, 0, "Slider0"},  {1, 18, 4, "Slider4"}, {1, 18, 5, nullptr},
        {1, 16, 1, "Choice1"},  {1, 16, 7, "Choice7"},  {2, 18, 1, "Slider1"}, {2, 17, 0, "Check0"},
        {2, 17, 1, "Check1"},   {2, 17, 2, nullptr},    {3, 16, 2, "Choice2"}, {3, 16, 3, "Choice3"},
        // The keyboard mode and a slider have no control on the control page.
        {3, 16, 0, nullptr},    {3, 16, 1, nullptr},    {3, 18, 0, nullptr},   {4, 6, 0, "Relocate"},
        {4, 16, 3, "Choice3"},  {4, 16, 6, "Choice6"},  {4, 16, 8, "Choice8"}, {4, 16, 1, nullptr},
        {4, 16, 2, nullptr},    {4, 18, 0, "Slider0"},  {5, 18, 0, nullptr},   {-1, 16, 0, nullptr},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(std::to_string(kCase.iPage) + "/" + std::to_string(kCase.iKind) + "/" +
                     std::to_string(kCase.iSubId));
        GCtrl* pkFound = Resolve(pkWindow, kCase.iPage, kCase.iKind, kCase.iSubId);
        if (!kCase.pcName) {
            EXPECT_EQ(pkFound, nullptr);
            continue;
        }
        ASSERT_NE(pkFound, nullptr);
        EXPECT_EQ(pkFound->GetName(), std::string(kCase.pcName));
        // The control lies on the page the address names and carries that address.
        GCtrl* pkPage = pkWindow->GetPage(kCase.iPage);
        GCtrl* pkParent = pkFound;
        // Climbs until it meets the page or runs out of parents. A control on another page ends
        // with null, which differs from the page and fails the check.
        while (pkParent && pkParent != pkPage)
            pkParent = pkParent->GetParentCtrl();
        EXPECT_EQ(pkParent, pkPage);
        const GCD& kGCD = dynamic_cast<KvUI_Base*>(pkFound)->GetGCD();
        EXPECT_EQ(kGCD.m_iWindowHandle, m_iHandle);
        EXPECT_EQ(kGCD.m_iKind, kCase.iKind);
        EXPECT_EQ(kGCD.m_iReserved1, kCase.iPage);
        EXPECT_EQ(kGCD.m_iSubId, kCase.iSubId);
    }
    // The bottom buttons of every page carry kind 8, the page and their index.
    for (int32_t iPage = 0; iPage < 5; ++iPage) {
        SelectTab(pkWindow, iPage);
        // The index follows the order of BUTTONS: 0 confirms, 1 restores defaults, 2 cancels. The
        // names are the same on each page, so the search starts at the page and m_iReserved1 tells
        // the sets apart.
        for (int32_t b = 0; b < 3; ++b) {
            static const char* const BUTTONS[3] = {"Confirm", "Defaults", "Cancel"};
            auto* pkButton = dynamic_cast<KvUI_ButtonCtrl*>(Find(pkWindow->GetPage(iPage), std::string("Buttons/") +
                                                                                                 BUTTONS[b]));
            ASSERT_NE(pkButton, nullptr);
            EXPECT_EQ(pkButton->GetGCD().m_iKind, 8);
            EXPECT_EQ(pkButton->GetGCD().m_iMainIndex, b);
            EXPECT_EQ(pkButton->GetGCD().m_iReserved1, iPage);
        }
    }
}

// Sub ids 0 and 1 form one column of the graphic page and 2 and 3 the next, so a change in the
// first pair must leave the second alone.
TEST_F(OptionWindow, ARadioEventSelectsOneButtonOfItsColumnOnly)
{
    RvUI_Window_Option* pkWindow = OpenOption();
    ASSERT_NE(pkWindow, nullptr);
    // Looks the button up by its address on every call, through the same GetControlByGCD path that
    // the address test checks.
    auto Radio = [&](int32_t iSubId) { return KvUI_Cast<KvUI_RadioButtonCtrl>(Resolve(pkWindow, 1, 16, iSubId)); };
    auto Post = [&](int32_t iSubId, int32_t iToggle) {
        KvUI_RadioEventData* pkData = new KvUI_RadioEventData;
        pkData->SetCheck(iToggle);
        // The address names the first button of a column and the toggle value picks the button
        // within it: Post(0, 1) checks sub id 1, and Post(2, 0) checks sub id 2.
        KvUI_GFCManager::PostEventMessage(
            new KvUI_ControlEvent(7, rvui_detail::PageGCD(m_iHandle, 16, 1, iSubId), pkData), true);
    };
    Post(0, 0);
    Post(2, 0);
    // Both columns must start on their first button; otherwise the change checked next would prove
    // nothing.
    ASSERT_TRUE(Radio(0)->IsToggled());
    ASSERT_TRUE(Radio(2)->IsToggled());
    // Toggle value 1 addressed to the first button of the shadow column checks its second one.
    Post(0, 1);
    EXPECT_FALSE(Radio(0)->IsToggled());
    EXPECT_TRUE(Radio(1)->IsToggled());
    EXPECT_TRUE(Radio(2)->IsToggled());
    EXPECT_FALSE(Radio(3)->IsToggled());
    // An address that resolves to no control changes nothing.
    KvUI_RadioEventData* pkData = new KvUI_RadioEventData;
    pkData->SetCheck(1);
    // Page 3 has no control of kind 16 with sub id 0, so posting returns false, and the choice
    // made on page 1 stays as it was.
    EXPECT_FALSE(KvUI_GFCManager::PostEventMessage(
        new KvUI_ControlEvent(7, rvui_detail::PageGCD(m_iHandle, 16, 3, 0), pkData), true));
    EXPECT_TRUE(Radio(1)->IsToggled());
}

} // namespace
} // namespace window_test
