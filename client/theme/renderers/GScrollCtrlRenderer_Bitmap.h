#pragma once
// The scroll bar's shaft: the parts before, after and under the thumb, each in the shaft skin of its own
// state (Press only while the held part is under the pointer); no colour when a skin is missing. The arrow
// buttons and the thumb are child buttons that paint themselves.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

class GScrollCtrl;

class GScrollCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GScrollCtrlRenderer_Bitmap)
    GScrollCtrlRenderer_Bitmap() = default;
    GScrollCtrlRenderer_Bitmap(const GScrollCtrlRenderer_Bitmap& other) = default;

    bool GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control) override;
    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    bool Install(GPropertyInterface* theme, int flag) override;

    struct ShaftPart
    {
        GRect rect;
        int state; // index into the 16 shaft skins
    };
    // The parts drawn, in drawing order (before the thumb, after it, under it); their count.
    static int ShaftParts(GScrollCtrl* scroll, ShaftPart (&parts)[3]);
};
