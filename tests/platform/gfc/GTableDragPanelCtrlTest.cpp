// What the theme's table painting reads of the kit: the table's maps, selection and data size, the drag panel's
// block and the header's orientation.

#include <gfc/GHeaderCtrl.h>
#include <gfc/GTableDragPanelCtrl.h>

#include "tests/platform/gfc/GfcFixture.h"

namespace talveri::test {
namespace {

using TableKindsTest = GfcFixture;

TEST_F(TableKindsTest, TableMapsSelectionDataSizeDragBlockAndHeader)
{
    auto* table = new GTableCtrl(0x1100, GRectFromSize(0, 0, 100, 50));
    Desktop()->AddChild(table);
    table->Release();
    // Without the map flag an index maps to itself; with it through the map, -1 past its end.
    table->SetColumnMap({3, 1});
    EXPECT_EQ(table->MapColumn(0), 0);
    table->Init(nullptr, 0, static_cast<uint32_t>(GFC_CF_TABLE_COLUMNMAP >> 32));
    EXPECT_EQ(table->GetTableFlags(), GFC_CF_TABLE_COLUMNMAP);
    EXPECT_EQ(table->MapColumn(0), 3);
    EXPECT_EQ(table->MapColumn(2), -1);
    EXPECT_EQ(table->MapColumn(-1), -1);
    EXPECT_EQ(table->MapRow(5), 5);
    table->SetCellSelected(1, 2, true);
    EXPECT_TRUE(table->IsCellSelected(1, 2));
    EXPECT_FALSE(table->IsCellSelected(2, 1));
    table->SetCellSelected(1, 2, false);
    EXPECT_FALSE(table->IsCellSelected(1, 2));
    EXPECT_EQ(table->GetDataSize(), (GSize{100, 50}));

    GTableDragPanelCtrl panel(0x5000010);
    EXPECT_EQ(panel.GetSourceTable(), nullptr);
    panel.SetSource(table, 2, 1, 3, -4);
    EXPECT_EQ(panel.GetSourceTable(), table);
    EXPECT_EQ(panel.GetColumnCount(), 3);
    EXPECT_EQ(panel.GetRowCount(), 0);
    GHeaderCtrl vertical(1), other(7);
    EXPECT_EQ(vertical.GetOrientation(), 1);
    EXPECT_EQ(other.GetOrientation(), 0);
}

} // namespace
} // namespace talveri::test
