#pragma once
// The menu bar of the field screen (window 346): eight group buttons over a background, each opening its list
// of entries (windows 347 to 354, made and kept by the bar) or executing the group's first entry at once, and
// two notice badges. Every button reports to the bar; the menu task receives the choices as (group, entry).

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/AnimatedValue.h"
#include "client/game/RvMenuBarWindow.h"

#include <gfc/GObject.h>

#include <cstdint>

class KvUI_ImgButtonCtrl;
class RvUI_Window_SubMenu;

class RvUI_Window_NewMenu : public KvUI_WindowCtrl, public KvUI_AnimationClient, public RvMenuBarOps
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_NewMenu)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_NEW_MENU;
    static constexpr int32_t FIRST_SUB_MENU_ID = RV_WINDOW_SUB_MENU_0;
    static constexpr int GROUPS = 8;
    static constexpr int WIDTH = 316;
    static constexpr int HEIGHT = 60;
    static constexpr int SLOT_STEP = 37;
    static constexpr int32_t IMAGE_MINIMIZE = 61007;
    static constexpr int32_t IMAGE_BACKGROUND = 62104;
    static constexpr int32_t IMAGE_SLOT_FRAME = 62030;
    static constexpr int32_t IMAGE_ICONS = 62459;
    static constexpr int32_t IMAGE_BADGE_A = 62277;
    static constexpr int32_t IMAGE_BADGE_C = 62281;
    static constexpr int32_t HELP_TEXTS[GROUPS] = {201, 202, 203, 207, 204, 205, 206, 208};

    RvUI_Window_NewMenu();
    RvUI_Window_NewMenu(const RvUI_Window_NewMenu& kOther);
    ~RvUI_Window_NewMenu() override;

    void BuildContents(int iArgument) override;
    bool HandleMessage(const GMessage& kMessage) override;
    bool OnRestore(const void* pvCreationArg, const WindowRestoreParam* pkParam) override;
    bool Close(const WindowStateParam* pkParam) override;
    void Animate(float fNow) override;

    void CloseSubMenus() override;
    // Entry -1: the group's bar button reacts to the pointer or not.
    void SetEntryState(int32_t iGroup, int32_t iEntry, bool bOn);
    void SetEntryAltText(int32_t iGroup, int32_t iEntry, bool bAlternative);
    void ShowNoticeA(bool bOn);
    void ShowNoticeB(bool bOn);
    void ShowNoticeC(bool bOn);
    // The menu task's names of the same operations.
    void SetEntryEnabled(int32_t iGroup, int32_t iEntry, bool bOn) { SetEntryState(iGroup, iEntry, bOn); }
    void SetSubMenuCaption(int32_t iGroup, int32_t iEntry, bool bAlternative)
    {
        SetEntryAltText(iGroup, iEntry, bAlternative);
    }
    void SetBlinkFirst(bool bOn) { ShowNoticeA(bOn); }
    void SetBlinkSecond(bool bOn) { ShowNoticeB(bOn); }

    KvUI_ImgButtonCtrl* GetBarButton(int iGroup) const
    {
        return ValidGroup(iGroup) ? barButtons[iGroup].Get() : nullptr;
    }
    RvUI_Window_SubMenu* GetSubMenu(int iGroup) const { return ValidGroup(iGroup) ? subMenus[iGroup].Get() : nullptr; }
    GImageCtrl* GetBadgeA() const { return noticeBadgeA; }
    GImageCtrl* GetBadgeC() const { return noticeBadgeC; }
    int32_t GetBadgeFrame() const { return badgeFrame; }
    int32_t GetBadgeFrameC() const { return badgeFrameC; }

private:
    static bool ValidGroup(int iGroup) { return iGroup >= 0 && iGroup < GROUPS; }
    void RestartBlink();
    void ShowBadgeFrame();

    GRef<KvUI_ImgButtonCtrl> barButtons[GROUPS];
    GRef<RvUI_Window_SubMenu> subMenus[GROUPS];
    GRef<GImageCtrl> noticeBadgeA;
    GRef<GImageCtrl> noticeBadgeC;
    bool noticeA = false;
    bool noticeB = false;
    bool noticeC = false;
    int32_t badgeFrame = 0;
    int32_t badgeFrameC = 0;
    AnimatedValue blinkTimer;
    bool animating = false;
};
