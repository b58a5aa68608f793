#pragma once
// The collect request (846, interface 86) that opens the collect window for one spot of a
// picking point: the picking point's id, the spot's key, the pick block's three type bytes and
// its 16-bit value widened to 32 bits.

#include "client/app/RvTaskMessage.h"

#include <cstdint>

class RvCollectRequestMessage : public RvTaskMessage
{
public:
    RvCollectRequestMessage(uint32_t uiCode, int32_t iInterfaceNumber, int32_t iTargetId, uint8_t ucSubId,
                            uint8_t ucType0, uint8_t ucType1, uint8_t ucType2, int16_t sValue)
        : RvTaskMessage(uiCode, iInterfaceNumber, 0), m_iTargetId(iTargetId), m_ucSubId(ucSubId),
          m_aucTypes{ucType0, ucType1, ucType2}, m_iValue(sValue)
    {
    }

    int32_t GetInterfaceNumber() const { return GetParam1(); }
    int32_t GetTargetId() const { return m_iTargetId; }
    uint8_t GetSubId() const { return m_ucSubId; }
    // Type bytes 0 to 2; 0 outside.
    uint8_t GetType(int iIndex) const { return iIndex >= 0 && iIndex < 3 ? m_aucTypes[iIndex] : 0; }
    int32_t GetValue() const { return m_iValue; }

private:
    int32_t m_iTargetId;
    uint8_t m_ucSubId;
    uint8_t m_aucTypes[3];
    int32_t m_iValue;
};
