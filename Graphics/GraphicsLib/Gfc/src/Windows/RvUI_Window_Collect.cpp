/*
 * Plays a timing game: a marker sweeps along a track, the player presses the stop button, and the
 * result depends on whether the marker is over the zone. BuildContents creates the controls and
 * must run before Start, which takes the round's parameters and begins the fade-in. From then on
 * Animate does the work frame by frame; a button press in HandleMessage only sets the state, and
 * the next Animate call acts on it. The verdict is not stored: HitTest works it out anew from
 * marker, zone and remaining time, so these must not change between the stop and the end of the
 * round.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Collect.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GProperty.h>

#include <windows.h>

#include <cstdio>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Collect, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Collect);

using rvui_dialog::Place;

namespace {

constexpr uint32_t COLLECT_LABEL_RGB = 0x00DCFFFFu;
constexpr uint32_t COLLECT_WHITE_RGB = 0x00FFFFFFu;
constexpr uint32_t COLLECT_COUNT_COLOR = 0xFF97C9CAu;
// Despite the name the value is a yellow. Start uses it for colour kind 2, the kind whose panel is
// red.
constexpr uint32_t COLLECT_COUNT_COLOR_RED = 0xFFF3F52Fu;
// Black at about half opacity (0x80 of 0xFF), laid over the zone after a miss.
constexpr uint32_t COLLECT_MISS_HIGHLIGHT = 0x80000000u;

// Null is skipped because Start checks only some of the controls; sidePanel, for one, can arrive
// here as null.
void CollectSetBitmapColor(GImageCtrl* pkImage, uint32_t uiArgb)
{
    if (pkImage)
        pkImage->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, uiArgb);
}

void CollectSetInnerColor(GImageCtrl* pkImage, uint32_t uiArgb)
{
    if (pkImage)
        pkImage->Properties().SetColor(GFC_Control_Image_Color_Inner, uiArgb);
}

float CollectClamp(float f, float fLow, float fHigh)
{
    return f < fLow ? fLow : f > fHigh ? fHigh : f;
}

} // namespace

RvUI_Window_Collect::RvUI_Window_Collect() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("Collect");
}

// The copy refers to the same controls as its source until its own BuildContents replaces them.
// The animating flag is left out on purpose of the list's effect: it stays false, so the copy
// registers for animation itself and its destructor does not unregister a registration it never
// made.
RvUI_Window_Collect::RvUI_Window_Collect(const RvUI_Window_Collect& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), state(kOther.state), colorKind(kOther.colorKind),
      timeLimit(kOther.timeLimit), sweepTime(kOther.sweepTime), zoneStart(kOther.zoneStart),
      zoneWidth(kOther.zoneWidth), remaining(kOther.remaining), lastTick(kOther.lastTick),
      firstResult(kOther.firstResult), lastTime(kOther.lastTime), direction(kOther.direction),
      fadeInAlpha(kOther.fadeInAlpha), pauseTimer(kOther.pauseTimer), markerX(kOther.markerX),
      sweepSeconds(kOther.sweepSeconds), highlightAlpha(kOther.highlightAlpha), fadeOutAlpha(kOther.fadeOutAlpha),
      panelOffset(kOther.panelOffset), slide(kOther.slide), stopCell(kOther.stopCell), kindColor(kOther.kindColor)
{
    mainPanel = kOther.mainPanel;
    sidePanel = kOther.sidePanel;
    track = kOther.track;
    stopButton = kOther.stopButton;
    zone = kOther.zone;
    zoneHighlight = kOther.zoneHighlight;
    marker = kOther.marker;
    countDown = kOther.countDown;
    resultPanel = kOther.resultPanel;
    for (int i = 0; i < 3; ++i)
        resultPieces[i] = kOther.resultPieces[i];
    resultLabel = kOther.resultLabel;
    for (int i = 0; i < 4; ++i)
        slidePoints[i] = kOther.slidePoints[i];
}

RvUI_Window_Collect::~RvUI_Window_Collect()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    if (animating)
        rvui_announce::StopAnimating(this);
}

// Returns plain RGB with a zero top byte. Start and the fade-in add the alpha with WithAlpha, so
// the result is not meant to be drawn as it is.
uint32_t RvUI_Window_Collect::KindColor(int32_t iColorKind)
{
    switch (iColorKind) {
    case 2:
        return 0xFE4949u;
    case 3:
        return 0x2F7DFFu;
    case 4:
        return 0xB0BB4Eu;
    default:
        return 0xB6B6B6u; // kind 1, and the grey of kind 1 for kinds without a colour of their own
    }
}

void RvUI_Window_Collect::BuildContents(int iArgument)
{
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, iScreenWidth, BAND_HEIGHT);
    SetBackgroundColor(0x00000000u);
    SetBackgroundType(5, true);
    // The flag keeps a second BuildContents call from registering the window again.
    if (!animating)
        animating = rvui_announce::StartAnimating(this);

    const GSize kMain = rvui_dialog::PaletteImageSize(IMAGE_MAIN);
    const int iMainX = (iScreenWidth - kMain.width) / 2;
    // The main panel sits on the bottom edge of the band: an image 200 high in the band of 250
    // starts at y 50.
    const int iMainY = BAND_HEIGHT - kMain.height;
    mainPanel =
        Place(this, rvui_dialog::MakePaletteImage(IMAGE_MAIN, 0), "Main", iMainX, iMainY, kMain.width, kMain.height);
    const GSize kSide = rvui_dialog::PaletteImageSize(IMAGE_SIDE);
    sidePanel = Place(this, rvui_dialog::MakePaletteImage(IMAGE_SIDE, 0), "Side", iMainX + 580, iMainY - 20,
                      kSide.width, kSide.height);
    const GSize kTrack = rvui_dialog::PaletteImageSize(IMAGE_TRACK);
    track = Place(mainPanel, rvui_dialog::MakePaletteImage(IMAGE_TRACK, 0), "Track", (kMain.width - kTrack.width) / 2,
                  (kMain.height - kTrack.height) / 2, kTrack.width, kTrack.height);

    KvUI_ImgButtonCtrl* pkStop = new KvUI_ImgButtonCtrl(this, BUTTON_CELL, BUTTON_CELL, true, false);
    // The first parameter, 0, is what HandleMessage compares with to recognise this button's
    // press.
    pkStop->SetMessageParams(0, 0);
    if (KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_STOP)) {
        pkStop->SetImageWithOffset(pkImage, 0, 0);
    }
    stopButton = Place(track, pkStop, "Stop", 13, 15, BUTTON_CELL, BUTTON_CELL);
    // Zone and marker are both children of the track, so their x values share one origin and
    // HitTest can compare them directly. The zone has no width until Start sets it.
    zone = Place(track, rvui_dialog::MakeFilledBox(0, 768), "Zone", ZONE_OFFSET, 22, 0, 21);
    zoneHighlight = Place(zone, rvui_dialog::MakeFilledBox(0, 768), "Highlight", 0, 0, 0, 21);
    const GSize kMarker = rvui_dialog::PaletteImageSize(IMAGE_MARKER);
    marker = Place(track, rvui_dialog::MakePaletteImage(IMAGE_MARKER, 0), "Marker", static_cast<int>(MARKER_START), 10,
                   kMarker.width, kMarker.height);
    countDown = Place(sidePanel, new KvUI_BitmapFontCtrl(BITMAP_FONT, -1, -1), "CountDown", 45, 17, 60, 16);

    const GSize kEnd = rvui_dialog::PaletteImageSize(IMAGE_RESULT_END);
    const int iHalf = kEnd.width / 2;
    GImageCtrl* pkResult =
        Place(this, new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0), "Result", 0, 0, iScreenWidth, kEnd.height);
    resultPanel = pkResult;
    // One end image serves both ends: the left piece shows its left half. With a screen of 1920
    // and an end image of 200, the left piece covers 0 to 99, the middle 1720 pixels and the right
    // piece begins at 1820.
    resultPieces[0] =
        Place(pkResult, rvui_dialog::MakePaletteImage(IMAGE_RESULT_END, 0), "Left", 0, 0, iHalf, kEnd.height);
    resultPieces[1] = Place(pkResult, rvui_dialog::MakePaletteImage(IMAGE_RESULT_MIDDLE, 16), "Middle", iHalf, 0,
                            iScreenWidth - 2 * iHalf, kEnd.height);
    GImageCtrl* pkRight = Place(pkResult, rvui_dialog::MakePaletteImage(IMAGE_RESULT_END, 0), "Right",
                                iScreenWidth - iHalf, 0, iHalf, kEnd.height);
    // Shifting the picture left by half its width brings its right half into view.
    pkRight->SetImageOrigin(GPoint{-iHalf, 0});
    resultPieces[2] = pkRight;
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(u"", 0);
    rvui_dialog::SetThemeStyle(pkLabel, GFC_Control_StandardLabel_Style);
    rvui_dialog::SetThemeFont(pkLabel, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    resultLabel = Place(pkResult, pkLabel, "Text", 0, 0, iScreenWidth, kEnd.height);
    // Needs the controls created above, since it hides them and sets their first colours.
    Reset();
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_Collect::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    rvui_dialog::CenterOnScreen(this);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

// Puts controls and counters back to the start of a round. It leaves the state, the remaining time
// and lastTime alone, so Start has to set the state itself, and in STATE_RESET this simply runs
// again every frame.
void RvUI_Window_Collect::Reset()
{
    for (GCtrl* pkControl : {static_cast<GCtrl*>(mainPanel), static_cast<GCtrl*>(sidePanel), static_cast<GCtrl*>(track),
                             static_cast<GCtrl*>(marker), static_cast<GCtrl*>(zone), static_cast<GCtrl*>(countDown),
                             static_cast<GCtrl*>(resultPanel)})
        rvui_announce::ShowControl(pkControl, false);
    CollectSetInnerColor(zoneHighlight, 0);
    SetResultAlpha(255);
    // Alpha 0x33 is 51, a fifth of 255, the same value the fade-out begins with.
    if (resultLabel)
        rvui_announce::SetShadowColor(resultLabel, 0x33000000u);
    if (stopButton)
        stopButton->SetEnable(false, false);
    SetStopCell(3);
    direction = 1.0f;
    fadeInAlpha = 0.0f;
    pauseTimer = 0.0f;
    slide = 0.0f;
    markerX = MARKER_START;
    // Arms the result sound, which Animate plays once per round.
    firstResult = 1;
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    const float W = static_cast<float>(iScreenWidth);
    // Control points for the x of the result panel, from just beyond the right screen edge to 0. A
    // width of 1920 gives 1920, 192, 96 and 0, so most of the way is covered early and the panel
    // slows down as it arrives.
    slidePoints[0] = W;
    slidePoints[1] = W * 0.1f;
    slidePoints[2] = W * 0.05f;
    slidePoints[3] = 0.0f;
}

void RvUI_Window_Collect::SetResultAlpha(int iAlpha)
{
    for (GImageCtrl* pkPiece : resultPieces)
        CollectSetBitmapColor(pkPiece, rvui_announce::WithAlpha(COLLECT_WHITE_RGB, iAlpha));
    if (resultLabel)
        resultLabel->SetTextColor(rvui_announce::WithAlpha(COLLECT_LABEL_RGB, iAlpha));
}

// Begins a round and can be called again for the next one. On failure it returns false before
// touching the state or any parameter.
bool RvUI_Window_Collect::Start(int32_t iColorKind, int32_t iTimeLimit, float fSweepTime, int32_t iZoneStart,
                                int32_t iZoneWidth)
{
    if (!mainPanel || !track || !zone || !countDown) {
        WriteInterfaceErrorLog("Start Error!", "RvUI_Window_Collect", __LINE__);
        return false;
    }
    // Must come before the assignments below, as it clears what the last round left: marker
    // position, timers, slide and visible controls.
    Reset();
    colorKind = iColorKind;
    timeLimit = iTimeLimit;
    sweepTime = fSweepTime;
    zoneStart = iZoneStart;
    zoneWidth = iZoneWidth;
    kindColor = KindColor(iColorKind);
    // Both panels start fully transparent because they are shown at once below; the fade-in then
    // raises their alpha.
    CollectSetBitmapColor(mainPanel, rvui_announce::WithAlpha(kindColor, 0));
    CollectSetBitmapColor(sidePanel, rvui_announce::WithAlpha(COLLECT_WHITE_RGB, 0));
    CollectSetInnerColor(zone, rvui_announce::WithAlpha(kindColor, 255));
    countDown->SetColor(iColorKind == 2 ? COLLECT_COUNT_COLOR_RED : COLLECT_COUNT_COLOR);
    // Tenths of a second become milliseconds: a limit of 150 gives 15000, that is 15 seconds.
    remaining = static_cast<uint32_t>(timeLimit) * 100u;
    ShowTime();
    // Tenths become seconds for one pass over the track: a sweep time of 15 gives 1.5 seconds.
    sweepSeconds = sweepTime * 0.1f;
    zone->SetPlacement(kGPlaceKeepZOrder, zoneStart + ZONE_OFFSET, 22, zoneWidth, 21);
    if (zoneHighlight)
        zoneHighlight->SetPlacement(kGPlaceKeepZOrder, 0, 0, zoneWidth, 21);
    state = STATE_FADE_IN;
    rvui_announce::ShowControl(mainPanel, true);
    rvui_announce::ShowControl(sidePanel, true);
    return true;
}

// With zoneStart 100 and zoneWidth 50 the zone spans 180 to 230, so a markerX from 170 to 220 is a
// hit. With no time left the answer is a miss wherever the marker stands.
bool RvUI_Window_Collect::HitTest() const
{
    // The point tested lies 10 pixels right of the marker's left edge.
    const float fPoint = markerX + 10.0f;
    const float fLow = static_cast<float>(zoneStart + ZONE_OFFSET);
    return remaining != 0 && fPoint >= fLow && fPoint <= fLow + static_cast<float>(zoneWidth);
}

void RvUI_Window_Collect::ShowTime()
{
    if (!countDown)
        return;
    char acText[32];
    // Seconds and hundredths, both cut off, not rounded: 12345 milliseconds show as 12:34.
    std::snprintf(acText, sizeof(acText), "%02u:%02u", remaining / 1000u, (remaining % 1000u) / 10u);
    countDown->SetText(GString::FromUtf8(acText).GetBuffer());
}

// The button picture is a column of cells 37 pixels high, moved up to show one: cell 2 needs an
// origin of -74. Cell 0 is the idle button, 1 hovered, 2 pressed and 3 disabled.
void RvUI_Window_Collect::SetStopCell(int iCell)
{
    stopCell = iCell;
    if (stopButton)
        stopButton->SetImageOrigin(GPoint{0, -BUTTON_CELL * iCell});
}

bool RvUI_Window_Collect::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_BUTTON_EXEC && kMessage.param[0] == 0) {
        KvUI_GFCManager::RequestSound(SOUND_STOP, this);
        // Marker and count-down stand still from here on, since only STATE_RUNNING moves them. The
        // button is enabled only when that state begins.
        state = STATE_STOPPED;
    }
    if (kMessage.id == KVUI_MID_IMGBTN_LEAVE)
        SetStopCell(0);
    else if (kMessage.id == KVUI_MID_IMGBTN_ENTER || kMessage.id == KVUI_MID_IMGBTN_UP)
        SetStopCell(1);
    else if (kMessage.id == KVUI_MID_IMGBTN_DOWN)
        SetStopCell(2);
    // The base class gets every message, including those handled above.
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

void RvUI_Window_Collect::Animate(float fNow)
{
    // The first call only notes the time; otherwise the first step would be as long as the clock's
    // whole reading.
    if (lastTime < 0.0f) {
        lastTime = fNow;
        return;
    }
    // A clock that moved back moves nothing.
    const float dt = fNow > lastTime ? fNow - lastTime : 0.0f;
    lastTime = fNow;
    switch (state) {
    case STATE_RESET:
        Reset();
        break;
    case STATE_FADE_IN: {
        // The fade takes one second, at 255 alpha steps per second. Track, zone and count-down
        // appear only once it is complete.
        fadeInAlpha += dt * 255.0f;
        if (fadeInAlpha >= 255.0f)
            fadeInAlpha = 255.0f;
        const int iAlpha = static_cast<int>(fadeInAlpha);
        CollectSetBitmapColor(mainPanel, rvui_announce::WithAlpha(kindColor, iAlpha));
        CollectSetBitmapColor(sidePanel, rvui_announce::WithAlpha(COLLECT_WHITE_RGB, iAlpha));
        if (fadeInAlpha >= 255.0f) {
            rvui_announce::ShowControl(track, true);
            rvui_announce::ShowControl(zone, true);
            rvui_announce::ShowControl(countDown, true);
            state = STATE_PAUSE;
        }
        break;
    }
    case STATE_PAUSE:
        // Waits one second before the marker appears and the button can be pressed.
        pauseTimer += dt * 100.0f;
        if (pauseTimer >= 100.0f) {
            if (stopButton)
                stopButton->SetEnable(true, false);
            SetStopCell(0);
            markerX = MARKER_START;
            rvui_announce::MoveKeepSize(marker, static_cast<int>(markerX), 10);
            rvui_announce::ShowControl(marker, true);
            // The count-down is measured from this moment, so fade-in and pause cost the player no
            // time.
            lastTick = timeGetTime();
            state = STATE_RUNNING;
        }
        break;
    case STATE_RUNNING: {
        // A pass of 500 pixels takes sweepSeconds: at 1.5 seconds a frame of 0.03 moves the marker
        // 10 pixels. A sweep time of zero or less leaves it in place and avoids the division.
        if (sweepSeconds > 0.0f)
            markerX += dt / sweepSeconds * direction * static_cast<float>(TRACK_LENGTH);
        // Turns the marker round at either end. A step to 572 is put back to 569; left beyond the
        // end, it could still be outside after the next step and turn round again.
        if (markerX <= MARKER_START || markerX >= MARKER_END) {
            direction = -direction;
            markerX = CollectClamp(markerX, MARKER_START, MARKER_END);
        }
        rvui_announce::MoveKeepSize(marker, static_cast<int>(markerX), 10);
        const uint32_t uiNow = timeGetTime();
        remaining -= uiNow - lastTick;
        // The subtraction is unsigned, so running past zero wraps to a huge number: 5 less 16
        // becomes 4294967285. More time left than the limit therefore means time is up, and
        // remaining is set to 0, which HitTest and the final state rely on.
        if (static_cast<uint32_t>(timeLimit) * 100u < remaining) {
            remaining = 0;
            ShowTime();
            state = STATE_STOPPED;
        } else {
            lastTick = uiNow;
            ShowTime();
        }
        break;
    }
    // Lasts a single frame, reached by a press or by running out of time. It prepares the result
    // panel outside the right screen edge.
    case STATE_STOPPED: {
        int iScreenWidth = 0;
        int iScreenHeight = 0;
        KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
        if (resultLabel)
            resultLabel->SetText(KvUI_GFCManager::GetGFCMessageText(HitTest() ? TEXT_HIT : TEXT_MISS));
        if (stopButton)
            stopButton->SetEnable(false, false);
        SetStopCell(3);
        rvui_announce::MoveKeepSize(resultPanel, iScreenWidth, 0);
        rvui_announce::ShowControl(resultPanel, true);
        pauseTimer = 0.0f;
        highlightAlpha = 0.0f;
        // The sweep is over, so direction now serves the pulsing of the highlight and has to start
        // upwards.
        direction = 1.0f;
        state = STATE_RESULT;
        break;
    }
    case STATE_RESULT:
        // The position is drawn before slide advances, so the panel reaches x 0 on the frame after
        // slide hits 1. The way in takes half a second.
        rvui_announce::MoveKeepSize(resultPanel,
                                    static_cast<int>(EvaluateCubicBezier(slide, slidePoints[0], slidePoints[1],
                                                                         slidePoints[2], slidePoints[3])),
                                    0);
        slide += dt * 2.0f;
        if (slide >= 1.0f) {
            slide = 1.0f;
            // The state goes on for many frames after the panel arrives; the flag limits the sound
            // to the first.
            if (firstResult) {
                firstResult = 0;
                KvUI_GFCManager::RequestSound(HitTest() ? SOUND_SUCCESS : SOUND_MISS, this);
            }
            // Holds the result for half a second, as 200 per second reach 100.
            pauseTimer += dt * 200.0f;
            if (pauseTimer >= 100.0f) {
                fadeOutAlpha = 255.0f;
                panelOffset = 0.0f;
                pauseTimer = 0.0f;
                state = STATE_FADE_OUT;
            }
        }
        break;
    case STATE_FADE_OUT:
        // One second of fading, then another second of waiting at alpha 0 before the final state
        // is set.
        fadeOutAlpha -= dt * 255.0f;
        if (fadeOutAlpha <= 0.0f) {
            fadeOutAlpha = 0.0f;
            pauseTimer += dt * 100.0f;
            // Time left means the player stopped the marker, whether hit or miss. Both final
            // states do nothing here and last until the next Start.
            if (pauseTimer >= 100.0f)
                state = remaining != 0 ? STATE_FINISHED : STATE_TIMED_OUT;
        }
        SetResultAlpha(static_cast<int>(fadeOutAlpha));
        if (resultLabel)
            rvui_announce::SetShadowColor(resultLabel,
                                          rvui_announce::WithAlpha(0, static_cast<int>(fadeOutAlpha * 0.2f)));
        // The panel drifts left by 25 pixels per second while it fades.
        panelOffset -= dt * 25.0f;
        rvui_announce::MoveKeepSize(resultPanel, static_cast<int>(panelOffset), 0);
        break;
    default:
        break;
    }
    // Runs after the switch, so the highlight already appears on the frame that handles the stop.
    if (state == STATE_RESULT || state == STATE_FADE_OUT) {
        if (HitTest()) {
            CollectSetInnerColor(zoneHighlight,
                                 rvui_announce::WithAlpha(COLLECT_WHITE_RGB, static_cast<int>(highlightAlpha)));
            // Rises from 0 to 255 in a quarter of a second and falls as fast, turning at each
            // limit.
            highlightAlpha += dt * 4.0f * 255.0f * direction;
            if (highlightAlpha <= 0.0f || highlightAlpha >= 255.0f) {
                highlightAlpha = CollectClamp(highlightAlpha, 0.0f, 255.0f);
                direction = -direction;
            }
        } else {
            CollectSetInnerColor(zoneHighlight, COLLECT_MISS_HIGHLIGHT);
        }
    }
}
