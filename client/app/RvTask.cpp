/*
 * Holds the default behaviour of a task, its name handling and a program-wide count of living
 * tasks. The manager writes the registration fields directly; End merely changes the state, which
 * the manager acts on later.
 */
#include "client/app/RvTask.h"

#include "client/app/RvTaskManager.h"

#include <atomic>
#include <cstring>

namespace {

std::atomic<int> g_iLiveTasks{0};

} // namespace

RvTask::RvTask()
    : m_acName{}, m_iSerial(0), m_iTypeId(0), m_iState(STATE_UNREGISTERED), m_ucPaused(0), m_ucAutoDelete(0),
      m_bInitialized(false), m_iRunOrder(0), m_fInterval(0.0f), m_fTaskTime(0.0f), m_fLastRunTime(0.0f),
      m_fElapsedTime(0.0f), m_iStep(0), m_pkManager(nullptr)
{
    SetName("no name");
    ++g_iLiveTasks;
}

RvTask::~RvTask()
{
    // The pointer is still set only when the task is destroyed while registered. The manager must
    // then drop its entry, or it would go on calling freed memory.
    if (m_pkManager)
        m_pkManager->ForgetTask(this);
    --g_iLiveTasks;
}

void RvTask::SetPause(bool bPause)
{
    m_ucPaused = bPause ? 1 : 0;
}

bool RvTask::Initialize()
{
    return true;
}

bool RvTask::Update()
{
    return true;
}

bool RvTask::RecvMsg(RvTaskMessage*)
{
    return true;
}

void RvTask::End()
{
    // An unregistered task keeps its state, so calling End before registration has no effect.
    if (m_iState == STATE_STARTING || m_iState == STATE_RUNNING)
        m_iState = STATE_ENDING;
}

int RvTask::GetLiveCount()
{
    return g_iLiveTasks.load();
}

void RvTask::SetName(const char* pcName)
{
    if (!pcName)
        return;
    size_t uiLength = strnlen(pcName, NAME_SIZE - 1);
    memcpy(m_acName, pcName, uiLength);
    m_acName[uiLength] = '\0';
}
