#pragma once
// The item a simple table's access makes by default: the base item reading the table's show-texts setting
// and cell image size, and measuring a hosted control by its preferred size.

#include "Graphics/GraphicsLib/Gfc/src/SimpleTableItemBase.h"

class SimpleTableItem : public SimpleTableItemBase
{
public:
    KVUI_DECLARE_CLASS(SimpleTableItem)
    using SimpleTableItemBase::SimpleTableItemBase;
    SimpleTableItem() = default;
    SimpleTableItem(const SimpleTableItem& kOther) : SimpleTableItemBase(kOther) {}

    bool IsTextShown(GTableCtrl* pkTable) override;
    GSize GetFixedImageSize(GTableCtrl* pkTable) override;
    void MeasureCell(GSize& kOut, GTableCtrl* pkTable, const GTableCellState& kState, int iKind) override;
    SimpleTableItemBase* CreateNew() const override;
};
