#pragma once
// The countdown band (window 356): across the whole width of the screen, an upper strip with a caption and a
// lower strip with the time. Every opening slides the two strips in from opposite sides, holds them until two
// seconds after the opening, then drifts them apart while the window fades out; phase 3 tells the time-limit
// task that the display has finished.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/AnimatedValue.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <gfc/GLabelCtrl.h>

#include <cstdint>

class RvUI_Window_Countdown : public KvUI_WindowCtrl, public KvUI_AnimationClient
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Countdown)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_COUNTDOWN;
    static constexpr int STRIP_HEIGHT = 82;
    static constexpr int32_t BITMAP_FONT = 14;
    static constexpr size_t CAPTION_UNITS = 1536;
    static constexpr uint32_t COLOR_ZERO = 0xFFCC425Cu;
    static constexpr uint32_t COLOR_WARNING = 0xFFFBAF42u;
    static constexpr uint32_t COLOR_NORMAL = 0xC05DABFBu;

    enum Phase
    {
        PHASE_PREPARED = 0,
        PHASE_SLIDING_IN = 1,
        PHASE_FADING_OUT = 2,
        PHASE_FINISHED = 3,
    };

    RvUI_Window_Countdown();
    RvUI_Window_Countdown(const RvUI_Window_Countdown& kOther);
    ~RvUI_Window_Countdown() override;

    void SetCaption(const char* pcText);
    void SetWarnSeconds(int32_t iSeconds) { warnSeconds = iSeconds; }
    int32_t GetPhase() const { return phase; }
    // "mm:ss:cc" from the seconds and the thousandths, coloured by the warning threshold.
    void SetTime(int32_t iSeconds, int32_t iFraction);
    // The time-limit task's names of the three.
    void SetText(const char* pcText) { SetCaption(pcText); }
    void SetWarningSeconds(int32_t iSeconds) { SetWarnSeconds(iSeconds); }
    void SetRemaining(int32_t iSeconds, int32_t iMilliseconds) { SetTime(iSeconds, iMilliseconds); }

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    void Animate(float fNow) override;

    GRef<KvUI_WindowCtrl> upperPanel;
    GRef<GLabelCtrl> captionLabel;
    GRef<KvUI_WindowCtrl> lowerPanel;
    GRef<KvUI_BitmapFontCtrl> timeDigits;
    int32_t warnSeconds = 0;
    int32_t phase = PHASE_FINISHED;
    float slideStart[4] = {};
    AnimatedValue fade;
    AnimatedValue drift;
    AnimatedValue hold;
    AnimatedValue slide;

private:
    void Prepare();
    void SlideIn(float fNow);
    void FadeOut(float fNow);
    void PlaceStrips(int iUpperX, int iLowerX);
    void CentreDigits();
    bool animating = false;
};
