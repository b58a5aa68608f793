/*
 * Shows the tickets the player holds for one storage box and requests the use of the one whose
 * button is pressed. The box number comes with the task's request and can be replaced by a later
 * message; each tick FillWindow recounts the tickets, and the task ends as soon as the box, the
 * player's data or the window is not usable. A press posts the box and the ticket's object id to
 * all tasks, then a busy bit blocks further presses until the answer message clears it. Every way
 * out goes through CloseAndEnd, which asks the process manager to end the task.
 */
#include "client/tasks/RvInterfaceBankTicket.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BankTicket.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvClientMessageTable.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvUnitData.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include <algorithm>
#include <list>

RV_INTERFACE_TASK(RvInterfaceBankTicket);

RvInterfaceBankTicket::RvInterfaceBankTicket(const RvTaskMessage* pkRequest)
    : box(pkRequest ? pkRequest->GetParam2() : 0)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

RvInterfaceBankTicket::~RvInterfaceBankTicket()
{
    // The handle is looked up again, so a window that CloseAndEnd has already removed is skipped.
    CloseTicketWindow(windowHandle);
}

bool RvInterfaceBankTicket::Initialize()
{
    windowHandle = 0;
    window = nullptr;
    busy = 0;
    window = OpenTicketWindow(WINDOW_ID, windowHandle);
    // A failed fill still returns true; the end is requested by message instead.
    if (!FillWindow())
        CloseAndEnd();
    return true;
}

bool RvInterfaceBankTicket::Update()
{
    if (ending)
        return true;
    if (FillWindow())
        RestoreTicketWindow(windowHandle);
    else
        CloseAndEnd();
    return true;
}

bool RvInterfaceBankTicket::FillWindow()
{
    const RvUnitStatus* pkStatus = PlayerStatusOf(*this);
    // Boxes 1-4 are the ones that can be rented; box 0 has no ticket.
    if (box < 1 || box > 4 || !pkStatus || !window)
        return false;
    int32_t aiCounts[3] = {};
    CountTickets(*pkStatus, TICKET_ITEMS, aiCounts);
    // The client's format is data: it takes the box number and nothing else.
    const std::string kHeader = RvCoomon::FormatDataText(GetMessage(TEXT_HEADER), {box}, 187);
    window->SetTicketInfo(kHeader.c_str(), std::list<int32_t>{aiCounts[0], aiCounts[1], aiCounts[2]});
    return true;
}

void RvInterfaceBankTicket::OnCommand(int32_t iButton)
{
    // Closing is handled before the busy check, so it works while an answer is outstanding.
    if (iButton == 3) {
        CloseAndEnd();
        return;
    }
    if (iButton < 0 || iButton > 2 || (busy & 1))
        return;
    const RvUnitStatus* pkStatus = PlayerStatusOf(*this);
    if (!pkStatus)
        return;
    if (const RvItemRecord* pkTicket = FindTicket(*pkStatus, TICKET_ITEMS[iButton])) {
        // Both ids travel as low and high halves; box 2 is sent as 2 and 0.
        const int64_t llBox = box;
        const int64_t llItem = pkTicket->m_objectId;
        PostToAllTasks(new RvTaskMessage204(static_cast<int32_t>(llBox & 0xFFFFFFFF), static_cast<int32_t>(llBox >> 32),
                                            static_cast<int32_t>(llItem & 0xFFFFFFFF),
                                            static_cast<int32_t>(llItem >> 32)));
        // Set only after a request went out, so a press without a matching ticket leaves the
        // buttons usable.
        busy |= 1;
    }
}

RvUI_Window_BankTicket* RvInterfaceBankTicket::OpenTicketWindow(int32_t iWindowId, int32_t& iHandle)
{
    iHandle = RvUI_InterfaceManager::GetWindow(iWindowId);
    if (!iHandle)
        iHandle = RvUI_InterfaceManager::CreateWindow(iWindowId, nullptr, nullptr, true);
    RvUI_Window_BankTicket* pkWindow = KvUI_Cast<RvUI_Window_BankTicket>(KvUI_GFCManager::GetCtrl(iHandle));
    RestoreTicketWindow(iHandle);
    return pkWindow;
}

void RvInterfaceBankTicket::RestoreTicketWindow(int32_t iHandle)
{
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(iHandle))
        pkWindow->OnRestore(nullptr, nullptr);
}

void RvInterfaceBankTicket::CloseTicketWindow(int32_t iHandle)
{
    if (KvUI_WindowCtrl* pkWindow = iHandle ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr)
        pkWindow->Close(nullptr);
}

RvUnitStatus* RvInterfaceBankTicket::PlayerStatusOf(const RvTask& kTask)
{
    // A task not yet attached to a manager falls back to the global one.
    const RvTaskManager* pkManager = kTask.GetManager() ? kTask.GetManager() : RvTaskManager::GetInstance();
    const RvPlayerInfoAccess* pkPlayer = FindPlayerInfoAccess(pkManager);
    return pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
}

void RvInterfaceBankTicket::CountTickets(const RvUnitStatus& kStatus, const uint32_t (&auiItems)[3][2],
                                         int32_t (&aiCounts)[3])
{
    for (int32_t& iCount : aiCounts)
        iCount = 0;
    for (const auto& kEntry : kStatus.m_items)
        for (int iKind = 0; iKind < 3; ++iKind)
            if (kEntry.second.m_itemId == auiItems[iKind][0] || kEntry.second.m_itemId == auiItems[iKind][1])
                aiCounts[iKind] = std::min(aiCounts[iKind] + kEntry.second.m_count, MAX_SHOWN);
}

const RvItemRecord* RvInterfaceBankTicket::FindTicket(const RvUnitStatus& kStatus, const uint32_t (&auiItems)[2])
{
    // The ids form the outer loop, so the first id is used up across the whole bag before the
    // second is touched. The result points into m_items and holds only until that map changes.
    for (uint32_t uiItem : auiItems)
        for (const auto& kEntry : kStatus.m_items)
            if (kEntry.second.m_itemId == uiItem && kEntry.second.m_count != 0)
                return &kEntry.second;
    return nullptr;
}

void RvInterfaceBankTicket::CloseAndEnd()
{
    if (ending)
        return;
    // Set before Close, so that a message arriving from the closing window finds the task ending
    // and is ignored.
    ending = true;
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(windowHandle))
        pkWindow->Close(nullptr);
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool RvInterfaceBankTicket::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage || ending)
        return true;
    switch (pkMessage->GetCode()) {
    case MSG_TICKET_ANSWER:
        busy &= static_cast<uint8_t>(~1u);
        break;
    case MSG_BOX_ROW:
        // A message for the box already shown changes nothing; a row outside 1-4 fails the fill
        // and ends the task.
        if (pkMessage->GetParam1() != box) {
            box = pkMessage->GetParam1();
            if (FillWindow())
                RestoreTicketWindow(windowHandle);
            else
                CloseAndEnd();
        }
        break;
    case MSG_CONTROL:
        if (pkMessage->GetParam1() == CLOSE_BUTTON_SUB_ID && pkMessage->GetParam2() == 1)
            CloseAndEnd();
        break;
    case MSG_BUTTON:
        OnCommand(pkMessage->GetParam1());
        break;
    default:
        break;
    }
    return true;
}
