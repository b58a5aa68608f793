#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_NewMenu.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SubMenu.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_NewMenu, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_NewMenu);

using rvui_dialog::Place;

namespace {

constexpr uint32_t NEWMENU_TINT_NORMAL = 0x00000000u;
constexpr uint32_t NEWMENU_TINT_ACTIVE = 0x33FF6600u;
constexpr int NEWMENU_ICON = 32;
constexpr int NEWMENU_SLOT_Y = 23;
constexpr float NEWMENU_BLINK_SECONDS = 0.5f;

// The pictures drawn over the window's pane take no part in its input or layout.
void NewMenuLooseImage(GCtrl* pkImage)
{
    pkImage->SetCtrlFlags((pkImage->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                          pkImage->GetFlagWord2());
}

GImageCtrl* NewMenuOwnSizeImage(GCtrl* pkParent, int32_t iImageId, const char* pcName, int iX, int iY)
{
    GImageCtrl* pkImage = rvui_dialog::MakePaletteImage(iImageId, 0);
    GBitmap* pkBitmap = pkImage->GetBitmap();
    return Place(pkParent, pkImage, pcName, iX, iY, pkBitmap ? pkBitmap->GetWidth() : 0,
                 pkBitmap ? pkBitmap->GetHeight() : 0);
}

} // namespace

RvUI_Window_NewMenu::RvUI_Window_NewMenu() : KvUI_WindowCtrl()
{
    SetName("NewMenu");
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

RvUI_Window_NewMenu::RvUI_Window_NewMenu(const RvUI_Window_NewMenu& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), RvMenuBarOps(kOther), noticeBadgeA(kOther.noticeBadgeA),
      noticeBadgeC(kOther.noticeBadgeC), noticeA(kOther.noticeA), noticeB(kOther.noticeB), noticeC(kOther.noticeC),
      badgeFrame(kOther.badgeFrame), badgeFrameC(kOther.badgeFrameC), blinkTimer(kOther.blinkTimer)
{
    for (int i = 0; i < GROUPS; ++i) {
        barButtons[i] = kOther.barButtons[i];
        subMenus[i] = kOther.subMenus[i];
    }
}

RvUI_Window_NewMenu::~RvUI_Window_NewMenu()
{
    if (animating)
        if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance())
            pkAnimations->RemoveAnimation(this);
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    for (int i = 0; i < GROUPS; ++i) {
        if (subMenus[i] && subMenus[i]->GetOwnerMenu() == this)
            subMenus[i]->SetOwnerMenu(nullptr);
    }
}

void RvUI_Window_NewMenu::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    if (KvUI_Held<GBitmap> pkMinimize = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_MINIMIZE)) {
        SetMinimizeIcon(pkMinimize);
    }
    if (!animating)
        if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance())
            animating = pkAnimations->AddAnimation(this);
    NewMenuLooseImage(NewMenuOwnSizeImage(this, IMAGE_BACKGROUND, "Background", 0, 0));
    AddMinimizeButton(GetWidth() - 15, 3, iHandle);

    GImageCtrl* apkIcons[GROUPS] = {};
    for (int g = 0; g < GROUPS; ++g) {
        const std::string kIndex = std::to_string(g);
        GImageCtrl* pkSlot =
            NewMenuOwnSizeImage(this, IMAGE_SLOT_FRAME, ("Slot" + kIndex).c_str(), 6 + SLOT_STEP * g, NEWMENU_SLOT_Y);
        GImageCtrl* pkIcon = rvui_dialog::MakePaletteImage(IMAGE_ICONS, 0);
        pkIcon->SetImageOrigin(GPoint{-NEWMENU_ICON * g, 0});
        apkIcons[g] = Place(pkSlot, pkIcon, "Icon", 0, 0, NEWMENU_ICON, NEWMENU_ICON);
        KvUI_ImgButtonCtrl* pkButton =
            new KvUI_ImgButtonCtrl(this, NEWMENU_ICON, NEWMENU_ICON, true, false, NEWMENU_TINT_NORMAL,
                                   NEWMENU_TINT_ACTIVE, NEWMENU_TINT_ACTIVE, false, true);
        pkButton->SetMessageParams(g, -1);
        if (const char16_t* pcHelp = KvUI_GFCManager::GetHelpMessageText(HELP_TEXTS[g], 0))
            if (KvUI_Held<GFormattedString> pkHelp = CreateGTMLText(pcHelp)) {
                pkButton->SetFormattedText(pkHelp);
            }
        barButtons[g] = Place(pkSlot, pkButton, "Button", 0, 0, NEWMENU_ICON, NEWMENU_ICON);
    }

    for (int g = 0; g < GROUPS; ++g) {
        const int32_t iSub = RvUI_InterfaceManager::CreateWindow(FIRST_SUB_MENU_ID + g, nullptr, nullptr, true);
        RvUI_Window_SubMenu* pkSub = KvUI_Cast<RvUI_Window_SubMenu>(KvUI_GFCManager::GetCtrl(iSub));
        if (!pkSub) {
            WriteInterfaceErrorLog("BuildContents Error!", "RvUI_Window_NewMenu", __LINE__);
            continue;
        }
        subMenus[g] = pkSub;
        pkSub->Close(nullptr);
        pkSub->SetOwnerMenu(this);
    }

    GImageCtrl* pkBadgeA = rvui_dialog::MakePaletteImage(IMAGE_BADGE_A, 0);
    NewMenuLooseImage(pkBadgeA);
    noticeBadgeA = Place(apkIcons[4], pkBadgeA, "BadgeA", 0, 0, NEWMENU_ICON, NEWMENU_ICON);
    noticeBadgeA->Show(false);
    GImageCtrl* pkBadgeC = rvui_dialog::MakePaletteImage(IMAGE_BADGE_C, 0);
    NewMenuLooseImage(pkBadgeC);
    noticeBadgeC = Place(apkIcons[1], pkBadgeC, "BadgeC", 0, 0, NEWMENU_ICON, NEWMENU_ICON);
    noticeBadgeC->Show(false);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_NewMenu::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_BUTTON_EXEC) {
        const int32_t iValue = static_cast<int32_t>(kMessage.param[0]);
        const int32_t iGroup = static_cast<int32_t>(kMessage.param[1]);
        const bool bRight = kMessage.param[3] != 0;
        if (iGroup == -1 && ValidGroup(iValue)) {
            const int s = iValue;
            if (bRight && s != 4 && s != 5) {
                if (subMenus[s])
                    subMenus[s]->ExecuteEntry(0);
                for (RvUI_Window_SubMenu* pkSub : subMenus)
                    if (pkSub)
                        pkSub->Close(nullptr);
            } else {
                for (int g = 0; g < GROUPS; ++g)
                    if (g != s && subMenus[g])
                        subMenus[g]->Close(nullptr);
                if (RvUI_Window_SubMenu* pkSub = subMenus[s]) {
                    if (s == 2 || s == 3 || s == 6 || s == 7)
                        pkSub->ExecuteEntry(0);
                    else if (pkSub->IsVisible() && !pkSub->IsHidden())
                        pkSub->Close(nullptr);
                    else
                        pkSub->OnRestore(nullptr, nullptr);
                }
            }
        } else if (ValidGroup(iGroup) && subMenus[iGroup]) {
            subMenus[iGroup]->Close(nullptr);
        }
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

bool RvUI_Window_NewMenu::OnRestore(const void* pvCreationArg, const WindowRestoreParam* pkParam)
{
    blinkTimer.Setup(AnimatedValue::KIND_LINEAR, 0.0f, 100.0f, NEWMENU_BLINK_SECONDS);
    blinkTimer.elapsed = 0.0f;
    blinkTimer.last = 0.0f;
    blinkTimer.speed = 1.0f;
    badgeFrame = 0;
    return KvUI_WindowCtrl::OnRestore(pvCreationArg, pkParam);
}

bool RvUI_Window_NewMenu::Close(const WindowStateParam* pkParam)
{
    CloseSubMenus();
    for (KvUI_ImgButtonCtrl* pkButton : barButtons)
        if (pkButton) {
            pkButton->SetSelected(false);
            KvUI_GFCManager::ClosePopupOf(pkButton);
        }
    return KvUI_WindowCtrl::Close(pkParam);
}

void RvUI_Window_NewMenu::CloseSubMenus()
{
    for (RvUI_Window_SubMenu* pkSub : subMenus)
        if (pkSub && pkSub->IsVisible() && !pkSub->IsHidden())
            pkSub->Close(nullptr);
}

void RvUI_Window_NewMenu::SetEntryState(int32_t iGroup, int32_t iEntry, bool bOn)
{
    if (!ValidGroup(iGroup))
        return;
    if (iEntry != -1) {
        if (subMenus[iGroup])
            subMenus[iGroup]->SetEntryEnabled(iEntry, bOn);
    } else if (barButtons[iGroup]) {
        barButtons[iGroup]->SetReactive(bOn);
    }
}

void RvUI_Window_NewMenu::SetEntryAltText(int32_t iGroup, int32_t iEntry, bool bAlternative)
{
    if (ValidGroup(iGroup) && subMenus[iGroup])
        subMenus[iGroup]->SetEntryAltText(iGroup, iEntry, bAlternative);
}

void RvUI_Window_NewMenu::RestartBlink()
{
    blinkTimer.Start(KvUI_GFCManager::GetFrameTime(), AnimatedValue::MODE_ONCE, 1);
}

void RvUI_Window_NewMenu::ShowNoticeA(bool bOn)
{
    noticeA = bOn;
    if (!bOn && !noticeB && noticeBadgeA)
        noticeBadgeA->Show(false);
    if (bOn) {
        RestartBlink();
        if (noticeBadgeA)
            noticeBadgeA->Show(true);
        badgeFrame = 0;
        ShowBadgeFrame();
    }
}

void RvUI_Window_NewMenu::ShowNoticeB(bool bOn)
{
    noticeB = bOn;
    if (noticeBadgeA)
        noticeBadgeA->Show(noticeA || noticeB);
    if (bOn) {
        RestartBlink();
        if (noticeBadgeA)
            noticeBadgeA->Show(true);
        badgeFrame = 2;
        ShowBadgeFrame();
    }
}

void RvUI_Window_NewMenu::ShowNoticeC(bool bOn)
{
    noticeC = bOn;
    if (noticeBadgeC)
        noticeBadgeC->Show(false);
    if (bOn) {
        RestartBlink();
        if (noticeBadgeC)
            noticeBadgeC->Show(true);
        badgeFrameC = 0;
        if (noticeBadgeC)
            noticeBadgeC->SetImageOrigin(GPoint{0, 0});
    }
}

void RvUI_Window_NewMenu::ShowBadgeFrame()
{
    if (!noticeBadgeA)
        return;
    KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_BADGE_A + badgeFrame);
    noticeBadgeA->SetBitmap(pkImage);
}

void RvUI_Window_NewMenu::Animate(float fNow)
{
    if (noticeBadgeA && noticeBadgeA->IsVisible()) {
        blinkTimer.Update(fNow);
        if (!blinkTimer.IsActive()) {
            ++badgeFrame;
            blinkTimer.Start(fNow, AnimatedValue::MODE_ONCE, 1);
        }
        if (noticeA && noticeB) {
            if (badgeFrame >= 4)
                badgeFrame = 0;
        } else if (noticeA) {
            if (badgeFrame >= 2)
                badgeFrame = 0;
        } else if (noticeB) {
            if (badgeFrame < 2 || badgeFrame >= 4)
                badgeFrame = 2;
        }
        ShowBadgeFrame();
    }
    if (noticeBadgeC && noticeBadgeC->IsVisible()) {
        blinkTimer.Update(fNow);
        if (!blinkTimer.IsActive()) {
            ++badgeFrameC;
            blinkTimer.Start(fNow, AnimatedValue::MODE_ONCE, 1);
        }
        if (badgeFrameC > 1)
            badgeFrameC = 0;
        noticeBadgeC->SetImageOrigin(GPoint{-NEWMENU_ICON * badgeFrameC, 0});
    }
}
