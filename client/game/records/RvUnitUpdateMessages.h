#pragma once
// The small task messages the field, interface and skill tasks send the unit update task: a
// unit whose state is to be looked at again (39), a point marked on the ground (98) and a
// unit turned towards another at once (99).

#include "client/app/RvTaskMessage.h"

#include <cstdint>

// 39: look at the unit's state again.
class RvTaskMessage39 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 39;
    explicit RvTaskMessage39(int32_t iUnitId) : RvTaskMessage(CODE), m_iUnitId(iUnitId) {}
    int32_t GetUnitId() const { return m_iUnitId; }

private:
    int32_t m_iUnitId;
};

// 98: a point on the ground the player clicked.
class RvTaskMessage98 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 98;
    RvTaskMessage98(float fX, float fY, float fZ) : RvTaskMessage(CODE), m_afPoint{fX, fY, fZ} {}
    float GetX() const { return m_afPoint[0]; }
    float GetY() const { return m_afPoint[1]; }
    float GetZ() const { return m_afPoint[2]; }

private:
    float m_afPoint[3];
};

// 99: turn a unit towards another.
class RvTaskMessage99 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 99;
    RvTaskMessage99(int32_t iUnitId, int32_t iOtherId) : RvTaskMessage(CODE), m_iUnitId(iUnitId), m_iOtherId(iOtherId)
    {
    }
    int32_t GetUnitId() const { return m_iUnitId; }
    int32_t GetOtherId() const { return m_iOtherId; }

private:
    int32_t m_iUnitId;
    int32_t m_iOtherId;
};
