#pragma once
// The selling side of an NPC shop (type 68, "InterfaceShopSell"): the own bag in the sell window (window 55) with
// what the shop pays for each item, the confirmation of a sale (single items in window 257, a count for stacks in
// window 258, a warning first for cash-point items), the sale request and its result through the shop keeper.

#include "client/app/RvTaskMessage.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvShopWindowTask.h"

#include <cstdint>

class RvShopEntry;
class RvTaskMessage;
class RvUnitStatus;

class RvInterfaceShopSell : public RvShopWindowTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_SHOP_SELL;
    static constexpr const char* TASK_NAME = "RvInterfaceShopSell";
    static constexpr int32_t SELL_WINDOW = RV_WINDOW_ICON_TABLE_2;
    static constexpr uint32_t MSG_SELL = 323;
    static constexpr uint32_t MSG_RESULT = 331;
    static constexpr uint32_t MSG_REOPEN = 861;
    static constexpr int32_t SHOP_KIND = 2;
    static constexpr int SLOTS = 50;
    static constexpr int32_t CONFIRM_SINGLE = 0;
    static constexpr int32_t CONFIRM_STACK = 1;

    explicit RvInterfaceShopSell(const RvTaskMessage* pkRequest = nullptr);
    ~RvInterfaceShopSell() override;

    bool Initialize() override { return true; }
    bool Update() override;

    int32_t GetSelectedSlot() const { return selectedSlot; }
    int32_t GetSelectedCount() const { return selectedCount; }
    int32_t GetConfirmMode() const { return confirmMode; }
    bool IsWarningShown() const { return warningShown; }
    int32_t ShopId() const;

private:
    void FillWindow();
    void ClearSelection();
    void MarkSelection();
    bool ServerReply(const RvTaskMessage& kMessage) override;
    void ControlEvent(const RvTaskMessage& kMessage) override;
    void CommandEvent(const RvTaskMessage& kMessage) override;
    void ValueEvent(const RvTaskMessage& kMessage) override;
    void CatalogueArrived(const RvTaskMessage& kMessage) override;
    void Confirm();
    void OpenConfirmation();
    void SaleResult(int32_t iResult);
    void CloseShop();

    RvShopEntry* catalogue = nullptr;
    int32_t selectedSlot = -1;
    int32_t selectedCount = 0;
    int32_t confirmMode = CONFIRM_SINGLE;
    bool warningShown = false;
};
