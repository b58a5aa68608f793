/*
 * Keeps the game-server session running from the task's update and logs in over it. Update
 * publishes the connection state, runs Step, which connects, retries, pings or ends the task, and
 * then checks the login timer. The login itself runs through task messages: a new connection posts
 * 163, RecvMsg has its name and password stored and the name sent, and the challenge is later
 * answered with a digest made from both. A time of 0 means that no attempt or login is waiting,
 * while the missing timer uses -1.
 */
#include "client/net/RvGameServerNetworkTask.h"

#include "client/app/OptionFiles.h"
#include "client/app/OptionStore.h"
#include "client/app/RvGameServerLink.h"
#include "client/app/RvGameSessionMessages.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvSecretWipe.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskPost.h"
#include "client/app/RvUserInfoTask.h"
#include "client/net/RvGameNetwork.h"
#include "client/net/RvLoginDigest.h"
#include "engine/system/NiLog.h"

#include <windows.h>

#include <new>

namespace {

constexpr uint32_t GAMESV_CONNECT_RESULT = 160;
constexpr uint32_t GAMESV_CONNECTION_LOST = 161;
constexpr uint32_t GAMESV_LOGIN = 163;
constexpr uint32_t GAMESV_CHALLENGE = RV_TMES_GAMESV_CHALLENGE;
constexpr uint32_t GAMESV_LOGIN_RESULT = RV_TMES_GAMESV_LOGIN_RESULT;
constexpr uint32_t GAMESV_PING_ECHO = 248;

} // namespace

RvGameServerNetworkTask::RvGameServerNetworkTask(const char* pcHost, uint16_t usPort)
    : m_bWasConnected(false), m_pkNetwork(nullptr), m_kHost(pcHost ? pcHost : ""), m_usPort(usPort),
      m_fKeepaliveTime(0.0f), m_iPing(0), m_fAttemptTime(0.0f), m_iAttempts(0), m_fRequestTime(0.0f),
      m_fMissingTime(-1.0f), m_iLoginStatus(LOGIN_IDLE)
{
    SetName("GameSVNetwork");
    SetTypeId(TYPE_ID);
}

RvGameServerNetworkTask::~RvGameServerNetworkTask()
{
    delete m_pkNetwork;
    ForgetPassword();
}

void RvGameServerNetworkTask::ForgetPassword()
{
    RvWipeSecret(m_kPassword);
}

bool RvGameServerNetworkTask::Initialize()
{
    m_bWasConnected = false;
    m_fKeepaliveTime = 0.0f;
    m_iPing = 0;
    m_fAttemptTime = 0.0f;
    m_iAttempts = 0;
    m_kAccountName.clear();
    ForgetPassword();
    m_fRequestTime = 0.0f;
    m_fMissingTime = -1.0f;
    m_iLoginStatus = LOGIN_IDLE;
    // A repeated call starts over with a new session. The pointer is cleared after the delete, so
    // that the destructor does not delete the old session again if the allocation throws.
    delete m_pkNetwork;
    m_pkNetwork = nullptr;
    try {
        m_pkNetwork = new RvGameNetwork;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Write space above zero stands for a live connection, so a session that can take no more data
// counts as missing too. Step's grace time keeps a short spell of this from ending the task.
bool RvGameServerNetworkTask::IsConnected() const
{
    return m_pkNetwork && m_pkNetwork->GetWriteSpace() > 0;
}

// Relies on Step having checked m_pkNetwork. The attempt is stamped and counted before its outcome
// is known, so a connect that fails at once still waits out the retry interval.
bool RvGameServerNetworkTask::Connect(float fNow)
{
    m_fAttemptTime = fNow;
    ++m_iAttempts;
    const OptionStore& kOptions = GetOutsideOptions();
    m_pkNetwork->SetEncrypt(!kOptions.HasKey("NoEncrypt"));
    m_pkNetwork->SetCompress(!kOptions.HasKey("NoCompress"));
    return m_pkNetwork->Connect(m_kHost.c_str(), m_usPort) >= 0;
}

bool RvGameServerNetworkTask::Update()
{
    const float fNow = GetTaskTime();
    RvSetGameServerConnected(IsConnected());
    if (!Step(fNow))
        return false;
    // A login sent at 100.0 and left unanswered is given up in the first update after 130.0.
    // Clearing the timer keeps the failure from being posted again.
    if (m_fRequestTime > 0.0f && fNow - m_fRequestTime > LOGIN_TIMEOUT) {
        RvPostFromTask(*this, new RvTaskMessage(GAMESV_LOGIN_RESULT, -13));
        m_fRequestTime = 0.0f;
        m_iLoginStatus = LOGIN_TIMEOUT_STATUS;
    }
    return true;
}

bool RvGameServerNetworkTask::Step(float fNow)
{
    if (!m_pkNetwork)
        return false;
    RvTaskManager* pkManager = GetManager();
    if (IsConnected()) {
        m_fMissingTime = -1.0f;
        // A set attempt time while connected marks the first update after a connect. Clearing it
        // makes the connect result and the login go out once.
        if (m_fAttemptTime > 0.0f) {
            m_bWasConnected = true;
            m_fKeepaliveTime = 0.0f;
            m_iPing = 0;
            m_fAttemptTime = 0.0f;
            m_iAttempts = 0;
            RvPostFromTask(*this, new RvTaskMessage(GAMESV_CONNECT_RESULT, 0));
            const RvUserInfoTask* pkUser =
                pkManager ? dynamic_cast<const RvUserInfoTask*>(pkManager->FindTask(RvUserInfoTask::TYPE_ID)) : nullptr;
            if (pkUser)
                RvPostFromTask(*this, new RvTaskMessage163(pkUser->GetAccountName(), pkUser->GetPassword(),
                                                           pkUser->GetConnectionNumber()));
            else
                NiLogMessage(RvUserInfoTask::LOG_CHANNEL, "RvGameServerNetworkTask: no account to log in with\n");
            return true;
        }
        // Zero means that no ping has gone out on this connection yet, so the first one does not
        // wait for the interval.
        if (m_fKeepaliveTime == 0.0f || fNow - m_fKeepaliveTime >= KEEPALIVE_INTERVAL) {
            m_fKeepaliveTime = fNow;
            m_pkNetwork->SendPing(timeGetTime());
        }
        return true;
    }
    // The first attempt also waits for the grace time. With a first update at 2.0 and no success,
    // the tries come at about 7, 12 and 17, and the task gives up shortly after 22.
    if (m_fMissingTime < 0.0f) {
        m_fMissingTime = fNow;
        return true;
    }
    if (fNow - m_fMissingTime < MISSING_GRACE)
        return true;
    if (m_bWasConnected) {
        RvPostFromTask(*this, new RvTaskMessage(GAMESV_CONNECTION_LOST));
        return false;
    }
    if (fNow - m_fAttemptTime <= RETRY_INTERVAL)
        return true;
    // The last attempt gets its full interval before the task gives up.
    if (m_iAttempts >= MAX_ATTEMPTS) {
        RvPostFromTask(*this, new RvTaskMessage(GAMESV_CONNECT_RESULT, -1));
        return false;
    }
    Connect(fNow);
    return true;
}

void RvGameServerNetworkTask::SendLogin(const RvTaskMessage& kMessage)
{
    const RvTaskMessage163* pkLogin = dynamic_cast<const RvTaskMessage163*>(&kMessage);
    if (!pkLogin || !m_pkNetwork)
        return;
    m_fRequestTime = 0.0f;
    m_kAccountName = pkLogin->GetAccountName();
    // The password must stay until the challenge arrives, as the digest needs it. The old one is
    // wiped before the assignment, which could otherwise leave its bytes in a freed buffer.
    ForgetPassword();
    m_kPassword = pkLogin->GetPassword();
    if (m_pkNetwork->SendLogin(pkLogin->GetAccountName(), pkLogin->GetConnectionNumber()) >= 0) {
        m_fRequestTime = GetTaskTime();
        return;
    }
    RvPostFromTask(*this, new RvTaskMessage(GAMESV_LOGIN_RESULT, -10));
    m_iLoginStatus = LOGIN_SEND_FAILED;
}

void RvGameServerNetworkTask::AnswerChallenge(int32_t iChallenge)
{
    if (!m_pkNetwork)
        return;
    if (iChallenge < 0) {
        RvPostFromTask(*this, new RvTaskMessage(GAMESV_LOGIN_RESULT, -11));
        m_iLoginStatus = LOGIN_SEND_FAILED;
        return;
    }
    m_iLoginStatus = LOGIN_CHALLENGE_ANSWERED;
    // The timer stops here and starts again once the digest is sent, so the result gets a full
    // thirty seconds of its own.
    m_fRequestTime = 0.0f;
    char acDigest[64];
    if (RvMakeLoginDigest(iChallenge, m_kAccountName.c_str(), m_kPassword.c_str(), acDigest, sizeof(acDigest)) &&
        m_pkNetwork->SendLoginDigest(acDigest) >= 0) {
        m_fRequestTime = GetTaskTime();
        return;
    }
    RvPostFromTask(*this, new RvTaskMessage(GAMESV_LOGIN_RESULT, -12));
    m_iLoginStatus = LOGIN_FAILED;
}

void RvGameServerNetworkTask::Dispatch(const RvTaskMessage& kMessage)
{
    // A failed request is the requesting task's to notice; the switch goes on.
    if (m_pkNetwork)
        m_pkNetwork->SendRequest(kMessage);
}

bool RvGameServerNetworkTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case GAMESV_LOGIN:
        SendLogin(*pkMessage);
        break;
    case GAMESV_CHALLENGE:
        AnswerChallenge(pkMessage->GetParam1());
        break;
    case GAMESV_LOGIN_RESULT:
        m_fRequestTime = 0.0f;
        m_iLoginStatus = pkMessage->GetParam1() >= 0 ? LOGIN_DONE : LOGIN_FAILED;
        break;
    case GAMESV_PING_ECHO:
        // The stamp is the tick count sent with the ping: sent at 1000 and handled at 1080 gives
        // 80 milliseconds.
        if (const RvTaskMessage248* pkEcho = dynamic_cast<const RvTaskMessage248*>(pkMessage))
            m_iPing = static_cast<int>(timeGetTime() - pkEcho->GetStamp());
        break;
    default:
        Dispatch(*pkMessage);
        break;
    }
    return true;
}
