#pragma once
// The devil bank's ticket task (type 107, "RvInterfaceDevilBankTicket"): window 290 with the number of devil bank
// tickets of each of the three kinds the player holds; a ticket row uses one ticket of its kind (request 204),
// one at a time until the answer (280). The devil bank task starts it from its ticket button and ends it with
// itself.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvTaskMessage;
class RvUI_Window_BankTicket;
class RvUnitStatus;

class RvInterfaceDevilBankTicket : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_DEVIL_BANK_TICKET;
    static constexpr const char* TASK_NAME = "RvInterfaceDevilBankTicket";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_BANK_TICKET_1;
    static constexpr uint32_t MSG_TICKET_ANSWER = RV_TMES_BANK_TICKET_USED;
    static constexpr uint32_t MSG_BUTTON = RV_TMES_LIST_ENTRY_EVENT;
    static constexpr int32_t TEXT_HEADER = 25081;
    // Per group (button index): the preferred ticket kind, then the other one.
    static constexpr uint32_t TICKET_KINDS[3][2] = {{910, 904}, {911, 905}, {912, 906}};

    RvInterfaceDevilBankTicket();
    ~RvInterfaceDevilBankTicket() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // Nothing while a use is on its way or without the player's status or a ticket of the group.
    void UseTicket(int32_t iGroup);
    // The counts into the window; false without the window or the player's status.
    bool FillTicketWindow();
    bool IsBusy() const { return (busy & 1) != 0; }

private:
    void EndSelf();

    int32_t windowHandle = 0;
    RvUI_Window_BankTicket* window = nullptr;
    uint8_t busy = 0;
    float nextRefresh = 0.0f;
    // Set once the task has asked to be ended: nothing is shown or asked again while the end is on its way.
    bool ending = false;
};
