#include "client/tasks/RvShopItemCounter.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Confirm.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvShopCatalogue.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/records/RvItemRecord.h"
#include "client/game/records/RvUnitData.h"
#include "client/tasks/RvShopEntryMessage.h"
#include "client/tasks/RvShopTaskSupport.h"

RvShopItemCounter::RvShopItemCounter(const Counter& kCounter, RvShopEntry* pkEntry)
    : catalogue(pkEntry), table(kCounter.iWindowId), counter(kCounter)
{
    SetName(counter.pcName);
    SetTypeId(counter.iTypeId);
    table.Create();
    table.Close();
    confirmHandle = RvUI_InterfaceManager::CreateWindow(CONFIRM_WINDOW_ID, nullptr, nullptr, true);
    CloseConfirm();
}

void RvShopItemCounter::Open()
{
    rv_shop::CreateKeeper(ShopId(), catalogue ? counter.iWelcomeTalk : 0);
    Fill();
    if (catalogue) {
        table.Open();
        rv_shop::Talk(ShopId(), counter.iWelcomeTalk);
    }
    table.Select(-1);
}

RvShopItemCounter::~RvShopItemCounter()
{
    CloseConfirm();
    table.Close();
    rv_shop::EndKeeper();
}

int32_t RvShopItemCounter::ShopId() const
{
    return catalogue ? ReadFirstMember(catalogue) : 0;
}

const RvUnitStatus* RvShopItemCounter::Status() const
{
    const RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    return pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
}

const RvItemRecord* RvShopItemCounter::SelectedItem() const
{
    const RvUnitStatus* pkStatus = Status();
    const int iSlot = table.GetSelected();
    if (!pkStatus || iSlot < 0)
        return nullptr;
    const auto it = pkStatus->m_items.find(iSlot);
    return it == pkStatus->m_items.end() ? nullptr : &it->second;
}

void RvShopItemCounter::CloseConfirm()
{
    if (KvUI_WindowCtrl* pkWindow = confirmHandle ? KvUI_GFCManager::GetWindowCtrl(confirmHandle) : nullptr)
        pkWindow->Close(nullptr);
}

void RvShopItemCounter::CloseCounter()
{
    table.Close();
    rv_shop::RequestClose(counter.iShopKind);
}

bool RvShopItemCounter::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    if (pkMessage->GetCode() == rv_shop::MSG_ITEM_LIST) {
        inventoryDirty = true;
        return true;
    }
    if (pkMessage->GetCode() == counter.uiResultCode) {
        Result(*pkMessage);
        return true;
    }
    if (pkMessage->GetTargetType() != GetTypeId())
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
        rv_shop::Talk(ShopId(), counter.iWelcomeTalk);
        break;
    default:
        break;
    }
    return true;
}

void RvShopItemCounter::ControlEvent(const RvTaskMessage& kMessage)
{
    const RvGenericEventMessage* pkEvent = dynamic_cast<const RvGenericEventMessage*>(&kMessage);
    if (!pkEvent || kMessage.GetParam1() != 0 ||
        pkEvent->GetWord(RvGenericEventMessage::WINDOW_HANDLE) != table.GetHandle())
        return;
    if (pkEvent->GetWord(RvGenericEventMessage::SUB_ID) == rv_shop::SUB_CLOSE) {
        CloseConfirm();
        rv_shop::RequestClose(counter.iShopKind);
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

void RvShopItemCounter::Confirm()
{
    const RvItemRecord* pkItem = SelectedItem();
    if (!pkItem)
        return;
    const ShopItemView kView = ConfirmView(*pkItem);
    if (kView.itemId == 0 || kView.name[0] == 0) {
        rv_shop::ReportMissingItem();
        return;
    }
    // A cell the shop's rules darkened is never worked on, whatever event names it.
    if (!table.IsEnabled(table.GetSelected()))
        return;
    RvUI_Window_Shop_Confirm* pkConfirm =
        confirmHandle ? KvUI_Cast<RvUI_Window_Shop_Confirm>(KvUI_GFCManager::GetCtrl(confirmHandle)) : nullptr;
    if (!pkConfirm)
        return;
    pkConfirm->SetItem(kView, counter.iConfirmKind);
    pkConfirm->OnRestore(nullptr, nullptr);
}

void RvShopItemCounter::ValueEvent(const RvTaskMessage& kMessage)
{
    if (kMessage.GetParam1() != confirmHandle || confirmHandle == 0)
        return;
    const RvTaskMessage3Int* pkValue = dynamic_cast<const RvTaskMessage3Int*>(&kMessage);
    if (!pkValue || pkValue->GetWord(0) != 0) {
        CloseConfirm();
        return;
    }
    if (const RvItemRecord* pkItem = SelectedItem())
        Accepted(*pkItem);
}

bool RvShopItemCounter::Update()
{
    if (inventoryDirty) {
        inventoryDirty = false;
        Fill();
    }
    return true;
}
