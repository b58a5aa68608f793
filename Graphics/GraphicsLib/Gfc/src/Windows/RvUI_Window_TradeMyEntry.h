#pragma once
// The player's own trade-board offers (windows 305 sell and 306 buy; the factory passes the board kind): at most
// five rows of the item's icon, name and price, and a close button. The own-offers task fills it; a row selection
// and the close button reach the task through the interface-event task.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/game/records/RvTradeBoardRecords.h"

#include <gfc/GImageCtrl.h>

#include <cstdint>
#include <vector>

class RvUI_Window_TradeMyEntry : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_TradeMyEntry)
    static constexpr int32_t SELL_WINDOW_ID = RV_WINDOW_TRADE_MY_ENTRY_0;
    static constexpr int32_t BUY_WINDOW_ID = RV_WINDOW_TRADE_MY_ENTRY_1;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 378;
    static constexpr int ROWS = 5;
    static constexpr int32_t TEXT_SELL_TITLE = 100100;
    static constexpr int32_t TEXT_BUY_TITLE = 101100;
    static constexpr int32_t TEXT_NAME = 100101;
    static constexpr int32_t TEXT_PRICE = 100102;
    static constexpr int32_t TEXT_CLOSE = 97004;

    struct Row
    {
        GRef<KvUI_ListBase> entry;
        GRef<GImageCtrl> icon;
        GRef<KvUI_LabelCtrl> name;
        GRef<KvUI_LabelCtrl> price;
    };

    explicit RvUI_Window_TradeMyEntry(int32_t iBoardKind = TRADE_BOARD_SELL);
    RvUI_Window_TradeMyEntry(const RvUI_Window_TradeMyEntry& kOther);
    ~RvUI_Window_TradeMyEntry() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;

    // Shows the rows in list order, at most five; the others are hidden.
    void SetEntryList(std::vector<TradeOwnEntryRow> kRows);

    int32_t GetBoardKind() const { return boardKind; }
    const Row& GetRow(int i) const { return rows[i >= 0 && i < ROWS ? i : 0]; }
    KvUI_ButtonCtrl* GetCloseBarButton() const { return closeButton; }

private:
    void ReleaseControls();

    GRef<KvUI_ButtonCtrl> closeButton;
    Row rows[ROWS];
    int32_t boardKind = TRADE_BOARD_SELL;
};
