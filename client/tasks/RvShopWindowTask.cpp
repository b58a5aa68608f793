/*
 * Passes each message through fixed stages (null, item list, server answer, target check, handler
 * switch), and the first stage that takes it ends the call; every path returns true.
 */
#include "client/tasks/RvShopWindowTask.h"

#include "client/app/RvTaskMessage.h"

bool RvShopWindowTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    // Returns at once, so ServerReply is never offered an item list.
    if (pkMessage->GetCode() == MSG_ITEM_LIST) {
        inventoryDirty = true;
        return true;
    }
    if (ServerReply(*pkMessage))
        return true;
    if (pkMessage->GetTargetType() != GetTypeId())
        return true;
    switch (pkMessage->GetCode()) {
    case MSG_CONTROL:
        ControlEvent(*pkMessage);
        break;
    case MSG_COMMAND:
        CommandEvent(*pkMessage);
        break;
    case MSG_VALUE:
        ValueEvent(*pkMessage);
        break;
    case MSG_CATALOGUE_ARRIVED:
        CatalogueArrived(*pkMessage);
        break;
    default:
        break;
    }
    return true;
}
