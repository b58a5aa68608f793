/*
 * Runs a text state and a frame state side by side in Animate: the frame opens the strip and then
 * shows its children, while the text fades the message in, holds it and fades it out. OnRestore
 * arms the opening and clears the text state, so SetText has to follow it. A further SetText on
 * the open window restarts only the text. The end of the text does not close the strip; that takes
 * a call to Close, which fades the whole window before the base close. NPC_ALPHA is shared by the
 * message fades and the closing fade.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_AnnounceNPC.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

KVUI_IMPLEMENT_CLASS(RvUI_Window_AnnounceNPC, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_AnnounceNPC);

namespace ra = rvui_announce;

namespace {

enum NpcValue
{
    // Only a timer, its value is not read; it decides when the message begins to fade out.
    NPC_DISPLAY = 0,
    NPC_ALPHA = 1,
    NPC_OPENING = 2,
};

// Cut to a whole pixel. OnRestore and Animate both use it, so the strip opens from the same height
// at which it was placed.
int NpcTop(int iScreenHeight)
{
    return static_cast<int>(static_cast<float>(iScreenHeight) * RvUI_Window_AnnounceNPC::TOP_SHARE);
}

} // namespace

RvUI_Window_AnnounceNPC::RvUI_Window_AnnounceNPC() : KvUI_WindowCtrl({.movable = 0, .soundEnabled = 0})
{
    SetName("AnnounceNPC");
}

// animating is not copied and stays false, so a copy does not stop an animation that the source
// object started.
RvUI_Window_AnnounceNPC::RvUI_Window_AnnounceNPC(const RvUI_Window_AnnounceNPC& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), nameLabel(kOther.nameLabel),
      messageLabel(kOther.messageLabel), picture(kOther.picture), textState(kOther.textState),
      frameState(kOther.frameState), closeArgument(kOther.closeArgument), closeHasArgument(kOther.closeHasArgument)
{
    for (int i = 0; i < 3; ++i)
        values[i] = kOther.values[i];
}

RvUI_Window_AnnounceNPC::~RvUI_Window_AnnounceNPC()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    if (animating)
        ra::StopAnimating(this);
}

void RvUI_Window_AnnounceNPC::BuildContents(int iArgument)
{
    int iWidth = 0;
    int iHeight = 0;
    KvUI_GFCManager::GetScreenSize(iWidth, iHeight);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, iWidth, STRIP_HEIGHT);
    SetBackgroundColor(0x00000000u);
    SetBackgroundType(5, true);
    rvui_dialog::SetThemeStyle(this, GFC_Control_Theme_GFC_Control_Window_Style_00);
    ra::PassPresses(this);
    if (!animating)
        animating = ra::StartAnimating(this);

    // Centres name and message as one block in the strip, the name on top. The message is also
    // centred across the screen, with the name starting 32 pixels left of it and the picture 5
    // pixels to its right.
    const int iNameY = (STRIP_HEIGHT - MESSAGE_HEIGHT - NAME_HEIGHT) / 2;
    const int iMessageX = (iWidth - MESSAGE_WIDTH) / 2;
    GLabelCtrl* pkName = ra::MakeLabel(7, GFC_Control_Theme_KvUI_Theme_Font_Negotiation, NAME_COLOR, 0);
    // A starting text, like the message below; both stay until SetText replaces them.
    pkName->SetText(u"未熟なハトホル");
    nameLabel = rvui_dialog::Place(this, pkName, "Name", iMessageX - 32, iNameY, NAME_WIDTH, NAME_HEIGHT);
    GLabelCtrl* pkMessage =
        ra::MakeLabel(21, GFC_Control_Theme_KvUI_Theme_Font_Negotiation, 0xFF000000u | CYAN, 0xFF000000u | SHADOW);
    pkMessage->SetText(u"ショートカットからアタックを使え！\n相手をフルボッコにしてやるんだ！");
    messageLabel =
        rvui_dialog::Place(this, pkMessage, "Message", iMessageX, iNameY + NAME_HEIGHT, MESSAGE_WIDTH, MESSAGE_HEIGHT);
    picture = rvui_dialog::Place(this, rvui_dialog::MakePaletteImage(1, 16), "Picture", iMessageX + MESSAGE_WIDTH + 5,
                                 (STRIP_HEIGHT - PICTURE_SIZE) / 2, PICTURE_SIZE, PICTURE_SIZE);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

void RvUI_Window_AnnounceNPC::ShowChildren(bool bShow)
{
    ra::ShowControl(messageLabel, bShow);
    ra::ShowControl(nameLabel, bShow);
    ra::ShowControl(picture, bShow);
}

void RvUI_Window_AnnounceNPC::SetMessageAlpha(int iAlpha)
{
    // Text and shadow change together, or the shadow would stay behind when the text has faded.
    // The name and the picture take no part in this fade.
    ra::SetTextColor(messageLabel, ra::WithAlpha(CYAN, iAlpha));
    ra::SetShadowColor(messageLabel, ra::WithAlpha(SHADOW, iAlpha));
}

bool RvUI_Window_AnnounceNPC::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    int iWidth = 0;
    int iHeight = 0;
    KvUI_GFCManager::GetScreenSize(iWidth, iHeight);
    MoveTo(0, NpcTop(iHeight));
    SetMessageAlpha(0);
    // Drops a text that was armed before the window opened.
    textState = TEXT_IDLE;
    SetDrawColor(0xFFFFFFFFu);
    // Only the strip is shrunk. The children keep their full layout and are hidden instead until
    // the strip is open.
    ra::SizeKeepPosition(this, 0, 0);
    ShowChildren(false);
    values[NPC_OPENING].Setup(AnimatedValue::KIND_LINEAR, 0.0f, 1.0f, 0.1f);
    frameState = FRAME_OPEN;
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

void RvUI_Window_AnnounceNPC::SetText(const char* pcName, const char* pcMessage, int32_t iPictureId, float fSeconds)
{
    if (nameLabel)
        nameLabel->SetText(ra::ToText(pcName, ra::TEXT_UNITS).GetBuffer());
    if (messageLabel)
        messageLabel->SetText(ra::ToText(pcMessage, ra::TEXT_UNITS).GetBuffer());
    if (picture) {
        // Cleared first, so that an id of -1 leaves the picture empty instead of keeping the one
        // from the previous message.
        picture->SetBitmap(nullptr);
        if (iPictureId != -1) {
            KvUI_Held<GBitmap> pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(iPictureId);
            picture->SetBitmap(pkBitmap);
        }
    }
    // Sets up the display timer and a 0.3 s fade-in. frameState is left alone, so an open strip
    // does not open again for a new text.
    ra::SetupShownText(values[NPC_DISPLAY], values[NPC_ALPHA], fSeconds, 0.3f);
    textState = TEXT_SET;
}

bool RvUI_Window_AnnounceNPC::Close(const WindowStateParam* pkParam)
{
    // Prepared here and started by FRAME_CLOSE_REQUESTED, because Start needs the frame time. The
    // base close comes about 0.2 s later.
    values[NPC_ALPHA].Setup(AnimatedValue::KIND_LINEAR, 255.0f, 0.0f, 0.2f);
    frameState = FRAME_CLOSE_REQUESTED;
    ra::KeepCloseArgument(pkParam, closeArgument, closeHasArgument);
    return true;
}

void RvUI_Window_AnnounceNPC::Animate(float fNow)
{
    for (AnimatedValue& kValue : values)
        kValue.Update(fNow);
    int iWidth = 0;
    int iHeight = 0;
    KvUI_GFCManager::GetScreenSize(iWidth, iHeight);
    const int iTop = NpcTop(iHeight);

    switch (textState) {
    case TEXT_SET:
        values[NPC_DISPLAY].Start(fNow, 0, 1);
        values[NPC_ALPHA].Start(fNow, 0, 1);
        textState = TEXT_FADING_IN;
        break;
    // Lasts for the whole display time, not just for the fade-in, as it ends on NPC_DISPLAY.
    case TEXT_FADING_IN:
        SetMessageAlpha(static_cast<int>(values[NPC_ALPHA].GetValue()));
        if (!values[NPC_DISPLAY].IsActive()) {
            SetMessageAlpha(255);
            // The fade-out uses a rising run that the next state subtracts from 255: after 0.1 of
            // the 0.3 seconds the value is 85 and the message alpha 170.
            values[NPC_ALPHA].Setup(AnimatedValue::KIND_LINEAR, 0.0f, 255.0f, 0.3f);
            values[NPC_ALPHA].Start(fNow, 0, 1);
            textState = TEXT_FADING_OUT;
        }
        break;
    case TEXT_FADING_OUT:
        SetMessageAlpha(255 - static_cast<int>(values[NPC_ALPHA].GetValue()));
        if (!values[NPC_ALPHA].IsActive()) {
            SetMessageAlpha(0);
            textState = TEXT_IDLE;
        }
        break;
    default:
        break;
    }

    const float v = values[NPC_OPENING].GetValue();
    switch (frameState) {
    case FRAME_OPEN:
        values[NPC_OPENING].Start(fNow, 0, 1);
        frameState = FRAME_WIDENING;
        break;
    case FRAME_WIDENING: {
        const int iStripWidth = static_cast<int>(static_cast<float>(iWidth) * v);
        // A band 40 pixels high whose middle is at iTop + 80. On a 1280 wide screen v = 0.25 gives
        // 320 pixels at x = 480.
        SetPlacement(kGPlaceKeepZOrder, (iWidth - iStripWidth) / 2, 60 + iTop, iStripWidth, 40);
        if (!values[NPC_OPENING].IsActive()) {
            // Repeats the 0 to 1 run, 0.1 s long, for the height.
            values[NPC_OPENING].Reset();
            values[NPC_OPENING].Start(fNow, 0, 1);
            frameState = FRAME_HEIGHTENING;
        }
        break;
    }
    case FRAME_HEIGHTENING: {
        const int iStripHeight = static_cast<int>(v * STRIP_HEIGHT);
        // Keeps the middle at iTop + 80 while the height grows from 0: at 40 pixels the top is at
        // iTop + 60, the same band as at the end of the widening.
        SetPlacement(kGPlaceKeepZOrder, 0, 80 - iStripHeight / 2 + iTop, iWidth, iStripHeight);
        if (!values[NPC_OPENING].IsActive()) {
            frameState = FRAME_IDLE;
            // Shown only at full size, because the children are not resized along with the strip.
            ShowChildren(true);
        }
        break;
    }
    case FRAME_CLOSE_REQUESTED:
        values[NPC_ALPHA].Start(fNow, 0, 1);
        frameState = FRAME_CLOSING;
        break;
    case FRAME_CLOSING:
        // Fades the window through its draw colour, for which OnRestore sets full alpha again at
        // the next opening.
        SetDrawColor(ra::WithAlpha(0xFFFFFFu, static_cast<int>(values[NPC_ALPHA].GetValue())));
        if (!values[NPC_ALPHA].IsActive()) {
            SetDrawColor(0x00FFFFFFu);
            frameState = FRAME_IDLE;
            // The base version is called directly, as the override would only request another
            // fade.
            KvUI_WindowCtrl::Close(closeHasArgument ? &closeArgument : nullptr);
        }
        break;
    default:
        break;
    }
}
