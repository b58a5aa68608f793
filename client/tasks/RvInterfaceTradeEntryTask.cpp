/*
 * Runs the form with which a player posts a sell or buy offer; the Board record passed to the
 * constructor supplies the codes, key bases and texts that differ between the two. The item comes
 * either from the category and item lists or from a dragged item, whose values take precedence in
 * Post until ForgetDragged drops them. Both ways lead to a price range around a market price,
 * found in the search task's store or queried under a key that ties the reply to its request.
 * Update copies the search task's lists as they become ready and refreshes the button mask, and
 * Post sends the offer and closes the form.
 */
#include "client/tasks/RvInterfaceTradeEntryTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/tasks/RvInterfaceTradeSearchTask.h"
#include "client/tasks/RvTradeItemLines.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TradeEntry.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvPlainRecord.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvItemMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSearchListMessages.h"
#include "engine/system/NiLog.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

RV_INTERFACE_TASK(RvInterfaceTradeEntrySellTask);
RV_INTERFACE_TASK(RvInterfaceTradeEntryBuyTask);

namespace {
constexpr int TENTRY_LOG = 12;
// Width of each range of query keys. A key is a range's base plus the item id, so an id of 100000
// or more would fall outside its own range and its reply would not be recognised.
constexpr int32_t TENTRY_KEY_SPAN = 100000;
constexpr int32_t TENTRY_CHAT_CATEGORY = 1;
constexpr uint8_t TENTRY_SLOT_EMPTY = 255;
constexpr const char* TENTRY_NO_ITEM_NAME = "--/--";

const RvGameInfoTask* TentryGameInfo()
{
    return RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
}

// Null while there is no player info task; callers must check.
RvPlayerData* TentryPlayerData()
{
    RvPlayerInfoAccess* pkInfo = FindPlayerInfoAccess();
    return pkInfo ? pkInfo->GetPlayerData() : nullptr;
}

std::string TentryClientText(int32_t iId)
{
    const char* pcText = GetMessage(iId);
    return pcText ? pcText : "";
}

// Durabilities go to the server in thousandths; 66 and more do not fit the field and send its largest value.
uint16_t TentryThousandths(uint8_t ucDurability)
{
    // The product is formed in 32 bits, up to 255000, and capped before it is narrowed. A bare
    // cast would turn 66 into 464.
    return static_cast<uint16_t>(std::min<uint32_t>(ucDurability * 1000u, 0xFFFFu));
}

// The rules hold 16 bits but the form and the offer use 8. The cap keeps a limit of 300 at 255,
// where a plain cast would give 44.
uint8_t TentryMaxDurability(const RvItemDataRecord& kRules)
{
    return static_cast<uint8_t>(std::min<uint16_t>(RvRecordValue<uint16_t>(kRules, RvItemField::MAX_DURABILITY), 255));
}

} // namespace

RvInterfaceTradeEntryTask::RvInterfaceTradeEntryTask(int32_t iTypeId, const char* pcName, const Board& kBoard)
    : RvBoardWindowTask(iTypeId, pcName, kBoard.iWindowId), board(kBoard), boardKind(kBoard.iKind)
{
}

// Takes the window down even when the task is destroyed without passing through CloseAndEnd.
RvInterfaceTradeEntryTask::~RvInterfaceTradeEntryTask()
{
    CloseWindow();
}

// Gives 1000 either side of the price, held within 0 and the largest int32_t: 5000 gives 4000 to
// 6000, 500 gives 0 to 1500, and 2147483000 gives an upper bound of 2147483647. Comparing before
// adding or subtracting avoids wrapping past either end.
void RvInterfaceTradeEntryTask::PriceRange(int32_t iPrice, int32_t& iLower, int32_t& iUpper)
{
    const uint32_t uiPrice = static_cast<uint32_t>(iPrice);
    iLower = uiPrice > 1000u ? static_cast<int32_t>(uiPrice - 1000u) : 0;
    iUpper = uiPrice < 2147482647u ? static_cast<int32_t>(uiPrice + 1000u) : 2147483647;
}

// The price and its bounds are stored even when there is no window to show them.
void RvInterfaceTradeEntryTask::ShowRange(int32_t iPrice)
{
    price = iPrice;
    PriceRange(iPrice, lowerBound, upperBound);
    if (RvUI_Window_TradeEntry* pkWindow = Window())
        pkWindow->SetInfoNumbers(lowerBound, upperBound);
}

// Returns the form to the list choice. The enchantments and slots must be cleared too, because
// Post copies them into a sell offer without looking at draggedInUse; left behind, they would be
// posted with an item picked from the list.
void RvInterfaceTradeEntryTask::ForgetDragged()
{
    draggedItemId = 0;
    draggedDurability = 0;
    draggedMaxDurability = 0;
    std::fill(std::begin(draggedEnchants), std::end(draggedEnchants), 0);
    std::fill(std::begin(draggedSlots), std::end(draggedSlots), 0);
    draggedInUse = 0;
}

bool RvInterfaceTradeEntryTask::Initialize()
{
    flags = 0;
    timer.Clear();
    timerItemId = 0;
    ForgetDragged();
    pendingKey = 0;
    price = lowerBound = upperBound = 0;
    // Ending is requested by message, so the task still returns true here and goes on existing
    // until that message is handled.
    if (!OpenWindow()) {
        NiLogMessage(TENTRY_LOG, "%s> the entry window cannot be opened\n", GetName());
        EndTask();
        return true;
    }
    RvUI_Window_TradeEntry* pkWindow = Window();
    std::unique_ptr<TradeItemLines> spEmpty(new TradeItemLines());
    pkWindow->SetItemLines(*spEmpty);
    accountCharacters.clear();
    categories.clear();
    contactNames.clear();
    choiceTexts.clear();
    pkWindow->SetItemIcon(-1, TENTRY_NO_ITEM_NAME);
    pkWindow->SetInfoNumbers(0, 0);
    // The lists start empty and are replaced by Update once all three copies are in.
    pkWindow->SetChoiceLists(TradeEntryChoiceLists());
    // This first attempt also sets the retry flags for whatever is not ready yet; Update calls the
    // copy again only while one of them is set.
    CopyFromSearchTask();
    return true;
}

void RvInterfaceTradeEntryTask::CopyFromSearchTask()
{
    const RvInterfaceTradeSearchTask* pkSearch = RvInterfaceTradeSearchTask::Find();
    const uint16_t usReady = pkSearch ? pkSearch->GetStateFlags() : 0;
    // Handles one list: already copied does nothing, ready copies it and swaps its retry flag for
    // the copied flag, not ready sets the retry flag. Without a search task the ready bits are 0,
    // so no copy function runs on a null pointer.
    auto copy = [this, usReady](uint16_t usSearchFlag, uint16_t usCopied, uint16_t usRetry, auto&& fnCopy) {
        if (flags & usCopied)
            return;
        if (usReady & usSearchFlag) {
            fnCopy();
            flags = static_cast<uint16_t>((flags | usCopied) & ~usRetry);
        } else {
            flags |= usRetry;
        }
    };
    copy(RvInterfaceTradeSearchTask::FLAG_CATEGORIES_READY, FLAG_CATEGORIES_COPIED, FLAG_CATEGORIES_RETRY,
         [&] { categories = pkSearch->CopyCategoryList(); });
    // Names and characters are taken together because Post turns the chosen contact name back into
    // a character.
    copy(RvInterfaceTradeSearchTask::FLAG_ACCOUNT_READY, FLAG_CONTACTS_COPIED, FLAG_CONTACTS_RETRY, [&] {
        accountCharacters = pkSearch->CopyAccountCharacters();
        contactNames = pkSearch->CopyContactNames();
    });
    copy(RvInterfaceTradeSearchTask::FLAG_CHOICES_READY, FLAG_CHOICES_COPIED, FLAG_CHOICES_RETRY,
         [&] { choiceTexts = pkSearch->CopyChoiceTexts(); });
}

bool RvInterfaceTradeEntryTask::Update()
{
    const RvInterfaceTradeSearchTask* pkSearch = RvInterfaceTradeSearchTask::Find();
    // The search task stores a market price before the timer reads it; without the task the timer waits.
    if (pkSearch && timer.TakeDue(GetTaskTime()) == ACTION_CACHED_PRICE) {
        int32_t iPrice = 0;
        // A price that is still unknown is shown as 0, which gives the range 0 to 1000.
        if (!pkSearch->FindMarketPrice(timerItemId, iPrice))
            iPrice = 0;
        ShowRange(iPrice);
        timerItemId = 0;
    }
    if (flags & (FLAG_CATEGORIES_RETRY | FLAG_CONTACTS_RETRY | FLAG_CHOICES_RETRY))
        CopyFromSearchTask();
    const uint16_t usAll = FLAG_CATEGORIES_COPIED | FLAG_CONTACTS_COPIED | FLAG_CHOICES_COPIED;
    RvUI_Window_TradeEntry* pkWindow = Window();
    // The window gets its lists in one call, only when all three have been copied.
    if ((flags & usAll) == usAll) {
        if (pkWindow) {
            TradeEntryChoiceLists kLists;
            kLists.m_categories = categories;
            kLists.m_contacts = contactNames;
            kLists.m_choices = choiceTexts;
            // Only the local copies are moved away; the members must keep their contents, as Post
            // looks up the contact in them.
            pkWindow->SetChoiceLists(std::move(kLists));
        }
        // Clearing the copied flags stops the lists from being set again at each update. They are
        // not copied anew either, since no retry flag is set by now.
        flags = static_cast<uint16_t>(flags & ~usAll);
    }
    RvPlayerData* pkData = TentryPlayerData();
    // Worked out afresh at each update, so the block lifts by itself when the number of own offers
    // drops.
    if (pkData && OwnOfferCount(*pkData) > MAX_OWN_OFFERS)
        flags |= FLAG_OWN_FULL;
    else
        flags = static_cast<uint16_t>(flags & ~FLAG_OWN_FULL);
    // Two separate reasons to disable buttons: a request of the player still pending, and a form
    // that cannot post yet because a list is missing, a post awaits its result or the own offers
    // are full.
    uint32_t uiMask = pkData && pkData->m_pendingRequestKind != 0 ? RvUI_Window_TradeEntry::DISABLE_PENDING : 0;
    if (flags & (FLAG_CATEGORIES_RETRY | FLAG_CONTACTS_RETRY | FLAG_CHOICES_RETRY | FLAG_POSTED | FLAG_OWN_FULL))
        uiMask |= RvUI_Window_TradeEntry::DISABLE_BLOCKED;
    if (pkWindow)
        pkWindow->SetButtonDisableFlags(uiMask);
    return true;
}

// Counts only the posts on this form's side; sell and buy offers do not add up.
int RvInterfaceTradeEntryTask::OwnOfferCount(const RvPlayerData& kData) const
{
    return static_cast<int>(boardKind == TRADE_BOARD_BUY ? kData.m_ownBuyPosts.size() : kData.m_ownSellPosts.size());
}

// Asks for the market price of a single piece in the given condition. The key comes back in the
// reply and is how OnMarketPrice tells which query was answered, so the caller sets pendingKey to
// the same value.
void RvInterfaceTradeEntryTask::QueryPrice(int32_t iKey, int32_t iItemId, uint8_t ucDurability, uint8_t ucMaxDurability)
{
    RvTaskMessage205* pkQuery = new RvTaskMessage205(iKey);
    RvItemRecord& kItem = pkQuery->m_stallItem.m_item;
    kItem.m_itemId = static_cast<uint32_t>(iItemId);
    kItem.m_count = 1;
    kItem.m_durabilityRaw = TentryThousandths(ucDurability);
    kItem.m_valueA = static_cast<int8_t>(ucMaxDurability);
    PostToAllTasks(pkQuery);
}

void RvInterfaceTradeEntryTask::OnCombo(int32_t iCombo, int32_t iIndex)
{
    RvUI_Window_TradeEntry* pkWindow = Window();
    if (!pkWindow)
        return;
    // Entry 0 of the item list is no item and falls through to the reset further down. The item
    // itself is found through the window's input rather than through iIndex.
    if (iCombo == RvUI_Window_TradeEntry::COMBO_ITEM && iIndex != 0) {
        TradeEntryInput kInput;
        pkWindow->GetEntryInput(kInput);
        const RvInterfaceTradeSearchTask* pkSearch = RvInterfaceTradeSearchTask::Find();
        const RvGameInfoTask* pkGame = TentryGameInfo();
        if (!pkSearch || !pkGame)
            return;
        const std::vector<TradeCatalogueItem> kList = pkSearch->CopyCatalogue(kInput.m_categoryIndex);
        // The catalogue is copied afresh from the search task, so the window's index is checked
        // against this copy before use.
        if (kInput.m_itemIndex < 0 || static_cast<size_t>(kInput.m_itemIndex) >= kList.size())
            return;
        const TradeCatalogueItem& kItem = kList[static_cast<size_t>(kInput.m_itemIndex)];
        if (!pkGame->GetItemData(kItem.m_itemId))
            return;
        // A listed item is treated as unworn, so a sell form with a limit of 40 shows 40 for both
        // numbers. The buy form shows the text without durability here.
        const std::string kText =
            boardKind == TRADE_BOARD_SELL && kItem.m_maxDurability != 0
                ? RvCoomon::FormatDataText(TentryClientText(TEXT_DURABILITY).c_str(),
                                           {int32_t(kItem.m_maxDurability), int32_t(kItem.m_maxDurability)}, 191)
                : TentryClientText(TEXT_NO_DURABILITY);
        pkWindow->SetItemIcon(kItem.m_iconId, kText.c_str());
        int32_t iPrice = 0;
        // A price the search task already knows is shown at once. Otherwise a query goes out under
        // the catalogue key, and the range changes when the reply comes.
        if (pkSearch->FindMarketPrice(kItem.m_itemId, iPrice)) {
            ShowRange(iPrice);
        } else {
            pendingKey = kItem.m_itemId + board.iCatalogueKey;
            QueryPrice(pendingKey, kItem.m_itemId, kItem.m_maxDurability, kItem.m_maxDurability);
        }
        // Picking from the list replaces any item dragged in before.
        ForgetDragged();
        return;
    }
    // On the sell form any category change empties the item display. On the buy form only entry 0
    // does, so choosing category 3 there keeps the icon and price range until the item list
    // changes.
    const bool bCategory =
        iCombo == RvUI_Window_TradeEntry::COMBO_CATEGORY && (boardKind == TRADE_BOARD_SELL || iIndex == 0);
    if (bCategory || iCombo == RvUI_Window_TradeEntry::COMBO_ITEM) {
        pkWindow->SetItemIcon(-1, TENTRY_NO_ITEM_NAME);
        price = lowerBound = upperBound = 0;
        pkWindow->SetInfoNumbers(0, 0);
        ForgetDragged();
    }
}

void RvInterfaceTradeEntryTask::OnDragged(const RvTaskMessage& kMessage)
{
    const RvTradeEntryItemMessage* pkItem = dynamic_cast<const RvTradeEntryItemMessage*>(&kMessage);
    RvUI_Window_TradeEntry* pkWindow = Window();
    const RvGameInfoTask* pkGame = TentryGameInfo();
    if (!pkItem || !pkWindow)
        return;
    draggedItemId = pkItem->m_itemId;
    draggedDurability = pkItem->m_durability;
    draggedMaxDurability = pkItem->m_durabilityLimit;
    draggedInUse = 1;
    const RvItemDataRecord* pkRules = pkGame ? pkGame->GetItemData(draggedItemId) : nullptr;
    const RvCItemDataRecord* pkClient = pkGame ? pkGame->GetCItemData(draggedItemId) : nullptr;
    if (!pkRules || !pkClient || RvRecordValue<uint8_t>(*pkClient, RvTextField::CITEM_TRADE_FLAG) == 0)
        return;
    const bool bSell = boardKind == TRADE_BOARD_SELL;
    const uint8_t ucRulesMax = TentryMaxDurability(*pkRules);
    std::string kText;
    if (ucRulesMax != 0) {
        // A sell offer concerns this very piece, a buy offer any piece of its kind. With a limit
        // of 50 in the rules and a dragged piece at 30 of 45, the sell form shows 30 and 45, the
        // buy form 50 and 50.
        const int32_t iShown = bSell ? draggedDurability : ucRulesMax;
        const int32_t iMax = bSell ? draggedMaxDurability : ucRulesMax;
        kText = RvCoomon::FormatDataText(TentryClientText(TEXT_DURABILITY).c_str(), {iShown, iMax}, 191);
    } else {
        kText = TentryClientText(TEXT_NO_DURABILITY);
        // Whatever the message carried, an item without durability is posted with 0 for both
        // values; the detail window takes a limit of 0 on a sell offer as having no durability.
        draggedDurability = 0;
        draggedMaxDurability = 0;
    }
    const RvInterfaceTradeSearchTask* pkSearch = RvInterfaceTradeSearchTask::Find();
    if (!pkSearch)
        return;
    const uint8_t ucCategory = RvRecordValue<uint8_t>(*pkClient, RvTextField::CITEM_CATEGORY);
    int32_t iPosition = 0;
    if (ucCategory < TRADE_CATEGORY_COUNT) {
        const std::vector<TradeCatalogueItem> kList = pkSearch->CopyCatalogue(ucCategory);
        const auto kAt = std::find_if(kList.begin(), kList.end(),
                                      [this](const TradeCatalogueItem& k) { return k.m_itemId == draggedItemId; });
        // The position is an index into the same per-category catalogue that Post reads with the
        // window's item index.
        iPosition = static_cast<int32_t>(kAt - kList.begin());
    }
    int32_t iSlotCount = 0;
    if (!bSell) {
        std::copy(std::begin(pkItem->m_modificationIds), std::end(pkItem->m_modificationIds), draggedSlots);
        // Slots that exist but are empty hold 255 and are counted too, so slots beginning 7, 255
        // and otherwise 0 give a count of 2.
        iSlotCount = static_cast<int32_t>(
            std::count_if(std::begin(draggedSlots), std::end(draggedSlots), [](uint8_t uc) { return uc != 0; }));
    }
    pkWindow->SetSelection(ucCategory, iPosition, iSlotCount);
    pkWindow->SetItemIcon(RvRecordValue<uint16_t>(*pkClient, RvTextField::CITEM_ICON), kText.c_str());
    // Only a sell offer carries enchantments and filled slots, and its price is queried for the
    // dragged piece's own durability. A buy query uses the full durability from the rules.
    if (bSell) {
        for (int i = 0; i < TRADE_ENCHANTMENTS; ++i)
            draggedEnchants[i] = static_cast<int16_t>(pkItem->m_enchantIds[i]);
        std::copy(std::begin(pkItem->m_modificationIds), std::end(pkItem->m_modificationIds), draggedSlots);
        std::unique_ptr<TradeItemLines> spLines(new TradeItemLines());
        if (pkGame)
            FillTradeItemLines(draggedEnchants, draggedSlots, TradeItemLines::ENTRY_EMPTY_SLOT, *pkGame, *spLines);
        pkWindow->SetItemLines(*spLines);
        pendingKey = draggedItemId + board.iDraggedKey;
        QueryPrice(pendingKey, draggedItemId, draggedDurability, draggedMaxDurability);
    } else {
        pendingKey = draggedItemId + board.iDraggedKey;
        QueryPrice(pendingKey, draggedItemId, ucRulesMax, ucRulesMax);
    }
}

void RvInterfaceTradeEntryTask::OnMarketPrice(const RvTaskMessage& kMessage)
{
    const RvTaskMessage260* pkPrice = dynamic_cast<const RvTaskMessage260*>(&kMessage);
    // A reply counts only if it answers the latest query: pendingKey is 0 when none is open, and a
    // newer query overwrites the key of an older one, whose late reply is then ignored. A third
    // field of -1 is ignored as well.
    if (!pkPrice || pkPrice->Get<2>() == -1 || pendingKey == 0 || pkPrice->Get<0>() != pendingKey)
        return;
    const int32_t iKey = pkPrice->Get<0>();
    if (iKey >= board.iCatalogueKey && iKey < board.iCatalogueKey + TENTRY_KEY_SPAN) {
        // The search task stores the price from the same reply; it is read from there once it has.
        timerItemId = iKey - board.iCatalogueKey;
        timer.Arm(GetTaskTime() + PRICE_DELAY, ACTION_CACHED_PRICE);
        pendingKey = 0;
    } else if (iKey >= board.iDraggedKey && iKey < board.iDraggedKey + TENTRY_KEY_SPAN) {
        // The dragged item's price comes straight from the reply, as the search task's store is
        // looked up by item id alone and knows nothing of this piece's condition.
        ShowRange(static_cast<int32_t>(pkPrice->Get<1>()));
        pendingKey = 0;
    }
}

void RvInterfaceTradeEntryTask::Post()
{
    RvPlayerInfoAccess* pkInfo = FindPlayerInfoAccess();
    RvUI_Window_TradeEntry* pkWindow = Window();
    // The full flag is the one Update last worked out; with it set, or without player data or a
    // window, nothing is posted and the form stays open.
    if ((flags & FLAG_OWN_FULL) || !pkInfo || !pkInfo->GetPlayerData() || !pkWindow)
        return;
    TradeEntryInput kInput;
    pkWindow->GetEntryInput(kInput);
    const RvInterfaceTradeSearchTask* pkSearch = RvInterfaceTradeSearchTask::Find();
    if (!pkSearch)
        return;
    const std::vector<TradeCatalogueItem> kList = pkSearch->CopyCatalogue(kInput.m_categoryIndex);
    // The list index must be valid even when a dragged item is used, because the catalogue entry
    // is referenced before the choice between the two is made.
    if (kInput.m_itemIndex < 0 || static_cast<size_t>(kInput.m_itemIndex) >= kList.size())
        return;
    const TradeCatalogueItem& kCatalogued = kList[static_cast<size_t>(kInput.m_itemIndex)];
    const int32_t iItemId = draggedInUse ? draggedItemId : kCatalogued.m_itemId;
    // The player is told in the chat and the form stays open for another try.
    if (iItemId == 0) {
        RvCoomon::PostChatText(TentryClientText(board.iNoItemText).c_str(), TENTRY_CHAT_CATEGORY);
        return;
    }
    TradeOffer kOffer;
    TradeOfferReserved(kOffer) = 0;
    TradeOfferCategory(kOffer) = static_cast<uint8_t>(kInput.m_categoryIndex);
    TradeOfferItemId(kOffer) = static_cast<uint32_t>(iItemId);
    // Builds the slot count and an attribute mask for a sell offer: bits 0 and 1 stand for the two
    // enchantments, bit 2 and up for the slots. With enchantments 5 and 0 and slots beginning 7,
    // 255 and otherwise 0, the count is 2 and the mask 0x05, since the empty slot is counted but
    // sets no bit.
    if (boardKind == TRADE_BOARD_SELL) {
        TradeOfferEnchantment1(kOffer) = draggedEnchants[0];
        TradeOfferEnchantment2(kOffer) = draggedEnchants[1];
        uint8_t ucCount = 0;
        uint8_t ucMask = 0;
        if (draggedEnchants[0] > 0)
            ucMask |= 0x01;
        if (draggedEnchants[1] > 0)
            ucMask |= 0x02;
        for (int j = 0; j < TRADE_SLOTS; ++j) {
            TradeOfferSlots(kOffer)[j] = draggedSlots[j];
            if (draggedSlots[j] != 0)
                ++ucCount;
            if (draggedSlots[j] != 0 && draggedSlots[j] != TENTRY_SLOT_EMPTY)
                ucMask = static_cast<uint8_t>(ucMask | (1u << (2 + j)));
        }
        TradeOfferSlotCount(kOffer) = ucCount;
        TradeOfferAttributeMask(kOffer) = ucMask;
    } else {
        // A buy offer states only how many slots are wanted; the dragged item's enchantments and
        // slot contents are not sent.
        TradeOfferSlotCount(kOffer) = static_cast<uint8_t>(kInput.m_wantedSlotCount);
    }
    const uint8_t ucDurability = draggedInUse ? draggedDurability : kCatalogued.m_maxDurability;
    const uint8_t ucMaxDurability = draggedInUse ? draggedMaxDurability : kCatalogued.m_maxDurability;
    TradeOfferDurability(kOffer) = ucDurability;
    TradeOfferMaxDurability(kOffer) = static_cast<int8_t>(ucMaxDurability);
    const uint32_t uiPrice = static_cast<uint32_t>(kInput.m_price);
    // A negative price is posted as its magnitude, so -250 becomes 250. Subtracting in unsigned
    // arithmetic keeps this defined even for the smallest int32_t, which has no positive
    // counterpart.
    TradeOfferPrice(kOffer) = kInput.m_price < 0 ? 0u - uiPrice : uiPrice;
    TradeOfferChoice(kOffer) = static_cast<uint32_t>(kInput.m_choiceIndex);
    // The length is bounded by the buffer, so a comment that fills it without a terminating zero
    // is still read correctly.
    TradeOfferComment(kOffer) = std::string(kInput.m_comment, strnlen(kInput.m_comment, sizeof(kInput.m_comment)));
    // Stays 0 when no contact is chosen or the name matches no character; with equal names the
    // first character wins.
    TradeOfferCharacterId(kOffer) = 0;
    if (kInput.m_contactIndex >= 0 && static_cast<size_t>(kInput.m_contactIndex) < contactNames.size()) {
        const char* pcContact = contactNames[static_cast<size_t>(kInput.m_contactIndex)].m_text;
        for (const TradeAccountCharacter& kCharacter : accountCharacters)
            if (kCharacter.m_kName == pcContact) {
                TradeOfferCharacterId(kOffer) = static_cast<uint32_t>(kCharacter.m_iIndex);
                break;
            }
    }
    PostToAllTasks(new RvSearchRegisterMessage<TradeOffer>(board.uiPost, kOffer));
    flags |= FLAG_POSTED;
    CloseAndEnd();
}

// Only asks the process manager to end this task type; code after the call still runs on a live
// object.
void RvInterfaceTradeEntryTask::EndTask()
{
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, GetTypeId(), 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

void RvInterfaceTradeEntryTask::CloseAndEnd()
{
    if (RvUI_Window_TradeEntry* pkWindow = Window())
        pkWindow->Close(nullptr);
    EndTask();
}

bool RvInterfaceTradeEntryTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    const uint32_t uiCode = pkMessage->GetCode();
    if (uiCode == RvTaskMessage956::CODE) {
        // Code 956 is shared with other windows, so the close applies only when the helper
        // recognises it as this board's title button.
        if (IsBoardTitleClose(*pkMessage))
            CloseAndEnd();
    } else if (uiCode == RvTaskMessage957::CODE) {
        // Button 0 posts the offer and button 1 abandons the form; other numbers are ignored.
        if (pkMessage->GetParam1() == 0)
            Post();
        else if (pkMessage->GetParam1() == 1)
            CloseAndEnd();
    } else if (uiCode == 964) {
        OnCombo(pkMessage->GetParam1(), pkMessage->GetParam2());
    } else if (uiCode == board.uiDragged) {
        OnDragged(*pkMessage);
    } else if (uiCode == 260) {
        OnMarketPrice(*pkMessage);
    } else if (uiCode == board.uiPostResult) {
        // The result's content is not read: any answer to the post lifts the block that
        // FLAG_POSTED puts on the buttons.
        flags = static_cast<uint16_t>(flags & ~FLAG_POSTED);
    }
    return true;
}
