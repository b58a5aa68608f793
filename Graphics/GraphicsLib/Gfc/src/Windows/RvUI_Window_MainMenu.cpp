/*
 * Builds a strip of clickable icons and blinks a badge on one of them while a notice is on.
 * BuildContents makes the title row, background, framed icons and badge, then registers the window
 * with the animation manager. ShowNoticeA and ShowNoticeB each store a flag and pick the badge's
 * first frame. Animate reads the two flags and steps badgeFrame through the frames that belong to
 * them, so both setters and the timer share badgeFrame and lastBlinkTime.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_MainMenu.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GLayout.h>

#include <windows.h>

#include <algorithm>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_MainMenu, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_MainMenu);

using rvui_dialog::Place;

namespace {

constexpr int MAINMENU_STEP = 37;
constexpr int MAINMENU_ICON = 32;
constexpr int MAINMENU_ITEM_ROW = 38;

// Lets the mouse pass through a picture: the desktop hit-test bit is cleared and the no-hit bit
// set, while the other flags of both words stay as they were.
void MainMenuLooseImage(GCtrl* pkImage)
{
    pkImage->SetCtrlFlags((pkImage->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                          pkImage->GetFlagWord2());
}

} // namespace

RvUI_Window_MainMenu::RvUI_Window_MainMenu() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("MainMenu");
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

// animating is not copied and stays false: the copy has not been registered with the animation
// manager, so its destructor must not remove it there.
RvUI_Window_MainMenu::RvUI_Window_MainMenu(const RvUI_Window_MainMenu& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), noticeBadge(kOther.noticeBadge),
      lastBlinkTime(kOther.lastBlinkTime), noticeA(kOther.noticeA), noticeB(kOther.noticeB),
      badgeFrame(kOther.badgeFrame)
{
    for (int i = 0; i < ITEMS; ++i)
        items[i] = kOther.items[i];
}

RvUI_Window_MainMenu::~RvUI_Window_MainMenu()
{
    // Only a registered window is removed, and the manager is tested because GetInstance can
    // return null.
    if (animating)
        if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance())
            pkAnimations->RemoveAnimation(this);
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_MainMenu::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    if (KvUI_Held<GBitmap> pkMinimize = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_MINIMIZE)) {
        SetMinimizeIcon(pkMinimize);
    }
    if (GBoxLayout* pkLayout = GetMainLayout()) {
        AddDividerRow(pkLayout);
        // The minimise button at the top right: 2 pixels above it, 3 below, 2 to its right.
        KvUI_Held<GHBoxLayout> pkTitle = new GHBoxLayout(0, 0x4000004);
        pkLayout->AddLayout(pkTitle);
        rvui_dialog::Stretch(pkTitle);
        KvUI_Held<GVBoxLayout> pkColumn = new GVBoxLayout(1, 2);
        pkTitle->AddLayout(pkColumn);
        KvUI_Held<GVBoxLayout> pkBox = new GVBoxLayout(1, 0x4000002);
        pkColumn->AddLayout(pkBox);
        pkBox->AddSpacer(2, 2);
        AddMinimizeButtonToLayout(pkBox, GCD(iHandle, GCD::KIND_WINDOW_PART, GCD::SUB_MINIMIZE), 0);
        pkBox->AddSpacer(3, 3);
        pkTitle->AddSpacer(2, 2);
        AddImageCtrlToLayout(pkLayout, 0xFF000000u, 1, 0);
    }
    GImageCtrl* pkBackground = rvui_dialog::MakePaletteImage(IMAGE_BACKGROUND, 0);
    GBitmap* pkBitmap = pkBackground->GetBitmap();
    // The background keeps to the window: a wider picture is cut at its edge.
    const int iBackWidth = pkBitmap ? std::min(pkBitmap->GetWidth(), WIDTH - 10) : 0;
    // The same cut in height: at most 58 - 8 = 50 pixels, and 0 when the picture is missing.
    const int iBackHeight = pkBitmap ? std::min(pkBitmap->GetHeight(), HEIGHT - 8) : 0;
    MainMenuLooseImage(Place(this, pkBackground, "Background", 10, 8, iBackWidth, iBackHeight));
    for (int i = 0; i < ITEMS; ++i) {
        // Frames stand edge to edge, 37 pixels apart: frame 6 starts at 222 and ends at 259,
        // inside the width of 270.
        GImageCtrl* pkFrame = Place(this, rvui_dialog::MakePaletteImage(IMAGE_FRAME, 0),
                                    ("Frame" + std::to_string(i)).c_str(), MAINMENU_STEP * i, 20, 37, 37);
        KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, false, -1);
        pkIcon->Mouse().SetClickEnable(true);
        pkIcon->SetFrameType(4);
        GCD& kGCD = pkIcon->GetGCD();
        // The click event carries this window's handle, the icon's index as main index and -1 as
        // sub-id, which is how a receiver tells the icons apart.
        kGCD.m_iWindowHandle = iHandle;
        kGCD.m_iMainIndex = i;
        kGCD.m_iSubId = -1;
        if (KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(ITEM_IMAGES[i])) {
            pkIcon->SetLayerBitmap(1, pkImage);
        }
        if (const char16_t* pcHelp = KvUI_GFCManager::GetHelpMessageText(ITEM_HELP[i], 0))
            if (KvUI_Held<GFormattedString> pkHelp = CreateGTMLText(pcHelp)) {
                pkIcon->Mouse().SetBalloonHelp(pkHelp);
            }
        // The icon is a child of its frame, so its position is relative to the frame.
        items[i] = Place(pkFrame, pkIcon, "Item", 0, 0, MAINMENU_ICON, MAINMENU_ICON);
    }
    GImageCtrl* pkBadge = rvui_dialog::MakePaletteImage(IMAGE_BADGE, 0);
    GBitmap* pkBadgeImage = pkBadge->GetBitmap();
    const int iW = pkBadgeImage ? std::min(pkBadgeImage->GetWidth(), MAINMENU_ICON) : 0;
    const int iH = pkBadgeImage ? std::min(pkBadgeImage->GetHeight(), MAINMENU_ICON) : 0;
    // The badge covers part of a clickable icon, so it has to let clicks through to it.
    MainMenuLooseImage(pkBadge);
    // Bottom right corner of icon 4: a 12 x 12 picture would go to 20, 20. The cut to 32 above
    // keeps both offsets from going negative.
    noticeBadge = Place(items[4], pkBadge, "Badge", MAINMENU_ICON - iW, MAINMENU_ICON - iH, iW, iH);
    ShowNoticeA(false);
    // The flag keeps a second build from registering the window twice.
    if (!animating)
        if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance())
            animating = pkAnimations->AddAnimation(this);
    if (GBoxLayout* pkLayout = GetMainLayout()) {
        // The icons are placed by coordinates, so the layout needs this spacer to keep their row
        // free above the closing line.
        pkLayout->AddSpacer(MAINMENU_ITEM_ROW, MAINMENU_ITEM_ROW);
        AddImageCtrlToLayout(pkLayout, 0xFF000000u, 1, 0);
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Frames 0 to 3 are consecutive palette pictures, 62277 to 62280; any other number leaves the
// badge as it is.
void RvUI_Window_MainMenu::ShowBadgeImage(int32_t iFrame)
{
    if (!noticeBadge || iFrame < 0 || iFrame > 3)
        return;
    KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_BADGE + iFrame);
    noticeBadge->SetBitmap(pkImage);
}

void RvUI_Window_MainMenu::ShowNoticeA(bool bOn)
{
    noticeA = bOn;
    // The flag is stored before this test, so the badge goes away only when both notices are off.
    if (!noticeA && !noticeB && noticeBadge)
        noticeBadge->Show(false);
    if (bOn && noticeBadge) {
        noticeBadge->Show(true);
        badgeFrame = 0;
        ShowBadgeImage(0);
        // Restarting the clock gives the new frame a full interval before Animate touches the
        // badge.
        lastBlinkTime = timeGetTime();
    }
}

// Works as ShowNoticeA does, but starts at frame 2, the first of this notice's own pair.
void RvUI_Window_MainMenu::ShowNoticeB(bool bOn)
{
    noticeB = bOn;
    if (!noticeA && !noticeB && noticeBadge)
        noticeBadge->Show(false);
    if (bOn && noticeBadge) {
        noticeBadge->Show(true);
        badgeFrame = 2;
        ShowBadgeImage(2);
        lastBlinkTime = timeGetTime();
    }
}

void RvUI_Window_MainMenu::Animate(float)
{
    if (!noticeA && !noticeB)
        return;
    const uint32_t uiNow = timeGetTime();
    // The unsigned difference stays right when timeGetTime wraps round to 0.
    if (uiNow - lastBlinkTime < BLINK_MILLISECONDS)
        return;
    ShowBadgeImage(badgeFrame);
    ++badgeFrame;
    // Both notices run through frames 0 to 3, A alone through 0 and 1, B alone through 2 and 3. If
    // A goes off while badgeFrame is 0, B counts on through 1 to 3 and from then on stays with 2
    // and 3.
    if (noticeA && noticeB) {
        if (badgeFrame > 3)
            badgeFrame = 0;
    } else if (noticeA) {
        if (badgeFrame > 1)
            badgeFrame = 0;
    } else if (badgeFrame > 3) {
        badgeFrame = 2;
    }
    lastBlinkTime = uiNow;
}
