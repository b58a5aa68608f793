#pragma once
// A menu item: the item skin of its state (else its inner colour), its picture or check mark in the image
// column, its caption and second text, and the arrow of an item that opens a menu.

#include "client/theme/language/ThemeClassRecord.h"

#include <gfc/GMenuCtrl.h>

class GMenuTextItemRenderer_Bitmap : public GMenuTextItemRenderer
{
public:
    THEME_DECLARE_CLASS(GMenuTextItemRenderer_Bitmap)
    GMenuTextItemRenderer_Bitmap() = default;
    GMenuTextItemRenderer_Bitmap(const GMenuTextItemRenderer_Bitmap& other) = default;

    bool GetItemSize(GSize& out, GMenuItem* item, GCtrl* menu) override;
    bool PaintItem(GMenuItem* item, GCtrl* menu, GDrawContext& context, const GRect& rect, uint32_t flags,
                   const GDrawPass& pass) override;
};
