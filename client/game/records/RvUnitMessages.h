#pragma once
// The task messages that carry a unit's appearance: each holds one reference to unit data
// built with the mask of its code, with the unit id, zone and placement read beside it.

#include "client/app/RvTaskMessage.h"
#include "client/game/records/RvUnitData.h"

#include <cstdint>

class RvUnitPopMessage : public RvTaskMessage
{
public:
    RvUnitPopMessage(uint32_t uiCode, uint32_t uiMask);
    RvUnitPopMessage(const RvUnitPopMessage& kOther);
    ~RvUnitPopMessage() override;

    int32_t GetUnitId() const { return m_iUnitId; }
    int32_t GetZoneId() const { return m_iZoneId; }
    float GetX() const { return m_fX; }
    float GetY() const { return m_fY; }
    float GetDirection() const { return m_fDirection; }
    RvUnitData* GetUnitData() const { return m_spUnitData; }

    void SetUnitId(int32_t iUnitId) { m_iUnitId = iUnitId; }
    void SetZoneId(int32_t iZoneId) { m_iZoneId = iZoneId; }
    void SetPlacement(float fX, float fY, float fDirection);

private:
    int32_t m_iUnitId = 0;
    int32_t m_iZoneId = 0;
    float m_fX = 0.0f;
    float m_fY = 0.0f;
    float m_fDirection = 0.0f;
    RvUnitDataPtr m_spUnitData;
};

// A devil of another player.
class RvTaskMessage225 : public RvUnitPopMessage
{
public:
    static constexpr uint32_t CODE = 225;
    RvTaskMessage225() : RvUnitPopMessage(CODE, RV_MASK_OTHER_DEVIL) {}

    int32_t GetOwnerUnitId() const { return m_iOwnerUnitId; }
    void SetOwnerUnitId(int32_t iUnitId) { m_iOwnerUnitId = iUnitId; }

private:
    int32_t m_iOwnerUnitId = 0;
};

// A field devil.
class RvTaskMessage226 : public RvUnitPopMessage
{
public:
    static constexpr uint32_t CODE = 226;
    RvTaskMessage226() : RvUnitPopMessage(CODE, RV_MASK_FIELD_DEVIL) {}
};

// A devil body or a drop object; the third float only from the drop-object packet.
class RvTaskMessage227 : public RvUnitPopMessage
{
public:
    static constexpr uint32_t CODE = 227;
    RvTaskMessage227() : RvUnitPopMessage(CODE, RV_MASK_FIELD_DEVIL) {}

    int32_t GetValueA() const { return m_iValueA; }
    int8_t GetKind() const { return m_cKind; }
    float GetThird() const { return m_fThird; }
    void SetValueA(int32_t iValue) { m_iValueA = iValue; }
    void SetKind(int8_t cKind) { m_cKind = cKind; }
    void SetThird(float fThird) { m_fThird = fThird; }

private:
    int32_t m_iValueA = 0;
    int8_t m_cKind = 0;
    float m_fThird = 0.0f;
};

// A non-player character.
class RvTaskMessage228 : public RvUnitPopMessage
{
public:
    static constexpr uint32_t CODE = 228;
    RvTaskMessage228() : RvUnitPopMessage(CODE, RV_MASK_NPC) {}

    int32_t GetValueA() const { return m_iValueA; }
    void SetValueA(int32_t iValue) { m_iValueA = iValue; }

private:
    int32_t m_iValueA = 0;
};

// A gimmick, player shop or picking point.
class RvTaskMessage229 : public RvUnitPopMessage
{
public:
    static constexpr uint32_t CODE = 229;
    RvTaskMessage229() : RvUnitPopMessage(CODE, RV_MASK_FIELD_OBJECT) {}

    int32_t GetValueA() const { return m_iValueA; }
    int8_t GetByteB() const { return m_cByteB; }
    void SetValueA(int32_t iValue) { m_iValueA = iValue; }
    void SetByteB(int8_t cByte) { m_cByteB = cByte; }

private:
    int32_t m_iValueA = 0;
    int8_t m_cByteB = 0;
};

// A unit placed at (x, y) on the ground, facing the angle (radians).
class RvTaskMessage97 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 97;

    RvTaskMessage97(int32_t iUnitId, float fX, float fY, float fDirection)
        : RvTaskMessage(CODE), m_iUnitId(iUnitId), m_fX(fX), m_fY(fY), m_fDirection(fDirection)
    {
    }

    int32_t GetUnitId() const { return m_iUnitId; }
    float GetX() const { return m_fX; }
    float GetY() const { return m_fY; }
    float GetDirection() const { return m_fDirection; }

private:
    int32_t m_iUnitId;
    float m_fX;
    float m_fY;
    float m_fDirection;
};
