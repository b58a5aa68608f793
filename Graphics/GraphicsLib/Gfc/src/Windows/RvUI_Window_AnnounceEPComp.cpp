/*
 * Runs two state machines side by side in Animate: textState slides the labels together and times
 * the display, while frameState opens the strip and later fades the window out. SetText and Close
 * only prepare values and set a state; the runs start when Animate sees that state. SetText has to
 * follow OnRestore, which puts textState back to TEXT_IDLE and would cancel a text armed earlier.
 * COMP_OFFSET and COMP_ALPHA serve both the slide-in and the fade-out, so setting them up for one
 * replaces the other.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_AnnounceEPComp.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

KVUI_IMPLEMENT_CLASS(RvUI_Window_AnnounceEPComp, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_AnnounceEPComp);

namespace ra = rvui_announce;

namespace {

enum EPCompValue
{
    // Indices 0 to 2 belong to the text and are started together by a loop in Animate;
    // COMP_OPENING has to stay outside that range, because the frame runs it separately.
    COMP_DISPLAY = 0,
    COMP_OFFSET = 1,
    COMP_ALPHA = 2,
    COMP_OPENING = 3,
};

} // namespace

RvUI_Window_AnnounceEPComp::RvUI_Window_AnnounceEPComp() : KvUI_WindowCtrl({.movable = 0, .soundEnabled = 0})
{
    SetName("AnnounceEPComp");
}

RvUI_Window_AnnounceEPComp::RvUI_Window_AnnounceEPComp(const RvUI_Window_AnnounceEPComp& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), RvEpisodeCompleteText(kOther), textState(kOther.textState),
      frameState(kOther.frameState), closeArgument(kOther.closeArgument), closeHasArgument(kOther.closeHasArgument)
{
    for (int i = 0; i < 2; ++i)
        labels[i] = kOther.labels[i];
    for (int i = 0; i < 4; ++i)
        values[i] = kOther.values[i];
}

RvUI_Window_AnnounceEPComp::~RvUI_Window_AnnounceEPComp()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    if (animating)
        ra::StopAnimating(this);
}

void RvUI_Window_AnnounceEPComp::BuildContents(int iArgument)
{
    int iWidth = 0;
    int iHeight = 0;
    KvUI_GFCManager::GetScreenSize(iWidth, iHeight);
    rvui_dialog::SetThemeStyle(this, GFC_Control_Theme_GFC_Control_Window_Style_01);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, iWidth, STRIP_HEIGHT);
    SetBackgroundColor(0x00000000u);
    SetBackgroundType(5, true);
    ra::PassPresses(this);
    if (!animating)
        animating = ra::StartAnimating(this);
    const char* apcNames[2] = {"Shade", "Text"};
    // Label 0 is the grey copy, label 1 the cyan one. Both colours have a zero alpha byte, so the
    // text stays invisible until Animate raises it.
    for (int i = 0; i < 2; ++i)
        labels[i] = rvui_dialog::Place(
            this, ra::MakeLabel(15, GFC_Control_Theme_KvUI_Theme_Font_Negotiation, i == 0 ? GREY : CYAN, 0x00FFFFFFu),
            apcNames[i], 0, 0, iWidth, STRIP_HEIGHT);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_AnnounceEPComp::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    ra::SetTextColor(labels[0], GREY);
    ra::SetTextColor(labels[1], CYAN);
    textState = TEXT_IDLE;
    SetDrawColor(0xFFFFFFFFu);
    // SizeStrip takes the size first and the position second, unlike SetPlacement. This shrinks
    // the strip to nothing where it stands.
    SizeStrip(0, 0, GetRect().left, GetRect().top);
    rvui_dialog::SetThemeStyle(this, GFC_Control_Theme_GFC_Control_Window_Style_01);
    ra::ShowControl(labels[0], false);
    ra::ShowControl(labels[1], false);
    // The 0 to 1 run is used twice, first for the width and then for the height, so opening takes
    // about 0.3 s.
    values[COMP_OPENING].Setup(AnimatedValue::KIND_LINEAR, 0.0f, 1.0f, 0.15f);
    frameState = FRAME_OPEN;
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

void RvUI_Window_AnnounceEPComp::SetText(const char* pcText, float fSeconds)
{
    const GString kText = ra::ToText(pcText, ra::TEXT_UNITS);
    for (GLabelCtrl* pkLabel : labels)
        if (pkLabel)
            pkLabel->SetText(kText.GetBuffer());
    // Only a timer, its value is not read. With fSeconds = 5 it runs for 4.7 s, and the 2 s
    // fade-out comes on top. At 0.3 or below no display time is left.
    values[COMP_DISPLAY].Setup(AnimatedValue::KIND_LINEAR, 0.0f, 100.0f, fSeconds - 0.3f);
    values[COMP_OFFSET].Setup(AnimatedValue::KIND_LINEAR, 0.0f, 12.0f, 0.35f);
    values[COMP_ALPHA].Setup(AnimatedValue::KIND_LINEAR, 0.0f, 255.0f, 0.58f);
    textState = TEXT_SET;
}

bool RvUI_Window_AnnounceEPComp::Close(const WindowStateParam* pkParam)
{
    // Start needs the frame time, which this call does not have, so the runs are prepared here and
    // started by FRAME_CLOSE_REQUESTED in Animate. The result is true although the window is still
    // open.
    values[COMP_OFFSET].Setup(AnimatedValue::KIND_LINEAR, 0.0f, 24.0f, 2.0f);
    values[COMP_ALPHA].Setup(AnimatedValue::KIND_LINEAR, 255.0f, 0.0f, 2.0f);
    frameState = FRAME_CLOSE_REQUESTED;
    ra::KeepCloseArgument(pkParam, closeArgument, closeHasArgument);
    return true;
}

void RvUI_Window_AnnounceEPComp::SizeStrip(int iWidth, int iHeight, int iX, int iY)
{
    SetPlacement(kGPlaceKeepZOrder, iX, iY, iWidth, iHeight);
    // Changes only the labels' size, because Animate sets their x for the slide while the strip
    // may still be opening.
    ra::SizeKeepPosition(labels[0], iWidth, iHeight);
    ra::SizeKeepPosition(labels[1], iWidth, iHeight);
}

void RvUI_Window_AnnounceEPComp::Animate(float fNow)
{
    for (AnimatedValue& kValue : values)
        kValue.Update(fNow);
    int iWidth = 0;
    int iHeight = 0;
    KvUI_GFCManager::GetScreenSize(iWidth, iHeight);

    if (textState == TEXT_SET) {
        for (int i = COMP_DISPLAY; i <= COMP_ALPHA; ++i)
            values[i].Start(fNow, 0, 1);
        textState = TEXT_SHOWN;
    } else if (textState == TEXT_SHOWN) {
        const int iAlpha = static_cast<int>(values[COMP_ALPHA].GetValue());
        ra::SetTextColor(labels[0], ra::WithAlpha(GREY, iAlpha));
        ra::SetTextColor(labels[1], ra::WithAlpha(CYAN, iAlpha));
        const int iOffset = static_cast<int>(values[COMP_OFFSET].GetValue());
        // The copies close in from both sides: offset 3 puts them at -9 and 9, offset 12 puts both
        // at 0.
        ra::MoveKeepSize(labels[0], iOffset - 12, 0);
        ra::MoveKeepSize(labels[1], 12 - iOffset, 0);
        if (!values[COMP_DISPLAY].IsActive()) {
            // Goes idle first, so that this branch no longer reads the offset and alpha that Close
            // sets up for the fade-out. The switch below sees the close request in this same call.
            textState = TEXT_IDLE;
            Close(nullptr);
        }
    }

    const float v = values[COMP_OPENING].GetValue();
    switch (frameState) {
    case FRAME_OPEN:
        values[COMP_OPENING].Start(fNow, 0, 1);
        frameState = FRAME_WIDENING;
        break;
    case FRAME_WIDENING: {
        // Grows from the centre: on a 1920 by 1080 screen v = 0.5 gives a strip 960 wide at x =
        // 480, 40 high at y = 520.
        const int iStripWidth = static_cast<int>(static_cast<float>(iWidth) * v);
        SizeStrip(iStripWidth, 40, (iWidth - iStripWidth) / 2, (iHeight - 40) / 2);
        if (!values[COMP_OPENING].IsActive()) {
            // Repeats the same run for the height. The labels appear only now that the strip has
            // its full width.
            values[COMP_OPENING].Reset();
            values[COMP_OPENING].Start(fNow, 0, 1);
            ra::ShowControl(labels[0], true);
            ra::ShowControl(labels[1], true);
            frameState = FRAME_HEIGHTENING;
        }
        break;
    }
    case FRAME_HEIGHTENING: {
        // The second run starts from 0 as well, around the same middle line: on a 1080 high screen
        // v = 0.5 gives 40 pixels at y = 520 and v = 1 gives 80 at y = 500.
        const int iStripHeight = static_cast<int>(v * STRIP_HEIGHT);
        SizeStrip(iWidth, iStripHeight, 0, (iHeight - iStripHeight) / 2);
        if (!values[COMP_OPENING].IsActive()) {
            // Style_00 is put on only at full size; OnRestore sets Style_01 again for the next
            // opening.
            rvui_dialog::SetThemeStyle(this, GFC_Control_Theme_GFC_Control_Window_Style_00);
            frameState = FRAME_IDLE;
        }
        break;
    }
    case FRAME_CLOSE_REQUESTED:
        values[COMP_OFFSET].Start(fNow, 0, 1);
        values[COMP_ALPHA].Start(fNow, 0, 1);
        frameState = FRAME_CLOSING;
        break;
    case FRAME_CLOSING: {
        const int iOffset = static_cast<int>(values[COMP_OFFSET].GetValue());
        // The copies now part, up to 24 pixels each way. The alpha goes to the window's draw
        // colour here, not to the label colours as in the slide-in.
        ra::MoveKeepSize(labels[0], -iOffset, 0);
        ra::MoveKeepSize(labels[1], iOffset, 0);
        SetDrawColor(ra::WithAlpha(0xFFFFFFu, static_cast<int>(values[COMP_ALPHA].GetValue())));
        if (!values[COMP_ALPHA].IsActive()) {
            frameState = FRAME_IDLE;
            // Names the base class because the override would only request another fade. A request
            // without an argument is passed on as null.
            KvUI_WindowCtrl::Close(closeHasArgument ? &closeArgument : nullptr);
        }
        break;
    }
    default:
        break;
    }
}
