#pragma once
// The tab's image: sized by GFC_Control_Tab_Size_Image (a side of 0 the image's own), blitted as it is or
// stretched to that size, in the default or disabled colour and combines.

#include "client/theme/renderers/GTabItemRenderer_Bitmap.h"

#include <gfc/GCtrlTextRenderer.h>

class GTabCtrlImageRenderer_Bitmap : public GCtrlObjectRenderer, public GTabItemContentRenderer
{
public:
    THEME_DECLARE_CLASS(GTabCtrlImageRenderer_Bitmap)
    GTabCtrlImageRenderer_Bitmap() = default;
    GTabCtrlImageRenderer_Bitmap(const GTabCtrlImageRenderer_Bitmap& other) = default;

    bool GetItemContentSize(GSize& out, GTabCtrl* tab, const GString& caption, GBitmap* image, uint32_t contentFlags,
                            GSize limit) override;
    bool PaintItemContent(GDrawContext& context, GTabCtrl* tab, const GString& caption, GBitmap* image,
                          const GRect& target, uint32_t contentFlags, const GRect& clip,
                          const GDrawPass& pass) override;
};
