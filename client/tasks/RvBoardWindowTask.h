#pragma once
// The frame of the board tasks (the party, trade and clan searches and the party and trade details): a task of
// one window, which it finds or creates and restores when it opens, and closes when it ends; and the 846 request
// that opens a board entry's detail or message task.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "client/app/RvTask.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"

#include <cstdint>

class RvGameInfoTask;
class RvPlayerData;
class RvPlayerInfo;
class RvTaskManager;
class RvTaskMessage;

// What the board tasks read of the game: each null without the task manager or without the task that holds it.
RvTaskManager* BoardManager();
RvPlayerInfo* BoardPlayerInfo();
RvPlayerData* BoardPlayerData();
const RvGameInfoTask* BoardGameInfo();
// The player's own name, as the boards list a poster.
const char* BoardOwnName();
// Posts to every task; without the task manager the message is dropped.
void BoardPost(RvTaskMessage* pkMessage);
// Whether a control event (956) of a board window is its title bar's close.
bool IsBoardTitleClose(const RvTaskMessage& kEvent);

// Sets or clears one state flag.
inline void SetBoardFlag(uint16_t& usFlags, uint16_t usFlag, bool bOn)
{
    usFlags = static_cast<uint16_t>(bOn ? usFlags | usFlag : usFlags & ~usFlag);
}

// The 846 request for the interface: param 2 the entry id, then the board kind (or mode) and the ownership.
RvTaskMessage* MakeBoardEntryRequest(int32_t iInterfaceNumber, int32_t iEntryId, uint8_t ucKind, uint8_t ucOwnership);
// The entry id, kind and ownership of such a request; false, and nothing written, for any other message.
bool ReadBoardEntryRequest(const RvTaskMessage* pkRequest, int32_t& iEntryId, uint8_t& ucKind, uint8_t& ucOwnership);

// A delayed action of a board task: armed with an action and a moment, it hands the action out once the task time is
// past that moment, and is clear again.
class RvBoardTimer
{
public:
    void Arm(float fDue, uint8_t ucAction)
    {
        due = fDue;
        action = ucAction;
        armed = 1;
    }
    void Clear()
    {
        due = 0.0f;
        action = 0;
        armed = 0;
    }
    // The armed action when fNow is past its moment, the timer then cleared; else 0.
    uint8_t TakeDue(float fNow)
    {
        if (!armed || !(fNow > due))
            return 0;
        const uint8_t ucAction = action;
        Clear();
        return ucAction;
    }

private:
    float due = 0.0f;
    uint8_t action = 0;
    uint8_t armed = 0;
};

// The command buttons of the board searches (sub id 0).
enum RvBoardSearchButton : int32_t
{
    BOARD_SEARCH_ENTRY = 0,    // post an entry
    BOARD_SEARCH_OWN = 1,      // the own entries
    BOARD_SEARCH_PREVIOUS = 2, // the previous page
    BOARD_SEARCH_NEXT = 3,     // the next page
    BOARD_SEARCH_CLOSE = 4,
};

template <class TWindow> class RvBoardWindowTask : public RvTask
{
protected:
    RvBoardWindowTask(int32_t iTypeId, const char* pcName, int32_t iWindowId) : windowId(iWindowId)
    {
        SetTypeId(iTypeId);
        SetName(pcName);
    }

    TWindow* Window() const
    {
        return windowHandle ? KvUI_Cast<TWindow>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
    }

    // False, and no window held, when the window cannot be had.
    bool OpenWindow()
    {
        windowHandle = FindOrCreateInterfaceWindow(windowId);
        window = Window();
        if (!window) {
            windowHandle = 0;
            return false;
        }
        window->OnRestore(nullptr, nullptr);
        return true;
    }

    void CloseWindow()
    {
        if (TWindow* pkWindow = Window())
            pkWindow->Close(nullptr);
        windowHandle = 0;
        window = nullptr;
    }

    int32_t windowHandle = 0;
    TWindow* window = nullptr;

private:
    int32_t windowId;
};
