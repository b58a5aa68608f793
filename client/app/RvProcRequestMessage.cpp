/*
 * Builds the two message forms that carry code 846, handing the interface number (and param2 in
 * the first form) to the base class and keeping the other values in their own fields.
 */
#include "client/app/RvProcRequestMessage.h"

RvProcRequestMessage::RvProcRequestMessage(int32_t iInterfaceNumber, int32_t iParam2, int32_t iValue3, int32_t iValue4,
                                           int32_t iValue5)
    : RvTaskMessage(RV_PROC_REQUEST_CODE, iInterfaceNumber, iParam2), m_aiValues{iValue3, iValue4, iValue5}
{
}

// The text is copied, so the caller's buffer may go away. Null becomes an empty string, because a
// std::string must not be built from null.
RvProcRequestTextMessage::RvProcRequestTextMessage(int32_t iInterfaceNumber, int32_t iRequester, const char* pcText,
                                                   int32_t iKind, uint8_t ucFlag)
    : RvTaskMessage(RV_PROC_REQUEST_CODE, iInterfaceNumber), m_iRequester(iRequester), m_kText(pcText ? pcText : ""),
      m_iKind(iKind), m_ucFlag(ucFlag)
{
}
