#pragma once
// The shops' catalogue window (ids 255 buying, 256 a player's stall, 376 the COMP shop; the id gives the mode):
// category tabs, a grid of six item cells two to a row over a scroll bar, the money, second amount and cash
// points in the header, and a bar of five command buttons. The window only shows and reports: the owning shop
// task fills it and receives the cells' and buttons' events through the interface-event task. While a
// confirmation window is open over it the shop window is dimmed and disabled (SetInputEnabled).

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/game/ShopItemView.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GRangeCtrl.h>
#include <gfc/GTabCtrl.h>

#include <cstdint>
#include <vector>

class RvCIconDataTable;

// One tab of the window: its name and the items in display order.
struct ShopCategory
{
    static constexpr size_t NAME_UNITS = 192;
    char16_t name[NAME_UNITS] = {};
    std::vector<ShopItemView> items;
};
using ShopCategoryRecord = ShopCategory;

// The controls of one grid position.
struct ShopCell
{
    uint8_t fittable = 0;
    uint8_t cash = 0;
    uint8_t locked = 0;
    GRef<GImageCtrl> frame;
    GRef<GImageCtrl> window;
    GRef<KvUI_ListBase> entry;
    GRef<KvUI_ImageCtrl> picture;
    GRef<KvUI_LabelCtrl> name;
    GRef<KvUI_BitmapFontCtrl> count;
    GRef<GImageCtrl> cashBadge;
    GRef<KvUI_LabelCtrl> cashLabel;
    GRef<KvUI_LabelCtrl> notUsable;
    GRef<KvUI_LabelCtrl> kind;
    GRef<GImageCtrl> priceBack;
    GRef<GImageCtrl> priceCurrency;
    GRef<KvUI_BitmapFontCtrl> price;
    GRef<KvUI_ImgButtonCtrl> info[2];
    GRef<KvUI_ImgButtonCtrl> slots[ShopItemView::SLOTS];
};

class RvUI_Window_Shop : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Shop)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_SHOP_0;
    static constexpr int32_t STALL_WINDOW_ID = RV_WINDOW_SHOP_1;
    static constexpr int32_t COMP_WINDOW_ID = RV_WINDOW_SHOP_2;
    static constexpr int WIDTH = 512;
    static constexpr int HEIGHT = 606;
    static constexpr int CELLS = 6;
    static constexpr int BUTTONS = 5;
    static constexpr int32_t MODE_SHOP = 0;
    static constexpr int32_t MODE_STALL = 1;
    static constexpr int32_t MODE_COMP = 2;
    static constexpr int32_t UI_EVENT_CATEGORIES = 44;
    static constexpr int32_t UI_EVENT_HEADER = 46;
    static constexpr uint32_t PRICE_COLOR = 0xFFDCFFFFu;
    static constexpr uint32_t PRICE_TOO_HIGH_COLOR = 0xFFFEB8BAu;
    static constexpr uint32_t CASH_NONE_COLOR = 0xFFFF6464u;
    static constexpr uint32_t CASH_LOW_COLOR = 0xFFFEB8BAu;
    static constexpr uint32_t CASH_COLOR = 0xFFFFFF9Bu;
    static constexpr uint32_t CELL_CASH_COMP_COLOR = 0x80C85050u;
    static constexpr uint32_t CELL_TINT_COLOR = 0x80B79BFFu;

    // The header amounts of UI event 46.
    struct Header
    {
        int32_t money = 0;
        int32_t secondAmount = 0;
        int32_t cashPoints = 0;
    };

    explicit RvUI_Window_Shop(int32_t iMode = MODE_SHOP);
    RvUI_Window_Shop(const RvUI_Window_Shop& kOther);
    ~RvUI_Window_Shop() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;

    void SetCategoryList(const std::vector<ShopCategory>& kList);
    void SetHeader(int32_t iMoney, int32_t iSecondAmount, int32_t iCashPoints);
    void SetHeader(const Header& kHeader) { SetHeader(kHeader.money, kHeader.secondAmount, kHeader.cashPoints); }
    void SetShopName(const char* pcUtf8);
    void RefreshItemList();
    // 1: normal; 0: dimmed and disabled; any other value: dimmed but enabled. Acts on the last shop window made.
    static void SetInputEnabled(int32_t iFlag);
    static RvUI_Window_Shop* GetShopWindow() { return shopWindow; }
    // Events 44 (a ShopCategoryList record) and 46 (a ShopHeaderRecord) for window 255.
    static bool ApplyEvent(GCtrl* pkWindow, KvUI_UIEvent* pkEvent);
    // The slot tint of a state 0-10 and -1; other states give 0 (tint left as it is).
    static uint32_t SlotTint(int32_t iSlotState);
    // The scroll maximum for a category of that many items (rows of two beyond the three shown).
    static int32_t ScrollMaximum(size_t stItems);
    // What the shop's item panels show of an item kind: its name from the item-class table (GFC text 66106 with
    // the number when the kind has no record or no shop window has loaded the table), and the text of an item
    // the player cannot use (66105 for the kinds that are not equipment, else 66104).
    static GString ItemKindText(int32_t iKind);
    static int32_t NotUsableTextId(int32_t iKind);

    int32_t GetMode() const { return mode; }
    int32_t GetSelectedCategory() const { return selectedCategory; }
    const std::vector<ShopCategory>& GetCategories() const { return categories; }
    int32_t GetMoney() const { return money; }
    int32_t GetSecondAmount() const { return secondAmount; }
    int32_t GetCashPoints() const { return cashPoints; }
    const ShopCell& GetCell(int i) const { return cells[i >= 0 && i < CELLS ? i : 0]; }
    KvUI_ButtonCtrl* GetButton(int i) const { return i >= 0 && i < BUTTONS ? buttons[i].Get() : nullptr; }
    GScrollCtrl* GetScrollBar() const { return scrollBar; }
    GTabCtrl* GetTabs() const { return tabs; }
    GImageCtrl* GetOverlay() const { return overlay; }
    KvUI_LabelCtrl* GetShopNameLabel() const { return shopName; }
    KvUI_BitmapFontCtrl* GetAmount(int i) const { return i >= 0 && i < 3 ? amounts[i].Get() : nullptr; }
    GImageCtrl* GetHeaderRow(int i) const { return i >= 0 && i < 3 ? headerRows[i].Get() : nullptr; }

private:
    void ReleaseControls();
    void BuildCell(GCtrl* pkArea, int iCell, int32_t iHandle);
    void BuildTabs();
    void ResetCell(ShopCell& kCell);
    void FillCell(ShopCell& kCell, const ShopItemView& kItem, int32_t iIndex);
    void SetScrollFor(size_t stItems);
    void SelectCell(int iCell);
    void EnableButton(int i, bool bEnable);
    int32_t ScrollValue() const;

    static RvUI_Window_Shop* shopWindow;
    static RvCIconDataTable* itemClassTable;

    GRef<GImageCtrl> overlay;
    GRef<KvUI_LabelCtrl> shopName;
    GRef<GImageCtrl> headerRows[3];
    GRef<GImageCtrl> currencies[3];
    GRef<KvUI_BitmapFontCtrl> amounts[3];
    GRef<GImageCtrl> listArea;
    GRef<GTabCtrl> tabs;
    GRef<GScrollCtrl> scrollBar;
    ShopCell cells[CELLS];
    GRef<KvUI_ButtonCtrl> buttons[BUTTONS];
    int32_t mode = MODE_SHOP;
    int32_t selectedCategory = 0;
    std::vector<ShopCategory> categories;
    int32_t money = 0;
    int32_t secondAmount = 0;
    int32_t cashPoints = 0;
};

// The payloads of UI events 44 and 46.
class ShopCategoryListEvent : public KvUI_EventPayload
{
public:
    std::vector<ShopCategory> categories;
};
class ShopHeaderEvent : public KvUI_EventPayload
{
public:
    RvUI_Window_Shop::Header header;
};
