#pragma once
// The repair counter of an NPC shop (type 69, "InterfaceShopRepair"): the bag in the repair window (56) with each
// item's repair cost, the cost confirmed in window 257, the repair sent to the server and its result told
// through the shop keeper. The shop root starts it with the shop's cached catalogue entry (or none).

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/ShopItemView.h"
#include "client/tasks/RvShopItemCounter.h"

#include <cstdint>

class RvShopEntry;
class RvTaskMessage;
struct RvItemRecord;
struct RvUnitStatus;

class RvInterfaceShopRepair : public RvShopItemCounter
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_SHOP_REPAIR;
    static constexpr const char* TASK_NAME = "RvInterfaceShopRepair";
    static constexpr int32_t SHOP_KIND = 3;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_ICON_TABLE_3;
    static constexpr int32_t CONFIRM_KIND = 2;
    static constexpr uint32_t MSG_REPAIR = 324;
    static constexpr uint32_t MSG_RESULT = 332;
    static constexpr int32_t TALK_WELCOME = 3;
    static constexpr int32_t TALK_REPAIRED = 8;
    static constexpr int32_t TALK_BROKEN = 9;
    static constexpr int32_t TALK_PARTLY = 10;

    // The repair view of an owned item at the shop (the shop's repair factors, the item's repair base, its
    // enchantments and slot discounts), for a player of the status (or none).
    static ShopItemView BuildView(const RvItemRecord& kItem, const RvShopEntry* pkShop, const RvUnitStatus* pkStatus);
    // The cost of one point before the durability is counted: never below 1.
    static int32_t CostPerPoint(float fFactor, int32_t iRepairBase, int16_t sFirst, int16_t sSecond,
                                const uint8_t (&aucSlots)[5]);
    // Whether the shop's repair class takes an item of the equipment class.
    static bool ClassAccepted(int32_t iRepairClass, int32_t iEquipClass);

    explicit RvInterfaceShopRepair(RvShopEntry* pkEntry = nullptr);
    // From the start request (860) that carries the cached entry.
    explicit RvInterfaceShopRepair(const RvTaskMessage* pkRequest);

private:
    bool CellEnabled(const RvItemRecord& kItem, const ShopItemView& kView, const RvUnitStatus& kStatus) const override;
    void Command(int32_t iCommand) override;
    void Accepted(const RvItemRecord& kItem) override;
    void Result(const RvTaskMessage& kMessage) override;
    ShopItemView ConfirmView(const RvItemRecord& kItem) const override;

    int8_t maxDurability = 0;
};
