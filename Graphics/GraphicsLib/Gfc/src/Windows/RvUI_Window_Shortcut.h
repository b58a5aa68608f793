#pragma once
// The host window of the ten-page shortcut strip (472 x 107): a minimise button, two frame pictures and the
// strip. The UI's class registry knows it by name; no window id opens it. Its wheel input is passed on as a
// window event that no task takes.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <cstdint>

class RvUI_ShortcutCtrl;

class RvUI_Window_Shortcut : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Shortcut)
    static constexpr int WIDTH = 472;
    static constexpr int HEIGHT = 107;
    static constexpr int32_t IMAGE_MINIMIZE = 61043;

    RvUI_Window_Shortcut();
    RvUI_Window_Shortcut(const RvUI_Window_Shortcut& kOther);
    ~RvUI_Window_Shortcut() override;

    bool HandleInput(GInputMessage& kInput) override;
    void BuildContents(int iArgument) override;
    GCtrl* GetControlByGCD(const GCD& kGCD) override;

    void SetPageCount(int32_t iCount);
    int32_t GetPageCount() const;
    RvUI_ShortcutCtrl* GetShortcutCtrl() const { return shortcutCtrl; }

private:
    GRef<RvUI_ShortcutCtrl> shortcutCtrl;
};
