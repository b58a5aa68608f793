#pragma once
// The frame of a board entry's detail (the party and trade boards): the task of one window that shows one entry. It
// opens from the 846 request of MakeBoardEntryRequest, asks for another player's details once and shows them a
// moment after they arrived, and from the window opens or ends the message task, withdraws an own entry or closes.
// While it runs, the board's show message puts another entry in the window.

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/tasks/RvBoardWindowTask.h"
#include "engine/system/NiLog.h"

#include <cstdint>

template <class TWindow> class RvBoardDetailTask : public RvBoardWindowTask<TWindow>
{
public:
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    int32_t GetEntryId() const { return entryId; }
    uint8_t GetOwnership() const { return ownership; }
    uint16_t GetStateFlags() const { return flags; }

public:
    // What tells one board's detail from another's. The codes in pairs are for the first kind of entry and for
    // `secondKind`.
    struct Board
    {
        int32_t typeId;
        const char* name;
        int32_t windowId;
        int32_t messageTaskType;
        int32_t messageInterfaceNumber;
        uint8_t secondKind;
        uint32_t detailRequest[2];
        uint32_t withdraw[2];
        uint32_t detailArrived[2];
        uint32_t showCode;
        // Whether the request that opens the message task is sent at once rather than posted.
        bool sendsMessageRequest;
        // Whether a command counts only with sub id 0.
        bool commandsOfSubIdZero;
    };

protected:
    // The flags every detail keeps; each board's own flags follow them.
    enum BoardFlag : uint16_t
    {
        BOARD_FLAG_REQUESTED = 0x0001,
        BOARD_FLAG_DETAIL_PRESENT = 0x0002,
    };

    // The window's buttons, as its command messages number them.
    enum Command : int32_t
    {
        COMMAND_MESSAGE = 0,
        COMMAND_WITHDRAW = 1,
        COMMAND_CLOSE = 2,
    };

    RvBoardDetailTask(const Board& kBoard, int32_t iEntryId, uint8_t ucKind, uint8_t ucOwnership)
        : RvBoardWindowTask<TWindow>(kBoard.typeId, kBoard.name, kBoard.windowId), board(kBoard), entryId(iEntryId),
          kind(ucKind), ownership(ucOwnership)
    {
    }

    RvBoardDetailTask(const Board& kBoard, const RvTaskMessage* pkRequest, uint8_t ucKind, uint8_t ucOwnership)
        : RvBoardDetailTask(kBoard, -1, ucKind, ucOwnership)
    {
        if (!ReadBoardEntryRequest(pkRequest, entryId, kind, ownership))
            NiLogMessage(LOG, "%s> opened without an entry\n", board.name);
    }

    ~RvBoardDetailTask() override { this->CloseWindow(); }

    // False, and the task ended, when the window cannot be had.
    bool Open()
    {
        timer.Clear();
        if (this->OpenWindow())
            return true;
        NiLogMessage(LOG, "%s::Initialize> window %d cannot open\n", board.name, board.windowId);
        EndTask();
        return false;
    }

    void EndTask()
    {
        PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, board.typeId, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
    }

    // The index of the entry's kind into the code pairs of the board.
    int KindIndex() const { return kind == board.secondKind ? 1 : 0; }

    // Asks the board for the entry's details, once.
    void PostDetailRequest()
    {
        if (flags & BOARD_FLAG_REQUESTED)
            return;
        PostToAllTasks(new RvTaskMessage(board.detailRequest[KindIndex()], entryId, 0));
        flags |= BOARD_FLAG_REQUESTED;
    }

    // Shows the arrived details once their moment has come.
    void RunTimer()
    {
        if (timer.TakeDue(this->GetTaskTime()) == ACTION_SHOW)
            ShowArrivedDetail();
    }

    // The entry's details arrived: its lines are read afresh and shown.
    virtual void ShowArrivedDetail() = 0;
    // The entry id, kind and ownership of the board's show message; false for any other message.
    virtual bool ReadShowMessage(const RvTaskMessage& kMessage) = 0;

    const Board& board;
    int32_t entryId;
    uint8_t kind;
    uint8_t ownership;
    uint16_t flags = 0;

private:
    static constexpr int LOG = 12;
    static constexpr float SHOW_DELAY = 0.5f;

    void EndMessageTask()
    {
        PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, board.messageTaskType, 0),
                       RV_TASK_TYPE_GAME_PROC_MANAGER);
    }

    void OnCommand(int32_t iCommand);

    static constexpr uint8_t ACTION_SHOW = 1;

    RvBoardTimer timer;
};

template <class TWindow> void RvBoardDetailTask<TWindow>::OnCommand(int32_t iCommand)
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    switch (iCommand) {
    case COMMAND_MESSAGE:
        if (!pkManager)
            return;
        if (pkManager->TaskExists(board.messageTaskType))
            EndMessageTask();
        else if (board.sendsMessageRequest)
            pkManager->SendMessageToType(MakeBoardEntryRequest(board.messageInterfaceNumber, entryId, kind, 0),
                                         RV_TASK_TYPE_GAME_PROC_MANAGER);
        else
            PostToTaskType(MakeBoardEntryRequest(board.messageInterfaceNumber, entryId, kind, 0),
                           RV_TASK_TYPE_GAME_PROC_MANAGER);
        return;
    case COMMAND_WITHDRAW:
        PostToAllTasks(new RvTaskMessage(board.withdraw[KindIndex()], entryId, 0));
        this->CloseWindow();
        EndTask();
        return;
    case COMMAND_CLOSE:
        this->CloseWindow();
        EndTask();
        return;
    default:
        return;
    }
}

template <class TWindow> bool RvBoardDetailTask<TWindow>::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    const uint32_t uiCode = pkMessage->GetCode();
    if (uiCode == board.detailArrived[0] || uiCode == board.detailArrived[1]) {
        if (flags & BOARD_FLAG_REQUESTED) {
            timer.Arm(this->GetTaskTime() + SHOW_DELAY, ACTION_SHOW);
            flags = static_cast<uint16_t>((flags & ~BOARD_FLAG_REQUESTED) | BOARD_FLAG_DETAIL_PRESENT);
        }
    } else if (uiCode == board.showCode) {
        if (ReadShowMessage(*pkMessage)) {
            this->Initialize();
            RvTaskManager* pkManager = RvTaskManager::GetInstance();
            if (pkManager && pkManager->TaskExists(board.messageTaskType))
                EndMessageTask();
        }
    } else if (uiCode == RvTaskMessage956::CODE) {
        if (IsBoardTitleClose(*pkMessage)) {
            this->CloseWindow();
            EndTask();
        }
    } else if (uiCode == RvTaskMessage957::CODE) {
        if (!board.commandsOfSubIdZero || pkMessage->GetParam2() == 0)
            OnCommand(pkMessage->GetParam1());
    }
    return true;
}
