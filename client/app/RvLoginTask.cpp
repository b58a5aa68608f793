/*
 * Follows a login from the server's answer to the player standing in the field. Update polls the
 * login status until it succeeds or fails, while RecvMsg reacts to task messages and leaves those
 * with character, partner or zone data to the installed reader. The Take methods store such data
 * and act on it. The first zone change posts a zone message and waits for the zone-loaded message,
 * which leads to PopRequest; once in the field, a zone change is handed to an RvZoneChangeTask
 * instead.
 */
#include "client/app/RvLoginTask.h"

#include "client/app/RvClientApplication.h"
#include "client/app/RvLogoutTask.h"
#include "client/app/RvLoginStatusSource.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskPost.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/RvZoneChangeTask.h"
#include "engine/system/NiLog.h"

namespace {

constexpr uint32_t LOGIN_SYNC_TIME = RV_TMES_CLOCK_SYNCHRONISED;
constexpr uint32_t LOGIN_READY = 164;
constexpr uint32_t LOGIN_PLAYER_POP = 178;
constexpr uint32_t LOGIN_ZONE_ENTERED = 180;
constexpr uint32_t LOGIN_PARTNER_REQUEST = 181;
constexpr uint32_t LOGIN_CLOCK_REQUEST = 206;
constexpr uint32_t LOGIN_ZONE_MESSAGE = 26;
constexpr uint32_t LOGIN_OWN_CHARACTER = 222;
constexpr uint32_t LOGIN_PARTNER = 224;
constexpr uint32_t LOGIN_ZONE_CHANGE = 244;
constexpr uint32_t LOGIN_ZONE_LOADED = 28;
constexpr uint32_t LOGIN_CAMERA_BEHIND = RV_TMES_CAMERA_BEHIND_PLAYER;
constexpr int32_t LOGIN_CAMERA_CONTROL_TYPE = 18;
constexpr uint32_t LOGIN_CLOSE_EVENT_WINDOWS = RV_TMES_CLOSE_EVENT_WINDOWS;
// The player stands in the field: the request list asks the server for the player's own data, the chat applies its
// logging option.
constexpr uint32_t LOGIN_PLAYER_ENTERED = 24;

// One reader shared by all login tasks, as it is not a member; null until SetMessageReader is
// called.
RvLoginTask::MessageReader g_pfnLoginReader = nullptr;

RvTask* CreateLoginTask(const RvTaskMessage*)
{
    return new RvLoginTask;
}

RvTask* CreateLogoutTask(const RvTaskMessage* pkRequest)
{
    // Without a request both parameters are 0.
    return new RvLogoutTask(pkRequest ? pkRequest->GetParam1() : 0, pkRequest ? pkRequest->GetParam2() : 0);
}

} // namespace

RvLoginTask::RvLoginTask()
    : m_iLoginState(STATE_PENDING), m_iLoginStatus(0), m_iOwnUnitId(0), m_iPartnerUnitId(0), m_bPartnerArrived(false),
      m_bLayoutLoaded(false), m_bPopPending(false), m_bInField(false), m_iZoneId(0), m_iZoneValue(0), m_fX(0.0f), m_fY(0.0f),
      m_fDirection(0.0f)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

RvLoginTask::~RvLoginTask() = default;

void RvLoginTask::Post(RvTaskMessage* pkMessage)
{
    RvPostFromTask(*this, pkMessage);
}

bool RvLoginTask::Update()
{
    RvTaskManager* pkManager = GetManager();
    // The cast gives null both when no such task is found and when it is not a status source;
    // either way the state stays as it is and the next call looks again.
    const RvLoginStatusSource* pkSource =
        pkManager ? dynamic_cast<const RvLoginStatusSource*>(pkManager->FindTask(GAMESV_TYPE_ID)) : nullptr;
    if (!pkSource || m_iLoginState != STATE_PENDING)
        return true;
    m_iLoginStatus = pkSource->GetLoginStatus();
    // Status 0 or 1 leaves the state pending, so polling goes on; 2 or one of the three failures
    // ends it.
    if (m_iLoginStatus == 2) {
        m_iLoginState = STATE_DONE;
    } else if (m_iLoginStatus == -11 || m_iLoginStatus == -12 || m_iLoginStatus == -13) {
        m_iLoginState = STATE_FAILED;
        NiLogMessage(LOG_CHANNEL, "RvLoginTask::Update login failed[%d]\n", m_iLoginStatus);
    }
    return true;
}

void RvLoginTask::SetMessageReader(MessageReader pfnReader)
{
    g_pfnLoginReader = pfnReader;
}

bool RvLoginTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    const uint32_t uiCode = pkMessage->GetCode();
    if (uiCode == LOGIN_SYNC_TIME) {
        NiLogMessage(LOG_CHANNEL, "RvLoginTask::RecvMsg SyncTime\n");
        Post(new RvTaskMessage(LOGIN_READY));
    } else if (uiCode == LOGIN_ZONE_LOADED) {
        // The flag is lowered before PopRequest, so a repeated zone-loaded message does not bring
        // the player in twice. After a change made in the field it is already down and nothing
        // happens here.
        if (m_bPopPending) {
            m_bPopPending = false;
            PopRequest();
        }
    } else if (uiCode == LOGIN_OWN_CHARACTER || uiCode == LOGIN_PARTNER || uiCode == LOGIN_ZONE_CHANGE) {
        // The short-circuit keeps a null reader from being called; a reader that returns false
        // ends in the same log line.
        if (!g_pfnLoginReader || !g_pfnLoginReader(*this, *pkMessage))
            NiLogMessage(LOG_CHANNEL, "RvLoginTask::RecvMsg message %u not read: no reader for it\n", uiCode);
    }
    return true;
}

void RvLoginTask::TakeOwnCharacter(int32_t iUnitId, int64_t llPartnerObjectId)
{
    NiLogMessage(LOG_CHANNEL, "RvLoginTask::RecvMsg MyInfo\n");
    m_iOwnUnitId = iUnitId;
    // An id of 0 or below counts as no partner, so none is requested.
    if (llPartnerObjectId > 0)
        Post(new RvTaskMessage(LOGIN_PARTNER_REQUEST));
}

void RvLoginTask::TakePartner(int32_t iUnitId)
{
    NiLogMessage(LOG_CHANNEL, "RvLoginTask::RecvMsg PartnerInfo\n");
    m_iPartnerUnitId = iUnitId;
    // Later steps test this flag, not the unit id, to know whether there is a partner to bring in.
    m_bPartnerArrived = true;
}

void RvLoginTask::TakeZoneChange(int32_t iZoneId, int32_t iZoneValue, float fX, float fY, float fDirection)
{
    NiLogMessage(LOG_CHANNEL, "RvLoginTask::RecvMsg ZoneChange\n");
    // Kept in members because PopRequest needs the zone and position later, when the zone-loaded
    // message comes.
    m_iZoneId = iZoneId;
    m_iZoneValue = iZoneValue;
    m_fX = fX;
    m_fY = fY;
    m_fDirection = fDirection;
    RvTaskManager* pkManager = GetManager();
    if (m_bInField && pkManager) {
        // A player already in the field goes through the zone change process, which fades the screen out before
        // the zone changes (a newer zone change replaces one under way).
        m_bPopPending = false;
        pkManager->EndTaskByType(RvZoneChangeTask::TYPE_ID);
        RvZoneChangeTask* pkChange = new RvZoneChangeTask(iZoneId, iZoneValue, m_iOwnUnitId,
                                                          m_bPartnerArrived ? m_iPartnerUnitId : 0, fX, fY, fDirection);
        if (!pkManager->RegisterTask(pkChange, RvZoneChangeTask::TASK_NAME, RvZoneChangeTask::RUN_ORDER, 0.0f, true,
                                     true)) {
            NiLogMessage(LOG_CHANNEL, "RvLoginTask::RecvMsg ZoneChange: the zone change process was refused\n");
            // A refused task is still owned here and has to be deleted.
            delete pkChange;
        }
    } else {
        // Raised before the post, so the flag is already up whenever the zone-loaded message
        // comes.
        m_bPopPending = true;
        Post(new RvTaskMessage(LOGIN_ZONE_MESSAGE, iZoneId, iZoneValue));
    }
    // Both messages follow on either path, the first entry and a change within the field.
    Post(new RvTaskMessage(LOGIN_ZONE_ENTERED));
    Post(new RvTaskMessage(LOGIN_CLOCK_REQUEST));
}

void RvLoginTask::PopRequest()
{
    // From here on, TakeZoneChange takes the route through RvZoneChangeTask.
    m_bInField = true;
    NiLogMessage(LOG_CHANNEL, "RvLoginTask::PopRequest PlayerPop\n");
    Post(new RvTaskMessage(LOGIN_PLAYER_POP, m_iOwnUnitId));
    if (m_bPartnerArrived) {
        NiLogMessage(LOG_CHANNEL, "RvLoginTask::PopRequest PartnerPop\n");
        Post(new RvTaskMessage179(m_iPartnerUnitId, m_fX, m_fY, m_fDirection));
    }
    // The layout is loaded once per task; the flag goes up before the attempt, so a failed load is
    // not tried again.
    if (!m_bLayoutLoaded) {
        m_bLayoutLoaded = true;
        // A missing or unreadable layout leaves every window at its default position.
        const RvClientApplication::UIHooks& kHooks = RvClientApplication::GetUIHooks();
        // A null hook is skipped silently; only a hook that returns false is logged.
        if (kHooks.pfnLoadWindowLayout && !kHooks.pfnLoadWindowLayout())
            NiLogMessage(LOG_CHANNEL, "RvLoginTask::PopRequest no saved window layout, windows at their defaults\n");
    }
    // The field is entered: the camera turns behind the player, the field fades in (music, areas), the screen fades
    // in from the character screen's fade-out and, a little later, the zone's name shows; the windows an event
    // conflicts with close and the chat takes its whisper names; last, the player's own data is asked for.
    RvTaskManager* pkManager = GetManager();
    if (pkManager)
        pkManager->PostMessageToType(new RvTaskMessage(LOGIN_CAMERA_BEHIND), LOGIN_CAMERA_CONTROL_TYPE);
    RvPostFieldFadeIn(*this, m_iZoneId);
    Post(new RvValueTaskMessage(LOGIN_CLOSE_EVENT_WINDOWS, 0));
    Post(new RvTaskMessage(LOGIN_PLAYER_ENTERED));
}

void RegisterLoginTasks()
{
    RvTaskFactory::Register(RvLoginTask::TYPE_ID, &CreateLoginTask);
    RvTaskFactory::Register(RvLogoutTask::TYPE_ID, &CreateLogoutTask);
}
