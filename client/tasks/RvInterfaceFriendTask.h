#pragma once
// The friend list task (type 62, "InterfaceFriendList"): window 252 shows the friend list of the player data with
// the own profile line above it, sorted by one of five columns whose state lives in the own player's UI-state
// block; window 253 edits the own status, option and comment. The task registers a friend by name, deletes one
// after a confirmation and offers whisper, party invitation and deletion from the popup menu on a row. It never
// writes the friend list: the player information does, and the task pushes the rows to the window.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class RvTaskMessage;
class RvUI_Window_Friend;
class RvUI_Window_PopupMenu;
struct RvFriendRecord;
struct RvFriendRow;
struct RvPlayerData;

class RvInterfaceFriendTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_FRIEND;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_FRIEND;
    static constexpr int32_t PROFILE_WINDOW_ID = RV_WINDOW_FRIEND_STATUS;
    static constexpr int32_t POPUP_WINDOW_ID = RV_WINDOW_POPUP_MENU;
    static constexpr int32_t POPUP_CONTEXT = 2;
    static constexpr int POPUP_ENTRIES = 29;
    static constexpr int COLUMNS = 5;
    static constexpr size_t MAX_FRIENDS = 100;
    static constexpr uint32_t DELETE_ANSWER = 911;
    static constexpr uint32_t NAME_ANSWER = 912;
    static constexpr uint32_t FULL_PUSH_INTERVAL_MS = 300000;
    static constexpr uint32_t SOON_PUSH_MS = 2000;
    static constexpr size_t COMMENT_BYTES = 48;

    enum ShowMode
    {
        SHOW_OPEN,
        SHOW_TOGGLE,
        SHOW_CLOSE,
    };
    enum Action
    {
        ACTION_NONE = 0,
        ACTION_PROFILE = 2,
        ACTION_NAME_ENTRY = 5,
        ACTION_SORT = 6,
    };

    // The own profile as last handed to the window; the constructor's values make the first comparison differ.
    struct OwnLine
    {
        int32_t reserved = 0;
        char name[64] = {};
        char channelName[32] = {};
        char zoneName[64] = {static_cast<char>(0xFF)};
        char comment[49] = {};
        uint8_t status = 255;
        uint8_t spare = 255;
    };

    RvInterfaceFriendTask();
    ~RvInterfaceFriendTask() override;
    static RvTask* Create(const RvTaskMessage* pkRequest);

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // Sorts the friends by the column (0 order, 1 name, 2 zone, 3 channel, 4 status) in the direction: true the
    // column's ascending order (status: online first), false the reverse.
    static void SortFriends(std::vector<RvFriendRecord*>& kFriends, int iColumn, bool bAscending);
    static RvFriendRow MakeRow(const RvFriendRecord& kRecord);

    const OwnLine& GetOwnLine() const { return ownLine; }
    uint32_t GetNextListPush() const { return nextListPush; }
    int32_t GetDeleteTarget() const { return deleteTargetId; }
    int32_t GetMenuRow() const { return menuRow; }
    bool IsMenuOpen() const { return menuOpen; }
    bool IsRestoreDue() const { return restoreDue; }

private:
    RvUI_Window_Friend* Window() const;
    RvUI_Window_PopupMenu* Popup() const;
    void ShowWindow(ShowMode eMode);
    void RunPendingAction();
    void SyncOwnLine(const RvPlayerData& kData);
    void PushList();
    void PushFriend(int32_t iFriendId);
    void RefreshButtons();
    bool AddAllowed() const;
    bool PartyInviteAllowed(int32_t iRow) const;
    const RvFriendRecord* FriendAt(int32_t iRow) const;
    void OnButton(int32_t iButton);
    void OnRowEvent(int32_t iRow, int32_t iValue);
    void OnPopupCommand(int32_t iHandle, int32_t iEntry);
    void ClosePopup();
    void CheckPopupClick();
    void AskDelete(int32_t iRow);
    void OnDeleteAnswer(const RvTaskMessage& kMessage);
    void OnNameAnswer(int32_t iAnswer);
    void WithdrawRequest();
    void OpenProfile();
    void OnProfileAnswer(int32_t iChoice);
    void Sort(int32_t iColumn);
    void PushSoon();

    OwnLine ownLine;
    int32_t windowHandle = 0;
    bool restoreDue = false;
    uint32_t nextListPush = 0;
    int32_t deleteTargetId = -1;
    int32_t pendingAction = ACTION_NONE;
    int32_t actionArgument = -1;
    uint8_t lastRequestKind = 0;
    int32_t menuRow = -1;
    bool menuOpen = false;
};
