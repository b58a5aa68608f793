#include "client/tasks/RvInterfaceTradeMessageTask.h"

#include "client/game/records/RvTradeBoardRecords.h"
#include "client/tasks/RvInterfaceTaskList.h"

RV_INTERFACE_TASK(RvInterfaceTradeMessageTask);

namespace {
constexpr int32_t TRADE_MESSAGE_SELL_SLOT = 4;
constexpr int32_t TRADE_MESSAGE_BUY_SLOT = 5;

// A sell offer's message goes to the sell board, any other kind's to the buy board; without the player's data the
// send button does nothing and the window stays open.
const RvBoardMessageTask::Board TM_BOARD = {RvInterfaceTradeMessageTask::TYPE_ID,
                                            "RvInterfaceTradeMessage",
                                            RvInterfaceTradeMessageTask::DETAIL_TASK,
                                            TRADE_BOARD_SELL,
                                            RvInterfaceTradeMessageTask::SELL_MESSAGE,
                                            RvInterfaceTradeMessageTask::BUY_MESSAGE,
                                            TRADE_MESSAGE_SELL_SLOT,
                                            TRADE_MESSAGE_BUY_SLOT,
                                            0,
                                            false};

} // namespace

RvInterfaceTradeMessageTask::RvInterfaceTradeMessageTask(const RvTaskMessage* pkRequest)
    : RvBoardMessageTask(TM_BOARD, pkRequest)
{
}

RvInterfaceTradeMessageTask::RvInterfaceTradeMessageTask(int32_t iEntryId, uint8_t ucBoardKind)
    : RvBoardMessageTask(TM_BOARD, iEntryId, ucBoardKind)
{
}
