#pragma once
// The task messages of skills, battle and unit parameters: the skill-use and battle requests
// of the tasks, and the server's skill performances, skill results, status effects, level-ups,
// parameter tables and small value changes. Fields named only by their type are carried
// unchanged between the packets and the tasks.

#include "client/app/RvTaskMessage.h"
#include "client/game/records/RvValuesMessage.h"
#include "client/game/records/RvSkillRecords.h"
#include "client/game/records/RvUnitData.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

#include <cstdint>
#include <map>
#include <vector>

// Requests. 295: unit id, sequence, target id. 296: unit id, sequence. 298: value, byte,
// value. 186: value, byte. 421: value, byte, byte. 422: value, value. 196: value, byte, value.
typedef RvValuesMessage<295, int32_t, int8_t, int32_t> RvTaskMessage295;
typedef RvValuesMessage<296, int32_t, int8_t> RvTaskMessage296;
typedef RvValuesMessage<298, int32_t, int8_t, int32_t> RvTaskMessage298;
typedef RvValuesMessage<186, int32_t, int8_t> RvTaskMessage186;
typedef RvValuesMessage<421, int32_t, int8_t, int8_t> RvTaskMessage421;
typedef RvValuesMessage<422, int32_t, uint32_t> RvTaskMessage422;
typedef RvValuesMessage<196, int32_t, int8_t, uint32_t> RvTaskMessage196;

// 294: a skill use by the unit, with the values of its targets.
class RvTaskMessage294 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 294;
    RvTaskMessage294(int32_t iUnitId, uint32_t uiSkillId)
        : RvTaskMessage(CODE), m_iUnitId(iUnitId), m_uiSkillId(uiSkillId)
    {
    }

    int32_t GetUnitId() const { return m_iUnitId; }
    uint32_t GetSkillId() const { return m_uiSkillId; }
    const std::vector<int32_t>& GetArguments() const { return m_kArguments; }
    void AddArgument(int32_t iValue) { m_kArguments.push_back(iValue); }

private:
    int32_t m_iUnitId;
    uint32_t m_uiSkillId;
    std::vector<int32_t> m_kArguments;
};

// Skill performances: performer unit id, skill id, a byte and the rest as the packets give it.
// 303: server time, byte, byte, float, float. 304: float, byte, float, byte. 306: value,
// float, float, value, value, flag, five floats, flag. 307: byte, byte. 310: performer, value,
// byte. 311: unit id, value.
typedef RvValuesMessage<303, int32_t, uint32_t, int8_t, float, uint8_t, uint8_t, float, float> RvTaskMessage303;
typedef RvValuesMessage<304, int32_t, uint32_t, int8_t, float, uint8_t, float, uint8_t> RvTaskMessage304;
typedef RvValuesMessage<307, int32_t, uint32_t, int8_t, uint8_t, uint8_t> RvTaskMessage307;
typedef RvValuesMessage<310, int32_t, uint32_t, int8_t> RvTaskMessage310;
typedef RvValuesMessage<311, int32_t, uint32_t> RvTaskMessage311;

class RvTaskMessage306 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 306;
    RvTaskMessage306() : RvTaskMessage(CODE) {}

    int32_t m_performerId = 0;
    uint32_t m_skillId = 0;
    int8_t m_byte = 0;
    int32_t m_value = 0;
    float m_floats[2] = {0.0f, 0.0f};
    uint32_t m_values[2] = {0, 0};
    bool m_flag1 = false;
    float m_moreFloats[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    bool m_flag2 = false;
};

// 312 and 313: a unit id and a float. 315: three values. 252: value 1, value 2, 0, value 3.
typedef RvValuesMessage<312, int32_t, float> RvTaskMessage312;
typedef RvValuesMessage<313, int32_t, float> RvTaskMessage313;
typedef RvValuesMessage<315, int32_t, int32_t, int32_t> RvTaskMessage315;
typedef RvValuesMessage<252, int32_t, int32_t, int32_t, int32_t> RvTaskMessage252;

// One affected unit of a skill result.
struct RvSkillTargetResult
{
    int32_t m_value1 = 0;
    int32_t m_targetId = 0;
    uint8_t m_byte1 = 0;
    int32_t m_value2 = 0;
    uint8_t m_byte2 = 0;
    uint16_t m_value3 = 0;
    uint8_t m_byte3 = 0;
    int32_t m_value4 = 0;
    float m_floats[6] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    uint8_t m_byte4 = 0;
    std::map<uint32_t, RvStatusEffectEntry> m_effectsAdded;
    std::vector<uint32_t> m_effectsRemoved;
};

// The result of one skill use on every target, shared by the message and whoever keeps it.
class RvSkillResult : public NiRefObject
{
public:
    RvSkillResult(int32_t iPerformerId, uint32_t uiSkillId, int8_t cByte)
        : m_performerId(iPerformerId), m_skillId(uiSkillId), m_byte(cByte)
    {
    }

    int32_t m_performerId;
    uint32_t m_skillId;
    int8_t m_byte;
    std::vector<RvSkillTargetResult> m_targets;
};
NI_DECLARE_HANDLE(RvSkillResult);

// 308: a skill result; the message holds one reference to it.
class RvTaskMessage308 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 308;
    RvTaskMessage308(int32_t iPerformerId, uint32_t uiSkillId, int8_t cByte);
    RvTaskMessage308(const RvTaskMessage308& kOther);
    ~RvTaskMessage308() override;

    int32_t GetPerformerId() const { return m_iPerformerId; }
    uint32_t GetSkillId() const { return m_uiSkillId; }
    int8_t GetByte() const { return m_cByte; }
    RvSkillResult* GetResult() const { return m_spResult; }

private:
    int32_t m_iPerformerId;
    uint32_t m_uiSkillId;
    int8_t m_cByte;
    RvSkillResultPtr m_spResult;
};

// 316: effects added to a unit, in packet order.
class RvTaskMessage316 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 316;
    explicit RvTaskMessage316(int32_t iUnitId) : RvTaskMessage(CODE), m_iUnitId(iUnitId) {}
    int32_t GetUnitId() const { return m_iUnitId; }
    const std::vector<RvStatusEffectEntry>& GetEffects() const { return m_kEffects; }
    void AddEffect(const RvStatusEffectEntry& kEntry) { m_kEffects.push_back(kEntry); }
    void ReserveEffects(int iCount) { m_kEffects.reserve(iCount > 0 ? static_cast<size_t>(iCount) : 0u); }

private:
    int32_t m_iUnitId;
    std::vector<RvStatusEffectEntry> m_kEffects;
};

// 317: effect ids removed from a unit.
class RvTaskMessage317 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 317;
    explicit RvTaskMessage317(int32_t iUnitId) : RvTaskMessage(CODE), m_iUnitId(iUnitId) {}
    int32_t GetUnitId() const { return m_iUnitId; }
    const std::vector<uint32_t>& GetEffectIds() const { return m_kEffectIds; }
    void AddEffectId(uint32_t uiId) { m_kEffectIds.push_back(uiId); }

private:
    int32_t m_iUnitId;
    std::vector<uint32_t> m_kEffectIds;
};

// 253: a level-up: unit id, byte, new level, experience, HP maximum, MP maximum, value.
typedef RvValuesMessage<253, int32_t, int8_t, int8_t, int32_t, int16_t, int16_t, int32_t> RvTaskMessage253;

// Parameter values by pair index (0-5, 12-15, 19, 20; 6 and 7 of the first map: the HP and MP
// maxima).
typedef std::map<int32_t, int16_t> RvParamValueMap;

// What the parameter-table messages share: the unit and its first and second values.
class RvUnitParamsMessage : public RvTaskMessage
{
public:
    RvUnitParamsMessage(uint32_t uiCode, int32_t iUnitId) : RvTaskMessage(uiCode), m_unitId(iUnitId) {}
    int32_t m_unitId;
    RvParamValueMap m_firstValues;
    RvParamValueMap m_secondValues;
};

// 254: a level-up with the parameters and the learned skills (entry records by id).
class RvTaskMessage254 : public RvUnitParamsMessage
{
public:
    static constexpr uint32_t CODE = 254;
    explicit RvTaskMessage254(int32_t iUnitId) : RvUnitParamsMessage(CODE, iUnitId) {}
    int8_t m_level = 0;
    int32_t m_exp = 0;
    RvSkillIdMap m_skills;
};

// 255, 256 and 262: a parameter table, with extra A and B (256) or a value (255).
class RvUnitParamTableMessage : public RvUnitParamsMessage
{
public:
    RvUnitParamTableMessage(uint32_t uiCode, int32_t iUnitId) : RvUnitParamsMessage(uiCode, iUnitId) {}
    int16_t m_extraA = 0;
    int16_t m_extraB = 0;
    int32_t m_value = 0;
};
typedef RvUnitParamTableMessage RvTaskMessage255;
typedef RvUnitParamTableMessage RvTaskMessage256;
typedef RvUnitParamTableMessage RvTaskMessage262;

// 257: a parameter table of the own unit, with a byte and two values.
class RvTaskMessage257 : public RvUnitParamsMessage
{
public:
    static constexpr uint32_t CODE = 257;
    explicit RvTaskMessage257(int32_t iUnitId) : RvUnitParamsMessage(CODE, iUnitId) {}
    uint8_t m_byte = 0;
    int64_t m_value64 = 0;
    uint32_t m_value = 0;
};

// 272: values of the own partner by key.
class RvTaskMessage272 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 272;
    explicit RvTaskMessage272(int32_t iUnitId) : RvTaskMessage(CODE), m_unitId(iUnitId) {}
    int32_t m_unitId;
    std::map<uint32_t, int32_t> m_values;
};

// 425: a value and values by key.
class RvTaskMessage425 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 425;
    explicit RvTaskMessage425(int32_t iValue) : RvTaskMessage(CODE), m_value(iValue) {}
    int32_t m_value;
    std::map<int8_t, int32_t> m_values;
};

// 426: a rank notice: unit id, kind, value. 427: value, byte, flag. 428: value, value.
// 273: partner unit id, mode, byte, value, byte, value.
typedef RvValuesMessage<426, int32_t, int8_t, int8_t> RvTaskMessage426;
typedef RvValuesMessage<427, int32_t, int8_t, bool> RvTaskMessage427;
typedef RvValuesMessage<428, int32_t, uint32_t> RvTaskMessage428;
typedef RvValuesMessage<273, int32_t, int8_t, int8_t, uint32_t, int8_t, uint32_t> RvTaskMessage273;
