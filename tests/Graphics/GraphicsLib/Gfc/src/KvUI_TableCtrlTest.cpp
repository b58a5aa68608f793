// The table control: grid reflow, cell and part addressing, selection, hover, notifications and painting.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Ctrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TabContentsCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ui_test {
namespace {

// A composite cell of two parts, 30 x 20.
class TwoPartCell : public KvUI_TableCellCtrl
{
public:
    // Each part starts with the reference of its creation, AddChild makes the cell its holder, and
    // Release gives up the first one. The array therefore holds plain pointers that are valid as
    // long as the cell keeps its children.
    TwoPartCell()
    {
        SetPlacement(0, 0, 0, 30, 20);
        // The loop variable is a reference to the array slot, so the assignment in the body fills
        // m_apkParts itself.
        for (KvUI_Ctrl*& pkPart : m_apkParts) {
            pkPart = new KvUI_Ctrl(10, 10);
            pkPart->SetGCD(GCD(0, 3));
            AddChild(pkPart);
            pkPart->Release();
        }
    }
    // Indexes 0 and 1 give a part; -1, 2 and anything further out give nullptr instead of reading
    // past the array.
    GCtrl* GetCellPart(int iIndex) override { return iIndex >= 0 && iIndex < 2 ? m_apkParts[iIndex] : nullptr; }
    KvUI_Ctrl* m_apkParts[2];
};

// A window's access class: rows of two-part cells numbered by row and column.
class RowAccess : public KvUI_TableAccess
{
public:
    // With 1 the table numbers a cell by row and column: the cell at row 2, column 1 gets main
    // index 2 and sub index 1, not a running index of 5.
    int32_t GetGCDMainAndSubIndexType() const override { return 1; }
    GCtrl* CreateCellControl(KvUI_TableCtrl* pkTable, int32_t) override
    {
        TwoPartCell* pkCell = new TwoPartCell();
        // The cell has to take the table's address first, because the next line hands the cell's
        // own address down to its parts. In the other order the parts would get an address without
        // the window and the table in it.
        InheritGCDToCellCtrl(pkTable, pkCell);
        pkCell->SetGCDToCellParts(pkCell->GetGCD());
        return pkCell;
    }
};

// A window that resolves its last table by address.
class TableWindow : public TestWindow
{
public:
    // Just the kind is compared, so an address with any handle or sub id of that kind resolves to
    // the table added last, or to nullptr when none is set. Other kinds go to the base window.
    GCtrl* GetControlByGCD(const GCD& kGCD) override
    {
        return kGCD.m_iKind == KvUI_TableCtrl::GCD_KIND ? m_pkTable : TestWindow::GetControlByGCD(kGCD);
    }
    // Holds no reference; AddTable sets it and RemoveTable resets it.
    KvUI_TableCtrl* m_pkTable = nullptr;
};

// Gives each test a registered 400 x 300 window at the screen origin, so cell coordinates inside a
// table at (0, 0) are also the mouse coordinates. Tables come from AddTable and belong to the
// window; the notifications are read back from the manager's shared queue.
class KvUI_TableCtrlTest : public UiTest
{
protected:
    // The UI must run before the window is registered. Sound is switched on because several tests
    // read the pending sound, and the queue and that sound are reset last so that nothing from the
    // setup is counted as a test's result.
    void SetUp() override
    {
        UiTest::SetUp();
        StartUi();
        KvUI_GFCManager::SetSoundEnabled(true);
        m_pkWindow = new TableWindow();
        m_iHandle = KvUI_GFCManager::RegisterControl(m_pkWindow, 2);
        m_pkWindow->Release();
        m_pkWindow->SetPlacement(0, 0, 0, 400, 300);
        // Puts the window into its open state; the closing tests read 1 for it and 4 after a
        // close.
        m_pkWindow->OnRestore(nullptr, nullptr);
        KvUI_GFCManager::ClearEventQueue();
        KvUI_GFCManager::SetPendingSound(-1);
    }
    // An icon table (type 3) of the columns in the window at (0, 0), with the cells given.
    KvUI_TableCtrl* AddTable(int32_t iColumns, int iCells, KvUI_TableAccess* pkAccess = nullptr, int32_t iType = 3,
                             int32_t iMode = 0)
    {
        // A null access is allowed: the table then supplies a default one, which the tests reach
        // through GetAccess().
        KvUI_TableCtrl* pkTable = new KvUI_TableCtrl(iType, iColumns, 0, 0, pkAccess);
        // The address comes before the insertions, since a cell takes the window handle, kind and
        // sub id from its table when it is created.
        pkTable->SetGCD(GCD(m_iHandle, KvUI_TableCtrl::GCD_KIND, 0x40));
        pkTable->SetPlacement(0, 0, 0, 300, 200);
        m_pkWindow->AddChild(pkTable);
        // A second AddTable replaces this pointer while the earlier table stays a child of the
        // window, so events sent by address reach the newest table.
        m_pkWindow->m_pkTable = pkTable;
        pkTable->Release();
        // In mode 0 an insertion adds one cell, in mode 1 a whole row: three insertions into two
        // columns give 3 cells or 6. The index -1 appends, and one RenumberCells after the loop
        // numbers them together.
        for (int i = 0; i < iCells; ++i) {
            EXPECT_TRUE(pkTable->InsertItem(-1, iMode, false, false));
        }
        pkTable->RenumberCells();
        return pkTable;
    }
    // Type 4 events carry the notification code as their value and the cell's address as their
    // GCD. Both are copied out, so the result stays usable after the queue is cleared.
    std::vector<std::pair<int32_t, GCD>> Notifications() const
    {
        std::vector<std::pair<int32_t, GCD>> kFound;
        for (const auto& kEntry : KvUI_GFCManager::GetEventQueue())
            if (kEntry.second->m_iType == 4) {
                const auto* pkEvent = static_cast<const KvUI_ValueEvent*>(kEntry.second);
                kFound.emplace_back(pkEvent->m_iValue, pkEvent->m_kGCD);
            }
        return kFound;
    }
    static int32_t MainOf(GCtrl* pkCell) { return KvUI_Base::Of(pkCell)->GetGCD().m_iMainIndex; }
    // The window held the table's reference, as AddTable gave up its own. The lookup pointer is
    // reset too, or GetControlByGCD would go on answering with a table that is no longer in the
    // window.
    void RemoveTable(KvUI_TableCtrl* pkTable)
    {
        m_pkWindow->RemoveChild(pkTable);
        m_pkWindow->m_pkTable = nullptr;
    }

    TableWindow* m_pkWindow = nullptr;
    int32_t m_iHandle = 0;
};

TEST_F(KvUI_TableCtrlTest, CellsFlowRowMajorThroughInsertionAndRemoval)
{
    // Six cells in four columns make a row of 4 and a row of 2. GetItemCount takes 1 for rows and
    // 0 for cells.
    KvUI_TableCtrl* pkTable = AddTable(4, 6);
    EXPECT_EQ(pkTable->GetItemCount(1), 2);
    EXPECT_EQ(pkTable->GetItemCount(0), 6);
    std::vector<GCtrl*> kCells;
    for (int i = 0; i < 6; ++i)
        kCells.push_back(pkTable->GetCellByIndex(i));
    // Index 5 is 1 x 4 + 1, hence row 1, column 1. The value -1 stands for the last one, both as
    // an index and as a row and column.
    EXPECT_EQ(kCells[5], pkTable->GetCellControl(1, 1));
    EXPECT_EQ(pkTable->GetCellByIndex(-1), kCells[5]);
    EXPECT_EQ(pkTable->GetCellControl(-1, -1), kCells[5]);

    // The new cell takes index 1 and pushes the later ones on by one: old cell 1 goes to column 2,
    // and old cell 5 becomes index 6, which is row 1, column 2.
    ASSERT_TRUE(pkTable->InsertItem(1, 0, true, true));
    EXPECT_EQ(pkTable->GetCellControl(1, 2), kCells[5]);
    EXPECT_EQ(pkTable->GetCellControl(0, 2), kCells[1]);
    GCtrl* pkNew = pkTable->GetCellControl(0, 1);
    ASSERT_NE(pkNew, nullptr);
    EXPECT_EQ(std::find(kCells.begin(), kCells.end(), pkNew), kCells.end());
    EXPECT_EQ(MainOf(kCells[5]), 6); // renumbered by running index
    EXPECT_EQ(pkNew->GetParentCtrl(), pkTable);
    // This reference keeps the cell alive through its removal, so that its parent and count can
    // still be read. The count of 1 checked below is this one, which shows that the table gave up
    // its own.
    pkNew->AddRef();

    ASSERT_TRUE(pkTable->RemoveItem(1, 0, true, true));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(pkTable->GetCellByIndex(i), kCells[static_cast<size_t>(i)]) << i;
    }
    EXPECT_EQ(pkTable->GetCellControl(1, 2), nullptr);
    EXPECT_EQ(pkTable->GetItemCount(0), 6);
    EXPECT_EQ(pkNew->GetParentCtrl(), nullptr); // released by the table
    EXPECT_EQ(pkNew->GetRefCount(), 1);
    pkNew->Release();

    // Appending to a full last row adds a row with one cell; removing it removes the row.
    pkTable->InsertItem(-1, 0, false, false);
    // Six cells and two more fill both rows of four, so the row count holds at 2; the ninth cell
    // is the one that opens row 2.
    pkTable->InsertItem(-1, 0, false, false);
    EXPECT_EQ(pkTable->GetItemCount(1), 2);
    pkTable->InsertItem(-1, 0, false, false);
    EXPECT_EQ(pkTable->GetItemCount(1), 3);
    EXPECT_EQ(pkTable->GetAccess()->GetRowCellCount(pkTable, 2), 1);
    pkTable->RemoveItem(-1, 0, false, false);
    EXPECT_EQ(pkTable->GetItemCount(1), 2);

    // A selector other than 0 and 1 answers -1 and writes a log line, so a caller can tell it from
    // an empty table's 0.
    EXPECT_EQ(pkTable->GetItemCount(2), -1);
    EXPECT_NE(LastLogLine().find("GetItemCount Error!"), std::string::npos);
}

TEST_F(KvUI_TableCtrlTest, TheCellsAreTheSimpleTablesItemsPlacedByTheKit)
{
    KvUI_TableCtrl* pkTable = AddTable(4, 6);
    ASSERT_EQ(pkTable->GetRowCount(), 2);
    ASSERT_EQ(pkTable->GetColumnCount(), 4);
    for (int32_t r = 0; r < 2; ++r) {
        for (int32_t c = 0; c < 4; ++c) {
            // GetItem takes the column first and the row second, the reverse of GetCellControl
            // below.
            const SimpleTableItemBase* pkItem = pkTable->GetItem(c, r);
            ASSERT_NE(pkItem, nullptr) << r << "," << c; // every position has an item, possibly empty
            GCtrl* pkCell = pkTable->GetCellControl(r, c);
            EXPECT_EQ(pkItem->GetChildCtrl(), pkCell) << r << "," << c;
            // Row 1 holds two cells, so its columns 2 and 3 have an item without a control, and
            // there is no parent or rectangle to compare.
            if (!pkCell)
                continue;
            EXPECT_EQ(pkCell->GetParentCtrl(), pkTable);
            // Icon cells of 37 x 37 in lines sized to them.
            EXPECT_EQ(pkCell->GetRect(), GRectFromSize(c * 37, r * 37, 37, 37)) << r << "," << c;
        }
    }
    EXPECT_EQ(pkTable->GetCellControl(1, 2), nullptr);
    EXPECT_EQ(pkTable->GetContentSize(), (GSize{4 * 37, 2 * 37}));

    // In a single row the cells after a removed one move back and the row's last position empties.
    KvUI_TableCtrl* pkRow = AddTable(4, 3);
    // The pointers are taken before the removal, so the checks follow the same controls to their
    // new places and do not merely count cells.
    GCtrl* pkSecond = pkRow->GetCellControl(0, 1);
    GCtrl* pkThird = pkRow->GetCellControl(0, 2);
    ASSERT_TRUE(pkRow->RemoveItem(0, 0, true, true));
    EXPECT_EQ(pkRow->GetItemCount(0), 2);
    EXPECT_EQ(pkRow->GetCellControl(0, 0), pkSecond);
    EXPECT_EQ(pkRow->GetCellControl(0, 1), pkThird);
    EXPECT_EQ(pkRow->GetCellControl(0, 2), nullptr);
    EXPECT_EQ(pkSecond->GetRect().left, 0);
    EXPECT_EQ(MainOf(pkThird), 1);
    // Inserting into the row's front moves them on again.
    ASSERT_TRUE(pkRow->InsertItem(0, 0, true, true));
    EXPECT_EQ(pkRow->GetCellControl(0, 1), pkSecond);
    EXPECT_EQ(pkRow->GetCellControl(0, 2), pkThird);
    EXPECT_EQ(pkRow->GetRowCount(), 1);
}

TEST_F(KvUI_TableCtrlTest, NegativeAndOversizedIndexesAnswerNone)
{
    KvUI_TableCtrl* pkTable = AddTable(4, 6);
    struct Case
    {
        const char* pcWhat;
        int32_t iRow, iColumn;
    };
    // Only -1 means the last, so -2 and -3 find nothing. Row 1, column 2 lies inside the four
    // columns but past the two cells of that row, and column 4 of row 0 does not run on into row
    // 1.
    const Case akCases[] = {
        {"row -2", -2, 0}, {"column -3", 0, -3}, {"row past the grid", 2, 0}, {"column past the row", 1, 2},
        {"large negative", INT32_MIN, INT32_MIN}, {"column past the columns", 0, 4},
    };
    for (const Case& kCase : akCases) {
        EXPECT_EQ(pkTable->GetCellControl(kCase.iRow, kCase.iColumn), nullptr) << kCase.pcWhat;
    }
    // With six cells the valid indexes are 0 to 5, so 6 is the first one past the end; the extreme
    // values cover the limits of the type.
    for (int32_t iIndex : {-2, -100, 6, 100, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(pkTable->GetCellByIndex(iIndex), nullptr) << iIndex;
    }
    // Both start at 0, a valid position, so the -1 expected after the first call proves that the
    // outputs are written for an index that is not found.
    int32_t iRow = 0;
    int32_t iColumn = 0;
    for (int32_t iMain : {-1, -7, 6, INT32_MAX}) {
        KvUI_TableCtrl::GetCellRowColumn(pkTable, GCD(m_iHandle, 5, 0, iMain, -1), iRow, iColumn);
        EXPECT_EQ(iRow, -1) << iMain;
        EXPECT_EQ(iColumn, -1) << iMain;
    }
    // Insertion and removal take any negative index as the end.
    GCtrl* pkLast = pkTable->GetCellByIndex(5);
    // Unlike the lookups, where -9 would find nothing, an insertion at -9 appends: the old last
    // cell stays at index 5 and the new one is index 6.
    EXPECT_TRUE(pkTable->InsertItem(-9, 0, false, false));
    EXPECT_EQ(pkTable->GetCellByIndex(5), pkLast);
    EXPECT_NE(pkTable->GetCellByIndex(6), nullptr);
    EXPECT_TRUE(pkTable->RemoveItem(INT32_MIN, 0, false, false));
    EXPECT_EQ(pkTable->GetCellByIndex(6), nullptr);

    // The column count stays at least 1.
    KvUI_TableCtrl* pkNoColumns = AddTable(0, 3);
    EXPECT_EQ(pkNoColumns->GetAccess()->GetColumnCount(), 1);
    EXPECT_EQ(pkNoColumns->GetItemCount(1), 3);
    // The limit holds in the setter as well as in the constructor, so a row can't have zero or
    // fewer columns and an index can always be divided by the count.
    pkNoColumns->GetAccess()->SetColumnCount(-4);
    EXPECT_EQ(pkNoColumns->GetAccess()->GetColumnCount(), 1);
}

TEST_F(KvUI_TableCtrlTest, CellsAndTheirPartsCarryTheTablesAddress)
{
    RowAccess* pkAccess = new RowAccess();
    // Mode 1 inserts rows, so the count of 3 gives three rows of two cells, six in all, each made
    // by RowAccess.
    KvUI_TableCtrl* pkTable = AddTable(2, 3, pkAccess, 5, 1);
    pkAccess->Release();
    EXPECT_EQ(pkTable->GetItemCount(1), 3);
    for (int32_t r = 0; r < 3; ++r) {
        for (int32_t c = 0; c < 2; ++c) {
            // The cast is valid because this table's access creates nothing but TwoPartCell. The
            // default access used further down gives no cells at all for type 5.
            auto* pkCell = static_cast<TwoPartCell*>(pkTable->GetCellControl(r, c));
            ASSERT_NE(pkCell, nullptr);
            const GCD& kCell = pkCell->GetGCD();
            EXPECT_EQ(kCell.m_iWindowHandle, m_iHandle);
            EXPECT_EQ(kCell.m_iKind, 5);
            EXPECT_EQ(kCell.m_iSubId, 0x40);
            EXPECT_EQ(kCell.m_iMainIndex, r);
            EXPECT_EQ(kCell.m_iSubIndex, c);
            for (int p = 0; p < 2; ++p) {
                const GCD& kPart = pkCell->m_apkParts[p]->GetGCD();
                EXPECT_EQ(kPart.m_iKind, 3); // the part keeps its own kind
                EXPECT_EQ(kPart.m_iMainIndex, r);
                EXPECT_EQ(kPart.m_iSubIndex, c);
                // The part index is the part's place in the cell, 0 or 1, while main and sub index
                // repeat those of the cell.
                EXPECT_EQ(kPart.m_iPartIndex, p);
            }
        }
    }
    // A type 5 table with the default access gets empty rows; numbering them is an error.
    KvUI_TableCtrl* pkEmpty = AddTable(2, 2, nullptr, 5, 1);
    // The two rows count even though they hold no cells, so a row count above zero does not
    // promise that GetCellControl returns something.
    EXPECT_EQ(pkEmpty->GetItemCount(1), 2);
    EXPECT_EQ(pkEmpty->GetCellControl(0, 0), nullptr);
    EXPECT_NE(LastLogLine().find("GetGCDMainAndSubIndexType Error!"), std::string::npos);
}

TEST_F(KvUI_TableCtrlTest, SelectionFollowsTheModesAndTheWindowsRegistry)
{
    KvUI_TableCtrl* pkTable = AddTable(4, 6);
    // In row mode a row can be chosen but a column is refused, and the refusal leaves the column
    // at -1.
    pkTable->SetRowSelectMode(1);
    pkTable->m_iSelectionGroup = 3;
    EXPECT_FALSE(pkTable->SetSelectedColumn(0));
    EXPECT_EQ(pkTable->m_iSelectedColumn, -1);
    EXPECT_TRUE(pkTable->SetSelectedRow(1));
    // The table has rows 0 and 1. Asking for row 2 fails and also drops the earlier choice of row
    // 1, so a failed call doesn't leave the old selection in place.
    EXPECT_FALSE(pkTable->SetSelectedRow(2));
    EXPECT_EQ(pkTable->m_iSelectedRow, -1);

    pkTable->m_ucRowSelect = 0;
    pkTable->m_ucCellSelect = 1;
    EXPECT_TRUE(pkTable->SelectCell(-1, -1)); // the last cell
    EXPECT_EQ(pkTable->m_iSelectedRow, 1);
    EXPECT_EQ(pkTable->m_iSelectedColumn, 1);
    EXPECT_EQ(pkTable->m_ucHasSelection, 1);
    EXPECT_TRUE(m_pkWindow->IsSelectionRegistered(pkTable->GetCellControl(1, 1)));
    // The window keeps one selected cell for the table's group, so choosing (0, 2) takes out (1,
    // 1) and the count stays at 1.
    pkTable->SelectCell(0, 2);
    EXPECT_FALSE(m_pkWindow->IsSelectionRegistered(pkTable->GetCellControl(1, 1)));
    EXPECT_EQ(m_pkWindow->GetSelectionCount(), 1u);

    // A position that finds no cell clears the selection in the table and in the window. Here -2
    // differs from -1, which picked the last cell above.
    pkTable->SelectCell(-2, -2);
    EXPECT_EQ(pkTable->m_iSelectedRow, -1);
    EXPECT_EQ(pkTable->m_iSelectedColumn, -1);
    EXPECT_EQ(pkTable->m_ucHasSelection, 0);
    EXPECT_EQ(m_pkWindow->GetSelectionCount(), 0u);

    // An unselectable cell is not found.
    KvUI_Base::Of(pkTable->GetCellControl(0, 0))->Selectable().SetSelectable(0);
    // The cell exists, but the attempt leaves the table without a selection, the same result as
    // for a position outside the grid.
    pkTable->SelectCell(0, 0);
    EXPECT_EQ(pkTable->m_ucHasSelection, 0);
    // Closing the window makes its owned tables drop the cells registered in it.
    pkTable->SelectCell(0, 3);
    EXPECT_EQ(m_pkWindow->GetSelectionCount(), 1u);
    EXPECT_TRUE(m_pkWindow->AddOwnedObject(pkTable));
    // The same object is taken once; a second attempt is refused and reported by the return value.
    EXPECT_FALSE(m_pkWindow->AddOwnedObject(pkTable));
    m_pkWindow->Close(nullptr);
    EXPECT_EQ(m_pkWindow->GetSelectionCount(), 0u);
    EXPECT_EQ(pkTable->m_ucHasSelection, 0);
}

TEST_F(KvUI_TableCtrlTest, TheMouseOverCellsSetsTheHoverAndClicksQueueTheirNotifications)
{
    KvUI_TableCtrl* pkTable = AddTable(4, 6);
    pkTable->m_ucHoverCell = 1;
    pkTable->m_ucCellSelect = 1;
    host->Frame();
    struct Move
    {
        int iX, iY;
        int32_t iRow, iColumn;
    };
    // Cells are 37 pixels square, so (50, 10) is column 50 / 37 = 1 in row 0 and (40, 50) is row
    // 1, column 1. The point (200, 150) lies outside the cells and resets the hover to -1. The
    // last move ends on (0, 3), where the clicks below land.
    const Move akMoves[] = {{50, 10, 0, 1}, {40, 50, 1, 1}, {5, 40, 1, 0}, {200, 150, -1, -1}, {120, 5, 0, 3}};
    for (const Move& kMove : akMoves) {
        host->Move(kMove.iX, kMove.iY);
        EXPECT_EQ(pkTable->m_iHoverRow, kMove.iRow) << kMove.iX << "," << kMove.iY;
        EXPECT_EQ(pkTable->m_iHoverColumn, kMove.iColumn) << kMove.iX << "," << kMove.iY;
    }
    EXPECT_EQ(pkTable->m_ucHoverShown, 1);

    // Drops whatever the moves queued, so the count below covers the two clicks alone.
    KvUI_GFCManager::ClearEventQueue();
    host->Click(120, 5);
    host->Click(120, 5, 1);
    const auto kFound = Notifications();
    // A left click gives two notifications, 1 and then 3, while the right click gives one, 4. The
    // size check is fatal because the entries are indexed next.
    ASSERT_EQ(kFound.size(), 3u);
    EXPECT_EQ(kFound[0].first, 1); // the press, reported at the release
    EXPECT_EQ(kFound[1].first, 3); // the click
    EXPECT_EQ(kFound[2].first, 4); // the right click
    EXPECT_EQ(kFound[1].second.m_iKind, 5);
    EXPECT_EQ(kFound[1].second.m_iMainIndex, 3); // running index 0 x 4 + 3
    EXPECT_EQ(kFound[1].second.m_iWindowHandle, m_iHandle);
    EXPECT_EQ(pkTable->m_iSelectedColumn, 3);
    // The table asks for 1011; the slot icon it selected asks for its selection sound, which takes the frame.
    EXPECT_EQ(KvUI_GFCManager::GetPendingSound(), 1012);
}

TEST_F(KvUI_TableCtrlTest, AClickOnRowOneOfAClosingTableSoundsAndClosesTheWindow)
{
    // One column and three cells give three rows of 37 pixels, so y = 40 falls into row 1, which
    // runs from 37 to 73.
    KvUI_TableCtrl* pkTable = AddTable(1, 3);
    pkTable->m_ucCloseOnClick = 1;
    host->Frame();
    host->Move(10, 40); // row 1
    KvUI_GFCManager::ClearEventQueue();
    host->Click(10, 40);
    EXPECT_EQ(KvUI_GFCManager::GetPendingSound(), 1015);
    EXPECT_EQ(m_pkWindow->GetState(), 4);
    const auto kFound = Notifications();
    // Closing the window does not swallow the report: the press and the click are both queued, and
    // the click still names row 1.
    ASSERT_EQ(kFound.size(), 2u);
    EXPECT_EQ(kFound[1].first, 3);
    EXPECT_EQ(kFound[1].second.m_iMainIndex, 1);
}

TEST_F(KvUI_TableCtrlTest, CellBackgroundsShowTheMarkTheSelectionAndTheHover)
{
    KvUI_TableCtrl* pkTable = AddTable(4, 4);
    pkTable->m_ucCellSelect = 1;
    // The selection and the mark are on different columns, so each shows its own fill: column 1
    // spans 37 to 73 and column 3 spans 111 to 147, right edge included. The two colours differ
    // only in the alpha byte, 4C for the selection and 33 for the mark.
    pkTable->SelectCell(0, 1);
    pkTable->SetMarkedColumn(3);
    // A new context for each call, so that the text describes one painting and nothing left from
    // an earlier one.
    auto Paint = [&] {
        GDrawContext kContext;
        kContext.Begin(GRect{0, 0, 799, 599});
        pkTable->Paint(kContext);
        return kContext.Describe();
    };
    const std::string kPlain = Paint();
    EXPECT_NE(kPlain.find("fill (37,0,73,36) color=4CFF6600"), std::string::npos) << kPlain;
    EXPECT_NE(kPlain.find("fill (111,0,147,36) color=33FF6600"), std::string::npos) << kPlain;

    // The images have to exist before LoadSkinImages is called. Once they are loaded, they replace
    // the plain selection fill.
    WriteUIImage(62052, 3, 37, 0xFF110000u);
    WriteUIImage(62053, 2, 37, 0xFF220000u);
    WriteUIImage(62054, 3, 37, 0xFF330000u);
    pkTable->GetAccess()->LoadSkinImages(0);
    EXPECT_TRUE(pkTable->GetAccess()->AreImagesLoaded());
    const std::string kSkinned = Paint();
    EXPECT_EQ(kSkinned.find("color=4CFF6600"), std::string::npos) << kSkinned;
    int iPieces = 0;
    GDrawContext kContext;
    kContext.Begin(GRect{0, 0, 799, 599});
    pkTable->Paint(kContext);
    // The selected cell spans 37 to 73: the left piece starts at 37, the middle one is stretched
    // over 40 to 70, and the right one, 3 wide, starts at 71. Each adds one to the sum, so 3 means
    // the cell is covered from edge to edge.
    for (const GDrawOp& kOp : kContext.Operations()) {
        if (kOp.bitmap == pkTable->GetAccess()->GetSelectionImage(0))
            iPieces += kOp.rect.left == 37 ? 1 : 0;
        if (kOp.bitmap == pkTable->GetAccess()->GetSelectionImage(1))
            iPieces += kOp.rect == GRect{40, 0, 70, 36} ? 1 : 0;
        if (kOp.bitmap == pkTable->GetAccess()->GetSelectionImage(2))
            iPieces += kOp.rect.left == 71 ? 1 : 0;
    }
    EXPECT_EQ(iPieces, 3) << kSkinned;
}

// Each background on its own, and a table whose positions all hold cells paints exactly what its cells paint.
TEST_F(KvUI_TableCtrlTest, EachCellBackgroundPaintsOnItsOwnAndFullTablesPaintTheirCells)
{
    // Builds the text of one cell's fill as Describe writes it. The right and bottom edges are
    // inclusive, hence the 36: row 1, column 3 gives (111,37,147,73).
    auto Cell = [](int iRow, int iColumn, const char* pcColor) {
        return "fill (" + std::to_string(37 * iColumn) + "," + std::to_string(37 * iRow) + "," +
               std::to_string(37 * iColumn + 36) + "," + std::to_string(37 * iRow + 36) + ") color=" + pcColor;
    };
    struct Case
    {
        const char* pcWhat;
        int iCells; // 4 columns: 8 fill both rows, 6 leave two positions of row 1 empty
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*pfnSet)(KvUI_TableCtrl*);
        std::vector<std::string> kFills; // background fills expected; none: only the cells paint
    } akCases[] = {
        {"nothing shows", 8, [](KvUI_TableCtrl*) {}, {}},
        {"nothing shows, two empty positions", 6, [](KvUI_TableCtrl*) {}, {}},
        {"a marked row alone",
         8,
         [](KvUI_TableCtrl* p) { p->SetMarkedRow(1); },
         {Cell(1, 0, "33FF6600"), Cell(1, 1, "33FF6600"), Cell(1, 2, "33FF6600"), Cell(1, 3, "33FF6600")}},
        {"a marked column alone",
         8,
         [](KvUI_TableCtrl* p) { p->SetMarkedColumn(2); },
         {Cell(0, 2, "33FF6600"), Cell(1, 2, "33FF6600")}},
        {"a marked row below the rows", 8, [](KvUI_TableCtrl* p) { p->SetMarkedRow(5); }, {}},
        {"a selected cell alone",
         8,
         [](KvUI_TableCtrl* p) {
             // The switch goes first: without a selection mode the table refuses rows and columns,
             // and no background would show.
             p->m_ucCellSelect = 1;
             p->SelectCell(1, 3);
         },
         {Cell(1, 3, "4CFF6600")}},
        {"a hovered column alone",
         8,
         [](KvUI_TableCtrl* p) {
             // The hover fields are written directly, with no mouse involved, so the case depends
             // only on the highlight switch and these values.
             p->SetColumnHighlight(true);
             p->m_iHoverColumn = 0;
             p->m_ucHoverShown = 1;
         },
         {Cell(0, 0, "33FF6600"), Cell(1, 0, "33FF6600")}},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        KvUI_TableCtrl* pkTable = AddTable(4, kCase.iCells);
        kCase.pfnSet(pkTable);
        host->Frame();
        GDrawContext kContext;
        kContext.Begin(GRect{0, 0, 799, 599});
        pkTable->Paint(kContext);
        const std::string kDrawn = kContext.Describe();
        // What the cells paint by themselves, each alone.
        std::string kCells;
        // Collects the drawing of each child in child order. With no background to show, the
        // table's own text must equal this, which also proves that empty positions paint nothing
        // and that the order of the cells is kept.
        for (int i = 0; i < pkTable->GetChildCount(); ++i) {
            GDrawContext kAlone;
            kAlone.Begin(GRect{0, 0, 799, 599});
            pkTable->GetChild(i)->Paint(kAlone);
            kCells += kAlone.Describe();
        }
        // Two empty texts would compare equal below, so this makes sure that the cells really drew
        // something.
        EXPECT_FALSE(kCells.empty());
        if (kCase.kFills.empty()) {
            EXPECT_EQ(kDrawn, kCells);
        } else {
            // Each operation is a line of its own, so the difference in line breaks is the number
            // of fills the table added. A marked row of four cells must add exactly 4; a fill
            // beyond the expected ones fails here even though the search below would not notice
            // it.
            EXPECT_EQ(std::count(kDrawn.begin(), kDrawn.end(), '\n') - std::count(kCells.begin(), kCells.end(), '\n'),
                      static_cast<long>(kCase.kFills.size()))
                << kDrawn;
            for (const std::string& kFill : kCase.kFills)
                EXPECT_NE(kDrawn.find(kFill), std::string::npos) << kFill << "\n" << kDrawn;
        }
        // The table leaves the window before the next case adds its own at the same place.
        RemoveTable(pkTable);
    }
}

TEST_F(KvUI_TableCtrlTest, TableEventsInsertRemoveAndSetTheCount)
{
    KvUI_TableCtrl* pkTable = AddTable(4, 0);
    const GCD kTable = pkTable->GetGCD();
    // Operation 1 inserts, here five cells from index 0. The count is already right on the next
    // line, without a call to Update in between.
    EXPECT_TRUE(KvUI_GFCManager::PostTableEvent(kTable, 1, 0, 5, 1));
    EXPECT_EQ(KvUI_GFCManager::GetTableItemCountByGCD(&kTable, 0), 5);
    EXPECT_EQ(MainOf(pkTable->GetCellByIndex(4)), 4);
    EXPECT_TRUE(KvUI_GFCManager::PostTableEvent(kTable, 4, 0, 5, 1)); // the count it has
    // Operation 4 sets the count as a target instead of adding to it: from 5 cells it trims to 2,
    // while the call above with the present count of 5 succeeds and changes nothing.
    EXPECT_TRUE(KvUI_GFCManager::PostTableEvent(kTable, 4, 0, 2, 1));
    EXPECT_EQ(pkTable->GetItemCount(0), 2);
    // Operation 2 removes as many cells as the count says, here one, and leaves one of the two.
    EXPECT_TRUE(KvUI_GFCManager::PostTableEvent(kTable, 2, 0, 1, 0));
    EXPECT_EQ(pkTable->GetItemCount(0), 1);
    EXPECT_TRUE(KvUI_GFCManager::PostTableEvent(kTable, 3, 0, 0, 0));

    // Settings: a row of -1 means none to the table.
    pkTable->m_ucRowSelect = 1;
    // The event is returned after it was posted, so its payload is filled in while it waits. The
    // fields must all be set before Update hands the event to the table.
    KvUI_ControlEvent* pkEvent = KvUI_GFCManager::PostCtrlEventByGCD(kTable, 0);
    auto* pkData = static_cast<KvUI_TableSettingsEventData*>(pkEvent->m_pkPayload);
    pkData->SetRow(-1);
    pkData->SetMarkedRow(0);
    pkData->SetSoundOn(0);
    EXPECT_TRUE(KvUI_GFCManager::Update(1.0f));
    EXPECT_EQ(pkTable->m_iSelectedRow, -1);
    EXPECT_EQ(pkTable->m_iMarkedRow, 0);
    EXPECT_EQ(pkTable->m_ucSoundOn, 0);
}

// The modes the windows switch by name: which selections the table then takes and which column it lights.
TEST_F(KvUI_TableCtrlTest, TheWindowsModeSettersDecideTheSelectionsAndTheColumnHighlight)
{
    struct Case
    {
        const char* pcWhat;
        void (*pfnSet)(KvUI_TableCtrl*);
        // Cell mode takes both a row and a column, the three row modes a row alone. The column
        // highlight is separate: it lights a column but allows no selection.
        bool bRow, bColumn; // SetSelectedRow (1) and SetSelectedColumn (0) taken
        bool bColumnLit;    // the column under the pointer is painted
    } akCases[] = {
        {"nothing switched", [](KvUI_TableCtrl*) {}, false, false, false},
        {"SetRowSelectable", [](KvUI_TableCtrl* p) { p->SetRowSelectable(true); }, true, false, false},
        {"SetRowSelectionMark", [](KvUI_TableCtrl* p) { p->SetRowSelectionMark(true); }, true, false, false},
        {"SetByteOption652", [](KvUI_TableCtrl* p) { p->SetByteOption652(1); }, true, false, false},
        {"SetCellSelect", [](KvUI_TableCtrl* p) { p->SetCellSelect(true); }, true, true, false},
        {"SetColumnHighlight", [](KvUI_TableCtrl* p) { p->SetColumnHighlight(true); }, false, false, true},
        {"SetRowSelectable off again",
         [](KvUI_TableCtrl* p) {
             // Switched on and off again, the table must behave as in the first case, so the
             // setter may leave nothing behind.
             p->SetRowSelectable(true);
             p->SetRowSelectable(false);
         },
         false, false, false},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        KvUI_TableCtrl* pkTable = AddTable(4, 8);
        kCase.pfnSet(pkTable);
        // Eight cells make rows 0 and 1, so row 1 exists in each case and a refusal can only come
        // from the mode.
        EXPECT_EQ(pkTable->SetSelectedRow(1), kCase.bRow);
        EXPECT_EQ(pkTable->SetSelectedColumn(0), kCase.bColumn);
        // Set by hand to stand for a pointer over column 2; in the cases without the highlight the
        // same values must paint nothing.
        pkTable->m_iHoverColumn = 2;
        pkTable->m_ucHoverShown = 1;
        GDrawContext kContext;
        kContext.Begin(GRect{0, 0, 799, 599});
        pkTable->Paint(kContext);
        const std::string kDrawn = kContext.Describe();
        // Column 2 runs from 2 x 37 = 74 to 110. Both rows have to be filled for it to count as
        // lit, since the highlight covers the column and not just one cell.
        const bool bLit = kDrawn.find("fill (74,0,110,36) color=33FF6600") != std::string::npos &&
                          kDrawn.find("fill (74,37,110,73) color=33FF6600") != std::string::npos;
        EXPECT_EQ(bLit, kCase.bColumnLit) << kDrawn;
        RemoveTable(pkTable);
    }
}

TEST_F(KvUI_TableCtrlTest, ACloseOnClickTableClosesItsWindowForRowsZeroAndOneWithTheirSounds)
{
    struct Case
    {
        bool bCloseOnClick;
        int iY; // rows of 37 pixels
        int32_t iSound; // 0: neither 1014 nor 1015 (the icon cell's own selection sound may play)
        int32_t iState;
    } akCases[] = {
        {true, 10, 1014, 4}, // row 0: the decision
        {true, 40, 1015, 4}, // row 1: the cancel
        {true, 80, 0, 1},    // row 2: neither
        {false, 10, 0, 1},   // switch off
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(testing::Message() << kCase.bCloseOnClick << " " << kCase.iY);
        // An earlier case may have closed the window, so it is opened again; otherwise the state
        // of 4 would carry over into the cases that expect 1.
        m_pkWindow->OnRestore(nullptr, nullptr);
        KvUI_TableCtrl* pkTable = AddTable(1, 3);
        pkTable->SetCloseOnClick(kCase.bCloseOnClick);
        host->Frame();
        host->Move(10, kCase.iY);
        // The reset comes after the move, so a sound from entering the cell is not taken for the
        // sound of the click.
        KvUI_GFCManager::SetPendingSound(-1);
        KvUI_GFCManager::ClearEventQueue();
        host->Click(10, kCase.iY);
        const int32_t iSound = KvUI_GFCManager::GetPendingSound();
        // The closing sounds are compared exactly. In the other cases the cell may still ask for a
        // sound of its own, so only the two closing ones are ruled out.
        if (kCase.iSound)
            EXPECT_EQ(iSound, kCase.iSound);
        else
            EXPECT_TRUE(iSound != 1014 && iSound != 1015) << iSound;
        EXPECT_EQ(m_pkWindow->GetState(), kCase.iState);
        ASSERT_EQ(Notifications().size(), 2u);
        EXPECT_EQ(Notifications()[1].first, 3); // the click is reported either way
        RemoveTable(pkTable);
    }
}

TEST_F(KvUI_TableCtrlTest, AClosingAnswerRowTakesTheClickedColumnWhateverTheHoverCell)
{
    struct Case
    {
        int32_t iHoverRow, iHoverColumn; // the hover cell when the click arrives
        int32_t iClicked;                // the column clicked
        int32_t iSound;
    };
    // One row of two answer cells (type 6): the clicked cell decides (0: 1014) or cancels (1: 1015), also when
    // the hover cell is the other one or none.
    const Case akCases[] = {{0, 0, 0, 1014}, {0, 1, 1, 1015}, {0, 0, 1, 1015}, {0, 1, 0, 1014}, {-1, -1, 1, 1015}};
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(testing::Message() << kCase.iHoverColumn << " then " << kCase.iClicked);
        m_pkWindow->OnRestore(nullptr, nullptr);
        KvUI_TableCtrl* pkTable = AddTable(2, 2, nullptr, 6);
        pkTable->SetCloseOnClick(true);
        // Written directly to make the hover cell disagree with the clicked one. In the case {0,
        // 0, 1, 1015} the hover is on column 0, yet the click on column 1 must cancel.
        pkTable->m_iHoverRow = kCase.iHoverRow;
        pkTable->m_iHoverColumn = kCase.iHoverColumn;
        KvUI_GFCManager::SetPendingSound(-1);
        KvUI_GFCManager::ClearEventQueue();
        // The click is sent straight to the cell, without a press through the host, so a single
        // notification is expected here where a host click gives two.
        KvUI_TableCtrl::SendCellClick(pkTable->GetCell(0, kCase.iClicked), 0);
        EXPECT_EQ(KvUI_GFCManager::GetPendingSound(), kCase.iSound);
        EXPECT_EQ(m_pkWindow->GetState(), 4);
        const auto kFound = Notifications();
        ASSERT_EQ(kFound.size(), 1u);
        EXPECT_EQ(kFound[0].first, 3);
        EXPECT_EQ(kFound[0].second.m_iMainIndex, kCase.iClicked);
        RemoveTable(pkTable);
    }
}

TEST_F(KvUI_TableCtrlTest, CellsByRowAndColumnTheCellMouseAndClickNamesAndTheCellFactoryNames)
{
    KvUI_TableCtrl* pkTable = AddTable(4, 6);
    struct Case
    {
        int32_t iRow, iColumn;
        int32_t iMain; // -1: none
    } akCases[] = {{-1, -1, 5}, {1, -1, 5}, {0, 3, 3}, {-1, 0, 4}, {0, 4, -1}, {2, 0, -1}, {-2, 0, -1}};
    // The last row is 1 and its last cell is in column 1, so (-1, -1) and (1, -1) both give 1 x 4
    // + 1 = 5, while (-1, 0) gives 4. The pair (0, 4) finds nothing, although a cell with index 4
    // exists.
    for (const Case& kCase : akCases) {
        GCtrl* pkCell = pkTable->GetCell(kCase.iRow, kCase.iColumn);
        EXPECT_EQ(pkCell ? MainOf(pkCell) : -1, kCase.iMain) << kCase.iRow << "," << kCase.iColumn;
    }

    GCtrl* pkCell = pkTable->GetCellByIndex(5);
    // Called with the cell alone: the table is found from the cell, and the hover row and column
    // follow from the cell's place and not from the coordinates, which are 1, 1 within it.
    KvUI_TableCtrl::OnCellMouse(pkCell, GFC_Input_Mouse_Message_OnEnter, 0, 0, 1, 1);
    EXPECT_EQ(pkTable->m_iHoverRow, 1);
    EXPECT_EQ(pkTable->m_iHoverColumn, 1);
    KvUI_GFCManager::ClearEventQueue();
    KvUI_TableCtrl::OnCellClick(pkCell, 0);
    ASSERT_EQ(Notifications().size(), 1u);
    EXPECT_EQ(Notifications()[0].first, 3);
    EXPECT_EQ(Notifications()[0].second.m_iMainIndex, 5);
    // A control without a table must be ignored by both calls, so the notification count stays at
    // 1 and the hover row keeps the value from the cell before.
    GCtrl* pkLoose = new GCtrl(0x1100, GRect(), 0, 0, 0); // not in a table: nothing
    KvUI_TableCtrl::OnCellMouse(pkLoose, GFC_Input_Mouse_Message_OnEnter, 0, 0, 1, 1);
    KvUI_TableCtrl::OnCellClick(pkLoose, 0);
    pkLoose->Release();
    EXPECT_EQ(Notifications().size(), 1u);
    EXPECT_EQ(pkTable->m_iHoverRow, 1);

    // The default factory of an icon table (type 3) under both names.
    for (int iName = 0; iName < 2; ++iName) {
        SCOPED_TRACE(iName);
        KvUI_TableAccess* pkAccess = pkTable->GetAccess();
        // The new cell is not put into the table, so the test holds its only known reference and
        // releases it at the end of the loop. It already carries the table's kind and window
        // handle.
        GCtrl* pkNew = iName == 0 ? pkAccess->CreateCell(pkTable) : pkAccess->CreateCellCtrl(pkTable);
        KvUI_IconCtrl* pkIcon = KvUI_Cast<KvUI_IconCtrl>(pkNew);
        ASSERT_NE(pkIcon, nullptr);
        EXPECT_EQ(pkIcon->GetLayerSet().GetLayerColor(0, 0), 0x1A9EC0E3u);
        // Reset before the base colour: no layer but the background is set (an empty cell is not painted white).
        EXPECT_EQ(pkIcon->GetLayerSet().GetLayerFlags(1, 0), 0u);
        EXPECT_EQ(pkIcon->GetLayerSet().GetLayerColor(1, 0), 0u);
        EXPECT_EQ(pkIcon->GetGCD().m_iKind, 5);
        EXPECT_EQ(pkIcon->GetGCD().m_iWindowHandle, m_iHandle);
        pkNew->Release();
    }
}

TEST_F(KvUI_TableCtrlTest, FittingTheCellsSizesTextCellsToTheWindowByColumnsAndType)
{
    struct Case
    {
        int32_t iType, iColumns;
        // The width is the window's 300 less 11, divided by the columns in whole pixels: 289 / 2 =
        // 144, 289 / 1 = 289 and 289 / 3 = 96. The height depends on the type alone.
        GSize kCell;
    } akCases[] = {
        {6, 2, {(300 - 11) / 2, 17}},
        {1, 1, {300 - 11, 16}},
        {2, 3, {(300 - 11) / 3, 24}},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.iType);
        // Back to 400 for each case, because the one before left the window at 300. The flags keep
        // the position and the order, so the zeros passed for them have no effect.
        m_pkWindow->SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, 400, 300);
        KvUI_TableCtrl* pkTable = AddTable(kCase.iColumns, 1, nullptr, kCase.iType, 1);
        m_pkWindow->SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, 300, 300); // the window narrows
        pkTable->FitCellsToWidth();
        for (int32_t c = 0; c < kCase.iColumns; ++c) {
            GCtrl* pkCell = pkTable->GetCell(0, c);
            ASSERT_NE(pkCell, nullptr);
            EXPECT_EQ((GSize{pkCell->GetWidth(), pkCell->GetHeight()}), kCase.kCell) << c;
        }
        RemoveTable(pkTable);
    }
}

TEST_F(KvUI_TableCtrlTest, ATabPageDropsTheSelectionOfItsTablesWhoseCellIsTheWindowsSelection)
{
    KvUI_TabContentsCtrl* pkPage = new KvUI_TabContentsCtrl();
    KvUI_TableCtrl* pkSelected = AddTable(4, 4);
    pkSelected->SetCellSelect(true);
    // The two tables use different groups, so the window can hold a selection of each at the same
    // time.
    pkSelected->m_iSelectionGroup = 1;
    KvUI_TableCtrl* pkOther = AddTable(4, 4);
    pkOther->SetCellSelect(true);
    pkOther->m_iSelectionGroup = 2;
    EXPECT_TRUE(pkPage->AddTable(pkSelected));
    EXPECT_FALSE(pkPage->AddTable(pkSelected)); // once
    EXPECT_TRUE(pkPage->AddTable(pkOther));
    pkSelected->SelectCell(0, 1);
    pkOther->SelectCell(0, 2);
    // Takes the cell out of the window's selection behind the table's back. The table still
    // believes it has a selection, and that is the state that separates the two tables below.
    m_pkWindow->Select(pkOther->GetCell(0, 2), false, 2, false); // the window no longer holds it
    pkPage->DropTableSelection();
    // The first table's cell was still registered in the window, so its selection is dropped. The
    // second table's was not, so it keeps its flag and its column 2.
    EXPECT_EQ(pkSelected->m_ucHasSelection, 0);
    EXPECT_EQ(pkSelected->m_iSelectedRow, -1);
    EXPECT_EQ(pkSelected->m_iSelectedColumn, -1);
    EXPECT_EQ(pkOther->m_ucHasSelection, 1);
    EXPECT_EQ(pkOther->m_iSelectedColumn, 2);
    pkPage->NotifyTables(false); // no visible effect
    EXPECT_EQ(pkOther->m_ucHasSelection, 1);
    pkPage->Release();
}

// A task's removal of the selected cell, then the player's next choice: the window's selection still names
// the dropped cell, which deselects like any other.
TEST_F(KvUI_TableCtrlTest, ACellRemovedWhileSelectedIsDeselectedByTheNextSelection)
{
    KvUI_TableCtrl* pkTable = AddTable(4, 4);
    pkTable->SetCellSelect(true);
    pkTable->m_iSelectionGroup = 5;
    pkTable->SelectCell(0, 3);
    GCtrl* pkDropped = pkTable->GetCell(0, 3);
    ASSERT_TRUE(m_pkWindow->IsSelectionRegistered(pkDropped));
    // Index 3 in four columns is the selected cell (0, 3). Its removal does not touch the window's
    // selection, which still names it two lines down.
    EXPECT_TRUE(pkTable->RemoveItem(3, 0, true, true));
    EXPECT_EQ(pkTable->GetItemCount(0), 3);
    EXPECT_TRUE(m_pkWindow->IsSelectionRegistered(pkDropped));
    KvUI_GFCManager::ClearEventQueue();
    // Choosing a new cell first deselects the registered one, even though that one has left the
    // table. After it the group holds the new cell alone, so the count is 1 and not 2.
    pkTable->SelectCell(0, 0);
    EXPECT_FALSE(m_pkWindow->IsSelectionRegistered(pkDropped));
    EXPECT_TRUE(m_pkWindow->IsSelectionRegistered(pkTable->GetCell(0, 0)));
    EXPECT_EQ(m_pkWindow->GetSelectionCount(), 1u);
    std::vector<int32_t> kValues; // the selection events: the dropped cell's 0, the new cell's 1
    for (const auto& kEntry : KvUI_GFCManager::GetEventQueue())
        if (kEntry.second->m_iType == 22)
            kValues.push_back(static_cast<const KvUI_ValueEvent*>(kEntry.second)->m_iValue);
    // The order matters: the old cell is reported as deselected before the new one is reported as
    // selected.
    EXPECT_EQ(kValues, (std::vector<int32_t>{0, 1}));
}

} // namespace
} // namespace ui_test
