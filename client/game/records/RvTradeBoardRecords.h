#pragma once
// The records of the trade board: what its tasks build and keep (the per-category catalogue of
// tradeable items, the category list, the contact characters and the choice texts) and what they
// hand to its windows. Board kind 0 is the sell board, 1 the buy board, everywhere.
//
// Fixed-width texts are UTF-8 and always end with a NUL inside their field; TradeText copies a
// text into one, cut to fit. Lists are handed to the windows as copies (by value).

#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessage219.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvSearchRecords.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

constexpr int32_t TRADE_BOARD_SELL = 0;
constexpr int32_t TRADE_BOARD_BUY = 1;
constexpr int TRADE_CATEGORY_COUNT = 30;
constexpr int TRADE_CHOICE_COUNT = 11;
constexpr int TRADE_ENCHANTMENTS = 2;
constexpr int TRADE_SLOTS = 5;
constexpr size_t TRADE_NAME_BYTES = 192;
constexpr size_t TRADE_CATALOGUE_NAME_BYTES = 37;
constexpr size_t TRADE_COMMENT_BYTES = 768;
constexpr size_t TRADE_LINE_TEXT_BYTES = 6144;
constexpr int TRADE_POSTER_NAME_COLUMNS = 16;

// Client message ids the trade board's tasks share.
constexpr int TRADE_MSG_ANY = 26210;               // the "any" category and item
constexpr int TRADE_MSG_CATEGORY_BASE = 10170;     // + category index
constexpr int TRADE_MSG_CATEGORY_UNKNOWN = 10200;  // a category above 29
constexpr int TRADE_MSG_CHOICE_BASE = 10500;       // the eleven choice texts, 10500 to 10510
constexpr int TRADE_MSG_DURABILITY = 26211;        // durability, maximum durability
constexpr int TRADE_MSG_POSTED_TIME = 26213;       // day of month, hour, minute
constexpr int TRADE_MSG_DETAIL_EMPTY_SLOT = 2;     // the detail's text for an empty slot

// Copies pcText (null: empty) into the field: at most N - 1 bytes and a NUL, the rest zero.
void TradeText(char* pcField, size_t stFieldSize, const char* pcText);
void TradeText(char* pcField, size_t stFieldSize, std::string_view kText);
template <size_t N> void TradeText(char (&acField)[N], const char* pcText)
{
    TradeText(acField, N, pcText);
}
template <size_t N> void TradeText(char (&acField)[N], std::string_view kText)
{
    TradeText(acField, N, kText);
}

// One fixed-width name of a list (category item names, contact characters, choice texts).
struct TradeName
{
    TradeName() = default;
    explicit TradeName(const char* pcText) { TradeText(m_text, pcText); }
    char m_text[TRADE_NAME_BYTES] = {};
};

// One item of a category's catalogue; item id 0 is the "any" entry.
struct TradeCatalogueItem
{
    int32_t m_itemId = 0;
    uint16_t m_iconId = 0; // the presentation record's icon id, unsigned as the record keeps it
    uint8_t m_maxDurability = 0;
    char m_name[TRADE_CATALOGUE_NAME_BYTES] = {};
};

// A category of the search and entry windows with its item names ("any" first).
struct TradeCategoryEntry
{
    char m_name[TRADE_NAME_BYTES] = {};
    std::vector<TradeName> m_items;
};

// What the search window returns: the board kind, the category index (0-29) and the index into
// the category's item names (0 = any). The category entry is filled by neither side.
struct TradeSearchCondition
{
    TradeCategoryEntry m_category;
    int32_t m_boardKind = TRADE_BOARD_SELL;
    int32_t m_categoryIndex = 0;
    int32_t m_subcategoryIndex = 0;
};

// One row of the search window's result list.
struct TradeSearchResultRow
{
    uint8_t m_iconFlag = 0;
    char m_posterName[TRADE_NAME_BYTES] = {};
    char m_categoryName[TRADE_NAME_BYTES] = {};
    char m_itemName[TRADE_NAME_BYTES] = {};
    uint8_t m_marksFlag = 0;
    uint8_t m_markFlags[TRADE_ENCHANTMENTS] = {};
    int32_t m_slotCount = 0;
    uint8_t m_slotFlags[TRADE_SLOTS] = {};
};

// One row of the own-entries window.
struct TradeOwnEntryRow
{
    int32_t m_iconId = 0;
    char m_itemName[TRADE_NAME_BYTES] = {};
    int32_t m_price = 0;
};

// The three lists the entry window chooses from.
struct TradeEntryChoiceLists
{
    std::vector<TradeCategoryEntry> m_categories;
    std::vector<TradeName> m_contacts;
    std::vector<TradeName> m_choices;
};

// What the entry window returns; the indexes are into the lists above.
struct TradeEntryInput
{
    int32_t m_categoryIndex = 0;
    int32_t m_itemIndex = 0;
    int32_t m_price = 0;
    int32_t m_contactIndex = 0;
    int32_t m_choiceIndex = 0;
    int32_t m_wantedSlotCount = 0;
    char m_comment[TRADE_COMMENT_BYTES] = {};
};

// The enchantment and modification-slot lines of an offered item. Large: build it once and copy it.
struct TradeItemLines
{
    // The entry tasks' text for an empty slot: a full-width dash.
    static constexpr const char* ENTRY_EMPTY_SLOT = "\xEF\xBC\x8D";

    char m_enchantNames[TRADE_ENCHANTMENTS][TRADE_NAME_BYTES] = {};
    char m_enchantTexts[TRADE_ENCHANTMENTS][TRADE_LINE_TEXT_BYTES] = {};
    int32_t m_slotCount = 0;
    char m_slotNames[TRADE_SLOTS][TRADE_NAME_BYTES] = {};
    char m_slotTexts[TRADE_SLOTS][TRADE_LINE_TEXT_BYTES] = {};
};

// What the detail window shows of one offer.
struct TradeDetailView
{
    static constexpr uint8_t NO_SLOT_COUNT = 255;

    int32_t m_reserved = 0;
    char m_posterName[TRADE_NAME_BYTES] = {};
    int32_t m_boardKind = TRADE_BOARD_SELL;
    char m_caption[24] = {};
    int32_t m_iconId = 0;
    char m_categoryName[TRADE_NAME_BYTES] = {};
    char m_itemName[TRADE_NAME_BYTES] = {};
    int32_t m_price = 0;
    int32_t m_words[2] = {};
    char m_durabilityText[TRADE_NAME_BYTES] = {};
    uint8_t m_slotCount = NO_SLOT_COUNT;
    char m_unused[4][TRADE_NAME_BYTES] = {};
    char m_choiceText[TRADE_NAME_BYTES] = {};
    char m_postedTime[TRADE_NAME_BYTES] = {};
    char m_contactCharacter[TRADE_NAME_BYTES] = {};
    char m_comment[TRADE_COMMENT_BYTES] = {};
};

// An offer of the sell or buy board: the search-list record of kinds 8 and 10, which the player
// state's trade caches keep and the post messages 690 (sell) and 660 (buy) carry.
using TradeOffer = RvTradeSearchRecord;

// The offer's fields under their trade board names. Each gives the record's own member, so it can
// be read and written: TradeOfferPrice(kOffer) = 1200.
template <class R>
concept TradeOfferRecord = std::is_same_v<std::remove_const_t<R>, TradeOffer>;
// The server's offer id; -1 for an own offer the server has not confirmed yet.
template <TradeOfferRecord R> auto& TradeOfferEntryId(R& kOffer) { return kOffer.m_postId; }
template <TradeOfferRecord R> auto& TradeOfferReserved(R& kOffer) { return kOffer.m_value1; }
template <TradeOfferRecord R> auto& TradeOfferCategory(R& kOffer) { return kOffer.m_value2; }
template <TradeOfferRecord R> auto& TradeOfferItemId(R& kOffer) { return kOffer.m_article; }
template <TradeOfferRecord R> auto& TradeOfferPosterName(R& kOffer) { return kOffer.m_posterName; }
// Sell: the filled modification slots; buy: the wanted slot count.
template <TradeOfferRecord R> auto& TradeOfferSlotCount(R& kOffer) { return kOffer.m_value3; }
// Bit 0/1 enchantment 1/2 present, bit 2 + j modification slot j filled (sell offers).
template <TradeOfferRecord R> auto& TradeOfferAttributeMask(R& kOffer) { return kOffer.m_value4; }
template <TradeOfferRecord R> auto& TradeOfferDetailPresent(R& kOffer) { return kOffer.m_detailFlag; }
template <TradeOfferRecord R> auto& TradeOfferEnchantment1(R& kOffer) { return kOffer.m_value5; }
template <TradeOfferRecord R> auto& TradeOfferEnchantment2(R& kOffer) { return kOffer.m_value6; }
// 0 none, 255 an empty slot, else a modified-effect id.
template <TradeOfferRecord R> auto& TradeOfferSlots(R& kOffer) { return kOffer.m_detailValues; }
template <TradeOfferRecord R> auto& TradeOfferPrice(R& kOffer) { return kOffer.m_value7; }
// The network record holds it signed; the board reads it as a byte from 0 to 255.
template <TradeOfferRecord R> auto& TradeOfferMaxDurability(R& kOffer) { return kOffer.m_value8; }
template <TradeOfferRecord R> auto& TradeOfferDurability(R& kOffer) { return kOffer.m_seconds; }
template <TradeOfferRecord R> auto& TradeOfferRemainingTime(R& kOffer) { return kOffer.m_value9; }
template <TradeOfferRecord R> auto& TradeOfferCharacterId(R& kOffer) { return kOffer.m_value10; }
template <TradeOfferRecord R> auto& TradeOfferChoice(R& kOffer) { return kOffer.m_value11; }
template <TradeOfferRecord R> auto& TradeOfferComment(R& kOffer) { return kOffer.m_text; }
template <TradeOfferRecord R> auto& TradeOfferState(R& kOffer) { return kOffer.m_detailValues2[0]; }
// Seconds since 1970.
template <TradeOfferRecord R> auto& TradeOfferPostingTime(R& kOffer) { return kOffer.m_registeredAt; }
template <TradeOfferRecord R> auto& TradeOfferPendingMark(R& kOffer) { return kOffer.m_draftFlag; }
template <TradeOfferRecord R> auto& TradeOfferEndMark(R& kOffer) { return kOffer.m_endOfList; }

// The market price query (205): the key in m_value, the item state in m_stallItem.m_item.
using TradePriceQuery = RvTaskMessage205;

// One of the account's characters (message 219): m_iIndex is its id as the account list gives it,
// m_bFlag its first flag byte (the contact characters have it set).
using TradeAccountCharacter = RvTaskMessage219::Entry;

// 894: the running detail task shows another offer.
class RvTradeDetailMessage : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 894;
    RvTradeDetailMessage(int32_t iEntryId, uint8_t ucBoardKind, uint8_t ucOwnership)
        : RvTaskMessage(CODE), m_entryId(iEntryId), m_boardKind(ucBoardKind), m_ownership(ucOwnership)
    {
    }
    int32_t m_entryId;
    uint8_t m_boardKind;
    uint8_t m_ownership; // 1 an own offer, 2 another player's
};
