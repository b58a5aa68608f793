#pragma once
// The item panel of the shop's confirmation and present windows: the item's title bar with its name and count,
// its picture, the cash badge, the not-usable and kind labels and the price with its currency. Each window places
// the panel's parts where its layout puts them; the panel holds a reference to each part.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "client/game/ShopItemView.h"

#include <gfc/GCtrl.h>
#include <gfc/GImageCtrl.h>

#include <cstdint>

class RvUI_ShopItemPanel
{
public:
    // Where a window puts the parts, relative to the panel's box.
    struct Layout
    {
        GRect box;
        GRect titleBar;
        GRect name;
        GRect count;
        GPoint picture;
        GPoint cashBadge;
        GRect notUsable;
        GRect kind;
        GPoint price;
    };

    RvUI_ShopItemPanel() = default;
    RvUI_ShopItemPanel(const RvUI_ShopItemPanel&) = delete;
    RvUI_ShopItemPanel& operator=(const RvUI_ShopItemPanel&) = delete;
    ~RvUI_ShopItemPanel();

    // The parts made anew inside a box of the parent named "ItemPanel".
    void Build(GCtrl* pkParent, const Layout& kLayout);
    void Release();
    // The view's picture, name, count, usability, kind and price; the cash badge stays as it is.
    void Fill(const ShopItemView& kView);
    void Show(bool bShow);

    GImageCtrl* GetBox() const { return box; }
    KvUI_LabelCtrl* GetName() const { return name; }
    KvUI_BitmapFontCtrl* GetCount() const { return count; }
    KvUI_ImageCtrl* GetPicture() const { return picture; }
    GImageCtrl* GetCashBadge() const { return cashBadge; }
    KvUI_LabelCtrl* GetNotUsable() const { return notUsable; }
    KvUI_LabelCtrl* GetKind() const { return kind; }
    GImageCtrl* GetPriceBack() const { return priceBack; }
    GImageCtrl* GetCurrency() const { return currency; }
    KvUI_BitmapFontCtrl* GetPrice() const { return price; }
    int32_t GetCurrencyImage() const { return currencyImage; }

private:
    GRef<GImageCtrl> box;
    GRef<GImageCtrl> titleBar;
    GRef<KvUI_LabelCtrl> name;
    GRef<KvUI_BitmapFontCtrl> count;
    GRef<KvUI_ImageCtrl> picture;
    GRef<GImageCtrl> cashBadge;
    GRef<KvUI_LabelCtrl> cashLabel;
    GRef<KvUI_LabelCtrl> notUsable;
    GRef<KvUI_LabelCtrl> kind;
    GRef<GImageCtrl> priceBack;
    GRef<GImageCtrl> currency;
    GRef<KvUI_BitmapFontCtrl> price;
    int32_t currencyImage = 0;
};
