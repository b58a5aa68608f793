/*
 * Steps one lobby session from two sides: Update watches the connection and the timers, while
 * RecvMsg turns task messages into requests on the same network object. Initialize must build that
 * object first, as both skip their work without it. A login spans several messages: 142 stores the
 * account and password and sends the first request, 151 brings the challenge that is answered from
 * the stored pair, and 152 ends the wait. Outcomes leave as posted messages, and Update returns
 * false once the connection is lost or given up.
 */
#include "client/net/RvLobbyServerNetworkTask.h"

#include "client/app/OptionFiles.h"
#include "client/app/OptionStore.h"
#include "client/app/RvClientApplication.h"
#include "client/app/RvLobbyMessages.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvSecretWipe.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskPost.h"
#include "client/app/RvTaskMessage142.h"
#include "client/net/RvLobbyNetwork.h"
#include "client/net/RvLoginDigest.h"
#include "engine/system/NiLog.h"

#include <new>

namespace {

constexpr uint32_t LOBBY_CONNECT_RESULT = 138;
constexpr uint32_t LOBBY_CONNECTION_LOST = RV_TMES_LOBBY_CONNECTION_LOST;
constexpr uint32_t LOBBY_LOGIN_RESULT = 152;

} // namespace

// A null host becomes empty text, since building a std::string from a null pointer is undefined.
// The network object stays null until Initialize.
RvLobbyServerNetworkTask::RvLobbyServerNetworkTask(const char* pcHost, uint16_t usPort)
    : m_bWasConnected(false), m_pkNetwork(nullptr), m_kHost(pcHost ? pcHost : ""), m_usPort(usPort),
      m_fAttemptTime(0.0f), m_iAttempts(0), m_fRequestTime(0.0f)
{
    SetName("LobbySVNetwork");
    SetTypeId(TYPE_ID);
}

RvLobbyServerNetworkTask::~RvLobbyServerNetworkTask()
{
    delete m_pkNetwork;
    ForgetPassword();
}

void RvLobbyServerNetworkTask::ForgetPassword()
{
    // Assigning to or freeing a std::string does not erase its old characters, so this runs before
    // the password is replaced or destroyed.
    RvWipeSecret(m_kPassword);
}

bool RvLobbyServerNetworkTask::Initialize()
{
    m_bWasConnected = false;
    m_fAttemptTime = 0.0f;
    m_iAttempts = 0;
    m_kAccountName.clear();
    ForgetPassword();
    m_fRequestTime = 0.0f;
    m_bReplyPending = false;
    m_kLastText.clear();
    delete m_pkNetwork;
    // Cleared before the allocation, so that if it throws, the destructor does not delete the old
    // object a second time.
    m_pkNetwork = nullptr;
    try {
        m_pkNetwork = new RvLobbyNetwork;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool RvLobbyServerNetworkTask::IsConnected() const
{
    // No connected flag is kept here: positive write space counts as connected, and Update takes
    // its absence after a success as a loss.
    return m_pkNetwork && m_pkNetwork->GetWriteSpace() > 0;
}

bool RvLobbyServerNetworkTask::Connect(float fNow)
{
    // Time and count are recorded before the outcome is known, so a failed attempt also uses up
    // its interval and one of the three tries. Update ignores the result and looks at IsConnected
    // instead.
    m_fAttemptTime = fNow;
    ++m_iAttempts;
    const OptionStore& kOptions = GetOutsideOptions();
    m_pkNetwork->SetEncrypt(!kOptions.HasKey("NoEncryptLobby"));
    m_pkNetwork->SetCompress(kOptions.HasKey("compressLobby"));
    m_pkNetwork->SetBufferSizes(SEND_BUFFER, RECEIVE_BUFFER);
    return m_pkNetwork->Connect(m_kHost.c_str(), m_usPort) >= 0;
}

bool RvLobbyServerNetworkTask::Update()
{
    if (!m_pkNetwork)
        return false;
    const float fNow = GetTaskTime();
    if (IsConnected()) {
        // A non-zero attempt time marks an attempt not yet reported. Clearing it makes the success
        // message go out once per connection.
        if (m_fAttemptTime > 0.0f) {
            m_bWasConnected = true;
            m_fAttemptTime = 0.0f;
            m_iAttempts = 0;
            RvPostFromTask(*this, new RvTaskMessage(LOBBY_CONNECT_RESULT, 0));
        }
    } else {
        // Retries serve only the first connection; a loss after success ends the task.
        if (m_bWasConnected) {
            RvPostFromTask(*this, new RvTaskMessage(LOBBY_CONNECTION_LOST));
            return false;
        }
        // The attempt time starts at 0, so nothing is tried until the task time passes 5 s. With
        // attempts at 6, 12 and 18 s, the task gives up at the first update after 23 s.
        if (fNow - m_fAttemptTime > RETRY_INTERVAL) {
            // The last attempt gets its full interval before the task gives up.
            if (m_iAttempts >= MAX_ATTEMPTS) {
                NiLogMessage(LOG_CHANNEL,
                             "RvLobbyServerNetworkTask> no connection to the lobby server %s:%u after %d attempts\n",
                             m_kHost.c_str(), static_cast<unsigned>(m_usPort), m_iAttempts);
                RvPostFromTask(*this, new RvTaskMessage(LOBBY_CONNECT_RESULT, -1));
                return false;
            }
            Connect(fNow);
        }
    }
    // A login sent at 100 s fails at the first update after 130 s. Clearing the flag posts the
    // failure once, and the task keeps running.
    if (m_bReplyPending && fNow - m_fRequestTime > REPLY_TIMEOUT) {
        RvPostFromTask(*this, new RvTaskMessage(LOBBY_LOGIN_RESULT, -103));
        m_bReplyPending = false;
    }
    return true;
}

void RvLobbyServerNetworkTask::SendLogin(const RvTaskMessage& kMessage)
{
    const RvTaskMessage142* pkLogin = dynamic_cast<const RvTaskMessage142*>(&kMessage);
    if (!pkLogin)
        return;
    // Drops the wait of an earlier login, so a failed send below is not followed by a time-out as
    // well.
    m_bReplyPending = false;
    m_kAccountName = pkLogin->GetAccountName();
    ForgetPassword();
    m_kPassword = pkLogin->GetPassword();
    const RvClientApplication* pkApplication = GetApplication();
    const uint8_t ucBonus = pkApplication ? pkApplication->GetBonusFlag() : 0;
    // The account only: the password is never written to a log.
    NiLogMessage(LOG_CHANNEL, "RvLobbyServerNetworkTask::SendLogin Account[%s] Bonus[%d]\n", m_kAccountName.c_str(),
                 ucBonus);
    if (m_pkNetwork->SendLogin(m_kAccountName.c_str(), ucBonus) >= 0) {
        m_fRequestTime = GetTaskTime();
        m_bReplyPending = true;
        return;
    }
    RvPostFromTask(*this, new RvTaskMessage(LOBBY_LOGIN_RESULT, -101));
}

void RvLobbyServerNetworkTask::AnswerChallenge(int32_t iChallenge)
{
    if (iChallenge < 0) {
        RvPostFromTask(*this, new RvTaskMessage(LOBBY_LOGIN_RESULT, iChallenge));
        return;
    }
    // The reply time-out keeps running from the authentication request.
    char acDigest[64];
    // A digest that cannot be made skips the send, and either failure gives the same -102.
    if (RvMakeLoginDigest(iChallenge, m_kAccountName.c_str(), m_kPassword.c_str(), acDigest, sizeof(acDigest)) &&
        m_pkNetwork->SendChallengeAnswer(acDigest) >= 0)
        return;
    RvPostFromTask(*this, new RvTaskMessage(LOBBY_LOGIN_RESULT, -102));
}

bool RvLobbyServerNetworkTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage || !m_pkNetwork)
        return true;
    switch (pkMessage->GetCode()) {
    case 140:
        if (const RvTaskMessage140* pkText = dynamic_cast<const RvTaskMessage140*>(pkMessage)) {
            // The last text changes only when the send succeeds.
            if (m_pkNetwork->SendText(pkText->GetText()) >= 0)
                m_kLastText = pkText->GetText();
        }
        break;
    case 142:
        SendLogin(*pkMessage);
        break;
    case 143:
        m_pkNetwork->SendSelectCharacter(static_cast<int8_t>(pkMessage->GetParam1()),
                                         static_cast<int8_t>(pkMessage->GetParam2()));
        break;
    case 144:
        m_pkNetwork->SendRequest9();
        break;
    case 145:
        m_pkNetwork->SendRequest11();
        break;
    case 146:
        if (const RvTaskMessage146* pkMake = dynamic_cast<const RvTaskMessage146*>(pkMessage)) {
            int32_t aiValues[RvTaskMessage146::VALUE_COUNT];
            for (int i = 0; i < RvTaskMessage146::VALUE_COUNT; ++i)
                aiValues[i] = pkMake->GetValue(i);
            m_pkNetwork->SendCreateCharacter(pkMake->GetFirst(), pkMake->GetText(),
                                             static_cast<int8_t>(pkMake->GetByte()), aiValues);
        }
        break;
    case 147:
        m_pkNetwork->SendRequest15(static_cast<int8_t>(pkMessage->GetParam1()));
        break;
    case 148:
        // Only the low byte goes out: 0x1FF becomes 0xFF, which is -1 as an int8_t.
        m_pkNetwork->SendRequest17(static_cast<int8_t>(pkMessage->GetParam1() & 0xFF));
        break;
    case 149:
        m_pkNetwork->SendRequest19();
        break;
    case 151:
        AnswerChallenge(pkMessage->GetParam1());
        break;
    case LOBBY_LOGIN_RESULT:
        // Whatever its value, a 152 received here stops the reply timer.
        m_bReplyPending = false;
        break;
    default:
        break;
    }
    return true;
}
