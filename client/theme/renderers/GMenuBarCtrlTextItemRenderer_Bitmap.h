#pragma once
// A menu-bar item: measured from its caption in both fonts and its picture; drawn in the item skin of its
// state (else its inner colour) with the picture and the caption centred.

#include "client/theme/language/ThemeClassRecord.h"

#include <gfc/GMenuCtrl.h>

class GMenuBarCtrlTextItemRenderer_Bitmap : public GMenuTextItemRenderer
{
public:
    THEME_DECLARE_CLASS(GMenuBarCtrlTextItemRenderer_Bitmap)
    GMenuBarCtrlTextItemRenderer_Bitmap() = default;
    GMenuBarCtrlTextItemRenderer_Bitmap(const GMenuBarCtrlTextItemRenderer_Bitmap& other) = default;

    bool GetItemSize(GSize& out, GMenuItem* item, GCtrl* menu) override;
    bool PaintItem(GMenuItem* item, GCtrl* menu, GDrawContext& context, const GRect& rect, uint32_t flags,
                   const GDrawPass& pass) override;
};
