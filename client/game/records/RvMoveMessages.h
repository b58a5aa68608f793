#pragma once
// The task messages of unit movement, zone changes and unit states: the own character's and
// the partner's move, stop, hold and turn requests and the server's notices of the same. Most
// carry a unit id and a few floats, carried unchanged between the packets and the tasks.

#include "client/app/RvTaskMessage.h"

#include <cstdint>

// A unit id and N floats.
template <int N> class RvUnitFloatsMessage : public RvTaskMessage
{
public:
    static constexpr int FLOATS = N;

    RvUnitFloatsMessage(uint32_t uiCode, int32_t iUnitId, const float (&afValues)[N])
        : RvTaskMessage(uiCode), m_iUnitId(iUnitId)
    {
        for (int i = 0; i < N; ++i)
            m_afValues[i] = afValues[i];
    }

    int32_t GetUnitId() const { return m_iUnitId; }
    // Float 1 to N by their index 0 to N - 1; 0.0 outside.
    float GetFloat(int iIndex) const { return iIndex >= 0 && iIndex < N ? m_afValues[iIndex] : 0.0f; }

private:
    int32_t m_iUnitId;
    float m_afValues[N];
};

// 169 (the own character moves), 172 (the partner moves) and 237 (a unit moves): the move
// record, destination, origin, speed and the start and arrival times in server seconds.
class RvUnitMoveMessage : public RvUnitFloatsMessage<7>
{
public:
    RvUnitMoveMessage(uint32_t uiCode, int32_t iUnitId, const float (&afValues)[7])
        : RvUnitFloatsMessage<7>(uiCode, iUnitId, afValues)
    {
    }

    float GetToX() const { return GetFloat(0); }
    float GetToY() const { return GetFloat(1); }
    float GetFromX() const { return GetFloat(2); }
    float GetFromY() const { return GetFloat(3); }
    float GetSpeed() const { return GetFloat(4); }
    float GetStartTime() const { return GetFloat(5); }
    float GetArrivalTime() const { return GetFloat(6); }
};
typedef RvUnitMoveMessage RvTaskMessage169;
typedef RvUnitMoveMessage RvTaskMessage172;
typedef RvUnitMoveMessage RvTaskMessage237;

// 173 (the own character stops), 174 (the partner stops) and 242 (a unit stops): the place
// and the server time.
class RvUnitStopMessage : public RvUnitFloatsMessage<3>
{
public:
    RvUnitStopMessage(uint32_t uiCode, int32_t iUnitId, const float (&afValues)[3])
        : RvUnitFloatsMessage<3>(uiCode, iUnitId, afValues)
    {
    }

    float GetX() const { return GetFloat(0); }
    float GetY() const { return GetFloat(1); }
    float GetTime() const { return GetFloat(2); }
};
typedef RvUnitStopMessage RvTaskMessage173;
typedef RvUnitStopMessage RvTaskMessage174;
typedef RvUnitStopMessage RvTaskMessage242;

// 175 (the own character holds still) and 176 (the partner does): the place, the server time
// and a value.
class RvUnitStiffMessage : public RvUnitFloatsMessage<4>
{
public:
    RvUnitStiffMessage(uint32_t uiCode, int32_t iUnitId, const float (&afValues)[4])
        : RvUnitFloatsMessage<4>(uiCode, iUnitId, afValues)
    {
    }

    float GetX() const { return GetFloat(0); }
    float GetY() const { return GetFloat(1); }
    float GetTime() const { return GetFloat(2); }
    float GetValue() const { return GetFloat(3); }
};
typedef RvUnitStiffMessage RvTaskMessage175;
typedef RvUnitStiffMessage RvTaskMessage176;

// 177: a turn of the own character or the partner: the angle and the start and end times.
class RvTaskMessage177 : public RvUnitFloatsMessage<3>
{
public:
    static constexpr uint32_t CODE = 177;
    RvTaskMessage177(int32_t iUnitId, const float (&afValues)[3]) : RvUnitFloatsMessage<3>(CODE, iUnitId, afValues) {}

    float GetAngle() const { return GetFloat(0); }
    float GetStartTime() const { return GetFloat(1); }
    float GetEndTime() const { return GetFloat(2); }
};

// 239: a position correction: floats 1 and 2 the position.
typedef RvUnitFloatsMessage<6> RvTaskMessage239;

// 240, 241 (a unit turns: float 4 the server time) and 243 (a unit is placed: float 4 its
// facing angle): floats 1 and 2 the position.
typedef RvUnitFloatsMessage<5> RvUnitFiveFloatsMessage;
typedef RvUnitFiveFloatsMessage RvTaskMessage240;
typedef RvUnitFiveFloatsMessage RvTaskMessage241;
typedef RvUnitFiveFloatsMessage RvTaskMessage243;

// 238: a unit id and three floats for the unit-information update.
typedef RvUnitFloatsMessage<3> RvTaskMessage238;
// 258: a unit id and one float.
typedef RvUnitFloatsMessage<1> RvTaskMessage258;

// 244: the client is moved into a zone.
class RvTaskMessage244 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 244;
    RvTaskMessage244(int32_t iZoneId, int32_t iZoneSubId, float fX, float fY, float fDirection, int32_t iValue)
        : RvTaskMessage(CODE), m_iZoneId(iZoneId), m_iZoneSubId(iZoneSubId), m_fX(fX), m_fY(fY),
          m_fDirection(fDirection), m_iValue(iValue)
    {
    }

    int32_t GetZoneId() const { return m_iZoneId; }
    int32_t GetZoneSubId() const { return m_iZoneSubId; }
    float GetX() const { return m_fX; }
    float GetY() const { return m_fY; }
    float GetDirection() const { return m_fDirection; }
    int32_t GetValue() const { return m_iValue; }

private:
    int32_t m_iZoneId;
    int32_t m_iZoneSubId;
    float m_fX;
    float m_fY;
    float m_fDirection;
    int32_t m_iValue;
};

// 245: one float.
class RvTaskMessage245 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 245;
    explicit RvTaskMessage245(float fValue) : RvTaskMessage(CODE), m_fValue(fValue) {}
    float GetValue() const { return m_fValue; }

private:
    float m_fValue;
};

// 184: the choice after a defeat (104-107).
class RvTaskMessage184 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 184;
    RvTaskMessage184(int32_t iUnitId, int32_t iChoice) : RvTaskMessage(CODE), m_iUnitId(iUnitId), m_iChoice(iChoice) {}
    int32_t GetUnitId() const { return m_iUnitId; }
    int32_t GetChoice() const { return m_iChoice; }

private:
    int32_t m_iUnitId;
    int32_t m_iChoice;
};

// 185: the own character entered a field area at (x, y).
class RvTaskMessage185 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 185;
    RvTaskMessage185(int32_t iUnitId, uint32_t uiAreaId, float fX, float fY)
        : RvTaskMessage(CODE), m_iUnitId(iUnitId), m_uiAreaId(uiAreaId), m_fX(fX), m_fY(fY)
    {
    }
    int32_t GetUnitId() const { return m_iUnitId; }
    uint32_t GetAreaId() const { return m_uiAreaId; }
    float GetX() const { return m_fX; }
    float GetY() const { return m_fY; }

private:
    int32_t m_iUnitId;
    uint32_t m_uiAreaId;
    float m_fX;
    float m_fY;
};

// 249: a unit's life state and three values.
class RvTaskMessage249 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 249;
    RvTaskMessage249(int32_t iUnitId, int8_t cState, int32_t iValue1, int32_t iValue2, int32_t iValue3)
        : RvTaskMessage(CODE), m_iUnitId(iUnitId), m_cState(cState), m_aiValues{iValue1, iValue2, iValue3}
    {
    }
    int32_t GetUnitId() const { return m_iUnitId; }
    int8_t GetState() const { return m_cState; }
    // Values 1 to 3; 0 outside.
    int32_t GetValue(int iNumber) const { return iNumber >= 1 && iNumber <= 3 ? m_aiValues[iNumber - 1] : 0; }

private:
    int32_t m_iUnitId;
    int8_t m_cState;
    int32_t m_aiValues[3];
};

// 183: one devil of a list (kind 0 the devil list, 1 the bank) by slot and object id.
class RvTaskMessage183 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 183;
    RvTaskMessage183(int8_t cListKind, int8_t cSlot, int64_t llObjectId)
        : RvTaskMessage(CODE), m_cListKind(cListKind), m_cSlot(cSlot), m_llObjectId(llObjectId)
    {
    }
    int8_t GetListKind() const { return m_cListKind; }
    int8_t GetSlot() const { return m_cSlot; }
    int64_t GetObjectId() const { return m_llObjectId; }

private:
    int8_t m_cListKind;
    int8_t m_cSlot;
    int64_t m_llObjectId;
};
