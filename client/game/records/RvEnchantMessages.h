#pragma once
// The task messages of an enchanting transaction between two players: the requests of the
// enchanting and system-notice tasks (730-739) and the server's answers (750-762).

#include "client/game/records/RvItemRecord.h"
#include "client/game/records/RvValuesMessage.h"

#include <cstdint>

// 730: ask another player for a transaction: skill id of the service, the other player's
// unit id and the task type told when it ends (not sent).
typedef RvValuesMessage<730, int32_t, int32_t, int32_t> RvTaskMessage730;
// 732: place an item (object id) at a position 0-2, with a value.
typedef RvValuesMessage<732, int64_t, int32_t, int32_t> RvTaskMessage732;
// 736: choose an item (object id).
typedef RvValuesMessage<736, int64_t> RvTaskMessage736;
// 738: choose an item (object id) with a value.
typedef RvValuesMessage<738, int64_t, int32_t> RvTaskMessage738;
// 739: a flag.
typedef RvValuesMessage<739, uint8_t> RvTaskMessage739;
// 750: a value, values A and B, the result.
typedef RvValuesMessage<750, int64_t, int32_t, int32_t, int32_t> RvTaskMessage750;
// 755, 758, 759 and 762: values in packet order.
typedef RvValuesMessage<755, int64_t, int32_t, uint32_t, int32_t> RvTaskMessage755;
typedef RvValuesMessage<758, int32_t, int32_t, int32_t, int32_t> RvTaskMessage758;
typedef RvValuesMessage<759, int64_t, int32_t, int16_t, int32_t, uint32_t, int32_t, int32_t> RvTaskMessage759;
typedef RvValuesMessage<762, int32_t, int32_t, int32_t> RvTaskMessage762;

// 751: a value and an item at a slot (the record's slot is the same).
class RvTaskMessage751 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 751;
    RvTaskMessage751() : RvTaskMessage(CODE) {}
    int32_t m_value = 0;
    int32_t m_slot = 0;
    RvItemRecord m_item;
};

// 756: an item (slot -1) and two values.
class RvTaskMessage756 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 756;
    RvTaskMessage756() : RvTaskMessage(CODE) {}
    RvItemRecord m_item;
    int32_t m_value = 0;
    uint32_t m_value2 = 0;
};

// 760: a slot, values and the item at that slot.
class RvTaskMessage760 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 760;
    RvTaskMessage760() : RvTaskMessage(CODE) {}
    int32_t m_slot = 0;
    int16_t m_short = 0;
    int32_t m_value1 = 0;
    uint32_t m_value2 = 0;
    int32_t m_value3 = 0;
    RvItemRecord m_item;
};
