#pragma once
// The gathering window (window 355): the timing game of one gathering attempt, a band across the screen. A marker
// sweeps to and fro along a 500-pixel track under a count-down; the stop button stops it. The window runs its own
// states (fade-in, pause, run, stop, the result sliding in, fade-out) and ends in state 7 (time ran out) or 8
// (stopped); the gathering task reads the state and the hit test.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <cstdint>

class GImageCtrl;
class KvUI_BitmapFontCtrl;
class KvUI_ImgButtonCtrl;
class KvUI_LabelCtrl;

class RvUI_Window_Collect : public KvUI_WindowCtrl, public KvUI_AnimationClient
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Collect)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_COLLECT;
    static constexpr int BAND_HEIGHT = 250;
    static constexpr int TRACK_LENGTH = 500;
    static constexpr int ZONE_OFFSET = 80;
    static constexpr float MARKER_START = 69.0f;
    static constexpr float MARKER_END = 569.0f;
    static constexpr int BUTTON_CELL = 37;
    static constexpr int32_t IMAGE_MAIN = 62461;
    static constexpr int32_t IMAGE_SIDE = 62462;
    static constexpr int32_t IMAGE_TRACK = 62463;
    static constexpr int32_t IMAGE_STOP = 62464;
    static constexpr int32_t IMAGE_MARKER = 62465;
    static constexpr int32_t IMAGE_RESULT_END = 62466;
    static constexpr int32_t IMAGE_RESULT_MIDDLE = 62467;
    static constexpr int32_t TEXT_HIT = 33100;
    static constexpr int32_t TEXT_MISS = 33101;
    static constexpr int32_t SOUND_STOP = 1023;
    static constexpr int32_t SOUND_SUCCESS = 1024;
    static constexpr int32_t SOUND_MISS = 1025;
    // The count-down is minutes and seconds: font 5 has the colon.
    static constexpr int32_t BITMAP_FONT = 5;

    enum State
    {
        STATE_RESET = 0,
        STATE_FADE_IN = 1,
        STATE_PAUSE = 2,
        STATE_RUNNING = 3,
        STATE_STOPPED = 4,
        STATE_RESULT = 5,
        STATE_FADE_OUT = 6,
        STATE_TIMED_OUT = 7,
        STATE_FINISHED = 8,
    };

    RvUI_Window_Collect();
    RvUI_Window_Collect(const RvUI_Window_Collect& kOther);
    ~RvUI_Window_Collect() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool HandleMessage(const GMessage& kMessage) override;
    void Animate(float fNow) override;

    // Colour kind 1 to 4, time limit and sweep time in tenths of a second, the zone in pixels of the track.
    bool Start(int32_t iColorKind, int32_t iTimeLimit, float fSweepTime, int32_t iZoneStart, int32_t iZoneWidth);
    // True while time is left and the marker's point lies in the zone (both ends included).
    bool HitTest() const;
    int32_t GetCollectState() const { return state; }
    // The task's name of the state.
    int32_t GetGameState() const { return state; }

    uint32_t GetRemaining() const { return remaining; }
    float GetMarkerX() const { return markerX; }
    KvUI_ImgButtonCtrl* GetStopButton() const { return stopButton; }
    KvUI_BitmapFontCtrl* GetCountDown() const { return countDown; }
    GImageCtrl* GetZone() const { return zone; }
    GImageCtrl* GetZoneHighlight() const { return zoneHighlight; }
    GImageCtrl* GetMarker() const { return marker; }
    GCtrl* GetResultPanel() const { return resultPanel; }
    KvUI_LabelCtrl* GetResultLabel() const { return resultLabel; }
    GImageCtrl* GetMainPanel() const { return mainPanel; }
    GImageCtrl* GetTrack() const { return track; }
    int32_t GetStopCell() const { return stopCell; }
    static uint32_t KindColor(int32_t iColorKind);

private:
    void Reset();
    void ShowTime();
    void SetStopCell(int iCell);
    void SetResultAlpha(int iAlpha);

    GRef<GImageCtrl> mainPanel;
    GRef<GImageCtrl> sidePanel;
    GRef<GImageCtrl> track;
    GRef<KvUI_ImgButtonCtrl> stopButton;
    GRef<GImageCtrl> zone;
    GRef<GImageCtrl> zoneHighlight;
    GRef<GImageCtrl> marker;
    GRef<KvUI_BitmapFontCtrl> countDown;
    GRef<GImageCtrl> resultPanel;
    GRef<GImageCtrl> resultPieces[3];
    GRef<KvUI_LabelCtrl> resultLabel;

    int32_t state = STATE_RESET;
    int32_t colorKind = 1;
    int32_t timeLimit = 0;
    float sweepTime = 0.0f;
    int32_t zoneStart = 0;
    int32_t zoneWidth = 0;
    uint32_t remaining = 0;
    uint32_t lastTick = 0;
    uint8_t firstResult = 1;
    float lastTime = -1.0f;
    float direction = 1.0f;
    float fadeInAlpha = 0.0f;
    float pauseTimer = 0.0f;
    float markerX = MARKER_START;
    float sweepSeconds = 0.0f;
    float highlightAlpha = 0.0f;
    float fadeOutAlpha = 255.0f;
    float panelOffset = 0.0f;
    float slide = 0.0f;
    float slidePoints[4] = {};
    int32_t stopCell = 3;
    uint32_t kindColor = 0;
    bool animating = false;
};
