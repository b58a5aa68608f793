#pragma once
// The message to the poster of a party board entry (type 134, "RvInterfacePartyMessageTask"): the comment window 298
// collects a short text, and the send button posts it with the entry id to the entry's board (555 invite, 585
// aspire). Sending also ends the detail task that opened it; cancelling ends only this task. The detail task opens
// it with RvInterfacePartyDetailTask::MakeMessageTaskRequest.

#include "client/app/RvInterfaceNumbers.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvBoardMessageTask.h"

#include <cstdint>

class RvTaskMessage;

class RvInterfacePartyMessageTask : public RvBoardMessageTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_PARTY_MESSAGE;
    static constexpr int32_t INTERFACE_NUMBER = RV_INTERFACE_PARTY_MESSAGE;
    static constexpr int32_t DETAIL_TASK = RV_TASK_TYPE_INTERFACE_PARTY_DETAIL;
    static constexpr uint32_t INVITE_MESSAGE = 555;
    static constexpr uint32_t ASPIRE_MESSAGE = 585;
    static constexpr uint8_t MODE_ASPIRE = 1;

    // From the open request (param 2 the entry id, then the mode); anything else gives a task without an entry.
    explicit RvInterfacePartyMessageTask(const RvTaskMessage* pkRequest);
    RvInterfacePartyMessageTask(int32_t iEntryId, uint8_t ucMode);

    uint8_t GetMode() const { return Kind(); }
};
