/*
 * Plays a timed sequence that Animate steps through by state: bars in (1.5 s), texts in (4 s),
 * hold (2 s), texts out (2 s), bars out (1.5 s). BuildContents makes two bars and puts a grey and
 * a white label in each, OnRestore arms the sequence, and the next Animate sets up the timers and
 * starts it. Animate first updates the eight values, then the current state copies them to the
 * controls and starts the next state's timers when its own have run out. The state numbers are not
 * in running order, which is 0, 1, 3, 5, 4, 2, 6.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_AnnounceEP.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

KVUI_IMPLEMENT_CLASS(RvUI_Window_AnnounceEP, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_AnnounceEP);

namespace ra = rvui_announce;

namespace {

// The values by their part in the sequence.
enum AnnounceEPValue
{
    // Only a timer: its value is not read, just whether it still runs. The indices matter, because
    // the setup table in Animate follows this order and one loop starts 1 to 6 together, so
    // EP_HOLD and EP_BARS have to stay outside that range.
    EP_HOLD = 0,
    EP_UPPER_ALPHA = 1,
    EP_LOWER_GREY_ALPHA = 2,
    EP_LOWER_WHITE_ALPHA = 3,
    EP_UPPER_GREY_X = 4,
    EP_LOWER_GREY_X = 5,
    EP_LOWER_WHITE_Y = 6,
    EP_BARS = 7,
};

// The labels keep to the window: the upper ones (left-aligned, moving 0 to 72 pixels right) are 72 pixels
// narrower than their bar; the lower ones (right-aligned, moving 0 to 48 pixels left) 48 pixels narrower and
// placed 48 pixels further right, so that their text stands where a bar-wide label at x would put it.
constexpr int EP_UPPER_TRAVEL = 72;
constexpr int EP_LOWER_TRAVEL = 48;

// iX is where a label as wide as the bar would stand. For iX = -24 the narrower label gets its
// left edge at 24, and its right edge is at iWidth - 24 either way.
void MoveLower(GLabelCtrl* pkLabel, int iX, int iY)
{
    rvui_announce::MoveKeepSize(pkLabel, iX + EP_LOWER_TRAVEL, iY);
}

// Takes MoveLower's offset off again, so the result can go straight back into MoveLower. Without
// that the label would shift 48 pixels right on each call. A null label gives 0.
int LowerX(const GLabelCtrl* pkLabel)
{
    return pkLabel ? pkLabel->GetRect().left - EP_LOWER_TRAVEL : 0;
}

int LowerY(const GLabelCtrl* pkLabel)
{
    return pkLabel ? pkLabel->GetRect().top : 0;
}

// Cuts to whole pixels: a screen height of 1080 gives 140.4 and so a bar of 140.
int BarHeight(int iScreenHeight)
{
    return static_cast<int>(static_cast<float>(iScreenHeight) * RvUI_Window_AnnounceEP::BAR_SHARE);
}

} // namespace

RvUI_Window_AnnounceEP::RvUI_Window_AnnounceEP() : KvUI_WindowCtrl({.movable = 0, .soundEnabled = 0})
{
    SetName("AnnounceEP");
}

// animating is not copied and stays false, so the copy calls StopAnimating in its destructor only
// if its own BuildContents started the animation.
RvUI_Window_AnnounceEP::RvUI_Window_AnnounceEP(const RvUI_Window_AnnounceEP& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), RvEpisodeNoticeTexts(kOther), state(kOther.state)
{
    for (int i = 0; i < 2; ++i) {
        upperLabels[i] = kOther.upperLabels[i];
        lowerLabels[i] = kOther.lowerLabels[i];
        bars[i] = kOther.bars[i];
    }
    for (int i = 0; i < 8; ++i)
        values[i] = kOther.values[i];
}

RvUI_Window_AnnounceEP::~RvUI_Window_AnnounceEP()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    if (animating)
        ra::StopAnimating(this);
}

void RvUI_Window_AnnounceEP::SetUpperText(const char* pcText)
{
    // Converted once and given to both labels, since the grey copy must carry the same string as
    // the white one. Labels that do not exist yet, as before BuildContents, are skipped.
    const GString kText = ra::ToText(pcText, ra::TEXT_UNITS);
    for (GLabelCtrl* pkLabel : upperLabels)
        if (pkLabel)
            pkLabel->SetText(kText.GetBuffer());
}

void RvUI_Window_AnnounceEP::SetLowerText(const char* pcText)
{
    const GString kText = ra::ToText(pcText, ra::TEXT_UNITS);
    for (GLabelCtrl* pkLabel : lowerLabels)
        if (pkLabel)
            pkLabel->SetText(kText.GetBuffer());
}

void RvUI_Window_AnnounceEP::BuildContents(int iArgument)
{
    int iWidth = 0;
    int iHeight = 0;
    KvUI_GFCManager::GetScreenSize(iWidth, iHeight);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, iWidth, iHeight);
    SetBackgroundColor(0x00000000u);
    SetBackgroundType(5, true);
    ra::PassPresses(this);
    // The flag keeps a second BuildContents from starting the animation again, and tells the
    // destructor whether there is one to stop.
    if (!animating)
        animating = ra::StartAnimating(this);

    const int iBar = BarHeight(iHeight);
    const char* apcBars[2] = {"TopBar", "BottomBar"};
    // Both bars begin just outside the screen: the top one ends at y = 0, the bottom one starts at
    // y = iHeight.
    for (int i = 0; i < 2; ++i)
        bars[i] = rvui_dialog::Place(this, rvui_dialog::MakeFilledBox(0xFF000000u, 0x300), apcBars[i], 0,
                                     i == 0 ? -iBar : iHeight, iWidth, iBar);
    const char* apcUpper[2] = {"UpperShade", "Upper"};
    const char* apcLower[2] = {"LowerShade", "Lower"};
    // In both pairs index 0 is the grey copy and 1 the white text, which Animate relies on when it
    // moves and colours them separately. They are placed in the bars, so they travel with them.
    for (int i = 0; i < 2; ++i) {
        const uint32_t uiColor = i == 0 ? 0xFF000000u | GREY : 0xFF000000u | WHITE;
        upperLabels[i] = rvui_dialog::Place(
            bars[0], ra::MakeLabel(7, GFC_Control_Theme_KvUI_Theme_Font_EPAnnounceUpper, uiColor, 0x00808080u),
            apcUpper[i], 36, 0, iWidth - EP_UPPER_TRAVEL, iBar);
        lowerLabels[i] = rvui_dialog::Place(
            bars[1], ra::MakeLabel(11, GFC_Control_Theme_KvUI_Theme_Font_EPAnnounceLower, uiColor, 0x00808080u),
            apcLower[i], -24 + EP_LOWER_TRAVEL, 0, iWidth - EP_LOWER_TRAVEL, iBar);
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_AnnounceEP::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    // Before this, state is STATE_DONE and Animate moves nothing. STATE_BEGIN makes the next
    // Animate put the bars and labels back to their start, so a reopened window plays from the
    // beginning.
    state = STATE_BEGIN;
    MoveTo(0, 0);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

void RvUI_Window_AnnounceEP::Animate(float fNow)
{
    // Done before the switch so that the states read values for fNow. A value started inside the
    // switch gets its first update in the next call, which is also when the state that reads it
    // first runs.
    for (AnimatedValue& kValue : values)
        kValue.Update(fNow);
    int iWidth = 0;
    int iHeight = 0;
    KvUI_GFCManager::GetScreenSize(iWidth, iHeight);
    const float fBar = static_cast<float>(iHeight) * BAR_SHARE;
    AnimatedValue* A = values;
    switch (state) {
    case STATE_BEGIN: {
        ra::MoveKeepSize(bars[0], 0, -(bars[0] ? bars[0]->GetHeight() : 0));
        ra::MoveKeepSize(bars[1], 0, iHeight);
        ra::MoveKeepSize(upperLabels[0], 36, 0);
        ra::MoveKeepSize(upperLabels[1], 36, 0);
        MoveLower(lowerLabels[0], 0, 0);
        MoveLower(lowerLabels[1], -24, 50);
        // GREY and WHITE have a zero alpha byte, so this hides the labels, which BuildContents
        // made opaque.
        ra::SetTextColor(upperLabels[0], GREY);
        ra::SetTextColor(upperLabels[1], WHITE);
        ra::SetTextColor(lowerLabels[0], GREY);
        ra::SetTextColor(lowerLabels[1], WHITE);
        // One row per AnnounceEPValue, in index order. A range that begins below zero acts as a
        // delay: -255 to 255 in 4 s reaches 0 after 2 s, so the lower grey text appears 2 s after
        // the upper one starts, and the lower white one, with 3.5 s, after 1.75 s. The matching
        // position rows cross zero at the same moments.
        const struct
        {
            float fFrom, fTo, fSeconds;
        } akSetup[8] = {{0, 100, 2.0f}, {0, 255, 2.0f},  {-255, 255, 4.0f}, {-255, 255, 3.5f},
                        {0, 36, 2.0f},  {-24, 24, 4.0f}, {-50, 50, 3.5f},   {0, fBar, 1.5f}};
        for (int i = 0; i < 8; ++i)
            A[i].Setup(AnimatedValue::KIND_LINEAR, akSetup[i].fFrom, akSetup[i].fTo, akSetup[i].fSeconds);
        A[EP_BARS].Start(fNow, 0, 1);
        state = STATE_BARS_IN;
        break;
    }
    case STATE_BARS_IN: {
        const float v = A[EP_BARS].GetValue();
        // v grows from 0 to the bar height. With 140 pixels the top bar moves from -140 to 0, and
        // the bottom one rises from iHeight to iHeight - 140.
        ra::MoveKeepSize(bars[0], 0, static_cast<int>(v - fBar));
        ra::MoveKeepSize(bars[1], 0, iHeight - static_cast<int>(v));
        if (!A[EP_BARS].IsActive()) {
            for (int i = EP_UPPER_ALPHA; i <= EP_LOWER_WHITE_Y; ++i)
                A[i].Start(fNow, 0, 1);
            state = STATE_TEXTS_IN;
        }
        break;
    }
    case STATE_TEXTS_IN: {
        // The upper values run for only 2 of this state's 4 seconds; for the rest these lines
        // count on GetValue keeping the end value.
        ra::MoveKeepSize(upperLabels[0], static_cast<int>(A[EP_UPPER_GREY_X].GetValue()), 0);
        const int iUpperAlpha = static_cast<int>(A[EP_UPPER_ALPHA].GetValue());
        ra::SetTextColor(upperLabels[0], ra::WithAlpha(GREY, iUpperAlpha));
        ra::SetTextColor(upperLabels[1], ra::WithAlpha(WHITE, iUpperAlpha));
        const float fWhiteY = A[EP_LOWER_WHITE_Y].GetValue();
        const float fWhiteAlpha = A[EP_LOWER_WHITE_ALPHA].GetValue();
        // Skips the negative half of the ranges, while the label waits transparent at y = 50.
        // After that it rises from 50 - 0 to 50 - 50 = 0.
        if (fWhiteY >= 0.0f && fWhiteAlpha >= 0.0f) {
            MoveLower(lowerLabels[1], LowerX(lowerLabels[1]), 50 - static_cast<int>(fWhiteY));
            ra::SetTextColor(lowerLabels[1], ra::WithAlpha(WHITE, static_cast<int>(fWhiteAlpha)));
        }
        const float fGreyX = A[EP_LOWER_GREY_X].GetValue();
        const float fGreyAlpha = A[EP_LOWER_GREY_ALPHA].GetValue();
        // The same delay for the grey copy, which slides from x = 0 to -24, where the white one
        // stands.
        if (fGreyX >= 0.0f && fGreyAlpha >= 0.0f) {
            MoveLower(lowerLabels[0], -static_cast<int>(fGreyX), LowerY(lowerLabels[0]));
            ra::SetTextColor(lowerLabels[0], ra::WithAlpha(GREY, static_cast<int>(fGreyAlpha)));
        }
        // This is one of the two longest runs, so the other texts have arrived too. The fade-out
        // values are set up but not started, as STATE_HOLD leaves the labels alone. Their starting
        // points, 36 and -24, are where the labels now stand, so nothing jumps.
        if (!A[EP_LOWER_GREY_X].IsActive()) {
            A[EP_UPPER_ALPHA].Setup(AnimatedValue::KIND_LINEAR, 255, 0, 2.0f);
            A[EP_LOWER_GREY_ALPHA].Setup(AnimatedValue::KIND_LINEAR, 255, 0, 2.0f);
            A[EP_UPPER_GREY_X].Setup(AnimatedValue::KIND_LINEAR, 36, 72, 2.0f);
            A[EP_LOWER_GREY_X].Setup(AnimatedValue::KIND_LINEAR, -24, 0, 2.0f);
            A[EP_HOLD].Start(fNow, 0, 1);
            state = STATE_HOLD;
        }
        break;
    }
    case STATE_HOLD:
        if (!A[EP_HOLD].IsActive()) {
            for (int i : {EP_UPPER_ALPHA, EP_LOWER_GREY_ALPHA, EP_UPPER_GREY_X, EP_LOWER_GREY_X})
                A[i].Start(fNow, 0, 1);
            state = STATE_TEXTS_OUT;
        }
        break;
    case STATE_TEXTS_OUT: {
        const int iUpperX = static_cast<int>(A[EP_UPPER_GREY_X].GetValue());
        // The two copies part from their common x of 36: iUpperX = 50 puts the grey one at 50 and
        // the white one at 22.
        ra::MoveKeepSize(upperLabels[0], iUpperX, 0);
        ra::MoveKeepSize(upperLabels[1], 72 - iUpperX, 0);
        const int iUpperAlpha = static_cast<int>(A[EP_UPPER_ALPHA].GetValue());
        ra::SetTextColor(upperLabels[0], ra::WithAlpha(GREY, iUpperAlpha));
        ra::SetTextColor(upperLabels[1], ra::WithAlpha(WHITE, iUpperAlpha));
        const int iLowerX = static_cast<int>(A[EP_LOWER_GREY_X].GetValue());
        // Mirrored around -24: iLowerX = -10 puts the white copy at -10 and the grey one at -38,
        // until they end at 0 and -48.
        MoveLower(lowerLabels[1], iLowerX, LowerY(lowerLabels[1]));
        MoveLower(lowerLabels[0], -48 - iLowerX, LowerY(lowerLabels[0]));
        const int iLowerAlpha = static_cast<int>(A[EP_LOWER_GREY_ALPHA].GetValue());
        ra::SetTextColor(lowerLabels[0], ra::WithAlpha(GREY, iLowerAlpha));
        ra::SetTextColor(lowerLabels[1], ra::WithAlpha(WHITE, iLowerAlpha));
        // The four values were started together for 2 s each, so one stands for all. Reset lets
        // the bar value repeat the run set up in STATE_BEGIN.
        if (!A[EP_UPPER_ALPHA].IsActive()) {
            A[EP_BARS].Reset();
            A[EP_BARS].Start(fNow, 0, 1);
            state = STATE_BARS_OUT;
        }
        break;
    }
    case STATE_BARS_OUT: {
        const float v = A[EP_BARS].GetValue();
        // The same run from 0 to the bar height, now used to push the bars out: the top one goes
        // up from 0, the bottom one down from iHeight - fBar.
        ra::MoveKeepSize(bars[0], 0, static_cast<int>(-v));
        ra::MoveKeepSize(bars[1], 0, static_cast<int>(static_cast<float>(iHeight) - fBar + v));
        if (!A[EP_BARS].IsActive()) {
            // Set before Close, so that further Animate calls leave the window alone until
            // OnRestore arms it again.
            state = STATE_DONE;
            Close(nullptr);
        }
        break;
    }
    default:
        break;
    }
}
