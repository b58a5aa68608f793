#pragma once
// The task messages of item resolution, production, reconstruction, the material tank and the
// three-way devil fusion: the requests of their tasks and the server's answers. Fields named
// only by their type are carried unchanged.

#include "client/app/RvTaskMessage.h"
#include "client/game/records/RvItemRecord.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvValuesMessage.h"

#include <cstdint>
#include <vector>

// Requests of the resolution (740), production (741), reconstruction (743) and tank (745)
// tasks.
typedef RvValuesMessage<740, int64_t, int64_t> RvTaskMessage740;
typedef RvValuesMessage<741, uint32_t, int64_t, int64_t> RvTaskMessage741;
typedef RvValuesMessage<743, int64_t, int64_t, int64_t, int64_t> RvTaskMessage743;
typedef RvValuesMessage<745, int32_t, int32_t> RvTaskMessage745;

// 746: a 64-bit id given as halves (low first); message 771 echoes it.
class RvTaskMessage746 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 746;
    RvTaskMessage746(int32_t iLow, int32_t iHigh) : RvTaskMessage(CODE), m_id(RvJoinHalves(iLow, iHigh)) {}
    int64_t m_id;
};

// An item id with a count.
struct RvItemCount
{
    uint32_t m_itemId = 0;
    int32_t m_count = 0;
};

// 763: a resolution's outcome and its products.
class RvTaskMessage763 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 763;
    RvTaskMessage763() : RvTaskMessage(CODE) {}
    int64_t m_value1 = 0;
    int64_t m_value2 = 0;
    int32_t m_result = 0;
    uint16_t m_shownValue = 0;
    int32_t m_count = 0;
    std::vector<RvItemCount> m_products;
};

// 764: a production's outcome; product and rate (hundredths) only with result 0.
class RvTaskMessage764 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 764;
    RvTaskMessage764() : RvTaskMessage(CODE) {}
    uint32_t m_synthesisId = 0;
    int64_t m_value1 = 0;
    uint32_t m_itemId1 = 0;
    int64_t m_value2 = 0;
    uint32_t m_itemId2 = 0;
    int32_t m_result = 0;
    uint32_t m_productId = 0;
    int16_t m_rate = 0;
};

// 766: unit id, a value and the failure flag. 767: four values and the outcome. 770: item id,
// a value, result and count. 771: the id of message 746 and two values.
typedef RvValuesMessage<766, int32_t, int32_t, int32_t> RvTaskMessage766;
typedef RvValuesMessage<767, int64_t, int64_t, int64_t, int64_t, int32_t> RvTaskMessage767;
typedef RvValuesMessage<770, uint32_t, int32_t, int32_t, int32_t> RvTaskMessage770;
typedef RvValuesMessage<771, int64_t, int32_t, int32_t> RvTaskMessage771;

// 768: the material tank's contents (entries with item id and count, the rest 0).
class RvTaskMessage768 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 768;
    RvTaskMessage768() : RvTaskMessage(CODE) {}
    int32_t m_count = 0;
    std::vector<RvTankEntry> m_entries;
};

// 769: new counts of tank entries.
class RvTaskMessage769 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 769;
    RvTaskMessage769() : RvTaskMessage(CODE) {}
    uint32_t m_count = 0;
    std::vector<RvItemCount> m_entries;
};

// Three-way fusion. 513: the three selected devils and the option flag.
struct RvFusionSelection
{
    int32_t m_kind = 0;
    int32_t m_value = 0;
    int64_t m_devilId = 0;
};
class RvTaskMessage513 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 513;
    static constexpr int SELECTION_COUNT = 3;
    RvTaskMessage513() : RvTaskMessage(CODE) {}
    RvFusionSelection m_selections[SELECTION_COUNT];
    int32_t m_optionFlag = 0;
};

// 514: place an item (identifier) of an owner in a slot (-1 out, -2 with 0 and 0 reset).
typedef RvValuesMessage<514, int64_t, int32_t, int8_t> RvTaskMessage514;

// One devil of a participant's list; skill ids -1 where the packet carries fewer than eight.
struct RvFusionDevilEntry
{
    static constexpr int SKILL_COUNT = 8;
    int64_t m_devilObjectId = 0;
    uint32_t m_devilId = 0;
    int8_t m_value = 0;
    uint16_t m_value2 = 0;
    int32_t m_skillIds[SKILL_COUNT] = {-1, -1, -1, -1, -1, -1, -1, -1};
};

// 522: an owner's devil list.
class RvTaskMessage522 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 522;
    RvTaskMessage522() : RvTaskMessage(CODE) {}
    int32_t m_ownerId = 0;
    int32_t m_value = 0;
    std::vector<RvFusionDevilEntry> m_devils;
};

// 523: a result, three values and three bytes (0 unless the result is 0).
class RvTaskMessage523 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 523;
    RvTaskMessage523() : RvTaskMessage(CODE) {}
    int8_t m_result = 0;
    int32_t m_values[3] = {0, 0, 0};
    int8_t m_bytes[3] = {0, 0, 0};
};

// 524: the three slots' bytes, values and identifiers, and a value (-1 until read).
class RvTaskMessage524 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 524;
    RvTaskMessage524() : RvTaskMessage(CODE) {}
    int8_t m_bytes[3] = {0, 0, 0};
    int32_t m_values[3] = {0, 0, 0};
    int64_t m_ids[3] = {0, 0, 0};
    uint32_t m_value = 0xFFFFFFFFu;
};

typedef RvValuesMessage<525, int8_t, int64_t, int32_t, int8_t> RvTaskMessage525;

// 526: an item in an owner's slot (the record's slot is not filled).
class RvTaskMessage526 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 526;
    RvTaskMessage526() : RvTaskMessage(CODE) {}
    int32_t m_ownerId = 0;
    int8_t m_slot = 0;
    RvItemRecord m_item;
};

typedef RvValuesMessage<528, int32_t, int8_t> RvTaskMessage528;

// 531: a result and two values (-1 when not sent).
class RvTaskMessage531 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 531;
    RvTaskMessage531() : RvTaskMessage(CODE) {}
    int8_t m_result = 0;
    uint32_t m_value1 = 0xFFFFFFFFu;
    uint32_t m_value2 = 0xFFFFFFFFu;
};

// 532: the new devil of a fusion and the three devils used up.
class RvTaskMessage532 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 532;
    static constexpr int USED_COUNT = 3;
    RvTaskMessage532() : RvTaskMessage(CODE) {}
    int32_t m_ownerId = 0;
    int64_t m_devilObjectId = 0;
    uint32_t m_devilId = 0;
    int8_t m_value = 0;
    uint16_t m_value2 = 0;
    std::vector<uint32_t> m_skillIds;
    int32_t m_usedOwnerIds[USED_COUNT] = {0, 0, 0};
    int64_t m_usedDevilIds[USED_COUNT] = {0, 0, 0};
};

// 535: new values of devil entries by identifier.
struct RvFusionDevilValue
{
    int64_t m_devilObjectId = 0;
    uint16_t m_value = 0;
};
class RvTaskMessage535 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 535;
    RvTaskMessage535() : RvTaskMessage(CODE) {}
    std::vector<RvFusionDevilValue> m_entries;
};

typedef RvValuesMessage<536, uint32_t> RvTaskMessage536;
