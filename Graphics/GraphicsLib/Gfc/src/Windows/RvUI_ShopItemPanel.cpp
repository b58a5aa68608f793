/*
 * Builds the item panel of a shop window and fills it from a ShopItemView. Build makes all parts
 * at once and Release drops them all at once, which is why Fill and Show test only box before they
 * go on. Most positions come from the caller's Layout, while the picture, badge and price parts
 * have fixed sizes and take only a point.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ShopItemPanel.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop.h"

#include <cstdio>
#include <string>

using rvui_dialog::Place;

namespace {

constexpr int32_t PANEL_IMAGE_TITLE = 62019;
constexpr int32_t PANEL_IMAGE_PRICE = 62033;
constexpr int32_t PANEL_IMAGE_BADGE = 62034;
constexpr int32_t PANEL_IMAGE_MONEY = 62035;
constexpr int32_t PANEL_IMAGE_CASH = 62037;
constexpr int32_t PANEL_TEXT_CASH = 66102;
constexpr int32_t PANEL_TEXT_NOT_USABLE = 66104;

KvUI_LabelCtrl* PanelLabel(const char16_t* pcText)
{
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(pcText ? pcText : u"", 7);
    rvui_dialog::SetThemeStyle(pkLabel, GFC_Control_StandardLabel_Style);
    rvui_dialog::SetThemeFont(pkLabel, GFC_Control_Label_Font_Text_Default, GFC_Control_Theme_KvUI_Theme_Font_12pt);
    return pkLabel;
}

// Place wants a size, so the edges are turned into one: left 10 and right 110 give a width of 100.
template <class T> T* PlaceIn(GCtrl* pkParent, T* pkControl, const char* pcName, const GRect& kRect)
{
    return Place(pkParent, pkControl, pcName, kRect.left, kRect.top, kRect.right - kRect.left,
                 kRect.bottom - kRect.top);
}

} // namespace

void RvUI_ShopItemPanel::Build(GCtrl* pkParent, const Layout& k)
{
    // Lets go of the parts of an earlier Build before the new ones are made.
    Release();
    box = PlaceIn(pkParent, rvui_dialog::MakeFilledBox(0, 0x300), "ItemPanel", k.box);
    titleBar = PlaceIn(box, rvui_dialog::MakePaletteImage(PANEL_IMAGE_TITLE, 0), "TitleBar", k.titleBar);
    name = PlaceIn(box, PanelLabel(u""), "Name", k.name);
    // "x%3d": font 5 has the x.
    count = PlaceIn(box, new KvUI_BitmapFontCtrl(5, -1, -1), "Count", k.count);
    picture = Place(box, new KvUI_ImageCtrl(nullptr, 0), "Picture", k.picture.x, k.picture.y, 128, 128);
    cashBadge = Place(box, rvui_dialog::MakePaletteImage(PANEL_IMAGE_BADGE, 0), "CashBadge", k.cashBadge.x,
                      k.cashBadge.y, 104, 19);
    // The label is a child of the badge and so goes with it; it starts at 19 and takes the
    // remaining 104 - 19 = 85.
    cashLabel =
        Place(cashBadge, PanelLabel(KvUI_GFCManager::GetGFCMessageText(PANEL_TEXT_CASH)), "Text", 19, 0, 85, 19);
    // The badge starts hidden and Fill never touches it, so the window has to show it through
    // GetCashBadge.
    cashBadge->Show(false);
    notUsable =
        PlaceIn(box, PanelLabel(KvUI_GFCManager::GetGFCMessageText(PANEL_TEXT_NOT_USABLE)), "NotUsable", k.notUsable);
    kind = PlaceIn(box, PanelLabel(u""), "Kind", k.kind);
    priceBack = Place(box, rvui_dialog::MakePaletteImage(PANEL_IMAGE_PRICE, 0), "Price", k.price.x, k.price.y, 100, 18);
    currency = Place(priceBack, rvui_dialog::MakePaletteImage(PANEL_IMAGE_MONEY, 0), "Currency", 5, 5, 9, 9);
    // Kept in step with the bitmap so that GetCurrencyImage is right even before the first Fill.
    currencyImage = PANEL_IMAGE_MONEY;
    // The value is 100 - 16 - 4 = 80 wide, which leaves 4 free at the right end of the price
    // picture.
    price = Place(priceBack, new KvUI_BitmapFontCtrl(4, -1, -1), "Value", 16, 3, 100 - 16 - 4, 12);
}

RvUI_ShopItemPanel::~RvUI_ShopItemPanel() = default;

// Afterwards Fill and Show do nothing until the next Build.
void RvUI_ShopItemPanel::Release()
{
    price.Reset();
    currency.Reset();
    priceBack.Reset();
    kind.Reset();
    notUsable.Reset();
    cashLabel.Reset();
    cashBadge.Reset();
    picture.Reset();
    count.Reset();
    name.Reset();
    titleBar.Reset();
    box.Reset();
}

void RvUI_ShopItemPanel::Fill(const ShopItemView& kView)
{
    if (!box)
        return;
    picture->SetTexture(KvUI_GFCManager::GetShopImage(kView.iconId));
    // The scan stops at the terminator or after NAME_UNITS - 1 units, so a name that fills its
    // field is not read past the end; the string built from it adds the terminator.
    size_t n = 0;
    while (n < ShopItemView::NAME_UNITS - 1 && kView.name[n])
        ++n;
    name->SetText(std::u16string(kView.name, n).c_str());
    // The buffer starts empty and stays so for a count below 2, which also clears the count of the
    // item shown before. A count of 5 gives "x  5" and 12 gives "x 12".
    char acCount[24] = {};
    if (kView.count >= 2)
        std::snprintf(acCount, sizeof(acCount), "x%3d", kView.count);
    count->SetText(GString::FromUtf8(acCount).GetBuffer());
    // Only the value 1 counts as usable; for any other the text depends on the item kind. The
    // empty text removes the message left by an earlier item.
    if (kView.usable == 1) {
        notUsable->SetText(u"");
    } else {
        const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(RvUI_Window_Shop::NotUsableTextId(kView.itemKind));
        notUsable->SetText(pcText ? pcText : u"");
    }
    kind->SetText(RvUI_Window_Shop::ItemKindText(kView.itemKind).GetBuffer());
    price->SetText(GString::FromUtf8(FormatNumberWithCommas(kView.price)).GetBuffer());
    currencyImage = kView.cashItem == 1 ? PANEL_IMAGE_CASH : PANEL_IMAGE_MONEY;
    KvUI_Held<GBitmap> pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(currencyImage);
    currency->SetBitmap(pkBitmap);
}

void RvUI_ShopItemPanel::Show(bool bShow)
{
    if (box)
        box->Show(bShow);
}
