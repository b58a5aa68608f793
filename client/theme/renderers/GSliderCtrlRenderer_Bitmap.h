#pragma once
// The slider: background, the track split at the thumb into an inner and a filled part by the fill mode,
// the track's border and the items along it. The thumb is a child button.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

class GSliderCtrl;

class GSliderCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GSliderCtrlRenderer_Bitmap)
    GSliderCtrlRenderer_Bitmap() = default;
    GSliderCtrlRenderer_Bitmap(const GSliderCtrlRenderer_Bitmap& other) = default;

    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    bool Install(GPropertyInterface* theme, int flag) override;

    // The track state: 3 disabled, else 2 pressed or dragged, else 1 under the pointer, else 0; plus 8 in a
    // window that is not active, else plus 4 when focused.
    static int TrackState(GSliderCtrl* slider);
    // The colour state of an item part (Default, Disable, Winoff, WinoffDisable) from its paint flags.
    static int ItemColorState(uint32_t flags);
};
