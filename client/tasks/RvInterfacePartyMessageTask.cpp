#include "client/tasks/RvInterfacePartyMessageTask.h"

#include "client/tasks/RvInterfaceTaskList.h"

RV_INTERFACE_TASK(RvInterfacePartyMessageTask);

namespace {
constexpr int32_t PM_SENT_SLOT_INVITE = 1;
constexpr int32_t PM_SENT_SLOT_ASPIRE = 0;

// An aspire entry's message goes to the aspire board, any other mode's to the invite board; without the player's
// data the send button still ends both tasks.
const RvBoardMessageTask::Board PM_BOARD = {RvInterfacePartyMessageTask::TYPE_ID,
                                            "RvInterfacePartyMessageTask",
                                            RvInterfacePartyMessageTask::DETAIL_TASK,
                                            RvInterfacePartyMessageTask::MODE_ASPIRE,
                                            RvInterfacePartyMessageTask::ASPIRE_MESSAGE,
                                            RvInterfacePartyMessageTask::INVITE_MESSAGE,
                                            PM_SENT_SLOT_ASPIRE,
                                            PM_SENT_SLOT_INVITE,
                                            -1,
                                            true};

} // namespace

RvInterfacePartyMessageTask::RvInterfacePartyMessageTask(const RvTaskMessage* pkRequest)
    : RvBoardMessageTask(PM_BOARD, pkRequest)
{
}

RvInterfacePartyMessageTask::RvInterfacePartyMessageTask(int32_t iEntryId, uint8_t ucMode)
    : RvBoardMessageTask(PM_BOARD, iEntryId, ucMode)
{
}
