#pragma once
// A menu separator: its Default or Disable skin (no fallback between them), else the kit's line.

#include "client/theme/language/ThemeClassRecord.h"

#include <gfc/GMenuCtrl.h>

class GMenuSeparatorItemRenderer_Bitmap : public GMenuSeparatorItemRenderer
{
public:
    THEME_DECLARE_CLASS(GMenuSeparatorItemRenderer_Bitmap)
    GMenuSeparatorItemRenderer_Bitmap() = default;
    GMenuSeparatorItemRenderer_Bitmap(const GMenuSeparatorItemRenderer_Bitmap& other) = default;

    bool PaintItem(GMenuItem* item, GCtrl* menu, GDrawContext& context, const GRect& rect, uint32_t flags,
                   const GDrawPass& pass) override;
};
