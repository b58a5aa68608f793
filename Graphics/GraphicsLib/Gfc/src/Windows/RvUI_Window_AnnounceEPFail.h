#pragma once
// The episode failure notice (window 219): a strip across the middle of the screen whose pale cyan text fades
// in over a second, stays for the display time and fades out over a second. A close request starts that fade;
// the window closes for real when it has ended.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/AnimatedValue.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <gfc/GLabelCtrl.h>

#include <cstdint>

class RvUI_Window_AnnounceEPFail : public KvUI_WindowCtrl, public KvUI_AnimationClient
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_AnnounceEPFail)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_ANNOUNCE_EP_FAIL;
    static constexpr int STRIP_HEIGHT = 80;
    static constexpr uint32_t CYAN = 0xDCFFFFu;

    enum State
    {
        STATE_START = 0,
        STATE_SHOWN = 1,
        STATE_CLOSE_REQUESTED = 2,
        STATE_CLOSING = 3,
        STATE_IDLE = 4,
    };

    RvUI_Window_AnnounceEPFail();
    RvUI_Window_AnnounceEPFail(const RvUI_Window_AnnounceEPFail& kOther);
    ~RvUI_Window_AnnounceEPFail() override;

    // After opening: the text, shown for the seconds.
    void SetText(const char* pcText, float fSeconds);

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;
    void Animate(float fNow) override;

    GRef<GLabelCtrl> label;
    int32_t state = STATE_IDLE;
    AnimatedValue values[2];
    WindowStateParam closeArgument;
    uint8_t closeHasArgument = 0;

private:
    bool animating = false;
};
