#pragma once
// Moves the vertex morphing of geometry morphers onto one engine worker thread. While a frame
// is open (OpenFrame), a morpher's update may queue an update task instead of morphing at draw
// time; CloseFrame queues the signal task behind them and WaitFrame blocks until the worker has
// reached it. Only one manager exists per process, made by CreateInstance; without one
// CanDefer is false and every morph stays on the thread that draws.
//
// The work semaphore counts queued work (maximum 33: 32 update tasks and the signal); the frame
// gate (maximum 1) orders frames. The queues and the free-slot mask are guarded by the
// manager's lock; the morphs run outside it.

#include "engine/animation/NiGeomMorpherController.h"
#include "engine/system/NiObjectNET.h"
#include "engine/system/NiTaskManager.h"
#include "engine/system/NiWorkerThread.h"

#include <windows.h>

#include <atomic>
#include <cstdint>

class NiGeomMorpherTaskManager;

// Runs one morpher's morph, then lets go of it and returns its slot.
class NiGeomMorpherUpdateTask : public NiTask
{
    NI_DECLARE_CLASS(NiGeomMorpherUpdateTask);

public:
    NiGeomMorpherUpdateTask();
    ~NiGeomMorpherUpdateTask() override;

    // Holds the controller and its target until the task has run or been removed.
    void Bind(NiGeomMorpherController* pkController);
    NiGeomMorpherController* GetController() const { return m_spController; }

    void Run() override;
    // Unrun: both references are released and the slot returned.
    bool OnRemoved() override;

private:
    friend class NiGeomMorpherTaskManager;
    void Release();

    NiGeomMorpherControllerPtr m_spController;
    NiObjectNETPtr m_spTarget;
    NiGeomMorpherTaskManager* m_pkManager;
    unsigned int m_uiSlot;
};

// Opens the frame gate once the worker has reached the end of a frame.
class NiGeomMorpherSignalTask : public NiTask
{
    NI_DECLARE_CLASS(NiGeomMorpherSignalTask);

public:
    explicit NiGeomMorpherSignalTask(NiGeomMorpherTaskManager* pkManager = nullptr);
    void Run() override;

private:
    NiGeomMorpherTaskManager* m_pkManager;
};

class NiGeomMorpherTaskManager : public NiTaskManager
{
    NI_DECLARE_CLASS(NiGeomMorpherTaskManager);

public:
    static constexpr unsigned int MAX_UPDATE_TASKS = 32;
    static constexpr LONG WORK_SEMAPHORE_MAX = 33;
    static constexpr unsigned int UPDATE_PRIORITY = 1;

    NiGeomMorpherTaskManager(unsigned int uiTasks, bool bAllowSharedData);
    ~NiGeomMorpherTaskManager() override;

    // The process-wide manager. CreateInstance answers true at once when one exists.
    static bool CreateInstance(unsigned int uiTasks, bool bAllowSharedData);
    static void DestroyInstance();
    static NiGeomMorpherTaskManager* GetInstance();

    // Frames. The waits take a limit in milliseconds (INFINITE by default) and answer whether
    // they got through; all answer false without a manager.
    static bool OpenFrame(DWORD dwTimeout = INFINITE);
    static bool CloseFrame();
    static bool WaitFrame(DWORD dwTimeout = INFINITE);
    static bool ReleaseFrame();
    static bool IsFrameOpen();
    static bool SetWorkerPriority(int iPriority);
    static bool SetWorkerAffinity(DWORD_PTR uiMask, DWORD uiIdealProcessor);

    // A manager exists, its frame is open, and the target's geometry data is the target's
    // alone unless shared data is allowed.
    static bool CanDefer(NiGeomMorpherController* pkController);

    // The free update task of the lowest slot, or null.
    NiGeomMorpherUpdateTask* AcquireUpdateTask();
    void ReleaseUpdateTask(NiGeomMorpherUpdateTask* pkTask);

    unsigned int GetUpdateTaskCount() const { return m_uiTasks; }
    uint32_t GetFreeSlotMask() const { return m_uiFreeSlots.load(); }
    LONG GetWorkCount() const { return m_lWorkCount.load(); }
    LONG GetGateCount() const { return m_lGateCount.load(); }
    NiGeomMorpherSignalTask& GetSignalTask() { return m_kSignalTask; }
    NiWorkerThread* GetWorkerThread() const { return m_pkThread; }

    bool Enqueue(NiTask* pkTask, unsigned int uiPriority) override;
    int StartUp() override;
    bool RunNext(unsigned int uiPriority) override;
    bool AbortAll() override;
    int ShutDown() override;

private:
    friend class NiGeomMorpherSignalTask;
    class WorkerProc;

    void ReleaseWork(LONG lCount);
    bool WaitGate(DWORD dwTimeout);
    void ReleaseGate();

    HANDLE m_hWork;
    std::atomic<LONG> m_lWorkCount;
    HANDLE m_hGate;
    std::atomic<LONG> m_lGateCount;
    NiGeomMorpherSignalTask m_kSignalTask;
    std::atomic<uint32_t> m_uiFreeSlots;
    NiWorkerThread* m_pkThread;
    WorkerProc* m_pkProc;
    NiGeomMorpherUpdateTask* m_pkTasks;
    unsigned int m_uiTasks;
    std::atomic<uint8_t> m_ucFrameOpen;
    bool m_bAllowSharedData;

    static NiGeomMorpherTaskManager* ms_pkInstance;
};
