#include "client/tasks/RvBoardWindowTask.h"

#include "client/app/RvProcRequestMessage.h"

RvTaskMessage* MakeBoardEntryRequest(int32_t iInterfaceNumber, int32_t iEntryId, uint8_t ucKind, uint8_t ucOwnership)
{
    return new RvProcRequestMessage(iInterfaceNumber, iEntryId, ucKind, ucOwnership, 0);
}

bool ReadBoardEntryRequest(const RvTaskMessage* pkRequest, int32_t& iEntryId, uint8_t& ucKind, uint8_t& ucOwnership)
{
    const RvProcRequestMessage* pkOpen = dynamic_cast<const RvProcRequestMessage*>(pkRequest);
    if (!pkOpen)
        return false;
    iEntryId = pkOpen->GetParam2();
    ucKind = static_cast<uint8_t>(pkOpen->GetValue(0));
    ucOwnership = static_cast<uint8_t>(pkOpen->GetValue(1));
    return true;
}
