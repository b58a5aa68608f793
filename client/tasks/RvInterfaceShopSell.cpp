/*
 * Shows the player's bag with the price a shop pays for each item and carries one sale at a time
 * from a selected slot to the server and back. A second click on the selected cell or the confirm
 * button fills one of two confirmation windows, with a warning window first for cash items. The
 * answer arrives in ValueEvent, which sends the request, and ServerReply passes the outcome to
 * SaleResult. selectedSlot and confirmMode carry the state between these steps. Without a
 * catalogue entry the window is filled but stays closed until CatalogueArrived supplies one.
 */
#include "client/tasks/RvInterfaceShopSell.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Confirm.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_ConfirmStack.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SystemMsg.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvShopCatalogue.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvUnitData.h"
#include "client/tasks/RvInterfaceMasterTalk.h"
#include "client/tasks/RvInterfaceShop.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/tasks/RvShopEntryMessage.h"
#include "client/tasks/RvShopItemViews.h"
#include "client/tasks/RvShopTaskSupport.h"
#include "engine/system/NiLog.h"

#include <cstdio>
#include <memory>
#include <string>

RV_INTERFACE_TASK(RvInterfaceShopSell);

namespace {

constexpr int SELL_LOG_CHANNEL = 12;
constexpr int32_t SELL_KIND_CELL = 5;
constexpr int32_t SELL_KIND_VALUE_TEXT = 9;
constexpr int32_t SELL_EVENT_ICON = 2;
constexpr int32_t SELL_EVENT_BITMAP_FONT = 13;
constexpr uint32_t SELL_EMPTY_COLOR = 0x1A9EC0E3u;
constexpr int32_t SELL_TALK_WELCOME = 2;
// The buttons of the sell window: confirm the selected item, close the shop.
constexpr int32_t SELL_COMMAND_CONFIRM = 0;
constexpr int32_t SELL_COMMAND_CLOSE = 1;
constexpr int32_t SELL_TALK_SOLD = 5;
constexpr int32_t SELL_TALK_REFUSED = 7;
constexpr int32_t SELL_TEXT_CASH_WARNING = 27090;

// The slot is the fourth GCD argument here, while SellPostText puts its index third. pkData is
// handed on with the event and must not be used by the caller afterwards.
void SellPostIcon(int32_t iSlot, KvUI_IconEventData* pkData)
{
    KvUI_GFCManager::PostEventMessage(
        new KvUI_ControlEvent(SELL_EVENT_ICON,
                              GCD(rv_shop::WindowHandle(RvInterfaceShopSell::SELL_WINDOW), SELL_KIND_CELL, 0, iSlot),
                              pkData),
        true);
}

// Index 0 is the bag count, 1 and 2 show m_itemCount799 and m_itemCount800.
void SellPostText(int32_t iIndex, const std::string& kText)
{
    KvUI_BitmapFontEventData* pkData = new KvUI_BitmapFontEventData();
    pkData->SetText(GString::FromUtf8(kText.c_str()).Units());
    KvUI_GFCManager::PostEventMessage(new KvUI_ControlEvent(SELL_EVENT_BITMAP_FONT,
                                                            GCD(rv_shop::WindowHandle(RvInterfaceShopSell::SELL_WINDOW),
                                                                SELL_KIND_VALUE_TEXT, iIndex),
                                                            pkData),
                                      true);
}

} // namespace

RvInterfaceShopSell::RvInterfaceShopSell(const RvTaskMessage* pkRequest)
    : RvShopWindowTask(true), catalogue(RvShopEntryMessage::EntryOf(pkRequest))
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
    // FillWindow gives up when the sell window has no handle, so the windows are prepared before
    // it runs.
    for (int32_t iWindowId :
         {SELL_WINDOW, rv_shop::CONFIRM_WINDOW_ID, rv_shop::STACK_WINDOW_ID, rv_shop::RESULT_WINDOW_ID})
        rv_shop::PrepareWindow(iWindowId);
    // Without an entry the shop id is 0 and the keeper gets talk 0; the welcome is then spoken by
    // CatalogueArrived.
    rv_shop::CreateKeeper(ShopId(), catalogue ? SELL_TALK_WELCOME : 0);
    FillWindow();
    if (catalogue) {
        rv_shop::OpenWindow(SELL_WINDOW);
        rv_shop::Talk(ShopId(), SELL_TALK_WELCOME);
    }
    // selectedSlot is already -1 at this point; the call serves to post an unselected state to all
    // 50 cells.
    ClearSelection();
}

RvInterfaceShopSell::~RvInterfaceShopSell()
{
    for (int32_t iWindowId : {rv_shop::CONFIRM_WINDOW_ID, rv_shop::STACK_WINDOW_ID, SELL_WINDOW})
        rv_shop::CloseWindow(iWindowId);
    rv_shop::EndKeeper();
}

// The id is the first member of the catalogue entry. While there is no entry it is 0, and the
// callers pass that 0 on unchanged.
int32_t RvInterfaceShopSell::ShopId() const
{
    return catalogue ? ReadFirstMember(catalogue) : 0;
}

// The task does not end itself here: it closes its window at once and requests the close under its
// shop kind. The confirmation windows are left to the destructor.
void RvInterfaceShopSell::CloseShop()
{
    rv_shop::CloseWindow(SELL_WINDOW);
    rv_shop::RequestClose(SHOP_KIND);
}

// Rebuilds the window from the player's status in a fixed order: texts, blank cells, items,
// selection mark. Later events overwrite earlier ones for the same cell, so the order must stay.
void RvInterfaceShopSell::FillWindow()
{
    inventoryDirty = false;
    const RvUnitStatus* pkStatus = rv_shop::PlayerStatus();
    if (!pkStatus || !rv_shop::WindowHandle(SELL_WINDOW))
        return;
    // The 50 in the text is a literal and has to follow SLOTS if that changes; 7 items give
    // "07/50".
    char acCount[16];
    std::snprintf(acCount, sizeof(acCount), "%02d/50", static_cast<int>(pkStatus->m_items.size()));
    SellPostText(0, acCount);
    SellPostText(1, FormatNumberWithCommas(pkStatus->m_itemCount799));
    SellPostText(2, FormatNumberWithCommas(pkStatus->m_itemCount800));
    // m_items holds occupied slots only, so an item that has left the bag gets no event of its
    // own. Blanking each cell first removes its old icon.
    for (int32_t i = 0; i < SLOTS; ++i) {
        KvUI_IconEventData* pkData = new KvUI_IconEventData();
        pkData->SetBaseColor(SELL_EMPTY_COLOR);
        pkData->SetNumber(-1);
        pkData->SetText(u"");
        pkData->SetOverlayType(0);
        SellPostIcon(i, pkData);
    }
    for (const auto& [iSlot, kItem] : pkStatus->m_items) {
        // Slots outside 0 to 49 have no cell; such items are included in the count above but not
        // drawn.
        if (iSlot < 0 || iSlot >= SLOTS)
            continue;
        KvUI_IconEventData* pkData = new KvUI_IconEventData();
        if (kItem.m_clientItemData) {
            // The reference obtained here is given back once the event data has the image. A null
            // image is still passed to SetImage, and just the release is skipped.
            GBitmap* pkImage = KvUI_GFCManager::GetImageFromPaletteById(
                RvRecordValue<uint16_t>(*kItem.m_clientItemData, RvTextField::CITEM_ICON));
            pkData->SetImage(pkImage);
            if (pkImage)
                pkImage->Release();
        }
        // The view supplies the shop's price for the tooltip. The catalogue can still be null
        // here, when the window is filled before the entry arrives.
        std::unique_ptr<ShopItemView> spView(
            new ShopItemView(RvShopItemViews::BuildSelling(catalogue, static_cast<int32_t>(kItem.m_itemId), pkStatus)));
        std::string kTooltip;
        RvCoomon::BuildOwnedItemDescription(kTooltip, kItem, spView->price, -1, true);
        const GString kWide = KvUI_Utf8ToBoundedText(kTooltip.c_str(), KvUI_IconEventData::BALLOON_UNITS);
        if (GFormattedString* pkBalloon = CreateGTMLText(kWide.GetBuffer())) {
            pkData->SetBalloonHelp(pkBalloon);
            pkBalloon->Release();
        }
        // An item without its data record counts as having no flags, so it gets overlay 1 like an
        // unsellable one.
        const uint8_t ucFlags =
            kItem.m_itemData ? RvRecordValue<uint8_t>(*kItem.m_itemData, RvItemField::FLAG_BYTE) : 0;
        const bool bSellable = (ucFlags & RvItemField::FLAG_SELLABLE) == RvItemField::FLAG_SELLABLE;
        pkData->SetOverlayType(bSellable ? 0 : 1);
        pkData->SetClickEnable(1);
        pkData->SetSelectable(1);
        // The stack limit decides whether a number shows, not the count held: one piece of an item
        // that stacks to 20 shows 1, while an item with limit 1 gets -1 like an empty cell.
        const uint16_t usStack =
            kItem.m_itemData ? RvRecordValue<uint16_t>(*kItem.m_itemData, RvItemField::MAX_STACK) : 1;
        pkData->SetNumber(usStack == 1 ? -1 : kItem.m_count);
        pkData->SetText(kItem.m_equipped == 1 ? u"E" : u"");
        SellPostIcon(iSlot, pkData);
    }
    MarkSelection();
}

// The slot is forgotten even when there is no window to update. All cells are reset, so the caller
// need not know which one was marked.
void RvInterfaceShopSell::ClearSelection()
{
    selectedSlot = -1;
    if (!rv_shop::WindowHandle(SELL_WINDOW))
        return;
    for (int32_t i = 0; i < SLOTS; ++i) {
        KvUI_IconEventData* pkData = new KvUI_IconEventData();
        pkData->SetSelected(0);
        SellPostIcon(i, pkData);
    }
}

// Does nothing for -1, so FillWindow can call it without checking for a selection first.
void RvInterfaceShopSell::MarkSelection()
{
    if (selectedSlot < 0 || selectedSlot >= SLOTS || !rv_shop::WindowHandle(SELL_WINDOW))
        return;
    KvUI_IconEventData* pkData = new KvUI_IconEventData();
    pkData->SetSelected(1);
    SellPostIcon(selectedSlot, pkData);
}

bool RvInterfaceShopSell::Update()
{
    // However often the flag is raised between two updates, the bag is rebuilt once; FillWindow
    // lowers the flag.
    if (inventoryDirty)
        FillWindow();
    return true;
}

bool RvInterfaceShopSell::ServerReply(const RvTaskMessage& kMessage)
{
    switch (kMessage.GetCode()) {
    case MSG_RESULT:
        // A result of an unexpected message type is ignored but still reported as handled.
        if (const RvTaskMessage331* pkResult = dynamic_cast<const RvTaskMessage331*>(&kMessage))
            SaleResult(pkResult->Get<2>());
        return true;
    // Parameter 0 opens the confirmation that Confirm filled last, without filling it again;
    // confirmMode tells which of the two it was.
    case MSG_REOPEN:
        if (kMessage.GetParam1() == 0)
            rv_shop::OpenWindow(confirmMode == CONFIRM_SINGLE ? rv_shop::CONFIRM_WINDOW_ID : rv_shop::STACK_WINDOW_ID);
        return true;
    default:
        return false;
    }
}

void RvInterfaceShopSell::CommandEvent(const RvTaskMessage& kMessage)
{
    // The parameter is compared as a window handle here and as a button number below, so the
    // warning comes first and counts only while it is shown. Closing it leads on to the
    // confirmation already filled.
    if (warningShown && kMessage.GetParam1() == rv_shop::WindowHandle(rv_shop::RESULT_WINDOW_ID)) {
        warningShown = false;
        rv_shop::CloseWindow(rv_shop::RESULT_WINDOW_ID);
        OpenConfirmation();
    } else if (kMessage.GetParam1() == SELL_COMMAND_CONFIRM) {
        Confirm();
    } else if (kMessage.GetParam1() == SELL_COMMAND_CLOSE) {
        CloseShop();
    }
}

// The new entry is stored before the refill because the prices in the tooltips are computed from
// it.
void RvInterfaceShopSell::CatalogueArrived(const RvTaskMessage& kMessage)
{
    catalogue = RvShopEntryMessage::EntryOf(&kMessage);
    FillWindow();
    rv_shop::OpenWindow(SELL_WINDOW);
    rv_shop::Talk(ShopId(), SELL_TALK_WELCOME);
}

void RvInterfaceShopSell::ControlEvent(const RvTaskMessage& kMessage)
{
    const RvGenericEventMessage* pkEvent = dynamic_cast<const RvGenericEventMessage*>(&kMessage);
    if (!pkEvent || kMessage.GetParam1() != 0 ||
        pkEvent->GetWord(RvGenericEventMessage::WINDOW_HANDLE) != rv_shop::WindowHandle(SELL_WINDOW))
        return;
    if (pkEvent->GetWord(RvGenericEventMessage::SUB_ID) == rv_shop::SUB_CLOSE) {
        CloseShop();
        return;
    }
    const int32_t iCell = pkEvent->GetWord(RvGenericEventMessage::MAIN_INDEX);
    // An index of -1 names no cell and resets the view. FillWindow marks the old slot again, so
    // the clearing has to come after it.
    if (iCell == -1) {
        FillWindow();
        ClearSelection();
        return;
    }
    if (kMessage.GetParam2() != 1 || iCell < 0 || iCell >= SLOTS)
        return;
    // A second click acts as the confirm button: the first click on cell 7 selects it, the next
    // one on 7 confirms, and one on 9 moves the selection.
    if (iCell == selectedSlot) {
        Confirm();
        return;
    }
    // ClearSelection sets selectedSlot to -1, so the new slot is stored after it and before
    // MarkSelection, which reads it.
    ClearSelection();
    selectedSlot = iCell;
    MarkSelection();
}

void RvInterfaceShopSell::Confirm()
{
    const RvUnitStatus* pkStatus = rv_shop::PlayerStatus();
    // The empty iterator merely completes the expression when there is no status; the test below
    // checks the status first, so it is never compared. A slot emptied since the click ends there
    // too.
    const auto it = pkStatus ? pkStatus->m_items.find(selectedSlot) : decltype(pkStatus->m_items.end()){};
    if (!pkStatus || it == pkStatus->m_items.end())
        return;
    std::unique_ptr<ShopItemView> spView(new ShopItemView(
        RvShopItemViews::BuildSelling(catalogue, static_cast<int32_t>(it->second.m_itemId), pkStatus)));
    if (spView->itemId == 0) {
        rv_shop::ReportMissingItem();
        return;
    }
    // The stack limit picks the window, so a single piece of a stackable item still goes through
    // the count window.
    if (spView->maxStack == 1) {
        if (RvUI_Window_Shop_Confirm* pkConfirm =
                rv_shop::WindowOf<RvUI_Window_Shop_Confirm>(rv_shop::CONFIRM_WINDOW_ID))
            pkConfirm->SetItem(*spView, RvUI_Window_Shop_Confirm::KIND_SALE);
        confirmMode = CONFIRM_SINGLE;
    } else {
        if (RvUI_Window_Shop_ConfirmStack* pkStack =
                rv_shop::WindowOf<RvUI_Window_Shop_ConfirmStack>(rv_shop::STACK_WINDOW_ID))
            pkStack->SetItem(*spView, it->second.m_count, RvUI_Window_Shop_ConfirmStack::MODE_SELL);
        confirmMode = CONFIRM_STACK;
    }
    // The confirmation is filled by now but not opened; warningShown lets CommandEvent open it
    // when the warning is closed.
    if (spView->cashItem == 1) {
        if (RvUI_Window_SystemMsg* pkMessage = rv_shop::WindowOf<RvUI_Window_SystemMsg>(rv_shop::RESULT_WINDOW_ID))
            pkMessage->SetMessage(GetMessage(SELL_TEXT_CASH_WARNING), 0);
        rv_shop::OpenWindow(rv_shop::RESULT_WINDOW_ID);
        warningShown = true;
        return;
    }
    OpenConfirmation();
}

void RvInterfaceShopSell::OpenConfirmation()
{
    rv_shop::OpenWindow(confirmMode == CONFIRM_SINGLE ? rv_shop::CONFIRM_WINDOW_ID : rv_shop::STACK_WINDOW_ID);
}

void RvInterfaceShopSell::ValueEvent(const RvTaskMessage& kMessage)
{
    const int32_t iWindow = kMessage.GetParam1();
    if (iWindow != rv_shop::WindowHandle(rv_shop::CONFIRM_WINDOW_ID) &&
        iWindow != rv_shop::WindowHandle(rv_shop::STACK_WINDOW_ID))
        return;
    // The first value is the answer, 0 for accept and anything else for cancel; the second is the
    // count. A message of another type counts as 1, a cancel, so pkValue is not null past that
    // branch.
    const RvTaskMessage3Int* pkValue = dynamic_cast<const RvTaskMessage3Int*>(&kMessage);
    const int32_t iFirst = pkValue ? pkValue->GetWord(0) : 1;
    if (iFirst != 0) {
        rv_shop::CloseWindow(iWindow == rv_shop::WindowHandle(rv_shop::CONFIRM_WINDOW_ID) ? rv_shop::CONFIRM_WINDOW_ID
                                                                                          : rv_shop::STACK_WINDOW_ID);
        return;
    }
    // The bag may have changed while the window was open, so the item is looked up anew.
    const RvUnitStatus* pkStatus = rv_shop::PlayerStatus();
    const auto it = pkStatus ? pkStatus->m_items.find(selectedSlot) : decltype(pkStatus->m_items.end()){};
    if (!pkStatus || it == pkStatus->m_items.end()) {
        NiLogMessage(SELL_LOG_CHANNEL, "RvInterfaceShopSell> the item of slot %d is gone\n", selectedSlot);
        return;
    }
    if (pkValue->GetWord(1) < 1) {
        NiLogMessage(SELL_LOG_CHANNEL, "RvInterfaceShopSell> a count of %d is not sold\n", pkValue->GetWord(1));
        return;
    }
    selectedCount = pkValue->GetWord(1);
    const RvShopEntry* pkShop = catalogue;
    // Nothing is taken from the bag here. The confirmation windows are closed by SaleResult when
    // the answer comes.
    rv_shop::PostToType(new RvTaskMessage323(ShopId(), pkShop ? ReadSecondMember(pkShop) : 0, it->second.m_objectId,
                                             static_cast<uint32_t>(selectedCount)),
                        rv_shop::NETWORK_TYPE);
}

// Success and failure share the same cleanup. The selection is dropped before the refill, so
// FillWindow has no slot left to mark. Result 0 is a sale, -1 has its own refusal line, and other
// codes go to the shared counter refusals.
void RvInterfaceShopSell::SaleResult(int32_t iResult)
{
    rv_shop::CloseWindow(rv_shop::CONFIRM_WINDOW_ID);
    rv_shop::CloseWindow(rv_shop::STACK_WINDOW_ID);
    ClearSelection();
    switch (iResult) {
    case 0:
        rv_shop::Talk(ShopId(), SELL_TALK_SOLD);
        break;
    case -1:
        rv_shop::Talk(ShopId(), SELL_TALK_REFUSED);
        break;
    default:
        rv_shop::TalkCounterRefusal(ShopId(), iResult);
        break;
    }
    FillWindow();
}
