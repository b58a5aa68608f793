/*
 * Shows a caption strip above a time strip and runs their entry and exit as a small state machine.
 * OnRestore resets the curves and starts the slide; Animate then advances four timed values each
 * frame and lets the current phase place the strips. SlideIn hands over to FadeOut, which ends in
 * PHASE_FINISHED, where nothing moves until the next opening. SetCaption and SetTime change only
 * the texts and the digit colour and are independent of the phase.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Countdown.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <cstdio>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Countdown, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Countdown);

namespace ra = rvui_announce;

namespace {

KvUI_WindowCtrl* MakeCountdownStrip()
{
    KvUI_WindowCtrl* pkStrip = new KvUI_WindowCtrl({.movable = 0});
    pkStrip->SetBackgroundColor(0x00000000u);
    pkStrip->SetBackgroundType(5, true);
    rvui_dialog::SetThemeStyle(pkStrip, GFC_Control_Theme_GFC_Control_Window_Style_00);
    return pkStrip;
}

// Clears the elapsed time before starting, so a value that has already run begins again from its
// first point.
void StartCountdownValue(AnimatedValue& kValue, float fNow)
{
    kValue.elapsed = 0.0f;
    kValue.Start(fNow, 0, 1);
}

} // namespace

RvUI_Window_Countdown::RvUI_Window_Countdown() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("Countdown");
}

// The animating flag is not copied: the copy has not been registered for animation, so it starts
// as false and its own BuildContents registers it.
RvUI_Window_Countdown::RvUI_Window_Countdown(const RvUI_Window_Countdown& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), warnSeconds(kOther.warnSeconds), phase(kOther.phase),
      fade(kOther.fade), drift(kOther.drift), hold(kOther.hold), slide(kOther.slide)
{
    upperPanel = kOther.upperPanel;
    captionLabel = kOther.captionLabel;
    lowerPanel = kOther.lowerPanel;
    timeDigits = kOther.timeDigits;
    for (int i = 0; i < 4; ++i)
        slideStart[i] = kOther.slideStart[i];
}

RvUI_Window_Countdown::~RvUI_Window_Countdown()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    // Stops only what this object started; a window whose contents were never built has nothing to
    // stop.
    if (animating)
        ra::StopAnimating(this);
}

void RvUI_Window_Countdown::BuildContents(int iArgument)
{
    int iWidth = 0;
    int iHeight = 0;
    KvUI_GFCManager::GetScreenSize(iWidth, iHeight);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, iWidth, 2 * STRIP_HEIGHT);
    SetBackgroundColor(0x00000000u);
    SetBackgroundType(5, true);
    ra::PassPresses(this);
    // The flag keeps a second build from registering the window twice.
    if (!animating)
        animating = ra::StartAnimating(this);

    upperPanel = rvui_dialog::Place(this, MakeCountdownStrip(), "Upper", 0, 0, iWidth, STRIP_HEIGHT);
    captionLabel =
        rvui_dialog::Place(upperPanel, ra::MakeLabel(15, GFC_Control_Theme_KvUI_Theme_Font_Negotiation, 0xFFDCFFFFu, 0),
                           "Caption", 0, 0, iWidth, STRIP_HEIGHT);
    lowerPanel = rvui_dialog::Place(this, MakeCountdownStrip(), "Lower", 0, STRIP_HEIGHT, iWidth, STRIP_HEIGHT);
    // The digits stand in the middle of the lower strip (its row is centred both ways).
    timeDigits = rvui_dialog::Place(lowerPanel, new KvUI_BitmapFontCtrl(BITMAP_FONT, -1, -1), "Time", 0, 0, 0, 0);
    // The digits were placed with a size of 0 x 0; this gives them their real size and position.
    CentreDigits();
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Asks the digits for their preferred size and halves the space left in the lower strip: digits 30
// high in a strip of 82 stand at y = 26. It has to run again after each change of text, since the
// width may change with it.
void RvUI_Window_Countdown::CentreDigits()
{
    if (!timeDigits || !lowerPanel)
        return;
    GSize kSize{0, 0};
    timeDigits->CalcPreferredSize(kSize, 0);
    timeDigits->SetPlacement(kGPlaceKeepZOrder, (lowerPanel->GetWidth() - kSize.width) / 2,
                             (lowerPanel->GetHeight() - kSize.height) / 2, kSize.width, kSize.height);
}

void RvUI_Window_Countdown::SetCaption(const char* pcText)
{
    if (captionLabel)
        captionLabel->SetText(ra::ToText(pcText, CAPTION_UNITS).GetBuffer());
}

void RvUI_Window_Countdown::SetTime(int32_t iSeconds, int32_t iFraction)
{
    if (!timeDigits)
        return;
    char acText[48];
    // The thousandths are cut to hundredths, not rounded: 125 seconds and 437 thousandths give
    // "02:05:43".
    snprintf(acText, sizeof(acText), "%02d:%02d:%02d", iSeconds / 60, iSeconds % 60, iFraction / 10);
    timeDigits->SetText(ra::ToText(acText, 64).GetBuffer());
    // Zero is tested first, as it would otherwise count as below the warning threshold. With a
    // threshold of 10, 9 seconds and 990 thousandths show the warning colour and 10 seconds the
    // normal one.
    if (iSeconds == 0 && iFraction == 0)
        timeDigits->SetColor(COLOR_ZERO);
    else if (iSeconds < warnSeconds)
        timeDigits->SetColor(COLOR_WARNING);
    else
        timeDigits->SetColor(COLOR_NORMAL);
    CentreDigits();
}

bool RvUI_Window_Countdown::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    int iWidth = 0;
    int iHeight = 0;
    KvUI_GFCManager::GetScreenSize(iWidth, iHeight);
    MoveToPoint(GPoint{(iWidth - GetWidth()) / 2, (iHeight - GetHeight()) / 2});
    // Sets up the curves and puts both strips off screen before the values are started and the
    // phase is changed, so each opening begins from the same state.
    Prepare();
    const float fNow = KvUI_GFCManager::GetFrameTime();
    StartCountdownValue(hold, fNow);
    StartCountdownValue(slide, fNow);
    phase = PHASE_SLIDING_IN;
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

void RvUI_Window_Countdown::Animate(float fNow)
{
    // All four values are brought to this frame's time before the phase code reads them. A value
    // started inside a phase is first advanced on the next frame.
    fade.Update(fNow);
    drift.Update(fNow);
    hold.Update(fNow);
    slide.Update(fNow);
    switch (phase) {
    case PHASE_PREPARED:
        Prepare();
        break;
    case PHASE_SLIDING_IN:
        SlideIn(fNow);
        break;
    case PHASE_FADING_OUT:
        FadeOut(fNow);
        break;
    default:
        break;
    }
}

void RvUI_Window_Countdown::PlaceStrips(int iUpperX, int iLowerX)
{
    ra::MoveKeepSize(upperPanel, iUpperX, 0);
    ra::MoveKeepSize(lowerPanel, iLowerX, STRIP_HEIGHT);
}

void RvUI_Window_Countdown::Prepare()
{
    int iWidth = 0;
    int iHeight = 0;
    KvUI_GFCManager::GetScreenSize(iWidth, iHeight);
    const float W = static_cast<float>(iWidth);
    // The four control points of the slide's Bezier curve, from a full screen width down to 0. On
    // a screen 1000 wide the offset halfway through is (1000 + 3 * 100 + 3 * 50 + 0) / 8, about
    // 181, so the strips arrive fast and settle slowly.
    slideStart[0] = W;
    slideStart[1] = W * 0.1f;
    slideStart[2] = W * 0.05f;
    slideStart[3] = 0.0f;
    fade.Setup(AnimatedValue::KIND_LINEAR, 255.0f, 0.0f, 2.0f);
    drift.Setup(AnimatedValue::KIND_LINEAR, 0.0f, -50.0f, 2.0f);
    // Serves as a timer: the phases ask only whether it is still active and do not read its value.
    hold.Setup(AnimatedValue::KIND_LINEAR, 0.0f, 100.0f, 2.0f);
    slide.Setup(AnimatedValue::KIND_LINEAR, 0.0f, 1.0f, 0.5f);
    // Back to full opacity, which undoes the fade of an earlier run.
    SetDrawColor(0xFFFFFFFFu);
    PlaceStrips(iWidth, -iWidth);
}

void RvUI_Window_Countdown::SlideIn(float fNow)
{
    const float t = slide.GetValue();
    const float x = EvaluateCubicBezier(t, slideStart[0], slideStart[1], slideStart[2], slideStart[3]);
    // The slide takes half a second and the hold two, so the strips rest in place for about a
    // second and a half before the exit begins.
    if (!slide.IsActive() && !hold.IsActive()) {
        phase = PHASE_FADING_OUT;
        StartCountdownValue(fade, fNow);
        StartCountdownValue(drift, fNow);
        // The hold now outlasts the fade and the drift by a second, so PHASE_FINISHED comes about
        // three seconds after the fade began.
        hold.Setup(AnimatedValue::KIND_LINEAR, 0.0f, 100.0f, 3.0f);
        StartCountdownValue(hold, fNow);
    }
    PlaceStrips(static_cast<int>(x), -static_cast<int>(x));
}

void RvUI_Window_Countdown::FadeOut(float)
{
    const float d = drift.GetValue();
    PlaceStrips(static_cast<int>(d), -static_cast<int>(d));
    // The drift covers 50 pixels in two seconds and so passes -12.5 after half a second. Until
    // then the window stays opaque; afterwards the alpha follows the fade, which by that time has
    // come down to about 191.
    if (d > -12.5f)
        return;
    if (!fade.IsActive() && !hold.IsActive())
        phase = PHASE_FINISHED;
    const uint32_t uiAlpha = static_cast<uint32_t>(static_cast<int>(fade.GetValue()));
    // Puts the alpha into the top byte over white: 127 gives 0x7FFFFFFF. This needs a fade value
    // from 0 to 255.
    SetDrawColor(uiAlpha * 0x1000000u + 0xFFFFFFu);
}
