#pragma once
// The mini-radar window (window 9, 156 x 175): the radar picture its task renders, a bitmap-font text line, the
// moon phase (a label and a cell of the moon strip) and the button that opens or closes the field map. It
// draws nothing of the radar itself.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>

#include <cstdint>

class RvUI_RadarCtrl;

class RvUI_Window_Radar : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Radar)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_RADAR;
    static constexpr int WIDTH = 156;
    static constexpr int HEIGHT = 175;
    static constexpr int32_t IMAGE_MINIMIZE = 61006;
    static constexpr int32_t IMAGE_PHASE_LABEL = 62121;
    static constexpr int32_t IMAGE_BUTTON_FRAME = 62264;
    static constexpr int32_t IMAGE_BUTTON_BACKDROP = 62265;
    static constexpr int32_t IMAGE_MAP_BUTTON = 62266;
    static constexpr int32_t MAP_BUTTON_MAIN = 10;
    static constexpr int32_t MAP_BUTTON_SUB = 3;
    static constexpr uint32_t PHASE_LABEL_TINT = 0xFFDCFFFFu;
    static constexpr uint32_t BUTTON_TINT_IDLE = 0xFF5D95E4u;
    static constexpr uint32_t BUTTON_TINT_OVER = 0xFF90BEFFu;
    static constexpr uint32_t BUTTON_TINT_DOWN = 0xFFDCEBFFu;
    static constexpr int32_t GCD_KIND_PICTURE = 14;
    static constexpr int32_t EVENT_MOON_PHASE = 32;

    RvUI_Window_Radar();
    RvUI_Window_Radar(const RvUI_Window_Radar& kOther);
    ~RvUI_Window_Radar() override;

    void BuildContents(int iArgument) override;
    bool HandleMessage(const GMessage& kMessage) override;
    bool HandleInput(GInputMessage& kInput) override;
    GCtrl* GetControlByGCD(const GCD& kGCD) override;
    void PaintBackground(GDrawContext& kContext) override;

    // Steps 0..31 show that cell of the moon strip and the matching label; any other step clears the label.
    void SetMoonPhaseStep(int32_t iStep);
    // The palette image of the phase label for a step 0..31; -1 for any other.
    static int32_t PhaseLabelImage(int32_t iStep);

    int32_t GetMoonPhaseStep() const { return moonPhaseStep; }
    KvUI_ImageCtrl* GetPhaseLabel() const { return phaseLabel; }
    KvUI_BitmapFontCtrl* GetTextLine() const { return textLine; }
    RvUI_RadarCtrl* GetRadar() const { return radar; }
    KvUI_ImgButtonCtrl* GetMapButton() const { return mapButton; }

private:
    GRef<KvUI_ImageCtrl> phaseLabel;
    GRef<KvUI_BitmapFontCtrl> textLine;
    GRef<RvUI_RadarCtrl> radar;
    int32_t moonPhaseStep = -1;
    GRef<GImageCtrl> buttonFrame;
    GRef<GImageCtrl> buttonBackdrop;
    GRef<KvUI_ImgButtonCtrl> mapButton;
};
