#pragma once
// The task messages of timed dungeons and time limits (720-729) and of picking points and
// gathering (773-784). Fields named only by their type are the consumer tasks' to read.

#include "client/app/RvTaskMessage.h"
#include "client/game/records/RvItemRecord.h"
#include "client/game/records/RvUnitData.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// 720: a byte and a float; no task acts on it.
class RvTaskMessage720 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 720;
    RvTaskMessage720() : RvTaskMessage(CODE) {}
    int8_t m_value = 0;
    float m_time = 0.0f;
};

// 721: a timed dungeon started.
class RvTaskMessage721 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 721;
    RvTaskMessage721() : RvTaskMessage(CODE) {}
    int8_t m_dungeonId = 0;
    float m_startTime = 0.0f;
    int32_t m_phase = 0;
    int32_t m_values[8] = {};
    bool m_flag = false;
};

// 722: a timed dungeon's progress; the remaining time is the second float minus the first.
class RvTaskMessage722 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 722;
    RvTaskMessage722() : RvTaskMessage(CODE) {}
    int8_t m_dungeonId = 0;
    float m_time = 0.0f;
    float m_endTime = 0.0f;
    uint8_t m_ended = 0;
};

// 723: a timed dungeon cleared, with the record flag and the reward (item id -1: none).
class RvTaskMessage723 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 723;
    RvTaskMessage723() : RvTaskMessage(CODE) {}
    bool m_recordFlag = false;
    int8_t m_dungeonId = 0;
    uint16_t m_recordTime = 0;
    uint32_t m_rewardItemId = 0;
    uint16_t m_rewardCount = 0;
};

// 724: the own dungeon records (the current dungeon and time beside them); 725: another
// player's, with the unit id (its byte and UShort stay 0).
class RvTaskMessage724 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 724;
    RvTaskMessage724() : RvTaskMessage(CODE) {}
    int8_t m_result = 0;
    int8_t m_dungeonId = 0;
    uint16_t m_time = 0;
    std::vector<int16_t> m_records;

protected:
    explicit RvTaskMessage724(uint32_t uiCode) : RvTaskMessage(uiCode) {}
};

class RvTaskMessage725 : public RvTaskMessage724
{
public:
    static constexpr uint32_t CODE = 725;
    explicit RvTaskMessage725(int32_t iUnitId) : RvTaskMessage724(CODE), m_unitId(iUnitId) {}
    int32_t m_unitId;
};

// 726: a text for system message 182.
class RvTaskMessage726 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 726;
    RvTaskMessage726() : RvTaskMessage(CODE) {}
    std::string m_text;
};

// 727: a time limit started: id, start time, show-start flag, wait flag.
class RvTaskMessage727 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 727;
    RvTaskMessage727() : RvTaskMessage(CODE) {}
    int8_t m_id = 0;
    float m_startTime = 0.0f;
    bool m_showStart = false;
    bool m_wait = false;
};

// 728: a time limit's state.
class RvTaskMessage728 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 728;
    RvTaskMessage728() : RvTaskMessage(CODE) {}
    int8_t m_timeLimitId = 0;
    int8_t m_state = 0;
    bool m_flag = false;
};

// 729: the answer to a time-limit request; the limit is -1.0 unless the result is 1.
class RvTaskMessage729 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 729;
    RvTaskMessage729() : RvTaskMessage(CODE) {}
    int8_t m_result = 0;
    float m_timeLimit = -1.0f;
};

// 773: the gathering task's value for an entry of a picking point.
class RvTaskMessage773 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 773;
    RvTaskMessage773(int32_t iUnitId, int8_t cEntryKey, int8_t cValue)
        : RvTaskMessage(CODE), m_unitId(iUnitId), m_entryKey(cEntryKey), m_value(cValue)
    {
    }
    int32_t m_unitId;
    int8_t m_entryKey;
    int8_t m_value;
};

// 776: take one item (index 0-7) or all (255, with -1) of an entry.
class RvTaskMessage776 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 776;
    RvTaskMessage776(int32_t iUnitId, int8_t cEntryKey, int8_t cItemIndex, int8_t cValue)
        : RvTaskMessage(CODE), m_unitId(iUnitId), m_entryKey(cEntryKey), m_itemIndex(cItemIndex), m_value(cValue)
    {
    }
    int32_t m_unitId;
    int8_t m_entryKey;
    int8_t m_itemIndex;
    int8_t m_value;
};

// 777: a picking point; the message holds one reference to its unit data.
class RvTaskMessage777 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 777;
    RvTaskMessage777();
    RvTaskMessage777(const RvTaskMessage777& kOther);
    ~RvTaskMessage777() override;

    RvUnitData* GetUnitData() const { return m_spUnitData; }

    int32_t m_unitId = 0;
    uint32_t m_zoneSubId = 0;
    uint32_t m_zoneId = 0;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_direction = 0.0f;

private:
    RvUnitDataPtr m_spUnitData;
};

// 778 and 780: an answer of the gathering; 779 with a byte.
class RvGatherResultMessage : public RvTaskMessage
{
public:
    RvGatherResultMessage(uint32_t uiCode) : RvTaskMessage(uiCode) {}
    int32_t m_unitId = 0;
    int8_t m_entryKey = 0;
    int8_t m_value = 0;
    int32_t m_result = 0;
};
typedef RvGatherResultMessage RvTaskMessage778;
typedef RvGatherResultMessage RvTaskMessage779;
typedef RvGatherResultMessage RvTaskMessage780;

// 781: an entry's contents: empty (flag set, time -1.0) or up to eight items by slot, of
// which only the slot, the item id and the count are set.
class RvTaskMessage781 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 781;
    RvTaskMessage781() : RvTaskMessage(CODE) {}
    int32_t m_unitId = 0;
    int8_t m_entryKey = 0;
    int32_t m_emptyFlag = 0;
    float m_time = -1.0f;
    std::map<int32_t, RvItemRecord> m_items;
};

// 782: changes to an entry's items.
class RvTaskMessage782 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 782;
    RvTaskMessage782() : RvTaskMessage(CODE) {}
    int32_t m_unitId = 0;
    int8_t m_entryKey = 0;
    int32_t m_flag = 0;
    std::map<int8_t, int8_t> m_values;
};

// 783: values of a picking point by key.
class RvTaskMessage783 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 783;
    RvTaskMessage783() : RvTaskMessage(CODE) {}
    int32_t m_unitId = 0;
    std::map<int8_t, int32_t> m_values;
};

// 784: new entries of a picking point.
class RvTaskMessage784 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 784;
    RvTaskMessage784() : RvTaskMessage(CODE) {}
    int32_t m_unitId = 0;
    std::map<int8_t, RvPickEntry> m_entries;
};
