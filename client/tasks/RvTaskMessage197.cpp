/*
 * Joins the id from two halves, widened before the shift so no bits drop: high 1, low 2 gives
 * 4294967298.
 */
#include "client/tasks/RvTaskMessage197.h"

RvTaskMessage197::RvTaskMessage197(uint32_t uiKind, uint32_t uiIdLow, uint32_t uiIdHigh, uint8_t ucPlace,
                                   uint8_t ucSlot)
    : RvTaskMessage(CODE, 0, 0), kind(uiKind), devilId(static_cast<uint64_t>(uiIdHigh) << 32 | uiIdLow), place(ucPlace),
      slot(ucSlot)
{
}
