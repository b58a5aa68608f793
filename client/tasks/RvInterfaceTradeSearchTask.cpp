/*
 * Runs the trade-board search window: it asks for pages of offers, shows them, and opens the
 * entry, own-offer and detail tasks. A button, radio or search command sets the board, filter and
 * page, and Request sends them; the reply arms a timer, after which FillRows draws the page from
 * the player data. Update recomputes the state flags and from them the disabled buttons. The task
 * also builds the item catalogue, contact names, choice texts and price cache that other tasks can
 * read through Find. FLAG_PAGE_PENDING joins these parts by letting one page request run at a
 * time.
 */
#include "client/tasks/RvInterfaceTradeSearchTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvInterfaceNumbers.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/tasks/RvInterfaceTradeDetailTask.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TradeSearch.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage219.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvPlainRecord.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSearchListMessages.h"
#include "engine/system/NiLog.h"

#include <algorithm>
#include <cstring>
#include <string>

RV_INTERFACE_TASK(RvInterfaceTradeSearchTask);

namespace {
constexpr uint32_t TS_END_PROCESS = RV_TMES_END_PROCESS;
constexpr uint32_t TS_ASK_ACCOUNT = 167;
constexpr uint32_t TS_ACCOUNT_LIST = 219;
constexpr uint32_t TS_CLOSE_EVENT = RvTaskMessage956::CODE;
constexpr uint32_t TS_COMMAND = RvTaskMessage957::CODE;
constexpr uint32_t TS_ROW = 959;
constexpr uint32_t TS_SELL_PAGE = 797;
constexpr uint32_t TS_BUY_PAGE = 795;
constexpr uint32_t TS_SELL_PAGE_REPLY = 798;
constexpr uint32_t TS_BUY_PAGE_REPLY = 796;
constexpr int TS_LOG = 12;
constexpr int32_t TS_CHAT_CATEGORY = 1;
constexpr float TS_REFRESH_DELAY = 0.5f;
constexpr uint8_t TS_ACTION_FILL = 1;
constexpr float TS_THROTTLE = 1.0f;
constexpr size_t TS_OWN_OFFER_LIMIT = 5;
// These pairs are indexed by TsKindIndex: sell at 0, buy at 1. The same order holds for the
// interface numbers and own-offer types below.
constexpr int32_t TS_ENTRY_TYPES[2] = {RV_TASK_TYPE_INTERFACE_TRADE_ENTRY_SELL, RV_TASK_TYPE_INTERFACE_TRADE_ENTRY_BUY};
constexpr int32_t TS_ENTRY_INTERFACES[2] = {RV_INTERFACE_TRADE_ENTRY_SELL, RV_INTERFACE_TRADE_ENTRY_BUY};
constexpr int32_t TS_OWN_TYPES[2] = {RV_TASK_TYPE_INTERFACE_TRADE_MY_ENTRY_SELL,
                                     RV_TASK_TYPE_INTERFACE_TRADE_MY_ENTRY_BUY};
constexpr int32_t TS_OWN_INTERFACES[2] = {RV_INTERFACE_TRADE_MY_ENTRY_SELL, RV_INTERFACE_TRADE_MY_ENTRY_BUY};
// Bases of the catalogue price keys, sell then buy. An item's key is the base plus its id, so key
// 300123 belongs to item 123 on the buy board.
constexpr int32_t TS_PRICE_KEYS[2] = {100000, 300000};
constexpr int32_t TS_PRICE_KEY_SPAN = 100000;
constexpr uint8_t TS_RULES_KIND_EQUIPMENT = 0;
constexpr uint8_t TS_RULES_TYPE_SLOTTED = 13;

// A missing text becomes an empty string, since a std::string must not be built from a null
// pointer.
std::string TsClientText(int32_t iId)
{
    const char* pcText = GetMessage(iId);
    return pcText ? pcText : "";
}

// Returns a reference into the player data. Any kind other than buy falls to the sell board, as in
// the two helpers below.
RvPlayerData::NewestFirst<TradeOffer>& TsResults(RvPlayerData& kData, int32_t iBoardKind)
{
    return iBoardKind == TRADE_BOARD_BUY ? kData.m_buyBoard : kData.m_sellBoard;
}

RvPlayerData::NewestFirst<TradeOffer>& TsOwnOffers(RvPlayerData& kData, int32_t iBoardKind)
{
    return iBoardKind == TRADE_BOARD_BUY ? kData.m_ownBuyPosts : kData.m_ownSellPosts;
}

int32_t TsKindIndex(int32_t iBoardKind)
{
    return iBoardKind == TRADE_BOARD_BUY ? 1 : 0;
}

} // namespace

RvInterfaceTradeSearchTask::RvInterfaceTradeSearchTask()
    : RvBoardWindowTask(TYPE_ID, "RvInterfaceTradeSearchTask", WINDOW_ID)
{
}

// The entry, own-offer, detail and message tasks do not outlive the search: each one still running
// gets an end request. The numbers 117 and 118 are the sell and buy entry tasks, 119 and 120 the
// own-offer tasks.
RvInterfaceTradeSearchTask::~RvInterfaceTradeSearchTask()
{
    CloseWindow();
    if (RvTaskManager* pkManager = BoardManager())
        for (int32_t iType :
             {117, 119, 118, 120, RvInterfaceTradeDetailTask::TYPE_ID, RvInterfaceTradeDetailTask::MESSAGE_TASK_TYPE})
            if (pkManager->TaskExists(iType))
                PostToTaskType(new RvTaskMessage(TS_END_PROCESS, iType, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
    // Leaves the board last used in the player data, which outlasts this task.
    if (RvPlayerData* pkData = BoardPlayerData())
        pkData->m_lastTradeBoardKind = boardKind;
}

// Gives null when there is no manager or the search is not running, so callers must test it each
// time.
RvInterfaceTradeSearchTask* RvInterfaceTradeSearchTask::Find()
{
    RvTaskManager* pkManager = BoardManager();
    return pkManager ? dynamic_cast<RvInterfaceTradeSearchTask*>(pkManager->FindTask(TYPE_ID)) : nullptr;
}

// Returns a copy the caller may keep. A category outside the table gives list 0 instead of reading
// past the array.
std::vector<TradeCatalogueItem> RvInterfaceTradeSearchTask::CopyCatalogue(int32_t iCategory) const
{
    return catalogue[iCategory >= 0 && iCategory < TRADE_CATEGORY_COUNT ? iCategory : 0];
}

// On a miss iPrice is left as it was, so read it only after a true result.
bool RvInterfaceTradeSearchTask::FindMarketPrice(int32_t iItemId, int32_t& iPrice) const
{
    const auto kAt = priceCache.find(iItemId);
    if (kAt == priceCache.end())
        return false;
    iPrice = kAt->second;
    return true;
}

void RvInterfaceTradeSearchTask::EndTask()
{
    PostToTaskType(new RvTaskMessage(TS_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Without player info or data it returns before any field is reset or any window opened. The later
// failures close what was opened and post an end request, yet also return true.
bool RvInterfaceTradeSearchTask::Initialize()
{
    if (!BoardPlayerInfo() || !BoardPlayerData())
        return true;
    selectedRow = 255;
    flags = 0;
    previousPageIndex = 0;
    refreshTimer.Clear();
    sortColumn = 0;
    priceCache.clear();
    // Page -1 means nothing has been requested yet; Request turns it into 0.
    pageIndex = -1;
    pageEnd = 1;
    // Real masks are never negative, so -1 makes the first UpdateWindowMasks call send both values
    // to the window.
    windowMask = -1;
    radioLock = -1;
    if (!OpenWindow()) {
        NiLogMessage(TS_LOG, "RvInterfaceTradeSearchTask::Initialize> window %d cannot open\n", WINDOW_ID);
        EndTask();
        return true;
    }
    TradeSearchCondition kCondition;
    Window()->GetSearchConditions(kCondition);
    boardKind = kCondition.m_boardKind == TRADE_BOARD_BUY ? TRADE_BOARD_BUY : TRADE_BOARD_SELL;
    // Must come before Request, which sends the category and item loaded here.
    TakeLastSearch(boardKind);
    // The catalogue has to exist before BuildCategoryList, which copies its names in the same
    // order.
    if (!BuildCatalogue()) {
        NiLogMessage(TS_LOG, "RvInterfaceTradeSearchTask::Initialize> the item tables are missing\n");
        CloseWindow();
        EndTask();
        return true;
    }
    categoryList.clear();
    contactNames.clear();
    choiceTexts.clear();
    Window()->SetCategoryList({});
    for (uint8_t i = 0; i < 3; ++i) {
        columnOrder[i] = i;
        sortDirections[i] = 1;
    }
    BuildCategoryList();
    flags |= FLAG_CATEGORIES_READY | FLAG_CHOICES_READY;
    Window()->SetCategoryList(categoryList);
    // The window starts with an empty result list; rows appear after the first page reply and the
    // refresh delay.
    Window()->SetResultList({}, columnOrder[sortColumn], sortDirections);
    Request();
    PostToTaskType(new RvTaskMessage(TS_ASK_ACCOUNT, 0, 0), RV_TASK_TYPE_USER_INFO);
    // OnAccountCharacters ignores a list that arrives while this flag is not set.
    flags |= FLAG_ACCOUNT_ASKED;
    return true;
}

// Fills one list per category from the client item table. Returns false, with the old lists
// untouched, when that table is not available.
bool RvInterfaceTradeSearchTask::BuildCatalogue()
{
    const RvGameInfoTask* pkGame = BoardGameInfo();
    const RvCItemDataTable* pkTable = pkGame ? pkGame->GetCItemTable() : nullptr;
    if (!pkTable)
        return false;
    const std::string kAny = RvCoomon::CutUtf8(TsClientText(TRADE_MSG_ANY), TRADE_CATALOGUE_NAME_BYTES - 1);
    // Position 0 of each list is the "any" entry, so real items start at 1. BuildCategoryList
    // relies on this when it starts copying at 1.
    for (std::vector<TradeCatalogueItem>& kList : catalogue) {
        kList.clear();
        TradeCatalogueItem kItem;
        TradeText(kItem.m_name, kAny.c_str());
        kList.push_back(kItem);
    }
    for (int32_t i = 0; i < pkTable->GetCount(); ++i) {
        const RvCItemDataRecord* pkClient = pkTable->GetRecord(i);
        const int32_t iItemId = RvRecordValue<int32_t>(*pkClient, 0);
        const RvItemDataRecord* pkRules = pkGame->GetItemData(iItemId);
        const uint8_t ucCategory = RvRecordValue<uint8_t>(*pkClient, RvTextField::CITEM_CATEGORY);
        // An item is listed only if it also has a rules record, its trade flag is set and its
        // category fits the array; the last test guards the index used at the end of the loop.
        if (!pkRules || RvRecordValue<uint8_t>(*pkClient, RvTextField::CITEM_TRADE_FLAG) == 0 ||
            ucCategory >= TRADE_CATEGORY_COUNT)
            continue;
        TradeCatalogueItem kItem;
        kItem.m_itemId = iItemId;
        kItem.m_iconId = RvRecordValue<uint16_t>(*pkClient, RvTextField::CITEM_ICON);
        // Durability is 16 bits in the rules and 8 bits here, so it is capped before the cast: 300
        // becomes 255, where a plain cast would give 44.
        kItem.m_maxDurability = static_cast<uint8_t>(
            std::min<uint16_t>(RvRecordValue<uint16_t>(*pkRules, RvItemField::MAX_DURABILITY), 255));
        const std::string kName =
            RvCoomon::CutUtf8(pkClient->TextAt(RvTextField::CITEM_NAME), TRADE_CATALOGUE_NAME_BYTES - 1);
        TradeText(kItem.m_name, kName.c_str());
        catalogue[ucCategory].push_back(kItem);
    }
    return true;
}

// Produces the names for the window's two lists. Within a category, position i names the item at
// catalogue[c][i], which is how OnCommand turns a chosen position back into an item id. Keep both
// in the same order.
void RvInterfaceTradeSearchTask::BuildCategoryList()
{
    const std::string kAny = TsClientText(TRADE_MSG_ANY);
    categoryList.clear();
    categoryList.resize(TRADE_CATEGORY_COUNT);
    TradeText(categoryList[0].m_name, kAny.c_str());
    // Category 0 offers the "any" line alone, whatever its catalogue list holds.
    categoryList[0].m_items.emplace_back(kAny.c_str());
    for (int c = 1; c < TRADE_CATEGORY_COUNT; ++c) {
        TradeCategoryEntry& kEntry = categoryList[static_cast<size_t>(c)];
        TradeText(kEntry.m_name, TsClientText(TRADE_MSG_CATEGORY_BASE + c).c_str());
        kEntry.m_items.emplace_back(kAny.c_str());
        for (size_t i = 1; i < catalogue[c].size(); ++i)
            kEntry.m_items.emplace_back(catalogue[c][i].m_name);
    }
    // The choice texts are fetched from consecutive message ids, so their position in the list is
    // the offset from TRADE_MSG_CHOICE_BASE.
    choiceTexts.clear();
    for (int i = 0; i < TRADE_CHOICE_COUNT; ++i)
        choiceTexts.emplace_back(TsClientText(TRADE_MSG_CHOICE_BASE + i).c_str());
}

// Loads the filter held in the player data for the given board, as sell and buy have separate
// ones. Without player data the current filter stays.
void RvInterfaceTradeSearchTask::TakeLastSearch(int32_t iBoardKind)
{
    RvPlayerData* pkData = BoardPlayerData();
    if (!pkData)
        return;
    const bool bBuy = iBoardKind == TRADE_BOARD_BUY;
    category = bBuy ? pkData->m_buyFilter : pkData->m_sellFilter;
    itemId = bBuy ? pkData->m_buyFilter2 : pkData->m_sellFilter2;
}

// Resets the page range without sending anything; callers follow it with Request.
void RvInterfaceTradeSearchTask::RestartPaging()
{
    pageIndex = -1;
    previousPageIndex = 0;
    pageEnd = 1;
}

// Sends the current page, category and item for the current board. While a reply is outstanding it
// does nothing, so callers need no test of their own to avoid a second request.
void RvInterfaceTradeSearchTask::Request()
{
    if (flags & FLAG_PAGE_PENDING)
        return;
    if (pageIndex == -1)
        pageIndex = 0;
    const uint32_t uiCode = boardKind == TRADE_BOARD_BUY ? TS_BUY_PAGE : TS_SELL_PAGE;
    BoardPost(new RvBoardPageRequestMessage(uiCode, pageIndex, category, itemId));
    flags |= FLAG_PAGE_PENDING;
}

// The order matters: FillRows can change FLAG_END_SHOWN, UpdateFlags sets the other display flags,
// and UpdateWindowMasks turns them all into button states in the same pass.
bool RvInterfaceTradeSearchTask::Update()
{
    if (refreshTimer.TakeDue(GetTaskTime()) == TS_ACTION_FILL)
        FillRows();
    UpdateFlags();
    UpdateWindowMasks();
    return true;
}

void RvInterfaceTradeSearchTask::UpdateFlags()
{
    RvPlayerData* pkData = BoardPlayerData();
    if (!pkData)
        return;
    // Sets or clears the flag by the condition, so a state that has passed does not linger from an
    // earlier update.
    auto set = [this](uint16_t usFlag, bool bOn) { SetBoardFlag(flags, usFlag, bOn); };
    set(FLAG_THROTTLED, !(pkData->m_searchRequestTime + TS_THROTTLE < GetTaskTime()));
    set(FLAG_FIRST_PAGE, pageIndex == 0);
    // The count is of offers held in the player data for this board. Page 1 needs 2 * ROWS of
    // them; with one fewer the flag is set. The 64-bit product cannot overflow for large page
    // numbers.
    const int64_t llCached = static_cast<int64_t>(TsResults(*pkData, boardKind).size());
    set(FLAG_CACHE_ENDS, static_cast<int64_t>(pageIndex) * ROWS + ROWS > llCached);
    const auto& kOwn = TsOwnOffers(*pkData, boardKind);
    // Offers with entry id -1 are not confirmed yet. They count towards the limit of own offers
    // but not as offers to look at, so one unconfirmed offer alone still sets FLAG_NO_OWN.
    const size_t stConfirmed = static_cast<size_t>(
        std::count_if(kOwn.begin(), kOwn.end(), [](const auto& kAt) { return TradeOfferEntryId(kAt.second) != -1; }));
    if (kOwn.size() >= TS_OWN_OFFER_LIMIT) {
        set(FLAG_OWN_FULL, true);
        set(FLAG_NO_OWN, false);
    } else {
        set(FLAG_OWN_FULL, false);
        set(FLAG_NO_OWN, stConfirmed == 0);
    }
}

// Translates the flags into the window's disable bits. On an idle first page with no own offers
// the mask is 0x08 | 0x02 = 0x0A; while a page is pending it becomes 0x38 | 0x02 = 0x3A, as 0x38
// already contains 0x08.
void RvInterfaceTradeSearchTask::UpdateWindowMasks()
{
    RvUI_Window_TradeSearch* pkWindow = Window();
    RvPlayerData* pkData = BoardPlayerData();
    if (!pkWindow || !pkData)
        return;
    const bool bPending = pkData->m_pendingRequestKind != 0;
    int32_t iMask = bPending ? 0x01 : 0;
    if (flags & (FLAG_PAGE_PENDING | FLAG_THROTTLED))
        iMask |= 0x38;
    if (flags & FLAG_FIRST_PAGE)
        iMask |= 0x08;
    // Either sign of the last page sets this bit: too few offers held to fill the page, or a shown
    // offer that carries the end mark.
    if (flags & (FLAG_CACHE_ENDS | FLAG_END_SHOWN))
        iMask |= 0x10;
    if (flags & FLAG_OWN_FULL)
        iMask |= 0x04;
    if (flags & FLAG_NO_OWN)
        iMask |= 0x02;
    const int32_t iLock = bPending || (flags & (FLAG_PAGE_PENDING | FLAG_THROTTLED)) ? 1 : 0;
    // Update runs this repeatedly, so the window is called only when a value differs from the one
    // last sent.
    if (iMask != windowMask) {
        pkWindow->SetButtonDisableFlags(iMask);
        windowMask = iMask;
    }
    if (iLock != radioLock) {
        pkWindow->SetRadioDisableFlags(iLock);
        radioLock = iLock;
    }
}

// Redraws the current page from the offers held in the player data and records which entry id
// stands on which row, for OnRowClick.
void RvInterfaceTradeSearchTask::FillRows()
{
    RvUI_Window_TradeSearch* pkWindow = Window();
    RvPlayerData* pkData = BoardPlayerData();
    const RvGameInfoTask* pkGame = BoardGameInfo();
    if (!pkWindow || !pkData || !pkGame)
        return;
    // Rows that stay empty keep -1, so a click on them does not reach an offer of the page shown
    // before.
    for (int32_t& iId : shownIds)
        iId = -1;
    // Cleared here because the loop below only ever sets it.
    flags &= static_cast<uint16_t>(~FLAG_END_SHOWN);
    const bool bSell = boardKind != TRADE_BOARD_BUY;
    // The range is half open: page 2 covers positions 2 * ROWS up to but not including 3 * ROWS.
    const int64_t llFirst = static_cast<int64_t>(pageIndex) * ROWS;
    const int64_t llEnd = static_cast<int64_t>(pageEnd) * ROWS;
    std::vector<TradeSearchResultRow> kRows;
    int64_t llIndex = 0;
    for (const auto& kAt : TsResults(*pkData, boardKind)) {
        // The position advances for each offer, also for those skipped below, so a missing item
        // record does not shift the start of later pages.
        const int64_t i = llIndex++;
        if (i < llFirst || i >= llEnd || kRows.size() >= static_cast<size_t>(ROWS))
            continue;
        const TradeOffer& kOffer = kAt.second;
        const int32_t iItemId = static_cast<int32_t>(TradeOfferItemId(kOffer));
        const RvCItemDataRecord* pkClient = pkGame->GetCItemData(iItemId);
        const RvItemDataRecord* pkRules = pkGame->GetItemData(iItemId);
        // Such an offer is dropped and the next one takes its row, so a page can show fewer than
        // ROWS offers.
        if (!pkClient || !pkRules) {
            NiLogMessage(TS_LOG, "RvInterfaceTradeSearchTask::FillRows> offer %d: item %d is not in the tables\n",
                         TradeOfferEntryId(kOffer), iItemId);
            continue;
        }
        TradeSearchResultRow kRow;
        std::string kPoster = TradeOfferPosterName(kOffer);
        // The poster name is limited by display width rather than by bytes, as it has to fit a
        // column.
        RvCoomon::TruncateUtf8ToWidth(kPoster, TRADE_POSTER_NAME_COLUMNS);
        TradeText(kRow.m_posterName, kPoster.c_str());
        GetTradeCategoryText(kRow.m_categoryName, sizeof(kRow.m_categoryName),
                             RvRecordValue<uint8_t>(*pkClient, RvTextField::CITEM_CATEGORY));
        TradeText(kRow.m_itemName, pkClient->TextAt(RvTextField::CITEM_NAME));
        const bool bEquipment = RvRecordValue<uint8_t>(*pkRules, RvItemField::CATEGORY) == TS_RULES_KIND_EQUIPMENT;
        const bool bSlotted =
            bEquipment && RvRecordValue<uint8_t>(*pkRules, RvItemField::TYPE) == TS_RULES_TYPE_SLOTTED;
        // One byte holds both kinds of marks: enchantments from bit 0, slots from bit 2. For a
        // slotted sell offer, 0x05 sets m_markFlags[0] and m_slotFlags[0]. A buy offer shows its
        // slot count but none of these marks.
        const uint8_t ucMask = TradeOfferAttributeMask(kOffer);
        kRow.m_marksFlag = bSell && bEquipment ? 1 : 0;
        if (kRow.m_marksFlag == 1)
            for (int e = 0; e < TRADE_ENCHANTMENTS; ++e)
                kRow.m_markFlags[e] = (ucMask >> e) & 1;
        if (bSlotted) {
            kRow.m_slotCount = TradeOfferSlotCount(kOffer);
            if (bSell)
                for (int j = 0; j < TRADE_SLOTS; ++j)
                    kRow.m_slotFlags[j] = (ucMask >> (2 + j)) & 1;
        }
        // Must run before push_back: the size is then the index of the row being added, and the
        // limit tested at the top of the loop keeps it inside shownIds.
        shownIds[kRows.size()] = TradeOfferEntryId(kOffer);
        if (TradeOfferEndMark(kOffer) == 1)
            flags |= FLAG_END_SHOWN;
        kRows.push_back(kRow);
    }
    pkWindow->SetResultList(std::move(kRows), columnOrder[sortColumn], sortDirections);
}

// Makes one button both open and close a task. An existing task is ended by type id, while a new
// one is requested by interface number, so both arguments must name the same task.
void RvInterfaceTradeSearchTask::ToggleTask(int32_t iTypeId, int32_t iInterfaceNumber)
{
    RvTaskManager* pkManager = BoardManager();
    if (!pkManager)
        return;
    if (pkManager->TaskExists(iTypeId))
        PostToTaskType(new RvTaskMessage(TS_END_PROCESS, iTypeId, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
    else
        pkManager->SendMessageToType(new RvProcRequestMessage(iInterfaceNumber, 0, 0, 0, 0),
                                     RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// The sub id tells the sources apart: 0 is a button, 1 the board choice, and anything else must be
// the search command.
void RvInterfaceTradeSearchTask::OnCommand(int32_t iCommand, int32_t iSubId)
{
    RvUI_Window_TradeSearch* pkWindow = Window();
    // Paging, board change and search wait until no page is pending and the throttle has passed;
    // opening the entry or own-offer task does not.
    const bool bBusy = (flags & (FLAG_PAGE_PENDING | FLAG_THROTTLED)) != 0;
    TradeSearchCondition kCondition;
    if (iSubId == 0) {
        switch (iCommand) {
        case BOARD_SEARCH_ENTRY:
        case BOARD_SEARCH_OWN: {
            if (!pkWindow || (flags & (iCommand == BOARD_SEARCH_ENTRY ? FLAG_OWN_FULL : FLAG_NO_OWN)))
                return;
            // The board is read from the form, so the task opened matches what the window shows.
            pkWindow->GetSearchConditions(kCondition);
            const int32_t k = TsKindIndex(kCondition.m_boardKind);
            if (iCommand == BOARD_SEARCH_ENTRY)
                ToggleTask(TS_ENTRY_TYPES[k], TS_ENTRY_INTERFACES[k]);
            else
                ToggleTask(TS_OWN_TYPES[k], TS_OWN_INTERFACES[k]);
            return;
        }
        case BOARD_SEARCH_PREVIOUS:
            if (bBusy || pageIndex <= 0)
                return;
            // Saved before the step so that OnPageReply can return to it if the page is refused.
            previousPageIndex = pageIndex;
            --pageIndex;
            --pageEnd;
            Request();
            return;
        case BOARD_SEARCH_NEXT:
            // The end of the list is not tested here; it acts through bit 0x10 of the button mask.
            if (bBusy)
                return;
            previousPageIndex = pageIndex;
            ++pageIndex;
            ++pageEnd;
            Request();
            return;
        case BOARD_SEARCH_CLOSE:
            CloseWindow();
            EndTask();
            return;
        default:
            return;
        }
    }
    if (iSubId == 1) {
        boardKind = iCommand == TRADE_BOARD_BUY ? TRADE_BOARD_BUY : TRADE_BOARD_SELL;
        if (bBusy || !pkWindow)
            return;
        pkWindow->GetSearchConditions(kCondition);
        if (kCondition.m_categoryIndex >= TRADE_CATEGORY_COUNT)
            return;
        // A board change brings back that board's own saved filter, not the category now on the
        // form, and starts at its first page.
        RestartPaging();
        TakeLastSearch(boardKind);
        const std::vector<TradeCatalogueItem>& kList = catalogue[category < TRADE_CATEGORY_COUNT ? category : 0];
        // The window selects by position while the filter holds an item id, so the id is looked up
        // in the category's list.
        size_t stPosition = 0;
        while (stPosition < kList.size() && kList[stPosition].m_itemId != itemId)
            ++stPosition;
        pkWindow->SetCategorySelection(category, static_cast<int32_t>(stPosition));
        Request();
        return;
    }
    if (iCommand != RvUI_Window_TradeSearch::SEARCH_COMMAND || bBusy || !pkWindow)
        return;
    // Takes the filter from the form: the category index is used directly, the item position is
    // mapped through the catalogue.
    pkWindow->GetSearchConditions(kCondition);
    if (kCondition.m_categoryIndex < 0 || kCondition.m_categoryIndex >= TRADE_CATEGORY_COUNT)
        return;
    category = static_cast<uint8_t>(kCondition.m_categoryIndex);
    const std::vector<TradeCatalogueItem>& kList = catalogue[category];
    const int32_t iSub = kCondition.m_subcategoryIndex;
    if (iSub >= 0 && static_cast<size_t>(iSub) < kList.size()) {
        itemId = kList[static_cast<size_t>(iSub)].m_itemId;
    } else {
        NiLogMessage(TS_LOG, "RvInterfaceTradeSearchTask::OnCommand> item %d of category %d is not listed\n", iSub,
                     category);
        // A position not in the list does not stop the search; it goes out with item 0.
        itemId = 0;
    }
    RestartPaging();
    Request();
}

// Selects on the first click and opens the detail on a second click of the same row. The row bound
// also protects the index into shownIds.
void RvInterfaceTradeSearchTask::OnRowClick(int32_t iRow)
{
    RvPlayerData* pkData = BoardPlayerData();
    if (!pkData || (flags & (FLAG_PAGE_PENDING | FLAG_THROTTLED)) || iRow < 0 || iRow >= ROWS)
        return;
    auto& kResults = TsResults(*pkData, boardKind);
    if (kResults.empty())
        return;
    if (iRow != selectedRow) {
        selectedRow = static_cast<uint8_t>(iRow);
        return;
    }
    // The offer is found by the entry id stored when the row was drawn, so offers added to the
    // board since then cannot redirect the click. An offer no longer held is ignored.
    const auto kAt = kResults.find(shownIds[iRow]);
    if (kAt == kResults.end())
        return;
    // Ownership is decided by comparing the poster's name with the player's; when the own name is
    // not known the offer opens as another player's.
    const char* pcOwn = BoardOwnName();
    const uint8_t ucOwnership = pcOwn && TradeOfferPosterName(kAt->second) == pcOwn
                                    ? RvInterfaceTradeDetailTask::OWN_OFFER
                                    : RvInterfaceTradeDetailTask::OTHER_OFFER;
    const uint8_t ucKind = static_cast<uint8_t>(boardKind);
    RvTaskManager* pkManager = BoardManager();
    if (!pkManager)
        return;
    if (pkManager->TaskExists(RvInterfaceTradeDetailTask::TYPE_ID))
        pkManager->SendMessageToType(new RvTradeDetailMessage(kAt->first, ucKind, ucOwnership),
                                     RvInterfaceTradeDetailTask::TYPE_ID);
    else
        pkManager->SendMessageToType(RvInterfaceTradeDetailTask::MakeOpenRequest(kAt->first, ucKind, ucOwnership),
                                     RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Ends the pending state. The reply is used only for its result code; the offers themselves are
// read later from the player data.
void RvInterfaceTradeSearchTask::OnPageReply(const RvTaskMessage& kMessage)
{
    const RvPageReplyMessage* pkReply = dynamic_cast<const RvPageReplyMessage*>(&kMessage);
    if (!pkReply)
        return;
    if (pkReply->m_result != 0) {
        RvCoomon::PostChatText(TsClientText(TEXT_PAGE_FAILED).c_str(), TS_CHAT_CATEGORY);
        flags &= static_cast<uint16_t>(~FLAG_PAGE_PENDING);
        // The rows stay those shown; a refused buy-board page also takes its page step back, a sell-board page
        // keeps the page index where the step put it.
        if (kMessage.GetCode() == TS_BUY_PAGE_REPLY) {
            // Example: Next on page 2 saved 2 and moved to index 3, end 4; a refusal gives index
            // 2, end 3.
            pageIndex = previousPageIndex;
            pageEnd = pageIndex + 1;
        }
        return;
    }
    // A successful reply that no request is waiting for does not trigger a redraw.
    if (!(flags & FLAG_PAGE_PENDING))
        return;
    flags &= static_cast<uint16_t>(~FLAG_PAGE_PENDING);
    refreshTimer.Arm(GetTaskTime() + TS_REFRESH_DELAY, TS_ACTION_FILL);
}

// After a post or withdrawal on either board, reloads the first page of the board chosen on the
// form, with that board's saved filter.
void RvInterfaceTradeSearchTask::OnOwnOfferChanged()
{
    RvUI_Window_TradeSearch* pkWindow = Window();
    if (!pkWindow)
        return;
    TradeSearchCondition kCondition;
    pkWindow->GetSearchConditions(kCondition);
    if (kCondition.m_categoryIndex >= TRADE_CATEGORY_COUNT)
        return;
    boardKind = kCondition.m_boardKind == TRADE_BOARD_BUY ? TRADE_BOARD_BUY : TRADE_BOARD_SELL;
    RestartPaging();
    TakeLastSearch(boardKind);
    Request();
}

// Accepts one list per request. A message of the wrong type leaves FLAG_ACCOUNT_ASKED set, so a
// proper list can still be taken later.
void RvInterfaceTradeSearchTask::OnAccountCharacters(const RvTaskMessage& kMessage)
{
    if (!(flags & FLAG_ACCOUNT_ASKED))
        return;
    const RvTaskMessage219* pkList = dynamic_cast<const RvTaskMessage219*>(&kMessage);
    if (!pkList) {
        NiLogMessage(TS_LOG, "RvInterfaceTradeSearchTask::RecvMsg> 219 came without the account list\n");
        return;
    }
    contactNames.clear();
    accountCharacters = pkList->GetEntries();
    // Sorted by plain byte comparison, so upper-case ASCII letters come before lower-case ones.
    // The contact names built below inherit this order.
    std::stable_sort(accountCharacters.begin(), accountCharacters.end(),
                     [](const TradeAccountCharacter& a, const TradeAccountCharacter& b) {
                         return std::strcmp(a.m_kName.c_str(), b.m_kName.c_str()) < 0;
                     });
    // All characters stay in accountCharacters, but only those with the flag become contact names,
    // so positions in the two lists need not match.
    for (const TradeAccountCharacter& kCharacter : accountCharacters)
        if (kCharacter.m_bFlag)
            contactNames.emplace_back(RvCoomon::CutUtf8(kCharacter.m_kName, TRADE_NAME_BYTES - 1).c_str());
    // The ready flag is raised last, when both lists are complete.
    flags = static_cast<uint16_t>((flags & ~FLAG_ACCOUNT_ASKED) | FLAG_ACCOUNT_READY);
}

// Collects catalogue prices under the plain item id, one cache for both boards. Replies whose
// third value is -1 carry no price to keep and are dropped.
void RvInterfaceTradeSearchTask::OnMarketPrice(const RvTaskMessage& kMessage)
{
    const RvTaskMessage260* pkPrice = dynamic_cast<const RvTaskMessage260*>(&kMessage);
    if (!pkPrice || pkPrice->Get<2>() == -1)
        return;
    const int32_t iKey = pkPrice->Get<0>();
    // Each base covers 100000 keys, so 100123 and 300123 both give item 123, while 200123 matches
    // neither. emplace keeps an existing entry: the first price received stays until Initialize
    // clears the cache.
    for (int32_t iBase : TS_PRICE_KEYS)
        if (iKey >= iBase && iKey < iBase + TS_PRICE_KEY_SPAN)
            priceCache.emplace(iKey - iBase, static_cast<int32_t>(pkPrice->Get<1>()));
}

// Routes window events, page replies, prices and offer results to their handlers; null and unknown
// messages are ignored. It returns true in all cases, and the task ends through EndTask instead.
bool RvInterfaceTradeSearchTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case TS_CLOSE_EVENT:
        if (IsBoardTitleClose(*pkMessage)) {
            CloseWindow();
            EndTask();
        }
        break;
    case TS_COMMAND:
        // Commands need both parameters, the command and its sub id; a row click below carries its
        // row in the second.
        OnCommand(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    case TS_ROW:
        OnRowClick(pkMessage->GetParam2());
        break;
    case TS_ACCOUNT_LIST:
        OnAccountCharacters(*pkMessage);
        break;
    case RvTaskMessage260::CODE:
        OnMarketPrice(*pkMessage);
        break;
    case RV_TMES_TRADE_POSTED_BUY:
    case RV_TMES_TRADE_POSTED_SELL:
    case RV_TMES_TRADE_WITHDRAWN_BUY:
    case RV_TMES_TRADE_WITHDRAWN_SELL:
        OnOwnOfferChanged();
        break;
    case TS_BUY_PAGE_REPLY:
    case TS_SELL_PAGE_REPLY:
        OnPageReply(*pkMessage);
        break;
    default:
        break;
    }
    return true;
}
