/*
 * Plays cut scenes through a director it owns, in two stages: a request fades the screen and sets
 * a start time, and Update starts the direction once that time has passed. Control is split
 * between Update, which handles starting and finishing, and RecvMsg, which advances and draws the
 * director and takes requests. While a direction runs the game field is not drawn, and Close is
 * what turns it back on. The pending id and the faded flag outlive the end of a direction, so that
 * another can follow on a black screen or a close message can still name the one that ended.
 */
#include "client/graphics/RvPolygonMovieTask.h"

#include "client/app/NiAppFramework.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/TestDataPath.h"
#include "client/graphics/KvPolyMovieDirector.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/system/NiLog.h"

namespace {

RvPolygonMovieTask::FieldRendererFunction g_pfnFieldRenderer = nullptr;

constexpr float REQUEST_FADE_SECONDS = 1.0f;
constexpr float CLOSE_FADE_SECONDS = 2.0f;

RvTask* CreatePolygonMovieTask(const RvTaskMessage*)
{
    return new RvPolygonMovieTask;
}

KvWorldRenderer* FieldRenderer()
{
    return g_pfnFieldRenderer ? g_pfnFieldRenderer() : nullptr;
}

} // namespace

// A start time of -1 means nothing is waiting; Update accepts only times above zero.
RvPolygonMovieTask::RvPolygonMovieTask()
    : m_pkDirector(nullptr), m_fStartTime(-1.0f), m_iPendingId(-1), m_ucFaded(0), m_ucRunning(0)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

RvPolygonMovieTask::~RvPolygonMovieTask()
{
    // The director exists only after Initialize, so a task destroyed before that has nothing to
    // terminate.
    if (m_pkDirector)
        m_pkDirector->Terminate();
    delete m_pkDirector;
}

void RvPolygonMovieTask::SetFieldRendererFunction(FieldRendererFunction pfnFieldRenderer)
{
    g_pfnFieldRenderer = pfnFieldRenderer;
}

KvPolyMovieDirector* RvPolygonMovieTask::FindDirector()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    // The cast is unchecked and relies on TYPE_ID being registered for this class alone.
    auto* pkTask = pkManager ? static_cast<RvPolygonMovieTask*>(pkManager->FindTask(TYPE_ID)) : nullptr;
    return pkTask ? pkTask->GetDirector() : nullptr;
}

float RvPolygonMovieTask::AppTime()
{
    NiAppFramework* pkFramework = NiAppFramework::GetInstance();
    if (pkFramework)
        return pkFramework->GetAppTime();
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? pkManager->GetTime() : 0.0f;
}

bool RvPolygonMovieTask::Initialize()
{
    m_pkDirector = new KvPolyMovieDirector;
    const std::string kTable = MakeTestDataPath(KvPolyMovieDirector::TABLE_PATH);
    // The director is kept even when its table fails, so RecvMsg and FindDirector still have an
    // object to work with.
    if (!m_pkDirector->Initialize(kTable.c_str()))
        NiLogMessage(0, "PolygonMovie> the event-direction table cannot be made\n");
    return true;
}

void RvPolygonMovieTask::PostZoneMusic(uint8_t ucOn, float fMilliseconds)
{
    if (RvTaskManager* pkManager = RvTaskManager::GetInstance()) {
        auto* pkMessage = new RvTaskMessage35(ucOn, 1, fMilliseconds);
        pkMessage->SetCode(MSG_ZONE_MUSIC);
        pkManager->PostMessage(pkMessage);
    }
}

void RvPolygonMovieTask::RequestPlay(int32_t iDirectionId)
{
    // A negative id ends the chain of directions: the notice carries the last pending id, and the
    // screen stays faded until Close.
    if (iDirectionId < 0) {
        if (RvTaskManager* pkManager = RvTaskManager::GetInstance())
            pkManager->PostMessage(new RvTaskMessage(MSG_PLAYED, m_iPendingId));
        m_ucRunning = 0;
        m_fStartTime = -1.0f;
        return;
    }
    // Fades and silences the music only for the first request; a following one finds the screen
    // already black.
    if (!m_ucFaded) {
        m_pkDirector->FadeOut(NiColor(0.0f, 0.0f, 0.0f), REQUEST_FADE_SECONDS);
        PostZoneMusic(0, 1000.0f);
        m_ucFaded = 1;
    }
    // Every request waits the full fade time, faded or not. Asked at 10.0 s, the direction starts
    // in the first Update later than 11.0 s.
    m_fStartTime = AppTime() + REQUEST_FADE_SECONDS;
    m_iPendingId = iDirectionId;
}

// Undoes what RequestPlay and Update set up: the fade, the music, the hidden field and the pending
// id. It posts no played notice. Callers must have a director, which RecvMsg checks.
void RvPolygonMovieTask::Close()
{
    m_pkDirector->Stop();
    m_pkDirector->FadeInFromCurrent(CLOSE_FADE_SECONDS);
    m_ucFaded = 0;
    PostZoneMusic(1, 2000.0f);
    if (KvWorldRenderer* pkField = FieldRenderer())
        pkField->SetDrawEnabled(true);
    m_ucRunning = 0;
    m_fStartTime = -1.0f;
    m_iPendingId = -1;
}

bool RvPolygonMovieTask::Update()
{
    if (!m_pkDirector)
        return true;
    const float fNow = AppTime();
    if (m_fStartTime > 0.0f && m_fStartTime < fNow) {
        // Cleared before the field is looked up, so a missing field is logged once and not on
        // every frame.
        m_fStartTime = -1.0f;
        KvWorldRenderer* pkField = FieldRenderer();
        if (!pkField) {
            NiLogMessage(0, "PolygonMovie> no field to play direction %d over\n", m_iPendingId);
            return true;
        }
        // Whatever still runs is stopped first, and the shadow setting is taken from the field
        // before playing begins.
        m_pkDirector->Stop();
        m_pkDirector->Start(m_iPendingId);
        m_pkDirector->SetShadowFlag(pkField->AreShadowsOn());
        m_pkDirector->SetPlaying();
        pkField->SetDrawEnabled(false);
        m_ucRunning = 1;
    } else if (m_ucRunning && m_pkDirector->IsFinished()) {
        if (RvTaskManager* pkManager = RvTaskManager::GetInstance())
            pkManager->PostMessage(new RvTaskMessage(MSG_PLAYED, m_iPendingId));
        // Clearing the flag makes the played notice go out once. The pending id stays, since
        // MSG_CLOSE is compared with it.
        m_ucRunning = 0;
        m_fStartTime = -1.0f;
    }
    return true;
}

bool RvPolygonMovieTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage || !m_pkDirector)
        return true;
    switch (pkMessage->GetCode()) {
    case MSG_UPDATE:
        m_pkDirector->Update(AppTime());
        break;
    case MSG_DRAW: {
        NiAppFramework* pkFramework = NiAppFramework::GetInstance();
        m_pkDirector->Draw(pkFramework ? pkFramework->GetFrameTime() : GetElapsedTime(), 1.0f);
        break;
    }
    case MSG_LETTERBOX:
        // The bar flags exist only in the derived message, so a plain message with this code is
        // ignored.
        if (auto* pkLetterbox = dynamic_cast<RvTaskMessage49*>(pkMessage))
            m_pkDirector->SetLetterbox(pkLetterbox->GetShow() != 0, pkLetterbox->GetAnimate() != 0);
        break;
    case MSG_PLAY:
        RequestPlay(pkMessage->GetParam1());
        break;
    case MSG_CLOSE:
        // Closes only the direction last requested; a late close for an earlier id does nothing
        // once a new request has replaced it.
        if (pkMessage->GetParam1() == m_iPendingId)
            Close();
        break;
    case MSG_CLOSE_NOW:
        Close();
        break;
    case MSG_CLOSE_RUNNING:
        // A request still waiting for its fade does not count as running and is left alone.
        if (m_ucRunning)
            Close();
        break;
    default:
        break;
    }
    return true;
}

void RegisterPolygonMovieTask(RvPolygonMovieTask::FieldRendererFunction pfnFieldRenderer)
{
    RvPolygonMovieTask::SetFieldRendererFunction(pfnFieldRenderer);
    RvTaskFactory::Register(RvPolygonMovieTask::TYPE_ID, &CreatePolygonMovieTask);
}
