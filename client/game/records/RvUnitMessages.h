#pragma once
// The task messages that carry a unit's appearance: each holds one reference to unit data
// built with the mask of its code, with the unit id, zone and placement read beside it.

#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessages.h" // RvTaskMessage97
#include "client/game/records/RvUnitData.h"

#include <cstdint>
#include <map>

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

// The own character.
class RvTaskMessage222 : public RvUnitPopMessage
{
public:
    static constexpr uint32_t CODE = 222;
    RvTaskMessage222() : RvUnitPopMessage(CODE, RV_MASK_OWN_PLAYER) {}

    int64_t GetPartnerObjectId() const { return m_llPartnerObjectId; }
    void SetPartnerObjectId(int64_t llId) { m_llPartnerObjectId = llId; }

private:
    int64_t m_llPartnerObjectId = 0;
};

// Another player.
class RvTaskMessage223 : public RvUnitPopMessage
{
public:
    static constexpr uint32_t CODE = 223;
    RvTaskMessage223() : RvUnitPopMessage(CODE, RV_MASK_OTHER_PLAYER) {}

    int32_t GetPartnerUnitId() const { return m_iPartnerUnitId; }
    void SetPartnerUnitId(int32_t iUnitId) { m_iPartnerUnitId = iUnitId; }

private:
    int32_t m_iPartnerUnitId = 0;
};

// The own partner devil.
class RvTaskMessage224 : public RvUnitPopMessage
{
public:
    static constexpr uint32_t CODE = 224;
    RvTaskMessage224() : RvUnitPopMessage(CODE, RV_MASK_OWN_PARTNER) {}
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

// 230: the devil list or bank, whole (update flag 0) or in part (1): the list kind (0 list,
// 1 bank), the result, the bank seconds, the devils by list slot and the list's capacity.
// Each devil's unit data is built with the list mask.
class RvTaskMessage230 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 230;
    static constexpr uint8_t DEFAULT_CAPACITY = 6;

    RvTaskMessage230() : RvTaskMessage(CODE) {}

    int32_t GetUpdateFlag() const { return m_iUpdateFlag; }
    int8_t GetListKind() const { return m_cListKind; }
    int32_t GetResult() const { return m_iResult; }
    int32_t GetBankSeconds() const { return m_iBankSeconds; }
    const std::map<int32_t, RvUnitDataPtr>& GetDevils() const { return m_kDevils; }
    uint8_t GetCapacity() const { return m_ucCapacity; }

    void SetUpdateFlag(int32_t iFlag) { m_iUpdateFlag = iFlag; }
    void SetListKind(int8_t cKind) { m_cListKind = cKind; }
    void SetResult(int32_t iResult) { m_iResult = iResult; }
    void SetBankSeconds(int32_t iSeconds) { m_iBankSeconds = iSeconds; }
    // A slot given twice keeps the later devil.
    void SetDevil(int32_t iSlot, RvUnitData* pkData) { m_kDevils[iSlot] = pkData; }
    void SetCapacity(uint8_t ucCapacity) { m_ucCapacity = ucCapacity; }

private:
    int32_t m_iUpdateFlag = 0;
    int8_t m_cListKind = 0;
    int32_t m_iResult = 0;
    int32_t m_iBankSeconds = 0;
    std::map<int32_t, RvUnitDataPtr> m_kDevils;
    uint8_t m_ucCapacity = DEFAULT_CAPACITY;
};

// 231: one devil's full record for the devil list (kind 0) or bank (1).
class RvTaskMessage231 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 231;

    RvTaskMessage231();
    RvTaskMessage231(const RvTaskMessage231& kOther);
    ~RvTaskMessage231() override;

    int8_t GetListKind() const { return m_cListKind; }
    void SetListKind(int8_t cKind) { m_cListKind = cKind; }
    RvUnitData* GetUnitData() const { return m_spUnitData; }

private:
    int8_t m_cListKind = 0;
    RvUnitDataPtr m_spUnitData;
};
