#pragma once
// The task messages of unit and own-character updates, the skill and event triggers and the
// short notices: the requests of the trade-board, skill, event and shop tasks, and the
// server's answers. Fields named only by their type are carried unchanged.

#include "client/app/RvTaskMessage.h"
#include "client/game/records/RvBazaarMessages.h"
#include "client/game/records/RvUnitData.h"
#include "client/game/records/RvValuesMessage.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// 132: starts the skill shot task with two values and a third (0 from the server packet).
typedef RvValuesMessage<132, int32_t, int32_t, int32_t> RvTaskMessage132;

// 221: two values and a text.
class RvTaskMessage221 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 221;
    static constexpr int TEXT_SIZE = 768;
    RvTaskMessage221() : RvTaskMessage(CODE) {}
    int8_t m_valueA = 0;
    int8_t m_valueB = 0;
    char m_text[TEXT_SIZE] = {};
};

typedef RvValuesMessage<260, int32_t, uint32_t, int32_t> RvTaskMessage260;

// 281: values A, B and C and a status-effect list (end time -1.0, no table records).
class RvTaskMessage281 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 281;
    RvTaskMessage281() : RvTaskMessage(CODE) {}
    int32_t m_valueA = 0;
    uint32_t m_valueB = 0;
    uint32_t m_valueC = 0;
    std::vector<RvStatusEffectEntry> m_effects;
};

// 285: a value and eight values in packet order.
class RvTaskMessage285 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 285;
    static constexpr int VALUE_COUNT = 8;
    RvTaskMessage285() : RvTaskMessage(CODE) {}
    int32_t m_valueA = 0;
    std::vector<uint32_t> m_values;
};

// 286: a result and 512 bytes of data (zero unless the result is 0).
class RvTaskMessage286 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 286;
    static constexpr int DATA_SIZE = 512;
    RvTaskMessage286() : RvTaskMessage(CODE) {}
    int8_t m_result = 0;
    uint8_t m_data[DATA_SIZE] = {};
};

typedef RvValuesMessage<287, int32_t, uint32_t> RvTaskMessage287;

// 288 and 333: a value and nine bytes V1-V9 (V9 stored as 1 when not 0).
class RvNineBytesMessage : public RvTaskMessage
{
public:
    static constexpr int BYTE_COUNT = 9;
    explicit RvNineBytesMessage(uint32_t uiCode) : RvTaskMessage(uiCode) {}
    int32_t m_valueA = 0;
    uint8_t m_bytes[BYTE_COUNT] = {};
};
typedef RvNineBytesMessage RvTaskMessage288;
typedef RvNineBytesMessage RvTaskMessage333;

typedef RvValuesMessage<318, uint8_t, int32_t, uint32_t, int32_t, float, uint32_t, uint32_t> RvTaskMessage318;
typedef RvValuesMessage<319, int32_t, int64_t, uint32_t, uint8_t, uint8_t> RvTaskMessage319;

// 376, 377 and 378: a notice text of at most 96 characters and a value (a UShort in 376 and 378).
class RvNoticeValueMessage : public RvTaskMessage
{
public:
    static constexpr int TEXT_SIZE = 97;
    explicit RvNoticeValueMessage(uint32_t uiCode) : RvTaskMessage(uiCode) {}
    char m_text[TEXT_SIZE] = {};
    uint32_t m_value = 0;
};
typedef RvNoticeValueMessage RvTaskMessage376;
typedef RvNoticeValueMessage RvTaskMessage377;
typedef RvNoticeValueMessage RvTaskMessage378;

// 410: 32 bytes of data, copied raw.
class RvTaskMessage410 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 410;
    static constexpr int DATA_SIZE = 32;
    RvTaskMessage410() : RvTaskMessage(CODE) {}
    uint8_t m_data[DATA_SIZE] = {};
};

// 431: a value and a list of ids in packet order.
class RvTaskMessage431 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 431;
    RvTaskMessage431() : RvTaskMessage(CODE) {}
    int32_t m_valueA = 0;
    std::vector<uint32_t> m_ids;
};

// 432: a value and a list of entries in packet order.
struct RvSkillListEntry432
{
    uint8_t m_value1 = 0;
    uint32_t m_value2 = 0;
    uint8_t m_value3 = 0;
    uint8_t m_value4 = 0;
};
class RvTaskMessage432 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 432;
    RvTaskMessage432() : RvTaskMessage(CODE) {}
    int32_t m_valueA = 0;
    std::vector<RvSkillListEntry432> m_entries;
};

// 440: two values and stall items (item id and first value only) by slot.
class RvTaskMessage440 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 440;
    RvTaskMessage440() : RvTaskMessage(CODE) {}
    int8_t m_valueA = 0;
    int32_t m_valueB = 0;
    std::map<int32_t, RvStallItem> m_items;
};

// 507: a unit's title text (empty: cleared).
class RvTaskMessage507 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 507;
    static constexpr int TEXT_SIZE = 192;
    RvTaskMessage507() : RvTaskMessage(CODE) {}
    int32_t m_unitId = 0;
    char m_title[TEXT_SIZE] = {};
};

// Requests. 205: a value and a stall item, whose slot and object id are not sent.
class RvTaskMessage205 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 205;
    explicit RvTaskMessage205(int32_t iValue) : RvTaskMessage(CODE), m_value(iValue) {}
    int32_t m_value;
    RvStallItem m_stallItem;
};

// 300 and 424: a value, a byte and a value.
typedef RvValuesMessage<300, int32_t, uint8_t, int32_t> RvTaskMessage300;
typedef RvValuesMessage<424, int32_t, uint8_t, int32_t> RvTaskMessage424;

// 301: an item skill use by a user on a target, with its arguments.
class RvTaskMessage301 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 301;
    RvTaskMessage301(int32_t iUserId, uint32_t uiSkillId, int32_t iTargetId)
        : RvTaskMessage(CODE), m_iUserId(iUserId), m_uiSkillId(uiSkillId), m_iTargetId(iTargetId)
    {
    }
    int32_t GetUserId() const { return m_iUserId; }
    uint32_t GetSkillId() const { return m_uiSkillId; }
    int32_t GetTargetId() const { return m_iTargetId; }
    const std::vector<int32_t>& GetArguments() const { return m_kArguments; }
    void AddArgument(int32_t iValue) { m_kArguments.push_back(iValue); }

private:
    int32_t m_iUserId;
    uint32_t m_uiSkillId;
    int32_t m_iTargetId;
    std::vector<int32_t> m_kArguments;
};

// 302: a value, a byte and a 64-bit value given as halves (low first).
class RvTaskMessage302 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 302;
    RvTaskMessage302(int32_t iValue, uint8_t ucByte, int32_t iLow, int32_t iHigh)
        : RvTaskMessage(CODE), m_value(iValue), m_byte(ucByte), m_value64(RvJoinHalves(iLow, iHigh))
    {
    }
    int32_t m_value;
    uint8_t m_byte;
    int64_t m_value64;
};

// 325: two values and a 64-bit value given as halves (low first).
class RvTaskMessage325 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 325;
    RvTaskMessage325(int32_t iValue1, int32_t iValue2, int32_t iLow, int32_t iHigh)
        : RvTaskMessage(CODE), m_value1(iValue1), m_value2(iValue2), m_value64(RvJoinHalves(iLow, iHigh))
    {
    }
    int32_t m_value1;
    int32_t m_value2;
    int64_t m_value64;
};

// 356: a name. 357: a name and a request id.
class RvTaskMessage356 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 356;
    explicit RvTaskMessage356(const char* pcName) : RvTaskMessage(CODE), m_name(pcName ? pcName : "") {}
    std::string m_name;
};

class RvTaskMessage357 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 357;
    RvTaskMessage357(const char* pcName, int32_t iRequestId)
        : RvTaskMessage(CODE), m_name(pcName ? pcName : ""), m_requestId(iRequestId)
    {
    }
    std::string m_name;
    int32_t m_requestId;
};
