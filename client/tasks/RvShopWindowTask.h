#pragma once
// What the shop tasks that work through the shop root's shared windows share (buying, selling, and the repair and
// cosmetics counters): the item list marks the bag for a refill on the next frame, the server's answers reach the
// task whatever their target, and the four events the shop root forwards to the open shop (a control event, a
// button, a value, the catalogue that arrived late) go to the task's own handlers.

#include "client/app/RvTask.h"
#include "client/tasks/RvShopTaskSupport.h"

#include <cstdint>

class RvTaskMessage;

class RvShopWindowTask : public RvTask
{
public:
    static constexpr uint32_t MSG_CONTROL = rv_shop::MSG_CONTROL;
    static constexpr uint32_t MSG_COMMAND = rv_shop::MSG_COMMAND;
    static constexpr uint32_t MSG_VALUE = rv_shop::MSG_VALUE;
    static constexpr uint32_t MSG_CATALOGUE_ARRIVED = rv_shop::MSG_OPEN;
    static constexpr uint32_t MSG_ITEM_LIST = rv_shop::MSG_ITEM_LIST;

    bool RecvMsg(RvTaskMessage* pkMessage) final;

protected:
    explicit RvShopWindowTask(bool bInventoryDirty) : inventoryDirty(bInventoryDirty) {}

    // A server answer the task handles, of any target; false for any other code.
    virtual bool ServerReply(const RvTaskMessage& kMessage) = 0;
    virtual void ControlEvent(const RvTaskMessage& kMessage) = 0;
    virtual void CommandEvent(const RvTaskMessage& kMessage) = 0;
    virtual void ValueEvent(const RvTaskMessage& kMessage) = 0;
    virtual void CatalogueArrived(const RvTaskMessage& kMessage) = 0;

    // Set by an item list; the task refills its bag on its next frame.
    bool inventoryDirty;
};
