#pragma once
// The fusion gauge (window 375, 188 wide): a strip with up to six stock pips and the fill of the next stock in a
// bar with its percentage, over up to three rows of five fusion-skill icons. A click on an icon goes to the
// gauge task as a control event; the fold button shrinks the window to the strip and back inside the window.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GObject.h>

#include <cstddef>
#include <cstdint>

class KvUI_BitmapFontCtrl;
class KvUI_IconCtrl;
class KvUI_ImgButtonCtrl;

// One fusion skill as the gauge task hands it to the window.
struct RvFusionSkillView
{
    static constexpr size_t TEXT_SIZE = 6144;
    int32_t iconId = -1; // -1: an empty slot
    char text[TEXT_SIZE] = {};
    uint8_t usable = 0;
    int32_t state = 0; // 0 normal, 1 dark, 2 action sweep, 3 pulsing, 4 highlighted
    float actionTotal = -1.0f;
    float actionElapsed = 0.0f;
    float cooldownTotal = -1.0f;
    float cooldownElapsed = 0.0f;
};

// The gauge strip's bar, its percentage and the stock pips.
struct FusionGaugeBarGroup
{
    static constexpr int PIPS = 6;
    GRef<GImageCtrl> bar;
    GRef<KvUI_BitmapFontCtrl> percentText;
    GRef<GImageCtrl> pips[PIPS];
};

class RvUI_Window_FusionGauge : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_FusionGauge)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_FUSION_GAUGE;
    static constexpr int ICONS = 15;
    static constexpr int FULL_WIDTH = 188;
    static constexpr int FOLDED_HEIGHT = 51;
    static constexpr int BAR_WIDTH = 151;
    static constexpr int BAR_HEIGHT = 7;
    static constexpr uint32_t BAR_COLOR = 0xFF04D8D5u;
    static constexpr uint32_t BAR_COLOR_BEFORE = 0xFF808080u;
    static constexpr uint32_t SLOT_COLOR = 0x1A9EC0E3u;
    static constexpr int32_t IMAGE_MINIMIZE = 61063;
    static constexpr int32_t IMAGE_BACKGROUND = 62479;
    static constexpr int32_t IMAGE_FRAME = 62480;
    static constexpr int32_t IMAGE_PIP = 62481;
    static constexpr int32_t IMAGE_FOLD = 62483;
    static constexpr int32_t SOUND_FOLD = 1010;
    static constexpr int32_t SOUND_UNFOLD = 1009;

    RvUI_Window_FusionGauge();
    RvUI_Window_FusionGauge(const RvUI_Window_FusionGauge& kOther);
    ~RvUI_Window_FusionGauge() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;

    // Pips 0 .. count-1 shown, their row ending at x 174; a count above six shows six.
    void SetStockMax(int32_t iCount);
    // The fill of the next stock (0-9999) and the number of full stocks.
    void SetGauge(int32_t iPartial, int32_t iFull);
    // The rows of icon frames for n skills and the window's height; a folded window stays folded.
    void SetSkillCount(int32_t iCount);
    // Index -1 empties all fifteen icons; an icon id of -1 empties the one icon.
    void SetSkillIcon(int32_t iIndex, RvFusionSkillView kView);

    bool IsFolded() const;
    int32_t GetStockMax() const { return stockMax; }
    int32_t GetSkillCount() const { return skillCount; }
    int GetFullHeight() const { return fullHeight; }
    const FusionGaugeBarGroup& GetGaugeGroup() const { return gaugeGroup; }
    KvUI_IconCtrl* GetIcon(int i) const { return i >= 0 && i < ICONS ? icons[i].Get() : nullptr; }
    GImageCtrl* GetIconFrame(int i) const { return i >= 0 && i < ICONS ? iconFrames[i].Get() : nullptr; }
    GImageCtrl* GetBottomLine() const { return bottomLine; }
    KvUI_ImgButtonCtrl* GetFoldButton() const { return foldButton; }

private:
    void ApplyFoldImage(int32_t iOffsetX);

    GRef<GImageCtrl> bottomLine;
    GRef<GImageCtrl> iconFrames[ICONS];
    GRef<KvUI_IconCtrl> icons[ICONS];
    GRef<KvUI_ImgButtonCtrl> foldButton;
    FusionGaugeBarGroup gaugeGroup;
    int32_t stockMax = 0;
    int32_t skillCount = ICONS;
    int fullWidth = FULL_WIDTH;
    int fullHeight = 165;
};
