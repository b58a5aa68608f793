#pragma once
// The hub of the NPC shops (type 66, "InterfaceShop", for the whole game scene): keeps the catalogues the server
// has sent, opens a shop (starts the shop kind's task through the game process manager and asks the server for
// the catalogue), hands the shared shop windows' events to the open shop task, closes a shop, and keeps the COMP
// shop's prize list and the shop keeper's last notice. It draws nothing itself.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvShopTaskSupport.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class RvShopCatalogue;
class RvShopEntry;
class RvTaskMessage;

// One prize of the COMP shop's list (message 334).
struct CompPrizeEntry
{
    static constexpr size_t NAME_BYTES = 191;
    int32_t key = 0;
    std::string name;
    int8_t value1 = 0;
    int32_t value2 = 0;
    int8_t listed = 0;
    int8_t kind = 0;
    uint32_t shopId = 0;
};

class RvInterfaceShop : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_SHOP;
    static constexpr const char* TASK_NAME = "RvInterfaceShop";
    static constexpr int32_t NETWORK_TYPE = rv_shop::NETWORK_TYPE;
    static constexpr int32_t BUY_TYPE = RV_TASK_TYPE_INTERFACE_SHOP_BUY;
    static constexpr int32_t SELL_TYPE = RV_TASK_TYPE_INTERFACE_SHOP_SELL;
    static constexpr int32_t REPAIR_TYPE = RV_TASK_TYPE_INTERFACE_SHOP_REPAIR;
    static constexpr int32_t COSMETIC_TYPE = RV_TASK_TYPE_INTERFACE_SHOP_COSMETIC;
    static constexpr int32_t FITTING_TYPE = rv_shop::FITTING_TYPE;
    static constexpr int32_t GACHA_TYPE = RV_TASK_TYPE_INTERFACE_SHOP_GACHA;
    static constexpr int32_t ASSORT_TYPE = RV_TASK_TYPE_INTERFACE_SHOP_ASSORT;
    static constexpr int32_t COMP_SHOP_TYPE = rv_shop::COMP_SHOP_TYPE;
    static constexpr int32_t FITTING_WINDOW_ID = RV_WINDOW_SHOP_FITTING;
    static constexpr uint32_t MSG_CONTROL = rv_shop::MSG_CONTROL;
    static constexpr uint32_t MSG_COMMAND = rv_shop::MSG_COMMAND;
    static constexpr uint32_t MSG_VALUE = rv_shop::MSG_VALUE;
    static constexpr uint32_t MSG_OPEN = rv_shop::MSG_OPEN;
    static constexpr uint32_t MSG_CLOSE = rv_shop::MSG_CLOSE_SHOP;
    static constexpr uint32_t MSG_NOTICE = RvTaskMessage221::CODE;
    static constexpr uint32_t MSG_CATALOGUE = RvTaskMessage329::CODE;
    static constexpr uint32_t MSG_COMP_PRIZES = RvTaskMessage334::CODE;
    static constexpr uint32_t MSG_REQUEST_CATALOGUE = rv_shop::MSG_CATALOGUE;
    static constexpr uint32_t MSG_START_SHOP = RV_TMES_OPEN_SHOP;
    static constexpr uint32_t MSG_END_TASK = RV_TMES_END_PROCESS;
    static constexpr uint32_t MSG_SHOP_CLOSED = RV_TMES_SERVICE_ENDED;
    static constexpr int8_t KEEPER_NOTICE_KIND = 4;
    static constexpr int32_t NO_SHOP = -1;

    RvInterfaceShop();
    ~RvInterfaceShop() override;

    bool Initialize() override { return true; }
    bool Update() override { return true; }
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    RvShopCatalogue* GetCatalogues() const { return catalogues.get(); }
    int32_t GetCompValue() const { return compValue; }
    std::string GetKeeperText() const { return keeperText; }
    std::map<int32_t, CompPrizeEntry> GetCompPrizes() const { return compPrizes; }
    int32_t GetPendingShopId() const { return pendingShopId; }
    int32_t GetTaskState() const { return state; }

private:
    void OpenShop(int32_t iKind, int32_t iShopId);
    void CloseShop(int32_t iKind);
    void Forward(const RvTaskMessage& kMessage);
    void CatalogueArrived(RvTaskMessage* pkMessage);
    void EndTaskOfType(int32_t iTypeId);
    bool Exists(int32_t iTypeId) const;
    bool Post(RvTaskMessage* pkMessage, int32_t iTypeId);

    int32_t state = 0;
    int32_t pendingShopId = 1;
    std::unique_ptr<RvShopCatalogue> catalogues;
    int32_t compValue = 0;
    std::map<int32_t, CompPrizeEntry> compPrizes;
    std::string keeperText;
};
