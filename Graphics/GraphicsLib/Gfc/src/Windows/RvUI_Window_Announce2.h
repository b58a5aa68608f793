#pragma once
// The announcement windows over the game screen (ids 210 to 215, mode = id - 210): short texts that appear,
// stay and disappear by themselves. The mode fixes the window's band on the screen, the font, where lines go
// and whether they follow one another (210), scroll past as a ticker (211) or run together (212 to 215). The
// window takes no input, posts no events and never closes itself; finished lines are removed.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/KeyTrack.h"
#include "client/game/RvAnnounceWindows.h"

#include <gfc/GBitmap.h>
#include <gfc/GImageCtrl.h>

#include <cstdint>
#include <list>
#include <string>

class RvUI_Window_Announce2 : public KvUI_WindowCtrl, public KvUI_AnimationClient, public RvAnnounceLines
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Announce2)
    static constexpr int32_t FIRST_WINDOW_ID = RV_WINDOW_ANNOUNCE2_0;
    static constexpr int32_t MODE_CENTER = 0;
    static constexpr int32_t MODE_TICKER = 1;
    static constexpr int32_t MODE_SUBTITLE = 2;
    static constexpr int32_t MODE_PLACED = 3;
    static constexpr int32_t MODE_GUIDE = 4;
    static constexpr int32_t MODE_KEPT = 5;
    static constexpr int32_t IMAGE_BAR = 62552;
    static constexpr int TICKER_WIDTH = 800;
    static constexpr int TICKER_HEIGHT = 21;
    static constexpr int TICKER_INSET = 18;
    static constexpr int TICKER_CLEARANCE = 40;
    static constexpr float TICKER_SPEED = 70.0f;
    static constexpr size_t MAX_TEXT_UNITS = 6143;

    // One shown text.
    struct AnnounceLine
    {
        int32_t serial = 0;
        GRef<KvUI_LabelCtrl> label;
        std::string text;
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
        uint32_t colour = 0;
        PointKeyTrack positionTrack;
        FloatKeyTrack alphaTrack;
        uint8_t started = 0;

        // The tracks updated and their values given to the label; true once the line has finished.
        bool Advance(float fNow);
        bool IsFinished() const;
    };

    explicit RvUI_Window_Announce2(int32_t iMode = 0);
    RvUI_Window_Announce2(const RvUI_Window_Announce2& kOther);
    ~RvUI_Window_Announce2() override;

    void BuildContents(int iArgument) override;
    void Animate(float fNow) override;

    // The serial of the line(s) added, 0 when mode 0 ignores a text already queued. The font kind chooses the
    // font in modes 0 and 3; x and y place the line in mode 3; the hold is not used by modes 0 and 1.
    int32_t AddMessage(const char* pcText, uint32_t uiArgb, float fHold, int32_t iX, int32_t iY,
                       int32_t iFontKind) override;
    void ClearMessages() override;
    void RemoveMessage(int32_t iSerial) override;
    bool HasMessage(int32_t iSerial) const override;
    static int32_t GetClassId() { return ClassId(); }

    int32_t GetMode() const { return mode; }
    const std::list<AnnounceLine>& GetLines() const { return lines; }
    float GetBarAlpha() const { return barAlpha; }
    bool IsBarShown() const { return barShown != 0; }
    GImageCtrl* GetLineContainer() const { return lineContainer; }
    GPoint GetHomePosition() const { return {homeX, homeY}; }

protected:
    void OnPaint(GDrawContext& kContext, const GRect& kArea) override;

private:
    enum Slot
    {
        SLOT_SINGLE,
        SLOT_UPPER,
        SLOT_LOWER
    };
    void CreateLine(int32_t iSerial, const std::u16string& kText, const char* pcUtf8, uint32_t uiArgb, float fHold,
                    int32_t iX, int32_t iY, int32_t iFontKind, Slot eSlot);
    GCtrl* LineParent();
    void FreeLine(AnnounceLine& kLine);
    void UpdateBar(float fNow);

    int32_t mode = 0;
    std::list<AnnounceLine> lines;
    int32_t homeX = 0;
    int32_t homeY = 0;
    int32_t width = 0;
    int32_t height = 0;
    GRef<GBitmap> barImage;
    GRect barRect;
    float barAlpha = 0.0f;
    uint8_t barShown = 0;
    GRef<GImageCtrl> lineContainer;
    FloatKeyTrack barAlphaTrack;
    int32_t serialCounter = 0;
    bool animating = false;
};
