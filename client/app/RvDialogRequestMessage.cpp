/*
 * Copies a dialog request into a message with its own text buffers, so the request and its strings
 * need not outlive the constructor.
 */
#include "client/app/RvDialogRequestMessage.h"

// Both id halves pass through uint32_t before widening; a negative low half would otherwise fill
// the high one with ones. idHigh 1 and idLow -1 give 0x1FFFFFFFF.
RvDialogRequestMessage::RvDialogRequestMessage(const RvDialogRequest& kRequest)
    : RvTaskMessage(kRequest.code, kRequest.interfaceNumber, kRequest.requesterValue),
      m_iFirstValue(kRequest.firstValue),
      m_iSecondValue(kRequest.secondValue), m_ausA{kRequest.a1, kRequest.a2}, m_ausB{kRequest.b1, kRequest.b2},
      m_iRequesterValue(kRequest.requesterValue), m_aiNumbers{kRequest.numbers[0], kRequest.numbers[1],
                                                              kRequest.numbers[2], kRequest.numbers[3]},
      m_iObject(kRequest.object), m_ucFlag1(kRequest.flag1), m_ucFlag2(kRequest.flag2),
      m_iId(static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(kRequest.idHigh)) << 32) |
                                 static_cast<uint32_t>(kRequest.idLow))),
      m_iLastValue(kRequest.lastValue)
{
    CopyTextField(m_aacText[0], TEXT_SIZE, kRequest.text1);
    CopyTextField(m_aacText[1], TEXT_SIZE, kRequest.text2);
}

const char* RvDialogRequestMessage::GetText(int iIndex) const
{
    return iIndex == 0 || iIndex == 1 ? m_aacText[iIndex] : "";
}
