/*
 * Shows the player's ticket counts and spends one ticket per button press, leaving the window
 * handling, counting and searching to the static helpers of RvInterfaceBankTicket. Initialize
 * opens the window and Update refills it as task time advances; if the window or the player's
 * status is missing, either one asks for the task's end. A use sets the busy bit, and only the
 * answer message clears it.
 */
#include "client/tasks/RvInterfaceDevilBankTicket.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BankTicket.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvClientMessageTable.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/records/RvItemRecord.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvUnitData.h"
#include "client/tasks/RvInterfaceBankTicket.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include <list>

RV_INTERFACE_TASK(RvInterfaceDevilBankTicket);

RvInterfaceDevilBankTicket::RvInterfaceDevilBankTicket()
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

RvInterfaceDevilBankTicket::~RvInterfaceDevilBankTicket()
{
    RvInterfaceBankTicket::CloseTicketWindow(windowHandle);
}

void RvInterfaceDevilBankTicket::EndSelf()
{
    // Update could fail again before the process manager acts, so the flag makes sure the end is
    // requested only once.
    if (ending)
        return;
    ending = true;
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool RvInterfaceDevilBankTicket::Initialize()
{
    windowHandle = 0;
    window = nullptr;
    busy = 0;
    nextRefresh = 0.0f;
    window = RvInterfaceBankTicket::OpenTicketWindow(WINDOW_ID, windowHandle);
    if (!FillTicketWindow())
        EndSelf();
    return true;
}

bool RvInterfaceDevilBankTicket::Update()
{
    if (ending)
        return true;
    const float fNow = GetTaskTime();
    if (nextRefresh < fNow) {
        // The counts are read afresh each time, so a spent ticket disappears from the window
        // without the answer having to carry a number.
        if (FillTicketWindow())
            RvInterfaceBankTicket::RestoreTicketWindow(windowHandle);
        else
            EndSelf();
        nextRefresh = fNow;
    }
    return true;
}

bool RvInterfaceDevilBankTicket::FillTicketWindow()
{
    const RvUnitStatus* pkStatus = RvInterfaceBankTicket::PlayerStatusOf(*this);
    if (!window || !pkStatus)
        return false;
    int32_t aiCounts[3] = {};
    RvInterfaceBankTicket::CountTickets(*pkStatus, TICKET_KINDS, aiCounts);
    // The list keeps the group order, so the count at position 1 belongs to button 1 and to row 1
    // of TICKET_KINDS.
    window->SetTicketInfo(GetMessage(TEXT_HEADER), std::list<int32_t>{aiCounts[0], aiCounts[1], aiCounts[2]});
    return true;
}

void RvInterfaceDevilBankTicket::UseTicket(int32_t iGroup)
{
    const RvUnitStatus* pkStatus = RvInterfaceBankTicket::PlayerStatusOf(*this);
    // The group comes straight from a button message and indexes TICKET_KINDS, so it is held to 0
    // to 2 here.
    if ((busy & 1) || !pkStatus || iGroup < 0 || iGroup > 2)
        return;
    if (const RvItemRecord* pkTicket = RvInterfaceBankTicket::FindTicket(*pkStatus, TICKET_KINDS[iGroup])) {
        // The object id goes out as a low and a high 32-bit half; the unsigned type keeps the
        // shift free of sign bits.
        const uint64_t ullEntry = static_cast<uint64_t>(pkTicket->m_objectId);
        PostToAllTasks(new RvTaskMessage204(0, 0, static_cast<int32_t>(static_cast<uint32_t>(ullEntry)),
                                            static_cast<int32_t>(static_cast<uint32_t>(ullEntry >> 32))));
        busy |= 1;
    }
}

bool RvInterfaceDevilBankTicket::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage || ending)
        return true;
    switch (pkMessage->GetCode()) {
    case MSG_TICKET_ANSWER:
        busy &= static_cast<uint8_t>(~1u);
        break;
    case MSG_BUTTON:
        // Button 3 closes the window and ends the task; any other value goes to UseTicket, which
        // ignores what is no group.
        if (pkMessage->GetParam1() == 3) {
            if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(windowHandle))
                pkWindow->Close(nullptr);
            EndSelf();
        } else {
            UseTicket(pkMessage->GetParam1());
        }
        break;
    default:
        break;
    }
    return true;
}
