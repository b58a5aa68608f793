#pragma once
// The buying side of an NPC shop (type 67, "InterfaceShopBuy"): the shop's catalogue as the shop window's
// categories, the header amounts, buying an item (single or by count), sending a cash-point item as a present,
// trying an item on, the own inventory beside the shop, the purchase request and its result through the shop
// keeper or the system-message window.

#include "client/app/RvTaskMessage.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/ShopItemView.h"
#include "client/tasks/RvShopTaskSupport.h"
#include "client/tasks/RvShopWindowTask.h"

#include <cstdint>
#include <vector>

class RvShopEntry;
class RvTaskMessage;
class RvUnitStatus;

class RvInterfaceShopBuy : public RvShopWindowTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_SHOP_BUY;
    static constexpr const char* TASK_NAME = "RvInterfaceShopBuy";
    static constexpr int32_t KEEPER_TYPE = rv_shop::KEEPER_TYPE;
    static constexpr int32_t SHOP_WINDOW = RV_WINDOW_SHOP_0;
    static constexpr int32_t PRESENT_WINDOW = RV_WINDOW_SHOP_PRESENT;
    static constexpr int32_t INVENTORY_WINDOW = RV_WINDOW_SHOP_INVENTORY;
    static constexpr uint32_t MSG_ASK_AMOUNTS = rv_shop::MSG_AMOUNTS;
    static constexpr uint32_t MSG_ASK_CATALOGUE = rv_shop::MSG_CATALOGUE;
    static constexpr uint32_t MSG_BUY = rv_shop::MSG_BUY;
    static constexpr uint32_t MSG_AMOUNTS = rv_shop::MSG_AMOUNTS_REPLY;
    static constexpr uint32_t MSG_RESULT = rv_shop::MSG_BUY_RESULT;
    static constexpr int32_t SHOP_KIND = 1;

    // From the start request (860 with the shop's cached catalogue entry, or none).
    explicit RvInterfaceShopBuy(const RvTaskMessage* pkRequest = nullptr);
    ~RvInterfaceShopBuy() override;

    bool Initialize() override { return true; }
    bool Update() override;

    int32_t GetWaitSince() const { return waitSince; }
    int32_t GetCashPoints() const { return cashPoints; }
    int32_t GetSelectedProduct() const { return selectedProduct; }
    int32_t GetSelectedCount() const { return selectedCount; }
    const std::vector<ShopCategory>& GetCategories() const { return categories; }
    // The shop's id and catalogue version as the requests send them (0 without a catalogue).
    int32_t ShopId() const;
    int32_t ShopVersion() const;

private:
    void BuildCategoryList();
    void RefreshHeader();
    void RefillInventory();
    void CloseShop();
    bool ServerReply(const RvTaskMessage& kMessage) override;
    void ControlEvent(const RvTaskMessage& kMessage) override;
    void CommandEvent(const RvTaskMessage& kMessage) override;
    void ValueEvent(const RvTaskMessage& kMessage) override;
    void CatalogueArrived(const RvTaskMessage& kMessage) override;
    void Command(int32_t iWindow, int32_t iValue);
    void PurchaseResult(int32_t iResult, int32_t iProduct);
    void Buy();
    void TryOn();
    void Present();
    bool FindView(int32_t iProduct, ShopItemView& kView) const;
    void Refuse(int32_t iResult) { PurchaseResult(iResult, 0); }

    int32_t waitSince = -1;
    RvShopEntry* catalogue = nullptr;
    int32_t money = 0;
    int32_t secondAmount = 0;
    int32_t cashPoints = -1;
    int32_t selectedProduct = 0;
    int32_t selectedCount = 0;
    int32_t selectedCategory = 0;
    int32_t selectedRow = 0;
    std::vector<ShopCategory> categories;
    // The root is asked to close the shop once: the event scene goes on at each close.
    bool closeRequested = false;
};
