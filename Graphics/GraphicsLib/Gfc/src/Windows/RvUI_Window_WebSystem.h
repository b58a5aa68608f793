#pragma once
// The web system's side strip (window 377): a dark column along the screen's right edge with a close button,
// three command buttons (their index and type 1 go out in the button event; the web-system task reacts) and,
// at the bottom, the moon phase as a word and a picture, the game clock and two blinking notice marks. The
// web-system task feeds it; the window holds no game logic.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/AnimatedValue.h"

#include <gfc/GImageCtrl.h>

#include <cstdint>

struct WebSystemPanelParts
{
    GRef<KvUI_BitmapFontCtrl> moonText;
    GRef<GImageCtrl> moonImage;
    GRef<KvUI_BitmapFontCtrl> clockText;
    GRef<GImageCtrl> markIcons[4];
};

class RvUI_Window_WebSystem : public KvUI_WindowCtrl, public KvUI_AnimationClient
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_WebSystem)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_WEB_SYSTEM;
    static constexpr int WIDTH = 290;
    static constexpr int32_t TYPE_TITLE_BUTTON = 0;
    static constexpr int32_t TYPE_COMMAND_BUTTON = 1;
    static constexpr int32_t IMAGE_MARKS = 62277;
    static constexpr int MOON_CELL = 24;

    RvUI_Window_WebSystem();
    RvUI_Window_WebSystem(const RvUI_Window_WebSystem& kOther);
    ~RvUI_Window_WebSystem() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override { return KvUI_WindowCtrl::Close(pkParam); }
    void Animate(float fNow) override;

    void ShowMoonPhase(uint32_t uiPhase);
    void SetClock(int32_t iFirst, int32_t iSecond);
    void ShowMarkA(uint8_t ucFlag) { ShowMark(0, ucFlag); }
    void ShowMarkB(uint8_t ucFlag) { ShowMark(1, ucFlag); }
    void SetTextColor(uint32_t uiKind);
    // The phase's text; phases of 32 or more take the new moon's.
    static const char16_t* MoonPhaseText(uint32_t uiPhase);
    static uint32_t TextColorOf(uint32_t uiKind);

    KvUI_ImgButtonCtrl* GetTitleButton(int i) const { return i == 0 || i == 1 ? titleButtons[i].Get() : nullptr; }
    KvUI_ImgButtonCtrl* GetSideButton(int i) const { return i >= 0 && i < 3 ? sideButtons[i].Get() : nullptr; }
    GImageCtrl* GetPanel() const { return panel; }
    const WebSystemPanelParts& GetPanelParts() const { return panelParts; }
    uint8_t GetMarkShown(int i) const { return i == 0 || i == 1 ? markShown[i] : 0; }

private:
    void ShowMark(int k, uint8_t ucFlag);
    void ReleaseControls();

    GRef<KvUI_ImgButtonCtrl> titleButtons[2];
    GRef<KvUI_ImgButtonCtrl> sideButtons[3];
    GRef<GImageCtrl> panel;
    WebSystemPanelParts panelParts;
    AnimatedValue blink;
    uint8_t markShown[2] = {1, 1};
    bool animating = false;
};
