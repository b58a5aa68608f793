#pragma once
// A menu-bar separator: its Disable skin when disabled and defined, else its Default skin, else a filled
// rectangle with a line and, when it is more than a pixel high, a shadow line under it.

#include "client/theme/language/ThemeClassRecord.h"

#include <gfc/GMenuCtrl.h>

class GMenuBarCtrlSeparatorItemRenderer_Bitmap : public GMenuSeparatorItemRenderer
{
public:
    THEME_DECLARE_CLASS(GMenuBarCtrlSeparatorItemRenderer_Bitmap)
    GMenuBarCtrlSeparatorItemRenderer_Bitmap() = default;
    GMenuBarCtrlSeparatorItemRenderer_Bitmap(const GMenuBarCtrlSeparatorItemRenderer_Bitmap& other) = default;

    bool GetItemSize(GSize& out, GMenuItem* item, GCtrl* menu) override;
    bool PaintItem(GMenuItem* item, GCtrl* menu, GDrawContext& context, const GRect& rect, uint32_t flags,
                   const GDrawPass& pass) override;
};
