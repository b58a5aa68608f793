#pragma once
// The game's task manager: the registered tasks in run order, their messages and the tick
// that runs them once a frame.
//
// A tick (Tick) first applies the state changes asked for since the last one: starting tasks
// become running, ending tasks are unlinked (and deleted with auto-delete). Then it takes the
// queued messages that are due, and runs the tasks in run order: each running task gets, in
// posting order, every one of those messages addressed to it, then runs its Update. On a
// task's first run Initialize comes first and the messages after it, so a task never sees a
// message before it is initialised. Paused tasks and tasks whose interval has not passed
// still get their messages. The messages are deleted when the tick is over; messages posted
// during a tick are due at the next tick at the earliest, so each task sees each message
// exactly once, whether its place in the run order comes before or after the poster's.
//
// Messages are addressed to every task, to the tasks of one type id or to one task by
// serial. The post and send operations take ownership of the message in every case: a
// message they refuse is deleted, except one a manager already holds (queued or being
// delivered), which is left alone so that it is not deleted twice.
//
// Lookups (FindTask, TaskExists, ...) see the registered tasks that are not ending. All of it
// is for the main thread.

#include "client/app/RvTask.h"
#include "engine/system/NiMemory.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

class RvTaskMessage;

class RvTaskManager : public NiMemObject
{
public:
    RvTaskManager();
    // Shuts down what is left.
    ~RvTaskManager();
    RvTaskManager(const RvTaskManager&) = delete;
    RvTaskManager& operator=(const RvTaskManager&) = delete;

    // The program's task manager. It starts inactive: the application marks it active at
    // start-up, passes its clock to Tick once a frame and shuts it down at termination.
    static RvTaskManager* GetInstance();

    // An inactive manager (the state it starts in, and after Shutdown) deletes every message
    // it is given and delivers nothing.
    void SetActive(bool bActive) { m_bActive = bActive; }
    bool IsActive() const { return m_bActive; }

    // The manager's clock in seconds: the time given to the current or last Tick.
    float GetTime() const { return m_fTime; }

    // Registers a task: the name (cut at 63 characters; null keeps the task's own) replaces
    // the task's name, the next serial is assigned, and the task is linked before the first
    // task of a larger run order (equal orders keep registration order). It starts running
    // at once with bStartRunning (it may run in the current tick when its place comes after
    // the running task), else at the next tick. The interval (seconds, 0 = every tick) is the
    // least time between two runs. With auto-delete the manager deletes the task once it has
    // ended. Returns the serial, or 0 for a null task, type id 0 or a task already registered.
    int32_t RegisterTask(RvTask* pkTask, const char* pcName, int32_t iRunOrder, float fInterval, bool bAutoDelete,
                         bool bStartRunning);

    // The first task in run order with that type id / registered name / serial, or null.
    RvTask* FindTask(int32_t iTypeId) const;
    RvTask* FindTaskByName(const char* pcName) const;
    RvTask* FindTaskBySerial(int32_t iSerial) const;
    bool TaskExists(int32_t iTypeId) const { return FindTask(iTypeId) != nullptr; }
    bool TaskExistsBySerial(int32_t iSerial) const { return FindTaskBySerial(iSerial) != nullptr; }

    // Ends the task (the first of that type) at the next tick; false when there is none.
    bool EndTaskBySerial(int32_t iSerial);
    bool EndTaskByType(int32_t iTypeId);

    // The task the manager is calling now (running it or delivering to it), or null.
    RvTask* GetCurrentTask() const { return m_pkCurrentTask; }

    // Queues a message, due after the delay in seconds (0 or less: the next tick), from the
    // sender's serial (0: the current task). PostMessage addresses every task,
    // PostMessageToType the tasks of one type id (above 0), PostMessageToSerial one task
    // (serial above 0). False for a null message, an inactive manager or a missing target
    // type or serial.
    bool PostMessage(RvTaskMessage* pkMessage, float fDelay = 0.0f, int32_t iSender = 0);
    bool PostMessageToType(RvTaskMessage* pkMessage, int32_t iTypeId, float fDelay = 0.0f, int32_t iSender = 0);
    bool PostMessageToSerial(RvTaskMessage* pkMessage, int32_t iSerial, float fDelay = 0.0f, int32_t iSender = 0);

    // Delivers a message at once, in run order, to every initialised running task it is
    // addressed to, then deletes it. Same refusals as the posts.
    bool SendMessage(RvTaskMessage* pkMessage, int32_t iSender = 0);
    bool SendMessageToType(RvTaskMessage* pkMessage, int32_t iTypeId, int32_t iSender = 0);
    bool SendMessageToSerial(RvTaskMessage* pkMessage, int32_t iSerial, int32_t iSender = 0);

    // One frame: the clock becomes fTime, then UpdateTaskStates and RunTasks. A Tick called
    // from inside a tick does nothing.
    void Tick(float fTime);
    // Starting tasks become running; ending tasks are unlinked, and deleted with auto-delete.
    void UpdateTaskStates();
    // Takes the due messages and runs the tasks with them, as described above.
    void RunTasks();

    // Ends everything: the manager becomes inactive, queued messages are deleted, every task
    // is unlinked and the auto-delete ones are deleted. From inside a tick it only marks every
    // task ending and goes inactive; the next UpdateTaskStates or Shutdown finishes.
    void Shutdown();

    // Registered tasks (ending ones included until they are unlinked).
    size_t GetTaskCount() const;
    // Messages waiting for a later tick.
    size_t GetQueuedMessageCount() const { return m_kPending.size(); }

    // Calls f(task) for every registered task in run order.
    template <class F> void ForEachTask(F f) const
    {
        for (RvTask* pkTask : m_kTasks) {
            if (pkTask)
                f(pkTask);
        }
    }

private:
    friend class RvTask;
    typedef std::list<RvTask*> TaskList;

    // A registered task being deleted by someone else.
    void ForgetTask(RvTask* pkTask);
    bool Queue(RvTaskMessage* pkMessage, int32_t iSerial, int32_t iTypeId, float fDelay, int32_t iSender);
    bool Send(RvTaskMessage* pkMessage, int32_t iSerial, int32_t iTypeId, int32_t iSender);
    // False when the message is refused; a refused message is deleted unless a manager holds it.
    bool Accept(RvTaskMessage* pkMessage);
    // Delivers one message to one task; false when the task is gone or ending afterwards.
    bool Deliver(TaskList::iterator kIt, RvTaskMessage* pkMessage);
    static bool IsAddressedTo(const RvTaskMessage* pkMessage, const RvTask* pkTask);
    // The current tick's messages indexed by their target, so that each task meets only its
    // own messages rather than every message.
    enum
    {
        INDEX_SERIAL = 1,
        INDEX_TYPE = 2,
    };
    static int64_t IndexKey(int iKind, int32_t iValue);
    // An addressed message of the current tick: its target, its index in m_kActive and the
    // number of messages to every task posted before it.
    struct Addressed
    {
        int64_t m_iKey;
        uint32_t m_uiIndex;
        uint32_t m_uiToAllBefore;
        bool operator<(const Addressed& kOther) const
        {
            return m_iKey != kOther.m_iKey ? m_iKey < kOther.m_iKey : m_uiIndex < kOther.m_uiIndex;
        }
    };
    void IndexActive();
    // Delivers the current tick's messages addressed to the task in posting order; false once
    // it stops running.
    bool DeliverActive(TaskList::iterator kIt);
    // One message of the current tick to the task at kIt, the current task already; false when
    // the task is gone or no longer running afterwards.
    bool Receive(TaskList::iterator kIt, RvTask* pkTask, RvTaskMessage* pkMessage);
    void Unlink(TaskList::iterator kIt);
    void DropEmptySlots();
    void DeleteMessages(std::vector<RvTaskMessage*>& kMessages);

    TaskList m_kTasks; // null slots stand for tasks forgotten while the list was being walked
    std::unordered_map<int32_t, TaskList::iterator> m_kBySerial;
    std::vector<RvTaskMessage*> m_kPending; // posting order
    std::vector<RvTaskMessage*> m_kActive;  // the current tick's messages
    std::vector<RvTaskMessage*> m_kToAll;   // those of m_kActive to every task, in posting order
    std::vector<Addressed> m_kAddressed;    // the others, by target, then in posting order
    RvTask* m_pkCurrentTask;
    int32_t m_iNextSerial;
    int m_iWalking; // nesting of loops over m_kTasks
    float m_fTime;
    bool m_bActive;
    bool m_bInTick;
};

// Posts through the running task manager; without one the message is deleted and the answer
// is false.
bool PostToAllTasks(RvTaskMessage* pkMessage);
bool PostToTaskType(RvTaskMessage* pkMessage, int32_t iTypeId);

