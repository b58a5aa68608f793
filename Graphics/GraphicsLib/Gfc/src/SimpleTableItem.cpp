#include "Graphics/GraphicsLib/Gfc/src/SimpleTableItem.h"

#include "Graphics/GraphicsLib/Gfc/src/SimpleTableCtrl.h"

KVUI_IMPLEMENT_CLASS_KIND(SimpleTableItem, SimpleTableItemBase, kGTypeKindItem)

bool SimpleTableItem::IsTextShown(GTableCtrl* pkTable)
{
    const SimpleTableCtrl* pkSimple = KvUI_Cast<SimpleTableCtrl>(pkTable);
    return pkSimple ? pkSimple->GetShowTexts() : true;
}

GSize SimpleTableItem::GetFixedImageSize(GTableCtrl* pkTable)
{
    const SimpleTableCtrl* pkSimple = KvUI_Cast<SimpleTableCtrl>(pkTable);
    return pkSimple ? pkSimple->GetCellImageSize() : GSize{0, 0};
}

// A hosted control measures as its preferred size; the other cells as the base item lays them out (a text
// table would otherwise measure as nothing and its content-sized lines collapse).
void SimpleTableItem::MeasureCell(GSize& kOut, GTableCtrl* pkTable, const GTableCellState& kState, int iKind)
{
    if (GetChildCtrl()) {
        MeasureHostedControl(kOut, pkTable, iKind);
        return;
    }
    SimpleTableItemBase::MeasureCell(kOut, pkTable, kState, iKind);
}

SimpleTableItemBase* SimpleTableItem::CreateNew() const
{
    return new (std::nothrow) SimpleTableItem();
}
