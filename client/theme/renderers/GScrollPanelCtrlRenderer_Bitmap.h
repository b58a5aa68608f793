#pragma once
// The scroll panel's renderer: the inner colour over what is drawn, unless the panel's flags say not to; its
// install gives the default scroll panel style (or, without one, the theme itself) a scroll frame template.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

class GScrollPanelCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GScrollPanelCtrlRenderer_Bitmap)
    GScrollPanelCtrlRenderer_Bitmap() = default;
    GScrollPanelCtrlRenderer_Bitmap(const GScrollPanelCtrlRenderer_Bitmap& other) = default;

    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    bool Install(GPropertyInterface* theme, int flag) override;
};
