#pragma once
// The task messages of the bazaar: its item list and entries, the stalls that players open in
// the field and their contents. Fields named only by their type are carried unchanged.

#include "client/app/RvTaskMessage.h"
#include "client/game/records/RvItemRecord.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvUnitData.h"
#include "client/game/records/RvValuesMessage.h"

#include <cstdint>
#include <map>
#include <string>

// A stall item: its slot and the item record in its bazaar use (m_amount the value M,
// m_state N and m_time O).
struct RvStallItem
{
    RvStallItem()
    {
        m_item.m_state = 0;
        m_item.m_time = 0.0f;
    }
    int32_t m_slot = 0;
    RvItemRecord m_item;
};

// Requests of the bazaar task.
typedef RvValuesMessage<445, int8_t, int64_t, int32_t> RvTaskMessage445;
typedef RvValuesMessage<446, int8_t, int64_t, int8_t> RvTaskMessage446;
typedef RvValuesMessage<447, int8_t, int64_t, int32_t> RvTaskMessage447;
typedef RvValuesMessage<448, int8_t, int64_t, int32_t, int8_t> RvTaskMessage448;
typedef RvValuesMessage<449, int8_t, int32_t, int8_t> RvTaskMessage449;
typedef RvValuesMessage<450, int8_t, int64_t, int8_t, int64_t> RvTaskMessage450;

// 459: the bazaar's contents: result, text (empty unless the result is 0), records by slot.
class RvTaskMessage459 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 459;
    static constexpr int TEXT_SIZE = 384;
    RvTaskMessage459() : RvTaskMessage(CODE) {}
    int32_t m_result = 0;
    char m_text[TEXT_SIZE] = {};
    std::map<int32_t, RvItemRecord> m_items;
};

// Bazaar answers in packet order.
typedef RvValuesMessage<460, int8_t, int64_t, int32_t, int32_t> RvTaskMessage460;
typedef RvValuesMessage<461, int8_t, int64_t, int8_t, int32_t> RvTaskMessage461;
typedef RvValuesMessage<462, int8_t, int64_t, int32_t, int32_t> RvTaskMessage462;
typedef RvValuesMessage<463, int8_t, int64_t, int32_t, int8_t, int32_t> RvTaskMessage463;
typedef RvValuesMessage<465, int8_t, int32_t, int32_t> RvTaskMessage465;
typedef RvValuesMessage<466, int8_t, int64_t, int8_t, int64_t, int32_t> RvTaskMessage466;

// 464: one bazaar item in detail (the record holds the object id and the amount) and its text.
class RvTaskMessage464 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 464;
    static constexpr int TEXT_SIZE = 384;
    RvTaskMessage464() : RvTaskMessage(CODE) {}
    int8_t m_value1 = 0;
    int8_t m_value2 = 0;
    float m_value3 = 0.0f;
    RvItemRecord m_item;
    char m_text[TEXT_SIZE] = {};
};

// Stalls. 453: a key given as two halves (low first); 456: a text.
class RvTaskMessage453 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 453;
    RvTaskMessage453(int32_t iLow, int32_t iHigh) : RvTaskMessage(CODE), m_key(RvJoinHalves(iLow, iHigh)) {}
    int64_t m_key;
};

class RvTaskMessage456 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 456;
    explicit RvTaskMessage456(const char* pcText) : RvTaskMessage(CODE), m_text(pcText ? pcText : "") {}
    std::string m_text;
};

// 467: values A and B, result. 470: key, result, values C, D, E.
typedef RvValuesMessage<467, int32_t, int32_t, int32_t> RvTaskMessage467;
typedef RvValuesMessage<470, int64_t, int32_t, int32_t, int32_t, int32_t> RvTaskMessage470;

// 471: a stall's contents. The failure form holds the result, empty texts, value 255, 0 in
// F, G and I, -1 in H, J and K, no items and 15 in the trailing value.
class RvTaskMessage471 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 471;
    static constexpr int FIRST_TEXT_SIZE = 384;
    static constexpr int SECOND_TEXT_SIZE = 192;
    explicit RvTaskMessage471(int32_t iResult) : RvTaskMessage(CODE), m_result(iResult) {}
    // The failure form.
    static RvTaskMessage471* NewFailure(int32_t iResult);

    int32_t m_result;
    char m_firstText[FIRST_TEXT_SIZE] = {};
    int8_t m_value = 0;
    uint32_t m_valueF = 0;
    uint32_t m_valueG = 0;
    uint32_t m_valueH = 0;
    uint32_t m_valueI = 0;
    int16_t m_valueJ = 0;
    int32_t m_valueK = 0;
    char m_secondText[SECOND_TEXT_SIZE] = {};
    std::map<int32_t, RvStallItem> m_items;
    int32_t m_trailing = 0;
};

// 472: a stall shown in the field; its unit data holds status, NPC and pick-contents blocks.
class RvTaskMessage472 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 472;
    RvTaskMessage472() : RvTaskMessage(CODE), m_spUnitData(new RvUnitData(RV_MASK_FIELD_OBJECT)) {}
    int32_t m_unitId = 0;
    uint32_t m_valueL = 0;
    uint32_t m_zoneValue = 0;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_z = 0.0f;
    RvUnitDataPtr m_spUnitData;
};

// 473: values A, B, C, the result and a text.
class RvTaskMessage473 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 473;
    static constexpr int TEXT_SIZE = 192;
    RvTaskMessage473() : RvTaskMessage(CODE) {}
    int32_t m_valueA = 0;
    int32_t m_valueB = 0;
    int32_t m_valueC = 0;
    int32_t m_result = 0;
    char m_text[TEXT_SIZE] = {};
};
