#pragma once
// The combo box: its shown item (or, for an editable box, its edit item) drawn through the box's item part
// inside the edit margin; the region of the view- or edit-item skin of its state. Install builds the box's
// parts and its default input bindings.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

class GComboBoxCtrl;

class GComboBoxCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GComboBoxCtrlRenderer_Bitmap)
    GComboBoxCtrlRenderer_Bitmap() = default;
    GComboBoxCtrlRenderer_Bitmap(const GComboBoxCtrlRenderer_Bitmap& other) = default;

    bool GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control) override;
    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    bool Install(GPropertyInterface* theme, int flag) override;

    // The six-state skin index of the shown or edit item: 5 disabled, else 4 while the list is open, else
    // 2 (plus 1 when hot) when selected, else 1 when hot, else 0.
    static int ViewSkinState(const GComboBoxCtrl* combo, bool selected);
};
