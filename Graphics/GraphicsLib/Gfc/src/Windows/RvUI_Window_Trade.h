#pragma once
// The two-sided trade sheet (window 206, 370 x 512, "トレード"): the own offer panel above the other side's, and a
// cancel button. It has no operations of its own: a task fills it through control addresses that GetControlByGCD
// resolves (the GCD's second group word 0 picks the own panel, any other value the other one).

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <cstdint>

class KvUI_ButtonGroupCtrl;
class RvUI_TradeCtrl;

class RvUI_Window_Trade : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Trade)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_TRADE;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 512;
    static constexpr int32_t IMAGE_TITLE = 61030;
    static constexpr int32_t IMAGE_HEADER = 62024;
    static constexpr int HEADER_HEIGHT = 82;

    RvUI_Window_Trade();
    RvUI_Window_Trade(const RvUI_Window_Trade& kOther);
    ~RvUI_Window_Trade() override;

    void BuildContents(int iArgument) override;
    // Both decisions cleared: the own decide button unchecked and mouse-enabled, the other's unchecked and disabled.
    bool Close(const WindowStateParam* pkParam) override;
    GCtrl* GetControlByGCD(const GCD& kGCD) override;

    RvUI_TradeCtrl* GetOwnPanel() const { return ownPanel; }
    RvUI_TradeCtrl* GetOtherPanel() const { return otherPanel; }
    KvUI_ButtonGroupCtrl* GetButtonGroup() const { return buttonGroup; }

private:
    GRef<RvUI_TradeCtrl> ownPanel;
    GRef<RvUI_TradeCtrl> otherPanel;
    GRef<KvUI_ButtonGroupCtrl> buttonGroup;
};
