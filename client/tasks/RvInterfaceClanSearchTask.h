/*
 * Declares the state and the private steps of a task whose window has two board sides. The integer
 * mode picks the side: inline helpers turn it into a window page or a page size, so one step can
 * serve both boards. Shown rows are tied to board entries through two id arrays, one for each
 * side, and stateFlags holds the conditions as single bits. The public getters only read this
 * state, while changes go through the private steps and the overridden task entry points.
 */
#pragma once
// The terminal board (type 112, "RvInterfaceClanSearch"): window 308 with the clan board (mode 0) and the member
// board (mode 1). The task keeps no entries: the search-list task holds the boards' pages and the own entries in the
// player data and answers the page requests (791, 793); the network task sends the detail, post, change, delete and
// message requests. Every refill after a reply waits 0.5 s (the deferred action).

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ClanSearch.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvBoardWindowTask.h"

#include <cstdint>
#include <list>
#include <string>

class RvPlayerData;
class RvPlayerInfo;
class RvTaskMessage;
struct RvRequestRecord;

class RvInterfaceClanSearchTask : public RvBoardWindowTask<RvUI_Window_ClanSearch>
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_CLAN_SEARCH;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_CLAN_SEARCH;
    static constexpr int32_t TEXT_ALL_STYLES = 26030;

    // Each value is a single bit, so flags combine in stateFlags: FLAG_OWN_ENTRY |
    // FLAG_CLAN_MASTER is 0x00088. A new flag needs a bit that no enumerator here takes.
    enum StateFlag : uint32_t
    {
        FLAG_PAGE_REQUESTED = 0x00001,
        FLAG_COOL_DOWN = 0x00002,
        FLAG_OWN_ENTRY = 0x00008,
        FLAG_NO_OWN_ENTRY = 0x00010,
        FLAG_FIRST_PAGE = 0x00020,
        FLAG_CACHE_ENDS = 0x00040,
        FLAG_CLAN_MASTER = 0x00080,
        FLAG_CLAN_MEMBER = 0x00100,
        FLAG_DETAIL_REQUESTED = 0x02000,
        FLAG_OTHER_ZONE = 0x04000,
        FLAG_FILLED_FROM_OWN = 0x20000,
        FLAG_LAST_ENTRY_SHOWN = 0x40000,
    };

    RvInterfaceClanSearchTask();
    ~RvInterfaceClanSearchTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    int32_t GetMode() const { return mode; }
    int32_t GetListPage() const { return listPage; }
    int32_t GetRequestedPage() const { return requestedPage; }
    int32_t GetAppliedPage() const { return appliedPage; }
    uint32_t GetStateFlags() const { return stateFlags; }
    int32_t GetDisabledMask() const { return disabledMask; }
    int32_t GetEntryId() const { return entryId; }
    int32_t GetSelectedRow() const { return selectedRow; }
    // Returns a reference into the task, so it is valid only while the task lives, and it shows
    // later changes to the list.
    const std::list<std::string>& GetPlayStyles() const { return playStyles; }

private:
    void EndTask();
    bool LoadChoiceLists();
    bool SetupWindow();
    void ArmAction(uint8_t ucAction, int32_t iEntryId = 0);
    void RunDueAction();
    void ApplyPage();
    void UpdateFlags();
    void UpdateButtons();
    void RequestListPage();
    void RestartList(int32_t iMode);
    void Page(int32_t iIndex);
    // The list, form and entry of a board side; the side's names below.
    void FillList();
    void FillBoardList(int32_t iMode);
    void FillClanList() { FillBoardList(0); }
    void FillMemberList() { FillBoardList(1); }
    void FillForm();
    // Unlike FillClanList, which passes its side on, this calls the same FillForm as the member
    // name does. It does not switch the side, so mode has to be right beforehand.
    void FillClanForm() { FillForm(); }
    void FillMemberForm() { FillForm(); }
    void SubmitForm();
    void OpenEntry();
    void OpenClanEntry() { OpenEntry(); }
    void OpenMemberEntry() { OpenEntry(); }
    void ShowEntry(int32_t iKind, int32_t iEntryId);
    void SendMessageToEntry();
    void DeleteOwnEntry();
    void OnCommand(int32_t iGroup, int32_t iIndex);
    void SetRequestedPage(int32_t iPage) { requestedPage = iPage; }
    int32_t ListWindowPage() const
    {
        return mode == 0 ? RvUI_Window_ClanSearch::PAGE_CLAN_LIST : RvUI_Window_ClanSearch::PAGE_MEMBER_LIST;
    }
    int32_t FormWindowPage() const
    {
        return mode == 0 ? RvUI_Window_ClanSearch::PAGE_CLAN_FORM : RvUI_Window_ClanSearch::PAGE_MEMBER_FORM;
    }
    int32_t OwnEntryWindowPage() const
    {
        return mode == 0 ? RvUI_Window_ClanSearch::PAGE_CLAN_DETAIL_WITH_PERIOD
                         : RvUI_Window_ClanSearch::PAGE_MEMBER_DETAIL_WITH_PERIOD;
    }
    // Has to match the lengths of clanRowEntryIds and memberRowEntryIds: rows run from 0 to 3 in
    // mode 0 and from 0 to 15 otherwise.
    int32_t EntriesPerPage() const { return mode == 0 ? 4 : 16; }
    std::string PlayStyleText(uint8_t ucPlayStyle) const;

    int32_t entryId = -1;
    int8_t selectedRow = -1;
    int32_t listPage = -1;
    int32_t previousListPage = 0;
    int32_t disabledMask = 0;
    uint8_t filter = 255;
    int32_t requestedPage = 0;
    int32_t appliedPage = 0;
    uint8_t clanCaptionState = 0;
    uint8_t memberCaptionState = 0;
    int32_t mode = 0;
    uint32_t stateFlags = 0;
    // These four fields describe one deferred action, so there is room for a single waiting one.
    float actionDue = 0.0f;
    uint8_t deferredAction = 0;
    uint8_t actionArmed = 0;
    int32_t actionEntryId = 0;
    // The entry id behind each shown row; the rows start at -1, as entryId does.
    int32_t clanRowEntryIds[4] = {-1, -1, -1, -1};
    int32_t memberRowEntryIds[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::list<ClanBoardCategory> categories;
    std::list<std::string> playStyles;
    std::list<std::string> series;
    std::list<std::string> fourth;
};
