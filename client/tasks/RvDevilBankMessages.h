#pragma once
// The messages between the devil bank task and the bank list task: a deposit asked of the bank (952, into a
// bank slot) and a withdraw asked of the list (953, into a partner slot); a slot outside the range means any
// free one. A refusal goes back as a plain message 954.

#include "client/app/RvTaskMessage.h"

#include <cstdint>

class RvDevilTransferMessage : public RvTaskMessage
{
public:
    RvDevilTransferMessage(uint32_t uiCode, int32_t iIdLow, int32_t iIdHigh, int32_t iSlot)
        : RvTaskMessage(uiCode), m_iIdLow(iIdLow), m_iIdHigh(iIdHigh), m_iSlot(iSlot)
    {
    }
    int32_t GetIdLow() const { return m_iIdLow; }
    int32_t GetIdHigh() const { return m_iIdHigh; }
    int64_t GetDevilId() const
    {
        return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(m_iIdHigh)) << 32) |
                                    static_cast<uint32_t>(m_iIdLow));
    }
    int32_t GetSlot() const { return m_iSlot; }

private:
    int32_t m_iIdLow;
    int32_t m_iIdHigh;
    int32_t m_iSlot;
};

class RvTaskMessage952 : public RvDevilTransferMessage
{
public:
    static constexpr uint32_t CODE = 952;
    RvTaskMessage952(int32_t iIdLow, int32_t iIdHigh, int32_t iBankSlot)
        : RvDevilTransferMessage(CODE, iIdLow, iIdHigh, iBankSlot)
    {
    }
};

class RvTaskMessage953 : public RvDevilTransferMessage
{
public:
    static constexpr uint32_t CODE = 953;
    RvTaskMessage953(int32_t iIdLow, int32_t iIdHigh, int32_t iPartnerSlot)
        : RvDevilTransferMessage(CODE, iIdLow, iIdHigh, iPartnerSlot)
    {
    }
};

constexpr uint32_t RV_TMES_DEVIL_TRANSFER_REFUSED = 954;
