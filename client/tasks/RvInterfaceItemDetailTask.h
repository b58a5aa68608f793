#pragma once
// The item detail task (type 151): shows one item in window 327 and keeps it current while the item changes,
// moves or disappears. Mode 0 an item of the own bag, 1 a trade item, 2 an own bazaar entry, 3 an item a unit
// wears. A second request for the item shown closes the detail; a request for another item replaces it.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/RvInterfaceNumbers.h"

#include <cstdint>

struct RvItemRecord;
struct RvEquipmentDisplay;

class RvInterfaceItemDetailTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_ITEM_DETAIL;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_ITEM_DETAIL;
    static constexpr int32_t INTERFACE_NUMBER = RV_INTERFACE_ITEM_DETAIL;
    static constexpr int32_t MODE_OWN_ITEM = 0;
    static constexpr int32_t MODE_TRADE_ITEM = 1;
    static constexpr int32_t MODE_BAZAAR_ENTRY = 2;
    static constexpr int32_t MODE_EQUIPPED_ITEM = 3;

    RvInterfaceItemDetailTask(int32_t iUnitId, int32_t iKey, int32_t iMode);
    // From an 846 request: param2 the unit, then the key and the mode.
    explicit RvInterfaceItemDetailTask(const RvTaskMessage* pkRequest);
    ~RvInterfaceItemDetailTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    bool Show(int32_t iUnitId, int32_t iKey, int32_t iMode);
    bool BuildItemDetail(const RvItemRecord* pkItem);
    bool BuildEquipmentDetail(const RvEquipmentDisplay* pkEquipment);
    bool BuildListingDetail(const RvItemRecord* pkItem);
    void GetShownItem(int32_t& iUnitId, int32_t& iKey, int32_t& iMode) const;
    // The appearance slot of an equipment position 0-14; -1 for any other.
    static int32_t MapEquipmentPosition(int32_t iPosition);

    int32_t GetShownItemId() const { return shownItemId; }
    int64_t GetShownSerial() const { return shownSerial; }
    int32_t GetWindowHandle() const { return windowHandle; }

private:
    void EndSelf();
    void FollowItem(const RvTaskMessage& kMessage);
    // A trade slot changed (388 own side, 389 partner side): the slot's key and item serial.
    void FollowTradeSlot(int64_t llSerial, int32_t iKey);
    bool ShowView(bool bBuilt, const void* pkView, bool bSimple);
    void Remember(const RvItemRecord& kItem);

    int32_t windowHandle = 0;
    int32_t shownUnit;
    int32_t shownKey;
    int32_t mode;
    int32_t shownItemId = -1;
    int64_t shownSerial = -1;
    bool refresh = false;
    bool ending = false;
};
