#pragma once
// The party board's home task (type 113, "RvInterfacePartySearch"): window 299 pages through the invite board
// (mode 0) and the aspire board (mode 1) ten entries at a time, from the player's board caches that the search-list
// task fills (page requests 787 invite / 789 aspire, replies 788 / 790; the rows are rebuilt 0.5 s after a reply).
// It opens the entry, detail and message tasks, and keeps the lookup lists they copy from it.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/records/RvPartyBoardRecords.h"
#include "client/tasks/RvBoardWindowTask.h"

#include <cstdint>
#include <list>
#include <vector>

class RvTaskMessage;
class RvUI_Window_PTSearch;
struct RvSearchListRecord;

class RvInterfacePartySearchTask : public RvBoardWindowTask<RvUI_Window_PTSearch>
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_PARTY_SEARCH;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_PT_SEARCH;
    static constexpr int ROWS = 10;
    static constexpr int MAX_NAMES = 49;
    static constexpr int32_t TEXT_ANY_PURPOSE = 26120;
    static constexpr int32_t TEXT_PAGE_FAILED = 26122;

    enum StateFlag : uint16_t
    {
        FLAG_PAGE_PENDING = 0x0001,
        FLAG_CHANNELS_ASKED = 0x0002,
        FLAG_CHANNELS_READY = 0x0004,
        FLAG_FILTER_NAMES_READY = 0x0008, // the filter names and the purpose names 200
        FLAG_PURPOSES_READY = 0x0010,
        FLAG_PLAY_STYLES_READY = 0x0020,
        FLAG_COOL_DOWN = 0x0040,
        FLAG_OWN_ENTRY = 0x0100,    // an own entry on either board
        FLAG_NO_OWN_ENTRY = 0x0200, // no own entry on the current board
        FLAG_FIRST_PAGE = 0x0400,
        FLAG_LAST_PAGE = 0x0800,
        FLAG_PARTY_LEADER = 0x1000,
        FLAG_PARTY_MEMBER = 0x2000,
        FLAG_END_SHOWN = 0x4000,
    };

    RvInterfacePartySearchTask();
    ~RvInterfacePartySearchTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // The running search task, or null.
    static RvInterfacePartySearchTask* Find();
    // Copies a list of the running search task into kOut once its ready flag usReady is up (0: whenever the task
    // runs): then usCopied is set in usFlags and usRetry cleared; else usRetry is set.
    template <class TList>
    static void CopyList(uint16_t usReady, TList (RvInterfacePartySearchTask::*pfnList)() const, TList& kOut,
                         uint16_t& usFlags, uint16_t usCopied, uint16_t usRetry)
    {
        const RvInterfacePartySearchTask* pkSearch = Find();
        if (pkSearch && (usReady == 0 || (pkSearch->GetStateFlags() & usReady))) {
            kOut = (pkSearch->*pfnList)();
            usFlags = static_cast<uint16_t>((usFlags & ~usRetry) | usCopied);
        } else {
            usFlags |= usRetry;
        }
    }

    // What the other party board tasks copy, once the flags say it is ready.
    uint16_t GetStateFlags() const { return flags; }
    std::list<PartyBoardText200> GetPurposeNames200() const { return purposeNames200; }
    std::list<PartyBoardText192> GetPurposeNames() const { return purposeNames; }
    std::list<PartyBoardText192> GetPlayStyleNames() const { return playStyleNames; }
    std::vector<PartyBoardChannel> GetChannelList() const { return channels; }

    int32_t GetMode() const { return mode; }
    int32_t GetPage() const { return page; }
    int32_t GetAcceptedPage() const { return acceptedPage; }
    int32_t GetPageEnd() const { return pageEnd; }
    uint8_t GetFilter() const { return filter; }
    uint8_t GetSelectedRow() const { return selectedRow; }
    const int32_t* GetRowEntryIds() const { return rowEntryIds; }
    std::list<PartyBoardText200> GetFilterNames() const { return filterNames; }

private:
    void EndTask();
    bool BuildNames();
    void ReadWindowState();
    void Restart();
    void RequestPage();
    void OnPageReply(const RvTaskMessage& kMessage);
    void OnChannels(const RvTaskMessage& kMessage);
    void RebuildList();
    void UpdateFlags();
    void UpdateButtons();
    void OnCommand(int32_t iSubId, int32_t iIndex);
    void OnRowSelected(int32_t iRow);
    bool Blocked() const { return (flags & (FLAG_PAGE_PENDING | FLAG_COOL_DOWN)) != 0; }

    uint8_t selectedRow = 255;
    int32_t page = -1;
    int32_t acceptedPage = 0;
    int32_t pageEnd = 1;
    uint8_t filter = 255;
    int32_t mode = PARTY_BOARD_INVITE;
    uint16_t flags = 0;
    RvBoardTimer refreshTimer;
    int32_t rowEntryIds[ROWS] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::vector<PartyBoardChannel> channels;
    std::list<PartyBoardText200> purposeNames200;
    std::list<PartyBoardText200> filterNames;
    std::list<PartyBoardText192> purposeNames;
    std::list<PartyBoardText192> playStyleNames;
};
