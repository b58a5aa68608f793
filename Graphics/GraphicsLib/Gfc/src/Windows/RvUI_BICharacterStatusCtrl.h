#pragma once
// One character on the field HUD in a strip 162 pixels wide: an icon slot, one or two text lines, a number,
// two gauges, and optionally the owner window's minimise button and a small command button. Behind its
// children it paints a hover tint or a highlight that pulses between half and full colour.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ColorKeyTrack.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PointBarCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"

#include <gfc/GCtrl.h>

#include <cstdint>

class KvUI_WindowCtrl;

class RvUI_BICharacterStatusCtrl : public GCtrl, public KvUI_AnimationClient
{
public:
    KVUI_DECLARE_CLASS(RvUI_BICharacterStatusCtrl)
    static constexpr int32_t WIDTH = 162;
    static constexpr int32_t STATE_COUNT = 6;
    static constexpr uint32_t HOVER_COLOR = 0x33FF6600u;
    static constexpr uint32_t LOWER_GAUGE_COLOR = 0xFF00A0BDu;
    static constexpr int32_t IMAGE_COMMAND_BUTTON = 62099;
    static constexpr float HIGHLIGHT_SECONDS = 2.0f;
    // The blink colour of highlight states 1 to 5 (0 for state 0 and any other).
    static uint32_t HighlightColor(int32_t iState);

    explicit RvUI_BICharacterStatusCtrl(int32_t iOwnerHandle = 0, int32_t iMemberIndex = -1,
                                        KvUI_WindowCtrl* pkOwnerWindow = nullptr, bool bWithMinimizeRow = false,
                                        bool bWithSecondLine = false, bool bWithTopDivider = false,
                                        bool bWithBottomLine = false, bool bWithTopSpacer = false,
                                        bool bWithBottomSpacer = false);
    RvUI_BICharacterStatusCtrl(const RvUI_BICharacterStatusCtrl& kOther);
    ~RvUI_BICharacterStatusCtrl() override;

    void SetHighlightState(int32_t iState, bool bApply);
    void ApplyHighlightState();
    void StartHighlightAnimation(bool bLoop);
    void StopHighlightAnimation();
    void Animate(float fNow) override;
    // The command button's arrow: the first column of its sheet when open, the second when closed.
    void SetCommandButtonOpen(bool bOpen);

    bool IsHovered() const { return hovered != 0; }
    void SetHovered(bool bHovered);
    int32_t GetPreferredWidth() const { return width; }
    int32_t GetPreferredHeight() const { return height; }
    uint32_t GetBackgroundColor() const { return backgroundColor; }
    int32_t GetHighlightState() const { return highlightState; }
    bool IsHighlightRunning() const { return highlightAnimation != nullptr; }

    // Kind 3 the icon, 10 the text lines (sub id 0, 1), 9 the number, 12 the gauges (sub id 0, 1); else null.
    GCtrl* GetControlByGCD(const GCD& kGCD);

    KvUI_IconCtrl* GetIcon() const { return icon; }
    KvUI_LabelCtrl* GetFirstLine() const { return firstLine; }
    KvUI_LabelCtrl* GetSecondLine() const { return secondLine; }
    KvUI_BitmapFontCtrl* GetNumber() const { return number; }
    KvUI_PointBarCtrl* GetUpperGauge() const { return upperGauge; }
    KvUI_PointBarCtrl* GetLowerGauge() const { return lowerGauge; }
    KvUI_ImageButtonCtrl* GetCommandButton() const { return commandButton; }

    void OnPaint(GDrawContext& kContext, const GRect& kArea) override;
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

private:
    GRef<KvUI_IconCtrl> icon;
    GRef<KvUI_LabelCtrl> firstLine;
    GRef<KvUI_LabelCtrl> secondLine;
    GRef<KvUI_BitmapFontCtrl> number;
    GRef<KvUI_PointBarCtrl> upperGauge;
    GRef<KvUI_PointBarCtrl> lowerGauge;
    GRef<KvUI_ImageButtonCtrl> commandButton;
    int32_t width = WIDTH;
    int32_t height = 0;
    uint32_t backgroundColor = 0;
    int32_t highlightState = 0;
    KvUI_KeyAnimation* highlightAnimation = nullptr; // owned
    uint8_t hovered = 0;
    bool registered = false;
    KvUI_KeyAnimation::Value lastValue;
    bool hasLastValue = false;
};

// The record of UI event 28 (a status block's highlight): bit 0 of the flag word asks for the state.
class RvUI_StatusHighlightEventData : public KvUI_EventPayload
{
public:
    static constexpr uint32_t FLAG_STATE = 0x1;
    explicit RvUI_StatusHighlightEventData(int32_t iState = 0) : KvUI_EventPayload(FLAG_STATE), m_iState(iState) {}
    int32_t m_iState;
};
