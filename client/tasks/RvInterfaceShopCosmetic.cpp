#include "client/tasks/RvInterfaceShopCosmetic.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Confirm.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvPlainRecord.h"
#include "client/data/RvShopCatalogue.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvItemRecord.h"
#include "client/game/records/RvUnitData.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/tasks/RvShopEntryMessage.h"
#include "client/tasks/RvShopItemViews.h"
#include "client/tasks/RvShopTaskSupport.h"

#include <string>

RV_INTERFACE_TASK(RvInterfaceShopCosmetic);

ShopItemView RvInterfaceShopCosmetic::BuildView(int32_t iItemId, const RvUnitStatus* pkStatus)
{
    ShopItemView kView;
    if (!pkStatus)
        return kView;
    RvShopItemViews::FillItem(kView, iItemId, pkStatus, ShopItemView::LEVEL_ABOVE, 1);
    kView.price = 0;
    kView.cashItem = 0;
    return kView;
}

RvInterfaceShopCosmetic::RvInterfaceShopCosmetic(RvShopEntry* pkEntry) : catalogue(pkEntry)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
    table.Create();
    table.Close();
    confirmHandle = RvUI_InterfaceManager::CreateWindow(CONFIRM_WINDOW_ID, nullptr, nullptr, true);
    CloseConfirm();
    rv_shop::CreateKeeper(ShopId(), pkEntry ? TALK_WELCOME : 0);
    Fill();
    if (pkEntry) {
        table.Open();
        rv_shop::Talk(ShopId(), TALK_WELCOME);
    }
    table.Select(-1);
}

RvInterfaceShopCosmetic::RvInterfaceShopCosmetic(const RvTaskMessage* pkRequest)
    : RvInterfaceShopCosmetic(RvShopEntryMessage::EntryOf(pkRequest))
{
}

RvInterfaceShopCosmetic::~RvInterfaceShopCosmetic()
{
    CloseConfirm();
    table.Close();
    rv_shop::EndKeeper();
}

int32_t RvInterfaceShopCosmetic::ShopId() const
{
    return catalogue ? ReadFirstMember(catalogue) : 0;
}

const RvUnitStatus* RvInterfaceShopCosmetic::Status() const
{
    const RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    return pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
}

const RvItemRecord* RvInterfaceShopCosmetic::SelectedItem() const
{
    const RvUnitStatus* pkStatus = Status();
    const int iSlot = table.GetSelected();
    if (!pkStatus || iSlot < 0)
        return nullptr;
    const auto it = pkStatus->m_items.find(iSlot);
    return it == pkStatus->m_items.end() ? nullptr : &it->second;
}

void RvInterfaceShopCosmetic::CloseConfirm()
{
    if (KvUI_WindowCtrl* pkWindow = confirmHandle ? KvUI_GFCManager::GetWindowCtrl(confirmHandle) : nullptr)
        pkWindow->Close(nullptr);
}

void RvInterfaceShopCosmetic::Fill()
{
    const RvUnitStatus* pkStatus = Status();
    if (!pkStatus)
        return;
    const int iSelected = table.GetSelected();
    table.Reset(*pkStatus);
    for (const auto& [iSlot, kItem] : pkStatus->m_items) {
        if (iSlot < 0 || iSlot >= RvShopIconTable::CELLS)
            continue;
        const ShopItemView kView = BuildView(static_cast<int32_t>(kItem.m_itemId), pkStatus);
        const bool bEnabled = kView.displayValue2 >= FIRST_APPEARANCE_CLASS &&
                              kView.displayValue2 <= LAST_APPEARANCE_CLASS && kView.usable == 1;
        std::string kTooltip;
        RvCoomon::BuildOwnedItemDescription(kTooltip, kItem, kView.price, 1, true);
        table.SetCell(iSlot, kItem, kTooltip, bEnabled);
    }
    if (iSelected >= 0 && table.IsEnabled(iSelected))
        table.Select(iSelected);
}

bool RvInterfaceShopCosmetic::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case rv_shop::MSG_ITEM_LIST:
        inventoryDirty = true;
        return true;
    case MSG_RESULT:
        Result(*pkMessage);
        return true;
    default:
        break;
    }
    if (pkMessage->GetTargetType() != TYPE_ID)
        return true;
    switch (pkMessage->GetCode()) {
    case MSG_CONTROL:
        ControlEvent(*pkMessage);
        break;
    case MSG_COMMAND:
        if (pkMessage->GetParam1() != confirmHandle || confirmHandle == 0)
            Command(pkMessage->GetParam1());
        break;
    case MSG_VALUE:
        ValueEvent(*pkMessage);
        break;
    case MSG_CATALOGUE_ARRIVED:
        catalogue = RvShopEntryMessage::EntryOf(pkMessage);
        Fill();
        table.Open();
        rv_shop::Talk(ShopId(), TALK_WELCOME);
        break;
    default:
        break;
    }
    return true;
}

void RvInterfaceShopCosmetic::ControlEvent(const RvTaskMessage& kMessage)
{
    const RvGenericEventMessage* pkEvent = dynamic_cast<const RvGenericEventMessage*>(&kMessage);
    if (!pkEvent || kMessage.GetParam1() != 0 ||
        pkEvent->GetWord(RvGenericEventMessage::WINDOW_HANDLE) != table.GetHandle())
        return;
    if (pkEvent->GetWord(RvGenericEventMessage::SUB_ID) == rv_shop::SUB_CLOSE) {
        CloseConfirm();
        rv_shop::RequestClose(SHOP_KIND);
        return;
    }
    const int32_t iCell = pkEvent->GetWord(RvGenericEventMessage::MAIN_INDEX);
    if (iCell == -1) {
        table.Select(-1);
        Fill();
        return;
    }
    if (kMessage.GetParam2() != 1 || iCell < 0 || iCell >= RvShopIconTable::CELLS)
        return;
    if (iCell == table.GetSelected())
        Confirm();
    else if (table.IsEnabled(iCell))
        table.Select(iCell);
}

void RvInterfaceShopCosmetic::Command(int32_t iCommand)
{
    switch (iCommand) {
    case 0:
        Confirm();
        break;
    case 1:
        if (const RvItemRecord* pkItem = SelectedItem()) {
            const ShopItemView kView = BuildView(static_cast<int32_t>(pkItem->m_itemId), Status());
            rv_shop::PostToType(new RvTaskMessage(MSG_PREVIEW, kView.displayValue1, kView.displayValue2), FITTING_TYPE);
        }
        break;
    case 2:
        table.Close();
        rv_shop::RequestClose(SHOP_KIND);
        break;
    default:
        break;
    }
}

void RvInterfaceShopCosmetic::Confirm()
{
    const RvItemRecord* pkItem = SelectedItem();
    if (!pkItem)
        return;
    const ShopItemView kView = BuildView(static_cast<int32_t>(pkItem->m_itemId), Status());
    if (kView.itemId == 0 || kView.name[0] == 0) {
        rv_shop::ReportMissingItem();
        return;
    }
    // A cell the shop's rules darkened is never changed, whatever event names it.
    if (!table.IsEnabled(table.GetSelected()))
        return;
    RvUI_Window_Shop_Confirm* pkConfirm =
        confirmHandle ? KvUI_Cast<RvUI_Window_Shop_Confirm>(KvUI_GFCManager::GetCtrl(confirmHandle)) : nullptr;
    if (!pkConfirm)
        return;
    pkConfirm->SetItem(kView, CONFIRM_KIND);
    pkConfirm->OnRestore(nullptr, nullptr);
}

void RvInterfaceShopCosmetic::ValueEvent(const RvTaskMessage& kMessage)
{
    if (kMessage.GetParam1() != confirmHandle || confirmHandle == 0)
        return;
    const RvTaskMessage3Int* pkValue = dynamic_cast<const RvTaskMessage3Int*>(&kMessage);
    if (!pkValue || pkValue->GetWord(0) != 0) {
        CloseConfirm();
        return;
    }
    const RvItemRecord* pkItem = SelectedItem();
    if (!pkItem)
        return;
    const ShopItemView kView = BuildView(static_cast<int32_t>(pkItem->m_itemId), Status());
    appliedValue = kView.displayValue1;
    appliedSlot = kView.displayValue2;
    const uint64_t ullSerial = static_cast<uint64_t>(pkItem->m_objectId);
    rv_shop::PostToType(new RvTaskMessage325(ShopId(), ReadSecondMember(catalogue),
                                             static_cast<int32_t>(ullSerial & 0xFFFFFFFFu),
                                             static_cast<int32_t>(ullSerial >> 32)),
                        rv_shop::NETWORK_TYPE);
}

void RvInterfaceShopCosmetic::Result(const RvTaskMessage& kMessage)
{
    const RvNineBytesMessage* pkResult = dynamic_cast<const RvNineBytesMessage*>(&kMessage);
    if (!pkResult)
        return;
    CloseConfirm();
    table.Open();
    table.Select(-1);
    if (pkResult->m_valueA != 0) {
        rv_shop::Talk(ShopId(), rv_shop::TALK_FAILED);
        return;
    }
    rv_shop::Talk(ShopId(), TALK_CHANGED);
    Fill();
    rv_shop::PostToType(new RvTaskMessage(MSG_APPLY, appliedValue, appliedSlot), FITTING_TYPE);
}

bool RvInterfaceShopCosmetic::Update()
{
    if (inventoryDirty) {
        inventoryDirty = false;
        Fill();
    }
    return true;
}
