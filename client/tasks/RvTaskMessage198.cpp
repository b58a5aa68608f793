/*
 * Joins the id's 32-bit halves: high 1, low 0 gives 4294967296.
 */
#include "client/tasks/RvTaskMessage198.h"

RvTaskMessage198::RvTaskMessage198(uint32_t uiIdLow, uint32_t uiIdHigh)
    : RvTaskMessage(CODE, 0, 0), devilId(static_cast<uint64_t>(uiIdHigh) << 32 | uiIdLow)
{
}
