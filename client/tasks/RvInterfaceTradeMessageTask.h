#pragma once
// The message to the poster of a trade-board offer (type 124, "RvInterfaceTradeMessage"): the comment window 298
// collects a short text, and the send button posts it to the offer's board (705 sell, 675 buy) with the entry id.
// Sending also ends the detail task that opened it; cancelling ends only this task. The detail task opens it with
// RvInterfaceTradeDetailTask::MakeMessageTaskRequest.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvTaskMessage;
class RvUI_Window_Comment;

class RvInterfaceTradeMessageTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_TRADE_MESSAGE;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_COMMENT;
    static constexpr int32_t INTERFACE_NUMBER = 52;
    static constexpr int32_t DETAIL_TASK = RV_TASK_TYPE_INTERFACE_TRADE_DETAIL;
    static constexpr uint32_t SELL_MESSAGE = 705;
    static constexpr uint32_t BUY_MESSAGE = 675;

    explicit RvInterfaceTradeMessageTask(const RvTaskMessage* pkRequest);
    RvInterfaceTradeMessageTask(int32_t iEntryId, uint8_t ucBoardKind);
    ~RvInterfaceTradeMessageTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    int32_t GetEntryId() const { return entryId; }
    uint8_t GetBoardKind() const { return boardKind; }

private:
    RvUI_Window_Comment* Window() const;
    void Send();
    void CloseAndEnd();

    int32_t windowHandle = 0;
    int32_t entryId = 0;
    uint8_t boardKind = 0;
};
