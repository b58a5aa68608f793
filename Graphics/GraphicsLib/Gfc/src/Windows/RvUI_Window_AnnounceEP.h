#pragma once
// The episode title (window 216): two letterbox bars slide in from the screen's top and bottom edges, an upper
// and a lower text fade in inside them, each over a grey copy, hold, drift apart while fading out, the bars
// slide out and the window closes itself; 11 seconds in all. It takes no input.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/AnimatedValue.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "client/game/RvAnnounceWindows.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>

#include <cstdint>

class RvUI_Window_AnnounceEP : public KvUI_WindowCtrl, public KvUI_AnimationClient, public RvEpisodeNoticeTexts
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_AnnounceEP)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_ANNOUNCE_EP;
    static constexpr uint32_t GREY = 0x808080u;
    static constexpr uint32_t WHITE = 0xFFFFFFu;
    static constexpr float BAR_SHARE = 0.13f;

    enum State
    {
        STATE_BEGIN = 0,
        STATE_BARS_IN = 1,
        STATE_BARS_OUT = 2,
        STATE_TEXTS_IN = 3,
        STATE_TEXTS_OUT = 4,
        STATE_HOLD = 5,
        STATE_DONE = 6,
    };

    RvUI_Window_AnnounceEP();
    RvUI_Window_AnnounceEP(const RvUI_Window_AnnounceEP& kOther);
    ~RvUI_Window_AnnounceEP() override;

    void SetUpperText(const char* pcText);
    void SetLowerText(const char* pcText);
    // The text helpers' names of the two.
    void SetFirstText(const char* pcText) override { SetUpperText(pcText); }
    void SetSecondText(const char* pcText) override { SetLowerText(pcText); }

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    void Animate(float fNow) override;

    int32_t GetAnnounceState() const { return state; }
    GLabelCtrl* GetUpperLabel(int i) const { return i == 0 || i == 1 ? upperLabels[i].Get() : nullptr; }
    GLabelCtrl* GetLowerLabel(int i) const { return i == 0 || i == 1 ? lowerLabels[i].Get() : nullptr; }
    GImageCtrl* GetBar(int i) const { return i == 0 || i == 1 ? bars[i].Get() : nullptr; }

    GRef<GLabelCtrl> upperLabels[2];
    GRef<GLabelCtrl> lowerLabels[2];
    GRef<GImageCtrl> bars[2];
    int32_t state = STATE_DONE;
    AnimatedValue values[8];

private:
    bool animating = false;
};
