/*
 * Keeps the registered tasks in run order and drives them from Tick: ended tasks are unlinked and
 * starting ones made running, then due messages are delivered and each task is updated. Posted
 * messages wait in m_kPending and move to m_kActive for one tick; sent messages are delivered at
 * once, inside the call. Handlers may register, end or delete tasks meanwhile, so m_iWalking
 * counts the walks in progress and the list keeps empty slots until the outermost walk is over. A
 * message handed over belongs to the manager, which deletes it after delivery or when it is
 * inactive.
 */
#include "client/app/RvTaskManager.h"

#include "client/app/RvTaskMessage.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Destructors of ended tasks may register or end further tasks; Shutdown keeps going until
// the list is empty, within reason.
constexpr int MAX_SHUTDOWN_ROUNDS = 64;

} // namespace

RvTaskManager::RvTaskManager()
    : m_pkCurrentTask(nullptr), m_iNextSerial(1), m_iWalking(0), m_fTime(0.0f), m_bActive(false), m_bInTick(false)
{
}

RvTaskManager::~RvTaskManager()
{
    Shutdown();
    // Whatever could not be shut down must not call back into a manager that is gone.
    for (RvTask* pkTask : m_kTasks) {
        // These tasks are detached, not deleted. With the manager pointer cleared, their
        // destructors no longer call ForgetTask.
        if (pkTask) {
            pkTask->m_pkManager = nullptr;
            pkTask->m_iState = RvTask::STATE_UNREGISTERED;
            pkTask->m_iSerial = 0;
        }
    }
}

RvTaskManager* RvTaskManager::GetInstance()
{
    static RvTaskManager s_kInstance;
    return &s_kInstance;
}

int32_t RvTaskManager::RegisterTask(RvTask* pkTask, const char* pcName, int32_t iRunOrder, float fInterval,
                                    bool bAutoDelete, bool bStartRunning)
{
    // A task can be in one manager at a time and needs a type id other than 0, because 0 as a
    // message target means every task. On refusal the caller still owns the task.
    if (!pkTask || pkTask->m_iTypeId == 0 || pkTask->m_pkManager || pkTask->m_iSerial != 0)
        return 0;

    int32_t iSerial = m_iNextSerial;
    // The following serial is chosen now and skips those in use, so m_iNextSerial is free at the
    // next registration. After giving out 7, it becomes 8, or 9 if 8 is still held.
    do {
        if (++m_iNextSerial <= 0)
            m_iNextSerial = 1;
    } while (m_kBySerial.count(m_iNextSerial));

    pkTask->SetName(pcName);
    pkTask->m_iSerial = iSerial;
    pkTask->m_iRunOrder = iRunOrder;
    pkTask->m_fInterval = fInterval > 0.0f ? fInterval : 0.0f;
    pkTask->m_ucAutoDelete = bAutoDelete ? 1 : 0;
    pkTask->m_iState = bStartRunning ? RvTask::STATE_RUNNING : RvTask::STATE_STARTING;
    pkTask->m_bInitialized = false;
    pkTask->m_fTaskTime = m_fTime;
    // Starting from the registration time makes the first elapsed time the wait since
    // registration.
    pkTask->m_fLastRunTime = m_fTime;
    pkTask->m_fElapsedTime = 0.0f;
    pkTask->m_pkManager = this;

    TaskList::iterator kPos = m_kTasks.begin();
    // The task goes behind those of equal run order, so equals run in the order they were
    // registered: with 1, 5, 5, 9 a new 5 lands before the 9. If this happens during a walk and
    // the place lies ahead, the same walk reaches the new task.
    while (kPos != m_kTasks.end() && (!*kPos || (*kPos)->m_iRunOrder <= iRunOrder))
        ++kPos;
    // The map stores list positions, so the container must keep iterators valid while other
    // elements are inserted or erased.
    m_kBySerial[iSerial] = m_kTasks.insert(kPos, pkTask);
    return iSerial;
}

RvTask* RvTaskManager::FindTask(int32_t iTypeId) const
{
    for (RvTask* pkTask : m_kTasks) {
        // Ending tasks are passed over, so a successor of the same type can be found while the old
        // task still waits to be unlinked.
        if (pkTask && pkTask->m_iTypeId == iTypeId && pkTask->m_iState != RvTask::STATE_ENDING)
            return pkTask;
    }
    return nullptr;
}

RvTask* RvTaskManager::FindTaskByName(const char* pcName) const
{
    if (!pcName)
        return nullptr;
    for (RvTask* pkTask : m_kTasks) {
        if (pkTask && pkTask->m_iState != RvTask::STATE_ENDING && strcmp(pkTask->m_acName, pcName) == 0)
            return pkTask;
    }
    return nullptr;
}

RvTask* RvTaskManager::FindTaskBySerial(int32_t iSerial) const
{
    auto it = m_kBySerial.find(iSerial);
    if (it == m_kBySerial.end())
        return nullptr;
    RvTask* pkTask = *it->second;
    return pkTask && pkTask->m_iState != RvTask::STATE_ENDING ? pkTask : nullptr;
}

bool RvTaskManager::EndTaskBySerial(int32_t iSerial)
{
    RvTask* pkTask = FindTaskBySerial(iSerial);
    if (!pkTask)
        return false;
    // This is just a mark. The task leaves the list at a later state update, so a handler may end
    // itself or a task the walk has not reached.
    pkTask->m_iState = RvTask::STATE_ENDING;
    return true;
}

bool RvTaskManager::EndTaskByType(int32_t iTypeId)
{
    RvTask* pkTask = FindTask(iTypeId);
    if (!pkTask)
        return false;
    pkTask->m_iState = RvTask::STATE_ENDING;
    return true;
}

bool RvTaskManager::Accept(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return false;
    // The manager already holds this message, perhaps for the delivery now running. It is refused
    // but not deleted, since it will be deleted where it is held.
    if (pkMessage->m_bOwned)
        return false;
    if (!m_bActive) {
        delete pkMessage;
        return false;
    }
    return true;
}

bool RvTaskManager::Queue(RvTaskMessage* pkMessage, int32_t iSerial, int32_t iTypeId, float fDelay, int32_t iSender)
{
    if (!Accept(pkMessage))
        return false;
    // Without an explicit sender, the task being called right now is the sender; outside any task
    // the value is 0.
    pkMessage->m_iSender = iSender != 0 ? iSender : (m_pkCurrentTask ? m_pkCurrentTask->m_iSerial : 0);
    pkMessage->m_iTargetSerial = iSerial;
    pkMessage->m_iTargetType = iTypeId;
    // With the clock at 10.0, a delay of 2.5 gives 12.5, and the first tick at or after that time
    // delivers the message. Due time 0 means the next collection of messages.
    pkMessage->m_fDueTime = fDelay > 0.0f ? m_fTime + fDelay : 0.0f;
    pkMessage->m_bOwned = true;
    m_kPending.push_back(pkMessage);
    return true;
}

bool RvTaskManager::PostMessage(RvTaskMessage* pkMessage, float fDelay, int32_t iSender)
{
    return Queue(pkMessage, 0, 0, fDelay, iSender);
}

bool RvTaskManager::PostMessageToType(RvTaskMessage* pkMessage, int32_t iTypeId, float fDelay, int32_t iSender)
{
    if (iTypeId <= 0) {
        // Type 0 would reach every task.
        if (pkMessage && !pkMessage->m_bOwned)
            delete pkMessage;
        return false;
    }
    return Queue(pkMessage, 0, iTypeId, fDelay, iSender);
}

bool RvTaskManager::PostMessageToSerial(RvTaskMessage* pkMessage, int32_t iSerial, float fDelay, int32_t iSender)
{
    // Serial 0 with type 0 would count as a message to every task. The message is deleted here
    // because the caller has given it away, unless the manager already owns it.
    if (iSerial <= 0) {
        if (pkMessage && !pkMessage->m_bOwned)
            delete pkMessage;
        return false;
    }
    return Queue(pkMessage, iSerial, 0, fDelay, iSender);
}

bool RvTaskManager::IsAddressedTo(const RvTaskMessage* pkMessage, const RvTask* pkTask)
{
    // A serial takes precedence over a type; with neither set, the message is for every task.
    if (pkMessage->m_iTargetSerial != 0)
        return pkMessage->m_iTargetSerial == pkTask->m_iSerial;
    if (pkMessage->m_iTargetType != 0)
        return pkMessage->m_iTargetType == pkTask->m_iTypeId;
    return true;
}

// Inline: a tick makes one call for each message each task gets.
[[gnu::always_inline]] inline bool RvTaskManager::Deliver(TaskList::iterator kIt, RvTaskMessage* pkMessage)
{
    RvTask* pkTask = *kIt;
    // Sends can nest, as a handler may send again, so the previous current task is put back
    // afterwards for the outer handler.
    RvTask* pkPrevious = m_pkCurrentTask;
    m_pkCurrentTask = pkTask;
    pkTask->m_fTaskTime = m_fTime;
    bool bKeep = pkTask->RecvMsg(pkMessage);
    m_pkCurrentTask = pkPrevious;
    // ForgetTask empties the slot of a task deleted during a walk. The slot is compared before
    // pkTask is touched again, because pkTask may point to freed memory.
    if (*kIt != pkTask)
        return false; // deleted while it handled the message
    if (!bKeep)
        pkTask->m_iState = RvTask::STATE_ENDING;
    return pkTask->m_iState == RvTask::STATE_RUNNING;
}

bool RvTaskManager::Send(RvTaskMessage* pkMessage, int32_t iSerial, int32_t iTypeId, int32_t iSender)
{
    if (!Accept(pkMessage))
        return false;
    pkMessage->m_iSender = iSender != 0 ? iSender : (m_pkCurrentTask ? m_pkCurrentTask->m_iSerial : 0);
    pkMessage->m_iTargetSerial = iSerial;
    pkMessage->m_iTargetType = iTypeId;
    pkMessage->m_fDueTime = 0.0f;
    // Marked as owned before the walk, so a receiver that posts or sends this same message again
    // is refused and it is not deleted twice.
    pkMessage->m_bOwned = true;

    ++m_iWalking;
    for (TaskList::iterator kIt = m_kTasks.begin(); kIt != m_kTasks.end(); ++kIt) {
        RvTask* pkTask = *kIt;
        // Starting tasks and those whose Initialize has not been called miss a sent message;
        // paused tasks still get it.
        if (!pkTask || pkTask->m_iState != RvTask::STATE_RUNNING || !pkTask->m_bInitialized)
            continue;
        if (IsAddressedTo(pkMessage, pkTask))
            Deliver(kIt, pkMessage);
    }
    --m_iWalking;
    DropEmptySlots();
    delete pkMessage;
    return true;
}

bool RvTaskManager::SendMessage(RvTaskMessage* pkMessage, int32_t iSender)
{
    return Send(pkMessage, 0, 0, iSender);
}

bool RvTaskManager::SendMessageToType(RvTaskMessage* pkMessage, int32_t iTypeId, int32_t iSender)
{
    if (iTypeId <= 0) {
        if (pkMessage && !pkMessage->m_bOwned)
            delete pkMessage;
        return false;
    }
    return Send(pkMessage, 0, iTypeId, iSender);
}

bool RvTaskManager::SendMessageToSerial(RvTaskMessage* pkMessage, int32_t iSerial, int32_t iSender)
{
    if (iSerial <= 0) {
        if (pkMessage && !pkMessage->m_bOwned)
            delete pkMessage;
        return false;
    }
    return Send(pkMessage, iSerial, 0, iSender);
}

void RvTaskManager::Tick(float fTime)
{
    // A handler that calls Tick would start a second walk over the same active messages, so a
    // nested call does nothing.
    if (m_bInTick)
        return;
    m_bInTick = true;
    m_fTime = fTime;
    // States come first, so a task that was starting runs in this tick, and one that ended in the
    // last tick is gone before messages go out.
    UpdateTaskStates();
    RunTasks();
    m_bInTick = false;
}

void RvTaskManager::Unlink(TaskList::iterator kIt)
{
    RvTask* pkTask = *kIt;
    // The serial is needed to erase the map entry, so it is cleared afterwards. Clearing serial
    // and manager also lets a task without auto-delete be registered again.
    m_kBySerial.erase(pkTask->m_iSerial);
    m_kTasks.erase(kIt);
    pkTask->m_pkManager = nullptr;
    pkTask->m_iSerial = 0;
    pkTask->m_iState = RvTask::STATE_UNREGISTERED;
}

void RvTaskManager::UpdateTaskStates()
{
    // Another walk still holds positions in the list, so nothing may be erased now.
    if (m_iWalking > 0)
        return;
    std::vector<RvTask*> kEnded;
    for (TaskList::iterator kIt = m_kTasks.begin(); kIt != m_kTasks.end();) {
        // Taken before the current element may be erased, which would invalidate kIt.
        TaskList::iterator kNext = std::next(kIt);
        RvTask* pkTask = *kIt;
        if (!pkTask) {
            m_kTasks.erase(kIt);
        } else if (pkTask->m_iState == RvTask::STATE_STARTING) {
            pkTask->m_iState = RvTask::STATE_RUNNING;
        } else if (pkTask->m_iState == RvTask::STATE_ENDING) {
            bool bDelete = pkTask->m_ucAutoDelete != 0;
            Unlink(kIt);
            if (bDelete)
                kEnded.push_back(pkTask);
        }
        kIt = kNext;
    }
    // Deleted only once the list is settled: their destructors may use the manager.
    for (RvTask* pkTask : kEnded)
        delete pkTask;
}

void RvTaskManager::RunTasks()
{
    if (m_iWalking > 0)
        return;
    // The due messages move to the active list, the others stay; both keep posting order.
    size_t uiKept = 0;
    // Kept messages are moved to the front in place. At time 10, with A due at 0, B at 12.5 and C
    // at 0, A and C become active and B moves to index 0. Messages posted by the tasks below enter
    // m_kPending and wait for a later tick.
    for (RvTaskMessage* pkMessage : m_kPending) {
        if (pkMessage->m_fDueTime <= m_fTime)
            m_kActive.push_back(pkMessage);
        else
            m_kPending[uiKept++] = pkMessage;
    }
    m_kPending.resize(uiKept);

    IndexActive();

    ++m_iWalking;
    for (TaskList::iterator kIt = m_kTasks.begin(); kIt != m_kTasks.end(); ++kIt) {
        RvTask* pkTask = *kIt;
        if (!pkTask || pkTask->m_iState != RvTask::STATE_RUNNING)
            continue;
        pkTask->m_fTaskTime = m_fTime;
        const bool bFirstRun = !pkTask->m_bInitialized;
        if (bFirstRun) {
            // Such a task also misses this tick's messages, since they are deleted after the walk.
            if (pkTask->m_ucPaused)
                continue; // its first run waits until it is resumed
            // Set before the call, so messages that Initialize sends synchronously can already
            // reach this task.
            pkTask->m_bInitialized = true;
            pkTask->m_fElapsedTime = m_fTime - pkTask->m_fLastRunTime;
            pkTask->m_fLastRunTime = m_fTime;
            m_pkCurrentTask = pkTask;
            bool bKeep = pkTask->Initialize();
            m_pkCurrentTask = nullptr;
            // The task may have deleted itself in Initialize; its fields can be read only if the
            // slot still holds it.
            if (*kIt != pkTask)
                continue;
            if (!bKeep)
                pkTask->m_iState = RvTask::STATE_ENDING;
            // Also catches a task that called End during Initialize and still returned true.
            if (pkTask->m_iState != RvTask::STATE_RUNNING)
                continue;
        }

        bool bRunning = DeliverActive(kIt);
        // Messages were delivered even to a paused task, but Update is skipped for it. On the
        // first run Initialize took the place of Update.
        if (!bRunning || bFirstRun || pkTask->m_ucPaused)
            continue;
        // The interval counts from the last actual run. With 0.5 and a last run at 10.0, a tick at
        // 10.3 is skipped and one at 10.6 runs with an elapsed time of 0.6; the extra 0.1 is not
        // made up later.
        if (pkTask->m_fInterval > 0.0f && m_fTime - pkTask->m_fLastRunTime < pkTask->m_fInterval)
            continue;

        pkTask->m_fElapsedTime = m_fTime - pkTask->m_fLastRunTime;
        pkTask->m_fLastRunTime = m_fTime;
        m_pkCurrentTask = pkTask;
        bool bKeep = pkTask->Update();
        m_pkCurrentTask = nullptr;
        if (*kIt == pkTask && !bKeep)
            pkTask->m_iState = RvTask::STATE_ENDING;
    }
    --m_iWalking;
    DropEmptySlots();
    // The messages are deleted after the last task has had its turn, because one message may go to
    // many tasks.
    DeleteMessages(m_kActive);
}

int64_t RvTaskManager::IndexKey(int iKind, int32_t iValue)
{
    // The kind fills the upper 32 bits and the value the lower ones: kind 1 with value 5 gives
    // 0x100000005. Without the unsigned cast, a negative value would be sign-extended and
    // overwrite the kind.
    return static_cast<int64_t>(iKind) << 32 | static_cast<uint32_t>(iValue);
}

void RvTaskManager::IndexActive()
{
    m_kToAll.clear();
    m_kAddressed.clear();
    for (uint32_t m = 0; m < m_kActive.size(); ++m) {
        RvTaskMessage* pkMessage = m_kActive[m];
        // The number of messages to every task posted before this one tells DeliverActive where to
        // merge it. For A to all, B to type 9, C to all and D to serial 4, m_kToAll holds A and C;
        // B gets index 1 and count 1, D gets index 3 and count 2.
        const uint32_t uiToAllBefore = static_cast<uint32_t>(m_kToAll.size());
        if (pkMessage->m_iTargetSerial != 0)
            m_kAddressed.push_back({IndexKey(INDEX_SERIAL, pkMessage->m_iTargetSerial), m, uiToAllBefore});
        else if (pkMessage->m_iTargetType != 0)
            m_kAddressed.push_back({IndexKey(INDEX_TYPE, pkMessage->m_iTargetType), m, uiToAllBefore});
        else
            m_kToAll.push_back(pkMessage);
    }
    // By target, and within one target in posting order.
    std::sort(m_kAddressed.begin(), m_kAddressed.end());
}

// Inline: a tick makes one call for each message each task gets.
[[gnu::always_inline]] inline bool RvTaskManager::Receive(TaskList::iterator kIt, RvTask* pkTask,
                                                          RvTaskMessage* pkMessage)
{
    // Unlike Deliver, this leaves m_pkCurrentTask alone, as DeliverActive sets it once for the
    // whole run.
    pkTask->m_fTaskTime = m_fTime;
    const bool bKeep = pkTask->RecvMsg(pkMessage);
    if (*kIt != pkTask)
        return false; // deleted while it handled the message
    if (!bKeep)
        pkTask->m_iState = RvTask::STATE_ENDING;
    return pkTask->m_iState == RvTask::STATE_RUNNING;
}

bool RvTaskManager::DeliverActive(TaskList::iterator kIt)
{
    // The task's messages are those to every task, to its serial and to its type: three lists
    // in posting order, merged so that it gets them in posting order. Few are addressed to any
    // one task, so the messages to every task between two addressed ones go in one run. The
    // lists stay as they are while the tasks run: RunTasks does not nest.
    RvTask* pkTask = *kIt;
    auto Range = [this](int64_t iKey) {
        // The search key has index 0, so it lands on the first entry of the target; a target
        // without messages gives an empty range.
        auto kBegin = std::lower_bound(m_kAddressed.begin(), m_kAddressed.end(), Addressed{iKey, 0, 0});
        auto kEnd = kBegin;
        while (kEnd != m_kAddressed.end() && kEnd->m_iKey == iKey)
            ++kEnd;
        return std::make_pair(kBegin, kEnd);
    };
    auto kSerial = Range(IndexKey(INDEX_SERIAL, pkTask->m_iSerial));
    auto kType = Range(IndexKey(INDEX_TYPE, pkTask->m_iTypeId));
    RvTaskMessage* const* ppkActive = m_kActive.data();
    RvTaskMessage* const* ppkToAll = m_kToAll.data();
    const uint32_t uiToAll = static_cast<uint32_t>(m_kToAll.size());

    // The task is the current one for all of its messages; whatever it calls restores that.
    RvTask* pkPrevious = m_pkCurrentTask;
    m_pkCurrentTask = pkTask;
    bool bRunning = true;
    uint32_t uiAll = 0;
    while (bRunning) {
        bool bSerial = kSerial.first != kSerial.second;
        const bool bType = kType.first != kType.second;
        // When both lists have a message left, the one posted earlier goes first.
        if (bSerial && bType)
            bSerial = kSerial.first->m_uiIndex < kType.first->m_uiIndex;
        const Addressed* pkNext = bSerial ? &*kSerial.first++ : bType ? &*kType.first++ : nullptr;
        // The messages to every task posted before the next addressed one, or the rest.
        const uint32_t uiUntil = pkNext ? pkNext->m_uiToAllBefore : uiToAll;
        // For a task of type 9 and serial 4 in the example at IndexActive, this loop delivers A
        // before B and then C before D, which is the posting order.
        while (uiAll < uiUntil) {
            // A task that ends or is deleted gets none of its remaining messages, and the false
            // result keeps RunTasks from calling Update on it.
            if (!Receive(kIt, pkTask, ppkToAll[uiAll++])) {
                bRunning = false;
                break;
            }
        }
        if (!bRunning || !pkNext)
            break;
        bRunning = Receive(kIt, pkTask, ppkActive[pkNext->m_uiIndex]);
    }
    m_pkCurrentTask = pkPrevious;
    return bRunning;
}

void RvTaskManager::DeleteMessages(std::vector<RvTaskMessage*>& kMessages)
{
    std::vector<RvTaskMessage*> kDone;
    // The list is emptied before any message is deleted, so a destructor that queues something
    // adds to kMessages and does not disturb this loop.
    kDone.swap(kMessages);
    for (RvTaskMessage* pkMessage : kDone) {
        pkMessage->m_bOwned = false;
        delete pkMessage;
    }
    // The storage serves the next tick, unless the destructors queued something meanwhile.
    if (kMessages.empty()) {
        kDone.clear();
        kMessages.swap(kDone);
    }
}

void RvTaskManager::Shutdown()
{
    // Cleared first, so messages posted from here on are deleted by Accept.
    m_bActive = false;
    // Called from inside a task: the walk is still using the list and the active messages, so the
    // tasks are just marked. They are unlinked by a later Tick or Shutdown made outside the walk.
    if (m_iWalking > 0) {
        for (RvTask* pkTask : m_kTasks) {
            if (pkTask)
                pkTask->m_iState = RvTask::STATE_ENDING;
        }
        return;
    }
    DeleteMessages(m_kPending);
    DeleteMessages(m_kActive);
    // Registration is still possible while inactive, so each round marks and removes whatever the
    // destructors of the previous round added. Tasks without auto-delete are unlinked and left to
    // their owner.
    for (int iRound = 0; iRound < MAX_SHUTDOWN_ROUNDS && !m_kTasks.empty(); ++iRound) {
        for (RvTask* pkTask : m_kTasks) {
            if (pkTask)
                pkTask->m_iState = RvTask::STATE_ENDING;
        }
        UpdateTaskStates();
    }
    // Messages the destructors posted meet an inactive manager and are already gone.
}

size_t RvTaskManager::GetTaskCount() const
{
    // Slots emptied during a walk are not counted; tasks that are starting or ending are.
    size_t uiCount = 0;
    for (RvTask* pkTask : m_kTasks) {
        if (pkTask)
            ++uiCount;
    }
    return uiCount;
}

void RvTaskManager::ForgetTask(RvTask* pkTask)
{
    auto it = m_kBySerial.find(pkTask->m_iSerial);
    // The entry must really hold this task before its position is erased or emptied.
    if (it == m_kBySerial.end() || *it->second != pkTask)
        return;
    TaskList::iterator kIt = it->second;
    m_kBySerial.erase(it);
    // A walk may be standing on this element, and erasing it would break its iterator. The null
    // also tells the walk that the task is gone.
    if (m_iWalking > 0)
        *kIt = nullptr;
    else
        m_kTasks.erase(kIt);
    // Otherwise a message posted later in the same call would read the sender's serial from a
    // deleted task.
    if (m_pkCurrentTask == pkTask)
        m_pkCurrentTask = nullptr;
    pkTask->m_pkManager = nullptr;
}

void RvTaskManager::DropEmptySlots()
{
    // In a nested send the outer walk still holds a position, so the outermost one does the
    // cleaning.
    if (m_iWalking > 0)
        return;
    for (TaskList::iterator kIt = m_kTasks.begin(); kIt != m_kTasks.end();) {
        if (*kIt)
            ++kIt;
        else
            kIt = m_kTasks.erase(kIt);
    }
}

// The message is given away whatever the result, except when the manager already owned it. False
// means it was not queued, for instance because the manager is inactive.
bool PostToAllTasks(RvTaskMessage* pkMessage)
{
    if (RvTaskManager* pkManager = RvTaskManager::GetInstance())
        return pkManager->PostMessage(pkMessage);
    delete pkMessage;
    return false;
}

// A type id of 0 or below is refused and the message deleted, so a missing type cannot turn into a
// message to every task.
bool PostToTaskType(RvTaskMessage* pkMessage, int32_t iTypeId)
{
    if (RvTaskManager* pkManager = RvTaskManager::GetInstance())
        return pkManager->PostMessageToType(pkMessage, iTypeId);
    delete pkMessage;
    return false;
}
