#pragma once
// The edit's selection: every run of the selected text filled in the selection colour of the edit's state.

#include "client/theme/language/ThemeClassRecord.h"

#include <gfc/GEditCtrl.h>

class GEditSelectRenderer_Bitmap : public GEditSelectRenderer
{
public:
    THEME_DECLARE_CLASS(GEditSelectRenderer_Bitmap)
    GEditSelectRenderer_Bitmap() = default;
    GEditSelectRenderer_Bitmap(const GEditSelectRenderer_Bitmap& other) = default;

    bool GetSize(GSize& out, int sizeKind, GCtrl* control) override;
    bool GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control) override;
    bool PaintSelection(GDrawContext& context, GEditCtrl* edit, int32_t start, int32_t end,
                        const GRect& visible) override;
};
