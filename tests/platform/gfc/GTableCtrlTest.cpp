// Tables over a scripted data access: line sizes, hosted controls, relayout, the size query, tool-tip timers.

#include <gfc/GDraw.h>
#include <gfc/GImageCtrl.h>
#include <gfc/GTableCtrl.h>

#include "tests/platform/gfc/GfcFixture.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace talveri::test {
namespace {

// A grid of rows x columns; every row 20 high and every column 50 wide unless set; cell (1, 1) hosts a control.
struct ScriptedAccess : GTableAccess
{
    intptr_t GetInfo(GTableCtrl* table, int query, intptr_t a, intptr_t b, void* out) override
    {
        queries.push_back(query);
        switch (query) {
        case kGTableQueryCapabilities: return 0x1000043;
        case kGTableQueryColumns: return columns;
        case kGTableQueryRows: return rows;
        case kGTableQueryColumnWidth: return columnWidth;
        case kGTableQueryRowHeight: return a == 0 ? firstRowHeight : rowHeight;
        case kGTableQueryCellFlags: return hosted && a == 1 && b == 1 ? 0x1030 : 0x1000;
        default: return GTableAccess::GetInfo(table, query, a, b, out);
        }
    }
    GCtrl* GetCellControl(GTableCtrl*, const GTableCell& cell) override
    {
        return cell == GTableCell{1, 1} ? hosted : nullptr;
    }
    int columns = 3, rows = 4;
    int columnWidth = 50, rowHeight = 20, firstRowHeight = 20;
    GCtrl* hosted = nullptr;
    std::vector<int> queries;
};

class GTableCtrlTest : public GfcFixture
{
protected:
    void SetUp() override
    {
        GfcFixture::SetUp();
        access = new ScriptedAccess();
        table = new GTableCtrl(0x1100, GRectFromSize(10, 10, 200, 100));
        Desktop()->AddChild(table);
        table->Release();
    }
    void TearDown() override
    {
        GfcFixture::TearDown();
        access->Release();
    }
    // Every line sized from the content (flag 0x10).
    void ContentSized()
    {
        GTableHeaderRecord record;
        record.flags = 0x10;
        for (int i = 0; i < table->GetRowCount(); ++i)
            table->SetRowRecord(i, record);
        for (int i = 0; i < table->GetColumnCount(); ++i)
            table->SetColumnRecord(i, record);
        table->RelayoutCells();
    }
    ScriptedAccess* access = nullptr;
    GTableCtrl* table = nullptr;
};

TEST_F(GTableCtrlTest, LaysOutCellsFromRecordsAndMeasures)
{
    GCtrl* hosted = new GCtrl(0x1100, GRect());
    table->AddChild(hosted);
    hosted->Release();
    access->hosted = hosted;
    ASSERT_TRUE(table->Init(access, 0x4001000, 0));
    EXPECT_EQ(table->GetRowCount(), 4);
    EXPECT_EQ(table->GetColumnCount(), 3);
    ContentSized();
    GRect rect;
    ASSERT_TRUE(table->GetCellRect(1, 1, rect));
    EXPECT_EQ(rect, GRectFromSize(50, 20, 50, 20));
    EXPECT_EQ(hosted->GetRect(), rect); // placed at its cell
    EXPECT_FALSE(table->GetCellRect(4, 0, rect)); // past the grid: nothing
    EXPECT_FALSE(table->GetCellRect(0, -1, rect));
    EXPECT_EQ(table->CellAt(120, 70), (GTableCell{3, 2}));
    EXPECT_EQ(table->CellAt(160, 10), GTableCell{}); // right of the last column
    EXPECT_FALSE(table->SetCurrentCell(9, 0));
    EXPECT_TRUE(table->SetCurrentCell(kGTableNone, 1));

    // Fixed sizes and minima win over the measure; the records' own maxima keep sums in range.
    GTableHeaderRecord fixed;
    fixed.fixedSize = 7;
    table->SetRowRecord(99, fixed); // past the end: the last row
    GTableHeaderRecord huge;
    huge.size = INT_MAX;
    table->SetColumnRecord(0, huge);
    table->SetColumnRecord(1, huge);
    table->RelayoutCells();
    EXPECT_EQ(table->GetRowHeight(3), 7);
    EXPECT_EQ(table->GetContentSize().width, INT_MAX); // 2 x INT_MAX + 50, clipped
    ASSERT_TRUE(table->GetCellRect(0, 2, rect));
    EXPECT_EQ(rect.left, INT_MAX);
}

TEST_F(GTableCtrlTest, ChangeNotificationsRelayoutAndTheSizeQueryCountsTheBars)
{
    table->Init(access, 0x4001000, 0);
    ContentSized();
    EXPECT_EQ(table->FindChildByName("VScroll", false), nullptr); // 80 high fits in 100
    access->rows = 10;
    access->queries.clear();
    table->NotifyTableChange(GTableChange{0, 0, 0}, GTableChange{2, 4, 6}, false);
    ContentSized();
    EXPECT_EQ(table->GetRowCount(), 10);
    GCtrl* v = table->FindChildByName("VScroll", false);
    ASSERT_NE(v, nullptr); // 200 high: a bar
    EXPECT_TRUE(v->IsVisible());
    GSize size;
    ASSERT_TRUE(table->GetPreferredSize(size, 1));
    EXPECT_EQ(size, (GSize{150 + 11, 200}));
    table->SetCtrlFlags(table->GetFlagWord1(), table->GetFlagWord2() | 0x1); // the vertical bar not counted
    ASSERT_TRUE(table->GetPreferredSize(size, 1));
    EXPECT_EQ(size.width, 150);
    ASSERT_TRUE(table->GetPreferredSize(size, 4));
    EXPECT_EQ(size, (GSize{INT_MAX, INT_MAX}));
    // Both sides untouched: nothing asked of the access.
    access->queries.clear();
    EXPECT_EQ(table->NotifyTableChange(GTableChange{}, GTableChange{}, false), 1);
    EXPECT_TRUE(access->queries.empty());
    // The wheel scrolls by a row.
    GMessage wheel;
    wheel.id = GFC_Input_Mouse_Message_OnWheel;
    wheel.param[0] = -256;
    EXPECT_TRUE(table->HandleMessage(wheel));
    EXPECT_EQ(table->GetScrollOrigin().y, 40);
    EXPECT_EQ(table->GetVisibleRows().first, 2);
}

// A change in one row reads the other rows' sizes again only when a property change came since that can reach the
// table: its own map, a control below it (a hosted one), a style or the theme; not a colour animated elsewhere.
TEST_F(GTableCtrlTest, OneRowsChangeReadsEveryRowAgainOnlyForPropertyChangesThatReachTheTable)
{
    GCtrl* hosted = new GCtrl(0x1100, GRect());
    table->AddChild(hosted);
    hosted->Release();
    access->hosted = hosted;
    table->Init(access, 0x4001000, 0);
    ContentSized();
    GImageCtrl* elsewhere = new GImageCtrl(0x1100, GRectFromSize(300, 0, 20, 20));
    Desktop()->AddChild(elsewhere);
    elsewhere->Release();
    const uint16_t id = GFC_Control_Image_Color_Inner; // an int the table's sizes do not read
    int32_t value = 0;
    const struct
    {
        const char* what;
        std::function<void()> make;
        int rowsRead;
    } changes[] = {
        {"no property change", [] {}, 1},
        {"a colour on a control elsewhere", [&] { elsewhere->Properties().SetColor(id, ++value); }, 1},
        {"the table's own map", [&] { table->Properties().SetInt(id, ++value); }, 4},
        {"the hosted control's own map", [&] { hosted->Properties().SetInt(id, ++value); }, 4},
        {"the desktop's own map, above the table", [&] { Desktop()->Properties().SetInt(id, ++value); }, 4},
        {"the theme", [&] { GGetCurrentTheme()->Properties().SetInt(id, ++value); }, 4},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        access->queries.clear();
        table->RelayoutCellsFrom(2, 1);
        EXPECT_EQ(std::count(access->queries.begin(), access->queries.end(), kGTableQueryRowHeight),
                  change.rowsRead);
        EXPECT_EQ(table->GetContentSize().height, 80);
    }
}

TEST_F(GTableCtrlTest, ToolTipTimersAcrossTheTickWrap)
{
    struct TipTable : GTableCtrl
    {
        TipTable() : GTableCtrl(0x1100, GRectFromSize(300, 300, 100, 100)) {}
        void OnTimer(uint16_t id) override { fired.push_back(plat::testing::GfcIdName(id)); }
        std::vector<std::string> fired;
    };
    TipTable* tips = new TipTable();
    Desktop()->AddChild(tips);
    tips->Release();
    host->AdvanceMilliseconds((0x100000000ull - GetTickCount()) - 200);
    host->Move(350, 350);
    host->Frame(0.3);
    host->Move(351, 350); // moving again restarts the rest
    host->Frame(0.3);
    EXPECT_TRUE(tips->fired.empty());
    host->Frame(0.3); // 600 ms at rest, past the wrap
    EXPECT_EQ(tips->fired, (std::vector<std::string>{"GFC_Control_Timer_ToolTip_Show"}));
    host->Move(10, 590); // pointer gone
    host->Frame(0.2);
    EXPECT_EQ(tips->fired.back(), "GFC_Control_Timer_ToolTip_Hide");
    EXPECT_EQ(tips->fired.size(), 2u);
}

TEST_F(GTableCtrlTest, CellBackgroundsPaintThroughTheStylesCellPart)
{
    GObject* object = table->GetPropertyObject(GFC_Control_Table_Renderer_Cell);
    ASSERT_NE(object, nullptr);
    auto* part = static_cast<GTableCellRenderer*>(object->CastToClass(GTableCellRenderer::StaticType()->classId));
    ASSERT_NE(part, nullptr);
    const struct
    {
        uint32_t flags;
        std::vector<GDrawOpType> ops;
    } cases[] = {{0, {}},
                 {0x80, {GDrawOpType::Fill}},
                 {0x10, {GDrawOpType::Outline}},
                 {0x90 | 0x2000000, {GDrawOpType::Fill, GDrawOpType::Outline}}};
    for (const auto& c : cases) {
        GDrawContext context;
        context.Begin(GRect{0, 0, 99, 99});
        GTableCellState state;
        state.rect = GRect{5, 5, 44, 24};
        state.flags = c.flags;
        uint32_t value = 7;
        EXPECT_EQ(part->DrawCell(context, table, state, value), !c.ops.empty()) << c.flags;
        EXPECT_EQ(value, 0u);
        std::vector<GDrawOpType> ops;
        for (const GDrawOp& op : context.Operations()) {
            ops.push_back(op.type);
            EXPECT_EQ(op.rect.left, 5);
        }
        EXPECT_EQ(ops, c.ops) << c.flags;
    }
}

} // namespace
} // namespace talveri::test
