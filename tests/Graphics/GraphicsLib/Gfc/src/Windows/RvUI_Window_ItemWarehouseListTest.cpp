// The item warehouse list (window 65) on its own: its five rows with their icons and names, the button row, and
// the control addresses the storage task writes through (rows, parts, buttons, the two totals).

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ItemWarehouseList.h"

namespace window_test {
namespace {

// Opens the warehouse list with made-up captions and box pictures, then checks its layout and the
// lookup of its controls by address. The texts and images have to be registered before the window
// opens, so the screen sample and the fixture's OpenList share this preparation. OpenList also
// keeps the window's handle, because an address begins with it. The getters for the totals and for
// the property lines hand out references that the caller releases, while rows and their parts are
// used without a release.
void PrepareWarehouseList(WindowTest& kTest)
{
    kTest.GfcTexts({{81100, "アイテム倉庫"},
                    {81101, "基本倉庫"},
                    {81102, "追加倉庫 1"},
                    {81103, "追加倉庫 2"},
                    {81104, "追加倉庫 3"},
                    {81105, "追加倉庫 4"},
                    {81000, "開く"},
                    {81001, "期間延長"},
                    {81002, "閉じる"}});
    kTest.BitmapFontImages();
    // Each box gets its own shade, so a picture in the wrong row can be seen. The step is small
    // enough that no colour channel runs over into the next: the fifth one is 0xFFB0A090.
    for (int i = 0; i < 5; ++i)
        kTest.Image(61038 + i, 32, 32, 0xFF506070u + 0x00181008u * static_cast<uint32_t>(i));
}

void FillWarehouseList(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_ItemWarehouseList>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    const char16_t* apcStates[5] = {u"", u"残り 12 日", u"期限切れ", u"未契約", u"未契約"};
    const char16_t* apcCounts[5] = {u"32/50", u"50/50", u"7/50", u"0/50", u"0/50"};
    const uint32_t auiColors[5] = {0xFFFFFFDCu, 0xFFDCFFFFu, 0xFFDCFFFFu, 0xFF808080u, 0xFF808080u};
    // The three arrays above hold five values, so they have to grow along with ROWS. Name and
    // state share one colour in each row.
    for (int i = 0; i < RvUI_Window_ItemWarehouseList::ROWS; ++i) {
        RvUI_ItemWarehouseListCellCtrl* pkRow = pkWindow->GetRow(i);
        if (!pkRow)
            continue;
        pkRow->GetStateLabel()->SetText(apcStates[i]);
        pkRow->GetCountText()->SetText(apcCounts[i]);
        pkRow->GetNameLabel()->SetTextColor(auiColors[i]);
        pkRow->GetStateLabel()->SetTextColor(auiColors[i]);
    }
    if (KvUI_BitmapFontCtrl* pkTotal = pkWindow->GetFirstTotalLabel()) {
        pkTotal->SetText(u"1,234");
        // The getter returned a counted reference; without this release the label would keep one
        // reference too many after the sample is filled.
        pkTotal->Release();
    }
    if (KvUI_BitmapFontCtrl* pkTotal = pkWindow->GetSecondTotalLabel()) {
        pkTotal->SetText(u"56");
        pkTotal->Release();
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_ItemWarehouseList, &PrepareWarehouseList, &FillWarehouseList);

class WarehouseListWindow : public WindowTest
{
protected:
    // A frame is run before the window is handed out, so positions are read after the UI has had a
    // chance to lay out its controls. The handle goes into m_iHandle for the address test.
    RvUI_Window_ItemWarehouseList* OpenList()
    {
        PrepareWarehouseList(*this);
        RegisterListedWindow("RvUI_Window_ItemWarehouseList");
        m_iHandle = Open(RV_WINDOW_ITEM_WAREHOUSE_LIST);
        Frame();
        return KvUI_Cast<RvUI_Window_ItemWarehouseList>(KvUI_GFCManager::GetCtrl(m_iHandle));
    }
    static std::string Text(const KvUI_LabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
    // Positions are taken relative to another control, so the expected numbers hold wherever the
    // window happens to open on the screen.
    static GPoint At(const GCtrl* pkControl, const GCtrl* pkWindow)
    {
        const GPoint kAt = pkControl->GetScreenOrigin();
        const GPoint kOrigin = pkWindow->GetScreenOrigin();
        return {kAt.x - kOrigin.x, kAt.y - kOrigin.y};
    }
    int32_t m_iHandle = 0;
};

TEST_F(WarehouseListWindow, FiveRowsOfBoxesAndThreeButtons)
{
    RvUI_Window_ItemWarehouseList* pkWindow = OpenList();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), 370);
    EXPECT_EQ(pkWindow->GetHeight(), 307);
    EXPECT_EQ(pkWindow->GetTable()->GetItemCount(1), 5);
    const char* apcNames[5] = {"基本倉庫", "追加倉庫 1", "追加倉庫 2", "追加倉庫 3", "追加倉庫 4"};
    int iTop = -1;
    for (int i = 0; i < RvUI_Window_ItemWarehouseList::ROWS; ++i) {
        SCOPED_TRACE(i);
        RvUI_ItemWarehouseListCellCtrl* pkRow = pkWindow->GetRow(i);
        ASSERT_NE(pkRow, nullptr);
        EXPECT_EQ(pkRow->GetWidth(), 370);
        EXPECT_EQ(pkRow->GetHeight(), 37);
        // The first row's top is measured and not fixed in the test; the other rows must follow it
        // in steps of 37, which puts row 4 at iTop + 148. That the rows start below the header is
        // checked separately after the loop.
        if (i == 0)
            iTop = At(pkRow, pkWindow).y;
        EXPECT_EQ(At(pkRow, pkWindow).y, iTop + 37 * i);
        EXPECT_EQ(Text(pkRow->GetNameLabel()), apcNames[i]);
        EXPECT_NE(pkRow->GetIcon()->GetLayerBitmap(1), nullptr) << "the box's picture on layer 1";
        EXPECT_EQ(At(pkRow->GetIcon(), pkRow).x, 11);
        EXPECT_TRUE(pkRow->GetIcon()->Selectable().IsSelectable());
    }
    // Header 82 and a black line and a gap under the title row.
    EXPECT_GT(iTop, 82);
    KvUI_ButtonGroupCtrl* pkGroup = pkWindow->GetButtonGroup();
    ASSERT_EQ(pkGroup->GetButtonCount(), 3);
    // Each button 7 pixels a column of its caption and 14 more; the third keeps to the right edge.
    EXPECT_EQ(pkGroup->GetButton(0)->GetWidth(), 7 * 4 + 14);
    EXPECT_EQ(pkGroup->GetButton(1)->GetWidth(), 7 * 8 + 14);
    EXPECT_EQ(At(pkGroup->GetButton(0), pkGroup).x, 3);
    EXPECT_EQ(At(pkGroup->GetButton(1), pkGroup).x, 3 + 42 + 1);
    const GCtrl* pkLast = pkGroup->GetButton(2);
    EXPECT_EQ(At(pkLast, pkGroup).x + pkLast->GetWidth(), 370 - 3);
    EXPECT_EQ(At(pkGroup, pkWindow).y + pkGroup->GetHeight(), 307);
}

TEST_F(WarehouseListWindow, ControlAddressesReachTheRowsTheirPartsTheButtonsAndTheTotals)
{
    RvUI_Window_ItemWarehouseList* pkWindow = OpenList();
    ASSERT_NE(pkWindow, nullptr);
    RvUI_ItemWarehouseListCellCtrl* pkRow2 = pkWindow->GetRow(2);
    // Both lines come with a reference of their own, which the two Release calls at the end of the
    // test give back.
    KvUI_PropertyCtrl* pkFirst = pkWindow->GetFirstPropertyLine();
    KvUI_PropertyCtrl* pkSecond = pkWindow->GetSecondPropertyLine();
    ASSERT_NE(pkFirst, nullptr);
    ASSERT_NE(pkSecond, nullptr);
    struct Case
    {
        GCD kGCD;
        const GCtrl* pkExpected;
        bool bLogged;
        const char* pcWhy;
    };
    const int32_t h = m_iHandle;
    // The arguments after the handle are the kind, the sub index, the main index, one more index
    // left at -1 here, and the part index. Null results come in two sorts: a row outside 0 to 4
    // also writes an error line to the log, while an unknown part or sub index just returns null.
    const std::vector<Case> kCases = {
        {GCD(h, 4), pkWindow->GetTable(), false, "the table"},
        {GCD(h, 5, 0, 2), pkRow2, false, "a row with part index -1"},
        {GCD(h, 5, 0, 2, -1, 0), pkRow2->GetIcon(), false, "part 0: the icon"},
        {GCD(h, 5, 0, 2, -1, 2), pkRow2->GetStateLabel(), false, "part 2: the state text"},
        {GCD(h, 5, 0, 2, -1, 3), pkRow2->GetCountText(), false, "part 3: the fill text"},
        {GCD(h, 5, 0, 2, -1, 4), nullptr, false, "no part 4"},
        {GCD(h, 5, 0, 5), nullptr, true, "no sixth row"},
        {GCD(h, 5, 0, -1), nullptr, true, "no row before the first"},
        {GCD(h, 7), pkWindow->GetButtonGroup(), false, "the button group"},
        {GCD(h, 8, 0, 2), pkWindow->GetButtonGroup()->GetButton(2), false, "the third button"},
        {GCD(h, 9, 0), pkFirst->GetValueText(), false, "the first total"},
        {GCD(h, 9, 1), pkSecond->GetValueText(), false, "the second total"},
        {GCD(h, 14, 1), pkSecond->GetIcon(), false, "the second line's other part"},
        {GCD(h, 9, 2), nullptr, false, "sub index 2: the window's own lookup, which has none"},
    };
    for (const Case& k : kCases) {
        // The number of lines is noted before the lookup, so a message from opening the window or
        // from an earlier case is not counted for this one.
        const size_t stLines = LogLines().size();
        EXPECT_EQ(pkWindow->GetControlByGCD(k.kGCD), k.pkExpected) << k.pcWhy;
        const bool bLogged = LogLines().size() > stLines;
        EXPECT_EQ(bLogged, k.bLogged) << k.pcWhy;
        if (bLogged) {
            EXPECT_NE(LastLogLine().find("FindGroupedCtrl Error!"), std::string::npos) << k.pcWhy;
        }
    }
    // The rows carry the table's address, numbered by their row alone.
    EXPECT_EQ(pkRow2->GetGCD().m_iKind, 5);
    EXPECT_EQ(pkRow2->GetGCD().m_iMainIndex, 2);
    EXPECT_EQ(pkRow2->GetCountText()->GetGCD().m_iPartIndex, 3);
    pkFirst->Release();
    pkSecond->Release();
}

} // namespace
} // namespace window_test
