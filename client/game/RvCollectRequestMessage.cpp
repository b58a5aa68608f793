/*
 * Hands the code and interface number to the task message base, with 0 as its third argument, and
 * keeps the three bytes in order in one array.
 */
#include "client/game/RvCollectRequestMessage.h"

RvCollectRequestMessage::RvCollectRequestMessage(uint32_t uiCode, int32_t iInterfaceNumber, int32_t iTargetUnitId,
                                                 uint8_t ucSubId, uint8_t ucByte1, uint8_t ucByte2, uint8_t ucByte3,
                                                 uint16_t usValue)
    : RvTaskMessage(uiCode, iInterfaceNumber, 0), m_iTargetUnitId(iTargetUnitId),
      m_ucSubId(ucSubId), m_aucPickBytes{ucByte1, ucByte2, ucByte3}, m_iValue(usValue)
{
}
