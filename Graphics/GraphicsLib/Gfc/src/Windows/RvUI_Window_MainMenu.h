/*
 * Declares the strip's fixed sizes, picture and help ids and the notice state that the two
 * ShowNotice methods set and Animate turns into badge frames.
 */
#pragma once
// The main menu strip (window 8): seven clickable icons with balloon help and a notice badge over the fifth.
// Icon clicks are reported as the icons' click events; the menu task takes them.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GObject.h>

#include <cstdint>

class KvUI_IconCtrl;

class RvUI_Window_MainMenu : public KvUI_WindowCtrl, public KvUI_AnimationClient
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_MainMenu)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_MAIN_MENU;
    static constexpr int ITEMS = 7;
    static constexpr int WIDTH = 270;
    static constexpr int HEIGHT = 58;
    static constexpr int32_t IMAGE_MINIMIZE = 61007;
    static constexpr int32_t IMAGE_BACKGROUND = 62104;
    static constexpr int32_t IMAGE_FRAME = 62030;
    static constexpr int32_t IMAGE_BADGE = 62277;
    // Entry i of this table and of ITEM_HELP belong to the same icon, so a change of order has to
    // be made in both.
    static constexpr int32_t ITEM_IMAGES[ITEMS] = {61009, 61010, 61011, 61047, 61012, 61013, 61018};
    static constexpr int32_t ITEM_HELP[ITEMS] = {201, 202, 203, 207, 204, 205, 206};
    static constexpr uint32_t BLINK_MILLISECONDS = 500;

    RvUI_Window_MainMenu();
    RvUI_Window_MainMenu(const RvUI_Window_MainMenu& kOther);
    ~RvUI_Window_MainMenu() override;

    void BuildContents(int iArgument) override;
    void Animate(float fNow) override;

    void ShowNoticeA(bool bOn);
    void ShowNoticeB(bool bOn);

    // An index outside 0 to 6 gives null, as does an icon not built yet.
    KvUI_IconCtrl* GetItem(int iItem) const { return iItem >= 0 && iItem < ITEMS ? items[iItem].Get() : nullptr; }
    GImageCtrl* GetBadge() const { return noticeBadge; }
    int32_t GetBadgeFrame() const { return badgeFrame; }

private:
    void ShowBadgeImage(int32_t iFrame);

    GRef<GImageCtrl> noticeBadge;
    uint32_t lastBlinkTime = 0;
    bool noticeA = false;
    bool noticeB = false;
    // The frame, 0 to 3, that Animate draws at its next step.
    int32_t badgeFrame = 0;
    GRef<KvUI_IconCtrl> items[ITEMS];
    // True once the animation manager has accepted the window; guards both the registration and
    // the removal.
    bool animating = false;
};
