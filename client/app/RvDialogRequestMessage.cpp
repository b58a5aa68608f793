#include "client/app/RvDialogRequestMessage.h"

RvDialogRequestMessage::RvDialogRequestMessage(uint32_t uiCode, int32_t iInterfaceNumber, int32_t iRequesterValue,
                                               int32_t iFirstValue, int32_t iSecondValue, const char* pcText1,
                                               uint16_t usA1, uint16_t usB1, const char* pcText2, uint16_t usA2,
                                               uint16_t usB2, int32_t iNumber0, int32_t iNumber1, int32_t iNumber2,
                                               int32_t iNumber3, intptr_t iObject, uint8_t ucFlag1, uint8_t ucFlag2,
                                               int32_t iIdLow, int32_t iIdHigh, int32_t iLastValue)
    : RvTaskMessage(uiCode, iInterfaceNumber, iRequesterValue), m_iFirstValue(iFirstValue),
      m_iSecondValue(iSecondValue), m_ausA{usA1, usA2}, m_ausB{usB1, usB2},
      m_iRequesterValue(iRequesterValue), m_aiNumbers{iNumber0, iNumber1, iNumber2, iNumber3}, m_iObject(iObject),
      m_ucFlag1(ucFlag1), m_ucFlag2(ucFlag2),
      m_iId(static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(iIdHigh)) << 32) |
                                 static_cast<uint32_t>(iIdLow))),
      m_iLastValue(iLastValue)
{
    CopyTextField(m_aacText[0], TEXT_SIZE, pcText1);
    CopyTextField(m_aacText[1], TEXT_SIZE, pcText2);
}

const char* RvDialogRequestMessage::GetText(int iIndex) const
{
    return iIndex == 0 || iIndex == 1 ? m_aacText[iIndex] : "";
}
