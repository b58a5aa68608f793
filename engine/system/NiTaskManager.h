#pragma once
// The engine's task manager base: tasks in four queues by priority (3 is served first),
// guarded by one recursive lock, run on the caller's thread by StartUp and RunNext. A manager
// with a worker of its own (the morph manager) derives from it and overrides the operations.
//
// The queues hold plain pointers: whoever queues a task keeps it alive until it has run or
// been removed (a task may be a member of the manager that queues it).

#include "engine/system/NiObject.h"
#include "engine/system/NiRecursiveLock.h"

class NiTask : public NiObject
{
    NI_DECLARE_CLASS(NiTask);

public:
    enum TaskState
    {
        IDLE = 0,
        QUEUED = 1,
        RUNNING = 2,
        DONE = 3,
        ABORTED = 4,
    };

    NiTask();
    ~NiTask() override;

    // Tasks are bound to the manager and the work they were made for: they are not copied.
    NiObject* CreateCopy(NiCopyContext& kContext) override;

    virtual void Run() = 0;
    // A task that is not ready when its turn comes goes to the back of its queue.
    virtual bool IsReady();
    // Called when the manager drops the task unrun; true when the task is finished with
    // (done or aborted).
    virtual bool OnRemoved();

    TaskState GetState() const { return static_cast<TaskState>(__atomic_load_n(&m_uiState, __ATOMIC_SEQ_CST)); }
    void SetState(TaskState eState)
    {
        __atomic_store_n(&m_uiState, static_cast<unsigned int>(eState), __ATOMIC_SEQ_CST);
    }

protected:
    unsigned int m_uiState;
};

typedef NiTask::TaskState NiTaskState;

// A first-in first-out ring of task pointers that doubles when full. Head is the index of the
// oldest task (-1 when empty), tail the next free index. Not locked: the manager locks.
class NiTaskQueue
{
public:
    NiTaskQueue();
    ~NiTaskQueue();
    NiTaskQueue(const NiTaskQueue&) = delete;
    NiTaskQueue& operator=(const NiTaskQueue&) = delete;

    // False for null or when the queue is full and cannot grow.
    bool Push(NiTask* pkTask);
    // The oldest task, or null when the queue is empty.
    NiTask* Pop();

    bool IsEmpty() const { return m_iHead < 0; }
    unsigned int GetCount() const;
    unsigned int GetCapacity() const { return m_uiCapacity; }
    int GetHead() const { return m_iHead; }
    unsigned int GetTail() const { return m_uiTail; }

private:
    bool Grow();

    NiTask** m_ppkItems;
    unsigned int m_uiCapacity;
    int m_iHead;
    unsigned int m_uiTail;
};

class NiTaskManager : public NiObject
{
    NI_DECLARE_CLASS(NiTaskManager);

public:
    enum ManagerState
    {
        STOPPED = 0,
        STOPPING = 1,
        RUNNING = 2,
    };

    static constexpr unsigned int NUM_PRIORITIES = 4;

    NiTaskManager();
    // Drops queued tasks without calling them: shut the manager down first.
    ~NiTaskManager() override;

    NiObject* CreateCopy(NiCopyContext& kContext) override;

    // Queues the task at priority 0..3 and marks it queued; false for null, a priority out of
    // range, or a queue that cannot grow.
    virtual bool Enqueue(NiTask* pkTask, unsigned int uiPriority);
    // Marks the manager running and runs, on the calling thread, each task queued when it
    // begins, priority 3 first; tasks queued meanwhile wait for RunNext. Already running: does
    // nothing. Answers the state.
    virtual int StartUp();
    // Takes the oldest task of the priority: a ready one is marked running and run outside the
    // lock (true); one that is not ready goes back to the end of its queue (false). False for
    // an empty queue or a priority out of range.
    virtual bool RunNext(unsigned int uiPriority);
    // Only while stopping (false otherwise): takes every task out, priority 3 first, marks it
    // aborted and calls its OnRemoved; the manager is then stopped.
    virtual bool AbortAll();
    // Stopping, then AbortAll; answers the state (stopped).
    virtual int ShutDown();

    ManagerState GetState() const { return static_cast<ManagerState>(__atomic_load_n(&m_uiState, __ATOMIC_SEQ_CST)); }
    unsigned int GetQueuedCount(unsigned int uiPriority);
    NiRecursiveLock& GetLock() { return m_kLock; }

protected:
    void SetState(ManagerState eState)
    {
        __atomic_store_n(&m_uiState, static_cast<unsigned int>(eState), __ATOMIC_SEQ_CST);
    }

    NiTaskQueue m_akQueues[NUM_PRIORITIES];
    NiRecursiveLock m_kLock;
    unsigned int m_uiState;
};
