#pragma once
// The player's own trade-board offers (types 119 sell and 120 buy, windows 305 and 306): the confirmed own offers
// of the board in ascending entry id, each with its item's icon, name and price. A second click on the selected
// row opens the offer's detail as an own offer; a post or withdrawal result of the board refills the list 0.5 s
// later, once the player state has applied it. The two tasks differ only in their board.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/tasks/RvBoardWindowTask.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/records/RvTradeBoardRecords.h"

#include <cstdint>
#include <vector>

class RvPlayerData;
class RvTaskMessage;
class RvUI_Window_TradeMyEntry;

class RvInterfaceTradeMyEntryTask : public RvBoardWindowTask<RvUI_Window_TradeMyEntry>
{
public:
    static constexpr int32_t DETAIL_TASK = RV_TASK_TYPE_INTERFACE_TRADE_DETAIL;
    static constexpr uint8_t NO_ROW = 255;
    static constexpr float REFRESH_DELAY = 0.5f;

    ~RvInterfaceTradeMyEntryTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    uint8_t GetSelectedRow() const { return selectedRow; }
    int32_t GetBoardKind() const { return boardKind; }
    // The confirmed own offers of the board in the order the window lists them.
    static std::vector<const TradeOffer*> ListedOffers(const RvPlayerData& kData, int32_t iBoardKind);

protected:
    RvInterfaceTradeMyEntryTask(int32_t iTypeId, const char* pcName, int32_t iWindowId, int32_t iBoardKind,
                                uint32_t uiPostResult, uint32_t uiWithdrawResult);

private:
    void FillList();
    void OnRowClick(int32_t iRow);
    void CloseAndEnd();

    int32_t boardKind;
    uint32_t postResult;
    uint32_t withdrawResult;
    uint8_t selectedRow = NO_ROW;
    RvBoardTimer timer;
};

class RvInterfaceTradeMyEntrySellTask : public RvInterfaceTradeMyEntryTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_TRADE_MY_ENTRY_SELL;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_TRADE_MY_ENTRY_0;
    RvInterfaceTradeMyEntrySellTask()
        : RvInterfaceTradeMyEntryTask(TYPE_ID, "RvInterfaceTradeMyEntrySell", WINDOW_ID, TRADE_BOARD_SELL,
                                      RV_TMES_TRADE_POSTED_SELL, RV_TMES_TRADE_WITHDRAWN_SELL)
    {
    }
};

class RvInterfaceTradeMyEntryBuyTask : public RvInterfaceTradeMyEntryTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_TRADE_MY_ENTRY_BUY;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_TRADE_MY_ENTRY_1;
    RvInterfaceTradeMyEntryBuyTask()
        : RvInterfaceTradeMyEntryTask(TYPE_ID, "RvInterfaceTradeMyEntryBuy", WINDOW_ID, TRADE_BOARD_BUY,
                                      RV_TMES_TRADE_POSTED_BUY, RV_TMES_TRADE_WITHDRAWN_BUY)
    {
    }
};
