#pragma once
// What a character says during a scripted event (window 218): a strip 160 pixels high across the screen with
// the speaker's name, a two-line message and a 64 x 64 picture beside it. The strip opens from a point (width,
// then height), each message fades in, stays for its time and fades out; the strip stays until a close
// request fades the whole window away. It takes no input.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/AnimatedValue.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "client/game/RvAnnounceWindows.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>

#include <cstdint>

class RvUI_Window_AnnounceNPC : public KvUI_WindowCtrl, public KvUI_AnimationClient, public RvNpcTalkNotice
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_AnnounceNPC)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_ANNOUNCE_NPC;
    static constexpr int STRIP_HEIGHT = 160;
    static constexpr int MESSAGE_WIDTH = 640;
    static constexpr int MESSAGE_HEIGHT = 64;
    static constexpr int NAME_WIDTH = 512;
    static constexpr int NAME_HEIGHT = 32;
    static constexpr int PICTURE_SIZE = 64;
    static constexpr uint32_t NAME_COLOR = 0xFFD9AAC5u;
    static constexpr uint32_t CYAN = 0xDCFFFFu;
    static constexpr uint32_t SHADOW = 0x808080u;
    static constexpr float TOP_SHARE = 0.06f;

    enum TextState
    {
        TEXT_SET = 5,
        TEXT_FADING_IN = 6,
        TEXT_FADING_OUT = 7,
        TEXT_IDLE = 9,
    };
    enum FrameState
    {
        FRAME_OPEN = 0,
        FRAME_WIDENING = 1,
        FRAME_HEIGHTENING = 2,
        FRAME_CLOSE_REQUESTED = 3,
        FRAME_CLOSING = 4,
        FRAME_IDLE = 9,
    };

    RvUI_Window_AnnounceNPC();
    RvUI_Window_AnnounceNPC(const RvUI_Window_AnnounceNPC& kOther);
    ~RvUI_Window_AnnounceNPC() override;

    // The speaker, the message, the picture (-1: none) and the seconds the message stays.
    void SetText(const char* pcName, const char* pcMessage, int32_t iPictureId, float fSeconds);
    // The NPC talk task's name of the same.
    void SetTalk(const char* pcSpeaker, const char* pcText, int32_t iImageId, float fSeconds) override
    {
        SetText(pcSpeaker, pcText, iImageId, fSeconds);
    }

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;
    void Animate(float fNow) override;

    GRef<GLabelCtrl> nameLabel;
    GRef<GLabelCtrl> messageLabel;
    GRef<GImageCtrl> picture;
    int32_t textState = TEXT_IDLE;
    int32_t frameState = FRAME_IDLE;
    AnimatedValue values[3];
    WindowStateParam closeArgument;
    uint8_t closeHasArgument = 0;

private:
    void SetMessageAlpha(int iAlpha);
    void ShowChildren(bool bShow);
    bool animating = false;
};
