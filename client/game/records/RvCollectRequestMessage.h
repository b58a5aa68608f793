#pragma once
// The open-loot process's request to open the collect window for one spot of a picking point:
// code 846 with interface number 86 as param1, the picking point's id, the spot's sub id, the
// point's pick block's three type bytes and its 16-bit value widened to 32 bits (without sign).

#include "client/app/RvTaskMessage.h"

#include <cstdint>

class RvCollectRequestMessage : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 846;
    static constexpr int32_t INTERFACE_NUMBER = 86;

    RvCollectRequestMessage(uint32_t uiCode, int32_t iInterfaceNumber, int32_t iTargetUnitId, uint8_t ucSubId,
                            uint8_t ucByte1, uint8_t ucByte2, uint8_t ucByte3, uint16_t usValue)
        : RvTaskMessage(uiCode, iInterfaceNumber, 0), m_iTargetUnitId(iTargetUnitId), m_ucSubId(ucSubId),
          m_aucPickBytes{ucByte1, ucByte2, ucByte3}, m_iValue(usValue)
    {
    }

    int32_t GetTargetUnitId() const { return m_iTargetUnitId; }
    uint8_t GetSubId() const { return m_ucSubId; }
    // The pick block's bytes 0 to 2; 0 outside.
    uint8_t GetPickByte(int iIndex) const { return iIndex >= 0 && iIndex < 3 ? m_aucPickBytes[iIndex] : 0; }
    int32_t GetValue() const { return m_iValue; }

private:
    int32_t m_iTargetUnitId;
    uint8_t m_ucSubId;
    uint8_t m_aucPickBytes[3];
    int32_t m_iValue;
};
