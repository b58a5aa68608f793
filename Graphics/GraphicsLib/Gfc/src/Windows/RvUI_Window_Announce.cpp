/*
 * Moves a picture and one line of text across the screen with three key animations and fades both
 * out together. SetText sizes the label and Play works out the centre from that text, so a new
 * text has to be set before the Play that shows it. Animate turns the animations' values into
 * pictureX, the label's position and alpha, and OnPaint draws the picture from pictureX and alpha.
 * Restart registers the window with the animation manager for a slot and Drop gives that
 * registration back, so the two have to stay paired.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Announce.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GDraw.h>
#include <gfc/GString.h>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Announce, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Announce);

namespace {

constexpr uint32_t CUTIN_TEXT = 0xFFFFFFFFu;
constexpr uint32_t CUTIN_SHADOW = 0x33000000u;
constexpr int CUTIN_PICTURE_ALPHA = 102; // at most 40 % opaque

} // namespace

// Every mode but MODE_FROM_LEFT is taken as MODE_FROM_RIGHT, so later code has just two cases to
// handle. The window is as wide as the screen and as high as the picture, or 0 high when there is
// no picture.
RvUI_Window_Announce::RvUI_Window_Announce(int32_t iMode)
    : KvUI_WindowCtrl({.movable = 0, .soundEnabled = 0, .activatable = 0}),
      mode(iMode == MODE_FROM_LEFT ? MODE_FROM_LEFT : MODE_FROM_RIGHT)
{
    SetName("Announce");
    // It shows only its own lines and takes no input: a modal dialog leaves it undimmed, so that it stays as clear
    // as the screen under it rather than darkening a band of it.
    m_ucDimWhenBlocked = 0;
    picture.Adopt(
        KvUI_GFCManager::GetImageFromPaletteById(mode == MODE_FROM_LEFT ? IMAGE_PICTURE_203 : IMAGE_PICTURE_202));
    SetBackgroundType(0, true);
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    SetPlacement(kGPlaceKeepZOrder, 0, 0, iScreenWidth, picture ? picture->GetHeight() : 0);
}

// The three animations and the registration count are not copied: the copy starts with empty slots
// and 0 registrations, so its destructor gives back none that belong to the original.
RvUI_Window_Announce::RvUI_Window_Announce(const RvUI_Window_Announce& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), mode(kOther.mode), label(kOther.label),
      duration(kOther.duration), holdFraction(kOther.holdFraction), picture(kOther.picture), alpha(kOther.alpha),
      pictureX(kOther.pictureX)
{
}

RvUI_Window_Announce::~RvUI_Window_Announce()
{
    // Drop also unregisters, so the animation manager is not left holding a pointer to a destroyed
    // window.
    Drop(pictureAnimation);
    Drop(textAnimation);
    Drop(fadeAnimation);
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_Announce::BuildContents(int iArgument)
{
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(u"");
    pkLabel->SetName("Text");
    rvui_dialog::SetThemeFont(pkLabel, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_Negotiation);
    rvui_announce::SetTextColor(pkLabel, CUTIN_TEXT);
    rvui_announce::SetShadowColor(pkLabel, CUTIN_SHADOW);
    rvui_announce::PassPresses(pkLabel);
    // Placed with no size for now; SetText gives the label its real extent.
    label = rvui_dialog::Place(this, pkLabel, nullptr, 0, 0, 0, 0);
    rvui_announce::PassPresses(this);
    // Only the picture and the text show: the theme draws no pane under them.
    SetWindowFlags(GetWindowFlags1(), GetWindowFlags2() | static_cast<uint32_t>(GFC_CF_WINDOW_NOINNERFILL >> 32));
    KvUI_WindowCtrl::BuildContents(iArgument);
}

GCtrl* RvUI_Window_Announce::GetControlByGCD(const GCD& kGCD)
{
    // Only the kind is compared, so any label request is answered with the one label, whatever
    // else the GCD holds.
    if (kGCD.m_iKind == KvUI_LabelCtrl::GCD_KIND)
        return label;
    return KvUI_WindowCtrl::GetControlByGCD(kGCD);
}

GSize RvUI_Window_Announce::MeasureText() const
{
    // There is no label before BuildContents has run; that case measures as 0 x 0, just like an
    // empty text.
    if (!label || GString(label->GetText()).GetLength() == 0)
        return GSize{0, 0};
    return label->GetTextExtent();
}

void RvUI_Window_Announce::SetText(const char16_t* pcText)
{
    if (!label)
        return;
    const GString kText = GString(pcText ? pcText : u"");
    // Null has become an empty text by now, and a text over TEXT_UNITS is cut to its first 767
    // units.
    label->SetText(kText.GetLength() > static_cast<int32_t>(TEXT_UNITS)
                       ? GString(kText.GetBuffer(), static_cast<int32_t>(TEXT_UNITS)).GetBuffer()
                       : kText.GetBuffer());
    // Measured on the window's width, so that the extent is the text's line and not a wrap in a narrow label.
    label->SetPlacement(kGPlaceKeepZOrder, label->GetRect().left, 0, GetWidth(), GetHeight());
    const GSize kSize = MeasureText();
    // The label shrinks to its text: in a window 100 high, a text 20 high gets top (100 - 20) / 2
    // = 40. Left is kept, since only the text animation moves the label sideways.
    label->SetPlacement(kGPlaceKeepZOrder, label->GetRect().left, (GetHeight() - kSize.height) / 2, kSize.width,
                        kSize.height);
}

// Counts only registrations made while a manager exists, so Unregister never gives back more than
// was taken.
void RvUI_Window_Announce::Register()
{
    if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance()) {
        pkAnimations->AddAnimation(this);
        ++registrations;
    }
}

void RvUI_Window_Announce::Unregister()
{
    if (registrations <= 0)
        return;
    if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance())
        pkAnimations->RemoveAnimation(this);
    // Counted down even if the manager is already gone, so that the count still reaches 0 at
    // shutdown.
    --registrations;
}

// Empties a slot and gives back its registration. An empty slot is left alone, so calling this
// twice does not take away the registration of another animation.
template <class Animation> void RvUI_Window_Announce::Drop(std::unique_ptr<Animation>& kSlot)
{
    if (!kSlot)
        return;
    kSlot.reset();
    Unregister();
}

template <class Animation>
void RvUI_Window_Announce::Restart(std::unique_ptr<Animation>& kSlot, Animation* pkNew, float fNow)
{
    // The old animation goes first, along with its registration; otherwise playing again during a
    // cut-in would leave a surplus registration behind. The slot then owns pkNew.
    Drop(kSlot);
    kSlot.reset(pkNew);
    if (!kSlot->IsRunning()) {
        Register();
        kSlot->SetLoop(false);
    }
    kSlot->Start(fNow);
}

void RvUI_Window_Announce::Play()
{
    const int32_t iWidth = GetWidth();
    // A text 200 wide in a window 1024 wide gets x (1024 - 200) / 2 = 412.
    const int32_t iCentre = (iWidth - MeasureText().width) / 2;
    const bool bFromRight = mode == MODE_FROM_RIGHT;
    // One time is used for all three starts, so that the tracks stay in step.
    const float fNow = KvUI_GFCManager::GetFrameTime();

    IntKeyAnimation* pkPicture = new IntKeyAnimation();
    pkPicture->SetDuration(PICTURE_SECONDS);
    pkPicture->SetKeyCount(2);
    // The picture starts one full window width off to the side, opposite to the text, and ends at
    // x 0.
    pkPicture->SetKey(0, 0.0f, bFromRight ? -iWidth : iWidth);
    pkPicture->SetKey(1, 1.0f, 0);
    Restart(pictureAnimation, pkPicture, fNow);

    IntKeyAnimation* pkText = new IntKeyAnimation();
    pkText->SetDuration(duration);
    pkText->SetKeyCount(4);
    pkText->SetKey(0, 0.0f, bFromRight ? iWidth : -iWidth);
    // Key times are fractions of the duration: 0.15 / 2.5 = 0.06, so the text reaches the centre
    // at the moment the picture comes to rest.
    pkText->SetKey(1, PICTURE_SECONDS / duration, iCentre);
    pkText->SetKey(2, holdFraction, iCentre);
    // The drift goes on in the direction of entry: from the right, a centre of 412 ends at 392,
    // from the left at 432. It runs from 1.5 to 2.5 seconds, together with the fade.
    pkText->SetKey(3, 1.0f, bFromRight ? iCentre - DRIFT : iCentre + DRIFT);
    Restart(textAnimation, pkText, fNow);

    FloatKeyAnimation* pkFade = new FloatKeyAnimation();
    pkFade->SetDuration(duration);
    pkFade->SetKeyCount(3);
    pkFade->SetKey(0, 0.0f, 1.0f);
    pkFade->SetKey(1, holdFraction, 1.0f);
    pkFade->SetKey(2, 1.0f, 0.0f);
    Restart(fadeAnimation, pkFade, fNow);
}

void RvUI_Window_Announce::ApplyAlphaToLabel()
{
    if (!label)
        return;
    rvui_announce::SetTextColor(label, rvui_announce::WithAlpha(CUTIN_TEXT, static_cast<int>(255.0f * alpha)));
    // The shadow's full alpha of 51 is the 0x33 in CUTIN_SHADOW, so text and shadow fade in
    // proportion: at alpha 0.5 they get 127 and 25.
    rvui_announce::SetShadowColor(label, rvui_announce::WithAlpha(0, static_cast<int>(51.0f * alpha)));
}

void RvUI_Window_Announce::Animate(float fNow)
{
    if (pictureAnimation && pictureAnimation->IsRunning()) {
        const bool bHad = pictureAnimation->GetLastValue() != nullptr;
        // Copied out before Evaluate, so that the old value can still be compared after the
        // animation has moved on.
        const int32_t iBefore = bHad ? *pictureAnimation->GetLastValue() : 0;
        const bool bFinished = pictureAnimation->Evaluate(fNow);
        // The first value is applied even if it equals the 0 that stands in for a missing one;
        // after that only a change causes a repaint.
        if (!bHad || *pictureAnimation->GetLastValue() != iBefore) {
            pictureX = *pictureAnimation->GetLastValue();
            Invalidate();
        }
        // Dropped only after its last value has been used, since Drop frees the animation that the
        // value is read from.
        if (bFinished)
            Drop(pictureAnimation);
    }
    if (textAnimation && textAnimation->IsRunning()) {
        const bool bHad = textAnimation->GetLastValue() != nullptr;
        const int32_t iBefore = bHad ? *textAnimation->GetLastValue() : 0;
        const bool bFinished = textAnimation->Evaluate(fNow);
        if ((!bHad || *textAnimation->GetLastValue() != iBefore) && label)
            rvui_announce::MoveKeepSize(label, *textAnimation->GetLastValue(), label->GetRect().top);
        if (bFinished)
            Drop(textAnimation);
    }
    if (fadeAnimation && fadeAnimation->IsRunning()) {
        const bool bHad = fadeAnimation->GetLastValue() != nullptr;
        const float fBefore = bHad ? *fadeAnimation->GetLastValue() : 0.0f;
        const bool bFinished = fadeAnimation->Evaluate(fNow);
        if (!bHad || *fadeAnimation->GetLastValue() != fBefore) {
            // Kept as a member because OnPaint needs it after the fade has been dropped. The last
            // key leaves it at 0, which keeps the picture invisible until the next Play.
            alpha = *fadeAnimation->GetLastValue();
            Invalidate();
            ApplyAlphaToLabel();
        }
        if (bFinished)
            Drop(fadeAnimation);
    }
}

void RvUI_Window_Announce::OnPaint(GDrawContext& kContext, const GRect& kArea)
{
    if (picture) {
        const int iWindowHeight = GetHeight();
        // The picture is stretched to one and a half times the window's height and centred on it:
        // a height of 100 gives 150 drawn from y -25, so 25 rows reach past each edge.
        const int iHeight = static_cast<int>(1.5f * static_cast<float>(iWindowHeight));
        kContext.PushEffect(GFx_Blit);
        kContext.GetBlitFx().factorCombine = GColorCombine{Modulate, Modulate};
        kContext.GetBlitFx().factorColor =
            rvui_announce::WithAlpha(0x00FFFFFFu, static_cast<int>(alpha * static_cast<float>(CUTIN_PICTURE_ALPHA)));
        kContext.StretchBlit(pictureX, -(iHeight - iWindowHeight) / 2, GetWidth(), iHeight, picture, kGBlitStretched,
                             nullptr);
        kContext.PopEffect(GFx_Blit);
    }
    // The base class paints after the picture, so that what it draws lies on top.
    KvUI_WindowCtrl::OnPaint(kContext, kArea);
}
