#pragma once
// The scroll frame's renderer: it draws nothing; its install gives the default scroll frame style its flags and
// a table child template.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

class GScrollFrameCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GScrollFrameCtrlRenderer_Bitmap)
    GScrollFrameCtrlRenderer_Bitmap() = default;
    GScrollFrameCtrlRenderer_Bitmap(const GScrollFrameCtrlRenderer_Bitmap& other) = default;

    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    bool Install(GPropertyInterface* theme, int flag) override;
};
