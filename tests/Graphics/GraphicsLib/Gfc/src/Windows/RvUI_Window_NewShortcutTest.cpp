// The shortcut bar window (345): its four layouts, paging over the page count, what a slot record shows, the
// cool-downs that run on pages not shown, the wheel event and the layout type kept in the saved window layout.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/SampleImage.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_NewShortcut.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace window_test {
namespace {

using Bar = RvUI_Window_NewShortcut;

// Writes the four image sheets and the page font that the bar draws from. Each cell position is
// computed from the slot or button index, so a changed cell size has to be changed in the sheet
// size as well.
void WriteShortcutSheets(WindowTest& kTest)
{
    // The 12 x 2 slot backgrounds, the key labels of the default keys and the page buttons' looks.
    std::vector<SampleCell> kFrames;
    // Slots fill the sheet row by row: slot 13 is column 1, row 1, so its cell starts at (37, 37).
    // Twelve columns and two rows of 37 give the sheet size of 444 x 74.
    for (int s = 0; s < 24; ++s)
        kFrames.push_back({37 * (s % 12), 37 * (s / 12), 37, 37, u"", 0xFF1B2F3Cu, 0xFF4F7A8Cu});
    WriteSampleImage(kTest, Bar::IMAGE_BACKGROUNDS, 444, 74, kFrames, 8.0f);
    static const char16_t* const apcKeys[24] = {u"F1", u"F2",  u"F3",  u"F4",  u"F5", u"F6", u"F7", u"F8",
                                                u"F9", u"F10", u"F11", u"F12", u"1",  u"2",  u"3",  u"4",
                                                u"5",  u"6",   u"7",   u"8",   u"9",  u"0",  u"-",  u"^"};
    std::vector<SampleCell> kKeys;
    // The same 12 x 2 order as the backgrounds, with 19 x 9 cells. Slot 13 starts at (19, 9),
    // which the layout test reads back as the image origin (-19, -9).
    for (int s = 0; s < 24; ++s)
        kKeys.push_back({19 * (s % 12), 9 * (s / 12), 19, 9, apcKeys[s], 0, 0, 0xFFE0F0FFu});
    WriteSampleImage(kTest, Bar::IMAGE_KEY_LABELS, 228, 18, kKeys, 6.0f);
    std::vector<SampleCell> kButtons;
    const uint32_t auiLooks[3] = {0xFF2E5A6Eu, 0xFF3D7A94u, 0xFF1D3C4Au};
    // The column chooses the button and the row its look, so ">" in its last look starts at (19,
    // 38). Two columns and three rows of 19 make the 38 x 57 sheet.
    for (int k = 0; k < 2; ++k)
        for (int iLook = 0; iLook < 3; ++iLook)
            kButtons.push_back({19 * k, 19 * iLook, 19, 19, k == 0 ? u"<" : u">", auiLooks[iLook], 0xFF8FB8C8u});
    WriteSampleImage(kTest, Bar::IMAGE_PAGE_BUTTONS, 38, 57, kButtons, 9.0f);
    WriteSampleImage(kTest, Bar::IMAGE_HIGHLIGHT, 36, 36, {{0, 0, 36, 36, u"", 0, 0xFFFFD040u}}, 8.0f);
    WriteBitmapFontSample(kTest, Bar::PAGE_FONT);
}

// Shared by the screen sample and the test fixture, so both show the bar with the same pictures.
// An icon's file is written under its id, which is the number the slot records carry in iconId.
void PrepareNewShortcut(WindowTest& kTest)
{
    WriteShortcutSheets(kTest);
    // Icons of basic commands and window shortcuts.
    const std::vector<std::pair<int32_t, const char16_t*>> kIcons = {
        {60002, u"移動"}, {60004, u"攻撃"}, {60015, u"取引"}, {61011, u"所持"}, {61036, u"設定"}, {61025, u"仲魔"}};
    for (const auto& kIcon : kIcons)
        WriteSampleImage(kTest, kIcon.first, 32, 32, {{0, 0, 32, 32, kIcon.second, 0xFF355060u, 0xFF9FC8D8u}}, 8.0f);
}

// Sets just the three fields that nearly every record here needs. Overlays, captions and the
// highlight keep the defaults of the struct until the caller changes them on the returned copy.
RvUI_ShortcutSlotData Slot(int32_t iIcon, int32_t iNumber, uint8_t ucUsable)
{
    RvUI_ShortcutSlotData kData;
    kData.iconId = iIcon;
    kData.number = iNumber;
    kData.usable = ucUsable;
    return kData;
}

// Puts six records on page 0, the last argument of each call, so they are visible without paging.
// Slot 11 and slots 14 to 19 are left out, which keeps gaps between the filled slots in the
// picture.
void FillNewShortcut(WindowTest&, int32_t iHandle)
{
    Bar* pkBar = KvUI_Cast<Bar>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkBar)
        return;
    pkBar->SetSlotData(8, Slot(60002, -1, 1), 0);
    pkBar->SetSlotData(9, Slot(60004, -1, 0), 0);
    RvUI_ShortcutSlotData kTrade = Slot(60015, -1, 1);
    kTrade.overlayType = 4;
    pkBar->SetSlotData(10, kTrade, 0);
    pkBar->SetSlotData(12, Slot(61011, -1, 1), 0);
    pkBar->SetSlotData(13, Slot(61036, -1, 1), 0);
    // The one record with a number, a caption and a highlight together, so the sample shows how
    // they overlap on a single icon.
    RvUI_ShortcutSlotData kDevil = Slot(61025, 12, 1);
    kDevil.captionS = 1;
    kDevil.highlight = 1;
    pkBar->SetSlotData(20, kDevil, 0);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_NewShortcut, &PrepareNewShortcut, &FillNewShortcut);

class NewShortcutWindow : public WindowTest
{
protected:
    // The images are written before the window is opened, and one frame is run so that tests start
    // from a bar that has been stepped once. The result is null if the handle does not lead to a
    // bar, so each test asserts on it before use.
    Bar* OpenBar()
    {
        PrepareNewShortcut(*this);
        RegisterListedWindow("RvUI_Window_NewShortcut");
        Bar* pkBar = KvUI_Cast<Bar>(KvUI_GFCManager::GetCtrl(Open(Bar::WINDOW_ID)));
        Frame();
        return pkBar;
    }
    static GPoint At(const GCtrl* pkControl) { return GPoint{pkControl->GetRect().left, pkControl->GetRect().top}; }
    // The label counts from one and has two digits: page 0 reads "01" and page 9 reads "10". The
    // text is converted to UTF-8 so that it can be compared with plain string literals.
    static std::string PageLabel(const Bar* pkBar)
    {
        return GString(pkBar->GetPageLabel()->GetText().c_str()).ToUtf8();
    }
};

// Runs all cases on one bar, so each layout is reached from the one before it and not from a fresh
// window. A position left over from the previous type would show up as a wrong coordinate.
TEST_F(NewShortcutWindow, EachLayoutTypePlacesTheSlotsButtonsAndLabelAndKeepsTheBottomEdge)
{
    Bar* pkBar = OpenBar();
    ASSERT_NE(pkBar, nullptr);
    EXPECT_EQ(pkBar->GetWidth(), 477);
    EXPECT_EQ(pkBar->GetHeight(), 81);
    struct Case
    {
        int32_t iType;
        int iWidth, iHeight;
        GPoint kSlot0, kSlot7, kSlot12, kSlot23, kPrevious, kNext, kLabel;
    };
    // Slots 0, 7, 12 and 23 are enough to tell the grids apart. In the 3 x 8 grid slot 12 is
    // column 4, row 1, so it lies at (6 + 4 * 37, 5 + 37) = (154, 42); in the 6 x 4 grid it is
    // column 0, row 3, at (6, 5 + 3 * 37) = (6, 116).
    const std::vector<Case> kCases = {
        // 2 x 12: slot s at (6 + 37 column, 5 + 37 row); buttons and label at the right.
        {0, 477, 81, {6, 5}, {265, 5}, {6, 42}, {413, 42}, {455, 23}, {455, 57}, {457, 46}},
        // 3 x 8.
        {1, 330, 118, {6, 5}, {265, 5}, {154, 42}, {265, 79}, {308, 60}, {308, 94}, {310, 83}},
        // 6 x 4.
        {2, 179, 229, {6, 5}, {117, 42}, {6, 116}, {117, 190}, {157, 171}, {157, 205}, {159, 194}},
        // Two columns of twelve: 0-11 the right-hand one from the top, 12-23 the left-hand one.
        {3, 79, 492, {40, 19}, {40, 278}, {3, 19}, {3, 426}, {7, 468}, {53, 468}, {31, 475}},
        // Any other value is type 0.
        {5, 477, 81, {6, 5}, {265, 5}, {6, 42}, {413, 42}, {455, 23}, {455, 57}, {457, 46}},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE("type " + std::to_string(kCase.iType));
        // Taken before the type changes, because the height differs between types. Going from type
        // 0 to type 1 the height grows from 81 to 118, so the top has to move up by 37 for the
        // bottom edge to stay.
        const int iBottom = pkBar->GetPosition(false).y + pkBar->GetHeight();
        pkBar->SetLayoutType(kCase.iType);
        EXPECT_EQ(pkBar->GetWidth(), kCase.iWidth);
        EXPECT_EQ(pkBar->GetHeight(), kCase.iHeight);
        EXPECT_EQ(pkBar->GetPosition(false).y + pkBar->GetHeight(), iBottom);
        // The getter returns the type in effect, not the value passed in: after SetLayoutType(5)
        // it gives 0.
        EXPECT_EQ(pkBar->GetLayoutType(), kCase.iType == 5 ? 0 : kCase.iType);
        EXPECT_EQ(At(pkBar->GetSlotFrame(0)), kCase.kSlot0);
        EXPECT_EQ(At(pkBar->GetSlotFrame(7)), kCase.kSlot7);
        EXPECT_EQ(At(pkBar->GetSlotFrame(12)), kCase.kSlot12);
        EXPECT_EQ(At(pkBar->GetSlotFrame(23)), kCase.kSlot23);
        EXPECT_EQ(At(pkBar->GetPageButton(0)), kCase.kPrevious);
        EXPECT_EQ(At(pkBar->GetPageButton(1)), kCase.kNext);
        EXPECT_EQ(At(pkBar->GetPageLabel()), kCase.kLabel);
        // The minimize button follows the right edge at a distance of 13, so its x is 464 in type
        // 0 and 66 in type 3.
        EXPECT_EQ(At(pkBar->GetMinimizeButton()).x, kCase.iWidth - 13);
        // The key label keeps the picture of its slot in the default grid.
        EXPECT_EQ(pkBar->GetKeyLabel(13)->GetImageOrigin(), (GPoint{-19, -9}));
        SaveScreen("RvUI_Window_NewShortcut-type" + std::to_string(kCase.iType));
    }
}

// The first clicks use the page count the bar starts with. Going back from page 0 lands on page 9,
// which shows that count to be ten.
TEST_F(NewShortcutWindow, PageButtonsWrapOverThePageCount)
{
    Bar* pkBar = OpenBar();
    ASSERT_NE(pkBar, nullptr);
    EXPECT_EQ(PageLabel(pkBar), "01");
    ASSERT_TRUE(Click("NewShortcut/PagePrevious"));
    EXPECT_EQ(pkBar->GetPage(), 9);
    EXPECT_EQ(PageLabel(pkBar), "10");
    ASSERT_TRUE(Click("NewShortcut/PageNext"));
    EXPECT_EQ(pkBar->GetPage(), 0);

    struct Case
    {
        int32_t iStartPage;
        int32_t iCount;
        int32_t iPageAfterCount;
        const char* pcButton;
        int32_t iPageAfterButton;
    };
    // Each row reads: start page, new count, page after the count change, button, page after the
    // click. With {6, 4, 3, "PageNext", 0} the count drops to 4, page 6 becomes page 3, and the
    // next page after the last one is 0.
    const std::vector<Case> kCases = {
        // A single page: both buttons stay on page 0.
        {3, 1, 0, "PageNext", 0},
        {3, 1, 0, "PagePrevious", 0},
        // Lowering the count below the page shown moves to the new last page; to exactly page + 1 keeps it.
        {6, 4, 3, "PageNext", 0},
        {3, 4, 3, "PagePrevious", 2},
        {2, 5, 2, "PageNext", 3},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(std::to_string(kCase.iStartPage) + " of " + std::to_string(kCase.iCount) + " " + kCase.pcButton);
        // The count goes back to ten before the start page is set, since the previous case may
        // have left a count as low as 1, in which page 3 or 6 does not exist.
        pkBar->SetPageCount(10);
        pkBar->SetPage(kCase.iStartPage);
        pkBar->SetPageCount(kCase.iCount);
        EXPECT_EQ(pkBar->GetPage(), kCase.iPageAfterCount);
        ASSERT_TRUE(Click(std::string("NewShortcut/") + kCase.pcButton));
        EXPECT_EQ(pkBar->GetPage(), kCase.iPageAfterButton);
    }
    // Each button posts its value as the main index of a string event for the task.
    TakeEvents();
    ASSERT_TRUE(Click("NewShortcut/PageNext"));
    bool bFound = false;
    // One matching event is enough, and events of other kinds may lie around it. The window
    // handle, the main index 1 of the next button and the event class all have to match in the
    // same record.
    for (const UiEventRecord& kEvent : Events())
        bFound = bFound || (kEvent.kGCD.m_iWindowHandle == pkBar->GetHandle() && kEvent.kGCD.m_iMainIndex == 1 &&
                            kEvent.kClass.find("StringEvent") != std::string::npos);
    EXPECT_TRUE(bFound);
}

// Follows one icon, slot 9, through records on a hidden page, a page change and then a series of
// records on the page shown.
TEST_F(NewShortcutWindow, ASlotShowsItsRecordOnlyOnItsPage)
{
    Bar* pkBar = OpenBar();
    ASSERT_NE(pkBar, nullptr);
    KvUI_IconCtrl* pkIcon = pkBar->GetSlotIcon(9);
    // A record for page 2 changes nothing while page 0 is shown.
    pkBar->SetSlotData(9, Slot(60002, 7, 1), 2);
    EXPECT_FALSE(pkIcon->IsDragEnable());
    EXPECT_EQ(pkIcon->GetGCD().m_iReserved2, 0);
    pkBar->SetPage(2);
    EXPECT_TRUE(pkIcon->IsDragEnable());
    EXPECT_TRUE(pkIcon->IsClickEnable());
    // The icon's address moves with the page: m_iReserved2 is the page shown, while m_iMainIndex
    // stays the slot number. Before the page change the same field was 0.
    EXPECT_EQ(pkIcon->GetGCD().m_iReserved2, 2);
    EXPECT_EQ(pkIcon->GetGCD().m_iMainIndex, 9);

    struct Case
    {
        const char* pcWhat;
        RvUI_ShortcutSlotData kData;
        bool bClick, bDrag, bHighlight;
        float fSecondDuration;
    };
    // Gives every case the same second period, 2 of 8 seconds elapsed. A case that expects a
    // duration of 0 therefore shows that the bar held the period back because of the empty icon or
    // the overlay type.
    auto Make = [](int32_t iIcon, uint8_t ucUsable, int32_t iOverlay, uint8_t ucHighlight) {
        RvUI_ShortcutSlotData kData = Slot(iIcon, -1, ucUsable);
        kData.overlayType = iOverlay;
        kData.highlight = ucHighlight;
        kData.secondDuration = 8.0f;
        kData.secondElapsed = 2.0f;
        return kData;
    };
    const std::vector<Case> kCases = {
        // An empty slot takes neither clicks nor drags but shows its highlight.
        {"empty", Make(-1, 1, 0, 1), false, false, true, 0.0f},
        // Not usable with overlay type 0: no dark overlay, and still no clicks.
        {"unusable", Make(60004, 0, 0, 0), false, true, false, 8.0f},
        {"dark", Make(60004, 0, 1, 0), false, true, false, 8.0f},
        // Overlay types 2 and 3 leave the second overlay at (0, 0).
        {"preparing", Make(60004, 1, 2, 0), true, true, false, 0.0f},
        {"acting", Make(60004, 1, 3, 0), true, true, false, 0.0f},
        {"on", Make(60004, 1, 4, 0), true, true, false, 8.0f},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.pcWhat);
        // Page 2 is still shown here, so each record reaches the icon at once. The cases share a
        // slot, so a record also has to undo the one before: "unusable" must switch off the
        // highlight that "empty" switched on.
        pkBar->SetSlotData(9, kCase.kData, 2);
        EXPECT_EQ(pkIcon->IsClickEnable(), kCase.bClick);
        EXPECT_EQ(pkIcon->IsDragEnable(), kCase.bDrag);
        EXPECT_EQ(pkBar->GetHighlight(9)->IsVisible(), kCase.bHighlight);
        EXPECT_EQ(pkIcon->GetOverlayType(), kCase.kData.overlayType);
        EXPECT_EQ(pkIcon->GetSecondDuration(), kCase.fSecondDuration);
    }
}

// The table holds both ends of each colour range and the ids just outside, 59999 and 61072, which
// get no colour. The ids 60031 to 60035 form a range of their own inside a wider one: 60030 and
// 60036 share the same colour.
TEST_F(NewShortcutWindow, IconBackgroundColoursFollowTheIconIdRanges)
{
    const std::vector<std::pair<int32_t, uint32_t>> kCases = {
        {59999, 0x00000000u}, {60000, 0xCC408E80u}, {60006, 0xCC408E80u}, {60007, 0xCC9B75B8u},
        {60014, 0xCC9B75B8u}, {60015, 0xCC808A3Au}, {60018, 0xCC808A3Au}, {60019, 0xCCE69055u},
        {60030, 0xCCE69055u}, {60031, 0xCCBE9C00u}, {60035, 0xCCBE9C00u}, {60036, 0xCCE69055u},
        {60999, 0xCCE69055u}, {61000, 0xCC2D71A0u}, {61071, 0xCC2D71A0u}, {61072, 0x00000000u},
    };
    for (const auto& kCase : kCases)
        EXPECT_EQ(Bar::IconBackgroundColor(kCase.first), kCase.second) << kCase.first;

    // The colour is the icon's layer 0 in the normal state; "S" wins over "E".
    Bar* pkBar = OpenBar();
    ASSERT_NE(pkBar, nullptr);
    // Icon 61025 lies between 61000 and 61071, so the expected layer colour is the one the table
    // gives for that range.
    RvUI_ShortcutSlotData kData = Slot(61025, 3, 1);
    kData.captionE = 1;
    kData.captionS = 1;
    pkBar->SetSlotData(0, kData, 0);
    KvUI_IconCtrl* pkIcon = pkBar->GetSlotIcon(0);
    EXPECT_EQ(pkIcon->GetLayerSet().GetLayerColor(0, 0), 0xCC2D71A0u);
    ASSERT_NE(pkIcon->GetCaption(), nullptr);
    EXPECT_EQ(GString(pkIcon->GetCaption()->GetText().c_str()).ToUtf8(), "S");
}

// Uses page 4 while page 0 is shown, so the elapsed times can only advance in the stored records
// and not through a visible icon.
TEST_F(NewShortcutWindow, CoolDownsRunOnPagesNotShown)
{
    Bar* pkBar = OpenBar();
    ASSERT_NE(pkBar, nullptr);
    RvUI_ShortcutSlotData kData = Slot(60004, -1, 0);
    kData.overlayType = 1;
    kData.overlayDuration = 30.0f;
    kData.overlayElapsed = 0.0f;
    kData.secondDuration = 60.0f;
    kData.secondElapsed = 5.0f;
    KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance();
    ASSERT_NE(pkAnimations, nullptr);
    // Sets the bar's time to 100 before the record arrives. The steps to 104 and 110 then add 10
    // seconds in all, giving 0 + 10 and 5 + 10; counting from the first step after the record
    // would add only 6.
    pkBar->Animate(100.0f);
    pkBar->SetSlotData(3, kData, 4);
    pkBar->Animate(104.0f);
    pkBar->Animate(110.0f);
    EXPECT_FLOAT_EQ(pkBar->GetSlotData(3, 4)->overlayElapsed, 10.0f);
    EXPECT_FLOAT_EQ(pkBar->GetSlotData(3, 4)->secondElapsed, 15.0f);
    // Records without a running period keep their values.
    EXPECT_FLOAT_EQ(pkBar->GetSlotData(4, 4)->overlayElapsed, -1.0f);
    // Turning to the page must hand the advanced times to the icon, so the cool-down appears where
    // it stands now and does not begin again.
    pkBar->SetPage(4);
    EXPECT_FLOAT_EQ(pkBar->GetSlotIcon(3)->GetOverlayElapsed(), 10.0f);
    EXPECT_FLOAT_EQ(pkBar->GetSlotIcon(3)->GetSecondElapsed(), 15.0f);
    // The window is registered with the animation manager, which steps it every frame.
    bool bRegistered = false;
    // The bar may be in either the active or the pending list, so both are searched. The cast
    // yields the bar's KvUI_AnimationClient part, the pointer type the entries are compared with.
    for (const auto* pkEntry : pkAnimations->GetActive())
        bRegistered = bRegistered || pkEntry->pkClient == static_cast<KvUI_AnimationClient*>(pkBar);
    for (const auto* pkEntry : pkAnimations->GetPending())
        bRegistered = bRegistered || pkEntry->pkClient == static_cast<KvUI_AnimationClient*>(pkBar);
    EXPECT_TRUE(bRegistered);
}

TEST_F(NewShortcutWindow, TheWheelOverTheBarIsPassedOnAsAWindowEvent)
{
    Bar* pkBar = OpenBar();
    ASSERT_NE(pkBar, nullptr);
    TakeEvents();
    // The wheel turns over a slot, a child of the bar, yet the event looked for carries the
    // window's own handle. One step down arrives as the value -128.
    ASSERT_TRUE(Wheel("NewShortcut/Slot5", -1));
    bool bFound = false;
    // The value is checked only inside a matching event, so bFound is needed as well: without it
    // the test would pass when no event came.
    for (const UiEventRecord& kEvent : Events())
        if (kEvent.iType == 23 && kEvent.kGCD.m_iWindowHandle == pkBar->GetHandle()) {
            bFound = true;
            EXPECT_EQ(kEvent.iValue, -128);
        }
    EXPECT_TRUE(bFound);
}

// Covers the three ways through the saved layout: the bytes written to the file, loading into a
// bar that is open, and loading before a bar is built.
TEST_F(NewShortcutWindow, TheLayoutTypeAndThePageAreKeptInTheSavedWindowLayout)
{
    Bar* pkBar = OpenBar();
    ASSERT_NE(pkBar, nullptr);
    pkBar->SetLayoutType(2);
    // The player turns to page 4 and logs out.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Click("NewShortcut/PageNext"));
    ASSERT_EQ(pkBar->GetPage(), 3);
    ASSERT_TRUE(RvUI_InterfaceManager::SaveWindowInfo());
    std::ifstream kFile(RvUI_InterfaceManager::GetLayoutFilePath(), std::ios::binary);
    const std::vector<char> kBytes((std::istreambuf_iterator<char>(kFile)), std::istreambuf_iterator<char>());
    // The trailer follows the records.
    ASSERT_GE(kBytes.size(), 8u);
    // The record count is the integer at byte 4, after which 8 + 56 * count gives the start of the
    // trailer. With two records it begins at byte 120, and the file must be at least 128 bytes
    // long. Both size checks come before the copies that rely on them.
    int32_t iRecords = 0;
    memcpy(&iRecords, kBytes.data() + 4, 4);
    ASSERT_GE(kBytes.size(), 8u + 56u * iRecords + 8u);
    int32_t aiTrailer[2] = {0, 0};
    memcpy(aiTrailer, kBytes.data() + 8 + 56 * iRecords, 8);
    EXPECT_EQ(static_cast<uint32_t>(aiTrailer[0]), RvUI_InterfaceManager::TRAILER_TAG);
    EXPECT_EQ(aiTrailer[1], 2);

    // Type and page are moved away from the saved values first; otherwise the checks after loading
    // would hold even if nothing had been read.
    pkBar->SetLayoutType(0);
    pkBar->SetPage(0);
    ASSERT_TRUE(RvUI_InterfaceManager::LoadWindowInfo());
    EXPECT_EQ(pkBar->GetLayoutType(), 2);
    EXPECT_EQ(pkBar->GetWidth(), 179);
    EXPECT_EQ(pkBar->GetHeight(), 229);
    EXPECT_EQ(pkBar->GetPage(), 3) << "the bar that exists turns to the saved page";

    // A bar built after the layout was read starts in the saved type, on the page the player left.
    StopUi();
    PrepareNewShortcut(*this);
    // The layout is loaded while no bar is open, so the type and page have to be kept until Open
    // builds the window. OpenBar cannot be used here, because this load belongs between preparing
    // the images and opening.
    ASSERT_TRUE(RvUI_InterfaceManager::LoadWindowInfo());
    Bar* pkNew = KvUI_Cast<Bar>(KvUI_GFCManager::GetCtrl(Open(Bar::WINDOW_ID)));
    ASSERT_NE(pkNew, nullptr);
    EXPECT_EQ(pkNew->GetLayoutType(), 2);
    EXPECT_EQ(pkNew->GetWidth(), 179);
    EXPECT_EQ(pkNew->GetPage(), 3);
    EXPECT_EQ(PageLabel(pkNew), "04");
    RvUI_InterfaceManager::ApplyWindowLayout(WindowLayoutFile()); // no saved layout for the next test
}

} // namespace
} // namespace window_test
