// The simple table: its items (comparison, copy, animation list), the access's edits with their change
// notifications, the range rules and the sort, the control's size modes, toggles and drag object, and the
// cells' drawing, measuring and animation playback.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Ctrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/SimpleTableAccess.h"
#include "Graphics/GraphicsLib/Gfc/src/SimpleTableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/SimpleTableDragObject.h"
#include "Graphics/GraphicsLib/Gfc/src/SimpleTableItem.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

#include <gfc/GProperty.h>

namespace ui_test {
namespace {

// A table that records its change notifications and toggle messages.
class SpyTable : public SimpleTableCtrl
{
public:
    int NotifyTableChange(const GTableChange& kColumns, const GTableChange& kRows, bool bForce) override
    {
        kChanges.push_back({kColumns.kind, kColumns.first, kColumns.count, kRows.kind, kRows.first, kRows.count});
        return SimpleTableCtrl::NotifyTableChange(kColumns, kRows, bForce);
    }
    bool HandleMessage(const GMessage& kMessage) override
    {
        if (kMessage.id == SF_SimpleTable_Message_OnItemToggle || kMessage.id == SF_SimpleTable_Message_OnUIItemToggle)
            kToggles.push_back({kMessage.id == SF_SimpleTable_Message_OnUIItemToggle ? 1 : 0,
                                static_cast<int>(kMessage.param[0]), static_cast<int>(kMessage.param[1]),
                                static_cast<int>(kMessage.param[2]), static_cast<int>(kMessage.param[3])});
        return SimpleTableCtrl::HandleMessage(kMessage);
    }
    std::vector<std::vector<int>> kChanges;
    std::vector<std::vector<int>> kToggles;
};

SimpleTableItem* TextItem(const char16_t* pcText, uint32_t uiUser = 0)
{
    return new SimpleTableItem(pcText, nullptr, uiUser, 0);
}

// The column's texts from the top ("-" for an empty cell).
std::u16string ColumnText(const SimpleTableCtrl& kTable, int iColumn)
{
    std::u16string kText;
    for (int r = 0; r < kTable.GetSimpleAccess()->GetRowCount(); ++r) {
        const SimpleTableItemBase* pkItem = kTable.GetItem(iColumn, r);
        kText += pkItem ? pkItem->GetPlainText().Units() : u"-";
    }
    return kText;
}

class SimpleTableTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        StartUi();
        m_pkTable = new SpyTable();
        m_pkTable->SetPlacement(0, 0, 0, 300, 200);
    }
    void TearDown() override
    {
        m_pkTable->Release();
        SetDrawThemeSkinFunction(nullptr);
        UiTest::TearDown();
    }
    // Rows of one-letter texts, one string per row.
    void Fill(const std::vector<std::u16string>& kRows)
    {
        for (const std::u16string& kRow : kRows) {
            std::vector<GString> kTexts;
            for (char16_t c : kRow)
                kTexts.push_back(GString(std::u16string(1, c).c_str()));
            m_pkTable->InsertRowOfTexts(-1, kTexts);
        }
    }
    SpyTable* m_pkTable = nullptr;
};

TEST_F(SimpleTableTest, ItemsCompareByTheirShownTextAndCopyAllButTheirAnimations)
{
    GFormattedString* pkFormatted = GFormattedString::Create(u"b");
    SimpleTableItem* pkBoth = new SimpleTableItem(u"z", nullptr, 1, 0);
    pkBoth->SetFormattedText(pkFormatted);
    SimpleTableItem* pkB = TextItem(u"b");
    GBitmap* pkImage = GBitmap::Create(2, 2);
    SimpleTableItem* pkBImage = new SimpleTableItem(u"b", pkImage, 0, 0);
    SimpleTableItem* pkA = TextItem(u"a");
    EXPECT_EQ(pkBoth->Compare(pkB), 0);     // the formatted text wins over the plain one
    EXPECT_EQ(pkB->Compare(pkBImage), 0);   // images do not count
    EXPECT_LT(pkA->Compare(pkB), 0);
    EXPECT_GT(pkB->Compare(pkA), 0);
    EXPECT_FALSE(pkBoth->IsTextEmpty());

    SimpleTableAnimationDef kDef;
    pkBImage->AddAnimation(&kDef);
    pkBImage->SetToggled(1);
    SimpleTableItem kCopy(*pkBImage);
    EXPECT_EQ(kCopy.GetBitmap(), pkImage);
    EXPECT_EQ(kCopy.GetToggled(), 1u);
    EXPECT_EQ(kCopy.GetAnimationCount(), 0);
    EXPECT_EQ(pkImage->GetRefCount(), 3);

    // Images: the bitmap, else a theme image of the id, else none.
    EXPECT_EQ(pkBImage->GetImage(m_pkTable), pkImage);
    EXPECT_EQ(pkA->GetImage(m_pkTable), nullptr);
    pkA->SetImageId(60000);
    EXPECT_EQ(pkA->GetImage(m_pkTable), nullptr);
    m_pkTable->Properties().SetObject(60000, pkImage);
    EXPECT_EQ(pkA->GetImage(m_pkTable), pkImage);
    m_pkTable->Properties().Remove(60000);

    for (SimpleTableItemBase* pkItem : {static_cast<SimpleTableItemBase*>(pkBoth), static_cast<SimpleTableItemBase*>(pkB),
                                        static_cast<SimpleTableItemBase*>(pkBImage), static_cast<SimpleTableItemBase*>(pkA)})
        pkItem->Release();
    pkImage->Release();
    pkFormatted->Release();
}

TEST_F(SimpleTableTest, TheAnimationListKeepsItsOrderAndItsLoopingEntries)
{
    SimpleTableItem kItem;
    EXPECT_EQ(kItem.GetAnimationCount(), 0);
    EXPECT_EQ(kItem.GetAnimation(0), nullptr);
    SimpleTableAnimationDef kLow, kMid, kHigh;
    kLow.fOrder = 1.0f;
    kMid.fOrder = 2.0f;
    kHigh.fOrder = 3.0f;
    kItem.AddAnimation(&kHigh);
    kItem.AddAnimation(&kLow);
    kItem.AddAnimation(&kMid);
    ASSERT_EQ(kItem.GetAnimationCount(), 3);
    EXPECT_EQ(kItem.GetAnimation(0), &kLow);
    EXPECT_EQ(kItem.GetAnimation(1), &kMid);
    EXPECT_EQ(kItem.GetAnimation(2), &kHigh);
    EXPECT_EQ(kItem.GetAnimation(3), nullptr);
    EXPECT_EQ(kItem.GetAnimation(-1), nullptr);

    // An entry in its loop phase only loses its stop request when added again; others start over.
    auto& kEntries = const_cast<std::vector<SimpleTableCellAnimation>&>(*kItem.GetAnimations());
    kEntries[0].iPhase = 1;
    kEntries[0].fTime = 0.5f;
    kEntries[1].iPhase = 2;
    kEntries[1].fTime = 0.5f;
    kItem.SetAnimation(&kLow, false);
    kItem.SetAnimation(&kMid, false);
    EXPECT_EQ(kEntries[0].stopRequested, 1);
    kItem.AddAnimation(&kLow);
    kItem.AddAnimation(&kMid);
    EXPECT_EQ(kEntries[0].stopRequested, 0);
    EXPECT_EQ(kEntries[0].iPhase, 1);
    EXPECT_EQ(kEntries[0].fTime, 0.5f);
    EXPECT_EQ(kEntries[1].iPhase, 0);
    EXPECT_EQ(kEntries[1].fTime, 0.0f);
    kItem.RemoveAnimation(&kMid, true);
    EXPECT_EQ(kItem.GetAnimationCount(), 2);
    kItem.ClearAnimations();
    EXPECT_FALSE(kItem.HasAnimations());
}

TEST_F(SimpleTableTest, RowsAndColumnsAreInsertedAndRemovedWithTheirNotifications)
{
    SimpleTableItem* apkItems[5];
    for (int i = 0; i < 5; ++i)
        apkItems[i] = TextItem(std::u16string(1, char16_t(u'a' + i)).c_str());
    SimpleTableAccess* pkAccess = m_pkTable->GetSimpleAccess();
    ASSERT_NE(pkAccess, nullptr);
    m_pkTable->kChanges.clear();
    m_pkTable->InsertRow(0, {apkItems[0], apkItems[1], apkItems[2]});
    EXPECT_EQ(pkAccess->GetColumnCount(), 3);
    EXPECT_EQ(pkAccess->GetRowCount(), 1);
    EXPECT_EQ(m_pkTable->GetColumnCount(), 3); // the kit's records follow
    m_pkTable->InsertRow(-1, {apkItems[0], apkItems[1], apkItems[2], apkItems[3], apkItems[4]});
    EXPECT_EQ(pkAccess->GetColumnCount(), 3); // the two extra items are not taken
    EXPECT_EQ(apkItems[3]->GetRefCount(), 1);
    EXPECT_EQ(apkItems[0]->GetRefCount(), 3);
    EXPECT_EQ(m_pkTable->kChanges, (std::vector<std::vector<int>>{{0, 0, 0, 2, 0, 1}, {0, 0, 0, 2, 1, 1}}));

    m_pkTable->kChanges.clear();
    m_pkTable->InsertColumn(1, {apkItems[4]});
    EXPECT_EQ(ColumnText(*m_pkTable, 1), u"e-");
    m_pkTable->RemoveColumns(1, 1);
    m_pkTable->RemoveRows(7, 1); // past the end: the last row
    EXPECT_EQ(pkAccess->GetRowCount(), 1);
    m_pkTable->RemoveRows(-1, 1); // a negative first index removes nothing
    m_pkTable->RemoveRows(0, 0);
    EXPECT_EQ(pkAccess->GetRowCount(), 1);
    EXPECT_EQ(m_pkTable->kChanges,
              (std::vector<std::vector<int>>{{2, 1, 1, 0, 0, 0}, {3, 1, 1, 0, 0, 0}, {0, 0, 0, 3, 1, 1}}));
    EXPECT_EQ(apkItems[0]->GetRefCount(), 2);

    // The grid resized, then cleared; an empty grid takes the range rules as nothing to do.
    m_pkTable->SetDimensions(2, 3);
    EXPECT_EQ(pkAccess->GetColumnCount(), 2);
    EXPECT_EQ(pkAccess->GetRowCount(), 3);
    EXPECT_EQ(m_pkTable->GetRowCount(), 3);
    EXPECT_EQ(apkItems[2]->GetRefCount(), 1); // cut with its column
    m_pkTable->Clear();
    EXPECT_EQ(pkAccess->GetRowCount(), 0);
    m_pkTable->kChanges.clear();
    m_pkTable->RemoveRows(0, 1);
    m_pkTable->RemoveColumns(0, 1);
    EXPECT_TRUE(m_pkTable->kChanges.empty());
    EXPECT_EQ(m_pkTable->GetItem(0, 0), nullptr);
    for (SimpleTableItem* pkItem : apkItems) {
        EXPECT_EQ(pkItem->GetRefCount(), 1);
        pkItem->Release();
    }
}

TEST_F(SimpleTableTest, CellEditsGoThroughTheTemplateAndClearTheSortOfTheirColumn)
{
    struct Templated : SimpleTableItem
    {
        SimpleTableItemBase* CreateNew() const override { return new Templated(); }
    };
    SimpleTableAccess* pkAccess = m_pkTable->GetSimpleAccess();
    m_pkTable->SetDimensions(3, 2);
    Templated* pkTemplate = new Templated();
    m_pkTable->SetItemTemplate(pkTemplate);
    pkTemplate->Release();
    m_pkTable->SetRowTexts(0, {GString(u"x"), GString(u"y"), GString(u"z"), GString(u"past")});
    for (int c = 0; c < 3; ++c)
        EXPECT_NE(dynamic_cast<Templated*>(m_pkTable->GetItem(c, 0)), nullptr) << c;
    EXPECT_EQ(m_pkTable->GetItem(1, 0)->GetPlainText(), GString(u"y"));
    // A text on an existing item keeps the item.
    SimpleTableItemBase* pkKept = m_pkTable->GetItem(1, 0);
    m_pkTable->SetColumnTexts(1, {GString(u"Y"), GString(u"W")});
    EXPECT_EQ(m_pkTable->GetItem(1, 0), pkKept);
    EXPECT_EQ(ColumnText(*m_pkTable, 1), u"YW");

    // Any edit of the sort column clears the order; one of another column keeps it.
    m_pkTable->SetSortState(1, 1);
    m_pkTable->SetRowTexts(1, {GString(u"q")}, 2);
    EXPECT_EQ(m_pkTable->GetSortOrder(), 1);
    SimpleTableItem* pkItem = TextItem(u"n");
    m_pkTable->AssignItem(1, 1, pkItem);
    EXPECT_EQ(m_pkTable->GetSortOrder(), 0);
    EXPECT_EQ(m_pkTable->GetSortColumn(), 1);
    EXPECT_EQ(m_pkTable->GetItem(1, 1)->GetPlainText(), GString(u"n"));
    EXPECT_EQ(pkItem->GetRefCount(), 1); // assigned by content
    m_pkTable->SetSortState(0, 2);
    m_pkTable->SetItem(0, 1, pkItem);
    EXPECT_EQ(m_pkTable->GetSortOrder(), 0);
    EXPECT_EQ(pkItem->GetRefCount(), 2); // stored as it is
    m_pkTable->SetItem(-1, 0, pkItem);   // outside: nothing
    m_pkTable->SetItem(5, 0, pkItem);
    EXPECT_EQ(pkItem->GetRefCount(), 2);
    pkItem->Release();
    EXPECT_EQ(pkAccess->GetItem(m_pkTable, 0, -1), nullptr);
    EXPECT_EQ(pkAccess->GetItem(m_pkTable, -1, 0), nullptr);
}

TEST_F(SimpleTableTest, SortingOrdersRowsByTheKeyColumnWithMissingItemsSmallest)
{
    Fill({u"c1", u"a2", u"d3", u"b4"});
    m_pkTable->SetItem(0, 3, nullptr); // row "b4" loses its key item
    m_pkTable->SetCurrentCell(1, 1);   // the row "a2"
    m_pkTable->SortByColumn(0, 2);
    EXPECT_EQ(ColumnText(*m_pkTable, 0), u"dca-");
    EXPECT_EQ(ColumnText(*m_pkTable, 1), u"3124");
    EXPECT_EQ(m_pkTable->GetCurrentCell(), (GTableCell{2, 1})); // the current row moved with its cell
    EXPECT_EQ(m_pkTable->GetSortOrder(), 2);
    EXPECT_NE(m_pkTable->GetTableFlags2() & 0x400u, 0u);
    m_pkTable->SortByColumn(0, 1);
    EXPECT_EQ(ColumnText(*m_pkTable, 0), u"-acd");
    m_pkTable->SortByColumn(9, 1); // past the end: the last column
    EXPECT_EQ(m_pkTable->GetSortColumn(), 1);
    EXPECT_EQ(ColumnText(*m_pkTable, 1), u"1234");
    // A column marked unsortable is left alone.
    GTableHeaderRecord kRecord;
    ASSERT_TRUE(m_pkTable->GetColumnHeaderRecord(1, kRecord));
    kRecord.flags |= 0x200;
    m_pkTable->SetColumnHeaderRecord(1, kRecord);
    m_pkTable->SortByColumn(1, 2);
    EXPECT_EQ(ColumnText(*m_pkTable, 1), u"1234");

    // Many rows without key items among others: the comparison stays consistent.
    m_pkTable->Clear();
    for (int i = 0; i < 200; ++i) {
        m_pkTable->InsertRowOfTexts(-1, {GString(std::u16string(1, char16_t(u'a' + i % 7)).c_str())});
        if (i % 3 == 0)
            m_pkTable->SetItem(0, i, nullptr);
    }
    m_pkTable->SortByColumn(0, 2);
    const std::u16string kSorted = ColumnText(*m_pkTable, 0);
    for (size_t i = 1; i < kSorted.size(); ++i)
        EXPECT_TRUE(kSorted[i] == u'-' ? true : kSorted[i - 1] != u'-' && kSorted[i - 1] >= kSorted[i]) << i;
}

TEST_F(SimpleTableTest, MoveLineMovesExactlyOneValidLine)
{
    Fill({u"a", u"b", u"c", u"d"});
    SimpleTableAccess* pkAccess = m_pkTable->GetSimpleAccess();
    EXPECT_EQ(pkAccess->MoveLine(m_pkTable, 0, 3, {1}), 1);
    EXPECT_EQ(ColumnText(*m_pkTable, 0), u"acbd"); // row 1 to target 3 lands at index 2
    EXPECT_EQ(pkAccess->MoveLine(m_pkTable, 0, 0, {3}), 1);
    EXPECT_EQ(ColumnText(*m_pkTable, 0), u"dacb");
    for (const std::vector<int>& kIndices : std::vector<std::vector<int>>{{-1}, {4}, {0, 1}, {}})
        EXPECT_EQ(pkAccess->MoveLine(m_pkTable, 0, 1, kIndices), 0);
    EXPECT_EQ(pkAccess->MoveLine(m_pkTable, 0, 5, {0}), 0);
    EXPECT_EQ(pkAccess->MoveLine(m_pkTable, 0, -1, {0}), 0);
    EXPECT_EQ(ColumnText(*m_pkTable, 0), u"dacb");
}

TEST_F(SimpleTableTest, TheKitQueriesAnswerFromTheGrid)
{
    Fill({u"ab"});
    GCtrl* pkHosted = new KvUI_Ctrl(30, 12);
    m_pkTable->InsertRowOfControls(-1, {pkHosted, nullptr});
    SimpleTableAccess* pkAccess = m_pkTable->GetSimpleAccess();
    EXPECT_EQ(pkAccess->GetInfo(m_pkTable, 0, 0, 0, nullptr), 0x1000043);
    EXPECT_EQ(pkAccess->GetInfo(m_pkTable, 1, 0, 0, nullptr), 2);
    EXPECT_EQ(pkAccess->GetInfo(m_pkTable, 2, 0, 0, nullptr), 2);
    EXPECT_EQ(pkAccess->GetInfo(m_pkTable, 12, 1, 0, nullptr), 0x1030);
    EXPECT_EQ(pkAccess->GetInfo(m_pkTable, 12, 0, 1, nullptr), 0x1000);
    EXPECT_EQ(pkAccess->GetInfo(m_pkTable, 12, 5, 5, nullptr), 0);
    m_pkTable->SetFixedCellSize(40, 20);
    EXPECT_EQ(pkAccess->GetInfo(m_pkTable, 0, 0, 0, nullptr), 0x1000043 + 4 + 8);
    // The hosted control measures as its preferred size and is placed among the table's children.
    GSize kSize;
    pkAccess->MeasureCell(kSize, m_pkTable, 0, 1, 1);
    EXPECT_EQ(kSize, (GSize{30, 12}));
    EXPECT_EQ(pkHosted->GetParentCtrl(), m_pkTable);
    pkHosted->Release();
    // Texts: the cell's, and none while texts are hidden.
    GString kText;
    EXPECT_TRUE(pkAccess->GetCellText(m_pkTable, GTableCell{0, 1}, kText));
    EXPECT_EQ(kText, GString(u"b"));
    m_pkTable->SetShowTexts(false);
    EXPECT_FALSE(pkAccess->GetCellText(m_pkTable, GTableCell{0, 1}, kText));
    // Hidden texts draw nothing.
    GDrawContext kContext;
    kContext.Begin(GRect{0, 0, 299, 199});
    GTableCellState kState;
    kState.cell = GTableCell{0, 0};
    kState.rect = kState.clip = GRect{0, 0, 59, 19};
    ASSERT_TRUE(pkAccess->DrawCellItem(m_pkTable, kContext, kState));
    for (const GDrawOp& kOp : kContext.Operations())
        EXPECT_NE(kOp.type, GDrawOpType::Glyph);
}

TEST_F(SimpleTableTest, SizeModesDecideTheLinesAndTheContentSize)
{
    // A new table: rows at the theme's cell height, columns from their content.
    m_pkTable->Properties().SetInt(GFC_Control_Table_Size_CellHeight, 18);
    Fill({u"ab", u"cd", u"ef"});
    GTableHeaderRecord kRow, kColumn;
    ASSERT_TRUE(m_pkTable->GetRowRecord(0, kRow));
    ASSERT_TRUE(m_pkTable->GetColumnRecord(0, kColumn));
    EXPECT_EQ(kRow.themeSizeId, GFC_Control_Table_Size_CellHeight);
    EXPECT_EQ(kRow.flags & 0x10, 0u);
    EXPECT_NE(kColumn.flags & 0x10, 0u);
    EXPECT_EQ(SimpleTableCtrl::ModeOfRecord(kRow), SimpleTableCtrl::SIZE_THEME);
    EXPECT_EQ(SimpleTableCtrl::ModeOfRecord(kColumn), SimpleTableCtrl::SIZE_CONTENT);
    GSize kMeasured;
    m_pkTable->GetSimpleAccess()->MeasureCell(kMeasured, m_pkTable, 0, 0, 1);
    EXPECT_GT(kMeasured.width, 0);
    EXPECT_EQ(m_pkTable->GetColumnWidth(0), kMeasured.width);

    // One column given a fixed size while the table-wide mode is content: the lines differ.
    m_pkTable->SetColumnSize(1, SimpleTableCtrl::SIZE_FIXED, 25, 0);
    EXPECT_EQ(m_pkTable->GetColumnSizeMode(), SimpleTableCtrl::SIZE_MIXED);
    EXPECT_EQ(m_pkTable->GetColumnWidth(1), 25);
    SimpleTableAccess* pkAccess = m_pkTable->GetSimpleAccess();
    GSize kContent;
    pkAccess->CalcContentSize(kContent, m_pkTable, 1);
    EXPECT_EQ(kContent, (GSize{kMeasured.width + 25, 3 * 18}));
    EXPECT_EQ(m_pkTable->GetRowHeight(1), 18);

    // Fixed both ways: columns x width by rows x height; the measuring row count limits the rows.
    m_pkTable->SetFixedCellSize(40, 20);
    pkAccess->CalcContentSize(kContent, m_pkTable, 1);
    EXPECT_EQ(kContent, (GSize{80, 60}));
    m_pkTable->SetMeasureRowCount(2);
    pkAccess->CalcContentSize(kContent, m_pkTable, 1);
    EXPECT_EQ(kContent, (GSize{80, 40}));
    pkAccess->CalcContentSize(kContent, m_pkTable, 4);
    EXPECT_EQ(kContent, (GSize{INT_MAX, INT_MAX}));
    pkAccess->CalcContentSize(kContent, m_pkTable, 2);
    EXPECT_EQ(kContent, (GSize{0, 0}));
    EXPECT_EQ(m_pkTable->GetRowHeight(2), 20);

    // Weighted rows and the preferred size without scroll bars.
    m_pkTable->SetRowSizeMode(SimpleTableCtrl::SIZE_WEIGHT);
    ASSERT_TRUE(m_pkTable->GetRowRecord(0, kRow));
    EXPECT_EQ(kRow.flags & 0x120, 0x120u);
    EXPECT_EQ(m_pkTable->FindChildByName("HScroll", false), nullptr);
    GSize kPreferred;
    EXPECT_TRUE(m_pkTable->GetPreferredSize(kPreferred, 1));
}

// After any edit, content-sized lines are as a fresh measure of every cell gives them (the widest cell of a column,
// the tallest of a row), rows are stacked in order, and hosted controls sit at their cells.
TEST_F(SimpleTableTest, ContentSizedLinesFollowEveryEditAsAFreshMeasureGivesThem)
{
    m_pkTable->SetRowSizeMode(SimpleTableCtrl::SIZE_CONTENT);
    SimpleTableAccess* pkAccess = m_pkTable->GetSimpleAccess();
    GCtrl* pkHosted = new KvUI_Ctrl(30, 26);
    GBitmap* pkTall = GBitmap::Create(4, 40);
    auto Texts = [](std::initializer_list<const char16_t*> kTexts) {
        std::vector<GString> kOut;
        for (const char16_t* pcText : kTexts)
            kOut.push_back(GString(pcText));
        return kOut;
    };
    auto Check = [&](const char* pcStep) {
        int64_t llTop = 0;
        for (int r = 0; r < pkAccess->GetRowCount(); ++r) {
            int iHeight = 0;
            for (int c = 0; c < pkAccess->GetColumnCount(); ++c) {
                GSize kSize;
                pkAccess->MeasureCell(kSize, m_pkTable, c, r, 1);
                iHeight = std::max(iHeight, kSize.height);
            }
            EXPECT_EQ(m_pkTable->GetRowHeight(r), iHeight) << pcStep << ", row " << r;
            GRect kCell;
            ASSERT_TRUE(m_pkTable->GetCellRect(r, 0, kCell)) << pcStep;
            EXPECT_EQ(kCell.top, llTop - m_pkTable->GetScrollOrigin().y) << pcStep << ", row " << r;
            llTop += iHeight;
            for (int c = 0; c < pkAccess->GetColumnCount(); ++c) {
                const SimpleTableItemBase* pkItem = pkAccess->GetItem(m_pkTable, c, r);
                if (pkItem && pkItem->GetChildCtrl()) {
                    ASSERT_TRUE(m_pkTable->GetCellRect(r, c, kCell));
                    EXPECT_EQ(pkItem->GetChildCtrl()->GetRect().top, kCell.top) << pcStep << ", row " << r;
                    EXPECT_EQ(pkItem->GetChildCtrl()->GetRect().left, kCell.left) << pcStep << ", row " << r;
                }
            }
        }
        EXPECT_EQ(m_pkTable->GetContentSize().height, llTop) << pcStep;
        for (int c = 0; c < pkAccess->GetColumnCount(); ++c) {
            int iWidth = 0;
            for (int r = 0; r < pkAccess->GetRowCount(); ++r) {
                GSize kSize;
                pkAccess->MeasureCell(kSize, m_pkTable, c, r, 1);
                iWidth = std::max(iWidth, kSize.width);
            }
            EXPECT_EQ(m_pkTable->GetColumnWidth(c), iWidth) << pcStep << ", column " << c;
        }
    };
    // Rows appended one at a time.
    for (const char16_t* pcText : {u"ab", u"abcdef", u"a", u"abcd", u"abc"}) {
        m_pkTable->InsertRowOfTexts(-1, Texts({pcText, u"x"}));
        Check("append");
    }
    // A wider row above all the others, then one in the middle.
    m_pkTable->InsertRowOfTexts(0, Texts({u"abcdefghijkl", u"y"}));
    Check("insert at the top");
    m_pkTable->InsertRowOfTexts(3, Texts({u"m", u"yyyyyyyyyyyy"}));
    Check("insert in the middle");
    // A hosted control, then a row inserted above it: it moves with its row.
    m_pkTable->InsertRowOfControls(2, {pkHosted, nullptr});
    Check("a hosted control");
    m_pkTable->InsertRowOfTexts(0, Texts({u"q", u"q"}));
    Check("a row above the hosted control");
    // The widest cell of a column made narrow, then the row of the widest other removed.
    m_pkTable->SetRowTexts(1, Texts({u"n"}), 0);
    Check("the widest cell narrowed");
    m_pkTable->RemoveRows(3, 1);
    Check("a row removed");
    // A cell made taller by an image: every row below moves down; then back.
    SimpleTableItem* pkTallItem = new SimpleTableItem(u"tall", pkTall, 0, 0);
    m_pkTable->SetItem(1, 4, pkTallItem);
    pkTallItem->Release();
    Check("a taller cell");
    SimpleTableItem* pkLow = TextItem(u"low");
    m_pkTable->SetItem(1, 4, pkLow);
    pkLow->Release();
    Check("the cell low again");
    // Sorted, shrunk, then a property that every cell is measured with changed.
    m_pkTable->SortColumn(0, 1);
    Check("sorted");
    m_pkTable->SetDimensions(2, 4);
    Check("fewer rows");
    m_pkTable->Properties().SetMargin(GFC_Control_Table_Size_CellContentMargin, GRectMargin{3, 5, 7, 9});
    m_pkTable->InsertRowOfTexts(-1, Texts({u"z", u"z"}));
    Check("a margin property changed");
    pkHosted->Release();
    pkTall->Release();
}

TEST_F(SimpleTableTest, ANewListsRowsTakeTheStubThemesCellHeight)
{
    // Nothing set on the table: ten rows of a list are as high as the theme's cell and hold their text.
    Fill({u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i", u"j"});
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(m_pkTable->GetRowHeight(r), 18) << r;
    GSize kContent;
    m_pkTable->GetSimpleAccess()->CalcContentSize(kContent, m_pkTable, 1);
    EXPECT_EQ(kContent.height, 10 * 18);
    GSize kMeasured;
    m_pkTable->GetSimpleAccess()->MeasureCell(kMeasured, m_pkTable, 0, 0, 1);
    EXPECT_GT(kMeasured.height, 0);
    EXPECT_LE(kMeasured.height, 18);
}

TEST_F(SimpleTableTest, TogglesAreKeptByTheItemsAndReportedOnChange)
{
    Fill({u"ab", u"cd"});
    m_pkTable->SetItem(1, 1, TextItem(u"d", 77));
    m_pkTable->GetItem(1, 1)->Release();
    m_pkTable->SetItemToggle(1, 1, 1, true); // toggle mode off: nothing
    EXPECT_TRUE(m_pkTable->kToggles.empty());
    EXPECT_EQ(m_pkTable->GetItem(1, 1)->GetToggled(), 0u);
    m_pkTable->SetToggleMode(true);
    m_pkTable->SetItemToggle(1, 1, 1, true);
    m_pkTable->SetItemToggle(1, 1, 1, true); // the same state: nothing
    m_pkTable->SetItemToggle(0, 0, 1, false);
    EXPECT_EQ(m_pkTable->kToggles,
              (std::vector<std::vector<int>>{{0, 1, 1, 77, 1}, {1, 1, 1, 77, 1}, {0, 0, 0, 0, 1}}));
    EXPECT_EQ(m_pkTable->GetItemToggle(1, 1), 1u);
    std::vector<GTableCell> kCells;
    m_pkTable->GetToggledCells(kCells);
    EXPECT_EQ(kCells.size(), 2u);

    // A toggled cell draws selected whatever the kit says; an untoggled one unselected.
    struct Recorder : SimpleTableItem
    {
        bool DrawCell(GTableCtrl*, GDrawContext&, GTableCellState& kState) override
        {
            uiFlags = kState.flags;
            return true;
        }
        uint32_t uiFlags = 0;
    };
    Recorder* pkOn = new Recorder();
    pkOn->SetToggled(1);
    Recorder* pkOff = new Recorder();
    m_pkTable->SetItem(0, 0, pkOn);
    m_pkTable->SetItem(1, 0, pkOff);
    GDrawContext kContext;
    kContext.Begin(GRect{0, 0, 299, 199});
    for (Recorder* pkRecorder : {pkOn, pkOff}) {
        GTableCellState kState;
        kState.cell = GTableCell{0, pkRecorder == pkOn ? 0 : 1};
        kState.flags = pkRecorder == pkOn ? 0x10 : 0x90;
        m_pkTable->GetSimpleAccess()->DrawCellItem(m_pkTable, kContext, kState);
    }
    EXPECT_EQ(pkOn->uiFlags & 0x90, 0x80u);
    EXPECT_EQ(pkOff->uiFlags & 0x90, 0u);
    pkOn->Release();
    pkOff->Release();
    m_pkTable->ClearItemToggles();
    EXPECT_EQ(m_pkTable->GetItemToggle(1, 1), 0u);
}

// A theme's table renderer that paints the cells itself, through the access, as the bitmap theme's does.
class CellPaintingRenderer : public GCtrlRenderer
{
public:
    bool Paint(GDrawContext& kContext, GCtrl* pkControl, const GRect& kArea, const GDrawPass& kPass) override
    {
        auto* pkTable = static_cast<GTableCtrl*>(pkControl);
        const GRange kRows = pkTable->GetVisibleRows(), kColumns = pkTable->GetVisibleColumns();
        for (int r = kRows.first; r <= kRows.last; ++r)
            for (int c = kColumns.first; c <= kColumns.last; ++c) {
                GTableCellPaint kCell;
                kCell.row = r;
                kCell.column = c;
                pkTable->GetCellRect(r, c, kCell.rect);
                kCell.rect2 = kCell.rect;
                pkTable->GetAccess()->PaintCell(pkTable, kContext, kCell, kArea, kPass);
            }
        return true;
    }
    bool PaintsTableCells() const override { return true; }
};

// A theme's cell part that paints whole cells from the access's text, as the bitmap theme's does.
class CountingCellPart : public GTableCellRenderer
{
public:
    bool PaintItem(GDrawContext&, GTableCtrl*, GTableCellPaint&, const GRect&, const GDrawPass&) override
    {
        ++iPainted;
        return true;
    }
    int iPainted = 0;
};

TEST_F(SimpleTableTest, EachCellIsPaintedOnceUnderEitherKindOfTableRenderer)
{
    struct Counter : SimpleTableItem
    {
        bool DrawCell(GTableCtrl*, GDrawContext&, GTableCellState&) override
        {
            ++iDrawn;
            return true;
        }
        int iDrawn = 0;
    };
    Fill({u"ab", u"cd"});
    std::vector<Counter*> kItems;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            kItems.push_back(new Counter());
            m_pkTable->SetItem(c, r, kItems.back());
        }
    GRef<CellPaintingRenderer> pkRenderer;
    pkRenderer.Adopt(new CellPaintingRenderer());
    GRef<CountingCellPart> pkPart;
    pkPart.Adopt(new CountingCellPart());
    m_pkTable->Properties().SetObject(GFC_Control_Table_Renderer_Cell, pkPart.Get());
    // none: the stub theme, the table's own loop paints; a renderer that paints cells: its pass alone
    for (GCtrlRenderer* pkUsed : {static_cast<GCtrlRenderer*>(nullptr), static_cast<GCtrlRenderer*>(pkRenderer.Get())}) {
        SCOPED_TRACE(pkUsed ? "cell-painting renderer" : "no table renderer");
        m_pkTable->Properties().SetObject(GFC_Control_Renderer_Control, pkUsed);
        for (Counter* pkItem : kItems)
            pkItem->iDrawn = 0;
        pkPart->iPainted = 0;
        GDrawContext kContext;
        kContext.Begin(GRect{0, 0, 299, 199});
        m_pkTable->Paint(kContext);
        // The items draw their cells; the theme's cell part is not asked for them as well.
        for (Counter* pkItem : kItems)
            EXPECT_EQ(pkItem->iDrawn, 1);
        EXPECT_EQ(pkPart->iPainted, 0);
    }
    for (Counter* pkItem : kItems)
        pkItem->Release();
}

TEST_F(SimpleTableTest, TheDragObjectNamesTheCurrentCellAndTheSourceFlags)
{
    Fill({u"ab", u"cd"});
    m_pkTable->SetCurrentCell(1, 0);
    SimpleTableDragObject* pkDrag = m_pkTable->GetSimpleAccess()->CreateDragObject(m_pkTable);
    ASSERT_NE(pkDrag, nullptr);
    EXPECT_EQ(pkDrag->m_iColumn, 0);
    EXPECT_EQ(pkDrag->m_iRow, 1);
    EXPECT_EQ(pkDrag->sourceFlagA, 1); // 0x1000 of the set-up flags
    EXPECT_EQ(pkDrag->sourceFlagB, 0);
    SimpleTableDragObject kCopy(*pkDrag);
    EXPECT_EQ(kCopy.m_iRow, 1);
    pkDrag->Release();
    SimpleTableDragObject kDefault;
    EXPECT_EQ(kDefault.sourceFlagA + kDefault.sourceFlagB, 2);
    SimpleTableCtrl* pkWithB = new SimpleTableCtrl(0x2000, 0);
    pkDrag = pkWithB->GetSimpleAccess()->CreateDragObject(pkWithB);
    EXPECT_EQ(pkDrag->sourceFlagB, 1);
    pkDrag->Release();
    pkWithB->Release();
}

class SimpleTableCellTest : public SimpleTableTest
{
protected:
    void SetUp() override
    {
        SimpleTableTest::SetUp();
        m_pkTable->Properties().SetMargin(GFC_Control_Table_Size_CellContentMargin, GRectMargin{2, 3, 4, 5});
        m_pkTable->Properties().SetMargin(GFC_Control_Table_Size_CellTextMargin, GRectMargin{1, 1, 1, 1});
        m_pkTable->Properties().SetInt(GFC_Control_Table_Size_CellItemSpace, 6);
        m_pkImage = GBitmap::Create(8, 10);
    }
    void TearDown() override
    {
        m_pkImage->Release();
        SimpleTableTest::TearDown();
    }
    // The blits of drawing the item in the cell (100, 40) - (199, 79).
    std::vector<GDrawOp> DrawBlits(SimpleTableItemBase* pkItem, uint32_t uiFlags = 0)
    {
        m_kContext.Begin(GRect{0, 0, 299, 199});
        GTableCellState kState;
        kState.rect = kState.clip = GRect{100, 40, 199, 79};
        kState.flags = uiFlags;
        EXPECT_TRUE(pkItem->DrawCell(m_pkTable, m_kContext, kState));
        std::vector<GDrawOp> kBlits;
        for (const GDrawOp& kOp : m_kContext.Operations())
            if (kOp.type == GDrawOpType::Blit || kOp.type == GDrawOpType::StretchBlit)
                kBlits.push_back(kOp);
        return kBlits;
    }
    GBitmap* m_pkImage = nullptr;
    GDrawContext m_kContext;
};

TEST_F(SimpleTableCellTest, ImagesArePlacedInsideTheThemeMargins)
{
    // Image only: code 51, the content rectangle's far corner (its right and bottom).
    SimpleTableItem kImageOnly(u"", m_pkImage, 0, 0);
    std::vector<GDrawOp> kBlits = DrawBlits(&kImageOnly);
    ASSERT_EQ(kBlits.size(), 1u);
    EXPECT_EQ(kBlits[0].type, GDrawOpType::Blit);
    EXPECT_EQ(kBlits[0].rect, (GRect{188, 65, 195, 74}));
    EXPECT_EQ(SimpleTableItemBase::ImagePlacementCode(0), 51u);
    // Left and top alignment bits place it at the start.
    kBlits = DrawBlits(&kImageOnly, 0x4 | 0x1);
    ASSERT_EQ(kBlits.size(), 1u);
    EXPECT_EQ(kBlits[0].rect, (GRect{102, 43, 109, 52}));
    // With text: code 49, at the content's left, the text after it and the item space.
    SimpleTableItem kWithText(u"abc", m_pkImage, 0, 0);
    kBlits = DrawBlits(&kWithText);
    ASSERT_EQ(kBlits.size(), 1u);
    EXPECT_EQ(kBlits[0].rect, (GRect{102, 43, 109, 52}));
    bool bText = false;
    for (const GDrawOp& kOp : m_kContext.Operations())
        if (kOp.type == GDrawOpType::Glyph || kOp.type == GDrawOpType::TextBox) {
            bText = true;
            EXPECT_GE(kOp.rect.left, 102 + 8 + 6 + 1) << "after the image, the space and the text margin";
        }
    EXPECT_TRUE(bText);
    // A fixed image size of (0, 16): the bitmap's own width, 16 high, stretched.
    m_pkTable->SetCellImageSize(0, 16);
    kBlits = DrawBlits(&kImageOnly);
    ASSERT_EQ(kBlits.size(), 1u);
    EXPECT_EQ(kBlits[0].type, GDrawOpType::StretchBlit);
    EXPECT_EQ(kBlits[0].rect.Width(), 8);
    EXPECT_EQ(kBlits[0].rect.Height(), 16);
    // A hosted control: the item draws nothing itself.
    GCtrl* pkControl = new KvUI_Ctrl(5, 5);
    SimpleTableItem kHosting(pkControl, 0);
    pkControl->Release();
    m_kContext.Begin(GRect{0, 0, 299, 199});
    GTableCellState kState;
    kState.rect = kState.clip = GRect{100, 40, 199, 79};
    EXPECT_FALSE(kHosting.DrawCell(m_pkTable, m_kContext, kState));
    EXPECT_TRUE(m_kContext.Operations().empty());
}

TEST_F(SimpleTableCellTest, TheStylesTextEffectDrawsTheTextOnceMoreFirst)
{
    SimpleTableItem kItem(u"abc", nullptr, 0, 0);
    auto Glyphs = [&](const GTableCellStyle* pkStyle, uint32_t uiFlags) {
        m_kContext.Begin(GRect{0, 0, 299, 199});
        GTableCellState kState;
        kState.rect = kState.clip = GRect{100, 40, 199, 79};
        kState.flags = uiFlags;
        kState.style = pkStyle;
        EXPECT_TRUE(kItem.DrawCell(m_pkTable, m_kContext, kState));
        std::vector<GDrawOp> kGlyphs;
        for (const GDrawOp& kOp : m_kContext.Operations())
            if (kOp.type == GDrawOpType::Glyph || kOp.type == GDrawOpType::TextBox)
                kGlyphs.push_back(kOp);
        return kGlyphs;
    };
    const std::vector<GDrawOp> kPlain = Glyphs(nullptr, 0);
    ASSERT_EQ(kPlain.size(), 3u); // one per character
    GTableCellStyle kStyle;
    kStyle.textEffects[0][0] = static_cast<int32_t>(0xFF00FF00u); // state 0: an effect colour
    kStyle.textEffects[1][2] = static_cast<int32_t>(0xFF0000FFu); // state 0x80: a shadow colour only
    kStyle.textEffects[2][1] = static_cast<int32_t>(0xFFFF0000u); // state 0x90: an outline alone draws no pass
    kStyle.textEffects[3][0] = static_cast<int32_t>(0xFF123456u); // state 0x10
    const struct
    {
        uint32_t uiFlags;
        size_t uiGlyphs;
        GColor uiFirstColor;
    } akCases[] = {
        {0, 6, 0xFF00FF00u},    // the effect pass in its colour, then the text
        {0x80, 9, 0xFF0000FFu}, // the pass's shadow first, its text and then the plain text
        {0x90, 3, 0},           // neither the first nor the third value: the text alone
        {0x10, 6, 0xFF123456u}, // the current cell's set
    };
    for (const auto& kCase : akCases) {
        const std::vector<GDrawOp> kGlyphs = Glyphs(&kStyle, kCase.uiFlags);
        ASSERT_EQ(kGlyphs.size(), kCase.uiGlyphs) << std::hex << kCase.uiFlags;
        if (kCase.uiGlyphs > 3) {
            EXPECT_EQ(kGlyphs.front().color, kCase.uiFirstColor) << std::hex << kCase.uiFlags;
        }
        // The plain text comes last, where it would be without the effect.
        EXPECT_EQ(kGlyphs.back().rect, kPlain.back().rect) << std::hex << kCase.uiFlags;
    }
    // A table hands its cell style to the cells it draws.
    m_pkTable->SetCellStyle(kStyle);
    EXPECT_EQ(m_pkTable->GetCellStyle().textEffects[3][0], kStyle.textEffects[3][0]);
}

TEST_F(SimpleTableCellTest, MeasuringAddsTheMarginsAndTheItemSpace)
{
    GTableCellState kState;
    kState.rect = GRect{0, 0, 2147483646, 2147483646};
    SimpleTableItem kText(u"abc", nullptr, 0, 0);
    GSize kSize;
    kText.MeasureCell(kSize, m_pkTable, kState, 1);
    GSize kTextSize;
    kText.MeasureText(kTextSize, m_pkTable, kState, GRect{0, 0, 2147483646, 2147483646}, nullptr);
    ASSERT_GT(kTextSize.width, 0);
    // Content margins 2 + 4, text margins 1 + 1 and the item space 6, though no image stands before it.
    EXPECT_EQ(kSize.width, 2 + 4 + kTextSize.width + 1 + 1 + 6);
    EXPECT_GE(kSize.height, 3 + 5 + kTextSize.height);

    SimpleTableItem kImage(u"", m_pkImage, 0, 0);
    kImage.MeasureCell(kSize, m_pkTable, kState, 1);
    EXPECT_EQ(kSize, (GSize{2 + 8 + 4, 3 + 10 + 5}));
    GCtrl* pkControl = new KvUI_Ctrl(31, 17);
    SimpleTableItem kHosting(pkControl, 0);
    kHosting.MeasureCell(kSize, m_pkTable, kState, 1);
    EXPECT_EQ(kSize, (GSize{31, 17}));
    EXPECT_EQ(pkControl->GetParentCtrl(), nullptr); // attached only while measured
    pkControl->Release();
}

std::vector<std::pair<GColor, GRect>>& DrawnSkins()
{
    static std::vector<std::pair<GColor, GRect>> s_kDrawn;
    return s_kDrawn;
}
void RecordSkin(GObject* pkSkin, GDrawContext&, const GRect& kRect, intptr_t, void*)
{
    DrawnSkins().emplace_back(static_cast<ThemeSkin*>(pkSkin)->m_kFrames[0].uiColor1, kRect);
}

TEST_F(SimpleTableCellTest, CellAnimationsPlayTheirPhasesOverTheClock)
{
    SimpleTableItem kItem;
    SimpleTableAnimationPhase kPhase;
    kPhase.uiStartColor = 0x00000000;
    kPhase.uiEndColor = 0xFFFF8040;
    kPhase.fDuration = 2.0f;
    EXPECT_EQ(kItem.GetAnimationColor(kPhase, 0.0f), 0x00000000u);
    EXPECT_EQ(kItem.GetAnimationColor(kPhase, 2.0f), 0xFFFF8040u);
    EXPECT_EQ(kItem.GetAnimationColor(kPhase, 1.0f), 0x7F7F3F20u); // f = 127: 0x80 gives 129 * 127 / 256 = 63
    kPhase.fDuration = 0.0f;
    EXPECT_EQ(kItem.GetAnimationColor(kPhase, 5.0f), 0x00000000u);

    ThemeSkin* pkSkin = new ThemeSkin();
    pkSkin->m_kFrames.resize(1);
    m_pkTable->Properties().SetObject(60001, pkSkin);
    pkSkin->Release();
    SetDrawThemeSkinFunction(&RecordSkin);
    DrawnSkins().clear();

    SimpleTableAnimationDef kDef;
    kDef.kIntro = {60001, {}, 0xFF000000, 0xFF0000FF, 1.0f};
    kDef.kLoop = {60001, {}, 0xFF0000FF, 0xFF00FF00, 2.0f};
    kDef.kOutro = {60001, {}, 0xFF00FF00, 0x00000000, 1.0f};
    kDef.ucRepeat = 1;
    kItem.AddAnimation(&kDef);
    const auto& kEntry = kItem.GetAnimations()->front();
    GDrawContext kContext;
    kContext.Begin(GRect{0, 0, 299, 199});
    kItem.UpdateAnimations(m_pkTable, kContext, 0.5f, true);
    EXPECT_EQ(kEntry.iPhase, 0);
    ASSERT_EQ(DrawnSkins().size(), 1u);
    EXPECT_EQ(DrawnSkins()[0].first, kItem.GetAnimationColor(kDef.kIntro, 0.5f));
    EXPECT_EQ(DrawnSkins()[0].second, (GRect{0, 0, 299, 199}));
    kItem.UpdateAnimations(m_pkTable, kContext, 0.75f, false); // past the intro: into the loop
    EXPECT_EQ(kEntry.iPhase, 1);
    EXPECT_FLOAT_EQ(kEntry.fTime, 0.25f);
    kItem.UpdateAnimations(m_pkTable, kContext, 2.0f, false); // the loop wraps
    EXPECT_EQ(kEntry.iPhase, 1);
    EXPECT_FLOAT_EQ(kEntry.fTime, 0.25f);
    kItem.SetAnimation(&kDef, false); // stop: the loop ends into the outro
    kItem.UpdateAnimations(m_pkTable, kContext, 2.0f, false);
    EXPECT_EQ(kEntry.iPhase, 2);
    kItem.UpdateAnimations(m_pkTable, kContext, 1.0f, false);
    EXPECT_EQ(kItem.GetAnimationCount(), 0); // the outro ran out

    // Back and forth without repeat.
    kDef.ucRepeat = 0;
    kItem.AddAnimation(&kDef);
    kItem.UpdateAnimations(m_pkTable, kContext, 1.5f, false);
    kItem.UpdateAnimations(m_pkTable, kContext, 2.0f, false); // 0.5 + 2 = 2.5: mirrored to 1.5, backwards
    EXPECT_EQ(kItem.GetAnimations()->front().ucForward, 0);
    EXPECT_FLOAT_EQ(kItem.GetAnimations()->front().fTime, 1.5f);
    kItem.ClearAnimations();

    // A skin the theme does not have: the outro is erased at the next update; an intro moves on.
    SimpleTableAnimationDef kMissing;
    kMissing.kIntro = {60002, {}, 0, 0, 1.0f};
    kMissing.kLoop = {60002, {}, 0, 0, 1.0f};
    kMissing.kOutro = {60002, {}, 0, 0, 1.0f};
    kItem.AddAnimation(&kMissing);
    kItem.UpdateAnimations(m_pkTable, kContext, 0.1f, false);
    EXPECT_EQ(kItem.GetAnimations()->front().iPhase, 1);
    const_cast<SimpleTableCellAnimation&>(kItem.GetAnimations()->front()).iPhase = 2;
    kItem.UpdateAnimations(m_pkTable, kContext, 0.1f, false);
    EXPECT_EQ(kItem.GetAnimationCount(), 0);
    DrawnSkins().clear();
    kItem.AddAnimation(&kMissing);
    kItem.DrawAnimations(m_pkTable, kContext, GRect{0, 0, 9, 9});
    EXPECT_TRUE(DrawnSkins().empty()); // no skin, no drawing
}

} // namespace
} // namespace ui_test
