#pragma once
// The size grip's renderer: one skin per state (active or window off; normal, under the pointer or disabled),
// no fallback between them; without its skin the grip is filled with its inner colour unless told not to.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

class GSizeGripCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GSizeGripCtrlRenderer_Bitmap)
    GSizeGripCtrlRenderer_Bitmap() = default;
    GSizeGripCtrlRenderer_Bitmap(const GSizeGripCtrlRenderer_Bitmap& other) = default;

    bool GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control) override;
    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    bool Install(GPropertyInterface* theme, int flag) override;

    // 0 active, 3 window off; plus 2 disabled, else plus 1 under the pointer.
    static int GripState(const GCtrl* control);
};
