#pragma once
// Letting a partner devil go (sent to the server as packet 155): the devil's 64-bit id.

#include "client/app/RvTaskMessage.h"

#include <cstdint>

class RvTaskMessage198 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 198;
    RvTaskMessage198(uint32_t uiIdLow, uint32_t uiIdHigh);

    uint64_t devilId;
};
