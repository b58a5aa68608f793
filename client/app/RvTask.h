#pragma once
// Base of every game task. A task is registered with the task manager (RvTaskManager),
// which gives it its registered name, a serial and a place in the run order, runs it once
// a tick and delivers its messages.
//
// Life of a task: registered in the starting state (1), or running (2) when registered to
// start at once; a starting task becomes running at the next tick. On its first run the
// manager calls Initialize, on each later run Update; messages reach a running task once it
// has been initialised, paused or not. A false result from Initialize, Update or RecvMsg, or
// End, puts the task in the ending state (3): it gets nothing more, and at the next tick the
// manager unlinks it and deletes it when it was registered with auto-delete.

#include "engine/system/NiMemory.h"

#include <cstdint>

class RvTaskManager;
class RvTaskMessage;

class RvTask : public NiMemObject
{
public:
    static constexpr int NAME_SIZE = 64; // 63 characters and the terminator

    enum State
    {
        STATE_UNREGISTERED = 0,
        STATE_STARTING = 1,
        STATE_RUNNING = 2,
        STATE_ENDING = 3,
    };

    // Name "no name", type 0, every field 0; counts the task among the live tasks.
    RvTask();
    // A task deleted while it is registered leaves its manager first.
    virtual ~RvTask();
    RvTask(const RvTask&) = delete;
    RvTask& operator=(const RvTask&) = delete;

    // A paused task is skipped by the run loop but still receives messages.
    virtual void SetPause(bool bPause);
    // Called once, on the task's first run; false ends the task.
    virtual bool Initialize();
    // Called on every later run; false ends the task.
    virtual bool Update();
    // Called for each message delivered to the task; false ends the task. The message
    // belongs to the manager.
    virtual bool RecvMsg(RvTaskMessage* pkMessage);

    // Asks the manager to end this task at the next tick (state 3).
    void End();

    const char* GetName() const { return m_acName; }
    int32_t GetSerial() const { return m_iSerial; }
    int32_t GetTypeId() const { return m_iTypeId; }
    int GetState() const { return m_iState; }
    bool IsPaused() const { return m_ucPaused != 0; }
    bool IsAutoDelete() const { return m_ucAutoDelete != 0; }
    bool IsInitialized() const { return m_bInitialized; }
    int32_t GetRunOrder() const { return m_iRunOrder; }
    float GetInterval() const { return m_fInterval; }
    // The manager's clock (seconds) at registration, and again each time the manager calls
    // the task in a tick: "now" for the task's timers.
    float GetTaskTime() const { return m_fTaskTime; }
    // Seconds between the task's previous run and its current one.
    float GetElapsedTime() const { return m_fElapsedTime; }
    // A checkpoint marker for diagnostics; task code sets it, the framework never reads it.
    int32_t GetStep() const { return m_iStep; }
    void SetStep(int32_t iStep) { m_iStep = iStep; }

    RvTaskManager* GetManager() const { return m_pkManager; }

    // Tasks alive in the program now.
    static int GetLiveCount();

protected:
    // The name (cut at 63 characters; null is ignored) and the type id, set by the derived
    // constructor; registration replaces the name.
    void SetName(const char* pcName);
    void SetTypeId(int32_t iTypeId) { m_iTypeId = iTypeId; }

private:
    friend class RvTaskManager;

    char m_acName[NAME_SIZE];
    int32_t m_iSerial;
    int32_t m_iTypeId;
    int m_iState;
    uint8_t m_ucPaused;
    uint8_t m_ucAutoDelete;
    bool m_bInitialized;
    int32_t m_iRunOrder;
    float m_fInterval;
    float m_fTaskTime;
    float m_fLastRunTime;
    float m_fElapsedTime;
    int32_t m_iStep;
    RvTaskManager* m_pkManager;
};
