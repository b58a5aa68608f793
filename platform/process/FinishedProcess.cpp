/*
 * Answers for a process that had ended before its object existed, so terminating it is refused.
 */
#include "platform/process/FinishedProcess.h"

namespace plat {

bool FinishedProcess::Terminate(UINT)
{
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
}

} // namespace plat
