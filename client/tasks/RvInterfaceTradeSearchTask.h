#pragma once
// The trade board's main task (type 114, "RvInterfaceTradeSearch"): window 302 searches the sell or buy board by
// category and item, ten results a page, from the player's search cache that the search-list task fills (page
// requests 797 sell / 795 buy, replies 798 / 796; the rows are rebuilt 0.5 s after a reply). It opens the entry,
// own-offers and detail tasks, and builds what they copy from it: the catalogue of tradeable items per category,
// the category list, the contact characters of the account, the eleven choice texts and a cache of market prices.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/records/RvTradeBoardRecords.h"
#include "client/tasks/RvBoardWindowTask.h"

#include <cstdint>
#include <map>
#include <vector>

class RvTaskMessage;
class RvUI_Window_TradeSearch;

class RvInterfaceTradeSearchTask : public RvBoardWindowTask<RvUI_Window_TradeSearch>
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_TRADE_SEARCH;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_TRADE_SEARCH;
    static constexpr int ROWS = 10;
    static constexpr int32_t TEXT_PAGE_FAILED = 26216;

    enum StateFlag : uint16_t
    {
        FLAG_PAGE_PENDING = 0x0001,
        FLAG_ACCOUNT_ASKED = 0x0002,
        FLAG_ACCOUNT_READY = 0x0004, // the account characters and the contact names
        FLAG_CATEGORIES_READY = 0x0008,
        FLAG_CHOICES_READY = 0x0010,
        FLAG_THROTTLED = 0x0020, // less than a second since the last search request
        FLAG_OWN_FULL = 0x0080,  // five or more own offers on the board (pending ones too)
        FLAG_NO_OWN = 0x0100,    // no confirmed own offer on the board
        FLAG_FIRST_PAGE = 0x0200,
        FLAG_CACHE_ENDS = 0x0400,
        FLAG_END_SHOWN = 0x0800,
    };

    RvInterfaceTradeSearchTask();
    ~RvInterfaceTradeSearchTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // The running search task, or null.
    static RvInterfaceTradeSearchTask* Find();

    // What the other trade-board tasks copy, once the flags say it is ready.
    uint16_t GetStateFlags() const { return flags; }
    // Catalogue list of the category; a category above 29 gives list 0.
    std::vector<TradeCatalogueItem> CopyCatalogue(int32_t iCategory) const;
    std::vector<TradeCategoryEntry> CopyCategoryList() const { return categoryList; }
    std::vector<TradeName> CopyContactNames() const { return contactNames; }
    std::vector<TradeName> CopyChoiceTexts() const { return choiceTexts; }
    std::vector<TradeAccountCharacter> CopyAccountCharacters() const { return accountCharacters; }
    // The market price stored for the item; false when there is none.
    bool FindMarketPrice(int32_t iItemId, int32_t& iPrice) const;

    int32_t GetBoardKind() const { return boardKind; }
    int32_t GetPageIndex() const { return pageIndex; }
    int32_t GetPageEnd() const { return pageEnd; }
    uint8_t GetCategory() const { return category; }
    int32_t GetItemId() const { return itemId; }
    uint8_t GetSelectedRow() const { return selectedRow; }
    const int32_t* GetShownEntryIds() const { return shownIds; }

private:
    void EndTask();
    bool BuildCatalogue();
    void BuildCategoryList();
    void TakeLastSearch(int32_t iBoardKind);
    void RestartPaging();
    void Request();
    void UpdateFlags();
    void UpdateWindowMasks();
    void FillRows();
    void OnCommand(int32_t iCommand, int32_t iSubId);
    void OnRowClick(int32_t iRow);
    void OnPageReply(const RvTaskMessage& kMessage);
    void OnOwnOfferChanged();
    void OnAccountCharacters(const RvTaskMessage& kMessage);
    void OnMarketPrice(const RvTaskMessage& kMessage);
    void ToggleTask(int32_t iTypeId, int32_t iInterfaceNumber);

    uint8_t selectedRow = 255;
    uint16_t flags = 0;
    int32_t pageIndex = -1;
    int32_t previousPageIndex = 0;
    int32_t pageEnd = 1;
    uint8_t category = 0;
    int32_t itemId = 0;
    int32_t boardKind = TRADE_BOARD_SELL;
    RvBoardTimer refreshTimer;
    uint8_t sortColumn = 0;
    uint8_t columnOrder[3] = {0, 1, 2};
    uint8_t sortDirections[3] = {1, 1, 1};
    int32_t shownIds[ROWS] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int32_t windowMask = -1;
    int32_t radioLock = -1;
    std::vector<TradeAccountCharacter> accountCharacters;
    std::map<int32_t, int32_t> priceCache;
    std::vector<TradeCatalogueItem> catalogue[TRADE_CATEGORY_COUNT];
    std::vector<TradeCategoryEntry> categoryList;
    std::vector<TradeName> contactNames;
    std::vector<TradeName> choiceTexts;
};
