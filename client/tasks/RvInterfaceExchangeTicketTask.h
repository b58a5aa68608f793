#pragma once
// The exchange of a ticket item for one of its bundles of items or partner devils (type 167, "ExchangeTicket"):
// the bundles from the exchange table in window 372, the chosen bundle's contents in window 373 for a last yes or
// no, the exchange request and its result as system messages. The item use stays pending on the server while the
// task runs: a successful exchange finishes it, anything else cancels it, and the task ends on the server's word
// that the use is over.

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Ticket_Excng.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Ticket_Excng_Confirm.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvInterfaceMessages.h"

#include <cstdint>
#include <vector>

class RvTaskMessage;

// One content of a bundle.
struct ExchangeEntry
{
    static constexpr size_t NAME_BYTES = 64;
    int32_t id = 0;
    int32_t count = 0;
    uint16_t iconId = 0; // the icon tables' ids reach 65535
    char name[NAME_BYTES] = {};
};

// One offered bundle: its texts for the list and its eight contents (empty pairs stay zero).
struct ExchangeOption
{
    ExchangeOptionText text;
    ExchangeEntry entries[8];
};

class RvInterfaceExchangeTicketTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_EXCHANGE_TICKET;
    static constexpr int32_t KEYBOARD_TYPE = RV_TASK_TYPE_KEYBOARD_OPERATE;
    static constexpr int32_t SHORTCUT_TYPE = RV_TASK_TYPE_INTERFACE_SHORT_CUT;
    static constexpr int32_t COLLECT_TYPE = RV_TASK_TYPE_INTERFACE_COLLECT;
    static constexpr uint32_t MSG_RESUME = 50;
    static constexpr uint32_t MSG_ITEM_LIST = RV_TMES_GAMESV_RECV_ITEMLIST;
    static constexpr uint32_t MSG_CLOSE = RvTaskMessage956::CODE;
    static constexpr uint32_t MSG_LIST_COMMAND = RvTaskMessage957::CODE;
    static constexpr uint32_t MSG_CONFIRM_COMMAND = RV_TMES_EXCHANGE_TICKET_CONFIRM_COMMAND;
    static constexpr uint32_t MSG_END_TASK = RV_TMES_END_PROCESS;
    static constexpr uint32_t MSG_PAUSE = RV_TMES_PAUSE_PROCESS;
    static constexpr uint32_t MSG_UNPAUSE = RV_TMES_RESUME_PROCESS;
    static constexpr uint8_t TICKET_ITEMS = 67;
    static constexpr uint8_t TICKET_DEVILS = 68;
    static constexpr int32_t KIND_ITEMS = 0;
    static constexpr int32_t KIND_DEVILS = 1;
    static constexpr uint32_t FLAG_CANCEL_SENT = 0x1;
    static constexpr uint32_t FLAG_WAITING = 0x2;
    static constexpr uint32_t FLAG_EVENT = 0x4;
    static constexpr uint32_t FLAG_COLLECT = 0x8;
    static constexpr int32_t SENT_NOTHING = 0;
    static constexpr int32_t SENT_EXCHANGE = 1;
    static constexpr int32_t SENT_FAILED = 2;
    static constexpr int32_t TEXT_ITEM_LINE = 3;
    static constexpr int32_t SYSTEM_DEVIL_DONE = 1300;
    static constexpr int32_t SYSTEM_DEVIL_FAILED = 1301;
    static constexpr int32_t SYSTEM_ITEM_DONE = 1302;
    static constexpr int32_t SYSTEM_ITEM_LINE = 1303;
    static constexpr int32_t SYSTEM_ITEM_FAILED = 1304;
    static constexpr int32_t SYSTEM_REFUSED = 1305;

    RvInterfaceExchangeTicketTask(uint8_t ucActivation, int32_t iTicketItemId, int32_t iUniqueLow, int32_t iUniqueHigh);
    // From the game process manager's request 99 (the item use's fields).
    explicit RvInterfaceExchangeTicketTask(const RvTaskMessage* pkRequest);
    ~RvInterfaceExchangeTicketTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // Devil bundles may not be taken in these zones.
    static bool IsDevilExchangeZone(int32_t iZoneId);

    int32_t GetBundleKind() const { return bundleKind; }
    const std::vector<ExchangeOption>& GetOptions() const { return options; }
    int32_t GetHighlighted() const { return highlighted; }
    int32_t GetChosen() const { return chosen; }
    uint32_t GetFlags() const { return flags; }
    int32_t GetSendState() const { return sendState; }
    int64_t GetTicketUniqueId() const;
    bool IsPaused() const { return paused != 0; }

private:
    bool LoadOptions();
    bool OpenListWindow();
    bool FillOptions();
    bool ShowTicket();
    bool ShowListMode();
    bool OpenConfirmWindow();
    bool FillConfirm();
    bool ShowConfirmMode();
    void CloseConfirmWindow();
    bool ShowListAgain();
    void WatchEvent();
    void WatchCollect();
    void WatchInterruption(bool bInterrupted, uint32_t uiFlag);
    bool HasTicket() const;
    void OnListCommand(int32_t iValue, int32_t iKind);
    void OnConfirmCommand(int32_t iValue, int32_t iKind);
    bool SendExchange();
    void OnResult(const RvTaskMessage& kMessage);
    bool Cancel();
    void OnSkillDone(const RvTaskMessage& kMessage);
    void OnSkillCancelled(const RvTaskMessage& kMessage);
    void SetPaused(bool bPaused);
    void EndTask();
    bool IsEventPlaying() const;
    bool ValidOption(int32_t iIndex) const { return iIndex >= 0 && static_cast<size_t>(iIndex) < options.size(); }

    int32_t listHandle = 0;
    int32_t confirmHandle = 0;
    uint8_t activation = 0;
    int32_t ticketItemId = 0;
    int32_t uniqueLow = 0;
    int32_t uniqueHigh = 0;
    uint16_t ticketIcon = 0;
    char ticketName[64] = {};
    int32_t bundleKind = KIND_ITEMS;
    std::vector<ExchangeOption> options;
    int32_t highlighted = -1;
    int32_t chosen = -1;
    uint8_t paused = 0;
    uint32_t flags = 0;
    int32_t sendState = SENT_NOTHING;
};
