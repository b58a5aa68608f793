#include "client/app/RvUserInfoTask.h"

#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage142.h"
#include "client/app/RvTaskMessage153.h"
#include "client/app/RvTaskMessage220.h"
#include "client/app/RvTaskTypes.h"
#include "engine/system/NiLog.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t USERINFO_ACCOUNT = 142;
constexpr uint32_t USERINFO_SELECTION = 143;
constexpr uint32_t USERINFO_LOBBY_RESULT = 153;
constexpr uint32_t USERINFO_CHANNEL_REQUEST = 167;
constexpr uint32_t USERINFO_CHANNEL_LIST = 219;
constexpr uint32_t USERINFO_SERVER_ADDRESS = RV_TMES_SERVER_ADDRESS;
constexpr uint32_t USERINFO_BOARD_MODE = 261;

void CopyUserText(char* pcField, size_t uiSize, const char* pcText)
{
    size_t uiLength = pcText ? strnlen(pcText, uiSize - 1) : 0;
    if (uiLength)
        memcpy(pcField, pcText, uiLength);
    pcField[uiLength] = '\0';
}

} // namespace

RvUserInfoTask::RvUserInfoTask()
    : m_acAccountName{}, m_acPassword{}, m_acWorldName{}, m_ucWorldId(0), m_iConnectionNumber(0), m_iServerPort(0),
      m_iSelectionA(0), m_iSelectionB(0), m_iBoardMode(-1), m_bChannelListAsked(false), m_fChannelListAskedAt(0.0f)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

RvUserInfoTask::~RvUserInfoTask()
{
    // The password does not outlive the task in freed memory.
    volatile char* pcPassword = m_acPassword;
    for (size_t i = 0; i < TEXT_SIZE; ++i)
        pcPassword[i] = '\0';
}

RvUserInfoTask* RvUserInfoTask::Find()
{
    return dynamic_cast<RvUserInfoTask*>(RvTaskManager::GetInstance()->FindTask(TYPE_ID));
}

void RvUserInfoTask::SetWorldName(const char* pcName)
{
    if (pcName)
        CopyUserText(m_acWorldName, TEXT_SIZE, pcName);
}

const char* RvUserInfoTask::GetSelectionText(int32_t iValue) const
{
    for (const RvTaskMessage219::Entry& kEntry : m_kChannels) {
        if (kEntry.m_iIndex == iValue)
            return kEntry.m_kName.c_str();
    }
    return "";
}

void RvUserInfoTask::TakeServerAddress(const char* pcAddress)
{
    const char* pcColon = pcAddress ? strchr(pcAddress, ':') : nullptr;
    if (!pcColon) {
        m_kServerHost.clear();
        m_iServerPort = 0;
        return;
    }
    // The port is 1-65535 in decimal digits and nothing else; any other text gives no
    // address at all rather than a wrapped or overflowed number.
    const char* pcPort = pcColon + 1;
    long lPort = 0;
    size_t stDigits = 0;
    for (; pcPort[stDigits] >= '0' && pcPort[stDigits] <= '9' && stDigits < 6; ++stDigits)
        lPort = lPort * 10 + (pcPort[stDigits] - '0');
    if (stDigits == 0 || pcPort[stDigits] != '\0' || lPort < 1 || lPort > 65535) {
        m_kServerHost.clear();
        m_iServerPort = 0;
        return;
    }
    m_kServerHost.assign(pcAddress, static_cast<size_t>(pcColon - pcAddress));
    m_iServerPort = static_cast<int>(lPort);
}

void RvUserInfoTask::AnswerChannelListRequest()
{
    RvTaskManager* pkManager = GetManager();
    if (!pkManager)
        return;
    const float fNow = GetTaskTime();
    if (!m_bChannelListAsked || fNow - m_fChannelListAskedAt > CHANNEL_LIST_MAX_AGE) {
        m_bChannelListAsked = true;
        m_fChannelListAskedAt = fNow;
        pkManager->PostMessageToType(new RvTaskMessage(USERINFO_CHANNEL_REQUEST), RV_TASK_TYPE_GAMESV_NETWORK);
        return;
    }
    pkManager->PostMessage(new RvTaskMessage219(m_kChannels));
}

bool RvUserInfoTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case USERINFO_ACCOUNT:
        if (const RvTaskMessage142* pkAccount = dynamic_cast<const RvTaskMessage142*>(pkMessage)) {
            CopyUserText(m_acAccountName, TEXT_SIZE, pkAccount->GetAccountName());
            CopyUserText(m_acPassword, TEXT_SIZE, pkAccount->GetPassword());
            NiLogMessage(LOG_CHANNEL, "RvUserInfoTask::RecvMsg Login Account[%s]\n", m_acAccountName);
        }
        break;
    case USERINFO_SELECTION:
        m_iSelectionA = pkMessage->GetParam1();
        m_iSelectionB = pkMessage->GetParam2();
        m_iBoardMode = -1;
        break;
    case USERINFO_LOBBY_RESULT:
        if (const RvTaskMessage153* pkResult = dynamic_cast<const RvTaskMessage153*>(pkMessage)) {
            if (pkResult->GetValue() >= 0)
                m_iConnectionNumber = pkResult->GetValue();
        }
        break;
    case USERINFO_SERVER_ADDRESS:
        if (const RvTaskMessage220* pkAddress = dynamic_cast<const RvTaskMessage220*>(pkMessage)) {
            m_iConnectionNumber = pkAddress->GetConnectionNumber();
            if (pkAddress->GetConnectionNumber() >= 0)
                TakeServerAddress(pkAddress->GetAddress());
        }
        break;
    case USERINFO_CHANNEL_LIST:
        if (const RvTaskMessage219* pkList = dynamic_cast<const RvTaskMessage219*>(pkMessage))
            m_kChannels = pkList->GetEntries();
        break;
    case USERINFO_CHANNEL_REQUEST:
        if (pkMessage->GetTargetType() == TYPE_ID)
            AnswerChannelListRequest();
        break;
    case USERINFO_BOARD_MODE:
        m_iBoardMode = pkMessage->GetParam1();
        break;
    default:
        break;
    }
    return true;
}
