#pragma once
// A new trade-board offer (types 117 sell and 118 buy, windows 303 and 304): the player picks a catalogue item or
// drags one from the bag onto the form, enters a price (the market range around the item's market price beside it),
// a contact character, a choice text, on the buy board the wanted slot count, and a comment, and posts it (690 sell,
// 660 buy). The choice lists are copied from the search task once it has them. The two tasks are one design; the
// buy task's differences are its board, its price keys and that a dragged item carries no item lines.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/tasks/RvBoardWindowTask.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/records/RvTradeBoardRecords.h"

#include <cstdint>
#include <vector>

class RvInterfaceTradeSearchTask;
class RvPlayerData;
class RvTaskMessage;
class RvUI_Window_TradeEntry;

class RvInterfaceTradeEntryTask : public RvBoardWindowTask<RvUI_Window_TradeEntry>
{
public:
    enum StateFlag : uint16_t
    {
        FLAG_CATEGORIES_COPIED = 0x01,
        FLAG_CONTACTS_COPIED = 0x02,
        FLAG_CHOICES_COPIED = 0x04,
        FLAG_CATEGORIES_RETRY = 0x08,
        FLAG_CONTACTS_RETRY = 0x10,
        FLAG_CHOICES_RETRY = 0x20,
        FLAG_POSTED = 0x40,
        FLAG_OWN_FULL = 0x80,
    };
    static constexpr uint8_t ACTION_CACHED_PRICE = 2;
    static constexpr float PRICE_DELAY = 0.5f;
    static constexpr int MAX_OWN_OFFERS = 4;
    static constexpr int32_t TEXT_DURABILITY = 26211;
    static constexpr int32_t TEXT_NO_DURABILITY = 26212;

    ~RvInterfaceTradeEntryTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    int32_t GetBoardKind() const { return boardKind; }
    uint16_t GetStateFlags() const { return flags; }
    int32_t GetPendingPriceKey() const { return pendingKey; }
    int32_t GetDraggedItemId() const { return draggedItemId; }
    // The range shown for a market price: 1,000 below and above, kept inside 0 and the largest int32.
    static void PriceRange(int32_t iPrice, int32_t& iLower, int32_t& iUpper);

protected:
    // The sell and buy boards' codes: the post, its result and the dragged-item message, and the price keys (the
    // catalogue item's and the dragged item's).
    struct Board
    {
        int32_t iKind;
        int32_t iWindowId;
        uint32_t uiPost;
        uint32_t uiPostResult;
        uint32_t uiDragged;
        int32_t iCatalogueKey;
        int32_t iDraggedKey;
        int32_t iNoItemText;
    };
    RvInterfaceTradeEntryTask(int32_t iTypeId, const char* pcName, const Board& kBoard);

private:
    void EndTask();
    void CloseAndEnd();
    void CopyFromSearchTask();
    void ShowRange(int32_t iPrice);
    void ForgetDragged();
    void QueryPrice(int32_t iKey, int32_t iItemId, uint8_t ucDurability, uint8_t ucMaxDurability);
    void OnCombo(int32_t iCombo, int32_t iIndex);
    void OnDragged(const RvTaskMessage& kMessage);
    void OnMarketPrice(const RvTaskMessage& kMessage);
    void Post();
    int OwnOfferCount(const RvPlayerData& kData) const;

    Board board;
    int32_t boardKind;
    uint16_t flags = 0;
    RvBoardTimer timer;
    int32_t timerItemId = 0;
    int32_t draggedItemId = 0;
    uint8_t draggedDurability = 0;
    uint8_t draggedMaxDurability = 0;
    int16_t draggedEnchants[TRADE_ENCHANTMENTS] = {};
    uint8_t draggedSlots[TRADE_SLOTS] = {};
    uint8_t draggedInUse = 0;
    int32_t pendingKey = 0;
    int32_t price = 0;
    int32_t lowerBound = 0;
    int32_t upperBound = 0;
    std::vector<TradeAccountCharacter> accountCharacters;
    std::vector<TradeCategoryEntry> categories;
    std::vector<TradeName> contactNames;
    std::vector<TradeName> choiceTexts;
};

class RvInterfaceTradeEntrySellTask : public RvInterfaceTradeEntryTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_TRADE_ENTRY_SELL;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_TRADE_ENTRY_0;
    RvInterfaceTradeEntrySellTask()
        : RvInterfaceTradeEntryTask(
              TYPE_ID, "RvInterfaceTradeEntrySell",
              {TRADE_BOARD_SELL, WINDOW_ID, 690, RV_TMES_TRADE_POSTED_SELL, 895, 100000, 200000, 26214})
    {
    }
};

class RvInterfaceTradeEntryBuyTask : public RvInterfaceTradeEntryTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_TRADE_ENTRY_BUY;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_TRADE_ENTRY_1;
    RvInterfaceTradeEntryBuyTask()
        : RvInterfaceTradeEntryTask(
              TYPE_ID, "RvInterfaceTradeEntryBuy",
              {TRADE_BOARD_BUY, WINDOW_ID, 660, RV_TMES_TRADE_POSTED_BUY, 896, 300000, 400000, 26215})
    {
    }
};
