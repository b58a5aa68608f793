#pragma once
// The message to the poster of a trade-board offer (type 124, "RvInterfaceTradeMessage"): the comment window 298
// collects a short text, and the send button posts it to the offer's board (705 sell, 675 buy) with the entry id.
// Sending also ends the detail task that opened it; cancelling ends only this task. The detail task opens it with
// RvInterfaceTradeDetailTask::MakeMessageTaskRequest.

#include "client/app/RvInterfaceNumbers.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvBoardMessageTask.h"

#include <cstdint>

class RvTaskMessage;

class RvInterfaceTradeMessageTask : public RvBoardMessageTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_TRADE_MESSAGE;
    static constexpr int32_t INTERFACE_NUMBER = RV_INTERFACE_TRADE_MESSAGE;
    static constexpr int32_t DETAIL_TASK = RV_TASK_TYPE_INTERFACE_TRADE_DETAIL;
    static constexpr uint32_t SELL_MESSAGE = 705;
    static constexpr uint32_t BUY_MESSAGE = 675;

    explicit RvInterfaceTradeMessageTask(const RvTaskMessage* pkRequest);
    RvInterfaceTradeMessageTask(int32_t iEntryId, uint8_t ucBoardKind);

    uint8_t GetBoardKind() const { return Kind(); }
};
