#pragma once
// The episode completion notice (window 217): a strip across the middle of the screen opens from a point to
// full width and then to 80 pixels, two copies of the text (grey and pale cyan) slide together and fade in, and
// when the display time is over they drift apart while the window fades out in 2 seconds. A close request
// starts that fade; the window closes for real when it has ended.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/AnimatedValue.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "client/game/RvAnnounceWindows.h"

#include <gfc/GLabelCtrl.h>

#include <cstdint>

class RvUI_Window_AnnounceEPComp : public KvUI_WindowCtrl, public KvUI_AnimationClient, public RvEpisodeCompleteText
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_AnnounceEPComp)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_ANNOUNCE_EP_COMP;
    static constexpr int STRIP_HEIGHT = 80;
    static constexpr uint32_t GREY = 0xB4B4B4u;
    static constexpr uint32_t CYAN = 0xDCFFFFu;

    enum TextState
    {
        TEXT_SET = 5,
        TEXT_SHOWN = 6,
        TEXT_IDLE = 8,
    };
    enum FrameState
    {
        FRAME_OPEN = 0,
        FRAME_WIDENING = 1,
        FRAME_HEIGHTENING = 2,
        FRAME_CLOSE_REQUESTED = 3,
        FRAME_CLOSING = 4,
        FRAME_IDLE = 8,
    };

    RvUI_Window_AnnounceEPComp();
    RvUI_Window_AnnounceEPComp(const RvUI_Window_AnnounceEPComp& kOther);
    ~RvUI_Window_AnnounceEPComp() override;

    // After opening: the text on both labels, shown for the seconds.
    void SetText(const char* pcText, float fSeconds);
    void ShowText(const char* pcText, float fSeconds) override { SetText(pcText, fSeconds); }

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    // Starts the fade-out; the base close runs with the argument when it has ended.
    bool Close(const WindowStateParam* pkParam) override;
    void Animate(float fNow) override;

    GRef<GLabelCtrl> labels[2];
    int32_t textState = TEXT_IDLE;
    int32_t frameState = FRAME_IDLE;
    AnimatedValue values[4];
    // The close request's argument, kept by value for the close at the end of the fade.
    WindowStateParam closeArgument;
    uint8_t closeHasArgument = 0;

private:
    void SizeStrip(int iWidth, int iHeight, int iX, int iY);
    bool animating = false;
};
