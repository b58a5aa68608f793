/*
 * Shows one trade-board offer in a window, taken from the stored board entries by entry id and
 * board kind. Initialize opens the window blank; Update fills it once the offer's detail, the
 * account characters and the choice texts are all marked present, and the last two are polled from
 * the search task until it has them. ShowArrivedDetail fills the window directly, without waiting
 * for those flags. Ownership decides which button mask applies and which container the offer is
 * read from, and it can change from other to own once the poster's name is known.
 */
#include "client/tasks/RvInterfaceTradeDetailTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/tasks/RvInterfaceTradeSearchTask.h"
#include "client/tasks/RvTradeItemLines.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TradeDetail.h"
#include "client/app/RvTaskManager.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvPlainRecord.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvPlayerData.h"
#include "engine/system/NiLog.h"

#include <ctime>
#include <memory>
#include <string>

RV_INTERFACE_TASK(RvInterfaceTradeDetailTask);

namespace {
constexpr uint32_t TD_DETAIL_REQUEST_SELL = 689;
constexpr uint32_t TD_DETAIL_REQUEST_BUY = 659;
constexpr uint32_t TD_DETAIL_SELL = 696;
constexpr uint32_t TD_DETAIL_BUY = 666;
constexpr uint8_t TD_RULES_KIND_EQUIPMENT = 0;
constexpr uint8_t TD_RULES_TYPE_SLOTTED = 13;

// A missing text becomes an empty string, so callers can pass c_str() on without a null check.
std::string TdClientText(int32_t iId)
{
    const char* pcText = GetMessage(iId);
    return pcText ? pcText : "";
}

// Returns a pointer to the entry inside the container, or null when the id is not there. Callers
// look the entry up again each time instead of keeping the pointer, as the entry can leave the
// board.
const TradeOffer* TdFind(const RvPlayerData::NewestFirst<TradeOffer>& kOffers, int32_t iEntryId)
{
    const auto kAt = kOffers.find(iEntryId);
    return kAt == kOffers.end() ? nullptr : &kAt->second;
}

void TdFillItemLines(const TradeOffer& kOffer, const RvGameInfoTask& kGame, TradeItemLines& kLines)
{
    const int16_t asEnchants[TRADE_ENCHANTMENTS] = {TradeOfferEnchantment1(kOffer), TradeOfferEnchantment2(kOffer)};
    FillTradeItemLines(asEnchants, TradeOfferSlots(kOffer), TdClientText(TRADE_MSG_DETAIL_EMPTY_SLOT).c_str(), kGame,
                       kLines);
}

// The sell board's codes first, then the buy board's; the message task's request is sent at once, and a command
// counts whatever its sub id.
const RvInterfaceTradeDetailTask::Board TD_BOARD = {RvInterfaceTradeDetailTask::TYPE_ID,
                                                    "RvInterfaceTradeDetailTask",
                                                    RvInterfaceTradeDetailTask::WINDOW_ID,
                                                    RvInterfaceTradeDetailTask::MESSAGE_TASK_TYPE,
                                                    RvInterfaceTradeDetailTask::MESSAGE_INTERFACE_NUMBER,
                                                    TRADE_BOARD_BUY,
                                                    {TD_DETAIL_REQUEST_SELL, TD_DETAIL_REQUEST_BUY},
                                                    {RV_TMES_TRADE_WITHDRAW_SELL, RV_TMES_TRADE_WITHDRAW_BUY},
                                                    {TD_DETAIL_SELL, TD_DETAIL_BUY},
                                                    RvTradeDetailMessage::CODE,
                                                    true,
                                                    false};

} // namespace

RvTaskMessage* RvInterfaceTradeDetailTask::MakeOpenRequest(int32_t iEntryId, uint8_t ucBoardKind, uint8_t ucOwnership)
{
    return MakeBoardEntryRequest(INTERFACE_NUMBER, iEntryId, ucBoardKind, ucOwnership);
}

RvTaskMessage* RvInterfaceTradeDetailTask::MakeMessageTaskRequest(int32_t iEntryId, uint8_t ucBoardKind)
{
    return MakeBoardEntryRequest(MESSAGE_INTERFACE_NUMBER, iEntryId, ucBoardKind, 0);
}

RvInterfaceTradeDetailTask::RvInterfaceTradeDetailTask(int32_t iEntryId, uint8_t ucBoardKind, uint8_t ucOwnership)
    : RvBoardDetailTask(TD_BOARD, iEntryId, ucBoardKind, ucOwnership)
{
}

RvInterfaceTradeDetailTask::RvInterfaceTradeDetailTask(const RvTaskMessage* pkRequest)
    : RvBoardDetailTask(TD_BOARD, pkRequest, TRADE_BOARD_SELL, OTHER_OFFER)
{
}

bool RvInterfaceTradeDetailTask::Initialize()
{
    flags = 0;
    // Without a window the retry flags stay clear, so Update neither copies lists nor shows
    // anything.
    if (!Open())
        return true;
    TradeDetailView kView;
    kView.m_slotCount = 0;
    Window()->SetDetail(kView);
    Window()->SetItemLines(*std::make_unique<TradeItemLines>());
    // The mask names the buttons to disable. 6 is 4 and 2 together, so until the poster is known
    // the buttons barred for an own offer and those barred for another player's are both off;
    // UpdateOwnership then narrows it to 4 or 2.
    SetMask(ownership == OWN_OFFER ? MASK_OWN : MASK_OTHER_UNKNOWN);
    flags |= FLAG_ACCOUNT_RETRY | FLAG_CHOICES_RETRY;
    CopyFromSearchTask();
    // An own offer needs no request; the flag only lets Update go on to ShowDetail, which still
    // checks the entry itself.
    if (ownership == OWN_OFFER)
        flags |= FLAG_DETAIL_PRESENT;
    else
        RequestDetail();
    return true;
}

// Takes each list once: the retry flag is what asks for the copy, and it is cleared as soon as the
// copy is made. A list that is not ready keeps its retry flag and is tried again at the next
// update.
void RvInterfaceTradeDetailTask::CopyFromSearchTask()
{
    const RvInterfaceTradeSearchTask* pkSearch = RvInterfaceTradeSearchTask::Find();
    // With no search task the ready bits are 0, so neither branch below is entered and the null
    // pointer is not used.
    const uint16_t usReady = pkSearch ? pkSearch->GetStateFlags() : 0;
    if ((flags & FLAG_ACCOUNT_RETRY) && (usReady & RvInterfaceTradeSearchTask::FLAG_ACCOUNT_READY)) {
        accountCharacters = pkSearch->CopyAccountCharacters();
        flags = static_cast<uint16_t>((flags & ~FLAG_ACCOUNT_RETRY) | FLAG_ACCOUNT_COPIED);
    }
    if ((flags & FLAG_CHOICES_RETRY) && (usReady & RvInterfaceTradeSearchTask::FLAG_CHOICES_READY)) {
        choiceTexts = pkSearch->CopyChoiceTexts();
        flags = static_cast<uint16_t>((flags & ~FLAG_CHOICES_RETRY) | FLAG_CHOICES_COPIED);
    }
}

const TradeOffer* RvInterfaceTradeDetailTask::SearchResult() const
{
    RvPlayerData* pkData = BoardPlayerData();
    if (!pkData)
        return nullptr;
    return TdFind(kind == TRADE_BOARD_BUY ? pkData->m_buyBoard : pkData->m_sellBoard, entryId);
}

// Own offers are read from the player's own posts, others from the board's search results; both
// give null without player data or when the entry is gone.
const TradeOffer* RvInterfaceTradeDetailTask::SourceOffer() const
{
    if (ownership != OWN_OFFER)
        return SearchResult();
    RvPlayerData* pkData = BoardPlayerData();
    if (!pkData)
        return nullptr;
    return TdFind(kind == TRADE_BOARD_BUY ? pkData->m_ownBuyPosts : pkData->m_ownSellPosts, entryId);
}

void RvInterfaceTradeDetailTask::RequestDetail()
{
    const TradeOffer* pkOffer = SearchResult();
    if (!pkOffer)
        return;
    // The detail may already be stored from an earlier look at the same offer. Then nothing is
    // asked of the server, and ownership can be settled at once because the poster's name is at
    // hand.
    if (TradeOfferDetailPresent(*pkOffer) == 1) {
        UpdateOwnership();
        flags |= FLAG_DETAIL_PRESENT;
        return;
    }
    PostDetailRequest();
}

void RvInterfaceTradeDetailTask::UpdateOwnership()
{
    if (ownership == OWN_OFFER) {
        SetMask(MASK_OWN);
        return;
    }
    const TradeOffer* pkOffer = SearchResult();
    if (!pkOffer)
        return;
    const char* pcOwn = BoardOwnName();
    // The name comparison is the only way an offer opened as another player's becomes an own one.
    // If the player's name is not available, the offer counts as another's.
    if (pcOwn && TradeOfferPosterName(*pkOffer) == pcOwn) {
        ownership = OWN_OFFER;
        SetMask(MASK_OWN);
    } else {
        SetMask(MASK_OTHER);
    }
}

void RvInterfaceTradeDetailTask::SetMask(int32_t iMask)
{
    if (RvUI_Window_TradeDetail* pkWindow = Window())
        pkWindow->SetButtonDisableFlags(iMask);
}

void RvInterfaceTradeDetailTask::ShowDetail()
{
    RvUI_Window_TradeDetail* pkWindow = Window();
    const RvGameInfoTask* pkGame = BoardGameInfo();
    // An own offer becomes known as one only once its poster is read, so the search results are looked up as well.
    const TradeOffer* pkOffer = SourceOffer();
    if (!pkOffer && ownership == OWN_OFFER)
        pkOffer = SearchResult();
    // Anything missing leaves the window as it was; no half-filled view is set.
    if (!pkWindow || !pkGame || !pkOffer || TradeOfferDetailPresent(*pkOffer) != 1)
        return;
    const TradeOffer& kOffer = *pkOffer;
    std::unique_ptr<TradeItemLines> spLines = std::make_unique<TradeItemLines>();
    TdFillItemLines(kOffer, *pkGame, *spLines);
    pkWindow->SetItemLines(*spLines);

    const int32_t iItemId = static_cast<int32_t>(TradeOfferItemId(kOffer));
    const RvCItemDataRecord* pkClient = pkGame->GetCItemData(iItemId);
    const RvItemDataRecord* pkRules = pkGame->GetItemData(iItemId);
    const bool bSell = kind != TRADE_BOARD_BUY;
    TradeDetailView kView;
    const char* pcOwn = BoardOwnName();
    TradeText(kView.m_posterName, ownership == OWN_OFFER && pcOwn ? pcOwn : TradeOfferPosterName(kOffer).c_str());
    kView.m_boardKind = kind;
    if (pkClient) {
        kView.m_iconId = RvRecordValue<uint16_t>(*pkClient, RvTextField::CITEM_ICON);
        TradeText(kView.m_itemName, pkClient->TextAt(RvTextField::CITEM_NAME));
    }
    GetTradeCategoryText(kView.m_categoryName, sizeof(kView.m_categoryName), TradeOfferCategory(kOffer));
    kView.m_price = static_cast<int32_t>(TradeOfferPrice(kOffer));
    // The entry task writes this limit through int8_t, where 200 turns into -56; the cast to
    // uint8_t gives 200 again.
    const uint8_t ucMaxDurability = static_cast<uint8_t>(TradeOfferMaxDurability(kOffer));
    // For a sell offer the durability limit decides: 0 means no durability text and no slot count.
    // A buy offer has no durability line, and its slot count depends on the item's rules instead.
    if (bSell) {
        if (ucMaxDurability != 0) {
            const std::string kText = RvCoomon::FormatDataText(
                TdClientText(TRADE_MSG_DURABILITY).c_str(),
                {int32_t(TradeOfferDurability(kOffer)), int32_t(ucMaxDurability)}, TRADE_NAME_BYTES - 1);
            TradeText(kView.m_durabilityText, kText.c_str());
            kView.m_slotCount = TradeOfferSlotCount(kOffer);
        } else {
            kView.m_slotCount = TradeDetailView::NO_SLOT_COUNT;
        }
    } else {
        // An item without a rules record counts as not slotted.
        const bool bSlotted = pkRules &&
                              RvRecordValue<uint8_t>(*pkRules, RvItemField::CATEGORY) == TD_RULES_KIND_EQUIPMENT &&
                              RvRecordValue<uint8_t>(*pkRules, RvItemField::TYPE) == TD_RULES_TYPE_SLOTTED;
        kView.m_slotCount = bSlotted ? TradeOfferSlotCount(kOffer) : TradeDetailView::NO_SLOT_COUNT;
    }
    // The choice is an index into the copied texts. The check also covers an arrived detail shown
    // before those texts were copied, when the list is still empty.
    const uint32_t uiChoice = TradeOfferChoice(kOffer);
    if (uiChoice < choiceTexts.size())
        TradeText(kView.m_choiceText, choiceTexts[uiChoice].m_text);
    const time_t tPosted = static_cast<time_t>(TradeOfferPostingTime(kOffer));
    struct tm kLocal = {};
    // The posting time is shown as day of the month, hour and minute in the local time zone; if
    // the conversion fails the field stays unset.
    if (localtime_r(&tPosted, &kLocal)) {
        const std::string kText =
            RvCoomon::FormatDataText(TdClientText(TRADE_MSG_POSTED_TIME).c_str(),
                                     {kLocal.tm_mday, kLocal.tm_hour, kLocal.tm_min}, TRADE_NAME_BYTES - 1);
        TradeText(kView.m_postedTime, kText.c_str());
    }
    // The offer holds a character's index, not a name. Without a match in the copied list the
    // contact field is left unset.
    for (const TradeAccountCharacter& kCharacter : accountCharacters)
        if (static_cast<uint32_t>(kCharacter.m_iIndex) == TradeOfferCharacterId(kOffer)) {
            TradeText(kView.m_contactCharacter, kCharacter.m_kName.c_str());
            break;
        }
    TradeText(kView.m_comment, TradeOfferComment(kOffer).c_str());
    pkWindow->SetDetail(kView);
}

bool RvInterfaceTradeDetailTask::Update()
{
    RunTimer();
    CopyFromSearchTask();
    const uint16_t usAll = FLAG_DETAIL_PRESENT | FLAG_ACCOUNT_COPIED | FLAG_CHOICES_COPIED;
    if ((flags & usAll) == usAll) {
        ShowDetail();
        // Clearing the three flags makes this a single fill instead of one per update. The copied
        // lists stay in their members, so a later ShowArrivedDetail can still use them.
        flags &= static_cast<uint16_t>(~usAll);
    }
    return true;
}

// Ownership has to be settled first, because ShowDetail picks the source container and the
// displayed poster name by it.
void RvInterfaceTradeDetailTask::ShowArrivedDetail()
{
    UpdateOwnership();
    ShowDetail();
}

// Switches the running task to another offer. A message of a different type returns false and
// leaves the current entry, kind and ownership untouched.
bool RvInterfaceTradeDetailTask::ReadShowMessage(const RvTaskMessage& kMessage)
{
    const RvTradeDetailMessage* pkShow = dynamic_cast<const RvTradeDetailMessage*>(&kMessage);
    if (!pkShow)
        return false;
    entryId = pkShow->m_entryId;
    kind = pkShow->m_boardKind;
    ownership = pkShow->m_ownership;
    return true;
}
