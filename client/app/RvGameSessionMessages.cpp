/*
 * Builds the session messages by copying the caller's strings into fixed buffers inside the
 * message, so a message does not depend on those strings after construction.
 */
#include "client/app/RvGameSessionMessages.h"

#include "client/app/RvSecretWipe.h"

RvTaskMessage163::RvTaskMessage163(const char* pcAccountName, const char* pcPassword, int32_t iConnectionNumber)
    : RvTaskMessage(163), m_iConnectionNumber(iConnectionNumber)
{
    CopyTextField(m_acAccountName, TEXT_SIZE, pcAccountName);
    CopyTextField(m_acPassword, TEXT_SIZE, pcPassword);
}

RvTaskMessage163::~RvTaskMessage163()
{
    // The password must not stay behind in freed memory once the message is deleted.
    RvWipeSecret(m_acPassword, TEXT_SIZE);
}

RvChatSendMessage::RvChatSendMessage(int16_t sKind, const char* pcText, const char* pcTarget, int32_t iGroupId)
    : RvTaskMessage(171), m_sKind(sKind), m_iGroupId(iGroupId)
{
    CopyTextField(m_acText, TEXT_SIZE, pcText);
    CopyTextField(m_acTarget, TARGET_SIZE, pcTarget);
}

int RvTaskMessage247::ChatKindOfCode(int iChannelCode)
{
    // The range maps in order, so code 44 gives 44 - 41 = 3.
    if (iChannelCode >= 41 && iChannelCode <= 47)
        return iChannelCode - 41;
    if (iChannelCode == 335)
        return 7;
    if (iChannelCode == 348)
        return 8;
    return -1;
}

RvTaskMessage247::RvTaskMessage247(int iChannelCode, const char* pcName, const char* pcText, int32_t iValue)
    : RvTaskMessage247(iChannelCode, iValue)
{
    CopyText(m_acName, NAME_SIZE, pcName);
    CopyText(m_acText, TEXT_SIZE, pcText);
}

RvTaskMessage247::RvTaskMessage247(int iChannelCode, int32_t iValue)
    : RvTaskMessage(247), m_usKind(0), m_iValue(iValue)
{
    const int iKind = ChatKindOfCode(iChannelCode);
    // A code without a kind ends up as kind 0, the same as code 41, so a caller that must tell
    // them apart asks ChatKindOfCode first.
    m_usKind = static_cast<uint16_t>(iKind < 0 ? 0 : iKind);
    m_acName[0] = '\0';
    m_acText[0] = '\0';
}

RvTaskMessage248::RvTaskMessage248(uint32_t uiStamp) : RvTaskMessage(248), m_uiStamp(uiStamp)
{
}
