/*
 * Gives the board tasks null-tolerant access to the player data, builds and reads the request that
 * opens a board entry, and runs the comment window that sends a message to an entry's poster. The
 * lookups build on one another, from task manager to player info to player data, so a missing link
 * yields null at the end of the chain. The message task takes its entry from the request, opens
 * its window in Initialize and from then on acts only on control messages. Whatever ends it goes
 * through an end request posted to the process manager, and the destructor closes a window that is
 * still open.
 */
#include "client/tasks/RvBoardWindowTask.h"
#include "client/tasks/RvBoardMessageTask.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Comment.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvPlayerInfo.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSearchListMessages.h"
#include "engine/system/NiLog.h"

#include <string>

RvTaskManager* BoardManager()
{
    return RvTaskManager::GetInstance();
}

RvPlayerInfo* BoardPlayerInfo()
{
    RvTaskManager* pkManager = BoardManager();
    return pkManager ? dynamic_cast<RvPlayerInfo*>(pkManager->FindTask(RvPlayerInfo::TYPE_ID)) : nullptr;
}

RvPlayerData* BoardPlayerData()
{
    RvPlayerInfo* pkInfo = BoardPlayerInfo();
    return pkInfo ? pkInfo->GetPlayerData() : nullptr;
}

const RvGameInfoTask* BoardGameInfo()
{
    RvTaskManager* pkManager = BoardManager();
    return pkManager ? dynamic_cast<RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
}

const char* BoardOwnName()
{
    RvPlayerInfo* pkInfo = BoardPlayerInfo();
    const RvUnitStatus* pkStatus = pkInfo ? pkInfo->GetPlayerStatus() : nullptr;
    return pkStatus ? pkStatus->m_name : nullptr;
}

// Takes over the message: the caller must pass one made with new and not touch it afterwards,
// since without the manager it is deleted here.
void BoardPost(RvTaskMessage* pkMessage)
{
    if (RvTaskManager* pkManager = BoardManager())
        pkManager->PostMessage(pkMessage);
    else
        delete pkMessage;
}

bool IsBoardTitleClose(const RvTaskMessage& kEvent)
{
    // The close control's sub id, and the action of a click on it.
    constexpr int32_t CLOSE_ACTION = 4;
    return kEvent.GetParam1() == GCD::SUB_CLOSE && kEvent.GetParam2() == CLOSE_ACTION;
}

// The order of the values is shared with ReadBoardEntryRequest, which takes the kind from value 0
// and the ownership from value 1; change both together. The last 0 is not read there.
RvTaskMessage* MakeBoardEntryRequest(int32_t iInterfaceNumber, int32_t iEntryId, uint8_t ucKind, uint8_t ucOwnership)
{
    return new RvProcRequestMessage(iInterfaceNumber, iEntryId, ucKind, ucOwnership, 0);
}

bool ReadBoardEntryRequest(const RvTaskMessage* pkRequest, int32_t& iEntryId, uint8_t& ucKind, uint8_t& ucOwnership)
{
    const RvProcRequestMessage* pkOpen = dynamic_cast<const RvProcRequestMessage*>(pkRequest);
    // A null request also ends here, because dynamic_cast of null gives null. The message task's
    // constructor relies on the outputs staying untouched to keep its noEntry id and kind 0.
    if (!pkOpen)
        return false;
    iEntryId = pkOpen->GetParam2();
    ucKind = static_cast<uint8_t>(pkOpen->GetValue(0));
    ucOwnership = static_cast<uint8_t>(pkOpen->GetValue(1));
    return true;
}

// The message task of a board entry.

namespace {
constexpr int BM_LOG = 12;
// The buttons of the comment window.
constexpr int32_t BM_BUTTON_SEND = 0;
constexpr int32_t BM_BUTTON_CANCEL = 1;

} // namespace

// Only a reference to the board description is kept, so it must outlive the task.
RvBoardMessageTask::RvBoardMessageTask(const Board& kBoard, const RvTaskMessage* pkRequest)
    : RvBoardWindowTask(kBoard.typeId, kBoard.name, WINDOW_ID), board(kBoard), entryId(kBoard.noEntry)
{
    uint8_t ucOwnership = 0;
    if (!ReadBoardEntryRequest(pkRequest, entryId, kind, ucOwnership))
        NiLogMessage(BM_LOG, "%s> started without an entry\n", board.name);
}

RvBoardMessageTask::RvBoardMessageTask(const Board& kBoard, int32_t iEntryId, uint8_t ucKind)
    : RvBoardWindowTask(kBoard.typeId, kBoard.name, WINDOW_ID), board(kBoard), entryId(iEntryId), kind(ucKind)
{
}

RvBoardMessageTask::~RvBoardMessageTask()
{
    // After CloseAndEnd the handle is already 0, so this second close finds no window and does
    // nothing.
    CloseWindow();
}

bool RvBoardMessageTask::Initialize()
{
    if (!OpenWindow()) {
        NiLogMessage(BM_LOG, "%s> the comment window cannot be opened\n", board.name);
        // Initialize still returns true without a window; the task is removed through the same end
        // request as a normal close.
        PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, board.typeId, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
    }
    return true;
}

bool RvBoardMessageTask::Update()
{
    return true;
}

void RvBoardMessageTask::Send()
{
    RvUI_Window_Comment* pkWindow = Window();
    RvPlayerInfoAccess* pkInfo = RvTaskManager::GetInstance() ? FindPlayerInfoAccess() : nullptr;
    RvPlayerData* pkData = pkInfo ? pkInfo->GetPlayerData() : nullptr;
    if (pkWindow && pkData) {
        const bool bMarked = kind == board.markedKind;
        // The text is copied out before CloseAndEnd closes the window it comes from, and the same
        // copy goes into both the message and the last-message slot.
        const std::string kText = pkWindow->GetCommentUtf8();
        PostToAllTasks(new RvSearchSendMessage(bMarked ? board.markedMessage : board.otherMessage, kText, entryId));
        auto kSent = pkData->m_latestSent.find(bMarked ? board.markedSlot : board.otherSlot);
        // Only a slot that already exists is updated; a missing one is not created, and the
        // message has been posted either way.
        if (kSent != pkData->m_latestSent.end()) {
            kSent->second.m_postId = entryId;
            kSent->second.m_text = kText;
        }
    } else {
        NiLogMessage(BM_LOG, "%s> nothing sent: no window or no player data\n", board.name);
        // With a window but no player data, the board decides whether the window stays open with
        // its text. Without a window the task ends in any case.
        if (pkWindow && !board.endsWithoutPlayerData)
            return;
    }
    CloseAndEnd();
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    // The detail task may have ended on its own, so its end is requested only while it exists.
    if (pkManager && pkManager->TaskExists(board.detailTask))
        PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, board.detailTask, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

void RvBoardMessageTask::CloseAndEnd()
{
    CloseWindow();
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, board.typeId, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool RvBoardMessageTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    if (pkMessage->GetCode() == RvTaskMessage956::CODE) {
        if (IsBoardTitleClose(*pkMessage))
            CloseAndEnd();
    } else if (pkMessage->GetCode() == RvTaskMessage957::CODE && pkMessage->GetParam2() == 0) {
        if (pkMessage->GetParam1() == BM_BUTTON_SEND)
            Send();
        else if (pkMessage->GetParam1() == BM_BUTTON_CANCEL)
            CloseAndEnd();
    }
    return true;
}
