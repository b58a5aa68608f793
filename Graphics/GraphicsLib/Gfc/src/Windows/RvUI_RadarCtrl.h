#pragma once
// The picture area of the mini-radar window (156 x 156): the radar picture its task renders, a frame and the
// moon-phase icon over it. While the pointer is over the radar window the area is first filled with the
// window's background colour.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"

#include <gfc/GCtrl.h>
#include <gfc/GImageCtrl.h>

#include <cstdint>

class RvUI_RadarCtrl : public GCtrl
{
public:
    static constexpr int SIZE = 156;
    static constexpr int32_t IMAGE_FRAME_BACK = 62137;
    static constexpr int32_t IMAGE_FRAME_FRONT = 62136;
    static constexpr int32_t IMAGE_MOON = 62138;
    static constexpr int MOON_CELL = 24;
    static constexpr int32_t GCD_KIND_PICTURE = 14;

    explicit RvUI_RadarCtrl(int32_t iWindowHandle);
    RvUI_RadarCtrl(const RvUI_RadarCtrl& kOther);
    ~RvUI_RadarCtrl() override;

    bool HandleInput(GInputMessage& kInput) override;
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

    GImageCtrl* GetMoonIcon() const { return moonIcon; }
    KvUI_ImageCtrl* GetRadarPicture() const { return radarPicture; }

protected:
    void OnPaint(GDrawContext& kContext, const GRect& kArea) override;

private:
    int32_t preferredWidth = SIZE;
    int32_t preferredHeight = SIZE;
    GRef<GImageCtrl> moonIcon;
    GRef<KvUI_ImageCtrl> radarPicture;
};
