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

#include <cstring>

RV_INTERFACE_TASK(RvInterfaceShopAssort);

namespace {

constexpr int ASSORT_LOG = 12;

// The first category that carries the text's name; null when the shop has none.
RvShopCategory* AssortCategory(RvShopEntry& kEntry, int32_t iCategoryText)
{
    const char* pcName = GetMessage(iCategoryText);
    for (RvShopCategory* pkCategory = kEntry.FirstCategory(); pkCategory; pkCategory = kEntry.NextCategory()) {
        if (pcName && std::strcmp(pkCategory->GetName(), pcName) == 0)
            return pkCategory;
    }
    return nullptr;
}

} // namespace

RvInterfaceShopAssort::RvInterfaceShopAssort(RvShopEntry* pkEntry)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
    for (int32_t iWindowId : {RvUI_Window_Assort::WINDOW_ID, rv_shop::RESULT_WINDOW_ID}) {
        const int32_t iHandle = RvUI_InterfaceManager::CreateWindow(iWindowId, nullptr, nullptr, true);
        if (KvUI_WindowCtrl* pkWindow = iHandle ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr)
            pkWindow->Close(nullptr);
        if (iWindowId == RvUI_Window_Assort::WINDOW_ID)
            windowHandle = iHandle;
    }
    rv_shop::CreateKeeper(0, 0);
    waitSince = rv_shop::Now();
    SetUp(pkEntry);
}

RvInterfaceShopAssort::RvInterfaceShopAssort(const RvTaskMessage* pkRequest)
    : RvInterfaceShopAssort(RvShopEntryMessage::EntryOf(pkRequest))
{
}

RvInterfaceShopAssort::~RvInterfaceShopAssort()
{
    rv_shop::EndKeeper();
    if (KvUI_WindowCtrl* pkWindow = Window())
        pkWindow->Close(nullptr);
    rv_shop::CloseResultWindow();
}

RvUI_Window_Assort* RvInterfaceShopAssort::Window() const
{
    return windowHandle ? KvUI_Cast<RvUI_Window_Assort>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
}

int32_t RvInterfaceShopAssort::ShopId() const
{
    return catalogue ? ReadFirstMember(catalogue) : 0;
}

void RvInterfaceShopAssort::SetWindowState(int32_t iState)
{
    if (RvUI_Window_Assort* pkWindow = Window())
        pkWindow->SetState(iState);
}

void RvInterfaceShopAssort::RequestAmounts()
{
    rv_shop::PostToType(new RvTaskMessage(rv_shop::MSG_AMOUNTS), rv_shop::NETWORK_TYPE);
}

void RvInterfaceShopAssort::SetUp(RvShopEntry* pkEntry)
{
    if (!pkEntry)
        return;
    catalogue = pkEntry;
    pkEntry->FillSpecialCategories();
    RvShopCategory* pkCategory = AssortCategory(*pkEntry, TEXT_CATEGORY);
    const RvShopProduct* pkFirst = pkCategory ? pkCategory->FirstProduct() : nullptr;
    const RvShopProduct* pkSecond = pkFirst ? pkCategory->NextProduct() : nullptr;
    if (!pkFirst || !pkSecond) {
        NiLogMessage(ASSORT_LOG, "RvInterfaceShopAssort> shop %d has no two box lines\n", ShopId());
        return;
    }
    boxProducts[0] = pkFirst->GetProductId();
    boxProducts[1] = pkSecond->GetProductId();
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    const RvShopProductDataRecord* pkProduct = pkInfo ? pkInfo->GetShopProductData(boxProducts[0]) : nullptr;
    price = pkProduct ? RvRecordValue<int32_t>(*pkProduct, RvShopProductField::PRICE) : 0;
    if (!pkProduct)
        NiLogMessage(ASSORT_LOG, "RvInterfaceShopAssort> product %d is not in the tables\n", boxProducts[0]);
    if (refetching) {
        refetching = 0;
        return;
    }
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

bool RvInterfaceShopAssort::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case rv_shop::MSG_AMOUNTS_REPLY:
        if (pkMessage->GetParam2() != 0)
            rv_shop::ShowResultText(TEXT_AMOUNTS_FAILED, 1);
        cashPoints = pkMessage->GetParam1();
        if (RvUI_Window_Assort* pkWindow = Window())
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

void RvInterfaceShopAssort::WindowEvent(int32_t iValue)
{
    const int32_t iWord = iValue / 10;
    const int32_t iButton = iValue % 10;
    RvUI_Window_Assort* pkWindow = Window();
    if (iWord == 0) {
        if (iButton < 0 || iButton >= RvUI_Window_Assort::BOXES)
            return;
        SetWindowState(RvUI_Window_Assort::STATE_WAITING);
        selectedBox = iButton;
        if (pkWindow)
            pkWindow->SetSelection(iButton, 0);
        const int32_t iKind = pkWindow ? pkWindow->GetSelectedBox() : 0;
        rv_shop::PostToType(new RvTaskMessage322(ShopId(), ReadSecondMember(catalogue), GetBoxProduct(iKind), 0),
                            rv_shop::NETWORK_TYPE);
        rv_shop::SetCompShopEnabled(false);
        return;
    }
    if (iWord != 1)
        return;
    switch (iButton) {
    case 0:
    case 3:
        if (cashPoints < price) {
            rv_shop::ShowResultText(TEXT_NOT_ENOUGH_POINTS, 0);
            return;
        }
        SetWindowState(RvUI_Window_Assort::STATE_CHOOSE);
        rv_shop::Talk(ShopId(), TALK_CHOOSE);
        return;
    case 2:
        rv_shop::Talk(ShopId(), rv_shop::TALK_PRICE, price);
        SetWindowState(RvUI_Window_Assort::STATE_IDLE);
        RequestAmounts();
        return;
    case 1:
    case 4:
        CloseShop();
        return;
    default:
        return;
    }
}

void RvInterfaceShopAssort::CloseShop()
{
    if (closing)
        return;
    closing = true;
    if (RvUI_Window_Assort* pkWindow = Window())
        pkWindow->Close(nullptr);
    rv_shop::RequestClose(SHOP_KIND);
}

void RvInterfaceShopAssort::Result(const RvTaskMessage& kMessage)
{
    const RvTaskMessage330* pkResult = dynamic_cast<const RvTaskMessage330*>(&kMessage);
    if (!pkResult)
        return;
    const int32_t iResult = pkResult->Get<2>();
    if (iResult >= 0) {
        resultProduct = pkResult->Get<4>();
        if (RvUI_Window_Assort* pkWindow = Window())
            pkWindow->SetSelection(selectedBox, pkResult->Get<3>());
        RequestAmounts();
        SetWindowState(RvUI_Window_Assort::STATE_TRAVEL);
        resultPending = 1;
        return;
    }
    const bool bComp = rv_shop::Exists(rv_shop::COMP_SHOP_TYPE);
    if (iResult == -5) {
        if (bComp)
            rv_shop::ShowResultText(TEXT_COMP_OUT_OF_STOCK, 0);
        else
            rv_shop::Talk(ShopId(), rv_shop::TALK_FAILED);
        SetWindowState(RvUI_Window_Assort::STATE_CHOOSE);
        return;
    }
    if (iResult == -4) {
        if (!bComp)
            rv_shop::Talk(ShopId(), rv_shop::TALK_FAILED);
        rv_shop::PostToType(new RvTaskMessage(rv_shop::MSG_CATALOGUE, ShopId(), 0), rv_shop::NETWORK_TYPE);
        SetWindowState(RvUI_Window_Assort::STATE_CHOOSE);
        refetching = 1;
        return;
    }
    rv_shop::ShowPurchaseError(iResult, TEXT_NOT_ENOUGH_POINTS);
    rv_shop::Talk(ShopId(), rv_shop::TALK_PRICE, price);
    SetWindowState(RvUI_Window_Assort::STATE_IDLE);
    RequestAmounts();
}

bool RvInterfaceShopAssort::Update()
{
    if (closing)
        return true;
    if (waitSince != -1 && rv_shop::WaitedTooLong(waitSince)) {
        waitSince = -1;
        rv_shop::PostSystemLine(GetMessage(TEXT_TIMEOUT));
        CloseShop();
        return true;
    }
    RvUI_Window_Assort* pkWindow = Window();
    if (resultPending && pkWindow && pkWindow->GetState() == RvUI_Window_Assort::STATE_FINISHED) {
        resultPending = 0;
        rv_shop::Talk(ShopId(), resultProduct != 0 ? rv_shop::TALK_PRIZE : rv_shop::TALK_THANKS,
                      resultProduct != 0 ? resultProduct : price);
        rv_shop::SetCompShopEnabled(true);
    }
    if (rv_shop::EventSceneOver())
        CloseShop();
    return true;
}
