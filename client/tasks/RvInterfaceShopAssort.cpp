/*
 * Offers the first two product lines of one shop category as boxes in a window and lets the server
 * draw the box that the player picks. SetUp reads the products and their price from the catalogue
 * entry. From then on WindowEvent drives the counter: a draw button passes the payment check and
 * opens the choice, and a click on a box posts the purchase request. Drawn then shows the server's
 * result on the box kept in selectedBox, so a box must have been picked before a result can be
 * placed.
 */
#include "client/tasks/RvInterfaceShopAssort.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Assort.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvPlainRecord.h"
#include "client/data/RvShopCatalogue.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/tasks/RvShopEntryMessage.h"
#include "client/tasks/RvShopTaskSupport.h"
#include "engine/system/NiLog.h"

RV_INTERFACE_TASK(RvInterfaceShopAssort);

namespace {

constexpr int ASSORT_LOG = 12;
// The box window's value: a word (tens) and a value (units). Word 0 carries the chosen box, word 1 a button: draw
// (either of buttons 0 and 3), back to the price (2), quit (either of buttons 1 and 4).
constexpr int32_t ASSORT_WORD_BOX = 0;
constexpr int32_t ASSORT_WORD_BUTTON = 1;
constexpr int32_t ASSORT_BUTTON_DRAW = 0;
constexpr int32_t ASSORT_BUTTON_QUIT = 1;
constexpr int32_t ASSORT_BUTTON_BACK = 2;
constexpr int32_t ASSORT_BUTTON_DRAW_SECOND = 3;
constexpr int32_t ASSORT_BUTTON_QUIT_SECOND = 4;

} // namespace

RvInterfaceShopAssort::RvInterfaceShopAssort(RvShopEntry* pkEntry)
    : RvShopDrawWindowCounter({TASK_NAME, TYPE_ID, SHOP_KIND, RvUI_Window_Assort::WINDOW_ID, TEXTS,
                               RvUI_Window_Assort::STATE_IDLE, RvUI_Window_Assort::STATE_CHOOSE,
                               RvUI_Window_Assort::STATE_FINISHED})
{
    // SetUp is virtual, so it has to be called from this body: a call from the base constructor
    // would not reach this class's override, as boxProducts and selectedBox would not exist yet.
    SetUp(pkEntry);
}

RvInterfaceShopAssort::RvInterfaceShopAssort(const RvTaskMessage* pkRequest)
    : RvInterfaceShopAssort(RvShopEntryMessage::EntryOf(pkRequest))
{
}

void RvInterfaceShopAssort::SetUp(RvShopEntry* pkEntry)
{
    if (!pkEntry)
        return;
    catalogue = pkEntry;
    pkEntry->FillSpecialCategories();
    RvShopCategory* pkCategory = CounterCategory(*pkEntry);
    const RvShopProduct* pkFirst = pkCategory ? pkCategory->FirstProduct() : nullptr;
    const RvShopProduct* pkSecond = pkFirst ? pkCategory->NextProduct() : nullptr;
    // NextProduct continues the walk that FirstProduct began, so the order of the two calls
    // matters. With fewer than two lines the set-up stops here, before waitSince is cleared and
    // before the window gets a price.
    if (!pkFirst || !pkSecond) {
        NiLogMessage(ASSORT_LOG, "RvInterfaceShopAssort> shop %d has no two box lines\n", ShopId());
        return;
    }
    boxProducts[0] = pkFirst->GetProductId();
    boxProducts[1] = pkSecond->GetProductId();
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    const RvShopProductDataRecord* pkProduct = pkInfo ? pkInfo->GetShopProductData(boxProducts[0]) : nullptr;
    // The first product's price stands for both lines; a product missing from the tables gives 0
    // and a log line.
    price = pkProduct ? RvRecordValue<int32_t>(*pkProduct, RvShopProductField::PRICE) : 0;
    if (!pkProduct)
        NiLogMessage(ASSORT_LOG, "RvInterfaceShopAssort> product %d is not in the tables\n", boxProducts[0]);
    // When this returns true, the products and price above are already renewed, but the window,
    // the keeper's talk and the amounts request are left alone.
    if (EndRefetch())
        return;
    waitSince = -1;
    if (RvUI_Window_Assort* pkWindow = Window()) {
        if (pkWindow->IsHidden())
            pkWindow->OnRestore(nullptr, nullptr);
        pkWindow->SetLayout(rv_shop::Exists(rv_shop::COMP_SHOP_TYPE) ? 1 : 0);
        pkWindow->SetPrice(price);
    }
    rv_shop::Talk(ShopId(), rv_shop::TALK_PRICE, price);
    RequestAmounts();
}

void RvInterfaceShopAssort::WindowEvent(int32_t iValue)
{
    // A value of 13 gives word 1 and button 3, the second draw button; 2 gives word 0 and box 2. A
    // small negative value such as -3 also gives word 0, but its remainder of -3 fails the range
    // check below.
    const int32_t iWord = iValue / 10;
    const int32_t iButton = iValue % 10;
    RvUI_Window_Assort* pkWindow = Window();
    if (iWord == ASSORT_WORD_BOX) {
        if (iButton < 0 || iButton >= RvUI_Window_Assort::BOXES)
            return;
        SetWindowState(RvUI_Window_Assort::STATE_WAITING);
        selectedBox = iButton;
        if (pkWindow)
            pkWindow->SetSelection(iButton, 0);
        // The clicked box number is not an index into boxProducts. The window is asked for that
        // index after SetSelection has told it of the click; without a window the first product is
        // requested.
        const int32_t iKind = pkWindow ? pkWindow->GetSelectedBox() : 0;
        rv_shop::PostToType(new RvTaskMessage322(ShopId(), ReadSecondMember(catalogue), GetBoxProduct(iKind), 0),
                            rv_shop::NETWORK_TYPE);
        rv_shop::SetCompShopEnabled(false);
        return;
    }
    if (iWord != ASSORT_WORD_BUTTON)
        return;
    switch (iButton) {
    case ASSORT_BUTTON_DRAW:
    case ASSORT_BUTTON_DRAW_SECOND:
        // The payment check comes before the state change, so a player who cannot pay never
        // reaches the choice of a box.
        if (!CanPay())
            return;
        SetWindowState(RvUI_Window_Assort::STATE_CHOOSE);
        rv_shop::Talk(ShopId(), TALK_CHOOSE);
        return;
    case ASSORT_BUTTON_BACK:
        BackToPrice();
        return;
    case ASSORT_BUTTON_QUIT:
    case ASSORT_BUTTON_QUIT_SECOND:
        CloseShop();
        return;
    default:
        return;
    }
}

void RvInterfaceShopAssort::Drawn(const RvTaskMessage330& kResult)
{
    // The result is placed on the box stored at the click, since this handler takes no box number
    // from the reply.
    if (RvUI_Window_Assort* pkWindow = Window())
        pkWindow->SetSelection(selectedBox, kResult.Get<3>());
    RequestAmounts();
    SetWindowState(RvUI_Window_Assort::STATE_TRAVEL);
}
