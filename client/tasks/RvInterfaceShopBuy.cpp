/*
 * Runs the buying side of a shop: it turns the catalogue into the categories the window shows, and
 * turns the player's clicks into purchase requests. BuildCategoryList filters the catalogue, keeps
 * its own copy of the list and sends another to the window, so that a clicked cell can later be
 * resolved by index in ValueEvent. Buy and Present merely open a confirmation window; the request
 * goes out from ValueEvent once that window confirms. Input is then locked until the reply reaches
 * PurchaseResult through ServerReply. Local refusals go through PurchaseResult too, so both kinds
 * end in the same window state.
 */
#include "client/tasks/RvInterfaceShopBuy.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Confirm.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_ConfirmStack.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Inventory.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Present.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SystemMsg.h"
#include "client/app/RvGameSessionMessages.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvShopCatalogue.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvUnitData.h"
#include "client/graphics/KvWorldClock.h"
#include "client/tasks/RvInterfaceMasterTalk.h"
#include "client/tasks/RvInterfaceShop.h"
#include "client/tasks/RvInterfaceShopFitting.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/tasks/RvShopEntryMessage.h"
#include "client/tasks/RvShopItemViews.h"
#include "client/tasks/RvShopTaskSupport.h"
#include "engine/system/NiLog.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

RV_INTERFACE_TASK(RvInterfaceShopBuy);

namespace {

constexpr int BUY_LOG_CHANNEL = 12;
constexpr int32_t BUY_TEXT_NO_CATALOGUE = 27037;
constexpr int32_t BUY_TEXT_AMOUNT_ERROR = 27038;
// These categories are recognised by their displayed name, so the comparison in BuildCategoryList
// depends on the message table holding the same text as the catalogue.
constexpr int32_t BUY_TEXT_HIDDEN_CATEGORIES[2] = {rv_shop::TEXT_GACHA_CATEGORY, rv_shop::TEXT_BOX_CATEGORY};
constexpr uint32_t BUY_CLOSE_EVENT = 0x40000;
constexpr int32_t BUY_TALK_WELCOME = 1;
// The buttons of the shop window: buy, try on, send as a present, show or hide the inventory, close the shop.
constexpr int32_t BUY_COMMAND_BUY = 0;
constexpr int32_t BUY_COMMAND_TRY_ON = 1;
constexpr int32_t BUY_COMMAND_PRESENT = 2;
constexpr int32_t BUY_COMMAND_INVENTORY = 3;
constexpr int32_t BUY_COMMAND_CLOSE = 4;
constexpr int32_t BUY_TALK_BOUGHT = 4;
constexpr int32_t BUY_TALK_REFUSED = 6;
constexpr int32_t BUY_TEXT_NOT_ENOUGH_POINTS = 27043;
constexpr int32_t BUY_NO_ALIGNMENT_LINE = -1;
constexpr uint32_t BUY_FITTING_RESET = RvInterfaceShopFitting::MSG_REFRESH;
constexpr uint32_t BUY_FITTING_TRY_ON = RvInterfaceShopFitting::MSG_TRY_ON;
// Display classes from 15 to 23, both included, are tried on by their display value instead of
// their item id; see TryOn.
constexpr int32_t BUY_APPEARANCE_FIRST = 15;
constexpr int32_t BUY_APPEARANCE_LAST = 23;

// A line stays listed when its rule lets it show at this time of day and moon phase.
bool BuyAvailable(const RvShopTimeWindow* pkRule, int iMinutes, int iMoonPhase)
{
    // A line without a rule is always listed; with one, both the hour and the day must fit.
    return !pkRule || (pkRule->IsInHours(iMinutes) && pkRule->IsOnDay(iMoonPhase));
}

} // namespace

RvInterfaceShopBuy::RvInterfaceShopBuy(const RvTaskMessage* pkRequest)
    : RvShopWindowTask(true), catalogue(RvShopEntryMessage::EntryOf(pkRequest))
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
    // The destructor closes these same six windows, so a window added here has to be added there
    // as well.
    for (int32_t iWindowId : {SHOP_WINDOW, rv_shop::CONFIRM_WINDOW_ID, rv_shop::STACK_WINDOW_ID, PRESENT_WINDOW,
                              INVENTORY_WINDOW, rv_shop::RESULT_WINDOW_ID})
        rv_shop::PrepareWindow(iWindowId);
    const RvUnitStatus* pkStatus = rv_shop::PlayerStatus();
    if (!pkStatus) {
        NiLogMessage(BUY_LOG_CHANNEL, "RvInterfaceShopBuy> no player status: the shop closes\n");
        // The close is requested directly here, so the flag is set by hand to keep a later
        // CloseShop from asking a second time.
        closeRequested = true;
        rv_shop::RequestClose(SHOP_KIND);
        return;
    }
    money = pkStatus->m_itemCount799;
    secondAmount = pkStatus->m_itemCount800;
    // -1 means that the server has not yet reported the cash points; BuildCategoryList tests for
    // it and shows 0 instead.
    cashPoints = -1;
    rv_shop::CreateKeeper(ShopId(), catalogue ? BUY_TALK_WELCOME : 0);
    // The wait has to start before the list is built: with a catalogue BuildCategoryList ends it
    // again, and without one it returns early and leaves the timer running for Update.
    waitSince = rv_shop::Now();
    BuildCategoryList();
}

RvInterfaceShopBuy::~RvInterfaceShopBuy()
{
    for (int32_t iWindowId : {PRESENT_WINDOW, rv_shop::CONFIRM_WINDOW_ID, rv_shop::STACK_WINDOW_ID, SHOP_WINDOW,
                              rv_shop::RESULT_WINDOW_ID, INVENTORY_WINDOW})
        rv_shop::CloseWindow(iWindowId);
    rv_shop::EndKeeper();
    categories.clear();
}

int32_t RvInterfaceShopBuy::ShopId() const
{
    return catalogue ? ReadFirstMember(catalogue) : 0;
}

int32_t RvInterfaceShopBuy::ShopVersion() const
{
    return catalogue ? ReadSecondMember(catalogue) : 0;
}

void RvInterfaceShopBuy::CloseShop()
{
    // The window is closed on each call, but the request to the root goes out once, however often
    // Update or a button leads here.
    rv_shop::CloseWindow(SHOP_WINDOW);
    if (closeRequested)
        return;
    closeRequested = true;
    rv_shop::RequestClose(SHOP_KIND);
}

void RvInterfaceShopBuy::BuildCategoryList()
{
    // Returning here leaves waitSince untouched, so a shop that still has no catalogue runs into
    // the timeout in Update.
    if (!catalogue)
        return;
    catalogue->FillSpecialCategories();
    categories.clear();
    const int iMinutes = static_cast<int>(GetTimeOfDay());
    const int iMoonPhase = static_cast<int>(GetMoonPhase());
    const RvUnitStatus* pkStatus = rv_shop::PlayerStatus();
    const std::string kHidden[2] = {GetMessage(BUY_TEXT_HIDDEN_CATEGORIES[0]),
                                    GetMessage(BUY_TEXT_HIDDEN_CATEGORIES[1])};
    // Neither call is given a position, so the walk's place is kept outside this function;
    // starting a second category walk inside the loop could lose it.
    for (RvShopCategory* pkCategory = catalogue->FirstCategory(); pkCategory; pkCategory = catalogue->NextCategory()) {
        const RvShopTimeWindow* pkRule = pkCategory->GetTimeWindow();
        // A category is tested for the day alone, while its lines are tested for the hours as
        // well. A category can therefore pass here and still be dropped below because none of its
        // lines is on sale at this hour.
        if (pkRule && !pkRule->IsOnDay(iMoonPhase))
            continue;
        const std::string kName(pkCategory->GetName());
        if (kName.empty() || kName == kHidden[0] || kName == kHidden[1])
            continue;
        ShopCategory kCategory;
        for (RvShopProduct* pkLine = pkCategory->FirstProduct(); pkLine; pkLine = pkCategory->NextProduct()) {
            if (!BuyAvailable(pkLine->GetTimeWindow(), iMinutes, iMoonPhase))
                continue;
            ShopItemView kView;
            if (!RvShopItemViews::BuildBuying(kView, catalogue, *pkLine, pkStatus)) {
                NiLogMessage(BUY_LOG_CHANNEL, "RvInterfaceShopBuy> product %d is not in the tables\n",
                             pkLine->GetProductId());
                continue;
            }
            // Cash-point items are left out of this list even when their time window is open.
            if (kView.cashItem == 1)
                continue;
            kCategory.items.push_back(kView);
        }
        // Dropping empty categories before the push keeps the indexes here equal to those the
        // window receives, which ValueEvent needs to find the clicked item.
        if (kCategory.items.empty())
            continue;
        // The name is cut to one unit less than the array holds, so the last unit is never written
        // by the copy. The length is counted in 16-bit units, hence the factor in the byte count.
        const GString kWide = KvUI_Utf8ToBoundedText(kName.c_str(), ShopCategory::NAME_UNITS - 1);
        const std::u16string& kUnits = kWide.Units();
        std::memcpy(kCategory.name, kUnits.data(),
                    std::min(kUnits.size(), ShopCategory::NAME_UNITS - 1) * sizeof(char16_t));
        categories.push_back(std::move(kCategory));
    }
    ShopCategoryListEvent* pkList = new ShopCategoryListEvent();
    // The event gets a copy because the member has to stay filled: ValueEvent looks up clicked
    // cells in it.
    pkList->categories = categories;
    KvUI_GFCManager::PostEventMessage(new KvUI_GameEvent(RvUI_Window_Shop::UI_EVENT_CATEGORIES, 0, 0, pkList), true);
    // Until the first amounts reply the header shows 0 cash points. Once the points are known a
    // rebuild sends no header of its own; the reply to the request below refreshes it.
    if (cashPoints < 0) {
        ShopHeaderEvent* pkHeader = new ShopHeaderEvent();
        pkHeader->header = {money, secondAmount, 0};
        KvUI_GFCManager::PostEventMessage(new KvUI_GameEvent(RvUI_Window_Shop::UI_EVENT_HEADER, 0, 0, pkHeader), true);
    }
    rv_shop::OpenWindow(SHOP_WINDOW);
    // The catalogue is here, so the timeout in Update is switched off.
    waitSince = -1;
    rv_shop::Talk(ShopId(), BUY_TALK_WELCOME);
    // The answer comes back as MSG_AMOUNTS in ServerReply, which stores the cash points and
    // refreshes the header.
    rv_shop::PostToType(new RvTaskMessage(MSG_ASK_AMOUNTS), rv_shop::NETWORK_TYPE);
}

// Sends whatever the three amount members hold, so they must be updated before the call. It also
// opens the shop window.
void RvInterfaceShopBuy::RefreshHeader()
{
    ShopHeaderEvent* pkHeader = new ShopHeaderEvent();
    pkHeader->header = {money, secondAmount, cashPoints};
    KvUI_GFCManager::PostEventMessage(new KvUI_GameEvent(RvUI_Window_Shop::UI_EVENT_HEADER, 0, 0, pkHeader), true);
    rv_shop::OpenWindow(SHOP_WINDOW);
}

void RvInterfaceShopBuy::RefillInventory()
{
    RvUI_Window_Shop_Inventory* pkWindow = rv_shop::WindowOf<RvUI_Window_Shop_Inventory>(INVENTORY_WINDOW);
    const RvUnitStatus* pkStatus = rv_shop::PlayerStatus();
    if (!pkWindow || !pkStatus)
        return;
    std::unique_ptr<ShopInventoryList> spList(new ShopInventoryList());
    spList->leadingValue = pkStatus->m_itemCount799;
    for (const auto& [iSlot, kItem] : pkStatus->m_items) {
        // The slot number comes from the player's item map and is used as an array index below, so
        // anything outside the list is skipped, as is an item without client data.
        if (iSlot < 0 || iSlot >= ShopInventoryList::SLOTS || !kItem.m_clientItemData)
            continue;
        ShopInventorySlot& kSlot = spList->slots[iSlot];
        kSlot.iconId = RvRecordValue<uint16_t>(*kItem.m_clientItemData, RvTextField::CITEM_ICON);
        std::string kText;
        RvCoomon::BuildOwnedItemDescription(kText, kItem, -1, -1, true);
        // The cut must come before the copy: it leaves at most DESCRIPTION_SIZE - 1 bytes, so the
        // text and its closing zero fit the slot's array.
        RvCoomon::CutUtf8ToBytes(kText, ShopInventorySlot::DESCRIPTION_SIZE - 1);
        std::memcpy(kSlot.description, kText.c_str(), kText.size() + 1);
        const uint16_t usStack =
            kItem.m_itemData ? RvRecordValue<uint16_t>(*kItem.m_itemData, RvItemField::MAX_STACK) : 1;
        // Items that do not stack carry -1 instead of a count: with a stack limit of 20 and 5 held
        // the slot shows 5, with a limit of 1 it gets -1. An item without table data counts as not
        // stacking.
        kSlot.count = usStack == 1 ? -1 : kItem.m_count;
        kSlot.equipped = kItem.m_equipped;
    }
    pkWindow->SetItemList(*spList);
}

bool RvInterfaceShopBuy::Update()
{
    if (waitSince != -1 && rv_shop::WaitedTooLong(waitSince)) {
        // Cleared first, so the chat text appears once and not again on the next update.
        waitSince = -1;
        RvCoomon::PostChatText(GetMessage(BUY_TEXT_NO_CATALOGUE), 1);
        CloseShop();
    }
    if (inventoryDirty) {
        // However many changes set the flag between two updates, the list is rebuilt once.
        inventoryDirty = false;
        RefillInventory();
    }
    if (rv_shop::EventSceneOver())
        CloseShop();
    // The task reports true even after a close: closing goes through the request to the root, not
    // through this result.
    return true;
}

bool RvInterfaceShopBuy::ServerReply(const RvTaskMessage& kMessage)
{
    switch (kMessage.GetCode()) {
    case MSG_AMOUNTS:
        if (kMessage.GetParam2() != 0) {
            rv_shop::ShowResultText(BUY_TEXT_AMOUNT_ERROR, 1);
        }
        cashPoints = kMessage.GetParam1();
        // Money and the second amount come from the player's status, not from the message, which
        // supplies the cash points.
        if (const RvUnitStatus* pkStatus = rv_shop::PlayerStatus()) {
            money = pkStatus->m_itemCount799;
            secondAmount = pkStatus->m_itemCount800;
        }
        RefreshHeader();
        return true;
    case MSG_RESULT:
        if (const RvTaskMessage330* pkResult = dynamic_cast<const RvTaskMessage330*>(&kMessage))
            PurchaseResult(pkResult->Get<2>(), pkResult->Get<4>());
        // Undoes the disabling done in ValueEvent when the request was sent, and does so even if
        // the message is not of the expected type.
        rv_shop::SetCompShopEnabled(true);
        return true;
    default:
        return false;
    }
}

void RvInterfaceShopBuy::ControlEvent(const RvTaskMessage& kMessage)
{
    const RvGenericEventMessage* pkEvent = dynamic_cast<const RvGenericEventMessage*>(&kMessage);
    const int32_t iWindow = pkEvent ? pkEvent->GetWord(RvGenericEventMessage::WINDOW_HANDLE) : 0;
    // The pointer test stands before the SUB_ID read, so a message of another type is never
    // dereferenced; its window handle counts as 0.
    if (iWindow == rv_shop::WindowHandle(SHOP_WINDOW) && kMessage.GetParam1() == 0 && pkEvent &&
        static_cast<uint32_t>(pkEvent->GetWord(RvGenericEventMessage::SUB_ID)) == BUY_CLOSE_EVENT)
        CloseShop();
}

void RvInterfaceShopBuy::CommandEvent(const RvTaskMessage& kMessage)
{
    Command(kMessage.GetParam1(), kMessage.GetParam2());
}

void RvInterfaceShopBuy::CatalogueArrived(const RvTaskMessage& kMessage)
{
    // A message without an entry keeps the catalogue already held, and the list is rebuilt from
    // that one.
    if (RvShopEntry* pkEntry = RvShopEntryMessage::EntryOf(&kMessage))
        catalogue = pkEntry;
    BuildCategoryList();
}

// Searches the catalogue itself rather than the listed categories and builds the view anew from
// the current player status. It fails without a catalogue, for an unknown product, or when the
// view cannot be built.
bool RvInterfaceShopBuy::FindView(int32_t iProduct, ShopItemView& kView) const
{
    RvShopProduct* pkLine = catalogue ? catalogue->FindProduct(iProduct) : nullptr;
    if (!pkLine)
        return false;
    return RvShopItemViews::BuildBuying(kView, catalogue, *pkLine, rv_shop::PlayerStatus());
}

void RvInterfaceShopBuy::Command(int32_t iWindow, int32_t iValue)
{
    if (iWindow == rv_shop::WindowHandle(INVENTORY_WINDOW)) {
        if (iValue == 0)
            rv_shop::CloseWindow(INVENTORY_WINDOW);
        return;
    }
    // Whatever button is pressed in the result window closes it, whereas the inventory window
    // above closes on value 0 alone.
    if (iWindow == rv_shop::WindowHandle(rv_shop::RESULT_WINDOW_ID)) {
        rv_shop::CloseWindow(rv_shop::RESULT_WINDOW_ID);
        return;
    }
    if (iWindow != rv_shop::WindowHandle(SHOP_WINDOW))
        return;
    switch (iValue) {
    case BUY_COMMAND_BUY:
        Buy();
        break;
    case BUY_COMMAND_TRY_ON:
        TryOn();
        break;
    case BUY_COMMAND_PRESENT:
        Present();
        break;
    case BUY_COMMAND_INVENTORY:
        if (rv_shop::IsWindowOpen(INVENTORY_WINDOW))
            rv_shop::CloseWindow(INVENTORY_WINDOW);
        else
            rv_shop::OpenWindow(INVENTORY_WINDOW);
        break;
    case BUY_COMMAND_CLOSE:
        CloseShop();
        break;
    default:
        break;
    }
}

// Checks what the player can pay and opens the fitting confirmation window. Nothing is sent yet;
// the selected product is requested in ValueEvent.
void RvInterfaceShopBuy::Buy()
{
    std::unique_ptr<ShopItemView> spView(new ShopItemView());
    if (!FindView(selectedProduct, *spView)) {
        NiLogMessage(BUY_LOG_CHANNEL, "RvInterfaceShopBuy> product %d cannot be bought\n", selectedProduct);
        return;
    }
    const ShopItemView& kView = *spView;
    // Cash-point items and items that do not stack are bought one at a time through the plain
    // confirmation. Cash-point items are measured against cashPoints and others against money, so
    // 250 points refuse a price of 300 with -3, while 250 money refuse it with -2.
    if (kView.cashItem == 1 || kView.maxStack == 1) {
        if (kView.cashItem == 1 && kView.price > cashPoints) {
            Refuse(-3);
        } else if (money >= kView.price || kView.cashItem == 1 || kView.maxStack != 1) {
            rv_shop::OpenWindow(rv_shop::CONFIRM_WINDOW_ID);
            if (RvUI_Window_Shop_Confirm* pkConfirm =
                    rv_shop::WindowOf<RvUI_Window_Shop_Confirm>(rv_shop::CONFIRM_WINDOW_ID))
                pkConfirm->SetItem(kView, RvUI_Window_Shop_Confirm::KIND_PURCHASE);
        } else {
            Refuse(-2);
        }
        return;
    }
    // This check also keeps the count limit at 1 or more for priced items: 1000 money at a price
    // of 300 gives 3, and a price of 1001 has already been refused here.
    if (money < kView.price) {
        Refuse(-2);
        return;
    }
    // A free product is bounded by its stack limit.
    const int32_t iLimit = kView.price > 0 ? money / kView.price : kView.maxStack;
    rv_shop::OpenWindow(rv_shop::STACK_WINDOW_ID);
    if (RvUI_Window_Shop_ConfirmStack* pkStack =
            rv_shop::WindowOf<RvUI_Window_Shop_ConfirmStack>(rv_shop::STACK_WINDOW_ID))
        pkStack->SetItem(kView, iLimit, RvUI_Window_Shop_ConfirmStack::MODE_BUY);
}

void RvInterfaceShopBuy::TryOn()
{
    std::unique_ptr<ShopItemView> spView(new ShopItemView());
    if (!FindView(selectedProduct, *spView))
        return;
    // The reset is posted ahead of the new item, so the fitting task is told to refresh before it
    // is told what to try on.
    rv_shop::PostToType(new RvTaskMessage(BUY_FITTING_RESET, 0, 0), rv_shop::FITTING_TYPE);
    // Class 17 sends displayValue1, for example, while class 24 lies past the range and sends the
    // item id.
    const int32_t iClass = spView->displayValue2;
    const int32_t iValue =
        iClass >= BUY_APPEARANCE_FIRST && iClass <= BUY_APPEARANCE_LAST ? spView->displayValue1 : spView->itemId;
    rv_shop::PostToType(new RvTaskMessage(BUY_FITTING_TRY_ON, iValue, iClass), rv_shop::FITTING_TYPE);
}

void RvInterfaceShopBuy::Present()
{
    std::unique_ptr<ShopItemView> spView(new ShopItemView());
    // Only cash-point items can be sent as presents; for others the button does nothing and shows
    // no message.
    if (!FindView(selectedProduct, *spView) || spView->cashItem != 1)
        return;
    // A price equal to the points passes: with 500 points an item for 500 can be sent and one for
    // 501 is refused.
    if (spView->price > cashPoints) {
        Refuse(-3);
        return;
    }
    rv_shop::OpenWindow(PRESENT_WINDOW);
    if (RvUI_Window_Shop_Present* pkPresent = rv_shop::WindowOf<RvUI_Window_Shop_Present>(PRESENT_WINDOW))
        pkPresent->SetItem(*spView, 1);
}

void RvInterfaceShopBuy::ValueEvent(const RvTaskMessage& kMessage)
{
    const RvTaskMessage3Int* pkValue = dynamic_cast<const RvTaskMessage3Int*>(&kMessage);
    const int32_t iWindow = kMessage.GetParam1();
    const int32_t iFirst = pkValue ? pkValue->GetWord(0) : 0;
    const int32_t iSecond = pkValue ? pkValue->GetWord(1) : 0;
    if (iWindow == rv_shop::WindowHandle(SHOP_WINDOW)) {
        // A cell: its item's index in the category and the category.
        if (iSecond < 0 || iSecond >= static_cast<int32_t>(categories.size()))
            return;
        const ShopCategory& kCategory = categories[static_cast<size_t>(iSecond)];
        if (iFirst < 0 || iFirst >= static_cast<int32_t>(kCategory.items.size()))
            return;
        selectedCategory = iSecond;
        selectedRow = iFirst;
        const ShopItemView& kItem = kCategory.items[static_cast<size_t>(iFirst)];
        // The product id is stored, not just the cell, because Buy, TryOn and both requests work
        // from the id.
        selectedProduct = kItem.productId;
        rv_shop::Talk(ShopId(), kItem.lineValue);
        return;
    }
    if (iWindow == rv_shop::WindowHandle(rv_shop::CONFIRM_WINDOW_ID) ||
        iWindow == rv_shop::WindowHandle(rv_shop::STACK_WINDOW_ID)) {
        // A first value other than 0 cancels. Both windows are closed since the two share this
        // branch.
        if (iFirst != 0) {
            rv_shop::CloseWindow(rv_shop::CONFIRM_WINDOW_ID);
            rv_shop::CloseWindow(rv_shop::STACK_WINDOW_ID);
            return;
        }
        // For a single item as well as a stack, the second value is the count, and nothing below 1
        // reaches the server.
        if (iSecond < 1) {
            NiLogMessage(BUY_LOG_CHANNEL, "RvInterfaceShopBuy> a count of %d is not bought\n", iSecond);
            return;
        }
        selectedCount = iSecond;
        rv_shop::PostToType(new RvTaskMessage322(ShopId(), ShopVersion(), selectedProduct, selectedCount),
                            rv_shop::NETWORK_TYPE);
        rv_shop::CloseWindow(rv_shop::CONFIRM_WINDOW_ID);
        rv_shop::CloseWindow(rv_shop::STACK_WINDOW_ID);
        // Input stays locked until PurchaseResult unlocks it, so a second purchase cannot be
        // started from the shop window while the first is unanswered.
        RvUI_Window_Shop::SetInputEnabled(0);
        rv_shop::SetCompShopEnabled(false);
        return;
    }
    if (iWindow == rv_shop::WindowHandle(PRESENT_WINDOW)) {
        RvUI_Window_Shop_Present* pkPresent = rv_shop::WindowOf<RvUI_Window_Shop_Present>(PRESENT_WINDOW);
        if (iFirst != 0 || !pkPresent) {
            rv_shop::CloseWindow(PRESENT_WINDOW);
            return;
        }
        // The window hands both texts out in one buffer.
        const std::string kRecipient = pkPresent->GetRecipientName();
        // The name must already be copied into its own string when this is called, or the message
        // text would replace it.
        const std::string kText = pkPresent->GetMessageText();
        // An empty name is refused locally with -8, the same code the server's reply can carry.
        // PurchaseResult then closes the present window, so the player has to open it again.
        if (kRecipient.empty()) {
            Refuse(-8);
            return;
        }
        rv_shop::PostToType(
            new RvTaskMessage322(ShopId(), ShopVersion(), selectedProduct, 1, kRecipient.c_str(), kText.c_str()),
            rv_shop::NETWORK_TYPE);
        rv_shop::CloseWindow(PRESENT_WINDOW);
        RvUI_Window_Shop::SetInputEnabled(0);
        rv_shop::SetCompShopEnabled(false);
    }
}

// Takes both server results and local refusals. It first restores the shop to its normal state,
// with the confirmations closed and input on, and then reports the result by code.
void RvInterfaceShopBuy::PurchaseResult(int32_t iResult, int32_t iProduct)
{
    rv_shop::CloseWindow(PRESENT_WINDOW);
    rv_shop::CloseWindow(rv_shop::CONFIRM_WINDOW_ID);
    rv_shop::CloseWindow(rv_shop::STACK_WINDOW_ID);
    rv_shop::OpenWindow(SHOP_WINDOW);
    RvUI_Window_Shop::SetInputEnabled(1);
    // While the comp shop exists, several results appear as text in the result window; otherwise
    // the shop keeper speaks them.
    const bool bComp = rv_shop::Exists(rv_shop::COMP_SHOP_TYPE);
    auto AskAmounts = [] { rv_shop::PostToType(new RvTaskMessage(MSG_ASK_AMOUNTS), rv_shop::NETWORK_TYPE); };
    switch (iResult) {
    case 0:
        if (bComp)
            rv_shop::ShowResultText(27040, 0);
        else
            rv_shop::Talk(ShopId(), BUY_TALK_BOUGHT);
        // A purchase changes what the player owns, so the amounts are requested again instead of
        // being worked out here.
        AskAmounts();
        break;
    case 1:
        rv_shop::ShowResultText(27039, 0);
        if (!bComp) {
            // With a product id the keeper uses the line that takes the item; without one the
            // general line for a purchase is spoken.
            if (iProduct != 0)
                rv_shop::Talk(ShopId(), RvInterfaceMasterTalk::TALK_BOUGHT_ITEM, iProduct);
            else
                rv_shop::Talk(ShopId(), BUY_TALK_BOUGHT);
        }
        AskAmounts();
        break;
    case 2:
        rv_shop::ShowResultText(27045, 0);
        AskAmounts();
        break;
    case -1:
        if (bComp)
            rv_shop::ShowResultText(27041, 0);
        else
            rv_shop::Talk(ShopId(), BUY_TALK_REFUSED);
        break;
    case -2:
        rv_shop::ShowResultText(27042, 0);
        break;
    case -4:
    case -5:
        if (bComp)
            rv_shop::ShowResultText(27044, 0);
        else
            rv_shop::Talk(ShopId(), rv_shop::TALK_FAILED);
        // Both codes renew the list, by different ways: -4 asks the server for the catalogue,
        // which comes back through CatalogueArrived, while -5 filters the catalogue already held
        // again by the present time and moon phase.
        if (iResult == -4)
            rv_shop::PostToType(new RvTaskMessage(MSG_ASK_CATALOGUE, ShopId(), 0), rv_shop::NETWORK_TYPE);
        else
            BuildCategoryList();
        break;
    case -8:
    case -9:
        rv_shop::ShowResultText(27046, 0);
        AskAmounts();
        break;
    default:
        // The refusals every cash-point shop shows alike; -3 with this shop's text.
        rv_shop::ShowPurchaseError(iResult, BUY_TEXT_NOT_ENOUGH_POINTS);
        break;
    }
}
