/*
 * Runs the shared part of a shop counter that sells a draw, from the wait for its catalogue to the
 * talk after the prize. The constructor builds the windows and starts the clock; messages then
 * bring in the catalogue, the cash points and the purchase result, and the derived class shows
 * them through the virtual methods. A successful purchase only marks a result as pending, and
 * Update speaks once the window reports its shown state. Refusals put the window back into its
 * choosing or idle state.
 */
#include "client/tasks/RvShopDrawCounter.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvShopCatalogue.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/tasks/RvShopEntryMessage.h"
#include "client/tasks/RvShopTaskSupport.h"

// SetUp can't be called from here, because the derived part of the object does not exist yet while
// this constructor runs.
RvShopDrawCounter::RvShopDrawCounter(const Counter& kCounter) : counter(kCounter)
{
    SetName(counter.pcName);
    SetTypeId(counter.iTypeId);
    for (int32_t iWindowId : {counter.iWindowId, rv_shop::RESULT_WINDOW_ID}) {
        const int32_t iHandle = RvUI_InterfaceManager::CreateWindow(iWindowId, nullptr, nullptr, true);
        if (KvUI_WindowCtrl* pkWindow = iHandle ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr)
            pkWindow->Close(nullptr);
        // Only the counter's own handle is kept; RecvMsg looks the result window up by its id.
        if (iWindowId == counter.iWindowId)
            windowHandle = iHandle;
    }
    rv_shop::CreateKeeper(0, 0);
    waitSince = rv_shop::Now();
}

RvShopDrawCounter::~RvShopDrawCounter()
{
    rv_shop::EndKeeper();
    if (KvUI_WindowCtrl* pkWindow = WindowCtrl())
        pkWindow->Close(nullptr);
    rv_shop::CloseResultWindow();
}

KvUI_WindowCtrl* RvShopDrawCounter::WindowCtrl() const
{
    return windowHandle ? KvUI_GFCManager::GetWindowCtrl(windowHandle) : nullptr;
}

RvShopCategory* RvShopDrawCounter::CounterCategory(RvShopEntry& kEntry) const
{
    return rv_shop::NamedCategory(kEntry, counter.kTexts.category);
}

// The id is read from the first member of the catalogue entry; it is 0 while there is no entry.
int32_t RvShopDrawCounter::ShopId() const
{
    return catalogue ? ReadFirstMember(catalogue) : 0;
}

void RvShopDrawCounter::RequestAmounts()
{
    rv_shop::PostToType(new RvTaskMessage(rv_shop::MSG_AMOUNTS), rv_shop::NETWORK_TYPE);
}

// Reading the flag clears it, so one refetch is reported to one caller only.
bool RvShopDrawCounter::EndRefetch()
{
    if (!refetching)
        return false;
    refetching = 0;
    return true;
}

bool RvShopDrawCounter::CanPay() const
{
    // The exact price is enough: with a price of 300, 300 points pass and 299 bring up the text.
    if (cashPoints >= price)
        return true;
    rv_shop::ShowResultText(counter.kTexts.notEnoughPoints, 0);
    return false;
}

void RvShopDrawCounter::BackToPrice()
{
    rv_shop::Talk(ShopId(), rv_shop::TALK_PRICE, price);
    SetWindowState(counter.iIdleState);
    RequestAmounts();
}

bool RvShopDrawCounter::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    // These two replies are handled before the target check, so they are taken whatever task type
    // they are addressed to. The codes below it, 0 and 1, count only when addressed to this task's
    // type.
    case rv_shop::MSG_AMOUNTS_REPLY:
        if (pkMessage->GetParam2() != 0)
            rv_shop::ShowResultText(counter.kTexts.amountsFailed, 1);
        cashPoints = pkMessage->GetParam1();
        ShowCashPoints();
        return true;
    case rv_shop::MSG_BUY_RESULT:
        Result(*pkMessage);
        return true;
    default:
        break;
    }
    if (pkMessage->GetTargetType() != GetTypeId())
        return true;
    if (pkMessage->GetCode() == MSG_EVENT) {
        if (pkMessage->GetParam1() == RvUI_InterfaceManager::GetWindow(rv_shop::RESULT_WINDOW_ID))
            rv_shop::CloseResultWindow();
        else if (pkMessage->GetParam1() == windowHandle)
            WindowEvent(pkMessage->GetParam2());
    } else if (pkMessage->GetCode() == MSG_CATALOGUE_ARRIVED) {
        SetUp(RvShopEntryMessage::EntryOf(pkMessage));
    }
    return true;
}

void RvShopDrawCounter::CloseShop()
{
    if (closing)
        return;
    // Set first, so that Update, which may find the event scene over on several updates, sends a
    // single close request.
    closing = true;
    if (KvUI_WindowCtrl* pkWindow = WindowCtrl())
        pkWindow->Close(nullptr);
    rv_shop::RequestClose(counter.iShopKind);
}

void RvShopDrawCounter::Result(const RvTaskMessage& kMessage)
{
    const RvTaskMessage330* pkResult = dynamic_cast<const RvTaskMessage330*>(&kMessage);
    if (!pkResult)
        return;
    const int32_t iResult = pkResult->Get<2>();
    if (iResult >= 0) {
        // Stored before Drawn and kept until Update picks the talk from it; 0 means the draw gave
        // no prize.
        resultProduct = pkResult->Get<4>();
        Drawn(*pkResult);
        resultPending = 1;
        return;
    }
    const bool bComp = rv_shop::Exists(rv_shop::COMP_SHOP_TYPE);
    // Out of stock: the COMP shop gets a text and an NPC shop a line from its keeper, then the
    // player chooses again.
    if (iResult == -5) {
        if (bComp)
            rv_shop::ShowResultText(counter.kTexts.compOutOfStock, 0);
        else
            rv_shop::Talk(ShopId(), rv_shop::TALK_FAILED);
        SetWindowState(counter.iChooseState);
        return;
    }
    // A stale catalogue is requested again. The refetching flag lets the counter tell this arrival
    // from the first one through EndRefetch.
    if (iResult == -4) {
        if (!bComp)
            rv_shop::Talk(ShopId(), rv_shop::TALK_FAILED);
        rv_shop::PostToType(new RvTaskMessage(rv_shop::MSG_CATALOGUE, ShopId(), 0), rv_shop::NETWORK_TYPE);
        SetWindowState(counter.iChooseState);
        refetching = 1;
        return;
    }
    // Any other refusal shows its error, then the price is said again and the cash points are
    // requested anew.
    rv_shop::ShowPurchaseError(iResult, counter.kTexts.notEnoughPoints);
    BackToPrice();
}

bool RvShopDrawCounter::Update()
{
    if (closing)
        return true;
    // A waitSince of -1 means nothing is being waited for. It is cleared before the close so the
    // timeout is reported once.
    if (waitSince != -1 && rv_shop::WaitedTooLong(waitSince)) {
        waitSince = -1;
        rv_shop::PostSystemLine(GetMessage(counter.kTexts.timeout));
        CloseShop();
        return true;
    }
    // The talk waits for the window, so the keeper does not name the prize before it has been
    // shown. Product 25 is announced as a prize with 25; product 0 gives the thanks with
    // ThanksNumber.
    if (resultPending && WindowCtrl() && GetWindowState() == counter.iShownState) {
        resultPending = 0;
        rv_shop::Talk(ShopId(), resultProduct != 0 ? rv_shop::TALK_PRIZE : rv_shop::TALK_THANKS,
                      resultProduct != 0 ? resultProduct : ThanksNumber());
        rv_shop::SetCompShopEnabled(true);
    }
    if (rv_shop::EventSceneOver())
        CloseShop();
    return true;
}
