#pragma once
// The speech balloon (window 200; any number at once): a one-pixel outline around a filled body holding a few
// lines of text, with a tail below the body whose tip sits on an anchor point of the screen. It sizes itself to
// its text at every SetText and can show an animated cursor after the text. It takes no input.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/game/RvChatWindows.h"

#include <gfc/GString.h>

#include <cstdint>

class RvUI_Window_SpeechBalloon : public KvUI_WindowCtrl, public RvSpeechBalloonOps
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_SpeechBalloon)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_SPEECH_BALLOON;
    static constexpr int TAIL_WIDTH = 25;
    static constexpr int TAIL_HEIGHT = 19;
    static constexpr int CURSOR_SIZE = 20;
    static constexpr int MIN_WIDTH = 25;
    static constexpr int32_t IMAGE_CURSOR = 62544; // four frames
    static constexpr uint32_t TEXT_COLOR = 0xFFFFFFFFu;
    static constexpr uint32_t COMPACT_TEXT_COLOR = 0xFFA0FFA0u;

    RvUI_Window_SpeechBalloon();
    RvUI_Window_SpeechBalloon(const RvUI_Window_SpeechBalloon& kOther);
    ~RvUI_Window_SpeechBalloon() override;

    // Writes the class id into the word and returns it.
    static int32_t GetClassId(int32_t* piOut);

    // The caller keeps its reference to the text; refit fits and places the balloon.
    void SetText(GFormattedString* pkText, bool bRefit) override;
    void SetAnchor(int32_t iX, int32_t iY, bool bPlace) override;
    void Place() override;
    void SetMaxLines(int32_t iLines);
    void SetLargeText(bool bOn);
    void SetCompactStyle(bool bOn);
    // The chat logic's name of the compact switch.
    void SetStyle(int32_t iStyle) override { SetCompactStyle(iStyle != 0); }
    // 0 no cursor, 1 to 3 the animated cursor; takes effect at the next fit.
    void SetMode(int32_t iMode) { mode = iMode; }
    // Whether a modal window dims the balloon (an event's balloon is dimmed with the rest; the chat's are not).
    void SetDim(bool bDim) { dimUnderModal = bDim ? 1 : 0; }
    // With a reference taken.
    KvUI_ImageCtrl* GetCursorImage() const;

    void BuildContents(int iArgument) override;
    // The fit: the window sized to the text, the cursor placed.
    void UpdateBackgroundPlacement();
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;
    GSize GetSizeHint() const { return GSize{fittedWidth, fittedHeight}; }

    int32_t GetMaxLines() const { return maxLines; }
    int32_t GetWrapColumns() const;
    uint32_t GetTextColor() const { return compactStyle ? COMPACT_TEXT_COLOR : TEXT_COLOR; }
    KvUI_EditCtrl* GetTextView() const { return textView; }

    int32_t fittedWidth = 0;
    int32_t fittedHeight = 0;
    GRef<KvUI_EditCtrl> textView;
    int32_t anchorX = 0;
    int32_t anchorY = 0;
    int32_t maxLines = 2;
    int32_t columns = 40;
    GRef<KvUI_ImageCtrl> cursorImage;
    int32_t mode = 0;
    uint8_t largeText = 0;
    int32_t compactStyle = 0;

protected:
    void OnPaint(GDrawContext& kContext, const GRect& kArea) override;

private:
    void ApplyFont();
};
