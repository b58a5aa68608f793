#pragma once
// The storage-ticket task (type 94, "InterfaceBankTicket"): window 277 with the number of tickets of each of the
// three kinds the player holds, for one storage box (1-4); a ticket button uses one ticket of its kind on the
// box (request 204; one at a time until the answer, message 280). The storage task points it at the box of its
// list's selected row (878) and ends it with itself.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvInterfaceMessages.h"

#include <cstdint>

struct RvItemRecord;
class RvTaskMessage;
class RvUI_Window_BankTicket;
class RvUnitStatus;

class RvInterfaceBankTicket : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_BANK_TICKET;
    static constexpr const char* TASK_NAME = "InterfaceBankTicket";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_BANK_TICKET_0;
    static constexpr uint32_t MSG_TICKET_ANSWER = RV_TMES_BANK_TICKET_USED;
    static constexpr uint32_t MSG_BOX_ROW = RV_TMES_BANK_TICKET_BOX;
    static constexpr uint32_t MSG_CONTROL = RvTaskMessage956::CODE;
    static constexpr uint32_t MSG_BUTTON = RV_TMES_LIST_ENTRY_EVENT;
    static constexpr int32_t CLOSE_BUTTON_SUB_ID = 0x40000;
    static constexpr int32_t TEXT_HEADER = 25125;
    static constexpr int32_t MAX_SHOWN = 50;
    // The item ids of the three kinds, the one used first before the other.
    static constexpr uint32_t TICKET_ITEMS[3][2] = {{907, 901}, {908, 902}, {909, 903}};

    // The box number is parameter 2 of the request that opens the task.
    explicit RvInterfaceBankTicket(const RvTaskMessage* pkRequest = nullptr);
    ~RvInterfaceBankTicket() override;

    // The tickets of the bag (the devil bank's ticket task counts its own kinds the same way): per kind the
    // counts of both its item ids together, at most 50; and the entry a use spends, the first one of the first
    // item id with a count, else of the second, null for none.
    static void CountTickets(const RvUnitStatus& kStatus, const uint32_t (&auiItems)[3][2], int32_t (&aiCounts)[3]);
    static const RvItemRecord* FindTicket(const RvUnitStatus& kStatus, const uint32_t (&auiItems)[2]);
    // The ticket window of that id, found or made, and shown again; its handle goes to iHandle.
    static RvUI_Window_BankTicket* OpenTicketWindow(int32_t iWindowId, int32_t& iHandle);
    static void RestoreTicketWindow(int32_t iHandle);
    static void CloseTicketWindow(int32_t iHandle);
    // The player's status as the task's manager knows it; null without the player.
    static RvUnitStatus* PlayerStatusOf(const RvTask& kTask);

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    int32_t box = 0;
    int32_t windowHandle = 0;
    RvUI_Window_BankTicket* window = nullptr;
    uint8_t busy = 0;
    // Set once the task has asked to be ended: the window is not brought back while the end is on its way.
    bool ending = false;

private:
    // The counts into the window; false without a box 1-4, the player's status or the window.
    bool FillWindow();
    void OnCommand(int32_t iButton);
    void CloseAndEnd();
};
