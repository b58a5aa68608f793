// The shortcut strip: its one-page form in the yes/no dialog, its ten-page form in its host window, the page
// buttons, the slot looks, the sizes it reports and the host window's addresses.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ShortcutCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shortcut.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo.h"

namespace window_test {
namespace {

constexpr int FRAME_HEIGHT = 7;
// The frame pictures as wide as the strips they frame: one page 148, ten pages 472 (the host window's width).
constexpr int ONE_PAGE_FRAME_WIDTH = 148;
constexpr int TEN_PAGES_FRAME_WIDTH = 472;

// The field's shortcut window, which the field builds itself (no window id names it).
void PrepareShortcutStrip(WindowTest& kTest)
{
    kTest.Image(RvUI_ShortcutCtrl::IMAGE_FRAME_ONE_PAGE, ONE_PAGE_FRAME_WIDTH, FRAME_HEIGHT, 0xFF30485Au);
    kTest.Image(RvUI_ShortcutCtrl::IMAGE_FRAME_TEN_PAGES, TEN_PAGES_FRAME_WIDTH, FRAME_HEIGHT, 0xFF30485Au);
    kTest.BitmapFontImages();
}

int32_t OpenShortcutStrip(WindowTest&)
{
    RvUI_Window_Shortcut* pkWindow = new RvUI_Window_Shortcut();
    const int32_t iHandle = RvUI_InterfaceManager::RegisterWindow(pkWindow, 0, nullptr, nullptr, false);
    pkWindow->Release();
    return iHandle;
}
WINDOW_SCREEN_UNLISTED(RvUI_Window_Shortcut, &PrepareShortcutStrip, &OpenShortcutStrip);

class ShortcutStrip : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The frame pieces side by side in one sheet: the top one at x 0, the bottom one at x 148.
        Image(RvUI_ShortcutCtrl::IMAGE_FRAME_ONE_PAGE, ONE_PAGE_FRAME_WIDTH, FRAME_HEIGHT, 0xFF30485Au);
        Image(RvUI_ShortcutCtrl::IMAGE_FRAME_TEN_PAGES, TEN_PAGES_FRAME_WIDTH, FRAME_HEIGHT, 0xFF30485Au);
        GfcTexts({{83000, "はい"}, {83001, "いいえ"}});
    }
    RvUI_Window_Shortcut* OpenHost()
    {
        Start();
        RvUI_Window_Shortcut* pkWindow = new RvUI_Window_Shortcut();
        const int32_t iHandle = RvUI_InterfaceManager::RegisterWindow(pkWindow, 0, nullptr, nullptr, false);
        pkWindow->Release();
        Frame();
        return iHandle ? KvUI_Cast<RvUI_Window_Shortcut>(KvUI_GFCManager::GetCtrl(iHandle)) : nullptr;
    }
    static std::string Label(const RvUI_ShortcutCtrl* pkStrip)
    {
        return GString(pkStrip->GetPageLabel()->GetText().c_str()).ToUtf8();
    }
    static std::vector<int32_t> ShownPages(const RvUI_ShortcutCtrl* pkStrip)
    {
        std::vector<int32_t> kShown;
        for (int32_t i = 0; i < RvUI_ShortcutCtrl::PAGE_COUNT; ++i)
            if (pkStrip->GetSlotCtrl(i)->IsVisible())
                kShown.push_back(i);
        return kShown;
    }
};

TEST_F(ShortcutStrip, TheOnePageStripIsTheYesNoDialogsSlotShownInLayoutSix)
{
    RegisterListedWindow("RvUI_Window_YesNo");
    const uint32_t uiKind6 = 6;
    RvUI_Window_YesNo* pkWindow =
        KvUI_Cast<RvUI_Window_YesNo>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_YES_NO, &uiKind6)));
    ASSERT_NE(pkWindow, nullptr);
    RvUI_ShortcutCtrl* pkSlot = pkWindow->GetShortcutSlot();
    ASSERT_NE(pkSlot, nullptr);
    EXPECT_TRUE(pkSlot->IsVisibleOnScreen());
    EXPECT_EQ(pkSlot->GetRect().left, 22);
    EXPECT_EQ(pkSlot->GetRect().top, 67);
    // With its background: the top piece, one pixel, the two rows of 37 and the bottom piece.
    EXPECT_EQ(pkSlot->GetWidth(), 148);
    EXPECT_EQ(pkSlot->GetHeight(), FRAME_HEIGHT + 1 + 74 + FRAME_HEIGHT);

    // One page under -1, 2 x 4 click-enabled icon slots tinted 0x33FFC680; no page buttons or label.
    KvUI_TableCtrl* pkTable = pkSlot->GetSlotCtrl(-1);
    ASSERT_NE(pkTable, nullptr);
    EXPECT_EQ(pkSlot->GetSlotCtrl(0), nullptr);
    EXPECT_EQ(pkSlot->GetBackButton(), nullptr);
    EXPECT_EQ(pkSlot->GetPageLabel(), nullptr);
    EXPECT_EQ(pkTable->GetItemCount(1), 2);
    EXPECT_EQ(pkTable->GetItemCount(0), 8);
    for (int32_t i = 0; i < 8; ++i) {
        KvUI_IconCtrl* pkIcon = KvUI_Cast<KvUI_IconCtrl>(pkTable->GetCellByIndex(i));
        ASSERT_NE(pkIcon, nullptr) << i;
        EXPECT_EQ(pkIcon->GetBaseColor(), RvUI_ShortcutCtrl::SLOT_COLOR) << i;
        EXPECT_TRUE(pkIcon->IsClickEnable()) << i;
        EXPECT_EQ(pkIcon->GetGCD().m_iSubId, 2) << i;
    }
    const int32_t h = pkWindow->GetHandle();
    EXPECT_EQ(pkWindow->GetControlByGCD(GCD(h, 4, 2)), pkTable);
    EXPECT_EQ(pkWindow->GetControlByGCD(GCD(h, 5, 2, 5)), pkTable->GetCellByIndex(5));
    EXPECT_EQ(pkWindow->GetControlByGCD(GCD(h, 5, 2, 8)), nullptr);
    SaveScreen("RvUI_Window_YesNo-shortcut");

    // Every other layout kind hides it.
    const uint32_t uiKind1 = 1;
    Open(RV_WINDOW_YES_NO, &uiKind1);
    EXPECT_FALSE(pkSlot->IsVisible());
}

TEST_F(ShortcutStrip, SizesWithoutBackgroundAndTheKeyInputMarkAtConstruction)
{
    Start();
    struct Case
    {
        uint8_t ucTenPages;
        uint8_t ucKeyInput;
        int iWidth;
    };
    // Without background the strip is its rows alone; the mark follows the flag of its construction only.
    for (const Case& kCase : {Case{0, 0, 148}, Case{1, 0, 472}, Case{1, 1, 472}}) {
        SCOPED_TRACE(testing::Message() << int(kCase.ucTenPages) << " " << int(kCase.ucKeyInput));
        RvUI_InterfaceManager::SetKeyInputFlag(kCase.ucKeyInput);
        RvUI_ShortcutCtrl* pkStrip = new RvUI_ShortcutCtrl(0, kCase.ucTenPages, 0, -1, 0);
        RvUI_InterfaceManager::SetKeyInputFlag(kCase.ucKeyInput ? 0 : 1);
        EXPECT_EQ(pkStrip->GetPreferredSize().width, kCase.iWidth);
        EXPECT_EQ(pkStrip->GetPreferredSize().height, 74);
        if (kCase.ucTenPages) {
            ASSERT_NE(pkStrip->GetKeyInputMark(), nullptr);
            EXPECT_EQ(pkStrip->GetKeyInputMark()->IsVisible(), kCase.ucKeyInput != 0);
        } else {
            EXPECT_EQ(pkStrip->GetKeyInputMark(), nullptr);
        }
        pkStrip->Release();
    }
    RvUI_InterfaceManager::SetKeyInputFlag(0);
}

TEST_F(ShortcutStrip, TenPagesTurnWithTheButtonsAndWrapAtBothEnds)
{
    RvUI_Window_Shortcut* pkWindow = OpenHost();
    ASSERT_NE(pkWindow, nullptr);
    RvUI_ShortcutCtrl* pkStrip = pkWindow->GetShortcutCtrl();
    ASSERT_NE(pkStrip, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), 472);
    EXPECT_EQ(pkWindow->GetHeight(), 107);
    EXPECT_EQ(ShownPages(pkStrip), std::vector<int32_t>{0});
    EXPECT_EQ(Label(pkStrip), "01");
    SaveScreen("RvUI_Window_Shortcut");

    struct Step
    {
        const char* pcButton;
        int32_t iPage;
        const char* pcLabel;
    };
    // Back on page 0 selects page 9; next on page 9 selects page 0.
    const Step akSteps[] = {{"BackPage", 9, "10"},
                            {"BackPage", 8, "09"},
                            {"NextPage", 9, "10"},
                            {"NextPage", 0, "01"},
                            {"NextPage", 1, "02"}};
    for (const Step& kStep : akSteps) {
        SCOPED_TRACE(std::string(kStep.pcButton) + " to " + kStep.pcLabel);
        ASSERT_TRUE(Click(std::string("Shortcut/Strip/") + kStep.pcButton));
        EXPECT_EQ(pkStrip->GetCurrentPage(), kStep.iPage);
        EXPECT_EQ(ShownPages(pkStrip), std::vector<int32_t>{kStep.iPage});
        EXPECT_EQ(Label(pkStrip), kStep.pcLabel);
    }
    // A page count of 3 wraps within the first three pages.
    pkWindow->SetPageCount(3);
    EXPECT_EQ(pkWindow->GetPageCount(), 3);
    pkStrip->SelectPage(0);
    ASSERT_TRUE(Click("Shortcut/Strip/BackPage"));
    EXPECT_EQ(pkStrip->GetCurrentPage(), 2);
    // A count above the pages built stays within the ten pages.
    pkWindow->SetPageCount(40);
    pkStrip->SelectPage(9);
    ASSERT_TRUE(Click("Shortcut/Strip/NextPage"));
    EXPECT_EQ(pkStrip->GetCurrentPage(), 0);
}

TEST_F(ShortcutStrip, TheHostWindowsSlotsAndButtonsByAddress)
{
    RvUI_Window_Shortcut* pkWindow = OpenHost();
    ASSERT_NE(pkWindow, nullptr);
    RvUI_ShortcutCtrl* pkStrip = pkWindow->GetShortcutCtrl();
    const int32_t h = pkWindow->GetHandle();
    // Cells 0..7 of every page take the slot tint, 8..23 keep the icon table's own colour; all are slots that
    // dragged minimised icons may be dropped onto.
    for (int32_t iPage = 0; iPage < 10; ++iPage) {
        KvUI_TableCtrl* pkTable = pkStrip->GetSlotCtrl(iPage);
        ASSERT_NE(pkTable, nullptr);
        ASSERT_EQ(pkTable->GetItemCount(0), 24);
        for (int32_t i = 0; i < 24; ++i) {
            KvUI_IconCtrl* pkIcon = KvUI_Cast<KvUI_IconCtrl>(pkTable->GetCellByIndex(i));
            ASSERT_NE(pkIcon, nullptr);
            EXPECT_EQ(pkIcon->GetBaseColor(), i < 8 ? 0x33FFC680u : 0x1A9EC0E3u) << iPage << "/" << i;
            EXPECT_TRUE(pkIcon->IsShortcutSlot());
        }
    }
    struct Case
    {
        GCD kGCD;
        GCtrl* pkExpected;
    };
    auto Address = [h](int32_t iKind, int32_t iPage, int32_t iSub, int32_t iMain) {
        GCD kGCD(h, iKind, iSub, iMain);
        kGCD.m_iReserved2 = iPage;
        return kGCD;
    };
    // Kind 4 by the second extra index, kind 5 by its running index, kind 6 the page buttons.
    const std::vector<Case> kCases = {
        {Address(4, 5, 0, -1), pkStrip->GetSlotCtrl(5)},
        {Address(4, 10, 0, -1), nullptr},
        {Address(5, 3, 0, 23), pkStrip->GetSlotCtrl(3)->GetCellByIndex(23)},
        {Address(5, 3, 0, 24), nullptr},
        {Address(6, -1, 0, -1), pkStrip->GetBackButton()},
        {Address(6, -1, 1, -1), pkStrip->GetNextButton()},
    };
    for (const Case& kCase : kCases)
        EXPECT_EQ(pkWindow->GetControlByGCD(kCase.kGCD), kCase.pkExpected)
            << kCase.kGCD.m_iKind << "/" << kCase.kGCD.m_iReserved2 << "/" << kCase.kGCD.m_iMainIndex;
    EXPECT_EQ(pkStrip->GetSlotCtrl(5)->GetGCD().m_iReserved2, 5);

    // The wheel over the window is passed on as a window event carrying the turn.
    TakeEvents();
    ASSERT_TRUE(Wheel("Shortcut/Strip/Page0", -1));
    bool bFound = false;
    for (const UiEventRecord& kEvent : Events())
        if (kEvent.iType == 23 && kEvent.iAction == 1 && kEvent.kGCD.m_iWindowHandle == h) {
            bFound = true;
            EXPECT_EQ(kEvent.iValue, -128);
        }
    EXPECT_TRUE(bFound);
}

} // namespace
} // namespace window_test
