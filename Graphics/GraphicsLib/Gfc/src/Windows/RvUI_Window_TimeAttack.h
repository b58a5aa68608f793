#pragma once
// The timer panel of the field (window 326): a 167 x 42 picture chosen by the run's state, the time as
// hours:minutes:seconds or minutes:seconds:hundredths in one of three colours, and one image button whose
// click reaches the dungeon timer task (task message 957). The dungeon timer and time-limit tasks fill it.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>

#include <cstdint>

class RvUI_Window_TimeAttack : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_TimeAttack)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_TIME_ATTACK;
    static constexpr int WIDTH = 167;
    static constexpr int HEIGHT = 42;
    static constexpr int32_t IMAGE_PANEL = 62392; // states 0 to 3: 62392 to 62395
    static constexpr int32_t IMAGE_BUTTON = 62396;
    static constexpr int32_t BITMAP_FONT = 13;
    static constexpr uint32_t COLORS[3] = {0xFF3ED7FDu, 0xB220CE41u, 0x80FF3636u};

    RvUI_Window_TimeAttack();
    RvUI_Window_TimeAttack(const RvUI_Window_TimeAttack& kOther);
    ~RvUI_Window_TimeAttack() override;

    // 0 to 3 choose the picture (3 also hides the button); every state shows the button first.
    void SetPanelState(int32_t iState);
    // "hh:mm:ss"; the colour kinds 0 to 2 (another kind keeps the colour).
    void SetTimeHMS(int32_t iSeconds, int32_t iColorKind);
    // "mm:ss:cc" from the seconds and the thousandths.
    void SetTimeMSC(int32_t iSeconds, int32_t iFraction, int32_t iColorKind);
    // The tasks' names of the three.
    void SetMode(int32_t iMode) { SetPanelState(iMode); }
    void SetElapsed(int32_t iSeconds, int32_t iStyle) { SetTimeHMS(iSeconds, iStyle); }
    void SetRemaining(int32_t iSeconds, int32_t iMilliseconds, int32_t iStyle)
    {
        SetTimeMSC(iSeconds, iMilliseconds, iStyle);
    }

    void BuildContents(int iArgument) override;
    bool HandleMessage(const GMessage& kMessage) override;
    // The panel moves by a drag anywhere but on its button, whose press would otherwise start the drag and
    // lose its release.
    bool IsDragPoint(int iX, int iY) const override;

    GRef<GImageCtrl> background;
    GRef<KvUI_BitmapFontCtrl> timeLabel;
    GRef<KvUI_ImgButtonCtrl> button;

private:
    void SetTimeText(const char* pcText, int32_t iColorKind);
};
