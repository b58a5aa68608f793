#pragma once
// A request about a partner devil's slot (sent to the server as packet 154): the kind, the devil's 64-bit id,
// the storage and the slot it moves to.

#include "client/app/RvTaskMessage.h"

#include <cstdint>

class RvTaskMessage197 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 197;
    RvTaskMessage197(uint32_t uiKind, uint32_t uiIdLow, uint32_t uiIdHigh, uint8_t ucPlace, uint8_t ucSlot);

    uint32_t kind;
    uint64_t devilId;
    uint8_t place;
    uint8_t slot;
};
