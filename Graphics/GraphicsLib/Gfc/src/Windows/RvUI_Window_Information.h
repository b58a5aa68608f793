#pragma once
// The small field panel of one unit (windows 338, the own character, and 339, the partner devil): a portrait
// with a coloured ring, name and level, three gauges with their numbers, up to sixteen status icons with balloon
// texts, a pulsing colour mark over the portrait and a pulsing overlay. The information tasks fill it; its
// detail button is its only reactive control (task message 815 through the interface-event task).

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GObject.h>

#include <cstdint>
#include <list>

// What SetInformation shows (25 int32 words).
struct UnitInformationView
{
    int32_t imageId = 0;
    int32_t colorType = 0; // 0 blue, 1 green, 2 red; others keep the ring
    char name[64] = {};
    int32_t level = 0;
    int32_t gauge1Max = 0;
    int32_t gauge1Value = 0;
    int32_t gauge2Max = 0;
    int32_t gauge2Value = 0;
    int32_t gauge3Max = 0;
    int32_t gauge3Value = 0;
};
static_assert(sizeof(UnitInformationView) == 100);
// The information tasks' name of the record.
using RvInformationStatusRecord = UnitInformationView;

// One status icon: a palette image and its balloon text (text markup).
struct InformationEntry
{
    int32_t imageId = 0;
    char text[6144] = {};
};
using StatusIconEntry = InformationEntry;
using InformationEntryList = std::list<InformationEntry>;

class RvUI_Window_Information : public KvUI_WindowCtrl, public KvUI_AnimationClient
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Information)
    static constexpr int32_t WINDOW_ID_PLAYER = RV_WINDOW_INFORMATION_0;
    static constexpr int32_t WINDOW_ID_PARTNER = RV_WINDOW_INFORMATION_1;
    static constexpr int WIDTH = 182;
    static constexpr int HEIGHT = 61;
    static constexpr int ENTRY_COUNT = 16;
    static constexpr int GAUGE_WIDTH = 118;
    static constexpr int32_t IMAGE_RING = 62048;
    static constexpr int32_t IMAGE_DETAIL = 62451;
    static constexpr int32_t IMAGE_FRAME_SIDE = 62453;
    static constexpr int32_t IMAGE_FRAME_MIDDLE = 62454;
    static constexpr int32_t IMAGE_OVERLAY = 62551;
    static constexpr int32_t IMAGE_GAUGE_FRAME = 62028;
    static constexpr uint32_t RING_COLORS[3] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u};
    static constexpr uint32_t MARK_COLORS[5] = {0x9998B089u, 0x9954D1FFu, 0x99FF8AA8u, 0x99FFCC00u, 0x997F09F8u};

    explicit RvUI_Window_Information(int32_t iPanelKind = 0);
    RvUI_Window_Information(const RvUI_Window_Information& kOther);
    ~RvUI_Window_Information() override;

    void SetInformation(UnitInformationView kView);
    void SetEntries(InformationEntryList kEntries);
    void SetStatusMark(int32_t iKind);
    void ShowOverlay(bool bShow);
    // The information tasks' names of the four.
    void SetStatus(RvInformationStatusRecord kRecord) { SetInformation(kRecord); }
    void SetStatusIcons(InformationEntryList kEntries) { SetEntries(std::move(kEntries)); }
    void SetHighlight(int32_t iMode) { SetStatusMark(iMode); }
    void SetControlMarker(bool bShow) { ShowOverlay(bShow); }

    void BuildContents(int iArgument) override;
    bool HandleMessage(const GMessage& kMessage) override;
    bool Close(const WindowStateParam* pkParam) override;
    bool IsDragPoint(int iX, int iY) const override;
    void PaintBackground(GDrawContext& kContext) override;
    void Animate(float fTime) override;

    void AnimateMark(float fStep);
    void AnimateOverlay(float fStep);
    void UpdateDetailButtonImage(const GMessage& kMessage);

    int32_t panelKind;
    InformationEntryList entries;
    GRef<GImageCtrl> portrait;
    GRef<GImageCtrl> ringImage;
    GRef<GLabelCtrl> nameLabel;
    GRef<KvUI_BitmapFontCtrl> levelText;
    GRef<KvUI_ImgButtonCtrl> detailButton;
    GRef<GImageCtrl> markFill;
    GRef<GImageCtrl> overlayImage;
    GRef<GImageCtrl> gaugeBars[3];
    GRef<KvUI_BitmapFontCtrl> gaugeTexts[3];
    GRef<KvUI_ImgButtonCtrl> entryButtons[ENTRY_COUNT];
    float lastAnimateTime = 0.0f;
    float overlayStep = 1.0f;
    float markStep = 1.0f;
    float markAlpha = 0.0f;
    float overlayAlpha = 128.0f;

private:
    void ReleaseControls();
    void SetGauge(int iGauge, float fRatio, int32_t iValue, int32_t iMax, const char* pcText, uint32_t uiColor);
};
