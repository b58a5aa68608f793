#pragma once
// The clan task (type 108, "RvInterfaceClanTask"): window 274 shows the own clan's members from the player data,
// sorted by one of five columns; the task carries out the member's clan actions (invite by name, leave, disband,
// expel, master hand-over, rank-1 change, the own comment) and the member popup's contact actions, asking for
// confirmation through the clan confirmation tasks and posting the requests for the game-server network task.
// It never writes the clan: the network handlers do, and each clan notice schedules a rebuild.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvClanMemberEntry.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/records/RvSocialRecords.h"

#include <cstdint>
#include <string>
#include <vector>

class RvTaskMessage;
class RvUI_Window_Clan;
class RvUI_Window_PopupMenu;
struct RvPlayerData;

// The member record under the name the clan's screens use.
typedef RvClanMemberRecord RvClanMemberData;

class RvInterfaceClanTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_CLAN;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_CLAN;
    static constexpr int32_t POPUP_WINDOW_ID = RV_WINDOW_POPUP_MENU;
    // The code the task asks its confirmation dialog to answer with (parameter 1: 0 yes, 1 no).
    static constexpr uint32_t CONFIRM_ANSWER = 890;
    static constexpr int32_t POPUP_MODE = 4;
    static constexpr int POPUP_ENTRIES = 29;
    static constexpr int COLUMNS = 5;
    static constexpr int32_t MAX_MEMBERS = 100;
    static constexpr float REFRESH_DELAY = 0.5f;
    enum Pending : uint16_t
    {
        PENDING_NONE = 0,
        PENDING_DISBAND = 1,
        PENDING_MASTER = 2,
        PENDING_RANK = 3,
        PENDING_EXPEL = 4,
        PENDING_LEAVE = 5,
    };
    enum Confirm : uint8_t
    {
        CONFIRM_NONE = 0,
        CONFIRM_INVITE = 1,
        CONFIRM_DISBAND = 2,
        CONFIRM_LEAVE = 3,
        CONFIRM_EXPEL = 6,
        CONFIRM_MASTER = 12,
        CONFIRM_RANK_UP = 13,
        CONFIRM_RANK_DOWN = 14,
    };

    RvInterfaceClanTask();
    ~RvInterfaceClanTask() override;
    static RvTask* Create(const RvTaskMessage* pkRequest);

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    bool BuildMemberList();
    bool RefreshButtons();
    void ShowOwnInfo();

    // The member's status class and rank as the window shows them.
    static uint32_t StatusClassOf(const RvClanMemberData& kMember);
    static uint32_t RankOf(uint8_t ucRank);
    static RvClanMemberEntry MakeEntry(const RvClanMemberData& kMember, const char* pcClanZoneName);
    // Sorts the member vector by the column: flag 0 the column's own order, flag 1 the reverse.
    static void SortMembers(std::vector<RvClanMemberData*>& kMembers, int iColumn, uint8_t ucFlag);

    const std::vector<RvClanMemberEntry>& GetEntries() const { return entries; }
    const RvClanMemberEntry& GetOwnEntry() const { return own; }
    uint16_t GetPendingOperation() const { return pendingOperation; }
    uint8_t GetConfirmType() const { return confirmType; }
    uint16_t GetButtonFlags() const { return buttonFlags; }
    int32_t GetPopupTarget() const { return popupTarget; }
    int GetActiveColumn() const { return activeColumn; }
    uint8_t GetDirection(int i) const { return i >= 0 && i < COLUMNS ? directions[i] : 0; }
    const std::string& GetInviteName() const { return inviteName; }
    bool IsRefreshArmed() const { return refreshArmed != 0; }

private:
    RvUI_Window_Clan* Window() const;
    RvUI_Window_PopupMenu* Popup() const;
    bool OpenWindow();
    void CloseWindow();
    void EndSelf();
    void ClosePopup();
    int OwnRank() const;
    bool MemberActionsAllowed() const;
    bool CanAct() const;
    bool PartyInviteAllowed(const RvClanMemberEntry& kEntry) const;
    bool FriendRequestAllowed(const RvClanMemberEntry& kEntry) const;
    bool ExpelAllowed() const;
    const RvClanMemberEntry* Target(int32_t iRow) const;
    void ScheduleRefresh();
    void OnCommand(int32_t iHandle, int32_t iCommand);
    void OnWindowCommand(int32_t iCommand);
    void OnPopupCommand(int32_t iCommand);
    void OnHeader(int32_t iColumn);
    void OnMemberEvent(int32_t iRow, int32_t iKind);
    void OnConfirmed(int32_t iButton, int32_t iValue);
    void OnNameInput(int32_t iCancel, const char* pcName);
    void OnComment();
    void AskConfirmation(uint8_t ucType, int32_t iTextId, bool bWithName);
    void AskInviteName();
    void CheckPopup();

    int32_t windowHandle = 0;
    std::string clanName;
    RvClanMemberEntry own;
    std::vector<RvClanMemberEntry> entries;
    int32_t clanId = -1;
    uint8_t ready = 0;
    int32_t memberCount = 0;
    uint16_t pendingOperation = PENDING_NONE;
    uint8_t confirmType = CONFIRM_NONE;
    uint16_t buttonFlags = 2;
    float refreshDue = 0.0f;
    uint8_t refreshRebuild = 0;
    uint8_t refreshArmed = 0;
    int activeColumn = 0;
    uint8_t columnIds[COLUMNS] = {0, 1, 2, 3, 4};
    uint8_t directions[COLUMNS] = {1, 1, 1, 1, 1};
    uint8_t lastPendingKind = 0;
    std::string inviteName;
    int32_t popupTarget = -1;
    int32_t lastPopupTarget = -1;
    uint8_t popupOpen = 0;
};
