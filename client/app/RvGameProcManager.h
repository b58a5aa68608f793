#pragma once
// The game process manager (task type 17), registered by the game scene. It opens and ends
// the game's processes: the interface tasks of the features (message 846 by interface
// number, 860 for shops), the move processes (start messages 55-68, 83, 235), the logout
// request (25) and the standing processes of the game scene (StartDefaultProc). The tasks
// themselves belong to later subsystems and are built through RvTaskFactory by task type id;
// a type nobody registered is not opened.
//
// Every process it starts goes through RegisterProcess, which keeps one slot per task type:
// the serial of the process it started last, its state (1 running, 2 paused), and the type's
// block and pause counts. While a type's block count is above 0 no process of it is started,
// and the running one ends when the count leaves 0; while its pause count is above 0 its
// process is paused, and resumed when the count returns to 0 (messages 20-23, ChangeCounts).
// Starting a process runs its type's start rules (starting type 20, 21 or 30 ends the
// processes of types 20 and 21, starting 26 or 27 ends those of 26 and 27; a rule may also
// add block and pause requests to further types, which ending the process takes back).
// Message 19 ends the process of a type through its slot; nothing happens without one.
//
// The server's end of a logout (218, 0 or more) while the logout request of mode 0 (back to
// the character list) or 1 (leaving the game) runs starts the logout task ("Logout", which
// saves the window layout when it goes); the game scene then takes the road of that mode.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <map>
#include <vector>

class RvTaskManager;
class RvTaskMessage;

class RvGameProcManager : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_GAME_PROC_MANAGER;
    static constexpr const char* TASK_NAME = "GameProcManager";

    enum SlotState
    {
        SLOT_EMPTY = 0,
        SLOT_RUNNING = 1,
        SLOT_PAUSED = 2,
    };

    struct ProcessSlot
    {
        int32_t m_iSerial;
        int m_iState;
        int m_iBlockCount;
        int m_iPauseCount;
    };

    // What starting a process of a type does to other types (at most four of each kind; 0
    // ends a list): end their processes, and add one block or pause request to each, which
    // the end of the process takes back.
    struct ProcessRule
    {
        int32_t m_iTypeId;
        int32_t m_aiEnds[4];
        int32_t m_aiBlocks[4];
        int32_t m_aiPauses[4];
    };

    RvGameProcManager();
    ~RvGameProcManager() override;

    // Empties the slots of processes that ended by themselves, taking back what their start
    // rules added.
    bool Update() override;
    // 19, 20-23, 25, 161, 218, 846, 860 and the start messages.
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // The task manager's RegisterTask under the slot rules above. False, with the task deleted
    // when auto-delete is set and the manager did not take it, when the type is blocked or the
    // registration is refused.
    bool RegisterProcess(RvTask* pkTask, const char* pcName, int32_t iRunOrder, float fInterval, bool bAutoDelete,
                         bool bStartRunning);
    // Ends the slot's process (at the next tick), empties the slot and takes back what the
    // type's start rule added. False when the slot holds no process.
    bool EndProcessByType(int32_t iTypeId);
    // Adds the deltas to a type's pause and block counts (never below 0) and applies what
    // the change means to its process.
    void ChangeCounts(int32_t iTypeId, int iPauseDelta, int iBlockDelta);

    // 846: the interface process of param1 (an RvProcRequestMessage, an RvDialogRequestMessage,
    // an RvProcRequestTextMessage or a plain message). The process of that type when one
    // runs (after passing the request on where the feature wants it), else the new one, or
    // null.
    RvTask* StartProcess(const RvTaskMessage* pkRequest);
    // 860: the shop of kind param1 unless one of its type exists; the new or running task.
    RvTask* StartShop(const RvTaskMessage* pkRequest);
    // Processes started by a message of their own (move processes, the logout request, ...);
    // null when the message starts nothing.
    RvTask* StartMessageProcess(const RvTaskMessage* pkRequest);
    // The standing processes of the game scene, in order; a type already registered is left.
    void StartDefaultProc();
    // 161: the game server is lost. Asks for the system message (interface 19) of client message 25000, kind 1,
    // requested by this task's type: its acknowledgement (961) starts the logout task.
    void DisconnectGameServer();
    // Ends the process of every slot (the game scene ends).
    void EndAllProcesses();
    // The mode of the logout the server has finished (0 character list, 1 leaving the game), -1 before one.
    int32_t GetFinishedLogout() const { return m_iFinishedLogout; }

    // The slot of a type, or null when the manager never kept one.
    const ProcessSlot* GetSlot(int32_t iTypeId) const;
    // Adds or replaces the start rule of a type (for the features whose processes hold
    // others back).
    static void SetProcessRule(const ProcessRule& kRule);
    static void RemoveProcessRule(int32_t iTypeId);

private:
    // The manager it is registered with, else the program's.
    RvTaskManager* Manager() const;
    ProcessSlot& Slot(int32_t iTypeId);
    RvTask* FindProcess(int32_t iTypeId) const;
    RvTask* OpenTask(int32_t iTypeId, const char* pcName, int32_t iRunOrder, const RvTaskMessage* pkRequest);
    void ApplyStartRule(int32_t iTypeId);
    void UndoStartRule(int32_t iTypeId);
    void PostToType(RvTaskMessage* pkMessage, int32_t iTypeId);
    void FinishLogout(int32_t iResult);

    std::map<int32_t, ProcessSlot> m_kSlots;
    int32_t m_iLogoutMode = -1;
    int32_t m_iFinishedLogout = -1;
};
