// The crafting windows on their own: the product window's places, its ten recipe rows over the list as the scroll
// bar moves with the cursor following its recipe, the material colours, the catalyst panel and its previews, the
// pulsing cursor; the confirmation window's product, catalyst and material rows.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Product.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ProductConfirm.h"

#include <gfc/GProperty.h>
#include <gfc/GRangeCtrl.h>

#include <cstdio>
#include <cstring>

namespace window_test {
namespace {

// Shared by both screen samples and by OpenWindow, so it carries the texts and images of the
// product window and of the confirmation. Entries with %d are format strings: 60102 and 61106
// filled with 3 and 9 give the "品質 3 / 9" that the tests expect.
void PrepareProduct(WindowTest& kTest)
{
    kTest.GfcTexts({{60000, "やめる"},        {60002, "作る"},
                    {60003, "触媒"},          {60004, "OK"},
                    {60100, "成功率"},        {60101, "すべて"},
                    {60102, "品質 %d / %d"},  {60103, "使わない"},
                    {60104, "触媒"},          {60105, "効果"},
                    {60106, "説明"},          {60107, "完成品"},
                    {60108, "必要数/所持数"}, {60109, "触媒 1"},
                    {60110, "触媒 2"},        {60111, "触媒の選択"},
                    {61000, "実行する"},      {61001, "戻る"},
                    {61100, "成功率"},        {61101, "触媒 1"},
                    {61102, "触媒 2"},        {61103, "素材を消費します"},
                    {61104, "必要数/所持数"}, {61105, "製作の確認"},
                    {61106, "品質 %d / %d"}});
    kTest.BitmapFontImages();
    kTest.Image(62435, 230, 36, 0xFF1C2C44u);
    kTest.Image(62436, 32, 32, 0xFF20303Cu);
    kTest.Image(62447, 230, 36, 0x80FFFFFFu);
    kTest.Image(62075, 100, 112, 0xFF805020u);
    kTest.Image(62031, 64, 19, 0xFF283848u);
    // Icons 60001 to 60012, covering the icon ids used by the rows, catalysts and views below.
    // Each is lighter than the one before: the first is 0xFF406080, the second 0xFF506880. At i =
    // 11 red is 0xF0 and green 0xB8, so no channel spills into its neighbour.
    for (int i = 0; i < 12; ++i)
        kTest.Image(60001 + i, 32, 32, 0xFF406080u + 0x00100800u * static_cast<uint32_t>(i));
}

// Rows whose content follows from their index, so that a test can tell which recipe a row shows
// from its name alone. Here the names count from 0: index 1 is "回復薬 1".
std::vector<ProductRecipeRow> ProductRows(int iCount)
{
    std::vector<ProductRecipeRow> kRows(static_cast<size_t>(iCount));
    for (int i = 0; i < iCount; ++i) {
        ProductRecipeRow& k = kRows[static_cast<size_t>(i)];
        // Indices 1, 4, 7, 10 and so on cannot be made. The scroll test relies on this when it
        // expect row 1 to be greyed and row 2 not.
        k.canMake = i % 3 == 1 ? 0 : 1;
        // The icon repeats after twelve, the number of images prepared: index 12 uses 60001 again.
        // The rank letter below cycles from A to D in the same way.
        k.iconId = 60001 + i % 12;
        std::snprintf(k.name, sizeof(k.name), "回復薬 %d", i);
        std::snprintf(k.rankText, sizeof(k.rankText), "ランク%c", 'A' + i % 4);
    }
    return kRows;
}

// Material data for both windows. The three rows cover the cases that decide the colour: more held
// than required (5 for 2), exactly enough (4 for 4) and too few (1 for 3). Changing a number here
// changes the count texts expected in the tests.
ProductMaterialPanelView ProductPanel()
{
    ProductMaterialPanelView kView;
    std::snprintf(kView.rankText, sizeof(kView.rankText), "ランクB");
    kView.firstNumber = 3;
    kView.secondNumber = 9;
    const struct
    {
        const char* pcName;
        int32_t iRequired;
        int32_t iHeld;
    } akRows[] = {{"薬草", 2, 5}, {"清水", 4, 4}, {"鉱石", 3, 1}};
    for (const auto& k : akRows) {
        ProductMaterialRow kRow;
        std::snprintf(kRow.name, sizeof(kRow.name), "%s", k.pcName);
        kRow.requiredCount = k.iRequired;
        kRow.heldCount = k.iHeld;
        kView.rows.push_back(kRow);
    }
    return kView;
}

// Two choices, numbered from 0 and holding 7 and 8. The combo box puts its "使わない" entry first, so
// choice n is found at combo index n + 1.
std::vector<ProductCatalystChoice> ProductCatalysts()
{
    std::vector<ProductCatalystChoice> kChoices(2);
    for (size_t i = 0; i < kChoices.size(); ++i) {
        kChoices[i].iconId = 60010 + static_cast<int32_t>(i);
        std::snprintf(kChoices[i].name, sizeof(kChoices[i].name), "触媒%zu", i);
        kChoices[i].heldCount = 7 + static_cast<int32_t>(i);
        std::snprintf(kChoices[i].description, sizeof(kChoices[i].description), "<color=LightGray>触媒</color>%zu", i);
    }
    return kChoices;
}

// Fills each part of the window for the screen sample. The recipe list goes in before
// SelectRecipe, which picks recipe 2 from it; the detail shown is that same recipe, with name "回復薬
// 2" and icon 60001 + 2 = 60003.
void FillProduct(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_Product>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    pkWindow->SetGroupList("製作：鍛冶術", {"調合", "鍛造"});
    pkWindow->SetRecipeList(ProductRows(13));
    pkWindow->SetCatalystList(0, ProductCatalysts());
    // The second slot has no choices, and ShowCatalyst below gives it icon 0 and count -1, so the
    // picture holds one chosen and one empty slot.
    pkWindow->SetCatalystList(1, {});
    pkWindow->ShowCatalyst(0, 60010, 1, 7, "<color=LightGray>触媒</color>");
    pkWindow->ShowCatalyst(1, 0, 0, -1, "");
    std::unique_ptr<ProductDetailView> spView(new ProductDetailView());
    std::snprintf(spView->name, sizeof(spView->name), "回復薬 2");
    spView->iconId = 60003;
    std::snprintf(spView->detailText, sizeof(spView->detailText),
                  "<color=LightGray>種類:</color>消耗品\n<color=LightGray>最大数:</color>20\n");
    std::snprintf(spView->description, sizeof(spView->description), "体力を回復する。");
    pkWindow->SetProductDetail(*spView);
    pkWindow->SetMaterialPanel(ProductPanel());
    pkWindow->ShowRate(62.5f);
    pkWindow->SelectRecipe(0, 2);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Product, &PrepareProduct, &FillProduct);

// Serves the screen sample and is also called directly by the confirmation test, so the names,
// numbers and rate set here are that test's expected values.
void FillProductConfirm(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_ProductConfirm>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    ProductConfirmView kView;
    kView.iconId = 60003;
    std::snprintf(kView.name, sizeof(kView.name), "回復薬");
    std::snprintf(kView.rankText, sizeof(kView.rankText), "ランクB");
    kView.firstNumber = 3;
    kView.secondNumber = 9;
    kView.ratePercent = 43.21f;
    pkWindow->SetProduct(kView);
    ProductCatalystView kCatalyst;
    kCatalyst.iconId = 60010;
    std::snprintf(kCatalyst.name, sizeof(kCatalyst.name), "触媒甲");
    pkWindow->SetCatalyst(0, kCatalyst);
    // The second slot gets a view left at its defaults, beside the filled first one.
    pkWindow->SetCatalyst(1, ProductCatalystView());
    pkWindow->SetMaterials(ProductPanel().rows);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_ProductConfirm, &PrepareProduct, &FillProductConfirm);

class ProductWindow : public WindowTest
{
protected:
    // Prepares and registers on each call, without a check for an earlier one; every test here
    // opens a single window. A frame runs before the window is returned, so the tests read its
    // state after that frame. The result can be null and must be checked by the caller.
    template <class Window> Window* OpenWindow(const char* pcClass, int32_t iId)
    {
        PrepareProduct(*this);
        RegisterListedWindow(pcClass);
        Window* pkWindow = KvUI_Cast<Window>(KvUI_GFCManager::GetCtrl(Open(iId)));
        Frame();
        return pkWindow;
    }
    RvUI_Window_Product* OpenProduct() { return OpenWindow<RvUI_Window_Product>("RvUI_Window_Product", 360); }
    static std::string Text(const KvUI_LabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
    // Reads a colour from the control's own properties. A property that is not set reads as 0,
    // which cannot be mistaken for the opaque cursor colours the pulse test expects.
    static uint32_t ColorOf(GCtrl* pkControl, uint16_t usProperty)
    {
        const GPropertyValue* pkValue = pkControl->Properties().Find(usProperty);
        return pkValue ? static_cast<uint32_t>(pkValue->number) : 0;
    }
    // Position relative to the window's corner, so the expected coordinates hold for whatever
    // place the window takes on the screen.
    GPoint At(const GCtrl* pkControl, const GCtrl* pkWindow)
    {
        const GPoint kAt = pkControl->GetScreenOrigin();
        const GPoint kOrigin = pkWindow->GetScreenOrigin();
        return {kAt.x - kOrigin.x, kAt.y - kOrigin.y};
    }
    // Stands for a user's scroll. The value is set first, so that the new position is in place
    // when the message reaches the window; the message is what the test relies on to bring rows
    // and cursor up to date.
    void ScrollTo(RvUI_Window_Product* pkWindow, int32_t iValue)
    {
        pkWindow->GetScrollBar()->SetValue(iValue);
        GMessage kScroll;
        kScroll.id = MID_PRODUCT_SCROLL;
        pkWindow->SendMessage(kScroll);
    }
    // The list entry each row shows, -1 for a disabled row.
    static std::vector<int32_t> Shown(const RvUI_Window_Product& kWindow)
    {
        // The entry is worked out as scroll position plus row, so row 9 at position 3 gives 12. It
        // is not read from the row's label, which is why the tests check names separately.
        std::vector<int32_t> kOut;
        for (int i = 0; i < RvUI_Window_Product::ROWS; ++i) {
            const KvUI_ImgButtonCtrl* pkRow = kWindow.GetRowButton(i);
            kOut.push_back(pkRow->IsEnabledButton() ? kWindow.GetScrollPosition() + i : -1);
        }
        return kOut;
    }
};

TEST_F(ProductWindow, TheControlsLieWhereTheLayoutPutsThem)
{
    RvUI_Window_Product* pkWindow = OpenProduct();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), 596);
    EXPECT_EQ(pkWindow->GetHeight(), 596);
    // Places are relative to the window. Recipe rows lie 44 apart, so row 9 is at 87 + 396 = 483.
    // Material rows lie 16 apart: row 7 is at 433 and ends at 449, where the numbers label begins.
    const struct
    {
        const GCtrl* pkControl;
        int x, y, w, h;
        const char* pcWhat;
    } akPlaces[] = {
        {pkWindow->GetGroupCombo(), 6, 45, 166, 28, "group combo"},
        {pkWindow->GetScrollBar(), 234, 79, 11, 448, "scroll bar"},
        {pkWindow->GetRowButton(0), 1, 87, 230, 36, "row 0"},
        {pkWindow->GetRowButton(9), 1, 87 + 44 * 9, 230, 36, "row 9"},
        {pkWindow->GetDetailText(), 389, 58, 207, 128, "detail text"},
        {pkWindow->GetDescription(), 260, 201, 336, 84, "description"},
        {pkWindow->GetMaterialName(0), 272, 321, 324, 16, "material name 0"},
        {pkWindow->GetMaterialCount(7), 260, 321 + 16 * 7, 326, 16, "material count 7"},
        {pkWindow->GetNumbersLabel(), 260, 449, 326, 16, "display numbers"},
        {pkWindow->GetCatalystIcon(0), 127, 536, 32, 32, "catalyst 0"},
        {pkWindow->GetCatalystIcon(1), 164, 536, 32, 32, "catalyst 1"},
        {pkWindow->GetMakeButton(), 382, 537, 100, 28, "make button (a quarter of its strip)"},
        {pkWindow->GetRateText(), 453 + 55, 481 + 2, 84, 14, "rate text in the rate bar"},
    };
    for (const auto& k : akPlaces) {
        // A missing control stops the test here, before it is used; pcWhat names it in the failure
        // message.
        ASSERT_NE(k.pkControl, nullptr) << k.pcWhat;
        const GPoint kAt = At(k.pkControl, pkWindow);
        EXPECT_EQ(kAt.x, k.x) << k.pcWhat;
        EXPECT_EQ(kAt.y, k.y) << k.pcWhat;
        EXPECT_EQ(k.pkControl->GetWidth(), k.w) << k.pcWhat;
        EXPECT_EQ(k.pkControl->GetHeight(), k.h) << k.pcWhat;
    }
    // At its restore: right edge 3 pixels from the screen's, centred in height, the panel hidden, row 0 highlighted.
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    // The screen size is asked for rather than assumed, so the two position checks hold at another
    // resolution too.
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    EXPECT_EQ(pkWindow->GetScreenOrigin().x, iScreenWidth - 596 - 3);
    EXPECT_EQ(pkWindow->GetScreenOrigin().y, (iScreenHeight - 596) / 2);
    EXPECT_FALSE(pkWindow->GetCatalystPanel()->IsVisible());
    EXPECT_EQ(pkWindow->GetHighlightedRow(), 0);
}

TEST_F(ProductWindow, TheRowsFollowTheScrollBarAndTheCursorItsRecipe)
{
    RvUI_Window_Product* pkWindow = OpenProduct();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetRecipeList(ProductRows(13));
    EXPECT_EQ(pkWindow->GetScrollBar()->GetRange().last, 3); // count - 10
    EXPECT_EQ(Shown(*pkWindow), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Text(pkWindow->GetRowName(1)), "回復薬 1");
    EXPECT_TRUE(pkWindow->GetRowGreying(1)->IsVisible()); // cannot be made
    EXPECT_FALSE(pkWindow->GetRowGreying(2)->IsVisible());
    pkWindow->SelectRecipe(0, 2);
    // Recipe 2 at scroll position 0 lies on row 2, so the cursor is at 87 + 88 = 175.
    EXPECT_EQ(At(pkWindow->GetCursor(), pkWindow).y, 87 + 44 * 2);
    // The cursor belongs to recipe 2, not to a row, so its row is 2 less the scroll position. At 3
    // that would be -1, above the first row, and the cursor is hidden; iCursorRow is then not
    // read. The order matters, since the last case checks that a hidden cursor comes back.
    struct Case
    {
        int32_t iScroll;
        bool bCursor;
        int iCursorRow;
        const char* pcWhy;
    };
    const Case akCases[] = {
        {1, true, 1, "one down: recipe 2 on the second row"},
        {3, false, 0, "three down: recipe 2 scrolled out, the cursor hidden"},
        {0, true, 2, "back at the top: the cursor on its row again"},
    };
    for (const Case& k : akCases) {
        ScrollTo(pkWindow, k.iScroll);
        EXPECT_EQ(pkWindow->GetCursor()->IsVisible(), k.bCursor) << k.pcWhy;
        if (k.bCursor) {
            EXPECT_EQ(At(pkWindow->GetCursor(), pkWindow).y, 87 + 44 * k.iCursorRow) << k.pcWhy;
        }
    }
    ScrollTo(pkWindow, 3);
    EXPECT_EQ(Shown(*pkWindow), (std::vector<int32_t>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // A short list: no scrolling, the rows past its end disabled and empty.
    pkWindow->SetRecipeList(ProductRows(3));
    // The list was shortened while the bar stood at 3. The rows must show 0, 1, 2 again, so the
    // position has to return to 0 along with the range.
    EXPECT_EQ(pkWindow->GetScrollBar()->GetRange().last, 0);
    EXPECT_EQ(Shown(*pkWindow), (std::vector<int32_t>{0, 1, 2, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(Text(pkWindow->GetRowName(3)), "");
    // A click on a row moves the cursor there.
    ASSERT_TRUE(Click("Product/Row1"));
    EXPECT_EQ(pkWindow->GetHighlightedRow(), 1);
    EXPECT_EQ(At(pkWindow->GetCursor(), pkWindow).y, 87 + 44);
}

TEST_F(ProductWindow, MaterialsAreGreyWhileTheTankHoldsTooFew)
{
    RvUI_Window_Product* pkWindow = OpenProduct();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetMaterialPanel(ProductPanel());
    EXPECT_EQ(Text(pkWindow->GetMaterialCaption()), "ランクB");
    // The numbers come from the panel's firstNumber and secondNumber, put into text 60102.
    EXPECT_EQ(Text(pkWindow->GetNumbersLabel()), "品質 3 / 9");
    // The count text is the required number, a slash and the held number, each padded to six
    // characters. The colour is read from the material's name label.
    const struct
    {
        int iRow;
        const char* pcCount;
        uint32_t uiColor;
        const char* pcWhy;
    } akCases[] = {
        {0, "     2/     5", RvUI_Window_Product::PLAIN_COLOR, "more held than needed"},
        {1, "     4/     4", RvUI_Window_Product::PLAIN_COLOR, "exactly as many held: the normal colour"},
        {2, "     3/     1", RvUI_Window_Product::SHORT_COLOR, "too few held: grey"},
    };
    for (const auto& k : akCases) {
        EXPECT_EQ(Text(pkWindow->GetMaterialCount(k.iRow)), k.pcCount) << k.pcWhy;
        EXPECT_EQ(ColorOf(pkWindow->GetMaterialName(k.iRow), GFC_Control_Label_Color_Text_Default), k.uiColor)
            << k.pcWhy;
    }
    // The panel has three materials, so the fourth row must be blank. The confirmation window
    // hides its unused rows instead.
    EXPECT_EQ(Text(pkWindow->GetMaterialName(3)), "");
    pkWindow->ShowRate(5.0f);
    // The rate has two decimals and is padded to six characters before the percent sign: 5 gives
    // two leading spaces, 43.21 in the confirmation gives one.
    EXPECT_EQ(GString(pkWindow->GetRateText()->GetText().c_str()).ToUtf8(), "  5.00%");
}

TEST_F(ProductWindow, TheCatalystPanelPreviewsTheChosenCatalyst)
{
    RvUI_Window_Product* pkWindow = OpenProduct();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetCatalystList(0, ProductCatalysts());
    KvUI_ComboBoxCtrl* pkCombo = pkWindow->GetCatalystCombo(0);
    // Two choices plus the "使わない" entry in front of them.
    ASSERT_EQ(pkCombo->GetItemCount(), 3);
    EXPECT_EQ(pkCombo->GetItemText(0).ToUtf8(), "使わない");
    EXPECT_EQ(pkCombo->GetItemText(2).ToUtf8(), "触媒1");
    ASSERT_TRUE(Click("Product/CatalystButton"));
    ASSERT_TRUE(pkWindow->GetCatalystPanel()->IsVisible());
    // Combo index 2 is choice 1, whose held count is 7 + 1 = 8; the preview pads it to five
    // characters.
    pkCombo->SelectItem(2, true);
    Frame();
    EXPECT_EQ(pkWindow->GetCatalystSelection(0), 2);
    EXPECT_EQ(GString(pkWindow->GetPreviewCount(0)->GetText().c_str()).ToUtf8(), "    8");
    EXPECT_NE(pkWindow->GetPreviewIcon(0)->GetBitmap(), nullptr);
    // Entry 0 (no catalyst) clears the preview.
    pkCombo->SelectItem(0, true);
    Frame();
    EXPECT_EQ(GString(pkWindow->GetPreviewCount(0)->GetText().c_str()).ToUtf8(), "");
    EXPECT_EQ(pkWindow->GetPreviewIcon(0)->GetBitmap(), nullptr);
    // The window's own catalyst icon: its count and the out-of-stock mark.
    pkWindow->ShowCatalyst(1, 60011, 0, 0, "");
    // Zero is a real count and is printed, unlike the -1 below, which leaves the text empty.
    EXPECT_EQ(GString(pkWindow->GetCatalystCount(1)->GetText().c_str()).ToUtf8(), "    0");
    EXPECT_TRUE(pkWindow->GetOutOfStockMark(1)->IsVisible());
    // None chosen comes as a count of -1: the count's font has no minus sign, so the count shows nothing.
    pkWindow->ShowCatalyst(1, 0, 0, -1, "");
    EXPECT_EQ(GString(pkWindow->GetCatalystCount(1)->GetText().c_str()).ToUtf8(), "");
    ASSERT_TRUE(Click("Product/CatalystPanel/Panel/ButtonBar/Ok"));
    EXPECT_FALSE(pkWindow->GetCatalystPanel()->IsVisible());
}

TEST_F(ProductWindow, TheCursorPulsesOnlyWhileShown)
{
    RvUI_Window_Product* pkWindow = OpenProduct();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetRecipeList(ProductRows(3));
    pkWindow->SelectRecipe(0, 0);
    // Restored, the pulse starts at the next step; the green swings between 102 and 168 over half a second each
    // way (no frame runs between the steps here).
    pkWindow->OnRestore(nullptr, nullptr);
    // OnRestore does not start the pulse itself; the first Animate call does, and the time passed
    // to it becomes the starting point.
    EXPECT_FALSE(pkWindow->GetPulse().IsActive());
    pkWindow->SelectRecipe(0, 0);
    // Animate takes a point in time, not a step length. At 10.0 the pulse begins at its low end,
    // green 102, which is 0x66.
    pkWindow->Animate(10.0f);
    EXPECT_EQ(ColorOf(pkWindow->GetCursor(), GFC_Control_Image_Color_Bitmap_Default), 0xFFFF6600u);
    // A quarter of a second is half of the way up: 102 + 66 / 2 = 135, which is 0x87.
    pkWindow->Animate(10.25f);
    EXPECT_EQ(ColorOf(pkWindow->GetCursor(), GFC_Control_Image_Color_Bitmap_Default), 0xFFFF8700u); // 102 + 33
    // Past the end: held at 168, and the pulse turns back.
    pkWindow->Animate(10.75f);
    // 0.75 seconds is past the half-second swing. Carried on in a straight line the green would
    // reach 102 + 99 = 201; it must stop at 168, which is 0xA8.
    EXPECT_EQ(ColorOf(pkWindow->GetCursor(), GFC_Control_Image_Color_Bitmap_Default), 0xFFFFA800u);
    // Hidden (its recipe scrolled out of a longer list), the colour stays while the pulse runs on.
    pkWindow->SetRecipeList(ProductRows(13));
    pkWindow->SelectRecipe(0, 0);
    // The longer list is needed to hide the cursor: three recipes leave nothing to scroll, while
    // thirteen allow position 2, which puts recipe 0 above the first row.
    ScrollTo(pkWindow, 2);
    ASSERT_FALSE(pkWindow->GetCursor()->IsVisible());
    pkWindow->Animate(11.0f);
    // Time has moved on by a quarter of a second, yet the green is still 0xA8, so this step did
    // not write a colour to the hidden cursor. The check after it shows that the pulse was not
    // stopped.
    EXPECT_EQ(ColorOf(pkWindow->GetCursor(), GFC_Control_Image_Color_Bitmap_Default), 0xFFFFA800u);
    EXPECT_TRUE(pkWindow->GetPulse().IsActive());
}

TEST_F(ProductWindow, TheConfirmationShowsTheProductAndUpToEightMaterials)
{
    auto* pkWindow = OpenWindow<RvUI_Window_ProductConfirm>("RvUI_Window_ProductConfirm", 361);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), 326);
    EXPECT_EQ(pkWindow->GetHeight(), 424);
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    EXPECT_EQ(pkWindow->GetScreenOrigin().x, (iScreenWidth - 326) / 2);
    // The fill function takes a handle, as the screen sample hands it one, so the window is turned
    // back into its handle here.
    FillProductConfirm(*this, KvUI_GFCManager::GetControlHandle(pkWindow));
    EXPECT_EQ(Text(pkWindow->GetProductName()), "回復薬");
    EXPECT_EQ(Text(pkWindow->GetInformation()), "品質 3 / 9");
    EXPECT_EQ(GString(pkWindow->GetRateText()->GetText().c_str()).ToUtf8(), " 43.21%");
    EXPECT_EQ(Text(pkWindow->GetCatalystName(0)), "触媒甲");
    EXPECT_EQ(Text(pkWindow->GetMaterialCount(2)), "     3/     1");
    // Material rows start at 243 and lie 16 apart, so row 2 is two steps down, at 275.
    EXPECT_EQ(At(pkWindow->GetMaterialName(2), pkWindow).y, 243 + 32);
    struct Case
    {
        size_t stRows;
        int iShown;
        const char* pcWhy;
    };
    // The order makes rows change both ways on one window: rows 3 to 7 are hidden by the first
    // case, shown again by the second, and then all eight are hidden. Ten materials also check
    // that entries past the eighth are left out.
    const Case akCases[] = {
        {3, 3, "three rows: rows 3 to 7 hidden"}, {10, 8, "ten rows: eight shown"}, {0, 0, "no rows: all hidden"}};
    for (const Case& k : akCases) {
        // The rows keep their default content, since only their number decides which labels are
        // visible.
        std::vector<ProductMaterialRow> kRows(k.stRows);
        pkWindow->SetMaterials(kRows);
        // Name and count labels are checked separately because each has its own visibility; a row
        // must show both or neither.
        for (int r = 0; r < RvUI_Window_ProductConfirm::MATERIAL_ROWS; ++r) {
            EXPECT_EQ(pkWindow->GetMaterialName(r)->IsVisible(), r < k.iShown) << k.pcWhy << " row " << r;
            EXPECT_EQ(pkWindow->GetMaterialCount(r)->IsVisible(), r < k.iShown) << k.pcWhy << " row " << r;
        }
    }
    // The buttons carry main index 0 and 1 with sub id -1.
    EXPECT_EQ(pkWindow->GetButton(0)->GetGCD().m_iMainIndex, 0);
    EXPECT_EQ(pkWindow->GetButton(1)->GetGCD().m_iMainIndex, 1);
    EXPECT_EQ(pkWindow->GetButton(1)->GetGCD().m_iSubId, -1);
}

} // namespace
} // namespace window_test
