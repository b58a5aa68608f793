/*
 * Runs a frame's morphs on one worker and tells the drawing side when they are done. The gate
 * starts at 1 and one cycle moves it so: OpenFrame takes it, the signal task gives it back when
 * the worker gets there, WaitFrame takes it again and ReleaseFrame returns it for the next frame.
 * Update tasks come from a fixed pool whose free slots are bits in a mask, and each returns its
 * own slot after running or being removed. Stopping sets the state first, then wakes the worker
 * and waits for it.
 */
#include "engine/animation/NiGeomMorpherTaskManager.h"

#include "engine/scene/NiGeometry.h"
#include "engine/scene/NiGeometryData.h"
#include "engine/system/NiDebug.h"

#include <new>

NI_DEFINE_CLASS(NiGeomMorpherUpdateTask, NiTask)
NI_DEFINE_CLASS(NiGeomMorpherSignalTask, NiTask)
NI_DEFINE_CLASS(NiGeomMorpherTaskManager, NiTaskManager)

NiGeomMorpherTaskManager* NiGeomMorpherTaskManager::ms_pkInstance = nullptr;

// Serves the queues, highest priority first, while the manager runs.
class NiGeomMorpherTaskManager::WorkerProc : public NiWorkerProc
{
public:
    explicit WorkerProc(NiGeomMorpherTaskManager* pkManager) : m_pkManager(pkManager) {}

    unsigned int Run(NiWorkerThread*) override
    {
        while (m_pkManager->GetState() == RUNNING) {
            for (unsigned int ui = NUM_PRIORITIES; ui > 0 && m_pkManager->GetState() == RUNNING; --ui)
                m_pkManager->RunNext(ui - 1);
        }
        return 0;
    }

private:
    NiGeomMorpherTaskManager* m_pkManager;
};

NiGeomMorpherUpdateTask::NiGeomMorpherUpdateTask() : m_pkManager(nullptr), m_uiSlot(0)
{
}

NiGeomMorpherUpdateTask::~NiGeomMorpherUpdateTask() = default;

void NiGeomMorpherUpdateTask::Bind(NiGeomMorpherController* pkController)
{
    m_spController = pkController;
    m_spTarget = pkController ? pkController->GetTarget() : nullptr;
}

void NiGeomMorpherUpdateTask::Release()
{
    // The references go first, since the slot may be acquired and bound again as soon as it is
    // returned.
    m_spController = nullptr;
    m_spTarget = nullptr;
    if (m_pkManager)
        m_pkManager->ReleaseUpdateTask(this);
}

void NiGeomMorpherUpdateTask::Run()
{
    if (m_spController)
        m_spController->OnTargetDraw();
    Release();
}

bool NiGeomMorpherUpdateTask::OnRemoved()
{
    Release();
    return true;
}

NiGeomMorpherSignalTask::NiGeomMorpherSignalTask(NiGeomMorpherTaskManager* pkManager) : m_pkManager(pkManager)
{
    SetState(DONE);
}

void NiGeomMorpherSignalTask::Run()
{
    // Done before the gate opens, so that whoever waited on it sees the frame finished.
    SetState(DONE);
    if (m_pkManager)
        m_pkManager->ReleaseGate();
}

NiGeomMorpherTaskManager::NiGeomMorpherTaskManager(unsigned int uiTasks, bool bAllowSharedData)
    : m_hWork(CreateSemaphoreA(nullptr, 0, WORK_SEMAPHORE_MAX, nullptr)), m_lWorkCount(0),
      m_hGate(CreateSemaphoreA(nullptr, 1, 1, nullptr)), m_lGateCount(1), m_kSignalTask(this), m_uiFreeSlots(0),
      m_pkThread(nullptr), m_pkProc(nullptr), m_pkTasks(nullptr),
      m_uiTasks(uiTasks < MAX_UPDATE_TASKS ? uiTasks : MAX_UPDATE_TASKS), m_ucFrameOpen(0),
      m_bAllowSharedData(bAllowSharedData)
{
    // The tasks are members: the queues only ever point at them.
    m_kSignalTask.IncRefCount();
    if (m_uiTasks > 0) {
        m_pkTasks = new NiGeomMorpherUpdateTask[m_uiTasks];
        for (unsigned int ui = 0; ui < m_uiTasks; ++ui) {
            // One reference held by the manager keeps the count above zero when others let go, so
            // an array element is not deleted on its own.
            m_pkTasks[ui].IncRefCount();
            m_pkTasks[ui].m_pkManager = this;
            m_pkTasks[ui].m_uiSlot = ui;
        }
    }
    // Sets one bit per free slot: 5 tasks give 0x1F, none gives 0. A full pool needs its own case
    // because shifting a 32-bit value by 32 is undefined.
    m_uiFreeSlots = m_uiTasks == 32 ? 0xFFFFFFFFu : ((1u << m_uiTasks) - 1);
}

NiGeomMorpherTaskManager::~NiGeomMorpherTaskManager()
{
    // The thread goes before the procedure it runs, and the queues are emptied before the tasks
    // they point at are deleted.
    delete m_pkThread;
    delete m_pkProc;
    for (NiTaskQueue& kQueue : m_akQueues) {
        while (kQueue.Pop()) {
        }
    }
    delete[] m_pkTasks;
    if (m_hWork)
        CloseHandle(m_hWork);
    if (m_hGate)
        CloseHandle(m_hGate);
}

bool NiGeomMorpherTaskManager::CreateInstance(unsigned int uiTasks, bool bAllowSharedData)
{
    if (ms_pkInstance)
        return true;
    NiGeomMorpherTaskManager* pkManager = nullptr;
    try {
        pkManager = new NiGeomMorpherTaskManager(uiTasks, bAllowSharedData);
    } catch (const std::bad_alloc&) {
        return false;
    }
    pkManager->IncRefCount();
    ms_pkInstance = pkManager;
    pkManager->StartUp();
    return true;
}

void NiGeomMorpherTaskManager::DestroyInstance()
{
    NiGeomMorpherTaskManager* pkManager = ms_pkInstance;
    if (!pkManager)
        return;
    pkManager->ShutDown();
    ms_pkInstance = nullptr;
    pkManager->DecRefCount();
}

NiGeomMorpherTaskManager* NiGeomMorpherTaskManager::GetInstance()
{
    return ms_pkInstance;
}

void NiGeomMorpherTaskManager::ReleaseWork(LONG lCount)
{
    // Releases one at a time, because ReleaseSemaphore adds nothing when the whole amount would
    // pass the maximum. At a count of 3, a single release of 33 would fail, while this loop adds
    // 30 and stops.
    for (LONG l = 0; l < lCount; ++l) {
        if (!ReleaseSemaphore(m_hWork, 1, nullptr))
            break;
        ++m_lWorkCount;
    }
}

bool NiGeomMorpherTaskManager::WaitGate(DWORD dwTimeout)
{
    if (WaitForSingleObject(m_hGate, dwTimeout) != WAIT_OBJECT_0)
        return false;
    --m_lGateCount;
    return true;
}

void NiGeomMorpherTaskManager::ReleaseGate()
{
    if (ReleaseSemaphore(m_hGate, 1, nullptr))
        ++m_lGateCount;
}

bool NiGeomMorpherTaskManager::OpenFrame(DWORD dwTimeout)
{
    if (!ms_pkInstance)
        return false;
    ms_pkInstance->m_ucFrameOpen = 1;
    return ms_pkInstance->WaitGate(dwTimeout);
}

bool NiGeomMorpherTaskManager::CloseFrame()
{
    if (!ms_pkInstance)
        return false;
    // Same priority as the update tasks, so the signal queues behind the frame's morphs and the
    // gate opens after them.
    bool bQueued = ms_pkInstance->Enqueue(&ms_pkInstance->m_kSignalTask, UPDATE_PRIORITY);
    ms_pkInstance->m_ucFrameOpen = 0;
    return bQueued;
}

bool NiGeomMorpherTaskManager::WaitFrame(DWORD dwTimeout)
{
    return ms_pkInstance && ms_pkInstance->WaitGate(dwTimeout);
}

bool NiGeomMorpherTaskManager::ReleaseFrame()
{
    if (!ms_pkInstance)
        return false;
    ms_pkInstance->ReleaseGate();
    return true;
}

bool NiGeomMorpherTaskManager::IsFrameOpen()
{
    return ms_pkInstance && ms_pkInstance->m_ucFrameOpen != 0;
}

bool NiGeomMorpherTaskManager::SetWorkerPriority(int iPriority)
{
    return ms_pkInstance && ms_pkInstance->m_pkThread && ms_pkInstance->m_pkThread->SetPriority(iPriority);
}

bool NiGeomMorpherTaskManager::SetWorkerAffinity(DWORD_PTR uiMask, DWORD uiIdealProcessor)
{
    return ms_pkInstance && ms_pkInstance->m_pkThread &&
           ms_pkInstance->m_pkThread->SetAffinity(uiMask, uiIdealProcessor);
}

bool NiGeomMorpherTaskManager::CanDefer(NiGeomMorpherController* pkController)
{
    if (!ms_pkInstance || !ms_pkInstance->m_ucFrameOpen || !pkController)
        return false;
    if (ms_pkInstance->m_bAllowSharedData)
        return true;
    NiGeometry* pkGeometry = NiDynamicCast<NiGeometry>(pkController->GetTarget());
    // A count of 1 means no one else holds this geometry data, so the worker does not rewrite
    // vertices another geometry is using.
    return pkGeometry && pkGeometry->GetModelData() && pkGeometry->GetModelData()->GetRefCount() == 1;
}

NiGeomMorpherUpdateTask* NiGeomMorpherTaskManager::AcquireUpdateTask()
{
    NiRecursiveLockScope kScope(m_kLock);
    uint32_t uiFree = m_uiFreeSlots.load();
    // Checked first because __builtin_ctz is undefined for 0. With mask 0xC the lowest free slot
    // is 2 and 0x8 remains.
    if (uiFree == 0)
        return nullptr;
    unsigned int uiSlot = static_cast<unsigned int>(__builtin_ctz(uiFree));
    m_uiFreeSlots = uiFree & ~(1u << uiSlot);
    return &m_pkTasks[uiSlot];
}

void NiGeomMorpherTaskManager::ReleaseUpdateTask(NiGeomMorpherUpdateTask* pkTask)
{
    // Ignores a task from outside the pool; the range test precedes the indexing, so an empty pool
    // is not touched.
    if (!pkTask || pkTask->m_uiSlot >= m_uiTasks || &m_pkTasks[pkTask->m_uiSlot] != pkTask)
        return;
    NiRecursiveLockScope kScope(m_kLock);
    m_uiFreeSlots = m_uiFreeSlots.load() | (1u << pkTask->m_uiSlot);
}

bool NiGeomMorpherTaskManager::Enqueue(NiTask* pkTask, unsigned int uiPriority)
{
    if (!pkTask || uiPriority >= NUM_PRIORITIES)
        return false;
    {
        NiRecursiveLockScope kScope(m_kLock);
        if (!m_akQueues[uiPriority].Push(pkTask))
            return false;
        // Set under the lock, before the worker can pop the task; any later it could overwrite the
        // worker's RUNNING.
        pkTask->SetState(NiTask::QUEUED);
    }
    // Counted only after the push, so the worker woken by it finds the task in its queue.
    ReleaseWork(1);
    return true;
}

int NiGeomMorpherTaskManager::StartUp()
{
    if (GetState() == RUNNING)
        return RUNNING;
    // Set before the thread exists, since the worker's loop ends at once in any other state.
    SetState(RUNNING);
    m_pkProc = new WorkerProc(this);
    m_pkThread = NiWorkerThread::Create(m_pkProc);
    if (!m_pkThread) {
        NiDebugTraceAlt("NiGeomMorpherTaskManager> no worker thread: morphs stay on the drawing thread\n");
        SetState(STOPPED);
        return GetState();
    }
    m_pkThread->SetPriority(NiWorkerThread::PRIORITY_BELOW_NORMAL);
    m_pkThread->Resume();
    return GetState();
}

bool NiGeomMorpherTaskManager::RunNext(unsigned int uiPriority)
{
    if (uiPriority >= NUM_PRIORITIES || WaitForSingleObject(m_hWork, INFINITE) != WAIT_OBJECT_0)
        return false;
    --m_lWorkCount;
    NiTask* pkTask = nullptr;
    {
        NiRecursiveLockScope kScope(m_kLock);
        pkTask = m_akQueues[uiPriority].Pop();
    }
    if (!pkTask) {
        // The semaphore counts tasks of all priorities together, so a unit taken for an empty
        // queue is given back for the queue that holds the task.
        ReleaseWork(1);
        return false;
    }
    pkTask->SetState(NiTask::RUNNING);
    pkTask->Run();
    return true;
}

bool NiGeomMorpherTaskManager::AbortAll()
{
    // Whatever the state: the base's abort, which runs while stopping.
    NiRecursiveLockScope kScope(m_kLock);
    SetState(STOPPING);
    return NiTaskManager::AbortAll();
}

int NiGeomMorpherTaskManager::ShutDown()
{
    SetState(STOPPING);
    AbortAll();
    ReleaseGate();
    // The worker may be waiting without limit in RunNext; filling the semaphore wakes it to see
    // the state and leave its loop.
    ReleaseWork(WORK_SEMAPHORE_MAX);
    if (m_pkThread)
        m_pkThread->WaitForCompletion();
    return 0;
}
