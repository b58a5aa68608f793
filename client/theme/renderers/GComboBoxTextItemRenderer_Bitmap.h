#pragma once
// One combo item (the shown item, the edit item's background, or a row of the open list): the skin of its
// state (no fallback) or a fill in its inner colour, then its caption in the state's colours.

#include "client/theme/language/ThemeClassRecord.h"

#include <gfc/GComboBoxCtrl.h>

class GComboBoxTextItemRenderer_Bitmap : public GComboBoxTextItemRenderer
{
public:
    THEME_DECLARE_CLASS(GComboBoxTextItemRenderer_Bitmap)
    GComboBoxTextItemRenderer_Bitmap() = default;
    GComboBoxTextItemRenderer_Bitmap(const GComboBoxTextItemRenderer_Bitmap& other) = default;

    bool PaintItem(int item, GComboBoxCtrl* combo, GDrawContext& context, const GRect& rect, uint32_t flags,
                   const GDrawPass& pass) override;
};
