#pragma once
// The party operation task (type 89, "InterfacePartyOperate"): window 250 shows the party's members from the
// player data, sorted by one of three columns, with the drop rule and the recruit toggles; the task turns the
// player's actions into requests (invite by name and its cancellation, leave, disband, the drop rule through
// window 251, hand the leadership over, expel, a friend request, a whisper, the recruit state). It never writes
// the party: the player-information update does, and each party notice only marks the list for a rebuild.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class RvTaskMessage;
class RvUI_Window_Party;
class RvUI_Window_Party_DRuleChange;
class RvUI_Window_PopupMenu;
struct RvPlayerData;

class RvInterfacePartyOperateTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_PARTY_OPERATE;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_PARTY;
    static constexpr int32_t RULE_WINDOW_ID = RV_WINDOW_PARTY_D_RULE_CHANGE;
    static constexpr int32_t MENU_WINDOW_ID = RV_WINDOW_POPUP_MENU;
    static constexpr int32_t MENU_CONTEXT = 3;
    static constexpr int MENU_ENTRIES = 29;
    static constexpr int COLUMNS = 3;
    static constexpr size_t MAX_MEMBERS = 5;
    static constexpr uint32_t INVITE_ANSWER = 913;
    static constexpr int32_t TEXT_INVITE_PROMPT = 26110;
    // The pending-request kinds this task reads and writes.
    static constexpr uint8_t KIND_NONE = 0;
    static constexpr uint8_t KIND_FRIEND_TYPING = 1;
    static constexpr uint8_t KIND_FRIEND_SENT = 2;
    static constexpr uint8_t KIND_INVITE_TYPING = 8;
    static constexpr uint8_t KIND_INVITE_SENT = 9;

    // One member in display order.
    struct PartyRow
    {
        int32_t unitId = 0;
        std::string name;
        int32_t zoneId = 0;
        std::string zoneName;
        bool leader = false;
        bool self = false;
    };

    RvInterfacePartyOperateTask();
    ~RvInterfacePartyOperateTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    bool OpenPartyWindow();
    bool RefreshMemberList();
    void SortMembers();
    void SendMemberList();
    bool SendDropRuleDisplay();
    bool RefreshButtons();
    bool RefreshRecruitToggles();
    void SendRecruitState();
    bool OpenDropRuleWindow();
    bool SetDropRuleWindowValue();
    bool ApplyDropRule();
    void CloseDropRuleWindow();
    bool ToggleInvite();
    bool CanInvite() const;
    bool CancelInvite();
    void OnInviteDialogAnswer(int32_t iAnswer);
    bool CanRequestFriend(int32_t iRow) const;
    bool RequestFriend();
    bool CancelFriendRequest();
    bool OpenMemberMenu(int32_t iRow);
    void CloseMemberMenu();
    void CheckMenuOutsideClick();
    bool WhisperToMember();
    bool AppointLeader();
    bool ExpelMember();
    bool DisbandParty();
    void LeaveParty();
    void HighlightRow(int32_t iRow);
    void EndSelf();

    // Rule numbers of the server and the window's display values: 0 and 1 swapped, 2 kept, -1 for no other value.
    static int32_t RuleToDisplay(int32_t iRule);
    static int32_t DisplayToRule(int32_t iDisplay);
    // Sorts the rows by the column: ascending, or the same order read backwards.
    static void SortRows(std::vector<PartyRow>& kRows, int32_t iColumn, bool bAscending);

    const std::vector<PartyRow>& GetRows() const { return rows; }
    int32_t GetSortColumn() const { return sortColumn; }
    bool IsAscending(int i) const { return i >= 0 && i < COLUMNS && ascending[i]; }
    bool IsMinimised() const { return minimised; }
    bool IsLeader() const { return leader; }
    bool IsMenuOpen() const { return menuOpen; }
    int32_t GetMenuRow() const { return menuRow; }
    int32_t GetMenuMemberId() const { return menuMemberId; }
    uint8_t GetRecruitState() const { return recruitState; }
    uint32_t GetButtonFlags() const { return buttonFlags; }

private:
    RvUI_Window_Party* PartyWindow() const;
    RvUI_Window_Party_DRuleChange* RuleWindow() const;
    static RvUI_Window_PopupMenu* MemberMenu();
    void OnWindowEvent(const RvTaskMessage& kMessage);
    void OnCommand(int32_t iHandle, int32_t iValue);
    void OnListEvent(int32_t iHandle, int32_t iValue, int32_t iButton);
    void OnToggleRequest();
    void EndInviteDialog();
    uint8_t ReadRecruitState() const;
    const PartyRow* MenuTarget() const;

    int32_t partyWindow = 0;
    bool minimised = false;
    int32_t ownUnitId = -1;
    bool dropRuleDue = false;
    bool listDue = false;
    uint8_t lastPendingKind = 0;
    std::vector<PartyRow> rows;
    int32_t sortColumn = 0;
    bool ascending[COLUMNS] = {true, true, true};
    int32_t ruleWindow = 0;
    uint8_t recruitState = 0;
    int32_t menuRow = -1;
    int32_t menuMemberId = -1;
    bool menuOpen = false;
    bool leader = false;
    uint32_t buttonFlags = 0;
};
