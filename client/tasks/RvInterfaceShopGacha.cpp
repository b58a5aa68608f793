/*
 * Sells draws from a single catalogue line and shows what the server returned. SetUp reads the
 * line's product, price and card set and hands them to the window; it runs from the constructor
 * and again when a catalogue is delivered. WindowEvent then walks the player from the draw button
 * through the card choice to the network request. The answer comes back through Drawn, which fills
 * in the prize before the animation starts.
 */
#include "client/tasks/RvInterfaceShopGacha.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Gacha.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvPlainRecord.h"
#include "client/data/RvShopCatalogue.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/tasks/RvShopEntryMessage.h"
#include "client/tasks/RvShopTaskSupport.h"
#include "engine/system/NiLog.h"

#include <cstring>
#include <string>

RV_INTERFACE_TASK(RvInterfaceShopGacha);

namespace {

constexpr int GACHA_LOG = 12;
// The values the gacha window's buttons post: draw, draw again, back to the price, and the two cards; the quit
// buttons (1 and 3) and any other value close the shop.
constexpr int32_t GACHA_BUTTON_DRAW = 0;
constexpr int32_t GACHA_BUTTON_DRAW_AGAIN = 2;
constexpr int32_t GACHA_BUTTON_BACK = 4;
constexpr int32_t GACHA_BUTTON_CARD_0 = 5;
constexpr int32_t GACHA_BUTTON_CARD_1 = 6;

// Null when the table task is not running or the product is unknown, so callers need only one
// test.
const RvShopProductDataRecord* GachaProduct(int32_t iProductId)
{
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    return pkInfo ? pkInfo->GetShopProductData(iProductId) : nullptr;
}

} // namespace

RvInterfaceShopGacha::RvInterfaceShopGacha(RvShopEntry* pkEntry)
    : RvShopDrawWindowCounter({TASK_NAME, TYPE_ID, SHOP_KIND, RvUI_Window_Gacha::WINDOW_ID, TEXTS,
                               RvUI_Window_Gacha::STATE_TOP, RvUI_Window_Gacha::STATE_CHOOSE_CARD,
                               RvUI_Window_Gacha::STATE_PRIZE_SHOWN})
{
    // Called from this constructor because a virtual call made while the base is being built would
    // not reach this class's SetUp.
    SetUp(pkEntry);
}

RvInterfaceShopGacha::RvInterfaceShopGacha(const RvTaskMessage* pkRequest)
    : RvInterfaceShopGacha(RvShopEntryMessage::EntryOf(pkRequest))
{
}

void RvInterfaceShopGacha::SetUp(RvShopEntry* pkEntry)
{
    // Without an entry the counter stays empty and the window is left alone until a later call
    // brings one.
    if (!pkEntry)
        return;
    catalogue = pkEntry;
    // Has to run before the lookup below, which reads the entry's categories.
    pkEntry->FillSpecialCategories();
    RvShopCategory* pkCategory = CounterCategory(*pkEntry);
    const RvShopProduct* pkLine = pkCategory ? pkCategory->FirstProduct() : nullptr;
    // With no line to sell, the method stops before the window is restored or any price is spoken.
    if (!pkLine) {
        NiLogMessage(GACHA_LOG, "RvInterfaceShopGacha> shop %d has no gacha line\n", ShopId());
        return;
    }
    productId = pkLine->GetProductId();
    const RvShopProductDataRecord* pkProduct = GachaProduct(productId);
    // A product missing from the tables gives price 0 and card set 0; it is logged and the set-up
    // carries on.
    price = pkProduct ? RvRecordValue<int32_t>(*pkProduct, RvShopProductField::PRICE) : 0;
    const int32_t iCardSet = pkProduct ? RvRecordValue<int32_t>(*pkProduct, RvShopProductField::ITEM) : 0;
    if (!pkProduct)
        NiLogMessage(GACHA_LOG, "RvInterfaceShopGacha> product %d is not in the tables\n", productId);
    RvUI_Window_Gacha* pkWindow = Window();
    if (pkWindow)
        pkWindow->SetLineup(price, iCardSet);
    // When a refetch has just ended, the window already has its new line-up from above, so the
    // opening, the spoken price and the amounts request are skipped.
    if (EndRefetch())
        return;
    waitSince = -1;
    if (pkWindow) {
        pkWindow->OnRestore(nullptr, nullptr);
        // Layout 1 is used when the COMP shop is running at this moment, layout 0 otherwise.
        pkWindow->SetLayout(rv_shop::Exists(rv_shop::COMP_SHOP_TYPE) ? 1 : 0);
    }
    rv_shop::Talk(ShopId(), rv_shop::TALK_PRICE, price);
    RequestAmounts();
}

// A draw takes two steps: a draw button only moves the window on, and the request leaves once a
// card is picked.
void RvInterfaceShopGacha::WindowEvent(int32_t iCommand)
{
    switch (iCommand) {
    case GACHA_BUTTON_DRAW:
    case GACHA_BUTTON_DRAW_AGAIN:
        // Tested before the state changes, so a refused player stays on the current page.
        if (!CanPay())
            return;
        SetWindowState(iCommand == GACHA_BUTTON_DRAW ? RvUI_Window_Gacha::STATE_CHOOSE_CARD
                                                     : RvUI_Window_Gacha::STATE_DRAW_AGAIN);
        rv_shop::Talk(ShopId(), TALK_DRAW);
        return;
    case GACHA_BUTTON_BACK:
        BackToPrice();
        return;
    case GACHA_BUTTON_CARD_0:
    case GACHA_BUTTON_CARD_1:
        // The chosen card is shown first and then sent as 0 or 1 with the product id, so button 6
        // becomes card 1.
        SetWindowState(iCommand == GACHA_BUTTON_CARD_0 ? RvUI_Window_Gacha::STATE_CARD_0_CHOSEN
                                                       : RvUI_Window_Gacha::STATE_CARD_1_CHOSEN);
        rv_shop::PostToType(new RvTaskMessage322(ShopId(), ReadSecondMember(catalogue), productId,
                                                 iCommand == GACHA_BUTTON_CARD_0 ? 0 : 1),
                            rv_shop::NETWORK_TYPE);
        // Switched off as soon as the request is out.
        rv_shop::SetCompShopEnabled(false);
        return;
    default:
        CloseShop();
        return;
    }
}

void RvInterfaceShopGacha::Drawn(const RvTaskMessage330& kResult)
{
    // The prize has to be in the window before the animation state is set, as that state follows
    // at once.
    ShowPrize(kResult.Get<1>());
    SetWindowState(RvUI_Window_Gacha::STATE_ANIMATE);
}

// Goes from the prize product to its item and from there to the client record, which supplies the
// icon. If a link is missing, the record keeps its defaults but still goes to the window, and the
// animation can run.
void RvInterfaceShopGacha::ShowPrize(int32_t iPrizeProduct)
{
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    const RvShopProductDataRecord* pkProduct = GachaProduct(iPrizeProduct);
    const int32_t iItem = pkProduct ? RvRecordValue<int32_t>(*pkProduct, RvShopProductField::ITEM) : 0;
    const RvCItemDataRecord* pkClient = pkInfo && pkProduct ? pkInfo->GetCItemData(iItem) : nullptr;
    GachaResultRecord kPrize;
    // A client record is only looked up when the product exists, so this test also covers the
    // product read for the count below.
    if (pkClient) {
        kPrize.pictureNumber = RvRecordValue<uint16_t>(*pkClient, RvTextField::CITEM_ICON);
        std::string kText;
        RvCoomon::BuildItemDescription(kText, iItem, -1, true);
        // Cut to one byte less than the field, so the copy leaves the last byte untouched.
        const std::string kCut = RvCoomon::CutUtf8(kText, sizeof(kPrize.text) - 1);
        std::memcpy(kPrize.text, kCut.data(), kCut.size());
        kPrize.count = RvRecordValue<int32_t>(*pkProduct, RvShopProductField::COUNT);
    } else {
        NiLogMessage(GACHA_LOG, "RvInterfaceShopGacha> prize product %d has no item in the tables\n", iPrizeProduct);
    }
    if (RvUI_Window_Gacha* pkWindow = Window())
        pkWindow->SetPrize(kPrize);
    // Asked for again after each draw, whether or not the prize was found.
    RequestAmounts();
}
