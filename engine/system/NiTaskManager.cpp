/*
 * Keeps tasks in ring queues by priority and runs them on the calling thread. Enqueue puts a task
 * in a queue, RunNext takes the oldest out and runs it, and StartUp calls RunNext for what is
 * waiting. ShutDown goes through the stopping state, which AbortAll needs before it empties the
 * queues. The manager's lock guards the queues, while task and manager states are atomic and can
 * be read without it.
 */
#include "engine/system/NiTaskManager.h"

NI_DEFINE_CLASS(NiTask, NiObject)
NI_DEFINE_CLASS(NiTaskManager, NiObject)

NiTask::NiTask() : m_uiState(IDLE)
{
}

NiTask::~NiTask() = default;

NiObject* NiTask::CreateCopy(NiCopyContext&)
{
    return nullptr;
}

bool NiTask::IsReady()
{
    return true;
}

bool NiTask::OnRemoved()
{
    // AbortAll marks the task aborted before it calls this, so the base answers true there.
    TaskState eState = GetState();
    return eState == DONE || eState == ABORTED;
}

NiTaskQueue::NiTaskQueue() : m_ppkItems(nullptr), m_uiCapacity(0), m_iHead(-1), m_uiTail(0)
{
    // Without this first slot the first push grows the queue instead.
    m_ppkItems = static_cast<NiTask**>(NiAllocBytes(sizeof(NiTask*)));
    if (m_ppkItems) {
        m_ppkItems[0] = nullptr;
        m_uiCapacity = 1;
    }
}

NiTaskQueue::~NiTaskQueue()
{
    NiFreeBytes(m_ppkItems);
}

unsigned int NiTaskQueue::GetCount() const
{
    if (IsEmpty())
        return 0;
    unsigned int uiHead = static_cast<unsigned int>(m_iHead);
    // Head equal to tail means full here, as the empty case has left already. With capacity 4,
    // head 3 and tail 1 give 4 - 3 + 1 = 2; head and tail both 2 give 4.
    return m_uiTail > uiHead ? m_uiTail - uiHead : m_uiCapacity - uiHead + m_uiTail;
}

bool NiTaskQueue::Grow()
{
    // Doubling a larger capacity would wrap around 32 bits.
    if (m_uiCapacity > 0x40000000u)
        return false;
    unsigned int uiNewCapacity = m_uiCapacity == 0 ? 1 : m_uiCapacity * 2;
    NiTask** ppkItems = static_cast<NiTask**>(NiAllocBytes(sizeof(NiTask*) * uiNewCapacity));
    if (!ppkItems)
        return false;
    unsigned int uiCount = GetCount();
    // The tasks are laid out from index 0, oldest first: a full ring of 4 with its head at 2 moves
    // slots 2, 3, 0, 1 to 0 to 3. An empty queue never enters the loop, so a capacity of 0 is not
    // divided by.
    for (unsigned int i = 0; i < uiCount; ++i)
        ppkItems[i] = m_ppkItems[(static_cast<unsigned int>(m_iHead) + i) % m_uiCapacity];
    for (unsigned int i = uiCount; i < uiNewCapacity; ++i)
        ppkItems[i] = nullptr;
    NiFreeBytes(m_ppkItems);
    m_ppkItems = ppkItems;
    m_uiCapacity = uiNewCapacity;
    // An empty queue keeps its head at -1; Push sets it.
    if (uiCount > 0) {
        m_iHead = 0;
        m_uiTail = uiCount;
    }
    return true;
}

bool NiTaskQueue::Push(NiTask* pkTask)
{
    if (!pkTask)
        return false;
    if (IsEmpty()) {
        if (m_uiCapacity == 0 && !Grow())
            return false;
        m_iHead = 0;
        m_uiTail = 0;
    } else if (static_cast<unsigned int>(m_iHead) == m_uiTail && !Grow()) {
        return false;
    }
    m_ppkItems[m_uiTail] = pkTask;
    // The tail wraps here, so a full queue shows as head == tail.
    m_uiTail = (m_uiTail + 1) % m_uiCapacity;
    return true;
}

NiTask* NiTaskQueue::Pop()
{
    if (IsEmpty())
        return nullptr;
    unsigned int uiHead = static_cast<unsigned int>(m_iHead);
    NiTask* pkTask = m_ppkItems[uiHead];
    m_ppkItems[uiHead] = nullptr;
    uiHead = (uiHead + 1) % m_uiCapacity;
    // The last task is out. The head must go back to -1, or the queue would look full.
    if (uiHead == m_uiTail) {
        m_iHead = -1;
        m_uiTail = 0;
    } else {
        m_iHead = static_cast<int>(uiHead);
    }
    return pkTask;
}

NiTaskManager::NiTaskManager() : m_uiState(STOPPED)
{
}

NiTaskManager::~NiTaskManager() = default;

NiObject* NiTaskManager::CreateCopy(NiCopyContext&)
{
    return nullptr;
}

bool NiTaskManager::Enqueue(NiTask* pkTask, unsigned int uiPriority)
{
    if (!pkTask || uiPriority >= NUM_PRIORITIES)
        return false;
    NiRecursiveLockScope kScope(m_kLock);
    if (!m_akQueues[uiPriority].Push(pkTask))
        return false;
    // Still under the lock: otherwise another thread could take the task and mark it running
    // before this line set it back to queued.
    pkTask->SetState(NiTask::QUEUED);
    return true;
}

int NiTaskManager::StartUp()
{
    if (GetState() == RUNNING)
        return RUNNING;
    SetState(RUNNING);
    for (unsigned int i = NUM_PRIORITIES; i > 0; --i) {
        // Counted first: a task that is not ready is queued again and must not be met twice.
        unsigned int uiTasks = GetQueuedCount(i - 1);
        for (unsigned int j = 0; j < uiTasks; ++j)
            RunNext(i - 1);
    }
    return GetState();
}

bool NiTaskManager::RunNext(unsigned int uiPriority)
{
    if (uiPriority >= NUM_PRIORITIES)
        return false;
    NiTask* pkTask;
    {
        NiRecursiveLockScope kScope(m_kLock);
        pkTask = m_akQueues[uiPriority].Pop();
        if (!pkTask)
            return false;
        if (!pkTask->IsReady()) {
            // The slot just freed takes it back, so this push cannot fail.
            m_akQueues[uiPriority].Push(pkTask);
            return false;
        }
        pkTask->SetState(NiTask::RUNNING);
    }
    // The lock is released by now, so a long task does not hold up threads that queue others. The
    // manager sets no state after Run and does not touch the task again.
    pkTask->Run();
    return true;
}

bool NiTaskManager::AbortAll()
{
    NiRecursiveLockScope kScope(m_kLock);
    if (GetState() != STOPPING)
        return false;
    for (unsigned int i = NUM_PRIORITIES; i > 0; --i) {
        // OnRemoved is called with the lock held; as the lock is recursive, it may call the
        // manager again on this thread.
        while (NiTask* pkTask = m_akQueues[i - 1].Pop()) {
            pkTask->SetState(NiTask::ABORTED);
            pkTask->OnRemoved();
        }
    }
    SetState(STOPPED);
    return true;
}

int NiTaskManager::ShutDown()
{
    // Must come first, since AbortAll does nothing in any other state.
    SetState(STOPPING);
    AbortAll();
    return GetState();
}

unsigned int NiTaskManager::GetQueuedCount(unsigned int uiPriority)
{
    if (uiPriority >= NUM_PRIORITIES)
        return 0;
    NiRecursiveLockScope kScope(m_kLock);
    return m_akQueues[uiPriority].GetCount();
}
