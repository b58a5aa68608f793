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

// The first line of the first category that carries the text's name; null when the shop has none.
RvShopProduct* GachaLine(RvShopEntry& kEntry, int32_t iCategoryText)
{
    const char* pcName = GetMessage(iCategoryText);
    for (RvShopCategory* pkCategory = kEntry.FirstCategory(); pkCategory; pkCategory = kEntry.NextCategory()) {
        if (pcName && std::strcmp(pkCategory->GetName(), pcName) == 0)
            return pkCategory->FirstProduct();
    }
    return nullptr;
}

const RvShopProductDataRecord* GachaProduct(int32_t iProductId)
{
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    return pkInfo ? pkInfo->GetShopProductData(iProductId) : nullptr;
}

} // namespace

RvInterfaceShopGacha::RvInterfaceShopGacha(RvShopEntry* pkEntry)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
    for (int32_t iWindowId : {RvUI_Window_Gacha::WINDOW_ID, rv_shop::RESULT_WINDOW_ID}) {
        const int32_t iHandle = RvUI_InterfaceManager::CreateWindow(iWindowId, nullptr, nullptr, true);
        if (KvUI_WindowCtrl* pkWindow = iHandle ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr)
            pkWindow->Close(nullptr);
        if (iWindowId == RvUI_Window_Gacha::WINDOW_ID)
            windowHandle = iHandle;
    }
    rv_shop::CreateKeeper(0, 0);
    waitSince = rv_shop::Now();
    SetUp(pkEntry);
}

RvInterfaceShopGacha::RvInterfaceShopGacha(const RvTaskMessage* pkRequest)
    : RvInterfaceShopGacha(RvShopEntryMessage::EntryOf(pkRequest))
{
}

RvInterfaceShopGacha::~RvInterfaceShopGacha()
{
    rv_shop::EndKeeper();
    if (KvUI_WindowCtrl* pkWindow = Window())
        pkWindow->Close(nullptr);
    rv_shop::CloseResultWindow();
}

RvUI_Window_Gacha* RvInterfaceShopGacha::Window() const
{
    return windowHandle ? KvUI_Cast<RvUI_Window_Gacha>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
}

int32_t RvInterfaceShopGacha::ShopId() const
{
    return catalogue ? ReadFirstMember(catalogue) : 0;
}

void RvInterfaceShopGacha::SetWindowState(uint32_t uiState)
{
    if (RvUI_Window_Gacha* pkWindow = Window())
        pkWindow->SetState(uiState);
}

void RvInterfaceShopGacha::RequestAmounts()
{
    rv_shop::PostToType(new RvTaskMessage(rv_shop::MSG_AMOUNTS), rv_shop::NETWORK_TYPE);
}

void RvInterfaceShopGacha::SetUp(RvShopEntry* pkEntry)
{
    if (!pkEntry)
        return;
    catalogue = pkEntry;
    pkEntry->FillSpecialCategories();
    const RvShopProduct* pkLine = GachaLine(*pkEntry, TEXT_CATEGORY);
    if (!pkLine) {
        NiLogMessage(GACHA_LOG, "RvInterfaceShopGacha> shop %d has no gacha line\n", ShopId());
        return;
    }
    productId = pkLine->GetProductId();
    const RvShopProductDataRecord* pkProduct = GachaProduct(productId);
    price = pkProduct ? RvRecordValue<int32_t>(*pkProduct, RvShopProductField::PRICE) : 0;
    const int32_t iCardSet = pkProduct ? RvRecordValue<int32_t>(*pkProduct, RvShopProductField::ITEM) : 0;
    if (!pkProduct)
        NiLogMessage(GACHA_LOG, "RvInterfaceShopGacha> product %d is not in the tables\n", productId);
    RvUI_Window_Gacha* pkWindow = Window();
    if (pkWindow)
        pkWindow->SetLineup(price, iCardSet);
    if (refetching) {
        refetching = 0;
        return;
    }
    waitSince = -1;
    if (pkWindow) {
        pkWindow->OnRestore(nullptr, nullptr);
        pkWindow->SetLayout(rv_shop::Exists(rv_shop::COMP_SHOP_TYPE) ? 1 : 0);
    }
    rv_shop::Talk(ShopId(), rv_shop::TALK_PRICE, price);
    RequestAmounts();
}

bool RvInterfaceShopGacha::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case rv_shop::MSG_AMOUNTS_REPLY:
        if (pkMessage->GetParam2() != 0)
            rv_shop::ShowResultText(TEXT_AMOUNTS_FAILED, 1);
        cashPoints = pkMessage->GetParam1();
        if (RvUI_Window_Gacha* pkWindow = Window())
            pkWindow->SetCashPoints(cashPoints);
        return true;
    case rv_shop::MSG_BUY_RESULT:
        Result(*pkMessage);
        return true;
    default:
        break;
    }
    if (pkMessage->GetTargetType() != TYPE_ID)
        return true;
    if (pkMessage->GetCode() == MSG_COMMAND) {
        if (pkMessage->GetParam1() == RvUI_InterfaceManager::GetWindow(rv_shop::RESULT_WINDOW_ID))
            rv_shop::CloseResultWindow();
        else if (pkMessage->GetParam1() == windowHandle)
            Command(pkMessage->GetParam2());
    } else if (pkMessage->GetCode() == MSG_CATALOGUE_ARRIVED) {
        SetUp(RvShopEntryMessage::EntryOf(pkMessage));
    }
    return true;
}

void RvInterfaceShopGacha::Command(int32_t iCommand)
{
    switch (iCommand) {
    case 0:
    case 2:
        if (cashPoints < price) {
            rv_shop::ShowResultText(TEXT_NOT_ENOUGH_POINTS, 0);
            return;
        }
        SetWindowState(iCommand == 0 ? 1 : 6);
        rv_shop::Talk(ShopId(), TALK_DRAW);
        return;
    case 4:
        rv_shop::Talk(ShopId(), rv_shop::TALK_PRICE, price);
        SetWindowState(0);
        RequestAmounts();
        return;
    case 5:
    case 6:
        SetWindowState(iCommand == 5 ? 2 : 3);
        rv_shop::PostToType(
            new RvTaskMessage322(ShopId(), ReadSecondMember(catalogue), productId, iCommand == 5 ? 0 : 1),
            rv_shop::NETWORK_TYPE);
        rv_shop::SetCompShopEnabled(false);
        return;
    default:
        CloseShop();
        return;
    }
}

void RvInterfaceShopGacha::CloseShop()
{
    if (closing)
        return;
    closing = true;
    if (RvUI_Window_Gacha* pkWindow = Window())
        pkWindow->Close(nullptr);
    rv_shop::RequestClose(SHOP_KIND);
}

void RvInterfaceShopGacha::Result(const RvTaskMessage& kMessage)
{
    const RvTaskMessage330* pkResult = dynamic_cast<const RvTaskMessage330*>(&kMessage);
    if (!pkResult)
        return;
    const int32_t iResult = pkResult->Get<2>();
    if (iResult >= 0) {
        resultProduct = pkResult->Get<4>();
        ShowPrize(pkResult->Get<1>());
        SetWindowState(4);
        resultPending = 1;
        return;
    }
    const bool bComp = rv_shop::Exists(rv_shop::COMP_SHOP_TYPE);
    if (iResult == -5) {
        if (bComp)
            rv_shop::ShowResultText(TEXT_COMP_OUT_OF_STOCK, 0);
        else
            rv_shop::Talk(ShopId(), rv_shop::TALK_FAILED);
        SetWindowState(1);
        return;
    }
    if (iResult == -4) {
        if (!bComp)
            rv_shop::Talk(ShopId(), rv_shop::TALK_FAILED);
        rv_shop::PostToType(new RvTaskMessage(rv_shop::MSG_CATALOGUE, ShopId(), 0), rv_shop::NETWORK_TYPE);
        SetWindowState(1);
        refetching = 1;
        return;
    }
    rv_shop::ShowPurchaseError(iResult, TEXT_NOT_ENOUGH_POINTS);
    rv_shop::Talk(ShopId(), rv_shop::TALK_PRICE, price);
    SetWindowState(0);
    RequestAmounts();
}

void RvInterfaceShopGacha::ShowPrize(int32_t iPrizeProduct)
{
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    const RvShopProductDataRecord* pkProduct = GachaProduct(iPrizeProduct);
    const int32_t iItem = pkProduct ? RvRecordValue<int32_t>(*pkProduct, RvShopProductField::ITEM) : 0;
    const RvCItemDataRecord* pkClient = pkInfo && pkProduct ? pkInfo->GetCItemData(iItem) : nullptr;
    GachaResultRecord kPrize;
    if (pkClient) {
        kPrize.pictureNumber = RvRecordValue<uint16_t>(*pkClient, RvTextField::CITEM_ICON);
        std::string kText;
        RvCoomon::BuildItemDescription(kText, iItem, -1, true);
        const std::string kCut = RvCoomon::CutUtf8(kText, sizeof(kPrize.text) - 1);
        std::memcpy(kPrize.text, kCut.data(), kCut.size());
        kPrize.count = RvRecordValue<int32_t>(*pkProduct, RvShopProductField::COUNT);
    } else {
        NiLogMessage(GACHA_LOG, "RvInterfaceShopGacha> prize product %d has no item in the tables\n", iPrizeProduct);
    }
    if (RvUI_Window_Gacha* pkWindow = Window())
        pkWindow->SetPrize(kPrize);
    RequestAmounts();
}

bool RvInterfaceShopGacha::Update()
{
    if (closing)
        return true;
    if (waitSince != -1 && rv_shop::WaitedTooLong(waitSince)) {
        waitSince = -1;
        rv_shop::PostSystemLine(GetMessage(TEXT_TIMEOUT));
        CloseShop();
        return true;
    }
    RvUI_Window_Gacha* pkWindow = Window();
    if (resultPending && pkWindow && pkWindow->GetState() == 5) {
        resultPending = 0;
        if (resultProduct != 0)
            rv_shop::Talk(ShopId(), rv_shop::TALK_PRIZE, resultProduct);
        else
            rv_shop::Talk(ShopId(), rv_shop::TALK_THANKS, 1);
        rv_shop::SetCompShopEnabled(true);
    }
    if (rv_shop::EventSceneOver())
        CloseShop();
    return true;
}
