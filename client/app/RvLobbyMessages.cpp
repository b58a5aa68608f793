/*
 * Builds the lobby messages, each passing its fixed code to RvTaskMessage and filling its own
 * payload. Texts are copied into the message's own buffer, and record lists are moved in.
 */
#include "client/app/RvLobbyMessages.h"

#include <utility>

RvTaskMessage140::RvTaskMessage140(const char* pcText) : RvTaskMessage(140)
{
    CopyTextField(m_acText, TEXT_SIZE, pcText);
}

RvTaskMessage146::RvTaskMessage146(int8_t cFirst, const char* pcText, uint8_t ucByte, const int32_t* piValues)
    : RvTaskMessage(146), m_cFirst(cFirst), m_ucByte(ucByte)
{
    CopyTextField(m_acText, TEXT_SIZE, pcText);
    // A non-null piValues must point to at least ten numbers.
    for (int i = 0; i < VALUE_COUNT; ++i)
        m_aiValues[i] = piValues ? piValues[i] : 0;
}

RvTaskMessage150::RvTaskMessage150(const char* pcText) : RvTaskMessage(150)
{
    CopyTextField(m_acText, TEXT_SIZE, pcText);
}

// The caller's vector is taken over, not copied, so its records are not to be relied on
// afterwards.
RvTaskMessage154::RvTaskMessage154(int32_t iFirst, int8_t cSecond, std::vector<RvLobbyCharacterRecord>&& kRecords)
    : RvTaskMessage(154), m_iFirst(iFirst), m_cSecond(cSecond), m_kRecords(std::move(kRecords))
{
}

RvTaskMessage155::RvTaskMessage155(std::vector<RvLobbyWorldRecord>&& kRecords)
    : RvTaskMessage(155), m_kRecords(std::move(kRecords))
{
}

RvTaskMessage158::RvTaskMessage158(int32_t iValue1, bool bFlag, int32_t iValue2, int32_t iValue3)
    : RvTaskMessage(158), m_iValue1(iValue1), m_bFlag(bFlag), m_iValue2(iValue2), m_iValue3(iValue3)
{
}
