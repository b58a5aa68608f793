#include "client/app/RvTaskMessage.h"

#include <atomic>
#include <cstring>

namespace {

std::atomic<int> g_iLiveTaskMessages{0};

} // namespace

RvTaskMessage::RvTaskMessage(uint32_t uiCode, int32_t iParam1, int32_t iParam2)
    : m_uiCode(uiCode), m_iSender(0), m_iTargetSerial(0), m_iTargetType(0), m_fDueTime(0.0f), m_iParam1(iParam1),
      m_iParam2(iParam2), m_bOwned(false)
{
    ++g_iLiveTaskMessages;
}

RvTaskMessage::RvTaskMessage(const RvTaskMessage& kOther)
    : NiMemObject(), m_uiCode(kOther.m_uiCode), m_iSender(kOther.m_iSender), m_iTargetSerial(kOther.m_iTargetSerial),
      m_iTargetType(kOther.m_iTargetType), m_fDueTime(kOther.m_fDueTime), m_iParam1(kOther.m_iParam1),
      m_iParam2(kOther.m_iParam2), m_bOwned(false)
{
    ++g_iLiveTaskMessages;
}

RvTaskMessage::~RvTaskMessage()
{
    --g_iLiveTaskMessages;
}

int RvTaskMessage::GetLiveCount()
{
    return g_iLiveTaskMessages.load();
}

void RvTaskMessage::CopyTextField(char* pcField, size_t uiFieldSize, const char* pcText)
{
    if (!pcField || uiFieldSize == 0)
        return;
    memset(pcField, 0, uiFieldSize);
    if (!pcText)
        return;
    size_t uiLength = strnlen(pcText, uiFieldSize - 1);
    memcpy(pcField, pcText, uiLength);
}

void RvTaskMessage::CopyText(char* pcField, size_t uiFieldSize, const char* pcText)
{
    if (!pcField || uiFieldSize == 0)
        return;
    size_t uiLength = pcText ? strnlen(pcText, uiFieldSize - 1) : 0;
    memcpy(pcField, pcText ? pcText : "", uiLength);
    pcField[uiLength] = '\0';
}
