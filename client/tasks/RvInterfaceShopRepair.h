#pragma once
// The repair counter of an NPC shop (type 69, "InterfaceShopRepair"): the bag in the repair window (56) with each
// item's repair cost, the cost confirmed in window 257, the repair sent to the server and its result told
// through the shop keeper. The shop root starts it with the shop's cached catalogue entry (or none).

#include "client/app/RvTask.h"
#include "client/game/ShopItemView.h"
#include "client/tasks/RvShopIconTable.h"

#include <cstdint>

class RvShopEntry;
class RvTaskMessage;
struct RvItemRecord;
struct RvUnitStatus;

class RvInterfaceShopRepair : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = 69;
    static constexpr const char* TASK_NAME = "RvInterfaceShopRepair";
    static constexpr int32_t SHOP_KIND = 3;
    static constexpr int32_t WINDOW_ID = 56;
    static constexpr int32_t CONFIRM_WINDOW_ID = 257;
    static constexpr int32_t CONFIRM_KIND = 2;
    static constexpr uint32_t MSG_CONTROL = 0;
    static constexpr uint32_t MSG_COMMAND = 1;
    static constexpr uint32_t MSG_VALUE = 2;
    static constexpr uint32_t MSG_CATALOGUE_ARRIVED = 3;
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
    ~RvInterfaceShopRepair() override;

    bool Initialize() override { return true; }
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    int GetSelectedSlot() const { return table.GetSelected(); }
    const RvShopIconTable& GetTable() const { return table; }

private:
    void Fill();
    void ControlEvent(const RvTaskMessage& kMessage);
    void Confirm();
    void ValueEvent(const RvTaskMessage& kMessage);
    void Result(const RvTaskMessage& kMessage);
    void CloseConfirm();
    int32_t ShopId() const;
    const RvUnitStatus* Status() const;

    RvShopEntry* catalogue = nullptr;
    RvShopIconTable table{WINDOW_ID};
    int32_t confirmHandle = 0;
    bool inventoryDirty = false;
    int8_t maxDurability = 0;
};
