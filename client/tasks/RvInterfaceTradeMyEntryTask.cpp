/*
 * Shows the player's own offers of one board and opens an offer's detail on the second click of
 * its row. FillList and OnRowClick both take their offers from ListedOffers, so a row number
 * stands for the same position in what is drawn and in what is opened. Messages drive the task: a
 * close ends it, a row click selects or opens, and a post or withdrawal result arms a timer that
 * Update polls to refill the list. Offers are read from the player data each time; the task itself
 * keeps just the selected row and the timer.
 */
#include "client/tasks/RvInterfaceTradeMyEntryTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/tasks/RvInterfaceTradeDetailTask.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TradeMyEntry.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvPlayerData.h"
#include "engine/system/NiLog.h"

#include <string>

RV_INTERFACE_TASK(RvInterfaceTradeMyEntrySellTask);
RV_INTERFACE_TASK(RvInterfaceTradeMyEntryBuyTask);

namespace {
// The action code armed with the timer; Update refills only when TakeDue hands this value back.
constexpr uint8_t MY_ENTRY_REFILL = 1;
constexpr int TMY_LOG = 12;
constexpr uint32_t MY_ENTRY_ROW = 959; // a row of the list was clicked: param2 = row

// Gives null when the player info cannot be found, so callers test the result before they read any
// offers.
RvPlayerData* MyEntryPlayerData()
{
    RvPlayerInfoAccess* pkInfo = FindPlayerInfoAccess();
    return pkInfo ? pkInfo->GetPlayerData() : nullptr;
}

} // namespace

RvInterfaceTradeMyEntryTask::RvInterfaceTradeMyEntryTask(int32_t iTypeId, const char* pcName, int32_t iWindowId,
                                                         int32_t iBoardKind, uint32_t uiPostResult,
                                                         uint32_t uiWithdrawResult)
    : RvBoardWindowTask(iTypeId, pcName, iWindowId), boardKind(iBoardKind), postResult(uiPostResult),
      withdrawResult(uiWithdrawResult)
{
}

// Covers endings that do not pass through CloseAndEnd, such as the end request the search task
// posts for this task when it is itself destroyed.
RvInterfaceTradeMyEntryTask::~RvInterfaceTradeMyEntryTask()
{
    CloseWindow();
}

// The returned pointers refer to offers inside kData, so use them at once and do not keep them
// across a change of the own posts. Any kind other than buy reads the sell posts.
std::vector<const TradeOffer*> RvInterfaceTradeMyEntryTask::ListedOffers(const RvPlayerData& kData, int32_t iBoardKind)
{
    const auto& kOwn = iBoardKind == TRADE_BOARD_BUY ? kData.m_ownBuyPosts : kData.m_ownSellPosts;
    // Walking backwards turns stored ids 30, 20, 10 into rows 10, 20, 30. Offers whose entry id is
    // still -1 are left out, so they take up no row number.
    std::vector<const TradeOffer*> kOut;
    // The player state keeps the newest first; the window lists them in ascending entry id.
    for (auto it = kOwn.rbegin(); it != kOwn.rend(); ++it)
        if (TradeOfferEntryId(it->second) != -1)
            kOut.push_back(&it->second);
    return kOut;
}

// Returns true even when the window fails to open; the task then ends through the request posted
// to the process manager.
bool RvInterfaceTradeMyEntryTask::Initialize()
{
    selectedRow = NO_ROW;
    timer.Clear();
    if (!OpenWindow()) {
        NiLogMessage(TMY_LOG, "%s> the own-offers window cannot be opened\n", GetName());
        PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, GetTypeId(), 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
        return true;
    }
    FillList();
    return true;
}

// Builds the complete row list first and hands it over in one call, so an early return leaves the
// window's present rows untouched.
void RvInterfaceTradeMyEntryTask::FillList()
{
    RvUI_Window_TradeMyEntry* pkWindow = Window();
    RvPlayerData* pkData = MyEntryPlayerData();
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    if (!pkWindow || !pkData || !pkInfo)
        return;
    std::vector<TradeOwnEntryRow> kRows;
    for (const TradeOffer* pkOffer : ListedOffers(*pkData, boardKind)) {
        const RvCItemDataRecord* pkItem = pkInfo->GetCItemData(static_cast<int32_t>(TradeOfferItemId(*pkOffer)));
        if (!pkItem) {
            // A list that would skip an offer would open the wrong detail on a row: the shown rows stay.
            NiLogMessage(12, "%s> no presentation record for item %u\n", GetName(), TradeOfferItemId(*pkOffer));
            return;
        }
        TradeOwnEntryRow kRow;
        kRow.m_iconId = pkItem->Get<uint16_t>(RvTextField::CITEM_ICON);
        TradeText(kRow.m_itemName, std::string(pkItem->TextAt(RvTextField::CITEM_NAME)).c_str());
        kRow.m_price = static_cast<int32_t>(TradeOfferPrice(*pkOffer));
        kRows.push_back(kRow);
    }
    pkWindow->SetEntryList(std::move(kRows));
}

bool RvInterfaceTradeMyEntryTask::Update()
{
    if (timer.TakeDue(GetTaskTime()) == MY_ENTRY_REFILL)
        FillList();
    return true;
}

// The first click on a row only selects it; a click on the row already selected opens the detail.
void RvInterfaceTradeMyEntryTask::OnRowClick(int32_t iRow)
{
    RvPlayerData* pkData = MyEntryPlayerData();
    if (!pkData)
        return;
    const std::vector<const TradeOffer*> kOffers = ListedOffers(*pkData, boardKind);
    // Row 255 is NO_ROW and the selection is a uint8_t, so 254 is the highest row that can be
    // selected.
    if (kOffers.empty() || iRow < 0 || iRow > 254)
        return;
    if (iRow != selectedRow) {
        selectedRow = static_cast<uint8_t>(iRow);
        return;
    }
    // The offers are read afresh on each click and may be fewer than the rows drawn, so the index
    // is checked before use.
    if (static_cast<size_t>(iRow) >= kOffers.size())
        return;
    const int32_t iEntryId = TradeOfferEntryId(*kOffers[iRow]);
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    if (!pkManager)
        return;
    const uint8_t ucKind = static_cast<uint8_t>(boardKind);
    // A running detail task is switched to this offer by a direct message; otherwise the process
    // manager is asked to start one with the same entry id, board kind and ownership.
    if (pkManager->TaskExists(DETAIL_TASK))
        pkManager->SendMessageToType(new RvTradeDetailMessage(iEntryId, ucKind, RvInterfaceTradeDetailTask::OWN_OFFER),
                                     DETAIL_TASK);
    else
        pkManager->SendMessageToType(
            RvInterfaceTradeDetailTask::MakeOpenRequest(iEntryId, ucKind, RvInterfaceTradeDetailTask::OWN_OFFER),
            RV_TASK_TYPE_GAME_PROC_MANAGER);
}

void RvInterfaceTradeMyEntryTask::CloseAndEnd()
{
    if (RvUI_Window_TradeMyEntry* pkWindow = Window())
        pkWindow->Close(nullptr);
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, GetTypeId(), 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool RvInterfaceTradeMyEntryTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    const uint32_t uiCode = pkMessage->GetCode();
    if (uiCode == RvTaskMessage956::CODE) {
        if (IsBoardTitleClose(*pkMessage))
            CloseAndEnd();
    } else if (uiCode == RvTaskMessage957::CODE) {
        if (pkMessage->GetParam1() == 0)
            CloseAndEnd();
    } else if (uiCode == MY_ENTRY_ROW) {
        // For a row click the row number is in the second parameter; the close command above is
        // told by the first.
        OnRowClick(pkMessage->GetParam2());
    } else if (uiCode == postResult || uiCode == withdrawResult) {
        // The refill waits for REFRESH_DELAY because the list is drawn from the player data, not
        // from the result message.
        timer.Arm(GetTaskTime() + REFRESH_DELAY, MY_ENTRY_REFILL);
    }
    return true;
}
